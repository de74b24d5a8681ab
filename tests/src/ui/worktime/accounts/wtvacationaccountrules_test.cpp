// The vacation accounts without widgets: the list's statement (master tokens,
// name filter, visibility, one account, order), the cells of hours and days
// accounts, group keys and captions, the command rules, the years and the
// question of a year change, when the dialog's "&Jahreswechsel" shows, the
// bonus-day addition, the dialog's state and a new account's values.
#include "wtvacationaccountrules.h"

#include "kl_sysutils.h"

#include "wtlistsql_testing.h"

#include <gtest/gtest.h>

namespace kl::test {

using namespace kl::wtlisttest;

namespace {

// Checks the rule functions behind the vacation-account list and dialog by calling them with
// hand-built inputs, without a database or a window. Statements are compared as text together with
// their bound parameters, so a value that slipped into the text would be noticed. The command and
// dialog rules take a plain state struct and return what is enabled, visible or captioned; their
// tests start from one state and change a few fields at a time. The helpers filter() and account()
// supply the common starting values, and a test overrides just what it is about.
const QString kA = QStringLiteral("{0B100000-0000-4000-8000-000000000001}");
const QString kB = QStringLiteral("{0B100000-0000-4000-8000-000000000002}");
const QString kAccount = QStringLiteral("{0B200000-0000-4000-8000-000000000001}");

// Master, name, grouping and sorting keep their defaults. An empty master key adds no condition,
// unlike a master text without a usable key, which matches nothing.
TWTVacationAccountFilter filter()
{
    TWTVacationAccountFilter f;
    f.databaseType = kldbtSQLite;
    // an administrator who sees every account
    f.visibility.mode = klvmAll;
    f.visibility.rightAll = true;
    return f;
}

// The day and hour figures describe the same account at 8 hours a day: 2.5 days are 20 h, 27.5 are
// 220 h and 30 are 240 h. The type passed in thus changes the unit shown and not the amount.
TVacationaccountRec account(TWTVacationaccountType type)
{
    TVacationaccountRec r;
    r.Nodetype = ntvaVacationaccount;
    r.username = QStringLiteral("Erika Muster");
    r.year = 2026;
    r.accounttype = type;
    r.date_begin = EncodeDate(2026, 1, 1);
    r.date_end = EncodeDate(2026, 12, 31);
    r.daystaken = 2.5;
    r.daysleft = 27.5;
    r.daysentitlement = 30;
    r.dayslastyear = 0;
    r.hourstaken = 20;
    r.hoursleft = 220;
    r.hoursentitlement = 240;
    r.hourslastyear = 0;
    r.bonusdaysspecial = 1;
    return r;
}

} // namespace

// Uses the unchanged filter, so what is compared here is the bare statement to which the other
// tests add their conditions.
TEST(WTVacationAccountSQL, TheListJoinsTheEmployeeAndReadsOnlyLiveAccounts)
{
    const TWTVacationAccountSQL sql = WTVacationAccountListSQL(filter());
    ASSERT_TRUE(sql.valid);
    EXPECT_TRUE(sql.sql.startsWith(QStringLiteral("select va.*, "))) << sql.sql.toStdString();
    EXPECT_TRUE(sql.sql.contains(QStringLiteral(" as username  from vacationaccounts va, users u  where "
                                                "va.storniert is null and u.user_nr = va.user_nr ")))
        << sql.sql.toStdString();
    // Also fixes the default order, by name and ascending. WTVacationAccountSortOrder ends with
    // one blank and the list statement adds the second.
    EXPECT_TRUE(sql.sql.endsWith(QStringLiteral(" order by u.lastname,u.firstname, va.user_nr asc  ")))
        << sql.sql.toStdString();
    // Without a master, a name or a restricted reader no condition needs a value.
    EXPECT_TRUE(sql.params.isEmpty());
}

// The master text may hold several keys separated by semicolons. Tokens that are no key are
// dropped one by one, and when none is left the condition becomes "(1 = 0)": an unusable master
// then lists nothing instead of everyone's accounts.
TEST(WTVacationAccountSQL, EveryMasterTokenThatIsAKeyIsBoundAndTheOthersAreSkipped)
{
    const struct {
        QString master;
        QStringList bound;
        const char *condition;
    } cases[] = {
        {kA, {kA}, "va.user_nr in (:vamaster0)"},
        {kA + QStringLiteral(";x;") + kB, {kA, kB}, "va.user_nr in (:vamaster0, :vamaster1)"},
        {QStringLiteral("x';delete from users;--"), {}, "(1 = 0)"},
    };
    for (const auto &c : cases) {
        TWTVacationAccountFilter f = filter();
        f.masterUser_nr = c.master;
        const TWTVacationAccountSQL sql = WTVacationAccountListSQL(f);
        EXPECT_TRUE(sql.sql.contains(QString::fromLatin1(c.condition))) << sql.sql.toStdString();
        EXPECT_FALSE(sql.sql.contains(QStringLiteral("delete"))) << sql.sql.toStdString();
        // The bound values are compared as a list, so their number and order count too: in the
        // second case kB must follow kA directly, with no gap for "x".
        QStringList bound;
        for (const auto &p : sql.params)
            bound << p.second.toString();
        EXPECT_EQ(bound, c.bound) << c.master.toStdString();
    }
    // The key made of ones is passed over as well, although it has the form of a GUID, so the
    // third token is the employee returned.
    EXPECT_EQ(WTVacationAccountMasterUser(QStringLiteral("x;{11111111-1111-1111-1111-111111111111};") + kB), kB);
    EXPECT_TRUE(WTVacationAccountMasterUser(QStringLiteral("x;y")).isEmpty());
}

// Combines the name filter with the read of a single account and checks that both reach the
// statement as parameters. The blanks around the name are trimmed before the percent signs are
// added: " mus'ter " becomes "%mus'ter%".
TEST(WTVacationAccountSQL, NameFilterAndOneAccountAreBound)
{
    TWTVacationAccountFilter f = filter();
    f.username = QStringLiteral(" mus'ter ");
    const TWTVacationAccountSQL one = WTVacationAccountListSQL(f, kAccount);
    ASSERT_TRUE(one.valid);
    EXPECT_EQ(paramNames(one), (QStringList{QStringLiteral("vaname1"), QStringLiteral("vaname2"),
                                            QStringLiteral("vaname3"), QStringLiteral("vakey")}));
    EXPECT_EQ(param(one, QStringLiteral("vakey")).toString(), kAccount);
    EXPECT_EQ(param(one, QStringLiteral("vaname1")).toString(), QStringLiteral("%mus'ter%"));
    // The apostrophe would end a string literal if the name stood in the text. The search ignores
    // case, so a copy converted to upper case would be found too.
    EXPECT_FALSE(one.sql.contains(QStringLiteral("mus'ter"), Qt::CaseInsensitive));
    EXPECT_TRUE(one.sql.contains(QStringLiteral("va.vacationaccount_nr = :vakey")));

    // a key that is no GUID reads nothing at all
    EXPECT_FALSE(WTVacationAccountListSQL(f, QStringLiteral("1 or 1=1")).valid);
}

TEST(WTVacationAccountSQL, TheSharedVisibilityRestrictsEveryRead)
{
    // without a visibility right: the own accounts only
    TWTVacationAccountFilter own = filter();
    // The mode stays at "all" from filter(); without a matching right it has no effect and the
    // reader falls back to her own accounts.
    own.visibility.rightAll = false;
    EXPECT_TRUE(WTVacationAccountListSQL(own).sql.contains(QStringLiteral("(u.user_nr = :kluser_nr)")));
    // Reading one account by its key is restricted in the same way, so knowing a key does not open
    // someone else's account.
    EXPECT_TRUE(WTVacationAccountListSQL(own, kAccount).sql.contains(QStringLiteral("(u.user_nr = :kluser_nr)")));
    // the supervisor sees the employees of today's employments he supervises
    TWTVacationAccountFilter supervisor = filter();
    supervisor.visibility.rightAll = false;
    supervisor.visibility.rightSupervisor = true;
    // The supervisor's view needs both the right set above and this mode.
    supervisor.visibility.mode = klvmInChargeOfEmployee;
    // The date is an input rather than taken from the clock, and it is bound as visdate; this
    // keeps the result the same on whatever day the test runs.
    supervisor.visibility.today = QDate(2026, 3, 10);
    const TWTVacationAccountSQL sql = WTVacationAccountListSQL(supervisor);
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("vem.supervisor_nr = :kluser_nr"))) << sql.sql.toStdString();
    EXPECT_TRUE(paramNames(sql).contains(QStringLiteral("visdate")));
    // with the right to see all: no restriction
    EXPECT_FALSE(WTVacationAccountListSQL(filter()).sql.contains(QStringLiteral(":kluser_nr")));
}

