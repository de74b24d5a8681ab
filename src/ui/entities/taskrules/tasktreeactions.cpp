// Decisions behind the task list's actions.

#include "tasktreeactions.h"

#include "guidkeys.h"
#include "projectguards.h"
#include "tasksfrom.h"

namespace kl {

namespace {

// Turns the task list's masters, filter and focused row into the values its actions work with, and
// runs the creation of tasks from a template. KLTaskNewFromTemplate gets the picker passed in as a
// function, so it needs no dialog of its own. The two column sets are fixed and share no column.
QString setOr(const QString &master, const QString &fallback)
{
    return IsGUIDSet(master) ? master : fallback;
}

} // namespace

TKLTaskActionTarget KLTaskActionTarget(const QString &masterClient, const QString &masterProject,
                                       const TTodoRec *focused)
{
    TKLTaskActionTarget t;
    // Client and project are resolved separately, so a master client can be joined with the
    // focused row's project. A null row is allowed; the master's value is then returned as it is.
    t.client_nr = setOr(masterClient, focused && IsGUIDSet(focused->client_nr) ? focused->client_nr : masterClient);
    t.project_nr =
        setOr(masterProject, focused && IsGUIDSet(focused->project_nr) ? focused->project_nr : masterProject);
    return t;
}

QString KLTaskTemplateUser(const QString &filterUsers)
{
    // "A;B" gives "A"; an empty filter, or one starting with ";", gives an empty key.
    return filterUsers.section(u';', 0, 0).trimmed();
}

QString KLTaskFromTemplateTitle()
{
    return QStringLiteral("Aufgabenvorlage oder Aufgabenpaket auswählen.");
}

QString KLTaskFromTemplateText()
{
    return QStringLiteral(
        "Bitte wählen Sie eine Aufgabenvorlage oder ein Aufgabenpaket um sie/es dem Projekt hinzuzufügen.");
}

bool KLTaskNewFromTemplate(void *owner, const QString &project_nr, const QString &user_nr,
                           const TKLTaskTemplatePick &pick)
{
    // Checked before the picker runs, so a refused project never opens it.
    if (!CanAddTaskToProject(owner, project_nr, true))
        return false;
    QString templateNr;
    // An unset picker, a cancelled pick and an empty key all end here, before anything is copied.
    if (!pick || !pick(templateNr, project_nr, user_nr) || templateNr.isEmpty())
        return false;
    return CreateTasksFromTemplate(templateNr, project_nr, user_nr);
}

TqvKLTreeTodoHeaderColumns KLTodoTemplateColumnsShown()
{
    return {todocol::vtcCategory, todocol::vtcTodoGroup, todocol::vtcSubject};
}

TqvKLTreeTodoHeaderColumns KLTodoTemplateColumnsHidden()
{
    // Columns in neither set, such as vtcUser, are not decided here.
    return {todocol::vtcTodoNumber, todocol::vtcDateDone,   todocol::vtcDateDue,
            todocol::vtcDateStart,  todocol::vtcTaskstate,  todocol::vtcTaskstateComment,
            todocol::vtcProgress,   todocol::vtcMinutesNeeded, todocol::vtcProject,
            todocol::vtcCreator};
}

} // namespace kl
