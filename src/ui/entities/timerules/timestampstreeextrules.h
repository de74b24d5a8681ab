#pragma once
// What the time-entry list of the program's windows presets when it opens the
// dialogs of other parts: the after-the-fact entry of "Nachtrag", the
// time-range project item of "Abrechnen", the object a new reminder is for
// and the project "Projekt bearbeiten" opens. Keys that are not GUID text
// are never handed on.

#include "timestampscommandsrun.h"
#include "timestampsfilter.h"

#include "treerecords_projects.h"

#include <QString>

namespace kl {

// The first key of the list's ';'-separated user filter (trimmed); empty when
// the filter is empty or its first token is no GUID text.
QString KLTimestampsFirstFilterUser(const QString &filterUser_nr);

// What the selection of the list stands for when a command runs: the
// selected node's record (nullptr: none) and whether the list has the
// keyboard focus (it is the screen's active control).
struct TKLTimestampsExtSelection {
    const TTimestampRec *rec = nullptr;
    bool focused = false;
};

// The preset of "Nachtrag": the first user of the filter, else the current
// user; the master task; the master project, else the master main project.
// While the list has the focus a selected node overrides them: its user, its
// task, else its project (only while no project is preset or the list shows
// all projects); a selected date group node gives its day, else the day is
// today. The client is the master client.
TKLTimestampsNewEntryPreset KLTimestampsExtNewEntryPreset(const TKLTimestampsFilter &filter,
                                                          const TKLTimestampsExtSelection &selection,
                                                          const QString &currentUser_nr, TDateTime today);

// A new time-range project item from the list's filter ("Abrechnen").
struct TKLTimestampsTimeRangeItemPreset {
    QString project_nr;
    QString client_nr;
    QString user_nr;
    TDateTime itemDate = 0;
    TDateTime dateFrom = 0;
    TDateTime dateTill = 0;
};
// The selected entry's project, else the master project, else the master main
// project; the filter's date range; today; the master client; the first user
// of the filter.
TKLTimestampsTimeRangeItemPreset KLTimestampsExtTimeRangeItem(const TKLTimestampsFilter &filter,
                                                              const TTimestampRec *selected, TDateTime today);

// The table of the object a new reminder is for: "users", "clients" or
// "projects" for a selected user, client or project group node, "times"
// otherwise (also with nothing selected).
QString KLTimestampsExtReminderTable(const TTimestampRec *selected);

// The project "Projekt bearbeiten" opens: the selected entry's (even when it
// has none), or with nothing selected the master project, else the master
// main project.
QString KLTimestampsExtProjectToOpen(const TKLTimestampsFilter &filter, const TTimestampRec *selected);

// The text of the selected object a reminder names: a user node's name, a
// client node's name without its number, a project node's full name with its
// client and main project (the project number only with showProjectNumbers);
// empty for every other node and for none.
QString KLTimestampsObjecttext(const TTimestampRec *selected, bool showProjectNumbers);

} // namespace kl
