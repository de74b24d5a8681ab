// The invoice dialog's output side on the database of
// invoiceedit_dbfixture.h (14.03.2024) with a recording print routine: a
// preview of the never-printed "R-2024-001" shows today's print date and
// saves nothing, a failed print keeps the print date, a print sets and saves
// it; "Rechnung drucken beim Schließen" and "Speichern && Schließen" print
// once after the save with no flags; a QR invoice in US dollars goes back
// to "Druck bzw. PDF"; the same copied items twice are offered once; the
// attachment page lists the invoice's documents and shows pictures in the
// picture view and other files in the preview panel, following the clicked
// document; the template button is off while the designer runs.

#include "invoiceattachmentspreview.h"
#include "invoiceedit.h"
#include "invoiceoutputclipboard.h"

#include "../invoiceeditrules/invoiceedit_dbfixture.h"

#include "documentlisttree.h"
#include "invoicecommands.h"
#include "invoiceitemadd.h"
#include "invoiceitemlisttree.h"
#include "invoiceoutput.h"
#include "kl_currencycombo.h"
#include "kl_inputevents.h"
#include "kl_toolbuttons.h"
#include "kl_widgettest.h"
#include "kl_pickdate.h"
#include "kl_printtemplatecombo.h"
#include "invoicereminderdialog.h"
#include "kl_modalinput.h"
#include "reporttemplates.h"
#include "timestampslist.h"
#include "timestampstree.h"

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace kl::test {
namespace {

// Runs the real dialog through its buttons, fields and signals while a lambda stands in for the
// print routine, writes down each request and returns printResult. SetUp prepares the database,
// the rights and that lambda, then open() builds the dialog for one invoice. From there a test
// queues replies in notifier->answers, triggers an action and compares three places: the recorded
// requests, the dialog's fields and the stored row. Replies have to be queued before the action,
// because the questions come up while it runs.
class InvoiceOutputDialogDb : public InvoiceEditDbTest {
protected:
    void SetUp() override
    {
        InvoiceEditDbTest::SetUp();
        // A skip or fatal failure in the base class only leaves the base SetUp, so it is checked
        // again here before anything uses the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        KLGrantRightsForTest({KLRightInvoiceEdit, KLRightInvoicesView, invoicetreerights::Print,
                              invoicetreerights::PricesVisible, invoicetreerights::Templates});
        // set() hands back the routine installed before, which TearDown puts back. The lambda
        // captures this fixture and must not stay installed after it.
        savedPrint = KLPrintOrExportInvoiceHook().set(
            [this](void *, const QString &invoice, const TKLInvoicePrintOptions &o) {
                // The name is read from the database at the moment of printing, which shows the
                // order of save and print: "Brötchen" means the changed name was not saved yet,
                // "Brötchen frisch" that the save came first.
                printed << TPrinted{invoice, o,
                                    firstValue(QStringLiteral("select invoicename from invoices where invoice_nr = :k"),
                                               {{QStringLiteral("k"), invoice}})};
                return printResult;
            });
    }
    void TearDown() override
    {
        // The dialog goes first, while the print hook and the base class's database are still in
        // place.
        dialog.reset();
        KLPrintOrExportInvoiceHook().set(savedPrint);
        InvoiceEditDbTest::TearDown();
    }

    // The dialog on the invoice, shown.
    TfrmInvoiceEdit *open(const QString &key)
    {
        // The call gets a local copy, so the caller's key cannot change through it.
        QString k = key;
        dialog.reset(KLCreateInvoiceEdit(nullptr, k, TKLInvoiceEditOpen{}));
        if (!dialog)
            return nullptr;
        dialog->show();
        dialog->UpdateControls();
        // Messages raised while opening are dropped, so questionsWith() counts only what the test
        // itself causes.
        notifier->messages.clear();
        return dialog.get();
    }
    QString storedPrintDate()
    {
        // A missing date arrives as the text "<null>", which the tests compare with. The query is
        // fixed to kIeInvoice1, so it says nothing about a dialog opened on another invoice.
        return firstValue(QStringLiteral("select date_printed from invoices where invoice_nr = :k"),
                          {{QStringLiteral("k"), kIeInvoice1}});
    }
    int questionsWith(const QString &text) const
    {
        // Each comparison adds 0 or 1. The tests compare the sum with 1, so a question asked twice
        // fails just like one never asked.
        int n = 0;
        for (const TNotification &m : notifier->messages)
            n += m.text == text;
        return n;
    }

    struct TPrinted {
        QString invoice;
        TKLInvoicePrintOptions options;
        QString storedName;   // the invoice's name in the database when it was printed
    };
    // Read at each print, so a test can switch between success and failure while the dialog stays
    // open.
    bool printResult = true;
    QList<TPrinted> printed;
    TKLPrintOrExportInvoice savedPrint;
    std::unique_ptr<TfrmInvoiceEdit> dialog;
    // Has to match the date the fixture's database runs on, as the dialog's print date is compared
    // with it as a number.
    const TDateTime today = TDateTime::fromQDate(QDate(2024, 3, 14));
};

