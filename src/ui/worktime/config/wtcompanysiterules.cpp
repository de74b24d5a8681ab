/*
 * Turns the state of the company-site list into a query, cell texts, a row order and command
 * availability, without touching a widget or running the query itself. The query is text plus a
 * parameter list, and its valid flag has to be tested before the text is used. The row functions
 * work on one record or a pair of records. The command functions read a single state record and
 * answer separately whether a command can run, whether it is shown and whether it can be offered
 * for configuration.
 */
#include "wtcompanysiterules.h"

#include "guidkeys.h"
#include "kl_sysutils.h"
#include "kl_treemenus.h"
#include "sqlbuilders.h"
#include "treerecords_worktime.h"

#include <cmath>

namespace kl {

QString WTCompanysiteSortOrder(int sortcolumn, Qt::SortOrder order)
{
    return (sortcolumn == wtcscDate ? QStringLiteral("cs.date_opened") : QStringLiteral("cs.sitename")) +
           (order == Qt::DescendingOrder ? QStringLiteral(" desc ") : QStringLiteral(" asc "));
}

TWTCompanysiteListSQL WTCompanysiteListSQL(const QString &filter, const QString &key, int sortcolumn,
                                           Qt::SortOrder order)
{
    TWTCompanysiteListSQL r;
    // An empty key means no restriction to one site. A key that is present but no GUID leaves
    // valid false and sql empty.
    if (!key.isEmpty() && !KLIsGuidKeyText(key))
        return r;
    r.sql = QStringLiteral(
        "select cs.*  from companysites cs  where cs.storniert is null and cs.companysite_nr <> :emptyguid ");
    if (!filter.isEmpty()) {
        // The word "filter" is both the placeholder inside the condition and the parameter name
        // below; the two have to stay the same.
        r.sql = KLDBAddWhereCondition(r.sql, KLDBLikeCondition(QStringLiteral("cs.sitename"), QStringLiteral("filter")));
        r.params.append({QStringLiteral("filter"), KLDBLikeContainsPattern(filter)});
    }
    if (!key.isEmpty()) {
        r.sql = KLDBAddWhereCondition(r.sql, QStringLiteral("cs.companysite_nr = :sitekey "));
        r.params.append({QStringLiteral("sitekey"), key});
    }
    // Ordering goes in last, after both optional conditions have extended the where clause.
    r.sql = KLDBSetOrderBy(r.sql, WTCompanysiteSortOrder(sortcolumn, order));
    r.valid = true;
    return r;
}

QString WTCompanysitePeriodText(TDateTime opened, TDateTime closed)
{
    QString text;
    if (opened.days() > 0)
        text = DateToStr(opened);
    // With only a closing day the text becomes " - 31.12.2024 "; with neither day it is the single
    // blank, so the cell text is never empty.
    if (closed.days() > 0)
        text += QStringLiteral(" - ") + DateToStr(closed);
    return text + u' ';
}

QString WTJoinSupervisorNames(const QString &first, const QString &second)
{
    if (second.isEmpty())
        return first;
    return first.isEmpty() ? second : first + QStringLiteral("; ") + second;
}

QStringList WTCompanysiteCells(const TCompanysiteRec &rec)
{
    const auto blankWhenEmpty = [](const QString &text) { return text.isEmpty() ? QStringLiteral(" ") : text; };
    return {rec.sitename,
            rec.active ? QStringLiteral("Ja") : QStringLiteral("Nein"),
            WTCompanysitePeriodText(rec.date_opened, rec.date_closed),
            blankWhenEmpty(rec.holidaycalendarname),
            blankWhenEmpty(rec.nodecomment)};
}

int WTCompanysiteCompare(const TCompanysiteRec &a, const TCompanysiteRec &b, int sortcolumn)
{
    if (sortcolumn == wtcscSitename)
        return CompareTextLocale(a.sitename, b.sitename);
    if (sortcolumn == wtcscDate) {
        // whole days, truncated toward zero: two openings on one day are equal
        const double days = std::trunc(a.date_opened.days() - b.date_opened.days());
        // Only the sign is returned: a difference of -1.25 days is cut to -1 and gives -1, one of
        // 0.75 days is cut to 0 and gives 0.
        return days < 0 ? -1 : (days > 0 ? 1 : 0);
    }
    return 0;
}

QString WTCompanysiteDeleteQuestion(int count, const QString &name)
{
    return WTDeleteQuestion(count, name, QStringLiteral("Wollen Sie den Standort\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?"),
                            QStringLiteral("Wollen Sie die %1 Standorte wirklich löschen?"));
}

bool WTCompanysiteCheckEnabled(const TWTCompanysiteCommandState &s, int command)
{
    if (!s.treeEnabled)
        return false;
    switch (command) {
    case pmccsNew:
        return s.rightCreate && !s.disabledNew && !s.readOnly;
    case pmccsEdit:
        // The create right is enough here, while the visibility rule asks for the edit right
        // itself.
        return !s.disabledEdit && s.hasKey && !s.readOnly && (s.rightEdit || s.rightCreate);
    case pmccsDelete:
        return !s.disabledDelete && s.hasKey && !s.readOnly && s.rightDelete;
    case pmccsPrint:
        // Print looks at all rows of the tree, export only at those with a site key: with 3 nodes
        // and none of them keyed, print can be enabled while export is not.
        return s.rightView && s.sqlRead && s.nodeCount > 0;
    case pmccsExportToExcel:
        return s.rightView && s.count > 0 && s.rightExport;
    case pmccsRefresh:
    case pmccsOptionsOpenPopupMenu:
        return true;
    default:
        return false;
    }
}

bool WTCompanysiteCheckVisible(const TWTCompanysiteCommandState &s, int command)
{
    if (s.hiddenButtons.count(command))
        return false;
    switch (command) {
    case pmccsNew:
        return s.rightCreate && !s.disabledNew && !s.readOnly;
    case pmccsEdit:
        return s.rightEdit && !s.disabledEdit && !s.readOnly;
    case pmccsDelete:
        return s.rightDelete && !s.disabledDelete && !s.readOnly;
    case pmccsPrint:
        return s.rightView && !s.disabledPrint;
    case pmccsRefresh:
        return s.showButtonRefresh;
    case pmccsExportToExcel:
        return s.rightExport && s.useExcel && !s.disabledExport;
    case pmccsOptionsOpenPopupMenu:
        return true;
    default:
        return false;
    }
}

std::set<int> WTCompanysiteAvailableCommands(const TWTCompanysiteCommandState &s)
{
    std::set<int> set{pmccsRefresh, pmccsOptionsOpenPopupMenu};
    if (!s.readOnly) {
        if (s.rightCreate && !s.disabledNew)
            set.insert(pmccsNew);
        if (s.rightEdit && !s.disabledEdit)
            set.insert(pmccsEdit);
        if (s.rightDelete && !s.disabledDelete)
            set.insert(pmccsDelete);
    }
    if (s.rightView && !s.disabledPrint)
        set.insert(pmccsPrint);
    return set;
}

} // namespace kl
