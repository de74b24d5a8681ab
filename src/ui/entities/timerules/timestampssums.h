#pragma once
// The sums of the time-entry list: the sums of every group node and of the
// footer row, the list's totals and average rates, the sums of the selected
// entries, and the status texts built from them (the selection hint, the
// caption of the grouping and of the filters).

#include "timestampsfilter.h"
#include "timestampsnodes.h"
#include "timestampsquery.h"

#include <QString>

#include <vector>

namespace kl {

// The totals of a list, taken from its footer.
struct TKLTimestampTotals {
    int TotalMinutesNeeded = 0;
    int TotalMinutesPause = 0;
    Currency TotalPriceIntern = 0;
    Currency TotalPriceExtern = 0;   // 0 when the rows are in different currencies
    Currency PricePerUnitIntern = 0;
    Currency PricePerUnitExtern = 0;
    Currency PricePerHourIntern = 0; // 0 without minutes
    Currency PricePerHourExtern = 0;
    bool hasFooter = false;
};

// A row's external price counts in the sums: billed externally, not marked
// "do not bill", no flat rate.
bool KLTimestampExternCounts(const TTimestampRec &row);

// Recomputes the sums of every group node (from the rows directly below it and
// below its direct sub-groups: two levels, not deeper), the footer and the
// totals.
TKLTimestampTotals KLRecalcGroupSum(TKLTimestampNodes &nodes);

// The sums of the selected entries (rows among the given nodes, in tree order).
struct TKLTimestampSelectionSums {
    int MinutesNeeded = 0;
    int MinutesPause = 0;
    Currency PriceIntern = 0;
    Currency PriceExtern = 0;
    bool IsSameCurrency = true;
    int Currency_Lcid = 0;
    int count = 0;   // selected time-entry rows
};
TKLTimestampSelectionSums KLReCalcSumSelected(const TKLTimestampNodes &nodes, const std::vector<int> &selected);

// The text of the floating hint over a selection of more than one row (empty
// otherwise): the heading "Summe", the time, the pause and, with the price
// right and one currency, the external and internal sums.
QString KLTimestampSelectionHint(const TKLTimestampSelectionSums &sums, bool pricesVisible);

// The caption of the grouping in force, with "Bearbeiter" and "Ticketnummer"
// in front when those levels are shown.
QString KLTimestampsGroupByText(const TKLTimestampsFilter &filter, const TKLTimestampsSession &session);
// "G:" and the grouping, or "Gruppierung" without any grouping: the grouping button.
QString KLTimestampsGroupByButtonCaption(const TKLTimestampsFilter &filter, const TKLTimestampsSession &session);
QString KLTimestampsFilterStatusText(TqvKLTreeTimestampsFilterStatus status);
// " [date] [state] [account mode]" of the captions that are not empty, trimmed.
QString KLTimestampsFilterTextSimple(const TKLTimestampsFilter &filter, TDateTime dateFrom, TDateTime dateTill);

} // namespace kl
