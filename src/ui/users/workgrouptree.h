#pragma once
// TqvKLTreeWorkgroups: the workgroups, optionally with their members, their
// projects or their project types as child rows, or with a check box per
// workgroup for the memberships of a master employee or the links of a master
// project. The writes are the services of workgrouprules.h; this class
// reads, draws and dispatches.

#include "workgrouprules.h"

#include "wtmasterlist.h"

#include "kl_hook.h"
#include "kl_pickertrees.h"

#include <QHash>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace kl {

// The workgroup dialog for the key (empty: a new workgroup, whose key is
// handed back); true when the dialog saved. Unset: the dialog cannot open and
// the command does nothing.
using TKLWorkgroupEditHook = std::function<bool(QWidget *owner, QString &workgroup_nr)>;
THookSlot<TKLWorkgroupEditHook> &KLWorkgroupEditHook();

// Fills the workgroup picker's tree factory (KLPickerTreeFactories().Workgroups)
// with a plain workgroup list filtered by the search text.
void KLRegisterWorkgroupPickerTree();

class TqvKLTreeWorkgroups : public TqvWTCommandList, public TKLWorkgroupsTreeIntf {
    Q_OBJECT
public:
    explicit TqvKLTreeWorkgroups(QWidget *parent = nullptr);

    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;

    // ---- properties
    TqvKLTreeWorkgroupsOptionsExt OptionsExt;
    TqvKLTreeWorkgroupsColumns ColumnsAvailable() const { return fColumnsAvailable; }
    // A different set builds the header again (not while loading).
    void SetColumnsAvailable(const TqvKLTreeWorkgroupsColumns &value);
    TqvKLTreeWorkgroupsGroupBy GroupBy = klgbwgNone;
    // The employee whose memberships the check boxes show and change.
    QString MasterUser_Nr;
    // The project whose workgroup links the check boxes show and change.
    QString MasterProject_Nr;
    QString FilterText;
    QString FilterUser_Nr;
    bool FilterActiveUsersOnly = true;
    bool FilterActiveProjecttypesOnly = false;
    bool AssignWorkgroupProjectsToNewUsers = true;
    bool NotifyUsers = false;

    // The focused row's workgroup; with kloewgMultiSelect the selected
    // workgroup rows, the focused one first, joined by ";". Setting it focuses
    // the first key's row.
    QString SelectedWorkgroup_Nr() const;
    void SetSelectedWorkgroup_Nr(const QString &key);
    QString SelectedWorkgroupUser_Nr() const;
    QString SelectedWorkgroupProjecttype_Nr() const;
    // The keys of all selected workgroup rows joined by ";".
    QString SelectedListWorkgroup_Nr() const;
    // The employees visible through the selected workgroups, joined by ";".
    QString SelectedListUser_Nr() const;
    PWorkgroupRec SelectedData() const { return Rec(FocusedNode()); }
    int Count() const { return TotalCount(); }
    static PWorkgroupRec Rec(const TVirtualNode *node);

    // ---- the workgroup picker's view of the list
    TqvKLCustomTree *Tree() override { return this; }
    int GetCount() const override { return Count(); }
    QString GetSelectedWorkgroup_Nr() const override { return SelectedWorkgroup_Nr(); }
    void SetFilterText(const QString &text) override { FilterText = text; }

    // The employee dialog of a member (a host or a test may answer instead).
    std::function<bool(QWidget *owner, const QString &user_nr)> UserEditOpener;

    // ---- reading
    bool Read(const QString &Workgroup_Nr = QString()) override;
    QString BuildSQL() override;
    QString GetSQLSortOrder() const { return QStringLiteral("wg.groupname"); }
    bool HasFilter() override { return !FilterText.isEmpty(); }
    TWorkgroupFilter Filter() const;
    PWorkgroupRec FindByNr(const QString &Workgroup_Nr) const;
    PWorkgroupRec FindByWorkgroupUserNr(const QString &workgroupuser_nr) const;
    // Project-type rows by their link key, or by workgroup and type.
    PWorkgroupRec FindByWorkgroupProjecttypeNr(const QString &workgroupprojecttype_nr) const;
    PWorkgroupRec FindByWorkgroupNrAndProjecttypeNr(const QString &Workgroup_Nr, const QString &projecttype_nr) const;
    // The kind of the child rows: members, projects or project types (the
    // first option set), ntwgWorkgroup for none.
    TKLWorkgroupNodeType ChildKind() const;

