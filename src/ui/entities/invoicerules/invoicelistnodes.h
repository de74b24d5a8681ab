#pragma once
// The nodes of the invoice list without a tree control: each row of the
// list's statement becomes an invoice record (TInvoiceRec) with its amounts,
// placed under a template section (only while templates and invoices are
// both listed), a group (client, month written, due or paid, user field) and
// a base-invoice group (with GroupByPredecessor), each opened whenever the
// row's key differs from the one before. The tree only creates the nodes the
// builder names and hangs the records into them, so all of it is tested
// without a window. Also the group and footer sums over the records, the
// state of a record, the caption of a focused invoice and the expansion keys.

#include "invoicelisttypes.h"

#include "invoiceamounts.h"
#include "treerecords_clients.h"

#include <QDate>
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

struct TKLInvoiceRow {
    TInvoiceRec rec;              // the invoice record (kind ntivInvoice, image 19, amounts computed)
    qint64 client_color = 0;      // the client's colour (the client group's node colour)
    QString istemplateText;       // the row's istemplate as text; empty when NULL
    std::array<QString, 9> userdefined; // userdefined1..9 as read (empty when absent)
    bool has_currency = false;    // the statement had currency_lcid
};

// What the records are built with besides the row.
struct TKLInvoiceNodeContext {
    QStringList userfieldCaptions;                // the "userfields_invoices" lines
    TKLInvoiceRoundMode systemRoundMode = klivrmRoundItems; // invoice_roundmode, for rows without vatmode
};

// The context of the program: the "userfields_invoices" setting and the
// system's round mode.
TKLInvoiceNodeContext KLCurrentInvoiceNodeContext();

// Reads the current row of an open query; column positions are looked up
// once, by name in any case; optional columns are read only when present.
class TKLInvoiceRowReader {
public:
    TKLInvoiceRowReader(TKLADQuery &query, TKLInvoiceNodeContext context);
    ~TKLInvoiceRowReader();
    void read(TKLInvoiceRow &row) const;

private:
    struct Columns;
    TKLADQuery &m_query;
    TKLInvoiceNodeContext m_context;
    std::unique_ptr<Columns> m_columns;
};

// The figures of a record for the amount and state rules of invoiceamounts.
TInvoiceFigures KLInvoiceFiguresOf(const TInvoiceRec &rec);
// Fills discount, skonto, grand total and remaining amount from the stored figures.
void KLInvoiceComputeAmounts(TInvoiceRec &rec);
// The state of an invoice record (cancelled, paid, open, due) on the day.
TInvoiceState KLInvoiceRecState(const TInvoiceRec &rec, const QDate &today);

// ---- groups

// The group key of the row for the grouping: client name; "yyyymm" of the
// invoice, due or payment date (empty without a date); the user field's
// trimmed value or "< ohne Inhalt >"; empty for klgbivNone.
QString KLInvoiceRowGroupKey(const TKLInvoiceRow &row, TqvKLTreeInvoiceGroupBy groupBy);
// The group record of the row (client or master group), none for klgbivNone.
std::optional<TInvoiceRec> KLInvoiceGroupRec(const TKLInvoiceRow &row, TqvKLTreeInvoiceGroupBy groupBy,
                                             const TKLInvoiceNodeContext &context);
// The base-invoice group record and the template section record of the row.
TInvoiceRec KLInvoicePredecessorGroupRec(const TKLInvoiceRow &row);
TInvoiceRec KLInvoiceTemplateSectionRec(const TKLInvoiceRow &row);
// The footer record ("Summe:").
TInvoiceRec KLInvoiceFooterRec();

// ---- the records of a read, in tree order

// One node to create (or, in single-item mode, the invoice's node to place):
// `id` names it for later steps, `parent` is the id of the node it goes
// under (-1: the root).
struct TKLInvoiceNodeStep {
    int id = -1;
    int parent = -1;
    TInvoiceRec rec;
    bool existing = false;       // the invoice's node exists and is moved (single-item mode)
};

// Turns rows into steps, keeping the group context (template, group and
// base-invoice keys and nodes) of one read or one single-item refresh.
class TKLInvoiceNodeBuilder {
public:
    TKLInvoiceNodeBuilder(const TKLInvoicesFilter &filter, TKLInvoiceNodeContext context, int firstId = 0);
    // The steps of the next row in list mode (groups in front of the invoice).
    std::vector<TKLInvoiceNodeStep> add(const TKLInvoiceRow &row);

    // Single-item mode: the existing nodes the row may join, found by the
    // tree (ids of its own choosing, -1: none), and the invoice's existing
    // node (-1: a new one). The steps create what is missing; the last step
    // is the invoice, `existing` when it is moved rather than created (its
    // parent is where a full read would put it).
    struct TExisting {
        int groupNode = -1;          // first client or master group with the row's group key
        int predecessorNode = -1;    // base-invoice group of the row's number under that group
        int templateNode = -1;       // template section of the row's istemplate
        int invoiceNode = -1;
    };
    std::vector<TKLInvoiceNodeStep> addSingle(const TKLInvoiceRow &row, const TExisting &existing);

    const TKLInvoicesFilter &filter() const { return m_filter; }

private:
    int newId() { return m_nextId++; }
    TKLInvoicesFilter m_filter;
    TKLInvoiceNodeContext m_context;
    int m_nextId = 0;
    QString m_templateKey;
    int m_templateNode = -1;
    QString m_groupKey;
    int m_groupNode = -1;
    bool m_groupKnown = false;
    QString m_predecessorKey;
    int m_predecessorNode = -1;
};

// The steps of a whole read from the query's current row to its end and,
// when there are any and the list is not templates only, the footer at the
// root last. The progress is told the rows read after each row; false stops
// the read there (the rows read so far stay, the footer is added).
std::vector<TKLInvoiceNodeStep> KLInvoiceListSteps(TKLADQuery &query, const TKLInvoicesFilter &filter,
                                                   const TKLInvoiceNodeContext &context,
                                                   const std::function<bool(int rowsRead)> &progress = {});
// Whether a read of that many invoice rows ends with a footer.
bool KLInvoiceListHasFooter(int rows, const TKLInvoicesFilter &filter);

// ---- sums

// One record of the tree in tree order with the index of its parent in the
// list (-1: root level).
struct TKLInvoiceSumEntry {
    TInvoiceRec *rec = nullptr;
    int parent = -1;
};
// Recomputes the sums, counts and currency flags of every group and of the
// footer (RecalcGroupSum of invoiceamounts) and writes them into the records.
void KLInvoiceRecalcGroupSums(const std::vector<TKLInvoiceSumEntry> &entries, const QDate &today);
// The same over the steps of a read (in their order, parents by id).
void KLInvoiceRecalcStepSums(std::vector<TKLInvoiceNodeStep> &steps, const QDate &today);

// ---- what the tree hands out

// "%s: [%s] %s (%s)" with the invoice date, number, name and client name for
// an invoice record; empty otherwise.
QString KLInvoiceObjectText(const TInvoiceRec &rec);
// The keys SaveExpansionState keeps for an expanded node.
QStringList KLInvoiceExpansionKeys(const TInvoiceRec &rec, const TKLInvoicesFilter &filter);
// Whether RestoreExpansionState expands the node for the kept keys.
bool KLInvoiceExpandsFor(const TInvoiceRec &rec, const TKLInvoicesFilter &filter, const QStringList &keys);

} // namespace kl
