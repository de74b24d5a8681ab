// The report preview: paging with "Anfang", "< Zurück", "Weiter >" and "Ende",
// find, the PDF and export buttons, the outline, and printing prepared
// reports on a printer.
#include "kl_reportpreview.h"
#include "kl_reporttools.h"
#include "kl_samplereports.h"
#include "kl_testsupport.h"
#include "kl_toolrun.h"
#include "kl_inputevents.h"
#include "kl_widgettest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTreeWidget>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl::report;
using namespace kl::report::fixtures;
using kl::test::RecordingNotifier;

namespace {

// Reads the number behind "Pages:" in the output of pdfinfo. Without such a line the result is -1,
// which no expected page count equals, so the caller's check fails.
int pdfPages(const QString &file)
{
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const kl::test::ToolRun r = kl::test::runTool(pdfinfo, {file});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(r.out);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The "-" makes pdftotext write to its standard output, where runTool() picks the text up. Line
// ends are kept, and the print test relies on them to tell "Zeile 1" from "Zeile 10".
QString pdfText(const QString &file)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    return kl::test::runTool(pdftotext, {file, QStringLiteral("-")}).out;
}

TEST(ReportPreview, TheButtonsPageThroughAndEndShowsTheLastPage)
{
    TfrmReportPreview form(nullptr, KLSampleListReport(50));
    form.resize(800, 700);
    form.show();
    // The 50 rows fall on three pages: 1 to 24, 25 to 48, and 49 and 50. The page numbers and
    // search hits expected in the tests below follow from this split.
    EXPECT_EQ(form.lbPage->text(), QStringLiteral("Seite 1 von 3"));
    EXPECT_FALSE(form.btnPrev->isEnabled());
    // The steps build on one another, since each click starts from the page the last one left: 0,
    // then 2, 1, 2, 0 and 1. page() counts from 0, the label from 1.
    const struct {
        QPushButton *button;
        int page;
    } steps[] = {{form.btnEnd, 2}, {form.btnPrev, 1}, {form.btnNext, 2}, {form.btnFirst, 0}, {form.btnNext, 1}};
    for (const auto &step : steps) {
        step.button->click();
        EXPECT_EQ(form.view()->page(), step.page) << qPrintable(step.button->text());
        EXPECT_EQ(form.lbPage->text(), QStringLiteral("Seite %1 von 3").arg(step.page + 1));
    }
    // The loop ended on the middle page, so this click really moves and the two buttons have to go
    // from enabled to disabled.
    form.btnEnd->click();
    EXPECT_FALSE(form.btnNext->isEnabled());
    EXPECT_FALSE(form.btnEnd->isEnabled());
    // The page shown is the last one: as the page itself draws at the zoom.
    const QImage shown = form.view()->pagePicture();
    // The zoom is a percentage, the renderer wants a factor. It is read from the view because it
    // depends on the size of the window as long as the whole page is fitted in.
    EXPECT_EQ(shown, KLReportRenderPage(form.report().pages[2], form.view()->zoom() / 100.0));
    // Proves that the pictures of different pages differ; otherwise the comparison before would
    // also pass for a wrong page.
    EXPECT_NE(shown, KLReportRenderPage(form.report().pages[0], form.view()->zoom() / 100.0));
}

TEST(ReportPreview, FindGoesToThePageOfTheTextAndOnToTheNextOne)
{
    auto notifier = std::make_shared<RecordingNotifier>();
    kl::ScopedNotifier scoped(notifier);
    TfrmReportPreview form(nullptr, KLSampleListReport(50));
    form.edtFind->setText(QStringLiteral("Zeile 3"));   // Zeile 3, Zeile 30..39
    // The first hit is row 3 on page 0, the next rows 30 to 39 on page 1. The last page holds only
    // rows 49 and 50, so the third search starts over at the front, and without a message.
    const int pages[] = {0, 1, 0};
    for (int page : pages) {
        form.btnFindClick();
        EXPECT_EQ(form.view()->page(), page);
    }
    EXPECT_TRUE(notifier->messages.isEmpty());
    form.edtFind->setText(QStringLiteral("Zeile 99"));
    form.btnFindClick();
    // ASSERT, because messages[0] is read next and an empty list has no such element.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Der Text \"Zeile 99\" wurde nicht gefunden."));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Suchen"));
}

TEST(ReportPreview, PdfAndPrintWithoutPrintersWriteTheFileTheUserNames)
{
    QTemporaryDir dir;
    // Asked once up front, as it decides whether the case of the print button can run on this
    // machine.
    const bool printers = !QPrinterInfo::availablePrinterNames().isEmpty();
    const struct {
        // A pointer to a member, not to a button, because the form of each case is only created
        // inside the loop.
        QPushButton *TfrmReportPreview::*button;
        QString caption;
        bool run;
    } cases[] = {{&TfrmReportPreview::btnPdf, QStringLiteral("PDF-Datei speichern unter"), true},
                 // With a printer the print dialog would wait for a user.
                 {&TfrmReportPreview::btnPrint, QStringLiteral("Druckausgabe speichern unter"), !printers}};
    for (const auto &c : cases) {
        if (!c.run)
            continue;
        // A new notifier for each case, so that the counts of questions and messages start at
        // zero.
        auto notifier = std::make_shared<RecordingNotifier>();
        kl::ScopedNotifier scoped(notifier);
        const QString file = dir.filePath(c.caption + QStringLiteral(".pdf"));
        // The answer must be queued before the click: the notifier hands it out when the form asks
        // for a file, and with none queued the question counts as cancelled.
        notifier->fileNames << file;
        TfrmReportPreview form(nullptr, KLSampleListReport(50));
        (form.*c.button)->click();
        ASSERT_EQ(notifier->fileQueries.size(), 1);
        EXPECT_EQ(notifier->fileQueries[0].caption, c.caption);
        EXPECT_EQ(notifier->fileQueries[0].filter, QStringLiteral("PDF-Dokument (*.pdf)|*.pdf"));
        // Three pages here and the last row in the next check together show that the whole report
        // was written and not just the page in view.
        EXPECT_EQ(pdfPages(file), 3);
        EXPECT_TRUE(pdfText(file).contains(QStringLiteral("Zeile 50")));
        EXPECT_TRUE(notifier->messages.isEmpty());
    }
}

// A click on "Exportieren..." asks for a file among the six file types and
// writes the pages in the type of the chosen name; an unknown extension says
// which ones are known and writes nothing.
TEST(ReportPreview, TheExportButtonWritesTheTypeOfTheChosenFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // ODT and XLSX files are ZIP packages and so both begin with "PK"; this check cannot tell them
    // apart. "liste.doc" has no expected bytes, which marks it as the refused extension.
    const struct {
        const char *name;
        QByteArray begins;   // the file's first bytes; empty: no file
    } cases[] = {
        {"liste.pdf", "%PDF"},       {"liste.rtf", "{\\rtf1"}, {"liste.odt", "PK"},
        {"liste.xlsx", "PK"},        {"liste.html", "<!DOCTYPE html>"},
        {"liste.txt", "Zeilenliste"}, {"liste.doc", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto notifier = std::make_shared<RecordingNotifier>();
        kl::ScopedNotifier scoped(notifier);
        const QString file = dir.filePath(QString::fromLatin1(c.name));
        notifier->fileNames << file;
        TfrmReportPreview form(nullptr, KLSampleListReport(50));
        form.show();
        // A real mouse event at the middle of the button, which is why the form is shown first.
        kl::test::mouseClick(form.btnExport, form.btnExport->rect().center());
        ASSERT_EQ(notifier->fileQueries.size(), 1);
        EXPECT_EQ(notifier->fileQueries[0].caption, QStringLiteral("Exportieren nach"));
        EXPECT_EQ(notifier->fileQueries[0].filter, KLReportExportFilter());
        QFile written(file);
        // The question was asked here too, as checked above: the extension can only be judged once
        // the user has named the file. The refusal leaves no file behind, not even an empty one.
        if (c.begins.isEmpty()) {
            EXPECT_FALSE(written.exists());
            ASSERT_EQ(notifier->messages.size(), 1);
            EXPECT_TRUE(notifier->messages[0].text.contains(QStringLiteral("keine bekannte Endung"))) << qPrintable(notifier->messages[0].text);
            continue;
        }
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(written.readAll().startsWith(c.begins));
        EXPECT_TRUE(notifier->messages.isEmpty());
    }
}

// The outline beside the page: shown (expanded) when the report asks for it,
// nested by level; a click on an entry shows its page with the place at the
// top; "Gliederung" hides and shows it; a report without one has the button
// off and no outline.
TEST(ReportPreview, AClickInTheOutlineShowsThePageAndPlaceOfItsEntry)
{
    TKLPreparedReport report = KLSampleListReport(50);
    report.showOutline = true;
    // An entry holds its text, its level, its page counted from 0 and its place down that page. A
    // level 1 entry hangs below the level 0 entry before it, so the four entries make two top
    // items with one child each.
    report.outline = {{QStringLiteral("Müller GmbH"), 0, 0, 100},
                      {QStringLiteral("Zeile 30"), 1, 1, 600},
                      {QStringLiteral("Öztürk & Weiß"), 0, 2, 150},
                      {QStringLiteral("Zeile 50"), 1, 2, 190}};
    TfrmReportPreview form(nullptr, report);
    form.resize(1000, 700);
    form.show();
    ASSERT_TRUE(form.btnOutline->isEnabled());
    EXPECT_TRUE(form.btnOutline->isChecked());
    EXPECT_TRUE(form.tvOutline->isVisible());
    ASSERT_EQ(form.tvOutline->topLevelItemCount(), 2);
    QTreeWidgetItem *second = form.tvOutline->topLevelItem(1);
    EXPECT_EQ(second->text(0), QStringLiteral("Öztürk & Weiß"));
    ASSERT_EQ(second->childCount(), 1);
    EXPECT_TRUE(second->isExpanded());
    QTreeWidgetItem *row30 = form.tvOutline->topLevelItem(0)->child(0);
    EXPECT_EQ(row30->text(0), QStringLiteral("Zeile 30"));

    // At 200% there is more page than window, so the view has something to scroll. Setting the
    // text from code does not make a line edit emit editingFinished(), so the test emits it by
    // hand.
    form.cmbZoom->setEditText(QStringLiteral("200%"));
    form.cmbZoom->lineEdit()->editingFinished();
    // The tree receives its clicks on the viewport, and visualItemRect() gives coordinates of that
    // viewport, not of the tree widget.
    QWidget *viewport = form.tvOutline->viewport();
    kl::test::mouseClick(viewport, form.tvOutline->visualItemRect(row30).center());
    EXPECT_EQ(form.view()->page(), 1);
    EXPECT_EQ(form.lbPage->text(), QStringLiteral("Seite 2 von 3"));
    // The place 600 lies at 1200 pixels when the zoom is 200%, plus the border above the page. A
    // scroll bar stops at its maximum, so an entry near the end of the page may not reach the top.
    const int expected = std::min(form.view()->verticalScrollBar()->maximum(), TKLReportPreviewView::Border + 600 * 2);
    EXPECT_EQ(form.view()->verticalScrollBar()->value(), expected);
    kl::test::mouseClick(viewport, form.tvOutline->visualItemRect(second).center());
    EXPECT_EQ(form.view()->page(), 2);

    kl::test::mouseClick(form.btnOutline, form.btnOutline->rect().center());
    EXPECT_FALSE(form.tvOutline->isVisible());
    kl::test::mouseClick(form.btnOutline, form.btnOutline->rect().center());
    EXPECT_TRUE(form.tvOutline->isVisible());

    // asked for nothing: the outline is there but closed; none: no button
    report.showOutline = false;
    // This report still has its entries and only no longer asks to show them, so the button must
    // stay usable. The sample report of 5 rows further down has no entries at all.
    TfrmReportPreview closed(nullptr, report);
    closed.show();
    EXPECT_TRUE(closed.btnOutline->isEnabled());
    EXPECT_FALSE(closed.tvOutline->isVisible());
    TfrmReportPreview none(nullptr, KLSampleListReport(5));
    none.show();
    EXPECT_FALSE(none.btnOutline->isEnabled());
    EXPECT_FALSE(none.tvOutline->isVisible());
}

TEST(ReportPreview, TheZoomBoxZoomsAndRefusesWhatIsNoZoom)
{
    auto notifier = std::make_shared<RecordingNotifier>();
    kl::ScopedNotifier scoped(notifier);
    TfrmReportPreview form(nullptr, KLSampleListReport(50));
    form.resize(800, 700);
    form.show();
    EXPECT_EQ(form.view()->zoomMode(), kl::TKLPreviewZoomMode::FullPage);
    // A valid zoom first, so that the refusal below has a known value to fall back to. The picture
    // then has to be 1.5 times as wide as the page, rounded to whole pixels.
    form.cmbZoom->setEditText(QStringLiteral("150%"));
    form.cmbZoom->lineEdit()->editingFinished();
    EXPECT_EQ(form.view()->zoom(), 150);
    EXPECT_EQ(form.view()->pagePicture().width(), qRound(form.report().pages[0].size.width() * 1.5));
    // Out of range: the zoom stays at 150, the box goes back from "900" to "150%", and exactly one
    // message explains why.
    form.cmbZoom->setEditText(QStringLiteral("900"));
    form.cmbZoom->lineEdit()->editingFinished();
    EXPECT_EQ(form.view()->zoom(), 150);
    EXPECT_EQ(form.cmbZoom->currentText(), QStringLiteral("150%"));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, kl::KLPreviewZoomErrorText());
}

TEST(ReportPrint, EveryPageOrTheRangeGoesToThePrinter)
{
    QTemporaryDir dir;
    // Pages count from 1, and 0 to 0 means the whole report. A range that runs past the end is
    // cut: 3 to 9 of three pages prints one page, which starts with row 49.
    const struct {
        int from, to, pages;
        QString first;
    } cases[] = {{0, 0, 3, QStringLiteral("Zeile 1\n")}, {2, 3, 2, QStringLiteral("Zeile 25\n")},
                 {3, 9, 1, QStringLiteral("Zeile 49\n")}};
    for (const auto &c : cases) {
        QPrinter printer(QPrinter::HighResolution);
        // Printing to a PDF file needs no printer on the test machine and leaves something whose
        // pages can be counted.
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString file = dir.filePath(QStringLiteral("druck-%1-%2.pdf").arg(c.from).arg(c.to));
        printer.setOutputFileName(file);
        QString error;
        ASSERT_TRUE(KLReportPrint(printer, KLSampleListReport(50), c.from, c.to, &error)) << qPrintable(error);
        EXPECT_EQ(pdfPages(file), c.pages);
        EXPECT_TRUE(pdfText(file).contains(c.first));
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("leer.pdf")));
    QString error;
    // The range 4 to 5 lies wholly behind the third page. Nothing is left after cutting, so the
    // call fails and says so instead of printing an empty document.
    EXPECT_FALSE(KLReportPrint(printer, KLSampleListReport(50), 4, 5, &error));
    EXPECT_EQ(error, QStringLiteral("Es gibt keine Seiten zu drucken."));
}

