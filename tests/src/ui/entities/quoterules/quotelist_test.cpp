// The quote list without a database: the stored grouping, the grouping
// caption, the ORDER BY list, the header columns with and without "Preise
// sichtbar", the text, font, paint, picture and hint of the cells by node
// kind, the order of two rows, the sums of a tree, and the picker's rules.

#include "quotelistcells.h"
#include "quotelistnodes.h"
#include "quotelistquery.h"
#include "quotetemplatepickerrules.h"
#include "currencies.h"
#include "kl_qstringprint.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Checks the quote list's rules on records built in memory, without a database or a widget.
// quote() and group() make the records, and the tests hand them to the free functions for cells,
// filters, sums and the picker and compare the results. money() scales an amount to four decimals
// and rounds half away from zero, so 9.5 becomes 95000, the unit in which the sums are compared.
// Expected amounts pass through euro(). Most tests run a table of cases; the later checks in a
// test often change a record the table has already used.
TKLCurrency money(double value) { return TKLCurrency{qint64(value * 10000 + (value < 0 ? -0.5 : 0.5))}; }

// All quotes made here share one key and one date, so tests tell them apart by name or by a field
// they set afterwards. The state is left at the record's own default.
TQuoteRec quote(const QString &name, double total = 0, double vat = 0)
{
    TQuoteRec r;
    r.Nodetype = ntqQuote;
    // The picture test expects this same index back for column 0.
    r.nodeimageindex = 190;
    // The key must not be empty, because the picker accepts a record as a choice only when it has
    // one.
    r.quote_nr = QStringLiteral("{93A30000-0000-4000-8000-000000000001}");
    r.quotename = name;
    r.quotenumber = QStringLiteral("A-1");
    r.clientname = QStringLiteral("Alpha");
    r.quotedate = EncodeDate(2026, 3, 3);
    r.total = money(total);
    // Tax is held apart from the net total. The gross column adds the two: 100.00 and 19.00 show
    // as 119.00.
    r.vat = money(vat);
    r.currency_lcid = 1031;
    return r;
}

// Builds a node that is not a quote: a client or month group, a template section or the footer.
// Passing false for same marks a node whose quotes have several currencies, which blanks its
// amounts.
TQuoteRec group(TKLQuoteNodeType kind, const QString &caption, double total, bool same = true)
{
    TQuoteRec g;
    g.Nodetype = kind;
    g.groupbytext = caption;
    g.total = money(total);
    g.issamecurrency = same;
    g.currency_lcid = 1031;
    return g;
}

// Builds the expected text with the shared formatter for locale 1031 and two decimals, so the
// tests do not fix separators or the place of the currency sign.
QString euro(double value) { return FormatCurrencyLCID(1031, 2, true, money(value).value); }

// Stored numbers outside the known range are pulled to its ends: 20 reads like 13, the last
// grouping, and -1 reads as no grouping.
TEST(QuoteListTypes, AStoredGroupingAboveTheLastReadsAsUserField10)
{
    const struct {
        int stored;
        TqvKLTreeQuoteGroupBy read;
    } cases[] = {{0, klgbqNone}, {3, klgbqState}, {13, klgbqUserdef10}, {20, klgbqUserdef10}, {-1, klgbqNone}};
    for (const auto &c : cases)
        EXPECT_EQ(KLQuoteGroupByOfStored(c.stored), c.read) << c.stored;
    // The two helpers convert in opposite directions, from a grouping to its field number and from
    // a field number to its grouping. Field 10 gives 13, the highest value the table above accepts
    // unchanged.
    EXPECT_EQ(KLQuoteGroupByUserfield(klgbqUserdef1), 1);
    EXPECT_EQ(int(KLQuoteGroupByUserdef(10)), 13);
}

