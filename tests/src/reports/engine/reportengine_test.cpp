// Preparing reports: bands over pages, page numbers of two passes, groups
// and their totals, growing memos, events and the errors that stop a run.
#include "kl_clock.h"
#include "kl_reportengine.h"
#include "kl_reportfile.h"
#include "kl_reporttext.h"
#include "reportlistfixture.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::report;
using namespace kl::report::test;

// Fifty rows split as 24 + 24 + 2. The test checks the split, the texts repeated at the head of
// the sheets and the absolute positions of the items, so a change to a margin, a band height or
// the page break rule shows up here first.
TEST(ReportEngine, FiftyRowsFillThreePagesOfTwentyFourWithHeadersOnEach)
{
    // The fixture gives a complete list report with page header, column header, data band and page
    // footer. The tests change its members before they build an engine on its report. The list is
    // declared before the engine so that the report outlives the engine working on it.
    ListReport list;
    TKLReportEngine engine(list.report);
    engine.BindDataSet(rowsDataSet(50));
    QString error;
    ASSERT_TRUE(engine.Prepare(&error)) << error.toStdString();
    const TKLPreparedReport &prepared = engine.Prepared();
    // This check is fatal because the loop below indexes pages 0 to 2. With fewer pages those
    // accesses would run past the end of the list.
    ASSERT_EQ(prepared.pages.size(), 3);
    EXPECT_EQ(prepared.title, QStringLiteral("Liste"));
    const int perPage[] = {24, 24, 2};
    // The counter runs on over the pages and is not reset: page 1 expects rows 1 to 24, page 2
    // rows 25 to 48 and page 3 rows 49 and 50. A row lost or printed twice at a page break
    // therefore shifts the texts that follow and fails the comparison.
    int row = 1;
    for (int p = 0; p < 3; ++p) {
        const TKLPreparedPage &page = prepared.pages[p];
        EXPECT_NEAR(page.size.width(), 210 * KLReportPixelsPerMm, 0.01);
        EXPECT_NEAR(page.size.height(), 297 * KLReportPixelsPerMm, 0.01);
        QStringList expected;
        for (int i = 0; i < perPage[p]; ++i)
            expected << QStringLiteral("Zeile %1").arg(row++);
        EXPECT_EQ(bandTexts(page, QStringLiteral("MasterData")), expected) << "page " << p + 1;
        EXPECT_EQ(bandTexts(page, QStringLiteral("ColumnHeader1")), QStringList{QStringLiteral("Text")});
        // Page 1 already has to show the 3, although that number is known only once the last row
        // has been placed.
        EXPECT_EQ(bandTexts(page, QStringLiteral("PageHeader1")), QStringList{QStringLiteral("%1 / 3").arg(p + 1)});
        // Sheet positions: the margin, then page header and column header, one row per centimetre.
        const TKLPreparedItem *first = findItem(page, QStringLiteral("memText"));
        ASSERT_NE(first, nullptr);
        EXPECT_NEAR(first->rect.top(), 10 * KLReportPixelsPerMm + 2 * kOneCm, 0.01);
        EXPECT_NEAR(first->rect.left(), 10 * KLReportPixelsPerMm, 0.01);
        EXPECT_NEAR(first->rect.height(), kOneCm, 0.01);
        // The footer is measured from the lower edge: its bottom lies on the bottom margin at 297
        // - 10 = 287 mm, on the last page too, where just two rows stand above it.
        const TKLPreparedItem *footer = findItem(page, QStringLiteral("lbFooterLeft"));
        ASSERT_NE(footer, nullptr);
        EXPECT_NEAR(footer->rect.bottom(), (297 - 10) * KLReportPixelsPerMm, 0.01);
    }
}

TEST(ReportEngine, PageFooterLeftOffTheLastPageWhenAsked)
{
    struct Case {
        bool onLastPage;
        int rows;
        QList<int> footers;   // footer items per page
    };
    // Fifty rows give three pages and ten rows give one. In the last case the single page is first
    // and last at once, and being the last decides: no footer is expected at all.
    const Case cases[] = {
        {true, 50, {1, 1, 1}},
        {false, 50, {1, 1, 0}},
        {false, 10, {0}},
    };
    for (const Case &c : cases) {
        ListReport list;
        list.footer->printOnLastPage = c.onLastPage;
        TKLReportEngine engine(list.report);
        engine.BindDataSet(rowsDataSet(c.rows));
        QString error;
        ASSERT_TRUE(engine.Prepare(&error)) << error.toStdString();
        // Collecting a count per page compares the number of pages as well: a missing or extra
        // page makes the lists differ in length.
        QList<int> footers;
        for (const TKLPreparedPage &page : engine.Prepared().pages)
            footers << int(bandTexts(page, QStringLiteral("footer")).size());
        EXPECT_EQ(footers, c.footers) << c.onLastPage << " " << c.rows;
    }
}

TEST(ReportEngine, TotalPagesIsKnownOnlyWithDoublePassAndFinalPassIsFalseOnlyInTheFirst)
{
    // Thirty rows fill one page with 24 and a second with 6, so a pass starts two pages. The
    // handler runs at the start of a page and logs the pass and the page number, which makes the
    // length of the log tell how many passes ran: four entries for two passes, two for one.
    for (const bool doublePass : {true, false}) {
        ListReport list;
        list.report.doublePass = doublePass;
        list.page->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("Page1OnBeforePrint"));
        TKLReportEngine engine(list.report);
        engine.BindDataSet(rowsDataSet(30));
        QList<bool> passes;
        QList<int> pageNumbers;
        engine.RegisterHandler(QStringLiteral("Page1OnBeforePrint"),
                               [&](TKLReportEngine &e, const QString &sender, QString *) {
                                   EXPECT_EQ(sender, QStringLiteral("Page1"));
                                   // A run with a single pass reports that pass as the final one,
                                   // so a handler that acts only when this is true still acts
                                   // exactly once per page.
                                   passes << e.FinalPass();
                                   pageNumbers << e.PageNo();
                                   return true;
                               });
        QString error;
        ASSERT_TRUE(engine.Prepare(&error)) << error.toStdString();
        ASSERT_EQ(engine.Prepared().pages.size(), 2);
        // After the run the count is 2 in both modes. With one pass it comes too late for the
        // texts, which is why the header below reads "1 / 0" while the engine answers 2 here.
        EXPECT_EQ(engine.TotalPages(), 2);
        if (doublePass) {
            EXPECT_EQ(passes, (QList<bool>{false, false, true, true}));
            EXPECT_EQ(bandTexts(engine.Prepared().pages[0], QStringLiteral("PageHeader1")),
                      QStringList{QStringLiteral("1 / 2")});
        } else {
            EXPECT_EQ(passes, (QList<bool>{true, true}));
            // One pass cannot know the page count yet.
            EXPECT_EQ(bandTexts(engine.Prepared().pages[0], QStringLiteral("PageHeader1")),
                      QStringList{QStringLiteral("1 / 0")});
        }
        // The last two entries belong to the final pass in either mode. With two passes the full
        // log is 1, 2, 1, 2, so this also shows that the numbering starts again at 1 and does not
        // go on to 3 and 4.
        EXPECT_EQ(pageNumbers.mid(pageNumbers.size() - 2), (QList<int>{1, 2}));
    }
}

// Every item of the prepared pages as a line: kind, sheet rectangle, object, band and text.
QStringList preparedLines(const TKLPreparedReport &prepared)
{
    // A line starts with the page number, so an item that moved to another page differs even if
    // its rectangle is the same. Coordinates are written with four decimals, which keeps tiny
    // rounding noise out of the comparison. The three strings go into one arg() call because it
    // fills its places in one go: a percent sign with a digit inside an item's text is not taken
    // for a placeholder. Fonts and colours are not part of a line.
    QStringList lines;
    for (qsizetype p = 0; p < prepared.pages.size(); ++p)
        for (const TKLPreparedItem &item : prepared.pages[p].items)
            lines << QStringLiteral("%1 %2 %3,%4 %5x%6 %7/%8 [%9]")
                         .arg(p + 1)
                         .arg(int(item.kind))
                         .arg(item.rect.left(), 0, 'f', 4)
                         .arg(item.rect.top(), 0, 'f', 4)
                         .arg(item.rect.width(), 0, 'f', 4)
                         .arg(item.rect.height(), 0, 'f', 4)
                         .arg(item.bandName, item.objectName, item.text);
    return lines;
}

