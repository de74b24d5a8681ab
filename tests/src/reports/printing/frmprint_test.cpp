// The print and output dialog as the list prints call it and a user answers
// it: the mode a call opens in, skipping the dialog and bringing it back with
// Shift, the file name it proposes and checks while typing, the labels of the
// e-mail and FTP channels, the header's designer, and what "&Ausgeben" leaves
// behind (a written PDF, a preview, a refused folder).
#include "kl_frmprint.h"

#include "../../reports/reportoptionsfixture.h"
#include "configuration.h"
#include "kl_desktop.h"
#include "kl_emailtextedit.h"
#include "kl_frmemailreport.h"
#include "kl_modalinput.h"
#include "kl_mrucombobox.h"
#include "kl_registry.h"
#include "kl_reportengine.h"
#include "kl_reportpreview.h"
#include "kl_reporttools.h"
#include "kl_samplemodels.h"
#include "kl_testsupport.h"
#include "kl_widgettest.h"
#include "kl_wizardheader.h"
#include "kluserparams.h"
#include "readonlyfolder.h"
#include "qvinternetftp.h"
#include "reporttemplates.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Reports Shift as held at every query and inherits the rest of the headless host. Install it
// through ScopedDesktopHost, so that the effect ends with the scope.
class ShiftHeld : public HeadlessDesktopHost {
public:
    bool isShiftDown() const override { return true; }
};

// Gives each test a configuration, a parameter store, a report with sample rows and an output
// folder of its own. Tests either go through run(), which takes the path of a real call including
// the skipped dialog, or build TFrmPrint directly when they need to look at the form after an
// action.
class PrintDialog : public test::ReportOptionsFixture {
protected:
    // The order matters: the configuration must exist before its fields are set, and the parameter
    // store is in place before a test builds a dialog. A fatal failure in here keeps the test body
    // from running.
    void SetUp() override
    {
        ReportOptionsFixture::SetUp();
        KLConfigurationCreate();
        ASSERT_NE(KLConfiguration(), nullptr);
        // Our store serves the "Print", "Email" and "FTP" parameters.
        scopedStore = std::make_unique<ScopedKLUserParams>(&store);
        // Output to a file depends on this module; one test frees it to see the output fail.
        report::KLCreateReportModule();
        report::fixtures::KLSampleListModel(model);
        engine.BindDataSet(report::fixtures::KLSampleListRows(30));
        // The dialog proposes its file names in the folder of OutputFile, so this is where the
        // tests look for written files. The folder must really exist for them to be written.
        out = home.root() + QStringLiteral("/out");
        QDir().mkpath(out);
        // The last output went into the folder "out".
        KLConfiguration()->OutputFile = out + QStringLiteral("/voriges.pdf");
        // No document viewer is started by the tests.
        KLConfiguration()->OutputShowPDF = false;
    }
    // Undoes SetUp in reverse order. KLFreeReportModule is reached a second time after the test
    // that has already freed the module itself, so it must bear being called twice.
    void TearDown() override
    {
        report::KLFreeReportModule();
        scopedStore.reset();
        KLConfigurationFree();
        ReportOptionsFixture::TearDown();
    }

    // Both arguments steer the dialog: an empty file name leads to the proposal "vantrel", and a
    // recipient that is not empty opens the e-mail mode.
    TKLPrintOptions options(const QString &fileName = QString(), const QString &recipient = QString()) const
    {
        TKLPrintOptions o;
        o.reporttitle = QStringLiteral("Zeiten März");
        o.FileName = fileName;
        o.emailrecepient = recipient;
        return o;
    }

    // Runs ShowPrintDialog; the dialog, when it shows, is handed to `act`
    // (which closes it) and `shown` tells whether it did.
    bool run(const TKLPrintOptions &o, std::function<void(TFrmPrint *)> act)
    {
        shown = false;
        // ShowPrintDialog blocks while its dialog is open, so the answer has to be queued
        // beforehand; the timer fires inside the dialog's event loop. `act` must close the form,
        // otherwise the call below does not return.
        QTimer::singleShot(0, [this, act] {
            auto *form = qobject_cast<TFrmPrint *>(QApplication::activeModalWidget());
            if (!form)
                return; // the dialog was skipped
            shown = true;
            act(form);
        });
        const bool result = ShowPrintDialog(nullptr, engine, o);
        // When the dialog was skipped, the timer may still be pending. It is let run here, where
        // no print dialog is modal, so that it cannot fire later into another run's dialog with
        // references that are gone.
        if (!shown)
            QApplication::processEvents();
        return result;
    }

