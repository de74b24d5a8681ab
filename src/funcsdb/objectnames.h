#pragma once
// Captions of contacts, clients, projects and tasks as every list, picker,
// hint, report and e-mail shows them: composing routines that build the text
// from its parts, lookup routines that read the parts by key, and the hints of
// the quick-entry fields for new tasks and projects. A missing row or an
// invalid key gives an empty text; keys are checked before any query and reach
// the server as bound values. Database errors show "Datenbankfehler" and raise.

#include "kl_datetime.h"
#include "klincludes.h"

#include <QString>

namespace kl {

class TKLADConnection;

// Between the parts of a caption: blank, "»", blank.
inline constexpr char16_t KLCaptionPartSeparator[] = u" \u00BB ";

// ---- composing

// Salutation (long form) and title each followed by a blank, then first name
// and name; behind a prefix after " / "; the contact-type text in brackets
// when contacttype >= 0; the extra text on a line of its own.
QString KLBuildContactname(const QString &firstname, const QString &name, int salutation, const QString &title,
                           const QString &prefix = QString(), int contacttype = -1,
                           const QString &extra = QString());
// 'Hr. Dr. Müller', 'Dr. M. Müller': short salutation only without first name,
// title, initial of the first name, name.
QString KLBuildContactnameShort(const QString &firstname, const QString &name, int salutation,
                                const QString &title);
// Person (first name first) " / " client, and the contact type in brackets when >= 0.
QString KLBuildContactnameWithClient(int contacttype, const QString &clientname, const QString &name,
                                     const QString &firstname, int salutation, const QString &title);
// As KLBuildContactnameWithClient with the person written "name, first name".
QString KLBuildContactnameWithClientNameFirst(int contacttype, const QString &clientname, const QString &name,
                                              const QString &firstname, int salutation, const QString &title);
// 'Muster GmbH [1001]' (the number only when above 0).
QString KLBuildClientname(const QString &clientname, int clientid);
// '[1001] Muster GmbH' (the number only when above 0).
QString KLBuildClientnameIdFirst(const QString &clientname, int clientid);
// '[1001] Muster GmbH » [P-10] Umbau » [P-10.2] Planung'. The client is left
// out when it equals omitClient, the main project when it equals the project
// (a top-level project is its own parent) or omitMainproject.
QString KLBuildProjectname(const QString &clientname, const QString &mainprojectname, const QString &projectname,
                           const QString &projectnumber, int clientid, const QString &mainprojectnumber,
                           const QString &omitClient = QString(), const QString &omitMainproject = QString());
// KLBuildProjectname, then " » " and the task text (at most 80 characters,
// "[n] " in front for a number above 0) when the task text is not empty.
QString KLBuildProjectnameWithTodo(const QString &clientname, const QString &mainprojectname,
                                   const QString &projectname, const QString &todotext,
                                   const QString &projectnumber, int clientid, const QString &mainprojectnumber,
                                   int todonumber, const QString &omitClient = QString(),
                                   const QString &omitMainproject = QString());
// Appends the part (trimmed, followed by " » " when not empty) and the further part.
void KLAppendCaptionPart(const QString &part, const QString &furtherPart, QString &caption);

// ---- lookups (no connection: the main connection)

// Client names of a key or a ";" list, joined by ","; nothing is read when the
// first item is not a key, and the list ends at the first item that is none.
QString KLGetClientname(const QString &clientNrs, bool withNumber = false, TKLADConnection *adc = nullptr);
// The contact's name; with description, contact type, comment (on a second
// line) and the client name in front (" - " between) as asked.
QString KLGetContactname(const QString &contactNr, bool withDescription = false, bool withContacttype = false,
                         bool withComment = false, bool withClient = false, TKLADConnection *adc = nullptr);
QString KLGetContactnameShort(const QString &contactNr, TKLADConnection *adc = nullptr);
// The project caption with client and main project, numbers as asked; empty
// when the client or the parent row is missing.
QString KLGetProjectname(const QString &projectNr, bool withClient = true, bool withNumbers = true,
                         TKLADConnection *adc = nullptr);
// The project's own caption ("[number] name").
QString KLGetProjectnameOnly(const QString &projectNr, bool withNumber = true, TKLADConnection *adc = nullptr);
// The task text trimmed, "[number] " in front when asked and not 0; an empty
// text stays empty.
QString KLGetTodoText(const QString &todoNr, bool withNumber = true);

// ---- quick-entry hints (translated)

// "Aufgabe hinzufügen:" with project, user (other than the current one),
// category, priority and due date (when above 0) lines.
QString KLBuildTodoQuickAddHint(const QString &projectNr, const QString &userNr, const QString &todocategoryNr,
                                TKLPriority priority, TDateTime due);
// "Projekt hinzufügen:" with client, main project and user lines. The fourth
// text is accepted and not used.
QString KLBuildProjectQuickAddHint(const QString &clientNr, const QString &parentProjectNr, const QString &userNr,
                                   const QString &unused = QString());

} // namespace kl
