/*
 * Works out what the client page's quick entry creates a project with, whether employees and chart
 * are shown, and keeps two page settings as user parameters. The quick entry starts from the
 * dialog's client and the signed-in user and lets the focused row override them step by step.
 */
#include "projectsclientpage.h"

#include "guidkeys.h"
#include "kluserparams.h"
#include "treerecords_projects.h"

namespace kl {

namespace {

QString section() { return QString::fromLatin1(KLClientDialogSettingsSection); }

bool isProjectRow(const TProjectRec &rec)
{
    return rec.Nodetype == ntProject || rec.Nodetype == ntSubProject || rec.Nodetype == ntMainProject;
}

} // namespace

bool KLClientProjectsShowUsers(TqvKLVisibilityMode mode, const TKLProjectsSession &s)
{
    return mode != klvmOwn && (s.allProjects || s.workgroupProjects || s.inChargeProjects || s.workgroupLeader);
}

TKLClientQuickProject KLClientQuickProject(const TKLClientQuickProjectInput &in)
{
    TKLClientQuickProject p;
    p.user_nr = in.currentUser_nr;
    p.client_nr = in.client_nr;
    const TProjectRec *row = in.selected;
    if (!row)
        return p;
    // An unset employee never overwrites the user found so far, so the result keeps the one from
    // the input.
    const auto takeUser = [&p](const QString &user) {
        if (IsGUIDSet(user))
            p.user_nr = user;
    };
    // This comes before the main-project return, so a new main project also gets the employee of
    // the focused project row when the list is grouped by user.
    if (in.groupedByUser && isProjectRow(*row))
        takeUser(row->user_nr);
    if (in.asMainProject)
        return p;
    // For a row under parent P with client C and no employee, the result is parent P, client C,
    // the user as set so far and the row's team flag.
    if (IsGUIDSet(row->parent_project_nr)) {
        takeUser(row->user_nr);
        if (IsGUIDSet(row->client_nr))
            p.client_nr = row->client_nr;
        p.parent_project_nr = row->parent_project_nr;
        p.teamprojectOfRow = true;
        p.teamproject = row->teamproject;
    } else if (IsGUIDSet(row->client_nr)) {
        takeUser(row->user_nr);
        p.client_nr = row->client_nr;
    }
    return p;
}

bool KLClientProjectsChartShown(bool showProjectChart, bool mysqlOnlyFullGroupBy)
{
    return showProjectChart && !mysqlOnlyFullGroupBy;
}

bool KLClientQuickEntryMainproject()
{
    return KLReadUserParam(section(), QStringLiteral("chkbxQuickEntryMainproject"), TVariant(false)).toBool();
}

void KLKeepClientQuickEntryMainproject(bool on)
{
    KLWriteUserParam(section(), QStringLiteral("chkbxQuickEntryMainproject"), TVariant(on));
}

int KLClientProjectChartHeight(const QString &computerName)
{
    const int height = KLReadUserParam(section() + computerName, QStringLiteral("ProjectChartHeight"), TVariant(0)).toInt();
    // Zero or less means no height is kept; small heights are raised, so 5 gives 20 and 150 stays
    // 150.
    return height <= 0 ? 0 : qMax(20, height);
}

void KLKeepClientProjectChartHeight(const QString &computerName, int height)
{
    // A height of zero is not written, so the last real height survives.
    if (height > 0)
        KLWriteUserParam(section() + computerName, QStringLiteral("ProjectChartHeight"), TVariant(height));
}

} // namespace kl
