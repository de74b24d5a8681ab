#include "wtovertimebookingrules.h"

#include "wtlistcommandrules.h"

#include "klcustomtree.h"

#include "kl_exportdataset.h"
#include "kl_sysutils.h"
#include "kl_treemenus.h"
#include "kl_treevisibility.h"
#include "sqlbuilders.h"
#include "sqlmacros.h"
#include "wtstampbooking.h"

#include <cmath>
#include <functional>

namespace kl {

namespace {

const QColor kNavy(0, 0, 128);
const QColor kRed(255, 0, 0);

// A difference cut toward zero to a whole number, as a sign.
int wholeDifference(double a, double b)
{
    const double d = std::trunc(a - b);
    return d < 0 ? -1 : d > 0 ? 1 : 0;
}

bool isGroup(const TOvertimeRec &rec)
{
    return rec.Nodetype == ntotUser || rec.Nodetype == ntotYear || rec.Nodetype == ntotAccount
        || rec.Nodetype == ntotMasterGroup;
}

QString blankIfEmpty(const QString &text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

} // namespace

const std::vector<TWTOvertimeExportColumn> &WTOvertimeExportColumns()
{
    static const std::vector<TWTOvertimeExportColumn> columns{
        {"DATE_BEGIN", u"Von", klftDate, 12, false, wtotcDateRange},
        {"DATE_END", u"Bis", klftDate, 12, false, wtotcDateRange},
        {"TOTALHOURS", u"Überstunden", klftFloat, 12, true, wtotcTotalhours},
        {"MANUALENTRY", u"Nachtrag", klftBoolean, 8, false, wtotcManualentry},
        {"ACCOUNTTYPE", u"Konto", klftString, 15, false, wtotcAccountname},
        {"USERNAME", u"Mitarbeiter", klftString, 25, false, wtotcUsername},
        {"DATE_CREATED", u"Erstellt", klftDate, 12, false, wtotcDatecreated},
        {"COMMENT", u"Kommentar", klftString, 40, false, wtotcComment},
    };
    return columns;
}

std::unique_ptr<TKLExportRows> WTOvertimeBookingExportRows(const std::vector<const TOvertimeRec *> &bookings)
{
    std::vector<QVariantList> values;
    values.reserve(bookings.size());
    for (const TOvertimeRec *b : bookings)
        values.push_back({WTOvertimeExportDate(b->date_begin), WTOvertimeExportDate(b->date_end),
                          double(b->totalhours), b->manualentry,
                          GetOvertimeAccounttypeText(int(b->overtimeaccounttype)), b->username,
                          WTOvertimeExportDate(b->date_created), b->comment});
    return WTOvertimeExportRows(WTOvertimeExportColumns(), values);
}

TqvKLTreeFilterDate WTOvertimeFilterDateOfCommand(int command)
{
    static const TqvKLTreeFilterDate kFilters[] = {
        klfdDateAll,      klfdDateToday,     klfdDateYesterday, klfdDateThisWeek, klfdDateLastWeek,
        klfdDateThisMonth, klfdDateLastMonth, klfdDateThisYear,  klfdDateLastYear, klfdDateUserdefined};
    const int index = command - pmcotFilterDateAll;
    return index >= 0 && index < int(std::size(kFilters)) ? kFilters[index] : klfdDateAll;
}

TqvWTTreeOvertimesGroupBy WTOvertimeGroupByFromSetting(int value)
{
    return value >= wtgbotNone && value <= wtgbotYear ? TqvWTTreeOvertimesGroupBy(value) : wtgbotYear;
}

// ---- SQL

QString WTOvertimeSortOrder(TqvWTTreeOvertimesGroupBy groupby, int sortcolumn, Qt::SortOrder order)
{
    QString group;
    if (groupby == wtgbotUser)
        group = QStringLiteral("ota.user_nr");
    else if (groupby == wtgbotYear)
        group = QStringLiteral("{fn YEAR(ot.date_begin)}");
    const QString column = sortcolumn == wtotcUsername ? QStringLiteral("u.lastname,u.firstname, ota.user_nr")
                                                       : QStringLiteral("ot.date_begin");
    return KLJoinSortOrder(group, column, order);
}

TWTOvertimeSQL WTOvertimeListSQL(const TWTOvertimeListInput &in, const QString &overtime_nr)
{
    TWTOvertimeSQL out;
    const QString name = WTOvertimePersonName(in.personname);
    // bookings of cancelled accounts stay listed: they are reached through their account
    out.sql = QStringLiteral("select ot.overtime_nr, ot.overtimeaccount_nr, ot.totalhours, u.user_nr, ota.accounttype, "
                             "ot.date_created, ot.manualentry, %1 as username, ot.date_begin, ot.date_end, "
                             "ot.comment from overtimes ot, users u, overtimeaccounts ota where ot.storniert is null "
                             "and ot.overtimeaccount_nr = ota.overtimeaccount_nr and u.user_nr = ota.user_nr")
                  .arg(name);
    out.sql = KLDBSetOrderBy(out.sql, WTOvertimeSortOrder(in.groupBy, in.sortColumn, in.order));
    if (!in.masterUser_nr.trimmed().isEmpty())
        WTOvertimeAddCondition(out, KLKeyListCondition(QStringLiteral("ota.user_nr"), in.masterUser_nr, QStringLiteral("mu")));
    if (!in.masterAccount_nr.trimmed().isEmpty())
        WTOvertimeAddCondition(out, KLKeyListCondition(QStringLiteral("ota.overtimeaccount_nr"), in.masterAccount_nr,
                                             QStringLiteral("ma")));
    if (!in.filterComment.isEmpty())
        WTOvertimeAddCondition(
            out, WTOvertimeLikeAny({QStringLiteral("ot.comment")}, QStringLiteral("fcomment"), in.filterComment));
    if (!in.filterUsername.isEmpty())
        WTOvertimeAddCondition(out, WTOvertimeUsernameCondition(in.filterUsername));
    const TDateTime from = DateOf(in.filterFrom);
    const TDateTime till = DateOf(in.filterTill);
    if (from.days() > 0)
        WTOvertimeAddCondition(out, {QStringLiteral("ot.date_begin >= %1").arg(KLDBDateToSQL(from)), {}});
    if (till.days() > 0)
        WTOvertimeAddCondition(out, {QStringLiteral("ot.date_begin < %1").arg(KLDBDateToSQL(TDateTime(till.days() + 1))), {}});
    WTOvertimeAddCondition(out, KLUserVisibilityCondition(in.visibility));
    if (!overtime_nr.isEmpty())
        WTOvertimeAddCondition(out, KLKeyListCondition(QStringLiteral("ot.overtime_nr"), QStringList{overtime_nr},
                                             QStringLiteral("okey")));
    return out;
}

void WTOvertimeFilterRange(TqvKLTreeFilterDate filter, TDateTime &from, TDateTime &till)
{
    GetDateRangeFromFilterDate(filter, from, till);
    from = DateOf(from);
    till = DateOf(till);
}

bool WTOvertimeHasFilter(const QString &filterComment, TDateTime from, TDateTime till, TqvKLTreeFilterDate filter)
{
    return !filterComment.isEmpty() || from.days() > 0 || till.days() > 0 || filter != klfdDateAll;
}

// ---- groups

TWTOvertimeGroup WTOvertimeGroupOf(TqvWTTreeOvertimesGroupBy groupby, const TOvertimeRec &booking,
                                   bool anonymousDisplay, const QString &anonymous)
{
    TWTOvertimeGroup g;
    if (groupby == wtgbotUser) {
        const TWTOvertimeEmployeeGroup e =
            WTOvertimeEmployeeGroup(booking.username, booking.user_nr, anonymousDisplay, anonymous);
        g.none = false;
        g.kind = ntotUser;
        g.key = e.key;
        g.caption = e.caption;
    } else if (groupby == wtgbotYear) {
        g.none = false;
        g.kind = ntotYear;
        g.key = QString::number(YearOf(booking.date_begin));
        g.caption = booking.date_begin.days() == 0 || booking.date_end.days() == 0 ? kWTOvertimeNoDate : g.key;
    }
    return g;
}

TOvertimeRec WTOvertimeGroupRec(const TWTOvertimeGroup &group, const TOvertimeRec &booking)
{
    TOvertimeRec rec;
    rec.Nodetype = group.kind;
    rec.nodeimageindex = -1;
    rec.groupby = group.key;
    rec.groupbytext = group.caption;
    rec.user_nr = booking.user_nr;
    if (group.kind == ntotUser)
        rec.username = group.caption;
    else
        rec.date_begin = DateOf(booking.date_begin);
    return rec;
}

TOvertimeRec WTOvertimeFooterRec()
{
    TOvertimeRec rec;
    rec.Nodetype = ntotFooter;
    rec.nodeimageindex = -1;
    rec.nodetext = kWTOvertimeFooterText;
    return rec;
}

// ---- sums

TOvertimeRec *WTOvertimeRecOfNode(const TVirtualNode *node)
{
    return node ? const_cast<TOvertimeRec *>(std::any_cast<TOvertimeRec>(&node->data)) : nullptr;
}

void WTOvertimeRecalcSums(TVirtualNode *root)
{
    if (!root)
        return;
    TOvertimeRec *footer = nullptr;
    for (const auto &child : root->children)
        if (TOvertimeRec *r = WTOvertimeRecOfNode(child.get()); r && r->Nodetype == ntotFooter)
            footer = r;
    if (footer)
        footer->totalhours = 0;
    const std::function<void(TVirtualNode *)> walk = [&](TVirtualNode *node) {
        for (const auto &child : node->children) {
            TOvertimeRec *r = WTOvertimeRecOfNode(child.get());
            if (r && isGroup(*r)) {
                r->totalhours = 0;
                r->totalcount = 0;
            } else if (r && r->Nodetype == ntotOvertime) {
                if (TOvertimeRec *parent = WTOvertimeRecOfNode(node)) {
                    parent->totalhours += r->totalhours;
                    parent->totalcount += 1;
                }
                if (footer)
                    footer->totalhours += r->totalhours;
            }
            walk(child.get());
        }
    };
    walk(root);
}

// ---- texts, looks and order

QString WTOvertimeCellText(const TOvertimeRec &rec, int column, int firstvisiblecolumn, TWTOvertimeDateTexts *dates)
{
    const auto date = [dates](TDateTime day) { return dates ? dates->Text(day) : WTOvertimeDateText(day); };
    if (rec.Nodetype == ntotFooter) {
        if (column == wtotcTotalhours)
            return WTOvertimeHoursText(rec.totalhours);
        return column == firstvisiblecolumn ? rec.nodetext : QStringLiteral(" ");
    }
    if (rec.Nodetype != ntotOvertime) {
        if (column == firstvisiblecolumn)
            return blankIfEmpty(rec.groupbytext);
        if (column == wtotcTotalhours)
            return WTOvertimeHoursText(rec.totalhours);
        return QStringLiteral(" ");
    }
    switch (column) {
    case wtotcDateRange: {
        QString text = rec.date_begin.days() == 0 ? kWTOvertimeNoDate : date(rec.date_begin);
        if (rec.date_end.days() > 0)
            text += QStringLiteral(" - ") + date(rec.date_end);
        return text;
    }
    case wtotcTotalhours: return WTOvertimeHoursText(rec.totalhours);
    case wtotcManualentry: return rec.manualentry ? QStringLiteral("J") : QStringLiteral("N");
    case wtotcAccountname: return blankIfEmpty(GetOvertimeAccounttypeText(int(rec.overtimeaccounttype)));
    case wtotcUsername: return blankIfEmpty(rec.username);
    case wtotcDatecreated: return date(rec.date_created);
    case wtotcComment: return blankIfEmpty(rec.comment);
    default: return QStringLiteral(" ");
    }
}

QString WTOvertimeStaticText(const TOvertimeRec &rec, int column, int firstvisiblecolumn, int childcount)
{
    if (column == wtotcTotalhours && (isGroup(rec) || rec.Nodetype == ntotFooter)) {
        if (rec.totalhours != 0)
            return kWTOvertimeSumSign;
        if (rec.Nodetype == ntotFooter)
            return QStringLiteral("h");
    }
    if (column == firstvisiblecolumn && !rec.groupby.isEmpty() && childcount > 0)
        return QStringLiteral("(%1)").arg(childcount);
    return QString();
}

TWTOvertimeCellLook WTOvertimeCellLook(const TOvertimeRec &rec, int column)
{
    TWTOvertimeCellLook look;
    if (rec.Nodetype == ntotFooter && (column == wtotcDateRange || column == wtotcTotalhours)) {
        look.bold = true;
        look.underline = true;
    } else if (rec.Nodetype != ntotOvertime) {
        look.bold = true;
        look.color = kNavy;
    } else if (rec.date_begin.days() == 0 || rec.date_end.days() == 0) {
        look.color = kRed;
    }
    return look;
}

bool WTOvertimeHasCornerMark(const TOvertimeRec &rec, int column)
{
    return rec.Nodetype == ntotOvertime && (column == wtotcDateRange || column == wtotcComment)
        && !rec.comment.trimmed().isEmpty();
}

QString WTOvertimeHint(const TOvertimeRec &rec)
{
    return rec.comment.size() > 1000 ? rec.comment.left(997) + QStringLiteral("...") : rec.comment;
}

int WTOvertimeCompare(const TOvertimeRec &a, const TOvertimeRec &b, int column, bool ascending)
{
    const bool fa = a.Nodetype == ntotFooter;
    const bool fb = b.Nodetype == ntotFooter;
    if (fa || fb) {
        if (fa == fb)
            return 0;
        // last in ascending order, and the sorter flips the answer for descending
        const int last = fa ? 1 : -1;
        return ascending ? last : -last;
    }
    switch (column) {
    case wtotcDateRange: return wholeDifference(a.date_begin.days(), b.date_begin.days());
    case wtotcTotalhours: return wholeDifference(a.totalhours, b.totalhours);
    case wtotcManualentry: return wholeDifference(a.manualentry ? 1 : 0, b.manualentry ? 1 : 0);
    case wtotcDatecreated: return wholeDifference(a.date_created.days(), b.date_created.days());
    case wtotcUsername: return CompareTextLocale(a.username, b.username);
    case wtotcComment: return CompareTextLocale(a.comment, b.comment);
    default: return 0;
    }
}

QString WTOvertimeGroupByText(TqvWTTreeOvertimesGroupBy groupby)
{
    switch (groupby) {
    case wtgbotUser: return QStringLiteral("Mitarbeiter");
    case wtgbotYear: return QStringLiteral("Jahr");
    default: return QString();
    }
}

QString WTOvertimeDeleteQuestion(int count, const TOvertimeRec &booking)
{
    if (count != 1)
        return QStringLiteral("Wollen Sie die %1 Überstundeneinträge wirklich löschen?").arg(count);
    QString period;
    if (booking.date_begin.days() == 0) {
        period = DateToStr(booking.date_created);
    } else {
        period = DateToStr(booking.date_begin);
        if (booking.date_end.days() > 0)
            period += QStringLiteral("-") + DateToStr(booking.date_end);
    }
    return QStringLiteral("Wollen Sie den Überstundeneintrag\r\n\r\n\"%1 %2\"\r\n\r\nwirklich löschen?")
        .arg(period, booking.username.left(80));
}

// ---- command rules

bool WTOvertimeCheckVisible(const TWTOvertimeCommandState &s, int command)
{
    if (s.hiddenButtons.count(command))
        return false;
    switch (command) {
    case pmcotNew: return WTListNewVisible(s);
    case pmcotEdit: return WTListEditVisible(s, s.rightEdit);
    case pmcotDelete: return WTListDeleteVisible(s);
    case pmcotPrint: return WTListPrintVisible(s);
    case pmcotRefresh: return s.showButtonRefresh;
    case pmcotExportToExcel: return s.rightExport && s.useExcel && !s.disabledExport;
    case pmcotExpandAll:
    case pmcotCollapseAll: return s.rootHasChildren;
    case pmcotFilterDateOpenPopupmenu: return s.showDateFilter;
    case pmcotGroupByOpenPopupmenu: return s.showGroupBy;
    default: return true;
    }
}

bool WTOvertimeCheckEnabled(const TWTOvertimeCommandState &s, int command)
{
    if (!s.treeEnabled)
        return false;
    switch (command) {
    case pmcotNew:
        return WTListNewEnabled(s, s.masterUserSet || s.masterAccountSet || s.displayWithoutMaster);
    case pmcotEdit:
        return WTListEditEnabled(s, s.bookingFocused, s.rightView || s.rightEdit);
    case pmcotDelete: return WTListDeleteEnabled(s, s.bookingFocused);
    case pmcotPrint: return WTListPrintEnabled(s, s.nodeCount > 0);
    case pmcotExportToExcel: return s.rightView && s.rowCount > 0 && s.rightExport;
    case pmcotExpandAll: return s.nodeCount > 0 && s.rootHasChildren;
    case pmcotCollapseAll: return s.anyExpanded && s.rootHasChildren;
    default: return true;
    }
}

bool WTOvertimeCommandAllowed(const TWTOvertimeCommandState &s, int command)
{
    switch (command) {
    case pmcotNew: return s.rightCreate;
    case pmcotEdit: return s.rightView || s.rightEdit;
    case pmcotDelete: return s.rightDelete;
    case pmcotPrint: return s.rightView;
    default: return true;
    }
}

std::set<int> WTOvertimeAvailableCommands(const TWTOvertimeCommandState &s)
{
    std::set<int> set{pmcotRefresh, pmcotOptionsOpenPopupMenu};
    if (!s.readOnly) {
        if (s.rightCreate && !s.disabledNew)
            set.insert(pmcotNew);
        if (s.rightEdit && !s.disabledEdit)
            set.insert(pmcotEdit);
        if (s.rightDelete && !s.disabledDelete)
            set.insert(pmcotDelete);
    }
    if (s.rightView && !s.disabledPrint)
        set.insert(pmcotPrint);
    if (s.rightExport && s.useExcel && !s.disabledExport)
        set.insert(pmcotExportToExcel);
    if (s.showGroupBy)
        set.insert({pmcotExpandAll, pmcotCollapseAll, pmcotGroupByOpenPopupmenu});
    if (s.showDateFilter)
        set.insert(pmcotFilterDateOpenPopupmenu);
    return set;
}

bool WTOvertimeOffersGroupByUser(const TWTOvertimeCommandState &s)
{
    return !s.singleUser && !s.masterUserSet && !s.masterAccountSet;
}

} // namespace kl
