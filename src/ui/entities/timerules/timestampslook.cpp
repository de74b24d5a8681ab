/*
 * Chooses font, colour and row background for time entries from the record's state alone, without
 * painting anything. The cell look is built up by rules in sequence, where a later colour replaces
 * an earlier one while bold and strike-out stay set. The background is decided separately by the
 * first rule that matches.
 */
#include "timestampslook.h"

#include "guidkeys.h"

namespace kl {

namespace {

void colour(TKLTimestampCellLook &look, TColor color)
{
    look.hasColor = true;
    look.color = color;
}

// Compares whole days: 23:00 to 01:00 the next night differs by 1 and gives false, a difference of
// 2 gives true. An end on a day before the start gives true as well.
bool endsTwoDaysLater(const TTimestampRec &row)
{
    const qint64 from = DayNumberOf(row.FromTime);
    const qint64 till = DayNumberOf(row.TillTime);
    return till != from && till != from + 1;
}

} // namespace

TKLTimestampCellLook KLTimestampCellLook(const TTimestampRec &node, int column, bool activeEntry, bool selected)
{
    TKLTimestampCellLook look;
    if (node.nodetype == nttsTimestampTotal) {
        look.bold = true;
        colour(look, KLTimestampGray);
    } else if (node.nodetype != nttsTimestamp) {
        look.bold = true;
        colour(look, KLTimestampNavy);
    } else {
        // From here the order is the priority, weakest first: a cancelled entry in the archive
        // ends up silver rather than navy, and a negative duration turns its minutes cell red
        // whatever was set before.
        if (IsGUIDSet(node.bookingarchive_nr))
            colour(look, KLTimestampNavy);
        if (activeEntry) {
            look.bold = true;
            if (column == kltciMinutes)
                colour(look, KLTimestampGray);
        }
        if (node.storniert.days() > 0) {
            look.strikeOut = true;
            colour(look, KLTimestampSilver);
        }
        if (node.timestampstate == kltssDontAccount)
            colour(look, KLTimestampGray);
        if (column == kltciTimestampState && node.Accountmode != klamInternalAndExternal)
            colour(look, KLTimestampGray);
        if (column == kltciPricetablename && node.Pricetablename.isEmpty() && IsGUIDSet(node.Pricegroup_nr))
            colour(look, KLTimestampRed);
        if (column == kltciMinutes && node.MinutesNeeded < 0)
            colour(look, KLTimestampRed);
        // Needs both conditions: more than ten hours (601 minutes and up) and an end beyond the
        // next day. A long shift past midnight alone stays unmarked.
        if ((column == kltciDate || column == kltciMinutes) && node.MinutesNeeded > 600 && endsTwoDaysLater(node))
            colour(look, KLTimestampRed);
    }
    // Checks the final colour, so a cancelled row's cell that a later rule made red keeps its red
    // when selected.
    if (selected && look.hasColor && look.color == KLTimestampSilver)
        look.color = KLTimestampGray;
    return look;
}

TKLTimestampRowBackground KLTimestampRowBackground(const TTimestampRec &node)
{
    if (node.nodetype != nttsTimestamp)
        return TKLTimestampRowBackground::None;
    // Tested before the running state, so a billed entry without an end time shows as billed.
    if (node.timestampstate == kltssIsAccounted)
        return TKLTimestampRowBackground::Accounted;
    if (node.TillTime.days() == 0.0 && node.storniert.days() == 0.0)
        return TKLTimestampRowBackground::Running;
    return TKLTimestampRowBackground::None;
}

} // namespace kl
