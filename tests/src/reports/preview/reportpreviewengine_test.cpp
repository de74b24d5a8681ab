// The preview of a report the engine prepares: the page setup gives the
// report's pages the chosen paper, orientation and margins and prepares it
// anew; a layout it cannot be prepared on leaves everything as it was.
#include "kl_reportengine.h"
#include "kl_reportpreview.h"
#include "kl_samplemodels.h"
#include "kl_notifier.h"
#include "kl_testsupport.h"

#include <QApplication>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kl::report;
using namespace kl::report::fixtures;
using kl::test::RecordingNotifier;

namespace {

// The margins are in millimetres and in the order of QMarginsF: left, top, right, bottom.
QPageLayout layoutOf(QPageSize::PageSizeId id, QPageLayout::Orientation orientation, QMarginsF margins)
{
    return QPageLayout(QPageSize(id), orientation, margins, QPageLayout::Millimeter);
}

// The rows a prepared page shows of the list.
int rowsOn(const TKLPreparedPage &page)
{
    // Each list row has one text item named "memCell2", so counting these counts rows; headers and
    // the other cells add nothing.
    int rows = 0;
    for (const TKLPreparedItem &item : page.items)
        rows += item.kind == TKLPreparedKind::Text && item.objectName == QStringLiteral("memCell2");
    return rows;
}

// A list report of 50 rows with its engine, ready to be prepared. The report must stay declared
// before the engine: members are created in this order, and the engine refers to the report, which
// is why the model can still be filled in the constructor body.
struct ListEngine {
    TKLReport report;
    TKLReportEngine engine{report};
    ListEngine()
    {
        KLSampleListModel(report);
        engine.BindDataSet(KLSampleListRows(50));
    }
};

} // namespace

TEST(ReportPreviewLayout, ThePagesTakePaperOrientationAndMarginsOfTheLayout)
{
    // Width and height are those of the upright sheet even for landscape: A4 stays 210 x 297 and
    // only the orientation changes. The four margins all differ, so two that were mixed up would
    // be noticed.
    const struct {
        QPageLayout layout;
        int paper;
        double widthMm, heightMm;
        TKLOrientation orientation;
    } cases[] = {
        {layoutOf(QPageSize::A4, QPageLayout::Landscape, {20, 15, 10, 5}), KLPaperA4, 210, 297,
         TKLOrientation::Landscape},
        {layoutOf(QPageSize::A5, QPageLayout::Portrait, {20, 15, 10, 5}), KLPaperA5, 148, 210,
         TKLOrientation::Portrait},
        {layoutOf(QPageSize::Letter, QPageLayout::Portrait, {20, 15, 10, 5}), KLPaperLetter, 215.9, 279.4,
         TKLOrientation::Portrait},
        {QPageLayout(QPageSize(QSizeF(100, 150), QPageSize::Millimeter), QPageLayout::Landscape, {20, 15, 10, 5},
                     QPageLayout::Millimeter),
         KLPaperCustom, 100, 150, TKLOrientation::Landscape},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.layout.pageSize().name()));
        TKLReport report;
        // Two pages, the second on A5, so the layout has to reach every page and replace a paper
        // that was set before.
        report.addPage(QStringLiteral("Page1"));
        report.addPage(QStringLiteral("Page2"))->SetPaper(KLPaperA5);
        KLReportApplyPageLayout(report, c.layout);
        // The page's layout gives the same page again.
        KLReportApplyPageLayout(report, KLReportPageSetupLayout(*report.pages().back()));
        // The checks run after the second call, so they cover both the layout applied and the one
        // read back from the last page.
        for (const auto &page : report.pages()) {
            EXPECT_EQ(page->paper, c.paper);
            EXPECT_NEAR(page->paperWidthMm, c.widthMm, 0.1);
            EXPECT_NEAR(page->paperHeightMm, c.heightMm, 0.1);
            EXPECT_EQ(page->orientation, c.orientation);
            EXPECT_NEAR(page->leftMarginMm, 20, 0.01);
            EXPECT_NEAR(page->topMarginMm, 15, 0.01);
            EXPECT_NEAR(page->rightMarginMm, 10, 0.01);
            EXPECT_NEAR(page->bottomMarginMm, 5, 0.01);
        }
    }
}

