/*
 * Turns the names, numbers and types of clients, contacts, projects and tasks into display
 * captions. The composers work on the texts passed in and run no query of their own. The lookups
 * check the key, read one row per key through openFound, and mostly turn unwanted parts into the
 * empty, 0 or -1 values that a composer leaves out. The two quick-entry hints sit on top: they
 * gather their lines from the lookups and translate the finished text as the last step.
 */
#include "objectnames.h"

#include "businessterms.h"
#include "enumcaptions.h"
#include "guidkeys.h"
#include "kl_sysutils.h"
#include "kladquery.h"
#include "klfuncs_text.h"
#include "klcurrentuser.h"
#include "rights.h"
#include "textformat.h"
#include "tokens.h"
#include "usernames.h"

#include <QStringList>

#include <memory>

namespace kl {

namespace {

// Set up at run time, so captions must not be built from static initialisers in other source
// files, which may run earlier.
const QString kSep = QString::fromUtf16(KLCaptionPartSeparator);
// Begins with the line break, so each hint line is appended to the one before and the last line
// leaves no break behind.
const QString kHintLine = QStringLiteral("\r\n  ");

// Right to start a task straight from the quick entry.
const QString kRightStartTodoFromQuickAdd = QStringLiteral("{503FA8A4-3F72-4405-8B7E-94D843537C08}");
// Right to start a project straight from the quick entry.
const QString kRightStartProjectFromQuickAdd = QStringLiteral("{B7408842-1B9D-4E3D-B95F-A0AE60D9201F}");

// ---- helpers

// Opens the text with the key bound to :p_key; none when the key is no GUID
// key (no query runs) or no row was found.
std::unique_ptr<TKLADQuery> openFound(const QString &sql, const QString &key, TKLADConnection *adc)
{
    if (!KLIsGuidKeyText(key))
        return nullptr;
    // Each statement passed in must name its parameter exactly :p_key, since that is the one value
    // bound here.
    auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("p_key"), key}}, true, adc);
    if (!q || !q->Active() || q->Eof())
        return nullptr;
    // The query stands on its first row and belongs to the caller, who reads the fields while
    // holding it.
    return q;
}

// The person part of a contact with client: salutation, title, then the names.
QString personPart(const QString &names, int salutation, const QString &title)
{
    // Called only when there is a first name or a name; otherwise a salutation or title could
    // stand alone in front of the client.
    QString result;
    const QString sal = KLGetSalutationText(salutation, false);
    if (!sal.isEmpty())
        result += sal + u' ';
    if (!title.isEmpty())
        result += title + u' ';
    return TrimTrailingLineBreaks(result + names);
}

// Shared tail of both captions with client: person "Anna Berg", client "Muster GmbH" and a type
// text "Privat" give "Anna Berg / Muster GmbH (Privat)".
QString withClientAndType(const QString &person, int contacttype, const QString &clientname)
{
    QString result = person;
    const QString client = Trim(clientname);
    // The slash needs text on both sides, so a person without client, or a client without person,
    // stands alone.
    if (!result.isEmpty() && !client.isEmpty())
        result += QStringLiteral(" / ");
    result += client;
    // 0 is a real contact type; only negative values mean that none is wanted.
    if (contacttype >= 0) {
        const QString type = KLGetContacttypeText(contacttype);
        // With neither person nor client the type text is the whole caption and goes without
        // brackets.
        result = result.isEmpty() ? type : result + QStringLiteral(" (") + type + u')';
    }
    return result;
}

// Keys are compared as exact text, so the same key in other letter case counts as another user.
bool isSetOtherUser(const QString &userNr)
{
    return IsGUIDSet(userNr) && userNr != KLCurrentUserNr();
}

} // namespace

// ---- composing

