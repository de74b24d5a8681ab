// The day-totals list's face on each server: the header, the cell texts of
// the read rows in both display modes, the status filter that hides rows the
// footer still sums, the print data set of the selected or of all days and
// the user settings that come back with the next list.
// (The tests that make widgets; the headless ones: wttotalslist_display_dbtest.cpp.)

#include "wttotalslist_display_dbfixture.h"

#include <gtest/gtest.h>

namespace kl::test {

// Today's day is drawn bold: its weekday and its date are shown whole in
// bold, as the other days in the plain font.
TEST_F(WTTotalsDisplayDb, TodaysBoldDateIsShownWhole)
{
    const QString today = storeF(10);
    storeF(9);
    const auto view = readMarch(false);
    TqvWTTreeWorktimeTotals &tree = *view->tree;
    // Lets pending layout and paint events run, so that the widths measured below are those of the
    // finished list.
    QCoreApplication::processEvents();
    const TWorktimetotalRec *rec = tree.FindByNr(today);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(cell(tree, rec, wtwttDate), QStringLiteral("10.03.2026"));
    for (int column : {int(wtwttWeekday), int(wtwttDate)}) {
        QString why;
        // Measured in the bold font, which usually runs wider than the plain one: a column fitted
        // to plain text could cut the date off. `why` receives the reason for the failure message.
        EXPECT_TRUE(KLTextFitsCell(tree, rec->node, column, tree.ColumnWidth(column), KLBoldTreeFont(tree), QString(),
                                   0, &why))
            << column << ": " << why.toStdString();
    }
}

// A group's caption (month, employee and state of the month request, with the
// number of its days) is shown whole: it runs over the empty cells beside it.
TEST_F(WTTotalsDisplayDb, AGroupCaptionIsShownWholeOverTheEmptyCellsBesideIt)
{
    // Both days lie in the same month and belong to the same employee, so they share a group.
    storeF(9);
    storeF(10);
    auto view = std::make_unique<TotalsView>();
    TqvWTTreeWorktimeTotals &tree = *view->tree;
    // readMarch sets no grouping, so the list is set up by hand here; the grouping has to be in
    // place before Read builds the rows.
    tree.SetGroupBy(wtgbwttMonthtotalRequest);
    tree.SetMasterUser_Nr(kF);
    tree.SetViewMode(wtvmMonth);
    tree.SetFilterYearAndMonth(2026, 3);
    ASSERT_TRUE(tree.Read());
    QCoreApplication::processEvents();
    int groups = 0;
    // Walks the top level only. Days inside a group are its children and are not visited; a day or
    // footer on this level is skipped below, which leaves the groups.
    for (PVirtualNode n = tree.GetFirst(); n; n = tree.GetNextSibling(n)) {
        const TWorktimetotalRec *rec = TqvWTTreeWorktimeTotals::Rec(n);
        if (!rec || rec->Nodetype == ntwttWorktimetotal || rec->Nodetype == ntwttFooter)
            continue;
        ++groups;
        const int first = tree.FirstVisibleColumn();
        EXPECT_TRUE(tree.NodeText(n, first).contains(QStringLiteral("Fleißig"))) << tree.NodeText(n, first).toStdString();
        QString why;
        EXPECT_TRUE(KLCellTextShownWhole(tree, n, first, &why)) << why.toStdString();
        // Proves that the caption really runs on: it is drawn wider than its own column, not
        // merely short enough to fit.
        EXPECT_GT(tree.CellDrawWidth(tree.IndexOfNode(n, first)), tree.ColumnWidth(first)) << "over the empty date";
    }
    // Without a group the loop would check nothing and the test would still pass.
    EXPECT_GE(groups, 1);
}

TEST_F(WTTotalsDisplayDb, HeaderHasTheListsColumnsSortedByDate)
{
    TotalsView view;
    TqvWTTreeWorktimeTotals &tree = *view.tree;
    // Must hold before the loop, which uses the column number as the index into the captions.
    ASSERT_EQ(tree.ColumnCount(), 21);
    const QStringList captions{"WT", "Datum", "Beginn", "Ende", "Pause", "Ist-Zeit", "Soll-Zeit", "Tag +/-",
                               "Zuschlag", "Urlaub", "Krank", "Kurzarbeit", "Abwesenheit", "Hinweise", "Kommentar",
                               "Mitarbeiter", "Arbeitszeitmodell", "Abschluss", "Bestätigt", "Genehmigt",
                               "Abgeschlossen"};
    for (int c = 0; c < 21; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(tree.Model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), captions[c]);
    }
    EXPECT_EQ(tree.SortColumn(), int(wtwttDate));
    // without the approval workflow the three by-columns are gone
    EXPECT_FALSE(tree.ColumnsAvailable().contains(wtwttConfirmedBy));
    // The model still has these columns and their captions, as the loop above shows; they are
    // missing only from the available ones.
    EXPECT_FALSE(tree.ColumnsAvailable().contains(wtwttAccountedBy));
    EXPECT_TRUE(tree.ColumnsAvailable().contains(wtwttAbsenceType));
}