// A list of three pages whose page header shows "[Page#] / [TotalPages#]",
// whose footer centres "Seite [Page#] von [TotalPages#]" as wide as its text,
// and whose rows each stand under a group header that shows the total and
// goes along to the next page with its row.
struct TotalPagesList : ListReport {
    // The length of this log tells how many passes were run: three entries for one pass over three
    // pages, six for two.
    QList<int> pageStarts;   // the page numbers the page's event saw, over all passes

    TotalPagesList()
    {
        // The memo is centred and as wide as its text, so its width and its left edge both depend
        // on the digits of the total. A run that fills in the number late has to place the memo
        // again, not just exchange the text.
        TKLMemo *pages = addMemo(footer, QStringLiteral("memFooterPages"), QStringLiteral("Seite [Page#] von [TotalPages#]"),
                                 0, kOneCm, 8 * kOneCm, 3 * kOneCm);
        pages->autoWidth = true;
        pages->hAlign = TKLHAlign::Center;
        pages->align = TKLBandAlign::Center;
        page->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("Page1OnBeforePrint"));
        // The condition is the row's own text, which differs from row to row, so each row opens a
        // group of its own. Header and row take 0.5 + 1 = 1.5 cm together.
        TKLBand *groups = page->addBand(TKLBandType::GroupHeader, QStringLiteral("GroupHeader1"));
        groups->height = kOneCm / 2;
        groups->condition = QStringLiteral("<sqlquery.\"text\">");
        groups->keepTogether = true;
        addMemo(groups, QStringLiteral("memGroup"), QStringLiteral("[<sqlquery.\"text\">] von [TotalPages#]"), 0,
                kOneCm / 2);
        // The group header stands right before the data band it groups.
        data = page->add(page->remove(data));
        // Taking a band out and adding it again moves it behind the others. Done first for the
        // data band and then for the footer, this leaves the order group header, data, footer. The
        // members are assigned anew from what add returns.
        footer = page->add(page->remove(footer));
    }

    // Prepares 35 rows (16 a page, the 17th header going along with its row).
    void prepare(TKLReportEngine &engine, const std::function<void(TKLReportEngine &)> &onPageStart = {},
                 TKLHandlerPasses passes = TKLHandlerPasses::AnyPass)
    {
        // Sixteen groups of 1.5 cm take 24 cm of a page. The 17th header of 0.5 cm could still
        // stand below them but its row could not, so keepTogether moves both on. The 35 rows thus
        // split into 16, 16 and 3.
        engine.BindDataSet(rowsDataSet(35));
        // The engine keeps the handler beyond this call, so onPageStart is captured by value. The
        // list itself is captured through this and has to stay alive, at the same address, as long
        // as the engine may run.
        engine.RegisterHandler(
            QStringLiteral("Page1OnBeforePrint"),
            [this, onPageStart](TKLReportEngine &e, const QString &, QString *) {
                pageStarts << e.PageNo();
                // The callback is optional, and calling an empty std::function throws, hence the
                // check.
                if (onPageStart)
                    onPageStart(e);
                return true;
            },
            passes);
        QString error;
        // A fatal assertion in a helper leaves only the helper. The calling test goes on after a
        // failed Prepare, so it still has to check the number of pages before it indexes them.
        ASSERT_TRUE(engine.Prepare(&error)) << error.toStdString();
    }
};

// The same report is prepared in two ways, once with nothing that needs a counting pass and once
// with a handler that asks for the pass. The second run serves as the reference: the shorter way
// is right only if it gives the same items at the same places.
TEST(ReportEngine, AReportShowingTheTotalOnlyInItsTextsIsPreparedOnceWithThePagesOfTwoPasses)
{
    TotalPagesList once;
    TKLReportEngine engine(once.report);
    once.prepare(engine);
    // Asking for the pass takes the counting pass first, as ever.
    TotalPagesList twice;
    TKLReportEngine reference(twice.report);
    // The answer is thrown away because the question alone matters: it is what makes the engine
    // count first.
    twice.prepare(reference, [](TKLReportEngine &e) { (void)e.FinalPass(); });

    EXPECT_EQ(once.pageStarts, (QList<int>{1, 2, 3}));
    // Six entries and not seven: the question comes up while page 1 of the first pass is starting,
    // and that pass simply runs on to page 3 as the counting pass instead of being begun anew.
    EXPECT_EQ(twice.pageStarts, (QList<int>{1, 2, 3, 1, 2, 3}));
    EXPECT_EQ(engine.TotalPages(), 3);
    // The comparison covers the page, the rectangle and the text of each item, so it also catches
    // a total that was filled in correctly but left its memo at the old width or position.
    EXPECT_EQ(preparedLines(engine.Prepared()), preparedLines(reference.Prepared()));
    const TKLPreparedReport &prepared = engine.Prepared();
    ASSERT_EQ(prepared.pages.size(), 3);
    for (int p = 0; p < 3; ++p) {
        const TKLPreparedPage &page = prepared.pages[p];
        EXPECT_EQ(bandTexts(page, QStringLiteral("PageHeader1")), QStringList{QStringLiteral("%1 / 3").arg(p + 1)});
        const TKLPreparedItem *footer = findItem(page, QStringLiteral("memFooterPages"));
        ASSERT_NE(footer, nullptr);
        EXPECT_EQ(footer->text, QStringLiteral("Seite %1 von 3").arg(p + 1));
        // As wide as the text with the number: the same width as it measures alone.
        EXPECT_NEAR(footer->rect.width(),
                    KLReportTextSize(footer->text, footer->font, 0, false, false, footer->gapX, footer->gapY).width(),
                    1e-9);
    }
    // The 17th row's header went along to page 2 and shows the total there.
    EXPECT_EQ(bandTexts(prepared.pages[1], QStringLiteral("GroupHeader1")).first(), QStringLiteral("Zeile 17 von 3"));
}

// What asks for the total page count otherwise, or for the pass, and a
// handler that may rely on the counting pass get the counting pass first and
// the numbers of the final pass.
TEST(ReportEngine, WhatAsksForTheTotalOrThePassBeyondATextOfTheNumberGetsTwoPasses)
{
    // The members from stretch on have default values, so a case lists only what sets it apart.
    // The first three strings are always given.
    struct Case {
        const char *name;
        const char *text;          // a text of the page header
        const char *lastPage;      // its text on the last page
        bool stretch = false;      // the memo grows with its text
        bool numeric = false;      // shown in the display format "%2.2f"
        bool handlerAsks = false;  // the page's handler asks the engine for the total
        TKLHandlerPasses passes = TKLHandlerPasses::AnyPass;   // the page's handler
    };
    // In each case one thing stands in the way of filling in the number afterwards. It is used in
    // a calculation (3 - 1 = 2), reached through the engine object, decides a branch, can change
    // the height of a memo, goes through a number format ("3,00"), or is in the hands of a
    // handler. The handler cases show the fixed text "Seiten", so there nothing but the handler
    // can call for the second pass.
    const Case cases[] = {
        {"a sum of the total", "[TotalPages# - 1]", "2"},
        {"the engine's total", "[Engine.TotalPages]", "3"},
        {"the pass", "[IIF(Engine.FinalPass, 'letzter', 'zählen')]", "letzter"},
        {"a text that grows", "[TotalPages#]", "3", true},
        {"a display format", "[TotalPages#]", "3,00", false, true},
        {"a handler asking", "Seiten", "Seiten", false, false, true},
        {"a handler that may rely on it", "Seiten", "Seiten", false, false, false,
         TKLHandlerPasses::MayNeedCountingPass},
    };
    for (const Case &c : cases) {
        // The previous test shows that this list alone is prepared in one pass. What a case adds
        // is therefore the sole reason for the second one.
        TotalPagesList list;
        // The texts are UTF-8 character literals, some with umlauts, and have to be decoded as
        // such. The memo stands 10 cm from the left.
        TKLMemo *memo = addMemo(list.header, QStringLiteral("memAsks"), QString::fromUtf8(c.text), 0, kOneCm / 2,
                                10 * kOneCm, 4 * kOneCm);
        if (c.stretch)
            memo->stretch = TKLStretchMode::ActualHeight;
        if (c.numeric)
            memo->displayFormat = {TKLDisplayFormatKind::Numeric, QStringLiteral("%2.2f")};
        // The log stays empty unless the case lets the handler ask. That keeps the question itself
        // from causing the second pass in the other cases.
        QList<int> totals;
        TKLReportEngine engine(list.report);
        list.prepare(
            engine,
            [&](TKLReportEngine &e) {
                if (c.handlerAsks)
                    totals << e.TotalPages();
            },
            c.passes);
        EXPECT_EQ(list.pageStarts, (QList<int>{1, 2, 3, 1, 2, 3})) << c.name;
        // While the counting pass runs the engine answers 0, on its last page too. The real count
        // is there from the first page of the final pass on, hence three zeros followed by three
        // threes.
        EXPECT_EQ(totals, c.handlerAsks ? (QList<int>{0, 0, 0, 3, 3, 3}) : QList<int>()) << c.name;
        ASSERT_EQ(engine.Prepared().pages.size(), 3) << c.name;
        const TKLPreparedPage &last = engine.Prepared().pages[2];
        ASSERT_NE(findItem(last, QStringLiteral("memAsks")), nullptr) << c.name;
        EXPECT_EQ(findItem(last, QStringLiteral("memAsks"))->text, QString::fromUtf8(c.lastPage)) << c.name;
        // The memos that could have done with a single pass are checked too: they have to show the
        // same final numbers when two passes are run for the sake of another memo.
        EXPECT_EQ(findItem(last, QStringLiteral("memPages"))->text, QStringLiteral("3 / 3")) << c.name;
        EXPECT_EQ(findItem(last, QStringLiteral("memFooterPages"))->text, QStringLiteral("Seite 3 von 3")) << c.name;
    }
}

