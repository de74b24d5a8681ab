#pragma once
// Keeping a read project list current and describing it, without widgets:
// what the list does on an item-changed broadcast, which keys its expanded
// nodes leave for the next read and which nodes a restore expands, the
// statement of the project manager's check marks, the blinking running
// project, the texts summing up the projects below a node (kept per node
// until the next read or refresh), and the texts of the active filters and
// the grouping.

#include "klitemchanged.h"
#include "projectsnodes.h"
#include "projecttreetypes.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace kl {

// ---- the item-changed broadcast

enum class TKLProjectsChangeAction : quint8 {
    Nothing, Reread, GotoProject, DeleteProject, DisplayStatus, UpdateUserdefs, RefreshProject,
    GotoClient, DeleteClient, RefreshClient
};
struct TKLProjectsChangeReaction {
    TKLProjectsChangeAction action = TKLProjectsChangeAction::Nothing;
    bool reSort = false;
    bool selectItem = false;
    bool clearSelection = false;
};
// The list's answer to a broadcast; nothing unless it is initialised and
// visible and the change is not handled yet.
TKLProjectsChangeReaction KLProjectsItemChangedReaction(TKLItemType itemtype, TKLItemChangedState itemstate,
                                                        const QString &guid_nr, bool initialized, bool visible);

// ---- the expansion state

// The key an expanded node leaves (empty: none): its project, else a client's
// key, else its group key.
QString KLProjectsExpansionKey(const TProjectRec &rec);
// The keys of the expanded nodes below the root, in tree order.
QSet<QString> KLProjectsExpandedKeys(const TVirtualNode *root);
// Whether a restore expands the node (with its parents): its project is in
// the set or runs, or it is a group or client node whose key is in the set.
bool KLProjectsNodeExpands(const TProjectRec &rec, const QSet<QString> &keys, const QString &runningProject_nr);
// The nodes a restore expands, in tree order.
std::vector<PVirtualNode> KLProjectsNodesToExpand(TVirtualNode *root, const QSet<QString> &keys,
                                                  const QString &runningProject_nr);

// ---- the project manager's check marks

// The user whose marks are read: the first ";" token of the master user, or
// in a single-user installation the signed-in user; empty: none.
QString KLProjectsCheckMarksUser(const QString &masterUser_Nr, bool singleUser, const QString &currentUser_Nr);
// The projects in the user's menu (bound key; empty SQL for a key that is no GUID).
QString KLProjectsCheckMarksSQL(const QString &user_nr, TKLBoundValues &params);

// ---- the running project

// Sets nodeblinking of the nodes in tree order up to the first project-level
// node of the running project; that node (nullptr: none, every flag then set).
PVirtualNode KLProjectsMarkBlinking(TVirtualNode *root, const QString &runningProject_nr);

// ---- the projects below a node

// "Aktiv(3), Abgeschlossen(1)": per state of the project-level descendants.
QString KLProjectsStatesTextOfChildren(const TVirtualNode *node);
// The node's own contact and, in brackets, the other contacts below it.
QString KLProjectsContactnamesTextOfChildren(const TVirtualNode *node);
// The node's persons in charge and, in brackets, the others below it.
QString KLProjectsInChargeTextOfChildren(const TVirtualNode *node);

// The three texts of a node, each made once until the cache is cleared
// (every read, refresh and recomputation of the sums clears it).
class TKLProjectsChildTexts {
public:
    enum Kind { States, Contactnames, InCharge };
    QString text(const TVirtualNode *node, Kind kind);
    void clear() { m_cache.clear(); }
    int size() const { return int(m_cache.size()); }

private:
    struct Entry {
        std::array<QString, 3> texts;
        std::array<bool, 3> made{};
    };
    QHash<const TVirtualNode *, Entry> m_cache;
};

// ---- the filter and grouping texts

bool KLProjectsHasFilter(const TKLProjectsFilter &filter);
QString KLProjectsFilterStatusText(const TFilterProjectStates &states);
QString KLProjectsFilterAccountmodeText(TFilterAccountmodes mode);
QString KLProjectsFilterLastTimestampAfterText(TqvKLFilterLastTimestampAfter filter);
QString KLProjectsFilterPriorityText(const TKLPriorities &priorities);
// The names of the filter's project types that are GUIDs and name a live,
// active type (typeNames: key -> name of those), in the filter's order.
QString KLProjectsFilterProjecttypeText(const QString &filterProjectType_Nr, const QHash<QString, QString> &typeNames);
// The non-empty filter texts each as "[text]", separated by a blank.
QString KLProjectsFilterTextSimple(const TKLProjectsFilter &filter, const QHash<QString, QString> &typeNames);
// The statement of the live, active project types by key.
QString KLProjectsTypeNamesSQL();
// The caption of the grouping, without "&".
QString KLProjectsGroupByText(TqvKLTreeProjectsGroupBy groupBy, const QStringList &userfieldCaptions);

} // namespace kl
