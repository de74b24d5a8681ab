#pragma once
// The values the time-entry list hands to its pie: one per group node, the
// hours or the external price of the group, labelled with its caption.

#include "timestampsnodes.h"

#include <QString>

#include <vector>

namespace kl {

struct TKLTimestampChartValue {
    double value = 0;
    QString caption;
    int currency = -2;   // an amount's LCID, -1 a sum over several currencies, -2 no amount
};

// The values in tree order, only those above 0: with the user level only the
// user nodes, else with the ticket level only the ticket nodes, else every
// group node but users, tickets and the footer. money: the external price,
// else the minutes as hours.
std::vector<TKLTimestampChartValue> KLTimestampChartValues(const TKLTimestampNodes &nodes, bool groupByUser,
                                                           bool groupByTicketnumber, bool money);

} // namespace kl
