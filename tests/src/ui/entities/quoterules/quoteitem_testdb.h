/*
 * Gives tests of quote items a filled database and a model to work on. The base class drives
 * build(), which inserts the rows under the fixed keys below; SetUp() then signs Anna in and
 * empties the message list. A test takes a model from model(), whose environment comes from env()
 * and not from the database, and reads the stored rows back with count(). The figures in env()
 * therefore have to agree with Anna's row in build(). TearDown() clears the user rights before the
 * base class cleans up.
 */
#pragma once
// A new database on Wed 10.06.2026 12:00 for the quote items on every test
// server. Anna is signed in (billing unit 60, 50,00 per hour). The client
// "Bau & Co" has the main project "Website" (billed) with the billable
// sub-projects "Konzept" (90 minutes estimated, 80,00 per 60 minutes),
// "Pauschale" (flat rate 500,00) and "Umsetzung" (120 minutes, 40,00 per 30
// minutes), the unbilled sub-project "Intern", and the main project
// "Wartungsvertrag" without sub-projects at a flat rate of 500,00. The
// catalog item number 5 "Wartung" (quantity 0,5 hours at 120,00, category
// "Dienstleistungen", comment "Monatlich") and number 6 "Montage" (2 pieces at
// 65,50) are live; number 7 "Alt" is cancelled; the default catalog items
// are numbered from 1001.

#include "kl_qstringprint.h"
#include "kl_clock.h"
#include "kl_testfixturedb.h"
#include "kl_sysutils.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "quoteitemmodel.h"

#include <gtest/gtest.h>

