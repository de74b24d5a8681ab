// Outlook automation: not available on this platform.
#include "kloutlook.h"

#include "kl_notifier.h"

namespace kl {

QString GetInstalledOutlookVersions() { return KLOutlookVersions().join(QStringLiteral("\r\n")); }

bool IsProgIDRegistered(const QString &progId)
{
    Q_UNUSED(progId);
    return false;
}

QString GetOutlookUnavailableText(bool show)
{
    // There is no Outlook here to list versions of or to run as another
    // account: the first sentence is all there is to say.
    const QString text = QStringLiteral("Outlook(32bit) ist nicht installiert oder kann nicht angesprochen werden.");
    if (show) {
        TNotification message;
        message.caption = QStringLiteral("Outlook");
        message.text = text;
        message.type = TMsgDlgType::mtError;
        message.icon = QStringLiteral("icoError");
        Notify(message);
    }
    return text;
}

bool KLOutlookSendMail(const QString &recipient, const QString &subject, const QString &body, bool showWindow,
                       const QString &attachments)
{
    Q_UNUSED(recipient);
    Q_UNUSED(subject);
    Q_UNUSED(body);
    Q_UNUSED(showWindow);
    Q_UNUSED(attachments);
    GetOutlookUnavailableText(true);
    return false;
}

bool CheckOutlookAvailable(bool showMessage)
{
    if (showMessage)
        GetOutlookUnavailableText(true);
    return false;
}

QStringList KLOutlookVersions()
{
    return {};
}

} // namespace kl
