/*
 * Shows holiday calendars as a tree, with one child row per holiday template when that option is
 * on and a check box telling whether the calendar has the day in the filter year. Read loads
 * templates and assignments into members, then runs the read cycle, for which BuildSQL gives the
 * query and AddNodeFromQuery the rows; filtering, sorting and counting follow on the finished
 * tree. DoChecked writes a clicked box to the database and puts it back when the change is refused
 * or fails. Menu commands meet in ExecutePopupmenuCommand, which saves the settings and rereads
 * where needed.
 */
#include "wtholidaycalendarlist.h"

#include "wtconfigkeys.h"
#include "wtlistshared.h"

#include "businessterms.h"
#include "dbexec.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_colors.h"
#include "kl_iconlists.h"
#include "kl_inputdialogs.h"
#include "kl_sysutils.h"
#include "kl_toolbuttons.h"
#include "kl_treemenus.h"
#include "kl_treetoolbars.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kltransaction.h"
#include "kluserparams.h"
#include "rights.h"
#include "wtdefaultdata.h"
#include "wtholidaycalendars.h"
#include "wtstampsui.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace kl {

using namespace Qt::StringLiterals;

namespace {

const QString kTreeGuid = u"{8C2D5E14-3B6F-4A71-9E08-5D4C7B2A1F63}"_s;

// The key of a holiday row: calendar and template, so that a calendar's key
// finds the calendar row only.
QString holidayNodeKey(const QString &calendar, const QString &holidaytemplate)
{
    return calendar + u'/' + holidaytemplate;
}

// Calendar names navy (bold while the holidays show), after them the grey
// count, red while none of the calendar's holidays is assigned; the hint is
// the row's name, cut to 1000 characters.
class TWTHolidayCalendarDelegate : public TKLTreeDelegate {
public:
    explicit TWTHolidayCalendarDelegate(TqvWTTreeHolidayCalendars *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        Q_UNUSED(selected);
        const PHolidayCalendarRec rec = TqvWTTreeHolidayCalendars::Rec(m_tree->NodeOfIndex(index));
        // Holiday rows, the other columns and rows without a record keep the default look.
        if (!rec || rec->Nodetype != nthdcHolidayCalendar || index.column() != wtchdcName)
            return {};
        const bool showHolidays = m_tree->OptionsExt.contains(wtoehdcShowHolidays);
        TKLCellLook look;
        look.bold = showHolidays;
        look.color = QColor(0, 0, 128);
        look.spans = true;
        // The totals come from Recount, which counts child rows, so they mean something only while
        // the holidays are shown.
        if (showHolidays) {
            look.suffix = WTHolidayCalendarStaticText(rec->totalcheckcount, rec->totalcount,
                                                      m_tree->FilterState != wtfshdcAll);
            // Red also covers a calendar without any child row, since its count is 0 as well. The
            // size is given as a difference to the small font: with a tree font of 10 and a small
            // font of 7 it is max(6, 9) - 7 = 2, and the suffix never aims below 6.
            look.suffixColor = rec->totalcheckcount == 0 ? QColor(Qt::red) : QColor(Qt::gray);
            // one point below the tree's font
            look.suffixLarger = std::max(6, m_tree->GetFontSize() - 1) - m_tree->GetFontSizeSmall();
        }
        return look;
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        const PHolidayCalendarRec rec = TqvWTTreeHolidayCalendars::Rec(m_tree->NodeOfIndex(index));
        // Other help events and rows without a record go to the base delegate; returning true
        // below marks the tooltip as handled.
        if (!rec || event->type() != QEvent::ToolTip)
            return TKLTreeDelegate::helpEvent(event, view, option, index);
        const QString hint =
            (rec->Nodetype == nthdcHolidayCalendar ? rec->calendarname : rec->holidayname).left(1000);
        WTShowHint(event, view, hint);
        return true;
    }

private:
    // Borrowed, not owned: the tree creates this delegate in its own constructor and passes itself
    // in.
    TqvWTTreeHolidayCalendars *m_tree;
};

} // namespace

TqvWTTreeHolidayCalendars::TqvWTTreeHolidayCalendars(QWidget *parent) : TqvWTMasterList(parent)
{
    SetTreeGUID(kTreeGuid);
    SetObjectname(u"Feiertagskalender"_s);
    // The list stands on its own: because data is allowed without a master, Read does not stop
    // when MasterHolidayCalendar_Nr is no key.
    SetRereadOnMasterChanged(false);
    SetDisplayDataWithoutMaster(true);
    // This option does more than draw boxes: Read loads the assignments only while it is set, and
    // without them a holiday row has no holiday_nr.
    SetOption(klopCheckboxSupport, true);
    fColumnsAvailable = {wtchdcName, wtchdcDate, wtchdcActive};
    setItemDelegate(new TWTHolidayCalendarDelegate(this));
    // A replaceable function member. Callers test it before use, pass the proposed text in, read
    // the entered text back from the same variable and take false as "cancelled".
    TextInput = [](QWidget *owner, const QString &caption, const QString &label, QString &text) {
        return desktop::InputTextForm(owner, caption, label, text, false, 180);
    };
}

TqvKLCustomTree *TqvWTTreeHolidayCalendars::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvWTTreeHolidayCalendars(parentcontrol);
}

PHolidayCalendarRec TqvWTTreeHolidayCalendars::Rec(const TVirtualNode *node)
{
    return WTNodeRecord<THolidayCalendarRec>(node);
}

void TqvWTTreeHolidayCalendars::SetColumnsAvailable(const TqvWTTreeHolidayCalendarsColumns &value)
{
    if (value == fColumnsAvailable)
        return;
    fColumnsAvailable = value;
    // Before initialisation there is no header to rebuild; CreateHeader picks up the stored set
    // later.
    if (IsInitialized())
        CreateHeader();
}

// ---- properties

int TqvWTTreeHolidayCalendars::FilterYear() const
{
    // A stored 0 means the current year and is resolved at each call, so the value moves on with
    // the turn of the year.
    return fFilterYear > 0 ? fFilterYear : YearOf(Today());
}

QString TqvWTTreeHolidayCalendars::SelectedHolidayCalendar_Nr() const
{
    // A focused holiday row answers with the key of its calendar, because holiday records carry
    // holidaycalendar_nr too.
    const PHolidayCalendarRec rec = Rec(FocusedNode());
    return rec ? rec->holidaycalendar_nr : QString();
}

void TqvWTTreeHolidayCalendars::SetSelectedHolidayCalendar_Nr(const QString &guid_nr)
{
    // An empty key passes nullptr on instead of searching for a row.
    WTFocusNode(*this, guid_nr.isEmpty() ? nullptr : FindNode(guid_nr));
}

QString TqvWTTreeHolidayCalendars::SelectedListHolidayCalendar_Nr() const
{
    QStringList keys;
    // Selected holiday rows are skipped, so a selection of holidays alone gives an empty text.
    for (PVirtualNode node : SelectedNodes())
        if (const PHolidayCalendarRec rec = Rec(node); rec && rec->Nodetype == nthdcHolidayCalendar)
            keys << rec->holidaycalendar_nr;
    return keys.join(u';');
}