TEST(ReportPrint, WithoutAPrinterThePrintGoesToAPdfFileAskedOfTheUser)
{
    auto notifier = std::make_shared<RecordingNotifier>();
    kl::ScopedNotifier scoped(notifier);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // No file name is queued yet, so the notifier answers like a user who cancels. The question is
    // recorded all the same and can be checked.
    EXPECT_FALSE(kl::KLAskPdfPrinterFile(printer));   // cancelled
    ASSERT_EQ(notifier->fileQueries.size(), 1);
    EXPECT_EQ(notifier->fileQueries[0].caption, QStringLiteral("Druckausgabe speichern unter"));
    // The name is only set on the printer; nothing is printed in this test, so no file is created
    // under this path.
    notifier->fileNames << QStringLiteral("/tmp/x.pdf");
    EXPECT_TRUE(kl::KLAskPdfPrinterFile(printer));
    EXPECT_EQ(printer.outputFileName(), QStringLiteral("/tmp/x.pdf"));
}

} // namespace

// The preview fits a screen of 1024 x 768 (less its frame and a task bar):
// its bar gives way and the page view scrolls, every button is still there.
TEST(ReportPreview, TheWindowShrinksToASmallScreen)
{
    TfrmReportPreview form(nullptr, KLSampleListReport(50));
    form.show();
    kl::test::expectFitsASmallScreen(form);
    // The list needs its type spelled out, because the widgets are of different classes and have
    // only QWidget in common.
    for (QWidget *w : std::initializer_list<QWidget *>{form.btnFirst, form.btnPrev, form.lbPage, form.btnNext,
                                                       form.btnEnd, form.cmbZoom, form.edtFind, form.btnFind,
                                                       form.btnPrint, form.btnPdf, form.btnExport, form.btnOutline,
                                                       form.btnPageSetup, form.btnClose}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(w->isVisible());
        // The corner of the widget is converted to coordinates of the window, since its own
        // geometry refers to its parent. The whole rectangle must lie inside, so a button that is
        // half cut off fails too.
        EXPECT_TRUE(form.rect().contains(QRect(w->mapTo(&form, QPoint(0, 0)), w->size())));
    }
    // The bar may not win its room at the cost of the page, which must keep more than 400 pixels
    // of height.
    EXPECT_GT(form.view()->height(), 400);
}
