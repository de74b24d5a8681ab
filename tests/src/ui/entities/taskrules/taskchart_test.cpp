// The pie of the task list's needed time without a chart control: one value per
// task with needed minutes (its subject, in hours), or per category while the
// list groups by category; groups, the footer and tasks without needed time
// give none.

#include "taskchart.h"
#include "tasksnodes.h"

#include "kl_qstringprint.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

const QString kChartNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
const QString kChartAnna = QStringLiteral("{96000000-0000-4000-8000-00000000000A}");
const QString kChartBert = QStringLiteral("{96000000-0000-4000-8000-00000000000B}");
const QString kChartProject = QStringLiteral("{98000000-0000-4000-8000-000000000001}");
const QString kChartCatA = QStringLiteral("{99000000-0000-4000-8000-00000000000A}");
const QString kChartCatB = QStringLiteral("{99000000-0000-4000-8000-00000000000B}");

TKLTodoRow chartRow(int n, const QString &user, int minutesNeeded, const QString &category = kChartNone,
                    const QString &categoryname = QStringLiteral("< keine >"))
{
    TKLTodoRow r;
    r.todo_nr = QStringLiteral("{9A000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
    r.todonumber = n;
    r.text = QStringLiteral("Aufgabe %1").arg(n);
    r.user_nr = user;
    r.project_nr = kChartProject;
    r.myparent_project_nr = kChartProject;
    r.projectname = QStringLiteral("Alpha");
    r.mainprojectname = QStringLiteral("Alpha");
    r.clientname = QStringLiteral("Bau & Co");
    r.todocategory_nr = category;
    r.categoryname = categoryname;
    r.minutesneeded = minutesNeeded;
    r.minutesestimated = 600;
    return r;
}

TKLTodoNodeEnv chartEnv()
{
    TKLTodoNodeEnv env;
    env.userNr = kChartAnna;
    env.userName = [](const QString &user) {
        return user == kChartAnna ? QStringLiteral("Anna Albers") : QStringLiteral("Bert Brandt");
    };
    env.now = TDateTime::fromQDateTime(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
    return env;
}

struct ChartCase {
    const char *name;
    TqvKLTreeTodoGroupBy groupBy;
    bool byCategory;
    std::vector<std::pair<QString, double>> expected;
};

TEST(TaskChart, OneValuePerTaskOrCategoryWithNeededTimeInTreeOrder)
{
    const std::vector<ChartCase> cases = {
        // flat: the tasks with needed time, the one without none
        {"flat", klgbtdNone, false,
         {{QStringLiteral("Aufgabe 1"), 1.5}, {QStringLiteral("Aufgabe 4"), 2.0}, {QStringLiteral("Aufgabe 2"), 0.25}}},
        // grouped by user: the tasks below their groups, never the group sums or the footer
        {"by user", klgbtdUser, false,
         {{QStringLiteral("Aufgabe 1"), 1.5}, {QStringLiteral("Aufgabe 4"), 2.0}, {QStringLiteral("Aufgabe 2"), 0.25}}},
        // by category: each category with the sum of its tasks
        {"by category", klgbtdNone, true, {{QStringLiteral("Eingang"), 3.5}, {QStringLiteral("Wartung"), 0.25}}},
    };
    for (const ChartCase &c : cases) {
        SCOPED_TRACE(c.name);
        TKLTodoNodeTree store;
        TKLTodoFilter f;
        f.GroupBy = c.groupBy;
        f.GroupByCategory = c.byCategory;
        const TKLTodoNodeEnv env = chartEnv();
        TKLTodoNodeBuilder b(store, f, env);
        // in the read's order: by user, then by category
        b.AddItem(chartRow(1, kChartAnna, 90, kChartCatA, QStringLiteral("Eingang")));
        b.AddItem(chartRow(4, kChartAnna, 120, kChartCatA, QStringLiteral("Eingang")));
        b.AddItem(chartRow(3, kChartAnna, 0, kChartCatB, QStringLiteral("Wartung")));
        b.AddItem(chartRow(2, kChartBert, 15, kChartCatB, QStringLiteral("Wartung")));
        KLRecalcTodoGroupSums(store, TKLTodoSums{true, true, true, true});
        const std::vector<TKLTodoChartValue> values = KLTodoChartValues(store.root(), c.byCategory);
        ASSERT_EQ(values.size(), c.expected.size());
        for (size_t i = 0; i < values.size(); ++i) {
            EXPECT_EQ(values[i].caption, c.expected[i].first) << i;
            EXPECT_DOUBLE_EQ(values[i].hours, c.expected[i].second) << i;
        }
    }
}

TEST(TaskChart, NothingNeededOrNoTreeGivesNoValuesAndTheTextsAreTheTimeChartsOwn)
{
    EXPECT_TRUE(KLTodoChartValues(nullptr, false).empty());
    TKLTodoNodeTree store;
    EXPECT_TRUE(KLTodoChartValues(store.root(), false).empty());
    TKLTodoFilter f;
    f.GroupByCategory = true;
    const TKLTodoNodeEnv env = chartEnv();
    TKLTodoNodeBuilder b(store, f, env);
    b.AddItem(chartRow(1, kChartAnna, 0, kChartCatA, QStringLiteral("Eingang")));
    KLRecalcTodoGroupSums(store, TKLTodoSums{true, true, true, true});
    EXPECT_TRUE(KLTodoChartValues(store.root(), true).empty());
    EXPECT_TRUE(KLTodoChartValues(store.root(), false).empty());
    EXPECT_EQ(KLTodoChartSeriesCaption(), QStringLiteral("Zeit benötigt"));
    EXPECT_EQ(KLTodoChartValueFormat(), QStringLiteral("%0.2fh"));
}

} // namespace
} // namespace kl::test
