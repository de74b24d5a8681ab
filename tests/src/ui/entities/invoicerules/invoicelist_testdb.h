/*
 * Fills a fresh database with users, clients, contacts and invoices, and gives the tests built on
 * it short ways from a filter to what the list would show. build() writes the rows and SetUp()
 * signs Anna in with the level that hides the fourth client. In a test, anna() supplies the
 * session, KLBuildInvoicesSQL turns filter and session into a statement, and open() runs it on the
 * main connection. namesOf() reads plain names from it, while listOf() makes the tree's records
 * and their sums, which footerOf() and groupsOf() then search. Those two return pointers into the
 * vector they are given, so it must outlive them.
 */
#pragma once
// A new database on Wed 10.06.2026 12:00 with Anna (security level 2, signed
// in), Bert, and the invoices of the invoice list's tests on every server:
// the clients "Alpha" (1), a second "Alpha" (2), "Beta" (3) and "Geheim"
// (4, level 4), one contact each, and five invoices of Anna's plus one of a
// client above her level:
//   1 "Offen heute"   Alpha   R-1  100.00 + 19.00, due 10.06.2026
//   2 "Offen morgen"  Alpha 2 R-2  200.00 + 38.00, due 11.06.2026
//   3 "Bezahlt"       Beta    R-3   50.00 +  9.50, due 01.06., paid 05.06. in full
//   4 "Storniert"     Alpha   R-4   80.00 + 15.20, due 01.06., cancelled 02.06.
//   5 "Vorlage"       Alpha   (template)  10.00 + 1.90
//   6 "Geheim offen"  Geheim  R-6  300.00 + 57.00, due 01.06.

#include "invoicelistnodes.h"
#include "invoicelistquery.h"
#include "kl_qstringprint.h"
#include "kl_testfixturedb.h"
#include "kladquery.h"
#include "klcurrentuser.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kl::test {

