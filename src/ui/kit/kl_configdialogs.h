#pragma once
// The e-mail and FTP settings dialogs: the user keeps the settings with which
// the desktop sends mails and uploads files, and tests them (a test mail, a
// connection test). Nothing is stored before "Ok".

#include "kl_hook.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace kl {

class TqvWizardheader;

class TfrmConfigEmail : public QDialog {
public:
    explicit TfrmConfigEmail(QWidget *owner = nullptr);

    void UpdateControls();
    void btnCheckConnectionClick();
    void btnOkClick();

    QString sSection{QStringLiteral("Email")};
    QString sSender;   // the last address a test went to

    TqvWizardheader *header = nullptr;
    QRadioButton *rbSMTP = nullptr, *rbMAPI = nullptr;
    QGroupBox *gbSMTP = nullptr, *gbMAPI = nullptr, *gbMAPIOptions = nullptr;
    QLineEdit *edSMTPServer = nullptr, *edSender = nullptr, *edIMAPServer = nullptr, *edUsername = nullptr,
              *edPassword = nullptr;
    QComboBox *cbSMTPAuth = nullptr;
    QSpinBox *edSMTPPort = nullptr;
    QLabel *lbHintPortsSSL = nullptr;
    QWidget *paSMTPAuth = nullptr, *paSMTPPassword = nullptr, *paSMTPIMAP = nullptr;
    QRadioButton *rbMAPIClientOutlookSMTP = nullptr, *rbMAPIClientOutlookExchange = nullptr,
                 *rbMAPIClientOther = nullptr;
    QCheckBox *chkbxMAPIClientOutlookOpenDialog = nullptr;
    QPushButton *btnOk = nullptr, *btnCancel = nullptr, *btnCheckConnection = nullptr;
    // "E-Mail-&Quellen ...": the mail import's sources (only with the hook below).
    QPushButton *btnMailSources = nullptr;

private:
    int mapiClient() const;
};

class TfrmConfigFTP : public QDialog {
public:
    explicit TfrmConfigFTP(QWidget *owner = nullptr);

    void btnCheckConnectionClick();
    void btnOkClick();

    TqvWizardheader *header = nullptr;
    QLineEdit *edFTPHost = nullptr, *edFTPHostDir = nullptr, *edFtpusername = nullptr, *edFtpPassword = nullptr,
              *edProxy = nullptr, *edFirewallUser = nullptr, *edFirewallPassword = nullptr;
    // The spin fields take typed text as it is; the number is read on use.
    QLineEdit *edFtpTimeout = nullptr, *edFtpRetries = nullptr, *edFtpRetryDelay = nullptr, *edProxyPort = nullptr;
    QCheckBox *chkbxPassive = nullptr, *chkbxFirewallAuthenticate = nullptr;
    QComboBox *cbFirewallType = nullptr;
    QPushButton *btnOk = nullptr, *btnCancel = nullptr, *btnCheckConnection = nullptr;
};

// The settings dialog of the mail import's sources, opened from the e-mail
// settings; the program installs it (unset: the e-mail settings offer no
// button for it). True when stored.
using TKLConfigMailSources = std::function<bool(QWidget *owner)>;
THookSlot<TKLConfigMailSources> &KLConfigMailSourcesHook();

// Show the dialog modally over the active window; true when closed with "Ok".
bool ShowConfigEmail();
bool ShowConfigFTP();

} // namespace kl
