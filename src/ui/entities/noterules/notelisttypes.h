#pragma once
// The types of the notes list without widgets: the groupings, the extra
// options, the seven columns, the 37 commands with their numbers, the rights
// the list asks for, and one record of every filter, master and header
// setting the statement is built from.
//
// The node kinds (ntn...), the object a list shows notes for (klobj...), the
// date filter (klfdDate...), the visibility modes and the ignored masters are
// the suite's, in klincludes.h and dateranges.h; the node record TNoteRec is
// in treerecords_clients.h.

#include "dateranges.h"
#include "enumset.h"
#include "kl_datetime.h"
#include "klincludes.h"
#include "notedialogrules.h"

#include <QString>
#include <QStringList>

namespace kl {

// ---- rights the notes list asks for besides the note dialog's (View,
// Create, CreateReminder, TasksView of notedialogrules.h)
namespace noterights {
inline constexpr char16_t Edit[] = u"{AFA8E00F-D449-4F42-A8B0-4B9592173460}";        // "Notizen bearbeiten"
inline constexpr char16_t Delete[] = u"{071339B4-EE19-4C70-9A8B-DF280B0F4571}";      // "Notiz löschen"
inline constexpr char16_t Export[] = u"{5C12D380-E4BA-4354-8DB3-C527E5FD8308}";      // "Daten exportieren"
inline constexpr char16_t DocumentsView[] = u"{A9629BF8-3AEA-477A-A5A3-9D155CEA5080}"; // "Dokumente anzeigen"
inline constexpr char16_t DocumentsEdit[] = u"{D40E1CB3-EF39-447C-AC39-C57903E91F0C}"; // "Dokumente bearbeiten"
// Whose notes the list shows (the base's visibility rights): all of the
// company, those of the user's workgroups, of the projects in his charge, of
// the members and of the projects of the workgroups he leads.
inline constexpr char16_t VisibleAll[] = u"{30B35779-E7FF-4E6E-AE42-F893521E2511}";
inline constexpr char16_t VisibleWorkgroup[] = u"{0905586A-E968-49CE-96F7-BD97DC6E3C44}";
inline constexpr char16_t VisibleInChargeOfProject[] = u"{C98899B0-FE74-486D-865A-23335F62A311}";
inline constexpr char16_t VisibleLeaderUsers[] = u"{9A3B3767-D8EA-4B72-9D47-6BD4C9EF18BE}";
inline constexpr char16_t VisibleLeaderProjects[] = u"{D9970138-EB61-4684-88FF-DB4A877A4411}";
} // namespace noterights

// The none key of a note's links: a note without a task carries it, and the
// none-category has it.
inline constexpr char16_t KLNoteNoneKey[] = u"{11111111-1111-1111-1111-111111111111}";

// ---- grouping, options (the values are stored)

enum TqvKLTreeNotesGroupBy : quint8 {
    klgbnNone, klgbnCreator, klgbnContactname, klgbnDate, klgbnClient, klgbnProject, klgbnTodo, klgbnMonth
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeNotesGroupBy, klgbnMonth)

enum TqvKLTreeNotesOptionExt : quint8 {
    kloenShowDateFilterUserdefined, kloenShowArchivedProjectsOnly, kloenShowTaskNotes
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeNotesOptionExt, kloenShowTaskNotes)
using TqvKLTreeNotesOptionsExt = TEnumSet<TqvKLTreeNotesOptionExt>;

// ---- columns (the member's number is the header column's)

enum TqvKLTreeNotesColumn : quint8 {
    klncDate, klncCreator, klncContactname, klncSubject, klncText, klncCategory, klncObjectname
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeNotesColumn, klncObjectname)
using TqvKLTreeNotesColumns = TEnumSet<TqvKLTreeNotesColumn>;
inline constexpr int KLNoteListColumnCount = EnumCount<TqvKLTreeNotesColumn>;

// Date, creator, contact, subject and text.
TqvKLTreeNotesColumns KLNoteListDefaultColumns();

// ---- commands (the number is the Tag of menu items and buttons)

enum TqvKLTreeNotesPopupmenuCommand : quint8 {
    pmcnNew, pmcnEdit, pmcnDelete, pmcnPrint, pmcnRefresh, pmcnExportToExcel, pmcnExpandAll, pmcnCollapseAll,
    pmcnReminderAdd, pmcnSetMaincontact, pmcnSetCategory, pmcnOptionsOpenPopupMenu, pmcnOptionsShowTaskNotes,
    pmcnFilterDateOpenPopupmenu, pmcnFilterDateAll, pmcnFilterDateToday, pmcnFilterDateYesterday,
    pmcnFilterDateThisWeek, pmcnFilterDateLastWeek, pmcnFilterDateThisMonth, pmcnFilterDateLastMonth,
    pmcnFilterDateThisYear, pmcnFilterDateLastYear, pmcnFilterDateUserdefined, pmcnCategoryOpenPopupMenu,
    pmcnFilterCategory, pmcnGroupByCategoryOn, pmcnGroupByCategoryOff, pmcnGroupByOpenPopupmenu,
    pmcnGroupByNone, pmcnGroupByCreator, pmcnGroupByContactname, pmcnGroupByDate, pmcnGroupByMonth,
    pmcnGroupByClient, pmcnGroupByProject, pmcnGroupByTodo
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeNotesPopupmenuCommand, pmcnGroupByTodo)
using TqvKLTreeNotesPopupmenuCommands = TEnumSet<TqvKLTreeNotesPopupmenuCommand>;

// ---- what the statement is built from

struct TKLNoteListFilter {
    QString MasterClient_Nr;
    QString MasterTodo_Nr;
    QString MasterProject_Nr;
    QString MasterParentProject_Nr;  // a main project with its subprojects
    TDateTime FilterDateFrom = 0;
    TDateTime FilterDateTill = 0;
    QString FilterSubject;           // searched in the subject, without case
    QString FilterText;              // searched in the note text
    QString FilterNoteCategory_Nr;   // a ";" list of categories; empty: all
    QString FilterUser_Nr;           // a ";" list of creators; empty: all
    TqvKLTreeFilterDate FilterDate = klfdDateAll;
    QString FilterProjectsSQL;       // the program's own query of projects
    QStringList FilterProjectGUIDS;
    TqvKLTreeIgnoreMaster IgnoreMaster;
    TqvKLTreeNotesColumns ColumnsAvailable = KLNoteListDefaultColumns();
    TqvKLTreeNotesOptionsExt OptionsExt;
    TqvKLTreeNotesGroupBy GroupBy = klgbnNone;
    bool GroupByCategory = true;
    TqvKLVisibilityMode Visibilitymode = klvmOwn;
    int SortColumn = 0;              // the header's sort column
    bool SortDescending = false;
};

// A key that narrows: a GUID that is not the none key.
bool KLNoteKeySet(const QString &key);

} // namespace kl
