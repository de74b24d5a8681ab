#pragma once
// The filter and the order of the statements the invoice and quote item
// lists read their rows with: both read one table (alias `ii` or `qi`) with
// its unit and category (alias `ic`). The order is a group part (the
// master's key, or year and month of the item date, then the category name
// when grouping by category) joined to the header's sort column; the filter
// is the item text containing a text and the item date within whole days.
// Values reach the statement as bound parameters.

#include "dateranges.h"
#include "kl_datetime.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace kl {

enum class TKLItemListGroup : quint8 { None, Master, Month };

struct TKLItemListView {
    TKLItemListGroup group = TKLItemListGroup::None;
    bool groupByCategory = false;
    // The column expression of the header's sort column ("ii.orderpos"),
    // and whether that column is the category.
    QString sortColumn;
    bool sortIsCategory = false;
    bool descending = false;
    QString filterText;
    TDateTime filterDateFrom;   // 0: open
    TDateTime filterDateTill;
};

// The filter part: the text, and the range of the date filter (or, for
// "all", the range given).
void KLSetItemListFilter(TKLItemListView &view, const QString &text, TqvKLTreeFilterDate filterDate, TDateTime from,
                         TDateTime till);

// The view settings both lists keep in their tree's settings section:
// "FilterDate", "GroupBy" (above lastGroupBy read as it) and
// "GroupByCategory"; a value that is no number reads as 0.
struct TKLItemListStoredView {
    int filterDate = 0;
    int groupBy = 0;
    bool groupByCategory = false;
};
TKLItemListStoredView KLReadItemListStoredView(const QString &section, int lastGroupBy);
void KLWriteItemListStoredView(const QString &section, const TKLItemListStoredView &view);

// The ORDER BY list: "ii.invoice_nr" (masterColumn) or "{fn YEAR(ii.itemdate)},
// {fn MONTH(ii.itemdate)}", then "ic.itemcategoryname" (with the direction
// when the category is the sort column), then the sort column with the
// direction.
QString KLItemListSortOrder(const QString &alias, const QString &masterColumn, const TKLItemListView &view);

// Adds the conditions of the text and the date range (each day taken whole:
// after the first day's start less a sixtieth of a second, before the day
// after the last) to the statement, their values to `values`.
void KLItemListAddFilter(QString &sql, QList<QPair<QString, QVariant>> &values, const QString &alias,
                         const TKLItemListView &view, int databaseType);

} // namespace kl
