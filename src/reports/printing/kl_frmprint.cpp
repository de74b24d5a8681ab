#include "kl_frmprint.h"

#include "guidkeys.h"
#include "kl_reporttools.h"

#include "configuration.h"
#include "contacttexts.h"
#include "kl_configdialogs.h"
#include "kl_desktop.h"
#include "kl_emailreport.h"
#include "kl_mrucombobox.h"
#include "kl_notifier.h"
#include "kl_pickclient.h"
#include "kl_pickuser.h"
#include "kl_wizardheader.h"
#include "klfuncs_text.h"
#include "kluserparams.h"
#include "lookups.h"
#include "objectnames.h"
#include "reporttemplates.h"
#include "rights.h"
#include "sysinfo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace kl {

namespace {

const QString kSectionPrint = QStringLiteral("Print");
const QString kCaption = QStringLiteral("Drucken");

// Runs the action when the watched widget is pressed with the mouse: the
// header band, the printer's name and the read-only e-mail text have no
// click of their own. A double click starts with one press, so it runs once.
class TPressFilter : public QObject {
public:
    TPressFilter(QWidget *watched, std::function<void()> action) : QObject(watched), m_action(std::move(action))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_action();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_action;
};

QGroupBox *makeGroup(QWidget *parent, const char *name, const QString &caption)
{
    auto *group = new QGroupBox(caption, parent);
    group->setObjectName(QString::fromLatin1(name));
    return group;
}

QCheckBox *makeCheck(QWidget *parent, const char *name, const QString &caption, const QString &hint = QString())
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(hint);
    return box;
}

