/*
 * Builds the mail and FTP settings dialogs in code and runs them modally. Each constructor creates
 * the controls, fills them from the stored settings and connects the buttons; the settings are
 * written back only in btnOkClick, while the test buttons work with what the fields hold at that
 * moment. In the mail dialog each change of method, login kind, server or client passes through
 * UpdateControls, which decides what is shown and enabled. In the FTP dialog both buttons read the
 * fields through ftpInput, have them checked, and use fieldOf to focus the field a message is
 * about.
 */
#include "kl_configdialogs.h"

#include "inivalues.h"
#include "kl_formplacement.h"
#include "kl_formstyle.h"
#include "kl_inputdialogs.h"
#include "kl_notifier.h"
#include "kl_wizardheader.h"
#include "kloutlook.h"
#include "mailftpsettings.h"
#include "qvinternetftp.h"
#include "qvinternetmail.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace kl {

namespace {

// Caption, the header band on top and the layout of the body below it.
QVBoxLayout *dialogFrame(QDialog *dialog, const QString &name, const QString &caption, const QString &title,
                         const QString &text, TqvWizardheader *&header)
{
    // Must run before other widgets are laid out, because it installs the dialog's top-level
    // layout. The caller adds its groups to the returned body layout.
    dialog->setObjectName(name);
    dialog->setWindowTitle(caption);
    dialog->setMinimumWidth(560);
    auto *outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(2, 2, 2, 2);
    // Handed back through the reference parameter; the dialog is its parent and deletes it.
    header = new TqvWizardheader(dialog);
    header->setObjectName(QStringLiteral("dialogheader"));
    header->setFixedHeight(59);
    header->SetTitel(title);
    header->SetText({text});
    outer->addWidget(header);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 6, 8, 6);
    // Stretch 1 gives the body all extra height, while the header keeps its fixed 59 pixels.
    outer->addLayout(body, 1);
    return body;
}

// Form layouts nested in panels (shown by the kind of login) keep their
// fields in one line with the outer form: every label is as wide as the
// widest of them.
void alignFormFields(std::initializer_list<QFormLayout *> forms)
{
    // Two passes, since the widest label is known only after all forms have been visited. Rows
    // without a label widget, such as a panel spanning the whole row, are passed over.
    QList<QWidget *> labels;
    int width = 0;
    for (QFormLayout *form : forms)
        for (int row = 0; row < form->rowCount(); ++row)
            if (QLayoutItem *item = form->itemAt(row, QFormLayout::LabelRole); item && item->widget()) {
                labels << item->widget();
                width = std::max(width, item->widget()->sizeHint().width());
            }
    for (QWidget *label : labels)
        label->setMinimumWidth(width);
}

// The edit is created without a parent; it gets one, and with it an owner, when it is put into the
// layout of a panel or group.
QLineEdit *makeEdit(const QString &hint = {}, bool password = false)
{
    auto *e = new QLineEdit;
    e->setToolTip(hint);
    if (password)
        e->setEchoMode(QLineEdit::Password);
    return e;
}

// Hands the three buttons back through the references and leaves connecting them to the caller.
// They have no parent until the row is added to the dialog's layout. The stretch keeps the test
// button on the left and moves the other two to the right.
QHBoxLayout *buttonRow(QPushButton *&ok, QPushButton *&cancel, QPushButton *&test, const QString &testHint)
{
    auto *row = new QHBoxLayout;
    test = new QPushButton(QStringLiteral("&Testen"));
    test->setToolTip(testHint);
    ok = new QPushButton(QStringLiteral("Ok"));
    // As the default button it is pressed by the Enter key.
    ok->setDefault(true);
    cancel = new QPushButton(QStringLiteral("Abbruch"));
    row->addWidget(test);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

void info(QWidget *owner, const QString &text, const QString &caption, const QString &icon)
{
    ShowMessageOwner(owner, text, caption, TMsgDlgType::mtInformation, icon);
}

void error(QWidget *owner, const QString &text, const QString &caption)
{
    ShowMessageOwner(owner, text, caption, TMsgDlgType::mtError);
}

} // namespace

// ---- e-mail

