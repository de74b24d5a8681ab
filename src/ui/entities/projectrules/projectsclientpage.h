#pragma once
// The project list on the client dialog's page "Projekte" without widgets:
// whether it shows the employees of the projects, what the quick entry
// above it creates a project with, whether the chart "Zeitaufwand pro Monat"
// below it shows, and the page's settings kept per user (the chart's height
// per computer, "Als Hauptprojekt anlegen").

#include "klincludes.h"
#include "projectsquery.h"
#include "timesclientpage.h"

#include <QString>

namespace kl {

struct TProjectRec;

// The employees of the projects show unless the page's visibility is "own",
// for a user who may see the projects of others (of the company or the
// workgroups, in charge of them, or leading their employees).
bool KLClientProjectsShowUsers(TqvKLVisibilityMode mode, const TKLProjectsSession &session);

// What the quick entry of the page creates a project with.
struct TKLClientQuickProjectInput {
    QString client_nr;                    // the dialog's client
    QString currentUser_nr;
    bool asMainProject = false;           // "Als Hauptprojekt anlegen" ticked
    const TProjectRec *selected = nullptr;   // the focused row of the list
    bool groupedByUser = false;           // grouped by the person in charge or by employee
};
struct TKLClientQuickProject {
    QString parent_project_nr;            // empty: a main project
    QString user_nr;
    QString client_nr;
    bool teamprojectOfRow = false;        // take `teamproject` (else the entry keeps its own)
    bool teamproject = false;
    bool operator==(const TKLClientQuickProject &) const = default;
};
// No parent, the current user and the client; grouped by employee a focused
// project row gives its employee; unless a main project is asked for, a
// focused row under a main project makes a subproject of it with the row's
// employee, client and team flag, a row of a client takes its employee and
// client. A row without employee keeps the user.
TKLClientQuickProject KLClientQuickProject(const TKLClientQuickProjectInput &in);

// The chart shows with the user setting ShowProjectChart, except on a MySQL
// server whose SQL mode holds ONLY_FULL_GROUP_BY (its statement groups by
// month only there).
bool KLClientProjectsChartShown(bool showProjectChart, bool mysqlOnlyFullGroupBy);

// The settings of the page in the client dialog's section "frmClientEdit":
// "chkbxQuickEntryMainproject" (default off); "ProjectChartHeight" in the
// section of the form's name followed by the computer's name, at least 20
// when read (0: none kept).
// (KLClientDialogSettingsSection: timesclientpage.h)
bool KLClientQuickEntryMainproject();
void KLKeepClientQuickEntryMainproject(bool on);
int KLClientProjectChartHeight(const QString &computerName);
void KLKeepClientProjectChartHeight(const QString &computerName, int height);

} // namespace kl
