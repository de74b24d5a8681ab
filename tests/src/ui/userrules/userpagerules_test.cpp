// The pages of the employee dialog without a database: which pages show for
// modules, rights, installation kind, own record and access mode; the page
// fallback; the page-change question of a new user; the lists each page
// reads; the values the lists are bound to; the month steps; the absence
// caption and the report file name.
#include "userpagerules.h"

#include "kl_qstringprint.h"
#include "kl_testsupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kl::test {

namespace {

// Everything on: a multi-user installation whose session holds every right,
// editing another employee with both access kinds.
TUserPagesEnv fullEnv()
{
    // Baseline for the page tests: a test switches off just what it is about. portable and
    // singleUser are not set here, so they keep the struct's defaults, and the cases that need
    // them turn them on.
    TUserPagesEnv e;
    e.moduleSync = e.moduleReporting = e.moduleCTI = e.moduleOutlook = true;
    e.moduleWorktime = e.moduleProjecttime = e.moduleWorkgroups = true;
    e.workgroupMode = klwmMultiWorkgroup;
    e.useProjectAssignments = e.vacationRequestsActive = true;
    e.sessionWorktime = e.sessionHasActiveSyncClient = true;
    e.rightUserNew = e.rightUsergroupsView = e.rightWorkgroupsView = e.rightAssignProjects = true;
    e.rightSyncView = e.rightSyncNew = e.rightSyncEdit = true;
    e.rightViewEmployments = e.rightViewDaytotals = e.rightViewOvertimeaccounts = true;
    e.rightViewVacationaccounts = e.rightViewVacationrequests = true;
    e.othersEmployments = e.othersDaytotals = e.othersOvertimeaccounts = true;
    e.othersAbsences = e.othersVacationaccounts = e.othersTimes = true;
    return e;
}

// State that goes with fullEnv(): a saved record with both access kinds, a login and at least one
// box on the modules page. isOwnRecord is left at its default, so the others... flags of the
// environment decide what shows.
TUserPagesState savedOther()
{
    TUserPagesState s;
    s.isSaved = true;
    s.accessmode = 0;
    s.loginmode = 0;
    s.anyModuleBoxVisible = true;
    return s;
}

// Writes the visible pages as a comma list of their indices, so one comparison covers the whole
// set and a failure prints it. With pages 0, 3 and 8 visible the result is "0,3,8"; with none it
// is an empty string.
QString shownPages(const TUserPagesVisibility &v)
{
    QStringList shown;
    for (int p = 0; p < kUserPageCount; ++p)
        if (v.pages[size_t(p)])
            shown << QString::number(p);
    return shown.join(u',');
}

// Does the same for the pages inside the work-time page. An empty string here means that no inner
// page is left.
QString shownWorktimePages(const TUserPagesVisibility &v)
{
    QStringList shown;
    for (int p = 0; p < kUserWorktimePageCount; ++p)
        if (v.worktimePages[size_t(p)])
            shown << QString::number(p);
    return shown.join(u',');
}

} // namespace

