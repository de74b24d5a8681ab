#pragma once
// What the time-entry list reads and how it groups: the columns, groupings,
// billing-state filters and options of the list, and one record of every
// master, filter, grouping and display setting in force. The tree keeps one
// TKLTimestampsFilter; the query, the node builder, the sums and the cell
// texts take it (or the parts they need) as their input, so all of them are
// tested without a window.

#include "chartoptions.h"
#include "dateranges.h"
#include "hostedlistbinding.h"
#include "enumset.h"
#include "kl_datetime.h"
#include "klincludes.h"

#include <QString>
#include <QStringList>

namespace kl {

// The columns a list offers; kltsFrom and kltsDate both select the date
// column, kltsNachtrag has none.
enum TqvKLTreeTimestampsColumn : quint8 {
    kltsUsername, kltsFrom, kltsMinutes, kltsMinutesPause, kltsNachtrag, kltsComment, kltsProjectname,
    kltsProjectnumber, kltsTodoSubject, kltsPriceIntern, kltsPriceExtern, kltsDate, kltsTimestampState,
    kltsPricePerUnitExtern, kltsBillingUnit, kltsLocation, kltsActivity, kltsPricegroupname, kltsPricetablename,
    kltsLastChange, kltsTicketnumber, kltsWorkarea, kltsWorkprocess, kltsActions
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeTimestampsColumn, kltsActions)
using TqvKLTreeTimestampsColumns = TEnumSet<TqvKLTreeTimestampsColumn>;

// The groupings; the values are stored, so the order is fixed.
enum TqvKLTreeTimestampsGroupBy : quint8 {
    klgbtsNone, klgbtsProject, klgbtsParentProject, klgbtsDate, klgbtsWeek, klgbtsMonth, klgbtsYear,
    klgbtsComment, klgbtsTodo, klgbtsLocation, klgbtsInvoiceitem, klgbtsProjectitem, klgbtsClient,
    klgbtsActivity, klgbtsPricegroup, klgbtsTimestampState, klgbtsProjecttype, klgbtsWorkarea, klgbtsWorkprocess
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeTimestampsGroupBy, klgbtsWorkprocess)

// The billing-state filter: all, not to be billed, to bill and not billed yet, billed.
enum TqvKLTreeTimestampsFilterStatus : quint8 {
    klfstsAll, klfstsNotAccountable, klfstsNotAccounted, klfstsAccounted
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeTimestampsFilterStatus, klfstsAccounted)

// The options of a list.
enum TqvKLTreeTimestampsOptionExt : quint8 {
    kltsShowFooter, kltsShowInvoiceButton, kltsShowArchivedProjectsOnly, kltsShowDateFilterUserdefined,
    kltsShowDateFilterUserdefinedDialog, kltsShowDateOnly, kltsMultiline, kltsCanStartStopProject,
    kltsStartStopViaProjectmanager, kltsShowFilterAccountMode, kltsShowFilterBookingArchive, kltsShowFilterDate,
    kltsOptionShowClientNumbers, kltsOptionShowProjectNumbers, kltsOptionDisplayTimesDecimal, kltsShowOptionsButton,
    kltsShowFilterProjecttype, kltsOptionShowPersNumbers, kltsOptionShowCalendar, kltsOptionShowTicketpanel,
    kltsOptionEmptyWhenNoUserFilter
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeTimestampsOptionExt, kltsOptionEmptyWhenNoUserFilter)
using TqvKLTreeTimestampsOptionsExt = TEnumSet<TqvKLTreeTimestampsOptionExt>;

// Everything that decides which entries a list reads, how it groups, prices
// and shows them. The defaults are those of a new list.
struct TKLTimestampsFilter {
    // ---- masters (keys; the client master may be a ";" list)
    QString MasterClient_Nr;
    QString MasterProject_Nr;
    QString MasterParent_Project_Nr;
    QString MasterWorkgroup_Nr;
    QString MasterTodo_Nr;
    TqvKLTreeIgnoreMaster IgnoreMaster;

    // ---- filters
    TqvKLTreeTimestampsFilterStatus FilterStatus = klfstsAll;
    TFilterAccountmodes FilterAccountMode = klfamAll;
    TFilterBookingArchive FilterBookingArchive = klfbaAll;
    QString FilterBookingArchive_Nr;
    QString FilterProjecttype_Nr;      // ";" list of project-type keys
    QStringList FilterProjectGUIDS;    // project keys to restrict to
    QString FilterProjectsSQL;         // a SELECT of projects whose keys restrict the list
    QString FilterComment;
    QString FilterText;
    TqvKLTreeProjectsSearchfield FilterSearchField = klsfprClientname;
    int FilterUserField = 0;
    QString FilterUser_Nr;             // ";" list of user keys
    TqvKLTreeFilterDate FilterDate = klfdDateThisMonth;
    TDateTime FilterDateFrom = 0;      // the range of a user-defined (or other unnamed) period
    TDateTime FilterDateTill = 0;
    QString FilterProjectname;
    QString FilterWorkarea_Nr;
    QString FilterInvoice_Nr;
    QString FilterProjectitem_Nr;
    bool FilterOnlyUnlinked = false;   // only entries on no project item and no invoice item
    // The invoice item edited again: its own entries count as on no item for
    // FilterOnlyUnlinked and for the state "not billed yet".
    QString FilterOwnInvoiceitem_Nr;
    bool FilterShowAllProjects = false;
    int LimitRecordCount = 0;          // 0: every row

    // ---- grouping, options and display
    TqvKLTreeTimestampsGroupBy GroupBy = klgbtsNone;
    bool GroupByUser = true;           // the list turns it off in a single-user installation
    bool GroupByTicketnumber = false;
    TqvKLTreeTimestampsOptionsExt OptionsExt{kltsShowFooter, kltsMultiline, kltsShowFilterAccountMode,
                                             kltsShowFilterBookingArchive, kltsShowFilterDate,
                                             kltsShowFilterProjecttype};
    TKLRoundTimestampMode RoundMode = rtsmNone;
    TqvKLVisibilityMode Visibilitymode = klvmAll;
    bool SortDescending = false;       // the header's sort direction

    bool has(TqvKLTreeTimestampsOptionExt option) const { return OptionsExt.contains(option); }
};

// The masters and filters a hosting dialog hands the list: all three masters
// replaced, the comment searched, the range with the period kind that is its
// (no days: all) and the user filter.
void KLBindHostedTimesFilter(TKLTimestampsFilter &filter, const TKLHostedListBinding &binding);

// The columns a new list offers (the user column only with several users).
TqvKLTreeTimestampsColumns KLDefaultTimestampsColumns(bool singleUser);

} // namespace kl
