#pragma once
// TqvKLTreeUsers: the data-bound list of employees. It reads the employees
// with one statement built from its filters (usertreerules.h), groups them
// (initial, workgroup, rights group, login mode, security level, access mode,
// department or company site), shows up to 24 columns, offers new, edit and
// delete through the base's events, exports the list and carries the
// administrator commands (usertreecommands.cpp). It is hosted wherever
// employees are listed or chosen: the employee picker, the workgroup dialog,
// the project assignment and the department dialog.

#include "usertreerules.h"
#include "usertreetypes.h"

#include "klcustomtree.h"
#include "treerecords_projects.h"

#include <QDate>
#include <QHash>

#include <optional>
#include <QStringList>

class QMenu;
class QAction;

namespace kl {

class TqvKLTreeUsers : public TqvKLCustomTree {
    Q_OBJECT
public:
    explicit TqvKLTreeUsers(QWidget *parent = nullptr);
    ~TqvKLTreeUsers() override;

    TKLTreeClass treeClass() const override { return TKLTreeClass::Users; }
    // The name the drop rules of the pickers know it by (kl_pickerdrop.h).
    QString ClassName() const override { return QStringLiteral("TqvKLTreeUsers"); }
    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;

    // ---- published properties
    TqvKLTreeUsersColumns ColumnsAvailable() const { return fColumnsAvailable; }
    // Rebuilds the header when initialised.
    void SetColumnsAvailable(const TqvKLTreeUsersColumns &value);
    TqvKLTreeUsersOptionsExt OptionsExt() const { return fOptionsExt; }
    void SetOptionsExt(const TqvKLTreeUsersOptionsExt &value);
    bool HasOptionExt(TqvKLTreeUsersOptionExt option) const { return fOptionsExt.contains(option); }
    void SetOptionExt(TqvKLTreeUsersOptionExt option, bool on);
    TqvKLTreeUsersUsageMode UsageMode() const { return FUsageMode; }
    void SetUsageMode(TqvKLTreeUsersUsageMode value) { FUsageMode = value; }

    // ---- public properties (the filters are stored only; the caller re-reads)
    TqvKLTreeUsersPopupmenuCommands AvailableToolbarCommands() const { return FAvailableToolbarCommands; }
    void SetAvailableToolbarCommands(const TqvKLTreeUsersPopupmenuCommands &value) { FAvailableToolbarCommands = value; }
    QString FilterSQL() const { return fFilterSQL; }
    void SetFilterSQL(const QString &value) { fFilterSQL = value; }
    int FilterPersnr() const { return fFilterPersnr; }
    void SetFilterPersnr(int value) { fFilterPersnr = value; }
    QString FilterText() const { return fFilterText; }
    // Trims; the search field's placeholders ("Find by", "Suchen") clear it.
    void SetFilterText(const QString &value);
    QDate FilterDateFrom() const { return fFilterDateFrom; }
    void SetFilterDateFrom(const QDate &value) { fFilterDateFrom = value; }
    QDate FilterDateTill() const { return fFilterDateTill; }
    void SetFilterDateTill(const QDate &value) { fFilterDateTill = value; }
    QString FilterWorkgroup_Nr() const { return fFilterWorkgroup_Nr; }
    void SetFilterWorkgroup_Nr(const QString &value) { fFilterWorkgroup_Nr = value; }
    QString FilterUsergroup_Nr() const { return fFilterUsergroup_Nr; }
    void SetFilterUsergroup_Nr(const QString &value) { fFilterUsergroup_Nr = value; }
    QString FilterProject_Nr() const { return fFilterproject_Nr; }
    void SetFilterProject_Nr(const QString &value) { fFilterproject_Nr = value; }
    QString FilterNotInProject_Nr() const { return fFilterNotInproject_Nr; }
    void SetFilterNotInProject_Nr(const QString &value) { fFilterNotInproject_Nr = value; }
    // 1 stands for the letter A, 26 for Z; 0 no letter.
    int FilterAlphabet() const { return fFilterAlphabet; }
    void SetFilterAlphabet(int value) { fFilterAlphabet = value; }
    QString MasterDepartment_Nr() const { return fMasterDepartment_Nr; }
    void SetMasterDepartment_Nr(const QString &value) { fMasterDepartment_Nr = value; }
    QString MasterCompanySite_Nr() const { return fMasterCompanySite_Nr; }
    void SetMasterCompanySite_Nr(const QString &value) { fMasterCompanySite_Nr = value; }
    TqvKLTreeUsersFilterState FilterState() const { return fFilterState; }
    void SetFilterState(TqvKLTreeUsersFilterState value) { fFilterState = value; }
    TqvKLTreeUsersFilterEmployment FilterEmployment() const { return FFilterEmployment; }
    void SetFilterEmployment(TqvKLTreeUsersFilterEmployment value) { FFilterEmployment = value; }
    QStringList FilterGUIDS() const { return fFilterGUIDS; }
    // Copies the list.
    void SetFilterGUIDS(const QStringList &value) { fFilterGUIDS = value; }
    TqvKLTreeUsersGroupBy GroupBy() const { return fGroupBy; }
    void SetGroupBy(TqvKLTreeUsersGroupBy value) { fGroupBy = value; }
    // The keys of FilterGUIDS joined by ";".
    QString CheckedListUser_Nr() const;
    // The keys of all active employee nodes joined by ";".
    QString AllUsersListUser_Nr() const;
    QString ExternalSelectedWorkgroup_Nr() const { return FExternalSelectedWorkgroup_Nr; }
    void SetExternalSelectedWorkgroup_Nr(const QString &value) { FExternalSelectedWorkgroup_Nr = value; }
    // Empty without a focused node; with kloeuMultiSelect the focused key first,
    // then the other selected employees, joined by ";".
    QString SelectedUser_Nr() const override;
    // Focuses and selects the node of the first key of a ";" list; fires
    // OnSelectionChanged always.
    void SetSelectedUser_Nr(const QString &value);
    // The record of the focused node, or nullptr.
    PUserRec SelectedData() const;
    // Employee nodes that are not built-in system users.
    int Count() const;
    // Live users with a login other than KLADMIN in login mode 0 or 4 (after each read).
    int TotalUserCount() const { return fTotalUserCount; }
    // Active employee nodes that are not built-in system users.
    int ActiveUserCount() const;
    int SelectedUsersCount() const;
    int CheckedUsersCount() const;