TEST(UserPageRules, ThePagesFollowModulesRightsInstallationOwnRecordAndAccessMode)
{
    // One row of the table: change edits the full environment and state, and the two strings are
    // the indices expected afterwards. A row therefore names its difference from the baseline and
    // nothing else.
    struct Case {
        const char *name;
        std::function<void(TUserPagesEnv &, TUserPagesState &)> change;
        const char *pages;
        const char *worktimePages;
    };
    // The strings hold enum values, so renumbering the pages means rewriting this table. Index 5
    // is the modules page, 6 the sync page, 7 the projects page and 8 the work-time page. The
    // inner list does not follow the access mode: with project time only, page 8 is gone from the
    // outer list while the inner one still reads "0,1,2,3,4".
    const std::vector<Case> cases{
        // the sync page is for a single-user installation only, so it is missing here
        {"everything", [](TUserPagesEnv &, TUserPagesState &) {}, "0,1,2,3,4,5,7,8", "0,1,2,3,4"},
        {"single user", [](TUserPagesEnv &e, TUserPagesState &) { e.singleUser = true; }, "0,3,4,5,6,8", "0,1,2,3,4"},
        {"single user without an active sync client",
         [](TUserPagesEnv &e, TUserPagesState &) {
             // The single-user row above loses 1, 2 and 7 against the full set and gains 6.
             // Without an active sync client 6 goes as well and nothing else changes, so both
             // conditions are needed for that page.
             e.singleUser = true;
             e.sessionHasActiveSyncClient = false;
         },
         "0,3,4,5,8", "0,1,2,3,4"},
        {"a new user", [](TUserPagesEnv &, TUserPagesState &s) { s.isSaved = false; }, "0,1,2,5,7,8", "0,1,2,3,4"},
        {"access mode work time only", [](TUserPagesEnv &, TUserPagesState &s) { s.accessmode = 2; }, "0,1,2,5,8",
         "0,1,2,3,4"},
        {"access mode project time only", [](TUserPagesEnv &, TUserPagesState &s) { s.accessmode = 1; },
         "0,1,2,3,4,5,7", "0,1,2,3,4"},
        {"no access", [](TUserPagesEnv &, TUserPagesState &s) { s.accessmode = -1; }, "0,1,2,5", "0,1,2,3,4"},
        {"no login", [](TUserPagesEnv &, TUserPagesState &s) { s.loginmode = 1; }, "0,1,3,4,7,8", "0,1,2,3,4"},
        {"portable", [](TUserPagesEnv &e, TUserPagesState &) { e.portable = true; }, "0,1,3,4,7,8", "0,1,2,3,4"},
        {"single workgroup mode", [](TUserPagesEnv &e, TUserPagesState &) { e.workgroupMode = klwmSingleworkgroup; },
         "0,2,3,4,5,7,8", "0,1,2,3,4"},
        {"workgroup module off", [](TUserPagesEnv &e, TUserPagesState &) {
             // The workgroup mode counts only while the module is on. The row above has the same
             // single mode with the module on and loses page 1; here the module is off and page 1
             // stays.
             e.moduleWorkgroups = false;
             e.workgroupMode = klwmSingleworkgroup;
         }, "0,1,2,3,4,5,7,8", "0,1,2,3,4"},
        {"no project assignments", [](TUserPagesEnv &e, TUserPagesState &) { e.useProjectAssignments = false; },
         "0,1,2,3,4,5,8", "0,1,2,3,4"},
        {"no vacation requests", [](TUserPagesEnv &e, TUserPagesState &) { e.vacationRequestsActive = false; },
         "0,1,2,3,4,5,7,8", "0,1,2,3"},
        {"others' data not visible",
         [](TUserPagesEnv &e, TUserPagesState &) {
             // All six flags for other people's data go at once. That empties the inner list and
             // takes pages 3, 4 and 8 out of the outer one.
             e.othersEmployments = e.othersDaytotals = e.othersOvertimeaccounts = false;
             e.othersAbsences = e.othersVacationaccounts = e.othersTimes = false;
         },
         "0,1,2,5,7", ""},
        {"the own record without rights to others' data",
         [](TUserPagesEnv &e, TUserPagesState &s) {
             // The same six flags are off as in the row above, but for the user's own record they
             // do not matter, and the full set comes back.
             e.othersEmployments = e.othersDaytotals = e.othersOvertimeaccounts = false;
             e.othersAbsences = e.othersVacationaccounts = e.othersTimes = false;
             s.isOwnRecord = true;
         },
         "0,1,2,3,4,5,7,8", "0,1,2,3,4"},
        {"only the overtime right",
         [](TUserPagesEnv &e, TUserPagesState &) {
             // rightViewOvertimeaccounts stays on from fullEnv(). One inner page is enough to keep
             // the outer work-time page 8.
             e.rightViewEmployments = e.rightViewDaytotals = e.rightViewVacationaccounts = false;
             e.rightViewVacationrequests = false;
         },
         "0,1,2,3,4,5,7,8", "2"},
        {"the session without work-time access", [](TUserPagesEnv &e, TUserPagesState &) { e.sessionWorktime = false; },
         "0,1,2,3,4,5,7", ""},
        {"no page rights",
         [](TUserPagesEnv &e, TUserPagesState &) {
             // Each of these rights carries one page: 1, 2 and 7 disappear together and the rest
             // is untouched.
             e.rightUsergroupsView = e.rightWorkgroupsView = e.rightAssignProjects = false;
         },
         "0,3,4,5,8", "0,1,2,3,4"},
        {"no modules but the two time modules, so no box",
         [](TUserPagesEnv &e, TUserPagesState &s) {
             // Modules and box are switched off together here, and page 5 is the one that goes.
             // The next row separates the two by leaving the box visible.
             e.moduleSync = e.moduleReporting = e.moduleCTI = e.moduleOutlook = false;
             s.anyModuleBoxVisible = false;
         },
         "0,1,2,3,4,7,8", "0,1,2,3,4"},
        {"a box but none of the modules pages count",
         [](TUserPagesEnv &e, TUserPagesState &) {
             // The box stays visible, yet page 5 is hidden: the project-time and workgroup
             // modules, which are still on, do not count for it. Page 8 and the inner pages go
             // because moduleWorktime is off too.
             e.moduleSync = e.moduleReporting = e.moduleCTI = e.moduleOutlook = e.moduleWorktime = false;
         },
         "0,1,2,3,4,7", ""},
    };
    for (const Case &c : cases) {
        // Environment and state are built anew for each row, so no change carries over and the
        // rows can be reordered freely.
        TUserPagesEnv env = fullEnv();
        TUserPagesState state = savedOther();
        c.change(env, state);
        const TUserPagesVisibility v = UserPagesVisibility(env, state);
        EXPECT_EQ(shownPages(v), QString::fromLatin1(c.pages)) << c.name;
        EXPECT_EQ(shownWorktimePages(v), QString::fromLatin1(c.worktimePages)) << c.name;
        // The totals have no column of their own in the table. They must agree with the visibility
        // of the work-times page in each case, whatever that is.
        EXPECT_EQ(v.worktimeTotals, v.worktimePages[uwpWorktimes]) << c.name;
    }
}

