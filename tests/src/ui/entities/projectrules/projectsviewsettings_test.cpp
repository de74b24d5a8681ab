// The view settings of the project list: the stored forms of the state and
// priority filters, the grouping's clamp and its rule without project
// assignments, what is written reads back, unreadable keys read as their
// defaults, and the five views a new user is given.

#include "kl_qstringprint.h"
#include "kl_scopedcurrentuser.h"
#include "kluserparams.h"
#include "projectsviewsettings.h"
#include "qvmeminifile.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Checks how the project list's view settings become stored values and filters again. The codec
// and grouping tests call the conversions directly with numbers. The fixture puts an ini file in
// memory behind the user parameters, so that its tests go through the named keys of one section,
// and the preset tests inspect the views handed out and the filter they are applied to.
const QString kSection = QStringLiteral("TreeOptions_{1F3C5D20-7A1B-4C6E-9E2D-3B4A5C6D7E80}");

TFilterProjectStates states(std::initializer_list<quint8> members)
{
    TFilterProjectStates s;
    for (quint8 m : members)
        s.include(m);
    return s;
}

// Widens the members to int, so that they compare with the number lists of the tables.
QList<int> membersOf(const TFilterProjectStates &s)
{
    QList<int> list;
    for (quint8 m : s.members())
        list << int(m);
    return list;
}