QString KLBuildContactname(const QString &firstname, const QString &name, int salutation, const QString &title,
                           const QString &prefix, int contacttype, const QString &extra)
{
    QString result;
    // Salutation and title depend on a name being there, so a contact known only by its
    // description does not turn into a bare salutation.
    if (!firstname.isEmpty() || !name.isEmpty()) {
        const QString sal = KLGetSalutationText(salutation, false);
        if (!sal.isEmpty())
            result += sal + u' ';
        if (!title.isEmpty())
            result += title + u' ';
        // The inner Trim removes the blank left when one of the two names is missing: "" and
        // "Berg" give "Berg", not " Berg".
        result = Trim(result + Trim(firstname + u' ' + name));
    }
    if (!prefix.isEmpty())
        result = result.isEmpty() ? prefix : prefix + QStringLiteral(" / ") + result;
    // Checked after the prefix went in, so a prefix alone is enough to carry the type, while an
    // empty caption stays without one.
    if (contacttype >= 0 && !result.isEmpty())
        result += QStringLiteral(" (") + KLGetContacttypeText(contacttype) + u')';
    if (!extra.isEmpty())
        result += QStringLiteral("\r\n") + extra;
    return result;
}

QString KLBuildContactnameShort(const QString &firstname, const QString &name, int salutation,
                                const QString &title)
{
    QString result;
    if (firstname.isEmpty())
        result += KLGetSalutationText(salutation, true) + u' ';
    if (!title.isEmpty())
        result += title + u' ';
    if (!firstname.isEmpty())
        result += KLInitialOf(firstname) + u'.';
    // Trim takes off the blank that a salutation or title left behind, so a single blank stands
    // before the name: "Hr. Dr. " becomes "Hr. Dr. Müller", and "Dr. M." becomes "Dr. M. Müller".
    if (!name.isEmpty())
        result = Trim(result) + u' ' + name;
    return result;
}

QString KLBuildContactnameWithClient(int contacttype, const QString &clientname, const QString &name,
                                     const QString &firstname, int salutation, const QString &title)
{
    QString person;
    if (!name.isEmpty() || !firstname.isEmpty())
        person = personPart(firstname + u' ' + name, salutation, title);
    return withClientAndType(person, contacttype, clientname);
}

QString KLBuildContactnameWithClientNameFirst(int contacttype, const QString &clientname, const QString &name,
                                              const QString &firstname, int salutation, const QString &title)
{
    QString person;
    // The comma is written only with a first name. Salutation and title still come first, so
    // "Berg" and "Anna" with title "Dr." and salutation "Frau" give "Frau Dr. Berg, Anna".
    if (!name.isEmpty() || !firstname.isEmpty())
        person = personPart(firstname.isEmpty() ? name : name + QStringLiteral(", ") + firstname, salutation,
                            title);
    return withClientAndType(person, contacttype, clientname);
}

QString KLBuildClientname(const QString &clientname, int clientid)
{
    QString result = Trim(clientname);
    // KLGetClientname passes 0 to suppress the number, so 0 must go on meaning "no number".
    if (clientid > 0)
        result += QStringLiteral(" [%1]").arg(clientid);
    return result;
}

QString KLBuildClientnameIdFirst(const QString &clientname, int clientid)
{
    QString result;
    if (clientid > 0)
        result = QStringLiteral("[%1] ").arg(clientid);
    return result + Trim(clientname);
}

