// The presets of the dialogs the time-entry list of the windows opens: the
// after-the-fact entry by focus, selection, master and user filter; the
// time-range project item; the reminder's table and text; the project to open.

#include "kl_qstringprint.h"
#include "timestampstreeextrules.h"

#include <gtest/gtest.h>

#include <functional>

namespace kl::test {
namespace {

// The keys are all different, so an expected value tells which source it came from: argument,
// filter, master or selected row.
const QString kMe = QStringLiteral("{7A100000-0000-4000-8000-00000000000A}");
const QString kOther = QStringLiteral("{7A100000-0000-4000-8000-00000000000B}");
const QString kThird = QStringLiteral("{7A100000-0000-4000-8000-00000000000C}");
const QString kMaster = QStringLiteral("{7D100000-0000-4000-8000-000000000001}");
const QString kMain = QStringLiteral("{7D100000-0000-4000-8000-000000000002}");
const QString kRowProject = QStringLiteral("{7D100000-0000-4000-8000-000000000003}");
const QString kClient = QStringLiteral("{7C100000-0000-4000-8000-000000000001}");
const QString kTask = QStringLiteral("{7E100000-0000-4000-8000-000000000001}");
const QString kRowTask = QStringLiteral("{7E100000-0000-4000-8000-000000000002}");
// Stands for "no key" in a row although the text is not empty. An entry with this user yields the
// current user in the cases below.
const QString kEmpty = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// A fixed day instead of the clock. It differs from the entries' 11 March and the date node's 12
// March, so the expected day shows its origin.
const TDateTime kToday = EncodeDate(2024, 3, 15);

// Builds a plain entry. Its date is 11 March, which no expected preset contains: a new entry does
// not take over the day of the selected entry.
TTimestampRec entryOf(const QString &user, const QString &project, const QString &todo = QString())
{
    TTimestampRec r;
    r.nodetype = nttsTimestamp;
    r.user_nr = user;
    r.project_nr = project;
    r.todo_nr = todo;
    r.itemdate = EncodeDate(2024, 3, 11);
    return r;
}

// A group node for one day. It has no user or project of its own, so its day is all that a preset
// can take from it.
TTimestampRec dateNode(TDateTime day)
{
    TTimestampRec r;
    r.nodetype = nttsDate;
    r.itemdate = day;
    r.user_nr = kEmpty;
    r.project_nr = kEmpty;
    return r;
}

// Each case gives a filter, a selected node and the focus. The selected node counts only when the
// list has the focus; otherwise the preset comes from the filter, the current user and today.
TEST(TimestampsExtPresets, NewEntryFollowsFocusSelectionMasterAndUserFilter)
{
    const TTimestampRec otherProject = entryOf(kOther, kRowProject);
    const TTimestampRec onTask = entryOf(kEmpty, kRowProject, kRowTask);
    const TTimestampRec day12 = dateNode(EncodeDate(2024, 3, 12));
    struct Case {
        const char *name;
        // Changes the filter of its case in place, so a case states only the fields that matter to
        // it.
        std::function<void(TKLTimestampsFilter &)> filter;
        // Points to one of the local rows above, which live longer than the table; nullptr means
        // that nothing is selected.
        const TTimestampRec *selected;
        bool focused;
        TKLTimestampsNewEntryPreset expected;   // client, project, task, user, day
    };
    // Sets master project and client together, as several cases share them.
    const auto master = [](TKLTimestampsFilter &f) {
        f.MasterProject_Nr = kMaster;
        f.MasterClient_Nr = kClient;
    };
    // A master project wins over the project of the focused entry, unless all projects are shown.
    // The user comes from the focused entry, then from the first key in the filter, then from the
    // current user.
    const std::vector<Case> cases{
        {"nothing: the current user today", [](TKLTimestampsFilter &) {}, nullptr, false,
         {{}, {}, {}, kMe, kToday}},
        {"a date group node while another control has the focus: today", [](TKLTimestampsFilter &) {}, &day12,
         false, {{}, {}, {}, kMe, kToday}},
        {"a date group node of the focused list: its day", [](TKLTimestampsFilter &) {}, &day12, true,
         {{}, {}, {}, kMe, EncodeDate(2024, 3, 12)}},
        {"an entry of another project under a master project: the master", master, &otherProject, true,
         {kClient, kMaster, {}, kOther, kToday}},
        {"the same with all projects shown: the entry's project",
         [&](TKLTimestampsFilter &f) {
             // The lambda calls the shared one and adds the flag. With it the project changes from
             // kMaster to kRowProject, while the client remains the master's.
             master(f);
             f.FilterShowAllProjects = true;
         },
         &otherProject, true, {kClient, kRowProject, {}, kOther, kToday}},
        {"an entry of another project without focus: the master and the filter's user", master, &otherProject,
         false, {kClient, kMaster, {}, kMe, kToday}},
        {"the master main project when no master project",
         [](TKLTimestampsFilter &f) { f.MasterParent_Project_Nr = kMain; }, nullptr, false,
         {{}, kMain, {}, kMe, kToday}},
        {"two users in the filter: the first",
         [](TKLTimestampsFilter &f) { f.FilterUser_Nr = kThird + u';' + kOther; }, nullptr, false,
         {{}, {}, {}, kThird, kToday}},
        {"the entry's task replaces the master task and leaves the project",
         [](TKLTimestampsFilter &f) {
             // Task and project are decided separately: the entry's task replaces kTask, but
             // kMaster stays although the entry belongs to kRowProject. The entry's user is
             // kEmpty, so the current user is taken.
             f.MasterTodo_Nr = kTask;
             f.MasterProject_Nr = kMaster;
         },
         &onTask, true, {{}, kMaster, kRowTask, kMe, kToday}},
        {"keys that are no GUID text are left out",
         [](TKLTimestampsFilter &f) {
             // A key that does not have the form of a GUID is treated as if it were not set. The
             // project therefore stays empty and the user falls back to kMe.
             f.MasterProject_Nr = QStringLiteral("x' or '1'='1");
             f.FilterUser_Nr = QStringLiteral("robert'); drop table times;--");
         },
         nullptr, false, {{}, {}, {}, kMe, kToday}},
    };
    for (const Case &c : cases) {
        TKLTimestampsFilter f;
        // Cleared before the case's own change, so that a user already in a new filter cannot hide
        // the fallback to kMe.
        f.FilterUser_Nr.clear();
        c.filter(f);
        const TKLTimestampsNewEntryPreset p =
            KLTimestampsExtNewEntryPreset(f, TKLTimestampsExtSelection{c.selected, c.focused}, kMe, kToday);
        EXPECT_EQ(p.client_nr, c.expected.client_nr) << c.name;
        EXPECT_EQ(p.project_nr, c.expected.project_nr) << c.name;
        EXPECT_EQ(p.todo_nr, c.expected.todo_nr) << c.name;
        EXPECT_EQ(p.user_nr, c.expected.user_nr) << c.name;
        // Compares the day numbers of the two dates.
        EXPECT_EQ(p.itemDate.days(), c.expected.itemDate.days()) << c.name;
    }
}

// There is no master project at first, so the main project steps in. Of the two users joined by a
// semicolon the first is taken.
TEST(TimestampsExtPresets, TimeRangeItemTakesTheFilterRangeAndTheFirstUser)
{
    TKLTimestampsFilter f;
    f.MasterParent_Project_Nr = kMain;
    f.MasterClient_Nr = kClient;
    f.FilterUser_Nr = kOther + u';' + kMe;
    f.FilterDateFrom = EncodeDate(2024, 3, 1);
    f.FilterDateTill = EncodeDate(2024, 3, 31);
    TKLTimestampsTimeRangeItemPreset p = KLTimestampsExtTimeRangeItem(f, nullptr, kToday);
    EXPECT_EQ(p.project_nr, kMain);
    EXPECT_EQ(p.client_nr, kClient);
    EXPECT_EQ(p.user_nr, kOther);
    // The item itself is dated today, independent of the March range it covers.
    EXPECT_EQ(p.itemDate.days(), kToday.days());
    EXPECT_EQ(p.dateFrom.days(), EncodeDate(2024, 3, 1).days());
    EXPECT_EQ(p.dateTill.days(), EncodeDate(2024, 3, 31).days());
    const TTimestampRec row = entryOf(kMe, kRowProject);
    // A selected row comes before the master's main project.
    EXPECT_EQ(KLTimestampsExtTimeRangeItem(f, &row, kToday).project_nr, kRowProject);
    // With both master keys set, the master project wins over the main project when no row is
    // given.
    f.MasterProject_Nr = kMaster;
    EXPECT_EQ(KLTimestampsExtTimeRangeItem(f, nullptr, kToday).project_nr, kMaster);
}

// A user, client or project node refers to its own table. Entries and date nodes both give "times"
// and have no text.
TEST(TimestampsExtPresets, ReminderTableAndTextByNode)
{
    struct Case {
        TKLTimestampNodeType type;
        const char *table;
        const char *text;
    };
    const std::vector<Case> cases{
        {nttsTimestamp, "times", ""},
        {nttsUser, "users", "Anna Albers"},
        {nttsClient, "clients", "Kunde"},
        {nttsProjekt, "projects", "Kunde » Alpha"},
        {nttsDate, "times", ""},
    };
    for (const Case &c : cases) {
        // Every case fills all the name fields, so only the node type can decide which of them
        // reaches the text.
        TTimestampRec r = entryOf(kMe, kRowProject);
        r.nodetype = c.type;
        r.username = QStringLiteral("Anna Albers");
        r.clientname = QStringLiteral("Kunde");
        r.fullprojectname = QStringLiteral("Alpha");
        r.mainprojectname = QStringLiteral("Alpha");
        // The number must not appear: with false as the second argument the project text is just
        // "Kunde » Alpha".
        r.projectnumber = QStringLiteral("P-1");
        EXPECT_EQ(KLTimestampsExtReminderTable(&r), QString::fromLatin1(c.table)) << c.table;
        // The text is read as UTF-8 because of the » sign, which fromLatin1 would turn into two
        // characters. The table names are plain ASCII.
        EXPECT_EQ(KLTimestampsObjecttext(&r, false), QString::fromUtf8(c.text)) << c.table;
    }
    // No node is a valid input for both functions: the table falls back to "times" and the text is
    // empty, even with true as the second argument.
    EXPECT_EQ(KLTimestampsExtReminderTable(nullptr), QStringLiteral("times"));
    EXPECT_EQ(KLTimestampsObjecttext(nullptr, true), QString());
}

// A given row decides alone. If its project is empty the result is empty and kMaster is not used,
// because the master keys only count when there is no row.
TEST(TimestampsExtPresets, ProjectToOpenIsTheEntrysEvenWhenEmpty)
{
    TKLTimestampsFilter f;
    f.MasterProject_Nr = kMaster;
    const TTimestampRec row = entryOf(kMe, kRowProject);
    const TTimestampRec noProject = entryOf(kMe, QString());
    EXPECT_EQ(KLTimestampsExtProjectToOpen(f, &row), kRowProject);
    EXPECT_EQ(KLTimestampsExtProjectToOpen(f, &noProject), QString());
    EXPECT_EQ(KLTimestampsExtProjectToOpen(f, nullptr), kMaster);
    // The master project has to be cleared first, since it would win over the main project.
    f.MasterProject_Nr.clear();
    f.MasterParent_Project_Nr = kMain;
    EXPECT_EQ(KLTimestampsExtProjectToOpen(f, nullptr), kMain);
}

} // namespace
} // namespace kl::test
