#pragma once
// The rows of the project analysis ("Gewinn/Verlust") without a window:
// every row of the time statement and of the project-item statement is added
// to the report item of its key (client, main project, project, workgroup,
// work area or work process as the sum-up mode says, split by the grouping),
// under the group node it belongs to; what the row adds to the item's
// figures is analyticsprofit.h's.
//
// The nodes are TVirtualNode records holding a TReportItemAnalyticsRec.
// Where they live is the caller's: the tree puts them into its model, the
// headless read and the tests into a TKLAnalyticsNodeStore. Group and item
// nodes are found through hash maps (a key maps to its first node in tree
// order); the names of activities, work areas, work processes, price groups
// and workgroups are looked up once per read. The group and item state of a
// read is shared by both statements, so a project whose items arrive after
// other projects still ends as one item.

#include "analyticstreequery.h"
#include "reportingnodes.h"

#include "bookingprice.h"
#include "treerecords_projects.h"
#include "virtualnode.h"

#include <QString>
#include <QStringList>

#include <any>
#include <array>
#include <memory>
#include <vector>

namespace kl {

class TKLADQuery;

// One row of either statement. A time row carries "totalminutesneeded"; a
// project-item row does not.
struct TKLAnalyticsRow {
    bool isTime = false;
    QString project_nr, parent_project_nr, client_nr;
    QString projectname, projectnumber, mainprojectname, mainprojectnumber, clientname;
    int clientid = 0;
    TKLNodeColor client_color = 0, project_color = 0;
    int currency_lcid = 0;           // time rows: the client's; project items: the item's
    bool hasRateSource = true;       // the row has "GetPriceFromP"
    std::array<QString, 10> userdefined;
    int icon = 0;
    QString created_workgroup_nr;
    // time rows
    int minutes = 0;
    int minutesEstimated = 0;        // the project's
    bool hasTask = false;            // the row carries the task's estimate
    QString todo_nr;
    int minutesEstimatedTask = 0;
    TKLTimestampRates rates;         // account, state and the rates of project, main project and user
    bool hasPricetableColumns = false;
    QString client_pricetable_id_nr, project_pricetable_id_nr, parentproject_pricetable_id_nr;
    bool hasPricegroup = false, hasActivity = false, hasWorkarea = false, hasWorkprocess = false;
    QString pricegroup_nr, activity_nr, workarea_nr, workprocess_nr;
    TDateTime fromtime = 0, daterange_from = 0, daterange_till = 0;
    QString user_nr, username;
    QString bookingarchive_nr;
    bool hasArchiveCurrency = false;
    Currency ba_totalprice_extern = 0, ba_totalprice_intern = 0;
    int ba_currency_lcid_extern = 0;
    Currency ba_priceperunit_intern = 0, ba_priceperunit_extern = 0;
    int ba_billingunit_extern = 0, ba_billingunit_intern = 0;
    // project-item rows
    bool accountable = false;
    double quantity = 0;
    Currency priceAccountable = 0, pricePayable = 0;
};

// Reads the rows of a statement; the columns are found once per query.
class TKLAnalyticsRowReader {
public:
    TKLAnalyticsRowReader();
    ~TKLAnalyticsRowReader();
    TKLAnalyticsRow Read(TKLADQuery &query);

private:
    struct Columns;
    std::unique_ptr<Columns> m_columns;
};

using TKLAnalyticsNodes = TKLRecordNodes<TReportItemAnalyticsRec, TReportItemAnalyticsNodeType>;
using TKLAnalyticsNodeStore = TKLRecordNodeStore<TReportItemAnalyticsRec, TReportItemAnalyticsNodeType>;

// What the rows need of the session.
struct TKLAnalyticsEnv {
    bool singleUser = false;
    bool pricetablesModule = false;
    bool priceRight = true;                 // "Preise sichtbar"
    int defaultCurrency = 0;                // the installation's currency (locale id)
    QStringList userfieldCaptions;          // the project user fields' captions
};
// The session's: the installation, the modules and the signed-in user.
TKLAnalyticsEnv KLCurrentAnalyticsEnv(const QStringList &userfieldCaptions);

// The totals of a read (the tree's read-only properties).
struct TKLAnalyticsTotals {
    bool hasFooter = false;
    int TotalMinutesNeeded = 0;
    Currency TotalPriceIntern = 0;
    Currency TotalPriceExtern = 0;
    Currency TotalPriceProjectItems = 0;
    TDateTime MinTimestamp = 0;             // the earliest and latest entry day read
    TDateTime MaxTimestamp = 0;
};

// Adds the rows of one read (or one re-read item) to their report items.
class TKLAnalyticsRows {
public:
    // Indexes the nodes already there.
    TKLAnalyticsRows(const TKLReportingAnalyticsState &view, const TKLAnalyticsEnv &env, TKLAnalyticsNodes &nodes);
    ~TKLAnalyticsRows();

    // Adds the row to its item (made with its group node when needed) and
    // adds its figures; nullptr when the currency filter leaves it out.
    TVirtualNode *AddItem(const TKLAnalyticsRow &row);
    // The earliest and latest entry day of the time rows added.
    TDateTime MinTimestamp() const;
    TDateTime MaxTimestamp() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The footer row ("Gesamt:").
TReportItemAnalyticsRec KLAnalyticsFooterRec();

// ---- the read without a window

// Both statements run on the main connection (the project items only with
// their module), their rows added to the store (emptied first), the footer
// added with kloerpShowFooter when the store holds nodes, and the sums
// computed. Database errors are raised to the caller.
struct TKLAnalyticsReadResult {
    TKLAnalyticsTotals totals;
    int rows = 0;
};
TKLAnalyticsReadResult KLReadAnalyticsRows(const TKLReportingAnalyticsState &view,
                                           const TKLReportingAnalyticsSession &session, const TKLAnalyticsEnv &env,
                                           TKLAnalyticsNodeStore &store);

} // namespace kl
