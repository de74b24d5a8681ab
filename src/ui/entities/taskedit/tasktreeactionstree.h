#pragma once
// TqvKLTreeTodoExt: the task list the program's windows place. Over the
// task list it opens the dialogs of other parts: the task dialog for new
// tasks, templates and edits, a time entry booked on a task, a reminder, the
// client and project dialogs, the task and mail imports, new tasks from a
// template; and it takes files and mails dropped from elsewhere as new tasks
// (taskdrop.h).

#include "tasktree.h"

#include "kl_hook.h"

#include <functional>

class QMimeData;

namespace kl {

struct TKLProjectPickerArgs;
struct TKLTodoTemplatePickerArgs;
struct TKLTimeAddPreset;

// The dialogs of parts above the task dialog that the list opens: the client
// dialog, the project dialog (true when saved) and the mail import for the
// project (true on OK). The program fills them; unset, the command does nothing.
struct TKLTaskTreeExtDialogs {
    std::function<bool(QWidget *owner, QString &client_nr)> editClient;
    std::function<bool(QWidget *owner, QString &project_nr)> editProject;
    std::function<bool(QWidget *owner, const QString &project_nr)> importMails;
};
THookSlot<TKLTaskTreeExtDialogs> &KLTaskTreeExtDialogsHook();

class TqvKLTreeTodoExt : public TqvKLTreeTodo {
    Q_OBJECT
public:
    explicit TqvKLTreeTodoExt(QWidget *parent = nullptr);

    QString ClassName() const override { return QStringLiteral("TqvKLTreeTodoExt"); }
    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;
    void InitializeOLEDragAndDrop() override;

    // Edit and new as the list's, on a writable list only.
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionNew(QString &guid_nr) override;
    // A new task template ("Aufgabenvorlage anlegen"), whatever the list shows.
    bool ExecuteActionNewTemplate(QString &guid_nr);
    // The list's commands, then those that open other dialogs.
    bool ExecutePopupmenuCommand(TqvKLTreeTodoPopupmenuCommand command, const QString &todo_nr = QString(),
                                 const QString &data = QString()) override;

    // Files and mails dropped from elsewhere onto the row (none: empty space);
    // true when a task was made. (Tests call it directly.)
    bool DropForeign(const QMimeData &data, PVirtualNode target);

    // The dialogs it opens (unset: the program's); tests put recorders in.
    std::function<bool(TKLProjectPickerArgs &args)> ProjectPicker;
    std::function<bool(TKLTodoTemplatePickerArgs &args)> TemplatePicker;
    std::function<bool(QWidget *owner, const TKLTimeAddPreset &preset)> TimeAdd;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool m_dropTargetReady = false;
    bool foreignDrop(const QDropEvent *event) const;
    bool newFromTemplate(const QString &key);
    bool timeAdd(const QString &key);
};

} // namespace kl
