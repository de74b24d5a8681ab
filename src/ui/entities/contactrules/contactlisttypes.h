#pragma once
// The types of the contact list without widgets: the status filters, the
// groupings, the duplicate criteria, the columns, the commands with their
// numbers, the rights the list asks for, and one record of every filter and
// grouping of a list (what the statement is built from). The statement, the
// nodes, the columns, the enabling and the menus all take these, so each is
// tested without a window.
//
// The search fields (klsfct...), the project-assignment filter (klfsas...),
// the node kinds (ntct...) and the visibility modes (klvm...) are the
// suite's, in klincludes.h and clienttreetypes.h.

#include "clienttreetypes.h"
#include "enumset.h"
#include "klincludes.h"

#include <QString>

namespace kl {

// ---- rights the contact list asks for (keys of the rights catalogue)
namespace contactlistrights {
inline constexpr char16_t New[] = u"{6D541D32-938C-448D-BB48-2DD2D7C67B47}";      // "Kontakt anlegen"
inline constexpr char16_t Edit[] = u"{6F1D8B94-3D5B-46C1-9944-C18D6EB9EAC9}";     // "Kontakt bearbeiten"
inline constexpr char16_t Delete[] = u"{54EE44FC-3093-47D4-9E89-374D2523223A}";   // "Kontakt löschen"
inline constexpr char16_t View[] = u"{57D6299B-A147-4192-ACDC-4BDCA7DA8BD7}";     // "Kontakte anzeigen"
inline constexpr char16_t Export[] = u"{5C12D380-E4BA-4354-8DB3-C527E5FD8308}";   // "Daten exportieren"
// "Kunde in Kundenverwaltung auch sichtbar wenn kein Projekt zu Mitarbeiter zugewiesen"
inline constexpr char16_t SeeWithoutProjects[] = u"{31A98B88-D103-412C-AEFE-CF38DC60BE07}";
inline constexpr char16_t ClientsView[] = u"{8E8B55ED-2E21-4C03-923D-ADF737765737}"; // "Kunden anzeigen"
inline constexpr char16_t ReminderNew[] = u"{ADFE6B6D-580F-4163-9205-0553000B2920}"; // "Erinnerung anlegen"
} // namespace contactlistrights

// ---- filters and groupings (stored as numbers: the order is fixed)

enum TqvKLTreeContactListFilterStatus : quint8 {
    klfsctlAll, klfsctlActive, klfsctlInactive, klfsctlWithEmail, klfsctlWithAddress, klfsctlWithPhone,
    klfsctlBirthdayCard, klfsctlChristmasCard, klfsctlChristmasGift
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeContactListFilterStatus, klfsctlChristmasGift)

// User field n (1..10) is value n + 3.
enum TqvKLTreeContactListGroupBy : quint8 {
    klgbctNone, klgbctClient, klgbctCity, klgbctCountry, klgbctUserdef1, klgbctUserdef2, klgbctUserdef3,
    klgbctUserdef4, klgbctUserdef5, klgbctUserdef6, klgbctUserdef7, klgbctUserdef8, klgbctUserdef9,
    klgbctUserdef10, klgbctDuplicates
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeContactListGroupBy, klgbctDuplicates)
constexpr TqvKLTreeContactListGroupBy KLContactGroupByUserdef(int n)
{
    return static_cast<TqvKLTreeContactListGroupBy>(klgbctUserdef1 + n - 1);
}
// The user field (1..10) of a grouping; 0 for the others.
constexpr int KLContactGroupByUserfield(TqvKLTreeContactListGroupBy g)
{
    return g >= klgbctUserdef1 && g <= klgbctUserdef10 ? int(g) - int(klgbctUserdef1) + 1 : 0;
}

// The criteria of the duplicate grouping; stored as bits 0..4.
enum TqvKLTreeContactListDuplicate : quint8 { kldpctClient, kldpctName, kldpctPhone, kldpctEmail, kldpctAddress };
KL_DECLARE_ENUM_COUNT(TqvKLTreeContactListDuplicate, kldpctAddress)
using TqvKLTreeContactListDuplicates = TEnumSet<TqvKLTreeContactListDuplicate>;
inline const TqvKLTreeContactListDuplicates KLContactDefaultDuplicates{kldpctClient, kldpctName};

// ---- columns

// The members of ColumnsAvailable (their order is not the header's).
enum TqvKLTreeContactListColumn : quint8 {
    klctClientname, klctContacttype, klctDescription, klctName, klctAddress, klctCity, klctCountry, klctState,
    klctEmail, klctPhone, klctFax, klctWebsite, klctInfo, klctBirthday, klctDateCreated, klctCreatedBy,
    klctUserDefined1, klctUserDefined2, klctUserDefined3, klctUserDefined4, klctUserDefined5, klctUserDefined6,
    klctUserDefined7, klctUserDefined8, klctUserDefined9, klctUserDefined10
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeContactListColumn, klctUserDefined10)
using TqvKLTreeContactListColumns = TEnumSet<TqvKLTreeContactListColumn>;

// The header columns by index (cell texts, sorting and the SQL order use the index).
enum TKLContactListHeaderColumn : quint8 {
    vtcctClientname, vtcctName, vtcctContacttype, vtcctDescription, vtcctAddress, vtcctCity, vtcctState,
    vtcctCountry, vtcctEmail, vtcctPhone, vtcctFax, vtcctWebsite, vtcctComment, vtcctBirthday, vtcctDateCreated,
    vtcctCreatedBy, vtcctUserdefined1
};
inline constexpr int KLContactListColumnCount = 26;
// The fifteen standard columns a new list shows: all but the creator and the user fields.
TqvKLTreeContactListColumns KLContactDefaultColumns();

// ---- commands (the ordinal is the tag of the menu item and the toolbar button)

enum TqvKLTreeContactListPopupmenuCommand : quint8 {
    pmcctNewOpenPopupemnu = 0, pmcctNewForNewClient = 1, pmcctNewForExistingClient = 2, pmcctEdit = 3,
    pmcctDelete = 4, pmcctPrint = 5, pmcctRefresh = 6, pmcctCollapseAll = 7, pmcctExpandAll = 8,
    pmcctReminderAdd = 9, pmcctExportToExcel = 10, pmcctOpenClient = 11, pmcctOpenContact = 12,
    pmcctCallPhone = 13, pmcctSendEmail = 14, pmcctAddressToClipboard = 15, pmcctSendLetter = 16,
    pmcctOpenWebsite = 17, pmcctCopyContact = 18, pmcctShowInMap = 19, pmcctQuickstartProject = 20,
    pmcctEmailVerteiler = 21, pmcctDuplicateCriteriasOpenPopupmenu = 22, pmcctDuplicateCriteriaClient = 23,
    pmcctDuplicateCriteriaName = 24, pmcctDuplicateCriteriaPhone = 25, pmcctDuplicateCriteriaEmail = 26,
    pmcctDuplicateCriteriaAddress = 27, pmcctOptionsOpenPopupMenu = 28, pmcctOptionsSetShowAllClients = 29,
    pmcctOptionsSetShowOnlyClientsWithOwnProjects = 30, pmcctOptionsSetShowOnlyClientsWithProjects = 31,
    pmcctGroupByOpenPopupmenu = 32, pmcctGroupByNone = 33, pmcctGroupByClient = 34, pmcctGroupByCity = 35,
    pmcctGroupByCountry = 36, pmcctGroupByUserdef = 37, pmcctGroupByDuplicates = 38,
    pmcctFilterStatusOpenPopupmenu = 39, pmcctFilterStatusShowAll = 40
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeContactListPopupmenuCommand, pmcctFilterStatusShowAll)
using TqvKLTreeContactListPopupmenuCommands = TEnumSet<TqvKLTreeContactListPopupmenuCommand>;

// ---- one list's settings

// Everything that decides which contacts a list reads and how it groups and
// sorts them. The defaults are those of a new list.
struct TKLContactListFilter {
    QString MasterClient_Nr;                   // only this client's contacts (a GUID), else all
    QString FilterText;
    TqvKLTreeContactsSearchfield FilterSearchField = klsfctContactname;
    int FilterUserField = 0;                   // for klsfctUserdef: 1..10
    QString FilterClientId;                    // a client number or client reference
    int FilterAlphabet = 0;                    // 1 = "A" .. 26 = "Z"; 0 or less: none
    TqvKLTreeContactListFilterStatus FilterStatus = klfsctlAll;
    TqvKLTreeClientsFilterProjectAssignments FilterProjectAssignments = klfsasAll;
    QString FilterWorkgroup_Nr;
    TqvKLTreeContactListGroupBy GroupBy = klgbctNone;
    TqvKLTreeContactListDuplicates DuplicatesCriterias = KLContactDefaultDuplicates;
    TqvKLVisibilityMode Visibilitymode = klvmAll;
    int SortColumn = vtcctName;                // header column; -1: none
    bool SortDescending = false;
};

} // namespace kl