QPushButton *makePropertiesButton(QWidget *parent, const char *name, const QString &hint)
{
    auto *button = new QPushButton(QStringLiteral("Eigenschaften"), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    return button;
}

QToolButton *makeToolButton(QWidget *parent, const char *name, const QString &text, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setFixedSize(24, 22);
    return button;
}

// The installed printer of that name (case ignored) with its exact name;
// else the default printer; empty when there is none.
QString installedPrinter(const QString &wanted)
{
    const QStringList names = QPrinterInfo::availablePrinterNames();
    for (const QString &name : names)
        if (!wanted.isEmpty() && name.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    return QPrinterInfo::defaultPrinterName();
}

QString printerLabel(const QString &printer)
{
    return printer.isEmpty() ? QString::fromUtf16(kPrintNoPrinter) : printer;
}

// The attachment's name: the caller's file name (or the default) with the
// characters file names may not hold blanked, without its folder. Its points
// stay; only the print file name turns them into "_".
QString attachmentNameFor(const QString &callerFileName)
{
    const QString name = callerFileName.isEmpty() ? QString::fromUtf16(kPrintDefaultFileName) : callerFileName;
    return QFileInfo(KLMakeValidFilename(name)).fileName();
}

QString tempFile(const QString &name)
{
    return QDir(GetTempDir()).filePath(name);
}

} // namespace

TFrmPrint::TFrmPrint(QWidget *owner, report::TKLReportEngine &engine, const TKLPrintOptions &options)
    : TfrmKLBaseDialog(owner, QStringLiteral("frmPrint")), m_engine(engine), m_options(options)
{
    setWindowTitle(kCaption);
    dialogheader->SetTitel(kCaption);
    dialogheader->SetText({QStringLiteral("Wohin soll der Bericht ausgegeben werden?")});
    btnOk->setText(QStringLiteral("&Ausgeben"));
    btnCancel->setText(QStringLiteral("Schließen"));
    SetHelpTopic(QStringLiteral("print.htm"));

    auto *content = new QWidget(paMain);
    content->setObjectName(QStringLiteral("paContent"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(8, 6, 8, 6);
    column->setSpacing(6);

    // ---- "Ausgabe"
    rgOutput = makeGroup(content, "rgOutput", QStringLiteral("Ausgabe"));
    bgOutput = new QButtonGroup(rgOutput);
    auto *modes = new QGridLayout(rgOutput);
    modes->setContentsMargins(8, 4, 8, 4);
    const QString modeTexts[] = {QStringLiteral("&Drucker"), QStringLiteral("&E-Mail"),
                                 QStringLiteral("Datei (&PDF,RTF)"), QStringLiteral("&FTP-Upload")};
    for (int i = 0; i < 4; ++i) {
        auto *radio = new QRadioButton(modeTexts[i], rgOutput);
        radio->setObjectName(QStringLiteral("rgOutput_%1").arg(i));
        bgOutput->addButton(radio, i);
        modes->addWidget(radio, i / 2, i % 2);
    }
    column->addWidget(rgOutput);

    // ---- printer
    gbPrinter = makeGroup(content, "gbPrinter", QStringLiteral("Gewählter Drucker"));
    auto *printerGrid = new QGridLayout(gbPrinter);
    printerGrid->setContentsMargins(8, 4, 8, 6);
    lbPrinter = new QLabel(gbPrinter);
    lbPrinter->setObjectName(QStringLiteral("lbPrinter"));
    lbPrinter->setCursor(Qt::PointingHandCursor);
    btnPrinterProperties =
        makePropertiesButton(gbPrinter, "btnPrinterProperties", QStringLiteral("Druckereigenschaften ändern"));
    cbPrintOptions = new QComboBox(gbPrinter);
    cbPrintOptions->setObjectName(QStringLiteral("cbPrintOptions"));
    cbPrintOptions->addItems({QStringLiteral("Direktdruck"), QStringLiteral("Vorschau anzeigen"),
                              QStringLiteral("Druckeigenschaften anzeigen")});
    printerGrid->addWidget(lbPrinter, 0, 0);
    printerGrid->addWidget(btnPrinterProperties, 0, 1);
    printerGrid->addWidget(cbPrintOptions, 1, 0, 1, 2);
    printerGrid->setColumnStretch(0, 1);
    column->addWidget(gbPrinter);

    // ---- e-mail
    gbEmail = makeGroup(content, "gbEmail", QStringLiteral("E-Mail"));
    auto *mail = new QGridLayout(gbEmail);
    mail->setContentsMargins(8, 4, 8, 6);
    rbUser = new QRadioButton(QStringLiteral("Mitarbeiter"), gbEmail);
    rbUser->setObjectName(QStringLiteral("rbUser"));
    rbClient = new QRadioButton(QStringLiteral("Kunde"), gbEmail);
    rbClient->setObjectName(QStringLiteral("rbClient"));
    pickUser = new TKLPickUser(gbEmail);
    pickUser->setObjectName(QStringLiteral("pickUser"));
    pickContact = new TKLPickContact(gbEmail);
    pickContact->setObjectName(QStringLiteral("pickContact"));
    auto *kinds = new QHBoxLayout;
    kinds->addWidget(rbUser);
    kinds->addWidget(rbClient);
    kinds->addStretch(1);
    mail->addLayout(kinds, 0, 1);
    auto *recipientLabel = new QLabel(QStringLiteral("Empfänger"), gbEmail);
    mail->addWidget(recipientLabel, 1, 0);
    auto *pickers = new QHBoxLayout;
    pickers->addWidget(pickUser, 1);
    pickers->addWidget(pickContact, 1);
    mail->addLayout(pickers, 1, 1);
    cbEmail = new TqvKLMRUComboBox(gbEmail);
    cbEmail->setObjectName(QStringLiteral("cbEmail"));
    cbEmail->setEditable(true);
    cbEmail->SetSection(QStringLiteral("MRUEmail"));
    mail->addWidget(new QLabel(QStringLiteral("E-Mail-Adresse"), gbEmail), 2, 0);
    mail->addWidget(cbEmail, 2, 1);
    cbSubject = new TqvKLMRUComboBox(gbEmail);
    cbSubject->setObjectName(QStringLiteral("cbSubject"));
    cbSubject->setEditable(true);
    cbSubject->SetSection(QStringLiteral("MRUEmailSubject"));
    mail->addWidget(new QLabel(QStringLiteral("Betreff"), gbEmail), 3, 0);
    mail->addWidget(cbSubject, 3, 1);
    memEmailtext = new QPlainTextEdit(gbEmail);
    memEmailtext->setObjectName(QStringLiteral("memEmailtext"));
    memEmailtext->setReadOnly(true);
    memEmailtext->setFixedHeight(64);
    memEmailtext->setToolTip(QStringLiteral("Klicken Sie hier, um den Text zu bearbeiten"));
    mail->addWidget(new QLabel(QStringLiteral("Text"), gbEmail), 4, 0, Qt::AlignTop);
    mail->addWidget(memEmailtext, 4, 1);
    edAttachment = new QLineEdit(gbEmail);
    edAttachment->setObjectName(QStringLiteral("edAttachment"));
    mail->addWidget(new QLabel(QStringLiteral("Dateiname"), gbEmail), 5, 0);
    mail->addWidget(edAttachment, 5, 1);
    lbEmailChannel = new QLabel(gbEmail);
    lbEmailChannel->setObjectName(QStringLiteral("lbEmailChannel"));
    btnEmailProperties =
        makePropertiesButton(gbEmail, "btnEmailProperties", QStringLiteral("E-Mail-Einstellungen ändern"));
    auto *channel = new QHBoxLayout;
    channel->addWidget(lbEmailChannel, 1);
    channel->addWidget(btnEmailProperties);
    mail->addWidget(new QLabel(QStringLiteral("Versand"), gbEmail), 6, 0);
    mail->addLayout(channel, 6, 1);
    mail->setColumnStretch(1, 1);
    column->addWidget(gbEmail);

    // ---- file
    gbFile = makeGroup(content, "gbFile", QStringLiteral("Datei&name"));
    auto *fileRow = new QHBoxLayout(gbFile);
    fileRow->setContentsMargins(8, 4, 8, 6);
    edFilename = new QLineEdit(gbFile);
    edFilename->setObjectName(QStringLiteral("edFilename"));
    btnBrowse = makeToolButton(gbFile, "btnBrowse", QStringLiteral("…"), QStringLiteral("Ausgabedatei"));
    btnDesktop = makeToolButton(gbFile, "btnDesktop", QStringLiteral("⌂"),
                                QStringLiteral("Datei auf dem Arbeitsplatz erstellen"));
    fileRow->addWidget(edFilename, 1);
    fileRow->addWidget(btnBrowse);
    fileRow->addWidget(btnDesktop);
    column->addWidget(gbFile);

    // ---- FTP
    gbFtp = makeGroup(content, "gbFtp", QStringLiteral("FTP-Upload"));
    auto *ftp = new QGridLayout(gbFtp);
    ftp->setContentsMargins(8, 4, 8, 6);
    lbFtpServer = new QLabel(gbFtp);
    lbFtpServer->setObjectName(QStringLiteral("lbFtpServer"));
    btnFtpProperties = makePropertiesButton(gbFtp, "btnFtpProperties", QStringLiteral("FTP-Einstellungen ändern"));
    edFtpFolder = new QLineEdit(gbFtp);
    edFtpFolder->setObjectName(QStringLiteral("edFtpFolder"));
    ftp->addWidget(new QLabel(QStringLiteral("FTP-Server"), gbFtp), 0, 0);
    ftp->addWidget(lbFtpServer, 0, 1);
    ftp->addWidget(btnFtpProperties, 0, 2);
    ftp->addWidget(new QLabel(QStringLiteral("Zielverzeichnis"), gbFtp), 1, 0);
    ftp->addWidget(edFtpFolder, 1, 1, 1, 2);
    ftp->setColumnStretch(1, 1);
    column->addWidget(gbFtp);

    // ---- options
    gbOptions = makeGroup(content, "gbOptions", QStringLiteral("Optionen"));
    auto *opts = new QGridLayout(gbOptions);
    opts->setContentsMargins(8, 4, 8, 6);
    chkbxShowFile = makeCheck(gbOptions, "chkbxShowFile", QStringLiteral("Dokumentdatei nach dem Erzeugen anzeigen"));
    rbPdf = new QRadioButton(QStringLiteral("PDF-Datei"), gbOptions);
    rbPdf->setObjectName(QStringLiteral("rbPdf"));
    rbRtf = new QRadioButton(QStringLiteral("RTF-Datei (Textverarbeitung)"), gbOptions);
    rbRtf->setObjectName(QStringLiteral("rbRtf"));
    chkbxEmbedFonts = makeCheck(
        gbOptions, "chkbxEmbedFonts", QStringLiteral("Zeichensätze in Dokument einbetten"),
        QStringLiteral("Hiermit können Sie die im Ausdruck verwendeten Zeichensätze mit in das PDF-Dokument "
                       "übernehmen. Dadurch kann der Empfänger das Dokument korrekt ausdrucken, jedoch wird die "
                       "PDF-Datei entsprechend größer."));
    chkbxOptimized = makeCheck(gbOptions, "chkbxOptimized",
                               QStringLiteral("Dokumentdatei für Druck optimieren (Bessere Qualität)"),
                               QStringLiteral("Hiermit können Sie die im Ausdruck verwendeten Bilder in hoher "
                                              "Auflösung speichern, jedoch wird die PDF-Datei entsprechend größer."));
    chkbxCompressed = makeCheck(gbOptions, "chkbxCompressed", QStringLiteral("Dokumentdatei komprimieren"),
                                QStringLiteral("Komprimiert die PDF-Datei nach dem erzeugen"));
    auto *formats = new QHBoxLayout;
    formats->addWidget(rbPdf);
    formats->addWidget(rbRtf);
    formats->addStretch(1);
    opts->addWidget(chkbxShowFile, 0, 0);
    opts->addLayout(formats, 1, 0);
    opts->addWidget(chkbxEmbedFonts, 2, 0);
    opts->addWidget(chkbxOptimized, 3, 0);
    opts->addWidget(chkbxCompressed, 4, 0);
    column->addWidget(gbOptions);

    static_cast<QVBoxLayout *>(paMain->layout())->insertWidget(0, content);

    chkbxDontShow = makeCheck(paButtons, "chkbxDontShow", QStringLiteral("Dialog nicht mehr anzeigen"),
                              QStringLiteral("Diesen Dialog in Zukunft überspringen. Halten Sie beim öffnen die "
                                             "Umschalttaste (Shift) gedrückt um den Dialog wieder anzuzeigen."));
    static_cast<QHBoxLayout *>(paButtons->layout())->insertWidget(0, chkbxDontShow);

    // The height is the sum of the visible groups (UpdateLayout).
    setMinimumSize(420, 0);

    // ---- the call's values (the opener has completed the contact)
    m_emailRecipientGiven = !options.emailrecepient.isEmpty();
    m_printFileName = KLPrintFileNameFor(options.FileName);
    m_reportTitle = options.reporttitle;
    edAttachment->setText(attachmentNameFor(options.FileName));
    QString contactClient = options.client_nr;
    if (!options.contact_nr.isEmpty()) {
        const QString ofContact = KLContactGetClient_Nr(options.contact_nr);
        if (!ofContact.isEmpty())
            contactClient = ofContact;
    }
    pickContact->SetFilterClient_nr(contactClient);
    pickContact->setClient_nr(contactClient);
    pickContact->setContact_nr(options.contact_nr);
    pickUser->setUser_nr(options.user_nr);

    // ---- the remembered choices
    TKLPrintDialogSettings s = KLReadPrintDialogSettings();
    cbEmail->Open();
    cbSubject->Open();
    m_printer = installedPrinter(s.printer);
    // The saved printer, when installed, is kept under its exact name.
    if (m_printer != s.printer && m_printer.compare(s.printer, Qt::CaseInsensitive) == 0) {
        s.printer = m_printer;
        KLWritePrintDialogSettings(s);
    }
    lbPrinter->setText(printerLabel(m_printer));
    cbPrintOptions->setCurrentIndex(qBound(0, s.printerAction, 2));
    if (QAbstractButton *mode = bgOutput->button(m_emailRecipientGiven ? int(pmEmail) : qBound(0, s.mode, 3)))
        mode->setChecked(true);
    cbEmail->setCurrentText(m_emailRecipientGiven ? options.emailrecepient : s.email);
    cbSubject->setCurrentText(m_reportTitle);
    chkbxShowFile->setChecked(s.showFile);
    chkbxEmbedFonts->setChecked(s.embedFonts);
    chkbxOptimized->setChecked(s.optimized);
    chkbxCompressed->setChecked(s.compressed);
    memEmailtext->setPlainText(s.emailText);
    edFtpFolder->setText(s.ftpFolder);
    (s.rtf ? rbRtf : rbPdf)->setChecked(true);
    m_extension = s.rtf ? QStringLiteral(".rtf") : QStringLiteral(".pdf");
    chkbxDontShow->setChecked(s.directPrint);
    edFilename->setText(KLPrintProposedFile(m_printFileName, s.lastFile, m_extension));

    // The recipient kind: the contact's client, else the user, else the remembered kind.
    const bool client = !pickContact->FilterClient_nr().isEmpty()
                        || (pickUser->user_nr().isEmpty() && s.recipientClient);
    (client ? rbClient : rbUser)->setChecked(true);
    if (!m_emailRecipientGiven)
        RefreshRecipients();

    const int width = KLReadUserParam(kSectionPrint, QStringLiteral("width"), 0).toInt();
    if (width > 0)
        resize(width, height());

    // ---- handlers
    disconnect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnPrintClick(); });
    connect(bgOutput, &QButtonGroup::idClicked, this, [this] {
        UpdateLayout();
        CenterForm();
    });
    for (QRadioButton *kind : {rbUser, rbClient})
        connect(kind, &QRadioButton::clicked, this, [this] {
            UpdateLayout();
            RefreshRecipients();
        });
    pickContact->OnSelectionChanged = [this](QObject *) {
        if (rbClient->isChecked())
            RefreshRecipients();
    };
    pickUser->OnSelectionChanged = [this](QObject *) {
        if (rbUser->isChecked())
            RefreshRecipients();
    };
    connect(rbPdf, &QRadioButton::toggled, this, [this](bool on) {
        setExtension(on ? QStringLiteral(".pdf") : QStringLiteral(".rtf"));
        UpdateLayout();
    });
    connect(edFilename, &QLineEdit::textChanged, this, [this](const QString &text) { showFileNameHint(text); });
    connect(edFilename, &QLineEdit::editingFinished, this, [this] {
        QString name = edFilename->text();
        if (FindInvalidFileNameChar(QFileInfo(name).fileName()) == 0)
            return;
        if (KLCheckOutputFileName(name, this))
            edFilename->setText(name);
    });
    connect(btnBrowse, &QToolButton::clicked, this, [this] {
        TFileQuery query;
        query.kind = TFileQueryKind::SaveFile;
        query.caption = QStringLiteral("Ausgabedatei");
        query.filter = QStringLiteral("Alle Dateien (*.*)|*.*|PDF (*.pdf)|*.pdf|RTF (*.rtf)|*.rtf");
        query.owner = this;
        QString path = edFilename->text();
        if (!AskFileName(query, path))
            return;
        if (QFileInfo(path).suffix().isEmpty())
            path += m_extension;
        edFilename->setText(path);
    });
    connect(btnDesktop, &QToolButton::clicked, this, [this] {
        const QString desktop = GetDesktopDir();
        if (!desktop.isEmpty())
            edFilename->setText(QDir(desktop).filePath(QFileInfo(edFilename->text()).fileName()));
    });
    connect(btnPrinterProperties, &QPushButton::clicked, this, [this] { choosePrinter(); });
    new TPressFilter(lbPrinter, [this] { choosePrinter(); });
    connect(btnEmailProperties, &QPushButton::clicked, this, [this] {
        ShowConfigEmail();
        UpdateLayout();
    });
    connect(btnFtpProperties, &QPushButton::clicked, this, [this] {
        ShowConfigFTP();
        UpdateLayout();
    });
    new TPressFilter(memEmailtext->viewport(), [this] {
        QString text = memEmailtext->toPlainText();
        if (ShowEmailTextEdit(this, text))
            memEmailtext->setPlainText(text);
    });
    new TPressFilter(dialogheader, [this] { HeaderClick(); });

    UpdateLayout();
}

TFrmPrint::~TFrmPrint()
{
    KLWriteUserParam(kSectionPrint, QStringLiteral("cbPrintOptions"), cbPrintOptions->currentIndex());
    KLWriteUserParam(kSectionPrint, QStringLiteral("width"), width());
    KLWriteUserParam(kSectionPrint, QStringLiteral("height"), height());
}

void TFrmPrint::ReadSettings()
{
    TfrmKLBaseDialog::ReadSettings();
    UpdateLayout();
}

int TFrmPrint::Mode() const
{
    const int mode = bgOutput->checkedId();
    return mode < 0 ? int(pmPrinter) : mode;
}

void TFrmPrint::UpdateLayout()
{
    const TKLPrintLayout l = KLPrintLayoutFor(Mode(), rbClient->isChecked(), rbRtf->isChecked());
    gbPrinter->setVisible(l.printerGroup);
    gbEmail->setVisible(l.emailGroup);
    gbFile->setVisible(l.fileGroup);
    gbFtp->setVisible(l.ftpGroup);
    gbOptions->setVisible(l.optionsGroup);
    pickContact->setVisible(l.contactPicker);
    pickUser->setVisible(l.userPicker);
    chkbxEmbedFonts->setVisible(l.fontEmbedding);
    lbFtpServer->setText(KLPrintFtpLabel());
    lbEmailChannel->setText(KLPrintEmailChannelLabel());

    // The height follows the visible groups; a dialog that would leave the
    // work area moves up.
    if (QLayout *outer = layout())
        outer->activate();
    resize(width(), std::max(minimumHeight(), sizeHint().height()));
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        if (frameGeometry().bottom() > area.bottom())
            move(x(), area.top() + std::max(0, (area.height() - frameGeometry().height()) / 2));
    }
}

