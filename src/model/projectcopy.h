#pragma once
// Copies of projects (a main project with its live subprojects, or one
// subproject) under a new name, with their tasks and assignments as asked,
// and projects made from a quote. Main connection.
//
// A copy starts fresh (new key, creator and creation time, change stamp, no
// total, no cancellation) and keeps the settings of its source. Nothing of a
// copy is rolled back: a failure in the middle leaves the rows already
// written. Keys pass the GUID test before they reach a statement.

#include <QString>

namespace kl {

// The question before copying under a main project that keeps a time account.
inline constexpr char16_t KLAskMainProjectTimeAccountOnCopy[] = u"{2D324AC4-6F60-4C78-938B-313BA43E39F8}";

// Copies the project under parentNr (empty: the copy is a main project) for
// the client (empty: none). Without a name the text input "Projekt kopieren"
// asks, proposing the source name and " - Kopie"; cancel copies nothing. A
// parent that keeps a time account is offered to switch it off
// ("Hauptprojekt anpassen": yes switches it off, no copies anyway, cancel
// copies nothing). A main project's live subprojects are copied under the copy
// with their own names. True when the copy was written; newProjectNr is then
// its key and stays empty otherwise.
bool CopyProject(void *owner, const QString &projectNr, const QString &parentNr, const QString &clientNr,
                 const QString &name, bool copyTasks, bool copyUsers, QString &newProjectNr);

// Copies one project row under the parent (empty or the project itself: a
// main project) for the client (empty: none) with the name; the number is
// kept, or drawn anew when numbers count up. The signed-in user is assigned to
// the copy; with copyUsers (not in a single-user installation) the source's
// persons in charge and, with project assignments, its assigned users with
// their price groups; with copyWorkgroups (workgroups in multi-workgroup mode)
// the copy joins the source's workgroups; with copyTasks the source's live
// tasks (not templates) are copied to it. True when the row was written;
// newProjectNr is then its key.
bool CopyProjectRecord(const QString &projectNr, const QString &clientNr, const QString &parentNr,
                       const QString &name, bool keepNumber, bool copyTasks, bool copyUsers, bool copyWorkgroups,
                       QString &newProjectNr);

// A team main project from the quote (name: the given one or the quote's; its
// client, comment and dates), joined to the signed-in user's main workgroup
// with its users, with one team subproject per live item of type 0 in the
// quote's order (the item's text as name, its total as flat-rate price, its
// comment), positioned 2, 3, ... in that order. True when all were written;
// newProjectNr is then the main project's key. A failed write ends it with an
// empty key (what was written stays).
bool CreateProjectFromQuote(const QString &quoteNr, const QString &projectName, QString &newProjectNr);

} // namespace kl
