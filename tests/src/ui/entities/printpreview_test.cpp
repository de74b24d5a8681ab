// The print preview window: no window for an empty document, the zoom box,
// paging and printing every page to a PDF file printer.
#include "kl_printpreview.h"

#include "qvmeminifile.h"
#include "kl_inputevents.h"
#include "kl_modalinput.h"
#include "kl_testsupport.h"
#include "kl_toolrun.h"
#include "kl_widgettest.h"
#include "klcurrentuser.h"
#include "klformpositions.h"
#include "kluserparams.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

using namespace kl;
using namespace kl::test;

namespace {

// Fills a three-page document and drives the preview window over it in two ways. Some tests build
// TfrmPrintPreview directly and work its controls; others call ShowRichTextPrintPreview, which
// blocks until the window closes, so they queue a callback with whenShown first and act from
// inside the modal loop. Messages and file questions end in the fixture's RecordingNotifier, where
// tests count them and set the answers beforehand. What a callback sees is copied into locals,
// because the window is gone once the blocking call returns.
const QStringList kParagraphs{QStringLiteral("Erste Seite: Grüße aus Köln"),
                              QStringLiteral("Zweite Seite: Äpfel und Öl"),
                              QStringLiteral("Dritte Seite: Übermaß und Straße")};

// Three paragraphs, each on a page of its own, the first one bold.
void fillThreePages(QTextDocument &doc)
{
    // Expects an empty document: the first paragraph goes into the block such a document already
    // has, so two inserted blocks give three pages.
    QTextCursor cursor(&doc);
    for (int i = 0; i < kParagraphs.size(); ++i) {
        if (i > 0) {
            QTextBlockFormat format;
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.insertBlock(format);
        }
        // Passed with each insertion because a new block takes over the character format at the
        // cursor; without it the bold of the first paragraph would run on into the second.
        QTextCharFormat chars;
        chars.setFontWeight(i == 0 ? QFont::Bold : QFont::Normal);
        cursor.insertText(kParagraphs.at(i), chars);
    }
}

// Closes a modal window that should not have come, and says so.
void failOnAnyWindow(bool &appeared)
{
    // A zero timer fires on the next turn of an event loop, be it that of an unexpected modal
    // window or the caller's processEvents(). The flag is held by reference, so the caller has to
    // let the timer fire before its local goes out of scope.
    QTimer::singleShot(0, [&appeared] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            appeared = true;
            // Ends the modal loop of that window, so the test fails on the flag instead of
            // hanging.
            w->close();
        }
    });
}

// Members are built in this order: the notifier has to exist before ScopedNotifier receives it.
// Googletest makes a new fixture for each test, so the recorded messages start empty. The printer
// is for forms built directly; ShowRichTextPrintPreview is not given it.
struct PreviewFixture : ::testing::Test {
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scopedNotifier{notifier};
    QTextDocument document;
    QPrinter printer{QPrinter::HighResolution};
};

} // namespace

TEST_F(PreviewFixture, EmptyDocumentSaysSoAndOpensNoWindow)
{
    bool appeared = false;
    failOnAnyWindow(appeared);
    EXPECT_FALSE(ShowRichTextPrintPreview(nullptr, &document));
    // With no window there was no nested loop, so the timer is still pending here; this turn runs
    // it while the flag is alive.
    QApplication::processEvents();
    EXPECT_FALSE(appeared);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().text, QStringLiteral("Es gibt nicht zu drucken"));
    EXPECT_EQ(notifier->messages.first().type, TMsgDlgType::mtInformation);
    // A null source also gives false but adds no message, so the count below stays at 1. The casts
    // pick the overload, as a bare nullptr would fit both pointer types.
    EXPECT_FALSE(ShowRichTextPrintPreview(nullptr, static_cast<const QTextDocument *>(nullptr)));
    EXPECT_FALSE(ShowRichTextPrintPreview(nullptr, static_cast<const QTextEdit *>(nullptr)));
    EXPECT_EQ(notifier->messages.size(), 1);
}