void TFrmPrint::RefreshRecipients()
{
    if (rbClient->isChecked()) {
        const QString contactNr = pickContact->contact_nr();
        if (contactNr.isEmpty())
            return;
        const QString addresses = GetContactEmails(contactNr);
        cbEmail->setCurrentText(addresses);
        if (addresses.isEmpty()) {
            if (QAbstractButton *mail = bgOutput->button(pmEmail))
                mail->setChecked(true);
            UpdateLayout();
            ShowMessageOwner(this, KLContactWithoutEmailText(KLGetContactname(contactNr)), kCaption,
                             TMsgDlgType::mtInformation, QStringLiteral("icoInfo"));
        }
        return;
    }
    const QString users = pickUser->user_nr();
    if (users.isEmpty())
        return;
    QStringList missing;
    cbEmail->setCurrentText(KLCollectUserEmails(users, &missing));
    for (const QString &text : std::as_const(missing))
        ShowMessageOwner(this, text, kCaption, TMsgDlgType::mtInformation, QStringLiteral("icoInfo"));
}

void TFrmPrint::setExtension(const QString &extension)
{
    m_extension = extension;
    const QString name = edFilename->text();
    if (!name.isEmpty())
        edFilename->setText(KLPrintSetExtension(name, extension));
}

void TFrmPrint::choosePrinter()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!m_printer.isEmpty())
        printer.setPrinterName(m_printer);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Druckereinrichtung"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_printer = printer.printerName();
    lbPrinter->setText(printerLabel(m_printer));
}

