// The overtime-account list's rules without widgets or database: the SELECT
// with its bound master tokens, name filter, record visibility and key, the
// order, the employee groups, the cell texts, the hint, the delete question
// and the command rules, with the accounting rule of "Abrechnen".
#include "wtovertimeaccountrules.h"

#include <gtest/gtest.h>

namespace kl {

namespace {

// Two well-formed keys that differ in their last digit, so a test that expects kA before kB
// notices swapped parameters.
const QString kA = QStringLiteral("{0A000000-0000-4000-8000-00000000000A}");
const QString kB = QStringLiteral("{0A000000-0000-4000-8000-00000000000B}");
// A well-formed GUID that the group rule treats as no employee: a row with it is captioned "< ohne
// Mitarbeiter >" although it carries a name.
const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// The neutral start: no master, no name filter and full visibility. A SELECT built from it binds
// no parameters, so the parameter counts the tests expect come from what each test sets.
TWTOvertimeaccountListInput input()
{
    TWTOvertimeaccountListInput in;
    in.personname = QStringLiteral("u.lastname");
    // a user with the right to see everyone
    in.visibility.mode = klvmAll;
    in.visibility.rightAll = true;
    return in;
}

// The type is a plain int cast to the enum, so tests can pass a named constant as well as a number
// such as 0 or 4. A default TDateTime() as the last argument makes an account that was never
// booked.
TOvertimeaccountRec account(double hours, int type, TDateTime lastbooked)
{
    TOvertimeaccountRec r;
    r.Nodetype = ntotaOvertimeaccount;
    r.overtimeaccount_nr = kA;
    r.username = QStringLiteral("Erika Muster");
    r.totalhours = hours;
    r.accounttype = TWTOvertimeAccounttype(type);
    r.date_lastbooked = lastbooked;
    return r;
}

} // namespace

TEST(WTOvertimeaccountRules, TheSelectBindsEveryMasterTokenThatIsAKeyAndSkipsTheRest)
{
    TWTOvertimeaccountListInput in = input();
    // The master is a list separated by semicolons. This one splits into kA, a piece of text with
    // quotes, and kB, so the middle part has to be dropped without losing the key behind it.
    in.masterUser_nr = kA + QStringLiteral(";x' or '1'='1;") + kB;
    const TWTOvertimeSQL sql = WTOvertimeaccountListSQL(in);
    EXPECT_TRUE(sql.sql.startsWith(QStringLiteral(
        "select ota.overtimeaccount_nr, ota.user_nr, ota.accounttype, ota.totalhours, ota.date_lastbooked, "
        "ota.date_closed, u.lastname as username from overtimeaccounts ota inner join users u on u.user_nr = "
        "ota.user_nr where")))
        << sql.sql.toStdString();
    // Placeholders are numbered by the keys kept, not by their place in the list: kB is the third
    // part but becomes :mu1.
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("ota.user_nr in (:mu0, :mu1)")));
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("ota.storniert is null")));
    // The dropped part must not turn up in the statement text either, since only bound keys may
    // carry master values into the SQL.
    EXPECT_FALSE(sql.sql.contains(QStringLiteral("1'='1")));
    ASSERT_EQ(sql.params.size(), 2);
    EXPECT_EQ(sql.params[0].second.toString(), kA);
    EXPECT_EQ(sql.params[1].second.toString(), kB);

    // a master without any key matches nothing rather than everything
    in.masterUser_nr = QStringLiteral("x");
    // The false condition keeps the statement valid and its result empty. Leaving the condition
    // out instead would list the accounts of other employees as soon as a master is malformed.
    EXPECT_TRUE(WTOvertimeaccountListSQL(in).sql.contains(QStringLiteral("(1 = 0)")));
    // no master: every account the user may see
    in.masterUser_nr.clear();
    // An empty master and an unusable one are different cases: the first adds no condition, the
    // second adds one that fails.
    EXPECT_FALSE(WTOvertimeaccountListSQL(in).sql.contains(QStringLiteral("ota.user_nr in")));
}

