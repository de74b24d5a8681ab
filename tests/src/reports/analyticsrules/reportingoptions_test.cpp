// The reporting trees' options without widgets: the constructor defaults, the
// per-user settings read over a state and written back (the packed state
// filter, the cut grouping, the free date range, values that are no number),
// the columns the rights leave, and the texts of the filters, the grouping and
// the sum-up.

#include "reportingoptions.h"

#include "configuration.h"
#include "kl_clock.h"
#include "kl_qstringprint.h"
#include "qvmeminifile.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// A settings section in a real user-parameter store (its own text form): the
// keys written in order, and typed values put in as a user's file holds them.
struct Section {
    TqvMemIniFile store;
    // Filled by the writer alone, one entry per call, so it shows the order of the keys and a key
    // written twice.
    QStringList written;
    const QString name = QStringLiteral("TreeOptions_{A10B9C39-4389-493C-9BD6-7A54D574316D}");

    // Goes straight to the store and leaves `written` untouched, so prepared values never count as
    // output of the code under test.
    void put(const char *key, const TVariant &value) { store.WriteUserParam(name, QString::fromLatin1(key), value); }
    // The returned function holds a pointer to this section, not a copy, so the section must
    // outlive it. A key that is not in the store gives back the caller's own default, which is how
    // the tests reach the defaults of the single keys.
    TKLReportingSettingReader reader() const
    {
        return [this](const QString &key, const TVariant &def) { return store.ReadUserParam(name, key, def); };
    }
    // Stores the value and notes its key. Like the reader it points back to this section, which
    // must still exist when the function is called.
    TKLReportingSettingWriter writer()
    {
        return [this](const QString &key, const TVariant &v) {
            store.WriteUserParam(name, key, v);
            written << key;
        };
    }
    // The value under the key as a number (what a reader with default 0 gets).
    qint64 number(const char *key) const
    {
        // With 0 as default, a missing key and a stored 0 read alike.
        return store.ReadUserParam(name, QString::fromLatin1(key), TVariant::fromInt64(0)).toInt64();
    }
    double real(const char *key) const
    {
        // The default of -1 lies outside the values the tests expect, so a result of 0.0 proves
        // that the key was really written.
        return store.ReadUserParam(name, QString::fromLatin1(key), TVariant::fromDouble(-1)).toDouble();
    }
};

// GoogleTest prints a std::string as text when a comparison fails. The conversion gives UTF-8,
// which the expected literals with umlauts rely on.
std::string str(const QString &s) { return s.toStdString(); }

TVariant text(const char *value) { return TVariant::fromUnicodeString(QString::fromUtf8(value)); }

// The numbers are state values, not bit positions. Each is narrowed to eight bits, so only 0 to
// 255 can be told apart; the highest used here is 109.
TFilterProjectStates states(std::initializer_list<int> list)
{
    TFilterProjectStates s;
    for (int state : list)
        s.include(quint8(state));
    return s;
}

// The same day as the fixed clock in SetUp, so code that is handed the date and code that asks the
// clock agree on it.
const TDateTime kToday = EncodeDate(2024, 3, 14);

class ReportingOptions : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set up first and freed last: TearDown ends the clock before it frees the configuration,
        // the reverse of this order.
        KLConfigurationCreate();
        clock = std::make_unique<ScopedClock>(
            std::make_shared<FixedClock>(QDateTime(QDate(2024, 3, 14), QTime(9, 0), Qt::UTC)));
    }
    void TearDown() override
    {
        clock.reset();
        KLConfigurationFree();
    }
    // Held by pointer so that TearDown can end the fixed time at a chosen moment, before the
    // configuration goes, and not only when the fixture is destroyed.
    std::unique_ptr<ScopedClock> clock;
};

