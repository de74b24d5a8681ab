// The project's currency on every test server: what the choice looks up
// (the client's currency from its row, the price lists' from the price
// tables in memory) and the currency that comes of it.

#include "projectedit_dbfixture.h"

#include "guidtext.h"
#include "projecteditcurrency.h"

namespace kl::test {
namespace {

class ProjectEditCurrencyDb : public ProjectEditDbTest {
protected:
    void SetUp() override
    {
        ProjectEditDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        sys->ModuleActiveClients = true;
        sys->currency_lcid = 1031;
    }
};

TEST_F(ProjectEditCurrencyDb, TheClientsCurrencyUnlessTheProjectBillsFromAPriceList)
{
    exec(QStringLiteral("update clients set currency_lcid = 2055 where client_nr = ?"), {kPeSchmidt});
    const QString none = kNoneGuid.toString();
    const QString pricelist = projectEditKey(9, 50);   // no price table of that key is valid today
    struct Case {
        const char *name;
        QString client;
        int getpricefrom;
        QString ownPricelist;
        int currencyformat;
        int userLcid;
        bool hasClient;
        int clientLcid;
        int lcid;
    };
    const Case cases[] = {
        {"client Schmidt", kPeSchmidt, gpmProject, QString(), 0, 1033, true, 2055, 2055},
        {"client Müller", kPeMueller, gpmUser, QString(), 2, 1033, true, 1031, 1031},
        {"no client, system currency", none, gpmProject, QString(), 2, 1033, false, 0, -1},
        {"no client, the user's currency", QString(), gpmProject, QString(), 0, 1033, false, 0, 1033},
        // A price list with no version valid today has no currency: the system's.
        {"own price list", kPeSchmidt, gpmPricetable, pricelist, 0, 1033, true, 2055, -1},
        // A price list the project does not bill from is not asked.
        {"price list not used", kPeSchmidt, gpmProject, pricelist, 0, 1033, true, 2055, 2055},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKLProjectData rec = storedProject(kPeWartung);
        rec.client_nr = c.client;
        rec.getpricefrom = c.getpricefrom;
        rec.pricetable_id_nr = c.ownPricelist;
        TKLProjectEditSettings settings;
        settings.currencyformatSetting = c.currencyformat;
        settings.userCurrencyLcid = c.userLcid;
        const TKLProjectCurrencyInput in = KLProjectEditCurrencyInput(rec, QString(), settings, main);
        EXPECT_EQ(in.hasClient, c.hasClient);
        EXPECT_EQ(in.clientLcid, c.clientLcid);
        EXPECT_EQ(in.hasOwnPricelist, !c.ownPricelist.isEmpty());
        EXPECT_EQ(KLProjectEditCurrencyLcid(rec, QString(), settings, main), c.lcid);
    }
}

TEST_F(ProjectEditCurrencyDb, AnInheritedPriceListCountsOnlyWhenTheProjectBillsFromThePriceList)
{
    TKLProjectData rec = storedProject(kPeWartung);
    rec.getpricefrom = gpmPricetable;
    rec.pricetable_id_nr.clear();
    TKLProjectEditSettings settings;
    const QString inherited = projectEditKey(9, 51);
    TKLProjectCurrencyInput in = KLProjectEditCurrencyInput(rec, inherited, settings, main);
    EXPECT_TRUE(in.hasParentPricelist);
    EXPECT_FALSE(in.hasOwnPricelist);
    EXPECT_EQ(KLProjectCurrencyLcid(in), -1) << "no version valid today: the system currency";
    rec.getpricefrom = gpmProject;
    EXPECT_EQ(KLProjectEditCurrencyLcid(rec, inherited, settings, main), 1031) << "the client's";
}

} // namespace
} // namespace kl::test
