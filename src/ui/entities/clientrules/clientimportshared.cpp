// The client index, column widths and contact row the client imports share.

#include "clientimportshared.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_exceptions.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klentity.h"
#include "rights.h"
#include "users.h"

#include <QStringList>

namespace kl {

namespace {

// Both sides of a name match go through this: the index when it stores a name, the look-ups when
// they search it. " Meyer GmbH " and "meyer gmbh" give the same key, while blanks inside the name
// still count. A name of blanks alone gives an empty key, which is never stored.
QString importNameKey(const QString &name)
{
    return name.trimmed().toCaseFolded();
}

} // namespace

// Starts from an empty index, so a repeated load keeps no clients, numbers or flags of an earlier
// run. When the read raises, the index is left empty.
void TKLImportClientIndex::load(TKLADConnection &adc)
{
    *this = TKLImportClientIndex();
    // The sort order decides which of several clients sharing a name, reference or number is read
    // first and so wins the match.
    auto q = KLDBOpenSQLForward(QStringLiteral("select client_nr, clientreference, clientid, clientname from clients "
                                               "where storniert is null order by clientid, client_nr"),
                                {}, false, &adc);
    if (!q || !q->Active())
        throw Exception(QStringLiteral("Die Kunden können nicht gelesen werden."));
    for (; !q->Eof(); q->Next()) {
        TKLImportClient c;
        c.client_nr = q->Fields(0).AsString().toUpper();
        c.reference = q->Fields(1).AsString();
        c.clientId = q->Fields(2).IsNull() ? 0 : q->Fields(2).AsInteger();
        c.name = q->Fields(3).AsString();
        m_clients.append(c);
        index(int(m_clients.size()) - 1);
    }
}

// The maps hold positions in m_clients, not pointers, so they stay valid when the list grows. The
// contains tests before the inserts keep the first holder of a reference, number or name; without
// them a later duplicate would take its place. Number 0 stands for NULL and is not entered, so
// clients without a number never match each other.
void TKLImportClientIndex::index(int i)
{
    const TKLImportClient &c = m_clients.at(i);
    m_byKey.insert(c.client_nr, i);
    if (!c.reference.isEmpty()) {
        if (!m_byReferenceNoCase.contains(c.reference.toCaseFolded()))
            m_byReferenceNoCase.insert(c.reference.toCaseFolded(), i);
        if (!m_byReference.contains(c.reference))
            m_byReference.insert(c.reference, i);
    }
    if (c.clientId != 0 && !m_byNumber.contains(c.clientId))
        m_byNumber.insert(c.clientId, i);
    const QString name = importNameKey(c.name);
    if (!name.isEmpty() && !m_byName.contains(name))
        m_byName.insert(name, i);
    // Starts from 0, so negative numbers do not lower it and nextNumber() gives at least 1.
    m_highest = std::max(m_highest, c.clientId);
}

// The pointer returned here and by the other look-ups points into m_clients. A later add() or
// load() can move or drop the entries, so use it before that or copy the client.
const TKLImportClient *TKLImportClientIndex::byKey(const QString &clientNr) const
{
    const auto it = m_byKey.constFind(clientNr.trimmed().toUpper());
    return it == m_byKey.cend() ? nullptr : &m_clients.at(*it);
}

const TKLImportClient *TKLImportClientIndex::byReference(const QString &reference, bool exact) const
{
    // Empty references are not indexed either; a line without one must not match some client that
    // also has none.
    if (reference.isEmpty())
        return nullptr;
    const QHash<QString, int> &map = exact ? m_byReference : m_byReferenceNoCase;
    const auto it = map.constFind(exact ? reference : reference.toCaseFolded());
    return it == map.cend() ? nullptr : &m_clients.at(*it);
}

// With readOnly a hit from this run counts as no match, although the number stays taken for
// numberInUse() and freeNumberFrom().
const TKLImportClient *TKLImportClientIndex::byNumber(int clientId, bool readOnly) const
{
    const auto it = m_byNumber.constFind(clientId);
    if (it == m_byNumber.cend())
        return nullptr;
    const TKLImportClient *c = &m_clients.at(*it);
    return readOnly && c->fromThisRun ? nullptr : c;
}

const TKLImportClient *TKLImportClientIndex::byName(const QString &name) const
{
    const auto it = m_byName.constFind(importNameKey(name));
    return it == m_byName.cend() ? nullptr : &m_clients.at(*it);
}

// Counts up from the start until the number map has no entry. With 5 and 6 in use, 5 gives 7; a
// start of 0 or below begins at 1. The number is not reserved: it stays free until add() enters a
// client with it.
int TKLImportClientIndex::freeNumberFrom(int from) const
{
    int n = std::max(1, from);
    while (m_byNumber.contains(n))
        ++n;
    return n;
}

// The flag is set here whatever the caller passed, and the key is upper-cased because byKey()
// searches upper-cased keys.
void TKLImportClientIndex::add(TKLImportClient client)
{
    client.client_nr = client.client_nr.toUpper();
    client.fromThisRun = true;
    m_clients.append(client);
    index(int(m_clients.size()) - 1);
}

void TKLImportClientIndex::rename(const QString &clientNr, const QString &name)
{
    const auto it = m_byKey.constFind(clientNr.toUpper());
    if (it == m_byKey.cend())
        return;
    const int i = *it;
    // The old name no longer finds the client; the new one does unless another has it.
    const QString old = importNameKey(m_clients.at(i).name);
    // The old name may lead to another client that was read first; that entry must stay, so it is
    // removed only when it points to this one. The old key has to be taken before the name is
    // overwritten below.
    if (m_byName.value(old, -1) == i)
        m_byName.remove(old);
    m_clients[i].name = name;
    const QString key = importNameKey(name);
    if (!key.isEmpty() && !m_byName.contains(key))
        m_byName.insert(key, i);
}

// Groups the contacts by upper-cased client key, the form the other methods look up. A NULL in the
// imported column counts as not imported.
void TKLImportContactIndex::load(TKLADConnection &adc)
{
    m_byClient.clear();
    auto q = KLDBOpenSQLForward(QStringLiteral("select contact_nr, client_nr, name, imported from contacts where "
                                               "storniert is null order by contact_nr"),
                                {}, false, &adc);
    if (!q || !q->Active())
        throw Exception(QStringLiteral("Die Kontakte können nicht gelesen werden."));
    for (; !q->Eof(); q->Next())
        m_byClient[q->Fields(1).AsString().toUpper()].append(
            {q->Fields(0).AsString(), q->Fields(2).AsString(), !q->Fields(3).IsNull() && q->Fields(3).AsInteger() != 0});
}

QStringList TKLImportContactIndex::importedOf(const QString &clientNr) const
{
    QStringList keys;
    for (const Contact &c : m_byClient.value(clientNr.toUpper()))
        if (c.imported)
            keys << c.contactNr;
    return keys;
}

// Names are compared exactly, case included, unlike client names. The smallest contact key wins,
// whatever the order of the names or of the list, since put() appends new contacts at the end.
QString TKLImportContactIndex::byName(const QString &clientNr, const QStringList &names, const QStringList &skip) const
{
    QString found;
    for (const Contact &c : m_byClient.value(clientNr.toUpper()))
        if (!c.name.isEmpty() && names.contains(c.name) && !skip.contains(c.contactNr)
            && (found.isEmpty() || c.contactNr < found))
            found = c.contactNr;
    return found;
}

// Changes only the index, not the table. The look-up uses find() so that a client without contacts
// gets no empty entry.
void TKLImportContactIndex::cancelImported(const QString &clientNr)
{
    const auto it = m_byClient.find(clientNr.toUpper());
    if (it != m_byClient.end())
        it->removeIf([](const Contact &c) { return c.imported; });
}

// A known contact gets only the new name and keeps its imported flag; the flag passed in counts
// just for a contact that is appended. A client without contacts gets its list here.
void TKLImportContactIndex::put(const QString &clientNr, const QString &contactNr, const QString &name, bool imported)
{
    QList<Contact> &contacts = m_byClient[clientNr.toUpper()];
    for (Contact &c : contacts)
        if (c.contactNr.compare(contactNr, Qt::CaseInsensitive) == 0) {
            c.name = name;
            return;
        }
    contacts.append({contactNr, name, imported});
}

// Learns the columns from the field list of an open query, so no row is needed. The key column
// comes from the table name: "contacts" loses its "s" and gives contact_nr.
QHash<QString, int> KLImportColumnWidths(TKLADConnection &adc, const QString &table)
{
    QHash<QString, int> widths;
    // The table name is one of the program's own ("clients" keyed by client_nr,
    // "clientcategory" by clientcategory_nr); the key binds a row that is never there.
    QString key = table;
    if (key.endsWith(u's'))
        key.chop(1);
    auto q = KLDBOpenSQLParams(QStringLiteral("select * from %1 where %2_nr = :k").arg(table, key),
                               {{QStringLiteral("k"), QStringLiteral("{00000000-0000-0000-0000-000000000000}")}},
                               false, &adc);
    if (!q || !q->Active())
        throw Exception(QStringLiteral("Die Spalten der Tabelle %1 können nicht gelesen werden.").arg(table));
    for (int i = 0; i < q->FieldCount(); ++i)
        widths.insert(q->Fields(i).FieldName().toLower(), std::max(0, q->Fields(i).Size()));
    return widths;
}

// A width of 0, or a column missing from the map, leaves the text uncut. With width 5, "Hamburg"
// becomes "Hambu".
QVariant KLImportTextValue(const QHash<QString, int> &widths, const QString &column, const QString &text)
{
    if (text.isEmpty())
        return QVariant(QMetaType::fromType<QString>());
    const int width = widths.value(column.toLower(), 0);
    return width > 0 && text.size() > width ? QVariant(text.left(width)) : QVariant(text);
}

// Names and values are collected in step because the "?" marks are bound by position. Column names
// go into the statement text and only values are bound, so names must come from code, not from
// imported data. The widths must be those of the contacts table, as they decide which columns are
// kept.
QString KLImportWriteContact(TKLADConnection &adc, const QHash<QString, int> &widths, const QString &clientNr,
                             const QString &contactNr, const TKLImportColumns &columns)
{
    QStringList names;
    QVariantList values;
    for (const auto &[name, value] : columns) {
        if (!widths.contains(name.toLower()))
            continue;
        names << name;
        values << value;
    }
    if (!contactNr.isEmpty()) {
        QStringList sets;
        for (const QString &n : std::as_const(names))
            sets << n + QStringLiteral(" = ?");
        // Keeps the set list from being empty when all given columns were left out. The contact
        // key is appended last, matching the "?" in the where clause.
        sets << QStringLiteral("lastchange = :utcnow");
        values << contactNr;
        KLDBExecSQLParamsAdc(&adc,
                             QStringLiteral("update contacts set %1 where contact_nr = ?").arg(sets.join(u", ")),
                             values);
        return contactNr;
    }
    const QString key = NewGuidString();
    QStringList marks(names.size(), QStringLiteral("?"));
    // The two keys follow the given columns in names, marks and values alike. One given column
    // thus makes three names, three marks and three values.
    names << QStringLiteral("contact_nr") << QStringLiteral("client_nr");
    marks << QStringLiteral("?") << QStringLiteral("?");
    values << key << clientNr;
    KLDBExecSQLParamsAdc(&adc,
                         QStringLiteral("insert into contacts (%1, imported, active, date_created, description, "
                                        "contacttype, lastchange) values (%2, 1, 1, :today, 'Anschrift', 0, "
                                        ":utcnow)")
                             .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                         values);
    return key;
}

// Tests for a database error first, as only that text can include the failed statement; other
// program exceptions give their message, and the rest give what() decoded in the local 8-bit
// encoding.
QString KLImportFailureText(const std::exception &e)
{
    if (const auto *db = dynamic_cast<const EDBEngineError *>(&e))
        return KLDBExecErrorBoxText(db->message(), db->sqlText());
    if (const auto *ex = dynamic_cast<const Exception *>(&e))
        return ex->message();
    return QString::fromLocal8Bit(e.what());
}

QString KLImportDoneText(int added, int changed)
{
    return QStringLiteral("Die Datensätze wurden importiert.\r\rNeu: %1\rGeändert: %2").arg(added).arg(changed);
}

TKLImportRights TKLImportRights::current()
{
    TKLImportRights r;
    r.mayCreate = KLHasRight(QString::fromUtf16(KLClientImportRightCreate));
    r.mayEdit = KLHasRight(QString::fromUtf16(KLClientImportRightEdit));
    const QString user = KLCurrentUserNr();
    // A key is used only when it has the form of a key and is set; otherwise the none key is
    // stored, so both fields always hold some key.
    r.creatorNr = KLIsGuidKeyText(user) && IsGUIDSet(user) ? user : KLNoneKeyText();
    const QString workgroup = KLCurrentUser().mainWorkgroupNr;
    r.workgroupNr = KLIsGuidKeyText(workgroup) && IsGUIDSet(workgroup) ? workgroup : KLNoneKeyText();
    return r;
}

// A null match means the line would add a client, so only the create right counts and the security
// level, which needs a client key, is not asked. The two rights come from the stored copy, while
// the level is asked anew for each matched client.
void TKLImportRights::check(const TKLImportClient *match) const
{
    if (!match) {
        if (!mayCreate)
            throw Exception(QStringLiteral("Sie haben keine Berechtigung, Kunden anzulegen."));
        return;
    }
    if (!mayEdit)
        throw Exception(QStringLiteral("Sie haben keine Berechtigung, Kunden zu bearbeiten."));
    if (!KLCheckSecuritylevel(nullptr, 0, match->client_nr, false))
        throw Exception(QStringLiteral("Sie haben nicht die notwendige Sicherheitsstufe um den Kunden zu öffnen."));
}

} // namespace kl
