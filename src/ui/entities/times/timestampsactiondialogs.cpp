// The dialogs behind the new and edit commands of the time-entry lists.

#include "timestampsactiondialogs.h"

#include "timeadddialog.h"
#include "timestampeditdialog.h"
#include "timestampsexecutor.h"

namespace kl {

// Builds one set of handlers and moves it into the hook in a single step. Adding copies the list's
// preset field by field into that of the add dialog; editing goes straight to the edit dialog.
void KLRegisterTimestampsActionDialogs()
{
    TKLTimestampsActionDialogs dialogs;
    dialogs.AddEntries = [](QWidget *owner, const TKLTimestampsNewEntryPreset &from) {
        TKLTimeAddPreset preset;
        preset.client_nr = from.client_nr;
        preset.project_nr = from.project_nr;
        preset.todo_nr = from.todo_nr;
        preset.user_nr = from.user_nr;
        preset.itemDate = from.itemDate;
        QStringList written;
        // The dialog's own result is dropped: the list learns what happened from `written` alone,
        // which stays empty when nothing was put into it.
        ShowTimeAdd(owner, preset, &written);
        return written;
    };
    dialogs.EditEntry = [](QWidget *owner, const QString &times_nr) {
        return ShowTimestampEdit(owner, times_nr, QString(), true, acpNone);
    };
    KLTimestampsActionDialogsHook().set(std::move(dialogs));
}

} // namespace kl
