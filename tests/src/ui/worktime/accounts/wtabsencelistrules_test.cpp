// The absence list without a database: the statement of a read (master
// tokens, visibility, filters, one day), its order, the periods of the view
// modes, the texts and groups of rows, the command rules and the print title.

#include "wtabsencelistrules.h"
#include "wtabsencerules.h"

#include "wtlistsql_testing.h"

#include <gtest/gtest.h>

using namespace kl;

using namespace kl::wtlisttest;

namespace {

// Keys in GUID form with braces, which is what makes a master token count as a key. No such users
// need to exist, as the statements are only built here and not run.
const QString kA = QStringLiteral("{AAAAAAAA-0000-4000-8000-000000000001}");
const QString kB = QStringLiteral("{BBBBBBBB-0000-4000-8000-000000000002}");

} // namespace

TEST(WTAbsenceListRules, EveryMasterTokenThatIsAKeyIsBoundAndAnyOtherSkipped)
{
    TWTAbsenceListFilter f;
    // Three tokens, the middle one with quotes that would change the condition if it were copied
    // into the statement.
    f.masterUser_nr = kA + QStringLiteral(";x' or '1'='1;") + kB;
    const TWTAbsenceListSQL sql = WTAbsenceListSQL(f, everyone());
    EXPECT_TRUE(sql.runs);
    // The parameter numbers count the accepted keys, not the tokens: B is the third token but gets
    // number 1.
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("ad.user_nr in (:amaster0, :amaster1)"))) << sql.sql.toStdString();
    EXPECT_EQ(boundValues(sql, QStringLiteral("amaster")), (QStringList{kA, kB}));
    EXPECT_FALSE(sql.sql.contains(QStringLiteral("'1'='1"))) << sql.sql.toStdString();
    // Deleted days and the days of inactive employees stay out whatever the master says.
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("ad.storniert is null")));
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("u.active = 1")));
}

TEST(WTAbsenceListRules, WithoutAMasterTheVisibilityDecidesAndTheOptionLeavesTheListEmpty)
{
    TWTAbsenceListFilter f;
    TKLUserVisibilityInput own = everyone();
    own.rightAll = false;
    const TWTAbsenceListSQL sql = WTAbsenceListSQL(f, own);
    EXPECT_TRUE(sql.runs);
    // No master means no condition on it at all, so the visibility condition alone limits the
    // employees.
    EXPECT_FALSE(sql.sql.contains(QStringLiteral(":amaster")));
    // a user without visibility rights sees his own absences only
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("(u.user_nr = :kluser_nr)"))) << sql.sql.toStdString();

    // From here on a missing master means an empty list. runs tells the caller not to read, and
    // the statement carries a false condition as well, so it would find no row even if it were
    // run.
    f.emptyWhenNoUserFilter = true;
    const TWTAbsenceListSQL empty = WTAbsenceListSQL(f, everyone());
    EXPECT_FALSE(empty.runs);
    EXPECT_TRUE(empty.sql.contains(QStringLiteral("(1 = 0)")));
    // singleUser lifts this again: the filter still has no master and emptyWhenNoUserFilter is
    // still set, yet the statement runs.
    f.singleUser = true;
    EXPECT_TRUE(WTAbsenceListSQL(f, everyone()).runs);
}

TEST(WTAbsenceListRules, TheVisibilityConditionAppliesWithAMasterToo)
{
    TWTAbsenceListFilter f;
    // A master only picks employees and gives no right to see them. A reader with the supervisor
    // right still gets the condition on supervisor_nr, together with its visdate parameter.
    f.masterUser_nr = kA;
    TKLUserVisibilityInput supervisor = everyone();
    supervisor.rightAll = false;
    supervisor.rightSupervisor = true;
    supervisor.mode = klvmInChargeOfEmployee;
    const TWTAbsenceListSQL sql = WTAbsenceListSQL(f, supervisor);
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("vem.supervisor_nr = :kluser_nr"))) << sql.sql.toStdString();
    EXPECT_TRUE(param(sql, QStringLiteral("visdate")).isValid());
}