TEST_F(ReportingOptions, ConstructorDefaultsOfBothTrees)
{
    using O = TqvKLTreeReportingAnalysisOptionExt;
    // Nothing is read from a store here, so these are the values of the constructor alone. Some
    // differ from what a read without keys gives: GroupBy is klgbrpProject here but klgbrpNone
    // after such a read.
    const TKLReportingState rp;
    EXPECT_EQ(rp.GroupBy, klgbrpProject);
    EXPECT_EQ(rp.SumUpMode, klsurpProject);
    EXPECT_EQ(rp.FilterAccountMode, klfamInternalAndExternal);
    EXPECT_EQ(rp.FilterDate, klfdDateAll);
    EXPECT_FALSE(rp.GroupByProjecttype);
    EXPECT_EQ(rp.ChartMode, klcmShowTimes);
    EXPECT_EQ(rp.ChartOptions, (TqvKLChartOptions{klctShowLegend, klctShow3D}));
    // Options 0 to 10 and 13 start switched on; 11, 12 and whatever follows 13 start off. An
    // option inserted into the enum shifts these positions and has to be reflected here.
    for (int bit = 0; bit < EnumCount<TqvKLTreeReportingOptionExt>; ++bit)
        EXPECT_EQ(rp.has(TqvKLTreeReportingOptionExt(bit)), bit <= 10 || bit == 13) << bit;
    EXPECT_EQ(rp.ColumnsAvailable.count(), 9);

    // The second tree has its own defaults: account mode klfamAll instead of
    // klfamInternalAndExternal, and options 0 to 8 with no exception behind them.
    const TKLReportingAnalyticsState rpa;
    EXPECT_EQ(rpa.GroupBy, klgbrpaMainProject);
    EXPECT_EQ(rpa.SumUpMode, klrpasuProject);
    EXPECT_EQ(rpa.FilterAccountMode, klfamAll);
    for (int bit = 0; bit < EnumCount<O>; ++bit)
        EXPECT_EQ(rpa.has(O(bit)), bit <= 8) << bit;
    for (int c = 0; c < KLReportingAnalyticsColumnCount; ++c)
        EXPECT_EQ(rpa.ColumnsAvailable.contains(TqvKLTreeReportingAnalysisColumn(c)), c <= 8) << c;
    EXPECT_TRUE(rpa.UseEstimateOfTasks());
}

