// The rows of the time-entry evaluation without a window: the price of an
// entry by rate source, rounding, billing state, billing mode and the price
// right; how entries merge into report rows under their groups; currencies of
// rows, groups and the footer; the captions of unknown keys.

#include "reportingrows.h"

#include "kl_qstringprint.h"

#include <functional>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
// The same kind and number give the same text, and another kind or number gives another one. Tests
// can therefore build a key a second time to compare it, and key('P', 1) cannot be mistaken for
// key('K', 1).
QString key(char kind, int n)
{
    return QStringLiteral("{C%1000000-0000-4000-8000-%2}").arg(QChar::fromLatin1(kind)).arg(n, 12, 10, QLatin1Char('0'));
}
// Currencies are identified by locale ids, as the field currency_lcid holds them, so a mix of
// currencies is produced by changing this one field of an entry.
constexpr int kEuro = 1031;
constexpr int kFranc = 2055;
// Amounts are scaled by 10000, so money(90) is 900000. Expected values have to go through this
// function before they are compared with a Currency or its value; a bare 90 would mean 0.0090.
constexpr Currency money(double amount) { return Currency(amount * 10000.0); }

// A billable entry of 60 minutes on project P1 of client K1, priced by the
// project at 90.00 per 60 minutes; the user's internal rate 60.00 per hour.
TKLReportingEntry entry(int n)
{
    TKLReportingEntry e;
    e.times_nr = key('E', n);
    // The project is its own main project. A test that wants another main project has to change
    // both keys, while changing project_nr alone makes a subproject of P1.
    e.project_nr = e.parent_project_nr = key('P', 1);
    e.client_nr = key('K', 1);
    e.clientname = QStringLiteral("Kunde");
    e.clientid = 1;
    e.projectname = e.mainprojectname = QStringLiteral("Alpha");
    e.todo_nr = kNone;
    e.currency_lcid = kEuro;
    e.itemdate = EncodeDate(2024, 3, 14);
    e.fromtime = EncodeDateTime(2024, 3, 14, 9, 0, 0);
    e.tilltime = EncodeDateTime(2024, 3, 14, 10, 0, 0);
    e.daterange_from = e.daterange_till = e.itemdate;
    e.user_nr = key('U', 1);
    e.username = QStringLiteral("Anna Albers");
    e.persnr = 1001;
    e.projecttype_nr = kNone;
    e.rates.AccountMode = klamInternalAndExternal;
    // With 60 minutes these rates give 90.00 external (one unit of 60) and 60.00 internal (one
    // hour). The two totals differ on purpose of the checks, so a mix-up of external and internal
    // price would show.
    e.rates.GetPriceFromP = gpmProject;
    e.rates.BillingUnitP = 60;
    e.rates.PricePerBillingUnitP = money(90);
    e.rates.BillingUnitUser = 60;
    e.rates.PricePerBillingUnitInternalUser = money(60);
    // The minutes are set apart from fromtime and tilltime. Tests change only this field to get
    // another duration, which works because totals are taken from it and not from the distance of
    // the two times.
    e.minutes = 60;
    return e;
}

