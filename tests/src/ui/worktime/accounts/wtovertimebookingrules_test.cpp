// The booking list's rules without widgets or database: the SELECT with its
// masters, filters, period and record visibility, the order by year, the
// group a booking opens, the group and list sums over a node tree, the
// totals row last in both directions, the cell texts and looks, the delete
// question and the command rules.
#include "wtovertimebookingrules.h"

#include "klcustomtree.h"

#include "kl_exportdataset.h"
#include "kl_exportoptions.h"

#include "kl_clock.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace kl {

namespace {

// Plain keys for any purpose: the tests use them as booking, employee and account keys alike.
const QString kBookingA = QStringLiteral("{0A000000-0000-4000-8000-00000000000A}");
const QString kBookingB = QStringLiteral("{0A000000-0000-4000-8000-00000000000B}");

TDateTime day(int y, int m, int d)
{
    return TDateTime::fromQDate(QDate(y, m, d));
}

// Like the input of the account list, this has no masters, filters or period and sees all records,
// so its SELECT has no visibility condition and no date condition.
TWTOvertimeListInput bookingInput()
{
    TWTOvertimeListInput in;
    in.personname = QStringLiteral("u.lastname");
    in.visibility.mode = klvmAll;
    in.visibility.rightAll = true;
    return in;
}

// The dates may be left as TDateTime() to build a booking without a period. The creation day is
// fixed at 1 March 2026, and the cell and delete question tests expect it.
TOvertimeRec booking(double hours, TDateTime begin, TDateTime end, const QString &comment = QString())
{
    TOvertimeRec r;
    r.Nodetype = ntotOvertime;
    r.overtime_nr = kBookingA;
    r.user_nr = kBookingB;
    r.username = QStringLiteral("Erika Muster");
    r.totalhours = hours;
    r.date_begin = begin;
    r.date_end = end;
    r.comment = comment;
    r.date_created = day(2026, 3, 1);
    return r;
}

// A node holding the record under the parent.
TVirtualNode *add(TVirtualNode *parent, const TOvertimeRec &rec)
{
    // The parent owns the node through a unique_ptr. The raw pointer returned stays valid while
    // more siblings are added, because growing the list moves the owners and not the nodes.
    parent->children.push_back(std::make_unique<TVirtualNode>());
    TVirtualNode *node = parent->children.back().get();
    // The test builds the tree by hand, so the link back to the parent and the kind have to be set
    // here. The kind must match the record's node type, as both describe the same row.
    node->parent = parent;
    node->kind = int(rec.Nodetype);
    node->data = rec;
    return node;
}

// Reads the hours back from the node, since that is where the recalculation writes its sums.
double hoursOf(const TVirtualNode *node)
{
    return WTOvertimeRecOfNode(node)->totalhours;
}

} // namespace

TEST(WTOvertimeBookingRules, TheSelectJoinsAccountsAndBindsMastersAndFilters)
{
    TWTOvertimeListInput in = bookingInput();
    // The master here is an account. A master employee is a separate field, and both can be set at
    // once, as further down.
    in.masterAccount_nr = kBookingA;
    in.filterComment = QStringLiteral("100%");
    const TWTOvertimeSQL sql = WTOvertimeListSQL(in);
    EXPECT_TRUE(sql.sql.startsWith(QStringLiteral(
        "select ot.overtime_nr, ot.overtimeaccount_nr, ot.totalhours, u.user_nr, ota.accounttype, ot.date_created, "
        "ot.manualentry, u.lastname as username, ot.date_begin, ot.date_end, ot.comment from overtimes ot, users u, "
        "overtimeaccounts ota where")))
        << sql.sql.toStdString();
    // The tables are listed with commas, so this condition is what ties a booking to its account.
    // Without it each booking would be combined with every account.
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("ot.overtimeaccount_nr = ota.overtimeaccount_nr")));
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("ota.overtimeaccount_nr in (:ma0)")));
    // The number in the placeholder counts on over the whole parameter list: the master took 0, so
    // the comment filter gets 1. Both sides are put in upper case, which makes the search ignore
    // case.
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("{ucase(ot.comment)} like {ucase(:fcomment1)}")));
    // bookings of cancelled accounts stay: only the booking's own cancel counts
    EXPECT_FALSE(sql.sql.contains(QStringLiteral("ota.storniert")));
    ASSERT_EQ(sql.params.size(), 2);
    EXPECT_EQ(sql.params[0].second.toString(), kBookingA);
    // The percent sign the user typed is escaped and the outer two are wildcards, so the pattern
    // finds the text 100% anywhere in the comment.
    EXPECT_EQ(sql.params[1].second.toString(), QStringLiteral("%100!%%"));

    // Both masters are set now. The account list still yields one key after dropping x, while the
    // employee master yields none, and one usable master must not make up for the other: the
    // statement has to contain the false condition.
    in.masterAccount_nr = QStringLiteral("x;") + kBookingB;
    in.masterUser_nr = QStringLiteral("no key");
    const TWTOvertimeSQL odd = WTOvertimeListSQL(in);
    EXPECT_TRUE(odd.sql.contains(QStringLiteral("ota.user_nr")));
    EXPECT_TRUE(odd.sql.contains(QStringLiteral("(1 = 0)")));
    // The account key is still bound, and bound first, although the other master already empties
    // the result.
    EXPECT_EQ(odd.params[0].second.toString(), kBookingB);
    // The second argument asks for a single booking. A text that is no key must read nothing and
    // not fall back to the whole list.
    EXPECT_TRUE(WTOvertimeListSQL(bookingInput(), QStringLiteral("x")).sql.contains(QStringLiteral("(1 = 0)")));
}

