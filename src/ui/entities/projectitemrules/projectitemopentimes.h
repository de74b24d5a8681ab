#pragma once
// The open times of the project items list: the time entries of its clients
// and projects that are neither billed nor attached to an item, summed up in
// rows by a source, and the block the list shows them in ("Noch nicht
// verbuchte Zeiten" with one row per sum).
//
// The sums come from a source: the one installed in
// KLProjectItemsOpenTimesSourceHook (the time-entry evaluation's read), else
// TKLOpenTimesSQLStandIn, which sums the open entries itself, one row per
// project (and user), priced with the rates of the project, its main project
// and the user.

#include "conversions.h"
#include "dateranges.h"
#include "kl_datetime.h"
#include "kl_hook.h"
#include "projectitemnodestore.h"
#include "projectitemtypes.h"
#include "treerecords_clients.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kl {

class TKLADConnection;

// What the list asks the source for. The source always takes the entries not
// in a booking archive, not billed, of projects billed internally or
// externally.
struct TKLOpenTimesQuery {
    QString MasterClient_Nr;
    QString MasterProject_Nr;
    TDateTime FilterDateFrom = 0;   // 0: open
    TDateTime FilterDateTill = 0;
    bool SumUpByUser = false;
    TqvKLTreeReportingSumUpMode SumUpMode = klsurpProject;
    // The named period the dates come from (klfdDateAll: the dates as given).
    TqvKLTreeFilterDate FilterDate = klfdDateAll;
};

// One summed-up row of open times.
struct TKLOpenTimeRow {
    QString reportitemname;
    QString username;
    QString client_nr;
    QString project_nr;
    QString todo_nr;
    QString user_nr;
    int currency_lcid = 0;
    int TotalMinutesNeeded = 0;
    Currency TotalPriceIntern = 0;
    Currency TotalPriceExtern = 0;
    Currency PricePerBillingUnit = 0;
    int BillingUnit = 0;             // minutes
    TDateTime daterange_min = 0;     // the first and last entry's day
    TDateTime daterange_max = 0;
    QStringList times_nr;            // the entries summed
    TKLTimeStampState state = kltssAccountNormal;
    QString bookingarchive_nr;
};

class TKLOpenTimesSource {
public:
    virtual ~TKLOpenTimesSource() = default;
    // The rows of the query; false when the read failed.
    virtual bool Read(const TKLOpenTimesQuery &query, std::vector<TKLOpenTimeRow> &rows) = 0;
};

// Makes the source that sums up the open entries of a query.
using TKLOpenTimesSourceFactory = std::function<std::unique_ptr<TKLOpenTimesSource>()>;
// The source the project items list reads its open times from; with none
// installed it sums them with TKLOpenTimesSQLStandIn.
THookSlot<TKLOpenTimesSourceFactory> &KLProjectItemsOpenTimesSourceHook();

// The stand-in of the reporting tree: the open entries (state 0 or none, no
// item, no booking archive, ended, of live projects billed internally or
// externally) of the master client or project and the period, one row per
// project, with SumUpByUser one per project and user.
class TKLOpenTimesSQLStandIn : public TKLOpenTimesSource {
public:
    explicit TKLOpenTimesSQLStandIn(TKLADConnection *adc = nullptr) : m_adc(adc) {}
    bool Read(const TKLOpenTimesQuery &query, std::vector<TKLOpenTimeRow> &rows) override;

private:
    TKLADConnection *m_adc;
};

// What the block needs of its surroundings.
struct TKLOpenTimesEnv {
    bool singleUser = false;
    TKLNodeColor timesCategoryColor = 0;   // of the category "Zeiten"
    // The display text of a period (GetDateRangeDisplayText).
    std::function<QString(TDateTime from, TDateTime till)> rangeText;
};

struct TKLOpenTimesBlock {
    TProjectItemRec grandTotal;
    std::vector<TProjectItemRec> rows;
};

// The block of the rows: none when they hold no minutes.
std::optional<TKLOpenTimesBlock> KLProjectItemsOpenTimesBlock(const std::vector<TKLOpenTimeRow> &rows,
                                                             const TKLOpenTimesQuery &query,
                                                             const TKLOpenTimesEnv &env);

// "Abrechnungszeitraum: <period>", empty when both ends are 0.
QString KLProjectItemsBillingPeriodText(TDateTime from, TDateTime till, const TKLOpenTimesEnv &env);

// Removes the block of the store, reads the source and places the new block
// as the first root node, expanded. The grand total's node, or nullptr when
// there is no block (no minutes or a failed read). The sums are the
// caller's to recompute.
PVirtualNode KLProjectItemsReadOpenTimes(TKLProjectItemNodeStore &store, const TKLOpenTimesQuery &query,
                                         TKLOpenTimesSource &source, const TKLOpenTimesEnv &env);

} // namespace kl
