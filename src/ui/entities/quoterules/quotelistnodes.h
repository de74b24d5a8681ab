#pragma once
// The nodes of the quote list without a tree control: each row of the
// list's statement becomes a quote record (TQuoteRec) with its amounts,
// placed under a group (client, month written, state, user field) and a
// template section (only while templates and quotes are both listed), each
// opened whenever the row's key differs from the one before. The tree only
// creates the nodes the builder names and hangs the records into them, so
// all of it is tested without a window. Also the group and footer sums over
// the records, the caption of a focused quote and the expansion keys.
//
// The discount of a quote is what its stored total before the discount
// exceeds its total (the total is kept after the discount); a quote that
// has no total before the discount stored (NULL, or the column's default 0)
// takes total x rate / 100 (QuoteDiscountAmount). The sums are those of
// RecalcGroupSum over the quote sum nodes.

#include "quotelisttypes.h"

#include "treerecords_clients.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kl {

class TKLADQuery;

// ---- one row of the statement

struct TKLQuoteRow {
    TQuoteRec rec;                 // the quote record (kind ntqQuote, image 190, discount computed)
    qint64 client_color = 0;       // the client's colour (the client group's node colour)
    QString istemplateText;        // the row's istemplate as text; empty when NULL
    std::array<QString, 10> userdefined; // userdefined1..10 as read (empty when absent)
    bool has_currency = false;     // the statement had currency_lcid
};

// What the records are built with besides the row.
struct TKLQuoteNodeContext {
    QStringList userfieldCaptions;                          // the "userfields_quotes" lines
    TKLInvoiceRoundMode systemRoundMode = klivrmRoundItems; // invoice_roundmode, for rows without vatmode
};

// The context of the program: the "userfields_quotes" setting and the
// system's round mode.
TKLQuoteNodeContext KLCurrentQuoteNodeContext();

// Reads the current row of an open query; column positions are looked up
// once, by name in any case; optional columns are read only when present.
class TKLQuoteRowReader {
public:
    TKLQuoteRowReader(TKLADQuery &query, TKLQuoteNodeContext context);
    ~TKLQuoteRowReader();
    void read(TKLQuoteRow &row) const;

private:
    struct Columns;
    TKLADQuery &m_query;
    TKLQuoteNodeContext m_context;
    std::unique_ptr<Columns> m_columns;
};

// ---- groups

// The group key of the row for the grouping: client name; "yyyymm" of the
// quote date; the state as text; the user field's trimmed value or
// "< ohne Inhalt >"; empty for klgbqNone.
QString KLQuoteRowGroupKey(const TKLQuoteRow &row, TqvKLTreeQuoteGroupBy groupBy);
// The group record of the row (client or master group), none for klgbqNone.
std::optional<TQuoteRec> KLQuoteGroupRec(const TKLQuoteRow &row, TqvKLTreeQuoteGroupBy groupBy,
                                         const TKLQuoteNodeContext &context);
// The template section record of the row.
TQuoteRec KLQuoteTemplateSectionRec(const TKLQuoteRow &row);
// The footer record ("Summe:").
TQuoteRec KLQuoteFooterRec();

// ---- the records of a read, in tree order

// One node to create (or, in single-item mode, the quote's node to place):
// `id` names it for later steps, `parent` is the id of the node it goes
// under (-1: the root).
struct TKLQuoteNodeStep {
    int id = -1;
    int parent = -1;
    TQuoteRec rec;
    bool existing = false;         // the quote's node exists and is moved (single-item mode)
};

// Turns rows into steps, keeping the group context (group and template
// keys and nodes) of one read or one single-item refresh.
class TKLQuoteNodeBuilder {
public:
    TKLQuoteNodeBuilder(const TKLQuotesFilter &filter, TKLQuoteNodeContext context, int firstId = 0);
    // The steps of the next row in list mode (groups in front of the quote).
    std::vector<TKLQuoteNodeStep> add(const TKLQuoteRow &row);

    // Single-item mode: the existing nodes the row may join, found by the
    // tree (ids of its own choosing, -1: none), and the quote's existing
    // node (-1: a new one). The steps create what is missing; the last step
    // is the quote, `existing` when it is moved rather than created.
    struct TExisting {
        int groupNode = -1;          // first client or master group with the row's group key
        int templateNode = -1;       // template section of the row's istemplate under that group
        int quoteNode = -1;
    };
    std::vector<TKLQuoteNodeStep> addSingle(const TKLQuoteRow &row, const TExisting &existing);

    const TKLQuotesFilter &filter() const { return m_filter; }

private:
    int newId() { return m_nextId++; }
    TKLQuotesFilter m_filter;
    TKLQuoteNodeContext m_context;
    int m_nextId = 0;
    QString m_groupKey;
    int m_groupNode = -1;
    bool m_groupKnown = false;
    QHash<QString, int> m_groups;                  // the groups made so far by key
    QHash<int, QHash<QString, int>> m_sections;    // the template sections of each group by istemplate text
};

// The steps of a whole read from the query's current row to its end and,
// when there are any and the list is not templates only, the footer at the
// root last. The progress is told the rows read after each row; false stops
// the read there (the rows read so far stay, the footer is added).
std::vector<TKLQuoteNodeStep> KLQuoteListSteps(TKLADQuery &query, const TKLQuotesFilter &filter,
                                               const TKLQuoteNodeContext &context,
                                               const std::function<bool(int rowsRead)> &progress = {});
// Whether a read of that many quote rows ends with a footer.
bool KLQuoteListHasFooter(int rows, const TKLQuotesFilter &filter);

// ---- sums

// One record of the tree in tree order with the index of its parent in the
// list (-1: root level).
struct TKLQuoteSumEntry {
    TQuoteRec *rec = nullptr;
    int parent = -1;
};
// Recomputes the sums, counts and currency flags of every group and of the
// footer: each quote adds to its direct parent (count, offered count) and to
// the footer while all quotes so far share one currency.
void KLQuoteRecalcGroupSums(const std::vector<TKLQuoteSumEntry> &entries);
// The same over the steps of a read (in their order, parents by id).
void KLQuoteRecalcStepSums(std::vector<TKLQuoteNodeStep> &steps);

// ---- what the tree hands out

// "%s: [%s] %s (%s)" with the quote date, number, name and client name for
// a quote record; empty otherwise.
QString KLQuoteObjectText(const TQuoteRec &rec);
// The key SaveExpansionState keeps for a node (its group key, else its quote
// key; empty: none).
QString KLQuoteExpansionKey(const TQuoteRec &rec);
// Whether RestoreExpansionState expands the node for the kept keys.
bool KLQuoteExpandsFor(const TQuoteRec &rec, const QStringList &keys);

} // namespace kl
