#pragma once
// The open times of the item lists read through the time-entry evaluation:
// the open entries (not billed, billable, in no booking archive, on no
// invoice item and no project item, ended) of the masters and the period, merged into report
// rows as the evaluation sums them up, each row with one rate, and priced by
// its rate source, price tables included.

#include "projectitemopentimes.h"
#include "reportingquery.h"
#include "reportingrows.h"

#include <functional>
#include <memory>

namespace kl {

class TKLReportingOpenTimesSource : public TKLOpenTimesSource {
public:
    // The session and the environment of the merge (default: the signed-in user's).
    std::function<TKLReportingSession()> SessionProvider;
    std::function<TKLReportingRowsEnv()> RowsEnvProvider;

    bool Read(const TKLOpenTimesQuery &query, std::vector<TKLOpenTimeRow> &rows) override;
};

// The evaluation's state for the query.
TKLReportingState KLReportingOpenTimesState(const TKLOpenTimesQuery &query, TDateTime today);

// Installs the source for the invoices' and the project items' open times.
void KLInstallReportingOpenTimesSource();

} // namespace kl