// Each row sets up one filter and checks two results that must agree with each other: the caption
// above the list and the ORDER BY list that brings the rows in group order.
TEST(QuoteListTypes, TheGroupingCaptionAndTheSortOrder)
{
    // The list is indexed from zero by user field, so "Region" at index 1 belongs to field 2. That
    // is why grouping by klgbqUserdef2 is expected to read "Region".
    const QStringList captions{QString(), QStringLiteral("Region")};
    const struct {
        TqvKLTreeQuoteGroupBy groupBy;
        TqvKLTreeFilterTemplate templates;
        int sortColumn;
        bool descending;
        QString caption, order;
        // Defaults to true so that only the row switching the template grouping off has to name
        // it.
        bool templateGrouping = true;
    } cases[] = {
        {klgbqNone, klftNoTemplates, quotecol::Quotedate, false, "", "q.quotedate asc"},
        {klgbqClient, klftNoTemplates, quotecol::Quotename, true, "Kunde", QStringLiteral("c.clientname,q.quotename desc")},
        // the sort column inside the group column is dropped
        {klgbqMonthQuote, klftAllEntries, quotecol::Quotedate, false, "Monat geschrieben, Vorlage", "q.quotedate"},
        {klgbqState, klftNoTemplates, quotecol::State, false, "Status", QStringLiteral("q.state,q.date_accepted,q.date_declined asc")},
        {klgbqUserdef2, klftNoTemplates, quotecol::UserDefined1 + 1, false, "Region", "q.userdefined2"},
        {klgbqNone, klftAllEntries, quotecol::Discount, false, "Vorlage", "q.quotedate asc"},
        // all entries without the template grouping: no template sections
        {klgbqClient, klftAllEntries, quotecol::Quotename, false, "Kunde", QStringLiteral("c.clientname,q.quotename asc"), false},
        {klgbqNone, klftOnlytemplates, quotecol::Quotedate, false, "", "q.quotedate asc"},
    };
    // The group column comes first and the direction follows the last column only, as in
    // "c.clientname,q.quotename desc". Sorting by the discount column falls back to the quote
    // date.
    for (const auto &c : cases) {
        TKLQuotesFilter f;
        f.GroupBy = c.groupBy;
        f.FilterTemplate = c.templates;
        // This is only the stored wish. GroupByTemplate() also needs klftAllEntries, so a filter
        // on templates alone has no sections even when the wish is true.
        f.StoredGroupByTemplate = c.templateGrouping;
        EXPECT_EQ(f.GroupByTemplate(), c.templates == klftAllEntries && c.templateGrouping) << int(c.groupBy);
        f.SortColumn = c.sortColumn;
        f.SortDescending = c.descending;
        EXPECT_EQ(KLQuoteGroupByText(f, captions), c.caption) << int(c.groupBy);
        // simplified() collapses runs of white space, so only the words and their order count, not
        // the layout of the SQL text.
        EXPECT_EQ(KLQuotesSQLSortOrder(f).simplified(), c.order) << int(c.groupBy);
    }
}

// A column can be missing from the header for three reasons checked here: prices are not allowed,
// its user field is hidden, or it is not in the requested set.
TEST(QuoteListCells, TheHeaderHidesThePriceColumnsAndHiddenUserFields)
{
    // Three kinds of user field caption: a plain one is shown, one starting with an underscore
    // hides its column, and an empty one falls back to "Benutzerdefiniert 3". Fields beyond the
    // end of this list get no visible column.
    const QStringList captions{QStringLiteral("Region"), QStringLiteral("_Intern"), QString()};
    // Every column is requested, so whatever is missing below was removed by the price rule or the
    // caption rule.
    TqvKLTreeQuotesColumns all = TqvKLTreeQuotesColumns::all();
    // Collects the captions in header order, so the comparisons check the order of the columns as
    // well as their presence.
    const auto shown = [&](bool prices) {
        QStringList visible;
        for (const TKLQuoteHeaderColumn &c : KLQuoteHeaderColumns(all, prices, captions))
            if (c.visible)
                visible << c.caption;
        return visible;
    };
    const QStringList base{"Angebotsdat.", "Angeb.Nr.", "Kunde", "Betreff", "Gedruckt am", "Angenommen", "Status"};
    // Seven base columns and seven more make 14 visible. The other 8 of the 22 columns are the
    // hidden second user field and fields 4 to 10.
    const QStringList withPrices =
        base + QStringList{"Rabatt", "Betrag (netto)", "Mwst.", "Gesamt", "Erstellt", "Region", "Benutzerdefiniert 3"};
    // Exactly four columns go with the price right: discount, net, tax and gross. 14 minus 4
    // leaves 10.
    const QStringList withoutPrices = base + QStringList{"Erstellt", "Region", "Benutzerdefiniert 3"};
    EXPECT_EQ(shown(true), withPrices);
    EXPECT_EQ(shown(false), withoutPrices);
    const QList<TKLQuoteHeaderColumn> columns = KLQuoteHeaderColumns(KLQuoteDefaultColumns(), true, captions);
    // Hidden columns stay in the list, so a column constant is also an index into it. The size is
    // asserted because the next lines index by those constants.
    ASSERT_EQ(columns.size(), 22);
    EXPECT_EQ(columns[quotecol::Total].caption, QStringLiteral("Betrag (netto)"));
    EXPECT_TRUE(columns[quotecol::Total].rightAligned);
    EXPECT_EQ(columns[quotecol::DateCreated].maxWidth, 120);
    EXPECT_FALSE(columns[quotecol::DateCreated].visible); // not in the default set
    // the chooser: no amounts without the right, no column without caption
    EXPECT_FALSE(KLQuoteChooserOffers(quotecol::Discount, QStringLiteral("Rabatt"), false));
    EXPECT_TRUE(KLQuoteChooserOffers(quotecol::Discount, QStringLiteral("Rabatt"), true));
    // The price right does not help here: a column without a caption is never offered.
    EXPECT_FALSE(KLQuoteChooserOffers(quotecol::UserDefined1 + 5, QString(), true));
}