    // Closes the report preview once it shows; `previewed` tells it did.
    void closePreviewWhenShown()
    {
        // Call this before the action that opens the preview, because that action does not return
        // while the preview is modal. Another kind of dialog is left alone, and `previewed` then
        // stays false.
        previewed = false;
        test::whenModal([this](QWidget *dialog) {
            if (qobject_cast<report::TfrmReportPreview *>(dialog)) {
                previewed = true;
                dialog->close();
            }
        });
    }

    // The engine is built from the model, so the model has to be declared first.
    report::TKLReport model;
    report::TKLReportEngine engine{model};
    QString out;
    bool shown = false;
    bool previewed = false;
    // The tests keep their own pointer to the notifier to read its messages and preset its
    // answers. Each object stands before the scoped guard that installs it: the guard's
    // initializer needs it, and the guard is destroyed first.
    std::shared_ptr<test::RecordingNotifier> notifier = std::make_shared<test::RecordingNotifier>();
    ScopedNotifier scopedNotifier{notifier};
    std::shared_ptr<MemoryRegistryStore> registry = std::make_shared<MemoryRegistryStore>();
    ScopedRegistryStore scopedRegistry{registry};
};

} // namespace

// The configuration asks for file output, so pmEmail can only come from the recipient. The values
// are copied out before the cancel click and compared after the dialog has returned.
TEST_F(PrintDialog, ARecipientOpensTheEmailModeWithThatAddressAlsoWhenTheDialogIsSkipped)
{
    KLConfiguration()->DirectPrint = true;
    KLConfiguration()->OutputMode = omFile;
    // Shift brings the skipped dialog back; the recipient decides the mode.
    ScopedDesktopHost shift(std::make_shared<ShiftHeld>());
    // No print mode is expected to be -1, so a callback that never ran cannot pass for a match.
    int mode = -1;
    QString address;
    bool emailGroup = false;
    const bool done = run(options(QString(), QStringLiteral("k@x.de")), [&](TFrmPrint *form) {
        mode = form->bgOutput->checkedId();
        address = form->cbEmail->currentText();
        emailGroup = form->gbEmail->isVisible();
        form->btnCancel->click();
    });
    EXPECT_TRUE(shown);
    EXPECT_FALSE(done);
    EXPECT_EQ(mode, int(pmEmail));
    EXPECT_EQ(address, QStringLiteral("k@x.de"));
    EXPECT_TRUE(emailGroup);
}

// Follows two dialogs in a row: the skipped print dialog goes straight to the e-mail dialog, and
// cancelling that one brings up the print dialog in e-mail mode. Cancelling this too makes the
// whole call return false.
TEST_F(PrintDialog, ARecipientOfASkippedDialogGoesToTheEmailDialogAndCancellingItOpensThePrintDialog)
{
    KLConfiguration()->DirectPrint = true;
    KLConfiguration()->OutputMode = omFile;
    // Nothing is mailed unseen: the e-mail dialog shows the address; the
    // user cancels, and the print dialog stays for another choice.
    QString mailedTo;
    int printMode = -1;
    // A named std::function, since the lambda has to register itself again for the second dialog.
    // It captures itself by reference, so it must outlive the ShowPrintDialog call below, which it
    // does as a local of the test.
    std::function<void(QWidget *)> answer = [&](QWidget *dialog) {
        if (auto *mail = qobject_cast<TFrmEmailReport *>(dialog)) {
            mailedTo = mail->cbEmail->currentText();
            mail->btnCancel->click();
            // Registered after the cancel click, so that it is meant for the dialog that follows
            // the e-mail dialog.
            test::whenModal(answer);
        } else if (auto *print = qobject_cast<TFrmPrint *>(dialog)) {
            printMode = print->bgOutput->checkedId();
            print->btnCancel->click();
        }
    };
    test::whenModal(answer);
    EXPECT_FALSE(ShowPrintDialog(nullptr, engine, options(QStringLiteral("Bericht 2024.03"), QStringLiteral("k@x.de"))));
    EXPECT_EQ(mailedTo, QStringLiteral("k@x.de"));
    // The mode is pmEmail although the configuration says omFile: the recipient still decides
    // after the e-mail was cancelled.
    EXPECT_EQ(printMode, int(pmEmail));
    // The attachment written for the mail is gone.
    EXPECT_FALSE(QFile::exists(QDir(GetTempDir()).filePath(QStringLiteral("Bericht 2024.03.pdf"))));
}