bool TqvWTTreeHolidayCalendars::BoxEditable() const
{
    // Decides how a box is presented. DoChecked tests the right and the read-only state again by
    // itself, because there a refusal also shows a message.
    return KLHasRight(WTRightKey(kWTRightEditHoliday)) && !ReadOnly() && !HasOption(klopActionDisabledEdit);
}

// ---- reading

bool TqvWTTreeHolidayCalendars::Read(const QString &Guid_Nr)
{
    if (KLCurrentUserNr().isEmpty())
        return false;
    if (!IsInitialized())
        Initialize(0);
    // Taken before the read cycle replaces the rows, since the focus is restored from it at the
    // end. A focused holiday therefore leads back to its calendar row.
    const QString key = Guid_Nr.isEmpty() ? SelectedHolidayCalendar_Nr() : Guid_Nr;
    if (!KLIsGuidKeyText(MasterHolidayCalendar_Nr) && !DisplayDataWithoutMaster()) {
        Clear();
        DisplayStatus();
        return false;
    }
    // Both lists must be filled before RunReadCycle, because AddNodeFromQuery builds the child
    // rows of each calendar from them. Loading them once here saves a query per calendar.
    m_templates.clear();
    m_assignments.clear();
    if (OptionsExt.contains(wtoehdcShowHolidays)) {
        const TWTHolidaySQL sql = WTHolidayTemplateListSQL(FilterCountrycode, FilterHolidayname);
        const auto q = KLDBOpenSQLParams(sql.sql, sql.params, true);
        for (q->First(); !q->Eof(); q->Next()) {
            TTemplateRow row;
            row.key = q->FieldByName(u"holidaytemplate_nr"_s).AsString().trimmed();
            row.name = KLTranslateBusinessTerms(q->FieldByName(u"holidayname"_s).AsString());
            row.halfday = q->FieldByName(u"halfday"_s).AsInteger() == 1;
            row.holidaytype = q->FieldByName(u"holidaytype"_s).AsInteger();
            row.date = q->FieldByName(u"date_holiday"_s).AsDateTime();
            row.countrycode = q->FieldByName(u"countrycode"_s).AsString();
            m_templates.push_back(row);
        }
    }
    if (HasOption(klopCheckboxSupport)) {
        // The cancel date is kept with the row, as AddNodeFromQuery tells live rows from cancelled
        // ones by it.
        const TWTHolidaySQL sql = WTHolidayAssignmentSQL(FilterYear());
        const auto q = KLDBOpenSQLParams(sql.sql, sql.params, false);
        for (q->First(); !q->Eof(); q->Next()) {
            TAssignmentRow row;
            row.holiday_nr = q->FieldByName(u"holiday_nr"_s).AsString().trimmed();
            row.calendar = q->FieldByName(u"holidaycalendar_nr"_s).AsString().trimmed();
            row.holidaytemplate = q->FieldByName(u"holidaytemplate_nr"_s).AsString().trimmed();
            row.storniert = q->FieldByName(u"storniert"_s).AsDateTime();
            m_assignments.push_back(row);
        }
    }
    bool ok = false;
    {
        // While the flag is set, DoChecked returns at once, so boxes set during the build are not
        // taken for clicks and written back. The previous value is restored instead of false, so a
        // read started inside an already muted section leaves it muted.
        const bool saved = NoCheckEvent;
        NoCheckEvent = true;
        ok = RunReadCycle(key);
        NoCheckEvent = saved;
    }
    // the state filter keeps only the checked or only the unchecked holidays
    if (FilterState == wtfshdcAssignedDaysOnly || FilterState == wtfshdcUnassignedDaysOnly) {
        // Nodes are collected first and deleted afterwards, because deleting the current node
        // would cut off the walk through GetNext.
        std::vector<PVirtualNode> drop;
        // For the assigned filter an unchecked row gives false != true and is dropped; for the
        // unassigned filter a checked row gives true != false and is dropped. The filter for
        // assigned calendars has no part here, as BuildSQL hands FilterState to the query.
        for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
            if (const PHolidayCalendarRec rec = Rec(node); rec && rec->Nodetype == nthdcHoliday)
                if (WTHolidayIsChecked(node->checkState) != (FilterState == wtfshdcAssignedDaysOnly))
                    drop.push_back(node);
        for (PVirtualNode node : drop)
            DeleteNode(node);
    }
    SortRows();
    // Counting follows the state filter, so the totals describe the rows that are left, not the
    // full set of templates.
    Recount();
    // A lone calendar is opened right away; GetFirst guards the case of an empty tree.
    if (RootNodeCount() < 2 && GetFirst())
        SetExpanded(GetFirst(), true);
    if (!key.isEmpty())
        if (PVirtualNode node = FindNode(key))
            SetFocusedNode(node);
    // If the wanted key is no longer in the list, for instance after a delete, and nothing else
    // has the focus, the first row takes it. The option leaves both focus and selection to the
    // caller.
    if (!HasOption(klopDontSelectNodeAfterRead)) {
        if (!FocusedNode() && GetFirst())
            SetFocusedNode(GetFirst());
        if (PVirtualNode f = FocusedNode()) {
            SetSelected(f, true);
            scrollTo(IndexOfNode(f), QAbstractItemView::PositionAtCenter);
        }
    }
    // The flag tells that a holiday was written since the last read; after reading, tree and
    // database agree again.
    fHasChanged = false;
    DisplayStatus();
    return ok;
}

QString TqvWTTreeHolidayCalendars::BuildSQL()
{
    // A calendar filter that is no GUID counts as no filter. The returned text and SQL_params
    // belong together, since the text holds the names that the parameters bind.
    const TWTHolidaySQL sql =
        WTHolidayCalendarListSQL(KLIsGuidKeyText(FilterHolidayCalendar_Nr) ? FilterHolidayCalendar_Nr : QString(),
                                 FilterCalendarname, FilterCountrycode, FilterState);
    SQL_params = sql.params;
    return sql.sql;
}

void TqvWTTreeHolidayCalendars::SetCheckQuiet(PVirtualNode node, TCheckState state)
{
    Model()->setCheckState(node, state);
}

