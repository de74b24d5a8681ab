#pragma once
// The types of the client list without widgets: the state filters, the
// project-assignment filter, the groupings, the search fields, the columns,
// the extra options, the commands with their numbers, the rights the list
// asks for, and one record of every filter, grouping and display setting of
// a list (what the statement is built from). The query, the groups, the
// columns, the view settings, the enabling and the menus all take these, so
// each is tested without a window.
//
// The node kinds (ntcl...), the date filter (klfdDate...), the visibility
// modes (klvm...) and the base tree options (klop...) are the suite's, in
// klincludes.h and dateranges.h.

#include "dateranges.h"
#include "enumset.h"
#include "kl_datetime.h"
#include "klincludes.h"

#include <QString>
#include <QStringList>

namespace kl {

// The key no client is listed under: the none client of the database.
inline constexpr char16_t KLClientNoneKey[] = u"{11111111-1111-1111-1111-111111111111}";
// The key the all-clients row carries.
inline constexpr char16_t KLClientAllClientsKey[] = u"{00000000-0000-0000-0000-000000000000}";
// The name of a selection nobody saved yet.
inline constexpr char16_t KLClientNewSelectionName[] = u"Neue Auswahl";

// ---- rights the client list asks for (keys of the rights catalogue)
namespace clienttreerights {
inline constexpr char16_t New[] = u"{A894C07D-2741-4709-9FBE-A256DFC8F11E}";              // "Kunde anlegen"
inline constexpr char16_t Edit[] = u"{5FF26B89-8EB9-4C30-BB62-4F83A2D18EB7}";             // "Kunde bearbeiten"
inline constexpr char16_t Delete[] = u"{6454AEBD-656C-4E3E-A230-A1E41D594112}";           // "Kunde löschen"
inline constexpr char16_t View[] = u"{8E8B55ED-2E21-4C03-923D-ADF737765737}";             // "Kunden anzeigen"
// "Kunde in Kundenverwaltung auch sichtbar wenn kein Projekt zu Mitarbeiter zugewiesen"
inline constexpr char16_t SeeWithoutProjects[] = u"{31A98B88-D103-412C-AEFE-CF38DC60BE07}";
inline constexpr char16_t SelectionView[] = u"{13675A0F-A8D2-49E7-B99C-4323CE1FF94D}";    // "Kundenauswahl anzeigen"
inline constexpr char16_t SelectionCreate[] = u"{311C2F32-D3C4-4E2F-8BD6-77EA19BD632B}";  // "Kundenauswahl anlegen"
inline constexpr char16_t SelectionDelete[] = u"{0832ADB9-A6F8-410F-8650-6AD4943DA1F4}";  // "Kundenauswahl löschen"
inline constexpr char16_t NoteNew[] = u"{87007CB1-302F-4505-9241-C16A685F6058}";          // "Notiz erstellen"
inline constexpr char16_t StatusReportMail[] = u"{EEF62FA1-5F52-47E1-87C8-D526F8C6853F}"; // "Projektreports per E-Mail senden"
inline constexpr char16_t PricesVisible[] = u"{084168FD-9BE3-4138-B8CF-E8C984B9F658}";    // "Preise sichtbar"
inline constexpr char16_t InvoiceNew[] = u"{F56D2CEC-E276-4D82-9220-5E126BED9863}";       // "Rechnung anlegen"
inline constexpr char16_t QuoteNew[] = u"{CF121FAF-C11B-4710-B637-782F01FB433E}";         // "Angebot anlegen"
inline constexpr char16_t Export[] = u"{5C12D380-E4BA-4354-8DB3-C527E5FD8308}";           // "Daten exportieren"
inline constexpr char16_t Import[] = u"{A02E7A1D-7590-4A87-9337-46B4EB130E87}";           // "Daten importieren"
inline constexpr char16_t ReminderNew[] = u"{ADFE6B6D-580F-4163-9205-0553000B2920}";      // "Erinnerung anlegen"
inline constexpr char16_t ProjectNew[] = u"{B77A54E9-9DA5-48BD-B264-9E20497FEEBA}";       // "Projekt anlegen (Allgemein)"
inline constexpr char16_t ProjectNewMain[] = u"{49D76834-FEAC-4C90-96CB-2367EE07DAEA}";   // "Projekt anlegen (Hauptprojekt)"
inline constexpr char16_t ProjectStart[] = u"{B7408842-1B9D-4E3D-B95F-A0AE60D9201F}";     // "Projekt starten"
// Which clients of other users the list shows (the base's visibility rights).
inline constexpr char16_t VisibleAll[] = u"{7295AB51-6E7F-4475-9530-99D830C8A10F}";
inline constexpr char16_t VisibleWorkgroup[] = u"{D623E27E-5BA6-47FD-9F90-BAB956B26858}";
// "Projektleiter/Verantwortlicher sieht alle Kunden der Projekte unter seiner Verantwortung"
inline constexpr char16_t VisibleInChargeOfProject[] = u"{F58285A4-BA16-475F-AB83-10CE1E652536}";
inline constexpr char16_t VisibleLeaderOfUsers[] = u"{3C6B063F-DBB3-47B4-A92A-21BCD1980743}";
inline constexpr char16_t VisibleLeaderOfProjects[] = u"{708CF960-F7DD-45EF-BD7F-861090A912F0}";
} // namespace clienttreerights

// ---- filters

// The state filters; the values are stored and sent as command data, so the order is fixed.
enum TqvKLTreeClientsFilterState : quint8 {
    klfsclAll, klfsclActive, klfsclInactive, klfsclProjectsAssigned, klfsclOpenInvoices, klfsclOpenProjectItems,
    klfsclOpenProjects, klfsclOpenTodos, klfsclOpenTimestamps, klfsclOpenQuotes, klfsclBirthdaycardlist,
    klfsclChristmascardlist, klfsclChristmasgiftlist
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeClientsFilterState, klfsclChristmasgiftlist)

// The project-assignment filter; stored ("FilterProjectAssignments").
enum TqvKLTreeClientsFilterProjectAssignments : quint8 {
    klfsasAll, klfsasProjectsAssigned, klfsasProjectsAssignedOwn
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeClientsFilterProjectAssignments, klfsasProjectsAssignedOwn)

// The groupings; stored ("GroupBy"). User field n (1..10) is value n + 6.
enum TqvKLTreeClientsGroupBy : quint8 {
    klgbclNone, klgbclAlphabet, klgbclCategory, klgbclRelationState, klgbclSecuritylevel, klgbclWorkgroup,
    klgbclCurrency, klgbclUserdef1, klgbclUserdef2, klgbclUserdef3, klgbclUserdef4, klgbclUserdef5,
    klgbclUserdef6, klgbclUserdef7, klgbclUserdef8, klgbclUserdef9, klgbclUserdef10
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeClientsGroupBy, klgbclUserdef10)
// The grouping by user field n (1..10).
constexpr TqvKLTreeClientsGroupBy KLClientGroupByUserdef(int n)
{
    return static_cast<TqvKLTreeClientsGroupBy>(klgbclUserdef1 + n - 1);
}
// The user field (1..10) of a grouping; 0 for the others.
constexpr int KLClientGroupByUserfield(TqvKLTreeClientsGroupBy g)
{
    return g >= klgbclUserdef1 && g <= klgbclUserdef10 ? int(g) - int(klgbclUserdef1) + 1 : 0;
}

// The field a search text looks in.
enum TqvKLTreeClientsSearchfield : quint8 {
    klsfClientname, klsfContactname, klsfStreet, klsfCity, klsfZip, klsfCountry, klsfPhone, klsfEmail,
    klsfKeyword, klsfCategory, klsfUserdef, klsfNote, klsfInvoicenumber, klsfDocumentname, klsfClientId,
    klsfState
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeClientsSearchfield, klsfState)

// ---- columns

// The columns of the list: member n is the header column n (0..17).
enum TqvKLTreeClientsColumn : quint8 {
    klclClientId, klclClientname, klclComment, klclSecuritylevel, klclMainworkgroup, klclCurrency,
    klclDateCreated, klclUserDefined1, klclUserDefined2, klclUserDefined3, klclUserDefined4, klclUserDefined5,
    klclUserDefined6, klclUserDefined7, klclUserDefined8, klclUserDefined9, klclUserDefined10, klclContactname
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeClientsColumn, klclContactname)
using TqvKLTreeClientsColumns = TEnumSet<TqvKLTreeClientsColumn>;
inline constexpr int KLClientColumnCount = EnumCount<TqvKLTreeClientsColumn>;
// The column of user field n (1..10).
constexpr TqvKLTreeClientsColumn KLClientUserdefColumn(int n)
{
    return static_cast<TqvKLTreeClientsColumn>(klclUserDefined1 + n - 1);
}
// The columns a new list starts with.
inline const TqvKLTreeClientsColumns KLClientDefaultColumns{klclClientId, klclClientname, klclComment,
                                                           klclSecuritylevel, klclMainworkgroup};

// ---- options

enum TqvKLTreeClientsOptionExt : quint8 {
    kloeclMultiSelect, kloeclAddItemAllClients, kloeclShowItemQuickstart, kloeclShowItemClientselection,
    kloeclShowItemEmaillist, kloeclShowFilterCurrency, kloeclShowButtonLayout, kloeclShowItemPhoneCall,
    kloeclShowItemWriteEmail, kloeclShowFilterStatus, kloeclShowItemShowInMap, kloeclShowItemSendStatusReport,
    kloeclShowDateFilterUserdefined, kloeclShowDateFilter
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeClientsOptionExt, kloeclShowDateFilter)
using TqvKLTreeClientsOptionsExt = TEnumSet<TqvKLTreeClientsOptionExt>;

// ---- commands

// The commands of the client list, numbered as their menu items and toolbar
// buttons carry them (the ordinal is the tag).
enum TqvKLTreeClientsPopupmenuCommand : quint8 {
    pmcclNew = 0, pmcclEdit = 1, pmcclDelete = 2, pmcclPrint = 3, pmcclRefresh = 4, pmcclCollapseAll = 5,
    pmcclExpandAll = 6, pmcclClientSelectionLoadOpenPopupMenu = 7, pmcclClientSelectionAddOpenPopupMenu = 8,
    pmcclClientSelectionSave = 9, pmcclClientSelectionLoad = 10, pmcclClientSelectionDelete = 11,
    pmcclClientSelectionClear = 12, pmcclClientSelectionAdd = 13, pmcclClientSelectionRemove = 14,
    pmcclCheckAll = 15, pmcclUnCheckAll = 16, pmcclWriteNote = 17, pmcclToggleView = 18, pmcclPhoneCall = 19,
    pmcclWriteEmail = 20, pmcclSendStatusReportByEmail = 21, pmcclOptionsOpenPopupMenu = 22,
    pmcclOptionsSetShowAllClients = 23, pmcclOptionsSetShowOnlyClientsWithOwnProjects = 24,
    pmcclOptionsSetShowOnlyClientsWithProjects = 25, pmcclGroupByOpenPopupmenu = 26, pmcclGroupByNone = 27,
    pmcclGroupByAlphabet = 28, pmcclGroupByClientCategory = 29, pmcclGroupByRelationState = 30,
    pmcclGroupBySecurityLevel = 31, pmcclGroupByMainWorkgroup = 32, pmcclGroupByCurrency = 33,
    pmcclGroupByUserdef = 34, pmcclFilterCurrencyOpenPopupMenu = 35, pmcclFilterCurrency = 36,
    pmcclFilterStatusOpenPopupmenu = 37, pmcclFilterState = 38, pmcclFilterDateAll = 39,
    pmcclFilterDateToday = 40, pmcclFilterDateYesterday = 41, pmcclFilterDateThisWeek = 42,
    pmcclFilterDateLastWeek = 43, pmcclFilterDateThisMonth = 44, pmcclFilterDateLastMonth = 45,
    pmcclFilterDateThisQuarter = 46, pmcclFilterDateLastQuarter = 47, pmcclFilterDateThisYear = 48,
    pmcclFilterDateLastYear = 49, pmcclFilterDateUserdefined = 50, pmcclFilterDateOpenPopupmenu = 51,
    pmcclWriteInvoiceOpenPopupMenu = 52, pmcclWriteInvoice = 53, pmcclWriteInvoiceOpenProjectItems = 54,
    pmcclWriteInvoiceDateRange = 55, pmcclWriteInvoiceFromTemplate = 56, pmcclWriteQuoteOpenPopupMenu = 57,
    pmcclWriteQuote = 58, pmcclWriteQuoteFromTemplate = 59, pmcclImportExportOpenPopupmenu = 60,
    pmcclImportCSV = 61, pmcclImportOutlook = 62, pmcclImportVCF = 63, pmcclExportToCSV = 64,
    pmcclExportToXML = 65, pmcclExportToExcel = 66, pmcclSetMaincontact = 67, pmcclReminderAdd = 68,
    pmcclQuickstartProject = 69, pmcclShowOnMap = 70, pmcclSetMainWorkgroup = 71, pmcclEmailVerteiler = 72
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeClientsPopupmenuCommand, pmcclEmailVerteiler)
using TqvKLTreeClientsPopupmenuCommands = TEnumSet<TqvKLTreeClientsPopupmenuCommand>;

// The grouping a group command sets (27..33, 34 with the field number); none
// for another command.
bool KLClientGroupByOfCommand(TqvKLTreeClientsPopupmenuCommand command, int fieldNumber,
                              TqvKLTreeClientsGroupBy &groupBy);
// The date filter a date command (39..50) sets, in the order of the date
// menu; false for another command.
bool KLClientFilterDateOfCommand(TqvKLTreeClientsPopupmenuCommand command, TqvKLTreeFilterDate &filterDate);
// The date command of a date filter (none of the menu: pmcclFilterDateUserdefined).
TqvKLTreeClientsPopupmenuCommand KLClientCommandOfFilterDate(TqvKLTreeFilterDate filterDate);

// ---- one list's settings

// Everything that decides which clients a list reads, how it groups, sorts
// and shows them: the filter properties of the tree, its grouping, options
// and the header's state as the statement needs it. The defaults are those
// of a new list.
struct TKLClientsFilter {
    QString FilterText;                                   // the search text
    TqvKLTreeClientsSearchfield FilterSearchField = klsfClientname;
    int FilterUserField = 0;                              // for klsfUserdef: 1..10
    TqvKLTreeClientsFilterState FilterState = klfsclAll;
    TqvKLTreeClientsFilterProjectAssignments FilterProjectAssignments = klfsasAll;
    QString FilterClientId;                               // a client number (or reference)
    int FilterAlphabet = 0;                               // 1 = "A" .. 26 = "Z"; 0: none
    QString FilterCategory_Nr;                            // ";"-separated category keys
    QString FilterWorkgroup_Nr;
    int FilterCurrency = 0;                               // a locale id; 0: none
    TqvKLTreeFilterDate FilterDate = klfdDateAll;
    TDateTime FilterDateFrom = 0;                         // creation-date range (whole days)
    TDateTime FilterDateTill = 0;
    // The loaded saved selection and the current selection list (the
    // checked clients); the list narrows the read only while a selection is loaded.
    QString ClientSelection_Nr;
    QStringList FilterGUIDS;

    TqvKLTreeClientsGroupBy GroupBy = klgbclNone;         // as assigned (see KLClientsEffectiveGroupBy)
    TqvKLTreeClientsOptionsExt OptionsExt{kloeclShowDateFilter};
    TqvKLTreeClientsColumns ColumnsAvailable = KLClientDefaultColumns;
    TqvKLTreeClientsColumns VisibleColumns = KLClientDefaultColumns; // the header's visible columns
    TqvKLVisibilityMode Visibilitymode = klvmAll;
    int SortColumn = 1;                                   // header column; -1: none
    bool SortDescending = false;

    bool has(TqvKLTreeClientsOptionExt option) const { return OptionsExt.contains(option); }
    bool columnVisible(TqvKLTreeClientsColumn column) const { return VisibleColumns.contains(column); }
    // The statement joins the main contact (column 17 shown).
    bool readsContact() const { return columnVisible(klclContactname); }
};

} // namespace kl