// The three parts share one dialog and build on each other. The name stays changed and unsaved
// until the last part, which is why every preview or print before it has a save question to
// answer.
TEST_F(InvoiceOutputDialogDb, APreviewShowsTodayAndSavesNothingAFailedPrintKeepsTheDateAPrintSavesIt)
{
    TfrmInvoiceEdit *d = open(kIeInvoice1);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(double(d->edPrintdate->Date()), 0.0);

    // a changed name: "Zurück" to the save question ends the preview silently
    d->edInvoicename->setText(QStringLiteral("Brötchen frisch"));
    notifier->answers = {101};
    // Emitting the list's signal runs the dialog's handler directly, without going through the
    // list's menu.
    Q_EMIT d->vtvInvoiceItems->OnAfterExecuteCommand(29, kIeInvoice1);
    EXPECT_EQ(questionsWith(KLInvoiceAskSaveBeforePreview()), 1);
    EXPECT_TRUE(printed.isEmpty());

    // "Nicht speichern": the item list's "Vorschau" runs
    notifier->answers = {102};
    Q_EMIT d->vtvInvoiceItems->OnAfterExecuteCommand(29, kIeInvoice1);
    // Stops the test when nothing was recorded, since printed[0] on an empty list would be out of
    // range.
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].invoice, kIeInvoice1);
    EXPECT_TRUE(printed[0].options.preview);
    EXPECT_TRUE(printed[0].options.SaveToDMS);
    // the entry as shown: "Einfach" asks for the built-in layout by name
    EXPECT_EQ(printed[0].options.templatename, d->cbTemplates->currentText());
    EXPECT_EQ(double(d->edPrintdate->Date()), double(today));
    // The date appears in the dialog alone: the column is still null, and the old name in the
    // record shows that the preview did not save the name either.
    EXPECT_EQ(storedPrintDate(), QStringLiteral("<null>"));
    EXPECT_EQ(printed[0].storedName, QStringLiteral("Brötchen"));

    // a print that fails: the date shown stays, nothing is saved
    d->edPrintdate->setDate(0);
    printResult = false;
    notifier->answers = {102};
    Q_EMIT d->vtvInvoiceItems->OnAfterExecuteCommand(28, kIeInvoice1);
    ASSERT_EQ(printed.size(), 2);
    EXPECT_FALSE(printed[1].options.preview);
    // The preview had left today's date in the field, so it was set to 0 before this print.
    // Otherwise a date that was kept and one newly set to today would look the same.
    EXPECT_EQ(double(d->edPrintdate->Date()), 0.0);
    EXPECT_EQ(storedPrintDate(), QStringLiteral("<null>"));

    // a print that succeeds: today, saved
    printResult = true;
    notifier->answers = {100};   // "&Speichern" first
    EXPECT_TRUE(d->PrintInvoice(false, false, false, false, false));
    // The recorded name is already the new one, so the save was finished before the print routine
    // was called.
    EXPECT_EQ(printed.last().storedName, QStringLiteral("Brötchen frisch"));
    EXPECT_EQ(double(d->edPrintdate->Date()), double(today));
    // Checks that some date was stored, not which one; the value itself is compared in the field
    // above.
    EXPECT_NE(storedPrintDate(), QStringLiteral("<null>"));
    EXPECT_TRUE(d->LastSave().ok);
}