TEST(WTAbsenceListRules, PeriodTypesCategoryNameAndOneDayAreBound)
{
    TWTAbsenceListFilter f;
    f.masterUser_nr = kA;
    f.dateFrom = EncodeDate(2026, 5, 1);
    f.dateTill = EncodeDate(2026, 5, 31);
    f.absencetype_nr = WTVacationTypeFilter() + QStringLiteral(";kein");
    f.category = 1;
    f.username = QStringLiteral("Mu%");
    const TWTAbsenceListSQL sql = WTAbsenceListSQL(f, everyone(), kB);
    // the till day counts whole
    EXPECT_EQ(param(sql, QStringLiteral("adatefrom")).toDateTime(), QDateTime(QDate(2026, 5, 1), QTime(0, 0)));
    // 31 May is bound as midnight of 1 June, so an entry with a time of day on the 31st still
    // falls into the period.
    EXPECT_EQ(param(sql, QStringLiteral("adatetill")).toDateTime(), QDateTime(QDate(2026, 6, 1), QTime(0, 0)));
    // Each type key gets a parameter of its own, as the master keys do.
    EXPECT_EQ(boundValues(sql, QStringLiteral("atype")).size(), 8);
    EXPECT_EQ(param(sql, QStringLiteral("acategory")).toInt(), 1);
    // The typed percent sign is escaped with an exclamation mark and so searched as a plain
    // character; the outer percent signs find the text anywhere in the name. "Mu%" becomes
    // "%Mu!%%".
    EXPECT_EQ(param(sql, QStringLiteral("aname1")).toString(), QStringLiteral("%Mu!%%"));
    EXPECT_EQ(param(sql, QStringLiteral("aday")).toString(), kB);
    EXPECT_FALSE(sql.sql.contains(QStringLiteral("Mu%")));

    // open ends, no types, and a key that is no GUID finds nothing
    const TWTAbsenceListSQL open = WTAbsenceListSQL(TWTAbsenceListFilter{}, everyone(), QStringLiteral("42"));
    EXPECT_FALSE(open.sql.contains(QStringLiteral("ad.itemdate >=")));
    EXPECT_FALSE(open.sql.contains(QStringLiteral("ad.absencetype_nr in")));
    EXPECT_TRUE(open.sql.contains(QStringLiteral("(1 = 0)")));
}

TEST(WTAbsenceListRules, TheOrderPutsTheGroupFirstAndSortsTheEmployeeByName)
{
    // The texts are compared exactly, with the blank after the direction.
    EXPECT_EQ(WTAbsenceListSortOrder(klgbalNone, walhDate, Qt::AscendingOrder), QStringLiteral("ad.itemdate asc "));
    // The group column comes first so that the days of a group stay together. The descending
    // direction applies to the date only.
    EXPECT_EQ(WTAbsenceListSortOrder(klgbalUser, walhDate, Qt::DescendingOrder),
              QStringLiteral("ad.user_nr,ad.itemdate desc "));
    // Sorting by the absence name adds nothing within a group of one type, so the group column
    // stands alone.
    EXPECT_EQ(WTAbsenceListSortOrder(klgbalAbsencetype, walhAbsencename, Qt::AscendingOrder),
              QStringLiteral("ad.absencetype_nr"));
    // The key at the end keeps two employees of the same name apart.
    EXPECT_TRUE(WTAbsenceListSortOrder(klgbalNone, walhUsername, Qt::AscendingOrder)
                    .startsWith(QStringLiteral("u.lastname, u.firstname, ad.user_nr")));
}

TEST(WTAbsenceListRules, TheViewModesGiveTheirPeriod)
{
    // A mode reads only the number it needs, so the others are 0. February 2026 ends on the 28th.
    // Week 1 of 2026 begins on Monday, 29 December 2025, so week 11 begins ten weeks later, on 9
    // March, and ends on Sunday the 15th.
    const struct {
        TqvKLTreeAbsencesListViewMode mode;
        int month, week;
        TDateTime from, till;
    } cases[] = {
        {klablvmYear, 0, 0, EncodeDate(2026, 1, 1), EncodeDate(2026, 12, 31)},
        {klablvmMonth, 2, 0, EncodeDate(2026, 2, 1), EncodeDate(2026, 2, 28)},
        {klablvmWeek, 0, 11, EncodeDate(2026, 3, 9), EncodeDate(2026, 3, 15)},
    };
    for (const auto &c : cases) {
        TDateTime from, till;
        WTAbsenceListPeriod(c.mode, 2026, c.month, c.week, from, till);
        EXPECT_DOUBLE_EQ(from, c.from) << int(c.mode);
        // The end is the last day itself at midnight, not the day after; WTAbsenceListSQL adds
        // that day when it binds the period.
        EXPECT_DOUBLE_EQ(till, c.till) << int(c.mode);
    }
}

