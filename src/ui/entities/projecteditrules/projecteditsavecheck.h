#pragma once
// The checks the project dialog runs before it saves, as one pure function:
// the dialog (or the save gathering of projecteditsave.h) looks up what the
// checks need (duplicates, the workgroup assignment, the display names) and
// passes the results in; the answer names the first failing check, the page
// to bring to front, the control to focus and the message to show. The
// duplicate-number question is answered by the caller, who calls again with
// numberQuestionAnsweredYes set to go on with the later checks.

#include "kl_datetime.h"

#include <QString>

namespace kl {

// The page indexes of the dialog's page control the checks bring to front.
inline constexpr int KLProjectEditPageGeneral = 0;    // "Allgemein"
inline constexpr int KLProjectEditPageWorkgroups = 1; // "Arbeitsgruppen"
inline constexpr int KLProjectEditPageUsers = 2;      // "Mitarbeiter"

// Under this key the user may silence the duplicate-number question.
inline constexpr char16_t KLProjectNumberDuplicateQuestionKey[] = u"{E1DD00C1-5FFE-4A21-833C-750BA1DAA670}";

// The button that asked for the save.
enum class TKLProjectSaveSender { Ok, Save, StartProject, Other };

// How the caller tells the user of a failed check.
enum class TKLProjectSaveCheckKind {
    None,        // passed, or refused without a message
    Information, // information box titled "Pflichteingabe"
    Error,       // error box titled "Eingabeprüfung"
    Question     // question Yes/No/Cancel titled "Eingabeprüfung" with a don't-ask-again key
};

// What the checks read: the controls' values, the dialog's state, the rights,
// the settings and the results of the lookups.
struct TKLProjectSaveCheckInput {
    TKLProjectSaveSender sender = TKLProjectSaveSender::Ok;
    // the controls
    QString projectname;
    QString projectnumber;
    QString loadedProjectnumber;      // the number as read (fields_unmodified)
    TDateTime datebegin = 0;
    TDateTime dateend = 0;
    QString incharge_nr;              // the first person in charge; empty or the empty key for none
    QString created_workgroup_nr;     // the main workgroup; empty or the empty key for none
    // the dialog
    bool isNew = false;
    bool isSaved = false;             // the project has a stored row
    bool hasMainProject = false;      // a main project other than itself is chosen
    bool hasClient = false;           // a client is chosen
    bool usersTabVisible = true;      // "Mitarbeiter"
    bool workgroupsTabVisible = true; // "Arbeitsgruppen"
    bool mainWorkgroupBoxVisible = false; // gbWorkgroup
    // rights and settings
    bool rightProjectNew = false;     // Projekt anlegen (Allgemein)
    bool rightProjectNewMain = false; // Projekt anlegen (Hauptprojekt)
    bool rightProjectNewSub = false;  // Projekt anlegen (Unterprojekt)
    bool singleUser = false;
    bool projectsAutoIncNumber = false;
    bool workgroupModeActive = false; // IsWorkgroupModeActive
    // the lookups
    bool nameDuplicateFound = false;  // KLCheckProjectnameUnique found another project
    QString mainProjectDisplayName;   // KLGetProjectname of the main project
    QString clientDisplayName;        // KLGetClientname of the client
    bool numberDuplicateFound = false; // KLCheckProjectnumberUnique found another project
    bool workgroupAssigned = true;    // CheckWorkgroupAssigned
    // the answer to the duplicate-number question: Yes goes on with the later checks
    bool numberQuestionAnsweredYes = false;
};

struct TKLProjectSaveCheckResult {
    int check = 0;                    // the failing check 1..10; 0 when all passed
    int page = KLProjectEditPageGeneral;
    QString focus;                    // the control to focus (its name in the dialog)
    TKLProjectSaveCheckKind kind = TKLProjectSaveCheckKind::None;
    QString title;                    // "Pflichteingabe" or "Eingabeprüfung"; empty without message
    QString message;                  // empty: refused without a message (or passed)
    QString dontAskAgainKey;          // the question's key
    bool passed() const { return check == 0; }
};

// Runs the checks in their order and stops at the first that fails. Check 4
// (the duplicate number) answers with the question unless
// numberQuestionAnsweredYes is set; the caller ends the save on any other
// answer. Check 6 (the person in charge) applies only to btnOk.
TKLProjectSaveCheckResult KLProjectSaveCheck(const TKLProjectSaveCheckInput &in);

} // namespace kl