PVirtualNode TqvWTTreeHolidayCalendars::AddNodeFromQuery(TKLADQuery &query)
{
    const auto text = [&](const QString &c) { return query.FieldByName(c).AsString(); };
    THolidayCalendarRec cal;
    cal.Nodetype = nthdcHolidayCalendar;
    cal.holidaycalendar_nr = text(u"HolidayCalendar_Nr"_s).trimmed();
    cal.guid_nr = cal.holidaycalendar_nr;
    cal.calendarname = text(u"calendarname"_s);
    cal.state = text(u"state"_s);
    cal.countrycode = text(u"countrycode"_s).trimmed();
    cal.active = query.FieldByName(u"active"_s).AsInteger() != 0;
    cal.nodeimageindex = query.FieldByName(u"active"_s).AsInteger() == 1 ? 295 : 169;
    cal.nodetext = cal.calendarname;
    PVirtualNode node = AddNode(nullptr, cal.holidaycalendar_nr, nthdcHolidayCalendar,
                                {cal.calendarname, cal.state, WTHolidayActiveText(cal.active)});
    SetNodeImageIndex(node, wtchdcName, cal.nodeimageindex);
    cal.node = node;
    // Key and name are copied out because std::move below empties the record while the child rows
    // still need both. The node pointer has to be set before the move for the same reason.
    const QString calendarKey = cal.holidaycalendar_nr;
    const QString calendarName = cal.calendarname;
    node->data = std::move(cal);
    if (!OptionsExt.contains(wtoehdcShowHolidays))
        return node;

    const int year = FilterYear();
    const bool checkboxes = HasOption(klopCheckboxSupport);
    const bool editable = BoxEditable();
    const TDateTime today = Today();
    for (const TTemplateRow &t : m_templates) {
        THolidayCalendarRec rec;
        rec.Nodetype = nthdcHoliday;
        rec.holidaycalendar_nr = calendarKey;
        rec.calendarname = calendarName;
        rec.holidaytemplate_nr = t.key;
        // This is the template's key, not the key of the tree node; the node gets the combined key
        // from holidayNodeKey.
        rec.guid_nr = t.key;
        rec.holidayname = t.name;
        rec.halfday = t.halfday;
        rec.holidaytype = quint8(t.holidaytype);
        rec.countrycode = t.countrycode;
        rec.nodeimageindex = -1;
        // The template's date is converted to the year shown. If the result is zero or lies in
        // another year, the last field of the check input is false.
        rec.date_holiday = WTHolidayDateInYear(t.holidaytype, t.date, year);
        // Starts out as cancelled, so that a template without an assignment row never passes for a
        // live holiday: a zero cancel date means "live" throughout this class. A matching row
        // overwrites the value.
        rec.storniert = today;
        const TWTHolidayCheckInput in0{false, false, editable,
                                       rec.date_holiday.days() != 0 && YearOf(rec.date_holiday) == year};
        TWTHolidayCheckInput in = in0;
        // If there are only cancelled rows, the last match supplies holiday_nr. For the sequence
        // cancelled A, live B, cancelled C the loop stops at B, so C cannot replace it.
        for (const TAssignmentRow &a : m_assignments) {
            if (KLSameKey(a.calendar, calendarKey) && KLSameKey(a.holidaytemplate, t.key)) {
                rec.holiday_nr = a.holiday_nr;
                rec.storniert = a.storniert;
                in.hasRow = true;
                in.rowCancelled = a.storniert.days() != 0;
                // a live row wins over cancelled ones of the same template
                if (!in.rowCancelled)
                    break;
            }
        }
        rec.nodetext = rec.holidayname;
        PVirtualNode child = AddNode(node, holidayNodeKey(calendarKey, t.key), nthdcHoliday,
                                     {WTHolidayNameText(t.name, t.halfday, t.holidaytype),
                                      WTHolidayDateText(rec.date_holiday), QString()});
        rec.node = child;
        // Without check box support m_assignments is empty as well, and the child rows stay
        // without a box.
        if (checkboxes) {
            Model()->setCheckType(child, ctCheckBox);
            SetCheckQuiet(child, WTHolidayCheckState(in));
        }
        // The record is moved into the node last, after its values have been used for the texts
        // and the box.
        child->data = std::move(rec);
    }
    return node;
}

PHolidayCalendarRec TqvWTTreeHolidayCalendars::FindByNr(const QString &holidaycalendar_nr) const
{
    if (holidaycalendar_nr.isEmpty())
        return nullptr;
    return FindRecord(
        Rec,
        [&](const THolidayCalendarRec &r) {
            // The type test is needed because holiday records carry the same holidaycalendar_nr
            // and would match too.
            return r.Nodetype == nthdcHolidayCalendar && KLSameKey(r.holidaycalendar_nr, holidaycalendar_nr);
        },
        true);
}

PHolidayCalendarRec TqvWTTreeHolidayCalendars::FindByHolidaytemplate_Nr(const QString &holidaycalendar_nr,
                                                                        const QString &holidaytemplate_nr) const
{
    // The search starts at the calendar because a template has a row under each calendar. A row
    // removed by the state filter has no node and is not found.
    const PHolidayCalendarRec cal = FindByNr(holidaycalendar_nr);
    if (!cal || !cal->node)
        return nullptr;
    for (PVirtualNode child = GetFirstChild(cal->node); child; child = GetNextSibling(child))
        if (const PHolidayCalendarRec rec = Rec(child); rec && KLSameKey(rec->holidaytemplate_nr, holidaytemplate_nr))
            return rec;
    return nullptr;
}

void TqvWTTreeHolidayCalendars::Recount()
{
    // Walks the top-level rows and counts their direct children from the boxes as they stand. It
    // has to run after rows or boxes change, and the repaint at the end is needed because the
    // delegate draws these totals.
    for (PVirtualNode cal = GetFirst(); cal; cal = GetNextSibling(cal)) {
        const PHolidayCalendarRec crec = Rec(cal);
        if (!crec)
            continue;
        crec->totalcount = 0;
        crec->totalcheckcount = 0;
        for (PVirtualNode child = GetFirstChild(cal); child; child = GetNextSibling(child)) {
            ++crec->totalcount;
            if (WTHolidayIsChecked(child->checkState))
                ++crec->totalcheckcount;
        }
    }
    viewport()->update();
}

void TqvWTTreeHolidayCalendars::SortRows()
{
    const int column = SortColumn();
    WTSortTreeLevels(*this, SortDirection() == Qt::AscendingOrder,
                     [column](const TVirtualNode *a, const TVirtualNode *b) {
                         // Rows compared with each other are siblings and so of one kind, which is
                         // why the type of the first record decides for both.
                         const PHolidayCalendarRec ra = Rec(a), rb = Rec(b);
                         if (!ra || !rb)
                             return 0;
                         // calendars carry no date: they stay in name order
                         if (ra->Nodetype == nthdcHolidayCalendar)
                             return CompareTextLocale(ra->calendarname, rb->calendarname);
                         if (column == wtchdcName)
                             return CompareTextLocale(ra->holidayname, rb->holidayname);
                         // The sign is returned instead of the difference, because a difference of
                         // half a day would become 0 as an int. Rows without a date come first in
                         // ascending order.
                         if (column == wtchdcDate) {
                             const double d = ra->date_holiday.days() - rb->date_holiday.days();
                             return d < 0 ? -1 : (d > 0 ? 1 : 0);
                         }
                         return 0;
                     });
}

void TqvWTTreeHolidayCalendars::HeaderClick(int column)
{
    // SortRows reads the sort column and direction, so the base class has to handle the click
    // first.
    TqvKLCustomTree::HeaderClick(column);
    SortRows();
}

