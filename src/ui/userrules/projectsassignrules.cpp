/*
 * Turns one click in a project tree into box states and stored assignments, and prepares the SQL
 * and the start states for that tree. ProjectsAssignInitialStates sets the boxes from the project
 * keys a read returned. ProjectsAssignChecking compares the old state with the new one, so it has
 * to run before ProjectsAssignCheck, which overwrites the node's state. That call then starts a
 * ProjectsAssignCascade, which takes the wanted state from the node, writes through the writer and
 * calls itself for children or the parent. Nodes refer to one another by index, so the node list
 * must not be reordered or shortened while a cascade runs.
 */
#include "projectsassignrules.h"

#include "guidkeys.h"
#include "kl_notifier.h"
#include "modelsql.h"
#include "projecttreeenabling.h"
#include "rights.h"
#include "userprojects.h"
#include "workgroupprojects.h"

namespace kl {

namespace {

const QString kPaRemoveChildrenKey = QStringLiteral("{9A49E87F-49E2-4558-AEDD-A8D11CC13BC0}");
const QString kPaAddChildrenKey = QStringLiteral("{02A2C9DC-4A6E-43BD-872B-EDA951C776FD}");

// The kinds that stand for a project of their own and so can be written, loaded and counted. A
// client node is not among them: the cascade passes its state on to its children and writes
// nothing for it.
bool paIsProjectKind(TProjectNodeType type)
{
    return type == ntProject || type == ntSubProject || type == ntMainProject;
}

bool paKeysUsable(const QString &a, const QString &b)
{
    return KLIsGuidKeyText(a) && KLIsGuidKeyText(b);
}

// One check change and everything it pulls along. noAsk and eventsOn follow
// the list's flags of the same names; stopped ends the change for every
// target once the user said no.
class ProjectsAssignCascade {
public:
    // A caller's writer is recognised by its assign function alone. Such a writer has to supply
    // remove as well, because calling an empty std::function throws.
    ProjectsAssignCascade(TProjectsAssignTree &tree, const TProjectsAssignContext &context)
        : t(tree), c(context), w(context.writer.assign ? context.writer : ProjectsAssignDatabaseWriter(context))
    {
    }

    // Applies the state already stored in the node to the targets in turn. A nested call for a
    // child or parent runs through the whole target list itself, which is why callers set the new
    // state first and skip nodes that already have it.
    void doChecked(int index)
    {
        if (!t.nodes[index].hasCheckbox)
            return;
        bool asked = false;
        // The outermost call for a node sets and clears the mark. A nested call for the same node
        // must not clear it, or recompute could overwrite a state that is still being applied.
        const bool outer = !inProgress.contains(index);
        inProgress.insert(index);
        for (const QString &target : c.targets) {
            if (stopped)
                break;
            apply(index, target, asked);
        }
        if (outer)
            inProgress.remove(index);
    }

    bool stopped = false;
    bool failed = false;

private:
    TProjectsAssignNode &node(int i) { return t.nodes[i]; }

    // Tested per target, because a project that is no team project may be changeable for one
    // employee and not for the next.
    bool eligible(int child, const QString &target)
    {
        return node(child).hasCheckbox && ProjectsAssignMayChange(node(child), c, target);
    }

    // A node whose change is running keeps the state it is being given until
    // its cascade is done.
    void recompute(int i)
    {
        // The box follows the children unless one of these holds: no such node, a change in
        // progress, no children, no box, or a disabled state. The test for a negative index lets
        // recomputeUpwards pass on the parent of a root node without a check.
        if (i < 0 || inProgress.contains(i) || node(i).children.isEmpty() || !node(i).hasCheckbox || ProjectsAssignIsDisabled(node(i).state))
            return;
        node(i).state = ProjectsAssignChildState(t, i);
    }

    // Refreshes boxes two levels up, parent first, because the grandparent's state is computed
    // from the parent's new one. Nothing is written here.
    void recomputeUpwards(int i)
    {
        const int parent = node(i).parent;
        if (parent < 0)
            return;
        recompute(parent);
        recompute(node(parent).parent);
    }

