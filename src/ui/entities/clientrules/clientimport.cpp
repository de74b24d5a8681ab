// The client import from a delimited text file: fields, mapping, file and run.

#include "clientimport.h"

#include "csvfieldrules.h"
#include "dbexec.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_datetime.h"
#include "kl_exceptions.h"
#include "kl_inifile.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klentity.h"
#include "kltransaction.h"
#include "rights.h"
#include "sysinfo.h"
#include "users.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace kl {

namespace {

// Turns the lines of a delimited text file into client rows and their contacts. A
// TKLClientImportMapping, kept in the application settings, says which column feeds which field.
// KLRunClientsCsvImport asks the user, saves the mapping and calls KLImportClientsCsv, which cuts
// and checks each passing line and hands it to one TCsvImportRun. That run finds or creates the
// client, writes client, categories and contact in one transaction, and updates its client and
// contact indexes after the commit, so prepare must have succeeded before the first importLine. A
// failed line is recorded in the result and the loop goes on with the next one.
const QString kCsvImportSection = QStringLiteral("ImportClients");
const QString kCsvImportCaption = QStringLiteral("Kundenimport");
const QString kCsvImportAskKey = QStringLiteral("{A88BF882-5E3A-45BF-B451-C31D3B2DACC4}");
const QString kCsvImportDoneKey = QStringLiteral("{3E25AA88-7A71-42CF-86DF-40DE52294027}");

// Rows are addressed by field number, so a row's position in kCsvImportFields must agree with the
// klcif constants. The guid becomes part of the settings keys under which the mapping is stored,
// so changing one makes the user's saved column for that field unfindable.
struct TCsvImportFieldRow {
    const char16_t *caption;
    const char16_t *guid;
};

// The field list in its order; the Benutzerfeld rows get their number appended.
constexpr TCsvImportFieldRow kCsvImportFields[kKLClientImportFieldCount] = {
    {u"Kundennummer", u"{F97742CB-7999-4366-9FBB-75AA2E583324}"},
    {u"Referenznummer", u"{39BC23A0-04CC-4A41-A495-7EEE051C6690}"},
    {u"Kundenname", u"{52D7B4C1-F740-4AFA-8364-E85642305BED}"},
    {u"Anrede", u"{EB43ECAC-9A30-40E5-ACC6-7FC806A23544}"},
    {u"Titel", u"{D8376753-C4E1-40A1-8BB2-3B0158CFF1EE}"},
    {u"Vorname", u"{DA1E69A1-3876-45F9-AFD3-5956A7E4098A}"},
    {u"Nachname", u"{A6D6C5E9-10FA-44E7-AA45-998BEEF54D02}"},
    {u"UStID", u"{7FD76FD5-1E4F-44FC-977A-E8167ADD8E7D}"},
    {u"Adresse 1", u"{6D97A77B-EFD0-4643-AD39-79007BEFB3C9}"},
    {u"Adresse 2", u"{4AF4B49E-942C-472B-8B1D-5B658046FA0E}"},
    {u"Postleitzahl", u"{DD8F9036-4248-42EF-90F3-8DB65DA4A47D}"},
    {u"Ort", u"{C7DF6E0D-5BAF-4F13-BCE2-BC54584B9D3F}"},
    {u"Bundesland", u"{BAEB2E30-C6DA-4CE8-9ADA-20543F0A4DBC}"},
    {u"Land", u"{9BEDCB53-2718-4750-B907-B6E8BCC2C214}"},
    {u"Telefon", u"{F2108FF7-01B2-4260-BDE8-A52CAFE7D7EC}"},
    {u"Fax", u"{F83AEE65-D2C0-49D7-A544-D03C93046D15}"},
    {u"E-Mail", u"{8AB1AA8F-473D-4846-BE95-85BC15BBE31C}"},
    {u"Webseite", u"{6042EB9E-2846-4AF9-87F5-B5982C5DA2BD}"},
    {u"Handy", u"{ECB846DC-C592-489D-85ED-9771C5AF2E33}"},
    {u"Geburtsdatum", u"{574740CF-3C37-4713-8817-99E16A5C53A5}"},
    {u"Stichwort", u"{58642C3D-C733-4D58-88FD-EF0FB988B4A7}"},
    {u"Kommentar", u"{142FFF79-64EE-4CF7-B9ED-541A47C42B64}"},
    {u"Benutzerfeld", u"{DBB84B7A-C577-4D8E-BF8D-568F5F98B860}"},
    {u"Benutzerfeld", u"{5695500D-CBBF-419B-B4FE-A53831953EC0}"},
    {u"Benutzerfeld", u"{8EADC345-5214-4225-A313-9997D715ABC1}"},
    {u"Benutzerfeld", u"{0AF788EE-E5C4-412C-A010-3F834E4BA83D}"},
    {u"Benutzerfeld", u"{079FD08A-42DB-4CC2-802C-6A5DE2B7F415}"},
    {u"Benutzerfeld", u"{C4BAF6FE-EFA3-496F-8933-020AEF8AF129}"},
    {u"Benutzerfeld", u"{757DDC8E-4E18-4279-9E40-2E68CC523BBE}"},
    {u"Benutzerfeld", u"{30CDE74E-E045-4569-AA85-A6BD1E427EEC}"},
    {u"Benutzerfeld", u"{69209F02-B589-4797-B5C4-7AC7BD38BA03}"},
    {u"Benutzerfeld", u"{DEBA1719-D319-424C-B183-8AFCFC954832}"},
    {u"client_nr", u"{47434A50-65E4-4E80-A358-DAB0F7650D2F}"},
};

bool csvImportFieldInRange(int field)
{
    return field >= 0 && field < kKLClientImportFieldCount;
}

// Strips braces and hyphens, which leaves the 32 hex digits used in the settings keys. A field out
// of range gives an empty text, because KLClientImportFieldGuid does.
QString csvImportBareGuid(int field)
{
    QString g = KLClientImportFieldGuid(field);
    g.remove(u'{').remove(u'}').remove(u'-');
    return g;
}

// The contact columns of the text fields, in the order they are written.
struct TCsvImportContactColumn {
    int field;
    const char16_t *column;
};
// Birthday, salutation, title, names and the user fields are not listed here because writeContact
// converts or chooses them itself. A plain text column added here is written without further code,
// but it makes a line write a contact only if its field is in kCsvImportContactTriggers too.
constexpr TCsvImportContactColumn kCsvImportContactColumns[] = {
    {klcifPhone, u"phone1"},   {klcifFax, u"fax"},         {klcifEmail, u"email1"}, {klcifMobile, u"mobile"},
    {klcifAddress1, u"address1"}, {klcifAddress2, u"address2"}, {klcifCity, u"city"}, {klcifState, u"state"},
    {klcifCountry, u"country"}, {klcifZip, u"zip"},      {klcifWebsite, u"website"},
};

// The fields of which one set value makes a line write a contact.
constexpr int kCsvImportContactTriggers[] = {klcifAddress1, klcifAddress2, klcifCountry, klcifCity, klcifZip,
                                             klcifState, klcifEmail, klcifPhone, klcifFax, klcifWebsite,
                                             klcifMobile, klcifBirthday, klcifComment, klcifLastname,
                                             klcifFirstname};

// A birthday text as a date-time: German day.month.year (with or without the
// time) or ISO; none for anything else.
std::optional<QDateTime> csvImportBirthday(const QString &text)
{
    const QString t = text.trimmed();
    // The formats are tried in turn and must fit the whole text, so "5.3.1980 14:30" fails the
    // first one and is read by the second. Formats without an hour go through QDate and get
    // midnight: "5.3.1980" becomes 5 March 1980, 0:00.
    for (const QString &format : {QStringLiteral("d.M.yyyy"), QStringLiteral("d.M.yyyy H:mm"),
                                  QStringLiteral("d.M.yyyy H:mm:ss"), QStringLiteral("yyyy-MM-dd")}) {
        const QDateTime dt = format.contains(u'H') ? QDateTime::fromString(t, format)
                                                   : QDateTime(QDate::fromString(t, format), QTime(0, 0));
        if (dt.isValid())
            return dt;
    }
    return std::nullopt;
}

// The values of one line, cut once.
struct TCsvImportLine {
    // Indexed by field number without a range check. A field that is not mapped holds an empty
    // text, so the code that reads a line cannot tell it from an empty cell.
    std::array<QString, kKLClientImportFieldCount> v;
    const QString &operator[](int field) const { return v[size_t(field)]; }
};

TCsvImportLine csvImportCutLine(const TKLClientImportMapping &mapping, const QString &line)
{
    TCsvImportLine values;
    for (int f = 0; f < kKLClientImportFieldCount; ++f)
        values.v[size_t(f)] = KLClientImportFieldValue(mapping, f, line);
    // The two-character texts \r and \n of the comment become line breaks.
    QString &comment = values.v[klcifComment];
    // The pair has to be replaced before the single marks, or one typed \r\n would become two line
    // breaks. All marks first become a plain LF, and the last step turns each LF into CR LF: the
    // typed text a\r\nb ends as a, CR, LF, b.
    comment.replace(QStringLiteral("\\r\\n"), QStringLiteral("\n"));
    comment.replace(QStringLiteral("\\r"), QStringLiteral("\n")).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    comment.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return values;
}

// What one line does once it has been matched.
struct TCsvImportPlan {
    // Null means that the line creates a client. The pointer comes from the run's m_index, so it
    // must not be used once that index has been changed; importLine tests it for the last time
    // before it calls rename or add.
    const TKLImportClient *match = nullptr;
    // For a matched client this is a copy of the index entry with the new name put in, so the key
    // and number stay those of the existing client.
    TKLImportClient client;   // the row written (new: its new key and number)
};

// Holds the state that lasts from line to line: the two indexes, the column widths, the rights and
// the running number. The mapping, the categories and the connection are kept as references and
// must outlive the run.
class TCsvImportRun {
public:
    TCsvImportRun(const TKLClientImportMapping &mapping, const QList<TKLClientCategoryItem> &categories,
                  TKLADConnection &adc)
        : m_mapping(mapping), m_categories(categories), m_adc(adc)
    {
    }

