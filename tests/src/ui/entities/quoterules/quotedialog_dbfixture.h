#pragma once
// The database of the quote dialog's tests on Wed 10.06.2026 12:00:
//
// - Anna (signed in, security level 2).
// - Client "Bäckerei Korn" (VAT, payment terms "30 Tage netto") with the
//   contacts "Korn" (type 1) and "Mehl" (type 0); client "Atelier Süd" (no
//   VAT, discount 5 %, payment terms "sofort") with one contact of type 2
//   without name and one of type 3 "Süd"; client "Leerlauf" without contacts.
// - Quote series: prefix "A-", three digits, counter 7; the live quotes
//   "A-003" (offered, Korn) and "A-005" (in progress, Korn), the cancelled
//   quote "A-007".
//
// The fake notifier records every message; rights are granted per test.

#include "dbexec.h"
#include "dbfactory.h"
#include "guidtext.h"
#include "kl_qstringprint.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kl_sysutils.h"
#include "klentities.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "quotedialogrules.h"
#include "quoteitemmodel.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

#include <memory>

namespace kl::test {

inline QString quoteDialogKey(int group, int n)
{
    return QStringLiteral("{9D%1%2-0000-4000-8000-000000000000}")
        .arg(group, 2, 10, QLatin1Char('0'))
        .arg(n, 4, 10, QLatin1Char('0'));
}

inline const QString kQdAnna = quoteDialogKey(1, 1);
inline const QString kQdKorn = quoteDialogKey(2, 1);
inline const QString kQdSued = quoteDialogKey(2, 2);
inline const QString kQdLeer = quoteDialogKey(2, 3);
inline const QString kQdKornContact = quoteDialogKey(3, 1);
inline const QString kQdMehlContact = quoteDialogKey(3, 2);
inline const QString kQdSuedUnnamed = quoteDialogKey(3, 3);
inline const QString kQdSuedContact = quoteDialogKey(3, 4);
inline const QString kQdQuote3 = quoteDialogKey(4, 3);
inline const QString kQdQuote5 = quoteDialogKey(4, 5);
inline const QString kQdQuote7Cancelled = quoteDialogKey(4, 7);

class QuoteDialogDbTest : public PinnedFixtureDbTest {
protected:
    QuoteDialogDbTest() : PinnedFixtureDbTest(QStringLiteral("QuoteDialogDbTest"), localAt(2026, 6, 10, 12, 0)) {}

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        signInAs(kQdAnna, 2);
        KLGrantRightsForTest({KLRightQuoteEdit, KLRightQuotesView});
        sys = KLSysConfiguration();
        ASSERT_NE(sys, nullptr);
        sys->quote_prefix = QStringLiteral("A-");
        sys->quote_leading_zeros = 3;
        sys->quote_template = QStringLiteral("KL_QUOTE");
        sys->invoice_default_vat = 19.0;
        userParams = std::make_unique<ScopedKLUserParams>(&userSettings);
        notifier->messages.clear();
    }

    void TearDown() override
    {
        userParams.reset();
        KLLoadUserRights({});
        PinnedFixtureDbTest::TearDown();
    }