    // Carries out the node's current state for one target. A client hands its state down, an
    // unchecked project is removed, a checked or mixed one is assigned. The asked flag belongs to
    // one doChecked call, so a yes given for the first target also covers the later ones.
    void apply(int i, const QString &target, bool &asked)
    {
        const TProjectNodeType type = node(i).nodetype;
        if (type == ntClient) {
            // Ticking a client is one decision for the whole group, so the questions of the
            // projects below are silenced. The old value comes back afterwards because this call
            // may itself be nested.
            const bool saved = noAsk;
            noAsk = true;
            asked = true;
            const TProjectsAssignState state = node(i).state;
            // A child already in the state was applied for every target.
            for (int child : node(i).children) {
                if (!eligible(child, target) || node(child).state == state)
                    continue;
                node(child).state = state;
                doChecked(child);
            }
            noAsk = saved;
            return;
        }
        if (!paIsProjectKind(type))
            return;
        // A project that may not be changed for this target loses its tick and gets the disabled
        // box before any write. The boxes above are recomputed, since a disabled child no longer
        // counts.
        if (!ProjectsAssignMayChange(node(i), c, target)) {
            node(i).state = klpasDisabledUnchecked;
            recomputeUpwards(i);
            return;
        }
        const QString project = node(i).project_nr;
        switch (node(i).state) {
        case klpasUnchecked: {
            // Asked before the first write for this node, so a no leaves its stored assignment and
            // those of its children as they were. The box goes back to checked and stopped keeps
            // the remaining targets from being handled.
            if (!node(i).children.isEmpty() && !noAsk && !asked
                && !AskYesNo(c.owner, kProjectsAssignRemoveChildrenQuestion, QStringLiteral("Unterprojekte entfernen"),
                             kPaRemoveChildrenKey)) {
                node(i).state = klpasChecked;
                stopped = true;
                return;
            }
            asked = true;
            // Children go first, then the project itself. While they are handled, this node is
            // marked as in progress, so their upward recompute leaves its state alone.
            for (int child : node(i).children) {
                if (eligible(child, target) && node(child).state != klpasUnchecked) {
                    node(child).state = klpasUnchecked;
                    doChecked(child);
                }
            }
            // A failed removal is reported through failed, while the box stays unchecked and the
            // loop over the targets goes on.
            if (!w.remove(project, target))
                failed = true;
            break;
        }
        case klpasChecked:
        case klpasMixed: {
            // The project is stored before children or parent are touched, so a failed write pulls
            // nothing else along.
            if (!w.assign(project, target)) {
                // The box shows what is stored: not assigned.
                failed = true;
                node(i).state = klpasUnchecked;
                break;
            }
            const int parent = node(i).parent;
            // An open parent is one that is not fully ticked. When the parent is being ticked and
            // passes that on, its state is already checked, so the child ends here and does not
            // start a change upwards again.
            const bool parentOpen = parent >= 0 && node(parent).hasCheckbox
                                    && (node(parent).state == klpasUnchecked || node(parent).state == klpasMixed);
            if (parent < 0 || !node(i).children.isEmpty() || !parentOpen) {
                // Passing the tick downwards is switched off when this node was ticked on behalf
                // of one of its children; otherwise one ticked subproject would bring its siblings
                // with it.
                if (eventsOn && !node(i).children.isEmpty()) {
                    const bool yes = noAsk || asked
                                     || AskYesNo(c.owner, kProjectsAssignAddChildrenQuestion,
                                                 QStringLiteral("Unterprojekte zuordnen"), kPaAddChildrenKey);
                    if (yes) {
                        asked = true;
                        for (int child : node(i).children) {
                            if (eligible(child, target) && node(child).state != klpasChecked) {
                                node(child).state = klpasChecked;
                                doChecked(child);
                            }
                        }
                    }
                }
            } else if (node(i).parent_project_nr != project
                       && (node(parent).nodetype == ntProject || node(parent).nodetype == ntMainProject)) {
                // A subproject without children also updates the project above it. This happens
                // without questions and without a way back down to the siblings, and both flags
                // are restored since an outer call may depend on them.
                const bool savedAsk = noAsk;
                const bool savedEvents = eventsOn;
                noAsk = true;
                eventsOn = false;
                const TProjectsAssignState state = ProjectsAssignChildState(t, parent);
                // Example: a parent is unchecked and the first of its two children gets ticked.
                // ChildState gives mixed, which differs from unchecked, so the parent becomes
                // mixed and its project is assigned for the targets too. On the next target the
                // parent is mixed already and is not written again. The climb ends there: the
                // parent has children, so its own apply does not enter this branch.
                if (!inProgress.contains(parent) && state != node(parent).state) {
                    node(parent).state = state;
                    doChecked(parent);
                }
                noAsk = savedAsk;
                eventsOn = savedEvents;
            }
            break;
        }
        default:
            break;
        }
        recomputeUpwards(i);
    }