void TqvWTTreeHolidayCalendars::SelectKeyAfterRead(const QString &guid_nr)
{
    if (PVirtualNode node = guid_nr.isEmpty() ? nullptr : FindNode(guid_nr))
        SetFocusedNode(node);
}

void TqvWTTreeHolidayCalendars::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvKLCustomTree::currentChanged(current, previous);
    if (NoEvents)
        return;
    const PHolidayCalendarRec rec = Rec(NodeOfIndex(current));
    // A calendar row goes through the setter and ends here. The signal and the status update below
    // serve holiday rows and the case that no record has the focus.
    if (rec && rec->Nodetype == nthdcHolidayCalendar) {
        SetSelectedHolidayCalendar_Nr(rec->holidaycalendar_nr);
        return;
    }
    Q_EMIT OnSelectionChanged();
    DisplayStatus();
}

PVirtualNode TqvWTTreeHolidayCalendars::AddEntryOfKey(const QString &guid_nr, bool, bool, bool)
{
    // The three flags are ignored: the whole list is read anew, which also builds the holiday rows
    // of the entry. The result is found only if the current filters let the calendar through.
    Read(guid_nr);
    return guid_nr.isEmpty() ? nullptr : FindNode(guid_nr);
}

bool TqvWTTreeHolidayCalendars::DeleteNodeByNr(const QString &guid_nr)
{
    // Removes the row from the tree alone; the database is left to DeleteByNrInDB.
    PVirtualNode node = guid_nr.isEmpty() ? nullptr : FindNode(guid_nr);
    if (!node)
        return false;
    DeleteNodeFocusSibling(node);
    return true;
}

// ---- check boxes

bool TqvWTTreeHolidayCalendars::WriteCheck(THolidayCalendarRec &rec, bool checked)
{
    // The year comes from the filter, so it has to be the one the rows were built for.
    return WTHolidayWriteCheck(rec.holidaycalendar_nr, rec.holidaytemplate_nr, FilterYear(), rec.holiday_nr, checked);
}

