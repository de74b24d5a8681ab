// The price engine on every test server: table T1 (two versions) loaded from
// the database, its rates with day factors and discount, the price table of a
// project through its hierarchy, the texts, the picker SQL, the booking price
// on the price-table path, the rounding question, and the default price data
// of a new database read through the engine.
#include "bookingprice.h"
#include "columntypes.h"
#include "kl_testfullschema.h"
#include "klentities_testkit.h"
#include "kl_sysutils.h"
#include "klincludes.h"
#include "modelpatchhooks.h"
#include "patchdriver.h"
#include "pricedefaults.h"
#include "pricetables_testkit.h"
#include "userprojects.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// A price table has one identity and one row per version. kT1 is the identity (pricetable_id_nr)
// shared by the version rows kV1 and kV2 (pricetable_nr). Projects, clients and the system default
// refer to the identity, and a date then picks the version.
const QString kT1 = testKey(100);
const QString kV1 = testKey(101);
const QString kV2 = testKey(102);
// No version row is ever inserted for kT2. It stands for a reference to a table the engine does
// not know.
const QString kT2 = testKey(110);
// kOpen and kOld each have a single version, whose row key doubles as the identity.
const QString kOpen = testKey(120);
const QString kOld = testKey(130);
const QString kG = testKey(200);
// kG3 and kG4 get no row in pricegroups. They appear only as references in users and userprojects.
const QString kG3 = testKey(203);
const QString kG4 = testKey(204);
const QString kOdd = testKey(205);
const QString kUnused = testKey(206);
const QString kStandard = QString::fromUtf16(KLDefaultPricegroupNr);
const QString kEveningRule = testKey(302);

// A null that still carries the date-time type, so the bound parameter is a typed NULL. In a
// validity column it means no limit on that side.
QVariant noDate()
{
    return QVariant(QMetaType::fromType<QDateTime>());
}

QVariant date(int y, int m, int d)
{
    return EncodeDate(y, m, d).toQDateTime();
}

class PricetablesDbTest : public EntityDbTest {
protected:
    PricetablesDbTest()
    {
        // The constructor runs before SetUp, so the list of tables is complete when the base
        // class's SetUp starts.
        needLevelTables({QStringLiteral("pricetables"), QStringLiteral("pricegroups"),
                         QStringLiteral("pricegrouprates"), QStringLiteral("pricetabledays"),
                         QStringLiteral("projects"), QStringLiteral("clients"), QStringLiteral("users"),
                         QStringLiteral("userprojects"), QStringLiteral("todo"), QStringLiteral("times")});
    }
    void SetUp() override
    {
        EntityDbTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns only from that function. Without
        // this check the inserts below would go on without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        process = std::make_unique<ScopedProcessPricetables>();
        config = KLSysConfiguration();
        ASSERT_NE(config, nullptr);
        // T1: V1 01.01.2025-30.06.2025, active, day factors on, discount 10;
        // V2 from 01.07.2025, open, day factors off, no discount.
        addTable(kV1, kT1, QStringLiteral("T1"), 1, 1, 10, date(2025, 1, 1), date(2025, 6, 30));
        addTable(kV2, kT1, QStringLiteral("T1"), 1, 0, 0, date(2025, 7, 1), noDate());
        addTable(kOpen, kOpen, QStringLiteral("Offen"), 1, 0, 0, date(2020, 1, 1), noDate());
        addTable(kOld, kOld, QStringLiteral("Alt"), 1, 0, 0, noDate(), date(2024, 12, 31));
        addGroup(kG, QStringLiteral("G"), 1);
        addGroup(kStandard, QStringLiteral("Standard"), 1);
        addGroup(kOdd, QStringLiteral("Krumm"), 1);
        addGroup(kUnused, QStringLiteral("Ohne Preis"), 1);
        // The rates belong to a version, not to the identity: group G costs 90.00 per 60 minutes
        // in V1 and 95.00 per 30 minutes in V2. kUnused gets no rate at all, which the picker test
        // relies on.
        addRate(testKey(401), kV1, kG, QStringLiteral("90.00"), 60);
        addRate(testKey(402), kV1, kStandard, QStringLiteral("70.00"), 60);
        addRate(testKey(403), kV1, kOdd, QStringLiteral("33.3331"), 60);
        addRate(testKey(404), kV2, kG, QStringLiteral("95.00"), 30);
        // Weekdays count from 1 for Monday to 7 for Sunday. The three rules of V1 leave Monday to
        // Friday before 07:00 uncovered, where the factor is 1.
        addRule(testKey(301), kV1, 1, 5, 7, 19, 1.0);
        // An end hour of 0 means the end of the day, so this rule runs from 19:00 to 24:00. With 0
        // for both hours, as in the weekend rule, the whole day is covered.
        addRule(kEveningRule, kV1, 1, 5, 19, 0, 1.5);
        addRule(testKey(303), kV1, 6, 7, 0, 0, 2.0);
        // The engine answers from what it loaded here. A test that changes the price tables later
        // has to load them again before it asks.
        ASSERT_TRUE(process->tables().ReadFromDatabase(main));
    }
    void TearDown() override
    {
        // The engine's tables are released before the base class takes its part down, in reverse
        // of the order in SetUp.
        process.reset();
        EntityDbTest::TearDown();
    }

