/*
 * Decides the images, tints, join and overlap markers, corner marks and row heights of the
 * time-entry list, leaving the drawing to the caller. The running state is gathered once per row
 * into a facts record, which the image functions then take as input together with the display
 * facts. Markers come from comparing a row with its direct neighbours, so they depend on the list
 * being sorted by time and on the caller passing the right direction.
 */
#include "timestampsmarks.h"

#include "guidkeys.h"
#include "projectguards.h"
#include "runningentry.h"
#include "timetexts.h"

namespace kl {

namespace {

bool runningNotCancelled(const TTimestampRec &row)
{
    return row.TillTime.days() == 0.0 && row.storniert.days() == 0.0;
}

bool ownRow(const TTimestampRec &row, const QString &userNr)
{
    // Without the test for an empty user, a row lacking a user key would count as one's own.
    return !userNr.isEmpty() && KLGuidKeyUpper(row.user_nr) == KLGuidKeyUpper(userNr);
}

TKLTimestampImage gui(int index) { return {TKLTimestampImageList::Gui, index}; }

TKLTimestampImage rowImage(const TTimestampRec &row, const TKLTimestampImageFacts &f,
                           const TKLTimestampRunningFacts &running)
{
    if (!runningNotCancelled(row) || !running.activeEntry)
        return {TKLTimestampImageList::ProjectTree, row.nodeimageindex};
    // The phase flips every 500 ticks: 0 to 499 gives off, 500 to 999 on, 1000 to 1499 off again.
    const bool on = f.blinkSetting && row.nodeblinking && (f.tickCount / 500) % 2 != 0;
    if (f.paused)
        return gui(on ? 176 : 95);
    return gui(on ? 175 : 14);
}

TKLTimestampImage startStopImage(const TTimestampRec &row, const TKLTimestampImageFacts &f,
                                 const TKLTimestampRunningFacts &running)
{
    if (!ownRow(row, f.userNr))
        return {};
    // A running project counts only for rows without a task; a row with a task needs that very
    // task running. This comes before canBook, so a running row keeps its image even if its
    // project no longer accepts bookings.
    if ((running.runningProject && IsGUIDEmpty(row.todo_nr)) || running.runningTask) {
        if (f.paused)
            return gui(f.hot ? 95 : 176);
        return gui(f.hot ? 59 : 327);
    }
    if (!running.canBook)
        return {};
    if (f.hot)
        return gui(329);
    return gui(f.selected ? 328 : 14);
}

bool tintable(TColor color)
{
    return color != 0 && color != 0xFFFFFF && color != 0x1FFFFFFF;
}

// No value means the caller keeps its normal background. The key is checked too, since a colour
// without an owning record has no meaning here.
std::optional<TColor> tintOf(const QString &key, TKLNodeColor color)
{
    if (!IsGUIDSet(key) || !tintable(TColor(color)))
        return std::nullopt;
    return TColor(color);
}

// The earlier entry ends when the later one begins, to the displayed precision.
bool joins(const TTimestampRec &earlier, const TTimestampRec &later)
{
    // Compares the texts, not the raw values, so differences too small to be displayed do not
    // break a join.
    return KLTimeToText(earlier.TillTime) + u' ' == KLTimeToText(later.FromTime) + u' ';
}

bool overlaps(const TTimestampRec &a, const TTimestampRec &b)
{
    // each end a second earlier: entries that only touch do not overlap
    const double second = 1.0 / 86400.0;
    const double aEnd = a.TillTime.days() - second;
    const double bEnd = b.TillTime.days() - second;
    // A running entry has end 0 and so lies before its own start; it is left out here and never
    // counts as overlapping. The same goes for entries shorter than a second.
    if (aEnd < a.FromTime.days() || bEnd < b.FromTime.days())
        return false;
    // 9:00-10:00 and 10:00-11:00 do not overlap, as the first now ends at 9:59:59; with a start at
    // 9:30 the second one would.
    return a.FromTime.days() <= bEnd && b.FromTime.days() <= aEnd;
}

// Turns a missing neighbour, a group or total row and another user's entry all into null, so the
// marker code needs just one test.
const TTimestampRec *sameUser(const TTimestampRec &row, const TTimestampRec *other)
{
    if (!other || other->nodetype != nttsTimestamp || KLGuidKeyUpper(other->user_nr) != KLGuidKeyUpper(row.user_nr))
        return nullptr;
    return other;
}

} // namespace

TKLTimestampRunningFacts KLTimestampRunningFactsOf(const TTimestampRec &row)
{
    TKLTimestampRunningFacts r;
    r.activeEntry = IsActiveTimestamp(row.times_nr);
    r.runningProject = IsActiveProject(row.project_nr);
    r.runningTask = IsActiveTask(row.todo_nr);
    r.canBook = CanBookTimeInProjectState(nullptr, row.projectstate, false);
    return r;
}

TKLTimestampImage KLTimestampCellImage(const TTimestampRec &node, int column, const TKLTimestampImageFacts &facts,
                                       const TKLTimestampRunningFacts &running)
{
    if (node.nodetype == nttsTimestamp) {
        if (column == facts.firstVisibleColumn)
            return rowImage(node, facts, running);
        if (column == kltciActions)
            return startStopImage(node, facts, running);
        return {};
    }
    // Group rows carry their image in the first visible column only, and the total row has none.
    if (node.nodetype == nttsTimestampTotal || column != facts.firstVisibleColumn || node.nodeimageindex <= 10)
        return {};
    return {node.nodetype == nttsUser ? TKLTimestampImageList::Gui : TKLTimestampImageList::ProjectTree,
            node.nodeimageindex};
}

std::optional<TColor> KLTimestampTint(const TTimestampRec &node, int column)
{
    switch (node.nodetype) {
    case nttsActivity: return tintOf(node.Activity_nr, node.Activitycolor);
    case nttsClient: return tintOf(node.client_nr, node.client_color);
    case nttsProjekt:
    case nttsTeilprojekt: return tintOf(node.project_nr, node.project_color);
    case nttsTimestamp:
        // An entry is tinted in its activity cell alone, whereas the group rows above ignore the
        // column.
        if (column == kltciActivity)
            return tintOf(node.Activity_nr, node.Activitycolor);
        return std::nullopt;
    default: return std::nullopt;
    }
}

TKLTimestampMarker KLTimestampMarkerOf(const TTimestampRec &row, const TTimestampRec *above,
                                       const TTimestampRec *below, bool descending, bool markFullEntry)
{
    above = sameUser(row, above);
    below = sameUser(row, below);
    // In a descending list the row below is the earlier one. Both pointers are taken after the
    // filtering, so they can be compared with above further down.
    const TTimestampRec *earlier = descending ? below : above;
    const TTimestampRec *later = descending ? above : below;
    const bool fromEarlier = earlier && joins(*earlier, row);
    const bool toLater = later && joins(row, *later);
    TKLTimestampMarker m;
    // the green end faces the neighbour it joins: the one above is at the top
    const auto towards = [&m](bool top) {
        m.top = top ? KLTimestampJoinColor : KLTimestampMarkerWhite;
        m.bottom = top ? KLTimestampMarkerWhite : KLTimestampJoinColor;
    };
    if (fromEarlier && toLater) {
        m.kind = TKLTimestampMarkerKind::JoinedBoth;
        m.top = m.bottom = KLTimestampJoinColor;
    } else if (toLater) {
        m.kind = TKLTimestampMarkerKind::JoinedLater;
        // Descending, the later entry is the one above, so the green end goes to the top;
        // ascending, it goes to the bottom.
        towards(later == above);
    } else if (fromEarlier) {
        m.kind = TKLTimestampMarkerKind::JoinedEarlier;
        towards(earlier == above);
    }
    // Checked last because an overlap replaces any join found before, in kind and in both colours.
    if ((earlier && overlaps(*earlier, row)) || (later && overlaps(*later, row))) {
        m.kind = TKLTimestampMarkerKind::Overlap;
        m.top = m.bottom = markFullEntry ? KLTimestampOverlapFullColor : KLTimestampOverlapColor;
        m.bottomScaled = true;
    }
    return m;
}

bool KLTimestampMarkerInColumn(int column, int firstVisibleColumn, bool markFullEntry)
{
    return markFullEntry || column == firstVisibleColumn;
}

int KLTimestampCornerMarkColumn(const TTimestampRec &row, int firstVisibleColumn, bool commentColumnVisible)
{
    if (row.nodetype != nttsTimestamp)
        return -1;
    const bool comment = !row.nodecomment.isEmpty();
    const bool otherChanger = IsGUIDSet(row.LastChangeBy_Nr)
                              && KLGuidKeyUpper(row.LastChangeBy_Nr) != KLGuidKeyUpper(row.user_nr);
    // The first column takes the mark when the comment is hidden or there is something besides a
    // comment to point out. A visible comment changed by another user is therefore marked in the
    // first column, not in its own.
    if ((comment && !commentColumnVisible) || otherChanger || int(row.fulltimestampmode) != 0)
        return firstVisibleColumn;
    return comment ? int(kltciComment) : -1;
}

bool KLTimestampShowsSideArrow(const TTimestampRec &row, int column, bool focused, bool readOnly)
{
    // Entries in the booking archive get no arrow in any column, just like a read-only list.
    if (row.nodetype != nttsTimestamp || !focused || readOnly || IsGUIDSet(row.bookingarchive_nr))
        return false;
    switch (column) {
    case kltciTimestampState:
    case kltciComment:
    case kltciLocation:
    case kltciActivity: return true;
    case kltciPricegroupname: return row.GetPriceFrom == gpmPricetable;
    default: return false;
    }
}

int KLTimestampRowHeight(const TTimestampRec *node, bool markedMultiline, bool commentColumnVisible,
                         bool multilineOption, int measuredCommentHeight, int frameworkHeight)
{
    if (!node || node->nodetype != nttsTimestamp)
        return KLTimestampGroupRowHeight;
    if (!markedMultiline || !commentColumnVisible || !multilineOption)
        return frameworkHeight;
    // The upper bound keeps the addition of 5 within the int range. A measured 13 gives 18; 12 or
    // less falls back to 17, the same as 12 plus the margin.
    if (measuredCommentHeight > 12 && measuredCommentHeight < 2147483642)
        return measuredCommentHeight + 5;
    return 17;
}

} // namespace kl
