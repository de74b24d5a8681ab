#pragma once
// The types of the call log without widgets: the groupings, the direction
// filter, the extra options, the eleven columns, the 44 commands with their
// numbers, the rights the list asks for, and one record of every filter,
// master and header setting the statement is built from.
//
// The node kinds (ntcti...), the date filter (klfdDate...), the visibility
// modes and the ignored masters are the suite's, in klincludes.h and
// dateranges.h; the node record TCTILogRec is in treerecords_clients.h.

#include "dateranges.h"
#include "enumset.h"
#include "kl_datetime.h"
#include "klincludes.h"

#include <QString>
#include <QStringList>

namespace kl {

// ---- rights the call log asks for (keys of the rights catalogue)
namespace calllogrights {
inline constexpr char16_t Create[] = u"{DD45952D-83B4-43B6-8221-667E8E58D454}";       // "Anrufe anlegen"
inline constexpr char16_t Delete[] = u"{CD6B0739-E011-43E8-9C86-3B0E65C71323}";       // "Anrufe löschen"
inline constexpr char16_t Edit[] = u"{12BB3089-0EED-48A6-8740-4F3AD7C77EF8}";         // "Anrufe bearbeiten"
inline constexpr char16_t View[] = u"{78D8F55F-B38A-4BEC-877F-7D59E4143910}";         // "Anrufe ansehen"
inline constexpr char16_t ClientEdit[] = u"{5FF26B89-8EB9-4C30-BB62-4F83A2D18EB7}";   // "Kunde bearbeiten"
inline constexpr char16_t ClientsView[] = u"{8E8B55ED-2E21-4C03-923D-ADF737765737}";  // "Kunden anzeigen"
inline constexpr char16_t ProjectView[] = u"{2DCD7453-58BA-4440-83E8-3CA08B366BBE}";  // "Projekt anzeigen"
inline constexpr char16_t UsersView[] = u"{68EBD255-2ED0-470B-BB2E-AA52AF2237EB}";    // "Mitarbeiter anzeigen"
inline constexpr char16_t AddTimestamp[] = u"{CC4EDA02-CF0F-4AFF-9AAA-C9622CF5A187}"; // "Zeitstempel nachtragen"
inline constexpr char16_t PricesVisible[] = u"{084168FD-9BE3-4138-B8CF-E8C984B9F658}"; // "Preise sichtbar"
// Whose calls the list shows (the base's visibility rights): all of the
// company, those of the user's workgroups, of the projects in his charge, of
// the members and of the projects of the workgroups he leads.
inline constexpr char16_t VisibleAll[] = u"{CC7D0B42-0EA0-404D-8ECD-3D4CEE4843AC}";
inline constexpr char16_t VisibleWorkgroup[] = u"{07CE1A3E-E3B1-4B6D-88E6-5C05071570AE}";
inline constexpr char16_t VisibleInChargeOfProject[] = u"{7DAD3B6F-5359-452B-9E36-C3AB169A52F9}";
inline constexpr char16_t VisibleLeaderUsers[] = u"{85EF403D-D74A-43E4-B1D2-65C6C5208531}";
inline constexpr char16_t VisibleLeaderProjects[] = u"{ABF20CF3-AD48-4CFF-9585-23F3745B8ECE}";
} // namespace calllogrights

// The none key of ctilog's links and the all-zero key a project may carry.
inline constexpr char16_t KLCallLogNoneKey[] = u"{11111111-1111-1111-1111-111111111111}";
inline constexpr char16_t KLCallLogZeroKey[] = u"{00000000-0000-0000-0000-000000000000}";

// ---- grouping, direction filter, options (the values are stored)

enum TqvKLTreeCTILogGroupBy : quint8 {
    klgbctiNone, klgbctiUser, klgbctiClient, klgbctiCalltype, klgbctiProject, klgbctiContact
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeCTILogGroupBy, klgbctiContact)

enum TKLCTILogFilterState : quint8 { klclfsAll, klclfsIncoming, klclfsOutgoing };
KL_DECLARE_ENUM_COUNT(TKLCTILogFilterState, klclfsOutgoing)

// Scoped: the client list's extra options use the same member names.
enum class TqvKLTreeCTILogOptionExt : quint8 {
    kloeclShowDateFilterUserdefined, kloeclShowArchivedProjectsOnly, kloeclShowDateFilter
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeCTILogOptionExt, TqvKLTreeCTILogOptionExt::kloeclShowDateFilter)
using TqvKLTreeCTILogOptionsExt = TEnumSet<TqvKLTreeCTILogOptionExt>;

// ---- columns (the member's number is the header column's)

enum TqvKLTreeCTILogColumn : quint8 {
    klcolclCalltype, klcolclPhonenumber, klcolclPhonenumberUser, klcolclFromTime, klcolclTilltime,
    klcolclDuration, klcolclComment, klcolclClientname, klcolclContactname, klcolclProjectname, klcolclUsername
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeCTILogColumn, klcolclUsername)
using TqvKLTreeCTILogColumns = TEnumSet<TqvKLTreeCTILogColumn>;
inline constexpr int KLCallLogColumnCount = EnumCount<TqvKLTreeCTILogColumn>;

// Every column but the employee's own number and the comment.
TqvKLTreeCTILogColumns KLCallLogDefaultColumns();

// ---- commands (the number is the Tag of menu items and buttons)

enum TqvKLTreeCTILogPopupmenuCommand : quint8 {
    pmcctiDelete, pmcctiPrint, pmcctiEdit, pmcctiExpandAll, pmcctiCollapseAll, pmcctiRefresh, pmcctiMakeCall,
    pmcctiHangUp, pmcctiAddTimestamp, pmcctiAddContact, pmcctiOpenClient, pmcctiOpenContact, pmcctiOpenProject,
    pmcctiOpenUser, pmcctiEditComment, pmcctiFilterDateAll, pmcctiFilterDateToday, pmcctiFilterDateYesterday,
    pmcctiFilterDateThisWeek, pmcctiFilterDateLastWeek, pmcctiFilterDateThisMonth, pmcctiFilterDateLastMonth,
    pmcctiFilterDateThisYear, pmcctiFilterDateLastYear, pmcctiFilterDateUserdefined, pmcctiFilterDateOpenPopupmenu,
    pmcctiFilterRecordLimitOpenPopupMenu, pmcctiFilterSetRecordLimit, pmcctiShowChartOpenPopupMenu,
    pmcctiShowChartOff, pmcctiShowChartTime, pmcctiShowChartLegendToogle, pmcctiShowChart3DToogle,
    pmcctiGroupByOpenPopupmenu, pmcctiGroupByNone, pmcctiGroupByClient, pmcctiGroupByProject, pmcctiGroupByUser,
    pmcctiGroupByCallType, pmcctiGroupByContact, pmcctiFilterOpenPopupmenu, pmcctiFilterShowAll,
    pmcctiFilterIncomingOnly, pmcctiFilterOutgoingOnly
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeCTILogPopupmenuCommand, pmcctiFilterOutgoingOnly)
using TqvKLTreeCTILogPopupmenuCommands = TEnumSet<TqvKLTreeCTILogPopupmenuCommand>;

// ---- what the statement is built from

struct TKLCallLogFilter {
    QString FilterUser_Nr;           // one key or a ";" list of employees
    QString FilterText;              // the phone-number search
    TKLCTILogFilterState FilterState = klclfsAll;
    TqvKLTreeFilterDate FilterDate = klfdDateAll;
    TDateTime FilterDateFrom = 0;
    TDateTime FilterDateTill = 0;
    QString FilterWorkgroup_Nr;
    QStringList FilterProjectGUIDS;
    QString FilterProjectsSQL;       // the program's own query of projects
    TqvKLTreeCTILogGroupBy GroupBy = klgbctiCalltype;
    TqvKLTreeIgnoreMaster IgnoreMaster;
    QString MasterClient_Nr;
    QString MasterProject_Nr;
    QString MasterParentProject_Nr;
    TqvKLTreeCTILogOptionsExt OptionsExt{TqvKLTreeCTILogOptionExt::kloeclShowDateFilter};
    int LimitRecordCount = 0;        // 0 or less: every row
    TqvKLVisibilityMode Visibilitymode = klvmOwn;
    int SortColumn = 3;
    bool SortDescending = true;
};

// A master key that narrows: neither empty nor the none key.
bool KLCallLogMasterSet(const QString &key);

} // namespace kl
