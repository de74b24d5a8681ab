#pragma once
// The notifier of the desktop programs: every message the library code hands
// to the notifier is shown as a task dialog (the library message box), with
// the remembered answer of its don't-ask-again key. The service keeps the
// headless notifier.

#include "kl_hook.h"
#include "kl_notifier.h"
#include "qvtaskdialog.h"

#include <functional>

namespace kl {

// The standard buttons of a notification's button list (custom and other
// answers left out) and whether every entry is such a standard button.
struct TNotificationButtons {
    TCommonButtons common;
    bool allStandard = true;
};
TNotificationButtons NotificationButtons(const QList<int> &buttons);
// The answer of a notification for a task-dialog id: Close (3 in our form)
// answers mrClose, Escape (2) mrCancel; other ids unchanged.
int NotificationAnswer(int dialogId);
// The icon name of a notification: its own, else by type ("icoWarning",
// "icoError", "icoInfo", "icoQuestion"); empty for mtCustom.
QString NotificationIconName(const TNotification &message);
// The heading of a notification: its caption, else by type ("Warnung",
// "Fehler", "Hinweis", "Bestätigung").
QString NotificationInstruction(const TNotification &message);

// The date-time input of the desktop. Its date field belongs to the tree
// library above this one, which installs the dialog here
// (KLInstallDateInputDialogs); while none is installed the question counts
// as cancelled.
using TKLDateTimeInputHook = std::function<bool(const TDateTimeQuery &query, TDateTime &value)>;
THookSlot<TKLDateTimeInputHook> &KLDesktopDateTimeInputHook();

// The task-state input of the desktop. Its date field belongs to the tree
// library above this one, which installs the dialog here together with the
// date-time one (KLInstallDateInputDialogs); while none is installed the
// question counts as cancelled.
using TKLTaskStateInputHook =
    std::function<bool(const TTaskStateQuery &query, int &state, QString &comment, TDateTime &date)>;
THookSlot<TKLTaskStateInputHook> &KLDesktopTaskStateInputHook();

// The price-group question of the desktop (AskKey with the price-group list).
// Its combo belongs to the tree library, which installs the dialog here
// (KLInstallPricegroupDialog); while none is installed the question counts as
// cancelled.
using TKLPricegroupInputHook = std::function<bool(const TKeyQuery &query, QString &key)>;
THookSlot<TKLPricegroupInputHook> &KLDesktopPricegroupInputHook();

// The employee question of the desktop (AskKey with the user list). The
// employee picker belongs to the employee views, which install it here
// (KLRegisterUserPicker); while none is installed the question counts as
// cancelled.
using TKLUserInputHook = std::function<bool(const TKeyQuery &query, QString &key)>;
THookSlot<TKLUserInputHook> &KLDesktopUserInputHook();

class DesktopNotifier : public Notifier {
public:
    // The remember kind of a don't-ask-again key: any answer is kept.
    static constexpr int RememberKind = 0;
    int notify(const TNotification &message) override;
    // The input dialogs of the desktop (text, number, amount, file or folder).
    bool askNumber(const TNumberQuery &query, int &value) override;
    bool askText(const TTextQuery &query, QString &value) override;
    bool askCurrency(const TCurrencyQuery &query, qint64 &amount) override;
    bool askFileName(const TFileQuery &query, QString &path) override;
    bool askDateTime(const TDateTimeQuery &query, TDateTime &value) override;
    bool askTaskState(const TTaskStateQuery &query, int &state, QString &comment, TDateTime &date) override;
    bool askKey(const TKeyQuery &query, QString &key) override;
};

// Makes the desktop notifier the process-wide one (desktop programs at start).
void InstallDesktopNotifier();

} // namespace kl
