// The invoice list's statement run on every test server (the database of
// invoicelist_testdb.h): the state and template filters, paid meaning the
// amount due as printed received (the same rule as the state of an invoice,
// case by case), the groups with their sums and the footer, the client's
// security level and the record visibility, the masters and one invoice by
// key, a client's own list with every filter, and bad search input that
// never gives an SQL error.

#include "invoicelist_testdb.h"

#include "sqlbuilders.h"

#include <functional>
#include <set>

namespace kl::test {
namespace {

using InvoiceListQueryDb = InvoiceListDbTest;

TEST_F(InvoiceListQueryDb, EachStateAndTemplateFilterListsItsInvoices)
{
    // Gives a print date to invoice 3 alone, the one named "Bezahlt", so the printed and unprinted
    // filters have something to tell apart.
    exec(QStringLiteral("update invoices set date_printed = ? where invoice_nr = ?"), {day(QDate(2026, 6, 3)), ivInvoice(3)});
    const struct {
        TqvKLTreeInvoiceFilterState state;
        TqvKLTreeFilterTemplate templates;
        QStringList read;
    } cases[] = {
        {klisAll, klftNoTemplates, {"Bezahlt", "Offen heute", "Offen morgen"}},
        {klisUnpayed, klftNoTemplates, {"Offen heute", "Offen morgen"}},
        {klisDue, klftNoTemplates, {"Offen heute"}},
        {klisPayed, klftNoTemplates, {"Bezahlt"}},
        {klisPrinted, klftNoTemplates, {"Bezahlt"}},
        {klisUnprinted, klftNoTemplates, {"Offen heute", "Offen morgen"}},
        {klisCanceled, klftNoTemplates, {"Storniert"}},
        {klisAll, klftOnlytemplates, {"Vorlage"}},
        {klisAll, klftAllEntries, {"Bezahlt", "Offen heute", "Offen morgen", "Vorlage"}},
    };
    // "Storniert" turns up under klisCanceled only: klisAll means all states except cancelled,
    // even together with klftAllEntries.
    for (const auto &c : cases) {
        TKLInvoicesFilter f;
        f.FilterInvoiceState = c.state;
        f.FilterTemplate = c.templates;
        EXPECT_EQ(sortedNamesOf(f, anna()), c.read) << int(c.state) << " " << int(c.templates);
    }
    // templates come first in the statement's order
    TKLInvoicesFilter all;
    all.FilterTemplate = klftAllEntries;
    // Uses the unsorted names, since the order itself is checked; value(0) gives an empty string
    // on an empty list, so a missing row fails the comparison and does not crash.
    EXPECT_EQ(namesOf(all, anna()).value(0), QStringLiteral("Vorlage"));
}

TEST_F(InvoiceListQueryDb, GroupedByClientTheDueGroupCountsOneCancelledSumsStayZeroAndEmptyHasNoFooter)
{
    // One client has one invoice due, of 100.00 plus 19.00 VAT, so the group and the footer can be
    // checked against the same amounts.
    TKLInvoicesFilter due;
    due.GroupBy = klgbivClient;
    due.FilterInvoiceState = klisDue;
    const auto dueList = listOf(due, anna());
    ASSERT_EQ(groupsOf(dueList).size(), 1u);
    // Refers to a record inside dueList, which therefore has to stay alive and unchanged while
    // alpha is used.
    const TInvoiceRec &alpha = *groupsOf(dueList).front();
    EXPECT_EQ(alpha.groupbytext, QStringLiteral("Alpha"));
    EXPECT_EQ(alpha.totalcount, 1);
    EXPECT_EQ(alpha.duecount, 1);
    // List amounts are in ten-thousandths: 1'000'000 is 100.00, and the footer's 190'000 is 19.00.
    EXPECT_EQ(alpha.total.value, 1'000'000);
    ASSERT_NE(footerOf(dueList), nullptr);
    EXPECT_EQ(footerOf(dueList)->vat.value, 190'000);

    TKLInvoicesFilter cancelled = due;
    cancelled.FilterInvoiceState = klisCanceled;
    const auto cancelledList = listOf(cancelled, anna());
    ASSERT_EQ(groupsOf(cancelledList).size(), 1u);
    // The loop below dereferences the footer and the first group, so both are asserted first.
    ASSERT_NE(footerOf(cancelledList), nullptr);
    // Cancelled invoices still get a group and a footer, but they add neither to the sums nor to
    // the count.
    for (const TInvoiceRec *r : {groupsOf(cancelledList).front(), footerOf(cancelledList)}) {
        EXPECT_EQ(r->total.value, 0);
        EXPECT_EQ(r->vat.value, 0);
        EXPECT_EQ(r->payment_remaining.value, 0);
        EXPECT_EQ(r->totalcount, 0);
    }

    TKLInvoicesFilter none = due;
    none.FilterText = QStringLiteral("gibt es nicht");
    // Without a matching invoice the list has no steps at all: no group, and no footer with zero
    // sums.
    EXPECT_TRUE(listOf(none, anna()).empty());
    // templates only: no footer either
    TKLInvoicesFilter templates;
    templates.FilterTemplate = klftOnlytemplates;
    const auto templateList = listOf(templates, anna());
    // The single step is the template itself.
    EXPECT_EQ(templateList.size(), 1u);
    EXPECT_EQ(footerOf(templateList), nullptr);
}

TEST_F(InvoiceListQueryDb, PaidMeansTheAmountDueAsPrintedWasReceived)
{
    // 100.00 + 19.00 due today with a payment date: 100.00 received is not enough
    const struct {
        // Amounts handed to insertInvoice and this one are in cents: 11900 is the full 119.00,
        // 10000 covers the net amount only.
        qint64 received;
        QStringList unpaid, due, paid, payedField, dueField;
    } cases[] = {
        {10000, {"Teilzahlung"}, {"Teilzahlung"}, {}, {}, {"Teilzahlung"}},
        {11900, {}, {}, {"Teilzahlung"}, {"Teilzahlung"}, {}},
    };
    for (const auto &c : cases) {
        // Clears the invoices of the fixture and the one of the previous pass, so the same key can
        // be inserted again and the lists hold this case alone.
        exec(QStringLiteral("delete from invoices"));
        insertInvoice({.n = 10, .client = 1, .name = QStringLiteral("Teilzahlung"), .number = QStringLiteral("T-1"),
                       .total = 10000, .vat = 1900, .due = QDate(2026, 6, 10), .payed = QDate(2026, 6, 9),
                       .received = c.received});
        TKLInvoicesFilter f;
        f.FilterInvoiceState = klisUnpayed;
        // The payment date is set in both cases, so it cannot decide alone: with 100.00 received
        // the invoice stays unpaid and, due on the test's current day, also counts as due.
        EXPECT_EQ(namesOf(f, anna()), c.unpaid) << c.received;
        f.FilterInvoiceState = klisDue;
        EXPECT_EQ(namesOf(f, anna()), c.due) << c.received;
        f.FilterInvoiceState = klisPayed;
        EXPECT_EQ(namesOf(f, anna()), c.paid) << c.received;
        // the date fields of payment and due date take the same rule
        TKLInvoicesFilter range;
        range.FilterDate = klfdDateThisMonth;
        range.FilterDatefield = TqvKLTreeInvoiceFilterDatefield::klfdfPayed;
        // The payment date of 9 June lies in the month in both cases, yet the part payment is left
        // out: filtering by payment date lists settled invoices only.
        EXPECT_EQ(namesOf(range, anna()), c.payedField) << c.received;
        range.FilterDatefield = TqvKLTreeInvoiceFilterDatefield::klfdfDue;
        // The other way round, filtering by due date lists only what is still open, so the fully
        // paid invoice disappears although its due date is in the month.
        EXPECT_EQ(namesOf(range, anna()), c.dueField) << c.received;
    }
}

TEST_F(InvoiceListQueryDb, ThePaidAndDueFiltersAgreeWithTheStateOfEveryInvoice)
{
    exec(QStringLiteral("delete from invoices"));
    const QDate paid(2026, 6, 9);
    // The cases come mostly in pairs around the limit, amounts in cents. 100.00 plus 19.00 needs
    // 11900, and 11899 leaves the invoice open; with the discount 10411 settles it and 10410 does
    // not. The prepaid case needs only 119.00 less 50.00, which is 6900. These are the amounts
    // where rounding in the SQL and in the C++ rule could drift apart.
    const TestInvoice rows[] = {
        {.n = 20, .name = "Fall voll", .total = 10000, .vat = 1900, .due = QDate(2026, 6, 1), .payed = paid, .received = 11900},
        {.n = 21, .name = "Fall ein Cent", .total = 10000, .vat = 1900, .due = QDate(2026, 6, 1), .payed = paid, .received = 11899},
        {.n = 22, .name = "Fall netto", .total = 10000, .vat = 1900, .due = QDate(2026, 6, 10), .payed = paid, .received = 10000},
        // 99.99 less 12.5 % (12.50) is stored as 87.49; plus 16.62 VAT: 104.11 due
        {.n = 23, .name = "Fall Rabatt", .total = 8749, .vat = 1662, .due = QDate(2026, 6, 1), .payed = paid,
         .received = 10411, .totalbeforediscount = 9999, .discountpercentage = 12.5},
        {.n = 24, .name = "Fall Rabatt knapp", .total = 8749, .vat = 1662, .due = QDate(2026, 6, 1), .payed = paid,
         .received = 10410, .totalbeforediscount = 9999, .discountpercentage = 12.5},
        // 100.10 less 5 % is 95.095: a half cent, rounded up to 95.10
        {.n = 25, .name = "Fall halber Cent", .total = 9510, .due = QDate(2026, 6, 1), .payed = paid, .received = 9510,
         .totalbeforediscount = 10010, .discountpercentage = 5},
        {.n = 26, .name = "Fall halber Cent knapp", .total = 9510, .due = QDate(2026, 6, 1), .payed = paid,
         .received = 9509, .totalbeforediscount = 10010, .discountpercentage = 5},
        // the prepayment is not due again
        {.n = 27, .name = "Fall Vorauszahlung", .total = 10000, .vat = 1900, .due = QDate(2026, 6, 1), .payed = paid,
         .received = 6900, .prepaid = 5000},
        // a credit note is settled by nothing received
        {.n = 28, .name = "Fall Gutschrift", .total = -5000, .vat = -950, .due = QDate(2026, 6, 1), .payed = paid},
        // received in full without a payment date is open
        {.n = 29, .name = "Fall ohne Datum", .total = 10000, .vat = 1900, .due = QDate(2026, 6, 10), .received = 11900},
        {.n = 30, .name = "Fall morgen", .total = 10000, .vat = 1900, .due = QDate(2026, 6, 11)},
        {.n = 31, .name = "Fall ohne Fälligkeit", .total = 10000, .vat = 1900},
    };
    for (const TestInvoice &r : rows)
        insertInvoice(r);

    // what the state of each invoice says, from the rows as read
    std::set<QString> paidNames, openNames, dueNames;
    {
        // Reads with the default filter, which must not judge the payment itself: the verdict is
        // to come from KLInvoiceRecState, as the independent side of the comparison.
        const auto q = open(KLBuildInvoicesSQL(TKLInvoicesFilter(), anna()));
        const TKLInvoiceRowReader reader(*q, TKLInvoiceNodeContext());
        // One row object is reused for each record; what is kept of it, the name, is copied into
        // the sets before the next read.
        TKLInvoiceRow row;
        int n = 0;
        for (q->First(); !q->Eof(); q->Next(), ++n) {
            reader.read(row);
            // The day is passed in explicitly and has to be the one the statement takes for today,
            // or the due sets would differ at the edge: "Fall netto" is due on this very day,
            // "Fall morgen" a day later.
            const TInvoiceState s = KLInvoiceRecState(row.rec, QDate(2026, 6, 10));
            (s.paid ? paidNames : openNames).insert(row.rec.invoicename);
            if (s.due)
                dueNames.insert(row.rec.invoicename);
        }
        // Without this count an invoice missing from the list would be missing from the sets too,
        // and could go unnoticed in the comparisons below.
        EXPECT_EQ(n, int(std::size(rows)));
    }
    // the rule's verdicts that matter most, stated outright
    EXPECT_EQ(paidNames, (std::set<QString>{"Fall voll", "Fall Rabatt", "Fall halber Cent", "Fall Vorauszahlung",
                                            "Fall Gutschrift"}));
    // Pins both sides of the limit: an open invoice is due on its due date already, not from the
    // day after.
    EXPECT_TRUE(dueNames.count("Fall netto"));
    EXPECT_FALSE(dueNames.count("Fall morgen"));

    // Returns a set because the comparison is about which invoices are listed, not in what order.
    const auto listed = [&](TqvKLTreeInvoiceFilterState state) {
        TKLInvoicesFilter f;
        f.FilterInvoiceState = state;
        const QStringList names = namesOf(f, anna());
        return std::set<QString>(names.begin(), names.end());
    };
    EXPECT_EQ(listed(klisPayed), paidNames);
    // Every invoice read went into either the paid or the open set, so these two checks together
    // also show that the two filters leave no invoice out.
    EXPECT_EQ(listed(klisUnpayed), openNames);
    EXPECT_EQ(listed(klisDue), dueNames);
}

TEST_F(InvoiceListQueryDb, GroupsByMonthAndClientAndAForeignCurrencyEmptiesTheFooter)
{
    // Has neither a due date nor a payment date and so supplies the group without a due date; it
    // belongs to client 3, "Beta", which matters for the currency check further down.
    insertInvoice({.n = 7, .client = 3, .name = QStringLiteral("Ohne Fälligkeit"), .number = QStringLiteral("R-7"),
                   .total = 1000, .vat = 190});
    const struct {
        TqvKLTreeInvoiceGroupBy groupBy;
        QStringList captions;
    } cases[] = {
        {klgbivMonthDue, {"< ohne Fälligkeit >", "Fällig Juni 2026"}},
        {klgbivMonthPaid, {"< Noch nicht bezahlt >", "Bezahlt Juni 2026"}},
        {klgbivMonthInvoice, {"Juni 2026"}},
        // the two clients named "Alpha" share one group
        {klgbivClient, {"Alpha", "Beta"}},
    };
    for (const auto &c : cases) {
        TKLInvoicesFilter f;
        f.GroupBy = c.groupBy;
        QStringList captions;
        // the list outlives the loop: the groups point into its steps
        const auto list = listOf(f, anna());
        for (const TInvoiceRec *g : groupsOf(list))
            captions << g->groupbytext;
        // Sorted because the order of the groups is not checked here; the captions starting with
        // "<" come before the letters.
        captions.sort();
        EXPECT_EQ(captions, c.captions) << int(c.groupBy);
    }
    TKLInvoicesFilter byClient;
    byClient.GroupBy = klgbivClient;
    auto list = listOf(byClient, anna());
    ASSERT_NE(footerOf(list), nullptr);
    EXPECT_TRUE(footerOf(list)->issamecurrency);
    // Ten-thousandths again: 3'600'000 is 360.00.
    EXPECT_EQ(footerOf(list)->total.value, 3'600'000); // 100 + 200 + 50 + 10, the cancelled one not

    // one invoice in pounds: the footer takes no amounts from then on
    exec(QStringLiteral("update invoices set currency_lcid = 2057 where invoice_nr = ?"), {ivInvoice(7)});
    // The list has to be read again, since the steps held so far were made before the update;
    // pointers taken from the old list must not be used after this assignment.
    list = listOf(byClient, anna());
    ASSERT_NE(footerOf(list), nullptr);
    EXPECT_FALSE(footerOf(list)->issamecurrency);
    for (const TInvoiceRec *g : groupsOf(list))
        if (g->groupbytext == QStringLiteral("Alpha")) {
            // The invoice in pounds is in the "Beta" group, so "Alpha" keeps one currency and its
            // two invoices: a foreign currency affects its own group and the footer, not the other
            // groups.
            EXPECT_TRUE(g->issamecurrency);
            EXPECT_EQ(g->totalcount, 2);
        }
}

TEST_F(InvoiceListQueryDb, TheClientsSecurityLevelAndTheVisibilityModeNarrowTheList)
{
    // The only invoice created by another user; it is what tells "all" from "own" in the cases
    // below.
    insertInvoice({.n = 8, .client = 3, .name = QStringLiteral("Von Bert"), .number = QStringLiteral("R-8"),
                   .total = 100, .creator = kIvBert});
    TKLInvoicesFilter f;
    TKLInvoicesSession administrator = anna();
    // Changes a copy of the session. The built-in user is not held to the client's security level,
    // which brings in "Geheim offen" and nothing else.
    administrator.builtInUser = true;
    EXPECT_EQ(sortedNamesOf(f, anna()), (QStringList{"Bezahlt", "Offen heute", "Offen morgen", "Von Bert"}));
    EXPECT_EQ(sortedNamesOf(f, administrator),
              (QStringList{"Bezahlt", "Geheim offen", "Offen heute", "Offen morgen", "Von Bert"}));
    const struct {
        TqvKLVisibilityMode mode;
        bool rightAll;
        QStringList read;
    } cases[] = {
        {klvmAll, true, {"Bezahlt", "Offen heute", "Offen morgen", "Von Bert"}},
        // all without the right: the own ones
        {klvmAll, false, {"Bezahlt", "Offen heute", "Offen morgen"}},
        {klvmOwn, true, {"Bezahlt", "Offen heute", "Offen morgen"}},
    };
    // Each pass takes a fresh session, so the right of one case does not carry over; the filter is
    // shared, but its mode is set anew each time. The last case shows that the right does not
    // override the choice: asking for the own ones lists only those.
    for (const auto &c : cases) {
        TKLInvoicesSession s = anna();
        s.visibleAll = c.rightAll;
        f.Visibilitymode = c.mode;
        EXPECT_EQ(sortedNamesOf(f, s), c.read) << int(c.mode) << c.rightAll;
    }
}

TEST_F(InvoiceListQueryDb, MastersAndOneInvoiceByKey)
{
    const struct {
        QString client;
        QString key;
        QStringList read;
        // Defaults to no grouping, so only the cases about grouping have to name it.
        TqvKLTreeInvoiceGroupBy groupBy = klgbivNone;
    } cases[] = {
        {ivClient(1), QString(), {"Offen heute"}},
        {ivClient(2), QString(), {"Offen morgen"}},
        {QStringLiteral("kein Schlüssel"), QString(), {}},
        {QString(), ivInvoice(3), {"Bezahlt"}},
        // the key keeps the other conditions: a cancelled invoice is not read
        {QString(), ivInvoice(4), {}},
        {QString(), QStringLiteral("' or 1=1 --"), {}},
        // grouped by client, as a list re-reads one of its rows in place
        {QString(), ivInvoice(3), {"Bezahlt"}, klgbivClient},
        {QString(), ivInvoice(4), {}, klgbivClient},
    };
    // An empty client or key sets no condition. A text that is no valid key finds nothing and must
    // neither fail nor widen the result, as the quoted condition would if it reached the
    // statement's text.
    for (const auto &c : cases) {
        TKLInvoicesFilter f;
        f.MasterClient_Nr = c.client;
        f.GroupBy = c.groupBy;
        const auto q = open(KLBuildInvoicesSQL(f, anna(), c.key));
        // Reads the raw records, not the steps of the list, so grouping adds no nodes here and a
        // grouped read by key still gives one name.
        QStringList read;
        for (q->First(); !q->Eof(); q->Next())
            read << q->FieldByName(QStringLiteral("invoicename")).AsString();
        EXPECT_EQ(read, c.read) << c.client.toStdString() << c.key.toStdString();
    }
}

// An invoice without a recipient contact (none chosen, or one that is gone)
// is listed like every other, under its client and with its amounts.
TEST_F(InvoiceListQueryDb, AnInvoiceWithoutARecipientContactIsListedUnderItsClient)
{
    insertInvoice({.n = 7, .client = 3, .name = QStringLiteral("Ohne Kontakt"), .number = QStringLiteral("R-7"),
                   .total = 7000, .vat = 1330, .due = QDate(2026, 6, 20)});
    insertInvoice({.n = 8, .client = 3, .name = QStringLiteral("Kontakt gelöscht"), .number = QStringLiteral("R-8"),
                   .total = 4000, .vat = 760, .due = QDate(2026, 6, 20)});
    // The two ways to have no contact: invoice 7 has no key at all, invoice 8 has one that matches
    // no contact. Joined strictly to the contacts, both would drop out of the list.
    exec(QStringLiteral("update invoices set contact_nr = null where invoice_nr = ?"), {ivInvoice(7)});
    exec(QStringLiteral("update invoices set contact_nr = ? where invoice_nr = ?"),
         {QStringLiteral("{91A20000-0000-4000-8000-0000000000FF}"), ivInvoice(8)});

    TKLInvoicesFilter all;
    EXPECT_EQ(sortedNamesOf(all, anna()),
              (QStringList{"Bezahlt", "Kontakt gelöscht", "Offen heute", "Offen morgen", "Ohne Kontakt"}));
    TKLInvoicesFilter beta;
    beta.MasterClient_Nr = ivClient(3);
    // Grouping is set to check that such invoices also enter the group's count and sum, not just
    // the rows.
    beta.GroupBy = klgbivClient;
    const auto steps = listOf(beta, anna());
    ASSERT_EQ(groupsOf(steps).size(), 1u);
    EXPECT_EQ(groupsOf(steps).front()->groupbytext, QStringLiteral("Beta"));
    EXPECT_EQ(groupsOf(steps).front()->totalcount, 3);
    // 50.00, 70.00 and 40.00 in cents, times 100 for the ten-thousandths of the list: 1'600'000,
    // or 160.00.
    EXPECT_EQ(groupsOf(steps).front()->total.value, 5000 * 100 + 7000 * 100 + 4000 * 100);
    QStringList rows;
    for (const TKLInvoiceNodeStep &s : steps)
        if (s.rec.Nodetype == ntivInvoice)
            rows << s.rec.invoicenumber + u' ' + s.rec.clientname + u' ' + s.rec.contactemail;
    // Sorted to be independent of the list's order. A missing contact leaves the address empty, so
    // the expected texts of R-7 and R-8 end in a blank.
    rows.sort();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("R-3 Beta info3@example.org"), QStringLiteral("R-7 Beta "),
                                 QStringLiteral("R-8 Beta ")}));
    // one of them by its key, as a list re-reads a row it changed
    const auto q = open(KLBuildInvoicesSQL(TKLInvoicesFilter(), anna(), ivInvoice(7)));
    // Without a record the field read below would have nothing to check, so the test ends here if
    // the key finds none.
    ASSERT_FALSE(q->Eof());
    EXPECT_EQ(q->FieldByName(QStringLiteral("clientname")).AsString(), QStringLiteral("Beta"));
}

