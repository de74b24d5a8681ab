// The invoice list's settings without a database: the header columns of the
// column members, the template sections, the grouping caption, the ORDER BY
// list, the filters the commands set, and the builder's nodes for rows in
// the statement's order (template sections, groups, base-invoice groups).

#include "invoicelistcells.h"
#include "invoicelistnodes.h"
#include "invoicelistquery.h"
#include "invoicelisttypes.h"
#include "kl_qstringprint.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace kl::test {
namespace {

// Checks the invoice list's rules as plain functions, without a database: most tests walk a table
// of cases, hand a filter, command or record to a function and compare the result with the value
// in the table. The node and cell tests build their input with row() and invoiceDue(), and shape()
// turns node steps into strings so that a whole tree can be compared as one list. Amounts are
// whole numbers of ten-thousandths, so 1'000'000 is 100.00. The cell functions get the current day
// from the context passed to them, so the expected tints don't depend on when the test runs.
TEST(InvoiceListTypes, ColumnMembersMapToTheirHeaderColumnsBothWays)
{
    const struct {
        TqvKLTreeInvoicesColumn member;
        int index;
    } cases[] = {{klicInvoicedate, 0},      {klicPaymentReceived, 12}, {klicPaymentRemaining, 13},
                 {klicSkontoPercentage, 18}, {klicUserDefined1, 23},   {klicUserDefined9, 31},
                 {klicContactEmail, 20},    {klicComment, 22},         {klicPaymentPrepaid, 11},
                 {klicInvoicetype, 16},     {klicInvoiceoutputtype, 17}};
    for (const auto &c : cases) {
        EXPECT_EQ(KLInvoiceColumnIndex(c.member), c.index) << int(c.member);
        TqvKLTreeInvoicesColumn back{};
        ASSERT_TRUE(KLInvoiceColumnOfIndex(c.index, back));
        EXPECT_EQ(back, c.member);
    }
    // every header column has exactly one member
    QList<int> seen;
    // The cast takes the members to be numbered from 0 to KLInvoiceColumnCount - 1 without gaps,
    // so a new member has to raise the count too.
    for (int m = 0; m < KLInvoiceColumnCount; ++m)
        seen << KLInvoiceColumnIndex(static_cast<TqvKLTreeInvoicesColumn>(m));
    std::sort(seen.begin(), seen.end());
    // After sorting, position i must hold i. If two members mapped to 5 and none to 6, position 6
    // would hold 5 and fail, so this finds duplicates and gaps alike.
    for (int i = 0; i < KLInvoiceColumnCount; ++i)
        EXPECT_EQ(seen.value(i), i);
    TqvKLTreeInvoicesColumn none{};
    // The last header column is klicUserDefined9 at 31, so 32 is the first index past the end. The
    // return value tells the caller that no member was found.
    EXPECT_FALSE(KLInvoiceColumnOfIndex(32, none));
    EXPECT_EQ(KLInvoicePriceColumns().count(), 7);
}

TEST(InvoiceListTypes, TemplateSectionsExactlyWithAllEntriesAndTheGroupingCaption)
{
    // Template sections are expected for klftAllEntries alone; a list of only templates or of none
    // has no sections. The caption names the levels from the outside in by group, base invoice and
    // template, joined by a comma, and is empty when nothing is grouped.
    const struct {
        TqvKLTreeInvoiceGroupBy groupBy;
        bool predecessor;
        TqvKLTreeFilterTemplate templates;
        bool sections;
        QString caption;
    } cases[] = {
        {klgbivNone, false, klftNoTemplates, false, ""},
        {klgbivNone, false, klftAllEntries, true, "Vorlage"},
        {klgbivClient, false, klftOnlytemplates, false, "Kunde"},
        {klgbivMonthDue, true, klftAllEntries, true, "Monat fällig, Basisrechnung, Vorlage"},
        {klgbivNone, true, klftNoTemplates, false, "Basisrechnung"},
        {klgbivUserdef2, false, klftNoTemplates, false, "Lager"},
        {klgbivUserdef3, false, klftNoTemplates, false, "Benutzerdefiniert 3"},
    };
    for (const auto &c : cases) {
        TKLInvoicesFilter f;
        f.GroupBy = c.groupBy;
        f.GroupByPredecessor = c.predecessor;
        f.FilterTemplate = c.templates;
        EXPECT_EQ(f.GroupByTemplate(), c.sections) << int(c.templates);
        // The list holds the names of the user-defined fields, the first at position 0.
        // klgbivUserdef2 takes "_Lag_er" and shows it without underscores as "Lager";
        // klgbivUserdef3 finds an empty name and falls back to "Benutzerdefiniert 3".
        EXPECT_EQ(KLInvoiceGroupByText(f, {QStringLiteral("Farbe"), QStringLiteral("_Lag_er"), QString()}), c.caption);
    }
}

TEST(InvoiceListTypes, TheOrderByListStartsWithTemplatesAndTheGroup)
{
    // sortColumn is a header index, not an enum value: 25 is two past klicUserDefined1 at 23 and
    // so gives userdefined3, and 13 is the remaining payment, which is sorted by a calculated
    // expression. Column 7 ends up with the same order as the invoice date in column 0.
    const struct {
        TqvKLTreeInvoiceGroupBy groupBy;
        bool predecessor;
        int sortColumn;
        bool descending;
        QString order;
    } cases[] = {
        {klgbivNone, false, 0, false, "iv.istemplate desc ,iv.invoicedate asc "},
        {klgbivClient, false, 1, true, "iv.istemplate desc ,c.clientname,iv.invoicenumber desc "},
        {klgbivMonthDue, true, 0, true, "iv.istemplate desc ,iv.date_due,iv.predecessor_invoicenumber desc,iv.invoicedate desc "},
        {klgbivUserdef4, false, 25, false, "iv.istemplate desc ,iv.userdefined4,iv.userdefined3 asc "},
        {klgbivNone, false, 13, false, "iv.istemplate desc ,(iv.total + iv.vat - iv.payment_received) asc "},
        {klgbivNone, false, 7, false, "iv.istemplate desc ,iv.invoicedate asc "},
    };
    for (const auto &c : cases) {
        TKLInvoicesFilter f;
        f.GroupBy = c.groupBy;
        f.GroupByPredecessor = c.predecessor;
        f.SortColumn = c.sortColumn;
        f.SortDescending = c.descending;
        // The text is compared exactly, including the space before the first comma and the one at
        // the end. The chosen direction shows in the last term; the client group in the second
        // case stays without one although descending is set.
        EXPECT_EQ(KLInvoicesSQLSortOrder(f), c.order) << c.sortColumn;
    }
}

TEST(InvoiceListTypes, TheFilterAndGroupCommandsSetTheirValues)
{
    TqvKLTreeInvoiceGroupBy g{};
    EXPECT_TRUE(KLInvoiceGroupByOfCommand(pmciGroupByMonthPaid, QString(), g));
    EXPECT_EQ(g, klgbivMonthPaid);
    // The number of the user-defined field comes as text beside the command. "9" is accepted as
    // the last field, while "10" and "x" are refused through the return value.
    EXPECT_TRUE(KLInvoiceGroupByOfCommand(pmciGroupByUserdef, QStringLiteral("9"), g));
    EXPECT_EQ(g, klgbivUserdef9);
    EXPECT_FALSE(KLInvoiceGroupByOfCommand(pmciGroupByUserdef, QStringLiteral("10"), g));
    EXPECT_FALSE(KLInvoiceGroupByOfCommand(pmciGroupByUserdef, QStringLiteral("x"), g));
    TqvKLTreeFilterDate d{};
    EXPECT_TRUE(KLInvoiceFilterDateOfCommand(pmciFilterDateThisYear, d));
    EXPECT_EQ(d, klfdDateThisYear);
    EXPECT_TRUE(KLInvoiceFilterDateOfCommand(pmciFilterDateUserdefined, d));
    EXPECT_EQ(d, klfdDateUserdefined);
    TqvKLTreeInvoiceFilterState s{};
    EXPECT_TRUE(KLInvoiceFilterStateOfCommand(pmciFilterStatusWithoutInvoicereminder, s));
    EXPECT_EQ(s, klisWithoutInvoiceReminder);
    // A date command is not a state command, so this lookup must refuse it and not hand back some
    // state.
    EXPECT_FALSE(KLInvoiceFilterStateOfCommand(pmciFilterDateAll, s));
    // The toggle is not a cycle through three values. From klftAllEntries it goes to
    // klftOnlytemplates, then it swaps between that and klftNoTemplates, so toggling again doesn't
    // lead back to klftAllEntries.
    const struct {
        TqvKLTreeFilterTemplate from, to;
    } toggles[] = {{klftAllEntries, klftOnlytemplates}, {klftOnlytemplates, klftNoTemplates},
                   {klftNoTemplates, klftOnlytemplates}};
    for (const auto &t : toggles) {
        TqvKLTreeFilterTemplate result{};
        ASSERT_TRUE(KLInvoiceFilterTemplateOfCommand(pmciFilterByTemplateToggle, t.from, result));
        EXPECT_EQ(result, t.to);
    }
}

// A row as the statement gives it.
TKLInvoiceRow row(const QString &key, const QString &client, int istemplate, const QString &predecessor = QString())
{
    TKLInvoiceRow r;
    r.rec.Nodetype = ntivInvoice;
    r.rec.invoice_nr = key;
    r.rec.clientname = client;
    r.rec.istemplate = istemplate == 1;
    // The template flag is kept twice, as a bool in the record and as text beside it, and both
    // have to come from the same number. The section nodes carry "1" or "0" as their text.
    r.istemplateText = QString::number(istemplate);
    r.rec.predecessor_invoicenumber = predecessor;
    return r;
}

// "kind:text@parent-kind" per step, the parent named by its text (or "root").
QStringList shape(const std::vector<TKLInvoiceNodeStep> &steps)
{
    QStringList out;
    // Invoices are named by their key and group nodes by their group text, so the expected strings
    // show which kind of node a name belongs to.
    const auto textOf = [](const TInvoiceRec &r) { return r.Nodetype == ntivInvoice ? r.invoice_nr : r.groupbytext; };
    for (const TKLInvoiceNodeStep &s : steps) {
        QString parent = QStringLiteral("root");
        // Parents are looked up by id among the steps given. An id that none of them has leaves
        // the name at "root", so the list must hold the parents as well as the children.
        for (const TKLInvoiceNodeStep &p : steps)
            if (p.id == s.parent)
                parent = textOf(p.rec);
        // The last two texts go into one arg() call, which fills both places in a single pass, so
        // a percent sign inside a node's text can't be taken for a placeholder.
        out << QStringLiteral("%1:%2@%3").arg(int(s.rec.Nodetype)).arg(textOf(s.rec), parent);
    }
    return out;
}

TEST(InvoiceListNodes, RowsInStatementOrderOpenSectionsGroupsAndBaseInvoiceGroups)
{
    TKLInvoicesFilter f;
    f.FilterTemplate = klftAllEntries;
    f.GroupBy = klgbivClient;
    f.GroupByPredecessor = true;
    // One builder takes the rows one after the other and remembers which groups are open. It
    // relies on the order of the statement: rows of one group must follow each other, or the group
    // would be opened again.
    TKLInvoiceNodeBuilder b(f, TKLInvoiceNodeContext());
    std::vector<TKLInvoiceNodeStep> steps;
    for (const TKLInvoiceRow &r : {row("T1", "Alpha", 1), row("I1", "Alpha", 0), row("I2", "Alpha", 0, "A-1"),
                                   row("I3", "Alpha", 0, "A-1"), row("I4", "Beta", 0, "A-1"), row("I5", "Beta", 0)}) {
        // One row can give several steps, parents before children. I4 gives three: the client
        // Beta, a new A-1 below it although Alpha already had one, and the invoice. I5 has no base
        // invoice and goes straight below Beta. T1 sits right in the template section, without a
        // client group.
        auto more = b.add(r);
        steps.insert(steps.end(), more.begin(), more.end());
    }
    // 6 template section, 3 client, 5 base invoice, 0 invoice
    EXPECT_EQ(shape(steps), (QStringList{"6:1@root", "0:T1@1", "6:0@root", "3:Alpha@0", "0:I1@Alpha", "5:A-1@Alpha",
                                         "0:I2@A-1", "0:I3@A-1", "3:Beta@0", "5:A-1@Beta", "0:I4@A-1", "0:I5@Beta"}));

    // single-item mode: joins the existing group, or opens a new one
    TKLInvoicesFilter byClient;
    byClient.GroupBy = klgbivClient;
    TKLInvoiceNodeBuilder single(byClient, TKLInvoiceNodeContext(), 100);
    // Both nodes are already in the tree, so one step is enough: it is marked as existing, keeps
    // id 9 and names group 7 as its parent.
    auto joined = single.addSingle(row("I9", "Alpha", 0), {.groupNode = 7, .invoiceNode = 9});
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_TRUE(joined[0].existing);
    EXPECT_EQ(joined[0].id, 9);
    EXPECT_EQ(joined[0].parent, 7);
    // Without a group node the builder first makes the group and then the invoice, whose parent is
    // the id just given to that group.
    auto opened = single.addSingle(row("I9", "Gamma", 0), {.invoiceNode = 9});
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].rec.groupbytext, QStringLiteral("Gamma"));
    EXPECT_EQ(opened[1].parent, opened[0].id);
}

