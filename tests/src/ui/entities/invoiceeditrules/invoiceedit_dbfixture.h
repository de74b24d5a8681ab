/*
 * Fills a small invoicing database with fixed rows and gives the tests helpers to make, load and
 * inspect invoices. build() inserts the rows, while SetUp() signs in the user and sets the number
 * series in the shared configuration that sys points to. Tests get records from newInvoice() or
 * load(), both with a snapshot taken. They check results with firstValue() and its wrappers, which
 * query the tables with plain SQL instead of going through an invoice object.
 */
#pragma once
// The database of the invoice dialog's tests on Thu 14.03.2024 12:00:
//
// - Anna (signed in) with "Rechnung bearbeiten" and "Rechnungen anzeigen".
// - Client "Bäckerei Korn" (VAT, terms "30 Tage netto") with the delivery
//   address "Lager" (type 2) and the billing address "Buchhaltung" (type 1);
//   client "Sofort GmbH" (terms "Zahlbar sofort") with one company address.
// - Project "Umbau" of Korn whose main contact is "Lager"; project "Filiale"
//   whose main contact is "Buchhaltung".
// - Invoice series "R-2024-", three digits, counter 2; the live invoice
//   "R-2024-001". A down-payment chain of Korn: the base "R-2024-010"
//   (100,00), the further down-payment invoice "R-2024-011" at position 2
//   (50,00) and the final invoice "R-2024-012" of 10.03.2024.
// - The quote "A-001" of Korn.

#include "invoiceeditrules.h"

#include "dbexec.h"
#include "guidtext.h"
#include "kl_qstringprint.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klentities.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

#include <memory>

namespace kl::test {

// Builds the first block of the key from two digits of group and four of n: (5, 12) gives
// {9E050012-0000-4000-8000-000000000000}. The widths are minimums, so a group above 99 or an n
// above 9999 would make the block too long for a GUID.
inline QString invoiceEditKey(int group, int n)
{
    return QStringLiteral("{9E%1%2-0000-4000-8000-000000000000}")
        .arg(group, 2, 10, QLatin1Char('0'))
        .arg(n, 4, 10, QLatin1Char('0'));
}

// The group tells the table: 1 users, 2 clients, 3 contacts, 4 projects, 5 invoices, 6 quotes.
// Tests add their own rows in groups 7 and 9 and use (6, 9) as a quote that doesn't exist, so keep
// those free here.
inline const QString kIeAnna = invoiceEditKey(1, 1);
inline const QString kIeKorn = invoiceEditKey(2, 1);
inline const QString kIeSofort = invoiceEditKey(2, 2);
inline const QString kIeLager = invoiceEditKey(3, 1);
inline const QString kIeBuchhaltung = invoiceEditKey(3, 2);
inline const QString kIeSofortAddress = invoiceEditKey(3, 3);
inline const QString kIeUmbau = invoiceEditKey(4, 1);
inline const QString kIeFiliale = invoiceEditKey(4, 2);
inline const QString kIeInvoice1 = invoiceEditKey(5, 1);
inline const QString kIeBase = invoiceEditKey(5, 10);
inline const QString kIePartial = invoiceEditKey(5, 11);
inline const QString kIeFinal = invoiceEditKey(5, 12);
inline const QString kIeQuote = invoiceEditKey(6, 1);

class InvoiceEditDbTest : public PinnedFixtureDbTest {
protected:
    InvoiceEditDbTest() : PinnedFixtureDbTest(QStringLiteral("InvoiceEditDbTest"), localAt(2024, 3, 14, 12, 0)) {}

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp(), so it has to
        // be asked for here before the rest runs.
        if (IsSkipped() || HasFatalFailure())
            return;
        signInAs(kIeAnna, 2);
        KLGrantRightsForTest({KLRightInvoiceEdit, KLRightInvoicesView});
        sys = KLSysConfiguration();
        ASSERT_NE(sys, nullptr);
        // With the counter at 2 from build(), prefix and digits give "R-2024-002" as the next
        // number.
        sys->invoice_prefix = QStringLiteral("R-2024-");
        sys->invoice_leading_zeros = 3;
        sys->invoice_template = QStringLiteral("KL_INVOICE");
        sys->invoice_default_vat = 19.0;
        sys->invoicereminder_days_level1 = 0;
        // Tests count messages and read the first one, so each must start with an empty list.
        notifier->messages.clear();
    }

    void TearDown() override
    {
        // Runs even after a skipped SetUp(), when no rights were granted.
        KLLoadUserRights({});
        PinnedFixtureDbTest::TearDown();
    }

