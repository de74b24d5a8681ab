/*
 * Turns plain input records into the overtime-account list's SQL, display texts and command states
 * without touching a widget. The list SELECT starts from a base query, gets its order and then one
 * condition after another, with the record visibility applied on every path. The command functions
 * read one state record from four sides: shown, enabled, permitted when run, and offered in the
 * toolbar. A command's rule is therefore spread over several switches, and a change to it usually
 * concerns more than one of them.
 */
#include "wtovertimeaccountrules.h"

#include "wtlistcommandrules.h"

#include "kl_exportdataset.h"
#include "kl_sysutils.h"
#include "kl_treemenus.h"
#include "kl_treevisibility.h"
#include "sqlbuilders.h"
#include "wtstampbooking.h"

namespace kl {

// ---- SQL

QString WTOvertimeaccountSortOrder(TqvWTTreeOvertimeaccountsGroupBy groupby, int sortcolumn, Qt::SortOrder order)
{
    // Grouped by employee and sorted by type, the keys are ota.user_nr and then ota.accounttype,
    // so one employee's accounts stay together.
    const QString group = groupby == wtgbotaUser ? QStringLiteral("ota.user_nr") : QString();
    // The key ota.user_nr at the end separates two employees with the same name; without it their
    // accounts could mix.
    const QString column = sortcolumn == wtotacUsername ? QStringLiteral("u.lastname,u.firstname, ota.user_nr")
                                                        : QStringLiteral("ota.accounttype");
    return KLJoinSortOrder(group, column, order);
}

TWTOvertimeSQL WTOvertimeaccountListSQL(const TWTOvertimeaccountListInput &in, const QString &account_nr)
{
    TWTOvertimeSQL out;
    const QString name = WTOvertimePersonName(in.personname);
    // The name expression becomes part of the statement text, so it must be SQL over the alias u,
    // not a value. Closed accounts are read as well: date_closed is selected but not filtered on.
    out.sql = QStringLiteral("select ota.overtimeaccount_nr, ota.user_nr, ota.accounttype, ota.totalhours, "
                             "ota.date_lastbooked, ota.date_closed, %1 as username from overtimeaccounts ota "
                             "inner join users u on u.user_nr = ota.user_nr where ota.storniert is null")
                  .arg(name);
    out.sql = KLDBSetOrderBy(out.sql, WTOvertimeaccountSortOrder(in.groupBy, in.sortColumn, in.order));
    // A master of blanks only counts as none. The prefixes "mu" here and "okey" below differ
    // because both conditions can end up in the same statement.
    if (!in.masterUser_nr.trimmed().isEmpty())
        WTOvertimeAddCondition(out, KLKeyListCondition(QStringLiteral("ota.user_nr"), in.masterUser_nr, QStringLiteral("mu")));
    if (!in.filterUsername.isEmpty())
        WTOvertimeAddCondition(out, WTOvertimeUsernameCondition(in.filterUsername));
    // Added whatever the master, filter or key says, so reading a single account passes the same
    // visibility as the whole list.
    WTOvertimeAddCondition(out, KLUserVisibilityCondition(in.visibility));
    // The key narrows the other conditions and does not replace them: an account outside the
    // current master or name filter gives no row.
    if (!account_nr.isEmpty())
        WTOvertimeAddCondition(out, KLKeyListCondition(QStringLiteral("ota.overtimeaccount_nr"), QStringList{account_nr},
                                             QStringLiteral("okey")));
    return out;
}

QString WTOvertimeaccountHintSQL()
{
    // Latest means by creation, not by period: a booking entered today for last year comes first.
    return QStringLiteral("select date_created, totalhours, date_begin, date_end from overtimes where storniert is "
                          "null and overtimeaccount_nr = :okey order by date_created desc {limit(12)}");
}

// ---- texts and order

QString WTOvertimeaccountCellText(const TOvertimeaccountRec &rec, int column, int firstvisiblecolumn)
{
    // The caption follows the first visible column rather than column 0, so a group keeps its text
    // when the name column is hidden.
    if (rec.Nodetype != ntotaOvertimeaccount)
        return column == firstvisiblecolumn && !rec.groupbytext.isEmpty() ? rec.groupbytext : QStringLiteral(" ");
    switch (column) {
    case wtotacUsername: return rec.username.isEmpty() ? QStringLiteral(" ") : rec.username;
    case wtotacTotalhours: return WTOvertimeHoursText(rec.totalhours) + QStringLiteral(" h");
    case wtotacAccountType: {
        const QString caption = GetOvertimeAccounttypeText(int(rec.accounttype));
        return caption.isEmpty() ? QStringLiteral(" ") : caption;
    }
    case wtotacDateLastBooked: return WTOvertimeDateText(rec.date_lastbooked);
    // wtotacDateClosed ends here too, as it has no column in the list.
    default: return QStringLiteral(" ");
    }
}

QString WTOvertimeaccountStaticText(const TOvertimeaccountRec &rec, int column, int firstvisiblecolumn,
                                    int childcount)
{
    if (rec.groupby.isEmpty() || column != firstvisiblecolumn || childcount <= 0)
        return QString();
    // A group with three accounts shows "(3)" behind its caption.
    return QStringLiteral("(%1)").arg(childcount);
}

int WTOvertimeaccountCompare(const TOvertimeaccountRec &a, const TOvertimeaccountRec &b, int column)
{
    // 0 means equal, so for the other columns a stable sort keeps the rows in the order they came.
    return column == wtotacUsername ? CompareTextLocale(a.username, b.username) : 0;
}

QString WTOvertimeaccountGroupByText(TqvWTTreeOvertimeaccountsGroupBy groupby)
{
    return groupby == wtgbotaUser ? QStringLiteral("Mitarbeiter") : QString();
}

QString WTOvertimeaccountHint(const QList<TWTOvertimeHintBooking> &bookings)
{
    if (bookings.isEmpty())
        return QString();
    QString hint = QStringLiteral("Letzte Buchungen:");
    // Lines keep the order of the list passed in; newest first has to come from the query.
    for (const TWTOvertimeHintBooking &b : bookings) {
        hint += QStringLiteral("\r\n") + DateToStr(b.date_created) + QStringLiteral(": ")
                + WTOvertimeHoursText(b.hours) + QStringLiteral(" h");
        // A begin of day 0 means no period. The end is not tested by itself but printed along with
        // the begin.
        if (b.date_begin.days() != 0)
            hint += QStringLiteral(" %1 - %2").arg(DateToStr(b.date_begin), DateToStr(b.date_end));
    }
    // 997 characters plus three dots make exactly 1000: a text of 1200 is cut to that, one of 1000
    // stays whole.
    return hint.size() > 1000 ? hint.left(997) + QStringLiteral("...") : hint;
}

QString WTOvertimeaccountDeleteQuestion(int count, const QString &username)
{
    // Only the question for one account uses the name, cut to 80 characters; otherwise username is
    // ignored.
    if (count == 1)
        return QStringLiteral("Wollen Sie das Überstundenkonto\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?")
            .arg(username.left(80));
    return QStringLiteral("Wollen Sie die %1 Überstundenkonten wirklich löschen?").arg(count);
}

// ---- command rules

const std::vector<TWTOvertimeExportColumn> &WTOvertimeaccountExportColumns()
{
    // The order is binding: WTOvertimeaccountExportRows fills its values by position, so a column
    // added or moved here must be added or moved there too.
    static const std::vector<TWTOvertimeExportColumn> columns{
        {"USERNAME", u"Mitarbeiter", klftString, 25, false, wtotacUsername},
        {"TOTALHOURS", u"Stunden", klftFloat, 10, true, wtotacTotalhours},
        {"ACCOUNTTYPE", u"Typ", klftString, 15, false, wtotacAccountType},
        {"DATE_LASTBOOKED", u"Letzte Buchung", klftDate, 12, false, wtotacDateLastBooked},
    };
    return columns;
}

std::unique_ptr<TKLExportRows> WTOvertimeaccountExportRows(const std::vector<const TOvertimeaccountRec *> &accounts)
{
    std::vector<QVariantList> values;
    values.reserve(accounts.size());
    // The pointers are followed untested, so none may be null. Hours go out as a number without
    // the "h" of the cell text, which lets the column be summed.
    for (const TOvertimeaccountRec *a : accounts)
        values.push_back({a->username, double(a->totalhours), GetOvertimeAccounttypeText(int(a->accounttype)),
                          WTOvertimeExportDate(a->date_lastbooked)});
    return WTOvertimeExportRows(WTOvertimeaccountExportColumns(), values);
}

bool WTOvertimeaccountCheckVisible(const TWTOvertimeaccountCommandState &s, int command)
{
    // A button the user has hidden stays hidden whatever the rights say.
    if (s.hiddenButtons.count(command))
        return false;
    switch (command) {
    case pmcotaNew: return WTListNewVisible(s);
    // The view right alone is enough to pass as the right for Edit, so a stored account can be
    // opened by those who may only look.
    case pmcotaEdit: return WTListEditVisible(s, s.rightView || s.rightEdit);
    case pmcotaDelete: return WTListDeleteVisible(s);
    case pmcotaPrint: return WTListPrintVisible(s);
    case pmcotaRefresh: return s.showButtonRefresh;
    case pmcotaExportToExcel: return s.rightExport && s.useExcel && !s.disabledExport;
    case pmcotaExpandAll:
    case pmcotaCollapseAll: return s.rootHasChildren;
    case pmcotaAddOvertime: return s.rightBook;
    case pmcotaAccountOpenTimes: return s.rightMonthClose && s.closingOn;
    case pmcotaGroupByOpenPopupmenu: return s.showGroupBy;
    default: return true;
    }
}

bool WTOvertimeaccountCheckEnabled(const TWTOvertimeaccountCommandState &s, int command)
{
    // A disabled tree switches off every command, Refresh included.
    if (!s.treeEnabled)
        return false;
    switch (command) {
    case pmcotaNew:
        // A new account needs a set master user, unless the list may be shown without one.
        return WTListNewEnabled(s, s.masterSet || s.displayWithoutMaster);
    case pmcotaEdit:
        return WTListEditEnabled(s, s.accountFocused, s.rightView || s.rightEdit);
    case pmcotaDelete: return WTListDeleteEnabled(s, s.accountFocused);
    case pmcotaPrint: return WTListPrintEnabled(s, s.nodeCount > 0);
    case pmcotaExportToExcel: return s.rightView && s.rowCount > 0 && s.rightExport;
    case pmcotaExpandAll: return s.nodeCount > 0 && s.rootHasChildren;
    case pmcotaCollapseAll: return s.anyExpanded && s.rootHasChildren;
    // Only the focus counts here; the booking right is asked for in the visible and allowed
    // checks.
    case pmcotaAddOvertime: return s.accountFocused;
    default: return true;
    }
}

bool WTOvertimeaccountCommandAllowed(const TWTOvertimeaccountCommandState &s, int command)
{
    // Looks at rights and the accounting rule, not at focus or row counts. With the booking right
    // but no focused account, pmcotaAddOvertime is allowed here yet not enabled above.
    switch (command) {
    case pmcotaNew: return s.rightCreate;
    case pmcotaEdit: return s.rightView || s.rightEdit;
    case pmcotaDelete: return s.rightDelete;
    case pmcotaPrint: return s.rightView;
    case pmcotaAddOvertime: return s.rightBook;
    case pmcotaAccountOpenTimes: return WTOvertimeAccountingAllowed(s.accounting);
    default: return true;
    }
}

std::set<int> WTOvertimeaccountAvailableCommands(const TWTOvertimeaccountCommandState &s)
{
    std::set<int> set{pmcotaRefresh, pmcotaOptionsOpenPopupMenu, pmcotaAccountOpenTimes};
    // Read-only takes away the commands that change data; print and export below stay subject to
    // their own rights.
    if (!s.readOnly) {
        if (s.rightCreate && !s.disabledNew)
            set.insert(pmcotaNew);
        if (s.rightEdit && !s.disabledEdit)
            set.insert(pmcotaEdit);
        if (s.rightDelete && !s.disabledDelete)
            set.insert(pmcotaDelete);
        if (s.rightBook)
            set.insert(pmcotaAddOvertime);
    }
    if (s.rightView && !s.disabledPrint)
        set.insert(pmcotaPrint);
    if (s.rightExport && s.useExcel && !s.disabledExport)
        set.insert(pmcotaExportToExcel);
    // Expanding and collapsing are offered together with the grouping menu, since they act on its
    // groups.
    if (s.showGroupBy)
        set.insert({pmcotaExpandAll, pmcotaCollapseAll, pmcotaGroupByOpenPopupmenu});
    return set;
}

} // namespace kl