TEST_F(PreviewFixture, WindowStartsOnTheFirstPageAtHundredPercent)
{
    fillThreePages(document);
    // Never shown: title, zoom and page label must already be right after construction.
    TfrmPrintPreview form(nullptr, document, printer);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Druckvorschau"));
    EXPECT_EQ(form.cmb->currentText(), QStringLiteral("100%"));
    // The order counts as well as the texts, since the two fitting entries are selected by index
    // elsewhere.
    EXPECT_EQ(comboTexts(form.cmb),
              QStringList({"200%", "150%", "100%", "75%", "50%", "25%", "10%", "Seitenbreite", "Ganze Seite"}));
    EXPECT_EQ(form.rvpp->zoom(), 100);
    EXPECT_EQ(form.lbPage->text(), QStringLiteral("Seite 1 von 3"));
    EXPECT_EQ(form.btnPrinter->toolTip(), QStringLiteral("Drucker einrichten"));
    EXPECT_TRUE(form.btnPrint->font().bold());
}

TEST_F(PreviewFixture, TypedZoomIsAppliedOnEnterOrRefused)
{
    fillThreePages(document);
    TfrmPrintPreview form(nullptr, document, printer);
    form.resize(900, 700);
    form.show();
    struct Case {
        const char *typed;
        int zoom;          // the zoom in force afterwards
        bool refused;
    };
    // The rows run in sequence on one form, so a refused row expects the zoom of the last accepted
    // one: "75 %", "5", "600" and "abc" all leave the 75 of the first row. The limits 10 and 500
    // are themselves accepted.
    const Case cases[] = {
        {"75%", 75, false}, {"75 %", 75, true}, {"5", 75, true},   {"600", 75, true},
        {"abc", 75, true},  {"10", 10, false},  {"500", 500, false}, {"200", 200, false},
    };
    for (const Case &c : cases) {
        notifier->messages.clear();
        // This changes just the text in the box; the Return key sent to its line edit is what
        // applies it.
        form.cmb->setEditText(QString::fromUtf8(c.typed));
        keyClick(form.cmb->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(form.rvpp->zoom(), c.zoom) << c.typed;
        EXPECT_EQ(form.rvpp->zoomMode(), TKLPreviewZoomMode::Percent) << c.typed;
        // Fatal on a wrong count, because first() below needs a message in the list.
        ASSERT_EQ(notifier->messages.size(), c.refused ? 1 : 0) << c.typed;
        if (c.refused) {
            EXPECT_EQ(notifier->messages.first().text,
                      QStringLiteral("Bitte geben Sie eine Zahl zwischen 10 und 500 ein."));
            EXPECT_EQ(notifier->messages.first().caption, QStringLiteral("Skalierung"));
        }
    }
}

TEST_F(PreviewFixture, PageWidthAndFullPageFitTheView)
{
    fillThreePages(document);
    TfrmPrintPreview form(nullptr, document, printer);
    form.resize(900, 700);
    form.show();
    // Lets the pending show and layout events run, so the viewport is measured at its settled
    // size.
    QApplication::processEvents();
    // Dots divided by dots per inch give inches, and 96 pixels to the inch give the size at 100%.
    // A paper 8.27 inches wide comes to about 794 pixels.
    const QSizeF paper = form.pages().paperSize() / form.pages().dpi() * 96.0;
    // The border is kept free on both sides, hence twice.
    const int available = form.rvpp->viewport()->width() - 2 * TKLPrintPreviewView::Border;

    form.cmb->setCurrentIndex(KLPreviewZoomPageWidthIndex);
    // Qt sends activated() for a choice by the user, not for setCurrentIndex(), so the test emits
    // it itself.
    Q_EMIT form.cmb->activated(KLPreviewZoomPageWidthIndex);
    EXPECT_EQ(form.rvpp->zoomMode(), TKLPreviewZoomMode::PageWidth);
    EXPECT_EQ(form.rvpp->zoom(), KLPreviewFitZoom(paper.width(), available));

    form.cmb->setCurrentIndex(KLPreviewZoomFullPageIndex);
    Q_EMIT form.cmb->activated(KLPreviewZoomFullPageIndex);
    EXPECT_EQ(form.rvpp->zoomMode(), TKLPreviewZoomMode::FullPage);
    const int height = form.rvpp->viewport()->height() - 2 * TKLPrintPreviewView::Border;
    EXPECT_EQ(form.rvpp->zoom(), KLPreviewFitZoom(paper.height(), height));
    // An upright page in a wide view is limited by its height. The full-page zoom must therefore
    // lie below the page-width zoom, which also shows that the second choice did not simply keep
    // the first result.
    EXPECT_LT(form.rvpp->zoom(), KLPreviewFitZoom(paper.width(), available));
    EXPECT_TRUE(notifier->messages.isEmpty());
    QApplication::processEvents();
    saveScreenshot(form, QStringLiteral("printpreview_full_page"));
}

TEST_F(PreviewFixture, CtrlWheelZoomsAndTheBoxShowsIt)
{
    fillThreePages(document);
    TfrmPrintPreview form(nullptr, document, printer);
    form.show();
    const QPointF at(50, 50);
    // An angle of 120 is one notch of a usual wheel and takes the zoom from 100 to 120.
    QWheelEvent up(at, form.rvpp->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form.rvpp->viewport(), &up);
    EXPECT_EQ(form.rvpp->zoom(), 120);
    // 120% is not among the listed entries, so the box has to show it as free text.
    EXPECT_EQ(form.cmb->currentText(), QStringLiteral("120%"));
    // Two notches back at 20 points each: 120 - 2 * 20 = 80.
    QWheelEvent down(at, form.rvpp->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -240), Qt::NoButton,
                     Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form.rvpp->viewport(), &down);
    EXPECT_EQ(form.rvpp->zoom(), 80);
    EXPECT_EQ(form.cmb->currentText(), QStringLiteral("80%"));
}