    void addTable(const QString &nr, const QString &id, const QString &name, int active, int dayfactors,
                  double discount, const QVariant &from, const QVariant &to)
    {
        // The currency is fixed at 0. The tests expect this value back as the currency number, and
        // the table texts show it as the euro sign.
        exec(QStringLiteral("insert into pricetables (pricetable_nr,pricetable_id_nr,pricetablename,active,"
                            "dayfactorsactive,discountpercentage,currency_lcid,date_valid_from,date_valid_to) values "
                            "(?,?,?,?,?,?,0,?,?)"),
             {nr, id, name, active, dayfactors, discount, from, to});
    }
    void addGroup(const QString &nr, const QString &name, int active)
    {
        exec(QStringLiteral("insert into pricegroups (pricegroup_nr,pricegroupname,pricegroupid,active) values "
                            "(?,?,1,?)"),
             {nr, name, active});
    }
    void addRate(const QString &nr, const QString &version, const QString &group, const QString &price, int unit)
    {
        // The price is put into the SQL text as an {e ...} number literal instead of being bound,
        // so 33.3331 reaches the statement with its four decimals and a decimal point, without
        // passing through a double.
        exec(QStringLiteral("insert into pricegrouprates (pricegrouprate_nr,pricetable_nr,pricegroup_nr,priceperunit,"
                            "billingunit,priceperday,fulltimestampmode) values (?,?,?,{e %1},?,0,-1)")
                 .arg(price),
             {nr, version, group, unit});
    }
    void addRule(const QString &nr, const QString &version, int from, int to, int fromHour, int tillHour,
                 double factor)
    {
        exec(QStringLiteral("insert into pricetabledays (pricetableday_nr,pricetable_nr,weekday_start,weekday_end,"
                            "date_fromtime,date_tilltime,factor,active) values (?,?,?,?,?,?,?,1)"),
             {nr, version, from, to, EncodeTime(fromHour, 0, 0).toQDateTime(), EncodeTime(tillHour, 0, 0).toQDateTime(),
              factor});
    }
    void addProject(const QString &nr, const QString &parent, const QString &client, const QString &table)
    {
        // A main project names itself as its parent. A sub project names its main project there.
        exec(QStringLiteral("insert into projects (project_nr,parent_project_nr,client_nr,pricetable_id_nr) values "
                            "(?,?,?,?)"),
             {nr, parent, client, table});
    }
    void setToday(int y, int m, int d)
    {
        // Moves the fixture's clock, and with it what the engine takes as today when no date is
        // passed.
        clock->set(QDateTime(QDate(y, m, d), QTime(12, 0), QTimeZone::systemTimeZone()));
    }

    std::unique_ptr<ScopedProcessPricetables> process;
    TSysConfiguration *config = nullptr;
};

struct RateCase {
    TDateTime at;
    const char *price;
    int unit;
};

// GetPricegroupRateInfo of each case: the price with four decimals and the unit.
void expectRates(const QString &table, const QString &group, std::initializer_list<RateCase> cases,
                 const QString &groupName, int currency)
{
    for (const RateCase &c : cases) {
        int unit = 0;
        // Starts at -1 because 0 is an expected currency here. A call that left the value alone
        // would otherwise pass unnoticed.
        int lcid = -1;
        QString name;
        Currency price = 0;
        // ASSERT_TRUE leaves only this helper on failure. The remaining cases are skipped, but the
        // calling test goes on.
        ASSERT_TRUE(GetPricegroupRateInfo(table, group, unit, name, lcid, price, c.at));
        EXPECT_EQ(FormatFixed(CurrencyToDouble(price), 4), QString::fromLatin1(c.price))
            << DateTimeToStr(c.at).toStdString();
        EXPECT_EQ(unit, c.unit);
        EXPECT_EQ(name, groupName);
        EXPECT_EQ(lcid, currency);
    }
}

