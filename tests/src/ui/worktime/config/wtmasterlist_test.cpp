// What the lists of employees' records share through their base: the date
// filter of a command, the filter's range, a re-read row's group, and the
// filter toolbar's drop-downs.

#include "wtmasterlist.h"

#include "dateranges.h"
#include "kl_clock.h"
#include "kl_toolbuttons.h"

#include <QToolBar>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace kl;

namespace {

// cmdDateAll is the first of ten consecutive date commands, 20 to 29. The other numbers must stay
// outside that block.
enum { cmdGroup = 10, cmdDate = 11, cmdOptions = 12, cmdDateAll = 20 };

// The smallest list that can be instantiated: the overrides return fixed or empty answers, and the
// using-declarations make the base's members callable from the tests. What is tested is the base's
// own code.
class RecordList : public TqvWTEmployeeRecordList {
public:
    using TqvWTEmployeeRecordList::TqvWTEmployeeRecordList;
    TWTTreeClass wtTreeClass() const override { return TWTTreeClass::AbsencesList; }
    void ExecutePopupmenuCommand(int, const QString &, QString &, const QString &) override {}
    bool CheckEnabled(int, const QString & = QString()) const override { return true; }
    bool CheckVisible(int, const QString & = QString()) const override { return true; }
    QString FocusedKey() const override { return QString(); }
    void SelectKey(const QString &) override {}
    PVirtualNode AddEntryOfKey(const QString &, bool, bool, bool) override { return nullptr; }
    TKLItemType ListItemType() const override { return klitAbsence; }
    void SortRows() override {}

    using TqvWTEmployeeRecordList::AddFilterButtons;
    using TqvWTEmployeeRecordList::DateFilterSet;
    using TqvWTEmployeeRecordList::InitializeOffering;
    using TqvWTEmployeeRecordList::KeepRowUnder;
    using TqvWTEmployeeRecordList::RefreshPresetRange;
    using TqvWTEmployeeRecordList::SetDateFilterOfCommand;
    using TqvWTEmployeeRecordList::ShowFilterButtons;
};

class EmployeeRecordListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The presets are computed from the clock, so it stands still on 10 March 2026.
        SetClock(std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC)));
    }
    // The clock is shared by the whole program; left in place, it would carry over into later
    // tests.
    void TearDown() override { SetClock(nullptr); }

    // Constructed before SetUp fixes the clock, so tests set the date filter themselves before
    // they look at the range.
    RecordList list;
};

// The filter follows from the distance between the command and the first date command: 25 - 20 = 5
// is this month. 19 and 30 lie just outside the block on either side and must be reported as not
// handled.
TEST_F(EmployeeRecordListTest, EachDateFilterCommandSetsItsFilterAndOthersLeaveItAlone)
{
    const struct {
        int command;
        bool handled;
        TqvKLTreeFilterDate filter;
    } cases[] = {
        {cmdDateAll - 1, false, klfdDateToday},       {cmdDateAll, true, klfdDateAll},
        {cmdDateAll + 1, true, klfdDateToday},         {cmdDateAll + 2, true, klfdDateYesterday},
        {cmdDateAll + 3, true, klfdDateThisWeek},      {cmdDateAll + 4, true, klfdDateLastWeek},
        {cmdDateAll + 5, true, klfdDateThisMonth},     {cmdDateAll + 6, true, klfdDateLastMonth},
        {cmdDateAll + 7, true, klfdDateThisYear},      {cmdDateAll + 8, true, klfdDateLastYear},
        {cmdDateAll + 9, true, klfdDateUserdefined},   {cmdDateAll + 10, false, klfdDateToday},
    };
    for (const auto &c : cases) {
        // Starts each case from the same filter, so a command that is not handled must leave Today
        // in place. For the Today command itself, only the returned value shows that it was
        // handled.
        list.SetFilterDate(klfdDateToday);
        EXPECT_EQ(list.SetDateFilterOfCommand(c.command, cmdDateAll), c.handled) << "command " << c.command;
        EXPECT_EQ(list.FilterDate(), c.filter) << "command " << c.command;
    }
}

