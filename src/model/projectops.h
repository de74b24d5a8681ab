#pragma once
// New projects with the defaults of their parent, type and the system
// settings; a project moved under another main project (or made a main
// project) with its client and documents; a project cancelled with everything
// that hangs on it. Main connection.
//
// Keys pass the GUID test before they reach a statement: an unset or bad key
// gives false (or an empty key) without any statement.

#include <QString>

#include <optional>

namespace kl {

// Holding any one of these lets the user create projects.
inline constexpr char16_t KLRightNewProject1[] = u"{B77A54E9-9DA5-48BD-B264-9E20497FEEBA}";
inline constexpr char16_t KLRightNewProject2[] = u"{49D76834-FEAC-4C90-96CB-2367EE07DAEA}";
inline constexpr char16_t KLRightNewProject3[] = u"{1C2713CF-49D7-47DD-9640-107BC475D322}";
// Holding it lets the user cancel projects.
inline constexpr char16_t KLRightDeleteProject[] = u"{33F1480F-C719-4B2E-B0BA-D236B5F18099}";

// The question before a project goes under a main project that keeps a time account.
inline constexpr char16_t KLMainProjectTimeAccountCaption[] = u"Hauptprojekt anpassen";
extern const QString KLMainProjectTimeAccountQuestion;
inline constexpr char16_t KLAskMainProjectTimeAccountOnMove[] = u"{D38174B8-4D25-4132-9F9B-4398998FA977}";
// The question of the team members of the main project going along to a new subproject.
inline constexpr char16_t KLAskAssignMainProjectUsers[] = u"{37F516E6-8EBB-4090-9418-CFB16601CF75}";

// What a new project starts with.
struct TKLNewProjectArgs {
    QString name;              // empty: "Neues Projekt"
    QString clientNr;          // empty: none
    QString parentNr;          // empty: a main project
    QString inChargeNr;        // empty: the signed-in user
    QString projecttypeNr;
    bool timeAccount = false;
    bool teamProject = false;  // always off in a single-user installation
    int historyMode = 0;
    int timeEntryMode = 0;
    bool interruption = false;
    QString projectNumber;     // empty: the next number when numbers count up
    int subprojectOrder = -1;  // negative: left to the save
    int state = 0;
    bool waitCursor = false;
    bool noQuestion = false;   // the main project's team joins a team subproject unasked
};

// Whether the main project's team goes along to a new team subproject: with
// more than one live user of the main project the question "Projektzuordnung"
// decides (*asked then set); with one user or none they go along unasked.
bool AskMainProjectUsersJoin(void *owner, const QString &parentNr, bool *asked = nullptr);

// Creates the project: needs one of the creation rights, a name that no other
// project of the client under the same parent has (the check shows its own
// message), and, while workgroups are active, a main workgroup of the signed-in
// user (else the warning "Eingabeprüfung"). Rate source and price follow the
// system setting ProjectNewGetPriceMode; a subproject takes its parent's owner
// workgroup, team flag, account mode and main contact, and its type and
// second person in charge where they are left open. A new team subproject
// asks (unless noQuestion) whether the parent's users, when more than one, go
// along. True when the project was written; newProjectNr is then its key and
// stays empty otherwise. `owner` is the owner form (none in headless code).
bool NewProject(void *owner, const TKLNewProjectArgs &args, QString &newProjectNr);

// Turns the project's time account off and clears its total (the state a main
// project with subprojects should have). True when the statement ran.
bool SwitchOffProjectTimeAccount(const QString &projectNr);

// Puts the project under the main project parentNr (empty or the project
// itself: the project becomes a main project, position 0) with the client
// (empty: none) for it, its subprojects and its documents. A parent that keeps
// a time account is offered to switch it off ("Hauptprojekt anpassen"): no
// ends the move with false and nothing changed; yes switches it off and moves
// its own time entries onto the project. The project gets the position behind
// the parent's other live subprojects (2 when there are none) and the totals
// of both are recomputed. Each step runs only when the one before it ran;
// true when the project's parent was written.
bool MoveProjectToParent(void *owner, const QString &projectNr, const QString &parentNr, const QString &clientNr);

// The drag type of projects dragged from a project list: their keys, one a line.
inline constexpr char KLProjectsDragMimeType[] = "application/x-kl-projects";

// The three answers of the question "Projekt verschieben/kopieren".
inline constexpr int KLProjectDropAnswerMove = 100;
inline constexpr int KLProjectDropAnswerCopy = 101;
inline constexpr int KLProjectDropAnswerCancel = 102;
// The question of a project dropped onto another row, "Wollen Sie das gewählte
// Projekt verschieben oder kopieren?" with the buttons "Verschieben",
// "Kopieren" and "Abbrechen" and the icon named: true for move, false for
// copy, none for cancel.
std::optional<bool> AskMoveOrCopyProject(void *owner, const QString &iconName);

// Cancels the project (needs the cancel right) and then its assignments,
// progress rows, time entries, items, invoices, quotes, tasks, history,
// document links and reminders, and every live subproject the same way.
// Nothing is rolled back: a failed statement lowers the result and the
// following ones still run. With broadcast the project is announced as
// deleted. True when everything was cancelled.
bool DeleteProject(const QString &projectNr, bool broadcast);
// DeleteProject with broadcast; false for an empty key.
bool DeleteProjectChecked(const QString &projectNr);

} // namespace kl
