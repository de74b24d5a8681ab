/*
 * Builds on the plain employee tree to open the employee dialog for new and edit, and to print the
 * list. The two click handlers set in the constructor route through UserEditOpener and report back
 * through reread whether it returned true. Print runs in a fixed order: it asks for the options,
 * collects grouping, columns and filter names from the tree, reads the rows with the statement
 * from PrintStatement, builds the report and hands the engine to the print dialog. The three
 * opener members are looked up at the time of use, so a host can replace them at any time after
 * construction.
 */
#include "usertreeext.h"

#include "usereditentry.h"
#include "usertreerules.h"

#include "guidkeys.h"
#include "kl_exportdataset.h"
#include "kl_frmprint.h"
#include "kl_listreport.h"
#include "kl_notifier.h"
#include "kl_reportdaterange.h"
#include "kl_reportoptionsdialog.h"
#include "kl_reportrows.h"
#include "kl_reporttranslate.h"
#include "kladquery.h"
#include "objectnames.h"
#include "rights.h"
#include "sqlbuilders.h"
#include "sysconfiguration.h"
#include "uservisibility.h"
#include "waitcursorscope.h"

namespace kl {

using namespace report;

namespace {

// A group's name by its key (none for a key that is no GUID).
QString groupName(const char *table, const char *keyColumn, const QString &key)
{
    // The key test comes first, so an unset filter costs no query. Table and column names are
    // pasted into the text and must be constants from the code; the key is bound.
    if (!KLIsGuidKeyText(key))
        return QString();
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
        QStringLiteral("select groupname from %1 where %2 = :k and storniert is null")
            .arg(QLatin1String(table), QLatin1String(keyColumn)),
        {{QStringLiteral("k"), key}}, false);
    return q && !q->Eof() ? q->Fields(0).AsString() : QString();
}

} // namespace

TqvKLTreeUsersExt::TqvKLTreeUsersExt(QWidget *parent) : TqvKLTreeUsers(parent)
{
    // This default can be replaced or emptied. With an empty function both handlers below open
    // nothing and leave reread false.
    UserEditOpener = [](QWidget *owner, const QString &user_nr, const QString &workgroup_nr) {
        return ShowUserEdit(owner, user_nr, QString(), workgroup_nr);
    };
    OnActionNewClicked = [this](QObject *, QString &key, bool &reread) {
        key.clear();
        reread = UserEditOpener && UserEditOpener(window(), QString(), ExternalSelectedWorkgroup_Nr());
    };
    OnActionEditClicked = [this](QObject *, QString &key, bool &reread) {
        // The key may hold several keys joined by semicolons; the dialog edits one employee, so
        // "k1;k2" opens k1.
        const QString first = key.section(u';', 0, 0);
        reread = !ReadOnly() && !first.isEmpty() && UserEditOpener && UserEditOpener(window(), first, QString());
    };
}

TqvKLCustomTree *TqvKLTreeUsersExt::CreateNewTreeView(QWidget *parentcontrol)
{
    // Returns the derived class, so a view created through the base pointer has the same dialogs
    // and printing as this one.
    return new TqvKLTreeUsersExt(parentcontrol);
}

bool TqvKLTreeUsersExt::ExecuteActionEdit(const QString &guid_nr)
{
    if (ReadOnly())
        return false;
    return TqvKLTreeUsers::ExecuteActionEdit(guid_nr);
}

