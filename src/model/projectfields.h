#pragma once
// Single fields of a project written in place, as the project tree's popup
// commands and in-place editors change them, and the order of the subprojects
// of a main project. Main connection.
//
// Every setter is one UPDATE of the project row by its key that stamps
// LastChange (UTC now) and LastChangeBy_Nr (the signed-in user); a database
// error shows its box. The result is true when the statement ran, also when
// it matched no row: setters marked "when different" leave an equal value
// alone. A project key that is unset or no GUID key gives false without a
// statement. Nothing is broadcast; the calling view re-reads the row.

#include "conversions.h"
#include "kl_datetime.h"

#include <QString>

namespace kl {

// ---- numbers and dates

bool SetProjectPriority(const QString &projectNr, int priority);              // when different
bool SetProjectAccountmode(const QString &projectNr, int accountmode);        // when different
bool SetProjectEscalationstate(const QString &projectNr, int escalationstate);
bool SetProjectSecuritylevel(const QString &projectNr, int securitylevel);    // when different
bool SetProjectBillingunit(const QString &projectNr, int minutes);            // when different
bool SetProjectMinutesEstimated(const QString &projectNr, int minutes);
// The date without its time of day.
bool SetProjectDateFinished(const QString &projectNr, TDateTime date);
bool SetProjectStartdate(const QString &projectNr, TDateTime startdate);      // when different
bool SetProjectEnddate(const QString &projectNr, TDateTime enddate);          // when different
bool SetProjectPricePerBillingunit(const QString &projectNr, Currency price);
bool SetProjectFlatratePrice(const QString &projectNr, Currency price);

// ---- references (an empty key stores the none key; a text that is no GUID
// key gives false without a statement); all when different

// On a change of the person in charge he is also assigned to the project.
bool SetProjectInCharge(const QString &projectNr, const QString &userNr);
bool SetProjectMainContact(const QString &projectNr, const QString &contactNr);
// After the statement the project is linked with the workgroup
// (AssignProjectToWorkgroup), whose result is the result.
bool SetProjectCreatedWorkgroup(const QString &projectNr, const QString &workgroupNr);
bool SetProjectPricetable(const QString &projectNr, const QString &pricetableIdNr);
bool SetProjectProjecttype(const QString &projectNr, const QString &projecttypeNr);

// ---- texts

bool SetProjectName(const QString &projectNr, const QString &name);
// The name as the in-place editor stores it: the same write as SetProjectName.
bool SetProjectNameField(const QString &projectNr, const QString &name);
bool SetProjectNumber(const QString &projectNr, const QString &number);
// userdefined1 to userdefined10; another field number gives false without a statement.
bool SetProjectUserdefined(const QString &projectNr, int field, const QString &text);

// ---- subproject order
//
// The siblings are the other live, not archived subprojects of the main
// project in their order (subprojectorder, then name); positions handed out
// here start at 2 and a sibling's position is written only when it changes.

// Moves the project (now at `position`) behind the next sibling: the siblings
// are renumbered 2, 3, ... leaving one number free behind the first sibling
// at or after the position, and the project takes that number. Without such
// a sibling only the siblings are renumbered. The project's new position.
int MoveSubprojectDown(int position, const QString &projectNr, const QString &mainProjectNr);
// Moves the project (now at `position`) in front of the previous sibling,
// renumbering from the last sibling down in the same way. The project's new position.
int MoveSubprojectUp(int position, const QString &projectNr, const QString &mainProjectNr);
// Numbers the siblings with a position above 0 from 2 upwards, leaving out
// `position`, which the project takes. 1; 0 for an unset or bad key.
int SetSubprojectPosition(const QString &mainProjectNr, const QString &projectNr, int position);

} // namespace kl
