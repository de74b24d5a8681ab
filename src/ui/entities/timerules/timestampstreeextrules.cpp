// The presets of the dialogs the time-entry list of the windows opens.

#include "timestampstreeextrules.h"

#include "guidkeys.h"
#include "objectnames.h"

namespace kl {

namespace {

// Trims before the check, so blanks around a key do no harm. Callers test the result with
// isEmpty() to tell whether there is a key to use.
QString setKey(const QString &key)
{
    return KLTimestampsUsableKey(key.trimmed());
}

} // namespace

QString KLTimestampsFirstFilterUser(const QString &filterUser_nr)
{
    // Takes the text before the first ';', so "A;B" yields A. If that token is unusable the result
    // is empty; the second one is not tried.
    return setKey(filterUser_nr.section(u';', 0, 0));
}

TKLTimestampsNewEntryPreset KLTimestampsExtNewEntryPreset(const TKLTimestampsFilter &filter,
                                                          const TKLTimestampsExtSelection &selection,
                                                          const QString &currentUser_nr, TDateTime today)
{
    // The preset is filled from the filter first and then overridden field by field from the
    // selection, so a field the selected node lacks keeps the filter's value.
    TKLTimestampsNewEntryPreset p;
    p.client_nr = setKey(filter.MasterClient_Nr);
    p.user_nr = KLTimestampsFirstUsableKey({KLTimestampsFirstFilterUser(filter.FilterUser_Nr), currentUser_nr});
    p.todo_nr = setKey(filter.MasterTodo_Nr);
    p.project_nr = KLTimestampsFirstUsableKey({filter.MasterProject_Nr, filter.MasterParent_Project_Nr});
    p.itemDate = DateOf(today);
    const TTimestampRec *rec = selection.rec;
    // the selection counts only while the list is where the user works
    if (!rec || !selection.focused)
        return p;
    if (const QString user = setKey(rec->user_nr); !user.isEmpty())
        p.user_nr = user;
    // A task on the selected node wins, and its project is then not looked at. Without a task, a
    // preset project P1 stays although the node belongs to P2, unless the list shows all projects.
    if (const QString todo = setKey(rec->todo_nr); !todo.isEmpty())
        p.todo_nr = todo;
    else if (const QString project = setKey(rec->project_nr);
             !project.isEmpty() && (p.project_nr.isEmpty() || filter.FilterShowAllProjects))
        p.project_nr = project;
    // A date of 0 counts as no date, so such a group node leaves today in place.
    if (rec->nodetype == nttsDate && rec->itemdate.days() != 0.0)
        p.itemDate = DateOf(rec->itemdate);
    return p;
}

TKLTimestampsTimeRangeItemPreset KLTimestampsExtTimeRangeItem(const TKLTimestampsFilter &filter,
                                                              const TTimestampRec *selected, TDateTime today)
{
    TKLTimestampsTimeRangeItemPreset p;
    // The selected node's project comes before the master project here, and the keyboard focus
    // plays no part, unlike in KLTimestampsExtNewEntryPreset.
    p.project_nr = KLTimestampsFirstUsableKey({selected ? selected->project_nr : QString(), filter.MasterProject_Nr,
                             filter.MasterParent_Project_Nr});
    p.client_nr = setKey(filter.MasterClient_Nr);
    p.user_nr = KLTimestampsFirstFilterUser(filter.FilterUser_Nr);
    p.itemDate = DateOf(today);
    p.dateFrom = filter.FilterDateFrom;
    p.dateTill = filter.FilterDateTill;
    return p;
}

QString KLTimestampsExtReminderTable(const TTimestampRec *selected)
{
    // No selection is treated like a time entry, which avoids reading a null record and ends in
    // the default "times".
    switch (selected ? selected->nodetype : nttsTimestamp) {
    case nttsUser: return QStringLiteral("users");
    case nttsClient: return QStringLiteral("clients");
    case nttsProjekt: return QStringLiteral("projects");
    default: return QStringLiteral("times");
    }
}

QString KLTimestampsExtProjectToOpen(const TKLTimestampsFilter &filter, const TTimestampRec *selected)
{
    // Returns even when the key is empty: falling through to the master project would open a
    // project the selected entry does not belong to.
    if (selected)
        return setKey(selected->project_nr);
    return KLTimestampsFirstUsableKey({filter.MasterProject_Nr, filter.MasterParent_Project_Nr});
}

QString KLTimestampsObjecttext(const TTimestampRec *selected, bool showProjectNumbers)
{
    if (!selected)
        return QString();
    switch (selected->nodetype) {
    case nttsUser: return selected->username;
    case nttsClient: return KLBuildClientname(selected->clientname, 0);
    case nttsProjekt:
    case nttsTeilprojekt:
        // The number is passed as an empty string when it is not to be shown; the client and main
        // project names are passed either way.
        return KLBuildProjectname(selected->clientname, selected->mainprojectname, selected->fullprojectname,
                                  showProjectNumbers ? selected->projectnumber : QString(), 0, QString());
    default: return QString();
    }
}

} // namespace kl
