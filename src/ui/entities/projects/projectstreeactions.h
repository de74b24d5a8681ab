#pragma once
// The project tree's nodes as the commands of the selection see them (the
// records of the selected and of a project's nodes, removing, focusing and
// moving nodes), and the hooks of the parts that open the project dialog and
// print through the tree with actions: unset, they answer "cancelled" and
// nothing is written.

#include "projecttreeselection.h"

#include "kl_hook.h"
#include "projectops.h"

#include <QString>

#include <functional>

class QMimeData;
class QObject;
class QWidget;

namespace kl {

class TqvKLTreeProjects;

// The project dialog for the key (empty: a new project below the parent
// key, which may be empty too); true when the dialog saved, the key is then
// the project's. Unset: cancelled.
using TKLProjectsDialogHook = std::function<bool(QWidget *owner, QString &project_nr, const QString &parent_nr)>;
THookSlot<TKLProjectsDialogHook> &KLProjectsDialogHook();

// The print of the project (or client) with the key through the tree with
// actions, with or without preview. Unset: cancelled.
using TKLProjectsPrintHook = std::function<bool(TqvKLTreeProjects &tree, const QString &guid_nr, bool preview)>;
TTestHookSlot<TKLProjectsPrintHook> &KLProjectsPrintHook();

// What is dropped on a project, user or client row that this tree does not
// take itself: time entries, project items, documents and tasks, whose lists
// fill it (copy: Ctrl was held). Unset: the drop is refused and the tree stays
// as it is.
using TKLProjectsForeignDropHook = std::function<bool(TqvKLTreeProjects &tree, QObject *source,
                                                      const QMimeData &data, const TProjectRec &target, bool copy)>;
THookSlot<TKLProjectsForeignDropHook> &KLProjectsForeignDropHook();

// The MIME type of projects dragged from a project tree (their keys, one a line).
inline constexpr auto &KLProjectsMimeType = KLProjectsDragMimeType;

// Fills the dialogs of the selection that are still unset: the client picker
// (ShowClientPicker) and the colour picker.
void KLInstallProjectsTreeDialogs();

// The tree's nodes for the operations of the selection and the dispatcher.
class TKLProjectsTreeNodes : public TKLProjectTreeNodeHost {
public:
    explicit TKLProjectsTreeNodes(TqvKLTreeProjects &tree) : m_nodesTree(tree) {}

    std::vector<TProjectRec *> SelectedRecs() override;
    std::vector<TProjectRec *> ProjectRecs(const QString &project_nr) override;
    std::vector<TProjectRec *> ProjectChildRecs(const QString &project_nr) override;
    TProjectRec *FocusedRec() override;
    bool DeleteProjectInDB(const QString &project_nr) override;
    bool RemoveProjectNodes(const QString &project_nr) override;
    void KeepNextSibling(const TProjectRec &rec) override;
    void FocusKept() override;
    void CountDeleted(TProjectNodeType type) override;
    void Progress(TqvKLReadProgress state, int position, int count) override;
    void AfterDelete() override;
    void Broadcast(const QString &project_nr) override;
    bool ExportList(TKLExportmode mode, QString &fileName) override;
    bool SendEmailReport(const QString &guid_nr) override;

    int MainProjectChildCount() const override;
    QString MainProjectName() const override;
    void SwapWithNeighbour(bool withPrevious, int newOrder, int oldOrder) override;
    void Sort() override;
    void ExpandParentsOfFocused() override;
    void RecalcFooter() override;
    void RemoveFocusedNode() override;
    void AssignmentRestored() override;
    void QuickAccessChanged(int number) override;
    QString FocusedUserfield(int field) const override;

protected:
    TqvKLTreeProjects &m_nodesTree;

private:
    PVirtualNode m_kept = nullptr;
};

} // namespace kl
