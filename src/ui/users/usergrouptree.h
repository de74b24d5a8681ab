#pragma once
// TqvKLTreeUsergroups: the rights groups, each with its members or with its
// rights sorted into categories (check boxes switch a right on and off), or,
// hosted by the employee dialog with a master employee, the plain groups with
// a check box for his membership. The writes are the services of
// usergrouprules.h; this class reads, draws and dispatches.

#include "usergrouprules.h"

#include "wtmasterlist.h"

#include "treerecords_projects.h"

#include <functional>

namespace kl {

class TqvKLTreeUsergroups : public TqvWTCommandList {
    Q_OBJECT
public:
    explicit TqvKLTreeUsergroups(QWidget *parent = nullptr);

    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;

    // ---- properties
    TqvKLTreeUsergroupsOptionsExt OptionsExt;
    TqvKLTreeUsergroupsColumns ColumnsAvailable() const { return fColumnsAvailable; }
    // A different set builds the header again (not while loading).
    void SetColumnsAvailable(const TqvKLTreeUsergroupsColumns &value);
    TqvKLTreeUsergroupsGroupBy GroupBy = klgbugRightsgroup;
    TqvKLTreeUsergroupsFilterState FilterState = klfsugAll;
    int FilterRightCategoryId = 0;
    QString FilterUsergroup_Nr;
    QString FilterGroupname;
    QString FilterRightname;
    // The employee whose memberships the group boxes show and change.
    QString MasterUser_Nr;

    QString SelectedUsergroup_Nr() const;
    void SetSelectedUsergroup_Nr(const QString &key);
    // The keys of all selected group nodes joined by ";".
    QString SelectedListUsergroup_Nr() const;
    PUsergroupRec SelectedData() const { return Rec(FocusedNode()); }
    int Count() const { return TotalCount(); }
    static PUsergroupRec Rec(const TVirtualNode *node);

    // The employee dialog of a member (a host or a test may answer instead).
    std::function<bool(QWidget *owner, const QString &user_nr)> UserEditOpener;
    // What the installation offers (default: its settings at each read).
    std::function<TUsergroupModuleEnv()> ModuleEnv;

    // ---- reading
    bool Read(const QString &Usergroup_Nr = QString()) override;
    QString BuildSQL() override;
    QString GetSQLSortOrder() const { return QStringLiteral("ug.groupname"); }
    bool HasFilter() override;
    TUsergroupFilter Filter() const;
    PUsergroupRec FindByNr(const QString &Usergroup_Nr) const;
    PUsergroupRec FindByRight_Nr(const QString &usergroup_nr, const QString &right_nr) const;
    // Counts of members, rights and ticks per group and category node.
    void RecalcItemCount();

    // ---- deleting
    bool DeleteByNrInDB(const QString &guid_nr) override;
    bool DeleteByNr(const QString &Usergroup_Nr, bool ask);
    bool DeleteSelected(bool ask);

    // ---- commands
    TUsergroupCommandState CommandState(const QString &guid_nr = QString()) const;
    void ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result, const QString &data) override;
    // The command's result text (empty when the host cancelled it).
    QString RunCommand(int command, const QString &guid_nr = QString(), const QString &data = QString());
    bool CheckEnabled(int command, const QString &guid_nr = QString()) const override;
    bool CheckVisible(int command, const QString &guid_nr = QString()) const override;
    QString FocusedKey() const override { return SelectedUsergroup_Nr(); }
    int LastCommand() const override { return pmcugRecreateRights; }
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionDelete(const QString &guid_nr) override;
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;
    // Printing is the host's (OnActionPrintClicked).
    bool Print(const QString &, bool) override { return false; }

    // ---- the tree
    void Initialize(int settingsid = 0) override;
    void CreateHeader() override;
    void CreateToolbar() override;
    void ClearMenu(QMenu *menu) override;
    void PopupmenuPopup(QObject *Sender) override;
    void DisplayStatus() override;
    bool ReadUserparams(int configid) override;
    bool WriteUserparams(const QString &settingsname, int configid) override;
    void SaveExpansionState(QStringList &list) override;
    void RestoreExpansionState(const QStringList &list) override;
    void DoChecked(PVirtualNode node) override;

    // The drop rule: an employee list's selection onto a group node with the
    // right to edit groups.
    bool AcceptsEmployeeDrop(const QObject *source, const TVirtualNode *target) const;
    // Makes the employees of the ";" list members of the group (the drop).
    bool DropEmployees(const QString &userList, const QString &usergroup_nr);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void addRightNodes(PVirtualNode group, const TUsergroupRec &grec, bool checks, bool fixed);
    bool anonymizeTicked(const TVirtualNode *node) const;

    TqvKLTreeUsergroupsColumns fColumnsAvailable;

    // One right of the catalogue as a read lists it.
    struct TListedRight {
        QString right_nr, upperKey, rightname, description, rightsgroupname;
        int rightsgroup = 0;
        int categoryImage = -1;
        bool android = false, web = false, worktime = false;
    };
    std::vector<TListedRight> m_rights;
    QHash<QString, std::vector<std::pair<QString, QString>>> m_assigned; // group → (usergroupright_nr, right_nr)
    TUsergroupModuleEnv m_env;

    friend class TUsergroupDelegate;
};

} // namespace kl