// When grouped by employee, a column such as the days left does not sort by its own values: the
// order is then employee and year, which keeps the accounts of one employee together. Sorting by
// name adds user_nr, so that two employees of the same name do not get mixed.
TEST(WTVacationAccountSQL, SortOrderFollowsGroupingAndColumn)
{
    const struct {
        TqvWTTreeVacationaccountsGroupBy group;
        int column;
        Qt::SortOrder order;
        const char *expected;
    } cases[] = {
        {wtgbvaNone, wtvacUsername, Qt::AscendingOrder, "u.lastname,u.firstname, va.user_nr asc "},
        {wtgbvaNone, wtvacYear, Qt::DescendingOrder, "va.{id year} desc "},
        {wtgbvaUser, wtvacVacationLeft, Qt::AscendingOrder, "va.user_nr,va.{id year} asc "},
        {wtgbvaUser, wtvacUsername, Qt::DescendingOrder, "u.lastname,u.firstname, va.user_nr desc "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WTVacationAccountSortOrder(c.group, c.column, c.order), QString::fromLatin1(c.expected));
}

TEST(WTVacationAccountTexts, HoursAccountsShowHoursAndDaysAccountsDaysWhileBonusDaysAreAlwaysDays)
{
    // The whole row is compared, which pins the position of each cell; the wtvac constants used as
    // indexes below depend on that order. The last three cells stay in days even for an hours
    // account.
    EXPECT_EQ(WTVacationAccountCells(account(wtvaHours)),
              (QStringList{QStringLiteral("Erika Muster"), QStringLiteral("2026"), QStringLiteral("Stunden"),
                           QStringLiteral("01.01.2026"), QStringLiteral("31.12.2026"), QStringLiteral(" "),
                           QStringLiteral("20,00 h"), QStringLiteral("220,00 h"), QStringLiteral("240,00 h"),
                           QStringLiteral("0,00 h"), QStringLiteral("1,00 Tg."), QStringLiteral("0,00 Tg."),
                           QStringLiteral("0,00 Tg.")}));
    const QStringList days = WTVacationAccountCells(account(wtvaDays));
    EXPECT_EQ(days[wtvacAccountType], QStringLiteral("Tage"));
    EXPECT_EQ(days[wtvacVacationTaken], QStringLiteral("2,50 Tg."));
    EXPECT_EQ(days[wtvacVacationLeft], QStringLiteral("27,50 Tg."));
    EXPECT_EQ(days[wtvacVacationSpecial], QStringLiteral("1,00 Tg."));
}

// The joined name can begin with blanks and a dot, which are removed before it is shown or used as
// a key. Names that differ only in such leading characters thus fall into one group.
TEST(WTVacationAccountTexts, GroupKeysAndCaptionsOfEmployees)
{
    EXPECT_EQ(WTVacationAccountUsername(QStringLiteral(" . Erika Muster")), QStringLiteral("Erika Muster"));
    EXPECT_EQ(WTVacationAccountGroupKey(QStringLiteral("  Erika Muster")), QStringLiteral("Erika Muster"));
    // Nothing is left after the removal, so the account goes to the group without an employee.
    EXPECT_EQ(WTVacationAccountGroupKey(QStringLiteral(" .")), QStringLiteral("< ohne Mitarbeiter >"));
    EXPECT_EQ(WTVacationAccountGroupCaption(QStringLiteral(" Erika Muster "), true, QString()),
              QStringLiteral("Erika Muster"));
    // A text in the third argument wins over the account's own name.
    EXPECT_EQ(WTVacationAccountGroupCaption(QStringLiteral("Erika Muster"), true, QStringLiteral("Gast 7")),
              QStringLiteral("Gast 7"));
    // The flag decides, not the name: with false the name is ignored even though one is given.
    EXPECT_EQ(WTVacationAccountGroupCaption(QStringLiteral("Erika Muster"), false, QString()),
              QStringLiteral("< ohne Mitarbeiter >"));
    EXPECT_EQ(WTVacationAccountGroupByCaption(wtgbvaUser), QStringLiteral("G:Mitarbeiter"));
    EXPECT_EQ(WTVacationAccountGroupByCaption(wtgbvaNone), QStringLiteral("Gruppierung"));
    // A node without children gets no "(0)" behind its caption.
    EXPECT_EQ(WTVacationAccountChildCountText(0), QString());
    EXPECT_EQ(WTVacationAccountChildCountText(3), QStringLiteral("(3)"));
}

TEST(WTVacationAccountTexts, TheDeleteQuestionNamesOneAccountWithItsYear)
{
    EXPECT_EQ(WTVacationAccountDeleteQuestion(1, QStringLiteral("Erika Muster"), 2025),
              QStringLiteral("Wollen Sie das Urlaubskonto\r\n\r\n\"Erika Muster 2025\"\r\n\r\nwirklich löschen?"));
    // The name is cut to 80 characters before the year is added, so 100 letters still leave the
    // year readable at the end.
    EXPECT_EQ(WTVacationAccountDeleteQuestion(1, QString(100, u'x'), 2025),
              QStringLiteral("Wollen Sie das Urlaubskonto\r\n\r\n\"%1 2025\"\r\n\r\nwirklich löschen?")
                  .arg(QString(80, u'x')));
    // With more than one account the name and year passed in are not used.
    EXPECT_EQ(WTVacationAccountDeleteQuestion(2, QStringLiteral("Erika Muster"), 2025),
              QStringLiteral("Wollen Sie die 2 Urlaubskonten wirklich löschen?"));
}

TEST(WTVacationAccountCommands, EnablingFollowsRightsFocusAndTheMasterAccounts)
{
    // A state in which the commands of the list are allowed; the cases below take single
    // conditions away from it. A false result can then be traced to the field that was changed.
    TWTVacationAccountCommandState all;
    all.rightView = all.rightCreate = all.rightEdit = all.rightDelete = all.rightAbsenceCreate = true;
    all.masterSet = true;
    all.accountFocused = true;
    all.accountCount = 2;
    all.sqlRead = true;
    all.hasNodes = true;
    all.masterHasLastYear = true;

    const struct {
        const char *name;
        // Changes a copy of the full state; an empty function keeps it as it is and shows the
        // command enabled.
        std::function<void(TWTVacationAccountCommandState &)> change;
        int command;
        bool enabled;
    } cases[] = {
        {"new with master", [](auto &) {}, pmcvaNew, true},
        {"new without master", [](auto &s) { s.masterSet = false; }, pmcvaNew, false},
        {"new without master but listing all", [](auto &s) { s.masterSet = false; s.displayWithoutMaster = true; },
         pmcvaNew, true},
        {"new without create right", [](auto &s) { s.rightCreate = false; }, pmcvaNew, false},
        {"new read-only", [](auto &s) { s.readOnly = true; }, pmcvaNew, false},
        {"edit with the create right only", [](auto &s) { s.rightView = s.rightEdit = false; }, pmcvaEdit, true},
        {"edit without rights", [](auto &s) { s.rightView = s.rightEdit = s.rightCreate = false; }, pmcvaEdit, false},
        {"edit on a group row", [](auto &s) { s.accountFocused = false; }, pmcvaEdit, false},
        {"delete", [](auto &) {}, pmcvaDelete, true},
        {"delete switched off", [](auto &s) { s.disabledDelete = true; }, pmcvaDelete, false},
        {"print with rows", [](auto &) {}, pmcvaPrint, true},
        {"print before a read", [](auto &s) { s.sqlRead = false; }, pmcvaPrint, false},
        {"vacation entry", [](auto &) {}, pmcvaVacationAdd, true},
        {"vacation entry on a closed account", [](auto &s) { s.focusedClosed = true; }, pmcvaVacationAdd, false},
        {"vacation entry without the absence right", [](auto &s) { s.rightAbsenceCreate = false; }, pmcvaVacationAdd,
         false},
        {"year of the focused account", [](auto &) {}, pmcvaFinalizeVacationAccount, true},
        {"year of a closed account", [](auto &s) { s.focusedClosed = true; }, pmcvaFinalizeVacationAccount, false},
        {"year without master", [](auto &s) { s.masterSet = false; }, pmcvaFinalizeVacationAccount, false},
        {"last year open", [](auto &) {}, pmcvaFinalizeVacationAccountCurrentYear, true},
        {"last year closed", [](auto &s) { s.masterLastYearClosed = true; }, pmcvaFinalizeVacationAccountCurrentYear,
         false},
        {"no account last year", [](auto &s) { s.masterHasLastYear = false; },
         pmcvaFinalizeVacationAccountCurrentYear, false},
        {"a disabled tree", [](auto &s) { s.treeEnabled = false; }, pmcvaRefresh, false},
        {"export does nothing", [](auto &) {}, pmcvaExportToExcel, false},
    };
    for (const auto &c : cases) {
        // A fresh copy for each case, otherwise a right taken away once would be missing in all
        // later cases.
        TWTVacationAccountCommandState s = all;
        c.change(s);
        EXPECT_EQ(WTVacationAccountCheckEnabled(s, c.command), c.enabled) << c.name;
    }
}

// Runs through one state that is changed step by step, so a check also depends on the assignments
// above it and the order of the lines matters.
TEST(WTVacationAccountCommands, VisibilityFollowsRightsAndTheAccountsOfThisYear)
{
    TWTVacationAccountCommandState s;
    s.rightView = true;
    s.masterSet = true;
    EXPECT_TRUE(WTVacationAccountCheckVisible(s, pmcvaFinalizeVacationAccountCurrentYear));
    // An account for the current year means that the change from last year has already been made,
    // so its button disappears.
    s.masterHasCurrentYear = true;
    EXPECT_FALSE(WTVacationAccountCheckVisible(s, pmcvaFinalizeVacationAccountCurrentYear));
    EXPECT_FALSE(WTVacationAccountCheckVisible(s, pmcvaFinalizeVacationAccount));
    s.accountFocused = true;
    // The command for a single account needs the focus on one, and it stays visible although the
    // current year already exists.
    EXPECT_TRUE(WTVacationAccountCheckVisible(s, pmcvaFinalizeVacationAccount));
    EXPECT_FALSE(WTVacationAccountCheckVisible(s, pmcvaNew));
    EXPECT_TRUE(WTVacationAccountCheckVisible(s, pmcvaPrint));
    // A button hidden by the list's owner stays hidden even when rights alone would show it, as
    // they did one check earlier.
    s.hiddenButtons.insert(pmcvaPrint);
    EXPECT_FALSE(WTVacationAccountCheckVisible(s, pmcvaPrint));
    s.singleUser = true;
    EXPECT_FALSE(WTVacationAccountCheckVisible(s, pmcvaGroupByUser));

    TWTVacationAccountCommandState offered;
    offered.showGroupBy = true;
    offered.rightAbsenceCreate = true;
    // New, edit and delete are missing because their rights are not set, while the grouping and
    // the vacation entry are there through the two fields above. Both year changes are offered
    // without a focused account; whether they show is decided separately by
    // WTVacationAccountCheckVisible.
    EXPECT_EQ(WTVacationAccountAvailableCommands(offered),
              (std::set<int>{pmcvaRefresh, pmcvaOptionsOpenPopupMenu, pmcvaFinalizeVacationAccount,
                             pmcvaFinalizeVacationAccountCurrentYear, pmcvaExpandAll, pmcvaCollapseAll,
                             pmcvaGroupByOpenPopupmenu, pmcvaVacationAdd}));
}

// The first argument is the year of the chosen account, or 0 when the change does not start from
// one; the second is the current year. From an account the closed year is its own and the new one
// follows it; with 0 the current year is opened and the one before it closed.
TEST(WTVacationYearChange, TheYearsAndTheQuestionOfAChange)
{
    const TWTVacationYears fromAccount = WTVacationYearChangeYears(2025, 2026);
    EXPECT_EQ(fromAccount.newYear, 2026);
    EXPECT_EQ(fromAccount.closedYear, 2025);
    const TWTVacationYears fromLastYear = WTVacationYearChangeYears(0, 2026);
    EXPECT_EQ(fromLastYear.newYear, 2026);
    EXPECT_EQ(fromLastYear.closedYear, 2025);
    // The account's year counts, not today's: closing 2026 during 2026 opens 2027.
    EXPECT_EQ(WTVacationYearChangeYears(2026, 2026).newYear, 2027);

    EXPECT_EQ(WTVacationYearChangeQuestion(QStringLiteral("Erika Muster"), fromAccount, false),
              QStringLiteral("Wollen Sie wirklich für Mitarbeiter \"Erika Muster\" das Urlaubskonto 2025 "
                             "abschließen und das Jahr 2026 eröffnen?"));
    // The flag says that the next year already has an account, and only the verb at the end
    // changes with it.
    EXPECT_TRUE(WTVacationYearChangeQuestion(QStringLiteral("Erika Muster"), fromAccount, true)
                    .endsWith(QStringLiteral("das Jahr 2026 aktualisieren?")));
    EXPECT_EQ(WTVacationNoOpenAccountText(2025, QStringLiteral("Erika Muster")),
              QStringLiteral("Es existiert kein offenes Urlaubskonto 2025 für Mitarbeiter \"Erika Muster\"."));
    // Takes the current year and names the one before it, because that is the year being closed.
    EXPECT_EQ(WTVacationCurrentYearChangeCaption(2026), QStringLiteral("Urlaubsabschluss 2025"));
}

// The button belongs to the turn of the year: in January it shows on last year's account, in
// December on this year's. The expected pair is visible, then enabled. An account that is closed,
// or whose next year exists, keeps the button visible but disabled, as in the fourth and fifth
// cases.
TEST(WTVacationYearChange, TheDialogsButtonShowsInJanuaryAndDecember)
{
    const struct {
        TDateTime today;
        int year;
        bool nextYearExists;
        bool closed;
        TWTVacationYearButton expected;
    } cases[] = {
        {EncodeDate(2026, 1, 15), 2025, false, false, {true, true}},
        {EncodeDate(2026, 2, 15), 2025, false, false, {false, false}},
        {EncodeDate(2026, 12, 10), 2026, false, false, {true, true}},
        {EncodeDate(2026, 1, 15), 2025, true, false, {true, false}},
        {EncodeDate(2026, 1, 15), 2025, false, true, {true, false}},
        {EncodeDate(2026, 1, 15), 2026, false, false, {false, false}},
        {EncodeDate(2026, 12, 10), 2025, false, false, {false, false}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WTVacationYearChangeButton(c.today, c.year, c.nextYearExists, c.closed), c.expected)
            << DateToStr(c.today).toStdString() << " " << c.year;
}

// The limit of 99 applies to the number entered and not to the sum: 1 plus 150 gives 1 + 99 = 100.
// Negative entries take days away and stop at zero, so 3 with -5 gives 0, and half days already
// present are kept, as in 2.5 + 3 = 5.5.
TEST(WTVacationDialog, OneAdditionAddsAtMost99DaysAndTheFieldNeverGoesBelowZero)
{
    const struct {
        double current;
        int entered;
        double expected;
    } cases[] = {
        {0, 1, 1}, {2.5, 3, 5.5}, {0, 99, 99}, {1, 150, 100}, {3, -2, 1}, {3, -5, 0}, {0, -1, 0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(WTVacationBonusDaysAdd(c.current, c.entered), c.expected) << c.current << " + " << c.entered;
    EXPECT_EQ(WTVacationBonusDaysCaption(QStringLiteral("Sonderurlaub")), QStringLiteral("Sonderurlaub hinzufügen"));
}

// One input is changed from block to block and evaluated again, so closed, newMode and modified
// remain set for the later checks once they have been assigned.
TEST(WTVacationDialog, TheStateOfTheControls)
{
    TWTVacationAccountDialogInput in;
    in.year = 2025;
    in.accounttype = wtvaDays;
    in.rightEdit = true;
    in.hasUser = true;
    // A January day after the account's year, the condition under which the year change button
    // shows.
    in.today = EncodeDate(2026, 1, 15);
    TWTVacationAccountDialogState s = WTVacationAccountDialogState(in);
    EXPECT_EQ(s.caption, QStringLiteral("Urlaubskonto 2025"));
    EXPECT_EQ(s.pageThisYear, QStringLiteral("Urlaubstage 2025"));
    // The second page is for the year before the account's own, here 2025 - 1.
    EXPECT_EQ(s.pageLastYear, QStringLiteral("Urlaubstage 2024"));
    EXPECT_TRUE(s.detailEnabled);
    EXPECT_FALSE(s.fixedEnabled);     // an existing account keeps employee, year and dates
    EXPECT_FALSE(s.hoursRow);
    EXPECT_FALSE(s.saveEnabled);      // nothing changed
    EXPECT_EQ(s.cancelCaption, QStringLiteral("Schließen"));
    EXPECT_TRUE(s.yearChange.visible && s.yearChange.enabled);

    in.modified = true;
    in.newMode = true;
    in.accounttype = wtvaHours;
    s = WTVacationAccountDialogState(in);
    // The star marks unsaved changes; it needs modified and, as the last block shows, the edit
    // right.
    EXPECT_EQ(s.caption, QStringLiteral("Urlaubskonto 2025 (*)"));
    EXPECT_TRUE(s.fixedEnabled);
    EXPECT_TRUE(s.hoursRow);
    EXPECT_TRUE(s.saveEnabled);
    EXPECT_EQ(s.cancelCaption, QStringLiteral("Abbruch"));

    // a closed account: no year, dates or employee; no type or employee: no save
    in.closed = true;
    EXPECT_FALSE(WTVacationAccountDialogState(in).fixedEnabled);
    // Stands for no type chosen; this blocks saving and raises the warning that tells the user
    // why.
    in.accounttype = -1;
    EXPECT_FALSE(WTVacationAccountDialogState(in).saveEnabled);
    EXPECT_TRUE(WTVacationAccountDialogState(in).typeWarning);
    // The type is put back first, so that the missing employee alone accounts for the blocked save
    // and its warning.
    in.accounttype = wtvaDays;
    in.hasUser = false;
    EXPECT_FALSE(WTVacationAccountDialogState(in).saveEnabled);
    EXPECT_TRUE(WTVacationAccountDialogState(in).userWarning);

    // without the edit right: no mark, nothing to change
    in.rightEdit = false;
    // The input is still marked as modified, but without the edit right the caption carries no
    // star.
    s = WTVacationAccountDialogState(in);
    EXPECT_EQ(s.caption, QStringLiteral("Urlaubskonto 2025"));
    EXPECT_FALSE(s.detailEnabled);
    // administrators alone change the special days and the closing date
    EXPECT_FALSE(s.specialDaysEnabled || s.closingDateEnabled);
    // The edit right is still missing and the account is still closed here, so the administrator
    // flag by itself opens these two fields.
    in.admin = true;
    s = WTVacationAccountDialogState(in);
    EXPECT_TRUE(s.specialDaysEnabled && s.closingDateEnabled);
}

// The hours are the given days multiplied by the daily hours of 7.5: 30 days become 225, 28 become
// 210 and 2 become 15. They are filled next to the days, so both units are there whichever type
// the account has.
TEST(WTVacationDialog, ANewAccountTakesTheGivenDaysAndTheirHours)
{
    const TWTVacationAccountData a =
        WTNewVacationAccount(kAccount, kA, 2026, wtvaHours, 30, 28, 2, 7.5, QStringLiteral("{C0000000-0000-4000-8000-000000000001}"));
    EXPECT_EQ(a.vacationaccount_nr, kAccount);
    EXPECT_EQ(a.user_nr, kA);
    EXPECT_EQ(a.year, 2026);
    EXPECT_EQ(a.accounttype, int(wtvaHours));
    EXPECT_DOUBLE_EQ(a.daysentitlement, 30);
    // The days left are taken as given and not computed; the entitlement and the carry-over would
    // add up to 32.
    EXPECT_DOUBLE_EQ(a.daysleft, 28);
    EXPECT_DOUBLE_EQ(a.dayslastyear, 2);
    EXPECT_DOUBLE_EQ(a.daystaken, 0);
    EXPECT_DOUBLE_EQ(a.hoursentitlement, 225);
    EXPECT_DOUBLE_EQ(a.hoursleft, 210);
    EXPECT_DOUBLE_EQ(a.hourslastyear, 15);
    EXPECT_DOUBLE_EQ(a.bonusdaysspecial, 0);
    // The period is left at zero, which means no date has been set yet, although the year is
    // known.
    EXPECT_EQ(a.date_begin, TDateTime(0.0));
    EXPECT_EQ(a.creator_nr, QStringLiteral("{C0000000-0000-4000-8000-000000000001}"));
}

} // namespace kl::test