void TqvWTTreeHolidayCalendars::DoChecked(PVirtualNode node)
{
    if (NoCheckEvent || !node)
        return;
    const PHolidayCalendarRec rec = Rec(node);
    // Calendar rows, rows without a record and muted events involve no holiday and go straight to
    // the base class.
    if (NoEvents || !rec || rec->Nodetype != nthdcHoliday) {
        TqvKLCustomTree::DoChecked(node);
        return;
    }
    // The node already holds the new state at this point, so the old one is rebuilt from the
    // record with the rule that AddNodeFromQuery applied when it set the box.
    const int year = FilterYear();
    const bool inYear = rec->date_holiday.days() != 0 && YearOf(rec->date_holiday) == year;
    // the state the box had before this change, as the row says
    const TCheckState before = WTHolidayCheckState(
        {!rec->holiday_nr.isEmpty(), rec->storniert.days() != 0, BoxEditable(), inYear});
    const bool checked = WTHolidayIsChecked(node->checkState);
    // A missing right or a read-only list is explained to the user; the refusals further down put
    // the box back without a message.
    if (!KLHasRight(WTRightKey(kWTRightEditHoliday)) || ReadOnly()) {
        WTStampsUi().showInfo(window(), kWTHolidayNoRightText, kWTHolidayRightsCaption);
        SetCheckQuiet(node, before);
        return;
    }
    // The last test stops a write that would change nothing, for example when the row is live and
    // the box is checked already.
    if (!inYear || HasOption(klopActionDisabledEdit) || checked == WTHolidayIsChecked(before)) {
        SetCheckQuiet(node, before);
        return;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = WriteCheck(*rec, checked);
    QGuiApplication::restoreOverrideCursor();
    if (ok) {
        // Keeps the record in step with the write without a reread: zero for a live day, today for
        // a cancelled one. The next click, CommandState and Print judge the row by this date.
        rec->storniert = checked ? TDateTime(0.0) : Today();
        fHasChanged = true;
    } else {
        SetCheckQuiet(node, before);
    }
    Recount();
    DisplayStatus();
    viewport()->update();
    // Called last, so the base class meets the box in its final state, whether the write went
    // through or was taken back.
    TqvKLCustomTree::DoChecked(node);
}

// ---- deleting and the other writes

bool TqvWTTreeHolidayCalendars::DeleteByNrInDB(const QString &guid_nr)
{
    return WTHolidayCalendarCancel(guid_nr);
}

bool TqvWTTreeHolidayCalendars::DeleteByNr(const QString &guid_nr, bool ask)
{
    // Rights are the caller's part here; ExecuteActionDelete tests them before it comes this way.
    const PHolidayCalendarRec rec = FindByNr(guid_nr);
    if (!rec)
        return false;
    if (ask && !WTStampsUi().askYesNo(window(), WTHolidayCalendarDeleteQuestion(rec->calendarname),
                                      kWTHolidayCalendarDeleteCaption, u"icoDelete"_s, QString()))
        return false;
    const QString key = rec->holidaycalendar_nr;
    // The database goes first: if the write fails, the row stays in the tree.
    if (!DeleteByNrInDB(key))
        return false;
    DeleteNodeFocusSibling(rec->node);
    DisplayStatus();
    return true;
}

bool TqvWTTreeHolidayCalendars::DeleteSelected(bool ask)
{
    return DeleteByNr(SelectedHolidayCalendar_Nr(), ask);
}

bool TqvWTTreeHolidayCalendars::RemoveDay(const QString &holidaycalendar_nr, const QString &holidaytemplate_nr)
{
    if (!KLHasRight(WTRightKey(kWTRightEditHoliday)) || ReadOnly())
        return false;
    const PHolidayCalendarRec rec = FindByHolidaytemplate_Nr(holidaycalendar_nr, holidaytemplate_nr);
    // A template that was never assigned has no row in the database and an empty holiday_nr, so
    // there is nothing to cancel.
    if (!rec || rec->holiday_nr.isEmpty() || !KLIsGuidKeyText(rec->holiday_nr))
        return false;
    if (!WTHolidayCancelRow(rec->holiday_nr))
        return false;
    rec->storniert = Today();
    fHasChanged = true;
    // With check boxes a row stands for the template and stays, now unchecked; the two true values
    // at the front say that a database row exists and is cancelled. Without boxes a row stands for
    // the day itself and is removed.
    if (HasOption(klopCheckboxSupport)) {
        SetCheckQuiet(rec->node, WTHolidayCheckState({true, true, BoxEditable(), true}));
    } else {
        DeleteNodeFocusSibling(rec->node);
    }
    Recount();
    DisplayStatus();
    return true;
}

bool TqvWTTreeHolidayCalendars::DuplicateToYear(const QString &holidaycalendar_nr)
{
    // any viewer reaches the command: the write needs the edit right
    if (!KLHasRight(WTRightKey(kWTRightEditHoliday))) {
        WTStampsUi().showInfo(window(), kWTHolidayNoRightText, kWTHolidayRightsCaption);
        return false;
    }
    if (!KLIsGuidKeyText(holidaycalendar_nr))
        return false;
    // Proposes next year: during 2024 the form opens with 2025.
    QString text = QString::number(YearOf(Today()) + 1);
    if (!TextInput || !TextInput(window(), kWTHolidayCopyCaption, u"Jahr"_s, text))
        return false;
    if (text.trimmed().isEmpty())
        return false;
    const int year = WTHolidayYearFromText(text);
    // Years below 2020 end the command without a message and without a copy.
    if (year < 2020)
        return false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool copied = CopyHolidaysToYear(holidaycalendar_nr, year);
    QGuiApplication::restoreOverrideCursor();
    return copied;
}

bool TqvWTTreeHolidayCalendars::RecreateDays()
{
    if (!KLHasRight(WTRightKey(kWTRightEditHoliday)) || ReadOnly()) {
        WTStampsUi().showInfo(window(), kWTHolidayNoRightText, kWTHolidayRightsCaption);
        return false;
    }
    // The question comes after the check of the rights and before anything is written; an answer
    // other than yes leaves the database untouched.
    if (!WTStampsUi().askYesNo(window(), kWTHolidayRecreateQuestion, u"Systemmeldung"_s, QString(), QString()))
        return false;
    TKLADConnection *main = KLDBMainConnection();
    if (!main)
        return false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The year comes from today, not from the year filter: during 2024 the calendars of 2023 and
    // 2024 are created, after the templates.
    const int year = YearOf(Today());
    CreateDefaultHolidayTemplates(main);
    CreateDefaultHolidayCalendars(main, year - 1);
    CreateDefaultHolidayCalendars(main, year);
    QGuiApplication::restoreOverrideCursor();
    return true;
}

// ---- commands

TWTHolidayCalendarCommandState TqvWTTreeHolidayCalendars::CommandState(const QString &guid_nr) const
{
    TWTHolidayCalendarCommandState s;
    // The rights are listed in the order create, edit, delete, view, and their positions carry the
    // meaning.
    ReadMasterCommandState(s, {kWTRightCreateHoliday, kWTRightEditHoliday, kWTRightDeleteHoliday, kWTRightViewHoliday},
                           guid_nr);
    s.showHolidays = OptionsExt.contains(wtoehdcShowHolidays);
    s.hasNodes = TotalCount() > 0;
    // Only top-level rows are walked, since holiday rows have no children of their own.
    for (PVirtualNode node = GetFirst(); node; node = GetNextSibling(node)) {
        s.hasNodesWithChildren = s.hasNodesWithChildren || node->hasChildren();
        s.anyExpanded = s.anyExpanded || (node->hasChildren() && Expanded(node));
    }
    const PHolidayCalendarRec rec = Rec(FocusedNode());
    s.calendarFocused = rec && rec->Nodetype == nthdcHolidayCalendar;
    s.holidayFocused = rec && rec->Nodetype == nthdcHoliday;
    // A template without an assignment fails on the empty holiday_nr, a removed one on its cancel
    // date.
    s.holidayRowLive = s.holidayFocused && !rec->holiday_nr.isEmpty() && rec->storniert.days() == 0;
    return s;
}

bool TqvWTTreeHolidayCalendars::CheckEnabled(int command, const QString &guid_nr) const
{
    return WTHolidayCalendarCheckEnabled(CommandState(guid_nr), command);
}

bool TqvWTTreeHolidayCalendars::CheckVisible(int command, const QString &guid_nr) const
{
    return WTHolidayCalendarCheckVisible(CommandState(guid_nr), command);
}

void TqvWTTreeHolidayCalendars::ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result,
                                                        const QString &data)
{
    // An empty key is replaced by the focused one first, so that the shared handling in the next
    // line and the cases below work with the same key.
    QString key = KeyOrFocused(guid_nr);
    if (HandledBeforeExecute(command, key, result))
        return;
    bool reread = false;
    bool expandFirst = false;
    switch (command) {
    case pmchdcNew:
        // The key is passed by reference: it is cleared there and holds the new calendar's key on
        // success, which the signal at the end then reports.
        ExecuteActionNew(key);
        break;
    case pmchdcEdit:
        ExecuteActionEdit(key);
        break;
    case pmchdcDelete:
        ExecuteActionDelete(key);
        break;
    case pmchdcPrint:
        ExecuteActionPrint(key, data);
        break;
    case pmchdcExpandAll:
        FullExpand();
        DisplayStatus();
        break;
    case pmchdcCollapseAll:
        FullCollapse();
        DisplayStatus();
        break;
    case pmchdcFilterShowAll:
    case pmchdcFilterAssignedDaysOnly:
    case pmchdcFilterUnassignedDaysOnly:
    case pmchdcFilterAssignedCalendarsOnly:
        // The distance from the first filter command is the state, so the four commands must be
        // consecutive and in the order of the states: the second one gives the value 1.
        FilterState = TqvWTTreeHolidayCalendarsFilterState(command - pmchdcFilterShowAll);
        reread = true;
        break;
    case pmchdcFilterCalendarAll:
        FilterHolidayCalendar_Nr.clear();
        reread = true;
        break;
    case pmchdcFilterCalendarSet:
        // A text that is no key clears the filter and asks for no reread.
        FilterHolidayCalendar_Nr = KLIsGuidKeyText(data) ? data : QString();
        reread = !FilterHolidayCalendar_Nr.isEmpty();
        expandFirst = reread;
        break;
    case pmchdcFilterYearCurrentYear:
        fFilterYear = 0;
        reread = true;
        break;
    case pmchdcFilterYearSet:
        // The menu entry for the current year also arrives here, with "0" as its data.
        fFilterYear = WTHolidayYearFromText(data);
        reread = true;
        expandFirst = true;
        break;
    case pmchdcFilterCountryDE:
    case pmchdcFilterCountryAT:
    case pmchdcFilterCountryCH:
    case pmchdcFilterCountryPL: {
        static const QString codes[] = {u"DE"_s, u"AT"_s, u"CH"_s, u"PL"_s};
        // The country commands must keep consecutive values in the order of this table:
        // pmchdcFilterCountryAT is one above pmchdcFilterCountryDE and picks "AT".
        FilterCountrycode = codes[command - pmchdcFilterCountryDE];
        reread = true;
        break;
    }
    case pmchdcRemoveDay:
        // RemoveDay updates record, box and totals by itself, so no reread is requested.
        if (const PHolidayCalendarRec rec = SelectedData(); rec && rec->Nodetype == nthdcHoliday)
            RemoveDay(rec->holidaycalendar_nr, rec->holidaytemplate_nr);
        break;
    case pmchdcDuplicate:
        reread = DuplicateToYear(key);
        break;
    case pmchdcRecreateDays:
        reread = RecreateDays();
        break;
    default:
        break;
    }
    // Runs for each command that reaches this point, before a possible reread, so a changed filter
    // is stored at once.
    WriteUserparams(QString(), 0);
    if (reread) {
        Read(key);
        // Read opens a first row by itself only when it is the sole calendar; after choosing a
        // calendar or a year it is opened in any case.
        if (expandFirst && GetFirst())
            SetExpanded(GetFirst(), true);
    }
    // Sent after the reread, so listeners find the tree in its new state.
    Q_EMIT OnAfterExecuteCommand(command, key);
}