// A client's own list (templates and invoices, as on the client's page) takes
// every filter beside its master client.
TEST_F(InvoiceListQueryDb, AClientsOwnListTakesTheFiltersBesideItsMaster)
{
    // Each case changes the filter through a function, so it names only what differs from the
    // plain list of the client. Client 1 has a template and an open invoice, client 3 a paid one,
    // so a filter that ignored the master client would show in the names.
    const struct {
        const char *what;
        int client;
        std::function<void(TKLInvoicesFilter &)> set;
        QStringList read;
    } cases[] = {
        {"all, the template first", 1, [](TKLInvoicesFilter &) {}, {"Vorlage", "Offen heute"}},
        {"paid", 3, [](TKLInvoicesFilter &f) { f.FilterInvoiceState = klisPayed; }, {"Bezahlt"}},
        {"paid, none of this client", 1, [](TKLInvoicesFilter &f) { f.FilterInvoiceState = klisPayed; }, {}},
        {"paid this month", 3,
         [](TKLInvoicesFilter &f) {
             f.FilterInvoiceState = klisPayed;
             f.FilterDate = klfdDateThisMonth;
         },
         {"Bezahlt"}},
        {"due with a text", 1,
         [](TKLInvoicesFilter &f) {
             f.FilterInvoiceState = klisDue;
             f.FilterText = QStringLiteral("offen");
         },
         {"Offen heute"}},
        {"the whole number", 1, [](TKLInvoicesFilter &f) { f.FilterText = QStringLiteral("R-1"); }, {"Offen heute"}},
        {"another client's number", 1, [](TKLInvoicesFilter &f) { f.FilterText = QStringLiteral("R-3"); }, {}},
        {"this month", 1, [](TKLInvoicesFilter &f) { f.FilterDate = klfdDateThisMonth; }, {"Vorlage", "Offen heute"}},
        {"last month", 1, [](TKLInvoicesFilter &f) { f.FilterDate = klfdDateLastMonth; }, {}},
        {"the none project", 1,
         [](TKLInvoicesFilter &f) { f.MasterProject_Nr = QStringLiteral("{00000000-0000-0000-0000-000000000000}"); },
         {"Vorlage", "Offen heute"}},
        {"a project without invoices", 1, [](TKLInvoicesFilter &f) { f.MasterProject_Nr = ivInvoice(99); }, {}},
    };
    for (const auto &c : cases) {
        TKLInvoicesFilter f;
        f.MasterClient_Nr = ivClient(c.client);
        f.FilterTemplate = klftAllEntries;
        // Runs last, so a case builds on the client and template settings above and could also
        // replace them.
        c.set(f);
        // Compares the unsorted names, which also holds the template to its place before the
        // invoices.
        EXPECT_EQ(namesOf(f, anna()), c.read) << c.what;
    }
    // Some cases expect an empty list, and a failed statement could look the same; that no message
    // was raised tells the two apart.
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
}

