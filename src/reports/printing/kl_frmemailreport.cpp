/*
 * Lets the user check and change the recipient, subject and text of an e-mail before it is sent.
 * ShowEmailReportDialog loads a copy of the print options into the form, chooses between employee
 * and client, and writes the options back only after OK. A choice in either picker replaces the
 * address field, which stays open to typing. The message box itself is read-only: a click opens
 * the separate text editor. OK runs through btnOkClick, which stores the text before it closes the
 * dialog, and the accepted signal then collects the fields while the form still exists.
 */
#include "kl_frmemailreport.h"

#include "clientrecords.h"
#include "contacttexts.h"
#include "guidkeys.h"
#include "kl_emailreport.h"
#include "kl_inputdialogs.h"
#include "kl_mrucombobox.h"
#include "kl_notifier.h"
#include "kl_pickclient.h"
#include "kl_pickuser.h"
#include "kl_printrules.h"
#include "kl_wizardheader.h"
#include "klincludes.h"
#include "kluserparams.h"
#include "lookups.h"
#include "modelvalues.h"
#include "objectnames.h"
#include "rights.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kl {

namespace {

// Holds the last recipient and the preset for the kind of recipient. The message text is kept
// elsewhere, in the section that belongs to the print options.
const QString kSection = QStringLiteral("EmailReport");

// Sets the object name and passes the widget on with its own type, so that creating, naming and
// assigning fit in one expression.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The buddy receives the focus when the user presses the letter marked with "&" in the label.
QLabel *buddyLabel(QWidget *parent, const char *name, const QString &text, QWidget *buddy)
{
    auto *label = named(new QLabel(text, parent), name);
    label->setBuddy(buddy);
    return label;
}

// The text of the box with the line breaks the stored and sent texts use.
QString memoText(const QPlainTextEdit *memo)
{
    QString text = memo->toPlainText();
    // Brings everything to "\n" first. Otherwise an existing "\r\n" would turn into "\r\r\n" in
    // the next step.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

} // namespace

TFrmEmailReport::TFrmEmailReport(QWidget *owner) : TfrmKLBaseDialog(owner, QStringLiteral("FrmEmailReport"))
{
    setWindowTitle(QStringLiteral("E-Mailreport senden"));
    dialogheader->SetTitel(QStringLiteral("E-Mailtext bearbeiten"));
    dialogheader->SetText({QStringLiteral("Prüfen Sie Empfänger, Betreff und Text der E-Mail.")});
    CenterOnOwner = true;
    SetHelpTopic(QStringLiteral("email_report.htm"));

    auto *content = named(new QWidget(paMain), "paContent");
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(12, 8, 12, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);

    // Who gets the mail: employees or a contact of a client.
    paRecepient = named(new QWidget(content), "paRecepient");
    auto *recepientRow = new QGridLayout(paRecepient);
    recepientRow->setContentsMargins(0, 0, 0, 0);
    rbUser = named(new QRadioButton(QStringLiteral("&Mitarbeiter"), paRecepient), "rbUser");
    rbClient = named(new QRadioButton(QStringLiteral("&Kunde"), paRecepient), "rbClient");
    auto *kinds = new QButtonGroup(paRecepient);
    kinds->addButton(rbUser);
    kinds->addButton(rbClient);
    pickUser = named(new TKLPickUser(paRecepient), "pickUser");
    pickContact = named(new TKLPickContact(paRecepient), "pickContact");
    recepientRow->addWidget(rbUser, 0, 0);
    recepientRow->addWidget(rbClient, 0, 1);
    // The two pickers have rows of their own, but DisplayStatus shows only the one that belongs to
    // the checked button, and a hidden one takes no room.
    recepientRow->addWidget(pickUser, 1, 0, 1, 3);
    recepientRow->addWidget(pickContact, 2, 0, 1, 3);
    recepientRow->setColumnStretch(2, 1);
    grid->addWidget(paRecepient, 0, 1);

    cbEmail = named(new TqvKLMRUComboBox(content), "cbEmail");
    cbEmail->setEditable(true);
    cbEmail->SetSection(QStringLiteral("MRUEmail"));
    grid->addWidget(buddyLabel(content, "lbEmail", QStringLiteral("&E-Mail-Adresse"), cbEmail), 1, 0);
    grid->addWidget(cbEmail, 1, 1);

    cbSubject = named(new TqvKLMRUComboBox(content), "cbSubject");
    cbSubject->setEditable(true);
    cbSubject->SetSection(QStringLiteral("MRUEmailSubject"));
    grid->addWidget(buddyLabel(content, "lbSubject", QStringLiteral("&Betreff"), cbSubject), 2, 0);
    grid->addWidget(cbSubject, 2, 1);

    // The label "Text" with the phrase switch level with it at the right.
    memText = named(KLCreateInputMemo(content, kltpEmail), "memText");
    memText->setReadOnly(true);
    memText->setToolTip(QStringLiteral("Klicken Sie in den Text, um ihn zu bearbeiten"));
    // Mouse events of a scroll area arrive at its viewport, so a filter on memText itself would
    // not see the clicks.
    memText->viewport()->installEventFilter(this);
    lbText = buddyLabel(content, "lbText", QStringLiteral("&Text"), memText);
    chkbxAddTextphrase = named(new QCheckBox(QStringLiteral("Als Textbaustein aufnehmen"), content),
                               "chkbxAddTextphrase");
    auto *textRow = new QHBoxLayout;
    textRow->addWidget(lbText);
    textRow->addStretch(1);
    textRow->addWidget(chkbxAddTextphrase);
    grid->addLayout(textRow, 3, 0, 1, 2);
    grid->addWidget(memText, 4, 0, 1, 2);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);

