// The company-site list's statements on every test server: the live sites
// without the placeholder row, by name; the filter finds names case-blind and
// literally; a single site is read again by its key; and a site is cancelled
// once, by the signed-in user.
#include "wtcompanysiterules.h"
#include "wtconfigshared.h"

#include "../../../worktime/wtentry_testdb.h"

#include "klcurrentuser.h"
#include "wtdefaultdata.h"

namespace kl::test {

namespace {

// Fixed keys let the expected lists be written out by hand. They have GUID form because the list
// statement comes back invalid for any other key text.
const QString kRulesNord = QStringLiteral("{5A000000-0000-4000-8000-000000000001}");
const QString kRulesNordwest = QStringLiteral("{5A000000-0000-4000-8000-000000000002}");
const QString kRulesSued = QStringLiteral("{5A000000-0000-4000-8000-000000000003}");
const QString kRulesOld = QStringLiteral("{5A000000-0000-4000-8000-000000000004}");
const QString kRulesPercent = QStringLiteral("{5A000000-0000-4000-8000-000000000005}");

// Gives each test a site table in which four known sites are live and one is cancelled, so a
// result can be compared as a whole list of keys and not just searched.
class WTCompanysiteRulesDb : public WTEntryDb {
protected:
    // The sites "Nord", "Nordwest", "Süd", "100% Nord_Ost" and a cancelled "Nord alt".
    void SetUp() override
    {
        // A skip or fatal failure in the base set-up only leaves that function, so it has to be
        // asked for here before the statements below use the database.
        WTEntryDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const QString none = QString::fromUtf16(kWTEmptyKey);
        // Sites that the test database brings along are cancelled so that they can't turn up in
        // the expected lists. The placeholder row is left live on purpose: only the statement's
        // own condition may keep it out.
        exec(QStringLiteral("update companysites set storniert = ? where companysite_nr <> ?"),
             {wtLocal(2026, 1, 1), none});
        const QString insert =
            QStringLiteral("insert into companysites (companysite_nr, sitename, active, holidaycalendar_nr) values "
                           "(?, ?, 1, ?)");
        // Only the first element names std::pair; it fixes the element type for the braced ones
        // after it.
        for (const auto &[key, name] : {std::pair{kRulesNord, QStringLiteral("Nord")}, {kRulesNordwest, QStringLiteral("Nordwest")},
                                        {kRulesSued, QStringLiteral("Süd")}, {kRulesOld, QStringLiteral("Nord alt")},
                                        {kRulesPercent, QStringLiteral("100% Nord_Ost")}})
            exec(insert, {key, name, none});
        // "Nord alt" would match the filter "NORD", so it shows up in the results if the condition
        // on storniert is lost.
        exec(QStringLiteral("update companysites set storniert = ? where companysite_nr = ?"),
             {wtLocal(2026, 1, 1), kRulesOld});
    }

    // The keys the list's statement reads, in order.
    QStringList keysOf(const TWTCompanysiteListSQL &list)
    {
        return keysRead(list.sql, list.params, QStringLiteral("companysite_nr"));
    }
};

TEST_F(WTCompanysiteRulesDb, TheListReadsTheLiveSitesByNameTheFilterCaseBlindAndOneSiteByItsKey)
{
    // Names sort ascending, so "100% Nord_Ost" comes before the letters. "Nor_west" is the telling
    // case for the escaping: as a wildcard its underscore would match the "d" of "Nordwest", as a
    // literal it matches nothing.
    const struct {
        const char *what;
        QString filter, key;
        QStringList keys;
    } cases[] = {
        {"every live site", {}, {}, {kRulesPercent, kRulesNord, kRulesNordwest, kRulesSued}},
        {"the filter, case-blind", QStringLiteral("NORD"), {}, {kRulesPercent, kRulesNord, kRulesNordwest}},
        {"percent and underscore literally", QStringLiteral("% Nord_"), {}, {kRulesPercent}},
        {"an underscore stands for no other character", QStringLiteral("Nor_west"), {}, {}},
        {"one site by its key", {}, kRulesSued, {kRulesSued}},
        {"a cancelled site by its key", {}, kRulesOld, {}},
    };
    for (const auto &c : cases) {
        const TWTCompanysiteListSQL list = WTCompanysiteListSQL(c.filter, c.key, wtcscSitename, Qt::AscendingOrder);
        ASSERT_TRUE(list.valid) << c.what;
        EXPECT_EQ(keysOf(list), c.keys) << c.what;
    }
    // A key that is no GUID makes the whole statement invalid; it is neither run nor treated as
    // "no key", which would list every site.
    EXPECT_FALSE(WTCompanysiteListSQL(QString(), QStringLiteral("x' or '1'='1"), wtcscSitename, Qt::AscendingOrder).valid);
}

TEST_F(WTCompanysiteRulesDb, ASiteIsCancelledOnceByTheSignedInUser)
{
    ASSERT_TRUE(WTCancelRow(QStringLiteral("companysites"), QStringLiteral("companysite_nr"), kRulesSued));
    // The query object stays alive for the whole test, so the same row can be read again after the
    // second cancel.
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(QStringLiteral("select storniert, storniertvon_nr from companysites where "
                                                    "companysite_nr = :k"),
                                     {{QStringLiteral("k"), kRulesSued}}, false, main);
    q->First();
    ASSERT_FALSE(q->Eof());
    const TDateTime cancelled = q->FieldByName(QStringLiteral("storniert")).AsDateTime();
    EXPECT_GT(cancelled.days(), 0);
    EXPECT_EQ(q->FieldByName(QStringLiteral("storniertvon_nr")).AsString(), KLCurrentUserNr());
    // a second cancel leaves the first one's time
    clock->advanceMSecs(3600 * 1000);
    WTCancelRow(QStringLiteral("companysites"), QStringLiteral("companysite_nr"), kRulesSued);
    q->Close();
    q->Open();
    q->First();
    ASSERT_FALSE(q->Eof());
    // The values are in days, so the tolerance is one second. A time overwritten by the second
    // cancel would be one hour off, about 0.0417 days, and fail.
    EXPECT_NEAR(q->FieldByName(QStringLiteral("storniert")).AsDateTime().days(), cancelled.days(), 1.0 / 86400);
    // A key that is no GUID is answered with false.
    EXPECT_FALSE(WTCancelRow(QStringLiteral("companysites"), QStringLiteral("companysite_nr"), QStringLiteral("x")));
    // The cancelled "Süd" has left the list while the other three live sites keep their order.
    EXPECT_EQ(keysOf(WTCompanysiteListSQL(QString(), QString(), wtcscSitename, Qt::AscendingOrder)),
              (QStringList{kRulesPercent, kRulesNord, kRulesNordwest}));
}

} // namespace
} // namespace kl::test
