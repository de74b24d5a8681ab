// The project assignment list's columns and its host's progress bar.
#include "projectsassigndisplayrules.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Checks the display rules of the assignment list with fixed values and no database. Each test
// calls the rule functions directly and compares what comes back: column sets, chooser positions,
// or the text and visibility of the progress bar. The tests share no state, so their order does
// not matter.
TEST(ProjectsAssignDisplay, OffersTheReducedColumnSet)
{
    const TqvKLTreeProjectsColumns available = ProjectsAssignAvailableColumns();
    for (TqvKLTreeProjectsColumn c : {klpcProjectname, klpcProjectnumber, klpcState, klpcContactname, klpcActions})
        EXPECT_TRUE(available.contains(c)) << int(c);
    for (TqvKLTreeProjectsColumn c : {klpcMinutesNeededTotal, klpcMinutesEstimated, klpcProgress, klpcPriority,
                                      klpcInCharge, klpcMainWorkgroup})
        EXPECT_FALSE(available.contains(c)) << int(c);
    const TqvKLTreeProjectsHeaderColumns hidden = ProjectsAssignHiddenColumns();
    // The hidden set is keyed by header columns, a different enum from the available set above, so
    // the two sets need separate checks.
    EXPECT_TRUE(hidden.contains(vtcMinutesNeededUser));
    EXPECT_TRUE(hidden.contains(vtcQuickAccess));
    EXPECT_TRUE(hidden.contains(KLProjectsUserdefHeaderColumn(10)));
    EXPECT_FALSE(hidden.contains(vtcProjectname));
    EXPECT_FALSE(hidden.contains(vtcState));
}

TEST(ProjectsAssignDisplay, TheChooserOffersOnlyItsPositions)
{
    // Collecting every accepted position makes an extra one fail as well as a missing one.
    QList<int> offered;
    for (int position = 0; position < KLProjectsHeaderColumnCount; ++position)
        if (ProjectsAssignChooserOffers(position))
            offered << position;
    EXPECT_EQ(offered, (QList<int>{0, 1, 2, 3, 4, 5, 8, 17, 37}));
}

struct ProgressCase {
    int position, maximum, state;
    bool percentage;
    const char *text;
    bool visible;
};

TEST(ProjectsAssignDisplay, TheProgressBarShowsFromFiftyNodesUntilTheEnd)
{
    // The rows vary one reason for hiding at a time: 200 of 200 is hidden by state 2, 10 of 49 by
    // its maximum below fifty. A maximum of 0 in percentage mode has to give 0% without a division
    // by zero.
    const ProgressCase cases[] = {
        {0, 200, 0, false, "Lese Projekte ... 0 / 200", true},
        {120, 200, 1, false, "Lese Projekte ... 120 / 200", true},
        {199, 300, 1, true, "Lese Projekte ... 66%", true},        // cut, not rounded
        {200, 200, 2, false, "Lese Projekte ... 200 / 200", false}, // the end hides it
        {10, 49, 1, false, "Lese Projekte ... 10 / 49", false},     // few nodes: no bar
        {0, 0, 0, true, "Lese Projekte ... 0%", false},
    };
    for (const ProgressCase &c : cases) {
        const TProjectsAssignProgress p =
            ProjectsAssignProgressDisplay(kProjectsAssignReadingText, c.position, c.maximum, c.state, c.percentage);
        EXPECT_EQ(p.text, QString::fromUtf8(c.text));
        EXPECT_EQ(p.visible, c.visible) << c.text;
    }
    EXPECT_EQ(ProjectsAssignCheckingText(QStringLiteral("Bau")), QStringLiteral("Prüfe Zuordnungen \"Bau\" ..."));
}

} // namespace
