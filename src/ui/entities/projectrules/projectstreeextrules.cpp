// The rules of the project tree with actions.
#include "projectstreeextrules.h"

#include "guidkeys.h"
#include "kladquery.h"
#include "kl_notifier.h"
#include "modelsql.h"
#include "userprojects.h"

#include <QFileInfo>
#include <QLoggingCategory>

namespace kl {

// Picked users and dropped files that are left out are reported here at info level; the user sees
// no message for them.
Q_LOGGING_CATEGORY(klProjectsTreeExtLog, "kl.projects.treeext")

namespace r = projecttreerights;

namespace {

// The right each action needs.
const char16_t *rightOf(TKLProjectTreeExtAction action)
{
    // The switch has no default, and an action without a case of its own falls through to the
    // project view right below. Give a new action its case here, or it will run with that right
    // alone.
    switch (action) {
    case TKLProjectTreeExtAction::EditClient: return r::ClientView;
    case TKLProjectTreeExtAction::EditUser: return r::UserView;
    case TKLProjectTreeExtAction::New: return r::ProjectNew;
    case TKLProjectTreeExtAction::NewClient: return r::ClientNew;
    case TKLProjectTreeExtAction::AssignUser: return r::AssignUser;
    // Assigning a client asks for the right to edit projects, as it is the project that gets the
    // client; assigning a user has a right of its own.
    case TKLProjectTreeExtAction::AssignClient: return r::ProjectEdit;
    case TKLProjectTreeExtAction::Edit: return r::ProjectView;
    case TKLProjectTreeExtAction::NewProjectitem: return r::ProjectItemNew;
    case TKLProjectTreeExtAction::NewNote: return r::NoteNew;
    case TKLProjectTreeExtAction::NewDocument: return r::DocumentNew;
    case TKLProjectTreeExtAction::NewTodo: return r::TodoNew;
    case TKLProjectTreeExtAction::NewHistory: return r::HistoryNew;
    }
    return r::ProjectView;
}

} // namespace

bool KLProjectTreeExtAllowed(TKLProjectTreeExtAction action, const TKLProjectTreeExtFacts &facts, const QString &key)
{
    // Right and read-only state are tested first for all actions, so the cases below can only
    // narrow the answer further.
    if (!facts.rights.has(rightOf(action)) || facts.readOnly)
        return false;
    switch (action) {
    case TKLProjectTreeExtAction::EditClient:
        return !facts.disabledEdit && facts.editClientEnabled;
    case TKLProjectTreeExtAction::EditUser:
    case TKLProjectTreeExtAction::Edit:
        return !facts.disabledEdit;
    // NewClient is not listed with New and ends in the default branch, so disabledNew does not
    // hold it back.
    case TKLProjectTreeExtAction::New:
        return !facts.disabledNew;
    case TKLProjectTreeExtAction::AssignUser:
    case TKLProjectTreeExtAction::AssignClient:
        // Any text that is not empty passes here. Whether it is a real key is checked later for
        // users, in KLProjectTreeExtAssignUsers.
        return !key.isEmpty();
    default:
        return true;
    }
}

TKLProjectTreeNewProject KLProjectTreeExtNewProject(const TKLProjectTreeExtFacts &facts, const QString &incomingKey)
{
    // Starts from the tree's master values, which stay in force when no project is focused. The
    // workgroup has no master value and is then empty.
    TKLProjectTreeNewProject presets{facts.masterClient_nr, facts.masterParentProject_nr, QString()};
    if (const std::optional<TProjectRec> &focused = facts.selectedData) {
        // Client and workgroup are replaced even when the focused record has them empty. Example:
        // with master parent M and a focused project under P, a set incoming key gives parent P
        // and an unset one leaves M, while the client is the focused one's in both cases.
        presets.client_nr = focused->client_nr;
        presets.workgroup_nr = focused->created_workgroup_Nr;
        // only a new subproject takes the focused project's main project
        if (IsGUIDSet(incomingKey))
            presets.parent_project_nr = focused->parent_project_nr;
    }
    return presets;
}

TqvKLTreeNotesObject KLProjectTreeExtNoteKind(const TKLProjectTreeExtFacts &facts)
{
    // Client is also the answer when nothing is selected, so the caller has to make sure that
    // there is an owner.
    return IsGUIDSet(facts.selectedProject_nr) ? klobjProject : klobjClient;
}

QString KLProjectTreeAssignUserTitle()
{
    return QStringLiteral("Mitarbeiter zuordnen");
}

QString KLProjectTreeAssignUserText()
{
    return QStringLiteral("Bitte wählen Sie einen oder mehrere Mitarbeiter den/die Sie dem Projekt zuordnen möchten.");
}

QString KLProjectTreeAssignClientTitle()
{
    return QStringLiteral("Kunde zuordnen");
}

QString KLProjectTreeAssignClientText()
{
    return QStringLiteral("Bitte wählen Sie einen Kunden dem Sie das Projekt zuordnen wollen.");
}

// ---- assigning employees

std::vector<TKLProjectTreeAssignment> KLProjectTreeExtAssignments(const QString &project_nr,
                                                                  const QString &parent_project_nr,
                                                                  const QString &pickedUsers)
{
    std::vector<TKLProjectTreeAssignment> assignments;
    if (!KLIsGuidKeyText(project_nr))
        return assignments;
    // All three tests are needed: the parent must be set, be a well-formed key and differ from the
    // project. Without the last one, a project that names itself as parent would get each user
    // twice.
    const bool subproject = IsGUIDSet(parent_project_nr) && KLIsGuidKeyText(parent_project_nr)
                            && !KLSameKey(parent_project_nr, project_nr);
    // Empty parts vanish and blanks are trimmed, so "A;; B" gives A and B. Repeated keys are not
    // merged: "A;A" gives A's assignments twice.
    for (const QString &part : pickedUsers.split(u';', Qt::SkipEmptyParts)) {
        const QString user = part.trimmed();
        if (!KLIsGuidKeyText(user)) {
            qCInfo(klProjectsTreeExtLog) << "picked user left out: no key" << user;
            continue;
        }
        // The project comes before its main project for each user. Users A and B on subproject S
        // under M give A-S, A-M, B-S, B-M, with the question and the notification on the S entries
        // alone.
        assignments.push_back({user, project_nr, true, true});
        if (subproject)
            assignments.push_back({user, parent_project_nr, false, false});
    }
    return assignments;
}

int KLProjectTreeExtAssignUsers(void *owner, const QString &project_nr, const QString &pickedUsers,
                                TKLADConnection *adc)
{
    // Checked before the select, so that unusable input costs no database access.
    if (!KLIsGuidKeyText(project_nr) || pickedUsers.trimmed().isEmpty())
        return 0;
    const QString parent =
        KLModelFirstValue(adc, QStringLiteral("select parent_project_nr from projects where project_nr = :p"),
                          {{QStringLiteral("p"), project_nr}});
    int written = 0;
    // AssignUserToProject takes notify before askPricegroup, the reverse of the struct's order;
    // both are bool, so a swap would compile. An empty result counts as not written and the loop
    // goes on. The count is of assignments, not users: two users on a subproject can give 4.
    for (const TKLProjectTreeAssignment &a : KLProjectTreeExtAssignments(project_nr, parent, pickedUsers))
        if (!AssignUserToProject(owner, a.project_nr, a.user_nr, a.notify, a.askPricegroup, QString(), adc).isEmpty())
            ++written;
    return written;
}

// ---- files dropped on the tree

bool TKLProjectTreeDropTarget::usable() const
{
    return IsGUIDSet(project_nr) || IsGUIDSet(client_nr);
}

QString KLProjectTreeDropNoTargetText()
{
    return QStringLiteral("Sie müssen erst ein Projekt oder einen Kunden auswählen");
}

QString KLProjectTreeDropNoTargetCaption()
{
    return QStringLiteral("Projekt/Kunde wählen");
}

int KLProjectTreeExtDropFiles(void *owner, const std::vector<TKLProjectTreeDroppedFile> &files,
                              const std::function<TKLProjectTreeDropTarget()> &target,
                              const std::function<bool(const TKLProjectTreeDroppedFile &file,
                                                       const TKLProjectTreeDropTarget &target)> &dialog)
{
    // Asked once before the loop, so the message appears a single time however many files were
    // dropped. The target function must be callable, whereas an empty dialog function is tolerated
    // below and saves nothing.
    if (!target().usable()) {
        ShowMessageOwner(owner, KLProjectTreeDropNoTargetText(), KLProjectTreeDropNoTargetCaption(),
                         TMsgDlgType::mtInformation, QStringLiteral("icoInfo"));
        return 0;
    }
    int saved = 0;
    for (const TKLProjectTreeDroppedFile &file : files) {
        // a file moved or deleted since the drop adds nothing
        if (file.path.isEmpty() || !QFileInfo::exists(file.path)) {
            qCInfo(klProjectsTreeExtLog) << "dropped file no longer there:" << file.path;
            continue;
        }
        // a dialog before may have changed the selection
        const TKLProjectTreeDropTarget now = target();
        // Losing the selection midway ends the whole drop without a message; documents saved up to
        // then still count.
        if (!now.usable())
            break;
        if (dialog && dialog(file, now))
            ++saved;
    }
    return saved;
}

} // namespace kl