TEST_F(ReportingOptions, StoredValuesReadIntoTheStateAndAreWrittenBack)
{
    struct Case {
        const char *what;
        const char *key;
        TVariant stored;
        std::function<void(const TKLReportingState &)> check;
        // May differ from the stored value, because the state is written and not the raw input: a
        // grouping of 40 is read as the last one and comes back as 26.
        qint64 written;   // the value written back under the key
    };
    // Bad input is not handled alike for all keys. A grouping that is too large is held at the
    // last value, while an account mode of 9 falls back to klfamAll. Text that is no number gives
    // a fixed value for its key: klgbrpNone for the grouping, klsurpProject for the sum-up, 0 for
    // the currency. An option is on for 1, also as text, and off for 2.
    const Case cases[] = {
        {"state filter 0, 6, 105", "FilterStatus", TVariant(8321),
         [](const TKLReportingState &s) { EXPECT_EQ(s.FilterStatus, states({0, 6, 105})); }, 8321},
        {"archived", "FilterStatus", TVariant(64),
         [](const TKLReportingState &s) { EXPECT_EQ(s.FilterStatus, states({11})); }, 64},
        {"all states of the bits", "FilterStatus", TVariant(0x3FFFF),
         [](const TKLReportingState &s) {
             // The 18 low bits of 0x3FFFF stand for these 18 states. State and bit number are not
             // the same thing: 64 is bit 6 but yields state 11, and 8321 is 8192 + 128 + 1, three
             // bits for the three states 0, 6 and 105.
             EXPECT_EQ(s.FilterStatus, states({0, 1, 2, 3, 4, 5, 6, 11, 100, 101, 102, 103, 104, 105, 106, 107,
                                               108, 109}));
         },
         0x3FFFF},
        {"grouping beyond the last", "GroupBy", TVariant(40),
         [](const TKLReportingState &s) { EXPECT_EQ(s.GroupBy, klgbrpUserdef10); }, 26},
        {"grouping no number", "GroupBy", text("abc"),
         [](const TKLReportingState &s) { EXPECT_EQ(s.GroupBy, klgbrpNone); }, 0},
        {"sum-up no number", "SumUpMode", text("x1"),
         [](const TKLReportingState &s) { EXPECT_EQ(s.SumUpMode, klsurpProject); }, 2},
        {"sum-up by week", "SumUpMode", text("6"),
         [](const TKLReportingState &s) { EXPECT_EQ(s.SumUpMode, klsurpWeek); }, 6},
        {"an option stored as 2 is off", "ShowClientNumbers", TVariant(2),
         [](const TKLReportingState &s) { EXPECT_FALSE(s.has(kloerpShowClientNumbers)); }, 0},
        {"an option stored as text 1", "ShowProjectNumbers", text("1"),
         [](const TKLReportingState &s) { EXPECT_TRUE(s.has(kloerpShowProjectNumbers)); }, 1},
        {"account mode outside", "FilterAccountMode", TVariant(9),
         [](const TKLReportingState &s) { EXPECT_EQ(s.FilterAccountMode, klfamAll); }, 0},
        {"round mode", "RoundMode", TVariant(1),
         [](const TKLReportingState &s) { EXPECT_EQ(s.RoundMode, rtsmTimestamp); }, 1},
        {"chart legend off", "ShowChartLegend", TVariant::fromBoolean(false),
         [](const TKLReportingState &s) { EXPECT_FALSE(s.ChartOptions.contains(klctShowLegend)); }, 0},
        {"currency", "FilterCurrency", TVariant(1031),
         [](const TKLReportingState &s) { EXPECT_EQ(s.FilterCurrency, 1031); }, 1031},
        {"currency no number", "FilterCurrency", text("EUR"),
         [](const TKLReportingState &s) { EXPECT_EQ(s.FilterCurrency, 0); }, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new section per case, so the key under test is the only one present and the others
        // take their defaults.
        Section in;
        in.put(c.key, c.stored);
        TKLReportingState state;
        KLReportingReadSettings(in.reader(), state, kToday);
        c.check(state);
        Section out;
        KLReportingWriteSettings(out.writer(), state);
        EXPECT_EQ(out.number(c.key), c.written);
        // and the written section reads back to the same state
        TKLReportingState again;
        // This time every key the writer puts out is present, not just one. The same check must
        // hold, so a corrected value such as 26 has to be stable when read again.
        KLReportingReadSettings(out.reader(), again, kToday);
        c.check(again);
    }
}

TEST_F(ReportingOptions, AStoreWithoutTheTreesKeysGivesTheKeyDefaults)
{
    using O = TqvKLTreeReportingAnalysisOptionExt;
    const Section empty;
    TKLReportingState rp;
    // Emptied first, so that the options and chart flags found on below must come from the read
    // and cannot be left over from the constructor.
    rp.OptionsExt = {};
    rp.ChartOptions = {};
    KLReportingReadSettings(empty.reader(), rp, kToday);
    // A missing key does not keep the value the state had: the constructor's klgbrpProject is
    // replaced by klgbrpNone, and the account mode likewise becomes klfamAll.
    EXPECT_EQ(rp.GroupBy, klgbrpNone);
    EXPECT_EQ(rp.SumUpMode, klsurpProject);
    EXPECT_EQ(rp.FilterAccountMode, klfamAll);
    EXPECT_EQ(rp.FilterDate, klfdDateAll);
    EXPECT_TRUE(rp.FilterStatus.empty());
    EXPECT_EQ(rp.ChartOptions, (TqvKLChartOptions{klctShowLegend, klctShow3D}));
    for (auto option : {kloerpDisplayTimesDecimal, kloerpShowClientNumbers, kloerpShowProjectNumbers,
                        kloerpSeperateItemsPerBillingUnit, kloerpShowColorsGroupBy, kloerpShowColorsSumBy})
        EXPECT_TRUE(rp.has(option)) << int(option);

    TKLReportingAnalyticsState rpa;
    KLReportingAnalyticsReadSettings(empty.reader(), rpa, kToday);
    EXPECT_EQ(rpa.GroupBy, klgbrpaNone);
    EXPECT_EQ(rpa.SumUpMode, klrpasuProject);
    // The missing keys have different defaults: the estimate option ends up off, the decimal
    // display on.
    EXPECT_FALSE(rpa.has(O::kloerpOptionUseEstimateOfTask));
    EXPECT_TRUE(rpa.has(O::kloerpOptionDisplayTimesDecimal));

    Section grouped;
    grouped.put("GroupBy", TVariant(40));
    // Reads into the state already filled above. 40 lies beyond the last grouping and is held at
    // klgbrpaUserdef10, as in the other tree.
    KLReportingAnalyticsReadSettings(grouped.reader(), rpa, kToday);
    EXPECT_EQ(rpa.GroupBy, klgbrpaUserdef10);
}

TEST_F(ReportingOptions, OnlyTheFreeDateRangeIsStored)
{
    const TDateTime from = EncodeDate(2024, 1, 5);
    const TDateTime till = EncodeDate(2024, 2, 20);
    struct Case {
        TqvKLTreeFilterDate filter;
        // For a named period this is worked out again from the day given to the read. With 14
        // March 2024 as today, klfdDateThisMonth gives 1 to 31 March; klfdDateAll gives 0 for both
        // ends.
        TDateTime readFrom, readTill;   // after reading the written section back
    };
    const Case cases[] = {
        {klfdDateUserdefined, from, till},
        {klfdDateThisMonth, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31)},
        {klfdDateAll, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.filter));
        TKLReportingState state;
        // Called before the range is assigned, so that nothing it does to the two dates can
        // replace the free range set below.
        KLReportingSetFilterDate(state, c.filter, kToday);
        if (c.filter == klfdDateUserdefined) {
            state.FilterDateFrom = from;
            state.FilterDateTill = till;
        }
        Section out;
        KLReportingWriteSettings(out.writer(), state);
        const bool own = c.filter == klfdDateUserdefined;
        // Both range keys are written for each filter, but hold 0.0 unless the range is
        // user-defined. A missing key would read as -1 and fail.
        EXPECT_DOUBLE_EQ(out.real("FilterDateFrom"), own ? double(from) : 0.0);
        EXPECT_DOUBLE_EQ(out.real("FilterDateTill"), own ? double(till) : 0.0);
        TKLReportingState again;
        // For klfdDateThisMonth the store holds only the filter and two zeros, so the dates
        // checked below can come only from kToday. A saved period therefore moves on with the
        // calendar, while a free range stays fixed.
        KLReportingReadSettings(out.reader(), again, kToday);
        EXPECT_EQ(again.FilterDate, c.filter);
        EXPECT_DOUBLE_EQ(double(again.FilterDateFrom), double(c.readFrom));
        EXPECT_DOUBLE_EQ(double(again.FilterDateTill), double(c.readTill));
    }
    // a stored free range that is no date keeps the current one
    Section broken;
    broken.put("FilterDate", TVariant(int(klfdDateUserdefined)));
    broken.put("FilterDateFrom", text("gestern"));
    TKLReportingState state;
    // Set before the read so that there is a current date to keep; the text in the store cannot be
    // turned into one.
    state.FilterDateFrom = from;
    KLReportingReadSettings(broken.reader(), state, kToday);
    EXPECT_DOUBLE_EQ(double(state.FilterDateFrom), double(from));
}

