// The company-site list without widgets: its SELECT and bound values, the
// cell texts, the order of two rows, the delete question and the command rules.
#include "wtcompanysiterules.h"

#include "treerecords_worktime.h"

#include <gtest/gtest.h>

#include <functional>

#include <QDate>

using namespace kl;

namespace {

// Builds a date from calendar parts. The hour matters only where a test needs two different times
// on one day.
TDateTime day(int y, int m, int d, int h = 0)
{
    return TDateTime::fromQDateTime(QDateTime(QDate(y, m, d), QTime(h, 0)));
}

// Finds a bound value by its name. A name that isn't bound gives an invalid QVariant, whose text
// is empty, so a missing parameter fails the comparison with the expected text.
QVariant param(const TWTCompanysiteListSQL &sql, const QString &name)
{
    for (const auto &p : sql.params)
        if (p.first == name)
            return p.second;
    return {};
}

} // namespace

TEST(WTCompanysiteRules, TheSelectLeavesOutCancelledSitesAndThePlaceholderAndSortsByName)
{
    const TWTCompanysiteListSQL sql = WTCompanysiteListSQL(QString(), QString(), 0, Qt::AscendingOrder);
    ASSERT_TRUE(sql.valid);
    // The comparison is exact, double blanks included, so a change in the spacing of the fixed
    // part fails here too.
    EXPECT_TRUE(sql.sql.startsWith(QStringLiteral(
        "select cs.*  from companysites cs  where cs.storniert is null and cs.companysite_nr <> :emptyguid ")));
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("order by cs.sitename asc"), Qt::CaseInsensitive)) << sql.sql.toStdString();
    // Without filter and key nothing is listed as bound, not even a value for the :emptyguid that
    // the statement names.
    EXPECT_TRUE(sql.params.isEmpty());
}

TEST(WTCompanysiteRules, SortColumnTwoOrdersByTheOpeningDayInTheHeadersDirection)
{
    // Column 2 is the opening day. Columns 3 and 0 both give the site name, each in the direction
    // asked for, and the clause ends with a blank.
    EXPECT_EQ(WTCompanysiteSortOrder(2, Qt::DescendingOrder), QStringLiteral("cs.date_opened desc "));
    EXPECT_EQ(WTCompanysiteSortOrder(3, Qt::AscendingOrder), QStringLiteral("cs.sitename asc "));
    EXPECT_EQ(WTCompanysiteSortOrder(0, Qt::DescendingOrder), QStringLiteral("cs.sitename desc "));
}

TEST(WTCompanysiteRules, TheFilterTextIsBoundAsALiteralCaseBlindPattern)
{
    // The input mixes both LIKE wildcards with quotes, so one text checks the escaping and the
    // binding.
    const TWTCompanysiteListSQL sql =
        WTCompanysiteListSQL(QStringLiteral("50%_' or '1'='1"), QString(), 0, Qt::AscendingOrder);
    ASSERT_TRUE(sql.valid);
    // The typed text must reach the server only as a bound value, so no piece of it may appear in
    // the statement.
    EXPECT_FALSE(sql.sql.contains(QStringLiteral("'1'='1")));
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("like {ucase(:filter)} escape '!'"))) << sql.sql.toStdString();
    // Each wildcard gets the escape character in front, "50%_" becoming "50!%!_", and the result
    // is wrapped in % to match anywhere in the name. The quotes stay as typed because a bound
    // value needs no quoting, and the case stays too, since the statement does the upper-casing.
    EXPECT_EQ(param(sql, QStringLiteral("filter")).toString(), QStringLiteral("%50!%!_' or '1'='1%"));
}

TEST(WTCompanysiteRules, AKeyIsBoundOnlyWhenItIsAGuid)
{
    const QString key = QStringLiteral("{5A000000-0000-4000-8000-000000000001}");
    // The key condition appears in the statement together with its parameter; a GUID is bound
    // unchanged, braces included.
    const TWTCompanysiteListSQL one = WTCompanysiteListSQL(QString(), key, 0, Qt::AscendingOrder);
    ASSERT_TRUE(one.valid);
    EXPECT_TRUE(one.sql.contains(QStringLiteral("cs.companysite_nr = :sitekey")));
    EXPECT_EQ(param(one, QStringLiteral("sitekey")).toString(), key);
    EXPECT_FALSE(WTCompanysiteListSQL(QString(), QStringLiteral("x' or '1'='1"), 0, Qt::AscendingOrder).valid);
}