    // Must run once before the first importLine. It may raise; KLImportClientsCsv then reports the
    // error and leaves the result's ran flag unset, as no line has been tried yet.
    void prepare()
    {
        m_index.load(m_adc);
        m_contacts.load(m_adc);
        m_running = m_index.nextNumber();
        m_clientWidths = KLImportColumnWidths(m_adc, QStringLiteral("clients"));
        m_contactWidths = KLImportColumnWidths(m_adc, QStringLiteral("contacts"));
        m_rights = TKLImportRights::current();
    }

    // Imports one line; raises when it fails (the caller rolls it back).
    void importLine(const TCsvImportLine &line, TKLClientImportResult &result)
    {
        // Matching comes before the rights check because the check depends on whether the line
        // changes an existing client or adds one. Both happen before the transaction begins, so a
        // line refused here has written nothing.
        TCsvImportPlan plan = match(line);
        m_rights.check(plan.match);
        TKLTransaction txn(m_adc, TKLTransactionBegin::Write);
        writeClient(line, plan);
        // A false return is turned into an exception so that the client row written just before is
        // not committed without its categories.
        if (!KLSaveClientCategories(m_categories, plan.client.client_nr))
            throw Exception(QStringLiteral("Die Kundenkategorien konnten nicht gespeichert werden."));
        QStringList cancelled;
        // Contacts from an earlier import are cancelled only for a client that already existed,
        // and only if the user did not choose to keep them. The keys are remembered because
        // m_contacts still lists these contacts until after the commit.
        if (plan.match && !m_mapping.keepExistingContacts) {
            cancelled = m_contacts.importedOf(plan.client.client_nr);
            if (!cancelled.isEmpty())
                KLCancelImportedContacts(m_adc, plan.client.client_nr, cancelled);
        }
        const std::optional<QPair<QString, QString>> contact = writeContact(line, plan, cancelled);
        txn.commit();
        // The index follows what was committed.
        if (!cancelled.isEmpty())
            m_contacts.cancelImported(plan.client.client_nr);
        // The indexes are changed only after the commit. If a statement raises before it, they
        // still describe the database as it was, and the next line is matched against rows that
        // exist.
        if (contact)
            m_contacts.put(plan.client.client_nr, contact->first, contact->second, true);
        if (plan.match) {
            m_index.rename(plan.client.client_nr, plan.client.name);
            ++result.changed;
        } else {
            // Adding the new client lets later lines of the same file find it. It must follow the
            // commit for the same reason as the contact index.
            m_index.add(plan.client);
            ++result.added;
        }
    }