TEST_F(InvoiceOutputDialogDb, PrintOnCloseRunsOnceAfterTheSaveWithNoFlags)
{
    TfrmInvoiceEdit *d = open(kIeInvoice1);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->chkbxPrintOnClose->isVisible());
    d->chkbxPrintOnClose->setChecked(true);
    d->edInvoicename->setText(QStringLiteral("Brötchen frisch"));
    // One click has to save, print and accept, in that order. The size check after it catches a
    // missing print as well as a second one.
    d->btnOk->click();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].storedName, QStringLiteral("Brötchen frisch"));   // saved before
    const TKLInvoicePrintOptions &o = printed[0].options;
    // All five flags are folded into one check, so a failure does not tell which of them was set.
    EXPECT_FALSE(o.preview || o.SendByEmail || o.SendToDATEV || o.PDFExport || o.DirectPrint);
    EXPECT_EQ(d->result(), int(QDialog::Accepted));
    EXPECT_NE(storedPrintDate(), QStringLiteral("<null>"));
}

TEST_F(InvoiceOutputDialogDb, AQRInvoiceInDollarsGoesBackToPrint)
{
    TfrmInvoiceEdit *d = open(kIeInvoice1);
    ASSERT_NE(d, nullptr);
    const int dollars = d->cbCurrency->findText(QStringLiteral("Vereinigte Staaten ($)"));
    // findText gives -1 when the entry is missing, and setting that index would clear the
    // selection instead of choosing dollars.
    ASSERT_GE(dollars, 0);
    // The currency is chosen before the output type, so the dialog already holds dollars when the
    // QR invoice is selected.
    d->cbCurrency->setCurrentIndex(dollars);
    d->cbInvoiceOutputType->setCurrentIndex(int(kliotSwissInvoice));
    EXPECT_EQ(questionsWith(QStringLiteral("QR-Rechnung nur möglich wenn Währung in EURO oder CHF!")), 1);
    EXPECT_EQ(d->cbInvoiceOutputType->currentText(), QStringLiteral("Druck bzw. PDF"));
}

TEST_F(InvoiceOutputDialogDb, TheSameCopiedItemsTwiceAreOfferedOnceAndPastedOnYes)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // The clipboard belongs to the application and outlives each dialog, so text left by an
    // earlier test is removed before the watcher registers.
    clipboard->clear();
    TfrmInvoiceEdit *d = open(kIeInvoice1);
    ASSERT_NE(d, nullptr);
    TKLInvoiceClipboardWatcher *watcher = KLInvoiceEditClipboardWatcher(d);
    ASSERT_NE(watcher, nullptr);
    EXPECT_TRUE(watcher->Registered());
    const int before = d->vtvInvoiceItems->Count();
    // Two lines of five tab-separated fields, hence KLClipboardPasteQuestion(2) and a list that
    // grows by exactly two rows. Had the second copy been pasted too, it would have grown by four.
    const QString items = QStringLiteral("14.03.2024\tMontage\t2\t50\tStd.\r\n14.03.2024\tAnfahrt\t1\t30\tStk");
    notifier->answers = {mrYes};
    clipboard->setText(items);
    clipboard->setText(items);
    EXPECT_EQ(questionsWith(KLClipboardPasteQuestion(2)), 1);
    EXPECT_EQ(d->OldClipboard, items);
    EXPECT_EQ(d->vtvInvoiceItems->Count(), before + 2);

    // Goes through the dialog's own method and then looks at the watcher, which shows that the two
    // are connected.
    d->UnregisterClipboardViewer();
    EXPECT_FALSE(watcher->Registered());
}

