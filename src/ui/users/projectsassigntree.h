#pragma once
// TqvKLTreeProjectsAssign: the project list with check boxes in which
// projects are assigned to employees or workgroups. Reading the projects is
// the project tree's; this list adds the read condition of the assignment
// filter, the states of the stored assignments and the writing of each check
// change, all of which are the headless rules of projectsassignrules.

#include "projectsassignrules.h"
#include "projectstree.h"

#include <QPointer>

class QLabel;

namespace kl {

class TqvKLTreeProjectsAssign : public TqvKLTreeProjects {
    Q_OBJECT
public:
    explicit TqvKLTreeProjectsAssign(QWidget *parent = nullptr);

    TqvKLAssignmode AssignMode = klamUser;
    // employee or workgroup keys, one or several joined by ";"
    QString FilterUser_Nr;
    QString FilterWorkgroup_Nr;
    TqvKLFilterMode FilterMode = klpafmAll;
    bool NotifyUsers = false;
    bool WorkgroupAssignProjectToAllUsers = false;
    // the host's count label ("Anzahl Projekte: ... / Zugeordnete Projekte: ...")
    QPointer<QLabel> LabelProjectcount;

    // Project, subproject and main-project nodes checked or mixed.
    int CountCheckedProjects() const;
    void DisplayCheckedProjectCount();

protected:
    void DoBeforeRead() override;
    void DoAfterRead() override;
    void DoChecked(PVirtualNode node) override;

private:
    // The nodes as the rules see them, in the tree's order.
    TProjectsAssignTree Mirror(QList<PVirtualNode> &nodes) const;
    void ApplyStates(const TProjectsAssignTree &tree, const QList<PVirtualNode> &nodes);
    TProjectsAssignContext Context() const;
    // The marks of the stored assignments of the first target.
    void ShowStoredStates();
    bool m_applying = false;
};

// Fills the workgroup dialog's projects page slot (KLWorkgroupProjectsListHook)
// with this list in workgroup mode.
void KLInstallWorkgroupProjectsList();

} // namespace kl
