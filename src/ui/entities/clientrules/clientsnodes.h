#pragma once
// The nodes of the client list without a tree control: each row of the
// list's statement becomes a client record (TClientRec), with a group record
// in front of it whenever the row's group key differs from the one before;
// rows the list leaves out (another currency, a category the category search
// does not name) give nothing. The tree only hangs the records it is handed
// into its nodes, so everything here is tested without a window. Also the
// all-clients record, the caption of a focused client and the keys lists the
// tree hands out.

#include "clientsquery.h"
#include "clienttreetypes.h"
#include "treerecords_clients.h"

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

struct TKLClientRow {
    QString client_nr;
    QString clientname;
    QString info;                    // the comment
    int clientid = 0;
    QString clientreference;
    bool active = false;
    int relationstate = 0;
    TDateTime relationstatedate = 0;
    QString relationcomment;
    int securitylevel = 0;
    qint64 color = 0;
    QString groupname;               // the workgroup's name (workgroup variant)
    QString created_workgroup_nr;
    TDateTime date_created = 0;
    int currency_lcid = 0;
    QString pricetable_id_nr;
    QString maincontact_nr;
    std::array<QString, 10> userdefined;
    QString categoryname;            // grouping by category
    QString clientcategory_nr;
    // the main contact (column 17 shown)
    QString firstname_contact, lastname_contact, title_contact;
    int salutation_contact = 0;
    // which of the optional columns the statement had
    bool has_groupname = false;
    bool has_category = false;
    bool has_contact = false;
    bool has_pricetable = false;
    bool has_userdefined = false;
};

// Reads the current row of an open query into a row; the column positions
// are looked up once, by name in any case.
class TKLClientRowReader {
public:
    explicit TKLClientRowReader(TKLADQuery &query);
    ~TKLClientRowReader();
    void read(TKLClientRow &row) const;

private:
    struct Columns;
    TKLADQuery &m_query;
    std::unique_ptr<Columns> m_columns;
};

// Every row from the query's current one to its end; the progress is told
// the rows read every 10 rows up to 1000 rows and every 100 rows after;
// false stops the read there and keeps the rows read so far.
std::vector<TKLClientRow> KLReadClientRows(TKLADQuery &query, const std::function<bool(int rowsRead)> &progress = {});

// ---- the texts the records take

// What the records are built with besides the row: the installation's
// switches and the texts of other parts of the suite (unset: empty text).
struct TKLClientNodeContext {
    bool workgroupModeActive = false;
    bool priceTablesModule = false;
    // the currency of a price table (with the module on)
    std::function<int(const QString &pricetable_nr)> pricetableCurrency;
    std::function<QString(int securitylevel)> securitylevelText;
    std::function<QString(int lcid)> currencySymbol;
    QStringList userfieldCaptions;   // the "userfields" lines (see KLGetUserfieldCaption)
};

// The context of the program: the suite's security-level texts, currency
// symbols, price-table currencies and the "userfields" setting.
TKLClientNodeContext KLCurrentClientNodeContext();

// The currency a client row carries: the price table's with the module on and
// the column read, else its own when it differs from the currency filter, else 0.
int KLClientRowCurrency(const TKLClientRow &row, const TKLClientsFilter &filter, const TKLClientNodeContext &context);

// Whether the row is listed at all: a currency filter with price tables
// leaves out the rows of another currency; grouping by category with a
// category search leaves out the rows whose category does not contain the
// search text (case-sensitive).
bool KLClientRowListed(const TKLClientRow &row, const TKLClientsFilter &filter, const TKLClientNodeContext &context);

struct TKLClientGroup {
    QString key;
    QString caption;
};
// The group key and caption of the row for the grouping in effect; none without grouping.
std::optional<TKLClientGroup> KLClientRowGroup(const TKLClientRow &row, const TKLClientsFilter &filter,
                                               TqvKLTreeClientsGroupBy groupBy,
                                               const TKLClientNodeContext &context);

// The client record of a row (group key set when grouped).
TClientRec KLClientRecFromRow(const TKLClientRow &row, const TKLClientsFilter &filter, const QString &groupKey,
                              const TKLClientNodeContext &context);
// The group record of a group (security level, workgroup and currency groups
// carry their value as well).
TClientRec KLClientGroupRec(const TKLClientGroup &group, const TKLClientRow &row, TqvKLTreeClientsGroupBy groupBy,
                            const TKLClientNodeContext &context);
// The all-clients row's record.
TClientRec KLAllClientsRec();

// ---- the records of a read, in tree order

struct TKLClientNodeStep {
    std::optional<TClientRec> group; // a new group row at the root, put in front of the client
    TClientRec client;               // under the last group (at the root without grouping)
    bool checked = false;            // its key is in the selection list
};

// Turns rows into steps one by one, keeping the current group key.
class TKLClientNodeBuilder {
public:
    TKLClientNodeBuilder(const TKLClientsFilter &filter, TqvKLTreeClientsGroupBy groupBy,
                         TKLClientNodeContext context);
    // The step of the row; none when the row is not listed.
    std::optional<TKLClientNodeStep> add(const TKLClientRow &row);
    // The group the next row counts as following (a single row put into an
    // existing group: its key; empty: the next grouped row opens a group).
    void setCurrentGroup(const QString &key);
    // The group key the row would get; empty without grouping.
    QString groupKeyOf(const TKLClientRow &row) const;

private:
    TKLClientsFilter m_filter;
    TqvKLTreeClientsGroupBy m_groupBy;
    TKLClientNodeContext m_context;
    QString m_currentGroup;
    bool m_inGroup = false;
};

// All steps of a read.
std::vector<TKLClientNodeStep> KLClientNodeSteps(const std::vector<TKLClientRow> &rows,
                                                 const TKLClientsFilter &filter, TqvKLTreeClientsGroupBy groupBy,
                                                 const TKLClientNodeContext &context);

// ---- what the tree hands out

// A key that is neither empty nor the none key (nor the all-clients key).
bool KLClientKeySet(const QString &key);
// The set keys of the selection list joined by ";" (CheckedListClient_Nr).
QString KLClientCheckedList(const QStringList &selection);
// The name followed by " [" number "]" when the number is above 0; empty for
// a record that is no client.
QString KLClientObjectText(const TClientRec &rec);
// The selection list with the key added (no duplicates) or removed.
void KLClientSelectionToggle(QStringList &selection, const QString &key, bool checked);

} // namespace kl
