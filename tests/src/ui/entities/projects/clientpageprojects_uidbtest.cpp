// The client dialog's project page on a database (Thu 14.03.2024, Anna; the
// fixture of ../projectrules/projects_testdb.h): the client's projects with
// the chart of their hours per month, a new main project and a subproject of
// the focused one typed into the quick entry, the visibility bar reading the
// list again, the chart hidden by the user's setting, and the tick of "Als
// Hauptprojekt anlegen" and the chart's height kept.

#include "../projectrules/projects_testdb.h"

#include "chartcontrols.h"
#include "clientpageprojects.h"
#include "configuration.h"
#include "kl_inputevents.h"
#include "kl_quickentry.h"
#include "kl_testrights.h"
#include "kl_toolbarvisibility.h"
#include "kluserparams.h"
#include "projectops.h"
#include "projectscolumns.h"
#include "projectsclientpage.h"
#include "projectstree.h"
#include "qvmeminifile.h"
#include "sysinfo.h"

#include <QApplication>
#include <QCheckBox>
#include <QSplitter>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kl::test::clientpageprojects {
namespace {

class ClientProjectsPaneDb : public ProjectsDbTest {
protected:
    void SetUp() override
    {
        ProjectsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        config = KLConfiguration();
        ASSERT_NE(config, nullptr);
        savedChart = config->ShowProjectChart;
        config->ShowProjectChart = true;
        KLGrantRightsForTest({KLRightNewProject1, KLRightNewProject2});
    }
    void TearDown() override
    {
        if (config)
            config->ShowProjectChart = savedChart;
        ProjectsDbTest::TearDown();
    }
    // A pane as the client dialog makes it, read for "Bau & Co".
    std::unique_ptr<TKLClientProjectsPane> open()
    {
        auto pane = std::make_unique<TKLClientProjectsPane>();
        pane->resize(900, 600);
        pane->show();
        pane->vtvProjects->Initialize(0);
        TKLClientPageBinding binding;
        binding.MasterClient_Nr = kPrBau;
        pane->Bind(binding);
        pane->vtvProjects->Read();
        QApplication::processEvents();
        return pane;
    }
    QString parentOf(const QString &name)
    {
        auto q = KLDBOpenSQLParams(QStringLiteral("select parent_project_nr, client_nr, project_nr from projects "
                                                  "where projectname = :n and storniert is null"),
                                   {{QStringLiteral("n"), name}}, true);
        if (q->Eof())
            return QStringLiteral("<none>");
        const QString project = q->Fields(2).AsString().toUpper();
        const QString parent = q->Fields(0).AsString().toUpper();
        return (parent == project ? QStringLiteral("main") : parent) + u'/' + q->Fields(1).AsString().toUpper();
    }

    QString keyOf(const QString &name)
    {
        auto q = KLDBOpenSQLParams(QStringLiteral("select project_nr from projects where projectname = :n"),
                                   {{QStringLiteral("n"), name}}, true);
        return q->Eof() ? QString() : q->Fields(0).AsString();
    }

    TqvMemIniFile store;
    ScopedKLUserParams params{&store};
    TConfiguration *config = nullptr;
    bool savedChart = false;
};

TEST_F(ClientProjectsPaneDb, TheChartShowsTheClientsHoursAndTheQuickEntryMakesMainAndSubprojects)
{
    auto pane = open();
    ASSERT_NE(pane->vtvProjects->FindByNr(kAlphaBau), nullptr);
    EXPECT_EQ(pane->vtvProjects->FindByNr(kBeta), nullptr);   // Zeta's
    ASSERT_TRUE(pane->paChart->isVisible());
    EXPECT_FALSE(pane->vtvProjects->OptionsExt().contains(klpoForceHideChart));
    TqvKLDBChart *chart = pane->dbctSubprojectTimesMonth;
    ASSERT_TRUE(chart->Active()) << chart->LastError().toStdString();
    QStringList months;
    for (const TKLChartItem &item : chart->Points())
        months << QStringLiteral("%1=%2").arg(item.caption).arg(item.value);
    EXPECT_EQ(months, QStringList{QStringLiteral("3/2024=1")});

    // a main project of the client, asked for
    pane->chkbxQuickEntryMainproject->click();
    pane->edQuickProjectEntry->setFocus();
    pane->edQuickProjectEntry->SetSearchtext(QStringLiteral("Lagerhalle"));
    keyClick(pane->edQuickProjectEntry, Qt::Key_Return);
    EXPECT_EQ(parentOf(QStringLiteral("Lagerhalle")), QStringLiteral("main/") + kPrBau.toUpper());
    // the focused main project gets a subproject
    pane->chkbxQuickEntryMainproject->click();
    pane->vtvProjects->SetSelectedProject_Nr(kAlphaBau);
    pane->edQuickProjectEntry->SetSearchtext(QStringLiteral("Keller"));
    keyClick(pane->edQuickProjectEntry, Qt::Key_Return);
    EXPECT_EQ(parentOf(QStringLiteral("Keller")), kAlphaBau.toUpper() + u'/' + kPrBau.toUpper());
    EXPECT_NE(pane->vtvProjects->FindByNr(keyOf(QStringLiteral("Keller"))), nullptr);
}

TEST_F(ClientProjectsPaneDb, TheVisibilityBarReadsAgainAndThePageKeepsItsTickAndChartHeight)
{
    KLGrantRightsForTest({KLRightNewProject1, KLRightNewProject2, KLRightAllProjects});
    int height = 0;
    {
        auto pane = open();
        int reads = 0;
        QObject::connect(pane->vtvProjects, &TqvKLCustomTree::OnAfterRead, [&reads] { ++reads; });
        QToolButton *all = pane->tbVisibilityProjects->Button(kltbAll);
        ASSERT_NE(all, nullptr);
        ASSERT_TRUE(all->isVisibleTo(pane.get()));
        all->click();
        EXPECT_EQ(reads, 1);
        EXPECT_EQ(pane->vtvProjects->Visibilitymode(), pane->tbVisibilityProjects->VisibilityMode());
        pane->chkbxQuickEntryMainproject->click();
        pane->spChart->setSizes({400, 150});
        height = pane->spChart->sizes().at(1);
    }
    EXPECT_GT(height, 0);
    EXPECT_EQ(KLClientProjectChartHeight(GetComputer()), qMax(20, height));
    EXPECT_TRUE(KLClientQuickEntryMainproject());
    auto again = open();
    EXPECT_TRUE(again->chkbxQuickEntryMainproject->isChecked());
    EXPECT_EQ(again->spChart->sizes().at(1), height);
    // without project charts the chart stays hidden and the list is told so
    config->ShowProjectChart = false;
    auto plain = open();
    EXPECT_FALSE(plain->paChart->isVisible());
    EXPECT_TRUE(plain->vtvProjects->OptionsExt().contains(klpoForceHideChart));
}

} // namespace
} // namespace kl::test::clientpageprojects