// One table covers quotes, templates, groups, sections and the footer. The context decides which
// column carries a group's caption.
TEST(QuoteListCells, EachNodeKindShowsItsCells)
{
    TQuoteRec q = quote(QStringLiteral("Wartung"), 100.0, 19.0);
    q.state = 2;
    q.discountpercentage = 12.4f;
    TQuoteRec t = quote(QStringLiteral("Vorlage Wartung"), 10.0, 1.9);
    t.istemplate = true;
    // The flag alone blanks the amounts here, since group() gives this record locale 1031 like the
    // others.
    TQuoteRec pounds = group(ntqClient, QStringLiteral("Alpha"), 50.0, false);
    TQuoteRec footer = group(ntqFooter, QString(), 300.0);
    // The gross column of the footer must show 300.00 + 57.00 = 357.00.
    footer.vat = money(57.0);
    // A template section carries "1" or "0" as its group text, and the cell turns that into
    // "Vorlagen" or "Angebote".
    TQuoteRec section = group(ntqTemplate, QStringLiteral("1"), 10.0);
    section.istemplate = true;
    TQuoteRec quotesSection = group(ntqTemplate, QStringLiteral("0"), 10.0);
    // A group with one currency but a zero total shows a blank, unlike the footer further down.
    TQuoteRec emptyGroup = group(ntqMastergroup, QStringLiteral("März 2026"), 0.0);
    const TKLQuoteCellContext first0;
    TKLQuoteCellContext first3;
    // With the columns before the subject hidden, the group caption has to move to the subject
    // column, or the group would show no name.
    first3.firstVisibleColumn = quotecol::Quotename;
    const struct {
        const TQuoteRec *rec;
        int column;
        const TKLQuoteCellContext *context;
        QString text;
    } cases[] = {
        {&q, quotecol::Quotedate, &first0, QStringLiteral("03.03.2026")},
        {&q, quotecol::State, &first0, QStringLiteral("Abgelehnt")},
        {&q, quotecol::Discount, &first0, QStringLiteral("12%")},
        {&q, quotecol::Total, &first0, euro(100.0)},
        {&q, quotecol::TotalVAT, &first0, euro(119.0)},
        {&q, quotecol::PrintDate, &first0, QStringLiteral(" ")},
        {&q, quotecol::UserDefined1 + 9, &first0, QStringLiteral(" ")},
        // a template is listed by its name; its date, number and client are blank
        {&t, quotecol::Quotedate, &first0, QStringLiteral("Vorlage Wartung")},
        {&t, quotecol::Quotenumber, &first0, QStringLiteral(" ")},
        {&t, quotecol::Clientname, &first0, QStringLiteral(" ")},
        // a group of two currencies shows no amounts
        {&pounds, quotecol::Quotedate, &first0, QStringLiteral("Alpha")},
        {&pounds, quotecol::Total, &first0, QStringLiteral(" ")},
        {&pounds, quotecol::Quotenumber, &first0, QString()},
        {&pounds, quotecol::Quotename, &first3, QStringLiteral("Alpha")},
        {&emptyGroup, quotecol::Total, &first0, QStringLiteral(" ")},
        {&footer, quotecol::Quotedate, &first0, QStringLiteral("Gesamt:")},
        {&footer, quotecol::TotalVAT, &first0, euro(357.0)},
        {&footer, quotecol::Quotenumber, &first0, QStringLiteral(" ")},
        {&section, quotecol::Quotedate, &first0, QStringLiteral("Vorlagen")},
        {&quotesSection, quotecol::Quotedate, &first0, QStringLiteral("Angebote")},
        {&section, quotecol::Total, &first0, QStringLiteral(" ")},
    };
    // The rows point at the records rather than copying them, so q and footer may be changed only
    // after this loop.
    for (const auto &c : cases)
        EXPECT_EQ(KLQuoteCellText(*c.rec, c.column, *c.context), c.text)
            << int(c.rec->Nodetype) << " " << c.column;
    // the rate: two significant digits
    for (const auto &[rate, text] : {std::pair{5.0f, "5%"}, {0.0f, " "}, {12.4f, "12%"}}) {
        // A zero rate gives a blank, not "0%".
        q.discountpercentage = rate;
        EXPECT_EQ(KLQuoteCellText(q, quotecol::Discount, first0), QString::fromUtf8(text)) << rate;
    }
    // the footer shows its zero amounts; the same footer over two currencies none
    footer.total = TKLCurrency{};
    // A zero sum is still a result in the footer, so it is written out.
    EXPECT_EQ(KLQuoteCellText(footer, quotecol::Total, first0), euro(0));
    // Mixed currencies outrank the zero rule: the amount is blank again.
    footer.issamecurrency = false;
    EXPECT_EQ(KLQuoteCellText(footer, quotecol::VAT, first0), QStringLiteral(" "));
    // The count follows the caption even where the amounts are blank for mixed currencies.
    EXPECT_EQ(KLQuoteCellSuffix(pounds, quotecol::Quotedate, 4, first0), QStringLiteral("/ 4"));
    EXPECT_EQ(KLQuoteCellSuffix(q, quotecol::Quotedate, 0, first0), QString());
}