TEST(WTOvertimeaccountRules, TheNameFilterIsBoundOnceForEachNameColumn)
{
    TWTOvertimeaccountListInput in = input();
    // The text holds both LIKE wildcards and a quote. The wildcards are escaped with an
    // exclamation mark and the result is wrapped in percent signs, so 50%_'x becomes %50!%!_'x%.
    // The quote needs no change because the value is bound and not written into the SQL.
    in.filterUsername = QStringLiteral("50%_'x");
    const TWTOvertimeSQL sql = WTOvertimeaccountListSQL(in);
    EXPECT_FALSE(sql.sql.contains(QStringLiteral("50%")));
    for (const char *column : {"u.firstname", "u.lastname", "u.nickname"})
        EXPECT_TRUE(sql.sql.contains(QStringLiteral("{ucase(%1)} like").arg(QLatin1String(column)))) << column;
    // The same value is bound three times, once for each column, because each comparison has its
    // own parameter.
    ASSERT_EQ(sql.params.size(), 3);
    for (const auto &p : sql.params)
        EXPECT_EQ(p.second.toString(), QStringLiteral("%50!%!_'x%"));
}

TEST(WTOvertimeaccountRules, EveryReadCarriesTheRecordVisibility)
{
    // without a visibility right a user sees his own accounts only
    TWTOvertimeaccountListInput in = input();
    // The mode still asks for all records here, only the right is gone. The builder must therefore
    // fall back to the user's own accounts and not rely on the mode alone.
    in.visibility.rightAll = false;
    EXPECT_TRUE(WTOvertimeaccountListSQL(in).sql.contains(QStringLiteral("(u.user_nr = :kluser_nr)")));
    // so does the single re-read of one account
    const TWTOvertimeSQL one = WTOvertimeaccountListSQL(in, kB);
    EXPECT_TRUE(one.sql.contains(QStringLiteral("(u.user_nr = :kluser_nr)")));
    // The key narrows the read in addition to the visibility condition. Without that condition a
    // re-read by key could bring an account into the list that the list itself would not show.
    EXPECT_TRUE(one.sql.contains(QStringLiteral("ota.overtimeaccount_nr in (:okey0)")));
    // a supervisor sees the employees whose employment valid today names him
    in.visibility.mode = klvmInChargeOfEmployee;
    // The supervisor view needs the mode and the right together, so the test sets both.
    in.visibility.rightSupervisor = true;
    // The day is part of the input, which makes the employment check independent of the clock of
    // the machine running the test.
    in.visibility.today = QDate(2026, 3, 10);
    const TWTOvertimeSQL supervised = WTOvertimeaccountListSQL(in);
    EXPECT_TRUE(supervised.sql.contains(QStringLiteral("vem.supervisor_nr = :kluser_nr")));
    EXPECT_FALSE(supervised.sql.contains(QStringLiteral("(u.user_nr = :kluser_nr)")));
    // with the right to see all nothing is added
    EXPECT_FALSE(WTOvertimeaccountListSQL(input()).sql.contains(QStringLiteral(":kluser_nr")));
    // a key that is no GUID reads nothing
    EXPECT_TRUE(WTOvertimeaccountListSQL(input(), QStringLiteral("x")).sql.contains(QStringLiteral("(1 = 0)")));
}

// The order is compared as exact text, blanks included. The direction stands behind the last term
// only, and in SQL it applies to just that term, so the terms before it stay ascending even when
// the list is sorted downwards.
TEST(WTOvertimeaccountRules, TheOrderPutsTheEmployeeGroupFirst)
{
    EXPECT_EQ(WTOvertimeaccountSortOrder(wtgbotaNone, wtotacUsername, Qt::AscendingOrder),
              QStringLiteral("u.lastname,u.firstname, ota.user_nr asc "));
    // Grouping puts the employee key first so that the rows of one employee arrive together. The
    // hours column adds no term of its own: the account type is what follows the key.
    EXPECT_EQ(WTOvertimeaccountSortOrder(wtgbotaUser, wtotacTotalhours, Qt::DescendingOrder),
              QStringLiteral("ota.user_nr,ota.accounttype desc "));
    // In the full statement the order is the last clause, followed by one more blank than the
    // order text has by itself.
    EXPECT_TRUE(WTOvertimeaccountListSQL(input()).sql.endsWith(
        QStringLiteral("order by u.lastname,u.firstname, ota.user_nr asc  ")));
}

