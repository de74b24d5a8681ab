#pragma once
// Mails through Outlook automation. Outlook does not run on this platform:
// no automation class is registered, no version is installed, every call
// answers "not available" (with the message of GetOutlookUnavailableText
// where one is asked for), and the mail-program senders and the mail sources
// of the mail import take Outlook's place.

#include <QString>
#include <QStringList>

namespace kl {

// Would hand the mail to Outlook (recipient, subject, body, the mail window
// instead of sending, attachment files separated by ";"). Shows the
// unavailable text as an error message and returns false.
bool KLOutlookSendMail(const QString &recipient, const QString &subject, const QString &body, bool showWindow,
                       const QString &attachments);

// False: Outlook is not available. With showMessage the reason is shown.
bool CheckOutlookAvailable(bool showMessage);

// The installed Outlook versions: none.
QStringList KLOutlookVersions();
// The installed versions, one a line ("\r\n" between): empty.
QString GetInstalledOutlookVersions();
// Whether an automation program ID resolves to a class: no class registry
// here, always false.
bool IsProgIDRegistered(const QString &progId);
// The text for an unreachable Outlook: "Outlook(32bit) ist nicht installiert
// oder kann nicht angesprochen werden.", then the installed versions when
// there are any, then the administrator line when the program runs as root.
// With show it is also shown as an error message.
QString GetOutlookUnavailableText(bool show);

} // namespace kl
