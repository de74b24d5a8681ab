// The day-totals list: header, cell painting (tints, fonts, grey suffix texts,
// corner marks, the absence arrow, icons), hints, sorting, the focused-node
// change, double click, user parameters, captions and the print data set.
#include "wttotalslist.h"

#include "wttotalslistshared.h"
#include "wttotalsdisplay.h"
#include "wtlistshared.h"

#include "kl_exportdataset.h"

#include "configuration.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_colors.h"
#include "kl_graphics.h"
#include "kl_iconlists.h"
#include "kluserparams.h"
#include "klcurrentuser.h"
#include "klfuncs_misc.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "usernames.h"
#include "wtrights.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

namespace kl {

namespace {

// Without a loaded system configuration this returns false, so the list then behaves as if the
// approval workflow were switched off.
bool approvalWorkflow()
{
    const TSysConfiguration *sys = KLSysConfiguration();
    return sys && sys->WTUseApprovementWorkflow;
}

// Paints a cell: the row delegate's text with the list's font, the tints
// blended over it, the grey suffix, the corner mark and the absence arrow of
// the focused day.
class TWTTotalsDelegate : public TKLTreeDelegate {
public:
    // The tree is passed on to the base and also kept as a plain pointer, because every override
    // needs its records, options and focused node. The delegate must not outlive the tree.
    explicit TWTTotalsDelegate(TqvWTTreeWorktimeTotals *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        const TWorktimetotalRec *rec = TqvWTTreeWorktimeTotals::Rec(m_tree->NodeOfIndex(index));
        // A node without a record gets the default look. The same test guards paint and CellHint,
        // since Rec can return null.
        if (!rec)
            return {};
        const int column = index.column();
        // The context is filled by hand here instead of through DisplayContext(). Decimal display
        // and the first visible column stay at their defaults, so code that starts to depend on
        // them in the font rules must set them here too.
        TWTTotalsDisplayContext ctx;
        ctx.now = Now();
        ctx.colorizewarnings = m_tree->OptionsExt.contains(wtoewttColorizeWarnings);
        ctx.colorizeerrors = m_tree->OptionsExt.contains(wtoewttColorizeErrors);
        const TWTTotalsFont f = WTTotalsCellFont(*rec, column, selected, ctx);
        TKLCellLook look = WTCellLook(f);
        // The strike-out is set on top of what WTCellLook takes from the font. It has to follow
        // that call, which creates the whole look.
        look.strikeOut = f.strikeout;
        // an underlined blank would show as a stray line under an empty sum
        if (index.data(Qt::DisplayRole).toString().trimmed().isEmpty())
            look.underline = false;
        // With no visible column FirstVisibleColumn() can be negative, and the clamp turns that
        // into column 0. DisplayContext() does the same, so suffixes and cell texts agree on which
        // column comes first.
        look.suffix = WTTotalsStaticText(*rec, column, std::max(0, m_tree->FirstVisibleColumn()));
        // group and footer sums take their suffix one point larger
        const bool sums = rec->Nodetype != ntwttWorktimetotal && column >= wtwttBreakhours &&
                          column <= wtwttShortworkHours;
        // Example: a user group row in the column wtwttBreakhours gets 1, a day row in the same
        // column gets 0, and a group row in the column wtwttDate also gets 0.
        look.suffixLarger = sums ? 1 : 0;
        // the captions of the groups run over the empty cells beside them
        look.spans = rec->Nodetype != ntwttWorktimetotal && rec->Nodetype != ntwttFooter;
        return look;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const TWorktimetotalRec *rec = TqvWTTreeWorktimeTotals::Rec(node);
        // The base paints first because everything below goes on top of it. Nodes without a record
        // therefore still get their normal painting before the early return.
        TKLTreeDelegate::paint(painter, option, index);
        if (!rec)
            return;
        const int column = index.column();
        TWTTotalsDisplayContext ctx;
        ctx.now = Now();
        ctx.colorizewarnings = m_tree->OptionsExt.contains(wtoewttColorizeWarnings);
        ctx.colorizeerrors = m_tree->OptionsExt.contains(wtoewttColorizeErrors);
        // Several tints can apply to one cell. They are blended one after the other in the order
        // returned, each over the result of the previous one, so the order affects the final
        // colour.
        for (const TWTPairTint &tint : WTTotalsCellTints(*rec, column, ctx))
            BlendColorRect(*painter, option.rect, KLColorToStored(tint.color), quint8(tint.alpha));
        // The mark and the arrow are drawn after the tints, so their colours stay unblended.
        TWTPainterMarkCanvas canvas(*painter);
        if (WTTotalsHasCornerMark(*rec, column))
            KLDrawCornerMark(&canvas, option.rect, KLColorToStored(kWTPairCornerMarkColor));
        // The arrow depends on the focused node, so a day row has to be repainted when the focus
        // enters or leaves it. Both rights are handed over and the decision itself is made in
        // WTTotalsHasAbsenceArrow.
        if (WTTotalsHasAbsenceArrow(*rec, column, node == m_tree->FocusedNode(), m_tree->ReadOnly(),
                                    WTHasRight(kWTRightEditDayTotals),
                                    WTHasRight(kWTRightEditAbsences)))
            KLDrawSideArrow(&canvas, option.rect, false);
    }

