/*
 * Writes client master data straight through SQL: clients and contacts from vCards, category
 * links, cancelled clients, text phrases and document folders. Functions with several statements
 * check keys and put their questions first, then hand a lambda of step() calls to runWrite, where
 * a raised error ends the lambda and undoes the earlier steps. Single inserts or renames go
 * through KLDBExecSQLValues without a transaction of their own. Rows are not deleted here;
 * cancelling fills their storniert column, so reads meant for live rows must test that it is null.
 * New rows get their key from NewGuidString before the insert.
 */
#include "clientrecords.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_notifier.h"
#include "kl_vcard.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klentity.h"
#include "kltransaction.h"
#include "kluserparams.h"
#include "modelsql.h"
#include "modelvalues.h"
#include "sysinfo.h"
#include "textformat.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace kl {

namespace {

const QString kDbErrorCaption = QStringLiteral("Datenbankfehler");

// A statement of a write in progress; a failure raises and so ends the write.
void step(TKLADConnection &adc, const QString &sql, const QVariantList &values)
{
    // The values fill the question marks in order. Named placeholders such as :utcnow, :now or
    // :kluser_nr get no value from the callers here; they are left to the database layer.
    KLDBExecSQLParamsAdc(&adc, sql, values);
}

// One value read inside a write; empty when there is no row.
QString readValue(TKLADConnection &adc, const QString &sql, const TKLBoundValues &values)
{
    // Reading on the connection passed in keeps the query inside the running transaction, so it
    // sees rows that earlier steps wrote but have not committed.
    auto q = KLDBOpenSQLParams(sql, values, false, &adc);
    // A null column and a missing row give the same empty string, so callers need one test for
    // both. An aggregate such as max() over no rows returns one row holding null and ends here
    // too.
    return !q || q->IsEmpty() || q->Fields(0).IsNull() ? QString() : q->Fields(0).AsString();
}

// Runs the statements of `steps` in one transaction on the main connection:
// all are stored or, after the first failure, none; the failure is shown in
// the database error box once the transaction has ended. True when committed.
bool runWrite(const std::function<void(TKLADConnection &)> &steps)
{
    // The steps must use the connection they are handed; a statement sent over another one would
    // not belong to this transaction.
    TKLADConnection *adc = KLDBConnectionOrMain(nullptr);
    if (!adc)
        return false;
    // The text is copied out because the exception object does not outlive its handler, while the
    // message box opens only after it.
    QString failure;
    try {
        // The transaction lives inside the try block, so on a failure it is destroyed before the
        // handler runs. An open message box therefore never holds the transaction open while the
        // user reads it.
        TKLTransaction txn(*adc);
        steps(*adc);
        txn.commit();
        return true;
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    ShowErrorBox(KLDBExecErrorBoxText(failure, QString()), kDbErrorCaption);
    return false;
}

// Puts the none key in place of an empty or malformed key, so that a key column gets well-formed
// key text. A usable key passes unchanged.
QString noneWhenUnusable(const QString &key)
{
    return KLIsGuidKeyText(key) ? key : KLNoneKeyText();
}

// ---- vCard

QString clientNameOf(const TKLVCard &card)
{
    // The organisation wins over the person. Without one the name is built as "Family, Given", or
    // just "Family" when there is no given name. A result that is empty makes the import skip the
    // card.
    QString name = card.organisation.trimmed();
    if (name.isEmpty()) {
        name = card.familyName.trimmed();
        if (!card.givenName.trimmed().isEmpty())
            name += QStringLiteral(", ") + card.givenName.trimmed();
    }
    return name;
}

// Prefers the card's own formatted name. Otherwise given and family name are joined with a blank,
// and the outer trim removes that blank again when one of the two is missing.
QString contactNameOf(const TKLVCard &card)
{
    if (!card.formattedName.trimmed().isEmpty())
        return card.formattedName.trimmed();
    return QString(card.givenName + u' ' + card.familyName).trimmed();
}

// Writes the card's client (new, or the live one with its unique id, whose
// imported contacts are replaced) and its contact.
void writeCard(TKLADConnection &adc, const TKLVCard &card, const QString &clientName)
{
    // Stays empty for a card without a unique id. Such a card can't be matched to an earlier
    // import, so it creates a new client each time it is read.
    QString clientNr;
    if (!card.uid.isEmpty())
        clientNr = readValue(adc,
                             QStringLiteral("select client_nr from clients where clientreference = :ref and "
                                            "storniert is null"),
                             {{QStringLiteral("ref"), card.uid}});
    if (KLIsGuidKeyText(clientNr)) {
        // An existing client takes over only the name from the card; its number, creator and
        // states stay. Its imported contacts are cancelled here, before the new one is inserted
        // below, because the cancel would otherwise catch the new contact too.
        step(adc, QStringLiteral("update clients set clientname = ?, lastchange = :utcnow where client_nr = ?"),
             {clientName, clientNr});
        KLCancelImportedContacts(adc, clientNr);
    } else {
        clientNr = NewGuidString();
        const QString highest =
            readValue(adc, QStringLiteral("select max(clientid) from clients where storniert is null"), {});
        // The visible number is one above the highest among live clients: 41 gives 42, and with no
        // live client the empty result gives 1. Numbers of cancelled clients do not count, so one
        // can be given out again.
        const qint64 clientId = highest.isEmpty() ? 1 : highest.toLongLong() + 1;
        step(adc,
             QStringLiteral("insert into clients (client_nr, clientid, clientreference, clientname, date_created, "
                            "active, relationstate, creator_nr, created_workgroup_nr, lastchange) values "
                            "(?, ?, ?, ?, :today, 1, 1, ?, ?, :utcnow)"),
             {clientNr, clientId, KLModelTextOrNull(card.uid), clientName, KLModelCreatorNr(),
              noneWhenUnusable(KLCurrentUser().mainWorkgroupNr)});
    }

    // Only the first address, e-mail and phone are used. value(0) returns an empty default for an
    // empty list, so no size check is needed.
    const TKLVCardAddress address = card.addresses.value(0);
    const QString email = card.emails.value(0);
    const QString phone = card.phones.value(0);
    // A card with none of these details writes no contact, even if it has a birthday. On a
    // re-import the earlier imported contacts are already cancelled by now and stay so.
    if (address.street.isEmpty() && address.locality.isEmpty() && address.postalCode.isEmpty()
        && address.nation.isEmpty() && email.isEmpty() && phone.isEmpty())
        return;
    // A missing birthday is bound as a null that still carries the date-time type, so the column
    // is stored as null and not as some default date.
    const QVariant birthday = card.birthday.isValid() ? QVariant(QDateTime(card.birthday, QTime(0, 0)))
                                                      : QVariant(QMetaType::fromType<QDateTime>());
    // The fixed 1 for imported is what KLCancelImportedContacts looks for at the next import. The
    // values are bound by position, so their order has to follow the column list: the country
    // comes before the postal code.
    step(adc,
         QStringLiteral("insert into contacts (contact_nr, client_nr, birthday, imported, name, description, "
                        "contacttype, phone1, email1, address1, city, country, zip, lastchange, active, "
                        "date_created, salutation) values (?, ?, ?, 1, ?, 'Anschrift', 0, ?, ?, ?, ?, ?, ?, "
                        ":utcnow, 1, :today, 0)"),
         {NewGuidString(), clientNr, birthday, contactNameOf(card), KLModelTextOrNull(phone),
          KLModelTextOrNull(email), KLModelTextOrNull(address.street), KLModelTextOrNull(address.locality),
          KLModelTextOrNull(address.nation), KLModelTextOrNull(address.postalCode)});
}

// The import list writes this pair and KLVCardStartFolder reads it; both must use the same section
// and key or the remembered folder is lost.
const QString kImportSection = QStringLiteral("Import");
const QString kVCardPathKey = QStringLiteral("vCardPath");

// ---- categories

const QString kCategoryCaption = QStringLiteral("Kundenkategorie löschen");

// ---- document folders

const QString kGeneralFolder = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

} // namespace

void KLCancelImportedContacts(TKLADConnection &adc, const QString &clientNr)
{
    // Testing that storniert is null keeps the time and user of an earlier cancellation from being
    // overwritten.
    step(adc,
         QStringLiteral("update contacts set storniert = :now, storniertvon_nr = :kluser_nr, lastchange = :utcnow "
                        "where client_nr = ? and imported <> 0 and imported is not null and storniert is null"),
         {clientNr});
}

void KLCancelImportedContacts(TKLADConnection &adc, const QString &clientNr, const QStringList &contactNrs)
{
    // Each key is tested together with the client, so a key that belongs to another client's
    // contact changes nothing. An empty list runs no statement.
    for (const QString &contactNr : contactNrs)
        step(adc,
             QStringLiteral("update contacts set storniert = :now, storniertvon_nr = :kluser_nr, lastchange = :utcnow "
                            "where contact_nr = ? and client_nr = ? and imported <> 0 and imported is not null and "
                            "storniert is null"),
             {contactNr, clientNr});
}

bool KLImportClientFromVCard(const QString &fileName)
{
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return false;
    TKLVCard card;
    QString error;
    if (!KLReadVCardFile(fileName, card, &error)) {
        ShowErrorBox(QStringLiteral("Fehler beim Einlesen der Datei:") + u' ' + fileName + QStringLiteral("\r\n\r\n")
                         + error,
                     QStringLiteral("vCard-Import"));
        return false;
    }
    // The name is settled before any transaction opens. A card without a usable name counts as
    // handled, so the file list adds it to its total.
    const QString clientName = clientNameOf(card);
    if (clientName.isEmpty())
        return true;
    // A re-import replaces the imported contacts: both in one transaction, so a
    // failed write never leaves the client without them.
    return runWrite([&](TKLADConnection &adc) { writeCard(adc, card, clientName); });
}

int KLImportVCardFileList(const QStringList &fileNames, const TKLImportProgress &progress)
{
    int imported = 0;
    for (int i = 0; i < fileNames.size(); ++i) {
        const QString &fileName = fileNames.at(i);
        // Both callbacks are optional. Calling an empty std::function throws, so each is tested
        // before its call.
        if (progress.showFile)
            progress.showFile(i, fileName);
        if (KLImportClientFromVCard(fileName))
            ++imported;
        // Cancelling is asked only after the file is done, so its import stays stored and counted.
        // Leaving here also skips the folder update, and the folder remembered from the file
        // before remains.
        if (progress.cancelled && progress.cancelled())
            break;
        // Written whether or not this file could be imported; the last file that gets here decides
        // the next start folder.
        KLWriteUserParam(kImportSection, kVCardPathKey, TVariant(QFileInfo(fileName).absolutePath()));
    }
    return imported;
}

QString KLVCardStartFolder()
{
    return KLReadUserParam(kImportSection, kVCardPathKey, TVariant(GetDesktopDir())).toString();
}

QList<TKLClientCategoryItem> KLClientCategoryItems(const QString &clientNr, bool onlyChecked)
{
    QList<TKLClientCategoryItem> items;
    // An unusable key is replaced by the none key so the query still runs and lists the
    // categories, just without links to a real client.
    const QString client = KLIsGuidKeyText(clientNr) ? clientNr : KLNoneKeyText();
    KLModelWaitCursor wait;
    try {
        auto q = KLDBOpenSQLParams(
            QStringLiteral("select c.clientcategory_nr, c.categoryname, (select count(*) from clientclientcategory l "
                           "where l.clientcategory_nr = c.clientcategory_nr and l.client_nr = :client and "
                           "l.storniert is null) as linked from clientcategory c where c.storniert is null order by "
                           "c.categoryname"),
            {{QStringLiteral("client"), client}}, false, nullptr);
        for (; q && !q->Eof(); q->Next()) {
            // The key is upper-cased because the same GUID may be stored in either case;
            // KLSaveClientCategories compares in upper case as well.
            TKLClientCategoryItem item{q->Fields(0).AsString().toUpper(), q->Fields(1).AsString(),
                                       q->Fields(2).AsInteger() > 0};
            if (item.checked || !onlyChecked)
                items.append(item);
        }
    } catch (const std::exception &) {
        // A read that breaks off midway gives an empty list, so a caller never takes half the
        // categories for all of them.
        items.clear();
    }
    return items;
}

bool KLSaveClientCategories(const QList<TKLClientCategoryItem> &items, const QString &clientNr)
{
    if (!KLKeyUsable(clientNr, u"KLSaveClientCategories", TKLKeyUse::MustBeSet))
        return false;
    // All keys are checked before the transaction opens, so one bad item refuses the whole save
    // and not just its own link.
    for (const TKLClientCategoryItem &item : items)
        if (!KLKeyUsable(item.key, u"KLSaveClientCategories", TKLKeyUse::MustBeSet))
            return false;
    return runWrite([&](TKLADConnection &adc) {
        // Every link row of the client, cancelled ones too, by upper-cased category.
        QHash<QString, QString> links;
        auto q = KLDBOpenSQLParams(QStringLiteral("select clientcategory_nr, clientclientcategory_nr from "
                                                  "clientclientcategory where client_nr = :client"),
                                   {{QStringLiteral("client"), clientNr}}, false, &adc);
        for (; q && !q->Eof(); q->Next())
            links.insert(q->Fields(0).AsString().toUpper(), q->Fields(1).AsString());
        // Closes the query before the updates run on the same connection.
        q.reset();
        for (const TKLClientCategoryItem &item : items) {
            // With a link row, the check mark revives or cancels it; without one, a checked item
            // gets a new row and an unchecked item needs nothing. Categories absent from items
            // keep their links as they are, so clearing a link takes an item with checked set to
            // false.
            const QString link = links.value(item.key.toUpper());
            if (!link.isEmpty())
                step(adc,
                     item.checked ? QStringLiteral("update clientclientcategory set storniert = NULL, lastchange = "
                                                   ":utcnow where clientclientcategory_nr = ?")
                                  : QStringLiteral("update clientclientcategory set storniert = :now, lastchange = "
                                                   ":utcnow where clientclientcategory_nr = ?"),
                     {link});
            else if (item.checked)
                step(adc,
                     QStringLiteral("insert into clientclientcategory (clientclientcategory_nr, clientcategory_nr, "
                                    "client_nr, lastchange) values (?, ?, ?, :utcnow)"),
                     {NewGuidString(), item.key.toUpper(), clientNr});
        }
    });
}

bool KLDeleteClientCategory(const QString &categoryNr, bool ask)
{
    if (!KLKeyUsable(categoryNr, u"KLDeleteClientCategory", TKLKeyUse::MustBeSet))
        return false;
    // The name is read only for the question text; without asking, that query is saved.
    if (ask) {
        const QString name =
            KLModelFirstValue(nullptr, QStringLiteral("select categoryname from clientcategory where clientcategory_nr = :k"),
                              {{QStringLiteral("k"), categoryNr}});
        if (!AskYesNoQuestion(nullptr,
                              QStringLiteral("Wollen Sie die Kundenkategorie \"%1\" wirklich löschen?").arg(name),
                              kCategoryCaption, TMsgDlgType::mtConfirmation, QString(), mrYes))
            return false;
    }
    // Category and links change together, so a failure can't leave a cancelled category with its
    // links still live, or the reverse.
    return runWrite([&](TKLADConnection &adc) {
        step(adc,
             QStringLiteral("update clientcategory set storniert = :now, lastchange = :utcnow where "
                            "clientcategory_nr = ?"),
             {categoryNr});
        step(adc,
             QStringLiteral("update clientclientcategory set storniert = :now, lastchange = :utcnow where "
                            "clientcategory_nr = ?"),
             {categoryNr});
    });
}

bool CancelClientCascade(const QString &clientNr)
{
    if (!KLKeyUsable(clientNr, u"CancelClientCascade", TKLKeyUse::MustBeSet))
        return false;
    KLModelWaitCursor wait;
    const QString cancel = QStringLiteral("storniert = :now, lastchange = :utcnow, storniertvon_nr = :kluser_nr");
    // Matches every cancelled project of the client, including those cancelled before this call.
    // If project A is live and B was cancelled last year, open times on both are cancelled.
    const QString ofCancelledProjects =
        QStringLiteral("project_nr in (select project_nr from projects where client_nr = ? and storniert is not null)");
    return runWrite([&](TKLADConnection &adc) {
        step(adc, QStringLiteral("update clients set %1 where client_nr = ?").arg(cancel), {clientNr});
        // Must run before the statements below, whose subquery finds projects by their cancelled
        // state. Run later, it would leave the records of the projects cancelled here untouched.
        step(adc, QStringLiteral("update projects set %1 where client_nr = ? and storniert is null").arg(cancel),
             {clientNr});
        // Spells out its own columns because, unlike the shared text, it does not set
        // storniertvon_nr.
        step(adc,
             QStringLiteral("update userprojects set storniert = :now, lastchange = :utcnow where %1")
                 .arg(ofCancelledProjects),
             {clientNr});
        // A placeholder can't stand for a table name, so the name goes into the text; it comes
        // only from this fixed list. Each table needs project_nr and the three cancel columns.
        // Records without a project of this client are not reached.
        for (const char *table : {"times", "projectitems", "invoices", "quotes", "todo", "ctilog", "history"})
            step(adc,
                 QStringLiteral("update %1 set %2 where storniert is null and %3")
                     .arg(QLatin1String(table), cancel, ofCancelledProjects),
                 {clientNr});
    });
}

QString KLAddTextphrase(const QString &text, int group, bool isGlobal)
{
    // Trimmed first so that phrases differing only in outer blanks or line ends count as the same
    // one.
    const QString phrase = TrimTrailingLineBreaks(text.trimmed()).trimmed();
    if (phrase.isEmpty())
        return QString();
    // The phrase is a memo column, which the servers compare differently (a
    // binary blob on Firebird, case-blind collations on MariaDB): the group's
    // live phrases are compared here, exactly.
    bool readOk = true;
    QStringList existing;
    try {
        auto q = KLDBOpenSQLParams(
            QStringLiteral("select textphrase from textphrases where storniert is null and groupid = :grp"),
            {{QStringLiteral("grp"), group}}, false, nullptr);
        for (; q && !q->Eof(); q->Next())
            existing.append(q->Fields(0).AsString());
    } catch (const std::exception &) {
        // Without the list of existing phrases a duplicate can't be ruled out, so a failed read
        // adds nothing.
        readOk = false;
    }
    // The comparison is case-sensitive: "Danke" and "danke" can both be in a group. The isglobal
    // mark plays no part, so a global phrase also blocks the same text as a non-global one.
    if (!readOk || existing.contains(phrase))
        return QString();
    const QString key = NewGuidString();
    if (!KLDBExecSQLValues(QStringLiteral("insert into textphrases (textphrase_nr, textphrase, isglobal, active, "
                                          "groupid, creator_nr, date_created, lastchange) values (?, ?, ?, 1, ?, ?, "
                                          ":today, :utcnow)"),
                           {key, phrase, isGlobal ? 1 : 0, group, KLModelCreatorNr()}))
        return QString();
    return key;
}

QString KLGetTextphraseGroupText(int group)
{
    // The position is the group number, so a new caption belongs at the end; inserting one in
    // between would rename the groups after it. KLFillTextphraseGroupList has to cover the same
    // range.
    static const QStringList captions{
        QStringLiteral("< Allgemein >"),     QStringLiteral("Aufgaben"),
        QStringLiteral("Historie"),          QStringLiteral("Zeitstempel"),
        QStringLiteral("Projektkommentar"),  QStringLiteral("Notiz"),
        QStringLiteral("E-Mailtext"),        QStringLiteral("Leistung"),
        QStringLiteral("Rechnung"),          QStringLiteral("Erinnerungen"),
        QStringLiteral("Zahlungserinnerung"), QStringLiteral("Angebot"),
        QStringLiteral("Rechnungsposten"),   QStringLiteral("Angebotsposten"),
        QStringLiteral("Rechnungspostenkommentar"), QStringLiteral("Angebotspostenkommentar"),
    };
    // Group 130 gives 2, "Historie", and 128 gives 0. A negative group keeps its sign in C++, so
    // -1 stays -1 and fails the lower bound below.
    const int index = group % 128;
    return index >= 0 && index < captions.size() ? captions.at(index) : QString();
}

void KLFillTextphraseGroupList(QStringList &list)
{
    list.clear();
    for (int group = 0; group <= 15; ++group)
        list.append(KLGetTextphraseGroupText(group));
}

bool KLAddDocumentFolder(void *owner, QString &key)
{
    QString name = QStringLiteral("Neue Ablagekategorie");
    if (!InputTextDialog(owner, QStringLiteral("Neues Verzeichnis anlegen"), QStringLiteral("Name"), name))
        return false;
    const QString newKey = NewGuidString();
    if (!KLDBExecSQLValues(QStringLiteral("insert into documentfolders (documentfolder_nr, foldername, date_created, "
                                          "creator_nr, lastchange) values (?, ?, :today, ?, :utcnow)"),
                           {newKey, name, KLModelCreatorNr()}))
        return false;
    // The caller's key is set only once the row is stored, so after a cancel or a failed insert it
    // still holds its old value.
    key = newKey;
    return true;
}

bool KLRenameDocumentFolder(void *owner, const QString &folderNr, QString &name)
{
    if (!KLKeyUsable(folderNr, u"KLRenameDocumentFolder", TKLKeyUse::MustBeSet))
        return false;
    // The dialog edits a copy; the caller's name changes only after the update has succeeded.
    QString newName = name;
    if (!InputTextDialog(owner, QStringLiteral("Verzeichnis umbenennen"), QStringLiteral("Neuer Name"), newName))
        return false;
    if (!KLDBExecSQLValues(QStringLiteral("update documentfolders set foldername = ?, lastchange = :utcnow where "
                                          "documentfolder_nr = ?"),
                           {newName, folderNr}))
        return false;
    name = newName;
    return true;
}

bool KLDeleteDocumentFolder(void *owner, const QString &folderNr)
{
    if (!KLKeyUsable(folderNr, u"KLDeleteDocumentFolder", TKLKeyUse::MustBeSet))
        return false;
    const TKLBoundValues folder{{QStringLiteral("f"), folderNr}};
    const QString name = KLModelFirstValue(
        nullptr, QStringLiteral("select foldername from documentfolders where documentfolder_nr = :f"), folder);
    if (!AskYesNoQuestion(owner,
                          QStringLiteral("Wollen Sie die Ablagekategorie\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?").arg(name),
                          QStringLiteral("Ablagekategorie löschen"), TMsgDlgType::mtConfirmation,
                          QStringLiteral("icoDelete"), mrYes))
        return false;
    // Only live documents are counted, since the number is shown to the user. With none, the
    // second question is left out, although cancelled documents may still be moved below.
    const qint64 live = KLModelFirstNumber(
        nullptr,
        QStringLiteral("select count(*) from documents where documentfolder_nr = :f and storniert is null"), folder);
    if (live > 0
        && !AskYesNoQuestion(nullptr,
                             QStringLiteral("Die Ablagekategorie \"%1\" enthält %2 Dokumente. Diese werden in die "
                                            "Kategorie \"Allgemein\" verschoben.\r\n\r\nWollen Sie trotzdem "
                                            "fortfahren?")
                                 .arg(name)
                                 .arg(live),
                             QStringLiteral("Dokumente verschieben"), TMsgDlgType::mtConfirmation, QString(), mrYes))
        return false;
    return runWrite([&](TKLADConnection &adc) {
        step(adc,
             QStringLiteral("update documentfolders set storniert = :now, lastchange = :utcnow where "
                            "documentfolder_nr = ?"),
             {folderNr});
        // There is no test on storniert, so cancelled documents move as well and none keeps
        // pointing to the cancelled folder.
        step(adc,
             QStringLiteral("update documents set documentfolder_nr = ?, lastchange = :utcnow where "
                            "documentfolder_nr = ?"),
             {kGeneralFolder, folderNr});
    });
}

} // namespace kl