    // The record of a node (nullptr for none).
    static PUserRec Rec(const TVirtualNode *node);

    // ---- reading
    void Initialize(int settingsid = 0) override;
    bool Read(const QString &Guid_Nr = QString()) override;
    // The statement of the list (no key) or of one employee; its values go to SQL_params.
    QString BuildSQL(const QString &user_nr);
    QString BuildSQL() override { return BuildSQL(QString()); }
    QString GetSQLSortOrder() const;
    bool HasFilter() override;
    // The filters and the session as the statement builder takes them.
    TUserTreeFilter CurrentFilter() const;
    TUserTreeSession CurrentSession() const;
    // Adds the node of the query's row (group node first when the group key changes).
    PVirtualNode AddItem(TKLADQuery &query, QString &groupby, PVirtualNode &parentnode, PVirtualNode &groupnode,
                         bool singleitem);
    PVirtualNode AddNodeFromQuery(TKLADQuery &query) override;
    // Re-reads one employee; removes his node when no row comes back.
    PVirtualNode AddUserEntry(const QString &user_nr, bool ReSort, bool ClearSelection);
    PUserRec FindByNr(const QString &user_nr) const;
    bool DeleteNodeByNr(const QString &user_nr);
    // Recounts the employees below every group node.
    void CountGroups();
    // The hint of a node (admin hints with the highest program version seen).
    QString NodeHint(const TUserRec &rec) const;
    // The texts of all 24 columns of the record.
    QStringList NodeTexts(const TUserRec &rec) const;
    // The text of one header column of the record, as the list shows it.
    QString CellText(const TUserRec &rec, int column) const;

    // ---- deleting (userdelete.h runs the database part)
    virtual bool DeleteByNr(const QString &user_nr, bool ask);
    bool DeleteSelected(bool ask);

    // ---- commands (usertreecommands.cpp)
    // Runs one command after the OnBeforeExecuteCommand veto, writes the user
    // parameters and fires OnAfterExecuteCommand; the result text.
    virtual QString ExecutePopupmenuCommand(int command, const QString &guid_nr, const QString &data);
    bool CheckEnabled(int command, const QString &guid_nr = QString());
    QAction *AddPopupMenuitem(QMenu *popup, QAction *parentitem, const QString &caption, int command, int imageindex,
                              bool visible, bool isdefault, int radiogroup, bool checked);
    void BuildPopupMenuSetMainWorkgroup(QMenu *popup, QAction *parentitem, const QString &currentworkgroup_nr);
    void BuildPopupMenuGroupBy(QMenu *popup, QAction *parentitem);
    void BuildPopupMenuAdmin(QMenu *popup, QAction *parentitem);
    void BuildPopupMenuSetPricegroup(QMenu *popup, QAction *parentitem, const QString &currentpricegroup_nr);
    bool SetMainWorkgroupOfSelected(const QString &workgroup_nr);
    bool SetPricegroupOfSelected(const QString &pricegroup_nr);
    // Assigns every selected employee to the project (notify: message to each).
    bool AssignSelectedNodesToProject(const QString &project_nr, bool notify);
    bool WorgkgroupsCheckProjectAssignment();
    // The correction for one employee, or for every listed one when user_nr is empty.
    bool WorgkgroupsCorrectProjectAssignment(const QString &user_nr = QString());
    // The popup menu and the toolbar drop-downs ("Administrator", "&Gruppierung").
    void PopupmenuPopup(QObject *Sender) override;
    void PopupmenuClick(QObject *Sender) override;
    void ClearMenu(QMenu *menu) override;
    // Fills the drop-down of the toolbar button with the tag when it opens.
    virtual void ToolbarDropdownPopup(QMenu *menu, int tag);