QString KLBuildProjectname(const QString &clientname, const QString &mainprojectname, const QString &projectname,
                           const QString &projectnumber, int clientid, const QString &mainprojectnumber,
                           const QString &omitClient, const QString &omitMainproject)
{
    QString result;
    // An empty omitClient changes nothing, because an empty client name is already left out. The
    // client number is printed only inside this branch and disappears together with the name.
    if (!clientname.isEmpty() && clientname != omitClient) {
        if (clientid != 0)
            result += QStringLiteral("[%1] ").arg(clientid);
        result += clientname;
        if (!mainprojectname.isEmpty() || !projectname.isEmpty())
            result += kSep;
    }
    // Names are compared, not keys. For a top-level project "Umbau" the main project is also
    // "Umbau", which gives "[1001] Muster GmbH » [P-10] Umbau" instead of naming it twice; a
    // subproject named like its parent is shortened the same way.
    if (!mainprojectname.isEmpty() && mainprojectname != projectname && mainprojectname != omitMainproject) {
        if (!mainprojectnumber.isEmpty())
            result += u'[' + mainprojectnumber + QStringLiteral("] ");
        result += mainprojectname;
        if (!projectname.isEmpty())
            result += kSep;
    }
    if (!projectnumber.isEmpty())
        result += u'[' + projectnumber + QStringLiteral("] ");
    return result + projectname;
}

QString KLBuildProjectnameWithTodo(const QString &clientname, const QString &mainprojectname,
                                   const QString &projectname, const QString &todotext,
                                   const QString &projectnumber, int clientid, const QString &mainprojectnumber,
                                   int todonumber, const QString &omitClient, const QString &omitMainproject)
{
    QString result = KLBuildProjectname(clientname, mainprojectname, projectname, projectnumber, clientid,
                                        mainprojectnumber, omitClient, omitMainproject);
    if (!todotext.isEmpty()) {
        result += kSep;
        if (todonumber > 0)
            result += QStringLiteral("[%1] ").arg(todonumber);
        // Only the task text is shortened; the number in front does not count towards the 80
        // characters.
        result += ShortenText(todotext, 80);
    }
    return result;
}

void KLAppendCaptionPart(const QString &part, const QString &furtherPart, QString &caption)
{
    const QString trimmed = Trim(part);
    // The separator follows the part even when furtherPart is empty, so a caption can grow over
    // several calls: "A" with "" gives "A » ", and a next call with "B" and "C" makes it "A » B »
    // C".
    if (!trimmed.isEmpty())
        caption += trimmed + kSep;
    caption += furtherPart;
}

// ---- lookups

QString KLGetClientname(const QString &clientNrs, bool withNumber, TKLADConnection *adc)
{
    const int count = CountCsvFields(clientNrs, u';');
    if (count == 0 || !KLIsGuidKeyText(GetCsvField(clientNrs, 1, u';')))
        return QString();
    const QString sql = QStringLiteral("select c.clientname,c.clientid from clients c where c.client_nr = :p_key");
    QStringList names;
    // Fields count from 1. Each key runs its own query, so a long list costs as many round trips.
    for (int i = 1; i <= count; ++i) {
        const QString clientNr = GetCsvField(clientNrs, i, u';');
        if (!KLIsGuidKeyText(clientNr))
            break;
        auto q = openFound(sql, clientNr, adc);
        // A valid key without a row adds an empty name, which keeps the names in step with the
        // keys: three keys with the second one missing give "A,,C".
        if (q)
            names << KLBuildClientname(Trim(KLFieldText(*q, QStringLiteral("clientname"))),
                                       withNumber ? KLFieldInt(*q, QStringLiteral("clientid")) : 0);
        else
            names << QString();
    }
    return names.join(u',');
}