KL_DEFINE_SLOT(KLConfigMailSourcesHook)

TfrmConfigEmail::TfrmConfigEmail(QWidget *owner) : QDialog(owner)
{
    QVBoxLayout *root =
        dialogFrame(this, QStringLiteral("frmConfigEmail"), QStringLiteral("E-Mail Einstellungen"),
                    QStringLiteral("E-Mail-Einstellungen"),
                    QStringLiteral("Bitte geben Sie die Konfigurationseinstellungen Ihres E-Mail-Servers ein"), header);

    auto *method = new QGroupBox(QStringLiteral("&Verfahren"));
    auto *methodRow = new QHBoxLayout(method);
    // Radio buttons with the same parent exclude each other. These two sit in their own group box,
    // so choosing a method does not uncheck the client chosen in the MAPI group.
    rbSMTP = new QRadioButton(QStringLiteral("&SMTP"));
    rbMAPI = new QRadioButton(QStringLiteral("&MAPI"));
    methodRow->addWidget(rbSMTP);
    methodRow->addWidget(rbMAPI);
    methodRow->addStretch();
    root->addWidget(method);

    gbSMTP = new QGroupBox(QStringLiteral("SMTP-Server"));
    auto *smtp = new QFormLayout(gbSMTP);
    edSMTPServer = makeEdit(QStringLiteral("Provider des SMTP-Server (z.B. smtp.example.com)"));
    edSender = makeEdit(QStringLiteral("Ihre E-Mail-Adresse (z.B. name@example.com)"));
    cbSMTPAuth = new QComboBox;
    // The index of the entry is what is stored as SMTPAuth and passed to KLMailDialogStateFor and
    // QVSmtpSendEmail, so the order of the entries must stay as it is.
    cbSMTPAuth->addItems({QStringLiteral("Keine"), QStringLiteral("Passwort (SMTPAuth)"),
                          QStringLiteral("POPBeforeSMTP"), QStringLiteral("Passwort verschlüsselt (SSL)")});
    cbSMTPAuth->setToolTip(QStringLiteral("Bei manchen E-Mailservern kann es notwendig sein sich erst anzumelden "
                                          "bevor eine E-Mail verschickt werden kann"));
    edSMTPPort = new QSpinBox;
    edSMTPPort->setRange(0, 65535);
    // Only a starting value; the stored port replaces it further down.
    edSMTPPort->setValue(465);
    edSMTPPort->setToolTip(QStringLiteral("Der Port des SMTP-Server. z.B. 25 o. 465 bei SSL"));
    lbHintPortsSSL = new QLabel(QStringLiteral("(z.B. SSL=465, Gmail SSL=587)"));
    auto *portRow = new QHBoxLayout;
    portRow->addWidget(edSMTPPort);
    portRow->addWidget(lbHintPortsSSL);
    portRow->addStretch();
    smtp->addRow(QStringLiteral("SMTP-Server:"), edSMTPServer);
    smtp->addRow(QStringLiteral("Absender:"), edSender);
    smtp->addRow(QStringLiteral("Authentifizierung:"), cbSMTPAuth);
    smtp->addRow(QStringLiteral("Port:"), portRow);
    // The login fields sit in nested panels, so that UpdateControls can hide the IMAP row and the
    // user and password rows separately, labels included.
    paSMTPAuth = new QWidget;
    auto *auth = new QVBoxLayout(paSMTPAuth);
    auth->setContentsMargins(0, 0, 0, 0);
    paSMTPIMAP = new QWidget;
    auto *imap = new QFormLayout(paSMTPIMAP);
    imap->setContentsMargins(0, 0, 0, 0);
    edIMAPServer = makeEdit();
    imap->addRow(QStringLiteral("IMAP-Server:"), edIMAPServer);
    paSMTPPassword = new QWidget;
    auto *login = new QFormLayout(paSMTPPassword);
    login->setContentsMargins(0, 0, 0, 0);
    edUsername = makeEdit(QStringLiteral("Anmeldename beim E-Mail-Server (z.B. name@example.com)"));
    edPassword = makeEdit({}, true);
    login->addRow(QStringLiteral("User:"), edUsername);
    login->addRow(QStringLiteral("Passwort:"), edPassword);
    auth->addWidget(paSMTPIMAP);   // at the top of its panel
    auth->addWidget(paSMTPPassword);
    smtp->addRow(paSMTPAuth);
    // Called after the last row of the three forms has been added, because the label widths are
    // measured just once.
    alignFormFields({smtp, imap, login});
    root->addWidget(gbSMTP);

    gbMAPI = new QGroupBox(QStringLiteral("MAPI-Client"));
    auto *mapi = new QVBoxLayout(gbMAPI);
    rbMAPIClientOutlookSMTP = new QRadioButton(QStringLiteral("Outlook"));
    rbMAPIClientOutlookExchange = new QRadioButton(QStringLiteral("Outlook Exchange (über Exchange-Server)"));
    // Hidden but still in use: a stored mcOutlookExchange checks it below, and mapiClient() then
    // returns that value again on Ok, unless another client is chosen.
    rbMAPIClientOutlookExchange->setVisible(false);
    // The desktop's mail program in brackets when one is known.
    const QString mailProgram = GetDefaultMailClient();
    rbMAPIClientOther = new QRadioButton(mailProgram.isEmpty()
                                             ? QStringLiteral("Standard MAPI-Client")
                                             : QStringLiteral("Standard MAPI-Client (%1)").arg(mailProgram));
    mapi->addWidget(rbMAPIClientOutlookSMTP);
    mapi->addWidget(rbMAPIClientOutlookExchange);
    mapi->addWidget(rbMAPIClientOther);
    gbMAPIOptions = new QGroupBox(QStringLiteral("Optionen"));
    auto *options = new QVBoxLayout(gbMAPIOptions);
    chkbxMAPIClientOutlookOpenDialog = new QCheckBox(QStringLiteral("E-Mail-Dialog öffnen vor dem Senden"));
    options->addWidget(chkbxMAPIClientOutlookOpenDialog);
    mapi->addWidget(gbMAPIOptions);
    mapi->addStretch();
    root->addWidget(gbMAPI, 1);
    QHBoxLayout *buttons = buttonRow(btnOk, btnCancel, btnCheckConnection, QStringLiteral("Testemail verschicken"));
    btnMailSources = new QPushButton(QStringLiteral("E-Mail-&Quellen ..."));
    btnMailSources->setObjectName(QStringLiteral("btnMailSources"));
    btnMailSources->setToolTip(QStringLiteral("Die Ordner und Postfächer, aus denen E-Mails importiert werden"));
    // Index 1 is the place right after the test button and before the stretch, so both stand on
    // the left.
    buttons->insertWidget(1, btnMailSources);
    // Shown only if the hook is filled while the dialog is being built. The click handler asks the
    // hook again and does nothing if it is empty by then.
    btnMailSources->setVisible(bool(KLConfigMailSourcesHook().get()));
    root->addLayout(buttons);

    // The fields are filled before the signals are connected, so loading does not run
    // UpdateControls for each field; the single call at the end of the constructor does it for
    // all.
    const TKLMailSettings m = KLReadMailSettings();
    (m.UseSMTP ? rbSMTP : rbMAPI)->setChecked(true);
    edSMTPServer->setText(m.SMTPServer);
    edSender->setText(m.Sender);
    cbSMTPAuth->setCurrentIndex(m.SMTPAuth);
    edIMAPServer->setText(m.IMAPServer);
    edUsername->setText(m.Username);
    edPassword->setText(m.Password);
    edSMTPPort->setValue(m.SMTPPort);
    switch (m.MAPIClient) {
    case mcOutlook: rbMAPIClientOutlookSMTP->setChecked(true); break;
    case mcOutlookExchange: rbMAPIClientOutlookExchange->setChecked(true); break;
    // Every other stored value, including the -1 that mapiClient() can return, ends up at the
    // standard client, so one of the three is checked from here on.
    default: rbMAPIClientOther->setChecked(true); break;
    }
    chkbxMAPIClientOutlookOpenDialog->setChecked(m.OutlookOpenDialog);

    // Switching between two buttons emits toggled for both, so UpdateControls may run twice for
    // one click. That works because it derives everything from the present state of the controls.
    for (QRadioButton *b : {rbSMTP, rbMAPI, rbMAPIClientOutlookSMTP, rbMAPIClientOutlookExchange, rbMAPIClientOther})
        connect(b, &QRadioButton::toggled, this, [this] { UpdateControls(); });
    connect(cbSMTPAuth, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });
    connect(edSMTPServer, &QLineEdit::textChanged, this, [this] { UpdateControls(); });
    connect(btnCheckConnection, &QPushButton::clicked, this, [this] { btnCheckConnectionClick(); });
    connect(btnMailSources, &QPushButton::clicked, this, [this] {
        if (const TKLConfigMailSources open = KLConfigMailSourcesHook().get())
            open(this);
    });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    ApplyFormStyle(this);
    UpdateControls();
    // Placed last, when the style is applied and the visible panels, and with them the size the
    // dialog asks for, are settled.
    PlaceFormOnOwner(this);
}

