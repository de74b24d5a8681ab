// Record visibility of the data-bound tree, the sort-order join, the
// project-key filter and the filter text above lists. The rules are the plain
// functions of kl_treevisibility.h; here the tree hands them its rights, its
// options and the answers about the user.

#include "klcustomtree.h"

#include "sqlmacros.h"

namespace kl {

const TKLVisibilityEnv &TqvKLCustomTree::VisibilityEnv() const
{
    if (!m_visibilityEnv)
        m_visibilityEnv = std::make_shared<const TKLVisibilityEnv>(KLCurrentVisibilityEnv());
    return *m_visibilityEnv;
}

void TqvKLCustomTree::SetVisibilityEnv(const TKLVisibilityEnv &env)
{
    m_visibilityEnv = std::make_shared<const TKLVisibilityEnv>(env);
}

TKLVisibilityRights TqvKLCustomTree::VisibilityRights() const
{
    return {VisibilityCheckRightAll,
            VisibilityCheckRightWorkgroup,
            VisibilityCheckRightInChargeOfProject,
            VisibilityCheckRightInChargeOfEmployee,
            VisibilityCheckRightInChargeOfWorkgroupUsers,
            VisibilityCheckRightInChargeOfWorkgroupProjects};
}

void TqvKLCustomTree::SetVisibilitymode(TqvKLVisibilityMode value)
{
    const TKLVisibilityModeWrite write = KLWriteVisibilityMode(FVisibilitymode, value, VisibilityEnv());
    FVisibilitymode = write.mode;
    if (!write.changed)
        return;
    DisplayStatus();
    Q_EMIT OnVisibilityChanged();
}

TqvKLVisibilityMode TqvKLCustomTree::GetDefaultVisibilitymode()
{
    return KLDefaultVisibilityMode(VisibilityRights(), VisibilityEnv());
}

bool TqvKLCustomTree::IsVisibilityFilterButtonVisible()
{
    return KLIsVisibilityFilterButtonVisible(VisibilityRights(), HasOption(klopShowFilterVisibility), VisibilityEnv());
}

QString TqvKLCustomTree::JoinSortOrder(const QString &base, const QString &sortcol, Qt::SortOrder direction)
{
    return KLJoinSortOrder(base, sortcol, direction);
}

bool TqvKLCustomTree::AddProjectFilterToSQL(QString &sql, const QStringList &projectkeys, bool apply)
{
    return KLAddProjectFilterToSQL(sql, projectkeys, apply, KLDBMainSqlContext().databaseType, KLMaxFilterProjects());
}

QString TqvKLCustomTree::BuildFilterStringForHeader(bool AllProjects, const QString &selectedClient_Nr,
                                                    const QString &selectedProject_Nr,
                                                    const QString &SelectedWorkgroup_Nr,
                                                    const QString &MasterWorkgroup_Nr, const QString &FilterUser_Nr,
                                                    bool UseHtml)
{
    const TKLFilterHeaderSelection selection{AllProjects,          selectedClient_Nr,  selectedProject_Nr,
                                             SelectedWorkgroup_Nr, MasterWorkgroup_Nr, FilterUser_Nr};
    return KLBuildFilterStringForHeader(selection, FVisibilitymode, UseHtml, VisibilityEnv());
}

} // namespace kl
