#pragma once
// The columns of the project list: their captions, widths and alignment,
// which columns a list offers by the user's rights, the modules and the
// list's options, which of them it shows at first, what the column chooser
// offers, and the question asked when a column needs the list read again.
// All of it on plain values, so the header is tested without a window.

#include "projecttreetypes.h"
#include "runningentry.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kl {

// Rights of the project list (keys of the rights catalogue); "Projekt starten"
// is KLRightProjectStart of runningentry.h.
inline constexpr char16_t KLRightProjectNew[] = u"{B77A54E9-9DA5-48BD-B264-9E20497FEEBA}";
inline constexpr char16_t KLRightProjectEdit[] = u"{529C4168-02E3-416A-A780-1DFD32E205EF}";
inline constexpr char16_t KLRightProjectDelete[] = u"{33F1480F-C719-4B2E-B0BA-D236B5F18099}";
inline constexpr char16_t KLRightProjectListPrint[] = u"{8C950C8C-45A5-4147-8BCE-88F3D30EC01F}";
inline constexpr char16_t KLRightDataExport[] = u"{5C12D380-E4BA-4354-8DB3-C527E5FD8308}";
inline constexpr char16_t KLRightProjectView[] = u"{2DCD7453-58BA-4440-83E8-3CA08B366BBE}";
inline constexpr char16_t KLRightHistoryNew[] = u"{6FB29001-9BFA-49FD-ADF8-83964DCA798F}";
inline constexpr char16_t KLRightTodoNew[] = u"{60A5D410-F7BA-45B9-92F8-344FCA6B6F11}";
inline constexpr char16_t KLRightDocumentNew[] = u"{79DD45DE-D874-42AB-A79B-6DBAC60FBFCA}";
inline constexpr char16_t KLRightProjectItemNew[] = u"{8EE421EE-4802-4445-A4BF-BA4AD059E068}";
inline constexpr char16_t KLRightNoteNew[] = u"{87007CB1-302F-4505-9241-C16A685F6058}";
inline constexpr char16_t KLRightTimesAdd[] = u"{CC4EDA02-CF0F-4AFF-9AAA-C9622CF5A187}";
inline constexpr char16_t KLRightClientDelete[] = u"{6454AEBD-656C-4E3E-A230-A1E41D594112}";
inline constexpr char16_t KLRightProjectAssignUser[] = u"{51C5FE95-DDEE-4BA6-AD37-900AC81F00F8}";
inline constexpr char16_t KLRightContactsView[] = u"{57D6299B-A147-4192-ACDC-4BDCA7DA8BD7}";
inline constexpr char16_t KLRightWorkgroupsView[] = u"{A88A99FD-BA13-4564-8C94-32FA05838451}";
inline constexpr char16_t KLRightPricetablesView[] = u"{E84BD909-669E-4A9C-9B26-3638EFC531FC}";
inline constexpr char16_t KLRightPricesVisible[] = u"{084168FD-9BE3-4138-B8CF-E8C984B9F658}";
inline constexpr char16_t KLRightProjectEstimatesView[] = u"{E4481336-5FDE-4E8C-A639-63B3DB66643F}";
inline constexpr char16_t KLRightTeamTotalsView[] = u"{5B59481E-2FCB-4EDC-8998-5D07F4C59EDA}";
inline constexpr char16_t KLRightDurationsVisible[] = u"{C4745CB9-2539-4847-BDB0-518F444C3A2E}";
inline constexpr char16_t KLRightCallsView[] = u"{78D8F55F-B38A-4BEC-877F-7D59E4143910}";
inline constexpr char16_t KLRightAllProjects[] = u"{A7668ECE-1613-4022-9A9C-0018AC108697}";
inline constexpr char16_t KLRightWorkgroupProjects[] = u"{725BEECE-DEFB-46E0-B765-1A60898389C9}";
inline constexpr char16_t KLRightInChargeProjects[] = u"{B7D5D86C-64EE-495B-B3C9-06225AC2C998}";
inline constexpr char16_t KLRightLeaderProjectsOfUsers[] = u"{3C702241-D40E-49C0-808C-06E535AC7110}";
inline constexpr char16_t KLRightLeaderUsersOfProjects[] = u"{B3F945EF-B288-410B-97D6-41E850E7185B}";