// A test first sets view (grouping, sum-up, rounding, filter) and env (modules, rights), then
// calls merge() and reads the resulting tree through rows(), footer() or outline(). GoogleTest
// creates a new fixture object per test, so settings do not leak from one test to the next, but
// they do stay in force between several merges within one test.
class ReportingRows : public ::testing::Test {
protected:
    // Starts without extended options, so that rows are split per billing unit only in a test that
    // includes that option itself.
    void SetUp() override { view.OptionsExt = {}; }
    // Merges the entries into a fresh store; the footer when asked.
    TKLReportingSums merge(const std::vector<TKLReportingEntry> &entries, bool footer = false)
    {
        // A second merge() in the same test starts from an empty tree, so rows() and footer() must
        // be read again after it. The vector added is not emptied: its indexes match the entries
        // only after the first merge() of a test.
        store.Clear();
        TKLReportingRows rows(view, env, store);
        for (const TKLReportingEntry &e : entries)
            added.push_back(rows.AddItem(e));
        // The footer must be in the tree before the sums are recalculated, because that step fills
        // its totals and its currency flag. It hangs at the top level, after the groups and rows
        // already added.
        if (footer) {
            TReportItemRec f;
            f.Nodetype = ntrpFooter;
            store.AddChild(nullptr, f);
        }
        // The returned sums cover the whole tree; the same call also writes the sums into the
        // group and footer records that the tests read from the store.
        return KLReportingRecalcGroupSum(store);
    }
    std::vector<const TReportItemRec *> rows() const { return store.RecsOf(ntrpReportItem); }
    // Needs a preceding merge() with footer set to true; otherwise the list is empty and at(0)
    // throws.
    const TReportItemRec &footer() const { return *store.RecsOf(ntrpFooter).at(0); }
    // The captions of the nodes in tree order, indented by level.
    QStringList outline() const
    {
        QStringList lines;
        for (const TVirtualNode *n = store.First(); n; n = store.Next(n)) {
            int level = 0;
            // Counts only ancestors that have a parent themselves, so the invisible root adds
            // nothing: a top-level node gets level 0 and no indent, a row below one group level 1
            // and two blanks.
            for (const TVirtualNode *p = n->parent; p && p->parent; p = p->parent)
                ++level;
            lines << QString(level * 2, u' ') + TKLReportingNodes::RecOf(n)->nodetext;
        }
        return lines;
    }

    TKLReportingState view;
    TKLReportingRowsEnv env;
    TKLReportingNodeStore store;
    // One element per merged entry, in the order given: the row the entry went into, or null if
    // the currency filter left it out.
    std::vector<TVirtualNode *> added;
};

// ---- the price of one entry

struct PriceCase {
    const char *name;
    TKLRoundTimestampMode round;
    // Minutes per billing unit of the project; the price below is for one such unit.
    int unit;
    double price;
    double flatrate;
    int minutes;
    // The minutes the row must show after rounding; they differ from the entry's minutes only when
    // the time itself is rounded, not when the price is.
    int summed;
    double externalTotal;
    double internalTotal;
};

class ReportingEntryPrices : public ReportingRows, public ::testing::WithParamInterface<PriceCase> {};

// One entry gives one row, so the row's totals are those of the single entry. The rate source and
// the billing unit must come through unchanged whatever the rounding mode does to minutes or
// price.
TEST_P(ReportingEntryPrices, RoundedByTheTreeAndSummedAsRounded)
{
    const PriceCase &c = GetParam();
    view.RoundMode = c.round;
    TKLReportingEntry e = entry(1);
    e.rates.BillingUnitP = c.unit;
    e.rates.PricePerBillingUnitP = money(c.price);
    e.rates.FlatratePriceP = money(c.flatrate);
    e.minutes = c.minutes;
    merge({e});
    ASSERT_EQ(rows().size(), 1u);
    const TReportItemRec &r = *rows()[0];
    EXPECT_EQ(r.TotalMinutesNeeded, c.summed);
    EXPECT_EQ(r.TotalPriceExtern.value, money(c.externalTotal));
    EXPECT_EQ(r.TotalPriceIntern.value, money(c.internalTotal));
    EXPECT_EQ(r.GetPriceFrom, gpmProject);
    EXPECT_EQ(r.BillingUnit, c.unit);
    EXPECT_TRUE(r.accountable);
}

// First case: 20 minutes in units of 15 become 2 units, so 30 minutes and 2 x 60 = 120 external,
// while the internal total stays at the real 20 minutes, 20.00. Second case: 50 of 60 minutes cost
// a full 90.00, but minutes and internal total remain 50. Third case: the flat rate of 500 takes
// the external total to 0, whereas 90 minutes still cost 90.00 internally.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportingEntryPrices,
    ::testing::Values(PriceCase{"MinutesRoundedToWholeUnits", rtsmTimestamp, 15, 60, 0, 20, 30, 120, 20},
                      PriceCase{"ExternalRoundedToWholePrices", rtsmPriceExtern, 60, 90, 0, 50, 50, 90, 50},
                      PriceCase{"FlatRateBillsNoTime", rtsmNone, 60, 90, 500, 90, 90, 0, 90}),
    [](const auto &info) { return std::string(info.param.name); });