TEST(ReportPreviewEngine, ThePreviewShowsThePreparedReportAndPreparesItAnewForALayout)
{
    ListEngine list;
    QString error;
    std::unique_ptr<TfrmReportPreview> form = KLCreateReportPreview(nullptr, list.engine, &error);
    ASSERT_NE(form, nullptr) << qPrintable(error);
    ASSERT_EQ(form->report().pages.size(), 3);
    // A4 upright with 10 mm margins leaves 277 mm; less the three bands of 1 cm that is 247 mm,
    // enough for 24 rows of 1 cm.
    EXPECT_EQ(rowsOn(form->report().pages[0]), 24);
    ASSERT_TRUE(form->prepareForLayout);

    // Landscape A4 with 10 mm margins: 190 mm less three bands of 1 cm leave 16 rows.
    TKLPreparedReport prepared;
    ASSERT_TRUE(form->prepareForLayout(layoutOf(QPageSize::A4, QPageLayout::Landscape, {10, 10, 10, 10}), prepared));
    // 50 rows at 16 a page fill three pages and leave 2 rows for a fourth.
    ASSERT_EQ(prepared.pages.size(), 4);
    EXPECT_EQ(rowsOn(prepared.pages[0]), 16);
    EXPECT_EQ(rowsOn(prepared.pages[3]), 2);
    EXPECT_EQ(prepared.pages[0].orientation, TKLOrientation::Landscape);
    EXPECT_GT(prepared.pages[0].size.width(), prepared.pages[0].size.height());
    // The layout is written into the report model itself, not only into the pages returned, so a
    // later preparation starts from it.
    EXPECT_EQ(list.report.pages().front()->orientation, TKLOrientation::Landscape) << "the report keeps the layout";
}

TEST(ReportPreviewEngine, ThePageSetupButtonShowsTheReportOnTheChosenOrientation)
{
    ListEngine list;
    std::unique_ptr<TfrmReportPreview> form = KLCreateReportPreview(nullptr, list.engine);
    ASSERT_NE(form, nullptr);
    form->resize(800, 700);
    form->show();
    // The page setup waits in an event loop of its own, so the code that operates it has to be
    // queued before btnPageSetupClick() is called. The flag shows that the dialog was really
    // found.
    bool sawDialog = false;
    // Turns the page in the page setup and confirms it.
    QTimer::singleShot(0, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QPageSetupDialog *>(widget);
            // The preview form is a top-level widget as well and has to be passed over.
            if (!dialog || !dialog->isVisible())
                continue;
            sawDialog = true;
            // If the dialog has no such button it is still accepted, so the test ends with a
            // failed orientation check and does not hang in the dialog.
            if (auto *landscape = dialog->findChild<QRadioButton *>(QStringLiteral("landscape")))
                landscape->click();
            dialog->accept();
        }
    });
    form->btnPageSetupClick();
    ASSERT_TRUE(sawDialog);
    // The dialog started from the report's 10 mm margins: 16 rows a page.
    ASSERT_EQ(form->report().pages.size(), 4);
    EXPECT_EQ(form->report().pages[0].orientation, TKLOrientation::Landscape);
    EXPECT_NEAR(list.report.pages().front()->leftMarginMm, 10, 0.01);
    // After the new preparation the preview stands on the first page, and the label counts the new
    // pages.
    EXPECT_EQ(form->lbPage->text(), QStringLiteral("Seite 1 von 4"));
}

TEST(ReportPreviewEngine, ALayoutTheReportCannotBePreparedOnKeepsPagesAndReportAndSaysWhy)
{
    ListEngine list;
    // The preview is created while the report is still sound and the report is spoilt only
    // afterwards; the other way round there would be no form to ask.
    std::unique_ptr<TfrmReportPreview> form = KLCreateReportPreview(nullptr, list.engine);
    ASSERT_NE(form, nullptr);
    // The report stops at a data set it does not know, whatever the layout.
    list.report.FindBand(QStringLiteral("MasterData"))->dataSetName = QStringLiteral("fehlt");
    auto notifier = std::make_shared<RecordingNotifier>();
    kl::ScopedNotifier scoped(notifier);
    TKLPreparedReport prepared;
    // Paper, orientation and margins all differ from the report's own, so any part of the refused
    // layout left in the report would fail the checks below.
    EXPECT_FALSE(form->prepareForLayout(layoutOf(QPageSize::A5, QPageLayout::Landscape, {5, 5, 5, 5}), prepared));
    EXPECT_TRUE(prepared.pages.isEmpty());
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_TRUE(notifier->messages[0].text.contains(QStringLiteral("fehlt"))) << qPrintable(notifier->messages[0].text);
    // The report has to be back on upright A4 with margins of 10 mm, though the failed attempt was
    // made with the new layout.
    const TKLPage &page = *list.report.pages().front();
    EXPECT_EQ(page.paper, KLPaperA4);
    EXPECT_EQ(page.orientation, TKLOrientation::Portrait);
    EXPECT_EQ(page.leftMarginMm, 10);
    EXPECT_EQ(form->report().pages.size(), 3) << "the preview keeps its pages";
}

TEST(ReportPreviewEngine, AReportThatCannotBePreparedGivesNoPreviewAndTheReason)
{
    ListEngine list;
    // Spoilt before the first preparation this time, so creating the preview itself has to fail.
    list.report.FindBand(QStringLiteral("MasterData"))->dataSetName = QStringLiteral("fehlt");
    QString error;
    EXPECT_EQ(KLCreateReportPreview(nullptr, list.engine, &error), nullptr);
    // The reason comes back through the error text and names the data set that was not found.
    EXPECT_TRUE(error.contains(QStringLiteral("fehlt"))) << qPrintable(error);
    // The function that shows the preview answers false for the same report, so the caller can
    // tell that no window was opened.
    EXPECT_FALSE(KLShowReportPreview(nullptr, list.engine, &error)) << "nothing is shown";
}