// What the columns depend on beyond the list itself: the installation, the
// modules, the user's rights and the captions of the project user fields.
struct TKLProjectsEnv {
    bool singleUser = false;
    bool useProjectAssignments = false;
    bool workgroupModeActive = false;
    bool pricetablesActive = false;
    bool telephonyModule = false;
    // rights
    bool pricesVisible = false;     // "Preise sichtbar"
    bool viewEstimates = false;     // "Projektzeitschätzungen sehen"
    bool teamTotals = false;        // "Gesamtsummen für Teamprojekte anzeigen"
    bool durationsVisible = false;  // "Zeitsummen (Dauer) sichtbar"
    bool viewCalls = false;         // "Anrufe ansehen"
    bool viewWorkgroups = false;    // "Arbeitsgruppen anzeigen"
    bool viewContacts = false;      // "Kontakte anzeigen"
    bool viewPricetables = false;   // "Preisliste/Preisgruppe ansehen"
    bool startProject = false;      // "Projekt starten"
    // one line per user field ("_" first: the field is not in use)
    QStringList userfieldCaptions;
};

// The signed-in user's, with the project user fields as loaded.
TKLProjectsEnv KLCurrentProjectsEnv();

// ---- the offered columns and the options

// What a new list offers.
TqvKLTreeProjectsColumns KLProjectsDefaultColumnsAvailable(const TKLProjectsEnv &env);
// The offered columns after setting `value`: without project assignments the
// quick access and the user's time are dropped.
TqvKLTreeProjectsColumns KLProjectsColumnsAvailableWritten(TqvKLTreeProjectsColumns value, const TKLProjectsEnv &env);
// After loading: a single-user installation offers neither the user's time,
// the person in charge nor the main workgroup.
TqvKLTreeProjectsColumns KLProjectsColumnsAvailableLoaded(TqvKLTreeProjectsColumns value, const TKLProjectsEnv &env);
// The options after setting `value`: the assigned users are not shown in a
// single-user installation nor without project assignments.
TqvKLTreeProjectsOptionsExt KLProjectsOptionsWritten(TqvKLTreeProjectsOptionsExt value, const TKLProjectsEnv &env);

// ---- the header

// One column of the header as it is made.
struct TKLProjectsHeaderColumn {
    TqvKLTreeProjectsHeaderColumn position = vtcProjectname;
    QString caption;
    int width = 0;
    int minWidth = 0;
    int maxWidth = -1;               // -1: none
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool allowFocus = false;         // the name column takes the focus
    int imageIndex = -1;             // header picture of the common icon list
    bool visible = false;            // shown at first
};

// The caption of user field n (1..10) and whether the field is in use.
struct TKLProjectsUserfield {
    QString caption;
    bool active = false;
};
TKLProjectsUserfield KLProjectsUserfield(const QStringList &captions, int n);

// The 41 columns by position: offered and made visible by the extra rule of
// each column. Column 20 is "Zeit benötigt (Team)", 110 wide, only in a
// multi-user installation with project assignments.
QList<TKLProjectsHeaderColumn> KLProjectsHeaderColumns(const TqvKLTreeProjectsColumns &available,
                                                       const TqvKLTreeProjectsUserdefColumns &userdefsAvailable,
                                                       const TqvKLTreeProjectsOptionsExt &options,
                                                       const TKLProjectsEnv &env);
// The start/stop column is shown second (its position stays 40).
inline constexpr int KLProjectsActionsShownAt = 1;

// The narrowing of the columns after the view settings were read: the members
// dropped from `available` by the rights and the installation, and the
// header columns to hide.
TqvKLTreeProjectsHeaderColumns KLNarrowProjectsColumns(TqvKLTreeProjectsColumns &available,
                                                       const TqvKLTreeProjectsOptionsExt &options,
                                                       const TKLProjectsEnv &env);

// What the column chooser does with a column.
enum TKLProjectsChooserItem : quint8 { klpciNormal, klpciDisabled, klpciHidden };
TKLProjectsChooserItem KLProjectsColumnChooserItem(int position, const QString &caption,
                                                   const TqvKLTreeProjectsOptionsExt &options,
                                                   const TKLProjectsEnv &env);
// Whether a column may be shown at all (also when a saved view had it
// visible): the column chooser offers it, and "Gelöscht von" never in a
// single-user installation.
bool KLProjectsColumnMayShow(int position, const QString &caption, const TqvKLTreeProjectsOptionsExt &options,
                             const TKLProjectsEnv &env);

// Switching on the person in charge, the contact or the main workgroup needs
// the list read again; the question asked then.
bool KLProjectsColumnNeedsReread(int position);
inline constexpr char16_t KLProjectsRereadSuppressKey[] = u"{C72972F5-4C51-43B6-BB2C-4BFA75B68EE2}";
QString KLProjectsRereadTitle();
QString KLProjectsRereadQuestion();

} // namespace kl