struct BillingCase {
    const char *name;
    // Receives the environment as well as the entry, since some cases depend on a module or a
    // right and not on the entry.
    std::function<void(TKLReportingEntry &, TKLReportingRowsEnv &)> set;
    // Not the same as having an external total: an entry marked as not to be billed leaves its row
    // accountable and still adds 0.
    bool accountable;
    double externalTotal;   // of the row and the footer
    double internalTotal;
};

class ReportingBilling : public ReportingRows, public ::testing::WithParamInterface<BillingCase> {};

// The minutes are expected to be 60 in the row and in the sums for every case; only the prices and
// the accountable flag react to state, mode and right.
TEST_P(ReportingBilling, MinutesAlwaysCountTheTotalsByStateModeAndRight)
{
    TKLReportingEntry e = entry(1);
    GetParam().set(e, env);
    const TKLReportingSums sums = merge({e}, true);
    const TReportItemRec &r = *rows().at(0);
    EXPECT_EQ(r.TotalMinutesNeeded, 60);
    EXPECT_EQ(r.accountable, GetParam().accountable);
    EXPECT_EQ(r.TotalPriceIntern.value, money(GetParam().internalTotal));
    EXPECT_EQ(sums.TotalMinutesNeeded, 60);
    EXPECT_EQ(sums.TotalPriceExtern, money(GetParam().externalTotal));
    EXPECT_EQ(sums.TotalPriceIntern, money(GetParam().internalTotal));
}

// From the base entry with 90 external and 60 internal, the state "do not account" drops the
// external total but keeps the row accountable, and the internal-only mode drops both the external
// total and the flag. Without the price right both totals become 0. A missing price table rate
// costs the external total alone, because the internal one comes from the user's rate.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportingBilling,
    ::testing::Values(
        BillingCase{"Billable", [](auto &, auto &) {}, true, 90, 60},
        BillingCase{"NotToBeBilled", [](auto &e, auto &) { e.rates.TimestampState = e.timestampstate = kltssDontAccount; },
                    true, 0, 60},
        BillingCase{"InternalOnly", [](auto &e, auto &) { e.rates.AccountMode = klamInternalOnly; }, false, 0, 60},
        BillingCase{"WithoutThePriceRight", [](auto &, auto &env) { env.priceRight = false; }, true, 0, 0},
        BillingCase{"PriceTableWithoutRate",
                    [](auto &e, auto &env) {
                        // The module is switched on and both the price group and the project's
                        // table are named, yet there is no rate for this pair, so the external
                        // price has nothing to multiply.
                        env.pricetablesModule = true;
                        e.rates.GetPriceFromP = gpmPricetable;
                        e.pricegroup_nr = key('G', 1);
                        e.project_pricetable_id_nr = key('T', 1);
                    },
                    true, 0, 60}),
    [](const auto &info) { return std::string(info.param.name); });

// The project's own 90.00 is still in the rates, but with the price table as source it must not be
// used in place of the missing rate: the price is 0. Rounding goes on with a unit of 60, so 20
// minutes become 60.
TEST_F(ReportingRows, APriceTableWithoutRateBillsSixtyMinutesAtNothing)
{
    env.pricetablesModule = true;
    view.RoundMode = rtsmTimestamp;
    TKLReportingEntry e = entry(1);
    e.rates.GetPriceFromP = gpmPricetable;
    e.pricegroup_nr = key('G', 1);
    e.project_pricetable_id_nr = key('T', 1);
    e.minutes = 20;
    merge({e});
    const TReportItemRec &r = *rows().at(0);
    EXPECT_EQ(r.BillingUnit, 60);
    EXPECT_EQ(r.PricePerBillingUnit.value, 0);
    EXPECT_EQ(r.Pricegroup_nr, key('G', 1));
    EXPECT_EQ(r.TotalPriceExtern.value, 0);
    EXPECT_EQ(r.TotalMinutesNeeded, 60) << "a billable entry is rounded to whole hours";
}