TEST(UserPageRules, TheModulesPageNeedsOneOfItsBoxes)
{
    TUserPagesState state = savedOther();
    EXPECT_TRUE(UserPagesVisibility(fullEnv(), state).pages[upModules]);
    // The modules are all still on, so the missing box alone hides the page. The table above has
    // the opposite case, a box without a counting module.
    state.anyModuleBoxVisible = false;
    EXPECT_FALSE(UserPagesVisibility(fullEnv(), state).pages[upModules]);
}

TEST(UserPageRules, TheBoxesOfTheWorkgroupPageAndTheEnabling)
{
    // Covers the flags that the page table does not look at: the two boxes, the enabling of the
    // workgroup page and the administrator message.
    TUserPagesEnv env = fullEnv();
    TUserPagesState state = savedOther();
    TUserPagesVisibility v = UserPagesVisibility(env, state);
    EXPECT_TRUE(v.assignWorkgroupProjectsVisible);
    EXPECT_TRUE(v.notifyWorkgroupVisible);
    EXPECT_FALSE(v.notifyWorkgroupEnabled);
    EXPECT_TRUE(v.workgroupsPageEnabled);
    EXPECT_FALSE(v.adminMessage);
    // The notify box depends on the assign box. It was visible but disabled while the assign box
    // was unchecked, and this check mark enables it.
    state.assignWorkgroupProjectsChecked = true;
    state.adminChecked = true;
    v = UserPagesVisibility(env, state);
    EXPECT_TRUE(v.notifyWorkgroupEnabled);
    EXPECT_TRUE(v.adminMessage);

    // Without the project-time module the assign box is hidden although its check mark is still
    // set in state. A hidden mark must not count, so the notify box stays visible but is disabled
    // again.
    env.moduleProjecttime = false;
    v = UserPagesVisibility(env, state);
    EXPECT_FALSE(v.assignWorkgroupProjectsVisible);
    EXPECT_TRUE(v.notifyWorkgroupVisible);
    EXPECT_FALSE(v.notifyWorkgroupEnabled);

    // rightWorkgroupsView is still set, so this tests the enabling of the page and not its
    // visibility.
    env.rightUserNew = false;
    EXPECT_FALSE(UserPagesVisibility(env, state).workgroupsPageEnabled);
}

