// The client dialog's page "Zeiten" (the database of timestamps_testdb.h):
// the client's entries grouped by project with their 3D chart below, a
// grouping of the user's own kept, and the chart's height kept for the user,
// at most half the page.

#include "../timerules/timestamps_testdb.h"

#include "chartcontrols.h"
#include "clientpagetimes.h"
#include "kl_clientpagetrees.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "timesclientpage.h"
#include "timestampstreeext.h"

#include <QApplication>
#include <QSplitter>

#include <gtest/gtest.h>

namespace kl::test::clientpagetimes {
namespace {

class ClientTimesPaneDb : public TimestampsDbTest {
protected:
    // The pane as the client dialog builds it, read for the client.
    std::unique_ptr<TKLClientTimesPane> open(int height = 600)
    {
        const TKLClientPageTree *page = KLClientPageTrees().Tree(klcpTimes);
        EXPECT_TRUE(page && page->Create);
        auto pane = std::unique_ptr<TKLClientTimesPane>(qobject_cast<TKLClientTimesPane *>(page->Create(nullptr)));
        EXPECT_TRUE(pane);
        pane->resize(900, height);
        pane->vtvTimes->SetTreeGUID(QStringLiteral("{0C9080DB-01A9-4D73-BFEC-BDD6B6DE1E9E}"));
        pane->vtvTimes->Initialize(0);
        TKLClientPageBinding binding;
        binding.MasterClient_Nr = kKunde;
        page->Bind(pane.get(), binding);
        pane->show();
        QApplication::processEvents();
        return pane;
    }

    TqvMemIniFile store;
    ScopedKLUserParams params{&store};
    ScopedKLClientPageTrees keep;
};

TEST_F(ClientTimesPaneDb, TheEntriesAreGroupedByProjectWithTheirChartBelowUnlessTheUserChoseOtherwise)
{
    KLInstallClientPageTimes();
    {
        auto pane = open();
        EXPECT_EQ(pane->vtvTimes->Filter().GroupBy, klgbtsProject);
        EXPECT_TRUE(pane->vtvTimes->View.ChartOptions.contains(klctShow3D));
        EXPECT_EQ(pane->vtvTimes->View.ChartMode, klcmShowTimes);
        EXPECT_EQ(pane->vtvTimes->Chart(), pane->ctTimes);
        EXPECT_EQ(pane->spTimes->orientation(), Qt::Vertical);
        EXPECT_EQ(pane->spTimes->widget(1), pane->ctTimes);   // the chart below the list
        ASSERT_TRUE(pane->vtvTimes->Read());
        // the user groups by month: kept for the next opening
        pane->vtvTimes->Filter().GroupBy = klgbtsMonth;
        pane->vtvTimes->WriteUserparams(QString(), 0);
    }
    auto again = open();
    EXPECT_EQ(again->vtvTimes->Filter().GroupBy, klgbtsMonth);
}

TEST_F(ClientTimesPaneDb, TheChartKeepsItsHeightAtMostHalfThePage)
{
    KLInstallClientPageTimes();
    {
        auto pane = open(600);
        EXPECT_EQ(KLClientTimesChartHeight(600), 0);   // nothing kept yet: a third of the page
        ASSERT_TRUE(pane->vtvTimes->Read());
        QApplication::processEvents();
        ASSERT_TRUE(pane->ctTimes->isVisible());
        pane->spTimes->setSizes({300, 280});
    }
    const int kept = KLReadUserParam(QStringLiteral("frmClientEdit"), QStringLiteral("ctTimesHeight"), TVariant(0)).toInt();
    EXPECT_GE(kept, 270);
    EXPECT_EQ(KLClientTimesChartHeight(1000), kept);
    EXPECT_EQ(KLClientTimesChartHeight(400), 200);
    auto small = open(400);
    ASSERT_TRUE(small->vtvTimes->Read());
    QApplication::processEvents();
    EXPECT_LE(small->spTimes->sizes().at(1), 205);
    EXPECT_GE(small->spTimes->sizes().at(1), 150);
}

} // namespace
} // namespace kl::test::clientpagetimes