TEST_F(PricetablesDbTest, RateOfT1ByDateTimeWithDayFactorAndDiscount)
{
    // The price is rate times day factor less discount. 30.06.2025 is a Monday: 90 less 10 % is 81
    // at 06:59, and 90 * 1.5 less 10 % is 121.50 in the evening. Saturday gives 90 * 2 less 10 %,
    // which is 162. On 1 July V2 applies, and with its day factors off 19:30 still costs the plain
    // 95.
    expectRates(kT1, kG,
                {{EncodeDateTime(2025, 6, 30, 6, 59, 0), "81,0000", 60},
                 {EncodeDateTime(2025, 6, 30, 19, 30, 0), "121,5000", 60},
                 {EncodeDateTime(2025, 6, 30, 23, 59, 0), "121,5000", 60},
                 {EncodeDateTime(2025, 6, 28, 10, 0, 0), "162,0000", 60},
                 {EncodeDateTime(2025, 7, 1, 19, 30, 0), "95,0000", 30}},
                QStringLiteral("G"), 0);
    // The rate read with four decimals, times 1.5 at Monday 20:00: 49.99965 -> 49.9996.
    const TKLPricegroupRate *odd = nullptr;
    ASSERT_TRUE(FindPricegroupRate(kT1, kOdd, odd, EncodeDate(2025, 6, 30)));
    // Amounts are integers in ten-thousandths, so 33.3331 is held as 333331.
    EXPECT_EQ(odd->priceperunit, 333331);
    EXPECT_EQ(odd->fulltimestampmode, 0);   // stored -1
    // This method applies the day factor but not the discount. With the 10 % of V1 taken off, the
    // result would be near 45 instead of near 50.
    EXPECT_EQ(odd->PricePerUnitWithFactor(EncodeDateTime(2025, 6, 30, 20, 0, 0)), 499996);

    // V1 switched inactive: the version is not found, its rate still is.
    exec(QStringLiteral("update pricetables set active = 0 where pricetable_nr = ?"), {kV1});
    // The update changed only the database. The engine sees the switch after reloading.
    ASSERT_TRUE(ReloadPricetables(main));
    EXPECT_EQ(process->tables().FindPricetableById(kT1, EncodeDate(2025, 6, 30)), nullptr);
    const TKLPricegroupRate *rate = process->tables().FindPricegroupRateById(kT1, kG, EncodeDate(2025, 6, 30));
    ASSERT_NE(rate, nullptr);
    // The plain stored rate of 90.00, with neither factor nor discount. The rate lookup goes by
    // identity, group and date and does not ask whether the version is active.
    EXPECT_EQ(rate->priceperunit, 900000);
}

TEST_F(PricetablesDbTest, PricetableOfProjectThroughTheHierarchy)
{
    config->ModuleActiveClients = true;
    const QString main1 = testKey(500), sub = testKey(501), main2 = testKey(502), lone = testKey(503);
    const QString client = testKey(600);
    // The four projects cover one source each: main1 has its own table, sub takes that of its main
    // project, main2 that of its client, and lone is left with the system default.
    addProject(main1, main1, kNoneKey, kT1);
    addProject(sub, main1, kNoneKey, kNoneKey);
    addProject(main2, main2, client, kNoneKey);
    addProject(lone, lone, kNoneKey, kNoneKey);
    exec(QStringLiteral("insert into clients (client_nr,pricetable_id_nr) values (?,?)"), {client, kT2});
    config->pricetable_id_nr = kT1;

    auto tableOf = [](const QString &project, bool hierarchy) {
        // The marker tells two outcomes apart: an output that was cleared and one the call never
        // touched.
        QString nr = QStringLiteral("<unchanged>");
        GetPricetableNrOfProject(project, hierarchy, nr);
        return nr;
    };
    EXPECT_EQ(tableOf(sub, true), kT1);
    // Without the hierarchy only the project's own column counts, and for sub that is empty.
    EXPECT_EQ(tableOf(sub, false), QString());
    // The client's table is returned although it has no version. The system default is treated
    // differently: it counts only if one of its versions is valid today, as the next checks show.
    EXPECT_EQ(tableOf(main2, true), kT2);
    EXPECT_EQ(tableOf(lone, true), kT1);   // the system default, valid today (10.03.2025)
    setToday(2024, 12, 1);                 // no version of T1 valid today
    EXPECT_EQ(tableOf(lone, true), QString());
    setToday(2025, 3, 10);
    // An empty or none key leaves the output alone, whereas a real project without a table has it
    // set to empty.
    EXPECT_EQ(tableOf(QString(), true), QStringLiteral("<unchanged>"));
    EXPECT_EQ(tableOf(kNoneKey, true), QStringLiteral("<unchanged>"));

    QString name;
    GetPricetableNameOfProject(sub, true, true, name);
    // Validity and discount in the text come from V1, the version valid on the test's today. The
    // bracket at the end names where the table was found, and the last flag switches that part
    // off, as the call for lone shows.
    EXPECT_EQ(name, QStringLiteral("T1 [€,01.01.2025-30.06.2025,-10%] (von Hauptprojekt)"));
    GetPricetableNameOfProject(main2, true, true, name);
    EXPECT_EQ(name, QStringLiteral("[unbekannt] (von Kunde)"));   // T2 has no version here
    GetPricetableNameOfProject(lone, true, false, name);
    EXPECT_EQ(name, QStringLiteral("T1 [€,01.01.2025-30.06.2025,-10%]"));
    EXPECT_NE(GetPricetableOfProject(sub, true), nullptr);

    // The client's table; with the client module off nothing is read.
    QString nr;
    GetPricetableNrOfClient(client, true, nr);
    EXPECT_EQ(nr, kT2);
    config->ModuleActiveClients = false;
    // With the client module off, the client is left out of the search and main2 falls through to
    // the system default.
    EXPECT_EQ(tableOf(main2, true), kT1);
    // nr still holds the client's table from the call above. It is marked again so that an
    // untouched output can be recognised.
    nr = QStringLiteral("<unchanged>");
    GetPricetableNrOfClient(client, true, nr);
    EXPECT_EQ(nr, QStringLiteral("<unchanged>"));

    // The currency lookups of the desktop's currency routines reach the engine.
    EXPECT_EQ(GetPricetableCurrency(kT1), 0);
    // -1 reports that no version was found. It has to differ from 0, which is the currency stored
    // with T1.
    EXPECT_EQ(GetPricetableCurrency(kT2), -1);
}

