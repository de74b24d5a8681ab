#pragma once
// The e-mail queue: mails the system sends on its own are stored in table
// "emails" and sent later by a send run over SMTP with the SMTP settings of
// the system settings. A mail that fails is retried by the next runs until it
// has failed five times; each failure is written to table "emaillog", which
// can be exported as a text file and cleared. One process-wide sender serves
// the queue (KLEmailSender).

#include "kl_datetime.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <future>
#include <memory>

class QObject;

namespace kl {

class TKLADConnection;

// The outcome of a send run: each processed mail overwrites it, so a run whose
// early mail fails and whose last one is sent ends with 0.
enum TEmailSendStatus : quint8 {
    essSent = 0,         // the last mail processed was sent
    essFailed = 1,       // the last mail processed failed
    essNothing = 255,    // nothing sent and nothing failed (also: empty queue, not initialised)
};

// A mail with 5 failures or more is given up: it stays in the table unsent.
inline constexpr int KLEmailMaxFailures = 5;
// A send run claims each mail before it sends it ("date_tobesend": not before
// this time may another run take it) for this long; a run that died while
// sending leaves the mail to the runs after that time.
inline constexpr int KLEmailClaimSeconds = 15 * 60;

// The SMTP settings a send uses, read from the system settings.
struct TKLEmailSmtpSettings {
    bool serverActive = false;
    QString server;
    int port = 465;
    QString username;
    QString password;
    bool useTls = true;
    QString defaultSendername;
    QString defaultSenderAddress;

    // The values of the process-wide system settings now (the defaults when
    // there are none).
    static TKLEmailSmtpSettings FromSystemSettings();
    // Server, user name and password set and the server switched on.
    bool Complete() const;
};

class TKLEmailSender {
public:
    // Counters and times 0, no background task; then Initialize.
    TKLEmailSender();
    // Waits for the background send started last, then frees the object.
    ~TKLEmailSender();
    TKLEmailSender(const TKLEmailSender &) = delete;
    TKLEmailSender &operator=(const TKLEmailSender &) = delete;

    std::shared_future<void> bgtasksend;   // the last background send; invalid when none was started
    int ErrorCount = 0;                    // mails that failed in the last send run
    int SendCount = 0;                     // mails sent in the last send run
    TDateTime SendStartTime = 0;
    TDateTime SendEndTime = 0;
    TDateTime SendDuration = 0;            // SendEndTime minus SendStartTime
    bool IsInitialized = false;            // while false nothing is queued, sent or exported

    void Initialize() { IsInitialized = true; }

    // Queues one mail on the connection (none: the main connection). An empty
    // sender_nr stands for the current user; the sender's name and address are
    // the default ones of the SMTP settings. Attachments are not kept. False
    // when not initialised or sender_nr is no key; database errors raise.
    bool AddEmail(const QString &sender_nr, const QString &ToAddresses, const QString &CCAddresses,
                  const QString &BCCAddresses, const QString &Subject, const QString &EmailBody, bool IsBodyHtml,
                  const QStringList &Attachments = {}, TKLADConnection *adc = nullptr);

    // Sends one mail now. Address lists are split at commas; every piece is
    // trimmed and empty pieces are dropped. False, nothing sent, when the
    // SMTP settings are incomplete or the message cannot be built (the
    // message "Email Builder Exception : ..." is shown); a connection, login,
    // TLS or protocol failure raises EMailError.
    bool SendEmail(const QString &FromName, const QString &FromAddress, const QString &ToAddresses,
                   const QString &CCAddresses, const QString &BCCAddresses, const QString &Subject,
                   const QString &EmailBody, bool IsBodyHtml, const QStringList &Attachments = {});

    // One send run over the waiting mails of the current user (and those
    // without user), oldest first, on the connection (none: the main one).
    // Each mail is claimed first (a mail another run has claimed is left to
    // it) and keeps its Message-ID ("mailUID") from its first try on. A mail
    // whose fields could start a header of their own counts as failed.
    TEmailSendStatus SendEmailsSilent(TKLADConnection *adc = nullptr);
    // SendEmailsSilent, then "E-Mails verschickt" (status 0) or "Fehler:
    // E-Mails nicht verschickt" through the notifier. `owner` is not used.
    TEmailSendStatus SendEmailsMessage(void *owner = nullptr);
    // Runs a send run as a task of the thread pool, on a connection of its own
    // to the main connection's database, and afterwards hands the status to
    // HandleResult in the thread that called this one (a queued call; that
    // thread needs an event loop). The counters and times are set there, just
    // before HandleResult runs. A task started before is waited for first.
    void SendEmailsInBackground(std::function<void(TEmailSendStatus)> HandleResult);
    // Waits until the background send started last has ended (its queued
    // result may still be pending).
    void WaitForBackgroundSend();

    // Appends one row to "emaillog"; false when it could not be stored (the
    // failure is not reported).
    bool AddErrorlog(const QString &email_nr, const QString &errormessage, int errorcode,
                     TKLADConnection *adc = nullptr);
    // Writes the error log (not cancelled entries, newest first) to the file
    // (empty: "klemaillog.txt" in the temporary folder) as UTF-8 text with CR
    // LF line ends, readable by its owner only. DatumVon > 0: entries from
    // that day on; DatumBis > 0: entries up to the end of that day. A set
    // user_nr takes only the entries of that user's mails. Errors are shown
    // ("Fehler beim Export des Emaillogs"); ShowLogbuch opens the file. Always 0.
    int ErrorlogExport(const QString &fname, bool ShowLogbuch, const QString &user_nr, TDateTime DatumVon,
                       TDateTime DatumBis);
    // Deletes every row of "emaillog"; false after a database error (shown).
    bool ErrorlogClear();

private:
    struct RunResult;
    static RunResult runQueue(TKLADConnection &adc, const QString &userNr, const TKLEmailSmtpSettings &settings,
                       QStringList *builderErrors);
    void takeResult(const RunResult &result);

    std::unique_ptr<QObject> m_resultTarget;   // lives in the thread that started the background send
};

// The process-wide sender: created (and initialised) at the first call, freed
// by KLEmailSenderFinalize or at process exit, each waiting for its
// background send. None after KLEmailSenderFinalize until the next
// KLEmailSenderInitialize.
TKLEmailSender *KLEmailSender();
void KLEmailSenderInitialize();
void KLEmailSenderFinalize();

// Queues a mail to the user's address (users.email) from the current user.
// False, nothing queued, when the user has no address, the subject is empty,
// the SMTP server is switched off or there is no initialised sender.
bool KLQueueEmailToUser(const QString &user_nr, const QString &Subject, const QString &EmailBody, bool IsBodyHtml,
                        const QStringList &Attachments = {});

} // namespace kl