// Translates the checked client button into the value that is stored. -1 means that none is
// checked.
int TfrmConfigEmail::mapiClient() const
{
    if (rbMAPIClientOutlookSMTP->isChecked())
        return mcOutlook;
    if (rbMAPIClientOutlookExchange->isChecked())
        return mcOutlookExchange;
    return rbMAPIClientOther->isChecked() ? mcStandard : -1;
}

// Applies the state that KLMailDialogStateFor computes from the current inputs. It remembers
// nothing between calls, so any handler may call it after changing a control.
void TfrmConfigEmail::UpdateControls()
{
    // The && skips CheckOutlookAvailable while SMTP is chosen; Outlook is looked up only for the
    // MAPI method.
    const TKLMailDialogState st =
        KLMailDialogStateFor(rbSMTP->isChecked(), edSMTPServer->text(), cbSMTPAuth->currentIndex(), mapiClient(),
                             !rbSMTP->isChecked() && CheckOutlookAvailable(false));
    gbSMTP->setEnabled(st.smtpEnabled);
    btnCheckConnection->setEnabled(st.testEnabled);
    gbMAPI->setVisible(st.mapiVisible);
    gbSMTP->setVisible(st.smtpVisible);
    paSMTPAuth->setVisible(st.smtpVisible);
    // These two lie inside paSMTPAuth, so they appear only if that panel is visible as well.
    paSMTPPassword->setVisible(st.loginVisible);
    paSMTPIMAP->setVisible(st.imapVisible);
    lbHintPortsSSL->setVisible(st.sslHintsVisible);
    // With SMTP chosen the state was computed without looking for Outlook, so the button's caption
    // and enabling are applied only when the MAPI group is shown.
    if (st.mapiVisible) {
        rbMAPIClientOutlookSMTP->setEnabled(st.outlookEnabled);
        rbMAPIClientOutlookSMTP->setText(st.outlookCaption);
    }
    gbMAPIOptions->setVisible(st.mapiOptionsVisible);
}