namespace kl::test {

// Declared inline, so every source file that includes this header shares one object for each key.
inline const QString kQiAnna = QStringLiteral("{92000000-0000-4000-8000-00000000000A}");
inline const QString kQiClient = QStringLiteral("{92000000-0000-4000-8000-0000000000C1}");
inline const QString kQiType = QStringLiteral("{92000000-0000-4000-8000-0000000000A1}");
inline const QString kQiWebsite = QStringLiteral("{92000000-0000-4000-8000-000000000101}");
inline const QString kQiKonzept = QStringLiteral("{92000000-0000-4000-8000-000000000102}");
inline const QString kQiPauschale = QStringLiteral("{92000000-0000-4000-8000-000000000103}");
inline const QString kQiUmsetzung = QStringLiteral("{92000000-0000-4000-8000-000000000104}");
inline const QString kQiIntern = QStringLiteral("{92000000-0000-4000-8000-000000000105}");
inline const QString kQiVertrag = QStringLiteral("{92000000-0000-4000-8000-000000000106}");
inline const QString kQiQuote = QStringLiteral("{92000000-0000-4000-8000-000000000201}");
inline const QString kQiWartung = QStringLiteral("{92000000-0000-4000-8000-000000000301}");
inline const QString kQiMontage = QStringLiteral("{92000000-0000-4000-8000-000000000302}");
inline const QString kQiAlt = QStringLiteral("{92000000-0000-4000-8000-000000000303}");
inline const QString kQiServices = QStringLiteral("{17902FC4-782B-44D3-B6A7-63168DCD2029}");  // "Dienstleistungen"
// build() inserts no row for this unit, the next one or the category above; the catalog items only
// refer to them, so the rows have to come with the full schema.
inline const QString kQiHours = QStringLiteral("{194A12FC-A93C-4F52-B550-D778ED9C02C8}");
inline const QString kQiPieces = QStringLiteral("{8D949B17-80BF-4C1D-93CC-628B13D9A76F}");
// Uses the same prefix as most keys above, with the number in decimal digits. Numbers in use there
// give the same key: qiItem(301) equals kQiWartung and qiItem(101) equals kQiWebsite.
inline QString qiItem(int n) { return QStringLiteral("{92000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }

class QuoteItemDbTest : public PinnedFixtureDbTest {
protected:
    QuoteItemDbTest() : PinnedFixtureDbTest(QStringLiteral("QuoteItemDbTest"), localAt(2026, 6, 10, 12, 0)) {}

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        signInAs(kQiAnna, 2);
        // Emptied after the sign-in, so a test counts only the messages it causes itself.
        notifier->messages.clear();
    }

    void TearDown() override
    {
        KLClearUserRights();
        PinnedFixtureDbTest::TearDown();
    }

    // The results of the single statements are not looked at. The return value rests on
    // HasFailure(), so a statement that goes wrong is noticed only through the test failure
    // recorded for it.
    bool build() override
    {
        if (!buildFullSchema())
            return false;
        exec(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, loginmode, accessmode, "
                            "securitylevel, billingunit, priceperbillingunit, priceperbillingunitinternal) "
                            "values (?, 'ANNA', 'Anna', 'Albers', 1, 0, 0, 2, 60, 50, 20)"),
             {kQiAnna});
        exec(QStringLiteral("insert into clients (client_nr, clientname, clientid, currency_lcid, securitylevel, "
                            "active) values (?, 'Bau & Co', 1, 1031, 0, 1)"),
             {kQiClient});
        exec(QStringLiteral("insert into projecttypes (projecttype_nr, typename, icon) values (?, 'Web', 0)"), {kQiType});
        // A main project is entered as its own parent, as are "Website" here and "Wartungsvertrag"
        // below.
        addProject(kQiWebsite, kQiWebsite, QStringLiteral("Website"), 0, 2, 60, 60.0, 0.0, 0);
        // 90 minutes at 80,00 per 60 minutes are one and a half units, or 120,00. "Umsetzung"
        // below has 120 minutes at 40,00 per 30, which is four units or 160,00.
        addProject(kQiKonzept, kQiWebsite, QStringLiteral("Konzept"), 90, 2, 60, 80.0, 0.0, 1);
        addProject(kQiPauschale, kQiWebsite, QStringLiteral("Pauschale"), 0, 2, 60, 0.0, 500.0, 2);
        addProject(kQiUmsetzung, kQiWebsite, QStringLiteral("Umsetzung"), 120, 2, 30, 40.0, 0.0, 3);
        // Account mode 0 marks the unbilled project; the others have 2. It still has an estimate
        // and a price, so the mode alone sets it apart.
        addProject(kQiIntern, kQiWebsite, QStringLiteral("Intern"), 60, 0, 60, 60.0, 0.0, 4);
        addProject(kQiVertrag, kQiVertrag, QStringLiteral("Wartungsvertrag"), 0, 2, 60, 0.0, 500.0, 0);
        exec(QStringLiteral("update projects set comment = 'Entwurf und Abstimmung' where project_nr = ?"), {kQiKonzept});
        // the default catalog items move out of the way of the numbers below
        exec(QStringLiteral("update catalogitems set itemnumber = itemnumber + 1000 where itemnumber > 0"));
        // These inserts have to follow the renumbering above, or number 5 would itself be moved to
        // 1005. The price is bound before the quantity: "Wartung" is 120,00 for 0,5 hours, so
        // 60,00 net.
        const QString item = QStringLiteral(
            "insert into catalogitems (catalogitem_nr, itemname, itemnumber, comment, vatpercentage, itemunit_nr, "
            "itemcategory_nr, accountable, active, price_payable, price_accountable, quantity, currency_lcid, "
            "lastchange) values (?, ?, ?, ?, ?, ?, ?, 1, 1, 0, ?, ?, 1031, :utcnow)");
        exec(item, {kQiWartung, QStringLiteral("Wartung"), 5, QStringLiteral("Monatlich"), 7.0, kQiHours, kQiServices,
                    120.0, 0.5});
        exec(item, {kQiMontage, QStringLiteral("Montage"), 6, QString(), 19.0, kQiPieces, kQiServices, 65.5, 2.0});
        exec(item, {kQiAlt, QStringLiteral("Alt"), 7, QString(), 19.0, kQiPieces, kQiServices, 1.0, 1.0});
        // The item is inserted as active like the others, and only the storniert date
        // distinguishes it as cancelled.
        exec(QStringLiteral("update catalogitems set storniert = :now where catalogitem_nr = ?"), {kQiAlt});
        return !HasFailure();
    }

    // Estimate and billing unit are in minutes, and the price applies to one billing unit. The
    // order comes last among the parameters but is bound right after the minutes, so keep the
    // value list in step with the column list when adding a column.
    void addProject(const QString &nr, const QString &parent, const QString &name, int minutes, int accountmode,
                    int billingunit, double price, double flatrate, int order)
    {
        exec(QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, projectname, state, "
                            "priority, projecttype_nr, minutesneeded, minutesestimated, subprojectorder, accountmode, "
                            "getpricefrom, billingunit, priceperbillingunit, roundmode, flatrateprice, timeaccount, "
                            "securitylevel, lastchange) values (?, ?, ?, ?, 0, 0, ?, 0, ?, ?, ?, 0, ?, ?, 0, ?, 1, 0, "
                            ":utcnow)"),
             {nr, parent, kQiClient, name, kQiType, minutes, order, accountmode, billingunit, price, flatrate});
    }

    // Anna with or without "Preise sichtbar", allowed to edit quotes.
    static TKLQuoteItemsEnv env(bool prices = true)
    {
        // Billing unit 60 and price 50 repeat what build() stores for Anna; changing one place
        // alone makes the model calculate with other figures than the database holds.
        TKLQuoteItemsEnv e;
        e.pricesVisible = prices;
        e.mayEdit = true;
        e.defaultVAT = 19;
        e.roundMode = klivrmRoundItems;
        e.user_nr = kQiAnna;
        e.userBillingUnit = 60;
        e.userPricePerBillingUnit = CurrencyFromDouble(50);
        return e;
    }

    // The test's own count of rows (no statement of the program).
    int count(const QString &sql, const TKLBoundValues &values = {})
    {
        const StatementLogSection section("fixture");
        const auto q = KLDBOpenSQLParams(sql, values, false, main);
        // Reads the first column of the first row. A query that cannot be opened or has no row
        // gives -1, which keeps it apart from a true count of 0.
        return q && !q->Eof() ? q->Fields(0).AsInteger() : -1;
    }

    // The client exists in the database, but build() inserts no quote under kQiQuote. A test that
    // needs the quote's row has to add it.
    TKLQuoteItemModel model(bool prices = true)
    {
        TKLQuoteItemModel m(env(prices));
        m.MasterQuote_Nr = kQiQuote;
        m.MasterClient_Nr = kQiClient;
        return m;
    }
};

} // namespace kl::test