TEST_F(ReportingOptions, BothTreesWriteTheirKeysInTheirOrder)
{
    Section rp;
    KLReportingWriteSettings(rp.writer(), TKLReportingState());
    // Comparing the joined list pins names, order and number of keys at once: a renamed, moved,
    // missing or doubled key fails.
    EXPECT_EQ(rp.written.join(u','),
              QStringLiteral("FilterBookingArchive,FilterBookingArchive_Nr,DisplayTimesInDecimal,ShowClientNumbers,"
                             "ShowProjectNumbers,SeperateItemsPerBillingUnit,ShowColorsGroupBy,ShowColorsSumBy,"
                             "FilterCurrency,FilterText,FilterShowAllProjects,FilterDate,FilterProjecttype_Nr,"
                             "FilterAccountMode,RoundMode,SumUpMode,GroupBy,GroupByProjecttype,ChartMode,"
                             "ShowChartLegend,ShowChart3D,FilterStatus,FilterDateFrom,FilterDateTill"));
    // Also 24 keys, but not the same ones: UseEstimateOfTask stands in the place of
    // SeperateItemsPerBillingUnit, FilterTimestampState is added, GroupByProjecttype is absent,
    // and ChartMode comes before RoundMode.
    Section rpa;
    KLReportingAnalyticsWriteSettings(rpa.writer(), TKLReportingAnalyticsState());
    EXPECT_EQ(rpa.written.join(u','),
              QStringLiteral("FilterBookingArchive,FilterBookingArchive_Nr,DisplayTimesInDecimal,ShowClientNumbers,"
                             "ShowProjectNumbers,UseEstimateOfTask,ShowColorsGroupBy,ShowColorsSumBy,"
                             "FilterCurrency,FilterText,FilterShowAllProjects,FilterDate,FilterProjecttype_Nr,"
                             "FilterAccountMode,FilterTimestampState,ChartMode,RoundMode,SumUpMode,GroupBy,"
                             "ShowChartLegend,ShowChart3D,FilterStatus,FilterDateFrom,FilterDateTill"));
    // the time-entry state filter lives only in the project tree's settings
    TKLReportingAnalyticsState withState;
    withState.FilterTimestampState = klfstsAccounted;
    withState.FilterBookingArchive_Nr = QStringLiteral("{A2000000-0000-4000-8000-000000000001}");
    Section out;
    KLReportingAnalyticsWriteSettings(out.writer(), withState);
    TKLReportingAnalyticsState again;
    KLReportingAnalyticsReadSettings(out.reader(), again, kToday);
    EXPECT_EQ(again.FilterTimestampState, klfstsAccounted);
    EXPECT_EQ(again.FilterBookingArchive_Nr, withState.FilterBookingArchive_Nr);
}