bool TqvWTTreeHolidayCalendars::ExecuteActionNew(QString &guid_nr)
{
    if (!KLHasRight(WTRightKey(kWTRightCreateHoliday)) || HasOption(klopActionDisabledNew) || ReadOnly())
        return false;
    guid_nr.clear();
    bool result = false;
    // A host handler replaces the built-in name form completely; it receives the cleared key, may
    // fill it, and its result decides whether the list is read again.
    if (OnActionNewClicked) {
        OnActionNewClicked(this, guid_nr, result);
        if (result)
            Read(guid_nr);
        return result;
    }
    QString name;
    if (!TextInput || !TextInput(window(), u"Neuer Feiertagskalender"_s, u"Kalendername"_s, name))
        return false;
    if (name.trimmed().isEmpty())
        return false;
    // The new calendar gets the country of the filter, so the country condition of the following
    // read does not hide it.
    const QString key = WTHolidayCalendarInsert(name, FilterCountrycode);
    result = !key.isEmpty();
    if (result) {
        guid_nr = key;
        Read(key);
    }
    return result;
}

bool TqvWTTreeHolidayCalendars::ExecuteActionEdit(const QString &guid_nr)
{
    if (!KLHasRight(WTRightKey(kWTRightEditHoliday)) || HasOption(klopActionDisabledEdit) || ReadOnly())
        return false;
    QString key = KeyOrFocused(guid_nr);
    bool result = false;
    if (OnActionEditClicked) {
        OnActionEditClicked(this, key, result);
        if (result)
            Read(key);
        return result;
    }
    // The built-in rename acts on the selected row and accepts calendars only; with a holiday
    // selected it ends without a question.
    const PHolidayCalendarRec rec = SelectedData();
    if (!rec || rec->Nodetype != nthdcHolidayCalendar || !KLIsGuidKeyText(rec->holidaycalendar_nr))
        return false;
    QString name = rec->calendarname;
    if (!TextInput || !TextInput(window(), u"Feiertagskalender umbenennen"_s, u"Kalendername"_s, name))
        return false;
    if (name.trimmed().isEmpty())
        return false;
    // Copied from the record because Read rebuilds the rows, after which rec must no longer be
    // used.
    key = rec->holidaycalendar_nr;
    result = WTHolidayCalendarRename(key, name);
    if (result)
        Read(key);
    return result;
}

bool TqvWTTreeHolidayCalendars::ExecuteActionDelete(const QString &guid_nr)
{
    if (!KLHasRight(WTRightKey(kWTRightDeleteHoliday)) || HasOption(klopActionDisabledDelete) || ReadOnly())
        return false;
    bool result = false;
    // If the host has handled the delete, its result is final and nothing further happens here.
    if (DeleteThroughHost(KeyOrFocused(guid_nr), result))
        return result;
    // The holiday case must be split off first: for a holiday row DeleteSelected would receive the
    // key of its calendar and offer to delete the whole calendar.
    const PHolidayCalendarRec rec = SelectedData();
    if (rec && rec->Nodetype == nthdcHoliday)
        result = RemoveDay(rec->holidaycalendar_nr, rec->holidaytemplate_nr);
    else
        result = DeleteSelected(true);
    Recount();
    return result;
}

bool TqvWTTreeHolidayCalendars::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    return PrintThroughHost(pmchdcPrint, guid_nr, KeyOrFocused(guid_nr));
}

bool TqvWTTreeHolidayCalendars::Print(const QString &, bool)
{
    TKLShownColumnsPrint print;
    print.mainColumn = wtchdcName;
    QString title = QStringLiteral("Feiertagskalender");
    if (OptionsExt.contains(wtoehdcShowHolidays)) {
        // a holiday row stands for every template; the calendar holds those with a live row
        print.rowTaken = [](const TVirtualNode *node) {
            const PHolidayCalendarRec rec = Rec(node);
            return rec && rec->Nodetype == nthdcHoliday && IsGUIDSet(rec->holiday_nr) && rec->storniert.days() == 0;
        };
        // Works for a calendar row and a holiday row alike, because AddNodeFromQuery stores the
        // calendar name in both records.
        print.groupCaption = [](const TVirtualNode *node) { return Rec(node)->calendarname; };
        title += QStringLiteral(" %1").arg(FilterYear());
    } else {
        // Without holidays the calendars themselves are the printed rows, and neither a group
        // caption nor a year in the title is set.
        print.rowTaken = [](const TVirtualNode *node) {
            const PHolidayCalendarRec rec = Rec(node);
            return rec && rec->Nodetype == nthdcHolidayCalendar;
        };
    }
    return PrintShownColumns(title, QStringLiteral("Holidaycalendars"), print);
}

// ---- settings

bool TqvWTTreeHolidayCalendars::ReadUserparams(int configid)
{
    if (!TqvWTMasterList::ReadUserparams(configid))
        return false;
    const int state = KLReadUserParam(section, u"FilterState"_s, TVariant::fromInteger(0)).toInt();
    // A stored number outside the enumeration falls back to showing all, so a stray setting of 99
    // never becomes a state without a menu entry.
    FilterState = state >= wtfshdcAll && state <= wtfshdcAssignedCalendarsOnly
                      ? TqvWTTreeHolidayCalendarsFilterState(state)
                      : wtfshdcAll;
    const QString calendar =
        KLReadUserParam(section, u"FilterHolidayCalendar_Nr"_s, TVariant::fromUnicodeString(QString())).toString();
    FilterHolidayCalendar_Nr = KLIsGuidKeyText(calendar) ? calendar : QString();
    // Without a stored value the list starts with Germany; a stored text is taken as it is.
    FilterCountrycode = KLReadUserParam(section, u"FilterCountrycode"_s, TVariant::fromUnicodeString(u"DE"_s)).toString();
    return true;
}

bool TqvWTTreeHolidayCalendars::WriteUserparams(const QString &settingsname, int configid)
{
    if (!TqvWTMasterList::WriteUserparams(settingsname, configid))
        return false;
    // The year filter is not among the values written here.
    KLWriteUserParam(section, u"FilterState"_s, TVariant::fromInteger(int(FilterState)));
    KLWriteUserParam(section, u"FilterHolidayCalendar_Nr"_s, TVariant::fromUnicodeString(FilterHolidayCalendar_Nr));
    KLWriteUserParam(section, u"FilterCountrycode"_s, TVariant::fromUnicodeString(FilterCountrycode));
    return true;
}

// ---- header, toolbar, menus, status