    // The attachment and the button that opens it.
    bvAttachment = named(new QFrame(content), "bvAttachment");
    bvAttachment->setFrameShape(QFrame::HLine);
    bvAttachment->setFrameShadow(QFrame::Sunken);
    grid->addWidget(bvAttachment, 5, 0, 1, 2);
    paAttachment = named(new QWidget(content), "paAttachment");
    auto *attachmentRow = new QHBoxLayout(paAttachment);
    attachmentRow->setContentsMargins(0, 0, 0, 0);
    lbAttachment = named(new QLabel(paAttachment), "lbAttachment");
    btnShow = named(new QPushButton(QStringLiteral("Bericht &anzeigen"), paAttachment), "btnShow");
    attachmentRow->addWidget(lbAttachment, 1);
    attachmentRow->addWidget(btnShow);
    grid->addWidget(paAttachment, 6, 0, 1, 2);

    static_cast<QVBoxLayout *>(paMain->layout())->insertWidget(0, content, 1);

    chkbxAddTextphrase->setVisible(KLHasRight(QString::fromUtf16(kRightCreateTextphrases)));

    // The base's direct way to accept is cut; otherwise the dialog could close without btnOkClick
    // having stored the text and filled in the contact's name.
    disconnect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnShow, &QPushButton::clicked, this, [this] { ShowPdfFile(FileName); });
    connect(cbEmail, &QComboBox::editTextChanged, this, [this] { DisplayStatus(); });
    connect(cbSubject, &QComboBox::editTextChanged, this, [this] { DisplayStatus(); });
    connect(memText, &QPlainTextEdit::textChanged, this, [this] { DisplayStatus(); });
    // clicked comes from the user only, not from setChecked. Code that sets a button has to call
    // ContactSelected or UsersSelected itself, as ShowEmailReportDialog does.
    connect(rbClient, &QRadioButton::clicked, this, [this] {
        ContactSelected();
        DisplayStatus();
    });
    connect(rbUser, &QRadioButton::clicked, this, [this] {
        UsersSelected();
        DisplayStatus();
    });
    pickContact->OnSelectionChanged = [this](QObject *) {
        ContactSelected();
        DisplayStatus();
    };
    pickUser->OnSelectionChanged = [this](QObject *) {
        // A pick replaces the whole list: if the caller gave "A;B" and the user picks C, only C is
        // left.
        UserKeys = pickUser->user_nr();
        UsersSelected();
        DisplayStatus();
    };

    setMinimumSize(480, 420);
    resize(560, 520);
}

void TFrmEmailReport::Setup(const TKLPrintOptions &options, const QString &fileName)
{
    // A copy, so the caller's record is untouched while the dialog is open and after a cancel.
    MyPrintOptions = options;
    FileName = fileName;
}

void TFrmEmailReport::DisplayStatus()
{
    if (!btnOk)
        return;
    // Address and subject must hold more than spaces. An empty text is allowed, and the form of
    // the address is not checked.
    btnOk->setEnabled(!cbEmail->currentText().trimmed().isEmpty() && !cbSubject->currentText().trimmed().isEmpty());
    // The path must lead to an existing regular file; for a folder or a missing file the
    // attachment row and its line disappear.
    const bool fileExists = !FileName.isEmpty() && QFileInfo(FileName).isFile();
    btnShow->setEnabled(fileExists);
    paAttachment->setVisible(fileExists);
    bvAttachment->setVisible(fileExists);
    pickContact->setVisible(rbClient->isChecked());
    pickUser->setVisible(rbUser->isChecked());
}