TEST_F(EmployeeRecordListTest, APresetSetsTheRangeOfTodayAndAUserDefinedFilterKeepsItsOwn)
{
    // Choosing a preset fills the range at once: 10 March gives 1 to 31 March.
    list.SetFilterDate(klfdDateThisMonth);
    EXPECT_EQ(list.FilterDateFrom.toQDate(), QDate(2026, 3, 1));
    EXPECT_EQ(list.FilterDateTill.toQDate(), QDate(2026, 3, 31));

    list.SetFilterDate(klfdDateUserdefined);
    // The dates are set after the filter is chosen, so that choosing it cannot replace them before
    // the refresh is tested.
    list.FilterDateFrom = TDateTime::fromQDate(QDate(2025, 5, 2));
    list.FilterDateTill = TDateTime::fromQDate(QDate(2025, 5, 9));
    list.RefreshPresetRange();
    EXPECT_EQ(list.FilterDateFrom.toQDate(), QDate(2025, 5, 2));
    EXPECT_EQ(list.FilterDateTill.toQDate(), QDate(2025, 5, 9));

    // a preset read on another day follows that day
    list.SetFilterDate(klfdDateThisYear);
    // The range of a preset is stored, so after a change of day it holds the old dates until it is
    // refreshed. With the clock on 4 January 2027, this year runs from 01.01.2027 to 31.12.2027.
    SetClock(std::make_shared<FixedClock>(QDateTime(QDate(2027, 1, 4), QTime(9, 0), Qt::UTC)));
    list.RefreshPresetRange();
    EXPECT_EQ(list.FilterDateFrom.toQDate(), QDate(2027, 1, 1));
    EXPECT_EQ(list.FilterDateTill.toQDate(), QDate(2027, 12, 31));
}

// A date of 0 means that this side of the range is open. One given side is enough to count as set
// even under the filter for all dates, and a user-defined filter counts even with both sides open.
TEST_F(EmployeeRecordListTest, TheDateFilterCountsAsSetWithARangeOrAFilterOtherThanAll)
{
    const TDateTime day = TDateTime::fromQDate(QDate(2026, 3, 2));
    const struct {
        TqvKLTreeFilterDate filter;
        TDateTime from, till;
        bool set;
    } cases[] = {
        {klfdDateAll, TDateTime(0), TDateTime(0), false},
        {klfdDateAll, day, TDateTime(0), true},
        {klfdDateAll, TDateTime(0), day, true},
        {klfdDateUserdefined, TDateTime(0), TDateTime(0), true},
    };
    for (const auto &c : cases) {
        // The filter goes first because choosing one can fill the range; the case's dates then
        // replace whatever it wrote.
        list.SetFilterDate(c.filter);
        list.FilterDateFrom = c.from;
        list.FilterDateTill = c.till;
        EXPECT_EQ(list.DateFilterSet(), c.set) << "filter " << int(c.filter);
    }
}

// KeepRowUnder compares the row's present parent with the group it should have. On a match the row
// is returned; otherwise it is removed, not moved, and null tells the caller that the row is gone.
TEST_F(EmployeeRecordListTest, AReReadRowStaysUnderItsGroupOrLeavesItWithTheEmptiedGroup)
{
    list.Initialize();
    // The third argument is 1 for groups and 0 for rows; WTFindRow below searches with the same 0.
    PVirtualNode groupA = list.AddNode(nullptr, QStringLiteral("A"), 1, {QStringLiteral("A")});
    PVirtualNode groupB = list.AddNode(nullptr, QStringLiteral("B"), 1, {QStringLiteral("B")});
    PVirtualNode row1 = list.AddNode(groupA, QStringLiteral("r1"), 0, {QStringLiteral("r1")});
    PVirtualNode row2 = list.AddNode(groupA, QStringLiteral("r2"), 0, {QStringLiteral("r2")});

    EXPECT_EQ(list.KeepRowUnder(row1, groupA), row1);
    // A row that was not found passes through as null.
    EXPECT_EQ(list.KeepRowUnder(nullptr, groupA), nullptr);

    // the group keeps its other row
    EXPECT_EQ(list.KeepRowUnder(row1, groupB), nullptr);
    EXPECT_EQ(WTFindRow(list, 0, QStringLiteral("r1")), nullptr);
    EXPECT_EQ(list.NodeParent(row2), groupA);

    // the last row takes its group along
    EXPECT_EQ(list.KeepRowUnder(row2, groupB), nullptr);
    EXPECT_EQ(list.RootNodeCount(), 1);
    EXPECT_EQ(list.Model()->root()->children.front().get(), groupB);
}

// An entry already in VisibleButtons is the user's choice and wins over the offer. So cmdDate
// stays hidden although it is offered as visible, while the other two take the offered values.
TEST_F(EmployeeRecordListTest, TheOfferedCommandsShowAsOfferedUnlessTheUserChoseAlready)
{
    list.VisibleButtons[cmdDate] = false;
    list.InitializeOffering(0, {{cmdGroup, true}, {cmdDate, true}, {cmdOptions, false}});
    EXPECT_TRUE(list.VisibleButtons.at(cmdGroup));
    EXPECT_FALSE(list.VisibleButtons.at(cmdDate));
    EXPECT_FALSE(list.VisibleButtons.at(cmdOptions));
    EXPECT_TRUE(list.IsInitialized());
}

