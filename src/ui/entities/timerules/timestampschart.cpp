/*
 * Flattens the grouped time-entry tree into pie slices: one pass in tree order keeps the nodes of
 * the level chosen by the flags, converts each and drops what is not above zero.
 */
#include "timestampschart.h"

#include <algorithm>

namespace kl {

std::vector<TKLTimestampChartValue> KLTimestampChartValues(const TKLTimestampNodes &nodes, bool groupByUser,
                                                           bool groupByTicketnumber, bool money)
{
    std::vector<TKLTimestampChartValue> values;
    for (int i : nodes.treeOrder()) {
        const TTimestampRec &rec = nodes[i];
        bool taken = false;
        if (groupByUser)
            taken = rec.nodetype == nttsUser;
        else if (groupByTicketnumber)
            taken = rec.nodetype == nttsTicketnumber;
        else
            taken = rec.nodetype != nttsTimestamp && rec.nodetype != nttsUser && rec.nodetype != nttsTicketnumber
                    && rec.nodetype != nttsTimestampTotal;
        if (!taken)
            continue;
        // The price is held in ten-thousandths, so 125000 gives 12.5; 90 minutes give 1.5.
        const double value = money ? double(rec.PriceExtern.value) / 10000.0 : rec.MinutesNeeded / 60.0;
        // An LCID below 0 becomes 0, as -1 and -2 carry meanings.
        const int currency = !money ? -2 : rec.IsSameCurrency ? std::max(0, int(rec.currency_lcid)) : -1;
        if (value > 0)
            values.push_back({value, rec.groupbytext, currency});
    }
    return values;
}

} // namespace kl
