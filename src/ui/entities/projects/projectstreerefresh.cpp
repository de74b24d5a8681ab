// Keeping the project list current and describing it: the answer to the
// item-changed broadcast, the expansion kept over a read, the project
// manager's check marks, the blinking running project, the filter texts and
// the texts of the projects below a node.

#include "projectstree.h"

#include "projectsrefresh.h"

#include "dbfactory.h"
#include "guidkeys.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klrunningentry.h"
#include "sysconfiguration.h"
#include "configuration.h"

#include <QLoggingCategory>

namespace kl {

Q_DECLARE_LOGGING_CATEGORY(klProjectsLog)

void TqvKLTreeProjects::ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                                    const QString &, const TKLItemChangedReceiver *)
{
    // The tree counts as visible only if it and every parent up to the window are visible.
    bool visible = true;
    for (const QWidget *w = this; w; w = w->parentWidget())
        if (!w->isVisible())
            visible = false;
    const TKLProjectsChangeReaction r =
        KLProjectsItemChangedReaction(itemtype, itemstate, guid_nr, IsInitialized(), visible);
    using A = TKLProjectsChangeAction;
    switch (r.action) {
    case A::Nothing: break;
    case A::Reread: Read(QString()); break;
    case A::GotoProject:
        ClearSelection();
        SelectProjectNode(guid_nr);
        break;
    case A::DeleteProject:
        // The child texts are dropped before the node goes, and the sums are renewed after it, so
        // the footer no longer includes the deleted project.
        if (PVirtualNode node = FindProjectNode(guid_nr)) {
            m_childTexts.clear();
            DeleteNodeAndFocusNext(node, true);
            RecalcFooterTotal(true);
        }
        break;
    case A::DisplayStatus: DisplayStatus(); break;
    case A::UpdateUserdefs: UpdateColumnHeaderUserdefs(); break;
    case A::RefreshProject: AddProjectEntry(guid_nr, r.reSort, r.selectItem, r.clearSelection); break;
    case A::GotoClient:
        ClearSelection();
        if (PVirtualNode node = FindClientNode(guid_nr)) {
            ExpandParents(node);
            SetFocusedNode(node);
            SetSelected(node, true);
        }
        break;
    case A::DeleteClient:
        if (PVirtualNode node = FindClientNode(guid_nr)) {
            m_childTexts.clear();
            DeleteNodeAndFocusNext(node, true);
            RecalcFooterTotal(true);
        }
        break;
    case A::RefreshClient: AddClientEntry(guid_nr, r.reSort, r.selectItem, r.clearSelection); break;
    }
}

void TqvKLTreeProjects::SaveExpansionState(QStringList &list)
{
    // A QSet has no order, so it serves only as the test for which keys count. The walk below
    // supplies the order, and keys that are empty or already listed are skipped.
    const QSet<QString> keys = KLProjectsExpandedKeys(Model()->root());
    // in tree order, for the stored text
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (const TProjectRec *rec = Rec(n); rec && Expanded(n))
            if (const QString key = KLProjectsExpansionKey(*rec); !key.isEmpty() && keys.contains(key) && !list.contains(key))
                list.append(key);
}

QString TqvKLTreeProjects::RunningProject() const
{
    return RunningProjectProvider ? RunningProjectProvider() : KLRunningEntry().ActiveProject_nr;
}

// Opens the listed nodes together with their parents. An empty list, as after the first read,
// falls back on the stored state. The running project is passed on too and can influence which
// nodes are opened.
void TqvKLTreeProjects::RestoreExpansionState(const QStringList &list)
{
    QStringList keys = list;
    if (keys.isEmpty())
        keys = StoredExpansionState();
    QSet<QString> set;
    for (const QString &k : keys)
        set.insert(KLIsGuidKeyText(k) ? k.toUpper() : k);
    for (PVirtualNode node : KLProjectsNodesToExpand(Model()->root(), set, RunningProject()))
        ExpandNodeAndParents(node);
}

