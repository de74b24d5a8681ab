#pragma once
// The types of the activity history list without widgets: the rights it asks
// for, whose entries it shows, the grouping kept in the settings, the extra
// options, its one column, the commands with their numbers (the Tag of menu
// items and buttons) and one record of every master, filter and option the
// statement is built from.
//
// The node kinds (nth...), the date filter (klfdDate...), the visibility
// modes and the ignored masters are the suite's (klincludes.h, dateranges.h);
// the node record THistoryRec is in treerecords_projects.h.

#include "dateranges.h"
#include "enumset.h"
#include "kl_datetime.h"
#include "klincludes.h"

#include <QString>
#include <QStringList>

namespace kl {

// ---- rights of the history list and its dialog
namespace historyrights {
inline constexpr char16_t Create[] = u"{6FB29001-9BFA-49FD-ADF8-83964DCA798F}";     // "Historie anlegen"
inline constexpr char16_t Edit[] = u"{0D4AAD32-8D8A-44E6-8573-A77F61AF54DF}";       // "Historie bearbeiten"
inline constexpr char16_t Delete[] = u"{01BCA05A-2B01-4998-BF96-44F617B6FE07}";     // "Historie löschen"
inline constexpr char16_t View[] = u"{97454784-78A0-45E1-9337-8AB95575CBEE}";       // "Historie anzeigen"
inline constexpr char16_t ViewOthers[] = u"{43AAED9C-AAC5-4468-868A-4B2A6059D1B7}"; // "Historie anderer Mitarbeiter sehen"
inline constexpr char16_t EditOthers[] = u"{BF5EF980-405D-4E80-82E0-ADA560CF4588}"; // "Historie anderer Mitarbeiter bearbeiten"
inline constexpr char16_t Export[] = u"{5C12D380-E4BA-4354-8DB3-C527E5FD8308}";     // "Daten exportieren"
// Whose entries the list shows (the base's visibility rights): all of the
// company, those of the user's workgroups, of the projects in his charge, of
// the members and of the projects of the workgroups he leads.
inline constexpr char16_t VisibleAll[] = u"{0E136049-3DE1-4A55-9620-85F382C630C5}";
inline constexpr char16_t VisibleWorkgroup[] = u"{92432E24-A7C0-494E-A4FC-0BEBC02BD9A2}";
inline constexpr char16_t VisibleInChargeOfProject[] = u"{CA50A37B-8946-4501-B5F5-CCE8D06ECF8C}";
inline constexpr char16_t VisibleLeaderUsers[] = u"{13988413-BFEA-465D-B096-648442C172E4}";
inline constexpr char16_t VisibleLeaderProjects[] = u"{2AF8C389-0EF7-49AD-8C7C-068FB5619797}";
} // namespace historyrights

// The none key of clients and projects: a master holding it narrows nothing.
inline constexpr char16_t KLHistoryNoneKey[] = u"{11111111-1111-1111-1111-111111111111}";

// ---- whose entries, grouping, options (the values are stored)

enum TqvKLTreeHistoryFilterState : quint8 { klfshOwn, klfshAll };
KL_DECLARE_ENUM_COUNT(TqvKLTreeHistoryFilterState, klfshAll)

// Kept in the settings only: the list is always grouped by day and project.
enum TqvKLTreeHistoryGroupBy : quint8 { klgbhNone, klgbhUser, klgbhProject, klgbhDate };
KL_DECLARE_ENUM_COUNT(TqvKLTreeHistoryGroupBy, klgbhDate)

enum TqvKLTreeHistoryOptionExt : quint8 {
    klhtShowArchivedProjectsOnly, klhtShowDateFilterUserdefined, klhtHideDateFilterButton
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeHistoryOptionExt, klhtHideDateFilterButton)
using TqvKLTreeHistoryOptionsExt = TEnumSet<TqvKLTreeHistoryOptionExt>;

enum TqvKLTreeHistoryColumn : quint8 { klhcText };
KL_DECLARE_ENUM_COUNT(TqvKLTreeHistoryColumn, klhcText)
using TqvKLTreeHistoryColumns = TEnumSet<TqvKLTreeHistoryColumn>;

// ---- commands (the number is the Tag of menu items and buttons)

enum TqvKLTreeHistoryPopupmenuCommand : quint8 {
    pmchNew, pmchEdit, pmchDelete, pmchPrint, pmchShowTime, pmchShowLocation, pmchCollapseAll, pmchExpandAll,
    pmchFilterUserOpenPopupmenu, pmchFilterUserAll, pmchFilterUserOwn, pmchExportToExcel, pmchFilterDateAll,
    pmchFilterDateToday, pmchFilterDateYesterday, pmchFilterDateThisWeek, pmchFilterDateLastWeek,
    pmchFilterDateThisMonth, pmchFilterDateLastMonth, pmchFilterDateThisYear, pmchFilterDateLastYear,
    pmchFilterDateUserDefined, pmchFilterDateOpenPopupmenu
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeHistoryPopupmenuCommand, pmchFilterDateOpenPopupmenu)
using TqvKLTreeHistoryPopupmenuCommands = TEnumSet<TqvKLTreeHistoryPopupmenuCommand>;

// ---- what the statement is built from

struct TKLHistoryListFilter {
    QString MasterClient_Nr;
    QString MasterProject_Nr;          // a project with its sub-projects
    QString FilterUser_Nr;             // whose entries, when all may be seen (first of a ";" list)
    QString FilterWorkgroup_Nr;
    QString FilterText;                // searched in the entry text, without case
    TqvKLTreeHistoryFilterState FilterState = klfshOwn;
    TqvKLTreeFilterDate FilterDate = klfdDateAll;
    TDateTime FilterDateFrom = 0;      // first day, 0: open
    TDateTime FilterDateTill = 0;      // last day, 0: open
    QStringList FilterProjectGUIDS;
    QString FilterProjectsSQL;         // the program's own query of projects
    bool FilterShowAllProjects = false;
    TqvKLTreeHistoryGroupBy GroupBy = klgbhNone;
    TqvKLTreeIgnoreMaster IgnoreMaster;
    TqvKLTreeHistoryOptionsExt OptionsExt;
    TqvKLTreeHistoryColumns ColumnsAvailable{klhcText};
    TqvKLVisibilityMode Visibilitymode = klvmOwn;
    bool SortDescending = false;       // the header's sort direction
};

// A key that narrows: a GUID that is not the none key.
bool KLHistoryKeySet(const QString &key);

// The caption of the grouping: "Mitarbeiter", "Projekt", "Datum" or empty.
QString KLHistoryGroupByText(TqvKLTreeHistoryGroupBy groupBy);

// The first token of a ";" list (the user filter), trimmed.
QString KLHistoryFirstToken(const QString &list);

} // namespace kl