    // After each line, whether it was written or not.
    void nextLine() { ++m_running; }

private:
    // Tries the most exact identification first: key, reference, client number, running number,
    // then name. The first hit wins and the later ones are skipped, so a line whose key is found
    // keeps that client even if its number belongs to another one. May move m_running forward, so
    // it is to be called once per line.
    TCsvImportPlan match(const TCsvImportLine &line)
    {
        TCsvImportPlan plan;
        const QString key = line[klcifClientNr];
        const QString reference = line[klcifReference];
        const std::optional<int> number = CsvImportClientNumber(line[klcifClientId]);
        const QString name = line[klcifClientName];
        // The text is checked for the form of a key before the lookup, so an arbitrary text in the
        // key column is passed over and the other criteria decide.
        if (IsGUIDSet(key) && KLIsGuidKeyText(key))
            plan.match = m_index.byKey(key);
        if (!plan.match && !reference.isEmpty())
            plan.match = m_index.byReference(reference, false);
        if (!plan.match && number)
            plan.match = m_index.byNumber(*number, false);
        // A line without a number never takes the client of a number this run handed out.
        if (!plan.match && !number && m_running != 0)
            plan.match = m_index.byNumber(m_running, true);
        if (!plan.match && !name.isEmpty())
            plan.match = m_index.byName(name);
        if (plan.match) {
            plan.client = *plan.match;
        } else {
            // A new client gets a fresh key even if the line brought one: a key that was not found
            // is not taken over.
            plan.client.client_nr = NewGuidString().toUpper();
            // A new client never takes a number in use.
            plan.client.clientId = number ? *number : m_index.freeNumberFrom(m_running);
            plan.client.reference = reference;
            // The running number moves to the number actually given. If m_running is 120 and the
            // free number found is 122, it becomes 122, and nextLine makes it 123 for the
            // following line. A number read from the file does not move it.
            if (!number)
                m_running = plan.client.clientId;
        }
        // Runs for matched and new clients alike, so the name is never empty: client name, else
        // last name, else "Kunde #" with the number. A new client with number 122 and no name in
        // the line is called "Kunde #122". The running number steps in when the client's own
        // number is not above zero.
        plan.client.name = !name.isEmpty() ? name
                           : !line[klcifLastname].isEmpty()
                               ? line[klcifLastname]
                               : QStringLiteral("Kunde #%1").arg(plan.client.clientId > 0 ? plan.client.clientId
                                                                                          : m_running);
        return plan;
    }