TEST(WTCompanysiteRules, ThePeriodShowsTheDaysThatAreSetAndEndsWithABlank)
{
    // The text ends with a blank in every case, so the cell is never empty. The dash belongs to
    // the closing day: a site with only an opening day shows "01.03.2020 " without one, and a site
    // with only a closing day starts with " - ".
    const struct {
        TDateTime opened, closed;
        const char *text;
    } cases[] = {
        {TDateTime(), TDateTime(), " "},
        {day(2020, 3, 1), day(2024, 12, 31), "01.03.2020 - 31.12.2024 "},
        {TDateTime(), day(2024, 12, 31), " - 31.12.2024 "},
        {day(2020, 3, 1), TDateTime(), "01.03.2020 "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WTCompanysitePeriodText(c.opened, c.closed), QString::fromUtf8(c.text));
}

TEST(WTCompanysiteRules, CellsShowYesNoAndABlankForAnEmptyCalendarOrComment)
{
    // The record has no opening or closing day, which is why the cell at index 2 is a blank in
    // both rounds.
    TCompanysiteRec rec;
    rec.sitename = QStringLiteral("Nord");
    rec.active = true;
    rec.holidaycalendarname = QStringLiteral("Bayern");
    rec.nodecomment = QStringLiteral("Hauptsitz");
    EXPECT_EQ(WTCompanysiteCells(rec), (QStringList{QStringLiteral("Nord"), QStringLiteral("Ja"), QStringLiteral(" "),
                                                    QStringLiteral("Bayern"), QStringLiteral("Hauptsitz")}));
    // The same record is reused with its optional texts emptied: they have to come out as one
    // blank each, not as empty strings, and the list keeps its five cells.
    rec.active = false;
    rec.holidaycalendarname.clear();
    rec.nodecomment.clear();
    EXPECT_EQ(WTCompanysiteCells(rec), (QStringList{QStringLiteral("Nord"), QStringLiteral("Nein"),
                                                    QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")}));
}

TEST(WTCompanysiteRules, SupervisorNamesAreJoinedBySemicolon)
{
    // The separator is set only between two names, so a single supervisor has no stray "; " before
    // or after the name.
    EXPECT_EQ(WTJoinSupervisorNames(QStringLiteral("A"), QStringLiteral("B")), QStringLiteral("A; B"));
    EXPECT_EQ(WTJoinSupervisorNames(QString(), QStringLiteral("B")), QStringLiteral("B"));
    EXPECT_EQ(WTJoinSupervisorNames(QStringLiteral("A"), QString()), QStringLiteral("A"));
}

TEST(WTCompanysiteRules, RowsCompareByNameCaseBlindOrByWholeOpeningDays)
{
    // The names are chosen so that case matters: by character code the capital "S" (83) comes
    // before the small "n" (110), so "nord" is less than "Süd" only when case is ignored.
    TCompanysiteRec a, b;
    a.sitename = QStringLiteral("nord");
    b.sitename = QStringLiteral("Süd");
    a.date_opened = day(2021, 5, 4, 8);
    b.date_opened = day(2021, 5, 4, 17);
    EXPECT_LT(WTCompanysiteCompare(a, b, wtcscSitename), 0);
    // 8:00 and 17:00 on 4 May 2021 count as equal because only the day is compared.
    EXPECT_EQ(WTCompanysiteCompare(a, b, wtcscDate), 0);   // the same day
    b.date_opened = day(2021, 5, 6);
    EXPECT_LT(WTCompanysiteCompare(a, b, wtcscDate), 0);
    // Swapping the rows must turn the sign, which a sort relies on.
    EXPECT_GT(WTCompanysiteCompare(b, a, wtcscDate), 0);
    EXPECT_EQ(WTCompanysiteCompare(a, b, wtcscComment), 0);
}

TEST(WTCompanysiteRules, TheDeleteQuestionNamesOneSiteOrCountsSeveral)
{
    EXPECT_EQ(WTCompanysiteDeleteQuestion(1, QStringLiteral("Nord")),
              QStringLiteral("Wollen Sie den Standort\r\n\r\n\"Nord\"\r\n\r\nwirklich löschen?"));
    // A long name is cut to its first 80 characters with no mark for the cut, so 100 times "x" is
    // shown as 80.
    EXPECT_EQ(WTCompanysiteDeleteQuestion(1, QString(100, u'x')),
              QStringLiteral("Wollen Sie den Standort\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?").arg(QString(80, u'x')));
    // For several sites the question gives only the number, so the name may be empty.
    EXPECT_EQ(WTCompanysiteDeleteQuestion(3, QString()), QStringLiteral("Wollen Sie die 3 Standorte wirklich löschen?"));
}

TEST(WTCompanysiteRules, CommandsFollowRightsOptionsAndTheFocusedRow)
{
    // The starting state has the four rights, a key, a read list and two rows. Each case changes
    // as little of it as it needs, so a differing result points to that change.
    TWTCompanysiteCommandState all;
    all.rightView = all.rightCreate = all.rightEdit = all.rightDelete = true;
    all.hasKey = true;
    all.sqlRead = true;
    all.nodeCount = all.count = 2;

    // The change is a std::function because every lambda has its own type and the table needs a
    // common one.
    struct Case {
        const char *what;
        std::function<void(TWTCompanysiteCommandState &)> change;
        int command;
        bool enabled, visible;
    };
    // Enabled and visible are separate answers and can differ in both directions: refresh without
    // its option is enabled but hidden, while print without a read list is visible but disabled.
    // Hiding a button through hiddenButtons leaves its command enabled.
    const Case cases[] = {
        {"new with the create right", [](auto &) {}, pmccsNew, true, true},
        {"new read-only", [](auto &s) { s.readOnly = true; }, pmccsNew, false, false},
        {"new disabled by the owner", [](auto &s) { s.disabledNew = true; }, pmccsNew, false, false},
        {"edit needs a key", [](auto &s) { s.hasKey = false; }, pmccsEdit, false, true},
        {"view only: open shown, disabled",
         [](auto &s) { s.rightCreate = s.rightEdit = false; }, pmccsEdit, false, false},
        {"create without edit enables edit",
         [](auto &s) { s.rightEdit = false; }, pmccsEdit, true, false},
        {"delete needs the delete right", [](auto &s) { s.rightDelete = false; }, pmccsDelete, false, false},
        {"print needs a read list", [](auto &s) { s.sqlRead = false; }, pmccsPrint, false, true},
        {"print needs a row", [](auto &s) { s.nodeCount = 0; }, pmccsPrint, false, true},
        {"refresh hidden without its option", [](auto &) {}, pmccsRefresh, true, false},
        {"refresh with its option", [](auto &s) { s.showButtonRefresh = true; }, pmccsRefresh, true, true},
        {"export needs its right and Excel",
         [](auto &s) { s.rightExport = true; s.useExcel = true; }, pmccsExportToExcel, true, true},
        {"export without Excel", [](auto &s) { s.rightExport = true; }, pmccsExportToExcel, true, false},
        {"a disabled tree enables nothing", [](auto &s) { s.treeEnabled = false; }, pmccsRefresh, false, false},
        {"a hidden button stays hidden", [](auto &s) { s.hiddenButtons.insert(pmccsNew); }, pmccsNew, true, false},
    };
    for (const Case &c : cases) {
        // Each case works on a fresh copy, so no change carries over to the next one.
        TWTCompanysiteCommandState s = all;
        c.change(s);
        EXPECT_EQ(WTCompanysiteCheckEnabled(s, c.command), c.enabled) << c.what;
        EXPECT_EQ(WTCompanysiteCheckVisible(s, c.command), c.visible) << c.what;
    }
}

TEST(WTCompanysiteRules, TheToolbarOffersWhatTheRightsAllow)
{
    // Only rights are set here, with no key and no read list, so the set tells what the toolbar
    // offers, not what can be used at the moment.
    TWTCompanysiteCommandState s;
    s.rightView = true;
    EXPECT_EQ(WTCompanysiteAvailableCommands(s), (std::set<int>{pmccsPrint, pmccsRefresh, pmccsOptionsOpenPopupMenu}));
    s.rightCreate = s.rightEdit = s.rightDelete = true;
    EXPECT_EQ(WTCompanysiteAvailableCommands(s), (std::set<int>{pmccsNew, pmccsEdit, pmccsDelete, pmccsPrint,
                                                               pmccsRefresh, pmccsOptionsOpenPopupMenu}));
    // Read-only outweighs the rights: new, edit and delete drop out again although their rights
    // are still set.
    s.readOnly = true;
    EXPECT_EQ(WTCompanysiteAvailableCommands(s), (std::set<int>{pmccsPrint, pmccsRefresh, pmccsOptionsOpenPopupMenu}));
}