void TFrmPrint::showFileNameHint(const QString &text)
{
    const QString hint = KLInvalidFileNameHint(text);
    edFilename->setToolTip(hint);
    edFilename->setStyleSheet(hint.isEmpty() ? QString() : QStringLiteral("QLineEdit { background: #ff8080; }"));
}

void TFrmPrint::HeaderClick()
{
    // The designer opens the report's template only for those who may edit templates.
    if (!KLHasRight(QString::fromUtf16(KLRightEditReportTemplates)))
        return;
    const QString templateFile = m_printFileName + QStringLiteral(".klr");
    if (const TKLReportDesigner designer = KLReportDesignerHook().get())
        designer(this, templateFile);
    else
        EditReportTemplate(this, templateFile);
}

bool TFrmPrint::btnPrintClick()
{
    const int mode = Mode();
    const bool viaTemp = mode == pmEmail || mode == pmFtp;
    const QString attachment = viaTemp ? tempFile(edAttachment->text().trimmed()) : QString();

    TKLPrintDialogSettings s = KLReadPrintDialogSettings();
    s.mode = mode;
    s.printer = m_printer;
    s.email = cbEmail->currentText();
    s.lastFile = viaTemp ? attachment : edFilename->text();
    s.showFile = chkbxShowFile->isChecked();
    s.embedFonts = chkbxEmbedFonts->isChecked();
    s.optimized = chkbxOptimized->isChecked();
    s.compressed = chkbxCompressed->isChecked();
    s.emailText = memEmailtext->toPlainText();
    s.ftpFolder = edFtpFolder->text();
    s.rtf = rbRtf->isChecked();
    s.directPrint = chkbxDontShow->isChecked();
    s.printerAction = cbPrintOptions->currentIndex();
    s.recipientClient = rbClient->isChecked();
    KLWritePrintDialogSettings(s);
    if (mode == pmEmail) {
        cbEmail->SaveTextToMRU(true);
        cbSubject->SaveTextToMRU(true);
    }

    TKLPrintRequest request;
    request.mode = mode;
    request.printerAction = cbPrintOptions->currentIndex();
    request.printer = m_printer;
    if (mode != pmPrinter) {
        QString file = KLPrintSetExtension(viaTemp ? attachment : edFilename->text(), m_extension);
        // An invalid name is corrected or the output ends without a message.
        if (!KLCheckOutputFileName(file, this))
            return false;
        if (mode == pmFile)
            edFilename->setText(file);
        request.outputFile = file;
    }
    request.rtf = rbRtf->isChecked();
    request.showFile = chkbxShowFile->isChecked();
    request.embedFonts = chkbxEmbedFonts->isChecked();
    request.optimized = chkbxOptimized->isChecked();
    request.compressed = chkbxCompressed->isChecked();
    request.title = m_reportTitle;
    request.subject = cbSubject->currentText();
    request.emailAddress = cbEmail->currentText();
    request.emailText = memEmailtext->toPlainText();
    request.recipientClient = rbClient->isChecked();
    if (request.recipientClient) {
        request.contactNr = pickContact->contact_nr();
        request.clientNr = pickContact->client_nr().isEmpty() ? pickContact->FilterClient_nr()
                                                              : pickContact->client_nr();
    }
    request.ftpFolder = edFtpFolder->text();

    btnOk->setEnabled(false);
    m_lastResult = KLRunPrintOutput(this, m_engine, request);
    btnOk->setEnabled(true);
    if (!m_lastResult.ok) {
        if (!m_lastResult.error.isEmpty())
            ShowMessageOwner(this, m_lastResult.error, kCaption, TMsgDlgType::mtError);
        return false;
    }
    accept();
    return true;
}

