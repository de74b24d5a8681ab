#pragma once
// The rows of the time-entry evaluation ("Summierungen") without a window:
// every time entry of the read is merged into the report row of its key
// (client, project, day, week ... as the sum-up mode says, split further by
// group, currency, rate and user), under the group node and the project-type
// node it belongs to, priced by its rate source (booking archive, price table,
// project, main project or user) and the tree's rounding; then the report rows
// are summed into their groups and the footer.
//
// The nodes are TVirtualNode records holding a TReportItemRec. Where they live
// is the caller's: the tree puts them into its model, the headless read and the
// tests into a TKLReportingNodeStore. Group and report-row nodes are found
// through hash maps (a key maps to its first node in tree order); the names of
// activities, work areas, work processes, price groups and workgroups and the
// price-table currencies are looked up once per read.
//
// Money is fixed-point with four decimals; a row, a group and the footer add
// the entry values as they come back rounded from the price routines.

#include "reportingoptions.h"
#include "reportingnodes.h"
#include "reportingquery.h"

#include "bookingprice.h"
#include "treerecords_projects.h"
#include "virtualnode.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace kl {

class TKLADQuery;

// One time entry as the statement of the evaluation reads it.
struct TKLReportingEntry {
    QString times_nr;
    QString project_nr, parent_project_nr, client_nr;
    QString projectname, projectnumber, mainprojectname, mainprojectnumber;
    QString clientname;
    int clientid = 0;
    TKLNodeColor client_color = 0, project_color = 0;
    QString todo_nr, todosubject;
    int todonumber = 0;
    bool hasCurrency = true;   // the statement reads the client's currency
    int currency_lcid = 0;     // the client's
    QString client_pricetable_id_nr, project_pricetable_id_nr, parentproject_pricetable_id_nr;
    bool hasPricetableColumns = true;
    QString pricegroup_nr;
    TDateTime itemdate = 0, fromtime = 0, tilltime = 0;
    TDateTime daterange_from = 0, daterange_till = 0;
    int timestampstate = 0;
    QString user_nr, username;
    int persnr = 0;
    QString location;
    QString projecttype_nr, typename_;
    int icon = 0;
    QString created_workgroup_nr, incharge_nr;
    TKLTimestampRates rates;   // account, state and the rates of project, main project and user
    std::array<QString, 10> userdefined;
    QString bookingarchive_nr;
    Currency ba_totalprice_extern = 0, ba_totalprice_intern = 0;
    int ba_currency_lcid_extern = 0;
    Currency ba_priceperunit_intern = 0, ba_priceperunit_extern = 0;
    int ba_billingunit_extern = 0, ba_billingunit_intern = 0;
    QString activity_nr, workarea_nr, workprocess_nr;
    int minutes = 0;
};

// Reads the entries of the statement's rows; the columns are found once per query.
class TKLReportingEntryReader {
public:
    TKLReportingEntryReader();
    ~TKLReportingEntryReader();
    TKLReportingEntry Read(TKLADQuery &query);

private:
    struct Columns;
    std::unique_ptr<Columns> m_columns;
};

using TKLReportingNodes = TKLRecordNodes<TReportItemRec, TReportItemNodeType>;
using TKLReportingNodeStore = TKLRecordNodeStore<TReportItemRec, TReportItemNodeType>;

// What the merge needs of the session.
struct TKLReportingRowsEnv {
    bool singleUser = false;
    bool pricetablesModule = false;
    bool priceRight = true;                 // "Preise sichtbar"
    QStringList userfieldCaptions;          // the project user fields' captions
};
// The session's: the installation, the modules and the signed-in user's price right.
TKLReportingRowsEnv KLCurrentReportingRowsEnv(const QStringList &userfieldCaptions);

// The rate of an entry by its project's rate source: the project's, the
// main project's (the user's when the main project takes it from the user,
// which then is the source) or the user's (unit 60 when a single user's is
// not set); unit 60 and price 0 for any other source.
struct TKLReportingRate {
    int unit = 60;
    Currency price = 0;
    TKLGetPriceFromMode source = gpmProject;
};
TKLReportingRate KLReportingRateOf(const TKLTimestampRates &rates, bool singleUser);

// The sums of the footer.
struct TKLReportingSums {
    bool hasFooter = false;
    int TotalMinutesNeeded = 0;
    Currency TotalPriceIntern = 0;
    Currency TotalPriceExtern = 0;
    TDateTime MinTimestamp = 0;   // the earliest and latest time of the daily sums
    TDateTime MaxTimestamp = 0;
};

// The mixed-currency marker of the footer's external total.
inline constexpr Currency KLReportingMixedCurrencyTotal = -10000;
// The caption of a group of employees without user.
inline constexpr char16_t KLReportingWithoutUser[] = u"< ohne Mitarbeiter >";

// Merges the entries of one read into report rows (AddItem) and sums them up.
class TKLReportingRows {
public:
    // Indexes the nodes already there (the rows of an earlier read).
    TKLReportingRows(const TKLReportingState &view, const TKLReportingRowsEnv &env, TKLReportingNodes &nodes);
    ~TKLReportingRows();

    // Adds the entry to its report row (made with its group and project-type
    // nodes when needed); nullptr when the currency filter rejects it.
    TVirtualNode *AddItem(const TKLReportingEntry &entry);
    // The earliest and latest time of the daily sums read so far.
    TDateTime MinTimestamp() const { return m_minTimestamp; }
    TDateTime MaxTimestamp() const { return m_maxTimestamp; }
    // Whether an entry of a booking archive was merged.
    bool HasBookingArchiveItems() const { return m_hasArchived; }

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    TDateTime m_minTimestamp = 0;
    TDateTime m_maxTimestamp = 0;
    bool m_hasArchived = false;
};

// Recomputes every group's sums, its report-row count and currency flag, and
// the footer's; a row of mixed currencies clears the flag of its parent, its
// grandparent and the footer. The footer's totals (external: the mixed marker
// when its currencies differ, and 0 as the tree's).
TKLReportingSums KLReportingRecalcGroupSum(TKLReportingNodes &nodes);

// The week text of a day: "<ISO week>/<ISO week-year>" ("1/2025" for 30.12.2024).
QString KLReportingWeekText(TDateTime day);

// ---- the read without a window

// The statement of the state run on the main connection, its entries merged
// into the store (emptied first), the footer added with kloerpShowFooter and
// the sums computed. False on a database error (raised to the caller).
struct TKLReportingReadResult {
    TKLReportingSums sums;
    int entries = 0;
    bool hasBookingArchiveItems = false;
};
TKLReportingReadResult KLReadReportingRows(const TKLReportingState &view, const TKLReportingSession &session,
                                           const TKLReportingRowsEnv &env, TKLReportingNodeStore &store);

} // namespace kl