TEST_F(InvoiceOutputDialogDb, TheAttachmentPageShowsPicturesAndOtherFilesAndTheTemplateButtonWaitsForTheDesigner)
{
    TfrmInvoiceEdit *d = open(kIeInvoice1);
    ASSERT_NE(d, nullptr);
    TKLInvoiceAttachmentPreview *preview = KLInvoiceEditAttachmentPreview(d);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(d->paPreview, preview->FPreview);

    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    QImage image(30, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // The ending is in mixed case and the content is PNG, yet the file has to count as a picture.
    const QString picture = files.path() + QStringLiteral("/Bild.Jpeg");
    ASSERT_TRUE(image.save(picture, "PNG"));
    const QString pdf = files.path() + QStringLiteral("/Vertrag.pdf");
    {
        // The inner block closes the file, so its bytes are on disk before the preview opens it.
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n%%EOF\n");
    }
    preview->ShowDocumentPreview(picture);
    EXPECT_TRUE(preview->PictureShown());
    preview->ShowDocumentPreview(pdf);
    EXPECT_FALSE(preview->PictureShown());
    EXPECT_EQ(preview->FPreview->FileName(), pdf);

    QList<bool> enabledWhileDesigning;
    QStringList designed;
    // Runs in the middle of the click, the one moment at which the button's state during designing
    // can be seen.
    const TKLReportDesigner saved = KLReportDesignerHook().set([&](void *, const QString &file) {
        enabledWhileDesigning << d->btnEditTemplate->isEnabled();
        designed << file;
        return true;
    });
    // click() does nothing on a disabled button, so it is enabled by hand first.
    d->btnEditTemplate->setEnabled(true);
    d->btnEditTemplate->click();
    // Put back before the checks, because an ASSERT may leave the test and the lambda refers to
    // its local variables.
    KLReportDesignerHook().set(saved);
    // A list with a single false proves two things: the designer ran once, and the button was off
    // meanwhile.
    EXPECT_EQ(enabledWhileDesigning, QList<bool>{false});
    ASSERT_EQ(designed.size(), 1);
    EXPECT_TRUE(d->btnEditTemplate->isEnabled());
}

// The page "Anhänge" lists the documents linked to this invoice (not those of
// another invoice); with the preview switched on beside the list, a clicked
// text file shows in the file preview and a clicked picture in the picture
// view.
TEST_F(InvoiceOutputDialogDb, TheAttachmentPageListsTheInvoicesDocumentsAndThePreviewFollowsTheClick)
{
    // The document rights and the document module are set before open(), so the dialog finds them
    // when it is built.
    KLGrantRightsForTest({KLRightInvoiceEdit, KLRightInvoicesView, KLRightInvoiceDocumentsView,
                          KLRightInvoiceDocumentsEdit, documentrights::VisibleAll});
    const bool dms = sys->ModuleActiveDMS;
    sys->ModuleActiveDMS = true;
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    const QString text = files.path() + QStringLiteral("/Lieferschein.txt");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Lieferschein 4711\nBrötchen 200 Stück\n");
    }
    const QString picture = files.path() + QStringLiteral("/Foto.png");
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(picture, "PNG"));
    // Keys from group 9 are split by their second number: 1 is the folder, 2 to 4 are the
    // documents and 11 to 13 their links.
    const QString folder = invoiceEditKey(9, 1);
    exec(QStringLiteral("insert into documentfolders (documentfolder_nr, foldername, lastchange) values (?, "
                        "'Belege', :utcnow)"),
         {folder});
    const QString docText = invoiceEditKey(9, 2), docPicture = invoiceEditKey(9, 3), docOther = invoiceEditKey(9, 4);
    int number = 0;
    const auto document = [&](const QString &key, const QString &title, const QString &file, const QString &invoice) {
        ++number;
        // The document is entered as a link, so filename holds the full path of the temporary file
        // that the preview is expected to open.
        exec(QStringLiteral("insert into documents (document_nr, originaldocument_nr, title, filename, filesize, "
                            "filedate, state, type, documentfolder_nr, documentnumber, securitylevel, creator_nr, "
                            "date_created, lastchange, lastchangeby_nr) values (?, ?, ?, ?, 100, :now, 0, ?, ?, ?, "
                            "0, ?, :now, :utcnow, ?)"),
             {key, key, title, file, int(dtLink), folder, number, kIeAnna, kIeAnna});
        // This row ties a document to an invoice, by table name and key. The link key comes from
        // the running number, so the third document gets 10 + 3 = 13.
        exec(QStringLiteral("insert into documentlinks (documentlink_nr, tablename, object_nr, document_nr, "
                            "date_created, creator_nr, lastchange) values (?, 'invoices', ?, ?, :now, ?, :utcnow)"),
             {invoiceEditKey(9, 10 + number), invoice, key, kIeAnna});
    };
    document(docText, QStringLiteral("Lieferschein"), text, kIeInvoice1);
    document(docPicture, QStringLiteral("Foto der Lieferung"), picture, kIeInvoice1);
    // Uses the same file as the first document, so only its link to another invoice can keep it
    // off the list.
    document(docOther, QStringLiteral("Anderer Beleg"), text, kIeBase);

    TfrmInvoiceEdit *d = open(kIeInvoice1);
    ASSERT_NE(d, nullptr);
    d->resize(1100, 800);
    QTabBar *tabs = d->pcItems->tabBar();
    const int page = d->pcItems->indexOf(d->tsAttachments);
    ASSERT_TRUE(d->pcItems->isTabVisible(page));
    EXPECT_EQ(d->pcItems->tabText(page), QStringLiteral("Anhänge"));
    mouseClick(tabs, tabs->tabRect(page).center());
    ASSERT_EQ(d->pcItems->currentIndex(), page);
    TqvKLTreeDocuments *list = d->vtvDocuments;
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list, d->findChild<TqvKLTreeDocuments *>(QStringLiteral("Dokumente")));
    EXPECT_EQ(list->Count(), 2) << "the invoice's documents, not those of another invoice";
    ASSERT_TRUE(list->FindByNr(docText));
    ASSERT_TRUE(list->FindByNr(docPicture));
    EXPECT_FALSE(list->FindByNr(docOther));

    TKLInvoiceAttachmentPreview *preview = KLInvoiceEditAttachmentPreview(d);
    ASSERT_NE(preview, nullptr);
    // Found by its command tag, so the test does not depend on the button's caption or position.
    TToolbuttonExtended *switchButton = GetToolbuttonByTag(list->Toolbar(), pmcdPreviewSwitch);
    ASSERT_TRUE(switchButton) << "the list offers the preview";
    ASSERT_TRUE(switchButton->isVisible() && switchButton->isEnabled());
    mouseClick(switchButton, switchButton->rect().center());
    ASSERT_TRUE(preview->isVisible());
    // the preview stands right of the list in one splitter and takes its share
    EXPECT_EQ(preview->parentWidget(), d->spPreview);
    EXPECT_GT(d->spPreview->indexOf(preview), d->spPreview->indexOf(d->paDocuments));
    // More than a quarter is required: in a splitter 1000 pixels wide the preview needs at least
    // 251.
    EXPECT_GT(preview->width(), d->spPreview->width() / 4);

    const auto clickDocument = [&](const QString &document_nr) {
        PVirtualNode node = list->FindNodeByNr(document_nr);
        ASSERT_TRUE(node);
        // A row outside the visible part has no place to click, so it is scrolled into view before
        // its rectangle is taken.
        list->scrollTo(list->IndexOfNode(node));
        const QRect row = list->visualRect(list->IndexOfNode(node));
        ASSERT_TRUE(row.isValid());
        mouseClick(list->viewport(), row.center());
    };
    clickDocument(docText);
    EXPECT_EQ(list->SelectedDocument_Nr(), docText);
    EXPECT_FALSE(preview->PictureShown());
    EXPECT_EQ(preview->FPreview->FileName(), text);
    EXPECT_EQ(preview->LastHint(), text);
    saveScreenshot(*d, QStringLiteral("invoice-attachments-text"));
    // The picture comes after the text file, so the preview has to change views and not just fill
    // the one already showing.
    clickDocument(docPicture);
    EXPECT_TRUE(preview->PictureShown());
    EXPECT_EQ(preview->LastHint(), picture);
    EXPECT_FALSE(preview->imgPreview->pixmap().isNull());
    saveScreenshot(*d, QStringLiteral("invoice-attachments-picture"));
    sys->ModuleActiveDMS = dms;
}