TEST(WTAbsenceListRules, RowTextsGroupKeysAndTheDeleteQuestion)
{
    TAbsenceRec rec;
    rec.itemdate = EncodeDate(2026, 3, 2);
    rec.absencetext = QStringLiteral("Urlaub");
    rec.username = QStringLiteral("Erika Muster");
    // The cells come in column order: date with weekday, type, employee, half day. 2 March 2026 is
    // a Monday.
    EXPECT_EQ(WTAbsenceCells(rec), (QStringList{QStringLiteral("Mo. 02.03.2026"), QStringLiteral("Urlaub"),
                                                QStringLiteral("Erika Muster"), QStringLiteral("N")}));
    rec.isholidayhalfday = true;
    EXPECT_EQ(WTAbsenceHalfDayText(rec), QStringLiteral("J"));

    // Blanks and the dot in front of the name are dropped. If nothing is left after that, the
    // group gets the text for days without an employee.
    EXPECT_EQ(WTAbsenceUserGroupKey(QStringLiteral(" . Erika")), QStringLiteral("Erika"));
    EXPECT_EQ(WTAbsenceUserGroupKey(QStringLiteral(" .")), QStringLiteral("< ohne Mitarbeiter >"));
    // The empty key decides, even though a name is given.
    EXPECT_EQ(WTAbsenceUserGroupCaption(QString(), QStringLiteral("x"), false), QStringLiteral("< ohne Mitarbeiter >"));
    EXPECT_EQ(WTAbsenceUserGroupCaption(kA, QStringLiteral("Erika Muster"), false), QStringLiteral("Erika Muster"));

    // With more than one day the question gives the count alone; the date and the type passed are
    // not used.
    EXPECT_EQ(WTAbsenceDeleteQuestion(2, rec.itemdate, rec.absencetext),
              QStringLiteral("Wollen Sie die 2 Abwesenheiten wirklich löschen?"));
    // The type text is cut after 80 characters, so 20 of the 100 are dropped here. The date stands
    // without the weekday that the list cell shows.
    EXPECT_EQ(WTAbsenceDeleteQuestion(1, rec.itemdate, QString(100, u'x')),
              QStringLiteral("Wollen Sie die Abwesenheit\r\n\r\n\"02.03.2026 ") + QString(80, u'x') +
                  QStringLiteral("\"\r\n\r\nwirklich löschen?"));

    TAbsenceRec later = rec;
    later.itemdate = EncodeDate(2026, 3, 3);
    later.absencetext = QStringLiteral("Krank");
    // A negative result puts the first record in front. By date 2 March comes before 3 March, by
    // name "Urlaub" comes after "Krank", and the half-day flag was copied with the record, so
    // there the two are equal.
    EXPECT_LT(WTAbsenceCompare(rec, later, walhDate), 0);
    EXPECT_GT(WTAbsenceCompare(rec, later, walhAbsencename), 0);
    EXPECT_EQ(WTAbsenceCompare(rec, later, walhHalfDay), 0);
}

TEST(WTAbsenceListRules, CommandsAreEnabledByRightsSelectionAndData)
{
    TWTAbsenceListCommandState full;
    // Starts from a state in which the commands tested here are enabled, so that each case below
    // changes one thing and a wrong result points to it.
    full.rightView = full.rightCreate = full.rightEdit = full.rightDelete = full.rightExport = true;
    full.masterOrWithoutMaster = full.hasKey = full.focusedBlockSet = full.sqlRead = full.hasNodes = true;
    full.rootsHaveChildren = full.someExpanded = true;
    full.entries = 3;
    const struct {
        const char *what;
        std::function<void(TWTAbsenceListCommandState &)> change;
        int command;
        bool enabled;
    } cases[] = {
        {"new", [](auto &) {}, pmcalNew, true},
        {"new without master", [](auto &s) { s.masterOrWithoutMaster = false; }, pmcalNew, false},
        {"new read-only", [](auto &s) { s.readOnly = true; }, pmcalNew, false},
        {"edit with the create right", [](auto &s) { s.rightEdit = false; }, pmcalEdit, true},
        {"edit without a block", [](auto &s) { s.focusedBlockSet = false; }, pmcalEdit, false},
        {"edit disabled", [](auto &s) { s.disabledEdit = true; }, pmcalEdit, false},
        {"delete without a row", [](auto &s) { s.hasKey = false; }, pmcalDelete, false},
        {"delete without the right", [](auto &s) { s.rightDelete = false; }, pmcalDelete, false},
        {"print before a read", [](auto &s) { s.sqlRead = false; }, pmcalPrint, false},
        {"print of an empty list", [](auto &s) { s.hasNodes = false; }, pmcalPrint, false},
        {"export without the right", [](auto &s) { s.rightExport = false; }, pmcalExportToExcel, false},
        {"collapse with nothing open", [](auto &s) { s.someExpanded = false; }, pmcalCollapseAll, false},
        {"expand without groups", [](auto &s) { s.rootsHaveChildren = false; }, pmcalExpandAll, false},
        {"a filter", [](auto &) {}, pmcalFilterDateThisYear, true},
        {"anything in a disabled tree", [](auto &s) { s.treeEnabled = false; }, pmcalRefresh, false},
    };
    for (const auto &c : cases) {
        // A fresh copy for each case, so that no change carries over to the next.
        TWTAbsenceListCommandState s = full;
        c.change(s);
        EXPECT_EQ(WTAbsenceListCheckEnabled(s, c.command), c.enabled) << c.what;
    }
}