TEST_F(PreviewFixture, ButtonsPageThroughThePages)
{
    fillThreePages(document);
    TfrmPrintPreview form(nullptr, document, printer);
    struct Step {
        QPushButton *button;
        const char *label;
    };
    // Each step starts from the page the previous one left. The first row goes back from page one
    // and the fourth goes on from page three; both must stay where they are.
    const Step steps[] = {
        {form.btnPrev, "Seite 1 von 3"}, {form.btnNext, "Seite 2 von 3"}, {form.btnNext, "Seite 3 von 3"},
        {form.btnNext, "Seite 3 von 3"}, {form.btnFirst, "Seite 1 von 3"}, {form.btnEnd, "Seite 3 von 3"},
        {form.btnPrev, "Seite 2 von 3"},
    };
    for (const Step &s : steps) {
        s.button->click();
        EXPECT_EQ(form.lbPage->text(), QString::fromUtf8(s.label)) << s.button->text().toStdString();
    }
    // page() counts from zero while the label counts from one: 1 here is "Seite 2 von 3".
    EXPECT_EQ(form.rvpp->page(), 1);
}

TEST_F(PreviewFixture, PrintWritesEveryPageInOrderToThePdfPrinter)
{
    fillThreePages(document);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("vorschau.pdf"));
    QString label;
    whenShown([&](QWidget *dialog) {
        auto *form = qobject_cast<TfrmPrintPreview *>(dialog);
        ASSERT_NE(form, nullptr);
        // Printing starts from the last page on view, so a print run that began at the current
        // page would miss the first two.
        form->btnEnd->click();
        label = form->lbPage->text();
        form->resize(820, 640);
        saveScreenshot(*form, QStringLiteral("printpreview_last_page"));
        form->printer().setOutputFormat(QPrinter::PdfFormat);
        form->printer().setOutputFileName(pdf);
        form->btnPrint->click();
    });
    EXPECT_TRUE(ShowRichTextPrintPreview(nullptr, &document));
    EXPECT_EQ(label, QStringLiteral("Seite 3 von 3"));
    // The preview and its result are already checked by now; without the tool just the content of
    // the PDF goes unchecked.
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    const ToolRun info = runTool(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_EQ(info.code, 0) << info.err.toStdString();
    // The white space before the 3 and the line end after it keep counts such as 13 or 30 from
    // matching.
    EXPECT_TRUE(info.out.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n")))) << info.out.toStdString();
    // The dash sends the text to standard output, where runTool picks it up.
    const ToolRun text = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_EQ(text.code, 0) << text.err.toStdString();
    // One paragraph per page, in order (pages are separated by form feeds).
    const QStringList pages = text.out.split(u'\f');
    // At least three, as the form feed after the last page leaves one more, empty piece.
    ASSERT_GE(pages.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pages.at(i).trimmed(), kParagraphs.at(i)) << i;
}

TEST_F(PreviewFixture, ClosingWithoutPrintingPrintsNothing)
{
    fillThreePages(document);
    // Closing ends the modal loop, and the blocked call below returns false.
    whenShown([](QWidget *dialog) { dialog->close(); });
    EXPECT_FALSE(ShowRichTextPrintPreview(nullptr, &document));
}

TEST_F(PreviewFixture, TextControlIsPreviewedWithItsDocument)
{
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("Eine Zeile"));
    QString label;
    whenShown([&label](QWidget *dialog) {
        // Looked up by object name, so the label has to keep the name "lbPage". The text is read
        // before the window closes.
        label = dialog->findChild<QLabel *>(QStringLiteral("lbPage"))->text();
        dialog->close();
    });
    EXPECT_FALSE(ShowRichTextPrintPreview(nullptr, &edit));
    EXPECT_EQ(label, QStringLiteral("Seite 1 von 1"));
}

