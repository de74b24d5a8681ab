#pragma once
// TqvWTTreeDepartments: the departments of the organisation, grouped under
// their company site or flat, each with the number of its current members
// and, when asked, the members themselves as child rows. The configuration
// window shows all departments; the company-site dialog embeds the list for
// the departments of its site (MasterCompanysite_nr). New, edit and delete
// open the department dialog; a site row opens the site dialog, a member row
// the employee. What it decides without the window is in wtdepartmentrules.h.

#include "wtdepartmentrules.h"
#include "wtmasterlist.h"

#include <QHash>
#include <QSet>

#include <functional>
#include <vector>

namespace kl {

class TqvWTTreeDepartments : public TqvWTMasterList {
    Q_OBJECT
public:
    explicit TqvWTTreeDepartments(QWidget *parent = nullptr);

    TWTTreeClass wtTreeClass() const override { return TWTTreeClass::Departments; }
    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;

    // ---- properties
    // Stored only (flags of TqvWTTreeDepartmentsOptionExt).
    int OptionsExt = wtoedpShowGroupBy;
    TqvWTTreeDepartmentsGroupBy GroupBy = wtgbdpCompanysite;
    QString FilterDepartmentname;
    QString FilterCompanysitename;
    QString FilterCompanysite_Nr;   // ";"-separated site keys
    QString MasterCompanysite_nr() const { return fMasterCompanysite_nr; }
    // A different value is stored and, with RereadOnMasterChanged, re-read.
    void SetMasterCompanysite_nr(const QString &value);
    // Rows that carry a department key (department and member rows).
    int Count() const;
    QString SelectedDepartment_Nr() const;
    void SetSelectedDepartment_Nr(const QString &key);
    QString SelectedCompanysite_Nr() const;
    QString SelectedUser_Nr() const override;
    void SetSelectedUser_Nr(const QString &key);
    // Keys of all selected department rows joined with ";" in tree order.
    QString SelectedListDepartment_Nr() const;
    int SelectedDepartmentsCount() const;
    PDepartmentRec SelectedData() const;
    QString GroupByText() const { return WTDepartmentGroupByText(GroupBy); }

    // The record of a node (nullptr for none).
    static PDepartmentRec Rec(const TVirtualNode *node);

    // The dialogs the list opens; default: the real openers. A host or a test answers in their place.
    std::function<bool(QWidget *owner, QString &key, const QString &companysite_nr)> NewOpener;
    std::function<bool(QWidget *owner, const QString &key)> EditOpener;
    std::function<bool(QWidget *owner, const QString &key)> SiteEditOpener;
    std::function<bool(QWidget *owner, const QString &user_nr)> UserEditOpener;

    // ---- reading
    bool Read(const QString &Guid_Nr = QString()) override;
    bool MasterKeySet() const override;
    QString BuildSQL() override;
    PVirtualNode AddNodeFromQuery(TKLADQuery &query) override;
    // Re-reads one department; a department that is gone loses its row.
    PVirtualNode AddDepartmentEntry(const QString &guid_nr, bool ReSort, bool ClearSel, bool SelectItem);
    // The first record in tree order with the department key (the department row).
    PDepartmentRec FindByNr(const QString &guid_nr) const;
    PVirtualNode FindDepartmentNode(const QString &guid_nr) const;
    // The first member row of the user anywhere in the list.
    PVirtualNode FindUserByNr(const QString &user_nr) const;
    bool HasFilter() override { return !FilterDepartmentname.isEmpty() || !FilterCompanysitename.isEmpty(); }
    void SaveExpansionState(QStringList &list) override;
    void RestoreExpansionState(const QStringList &list) override;
    // Sorting by the header's column; equal rows keep the read order.
    void SortRows() override;
    void HeaderClick(int column) override;

    // ---- deleting
    bool DeleteByNrInDB(const QString &guid_nr) override;
    bool DeleteByNr(const QString &guid_nr, bool ask);
    bool DeleteSelected(bool ask);

    // ---- commands
    TWTDepartmentCommandState CommandState(const QString &guid_nr = QString()) const;
    void ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result, const QString &data) override;
    bool CheckEnabled(int command, const QString &guid_nr = QString()) const override;
    bool CheckVisible(int command, const QString &guid_nr = QString()) const override;
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionDelete(const QString &guid_nr) override;
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;
    bool Print(const QString &guid_nr, bool Preview) override;

    // ---- the master list's hooks
    QString FocusedKey() const override { return SelectedDepartment_Nr(); }
    void SelectKey(const QString &guid_nr) override { SetSelectedDepartment_Nr(guid_nr); }
    bool DeleteNodeByNr(const QString &guid_nr) override;
    PVirtualNode AddEntryOfKey(const QString &guid_nr, bool ReSort, bool ClearSel, bool SelectItem) override
    {
        return AddDepartmentEntry(guid_nr, ReSort, ClearSel, SelectItem);
    }
    TKLItemType ListItemType() const override { return klitDepartment; }
    int PrintCommand() const override { return pmcdpPrint; }
    int LastCommand() const override { return pmcdpGroupByCompanysite; }

    // ---- overrides of the tree
    void Initialize(int settingsid = 0) override;
    void CreateHeader() override;
    void CreateToolbar() override;
    void ClearMenu(QMenu *menu) override;
    void PopupmenuPopup(QObject *Sender) override;
    void pmAddHeaderPopupItem(QObject *Sender, int column, TAddPopupItemType &cmd) override;
    void DisplayStatus() override;
    bool ReadUserparams(int configid) override;
    bool WriteUserparams(const QString &settingsname, int configid) override;
    void SelectKeyAfterRead(const QString &guid_nr) override;
    void DoBeforeOpenSQL() override;

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    TWTDepartmentFilter Filter() const;
    void FillGroupByMenu(QMenu *menu, QAction *parent);
    void AddMemberRows(PVirtualNode departmentNode, const TDepartmentRec &department, bool singleEntry);
    PVirtualNode FillRecord(TKLADQuery &query, bool singleEntry);

    QString fMasterCompanysite_nr;
    // Read with the list, one query each, by upper-case department key.
    QHash<QString, int> m_usercounts;
    QHash<QString, std::vector<TWTDepartmentMember>> m_members;
    // The members listed by the running full read, by upper-case user key.
    QSet<QString> m_listedUsers;
    // The caption of the read's running group.
    QString m_groupText;
};

} // namespace kl