TEST(UserPageRules, AHiddenActivePageFallsBackToTheFirst)
{
    TUserPagesEnv env = fullEnv();
    TUserPagesState state = savedOther();
    const TUserPagesVisibility all = UserPagesVisibility(env, state);
    EXPECT_EQ(UserPagesActivePage(all, upWorktime), upWorktime);
    // Access mode 1 hides the work-time page, which was a valid active page in the first
    // visibility. The projects page remains visible and therefore remains active.
    state.accessmode = 1;
    const TUserPagesVisibility projectOnly = UserPagesVisibility(env, state);
    EXPECT_EQ(UserPagesActivePage(projectOnly, upWorktime), upUser);
    EXPECT_EQ(UserPagesActivePage(projectOnly, upProjects), upProjects);
    // -1 and 42 lie outside the page range. The fallback has to test the range before it looks up
    // a flag, or it would read past the array.
    EXPECT_EQ(UserPagesActivePage(projectOnly, -1), upUser);
    EXPECT_EQ(UserPagesActivePage(projectOnly, 42), upUser);
}

TEST(UserPageRules, ThePageChangeDecision)
{
    struct Case {
        const char *login;
        int loginmode;
        bool isNew;
        bool toUserPage;
        TUserPageChange expected;
    };
    // The name is tested first: an empty one is refused in login modes 0 and 3 even on the way to
    // the user page, and blanks count as empty. Modes 1 and 2 need no name. After that only a new
    // user who leaves for another page is asked to save; a saved user, or a move to the user page,
    // is accepted.
    const Case cases[]{
        {"  ", 0, false, false, TUserPageChange::NeedLoginname},
        {"", 3, true, true, TUserPageChange::NeedLoginname},
        {"", 1, true, false, TUserPageChange::AskSave},     // no login: no name needed
        {"", 2, false, false, TUserPageChange::Accept},
        {"MEIER", 0, true, false, TUserPageChange::AskSave},
        {"MEIER", 0, true, true, TUserPageChange::Accept},
        {"MEIER", 0, false, false, TUserPageChange::Accept},
    };
    for (const Case &c : cases) {
        const TUserPageChangeInput in{QString::fromLatin1(c.login), c.loginmode, c.isNew, c.toUserPage};
        EXPECT_EQ(UserPageChangeDecision(in), c.expected) << c.login << " " << c.loginmode << " " << c.isNew;
    }
}

class UserPageQueryTest : public ::testing::Test {
protected:
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    // Declared after notifier because members are initialised in declaration order and this one is
    // built from it. It is also destroyed first.
    ScopedNotifier scopedNotifier{notifier};
    int saves = 0;
    bool saveResult = true;
    // Stands in for the dialog's save. It reads saveResult when it is called, so a test can still
    // change the result after the fixture is built, and it counts the calls in saves.
    std::function<bool()> save = [this] {
        ++saves;
        return saveResult;
    };
    // By the decision table above this input gives AskSave: a name is present, the user is new and
    // the target is not the user page.
    const TUserPageChangeInput newUser{QStringLiteral("MEIER"), 0, true, false};
};

