// Saved client selections in table "clientselection".

#include "clientselections.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_notifier.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kltransaction.h"
#include "modelsql.h"
#include "rights.h"
#include "dbexec.h"
#include "kladconnection.h"

#include <QDateTime>
#include <QRegularExpression>

namespace kl {

namespace {

// Loading and listing ask for the first right, saving and extending for the second, deleting for
// the third.
constexpr char16_t kSelRightView[] = u"{13675A0F-A8D2-49E7-B99C-4323CE1FF94D}";
constexpr char16_t kSelRightCreate[] = u"{311C2F32-D3C4-4E2F-8BD6-77EA19BD632B}";
constexpr char16_t kSelRightDelete[] = u"{0832ADB9-A6F8-410F-8650-6AD4943DA1F4}";

bool selHasRight(const char16_t *right)
{
    return KLHasRight(QString::fromUtf16(right));
}

// Today at midnight: the row keeps the date of its last save only.
QVariant selToday()
{
    return QVariant(QDateTime(CurrentLocalDateTime().date(), QTime(0, 0)));
}

// Runs the work in one transaction on the main connection; a failure shows
// the database error box once the transaction has ended.
bool selWrite(const std::function<bool(TKLADConnection &)> &work)
{
    // Without a connection the work is never run and the result is false. The work must use the
    // connection it is handed, so that its reads and writes belong to the same transaction.
    TKLADConnection *adc = KLDBConnectionOrMain(nullptr);
    return adc && KLDBRunInTransaction(*adc, [&] { return work(*adc); }, true);
}

// The key of the row to overwrite for the name: a live row with exactly the
// name first, else a deleted one. The servers compare names with their own
// collations (case, trailing blanks), so the exact match is made here.
QString selRowForName(TKLADConnection &adc, const QString &name)
{
    // Reads on the caller's connection, so the search belongs to the transaction that then writes
    // the row.
    auto q = KLDBOpenSQLParams(QStringLiteral("select clientselection_nr, selectionname, storniert from "
                                              "clientselection where selectionname = :selname"),
                               {{QStringLiteral("selname"), name}}, false, &adc);
    QString deleted;
    for (; q && !q->Eof(); q->Next()) {
        // A server that ignores case also returns "messe" for "Messe"; such a row is passed over
        // and keeps its content.
        if (q->Fields(1).AsString() != name)
            continue;
        const QString key = q->Fields(0).AsString();
        if (!KLIsGuidKeyText(key))
            continue;
        // A live row ends the search at once. A deleted one is only remembered, the first of them,
        // because a live row may still follow.
        if (q->Fields(2).IsNull())
            return key;
        if (deleted.isEmpty())
            deleted = key;
    }
    // Empty when no row fits, including after a failed query; the save then inserts a new row.
    return deleted;
}

} // namespace

// Order and duplicates are kept: of the input key A, a blank line and key A again, two lines with
// A remain. Without a usable key the text is empty, which the save takes as its refusal case.
QString KLClientSelectionGuidsText(const QStringList &clientKeys)
{
    QStringList keys;
    for (const QString &k : clientKeys) {
        const QString key = k.trimmed();
        if (KLIsGuidKeyText(key))
            keys << key;
    }
    return keys.join(QStringLiteral("\r\n"));
}

QStringList KLClientSelectionKeysFromText(const QString &text)
{
    // CR LF stands first in the pattern so that the pair is taken as one break and not as two.
    static const QRegularExpression lineBreaks(QStringLiteral("\r\n|\n|\r"));
    QStringList keys;
    for (const QString &line : text.split(lineBreaks, Qt::SkipEmptyParts)) {
        const QString key = line.trimmed();
        if (KLIsGuidKeyText(key))
            keys << key;
    }
    return keys;
}

bool KLClientSelectionMaySave()
{
    return selHasRight(kSelRightCreate);
}

QString KLClientSelectionRefusalText(TKLClientSelectionSaveResult result)
{
    switch (result) {
    case TKLClientSelectionSaveResult::NoRight:
        return QStringLiteral("Sie haben keine Berechtigung, Kundenauswahlen zu speichern.");
    case TKLClientSelectionSaveResult::EmptyName:
        return QStringLiteral("Bitte geben Sie eine Bezeichnung für die Kundenauswahl ein.");
    case TKLClientSelectionSaveResult::NameTooLong:
        return QStringLiteral("Die Bezeichnung der Kundenauswahl darf höchstens %1 Zeichen lang sein.")
            .arg(KLClientSelectionNameMaxLength);
    case TKLClientSelectionSaveResult::NoKeys:
        return QStringLiteral("Bitte wählen Sie erst ein oder mehrere Kunden aus um eine Kundenauswahl zu speichern.");
    // Listed without a text so that the switch names each result; both fall through to the empty
    // string.
    case TKLClientSelectionSaveResult::Saved:
    case TKLClientSelectionSaveResult::DatabaseError: break;
    }
    return QString();
}

TKLClientSelectionSaveResult KLClientSelectionSave(const QString &name, const QStringList &clientKeys,
                                                   QString &storedKey)
{
    // Cleared before the first test, so that no early return leaves an old key with the caller.
    storedKey.clear();
    if (!KLClientSelectionMaySave())
        return TKLClientSelectionSaveResult::NoRight;
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return TKLClientSelectionSaveResult::EmptyName;
    // The length is measured after trimming, so blanks around the name do not count. 80 characters
    // pass, 81 are refused.
    if (trimmed.size() > KLClientSelectionNameMaxLength)
        return TKLClientSelectionSaveResult::NameTooLong;
    const QString guids = KLClientSelectionGuidsText(clientKeys);
    if (guids.isEmpty())
        return TKLClientSelectionSaveResult::NoKeys;
    // Counted from the text that is stored, not from clientKeys, which may hold entries that were
    // dropped. Three keys have two CR LF between them, giving 2 + 1 = 3. The formula needs at
    // least one key, which the test above ensures.
    const int count = int(guids.count(QStringLiteral("\r\n"))) + 1;
    const QString creator = KLModelCreatorNr();
    QString key;
    const KLModelWaitCursor wait;
    // The work fills key by reference, as the key is known only once the row was found or a new
    // one made.
    const bool saved = selWrite([&](TKLADConnection &adc) {
        key = selRowForName(adc, trimmed);
        // Overwriting also clears storniert, which brings a deleted row back under its old key.
        // The name is not written because it matched exactly. The values are listed in the order
        // of the question marks; :utcnow has none in the list.
        if (!key.isEmpty())
            return KLDBExecSQLParamsAdc(&adc,
                                        QStringLiteral("update clientselection set selectionguids = ?, "
                                                       "selectioncount = ?, date_created = ?, lastchange = :utcnow, "
                                                       "storniert = NULL, creator_nr = ? where clientselection_nr = ?"),
                                        {guids, count, selToday(), creator, key});
        key = NewGuidString();
        return KLDBExecSQLParamsAdc(&adc,
                                    QStringLiteral("insert into clientselection (clientselection_nr, selectionname, "
                                                   "selectionguids, selectioncount, date_created, lastchange, "
                                                   "creator_nr) values (?, ?, ?, ?, ?, :utcnow, ?)"),
                                    {key, trimmed, guids, count, selToday(), creator});
    });
    if (!saved)
        return TKLClientSelectionSaveResult::DatabaseError;
    // Handed out only after the transaction succeeded, so the caller never receives the key of a
    // row that was not written.
    storedKey = key;
    return TKLClientSelectionSaveResult::Saved;
}

bool KLClientSelectionLoad(const QString &selectionNr, TKLClientSelection &selection)
{
    // Reset first, so a failed load leaves an empty selection and not the previous one.
    selection = {};
    if (!selHasRight(kSelRightView) || !KLKeyUsable(selectionNr, u"KLClientSelectionLoad", TKLKeyUse::MustBeSet))
        return false;
    const KLModelWaitCursor wait;
    auto q = KLDBOpenSQLParams(QStringLiteral("select selectionname, selectionguids from clientselection where "
                                              "clientselection_nr = :selnr and storniert is null"),
                               {{QStringLiteral("selnr"), selectionNr}}, true);
    // A failed query and a missing or deleted row end alike for the caller.
    if (!q || q->IsEmpty())
        return false;
    selection.key = selectionNr;
    selection.name = q->Fields(0).AsString();
    selection.clientKeys = KLClientSelectionKeysFromText(q->Fields(1).AsString());
    return true;
}

bool KLClientSelectionAdd(const QString &selectionNr, const QString &clientNr)
{
    if (!selHasRight(kSelRightCreate) || !KLKeyUsable(selectionNr, u"KLClientSelectionAdd", TKLKeyUse::MustBeSet)
        || !KLKeyUsable(clientNr, u"KLClientSelectionAdd", TKLKeyUse::MustBeSet))
        return false;
    // Tells a missing row apart from a failed write: the work returns true for a missing row, so
    // the transaction ends without an error, and found then makes the overall result false.
    bool found = false;
    const bool written = selWrite([&](TKLADConnection &adc) {
        auto q = KLDBOpenSQLParams(QStringLiteral("select selectionguids from clientselection where "
                                                  "clientselection_nr = :selnr and storniert is null"),
                                   {{QStringLiteral("selnr"), selectionNr}}, false, &adc);
        if (!q || q->IsEmpty())
            return true;
        found = true;
        QStringList keys = KLClientSelectionKeysFromText(q->Fields(0).AsString());
        // Closes the read before the update runs on the same connection. The field text has been
        // copied into keys by then.
        q.reset();
        bool held = false;
        // Compared as keys with KLSameKey and not as plain text.
        for (const QString &k : std::as_const(keys))
            held = held || KLSameKey(k, clientNr);
        if (!held)
            keys << clientNr;
        // Runs even when the client was already held: the list is written back without lines that
        // are no key, the count is set to match and lastchange moves on. With three stored keys
        // and a new client the count becomes 4. Creation date and creator stay as they are.
        return KLDBExecSQLParamsAdc(&adc,
                                    QStringLiteral("update clientselection set selectionguids = ?, selectioncount = ?, "
                                                   "lastchange = :utcnow where clientselection_nr = ?"),
                                    {KLClientSelectionGuidsText(keys), int(keys.size()), selectionNr});
    });
    return written && found;
}

// Asks for no storniert state, unlike loading and listing, so a deleted selection still gives its
// name.
QString KLClientSelectionName(const QString &selectionNr)
{
    if (!KLKeyUsable(selectionNr, u"KLClientSelectionName", TKLKeyUse::MustBeSet))
        return QString();
    return KLModelFirstValue(nullptr,
                             QStringLiteral("select selectionname from clientselection where clientselection_nr = :selnr"),
                             {{QStringLiteral("selnr"), selectionNr}});
}

bool KLClientSelectionDelete(const QString &selectionNr, bool ask)
{
    if (!selHasRight(kSelRightDelete) || !KLKeyUsable(selectionNr, u"KLClientSelectionDelete", TKLKeyUse::MustBeSet))
        return false;
    // The question comes before selWrite, so no transaction stays open while the user decides.
    if (ask) {
        const QString name = KLClientSelectionName(selectionNr);
        if (!AskYesNoQuestion(nullptr,
                              QStringLiteral("Wollen Sie wirklich die Kundenauswahl\r\n\r\n\"%1\"\r\n\r\ndauerhaft löschen?")
                                  .arg(name),
                              QStringLiteral("Kundenauswahl löschen"), TMsgDlgType::mtConfirmation, QString(), mrYes))
            return false;
    }
    // A negative value means failure. 0 is a successful statement that found no live row, which
    // ends the transaction normally but still returns false below.
    int rows = -1;
    const bool written = selWrite([&](TKLADConnection &adc) {
        // The condition on storniert lets a second delete hit 0 rows, so the time of the first one
        // is kept.
        rows = KLModelExecRows(&adc,
                               QStringLiteral("update clientselection set storniert = :now, lastchange = :utcnow "
                                              "where storniert is null and clientselection_nr = ?"),
                               {selectionNr});
        return rows >= 0;
    });
    return written && rows > 0;
}

QList<TKLClientSelectionEntry> KLClientSelectionList()
{
    QList<TKLClientSelectionEntry> list;
    if (!selHasRight(kSelRightView))
        return list;
    auto q = KLDBOpenSQLParams(QStringLiteral("select selectionname, clientselection_nr from clientselection where "
                                              "storniert is null order by selectionname"),
                               {}, true);
    for (; q && !q->Eof(); q->Next()) {
        const QString key = q->Fields(1).AsString();
        // Rows without a usable key are left out here, before the menus number the entries, so the
        // numbers have no gaps.
        if (KLIsGuidKeyText(key))
            list.append({key, q->Fields(0).AsString()});
    }
    return list;
}

QString KLClientSelectionMenuCaption(int index, const QString &name)
{
    // The name is put in last, so a "%1" inside a name stays as it is and is not taken for a
    // placeholder.
    return QStringLiteral("%1. %2").arg(index + 1).arg(name);
}

// Two saved selections give four entries for Load (show all, separator, two selections) and two
// entries for Add or Delete.
QList<TKLClientSelectionMenuEntry> KLClientSelectionMenuEntries(TKLClientSelectionMenuKind kind,
                                                                 const QList<TKLClientSelectionEntry> &selections,
                                                                 const QString &loadedKey)
{
    QList<TKLClientSelectionMenuEntry> entries;
    const bool loaded = IsGUIDSet(loadedKey);
    if (kind == TKLClientSelectionMenuKind::Load) {
        TKLClientSelectionMenuEntry all;
        all.caption = QStringLiteral("< Alle anzeigen >");
        all.action = TKLClientSelectionMenuAction::ShowAll;
        // Depends only on whether a key is loaded. If the loaded key is not among the selections,
        // for example because it was deleted meanwhile, no entry is checked at all.
        all.checked = !loaded;
        all.isDefault = !loaded;
        entries << all;
        TKLClientSelectionMenuEntry separator;
        separator.separator = true;
        entries << separator;
    }
    for (int i = 0; i < selections.size(); ++i) {
        TKLClientSelectionMenuEntry e;
        // Numbered by the place in selections and not in entries, so the first one is "1." even
        // after the two leading entries of the Load menu.
        e.caption = KLClientSelectionMenuCaption(i, selections.at(i).name);
        e.key = selections.at(i).key;
        switch (kind) {
        case TKLClientSelectionMenuKind::Load:
            e.action = TKLClientSelectionMenuAction::Load;
            e.radio = true;
            e.checked = loaded && KLSameKey(e.key, loadedKey);
            break;
        case TKLClientSelectionMenuKind::Add: e.action = TKLClientSelectionMenuAction::Add; break;
        case TKLClientSelectionMenuKind::Delete: e.action = TKLClientSelectionMenuAction::Delete; break;
        }
        entries << e;
    }
    return entries;
}

bool KLClientSelectionMenuEnabled(const QList<TKLClientSelectionEntry> &selections)
{
    // Looks at the saved selections and not at the built entries: the Load menu would have two
    // entries even for an empty list, but counts as disabled then.
    return !selections.isEmpty();
}

} // namespace kl
