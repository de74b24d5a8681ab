// The time-entry list with the dialogs of other parts.

#include "timestampstreeext.h"

#include "timestampsexecutor.h"

#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_reminderdialog.h"
#include "klcurrentuser.h"
#include "systemstamps.h"

namespace kl {

KL_DEFINE_SLOT(KLTimestampsTreeExtDialogsHook)

TqvKLTreeTimestampsExt::TqvKLTreeTimestampsExt(QWidget *parent) : TqvKLTreeTimestamps(parent) {}

TqvKLCustomTree *TqvKLTreeTimestampsExt::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvKLTreeTimestampsExt(parentcontrol);
}

TKLTimestampsExtSelection TqvKLTreeTimestampsExt::Selection() const
{
    return TKLTimestampsExtSelection{Rec(FocusedNode()), hasFocus()};
}

bool TqvKLTreeTimestampsExt::ExecuteActionNew(QString &guid_nr)
{
    if (!CheckEnabled(pmctsNew, guid_nr))
        return false;
    // the host sets its master and filter fields now
    Q_EMIT OnBeforeRead();
    if (OnActionNewClicked) {
        guid_nr.clear();
        bool result = false;
        OnActionNewClicked(this, guid_nr, result);
        if (result)
            Read(guid_nr);
        return result;
    }
    const TKLTimestampsActionDialogs dialogs = KLTimestampsActionDialogsHook().get();
    if (!dialogs.AddEntries)
        return false;
    const TKLTimestampsNewEntryPreset preset =
        KLTimestampsExtNewEntryPreset(Filter(), Selection(), KLCurrentUserNr(), DateOf(Now()));
    const QStringList written = dialogs.AddEntries(window(), preset);
    // the entries written show at once, the last one selected
    for (const QString &times_nr : written)
        AddTimeStamp(times_nr, true, false, true);
    if (!written.isEmpty())
        guid_nr = written.back();
    return !written.isEmpty();
}

bool TqvKLTreeTimestampsExt::MoveSystemTimestampsToUser()
{
    return KLMoveSystemTimestampsToUser(window(), ReadOnly()).moved;
}

bool TqvKLTreeTimestampsExt::ExecutePopupmenuCommand(TqvKLTreeTimestampsPopupmenuCommand command,
                                                     const QString &times_nr, const QString &data)
{
    const bool ran = TqvKLTreeTimestamps::ExecutePopupmenuCommand(command, times_nr, data);
    switch (command) {
    case pmctsReminderAdd:
    case pmctsInvoice:
    case pmctsMoveToOtherUser:
    case pmctsEditProject:
    case pmctsEditTodo:
    case pmctsEditProjectitem:
    case pmctsEditInvoiceitem:
    case pmctsEditClient:
    case pmctsEditUser: break;
    default: return ran;
    }
    // a key from elsewhere opens nothing unless it is a key
    if (!times_nr.isEmpty() && !KLIsGuidKeyText(times_nr.section(u';', 0, 0).trimmed()))
        return false;
    const QString key = times_nr.isEmpty() ? SelectedTimes_Nr() : times_nr;
    // each asks its rule again when it runs
    if (!CheckEnabled(command, key) || !RunDialogCommand(command, key))
        return false;
    if (command != pmctsReminderAdd)
        Read(key);
    return true;
}

bool TqvKLTreeTimestampsExt::RunDialogCommand(TqvKLTreeTimestampsPopupmenuCommand command, const QString &key)
{
    const TKLTimestampsTreeExtDialogs dialogs = KLTimestampsTreeExtDialogsHook().get();
    const TTimestampRec *rec = Rec(FocusedNode());
    const auto open = [this](const auto &dialog, QString value) { return dialog && dialog(window(), value); };
    switch (command) {
    case pmctsReminderAdd: {
        const QString table = KLTimestampsExtReminderTable(rec);
        if (dialogs.reminderAdd)
            return dialogs.reminderAdd(window(), key, SelectedObjecttext(), table);
        QString reminder;
        return ShowReminderEdit(window(), reminder, SelectedObjecttext(), QString(), TDateTime(0), QString(), key,
                                table);
    }
    case pmctsInvoice:
        return dialogs.newProjectItem
               && dialogs.newProjectItem(window(), KLTimestampsExtTimeRangeItem(Filter(), rec, DateOf(Now())));
    case pmctsMoveToOtherUser:
        return rec && MoveSystemTimestampsToUser();
    case pmctsEditProject: return open(dialogs.editProject, KLTimestampsExtProjectToOpen(Filter(), rec));
    case pmctsEditTodo: return rec && open(dialogs.editTodo, rec->todo_nr);
    case pmctsEditProjectitem: return rec && open(dialogs.editProjectItem, rec->projectitem_nr);
    case pmctsEditInvoiceitem: return rec && open(dialogs.editInvoice, rec->invoice_nr);
    case pmctsEditClient: return open(dialogs.editClient, rec ? rec->client_nr : QString());
    case pmctsEditUser: return rec && dialogs.editUser && dialogs.editUser(window(), rec->user_nr);
    default: return false;
    }
}

} // namespace kl