TEST_F(InvoiceListQueryDb, SearchTextsAndNumbersAreMatchedLiterallyWithoutSqlErrors)
{
    // The names come with near misses: were % or _ taken as wildcards, "0% Rab" would also find
    // "500 Rabatt" and "A_B" would also find "AxB".
    const QString names[] = {QStringLiteral("O'Brien & Co"), QStringLiteral("50% Rabatt"), QStringLiteral("A_B"),
                             QStringLiteral("{x}"), QStringLiteral("500 Rabatt"), QStringLiteral("AxB")};
    int n = 40;
    for (const QString &name : names) {
        // The invoices get the numbers N40' to N45' in the order of the names, each ending in an
        // apostrophe, so the number filter meets a quote in the data as well.
        insertInvoice({.n = n, .client = 3, .name = name, .number = QStringLiteral("N%1'").arg(n), .total = 100});
        ++n;
    }
    // 10,000 characters, far longer than any name here: it should simply match nothing, in either
    // field.
    const QString huge(10'000, u'x');
    const struct {
        QString text;
        QString number;
        QStringList read;
    } cases[] = {
        {QStringLiteral("O'Brien"), QString(), {"O'Brien & Co"}},
        {QStringLiteral("0% Rab"), QString(), {"50% Rabatt"}},
        {QStringLiteral("A_B"), QString(), {"A_B"}},
        {QStringLiteral("{x}"), QString(), {"{x}"}},
        {QStringLiteral("' or '1'='1"), QString(), {}},
        {huge, QString(), {}},
        // the search text also finds the whole number, in any case
        {QStringLiteral("r-3"), QString(), {"Bezahlt"}},
        // a part of the number, only while there is no search text
        {QString(), QStringLiteral("40'"), {"O'Brien & Co"}},
        {QString(), QStringLiteral("R-"), {"Bezahlt", "Offen heute", "Offen morgen"}},
        {QString(), QStringLiteral("%"), {}},
        {QString(), huge, {}},
        {QStringLiteral("Rabatt"), QStringLiteral("R-"), {"50% Rabatt", "500 Rabatt"}},
    };
    // In the last case both fields are filled: "R-" is in none of the numbers found, so the rows
    // show that the number filter is dropped while there is a search text.
    for (const auto &c : cases) {
        TKLInvoicesFilter f;
        f.FilterText = c.text;
        f.FilterInvoicenumber = c.number;
        const TKLInvoicesStatement st = KLBuildInvoicesSQL(f, anna());
        // no user text in the statement's text
        if (!c.text.isEmpty()) {
            // Checks that the text is bound and not written into the SQL; only the start of it
            // goes into the failure message because of the very long case.
            EXPECT_FALSE(st.sql.contains(c.text)) << c.text.left(40).toStdString();
        }
        EXPECT_EQ(sortedNamesOf(f, anna()), c.read) << c.text.left(40).toStdString() << c.number.left(40).toStdString();
    }
    // the user-field search of the state filter takes the search text too
    // (which also searches the names)
    exec(QStringLiteral("update invoices set userdefined3 = 'Lager 50%' where invoice_nr = ?"), {ivInvoice(41)});
    // Invoice 41 is "50% Rabatt", invoice 44 is "500 Rabatt"; both now have "50%" in the third
    // user field.
    exec(QStringLiteral("update invoices set userdefined3 = '50%' where invoice_nr = ?"), {ivInvoice(44)});
    TKLInvoicesFilter userdef;
    userdef.FilterInvoiceState = klisUserdef;
    userdef.FilterUserField = 3;
    userdef.FilterText = QStringLiteral("50%");
    // The user field and the ordinary text search must both match. Invoice 41 has "50%" in its
    // field and in its name; invoice 44 has it in the field only, because "500 Rabatt" does not
    // contain it literally, and is left out.
    EXPECT_EQ(namesOf(userdef, anna()), (QStringList{"50% Rabatt"}));
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
}

} // namespace
} // namespace kl::test