QList<TKLUserListPrintColumn> TqvKLTreeUsersExt::PrintColumns() const
{
    // Only these columns can be printed. Any other visible column, such as the email, is left out
    // of the report.
    static const QList<QPair<int, TKLUserListPrintColumn>> printed{
        {uhcPersnr, TKLUserListPrintColumn::PersNr},
        {uhcLastname, TKLUserListPrintColumn::Lastname},
        {uhcFirstname, TKLUserListPrintColumn::Firstname},
        {uhcUsername, TKLUserListPrintColumn::Username},
        {uhcNickname, TKLUserListPrintColumn::Nickname},
        {uhcDateCreated, TKLUserListPrintColumn::DateCreated},
        {uhcLastLogin, TKLUserListPrintColumn::LastLogin},
        {uhcSecurityLevel, TKLUserListPrintColumn::SecurityLevel},
        {uhcCostcenter, TKLUserListPrintColumn::Costcenter},
        {uhcApplicationVersion, TKLUserListPrintColumn::ApplicationVersion},
        {uhcActive, TKLUserListPrintColumn::Active},
        {uhcAdmin, TKLUserListPrintColumn::Admin}};
    QList<QPair<int, TKLUserListPrintColumn>> shown;
    // Collects the visible columns with their header positions, then sorts by position. With the
    // last name moved to position 0 and the personnel number at 1, the report starts with the last
    // name although the table above lists it second.
    for (const auto &[column, kind] : printed)
        if (column < ColumnCount() && ColumnVisible(column))
            shown.append({ColumnPosition(column), kind});
    std::stable_sort(shown.begin(), shown.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<TKLUserListPrintColumn> columns;
    for (const auto &s : shown)
        columns << s.second;
    return columns;
}

TKLUserListPrintGroup TqvKLTreeUsersExt::PrintGroup() const
{
    switch (GroupBy()) {
    case klgbuNone: return TKLUserListPrintGroup::None;
    case klgbuAlphabet: return TKLUserListPrintGroup::Alphabet;
    case klgbuWorkgroup: return TKLUserListPrintGroup::Workgroup;
    case klgbuUsergroup: return TKLUserListPrintGroup::Usergroup;
    case klgbuLoginmode: return TKLUserListPrintGroup::Loginmode;
    case klgbuSecuritylevel: return TKLUserListPrintGroup::Securitylevel;
    case klgbuAccessmode: return TKLUserListPrintGroup::Accessmode;
    case klgbuDepartment: return TKLUserListPrintGroup::Department;
    case klgbuCompanysite: return TKLUserListPrintGroup::Companysite;
    default: return TKLUserListPrintGroup::Other;
    }
}

void TqvKLTreeUsersExt::PrintStatement(QString &sql, TKLBoundValues &params)
{
    // the list's statement again, now in the list's order (it reads without one)
    QStringList selected;
    // Group nodes in the selection are skipped, so selecting a heading alone narrows nothing. One
    // selected employee still prints the whole list; UsersPrintSQL narrows from two keys on.
    for (const TVirtualNode *node : SelectedNodes())
        if (const PUserRec r = Rec(node); r && r->nodetype == ntuUser)
            selected << r->user_nr;
    const TUserTreeSQL statement = UsersPrintSQL(CurrentFilter(), CurrentSession(), selected);
    sql = statement.sql;
    params = statement.params;
}

bool TqvKLTreeUsersExt::Print(const QString &, bool)
{
    // An empty SQL_data ends the print before any dialog opens.
    if (SQL_data.isEmpty()) {
        CheckReportDataset(nullptr);
        return false;
    }
    const TSysConfiguration *sys = KLSysConfiguration();
    TKLReportOptions options = KLUserListPrintReportOptions(sys ? sys->Printtemplate : QString());
    const QString reportname = QString::fromLatin1(KLUserListPrintReportName);
    if (!(ReportOptionsOpener ? ReportOptionsOpener(window(), reportname, options)
                              : ShowReportOptions(window(), reportname, options)))
        return false;
    TKLReport report;
    // The engine works on this report, and both are still needed by the print dialog below. They
    // are therefore declared outside the wait cursor's block, the report first so that it outlives
    // the engine.
    TKLReportEngine engine(report);
    {
        // The block ends the wait cursor before the print dialog opens.
        const WaitCursorScope wait;
        TKLUserListReportInput in;
        in.options = options;
        in.group = PrintGroup();
        in.anonymous = KLAnonymizeEmployees();
        in.accessmodeWithOnly = CurrentSession().worktimeModule && CurrentSession().projecttimeModule;
        in.columns = PrintColumns();
        try {
            // These names feed only the filter line printed on the report. The rows are filtered
            // by the statement itself.
            TKLUserListPrintFilters filters;
            filters.text = FilterText();
            filters.onlyInactive = FilterState() == klfsuInactive;
            filters.workgroupName = groupName("workgroups", "workgroup_nr", FilterWorkgroup_Nr());
            filters.usergroupName = groupName("usergroups", "usergroup_nr", FilterUsergroup_Nr());
            if (KLIsGuidKeyText(FilterProject_Nr()))
                filters.projectText = KLGetProjectname(FilterProject_Nr());
            in.filterLine = KLUserListPrintFilterLine(filters);
            QString sql;
            TKLBoundValues params;
            PrintStatement(sql, params);
            const std::unique_ptr<TKLADQuery> query = KLDBOpenSQLForward(sql, params, false);
            in.rows = KLExportRowsOfQuery(*query);
        } catch (const std::exception &e) {
            ShowErrorBox(QString::fromUtf8(e.what()), options.reporttitle);
            return false;
        }
        // An empty result is caught here, after the query, because the filters or a changed
        // database may leave no rows although the tree had a statement.
        if (!CheckReportDataset(KLReportDataSetOfRows(in.rows).get()))
            return false;
        QString error;
        if (!KLBuildUserListReport(engine, in, &error)) {
            ShowErrorBox(error, options.reporttitle);
            return false;
        }
        // Runs on the built report, as it replaces terms in the finished content.
        KLTranslateReportBusinessTerms(&report);
    }
    TKLPrintOptions print;
    print.reporttitle = options.reporttitle;
    auto day = [](const QDate &d) { return d.isValid() ? TDateTime::fromQDate(d) : TDateTime(0); };
    // The file name is the date range text, with trailing underscores cut off. A date that is not
    // set goes in as TDateTime(0).
    print.FileName = GetDateRangeDisplayText(true, drdmStandard, true, day(FilterDateFrom()), day(FilterDateTill()));
    while (print.FileName.endsWith(u'_'))
        print.FileName.chop(1);
    return PrintDialogOpener ? PrintDialogOpener(window(), engine, print) : ShowPrintDialog(window(), engine, print);
}

} // namespace kl
