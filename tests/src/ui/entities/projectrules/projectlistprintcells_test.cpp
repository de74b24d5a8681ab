// What the printed project list shows of a row without a report: the printed
// columns, the cells' texts and looks, the billing unit and price, the group
// captions and the progress group that never divides by 0.

#include "projectlistprintcells.h"

#include "kl_qstringprint.h"
#include "timetexts.h"

#include <QDateTime>
#include <QMetaType>

#include <gtest/gtest.h>

namespace kl {
namespace {

// One row with the given fields (name, value), the rest NULL.
struct TOneRow {
    // Each value adds both a field and a cell, so the two stay in step. Fields not named are
    // missing altogether, and the tests count on the cell functions treating them like NULL.
    TKLExportRows rows;
    explicit TOneRow(const QList<QPair<QString, QVariant>> &values)
    {
        QVariantList row;
        for (const auto &[name, value] : values) {
            // The field takes the type of its value. An invalid QVariant has no usable type, so
            // its field is declared as a string and its cell stays NULL.
            rows.AddField(name, value.isValid() ? value.metaType().id() : int(QMetaType::QString));
            row << value;
        }
        rows.AddRow(row);
    }
    TKLProjectPrintRow row() const { return TKLProjectPrintRow(rows, 0); }
};

// Midnight, like the dates in the rows and the context's today, so that comparing two of them
// compares whole days.
QVariant day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

TKLProjectPrintCellContext context()
{
    TKLProjectPrintCellContext c;
    // A fixed today keeps the expected looks independent of the clock: 13 March 2024 is just past
    // and 20 March still ahead.
    c.today = TDateTime::fromQDateTime(QDateTime(QDate(2024, 3, 14), QTime(0, 0)));
    return c;
}

TEST(ProjectListPrintCells, TheLooksFollowStatesDatesAndTimes)
{
    // A look holds two colours and the bold flag; -1 stands for no second colour, and {} is the
    // plain look. The date cases come in pairs that differ in one value: progress 10 instead of 0
    // clears the mark on a past start, state 3 instead of 1 the one on a past end.
    const struct {
        QList<QPair<QString, QVariant>> row;
        TqvKLTreeProjectsHeaderColumn column;
        TKLProjectPrintLook look;
    } cases[] = {
        {{{"state", 3}}, vtcState, {0, KLProjectPrintDone, false}},
        {{{"state", 1}}, vtcState, {0, KLProjectPrintOverPlan, false}},
        {{{"state", 2}}, vtcState, {0, KLProjectPrintRed, false}},
        {{{"state", 5}}, vtcState, {0, KLProjectPrintAccounted, false}},
        {{{"state", 0}}, vtcState, {}},
        // a start in the past without progress, an end in the past before 100 %
        {{{"state", 0}, {"progress", 0}, {"startdate", day(2024, 3, 1)}}, vtcStartDate, {0, KLProjectPrintOverPlan, false}},
        {{{"state", 0}, {"progress", 10}, {"startdate", day(2024, 3, 1)}}, vtcStartDate, {}},
        {{{"state", 1}, {"progress", 90}, {"enddate", day(2024, 3, 13)}}, vtcEndDate, {0, KLProjectPrintOverPlan, false}},
        {{{"state", 3}, {"progress", 90}, {"enddate", day(2024, 3, 13)}}, vtcEndDate, {}},
        {{{"state", 0}, {"progress", 90}, {"enddate", day(2024, 3, 20)}}, vtcEndDate, {}},
        {{{"progress", 100}}, vtcProgress_actual, {0, KLProjectPrintDone, false}},
        // more time than estimated; account mode 0 greys the minutes
        {{{"minutesneededtotal", 70}, {"minutesestimated", 60}, {"accountmode", 2}}, vtcMinutesNeededTotal,
         {0, KLProjectPrintOverPlan, false}},
        {{{"minutesneededtotal", 50}, {"minutesestimated", 60}, {"accountmode", 0}}, vtcMinutesEstimated,
         {KLProjectPrintGrey, -1, false}},
        {{{"minutesneededusertotal", 50}, {"accountmode", 0}}, vtcMinutesNeededUser, {KLProjectPrintGrey, -1, false}},
        {{{"minutesneededtotalwithestimate", 70}, {"minutesestimated", 60}}, vtcProgress_target,
         {0, KLProjectPrintOverPlan, false}},
        {{{"priority", 2}}, vtcPriority, {KLProjectPrintRed, -1, false}},
        {{{"priority", 3}}, vtcPriority, {}},
        // the project's colour as stored (blue, green, red) and the main project's own line bold
        {{{"color", 0x0000FF}, {"project_nr", "a"}, {"parent_project_nr", "a"}}, vtcProjectname, {0, 0xFF0000, true}},
        {{{"color", 0}, {"project_nr", "b"}, {"parent_project_nr", "a"}}, vtcProjectname, {}},
    };
    for (const auto &c : cases) {
        // The colour case shows the byte order being turned: 0x0000FF is stored with red in the
        // lowest byte and printed as 0xFF0000. A stored 0 means that the project has no colour.
        const TOneRow one(c.row);
        EXPECT_EQ(KLProjectPrintCellLook(one.row(), c.column, context()), c.look) << int(c.column);
    }
    // no colours when they are not printed, no bold line when grouped
    const TOneRow coloured({{"color", 0x0000FF}, {"project_nr", "a"}, {"parent_project_nr", "a"}});
    TKLProjectPrintCellContext plain = context();
    // The row would otherwise be coloured and bold, as in the table above. Each switch removes one
    // of the two, so only both together give the plain look.
    plain.printColors = false;
    plain.grouped = true;
    EXPECT_EQ(KLProjectPrintCellLook(coloured.row(), vtcProjectname, plain), TKLProjectPrintLook{});
}

TEST(ProjectListPrintCells, TheBillingUnitAndPriceComeFromTheProjectTheMainProjectOrTheUser)
{
    // accountmode decides first: 1 gives neither unit nor price. Then getpricefrom picks the
    // source: 0 the project, 1 the main project, 2 the user. With 1, the main project's own
    // getpricefrommp is followed as well, so 1 and 2 end at the user's rate.
    const struct {
        int accountmode, from, fromMain;
        bool singleUser;
        int unit;
        double price;
    } cases[] = {
        {2, 0, 0, false, 15, 80},  // the project's own
        {2, 1, 0, false, 30, 90},  // the main project's
        {2, 1, 2, false, 60, 0},   // the main project bills at the user's rate
        {2, 2, 0, false, 60, 0},   // the user's rate, several users
        {2, 2, 0, true, 45, 70},   // the user's rate, one user
        {1, 0, 0, false, 0, 0},    // billed internally only
    };
    for (const auto &c : cases) {
        // Each row carries the project's 15 min at 80 and the main project's 30 min at 90, so the
        // result shows which source was taken and not merely which one was filled.
        const TOneRow one({{"accountmode", c.accountmode}, {"getpricefrom", c.from}, {"getpricefrommp", c.fromMain},
                           {"billingunit", 15}, {"priceperbillingunit", 80.0}, {"billingunitmp", 30},
                           {"priceperbillingunitmp", 90.0}, {"currency_lcid", 1031}});
        TKLProjectPrintCellContext ctx = context();
        ctx.singleUser = c.singleUser;
        // The user's 45 min at 70 are set in each case but count only with singleUser. With
        // several users there is no single rate to print, so the unit falls back to 60 and the
        // price to 0.
        ctx.userBillingUnit = 45;
        ctx.userPricePerBillingUnit = 70;
        EXPECT_EQ(KLProjectPrintBillingUnit(one.row(), ctx), c.unit) << c.from << c.fromMain << c.singleUser;
        EXPECT_DOUBLE_EQ(KLProjectPrintPricePerUnit(one.row(), ctx), c.price) << c.from << c.fromMain;
        EXPECT_EQ(KLProjectPrintCell(one.row(), vtcBillingUnit, ctx), QString::number(c.unit) + QStringLiteral(" min"));
        // A price of 0 leaves its cell empty, whereas a unit of 0 is still printed as "0 min".
        EXPECT_EQ(KLProjectPrintCell(one.row(), vtcPricePerBillingUnit, ctx).isEmpty(), c.price == 0);
    }
}

TEST(ProjectListPrintCells, AMainProjectShowsItsTotalsAndProgressNeedsAnEstimate)
{
    // Own and total values differ on purpose: 30 against 90 minutes and 100 against 120 estimated.
    // ismainproject makes the cells read the parentproject fields.
    const TOneRow main({{"ismainproject", true}, {"minutesneededtotal", 30}, {"minutesneededtotalparentproject", 90},
                        {"minutesestimated", 100}, {"minutesestimatedparentproject", 120},
                        {"minutesneededtotalwithestimateparentproject", 45}, {"accountmode", 2}});
    EXPECT_EQ(KLProjectPrintCell(main.row(), vtcMinutesNeededTotal, context()), KLMinutesToTimeString(90));
    EXPECT_EQ(KLProjectPrintCell(main.row(), vtcMinutesEstimated, context()), KLMinutesToTimeString(120));
    // 45 of 120 is 37.5 %, cut to 37. The 90 minutes are not the base, since they include time of
    // projects without an estimate; they would give 75 %.
    EXPECT_EQ(KLProjectPrintCell(main.row(), vtcProgress_target, context()), QStringLiteral("37%"));
    // An estimate of 0 gives an empty text before anything is divided, and the none flag does the
    // same even for 45 of 60. No time used on an existing estimate is a real value and prints
    // "0%".
    const struct {
        int withEstimate, estimated;
        bool none;
        QString text;
    } cases[] = {{45, 0, false, QString()}, {45, 60, true, QString()}, {60, 60, false, QStringLiteral("100%")},
                 {0, 60, false, QStringLiteral("0%")}};
    for (const auto &c : cases)
        EXPECT_EQ(KLProjectPrintProgressTarget(c.withEstimate, c.estimated, c.none), c.text);
}

// Grouped by price table, each project falls under the table it bills from
// (its own, else its main project's, else its client's), captioned by that
// table's name or "< ohne Preisliste >", and the rows follow the captions
// with the list's order kept within a table; no group line stays empty.
TEST(ProjectListPrintCells, GroupedByPriceTableEachProjectFallsUnderTheTableItBillsFrom)
{
    const QString a = QStringLiteral("{0A000000-0000-4000-8000-000000000001}");
    const QString b = QStringLiteral("{0A000000-0000-4000-8000-000000000002}");
    // This fixed key stands for no price table, and an empty key means the same; the lookup below
    // has to skip both.
    const QString none = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
    TKLExportRows rows;
    for (const char *field : {"projectname", "client_pricetable_id_nr", "parentproject_pricetable_id_nr",
                              "project_pricetable_id_nr"})
        rows.AddField(QString::fromLatin1(field), QMetaType::QString);
    // The keys stand in the order client, main project, project, which is the order of the fields
    // added above. They are searched the other way round, so Planung ends at b although its client
    // has a.
    const struct {
        const char *project;
        QString client, parent, own;
    } lines[] = {
        {"Umzug", a, none, none},        // the client's table
        {"Planung", a, none, b},         // its own before the client's
        {"Intern", none, none, none},    // none at all
        {"Wartung", none, b, none},      // its main project's
        {"Hotline", a, none, QString()}, // an empty key counts as none
    };
    for (const auto &l : lines)
        rows.AddRow({QString::fromLatin1(l.project), l.client, l.parent, l.own});
    TKLProjectPrintPricetableLookups lookups;
    // Walks from the nearest level outwards and returns the first real key; an empty result puts
    // the project under "< ohne Preisliste >".
    lookups.effective = [&none](const QString &client, const QString &parent, const QString &project) {
        for (const QString &key : {project, parent, client})
            if (!key.isEmpty() && key != none)
                return key;
        return QString();
    };
    // Counts the name lookups. Four projects share two tables, so 2 proves that a name is reused,
    // and also that the project without a table triggers no lookup.
    int asked = 0;
    lookups.name = [&](const QString &key) {
        ++asked;
        return key == a ? QStringLiteral("Standard 2024") : QStringLiteral("Agentur");
    };
    // Adds the group's key and name to the rows and reorders them, so the rows are read only after
    // this call.
    KLProjectPrintAddPricetableGroups(rows, lookups);
    // each table's name looked up once
    EXPECT_EQ(asked, 2);
    TKLProjectPrintCellContext c = context();
    c.groupBy = klgbprPricetable;
    QStringList printed;
    const int key = rows.FindField(QString::fromLatin1(KLProjectPrintPricetableGroupField));
    // Stops the test here if the field is missing, because key is used as a column index in the
    // loop below.
    ASSERT_GE(key, 0);
    for (int r = 0; r < rows.RecordCount(); ++r)
        printed << KLProjectPrintGroupCaption(TKLProjectPrintRow(rows, r), c) + u':' + rows.At(r, 0).toString() + u':'
                       + (rows.At(r, key).toString() == a ? u'a' : rows.At(r, key).toString() == b ? u'b' : u'-');
    // The rows are sorted by caption, so Agentur precedes Standard 2024 although the list starts
    // with a project of the latter. Within a table the list's order remains: Planung before
    // Wartung, Umzug before Hotline.
    EXPECT_EQ(printed, (QStringList{QStringLiteral("< ohne Preisliste >:Intern:-"), QStringLiteral("Agentur:Planung:b"),
                                    QStringLiteral("Agentur:Wartung:b"), QStringLiteral("Standard 2024:Umzug:a"),
                                    QStringLiteral("Standard 2024:Hotline:a")}));
    for (int r = 0; r < rows.RecordCount(); ++r)
        EXPECT_FALSE(KLProjectPrintGroupCaption(TKLProjectPrintRow(rows, r), c).isEmpty()) << r;
}

TEST(ProjectListPrintCells, GroupCaptionsAndTheProgressGroupWithoutEstimate)
{
    TKLProjectPrintCellContext c = context();
    // 15 of 20 minutes are 75 % and fall into the group 70%. The same row with accountmode 0 gives
    // 0%, because its time does not count. Without an estimate the caption says so instead of
    // naming a percentage. For klgbprNone the client is the caption, with a trailing space after
    // the id.
    const struct {
        TqvKLTreeProjectsGroupBy by;
        QList<QPair<QString, QVariant>> row;
        QString caption;
    } cases[] = {
        {klgbprProgress_target, {{"minutesestimated", 0}, {"minutesneededtotalwithestimate", 50}}, QStringLiteral("< keine Schätzung >")},
        {klgbprProgress_target,
         {{"minutesestimated", 20}, {"minutesneededtotalwithestimate", 15}, {"timeaccount", 1}, {"accountmode", 2}},
         QStringLiteral("Zeitverbrauch: 70%")},
        {klgbprProgress_target,
         {{"minutesestimated", 20}, {"minutesneededtotalwithestimate", 15}, {"timeaccount", 1}, {"accountmode", 0}},
         QStringLiteral("Zeitverbrauch: 0%")},
        {klgbprProjecttype, {{"typename", QString()}}, QStringLiteral("< ohne Projekttyp >")},
        {klgbprStartDate, {{"startdate", QVariant()}}, QStringLiteral("< kein Startdatum >")},
        {klgbprEndDate, {{"enddate", day(2024, 3, 14)}}, QStringLiteral("Endet am: Donnerstag, 14. März 2024")},
        {klgbprProgress, {{"progress", 40}}, QStringLiteral("Fortschritt: 40%")},
        {klgbprUserdef3, {{"userdefined3", QString()}}, QStringLiteral("< ohne Inhalt >")},
        {klgbprPricetable, {{"pricetablegroupname", QStringLiteral("Standard 2024")}}, QStringLiteral("Standard 2024")},
        {klgbprNone, {{"clientname", QStringLiteral("Kunde")}, {"clientid", 7}}, QStringLiteral("Kunde [7] ")},
    };
    for (const auto &k : cases) {
        c.groupBy = k.by;
        const TOneRow one(k.row);
        EXPECT_EQ(KLProjectPrintGroupCaption(one.row(), c), k.caption) << int(k.by);
    }
    const TOneRow none({{"minutesestimated", 0}, {"minutesneededtotalwithestimate", 50}, {"timeaccount", 1}});
    // -1 keeps a project without estimate apart from group 0, which means an estimate of which
    // little or nothing is used.
    EXPECT_EQ(KLProjectPrintProgressTargetGroup(none.row()), -1);
    // With true as the last argument the sums are read from the fields ending in client. Their
    // estimate is 0, so the progress cell is empty although 10 minutes are given; the time cell
    // does not depend on an estimate.
    const TOneRow sums({{"minutesestimatedclient", 0}, {"minutesneededtotalwithestimateclient", 10},
                        {"minutesneededtotalclient", 75}});
    EXPECT_EQ(KLProjectPrintSumCell(sums.row(), vtcProgress_target, true), QString());
    EXPECT_EQ(KLProjectPrintSumCell(sums.row(), vtcMinutesNeededTotal, true), KLMinutesToTimeString(75));
}

TEST(ProjectListPrintCells, ThePrintedColumnsFollowTheTreeLessGroupingAndRights)
{
    // Each entry holds the column, its caption, whether it is visible and its position. The
    // entries are out of order on purpose: the printed order follows the positions 0, 1, 2 and not
    // the list.
    const QList<TKLProjectTreeColumn> tree{{vtcState, QStringLiteral("Status"), true, 2},
                                           {vtcProjectname, QStringLiteral("Projekt"), true, 0},
                                           {vtcFlatrate, QStringLiteral("Pauschale"), true, 1},
                                           {vtcQuickAccess, QStringLiteral("Schnellzugriff"), true, 3},
                                           {vtcPriority, QStringLiteral("Priorität"), false, 4},
                                           {vtcMinutesNeededTotal, QStringLiteral("Zeit ben."), true, 5},
                                           {vtcUserdefined2, QStringLiteral("Feld 2"), true, 6}};
    TKLProjectPrintCellContext c = context();
    // Reduces the columns to their names, so that order and selection are checked in one
    // comparison.
    auto names = [](const QList<TKLProjectPrintColumn> &columns) {
        QStringList n;
        for (const TKLProjectPrintColumn &p : columns)
            n << p.name;
        return n;
    };
    // Two of the seven are missing: the priority is invisible in the tree, and the quick access is
    // left out of the print although it is visible.
    EXPECT_EQ(names(KLProjectPrintColumns(tree, c, true)),
              (QStringList{"memProjectname", "memFlatrate", "memStatus", "memProjectMinutesNeeded", "memUserdefined2"}));
    // grouped by state the state is the group's; without "Preise sichtbar" no flat rate
    c.groupBy = klgbprStatus;
    // With project assignments in use the time column gets "(Team)" appended to the tree's
    // caption, checked below.
    c.useProjectAssignments = true;
    // The last argument says whether prices may be shown; false removes the flat rate, while the
    // grouping removes the state.
    const QList<TKLProjectPrintColumn> grouped = KLProjectPrintColumns(tree, c, false);
    EXPECT_EQ(names(grouped), (QStringList{"memProjectname", "memProjectMinutesNeeded", "memUserdefined2"}));
    // With the flat rate gone, index 1 is the needed time. These checks rely on the order
    // confirmed just before.
    EXPECT_EQ(grouped[1].caption, QStringLiteral("Zeit ben.(Team)"));
    EXPECT_DOUBLE_EQ(grouped[1].widthCm, 3.0);
    EXPECT_TRUE(grouped[0].main);
}

} // namespace
} // namespace kl
