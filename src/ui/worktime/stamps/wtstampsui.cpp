/*
 * Supplies the desktop's answers for the port through which the stamp views ask their questions.
 * DefaultUi fills a TWTStampsUi with lambdas that pass each call on to a message box or input
 * dialog, and the slot at the end takes that as its default, which ScopedWTStampsUi can replace
 * for a while.
 */
#include "wtstampsui.h"
#include "kl_hook.h"

#include "kl_inputdialogs.h"
#include "kl_kitinputdialogs.h"
#include "kl_notifier.h"
#include "kl_rangedialogs.h"
#include "klfuncs_log.h"

namespace kl {

namespace {

TWTStampsUi DefaultUi()
{
    // Every member needs a function here: calling an empty std::function throws, so a member added
    // to the port must get its default too.
    TWTStampsUi ui;
    ui.askYesNo = [](QWidget *owner, const QString &text, const QString &caption, const QString &icon,
                     const QString &dontaskkey) {
        return AskYesNoQuestion(owner, text, caption, TMsgDlgType::mtConfirmation, icon, mrYes, dontaskkey);
    };
    ui.showInfo = [](QWidget *owner, const QString &text, const QString &caption) {
        ShowMessageOwner(owner, text, caption, TMsgDlgType::mtInformation, QStringLiteral("icoInfo"));
    };
    ui.showError = [](QWidget *owner, const QString &text, const QString &caption) {
        ShowMessageOwner(owner, text, caption, TMsgDlgType::mtError);
    };
    // `value` is passed on by reference, so the dialog's result goes straight into the caller's
    // variable.
    ui.inputTime = [](QWidget *owner, const QString &caption, const QString &label, TDateTime &value) {
        return desktop::InputTimeDialog(owner, caption, label, value);
    };
    ui.inputTimeRange = [](QWidget *owner, const QString &caption, const QString &labelfrom,
                           const QString &labeltill, TDateTime &fromtime, TDateTime &tilltime) {
        return desktop::InputTimeRangeDialog(owner, caption, labelfrom, labeltill, fromtime, tilltime);
    };
    ui.inputMemo = [](QWidget *owner, const QString &caption, const QString &label, QString &text, int width,
                      int height) { return desktop::InputMemoForm(owner, caption, label, text, width, height); };
    // The employee dialog belongs to the employee views; until they install
    // it, opening an employee answers "cancelled".
    ui.showUserEdit = [](QWidget *, const QString &user_nr) {
        // No dialog opens; the log entry with the employee's key is the only trace of the call.
        WriteLog(QStringLiteral("Mitarbeiterdialog nicht verfügbar: %1").arg(user_nr));
        return false;
    };
    return ui;
}

} // namespace

KL_DEFINE_SLOT(WTStampsUi, DefaultUi())

} // namespace kl