TEST(WTOvertimeaccountRules, EmployeeGroupsTrimTheirKeyAndHideOrMissTheirName)
{
    // Key and caption are separate on purpose: the key decides which rows share a group, the
    // caption is what the user reads. With anonymous display the key remains the real name, so
    // employees who share the caption "Mitarbeiter X" still get groups of their own.
    const struct {
        const char *name;
        QString username, user_nr;
        bool anonymous;
        const char *key, *caption;
    } cases[] = {
        {"a name", QStringLiteral("Erika Muster"), kA, false, "Erika Muster", "Erika Muster"},
        {"leading dots and blanks", QStringLiteral(" ..Meier"), kA, false, "Meier", "Meier"},
        {"no name", QString(), kA, false, "< ohne Mitarbeiter >", "< ohne Mitarbeiter >"},
        {"anonymous display", QStringLiteral("Erika Muster"), kA, true, "Erika Muster", "Mitarbeiter X"},
        {"the none key", QStringLiteral("Erika Muster"), kNone, false, "Erika Muster", "< ohne Mitarbeiter >"},
    };
    for (const auto &c : cases) {
        const TWTOvertimeEmployeeGroup g =
            WTOvertimeEmployeeGroup(c.username, c.user_nr, c.anonymous, QStringLiteral("Mitarbeiter X"));
        EXPECT_EQ(g.key, QString::fromUtf8(c.key)) << c.name;
        EXPECT_EQ(g.caption, QString::fromUtf8(c.caption)) << c.name;
    }
}

TEST(WTOvertimeaccountRules, CellsShowHoursTypeAndLastBookingAndGroupsTheirCaptionOnce)
{
    // The hours are written with two decimals, a decimal comma and the unit, so 4.5 becomes "4,50
    // h".
    const TOvertimeaccountRec r = account(4.5, wtotJahresarbeitszeit, TDateTime::fromQDate(QDate(2026, 3, 9)));
    const QStringList expected{QStringLiteral("Erika Muster"), QStringLiteral("4,50 h"),
                               QStringLiteral("Jahresarbeitszeit"), QStringLiteral("09.03.2026")};
    // The last argument is the column that carries the caption of a group row. For an account row
    // it makes no difference here, as each column shows its own value.
    for (int c = 0; c < kWTOvertimeaccountColumnCount; ++c)
        EXPECT_EQ(WTOvertimeaccountCellText(r, c, 0), expected[c]) << c;
    EXPECT_EQ(WTOvertimeaccountCellText(account(-0.5, wtotOvertime, TDateTime()), wtotacTotalhours, 0),
              QStringLiteral("-0,50 h"));
    // An account that was never booked shows a single blank, not the day that a zero date would
    // stand for.
    EXPECT_EQ(WTOvertimeaccountCellText(account(0, wtotOvertime, TDateTime()), wtotacDateLastBooked, 0),
              QStringLiteral(" "));

    // A group row is filled only with its type, key and caption. Its other fields keep their
    // defaults, so the cells must not print them as if they belonged to an account.
    TOvertimeaccountRec group;
    group.Nodetype = ntotaUser;
    group.groupby = QStringLiteral("Erika Muster");
    group.groupbytext = QStringLiteral("Erika Muster");
    // With column 1 as the caption column the text appears there and column 0 stays blank, so the
    // caption is not tied to the first column.
    EXPECT_EQ(WTOvertimeaccountCellText(group, 1, 1), QStringLiteral("Erika Muster"));
    EXPECT_EQ(WTOvertimeaccountCellText(group, 0, 1), QStringLiteral(" "));
    // The number of children is static text beside the caption. It is left out when the count is
    // 0, in other columns and on account rows.
    EXPECT_EQ(WTOvertimeaccountStaticText(group, 1, 1, 3), QStringLiteral("(3)"));
    EXPECT_EQ(WTOvertimeaccountStaticText(group, 1, 1, 0), QString());
    EXPECT_EQ(WTOvertimeaccountStaticText(group, 2, 1, 3), QString());
    EXPECT_EQ(WTOvertimeaccountStaticText(r, 0, 0, 0), QString());
}