TEST_F(ReportingOptions, PriceColumnsNeedTheirRights)
{
    namespace rr = reportingrights;
    // The looks build on each other: no rights, then prices only, then prices with estimates,
    // project items and the module. Each step shows which columns the added rights bring in.
    TKLReportingLook none;
    TKLReportingLook prices;
    prices.rights.insert(QString::fromUtf16(rr::PricesVisible));
    TKLReportingLook all = prices;
    all.rights.insert(QString::fromUtf16(rr::EstimatesVisible));
    all.rights.insert(QString::fromUtf16(rr::ProjectItemsView));
    all.moduleProjectItems = true;

    const TKLReportingState rp;
    const auto without = KLReportingColumnsAllowed(rp.ColumnsAvailable, none);
    // Nine columns are available by default and three of them need the price right, which leaves
    // six.
    EXPECT_EQ(without.count(), 6);
    for (auto column : {klrpPricePerBillingUnit, klrpTotalIntern, klrpTotalExtern})
        EXPECT_FALSE(without.contains(column)) << int(column);
    EXPECT_EQ(KLReportingColumnsAllowed(rp.ColumnsAvailable, prices), rp.ColumnsAvailable);
    // the header order and the chooser: name disabled, price columns left out without the right
    const QStringList captions = [] {
        QStringList out;
        for (const TKLReportingColumnDef &c : KLReportingColumns())
            out << QString::fromUtf8(c.caption);
        return out;
    }();
    EXPECT_EQ(captions.join(u'|'),
              QStringLiteral("Bezeichnung|Zeit benötigt|Intern|Preis|Prozent|Währung|Einheit|Preis/EH|Abr.modus"));
    // The index is the position in the header and not the enum value: "Intern" is third, so 2, and
    // "Preis/EH" is eighth, so 7.
    EXPECT_EQ(KLReportingColumnIndex(klrpTotalIntern), 2);
    EXPECT_EQ(KLReportingColumnIndex(klrpPricePerBillingUnit), 7);
    // One answer per header position: 0 is an ordinary entry, 1 the disabled name, 2 a column left
    // out. The twos stand at 2, 3 and 7, under "Intern", "Preis" and "Preis/EH", the same three
    // columns the filter above removes.
    const int chooserWithout[] = {1, 0, 2, 2, 0, 0, 0, 2, 0};
    for (int c = 0; c < KLReportingColumnCount; ++c) {
        EXPECT_EQ(KLReportingColumnChooserItem(c, none), chooserWithout[c]) << c;
        EXPECT_EQ(KLReportingColumnChooserItem(c, prices), c == 0 ? 1 : 0) << c;
    }

    // the project tree: estimates and project items need their own rights (and the module)
    TqvKLTreeReportingAnalysisColumns every;
    for (int c = 0; c < KLReportingAnalyticsColumnCount; ++c)
        every.include(TqvKLTreeReportingAnalysisColumn(c));
    EXPECT_EQ(KLReportingAnalyticsColumnsAllowed(every, none),
              (TqvKLTreeReportingAnalysisColumns{klrpaReportitemname, klrpaMinutesNeeded}));
    // The price right alone brings back the profit column, but not the estimates, the progress or
    // the project items.
    const auto withPrices = KLReportingAnalyticsColumnsAllowed(every, prices);
    for (auto column : {klrpaMinutesEstimated, klrpaTotalPriceEstimated, klrpaProgress, klrpaTotalPriceProjectItems})
        EXPECT_FALSE(withPrices.contains(column)) << int(column);
    EXPECT_TRUE(withPrices.contains(klrpaTotalPriceProfit));
    EXPECT_EQ(KLReportingAnalyticsColumnsAllowed(every, all), every);
    // The right to see project items is still there; switching the module off is enough to remove
    // the column, so both conditions must hold.
    TKLReportingLook moduleOff = all;
    moduleOff.moduleProjectItems = false;
    EXPECT_FALSE(KLReportingAnalyticsColumnsAllowed(every, moduleOff).contains(klrpaTotalPriceProjectItems));
    const int items = KLReportingAnalyticsColumnIndex(klrpaTotalPriceProjectItems);
    EXPECT_EQ(items, 6);
    EXPECT_EQ(KLReportingAnalyticsColumnChooserItem(items, prices), 2);
    EXPECT_EQ(KLReportingAnalyticsColumnChooserItem(items, all), 0);
    // The chooser and the allowed set answer separately: the profit column is an ordinary entry
    // here without any right, although the allowed set for the same look does not contain it.
    EXPECT_EQ(KLReportingAnalyticsColumnChooserItem(KLReportingAnalyticsColumnIndex(klrpaTotalPriceProfit), none), 0);
}