    // Relies on match having filled plan.client. Texts pass through KLImportTextValue with the
    // widths read in prepare, the name included, since it may come from the last name column.
    void writeClient(const TCsvImportLine &line, const TCsvImportPlan &plan)
    {
        const auto text = [&](const char *column, const QString &value) {
            return KLImportTextValue(m_clientWidths, QString::fromLatin1(column), value);
        };
        const QVariant name = text("clientname", plan.client.name);
        const QVariant vat = text("vatid", line[klcifVatId]);
        const QVariant keywords = text("keywords", line[klcifKeywords]);
        const QVariant info = text("info", line[klcifComment]);
        // The update sets these four columns whether or not their fields are mapped, and leaves
        // number and reference of the existing client as they are. Those two are written only by
        // the insert.
        if (plan.match) {
            KLDBExecSQLParamsAdc(&m_adc,
                                 QStringLiteral("update clients set clientname = ?, vatid = ?, keywords = ?, info = ?, "
                                                "lastchange = :utcnow where client_nr = ?"),
                                 {name, vat, keywords, info, plan.client.client_nr});
            return;
        }
        KLDBExecSQLParamsAdc(
            &m_adc,
            QStringLiteral("insert into clients (client_nr, clientid, clientreference, clientname, vatid, keywords, "
                           "info, date_created, active, creator_nr, created_workgroup_nr, lastchange) values "
                           "(?, ?, ?, ?, ?, ?, ?, :today, 1, ?, ?, :utcnow)"),
            {plan.client.client_nr, plan.client.clientId, text("clientreference", plan.client.reference), name, vat,
             keywords, info, m_rights.creatorNr, m_rights.workgroupNr});
    }