void TqvWTTreeHolidayCalendars::Initialize(int settingsid)
{
    const TWTHolidayCalendarCommandState s = CommandState(QString());
    // Only commands that VisibleButtons does not know yet are entered, so a button the user has
    // hidden stays hidden. This happens before the base class initialises.
    for (int c : WTHolidayCalendarAvailableCommands(s))
        if (!VisibleButtons.count(c))
            VisibleButtons[c] = true;
    TqvWTMasterList::Initialize(settingsid);
    SetNodeImages(GetGuiIconList(false));
}

void TqvWTTreeHolidayCalendars::CreateHeader()
{
    CreatingHeader = true;
    TqvWTMasterList::CreateHeader();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAutoScroll(false);
    // All three columns are created even if one is unavailable; it is then merely passed as not
    // visible. The column numbers thus keep matching wtchdcName, wtchdcDate and wtchdcActive, on
    // which sorting and painting rely.
    AddColumn(u"Name"_s, 300, 80, -1, fColumnsAvailable.contains(wtchdcName));
    AddColumn(u"Datum"_s, 100, 80, -1, fColumnsAvailable.contains(wtchdcDate));
    AddColumn(u"Aktiv"_s, 120, 80, -1, fColumnsAvailable.contains(wtchdcActive), Qt::AlignCenter);
    // The date order applies to the holidays, while SortRows keeps the calendars in name order.
    SetSortColumn(wtchdcDate);
    CreatingHeader = false;
    DisplayStatus();
}

void TqvWTTreeHolidayCalendars::CreateToolbar()
{
    TqvWTMasterList::CreateToolbar();
    QToolBar *tb = Toolbar();
    if (!tb)
        return;
    const TWTHolidayCalendarCommandState s = CommandState(QString());
    const auto click = [this](QObject *sender) { ToolbuttonClick(sender); };
    // A dropdown is filled when it opens, so calendars and years created in the meantime appear
    // without rebuilding the toolbar.
    const auto popup = [this](QObject *sender) {
        if (auto *menu = dynamic_cast<TKLToolbuttonMenu *>(sender))
            ClearMenu(menu);
    };
    const auto add = [&](const QString &caption, int tag, int image, const QString &hint) {
        return KLAddToolbutton(tb, caption, tag, image, hint, WTHolidayCalendarCheckVisible(s, tag), click,
                               WTHolidayCalendarCheckEnabled(s, tag));
    };
    const auto dropdown = [&](const QString &caption, int tag, int image, const QString &hint) {
        return KLCreateToolbutton(tb, caption, tag, image, hint, WTHolidayCalendarCheckVisible(s, tag), click,
                                  tbsDropDown, popup, nullptr, true, true);
    };
    // left to right
    add(u"Neuer Kalender"_s, pmchdcNew, 0, u"Neuer Feiertagskalender"_s);
    add(u"Löschen"_s, pmchdcDelete, 1, u"Löschen"_s);
    add(u"Umbenennen"_s, pmchdcEdit, 2, u"Umbenennen"_s);
    KLAddToolbarSeparator(tb, u"sepCollapse"_s, s.hasNodesWithChildren);
    add(u"Auf"_s, pmchdcExpandAll, 67, u"Alles aufklappen"_s);
    add(u"Zu"_s, pmchdcCollapseAll, 66, u"Alles zuklappen"_s);
    KLAddToolbarSeparator(tb, u"sepFilter"_s, true);
    dropdown(u"Filter auf Land"_s, pmchdcFilterCountryOpenPopupmenu, 30, u"Land"_s);
    dropdown(u"Jahr"_s, pmchdcFilterYearOpenPopupmenu, 169, u"Filter auf Jahr"_s);
    dropdown(u"Feiertagskalender"_s, pmchdcFilterHolidaycalendarOpenPopupmenu, 169, u"Filter auf Kalender"_s);
    dropdown(u"Anzeigefilter"_s, pmchdcFilterOpenPopupmenu, 35, u"Feiertage filtern"_s);
    // The filter captions given above are starting values; this call replaces them with the active
    // state, year, country and calendar.
    DisplayStatus();
}

void TqvWTTreeHolidayCalendars::FillDropdown(QMenu *menu, int tag)
{
    const auto click = [this](QObject *sender) { PopupmenuClick(sender); };
    // Entries that share a command, such as the single calendars or years, differ in their data
    // text alone.
    const auto radio = [&](const QString &caption, int command, bool checked, const QString &data = QString(),
                           int image = -1) {
        return AddPopupMenuItem(menu, nullptr, caption, click, command, image, true, true, false, 1, checked, data);
    };
    switch (tag) {
    case pmchdcFilterOpenPopupmenu:
        radio(WTHolidayFilterStateCaption(wtfshdcAll), pmchdcFilterShowAll, FilterState == wtfshdcAll);
        AddMenuSeparator(menu, nullptr);
        radio(WTHolidayFilterStateCaption(wtfshdcAssignedDaysOnly), pmchdcFilterAssignedDaysOnly,
              FilterState == wtfshdcAssignedDaysOnly);
        radio(WTHolidayFilterStateCaption(wtfshdcUnassignedDaysOnly), pmchdcFilterUnassignedDaysOnly,
              FilterState == wtfshdcUnassignedDaysOnly);
        AddMenuSeparator(menu, nullptr);
        radio(WTHolidayFilterStateCaption(wtfshdcAssignedCalendarsOnly), pmchdcFilterAssignedCalendarsOnly,
              FilterState == wtfshdcAssignedCalendarsOnly);
        break;
    case pmchdcFilterHolidaycalendarOpenPopupmenu: {
        radio(u"Alle Anzeigen"_s, pmchdcFilterCalendarAll, !KLIsGuidKeyText(FilterHolidayCalendar_Nr));
        AddMenuSeparator(menu, nullptr);
        QString sql = u"select HolidayCalendar_Nr, calendarname, active from holidaycalendars where storniert is null"_s;
        TKLBoundValues params;
        // Only calendars of the chosen country are offered, compared in upper case on both sides;
        // an empty country leaves the list unrestricted.
        if (!FilterCountrycode.isEmpty()) {
            sql += u" and {ucase(countrycode)} = :country"_s;
            params.append({u"country"_s, FilterCountrycode.toUpper()});
        }
        sql += u" order by calendarname"_s;
        const auto q = KLDBOpenSQLParams(sql, params, false);
        for (q->First(); !q->Eof(); q->Next()) {
            const QString key = q->Fields(0).AsString().trimmed();
            radio(q->Fields(1).AsString(), pmchdcFilterCalendarSet, KLSameKey(key, FilterHolidayCalendar_Nr), key,
                  q->Fields(2).AsInteger() == 1 ? 295 : 169);
        }
        break;
    }
    case pmchdcFilterYearOpenPopupmenu: {
        const int current = YearOf(Today());
        // This entry stands for "no fixed year" and is checked while fFilterYear is 0. The same
        // year may appear again in the list below, where it is carried as a plain number and is
        // checked only if that number is stored.
        radio(u"Aktuelles Jahr (%1)"_s.arg(current), pmchdcFilterYearSet, fFilterYear == 0, u"0"_s);
        AddMenuSeparator(menu, nullptr);
        const auto q = KLDBOpenSQL(u"select distinct {id year} from holidays where storniert is null and {id year} > "
                                   u"2020 order by 1 desc"_s,
                                   false);
        for (q->First(); !q->Eof(); q->Next()) {
            const int year = q->Fields(0).AsInteger();
            radio(QString::number(year), pmchdcFilterYearSet, fFilterYear == year, QString::number(year));
        }
        break;
    }
    case pmchdcFilterCountryOpenPopupmenu:
        radio(u"Deutschland"_s, pmchdcFilterCountryDE, FilterCountrycode == u"DE"_s);
        radio(u"Österreich"_s, pmchdcFilterCountryAT, FilterCountrycode == u"AT"_s);
        radio(u"Schweiz"_s, pmchdcFilterCountryCH, FilterCountrycode == u"CH"_s);
        radio(u"Polen"_s, pmchdcFilterCountryPL, FilterCountrycode == u"PL"_s);
        break;
    default:
        break;
    }
}