    // ---- single rows: read again (refreshed in place, moved under its
    // workgroup or added), removed when the read no longer returns it
    PVirtualNode AddWorkgroupEntry(const QString &Workgroup_Nr, bool ReSort, bool ClearSel, bool SelectItem);
    PVirtualNode AddWorkgroupUserEntry(const QString &workgroupuser_nr, bool ReSort, bool ClearSel, bool SelectItem);
    PVirtualNode AddWorkgroupProjecttypeEntry(const QString &workgroupprojecttype_nr, bool ReSort, bool ClearSel,
                                              bool SelectItem);
    // The row leaves the view only (the focus to a sibling).
    bool DeleteNodeByNr(const QString &Workgroup_Nr);
    bool DeleteNodeByWorkgroupUserNr(const QString &workgroupuser_nr);
    bool DeleteNodeByWorkgroupProjecttypeNr(const QString &workgroupprojecttype_nr);
    // Workgroups, memberships and project-type links changed elsewhere, while
    // the list is visible.
    TKLTreeClass treeClass() const override { return TKLTreeClass::Workgroups; }
    void ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                     const QString &Data, const TKLItemChangedReceiver *SelfControl) override;

    // ---- deleting
    bool DeleteByNrInDB(const QString &guid_nr) override;
    bool DeleteByNr(const QString &Workgroup_Nr, bool ask);
    bool DeleteSelected(bool ask);

    // ---- commands
    TWorkgroupCommandState CommandState(const QString &guid_nr = QString()) const;
    void ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result, const QString &data) override;
    // The command's result text (empty when the host cancelled it).
    QString RunCommand(int command, const QString &guid_nr = QString(), const QString &data = QString());
    bool CheckEnabled(int command, const QString &guid_nr = QString()) const override;
    bool CheckVisible(int command, const QString &guid_nr = QString()) const override;
    QString FocusedKey() const override { return focusedWorkgroupNr(); }
    int LastCommand() const override { return pmcwgSetMainWorkgroupProject; }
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
    void PopupmenuPopup(QObject *Sender) override;
    void DisplayStatus() override;
    void SaveExpansionState(QStringList &list) override;
    void RestoreExpansionState(const QStringList &list) override;
    void DoChecked(PVirtualNode node) override;

    // The drop rule: an employee list's selection onto a workgroup row with
    // the right to assign employees to workgroups.
    bool AcceptsEmployeeDrop(const QObject *source, const TVirtualNode *target) const;
    // Makes the employees of the ";" list members of the workgroup (the drop).
    bool DropEmployees(const QString &userList, const QString &workgroup_nr);
    // The drop rule of a member row of a workgroup list (this one or
    // another) onto a workgroup or project-type row of another workgroup,
    // with the right to assign employees to workgroups.
    bool AcceptsMemberDrop(const QObject *source, const TVirtualNode *target) const;
    // The employee of the source's focused member row joins the target row's
    // workgroup; the row moves under the target workgroup (a row of another
    // list is added here). True when the membership was written.
    bool DropMember(TqvKLTreeWorkgroups *source, PVirtualNode target);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool membersShown() const { return ChildKind() == ntwgUser; }
    bool masterUser() const;
    bool masterProject() const;
    // The focused row's workgroup (a child row's parent workgroup): the key of the commands.
    QString focusedWorkgroupNr() const;
    // Workgroup rows carry the boxes of a master (no child rows, the option set).
    bool boxesShown() const;
    // The child rows of the kind for every workgroup or one, or one child row.
    std::vector<TWorkgroupRec> readChildRows(TKLWorkgroupNodeType kind, const QString &workgroup_nr,
                                             const QString &childKey, TKLADConnection *adc) const;
    // The workgroups the master employee belongs to or the master project is linked with.
    QHash<QString, QString> readTicks(TKLADConnection *adc) const;
    TWorkgroupRec workgroupRecOf(TKLADQuery &q) const;
    void applyTick(PVirtualNode node, TWorkgroupRec &g, const QHash<QString, QString> &ticks);
    PVirtualNode addChildRow(PVirtualNode parent, const QString &groupname, TWorkgroupRec rec);
    static QString childKeyOf(const TWorkgroupRec &rec);
    // Removes the row from the view; false without one.
    bool deleteRowOf(const TWorkgroupRec *rec);
    // Tells the other open lists of the new memberships; true when there are any.
    bool announceMembers(const QStringList &workgroupuser_nrs);
    PVirtualNode addChildEntry(TKLWorkgroupNodeType kind, const QString &childKey, bool ReSort, bool ClearSel,
                               bool SelectItem);
    // The end of a single-row read: sort, selection, status, after-read event.
    PVirtualNode FinishEntry(PVirtualNode node, bool ReSort, bool ClearSel, bool SelectItem);

    TqvKLTreeWorkgroupsColumns fColumnsAvailable;
    QString m_mainWorkgroupNr; // the master project's or master employee's main workgroup at the last read

    friend class TWorkgroupDelegate;
};

} // namespace kl