    // Writes the line's contact when it has contact data: its key and the
    // name written; none without contact data.
    std::optional<QPair<QString, QString>> writeContact(const TCsvImportLine &line, const TCsvImportPlan &plan,
                                                        const QStringList &cancelled)
    {
        // One filled trigger or user field is enough. Salutation, title and client name do not
        // count, so a line with nothing else writes no contact.
        bool any = false;
        for (int f : kCsvImportContactTriggers)
            any = any || !line[f].isEmpty();
        for (int f = klcifUser1; f <= klcifUser10; ++f)
            any = any || !line[f].isEmpty();
        if (!any)
            return std::nullopt;
        const QString &c = line[klcifClientName];
        const QString &l = line[klcifLastname];
        const QString &fn = line[klcifFirstname];
        // The client's live contact named like the client or the last name is
        // updated (not one this line has just cancelled).
        QStringList names;
        // The client name is offered first and the last name second; empty texts are left out so
        // that they are not searched for.
        for (const QString &n : {c, l})
            if (!n.isEmpty())
                names << n;
        const QString contactNr = m_contacts.byName(plan.client.client_nr, names, cancelled);
        const auto text = [&](const QString &column, const QString &value) {
            return KLImportTextValue(m_contactWidths, column, value);
        };
        TKLImportColumns columns;
        // As soon as a last or first name is given, both columns are written, even if one is
        // empty. Otherwise the contact takes the client name: a line with "Muster GmbH" and a
        // phone number gives a contact named "Muster GmbH" and no firstname column.
        if (!l.isEmpty() || !fn.isEmpty()) {
            columns << qMakePair(QStringLiteral("name"), text(QStringLiteral("name"), l))
                    << qMakePair(QStringLiteral("firstname"), text(QStringLiteral("firstname"), fn));
        } else {
            columns << qMakePair(QStringLiteral("name"), text(QStringLiteral("name"), c));
        }
        for (const TCsvImportContactColumn &cc : kCsvImportContactColumns) {
            const QString column = QString::fromUtf16(cc.column);
            columns << qMakePair(column, text(column, line[cc.field]));
        }
        // A birthday text that cannot be read leaves the column out of the list and is not
        // reported. It still counted as contact data above, so the contact is written without it.
        if (const auto birthday = csvImportBirthday(line[klcifBirthday]))
            columns << qMakePair(QStringLiteral("birthday"), QVariant(*birthday));
        columns << qMakePair(QStringLiteral("salutation"), QVariant(CsvImportSalutation(line[klcifSalutation])))
                << qMakePair(QStringLiteral("title"), text(QStringLiteral("title"), line[klcifTitle].toUpper()));
        // Relies on the ten user fields having consecutive numbers: i = 0 pairs klcifUser1 with
        // userdefined1, i = 9 pairs klcifUser10 with userdefined10.
        for (int i = 0; i < 10; ++i) {
            const QString column = QStringLiteral("userdefined%1").arg(i + 1);
            columns << qMakePair(column, text(column, line[klcifUser1 + i]));
        }
        const QString key = KLImportWriteContact(m_adc, m_contactWidths, plan.client.client_nr, contactNr, columns);
        // The name returned follows the same choice as the name column above, because importLine
        // files the contact in the index under it. With only a first name given it is empty. If
        // the rule changes in one place it must change in the other.
        return qMakePair(key, !l.isEmpty() || !fn.isEmpty() ? l : c);
    }

    const TKLClientImportMapping &m_mapping;
    const QList<TKLClientCategoryItem> &m_categories;
    TKLADConnection &m_adc;
    TKLImportClientIndex m_index;
    TKLImportContactIndex m_contacts;
    QHash<QString, int> m_clientWidths;
    QHash<QString, int> m_contactWidths;
    // The number the next client without its own number may get, a candidate only: match moves it
    // on to a free one. It counts on for every line handled, also for lines that failed, so
    // numbers can have gaps.
    int m_running = 1;
    TKLImportRights m_rights;
};

} // namespace

QString KLClientImportFieldCaption(int field)
{
    if (!csvImportFieldInRange(field))
        return QString();
    // The ten user fields share one caption in the table and are numbered here without a space:
    // klcifUser1 gives "Benutzerfeld1", klcifUser1 + 2 gives "Benutzerfeld3".
    QString caption = QString::fromUtf16(kCsvImportFields[field].caption);
    if (field >= klcifUser1 && field <= klcifUser10)
        caption += QString::number(field - klcifUser1 + 1);
    return caption;
}

QString KLClientImportFieldGuid(int field)
{
    return csvImportFieldInRange(field) ? QString::fromUtf16(kCsvImportFields[field].guid) : QString();
}

// Any value other than 1 and 2 means the semicolon, which is also the default when nothing is
// stored.
QChar TKLClientImportMapping::separator() const
{
    switch (delimiter) {
    case 1:
        return u',';
    case 2:
        return u'\t';
    default:
        return u';';
    }
}

QString KLClientImportColumnKey(int field)
{
    return QStringLiteral("Field") + csvImportBareGuid(field);
}

QString KLClientImportFunctionKey(int field)
{
    return QStringLiteral("FieldCommand") + csvImportBareGuid(field);
}

TKLClientImportMapping KLReadClientImportMapping()
{
    TKLClientImportMapping m;
    const auto read = [](const QString &key, const TVariant &def) { return ReadAppRegValue(kCsvImportSection, key, def); };
    m.fieldnamesIncluded = read(QStringLiteral("FieldnamesIncluded"), TVariant(true)).toBool();
    // Stored values may have been changed outside the program, so they are forced into range: the
    // delimiter to 0 to 2, and below each column to -1 or more. Columns count from 0, and -1 means
    // that the field is not mapped.
    m.delimiter = std::clamp(read(QStringLiteral("Delimiter"), TVariant(0)).toInt(), 0, 2);
    m.fileName = read(QStringLiteral("Filename"), TVariant(QString())).toString();
    m.filterText = read(QStringLiteral("FilterText"), TVariant(QString())).toString();
    m.filterColumn = read(QStringLiteral("Filtername"), TVariant(-1)).toInt();
    m.keepExistingContacts = read(QStringLiteral("DontDeleteExistingContacts"), TVariant(false)).toBool();
    for (int f = 0; f < kKLClientImportFieldCount; ++f) {
        m.column[size_t(f)] = std::max(-1, read(KLClientImportColumnKey(f), TVariant(-1)).toInt());
        m.function[size_t(f)] = read(KLClientImportFunctionKey(f), TVariant(QString())).toString();
    }
    return m;
}

