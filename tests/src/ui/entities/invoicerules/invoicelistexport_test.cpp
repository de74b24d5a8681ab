// What the invoice list report prints: the visible columns in header order
// without those never printed, the client or invoice name filling the row,
// the rows' texts, consecutive rows of a group key under one caption, and
// sums only over rows of one currency; the rows are the selected invoices
// when more than one is selected.

#include "invoicelistexport.h"

#include "kl_datetime.h"
#include "kl_qstringprint.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

TDateTime printDay(int y, int m, int d) { return TDateTime::fromQDate(QDate(y, m, d)); }

// Takes the net total in whole currency units and adds 19 % VAT, so a row of 100 prints as 100,00
// net and 119,00 gross. Due date, payment date, discount and user fields stay at the record's
// defaults; the caption tests below rely on that.
TInvoiceRec printRow(const QString &number, const QString &client, qint64 total, int lcid = 1031)
{
    TInvoiceRec r;
    r.Nodetype = ntivInvoice;
    // The last two characters of the number complete the key ("R-01" ends it in 01), so rows need
    // numbers with distinct endings to count as distinct invoices.
    r.invoice_nr = QStringLiteral("{91B20000-0000-4000-8000-0000000000%1}").arg(number.right(2));
    r.invoicenumber = number;
    r.clientname = client;
    // Only the first letter of the client reaches the key: "Alpha" becomes "AL", in hex "414c",
    // cut to 41, while "Beta" gives 42. Two clients with the same initial would share a key.
    r.client_nr = QStringLiteral("{91B20000-0000-4000-8000-0000000001%1}").arg(client.left(2).toUpper().toLatin1().toHex().left(2));
    r.invoicedate = printDay(2026, 6, 1);
    // TKLCurrency counts ten-thousandths of a unit: 100 is stored as 1'000'000, and its VAT as
    // 190'000.
    r.total = TKLCurrency{total * 10'000};
    r.vat = TKLCurrency{total * 1'900};
    r.currency_lcid = lcid;
    return r;
}

TEST(InvoiceListPrint, TheVisibleColumnsPrintInHeaderOrderAndTheNameFills)
{
    const QList<TKLInvoiceTreeColumn> tree{
        {invoicecol::Invoicenumber, QStringLiteral("Rech.Nr."), true},
        {invoicecol::Invoicedate, QStringLiteral("Datum"), true},
        {invoicecol::PaymentRemaining, QStringLiteral("Offen"), true},   // never printed
        {invoicecol::Clientname, QStringLiteral("Kunde"), true},
        {invoicecol::Invoicename, QStringLiteral("Betreff"), true},
        {invoicecol::Comment, QStringLiteral("Notiz"), false},
        {invoicecol::DateCreated, QStringLiteral("Erstellungsdatum"), true},
        {invoicecol::Total, QStringLiteral("Netto"), true},
        {invoicecol::ContactEmail, QStringLiteral("E-Mail"), true},     // never printed
    };
    const QList<TKLInvoicePrintColumn> cols = KLInvoicePrintColumns(tree);
    QStringList captions;
    for (const TKLInvoicePrintColumn &c : cols)
        captions << c.caption;
    // Six of the nine columns remain: the hidden one and the two never printed are gone. The
    // creation date prints under a shorter caption of its own, so a caption is not in every case
    // the one of the tree.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Rech.Nr."), QStringLiteral("Datum"), QStringLiteral("Kunde"),
                                     QStringLiteral("Betreff"), QStringLiteral("Erstellt"), QStringLiteral("Netto")}));
    // Stops here on a wrong count, because the checks below index up to column 5.
    ASSERT_EQ(cols.size(), 6);
    // With both names visible, the client name takes the spare width and the invoice name, at
    // index 3, keeps its fixed 8 cm.
    EXPECT_TRUE(cols[2].fills);
    EXPECT_FALSE(cols[3].fills);
    EXPECT_TRUE(cols[5].rightAligned);
    EXPECT_EQ(cols[5].name, u"memPriceTotal");
    EXPECT_DOUBLE_EQ(cols[3].widthCm, 8.0);
}