    // ---- actions
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionDelete(const QString &guid_nr) override;
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;
    // Does nothing here (TqvKLTreeUsersExt prints).
    bool Print(const QString &guid_nr, bool Preview) override;
    // Writes the listed employees (only after a read); true when a file was written.
    bool ExportToFile(TKLExportmode mode, QString &filename, bool ExportGUIDS);

    // ---- the tree
    void CreateHeader() override;
    void CreateToolbar() override;
    void DisplayStatus() override;
    bool ReadUserparams(int configid) override;
    bool WriteUserparams(const QString &settingsname, int configid) override;
    void pmAddHeaderPopupItem(QObject *Sender, int column, TAddPopupItemType &cmd) override;
    void HeaderColumnChange(QObject *Sender, int column, bool visible) override;
    void ToolbuttonClick(QObject *Sender) override;
    void DoChecked(PVirtualNode node) override;
    void ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                     const QString &Data, const TKLItemChangedReceiver *SelfControl) override;
    void SaveExpansionState(QStringList &list) override;
    void RestoreExpansionState(const QStringList &list) override;
    void SelectKeyAfterRead(const QString &guid_nr) override;
    // Sorts in place by the header's column (no re-read).
    void HeaderClick(int column) override;
    // Drags start only from employee nodes and when the host allows them.
    std::function<bool(const TqvKLTreeUsers *tree)> OnDragAllowed;
    // Employees dragged from an employee list and dropped on a workgroup or
    // rights-group node: the host's drop (source list, target node).
    std::function<void(TqvKLTreeUsers *source, PVirtualNode target)> OnDragDrop;
    // Whether a drag from the source may drop on the node: employee lists over
    // workgroup and rights-group nodes.
    static bool AcceptsDrop(const QObject *source, const TUserRec *target);

    // The session facts the list asks (default: the signed-in user and the
    // system settings); tests set their own.
    std::function<TUserTreeSession()> SessionProvider;

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void SortUsers();
    void RestoreSortColumn();
    // the header's sort column while a read runs without it (-2: none)
    int m_sortColumnDuringRead = -2;
    void UpdateSelectedUser();
    void ApplyNodeLook(PVirtualNode node);

    QString fFilterText;
    QDate fFilterDateFrom;
    QDate fFilterDateTill;
    TqvKLTreeUsersFilterState fFilterState = klfsuActive;
    int fFilterAlphabet = 0;
    int fFilterPersnr = 0;
    QString fFilterWorkgroup_Nr;
    QString fFilterUsergroup_Nr;
    QString fFilterproject_Nr;
    QString fFilterSQL;
    QStringList fFilterGUIDS;
    TqvKLTreeUsersColumns fColumnsAvailable;
    TqvKLTreeUsersGroupBy fGroupBy = klgbuNone;
    TqvKLTreeUsersOptionsExt fOptionsExt;
    QString FExternalSelectedWorkgroup_Nr;
    TqvKLTreeUsersPopupmenuCommands FAvailableToolbarCommands;
    QString fMasterCompanySite_Nr;
    QString fMasterDepartment_Nr;
    TqvKLTreeUsersUsageMode FUsageMode = klumProjecttime;
    QString fFilterNotInproject_Nr;
    TqvKLTreeUsersFilterEmployment FFilterEmployment = klfempAll;
    int fTotalUserCount = 0;
    QString applicationversionmax;
    QString fSelectedUser_Nr;
    // during one read: the group key and group node carried between rows
    QString m_readGroupby;
    PVirtualNode m_readParent = nullptr;
    PVirtualNode m_readGroupnode = nullptr;
    bool m_didRead = false;
    // during one read: the session asked once, and the names looked up
    std::optional<TUserTreeSession> m_readSession;
    // the session the rows' texts are made with when they are shown: the last read's
    std::optional<TUserTreeSession> m_textSession;
    QHash<QString, int> m_fieldColumns;
    QList<bool> m_dateColumns;
    TUserRow m_readRow;   // the current row of a read
    QHash<QString, QString> m_workgroupNames;
    QHash<QString, QString> m_pricegroupNames;
    const TUserTreeSession &Session();
};

} // namespace kl