// Sets the check marks from the database once the nodes exist. It leaves the tree as it is if
// project assignments are off, no user applies, the read was aborted or the query fails.
void TqvKLTreeProjects::ReadCheckBoxesProjectManager()
{
    const TSysConfiguration *sys = KLSysConfiguration();
    if (!sys || !sys->UseProjectAssignments)
        return;
    const QString user = KLProjectsCheckMarksUser(View.MasterUser_Nr, KLIsSingleUser(), KLCurrentUserNr());
    if (user.isEmpty() || ReadingAborted)
        return;
    TKLBoundValues params;
    const QString sql = KLProjectsCheckMarksSQL(user, params);
    if (sql.isEmpty())
        return;
    QSet<QString> inMenu;
    try {
        const auto query = KLDBOpenSQLForward(sql, params, true, nullptr);
        // Upper case here and in the lookup below makes the comparison independent of the case in
        // the database.
        for (query->First(); !query->Eof(); query->Next())
            inMenu.insert(query->Fields(0).AsString().toUpper());
    } catch (const std::exception &e) {
        qCInfo(klProjectsLog) << "check marks not read:" << e.what();
        return;
    }
    // Until the method ends the tree sends no signals, so marks set here are not reported to
    // listeners as changes.
    const QSignalBlocker block(this);
    std::vector<PVirtualNode> order;
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        order.push_back(n);
    // Backwards means children before parents: for client A with projects 1 and 2 the order is 2,
    // 1, A. A client's mark is derived from its children, so theirs must be final by then.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const TProjectRec *rec = Rec(*it);
        if (!rec)
            continue;
        // A client without children has nothing to derive a mark from and goes to the test below.
        // Projects not found in the set are not unchecked; they keep the mark they have.
        if (rec->Nodetype == ntClient && (*it)->hasChildren())
            SetCheckState(*it, CheckChildCheckMarksForCheckstate(*it));
        else if (!rec->project_nr.isEmpty() && inMenu.contains(rec->project_nr.toUpper()))
            SetCheckState(*it, csCheckedNormal);
    }
}

// Returns true only if a node for the running project was marked and a repaint requested; false if
// blinking is switched off or no such node was found.
bool TqvKLTreeProjects::CheckItems()
{
    const TConfiguration *config = KLConfiguration();
    if (!config || !config->BlinkIconWhenRunning)
        return false;
    PVirtualNode node = KLProjectsMarkBlinking(Model()->root(), RunningProject());
    if (!node)
        return false;
    Model()->nodeChanged(node);
    viewport()->update();
    return true;
}

// Renews the captions of the ten user-defined columns. Read calls it each time, so changed
// captions appear at the latest with the next read.
void TqvKLTreeProjects::UpdateColumnHeaderUserdefs()
{
    const TKLProjectsEnv env = Env();
    for (int n = 1; n <= 10; ++n)
        SetColumnCaption(KLProjectsUserdefHeaderColumn(n), KLProjectsUserfield(env.userfieldCaptions, n).caption);
}

bool TqvKLTreeProjects::HasFilter() const
{
    return KLProjectsHasFilter(View);
}

QString TqvKLTreeProjects::FilterStatusText() const
{
    return KLProjectsFilterStatusText(View.FilterStatus);
}

QString TqvKLTreeProjects::FilterAccountmodeText() const
{
    return KLProjectsFilterAccountmodeText(View.FilterAccountMode);
}

QString TqvKLTreeProjects::FilterLastTimestampAfterText() const
{
    return KLProjectsFilterLastTimestampAfterText(View.FilterLastTimestampAfter);
}

// Maps the type key in upper case to its name, so lookups must use upper case too. Without a type
// filter no query is run; after an error the names read so far are returned.
QHash<QString, QString> TqvKLTreeProjects::ProjectTypeNames() const
{
    QHash<QString, QString> names;
    if (View.FilterProjectType_Nr.isEmpty())
        return names;
    try {
        const auto query = KLDBOpenSQLForward(KLProjectsTypeNamesSQL(), {}, true, nullptr);
        for (query->First(); !query->Eof(); query->Next())
            names.insert(query->Fields(1).AsString().toUpper(), query->Fields(0).AsString());
    } catch (const std::exception &e) {
        qCInfo(klProjectsLog) << "project types not read:" << e.what();
    }
    return names;
}

// Each call fetches the type names anew when a type filter is set, so it is not meant for frequent
// calls such as painting; the same goes for FilterProjecttypeText.
QString TqvKLTreeProjects::FilterTextSimple() const
{
    return KLProjectsFilterTextSimple(View, ProjectTypeNames());
}

QString TqvKLTreeProjects::FilterPriorityText() const
{
    return KLProjectsFilterPriorityText(View.FilterPriority);
}

QString TqvKLTreeProjects::FilterProjecttypeText() const
{
    return KLProjectsFilterProjecttypeText(View.FilterProjectType_Nr, ProjectTypeNames());
}

QString TqvKLTreeProjects::GroupByText() const
{
    return KLProjectsGroupByText(View.GroupBy, Env().userfieldCaptions);
}

// This and the two methods below read through m_childTexts, which is asked by node pointer. Code
// that adds, changes or deletes nodes therefore has to call m_childTexts.clear(), as the reading
// and deleting methods do.
QString TqvKLTreeProjects::GetProjectStatesTextFromChildNotes(const TVirtualNode *node)
{
    return m_childTexts.text(node, TKLProjectsChildTexts::States);
}

QString TqvKLTreeProjects::GetContactnamesTextFromChildNotes(const TVirtualNode *node)
{
    return m_childTexts.text(node, TKLProjectsChildTexts::Contactnames);
}

QString TqvKLTreeProjects::GetInChargeTextFromChildNotes(const TVirtualNode *node)
{
    return m_childTexts.text(node, TKLProjectsChildTexts::InCharge);
}

} // namespace kl
