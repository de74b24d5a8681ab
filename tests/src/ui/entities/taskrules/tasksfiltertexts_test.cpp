// The texts of the task list's filters and grouping: the state caption, the
// short text with and without a search, the status line's fragments (a
// search text escaped), the grouping's caption, and whether a filter is set.

#include "tasksfiltertexts.h"

#include "kl_qstringprint.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

const QString kTextsCategory = QStringLiteral("{52084A3F-EB70-4F76-B80C-F6EA584A15C3}");

// Stands in for the category lookup that KLTodoFilterTextsOf gets as a callback. A key it doesn't
// know yields an empty string, which is how an unknown category shows itself to the caller.
QString textsCategoryName(const QString &key)
{
    return key == kTextsCategory ? QStringLiteral("Eingang") : QString();
}

TEST(TasksFilterTexts, TheShortTextNamesTheStateThePrioritiesTheCategoriesAndThePool)
{
    TKLTodoFilter f;
    f.FilterState = klfstdOpen;
    f.FilterPriority = {klpriHigh};
    // Two entries parted by a semicolon. "x" has no name, so the caption below holds [Eingang]
    // alone and no empty pair of brackets for the other.
    f.FilterCategory_Nr = QStringLiteral("x;") + kTextsCategory;
    f.FilterTaskPool = klftpMixed;
    const TKLTodoFilterTexts texts = KLTodoFilterTextsOf(f, {}, textsCategoryName);
    EXPECT_EQ(texts.status, QStringLiteral("Offene"));
    // The priorities' caption is taken from texts rather than written out, so this line checks its
    // place between state and category, not its wording.
    EXPECT_EQ(KLTodoFilterTextSimple(f, texts),
              QStringLiteral("[Offene] [") + texts.priorities + QStringLiteral("] [Eingang] [Aufgabenpool]"));
    // A search text displaces the priorities, the category and the pool from the short text,
    // although all three are still set in f. The state stays in front.
    f.FilterText = QStringLiteral("<b>Angebot</b>");
    EXPECT_EQ(KLTodoFilterTextSimple(f, KLTodoFilterTextsOf(f, {}, textsCategoryName)),
              QStringLiteral("[Offene] ['<b>Angebot</b>']"));
    const QString html = KLTodoFilterTextHtml(f, KLTodoFilterTextsOf(f, {}, textsCategoryName));
    // The same two fragments as in the short text, each in its own FONT element. The angle
    // brackets of the search must arrive as entities, or the status line would render them as bold
    // type.
    EXPECT_EQ(html, QStringLiteral("<FONT size=\"7\" color=\"#000090\"> [Offene]</FONT>"
                                   "<FONT size=\"7\" color=\"#00A000\"> ['&lt;b&gt;Angebot&lt;/b&gt;']</FONT>"));
    // The in-charge flag adds a word after the state and leaves the state's own wording alone.
    f.FilterShowIncharge = true;
    f.FilterState = klfstdDoneYesterday;
    EXPECT_EQ(KLTodoFilterStatusText(f), QStringLiteral("Erledigte Gestern Verantwortlich"));
}

TEST(TasksFilterTexts, TheGroupingIsNamedWithItsCategoryLevel)
{
    TKLTodoFilter f;
    f.GroupBy = klgbtdProject;
    f.GroupByCategory = true;
    EXPECT_EQ(KLTodoGroupByText(f, {}), QStringLiteral("Kategorie/Projekt"));
    // The order differs from the caption above: the status line names the project first and the
    // category after it, joined by a comma.
    EXPECT_TRUE(KLTodoFilterTextHtml(f, {}).startsWith(QStringLiteral("<FONT size=\"7\" color=\"#008000\"> [G: Projekt,Kategorie]</FONT>")));
    f.GroupBy = klgbtdNone;
    EXPECT_EQ(KLTodoGroupByText(f, {}), QStringLiteral("Kategorie"));
    f.GroupByCategory = false;
    f.GroupBy = klgbtdDateCreated;
    EXPECT_EQ(KLTodoGroupByText(f, {}), QStringLiteral("Erstellungsdatum"));
}

TEST(TasksFilterTexts, AFilterIsSetByAStateASearchACategoryOrADate)
{
    TKLTodoFilter f;
    // Has to be set by hand, since a default filter already counts as set, as the end of this test
    // shows.
    f.FilterState = klfstdAll;
    EXPECT_FALSE(KLTodoHasFilter(f));
    // All priorities exclude no task, so the full set counts like the empty one. A single priority
    // narrows the list and counts as a filter.
    f.FilterPriority = TKLPriorities::all();
    EXPECT_FALSE(KLTodoHasFilter(f));
    f.FilterPriority = {klpriASAP};
    EXPECT_TRUE(KLTodoHasFilter(f));
    f.FilterPriority = {};
    f.FilterDateDueTill = EncodeDate(2026, 3, 31);
    EXPECT_TRUE(KLTodoHasFilter(f));
    TKLTodoFilter open;
    EXPECT_TRUE(KLTodoHasFilter(open)) << "a new list shows the open tasks";
}

} // namespace
} // namespace kl::test
