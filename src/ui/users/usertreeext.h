#pragma once
// TqvKLTreeUsersExt: the employee list as the desktop's views use it: new and
// edit open the employee dialog (a new employee gets the host's preselected
// workgroup), and the list prints the listed employees, or only the selected
// ones when several are selected, in list order.

#include "usertree.h"

#include "kl_listreport.h"

#include <functional>

namespace kl {

class TqvKLTreeUsersExt : public TqvKLTreeUsers {
    Q_OBJECT
public:
    explicit TqvKLTreeUsersExt(QWidget *parent = nullptr);

    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;

    // Editing needs a writable list: on a read-only one nothing opens.
    bool ExecuteActionEdit(const QString &guid_nr) override;

    // The list report of the listed (or selected) employees: the visible
    // columns in header order, the rows in list order.
    TKLTreeListReport PrintList() const;
    bool Print(const QString &guid_nr, bool Preview) override;

    // The employee dialog (default ShowUserEdit); a host or a test may answer in its place.
    std::function<bool(QWidget *owner, const QString &user_nr, const QString &workgroup_nr)> UserEditOpener;
    // The print and output dialog (default BuildTreeListReport).
    std::function<bool(QWidget *owner, const TKLTreeListReport &list)> ReportOpener;
};

} // namespace kl
