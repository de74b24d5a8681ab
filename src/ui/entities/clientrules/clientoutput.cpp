// What the client list hands out of its rows: export, distribution list,
// map lines and the shell check.

#include "clientoutput.h"

#include "contacttexts.h"
#include "guidkeys.h"
#include "kl_exportoptions.h"
#include "kl_funcsexport.h"
#include "kl_xmltable.h"
#include "kladquery.h"
#include "modelsql.h"
#include "rights.h"
#include "uservisibility.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>

namespace kl {

namespace {

constexpr char16_t kOutRightClientsView[] = u"{8E8B55ED-2E21-4C03-923D-ADF737765737}";
constexpr char16_t kOutRightDataExport[] = u"{5C12D380-E4BA-4354-8DB3-C527E5FD8308}";

bool outHasRight(const char16_t *right)
{
    return KLHasRight(QString::fromUtf16(right));
}

// The columns of the export, in the order of the file.
const QString &outExportColumns()
{
    // The aliases and column names here are the field names KLClientExcelOptions gives its
    // columns, so a column added there must be selected here as well. CONTACT_NR and DATE_CREATED
    // are read without having an Excel column there. The text is built once, on the first call.
    static const QString columns = QStringLiteral(
        "c.clientname as CLIENTNAME, c.clientid as CLIENTNUMBER, c.CLIENT_NR, c.INFO, c.USERDEFINED1, "
        "c.USERDEFINED2, c.USERDEFINED3, c.USERDEFINED4, c.USERDEFINED5, c.USERDEFINED6, c.USERDEFINED7, "
        "c.USERDEFINED8, c.USERDEFINED9, c.USERDEFINED10, ct.CONTACT_NR, ct.CONTACTTYPE, ct.ACTIVE, "
        "ct.DATE_CREATED, ct.CLIENTNAMEADDRESS, ct.SEND_GIFT_CHRISTMAS, ct.TITLE, ct.SALUTATION, "
        "ct.DESCRIPTION, ct.NAME, ct.FIRSTNAME, ct.PHONE1, ct.PHONE2, ct.FAX, ct.MOBILE, ct.EMAIL1, ct.EMAIL2, "
        "ct.WEBSITE, ct.ADDRESS1, ct.ADDRESS2, ct.ZIP, ct.CITY, ct.COUNTRY, ct.BIRTHDAY, ct.COMMENT, "
        "ct.SEND_CARD_BIRTHDAY, ct.SEND_CARD_CHRISTMAS");
    return columns;
}

// Opens a read of the output; none (after the box of the SQL layer) when it fails.
std::unique_ptr<TKLADQuery> outOpen(const QString &sql, const TKLClientBoundValues &params)
{
    // An exception from the SQL layer ends here as a null pointer, so callers have to test the
    // result before they touch a row.
    try {
        return KLDBOpenSQLParams(sql, params, true);
    } catch (const std::exception &) {
        return nullptr;
    }
}

// The keys that pass the GUID test, each once (the first spelling kept).
QStringList outUsableKeys(const QStringList &keys)
{
    QStringList usable;
    QSet<QString> seen;
    for (const QString &k : keys) {
        const QString key = k.trimmed();
        // The trimmed key is what gets tested and kept, while its upper-case form only serves the
        // comparison. Two spellings of one key that differ in case or outer blanks thus give one
        // entry, at the place of the first.
        if (KLIsGuidKeyText(key) && IsGUIDSet(key) && !seen.contains(key.toUpper())) {
            seen.insert(key.toUpper());
            usable << key;
        }
    }
    return usable;
}

// One row of a read over ticked clients: the client's name (the order) and
// what the row gives.
struct TOutRow {
    // Needed after the read only when several blocks have to be merged; callers use just the text.
    QString clientName;
    QString text;
};

// Runs the read once per block of at most KLMaxKeysPerInList keys, each
// block one IN list: thousands of bound keys in one statement take seconds to
// prepare and go beyond MariaDB's 65,535 placeholders. statement builds the
// text around the block's condition, row turns a row into its text (empty:
// left out). The rows come in client-name order: within one block as the
// server sorts them, across blocks merged by the German collation.
QList<TOutRow> outReadByKeyBlocks(const QStringList &keys, const QString &prefix,
                                  const std::function<QString(const QString &condition)> &statement,
                                  const std::function<QString(TKLADQuery &q)> &row)
{
    QList<TOutRow> rows;
    int blocks = 0;
    // mid() cuts off at the end of the list, so the last block may be shorter: with a limit of n,
    // 2n + 1 keys give three reads, the last for a single key. No keys means no read and an empty
    // result.
    for (qsizetype from = 0; from < keys.size(); from += KLMaxKeysPerInList) {
        ++blocks;
        // Each block is a statement of its own with its own bound values, so the same prefix can
        // serve all blocks.
        const TKLSQLCondition listed =
            KLKeyListCondition(QStringLiteral("c.client_nr"), keys.mid(from, KLMaxKeysPerInList), prefix);
        std::unique_ptr<TKLADQuery> q = outOpen(statement(listed.condition), listed.params);
        // One failed block discards the rows of the blocks before it. The caller gets no rows
        // rather than a list that silently lacks some clients.
        if (!q)
            return {};
        for (; !q->Eof(); q->Next()) {
            const QString text = row(*q);
            // The statement has to select clientname besides the columns row() reads, because the
            // merge below sorts by it.
            if (!text.isEmpty())
                rows.append({q->FieldByName(QStringLiteral("clientname")).AsString(), text});
        }
    }
    // A single block keeps the server's order untouched, including the contact names it sorts by
    // after the client name.
    if (blocks > 1) {
        QCollator german{QLocale(QLocale::German, QLocale::Germany)};
        // The sort must be stable: it compares client names only, so rows of equal name stay as
        // they were read and a client's contacts keep their order. Blocks with Adler, Zorn and
        // then Bauer come out as Adler, Bauer, Zorn. The keys are unique, so the contacts of one
        // client all come from one block.
        std::stable_sort(rows.begin(), rows.end(), [&german](const TOutRow &a, const TOutRow &b) {
            return german.compare(a.clientName, b.clientName) < 0;
        });
    }
    return rows;
}

// The same file, whatever the spelling of its path.
QString outCanonicalPath(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath() resolves links and dots but is empty for a file that does not exist. The
    // cleaned absolute path then stands in, so two missing files do not compare equal through two
    // empty strings.
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

QStringList KLClientKeysOfStatement(const QString &sql, const TKLClientBoundValues &params)
{
    QStringList keys;
    if (sql.trimmed().isEmpty())
        return keys;
    std::unique_ptr<TKLADQuery> q = outOpen(sql, params);
    if (!q)
        return keys;
    // FindField lets a statement without a client_nr column end as an empty list, the same result
    // as a failed read.
    TKLField *field = q->FindField(QStringLiteral("client_nr"));
    if (!field)
        return keys;
    for (; !q->Eof(); q->Next())
        keys << field->AsString();
    // The raw column may repeat a client or hold an empty value; the filter runs over the
    // collected keys and keeps the order of the rows.
    return outUsableKeys(keys);
}

// The list statement has to deliver a column named client_nr, the one thing read from it. Sorting
// by client_nr right after the name keeps the contacts of two clients with the same name in
// separate runs.
TKLClientExportStatement KLClientExportStatement(const QString &listSql, const TKLClientBoundValues &listParams)
{
    TKLClientExportStatement st;
    // The contact columns are null for a client without contacts, so the
    // join keeps him in one row; a client whose contacts are all deleted has
    // only rows with a set ct.storniert and is left out. The list statement
    // is a derived table (its ORDER BY allowed there on every server); a
    // client it lists twice (under two categories) is exported once.
    st.sql = QStringLiteral("select ") + outExportColumns()
             + QStringLiteral(" from clients c left outer join contacts ct on c.client_nr = ct.client_nr "
                              "where c.storniert is null and ct.storniert is null and c.client_nr in "
                              "(select kl_listed.client_nr from (")
             + listSql.trimmed()
             + QStringLiteral(") kl_listed) order by c.clientname, c.client_nr, ct.name, ct.firstname");
    // The wrapper adds no placeholder of its own, so the list's bound values fit the new text
    // unchanged.
    st.params = listParams;
    return st;
}

void KLClientExcelOptions(TKLExportOptions &options, const QString &treeGuid, const QString &sql)
{
    options.sqlselect = sql;
    options.exporttitle = QStringLiteral("Kunden");
    options.exportfilename = QStringLiteral("Kunden");
    options.exportobject = kleoClients;
    options.exporttype = kletExcel;
    options.showheader = true;
    // the workbook carries the client key, which the CSV of the menu leaves out
    options.exportguids = true;
    options.SettingsGUID = treeGuid;
    // The helper reorders its arguments for AddColumn and makes a column visible unless told
    // otherwise. The order of the calls below is the order in which the columns are added.
    const auto col = [&options](const QString &field, const QString &caption, TKLEXFieldtype type, int width,
                                bool visible = true) { options.AddColumn(field, caption, visible, false, width, type); };
    col(QStringLiteral("CLIENTNAME"), QStringLiteral("Kunde"), klftString, 20);
    col(QStringLiteral("CLIENTNUMBER"), QStringLiteral("Kundennummer"), klftString, 10);
    col(QStringLiteral("CLIENTNAMEADDRESS"), QStringLiteral("Kundenname Adresse"), klftString, 20);
    col(QStringLiteral("INFO"), QStringLiteral("Info"), klftString, 20);
    col(QStringLiteral("CONTACTTYPE"), QStringLiteral("Adressart"), klftString, 20);
    col(QStringLiteral("ACTIVE"), QStringLiteral("Aktiv"), klftBoolean, 5);
    col(QStringLiteral("TITLE"), QStringLiteral("Titel"), klftString, 10);
    col(QStringLiteral("SALUTATION"), QStringLiteral("Anrede"), klftString, 10);
    col(QStringLiteral("DESCRIPTION"), QStringLiteral("Pos./Abteilung"), klftString, 20);
    col(QStringLiteral("NAME"), QStringLiteral("Nachname"), klftString, 20);
    col(QStringLiteral("FIRSTNAME"), QStringLiteral("Vorname"), klftString, 20);
    col(QStringLiteral("PHONE1"), QStringLiteral("Telefon 1"), klftString, 20);
    col(QStringLiteral("PHONE2"), QStringLiteral("Telefon 2"), klftString, 20);
    col(QStringLiteral("FAX"), QStringLiteral("Fax"), klftString, 20);
    col(QStringLiteral("MOBILE"), QStringLiteral("Mobil"), klftString, 20);
    col(QStringLiteral("EMAIL1"), QStringLiteral("E-Mail 1"), klftString, 20);
    col(QStringLiteral("EMAIL2"), QStringLiteral("E-Mail 2"), klftString, 20);
    col(QStringLiteral("WEBSITE"), QStringLiteral("Webseite"), klftString, 20);
    col(QStringLiteral("ADDRESS1"), QStringLiteral("Adresse 1"), klftString, 20);
    col(QStringLiteral("ADDRESS2"), QStringLiteral("Adresse 2"), klftString, 20);
    col(QStringLiteral("ZIP"), QStringLiteral("PLZ"), klftString, 20);
    col(QStringLiteral("CITY"), QStringLiteral("Stadt"), klftString, 20);
    col(QStringLiteral("COUNTRY"), QStringLiteral("Land"), klftString, 20);
    col(QStringLiteral("BIRTHDAY"), QStringLiteral("Geburtstag"), klftDate, 20);
    col(QStringLiteral("COMMENT"), QStringLiteral("Kommentar"), klftString, 20);
    col(QStringLiteral("SEND_CARD_BIRTHDAY"), QStringLiteral("Geburtstagskarte"), klftBoolean, 20);
    col(QStringLiteral("SEND_CARD_CHRISTMAS"), QStringLiteral("Weihnachtskarte"), klftBoolean, 20);
    col(QStringLiteral("SEND_GIFT_CHRISTMAS"), QStringLiteral("Weihnachtsgeschenk"), klftBoolean, 20);
    // Adds USERDEFINED1 to USERDEFINED10 with visible set to false, unlike the other columns.
    for (int n = 1; n <= 10; ++n)
        col(QStringLiteral("USERDEFINED%1").arg(n), QStringLiteral("Benutzerdefiniert%1").arg(n), klftString, 20, false);
    col(QStringLiteral("CLIENT_NR"), QStringLiteral("client_nr"), klftString, 38);
}

bool KLClientExportToFile(void *owner, TKLExportmode mode, const QString &listSql,
                          const TKLClientBoundValues &listParams, QString &fileName, bool exportKeys,
                          const QString &treeGuid, const TKLClientExportOptionsOpener &optionsOpener)
{
    // The right is tested before any statement runs or any dialog opens.
    if (!outHasRight(kOutRightDataExport) || listSql.trimmed().isEmpty())
        return false;
    if (mode != exCSV && mode != exXML && mode != exExcel)
        return false;
    // Runs the list statement once just to see whether it yields a usable client key. Without this
    // an empty list would still go on to the export call or the options dialog.
    if (KLClientKeysOfStatement(listSql, listParams).isEmpty())
        return false;
    const TKLClientExportStatement st = KLClientExportStatement(listSql, listParams);
    // CSV and XML pass the statement and its bound values on to the export function; Excel below
    // reads the rows here and passes the open dataset.
    if (mode == exCSV)
        return ExportSQLWithOptions(owner, QStringLiteral("clients"), st.sql, fileName, QStringLiteral(";"), true,
                                    exportKeys, false, st.params);
    if (mode == exXML)
        return KLXMLExportTableToFile(owner, QStringLiteral("clients"), st.sql, fileName, false, {}, QString(), true,
                                      false, false, st.params);
    TKLExportOptions options;
    KLClientExcelOptions(options, treeGuid, st.sql);
    // An empty opener skips the dialog and exports with the preset options. The opener gets the
    // options by reference, so its changes reach the export.
    if (optionsOpener && !optionsOpener(options))
        return false;
    // The read starts only after the dialog, so a cancelled export does not run it. It uses st.sql
    // and its bound values, not the text held in options.
    std::unique_ptr<TKLADQuery> rows = outOpen(st.sql, st.params);
    if (!rows)
        return false;
    // The dataset is only lent: rows owns it until the export call has returned.
    return ExportDatasetWithOptions(owner, QStringLiteral("clients"), options, fileName, false, rows.get());
}

QString KLClientEmailDistributionText(const QStringList &clientKeys)
{
    const QStringList keys = outUsableKeys(clientKeys);
    if (keys.isEmpty() || !outHasRight(kOutRightClientsView))
        return QString();
    const QList<TOutRow> rows = outReadByKeyBlocks(
        keys, QStringLiteral("cl_mail"),
        [](const QString &condition) -> QString {
            // The join drops clients without a contact, and the null test spares the transfer of
            // contacts without a first address. Values without "@" are sorted out per row below.
            return QStringLiteral("select c.clientname, ct.email1 from clients c, contacts ct where c.storniert is "
                                  "null and ct.storniert is null and ct.email1 is not null and c.client_nr = "
                                  "ct.client_nr and ")
                   + condition + QStringLiteral(" order by c.clientname");
        },
        [](TKLADQuery &q) -> QString {
            // An empty return makes outReadByKeyBlocks skip the row, so a text such as "none"
            // leaves no gap between the separators.
            const QString address = q.FieldByName(QStringLiteral("email1")).AsString().trimmed();
            return address.contains(u'@') ? address : QString();
        });
    QStringList addresses;
    for (const TOutRow &r : rows)
        addresses << r.text;
    return addresses.join(QStringLiteral(" , "));
}

QString KLClientMapScriptString(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    const auto hex = [&out](char16_t c) { out += QStringLiteral("\\u%1").arg(int(c), 4, 16, QLatin1Char('0')); };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        switch (c) {
        case u'"': out += QStringLiteral("\\\""); break;
        case u'\\': out += QStringLiteral("\\\\"); break;
        case u'\n': out += QStringLiteral("\\n"); break;
        case u'\r': out += QStringLiteral("\\r"); break;
        case u'\t': out += QStringLiteral("\\t"); break;
        case u'<':
        case 0x2028:
        case 0x2029: hex(c); break;
        default:
            if (c < 0x20 || c == 0x7f) {
                hex(c);
            } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                out += QChar(c);
                // The step of i consumes the low half together with the high one. Otherwise the
                // next round would meet it alone and write it as an escape.
                out += text.at(++i);
            } else if (QChar::isSurrogate(c)) {
                hex(c);   // a lone half of a pair would not survive the page's encoding
            } else {
                out += QChar(c);
            }
        }
    }
    out += u'"';
    return out;
}

QString KLClientMapMarkerText(const QStringList &clientKeys)
{
    // This line is returned even without usable keys or without the right, so the script still
    // gets its bounds object and simply no markers.
    QString text = QStringLiteral(" latlngbounds = new google.maps.LatLngBounds();\r\n");
    const QStringList keys = outUsableKeys(clientKeys);
    if (keys.isEmpty() || !outHasRight(kOutRightClientsView))
        return text;
    const QList<TOutRow> rows = outReadByKeyBlocks(
        keys, QStringLiteral("cl_map"),
        [](const QString &condition) -> QString {
            // All contact columns are selected because GetContactAddressText takes its parts from
            // the query's current row.
            return QStringLiteral("select c.clientname, ct.* from clients c, contacts ct where c.storniert is null "
                                  "and ct.storniert is null and c.client_nr = ct.client_nr and ")
                   + condition + QStringLiteral(" order by c.clientname, ct.name, ct.firstname");
        },
        [](TKLADQuery &q) -> QString {
            QString address = GetContactAddressText(&q, QStringLiteral(","), false, false);
            // The pair CR LF is replaced before the single characters, so one line break gives one
            // space and not two.
            address.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
            address.replace(u'\r', u' ');
            address.replace(u'\n', u' ');
            return address.trimmed().isEmpty() ? QString() : address;
        });
    for (const TOutRow &r : rows)
        text += QStringLiteral("\r\nshowAddress(") + KLClientMapScriptString(r.text) + QStringLiteral(",false);");
    return text;
}

QString KLClientMapMarkerTextOfList(const QStringList &checkedKeys, const QString &listSql,
                                    const TKLClientBoundValues &listParams)
{
    // The ticked keys are filtered before the choice: if none of them passes the GUID test, the
    // list's statement decides, just as with nothing ticked.
    const QStringList ticked = outUsableKeys(checkedKeys);
    return KLClientMapMarkerText(ticked.isEmpty() ? KLClientKeysOfStatement(listSql, listParams) : ticked);
}

bool KLShellTargetAllowed(const QUrl &target, const QString &writtenFile)
{
    // A relative address has no scheme to judge, so it is refused before the tests below.
    if (!target.isValid() || target.isRelative())
        return false;
    // An empty writtenFile refuses every local file. Both sides are canonical, so a path through a
    // link or ".." still matches the written file.
    if (target.isLocalFile())
        return !writtenFile.isEmpty() && outCanonicalPath(target.toLocalFile()) == outCanonicalPath(writtenFile);
    const QString scheme = target.scheme().toLower();
    // A web address needs a host.
    if (scheme == u"http" || scheme == u"https")
        return !target.host().isEmpty();
    // These schemes carry their target in the path, not in a host: "mailto:" followed only by a
    // query is refused.
    if (scheme == u"mailto" || scheme == u"tel")
        return !target.path().trimmed().isEmpty();
    // The list is closed: a scheme not named above, such as ftp, is refused.
    return false;
}

} // namespace kl
