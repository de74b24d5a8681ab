#pragma once
// TqvKLTreeUserProjects: the employees assigned to one project, with each
// assignment's booked and estimated time, progress and the employees'
// working-time figures. Estimate and progress are typed into their cells;
// the checks and writes of both, the withdrawal, the read statement with its
// filters and visibility, the commands' enabling and the menus are the
// headless rules of userprojectsrules and userprojectslistrules.

#include "userprojectslistrules.h"
#include "userprojectsrules.h"
#include "wtmasterlist.h"

#include "kl_hook.h"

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

    // ---- filters
    // the project whose employees are listed
    QString FilterProject_Nr;
    TqvKLTreeUserProjectsFilterState FilterState = klfsupAll;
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
    // The employee picker of command 0: the chosen keys (a test may answer instead).
    std::function<bool(QWidget *owner, QStringList &user_nrs)> UserPicker;

    // ---- the tree
    void CreateToolbar() override;
    void ClearMenu(QMenu *menu) override;
    void PopupmenuPopup(QObject *Sender) override;
    void DisplayStatus() override;
    // A ticked row adds its employee to FilterGUIDS (once) and is focused and
    // selected; an unticked one removes him.
    void DoChecked(PVirtualNode node) override;

protected:
    void CreateHeader() override;

private:
    bool TakeNewText(TVirtualNode *node, int column, const QString &text);
    const TUserProjectsRow *RowOfNode(const TVirtualNode *node) const;
    QHash<QString, TUserProjectsRow> m_rows;
    bool m_hasSQL = false;

    friend class TUserProjectsDelegate;
};

} // namespace kl