inline const QString kIvAnna = QStringLiteral("{91A00000-0000-4000-8000-00000000000A}");
inline const QString kIvBert = QStringLiteral("{91A00000-0000-4000-8000-00000000000B}");
// Pads n with zeros to twelve decimal digits: ivClient(3) ends in 000000000003. Clients, contacts
// and invoices have different first groups, so the same n never yields the same key twice.
inline QString ivClient(int n) { return QStringLiteral("{91A10000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }
inline QString ivContact(int n) { return QStringLiteral("{91A20000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }
inline QString ivInvoice(int n) { return QStringLiteral("{91A30000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }

// One invoice row to insert (amounts in cents; dates null when invalid).
struct TestInvoice {
    // The rows below name their fields in the initializer, which C++ accepts only in the order of
    // declaration. Moving a field here breaks those calls.
    int n = 0;
    // Picks the client and the contact together, as insertClient() gives both the same number.
    int client = 1;
    QString name{};
    QString number{};
    qint64 total = 0, vat = 0;
    QDate due{}, payed{}, canceled{}, printed{};
    qint64 received = 0;
    int istemplate = 0;
    QString creator = kIvAnna;
    int currency = 1031;
    // Also written as the creation date, so the two can't differ in these rows.
    QDate invoicedate = QDate(2026, 6, 1);
    qint64 totalbeforediscount = 0, prepaid = 0;
    double discountpercentage = 0;
};

class InvoiceListDbTest : public PinnedFixtureDbTest {
protected:
    // The pinned clock makes invoice 1 due today and invoice 2 due tomorrow, whenever the tests
    // run.
    InvoiceListDbTest() : PinnedFixtureDbTest(QStringLiteral("InvoiceListDbTest"), localAt(2026, 6, 10, 12, 0)) {}

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        // A skip or a fatal failure in the base leaves just that function, not this one. Without
        // the check the sign-in would go on without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        signInAs(kIvAnna, 2);
        // Drops what was reported so far, so that a test sees its own messages alone.
        notifier->messages.clear();
    }

    // Midnight local time for a valid day. An invalid one becomes a null that still has the
    // date-time type, so the bound parameter keeps its type.
    static QVariant day(const QDate &d)
    {
        return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0), QTimeZone::systemTimeZone()))
                           : QVariant(QMetaType(QMetaType::QDateTime));
    }
    // Cents to currency units: 5950 becomes 59.5.
    static double money(qint64 cents) { return double(cents) / 100.0; }

    // The values are bound by position, so the column list, the question marks and the value list
    // must stay in the same order and number.
    void insertInvoice(const TestInvoice &i)
    {
        exec(QStringLiteral("insert into invoices (invoice_nr, client_nr, contact_nr, project_nr, invoicename, "
                            "invoicenumber, invoicedate, total, vat, date_due, date_payed, date_canceled, "
                            "date_printed, payment_received, istemplate, creator_nr, currency_lcid, "
                            "totalbeforediscount, payment_prepaid, discountpercentage, date_created) values (?, ?, ?, "
                            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {ivInvoice(i.n), ivClient(i.client), ivContact(i.client), QStringLiteral("{00000000-0000-0000-0000-000000000000}"),
              i.name, i.number, day(i.invoicedate), money(i.total), money(i.vat), day(i.due), day(i.payed),
              day(i.canceled), day(i.printed), money(i.received), i.istemplate, i.creator, i.currency,
              money(i.totalbeforediscount), money(i.prepaid), i.discountpercentage, day(i.invoicedate)});
    }

    // Adds a client and its one contact under the same number. The name serves for both, and the
    // level defaults to 0, which Anna's level 2 covers.
    void insertClient(int n, const QString &name, int level = 0)
    {
        exec(QStringLiteral("insert into clients (client_nr, clientname, clientid, currency_lcid, securitylevel, "
                            "active, color) values (?, ?, ?, 1031, ?, 1, ?)"),
             {ivClient(n), name, n, level, n * 1000});
        exec(QStringLiteral("insert into contacts (contact_nr, client_nr, name, firstname, email1, email2, "
                            "salutation, imported, active) values (?, ?, ?, 'Eva', ?, '', 1, 0, 1)"),
             {ivContact(n), ivClient(n), name, QStringLiteral("info%1@example.org").arg(n)});
    }

    bool build() override
    {
        if (!buildFullSchema())
            return false;
        // One statement for both users, who differ in key and names but share security level 2.
        const QString user = QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, "
                                            "loginmode, accessmode, securitylevel) values (?, ?, ?, ?, 1, 0, 0, 2)");
        exec(user, {kIvAnna, QStringLiteral("ANNA"), QStringLiteral("Anna"), QStringLiteral("Albers")});
        exec(user, {kIvBert, QStringLiteral("BERT"), QStringLiteral("Bert"), QStringLiteral("Berger")});
        // Clients come before the invoices that refer to their keys. Two of them share the name
        // "Alpha", so grouping or sorting by name alone can't tell them apart.
        insertClient(1, QStringLiteral("Alpha"));
        insertClient(2, QStringLiteral("Alpha"));
        insertClient(3, QStringLiteral("Beta"));
        insertClient(4, QStringLiteral("Geheim"), 4);
        insertInvoice({.n = 1, .client = 1, .name = QStringLiteral("Offen heute"), .number = QStringLiteral("R-1"),
                       .total = 10000, .vat = 1900, .due = QDate(2026, 6, 10)});
        insertInvoice({.n = 2, .client = 2, .name = QStringLiteral("Offen morgen"), .number = QStringLiteral("R-2"),
                       .total = 20000, .vat = 3800, .due = QDate(2026, 6, 11)});
        // Paid in full: 5950 received equals 5000 + 950.
        insertInvoice({.n = 3, .client = 3, .name = QStringLiteral("Bezahlt"), .number = QStringLiteral("R-3"),
                       .total = 5000, .vat = 950, .due = QDate(2026, 6, 1), .payed = QDate(2026, 6, 5),
                       .received = 5950});
        insertInvoice({.n = 4, .client = 1, .name = QStringLiteral("Storniert"), .number = QStringLiteral("R-4"),
                       .total = 8000, .vat = 1520, .due = QDate(2026, 6, 1), .canceled = QDate(2026, 6, 2)});
        // The template has neither an invoice number nor a due date.
        insertInvoice({.n = 5, .client = 1, .name = QStringLiteral("Vorlage"), .total = 1000, .vat = 190,
                       .istemplate = 1});
        insertInvoice({.n = 6, .client = 4, .name = QStringLiteral("Geheim offen"), .number = QStringLiteral("R-6"),
                       .total = 30000, .vat = 5700, .due = QDate(2026, 6, 1)});
        // The inserts are not checked one by one; a failure recorded in any of them makes the
        // build fail here.
        return !HasFailure();
    }

    // Anna, who may see every invoice of her level.
    TKLInvoicesSession anna()
    {
        // Starts from the current session and overwrites what the tests rely on, so a filter test
        // doesn't hang on the rights granted at that moment.
        TKLInvoicesSession s = KLCurrentInvoicesSession();
        s.userNr = kIvAnna;
        s.builtInUser = false;
        s.securityLevel = 2;
        s.visibleAll = true;
        // Taken from the connection, so the statement is built for the server the test runs on.
        s.databaseType = main->GetDatabasetype();
        return s;
    }

    std::unique_ptr<TKLADQuery> open(const TKLInvoicesStatement &st)
    {
        return KLDBOpenSQLParams(st.sql, st.params, false, main);
    }

    // The invoice names the statement reads, in its order.
    QStringList namesOf(const TKLInvoicesFilter &filter, const TKLInvoicesSession &session)
    {
        // q owns the open query and must live through the whole loop.
        const auto q = open(KLBuildInvoicesSQL(filter, session));
        QStringList read;
        for (q->First(); !q->Eof(); q->Next())
            read << q->FieldByName(QStringLiteral("invoicename")).AsString();
        return read;
    }
    // For tests that ask which invoices are listed and not in which order.
    QStringList sortedNamesOf(const TKLInvoicesFilter &filter, const TKLInvoicesSession &session)
    {
        QStringList read = namesOf(filter, session);
        read.sort();
        return read;
    }

    // The records of a whole read, in tree order, with the group sums.
    std::vector<TKLInvoiceNodeStep> listOf(const TKLInvoicesFilter &filter, const TKLInvoicesSession &session)
    {
        const auto q = open(KLBuildInvoicesSQL(filter, session));
        std::vector<TKLInvoiceNodeStep> steps = KLInvoiceListSteps(*q, filter, TKLInvoiceNodeContext());
        // The sums need the complete list, so they are computed after the steps are made. The day
        // is the pinned one, so that what counts as due fits the seeded dates.
        KLInvoiceRecalcStepSums(steps, QDate(2026, 6, 10));
        return steps;
    }
    // The first footer record, or nullptr when the list has none, so a test must check it before
    // use.
    static const TInvoiceRec *footerOf(const std::vector<TKLInvoiceNodeStep> &steps)
    {
        for (const TKLInvoiceNodeStep &s : steps)
            if (s.rec.Nodetype == ntivFooter)
                return &s.rec;
        return nullptr;
    }
    static std::vector<const TInvoiceRec *> groupsOf(const std::vector<TKLInvoiceNodeStep> &steps)
    {
        std::vector<const TInvoiceRec *> groups;
        // Whatever is neither an invoice nor the footer counts as a group, at any depth, and the
        // tree order is kept.
        for (const TKLInvoiceNodeStep &s : steps)
            if (s.rec.Nodetype != ntivInvoice && s.rec.Nodetype != ntivFooter)
                groups.push_back(&s.rec);
        return groups;
    }
};

} // namespace kl::test
