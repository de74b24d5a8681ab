/*
 * Works out whose records a list shows, and what its header text and visibility toolbar say about
 * it. The rights of an object type come from a fixed table and the facts about the user from the
 * callbacks of a TKLVisibilityEnv, so the decisions keep no state of their own. The offered
 * buttons are reduced to the available ones, and such flags then decide whether the toolbar
 * appears, which button is pressed and which mode takes effect. Modes and buttons index the same
 * flags and are cast into each other, so their ordinals have to agree. An empty right is never
 * held, so callers that take it as "no right needed" test for emptiness first.
 */
#include "kl_treevisibility.h"

#include "dbparams.h"
#include "guidkeys.h"
#include "objectnames.h"
#include "textformat.h"
#include "kl_variant.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "rights.h"
#include "sqlbuilders.h"
#include "sysconfiguration.h"
#include "usernames.h"
#include "users.h"
#include "workgroupmode.h"

namespace kl {

namespace {

// A callback that is not set counts as "no", so an environment may be filled in partly.
bool ask(const std::function<bool()> &question)
{
    return question && question();
}

QString text(const std::function<QString()> &question)
{
    return question ? question() : QString();
}

} // namespace

// False for an empty right and for an environment without `hasRight`; std::function would throw if
// it were called empty.
bool TKLVisibilityEnv::holds(const QString &right) const
{
    return !right.isEmpty() && hasRight && hasRight(right);
}

// Takes addresses to spare copying the strings; they must stay valid for the call, as members of a
// TKLVisibilityRights do. Empty rights in the list are passed over.
bool TKLVisibilityEnv::holdsAny(std::initializer_list<const QString *> rights) const
{
    for (const QString *right : rights)
        if (holds(*right))
            return true;
    return false;
}

// Takes over just the first two project rights. The leader rights stay empty, so in
// KLDefaultVisibilityMode leading a project or workgroup, or supervising, needs no further right.
TKLVisibilityRights KLDefaultTreeVisibilityRights()
{
    const TKLVisibilityRights project = KLVisibilityRightsOf(klotProject);
    return {project.all, project.workgroup, {}, {}, {}, {}};
}

// Looks the rights up by the ordinal of the object type. An empty string in a row means the type
// has no such right, for example no project leader right for absences.
TKLVisibilityRights KLVisibilityRightsOf(TqvKLObjectType objectType)
{
    // All, Workgroup, InChargeOfProject, InChargeOfEmployee, InChargeOfWorkgroupUsers, InChargeOfWorkgroupProjects.
    struct Row {
        const char16_t *all, *workgroup, *project, *employee, *wgUsers, *wgProjects;
    };
    // The rows must stand in the order of the TqvKLObjectType ordinals. A type added without a row
    // would get null pointers here, and so no rights at all.
    static constexpr Row rows[KLObjectTypeCount] = {
        // Custom and Project
        {u"{A7668ECE-1613-4022-9A9C-0018AC108697}", u"{725BEECE-DEFB-46E0-B765-1A60898389C9}",
         u"{B7D5D86C-64EE-495B-B3C9-06225AC2C998}", u"", u"{3C702241-D40E-49C0-808C-06E535AC7110}",
         u"{B3F945EF-B288-410B-97D6-41E850E7185B}"},
        {u"{A7668ECE-1613-4022-9A9C-0018AC108697}", u"{725BEECE-DEFB-46E0-B765-1A60898389C9}",
         u"{B7D5D86C-64EE-495B-B3C9-06225AC2C998}", u"", u"{3C702241-D40E-49C0-808C-06E535AC7110}",
         u"{B3F945EF-B288-410B-97D6-41E850E7185B}"},
        // User
        {u"{54741AD2-6B8C-436F-A4E8-F4AF2F344CFC}", u"{85A43101-D60E-4B08-A996-ABC35DB9455E}",
         u"{0CE26B79-C09D-4AD6-ABF3-45B8D33A41A8}", u"{B9735C0F-372D-41DA-B224-2D7441985E65}",
         u"{B1BBCAB7-B373-453E-BB8B-E89444225E91}", u""},
        // Times
        {u"{2B9A3674-79DB-4292-8AB6-E76B36D0FF5B}", u"{1DB4BDCD-AD9A-4736-9F10-390AD11443B9}",
         u"{530BA599-4406-4B51-9CBB-F9B3BEAEC79E}", u"", u"{67EC9708-9AFC-4851-B348-FE2F0A55D85F}",
         u"{A923689F-87B6-4985-B0B4-4E4AA9055239}"},
        // Clients
        {u"{7295AB51-6E7F-4475-9530-99D830C8A10F}", u"{D623E27E-5BA6-47FD-9F90-BAB956B26858}",
         u"{F58285A4-BA16-475F-AB83-10CE1E652536}", u"", u"{3C6B063F-DBB3-47B4-A92A-21BCD1980743}",
         u"{708CF960-F7DD-45EF-BD7F-861090A912F0}"},
        // Tasks
        {u"{FF458781-83B3-48EB-9E93-B6057BE6A808}", u"{BAFA82ED-4258-4C37-98C3-DB6AE3ED77B3}",
         u"{CF9D0FC8-2AB6-40F1-806D-2EE29AF2C02D}", u"", u"{6EF89218-D098-47B6-8271-E4C0ADCC9F53}",
         u"{95DEC90E-D490-43FF-885A-68C0E677E6B4}"},
        // Project items
        {u"{50969E0C-304E-42B1-B635-7643D6DD6F9F}", u"{2D23FECF-1345-4F3F-9921-D66C5CF60220}",
         u"{B42D400D-6B7E-43B3-B488-7CFBE65EE5D8}", u"", u"{0E0FE194-04F6-4A7D-BDE9-33703B3FF5A9}",
         u"{6FAF8738-B309-454B-BE1C-039F4EEA467C}"},
        // Work times
        {u"{A402CB0A-8608-4F39-9E64-854B5C5D87B2}", u"{4EE64B4C-5DD3-4D68-9CF9-E26B7EB140E7}", u"",
         u"{5CD1E606-7E1E-4FE5-B39A-DAC93871085D}", u"{F9B4E454-D628-4E23-A735-1265071480A5}", u""},
        // Absences
        {u"{D32384F4-C9E6-4D19-A42A-14325FC0CBF5}", u"{ED03775F-78A9-404C-A8C9-6226F0380004}", u"",
         u"{756C39AF-5FE2-4280-8662-2A9251EE2147}", u"{7C29607D-EB1E-43CF-996A-8339C1F75895}", u""},
        // Employments
        {u"{5CC41C22-7DC2-450C-9FC3-42D7D70C4A7C}", u"{1189EC6D-C544-4BE7-A5A7-CE4F33CBB5AB}", u"",
         u"{65550F34-1863-4B27-A2CC-E8D54E36ABF8}", u"{610AB39D-FFC7-4D9A-A6AE-A45128657D7C}", u""},
        // Vacation requests
        {u"{8379B979-2CD7-4DA4-A9CD-B69900874013}", u"{E3DCBFFC-D87E-40CA-8A85-E9038DDEAF17}", u"",
         u"{E1876172-9A27-44D0-8C07-BCD929F544AD}", u"{D9CE9C3A-D47D-4B7D-ADF8-74E78D26159C}", u""},
    };
    const int index = int(objectType);
    // A type outside the table gets six empty rights, which KLDefaultVisibilityMode answers with
    // klvmAll.
    if (index < 0 || index >= KLObjectTypeCount)
        return {};
    const Row &r = rows[index];
    return {QString::fromUtf16(r.all),      QString::fromUtf16(r.workgroup), QString::fromUtf16(r.project),
            QString::fromUtf16(r.employee), QString::fromUtf16(r.wgUsers),   QString::fromUtf16(r.wgProjects)};
}

// Binds the environment to the running application. The lambdas capture nothing and ask again on
// each call, so a change of user or configuration shows without building a new environment.
TKLVisibilityEnv KLCurrentVisibilityEnv()
{
    TKLVisibilityEnv env;
    env.singleUser = [] { return KLIsSingleUser(); };
    env.workgroupModeActive = [] { return IsWorkgroupModeActive(); };
    // Looks at the configured setting, whereas `workgroupModeActive` asks a function of its own;
    // KLWriteVisibilityMode uses this one, the button and default mode rules the other. Without a
    // configuration the mode counts as not set.
    env.workgroupModeSet = [] {
        const TSysConfiguration *sys = KLSysConfiguration();
        return sys && sys->WorkgroupMode != klwmOff;
    };
    env.leadsWorkgroup = [] { return KLIsWorkgroupInCharge(); };
    env.leadsProject = [] { return KLIsProjectInCharge(); };
    env.supervises = [] { return KLIsSupervisor(); };
    env.supervisesVacationRequests = [] { return KLIsVacationrequestSupervisor(); };
    env.worktimeModule = [] { return KLWorktimeAvailable(); };
    env.useProjectAssignments = [] {
        const TSysConfiguration *sys = KLSysConfiguration();
        return sys && sys->UseProjectAssignments;
    };
    env.isAdminUser = [] { return KLIsAdminUser(); };
    env.hasRight = [](const QString &right) { return KLHasRight(right); };
    env.workgroupsText = [] { return KLGetUserWorkgroupsText(); };
    env.ledWorkgroupsText = [] { return KLGetUserWorkgroupsText(QString(), false, false, true); };
    env.currentUserName = [] { return KLCurrentUserDisplayName(); };
    env.projectName = [](const QString &key) { return KLGetProjectname(key); };
    env.clientName = [](const QString &key) { return KLGetClientname(key); };
    env.workgroupName = [](const QString &key) { return KLGetWorkgroupname(key); };
    env.userName = [](const QString &key) { return KLGetUsernameCached(key); };
    return env;
}

// ---- the tree's mode

TqvKLVisibilityMode KLDefaultVisibilityMode(const TKLVisibilityRights &rights, const TKLVisibilityEnv &env)
{
    // The checks run from the widest view to the narrowest and the first match wins. Someone who
    // leads a workgroup and also holds the workgroup right gets klvmInChargeOfWorkgroup, provided
    // the workgroup mode is active and the leader rights allow it.
    if (ask(env.singleUser))
        return klvmAll;
    // A missing "all" or "workgroup" right means the type is not restricted, so everything is
    // shown; this has to precede the leader checks, which would otherwise narrow the view.
    if (rights.all.isEmpty() || rights.workgroup.isEmpty() || env.holds(rights.all))
        return klvmAll;
    // Either leader right is enough, and when neither is defined, leading a workgroup suffices.
    const bool leaderRightsEmpty = rights.inChargeOfWorkgroupUsers.isEmpty() && rights.inChargeOfWorkgroupProjects.isEmpty();
    if (ask(env.leadsWorkgroup) && ask(env.workgroupModeActive)
        && (leaderRightsEmpty || env.holdsAny({&rights.inChargeOfWorkgroupUsers, &rights.inChargeOfWorkgroupProjects})))
        return klvmInChargeOfWorkgroup;
    if (ask(env.workgroupModeActive) && env.holds(rights.workgroup))
        return klvmWorkgroup;
    if (ask(env.leadsProject) && (rights.inChargeOfProject.isEmpty() || env.holds(rights.inChargeOfProject)))
        return klvmInChargeOfProject;
    if (ask(env.supervises) && (rights.inChargeOfEmployee.isEmpty() || env.holds(rights.inChargeOfEmployee)))
        return klvmInChargeOfEmployee;
    // Nothing wider applies, for example for a user without rights who leads and supervises
    // nobody.
    return klvmOwn;
}

TKLVisibilityModeWrite KLWriteVisibilityMode(TqvKLVisibilityMode current, TqvKLVisibilityMode requested,
                                             const TKLVisibilityEnv &env)
{
    // Workgroup mode cannot be chosen while it is switched off in the configuration, and a single
    // user has no choice at all. Both cases give klvmAll with the flag false, whatever `current`
    // was; otherwise the flag tells whether the mode differs from `current`.
    if ((requested == klvmWorkgroup && !ask(env.workgroupModeSet)) || ask(env.singleUser))
        return {klvmAll, false};
    return {requested, requested != current};
}

bool KLIsVisibilityFilterButtonVisible(const TKLVisibilityRights &rights, bool showFilterVisibility,
                                       const TKLVisibilityEnv &env)
{
    // These two exclusions come first, so not even an administrator gets the button when there is
    // a single user or the list does not want it.
    if (ask(env.singleUser) || !showFilterVisibility)
        return false;
    return env.holdsAny({&rights.all, &rights.workgroup, &rights.inChargeOfProject, &rights.inChargeOfEmployee,
                         &rights.inChargeOfWorkgroupUsers, &rights.inChargeOfWorkgroupProjects})
           || ask(env.isAdminUser);
}

// ---- the text above a list

namespace {

// An unset lookup gives an empty name, which the header text then leaves out.
QString name(const std::function<QString(const QString &)> &lookup, const QString &key)
{
    return lookup ? lookup(key) : QString();
}

} // namespace

// Joins two parts: what is selected (projects, client or workgroup) and, in brackets, whose
// records are listed. With project "P1", mode klvmOwn and current user "U1" the result is "P1
// [U1]".
QString KLBuildFilterStringForHeader(const TKLFilterHeaderSelection &selection, TqvKLVisibilityMode mode,
                                     bool useHtml, const TKLVisibilityEnv &env)
{
    // The narrowest selection names the list: a project goes before its client and a client before
    // a workgroup, while `allProjects` overrides all three. With nothing selected this part stays
    // empty.
    QString first;
    if (selection.allProjects)
        first = QStringLiteral("Alle Projekte");
    else if (IsGUIDSet(selection.projectNr))
        first = name(env.projectName, selection.projectNr);
    else if (IsGUIDSet(selection.clientNr))
        first = name(env.clientName, selection.clientNr);
    else if (IsGUIDSet(selection.workgroupNr))
        first = name(env.workgroupName, selection.workgroupNr);
    // With a single user there is nobody to tell apart, so the second part is dropped.
    if (ask(env.singleUser))
        return first;

    // Only the texts passed through here get the font tag; with `useHtml` false they come back
    // unchanged.
    auto small = [useHtml](const QString &part) -> QString {
        return useHtml ? QStringLiteral("<FONT size=\"8\" >%1</FONT>").arg(part) : part;
    };
    auto bracketed = [](const QString &part) -> QString { return QLatin1Char('[') + part + QLatin1Char(']'); };
    QString whose;
    // A user picked in the filter outranks the mode, and klvmOwn outranks a master workgroup. The
    // remaining modes count only when neither a user nor a master workgroup is set.
    if (IsGUIDSet(selection.filterUserNr))
        whose = bracketed(ShortenTextMiddle(name(env.userName, selection.filterUserNr), 80));
    else if (mode == klvmOwn)
        whose = bracketed(ShortenTextMiddle(text(env.currentUserName), 80));
    else if (IsGUIDSet(selection.masterWorkgroupNr))
        whose = bracketed(name(env.workgroupName, selection.masterWorkgroupNr));
    else if (mode == klvmWorkgroup)
        whose = text(env.workgroupsText);
    else if (mode == klvmInChargeOfProject)
        whose = small(QStringLiteral(" [Projektmitarbeiter]"));
    else if (mode == klvmInChargeOfEmployee)
        whose = small(QStringLiteral(" [Vorgesetzter]"));
    else if (mode == klvmInChargeOfWorkgroup)
        whose = small(QStringLiteral(" [Arbeitsgruppenleiter: ") + text(env.ledWorkgroupsText) + QLatin1Char(']'));
    else
        whose = bracketed(QStringLiteral("Alle Mitarbeiter"));
    // The separating space is added only between two non-empty parts, as the workgroup texts and
    // looked-up names can be empty.
    if (!first.isEmpty() && !whose.isEmpty())
        return first + QLatin1Char(' ') + whose;
    return first + whose;
}

// ---- SQL helpers

bool KLAddProjectFilterToSQL(QString &sql, const QStringList &projectKeys, bool apply, int databaseType,
                             int maxFilterProjects)
{
    // `sql` is changed only when the result is true; on every false return the caller still has
    // its query as it was and has to restrict the projects in another way if it needs to.
    if (!KLProjectFilterAllowed(int(projectKeys.size()), databaseType, maxFilterProjects) || !apply)
        return false;
    // The keys are placed into the statement as quoted text, so each one is checked before any
    // part is built; a single unusable key rejects the whole filter.
    for (const QString &key : projectKeys)
        if (!KLKeyUsable(key, u"AddProjectFilterToSQL"))
            return false;
    QStringList parts;
    parts.reserve(projectKeys.size());
    for (const QString &key : projectKeys)
        parts.append(QStringLiteral(" (p.project_nr = '%1') ").arg(key));
    // Keys A and B give "( (p.project_nr = 'A')  OR  (p.project_nr = 'B') )". The outer brackets
    // keep the ORs together as one condition beside others in the query, which must know the
    // project table as "p".
    sql = KLDBAddWhereCondition(sql, QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
    return true;
}

// ---- the visibility toolbar

TqvKLShowVisibilityButtons KLDefaultVisibilityButtons(bool worktimeModule)
{
    // The supervisor button is added only with the work time module; all others are in the set
    // regardless.
    TqvKLShowVisibilityButtons buttons{kltbOwn, kltbWorkgroup, kltbAll, kltbInChargeOfProject, kltbInChargeOfWorkgroup};
    if (worktimeModule)
        buttons.insert(kltbInChargeOfEmployee);
    return buttons;
}

// Works on its own copy of the set, so the caller's set stays as it is.
TqvKLShowVisibilityButtons KLOfferedVisibilityButtons(TqvKLShowVisibilityButtons requested,
                                                      TqvKLObjectType objectType, bool useProjectAssignments)
{
    // Own projects and own clients are found through project assignments; without these the button
    // would have nothing to go by. Other object types keep it.
    if ((objectType == klotProject || objectType == klotClients) && !useProjectAssignments)
        requested.remove(kltbOwn);
    return requested;
}

namespace {

// klotTimes is not among them: it has project leader texts of its own.
bool isWorkTimeType(TqvKLObjectType t)
{
    return t == klotWorkTimes || t == klotAbsences || t == klotEmployments || t == klotVacationRequests;
}

// The word for the listed records in the hints.
QString objectWord(TqvKLObjectType t)
{
    switch (t) {
    case klotProject:
        return QStringLiteral("Projekte");
    case klotUser:
        return QStringLiteral("Mitarbeiter");
    case klotClients:
        return QStringLiteral("Kunden");
    case klotTodo:
        return QStringLiteral("Aufgaben");
    case klotProjectItem:
        return QStringLiteral("Leistungen");
    case klotWorkTimes:
        return QStringLiteral("Erfasste Zeiten");
    case klotAbsences:
        return QStringLiteral("Abwesenheiten");
    case klotEmployments:
        return QStringLiteral("Beschäftigungen");
    case klotVacationRequests:
        return QStringLiteral("Urlaubsanträge");
    // Reached by klotCustom and klotTimes, among others, so their general hints speak of records.
    default:
        return QStringLiteral("Datensätze");
    }
}

QString ledWorkgroupsHint(const QString &word, const TKLVisibilityEnv &env)
{
    return QStringLiteral("Zeigt %1 aus Arbeitsgruppen an für die Sie verantwortlich sind: ").arg(word)
           + QLatin1Char('\n') + text(env.ledWorkgroupsText);
}

} // namespace

// The leader buttons read the same for every type, apart from the project leader's, which is empty
// for the work time types, just as their rows in KLVisibilityRightsOf have no project leader
// right.
QString KLVisibilityButtonCaption(TqvKLObjectType objectType, TqvKLShowVisibilityButton button)
{
    switch (button) {
    case kltbInChargeOfWorkgroup:
        return QStringLiteral("Arbeitsgruppenleiter");
    case kltbInChargeOfEmployee:
        return QStringLiteral("Vorgesetzter");
    case kltbInChargeOfProject:
        return isWorkTimeType(objectType) ? QString() : QStringLiteral("Projektleiter");
    default:
        break;
    }
    // Own, Workgroup, All.
    static constexpr const char16_t *captions[KLObjectTypeCount][3] = {
        {u"Nur Eigene", u"Arbeitsgruppen", u"Alle"},
        {u"Zugeordnete Projekte", u"Arbeitsgruppen", u"Alle Projekte"},
        {u"Eigenen Mitarbeiter anzeigen", u"Mitarbeiter der Arbeitsgruppen", u"Alle Mitarbeiter"},
        {u"Eigene Zeiten", u"Zeiten der Arbeitsgruppen", u"Alle Zeiten"},
        {u"Zugeordnete Kunden", u"Arbeitsgruppen", u"Alle Kunden"},
        {u"Nur eigene Aufgaben", u"Aufgaben der Arbeitsgruppen", u"Alle Aufgaben"},
        {u"Nur eigene Leistungen", u"Leistungen der Arbeitsgruppen", u"Alle Leistungen"},
        {u"Eigene Zeiten", u"Zeiten der Arbeitsgruppen", u"Alle Zeiten"},
        {u"Eigene Abwesenheiten", u"Arbeitsgruppen", u"Alle Abwesenheiten"},
        {u"Eigene Beschäftigungen", u"Arbeitsgruppen", u"Alle Beschäftigungen"},
        {u"Eigene Urlaubsanträge", u"Arbeitsgruppen", u"Alle Urlaubsanträge"},
    };
    const int type = int(objectType);
    const int column = int(button);
    // The table is indexed by the button's ordinal, so Own, Workgroup and All must be 0, 1 and 2;
    // any other button or an unknown type gives an empty caption.
    if (type < 0 || type >= KLObjectTypeCount || column < 0 || column > 2)
        return QString();
    return QString::fromUtf16(captions[type][column]);
}

// Builds the hint from the word for the records and, for the workgroup buttons, the names of the
// groups. An empty result means that the button has no hint for this type.
QString KLVisibilityButtonHint(TqvKLObjectType objectType, TqvKLShowVisibilityButton button,
                               const TKLVisibilityEnv &env)
{
    const QString word = objectWord(objectType);
    switch (button) {
    case kltbAll:
        return QStringLiteral("Zeigt alle %1 des Unternehmens an").arg(word);
    case kltbWorkgroup: {
        // Projects have a full sentence of their own; other types put their word in front, for
        // example "Aufgaben folgender Arbeitsgruppen anzeigen: ". The group names follow on the
        // next line in both cases.
        QString hint = objectType == klotProject
                           ? QStringLiteral("Zeigt Projekte an die sich in den Arbeitsgruppen des angemeldeten "
                                            "Mitarbeiters befinden")
                           : QStringLiteral("%1 folgender Arbeitsgruppen anzeigen: ").arg(word);
        hint += QLatin1Char('\n') + text(env.workgroupsText);
        // A workgroup leader also sees the led groups, set off by a blank line, with the same text
        // as on the leader button.
        if (ask(env.leadsWorkgroup))
            hint += QStringLiteral("\n\n") + ledWorkgroupsHint(word, env);
        return hint;
    }
    case kltbInChargeOfWorkgroup:
        return ledWorkgroupsHint(word, env);
    case kltbInChargeOfProject:
        switch (objectType) {
        case klotProject:
            return QStringLiteral("Zeigt alle Projekte an für die Sie verantwortlich sind.");
        case klotUser:
            return QStringLiteral("Zeigt Mitarbeiter an die an Projekten unter ihrer Verantwortung arbeiten.");
        case klotTimes:
            return QStringLiteral("Zeigt die Zeiten aller projektzugehörigen Mitarbeiter an.");
        case klotCustom:
        case klotClients:
        case klotTodo:
        case klotProjectItem:
            return QStringLiteral("Zeigt alle %1 für die Sie projektverantwortlich sind.").arg(word);
        // The work time types end here without a hint, as they have no project leader caption
        // either.
        default:
            return QString();
        }
    case kltbInChargeOfEmployee:
        // Limited to custom lists, users and the work time types; a project or task list gets no
        // supervisor hint.
        if (objectType == klotCustom || objectType == klotUser || isWorkTimeType(objectType))
            return QStringLiteral("Zeigt alle %1 für die Sie Vorgesetzter sind.").arg(word);
        return QString();
    case kltbOwn:
        switch (objectType) {
        case klotUser:
            return QStringLiteral("Zeigt den eigenen Mitarbeiter an");
        case klotProject:
            return QStringLiteral("Zeigt die eigenen zugeordneten Projekte an");
        case klotTimes:
            return QStringLiteral("Zeigt die Zeiten der eigenen zugeordneten Projekte an");
        case klotTodo:
        case klotProjectItem:
            return QStringLiteral("Zeigt die %1 der eigenen zugeordneten Projekte an").arg(word);
        case klotClients:
            return QStringLiteral("Zeigt die über Projekte zugeordneten und die selbst angelegten Kunden an");
        case klotWorkTimes:
        case klotAbsences:
        case klotEmployments:
        case klotVacationRequests:
            return QStringLiteral("Zeigt alle eigenen %1 an.").arg(word);
        default:
            return QString();
        }
    }
    // Reached only by a value that is none of the listed buttons.
    return QString();
}

// The two leader buttons for employees and projects share one image, so only caption and hint tell
// them apart. -1 stands for a value without an image.
int KLVisibilityButtonImage(TqvKLShowVisibilityButton button)
{
    switch (button) {
    case kltbOwn:
        return 28;
    case kltbInChargeOfEmployee:
    case kltbInChargeOfProject:
        return 270;
    case kltbInChargeOfWorkgroup:
        return 288;
    case kltbWorkgroup:
        return 275;
    case kltbAll:
        return 32;
    }
    return -1;
}

// Decides per button: it must be offered, the user must have the role it stands for, and the right
// must be held where one is defined. A single user gets no button at all.
TKLVisibilityButtonFlags KLAvailableVisibilityButtons(TqvKLShowVisibilityButtons offered,
                                                      const TKLVisibilityRights &rights,
                                                      const TKLVisibilityEnv &env)
{
    // The braces set every flag to false, so a button not assigned below would stay unavailable.
    TKLVisibilityButtonFlags available{};
    const bool multiUser = !ask(env.singleUser);
    // The "all" and "workgroup" rights restrict only as a pair; if either is empty, both buttons
    // go without a right check.
    const bool allAndWorkgroupSet = !rights.all.isEmpty() && !rights.workgroup.isEmpty();

    const bool leaderRightSet = !rights.inChargeOfWorkgroupUsers.isEmpty() || !rights.inChargeOfWorkgroupProjects.isEmpty();
    available[kltbInChargeOfWorkgroup] =
        multiUser && offered.contains(kltbInChargeOfWorkgroup) && ask(env.leadsWorkgroup) && ask(env.workgroupModeActive)
        && (!leaderRightSet || env.holdsAny({&rights.inChargeOfWorkgroupUsers, &rights.inChargeOfWorkgroupProjects}));
    available[kltbInChargeOfProject] = multiUser && offered.contains(kltbInChargeOfProject) && ask(env.leadsProject)
                                       && (rights.inChargeOfProject.isEmpty() || env.holds(rights.inChargeOfProject));
    // Supervising vacation requests is enough here, whereas KLDefaultVisibilityMode asks for
    // `supervises` alone: such a user can pick the view but does not start in it.
    available[kltbInChargeOfEmployee] =
        multiUser && offered.contains(kltbInChargeOfEmployee)
        && (ask(env.supervises) || ask(env.supervisesVacationRequests))
        && (rights.inChargeOfEmployee.isEmpty() || env.holds(rights.inChargeOfEmployee));
    available[kltbWorkgroup] = multiUser && offered.contains(kltbWorkgroup) && ask(env.workgroupModeActive)
                               && (!allAndWorkgroupSet || env.holds(rights.workgroup));
    available[kltbAll] = multiUser && offered.contains(kltbAll) && (!allAndWorkgroupSet || env.holds(rights.all));
    // Has to come last, since it reads the flags set above. "Own" is shown only beside at least
    // one other button, because alone it would offer no choice.
    available[kltbOwn] = offered.contains(kltbOwn)
                         && (available[kltbInChargeOfWorkgroup] || available[kltbInChargeOfProject]
                             || available[kltbInChargeOfEmployee] || available[kltbWorkgroup] || available[kltbAll]);
    return available;
}

// Answers from rights and the offered set alone, before any button flags exist. Each check can
// only rule the toolbar out; what passes them all is shown.
bool KLVisibilityToolbarVisibleWithoutButtons(TqvKLShowVisibilityButtons offered,
                                              const TKLVisibilityRights &rights, const TKLVisibilityEnv &env)
{
    if (ask(env.singleUser))
        return false;
    const TKLVisibilityRights &r = rights;
    const bool workgroupMode = ask(env.workgroupModeActive);
    // The workgroup right is left out on purpose of this list: without an active workgroup mode it
    // opens no view, so another right has to be held.
    if (!workgroupMode
        && !env.holdsAny({&r.all, &r.inChargeOfProject, &r.inChargeOfEmployee, &r.inChargeOfWorkgroupUsers,
                          &r.inChargeOfWorkgroupProjects}))
        return false;
    // The supervisor right is not part of this test, so a type without one, such as projects, can
    // still count as fully defined.
    const bool allRightsSet = !r.all.isEmpty() && !r.workgroup.isEmpty() && !r.inChargeOfProject.isEmpty()
                              && (!r.inChargeOfWorkgroupUsers.isEmpty() || !r.inChargeOfWorkgroupProjects.isEmpty());
    // Matters mainly with the workgroup mode active, where the check above is skipped: when the
    // rights are all defined, one of them must be held, and the supervisor right does not count.
    if (allRightsSet
        && !env.holdsAny({&r.all, &r.workgroup, &r.inChargeOfProject, &r.inChargeOfWorkgroupUsers,
                          &r.inChargeOfWorkgroupProjects}))
        return false;
    // Without the "Own" button and without workgroup mode the supervisor right alone no longer
    // carries the toolbar.
    if (!offered.contains(kltbOwn) && !workgroupMode
        && !env.holdsAny({&r.all, &r.inChargeOfProject, &r.inChargeOfWorkgroupUsers, &r.inChargeOfWorkgroupProjects}))
        return false;
    // Applies to exactly this pair of buttons. If the workgroup one cannot be used, only "All"
    // would remain and there would be nothing to switch between.
    if (offered == TqvKLShowVisibilityButtons{kltbWorkgroup, kltbAll} && !(workgroupMode && env.holds(r.workgroup)))
        return false;
    return true;
}

bool KLVisibilityToolbarVisible(const TKLVisibilityButtonFlags &available)
{
    int count = 0;
    for (bool a : available)
        count += a ? 1 : 0;
    // A single button gives no choice, so the toolbar needs at least two.
    return count > 1;
}

// Turns the stored mode into the one the list really uses, without changing what is stored.
TqvKLVisibilityMode KLEffectiveVisibilityMode(TqvKLVisibilityMode stored, const TKLVisibilityButtonFlags &shown,
                                              bool toolbarHidden, bool singleUser)
{
    if (singleUser)
        return klvmAll;
    TqvKLVisibilityMode mode = klvmOwn;
    // Only the stored mode can match, so the order of this list has no influence. If its button is
    // not shown, the mode stays klvmOwn.
    for (TqvKLVisibilityMode m :
         {klvmAll, klvmInChargeOfWorkgroup, klvmWorkgroup, klvmInChargeOfProject, klvmInChargeOfEmployee}) {
        if (shown[m] && stored == m) {
            mode = m;
            break;
        }
    }
    // With the toolbar hidden the user could not see or change a narrower mode, so the stored one
    // gives way: stored klvmWorkgroup with "All" available gives klvmAll. If neither "All" nor
    // "Own" is available, the mode found above stays.
    if (toolbarHidden) {
        if (shown[kltbAll])
            return klvmAll;
        if (shown[kltbOwn])
            return klvmOwn;
    }
    return mode;
}

// Returns the stored mode's button when it is shown, else "Own", else -1 for no pressed button.
int KLVisibilityPressedButton(TqvKLVisibilityMode stored, const TKLVisibilityButtonFlags &shown)
{
    if (int(stored) < KLVisibilityButtonCount && shown[stored])
        return stored;
    return shown[kltbOwn] ? int(kltbOwn) : -1;
}

// Should several buttons be pressed, the first in this order wins, so klvmWorkgroup goes before
// klvmAll. No pressed button at all means klvmOwn.
TqvKLVisibilityMode KLVisibilityModeFromPressed(const TKLVisibilityButtonFlags &pressed)
{
    for (TqvKLVisibilityMode m :
         {klvmWorkgroup, klvmInChargeOfWorkgroup, klvmInChargeOfProject, klvmInChargeOfEmployee, klvmAll})
        if (pressed[m])
            return m;
    return klvmOwn;
}

// The default when nothing usable is stored: user lists start with everybody, other lists with the
// first offered button in the order below, and with klvmAll if none of these is offered.
TqvKLVisibilityMode KLVisibilityStoredDefault(TqvKLObjectType objectType, TqvKLShowVisibilityButtons offered)
{
    if (objectType == klotUser)
        return klvmAll;
    for (TqvKLShowVisibilityButton b :
         {kltbOwn, kltbWorkgroup, kltbInChargeOfProject, kltbInChargeOfWorkgroup, kltbInChargeOfEmployee})
        if (offered.contains(b))
            return TqvKLVisibilityMode(b);
    return klvmAll;
}

// klvmOwn needs both the active workgroup mode and an offered "Own" button; either one missing
// gives klvmAll.
TqvKLVisibilityMode KLVisibilityModeWithoutSettings(TqvKLShowVisibilityButtons offered, bool workgroupModeActive)
{
    return workgroupModeActive && offered.contains(kltbOwn) ? klvmOwn : klvmAll;
}

// Takes the raw stored number, so it must be range-checked before the cast. A value of -1 for a
// task list that offers "Own" becomes klvmOwn through KLVisibilityStoredDefault.
TqvKLVisibilityMode KLVisibilityModeAfterRead(int stored, TqvKLObjectType objectType,
                                              TqvKLShowVisibilityButtons offered)
{
    TqvKLVisibilityMode mode = stored >= 0 && stored < KLVisibilityButtonCount
                                   ? TqvKLVisibilityMode(stored)
                                   : KLVisibilityStoredDefault(objectType, offered);
    // "Own" may have been stored while its button was still offered, for instance before
    // KLOfferedVisibilityButtons removed it. It becomes klvmAll if that is offered, else
    // klvmWorkgroup; other stored modes are not compared with the offered set here.
    if (mode == klvmOwn && !offered.contains(kltbOwn))
        mode = offered.contains(kltbAll) ? klvmAll : klvmWorkgroup;
    return mode;
}

} // namespace kl