    std::optional<QString> CellHint(const QModelIndex &index) const override
    {
        const TWorktimetotalRec *rec = TqvWTTreeWorktimeTotals::Rec(m_tree->NodeOfIndex(index));
        // No value means that this list has no hint of its own for the cell, which differs from
        // returning an empty text.
        if (!rec)
            return std::nullopt;
        TWTTotalsDisplayContext ctx;
        ctx.now = Now();
        ctx.decimal = m_tree->OptionsExt.contains(wtoewttDisplayTimesDecimal);
        // The stamp text is built only for cells whose hint uses it; all others pass an empty
        // string, which saves the work while the mouse moves over the list.
        const QString stamps = WTTotalsHintWantsStamps(*rec, index.column()) ? WTTotalsDayStampsText(*rec) : QString();
        return WTTotalsHint(*rec, index.column(), ctx, stamps);
    }

private:
    TqvWTTreeWorktimeTotals *m_tree;
};

// One row of the column table. CreateHeader passes the caption, widths and options on to
// AddColumn; the caption is UTF-16 and becomes a QString there.
struct TColumnDef {
    const char16_t *caption;
    int width, minwidth, maxwidth;
    int options;
};
constexpr int kStandard = KLDefaultColumnOptions;
// Fixed columns gain coFixed and also lose coDraggable, while kNotDraggable only loses the
// dragging and kNoClick only the clicking.
constexpr int kFixed = (KLDefaultColumnOptions | coFixed) & ~coDraggable;
constexpr int kNotDraggable = KLDefaultColumnOptions & ~coDraggable;
constexpr int kNoClick = KLDefaultColumnOptions & ~coAllowClick;
// The position in this table is the column number: entry c describes the column whose enum value
// is c. A new column must be inserted at the same place here and in TqvWTTreeWorktimeTotalsColumn.
const TColumnDef kColumns[] = {
    {u"WT", 140, 40, 180, kFixed},
    {u"Datum", 80, 60, 180, kFixed},
    {u"Beginn", 60, 60, 150, kNotDraggable},
    {u"Ende", 60, 60, 150, kNotDraggable},
    {u"Pause", 65, 60, -1, kStandard},
    {u"Ist-Zeit", 65, 60, -1, kStandard},
    {u"Soll-Zeit", 65, 60, -1, kStandard},
    {u"Tag +/-", 65, 60, -1, kStandard},
    {u"Zuschlag", 65, 60, -1, kStandard},
    {u"Urlaub", 65, 30, -1, kStandard},
    {u"Krank", 50, 30, -1, kStandard},
    {u"Kurzarbeit", 80, 60, -1, kStandard},
    {u"Abwesenheit", 120, 60, -1, kStandard},
    {u"Hinweise", 200, 50, -1, kStandard},
    {u"Kommentar", 200, 50, 800, kStandard},
    {u"Mitarbeiter", 100, 50, 400, kStandard},
    {u"Arbeitszeitmodell", 120, 60, -1, kStandard},
    {u"Abschluss", 80, 60, -1, kStandard},
    {u"Bestätigt", 120, 60, -1, kNoClick},
    {u"Genehmigt", 120, 60, -1, kNoClick},
    {u"Abgeschlossen", 120, 60, -1, kNoClick},
};
// The 21 entries need wtwttAccountedBy to be 20. This catches a missing or extra entry, but not
// two entries that have changed places.
static_assert(std::size(kColumns) == size_t(wtwttAccountedBy) + 1);

// Only a stored 1 counts as on; a 0, a 2 or a negative number reads as off. The fallback is used
// when the parameter has no stored value.
bool optionFromSetting(const QString &section, const QString &key, bool fallback)
{
    return KLReadUserParam(section, key, TVariant::fromInteger(fallback ? 1 : 0)).toInt() == 1;
}

} // namespace

void TqvWTTreeWorktimeTotals::InstallTotalsDelegate()
{
    // The check makes repeated calls harmless, because CreateHeader can run again and must not
    // create a second delegate. The class has no Q_OBJECT macro, so qobject_cast could not be used
    // here.
    if (!dynamic_cast<TWTTotalsDelegate *>(itemDelegate()))
        setItemDelegate(new TWTTotalsDelegate(this));
    // the day icons are those of the common button list (the base's
    // initialisation installs the project icons first)
    SetNodeImages(GetGuiIconList(false));
}

void TqvWTTreeWorktimeTotals::CreateHeader()
{
    // The flag stays set while columns are added and the sort column is chosen, and is cleared
    // before the node texts are rebuilt. An early return added in between would leave it set.
    CreatingHeader = true;
    InstallTotalsDelegate();
    TqvKLCustomTree::CreateHeader();
    setSortingEnabled(false);
    const bool workflow = approvalWorkflow();
    // Columns that are not available are still added, just invisible. Leaving them out would shift
    // the later columns and break the match between column number and enum value that painting,
    // sorting and texts rely on.
    for (int c = 0; c <= int(wtwttAccountedBy); ++c) {
        const TColumnDef &d = kColumns[c];
        bool visible = FColumnsAvailable.contains(TqvWTTreeWorktimeTotalsColumn(c));
        if (c == wtwttUsername && KLIsSingleUser())
            visible = false;
        if ((c == wtwttConfirmedBy || c == wtwttApprovedBy) && !workflow)
            visible = false;
        AddColumn(QString::fromUtf16(d.caption), d.width, d.minwidth, d.maxwidth, visible,
                  Qt::AlignLeft | Qt::AlignVCenter, d.options);
    }
    setSelectionBehavior(QAbstractItemView::SelectRows);
    SetSortColumn(wtwttDate);
    CreatingHeader = false;
    // texts follow the first visible column
    const TWTTotalsDisplayContext ctx = DisplayContext();
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        ApplyNodeTexts(n, ctx);
    DisplayStatus();
}

void TqvWTTreeWorktimeTotals::DisplayStatus()
{
    TqvKLCustomTree::DisplayStatus();
    if (!IsInitialized())
        return;
    // Expand marks are shown only if at least one root node has children; a flat list of days does
    // without them.
    const bool groups = RootNodesHaveChildren();
    setRootIsDecorated(groups);
    DisplayStatusToolbar();
}

bool TqvWTTreeWorktimeTotals::ReadUserparams(int configid)
{
    // If the base fails, none of the list's own settings are touched and OnAfterReadUserparams is
    // not emitted.
    if (!TqvKLCustomTree::ReadUserparams(configid))
        return false;
    FilterText = KLReadUserParam(section, QStringLiteral("FilterText"), TVariant::fromUnicodeString(QString())).toString();
    const int status = KLReadUserParam(section, QStringLiteral("FilterStatus"), TVariant::fromInteger(0)).toInt();
    // A stored number outside the enum falls back to wtfswttAll, for example -1. An unusable view
    // mode below is treated differently: it leaves the current mode as it is.
    FilterStatus = status >= 0 && status <= int(wtfswttHintsWarningsErrors) ? TqvWTTreeWorktimeTotalsFilterStatus(status)
                                                                            : wtfswttAll;
    const int viewmode =
        KLReadUserParam(section, QStringLiteral("ViewMode"), TVariant::fromInteger(int(FViewMode))).toInt();
    if (viewmode >= 0 && viewmode <= int(wtvmYear))
        SetViewMode(TqvWTTreeWorktimeTotalsViewMode(viewmode));
    SetGroupBy(WTTotalsGroupByFromSetting(
        KLReadUserParam(section, QStringLiteral("GroupBy"), TVariant::fromInteger(int(FGroupBy))).toInt()));
    // the display of durations always follows the user configuration
    if (WTTotalsDurationsDecimal())
        OptionsExt.include(wtoewttDisplayTimesDecimal);
    else
        OptionsExt.exclude(wtoewttDisplayTimesDecimal);
    const auto option = [this](TqvWTTreeWorktimeTotalsOptionExt o, bool on) {
        if (on)
            OptionsExt.include(o);
        else
            OptionsExt.exclude(o);
    };
    option(wtoewttColorizeWarnings, optionFromSetting(section, QStringLiteral("ColorizeWarnings"), true));
    option(wtoewttColorizeErrors, optionFromSetting(section, QStringLiteral("ColorizeErrors"), true));
    option(wtoewttFilterBySupervisor, optionFromSetting(section, QStringLiteral("FilterBySupervisor"), false));
    option(wtoewttFilterDontShowAccounted, optionFromSetting(section, QStringLiteral("FilterDontShowAccounted"), false));
    // The two filters exclude each other. If both are stored as 1, "don't show accounted" wins,
    // because it has been read just before and this option is then switched off. The order of the
    // two calls matters.
    option(wtoewttFilterOnlyShowAccounted,
           !OptionsExt.contains(wtoewttFilterDontShowAccounted) &&
               optionFromSetting(section, QStringLiteral("FilterOnlyShowAccounted"), false));
    // The shared helper sets the date filter through the setter and reads it back through the
    // second function, so it sees what the setter really left in place. The two date limits are
    // passed directly.
    WTReadDateFilterSettings(
        section, [this](TqvKLTreeFilterDate f) { SetFilterDate(f); }, [this] { return FFilterDate; }, FilterDateFrom,
        FilterDateTill);
    // This tests the filter as restored by the call above. Year and month are read only for
    // klfdDateAll, with today's year and month as defaults; for other filters the stored values
    // are ignored.
    if (FFilterDate == klfdDateAll) {
        const QDate today = Now().toQDateTime().date();
        SetFilterYear(KLReadUserParam(section, QStringLiteral("FilterYear"), TVariant::fromInteger(today.year())).toInt());
        SetFilterMonth(
            KLReadUserParam(section, QStringLiteral("FilterMonth"), TVariant::fromInteger(today.month())).toInt());
    }
    // Removing the column from FColumnsAvailable keeps it hidden when CreateHeader runs later.
    // HideColumn handles a header that already exists, and the count check skips it when the
    // columns have not been created yet.
    const auto dropColumn = [this](TqvWTTreeWorktimeTotalsColumn c) {
        FColumnsAvailable.exclude(c);
        if (int(c) < ColumnCount())
            HideColumn(int(c));
    };
    if (KLIsSingleUser() || KLAnonymizeEmployees())
        dropColumn(wtwttUsername);
    if (!approvalWorkflow()) {
        dropColumn(wtwttConfirmedBy);
        dropColumn(wtwttApprovedBy);
        dropColumn(wtwttAccountedBy);
    }
    // Emitted last, so receivers see the filters, options and available columns in their restored
    // state.
    Q_EMIT OnAfterReadUserparams();
    return true;
}

bool TqvWTTreeWorktimeTotals::WriteUserparams(const QString &settingsname, int configid)
{
    if (!TqvKLCustomTree::WriteUserparams(settingsname, configid))
        return false;
    const auto flag = [this](TqvWTTreeWorktimeTotalsOptionExt o) {
        return TVariant::fromInteger(OptionsExt.contains(o) ? 1 : 0);
    };
    // The keys and number formats must match those in ReadUserparams. Enums are stored as plain
    // integers, so renumbering their values would change the meaning of settings that users have
    // already saved.
    KLWriteUserParam(section, QStringLiteral("FilterText"), TVariant::fromUnicodeString(FilterText));
    KLWriteUserParam(section, QStringLiteral("FilterStatus"), TVariant::fromInteger(int(FilterStatus)));
    KLWriteUserParam(section, QStringLiteral("ViewMode"), TVariant::fromInteger(int(FViewMode)));
    KLWriteUserParam(section, QStringLiteral("GroupBy"), TVariant::fromInteger(int(FGroupBy)));
    KLWriteUserParam(section, QStringLiteral("DisplayTimesInDecimal"), flag(wtoewttDisplayTimesDecimal));
    KLWriteUserParam(section, QStringLiteral("ColorizeWarnings"), flag(wtoewttColorizeWarnings));
    KLWriteUserParam(section, QStringLiteral("ColorizeErrors"), flag(wtoewttColorizeErrors));
    KLWriteUserParam(section, QStringLiteral("FilterBySupervisor"), flag(wtoewttFilterBySupervisor));
    KLWriteUserParam(section, QStringLiteral("FilterDontShowAccounted"), flag(wtoewttFilterDontShowAccounted));
    KLWriteUserParam(section, QStringLiteral("FilterOnlyShowAccounted"), flag(wtoewttFilterOnlyShowAccounted));
    WTWriteDateFilterSettings(section, FFilterDate, FilterDateFrom, FilterDateTill);
    KLWriteUserParam(section, QStringLiteral("FilterYear"), TVariant::fromInteger(FilterYear()));
    KLWriteUserParam(section, QStringLiteral("FilterMonth"), TVariant::fromInteger(FilterMonth()));
    return true;
}

QString TqvWTTreeWorktimeTotals::GroupByText() const { return WTTotalsGroupByText(GroupBy()); }

QString TqvWTTreeWorktimeTotals::ViewModeText() const
{
    return WTTotalsViewModeText(FViewMode, FilterYear(), FilterWeek(), FilterMonth());
}

QString TqvWTTreeWorktimeTotals::ViewModeButtonText() const { return WTTotalsViewModeButtonText(FViewMode); }

QString TqvWTTreeWorktimeTotals::FormatHours(int digits, double value) const
{
    return WTTotalsFormatHours(digits, value, OptionsExt.contains(wtoewttDisplayTimesDecimal));
}

std::unique_ptr<TKLExportRows> TqvWTTreeWorktimeTotals::CreatePrintDataSet() const
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // These are pointers to the records of the tree's nodes, not copies, so the nodes must stay
    // alive until the rows have been built. Group and footer rows are left out.
    std::vector<const TWorktimetotalRec *> days;
    for (PVirtualNode n : PrintNodesOf([](const TVirtualNode *node) {
             const TWorktimetotalRec *r = Rec(node);
             return r && r->Nodetype == ntwttWorktimetotal;
         }))
        days.push_back(Rec(n));
    const TqvWTTreeWorktimeTotalsGroupBy groupby = GroupBy();
    // FMasterUser_Nr can hold several numbers separated by semicolons and only the first one
    // counts: "A;B" gives "A". If no valid GUID results, the name stays empty and no lookup is
    // made.
    const QString firstmaster = FMasterUser_Nr.section(u';', 0, 0).trimmed();
    const QString mastername = IsGUIDSet(firstmaster) ? KLGetUsernameCached(firstmaster) : QString();
    auto set = WTTotalsPrintRows(days, groupby == wtgbwttNone || groupby == wtgbwttWorkgroup, mastername,
                                 DisplayContext());
    // Override cursors are stacked, so each set needs one restore. A return added above this line
    // would leave the wait cursor on.
    QGuiApplication::restoreOverrideCursor();
    return set;
}

