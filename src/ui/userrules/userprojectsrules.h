#pragma once
// The employees of a project without widgets: the check of a value typed
// into the estimate or progress cell and its write, and the withdrawal of an
// employee from the project with its questions. Both need the right
// "Projekt zu Mitarbeiter zuweisen" when they run; values are bound.

#include <QList>
#include <QPair>
#include <QVariant>
#include <QString>

namespace kl {

// The editable cells: the estimate (minutes) and the progress (percent).
enum TUserProjectsEditColumn : int { klupEditEstimate = 7, klupEditProgress = 8 };

struct TUserProjectsEditCheck {
    bool ok = false;
    int value = 0;          // minutes or percent
    QString message;        // the input message when not ok
};

// The typed text (trailing line breaks and blanks removed) checked for the
// column: a text that is no number gives "\"%s\" ist keine gültige Zahl.",
// an estimate below 0 "Sie können keine Dauer kleiner als 0 eingeben.", a
// progress outside 0 to 100 "Sie müssen einen Prozentsatz zwischen 0 und 100%
// eingeben.". The estimate is read like the duration editor (a bare number
// counts hours).
TUserProjectsEditCheck UserProjectsCheckEdit(int column, const QString &text);

// Checks the text and, when it is good, writes it to the assignment
// (minutesestimated or progress, lastchange). False with the input message
// in `message` when the text is refused, without the right, for a key that
// is no GUID key or when the statement failed (nothing written then).
bool UserProjectsApplyEdit(const QString &userprojectNr, int column, const QString &text, QString &message,
                           int *value = nullptr);

// Withdraws the employee from the project of the assignment after the
// questions: with `ask` the first one; when he is the project's person in
// charge, and again when he is its second; when he is the signed-in user;
// for a main project with live subprojects whether to withdraw him there
// too (yes: the main project and all its subprojects in one transaction, no:
// only this assignment). True when the assignment was withdrawn.
bool UserProjectsWithdraw(void *owner, const QString &userprojectNr, bool ask);

// One assignment row of the list.
struct TUserProjectsRow {
    QString userproject_nr, user_nr, project_nr, projectname;
    QString firstname, lastname, title, nickname, email, mainworkgroup_nr, pricegroup_nr;
    QString comment;       // none from the database; a host may give the row one
    int persnr = 0;
    bool active = true;
    int minutesneeded = 0, minutesestimated = 0, progress = 0;
    double hoursPerDay = 0, plannedHoursPerDay = 0, daysPerWeek = 0;
};

// The live assignments of the project's live employees, by last and first
// name (main connection); empty for a key that is no GUID key. activeOnly:
// only active employees.
QList<TUserProjectsRow> UserProjectsReadRows(const QString &projectNr, bool activeOnly = false);
// The rows of a statement with those columns and its bound values.
QList<TUserProjectsRow> UserProjectsReadRowsOf(const QString &sql, const QList<QPair<QString, QVariant>> &params);

// The text of a row's cell in the list's column (0 "Pers.Nr." to 13
// "Hauptarbeitsgruppe"); names of price groups and workgroups are passed in.
QString UserProjectsCellText(const TUserProjectsRow &row, int column, const QString &pricegroupName,
                             const QString &workgroupName);

inline const QString kUserProjectsSelfQuestion =
    QStringLiteral("Wenn Sie sich selbst aus der Projektzuordnung löschen, können Sie das Projekt in Zukunft weder "
                   "sehen noch bearbeiten.\r\rWollen Sie trotzdem fortfahren?");
inline const QString kUserProjectsSubprojectsQuestion =
    QStringLiteral("Dem Projekt sind Unterprojekte zugeordnet.\r\n\r\nWollen Sie den Mitarbeiter dort ebenfalls "
                   "entfernen?");

} // namespace kl