TEST(InvoiceListPrint, GroupsFollowTheRowsAndSumsNeedOneCurrency)
{
    // The order of these columns fixes the cell indexes used below: 0 number, 1 net, 2 gross, 3
    // discount.
    const QList<TKLInvoicePrintColumn> cols = KLInvoicePrintColumns(
        {{invoicecol::Invoicenumber, QStringLiteral("Nr."), true}, {invoicecol::Total, QStringLiteral("Netto"), true},
         {invoicecol::TotalVAT, QStringLiteral("Brutto"), true}, {invoicecol::Discount, QStringLiteral("Rabatt"), true}});
    TInvoiceRec a = printRow(QStringLiteral("R-01"), QStringLiteral("Alpha"), 100);
    a.discountpercentage = 2.5f;
    const TInvoiceRec b = printRow(QStringLiteral("R-02"), QStringLiteral("Alpha"), 50);
    const TInvoiceRec c = printRow(QStringLiteral("R-03"), QStringLiteral("Beta"), 10, 2055);   // Swiss francs
    // The two "Alpha" rows are neighbours and form group 0; the "Beta" row in another currency
    // forms group 1. That leaves the first group in one currency and mixes two in the overall
    // summary.
    const TKLInvoicePrintModel m = KLInvoicePrintModelOf({a, b, c}, cols, klgbivClient);
    ASSERT_EQ(m.groups.size(), 2u);
    EXPECT_EQ(m.groups[0].caption, u"Alpha");
    EXPECT_EQ(m.groupOfRow, (std::vector<int>{0, 0, 1}));
    EXPECT_TRUE(m.groups[0].sums.sameCurrency);
    EXPECT_EQ(m.groups[0].sums.text(klicTotal), u"150,00 €");
    // 119.00 of the first row plus 59.50 of the second.
    EXPECT_EQ(m.groups[0].sums.text(klicTotalVAT), u"178,50 €");
    EXPECT_FALSE(m.summary.sameCurrency);
    // With mixed currencies the sum's text is empty, not a number added up across currencies.
    EXPECT_EQ(m.summary.text(klicTotal), QString());
    EXPECT_EQ(m.cells[0], (QStringList{QStringLiteral("R-01"), QStringLiteral("100,00 €"), QStringLiteral("119,00 €"),
                                       QStringLiteral("2.5%")}));
    // The second row has no discount, and its cell stays empty where "0%" might be expected.
    EXPECT_EQ(m.cells[1][3], QString());
    // The report has a net and a gross column but none for VAT alone, and the sum flags match
    // that.
    EXPECT_TRUE(m.sumTotal && m.sumTotalVat && !m.sumVat);

    // months: paid or not, due or none
    TInvoiceRec paid = a;
    paid.date_payed = printDay(2026, 6, 3);
    EXPECT_EQ(KLInvoicePrintGroupCaption(paid, klgbivMonthPaid), u"Bezahlt Juni 2026");
    // A month grouping needs a caption for rows without the date it groups by; the unpaid row, the
    // row without a due date and the empty user field each get their own.
    EXPECT_EQ(KLInvoicePrintGroupCaption(a, klgbivMonthPaid), u"< Noch nicht bezahlt >");
    EXPECT_EQ(KLInvoicePrintGroupCaption(a, klgbivMonthDue), u"< ohne Fälligkeit >");
    EXPECT_EQ(KLInvoicePrintGroupCaption(a, KLInvoiceGroupByUserdef(2)), u"< ohne Inhalt >");
    // the same month of another year is another group
    TInvoiceRec lastYear = a;
    lastYear.invoicedate = printDay(2025, 6, 1);
    // Both dates are in June, so a key made from the month alone would merge the two years.
    EXPECT_NE(KLInvoicePrintGroupKey(a, klgbivMonthInvoice), KLInvoicePrintGroupKey(lastYear, klgbivMonthInvoice));
}

