// The reporting trees' toolbars, menus and commands without widgets: the
// command numbers of both trees, the commands offered and enabled for rights,
// modules and the tree's state, the buttons, the menus' entries with their
// data and checks, and what each command does to the choices.

#include "reportingmenus.h"

#include "kl_qstringprint.h"

#include <gtest/gtest.h>

namespace kl::test::reportingmenus {
namespace {

namespace r = reportingrights;
using A = TKLReportingAction;
using T = TKLReportingTree;
using K = TKLReportingRowKind;

const QString kClient = QStringLiteral("{8C100000-0000-4000-8000-000000000001}");
// The focused row's project and its parent, kMain, get different keys so that a test can see which
// of the two a command takes.
const QString kProject = QStringLiteral("{8D100000-0000-4000-8000-000000000001}");
const QString kMain = QStringLiteral("{8D100000-0000-4000-8000-000000000002}");
const QString kUser = QStringLiteral("{8A100000-0000-4000-8000-000000000001}");
const QString kTodo = QStringLiteral("{8E100000-0000-4000-8000-000000000001}");
const QString kArchive = QStringLiteral("{8F100000-0000-4000-8000-000000000001}");
// A key that is filled but means "none". The commands must treat it like an empty key.
const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// The full set of rights as the look holds them, as strings. A case starts from it and takes
// single rights away with without(), so a right the menus newly ask for has to be added here or
// its commands disappear from the tests.
QSet<QString> allRights()
{
    QSet<QString> s;
    for (const char16_t *right :
         {r::PricesVisible, r::ProjectView, r::TimestampsView, r::ReportPrint, r::ReportExport, r::DataExport,
          r::InvoiceNew, r::BookingArchiveView, r::TimestampAdd, r::ClientsView, r::TodosView, r::UsersView,
          r::ActivitiesView, r::PricegroupsView, r::WorkareasView})
        s.insert(QString::fromUtf16(right));
    return s;
}

// Everything switched on, a read tree with rows, a report-item row focused.
TKLReportingMenuLook everything(T tree = T::Times)
{
    // The base of nearly all cases: they change one or two members and expect one answer to tip
    // over. Members not set here keep their defaults, and tests rely on those too, such as groupBy
    // 0 and sumUpMode 2.
    TKLReportingMenuLook l;
    l.tree = tree;
    l.rights = allRights();
    l.moduleClients = l.moduleTodo = l.moduleInvoice = l.moduleWorkareas = true;
    l.moduleBookingArchive = l.moduleProjectItems = l.modulePricetables = l.pricetablesActive = true;
    l.workgroupMode = klwmMultiWorkgroup;
    l.useExcel = true;
    l.chartAssigned = true;
    l.hasBeenRead = true;
    // Six nodes of which four are report items: commands that ask for nodes and those that ask for
    // report items can be switched off separately.
    l.nodeCount = 6;
    l.reportItemCount = 4;
    l.rootHasChildren = true;
    l.anyExpanded = true;
    TKLReportingRow row;
    row.kind = K::ReportItem;
    // Row and project share a key while the parent is another one. No workgroup is set, which the
    // opener test uses for a command that finds no key.
    row.reportItem_nr = kProject;
    row.project_nr = kProject;
    row.parent_project_nr = kMain;
    row.client_nr = kClient;
    row.user_nr = kUser;
    row.todo_nr = kTodo;
    l.focused = row;
    return l;
}

// Takes one right away; removing one that is not in the set changes nothing.
void without(TKLReportingMenuLook &l, const char16_t *right) { l.rights.remove(QString::fromUtf16(right)); }

// Gives a pointer into the menu passed in, or null when no entry has the caption. With a temporary
// menu the pointer is good until the end of the same expression; to keep it, keep the menu in a
// variable.
const TKLTreeMenuItem *find(const TKLTreeMenu &m, const char *caption)
{
    return KLFindMenuItem(m, QString::fromUtf8(caption));
}

// The captions of a menu's entries, separators as "-".
QStringList captions(const TKLTreeMenu &m)
{
    // Invisible entries are left out and sub-menus are not entered, so the list is what a user
    // sees on the first level.
    QStringList c;
    for (const TKLTreeMenuItem &i : m)
        if (i.visible)
            c << i.caption;
    return c;
}

// Walks every number of both trees from command to meaning and back. Two commands with the same
// action and value would come back as one number and fail for the other.
TEST(ReportingMenus, EveryCommandNumberHasOneMeaningAndBack)
{
    for (T tree : {T::Times, T::Projects}) {
        const int count = KLReportingCommandCount(tree);
        for (int c = 0; c < count; ++c) {
            const TKLReportingCommandMeaning m = KLReportingCommandMeaning(tree, c);
            // A gap in the numbering would show as None. The assertion is fatal because the way
            // back cannot be checked without an action.
            ASSERT_NE(m.action, A::None) << c;
            if (m.action != A::NoEffect)
                EXPECT_EQ(KLReportingCommandNumber(tree, m.action, m.value), c) << c;
        }
        // The first number behind the range and -1 mean nothing; they must give None and not read
        // past a table.
        EXPECT_EQ(KLReportingCommandMeaning(tree, count).action, A::None);
        EXPECT_EQ(KLReportingCommandMeaning(tree, -1).action, A::None);
    }
    // The numbers are fixed here by value, because the round trip above would also pass if all
    // commands moved by one.
    EXPECT_EQ(KLReportingCommandCount(T::Times), 97);
    EXPECT_EQ(KLReportingCommandCount(T::Projects), 71);
    // A value of -1 stands for a command without a value, and a number of -1 for a command the
    // tree does not have, such as opening a task in the project tree. The user field groupings
    // share one number, 43 for time entries and 28 for projects; which field is meant travels in
    // the entry's data.
    const struct {
        T tree;
        A action;
        int value;
        int number;
    } pinned[] = {
        {T::Times, A::OpenUser, -1, 19},          {T::Times, A::OpenTodo, -1, 20},
        {T::Times, A::GroupBy, 1, 35},            {T::Times, A::GroupBy, 26, 43},
        {T::Times, A::SumUp, 2, 60},              {T::Times, A::Date, klfdDateUserdefined, 84},
        {T::Times, A::BookingArchiveDropDown, -1, 95},
        {T::Projects, A::GroupBy, 3, 24},         {T::Projects, A::GroupBy, 9, 28},
        {T::Projects, A::InvoiceClient, -1, 44},  {T::Projects, A::Date, klfdDateThisQuarter, 54},
        {T::Projects, A::OpenTodo, -1, -1},       {T::Projects, A::Currency, -1, 62},
    };
    for (const auto &p : pinned)
        EXPECT_EQ(KLReportingCommandNumber(p.tree, p.action, p.value), p.number) << int(p.action);
    // QList compares in order, so the sequence is part of the expectation, including 61 before 59
    // in the project tree.
    EXPECT_EQ(KLReportingDropDownTags(T::Times), (QList<int>{7, 26, 47, 54, 74, 85, 87, 89, 91, 93, 95}));
    EXPECT_EQ(KLReportingDropDownTags(T::Projects), (QList<int>{7, 20, 31, 38, 46, 61, 59, 63, 65, 67, 69}));
}

TEST(ReportingMenus, OfferedCommandsFollowRightsModulesAndOptions)
{
    // A case changes the full look through set and asks for one command number. The rows with an
    // empty lambda are the counterpart: they show that the command is offered before anything is
    // taken away, so a false elsewhere comes from that one change.
    struct Case {
        const char *what;
        std::function<void(TKLReportingMenuLook &)> set;
        int command;   // time-entry tree
        bool offered;
    };
    const Case cases[] = {
        {"print with its three rights", [](TKLReportingMenuLook &) {}, 1, true},
        {"print without Auswertung drucken", [](TKLReportingMenuLook &l) { without(l, r::ReportPrint); }, 1, false},
        {"print without Projekt anzeigen", [](TKLReportingMenuLook &l) { without(l, r::ProjectView); }, 1, false},
        {"print switched off", [](TKLReportingMenuLook &l) { l.disabledPrint = true; }, 1, false},
        {"invoice without the module", [](TKLReportingMenuLook &l) { l.moduleInvoice = false; }, 5, false},
        {"export with its rights and Excel", [](TKLReportingMenuLook &) {}, 6, true},
        {"export without Daten exportieren", [](TKLReportingMenuLook &l) { without(l, r::DataExport); }, 6, false},
        {"export without Auswertung exportieren", [](TKLReportingMenuLook &l) { without(l, r::ReportExport); }, 6, false},
        {"export without UseExcel", [](TKLReportingMenuLook &l) { l.useExcel = false; }, 6, false},
        {"chart without a chart", [](TKLReportingMenuLook &l) { l.chartAssigned = false; }, 7, false},
        {"booking archive with option, right and module", [](TKLReportingMenuLook &) {}, 95, true},
        {"booking archive without the right", [](TKLReportingMenuLook &l) { without(l, r::BookingArchiveView); }, 95, false},
        {"booking archive without the module", [](TKLReportingMenuLook &l) { l.moduleBookingArchive = false; }, 95, false},
        {"booking archive without the option", [](TKLReportingMenuLook &l) { l.showFilterBookingArchive = false; }, 95,
         false},
        {"rounding always", [](TKLReportingMenuLook &l) { l.rights.clear(); }, 16, true},
        {"drop-downs always", [](TKLReportingMenuLook &l) { l.rights.clear(); }, 93, true},
    };
    for (const Case &c : cases) {
        // A new look for each case, since set changes it and a right removed once would be missing
        // in the cases after it.
        TKLReportingMenuLook l = everything();
        c.set(l);
        EXPECT_EQ(KLReportingAvailableCommands(l).contains(c.command), c.offered) << c.what;
    }
    TKLReportingMenuLook bare = everything(T::Projects);
    bare.rights.clear();
    // Without a single right the project tree still offers new, refresh, collapse, expand and most
    // drop-downs. The chart's 7 and the booking archive's 69 are tags of this tree too but are
    // absent from the list.
    EXPECT_EQ(KLReportingAvailableCommands(bare), (QList<int>{0, 2, 3, 4, 16, 20, 31, 38, 46, 59, 61, 63, 65, 67}));
}

// Here the question is not whether a command exists but whether it can be used now: the focused
// row's keys, the counts of nodes and report items, the master keys and the read-only flag decide.
TEST(ReportingMenus, EnablingFollowsTheFocusedRowAndTheTree)
{
    struct Case {
        const char *what;
        T tree;
        int command;
        std::function<void(TKLReportingMenuLook &)> set;
        bool enabled;
    };
    // A new time entry needs something to belong to once displayDataWithoutMaster is off: without
    // the row's project it is disabled, while a master client is enough even with no row focused.
    const Case cases[] = {
        {"new time entry", T::Times, 0, [](TKLReportingMenuLook &) {}, true},
        {"new without data without master", T::Times, 0,
         [](TKLReportingMenuLook &l) { l.displayDataWithoutMaster = false; l.focused->project_nr.clear(); }, false},
        {"new without data but a master client", T::Times, 0,
         [](TKLReportingMenuLook &l) {
             // The focused row is removed as well, so the master client is the sole reason for the
             // command to be enabled.
             l.displayDataWithoutMaster = false;
             l.focused.reset();
             l.masterClient_Nr = kClient;
         },
         true},
        {"new read-only", T::Times, 0, [](TKLReportingMenuLook &l) { l.readOnly = true; }, false},
        {"print before a read", T::Times, 1, [](TKLReportingMenuLook &l) { l.hasBeenRead = false; }, false},
        {"print without report items", T::Times, 1, [](TKLReportingMenuLook &l) { l.reportItemCount = 0; }, false},
        {"collapse with nothing expanded", T::Times, 3, [](TKLReportingMenuLook &l) { l.anyExpanded = false; }, false},
        {"expand one node", T::Times, 4, [](TKLReportingMenuLook &l) { l.nodeCount = 1; }, false},
        {"invoice of an empty tree", T::Times, 5, [](TKLReportingMenuLook &l) { l.nodeCount = 0; }, false},
        {"export without report items", T::Times, 6, [](TKLReportingMenuLook &l) { l.reportItemCount = 0; }, false},
        {"open client of the none key", T::Times, 17, [](TKLReportingMenuLook &l) { l.focused->client_nr = kNone; }, false},
        {"open client without a row", T::Times, 17, [](TKLReportingMenuLook &l) { l.focused.reset(); }, false},
        {"open user", T::Times, 19, [](TKLReportingMenuLook &) {}, true},
        {"open task without a task", T::Times, 20, [](TKLReportingMenuLook &l) { l.focused->todo_nr.clear(); }, false},
        {"open the master project (project tree)", T::Projects, 18,
         [](TKLReportingMenuLook &l) { l.masterProject_Nr = kProject; }, false},
        {"open project summed by main project with the master as parent", T::Projects, 18,
         [](TKLReportingMenuLook &l) {
             // The row's parent is kMain. Summed by main project, mode 1, the command would open
             // that parent, which is already the master, so it is disabled. With the default mode
             // 2 it would open kProject, and under the same master it stays enabled, as the next
             // case shows.
             l.masterProject_Nr = kMain;
             l.sumUpMode = 1;
         },
         false},
        {"open project summed by project under the master", T::Projects, 18,
         [](TKLReportingMenuLook &l) { l.masterProject_Nr = kMain; }, true},
        {"a disabled parent control", T::Times, 2, [](TKLReportingMenuLook &l) { l.controlChainEnabled = false; }, false},
    };
    for (const Case &c : cases) {
        TKLReportingMenuLook l = everything(c.tree);
        c.set(l);
        EXPECT_EQ(KLReportingCheckEnabled(l, c.command), c.enabled) << c.what;
    }
}

TEST(ReportingMenus, ToolbarsHoldTheButtonsTheUserMayUse)
{
    TKLReportingMenuLook l = everything();
    // Lists the tags of one of the two bars from left to right. Separators are skipped because
    // they are no commands; their visibility is checked on its own further down.
    const auto tags = [](const std::vector<TKLReportingToolbutton> &buttons, bool filterBar) {
        QList<int> t;
        for (const TKLReportingToolbutton &b : buttons)
            if (b.kind != TKLTreeButtonKind::Separator && b.filterBar == filterBar)
                t << b.tag;
        return t;
    };
    // The 42 is the image for the currency button, which comes from the caller; it is expected on
    // tag 85 below.
    const auto buttons = KLReportingToolbuttons(l, 42);
    // The tags 304 and 300 lie above the 97 command numbers of this tree, so they cannot be
    // mistaken for one. The booking archive's 95 is on the filter bar because module, right and
    // option are all given.
    EXPECT_EQ(tags(buttons, false), (QList<int>{304, 47, 3, 4, 7, 16, 6, 1, 0}));
    EXPECT_EQ(tags(buttons, true), (QList<int>{300, 95, 85, 93, 91, 89, 87, 74, 26, 54}));
    const auto currency = std::find_if(buttons.begin(), buttons.end(), [](const auto &b) { return b.tag == 85; });
    EXPECT_EQ(currency->image, 42);
    EXPECT_EQ(currency->hint, QStringLiteral("Filter auf Währung"));

    // the booking-archive button exists only with its right and its module
    for (const bool module : {true, false})
        for (const bool right : {true, false}) {
            TKLReportingMenuLook b = everything();
            b.moduleBookingArchive = module;
            if (!right)
                without(b, r::BookingArchiveView);
            EXPECT_EQ(tags(KLReportingToolbuttons(b, 0), true).contains(95), module && right) << module << right;
        }
    // "Export" shows only with "Daten exportieren" and UseExcel
    EXPECT_TRUE(KLReportingButtonVisible(l, 6));
    TKLReportingMenuLook noExcel = everything();
    // Each of the two conditions is taken away from a full look of its own, so neither can cover
    // for the other.
    noExcel.useExcel = false;
    EXPECT_FALSE(KLReportingButtonVisible(noExcel, 6));
    TKLReportingMenuLook noRight = everything();
    without(noRight, r::DataExport);
    EXPECT_FALSE(KLReportingButtonVisible(noRight, 6));
    // "Nachtrag" asks for its right only while rights are in use; never on a read-only tree
    TKLReportingMenuLook noAdd = everything();
    // The steps build on the same look. The right stays missing throughout: the button returns
    // because rights are not in use, and goes again because the tree is read-only, which outweighs
    // both.
    without(noAdd, r::TimestampAdd);
    EXPECT_FALSE(KLReportingButtonVisible(noAdd, 0));
    noAdd.rightsInUse = false;
    EXPECT_TRUE(KLReportingButtonVisible(noAdd, 0));
    noAdd.readOnly = true;
    EXPECT_FALSE(tags(KLReportingToolbuttons(noAdd, 0), false).contains(0));

    // the project tree: no rounding button, its own tags and caption
    TKLReportingMenuLook p = everything(T::Projects);
    // Brings the refresh button, tag 2, into the main bar. The time-entry look above leaves the
    // flag at its default, and its list has no 2.
    p.showButtonRefresh = true;
    const auto projectButtons = KLReportingToolbuttons(p, 0);
    EXPECT_EQ(tags(projectButtons, false), (QList<int>{304, 31, 3, 4, 7, 6, 2, 1, 0}));
    const auto date = std::find_if(projectButtons.begin(), projectButtons.end(), [](const auto &b) { return b.tag == 46; });
    EXPECT_EQ(date->caption, QStringLiteral("Projekt erstellt"));
    // a separator shows while one of its buttons does; the project tree's filter separators always
    for (const TKLReportingToolbutton &b : projectButtons)
        if (b.caption == QLatin1String("sepGroup"))
            EXPECT_TRUE(b.shownWith.isEmpty());
    TKLReportingMenuLook flat = everything();
    // A flat list has nothing to collapse or expand, so the separator beside those buttons goes
    // with them.
    flat.rootHasChildren = false;
    for (const TKLReportingToolbutton &b : KLReportingToolbuttons(flat, 0))
        if (b.caption == QLatin1String("sepCollapse"))
            EXPECT_FALSE(KLReportingSeparatorVisible(flat, b));
}

TEST(ReportingMenus, FilterButtonsShowByTheTreesOptions)
{
    // each filter button with the option bit that shows it, in both trees
    using PO = TqvKLTreeReportingAnalysisOptionExt;
    // Both trees have an option type with the same enumerator names but bits of their own. The
    // table keeps them as int so that one row can hold both; the lambda below turns them back into
    // the tree's own option type.
    const struct {
        A button;
        int timesBit;
        int projectsBit;
    } cases[] = {
        {A::CurrencyDropDown, kloerpShowFilterCurrency, int(PO::kloerpShowFilterCurrency)},
        {A::StateDropDown, kloerpShowFilterStatus, int(PO::kloerpShowFilterStatus)},
        {A::ProjecttypeDropDown, kloerpShowFilterProjecttype, int(PO::kloerpShowFilterProjecttype)},
        {A::AccountModeDropDown, kloerpShowFilterAccountMode, int(PO::kloerpShowFilterAccountMode)},
        {A::DateDropDown, kloerpShowFilterDate, int(PO::kloerpShowFilterDate)},
        {A::TimestampStateDropDown, kloerpShowFilterTimestampState, int(PO::kloerpShowFilterTimestampState)},
        {A::BookingArchiveDropDown, kloerpShowFilterBookingArchive, int(PO::kloerpShowFilterBookingArchive)},
    };
    // the button of a tree whose options hold only that bit, or none
    const auto shown = [](auto state, T tree, int bit, A button, bool on) {
        using Option = typename decltype(state)::OptionsType::value_type;
        // The state arrives by value, so it can be changed freely. Its default options are cleared
        // first: otherwise a filter that a new tree shows anyway would pass the "on" case without
        // its bit and fail the "off" case.
        state.OptionsExt = {};
        if (on)
            state.OptionsExt.include(Option(bit));
        TKLReportingMenuLook l = everything(tree);
        // The way from a stored state to a button: the choices, options included, are copied into
        // the look, and the visibility is then asked for by the number the action has in that
        // tree.
        KLReportingTakeChoices(l, state);
        return KLReportingButtonVisible(l, KLReportingCommandNumber(tree, button));
    };
    for (const auto &c : cases)
        for (const bool on : {true, false}) {
            // Names the button and the setting in a failure, since all combinations run through
            // the same two expectations.
            SCOPED_TRACE(testing::Message() << int(c.button) << (on ? " on" : " off"));
            EXPECT_EQ(shown(TKLReportingState{}, T::Times, c.timesBit, c.button, on), on);
            EXPECT_EQ(shown(TKLReportingAnalyticsState{}, T::Projects, c.projectsBit, c.button, on), on);
        }
    // the new trees' own options: the time-entry tree hides its entry-state
    // filter, the project tree its date, entry-state and archive filters
    TKLReportingMenuLook fresh = everything(T::Times);
    // A state as constructed, without clearing its options, so this checks the defaults of a new
    // tree and not the mapping of the bits.
    KLReportingTakeChoices(fresh, TKLReportingState{});
    EXPECT_FALSE(KLReportingButtonVisible(fresh, KLReportingCommandNumber(T::Times, A::TimestampStateDropDown)));
    EXPECT_TRUE(KLReportingButtonVisible(fresh, KLReportingCommandNumber(T::Times, A::DateDropDown)));
    TKLReportingMenuLook freshProjects = everything(T::Projects);
    KLReportingTakeChoices(freshProjects, TKLReportingAnalyticsState{});
    for (A hidden : {A::DateDropDown, A::TimestampStateDropDown, A::BookingArchiveDropDown})
        EXPECT_FALSE(KLReportingButtonVisible(freshProjects, KLReportingCommandNumber(T::Projects, hidden)));
    EXPECT_TRUE(KLReportingButtonVisible(freshProjects, KLReportingCommandNumber(T::Projects, A::CurrencyDropDown)));

    // a chosen booking archive is the period: the date filter hides beside it
    TKLReportingMenuLook archive = everything(T::Times);
    const int date = KLReportingCommandNumber(T::Times, A::DateDropDown);
    EXPECT_TRUE(KLReportingButtonVisible(archive, date));
    // The look is changed step by step: the mode alone does not hide the date filter, a chosen
    // archive key does, and the none key counts as no choice and brings it back.
    archive.filterBookingArchive = klfbaOnlyWhenArchived;
    EXPECT_TRUE(KLReportingButtonVisible(archive, date)) << "the archived entries of every period";
    archive.filterBookingArchive_Nr = kArchive;
    EXPECT_FALSE(KLReportingButtonVisible(archive, date));
    archive.filterBookingArchive_Nr = kNone;
    EXPECT_TRUE(KLReportingButtonVisible(archive, date)) << "the none key chooses no archive";

    // "Export" hides when the tree's export is switched off, "Drucken" without "Projekt anzeigen"
    TKLReportingMenuLook noExport = everything();
    noExport.disabledExport = true;
    EXPECT_FALSE(KLReportingButtonVisible(noExport, KLReportingCommandNumber(T::Times, A::ExportToExcel)));
    TKLReportingMenuLook noProject = everything(T::Projects);
    // Checked before the right is removed, so the false below is due to "Projekt anzeigen" and
    // nothing else.
    EXPECT_TRUE(KLReportingButtonVisible(noProject, KLReportingCommandNumber(T::Projects, A::Print)));
    without(noProject, r::ProjectView);
    EXPECT_FALSE(KLReportingButtonVisible(noProject, KLReportingCommandNumber(T::Projects, A::Print)));
}

TEST(ReportingMenus, ChartMenuOffersMoneyOnlyWithPricesVisible)
{
    for (T tree : {T::Times, T::Projects}) {
        TKLReportingMenuLook l = everything(tree);
        // Money is the stored choice throughout. The test looks at what the menu does with that
        // choice when its entry may not be offered any more.
        l.chartMode = klcmShowMoney;
        // The same mode has another caption in each tree, while the chart's drop-down tag, 7, is
        // the same in both.
        const QString money = tree == T::Times ? QStringLiteral("Diagramm für Preis")
                                               : QStringLiteral("Diagramm für Gewinn/Verlust");
        const TKLTreeMenu with = KLReportingDropDownMenu(l, 7);
        // Fatal, because the next lines read through the pointer.
        ASSERT_TRUE(KLFindMenuItem(with, money));
        EXPECT_TRUE(KLFindMenuItem(with, money)->checked);
        EXPECT_EQ(KLFindMenuItem(with, money)->radioGroup, 2);
        // The same look without the right to see prices: the money entry disappears, but chartMode
        // still holds it.
        without(l, r::PricesVisible);
        const TKLTreeMenu withoutPrices = KLReportingDropDownMenu(l, 7);
        EXPECT_FALSE(KLFindMenuItem(withoutPrices, money));
        // the stored money mode checks no other entry
        EXPECT_FALSE(find(withoutPrices, "Kein Diagramm")->checked);
        EXPECT_TRUE(find(withoutPrices, "Legende anzeigen")->checked);
    }
}

TEST(ReportingMenus, GroupBySumUpAndOptionMenusFollowModulesAndRights)
{
    TKLReportingMenuLook l = everything();
    // The position in the list is the field's number minus one. A caption is shown as it stands,
    // one beginning with an underscore removes the field from the menu, and an empty one falls
    // back to "Benutzerdefiniert" and the number, here 3.
    l.userfieldCaptions = {QStringLiteral("Kostenstelle"), QStringLiteral("_Intern"), QString(), QStringLiteral("Region")};
    // The user fields of this tree begin behind 16, so 20 is 16 + 4 and the entry "Region" must be
    // ticked.
    l.groupBy = 20; // user field 4
    const TKLTreeMenu groups = KLReportingGroupByMenu(l);
    // Tidying changes the menu in place, so it works on a copy and the untouched menu remains for
    // the lookups below. It is needed before comparing because entries left out would otherwise
    // leave separators side by side or at the end.
    TKLTreeMenu tidy = groups;
    KLTidyTreeMenu(tidy);
    EXPECT_EQ(captions(tidy), (QStringList{"Keine", "-", "Mitarbeiter", "Verantwortlicher", "Hauptarbeitsgruppe", "-",
                                           "Kunde", "Hauptprojekt", "Projekt", "Aufgabe", "Währung", "-",
                                           "Kalenderwoche", "Monat/Jahr", "Jahr", "-", "Tätigkeit", "Preisgruppe",
                                           "Ort", "-", "Arbeitsbereich", "Arbeitsgang", "-", "Kostenstelle", "Benutzerdefiniert 3", "Region"}));
    const TKLTreeMenuItem *region = find(groups, "Region");
    // The user field groupings have the command 43 in common; the field's number, 4, is in the
    // data, and KLReportingApplyCommand needs both to arrive at groupBy 20 again.
    EXPECT_EQ(region->command, 43);
    EXPECT_EQ(region->data, QStringLiteral("4"));
    EXPECT_TRUE(region->checked);
    EXPECT_TRUE(region->bold);
    EXPECT_FALSE(find(groups, "Keine")->checked);

    // The opposite of the full look. Single-user takes the user entries, the workgroup mode the
    // workgroup, the missing modules client, task and work areas, the inactive price tables
    // "Preisgruppe" and the missing right "Tätigkeit". What remains depends on none of them.
    TKLReportingMenuLook small = everything();
    small.singleUser = true;
    small.workgroupMode = klwmOff;
    small.moduleClients = small.moduleTodo = small.moduleWorkareas = false;
    small.pricetablesActive = false;
    without(small, r::ActivitiesView);
    TKLTreeMenu smallGroups = KLReportingGroupByMenu(small);
    KLTidyTreeMenu(smallGroups);
    EXPECT_EQ(captions(smallGroups), (QStringList{"Keine", "-", "Hauptprojekt", "Projekt", "Währung", "-",
                                                  "Kalenderwoche", "Monat/Jahr", "Jahr", "-", "Ort"}));
    TKLTreeMenu smallSums = KLReportingSumUpMenu(small);
    KLTidyTreeMenu(smallSums);
    EXPECT_EQ(captions(smallSums), (QStringList{"Hauptprojekt", "Projekt", "-", "Projekttyp", "-", "Abr.modus",
                                                "Zeitst.status", "-", "Tagessummen", "Kalenderwoche", "Monat", "Jahr",
                                                "-", "Ort"}));
    // The default sum-up mode, 2, is the project.
    EXPECT_TRUE(find(smallSums, "Projekt")->checked);

    TKLReportingMenuLook p = everything(T::Projects);
    // Value 3 is the main project here and has the command 24, whereas the time-entry tree counts
    // its groupings in its own way.
    p.groupBy = 3;
    p.useEstimateOfTask = true;
    TKLTreeMenu projectGroups = KLReportingGroupByMenu(p);
    KLTidyTreeMenu(projectGroups);
    EXPECT_EQ(captions(projectGroups), (QStringList{"Keine", "-", "Kunde", "Hauptprojekt", "Projekt",
                                                    "Hauptarbeitsgruppe", "-", "Tätigkeit", "Preisgruppe", "-",
                                                    "Arbeitsbereich", "Arbeitsgang"}));
    EXPECT_TRUE(find(projectGroups, "Hauptprojekt")->checked);
    EXPECT_EQ(find(projectGroups, "Hauptprojekt")->command, 24);
    const TKLTreeMenu options = KLReportingOptionsMenu(p);
    // The two sources of the estimate exclude each other: they share radio group 1 and carry 0 and
    // 1 as data, which the command turns back into useEstimateOfTask. The ticked one is not bold,
    // unlike a ticked grouping.
    const TKLTreeMenuItem *fromProject = find(options, "Schätzung aus Projekt holen");
    const TKLTreeMenuItem *fromTasks = find(options, "Schätzung aus Aufgaben holen");
    EXPECT_EQ(fromProject->data, QStringLiteral("0"));
    EXPECT_EQ(fromTasks->data, QStringLiteral("1"));
    EXPECT_EQ(fromTasks->radioGroup, 1);
    EXPECT_TRUE(fromTasks->checked);
    EXPECT_FALSE(fromTasks->bold);
    EXPECT_FALSE(fromProject->checked);
    // The separate entries per billing rate belong to the time-entry tree, where they are switched
    // on by default.
    EXPECT_FALSE(find(options, "Getrennte Einträge pro Abrechnungssatz"));
    EXPECT_TRUE(find(KLReportingOptionsMenu(everything()), "Getrennte Einträge pro Abrechnungssatz")->checked);
}

TEST(ReportingMenus, FilterMenusListTheirChoicesWithData)
{
    TKLReportingMenuLook l = everything();
    // The states are kept by number, not by place in the menu: 3 is "Abgeschlossen", which comes
    // fifth among the states. The numbers 10 and 11 are the entries "< Alle >" and "Archiviert".
    l.filterStatus = TFilterProjectStates{quint8(0), quint8(3)};
    // Ends in a semicolon, the form the list has after a type was removed from it. The type must
    // still be recognised as chosen, and the empty rest must not tick the type without a name.
    l.filterProjectType_Nr = QStringLiteral("{8B100000-0000-4000-8000-00000000000A};");
    l.filterAccountMode = klfamInternalOnlyAndInternalExternal;
    l.filterTimestampState = 2;
    l.filterCurrency = 2057;
    l.filterBookingArchive_Nr = kArchive;
    // Project types, currencies and archives come through callbacks, so the menus are built here
    // from fixed lists without a database. The second type has no name and is listed as "< ohne
    // >".
    l.projecttypes = [] {
        return std::vector<TKLMenuProjecttype>{{QStringLiteral("{8B100000-0000-4000-8000-00000000000A}"), QStringLiteral("Wartung")},
                                               {QStringLiteral("{8B100000-0000-4000-8000-00000000000B}"), QString()}};
    };
    l.currencies = [] { return std::vector<TKLReportingCurrency>{{QStringLiteral("£"), 2057}, {QStringLiteral("€"), 1031}}; };
    // The caption is put together from the name and the period: Q1 with 1 January to 31 March 2024
    // becomes "Q1 (01.01.2024-31.03.2024)".
    l.bookingArchives = [] {
        return std::vector<TKLMenuBookingArchive>{{kArchive, QStringLiteral("Q1"), EncodeDate(2024, 1, 1), EncodeDate(2024, 3, 31)}};
    };

    const TKLTreeMenu states = KLReportingDropDownMenu(l, 87);
    EXPECT_EQ(captions(states), (QStringList{"< Alle >", "-", "Aktiv", "Pausiert", "Abgebrochen", "Inaktiv",
                                             "Abgeschlossen", "Freigegeben", "Abgerechnet", "-", "Archiviert"}));
    // Two states are ticked at once, so this menu is a multiple choice; "< Alle >" would be ticked
    // for an empty set.
    EXPECT_TRUE(find(states, "Aktiv")->checked);
    EXPECT_TRUE(find(states, "Abgeschlossen")->checked);
    EXPECT_FALSE(find(states, "< Alle >")->checked);
    EXPECT_EQ(find(states, "Archiviert")->data, QStringLiteral("11"));
    EXPECT_EQ(find(states, "< Alle >")->data, QStringLiteral("10"));

    const TKLTreeMenu types = KLReportingDropDownMenu(l, 89);
    EXPECT_EQ(captions(types), (QStringList{"Alle Anzeigen", "-", "Wartung", "< ohne >"}));
    EXPECT_TRUE(find(types, "Wartung")->checked);
    EXPECT_FALSE(find(types, "< ohne >")->checked);
    EXPECT_TRUE(find(types, "Alle Anzeigen")->data.isEmpty());

    const TKLTreeMenu modes = KLReportingDropDownMenu(l, 91);
    // The doubled ampersand is how a menu text shows a single one; one alone would mark the
    // shortcut letter.
    const TKLTreeMenuItem *both = find(modes, "Nur interne Kalkulation && Verrechnen");
    ASSERT_TRUE(both);
    EXPECT_EQ(both->data, QStringLiteral("4"));
    EXPECT_TRUE(both->checked);
    EXPECT_EQ(find(modes, "Nicht verrechnen")->data, QStringLiteral("1"));

    // The menu is a temporary here, which lasts for the whole expression, so the entry can be read
    // in it.
    EXPECT_TRUE(find(KLReportingDropDownMenu(l, 93), "Nur \"noch nicht verrechnete\"")->checked);

    const TKLTreeMenu currencies = KLReportingDropDownMenu(l, 85);
    EXPECT_EQ(captions(currencies), (QStringList{"Alle Anzeigen", "-", "£", "€"}));
    EXPECT_TRUE(find(currencies, "£")->checked);
    // The data of a currency entry is its locale number as text, the same number that
    // filterCurrency holds.
    EXPECT_EQ(find(currencies, "€")->data, QStringLiteral("1031"));

    const TKLTreeMenu archives = KLReportingDropDownMenu(l, 95);
    EXPECT_EQ(captions(archives), (QStringList{"Alle anzeigen", "-", "Festgeschrieben", "Nicht festgeschrieben", "-",
                                               "Q1 (01.01.2024-31.03.2024)"}));
    // Ticked through the archive's key. While a key is chosen, "Alle anzeigen" must not be ticked,
    // although the mode itself was left at its default.
    EXPECT_TRUE(find(archives, "Q1 (01.01.2024-31.03.2024)")->checked);
    EXPECT_FALSE(find(archives, "Alle anzeigen")->checked);

    TKLReportingMenuLook p = everything(T::Projects);
    p.filterDate = klfdDateLastQuarter;
    const TKLTreeMenu dates = KLReportingDropDownMenu(p, 46);
    EXPECT_EQ(captions(dates), (QStringList{"Alle anzeigen", "-", "Heute", "Gestern", "Diese Woche", "Letzte Woche",
                                            "Dieser Monat", "Letzter Monat", "-", "Letztes Quartal", "Dieses Quartal",
                                            "-", "Dieses Jahr", "Letztes Jahr", "-", "Freie Eingabe"}));
    // The last quarter stands above the current one in the menu but has the higher number, 55
    // after 54, so the number cannot be worked out from the position.
    EXPECT_EQ(find(dates, "Letztes Quartal")->command, 55);
    EXPECT_TRUE(find(dates, "Letztes Quartal")->checked);
    EXPECT_EQ(find(dates, "Letztes Quartal")->radioGroup, 3);
    l.showDateFilterUserdefined = false;
    EXPECT_FALSE(find(KLReportingDropDownMenu(l, 74), "Freie Eingabe"));
    // The quarters are offered in the project tree's date menu; the time-entry tree has none,
    // whatever the option for the free range says.
    EXPECT_FALSE(find(KLReportingDropDownMenu(l, 74), "Dieses Quartal"));

    // a toolbar without captions puts the heading on top, but not on the currency menu
    l.toolbarShowsCaptions = false;
    const TKLTreeMenu headed = KLReportingDropDownMenu(l, 87);
    EXPECT_EQ(headed.front().kind, TKLTreeMenuItemKind::Title);
    EXPECT_EQ(headed.front().caption, QStringLiteral("Statusfilter"));
    EXPECT_EQ(KLReportingDropDownMenu(l, 85).front().caption, QStringLiteral("Alle Anzeigen"));
    // The tag 2 is a plain command and no drop-down, so the answer is an empty menu.
    EXPECT_TRUE(KLReportingDropDownMenu(l, 2).empty());
}

TEST(ReportingMenus, PopupMenuOpensWhatTheFocusedRowIs)
{
    struct Case {
        const char *what;
        T tree;
        K kind;
        int sumUp;
        QStringList opens;
    };
    // The sum-up numbers are 0 client, 2 project, 3 task, 5 day and 9 user. A group row opens
    // mainly what it is itself; a report row has no such kind, so the sum-up mode decides what it
    // can open, and summed by day it opens nothing.
    const Case cases[] = {
        {"client row summed by day", T::Times, K::Client, 5, {"Kunde öffnen"}},
        {"client row summed by project", T::Times, K::Client, 2, {"Kunde öffnen", "Projekt öffnen"}},
        {"project row", T::Times, K::Project, 5, {"Kunde öffnen", "Projekt öffnen"}},
        {"task row", T::Times, K::Todo, 5, {"Kunde öffnen", "Aufgabe öffnen"}},
        {"entry summed by task", T::Times, K::ReportItem, 3, {"Kunde öffnen", "Projekt öffnen", "Aufgabe öffnen"}},
        {"entry summed by client", T::Times, K::ReportItem, 0, {"Kunde öffnen"}},
        {"entry summed by user", T::Times, K::ReportItem, 9, {"Mitarbeiter öffnen"}},
        {"user row", T::Times, K::User, 2, {"Mitarbeiter öffnen"}},
        {"entry summed by day", T::Times, K::ReportItem, 5, {}},
        {"project tree entry summed by project", T::Projects, K::ReportItem, 2, {"Kunde öffnen", "Projekt öffnen"}},
        {"project tree entry summed by client", T::Projects, K::ReportItem, 0, {"Kunde öffnen", "Projekt öffnen"}},
        {"project tree user row", T::Projects, K::User, 2, {}},
    };
    // The popup has many other entries, so the comparison is limited to the openers. Their order
    // is still compared, as it is taken from the menu.
    const QStringList openers{"Kunde öffnen", "Projekt öffnen", "Aufgabe öffnen", "Mitarbeiter öffnen"};
    for (const Case &c : cases) {
        TKLReportingMenuLook l = everything(c.tree);
        l.focused->kind = c.kind;
        l.sumUpMode = c.sumUp;
        QStringList shown;
        // Walks the first level of the popup in menu order and keeps the openers that are visible.
        for (const QString &caption : captions(KLReportingPopupMenu(l, 0)))
            if (openers.contains(caption))
                shown << caption;
        EXPECT_EQ(shown, c.opens) << c.what;
    }

    TKLReportingMenuLook l = everything();
    // Summed by client, the row stands for one client, and the menu offers the invoice.
    l.sumUpMode = 0;
    const TKLTreeMenu m = KLReportingPopupMenu(l, 0);
    // The whole popup in order. The captions are compared with their tab characters and shortcut
    // texts, since these are part of the caption.
    EXPECT_EQ(captions(m), (QStringList{"Nachtrag\tEinfg", "-", "Kunde öffnen", "-", "Rechnung schreiben", "-",
                                        "Export nach Excel", "-", "Liste &drucken\t\tStrg+P"}));
    EXPECT_EQ(find(m, "Rechnung schreiben")->command, 22);
    // The project tree bills the project instead of the client, with a caption and a number of its
    // own, 45.
    EXPECT_EQ(find(KLReportingPopupMenu(everything(T::Projects), 0), "Projekt abrechnen")->command, 45);

    // without a main toolbar the filters come as sub-menus, rounding at the end of the currencies
    TKLReportingMenuLook bare = everything();
    // Without the main toolbar the popup is the one place left to reach grouping, filters,
    // collapse and expand, so it has to offer all of them.
    bare.hasMainToolbar = false;
    bare.roundMode = rtsmTimestamp;
    const TKLTreeMenu full = KLReportingPopupMenu(bare, 55);
    for (const char *sub : {"Gruppierung", "Filter nach Status", "Filter auf Buchungsarchiv", "Datumsfilter",
                            "Filter auf Abrechnungsmodus", "Filter auf Zeitstempelstatus", "Filter auf Projekttyp",
                            "Filter auf Währung", "Alles zuklappen", "Alles aufklappen"})
        EXPECT_TRUE(find(full, sub)) << sub;
    const TKLTreeMenuItem *currency = find(full, "Filter auf Währung");
    EXPECT_EQ(currency->image, 55);
    // Rounding has no menu of its own here and is expected as the last child of the currency
    // filter.
    const TKLTreeMenuItem &round = currency->children.back();
    EXPECT_EQ(round.caption, QStringLiteral("Runden"));
    EXPECT_TRUE(round.checked && round.bold && round.autoCheck);
    // With rounding by time stamp active the entry carries 13, not 14, which is the command that
    // sets rtsmTimestamp; so a click on the ticked entry does not ask for the same mode again.
    EXPECT_EQ(round.command, 13);

    // read-only: no time entry, no invoice
    TKLReportingMenuLook ro = everything();
    ro.readOnly = true;
    // Summed by client so that the invoice would be offered if the tree were not read-only, as
    // seen above; otherwise its absence would prove nothing.
    ro.sumUpMode = 0;
    EXPECT_FALSE(KLMenuOffers(KLReportingPopupMenu(ro, 0), QStringLiteral("Nachtrag\tEinfg")));
    EXPECT_FALSE(KLMenuOffers(KLReportingPopupMenu(ro, 0), QStringLiteral("Rechnung schreiben")));
}

TEST(ReportingMenus, CommandsChangeTheChoicesAndSayWhatFollows)
{
    // the state menu: "< Alle >" empties, "Archiviert" replaces the active states
    TKLReportingMenuLook l = everything();
    // Starts with two active states so that the result shows replacing: if 11 were just added, the
    // set would hold three.
    l.filterStatus = TFilterProjectStates{quint8(0), quint8(1)};
    TKLReportingEffect e = KLReportingApplyCommand(l, 88, QStringLiteral("11"));
    EXPECT_EQ(l.filterStatus, TFilterProjectStates{quint8(11)});
    EXPECT_TRUE(e.reread);
    KLReportingApplyCommand(l, 88, QStringLiteral("10"));
    EXPECT_TRUE(l.filterStatus.empty());
    // Text that is no number counts as 0. The command before has emptied the set, so state 0 is
    // added to nothing and stands alone.
    KLReportingApplyCommand(l, 88, QStringLiteral("x"));
    EXPECT_EQ(l.filterStatus, TFilterProjectStates{quint8(0)});

    // a project type B toggled on and off beside A
    l.filterProjectType_Nr = QStringLiteral("A");
    KLReportingApplyCommand(l, 90, QStringLiteral("B"));
    EXPECT_EQ(l.filterProjectType_Nr, QStringLiteral("A;B"));
    KLReportingApplyCommand(l, 90, QStringLiteral("B"));
    EXPECT_EQ(l.filterProjectType_Nr, QStringLiteral("A;"));
    KLReportingApplyCommand(l, 90, QStringLiteral("C"));
    EXPECT_EQ(l.filterProjectType_Nr, QStringLiteral("A;C"));
    KLReportingApplyCommand(l, 90, QString());
    EXPECT_TRUE(l.filterProjectType_Nr.isEmpty());

    // a date entry: the date event before the re-read
    e = KLReportingApplyCommand(l, 80, QString());
    EXPECT_EQ(l.filterDate, klfdDateThisMonth);
    EXPECT_TRUE(e.filterDateChanged && e.reread);
    TKLReportingMenuLook p = everything(T::Projects);
    // The number 55 is the last quarter in the project tree; in the time-entry tree the same
    // number does nothing, as checked further down. A command number has a meaning just together
    // with its tree.
    KLReportingApplyCommand(p, 55, QString());
    EXPECT_EQ(p.filterDate, klfdDateLastQuarter);
    // "Freie Eingabe" asks the range first: nothing changes before its answer
    for (const auto &[tree, command] : {std::pair{T::Times, 84}, std::pair{T::Projects, 58}}) {
        TKLReportingMenuLook free = everything(tree);
        // A value other than the free range, so that a change made too early would be noticed.
        free.filterDate = klfdDateThisMonth;
        e = KLReportingApplyCommand(free, command, QString());
        EXPECT_EQ(e.step, TKLReportingStep::DateRange) << command;
        EXPECT_EQ(free.filterDate, klfdDateThisMonth) << command;
        EXPECT_FALSE(e.reread || e.filterDateChanged) << command;
    }

    // the booking archive: a key resets the mode, "Festgeschrieben" clears the key
    l.filterBookingArchive = klfbaOnlyWhenNotArchived;
    KLReportingApplyCommand(l, 96, kArchive);
    EXPECT_EQ(l.filterBookingArchive_Nr, kArchive);
    EXPECT_EQ(l.filterBookingArchive, klfbaAll);
    KLReportingApplyCommand(l, 96, QStringLiteral("1"));
    EXPECT_TRUE(l.filterBookingArchive_Nr.isEmpty());
    EXPECT_EQ(l.filterBookingArchive, klfbaOnlyWhenArchived);
    // Neither a key nor a number: it must not be kept as a key, and as a number it counts as 0, so
    // the filter ends at klfbaAll.
    KLReportingApplyCommand(l, 96, QStringLiteral("x'; drop table times"));
    EXPECT_TRUE(l.filterBookingArchive_Nr.isEmpty());
    EXPECT_EQ(l.filterBookingArchive, klfbaAll);

    // numbers of the data; not a number counts as 0
    const struct {
        int command;
        const char *data;
        std::function<int(const TKLReportingMenuLook &)> read;
        int expected;
    } numbers[] = {
        {86, "2057", [](const TKLReportingMenuLook &x) { return x.filterCurrency; }, 2057},
        {86, "", [](const TKLReportingMenuLook &x) { return x.filterCurrency; }, 0},
        {92, "3", [](const TKLReportingMenuLook &x) { return int(x.filterAccountMode); }, 3},
        {92, "zwei", [](const TKLReportingMenuLook &x) { return int(x.filterAccountMode); }, 0},
        {92, "9", [](const TKLReportingMenuLook &x) { return int(x.filterAccountMode); }, 0},
        {94, "2", [](const TKLReportingMenuLook &x) { return x.filterTimestampState; }, 2},
        {43, "3", [](const TKLReportingMenuLook &x) { return x.groupBy; }, 19},
        {35, "", [](const TKLReportingMenuLook &x) { return x.groupBy; }, 1},
        {57, "", [](const TKLReportingMenuLook &x) { return x.sumUpMode; }, 9},
        {14, "", [](const TKLReportingMenuLook &x) { return int(x.roundMode); }, int(rtsmTimestamp)},
    };
    for (const auto &n : numbers) {
        TKLReportingMenuLook x = everything();
        // All of these change which rows are read or how they are summed, so each must ask for a
        // new read.
        EXPECT_TRUE(KLReportingApplyCommand(x, n.command, QString::fromUtf8(n.data)).reread) << n.command;
        EXPECT_EQ(n.read(x), n.expected) << n.command << " " << n.data;
    }
    TKLReportingMenuLook est = everything(T::Projects);
    // In the project tree 35 is the source of the estimate, while in the time-entry tree it is a
    // grouping.
    KLReportingApplyCommand(est, 35, QStringLiteral("1"));
    EXPECT_TRUE(est.useEstimateOfTask);
    KLReportingApplyCommand(est, 35, QStringLiteral("0"));
    EXPECT_FALSE(est.useEstimateOfTask);
    KLReportingApplyCommand(est, 28, QStringLiteral("10"));
    // User fields begin behind 8 in the project tree, so field 10 is 8 + 10 = 18.
    EXPECT_EQ(est.groupBy, 18);

    // the commands without an effect of their own change nothing and read nothing
    for (int command : {5, 15, 29, 30, 55}) {
        TKLReportingMenuLook x = everything();
        const TKLReportingEffect none = KLReportingApplyCommand(x, command, QStringLiteral("1"));
        EXPECT_EQ(none.step, TKLReportingStep::None) << command;
        EXPECT_FALSE(none.reread || none.displayStatus || none.filterDateChanged) << command;
        EXPECT_EQ(x.groupBy, 0);
        EXPECT_EQ(x.sumUpMode, 2);
    }

    // chart: the display and the chart, no read
    TKLReportingMenuLook c = everything();
    // Switching the chart off changes the display but leaves nothing to calculate. The following
    // commands go on from this state.
    e = KLReportingApplyCommand(c, 8, QString());
    EXPECT_EQ(c.chartMode, klcmNone);
    EXPECT_TRUE(e.displayStatus);
    EXPECT_FALSE(e.calcChart || e.reread);
    // The legend toggles from its default, shown, to hidden; the figures stay the same, so no
    // calculation follows.
    e = KLReportingApplyCommand(c, 11, QString());
    EXPECT_FALSE(c.chartLegend);
    EXPECT_FALSE(e.calcChart);
    e = KLReportingApplyCommand(c, 10, QString());
    EXPECT_TRUE(e.calcChart);

    // drop-downs on their toolbars
    e = KLReportingApplyCommand(c, 47, QString());
    EXPECT_EQ(e.step, TKLReportingStep::DropDown);
    EXPECT_TRUE(e.dropDownOnMain);
    e = KLReportingApplyCommand(c, 87, QString());
    EXPECT_EQ(e.dropDownTag, 87);
    EXPECT_FALSE(e.dropDownOnMain);
}

TEST(ReportingMenus, OpenersTakeTheRowsKeysOrNothing)
{
    // The command does not open anything itself: it answers with a step and a key, and the caller
    // carries them out. This allows the test to run without windows.
    struct Case {
        const char *what;
        T tree;
        int command;
        std::function<void(TKLReportingMenuLook &)> set;
        TKLReportingStep step;
        QString key;
    };
    // Where the key is empty or the none key, the step must be None and the key empty. A project
    // command falls back to the parent project when the row has no project of its own, which is
    // how a group row still opens kMain.
    const Case cases[] = {
        {"client", T::Times, 17, [](TKLReportingMenuLook &) {}, TKLReportingStep::OpenClient, kClient},
        {"client of the none key", T::Times, 17, [](TKLReportingMenuLook &l) { l.focused->client_nr = kNone; },
         TKLReportingStep::None, QString()},
        {"project", T::Times, 18, [](TKLReportingMenuLook &) {}, TKLReportingStep::OpenProject, kProject},
        {"project of a group row by its parent", T::Times, 18, [](TKLReportingMenuLook &l) { l.focused->project_nr.clear(); },
         TKLReportingStep::OpenProject, kMain},
        {"user", T::Times, 19, [](TKLReportingMenuLook &) {}, TKLReportingStep::OpenUser, kUser},
        {"user without a row", T::Times, 19, [](TKLReportingMenuLook &l) { l.focused.reset(); }, TKLReportingStep::None,
         QString()},
        {"task", T::Times, 20, [](TKLReportingMenuLook &) {}, TKLReportingStep::OpenTodo, kTodo},
        {"workgroup without one", T::Times, 21, [](TKLReportingMenuLook &) {}, TKLReportingStep::None, QString()},
        {"invoice of the client", T::Times, 22, [](TKLReportingMenuLook &) {}, TKLReportingStep::InvoiceClient, kClient},
        {"project tree: the master project stays shut", T::Projects, 18,
         [](TKLReportingMenuLook &l) { l.masterProject_Nr = kProject; }, TKLReportingStep::None, QString()},
        {"project tree: the main project summed by it", T::Projects, 18, [](TKLReportingMenuLook &l) { l.sumUpMode = 1; },
         TKLReportingStep::OpenProject, kMain},
        {"project tree: invoice of the project", T::Projects, 45, [](TKLReportingMenuLook &) {},
         TKLReportingStep::InvoiceProject, kClient},
    };
    for (const Case &c : cases) {
        TKLReportingMenuLook l = everything(c.tree);
        c.set(l);
        const TKLReportingEffect e = KLReportingApplyCommand(l, c.command, QString());
        EXPECT_EQ(e.step, c.step) << c.what;
        EXPECT_EQ(e.key, c.key) << c.what;
        // Opening something leaves the choices alone, so no case may ask for a new read.
        EXPECT_FALSE(e.reread) << c.what;
        // Billing a project needs two keys: the client is in key, as for a client invoice, and the
        // project is passed beside it in project_nr.
        if (c.step == TKLReportingStep::InvoiceProject)
            EXPECT_EQ(e.project_nr, kProject);
    }
}

TEST(ReportingMenus, RowsOfBothTreesReadTheirKindAndKeys)
{
    // The two trees have different record types; both are turned into the same TKLReportingRow, so
    // the menus need to know just one kind of row.
    TReportItemRec rec;
    rec.Nodetype = ntrpTodo;
    rec.todo_nr = kTodo;
    // A user's key serves as the workgroup's here; it merely has to differ from the other keys so
    // that swapped fields would show.
    rec.created_workgroup_nr = kUser;
    rec.client_nr = kClient;
    const TKLReportingRow row = KLReportingRowOf(rec);
    EXPECT_EQ(row.kind, K::Todo);
    EXPECT_EQ(row.todo_nr, kTodo);
    EXPECT_EQ(row.created_workgroup_nr, kUser);
    EXPECT_EQ(row.client_nr, kClient);
    TReportItemAnalyticsRec a;
    a.Nodetype = ntrpaMainProject;
    // The analysis record writes this field with a small i, the common row with a capital one; the
    // check makes sure that it is carried over.
    a.reportitem_nr = kProject;
    EXPECT_EQ(KLReportingRowOf(a).kind, K::MainProject);
    EXPECT_EQ(KLReportingRowOf(a).reportItem_nr, kProject);
    // Sub-projects are treated as projects, so they get the same openers. Types without something
    // to open, like the location, end up as Other.
    rec.Nodetype = ntrpSubProject;
    EXPECT_EQ(KLReportingRowOf(rec).kind, K::Project);
    rec.Nodetype = ntrpLocation;
    EXPECT_EQ(KLReportingRowOf(rec).kind, K::Other);
}

} // namespace
} // namespace kl::test::reportingmenus
