/*
 * Turns the rows of the quotes query into a flat list of steps, each with a node id, a parent id
 * and a finished record, from which a tree can be built in order. TKLQuoteRowReader fills a row,
 * TKLQuoteNodeBuilder adds the group and template section the row needs and then the quote, and
 * KLQuoteListSteps drives both and closes with the footer. A new parent comes before its children,
 * and a parent of -1 means the top level. Sums are a separate pass over the finished steps: until
 * it has run, group and footer records hold no amounts.
 */
#include "quotelistnodes.h"

#include "commercemoney.h"
#include "quotesums.h"
#include "currencies.h"
#include "enumcaptions.h"
#include "kladquery.h"
#include "listrowcolumns.h"
#include "kl_sysutils.h"
#include "objectnames.h"
#include "sysconfiguration.h"
#include "userfieldcaptions.h"

#include <QHash>

#include <algorithm>

namespace kl {

namespace {

constexpr char16_t kNoContent[] = u"< ohne Inhalt >";
constexpr char16_t kNoneKey[] = u"{11111111-1111-1111-1111-111111111111}";
constexpr char16_t kZeroKey[] = u"{00000000-0000-0000-0000-000000000000}";

TKLCurrency cur(Currency value) { return TKLCurrency{value}; }

// All days of a month share one key, so 5 and 28 March 2024 both give "202403". Unset dates give
// an empty key and meet in one group.
QString monthKey(TDateTime value) { return value > 0 ? FormatDateTime(QStringLiteral("yyyymm"), value) : QString(); }

} // namespace

TKLQuoteNodeContext KLCurrentQuoteNodeContext()
{
    // Whatever cannot be read keeps the default of the context, so the result is usable without
    // captions or system settings.
    TKLQuoteNodeContext context;
    QString text;
    if (KLReadUserfieldsQuotes(text))
        context.userfieldCaptions = KLUserfieldsSplit(text);
    if (const TSysConfiguration *sys = KLSysConfiguration())
        context.systemRoundMode = sys->invoice_roundmode;
    return context;
}

// ---- reading rows

// The positions by column name, and by the address of the name's literal
// once a name was looked up (a row reads some thirty columns).
struct TKLQuoteRowReader::Columns : TKLListRowColumns {
    using TKLListRowColumns::TKLListRowColumns;
};

// The column positions are looked up for this query, which is kept by reference: it must outlive
// the reader and keep its columns.
TKLQuoteRowReader::TKLQuoteRowReader(TKLADQuery &query, TKLQuoteNodeContext context)
    : m_query(query), m_context(std::move(context)), m_columns(new Columns(query))
{
}

TKLQuoteRowReader::~TKLQuoteRowReader() = default;

void TKLQuoteRowReader::read(TKLQuoteRow &row) const
{
    const Columns &c = *m_columns;

    TQuoteRec &r = row.rec;
    // The caller reuses one row for the whole read, so the record is cleared first and no field of
    // the previous quote stays behind.
    r = TQuoteRec{};
    r.Nodetype = ntqQuote;
    r.nodeimageindex = 190;
    r.quote_nr = c.text("quote_nr");
    r.client_nr = c.text("client_nr");
    const QString project = c.text("project_nr");
    // Empty, none and zero key all mean "no project" and are stored as an empty string, so later
    // code has a single case to test.
    r.project_nr = project.isEmpty() || project.compare(QString::fromUtf16(kNoneKey), Qt::CaseInsensitive) == 0
                           || project == QString::fromUtf16(kZeroKey)
                       ? QString()
                       : project;
    r.quotename = c.text("quotename");
    r.quotecomment = c.text("quotecomment");
    r.nodecomment = r.quotecomment;
    r.quotenumber = c.text("quotenumber");
    r.quotedate = c.moment("quotedate");
    const TKLField *istemplate = c.field("istemplate");
    r.istemplate = istemplate && istemplate->AsInteger() != 0;
    // Keeps apart what the flag above merges: NULL or a missing column gives an empty text, a
    // stored 0 gives "0". The builder opens a section only for a text that is not empty.
    row.istemplateText = istemplate && !istemplate->IsNull() ? QString::number(istemplate->AsInteger()) : QString();
    r.printcolumns = c.text("printcolumns");
    // A stored value is forced into 0 to 1 before the cast, so 5 becomes 1 and the enum stays in
    // range. The system's mode applies only when the query has no such column.
    r.vatmode = c.field("vatmode") ? static_cast<TKLInvoiceRoundMode>(std::clamp(c.number("vatmode"), 0, 1))
                                 : m_context.systemRoundMode;
    r.state = c.number("state");
    r.discountpercentage = float(c.real("discountpercentage"));
    r.isreadonly = c.number("isreadonly") != 0;
    r.total = cur(c.money("total"));
    r.vat = cur(c.money("vat"));
    // a NULL total before discount reads as 0: not stored
    r.discount = cur(QuoteDiscountAmount(r.total.value, c.money("totalbeforediscount"), c.real("discountpercentage")));
    r.date_printed = c.moment("date_printed");
    r.date_reminder = c.moment("date_reminder");
    r.date_accepted = c.moment("date_accepted");
    r.date_declined = c.moment("date_declined");
    r.date_created = c.moment("date_created");
    r.clientname = c.text("clientname");
    // Tells whether the query delivers the column at all, not whether this row has a currency.
    row.has_currency = c.field("currency_lcid") != nullptr;
    r.currency_lcid = c.number("currency_lcid");
    row.client_color = c.field("client_color") ? c.field("client_color")->AsLargeInt() : 0;
    QString *userdefs[] = {&r.userdef1, &r.userdef2, &r.userdef3, &r.userdef4, &r.userdef5,
                           &r.userdef6, &r.userdef7, &r.userdef8, &r.userdef9, &r.userdef10};
    static const char *const names[] = {"userdefined1", "userdefined2", "userdefined3", "userdefined4",
                                        "userdefined5", "userdefined6", "userdefined7", "userdefined8",
                                        "userdefined9", "userdefined10"};
    for (int n = 0; n < 10; ++n) {
        // Kept twice: the array lets the grouping pick a field by number, the named members serve
        // the cells. The two tables above must stay in the same order.
        row.userdefined[size_t(n)] = c.text(names[n]);
        *userdefs[n] = row.userdefined[size_t(n)];
    }
}

// ---- groups

QString KLQuoteRowGroupKey(const TKLQuoteRow &row, TqvKLTreeQuoteGroupBy groupBy)
{
    // Two rows belong to the same group exactly when this key is equal, compared with case.
    const TQuoteRec &r = row.rec;
    switch (groupBy) {
    case klgbqNone: return QString();
    // The name is the key and not client_nr, so clients of the same name fall into one group.
    case klgbqClient: return r.clientname;
    case klgbqMonthQuote: return monthKey(r.quotedate);
    case klgbqState: return QString::number(r.state);
    default: {
        const int n = KLQuoteGroupByUserfield(groupBy);
        if (n < 1)
            return QString();
        // NULL, empty and all-blank values become one "no content" group, and " Nord " joins
        // "Nord".
        const QString value = row.userdefined[size_t(n - 1)].trimmed();
        return value.isEmpty() ? QString::fromUtf16(kNoContent) : value;
    }
    }
}

// Builds the group from the first row that needs it; later rows of the group change nothing in it.
// An empty result means the list has no group level, and the quote goes to the top.
std::optional<TQuoteRec> KLQuoteGroupRec(const TKLQuoteRow &row, TqvKLTreeQuoteGroupBy groupBy,
                                         const TKLQuoteNodeContext &context)
{
    if (groupBy == klgbqNone || int(groupBy) >= EnumCount<TqvKLTreeQuoteGroupBy>)
        return std::nullopt;
    const TQuoteRec &r = row.rec;
    TQuoteRec g;
    g.nodeimageindex = -1;
    // Starts as true because the sum cells show a blank when it is false; the sum pass replaces it
    // with the real answer.
    g.issamecurrency = true;
    g.groupby = KLQuoteRowGroupKey(row, groupBy);
    switch (groupBy) {
    case klgbqClient:
        g.Nodetype = ntqClient;
        g.clientname = r.clientname;
        g.groupbytext = r.clientname;
        g.client_nr = r.client_nr;
        // Without the column the group keeps the record's default currency.
        if (row.has_currency)
            g.currency_lcid = r.currency_lcid;
        g.nodecolor = TKLNodeColor(row.client_color);
        return g;
    case klgbqMonthQuote:
        g.Nodetype = ntqMastergroup;
        // The date of the first row stands for the whole month, so date sorting can place the
        // group.
        g.quotedate = r.quotedate;
        g.groupbytext = r.quotedate > 0 ? FormatDateTime(QStringLiteral("mmmm yyyy"), r.quotedate) : QString();
        return g;
    case klgbqState:
        g.Nodetype = ntqMastergroup;
        g.quotedate = r.quotedate;
        g.state = r.state;
        g.groupbytext = KLGetQuoteStatetext(r.state);
        return g;
    default:
        g.Nodetype = ntqMastergroup;
        // groupby already holds the trimmed value or the "no content" text, so a caption "Region"
        // with the value " Nord " reads "Region: Nord".
        g.groupbytext = KLGetUserfieldCaption(context.userfieldCaptions, KLQuoteGroupByUserfield(groupBy))
                        + QStringLiteral(": ") + g.groupby;
        return g;
    }
}

TQuoteRec KLQuoteTemplateSectionRec(const TKLQuoteRow &row)
{
    TQuoteRec g;
    g.Nodetype = ntqTemplate;
    g.nodeimageindex = 298;
    g.issamecurrency = true;
    g.groupbyTemplate = row.istemplateText;
    g.groupbytext = row.istemplateText;
    // The flag decides between the labels for templates and quotes in KLQuoteCellText; groupbytext
    // holds only the raw "0" or "1".
    g.istemplate = row.istemplateText.toInt() != 0;
    return g;
}

TQuoteRec KLQuoteFooterRec()
{
    TQuoteRec f;
    f.Nodetype = ntqFooter;
    f.nodeimageindex = -1;
    f.issamecurrency = true;
    f.nodetext = QStringLiteral("Summe:");
    return f;
}

// ---- the builder

TKLQuoteNodeBuilder::TKLQuoteNodeBuilder(const TKLQuotesFilter &filter, TKLQuoteNodeContext context, int firstId)
    : m_filter(filter), m_context(std::move(context)), m_nextId(firstId)
{
}

// Returns one to three steps: a new group, a new section, and the quote, which is always last.
// With ids counting from 0, a first row of group A and section "0" gives group 0, section 1 below
// it and quote 2 below the section; a next row of A with "1" gives section 3 below group 0 and
// quote 4 below that.
std::vector<TKLQuoteNodeStep> TKLQuoteNodeBuilder::add(const TKLQuoteRow &row)
{
    std::vector<TKLQuoteNodeStep> steps;
    // the group: the rows arrive ordered by the group column, but a server
    // may sort NULL apart from blank values or mix the cases of a name, so a
    // key met before goes back to its group
    const QString key = KLQuoteRowGroupKey(row, m_filter.GroupBy);
    // Rows of the same group usually follow each other, so the map is asked only when the key
    // changes. The known flag is needed because an empty key is a valid key and would otherwise
    // look like "no change" on the first row.
    if (!m_groupKnown || key != m_groupKey) {
        m_groupKey = key;
        m_groupKnown = true;
        if (const auto known = m_groups.constFind(key); known != m_groups.cend()) {
            m_groupNode = known.value();
        } else if (std::optional<TQuoteRec> g = KLQuoteGroupRec(row, m_filter.GroupBy, m_context)) {
            m_groupNode = newId();
            // Entered in the map together with the step, so each key opens its group only once.
            m_groups.insert(key, m_groupNode);
            steps.push_back({m_groupNode, -1, std::move(*g)});
        } else {
            // Ungrouped lists come here; -1 then serves as the parent of the quotes and as the key
            // of their sections.
            m_groupNode = -1;
        }
    }
    // the template section of the group (templates and quotes of one group
    // arrive mixed, so each group keeps its sections)
    int parent = m_groupNode;
    if (m_filter.GroupByTemplate() && !row.istemplateText.isEmpty()) {
        // Sections are held per group node, so "1" under client A and "1" under client B are two
        // nodes.
        QHash<QString, int> &sections = m_sections[m_groupNode];
        auto found = sections.constFind(row.istemplateText);
        if (found == sections.cend()) {
            const int id = newId();
            steps.push_back({id, m_groupNode, KLQuoteTemplateSectionRec(row)});
            found = sections.insert(row.istemplateText, id);
        }
        parent = found.value();
    }
    TQuoteRec rec = row.rec;
    // The quote carries the key of its group, which KLQuoteExpansionKey and KLQuoteExpandsFor
    // read.
    rec.groupby = key;
    steps.push_back({newId(), parent, std::move(rec)});
    return steps;
}

// Places one quote in a tree that is already there: the state is replaced by the nodes the caller
// found, then add does its normal work. A negative id in existing means that node is not there.
std::vector<TKLQuoteNodeStep> TKLQuoteNodeBuilder::addSingle(const TKLQuoteRow &row, const TExisting &existing)
{
    // the context as the tree found it: a group that does not exist opens a new one
    m_groups.clear();
    m_sections.clear();
    m_groupNode = existing.groupNode;
    // When grouping is on and no group was found this stays false, which forces add to look for
    // the key and open the group.
    m_groupKnown = existing.groupNode >= 0 || m_filter.GroupBy == klgbqNone;
    m_groupKey = m_groupKnown ? KLQuoteRowGroupKey(row, m_filter.GroupBy) : QString();
    if (existing.groupNode >= 0)
        m_groups.insert(m_groupKey, existing.groupNode);
    // With the section entered in the map, add finds it and uses it as the parent instead of
    // opening another one.
    if (existing.templateNode >= 0)
        m_sections[m_groupNode].insert(row.istemplateText, existing.templateNode);
    std::vector<TKLQuoteNodeStep> steps = add(row);
    if (existing.quoteNode < 0)
        return steps;
    // the quote's node stays and moves where a full read would put it
    TKLQuoteNodeStep &quote = steps.back();
    // The last step is the quote; its fresh id is dropped for the one the tree already uses, and
    // the mark tells the caller to move that node, not to create one.
    quote.id = existing.quoteNode;
    quote.existing = true;
    return steps;
}

std::vector<TKLQuoteNodeStep> KLQuoteListSteps(TKLADQuery &query, const TKLQuotesFilter &filter,
                                               const TKLQuoteNodeContext &context,
                                               const std::function<bool(int rowsRead)> &progress)
{
    std::vector<TKLQuoteNodeStep> steps;
    TKLQuoteNodeBuilder builder(filter, context);
    const TKLQuoteRowReader reader(query, context);
    TKLQuoteRow row;
    int rows = 0;
    // Kept one above the highest id seen, so the footer gets an id no other step has.
    int nextId = 0;
    while (!query.Eof()) {
        reader.read(row);
        std::vector<TKLQuoteNodeStep> more = builder.add(row);
        for (TKLQuoteNodeStep &s : more) {
            nextId = std::max(nextId, s.id + 1);
            steps.push_back(std::move(s));
        }
        ++rows;
        // Asked after the row was added, so a stop keeps that row, and the footer still follows
        // for what was read.
        if (progress && !progress(rows))
            break;
        query.Next();
    }
    if (KLQuoteListHasFooter(rows, filter))
        steps.push_back({nextId, -1, KLQuoteFooterRec()});
    return steps;
}

bool KLQuoteListHasFooter(int rows, const TKLQuotesFilter &filter)
{
    // No footer for an empty list, nor for a list of templates only.
    return rows > 0 && filter.FilterTemplate != klftOnlytemplates;
}

// ---- sums

void KLQuoteRecalcGroupSums(const std::vector<TKLQuoteSumEntry> &entries)
{
    // A plain copy for RecalcGroupSum, in the same order as the entries: parent is an index into
    // this list, and the results are read back by position.
    std::vector<TQuoteSumNode> nodes;
    nodes.reserve(entries.size());
    for (const TKLQuoteSumEntry &e : entries) {
        const TQuoteRec &r = *e.rec;
        TQuoteSumNode n;
        n.parent = e.parent;
        n.currency_lcid = r.currency_lcid;
        switch (r.Nodetype) {
        case ntqQuote:
            n.kind = TQuoteSumNodeKind::Quote;
            // A quote with a total of 90 and a discount of 10 goes in with 100 before discount.
            n.quoteTotal = r.total.value;
            n.quoteVat = r.vat.value;
            // the record keeps its discount: the total before discount it stands for
            n.quoteTotalBeforeDiscount = MoneyAdd(r.total.value, r.discount.value);
            n.discountpercentage = r.discountpercentage;
            n.state = r.state;
            break;
        // Currency 0 clears what an earlier pass left in the record; the sums fill it in again for
        // footer and groups.
        case ntqFooter: n.kind = TQuoteSumNodeKind::Footer; n.currency_lcid = 0; break;
        default: n.kind = TQuoteSumNodeKind::Group; n.currency_lcid = 0; break;
        }
        nodes.push_back(n);
    }
    RecalcGroupSum(nodes);
    bool footerSeen = false;
    for (size_t i = 0; i < entries.size(); ++i) {
        TQuoteRec &r = *entries[i].rec;
        const TQuoteSumNode &n = nodes[i];
        // Quotes are input only, so their records stay untouched and the pass can be repeated.
        if (n.kind == TQuoteSumNodeKind::Quote)
            continue;
        if (n.kind == TQuoteSumNodeKind::Footer) {
            // Only the first footer receives the sums; a further one keeps what it had.
            if (footerSeen)
                continue;
            footerSeen = true;
        }
        r.total = cur(n.total);
        r.vat = cur(n.vat);
        r.discount = cur(n.discount);
        r.totalcount = n.totalcount;
        r.duecount = n.duecount;
        r.currency_lcid = n.currency_lcid;
        r.issamecurrency = n.issamecurrency;
    }
}

void KLQuoteRecalcStepSums(std::vector<TKLQuoteNodeStep> &steps)
{
    QHash<int, int> indexOf;
    std::vector<TKLQuoteSumEntry> entries;
    entries.reserve(steps.size());
    for (TKLQuoteNodeStep &s : steps) {
        indexOf.insert(s.id, int(entries.size()));
        // The parent id is turned into its position, which works because parents stand earlier in
        // the list. A parent that is not among the steps gives -1 and the node counts as top
        // level. The entries point into steps, so it must not grow or shrink before the sums are
        // done.
        entries.push_back({&s.rec, s.parent >= 0 ? indexOf.value(s.parent, -1) : -1});
    }
    KLQuoteRecalcGroupSums(entries);
}

// ---- what the tree hands out

QString KLQuoteObjectText(const TQuoteRec &rec)
{
    if (rec.Nodetype != ntqQuote)
        return QString();
    // The four texts go into one arg call, so a "%1" inside a quote's name stays as typed. An
    // undated quote starts directly with ": [".
    return QStringLiteral("%1: [%2] %3 (%4)")
        .arg(rec.quotedate > 0 ? DateToStr(rec.quotedate) : QString(), rec.quotenumber, rec.quotename,
             KLBuildClientname(rec.clientname, 0));
}

QString KLQuoteExpansionKey(const TQuoteRec &rec)
{
    // For a quote in a group this is the group's key; quote_nr serves only where the key is empty.
    return !rec.groupby.isEmpty() ? rec.groupby : rec.quote_nr;
}

bool KLQuoteExpandsFor(const TQuoteRec &rec, const QStringList &keys)
{
    // Empty values are tested first, so an empty string among the keys does not expand every node
    // without a group key. Unlike KLQuoteExpansionKey, a grouped quote is also found by its own
    // quote_nr.
    if (!rec.groupby.isEmpty() && keys.contains(rec.groupby))
        return true;
    return !rec.quote_nr.isEmpty() && keys.contains(rec.quote_nr);
}

} // namespace kl