// An invoice of 100.00 + 19.00 due on the day, printed on 01.06.2026.
TInvoiceRec invoiceDue(const QDate &due)
{
    TInvoiceRec r;
    r.Nodetype = ntivInvoice;
    r.nodeimageindex = 19;
    r.invoice_nr = QStringLiteral("{91A30000-0000-4000-8000-000000000001}");
    r.total = TKLCurrency{1'000'000};
    r.vat = TKLCurrency{190'000};
    r.date_due = TDateTime::fromQDate(due);
    r.date_printed = TDateTime::fromQDate(QDate(2026, 6, 1));
    // Has to come after the amounts are set. paidWith() changes the payments later and therefore
    // calls it again.
    KLInvoiceComputeAmounts(r);
    return r;
}

TEST(InvoiceListCells, TintsFontsAndPicturesFollowTheStateOfTheInvoice)
{
    const QDate today(2026, 6, 10);
    TKLInvoiceCellContext c;
    c.today = today;
    const auto paidWith = [&](qint64 received, qint64 prepaid) {
        TInvoiceRec r = invoiceDue(today);
        r.date_payed = TDateTime::fromQDate(QDate(2026, 6, 9));
        r.payment_received = TKLCurrency{received};
        r.payment_prepaid = TKLCurrency{prepaid};
        KLInvoiceComputeAmounts(r);
        return r;
    };
    // An empty fill means that the cell has no tint, and -1 that it has no picture. Due today and
    // overdue differ in colour but share picture 195.
    const struct {
        const char *what;
        TInvoiceRec rec;
        int column;
        std::optional<std::array<int, 4>> fill; // r, g, b, opacity
        bool bold;
        int image;
    } cases[] = {
        {"paid in full", paidWith(1'190'000, 0), invoicecol::PaymentReceived, {{238, 255, 221, 255}}, false, -1},
        // the prepayment counts: 69.00 received of 119.00 with 50.00 paid before is paid
        {"paid after a prepayment", paidWith(690'000, 500'000), invoicecol::PaymentReceived, {{238, 255, 221, 255}}, false, -1},
        {"paid the net amount only", paidWith(1'000'000, 0), invoicecol::PaymentRemaining, {{255, 68, 68, 75}}, true, -1},
        {"due today, printed", invoiceDue(today), invoicecol::DueDate, {{247, 121, 36, 145}}, false, 195},
        {"overdue, printed", invoiceDue(QDate(2026, 6, 9)), invoicecol::DueDate, {{249, 157, 66, 145}}, false, 195},
        {"due tomorrow", invoiceDue(QDate(2026, 6, 11)), invoicecol::DueDate, std::nullopt, false, -1},
    };
    for (const auto &k : cases) {
        const TKLInvoiceCellPaint paint = KLInvoiceCellPaint(k.rec, k.column, c);
        // Stops the test when just one side has a tint, so paint.fill can be read below once
        // k.fill is known to be set.
        ASSERT_EQ(paint.fill.has_value(), k.fill.has_value()) << k.what;
        if (k.fill) {
            EXPECT_EQ((std::array<int, 4>{paint.fill->r, paint.fill->g, paint.fill->b, paint.fill->opacity}), *k.fill)
                << k.what;
        }
        EXPECT_EQ(KLInvoiceCellFont(k.rec, k.column, c).bold, k.bold) << k.what;
        EXPECT_EQ(KLInvoiceCellImage(k.rec, k.column, c), k.image) << k.what;
    }
    // unprinted and overdue: no tint, but the due picture
    TInvoiceRec unprinted = invoiceDue(QDate(2026, 6, 1));
    // A TDateTime of 0 stands for no date, here an invoice that was never printed.
    unprinted.date_printed = TDateTime(0);
    EXPECT_FALSE(KLInvoiceCellPaint(unprinted, invoicecol::DueDate, c).fill);
    EXPECT_EQ(KLInvoiceCellImage(unprinted, invoicecol::DueDate, c), 195);
    // the reminder picture needs a reminder key, also without a due date
    TInvoiceRec reminded = invoiceDue(QDate());
    reminded.date_due = TDateTime(0);
    EXPECT_EQ(KLInvoiceCellImage(reminded, invoicecol::HasReminder, c), -1);
    reminded.invoicereminder_nr = QStringLiteral("{91A40000-0000-4000-8000-000000000001}");
    EXPECT_EQ(KLInvoiceCellImage(reminded, invoicecol::HasReminder, c), 24);
    // cancelled: struck out, grey, its own picture, the date in the hint
    TInvoiceRec cancelled = invoiceDue(today);
    cancelled.date_canceled = TDateTime::fromQDate(QDate(2026, 6, 2));
    cancelled.nodecomment = QStringLiteral("doppelt");
    EXPECT_TRUE(KLInvoiceCellFont(cancelled, 1, c).strikeOut);
    EXPECT_EQ(KLInvoiceCellImage(cancelled, 0, c), 12);
    // The hint puts the node's own comment first, then a blank line and the cancellation date.
    EXPECT_EQ(KLInvoiceNodeHint(cancelled), QStringLiteral("doppelt\r\n\r\nStorniert am 02.06.2026."));
}

TEST(InvoiceListCells, GroupsAndTheFooterShowTheirSumsOnlyInOneCurrency)
{
    TKLInvoiceCellContext c;
    c.today = QDate(2026, 6, 10);
    TInvoiceRec footer = KLInvoiceFooterRec();
    footer.currency_lcid = 1031;
    footer.total = TKLCurrency{3'000'000};
    // 300.00 and 57.00 make the 357,00 expected below. The test compares just the start of the
    // text and leaves open what follows the number.
    footer.vat = TKLCurrency{570'000};
    footer.issamecurrency = true;
    EXPECT_EQ(KLInvoiceCellText(footer, 0, c), QStringLiteral("Gesamt:"));
    EXPECT_EQ(KLInvoiceCellText(footer, invoicecol::PaymentReceived, c), QStringLiteral(" "));
    EXPECT_TRUE(KLInvoiceCellFont(footer, invoicecol::TotalVAT, c).underline);
    const QString sameTotal = KLInvoiceCellText(footer, invoicecol::TotalVAT, c);
    EXPECT_TRUE(sameTotal.startsWith(QStringLiteral("357,00"))) << sameTotal.toStdString();
    // The sums stay as they are and just this flag changes, so the blanks below come from the
    // mixed currencies and not from missing amounts.
    footer.issamecurrency = false;
    for (int column : {invoicecol::Total, invoicecol::VAT, invoicecol::TotalVAT})
        EXPECT_EQ(KLInvoiceCellText(footer, column, c), QStringLiteral(" ")) << column;
    TInvoiceRec group;
    group.Nodetype = ntivClient;
    group.groupbytext = QStringLiteral("Alpha");
    group.issamecurrency = true;
    EXPECT_EQ(KLInvoiceCellText(group, 0, c), QStringLiteral("Alpha"));
    EXPECT_EQ(KLInvoiceCellText(group, invoicecol::Total, c), QStringLiteral(" ")); // a zero sum is blank
    // A column that doesn't apply to a group gives an empty string, while an amount that is blank
    // gives a single space; the two are not equal.
    EXPECT_EQ(KLInvoiceCellText(group, invoicecol::Invoicenumber, c), QString());
    EXPECT_EQ(KLInvoiceCellSuffix(group, 0, 4, c), QStringLiteral("/ 4"));
    // footer and template sections stay last in both directions
    TInvoiceRec invoice = invoiceDue(c.today);
    for (bool descending : {false, true}) {
        // The result is 1 when ascending and -1 when descending. A sort that turns the sign round
        // for descending order thus gets 1 both times and keeps the footer behind the invoice.
        const int order = KLCompareInvoiceRecs(footer, invoice, 0, descending, c);
        EXPECT_EQ(descending ? -order : order, 1) << descending;
    }
}

} // namespace
} // namespace kl::test