    bool build() override
    {
        if (!buildFullSchema())
            return false;
        exec(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, persnr, active, loginmode, "
                            "accessmode, securitylevel) values (?, 'ANNA', 'Anna', 'Albers', 1, 1, 0, 0, 2)"),
             {kIeAnna});
        const QString clients = QStringLiteral(
            "insert into clients (client_nr, clientname, clientid, currency_lcid, securitylevel, hasvat, "
            "discountpercentage, paymentterms) values (?, ?, ?, 1031, 0, 1, 0, ?)");
        // The terms decide the due date of a new invoice: 30 days from 14.03.2024 give 13.04.2024,
        // while terms without a number give the invoice date itself.
        exec(clients, {kIeKorn, QStringLiteral("Bäckerei Korn"), 1, QStringLiteral("30 Tage netto")});
        exec(clients, {kIeSofort, QStringLiteral("Sofort GmbH"), 2, QStringLiteral("Zahlbar sofort")});
        const QString contacts = QStringLiteral(
            "insert into contacts (contact_nr, client_nr, name, firstname, contacttype, imported, active) "
            "values (?, ?, ?, '', ?, 0, 1)");
        exec(contacts, {kIeLager, kIeKorn, QStringLiteral("Lager"), 2});
        exec(contacts, {kIeBuchhaltung, kIeKorn, QStringLiteral("Buchhaltung"), 1});
        exec(contacts, {kIeSofortAddress, kIeSofort, QStringLiteral("Sofort"), 0});
        // The value lists hold one entry per question mark; :utcnow is not among them.
        const QString projects = QStringLiteral(
            "insert into projects (project_nr, projectname, client_nr, maincontact_nr, parent_project_nr, lastchange) "
            "values (?, ?, ?, ?, ?, :utcnow)");
        const QString none = kNoneGuid.toString();
        exec(projects, {kIeUmbau, QStringLiteral("Umbau"), kIeKorn, kIeLager, none});
        exec(projects, {kIeFiliale, QStringLiteral("Filiale"), kIeKorn, kIeBuchhaltung, none});
        // The chain's numbers start at 010, so tests can save several invoices as 002, 003 and so
        // on without meeting a stored number.
        exec(QStringLiteral("update {id system} set invoice_next_number = 2"));
        const QString invoices = QStringLiteral(
            "insert into invoices (invoice_nr, invoicenumber, invoicename, client_nr, contact_nr, project_nr, "
            "invoicetype, predecessor_invoice_nr, predecessor_orderpos, total, istemplate, isreadonly, invoicedate, "
            "lastchange) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, :utcnow)");
        exec(invoices, {kIeInvoice1, QStringLiteral("R-2024-001"), QStringLiteral("Brötchen"), kIeKorn,
                        kIeBuchhaltung, none, 0, none, 0, 10.0, localAt(2024, 3, 1)});
        // The first invoice of a chain names itself as predecessor, at position 1; the later ones
        // name this base too, not the invoice before them.
        exec(invoices, {kIeBase, QStringLiteral("R-2024-010"), QStringLiteral("Umbau 1"), kIeKorn, kIeBuchhaltung,
                        none, 1, kIeBase, 1, 100.0, localAt(2024, 2, 1)});
        exec(invoices, {kIePartial, QStringLiteral("R-2024-011"), QStringLiteral("Umbau 2"), kIeKorn, kIeBuchhaltung,
                        none, 2, kIeBase, 2, 50.0, localAt(2024, 2, 15)});
        // Dated after the base of 01.02.2024, so the base is still offered for continuing. The
        // chain's prepayments are 100 + 50 = 150; this total of 300 doesn't count.
        exec(invoices, {kIeFinal, QStringLiteral("R-2024-012"), QStringLiteral("Umbau Ende"), kIeKorn,
                        kIeBuchhaltung, none, 3, kIeBase, 3, 300.0, localAt(2024, 3, 10)});
        // State 4 and unlocked, so that closing the quote on save shows as state 3 and locked.
        exec(QStringLiteral("insert into quotes (quote_nr, quotenumber, quotename, client_nr, contact_nr, project_nr, "
                            "state, istemplate, isreadonly, quotedate, lastchange) values (?, 'A-001', 'Theke', ?, ?, "
                            "?, 4, 0, 0, ?, :utcnow)"),
             {kIeQuote, kIeKorn, kIeBuchhaltung, none, localAt(2024, 3, 1)});
        // Also catches nonfatal failures recorded by the inserts above.
        return !HasFailure();
    }

    // A new invoice of the client as the dialog makes it.
    std::unique_ptr<TKLObjectInvoiceDB> newInvoice(const QString &key, const QString &client, const QString &contact)
    {
        auto invoice = std::make_unique<TKLObjectInvoiceDB>(main);
        invoice->Clear();
        // Only proposes a number; the stored counter stays as it is until a save. The empty string
        // is the project, and false asks for a standard invoice rather than a first down-payment
        // invoice.
        KLInvoiceEditInitNew(invoice->fields, key, client, QString(), contact, false, main);
        // The defaults become the baseline, so what a test sets afterwards counts as a change.
        invoice->fields_unmodified = invoice->fields;
        invoice->TakeSnapshot();
        return invoice;
    }
    std::unique_ptr<TKLObjectInvoiceDB> load(const QString &key)
    {
        auto invoice = std::make_unique<TKLObjectInvoiceDB>(main);
        // ASSERT_EQ can't be used in a function that returns a value, so after a failed read the
        // caller still gets an object.
        EXPECT_EQ(invoice->ReadFromDB(key), 0);
        invoice->TakeSnapshot();
        return invoice;
    }

    // The test's own look at the rows.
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
    int storedCounter() { return count(QStringLiteral("select invoice_next_number from {id system}")); }
    int invoiceRows(const QString &key)
    {
        return count(QStringLiteral("select count(*) from invoices where invoice_nr = :k"), {{QStringLiteral("k"), key}});
    }

    // Not owned; stays null when SetUp() returns early.
    TSysConfiguration *sys = nullptr;
};

} // namespace kl::test