TEST(WTOvertimeBookingRules, EveryReadCarriesTheRecordVisibilityOfTheAccounts)
{
    // As with the accounts, the mode asks for everything while the right is missing, so the user's
    // own records are what remains.
    TWTOvertimeListInput in = bookingInput();
    in.visibility.rightAll = false;
    in.masterAccount_nr = kBookingA;
    EXPECT_TRUE(WTOvertimeListSQL(in).sql.contains(QStringLiteral("(u.user_nr = :kluser_nr)")));
    // The re-read of one booking keeps the condition, and a master that belongs to the list does
    // not replace it.
    EXPECT_TRUE(WTOvertimeListSQL(in, kBookingB).sql.contains(QStringLiteral("(u.user_nr = :kluser_nr)")));
    EXPECT_FALSE(WTOvertimeListSQL(bookingInput()).sql.contains(QStringLiteral(":kluser_nr")));
}

TEST(WTOvertimeBookingRules, ThePeriodCoversTheBeginDayUpToTheDayAfterTheEnd)
{
    // The clock stands still until the end of the test. The time is given in the zone of the
    // machine and then turned into UTC, so that the local day is 10 March wherever the test runs.
    const ScopedClock clock(std::make_shared<FixedClock>(
        QDateTime(QDate(2026, 3, 10), QTime(10, 0), QTimeZone::systemTimeZone()).toUTC()));
    TDateTime from, till;
    // The range comes back in the two reference arguments, with the last day included.
    WTOvertimeFilterRange(klfdDateThisYear, from, till);
    EXPECT_EQ(from, day(2026, 1, 1));
    EXPECT_EQ(till, day(2026, 12, 31));
    TWTOvertimeListInput in = bookingInput();
    in.filterFrom = from;
    in.filterTill = till;
    const TWTOvertimeSQL sql = WTOvertimeListSQL(in);
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("ot.date_begin >= {dt 2026-01-01}")));
    // The end day is moved on by one and compared with less than, so till 31 December 2026 becomes
    // before 1 January 2027. A booking that begins at some hour of the last day would be lost with
    // a comparison against its midnight.
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("ot.date_begin < {dt 2027-01-01}")));
    // Both variables still hold the limits of the year, so the zeros expected next show that the
    // call clears them. Day 0 means no limit.
    WTOvertimeFilterRange(klfdDateAll, from, till);
    EXPECT_EQ(from.days(), 0);
    EXPECT_EQ(till.days(), 0);
    EXPECT_FALSE(WTOvertimeListSQL(bookingInput()).sql.contains(QStringLiteral("ot.date_begin >=")));

    // A filter counts as set when there is a text or when the date choice is not "all". The last
    // case passes empty dates, so the choice alone decides there.
    EXPECT_FALSE(WTOvertimeHasFilter(QString(), TDateTime(), TDateTime(), klfdDateAll));
    EXPECT_TRUE(WTOvertimeHasFilter(QStringLiteral("x"), TDateTime(), TDateTime(), klfdDateAll));
    EXPECT_TRUE(WTOvertimeHasFilter(QString(), TDateTime(), TDateTime(), klfdDateLastMonth));
}

TEST(WTOvertimeBookingRules, DateCommandsSetTheirFilterInOrder)
{
    // The table is in the order of the commands and is indexed by the distance from
    // pmcotFilterDateAll. A new date command has to be entered at the same place in both, or the
    // commands behind it would set the wrong filter.
    const TqvKLTreeFilterDate expected[] = {klfdDateAll,       klfdDateToday,     klfdDateYesterday, klfdDateThisWeek,
                                            klfdDateLastWeek,  klfdDateThisMonth, klfdDateLastMonth, klfdDateThisYear,
                                            klfdDateLastYear, klfdDateUserdefined};
    for (int c = pmcotFilterDateAll; c <= pmcotFilterDateUserdefined; ++c)
        EXPECT_EQ(WTOvertimeFilterDateOfCommand(c), expected[c - pmcotFilterDateAll]) << c;
    // A command that is no date filter gives "all", so a stray number does not narrow the list.
    EXPECT_EQ(WTOvertimeFilterDateOfCommand(pmcotNew), klfdDateAll);
    EXPECT_EQ(WTOvertimeGroupByFromSetting(1), wtgbotUser);
    // A stored number outside the known groupings falls back to grouping by year.
    EXPECT_EQ(WTOvertimeGroupByFromSetting(99), wtgbotYear);
}