void TqvWTTreeHolidayCalendars::ClearMenu(QMenu *menu)
{
    TqvWTMasterList::ClearMenu(menu);
    // Other menus have no tag to choose a filter by, so the work of the base class is all they
    // need.
    auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu);
    if (!dropdown)
        return;
    // With captions hidden the button shows just an icon, so the menu opens with a disabled
    // heading that names the filter.
    if (!KLToolbarShowsCaptions(Toolbar())) {
        QString heading;
        switch (dropdown->Tag) {
        case pmchdcFilterOpenPopupmenu:
            heading = u"Anzeigefilter"_s;
            break;
        case pmchdcFilterHolidaycalendarOpenPopupmenu:
            heading = u"Filter auf Kalender"_s;
            break;
        case pmchdcFilterYearOpenPopupmenu:
            heading = u"Filter auf Jahr"_s;
            break;
        case pmchdcFilterCountryOpenPopupmenu:
            heading = u"Filter auf Land"_s;
            break;
        default:
            break;
        }
        if (!heading.isEmpty()) {
            QAction *head = AddPopupMenuItem(menu, nullptr, heading, {}, -1, -1, false, true, true, 0, false);
            head->setEnabled(false);
            AddMenuSeparator(menu, nullptr);
        }
    }
    // The entries are added after the base class has cleared the menu, and below the heading.
    FillDropdown(menu, dropdown->Tag);
}

void TqvWTTreeHolidayCalendars::PopupmenuPopup(QObject *Sender)
{
    TqvWTMasterList::PopupmenuPopup(Sender);
    auto *menu = qobject_cast<QMenu *>(Sender);
    // If the sender is not a menu itself, the items go into the list's own popup menu.
    if (!menu)
        menu = PopupMenu();
    if (!menu)
        return;
    const TWTHolidayCalendarCommandState s = CommandState(QString());
    const auto click = [this](QObject *sender) { PopupmenuClick(sender); };
    // an item shows only while its command is enabled
    const auto item = [&](const QString &caption, int command, int image, bool visible, bool isDefault = false) {
        // The visible argument adds conditions to the enabled rule: with a holiday focused, rename
        // and delete are left out because calendarFocused is false.
        const bool enabled = WTHolidayCalendarCheckEnabled(s, command);
        return AddPopupMenuItem(menu, nullptr, caption, click, command, image, enabled, visible && enabled, isDefault,
                                0, false);
    };
    item(u"Umbenennen"_s, pmchdcEdit, 2, s.calendarFocused, true);
    AddMenuSeparator(menu, nullptr);
    item(u"Neuer Feiertagskalender"_s, pmchdcNew, 0, true);
    item(u"&Löschen"_s, pmchdcDelete, 1, s.calendarFocused);
    AddMenuSeparator(menu, nullptr);
    item(u"Feiertag deaktivieren"_s, pmchdcRemoveDay, 54, s.showHolidays);
    AddMenuSeparator(menu, nullptr);
    item(u"Feiertage in Datenbank aktualisieren"_s, pmchdcRecreateDays, -1, s.showHolidays && !s.readOnly);
    AddMenuSeparator(menu, nullptr);
    item(u"Kopie für weiteres Jahr anlegen"_s, pmchdcDuplicate, -1, s.calendarFocused);
    AddMenuSeparator(menu, nullptr);
    item(u"Alles zuklappen"_s, pmchdcCollapseAll, 66, true);
    item(u"Alles aufklappen"_s, pmchdcExpandAll, 67, true);
    // Items that are not visible can leave separators next to each other, so the menu is tidied
    // once it is complete.
    PopupmenuStripDuplicateSeperators(menu);
}

void TqvWTTreeHolidayCalendars::DisplayStatus()
{
    TqvWTMasterList::DisplayStatus();
    // CreateHeader and CreateToolbar call this as well, possibly before the tree is ready; the
    // toolbar part is then skipped.
    if (!IsInitialized())
        return;
    QToolBar *tb = Toolbar();
    if (!tb)
        return;
    const TWTHolidayCalendarCommandState s = CommandState(QString());
    // pmchdcRecreateDays is the upper end here and in the loop below, so a command placed after it
    // in the enumeration would not be updated by either.
    WTEnableCommandButtons(tb, [&](int c) { return WTHolidayCalendarCheckEnabled(s, c); }, pmchdcRecreateDays);
    // A second image marks a filter that is in effect, here and for the year, where any year but
    // the current one counts as filtered.
    SetToolbuttonImageIndex(tb, pmchdcFilterOpenPopupmenu, FilterState == wtfshdcAll ? 35 : 124);
    SetToolbuttonCaption(tb, pmchdcFilterOpenPopupmenu, WTHolidayFilterStateCaption(FilterState),
                         u"Feiertage filtern"_s);
    const int year = FilterYear();
    SetToolbuttonImageIndex(tb, pmchdcFilterYearOpenPopupmenu, year == YearOf(Today()) ? 16 : 123);
    SetToolbuttonCaption(tb, pmchdcFilterYearOpenPopupmenu, u"Jahr %1"_s.arg(year), u"Jahr %1"_s.arg(year));
    SetToolbuttonCaption(tb, pmchdcFilterCountryOpenPopupmenu, FilterCountrycode, u"Land"_s);
    const QString calendar = KLIsGuidKeyText(FilterHolidayCalendar_Nr) ? GetHolidayCalendarName(FilterHolidayCalendar_Nr)
                                                                        : u"< Alle Kalender >"_s;
    SetToolbuttonCaption(tb, pmchdcFilterHolidaycalendarOpenPopupmenu, calendar, calendar);
    for (int c = pmchdcNew; c <= pmchdcRecreateDays; ++c)
        SetToolbuttonVisibleByTag(tb, c, WTHolidayCalendarCheckVisible(s, c));
    // Separators are handled after the buttons, because the buttons' visibility decides which
    // separators still divide anything.
    SetSeparatorVisible(tb, u"sepCollapse"_s, s.hasNodesWithChildren);
    TidyToolbarSeparators(tb);
    ApplyVisibleButtons();
}

} // namespace kl