void TFrmPrint::done(int result)
{
    TKLPrintDialogSettings s = KLReadPrintDialogSettings();
    if (s.directPrint != chkbxDontShow->isChecked()) {
        s.directPrint = chkbxDontShow->isChecked();
        KLWritePrintDialogSettings(s);
    }
    TfrmKLBaseDialog::done(result);
}

bool ShowPrintDialog(QWidget *owner, report::TKLReportEngine &engine, const TKLPrintOptions &options)
{
    TKLPrintOptions o = options;
    if (o.contact_nr.isEmpty()) {
        if (!o.project_nr.isEmpty())
            o.contact_nr = KLProjectGetMainContact_Nr(o.project_nr);
        else if (!o.client_nr.isEmpty())
            o.contact_nr = KLClientGetMainContact_Nr(o.client_nr);
        // a project or client without a main contact holds the none key
        if (!IsGUIDSet(o.contact_nr))
            o.contact_nr.clear();
    }

    TFrmPrint form(owner, engine, o);
    // Nothing of an earlier print stays in the module's PDF export.
    if (report::TKLReportModule *module = report::KLReportModule()) {
        ClearReportExportInfo(module);
        module->pdfExport.title = QFileInfo(form.PrintFileName()).fileName();
        module->pdfExport.fileName = form.PrintFileName();
        module->pdfExport.subject = form.ReportTitle();
    }
    // Centred on the owner; on the screen for the task list and without owner.
    form.CenterOnOwner = owner && owner->objectName() != QStringLiteral("frmtodolist");

    const TConfiguration *config = KLConfiguration();
    const bool skip = config && config->DirectPrint && !CurrentDesktopHost()->isShiftDown();
    if (skip) {
        // Skipped: the output runs at once in the remembered mode. When it
        // fails the dialog stays open for the user to correct it.
        form.show();
        if (form.btnPrintClick())
            return true;
        form.hide();
    }
    return form.exec() == QDialog::Accepted;
}

bool ShowPrintDialogFor(QWidget *owner, report::TKLReportEngine &engine, const QString &title,
                        const QString &fileName, const QString &emailRecipient, const QString &clientNr,
                        const QString &projectNr, const QString &contactNr)
{
    TKLPrintOptions options;
    options.reporttitle = title;
    options.FileName = fileName;
    options.emailrecepient = emailRecipient;
    options.client_nr = clientNr;
    options.project_nr = projectNr;
    options.contact_nr = contactNr;
    return ShowPrintDialog(owner, engine, options);
}

} // namespace kl
