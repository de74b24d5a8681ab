#pragma once
// A look at a project items list for the command rules, the menus and the
// dispatcher: a writable list of three items with the focused one selected,
// read from SQL, a user with every right of the list and every module on.

#include "projectitemcommands.h"

namespace kl::test {

inline const QString kLookItem = QStringLiteral("{7B000000-0000-4000-8000-000000000001}");
inline const QString kLookProject = QStringLiteral("{78000000-0000-4000-8000-000000000001}");
inline const QString kLookClient = QStringLiteral("{77000000-0000-4000-8000-000000000001}");
inline const QString kLookUser = QStringLiteral("{76000000-0000-4000-8000-00000000000A}");
inline const QString kLookOther = QStringLiteral("{76000000-0000-4000-8000-00000000000B}");

inline TKLProjectItemsEnv lookEnvAllRights()
{
    TKLProjectItemsEnv e;
    e.invoiceModule = e.clientModule = e.reminderModule = e.bookingArchiveModule = e.todoModule = true;
    e.useExcel = true;
    e.pricesVisible = e.itemNew = e.itemEdit = e.itemDelete = e.itemsView = e.othersEdit = e.othersDelete = true;
    e.invoiceNew = e.dataExport = e.timestampsView = e.clientsView = e.projectView = e.usersView = true;
    e.reminderNew = e.bookingArchiveView = true;
    return e;
}

inline TProjectItemRec lookItem(const QString &key = kLookItem)
{
    TProjectItemRec r;
    r.Nodetype = ntpiProjectItem;
    r.ProjectItem_Nr = key;
    r.project_nr = kLookProject;
    r.client_nr = kLookClient;
    r.user_nr = kLookUser;
    r.creator_nr = kLookUser;
    r.projectitemname = QStringLiteral("Beratung");
    return r;
}

inline TKLProjectItemsCommandContext lookOneSelected()
{
    TKLProjectItemsCommandContext c;
    c.env = lookEnvAllRights();
    c.currentUser_nr = kLookUser;
    c.todosView = c.activitiesView = c.pricetablesView = c.timesOfOthers = true;
    c.tree.filter.MasterProject_Nr = kLookProject;
    c.tree.nodeCount = 5;
    c.tree.itemCount = 3;
    c.tree.selectedItemCount = 1;
    c.tree.rootHasChildren = true;
    c.sqlRead = true;
    c.hasToolbar = true;
    c.selected = lookItem();
    c.selectedProjectItem_Nr = kLookItem;
    return c;
}

} // namespace kl::test