TEST_F(ReportingRows, ARowWithOneBillableEntryBillsItWhateverTheOrder)
{
    // The internal entry belongs to a second project of the same client. Summing up by client
    // without groups brings both entries into one row, although their account modes differ.
    TKLReportingEntry internal = entry(1);
    internal.project_nr = key('P', 2);
    internal.rates.AccountMode = klamInternalOnly;
    view.SumUpMode = klsurpClient;
    view.GroupBy = klgbrpNone;
    // Both orders are tried because a flag simply taken over from the latest entry would pass in
    // one order and fail in the other. The external total is the 90 of the billable entry alone,
    // the internal one 60 + 60 = 120.
    for (const bool internalLast : {false, true}) {
        const TKLReportingSums sums =
            merge(internalLast ? std::vector{entry(2), internal} : std::vector{internal, entry(2)}, true);
        ASSERT_EQ(rows().size(), 1u);
        EXPECT_TRUE(rows()[0]->accountable);
        EXPECT_EQ(sums.TotalPriceExtern, money(90)) << internalLast;
        EXPECT_EQ(sums.TotalPriceIntern, money(120));
    }
}

TEST_F(ReportingRows, AnArchivedEntryKeepsItsFrozenRateAndTotals)
{
    // The frozen values differ from what the live rates would give: 80 instead of 90 external, 55
    // instead of 60 internal, and 40 per 30 minutes instead of 90 per 60. A price calculated anew
    // would therefore be noticed.
    TKLReportingEntry e = entry(1);
    e.bookingarchive_nr = key('A', 1);
    e.ba_billingunit_extern = 30;
    e.ba_priceperunit_extern = money(40);
    e.ba_currency_lcid_extern = kEuro;
    e.ba_totalprice_extern = money(80);
    e.ba_totalprice_intern = money(55);
    merge({e});
    const TReportItemRec &r = *rows().at(0);
    EXPECT_EQ(r.GetPriceFrom, gpmBookingArchive);
    EXPECT_EQ(r.BillingUnit, 30);
    EXPECT_EQ(r.PricePerBillingUnit.value, money(40));
    EXPECT_EQ(r.TotalPriceExtern.value, money(80));
    EXPECT_EQ(r.TotalPriceIntern.value, money(55));
}

// ---- rows and groups

TEST_F(ReportingRows, TwoUnitsOfOneProjectMakeOneRowOrTwoWithTheirRates)
{
    // 25.00 per 15 minutes against the 90.00 per 60 of the other entry: same project and currency,
    // so without the option nothing keeps the two apart.
    TKLReportingEntry quarter = entry(1);
    quarter.rates.BillingUnitP = 15;
    quarter.rates.PricePerBillingUnitP = money(25);
    merge({quarter, entry(2)});
    ASSERT_EQ(rows().size(), 1u);
    // Minimum and maximum keep the range of units gathered in the row, while BillingUnit can hold
    // just one of them. The keys of the merged entries are joined by semicolons in the order of
    // merging.
    EXPECT_EQ(rows()[0]->BillingUnitMin, 15);
    EXPECT_EQ(rows()[0]->BillingUnitMax, 60);
    EXPECT_EQ(rows()[0]->BillingUnit, 60) << "the later entry's";
    EXPECT_EQ(rows()[0]->included_timestamps, key('E', 1) + u';' + key('E', 2));

    // With this option the rate becomes part of what identifies a row, and the row names its rate
    // in the additional text so that two rows of one project can be told apart.
    view.OptionsExt.include(kloerpSeperateItemsPerBillingUnit);
    merge({quarter, entry(2)});
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_EQ(rows()[0]->reportitemname_additional, QStringLiteral("(25,00 €/15min)"));
    EXPECT_EQ(rows()[1]->reportitemname_additional, QStringLiteral("(90,00 €/60min)"));
}

TEST_F(ReportingRows, AFlatRateRowOfItsOwnIsMarked)
{
    view.OptionsExt.include(kloerpSeperateItemsPerBillingUnit);
    TKLReportingEntry e = entry(1);
    // Unit and price stay equal to those of the second entry, so it is the flat rate alone that
    // separates the two rows.
    e.rates.FlatratePriceP = money(500);
    merge({e, entry(2)});
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_TRUE(rows()[0]->HasFlatrate);
    EXPECT_EQ(rows()[0]->reportitemname_additional, QStringLiteral("(Pauschale)"));
    EXPECT_FALSE(rows()[1]->HasFlatrate);
}