TEST_F(UserPageQueryTest, ANewUserIsAskedAndNoKeepsThePageWithoutSaving)
{
    // The scripted answer to the question. With No the save must not run, and the false result
    // keeps the dialog on its page.
    notifier->answers = {mrNo};
    EXPECT_FALSE(UserPageChangeQuery(nullptr, newUser, save));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Sie müssen den Mitarbeiter erst speichern bevor Sie weitere Zuweisungen vornehmen "
                             "können.\r\n\r\nWollen Sie die Änderungen nun speichern?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Änderungen speichern"));
    EXPECT_EQ(notifier->messages[0].icon, QStringLiteral("icoSave"));
    EXPECT_EQ(notifier->messages[0].dontAskAgainKey, QStringLiteral("{DCDAD7AC-8314-45C1-904F-8FCDBF990DE8}"));
    EXPECT_EQ(saves, 0);
}

TEST_F(UserPageQueryTest, YesTakesTheResultOfTheSave)
{
    // The result of the save becomes the result of the query, so a save that fails without an
    // exception also stops the page change.
    for (bool result : {true, false}) {
        // Answer and counter are set again in each round, so the second round does not depend on
        // what the first one left behind.
        notifier->answers = {mrYes};
        saveResult = result;
        saves = 0;
        EXPECT_EQ(UserPageChangeQuery(nullptr, newUser, save), result);
        EXPECT_EQ(saves, 1);
    }
}

TEST_F(UserPageQueryTest, AnErrorOfTheSaveIsShownAndRefuses)
{
    notifier->answers = {mrYes};
    // The exception has to be caught inside the query; if it came through, the test would fail
    // here. It counts as a refusal, like a save that returns false.
    EXPECT_FALSE(UserPageChangeQuery(nullptr, newUser, [] () -> bool { throw std::runtime_error("Verbindung weg"); }));
    // The first message is the question whether to save, the second the text of the exception.
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages[1].text, QStringLiteral("Verbindung weg"));
}

TEST_F(UserPageQueryTest, AMissingLoginNameIsToldAndFocused)
{
    int focused = 0;
    // The message comes without a question, so no answer is scripted. The focus callback runs once
    // and the save is not tried.
    EXPECT_FALSE(UserPageChangeQuery(nullptr, {QString(), 0, false, false}, save, [&] { ++focused; }));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Bitte geben Sie erst einen Benutzernamen ein."));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Mitarbeiterverwaltung"));
    EXPECT_EQ(focused, 1);
    EXPECT_EQ(saves, 0);
    // a saved user with a name passes silently
    notifier->messages.clear();
    // The focus callback is left out here, which the signature allows.
    EXPECT_TRUE(UserPageChangeQuery(nullptr, {QStringLiteral("MEIER"), 0, false, false}, save));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST(UserPageRules, WhatEachSheetSetsUpAndReads)
{
    // QList compares in order, so the sequence is part of what is expected: the vacation accounts
    // come before the absences.
    EXPECT_EQ(UserPagesListsToInitialize(TUserSheet::Vacation), (QList<TUserPageList>{uplVacationaccounts, uplAbsences}));
    EXPECT_EQ(UserPagesListsToInitialize(TUserSheet::Workgroups), QList<TUserPageList>{uplWorkgroups});
    EXPECT_TRUE(UserPagesListsToInitialize(TUserSheet::Reports).isEmpty());
    EXPECT_TRUE(UserPagesListsToInitialize(TUserSheet::Modules).isEmpty());

    // "Arbeitszeiterfassung" reads its active work-time page: the stamps, then the totals
    TUserPageRead r = UserPagesRead(TUserSheet::Worktime, uwpWorktimes, true);
    EXPECT_EQ(r.lists, (QList<TUserPageList>{uplWorktimestamps, uplWorktimeTotals}));
    r = UserPagesRead(TUserSheet::Worktime, uwpEmployments, true);
    EXPECT_EQ(r.lists, QList<TUserPageList>{uplEmployments});
    // The report sheet reads no list and asks for a recalculation instead.
    r = UserPagesRead(TUserSheet::Reports, 0, true);
    EXPECT_TRUE(r.recalcReports);
    EXPECT_TRUE(r.lists.isEmpty());
    // Without permission the result has no lists and sets timesRefused, so the caller can tell a
    // refusal from a sheet that has nothing to read, such as the user sheet below.
    r = UserPagesRead(TUserSheet::Times, 0, false);
    EXPECT_TRUE(r.timesRefused);
    EXPECT_TRUE(r.lists.isEmpty());
    r = UserPagesRead(TUserSheet::Times, 0, true);
    EXPECT_EQ(r.lists, QList<TUserPageList>{uplTimes});
    EXPECT_TRUE(UserPagesRead(TUserSheet::User, 0, true).lists.isEmpty());
    EXPECT_EQ(UserPagesTimesRefusedText(),
              QStringLiteral("Sie haben keine Berechtigung die Zeiten dieses Mitarbeiters zu sehen."));
}

