#pragma once
// The nodes of the catalog items list without widgets: a row of the list's
// statement read into a node record, the rows placed under their currency
// and category groups in the order they come, the group sums, the VAT a row
// shows, and the texts of its cells.

#include "catalogtypes.h"
#include "kl_textlook.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kl {

class TKLADQuery;

// Reads the rows of the list's statement; the columns are looked up once.
class TKLCatalogRowReader {
public:
    // defaultVat: the system setting `invoice_default_vat`.
    TKLCatalogRowReader(TKLADQuery &query, double defaultVat);
    // The item record of the query's current row.
    void read(TKLCatalogNodeRec &rec) const;

private:
    TKLADQuery &m_query;
    double m_defaultVat;
    int m_key, m_name, m_comment, m_number, m_active, m_unit, m_unitName, m_category, m_categoryName,
        m_categoryColor, m_pricePayable, m_priceAccountable, m_accountable, m_quantity, m_currency, m_vat;
};

// The VAT an item shows: the rate an item made from it takes
// (KLCatalogTemplateVat): the stored value, the default VAT for a stored
// "Standard" (below 0) and for "Freie Leistung", the billing period and the
// project flat-rate price.
double KLCatalogShownVat(const QString &catalogitem_nr, double stored, double defaultVat);

// One node in tree order with the index of its parent (-1: top level).
struct TKLCatalogPlacedNode {
    TKLCatalogNodeRec rec;
    int parent = -1;
};

// Places the rows (in the statement's order) under their groups: with
// currency grouping a new currency group whenever the currency changes; with
// category grouping a new category group (under the currency group) whenever
// the category name changes; rows of the empty category sit directly under
// the currency group or at the top. Then the group sums.
class TKLCatalogNodeBuilder {
public:
    explicit TKLCatalogNodeBuilder(const TKLCatalogItemsFilter &filter);
    void add(TKLCatalogNodeRec rec);
    // The group sums of every group; the nodes are then complete.
    std::vector<TKLCatalogPlacedNode> finish();
    const std::vector<TKLCatalogPlacedNode> &nodes() const { return m_nodes; }

private:
    bool m_byCurrency;
    bool m_byCategory;
    std::vector<TKLCatalogPlacedNode> m_nodes;
    int m_currencyNode = -1;
    int m_categoryNode = -1;
    QString m_currencyKey;
    bool m_anyRow = false;
};

// Sets the sums of every group node from its items (the group sums of
// catalogsums.h: unit prices and quantities added, each item counted once in
// its group and in that group's group).
void KLCatalogRecalcGroupSums(std::vector<TKLCatalogPlacedNode> &nodes);

// The caption of a currency group: the currency symbol, "< Ohne Währung >" for 0.
QString KLCatalogCurrencyCaption(int lcid);

// What the cells depend on besides the record.
struct TKLCatalogCellContext {
    bool pricesVisible = false;   // the right "Preise sichtbar"
    int firstVisibleColumn = 0;   // where group captions show
};

// The text of a cell (a single blank for an empty one).
QString KLCatalogCellText(const TKLCatalogNodeRec &rec, int column, const TKLCatalogCellContext &context);
// The grey text after a cell: the unit after the quantity (not for the
// percent unit), "/ n" after a group's caption.
QString KLCatalogCellSuffix(const TKLCatalogNodeRec &rec, int column, const TKLCatalogCellContext &context);
// The font and colour of a cell: groups bold navy; the unit prices grey;
// "Gesamt(VK)" silver when not accountable; "Gewinn" maroon when the
// purchase price is above the sale price; SYSTEM items navy; a selected
// row's silver drawn grey.
TKLTextLook KLCatalogCellLook(const TKLCatalogNodeRec &rec, int column, bool selected);
// The colour box a cell shows (the stored colour), 0 for none: a category
// group in the first visible column, an item with a real category in "Kategorie".
qint64 KLCatalogCellColorBox(const TKLCatalogNodeRec &rec, int column, const TKLCatalogCellContext &context);

// The mark in the name cell's corner of an item with a comment while the
// comment column is hidden, in KLCatalogCommentMark (stored RGB 221, 172, 172).
inline constexpr quint32 KLCatalogCommentMark = 0xACACDD;
bool KLCatalogCellCornerMark(const TKLCatalogNodeRec &rec, int column, bool commentColumnVisible);

// The quantity as the list shows it: "0.00###", for the percent unit "0.00##%".
QString KLCatalogQuantityText(double quantity, bool percentUnit);

// The order of two items by a header column: texts without case (name,
// category, comment), else the difference of the values cut toward zero.
int KLCatalogCompare(const TKLCatalogNodeRec &a, const TKLCatalogNodeRec &b, int column);

} // namespace kl
