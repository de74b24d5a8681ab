// What the quote list report prints: the visible columns in header order,
// the first of client and subject filling the row, the state's name, the
// discount rate; consecutive quotes of one group key under one caption
// (states, months of a year, "< ohne Inhalt >"), group and list sums only
// over one currency; the export statement keeps the list's values bound,
// joins the projects outer and names the quote's state apart from the
// contact's.

#include "quoteexport.h"

#include "kl_qstringprint.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

TDateTime printDay(int y, int m, int d) { return TDateTime::fromQDate(QDate(y, m, d)); }

// The last two characters of the number complete the key, so it has to end in two digits: "A-01"
// gives a key ending in 01, while "A-1" would put "-1" into it. No discount is set, so a test that
// wants one assigns it afterwards.
TQuoteRec printRow(const QString &number, int state, qint64 total, int lcid = 1031)
{
    TQuoteRec r;
    r.Nodetype = ntqQuote;
    r.quote_nr = QStringLiteral("{93B30000-0000-4000-8000-0000000000%1}").arg(number.right(2));
    r.quotenumber = number;
    r.quotename = QStringLiteral("Wartung ") + number;
    r.clientname = QStringLiteral("Alpha AG");
    r.client_nr = QStringLiteral("{93B30000-0000-4000-8000-000000000100}");
    r.quotedate = printDay(2026, 3, 3);
    r.state = state;
    // The total is given in whole currency units and stored in ten-thousandths: 100 becomes
    // 1,000,000. The VAT is 19 percent of it, 100 * 1,900 = 190,000 or 19,00, which makes the
    // gross amount 119,00.
    r.total = TKLCurrency{total * 10'000};
    r.vat = TKLCurrency{total * 1'900};
    r.currency_lcid = lcid;
    return r;
}

// The order of the entries is the header order, and the last value tells whether a column is
// visible. Only the print date is hidden, so the columns behind it move up by one in the printed
// list.
const QList<TKLQuoteTreeColumn> kTree{
    {quotecol::Quotenumber, QStringLiteral("Angeb.Nr."), true},
    {quotecol::Quotedate, QStringLiteral("Datum"), true},
    {quotecol::Quotename, QStringLiteral("Betreff"), true},
    {quotecol::Clientname, QStringLiteral("Kunde"), true},
    {quotecol::PrintDate, QStringLiteral("Gedruckt"), false},
    {quotecol::State, QStringLiteral("Status"), true},
    {quotecol::Discount, QStringLiteral("Rabatt"), true},
    {quotecol::Total, QStringLiteral("Netto"), true},
    {quotecol::TotalVAT, QStringLiteral("Brutto"), true},
};

TEST(QuoteListPrint, TheVisibleColumnsPrintInHeaderOrderAndTheSubjectFills)
{
    const QList<TKLDocumentPrintColumn> cols = KLQuotePrintColumns(kTree);
    QStringList captions;
    for (const TKLDocumentPrintColumn &c : cols)
        captions << c.caption;
    EXPECT_EQ(captions, (QStringList{"Angeb.Nr.", "Datum", "Betreff", "Kunde", "Status", "Rabatt", "Netto", "Brutto"}));
    // Nine tree columns less the hidden one leave eight. The indexes below count printed columns:
    // the state is sixth in the tree but cols[4] here.
    ASSERT_EQ(cols.size(), 8);
    EXPECT_TRUE(cols[2].fills);   // the subject comes first here
    EXPECT_FALSE(cols[3].fills);
    EXPECT_TRUE(cols[3].nameColumn);
    EXPECT_DOUBLE_EQ(cols[2].widthCm, 6.0);
    EXPECT_EQ(cols[4].name, u"memState");
    EXPECT_EQ(cols[5].name, u"memDiscount");
    EXPECT_TRUE(cols[5].rightAligned);
    EXPECT_EQ(cols[6].sum, TKLDocumentPrintSum::Total);
    EXPECT_EQ(cols[7].name, u"memPriceTotalVAT");
}

// The rows are passed as the tree holds them, with group nodes and a footer among the quotes.
// Groups are formed from the quotes' own keys, so the node records need no content besides their
// type.
TEST(QuoteListPrint, GroupsFollowTheRowsAndSumsNeedOneCurrency)
{
    TQuoteRec a = printRow(QStringLiteral("A-01"), 1, 100);
    a.discountpercentage = 2.5f;
    const TQuoteRec b = printRow(QStringLiteral("A-02"), 1, 50);
    const TQuoteRec c = printRow(QStringLiteral("A-03"), 2, 10);
    const TQuoteRec d = printRow(QStringLiteral("A-04"), 2, 20, 2055);   // Swiss francs
    TQuoteRec group;
    group.Nodetype = ntqMastergroup;
    TQuoteRec footer;
    footer.Nodetype = ntqFooter;
    const TKLDocumentPrintModel m = KLQuotePrintModelOf({group, a, b, group, c, d, footer}, kTree, klgbqState);
    ASSERT_EQ(m.cells.size(), 4u);   // the group and footer nodes print no row
    ASSERT_EQ(m.groups.size(), 2u);
    EXPECT_EQ(m.groups[0].caption, u"Angenommen");
    EXPECT_EQ(m.groups[1].caption, u"Abgelehnt");
    // Holds one group index for each printed row: the first two rows have state 1, the last two
    // state 2.
    EXPECT_EQ(m.groupOfRow, (std::vector<int>{0, 0, 1, 1}));
    // 100 + 50 is 150, and with 19,00 and 9,50 VAT the gross sum is 178,50.
    EXPECT_EQ(m.groups[0].sums.text(TKLDocumentPrintSum::Total), u"150,00 €");
    EXPECT_EQ(m.groups[0].sums.text(TKLDocumentPrintSum::TotalVat), u"178,50 €");
    // This group mixes currencies 1031 and 2055, so its sum is blank and not 30. The summary
    // covers all four rows and is therefore mixed as well, although the first group has a single
    // currency.
    EXPECT_FALSE(m.groups[1].sums.sameCurrency);
    EXPECT_EQ(m.groups[1].sums.text(TKLDocumentPrintSum::Total), QString());
    EXPECT_FALSE(m.summary.sameCurrency);
    EXPECT_EQ(m.cells[0], (QStringList{"A-01", "03.03.2026", "Wartung A-01", "Alpha AG", "Angenommen", "2.5%",
                                       "100,00 €", "119,00 €"}));
    // Column 5 is the discount. This row has none, and it prints as blank and not as "0%".
    EXPECT_EQ(m.cells[1][5], QString());
    // The sums on offer follow the columns: the tree shows net and gross but has no VAT column, so
    // no VAT sum is reported.
    EXPECT_TRUE(m.has(TKLDocumentPrintSum::Total) && m.has(TKLDocumentPrintSum::TotalVat));
    EXPECT_FALSE(m.has(TKLDocumentPrintSum::Vat));

    // months: 3 and 28 March 2026 are one group, March 2025 another
    TQuoteRec late = a;
    late.quotedate = printDay(2026, 3, 28);
    TQuoteRec lastYear = a;
    lastYear.quotedate = printDay(2025, 3, 3);
    // The key of a month includes its year; with the month alone, March 2025 would fall into the
    // same group as March 2026.
    EXPECT_EQ(KLQuotePrintGroupKey(a, klgbqMonthQuote), KLQuotePrintGroupKey(late, klgbqMonthQuote));
    EXPECT_NE(KLQuotePrintGroupKey(a, klgbqMonthQuote), KLQuotePrintGroupKey(lastYear, klgbqMonthQuote));
    EXPECT_EQ(KLQuotePrintGroupCaption(late, klgbqMonthQuote), u"März 2026");
    EXPECT_EQ(KLQuotePrintGroupCaption(a, KLQuoteGroupByUserdef(10)), u"< ohne Inhalt >");
    // A caption is trimmed, so " Nord " prints as "Nord". In the check before, the field was never
    // set, which gives the caption for missing content.
    TQuoteRec field = a;
    field.userdef10 = QStringLiteral(" Nord ");
    EXPECT_EQ(KLQuotePrintGroupCaption(field, KLQuoteGroupByUserdef(10)), u"Nord");
    // not grouped: one group without caption
    const TKLDocumentPrintModel flat = KLQuotePrintModelOf({a, c}, kTree, klgbqNone);
    // The two rows differ in state, yet they share the single group. It exists even without
    // grouping, so code that walks the groups still meets these rows.
    EXPECT_FALSE(flat.grouped);
    ASSERT_EQ(flat.groups.size(), 1u);
    EXPECT_EQ(flat.groups[0].caption, QString());
}

TEST(QuoteListPrint, TheFilterLineFollowsTheStateFilter)
{
    EXPECT_EQ(KLQuoteReportStatusText(klqfsSent), u"Offene");
    EXPECT_EQ(KLQuoteReportStatusText(klqfsFinished), u"Abgeschlossene");
    EXPECT_EQ(KLQuoteReportStatusText(klqfsUnprinted), u"Noch nicht gedruckt / verschickt");
    // A state filter without a text of its own yields an empty string.
    EXPECT_EQ(KLQuoteReportStatusText(klqfsProcessing), QString());
    const TKLReportOptions o = KLQuoteReportOptions(QStringLiteral("Liste"));
    EXPECT_EQ(o.reporttitle, u"Angebote");
    EXPECT_EQ(o.templatename, u"Liste");
    EXPECT_EQ(o.orientation, poLandscape);
    EXPECT_TRUE(o.showheader && o.canchangefontsize);
}

// The list statement is embedded as it stands, and its placeholder :q_text stays in place. That is
// why the list's values can be handed on under their own names.
TEST(QuoteListExportStatement, TheListsValuesStayBoundAndTheProjectsAreJoinedOuter)
{
    // The search text contains "1=1" so that the check on the statement below can tell whether the
    // value was written into the SQL.
    const TKLBoundValues listParams{{QStringLiteral("q_text"), QStringLiteral("%' or 1=1 --")}};
    const QString list = QStringLiteral("select q.quote_nr from quotes q where q.quotename like :q_text");
    // The three flags say which parts the statement must have: the comparison with the user's
    // level, the amounts, and the client's columns. The administrator is the one case without the
    // level.
    const struct {
        const char *name;
        TKLDocumentExportSettings settings;
        bool level, amounts, client;
    } cases[] = {
        {"user", {true, true, false, 3}, true, true, true},
        {"administrator", {true, true, true, 5}, false, true, true},
        {"no prices, no clients module", {false, false, false, 1}, true, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TKLDocumentExportStatement st = KLQuoteExportStatement(list, listParams, c.settings);
        EXPECT_FALSE(st.sql.contains(QStringLiteral("1=1")));
        // With inner joins a quote without a project would drop out of the export. The main
        // project is reached through the parent of the quote's project, so the second join depends
        // on the first.
        EXPECT_TRUE(st.sql.contains(QStringLiteral("left outer join projects p on p.project_nr = q.project_nr")));
        EXPECT_TRUE(st.sql.contains(QStringLiteral("left outer join projects pp on pp.project_nr = p.parent_project_nr")));
        EXPECT_TRUE(st.sql.contains(QStringLiteral("q.state as quotestate")));
        EXPECT_TRUE(st.sql.contains(QStringLiteral("ct.state as contactstate")));
        EXPECT_TRUE(st.sql.contains(u'(' + list + u')'));
        EXPECT_EQ(st.sql.contains(QStringLiteral(":docx_level")), c.level);
        EXPECT_EQ(st.sql.contains(QStringLiteral("q.total, q.vat")), c.amounts);
        EXPECT_EQ(st.sql.contains(QStringLiteral("c.clientname")), c.client);
        TKLBoundValues expected;
        // The level is bound only when the statement has its placeholder, and it stands before the
        // list's values. The comparison covers the order too, so a value appended at the wrong end
        // fails here.
        if (c.level)
            expected.append({QStringLiteral("docx_level"), c.settings.securityLevel});
        expected += listParams;
        EXPECT_EQ(st.params, expected);
    }
}

} // namespace
} // namespace kl