QString KLGetContactname(const QString &contactNr, bool withDescription, bool withContacttype, bool withComment,
                         bool withClient, TKLADConnection *adc)
{
    // The join needs the client row even when withClient is false; a contact whose client is
    // missing gives an empty text.
    auto q = openFound(QStringLiteral("select c.clientname,ct.firstname,ct.name,ct.description,ct.title,"
                                      "ct.salutation,ct.contacttype,ct.comment from contacts ct,clients c where "
                                      "c.client_nr = ct.client_nr and ct.contact_nr = :p_key"),
                       contactNr, adc);
    if (!q)
        return QString();
    const QString description = KLFieldText(*q, QStringLiteral("description"));
    // Parts not asked for are passed as an empty text or -1, the values the composer leaves out.
    QString result = KLBuildContactname(
        KLFieldText(*q, QStringLiteral("firstname")), KLFieldText(*q, QStringLiteral("name")),
        KLFieldInt(*q, QStringLiteral("salutation")), KLFieldText(*q, QStringLiteral("title")),
        withDescription ? description : QString(), withContacttype ? KLFieldInt(*q, QStringLiteral("contacttype")) : -1,
        withComment ? KLFieldText(*q, QStringLiteral("comment")) : QString());
    // A contact without names falls back to its description. When the description was asked for,
    // it is already in the result as the prefix.
    if (result.isEmpty() && !withDescription)
        result = description;
    // Comes after the fallback, so the client also stands in front of a description: "Muster GmbH
    // - Empfang".
    if (withClient) {
        const QString client = KLFieldText(*q, QStringLiteral("clientname"));
        result = result.isEmpty() ? client : client + QStringLiteral(" - ") + result;
    }
    return result;
}

QString KLGetContactnameShort(const QString &contactNr, TKLADConnection *adc)
{
    // Reads contacts alone, so unlike KLGetContactname it also finds a contact whose client row is
    // missing.
    auto q = openFound(QStringLiteral("select ct.firstname,ct.name,ct.title,ct.salutation from contacts ct "
                                      "where ct.contact_nr = :p_key"),
                       contactNr, adc);
    if (!q)
        return QString();
    return KLBuildContactnameShort(KLFieldText(*q, QStringLiteral("firstname")), KLFieldText(*q, QStringLiteral("name")),
                                   KLFieldInt(*q, QStringLiteral("salutation")), KLFieldText(*q, QStringLiteral("title")));
}

QString KLGetProjectname(const QString &projectNr, bool withClient, bool withNumbers, TKLADConnection *adc)
{
    // The table is joined to itself, with pp as the parent row. A project with a NULL parent key
    // matches nothing and gives an empty text.
    auto q = openFound(
        QStringLiteral("select p.project_nr,p.projectnumber,p.projectname,c.clientname,c.clientid,"
                       "pp.projectname as mainprojectname,pp.projectnumber as mainprojectnumber  "
                       "from projects p, projects pp,clients c  where p.project_nr = :p_key and "
                       "(c.client_nr = p.client_nr) and (p.parent_project_nr = pp.project_nr)"),
        projectNr, adc);
    if (!q)
        return QString();
    // Both project names are trimmed because the composer compares them exactly; a trailing blank
    // in one of them would make a top-level project appear twice.
    return KLBuildProjectname(
        withClient ? Trim(KLFieldText(*q, QStringLiteral("clientname"))) : QString(),
        Trim(KLFieldText(*q, QStringLiteral("mainprojectname"))), Trim(KLFieldText(*q, QStringLiteral("projectname"))),
        withNumbers ? Trim(KLFieldText(*q, QStringLiteral("projectnumber"))) : QString(),
        withNumbers ? KLFieldInt(*q, QStringLiteral("clientid")) : 0,
        withNumbers ? Trim(KLFieldText(*q, QStringLiteral("mainprojectnumber"))) : QString());
}

QString KLGetProjectnameOnly(const QString &projectNr, bool withNumber, TKLADConnection *adc)
{
    // Needs neither client nor parent row, so it still gives a caption where KLGetProjectname
    // comes back empty.
    auto q = openFound(
        QStringLiteral("select p.project_nr,p.projectnumber,p.projectname  from projects p  where p.project_nr = "
                       ":p_key "),
        projectNr, adc);
    if (!q)
        return QString();
    return KLBuildProjectname(QString(), QString(), Trim(KLFieldText(*q, QStringLiteral("projectname"))),
                              withNumber ? Trim(KLFieldText(*q, QStringLiteral("projectnumber"))) : QString(), 0,
                              QString());
}

