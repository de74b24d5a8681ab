/*
 * Translates menu commands of the client tree into groupings and date filters, and a date filter
 * back into its command. Both date directions share one table, so they cannot drift apart.
 */
#include "clienttreetypes.h"

namespace kl {

namespace {

// The date filters of the date commands 39..50, in the order of the date menu.
constexpr TqvKLTreeFilterDate kClientDateOfCommand[] = {
    klfdDateAll,       klfdDateToday,       klfdDateYesterday,   klfdDateThisWeek,
    klfdDateLastWeek,  klfdDateThisMonth,   klfdDateLastMonth,   klfdDateThisQuarter,
    klfdDateLastQuarter, klfdDateThisYear,  klfdDateLastYear,    klfdDateUserdefined};

} // namespace

bool KLClientGroupByOfCommand(TqvKLTreeClientsPopupmenuCommand command, int fieldNumber,
                              TqvKLTreeClientsGroupBy &groupBy)
{
    if (command >= pmcclGroupByNone && command <= pmcclGroupByCurrency) {
        // Relies on the commands and the groupings standing in the same order, pmcclGroupByNone
        // matching value 0.
        groupBy = static_cast<TqvKLTreeClientsGroupBy>(int(command) - int(pmcclGroupByNone));
        return true;
    }
    // A field number outside 1 to 10 returns false and leaves groupBy as it was.
    if (command == pmcclGroupByUserdef && fieldNumber >= 1 && fieldNumber <= 10) {
        groupBy = KLClientGroupByUserdef(fieldNumber);
        return true;
    }
    return false;
}

bool KLClientFilterDateOfCommand(TqvKLTreeClientsPopupmenuCommand command, TqvKLTreeFilterDate &filterDate)
{
    if (command < pmcclFilterDateAll || command > pmcclFilterDateUserdefined)
        return false;
    // The range check above keeps the index inside the table: command 39 reads entry 0, command 50
    // entry 11.
    filterDate = kClientDateOfCommand[int(command) - int(pmcclFilterDateAll)];
    return true;
}

TqvKLTreeClientsPopupmenuCommand KLClientCommandOfFilterDate(TqvKLTreeFilterDate filterDate)
{
    for (int i = 0; i < int(std::size(kClientDateOfCommand)); ++i)
        if (kClientDateOfCommand[i] == filterDate)
            return static_cast<TqvKLTreeClientsPopupmenuCommand>(int(pmcclFilterDateAll) + i);
    // Reached by a filter that the table does not list.
    return pmcclFilterDateUserdefined;
}

} // namespace kl