    TProjectsAssignTree &t;
    const TProjectsAssignContext &c;
    TProjectsAssignWriter w;
    bool noAsk = false;
    bool eventsOn = true;
    // Indexes of nodes whose change is still running. It keeps recompute from altering them and a
    // child from starting its parent's change a second time.
    QSet<int> inProgress;
};

} // namespace

bool ProjectsAssignIsDisabled(TProjectsAssignState state)
{
    return state == klpasDisabledUnchecked || state == klpasDisabledChecked;
}

TProjectsAssignNode ProjectsAssignProjectNode(TProjectNodeType type, const QString &projectNr,
                                              const QString &parentProjectNr, bool teamproject,
                                              const QString &inchargeNr)
{
    TProjectsAssignNode n;
    n.nodetype = type;
    n.project_nr = projectNr;
    n.parent_project_nr = parentProjectNr;
    n.teamproject = teamproject;
    n.incharge_nr = inchargeNr;
    return n;
}

int TProjectsAssignTree::add(TProjectsAssignNode node, int parent)
{
    node.parent = parent;
    // The node may be a copy from another tree, whose child indexes would point to wrong nodes
    // here. Since a parent has to exist before its child is added, children get higher indexes
    // than their parents, and ProjectsAssignInitialStates depends on that.
    node.children.clear();
    nodes.append(node);
    const int index = int(nodes.size()) - 1;
    if (parent >= 0)
        nodes[parent].children.append(index);
    return index;
}

TProjectsAssignWriter ProjectsAssignDatabaseWriter(const TProjectsAssignContext &context)
{
    TProjectsAssignWriter w;
    // The lambdas copy the values they need instead of holding the context, so the writer does not
    // depend on the context's lifetime. The owner stays a plain pointer and has to live as long as
    // the writer is used.
    const bool notify = context.notifyUsers;
    const bool allUsers = context.assignToAllUsers;
    const void *owner = context.owner;
    if (context.mode == klamUser) {
        w.assign = [owner, notify](const QString &projectNr, const QString &userNr) {
            // An empty result counts as a failed assignment, hence the negation.
            return !AssignUserToProject(const_cast<void *>(owner), projectNr, userNr, notify, false, QString())
                        .isEmpty();
        };
        w.remove = [](const QString &projectNr, const QString &userNr) {
            return RemoveUserFromProject(projectNr, userNr);
        };
        return w;
    }
    const TKLWorkgroupMode mode = context.workgroupMode;
    w.assign = [notify, allUsers](const QString &projectNr, const QString &workgroupNr) {
        return AssignProjectToWorkgroup(projectNr, workgroupNr, notify, allUsers);
    };
    w.remove = [mode, allUsers](const QString &projectNr, const QString &workgroupNr) {
        // Both keys are tested before a transaction is opened; an unusable one counts as a failed
        // removal.
        if (!paKeysUsable(projectNr, workgroupNr))
            return false;
        return KLModelInTransaction([&](TKLADConnection *adc) {
            // In single-workgroup mode the workgroup is a column of the project, so removing means
            // writing the standard workgroup there. In the other modes the link row is kept and
            // marked with storniert. The listed values fill the question marks in order; the named
            // placeholders are not part of that list.
            const bool unlinked =
                mode == klwmSingleworkgroup
                    ? KLModelExec(adc,
                                  QStringLiteral("update projects set created_workgroup_nr = ?, lastchange = "
                                                 ":utcnow, LastChangeBy_Nr = :kluser_nr where project_nr = ?"),
                                  {kProjectsAssignStandardWorkgroup, projectNr})
                    : KLModelExec(adc,
                                  QStringLiteral("update workgroupprojects set storniert = :now, lastchange = "
                                                 ":utcnow where storniert is null and workgroup_nr = ? and "
                                                 "project_nr = ?"),
                                  {workgroupNr, projectNr});
            if (!unlinked || !allUsers)
                return unlinked;
            // Reached when the workgroup was unlinked and its members are to lose the project as
            // well. It uses the same connection as the first statement, so both belong to one
            // transaction.
            return KLModelExec(adc,
                               QStringLiteral("update userprojects set storniert = :now, lastchange = :utcnow where "
                                              "storniert is null and project_nr = ? and user_nr in (select "
                                              "wu.user_nr from workgroupusers wu where wu.workgroup_nr = ? and "
                                              "wu.storniert is null)"),
                               {projectNr, workgroupNr});
        });
    };
    return w;
}

TProjectsAssignState ProjectsAssignChildState(const TProjectsAssignTree &tree, int index)
{
    const TProjectsAssignNode &n = tree.nodes[index];
    // Example: children checked, unchecked and disabled give counted 2 and ticked 1, so the result
    // is mixed. A single mixed child gives ticked 0 and mixed 1, which is mixed too and not
    // unchecked.
    int counted = 0, ticked = 0, mixed = 0;
    for (int child : n.children) {
        const TProjectsAssignState s = tree.nodes[child].state;
        if (!tree.nodes[child].hasCheckbox || ProjectsAssignIsDisabled(s))
            continue;
        ++counted;
        if (s == klpasChecked)
            ++ticked;
        else if (s == klpasMixed)
            ++mixed;
    }
    // Also the way out for a node without children, which simply gets its own state back.
    if (counted == 0)
        return n.state;
    if (ticked == counted)
        return klpasChecked;
    if (ticked == 0 && mixed == 0)
        return klpasUnchecked;
    return klpasMixed;
}

bool ProjectsAssignInitialStates(TProjectsAssignTree &tree, const QSet<QString> &assignedProjectNrs,
                                 const QString &employeeNr, const std::function<bool(int visited)> &stop)
{
    int visited = 0;
    // Backwards, because add places children behind their parents. When a parent is reached, the
    // states its ChildState call reads are already set.
    for (int i = int(tree.nodes.size()) - 1; i >= 0; --i) {
        TProjectsAssignNode &n = tree.nodes[i];
        if (!n.hasCheckbox) {
        } else if (!n.children.isEmpty()) {
            // A node with children takes its box from them alone; whether its own project is among
            // the assigned keys plays no part.
            n.state = ProjectsAssignChildState(tree, i);
        } else if (paIsProjectKind(n.nodetype)) {
            const bool own = n.teamproject || KLSameKey(n.incharge_nr, employeeNr);
            bool assigned = false;
            // Compares with KLSameKey instead of looking the key up in the set, since a set lookup
            // would need exactly the same text.
            for (const QString &key : assignedProjectNrs)
                if (KLSameKey(key, n.project_nr)) {
                    assigned = true;
                    break;
                }
            n.state = assigned ? (own ? klpasChecked : klpasDisabledChecked)
                               : (own ? klpasUnchecked : klpasDisabledUnchecked);
        }
        ++visited;
        // After the first node there is nothing left to cut short, so stop is not asked there.
        // With five nodes it is asked after 1, 2, 3 and 4, and a false result means that at least
        // one node was not visited.
        if (i > 0 && stop && stop(visited))
            return false;
    }
    return true;
}

bool ProjectsAssignMayChange(const TProjectsAssignNode &node, const TProjectsAssignContext &context,
                             const QString &targetNr)
{
    if (node.teamproject)
        return true;
    // For a project that is no team project, the person in charge, the signed-in user and the
    // target have to be the same. In workgroup mode such a project is therefore refused for any
    // target.
    return context.mode == klamUser && IsGUIDSet(node.incharge_nr) && KLSameKey(node.incharge_nr, context.currentUserNr)
           && KLSameKey(node.incharge_nr, targetNr);
}

bool ProjectsAssignChecking(const TProjectsAssignTree &tree, int index, TProjectsAssignState newState,
                            const TProjectsAssignContext &context, bool hasWorkgroupList,
                            const QString &selectedWorkgroupNr)
{
    const TProjectsAssignNode &n = tree.nodes[index];
    // Needs the node's state from before the change; once newState is stored in the node, nothing
    // looks like a removal any more. The index is used without a range check and has to be valid.
    const bool removing = n.state != klpasUnchecked && newState == klpasUnchecked;
    if (context.workgroupMode != klwmMultiWorkgroup || context.mode != klamWorkgroup || !removing)
        return true;
    QString workgroup;
    if (hasWorkgroupList) {
        // Without a selected workgroup there is nothing to compare, so the user gets a notice but
        // the change is not held back.
        if (selectedWorkgroupNr.isEmpty()) {
            ShowMessageOwner(context.owner, QStringLiteral("Keine Arbeitsgruppe ausgewählt."), QString(),
                             TMsgDlgType::mtInformation);
            return true;
        }
        workgroup = selectedWorkgroupNr;
    } else if (!context.masterWorkgroupNr.isEmpty()) {
        workgroup = context.masterWorkgroupNr;
    } else if (!context.targets.isEmpty()) {
        workgroup = context.targets.first();
    }
    // The workgroup compared comes from the list selection if there is a list, else from the
    // master workgroup, else from the first target. Further targets are not compared.
    if (IsGUIDSet(workgroup) && KLSameKey(workgroup, n.mainworkgroup_nr)) {
        ShowMessageOwner(context.owner, kProjectsAssignMainWorkgroupMessage, QStringLiteral("Eingabeprüfung"), TMsgDlgType::mtError);
        return false;
    }
    return true;
}

bool ProjectsAssignCheck(TProjectsAssignTree &tree, int index, TProjectsAssignState newState,
                         const TProjectsAssignContext &context)
{
    if (index < 0 || index >= tree.nodes.size() || !tree.nodes[index].hasCheckbox)
        return false;
    const TProjectsAssignState before = tree.nodes[index].state;
    const QString right = QString::fromUtf16(context.mode == klamUser ? projecttreerights::AssignUser
                                                                      : projecttreerights::AssignWorkgroups);
    // The database writer needs the right of the mode; a writer of the
    // caller's own decides itself.
    if (!context.writer.assign && !KLHasRight(right))
        return false;
    if (context.mode == klamUser && context.targets.isEmpty()) {
        ShowErrorBox(kProjectsAssignNoUserMessage);
        return false;
    }
    if (context.targets.isEmpty())
        return false;
    // The cascade reads the wanted state from the node, so it has to be stored before doChecked
    // runs.
    tree.nodes[index].state = newState;
    ProjectsAssignCascade cascade(tree, context);
    cascade.doChecked(index);
    const TProjectsAssignState after = tree.nodes[index].state;
    // The cascade may have reset the node itself, so the final state counts as well. A failed
    // assignment of an unchecked node ends unchecked, equal to before, and gives false.
    return !cascade.stopped && !cascade.failed && after != before && !ProjectsAssignIsDisabled(after);
}

int ProjectsAssignCountChecked(const TProjectsAssignTree &tree)
{
    int n = 0;
    // Projects whose assignment is shown as disabled are left out, even when they are assigned.
    for (const TProjectsAssignNode &node : tree.nodes)
        if (paIsProjectKind(node.nodetype) && (node.state == klpasChecked || node.state == klpasMixed))
            ++n;
    return n;
}

QString ProjectsAssignCountText(int total, int checked)
{
    return QStringLiteral("Anzahl Projekte: %1 / Zugeordnete Projekte: %2").arg(total).arg(checked);
}

QStringList ProjectsAssignFilterTokens(const QString &list)
{
    // Order and duplicates are kept. Callers that take the first entry get the first usable key,
    // which need not be the first token of the list.
    QStringList keys;
    for (const QString &token : list.split(u';', Qt::SkipEmptyParts)) {
        const QString key = token.trimmed();
        if (KLIsGuidKeyText(key))
            keys.append(key);
    }
    return keys;
}

TProjectsAssignFilter ProjectsAssignFilterSQL(const TProjectsAssignFilterInput &in)
{
    // Collects conditions and their values side by side, so that a placeholder in the text has its
    // value in params. The assignment filter uses the first key of its list, the visibility part
    // below uses the whole employee list.
    TProjectsAssignFilter out;
    QStringList conditions;
    const QStringList users = ProjectsAssignFilterTokens(in.filterUserNrs);
    const QStringList workgroups = ProjectsAssignFilterTokens(in.filterWorkgroupNrs);
    if (in.mode == klamWorkgroup && !workgroups.isEmpty()) {
        out.teamOnly = true;
        // Added before it is known whether a condition will use it. With klpafmAll none does, and
        // the list is cleared again; that is possible because nothing else has been added up to
        // here.
        out.params.append({QStringLiteral("pa_wg"), workgroups.first()});
        const bool single = in.workgroupMode == klwmSingleworkgroup;
        if (in.filterMode == klpafmAlreadyAssigned)
            conditions << (single ? QStringLiteral("p.created_workgroup_nr = :pa_wg")
                                  : QStringLiteral("exists (select 1 from workgroupprojects pa_wp where "
                                                   "pa_wp.project_nr = p.project_nr and pa_wp.workgroup_nr = :pa_wg "
                                                   "and pa_wp.storniert is null)"));
        else if (in.filterMode == klpafmNotAssigned)
            conditions << (single ? QStringLiteral("p.created_workgroup_nr <> :pa_wg")
                                  : QStringLiteral("not exists (select 1 from workgroupprojects pa_wp where "
                                                   "pa_wp.project_nr = p.project_nr and pa_wp.workgroup_nr = :pa_wg "
                                                   "and pa_wp.storniert is null)"));
        else
            out.params.clear();
    }
    if (in.mode == klamUser && !users.isEmpty()) {
        const QString exists = QStringLiteral("exists (select 1 from userprojects pa_up where pa_up.project_nr = "
                                              "p.project_nr and pa_up.user_nr = :pa_us and pa_up.storniert is null)");
        if (in.filterMode == klpafmAlreadyAssigned)
            conditions << exists;
        else if (in.filterMode == klpafmNotAssigned)
            conditions << QStringLiteral("not ") + exists;
        if (in.filterMode != klpafmAll)
            out.params.append({QStringLiteral("pa_us"), users.first()});
    }
    // What the employees of the filter may see through their workgroups.
    if (!users.isEmpty() && in.workgroupModeActive && (in.visibility == klvmOwn || in.visibility == klvmWorkgroup)) {
        // One placeholder per employee: two keys give ":pa_vu0, :pa_vu1" in the text and two
        // entries in params. The keys themselves do not enter the SQL text.
        QStringList marks;
        for (int i = 0; i < users.size(); ++i) {
            const QString name = QStringLiteral("pa_vu%1").arg(i);
            marks << QLatin1Char(':') + name;
            out.params.append({name, users[i]});
        }
        const QString in_users = marks.join(QStringLiteral(", "));
        if (in.workgroupMode == klwmSingleworkgroup) {
            conditions << QStringLiteral("p.created_workgroup_nr in (select pa_u.mainworkgroup_nr from users pa_u "
                                         "where pa_u.user_nr in (%1) and pa_u.storniert is null and exists (select 1 "
                                         "from workgroupusers pa_m where pa_m.user_nr = pa_u.user_nr and "
                                         "pa_m.storniert is null))")
                              .arg(in_users);
        } else {
            // The exists bracket stays open here, so that the master workgroup can still be added
            // inside the subquery. It is closed when the condition is stored.
            QString sql = QStringLiteral("exists (select 1 from workgroupprojects pa_vp, workgroupusers pa_vm where "
                                         "pa_vp.project_nr = p.project_nr and pa_vp.storniert is null and "
                                         "pa_vm.workgroup_nr = pa_vp.workgroup_nr and pa_vm.storniert is null and "
                                         "pa_vm.user_nr in (%1)")
                              .arg(in_users);
            if (KLIsGuidKeyText(in.masterWorkgroupNr)) {
                sql += QStringLiteral(" and pa_vp.workgroup_nr = :pa_mwg");
                out.params.append({QStringLiteral("pa_mwg"), in.masterWorkgroupNr});
            }
            conditions << sql + QLatin1Char(')');
        }
    }
    // Two conditions become "(a) and (b)". The brackets keep an or within one condition from
    // spreading to the next; with no condition the text stays empty.
    if (!conditions.isEmpty())
        out.sql = QLatin1Char('(') + conditions.join(QStringLiteral(") and (")) + QLatin1Char(')');
    return out;
}

QSet<QString> ProjectsAssignReadAssigned(TqvKLAssignmode mode, TKLWorkgroupMode workgroupMode,
                                         const QString &targetNrs)
{
    const QStringList targets = ProjectsAssignFilterTokens(targetNrs);
    // A list without a usable key gives an empty set and no query is run.
    if (targets.isEmpty())
        return {};
    QString sql;
    if (mode == klamUser)
        sql = QStringLiteral("select project_nr from userprojects where user_nr = :pa_t and storniert is null");
    else if (workgroupMode == klwmSingleworkgroup)
        sql = QStringLiteral("select project_nr from projects where created_workgroup_nr = :pa_t and storniert is null");
    else
        sql = QStringLiteral("select project_nr from workgroupprojects where workgroup_nr = :pa_t and storniert is "
                             "null");
    const QStringList keys = KLModelFirstColumn(nullptr, sql, {{QStringLiteral("pa_t"), targets.first()}});
    return QSet<QString>(keys.begin(), keys.end());
}

} // namespace kl