TEST_F(ReportingRows, GroupedByLocationEveryRowCarriesItsLocationForThePrint)
{
    // one row per location (and per text of blanks) under its group; blanks are no location
    const auto locations = [this](TqvKLTreeReportingGroupBy groupBy) {
        // Each call merges the same three locations again: a name, two blanks and nothing at all.
        // Only the grouping differs between the calls.
        view.GroupBy = groupBy;
        std::vector<TKLReportingEntry> entries{entry(1), entry(2), entry(3)};
        entries[0].location = QStringLiteral("Berlin");
        entries[1].location = QStringLiteral("  ");
        merge(entries);
        QStringList found;
        for (const TReportItemRec *r : rows())
            found << r->location;
        return found;
    };
    // The blank and the empty location both come out empty but remain two rows, hence three
    // results.
    EXPECT_EQ(locations(klgbrpLocation), (QStringList{QStringLiteral("Berlin"), QString(), QString()}));
    // grouped otherwise a row gathers the entries of every location: it names none
    EXPECT_EQ(locations(klgbrpClient), QStringList{QString()});
}

struct GroupCase {
    const char *name;
    TqvKLTreeReportingGroupBy groupBy;
    TqvKLTreeReportingSumUpMode sumUp;
    // Gets entry(1) and entry(2), and may change them or append further ones before they are
    // merged.
    std::function<void(std::vector<TKLReportingEntry> &)> set;
    // The expected lines of outline(), including two blanks of indent per level; group captions
    // and row captions appear alike, so the indent is what tells them apart.
    QStringList outline;
};

class ReportingGroups : public ReportingRows, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(ReportingGroups, TheOutlineOfTheTree)
{
    const GroupCase &c = GetParam();
    view.GroupBy = c.groupBy;
    view.SumUpMode = c.sumUp;
    std::vector<TKLReportingEntry> entries{entry(1), entry(2)};
    c.set(entries);
    merge(entries);
    EXPECT_EQ(outline(), c.outline);
}

// 3 January 2024 lies in ISO week 1 of 2024, 31 December 2024 already in week 1 of 2025. Both days
// thus have the same week number and calendar year but belong to different weeks. Only itemdate is
// moved, so the week must be taken from it.
void onDays(std::vector<TKLReportingEntry> &entries)
{
    entries[0].itemdate = EncodeDate(2024, 1, 3);
    entries[1].itemdate = EncodeDate(2024, 12, 31);
}