// The same SUM expression stands in the group footer and in the report summary, and the band it
// stands in sets its range: 30 + 45 = 75 for group A, 60 for group B and 135 for the whole report.
// Group header, data band and group footer are added in that order around the rows.
TEST(ReportEngine, GroupsBreakOnTheirConditionAndFootersSumTheirRows)
{
    TKLReport report;
    TKLPage *page = report.addPage(QStringLiteral("Page1"));
    TKLBand *group = page->addBand(TKLBandType::GroupHeader, QStringLiteral("GroupHeader1"));
    group->height = kOneCm;
    group->condition = QStringLiteral("<sqlquery.\"client\">");
    addMemo(group, QStringLiteral("memClient"), QStringLiteral("[<sqlquery.\"client\">]"));
    TKLBand *data = page->addBand(TKLBandType::MasterData, QStringLiteral("MasterData"));
    data->height = kOneCm;
    data->dataSetName = QStringLiteral("sqlquery");
    addMemo(data, QStringLiteral("memAmount"), QStringLiteral("[<sqlquery.\"amount\">]"));
    addMemo(data, QStringLiteral("memLine"), QStringLiteral("[Line#]"), 0, kOneCm, 9 * kOneCm, kOneCm);
    TKLBand *groupFooter = page->addBand(TKLBandType::GroupFooter, QStringLiteral("GroupFooter1"));
    groupFooter->height = kOneCm;
    TKLMemo *groupSum =
        addMemo(groupFooter, QStringLiteral("memGroupSum"), QStringLiteral("[SUM(<sqlquery.\"amount\">, MasterData)]"));
    // a highlight may sum over the group's rows too
    groupSum->highlight.condition = QStringLiteral("SUM(<sqlquery.\"amount\">, MasterData) > 70");
    // The highlight condition is worked out separately for each footer printed: 75 is over 70 and
    // turns red, while 60 is not and keeps the normal colour. A colour carried over from the first
    // footer would fail the second check at the end.
    groupSum->highlight.fontColor = Qt::red;
    TKLBand *summary = page->addBand(TKLBandType::ReportSummary, QStringLiteral("ReportSummary1"));
    summary->height = kOneCm;
    addMemo(summary, QStringLiteral("memTotal"), QStringLiteral("Summe: [SUM(<sqlquery.\"amount\">, MasterData)]"));

    // The values of a row are given in the order of these field names. The rows of one client have
    // to follow each other, because a group ends as soon as its condition gives another value than
    // for the row before.
    auto set = std::make_shared<TKLBoundDataSet>(QStringLiteral("sqlquery"),
                                                 QStringList{QStringLiteral("client"), QStringLiteral("amount")});
    set->AppendRow({TVariant(QStringLiteral("A")), TVariant(30)});
    set->AppendRow({TVariant(QStringLiteral("A")), TVariant(45)});
    set->AppendRow({TVariant(QStringLiteral("B")), TVariant(60)});
    TKLReportEngine engine(report);
    engine.BindDataSet(set);
    QString error;
    ASSERT_TRUE(engine.Prepare(&error)) << error.toStdString();
    ASSERT_EQ(engine.Prepared().pages.size(), 1);
    const TKLPreparedPage &sheet = engine.Prepared().pages[0];
    // The line numbers would stand between the amounts, so they are left out here and checked with
    // the band's texts below.
    QStringList order;
    for (const TKLPreparedItem &item : sheet.items)
        if (item.objectName != QStringLiteral("memLine"))
            order << item.text;
    EXPECT_EQ(order, (QStringList{QStringLiteral("A"), QStringLiteral("30"), QStringLiteral("45"), QStringLiteral("75"),
                                  QStringLiteral("B"), QStringLiteral("60"), QStringLiteral("60"),
                                  QStringLiteral("Summe: 135")}));
    // Line# goes on counting across the group break: the row of group B has number 3, not 1.
    EXPECT_EQ(bandTexts(sheet, QStringLiteral("MasterData")),
              (QStringList{QStringLiteral("30"), QStringLiteral("1"), QStringLiteral("45"), QStringLiteral("2"),
                           QStringLiteral("60"), QStringLiteral("3")}));
    EXPECT_EQ(findItem(sheet, QStringLiteral("memGroupSum"), 0)->font.color, QColor(Qt::red));     // 75
    EXPECT_EQ(findItem(sheet, QStringLiteral("memGroupSum"), 1)->font.color, QColor(Qt::black));   // 60

    // a footer its handler hides still closes its group: B's sum is its own
    groupFooter->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("HideFooterOfA"));
    // A second engine runs on the same report, and the bound data set is shared by both. The new
    // run has to start from the first row again and with empty sums.
    TKLReportEngine hiding(report);
    hiding.BindDataSet(set);
    // The handler reads the client while the footer is about to print. It has to see the last row
    // of the closing group, not the first row of the next one: otherwise the footer of A would
    // find B and stay visible.
    hiding.RegisterHandler(QStringLiteral("HideFooterOfA"), [](TKLReportEngine &e, const QString &sender, QString *) {
        TVariant client;
        e.Evaluate(QStringLiteral("<sqlquery.\"client\">"), client);
        // The flag is set for each footer, to true as well as to false, so that hiding A's footer
        // does not hide B's. If the hidden footer failed to close its group, B's footer would show
        // 135 instead of 60.
        e.Report().FindBand(sender)->visible = client.toString() != QStringLiteral("A");
        return true;
    });
    ASSERT_TRUE(hiding.Prepare(&error)) << error.toStdString();
    EXPECT_EQ(bandTexts(hiding.Prepared().pages[0], QStringLiteral("GroupFooter1")), QStringList{QStringLiteral("60")});
}

