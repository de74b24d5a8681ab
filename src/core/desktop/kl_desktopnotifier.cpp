#include "kl_desktopnotifier.h"

#include "kl_controlstate.h"
#include "kl_dialogicons.h"
#include "kl_inputdialogs.h"
#include "kldialogsext.h"

#include <QWidget>

namespace kl {

TNotificationButtons NotificationButtons(const QList<int> &buttons)
{
    TNotificationButtons r;
    for (int b : buttons) {
        switch (b) {
        case mrOk: r.common.include(cbOK); break;
        case mrYes: r.common.include(cbYes); break;
        case mrNo: r.common.include(cbNo); break;
        case mrCancel: r.common.include(cbCancel); break;
        case mrRetry: r.common.include(cbRetry); break;
        case mrClose: r.common.include(cbClose); break;
        default: r.allStandard = false; break;
        }
    }
    return r;
}

int NotificationAnswer(int dialogId)
{
    if (dialogId == 3)
        return mrClose;
    if (dialogId == 2 || dialogId < 0)
        return mrCancel;
    return dialogId;
}

QString NotificationIconName(const TNotification &message)
{
    if (!message.icon.isEmpty())
        return message.icon;
    switch (message.type) {
    case TMsgDlgType::mtWarning: return QStringLiteral("icoWarning");
    case TMsgDlgType::mtError: return QStringLiteral("icoError");
    case TMsgDlgType::mtInformation: return QStringLiteral("icoInfo");
    case TMsgDlgType::mtConfirmation: return QStringLiteral("icoQuestion");
    case TMsgDlgType::mtCustom: break;
    }
    return {};
}

QString NotificationInstruction(const TNotification &message)
{
    if (!message.caption.isEmpty())
        return message.caption;
    switch (message.type) {
    case TMsgDlgType::mtWarning: return QStringLiteral("Warnung");
    case TMsgDlgType::mtError: return QStringLiteral("Fehler");
    case TMsgDlgType::mtInformation: return QStringLiteral("Hinweis");
    case TMsgDlgType::mtConfirmation: return QStringLiteral("Bestätigung");
    case TMsgDlgType::mtCustom: break;
    }
    return {};
}

int DesktopNotifier::notify(const TNotification &message)
{
    auto *owner = static_cast<QWidget *>(message.owner);
    const QString iconName = NotificationIconName(message);
    const QIcon icon = iconName.isEmpty() ? QIcon() : LoadDialogIcon(iconName);
    const TTaskDialogIcon standardIcon = iconName.isEmpty() ? tiBlank : tiQuestion;
    const TNotificationButtons buttons = NotificationButtons(message.buttons);
    if (buttons.allStandard && !message.buttons.isEmpty()) {
        const int id = MessageDialogExecute(message.text, NotificationInstruction(message), standardIcon,
                                            buttons.common, message.dontAskAgainKey, RememberKind, icon, owner, 0, 0,
                                            message.defaultResult);
        return NotificationAnswer(id);
    }
    // Custom answers: every button as a German custom button in list order.
    QStringList captions;
    for (int b : message.buttons) {
        if (b >= 100) {
            captions.append(message.buttonCaptions.value(b - 100));
        } else {
            TNotificationButtons one = NotificationButtons({b});
            const QStringList c = CommonButtonsAsCaptions(one.common);
            captions.append(c.isEmpty() ? QString::number(b) : c.first());
        }
    }
    const int defaultPos = qMax(0, int(message.buttons.indexOf(message.defaultResult)));
    const int position = TaskDialogExecute(message.text, NotificationInstruction(message), standardIcon, captions,
                                           defaultPos, message.dontAskAgainKey, RememberKind, false, {}, icon, owner,
                                           tfiBlank, 0, 0, qvftStandard);
    if (position < 0 || position >= message.buttons.size())
        return mrCancel;
    return message.buttons[position];
}

bool DesktopNotifier::askNumber(const TNumberQuery &query, int &value) { return DesktopInputNumber(query, value); }

bool DesktopNotifier::askText(const TTextQuery &query, QString &value) { return DesktopInputText(query, value); }

bool DesktopNotifier::askCurrency(const TCurrencyQuery &query, qint64 &amount)
{
    return DesktopInputCurrency(query, amount);
}

bool DesktopNotifier::askFileName(const TFileQuery &query, QString &path) { return DesktopAskFileName(query, path); }

KL_DEFINE_SLOT(KLDesktopDateTimeInputHook)

bool DesktopNotifier::askDateTime(const TDateTimeQuery &query, TDateTime &value)
{
    if (const TKLDateTimeInputHook hook = KLDesktopDateTimeInputHook().get())
        return hook(query, value);
    return Notifier::askDateTime(query, value);
}

KL_DEFINE_SLOT(KLDesktopTaskStateInputHook)

bool DesktopNotifier::askTaskState(const TTaskStateQuery &query, int &state, QString &comment, TDateTime &date)
{
    if (const TKLTaskStateInputHook hook = KLDesktopTaskStateInputHook().get())
        return hook(query, state, comment, date);
    return Notifier::askTaskState(query, state, comment, date);
}

KL_DEFINE_SLOT(KLDesktopPricegroupInputHook)

KL_DEFINE_SLOT(KLDesktopUserInputHook)

bool DesktopNotifier::askKey(const TKeyQuery &query, QString &key)
{
    if (query.list == TKeyPickList::Pricegroup)
        if (const TKLPricegroupInputHook hook = KLDesktopPricegroupInputHook().get())
            return hook(query, key);
    if (query.list == TKeyPickList::User)
        if (const TKLUserInputHook hook = KLDesktopUserInputHook().get())
            return hook(query, key);
    return Notifier::askKey(query, key);
}

void InstallDesktopNotifier()
{
    SetNotifier(std::make_shared<DesktopNotifier>());
}

} // namespace kl