TEST(UserPageRules, TheWorkgroupListTakesTheBoxesOnlyWhereTheyShow)
{
    const QString key = QStringLiteral("{00000000-0000-4000-8000-000000000007}");
    TUserWorkgroupsBinding b = UserPagesWorkgroupsBinding(key, true, true, true, true);
    EXPECT_EQ(b.masterUser_nr, key);
    EXPECT_TRUE(b.assignWorkgroupProjectsToNewUsers);
    EXPECT_TRUE(b.notifyUsers);
    // Two of the four flags drop to false while the other two stay true, and both results fall. A
    // check mark on a box that does not show is ignored.
    b = UserPagesWorkgroupsBinding(key, false, true, false, true);
    EXPECT_FALSE(b.assignWorkgroupProjectsToNewUsers);
    EXPECT_FALSE(b.notifyUsers);
}

TEST(UserPageRules, TheMonthStepsAcrossTheYear)
{
    struct Case {
        TUserMonth from, previous, next;
    };
    // Months run from 1 to 12 here. December 2026 steps on to January 2027, and January 2026 steps
    // back to December 2025.
    const Case cases[]{
        {{2026, 12}, {2026, 11}, {2027, 1}},
        {{2026, 1}, {2025, 12}, {2026, 2}},
        {{2026, 3}, {2026, 2}, {2026, 4}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(UserPagesPreviousMonth(c.from), c.previous) << c.from.year << "-" << c.from.month;
        EXPECT_EQ(UserPagesNextMonth(c.from), c.next) << c.from.year << "-" << c.from.month;
    }
    EXPECT_EQ(UserPagesCurrentMonth(QDate(2026, 3, 10)), (TUserMonth{2026, 3}));
    // List indices start at 0, so index 11 is December. An index of -1, no selection, gives
    // January, since -1 + 1 would be month 0, which no date has.
    EXPECT_EQ(UserPagesMonthOfIndex(11), 12);
    EXPECT_EQ(UserPagesMonthOfIndex(-1), 1);
}

TEST(UserPageRules, TheWorkTimeListsGetTheMonth)
{
    const QString key = QStringLiteral("{00000000-0000-4000-8000-000000000007}");
    // The last argument is a list index and not a month: 1 becomes month 2 in the binding.
    const TUserWorktimeTotalsBinding totals = UserPagesWorktimeTotalsBinding(key, QStringLiteral("x"), 2028, 1);
    EXPECT_EQ(totals.year, 2028);
    EXPECT_EQ(totals.month, 2);
    EXPECT_EQ(totals.filterText, QStringLiteral("x"));
    // February of a leap year ends on the 29th
    const TUserWorktimestampsBinding stamps = UserPagesWorktimestampsBinding(key, QString(), 2028, 1);
    EXPECT_EQ(stamps.from.toQDate(), QDate(2028, 2, 1));
    EXPECT_EQ(stamps.till.toQDate(), QDate(2028, 2, 29));
    EXPECT_EQ(stamps.masterUser_nr, key);
    // No selection falls back to January, whose last day is the 31st.
    EXPECT_EQ(UserPagesWorktimestampsBinding(key, QString(), 2026, -1).till.toQDate(), QDate(2026, 1, 31));
}

TEST(UserPageRules, TheVacationDaysTakenFollowTheSelectedAccount)
{
    const QString key = QStringLiteral("{00000000-0000-4000-8000-000000000007}");
    // A selected account's year wins over the day that is passed in: 2025 stays although the day
    // lies in 2026.
    TUserAbsencesBinding b = UserPagesAbsencesBinding(key, 2025, QDate(2026, 3, 10));
    EXPECT_EQ(b.filterYear, 2025);
    EXPECT_EQ(b.caption, QStringLiteral("Genommene Urlaubstage 2025"));
    // Year 0 stands for no selected account. The year is then taken from the day, and the caption
    // follows the same year as the filter.
    b = UserPagesAbsencesBinding(key, 0, QDate(2026, 3, 10));
    EXPECT_EQ(b.filterYear, 2026);
    EXPECT_EQ(b.caption, QStringLiteral("Genommene Urlaubstage 2026"));
    const QStringList types = b.filterAbsencetype_nr.split(u';');
    // An assertion and not an expectation, because first() and last() must not be called on an
    // empty list. The exact count also rules out a trailing semicolon, which would add an empty
    // 14th entry.
    ASSERT_EQ(types.size(), 13);
    EXPECT_EQ(types.first(), QStringLiteral("{3BA9E55A-04F6-41FC-9304-6EFBD6362904}"));
    EXPECT_EQ(types.last(), QStringLiteral("{3A53D27B-E83C-48EA-A66C-9EC888B13695}"));
}

TEST(UserPageRules, TheReportFileName)
{
    struct Case {
        const char *title, *name, *month, *expected;
    };
    // Title, name and "year-month" are joined by underscores, and an empty title or name drops out
    // together with its separator. An empty month leaves "2026-". The dot, the slash and the angle
    // brackets each turn into one underscore, so "Dr. Max Meier" becomes "Dr_ Max Meier".
    const Case cases[]{
        {"Monatsübersicht", "Anna Berg", "März", "Monatsübersicht_Anna Berg_2026-März"},
        {"Übersicht Kommt/Geht", "Anna Berg", "März", "Übersicht Kommt_Geht_Anna Berg_2026-März"},
        {"", "Dr. Max Meier", "", "Dr_ Max Meier_2026-"},
        {"Monatsübersicht", "", "< Ganzes Jahr >", "Monatsübersicht_2026-_ Ganzes Jahr _"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(UserReportFileName(QString::fromUtf8(c.title), QString::fromUtf8(c.name), 2026,
                                     QString::fromUtf8(c.month)),
                  QString::fromUtf8(c.expected))
            << c.title;
    EXPECT_EQ(UserReportViews(), (QStringList{QStringLiteral("Monatsübersicht"), QStringLiteral("Übersicht Kommt/Geht")}));
    // The argument is an index into UserReportViews(): the month choice is hidden for the monthly
    // overview at 0 and shown for the second view at 1. Reordering the views would have to change
    // this rule too.
    EXPECT_FALSE(UserReportMonthVisible(0));
    EXPECT_TRUE(UserReportMonthVisible(1));
}

TEST(UserPageRules, TheCaptions)
{
    EXPECT_EQ(UserPageCaption(upWorktime), QStringLiteral("Arbeitszeiterfassung"));
    EXPECT_EQ(UserPageCaption(upModules), QStringLiteral("Zusatzmodule"));
    EXPECT_EQ(UserWorktimePageCaption(uwpOvertimes), QStringLiteral("Überstundenkonto"));
    EXPECT_EQ(UserStampsPageCaption(uspWorktimestamps), QStringLiteral("Zeitstempel"));
    // 9 is one past the last page and gives an empty caption.
    EXPECT_TRUE(UserPageCaption(9).isEmpty());
}

} // namespace kl::test