// DirectPrint without Shift skips the dialog, and the call itself writes the file. Its path is the
// folder of the last output plus the given name plus the extension: "Zeiten März" becomes "/Zeiten
// März.pdf" under `out`.
TEST_F(PrintDialog, SkippedInFileModeWritesThePdfAtOnceWithoutWaiting)
{
    KLConfiguration()->DirectPrint = true;
    KLConfiguration()->OutputMode = omFile;
    // The cancel click runs only if the dialog shows against expectation; the test then fails on
    // `shown` instead of hanging.
    const bool done = run(options(QStringLiteral("Zeiten März")), [](TFrmPrint *form) { form->btnCancel->click(); });
    EXPECT_FALSE(shown);
    EXPECT_TRUE(done);
    const QString pdf = out + QStringLiteral("/Zeiten März.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF starts with these five bytes, so an empty file or one of another format is noticed.
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
    // The file written becomes the last output file.
    EXPECT_EQ(KLConfiguration()->OutputFile, pdf);
}

// The skip box is stored even though the dialog is cancelled. DirectPrint goes from true to false
// in the first run, which is why the second shows the dialog without Shift, and back to true when
// the box is ticked there.
TEST_F(PrintDialog, ShiftHeldShowsTheSkippedDialogAndClosingStoresTheSkipBox)
{
    KLConfiguration()->DirectPrint = true;
    KLConfiguration()->OutputMode = omFile;
    {
        // The block ends the held Shift before the second run, which must show the dialog because
        // of the cleared box alone.
        ScopedDesktopHost shift(std::make_shared<ShiftHeld>());
        bool ticked = false;
        const bool done = run(options(), [&](TFrmPrint *form) {
            ticked = form->chkbxDontShow->isChecked();
            // The user clears "Dialog nicht mehr anzeigen" and closes.
            form->chkbxDontShow->setChecked(false);
            form->btnCancel->click();
        });
        EXPECT_TRUE(shown);
        EXPECT_TRUE(ticked);
        EXPECT_FALSE(done);
        EXPECT_FALSE(KLConfiguration()->DirectPrint);
        // options() gives no file name, so "vantrel.pdf" is the file an output would have written.
        // Cancelling must not leave it behind.
        EXPECT_FALSE(QFile::exists(out + QStringLiteral("/vantrel.pdf")));
    }
    // Without Shift the dialog shows now, and ticking the box skips it again.
    run(options(), [](TFrmPrint *form) {
        form->chkbxDontShow->setChecked(true);
        form->btnCancel->click();
    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(KLConfiguration()->DirectPrint);
}

TEST_F(PrintDialog, PreviewOfThePrinterModeSucceedsAndClosesTheDialog)
{
    KLConfiguration()->OutputMode = omPrinter;
    // Starts as true, so the test fails if the callback never gets to set it.
    bool openAfter = true;
    const bool done = run(options(), [&](TFrmPrint *form) {
        form->cbPrintOptions->setCurrentIndex(paPreview);
        closePreviewWhenShown();
        // No button closes the form here: a successful btnPrintClick has to do that itself, or
        // run() would not return. A false result or a form still visible both count as open.
        openAfter = !form->btnPrintClick() || form->isVisible();
    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(previewed);
    EXPECT_TRUE(done);
    EXPECT_FALSE(openAfter);
    // The action is remembered.
    EXPECT_EQ(KLReadUserParam(QStringLiteral("Print"), QStringLiteral("cbPrintOptions"), -1).toInt(), int(paPreview));
}

// The form is built directly so that it can be examined after the failed output. The preview still
// appears without the module, but btnPrintClick returns false, no file is written, and the form
// stays open with its output button enabled.
TEST_F(PrintDialog, WithoutTheReportModuleThePreviewShowsAndTheOutputFails)
{
    report::KLFreeReportModule();
    KLConfiguration()->OutputMode = omFile;
    TFrmPrint form(nullptr, engine, options(QStringLiteral("ohne Modul")));
    form.show();
    closePreviewWhenShown();
    EXPECT_FALSE(form.btnPrintClick());
    EXPECT_TRUE(previewed);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.btnOk->isEnabled());
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/ohne Modul.pdf")));
}

TEST_F(PrintDialog, AReadOnlyFolderFailsAndTheDialogStaysOpenWithOutputEnabled)
{
    const QString locked = home.root() + QStringLiteral("/gesperrt");
    // Keeps the folder read-only for as long as the object lives, here until the end of the test.
    // Where mounting is not permitted the test is skipped rather than failed.
    const test::ReadOnlyFolder readOnly(locked);
    if (!readOnly.mounted())
        GTEST_SKIP() << "a read-only bind mount needs the right to mount";
    KLConfiguration()->OutputMode = omFile;
    TFrmPrint form(nullptr, engine, options());
    form.show();
    form.edFilename->setText(locked + QStringLiteral("/Zeiten.pdf"));
    EXPECT_FALSE(form.btnPrintClick());
    EXPECT_FALSE(form.LastResult().ok);
    EXPECT_FALSE(form.LastResult().error.isEmpty());
    EXPECT_TRUE(form.isVisible());
    // Zero is also the code of a rejected dialog, so this only rules out acceptance; the
    // visibility check above shows that the form was not closed.
    EXPECT_EQ(form.result(), 0);
    EXPECT_TRUE(form.btnOk->isEnabled());
    EXPECT_EQ(form.btnOk->text(), QStringLiteral("&Ausgeben"));
    EXPECT_FALSE(QFile::exists(locked + QStringLiteral("/Zeiten.pdf")));
}

// A dot inside the given name turns into an underscore in the file name but stays in the
// attachment name: "Bericht 2024.03" gives "Bericht 2024_03.pdf" for the file and "Bericht
// 2024.03" for the mail. An empty name gives "vantrel" in both.
TEST_F(PrintDialog, TheFileNameIsProposedInTheFolderOfTheLastOutput)
{
    struct Case {
        const char *fileName;
        bool rtf;
        QString file;        // the file name edit
        QString attachment;  // the e-mail's "Dateiname"
    } cases[] = {
        {"", false, out + QStringLiteral("/vantrel.pdf"), QStringLiteral("vantrel")},
        {"Bericht 2024.03", false, out + QStringLiteral("/Bericht 2024_03.pdf"), QStringLiteral("Bericht 2024.03")},
        {"Bericht 2024.03", true, out + QStringLiteral("/Bericht 2024_03.rtf"), QStringLiteral("Bericht 2024.03")},
    };
    for (const Case &c : cases) {
        // Written before the form is built, because the checks read the fields right after
        // construction and the form must already have picked the format.
        KLWriteUserParam(QStringLiteral("Print"), QStringLiteral("OutputRTF"), c.rtf);
        TFrmPrint form(nullptr, engine, options(QString::fromUtf8(c.fileName)));
        EXPECT_EQ(form.edFilename->text(), c.file) << c.fileName;
        EXPECT_EQ(form.edAttachment->text(), c.attachment) << c.fileName;
        EXPECT_EQ(form.rbRtf->isChecked(), c.rtf) << c.fileName;
    }
}

// Switching replaces the extension instead of appending one: "Zeiten.rtf" becomes "Zeiten.pdf",
// while folder and base name stay as they were.
TEST_F(PrintDialog, TheFormatRadiosChangeTheExtensionOfTheFileName)
{
    TFrmPrint form(nullptr, engine, options(QStringLiteral("Zeiten")));
    form.rbRtf->setChecked(true);
    EXPECT_EQ(form.Extension(), QStringLiteral(".rtf"));
    EXPECT_EQ(form.edFilename->text(), out + QStringLiteral("/Zeiten.rtf"));
    form.rbPdf->setChecked(true);
    EXPECT_EQ(form.edFilename->text(), out + QStringLiteral("/Zeiten.pdf"));
}

// One form serves all rows on purpose: the valid third name also has to clear the hint and the
// style that the second row left behind.
TEST_F(PrintDialog, AnInvalidNameTurnsTheEditRedWithTheHintWhileTyping)
{
    TFrmPrint form(nullptr, engine, options());
    struct Case {
        const char *name;
        QString hint;
    } cases[] = {
        {"a:b", QStringLiteral("Der Dateiname enthält das folgende ungültige Zeichen: \":\"")},
        {"a|b.pdf", QStringLiteral("Der Dateiname enthält das folgende ungültige Zeichen: \"|\"")},
        {"Bericht 2024.pdf", QString()},
    };
    for (const Case &c : cases) {
        // setText raises the same textChanged signal as typing does. The colon or bar stands in
        // the name part only, after the valid folder.
        form.edFilename->setText(out + u'/' + QString::fromUtf8(c.name));
        EXPECT_EQ(form.edFilename->toolTip(), c.hint) << c.name;
        EXPECT_EQ(form.edFilename->styleSheet().isEmpty(), c.hint.isEmpty()) << c.name;
    }
    // While typing, the hint is all the user gets; a message box comes only at output, as the next
    // test shows.
    EXPECT_TRUE(notifier->messages.isEmpty());
}

// With Yes the bad character is replaced and the output goes ahead, so "a:b.pdf" is written as
// "a_b.pdf". With No btnPrintClick returns false after that one question and the form stays open.
TEST_F(PrintDialog, AnInvalidNameAtOutputIsReplacedOnYesAndEndsSilentlyOnNo)
{
    KLConfiguration()->OutputMode = omFile;
    struct Case {
        int answer;
        bool ok;
        const char *written;
    } cases[] = {{mrYes, true, "a_b.pdf"}, {mrNo, false, nullptr}};
    for (const Case &c : cases) {
        notifier->messages.clear();
        // Preset before the click, since btnPrintClick asks its question while it runs.
        notifier->answers = {c.answer};
        TFrmPrint form(nullptr, engine, options());
        form.show();
        form.edFilename->setText(out + QStringLiteral("/a:b.pdf"));
        EXPECT_EQ(form.btnPrintClick(), c.ok) << c.answer;
        ASSERT_EQ(notifier->messages.size(), 1) << c.answer;
        EXPECT_EQ(notifier->messages.first().caption, QStringLiteral("Ungültiger Ausgabename"));
        // The row for No has no file name, so the test looks at the open form instead.
        if (c.written)
            EXPECT_TRUE(QFile::exists(out + u'/' + QString::fromLatin1(c.written)));
        else
            EXPECT_TRUE(form.isVisible());
    }
}

// With UseSMTP off the client number picks the label: 2 gives "MAPI", 0 and 1 give "Outlook". The
// last row keeps 2 and turns SMTP on, which shows that the server name takes precedence over the
// client.
TEST_F(PrintDialog, TheChannelLabelsFollowTheMailAndFtpSettings)
{
    struct Case {
        bool smtp;
        int mapiClient;
        QString label;
    } cases[] = {
        {false, 2, QStringLiteral("MAPI")},
        {false, 0, QStringLiteral("Outlook")},
        {false, 1, QStringLiteral("Outlook")},
        {true, 2, QStringLiteral("smtp.example.de")},
    };
    // Set for all rows, so the first three also prove that a configured server is not shown while
    // UseSMTP is off.
    KLWriteUserParam(QStringLiteral("Email"), QStringLiteral("SMTPServer"), QStringLiteral("smtp.example.de"));
    TQVFtpSettings ftp;
    ftp.Host = QStringLiteral("127.0.0.1");
    ASSERT_TRUE(WriteFtpSettings(ftp));
    for (const Case &c : cases) {
        KLWriteUserParam(QStringLiteral("Email"), QStringLiteral("UseSMTP"), c.smtp);
        KLWriteUserParam(QStringLiteral("Email"), QStringLiteral("MAPIClient"), c.mapiClient);
        // A new form per row, because the labels are checked as they stand after construction.
        TFrmPrint form(nullptr, engine, options(QString(), QStringLiteral("k@x.de")));
        EXPECT_EQ(form.lbEmailChannel->text(), c.label) << c.mapiClient;
        EXPECT_EQ(form.lbFtpServer->text(), QStringLiteral("127.0.0.1/"));
    }
}

TEST_F(PrintDialog, EachModeShowsItsGroupAndTheOptionsForAllButThePrinter)
{
    TFrmPrint form(nullptr, engine, options());
    form.show();
    struct Case {
        TKLPrintMode mode;
        // A pointer to member lets the table name each group box independently of a form; it is
        // resolved with form.*group in the loop.
        QGroupBox *TFrmPrint::*group;
    } cases[] = {{pmPrinter, &TFrmPrint::gbPrinter},
                 {pmEmail, &TFrmPrint::gbEmail},
                 {pmFile, &TFrmPrint::gbFile},
                 {pmFtp, &TFrmPrint::gbFtp}};
    for (const Case &c : cases) {
        // The button ids are the TKLPrintMode values, so the mode finds its radio button. click()
        // acts like the user, signals included.
        form.bgOutput->button(c.mode)->click();
        // Compares every mode with every group, sixteen checks, so a group left visible from the
        // previous mode is found as well.
        for (const Case &other : cases)
            EXPECT_EQ((form.*other.group)->isVisible(), other.mode == c.mode) << c.mode << " " << other.mode;
        EXPECT_EQ(form.gbOptions->isVisible(), c.mode != pmPrinter) << c.mode;
    }
    // Font embedding only with PDF.
    form.bgOutput->button(pmFile)->click();
    // The file mode was chosen first because isVisible() is true only when all parents are visible
    // too, and the loop ended in the FTP mode.
    form.rbRtf->setChecked(true);
    EXPECT_FALSE(form.chkbxEmbedFonts->isVisible());
    form.rbPdf->setChecked(true);
    EXPECT_TRUE(form.chkbxEmbedFonts->isVisible());
}

// Tries both ways to the designer, the direct HeaderClick call and a mouse press on the header.
// Without the right neither reaches the hook, and the user gets no message about it.
TEST_F(PrintDialog, AHeaderClickWithoutTheTemplateRightOpensNoDesigner)
{
    int opened = 0;
    // set() returns the hook installed before, which is put back below. Until then the replacement
    // refers to the local `opened`, so it must not stay installed after the test.
    const TKLReportDesigner saved = KLReportDesignerHook().set([&](void *, const QString &) {
        ++opened;
        return true;
    });
    {
        TFrmPrint form(nullptr, engine, options());
        form.show();
        form.HeaderClick();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), form.dialogheader->mapToGlobal(QPointF(20, 20)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.dialogheader, &press);
    }
    KLReportDesignerHook().set(saved);
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(PrintDialog, WithoutPrintersThePrinterLabelReadsNone)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has printers";
    TFrmPrint form(nullptr, engine, options());
    EXPECT_EQ(form.lbPrinter->text(), QStringLiteral("< keiner >"));
}

// Only takes pictures and checks no values. The second form opens in e-mail mode although the
// configuration still says printer, because its options carry a recipient.
TEST_F(PrintDialog, PicturesOfThePrinterAndTheEmailMode)
{
    KLConfiguration()->OutputMode = omPrinter;
    {
        TFrmPrint form(nullptr, engine, options(QStringLiteral("Zeiten März")));
        form.show();
        test::saveScreenshot(form, QStringLiteral("frmprint_printer"));
    }
    TFrmPrint form(nullptr, engine, options(QStringLiteral("Zeiten März"), QStringLiteral("k@x.de")));
    form.show();
    test::saveScreenshot(form, QStringLiteral("frmprint_email"));
}

// In the e-mail mode a click into the message text opens the e-mail text
// editor: "&Ok" takes the edited text, "Abbruch" keeps the text.
TEST_F(PrintDialog, TheEmailModesTextIsEditedInTheEmailTextEditor)
{
    TFrmPrint form(nullptr, engine, options(QString(), QStringLiteral("k@x.de")));
    form.show();
    form.bgOutput->button(pmEmail)->click();
    form.memEmailtext->setPlainText(QStringLiteral("Anbei der Bericht"));
    // The rows build on each other: the first adds ", Gruß", and the second expects just that text
    // to survive its cancel.
    struct Case {
        const char *name;
        bool confirm;
        QString after;
    } cases[] = {
        {"&Ok", true, QStringLiteral("Anbei der Bericht, Gruß")},
        {"Abbruch", false, QStringLiteral("Anbei der Bericht, Gruß")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bool opened = false;
        // Set up before the click, since the press opens the editor and sendEvent comes back only
        // after it was left.
        kl::test::whenShown([&](QWidget *dialog) {
            auto *editor = qobject_cast<TFrmEmailtextEdit *>(dialog);
            ASSERT_NE(editor, nullptr);
            opened = true;
            if (c.confirm) {
                editor->memText->moveCursor(QTextCursor::End);
                editor->memText->insertPlainText(QStringLiteral(", Gruß"));
                editor->btnOk->click();
            } else {
                // Emptied before cancelling, so a text wrongly taken over would show up as an
                // empty memo.
                editor->memText->clear();
                editor->btnCancel->click();
            }
        });
        // A plain text edit receives its mouse events through its viewport, so the press goes
        // there and not to the memo itself.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5),
                          form.memEmailtext->viewport()->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(form.memEmailtext->viewport(), &press);
        EXPECT_TRUE(opened);
        EXPECT_EQ(form.memEmailtext->toPlainText(), c.after);
    }
}
