#pragma once
// The printed employee list ("Mitarbeiterliste") on the report engine: the
// frame of the list-report toolkit with the filter line as its header, an
// optional group header (initial of the last name, workgroup, rights group,
// login mode, security level, access mode, department, site), a column per printed tree column in the
// tree's order, and the handlers "GroupHeaderOnBeforePrint" and
// "MasterDataOnBeforePrint" that give the lines their texts. While the
// employees are anonymised no name or personnel number is printed.

#include "kl_exportdataset.h"
#include "kl_reportengine.h"
#include "reportoptions.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace kl {

// The columns the list prints (the tree's others are not printed).
enum class TKLUserListPrintColumn {
    PersNr, Lastname, Firstname, Username, Nickname, DateCreated, LastLogin, SecurityLevel, Costcenter,
    ApplicationVersion, Active, Admin
};
// The groupings; those without a condition print one empty header.
enum class TKLUserListPrintGroup {
    None, Alphabet, Workgroup, Usergroup, Loginmode, Securitylevel, Accessmode, Department, Companysite, Other
};

inline constexpr char KLUserListPrintReportName[] = "users";

// The options: the template, the title "Mitarbeiterliste" (business terms
// replaced), the header on, landscape, a font size to choose.
TKLReportOptions KLUserListPrintReportOptions(const QString &printTemplate);

// The filters the header line names.
struct TKLUserListPrintFilters {
    QString text;                // "Name = ..."
    bool onlyInactive = false;   // "Nur Inaktive"
    QString workgroupName, usergroupName, projectText;
};
// "Name = ...", "Nur Inaktive", "Arbeitsgruppe = ...", "Rechtegruppe = ...",
// "Projekt = ..." of the filters set, joined by "  |  ".
QString KLUserListPrintFilterLine(const TKLUserListPrintFilters &filters);

// The text of a cell of a row (anonymised: "xxxx" for the number, anonymous names).
QString KLUserListPrintCell(const TKLExportRows &rows, int row, TKLUserListPrintColumn column, bool anonymous);
// The caption of a row's group, as the list names it; the access modes read
// "nur ..." when both work time and project time are licensed.
QString KLUserListPrintGroupCaption(const TKLExportRows &rows, int row, TKLUserListPrintGroup group,
                                    bool accessmodeWithOnly = false);

struct TKLUserListReportInput {
    TKLReportOptions options;
    QString filterLine;
    TKLUserListPrintGroup group = TKLUserListPrintGroup::None;
    bool anonymous = false;
    bool accessmodeWithOnly = false;         // both work time and project time licensed
    QList<TKLUserListPrintColumn> columns;   // in the tree's order
    std::shared_ptr<TKLExportRows> rows;
};

// Builds the report into the engine's report and registers its handlers;
// false with *error when there are no rows or the template does not load.
bool KLBuildUserListReport(report::TKLReportEngine &engine, const TKLUserListReportInput &input,
                           QString *error = nullptr);

} // namespace kl
