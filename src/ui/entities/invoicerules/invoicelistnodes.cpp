/*
 * Builds the nodes of the invoice tree from query rows and computes their sums. KLInvoiceListSteps
 * reads each row with TKLInvoiceRowReader, and TKLInvoiceNodeBuilder turns it into steps: newly
 * opened section, group and base-invoice nodes first, then the invoice, each with its parent's id.
 * The builder remembers the open node of each level, so rows have to arrive sorted by those
 * levels. addSingle applies the same logic to one row of an existing tree. Sums are a separate
 * pass over the finished nodes, and the last functions supply the text of an invoice and the keys
 * for restoring expanded nodes.
 */
#include "invoicelistnodes.h"

#include "enumcaptions.h"
#include "guidkeys.h"
#include "kladquery.h"
#include "listrowcolumns.h"
#include "kl_sysutils.h"
#include "objectnames.h"
#include "sysconfiguration.h"
#include "userfieldcaptions.h"

#include <QHash>
#include <QRegularExpression>

namespace kl {

namespace {

constexpr char16_t kNoContent[] = u"< ohne Inhalt >";
constexpr char16_t kZeroKey[] = u"{00000000-0000-0000-0000-000000000000}";

// A value of 0 means no date and becomes an invalid QDate; the time of day is dropped.
QDate dayOf(TDateTime value) { return value > 0 ? value.toQDate() : QDate(); }

TKLCurrency cur(Currency value) { return TKLCurrency{value}; }

// 15 June 2026 gives 202606, so the same month of two years stays apart. Rows without a date share
// the empty key. FormatDateTime takes mm as the month here, unlike Qt's own formats.
QString monthKey(TDateTime value) { return value > 0 ? FormatDateTime(QStringLiteral("yyyymm"), value) : QString(); }

QString monthCaption(TDateTime value) { return FormatDateTime(QStringLiteral("mmmm yyyy"), value); }

// A field without a configured caption still gets a readable one, for example "Benutzerdefiniert
// 3".
QString userfieldCaption(const QStringList &captions, int n)
{
    const QString caption = KLGetUserfieldCaption(captions, n);
    return caption.isEmpty() ? QStringLiteral("Benutzerdefiniert %1").arg(n) : caption;
}

} // namespace

// Gathers the settings that reading and grouping need, so they are fetched once and not per row.
// What cannot be read keeps its default: without captions the user fields fall back to numbered
// ones.
TKLInvoiceNodeContext KLCurrentInvoiceNodeContext()
{
    TKLInvoiceNodeContext context;
    QString text;
    // The two-character line break comes first in the pattern, so it counts as one break and adds
    // no empty line. Empty lines are kept, which leaves the later captions at their positions.
    if (KLReadUserfieldsInvoices(text))
        context.userfieldCaptions = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (const TSysConfiguration *sys = KLSysConfiguration())
        context.systemRoundMode = sys->invoice_roundmode;
    return context;
}

// ---- reading rows

struct TKLInvoiceRowReader::Columns : TKLListRowColumns {
    using TKLListRowColumns::TKLListRowColumns;
};

TKLInvoiceRowReader::TKLInvoiceRowReader(TKLADQuery &query, TKLInvoiceNodeContext context)
    : m_query(query), m_context(std::move(context)), m_columns(new Columns(query))
{
}

// Stands after the definition of Columns, because destroying what m_columns holds needs the
// complete type.
TKLInvoiceRowReader::~TKLInvoiceRowReader() = default;

// Fills row from the query's current record and does not move the query. The record is reset and
// the other fields of row are assigned anew, so one row object can be reused for the whole list
// without values of the previous invoice showing through.
void TKLInvoiceRowReader::read(TKLInvoiceRow &row) const
{
    const Columns &c = *m_columns;

    TInvoiceRec &r = row.rec;
    r = TInvoiceRec{};
    r.Nodetype = ntivInvoice;
    r.nodeimageindex = 19;
    r.invoice_nr = c.text("invoice_nr");
    r.client_nr = c.text("client_nr");
    const QString project = c.text("project_nr");
    r.project_nr = project.isEmpty() || project == QString::fromUtf16(kZeroKey) ? QString() : project;
    r.invoicename = c.text("invoicename");
    r.invoicecomment = c.text("invoicecomment");
    r.comment = c.text("comment");
    r.nodecomment = r.comment;
    r.templatename = c.text("templatename");
    r.istemplate = c.number("istemplate") == 1;
    // Keeps "not known" (column absent or NULL, empty text) apart from 0. The builder opens no
    // template section for an empty text, which istemplate alone could not tell it.
    row.istemplateText = c.field("istemplate") && !c.field("istemplate")->IsNull()
                             ? QString::number(c.field("istemplate")->AsInteger())
                             : QString();
    r.discountpercentage = float(c.real("discountpercentage"));
    r.skontopercentage = float(c.real("skontopercentage"));
    r.skontodays = c.number("skontodays");
    r.printcolumns = c.text("printcolumns");
    // Clamped before the cast, so a number outside the enumeration cannot become an invalid value:
    // -1 becomes 0 and anything above kliotZugferd becomes kliotZugferd. The invoice type below is
    // treated the same way.
    r.invoiceoutputtype = static_cast<TKLInvoiceOutputType>(std::clamp(c.number("invoiceoutputtype"), 0, int(kliotZugferd)));
    r.invoiceoutputtypename = KLGetInvoiceOutputTypeText(quint8(r.invoiceoutputtype));
    // The system's round mode applies only when the query has no vatmode column.
    r.vatmode = c.field("vatmode") ? static_cast<TKLInvoiceRoundMode>(std::clamp(c.number("vatmode"), 0, 1))
                                 : m_context.systemRoundMode;
    r.payment_prepaid = cur(c.money("payment_prepaid"));
    r.predecessor_invoice_nr = c.text("predecessor_invoice_nr");
    r.predecessor_invoicenumber = c.text("predecessor_invoicenumber");
    r.predecessor_orderpos = c.number("predecessor_orderpos");
    r.invoicetype = static_cast<TKLInvoicetype>(std::clamp(c.number("invoicetype"), 0, int(klivtFinal)));
    // An invoice of a type above klivtStandard with base invoice R-100 and position 2 reads
    // "[R-100]: 2. " followed by the type's text. Otherwise a single space is stored, not an empty
    // text.
    r.invoicetypename = r.invoicetype > klivtStandard && !r.predecessor_invoicenumber.isEmpty()
                            ? QStringLiteral("[%1]: %2. %3")
                                  .arg(r.predecessor_invoicenumber)
                                  .arg(r.predecessor_orderpos)
                                  .arg(KLGetInvoicetypeText(quint8(r.invoicetype)))
                            : QStringLiteral(" ");
    r.total = cur(c.money("total"));
    r.totalbeforediscount = cur(c.money("totalbeforediscount"));
    r.vat = cur(c.money("vat"));
    r.payment_received = cur(c.money("payment_received"));
    r.invoicedate = c.moment("invoicedate");
    r.invoicenumber = c.text("invoicenumber");
    r.date_printed = c.moment("date_printed");
    r.date_payed = c.moment("date_payed");
    r.date_due = c.moment("date_due");
    r.date_canceled = c.moment("date_canceled");
    r.date_reminder = c.moment("date_reminder");
    r.invoicereminder_nr = c.text("invoicereminder_nr");
    r.date_created = c.moment("date_created");
    r.date_datev_upload = c.moment("date_datev_upload");
    r.clientname = c.text("clientname");
    const QString email2 = c.text("contact_email2");
    r.contactemail = c.text("contact_email1") + (email2.isEmpty() ? QString() : QStringLiteral(", ") + email2);
    // Records whether the query delivers a currency at all, so that KLInvoiceGroupRec copies it to
    // a client group only then.
    row.has_currency = c.field("currency_lcid") != nullptr;
    r.currency_lcid = c.number("currency_lcid");
    row.client_color = c.field("client_color") ? c.field("client_color")->AsLargeInt() : 0;
    static const char *const names[] = {"userdefined1", "userdefined2", "userdefined3", "userdefined4", "userdefined5",
                                        "userdefined6", "userdefined7", "userdefined8", "userdefined9"};
    for (int n = 0; n < 9; ++n)
        row.userdefined[size_t(n)] = c.text(names[n]);
    QString *userdefs[] = {&r.userdef1, &r.userdef2, &r.userdef3, &r.userdef4, &r.userdef5,
                           &r.userdef6, &r.userdef7, &r.userdef8, &r.userdef9};
    for (int n = 0; n < 9; ++n)
        *userdefs[n] = row.userdefined[size_t(n)];
    // Has to come last: discount, skonto, grand total and remaining amount are derived from the
    // amounts, percentages and dates read above.
    KLInvoiceComputeAmounts(r);
}

// ---- amounts and state

TInvoiceFigures KLInvoiceFiguresOf(const TInvoiceRec &rec)
{
    TInvoiceFigures f;
    f.total = rec.total.value;
    f.totalbeforediscount = rec.totalbeforediscount.value;
    f.vat = rec.vat.value;
    f.payment_received = rec.payment_received.value;
    f.payment_prepaid = rec.payment_prepaid.value;
    f.discountpercentage = rec.discountpercentage;
    f.skontopercentage = rec.skontopercentage;
    f.date_payed = dayOf(rec.date_payed);
    f.date_due = dayOf(rec.date_due);
    f.date_canceled = dayOf(rec.date_canceled);
    return f;
}

// Overwrites the four derived amounts and leaves the stored ones alone, so it can be repeated
// after any of the inputs has changed.
void KLInvoiceComputeAmounts(TInvoiceRec &rec)
{
    const TInvoiceAmounts a = CalcInvoiceAmounts(KLInvoiceFiguresOf(rec));
    rec.discount = cur(a.discount);
    rec.skonto = cur(a.skonto);
    rec.grandtotal = cur(a.grandtotal);
    rec.payment_remaining = cur(a.payment_remaining);
}

// today is passed in, so one pass over the list judges all invoices by the same day.
TInvoiceState KLInvoiceRecState(const TInvoiceRec &rec, const QDate &today)
{
    return InvoiceStateOf(KLInvoiceFiguresOf(rec), today);
}

// ---- groups

QString KLInvoiceRowGroupKey(const TKLInvoiceRow &row, TqvKLTreeInvoiceGroupBy groupBy)
{
    // The builder compares this key with that of the open group. Clients are compared by name
    // here, whereas the printed report uses client_nr.
    const TInvoiceRec &r = row.rec;
    switch (groupBy) {
    case klgbivNone: return QString();
    case klgbivClient: return r.clientname;
    case klgbivMonthInvoice: return monthKey(r.invoicedate);
    case klgbivMonthDue: return monthKey(r.date_due);
    case klgbivMonthPaid: return monthKey(r.date_payed);
    default: {
        const int n = KLInvoiceGroupByUserfield(groupBy);
        // Guards the index below: a grouping that belongs to no user field gives an empty key
        // instead of reading before the array.
        if (n < 1)
            return QString();
        const QString value = row.userdefined[size_t(n - 1)].trimmed();
        // Blank values get a key of their own, which also appears as the value in the group's
        // caption.
        return value.isEmpty() ? QString::fromUtf16(kNoContent) : value;
    }
    }
}

// Describes the group that row opens, taken from its first invoice; the amounts stay at their
// defaults until the sums are recalculated. No grouping, or a value outside the enumeration, gives
// nullopt, and the builder then adds no group node.
std::optional<TInvoiceRec> KLInvoiceGroupRec(const TKLInvoiceRow &row, TqvKLTreeInvoiceGroupBy groupBy,
                                             const TKLInvoiceNodeContext &context)
{
    if (groupBy == klgbivNone || int(groupBy) >= EnumCount<TqvKLTreeInvoiceGroupBy>)
        return std::nullopt;
    const TInvoiceRec &r = row.rec;
    TInvoiceRec g;
    g.nodeimageindex = -1;
    g.groupby = KLInvoiceRowGroupKey(row, groupBy);
    if (groupBy == klgbivClient) {
        g.Nodetype = ntivClient;
        g.clientname = r.clientname;
        g.groupbytext = r.clientname;
        g.client_nr = r.client_nr;
        // Without a currency column the group keeps the record's default.
        if (row.has_currency)
            g.currency_lcid = r.currency_lcid;
        g.nodecolor = TKLNodeColor(row.client_color);
        return g;
    }
    // the month and user-field groups; the paid-month group keeps the payment date as its due date
    g.Nodetype = ntivMastergroup;
    g.invoicedate = r.invoicedate;
    g.date_due = groupBy == klgbivMonthPaid ? r.date_payed : r.date_due;
    switch (groupBy) {
    case klgbivMonthInvoice: g.groupbytext = monthCaption(r.invoicedate); break;
    case klgbivMonthDue:
        g.groupbytext = r.date_due > 0 ? QStringLiteral("Fällig ") + monthCaption(r.date_due)
                                       : QStringLiteral("< ohne Fälligkeit >");
        break;
    case klgbivMonthPaid:
        g.groupbytext = r.date_payed > 0 ? QStringLiteral("Bezahlt ") + monthCaption(r.date_payed)
                                         : QStringLiteral("< Noch nicht bezahlt >");
        break;
    default:
        // Field 2 without a caption and with the value "Nord" gives "Benutzerdefiniert 2: Nord".
        g.groupbytext = userfieldCaption(context.userfieldCaptions, KLInvoiceGroupByUserfield(groupBy))
                        + QStringLiteral(": ") + g.groupby;
        break;
    }
    return g;
}

// Carries both the key and the number of the base invoice: the builder groups by number, while
// KLInvoiceExpansionKeys stores the key.
TInvoiceRec KLInvoicePredecessorGroupRec(const TKLInvoiceRow &row)
{
    TInvoiceRec g;
    g.Nodetype = ntivPredecessorInvoice;
    g.nodeimageindex = 298;
    g.predecessor_invoice_nr = row.rec.predecessor_invoice_nr;
    g.predecessor_invoicenumber = row.rec.predecessor_invoicenumber;
    g.groupbyPredecessor = row.rec.predecessor_invoicenumber;
    g.groupbytext = row.rec.predecessor_invoicenumber;
    return g;
}

// The texts hold the raw column value; istemplate is derived from it, so "0" gives false and "1"
// true.
TInvoiceRec KLInvoiceTemplateSectionRec(const TKLInvoiceRow &row)
{
    TInvoiceRec g;
    g.Nodetype = ntivTemplate;
    g.nodeimageindex = 65;
    g.groupbyTemplate = row.istemplateText;
    g.groupbytext = row.istemplateText;
    g.istemplate = row.istemplateText.toInt() != 0;
    return g;
}

// Sums are not known yet; KLInvoiceRecalcGroupSums fills them in.
TInvoiceRec KLInvoiceFooterRec()
{
    TInvoiceRec f;
    f.Nodetype = ntivFooter;
    f.nodeimageindex = -1;
    f.nodetext = QStringLiteral("Summe:");
    return f;
}

// ---- the builder

TKLInvoiceNodeBuilder::TKLInvoiceNodeBuilder(const TKLInvoicesFilter &filter, TKLInvoiceNodeContext context,
                                             int firstId)
    : m_filter(filter), m_context(std::move(context)), m_nextId(firstId)
{
}

// Returns the nodes this row adds, parents before children and the invoice last.
// KLInvoiceRecalcStepSums depends on the first, addSingle on the second.
std::vector<TKLInvoiceNodeStep> TKLInvoiceNodeBuilder::add(const TKLInvoiceRow &row)
{
    std::vector<TKLInvoiceNodeStep> steps;
    const TInvoiceRec &r = row.rec;
    // the template section
    if (m_filter.GroupByTemplate() && !row.istemplateText.isEmpty() && row.istemplateText != m_templateKey) {
        m_templateKey = row.istemplateText;
        m_templateNode = newId();
        steps.push_back({m_templateNode, -1, KLInvoiceTemplateSectionRec(row)});
        // Groups do not reach across sections: forgetting the open ones makes the next row open
        // its own, even if its key equals that of the last group before the section.
        m_groupKnown = false;
        m_groupNode = -1;
        m_predecessorNode = -1;
    }
    // the group (template rows keep the group context)
    if (row.istemplateText != QStringLiteral("1")) {
        const QString key = KLInvoiceRowGroupKey(row, m_filter.GroupBy);
        // m_groupKnown is needed besides the key, because an empty key is a real one: a first
        // invoice without a due date has to open "< ohne Fälligkeit >", although m_groupKey is
        // still empty too.
        if (!m_groupKnown || key != m_groupKey) {
            m_groupKey = key;
            m_groupKnown = true;
            // A base-invoice node belongs to one group, so the same base invoice gets a new node
            // under the next group.
            m_predecessorNode = -1;
            if (std::optional<TInvoiceRec> g = KLInvoiceGroupRec(row, m_filter.GroupBy, m_context)) {
                m_groupNode = newId();
                steps.push_back({m_groupNode, m_templateNode, std::move(*g)});
            } else {
                m_groupNode = -1;
            }
        }
    }
    // the base-invoice group
    if (m_filter.GroupByPredecessor && !r.predecessor_invoicenumber.isEmpty()) {
        // The node test matters when a new section or group has just closed the base-invoice node:
        // the number may be unchanged, yet there is no node left to hang the invoice under.
        if (r.predecessor_invoicenumber != m_predecessorKey || m_predecessorNode < 0) {
            m_predecessorKey = r.predecessor_invoicenumber;
            m_predecessorNode = newId();
            steps.push_back({m_predecessorNode, m_groupNode >= 0 ? m_groupNode : m_templateNode,
                             KLInvoicePredecessorGroupRec(row)});
        }
    } else {
        // An invoice without a base invoice ends the open one, so a later row with the same number
        // opens a new node.
        m_predecessorNode = -1;
        m_predecessorKey.clear();
    }
    // the invoice
    int parent = m_predecessorNode;
    // The invoice goes under the innermost open level: base invoice, else group, else template
    // section, else top level (-1).
    if (parent < 0)
        parent = m_groupNode;
    if (parent < 0)
        parent = m_templateNode;
    steps.push_back({newId(), parent, r});
    return steps;
}

// Places one row in a tree that already exists. The ids in existing, negative where there is no
// such node, replace the builder's state, so its earlier context is lost and add creates only the
// levels that are absent.
std::vector<TKLInvoiceNodeStep> TKLInvoiceNodeBuilder::addSingle(const TKLInvoiceRow &row, const TExisting &existing)
{
    // the context as the tree found it: a group that does not exist opens a new one
    m_templateKey = existing.templateNode >= 0 ? row.istemplateText : QString();
    m_templateNode = existing.templateNode;
    m_groupNode = existing.groupNode;
    m_groupKnown = existing.groupNode >= 0;
    m_groupKey = m_groupKnown ? KLInvoiceRowGroupKey(row, m_filter.GroupBy) : QString();
    m_predecessorNode = existing.predecessorNode;
    m_predecessorKey = existing.predecessorNode >= 0 ? row.rec.predecessor_invoicenumber : QString();
    // Without grouping there is no group node to find, yet the group has to count as known.
    // Otherwise add would take this row as the start of a group, drop the base-invoice node just
    // set and open a second one.
    if (m_filter.GroupBy == klgbivNone) {
        m_groupKnown = true;
        m_groupKey.clear();
    }
    std::vector<TKLInvoiceNodeStep> steps = add(row);
    if (existing.invoiceNode < 0)
        return steps;
    // the invoice's node stays and moves where a full read would put it
    TKLInvoiceNodeStep &invoice = steps.back();
    // The id drawn for the invoice is replaced by that of its existing node; the parent computed
    // by add stays.
    invoice.id = existing.invoiceNode;
    invoice.existing = true;
    return steps;
}

// Reads from the query's current record to its end, so the caller has to open and position it. The
// steps come without sums; those need KLInvoiceRecalcStepSums afterwards.
std::vector<TKLInvoiceNodeStep> KLInvoiceListSteps(TKLADQuery &query, const TKLInvoicesFilter &filter,
                                                   const TKLInvoiceNodeContext &context,
                                                   const std::function<bool(int rowsRead)> &progress)
{
    std::vector<TKLInvoiceNodeStep> steps;
    TKLInvoiceNodeBuilder builder(filter, context);
    const TKLInvoiceRowReader reader(query, context);
    TKLInvoiceRow row;
    int rows = 0;
    while (!query.Eof()) {
        reader.read(row);
        std::vector<TKLInvoiceNodeStep> more = builder.add(row);
        std::move(more.begin(), more.end(), std::back_inserter(steps));
        ++rows;
        // Returning false from progress stops the reading but keeps the rows so far, including the
        // current one, and the footer still follows.
        if (progress && !progress(rows))
            break;
        query.Next();
    }
    if (KLInvoiceListHasFooter(rows, filter)) {
        int id = 0;
        // The builder's counter is not used here, so the footer takes the highest id plus one:
        // after ids up to 7 it gets 8.
        for (const TKLInvoiceNodeStep &s : steps)
            id = std::max(id, s.id + 1);
        steps.push_back({id, -1, KLInvoiceFooterRec()});
    }
    return steps;
}

bool KLInvoiceListHasFooter(int rows, const TKLInvoicesFilter &filter)
{
    return rows > 0 && filter.FilterTemplate != klftOnlytemplates;
}

// ---- sums

void KLInvoiceRecalcGroupSums(const std::vector<TKLInvoiceSumEntry> &entries, const QDate &today)
{
    // One sum node per entry at the same index. Parents are indexes into entries, not node ids,
    // and -1 stands for the top level.
    std::vector<TInvoiceSumNode> nodes;
    nodes.reserve(entries.size());
    for (const TKLInvoiceSumEntry &e : entries) {
        TInvoiceSumNode n;
        n.parent = e.parent;
        n.currency_lcid = e.rec->currency_lcid;
        switch (e.rec->Nodetype) {
        case ntivInvoice: n.kind = TInvoiceSumNodeKind::Invoice; n.figures = KLInvoiceFiguresOf(*e.rec); break;
        case ntivFooter: n.kind = TInvoiceSumNodeKind::Footer; break;
        // Client, month, user-field, base-invoice and template nodes all add up in the same way.
        default: n.kind = TInvoiceSumNodeKind::Group; break;
        }
        nodes.push_back(n);
    }
    RecalcGroupSum(nodes, today);
    bool footerSeen = false;
    for (size_t i = 0; i < entries.size(); ++i) {
        TInvoiceRec &r = *entries[i].rec;
        const TInvoiceSumNode &n = nodes[i];
        // Invoices only feed the sums; their own amounts come from the row and must not be
        // overwritten.
        if (n.kind == TInvoiceSumNodeKind::Invoice)
            continue;
        if (n.kind == TInvoiceSumNodeKind::Footer) {
            // Only the first footer receives the totals; a further one keeps what it held.
            if (footerSeen)
                continue;
            footerSeen = true;
        }
        r.total = cur(n.sums.total);
        r.vat = cur(n.sums.vat);
        r.discount = cur(n.sums.discount);
        r.payment_received = cur(n.sums.payment_received);
        r.payment_remaining = cur(n.sums.payment_remaining);
        r.payment_prepaid = cur(n.sums.payment_prepaid);
        r.totalcount = n.sums.totalcount;
        r.duecount = n.sums.duecount;
        // The currency comes back from the calculation together with issamecurrency, so both have
        // to be taken over for the sums to be shown rightly.
        r.currency_lcid = n.currency_lcid;
        r.issamecurrency = n.issamecurrency;
    }
}

// Translates step ids into the indexes that KLInvoiceRecalcGroupSums expects. The entries point
// into steps, so the vector must not grow or shrink until the sums are written.
void KLInvoiceRecalcStepSums(std::vector<TKLInvoiceNodeStep> &steps, const QDate &today)
{
    QHash<int, int> indexOf;
    std::vector<TKLInvoiceSumEntry> entries;
    entries.reserve(steps.size());
    for (TKLInvoiceNodeStep &s : steps) {
        indexOf.insert(s.id, int(entries.size()));
        // One pass is enough because parents stand before their children: ids 10, 11, 12 become 0,
        // 1, 2, and a step with parent 11 gets 1. A parent id not met so far counts as top level.
        entries.push_back({&s.rec, s.parent >= 0 ? indexOf.value(s.parent, -1) : -1});
    }
    KLInvoiceRecalcGroupSums(entries, today);
}

// ---- what the tree hands out

QString KLInvoiceObjectText(const TInvoiceRec &rec)
{
    if (rec.Nodetype != ntivInvoice)
        return QString();
    // All texts go into a single arg call, which replaces the places at once; an invoice name that
    // itself contains "%4" stays as it is.
    return QStringLiteral("%1: [%2] %3 (%4)")
        .arg(rec.invoicedate > 0 ? DateToStr(rec.invoicedate) : QString(), rec.invoicenumber, rec.invoicename,
             KLBuildClientname(rec.clientname, 0));
}

// The keys under which an expanded node is remembered. They are taken from the data and not from
// node ids, which a new read assigns afresh; KLInvoiceExpandsFor compares them later.
QStringList KLInvoiceExpansionKeys(const TInvoiceRec &rec, const TKLInvoicesFilter &filter)
{
    QStringList keys;
    if (!rec.groupby.isEmpty())
        keys << rec.groupby;
    if (!rec.invoice_nr.isEmpty())
        keys << rec.invoice_nr;
    if (rec.Nodetype == ntivPredecessorInvoice && filter.GroupByPredecessor && !rec.predecessor_invoice_nr.isEmpty())
        keys << rec.predecessor_invoice_nr;
    if (rec.Nodetype == ntivTemplate && filter.GroupByTemplate() && !rec.groupbyTemplate.isEmpty())
        keys << rec.groupbyTemplate;
    return keys;
}

// Counterpart of KLInvoiceExpansionKeys. A template section is matched by its own key alone, other
// nodes by any of their four keys, so a base-invoice node is found by key or by number.
bool KLInvoiceExpandsFor(const TInvoiceRec &rec, const TKLInvoicesFilter &filter, const QStringList &keys)
{
    // Most node kinds leave some of these keys empty; the first test keeps an empty key from
    // matching an empty entry in the list.
    const auto held = [&keys](const QString &key) { return !key.isEmpty() && keys.contains(key); };
    if (rec.Nodetype == ntivTemplate)
        return filter.GroupByTemplate() && held(rec.groupbyTemplate);
    return held(rec.groupby) || held(rec.invoice_nr) || held(rec.groupbyPredecessor)
           || held(rec.predecessor_invoice_nr);
}

} // namespace kl
