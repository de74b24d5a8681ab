#pragma once
// The types of the document list without widgets: the rights the list and
// its commands ask for, the 64 commands with their numbers, the date field
// of the date filter, the groupings, the storage-type filter, the fifteen
// columns (the member's number is not the header column's: the header has
// its own order, TKLDocumentListHeaderColumn), the extra options, and one
// record of every master, filter and header setting the statement is
// built from.
//
// The node kinds (ntd...), the storage types (dt...), the check-out states
// (ds...), the date filter (klfdDate...), the visibility modes and the
// ignored masters are the suite's, in klincludes.h and dateranges.h; the
// node record TDocumentRec is in treerecords_clients.h.

#include "dateranges.h"
#include "documenteditrules.h"
#include "enumset.h"
#include "kl_datetime.h"
#include "klincludes.h"

#include <QString>
#include <QStringList>

namespace kl {

// ---- rights of the document list and its commands (those the document
// dialog asks for too are in documenteditrules.h: Create, Edit, FolderCreate,
// FolderDelete)
namespace documentrights {
inline constexpr char16_t View[] = u"{A9629BF8-3AEA-477A-A5A3-9D155CEA5080}";          // "Dokumente anzeigen"
inline constexpr char16_t Delete[] = u"{E616F2CA-8141-45A1-A831-E1F1A3368A8F}";        // "Dokumente löschen"
inline constexpr char16_t FolderEdit[] = u"{8D519971-A853-4EB6-8305-40AE0BD5D594}";    // "Dokumentenordner bearbeiten"
inline constexpr char16_t TasksCreate[] = u"{60A5D410-F7BA-45B9-92F8-344FCA6B6F11}";   // "Aufgaben anlegen"
inline constexpr char16_t ReminderCreate[] = u"{ADFE6B6D-580F-4163-9205-0553000B2920}"; // "Erinnerung anlegen"
// Whose documents the list shows (the base's visibility rights): all of the
// company, those of the user's workgroups, of the projects in his charge and
// of the projects of the workgroups he leads (no right for the members).
inline constexpr char16_t VisibleAll[] = u"{6F77FC85-5A21-4110-BBB5-EF58806FC355}";
inline constexpr char16_t VisibleWorkgroup[] = u"{0194DF1F-BA97-4C01-9722-DB2376273490}";
inline constexpr char16_t VisibleInChargeOfProject[] = u"{78CF49B5-64D7-4E94-8746-E5F1F3D02887}";
inline constexpr char16_t VisibleLeaderProjects[] = u"{BD9B8905-D35D-415D-B82A-E4BA1CE8ADBB}";
} // namespace documentrights

// The none key: the general category "Allgemein", a link without client,
// project or task.
inline constexpr char16_t KLDocumentNoneKey[] = u"{11111111-1111-1111-1111-111111111111}";
// The category the dropped and imported e-mails are filed in.
inline constexpr char16_t KLDocumentFolderEmails[] = u"{3CDF9FD4-BD46-4EA6-AF8F-B51EB81A9447}";

// ---- commands (the number is the Tag of menu items and buttons)

enum TqvKLTreeDocumentsPopupmenuCommand : quint8 {
    pmcdOpen, pmcdOpenWith, pmcdOpenEdit, pmcdFindOnDisk, pmcdSendByEmail, pmcdRefresh, pmcdCollapseAll,
    pmcdExpandAll, pmcdReminderAdd, pmcdSendToSafe, pmcdSaveAs, pmcdCheckOut, pmcdCheckIn, pmcdFileProperties,
    pmcdMoveToServer, pmcdMoveToServerHierarchic, pmcdDelete, pmcdEdit, pmcdNew, pmcdNewFolder,
    pmcdNewFromScanner, pmcdNewFromClipboard, pmcdNewTextfile, pmcdPrint, pmcdNewOpenPopupmenu,
    pmcdFolderCreate, pmcdFolderDelete, pmcdFolderRename, pmcdRepairSyncedFile, pmcdImportEmailsFromOutlook,
    pmcdPreviewOn, pmcdPreviewOff, pmcdPreviewSwitch, pmcdOptionsOpenPopupMenu, pmcdOptionsShowTaskDocuments,
    pmcdOptionsFollowServerFileLinks, pmcdGroupByOpenPopupmenu, pmcdGroupByNone, pmcdGroupByClient,
    pmcdGroupBySecuritylevel, pmcdGroupByProject, pmcdGroupByTodo, pmcdGroupByCreator, pmcdGroupByFolderOn,
    pmcdGroupByFolderOff, pmcdFilterDateAll, pmcdFilterDateToday, pmcdFilterDateYesterday,
    pmcdFilterDateThisWeek, pmcdFilterDateLastWeek, pmcdFilterDateThisMonth, pmcdFilterDateLastMonth,
    pmcdFilterDateThisYear, pmcdFilterDateLastYear, pmcdFilterDateUserdefined, pmcdFilterDateOpenPopupmenu,
    pmcdFilterDocumenttypeOpenPopupMenu, pmcdFilterDocumenttypeShowAll, pmcdFilterDocumenttypeDatabase,
    pmcdFilterDocumenttypeDatabaseReadOnly, pmcdFilterDocumenttypeLink, pmcdFilterDocumenttypeTemplate,
    pmcdFilterDocumenttypeLinkServer, pmcdFilterDocumenttypeLinkServerHierarchic
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeDocumentsPopupmenuCommand, pmcdFilterDocumenttypeLinkServerHierarchic)
using TqvKLTreeDocumentsPopupmenuCommands = TEnumSet<TqvKLTreeDocumentsPopupmenuCommand>;

// ---- filters, grouping, options (the values are stored)

// The date the date filter applies to (in a namespace of its own, since the
// task tree's date field shares two of the names).
namespace documentdatefield {
enum TqvKLTreeDocumentFilterDatefield : quint8 { klfdfCreated, klfdfFileDate, klfdfModified };
} // namespace documentdatefield
using documentdatefield::TqvKLTreeDocumentFilterDatefield;
KL_DECLARE_ENUM_COUNT(TqvKLTreeDocumentFilterDatefield, documentdatefield::klfdfModified)

enum TqvKLTreeDocumentsGroupBy : quint8 {
    klgbdNone, klgbdClient, klgbdSecuritylevel, klgbdProject, klgbdTodo, klgbdCreator
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeDocumentsGroupBy, klgbdCreator)

enum TqvKLTreeDocumentsFilterFileType : quint8 {
    kldsAll, kldsDatabase, kldsDatabaseReadOnly, kldsLink, kldsLinkServer, kldsTemplate, kldsLinkServerHierarchic
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeDocumentsFilterFileType, kldsLinkServerHierarchic)

enum TqvKLTreeDocumentsOptionExt : quint8 {
    kloedShowDateFilterUserdefined, kloedShowArchivedProjectsOnly, kloedShowDateFilter, kloedMultiLine,
    kloedFollowServerFileLinks, kloedShowTaskDocuments
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeDocumentsOptionExt, kloedShowTaskDocuments)
using TqvKLTreeDocumentsOptionsExt = TEnumSet<TqvKLTreeDocumentsOptionExt>;

// ---- columns

// The columns a host allows (a set member each).
enum TqvKLTreeDocumentsColumn : quint8 {
    kldTitle, kldDocumenttype, kldDocumentstate, kldSecuritylevel, kldFiledate, kldFilesize, kldFilename,
    kldClientname, kldProjectname, kldDocumentNumber, kldFolder, kldCreator, kldTodo, kldDateCreated, kldComment
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeDocumentsColumn, kldComment)
using TqvKLTreeDocumentsColumns = TEnumSet<TqvKLTreeDocumentsColumn, 16>;

// The header's columns in their order (the index of the header column); in
// a namespace of their own, since other trees' columns share the names.
namespace documentcolumns {
enum TKLDocumentListHeaderColumn : quint8 {
    vtcTitle, vtcDocumentNumber, vtcDocumenttype, vtcDocumentstate, vtcSecuritylevel, vtcFiledate, vtcFilesize,
    vtcFilename, vtcClientname, vtcProjectname, vtcFolder, vtcCreator, vtcTodo, vtcDateCreated, vtcComment
};
} // namespace documentcolumns
using documentcolumns::TKLDocumentListHeaderColumn;
KL_DECLARE_ENUM_COUNT(TKLDocumentListHeaderColumn, documentcolumns::vtcComment)
inline constexpr int KLDocumentListColumnCount = EnumCount<TKLDocumentListHeaderColumn>;

// The set member of a header column.
TqvKLTreeDocumentsColumn KLDocumentListColumnMember(int headerColumn);
// Title, type, state, security level, file date, size and file name (the stored 127).
TqvKLTreeDocumentsColumns KLDocumentListDefaultColumns();
// The set from and to its stored number (bit n: member n).
TqvKLTreeDocumentsColumns KLDocumentListColumnsFromInt(int value);
int KLDocumentListColumnsToInt(const TqvKLTreeDocumentsColumns &columns);

// ---- what the statement is built from

struct TKLDocumentListFilter {
    QString MasterClient_Nr;
    QString MasterProject_Nr;        // a main project brings its subprojects
    QString MasterParentProject_Nr;  // stored only
    QString MasterTodo_Nr;
    QString MasterTablename;         // the object-link list: the table ...
    QString MasterObject_Nr;         // ... and its row
    QString FilterText;              // searched in title, keywords, comment, file name
    QString FilterDocumentnumber;    // a number as text
    QString FilterCreator_Nr;
    QString FilterWorkgroup_Nr;
    QString FilterProjectsSQL;       // the program's own query of projects
    QStringList FilterProjectGUIDS;  // kept for the host
    TqvKLTreeIgnoreMaster IgnoreMaster; // kept for the host
    bool FilterShowAllProjects = false; // kept for the host
    TqvKLTreeDocumentsFilterFileType FilterFiletype = kldsAll;
    TqvKLTreeDocumentFilterDatefield FilterDatefield = documentdatefield::klfdfCreated;
    TqvKLTreeFilterDate FilterDate = klfdDateAll;
    TDateTime FilterDateFrom = 0;
    TDateTime FilterDateTill = 0;
    TqvKLTreeDocumentsColumns ColumnsAvailable = KLDocumentListDefaultColumns();
    TqvKLTreeDocumentsOptionsExt OptionsExt{kloedShowDateFilter, kloedFollowServerFileLinks};
    TqvKLTreeDocumentsGroupBy GroupBy = klgbdNone;
    bool GroupByFolder = true;
    TqvKLVisibilityMode Visibilitymode = klvmOwn;
    int SortColumn = 0;              // the header's sort column
    bool SortDescending = false;
};

// A key that narrows: a GUID that is not the none key.
bool KLDocumentKeySet(const QString &key);
// Whether the list reads for its masters: the client, project, task or
// object is a GUID text (its first ";" part).
bool KLDocumentListMasterKeySet(const TKLDocumentListFilter &filter);
// The master table "clients", "projects" or "todo" names a client, project or
// task master: the object is copied there.
void KLDocumentListApplyMasterTable(TKLDocumentListFilter &filter);
// "Kunde", "Sicherheitsst.", "Projekt", "Aufgabe", "Ersteller" or empty;
// with category grouping "Ordner" in front (joined by "/").
QString KLDocumentListGroupByText(TqvKLTreeDocumentsGroupBy groupBy, bool groupByFolder);
// Whether the storage type is one of the three links.
bool KLDocumentIsLinkType(TKLDocumentType type);

} // namespace kl
