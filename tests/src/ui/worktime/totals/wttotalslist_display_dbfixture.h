#pragma once
// The day-totals list's face on each server: the header, the cell texts of
// the read rows in both display modes, the status filter that hides rows the
// footer still sums, the print data set of the selected or of all days and
// the user settings that come back with the next list.
// The fixture of the headless tests and of the widget tests (wttotalslist_display_uidbtest.cpp).

#include "wttotals_fixture.h"

#include "wttotalsdisplay.h"

#include "kl_exportdataset.h"
#include "kl_sysutils.h"
#include "kl_treecellshown.h"
#include "kluserparams.h"
#include "sysconfiguration.h"

#include <QCoreApplication>

namespace kl::test {

namespace {

const QString kTreeGuid = QStringLiteral("{B3733351-F08B-4B9D-8618-7456EFECB78C}");

} // namespace

class WTTotalsDisplayDb : public WTTotalsDb {
protected:
    void SetUp() override
    {
        WTTotalsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // F's list: no missing days are filled for another employee
        grantTotals({QString::fromUtf16(kWTRightDayTotalsAll)});
    }

    // F's day total of March 2026 as changed by `change`.
    QString storeF(int day, const std::function<void(WTTotalValues &)> &change = {})
    {
        return storeTotal(2026, 3, day, [&change](WTTotalValues &s) {
            s.user = kF;
            if (change)
                change(s);
        });
    }

    // F's March 2026 read into a new list with the options given.
    std::unique_ptr<TotalsView> readMarch(bool decimal, TqvWTTreeWorktimeTotalsFilterStatus status = wtfswttAll)
    {
        auto view = std::make_unique<TotalsView>();
        TqvWTTreeWorktimeTotals &tree = *view->tree;
        if (decimal)
            tree.OptionsExt.include(wtoewttDisplayTimesDecimal);
        else
            tree.OptionsExt.exclude(wtoewttDisplayTimesDecimal);
        tree.FilterStatus = status;
        tree.SetMasterUser_Nr(kF);
        tree.SetViewMode(wtvmMonth);
        tree.SetFilterYearAndMonth(2026, 3);
        EXPECT_TRUE(tree.Read());
        return view;
    }

    static QString cell(const TqvWTTreeWorktimeTotals &tree, const TWorktimetotalRec *rec, int column)
    {
        return tree.NodeText(rec->node, column);
    }
};

} // namespace kl::test