// Covers what a cell shows besides its text. The quote q is changed step by step, so the order of
// the checks matters.
TEST(QuoteListCells, FontsPaintPicturesAndHints)
{
    const TKLQuoteCellContext c;
    TQuoteRec q = quote(QStringLiteral("Wartung"));
    // The copy differs from q only in the template flag, so the green font can come only from that
    // flag.
    TQuoteRec t = q;
    t.istemplate = true;
    EXPECT_TRUE(KLQuoteCellFont(q, quotecol::Quotename, c).bold);
    EXPECT_FALSE(KLQuoteCellFont(q, quotecol::Quotenumber, c).bold);
    const TKLTextLook green = KLQuoteCellFont(t, quotecol::Quotenumber, c);
    EXPECT_TRUE(green.bold && green.hasColor && green.color == 0x008000u);
    const TKLTextLook navy = KLQuoteCellFont(group(ntqClient, QStringLiteral("Alpha"), 0), 0, c);
    // Stored colours keep blue in the high byte, so 0x800000 is navy, not dark red.
    EXPECT_TRUE(navy.bold && navy.hasColor && navy.color == 0x800000u);
    const TKLTextLook sum = KLQuoteCellFont(group(ntqFooter, QString(), 0), quotecol::TotalVAT, c);
    EXPECT_TRUE(sum.bold && sum.underline);

    // the state pictures, the quote picture, none for groups without one
    const struct {
        int state, image;
    } states[] = {{0, 48}, {1, 11}, {2, 12}, {3, 188}, {4, 2}, {7, -1}};
    // State 7 has no picture and must give -1 rather than some other state's image.
    for (const auto &s : states) {
        q.state = s.state;
        EXPECT_EQ(KLQuoteCellImage(q, quotecol::State, c), s.image) << s.state;
    }
    EXPECT_EQ(KLQuoteCellImage(q, 0, c), 190);
    EXPECT_EQ(KLQuoteCellImage(q, quotecol::Quotename, c), -1);
    TQuoteRec client = group(ntqClient, QStringLiteral("Alpha"), 0);
    client.nodeimageindex = -1;
    EXPECT_EQ(KLQuoteCellImage(client, 0, c), -1);
    TQuoteRec section = group(ntqTemplate, QStringLiteral("1"), 0);
    section.nodeimageindex = 298;
    EXPECT_EQ(KLQuoteCellImage(section, 0, c), 298);

    // a coloured client group is tinted in its first column; one without colour not
    client.nodecolor = 0x0000FF; // red in the stored order
    // The low byte is red, so 0x0000FF must arrive as r = 255. The fill is optional, hence the
    // assertion before it is read.
    const TKLQuoteCellPaint tinted = KLQuoteCellPaint(client, 0, c);
    ASSERT_TRUE(tinted.fill.has_value());
    EXPECT_EQ(tinted.fill->r, 255);
    EXPECT_EQ(tinted.fill->opacity, 145);
    EXPECT_FALSE(KLQuoteCellPaint(client, 1, c).fill.has_value());
    // Both values count as no colour. A client group whose stored colour is 0 is therefore left
    // untinted.
    for (const TKLNodeColor none : {0, 0x1FFFFFFF}) {
        client.nodecolor = none;
        EXPECT_FALSE(KLQuoteCellPaint(client, 0, c).fill.has_value()) << none;
    }
    // the comment: the corner mark on the subject and the hint, cut to 1000
    q.nodecomment = QString(1500, u'k');
    EXPECT_TRUE(KLQuoteCellPaint(q, quotecol::Quotename, c).commentMark);
    EXPECT_FALSE(KLQuoteCellPaint(q, quotecol::Quotenumber, c).commentMark);
    const QString hint = KLQuoteNodeHint(q);
    // At most 1000 characters of the 1500 are kept, and the three dots bring the limit to 1003.
    EXPECT_LE(hint.size(), 1003);
    EXPECT_TRUE(hint.endsWith(QStringLiteral("..."))) << hint.right(5).toStdString();
}