// The two week cases use the same days. Grouped by client the caption carries the ISO year and
// tells the weeks apart; grouped by year both stand below 2024, the calendar year, as two rows
// with the same caption "KW 1".
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportingGroups,
    ::testing::Values(
        GroupCase{"EmptyLocation", klgbrpLocation, klsurpProject,
                  [](auto &e) { e[1].location = QStringLiteral("Berlin"); },
                  {QStringLiteral("< Ohne Ort >"), QStringLiteral("  Kunde » Alpha"), QStringLiteral("Berlin"),
                   QStringLiteral("  Kunde » Alpha")}},
        GroupCase{"ProjectsBelowTheirMainProject", klgbrpProject, klsurpProject,
                  [](auto &e) {
                      // Three projects: Alpha itself, Sub whose main project is still P1, and Beta
                      // with a main project of its own. Sub therefore gets its group inside the
                      // group of Alpha, and Beta one at the top level.
                      e.push_back(entry(3));
                      e[1].project_nr = key('P', 3);
                      e[1].projectname = QStringLiteral("Sub");
                      e[2].project_nr = e[2].parent_project_nr = key('P', 4);
                      e[2].projectname = e[2].mainprojectname = QStringLiteral("Beta");
                  },
                  {QStringLiteral("Kunde » Alpha"), QStringLiteral("  Kunde » Alpha"),
                   QStringLiteral("  Kunde » Alpha » Sub"), QStringLiteral("    Kunde » Alpha » Sub"),
                   QStringLiteral("Kunde » Beta"), QStringLiteral("  Kunde » Beta")}},
        GroupCase{"WeeksOfTheirIsoYearByClient", klgbrpClient, klsurpWeek, onDays,
                  {QStringLiteral("Kunde"), QStringLiteral("  KW 1/2024"), QStringLiteral("  KW 1/2025")}},
        GroupCase{"DailySumsFromTheFirstStartToTheLastEnd", klgbrpNone, klsurpDailySum,
                  [](auto &e) {
                      // The entries run 09:00-10:00 and 11:00:30-12:15:59. The caption spans from
                      // the earliest start to the latest end across the gap, and its seconds are
                      // cut off, not rounded: 12:15, not 12:16.
                      e[1].fromtime = EncodeDateTime(2024, 3, 14, 11, 0, 30);
                      e[1].tilltime = EncodeDateTime(2024, 3, 14, 12, 15, 59);
                  },
                  {QStringLiteral("Do. 14.03.2024 (09:00-12:15)")}},
        GroupCase{"WeeksByYear", klgbrpYear, klsurpWeek, onDays,
                  {QStringLiteral("2024"), QStringLiteral("  KW 1"), QStringLiteral("  KW 1")}},
        GroupCase{"EmployeesOfOneNameByPersonnelNumber", klgbrpUser, klsurpProject,
                  [](auto &e) {
                      // Two users share a name and differ in key and personnel number, so both
                      // captions get the number. The third name occurs once and stays without it.
                      e.push_back(entry(3));
                      e[1].user_nr = key('U', 2);
                      e[1].persnr = 1002;
                      e[1].minutes = 30;
                      e[2].user_nr = key('U', 3);
                      e[2].username = QStringLiteral("Bernd Bauer");
                      e[2].persnr = 1003;
                  },
                  {QStringLiteral("Anna Albers [1001]"), QStringLiteral("  Kunde » Alpha"),
                   QStringLiteral("Anna Albers [1002]"), QStringLiteral("  Kunde » Alpha"),
                   QStringLiteral("Bernd Bauer"), QStringLiteral("  Kunde » Alpha")}},
        GroupCase{"UnknownKeysShowTheMissingCaptions", klgbrpActivity, klsurpWorkarea,
                  [](auto &e) {
                      // The first entry has keys that cannot be resolved, the second has none.
                      // Their captions are equal, yet they stay in separate groups, since groups
                      // are told apart by key and not by caption.
                      e[0].activity_nr = key('X', 1);
                      e[0].workarea_nr = key('X', 2);
                  },
                  {QStringLiteral("< Ohne Tätigkeit >"), QStringLiteral("  < Ohne Arbeitsbereich >"),
                   QStringLiteral("< Ohne Tätigkeit >"), QStringLiteral("  < Ohne Arbeitsbereich >")}},
        GroupCase{"UnknownPricegroupAndWorkgroup", klgbrpPricegroup, klsurpWorkgroup,
                  [](auto &e) {
                      // Here the captions differ for the price group: an unresolved key reads
                      // "[unbekannt]", a missing one "< ohne Preisgruppe >". The workgroup shows
                      // the same caption in both situations.
                      e[0].pricegroup_nr = key('X', 3);
                      e[0].created_workgroup_nr = key('X', 4);
                  },
                  {QStringLiteral("[unbekannt]"), QStringLiteral("  < ohne Arbeitsgruppe >"),
                   QStringLiteral("< ohne Preisgruppe >"), QStringLiteral("  < ohne Arbeitsgruppe >")}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ReportingRows, ProjectTypesFormALevelBelowTheirGroup)
{
    view.GroupBy = klgbrpClient;
    view.GroupByProjecttype = true;
    std::vector<TKLReportingEntry> entries{entry(1), entry(2), entry(3)};
    // Alpha and Beta share type Y1 and must meet in one type node; Gamma keeps kNone from entry().
    // Below a client group the project captions leave out the client name.
    entries[0].projecttype_nr = key('Y', 1);
    entries[0].typename_ = QStringLiteral("Beratung");
    entries[1].project_nr = entries[1].parent_project_nr = key('P', 2);
    entries[1].projectname = entries[1].mainprojectname = QStringLiteral("Beta");
    entries[1].projecttype_nr = key('Y', 1);
    entries[1].typename_ = QStringLiteral("Beratung");
    entries[2].project_nr = entries[2].parent_project_nr = key('P', 3);
    entries[2].projectname = entries[2].mainprojectname = QStringLiteral("Gamma");
    merge(entries);
    EXPECT_EQ(outline(), (QStringList{QStringLiteral("Kunde"), QStringLiteral("  Beratung"),
                                      QStringLiteral("    Alpha"), QStringLiteral("    Beta"),
                                      QStringLiteral("  Gamma")}))
        << "a project without type stays below its group";
    // Two rows of 60 minutes make 120 for the type. The client above has to add these and the 60
    // of Gamma, which hangs one level higher, to reach 180.
    const TReportItemRec &type = *store.RecsOf(ntrpProjecttype).at(0);
    EXPECT_EQ(type.TotalMinutesNeeded, 120);
    EXPECT_EQ(type.totalcount, 2);
    EXPECT_EQ(store.RecsOf(ntrpClient).at(0)->TotalMinutesNeeded, 180) << "rows two levels below count";
}

TEST_F(ReportingRows, EmployeesOfOneNameKeepTheirOwnSums)
{
    view.GroupBy = klgbrpUser;
    // Same name, other key and other minutes: with 30 against 60, sums that ended up in the wrong
    // group or were thrown together would be visible.
    TKLReportingEntry other = entry(2);
    other.user_nr = key('U', 2);
    other.persnr = 1002;
    other.minutes = 30;
    merge({entry(1), other});
    const auto groups = store.RecsOf(ntrpUser);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0]->TotalMinutesNeeded, 60);
    EXPECT_EQ(groups[1]->TotalMinutesNeeded, 30);
    // The personnel number that separates equal names belongs to the caption only; the record's
    // username does not contain it.
    EXPECT_EQ(groups[0]->username, QStringLiteral("Anna Albers")) << "the name stays plain";
}

