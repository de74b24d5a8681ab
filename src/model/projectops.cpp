// New projects, projects moved in the project tree, and cancelled projects.

#include "projectops.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_notifier.h"
#include "klcurrentuser.h"
#include "klentities.h"
#include "klitemchanged.h"
#include "kltransaction.h"
#include "kladconnection.h"
#include "modelsql.h"
#include "modelvalues.h"
#include "numberseries.h"
#include "projecttotals.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "userprojects.h"
#include "workgroupmode.h"

#include <optional>

namespace kl {

// MoveProjectToParent asks this when the new parent still has its time account on. Yes leads to
// handOverTimeAccount; No ends the move before any statement has written.
const QString KLMainProjectTimeAccountQuestion = QStringLiteral(
    "Hauptprojekte sollten nur als \"Umschlag\" bzw. Hülle für Unterprojekte verwendet werden. Deshalb ist es "
    "anzuraten ein im Hauptprojekt vorhandenes Zeitkonto abzuschalten. D.h. es sollten keine Zeiten auf das "
    "Hauptprojekt gebucht werden.\r\rWollen Sie das Zeitkonto des Hauptprojekts nun deaktivieren? (empfohlen "
    "\"Ja\")");

namespace {

// Rate sources of a project (getpricefrom).
enum : int { kPriceFromProject = 0, kPriceFromMainProject = 1, kPriceFromUser = 2, kPriceFromPricetable = 4 };

// A statement of these procedures: values bound in order, a database error
// shown in its box.
bool exec(const QString &sql, const QVariantList &values)
{
    // The values list holds only what the question marks take, left to right. The named marks
    // :now, :utcnow and :kluser_nr that the callers write into their SQL get no value here, so
    // callers must not count them.
    return KLDBExecSQLValues(sql, values, true, nullptr, nullptr);
}

// The rate source and price of a new project by ProjectNewGetPriceMode.
void applyPriceMode(TKLProjectData &r, bool hasParent, const TSysConfiguration *config)
{
    // Without a system configuration the rate source and price stay as the new record has them.
    if (!config)
        return;
    // Modes 1 and 2 share this: the project carries its own rate, and the price comes from the
    // setting ProjectNewGetPriceValue.
    const auto fixedPrice = [&] {
        r.getpricefrom = kPriceFromProject;
        r.priceperbillingunit.value = config->ProjectNewGetPriceValue;
    };
    // The mode is not the stored value. Mode 2 stores 1 for a subproject, but 0 plus the
    // configured price for a main project; mode 3 stores 2 and mode 4 stores 4. Mode 0 stores 0
    // and leaves the price alone, and an unknown mode changes nothing.
    switch (config->ProjectNewGetPriceMode) {
    case 0:
        r.getpricefrom = kPriceFromProject;
        break;
    case 1:
        fixedPrice();
        break;
    case 2:
        // A main project has no parent whose rate it could use, so it falls back to the fixed
        // price.
        if (hasParent)
            r.getpricefrom = kPriceFromMainProject;
        else
            fixedPrice();
        break;
    case 3:
        r.getpricefrom = kPriceFromUser;
        break;
    case 4:
        r.getpricefrom = kPriceFromPricetable;
        break;
    default:
        break;
    }
}

// What a subproject takes from its parent.
void takeParentValues(TKLProjectData &r, const QString &parentNr)
{
    // An error while reading the parent does not stop the creation: it is swallowed, and the
    // project is written with the values set up to that point.
    try {
        auto q = KLDBOpenSQLParams(QStringLiteral("select maincontact_nr, created_workgroup_nr, teamproject, "
                                                  "accountmode, addtimestampmode, addhistorymode, progressmode, "
                                                  "secondincharge_nr, user_nr, projecttype_nr from projects where "
                                                  "project_nr = :pnr "),
                                   KLModelProjectValue(parentNr), true, nullptr);
        // No row for the parent: the record keeps what NewProject put there.
        if (q->IsEmpty())
            return;
        // Workgroup, team flag, account mode and main contact replace what the record held. For a
        // subproject the parent's team flag therefore wins over args.teamProject, and
        // writeNewProject later decides by it.
        r.created_workgroup_nr = q->FieldByName(QStringLiteral("created_workgroup_nr")).AsString();
        r.teamproject = q->FieldByName(QStringLiteral("teamproject")).AsInteger() > 0;
        r.accountmode = q->FieldByName(QStringLiteral("accountmode")).AsInteger();
        r.maincontact_nr = q->FieldByName(QStringLiteral("maincontact_nr")).AsString();
        // Unlike the assignments above, this copies the parent's value only into a key that is
        // still empty, so a type or person chosen by the caller survives.
        const auto fill = [&](QString &value, const char *column) {
            if (IsGUIDEmpty(value))
                value = q->FieldByName(QString::fromLatin1(column)).AsString();
        };
        fill(r.projecttype_nr, "projecttype_nr");
        // NewProject has already put the given person or the signed-in user here, so the parent's
        // user_nr counts only when that key is empty.
        fill(r.incharge_nr, "user_nr");
        fill(r.secondincharge_nr, "secondincharge_nr");
    } catch (const std::exception &) {
    }
}

// Writes the new project; a team subproject asks whether the parent's users go along.
int writeNewProject(void *owner, TKLObjectProjectDB &project, bool noQuestion)
{
    const TKLProjectData &r = project.fields;
    // A main project is recognised by an empty parent or by being its own parent;
    // MoveProjectToParent stores the second form.
    const bool isMain = r.parent_project_nr.isEmpty() || r.parent_project_nr == r.project_nr;
    // The order of the tests matters: the question comes last, so it is reached only for a team
    // subproject whose caller did not set noQuestion. A yes, or a parent with at most one user,
    // takes the normal write; a no takes the write that adds no users.
    if (noQuestion || !r.teamproject || isMain || AskMainProjectUsersJoin(owner, r.parent_project_nr))
        return project.WriteToDB(true);
    return project.WriteToDBDontAddUsers(true);
}

// The position of a project joining the parent's live subprojects.
int orderUnderParent(const QString &projectNr, const QString &parentNr)
{
    // Cancelled subprojects, the project itself and the parent's own row are left out of the
    // maximum. The parent's row must be excluded because a main project names itself as its
    // parent.
    const qint64 highest = KLModelFirstNumber(
        nullptr,
        QStringLiteral("select max(subprojectorder) from projects where parent_project_nr <> project_nr and "
                       "parent_project_nr = :par and storniert is null and project_nr <> :pnr"),
        {{QStringLiteral("par"), parentNr}, {QStringLiteral("pnr"), projectNr}}, 0);
    // No subproject with a positive position yet: the first one to join gets 2.
    if (highest <= 0)
        return 2;
    if (highest == 1)
        return 1;
    // With live subprojects at 2, 3 and 4 the joining project gets 5. Gaps left by cancelled or
    // moved projects are not refilled.
    return int(highest) + 1;
}

// The parent gives up its time account and its own entries go to the project
// moving under it; both statements stand together.
bool handOverTimeAccount(const QString &projectNr, const QString &parentNr)
{
    TKLADConnection *connection = KLDBConnectionOrMain(nullptr);
    if (!connection)
        return false;
    // The lambda's result decides the transaction: if the account cannot be switched off, the time
    // entries are not touched, and if the entries cannot be moved, the account stays on.
    if (!KLDBRunInTransaction(*connection, [&] {
            return SwitchOffProjectTimeAccount(parentNr)
                   && exec(QStringLiteral("update times set project_nr = ?, lastchange = :utcnow where project_nr = ? "),
                           {projectNr, parentNr});
        }))
        return false;
    // Both totals are recomputed only after the transaction has succeeded, because the entries
    // have changed sides by then: the parent loses their minutes and the moved project gains them.
    RecalcProjectMinutes(parentNr, false, true);
    RecalcProjectMinutes(projectNr, false, true);
    return true;
}

// The cancel statements of a project's dependents, in their order; each takes the key once.
const char *const kCancelDependents[] = {
    "update userprojects set storniert = :now, lastchange = :utcnow where storniert is null and project_nr = ?",
    "update projectprogress set storniert = :now, lastchange = :utcnow where storniert is null and project_nr = ?",
    "update times set storniert = :now, lastchange = :utcnow  , storniertvon_nr = :kluser_nr where storniert is "
    "null and project_nr = ?",
    "update projectitems set storniert = :now, lastchange = :utcnow  , storniertvon_nr = :kluser_nr  where "
    "storniert is null and project_nr = ? ",
    "update invoices set storniert = :now, lastchange = :utcnow  , storniertvon_nr = :kluser_nr  where storniert "
    "is null and project_nr = ? ",
    "update quotes set storniert = :now, lastchange = :utcnow  , storniertvon_nr = :kluser_nr  where storniert is "
    "null and project_nr = ? ",
    "update todo set storniert = :now, lastchange = :utcnow , storniertvon_nr = :kluser_nr   where storniert is "
    "null and project_nr = ? ",
    "update history set storniert = :now, lastchange = :utcnow  , storniertvon_nr = :kluser_nr  where storniert "
    "is null and project_nr = ? ",
    "update documentprojects set storniert = :now, lastchange = :utcnow where storniert is null and project_nr = ?",
    "update reminders set storniert = :now , LastChange = :utcnow where object_nr = ? and storniert is null",
};

} // namespace

// Used by writeNewProject for a new team subproject. The result true means the parent's users go
// along, whether the user agreed or no question was needed; `asked` tells the two cases apart.
bool AskMainProjectUsersJoin(void *owner, const QString &parentNr, bool *asked)
{
    // Reset first, so the caller finds a defined value on the path without a question too.
    if (asked)
        *asked = false;
    const int users = CountProjectUsers(parentNr);
    // With 0 or 1 users nothing is asked; from 2 users on the question appears with their number
    // in it.
    if (users <= 1)
        return true;
    if (asked)
        *asked = true;
    return AskYesNo(owner,
                    QStringLiteral("Sollen die %1 Mitarbeiter des Hauptprojekts ebenfalls dem Unterprojekt zugeordnet "
                                   "werden?")
                        .arg(users),
                    QStringLiteral("Projektzuordnung"), QString::fromUtf16(KLAskAssignMainProjectUsers));
}

// The checks run first and may show messages; then the record is filled from args, the price
// setting and the parent, in that order, and written last. Later steps rely on earlier ones: the
// parent's values fill only what args left open.
bool NewProject(void *owner, const TKLNewProjectArgs &args, QString &newProjectNr)
{
    // Cleared before the first check, so each refusal leaves the caller with an empty key rather
    // than one from an earlier call.
    newProjectNr.clear();
    if (!KLHasAnyRight({QString::fromUtf16(KLRightNewProject1), QString::fromUtf16(KLRightNewProject2),
                        QString::fromUtf16(KLRightNewProject3)}))
        return false;
    const QString inCharge = args.inChargeNr.isEmpty() ? KLCurrentUserNr() : args.inChargeNr;
    // The keys are tested before the name check, which is the first step here to be handed the
    // client and parent keys.
    if (!KLModelKeysUsable({args.clientNr, args.parentNr, inCharge, args.projecttypeNr}))
        return false;
    // True from this check means that the name is already taken, hence the refusal. The name is
    // checked as given, before an empty one is replaced by "Neues Projekt".
    if (KLCheckProjectnameUnique(owner, args.name, args.clientNr, args.parentNr, QString(), true))
        return false;
    if (IsWorkgroupModeActive() && !IsGUIDSet(KLCurrentUser().mainWorkgroupNr)) {
        ShowMessageOwner(owner,
                         QStringLiteral("Sie müssen einer Hauptarbeitsgruppe zugeordnet sein um neue Projekte "
                                        "anlegen zu können."),
                         QStringLiteral("Eingabeprüfung"), TMsgDlgType::mtWarning, QStringLiteral("icoWarning"));
        return false;
    }
    // The optional creates the cursor object only on request and holds it until the function
    // returns, on the failing paths as well. It starts after the checks, so their messages appear
    // without it.
    std::optional<KLModelWaitCursor> wait;
    if (args.waitCursor)
        wait.emplace();

    TKLObjectProjectDB project(KLDBMainConnection());
    TKLProjectData &r = project.fields;
    // The key is made here and not by the database, so it can be handed to the caller after the
    // write without reading the row again.
    r.project_nr = NewGuidString();
    r.hastimeaccount = args.timeAccount;
    r.teamproject = args.teamProject && !KLIsSingleUser();
    r.projecttype_nr = args.projecttypeNr;
    r.projectnumber = args.projectNumber;
    // 0 is a real position and is taken over; only a negative value leaves the record's own
    // default.
    if (args.subprojectOrder >= 0)
        r.subprojectorder = args.subprojectOrder;
    r.addhistorymode = args.historyMode;
    r.addtimestampmode = args.timeEntryMode;
    r.isinterrupt = args.interruption;
    r.state = args.state;
    r.cti_phonenumber = QStringLiteral(" ");
    r.projectname = args.name.isEmpty() ? QStringLiteral("Neues Projekt") : args.name;
    if (!args.clientNr.isEmpty())
        r.client_nr = args.clientNr;
    if (!args.parentNr.isEmpty())
        r.parent_project_nr = args.parentNr;
    r.incharge_nr = inCharge;

    const TSysConfiguration *config = KLSysConfiguration();
    const bool hasParent = KLModelRowKey(args.parentNr);
    applyPriceMode(r, hasParent, config);
    // A number is drawn only when the setting is on and the caller gave none, and only after the
    // checks above, so a refused project does not get this far.
    if (config && config->ProjectsAutoIncNumber && r.projectnumber.isEmpty()) {
        try {
            r.projectnumber = KLGetNextProjectnumber();
        } catch (const std::exception &) {
            // A failing number series does not prevent the project: it is created without a
            // number.
            r.projectnumber.clear();
        }
    }
    // This has to come before the write, which reads the team flag taken from the parent.
    if (hasParent)
        takeParentValues(r, args.parentNr);

    try {
        if (writeNewProject(owner, project, args.noQuestion) != KLObjResultOk)
            return false;
    } catch (const std::exception &) {
        return false;
    }
    // Set only after a successful write, so a filled key tells the caller that the project was
    // written.
    newProjectNr = r.project_nr;
    return true;
}

// Also run by handOverTimeAccount inside its transaction. Clearing minutesneeded leaves the time
// entries themselves alone; moving them is the caller's business.
bool SwitchOffProjectTimeAccount(const QString &projectNr)
{
    if (!KLModelRowKey(projectNr))
        return false;
    return exec(QStringLiteral("update projects set timeaccount = 0, minutesneeded = 0, lastchange = :utcnow, "
                               "LastChangeBy_Nr = :kluser_nr  where project_nr = ? "),
                {projectNr});
}

// Three outcomes in one optional: true moves, false copies, empty does neither. Callers must test
// has_value() before the value, since a plain test of the optional is also true for a copy.
std::optional<bool> AskMoveOrCopyProject(void *owner, const QString &iconName)
{
    TNotification n;
    n.caption = QStringLiteral("Projekt verschieben/kopieren");
    n.text = QStringLiteral("Wollen Sie das gewählte Projekt verschieben oder kopieren?");
    n.type = TMsgDlgType::mtConfirmation;
    n.icon = iconName;
    // Captions and answers belong together by position, so both lists must be changed in step.
    n.buttonCaptions = {QStringLiteral("Verschieben"), QStringLiteral("Kopieren"), QStringLiteral("Abbrechen")};
    n.buttons = {KLProjectDropAnswerMove, KLProjectDropAnswerCopy, KLProjectDropAnswerCancel};
    n.defaultResult = KLProjectDropAnswerCancel;
    n.owner = owner;
    const int answer = Notify(n);
    if (answer == KLProjectDropAnswerMove)
        return true;
    if (answer == KLProjectDropAnswerCopy)
        return false;
    // Every answer other than move or copy ends here, so an unexpected result counts as a cancel.
    return std::nullopt;
}

bool MoveProjectToParent(void *owner, const QString &projectNr, const QString &parentNr, const QString &clientNr)
{
    // The project key must be a real one, while parent and client may be empty: an empty parent
    // makes a main project, an empty client means none.
    if (!KLModelRowKey(projectNr) || !KLModelKeysUsable({parentNr, clientNr}))
        return false;
    // A project given as its own parent is treated like one without a parent, so it becomes a main
    // project and no time account question is asked.
    const bool underOther = KLModelRowKey(parentNr) && parentNr != projectNr;
    if (underOther
        && KLModelFirstNumber(nullptr, QStringLiteral("select timeaccount from projects where project_nr = :pnr "),
                              KLModelProjectValue(parentNr), 0)
               != 0) {
        if (!AskYesNo(owner, KLMainProjectTimeAccountQuestion, QString::fromUtf16(KLMainProjectTimeAccountCaption),
                      QString::fromUtf16(KLAskMainProjectTimeAccountOnMove)))
            return false;
        if (!handOverTimeAccount(projectNr, parentNr))
            return false;
    }
    // A main project is stored as its own parent, so its own key goes into parent_project_nr and
    // not an empty one.
    const QString parent = underOther ? parentNr : projectNr;
    const QString client = clientNr.isEmpty() ? KLNoneKeyText() : clientNr;

    // The project moves with its subprojects' client, its documents' client
    // and its place under the parent, or stays where it is.
    if (!KLModelInTransaction([&](TKLADConnection *) {
            if (!exec(QStringLiteral("update projects set client_nr = ?, lastchange = :utcnow, LastChangeBy_Nr = "
                                     ":kluser_nr  where (project_nr = ? or parent_project_nr = ?)"),
                      {client, projectNr, projectNr})
                || !exec(QStringLiteral("update documentprojects set client_nr = ?,lastchange = :utcnow where "
                                        "parent_project_nr = ?"),
                         {client, projectNr})
                || !exec(QStringLiteral("update projects set subprojectorder = 0, lastchange = :utcnow, "
                                        "LastChangeBy_Nr = :kluser_nr  where project_nr = parent_project_nr and "
                                        "project_nr = ?"),
                         {projectNr}))
                return false;
            // The position is worked out inside the transaction, before the row gets its new
            // parent; a main project gets 0.
            const int order = underOther ? orderUnderParent(projectNr, parent) : 0;
            return exec(QStringLiteral("update projects set parent_project_nr = ?, subprojectorder = ?, lastchange = "
                                       ":utcnow, LastChangeBy_Nr = :kluser_nr  where project_nr = ?"),
                        {parent, order, projectNr});
        }))
        return false;
    // Totals follow once the move stands. For a main project the parent is the project itself, and
    // the test below avoids computing the same total twice.
    RecalcProjectMinutes(projectNr, false, true);
    if (parent != projectNr)
        RecalcProjectMinutes(parent, false, true);
    return true;
}

namespace {

// Cancels the project, what hangs off it and its subprojects, in the
// caller's transaction; the keys cancelled go to `cancelled`, subprojects
// before their project. False at the first statement that failed.
bool cancelProjectTree(const QString &projectNr, QStringList &cancelled)
{
    // The project's own row must be cancelled before the subprojects are looked up. A main project
    // is its own parent, so it would otherwise turn up among its live subprojects and the
    // recursion would not end.
    if (!exec(QStringLiteral("update projects set storniert = :now, lastchange = :utcnow, storniertvon_nr = "
                             ":kluser_nr where storniert is null and project_nr = ?"),
              {projectNr}))
        return false;
    for (const char *sql : kCancelDependents)
        if (!exec(QString::fromLatin1(sql), {projectNr}))
            return false;
    // The keys are read into a list before the recursion starts. Subprojects cancelled earlier are
    // not found again, so their rows and dependents are not visited.
    const QStringList subprojects = KLModelFirstColumn(
        nullptr, QStringLiteral("select project_nr from projects where parent_project_nr = :pnr and storniert is null"),
        KLModelProjectValue(projectNr));
    for (const QString &subproject : subprojects)
        if (!cancelProjectTree(subproject, cancelled))
            return false;
    // Added after the recursion: for P with subprojects A and B, and A1 under A, the list reads
    // A1, A, B, P if A is found first.
    cancelled << projectNr;
    return true;
}

} // namespace

// The rights test and the key test come before any statement. One transaction spans the whole
// tree, so a failure deep in a subproject also undoes what was cancelled above it.
bool DeleteProject(const QString &projectNr, bool broadcast)
{
    if (!KLModelRowKey(projectNr) || !KLHasAnyRight({QString::fromUtf16(KLRightDeleteProject)}))
        return false;
    // The project goes with all that hangs off it and with its subprojects, or stays.
    QStringList cancelled;
    if (!KLModelInTransaction([&](TKLADConnection *) { return cancelProjectTree(projectNr, cancelled); }))
        return false;
    // Announced only after the transaction has succeeded, one message per cancelled project with
    // subprojects first, so listeners do not hear of a deletion that did not happen.
    if (broadcast)
        for (const QString &key : cancelled)
            KLItemChanged(klitProject, klicsDelete, key);
    return true;
}

bool DeleteProjectChecked(const QString &projectNr)
{
    if (IsGUIDEmpty(projectNr))
        return false;
    return DeleteProject(projectNr, true);
}

} // namespace kl