void TFrmEmailReport::ContactSelected()
{
    if (!rbClient->isChecked())
        return;
    const QString contactNr = pickContact->contact_nr();
    if (!KLModelRowKey(contactNr))
        return;   // nothing chosen: the address typed or proposed stays
    const QString emails = GetContactEmails(contactNr);
    // A contact without an address leaves the field as it is and only brings a message.
    if (!emails.isEmpty()) {
        cbEmail->setCurrentText(emails);
        return;
    }
    ShowMessageOwner(this, KLContactWithoutEmailText(KLGetContactname(contactNr)), QStringLiteral("Hinweis"),
                     TMsgDlgType::mtInformation);
}

void TFrmEmailReport::UsersSelected()
{
    if (!rbUser->isChecked() || UserKeys.trimmed().isEmpty())
        return;   // nobody chosen: the address typed or proposed stays
    QStringList missing;
    // One call gathers the addresses and the notes on employees who have none. The notes are
    // shown, but the addresses collected replace the field all the same.
    const QString emails = KLCollectUserEmails(UserKeys, &missing);
    if (!missing.isEmpty())
        ShowMessageOwner(this, missing.join(QStringLiteral("\r\n")), QStringLiteral("Hinweis"),
                         TMsgDlgType::mtInformation);
    cbEmail->setCurrentText(emails);
}

void TFrmEmailReport::FormShow()
{
    raise();
    activateWindow();
    cbEmail->Open(true);
    cbSubject->Open(true);
    // The stored text steps in only when the caller gave none. It may still hold its placeholders,
    // which is why ShowEmailReport fills them again after the dialog.
    if (memText->toPlainText().isEmpty())
        memText->setPlainText(KLReadEmailReportText(MyPrintOptions));

    // The focus goes to the first field still blank, in the order address, subject, text.
    if (cbEmail->currentText().trimmed().isEmpty())
        cbEmail->setFocus();
    else if (cbSubject->currentText().trimmed().isEmpty())
        cbSubject->setFocus();
    else
        memText->setFocus();

    // The name without its folder serves for the label and the tool tip; btnShow opens the full
    // path.
    const QString shortName = QFileInfo(FileName).fileName();
    btnShow->setToolTip(shortName);
    lbAttachment->setText(QStringLiteral("Anhang: ") + shortName);
    paAttachment->setVisible(!FileName.isEmpty());
    // Only the invoice case sets the captions; otherwise those from the constructor stay.
    if (KLIsInvoiceAttachment(FileName)) {
        btnShow->setText(QStringLiteral("Rechnung anzeigen"));
        setWindowTitle(QStringLiteral("Rechnung per E-Mail senden"));
    }
    DisplayStatus();
}

void TFrmEmailReport::btnOkClick()
{
    // Holds for calls that do not come from the button, too: with a blank address or subject
    // nothing is stored and the dialog stays open.
    if (!btnOk->isEnabled())
        return;
    QString text = memoText(memText);
    // The box is hidden from users without the right to create phrases, so a tick counts only
    // while it can be seen. The phrase is taken before the contact's name goes in and can serve
    // for other contacts.
    if (chkbxAddTextphrase->isVisible() && chkbxAddTextphrase->isChecked())
        KLAddTextphrase(text, kltpEmail, false);
    KLWriteEmailReportText(MyPrintOptions, text);
    // The stored text keeps the placeholder; the mail gets the contact's name.
    const QString contactNr = pickContact->contact_nr();
    // Only a mail to a client's contact gets the name. "Hallo %CONTACTNAME%" is stored like that
    // and sent with the name in place of the mark; for employees the mark stays.
    if (rbClient->isChecked() && KLModelRowKey(contactNr))
        text = KLFillEmailContactname(text, KLGetContactname(contactNr));
    // The accepted handler reads the message from the memo, so the filled text has to be back in
    // it before accept is called.
    memText->setPlainText(text);
    cbEmail->SaveTextToMRU(true);
    cbSubject->SaveTextToMRU(true);
    accept();
}

