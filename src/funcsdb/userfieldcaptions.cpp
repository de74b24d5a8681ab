/*
 * Keeps the captions of user-defined fields, stored in the userfields table as one text per record
 * kind with one caption per line. KLReadUserfields queries the text, splits it and puts the lines
 * into a process-wide slot for the kind; KLGetUserDefFieldname does this on first use and then
 * answers from the slot. One mutex guards the slots and is not held during a query.
 * KLSaveUserfields writes to the database only, so a loaded slot shows new captions after another
 * KLReadUserfields or after KLFreeUserfieldCaptionLists.
 */
#include "userfieldcaptions.h"

#include "datefunc.h"
#include "guidtext.h"
#include "kladconnection.h"
#include "kladquery.h"

#include <algorithm>
#include <array>
#include <mutex>

namespace kl {

namespace {

// Must equal the number of TKLUserfieldKind values; with a kind added and this left at 7, indexOf
// would put the new kind into the last slot of another one.
constexpr int kKinds = 7;

struct CaptionLists {
    std::mutex mutex;
    std::array<QStringList, kKinds> lists;
    // Kept apart from the lists because a kind without captions has an empty list and still counts
    // as loaded, which avoids a query on each call.
    std::array<bool, kKinds> loaded{};
};

CaptionLists &store()
{
    static CaptionLists s;
    return s;
}

int indexOf(TKLUserfieldKind kind)
{
    // Keeps a value cast from outside the enumeration within the arrays: -1 gives slot 0, 9 gives
    // slot 6.
    return std::clamp(int(kind), 0, kKinds - 1);
}

bool mainConnected()
{
    TKLADConnection *main = KLDBMainConnection();
    return main && main->Connected();
}

} // namespace

QString KLUserfieldsListName(TKLUserfieldKind kind)
{
    switch (kind) {
    case TKLUserfieldKind::Clients: return QStringLiteral("userfields");
    case TKLUserfieldKind::Contacts: return QStringLiteral("userfields_contacts");
    case TKLUserfieldKind::Projects: return QStringLiteral("userfields_projects");
    case TKLUserfieldKind::Invoices: return QStringLiteral("userfields_invoices");
    case TKLUserfieldKind::Quotes: return QStringLiteral("userfields_quotes");
    case TKLUserfieldKind::Projectitems: return QStringLiteral("userfields_projectitems");
    case TKLUserfieldKind::Todos: return QStringLiteral("userfields_todos");
    }
    // Reached only by values outside the enumeration. With no default label in the switch,
    // compilers can warn about a kind that was forgotten.
    return QStringLiteral("userfields");
}

QString KLUserfieldsTablename(const QString &listName)
{
    // Cuts at the first underscore: "userfields_contacts" gives "contacts", "a_b_c" gives "b_c",
    // and "userfields" has none and stands for the clients.
    const qsizetype p = listName.indexOf(u'_');
    return p < 0 ? QStringLiteral("clients") : listName.mid(p + 1);
}

QString KLGetUserfieldsText(const QString &listName, TKLADConnection *adc)
{
    auto q = KLDBOpenSQLParams(QStringLiteral("select fields from userfields where tablename = :p_table"),
                               {{QStringLiteral("p_table"), KLUserfieldsTablename(listName)}}, true, adc);
    // A missing row and a row with an empty text give the same answer.
    return q->Active() && !q->Eof() ? q->Fields(0).AsString() : QString();
}

bool KLReadUserfields(TKLUserfieldKind kind, QString &text)
{
    // Leaves the text and the slot untouched, so the kind stays unloaded and a later call tries
    // again.
    if (!mainConnected())
        return false;
    const QString loaded = KLGetUserfieldsText(KLUserfieldsListName(kind));
    const QStringList lines = KLUserfieldsSplit(loaded);
    {
        CaptionLists &s = store();
        // Query and splitting are done by now; the lock covers just the two assignments, so list
        // and flag change together for other threads.
        std::lock_guard lock(s.mutex);
        s.lists[size_t(indexOf(kind))] = lines;
        s.loaded[size_t(indexOf(kind))] = true;
    }
    text = loaded;
    return true;
}

bool KLReadUserfieldsClients(QString &text) { return KLReadUserfields(TKLUserfieldKind::Clients, text); }
bool KLReadUserfieldsContacts(QString &text) { return KLReadUserfields(TKLUserfieldKind::Contacts, text); }
bool KLReadUserfieldsProjects(QString &text) { return KLReadUserfields(TKLUserfieldKind::Projects, text); }
bool KLReadUserfieldsInvoices(QString &text) { return KLReadUserfields(TKLUserfieldKind::Invoices, text); }
bool KLReadUserfieldsQuotes(QString &text) { return KLReadUserfields(TKLUserfieldKind::Quotes, text); }
bool KLReadUserfieldsProjectitems(QString &text) { return KLReadUserfields(TKLUserfieldKind::Projectitems, text); }
bool KLReadUserfieldsTodos(QString &text) { return KLReadUserfields(TKLUserfieldKind::Todos, text); }

// Returns a copy, so the caller can go on using the list while another thread reloads or clears
// the slot.
QStringList KLUserfieldCaptionList(TKLUserfieldKind kind)
{
    CaptionLists &s = store();
    std::lock_guard lock(s.mutex);
    return s.lists[size_t(indexOf(kind))];
}

bool KLUserfieldCaptionListLoaded(TKLUserfieldKind kind)
{
    CaptionLists &s = store();
    std::lock_guard lock(s.mutex);
    return s.loaded[size_t(indexOf(kind))];
}

void KLFreeUserfieldCaptionLists()
{
    CaptionLists &s = store();
    std::lock_guard lock(s.mutex);
    for (QStringList &l : s.lists)
        l.clear();
    // Without this reset, the emptied lists would pass as loaded and KLGetUserDefFieldname would
    // find no captions.
    s.loaded.fill(false);
}

QString KLGetUserfieldCaption(const QStringList &captions, int n)
{
    QString caption;
    bool visible = true;
    KLGetUserfieldCaptionEx(captions, n, caption, visible);
    return caption;
}

void KLGetUserfieldCaptionEx(const QStringList &captions, int n, QString &caption, bool &visible)
{
    // Field numbers start at 1. Outside the list the caption is emptied, but visible keeps the
    // value the caller gave it.
    if (n < 1 || n > captions.size()) {
        caption.clear();
        return;
    }
    const QString &line = captions.at(n - 1);
    visible = !line.startsWith(u'_');
    // Removes every underscore, not just the leading one that hides the field: "_Farbe" is hidden
    // with caption "Farbe", "a_b" is visible as "ab". A lone "_" as third line is hidden and named
    // "Benutzerdefiniert 3".
    caption = QString(line).remove(u'_');
    if (caption.isEmpty())
        caption = QStringLiteral("Benutzerdefiniert") + QStringLiteral(" %1").arg(n);
}

QString KLGetUserDefFieldname(TKLUserfieldKind kind, int n)
{
    if (!mainConnected())
        return QString();
    // Check, load and read each take the lock separately, so two threads may both load the kind;
    // each stores a complete list. If the load fails, the slot stays empty and so does the
    // caption.
    if (!KLUserfieldCaptionListLoaded(kind)) {
        QString text;
        KLReadUserfields(kind, text);
    }
    return KLGetUserfieldCaption(KLUserfieldCaptionList(kind), n);
}

QString KLGetUserDefFieldnameClients(int n) { return KLGetUserDefFieldname(TKLUserfieldKind::Clients, n); }
QString KLGetUserDefFieldnameContacts(int n) { return KLGetUserDefFieldname(TKLUserfieldKind::Contacts, n); }
QString KLGetUserDefFieldnameProjects(int n) { return KLGetUserDefFieldname(TKLUserfieldKind::Projects, n); }
QString KLGetUserDefFieldnameInvoices(int n) { return KLGetUserDefFieldname(TKLUserfieldKind::Invoices, n); }
QString KLGetUserDefFieldnameQuotes(int n) { return KLGetUserDefFieldname(TKLUserfieldKind::Quotes, n); }

QString KLUserfieldsJoin(const QStringList &captions)
{
    return captions.join(QStringLiteral("\r\n"));
}

QStringList KLUserfieldsSplit(const QString &text)
{
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines << line;
            line.clear();
            // Takes "\r\n" as one break. Otherwise "A\r\nB" would give an empty line between A and
            // B and shift the numbers of all later fields, since the position is the field number.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else {
            line += c;
        }
    }
    // Text after the last break counts only when it is not empty: "A\r\nB" and "A\r\nB\r\n" both
    // give two lines, and an empty text gives none.
    if (!line.isEmpty())
        lines << line;
    return lines;
}

bool KLSaveUserfields(const QStringList &captions, const QString &listName, TKLADConnection *adc)
{
    const QString table = KLUserfieldsTablename(listName);
    auto q = KLDBOpenSQLParams(QStringLiteral("select * from userfields where tablename = :p_table"),
                               {{QStringLiteral("p_table"), table}}, true, adc);
    if (!q->Active())
        return false;
    try {
        // An existing row is changed and keeps its userfield_nr; only a new row gets a fresh key.
        if (!q->Eof()) {
            q->Edit();
        } else {
            q->Append();
            q->FieldByName(QStringLiteral("userfield_nr")).SetAsString(NewGuidString());
        }
        q->FieldByName(QStringLiteral("tablename")).SetAsString(table);
        q->FieldByName(QStringLiteral("fields")).SetAsString(KLUserfieldsJoin(captions));
        q->FieldByName(QStringLiteral("lastchange")).SetAsDateTime(NowUtc());
        q->Post();
    } catch (const std::exception &e) {
        KLDBShowDatabaseError(e);
        // Rethrown after the message, so false stands only for a query that did not open, while a
        // failed write reaches the caller as an exception.
        throw;
    }
    return true;
}

} // namespace kl