TEST(InvoiceListPrint, MoreThanOneSelectedInvoicePrintsOnlyTheSelection)
{
    TInvoiceRec group;
    group.Nodetype = ntivClient;
    TInvoiceRec footer;
    footer.Nodetype = ntivFooter;
    const TInvoiceRec a = printRow(QStringLiteral("R-01"), QStringLiteral("Alpha"), 1);
    const TInvoiceRec b = printRow(QStringLiteral("R-02"), QStringLiteral("Alpha"), 2);
    const TInvoiceRec c = printRow(QStringLiteral("R-03"), QStringLiteral("Alpha"), 3);
    // Mimics the nodes of a grouped list, where group and footer nodes stand among the invoices;
    // neither may come out as a printed row.
    const std::vector<TInvoiceRec> nodes{group, a, b, c, footer};
    const auto numbers = [](const std::vector<TInvoiceRec> &rows) {
        QStringList out;
        for (const TInvoiceRec &r : rows)
            out << r.invoicenumber;
        return out;
    };
    EXPECT_EQ(numbers(KLInvoicePrintRows(nodes, {})), (QStringList{"R-01", "R-02", "R-03"}));
    // One selected invoice still prints the whole list; the selection counts from two on.
    EXPECT_EQ(numbers(KLInvoicePrintRows(nodes, {b})), (QStringList{"R-01", "R-02", "R-03"}));
    // The selected group node is dropped, and the rows keep the order of the selection, not that
    // of the list.
    EXPECT_EQ(numbers(KLInvoicePrintRows(nodes, {group, c, a})), (QStringList{"R-03", "R-01"}));
}

TEST(InvoiceListExportStatement, TheListsValuesStayBoundAndTheProjectsAreJoinedOuter)
{
    // The value carries a quote and a condition, so "1=1" would show up in the statement if the
    // text were pasted in and not bound.
    const TKLBoundValues listParams{{QStringLiteral("iv_text"), QStringLiteral("%' or 1=1 --")}};
    const QString list = QStringLiteral("select iv.invoice_nr from invoices iv where iv.invoicename like :iv_text");
    const struct {
        const char *name;
        TKLInvoiceExportSettings settings;
        // What the statement should contain for the settings: the condition on the security level,
        // the amount columns and the client name.
        bool level, amounts, client;
    } cases[] = {
        {"user", {true, true, false, 3}, true, true, true},
        {"administrator", {true, true, true, 5}, false, true, true},
        {"no prices, no clients module", {false, false, false, 1}, true, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TKLInvoiceExportStatement st = KLInvoiceExportStatement(list, listParams, c.settings);
        EXPECT_FALSE(st.sql.contains(QStringLiteral("1=1")));
        // Both joins have to be outer: an inner join would lose invoices without a project, and
        // those whose project has no parent.
        EXPECT_TRUE(st.sql.contains(QStringLiteral("left outer join projects p on p.project_nr = iv.project_nr")));
        EXPECT_TRUE(st.sql.contains(QStringLiteral("left outer join projects pp on pp.project_nr = p.parent_project_nr")));
        // The list's own statement is embedded unchanged in parentheses, so its placeholders still
        // need their values.
        EXPECT_TRUE(st.sql.contains(u'(' + list + u')'));
        EXPECT_EQ(st.sql.contains(QStringLiteral(":docx_level")), c.level);
        EXPECT_EQ(st.sql.contains(QStringLiteral("iv.total, iv.vat")), c.amounts);
        EXPECT_EQ(st.sql.contains(QStringLiteral("c.clientname")), c.client);
        // The level's value is expected only where its placeholder is, ahead of the list's own
        // values; a value without a placeholder, or the reverse, would not fit the statement.
        TKLBoundValues expected;
        if (c.level)
            expected.append({QStringLiteral("docx_level"), c.settings.securityLevel});
        expected += listParams;
        EXPECT_EQ(st.params, expected);
    }
}

} // namespace
} // namespace kl
