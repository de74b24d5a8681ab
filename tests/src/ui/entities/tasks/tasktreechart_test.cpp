// The task tree's pie of needed time on a window, its rows given by a reader of
// its own: a chart placed after the toolbar gets its button, every read fills
// the pie with the tasks' needed hours, and the button's menu, clicked with
// the mouse, hides the pie, shows it again and recalculates it on a legend
// toggle.

#include "chartcontrols.h"
#include "kl_clock.h"
#include "kl_inputevents.h"
#include "kl_qstringprint.h"
#include "kl_scopedcurrentuser.h"
#include "kl_toolbuttons.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "tasktree.h"

#include <QApplication>
#include <QMenu>
#include <QTimeZone>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

namespace kl::test::tasktreechart {
namespace {

namespace tr = tasktreerights;

const QString kChUser = QStringLiteral("{A6000000-0000-4000-8000-0000000000E1}");
const QString kChProject = QStringLiteral("{A8000000-0000-4000-8000-0000000000E1}");
const QString kChNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

TKLTodoRow chRow(int n, int minutesNeeded)
{
    TKLTodoRow r;
    r.todo_nr = QStringLiteral("{AA000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
    r.todonumber = n;
    r.text = QStringLiteral("Aufgabe %1").arg(n);
    r.user_nr = kChUser;
    r.creator_nr = kChUser;
    r.project_nr = kChProject;
    r.myparent_project_nr = kChProject;
    r.projectname = QStringLiteral("Alpha");
    r.todocategory_nr = kChNone;
    r.minutesneeded = minutesNeeded;
    r.minutesestimated = 600;
    return r;
}

class TodoTreeChart : public ::testing::Test {
protected:
    void SetUp() override
    {
        main = new QToolBar(&form);
        tree = new TqvKLTreeTodo(&form);
        tree->SessionProvider = [] {
            TKLTodoSession s;
            s.userNr = kChUser;
            s.builtInUser = true;
            return s;
        };
        tree->NodeEnvProvider = [] {
            TKLTodoNodeEnv env;
            env.userNr = kChUser;
            return env;
        };
        tree->RowsReader = [this](const TKLTodoStatement &, std::vector<TKLTodoRow> &rows) {
            rows = db;
            return true;
        };
        tree->UserLookProvider = [] {
            TKLTaskTreeLook l;
            l.currentUser_nr = kChUser;
            for (const char16_t *key : {tr::Create, tr::Edit, tr::View})
                l.rights.held.insert(QString::fromUtf16(key).toUpper());
            return l;
        };
        // the chart's button needs the right to see time entries
        tree->ToolbarInputProvider = [] {
            TKLTodoToolbarInput in;
            in.createTasks = in.editTasks = in.viewTasks = in.viewTimestamps = true;
            return in;
        };
        tree->SetVisibilitymode(klvmAll);
        tree->SetDisplayDataWithoutMaster(true);
        tree->SetToolbar(main);
        tree->Initialize(0);
        tree->View.FilterState = klfstdAll;
        tree->View.GroupBy = klgbtdNone;
        tree->View.GroupByCategory = false;
        form.resize(900, 400);
        main->setGeometry(0, 0, 900, 40);
        tree->setGeometry(0, 40, 500, 360);
        chart->setGeometry(500, 40, 400, 360);
        form.show();
    }

    std::vector<std::pair<QString, double>> pie() const
    {
        std::vector<std::pair<QString, double>> values;
        for (const TKLChartItem &item : chart->Values().Items())
            values.emplace_back(item.caption, item.value);
        return values;
    }

    // Clicks the arrow of the chart button and picks the item with the caption
    // from the menu that opens; the captions the menu showed.
    QStringList pickFromChartMenu(const QString &caption)
    {
        TToolbuttonExtended *button = GetToolbuttonByTag(main, pmctShowChartOpenPopupmenu);
        if (!button)
            return {};
        QStringList seen;
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QAction *pick = nullptr;
            for (QAction *a : menu->actions()) {
                if (a->isSeparator())
                    continue;
                seen << a->text();
                if (a->text() == caption)
                    pick = a;
            }
            if (!pick) {
                menu->close();
                return;
            }
            menu->setActiveAction(pick);
            keyClick(menu, Qt::Key_Return);
        });
        mouseClick(button, QPoint(button->width() - 4, button->height() / 2));
        QCoreApplication::processEvents();
        return seen;
    }