    bool build() override
    {
        if (!buildFullSchema())
            return false;
        exec(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, persnr, active, loginmode, "
                            "accessmode, securitylevel) values (?, 'ANNA', 'Anna', 'Albers', 1, 1, 0, 0, 2)"),
             {kQdAnna});
        const QString clients = QStringLiteral(
            "insert into clients (client_nr, clientname, clientid, currency_lcid, securitylevel, hasvat, "
            "discountpercentage, paymentterms) values (?, ?, ?, 1031, 0, ?, ?, ?)");
        exec(clients, {kQdKorn, QStringLiteral("Bäckerei Korn"), 1, 1, 0.0, QStringLiteral("30 Tage netto")});
        exec(clients, {kQdSued, QStringLiteral("Atelier Süd"), 2, 0, 5.0, QStringLiteral("sofort")});
        exec(clients, {kQdLeer, QStringLiteral("Leerlauf"), 3, 1, 0.0, QString()});
        const QString contacts = QStringLiteral(
            "insert into contacts (contact_nr, client_nr, name, firstname, contacttype, imported, active) "
            "values (?, ?, ?, ?, ?, 0, 1)");
        exec(contacts, {kQdMehlContact, kQdKorn, QStringLiteral("Mehl"), QStringLiteral("Mia"), 0});
        exec(contacts, {kQdKornContact, kQdKorn, QStringLiteral("Korn"), QStringLiteral("Karl"), 1});
        exec(contacts, {kQdSuedUnnamed, kQdSued, QVariant(QMetaType(QMetaType::QString)), QString(), 2});
        exec(contacts, {kQdSuedContact, kQdSued, QStringLiteral("Süd"), QStringLiteral("Sina"), 3});
        exec(QStringLiteral("update {id system} set quote_next_number = 7"));
        const QString quotes = QStringLiteral(
            "insert into quotes (quote_nr, quotenumber, quotename, client_nr, contact_nr, project_nr, state, "
            "istemplate, isreadonly, quotedate, lastchange) values (?, ?, ?, ?, ?, ?, ?, 0, 0, ?, :utcnow)");
        const QString none = kNoneGuid.toString();
        exec(quotes, {kQdQuote3, QStringLiteral("A-003"), QStringLiteral("Brötchen"), kQdKorn, kQdKornContact, none,
                      0, localAt(2026, 5, 4)});
        exec(quotes, {kQdQuote5, QStringLiteral("A-005"), QStringLiteral("Torten"), kQdKorn, kQdKornContact, none, 4,
                      localAt(2026, 6, 1)});
        exec(quotes, {kQdQuote7Cancelled, QStringLiteral("A-007"), QStringLiteral("Storniert"), kQdKorn,
                      kQdKornContact, none, 4, localAt(2026, 6, 2)});
        exec(QStringLiteral("update quotes set storniert = ? where quote_nr = ?"),
             {localAt(2026, 6, 3), kQdQuote7Cancelled});
        return !HasFailure();
    }

    // The quote as the dialog holds it after loading.
    std::unique_ptr<TKLObjectQuoteDB> load(const QString &key)
    {
        auto quote = std::make_unique<TKLObjectQuoteDB>(main);
        EXPECT_EQ(quote->ReadFromDB(key), 0);
        quote->TakeSnapshot();
        return quote;
    }
    // A new quote of the client as the dialog makes it.
    std::unique_ptr<TKLObjectQuoteDB> newQuote(const QString &key, const QString &client, const QString &contact)
    {
        auto quote = std::make_unique<TKLObjectQuoteDB>(main);
        quote->Clear();
        KLQuoteDialogInitNew(quote->fields, key, client, contact, QString(), main);
        quote->TakeSnapshot();
        return quote;
    }

    // The test's own look at the rows (no statement of the program).
    QString firstValue(const QString &sql, const TKLBoundValues &values = {})
    {
        const StatementLogSection section("fixture");
        auto q = KLDBOpenSQLParams(sql, values, false, main);
        if (!q || q->IsEmpty())
            return QStringLiteral("<none>");
        q->First();
        return q->Fields(0).IsNull() ? QStringLiteral("<null>") : q->Fields(0).AsString();
    }
    int count(const QString &sql, const TKLBoundValues &values = {}) { return firstValue(sql, values).toInt(); }
    int storedCounter() { return count(QStringLiteral("select quote_next_number from {id system}")); }
    QString quoteValue(const QString &key, const QString &column)
    {
        return firstValue(QStringLiteral("select %1 from quotes where quote_nr = :k").arg(column),
                          {{QStringLiteral("k"), key}});
    }
    // The stored quote (an empty record when it cannot be read).
    TKLQuoteData storedQuote(const QString &key)
    {
        TKLObjectQuoteDB quote(main);
        if (quote.ReadFromDB(key) != 0)
            return {};
        return quote.fields;
    }

    TSysConfiguration *sys = nullptr;
    TqvMemIniFile userSettings;
    std::unique_ptr<ScopedKLUserParams> userParams;
};

} // namespace kl::test