// Sends a test message with the values now in the fields, not the stored ones, and reports success
// or failure. With SMTP the address in sSender is passed twice; with MAPI the user is asked for
// the recipient.
void TfrmConfigEmail::btnCheckConnectionClick()
{
    const QString caption = QStringLiteral("Testnachricht");
    // An empty field leaves sSender as it was, so an address entered in an earlier test is used
    // again.
    if (!edSender->text().isEmpty())
        sSender = edSender->text();
    const QString subject = QString::fromUtf16(kMailTestSubject);
    bool sent = false;
    if (rbSMTP->isChecked()) {
        sent = QVSmtpSendEmail(nullptr, QString(), sSender, sSender, QStringLiteral("Vantrel"), edSMTPServer->text(),
                               subject, QString::fromUtf16(kMailTestText), edIMAPServer->text(), edUsername->text(),
                               edPassword->text(), cbSMTPAuth->currentIndex(), edSMTPPort->value());
    } else {
        QString recipient = sSender;
        // The prompt starts with sSender. When it returns false, the test ends without a message
        // and sSender stays unchanged.
        if (!desktop::InputTextFormNoOwner(QStringLiteral("Empfänger"), QStringLiteral("E-Mail"), recipient, false, 250))
            return;
        // Kept as the suggestion for the next test, unless the sender field is filled, which then
        // replaces it above.
        sSender = recipient;
        if (rbMAPIClientOutlookSMTP->isChecked() || rbMAPIClientOutlookExchange->isChecked())
            return;   // Outlook is not driven on this platform
        sent = QVMapiSendEmail(nullptr, QString(), recipient, QString(), subject, QString(), false);
    }
    if (sent)
        info(this, QStringLiteral("E-Mail wurde verschickt"), caption, QStringLiteral("icoOK"));
    else
        error(this, QStringLiteral("E-Mail konnte nicht verschickt werden"), caption);
}