TEST(WTOvertimeaccountRules, OnlyTheEmployeeColumnSorts)
{
    // The two accounts differ in hours and type as well as in name, so the zero results below show
    // that those columns are ignored and not that the values happen to match.
    TOvertimeaccountRec a = account(1, 0, TDateTime()), b = account(9, 4, TDateTime());
    // A comparison by character code would put "ärger" last, since ä is 0xE4 and Z is 0x5A. The
    // negative result asks for an order that knows umlauts and does not put capitals first.
    a.username = QStringLiteral("ärger");
    b.username = QStringLiteral("Zander");
    EXPECT_LT(WTOvertimeaccountCompare(a, b, wtotacUsername), 0);
    EXPECT_EQ(WTOvertimeaccountCompare(a, b, wtotacTotalhours), 0);
    EXPECT_EQ(WTOvertimeaccountCompare(a, b, wtotacAccountType), 0);
    EXPECT_EQ(WTOvertimeaccountGroupByText(wtgbotaUser), QStringLiteral("Mitarbeiter"));
    EXPECT_EQ(WTOvertimeaccountGroupByText(wtgbotaNone), QString());
}

TEST(WTOvertimeaccountRules, TheHintListsTheLatestBookingsWithTheirPeriod)
{
    // Without bookings there is no hint at all, not even the heading line.
    EXPECT_EQ(WTOvertimeaccountHint({}), QString());
    TWTOvertimeHintBooking month;
    month.date_created = TDateTime::fromQDate(QDate(2026, 3, 1));
    month.hours = 12;
    month.date_begin = TDateTime::fromQDate(QDate(2026, 2, 1));
    month.date_end = TDateTime::fromQDate(QDate(2026, 2, 28));
    // This booking has no period, so its line must end after the hours, without an empty date
    // range.
    TWTOvertimeHintBooking manual;
    manual.date_created = TDateTime::fromQDate(QDate(2026, 1, 5));
    manual.hours = -0.5;
    // The lines follow the order of the list passed in, each on its own line after the heading.
    // The function does not have to sort; the newest booking is simply given first.
    EXPECT_EQ(WTOvertimeaccountHint({month, manual}),
              QStringLiteral("Letzte Buchungen:\r\n01.03.2026: 12,00 h 01.02.2026 - 28.02.2026\r\n05.01.2026: -0,50 h"));
    // The limit is part of the statement, written as a token in braces like {ucase(...)}.
    EXPECT_TRUE(WTOvertimeaccountHintSQL().contains(QStringLiteral("{limit(12)}")));
    EXPECT_TRUE(WTOvertimeaccountHintSQL().contains(QStringLiteral("storniert is null")));
}

TEST(WTOvertimeaccountRules, TheDeleteQuestionNamesOneAccountOrCountsSeveral)
{
    EXPECT_EQ(WTOvertimeaccountDeleteQuestion(1, QStringLiteral("Erika Muster")),
              QStringLiteral("Wollen Sie das Überstundenkonto\r\n\r\n\"Erika Muster\"\r\n\r\nwirklich löschen?"));
    // A long name is cut to 80 characters. Counting the letter x measures this because the German
    // text around the name contains none.
    EXPECT_EQ(WTOvertimeaccountDeleteQuestion(1, QString(100, u'x')).count(u'x'), 80);
    // With several accounts the name passed in is ignored and only the number appears.
    EXPECT_EQ(WTOvertimeaccountDeleteQuestion(3, QStringLiteral("Erika Muster")),
              QStringLiteral("Wollen Sie die 3 Überstundenkonten wirklich löschen?"));
}

