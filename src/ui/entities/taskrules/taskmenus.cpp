// The context menu, the drop-down menus and the cell menus of the task tree as data.

#include "taskmenus.h"

#include "enumcaptions.h"
#include "guidkeys.h"
#include "kl_sysutils.h"
#include "klcurrentuser.h"
#include "kladconnection.h"
#include "rightsfilters.h"
#include "sqlbuilders.h"
#include "states.h"
#include "sysconfiguration.h"
#include "textformat.h"
#include "taskmove.h"
#include "timestampsmenureader.h"
#include "usernames.h"
#include "workgroupmode.h"

namespace kl {

namespace tr = tasktreerights;

namespace {

using Item = TKLTreeMenuItem;
using Kind = TKLTreeMenuItemKind;
using Menu = TKLTreeMenu;
using Ctx = TKLTaskTreeMenuContext;

// The pictures of the common icon list the task menus use.
namespace taskimage {
// Builds the menus of the task tree as plain lists of entries, which the caller turns into real
// menus. A right click goes through KLTaskTreePopupMenu, which tries the quick menu of the column
// first and falls back to the general menu; toolbar buttons and clicked cells have their own entry
// points and share the same builders. Command entries are made by taskEntry, which asks the
// command rules with the look stored in the context, while rights and modules mostly decide what
// is visible. Categories, packages, users, documents and notes come from functions in the context,
// set by KLSetTaskTreeMenuReaders once the look is filled.
constexpr int New = 0, Delete = 1, Open = 2, Print = 3, StateMenu = 4, Mail = 8, Discard = 12, Start = 14;
constexpr int Dates = 16, HandOver = 28, StateFilter = 35, Duplicate = 43, Stop = 59, ManualEntry = 63;
constexpr int GroupBy = 65, Collapse = 66, Expand = 67, Excel = 70, OutlookSend = 86, OutlookFetch = 87;
constexpr int Category = 99, TaskPool = 100, Priority = 105, Split = 117, TakeOver = 119, Reminder = 149;
constexpr int Package = 154, StartRetro = 157, StartComment = 160, StampComment = 162, Rebook = 165;
constexpr int Shorten = 168, Visibility = 232, Emails = 236;
} // namespace taskimage

// Built once on first use and kept until the program ends, so the reference can be held.
const QString &noneKey()
{
    static const QString key = QString::fromUtf16(KLTaskTreeNoneKey);
    return key;
}

// An entry of the tree's entry builder: enabled as the command's rule says.
Item taskEntry(const Ctx &c, const QString &caption, TqvKLTreeTodoPopupmenuCommand cmd, int img = -1,
               const QString &data = QString())
{
    // The enabled state is taken once, while the menu is built. Code that changes it later should
    // narrow it with "&&", or the command's own rule is lost; where it is set anew, the new
    // condition has to carry the rights itself.
    return KLTreeMenuEntry(caption, int(cmd), img, data, c.enabled(cmd));
}

// A hidden entry stays in the list. The general menu relies on this: it reads the visibility of
// the entry it has just added to decide on the separator after it.
Item visibleIf(Item i, bool visible)
{
    return KLTreeMenuShown(std::move(i), visible);
}

Item boldItem(Item i)
{
    return KLTreeMenuBold(std::move(i));
}

// Sets bold as well as the tick, so a boldItem applied before this call is lost; apply it
// afterwards.
Item checkedItem(Item i, bool checked, bool boldWhenChecked = true)
{
    i.checked = checked;
    i.bold = checked && boldWhenChecked;
    return i;
}

// The group number ties together the entries that exclude one another. It does not enforce a
// single tick; that follows from the condition the caller passes.
Item radioItem(Item i, int group, bool checked, bool boldWhenChecked = true)
{
    i.radioGroup = group;
    return checkedItem(std::move(i), checked, boldWhenChecked);
}

// A value entry: ticked when it is the selected task's value; not to be
// chosen again while at most that one task is selected.
Item valueItem(const Ctx &c, Item i, bool current, bool boldWhenTicked = true)
{
    i = checkedItem(std::move(i), current, boldWhenTicked);
    // With one task at 50 % selected, "50 %" is ticked and greyed, as choosing it would change
    // nothing. With three tasks selected it stays available, because the other two may hold other
    // values.
    i.enabled = i.enabled && !(current && c.look.selectedCount < 2);
    return i;
}

// Writes the name of the key into the caption and nothing more; the shortcut itself is not bound
// here. The captions hold umlauts and need UTF-8, the tabs are plain ASCII.
QString withKey(const char *caption, const char *tabs, const char *key)
{
    return QString::fromUtf8(caption) + QLatin1String(tabs) + QString::fromUtf8(key);
}

// Seventeen digits bring a double back unchanged. With the usual six, 45123.8125 (19:30) would
// turn into 45123.8 (19:12) and the date editor would start from a wrong time.
QString dateData(TDateTime date)
{
    return QString::number(date.days(), 'g', 17);
}

// Takes the second menu by value and moves its entries over, submenus included.
void append(Menu &to, Menu items)
{
    to.insert(to.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
}

// Points into the context's look, so it is valid only as long as that look is neither changed nor
// destroyed. Null when no node has the focus; a project or client node gives a record too, so test
// focusedTask before treating it as a task.
const TTodoRec *focusedRec(const Ctx &c)
{
    return c.look.focused ? &*c.look.focused : nullptr;
}

bool focusedTask(const Ctx &c)
{
    return c.look.focusedIsTask();
}

// ---- the column menus

Menu progressMenu(const Ctx &c, const TTodoRec &rec)
{
    Menu m;
    // Eleven entries from 0 to 100. A stored value between the steps, say 35, ticks none of them.
    for (int p = 0; p <= 100; p += 10)
        m.push_back(valueItem(c, taskEntry(c, QStringLiteral("%1 %").arg(p), pmctSetProgress, -1, QString::number(p)),
                              rec.Progress == p));
    return m;
}

Menu estimateMenu(const Ctx &c, const TTodoRec &rec)
{
    Menu m;
    for (int minutes : {0, 5, 10, 15, 30, 45, 60, 120, 180, 240, 360, 480}) {
        // The whole-number division loses nothing because each value from 60 up is a multiple of
        // 60: 240 becomes "4 Stunden". A new value such as 90 would read "1 Stunden" and needs its
        // own caption.
        const QString caption = minutes < 60 ? QStringLiteral("%1 Minuten").arg(minutes)
                                             : QStringLiteral("%1 Stunden").arg(minutes / 60);
        m.push_back(valueItem(c, taskEntry(c, caption, pmctSetMinutesEstimated, -1, QString::number(minutes)),
                              rec.minutesestimated == minutes));
    }
    return m;
}

Menu commentMenu(const Ctx &c, const TTodoRec &rec)
{
    Menu m;
    // The present comment travels as the entry's data, so the command can start from it.
    Item change = boldItem(taskEntry(c, QStringLiteral("Bemerkung ändern"), pmctSetTaskstateComment, -1,
                                     rec.TaskStateComment));
    change.enabled = change.enabled && c.look.selectedCount > 0;
    m.push_back(change);
    if (!c.recentComments.isEmpty()) {
        m.push_back(KLTreeMenuSeparator());
        int n = 1;
        // The caption is cut to 60 characters, the data carries the full comment. The number is
        // filled in before the comment, so a "%1" typed into a comment is not taken for a
        // placeholder.
        for (const QString &comment : c.recentComments)
            m.push_back(taskEntry(c, QStringLiteral("%1. %2").arg(n++).arg(comment.left(60)),
                                  pmctSetTaskstateCommentDirect, -1, comment));
    }
    return m;
}

Menu dateMenu(const Ctx &c, const char *caption, TqvKLTreeTodoPopupmenuCommand cmd, TDateTime date, bool boldAndSelection)
{
    // The date now stored goes along as data. The variant for the done date is bold and also asks
    // for at least one selected node.
    Item i = taskEntry(c, QString::fromUtf8(caption), cmd, taskimage::Dates, dateData(date));
    if (boldAndSelection) {
        i.bold = true;
        i.enabled = i.enabled && c.look.selectedCount > 0;
    }
    return {i};
}

// The quick menu of the column under the mouse; none when the general menu applies.
std::optional<Menu> columnMenu(const Ctx &c)
{
    // Two kinds of nothing matter here: nullopt sends the caller on to the general menu, an empty
    // Menu means that no menu opens at all. This test also guarantees that the focused record read
    // below exists and is a task.
    if (!KLTaskTreeTaskEditable(c.look))
        return std::nullopt;
    const TTodoRec &rec = *c.look.focused;
    const bool multiUser = !c.look.singleUser;
    switch (c.popupColumn) {
    case todocol::vtcCategory:
        return KLTaskTreeSetCategoryMenu(c, rec.todocategory_nr);
    case todocol::vtcTodoGroup:
        return KLTaskTreeSetTodoGroupMenu(c, rec.todogroup_nr);
    case todocol::vtcAttachmentCount:
        return KLTaskTreeAttachmentsMenu(c, rec.todo_nr);
    case todocol::vtcNoteCount:
        return KLTaskTreeNotesMenu(c, rec.todo_nr);
    case todocol::vtcProgress:
        return progressMenu(c, rec);
    case todocol::vtcMinutesEstimated:
        return estimateMenu(c, rec);
    case todocol::vtcDateDone:
        return dateMenu(c, "\"Erledigt am\" ändern", pmctSetDateDone, rec.donedate, true);
    case todocol::vtcDateDue:
        return dateMenu(c, "\"Fällig am\" ändern", pmctSetDateDue, rec.duedate, false);
    case todocol::vtcDateStart:
        return dateMenu(c, "\"Erledigen ab\" ändern", pmctSetDateStart, rec.startdate, false);
    case todocol::vtcTaskstateComment:
        return commentMenu(c, rec);
    case todocol::vtcUser:
        // In a single-user installation there is nobody to hand a task to, so the column falls
        // back to the general menu.
        if (multiUser)
            return KLTaskTreeSetUserMenu(c, rec.user_nr);
        return std::nullopt;
    case todocol::vtcInCharge:
        if (multiUser)
            return KLTaskTreeSetInchargeMenu(c, rec.incharge_nr);
        return std::nullopt;
    case todocol::vtcPriority:
    case todocol::vtcTaskstate:
        // these cells act on a click
        return Menu();
    case todocol::vtcActions:
        // the running task's start/stop cell shows the general menu
        if (!c.look.isRunning(rec.todo_nr))
            return Menu();
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// ---- the general menu

Item stateEntry(const Ctx &c, int state, int current)
{
    // The command depends on the state, not only the data, so each state is enabled by its own
    // rule. The present state is greyed here even for several selected tasks;
    // KLTaskTreeSetTaskstateMenu lifts that at its end.
    Item i = taskEntry(c, KLGetTaskstateText(state, true), TaskstateToStatusCommand(state),
                       KLGetTaskstateImageIndex(state), QString::number(state));
    i = radioItem(std::move(i), 4, state == current);
    i.enabled = i.enabled && state != current;
    return i;
}

// Serves two menus. A group above 0 makes radio entries that grey the present priority whatever
// the selection, which the general menu corrects afterwards; group 0 makes the cell's quick menu,
// where valueItem already looks at the selection. A current value of -1 ticks nothing.
Menu priorityEntries(const Ctx &c, int current, int group)
{
    Menu m;
    for (int p = 0; p < EnumCount<TKLPriority>; ++p) {
        Item i = taskEntry(c, KLGetPrioritytext(p), pmctSetPriority, KLPriorityImageIndex(quint8(p)),
                           QString::number(p));
        if (group > 0) {
            i = radioItem(std::move(i), group, p == current);
            i.enabled = i.enabled && p != current;
        } else {
            i = valueItem(c, std::move(i), p == current);
        }
        m.push_back(i);
    }
    return m;
}

// The value rule on the enabling of a ticked entry: with several tasks
// selected every value can be applied.
void enableTickedForSelection(const Ctx &c, Menu &m)
{
    // Undoes the greying of the ticked entry by asking the command's rule again instead of simply
    // enabling it, so a missing right still greys it. Entries without a command, such as
    // separators, are left alone.
    for (Item &i : m)
        if (i.checked && c.look.selectedCount >= 2 && i.command >= 0)
            i.enabled = c.enabled(TqvKLTreeTodoPopupmenuCommand(i.command));
}

// Adds the blocks in the order the user sees them. Blocks depend on the kind of the focused node,
// on whether the tree lists tasks or templates, and on which buttons the toolbar already shows.
Menu generalMenu(const Ctx &c)
{
    const TKLTaskTreeLook &l = c.look;
    const TKLProjectTreeRights &rt = l.rights;
    const bool writable = !l.readOnly;
    const TTodoRec *n = focusedRec(c);
    const bool task = focusedTask(c);
    // Without a focused node the kind counts as a task, so the menu still offers the usual
    // entries, greyed where the rules need a task. The record pointer is null in that case, hence
    // the tests on n before each use.
    const TKLTodoNodeType kind = n ? n->Nodetype : nttdTodo;
    const bool package = n && kind == nttdTodogroup;
    Menu m;

    // 1. the first entry by the node's kind
    if (n && kind == nttdProject) {
        m.push_back(visibleIf(boldItem(taskEntry(c, QStringLiteral("Projekt öffnen"), pmctEditProject, taskimage::Open)),
                              rt.has(tr::ProjectView) && writable));
        // The separator takes over the visibility of the entry before it, so a hidden first entry
        // leaves no line at the top. The argument is evaluated before the push, so back() still
        // means that entry.
        m.push_back(visibleIf(KLTreeMenuSeparator(), m.back().visible));
    } else if (n && kind == nttdClient) {
        m.push_back(visibleIf(boldItem(taskEntry(c, QStringLiteral("Kunde öffnen"), pmctEditClient, taskimage::Open)),
                              rt.has(tr::ClientView) && writable));
        m.push_back(visibleIf(KLTreeMenuSeparator(), m.back().visible));
    } else if (package) {
        m.push_back(visibleIf(boldItem(taskEntry(c, QStringLiteral("Aufgabenpaket umbenennen"), pmctEditTodoGroup,
                                                 taskimage::Open)),
                              rt.has(tr::Edit) && writable));
        m.push_back(visibleIf(KLTreeMenuSeparator(), m.back().visible));
    } else {
        // The caption tells what the user may do: without the right to edit, the same command is
        // offered as opening.
        Item open = taskEntry(c, rt.has(tr::Edit) ? QStringLiteral("&Bearbeiten") : QStringLiteral("&Öffnen"), pmctEdit,
                              taskimage::Open);
        // Bold marks what a double click does. The user setting decides between this entry and
        // "Aufgabe starten" further down.
        open.bold = !l.doubleClickStartsTodo;
        m.push_back(visibleIf(open, rt.has(tr::View) && writable));
        m.push_back(visibleIf(KLTreeMenuSeparator(), m.back().visible));
        // The project of the focused node can be opened straight from the task, but only in the
        // task list and only when the record has a project key.
        if (l.taskList() && n && IsGUIDSet(n->project_nr)) {
            m.push_back(visibleIf(taskEntry(c, QStringLiteral("Projekt öffnen"), pmctEditProject, taskimage::Open),
                                  rt.has(tr::ProjectView) && writable));
            m.push_back(visibleIf(KLTreeMenuSeparator(), m.back().visible));
        }
    }
    // 2. new
    m.push_back(visibleIf(taskEntry(c,
                                    l.taskList() ? withKey("&Neue Aufgabe", "\t\t\t", "Einfg")
                                                 : withKey("Neue Vorlage", "\t\t\t", "Einfg"),
                                    pmctNew, taskimage::New),
                          rt.has(tr::Create) && writable));
    // 3. delete
    if (package) {
        m.push_back(KLTreeMenuSeparator());
        // The package node has to carry a key of its own: the node that gathers tasks without a
        // package has none and cannot be deleted.
        m.push_back(visibleIf(taskEntry(c, QStringLiteral("Aufgabenpaket löschen"), pmctDeleteTodoGroup, taskimage::Delete),
                              rt.has(tr::Edit) && writable && IsGUIDSet(n->todogroup_nr)));
    } else {
        m.push_back(visibleIf(taskEntry(c, withKey("&Löschen", "\t\t\t\t", "Entf"), pmctDelete, taskimage::Delete),
                              rt.has(tr::Delete) && writable));
    }
    // 4. the task list's entries
    if (l.taskList()) {
        m.push_back(KLTreeMenuSeparator());
        m.push_back(visibleIf(taskEntry(c, QStringLiteral("Neue Aufgabe aus Vorlage"), pmctNewFromtemplate,
                                        taskimage::Package),
                              rt.has(tr::Edit) && writable));
        // The tree option that switches off starting hides the manual time entry along with start
        // and stop.
        if (task && !l.has(kloeDisableTodoStart)) {
            if (rt.has(tr::Start)) {
                m.push_back(KLTreeMenuSeparator());
                // Start and stop never appear together: the signed-in user's running entry decides
                // which of the two the focused task gets.
                if (l.isRunning(n->todo_nr)) {
                    m.push_back(taskEntry(c, QStringLiteral("Aufgabe stoppen"), pmctStopTodo, taskimage::Stop));
                } else {
                    Item start = taskEntry(c, QStringLiteral("Aufgabe starten"), pmctStartTodo, taskimage::Start);
                    start.bold = l.doubleClickStartsTodo;
                    m.push_back(start);
                }
            }
            m.push_back(visibleIf(taskEntry(c, withKey("Nachtrag", "\t\t\t", "Strg+T"), pmctTimeAdd,
                                            taskimage::ManualEntry),
                                  rt.has(tr::TimestampAdd) && writable));
        }
        if (task && writable) {
            m.push_back(KLTreeMenuSeparator());
            // A read date of zero means the task has not been read yet, so the entry always offers
            // the opposite of the present state.
            if (n->Readdate.days() != 0.0)
                m.push_back(visibleIf(taskEntry(c, withKey("Als ungelesen markieren", "\t\t", "Strg+G"), pmctMarkAsUnread),
                                      rt.has(tr::Edit)));
            else
                m.push_back(visibleIf(taskEntry(c, withKey("Als gelesen markieren", "\t\t", "Strg+G"), pmctMarkAsRead),
                                      rt.has(tr::Edit)));
            m.push_back(KLTreeMenuSeparator());
            // Rights decide whether the three submenus are shown, the owner rule whether they can
            // be opened. It is tested on the focused task only; for other selected tasks the
            // commands check again in their loop.
            const bool shown = rt.any({tr::Edit, tr::Create});
            const bool owner = l.ownerRule(*n);
            Item states = KLTreeMenuSubmenu(QStringLiteral("&Aufgabenstatus setzen"), taskimage::StateMenu,
                                            KLTaskTreeSetTaskstateMenu(c));
            states.visible = shown;
            states.enabled = owner;
            m.push_back(states);
            Item priorities = KLTreeMenuSubmenu(QStringLiteral("&Priorität setzen"), taskimage::Priority,
                                                priorityEntries(c, int(n->priority), 6));
            // The radio entries have greyed the present priority without regard to the selection;
            // with two or more nodes selected it becomes available again here.
            enableTickedForSelection(c, priorities.children);
            priorities.visible = shown;
            priorities.enabled = owner;
            m.push_back(priorities);
            Item categories = KLTreeMenuSubmenu(QStringLiteral("&Kategorie setzen"), taskimage::Category,
                                                KLTaskTreeSetCategoryMenu(c, n->todocategory_nr));
            // The entries' picture numbers are positions in the category list, so they need that
            // list's pictures instead of the common ones.
            categories.childImages = TKLTreeMenuImages::TodoCategories;
            categories.visible = shown;
            categories.enabled = owner;
            m.push_back(categories);
        }
        // This block also runs for group nodes. There the two submenus are hidden because task is
        // false, but they are built all the same, and each one calls the user reader.
        if (!l.singleUser && n && writable) {
            m.push_back(KLTreeMenuSeparator());
            m.push_back(visibleIf(taskEntry(c, QStringLiteral("Aufgabe übernehmen"), pmctSetUserSelf, taskimage::TakeOver),
                                  rt.any({tr::Edit, tr::Create, tr::View})));
            const bool shown = rt.any({tr::Edit, tr::Create}) && task;
            const bool owner = l.ownerRule(*n);
            Item handOver = KLTreeMenuSubmenu(QStringLiteral("Aufgabe übergeben"), taskimage::HandOver,
                                              KLTaskTreeSetUserMenu(c, n->user_nr));
            handOver.visible = shown;
            handOver.enabled = owner;
            m.push_back(handOver);
            Item incharge = KLTreeMenuSubmenu(QStringLiteral("Verantwortlicher"), taskimage::HandOver,
                                              KLTaskTreeSetInchargeMenu(c, n->incharge_nr));
            incharge.visible = shown;
            incharge.enabled = owner;
            m.push_back(incharge);
        }
        // the imports read a calendar file and a mail source; only the
        // hand-over of tasks needs Outlook
        if (writable && n && !(c.buttonShown(pmctSendTasksToOutlook) && c.buttonShown(pmctImportTasksFromOutlook))) {
            // The block is dropped only when the toolbar shows both the send and the import
            // button. If just one of them is there, all the entries come, including the one
            // already on the toolbar.
            m.push_back(KLTreeMenuSeparator());
            m.push_back(visibleIf(taskEntry(c,
                                            l.selectedCount > 1 ? QStringLiteral("Aufgaben an Outlook übertragen")
                                                                : QStringLiteral("Aufgabe an Outlook übertragen"),
                                            pmctSendTasksToOutlook, taskimage::OutlookSend),
                                  rt.has(tr::View) && l.outlook));
            m.push_back(visibleIf(taskEntry(c, QStringLiteral("Aufgaben von Outlook holen"), pmctImportTasksFromOutlook,
                                            taskimage::OutlookFetch),
                                  rt.has(tr::Create) && writable));
            m.push_back(visibleIf(taskEntry(c, QStringLiteral("E-Mails von Outlook holen"), pmctImportEmailsFromOutlook,
                                            taskimage::Emails),
                                  rt.has(tr::Create) && writable));
        }
        m.push_back(KLTreeMenuSeparator());
        m.push_back(taskEntry(c, QStringLiteral("E-Mail schreiben"), pmctSendEmail, taskimage::Mail));
        m.push_back(KLTreeMenuSeparator());
        m.push_back(visibleIf(taskEntry(c, QStringLiteral("Als Aufgabenpaket zusammenfassen"), pmctPackTodosToTodoGroup,
                                        taskimage::Package),
                              rt.has(tr::Edit) && writable));
    } else {
        // 5. the template list
        m.push_back(KLTreeMenuSeparator());
        m.push_back(visibleIf(taskEntry(c, QStringLiteral("Neues Aufgabenpaket"), pmctAddTodoGroup, taskimage::Package),
                              rt.has(tr::Edit) && writable));
    }
    // 6. the filter menus the toolbars do not show
    Item filterSeparator = KLTreeMenuSeparator();
    // Whether a filter submenu will follow is not yet known, so the separator goes in hidden and
    // is switched on afterwards. Its index is kept rather than a reference, because later
    // additions can move the vector's contents.
    filterSeparator.visible = false;
    const std::size_t separatorAt = m.size();
    m.push_back(filterSeparator);
    bool anyFilter = false;
    // Leaves out a filter whose button the toolbar already shows. The submenu is an argument and
    // so is built before this test; the category filter thus reads its rows even when it is then
    // dropped.
    const auto addFilter = [&](const char *caption, int img, TqvKLTreeTodoPopupmenuCommand button, Menu items,
                               bool categoriesList = false) {
        if (c.buttonShown(button))
            return;
        Item sub = KLTreeMenuSubmenu(QString::fromUtf8(caption), img, std::move(items));
        if (categoriesList)
            sub.childImages = TKLTreeMenuImages::TodoCategories;
        m.push_back(std::move(sub));
        anyFilter = true;
    };
    addFilter("Gruppierung", taskimage::GroupBy, pmctGroupByOpenPopupmenu, KLTaskTreeGroupByMenu(c));
    addFilter("Anzeigefilter", taskimage::StateFilter, pmctFilterOpenPopupmenu, KLTaskTreeFilterStateMenu(c));
    addFilter("Filter nach Status", taskimage::StateFilter, pmctFilterTaskstateOpenPopupMenu,
              KLTaskTreeStatusFilterMenu(c));
    addFilter("Filter auf Priorität", taskimage::Priority, pmctFilterPriorityOpenPopupMenu,
              KLTaskTreePriorityFilterMenu(c));
    addFilter("Filter auf Kategorie", taskimage::Category, pmctFilterCategoryOpenPopupMenu,
              KLTaskTreeCategoryFilterMenu(c), true);
    // Without a toolbar the entry is always there; with one, only if button 300 is missing and the
    // tree option asks for it. The submenu starts without children, and the filler mark tells the
    // code that shows the menu what to put in.
    if (!c.hasToolbar || (!c.buttonsShown.contains(300) && l.has(klopShowFilterVisibility))) {
        Item visibility = KLTreeMenuSubmenu(QStringLiteral("Sichtbarkeit"), taskimage::Visibility, {});
        visibility.filler = TKLTreeMenuFiller::Visibility;
        m.push_back(visibility);
        anyFilter = true;
    }
    m[separatorAt].visible = anyFilter;
    // 7. collapse and expand
    if (l.rootHasChildren && !(c.buttonShown(pmctCollapseAll) && c.buttonShown(pmctExpandAll))) {
        m.push_back(KLTreeMenuSeparator());
        m.push_back(taskEntry(c, QStringLiteral("Alles zuklappen"), pmctCollapseAll, taskimage::Collapse));
        m.push_back(taskEntry(c, QStringLiteral("Alles aufklappen"), pmctExpandAll, taskimage::Expand));
    }
    // 8., 9. preview and wrapping
    m.push_back(KLTreeMenuSeparator());
    // The command is the opposite of the present setting, so one entry serves both ways and needs
    // no toggle command. The tick shows the state without bold type.
    const bool preview = l.filter.ShowPreviewHint;
    m.push_back(checkedItem(taskEntry(c, withKey("Vorschau anzeigen", "\t\t", "Strg+V"),
                                      preview ? pmctPreviewOff : pmctPreviewOn),
                            preview, false));
    const bool multiLine = l.has(kloeMultiLine);
    m.push_back(checkedItem(taskEntry(c, QStringLiteral("Betreffspalte umbrechen"),
                                      multiLine ? pmctMultilineOff : pmctMultilineOn),
                            multiLine, false));
    // 10. reminder and duplicate
    if (task) {
        m.push_back(KLTreeMenuSeparator());
        // The reminder depends on the right, on a writable tree and on its module, and templates
        // get neither a reminder nor a copy.
        m.push_back(visibleIf(taskEntry(c, withKey("Erinnerung hinzufügen", "\t\t", "Strg+R"), pmctReminderAdd,
                                        taskimage::Reminder),
                              rt.has(tr::Reminder) && writable && l.moduleReminders && l.taskList()));
        m.push_back(visibleIf(taskEntry(c, withKey("Aufgabe duplizieren", "\t\t", "Strg+D"), pmctDuplicate,
                                        taskimage::Duplicate),
                              rt.has(tr::Create) && writable && l.taskList()));
    }
    // 11. export
    m.push_back(KLTreeMenuSeparator());
    // The user setting for Excel hides the entry too, not just the missing right or the tree
    // option.
    m.push_back(visibleIf(taskEntry(c, QStringLiteral("Export nach Excel"), pmctExportToExcel, taskimage::Excel),
                          rt.has(tr::View) && rt.has(tr::Export) && !l.has(klopActionDisabledExport) && l.useExcel
                              && l.taskList()));
    // 12., 13. printing
    const bool printOk = rt.has(tr::View) && !l.has(klopActionDisabledPrint) && l.taskList();
    m.push_back(KLTreeMenuSeparator());
    m.push_back(visibleIf(taskEntry(c, QStringLiteral("Aufgabe drucken"), pmctPrintTodo, taskimage::Print), printOk));
    m.push_back(visibleIf(taskEntry(c, withKey("Liste &drucken", "\t\t\t", "Strg+P"), pmctPrint, taskimage::Print),
                          printOk));
    // The blocks add separators without knowing whether anything visible follows, so the tidying
    // has to come last, when all the visibilities are settled.
    KLTidyTreeMenu(m);
    return m;
}

Menu rowValues(const Ctx &c, const std::vector<TKLTaskTreeMenuRow> &rows, TqvKLTreeTodoPopupmenuCommand cmd,
               const QString &current, int group, bool withImages)
{
    Menu m;
    // Counts rows, not menu entries, and serves as the picture number. The rows therefore have to
    // come in the same order as the pictures of the list that belongs to them.
    int position = 0;
    for (const TKLTaskTreeMenuRow &row : rows) {
        Item i = taskEntry(c, row.caption, cmd, withImages ? position : -1, row.key);
        ++position;
        i.radioGroup = group;
        // The radio group set before survives, as valueItem changes only tick, bold and enabled.
        // Keys are compared with KLSameKey instead of as plain text.
        m.push_back(valueItem(c, std::move(i), KLSameKey(row.key, current), false));
    }
    return m;
}

Menu userValues(const Ctx &c, TqvKLTreeTodoPopupmenuCommand cmd, const QString &current)
{
    // A context without a user reader gives an empty list, so the menus can be built without a
    // database.
    return rowValues(c, c.users ? c.users() : std::vector<TKLTaskTreeMenuRow>{}, cmd, current, 0, false);
}

} // namespace

// The empty key and the null record stand for the focused task, so entries are enabled for the
// focus and not for the task under a clicked cell; KLTaskTreeCellMenu makes its own check for that
// reason.
bool TKLTaskTreeMenuContext::enabled(TqvKLTreeTodoPopupmenuCommand command) const
{
    return KLTaskTreeCheckEnabled(command, QString(), nullptr, look);
}

// Stricter than ownerRule: without the right to edit the tasks of others, being the worker counts
// but being the creator does not. A creator therefore gets the general menu where the worker gets
// the column's quick menu. The record is read only after focusedIsTask has held.
bool KLTaskTreeTaskEditable(const TKLTaskTreeLook &l)
{
    return l.focusedIsTask() && !l.readOnly && l.rights.has(tr::Edit) && !l.has(klopActionDisabledEdit)
           && (l.rights.has(tr::EditOthers) || KLSameSetKey(l.focused->user_nr, l.currentUser_nr));
}

TKLTreeMenu KLTaskTreePopupMenu(const TKLTaskTreeMenuContext &context)
{
    // The test asks whether a menu was given, not whether it has entries. An empty column menu is
    // returned as it is and keeps the general menu from opening on the priority and state cells.
    if (std::optional<Menu> column = columnMenu(context))
        return *column;
    return generalMenu(context);
}

TKLTreeMenuImages KLTaskTreePopupMenuImages(const TKLTaskTreeMenuContext &context)
{
    // Must stay in step with the first test of columnMenu and its category case. If the two
    // differed, the general menu would take its picture numbers from the category list or the
    // other way round.
    return context.popupColumn == todocol::vtcCategory && KLTaskTreeTaskEditable(context.look)
               ? TKLTreeMenuImages::TodoCategories
               : TKLTreeMenuImages::Common;
}

// The tag of a toolbar button is a command number. The pool and the start button each have two
// tags for one menu, one for the button and one for its arrow; an unknown tag gives an empty menu.
TKLTreeMenu KLTaskTreeDropdownMenu(int tag, const TKLTaskTreeMenuContext &c)
{
    const bool captions = c.toolbarShowsCaptions;
    switch (tag) {
    case pmctNewOpenPopupmenu:
        return KLTaskTreeNewMenu(c);
    case pmctFilterTaskPoolToggle:
    case pmctFilterTaskPoolOpenPopupMenu:
        return KLTreeMenuWithHeader(captions, QStringLiteral("Aufgabenpool"), KLTaskTreeTaskPoolMenu(c));
    case pmctShowChartOpenPopupmenu:
        return KLTreeMenuWithHeader(captions, QStringLiteral("Kuchendiagramm"), KLTaskTreeChartMenu(c));
    case pmctFilterOpenPopupmenu:
        return KLTreeMenuWithHeader(captions, QStringLiteral("Anzeigefilter"), KLTaskTreeFilterStateMenu(c));
    case pmctFilterRecordLimitOpenPopupMenu:
        return KLTreeMenuWithHeader(captions, QStringLiteral("Aufgabenanzahl"), KLTaskTreeRecordLimitMenu(c));
    case pmctGroupByOpenPopupmenu:
        return KLTreeMenuWithHeader(captions, QStringLiteral("Gruppierung"), KLTaskTreeGroupByMenu(c));
    case pmctFilterCategoryOpenPopupMenu:
        return KLTreeMenuWithHeader(captions, QStringLiteral("Filter auf Kategorie"), KLTaskTreeCategoryFilterMenu(c));
    case pmctFilterPriorityOpenPopupMenu:
        return KLTreeMenuWithHeader(captions, QStringLiteral("Filter auf Priorität"), KLTaskTreePriorityFilterMenu(c));
    case pmctFilterTaskstateOpenPopupMenu:
        return KLTreeMenuWithHeader(captions, QStringLiteral("Filter nach Status"), KLTaskTreeStatusFilterMenu(c));
    case pmctStartTodo:
    case pmctStartTodoOpenPopupMenu:
        return KLTreeMenuWithHeader(captions, QStringLiteral("Aufgabenstart"), KLTaskTreeStartMenu(c));
    default:
        return {};
    }
}

TKLTreeMenuImages KLTaskTreeDropdownImages(int tag)
{
    // Only the category filter numbers its pictures by row position; the other drop-down menus use
    // the common list.
    return tag == pmctFilterCategoryOpenPopupMenu ? TKLTreeMenuImages::TodoCategories : TKLTreeMenuImages::Common;
}

TKLTreeMenu KLTaskTreeCellMenu(int column, const TTodoRec &rec, const TKLTaskTreeMenuContext &c)
{
    // The action cell is answered before the edit test, as starting a task does not need the right
    // to edit it. With starting switched off the code runs on and ends in an empty menu.
    if (column == todocol::vtcActions && !c.look.has(kloeDisableTodoStart))
        return c.look.isRunning(rec.todo_nr) ? KLTaskTreeStopMenu(c) : KLTaskTreeStartMenu(c);
    // The clicked cell need not belong to the focused task, so the edit test runs on a copy of the
    // look whose focus is the clicked record. The context itself stays as it was, and the menus
    // below get the record separately.
    TKLTaskTreeLook look = c.look;
    look.focused = rec;
    if (!KLTaskTreeTaskEditable(look))
        return {};
    // An empty menu tells the caller to open nothing, which happens here for a forbidden command
    // and for each column without a cell menu.
    if (column == todocol::vtcTaskstate && KLTaskTreeCheckEnabled(pmctSetTaskstate, rec.todo_nr, &rec, c.look))
        return KLTaskTreeQuickTaskstateMenu(c, &rec);
    if (column == todocol::vtcPriority && KLTaskTreeCheckEnabled(pmctSetPriority, rec.todo_nr, &rec, c.look))
        return KLTaskTreeQuickPriorityMenu(c, &rec);
    return {};
}

// ---- the fillers

TKLTreeMenu KLTaskTreeNewMenu(const TKLTaskTreeMenuContext &c)
{
    Menu m;
    m.push_back(taskEntry(c, QStringLiteral("&Neue Aufgabe"), pmctNew));
    m.push_back(taskEntry(c, QStringLiteral("Neue Aufgabe aus Vorlage"), pmctNewFromtemplate));
    // Creating a template is left out completely, not greyed, when the right is missing or the
    // tree already lists templates.
    if (c.look.taskList() && c.look.rights.has(tr::TemplateCreate))
        m.push_back(taskEntry(c, QStringLiteral("Neue Vorlage"), pmctNewTemplate));
    return m;
}

TKLTreeMenu KLTaskTreeFilterStateMenu(const TKLTaskTreeMenuContext &c)
{
    const TKLTaskTreeLook &l = c.look;
    const TqvKLTreeTodoFilterState current = l.filter.FilterState;
    Menu m;
    const auto add = [&](const char *caption, TqvKLTreeTodoPopupmenuCommand cmd, TqvKLTreeTodoFilterState state) {
        // The filter in force is ticked and bold, except the one for open tasks, which is ticked
        // only; bold type thus points to a filter other than that one.
        m.push_back(radioItem(taskEntry(c, QString::fromUtf8(caption), cmd), 1, state == current,
                              state != klfstdOpen));
    };
    add("Alle Anzeigen", pmctFilterShowAll, klfstdAll);
    m.push_back(KLTreeMenuSeparator());
    // The filters on unread, open, started and ready tasks are offered in the task list only.
    if (l.taskList()) {
        add("Ungelesene", pmctFilterUnread, klfstdUnread);
        add("Offene", pmctFilterNotDone, klfstdOpen);
        add("Angefangene", pmctFilterStarted, klfstdStarted);
        add("Kann begonnen werden", pmctFilterReady, klfstdReady);
        m.push_back(KLTreeMenuSeparator());
    }
    add("Zu testen", pmctFilterTesting, klfstdTesting);
    add("Test bestanden", pmctFilterTestOk, klfstdTestOk);
    add("Test nicht bestanden", pmctFilterTestFailed, klfstdTestFailed);
    add("Problem", pmctFilterProblem, klfstdProblem);
    m.push_back(KLTreeMenuSeparator());
    add("Erledigte", pmctFilterDone, klfstdDone);
    add("Erledigte Heute", pmctFilterDoneToday, klfstdDoneToday);
    add("Erledigte Gestern", pmctFilterDoneYesterday, klfstdDoneYesterday);
    add("Erledigte letzte 7 Tage", pmctFilterDone7Days, klfstdDone7Days);
    m.push_back(KLTreeMenuSeparator());
    add("Fällige", pmctFilterDueToday, klfstdDueToday);
    add("Fällig Morgen", pmctFilterDueTomorow, klfstdDueTomorow);
    add("Fällig diese Woche", pmctFilterDueThisWeek, klfstdDueThisWeek);
    add("Fällig nächste 7 Tage", pmctFilterDue7Days, klfstdDue7Days);
    m.push_back(KLTreeMenuSeparator());
    add("Zu erledigen Heute", pmctFilterToBeDoneToday, klfstdToBeDoneToday);
    add("Zu erledigen Morgen", pmctFilterToBeDoneTomorow, klfstdToBeDoneTomorow);
    add("Zu erledigen diese Woche", pmctFilterToBeDoneThisWeek, klfstdToBeDoneThisWeek);
    add("Zu erledigen nächste 7 Tage", pmctFilterToBeDone7Days, klfstdToBeDone7Days);
    m.push_back(KLTreeMenuSeparator());
    add("Erstellt Heute", pmctFilterCreatedToday, klfstdCreatedToday);
    add("Erstellt diese Woche", pmctFilterCreatedThisWeek, klfstdCreatedThisWeek);
    add("Erstellt letzte 7 Tage", pmctFilterCreatedLast7Days, klfstdCreatedLast7Days);
    if (!l.singleUser) {
        m.push_back(KLTreeMenuSeparator());
        // Its tick follows a switch of its own, not the filter state, so it can be ticked together
        // with one of the states above.
        m.push_back(radioItem(taskEntry(c, QStringLiteral("Verantwortlich"), pmctFilterInchargeToggle), 1,
                              l.filter.FilterShowIncharge));
        // The same pool menu hangs here and on the toolbar button; here the right alone decides
        // whether it appears.
        if (l.rights.has(tr::TaskPool)) {
            m.push_back(KLTreeMenuSeparator());
            m.push_back(KLTreeMenuSubmenu(QStringLiteral("Aufgabenpool"), taskimage::TaskPool, KLTaskTreeTaskPoolMenu(c)));
        }
    }
    return m;
}

TKLTreeMenu KLTaskTreeGroupByMenu(const TKLTaskTreeMenuContext &c)
{
    const TKLTaskTreeLook &l = c.look;
    const TqvKLTreeTodoGroupBy current = l.filter.GroupBy;
    Menu m;
    // The data stays empty except for the user-defined fields, which share one command and are
    // told apart by their number.
    const auto add = [&](const QString &caption, TqvKLTreeTodoPopupmenuCommand cmd, TqvKLTreeTodoGroupBy group,
                         const QString &data = QString()) {
        m.push_back(radioItem(taskEntry(c, caption, cmd, -1, data), 2, group == current));
    };
    add(QStringLiteral("Keine"), pmctGroupByNone, klgbtdNone);
    m.push_back(KLTreeMenuSeparator());
    if (l.taskList()) {
        add(QStringLiteral("Erledigt am"), pmctGroupByDateDone, klgbtdDateDone);
        add(QStringLiteral("Erledigen ab"), pmctGroupByDateStart, klgbtdDateStart);
        add(QStringLiteral("Fällig am"), pmctGroupByDateDue, klgbtdDateDue);
        add(QStringLiteral("&Erstellungsdatum"), pmctGroupByDateCreated, klgbtdDateCreated);
        m.push_back(KLTreeMenuSeparator());
        add(QStringLiteral("Priorität"), pmctGroupByPriority, klgbtdPriority);
    }
    if (!l.singleUser) {
        add(QStringLiteral("Ersteller"), pmctGroupByCreator, klgbtdCreator);
        add(QStringLiteral("&Bearbeiter"), pmctGroupByUser, klgbtdUser);
        add(QStringLiteral("&Verantwortlicher"), pmctGroupByIncharge, klgbtdIncharge);
    }
    if (!l.taskList()) {
        add(QStringLiteral("Aufgabenpaket"), pmctGroupByTodoGroup, klgbtdTodoGroup);
    } else {
        add(QStringLiteral("Aufgabenstatus"), pmctGroupByTaskstate, klgbtdTaskstate);
        add(QStringLiteral("Bemerkung"), pmctGroupByTaskstateComment, klgbtdTaskstateComment);
        add(QStringLiteral("&Projekt"), pmctGroupByProject, klgbtdProject);
        if (l.moduleClients)
            add(QStringLiteral("Kunde"), pmctGroupByClient, klgbtdClient);
        // Hidden at first and switched on by index once a user-defined field has followed, the
        // same way as the filter separator of the general menu.
        Item separator = KLTreeMenuSeparator();
        const std::size_t at = m.size();
        m.push_back(separator);
        bool anyField = false;
        // Fields are numbered from 1, the list starts at 0, and a shorter list ends the loop
        // early. If only fields 1 and 3 have a caption and are shown, two entries come with the
        // data "1" and "3".
        for (int n = 1; n <= 5 && n <= int(c.userfields.size()); ++n) {
            const TKLTaskTreeUserfield &field = c.userfields[std::size_t(n - 1)];
            if (field.caption.isEmpty() || !field.shown)
                continue;
            add(field.caption, pmctGroupByUserDef, KLTodoGroupByUserdef(n), QString::number(n));
            anyField = true;
        }
        m[at].visible = anyField;
    }
    m.push_back(KLTreeMenuSeparator());
    m.push_back(KLTreeMenuTitle(QStringLiteral("Erweiterte Gruppierung")));
    m.back().bold = false;
    // Grouping by category is an additional level and not one of the radio choices, so it can be
    // on together with each grouping above.
    const bool byCategory = l.filter.GroupByCategory;
    m.push_back(checkedItem(taskEntry(c, QStringLiteral("Kategorie"),
                                      byCategory ? pmctGroupByCategoryOff : pmctGroupByCategoryOn),
                            byCategory));
    return m;
}

TKLTreeMenu KLTaskTreeCategoryFilterMenu(const TKLTaskTreeMenuContext &c)
{
    // The filter is a text of category keys joined by semicolons; an empty text means all
    // categories. Empty parts are skipped, so a trailing semicolon does no harm.
    const QString &filter = c.look.filter.FilterCategory_Nr;
    Menu m;
    m.push_back(checkedItem(taskEntry(c, QStringLiteral("Alle Anzeigen"), pmctFilterCategory), filter.isEmpty()));
    m.push_back(KLTreeMenuSeparator());
    const QStringList keys = filter.split(u';', Qt::SkipEmptyParts);
    int position = 0;
    // The position rises with each row, ticked or not, since it picks the category's picture.
    // Without a reader the menu ends after its first entry and the separator.
    for (const TKLTaskTreeMenuRow &row : c.categories ? c.categories() : std::vector<TKLTaskTreeMenuRow>{}) {
        bool in = false;
        for (const QString &key : keys)
            in = in || KLSameKey(key.trimmed(), row.key);
        m.push_back(checkedItem(taskEntry(c, row.caption, pmctFilterCategory, position++, row.key), in, false));
    }
    return m;
}

TKLTreeMenu KLTaskTreePriorityFilterMenu(const TKLTaskTreeMenuContext &c)
{
    const TKLPriorities filter = c.look.filter.FilterPriority;
    Menu m;
    // An empty set means no filter. This entry carries no data, which sets it apart from the
    // priorities below; several of those can be ticked at once.
    m.push_back(checkedItem(taskEntry(c, QStringLiteral("Alle Anzeigen"), pmctFilterPriority), filter.empty(), false));
    m.push_back(KLTreeMenuSeparator());
    for (int p = 0; p < EnumCount<TKLPriority>; ++p)
        m.push_back(checkedItem(taskEntry(c, KLGetPrioritytext(p), pmctFilterPriority, KLPriorityImageIndex(quint8(p)),
                                          QString::number(p)),
                                filter.contains(TKLPriority(p)), false));
    return m;
}

TKLTreeMenu KLTaskTreeStatusFilterMenu(const TKLTaskTreeMenuContext &c)
{
    const TFilterTaskStates filter = c.look.filter.FilterStatus;
    Menu m;
    // An empty filter and a filter holding the "all" value mean the same, so both tick this entry.
    m.push_back(checkedItem(taskEntry(c, KLGetTaskstateName(kltskFilterAll), pmctFilterTaskstate, -1,
                                      QString::number(kltskFilterAll)),
                            filter.empty() || filter.contains(kltskFilterAll), false));
    // Adds a group of states behind a separator in the given order, not by number: 11 comes after
    // 1. States that are not active are left out.
    const auto add = [&](std::initializer_list<int> states) {
        m.push_back(KLTreeMenuSeparator());
        for (int s : states)
            if (c.activeStates.contains(s))
                m.push_back(checkedItem(taskEntry(c, KLGetTaskstateName(s), pmctFilterTaskstate, -1, QString::number(s)),
                                        filter.contains(quint8(s)), false));
    };
    add({6});
    add({0, 1, 11, 2, 3, 4, 5});
    add({7, 8, 9, 10});
    // The states from 100 to 104 are offered only when the cache holds states, and even then each
    // has to be active.
    if (c.cacheHoldsStates)
        add({100, 101, 102, 103, 104});
    return m;
}

TKLTreeMenu KLTaskTreeTaskPoolMenu(const TKLTaskTreeMenuContext &c)
{
    const TklFilterTaskPool pool = c.look.filter.FilterTaskPool;
    Menu m;
    m.push_back(checkedItem(taskEntry(c, QStringLiteral("Kein"), pmctFilterTaskPoolOff), pool == klftpOff, false));
    m.push_back(KLTreeMenuSeparator());
    m.push_back(checkedItem(taskEntry(c, QStringLiteral("Auschließlich"), pmctFilterTaskPoolOnly), pool == klftpOnly,
                            false));
    m.push_back(checkedItem(taskEntry(c, QStringLiteral("Zusätzlich"), pmctFilterTaskPoolMixed), pool == klftpMixed,
                            false));
    return m;
}

TKLTreeMenu KLTaskTreeRecordLimitMenu(const TKLTaskTreeMenuContext &c)
{
    const int limit = c.look.filter.LimitRecordCount;
    Menu m;
    // Zero and negative limits all mean no limit and tick this entry; choosing it sends -1. A
    // stored limit outside the list below, say 200, ticks nothing.
    m.push_back(checkedItem(taskEntry(c, QStringLiteral("< Alle >"), pmctFilterSetRecordLimit, -1, QStringLiteral("-1")),
                            limit <= 0, false));
    m.push_back(KLTreeMenuSeparator());
    for (int n : {10, 50, 100, 500, 1000, 2000})
        m.push_back(checkedItem(taskEntry(c, QString::number(n), pmctFilterSetRecordLimit, -1, QString::number(n)),
                                limit == n, false));
    return m;
}

TKLTreeMenu KLTaskTreeChartMenu(const TKLTaskTreeMenuContext &c)
{
    const TKLTaskTreeLook &l = c.look;
    Menu m;
    m.push_back(radioItem(taskEntry(c, QStringLiteral("Kein Diagramm"), pmctShowChartOff), 2, l.chartMode == klcmNone));
    m.push_back(KLTreeMenuSeparator());
    m.push_back(radioItem(taskEntry(c, QStringLiteral("Diagramm für Zeit"), pmctShowChartTime), 2,
                          l.chartMode == klcmShowTimes));
    m.push_back(KLTreeMenuSeparator());
    // Legend and 3D view are switches independent of the chart chosen above, so they are ticks
    // without a radio group.
    m.push_back(checkedItem(taskEntry(c, QStringLiteral("Legende anzeigen"), pmctShowChartLegendToogle),
                            l.chartOptions.contains(klctShowLegend)));
    m.push_back(checkedItem(taskEntry(c, QStringLiteral("3D-Ansicht"), pmctShowChart3DToogle),
                            l.chartOptions.contains(klctShow3D)));
    return m;
}

TKLTreeMenu KLTaskTreeStartMenu(const TKLTaskTreeMenuContext &c)
{
    const QString data = QStringLiteral("-1");
    Menu m;
    m.push_back(boldItem(taskEntry(c, QStringLiteral("Aufgabe starten"), pmctStartTodo, taskimage::Start, data)));
    m.push_back(KLTreeMenuSeparator());
    // Without the right the entry is missing, not greyed, while the other two are always present
    // and follow their rules.
    if (c.look.rights.has(tr::StartRetroactively))
        m.push_back(taskEntry(c, QStringLiteral("Aufgabe rückwirkend starten"), pmctStartTodoRetroactively,
                              taskimage::StartRetro, data));
    m.push_back(taskEntry(c, QStringLiteral("Aufgabe mit Kommentar starten"), pmctStartTodoWithComment,
                          taskimage::StartComment, data));
    return m;
}

TKLTreeMenu KLTaskTreeStopMenu(const TKLTaskTreeMenuContext &c)
{
    Menu m;
    m.push_back(boldItem(taskEntry(c, QStringLiteral("Aufgabe stoppen"), pmctStopTodo, taskimage::Stop)));
    m.push_back(KLTreeMenuSeparator());
    m.push_back(taskEntry(c, QStringLiteral("Zeitstempel verwerfen"), pmctCancelTimestamp, taskimage::Discard));
    m.push_back(taskEntry(c, QStringLiteral("Zeitstempel umbuchen"), pmctMoveTimestamp, taskimage::Rebook));
    // Shortening and splitting change a time entry, so they need the right to edit time stamps;
    // stopping, discarding and rebooking are offered without it.
    if (c.look.rights.has(tr::TimestampEdit)) {
        m.push_back(taskEntry(c, QStringLiteral("Zeitstempel kürzen"), pmctShortenTimestamp, taskimage::Shorten));
        m.push_back(taskEntry(c, QStringLiteral("Zeitstempel splitten"), pmctSplittTimestamp, taskimage::Split));
    }
    m.push_back(KLTreeMenuSeparator());
    // The same command as "Aufgabe mit Kommentar starten" in the start menu, here under the
    // caption for a task that is already running.
    m.push_back(taskEntry(c, QStringLiteral("Zwischenstempeln mit Kommentar"), pmctStartTodoWithComment,
                          taskimage::StampComment));
    return m;
}

// The only value list with pictures: the row's position is the picture number, so the caller has
// to show it with the category pictures.
TKLTreeMenu KLTaskTreeSetCategoryMenu(const TKLTaskTreeMenuContext &c, const QString &current)
{
    return rowValues(c, c.categories ? c.categories() : std::vector<TKLTaskTreeMenuRow>{}, pmctSetCategory, current, 5,
                     true);
}

TKLTreeMenu KLTaskTreeSetTodoGroupMenu(const TKLTaskTreeMenuContext &c, const QString &current)
{
    return rowValues(c, c.packages ? c.packages() : std::vector<TKLTaskTreeMenuRow>{}, pmctSetTodoGroup, current, 6,
                     false);
}

TKLTreeMenu KLTaskTreeSetUserMenu(const TKLTaskTreeMenuContext &c, const QString &current)
{
    Menu m;
    // Putting a task into the pool means giving it the pool's key as its worker, so this is an
    // ordinary value of the same command. It is ticked when the task is in the pool already.
    m.push_back(valueItem(c, taskEntry(c, QStringLiteral("Allg. Aufgabenpool"), pmctSetUser, -1, noneKey()),
                          current.compare(noneKey(), Qt::CaseInsensitive) == 0, false));
    m.push_back(KLTreeMenuSeparator());
    append(m, userValues(c, pmctSetUser, current));
    return m;
}

TKLTreeMenu KLTaskTreeSetInchargeMenu(const TKLTaskTreeMenuContext &c, const QString &current)
{
    return userValues(c, pmctSetIncharge, current);
}

bool KLTaskTreeCountDiffers(int stored, int found)
{
    // The readers stop at a row limit, so a higher stored count is cut down before comparing. With
    // a limit of 20, a stored 35 and 20 rows read agree, while a stored 3 and 2 rows read differ.
    return std::min(stored, KLTaskTreeMenuRowLimit) != found;
}

namespace {

// The label and the rows of a document or note list; the stored count corrected when they differ.
Menu countedRowsMenu(const Ctx &c, const QString &todo_nr, const char *label, TqvKLTreeTodoPopupmenuCommand viewCmd,
                     bool mayAdd, const char *addCaption, TqvKLTreeTodoPopupmenuCommand addCmd, int storedCount,
                     const std::function<std::vector<TKLTaskTreeMenuRow>(const QString &)> &read,
                     const std::function<void(const QString &)> &correct)
{
    Menu m;
    // The heading is an entry that is never enabled; bold type makes it look like a title.
    Item head = taskEntry(c, QString::fromUtf8(label), viewCmd, -1, noneKey());
    head.enabled = false;
    head.bold = true;
    m.push_back(head);
    m.push_back(KLTreeMenuSeparator());
    if (mayAdd) {
        // Adding needs the key of the task, while the rows further down carry the key of their own
        // document or note.
        m.push_back(taskEntry(c, QString::fromUtf8(addCaption), addCmd, taskimage::New, todo_nr));
        m.push_back(KLTreeMenuSeparator());
    }
    const std::vector<TKLTaskTreeMenuRow> rows = read ? read(todo_nr) : std::vector<TKLTaskTreeMenuRow>{};
    for (const TKLTaskTreeMenuRow &row : rows)
        m.push_back(taskEntry(c, row.caption, viewCmd, -1, row.key));
    // Opening the menu also repairs a wrong stored count, after the rows have been read. Without a
    // reader the empty list proves nothing, so no correction is made then.
    if (read && KLTaskTreeCountDiffers(storedCount, int(rows.size())) && correct)
        correct(todo_nr);
    return m;
}

// The stored count is known for the focused task only. For another key the answer is 0, so each
// row found there counts as a difference and triggers the correction.
int storedCountOf(const Ctx &c, const QString &todo_nr, bool notes)
{
    if (c.look.focused && KLSameKey(c.look.focused->todo_nr, todo_nr))
        return notes ? c.look.focused->Notecount : c.look.focused->attachmentcount;
    return 0;
}

} // namespace

TKLTreeMenu KLTaskTreeAttachmentsMenu(const TKLTaskTreeMenuContext &c, const QString &todo_nr)
{
    return countedRowsMenu(c, todo_nr, "Anhänge", pmctViewAttachment, c.look.rights.has(tr::DocumentNew),
                           "Dokument anhängen", pmctAddAttachement, storedCountOf(c, todo_nr, false), c.attachments,
                           c.correctAttachmentCount);
}

TKLTreeMenu KLTaskTreeNotesMenu(const TKLTaskTreeMenuContext &c, const QString &todo_nr)
{
    // A new note changes the task as well, so it asks for the right to edit in addition to the
    // right to create notes.
    return countedRowsMenu(c, todo_nr, "Notizen", pmctViewNote,
                           c.look.rights.has(tr::NoteNew) && c.look.rights.has(tr::Edit), "Neue Notiz", pmctNewNote,
                           storedCountOf(c, todo_nr, true), c.notes, c.correctNoteCount);
}

TKLTreeMenu KLTaskTreeQuickTaskstateMenu(const TKLTaskTreeMenuContext &c, const TTodoRec *rec)
{
    Menu m;
    // Without a record no state is ticked, and mayChange below greys all of them.
    const int current = rec ? int(rec->TaskState) : -1;
    const bool mayChange = c.look.rights.has(tr::Edit) && rec;
    int position = 0;
    for (int state : c.statesByOrder) {
        if (!c.activeStates.contains(state))
            continue;
        // Opens a new group before the states 6, 7 and 100, but only after two entries and never
        // right behind another separator. The order 0, 1, 6, 7 gives 0, 1, line, 6, line, 7.
        if ((state == 6 || state == 7 || state == 100) && position >= 2 && !m.empty() && !m.back().isSeparator())
            m.push_back(KLTreeMenuSeparator());
        Item i = taskEntry(c, KLGetTaskstateText(state, true), TaskstateToStatusCommand(state),
                           KLGetTaskstateImageIndex(state), QString::number(state));
        i = radioItem(std::move(i), 4, state == current);
        // Replaces the result of the command's rule, which was asked for the focused task and not
        // for this record. The caller has checked the record beforehand; here the right to edit
        // and the selection rule remain.
        i.enabled = mayChange && !(i.checked && c.look.selectedCount < 2);
        m.push_back(i);
        if (state == 6 || state == 10)
            m.push_back(KLTreeMenuSeparator());
        ++position;
    }
    // A separator follows 6 and 10 even when no state comes after them, so the end of the menu may
    // need tidying.
    KLTidyTreeMenu(m);
    return m;
}

TKLTreeMenu KLTaskTreeQuickPriorityMenu(const TKLTaskTreeMenuContext &c, const TTodoRec *rec)
{
    // Group 0 chooses the entries of the quick menu; without a record the value -1 matches no
    // priority.
    return priorityEntries(c, rec ? int(rec->priority) : -1, 0);
}

TKLTreeMenu KLTaskTreeSetTaskstateMenu(const TKLTaskTreeMenuContext &c)
{
    const int current = c.look.focused ? int(c.look.focused->TaskState) : -1;
    Menu m;
    const auto active = [&](int s) { return c.activeStates.contains(s); };
    // "Erledigt" first, "Kann begonnen werden" in the third place
    std::vector<int> order;
    // Collects the ordinary states by number. 6 and 11 are kept out because they get fixed places;
    // the states from 100 on follow separately.
    for (int s = 0; s <= 11; ++s)
        if (active(s) && s != 6 && s != 11)
            order.push_back(s);
    // Inserts 11 behind the first state, or at the front if there is none. With all states active
    // the menu reads 6, line, 0, 11, 1 to 5, line, 7 to 10.
    if (active(11))
        order.insert(order.begin() + std::min<std::ptrdiff_t>(1, std::ptrdiff_t(order.size())), 11);
    if (active(6)) {
        m.push_back(stateEntry(c, 6, current));
        m.push_back(KLTreeMenuSeparator());
    }
    for (int s : order) {
        if (s == 7)
            m.push_back(KLTreeMenuSeparator());
        m.push_back(stateEntry(c, s, current));
    }
    if (c.cacheHoldsStates) {
        m.push_back(KLTreeMenuSeparator());
        for (int s = 100; s <= 104; ++s)
            if (active(s))
                m.push_back(stateEntry(c, s, current));
    }
    // Has to follow the last entry, since it only reaches entries already in the menu.
    enableTickedForSelection(c, m);
    return m;
}

// ---- the rows

namespace {

// The rows of a statement whose first column is the caption and the second the key.
std::vector<TKLTaskTreeMenuRow> captionKeyRows(const QString &sql)
{
    std::vector<TKLTaskTreeMenuRow> rows;
    // The statement gives the caption first and the key second, a row holds them the other way
    // round. Swapped statements would put keys on the screen.
    KLReadMenuRows(sql, {}, [&](TKLADQuery &q) { rows.push_back({q.Fields(1).AsString(), q.Fields(0).AsString()}); });
    return rows;
}

} // namespace

std::vector<TKLTaskTreeMenuRow> KLReadTaskTreeCategories()
{
    // The order by name also fixes each row's position and with it the picture, so a change here
    // has to be matched by the category picture list.
    return captionKeyRows(QStringLiteral("select categoryname,todocategory_nr,color from todocategory where storniert "
                                         "is null and active = 1 order by categoryname"));
}

std::vector<TKLTaskTreeMenuRow> KLReadTaskTreePackages()
{
    return captionKeyRows(QStringLiteral("select groupname,todogroup_nr,color from todogroups where storniert is null "
                                         "order by groupname"));
}

std::vector<TKLTaskTreeMenuRow> KLReadTaskTreeUsers(const QString &project_nr, bool useProjectAssignments)
{
    // The second half of the last condition keeps users without a shortcut: in SQL a comparison
    // with null is not true, so "<>" alone would drop them.
    QString sql = QStringLiteral("select u.user_nr,u.firstname,u.lastname,u.persnr ,u.title,u.nickname  from users u  "
                                 "where u.active = 1 and u.storniert is null and (u.shortcut <> 'KLADMIN' OR "
                                 "u.shortcut IS null)");
    TKLBoundValues values;
    if (IsWorkgroupModeActive()) {
        const TSysConfiguration *sys = KLSysConfiguration();
        const TKLWorkgroupMode mode = sys ? sys->WorkgroupMode : klwmOff;
        const QString mainWorkgroup = KLCurrentUser().mainWorkgroupNr;
        // In the single-workgroup mode the list is narrowed only if the user has a main workgroup;
        // without one all active users are listed.
        if (mode == klwmMultiWorkgroup)
            sql = KLDBAddWhereCondition(sql, GetWorkgroupFilterUsersExists(QStringLiteral("u")));
        else if (mode == klwmSingleworkgroup && IsGUIDSet(mainWorkgroup))
            sql = KLDBAddWhereCondition(sql, GetWorkgroupFilterUsersExists(QStringLiteral("u"), QString(), mainWorkgroup));
    }
    // The project is bound as a parameter and used only if its key is set and has the form of a
    // GUID. Otherwise the narrowing is skipped and users of all projects are listed.
    if (useProjectAssignments && IsGUIDSet(project_nr) && KLIsGuidKeyText(project_nr)) {
        sql = KLDBAddWhereCondition(sql, QStringLiteral("u.user_nr in (select user_nr from userprojects where "
                                                        "project_nr = :p_project and storniert is null)"));
        values.append({QStringLiteral("p_project"), project_nr});
    }
    std::vector<TKLTaskTreeMenuRow> rows;
    // The name is put together from several columns of the current row, so the name columns must
    // stay in the select list even though no line here reads them.
    KLReadMenuRows(sql, values, [&](TKLADQuery &q) {
        rows.push_back({q.FieldByName(QStringLiteral("user_nr")).AsString(), KLBuildUsernameFromDataset(q, false, false)});
    });
    return rows;
}

std::vector<TKLTaskTreeMenuRow> KLReadTaskTreeAttachments(const QString &todo_nr)
{
    std::vector<TKLTaskTreeMenuRow> rows;
    // A key that is not usable ends in an empty list before the database is asked.
    if (!KLKeyUsable(todo_nr, u"Anhänge", TKLKeyUse::MustBeSet))
        return rows;
    // The newest documents come first, at most 20. DISTINCT keeps a document linked twice to the
    // task from appearing twice, and with DISTINCT the sort column has to be in the select list,
    // hence date_created, which is not read.
    KLReadMenuRows(QStringLiteral("select {LIMIT(20)} DISTINCT d.document_nr,d.title,d.date_created from documents d, "
                                  "documentprojects dp where dp.document_nr = d.document_nr and dp.todo_nr = :p_todo "
                                  "and dp.storniert is null order by d.date_created desc"),
                   {{QStringLiteral("p_todo"), todo_nr}}, [&](TKLADQuery &q) {
                       rows.push_back({q.Fields(0).AsString(), ShortenText(q.Fields(1).AsString(), 60)});
                   });
    return rows;
}

std::vector<TKLTaskTreeMenuRow> KLReadTaskTreeNotes(const QString &todo_nr, bool singleUser)
{
    std::vector<TKLTaskTreeMenuRow> rows;
    if (!KLKeyUsable(todo_nr, u"Notizen", TKLKeyUse::MustBeSet))
        return rows;
    TKLADConnection *main = KLDBMainConnection();
    // The name expression depends on the kind of database; without a main connection the type
    // remembered globally is taken.
    const int type = main ? main->GetDatabasetype() : KLDBMainDatabasetype.load();
    const QString person = KLDBSQLPersonName(QStringLiteral("u.firstname"), QStringLiteral("u.lastname"),
                                             QStringLiteral("u.title"), QStringLiteral("u.nickname"), false, type);
    KLReadMenuRows(QStringLiteral("select {LIMIT(20)} n.note_nr,n.date_created,n.subject,") + person
                       + QStringLiteral(" as creatorname  from notes n,users u where u.user_nr = n.creator_nr and "
                                        "n.todo_nr = :p_todo and n.storniert is null order by n.date_created desc"),
                   {{QStringLiteral("p_todo"), todo_nr}}, [&](TKLADQuery &q) {
                       QString caption = FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn"), q.Fields(1).AsDateTime())
                                         + QStringLiteral(": ") + ShortenText(q.Fields(2).AsString(), 60);
                       if (!singleUser) {
                           // Dots at the start of the joined name are removed one by one, so
                           // "..abc" becomes "abc". In a single-user installation the creator is
                           // left out of the caption.
                           QString creator = q.Fields(3).AsString().trimmed();
                           while (creator.startsWith(u'.'))
                               creator.remove(0, 1);
                           caption += QStringLiteral(" [%1]").arg(creator);
                       }
                       rows.push_back({q.Fields(0).AsString(), caption});
                   });
    return rows;
}

void KLSetTaskTreeMenuReaders(TKLTaskTreeMenuContext &c)
{
    c.categories = [] { return KLReadTaskTreeCategories(); };
    c.packages = [] { return KLReadTaskTreePackages(); };
    // The readers keep copies of the project key and the switches, not a reference to the context,
    // so the context may be copied or moved. They also do not notice a later change of focus: fill
    // the look first, then call this, and call it again for a new look.
    const QString project = c.look.focused ? c.look.focused->project_nr : QString();
    const bool assignments = c.look.useProjectAssignments;
    c.users = [project, assignments] { return KLReadTaskTreeUsers(project, assignments); };
    c.attachments = [](const QString &todo_nr) { return KLReadTaskTreeAttachments(todo_nr); };
    const bool single = c.look.singleUser;
    c.notes = [single](const QString &todo_nr) { return KLReadTaskTreeNotes(todo_nr, single); };
    c.correctAttachmentCount = [](const QString &todo_nr) { UpdateTaskAttachmentCount(todo_nr, true); };
    c.correctNoteCount = [](const QString &todo_nr) { UpdateTaskNoteCount(todo_nr, true); };
}

} // namespace kl
