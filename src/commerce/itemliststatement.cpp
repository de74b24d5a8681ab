/*
 * Turns the view settings of an item list into SQL: an order-by list and where conditions with
 * their named values. It also loads and saves the part of the view kept in the user parameters.
 * The filter is set on the view first, and the conditions are built from the view afterwards.
 */
#include "itemliststatement.h"

#include "kluserparams.h"
#include "sqlbuilders.h"

#include <algorithm>

namespace kl {

void KLSetItemListFilter(TKLItemListView &view, const QString &text, TqvKLTreeFilterDate filterDate, TDateTime from,
                         TDateTime till)
{
    // The given bounds are stored first because the range lookup takes them by reference. With
    // klfdDateAll they stay as passed; a bound of 0 means no limit when the conditions are built.
    view.filterText = text;
    view.filterDateFrom = from;
    view.filterDateTill = till;
    if (filterDate != klfdDateAll)
        GetDateRangeFromFilterDate(filterDate, view.filterDateFrom, view.filterDateTill);
}

TKLItemListStoredView KLReadItemListStoredView(const QString &section, int lastGroupBy)
{
    TKLItemListStoredView v;
    const auto number = [&](const char *key, int last) {
        // Clamping keeps a stored number within the choices of this list: 9 with a last index of 2
        // reads as 2. The last index must not be negative.
        return std::clamp(KLReadUserParam(section, QString::fromLatin1(key), TVariant(0)).toInt(), 0, last);
    };
    v.filterDate = number("FilterDate", int(klfdDateUserdefined));
    v.groupBy = number("GroupBy", lastGroupBy);
    v.groupByCategory = KLReadUserParam(section, QStringLiteral("GroupByCategory"), TVariant(false)).toBool();
    return v;
}

void KLWriteItemListStoredView(const QString &section, const TKLItemListStoredView &view)
{
    KLWriteUserParam(section, QStringLiteral("FilterDate"), TVariant(view.filterDate));
    KLWriteUserParam(section, QStringLiteral("GroupBy"), TVariant(view.groupBy));
    KLWriteUserParam(section, QStringLiteral("GroupByCategory"), TVariant(view.groupByCategory));
}

QString KLItemListSortOrder(const QString &alias, const QString &masterColumn, const TKLItemListView &view)
{
    // Grouping columns lead so that the rows of a group stay together. By month and category,
    // descending, with alias i and no sort column, the result is year, month, ic.itemcategoryname,
    // then "i.orderpos desc": the direction reaches the category only when sortIsCategory is set.
    // The statement must provide the alias ic.
    QString group;
    if (view.group == TKLItemListGroup::Master)
        group = alias + u'.' + masterColumn;
    else if (view.group == TKLItemListGroup::Month)
        group = QStringLiteral("{fn YEAR(%1.itemdate)}, {fn MONTH(%1.itemdate)}").arg(alias);
    const QString dir = view.descending ? QStringLiteral(" desc") : QStringLiteral(" asc");
    if (view.groupByCategory) {
        if (!group.isEmpty())
            group += QStringLiteral(", ");
        group += QStringLiteral("ic.itemcategoryname");
        if (view.sortIsCategory)
            group += dir;
    }
    const QString column = (view.sortColumn.isEmpty() ? alias + QStringLiteral(".orderpos") : view.sortColumn) + dir;
    return group.isEmpty() ? column : group + QStringLiteral(", ") + column;
}

void KLItemListAddFilter(QString &sql, QList<QPair<QString, QVariant>> &values, const QString &alias,
                         const TKLItemListView &view, int databaseType)
{
    // The time of day is dropped, so the bounds cover whole days.
    const TDateTime from = view.filterDateFrom == 0 ? TDateTime(0) : DateOf(view.filterDateFrom);
    const TDateTime till = view.filterDateTill == 0 ? TDateTime(0) : DateOf(view.filterDateTill);
    if (!view.filterText.isEmpty()) {
        sql = KLDBAddWhereCondition(
            sql, KLDBLikeCondition(KLMemoColumn(alias + QStringLiteral(".itemtext"), databaseType),
                                   QStringLiteral("ftext"), databaseType));
        values << qMakePair(QStringLiteral("ftext"), QVariant(KLDBLikeContainsPattern(view.filterText, databaseType)));
    }
    if (from != 0) {
        sql = KLDBAddWhereCondition(sql, alias + QStringLiteral(".itemdate > :dfrom"));
        // The comparison is strict, so the bound lies a sixtieth of a second before midnight to
        // include rows dated exactly 00:00.
        values << qMakePair(QStringLiteral("dfrom"), QVariant(TDateTime(double(from) - 1.0 / 86400.0 / 60.0).toQDateTime()));
    }
    if (till != 0) {
        sql = KLDBAddWhereCondition(sql, alias + QStringLiteral(".itemdate < :dtill"));
        // The bound is the following midnight, exclusive: till 31 March takes in a row of that day
        // at 18:00.
        values << qMakePair(QStringLiteral("dtill"), QVariant(TDateTime(double(till) + 1).toQDateTime()));
    }
}

} // namespace kl