TEST(ProjectsFilterStatusCodec, StoredBitsReadAsTheirStates)
{
    // Bits 0 to 5 are the states of the same number, bit 6 is state 11, bit 7 is state 6 and bits
    // 8 to 17 are states 100 to 109. So 0x41 has bits 0 and 6 and reads as 0 and 11, while 0x1082
    // has bits 1, 7 and 12 and reads as 1, 6 and 104, since 100 + (12 - 8) = 104.
    const struct {
        qint64 stored;
        QList<int> read;
    } cases[] = {
        {0x41, {0, 11}},
        {0, {}},
        {0x3F, {0, 1, 2, 3, 4, 5}},
        {0x80, {6}},
        {0x100, {100}},
        {0x20000, {109}},
        {0x40000, {}},          // above the custom states: ignored
        {0x1082, {1, 6, 104}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(membersOf(KLDecodeProjectsFilterStatus(c.stored)), c.read) << c.stored;
}

TEST(ProjectsFilterStatusCodec, StatesAreStoredAsTheirBitsAndAllHasNone)
{
    // States 109 and 5 give 0x20000 + 0x20 = 0x20020. The all filter and the empty set are both
    // stored as 0, and 0 reads back as the empty set, so the all filter does not survive a round
    // trip through the number.
    const struct {
        TFilterProjectStates states;
        quint32 stored;
    } cases[] = {
        {states({1, 6, 104}), 0x1082},
        {states({0, 11}), 0x41},
        {states({klpsFilterAll}), 0},
        {states({}), 0},
        {states({109, 5}), 0x20020},
        {states({7, 99, 110}), 0},  // no bits of their own
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLEncodeProjectsFilterStatus(c.states), c.stored) << membersOf(c.states).size();
}

TEST(ProjectsFilterPriorityCodec, BitIStandsForThePriorityOfOrdinalIAndHigherBitsAreIgnored)
{
    // 0x25 is 32 + 4 + 1, that is bits 5, 2 and 0 for lowest, high and ASAP. 0xC0 has only bits 6
    // and 7, which lie above the last priority, and therefore reads as empty.
    EXPECT_EQ(KLEncodeProjectsFilterPriority({klpriASAP, klpriHigh, klpriLowest}), 0x25u);
    EXPECT_TRUE(KLDecodeProjectsFilterPriority(0x25) == (TKLPriorities{klpriASAP, klpriHigh, klpriLowest}));
    EXPECT_TRUE(KLDecodeProjectsFilterPriority(0xC0).empty());
    EXPECT_EQ(KLEncodeProjectsFilterPriority({}), 0u);
}

TEST(ProjectsGroupByStored, ClampsAboveTheLastAndIgnoresTheUserGroupingWithoutAssignments)
{
    // A stored 3 is the user grouping. Without assignments it is not replaced by none but leaves
    // the current grouping as it was: priority stays priority. A negative number does not keep the
    // current value; -4 turns status into none. 24 and 30 both end at klgbprUserdef10, and 6 is
    // read as usual because only the user grouping depends on the assignments.
    const struct {
        int stored;
        bool assignments;
        TqvKLTreeProjectsGroupBy current;
        TqvKLTreeProjectsGroupBy read;
    } cases[] = {
        {30, false, klgbprNone, klgbprUserdef10},
        {24, false, klgbprNone, klgbprUserdef10},
        {3, false, klgbprNone, klgbprNone},
        {3, false, klgbprPriority, klgbprPriority},
        {3, true, klgbprNone, klgbprUser},
        {-4, true, klgbprStatus, klgbprNone},
        {6, false, klgbprNone, klgbprProgress_target},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLProjectsGroupByStored(c.current, c.stored, c.assignments), c.read) << c.stored;
}

class ProjectsViewSettings : public ::testing::Test {
protected:
    ScopedCurrentUser user{QStringLiteral("{7A000000-0000-4000-8000-00000000000B}")};
    TqvMemIniFile store;
    // Takes the address of store, so store must be declared before it and is destroyed after it.
    ScopedKLUserParams scoped{&store};
};

TEST_F(ProjectsViewSettings, WhatIsWrittenReadsBack)
{
    TKLProjectsFilter written;
    written.ChartMode = klcmNone;
    written.ChartOptions = {klctShow3D};
    written.LimitRecordCount = 50;
    written.GroupBy = klgbprUser;
    written.FilterTeam = klftTeamOnly;
    // The semicolon here and the quote and braces in the filter text below must come back
    // character for character.
    written.FilterProjectType_Nr = QStringLiteral("{2326E200-89A4-4046-BDBB-B2043CA04E45};x");
    written.FilterText = QStringLiteral("O'Neil UND {x}");
    written.FilterAccountMode = klfamInternalOnlyAndInternalExternal;
    written.FilterLastTimestampAfter = klftsLastMonth;
    written.FilterPriority = {klpriHighest};
    written.FilterStatus = states({1, 6, 104});
    KLWriteProjectsViewSettings(kSection, written);
    // Looks at the stored number itself, because a writer and a reader that agreed on a wrong form
    // would still pass the comparison below. It is the same 0x1082 the codec test expects for
    // these states.
    EXPECT_EQ(KLReadUserParam(kSection, QStringLiteral("FilterStatus"), 0).toInt(), 0x1082);

    TKLProjectsFilter read;
    // Read with assignments on; with false the stored klgbprUser would be ignored and the check of
    // GroupBy would fail.
    KLReadProjectsViewSettings(kSection, read, true);
    EXPECT_EQ(read.ChartMode, klcmNone);
    EXPECT_TRUE(read.ChartOptions == TqvKLChartOptions{klctShow3D});
    EXPECT_EQ(read.LimitRecordCount, 50);
    EXPECT_EQ(read.GroupBy, klgbprUser);
    EXPECT_EQ(read.FilterTeam, klftTeamOnly);
    EXPECT_EQ(read.FilterProjectType_Nr, written.FilterProjectType_Nr);
    EXPECT_EQ(read.FilterText, written.FilterText);
    EXPECT_EQ(read.FilterAccountMode, klfamInternalOnlyAndInternalExternal);
    EXPECT_EQ(read.FilterLastTimestampAfter, klftsLastMonth);
    EXPECT_TRUE(read.FilterPriority == TKLPriorities{klpriHighest});
    EXPECT_EQ(membersOf(read.FilterStatus), (QList<int>{1, 6, 104}));
}

TEST_F(ProjectsViewSettings, UnreadableOrOutOfRangeKeysReadAsTheirDefaults)
{
    // Two kinds of bad value are mixed: texts where a number belongs, and the numbers 7, -1 and
    // 10, which lie outside their enumerations.
    KLWriteUserParam(kSection, QStringLiteral("ChartMode"), QStringLiteral("Torte"));
    KLWriteUserParam(kSection, QStringLiteral("FilterTeam"), 7);
    KLWriteUserParam(kSection, QStringLiteral("FilterAccountMode"), -1);
    KLWriteUserParam(kSection, QStringLiteral("FilterDateLastTimestampAfter"), 10);
    KLWriteUserParam(kSection, QStringLiteral("GroupBy"), QStringLiteral("viel"));
    KLWriteUserParam(kSection, QStringLiteral("FilterStatus"), QStringLiteral("alle"));
    TKLProjectsFilter read;
    // Set beforehand to show that an unreadable grouping overwrites the current one with none,
    // unlike a stored 3 without assignments, which leaves it alone.
    read.GroupBy = klgbprPriority;
    KLReadProjectsViewSettings(kSection, read, false);
    EXPECT_EQ(read.ChartMode, klcmShowTimes);
    EXPECT_EQ(read.FilterTeam, klftAll);
    EXPECT_EQ(read.FilterAccountMode, klfamAll);
    EXPECT_EQ(read.FilterLastTimestampAfter, klftsAll);
    EXPECT_EQ(read.GroupBy, klgbprNone);
    EXPECT_TRUE(read.FilterStatus.empty());
}

TEST_F(ProjectsViewSettings, AStoredUserGroupingIsIgnoredWithoutProjectAssignments)
{
    KLWriteUserParam(kSection, QStringLiteral("GroupBy"), 3);
    TKLProjectsFilter read;
    KLReadProjectsViewSettings(kSection, read, false);
    EXPECT_EQ(read.GroupBy, klgbprNone);
    // The clamp applies without assignments too, as only the user grouping is turned away.
    KLWriteUserParam(kSection, QStringLiteral("GroupBy"), 30);
    KLReadProjectsViewSettings(kSection, read, false);
    EXPECT_EQ(read.GroupBy, klgbprUserdef10);
}

TEST(ProjectsPresetViews, FiveNamedViewsWithTheirFiltersAndSortColumns)
{
    // With these arguments the columns for the total and the user's own minutes are both in the
    // second view; the next test passes the opposite pair and finds neither in any view.
    const QList<TKLProjectsPresetView> views = KLProjectsPresetViews(true, false);
    // An ASSERT, because the checks below index the views 0 to 4.
    ASSERT_EQ(views.size(), 5);
    const QStringList names{QStringLiteral("Kritische Projekte [Zeitverbrauch]"),
                            QStringLiteral("Kommender Projektbeginn [Startdatum]"),
                            QStringLiteral("Kommendes Projektende [Enddatum]"),
                            QStringLiteral("Projekte mit hoher Priorität [Priorität]"),
                            QStringLiteral("Abgerechnete Projekte")};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(views[i].name, names[i]);
    EXPECT_EQ(views[0].sortColumn, 15);
    EXPECT_TRUE(views[0].sortDescending);
    // The grouping is optional, and the first view carries none.
    EXPECT_FALSE(views[0].groupBy.has_value());
    EXPECT_EQ(views[1].groupBy, klgbprStartDate);
    EXPECT_FALSE(views[1].sortDescending);
    EXPECT_EQ(views[2].groupBy, klgbprEndDate);
    EXPECT_TRUE(views[3].priority == (TKLPriorities{klpriASAP, klpriHighest, klpriHigh}));
    EXPECT_EQ(membersOf(views[4].status), (QList<int>{5}));
    EXPECT_EQ(views[4].groupBy, klgbprStatus);
    // The built-in states 0 and 1 and the ten custom ones; state 5 is left out here and is the
    // only one the last view shows.
    EXPECT_EQ(membersOf(views[0].status), (QList<int>{0, 1, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109}));
    EXPECT_TRUE(views[1].columns == (TqvKLTreeProjectsColumns{klpcProjectname, klpcProjectnumber, klpcActions,
                                                              klpcPriority, klpcMinutesNeededTotal,
                                                              klpcMinutesNeededUser, klpcMinutesEstimated,
                                                              klpcStartDate, klpcEndDate}));
    for (const TKLProjectsPresetView &v : views)
        EXPECT_EQ(v.autoSizeColumn, -1);
}

TEST(ProjectsPresetViews, TheTeamTotalNeedsItsRightAndTheUsersTimeSeveralUsers)
{
    for (const TKLProjectsPresetView &v : KLProjectsPresetViews(false, true)) {
        EXPECT_FALSE(v.columns.contains(klpcMinutesNeededTotal)) << v.name.toStdString();
        EXPECT_FALSE(v.columns.contains(klpcMinutesNeededUser)) << v.name.toStdString();
        EXPECT_TRUE(v.columns.contains(klpcMinutesEstimated)) << v.name.toStdString();
    }
}

TEST(ProjectsPresetViews, AreWantedOnlyWhenNoneIsSavedAndTheTreeAsksForThem)
{
    // Both conditions are needed: no saved view and the option set. One saved view is enough to
    // keep the presets from being created.
    const TqvKLTreeOptions asks{klopCreatePresetConfigs};
    EXPECT_TRUE(KLProjectsPresetViewsWanted(0, asks));
    EXPECT_FALSE(KLProjectsPresetViewsWanted(1, asks));
    EXPECT_FALSE(KLProjectsPresetViewsWanted(0, TqvKLTreeOptions()));
    TKLProjectsFilter f;
    KLApplyProjectsPresetView(KLProjectsPresetViews(true, false)[3], f);
    EXPECT_EQ(f.GroupBy, klgbprPriority);
    // The reset does not bring back what the filter held before the preset but sets fixed values:
    // no grouping, no priorities and state 10 alone. Without it the grouping and priorities of the
    // applied view would stay in the filter.
    KLResetProjectsFilterAfterPresets(f);
    EXPECT_EQ(f.GroupBy, klgbprNone);
    EXPECT_TRUE(f.FilterPriority.empty());
    EXPECT_EQ(membersOf(f.FilterStatus), (QList<int>{10}));
}

} // namespace
} // namespace kl::test