    ScopedCurrentUser user{kChUser};
    TqvMemIniFile store;
    ScopedKLUserParams scoped{&store};
    std::shared_ptr<FixedClock> clock =
        std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 10), QTime(10, 0), QTimeZone::utc()));
    ScopedClock pinned{clock};
    QWidget form;
    QToolBar *main = nullptr;
    TqvKLTreeTodo *tree = nullptr;   // the form owns it
    TqvKLChart3D *chart = new TqvKLChart3D(&form);
    std::vector<TKLTodoRow> db{chRow(1, 90), chRow(2, 0), chRow(3, 30)};
};

TEST_F(TodoTreeChart, APlacedChartGetsItsButtonAndEveryReadFillsThePie)
{
    EXPECT_EQ(GetToolbuttonByTag(main, pmctShowChartOpenPopupmenu), nullptr);
    tree->SetChart(chart);
    const TToolbuttonExtended *button = GetToolbuttonByTag(main, pmctShowChartOpenPopupmenu);
    ASSERT_NE(button, nullptr);
    tree->ChartMode = klcmShowTimes;
    ASSERT_TRUE(tree->Read());
    EXPECT_FALSE(button->isHidden());
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(chart->SeriesCaption(), QStringLiteral("Zeit benötigt"));
    EXPECT_EQ(chart->ValueFormat(), QStringLiteral("%0.2fh"));
    // the task without needed time gives no slice; the largest comes first
    const std::vector<std::pair<QString, double>> first{{QStringLiteral("Aufgabe 1"), 1.5},
                                                        {QStringLiteral("Aufgabe 3"), 0.5}};
    EXPECT_EQ(pie(), first);
    // a read of other times fills it anew
    db = {chRow(4, 60)};
    ASSERT_TRUE(tree->Read());
    const std::vector<std::pair<QString, double>> second{{QStringLiteral("Aufgabe 4"), 1.0}};
    EXPECT_EQ(pie(), second);
    // nothing needed: an empty pie without caption
    db = {chRow(5, 0)};
    ASSERT_TRUE(tree->Read());
    EXPECT_TRUE(pie().empty());
    EXPECT_TRUE(chart->SeriesCaption().isEmpty());
}

TEST_F(TodoTreeChart, TheButtonsMenuHidesThePieShowsItAgainAndRecalculatesOnALegendToggle)
{
    tree->SetChart(chart);
    tree->ChartMode = klcmShowTimes;
    tree->ChartOptions = {klctShowLegend};
    ASSERT_TRUE(tree->Read());
    ASSERT_TRUE(chart->isVisible());

    const QStringList items = pickFromChartMenu(QStringLiteral("Kein Diagramm"));
    EXPECT_EQ(items, (QStringList{QStringLiteral("Kuchendiagramm"), QStringLiteral("Kein Diagramm"), QStringLiteral("Diagramm für Zeit"),
                                  QStringLiteral("Legende anzeigen"), QStringLiteral("3D-Ansicht")}));
    EXPECT_EQ(tree->ChartMode, klcmNone);
    EXPECT_FALSE(chart->isVisible());

    // the tasks' times change while the pie is hidden: shown again, it has the new ones
    db = {chRow(6, 120)};
    tree->ChartMode = klcmNone;
    ASSERT_TRUE(tree->Read());
    pickFromChartMenu(QStringLiteral("Diagramm für Zeit"));
    EXPECT_EQ(tree->ChartMode, klcmShowTimes);
    EXPECT_TRUE(chart->isVisible());
    const std::vector<std::pair<QString, double>> shown{{QStringLiteral("Aufgabe 6"), 2.0}};
    EXPECT_EQ(pie(), shown);

    // the legend toggle recalculates the pie
    chart->ClearSeries();
    ASSERT_TRUE(pie().empty());
    pickFromChartMenu(QStringLiteral("Legende anzeigen"));
    EXPECT_FALSE(tree->ChartOptions.contains(klctShowLegend));
    EXPECT_EQ(pie(), shown);
}

} // namespace
} // namespace kl::test::tasktreechart
