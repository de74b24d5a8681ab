// Projects and users dropped on the project tree.

#include "projecttreedrops.h"

#include "projectsnodes.h"

#include "guidkeys.h"
#include "kl_notifier.h"
#include "kladquery.h"
#include "projectcopy.h"
#include "projectops.h"
#include "userprojects.h"

#include <optional>

namespace kl {

namespace r = projecttreerights;

namespace {

// The count of the statement over the project's key; none after a database error.
std::optional<int> countOf(const QString &sql, const QString &project_nr)
{
    // An unusable key also gives none, so copyOnto stops instead of taking the project for one
    // without tasks or users.
    if (!KLKeyUsable(project_nr, u"Projekt kopieren", TKLKeyUse::MustBeSet))
        return std::nullopt;
    try {
        // One key is bound under two names because the statements compare it in two places; a
        // statement passed here has to use both :p_one and :p_two.
        const auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("p_one"), project_nr},
                                               {QStringLiteral("p_two"), project_nr}},
                                         true);
        // No query object or no row counts as 0, which differs from none: 0 lets the copy go on
        // without a question, none ends it.
        return q && !q->Eof() ? q->Fields(0).AsInteger() : 0;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// Whether the count's question (when there is anything to count) is answered yes.
bool askCopyAlong(void *owner, int count, const QString &text, const QString &caption, const QString &key)
{
    // The count is tested first, so with 0 no dialog appears and the answer is no. The text needs
    // a %1 for the count: 3 tasks give "Sollen die 3 Aufgaben ...".
    return count > 0
           && AskYesNoQuestion(owner, text.arg(count), caption, TMsgDlgType::mtConfirmation,
                               QStringLiteral("icoQuestion"), mrYes, key);
}

// Move or copy, asked once for the whole drop; none for cancel.
std::optional<bool> moveOrAsk(void *owner, TKLProjectDropMode mode)
{
    // A fixed mode answers without a dialog: true means move, false means copy.
    if (mode != TKLProjectDropMode::Ask)
        return mode == TKLProjectDropMode::Move;
    return AskMoveOrCopyProject(owner, QStringLiteral("icoQuestion"));
}

// The copy of the project under the row's project for the row's client; its key, empty when none was made.
QString copyOnto(void *owner, const TProjectRec &source, const TProjectRec &target)
{
    // Counts the project's own tasks and those of projects directly below it, not deeper ones.
    // Templates and cancelled tasks (storniert set) stay out, as does a task whose istemplate is
    // null, since null <> 1 is not true in SQL.
    const std::optional<int> tasks = countOf(
        QStringLiteral("select count(*) from todo td, projects p where (td.project_nr = :p_one or "
                       "p.parent_project_nr = :p_two) and td.istemplate <> 1 and td.storniert is null and "
                       "td.project_nr = p.project_nr "),
        source.project_nr);
    const std::optional<int> users = countOf(
        QStringLiteral("select count(*) from userprojects up where (up.project_nr = :p_one or up.project_nr = "
                       ":p_two) and up.storniert is null "),
        source.project_nr);
    // Both counts are fetched before the first question, so a failed count ends the copy before
    // the user has answered anything.
    if (!tasks || !users)
        return QString();
    const bool copyTasks = askCopyAlong(owner, *tasks, QStringLiteral("Sollen die %1 Aufgaben ebenfalls dupliziert "
                                                                      "werden?"),
                                        QStringLiteral("Aufgaben duplizieren"),
                                        QStringLiteral("{4B5BE4B0-70DB-470A-BA2D-5C5F28593455}"));
    const bool copyUsers = askCopyAlong(owner, *users, QStringLiteral("Sollen die %1 Mitarbeiterzuordnungen "
                                                                      "ebenfalls kopiert werden?"),
                                        QStringLiteral("Mitarbeiter zuweisen"),
                                        QStringLiteral("{8BB0F774-08D6-4626-8916-697A270C3125}"));
    QString copy;
    if (!CopyProject(owner, source.project_nr, target.project_nr, target.client_nr,
                     KLProjectTreeCopyName(source, target), copyTasks, copyUsers, copy))
        return QString();
    return copy;
}

} // namespace

// The total row never drags, and a master group drags only while the tree groups by user. What is
// left drags freely except in the kldmprAssignProjects display, where dropAllowedExternal decides.
bool KLProjectTreeDragAllowed(const TProjectRec &rec, const TKLProjectTreeLook &look, bool dropAllowedExternal)
{
    if (rec.Nodetype == ntProjectTotal)
        return false;
    if (rec.Nodetype == ntMasterGroup && look.tree.filter.GroupBy != klgbprUser)
        return false;
    return look.tree.filter.Displaymode != kldmprAssignProjects || dropAllowedExternal;
}

bool KLProjectTreeProjectDropAllowed(const TProjectRec &dragged, const TProjectRec *target,
                                     const TKLProjectTreeLook &look)
{
    if (look.tree.readOnly || !look.rights.has(r::ProjectEdit) || !KLIsProjectLevel(dragged.Nodetype))
        return false;
    // Empty space (null), a client and the total row take any dragged node that passed the check
    // above; the narrower node types below apply only to project rows.
    if (!target || target->Nodetype == ntClient || target->Nodetype == ntProjectTotal)
        return true;
    // a project or subproject under another project or main project
    return (dragged.Nodetype == ntProject || dragged.Nodetype == ntSubProject)
           && (target->Nodetype == ntProject || target->Nodetype == ntMainProject)
           && !KLSameKey(target->project_nr, dragged.project_nr);
}