TEST(WTOvertimeBookingRules, TheOrderKeepsTheRowsOfAGroupTogether)
{
    // the framework's join keeps one of two overlapping parts: either way the
    // rows of a year or of an employee arrive one after the other
    EXPECT_EQ(WTOvertimeSortOrder(wtgbotYear, wtotcDateRange, Qt::AscendingOrder),
              QStringLiteral("{fn YEAR(ot.date_begin)}"));
    // The year comes first and has no direction of its own; the direction belongs to the employee
    // key at the end. When the list is sorted by period instead, the date term is dropped as an
    // overlap and the statement no longer orders the days within a year.
    EXPECT_EQ(WTOvertimeSortOrder(wtgbotYear, wtotcUsername, Qt::AscendingOrder),
              QStringLiteral("{fn YEAR(ot.date_begin)},u.lastname,u.firstname, ota.user_nr asc "));
    // The employee key is already part of the name order, so grouping by employee adds nothing in
    // front of it.
    EXPECT_EQ(WTOvertimeSortOrder(wtgbotUser, wtotcUsername, Qt::DescendingOrder),
              QStringLiteral("u.lastname,u.firstname, ota.user_nr desc "));
    // Here the key leads and the direction applies only to the date: employees stay ascending
    // while the bookings of each run from new to old.
    EXPECT_EQ(WTOvertimeSortOrder(wtgbotUser, wtotcDateRange, Qt::DescendingOrder),
              QStringLiteral("ota.user_nr,ot.date_begin desc "));
    // Sorting by hours still reads the rows by date, so the order by hours is not asked of the
    // database.
    EXPECT_EQ(WTOvertimeSortOrder(wtgbotNone, wtotcTotalhours, Qt::AscendingOrder),
              QStringLiteral("ot.date_begin asc "));
}

TEST(WTOvertimeBookingRules, AYearGroupWithoutDatesSaysSo)
{
    // The field none says that the booking opens no group, in which case key and caption are
    // empty. This holds for no grouping and also for grouping by account.
    const struct {
        const char *name;
        TqvWTTreeOvertimesGroupBy groupby;
        TOvertimeRec rec;
        bool none;
        const char *key, *caption;
    } cases[] = {
        {"year", wtgbotYear, booking(1, day(2026, 2, 1), day(2026, 2, 28)), false, "2026", "2026"},
        {"no end", wtgbotYear, booking(1, day(2025, 5, 1), TDateTime()), false, "2025", "< ohne Datum >"},
        {"no begin", wtgbotYear, booking(1, TDateTime(), TDateTime()), false, "1899", "< ohne Datum >"},
        {"employee", wtgbotUser, booking(1, day(2026, 2, 1), day(2026, 2, 28)), false, "Erika Muster",
         "Erika Muster"},
        {"no grouping", wtgbotNone, booking(1, day(2026, 2, 1), day(2026, 2, 28)), true, "", ""},
        {"by account", wtgbotAccount, booking(1, day(2026, 2, 1), day(2026, 2, 28)), true, "", ""},
    };
    // The year key comes from the begin alone, while the caption wants an end as well. A booking
    // from May 2025 without an end therefore has the key "2025" and the caption "< ohne Datum >".
    // A missing begin is day 0, which TDateTime counts from 30 December 1899, hence the key
    // "1899".
    for (const auto &c : cases) {
        const TWTOvertimeGroup g = WTOvertimeGroupOf(c.groupby, c.rec, false, QString());
        EXPECT_EQ(g.none, c.none) << c.name;
        EXPECT_EQ(g.key, QString::fromUtf8(c.key)) << c.name;
        EXPECT_EQ(g.caption, QString::fromUtf8(c.caption)) << c.name;
    }
    // The group record is made from the booking that opens the group. It takes over the begin of
    // that booking, which gives the group row a date to be compared by.
    const TOvertimeRec group = WTOvertimeGroupRec(
        WTOvertimeGroupOf(wtgbotYear, cases[0].rec, false, QString()), cases[0].rec);
    EXPECT_EQ(group.Nodetype, ntotYear);
    EXPECT_EQ(group.groupbytext, QStringLiteral("2026"));
    EXPECT_EQ(group.date_begin, day(2026, 2, 1));
    EXPECT_EQ(group.nodeimageindex, -1);
}

