#pragma once
// Mails through Outlook automation. Outlook does not run on this platform:
// every call answers "not available" (with a message where one is asked
// for), and the mail-program senders are the way to hand over a mail.

#include <QString>
#include <QStringList>

namespace kl {

// Would hand the mail to Outlook (recipient, subject, body, the mail window
// instead of sending, attachment files separated by ";"). Shows that Outlook
// is not available and returns false.
bool KLOutlookSendMail(const QString &recipient, const QString &subject, const QString &body, bool showWindow,
                       const QString &attachments);

// False: Outlook is not available. With showMessage the reason is shown.
bool CheckOutlookAvailable(bool showMessage);

// The installed Outlook versions: none.
QStringList KLOutlookVersions();

} // namespace kl