void TqvWTTreeWorktimeTotals::HoursReportExpression(const QString &expression, int, QString &result) const
{
    result = WTTotalsHoursReportExpression(expression, OptionsExt.contains(wtoewttDisplayTimesDecimal));
}

TWTTotalsDisplayContext TqvWTTreeWorktimeTotals::DisplayContext() const
{
    TWTTotalsDisplayContext ctx;
    ctx.now = Now();
    ctx.decimal = OptionsExt.contains(wtoewttDisplayTimesDecimal);
    const int first = FirstVisibleColumn();
    ctx.firstvisiblecolumn = first < 0 ? 0 : first;
    ctx.colorizewarnings = OptionsExt.contains(wtoewttColorizeWarnings);
    ctx.colorizeerrors = OptionsExt.contains(wtoewttColorizeErrors);
    return ctx;
}

void TqvWTTreeWorktimeTotals::ApplyNodeTexts(PVirtualNode node) { ApplyNodeTexts(node, DisplayContext()); }

// The caller supplies the context, so a loop over many nodes can share one. The overload above
// builds a fresh one for a single node.
void TqvWTTreeWorktimeTotals::ApplyNodeTexts(PVirtualNode node, const TWTTotalsDisplayContext &ctx)
{
    const TWorktimetotalRec *rec = Rec(node);
    if (!rec)
        return;
    node->texts = WTTotalsCellTexts(*rec, ctx);
    // Icons are rebuilt together with the texts, one index per text, so position c belongs to
    // column c in both lists. Without the clear, each call would append another set.
    node->imageIndexes.clear();
    for (int c = 0; c < node->texts.size(); ++c)
        node->imageIndexes.append(WTTotalsIcon(*rec, c, ctx.firstvisiblecolumn));
    // During a bulk change the single notification is skipped; outside of one the view has to be
    // told, or it would keep showing the old texts.
    if (!Model()->inBulk())
        Model()->nodeChanged(node);
}