namespace {

// A signed-in user with a settings store of the test's own, on one monitor.
struct PreviewSettingsFixture : PreviewFixture {
    // The members, screen included, are built before this body runs.
    PreviewSettingsFixture()
    {
        TKLCurrentUser user;
        user.userNr = QStringLiteral("{0B6C2A55-2222-4A4A-9C9C-0123456789AB}");
        KLSetCurrentUser(user);
        screen->setComputerName(QStringLiteral("PC1"));
    }
    // The signed-in user is global state; clearing it keeps it from reaching later tests.
    ~PreviewSettingsFixture() override { KLClearCurrentUser(); }
    // The store and the screen are declared before the scoped objects that use them, so they also
    // outlive them on destruction.
    TqvMemIniFile store;
    ScopedKLUserParams params{&store};
    std::shared_ptr<TKLMonitorScreen> screen = std::make_shared<TKLMonitorScreen>();
    ScopedKLScreen scopedScreen{screen};
};

} // namespace

TEST_F(PreviewSettingsFixture, SizeAndPrinterAreRememberedForTheUser)
{
    fillThreePages(document);
    // An index past the printers there are is ignored.
    store.WriteInteger(QStringLiteral("frmPrintPreview"), QStringLiteral("PrinterIndex"), 99);
    QString printerSeen;
    whenShown([&printerSeen](QWidget *dialog) {
        // Read while the window lives; a stored index of 99 should leave the default printer,
        // which a fresh QPrinter names below.
        printerSeen = qobject_cast<TfrmPrintPreview *>(dialog)->printer().printerName();
        dialog->resize(960, 640);
        dialog->close();
    });
    EXPECT_FALSE(ShowRichTextPrintPreview(nullptr, &document));
    EXPECT_EQ(printerSeen, QPrinter(QPrinter::HighResolution).printerName());
    // Closing must have replaced the 99 with the index of the printer used. The fallback is 99
    // too, so a missing entry does not pass for a valid one.
    EXPECT_EQ(store.ReadInteger(QStringLiteral("frmPrintPreview"), QStringLiteral("PrinterIndex"), 99),
              KLPreviewPrinterIndex(QPrinterInfo::availablePrinterNames(), printerSeen));

    QSize reopened;
    // This is a second window, so its size can only come from what the first one stored on
    // closing.
    whenShown([&reopened](QWidget *dialog) {
        reopened = dialog->size();
        dialog->close();
    });
    ShowRichTextPrintPreview(nullptr, &document);
    EXPECT_EQ(reopened, QSize(960, 640));
}