TEST(WTOvertimeBookingRules, GroupsAndTheTotalsRowSumTheirBookings)
{
    TVirtualNode root;
    // The group is written out by position: none, key, caption and node type. Its record comes
    // from a booking with 0 hours, so the sums must come from the children.
    TOvertimeRec y2025 = WTOvertimeGroupRec({false, QStringLiteral("2025"), QStringLiteral("2025"), ntotYear},
                                            booking(0, day(2025, 1, 1), day(2025, 1, 31)));
    y2025.totalhours = 99;   // stale sums are reset first
    y2025.totalcount = 7;
    TVirtualNode *g1 = add(&root, y2025);
    // The negative booking lowers the sum: 3 - 0.5 = 2.5, while the count is still 2.
    add(g1, booking(3, day(2025, 1, 1), day(2025, 1, 31)));
    add(g1, booking(-0.5, day(2025, 2, 1), day(2025, 2, 28)));
    TVirtualNode *g2 = add(&root, WTOvertimeGroupRec({false, QStringLiteral("2026"), QStringLiteral("2026"), ntotYear},
                                                    booking(0, day(2026, 1, 1), day(2026, 1, 31))));
    add(g2, booking(1.5, day(2026, 1, 1), day(2026, 1, 31)));
    // A booking directly under the root belongs to no group but still has to be part of the total.
    TVirtualNode *loose = add(&root, booking(2, day(2026, 3, 1), day(2026, 3, 1)));
    // The totals row is a child of the root like the groups and the loose booking, so the
    // recalculation must recognise it and keep it out of its own sum.
    TVirtualNode *footer = add(&root, WTOvertimeFooterRec());
    WTOvertimeRecalcSums(&root);
    EXPECT_DOUBLE_EQ(hoursOf(g1), 2.5);
    EXPECT_EQ(WTOvertimeRecOfNode(g1)->totalcount, 2);
    EXPECT_DOUBLE_EQ(hoursOf(g2), 1.5);
    EXPECT_DOUBLE_EQ(hoursOf(loose), 2.0);
    // The total is 2.5 + 1.5 + 2 = 6. Adding group sums and the bookings below them would count
    // the grouped hours twice and give 10.
    EXPECT_DOUBLE_EQ(hoursOf(footer), 6.0);
    // again: the same, nothing added twice
    WTOvertimeRecalcSums(&root);
    // Running it a second time matters because sums are refreshed on existing nodes: the old
    // values must be replaced, not added to.
    EXPECT_DOUBLE_EQ(hoursOf(footer), 6.0);
    EXPECT_EQ(WTOvertimeRecOfNode(footer)->nodetext, QStringLiteral("Gesamt:"));
}

TEST(WTOvertimeBookingRules, TheTotalsRowEndsTheListInBothDirections)
{
    const TOvertimeRec footer = WTOvertimeFooterRec();
    const TOvertimeRec early = booking(1, day(2025, 1, 1), day(2025, 1, 31));
    const TOvertimeRec late = booking(2, day(2026, 1, 1), day(2026, 1, 31));
    // The last argument of the comparison is true for ascending order. The loop goes through the
    // columns because the totals row must stay last whichever one is sorted.
    for (int column = 0; column < kWTOvertimeColumnCount; ++column) {
        // the sorter flips the answer for descending order
        EXPECT_GT(WTOvertimeCompare(footer, late, column, true), 0) << column;
        // For descending order the totals row answers less than. The sorter turns the sign round,
        // so it ends up greater and goes to the end again.
        EXPECT_LT(WTOvertimeCompare(footer, late, column, false), 0) << column;
        // The same with the arguments swapped: a sorter may ask either way round, and answers that
        // contradict each other would leave the order undefined.
        EXPECT_LT(WTOvertimeCompare(early, footer, column, true), 0) << column;
        EXPECT_GT(WTOvertimeCompare(early, footer, column, false), 0) << column;
    }
    EXPECT_LT(WTOvertimeCompare(early, late, wtotcDateRange, true), 0);
    // hours less than one apart compare equal
    EXPECT_EQ(WTOvertimeCompare(booking(2.4, TDateTime(), TDateTime()), booking(2.9, TDateTime(), TDateTime()),
                                wtotcTotalhours, true),
              0);
    // A difference of 1.5 is large enough to count, whereas the 0.5 between 2.4 and 2.9 is not.
    EXPECT_LT(WTOvertimeCompare(booking(1, TDateTime(), TDateTime()), booking(2.5, TDateTime(), TDateTime()),
                                wtotcTotalhours, true),
              0);
    // The account name column does not sort, so two different bookings compare equal there.
    EXPECT_EQ(WTOvertimeCompare(early, late, wtotcAccountname, true), 0);
}