// The outline: an entry each time a band with an outline text prints, its
// text evaluated for that row, groups at level 0 and their rows at level 1,
// on the page and at the place its band printed (also when a group header
// kept with its first row goes to the next page); it survives the file.
TEST(ReportEngine, BandsWithAnOutlineTextGiveTheOutlineWhereTheyPrinted)
{
    // The page here counts from 0. With 30 rows of A the first page takes the header and 26 rows,
    // so B starts on the second page in any case. With 25 rows the header of B is the 27th band
    // and just fits, and keepTogether alone decides whether it stays there.
    struct Case {
        int rowsOfA;     // then 8 rows of B
        bool keep;       // the group header keeps together with its first row
        int pageOfB;     // where B's header prints
    };
    // 27 bands of 1 cm fill a page: after 25 rows of A the header of B fits
    // at the foot of the page, its first row does not
    for (const Case c : {Case{30, false, 1}, Case{25, false, 0}, Case{25, true, 1}}) {
        // The number names the case in a failure message: 300, 250 and 251 for the three cases.
        SCOPED_TRACE(c.rowsOfA * 10 + c.keep);
        TKLReport report;
        report.showOutline = true;
        TKLPage *page = report.addPage(QStringLiteral("Page1"));
        TKLBand *group = page->addBand(TKLBandType::GroupHeader, QStringLiteral("GroupHeader1"));
        group->height = kOneCm;
        group->keepTogether = c.keep;
        group->condition = QStringLiteral("<sqlquery.\"client\">");
        // An outline text is an expression as it stands, without the square brackets that mark an
        // expression inside a memo's text.
        group->outlineText = QStringLiteral("<sqlquery.\"client\">");
        addMemo(group, QStringLiteral("memClient"), QStringLiteral("[<sqlquery.\"client\">]"));
        TKLBand *data = page->addBand(TKLBandType::MasterData, QStringLiteral("MasterData"));
        data->height = kOneCm;
        data->dataSetName = QStringLiteral("sqlquery");
        data->outlineText = QStringLiteral("'Betrag ' + <sqlquery.\"amount\">");
        addMemo(data, QStringLiteral("memAmount"), QStringLiteral("[<sqlquery.\"amount\">]"));
        auto set = std::make_shared<TKLBoundDataSet>(QStringLiteral("sqlquery"),
                                                     QStringList{QStringLiteral("client"), QStringLiteral("amount")});
        // The amount runs on through both clients, so every row has an outline text of its own and
        // a swapped or missing entry can be told from its neighbours.
        for (int i = 1; i <= c.rowsOfA + 8; ++i)
            set->AppendRow({TVariant(i <= c.rowsOfA ? QStringLiteral("A") : QStringLiteral("B")), TVariant(i)});
        // The report declares the data set itself, with name and fields taken from the set that is
        // bound later, so that the two cannot drift apart.
        TKLDataSetDef declared;
        declared.name = set->Name();
        declared.fields = set->FieldNames();
        report.dataSets.append(declared);

        // the same report read back from its file
        TKLReport again;
        QString error;
        ASSERT_TRUE(KLReportLoadFromXml(again, KLReportToXml(report), QStringLiteral("outline"), &error))
            << error.toStdString();
        EXPECT_TRUE(again.showOutline);
        EXPECT_EQ(again.FindBand(QStringLiteral("MasterData"))->outlineText, data->outlineText);

        // The original and the copy read back go through the same checks. A property lost on the
        // way through the file would show in the outline of the second run.
        for (TKLReport *model : {&report, &again}) {
            TKLReportEngine engine(*model);
            engine.BindDataSet(set);
            ASSERT_TRUE(engine.Prepare(&error)) << error.toStdString();
            const TKLPreparedReport &prepared = engine.Prepared();
            EXPECT_TRUE(prepared.showOutline);
            ASSERT_EQ(prepared.pages.size(), 2);
            // the memos stand at their bands' tops
            QList<TKLOutlineEntry> expected;
            for (int p = 0; p < prepared.pages.size(); ++p)
                for (const TKLPreparedItem &item : prepared.pages[p].items) {
                    // Tops are rounded to hundredths of a pixel here and in the outline below,
                    // because the entries are compared for exact equality and unrounded doubles
                    // could differ in their last digits.
                    const double top = std::round(item.rect.top() * 100) / 100;
                    if (item.objectName == QStringLiteral("memClient"))
                        expected.append({item.text, 0, p, top});
                    else if (item.objectName == QStringLiteral("memAmount"))
                        expected.append({QStringLiteral("Betrag ") + item.text, 1, p, top});
                }
            // The outline is copied so that its tops can be rounded: the prepared report is held
            // by a const reference.
            QList<TKLOutlineEntry> got = prepared.outline;
            for (TKLOutlineEntry &entry : got)
                entry.top = std::round(entry.top * 100) / 100;
            // Rows of A, eight rows of B and the two group headers make rowsOfA + 10 entries, for
            // example 40 with 30 rows of A. The check is fatal because the entries are indexed
            // below.
            ASSERT_EQ(got.size(), c.rowsOfA + 10);
            EXPECT_EQ(got, expected);
            // Entry 0 is the header of A and entries 1 to rowsOfA are its rows, so the header of B
            // is at rowsOfA + 1, index 26 for 25 rows, and its first row comes right after it.
            const TKLOutlineEntry &b = got[c.rowsOfA + 1];
            EXPECT_EQ(b.text, QStringLiteral("B"));
            EXPECT_EQ(b.level, 0);
            EXPECT_EQ(b.page, c.pageOfB);
            // In all three cases the first row of B is on the second page, so the case where its
            // header stays on the first page really separates the two.
            EXPECT_EQ(got[c.rowsOfA + 2].page, 1);
        }
    }
}

// A group footer that keeps together with its group never stands alone at
// the top of a page: the group's last row goes along with it. 24 rows of
// 1 cm fill a page; the 3 cm footer after 22 rows leaves 2 cm.
TEST(ReportEngine, AFooterKeptTogetherTakesTheLastRowAlongToTheNextPage)
{
    // footerPage counts from 1, and rowsPerPage lists only pages that hold rows. The first case
    // therefore expects {22} although the report has two pages.
    struct Case {
        bool keep;
        int rows;
        QList<int> rowsPerPage;
        int footerPage;
    };
    // In the third case 21 cm of rows and the 3 cm footer make exactly 24 cm and nothing moves.
    // With 24 rows the page is full before the footer comes, and one row is still enough to go
    // along, leaving 23.
    const Case cases[] = {
        {false, 22, {22}, 2},     // the footer goes alone
        {true, 22, {21, 1}, 2},   // row 22 goes with it
        {true, 21, {21}, 1},      // it fits: nothing moves
        {true, 24, {23, 1}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "keep " << c.keep << ", " << c.rows << " rows");
        ListReport list;
        TKLBand *group = list.page->addBand(TKLBandType::GroupHeader, QStringLiteral("GroupHeader1"));
        // A constant condition never changes its value, so all rows form a single group. The
        // header has height 0 and no memos: it is there to open the group and takes no room from
        // the rows.
        group->condition = QStringLiteral("'alle'");
        group->height = 0;
        // Moving the data band and later the page footer to the end gives the order group header,
        // data, group footer, page footer.
        list.data = list.page->add(list.page->remove(list.data));
        TKLBand *sum = list.page->addBand(TKLBandType::GroupFooter, QStringLiteral("GroupFooter1"));
        sum->height = 3 * kOneCm;
        sum->keepTogether = c.keep;
        addMemo(sum, QStringLiteral("memSum"), QStringLiteral("Summe"));
        list.footer = list.page->add(list.page->remove(list.footer));
        TKLReportEngine engine(list.report);
        engine.BindDataSet(rowsDataSet(c.rows));
        QString error;
        ASSERT_TRUE(engine.Prepare(&error)) << error.toStdString();
        const TKLPreparedReport &prepared = engine.Prepared();
        QList<int> perPage;
        int footerPage = 0;
        for (qsizetype p = 0; p < prepared.pages.size(); ++p) {
            // A data band of this list holds one memo, so the number of its texts is the number of
            // rows on the page.
            const qsizetype n = bandTexts(prepared.pages[p], QStringLiteral("MasterData")).size();
            if (n > 0)
                perPage << int(n);
            if (findItem(prepared.pages[p], QStringLiteral("memSum")))
                footerPage = int(p) + 1;
        }
        EXPECT_EQ(perPage, c.rowsPerPage);
        EXPECT_EQ(footerPage, c.footerPage);
        // the footer follows the last row directly
        const TKLPreparedPage &last = prepared.pages.last();
        // This looks up the last row on the last page. In the first case that page has no rows and
        // the index becomes 0 - 1 = -1, which is why the result is used only in the cases that
        // keep together.
        const TKLPreparedItem *row = findItem(last, QStringLiteral("memText"),
                                              int(bandTexts(last, QStringLiteral("MasterData")).size()) - 1);
        const TKLPreparedItem *footer = findItem(last, QStringLiteral("memSum"));
        ASSERT_NE(footer, nullptr);
        if (c.keep) {
            ASSERT_NE(row, nullptr);
            EXPECT_NEAR(footer->rect.top(), row->rect.bottom(), 0.01);
            EXPECT_EQ(row->text, QStringLiteral("Zeile %1").arg(c.rows));
        }
    }
}