void TqvWTTreeWorktimeTotals::SortRows()
{
    const int column = SortColumn();
    const bool ascending = SortDirection() == Qt::AscendingOrder;
    WTSortTreeLevels(*this, ascending, [column, ascending](const TVirtualNode *a, const TVirtualNode *b) {
        const TWorktimetotalRec *ra = Rec(a);
        const TWorktimetotalRec *rb = Rec(b);
        // If either node has no record the two count as equal, which avoids dereferencing null.
        return ra && rb ? WTTotalsCompare(*ra, *rb, column, ascending) : 0;
    });
}

void TqvWTTreeWorktimeTotals::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The view's own double-click reaction (expanding) does not run.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !index.isValid())
        return;
    const TWorktimetotalRec *rec = Rec(NodeOfIndex(index));
    // Only days, users and month total requests can be edited by double click. On other rows, such
    // as the footer, nothing happens.
    if (!rec || (rec->Nodetype != ntwttWorktimetotal && rec->Nodetype != ntwttUser &&
                 rec->Nodetype != ntwttMonthtotalRequest))
        return;
    QString result;
    ExecutePopupmenuCommand(pmcwttEdit, QString(), result, QString());
    event->accept();
}

void TqvWTTreeWorktimeTotals::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvKLCustomTree::currentChanged(current, previous);
    const TWorktimetotalRec *r = current.isValid() ? Rec(NodeOfIndex(current)) : nullptr;
    // The record's number is passed only for a day row. For a group, a footer or no current row at
    // all it is null, so no day is handed over.
    FollowCurrentRow(current, previous, r && r->Nodetype == ntwttWorktimetotal ? &r->worktimetotal_nr : nullptr);
}

} // namespace kl