TEST(WTOvertimeBookingRules, CellsShowThePeriodHoursAndTheTotalsRowItsSum)
{
    TOvertimeRec r = booking(1.5, day(2026, 2, 1), day(2026, 2, 28), QStringLiteral("Korrektur"));
    r.manualentry = true;
    r.overtimeaccounttype = wtotGleitzeit;
    // The texts are in column order. The hours have no unit here, unlike in the account list, and
    // a manual entry is marked with J.
    const QStringList expected{QStringLiteral("01.02.2026 - 28.02.2026"), QStringLiteral("1,50"), QStringLiteral("J"),
                               QStringLiteral("Gleitzeit"),               QStringLiteral("Erika Muster"),
                               QStringLiteral("01.03.2026"),              QStringLiteral("Korrektur")};
    for (int c = 0; c < kWTOvertimeColumnCount; ++c)
        EXPECT_EQ(WTOvertimeCellText(r, c, 0), expected[c]) << c;
    // A booking without dates says so in words, where the account list shows a blank for a missing
    // date.
    EXPECT_EQ(WTOvertimeCellText(booking(1, TDateTime(), TDateTime()), wtotcDateRange, 0),
              QStringLiteral("< ohne Datum >"));

    TOvertimeRec footer = WTOvertimeFooterRec();
    EXPECT_EQ(WTOvertimeCellText(footer, wtotcDateRange, 0), QStringLiteral("Gesamt:"));
    // The sum is shown even when it is 0, so the totals row never has an empty hours cell.
    EXPECT_EQ(WTOvertimeCellText(footer, wtotcTotalhours, 0), QStringLiteral("0,00"));
    // The sign beside the sum depends on its value: "h" for 0 and "Σ" once there are hours.
    EXPECT_EQ(WTOvertimeStaticText(footer, wtotcTotalhours, 0, 0), QStringLiteral("h"));
    footer.totalhours = 4.5;
    EXPECT_EQ(WTOvertimeCellText(footer, wtotcTotalhours, 0), QStringLiteral("4,50"));
    EXPECT_EQ(WTOvertimeStaticText(footer, wtotcTotalhours, 0, 0), QStringLiteral("Σ"));
    // the caption goes where the hours are not
    EXPECT_EQ(WTOvertimeCellText(footer, wtotcTotalhours, 1), QStringLiteral("4,50"));
    // With the hours column as caption column the number wins over "Gesamt:", and a column without
    // a sum shows a blank.
    EXPECT_EQ(WTOvertimeCellText(footer, wtotcManualentry, 1), QStringLiteral(" "));

    // The group record is made from a booking that has a comment and a period, yet its first cell
    // must show the caption and not that period.
    TOvertimeRec group = WTOvertimeGroupRec({false, QStringLiteral("2026"), QStringLiteral("2026"), ntotYear}, r);
    group.totalhours = 1.5;
    EXPECT_EQ(WTOvertimeCellText(group, wtotcDateRange, 0), QStringLiteral("2026"));
    EXPECT_EQ(WTOvertimeCellText(group, wtotcTotalhours, 0), QStringLiteral("1,50"));
    // A group row has two static texts: the number of children beside the caption and the sum sign
    // beside the hours.
    EXPECT_EQ(WTOvertimeStaticText(group, wtotcDateRange, 0, 4), QStringLiteral("(4)"));
    EXPECT_EQ(WTOvertimeStaticText(group, wtotcTotalhours, 0, 4), QStringLiteral("Σ"));
    group.totalhours = 0;
    // A group with 0 hours gets no sign at all, whereas the totals row still shows "h".
    EXPECT_EQ(WTOvertimeStaticText(group, wtotcTotalhours, 0, 4), QString());
}

TEST(WTOvertimeBookingRules, LooksMarkTheTotalsRowGroupsAndBookingsWithoutADate)
{
    const QColor navy(0, 0, 128), red(255, 0, 0);
    const TOvertimeRec footer = WTOvertimeFooterRec();
    // QColor() is an invalid colour and means that the look sets none. On the totals row this
    // holds for the caption and the sum, while the comment column differs in the second flag and
    // is navy.
    EXPECT_EQ(WTOvertimeCellLook(footer, wtotcDateRange), (TWTOvertimeCellLook{true, true, QColor()}));
    EXPECT_EQ(WTOvertimeCellLook(footer, wtotcTotalhours), (TWTOvertimeCellLook{true, true, QColor()}));
    EXPECT_EQ(WTOvertimeCellLook(footer, wtotcComment), (TWTOvertimeCellLook{true, false, navy}));
    const TOvertimeRec r = booking(1, day(2026, 2, 1), TDateTime(), QStringLiteral("x"));
    // A begin alone is not enough: without an end the booking is red, and that also applies to
    // columns that show no date.
    EXPECT_EQ(WTOvertimeCellLook(r, wtotcTotalhours), (TWTOvertimeCellLook{false, false, red}));
    // With both dates the look equals the default one, so an ordinary booking has no special
    // drawing.
    EXPECT_EQ(WTOvertimeCellLook(booking(1, day(2026, 2, 1), day(2026, 2, 2)), 0), TWTOvertimeCellLook{});
    // This record has no end and does have a comment. The mark appears in the period and comment
    // columns but not at the hours.
    EXPECT_TRUE(WTOvertimeHasCornerMark(r, wtotcDateRange));
    EXPECT_TRUE(WTOvertimeHasCornerMark(r, wtotcComment));
    EXPECT_FALSE(WTOvertimeHasCornerMark(r, wtotcTotalhours));
    // Without a comment the comment column has no mark, even though this booking lacks both dates.
    EXPECT_FALSE(WTOvertimeHasCornerMark(booking(1, TDateTime(), TDateTime()), wtotcComment));
    // The comment is the hint and is cut to 1000 characters, here from 1200.
    EXPECT_EQ(WTOvertimeHint(booking(1, TDateTime(), TDateTime(), QString(1200, u'y'))).size(), 1000);
}

