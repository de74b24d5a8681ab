// The project list written to a file.

#include "projecttreeexport.h"

#include "projectscolumns.h"

#include "guidkeys.h"
#include "kl_exportoptions.h"
#include "kl_funcsexport.h"
#include "kl_xmltable.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "rights.h"
#include "sqlbuilders.h"
#include "sysconfiguration.h"
#include "uservisibility.h"

#include <QSet>

#include <memory>

namespace kl {

// Takes the answers once, so that the select list and the Excel columns can be built from the same
// flags. databaseType is left at its default here, and KLProjectsExportStatement passes it on to
// the SQL builders as it is.
TKLProjectsExportEnv KLCurrentProjectsExportEnv(bool contactColumnShown)
{
    TKLProjectsExportEnv env;
    const TSysConfiguration *sys = KLSysConfiguration();
    // Without a loaded configuration the pointer is null and the clients module counts as off,
    // which leaves out the client columns.
    env.clientsModule = sys && sys->ModuleActiveClients;
    env.singleUser = KLIsSingleUser();
    const auto has = [](const char16_t *right) { return KLHasRight(QString::fromUtf16(right)); };
    // Both conditions must hold: the right alone adds no contact columns while the list hides the
    // contact name, and with the column hidden the right is not even asked.
    env.contacts = contactColumnShown && has(KLRightContactsView);
    env.pricesVisible = has(KLRightPricesVisible);
    env.estimatesVisible = has(KLRightProjectEstimatesView);
    return env;
}

// Runs the list's own statement again and collects project_nr from its rows. The keys are cleared
// first, but a read that fails half way can leave some behind, so a caller may use them only when
// the result is true.
bool KLProjectsExportKeys(const TKLProjectsStatement &read, QStringList &keys)
{
    keys.clear();
    // A statement of blanks counts as empty too, so nothing is sent to the database before the
    // list has read.
    if (read.sql.trimmed().isEmpty())
        return false;
    try {
        const auto q = KLDBOpenSQLForward(read.sql, read.params, true);
        // Without this column there is nothing to identify a project by, so the read counts as
        // failed and not as an empty list.
        if (!q->FindField(QStringLiteral("project_nr")))
            return false;
        // the rows of a list with assignments hold a project once per user
        QSet<QString> seen;
        for (q->First(); !q->Eof(); q->Next()) {
            const QString key = q->FieldByName(QStringLiteral("project_nr")).AsString();
            // The comparison ignores case, while the list keeps the spelling read first: rows with
            // ab12, AB12 and cd34 give the two keys ab12 and cd34.
            if (!seen.contains(key.toUpper())) {
                seen.insert(key.toUpper());
                keys << key;
            }
        }
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

// Builds select list, joins and key condition from the same env. An optional column and the join
// behind it hang on the same flag, and so do the Excel columns such as CLIENTNAME, INCHARGE and
// CONTACTNAME; pass one env to this function and to KLProjectsExcelOptions.
TKLProjectsStatement KLProjectsExportStatement(const QStringList &keys, const TKLProjectsExportEnv &env)
{
    const int type = env.databaseType;
    QString columns = QStringLiteral("p.USERDEFINED1, p.USERDEFINED2, p.USERDEFINED3, p.USERDEFINED4, "
                                     "p.USERDEFINED5, p.USERDEFINED6, p.USERDEFINED7, p.USERDEFINED8, "
                                     "p.USERDEFINED9, p.USERDEFINED10, ");
    // Mind the commas: this block stands before the fixed columns and ends with one, the fixed
    // columns end without, and the blocks after them start with one. That way any mix of flags
    // gives a valid list.
    if (env.clientsModule)
        columns += QStringLiteral("c.clientname as CLIENTNAME, c.clientid as CLIENTNUMBER, c.client_nr, ");
    columns += QStringLiteral(
        "pp.projectname as MAINPROJECTNAME, p.projectname AS PROJECTNAME, p.Project_nr, p.Parent_Project_nr, "
        "pp.projectnumber as MAINPROJECTNUMBER, p.PROJECTNUMBER, p.lastchange, p.roundmode, p.STATE, "
        "pt.TYPENAME, p.STARTDATE, p.ENDDATE, p.DATESTARTED, p.DATEFINISHED, p.PRIORITY, p.PROGRESS, "
        "p.MINUTESESTIMATED, p.MINUTESNEEDED, p.flatrateprice, p.SECURITYLEVEL, p.ESCALATIONSTATE, "
        "p.escalationstate_comment, p.COMMENT as DESCRIPTION");
    // A single-user installation gets no column for the person in charge. The name expression
    // depends on the database type, since joining strings is written differently from server to
    // server.
    if (!env.singleUser)
        columns += u", "
                   + KLDBSQLPersonName(QStringLiteral("u1.firstname"), QStringLiteral("u1.lastname"),
                                       QStringLiteral("u1.title"), QStringLiteral("u1.nickname"), false, type)
                   + QStringLiteral(" as INCHARGE");
    // ct is the main contact of the project and ctc the main contact of its client. Both aliases
    // exist only through the two joins added under this same flag further down; changing one
    // condition without the other makes the statement fail.
    if (env.contacts) {
        const auto fullName = [type](const QString &alias) {
            return KLDBConcatSQL({alias + QStringLiteral(".firstname"), QStringLiteral("' '"),
                                  alias + QStringLiteral(".name")},
                                 type);
        };
        columns += u", " + fullName(QStringLiteral("ct"))
                   + QStringLiteral(" as CONTACTNAME, ct.firstname as firstname_contact, ct.name as lastname_contact, "
                                    "ct.title as title_contact, ct.salutation as salutation_contact, ")
                   + fullName(QStringLiteral("ctc"))
                   + QStringLiteral(" as CLIENT_CONTACTNAME, c.maincontact_nr as client_maincontact_nr, "
                                    "ctc.firstname as client_firstname_contact, ctc.name as client_lastname_contact, "
                                    "ctc.title as client_title_contact, ctc.salutation as client_salutation_contact");
    }
    // p and pp are the same table, so the price columns need names of their own: the ending P
    // marks the project's value and MP the main project's.
    columns += QStringLiteral(", p.PricePerBillingUnit as PricePerBillingUnitP, p.BillingUnit as BillingUnitP, "
                              "pp.PricePerBillingUnit as PricePerBillingUnitMP, pp.BillingUnit as BillingUnitMP, "
                              "p.accountmode, p.GetPriceFrom as GetPriceFromP, pp.GetPriceFrom as GetPriceFromMP");
    // everything hangs off the project: a project without person in charge,
    // contact, client, type or readable main project is still one of the list's
    QString from = QStringLiteral(" from projects p left join projects pp on pp.project_nr = p.parent_project_nr "
                                  "left join clients c on c.client_nr = p.client_nr "
                                  "left join projecttypes pt on pt.projecttype_nr = p.projecttype_nr "
                                  "left join users u1 on u1.user_nr = p.user_nr ");
    // ctc is reached through c, so these joins have to follow the join of clients.
    if (env.contacts)
        from += QStringLiteral("left join contacts ct on ct.contact_nr = p.maincontact_nr "
                               "left join contacts ctc on ctc.contact_nr = c.maincontact_nr ");
    const TKLSQLCondition listed = KLKeyListCondition(QStringLiteral("p.project_nr"), keys, QStringLiteral("p_exp"));
    TKLProjectsStatement st;
    // Cancelled projects are dropped here even if their keys were in the list, so the file can
    // hold fewer projects than there are keys. The sort uses c.clientname, which is why clients is
    // joined even with the clients module off.
    st.sql = QStringLiteral("select ") + columns + from + QStringLiteral("where p.storniert is null and ")
             + listed.condition + QStringLiteral(" order by c.clientname, pp.projectname, p.projectname");
    // The condition refers to these parameters, so the SQL text and params must always travel
    // together.
    st.params = listed.params;
    return st;
}

// Expects fresh options, since columns are added and none are removed. A flag in env that is off
// leaves its column out altogether, so the options dialog does not receive it either.
void KLProjectsExcelOptions(TKLExportOptions &options, const QString &treeGuid, const TKLProjectsExportEnv &env)
{
    options.exporttitle = QStringLiteral("Projekte");
    options.exportobject = kleoProjects;
    options.exporttype = kletExcel;
    options.showheader = true;
    options.SettingsGUID = treeGuid;
    options.exportfilename = QStringLiteral("Projekte");
    // The helper takes its arguments in another order than AddColumn, which wants visible, sum and
    // width before the type. Bool and int convert into each other silently, so a swapped pair
    // would compile and give a wrong width or total.
    const auto col = [&options](const QString &field, const QString &caption, TKLEXFieldtype type, int width,
                                bool sum, bool visible = true) {
        options.AddColumn(field, caption, visible, sum, width, type);
    };
    const auto l1 = [](const char *text) { return QString::fromLatin1(text); };
    if (env.clientsModule)
        col(l1("CLIENTNAME"), QStringLiteral("Kunde"), klftString, 20, false);
    col(l1("MAINPROJECTNAME"), QStringLiteral("Hauptprojekt"), klftString, 20, false);
    col(l1("PROJECTNAME"), QStringLiteral("Projekt"), klftString, 20, false);
    if (env.clientsModule)
        col(l1("CLIENTNUMBER"), QStringLiteral("Kundennummer"), klftString, 10, false);
    col(l1("MAINPROJECTNUMBER"), QStringLiteral("Hauptprojektnummer"), klftString, 10, false);
    col(l1("PROJECTNUMBER"), QStringLiteral("Projektnummer"), klftString, 10, false);
    col(l1("STARTDATE"), QStringLiteral("Start"), klftDate, 8, false);
    col(l1("ENDDATE"), QStringLiteral("Ende"), klftDate, 8, false);
    col(l1("MINUTESNEEDED"), QStringLiteral("Zeit benötigt"), klftHoursDecimal, 7, true);
    if (env.estimatesVisible)
        col(l1("MINUTESESTIMATED"), QStringLiteral("Geschätzt"), klftHoursDecimal, 7, true);
    col(l1("PRIORITY"), QStringLiteral("Priorität"), klftInteger, 5, false);
    col(l1("PROGRESS"), QStringLiteral("Fortschritt"), klftPercentage, 5, false);
    col(l1("STATE"), QStringLiteral("Status"), klftInteger, 5, false);
    col(l1("DESCRIPTION"), QStringLiteral("Beschreibung"), klftString, 20, false);
    col(l1("TYPENAME"), QStringLiteral("Projekttyp"), klftString, 20, false);
    col(l1("ESCALATIONSTATE"), QStringLiteral("Eskalation"), klftInteger, 5, false);
    col(l1("ESCALATIONSTATE_COMMENT"), QStringLiteral("Eskalationsnotiz"), klftString, 20, false);
    col(l1("SECURITYLEVEL"), QStringLiteral("Sicherh."), klftInteger, 5, false);
    if (!env.singleUser)
        col(l1("INCHARGE"), QStringLiteral("Verantwortlicher"), klftString, 20, false);
    if (env.contacts)
        col(l1("CONTACTNAME"), QStringLiteral("Ansprechpartner"), klftString, 20, false);
    if (env.pricesVisible)
        col(l1("FLATRATEPRICE"), QStringLiteral("Pauschale"), klftCurrency, 8, true);
    col(l1("ACCOUNTMODE"), QStringLiteral("Abr.modus"), klftInteger, 5, false);
    // A rate is not summed, unlike the flat rate and the price: rates of 80 and 100 have no
    // meaningful total of 180.
    if (env.pricesVisible)
        col(l1("PRICEPERBILLINGUNIT"), QStringLiteral("Abrechnungssatz"), klftCurrency, 5, false);
    col(l1("BILLINGUNIT"), QStringLiteral("Einheit"), klftInteger, 5, false);
    if (env.pricesVisible)
        col(l1("PRICE"), QStringLiteral("Preis"), klftCurrency, 10, true);
    // Gives USERDEFINED1 to USERDEFINED10, the same ten names the select list spells out; change
    // both together. The last argument adds them as not visible.
    for (int n = 1; n <= 10; ++n)
        col(QStringLiteral("USERDEFINED%1").arg(n), QStringLiteral("Benutzerdefiniert%1").arg(n), klftString, 20,
            false, false);
    col(l1("DATESTARTED"), QStringLiteral("Tatsächlicher Start"), klftDate, 8, false);
    col(l1("DATEFINISHED"), QStringLiteral("Tatsächliches Ende"), klftDate, 8, false);
    col(l1("LASTCHANGE"), QStringLiteral("Letzte Änderung"), klftDatetime, 8, false);
    col(l1("PROJECT_NR"), QStringLiteral("project_nr"), klftString, 38, false);
}

// Reads the keys, builds the export's own statement over them and hands it to the writer for the
// mode. The options and their dialog concern Excel alone, and exportKeys reaches only the CSV
// writer.
bool KLProjectsExportToFile(void *owner, TKLExportmode mode, const TKLProjectsStatement &read, QString &fileName,
                            bool exportKeys, const QString &treeGuid, const TKLProjectsExportEnv &env,
                            const TKLProjectsExportOptionsOpener &optionsOpener)
{
    QStringList keys;
    // Stopping at an empty key list also means that no statement is ever built over zero keys.
    if (!KLProjectsExportKeys(read, keys) || keys.isEmpty())
        return false;
    const TKLProjectsStatement st = KLProjectsExportStatement(keys, env);
    switch (mode) {
    case exXML:
        // The XML writer gets the SQL with its parameters, whereas the other two modes are given a
        // dataset opened here.
        return KLXMLExportTableToFile(owner, QStringLiteral("projects"), st.sql, fileName, false, {}, QString(), true,
                                      false, false, st.params);
    case exCSV:
    case exExcel: {
        TKLExportOptions options;
        if (mode == exExcel) {
            KLProjectsExcelOptions(options, treeGuid, env);
            // The dialog comes before the export query, so cancelling costs no second read. An
            // empty opener skips the dialog and exports with the options as filled.
            if (optionsOpener && !optionsOpener(options))
                return false;
        }
        // Declared outside the try block because the dataset has to live until the writer is done.
        // The writers only borrow it; it is released on return.
        std::unique_ptr<TKLADQuery> rows;
        try {
            rows = KLDBOpenSQLParams(st.sql, st.params, true);
        } catch (const std::exception &) {
            return false;
        }
        if (mode == exCSV)
            return ExportDatasetToCSV(owner, *rows, QStringLiteral("projects"), fileName, QStringLiteral(";"), true,
                                      exportKeys, false);
        return ExportDatasetWithOptions(owner, QStringLiteral("Projekte"), options, fileName, false, rows.get());
    }
    default:
        return false;
    }
}

} // namespace kl