void TFrmEmailReport::showEvent(QShowEvent *event)
{
    TfrmKLBaseDialog::showEvent(event);
    // A dialog gets a show event each time it is shown again. Without the flag FormShow would
    // reload the lists and move the focus every time.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

bool TFrmEmailReport::eventFilter(QObject *watched, QEvent *event)
{
    // Acts on the release of the left button and only while the memo is read-only. True ends the
    // event here; everything else goes on to the base.
    if (memText && watched == memText->viewport() && event->type() == QEvent::MouseButtonRelease &&
        memText->isReadOnly() && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        EditText();
        return true;
    }
    return TfrmKLBaseDialog::eventFilter(watched, event);
}

void TFrmEmailReport::EditText()
{
    // The text goes out with "\r\n" and the built-in editor returns it in the same way. After a
    // cancel the memo is not touched.
    QString text = memoText(memText);
    if (ShowEmailTextEdit(this, text))
        memText->setPlainText(text);
}

bool ShowEmailReportDialog(QWidget *owner, TKLPrintOptions &options)
{
    if (!owner)
        owner = QApplication::activeWindow();
    // Created on the heap because KLExecAndFreeDialog deletes it. Nothing may use the form after
    // that call.
    auto *form = new TFrmEmailReport(owner);
    form->Setup(options, options.FileName);

    QString recepient = options.emailrecepient;
    // Without a recipient from the caller, the one confirmed last is proposed.
    if (recepient.isEmpty())
        recepient = KLReadUserParam(kSection, QStringLiteral("Recepient"), QString()).toString();
    form->cbEmail->setCurrentText(recepient);

    // The picker keys come from callers: only GUID keys are taken.
    form->pickContact->SetFilterClient_nr(KLModelRowKey(options.client_nr) ? options.client_nr : QString());
    // The client of the given contact takes the place of options.client_nr as the filter, so the
    // two cannot disagree in the picker.
    if (KLModelRowKey(options.contact_nr)) {
        form->pickContact->setContact_nr(options.contact_nr);
        form->pickContact->SetFilterClient_nr(KLContactGetClient_Nr(options.contact_nr));
    }
    // The picker shows the first of the employees; all of them are the recipients.
    const QString firstUser = options.user_nr.section(u';', 0, 0).trimmed();
    if (KLModelRowKey(firstUser))
        form->pickUser->setUser_nr(firstUser);
    // Assigned after the picker was set, because its selection handler writes the single picked
    // key here. With "A;B" the picker shows A and both keys remain.
    form->UserKeys = options.user_nr;

    const bool hasClient = KLModelRowKey(form->pickContact->FilterClient_nr());
    const bool hasUsers = !options.user_nr.trimmed().isEmpty();
    // With both a client and employees given, the employees win: their button is checked last and
    // unchecks the other.
    if (hasClient)
        form->rbClient->setChecked(true);
    if (hasUsers)
        form->rbUser->setChecked(true);
    // With neither given, the user's setting decides, and without a setting it is the employees.
    if (!hasClient && !hasUsers) {
        const bool client = KLReadUserParam(kSection, QStringLiteral("EmailRecepientClient"), false).toBool();
        form->rbClient->setChecked(client);
        form->rbUser->setChecked(!client);
    }
    // A valid contact or a list of employees now replaces the address set above; without one, that
    // address stays.
    if (form->rbClient->isChecked())
        form->ContactSelected();
    else
        form->UsersSelected();

    form->cbSubject->setCurrentText(options.emailsubject);
    form->memText->setPlainText(options.emailbody);
    form->DisplayStatus();

    // Lives outside the form and so survives its deletion. The handler may hold it and the options
    // by reference because the dialog ends before this function does.
    TKLPrintOptions result;
    QObject::connect(form, &QDialog::accepted, form, [form, &result, &options] {
        // Starts from the copy made by Setup, so that values the dialog does not offer, such as
        // the file name, come back unchanged.
        result = form->MyPrintOptions;
        result.emailrecepient = form->cbEmail->currentText();
        result.emailsubject = form->cbSubject->currentText();
        result.emailbody = memoText(form->memText);
        // The chosen contact's client; without a contact the filter's or the caller's.
        result.client_nr = form->pickContact->client_nr();
        // The first of the three that is not empty counts, so this order must stay. The caller's
        // client is the last resort.
        if (result.client_nr.isEmpty())
            result.client_nr = form->pickContact->FilterClient_nr();
        if (result.client_nr.isEmpty())
            result.client_nr = options.client_nr;
        result.contact_nr = form->pickContact->contact_nr();
    });
    if (!KLExecAndFreeDialog(form))
        return false;
    // Reached only after OK. After a cancel neither the caller's options nor the remembered
    // recipient change.
    options = result;
    KLWriteUserParam(kSection, QStringLiteral("Recepient"), options.emailrecepient);
    return true;
}

} // namespace kl