// Three settings work together here: the upper memo grows with its text, the band grows with its
// memos, and the lower memo shifts down by what the upper one gained.
TEST(ReportEngine, AGrowingMemoStretchesItsBandAndPushesWhatFollows)
{
    ListReport list;
    list.report.doublePass = false;
    TKLMemo *text = static_cast<TKLMemo *>(list.report.FindObject(QStringLiteral("memText")));
    text->stretch = TKLStretchMode::ActualHeight;
    // The memo starts at 0.5 cm, too low for five lines, and the second memo begins exactly where
    // it ends. Without the shift the grown text would run over the lower memo.
    text->height = 0.5 * kOneCm;
    list.data->stretch = true;
    TKLMemo *below = addMemo(list.data, QStringLiteral("memBelow"), QStringLiteral("darunter"), 0.5 * kOneCm,
                             0.5 * kOneCm);
    below->shift = TKLShiftMode::Always;
    auto set = std::make_shared<TKLBoundDataSet>(QStringLiteral("sqlquery"), QStringList{QStringLiteral("text")});
    set->AppendRow({TVariant(QStringLiteral("eins\nzwei\ndrei\nvier\nfünf"))});
    set->AppendRow({TVariant(QStringLiteral("Zeile 2"))});
    TKLReportEngine engine(list.report);
    engine.BindDataSet(set);
    QString error;
    ASSERT_TRUE(engine.Prepare(&error)) << error.toStdString();
    const TKLPreparedPage &page = engine.Prepared().pages[0];
    const TKLPreparedItem *tall = findItem(page, QStringLiteral("memText"), 0);
    const TKLPreparedItem *tallBelow = findItem(page, QStringLiteral("memBelow"), 0);
    // The second row has a single line, so its memo has to stay within the designed 0.5 cm. A
    // height kept from the first row would fail the last check.
    const TKLPreparedItem *next = findItem(page, QStringLiteral("memText"), 1);
    ASSERT_TRUE(tall && tallBelow && next);
    // The expected height is measured at the memo's own width with wrapping on, since a narrower
    // width would give more lines and a greater height.
    const double fiveLines = KLReportTextSize(tall->text, tall->font, tall->rect.width(), true, false, 2, 1).height();
    EXPECT_NEAR(tall->rect.height(), fiveLines, 0.01);
    // This guards the measurement itself. If the line breaks were ignored, the memo and the
    // expected value would both be one line high and agree with each other for the wrong reason.
    EXPECT_GT(fiveLines, 4 * KLReportTextSize(QStringLiteral("eins"), tall->font, tall->rect.width(), true, false, 2, 1).height());
    // The memo below moves down by the growth; the next row starts below both.
    EXPECT_NEAR(tallBelow->rect.top(), tall->rect.bottom(), 0.01);
    EXPECT_NEAR(next->rect.top(), tallBelow->rect.bottom(), 0.01);
    // The second row's memo is one line high.
    EXPECT_LT(next->rect.height(), 0.5 * kOneCm + 0.01);
}

TEST(ReportEngine, MemoFormatsHideZerosSuppressRepeatsAndHighlight)
{
    // The fixed clock stands in for the real one until the guard goes out of scope, so [Date]
    // gives the same text on any day the test runs. The guard has to stay a named variable, as a
    // temporary would end its effect at once.
    auto clock = std::make_shared<FixedClock>(QDateTime(QDate(2024, 3, 14), QTime(9, 30), QTimeZone::systemTimeZone()));
    ScopedClock scoped(clock);
    TKLReport report;
    TKLPage *page = report.addPage(QStringLiteral("Page1"));
    TKLBand *title = page->addBand(TKLBandType::ReportTitle, QStringLiteral("ReportTitle1"));
    title->height = kOneCm;
    addMemo(title, QStringLiteral("memDate"), QStringLiteral("Stand [Date]"));
    TKLBand *data = page->addBand(TKLBandType::MasterData, QStringLiteral("MasterData"));
    data->height = kOneCm;
    data->dataSetName = QStringLiteral("sqlquery");
    TKLMemo *price = addMemo(data, QStringLiteral("memPrice"), QStringLiteral("[<sqlquery.\"price\">]"));
    // With this format 1234.5 becomes "1.234,50", with a thousands separator, two decimals and a
    // decimal comma.
    price->displayFormat = {TKLDisplayFormatKind::Numeric, QStringLiteral("%2.2n")};
    price->hideZeros = true;
    // The condition looks at the field's value and not at the formatted text, so of the three
    // prices only 1234.5 is over 1000.
    price->highlight.condition = QStringLiteral("<sqlquery.\"price\"> > 1000");
    price->highlight.fontColor = Qt::red;
    TKLMemo *client = addMemo(data, QStringLiteral("memClient"), QStringLiteral("[<sqlquery.\"client\">]"), 0, kOneCm,
                              9 * kOneCm, 4 * kOneCm);
    // A text equal to the one printed for the row before is left empty: the second "Müller"
    // vanishes, while "O'Neil" differs and is printed.
    client->suppressRepeated = true;
    // The memo refers to its style by name, and the style itself is added to the report one line
    // later. It has to be there by the time the report is prepared.
    client->styleName = QStringLiteral("coldata");
    report.styles << TKLReportStyle{QStringLiteral("coldata"), TKLReportFont{QStringLiteral("Arial"), 8}, QColor(Qt::yellow), {}};

    auto set = std::make_shared<TKLBoundDataSet>(QStringLiteral("sqlquery"),
                                                 QStringList{QStringLiteral("client"), QStringLiteral("price")});
    set->AppendRow({TVariant(QStringLiteral("Müller")), TVariant(1234.5)});
    set->AppendRow({TVariant(QStringLiteral("Müller")), TVariant(0.0)});
    set->AppendRow({TVariant(QStringLiteral("O'Neil")), TVariant(12.0)});
    TKLReportEngine engine(report);
    engine.BindDataSet(set);
    QString error;
    ASSERT_TRUE(engine.Prepare(&error)) << error.toStdString();
    const TKLPreparedPage &sheet = engine.Prepared().pages[0];
    EXPECT_EQ(bandTexts(sheet, QStringLiteral("ReportTitle1")), QStringList{QStringLiteral("Stand 14.03.2024")});
    // Each row gives two texts, price and client. Row 2 gives two empty ones: its zero and its
    // repeated client are hidden, but the items remain in the page.
    EXPECT_EQ(bandTexts(sheet, QStringLiteral("MasterData")),
              (QStringList{QStringLiteral("1.234,50"), QStringLiteral("Müller"), QString(), QString(),
                           QStringLiteral("12,00"), QStringLiteral("O'Neil")}));
    EXPECT_EQ(findItem(sheet, QStringLiteral("memPrice"), 0)->font.color, QColor(Qt::red));
    // Index 2 is the third row, because the emptied item of the second row still counts.
    EXPECT_EQ(findItem(sheet, QStringLiteral("memPrice"), 2)->font.color, QColor(Qt::black));
    EXPECT_EQ(findItem(sheet, QStringLiteral("memClient"), 0)->fill, QColor(Qt::yellow));
    EXPECT_EQ(findItem(sheet, QStringLiteral("memClient"), 0)->font.size, 8);
}

