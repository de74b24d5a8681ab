#pragma once
// TqvWTDepartmentMembers: the members of one department as the department
// dialog shows them: the live users with a live employment in the department
// (MasterDepartment_Nr), the built-in administrator left out, with the
// columns administrator mark, active, personnel number, user name, first and
// last name. It stands in for the employee list of the user views, which
// will offer the same MasterDepartment_Nr; the dialog switches its check
// boxes off before every read (klopCheckboxSupport).

#include "wtdepartmentrules.h"

#include "klcustomtree.h"

#include <functional>

namespace kl {

class TqvWTDepartmentMembers : public TqvKLCustomTree {
    Q_OBJECT
public:
    explicit TqvWTDepartmentMembers(QWidget *parent = nullptr);

    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;

    // ---- properties
    QString MasterDepartment_Nr() const { return fMasterDepartment_Nr; }
    // A different value is stored and, with RereadOnMasterChanged, re-read.
    void SetMasterDepartment_Nr(const QString &value);
    // Check boxes on the rows (the tree option klopCheckboxSupport).
    bool CheckboxSupport() const { return HasOption(klopCheckboxSupport); }
    void SetCheckboxSupport(bool on) { SetOption(klopCheckboxSupport, on); }
    int Count() const { return TotalCount(); }
    QString SelectedUser_Nr() const override;
    // Keys of the checked users joined with ";".
    QString CheckedUser_Nrs() const;

    // The record of a node (nullptr for none).
    static const TUserRec *Rec(const TVirtualNode *node);

    // The employee dialog of a member (default: the port's showUserEdit).
    std::function<bool(QWidget *owner, const QString &user_nr)> UserEditOpener;

    // ---- the tree
    bool Read(const QString &Guid_Nr = QString()) override;
    bool MasterKeySet() const override;
    QString BuildSQL() override;
    PVirtualNode AddNodeFromQuery(TKLADQuery &query) override;
    void CreateHeader() override;
    bool ExecuteActionEdit(const QString &guid_nr) override;

private:
    QString fMasterDepartment_Nr;
};

} // namespace kl