// Two days with thirds of an hour show the rounding. In the cells 7 1/3 hours are 7,3333 or 7:20.
// The footer adds 7:20 and 8:20 to 15:40, which is 15,67 in decimals: two places, not four.
TEST_F(WTTotalsDisplayDb, CellTextsFollowTheDisplayModeAndTheFooterSumsTwoPlaces)
{
    storeF(2, [](WTTotalValues &s) {
        s.actual = 7 + 1.0 / 3;   // 7:20
        s.target = 8;
        s.overtime = -(2.0 / 3);
        s.tillhour = 15;
        s.tillminute = 20;
    });
    // no break, 0.4 hours between two pairs: absent 08:00 to 16:44 less 8:20
    storeF(3, [](WTTotalValues &s) {
        // From 08:00 to 16:44 are 8:44; less 8:20 worked, 0:24 remain, which is 0,40 in decimals.
        // The cell shows this gap in square brackets.
        s.actual = 8 + 1.0 / 3;
        s.tillminute = 44;
        s.comment = QStringLiteral("Messe");
    });
    struct Case {
        bool decimal;
        const char16_t *day2, *day2over, *footer, *day3break;
    };
    const Case cases[] = {
        {true, u"7,3333", u"-0,6667", u"15,67", u"[0,40]"},
        {false, u"7:20", u"-0:40", u"15:40", u"[0:24]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.decimal);
        auto view = readMarch(c.decimal);
        TqvWTTreeWorktimeTotals &tree = *view->tree;
        const TWorktimetotalRec *day2 = tree.FindByDate(wttAt(2026, 3, 2));
        const TWorktimetotalRec *day3 = tree.FindByDate(wttAt(2026, 3, 3));
        ASSERT_NE(day2, nullptr);
        ASSERT_NE(day3, nullptr);
        EXPECT_EQ(cell(tree, day2, wtwttWeekday), QStringLiteral("Mo."));
        EXPECT_EQ(cell(tree, day2, wtwttDate), QStringLiteral("02.03.2026"));
        EXPECT_EQ(cell(tree, day2, wtwttTotalHours), QString::fromUtf16(c.day2));
        EXPECT_EQ(cell(tree, day2, wtwttOvertimeHours), QString::fromUtf16(c.day2over));
        EXPECT_EQ(cell(tree, day3, wtwttBreakhours), QString::fromUtf16(c.day3break));
        EXPECT_EQ(cell(tree, day3, wtwttComment), QStringLiteral("Messe"));
        // Asked for four places, FormatHours must give the same text as the cell. In the hours and
        // minutes display the number of places makes no difference here.
        EXPECT_EQ(tree.FormatHours(4, 7 + 1.0 / 3), QString::fromUtf16(c.day2));
        PVirtualNode footer = tree.FindByNodeType(ntwttFooter);
        ASSERT_NE(footer, nullptr);
        EXPECT_EQ(tree.NodeText(footer, wtwttTotalHours), QString::fromUtf16(c.footer));
        EXPECT_EQ(tree.NodeText(footer, wtwttWeekday), QStringLiteral("Gesamt:"));
    }
}

// Of three days only the one with an error may stay visible, but the footer must still add all
// three: 8 + 3.5 + 6 = 17.5.
TEST_F(WTTotalsDisplayDb, ErrorFilterHidesCleanDaysAndTheFooterStillSumsThem)
{
    storeF(2, [](WTTotalValues &s) { s.actual = 8; });
    const QString open = storeF(3, [](WTTotalValues &s) {
        s.actual = 3.5;
        s.tillhour = -1;
        s.flags = {wtwtNotStampedOut};
    });
    storeF(4, [](WTTotalValues &s) {
        s.actual = 6;
        s.flags = {wtwtBreakTimeToLow};   // a warning is no error
    });
    auto view = readMarch(true, wtfswttErrors);
    TqvWTTreeWorktimeTotals &tree = *view->tree;
    // Hidden rows stay in the tree and days() returns them too, so each must be asked for its
    // state.
    QStringList shown;
    for (const TWorktimetotalRec *d : days(tree))
        if (!tree.IsHiddenByStatus(d->node))
            shown << d->worktimetotal_nr;
    EXPECT_EQ(shown, QStringList{open});
    const TWorktimetotalRec *footer = TqvWTTreeWorktimeTotals::Rec(tree.FindByNodeType(ntwttFooter));
    ASSERT_NE(footer, nullptr);
    EXPECT_DOUBLE_EQ(footer->actualhours, 17.5);
    EXPECT_EQ(tree.NodeText(footer->node, wtwttTotalHours), QStringLiteral("17,50"));
}

// Each day has as many hours as its date, 2 on 02.03., so a row's hours tell which day it came
// from.
TEST_F(WTTotalsDisplayDb, PrintDataSetHoldsTwoSelectedDaysOrAllListed)
{
    for (int d : {2, 3, 4})
        storeF(d, [d](WTTotalValues &s) { s.actual = d; });
    auto view = readMarch(true);
    TqvWTTreeWorktimeTotals &tree = *view->tree;
    const auto listed = days(tree);
    ASSERT_EQ(listed.size(), 3u);
    // Leaves the set at its end; call First() again before reading fields, as done below.
    const auto rowsOf = [](TKLExportRows &set) {
        QStringList dates;
        const int field = set.FieldIndex(QStringLiteral("itemdate"));
        for (set.First(); !set.Eof(); set.Next())
            dates << DateToStr(set.AsDateTime(field));
        return dates;
    };
    tree.ClearSelection();
    // Selected in reverse, the 4th before the 2nd: the print set must follow the order of the
    // list, not that of the selection.
    tree.SetSelected(tree.FindByDate(wttAt(2026, 3, 4))->node, true);
    tree.SetSelected(tree.FindByDate(wttAt(2026, 3, 2))->node, true);
    auto two = tree.CreatePrintDataSet();
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(rowsOf(*two), (QStringList{"02.03.2026", "04.03.2026"}));
    two->First();
    EXPECT_DOUBLE_EQ(two->AsFloat(two->FieldIndex(QStringLiteral("actualhours"))), 2);
    EXPECT_EQ(two->AsString(two->FieldIndex(QStringLiteral("username"))),
              tree.FindByDate(wttAt(2026, 3, 2))->username);

    tree.ClearSelection();
    // A single selected row does not count as a choice of days; the set then holds all the listed
    // ones.
    tree.SetSelected(tree.FindByDate(wttAt(2026, 3, 3))->node, true);
    auto all = tree.CreatePrintDataSet();
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(rowsOf(*all), (QStringList{"02.03.2026", "03.03.2026", "04.03.2026"}));
}

// One list writes its settings and is destroyed, then a second one reads them on opening. What is
// read may differ from what was written, which is why the cases carry `readGroupBy` and
// `readOnlyAccounted` of their own.
TEST_F(WTTotalsDisplayDb, UserSettingsComeBackWithTheNextList)
{
    struct Case {
        const char *what;
        TqvWTTreeWorktimeTotalsGroupBy groupby;
        int storedGroupBy;   // written over the list's value; -1 keeps it
        TqvWTTreeWorktimeTotalsViewMode viewmode;
        bool colorizeerrors;
        bool dontshowaccounted, onlyshowaccounted;
        TqvWTTreeWorktimeTotalsGroupBy readGroupBy;
        bool readOnlyAccounted;
    };
    // The second case puts a 9 in place of the stored grouping and expects workgroup. The third
    // stores both accounted filters as on; since they exclude each other, only don't-show survives
    // the reading.
    const Case cases[] = {
        {"week by year", wtgbwttWeek, -1, wtvmYear, false, false, true, wtgbwttWeek, true},
        {"stored 9 reads as workgroup", wtgbwttNone, 9, wtvmWeek, true, false, false, wtgbwttWorkgroup, false},
        {"only-accounted yields to don't-show", wtgbwttMonth, -1, wtvmAll, true, true, true, wtgbwttMonth, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        {
            TotalsView view;
            TqvWTTreeWorktimeTotals &tree = *view.tree;
            tree.SetGroupBy(c.groupby);
            tree.SetViewMode(c.viewmode);
            // Percent sign and underscore are wildcards in SQL; the text must come back with both
            // unchanged.
            tree.FilterText = QStringLiteral("50%_x");
            tree.FilterStatus = wtfswttWarnings;
            auto set = [&tree](TqvWTTreeWorktimeTotalsOptionExt o, bool on) {
                if (on)
                    tree.OptionsExt.include(o);
                else
                    tree.OptionsExt.exclude(o);
            };
            set(wtoewttColorizeErrors, c.colorizeerrors);
            set(wtoewttFilterDontShowAccounted, c.dontshowaccounted);
            set(wtoewttFilterOnlyShowAccounted, c.onlyshowaccounted);
            ASSERT_TRUE(tree.WriteUserparams(QString(), 0));
            // Has to follow WriteUserparams, which would otherwise overwrite the value with the
            // list's own grouping.
            if (c.storedGroupBy >= 0)
                KLWriteUserParam(tree.UserparamsSection(0), QStringLiteral("GroupBy"),
                                 TVariant::fromInteger(c.storedGroupBy));
        }
        TotalsView view;   // initialising reads the settings
        TqvWTTreeWorktimeTotals &tree = *view.tree;
        EXPECT_EQ(tree.StoredGroupBy(), c.readGroupBy);
        EXPECT_EQ(tree.ViewMode(), c.viewmode);
        EXPECT_EQ(tree.FilterText, QStringLiteral("50%_x"));
        EXPECT_EQ(tree.FilterStatus, wtfswttWarnings);
        EXPECT_EQ(tree.OptionsExt.contains(wtoewttColorizeErrors), c.colorizeerrors);
        EXPECT_EQ(tree.OptionsExt.contains(wtoewttFilterDontShowAccounted), c.dontshowaccounted);
        EXPECT_EQ(tree.OptionsExt.contains(wtoewttFilterOnlyShowAccounted), c.readOnlyAccounted);
        EXPECT_EQ(tree.GroupByText(), WTTotalsGroupByText(tree.GroupBy()));
    }
}

} // namespace kl::test
