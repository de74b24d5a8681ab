#pragma once
// The workgroup dialog: name, shortcut, cost centre, description, the persons
// in charge and the default mark of one workgroup; once it is stored, its
// members and its projects.

#include "kl_hook.h"

#include <QString>

#include <functional>

class QWidget;

namespace kl {

// What the workgroup dialog hands the project list of its "Projekte" page
// before each read.
struct TKLWorkgroupProjectsListSettings {
    QString workgroup_nr;
    // The multi-workgroup mode: the list has check boxes and honours the
    // assignment filter; otherwise it shows the workgroup's projects read-only.
    bool multiWorkgroup = false;
    int visibilityMode = 0;
    // Index of "&Zuordnung": 0 all, 1 already assigned, 2 not assigned (all
    // while a search text is active).
    int assignmentFilter = 1;
    bool notifyUsers = false;
    bool assignToAllUsers = false;
    QString textFilter;
    QString projecttype_nr;
    int status = 0;
    QString client_nr;
};

// The project list of the "Projekte" page: its widget (parented to the page)
// and its read, which returns the number of rows shown.
struct TKLWorkgroupProjectsList {
    QWidget *widget = nullptr;
    std::function<int(const TKLWorkgroupProjectsListSettings &settings)> read;
};

// Builds the project list of the "Projekte" page under the parent. While the
// slot is empty the dialog hides that page.
using TKLWorkgroupProjectsListFactory = std::function<TKLWorkgroupProjectsList(QWidget *parent)>;
THookSlot<TKLWorkgroupProjectsListFactory> &KLWorkgroupProjectsListHook();

} // namespace kl
