#pragma once
// TqvKLTreeProjectsAssign: the project list with actions, with check boxes, in which
// projects are assigned to employees or workgroups. Reading the projects is
// the project tree's; this list adds the read condition of the assignment
// filter, the states of the stored assignments and the writing of each check
// change, all of which are the headless rules of projectsassignrules.

#include "projectsassignrules.h"
#include "projectstreeext.h"

#include <QPointer>

class QLabel;
class QProgressBar;

namespace kl {

class TqvKLTreeUsers;
class TqvKLTreeWorkgroups;

class TqvKLTreeProjectsAssign : public TqvKLTreeProjectsExt {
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
    // the host's progress bar while the projects are read and their marks set
    QPointer<QProgressBar> Progressbar;
    QString ProgressText;
    bool ShowProgressPercentage = false;
    // Linked lists of the host: their selected employees or workgroups are
    // the targets of a check change and the first of them gives the marks;
    // they are disabled while the list reads.
    QPointer<TqvKLTreeUsers> vtvUsers;
    QPointer<TqvKLTreeWorkgroups> vtvWorkgroups;

    // Project, subproject and main-project nodes checked or mixed.
    int CountCheckedProjects() const;
    void DisplayCheckedProjectCount();

    bool ReadUserparams(int configid) override;
    void pmAddHeaderPopupItem(QObject *Sender, int column, TAddPopupItemType &cmd) override;
    void DoReadProgress(int position, int maxcount, bool &abortreading, TqvKLReadProgress state) override;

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
    // The linked lists enabled or disabled together.
    void EnableLinkedLists(bool enabled);
    // Takes the linked lists' selections as the filters.
    void TakeLinkedSelections();
    // In the multi-workgroup mode a workgroup may not be unticked from a
    // project whose main workgroup it is; false when the change was refused.
    bool MayUntick(const TProjectsAssignTree &tree, int index, const TProjectsAssignContext &context);
    bool m_applying = false;
};

// Fills the workgroup dialog's projects page slot (KLWorkgroupProjectsListHook)
// with this list in workgroup mode.
void KLInstallWorkgroupProjectsList();

} // namespace kl