// Writes the two settings of one field, so a single changed assignment can be stored without
// rewriting the rest. A field out of range is ignored, which also protects the array accesses
// below.
void KLWriteClientImportFieldMapping(const TKLClientImportMapping &mapping, int field)
{
    if (!csvImportFieldInRange(field))
        return;
    WriteAppRegValue(kCsvImportSection, KLClientImportColumnKey(field), TVariant(mapping.column[size_t(field)]));
    WriteAppRegValue(kCsvImportSection, KLClientImportFunctionKey(field), TVariant(mapping.function[size_t(field)]));
}

void KLWriteClientImportMapping(const TKLClientImportMapping &m)
{
    const auto write = [](const QString &key, const TVariant &value) { WriteAppRegValue(kCsvImportSection, key, value); };
    write(QStringLiteral("FieldnamesIncluded"), TVariant(m.fieldnamesIncluded));
    write(QStringLiteral("Delimiter"), TVariant(m.delimiter));
    write(QStringLiteral("Filename"), TVariant(m.fileName));
    write(QStringLiteral("FilterText"), TVariant(m.filterText));
    write(QStringLiteral("Filtername"), TVariant(m.filterColumn));
    write(QStringLiteral("DontDeleteExistingContacts"), TVariant(m.keepExistingContacts));
    for (int f = 0; f < kKLClientImportFieldCount; ++f)
        KLWriteClientImportFieldMapping(m, f);
}

QStringList KLClientImportColumnNames(const QString &firstLine, bool fieldnamesIncluded, QChar separator)
{
    QStringList names;
    if (fieldnamesIncluded) {
        // Reads names from the left until one is empty, so an empty cell ends the list:
        // "Name;;Ort" gives just "Name".
        for (int i = 0;; ++i) {
            const QString name = CsvImportCutField(firstLine, i, separator);
            if (name.isEmpty())
                break;
            names << name;
        }
        return names;
    }
    // Without a name line the columns are counted by their separators: "a;b;c" has two, which
    // gives "Spalte 01" to "Spalte 03". An empty line still gives one column. Quotes are not
    // looked at here.
    int count = 1;
    for (QChar c : firstLine)
        if (c == separator || c == u'\r' || c == u'\n' || c == QChar(0))
            ++count;
    for (int i = 1; i <= count; ++i)
        names << QStringLiteral("Spalte %1").arg(i, 2, 10, QLatin1Char('0'));
    return names;
}

TKLClientImportFile KLReadClientImportFile(const QString &fileName, bool fieldnamesIncluded, QChar separator)
{
    TKLClientImportFile file;
    QFile f(fileName);
    // The file is returned with its read flag unset, which KLImportClientsCsv later turns into an
    // error message. An existing but empty file counts as read and has neither lines nor columns.
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile() || !f.open(QIODevice::ReadOnly))
        return file;
    file.read = true;
    file.lines = TextFileLines(DecodeTextFile(f.readAll()));
    if (!file.lines.isEmpty())
        file.columns = KLClientImportColumnNames(file.lines.first(), fieldnamesIncluded, separator);
    return file;
}

int KLClientImportFirstDataLine(const TKLClientImportMapping &mapping)
{
    return mapping.fieldnamesIncluded ? 1 : 0;
}

QString KLClientImportFieldValue(const TKLClientImportMapping &mapping, int field, const QString &line)
{
    // The check for a negative column must come before the cut, since -1 stands for "not mapped"
    // and is no column.
    if (!csvImportFieldInRange(field) || mapping.column[size_t(field)] < 0)
        return QString();
    return ApplyCsvFieldFunction(CsvImportCutField(line, mapping.column[size_t(field)], mapping.separator()),
                                 mapping.function[size_t(field)]);
}

bool KLClientImportLinePasses(const TKLClientImportMapping &mapping, const QString &line)
{
    if (mapping.filterText.isEmpty() || mapping.filterColumn < 0)
        return true;
    // The whole field has to equal the filter text, ignoring case: "wien" lets "Wien" pass but not
    // "Wien 1". The field is compared as cut, before any field function. Without a text or a
    // column, every line passes.
    return CsvImportCutField(line, mapping.filterColumn, mapping.separator()).toUpper()
           == mapping.filterText.toUpper();
}