TEST_F(InvoiceOutputDialogDb, TheReminderIsANewOneOfThisInvoiceAndTheIncludedTimesAreReadOnly)
{
    TfrmInvoiceEdit *d = open(kIeInvoice1);
    ASSERT_NE(d, nullptr);
    QString reminderOf;
    QString modalClass;
    // Has to be queued before the click, which does not return until the modal dialog closes.
    whenModal([&](QWidget *modal) {
        // The class name is noted before the cast, so a wrong dialog shows up by name in the
        // failed check.
        modalClass = QString::fromUtf8(modal->metaObject()->className());
        if (auto *reminder = qobject_cast<TfrmInvoiceReminderEdit *>(modal))
            reminderOf = reminder->Reminder().fields.invoice_nr;
        // Rejecting ends the dialog's own loop; without it the click that opened it would never
        // return.
        static_cast<QDialog *>(modal)->reject();
    });
    // a changed name: "Nicht speichern" to the question first
    d->edInvoicename->setText(QStringLiteral("Brötchen frisch"));
    notifier->answers = {102};
    d->btnSendInvoiceReminder->setEnabled(true);
    d->btnSendInvoiceReminder->click();
    EXPECT_EQ(questionsWith(KLInvoiceAskSaveBeforeReminder()), 1);
    EXPECT_EQ(modalClass, QStringLiteral("kl::TfrmInvoiceReminderEdit"));
    EXPECT_EQ(reminderOf, kIeInvoice1);

    // "Enthaltene Zeiten" of the item list
    QString timesOf;
    bool readOnly = false;
    // Emptied so that a dialog that never opens shows as an empty name and not as the reminder
    // from before.
    modalClass.clear();
    whenModal([&](QWidget *modal) {
        modalClass = QString::fromUtf8(modal->metaObject()->className());
        if (auto *times = qobject_cast<TfrmTimestamps *>(modal)) {
            timesOf = times->vtvTimes->Filter().FilterInvoice_Nr;
            readOnly = times->vtvTimes->ReadOnly();
        }
        static_cast<QDialog *>(modal)->reject();
    });
    // The name is still unsaved, since the reminder question was answered with "Nicht speichern",
    // so the dialog asks again.
    notifier->answers = {102};
    Q_EMIT d->vtvInvoiceItems->OnAfterExecuteCommand(16, QString());
    EXPECT_EQ(questionsWith(KLInvoiceAskSaveBeforeTimes()), 1);
    EXPECT_EQ(modalClass, QStringLiteral("kl::TfrmTimestamps"));
    EXPECT_EQ(timesOf, kIeInvoice1);
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(printed.isEmpty());
}

} // namespace
} // namespace kl::test
