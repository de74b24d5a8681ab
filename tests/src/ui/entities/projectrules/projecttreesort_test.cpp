// The order of the project list's rows: the footer stays last in both
// directions, amounts and dates compare in whole units, the name column
// orders main projects by name and subprojects by their order.

#include "kl_qstringprint.h"
#include "projecttreesort.h"
#include "projecttreetypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kl::test::projecttreesort {
namespace {

// Puts the one name into all four name fields, so the comparison finds the same text whichever of
// them it reads for a node type. Dates, amounts and minutes keep their defaults; a test sets the
// ones it needs.
TProjectRec row(TProjectNodeType type, const QString &name, const QString &key = QString(),
                const QString &parent = QString())
{
    TProjectRec r;
    r.Nodetype = type;
    r.projectname = name;
    r.projectnameoriginal = name;
    r.clientname = name;
    r.username = name;
    r.project_nr = key;
    // Without a parent the row becomes its own parent, the form of a main project. A subproject
    // passes its main project's key: s1 below has a key ending in 11 and a parent ending in 10.
    r.parent_project_nr = parent.isEmpty() ? key : parent;
    return r;
}

// The currency counts ten-thousandths, so 10.50 becomes 105000. The added 0.5 keeps a product that
// lands just under a whole number from losing a unit when it is cut to an integer; this rounding
// holds for amounts from zero up.
TKLCurrency euros(double amount) { return TKLCurrency{qint64(amount * 10000.0 + 0.5)}; }

// The names after a stable sort the way the view sorts one level.
QStringList sorted(std::vector<TProjectRec> rows, int column, bool descending)
{
    // The sort must be stable: rows that compare equal then stay in the order they were handed in.
    // The rows come in by value, so a test can sort the same vector again.
    std::stable_sort(rows.begin(), rows.end(), [&](const TProjectRec &a, const TProjectRec &b) {
        const int r = KLProjectsCompareNodes(a, b, column, descending);
        // Both directions test strictly, so equal rows are never "before" each other, as the sort
        // requires. Because descending reads the sign the other way round, the comparison must
        // know the direction to keep the footer last: footer against project has to be positive
        // ascending and negative descending.
        return descending ? r > 0 : r < 0;
    });
    QStringList names;
    for (const TProjectRec &r : rows)
        names << r.projectname;
    return names;
}

TEST(ProjectTreeSort, TheFooterSortsLastInBothDirections)
{
    const QString a = QStringLiteral("{78000000-0000-4000-8000-000000000001}");
    const QString b = QStringLiteral("{78000000-0000-4000-8000-000000000002}");
    TProjectRec footer = row(ntProjectTotal, QStringLiteral("Gesamt"));
    // The footer is handed in between the projects and the names out of order, so neither expected
    // list comes about without sorting.
    std::vector<TProjectRec> rows{row(ntProject, QStringLiteral("Beta"), b), footer,
                                  row(ntProject, QStringLiteral("Alpha"), a)};
    EXPECT_EQ(sorted(rows, vtcProjectname, false),
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gesamt")}));
    EXPECT_EQ(sorted(rows, vtcProjectname, true),
              (QStringList{QStringLiteral("Beta"), QStringLiteral("Alpha"), QStringLiteral("Gesamt")}));
    // Only the last row is checked, so the order of Alpha and Beta is left open for these columns.
    for (int column : {int(vtcMinutesNeededTotal), int(vtcPricePerBillingUnit), int(vtcContactname)})
        for (bool descending : {false, true})
            EXPECT_EQ(sorted(rows, column, descending).last(), QStringLiteral("Gesamt")) << column;
}

TEST(ProjectTreeSort, PricesLessThanOneUnitApartCompareEqualAndAWholeUnitDecides)
{
    TProjectRec a = row(ntProject, QStringLiteral("A"));
    TProjectRec b = row(ntProject, QStringLiteral("B"));
    a.PricePerBillingUnit = euros(10.50);
    b.PricePerBillingUnit = euros(10.20);
    // 0.30 apart gives 0, and asking both ways round shows that neither row is favoured.
    EXPECT_EQ(KLProjectsCompareNodes(a, b, vtcPricePerBillingUnit, false), 0);
    EXPECT_EQ(KLProjectsCompareNodes(b, a, vtcPricePerBillingUnit, false), 0);
    // Now 1.10 apart, more than a whole unit, so the higher price wins.
    b.PricePerBillingUnit = euros(9.40);
    EXPECT_GT(KLProjectsCompareNodes(a, b, vtcPricePerBillingUnit, false), 0);
    a.FlatratePrice = euros(100.99);
    b.FlatratePrice = euros(100.00);
    EXPECT_EQ(KLProjectsCompareNodes(a, b, vtcFlatrate, false), 0);
    // Ten hours apart but on one day, so the time of day must not count; the 13th below is a day
    // earlier and does.
    a.StartDate = EncodeDateTime(2024, 3, 14, 18, 0, 0);
    b.StartDate = EncodeDateTime(2024, 3, 14, 8, 0, 0);
    EXPECT_EQ(KLProjectsCompareNodes(a, b, vtcStartDate, false), 0) << "the same day";
    b.StartDate = EncodeDateTime(2024, 3, 13, 8, 0, 0);
    EXPECT_GT(KLProjectsCompareNodes(a, b, vtcStartDate, false), 0);
}

TEST(ProjectTreeSort, MainProjectsCompareByNameAndSubprojectsOfOneMainProjectByTheirOrder)
{
    const QString main = QStringLiteral("{78000000-0000-4000-8000-000000000010}");
    TProjectRec m1 = row(ntMainProject, QStringLiteral("Zeta"), main);
    TProjectRec m2 = row(ntMainProject, QStringLiteral("alpha"), QStringLiteral("{78000000-0000-4000-8000-000000000020}"));
    // By character code "Z" comes before "a" and the result would be negative; it is positive only
    // when case is ignored.
    EXPECT_GT(KLProjectsCompareNodes(m1, m2, vtcProjectname, false), 0) << "without regard to case";
    TProjectRec s1 = row(ntSubProject, QStringLiteral("Aaa"), QStringLiteral("{78000000-0000-4000-8000-000000000011}"), main);
    TProjectRec s2 = row(ntSubProject, QStringLiteral("Zzz"), QStringLiteral("{78000000-0000-4000-8000-000000000012}"), main);
    // The orders run against the names: "Aaa" has 3 and "Zzz" has 2. A positive result can
    // therefore come only from the order, in the name column as well.
    s1.subprojectorder = 3;
    s2.subprojectorder = 2;
    EXPECT_GT(KLProjectsCompareNodes(s1, s2, vtcProjectname, false), 0);
    EXPECT_GT(KLProjectsCompareNodes(s1, s2, vtcSubprojectOrder, false), 0);
}

TEST(ProjectTreeSort, ClientsAndUsersCompareByNameAndMixedRowsKeepTheirOrder)
{
    // The column asked for is one of minutes, yet clients still go by name. "ä" has to sort near
    // "a"; by character code it would follow "B".
    EXPECT_LT(KLProjectsCompareNodes(row(ntClient, QStringLiteral("ärger")), row(ntClient, QStringLiteral("Bau")),
                                     vtcMinutesNeededTotal, false),
              0);
    EXPECT_GT(KLProjectsCompareNodes(row(ntUser, QStringLiteral("Zora")), row(ntUser, QStringLiteral("anna")),
                                     vtcProjectname, false),
              0);
    // Rows of different types give 0 although "A" comes before "B", so a stable sort leaves them
    // where they were.
    EXPECT_EQ(KLProjectsCompareNodes(row(ntClient, QStringLiteral("A")), row(ntProject, QStringLiteral("B")),
                                     vtcProjectname, false),
              0);
    EXPECT_EQ(KLProjectsCompareNodes(row(ntMasterGroup, QStringLiteral("B")), row(ntMasterGroup, QStringLiteral("A")),
                                     vtcProjectname, false),
              0)
        << "groups keep their order";
}

TEST(ProjectTreeSort, TheTimeUsedColumnComparesThePercentOfTheEstimate)
{
    TProjectRec a = row(ntProject, QStringLiteral("A"));
    TProjectRec b = row(ntProject, QStringLiteral("B"));
    // The plain minutes would put b first, 300 against 50; only the share of the estimate, 50 %
    // against 30 %, makes a the greater.
    a.MinutesNeededTeam = 50;
    a.MinutesEstimatedTeam = 100;    // 50 %
    b.MinutesNeededTeam = 300;
    b.MinutesEstimatedTeam = 1000;   // 30 %
    EXPECT_GT(KLProjectsCompareNodes(a, b, vtcProgress_target, false), 0);
    // An estimate of zero has to count as 0 % and not be divided by, even with 300 minutes used.
    b.MinutesEstimatedTeam = 0;      // 0 %
    EXPECT_GT(KLProjectsCompareNodes(a, b, vtcProgress_target, false), 0);
    EXPECT_EQ(KLProjectsCompareNodes(a, b, vtcActions, false), 0);
}

TEST(ProjectTreeSort, SortingAGroupedListByAnotherColumnThanTheNameTellsThatTheGroupsStepAside)
{
    EXPECT_FALSE(KLProjectsSortNotice(klgbprNone, vtcState));
    EXPECT_FALSE(KLProjectsSortNotice(klgbprStatus, vtcProjectname));
    // Both conditions have to meet: the list is grouped and the column is not the name. The two
    // calls above each leave one of them out.
    const std::optional<TNotification> notice = KLProjectsSortNotice(klgbprStatus, vtcState);
    // Stops the test here when there is no notice, as the lines below dereference the optional.
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->caption, QStringLiteral("Programmhinweis"));
    EXPECT_TRUE(notice->text.startsWith(QStringLiteral("Durch das Aktivieren der Spaltensortierung")));
    EXPECT_TRUE(notice->text.endsWith(QStringLiteral("nach der Spalte \"Projektname\" sortieren.")));
    EXPECT_EQ(notice->dontAskAgainKey, QStringLiteral("{2547ECBD-D3F7-47D8-8E1A-7F79BCC63342}"));
}

} // namespace
} // namespace kl::test::projecttreesort