QString KLGetTodoText(const QString &todoNr, bool withNumber)
{
    auto q = openFound(QStringLiteral("select text,todonumber from todo where todo_nr = :p_key"), todoNr, nullptr);
    if (!q)
        return QString();
    const QString text = Trim(KLFieldText(*q, QStringLiteral("text")));
    // Checked before the number is added, so a task without text does not show up as a bare "[12]
    // ".
    if (text.isEmpty())
        return QString();
    const int number = KLFieldInt(*q, QStringLiteral("todonumber"));
    if (withNumber && number != 0)
        return QStringLiteral("[%1] ").arg(number) + text;
    return text;
}

// ---- quick-entry hints

QString KLBuildTodoQuickAddHint(const QString &projectNr, const QString &userNr, const QString &todocategoryNr,
                                TKLPriority priority, TDateTime due)
{
    QString hint = QStringLiteral("Aufgabe hinzufügen:");
    hint += kHintLine + QStringLiteral("Projekt: ")
            + (IsGUIDSet(projectNr) ? KLGetProjectname(projectNr, true, true)
                                    : QStringLiteral("< ohne Projekt >"));
    if (isSetOtherUser(userNr))
        hint += kHintLine + QStringLiteral("Name: ") + KLGetUsername(userNr);
    // Decides whether the line appears at all. A well-formed key without a row still gets its
    // "Kategorie: " line, with nothing behind it.
    if (IsGUIDSet(todocategoryNr) && KLIsGuidKeyText(todocategoryNr)) {
        auto q = openFound(
            QStringLiteral("select categoryname from todocategory where todocategory_nr = :p_key "),
            todocategoryNr, nullptr);
        hint += kHintLine + QStringLiteral("Kategorie: ")
                + (q ? KLFieldText(*q, QStringLiteral("categoryname")) : QString());
    }
    hint += kHintLine + QStringLiteral("Priorität: ") + KLGetPrioritytext(int(priority));
    // 0 stands for no due date. The weekday name is put in front of the formatted date.
    if (due > 0)
        hint += kHintLine + QStringLiteral("Fälligkeit: ") + FormatDateTime(QStringLiteral("dddd"), due)
                + QStringLiteral(", ") + DateTimeToStr(due);
    // The shortcut is mentioned only when a project is set and the user holds the right; this adds
    // text and starts nothing.
    if (IsGUIDSet(projectNr) && KLHasAnyRight({kRightStartTodoFromQuickAdd}))
        hint += QStringLiteral("\r\n\r\n(Strg+Enter = Aufgabe starten)");
    // Runs over the finished hint, so names read from the database pass through the translation as
    // well.
    return KLTranslateBusinessTerms(hint);
}

QString KLBuildProjectQuickAddHint(const QString &clientNr, const QString &parentProjectNr, const QString &userNr,
                                   const QString &unused)
{
    (void)unused;
    QString hint = QStringLiteral("Projekt hinzufügen") + u':';
    hint += kHintLine + QStringLiteral("Kunde: ")
            + (IsGUIDSet(clientNr) ? KLGetClientname(clientNr, true) : QStringLiteral("< ohne Kunde >"));
    // Unlike the client, which gets a placeholder line when none is set, a missing main project
    // leaves its line out.
    if (IsGUIDSet(parentProjectNr))
        hint += kHintLine + QStringLiteral("Hauptprojekt: ") + KLGetProjectname(parentProjectNr, true, true);
    if (isSetOtherUser(userNr))
        hint += kHintLine + QStringLiteral("Mitarbeiter") + QStringLiteral(": ") + KLGetUsername(userNr);
    // Depends on the right alone; client and main project play no part, unlike the project in the
    // task hint.
    if (KLHasAnyRight({kRightStartProjectFromQuickAdd}))
        hint += QStringLiteral("\r\n\r\n(Strg+Enter = Projekt starten)");
    return KLTranslateBusinessTerms(hint);
}

} // namespace kl
