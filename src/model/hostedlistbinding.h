#pragma once
// What a dialog that hosts a list hands it before every read: the masters
// from the record the dialog shows and the filters of the dialog's search
// group. A list takes the fields it knows (the time-entry and project item
// lists through KLBindHostedTimesFilter and KLBindHostedItemsFilter).

#include "kl_datetime.h"

#include <QString>

namespace kl {

struct TKLHostedListBinding {
    QString MasterClient_Nr;
    QString MasterProject_Nr;
    QString MasterParentProject_Nr;
    QString FilterUser_Nr;     // empty: every user the list shows anyway
    QString SearchText;
    TDateTime DateFrom = 0;    // 0: open
    TDateTime DateTill = 0;
    int StatusFilter = 0;      // the index of the search group's state list
    bool operator==(const TKLHostedListBinding &) const = default;
};

} // namespace kl