TEST_F(ReportingRows, ARowMovesToItsNewGroupAndTheEmptyGroupGoes)
{
    // sum-up by client, grouped by a project field: the key holds the client
    // alone, so the second project's entry takes the client's row along
    view.GroupBy = klgbrpUserdef1;
    view.SumUpMode = klsurpClient;
    TKLReportingEntry first = entry(1);
    first.userdefined[0] = QStringLiteral("Nord");
    TKLReportingEntry other = entry(2);
    other.project_nr = other.parent_project_nr = key('P', 2);
    other.userdefined[0] = QStringLiteral("Süd");
    // Works on one TKLReportingRows directly, because merge() would create a new one and clear the
    // store, and the test is about what a single object remembers between its AddItem calls.
    TKLReportingRows rows(view, env, store);
    TVirtualNode *row = rows.AddItem(first);
    ASSERT_EQ(store.RecsOf(ntrpMasterGroup).size(), 1u);
    EXPECT_EQ(rows.AddItem(other), row);
    ASSERT_EQ(store.RecsOf(ntrpMasterGroup).size(), 1u) << "the group left empty is removed";
    EXPECT_EQ(TKLReportingNodes::RecOf(row->parent)->groupby, QStringLiteral("Süd"));
    // Going back to "Nord" needs a new group node, as the old one was removed in the step before.
    // An index still pointing to the removed node would attach the row to something that no longer
    // exists.
    EXPECT_EQ(rows.AddItem(first), row) << "the index forgot the removed group";
    ASSERT_EQ(store.RecsOf(ntrpMasterGroup).size(), 1u);
    EXPECT_EQ(TKLReportingNodes::RecOf(row->parent)->groupby, QStringLiteral("Nord"));
    // 3 x 60 minutes: the entry added twice is counted twice, so AddItem does not check whether it
    // has seen an entry before.
    EXPECT_EQ(TKLReportingNodes::RecOf(row)->TotalMinutesNeeded, 180);
}

// ---- currencies

