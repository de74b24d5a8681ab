#pragma once
// TqvKLTreeTimestampsExt: the time-entry list the program's windows place.
// Over the list it opens the dialogs of other parts: the after-the-fact entry
// and the edit dialog with presets from the selection, a reminder, a
// time-range project item from the filter, the project, task, project item,
// invoice, client and employee of the selected entry; and it moves the
// entries of the built-in user "SYSTEM" to an employee (systemstamps.h).

#include "timestampstree.h"

#include "kl_hook.h"
#include "timestampstreeextrules.h"

#include <functional>

namespace kl {

// The dialogs of parts above the time-entry list that it opens. Each answers
// true when it saved (the reminder: when it was saved). The program fills
// them; an unset one leaves its command without effect (the reminder then
// opens the reminder dialog).
struct TKLTimestampsTreeExtDialogs {
    std::function<bool(QWidget *owner, const QString &object_nr, const QString &objecttext, const QString &table)>
        reminderAdd;
    std::function<bool(QWidget *owner, const TKLTimestampsTimeRangeItemPreset &preset)> newProjectItem;
    std::function<bool(QWidget *owner, QString &project_nr)> editProject;
    std::function<bool(QWidget *owner, QString &todo_nr)> editTodo;
    std::function<bool(QWidget *owner, QString &projectitem_nr)> editProjectItem;
    std::function<bool(QWidget *owner, QString &invoice_nr)> editInvoice;
    std::function<bool(QWidget *owner, QString &client_nr)> editClient;
    std::function<bool(QWidget *owner, const QString &user_nr)> editUser;
};
THookSlot<TKLTimestampsTreeExtDialogs> &KLTimestampsTreeExtDialogsHook();

class TqvKLTreeTimestampsExt : public TqvKLTreeTimestamps {
    Q_OBJECT
public:
    explicit TqvKLTreeTimestampsExt(QWidget *parent = nullptr);

    QString ClassName() const override { return QStringLiteral("TqvKLTreeTimestampsExt"); }
    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;

    // "Nachtrag" with the presets of the list and its selection (a host's
    // OnActionNewClicked decides alone); true when an entry was written.
    bool ExecuteActionNew(QString &guid_nr) override;
    // The list's commands, then those that open other dialogs.
    bool ExecutePopupmenuCommand(TqvKLTreeTimestampsPopupmenuCommand command, const QString &times_nr,
                                 const QString &data = QString()) override;
    // The entries of the built-in user to an employee; true when moved.
    bool MoveSystemTimestampsToUser();

private:
    TKLTimestampsExtSelection Selection() const;
    bool RunDialogCommand(TqvKLTreeTimestampsPopupmenuCommand command, const QString &key);
};

} // namespace kl
