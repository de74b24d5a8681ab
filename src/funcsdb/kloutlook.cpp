// Outlook automation: not available on this platform.
#include "kloutlook.h"

#include "kl_notifier.h"

namespace kl {

namespace {

void showNotAvailable()
{
    TNotification message;
    message.caption = QStringLiteral("Outlook");
    message.text = QStringLiteral("Fehler beim Zugriff auf Outlook(32bit).\r\n\r\nMeldung: \"%1\"")
                       .arg(QStringLiteral("Outlook ist auf diesem Rechner nicht verfügbar."));
    message.type = TMsgDlgType::mtError;
    message.icon = QStringLiteral("icoError");
    Notify(message);
}

} // namespace

bool KLOutlookSendMail(const QString &recipient, const QString &subject, const QString &body, bool showWindow,
                       const QString &attachments)
{
    Q_UNUSED(recipient);
    Q_UNUSED(subject);
    Q_UNUSED(body);
    Q_UNUSED(showWindow);
    Q_UNUSED(attachments);
    showNotAvailable();
    return false;
}

bool CheckOutlookAvailable(bool showMessage)
{
    if (showMessage)
        showNotAvailable();
    return false;
}

QStringList KLOutlookVersions()
{
    return {};
}

} // namespace kl
