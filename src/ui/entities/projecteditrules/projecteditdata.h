#pragma once
// The project dialog's reads and lookups without widgets: the defaults of a
// new project (its main project, the user's last choices, the client's
// billing, the rate source of the system setting, the automatic number), the
// last choices written after a save, what displaying a project reads besides
// its row (sub-project count, estimate and minute totals, the main project's
// team flag and rate, the actual start and end recomputed from the time
// entries), the actual dates of the state "Abgeschlossen", the estimate from
// the project's tasks, whether a workgroup is assigned, the recipients'
// addresses and the lookups of the checks before saving. Every value reaches
// its statement bound; keys pass the GUID test first (a key that fails it
// reads nothing). The statements run on adc (none: the main connection).
//
// The dialog in ../projectedit calls these around its controls.

#include "conversions.h"
#include "kl_datetime.h"
#include "klincludes.h"
#include "klrecords_projects.h"

#include <QString>
#include <QStringList>

namespace kl {

class TKLADConnection;
struct TKLProjectSaveCheckInput;

// The settings section of the dialog (its component name).
inline constexpr char KLProjectEditSection[] = "TfrmProjectEdit";

// The keys of the user's last choices for a new project in that section.
namespace projecteditfields {
inline constexpr char TeamProject[] = "Fields.teamproject";
inline constexpr char AccountMode[] = "Fields.accountmode";
inline constexpr char AddTimestampMode[] = "Fields.addtimestampmode";
inline constexpr char AddHistoryMode[] = "Fields.addhistorymode";
inline constexpr char ProjecttypeNr[] = "Fields.projecttype_nr";
inline constexpr char GetPriceFrom[] = "Fields.getpricefrom";
inline constexpr char PricePerBillingUnit[] = "Fields.priceperbillingunit";
inline constexpr char BillingUnit[] = "Fields.billingunit";
inline constexpr char ProgressMode[] = "Fields.progressmode";   // read for a new project, never written
} // namespace projecteditfields

// ---- a new project

// The record of a new project (start from the object's Clear): key and
// client from the arguments; main project `parent_nr`, else itself; main
// workgroup `workgroup_nr`, else the signed-in user's; created today (the
// date alone); the signed-in user as creator and person in charge; no
// project type; time account on; priority 3. A sub-project then takes its
// main project's main workgroup, team flag, account mode, comment modes,
// progress mode, contact and project type, and its persons in charge where
// they are set; a main project takes the user's last choices (the keys
// above, each with the record's value as default). A price of 0 or a unit of
// 0 or 60 takes the client's where the client has one. The rate source
// follows the system setting ProjectNewGetPriceMode (0: the last choice, and
// with a price still 0 also the last price and unit; 1: own rate, a price
// still 0 the system's new-project price; 2: a sub-project from its main
// project, else as 1; 3: from the employee; 4: from the price list). The
// number: with automatic numbering the next one (KLProjectEditNextNumber,
// its error box when that fails: the number stays empty); else, with
// ProjectsSetProjectNumberToMP, a sub-project gets its main project's number.
void KLProjectEditNewDefaults(TKLProjectData &rec, const QString &project_nr, const QString &client_nr,
                              const QString &parent_nr, const QString &workgroup_nr, void *owner = nullptr,
                              TKLADConnection *adc = nullptr);

// The next project number (KLGetNextProjectnumber) into `number`. When that
// fails (a project number holds other characters than digits) the error box
// "Fehler beim automatischen Hochzählen der Projektnummer" is shown through
// the notifier, `number` stays as it was and the result is false.
bool KLProjectEditNextNumber(QString &number, void *owner = nullptr, TKLADConnection *adc = nullptr);

// After a successful save: the record's choices become the user's last
// choices (all keys above but the progress mode).
void KLProjectEditStoreLastChoices(const TKLProjectData &rec);

// ---- what displaying reads

// The main project's rate, shown read-only on the rate page of a sub-project.
struct TKLProjectEditMainRate {
    bool found = false;             // a sub-project whose main project has a row
    int getpricefrom = gpmProject;  // GetPriceFromMP (a TKLGetPriceFromMode)
    Currency priceperbillingunit = 0;
    int billingunit = 0;
    int fulltimestampmode = 0;
    int fulltimestampthreshold = 0;
};

// What the dialog shows of a project besides its own row.
struct TKLProjectEditTotals {
    bool isMainProject = false;                // parent_project_nr = project_nr (or none)
    int subProjectCount = 0;                   // live sub-projects
    bool isMainProjectWithSubprojects = false; // isMainProject and subProjectCount > 0
    // The estimate and the booked minutes shown: of a main project with
    // sub-projects the sums over its billable sub-projects (account mode >
    // 0), else the project's own.
    int minutesEstimatedTotal = 0;
    int minutesNeededTotal = 0;                // GesamtMinuten
    // The "Bearbeitung durch" choice may be changed: a main project, or a
    // sub-project whose main project is a team project (the single-user
    // installation is the caller's part).
    bool teamChoiceAllowed = false;
    TKLProjectEditMainRate mainRate;           // sub-projects only
};

// The live sub-projects of the main project.
int KLProjectEditSubProjectCount(const QString &project_nr, TKLADConnection *adc = nullptr);
// The main project's team flag (false without row).
bool KLProjectEditMainProjectIsTeam(const QString &parent_nr, TKLADConnection *adc = nullptr);
// The main project's rate ("found" false without row).
TKLProjectEditMainRate KLReadProjectEditMainRate(const QString &parent_nr, TKLADConnection *adc = nullptr);
// All of the above for the record as it stands (a new project has no
// sub-projects and no totals to sum).
TKLProjectEditTotals KLReadProjectEditTotals(const TKLProjectData &rec, bool isNew, TKLADConnection *adc = nullptr);

// The first start and the last end of the live time entries of the project
// (ofSubprojects: of every project whose main project it is, itself
// included); 0 where there is none.
struct TKLProjectEntryRange {
    TDateTime firstFrom = 0;
    TDateTime lastTill = 0;
};
TKLProjectEntryRange KLReadProjectEntryRange(const QString &project_nr, bool ofSubprojects,
                                             TKLADConnection *adc = nullptr);

// The actual start and end of a saved project as its entries show them now:
// in state 0 (active) or 100..109 the start is the first entry's start, in
// state 2 or 3 the end is the last entry's end (0: none); the other date is
// the stored one. `changed` when one differs from the record: the dialog
// then takes them over and counts the project as changed.
struct TKLProjectEditActualDates {
    TDateTime datestarted = 0;
    TDateTime datefinished = 0;
    bool changed = false;
};
TKLProjectEditActualDates KLProjectEditRecomputeActualDates(const TKLProjectData &rec, bool isNew,
                                                            bool isMainProjectWithSubprojects,
                                                            TKLADConnection *adc = nullptr);

// The state "Abgeschlossen" (3) chosen: KLProjectApplyFinishedState (an
// empty actual end becomes today, the progress 100); then both actual dates
// come from the first and the last entry (none: empty). Other states change nothing. True when the
// record was changed.
bool KLProjectEditApplyClosedState(TKLProjectData &rec, bool isMainProjectWithSubprojects,
                                   TKLADConnection *adc = nullptr);

// ---- the estimate from the tasks

// The sum of the estimates of the project's live tasks (templates left out)
// and the number of those without an estimate.
struct TKLProjectTaskEstimates {
    int minutes = 0;
    int unestimated = 0;
};
TKLProjectTaskEstimates KLReadProjectTaskEstimates(const QString &project_nr, TKLADConnection *adc = nullptr);
// The button "Projektschätzung aus Aufgabenschätzungen berechnen": without
// estimates the information "Keine Aufgaben abgeschätzt"; else the question
// "Aufwandsabschätzung ändern" (KLProjectEstimateFromTasksQuestion), and Yes
// sets `minutesestimated` to the sum. True when it was set.
bool KLProjectEditEstimateFromTasks(void *owner, const QString &project_nr, int &minutesestimated,
                                    TKLADConnection *adc = nullptr);

// ---- workgroups and recipients

// Whether the project has a live workgroup assignment (false for an unset key).
bool KLProjectWorkgroupAssigned(const QString &project_nr, TKLADConnection *adc = nullptr);

// The recipients' text with the e-mail addresses of the users appended
// (separator " ; "), each unless the text holds it already (any case); a
// user without address gives the information "Mitarbeiter \"%s\" hat keine
// E-Mailadresse" with his shortcut, the others are still added.
QString KLProjectEditAddRecipients(void *owner, const QString &recipients, const QStringList &user_nrs,
                                   TKLADConnection *adc = nullptr);

// ---- the checks before saving

// Fills the lookup members of the checks' input for the record: whether
// another live, not archived project of the client under the same main
// project has the name (no message), whether another one has the number
// (only when the trimmed number is set and differs from `loadedNumber`), the
// names of the main project and of the client for the messages, and whether
// a workgroup is assigned (saved projects only).
void KLProjectEditFillSaveCheckLookups(TKLProjectSaveCheckInput &input, const TKLProjectData &rec,
                                       const QString &loadedNumber, bool isNew, TKLADConnection *adc = nullptr);

} // namespace kl
