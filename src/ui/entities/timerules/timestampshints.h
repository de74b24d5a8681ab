#pragma once
// The pieces of a time entry's hint that are looked up when the hint is asked
// for: the invoice and the project item the entry is on (two single-value
// queries each, with the keys bound), who changed it last, and what a click
// into the start/stop column would do with the running entry.

#include "timestampscells.h"

namespace kl {

// The looked-up pieces of the row's hint in the column (a piece whose row
// the query does not find is empty).
TKLTimestampHintLookups KLTimestampHintLookupsOf(const TTimestampRec &row, int column);
// The whole hint of the row's cell: KLTimestampHint with the looked-up pieces.
QString KLTimestampFullHint(const TTimestampRec &row, int column, const TKLTimestampCellContext &context,
                            bool mayViewPricetables);

} // namespace kl
