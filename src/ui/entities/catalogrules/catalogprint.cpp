/*
 * Prepares the printed catalog list as plain data. The tree's visible columns become print
 * columns, the statement is run again for the rows, and KLCatalogPrintModelOf combines both into
 * cell texts plus index lists that tie a row to its currency and category group. The vectors
 * cells, groupOfRow and categoryOfRow run parallel to rows, so a row must not be added, removed or
 * moved in one of them alone. The print header is independent of this and looks up the client and
 * project names itself.
 */
#include "catalogprint.h"

#include "currencies.h"
#include "guidkeys.h"
#include "kl_sysutils.h"
#include "kladquery.h"
#include "objectnames.h"

namespace kl {

TKLReportOptions KLCatalogReportOptions(const QString &printTemplate)
{
    TKLReportOptions o;
    o.templatename = printTemplate;
    o.reporttitle = QStringLiteral("Leistungsvorlagen");
    o.showheader = true;
    o.orientation = poLandscape;
    o.canchangefontsize = true;
    return o;
}

QList<TKLCatalogPrintColumn> KLCatalogPrintColumns(const QList<TKLCatalogTreeColumn> &treeColumns,
                                                   bool groupByCategory)
{
    QList<TKLCatalogPrintColumn> out;
    for (const TKLCatalogTreeColumn &c : treeColumns) {
        if (!c.visible)
            continue;
        TKLCatalogPrintColumn p;
        p.column = c.column;
        p.caption = c.caption;
        // Right alignment is the default; the category and the item name, being texts, switch it
        // off.
        p.rightAligned = true;
        switch (c.column) {
        case vtcciItemnumber: p.widthCm = 1.3; p.name = QStringLiteral("memItemnumber"); break;
        case vtcciActive: p.widthCm = 1.8; p.name = QStringLiteral("memActive"); break;
        case vtcciCategory:
            // The group captions already name the category. The continue belongs to the loop, not
            // to the switch, so the column begun in p is dropped without being appended.
            if (groupByCategory)
                continue;
            p.widthCm = 4.0;
            p.rightAligned = false;
            p.name = QStringLiteral("memCategory");
            break;
        case vtcciItemname:
            p.widthCm = 8.0;
            p.rightAligned = false;
            p.fills = true;
            p.name = QStringLiteral("memItemname");
            break;
        case vtcciPricePayable: p.widthCm = 3.0; p.name = QStringLiteral("memPricePayable"); break;
        case vtcciPriceAccountable: p.widthCm = 3.0; p.name = QStringLiteral("memPriceAccountable"); break;
        case vtcciQuantity: p.widthCm = 2.2; p.name = QStringLiteral("memQuantity"); break;
        case vtcciTotalPayable: p.widthCm = 3.0; p.name = QStringLiteral("memPriceTotalPayable"); break;
        case vtcciTotalAccountable: p.widthCm = 3.0; p.name = QStringLiteral("memPriceTotalAccountable"); break;
        case vtcciProfit: p.widthCm = 3.0; p.name = QStringLiteral("memPriceTotal"); break;
        default: continue;   // the comment and the VAT never print as columns
        }
        out.append(p);
    }
    return out;
}

std::vector<TKLCatalogNodeRec> KLCatalogPrintRows(const TKLCatalogStatement &statement, double defaultVat)
{
    std::vector<TKLCatalogNodeRec> rows;
    auto q = KLDBOpenSQLForward(statement.sql, statement.params, true, nullptr);
    // Uses the list's own reader, so missing columns and the VAT are treated as on screen. It
    // refers to the query and must not live longer than q.
    const TKLCatalogRowReader reader(*q, defaultVat);
    for (q->First(); !q->Eof(); q->Next()) {
        TKLCatalogNodeRec rec;
        reader.read(rec);
        rows.push_back(std::move(rec));
    }
    return rows;
}

// Differs from KLCatalogCellText: an empty cell stays empty instead of becoming a blank, SYSTEM
// items keep their values, and the accountable price and total are printed even for items that are
// not accountable.
QString KLCatalogPrintCell(const TKLCatalogNodeRec &rec, int column, bool pricesVisible)
{
    const bool billingPeriod = KLCatalogIsBillingPeriod(rec.catalogitem_nr);
    const TCatalogItemTotals totals = CatalogItemTotals(rec.values());
    const auto money = [&](Currency amount) {
        return pricesVisible ? FormatCurrencyLCID(rec.currency_lcid, 2, true, amount) : QString();
    };
    switch (column) {
    case vtcciItemnumber: return QString::number(rec.itemnumber);
    case vtcciActive: return rec.active ? QStringLiteral("J") : QStringLiteral("N");
    case vtcciCategory: return rec.itemcategoryname;
    case vtcciItemname: return rec.itemname;
    case vtcciPricePayable: return billingPeriod ? QString() : money(rec.pricePayable);
    case vtcciPriceAccountable: return billingPeriod ? QString() : money(rec.priceAccountable);
    case vtcciQuantity:
        // Here the quantity has two fixed decimals, so 1.234 prints as 1.23. Trimming removes the
        // separating blank when the item has no unit.
        return billingPeriod ? QString()
                             : QString(FormatFloat(QStringLiteral("0.00"), rec.quantity) + u' ' + rec.itemunit).trimmed();
    case vtcciTotalPayable: return money(totals.totalPayable);
    case vtcciTotalAccountable: return money(totals.totalAccountable);
    // Taken from the two totals rather than from totals.profit, which the list cell shows.
    case vtcciProfit: return money(totals.totalAccountable - totals.totalPayable);
    default: return QString();
    }
}

// Both groupings are worked out whatever byCurrency and byCategory say; the flags are merely
// passed on in the model. Three rows with the currencies X, X, Y and the categories A, B, B give
// two currency groups and three category groups (A, B, B), with groupOfRow 0, 0, 1 and
// categoryOfRow 0, 1, 2.
TKLCatalogPrintModel KLCatalogPrintModelOf(std::vector<TKLCatalogNodeRec> rows,
                                           const QList<TKLCatalogPrintColumn> &columns, bool byCurrency,
                                           bool byCategory, bool pricesVisible)
{
    TKLCatalogPrintModel m;
    m.columns = columns;
    m.byCurrency = byCurrency;
    m.byCategory = byCategory;
    m.rows = std::move(rows);
    for (size_t i = 0; i < m.rows.size(); ++i) {
        const TKLCatalogNodeRec &rec = m.rows[i];
        QStringList cells;
        for (const TKLCatalogPrintColumn &c : columns)
            cells << KLCatalogPrintCell(rec, c.column, pricesVisible);
        m.cells.push_back(cells);
        // a new currency opens its group, and its first category anew
        const bool newCurrency = i == 0 || rec.currency_lcid != m.rows[i - 1].currency_lcid;
        // On the first row newCurrency is true, which keeps rows[i - 1] from being read and,
        // below, categories.back() from being called on an empty vector.
        if (newCurrency)
            m.groups.push_back({KLCatalogCurrencyCaption(rec.currency_lcid), 0});
        const bool none = KLCatalogIsNoneKey(rec.itemcategory_nr);
        // Rows without a category get a group with a caption of their own here, while the list's
        // node builder hangs them directly under the currency or at the top level.
        const QString category = none ? QStringLiteral("< ohne Kategorie >") : rec.itemcategoryname;
        if (newCurrency || m.categories.back().caption != category)
            m.categories.push_back({category, none ? 0 : rec.categorycolor});
        m.groupOfRow.push_back(int(m.groups.size()) - 1);
        m.categoryOfRow.push_back(int(m.categories.size()) - 1);
    }
    return m;
}

TKLCatalogPrintHeader KLCatalogPrintHeaderOf(const QString &masterClient_Nr, const QString &masterProject_Nr)
{
    TKLCatalogPrintHeader h;
    const QString project = masterProject_Nr.trimmed();
    QString client = masterClient_Nr.trimmed();
    if (IsGUIDSet(project) && KLIsGuidKeyText(project)) {
        auto q = KLDBOpenSQLParams(QStringLiteral("select projectname, client_nr from projects where project_nr = :p"),
                                   {{QStringLiteral("p"), project}}, true, nullptr);
        if (!q->Eof()) {
            h.project = q->FieldByName(QStringLiteral("projectname")).AsString();
            // The client stored with the project replaces the one passed in; that one remains if
            // the project is not found.
            client = q->FieldByName(QStringLiteral("client_nr")).AsString();
        }
    }
    if (IsGUIDSet(client) && KLIsGuidKeyText(client))
        h.client = KLGetClientname(client, true);
    QStringList parts;
    // Empty names are left out, so "_" appears only between two names: "A" and "B" give "A_B", a
    // client alone gives "A".
    for (const QString &p : {h.client, h.project})
        if (!p.isEmpty())
            parts << p;
    h.fileName = parts.join(u'_');
    return h;
}

} // namespace kl
