#pragma once
// TqvKLTreeUsersExt: the employee list as the desktop's views use it: new and
// edit open the employee dialog (a new employee gets the host's preselected
// workgroup; a read-only list edits nothing), and the list prints the
// employee list "Mitarbeiterliste" of its visible columns, grouping and
// filters: the listed employees, or only the selected ones when several are
// selected.

#include "usertree.h"

#include "kl_reportengine.h"
#include "printoptions.h"
#include "reportoptions.h"
#include "userlistprintreport.h"

#include <functional>

namespace kl {

class TqvKLTreeUsersExt : public TqvKLTreeUsers {
    Q_OBJECT
public:
    explicit TqvKLTreeUsersExt(QWidget *parent = nullptr);

    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;

    // Editing needs a writable list: on a read-only one nothing opens.
    bool ExecuteActionEdit(const QString &guid_nr) override;

    // The printed columns in header order and the grouping of the report.
    QList<TKLUserListPrintColumn> PrintColumns() const;
    TKLUserListPrintGroup PrintGroup() const;
    // The statement of the print: the list's in the list's order, narrowed
    // to the selected employees (bound keys) when several are selected.
    void PrintStatement(QString &sql, TKLBoundValues &params);
    bool Print(const QString &guid_nr, bool Preview) override;

    // The employee dialog (default ShowUserEdit); a host or a test may answer in its place.
    std::function<bool(QWidget *owner, const QString &user_nr, const QString &workgroup_nr)> UserEditOpener;
    // The options dialog (default ShowReportOptions) and the print and output
    // dialog (default ShowPrintDialog); a host or a test may answer in their place.
    std::function<bool(QWidget *owner, const QString &reportname, TKLReportOptions &options)> ReportOptionsOpener;
    std::function<bool(QWidget *owner, report::TKLReportEngine &engine, const TKLPrintOptions &options)>
        PrintDialogOpener;
};

} // namespace kl