void TfrmConfigEmail::btnOkClick()
{
    TKLMailSettings m;
    m.UseSMTP = rbSMTP->isChecked();
    m.SMTPServer = edSMTPServer->text();
    m.Sender = edSender->text();
    m.SMTPAuth = cbSMTPAuth->currentIndex();
    m.IMAPServer = edIMAPServer->text();
    m.Username = edUsername->text();
    m.Password = edPassword->text();
    m.MAPIClient = mapiClient();
    m.OutlookOpenDialog = chkbxMAPIClientOutlookOpenDialog->isChecked();
    // The port is passed separately as the spin box's text; m.SMTPPort is not set here. accept()
    // follows without a condition, so the dialog closes after this call.
    KLWriteMailSettings(m, edSMTPPort->text());
    accept();
}

// ---- FTP

TfrmConfigFTP::TfrmConfigFTP(QWidget *owner) : QDialog(owner)
{
    QVBoxLayout *root =
        dialogFrame(this, QStringLiteral("frmConfigFTP"), QStringLiteral("FTP Einstellungen"),
                    QStringLiteral("FTP-Server-Einstellungen"),
                    QStringLiteral("Bitte geben Sie die Konfigurationseinstellungen Ihres FTP-Servers ein"), header);

    auto *server = new QGroupBox(QStringLiteral("FTP-Server"));
    auto *sf = new QFormLayout(server);
    edFTPHost = makeEdit();
    edFTPHostDir = makeEdit();
    edFtpusername = makeEdit();
    edFtpPassword = makeEdit({}, true);
    sf->addRow(QStringLiteral("Host:"), edFTPHost);
    sf->addRow(QStringLiteral("Verzeichnis"), edFTPHostDir);
    sf->addRow(QStringLiteral("User:"), edFtpusername);
    sf->addRow(QStringLiteral("Passwort:"), edFtpPassword);
    root->addWidget(server);

    // Makes plain line edits with a length limit, not spin boxes. They can be empty or hold
    // letters, which is why ftpInput passes their content on as text to be checked. A limit of 1
    // leaves room for 0 to 9, a limit of 3 for up to 999.
    const auto spin = [](int maxDigits, const QString &hint) {
        auto *e = makeEdit(hint);
        e->setMaxLength(maxDigits);
        e->setMaximumWidth(60);
        return e;
    };
    // QFormLayout sets a buddy itself only when the field is a widget given with a text label.
    // Here the field is a layout, so without this call the accelerators in the labels would lead
    // nowhere.
    const auto buddy = [](const QString &text, QWidget *w) {
        auto *label = new QLabel(text);
        label->setBuddy(w);
        return label;
    };
    // The stretch keeps the narrow field and its unit on the left; an empty unit just leaves out
    // the second label.
    const auto withUnit = [](QWidget *w, const QString &unit) {
        auto *row = new QHBoxLayout;
        row->addWidget(w);
        if (!unit.isEmpty())
            row->addWidget(new QLabel(unit));
        row->addStretch();
        return row;
    };
    auto *transfer = new QGroupBox(QStringLiteral("&Transfer"));
    auto *tf = new QFormLayout(transfer);
    edFtpTimeout = spin(3, QStringLiteral("Time out for ftp transfer"));
    edFtpRetries = spin(1, QStringLiteral("Retries of ftp transfer before error message"));
    edFtpRetryDelay = spin(3, QStringLiteral("Delay between retries"));
    chkbxPassive = new QCheckBox(QStringLiteral("Passiv"));
    tf->addRow(buddy(QStringLiteral("FTP Time-&out:"), edFtpTimeout), withUnit(edFtpTimeout, QStringLiteral("Sek.")));
    tf->addRow(buddy(QStringLiteral("FTP &Wiederh.:"), edFtpRetries), withUnit(edFtpRetries, {}));
    tf->addRow(buddy(QStringLiteral("Verzögerung:"), edFtpRetryDelay),
               withUnit(edFtpRetryDelay, QStringLiteral("min.")));
    tf->addRow(chkbxPassive);
    auto *proxy = new QGroupBox(QStringLiteral("&Proxy"));
    auto *pf = new QFormLayout(proxy);
    edProxy = makeEdit();
    edProxyPort = spin(5, {});
    pf->addRow(QStringLiteral("Proxy:"), edProxy);
    pf->addRow(QStringLiteral("Port:"), edProxyPort);
    auto *middle = new QHBoxLayout;
    middle->addWidget(transfer);
    middle->addWidget(proxy);
    root->addLayout(middle);

    auto *firewall = new QGroupBox(QStringLiteral("&Firewall"));
    auto *ff = new QFormLayout(firewall);
    cbFirewallType = new QComboBox;
    // As with the mail login, the entry's index is the stored value (FWType), so the order
    // matters: Off is 0, User is 3.
    cbFirewallType->addItems({QStringLiteral("Off"), QStringLiteral("Open"), QStringLiteral("Site"),
                              QStringLiteral("User")});
    edFirewallUser = makeEdit();
    edFirewallPassword = makeEdit({}, true);
    chkbxFirewallAuthenticate = new QCheckBox(QStringLiteral("Authenticate"));
    ff->addRow(QStringLiteral("Type:"), cbFirewallType);
    ff->addRow(QStringLiteral("User:"), edFirewallUser);
    ff->addRow(QStringLiteral("Passwort:"), edFirewallPassword);
    ff->addRow(chkbxFirewallAuthenticate);
    root->addWidget(firewall);
    root->addLayout(buttonRow(btnOk, btnCancel, btnCheckConnection, QStringLiteral("Verbindung testen")));
    // Replaces the caption set by buttonRow with one without accelerator, since Alt+T belongs to
    // the transfer group in this dialog.
    btnCheckConnection->setText(QStringLiteral("Testen"));

    const TQVFtpSettings s = ReadFtpSettings();
    edFTPHost->setText(s.Host);
    edFTPHostDir->setText(s.HostDir);
    edFtpusername->setText(s.Username);
    edFtpPassword->setText(s.Password);
    edFtpTimeout->setText(QString::number(s.Timeout));
    edFtpRetries->setText(QString::number(s.Retries));
    edFtpRetryDelay->setText(QString::number(s.RetryDelay));
    edProxy->setText(s.Proxy);
    edProxyPort->setText(QString::number(s.ProxyPort));
    chkbxPassive->setChecked(s.Passive);
    cbFirewallType->setCurrentIndex(s.FWType);
    edFirewallUser->setText(s.FWUserID);
    edFirewallPassword->setText(s.FWPassword);
    chkbxFirewallAuthenticate->setChecked(s.FWAuthenticate);

    connect(btnCheckConnection, &QPushButton::clicked, this, [this] { btnCheckConnectionClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    ApplyFormStyle(this);
    PlaceFormOnOwner(this);
}

namespace {

// Collects the fields for both buttons. Texts, flags and the firewall index go straight into
// values, but the four numbers stay text; the callers pass the result through a check before they
// use the numbers in values.
TKLFtpDialogInput ftpInput(const TfrmConfigFTP &f)
{
    TKLFtpDialogInput in;
    in.values.Host = f.edFTPHost->text();
    in.values.HostDir = f.edFTPHostDir->text();
    in.values.Username = f.edFtpusername->text();
    in.values.Password = f.edFtpPassword->text();
    in.values.Proxy = f.edProxy->text();
    in.values.Passive = f.chkbxPassive->isChecked();
    in.values.FWType = f.cbFirewallType->currentIndex();
    in.values.FWUserID = f.edFirewallUser->text();
    in.values.FWPassword = f.edFirewallPassword->text();
    in.values.FWAuthenticate = f.chkbxFirewallAuthenticate->isChecked();
    in.timeout = f.edFtpTimeout->text();
    in.retries = f.edFtpRetries->text();
    in.retryDelay = f.edFtpRetryDelay->text();
    in.proxyPort = f.edProxyPort->text();
    return in;
}

// Finds the edit a check message refers to. None gives nullptr, so callers must test the result
// before setting the focus. There is no default branch, which lets compilers warn when the
// enumeration grows.
QLineEdit *fieldOf(const TfrmConfigFTP &f, TKLFtpField field)
{
    switch (field) {
    case TKLFtpField::Host: return f.edFTPHost;
    case TKLFtpField::User: return f.edFtpusername;
    case TKLFtpField::Timeout: return f.edFtpTimeout;
    case TKLFtpField::Retries: return f.edFtpRetries;
    case TKLFtpField::RetryDelay: return f.edFtpRetryDelay;
    case TKLFtpField::ProxyPort: return f.edProxyPort;
    case TKLFtpField::None: break;
    }
    return nullptr;
}

} // namespace

// Tries a connection with the fields as they are and stores nothing. A message from the check
// stops the test before any connection is attempted.
void TfrmConfigFTP::btnCheckConnectionClick()
{
    const QString caption = QStringLiteral("Verbindungstest");
    TKLFtpDialogInput in = ftpInput(*this);
    const TKLFtpCheck check = KLCheckFtpTestInput(in);
    if (!check.message.isEmpty()) {
        if (QLineEdit *e = fieldOf(*this, check.field))
            e->setFocus();
        // Messages about host or user appear as information, those about the number fields as
        // errors.
        if (check.field == TKLFtpField::Host || check.field == TKLFtpField::User)
            info(this, check.message, caption, QStringLiteral("icoInfo"));
        else
            error(this, check.message, caption);
        return;
    }
    // Read only after the check has passed, because ftpInput leaves the numbers in values unset.
    const TQVFtpSettings &v = in.values;
    if (QVFtpCheckConnection(v.Host, v.Username, v.Password, 21, v.Timeout, v.Retries, v.RetryDelay, v.Proxy,
                             v.ProxyPort, 0, v.FWType, v.FWUserID, v.FWPassword, v.FWAuthenticate, v.Passive))
        info(this, QStringLiteral("FTP-Verbindungstest ok"), caption, QStringLiteral("icoOK"));
    else
        error(this, QStringLiteral("FTP-Verbindungstest fehlgeschlagen"), caption);
}

// Checks with KLParseFtpInput instead of the check used for the test. After a message accept() is
// not reached, so the dialog stays open with the input intact for correction.
void TfrmConfigFTP::btnOkClick()
{
    TKLFtpDialogInput in = ftpInput(*this);
    const TKLFtpCheck check = KLParseFtpInput(in);
    if (!check.message.isEmpty()) {
        // Nothing is stored while a number field holds no number.
        if (QLineEdit *e = fieldOf(*this, check.field))
            e->setFocus();
        error(this, check.message, QStringLiteral("FTP Einstellungen"));
        return;
    }
    WriteFtpSettings(in.values);
    accept();
}

// Runs the dialog modally and returns true only after Ok, when the settings have been written;
// cancelling or closing gives false. Without an active window the dialog has no owner.
bool ShowConfigEmail()
{
    TfrmConfigEmail form(QApplication::activeWindow());
    // Runs after the constructor's own PlaceFormOnOwner, so this placement is the later one.
    CenterFormOnOwner(&form);
    return form.exec() == QDialog::Accepted;
}

// Works like ShowConfigEmail: true means that the FTP input passed its check and was stored.
bool ShowConfigFTP()
{
    TfrmConfigFTP form(QApplication::activeWindow());
    CenterFormOnOwner(&form);
    return form.exec() == QDialog::Accepted;
}

} // namespace kl