TEST(ReportEngine, BandAlignmentPlacesObjectsInTheBand)
{
    TKLReport report;
    TKLPage *page = report.addPage(QStringLiteral("Page1"));
    TKLBand *title = page->addBand(TKLBandType::ReportTitle, QStringLiteral("ReportTitle1"));
    title->height = 2 * kOneCm;
    const double bandWidth = page->PrintableSize().width();
    const double margin = 10 * KLReportPixelsPerMm;
    // All memos start from the same rectangle, 1 cm from the left, 0.5 cm from the top, 3 cm wide
    // and 1 cm high, and an alignment changes just the edges it names. In a band 19 cm wide, Right
    // would put the left edge at 16 cm and Center at 8 cm. Bottom moves the top to 2 - 1 = 1 cm
    // and leaves the left edge alone.
    struct Case {
        TKLBandAlign align;
        QRectF expected;   // band pixels
    };
    const Case cases[] = {
        {TKLBandAlign::None, QRectF(kOneCm, 0.5 * kOneCm, 3 * kOneCm, kOneCm)},
        {TKLBandAlign::Left, QRectF(0, 0.5 * kOneCm, 3 * kOneCm, kOneCm)},
        {TKLBandAlign::Right, QRectF(bandWidth - 3 * kOneCm, 0.5 * kOneCm, 3 * kOneCm, kOneCm)},
        {TKLBandAlign::Width, QRectF(0, 0.5 * kOneCm, bandWidth, kOneCm)},
        {TKLBandAlign::Client, QRectF(0, 0, bandWidth, 2 * kOneCm)},
        {TKLBandAlign::Center, QRectF((bandWidth - 3 * kOneCm) / 2, 0.5 * kOneCm, 3 * kOneCm, kOneCm)},
        {TKLBandAlign::Bottom, QRectF(kOneCm, kOneCm, 3 * kOneCm, kOneCm)},
    };
    // The counter names the memos mem0, mem1 and so on in the order of the cases. The loop below
    // relies on this when it pairs a memo with the case of the same index.
    int i = 0;
    for (const Case &c : cases) {
        // The four measures are passed as top, height, left and width, not in the order of a
        // rectangle.
        TKLMemo *memo = addMemo(title, QStringLiteral("mem%1").arg(i++), QStringLiteral("x"), 0.5 * kOneCm, kOneCm,
                                kOneCm, 3 * kOneCm);
        memo->align = c.align;
    }
    TKLReportEngine engine(report);
    QString error;
    ASSERT_TRUE(engine.Prepare(&error)) << error.toStdString();
    for (int k = 0; k < i; ++k) {
        const TKLPreparedItem *item = findItem(engine.Prepared().pages[0], QStringLiteral("mem%1").arg(k));
        ASSERT_NE(item, nullptr);
        // Prepared items are placed on the sheet, the cases inside the band. As the title is the
        // first band of the page, the two differ by just the margins.
        const QRectF expected = cases[k].expected.translated(margin, margin);
        EXPECT_NEAR(item->rect.left(), expected.left(), 0.01) << k;
        EXPECT_NEAR(item->rect.top(), expected.top(), 0.01) << k;
        EXPECT_NEAR(item->rect.width(), expected.width(), 0.01) << k;
        EXPECT_NEAR(item->rect.height(), expected.height(), 0.01) << k;
    }
}

TEST(ReportEngine, ChildBandsAndRowCountBandsAndNewPages)
{
    TKLReport report;
    TKLPage *page = report.addPage(QStringLiteral("Page1"));
    TKLBand *data = page->addBand(TKLBandType::MasterData, QStringLiteral("MasterData"));
    data->height = kOneCm;
    // The band has no data set, and the row count alone makes it print three times. That is why no
    // data set is bound to this engine, and Line# still counts 1 to 3.
    data->rowCount = 3;
    // The child is named before it exists. The name has to match a band of the page by the time
    // the engine prepares the report.
    data->childName = QStringLiteral("Child1");
    addMemo(data, QStringLiteral("memRow"), QStringLiteral("Zeile [Line#]"));
    TKLBand *child = page->addBand(TKLBandType::Child, QStringLiteral("Child1"));
    child->height = kOneCm;
    addMemo(child, QStringLiteral("memChild"), QStringLiteral("Kind"));
    TKLBand *summary = page->addBand(TKLBandType::ReportSummary, QStringLiteral("ReportSummary1"));
    summary->height = kOneCm;
    // The six bands take 6 cm, so the summary would have room on the first page. Only this flag
    // gives the report its second page.
    summary->startNewPage = true;
    addMemo(summary, QStringLiteral("memSum"), QStringLiteral("Ende"));
    TKLReportEngine engine(report);
    QString error;
    ASSERT_TRUE(engine.Prepare(&error)) << error.toStdString();
    ASSERT_EQ(engine.Prepared().pages.size(), 2);
    QStringList texts;
    for (const TKLPreparedItem &item : engine.Prepared().pages[0].items)
        texts << item.text;
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Zeile 1"), QStringLiteral("Kind"), QStringLiteral("Zeile 2"),
                                  QStringLiteral("Kind"), QStringLiteral("Zeile 3"), QStringLiteral("Kind")}));
    EXPECT_EQ(bandTexts(engine.Prepared().pages[1], QStringLiteral("ReportSummary1")), QStringList{QStringLiteral("Ende")});
}

// A hidden band hides its child with it, unless the band prints its child
// even while hidden ("PrintChildIfInvisible", kept by the template file):
// then the child of the hidden row stands where the row would have been.
TEST(ReportEngine, AHiddenBandPrintsItsChildOnlyWhenItSaysSo)
{
    // The same report runs with and without the setting, and each time also as a copy read back
    // from its XML, so the setting is checked in the engine and in the file.
    for (const bool childIfHidden : {false, true}) {
        SCOPED_TRACE(childIfHidden);
        TKLReport report;
        // The script counts the calls and hides the band for the second row. It sets Visible to
        // true as well as to false, so the third row comes back.
        report.script = QStringLiteral(
            "var Rows: Integer = 0\n"
            "procedure MasterDataOnBeforePrint\n"
            "  Rows := Rows + 1\n"
            "  MasterData.Visible := Rows <> 2\n"
            "end\n");
        TKLPage *page = report.addPage(QStringLiteral("Page1"));
        TKLBand *data = page->addBand(TKLBandType::MasterData, QStringLiteral("MasterData"));
        data->height = kOneCm;
        data->rowCount = 3;
        data->childName = QStringLiteral("Child1");
        data->printChildIfInvisible = childIfHidden;
        data->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("MasterDataOnBeforePrint"));
        addMemo(data, QStringLiteral("memRow"), QStringLiteral("Zeile [Line#]"));
        TKLBand *child = page->addBand(TKLBandType::Child, QStringLiteral("Child1"));
        child->height = kOneCm;
        addMemo(child, QStringLiteral("memChild"), QStringLiteral("Kind [Line#]"));

        TKLReport again;
        QString error;
        ASSERT_TRUE(KLReportLoadFromXml(again, KLReportToXml(report), QStringLiteral("child"), &error))
            << error.toStdString();
        EXPECT_EQ(again.FindBand(QStringLiteral("MasterData"))->printChildIfInvisible, childIfHidden);

        for (TKLReport *model : {&report, &again}) {
            TKLReportEngine engine(*model);
            ASSERT_TRUE(engine.Prepare(&error)) << error.toStdString();
            ASSERT_EQ(engine.Prepared().pages.size(), 1);
            QStringList texts;
            QList<double> tops;
            for (const TKLPreparedItem &item : engine.Prepared().pages[0].items) {
                texts << item.text;
                tops << item.rect.top();
            }
            // The numbers show that the hidden row still counts: the row after it is "Zeile 3",
            // and its own child, if printed, says "Kind 2".
            QStringList expected{QStringLiteral("Zeile 1"), QStringLiteral("Kind 1")};
            if (childIfHidden)
                expected << QStringLiteral("Kind 2");
            expected << QStringLiteral("Zeile 3") << QStringLiteral("Kind 3");
            EXPECT_EQ(texts, expected);
            // each band a centimetre below the one before: nothing left blank for the hidden row
            for (qsizetype i = 1; i < tops.size(); ++i)
                EXPECT_NEAR(tops[i] - tops[i - 1], kOneCm, 0.01) << i;
        }
    }
}

TEST(ReportEngine, ErrorsNameWhatIsMissingAndPrepareNothing)
{
    // Each case breaks a working list in one place and names the words the message must contain.
    // Only those words are checked, so the rest of the message may change freely.
    struct Case {
        const char *name;
        std::function<void(ListReport &)> change;
        QStringList mentions;
    };
    const Case cases[] = {
        {"unknown data set", [](ListReport &l) { l.data->dataSetName = QStringLiteral("qryMissing"); },
         {QStringLiteral("MasterData"), QStringLiteral("qryMissing")}},
        {"unknown field",
         [](ListReport &l) {
             static_cast<TKLMemo *>(l.report.FindObject(QStringLiteral("memText")))->text =
                 QStringLiteral("[<sqlquery.\"price\">]");
         },
         {QStringLiteral("memText"), QStringLiteral("price")}},
        {"unknown handler",
         [](ListReport &l) { l.data->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("MasterDataOnBeforePrint")); },
         {QStringLiteral("MasterDataOnBeforePrint"), QStringLiteral("MasterData")}},
        {"handler error",
         [](ListReport &l) { l.header->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("Failing")); },
         {QStringLiteral("kaputt")}},
    };
    for (const Case &c : cases) {
        ListReport list;
        c.change(list);
        TKLReportEngine engine(list.report);
        engine.BindDataSet(rowsDataSet(3));
        // The handler is registered in all cases, but only the last one attaches it to an event.
        // It reports its failure by returning false and leaving a text, and that text has to come
        // through in the error of Prepare.
        engine.RegisterHandler(QStringLiteral("Failing"), [](TKLReportEngine &, const QString &, QString *error) {
            *error = QStringLiteral("kaputt");
            return false;
        });
        QString error;
        EXPECT_FALSE(engine.Prepare(&error)) << c.name;
        for (const QString &mention : c.mentions)
            EXPECT_TRUE(error.contains(mention)) << c.name << ": " << error.toStdString();
        // A failed run leaves no pages behind, not even those begun before the error came up.
        EXPECT_TRUE(engine.Prepared().pages.isEmpty()) << c.name;
    }
}

