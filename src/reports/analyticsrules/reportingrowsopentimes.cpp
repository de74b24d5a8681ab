/*
 * Turns a query for open times into a run of the time-entry evaluation and hands the report rows
 * back in the form the item lists take. The query becomes an evaluation state with fixed filters,
 * the session is narrowed to open entries, and the merge fills a node store that lives only for
 * the call. A database error comes back as false. The install function registers one factory at
 * both hooks.
 */
#include "reportingrowsopentimes.h"

#include "invoiceitemopentimes.h"
#include "kladquery.h"

namespace kl {

TKLReportingState KLReportingOpenTimesState(const TKLOpenTimesQuery &query, TDateTime today)
{
    TKLReportingState view;
    view.MasterClient_Nr = query.MasterClient_Nr;
    view.MasterProject_Nr = query.MasterProject_Nr;
    view.GroupBy = klgbrpNone;
    view.SumUpMode = query.SumUpMode;
    view.SumUpByUser = query.SumUpByUser;
    // Emptied first, so the split by billing unit is the only extended option, whatever the state
    // starts with.
    view.OptionsExt = {};
    view.OptionsExt.include(kloerpSeperateItemsPerBillingUnit);
    view.Visibilitymode = klvmAll;
    view.FilterAccountMode = klfamAll;
    view.FilterTimestampState = klfstsNotAccounted;
    view.FilterBookingArchive = klfbaOnlyWhenNotArchived;
    if (query.FilterDate != klfdDateAll) {
        KLReportingSetFilterDate(view, query.FilterDate, today);
    } else {
        // With klfdDateAll the query's own bounds count; they go into the state before the call
        // that marks the period as user-defined.
        view.FilterDateFrom = query.FilterDateFrom;
        view.FilterDateTill = query.FilterDateTill;
        KLReportingSetFilterDate(view, klfdDateUserdefined, today);
    }
    return view;
}

bool TKLReportingOpenTimesSource::Read(const TKLOpenTimesQuery &query, std::vector<TKLOpenTimeRow> &rows)
{
    rows.clear();
    TKLReportingSession session = SessionProvider ? SessionProvider() : KLCurrentReportingSession();
    // Set after the provider has run, so a session from SessionProvider is narrowed too.
    session.openEntriesOnly = true;
    const TKLReportingState view = KLReportingOpenTimesState(query, session.today);
    const TKLReportingRowsEnv env = RowsEnvProvider ? RowsEnvProvider() : KLCurrentReportingRowsEnv({});
    TKLReportingNodeStore store;
    try {
        KLReadReportingRows(view, session, env, store);
    } catch (const EDBEngineError &) {
        // Only database errors become false, with rows left empty; other exceptions pass through.
        return false;
    }
    for (const TReportItemRec *r : store.RecsOf(ntrpReportItem)) {
        TKLOpenTimeRow row;
        row.reportitemname = r->reportitemname_additional.isEmpty()
                                 ? r->reportitemname
                                 : r->reportitemname + u' ' + r->reportitemname_additional;
        row.username = r->username;
        row.client_nr = r->client_nr;
        row.project_nr = r->project_nr;
        row.todo_nr = r->todo_nr;
        row.user_nr = r->user_nr;
        row.currency_lcid = r->currency_lcid;
        row.TotalMinutesNeeded = r->TotalMinutesNeeded;
        row.TotalPriceIntern = r->TotalPriceIntern.value;
        // A row that is not accountable keeps its internal price but counts 0 externally.
        row.TotalPriceExtern = r->accountable ? r->TotalPriceExtern.value : 0;
        row.PricePerBillingUnit = r->PricePerBillingUnit.value;
        row.BillingUnit = r->BillingUnit;
        row.daterange_min = r->daterange_min;
        row.daterange_max = r->daterange_max;
        // Empty parts are dropped: "a;b;" gives two numbers.
        row.times_nr = r->included_timestamps.split(u';', Qt::SkipEmptyParts);
        row.state = r->timestampstate;
        row.bookingarchive_nr = r->bookingarchive_nr;
        rows.push_back(std::move(row));
    }
    return true;
}

void KLInstallReportingOpenTimesSource()
{
    const TKLOpenTimesSourceFactory factory = [] { return std::make_unique<TKLReportingOpenTimesSource>(); };
    KLInvoiceOpenTimesSourceHook().set(factory);
    KLProjectItemsOpenTimesSourceHook().set(factory);
}

} // namespace kl