TEST(WTAbsenceListRules, CommandsShowByRightsOptionsAndTheToolbarChoice)
{
    // Edit and delete rights are missing at first, so their commands are hidden, not just
    // disabled. The group menu shows because showGroupBy is set, while the date filter menu has no
    // option set here.
    TWTAbsenceListCommandState s;
    s.rightView = s.rightCreate = true;
    s.showGroupBy = true;
    EXPECT_TRUE(WTAbsenceListCheckVisible(s, pmcalNew));
    EXPECT_FALSE(WTAbsenceListCheckVisible(s, pmcalEdit));
    EXPECT_FALSE(WTAbsenceListCheckVisible(s, pmcalDelete));
    EXPECT_TRUE(WTAbsenceListCheckVisible(s, pmcalPrint));
    EXPECT_TRUE(WTAbsenceListCheckVisible(s, pmcalGroupByOpenPopupmenu));
    EXPECT_FALSE(WTAbsenceListCheckVisible(s, pmcalFilterDateOpenPopupmenu));
    EXPECT_FALSE(WTAbsenceListCheckVisible(s, pmcalRefresh));
    // The user's toolbar choice hides a command that rights and options would show.
    s.hiddenButtons.insert(pmcalNew);
    EXPECT_FALSE(WTAbsenceListCheckVisible(s, pmcalNew));

    // what the toolbar configuration offers: edit hidden by default, nothing
    // that writes in a read-only list
    s.rightEdit = s.rightDelete = true;
    std::map<int, bool> offered;
    // Two things are told apart here: whether a command is in the list at all, and the flag that
    // says whether it is shown by default.
    for (const auto &[command, shown] : WTAbsenceListOfferedCommands(s))
        offered[command] = shown;
    // pmcalNew is still in hiddenButtons from above, yet its flag is true: the flag gives the
    // default, not the user's current choice.
    EXPECT_TRUE(offered.at(pmcalNew));
    EXPECT_FALSE(offered.at(pmcalEdit));
    EXPECT_TRUE(offered.count(pmcalGroupByOpenPopupmenu));
    EXPECT_FALSE(offered.count(pmcalFilterDateOpenPopupmenu));
    s.readOnly = true;
    // In a read-only list the writing commands must be left out altogether; a false flag would not
    // be enough, as the user could still switch them on.
    for (const auto &[command, shown] : WTAbsenceListOfferedCommands(s))
        EXPECT_TRUE(command != pmcalNew && command != pmcalEdit && command != pmcalDelete) << command;
}

TEST(WTAbsenceListRules, OnlyTheExactVacationFilterPrintsAsVacationList)
{
    EXPECT_EQ(WTAbsenceListTitle(WTVacationTypeFilter()), QStringLiteral("Urlaubsliste"));
    // One type key alone is not the vacation filter.
    EXPECT_EQ(WTAbsenceListTitle(QStringLiteral("{D90A7B19-FD16-4941-8288-0D52EA1CA149}")),
              QStringLiteral("Abwesenheiten"));
    // The filter is compared as a whole text, not key by key, so one more semicolon is enough to
    // give the general title.
    EXPECT_EQ(WTAbsenceListTitle(WTVacationTypeFilter() + u';'), QStringLiteral("Abwesenheiten"));
    EXPECT_EQ(WTAbsenceListTitle(QString()), QStringLiteral("Abwesenheiten"));
}