TEST(ReportEngine, HandlersSeeAndChangeTheRunButNotTheReport)
{
    ListReport list;
    // With a single pass the handler runs once per row, which gives three entries in the log and
    // not six.
    list.report.doublePass = false;
    // The variable is marked as an expression, so it is worked out and gives 3. The one below has
    // no kind given and is taken as plain text, which lets its apostrophe and ampersand through
    // unchanged.
    list.report.SetVariable(QStringLiteral("Total"), QStringLiteral("1+2"), TKLVariableKind::Expression);
    list.report.SetVariable(QStringLiteral("firm"), QStringLiteral("O'Neil & Co"));
    list.data->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("MasterDataOnBeforePrint"));
    addMemo(list.header, QStringLiteral("memFirm"), QStringLiteral("[firm] [Total] [Page1.PaperWidth]"), 0, kOneCm,
            9 * kOneCm, 8 * kOneCm);
    TKLReportEngine engine(list.report);
    engine.BindDataSet(rowsDataSet(3));
    QStringList seen;
    // The handler is called before the row prints and reads the current row through the engine. It
    // passes on the failure of Evaluate or Assign as its own result, so that a mistake in an
    // expression stops the run.
    engine.RegisterHandler(QStringLiteral("MasterDataOnBeforePrint"), [&](TKLReportEngine &e, const QString &sender, QString *error) {
        TVariant value;
        if (!e.Evaluate(QStringLiteral("<sqlquery.\"text\">"), value, error))
            return false;
        // The row is logged before it is hidden, so all three appear in the log and two on the
        // page. The last call sets Visible to false and no later one sets it back. That the band
        // is visible again after the run is therefore the engine's doing.
        seen << sender + QStringLiteral(":") + value.toString();
        // The third row is left out.
        return e.Assign(QStringLiteral("MasterData.Visible"), TVariant(value.toString() != QStringLiteral("Zeile 3")), error);
    });
    QString error;
    ASSERT_TRUE(engine.Prepare(&error)) << error.toStdString();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("MasterData:Zeile 1"), QStringLiteral("MasterData:Zeile 2"),
                                 QStringLiteral("MasterData:Zeile 3")}));
    const TKLPreparedPage &page = engine.Prepared().pages[0];
    EXPECT_EQ(bandTexts(page, QStringLiteral("MasterData")), (QStringList{QStringLiteral("Zeile 1"), QStringLiteral("Zeile 2")}));
    EXPECT_EQ(findItem(page, QStringLiteral("memFirm"))->text, QStringLiteral("O'Neil & Co 3 210"));
    // What the handler changed is undone after the run.
    EXPECT_TRUE(list.data->visible);
}

// One event name is served by a procedure of the template and by a registered handler, another by
// a handler alone. The procedure wins where both exist, and the other handler still runs.
TEST(ReportEngine, TemplateProceduresRunAtEventsAndReplaceHandlersOfTheirName)
{
    ListReport list;
    list.report.doublePass = false;
    addMemo(list.data, QStringLiteral("memPrice"), QStringLiteral("teuer"), 0, kOneCm, 9 * kOneCm, 2 * kOneCm);
    list.data->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("MasterDataOnBeforePrint"));
    list.header->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("PageHeaderOnBeforePrint"));
    // For three rows the script gives: row 1 unchanged, row 2 without its price memo, row 3 with
    // the text "dritte" and the price memo again. Rows keeps its value between the calls.
    list.report.script = QStringLiteral(
        "var Rows: Integer = 0\n"
        "procedure MasterDataOnBeforePrint\n"
        "  Rows := Rows + 1\n"
        "  memPrice.Visible := Rows <> 2\n"
        "  if Rows = 3 then memText.Text := 'dritte'\n"
        "end\n");
    // The footer reads the script's variable as a memo expression. It is printed after the rows,
    // so it shows the final count of 3.
    addMemo(list.footer, QStringLiteral("memRows"), QStringLiteral("[Rows] Zeilen"), 0, kOneCm, 9 * kOneCm, 4 * kOneCm);
    TKLReportEngine engine(list.report);
    engine.BindDataSet(rowsDataSet(3));
    int handlerCalls = 0;
    int headerCalls = 0;
    engine.RegisterHandler(QStringLiteral("MasterDataOnBeforePrint"), [&](TKLReportEngine &, const QString &, QString *) {
        ++handlerCalls;
        return true;
    });
    engine.RegisterHandler(QStringLiteral("PageHeaderOnBeforePrint"), [&](TKLReportEngine &, const QString &sender, QString *) {
        EXPECT_EQ(sender, QStringLiteral("PageHeader1"));
        ++headerCalls;
        return true;
    });
    QString error;
    ASSERT_TRUE(engine.Prepare(&error)) << error.toStdString();
    EXPECT_EQ(handlerCalls, 0);
    // One page in one pass prints its header once. With two passes this handler would have been
    // called twice.
    EXPECT_EQ(headerCalls, 1);
    const TKLPreparedPage &page = engine.Prepared().pages[0];
    EXPECT_EQ(bandTexts(page, QStringLiteral("MasterData")),
              (QStringList{QStringLiteral("Zeile 1"), QStringLiteral("teuer"), QStringLiteral("Zeile 2"),
                           QStringLiteral("dritte"), QStringLiteral("teuer")}));
    EXPECT_EQ(bandTexts(page, QStringLiteral("footer")), (QStringList{QStringLiteral("Fußzeile"), QStringLiteral("3 Zeilen")}));
    // The template's changes are undone after the run.
    EXPECT_TRUE(list.report.FindObject(QStringLiteral("memPrice"))->visible);
    // The script overwrote this text in the last row. The template has to have its expression
    // back, or the next run would print "dritte" for the first rows too.
    EXPECT_EQ(static_cast<TKLMemo *>(list.report.FindObject(QStringLiteral("memText")))->text,
              QStringLiteral("[<sqlquery.\"text\">]"));
}

