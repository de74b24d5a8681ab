// Time entries: the dialogs the time-entry list and the time-entry dialog open.

#include "kl_desktoplinks.h"

#include "clientdialog.h"
#include "invoiceedit.h"
#include "kl_reminderdialog.h"
#include "klcurrentuser.h"
#include "projecteditdialog.h"
#include "projectitemeditdialog.h"
#include "reportingcommands.h"
#include "tasksfrom.h"
#include "timeadddialog.h"
#include "timestampeditdialog.h"
#include "timestampstreeext.h"
#include "usereditentry.h"

namespace kl {

namespace {

// The dialogs the time-entry list opens for its selected entry and its "Abrechnen".
void installTimestampsTreeDialogs()
{
    // Filled completely before the hook gets it, since the move at the end leaves it empty.
    TKLTimestampsTreeExtDialogs times;
    // The object comes first from the list but goes behind the text and the employee in the
    // dialog. All of these are strings, so the compiler would not notice a swap.
    times.reminderAdd = [](QWidget *owner, const QString &object_nr, const QString &objecttext, const QString &table) {
        QString reminder_nr;
        return ShowReminderEdit(owner, reminder_nr, objecttext, QString(), 0, KLCurrentUserNr(), object_nr, table);
    };
    // A new project item from a time range: the number starts empty, and the preset supplies
    // project, employee, client and the three dates. The last argument is true only here; editing
    // an existing item below passes false.
    times.newProjectItem = [](QWidget *owner, const TKLTimestampsTimeRangeItemPreset &p) {
        QString item;
        return ShowProjectItemEdit(owner, item, p.project_nr, p.user_nr, p.client_nr, p.itemDate, p.dateFrom,
                                   p.dateTill, true);
    };
    times.editProject = [](QWidget *owner, QString &project_nr) { return OpenProjectEdit(owner, project_nr); };
    times.editTodo = [](QWidget *owner, QString &todo_nr) { return ShowTodoEditByNr(owner, todo_nr, 0); };
    // An existing item is found by its number alone, so the presets are empty and the dates zero.
    times.editProjectItem = [](QWidget *owner, QString &item) {
        return ShowProjectItemEdit(owner, item, QString(), QString(), QString(), 0, 0, 0, false);
    };
    times.editInvoice = [](QWidget *owner, QString &invoice_nr) { return ShowInvoiceEdit(owner, invoice_nr); };
    times.editClient = [](QWidget *owner, QString &client_nr) { return ShowClientEdit(owner, client_nr); };
    times.editUser = [](QWidget *owner, const QString &user_nr) { return ShowUserEdit(owner, user_nr); };
    KLTimestampsTreeExtDialogsHook().set(std::move(times));
}

} // namespace

void KLInstallDesktopTimesLinks()
{
    installTimestampsTreeDialogs();
    // the open buttons of the time-entry dialog
    KLTimeEditOpenUserHook().set([](QWidget *owner, const QString &user_nr) { return ShowUserEdit(owner, user_nr); });
    // "Nachtrag" of the reporting trees
    KLReportingTimeAddHook().set([](QWidget *owner, const TKLTimeAddPreset &preset) {
        // The dialog's own return value is ignored; the reporting tree hears true only if at least
        // one entry was written.
        QStringList written;
        ShowTimeAdd(owner, preset, &written);
        return !written.isEmpty();
    });
}

} // namespace kl