TEST(WTOvertimeaccountRules, CommandsFollowRightsOptionsAndTheFocusedAccount)
{
    // A state in which each command passes both checks. The cases below each start from it and
    // change as little as possible, so a different answer can be put down to that change.
    TWTOvertimeaccountCommandState all;
    all.rightCreate = all.rightEdit = all.rightDelete = all.rightView = all.rightBook = all.rightExport = true;
    all.rightMonthClose = all.closingOn = all.useExcel = true;
    all.masterSet = all.accountFocused = all.sqlRead = all.rootHasChildren = all.anyExpanded = all.showGroupBy = true;
    all.showButtonRefresh = true;
    all.nodeCount = 3;
    all.rowCount = 2;
    // The loop walks the command numbers, so it relies on them being consecutive from pmcotaNew to
    // pmcotaGroupByUser.
    for (int c = pmcotaNew; c <= pmcotaGroupByUser; ++c) {
        EXPECT_TRUE(WTOvertimeaccountCheckVisible(all, c)) << c;
        EXPECT_TRUE(WTOvertimeaccountCheckEnabled(all, c)) << c;
    }
    struct Case {
        const char *name;
        // Lambdas without captures convert to a plain function pointer, and the auto parameter
        // takes its type from this signature.
        void (*change)(TWTOvertimeaccountCommandState &);
        int command;
        bool visible, enabled;
    };
    // Visible and enabled are separate answers. A missing create right turns off both, but a
    // missing booking right only hides the command and leaves it enabled, so neither answer alone
    // says whether a user can reach it.
    const Case cases[] = {
        {"no create right", [](auto &s) { s.rightCreate = false; }, pmcotaNew, false, false},
        {"new without master", [](auto &s) { s.masterSet = false; }, pmcotaNew, true, false},
        {"new without master but all data", [](auto &s) { s.masterSet = false; s.displayWithoutMaster = true; },
         pmcotaNew, true, true},
        {"read-only", [](auto &s) { s.readOnly = true; }, pmcotaDelete, false, false},
        {"edit with the view right", [](auto &s) { s.rightEdit = false; }, pmcotaEdit, true, true},
        {"edit on a group row", [](auto &s) { s.accountFocused = false; }, pmcotaEdit, true, false},
        {"booking on a group row", [](auto &s) { s.accountFocused = false; }, pmcotaAddOvertime, true, false},
        {"no booking right", [](auto &s) { s.rightBook = false; }, pmcotaAddOvertime, false, true},
        {"closing off", [](auto &s) { s.closingOn = false; }, pmcotaAccountOpenTimes, false, true},
        {"no closing right", [](auto &s) { s.rightMonthClose = false; }, pmcotaAccountOpenTimes, false, true},
        {"print before a read", [](auto &s) { s.sqlRead = false; }, pmcotaPrint, true, false},
        {"export without Excel", [](auto &s) { s.useExcel = false; }, pmcotaExportToExcel, false, true},
        {"collapse with nothing open", [](auto &s) { s.anyExpanded = false; }, pmcotaCollapseAll, true, false},
        {"no grouping option", [](auto &s) { s.showGroupBy = false; }, pmcotaGroupByOpenPopupmenu, false, true},
        {"hidden by the user", [](auto &s) { s.hiddenButtons.insert(pmcotaNew); }, pmcotaNew, false, true},
        {"disabled tree", [](auto &s) { s.treeEnabled = false; }, pmcotaRefresh, true, false},
    };
    for (const Case &c : cases) {
        // Each case works on a fresh copy, otherwise the changes would add up from row to row.
        TWTOvertimeaccountCommandState s = all;
        c.change(s);
        EXPECT_EQ(WTOvertimeaccountCheckVisible(s, c.command), c.visible) << c.name;
        EXPECT_EQ(WTOvertimeaccountCheckEnabled(s, c.command), c.enabled) << c.name;
    }
}