namespace {

// Runs `act` on the printer setup dialog once it runs (the preview under it is modal too).
void whenPrinterSetupShown(std::function<void(QDialog *)> act)
{
    // Tries again on each turn of the event loop until the active modal window is a print dialog.
    // The function is captured by value, since the caller has long returned by then.
    QTimer::singleShot(0, [act] {
        if (auto *setup = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget()))
            act(setup);
        else
            whenPrinterSetupShown(act);
    });
}

} // namespace

TEST_F(PreviewFixture, PrinterButtonOpensThePrinterSetup)
{
    fillThreePages(document);
    TfrmPrintPreview form(nullptr, document, printer);
    form.show();
    QString title;
    whenPrinterSetupShown([&title](QDialog *setup) {
        title = setup->windowTitle();
        // Ends the loop of the setup dialog; the click() below blocks until this happens, which is
        // why the callback is queued first.
        setup->reject();
    });
    form.btnPrinter->click();
    EXPECT_EQ(title, QStringLiteral("Drucker einrichten"));
    // Cancelled: the pages stay as they were.
    EXPECT_EQ(form.lbPage->text(), QStringLiteral("Seite 1 von 3"));
}

TEST_F(PreviewFixture, LeavingTheZoomBoxAppliesItsText)
{
    fillThreePages(document);
    TfrmPrintPreview form(nullptr, document, printer);
    form.show();
    // Focus events reach widgets of the active window, and the test depends on the box losing its
    // focus.
    QApplication::setActiveWindow(&form);
    form.cmb->setFocus();
    form.cmb->setEditText(QStringLiteral("50%"));
    // No Return key here: moving the focus away is what applies the text.
    form.btnFirst->setFocus();
    EXPECT_EQ(form.rvpp->zoom(), 50);
    form.cmb->setFocus();
    form.cmb->setEditText(QStringLiteral("abc"));
    form.btnFirst->setFocus();
    EXPECT_EQ(form.rvpp->zoom(), 50);
    // One message for both attempts: "50%" was taken silently and "abc" was refused, leaving the
    // zoom at 50.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().caption, QStringLiteral("Skalierung"));
}

TEST_F(PreviewFixture, PdfPrinterWithoutFileAsksForOne)
{
    fillThreePages(document);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("gefragt.pdf"));
    // Used for both runs, which differ just in the answer the notifier gives to the file question.
    auto printToPdf = [](QWidget *dialog) {
        auto *form = qobject_cast<TfrmPrintPreview *>(dialog);
        form->printer().setOutputFormat(QPrinter::PdfFormat);
        form->printer().setOutputFileName(QString());
        form->btnPrint->click();
    };
    // Cancelled: nothing printed.
    whenShown(printToPdf);
    EXPECT_FALSE(ShowRichTextPrintPreview(nullptr, &document));
    ASSERT_EQ(notifier->fileQueries.size(), 1);
    EXPECT_EQ(notifier->fileQueries.first().kind, TFileQueryKind::SaveFile);
    EXPECT_EQ(notifier->fileQueries.first().caption, QStringLiteral("Druckausgabe speichern unter"));

    // The answer to the next file question; in the first run the list was empty, which counts as
    // cancelled.
    notifier->fileNames = {pdf};
    whenShown(printToPdf);
    EXPECT_TRUE(ShowRichTextPrintPreview(nullptr, &document));
    // The list is not cleared between the runs, so 2 means one question in each.
    EXPECT_EQ(notifier->fileQueries.size(), 2);
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The first five bytes of a PDF file are its signature, which shows that a document was really
    // written to the chosen path.
    EXPECT_TRUE(written.read(5).startsWith("%PDF-"));
}