TEST(WTOvertimeBookingRules, TheDeleteQuestionNamesPeriodAndEmployee)
{
    // The period is written without blanks around the hyphen, unlike in the list cell, and the
    // employee follows it.
    EXPECT_EQ(WTOvertimeDeleteQuestion(1, booking(1, day(2026, 2, 1), day(2026, 2, 28))),
              QStringLiteral("Wollen Sie den Überstundeneintrag\r\n\r\n\"01.02.2026-28.02.2026 Erika "
                             "Muster\"\r\n\r\nwirklich löschen?"));
    // Without a period the creation day stands in, so that the user can still tell which booking
    // is meant.
    EXPECT_EQ(WTOvertimeDeleteQuestion(1, booking(1, TDateTime(), TDateTime())),
              QStringLiteral("Wollen Sie den Überstundeneintrag\r\n\r\n\"01.03.2026 Erika Muster\"\r\n\r\nwirklich "
                             "löschen?"));
    // With several bookings the record passed in is not used for the text.
    EXPECT_EQ(WTOvertimeDeleteQuestion(2, booking(1, TDateTime(), TDateTime())),
              QStringLiteral("Wollen Sie die 2 Überstundeneinträge wirklich löschen?"));
}

TEST(WTOvertimeBookingRules, CommandsFollowRightsMastersAndTheFocusedBooking)
{
    TWTOvertimeCommandState all;
    all.rightCreate = all.rightEdit = all.rightDelete = all.rightView = all.rightExport = all.useExcel = true;
    // Only the master account is set, not the master employee, so one of the two is enough to
    // create a booking.
    all.masterAccountSet = all.bookingFocused = all.sqlRead = all.rootHasChildren = all.anyExpanded = true;
    all.showGroupBy = all.showDateFilter = true;
    all.showButtonRefresh = true;
    all.nodeCount = 4;
    all.rowCount = 2;
    // As in the account list, the loop needs the command numbers to be consecutive, here from
    // pmcotNew to pmcotGroupByYear.
    for (int c = pmcotNew; c <= pmcotGroupByYear; ++c) {
        EXPECT_TRUE(WTOvertimeCheckVisible(all, c)) << c;
        EXPECT_TRUE(WTOvertimeCheckEnabled(all, c)) << c;
    }
    struct Case {
        const char *name;
        void (*change)(TWTOvertimeCommandState &);
        int command;
        // There is a third answer here: whether the command may run at all, judged by the rights
        // and not by the focused row or the master.
        bool visible, enabled, allowed;
    };
    // The three answers can differ. Without a master a new booking is visible and allowed but not
    // enabled. With only the view right, edit is hidden but stays enabled and allowed. Under
    // read-only the new command is hidden and disabled, while the right to it still counts as
    // given.
    const Case cases[] = {
        {"new without any master", [](auto &s) { s.masterAccountSet = false; }, pmcotNew, true, false, true},
        {"new with a master user", [](auto &s) { s.masterAccountSet = false; s.masterUserSet = true; }, pmcotNew,
         true, true, true},
        {"edit with the view right only", [](auto &s) { s.rightEdit = false; }, pmcotEdit, false, true, true},
        {"edit on the totals row", [](auto &s) { s.bookingFocused = false; }, pmcotEdit, true, false, true},
        {"no delete right", [](auto &s) { s.rightDelete = false; }, pmcotDelete, false, false, false},
        {"no view right", [](auto &s) { s.rightView = false; s.rightEdit = false; }, pmcotPrint, false, false, false},
        {"no date filter option", [](auto &s) { s.showDateFilter = false; }, pmcotFilterDateOpenPopupmenu, false,
         true, true},
        {"read-only", [](auto &s) { s.readOnly = true; }, pmcotNew, false, false, true},
    };
    for (const Case &c : cases) {
        TWTOvertimeCommandState s = all;
        c.change(s);
        EXPECT_EQ(WTOvertimeCheckVisible(s, c.command), c.visible) << c.name;
        EXPECT_EQ(WTOvertimeCheckEnabled(s, c.command), c.enabled) << c.name;
        EXPECT_EQ(WTOvertimeCommandAllowed(s, c.command), c.allowed) << c.name;
    }
    // grouping by employee only without masters in a multi-user installation
    TWTOvertimeCommandState free;
    // The default state has no master and is not a single-user installation, so grouping by
    // employee makes sense. Under a master account, or with a single user, the rows could belong
    // to one employee only.
    EXPECT_TRUE(WTOvertimeOffersGroupByUser(free));
    EXPECT_FALSE(WTOvertimeOffersGroupByUser(all));
    free.singleUser = true;
    EXPECT_FALSE(WTOvertimeOffersGroupByUser(free));
}

} // namespace kl