TEST_F(EmployeeRecordListTest, TheFilterToolbarHasItsDropDownsAndShowsThemAsTheListSays)
{
    list.InitializeOffering(0, {{cmdGroup, true}, {cmdDate, true}, {cmdOptions, true}});
    QToolBar bar;
    std::map<int, bool> visible{{cmdGroup, true}, {cmdDate, true}, {cmdOptions, true}};
    // Reads the map by reference, so the states assigned further down take effect without a new
    // callback.
    const auto shown = [&visible](int tag) { return visible[tag]; };
    // Only the date button is disabled, which shows that the callback is asked for each button
    // separately.
    const auto enabled = [](int tag) { return tag != cmdDate; };
    list.AddFilterButtons(&bar, cmdGroup, cmdDate, cmdOptions, shown, enabled);

    // Separators are told apart by object name; null means the toolbar has none of that name.
    const auto separator = [&bar](const char *name) -> TToolbuttonExtended * {
        for (TToolbuttonExtended *b : KLToolbarButtons(&bar))
            if (b->objectName() == QLatin1String(name))
                return b;
        return nullptr;
    };
    ASSERT_NE(separator("sepFilter"), nullptr);
    ASSERT_NE(separator("sepOptions"), nullptr);
    const struct {
        int tag;
        const char *caption;
        int image;
    } buttons[] = {{cmdGroup, "&Gruppierung", 65}, {cmdDate, "Datumsfilter", 16}, {cmdOptions, "Optionen", 172}};
    for (const auto &b : buttons) {
        TToolbuttonExtended *button = GetToolbuttonByTag(&bar, b.tag);
        ASSERT_NE(button, nullptr) << b.caption;
        // The button's text comes without the hotkey mark: "&Gruppierung" becomes "Gruppierung".
        EXPECT_EQ(button->text(), KLStripHotkey(QString::fromUtf8(b.caption)));
        EXPECT_EQ(button->ImageIndex, b.image);
        EXPECT_EQ(button->isEnabled(), b.tag != cmdDate) << b.caption;
        EXPECT_NE(button->menu(), nullptr) << b.caption;
    }

    // The first separator shows when the grouping or the date button does, the second one follows
    // the options button. In the last case only the options are left, so the first separator goes
    // with its two buttons.
    const struct {
        bool group, date, options;
        bool sepFilter, sepOptions;
    } states[] = {
        {true, true, true, true, true},
        {false, true, false, true, false},
        {true, false, true, true, true},
        {false, false, true, false, true},
    };
    for (const auto &st : states) {
        visible = {{cmdGroup, st.group}, {cmdDate, st.date}, {cmdOptions, st.options}};
        list.ShowFilterButtons(&bar, cmdGroup, cmdDate, cmdOptions, shown);
        // Asks the button's own flag: the toolbar is never shown here, so Qt's isVisible would be
        // false for every button.
        EXPECT_EQ(GetToolbuttonByTag(&bar, cmdGroup)->ButtonVisible(), st.group);
        EXPECT_EQ(GetToolbuttonByTag(&bar, cmdDate)->ButtonVisible(), st.date);
        EXPECT_EQ(GetToolbuttonByTag(&bar, cmdOptions)->ButtonVisible(), st.options);
        EXPECT_EQ(separator("sepFilter")->ButtonVisible(), st.sepFilter);
        EXPECT_EQ(separator("sepOptions")->ButtonVisible(), st.sepOptions);
    }
}

// Passing -1 as the options command leaves out that button and its separator. What remains is one
// separator followed by the grouping and the date button, three in all, and the order is checked
// through the index.
TEST_F(EmployeeRecordListTest, AFilterToolbarWithoutOptionsHasOnlyGroupingAndDate)
{
    QToolBar bar;
    const auto all = [](int) { return true; };
    list.AddFilterButtons(&bar, cmdGroup, cmdDate, -1, all, all);
    std::vector<int> tags;
    for (TToolbuttonExtended *b : KLToolbarButtons(&bar))
        tags.push_back(b->Tag);
    ASSERT_EQ(tags.size(), 3u);
    EXPECT_EQ(tags[1], int(cmdGroup));
    EXPECT_EQ(tags[2], int(cmdDate));
    EXPECT_EQ(GetToolbuttonByTag(&bar, cmdOptions), nullptr);
}

} // namespace