TEST_F(ReportingRows, MixedCurrenciesMarkTheRowItsGroupAndTheFooter)
{
    view.GroupBy = klgbrpClient;
    TKLReportingEntry franc = entry(2);
    franc.currency_lcid = kFranc;
    merge({entry(1), franc}, true);
    ASSERT_EQ(rows().size(), 2u) << "the currency is part of the row's key";

    // The same entries without groups and summed by client still give two rows, so the mix becomes
    // visible only in the footer.
    view.SumUpMode = klsurpClient;
    view.GroupBy = klgbrpNone;
    TKLReportingSums sums = merge({entry(1), franc}, true);
    ASSERT_EQ(rows().size(), 2u);
    // Amounts in different currencies are not added up: the sums hold 0 and the footer a marker
    // value in place of a total. The internal total is not affected and remains 60 + 60 = 120.
    EXPECT_EQ(sums.TotalPriceExtern, 0);
    EXPECT_FALSE(footer().issamecurrency);
    EXPECT_EQ(footer().TotalPriceExtern.value, KLReportingMixedCurrencyTotal);
    EXPECT_EQ(sums.TotalPriceIntern, money(120));
}

TEST_F(ReportingRows, ARowOfMixedCurrenciesClearsTheFlagsAbove)
{
    // US and Canadian dollars share the symbol of the row's key but not their code
    view.GroupBy = klgbrpClient;
    view.SumUpMode = klsurpClient;
    TKLReportingEntry us = entry(1);
    us.currency_lcid = 1033;
    TKLReportingEntry canada = entry(2);
    canada.currency_lcid = 4105;
    const TKLReportingSums sums = merge({us, canada}, true);
    ASSERT_EQ(rows().size(), 1u);
    // -1 replaces the locale id as soon as one row holds entries of different currencies;
    // issamecurrency is cleared along with it.
    EXPECT_EQ(rows()[0]->currency_lcid, -1);
    EXPECT_FALSE(rows()[0]->issamecurrency);
    const TReportItemRec &group = *store.RecsOf(ntrpClient).at(0);
    EXPECT_FALSE(group.issamecurrency) << "a group holding only the mixed row";
    // Counts rows, not entries: two entries were merged into this one row.
    EXPECT_EQ(group.totalcount, 1);
    EXPECT_FALSE(footer().issamecurrency);
    EXPECT_EQ(footer().TotalPriceExtern.value, KLReportingMixedCurrencyTotal);
    EXPECT_EQ(sums.TotalPriceExtern, 0);
    EXPECT_EQ(sums.TotalMinutesNeeded, 120);
}

TEST_F(ReportingRows, TheCurrencyFilterLeavesOtherCurrenciesOut)
{
    view.FilterCurrency = kEuro;
    TKLReportingEntry franc = entry(2);
    franc.currency_lcid = kFranc;
    TKLReportingEntry archived = entry(3);
    // The entry itself is still in euro from entry(); only its frozen currency is the franc. For
    // an archived entry the filter has to look at the frozen one.
    archived.bookingarchive_nr = key('A', 1);
    archived.ba_currency_lcid_extern = kFranc;
    merge({entry(1), franc, archived});
    EXPECT_NE(added[0], nullptr);
    EXPECT_EQ(added[1], nullptr);
    EXPECT_EQ(added[2], nullptr) << "frozen in another currency";
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0]->included_timestamps, key('E', 1));
}

// An ISO week belongs to the year of its Thursday. Monday 30 December 2024 and Sunday 5 January
// 2025 are the ends of one week whose Thursday is 2 January, hence 1/2025 for both. Sunday 3
// January 2021 closes the week of Thursday 31 December 2020, hence 53/2020.
TEST(ReportingWeekText, TheIsoWeekYear)
{
    EXPECT_EQ(KLReportingWeekText(EncodeDate(2024, 12, 30)), QStringLiteral("1/2025"));
    EXPECT_EQ(KLReportingWeekText(EncodeDate(2025, 1, 5)), QStringLiteral("1/2025"));
    EXPECT_EQ(KLReportingWeekText(EncodeDate(2021, 1, 3)), QStringLiteral("53/2020"));
    EXPECT_EQ(KLReportingWeekText(EncodeDate(2024, 3, 14)), QStringLiteral("11/2024"));
}

} // namespace
} // namespace kl::test