int KLClientImportDataLineCount(const TKLClientImportFile &file, const TKLClientImportMapping &mapping)
{
    int n = 0;
    for (qsizetype i = KLClientImportFirstDataLine(mapping); i < file.lines.size(); ++i)
        n += file.lines.at(i).trimmed().isEmpty() ? 0 : 1;
    return n;
}

int CountImportLines(const TKLClientImportFile &file, const TKLClientImportMapping &mapping)
{
    int n = 0;
    // The conditions must stay the same as those in the loop of KLImportClientsCsv, because this
    // count is the total given to the progress callback and the number named in the question to
    // the user.
    for (qsizetype i = KLClientImportFirstDataLine(mapping); i < file.lines.size(); ++i) {
        const QString &line = file.lines.at(i);
        n += !line.trimmed().isEmpty() && KLClientImportLinePasses(mapping, line) ? 1 : 0;
    }
    return n;
}

QString KLClientImportCountText(const TKLClientImportFile &file, const TKLClientImportMapping &mapping)
{
    const int passing = CountImportLines(file, mapping);
    const int all = KLClientImportDataLineCount(file, mapping);
    // With 100 data lines of which 40 pass the filter, the text ends in "40 / 100"; if all pass,
    // one number is shown.
    if (passing == all)
        return QStringLiteral("Datensätze: %1").arg(all);
    return QStringLiteral("Datensätze: %1 / %2").arg(passing).arg(all);
}

QString KLClientImportCutErrorText(const QString &error, int column, int columnCount)
{
    return QStringLiteral("Fehler: %1\r\rIn Spalte %2/%3").arg(error).arg(column).arg(columnCount);
}

// Returns an empty text if the quotes of the line are closed. In a;"b;c the quote opens in field 1
// and the second separator lies inside it, so the end is reached while still quoted and column 2
// is reported. In 5" Rohr;x the quote is not at the start of the field and is taken as an ordinary
// character.
QString KLClientImportLineError(const QString &line, QChar separator, int columnCount)
{
    // A double quote opens a field when it is the field's first character
    // after blanks; inside, a doubled quote stands for one and a single one closes.
    int field = 0;
    int openedIn = -1;
    bool quoted = false;
    bool atStart = true;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line.at(i + 1) == u'"')
                ++i;
            else if (c == u'"')
                quoted = false;
        } else if (c == separator) {
            ++field;
            atStart = true;
        } else if (c == u'"' && atStart) {
            quoted = true;
            openedIn = field;
            atStart = false;
        } else if (c != u' ') {
            atStart = false;
        }
    }
    if (!quoted)
        return QString();
    // Fields count from 0 here but from 1 in the message. The total is raised if needed, so the
    // text never names a column beyond it, as in 5/3.
    return KLClientImportCutErrorText(QStringLiteral("Das Anführungszeichen wird nicht geschlossen."), openedIn + 1,
                                      std::max(columnCount, openedIn + 1))
           + QStringLiteral("\r\r") + line;
}

// Returns the key of the new category, or an empty text if the name is blank, there is no
// connection or the insert fails. Only the failed insert shows a message, so the caller has to
// check the key.
QString KLInsertClientCategory(const QString &name)
{
    QString text = name.trimmed().left(250);
    TKLADConnection *adc = KLDBMainConnection();
    if (text.isEmpty() || !adc)
        return QString();
    const QString key = NewGuidString().toUpper();
    try {
        text = KLImportTextValue(KLImportColumnWidths(*adc, QStringLiteral("clientcategory")),
                                 QStringLiteral("categoryname"), text)
                   .toString();
        KLDBExecSQLParamsAdc(adc,
                             QStringLiteral("insert into clientcategory (clientcategory_nr, categoryname, active, "
                                            "lastchange) values (?, ?, 1, :utcnow)"),
                             {key, text});
    } catch (const std::exception &e) {
        ShowErrorBox(KLImportFailureText(e), kCsvImportCaption);
        return QString();
    }
    return key;
}

bool KLRenameClientCategory(const QString &categoryNr, const QString &name)
{
    QString text = name.trimmed().left(250);
    TKLADConnection *adc = KLDBMainConnection();
    if (text.isEmpty() || !adc || !KLIsGuidKeyText(categoryNr))
        return false;
    try {
        text = KLImportTextValue(KLImportColumnWidths(*adc, QStringLiteral("clientcategory")),
                                 QStringLiteral("categoryname"), text)
                   .toString();
        // Cancelled categories are left out by the condition. True tells the caller that the
        // statement ran without an error, not that a row was changed.
        KLDBExecSQLParamsAdc(adc,
                             QStringLiteral("update clientcategory set categoryname = ?, lastchange = :utcnow where "
                                            "clientcategory_nr = ? and storniert is null"),
                             {text, categoryNr});
    } catch (const std::exception &e) {
        ShowErrorBox(KLImportFailureText(e), kCsvImportCaption);
        return false;
    }
    return true;
}