TEST(ReportEngine, PicturesShowTheirBytesAndHideWhenTheLinkedFileIsMissing)
{
    // The picture is made in memory, so the test needs no file. Its unusual size of 4 by 2 pixels
    // makes it recognisable at the end.
    QImage red(4, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    // The buffer writes straight into the byte array, so after the save png holds the encoded file
    // and can be handed to the picture objects.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");

    TKLReport report;
    TKLPage *page = report.addPage(QStringLiteral("Page1"));
    TKLBand *title = page->addBand(TKLBandType::ReportTitle, QStringLiteral("klreport"));
    title->height = 2 * kOneCm;
    struct Case {
        const char *name;
        QString fileLink;
        QByteArray data;
        bool hideWhenMissing;
        bool shown;
    };
    // The first picture carries its own bytes and has no link, so there is nothing that could be
    // missing. The other two point to the same absent file and differ just in hideWhenMissing,
    // which decides whether an item is made at all.
    const Case cases[] = {
        {"imgLogo", QString(), png, true, true},
        {"imgLogo2", QStringLiteral("/nonexistent/logo.png"), QByteArray(), true, false},
        {"imgKept", QStringLiteral("/nonexistent/logo.png"), QByteArray(), false, true},
    };
    for (const Case &c : cases) {
        auto *picture = title->add<TKLPicture>();
        picture->name = QString::fromUtf8(c.name);
        picture->fileLink = c.fileLink;
        picture->data = c.data;
        picture->hideWhenMissing = c.hideWhenMissing;
        picture->width = picture->height = kOneCm;
    }
    TKLReportEngine engine(report);
    QString error;
    ASSERT_TRUE(engine.Prepare(&error)) << error.toStdString();
    const TKLPreparedPage &sheet = engine.Prepared().pages[0];
    for (const Case &c : cases) {
        const TKLPreparedItem *item = findItem(sheet, QString::fromUtf8(c.name));
        EXPECT_EQ(item != nullptr, c.shown) << c.name;
        if (item) {
            // The picture whose file is absent still gives an item of the image kind, so its place
            // on the sheet is kept.
            EXPECT_EQ(item->kind, TKLPreparedKind::Image);
        }
    }
    // The item holds the image in its own pixels. The 1 cm frame is a matter of the item's
    // rectangle and does not resample the picture.
    EXPECT_EQ(findItem(sheet, QStringLiteral("imgLogo"))->image.size(), QSize(4, 2));
}

// Above the page footer, or in its place when the footer stays off the last page.
TEST(ReportEngine, SummaryAtTheBottomSitsAboveThePageFooter)
{
    for (const bool footerOnLastPage : {true, false}) {
        SCOPED_TRACE(footerOnLastPage);
        ListReport list;
        // With one pass there is no counted total that could tell the engine that this page is the
        // last. It still has to leave the footer off and give its place to the summary.
        list.report.doublePass = false;
        list.footer->printOnLastPage = footerOnLastPage;
        TKLBand *summary = list.page->addBand(TKLBandType::ReportSummary, QStringLiteral("ReportSummary1"));
        summary->height = kOneCm;
        summary->printAtBottom = true;
        addMemo(summary, QStringLiteral("memSum"), QStringLiteral("Ende"));
        TKLReportEngine engine(list.report);
        engine.BindDataSet(rowsDataSet(3));
        QString error;
        ASSERT_TRUE(engine.Prepare(&error)) << error.toStdString();
        ASSERT_EQ(engine.Prepared().pages.size(), 1);
        const TKLPreparedPage &page = engine.Prepared().pages[0];
        // The summary memo ends at the lower edge of its band, so its bottom shows where the band
        // was put. Three rows leave most of the page empty, which tells a summary at the bottom
        // from one that just follows the rows.
        const double bottom = findItem(page, QStringLiteral("memSum"))->rect.bottom();
        if (footerOnLastPage) {
            EXPECT_NEAR(bottom, findItem(page, QStringLiteral("lbFooterLeft"))->rect.top(), 0.01);
        } else {
            EXPECT_EQ(findItem(page, QStringLiteral("lbFooterLeft")), nullptr);
            // Without the footer the summary goes down to the bottom margin, so no gap of the
            // footer's height remains below it.
            EXPECT_NEAR(bottom, page.size.height() - list.page->bottomMarginMm * KLReportPixelsPerMm, 0.01);
        }
    }
}

TEST(ReportEngine, AReportWithoutRowsPrintsOnlyWhenAsked)
{
    for (const bool printIfEmpty : {false, true}) {
        ListReport list;
        list.report.printIfEmpty = printIfEmpty;
        TKLReportEngine engine(list.report);
        engine.BindDataSet(rowsDataSet(0));
        QString error;
        // Having no rows is not an error: Prepare succeeds in both cases, and without printIfEmpty
        // the result simply has no pages.
        ASSERT_TRUE(engine.Prepare(&error)) << error.toStdString();
        ASSERT_EQ(engine.Prepared().pages.size(), printIfEmpty ? 1 : 0);
        if (printIfEmpty) {
            // The forced page counts like any other, so the header reads "1 / 1", and no data band
            // is printed for it.
            EXPECT_EQ(bandTexts(engine.Prepared().pages[0], QStringLiteral("PageHeader1")), QStringList{QStringLiteral("1 / 1")});
            EXPECT_TRUE(bandTexts(engine.Prepared().pages[0], QStringLiteral("MasterData")).isEmpty());
        }
    }
}

// A group of a data band without rows prints only when it is to print
// without them, once (the sums of a document without items).
TEST(ReportEngine, AGroupFooterOfADataBandWithoutRowsPrintsOnlyWhenAsked)
{
    for (const bool printIfNoRows : {false, true}) {
        TKLReport report;
        // Without this the report would have no page at all, and the test could not tell a footer
        // left out from a report left out.
        report.printIfEmpty = true;
        TKLPage *page = report.addPage(QStringLiteral("Page1"));
        TKLBand *group = page->addBand(TKLBandType::GroupHeader, QStringLiteral("GroupHeader1"));
        group->height = kOneCm;
        group->condition = QStringLiteral("<sqlquery.\"client\">");
        addMemo(group, QStringLiteral("memClient"), QStringLiteral("Kopf"));
        TKLBand *data = page->addBand(TKLBandType::MasterData, QStringLiteral("MasterData"));
        data->height = kOneCm;
        data->dataSetName = QStringLiteral("sqlquery");
        addMemo(data, QStringLiteral("memAmount"), QStringLiteral("[<sqlquery.\"amount\">]"));
        TKLBand *footer = page->addBand(TKLBandType::GroupFooter, QStringLiteral("GroupFooter1"));
        footer->height = kOneCm;
        footer->printIfNoRows = printIfNoRows;
        addMemo(footer, QStringLiteral("memSum"), QStringLiteral("Summe [SUM(<sqlquery.\"amount\">, MasterData)]"));
        // The set has its fields but no rows yet, so the expressions can name client and amount
        // although there is no value to read.
        auto set = std::make_shared<TKLBoundDataSet>(QStringLiteral("sqlquery"),
                                                     QStringList{QStringLiteral("client"), QStringLiteral("amount")});
        TKLReportEngine engine(report);
        engine.BindDataSet(set);
        QString error;
        ASSERT_TRUE(engine.Prepare(&error)) << error.toStdString();
        ASSERT_EQ(engine.Prepared().pages.size(), 1);
        const TKLPreparedPage &sheet = engine.Prepared().pages[0];
        // A sum over no rows gives 0, so the footer that was asked for shows "Summe 0" and not an
        // empty text.
        EXPECT_EQ(bandTexts(sheet, QStringLiteral("GroupFooter1")),
                  printIfNoRows ? QStringList{QStringLiteral("Summe 0")} : QStringList{})
            << printIfNoRows;
        // the header was not asked to
        EXPECT_TRUE(bandTexts(sheet, QStringLiteral("GroupHeader1")).isEmpty());
        // with rows the footer closes the group once, as ever
        set->AppendRow({TVariant(QStringLiteral("A")), TVariant(30)});
        // The data set is shared and now holds one row. A fresh engine on the same report prints
        // the footer once, whatever printIfNoRows says: the flag adds no second footer when there
        // are rows.
        TKLReportEngine withRows(report);
        withRows.BindDataSet(set);
        ASSERT_TRUE(withRows.Prepare(&error)) << error.toStdString();
        EXPECT_EQ(bandTexts(withRows.Prepared().pages[0], QStringLiteral("GroupFooter1")),
                  QStringList{QStringLiteral("Summe 30")});
    }
}

TEST(ReportEngine, AutoWidthTakesTheWidthOfTheText)
{
    ListReport list;
    list.report.doublePass = false;
    // The memo is designed just 1 cm wide, much too narrow for its text, so the width in the
    // result can only come from the text.
    TKLMemo *title = addMemo(list.header, QStringLiteral("memTitle"), QStringLiteral("Eine recht lange Überschrift"), 0,
                             kOneCm, kOneCm, kOneCm);
    title->autoWidth = true;
    TKLReportEngine engine(list.report);
    engine.BindDataSet(rowsDataSet(1));
    QString error;
    ASSERT_TRUE(engine.Prepare(&error)) << error.toStdString();
    const TKLPreparedItem *item = findItem(engine.Prepared().pages[0], QStringLiteral("memTitle"));
    ASSERT_NE(item, nullptr);
    // The text is measured without wrapping and with no width given. Wrapping at the designed 1 cm
    // would give a narrow, many-lined size instead. The check against 2 cm makes sure that the
    // text really needs more than the memo was designed with.
    const double width = KLReportTextSize(item->text, item->font, 0, false, false, 2, 1).width();
    EXPECT_GT(width, 2 * kOneCm);
    EXPECT_NEAR(item->rect.width(), width, 0.01);
    // The memo grows to the right: its left edge stays where it was designed, 1 cm inside the
    // margin.
    EXPECT_NEAR(item->rect.left(), 10 * KLReportPixelsPerMm + kOneCm, 0.01);
}