TEST_F(PricetablesDbTest, PricegroupOfUserOnProject)
{
    config->UseProjectAssignments = true;
    const QString project = testKey(510);
    const QString u3 = testKey(700), u4 = testKey(701), u5 = testKey(702);
    exec(QStringLiteral("insert into users (user_nr,pricegroup_nr) values (?,?)"), {u3, kG});
    exec(QStringLiteral("insert into users (user_nr,pricegroup_nr) values (?,?)"), {u4, kG4});
    exec(QStringLiteral("insert into users (user_nr,pricegroup_nr) values (?,?)"),
         {u5, QVariant(QMetaType::fromType<QString>())});
    // The group on the assignment wins over the user's own. User u3 has G but is assigned with
    // kG3, u4 has a none key on the assignment and keeps kG4, and u5 has neither and gets the
    // standard group.
    exec(QStringLiteral("insert into userprojects (userproject_nr,user_nr,project_nr,pricegroup_nr) values (?,?,?,?)"),
         {testKey(710), u3, project, kG3});
    exec(QStringLiteral("insert into userprojects (userproject_nr,user_nr,project_nr,pricegroup_nr) values (?,?,?,?)"),
         {testKey(711), u4, project, kNoneKey});
    EXPECT_EQ(GetPricegroupOfUserProject(u3, project), kG3);
    EXPECT_EQ(GetPricegroupOfUserProject(u4, project), kG4);
    EXPECT_EQ(GetPricegroupOfUserProject(u5, project), kStandard);
}

TEST_F(PricetablesDbTest, TextsNamesInUseAndPickerSql)
{
    QString text;
    GetPricetableDayInfoByNr(kEveningRule, text);
    EXPECT_EQ(text, QStringLiteral("Mo.-Fr. / 19:00:00-24:00:00 / x1,50"));
    // text still holds the evening rule here. An unknown rule key has to empty it, or a caller
    // would go on showing the previous rule.
    GetPricetableDayInfoByNr(testKey(399), text);
    EXPECT_EQ(text, QString());
    // The date picks the version and its weekday the rule. 28.06.2025 is a Saturday, so the
    // weekend rule of V1 matches even at 03:00.
    GetPricetableDayInfo(kT1, text, EncodeDateTime(2025, 6, 28, 3, 0, 0));
    EXPECT_EQ(text, QStringLiteral("Sa.-So. / 00:00:00-24:00:00 / x2,00"));
    QString name;
    GetPricegroupName(kG, true, name);
    EXPECT_EQ(name, QStringLiteral("G"));
    GetPricetableName(kT1, false, name, EncodeDate(2025, 7, 2));
    EXPECT_EQ(name, QStringLiteral("T1"));
    GetPricetableName(kT1, true, name, EncodeDate(2025, 7, 2));
    // On 2 July V2 applies. It has no end, so the text shows a start date only, and its discount
    // of 0 is left out.
    EXPECT_EQ(name, QStringLiteral("T1 [€,ab 01.07.2025]"));

    // Names in use by another identity's current version (today 10.03.2025).
    const QString other = testKey(999);
    // The second argument is the identity of the table being named. A name held by that same
    // identity does not count as used, so T1 can keep its own name.
    EXPECT_TRUE(IsPricetableNameUsed(QStringLiteral("T1"), other));
    EXPECT_FALSE(IsPricetableNameUsed(QStringLiteral("T1"), kT1));
    EXPECT_TRUE(IsPricetableNameUsed(QStringLiteral("Offen"), other));   // no end
    EXPECT_FALSE(IsPricetableNameUsed(QStringLiteral("Alt"), other));    // ended 2024
    EXPECT_FALSE(IsPricetableNameUsed(QStringLiteral("Neu"), other));

    auto firstColumn = [this](const QString &sql) {
        QStringList values;
        auto q = KLDBOpenSQL(sql, false, main);
        for (; !q->Eof(); q->Next())
            values << q->Fields(0).AsString();
        // Sorted so that the order of the rows does not matter. The expected lists must therefore
        // be in ascending key order too.
        values.sort();
        return values;
    };
    QString sql;
    BuildPricetableSQL(sql, EncodeDate(2025, 3, 10));
    // On 10.03.2025 V2 has not begun and Alt has ended, which leaves V1 and the open table. Date 0
    // below drops the date condition and lists each version as its own row.
    EXPECT_EQ(firstColumn(sql), (QStringList{kV1, kOpen}));
    BuildPricetableSQL(sql, 0);
    EXPECT_EQ(firstColumn(sql), (QStringList{kV1, kV2, kOpen, kOld}));
    BuildPricegroupSQL(kT1, kUserS, sql);
    // The groups with a rate in T1. kUnused has none and is missing. The list is sorted in code
    // because kStandard is not one of the numbered test keys.
    QStringList groups{kG, kStandard, kOdd};
    groups.sort();
    EXPECT_EQ(firstColumn(sql), groups);
    BuildPricegroupSQL(QString(), kUserS, sql);
    // Without a table the rates play no part, so all four groups are offered, kUnused included.
    EXPECT_EQ(firstColumn(sql).size(), 4);
}