// A comparison result below zero puts the first record earlier. Footer and template sections
// ignore the sort column and answer by their kind.
TEST(QuoteListCells, TheFooterAndTemplateSectionsStayLastAndSmallDifferencesCompareEqual)
{
    const TQuoteRec a = quote(QStringLiteral("A"), 100.40);
    const TQuoteRec b = quote(QStringLiteral("B"), 100.90);
    const TQuoteRec footer = group(ntqFooter, QString(), 0);
    const TQuoteRec section = group(ntqTemplate, QStringLiteral("1"), 0);
    for (const bool descending : {false, true}) {
        // Descending expects -1 for the footer, which the reversal turns back into "after".
        const int sign = descending ? -1 : 1;
        // the view reverses a descending result, so the footer comes last either way
        EXPECT_EQ(KLCompareQuoteRecs(footer, a, quotecol::Total, descending), sign);
        // Swapped arguments must give the opposite sign, otherwise the sort would have no
        // consistent order.
        EXPECT_EQ(KLCompareQuoteRecs(a, footer, quotecol::Total, descending), -sign);
        EXPECT_EQ(KLCompareQuoteRecs(section, a, quotecol::Total, descending), sign);
        EXPECT_EQ(KLCompareQuoteRecs(a, section, quotecol::Total, descending), -sign);
    }
    // 100.40 and 100.90 lie less than one unit apart and count as equal, while 102.00 is far
    // enough away to sort after.
    EXPECT_EQ(KLCompareQuoteRecs(a, b, quotecol::Total, false), 0);
    EXPECT_LT(KLCompareQuoteRecs(a, quote(QStringLiteral("C"), 102.0), quotecol::Total, false), 0);
    // The same pair is ordered by subject, so the tolerance belongs to the amount column.
    EXPECT_LT(KLCompareQuoteRecs(a, b, quotecol::Quotename, false), 0);
    TQuoteRec later = a;
    later.quotedate = EncodeDate(2026, 3, 28);
    EXPECT_LT(KLCompareQuoteRecs(a, later, quotecol::Quotedate, false), 0);
    EXPECT_EQ(KLCompareQuoteRecs(a, b, quotecol::Discount, false), 0);
}