namespace kl {

// The exports of both overtime lists: the columns the list shows and no
// others, the employee only where names may be shown, the hours summed; the
// rows typed (dates as dates, a day 0 as an empty cell, hours as numbers).
TEST(WTOvertimeExport, TheColumnsFollowTheListAndTheRowsKeepTheirTypes)
{
    struct Case {
        const char *name;
        bool accounts;
        // The columns as the list numbers them. The two lists have separate numberings, so a set
        // only has meaning together with the flag above.
        std::set<int> shown;
        bool withUsername;
        QStringList visible;   // the fields exported, in their order
        QStringList offered;   // every column the options dialog offers
    };
    // A hidden column and a forbidden one are treated differently. If the list just hides the
    // employee, the dialog still offers the field unticked. If names may not be shown, the field
    // is missing from the offer too, even when the list column is in the shown set. The single
    // period column of the bookings becomes two fields, DATE_BEGIN and DATE_END.
    const Case cases[] = {
        {"accounts, all shown", true, {wtotacUsername, wtotacTotalhours, wtotacAccountType, wtotacDateLastBooked},
         true, {"USERNAME", "TOTALHOURS", "ACCOUNTTYPE", "DATE_LASTBOOKED"},
         {"USERNAME", "TOTALHOURS", "ACCOUNTTYPE", "DATE_LASTBOOKED"}},
        {"accounts of one employee, the name hidden", true, {wtotacTotalhours, wtotacAccountType}, true,
         {"TOTALHOURS", "ACCOUNTTYPE"}, {"USERNAME", "TOTALHOURS", "ACCOUNTTYPE", "DATE_LASTBOOKED"}},
        {"accounts, names anonymised", true, {wtotacUsername, wtotacTotalhours}, false, {"TOTALHOURS"},
         {"TOTALHOURS", "ACCOUNTTYPE", "DATE_LASTBOOKED"}},
        {"bookings of the account dialog", false,
         {wtotcDateRange, wtotcTotalhours, wtotcManualentry, wtotcAccountname, wtotcDatecreated, wtotcComment}, true,
         {"DATE_BEGIN", "DATE_END", "TOTALHOURS", "MANUALENTRY", "ACCOUNTTYPE", "DATE_CREATED", "COMMENT"},
         {"DATE_BEGIN", "DATE_END", "TOTALHOURS", "MANUALENTRY", "ACCOUNTTYPE", "USERNAME", "DATE_CREATED",
          "COMMENT"}},
        {"bookings, single user", false, {wtotcTotalhours, wtotcUsername}, false, {"TOTALHOURS"},
         {"DATE_BEGIN", "DATE_END", "TOTALHOURS", "MANUALENTRY", "ACCOUNTTYPE", "DATE_CREATED", "COMMENT"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKLExportOptions options;
        // The last argument tells the shared function which column number is the employee, since
        // it cannot be known from the number alone which list is exported.
        WTOvertimeExportOptions(options, QStringLiteral("Titel"), QStringLiteral("{GUID}"),
                                c.accounts ? WTOvertimeaccountExportColumns() : WTOvertimeExportColumns(), c.shown,
                                c.withUsername, c.accounts ? int(wtotacUsername) : int(wtotcUsername));
        EXPECT_EQ(options.exporttitle, QStringLiteral("Titel"));
        // The title also serves as the file name.
        EXPECT_EQ(options.exportfilename, QStringLiteral("Titel"));
        EXPECT_EQ(options.SettingsGUID, QStringLiteral("{GUID}"));
        QStringList offered, visible;
        // The variable in the condition is set anew for each position, and the loop ends at the
        // first position for which no column is returned.
        for (int pos = 0; const TKLExportField *f = options.GetColumnByOrder(pos); ++pos) {
            offered << f->FieldName;
            if (f->Visible)
                visible << f->FieldName;
            // The hours are the only field summed, and the check covers offered fields that are
            // not visible as well.
            EXPECT_EQ(f->SumUpInFooter, f->FieldName == QLatin1String("TOTALHOURS")) << f->FieldName.toStdString();
        }
        EXPECT_EQ(visible, c.visible);
        EXPECT_EQ(offered, c.offered);
    }

    TOvertimeaccountRec account;
    account.username = QStringLiteral("Erika Muster");
    account.totalhours = 12.5;
    account.accounttype = wtotGleitzeit;
    // The time is added as a fraction of a day: 9:30 is 9.5 / 24, about 0.396. It is there to show
    // that the export keeps the time, although the list cell shows only the date.
    account.date_lastbooked = EncodeDate(2026, 3, 2) + EncodeTime(9, 30, 0, 0);
    // Only the name is set, so the booking date is day 0.
    TOvertimeaccountRec fresh;
    fresh.username = QStringLiteral("Bernd Brandt");
    // The rows are built from pointers to the records, in the order given, so row 0 is the account
    // and row 1 the fresh one.
    const auto accounts = WTOvertimeaccountExportRows({&account, &fresh});
    ASSERT_EQ(accounts->RecordCount(), 2);
    EXPECT_EQ(accounts->At(0, accounts->FindField(QStringLiteral("USERNAME"))).toString(), account.username);
    EXPECT_DOUBLE_EQ(accounts->At(0, accounts->FindField(QStringLiteral("TOTALHOURS"))).toDouble(), 12.5);
    EXPECT_EQ(accounts->At(0, accounts->FindField(QStringLiteral("ACCOUNTTYPE"))).toString(),
              QStringLiteral("Gleitzeit"));
    // The column type is checked apart from the value: a date exported as text could look right
    // but would not sort or calculate as a date in a spreadsheet.
    EXPECT_EQ(accounts->FieldDataType(accounts->FindField(QStringLiteral("DATE_LASTBOOKED"))), int(QMetaType::QDateTime));
    EXPECT_EQ(accounts->At(0, accounts->FindField(QStringLiteral("DATE_LASTBOOKED"))).toDateTime(),
              account.date_lastbooked.toQDateTime());
    // Day 0 has to become an empty cell, otherwise the export would show a day in 1899.
    EXPECT_TRUE(accounts->At(1, accounts->FindField(QStringLiteral("DATE_LASTBOOKED"))).isNull()) << "never booked";

    // The creation date is left unset on purpose, for the empty cell checked below.
    TOvertimeRec booking;
    booking.date_begin = EncodeDate(2026, 2, 1);
    booking.date_end = EncodeDate(2026, 2, 28);
    // A negative value, which binary fractions can hold exactly, shows that the sign survives and
    // that the number is not rounded.
    booking.totalhours = -1.75;
    booking.manualentry = true;
    booking.overtimeaccounttype = wtotOvertime;
    booking.comment = QStringLiteral("Korrektur");
    const auto bookings = WTOvertimeBookingExportRows({&booking});
    ASSERT_EQ(bookings->RecordCount(), 1);
    EXPECT_EQ(bookings->At(0, bookings->FindField(QStringLiteral("DATE_END"))).toDateTime(),
              booking.date_end.toQDateTime());
    EXPECT_DOUBLE_EQ(bookings->At(0, bookings->FindField(QStringLiteral("TOTALHOURS"))).toDouble(), -1.75);
    // The manual entry is exported as a bool, not as the letter J of the list cell.
    EXPECT_TRUE(bookings->At(0, bookings->FindField(QStringLiteral("MANUALENTRY"))).toBool());
    // The account type, in contrast, is exported as its display name and not as a number.
    EXPECT_EQ(bookings->At(0, bookings->FindField(QStringLiteral("ACCOUNTTYPE"))).toString(),
              QStringLiteral("Überstunden"));
    EXPECT_TRUE(bookings->At(0, bookings->FindField(QStringLiteral("DATE_CREATED"))).isNull());
    EXPECT_EQ(bookings->At(0, bookings->FindField(QStringLiteral("COMMENT"))).toString(), booking.comment);

    // the export command with the export right and Excel, unless switched off
    TWTOvertimeCommandState s;
    s.rightView = true;
    // The view right alone does not bring the export; it takes the export right and Excel as well.
    EXPECT_FALSE(WTOvertimeAvailableCommands(s).count(pmcotExportToExcel));
    s.rightExport = s.useExcel = true;
    EXPECT_TRUE(WTOvertimeAvailableCommands(s).count(pmcotExportToExcel));
    // The switch wins over both, so the command disappears although the rights are unchanged.
    s.disabledExport = true;
    EXPECT_FALSE(WTOvertimeAvailableCommands(s).count(pmcotExportToExcel));
}

} // namespace kl