TEST_F(ReportingOptions, GroupingAndSumUpCaptions)
{
    // Entry n - 1 names the user-defined grouping n. An empty name falls back to a numbered text,
    // so the second gives "Benutzerdefiniert 2", and a leading underscore is dropped, so "_Intern"
    // becomes "Intern".
    const QStringList fields{QStringLiteral("Region"), QString(), QStringLiteral("_Intern"), QString(), QString(),
                             QString(), QString(), QString(), QString(), QStringLiteral("Zehn")};
    struct Case {
        QString actual;
        const char *expected;
    };
    // Not every value has a caption: no grouping gives an empty text, and so does the workgroup
    // sum-up of the project tree.
    const Case cases[] = {
        {KLReportingGroupByText(klgbrpNone, fields), ""},
        {KLReportingGroupByText(klgbrpWorkgroup, fields), "Hauptarbeitsgruppe"},
        {KLReportingGroupByText(klgbrpActivity, fields), "Tätigkeit"},
        {KLReportingGroupByText(klgbrpUserdef1, fields), "Region"},
        {KLReportingGroupByText(klgbrpUserdef3, fields), "Intern"},
        {KLReportingGroupByText(klgbrpUserdef2, fields), "Benutzerdefiniert 2"},
        {KLReportingGroupByText(klgbrpUserdef10, fields), "Zehn"},
        {KLReportingSumupModeText(klsurpDailySum), "Tag"},
        {KLReportingSumupModeText(klsurpTimestampstate), "Zeitst.status"},
        {KLReportingAnalyticsGroupByText(klgbrpaMainProject, fields), "Hauptprojekt"},
        {KLReportingAnalyticsGroupByText(klgbrpaUserdef1, fields), "Region"},
        {KLReportingAnalyticsSumupModeText(klrpasuWorkgroup), ""},
        {KLReportingAnalyticsSumupModeText(klrpasuWorkprocess), "Arbeitsgang"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(str(c.actual), c.expected);
}

TEST_F(ReportingOptions, FilterTexts)
{
    // The texts follow the state numbers and not the order of insertion: 11, 0, 3 comes out as 0,
    // 3, 11, joined by commas without spaces.
    EXPECT_EQ(str(KLReportingFilterStatusText(states({11, 0, 3}))), "Aktiv,Abgeschlossen,Archiviert");
    EXPECT_EQ(str(KLReportingFilterStatusText({})), "");
    // A filter that restricts nothing has an empty text; the one-line description relies on this
    // to leave out its bracket.
    EXPECT_EQ(str(KLReportingFilterAccountmodeText(klfamAll)), "");
    EXPECT_EQ(str(KLReportingFilterAccountmodeText(klfamInternalOnlyAndInternalExternal)),
              "Nur interne Kalkulation & Verrechnen");
    EXPECT_EQ(str(KLReportingFilterTimestampStateText(klfstsAll)), "");
    EXPECT_EQ(str(KLReportingFilterTimestampStateText(klfstsNotAccounted)), "Noch nicht verrechnet");
    EXPECT_EQ(str(KLReportingFilterCurrencyText(0)), "");
    EXPECT_EQ(str(KLReportingFilterCurrencyText(1031)), "€");

    TKLReportingState rp;
    KLReportingSetFilterDate(rp, klfdDateThisMonth, kToday);
    EXPECT_EQ(str(KLReportingFilterDateText(rp)), "Dieser Monat: März");
    // With a booking archive chosen the date text is empty, although the date filter itself is
    // still set.
    rp.FilterBookingArchive_Nr = QStringLiteral("{A2000000-0000-4000-8000-000000000001}");
    EXPECT_EQ(str(KLReportingFilterDateText(rp)), "");

    using O = TqvKLTreeReportingAnalysisOptionExt;
    TKLReportingAnalyticsState rpa;
    KLReportingSetFilterDate(rpa, klfdDateThisMonth, kToday);
    // The project tree shows its date text only with this option on; excluding it further down
    // empties the text while the filter stays the same.
    rpa.OptionsExt.include(O::kloerpShowFilterDate);
    EXPECT_EQ(str(KLReportingAnalyticsFilterDateText(rpa, 0, 0)), "Projekt erstellt: Dieser Monat: März");
    // The state filter changes what the date refers to: without states the text speaks of the
    // project's creation, with 0 and 5 of the end of recording.
    rpa.FilterStatus = states({0, 5});
    EXPECT_EQ(str(KLReportingAnalyticsFilterDateText(rpa, 0, 0)), "Erfassungsende: Dieser Monat: März");
    rpa.OptionsExt.exclude(O::kloerpShowFilterDate);
    EXPECT_EQ(str(KLReportingAnalyticsFilterDateText(rpa, 0, 0)), "");
    // A range passed in is shown as plain dates even though the option is off at this point. Two
    // zeros, as in the calls above, mean that no range is given.
    EXPECT_EQ(str(KLReportingAnalyticsFilterDateText(rpa, EncodeDate(2024, 1, 2), EncodeDate(2024, 3, 1))),
              "02.01.2024 - 01.03.2024");

    // The default account mode klfamInternalAndExternal does not count as a filter, or a new state
    // would already report one.
    EXPECT_FALSE(KLReportingHasFilter(TKLReportingState()));
    TKLReportingState named;
    named.FilterProjectname = QStringLiteral("Alpha");
    EXPECT_TRUE(KLReportingHasFilter(named));
    EXPECT_TRUE(KLReportingHasFilter(rp));
}

TEST_F(ReportingOptions, TheOneLineFilterDescription)
{
    // The callbacks ignore the key they get, so the expected texts show only which of them were
    // used and in what order.
    TKLReportingNames names;
    names.projectText = [](const QString &) { return QStringLiteral("P-7 Umbau"); };
    names.clientName = [](const QString &) { return QStringLiteral("Alpha GmbH"); };
    names.workgroupName = [](const QString &) { return QStringLiteral("Technik"); };
    names.userNames = [](const QString &) { return QStringLiteral("Dora Berg"); };
    names.userWorkgroupsText = [] { return QStringLiteral("Technik, Vertrieb"); };
    names.currencyText = QStringLiteral("€");

    TKLReportingFilter f;
    f.MasterProject_Nr = QStringLiteral("{A2000000-0000-4000-8000-000000000007}");
    f.MasterClient_Nr = QStringLiteral("{A1000000-0000-4000-8000-000000000001}");
    f.FilterUser_Nr = QStringLiteral("{A3000000-0000-4000-8000-000000000001}");
    f.FilterCurrency = 1031;
    // Has an empty text, so no bracket for it appears in the lines expected below.
    f.FilterAccountMode = klfamAll;
    const QString date = QStringLiteral("Dieser Monat: März");
    // Project and client are both set, but only the project is named: it takes precedence. The
    // other parts follow in the order user, date, currency.
    EXPECT_EQ(str(KLReportingFilterTextSimple(f, false, date, names)),
              "[P-7 Umbau] [Dora Berg] [Dieser Monat: März] [€]");
    // The flag takes the brackets off the leading project text only; the parts behind it keep
    // theirs.
    EXPECT_EQ(str(KLReportingFilterTextSimple(f, true, date, names)),
              "P-7 Umbau [Dora Berg] [Dieser Monat: März] [€]");

    struct Case {
        const char *what;
        std::function<void(TKLReportingFilter &, TKLReportingNames &)> set;
        const char *expected;
    };
    const Case cases[] = {
        {"the none key is no project master", [](TKLReportingFilter &g, TKLReportingNames &) {
             // A key that is set but means "none" must not count as a project, so the client,
             // hidden behind the project until now, moves to the front.
             g.MasterProject_Nr = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
         }, "[Alpha GmbH] [Dora Berg] [Dieser Monat: März] [€]"},
        {"workgroup master, single user", [](TKLReportingFilter &g, TKLReportingNames &n) {
             g.MasterProject_Nr.clear();
             g.MasterClient_Nr.clear();
             g.MasterWorkgroup_Nr = QStringLiteral("{A4000000-0000-4000-8000-000000000001}");
             // FilterUser_Nr is still set, but with a single user the user's name is left out of
             // the line.
             n.singleUser = true;
         }, "[Technik] [Dieser Monat: März] [€]"},
        {"workgroup visibility without user filter", [](TKLReportingFilter &g, TKLReportingNames &) {
             g.MasterProject_Nr.clear();
             g.MasterClient_Nr.clear();
             g.FilterUser_Nr.clear();
             g.FilterCurrency = 0;
             // With neither a master nor a user filter the visibility leads the line. For
             // klvmWorkgroup it is the list of the user's workgroups, without brackets;
             // klvmInChargeOfProject in the next case gives a fixed text in brackets.
             g.Visibilitymode = klvmWorkgroup;
         }, "Technik, Vertrieb [Dieser Monat: März]"},
        {"project leader visibility, states and modes", [](TKLReportingFilter &g, TKLReportingNames &) {
             g.MasterProject_Nr.clear();
             g.MasterClient_Nr.clear();
             g.FilterUser_Nr.clear();
             g.FilterCurrency = 0;
             g.Visibilitymode = klvmInChargeOfProject;
             // States, account mode and time-entry state follow the date in this order, each in
             // its own brackets. klfamNone is a real restriction with a text, unlike klfamAll.
             g.FilterStatus = states({0, 1});
             g.FilterAccountMode = klfamNone;
             g.FilterTimestampState = klfstsAccounted;
         }, "[Projektmitarbeiter] [Dieser Monat: März] [Aktiv,Pausiert] [Nicht verrechnen] [Bereits verrechnet]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case changes its own copies, so it starts from the same full filter and names no
        // matter what ran before.
        TKLReportingFilter g = f;
        TKLReportingNames n = names;
        c.set(g, n);
        EXPECT_EQ(str(KLReportingFilterTextSimple(g, false, date, n)), c.expected);
    }
}

} // namespace
} // namespace kl::test