TEST_F(PricetablesDbTest, KeysThatAreNoGuidReachNoSql)
{
    config->ModuleActiveClients = true;
    config->UseProjectAssignments = true;
    // The quote in this key would end a quoted SQL literal early, so a key pasted into a statement
    // would change its meaning.
    const QString bad = QStringLiteral("x' or '1'='1");
    QString nr = QStringLiteral("<unchanged>");
    QString text = QStringLiteral("<unchanged>");
    QString name = QStringLiteral("<unchanged>");
    QString sql;
    // Starts as true so that the false checked below has to come from the call.
    bool used = true;
    int minutes = 0;
    QString group = QStringLiteral("<unchanged>");
    // Runs the block and returns how many statements reached the database.
    const int sent = statementsOf([&] {
        GetPricetableNrOfProject(bad, true, nr);
        GetPricetableNrOfClient(bad, true, nr);
        GetPricetableDayInfoByNr(bad, text);
        GetPricetableNameOfProject(bad, true, true, name);
        used = IsPricetableNameUsed(QStringLiteral("T1"), bad);
        minutes = AskRoundTimestampMinutes(nullptr, bad, 44, true);
        group = GetPricegroupOfUserProject(bad, testKey(1));
        BuildPricegroupSQL(bad, bad, sql);
    });
    EXPECT_EQ(sent, 0);
    // The calls differ in how they refuse a key. The two that return a table key leave the output
    // as it was, while the rule text and the table name are emptied.
    EXPECT_EQ(nr, QStringLiteral("<unchanged>"));
    EXPECT_EQ(text, QString());
    EXPECT_EQ(name, QString());
    // T1 is in use as seen from another valid key, so this false comes from the refused key and
    // not from the name.
    EXPECT_FALSE(used);
    // The rounding hands back the minutes it was given, without asking.
    EXPECT_EQ(minutes, 44);
    EXPECT_EQ(group, QString());
    EXPECT_FALSE(sql.contains(bad));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(PricetablesDbTest, BookingPriceOnThePricetablePath)
{
    config->ModuleActivePricetables = true;
    TKLTimestampRates rates;
    rates.AccountMode = klamInternalAndExternal;
    rates.GetPriceFromP = gpmPricetable;
    rates.BillingUnitUser = 60;
    // 60.0000 in ten-thousandths per 60 minutes, so 45 minutes cost 45.0000 internally.
    rates.PricePerBillingUnitInternalUser = 600000;
    TKLTimestampPrices prices;
    int minutes = 45;
    // The empty group stands for the standard group with its 70.00. 30.06.2025 20:00 is a Monday
    // evening, so 70 * 1.5 is 105, less 10 % is 94.50, and 45 of 60 minutes give 70.875.
    GetTimestampPrices(prices, minutes, kT1, QString(), EncodeDateTime(2025, 6, 30, 20, 0, 0), rates);
    EXPECT_EQ(prices.PriceExtern, 708750);   // 70.00 x 1.5 less 10 % per hour, 45 minutes
    EXPECT_EQ(prices.PriceIntern, 450000);
    EXPECT_EQ(prices.FlatratePrice, 0);
    EXPECT_EQ(minutes, 45);
    // The module off: the project's rates (none here) price it.
    config->ModuleActivePricetables = false;
    GetTimestampPrices(prices, minutes, kT1, QString(), EncodeDateTime(2025, 6, 30, 20, 0, 0), rates);
    // Only the external price depends on the price table. The internal one comes from the user's
    // rate in the structure and stays the same.
    EXPECT_EQ(prices.PriceExtern, 0);
    EXPECT_EQ(prices.PriceIntern, 450000);
}

TEST_F(PricetablesDbTest, RoundingQuestionByProjectRule)
{
    exec(QStringLiteral("insert into projects (project_nr,billingunit,fulltimestampmode,fulltimestampthreshold) values "
                        "(?,60,8,1)"),
         {testKey(520)});
    exec(QStringLiteral("insert into projects (project_nr,billingunit,fulltimestampmode,fulltimestampthreshold) values "
                        "(?,15,1,5)"),
         {testKey(521)});
    // Mode 8 rounds up to full 6 minutes, whatever the billing unit of 60. 44 is 7 * 6 + 2, and
    // the remainder 2 reaches the threshold of 1, so the result is 48. With the last argument
    // false nobody is asked.
    EXPECT_EQ(AskRoundTimestampMinutes(nullptr, testKey(520), 44, false), 48);
    EXPECT_TRUE(notifier->messages.isEmpty());
    // The answer has to be queued before the call, because the question is put and answered inside
    // it.
    notifier->answers = {mrNo};
    EXPECT_EQ(AskRoundTimestampMinutes(nullptr, testKey(520), 44, true), 44);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Automatisches Runden"));
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Soll der Zeitstempel automatisch nach der Projektregel \"Volle 6 Minuten\" von 44 "
                             "Minuten auf 48 Minuten gerundet werden?"));
    EXPECT_EQ(notifier->messages[0].dontAskAgainKey, QString::fromUtf16(KLAskRoundTimestampKey));
    notifier->answers = {mrYes};
    EXPECT_EQ(AskRoundTimestampMinutes(nullptr, testKey(520), 44, true), 48);
    // Cleared so that the next check sees only what the second project's rule brings up.
    notifier->messages.clear();
    // Where rounding changes nothing there is no question either, although asking is switched on.
    EXPECT_EQ(AskRoundTimestampMinutes(nullptr, testKey(521), 46, true), 46);   // remainder 1 below 5
    EXPECT_TRUE(notifier->messages.isEmpty());
    // 50 is 3 * 15 + 5. A remainder equal to the threshold already rounds up, here to 60.
    EXPECT_EQ(AskRoundTimestampMinutes(nullptr, testKey(521), 50, false), 60);
    EXPECT_EQ(AskRoundTimestampMinutes(nullptr, testKey(599), 50, true), 50);   // no row
}

