#pragma once
// What the time-entry list window of an invoice, task, project or client
// decides before it shows: the period it opens with and its header text.

#include "kl_datetime.h"

#include <QString>

namespace kl {

struct TKLTimestampsListPeriod {
    TDateTime from = 0;   // 0: no bound
    TDateTime till = 0;
    QString client_nr;    // the client the pickers show
};

// The period and client of the window: for an invoice the earliest start and
// the latest end of its live items (0 when they have none, cut to the day)
// and, without a client, the invoice's; else today for both and, without a
// client, the project's. A date_from after 0 replaces both dates.
TKLTimestampsListPeriod KLTimestampsListPeriod(const QString &invoice_nr, const QString &client_nr,
                                               const QString &project_nr, TDateTime date_from, TDateTime date_till);

// "Hier sehen Sie alle in ... enthaltenen Zeitstempel." for the invoice, else
// the task, the project, the client, else the invoice item.
QString KLTimestampsListHeaderText(const QString &invoice_nr, const QString &client_nr, const QString &project_nr,
                                   const QString &todo_nr);

} // namespace kl