// Each entry pairs a record with the index of its parent, and -1 means the top level. The records
// are updated through the pointers.
TEST(QuoteListNodes, SumsReachTheDirectParentAndTheFooterStopsAtASecondCurrency)
{
    // client group > template section > two quotes; a root quote in pounds; the footer
    std::vector<TQuoteRec> recs{group(ntqClient, "Alpha", 0), group(ntqTemplate, "0", 0),
                                quote("Eins", 100, 19), quote("Zwei", 50, 9.5), quote("Pfund", 30, 0),
                                quote("Drei", 20, 3.8), group(ntqFooter, QString(), 0)};
    // State 4 keeps this quote out of the due count but not out of the total, hence 3 quotes and 2
    // due below.
    recs[3].state = 4;
    recs[4].currency_lcid = 2057;
    // The entries point into recs, so the vector must not grow after this line. The last quote
    // belongs to section 1 although it follows the pound quote.
    const std::vector<TKLQuoteSumEntry> entries{{&recs[0], -1}, {&recs[1], 0}, {&recs[2], 1}, {&recs[3], 1},
                                                {&recs[4], -1}, {&recs[5], 1}, {&recs[6], -1}};
    KLQuoteRecalcGroupSums(entries);
    // The client group is only a grandparent of the quotes, so it receives nothing.
    EXPECT_EQ(recs[0].totalcount, 0);
    EXPECT_EQ(recs[0].total.value, 0);
    EXPECT_EQ(recs[1].totalcount, 3);
    EXPECT_EQ(recs[1].duecount, 2);
    // 100 + 50 + 20 = 170. The pound quote sits at the top level and never reaches this section.
    EXPECT_EQ(recs[1].total.value, money(170).value);
    EXPECT_TRUE(recs[1].issamecurrency);
    // The footer takes the quotes in list order: 100 and 50 are added, the pounds clear the flag,
    // and the later 20 is no longer added.
    EXPECT_FALSE(recs[6].issamecurrency);
    EXPECT_EQ(recs[6].total.value, money(150).value); // Eins and Zwei, then the pounds
    EXPECT_EQ(recs[6].currency_lcid, 1031);
    // a second pass starts from zero
    KLQuoteRecalcGroupSums(entries);
    // Without the reset the second pass would give 340.
    EXPECT_EQ(recs[1].total.value, money(170).value);
}

// An empty title falls back to the default one, while given texts are used unchanged.
TEST(QuoteTemplatePicker, RulesOfTheHeaderTheCountAndOk)
{
    EXPECT_EQ(KLQuoteTemplatePickerHeader(QString(), QString()).title, QStringLiteral("Angebotsvorlage wählen"));
    EXPECT_EQ(KLQuoteTemplatePickerHeader(QStringLiteral("Titel"), QStringLiteral("Text")),
              (TKLQuoteTemplatePickerHeader{QStringLiteral("Titel"), QStringLiteral("Text")}));
    EXPECT_EQ(KLQuoteTemplatePickerCountText(7), QStringLiteral("Gefundene Vorlagen: 7"));
    TQuoteRec t = quote(QStringLiteral("Vorlage"));
    // OK needs a quote node with a key. A group node, a null record and a quote with an empty key
    // are each refused below.
    EXPECT_TRUE(KLQuoteTemplatePickerChoiceMade(&t));
    const TQuoteRec g = group(ntqMastergroup, QStringLiteral("Status"), 0);
    EXPECT_FALSE(KLQuoteTemplatePickerChoiceMade(&g));
    EXPECT_FALSE(KLQuoteTemplatePickerChoiceMade(nullptr));
    t.quote_nr.clear();
    EXPECT_FALSE(KLQuoteTemplatePickerChoiceMade(&t));
    // The picker lists templates, whose date cell is blank in the quote list, so the date column
    // is left out.
    const TqvKLTreeQuotesColumns columns = KLQuoteTemplatePickerColumns();
    EXPECT_TRUE(columns.contains(klqcQuotename));
    EXPECT_FALSE(columns.contains(klqcQuotedate));
    EXPECT_EQ(columns.count(), 7);
}

} // namespace
} // namespace kl::test