TEST_F(PricetablesDbTest, StoredEntryIsSplitAtDayRulesWithItsTotalsKept)
{
    config->UseProjectAssignments = true;
    const QString p = testKey(530), task = testKey(531), user = testKey(532);
    const QString entry = testKey(540), tuesday = testKey(541);
    // Project, task and assignment start with 420 minutes, the same as the single entry below, so
    // the stored totals agree with the bookings before the split.
    exec(QStringLiteral("insert into projects (project_nr,parent_project_nr,pricetable_id_nr,minutesneeded) values "
                        "(?,?,?,420)"),
         {p, p, kT1});
    exec(QStringLiteral("insert into todo (todo_nr,project_nr,minutesneeded) values (?,?,420)"), {task, p});
    exec(QStringLiteral("insert into userprojects (userproject_nr,user_nr,project_nr,minutesneeded) values "
                        "(?,?,?,420)"),
         {testKey(533), user, p});
    auto addEntry = [this, &p, &task, &user](const QString &nr, TDateTime from, TDateTime till, int pause,
                                             int minutes) {
        // Writes the row in times and nothing else. The totals stored on project, task and
        // assignment are not adjusted by it.
        exec(QStringLiteral("insert into times (times_nr,project_nr,todo_nr,user_nr,itemdate,fromtime,tilltime,"
                            "minutespause,minutesneeded,comment) values (?,?,?,?,?,?,?,?,?,?)"),
             {nr, p, task, user, DateOf(from).toQDateTime(), from.toQDateTime(), till.toQDateTime(), pause, minutes,
              QStringLiteral("Nachtschicht")});
    };
    // Friday 27.06.2025 18:00 - Saturday 01:30, pause 30: 420 minutes.
    addEntry(entry, EncodeDateTime(2025, 6, 27, 18, 0, 0), EncodeDateTime(2025, 6, 28, 1, 30, 0), 30, 420);

    TKLTimestampList parts;
    // The cuts fall where the factor changes: Friday 19:00, when the evening rule starts, and
    // midnight, when the weekend rule takes over.
    ASSERT_TRUE(process->tables().SplitTimestampByDayFactorsDB(entry, &parts));
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].factor, 1.0f);
    EXPECT_EQ(parts[1].factor, 1.5f);
    EXPECT_EQ(parts[2].factor, 2.0f);
    // The first part keeps the key of the stored entry, which is shortened in place. The later
    // parts become new rows, whose keys are returned in the list.
    EXPECT_EQ(parts[0].times_nr, entry);

    struct Row {
        QString key;
        QDateTime day, from, till;
        int minutes, pause;
    };
    std::vector<Row> rows;
    // Ordered by start time, so the rows line up with the parts and can be compared by index.
    auto q = KLDBOpenSQL(QStringLiteral("select times_nr,itemdate,fromtime,tilltime,minutesneeded,minutespause,"
                                        "todo_nr,user_nr,comment from times where storniert is null order by "
                                        "fromtime"),
                         false, main);
    for (; !q->Eof(); q->Next()) {
        rows.push_back({q->Fields(0).AsString(), q->Fields(1).AsDateTime().toQDateTime(),
                        q->Fields(2).AsDateTime().toQDateTime(), q->Fields(3).AsDateTime().toQDateTime(),
                        q->Fields(4).AsInteger(), q->Fields(5).AsInteger()});
        EXPECT_EQ(q->Fields(6).AsString(), task);   // the other columns are the entry's
        EXPECT_EQ(q->Fields(7).AsString(), user);
        EXPECT_EQ(q->Fields(8).AsString(), QStringLiteral("Nachtschicht"));
    }
    auto at = [](int d, int h, int m) { return QDateTime(QDate(2025, 6, d), QTime(h, m)); };
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].key, entry);
    EXPECT_EQ(rows[1].key, parts[1].times_nr);
    EXPECT_EQ(rows[2].key, parts[2].times_nr);
    EXPECT_EQ(rows[0].from, at(27, 18, 0));
    EXPECT_EQ(rows[0].till, at(27, 19, 0));
    EXPECT_EQ(rows[1].from, at(27, 19, 0));
    EXPECT_EQ(rows[1].till, at(28, 0, 0));
    EXPECT_EQ(rows[2].from, at(28, 0, 0));
    EXPECT_EQ(rows[2].till, at(28, 1, 30));
    EXPECT_EQ(rows[1].day, at(27, 0, 0));
    // The part after midnight is booked on Saturday, not on the day the original entry began.
    EXPECT_EQ(rows[2].day, at(28, 0, 0));
    // The parts last 60, 300 and 90 minutes. The pause of 30 is spread as 10 on each, which leaves
    // 50, 290 and 80, together the original 420.
    EXPECT_EQ((std::vector<int>{rows[0].minutes, rows[1].minutes, rows[2].minutes}), (std::vector<int>{50, 290, 80}));
    EXPECT_EQ((std::vector<int>{rows[0].pause, rows[1].pause, rows[2].pause}), (std::vector<int>{10, 10, 10}));

    // The totals of project, task and assignment stay 420, as a recalculation gives them.
    const int booked = count(QStringLiteral("select sum(minutesneeded) from times where storniert is null"));
    EXPECT_EQ(booked, 420);
    // Compared with the sum over the rows, so a split that lost or doubled minutes in one place
    // would show.
    EXPECT_EQ(count(QStringLiteral("select minutesneeded from projects where project_nr = :n"), {{"n", p}}), booked);
    EXPECT_EQ(count(QStringLiteral("select minutesneeded from todo where todo_nr = :n"), {{"n", task}}), booked);
    EXPECT_EQ(count(QStringLiteral("select minutesneeded from userprojects where project_nr = :n"), {{"n", p}}),
              booked);

    // Tuesday 01.07.2025: V2 has no day factors; nothing is written.
    addEntry(tuesday, EncodeDateTime(2025, 7, 1, 18, 0, 0), EncodeDateTime(2025, 7, 1, 21, 0, 0), 0, 180);
    // The Tuesday entry is added after the totals were checked, because its 180 minutes are in
    // times but not in the stored totals.
    const int before = count(QStringLiteral("select count(*) from times"));
    QStringList statements;
    // Lower case and trimmed, so that the check on the first word does not depend on how a
    // statement is written.
    main->SetStatementObserver([&statements](const QString &sql) { statements << sql.trimmed().toLower(); });
    EXPECT_FALSE(process->tables().SplitTimestampByDayFactorsDB(tuesday));
    // The observer holds a reference to the local list. It is removed right after the call, so the
    // test's own queries are not recorded and it does not outlive the list.
    main->SetStatementObserver({});
    EXPECT_FALSE(statements.isEmpty());   // it read the entry and the project ...
    for (const QString &sql : statements)
        EXPECT_TRUE(sql.startsWith(QStringLiteral("select"))) << sql.toStdString();   // ... and wrote nothing
    EXPECT_EQ(count(QStringLiteral("select count(*) from times")), before);
    EXPECT_EQ(dateTime(QStringLiteral("select tilltime from times where times_nr = :n"), {{"n", tuesday}}),
              QDateTime(QDate(2025, 7, 1), QTime(21, 0)));
    // Unknown and bad keys: false without a statement for the bad one.
    EXPECT_FALSE(process->tables().SplitTimestampByDayFactorsDB(testKey(549)));
    EXPECT_EQ(statementsOf([&] { EXPECT_FALSE(process->tables().SplitTimestampByDayFactorsDB(QStringLiteral("x"))); }),
              0);
}