TKLClientImportResult KLImportClientsCsv(const TKLClientImportFile &file, const TKLClientImportMapping &mapping,
                                         const QList<TKLClientCategoryItem> &categories,
                                         const TKLClientImportProgress &progress)
{
    TKLClientImportResult result;
    if (!KLHasRight(QString::fromUtf16(KLClientImportRightImport))) {
        result.error = QStringLiteral("Sie haben keine Berechtigung, Daten zu importieren.");
        return result;
    }
    if (!file.read) {
        result.error = QStringLiteral("Die Datei kann nicht gelesen werden.");
        return result;
    }
    TKLADConnection *adc = KLDBMainConnection();
    // Without a connection the result goes back with neither ran nor error set, and
    // KLRunClientsCsvImport then shows no message.
    if (!adc)
        return result;
    TCsvImportRun run(mapping, categories, *adc);
    try {
        run.prepare();
    } catch (const std::exception &e) {
        result.error = KLImportFailureText(e);
        return result;
    }
    result.ran = true;
    const int total = CountImportLines(file, mapping);
    int index = 0;
    for (qsizetype i = KLClientImportFirstDataLine(mapping); i < file.lines.size(); ++i) {
        const QString &line = file.lines.at(i);
        if (line.trimmed().isEmpty() || !KLClientImportLinePasses(mapping, line))
            continue;
        // Line and values are prepared before the progress call because that call shows the client
        // name, also for a line that will be refused.
        const QString cutError = KLClientImportLineError(line, mapping.separator(), int(file.columns.size()));
        const TCsvImportLine values = csvImportCutLine(mapping, line);
        // The callback gets the number of lines already handled, starting at 0, and a false return
        // stops the run before this line. Lines imported earlier stay, as each had its own
        // transaction.
        if (progress && !progress(index, total, values[klcifClientName])) {
            result.cancelled = true;
            break;
        }
        ++index;
        if (!cutError.isEmpty()) {
            // Nothing of a line that cannot be cut is written.
            result.failures << TKLClientImportFailure{int(i) + 1, cutError};
            run.nextLine();
            continue;
        }
        try {
            run.importLine(values, result);
        } catch (const std::exception &e) {
            result.failures << TKLClientImportFailure{int(i) + 1, KLImportFailureText(e)};
        }
        run.nextLine();
    }
    return result;
}

QString KLClientImportResultText(const TKLClientImportResult &result)
{
    QString text = KLImportDoneText(result.added, result.changed);
    if (!result.failures.isEmpty()) {
        text += QStringLiteral("\r\rNicht importiert: %1").arg(result.failures.size());
        for (const TKLClientImportFailure &f : result.failures)
            text += QStringLiteral("\rZeile %1: %2").arg(f.lineNo).arg(f.text);
    }
    return text;
}

TKLClientImportResult KLRunClientsCsvImport(void *owner, const TKLClientImportFile &file,
                                            const TKLClientImportMapping &mapping,
                                            const QList<TKLClientCategoryItem> &categories,
                                            const TKLClientImportProgress &progress)
{
    const QString question = QStringLiteral("Wollen Sie wirklich %1 Datensätze in die Datenbank importieren?")
                                 .arg(CountImportLines(file, mapping));
    if (!AskYesNoQuestion(owner, question, kCsvImportCaption, TMsgDlgType::mtConfirmation,
                          QStringLiteral("icoQuestion"), mrYes, kCsvImportAskKey))
        return TKLClientImportResult();
    // The mapping is saved only after the user has agreed, and before the import, so it is kept
    // even if the import fails.
    KLWriteClientImportMapping(mapping);
    TKLClientImportResult result = KLImportClientsCsv(file, mapping, categories, progress);
    if (!result.ran) {
        if (!result.error.isEmpty())
            ShowMessageOwner(owner, result.error, kCsvImportCaption, TMsgDlgType::mtError);
        return result;
    }
    // A cancelled run ends without a message, but the result still carries the counts of what was
    // written, so the caller can refresh its view.
    if (!result.cancelled)
        ShowMessageOwner(owner, KLClientImportResultText(result), kCsvImportCaption, TMsgDlgType::mtInformation,
                         QStringLiteral("icoOK"), kCsvImportDoneKey);
    return result;
}

} // namespace kl
