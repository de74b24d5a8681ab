#pragma once
// TqvKLTreeUserProjects: the employees assigned to one project, with each
// assignment's booked and estimated time, progress and the employees'
// working-time figures. Estimate and progress are typed into their cells;
// the checks and writes of both, the withdrawal, the read statement with its
// filters and visibility, the commands' enabling and the menus are the
// headless rules of userprojectsrules and userprojectslistrules.

#include "userpicker.h"
#include "userprojectslistrules.h"
#include "userprojectsrules.h"
#include "wtmasterlist.h"

#include "kl_hook.h"
#include "kl_listreport.h"

#include <QHash>

#include <functional>

namespace kl {

// A new task preset with the project and the employees (command 7). While
// the slot is empty the command is not offered.
using TKLUserProjectsNewTodo = std::function<bool(QWidget *owner, const QString &project_nr, const QStringList &user_nrs)>;
THookSlot<TKLUserProjectsNewTodo> &KLUserProjectsNewTodoHook();

class TqvKLTreeUserProjects : public TqvWTCommandList {
    Q_OBJECT
public:
    explicit TqvKLTreeUserProjects(QWidget *parent = nullptr);

    // It hears the broadcast of changed employees.
    TKLTreeClass treeClass() const override { return TKLTreeClass::Users; }
    // The name the drop rules of the pickers know it by (kl_pickerdrop.h).
    QString ClassName() const override { return QStringLiteral("TqvKLTreeUserProjects"); }
    void ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                     const QString &Data, const TKLItemChangedReceiver *SelfControl) override;

    // ---- filters
    // the project whose employees are listed
    QString FilterProject_Nr;
    // active employees at first, then what the user chose last
    TqvKLTreeUserProjectsFilterState FilterState = klfsupActive;
    QString FilterText;
    int FilterPersnr = 0;
    // With UseFilterGUIDS only these employees (none for an empty list); their rows are ticked.
    QStringList FilterGUIDS;
    bool UseFilterGUIDS = false;
    bool MultiSelect = false;
    bool NotifyUserWhenAssigned = false;
    TqvKLTreeUserProjectsGroupBy GroupBy = klgbupNone;

    bool Read(const QString &guid_nr = QString()) override;
    bool HasFilter() override;
    // The statement of the list with its filters and the record visibility.
    TUserProjectsListSQL ListSQL() const;
    TUserProjectsListFilter ListFilter() const;
    // The row of the assignment, nullptr for none (group rows have none).
    const TUserProjectsRow *Row(const QString &userproject_nr) const;
    // Assignment rows whose employee is active, without the built-in system users.
    int ActiveUserCount() const;
    // Assignment rows without the built-in system users.
    int Count() const;
    // The focused assignment row's employee; with MultiSelect then every
    // other selected one, joined by ";".
    QString SelectedUser_Nr() const;
    int SelectedUsersCount() const;
    // Reads the employee's assignment row again: refreshed, added, or removed
    // when it no longer belongs to the list; then sorted when asked, the
    // selection cleared or the row selected.
    void AddUserEntry(const QString &user_nr, bool reSort, bool clearSelection);
    // Takes the employee's row out of the view (a group row left empty goes too).
    void DeleteNodeByNr(const QString &user_nr);
    // The row of the employee's first assignment, nullptr for none.
    const TUserProjectsRow *FindByNr(const QString &user_nr) const;

    // ---- commands
    TUserProjectsCommandState CommandState(const QString &guid_nr = QString()) const;
    void ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result, const QString &data) override;
    bool CheckEnabled(int command, const QString &guid_nr = QString()) const override;
    bool CheckVisible(int command, const QString &guid_nr = QString()) const override;
    QString FocusedKey() const override;
    int LastCommand() const override { return pmcupGroupByProject; }
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionDelete(const QString &guid_nr) override;
    // The employee dialog of command 1 (a host or a test may answer instead).
    std::function<bool(QWidget *owner, const QString &user_nr)> UserEditOpener;
    // The employee picker of command 0 with its options: the chosen keys (a
    // test may answer instead).
    std::function<bool(QWidget *owner, const TKLUserPickerOptions &options, QStringList &user_nrs)> UserPicker;
    // The report options and the print and output dialog of the print (a
    // test or a print into a file may answer instead).
    TKLListReportOptionsOpener ReportOptionsOpener;
    TKLListPrintDialogOpener PrintDialogOpener;
    // The printed list: the shown columns of the assignment rows.
    TKLTreeListReport PrintList() const;
    bool Print(const QString &guid_nr, bool preview) override;
    int PrintCommand() const override { return pmcupPrint; }

    // ---- the tree
    void CreateToolbar() override;
    void ClearMenu(QMenu *menu) override;
    void PopupmenuPopup(QObject *Sender) override;
    void DisplayStatus() override;
    // A ticked row adds its employee to FilterGUIDS (once) and is focused and
    // selected; an unticked one removes him.
    void DoChecked(PVirtualNode node) override;
    bool ReadUserparams(int configid) override;
    bool WriteUserparams(const QString &settingsname, int configid) override;
    // Group rows by their project name, assignment rows by their employee.
    void SaveExpansionState(QStringList &list) override;
    void RestoreExpansionState(const QStringList &list) override;

    // Only assignment rows are dragged (onto employee pickers, for one); a
    // drag from a list of this kind is taken over a project group row only,
    // where the drop does nothing more.
    bool MayStartDrag() const;
    bool AcceptsDrop(const QObject *source, const TVirtualNode *target) const;

protected:
    void CreateHeader() override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool TakeNewText(TVirtualNode *node, int column, const QString &text);
    QStringList RowTexts(const TUserProjectsRow &row) const;
    PVirtualNode GroupNodeOf(const QString &projectname) const;
    // Opens the rows whose group or employee key is in the list.
    void ApplyExpansion(const QStringList &keys);
    bool m_readOnce = false;
    const TUserProjectsRow *RowOfNode(const TVirtualNode *node) const;
    QHash<QString, TUserProjectsRow> m_rows;
    bool m_hasSQL = false;

    friend class TUserProjectsDelegate;
};

} // namespace kl