// ---- the default price data of a new database, through the engine

// The new database is made at the moment the service tests make theirs (so it
// is the template they share) and read a year and a half later.
class DefaultPricesDbTest : public FullSchemaDbTest {
protected:
    void SetUp() override
    {
        KLInstallModelPatchHooks();
        startFromTemplate(fullSchemaKey(), TemplateScope::Libraries);
        FullSchemaDbTest::SetUp();
        // As in the fixture above, a skip or failure in the base SetUp has to be checked again
        // here.
        if (IsSkipped() || HasFatalFailure())
            return;
        KLDBSetColumnTypes(quint8(serverType()));
        process = std::make_unique<ScopedProcessPricetables>();
    }
    void TearDown() override
    {
        process.reset();
        ClosePatchlevelProgress();
        FullSchemaDbTest::TearDown();
    }
    std::shared_ptr<FixedClock> clock =
        std::make_shared<FixedClock>(QDateTime(QDate(2024, 3, 15), QTime(9, 0), QTimeZone::systemTimeZone()));
    // Members are built in the order they are declared, so this must stay below clock, which it
    // receives. Both share one clock object, and a test can therefore move the time later.
    ScopedClock scopedClock{clock};
    std::unique_ptr<ScopedProcessPricetables> process;
};

TEST_F(DefaultPricesDbTest, NewDatabaseHasOpenDefaultTablesWithRatesAndRules)
{
    // The schema and its default data are created while the clock still stands at 15.03.2024.
    // Moving the clock first would date the defaults differently.
    ASSERT_TRUE(buildFullSchema());
    clock->set(QDateTime(QDate(2025, 9, 10), QTime(12, 0), QTimeZone::systemTimeZone()));
    TKLPricetables &all = process->tables();
    ASSERT_TRUE(all.ReadFromDatabase(main));
    // Fixed keys the default data is written with: two identities of price tables, then two price
    // groups.
    const QString us = QStringLiteral("{A8929C82-342B-4954-9927-90C4341F466F}");
    const QString swiss = QStringLiteral("{F8AD7266-9651-4D9B-AB8A-DC222564CC25}");
    const QString manager = QStringLiteral("{361BFA7C-C4FB-4D2C-BC63-2160F4C91848}");
    const QString supporter = QStringLiteral("{BD68F7C6-0BDC-427E-B21B-721EBD9F4FC2}");

    ASSERT_EQ(all.Pricetables.size(), 4u);
    std::vector<size_t> rules;
    for (const auto &t : all.Pricetables) {
        rules.push_back(t->Days.size());
        EXPECT_EQ(t->PricegroupRates.size(), 9u) << t->pricetablename.toStdString();
        // An end date of 0 means the version is open. The checks for 2026 at the end depend on
        // this.
        EXPECT_EQ(t->date_valid_to, 0) << t->pricetablename.toStdString();
    }
    // In the order of the names: Basispreise, Österreich, Schweiz, U.S.
    EXPECT_EQ(rules, (std::vector<size_t>{6, 5, 5, 5}));
    ASSERT_EQ(all.Pricegroups.size(), 9u);
    std::vector<int> ids;
    for (const TKLPricegroup &g : all.Pricegroups)
        ids.push_back(g.pricegroupid);
    // Sorted first, as the order in which the groups are loaded is not what is checked.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

    int unit = 0, lcid = 0;
    QString name;
    Currency price = 0;
    ASSERT_TRUE(GetPricegroupRateInfo(us, manager, unit, name, lcid, price, EncodeDateTime(2025, 9, 10, 10, 0, 0)));
    EXPECT_EQ(name, QStringLiteral("Geschäftsführer"));
    EXPECT_EQ(price, 1020000);   // 120.00 less 15 %
    EXPECT_EQ(unit, 60);
    EXPECT_EQ(lcid, 1033);
    QString tableName;
    GetPricetableName(us, false, tableName, Today());
    EXPECT_EQ(tableName, QStringLiteral("Basispreise U.S."));

    // Day factors switched on in the Swiss table.
    exec(QStringLiteral("update pricetables set dayfactorsactive = 1 where pricetable_id_nr = ?"), {swiss});
    // The update went past the engine, so the tables are read again before the factors can take
    // effect.
    ASSERT_TRUE(all.ReadFromDatabase(main));
    // The supporter's 60.00 shows the factors directly: 1.25 at 20:00 gives 75, and 1.5 at 23:00
    // gives 90. At 03:00 the weekday decides, with 1.5 on Thursday and 2 on Saturday.
    expectRates(swiss, supporter,
                {{EncodeDateTime(2025, 9, 10, 10, 0, 0), "60,0000", 60},
                 {EncodeDateTime(2025, 9, 10, 20, 0, 0), "75,0000", 60},
                 {EncodeDateTime(2025, 9, 10, 23, 0, 0), "90,0000", 60},
                 {EncodeDateTime(2025, 9, 11, 3, 0, 0), "90,0000", 60},
                 {EncodeDateTime(2025, 9, 13, 3, 0, 0), "120,0000", 60}},
                QStringLiteral("Supporter"), 2055);

    // After the end of 2025 every default table is still found.
    clock->set(QDateTime(QDate(2026, 1, 2), QTime(12, 0), QTimeZone::systemTimeZone()));
    // The tables are not read again after the clock moved. The loaded versions have to cover the
    // new date by themselves.
    for (const auto &t : all.Pricetables)
        EXPECT_NE(all.FindPricetableById(t->pricetable_id_nr, Today()), nullptr) << t->pricetablename.toStdString();
    EXPECT_EQ(GetPricetableCurrency(swiss), 2055);
    // The names are in use: the default tables are current.
    EXPECT_TRUE(IsPricetableNameUsed(QStringLiteral("Basispreise"), swiss, main));
}

} // namespace