TEST(WTOvertimeaccountRules, EveryCommandRunsOnlyWithTheRightItsEntryNames)
{
    // The default state grants no rights, which is why the first loop expects refusals. Refresh,
    // expanding and grouping only change the display and are allowed even so.
    TWTOvertimeaccountCommandState none;
    for (int c : {pmcotaNew, pmcotaEdit, pmcotaDelete, pmcotaPrint, pmcotaAddOvertime, pmcotaAccountOpenTimes})
        EXPECT_FALSE(WTOvertimeaccountCommandAllowed(none, c)) << c;
    for (int c : {pmcotaRefresh, pmcotaExpandAll, pmcotaGroupByUser})
        EXPECT_TRUE(WTOvertimeaccountCommandAllowed(none, c)) << c;
    // Exactly one right is set in each state from here on, which shows that this right is enough
    // without the view right.
    TWTOvertimeaccountCommandState edit;
    edit.rightEdit = true;
    EXPECT_TRUE(WTOvertimeaccountCommandAllowed(edit, pmcotaEdit));
    TWTOvertimeaccountCommandState book;
    book.rightBook = true;
    EXPECT_TRUE(WTOvertimeaccountCommandAllowed(book, pmcotaAddOvertime));
}

TEST(WTOvertimeaccountRules, AccountingRunsUnderTheClosingModeWorkflowAndRight)
{
    // The rows fit one rule: closing must be on, and then the workflow asks for the right while
    // without the workflow own times decide. In the second row the right is missing and the answer
    // is still yes, in the last row it is present and the answer is no.
    const struct {
        bool closingOn, ownTimes, workflow, right, allowed;
    } cases[] = {
        {false, true, false, true, false},  // closing off: never
        {true, true, false, false, true},   // own times without the workflow
        {true, true, true, false, false},   // the workflow wants the right
        {true, false, true, true, true},    // workflow and right
        {true, false, false, true, false},  // neither own times nor workflow
    };
    for (const auto &c : cases) {
        // The values are assigned by position, so the members of TWTOvertimeAccountingInput must
        // keep this order; four bools in a different order would still compile.
        TWTOvertimeAccountingInput in{c.closingOn, c.ownTimes, c.workflow, c.right};
        EXPECT_EQ(WTOvertimeAccountingAllowed(in), c.allowed)
            << c.closingOn << c.ownTimes << c.workflow << c.right;
        // Only the accounting part is filled, so the command must get its answer from the same
        // rule and not from the booking right.
        TWTOvertimeaccountCommandState s;
        s.accounting = in;
        EXPECT_EQ(WTOvertimeaccountCommandAllowed(s, pmcotaAccountOpenTimes), c.allowed);
    }
}

TEST(WTOvertimeaccountRules, TheToolbarOffersItsCommandsByRightsAndReadOnly)
{
    TWTOvertimeaccountCommandState s;
    s.rightCreate = s.rightEdit = s.rightDelete = s.rightView = s.rightBook = true;
    s.showGroupBy = true;
    // Sets are compared whole, so a command too many fails just like one that is missing. The
    // accounting command is in the set although the test sets nothing for it: what the toolbar
    // offers is a separate question from what may run.
    EXPECT_EQ(WTOvertimeaccountAvailableCommands(s),
              (std::set<int>{pmcotaNew, pmcotaEdit, pmcotaDelete, pmcotaPrint, pmcotaRefresh, pmcotaExpandAll,
                             pmcotaCollapseAll, pmcotaAddOvertime, pmcotaAccountOpenTimes, pmcotaOptionsOpenPopupMenu,
                             pmcotaGroupByOpenPopupmenu}));
    // Both switches change before the next comparison. Seven of the eleven commands go, and print,
    // refresh, accounting and the options menu remain.
    s.readOnly = true;
    s.showGroupBy = false;
    EXPECT_EQ(WTOvertimeaccountAvailableCommands(s),
              (std::set<int>{pmcotaPrint, pmcotaRefresh, pmcotaAccountOpenTimes, pmcotaOptionsOpenPopupMenu}));
    // the export with the export right and Excel in use, unless switched off
    s.rightExport = s.useExcel = true;
    // The state is still read-only here, so the export does not depend on being allowed to change
    // data.
    EXPECT_TRUE(WTOvertimeaccountAvailableCommands(s).count(pmcotaExportToExcel));
    s.disabledExport = true;
    EXPECT_FALSE(WTOvertimeaccountAvailableCommands(s).count(pmcotaExportToExcel));
}

} // namespace kl