// The suffix is left out only when both the parent project and the client differ. A project of
// client A copied to a row of client A under another main project is still named "X - Kopie"; with
// another client as well it stays "X".
QString KLProjectTreeCopyName(const TProjectRec &source, const TProjectRec &target)
{
    // projectname is only the fallback for an empty projectnameoriginal.
    const QString name = source.projectnameoriginal.isEmpty() ? source.projectname : source.projectnameoriginal;
    const bool elsewhere = !KLSameKey(source.parent_project_nr, target.parent_project_nr)
                           && !KLSameKey(source.client_nr, target.client_nr);
    return elsewhere ? name : name + QStringLiteral(" - Kopie");
}

// Handles each source on its own: one that is refused or fails is skipped and the rest go on. done
// therefore means at least one succeeded, and select_nr holds the key of the last that did.
TKLProjectDropResult KLProjectTreeDropProjects(void *owner, const std::vector<TProjectRec> &sources,
                                               const TProjectRec *target, TKLProjectDropMode mode,
                                               const TKLProjectTreeLook &look)
{
    TKLProjectDropResult result;
    // Checked before moveOrAsk, so a user who may not edit is not asked to choose between move and
    // copy.
    if (look.tree.readOnly || !look.rights.has(r::ProjectEdit))
        return result;
    // the footer takes a project as empty space does
    const TProjectRec *row = target && target->Nodetype != ntProjectTotal ? target : nullptr;
    // Preset because a drop on empty space or the footer asks nothing and always moves, even when
    // mode says copy.
    std::optional<bool> move = true;
    if (row) {
        move = moveOrAsk(owner, mode);
        // Cancel leaves before the loop, so no source has been touched.
        if (!move)
            return result;
    }
    for (const TProjectRec &source : sources) {
        // The check gets target, not row: it accepts the total row just as it accepts null, so
        // both lead to the branch without a row.
        if (!KLIsProjectLevel(source.Nodetype) || !KLProjectTreeProjectDropAllowed(source, target, look))
            continue;
        if (!row) {
            // Both the main project and the client are passed empty here, as there is no row to
            // take them from.
            if (MoveProjectToParent(owner, source.project_nr, QString(), QString())) {
                result.done = true;
                result.select_nr = source.project_nr;
            }
        } else if (*move) {
            // a client row has no main project: the project becomes one of the client's
            const QString main = row->Nodetype == ntClient ? QString() : row->parent_project_nr;
            if (MoveProjectToParent(owner, source.project_nr, main, row->client_nr)) {
                result.done = true;
                result.select_nr = source.project_nr;
            }
        } else if (const QString copy = copyOnto(owner, source, *row); !copy.isEmpty()) {
            result.done = true;
            // Selects the new copy, whereas the move branches select the source itself.
            result.select_nr = copy;
        }
    }
    return result;
}

// A wrong row, a read-only tree or a missing right is refused silently; only a project that is no
// team project gets a message.
bool KLProjectTreeDropUsers(void *owner, const TProjectRec &target, const QStringList &user_nrs,
                            const TKLProjectTreeLook &look)
{
    if (!KLIsProjectLevel(target.Nodetype) || look.tree.readOnly || !look.rights.has(r::AssignUser))
        return false;
    if (!target.teamproject) {
        ShowMessageOwner(owner, QStringLiteral("Dieses Projekt ist kein Teamprojekt!"),
                         QStringLiteral("Zuweisung nicht möglich."), TMsgDlgType::mtInformation,
                         QStringLiteral("icoInfo"));
        return false;
    }
    // Becomes true with the first assignment that returns a key and stays true, so a partly
    // successful drop reports true. Unusable keys are skipped before AssignUserToProject is
    // called.
    bool assigned = false;
    for (const QString &user : user_nrs)
        if (KLKeyUsable(user, u"Mitarbeiter zuordnen", TKLKeyUse::MustBeSet)
            && !AssignUserToProject(owner, target.project_nr, user, true).isEmpty())
            assigned = true;
    return assigned;
}

// The target row decides between moving and copying. TimestampEdit is required for both, and a
// user row needs TimestampAdd on top: with the edit right alone, a drop on a user gives None.
TKLProjectTimestampsDrop KLProjectTreeTimestampsDrop(const TProjectRec &target, const TKLProjectTreeLook &look)
{
    if (look.tree.readOnly || !look.rights.has(r::TimestampEdit))
        return TKLProjectTimestampsDrop::None;
    // A project row without Timeaccount or without a key falls through to None, since the next
    // test accepts only user rows.
    if (KLIsProjectLevel(target.Nodetype) && target.Timeaccount && IsGUIDSet(target.project_nr))
        return TKLProjectTimestampsDrop::MoveToProject;
    if (target.Nodetype == ntUser && look.rights.has(r::TimestampAdd) && IsGUIDSet(target.user_nr))
        return TKLProjectTimestampsDrop::CopyToUser;
    return TKLProjectTimestampsDrop::None;
}

} // namespace kl
