#pragma once
// The values behind the e-mail and FTP settings dialogs: the "Email" section
// of the per-user settings, the state of the mail dialog's controls for a
// choice of method and login, and the checks before an FTP connection test.
// Passwords are stored scrambled (hexadecimal text of the byte scrambler with
// the installation's key) and are never logged.

#include "qvinternetftp.h"

#include <QString>
#include <optional>

namespace kl {

// The section of the mail settings.
inline constexpr char16_t kMailSettingsSection[] = u"Email";

// The mail program choice, numbered as stored ("MAPIClient").
enum TKLMapiClient : int { mcOutlook = 0, mcOutlookExchange = 1, mcStandard = 2 };

struct TKLMailSettings {
    bool UseSMTP = false;
    QString SMTPServer;
    QString Sender;          // "Absender"
    int SMTPAuth = 3;        // TSmtpAuthType
    QString IMAPServer;      // the server of the POP3 check before SMTP
    QString Username;
    QString Password;        // in clear here; scrambled in the store
    int SMTPPort = 465;
    int MAPIClient = mcStandard;
    bool OutlookOpenDialog = false;
};

// The stored form of a password and back: its UTF-8 bytes scrambled, as hex
// text; a value stored a byte per character (not UTF-8) reads as it was.
QString KLScramblePassword(const QString &password);
QString KLUnscramblePassword(const QString &stored);

// Reads the "Email" section; missing keys take the defaults above.
TKLMailSettings KLReadMailSettings();
// Writes every key ("SMTPPort" as typed; "MAPIClient" only when one is chosen,
// i.e. 0..2).
void KLWriteMailSettings(const TKLMailSettings &settings, const QString &smtpPortText);

// What the mail dialog shows and enables for a choice.
struct TKLMailDialogState {
    bool smtpEnabled = false;      // the SMTP group and its controls
    bool smtpVisible = false;
    bool mapiVisible = false;
    bool testEnabled = false;      // "Testen"
    bool loginVisible = false;     // user name and password
    bool imapVisible = false;
    bool sslHintsVisible = false;  // the port hint
    bool outlookEnabled = false;
    QString outlookCaption;        // "Outlook" or with the not-found note
    bool mapiOptionsVisible = false;
};
TKLMailDialogState KLMailDialogStateFor(bool useSmtp, const QString &smtpServer, int authIndex, int mapiClient,
                                        bool outlookAvailable);

// The test mail's subject and text.
inline constexpr char16_t kMailTestSubject[] = u"Vantrel: Testnachricht";
inline constexpr char16_t kMailTestText[] =
    u"Wenn Sie diese Nachricht empfangen haben wurde der Vantrel korrekt eingerichtet.";

// The FTP dialog's typed values: the spin fields as text.
struct TKLFtpDialogInput {
    TQVFtpSettings values;   // texts and switches; numbers filled by KLParseFtpInput
    QString timeout, retries, retryDelay, proxyPort;
};
// Which field a refusal points at.
enum class TKLFtpField { None, Host, User, Timeout, Retries, RetryDelay, ProxyPort };
struct TKLFtpCheck {
    TKLFtpField field = TKLFtpField::None;
    QString message;   // empty: go on
};
// The numbers of the spin fields (whole numbers, a fraction cut off); a field
// that is no number gives the conversion error "'x' ist kein gültiger Integerwert".
TKLFtpCheck KLParseFtpInput(TKLFtpDialogInput &input);
// Before a connection test: host and user must be given, then the numbers.
TKLFtpCheck KLCheckFtpTestInput(TKLFtpDialogInput &input);

} // namespace kl
