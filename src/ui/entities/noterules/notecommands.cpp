/*
 * Turns a snapshot of the notes list, TKLNoteLook, into decisions, toolbar and menu data, and
 * builds and runs the SQL behind changes to notes. KLFillNoteRights has to fill the snapshot
 * first, because its rights start out false and the enabled, visible and menu functions only read
 * it. The menus take each entry's enabled state from KLNotesCheckEnabled and carry the command as
 * a number, which the functions for grouping and date turn back into a setting. The category list
 * goes to the menus and to KLNotesCategoryImages alike, since entries refer to pictures by
 * position. The writing functions don't look at the rights, so the caller has to ask for them
 * beforehand.
 */
#include "notecommands.h"

#include "dbexec.h"
#include "datefilterbutton.h"
#include "guidkeys.h"
#include "kladquery.h"
#include "kl_sysutils.h"
#include "notelistnodes.h"
#include "objectnames.h"
#include "rights.h"
#include "sqlbuilders.h"
#include "sysconfiguration.h"
#include "tokens.h"

namespace kl {

namespace {

// the date commands follow the order of the shared date choices
static_assert(int(pmcnFilterDateUserdefined) - int(pmcnFilterDateAll) + 1 == KLDateFilterChoiceCount);

using C = TqvKLTreeNotesPopupmenuCommand;

bool masterSet(const QString &key) { return IsGUIDSet(key); }

// Gives null when nothing is focused and also when the focused node is of another type than
// ntnNote, such as a group node. The pointer leads into the look itself, so it must not outlive l.
const TNoteRec *focusedNote(const TKLNoteLook &l)
{
    return l.focused && l.focused->Nodetype == ntnNote ? &*l.focused : nullptr;
}

// Passes haveKey as true, so an entry's enabled state follows from rights and tree state and not
// from whether a note is focused. Commands that KLNotesCheckEnabled has no case for are disabled
// only through controlChainEnabled. The data text travels with the entry and tells apart entries
// that share one command, such as the categories.
TKLTreeMenuItem entry(const TKLNoteLook &l, const QString &caption, C command, int image = -1,
                      const QString &data = QString())
{
    return KLTreeMenuEntry(caption, int(command), image, data, KLNotesCheckEnabled(command, l, true));
}

// The group number ties together the entries of which one is ticked: 2 for the grouping, 3 for the
// date filter, while KLNotesSetCategoryMenu sets 5 itself. A new radio set needs a number of its
// own.
TKLTreeMenuItem radio(const TKLNoteLook &l, const QString &caption, C command, int group, bool ticked)
{
    TKLTreeMenuItem item = entry(l, caption, command);
    item.radioGroup = group;
    item.checked = ticked;
    return item;
}

// Pairs a menu command with the grouping it sets. KLNotesGroupByOfCommand searches these pairs, so
// a new grouping needs a row in kGroups as well as its line in KLNotesGroupByMenu; without the row
// its command is not recognised as a grouping.
struct GroupEntry {
    C command;
    TqvKLTreeNotesGroupBy groupBy;
};
constexpr GroupEntry kGroups[] = {
    {pmcnGroupByNone, klgbnNone},         {pmcnGroupByCreator, klgbnCreator}, {pmcnGroupByContactname, klgbnContactname},
    {pmcnGroupByDate, klgbnDate},         {pmcnGroupByMonth, klgbnMonth},     {pmcnGroupByClient, klgbnClient},
    {pmcnGroupByProject, klgbnProject},   {pmcnGroupByTodo, klgbnTodo},
};

QString categoryCaption(const QString &name, const char *none)
{
    return name.isEmpty() ? QString::fromUtf8(none) : name;
}

// The filter is one text that can hold several keys, so this is a plain substring search without
// splitting: a text holding AB12 and CD34 gives true for cd34, whatever stands between them. It
// relies on keys of equal length, as a short key could be found inside a longer one. An empty key
// is found in every filter, so callers have to rule it out first.
bool filterHolds(const QString &filter, const QString &key)
{
    return filter.contains(key, Qt::CaseInsensitive);
}

} // namespace

// Sets only the rights and the three module flags; the rest of the look is the caller's to fill.
// Without a system configuration the module flags keep the values they had, which is true in a
// fresh look.
void KLFillNoteRights(TKLNoteLook &l)
{
    const auto has = [](const char16_t *key) { return KLHasRight(QString::fromUtf16(key)); };
    l.mayCreate = has(noterights::Create);
    l.mayEdit = has(noterights::Edit);
    l.mayDelete = has(noterights::Delete);
    l.mayView = has(noterights::View);
    l.mayExport = has(noterights::Export);
    l.mayReminder = has(noterights::CreateReminder);
    l.mayTasksView = has(noterights::TasksView);
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        l.clientsModule = sys->ModuleActiveClients;
        l.taskModule = sys->ModuleActiveTodo;
        l.remindersModule = sys->ModuleActiveReminders;
    }
}

bool KLNotesCheckEnabled(TqvKLTreeNotesPopupmenuCommand command, const TKLNoteLook &l, bool haveKey)
{
    // A disabled parent control switches off every command, including those that end in the
    // default case below.
    if (!l.controlChainEnabled)
        return false;
    switch (command) {
    case pmcnNew: {
        if (!l.mayCreate || l.disabledNew || l.readOnly || !l.enabled)
            return false;
        // Creating needs something to attach the note to: at least one of client, project, parent
        // project or task must be set as master. With mayCreate true and four unset masters the
        // command stays disabled, although KLNotesCheckVisible still shows it.
        if (masterSet(l.masterClient_Nr) || masterSet(l.masterProject_Nr) || masterSet(l.masterParentProject_Nr))
            return true;
        return masterSet(l.masterTodo_Nr);
    }
    // The create right is enough here, while KLNotesCheckVisible asks for the edit right. A user
    // with only mayCreate therefore passes this test but doesn't get the command reported as
    // visible.
    case pmcnEdit: return !l.disabledEdit && haveKey && !l.readOnly && (l.mayEdit || l.mayCreate);
    case pmcnDelete: return !l.disabledDelete && haveKey && !l.readOnly && l.mayDelete;
    // Printing counts tree nodes and needs a statement, exporting counts notes. The two can
    // differ, for instance when the tree has nodes but noteCount is 0.
    case pmcnPrint: return l.mayView && l.hasStatement && l.nodeCount > 0;
    case pmcnExportToExcel: return l.mayView && l.noteCount > 0 && l.mayExport;
    case pmcnExpandAll: return l.nodeCount > 0 && l.rootHasChildren;
    case pmcnCollapseAll: return l.someExpanded && l.rootHasChildren;
    default: return true;
    }
}

// Answers from rights, options and masters and mostly leaves the momentary state to
// KLNotesCheckEnabled: an empty list keeps its print command visible but disabled. Expand and
// collapse are the exception, as they disappear when the root has no children.
bool KLNotesCheckVisible(TqvKLTreeNotesPopupmenuCommand command, const TKLNoteLook &l)
{
    switch (command) {
    case pmcnNew: return l.mayCreate && !l.disabledNew && !l.readOnly;
    case pmcnEdit: return l.mayEdit && !l.disabledEdit && !l.readOnly;
    case pmcnDelete: return l.mayDelete && !l.disabledDelete && !l.readOnly;
    case pmcnPrint: return l.mayView && !l.disabledPrint;
    case pmcnRefresh: return l.showRefreshButton;
    case pmcnExportToExcel: return l.mayExport && l.useExcel && !l.disabledExport;
    case pmcnExpandAll:
    case pmcnCollapseAll: return l.rootHasChildren;
    // With a task as master KLNotesOptionsMenu returns no entries, so the button that would open
    // it is hidden under the same condition.
    case pmcnOptionsOpenPopupMenu: return !masterSet(l.masterTodo_Nr);
    default: return true;
    }
}

TqvKLTreeNotesPopupmenuCommands KLNotesAvailableToolbarCommands(const TKLNoteLook &l)
{
    // These commands change only the display of the list, so they are offered without a right
    // being asked. A read-only tree loses just new, edit and delete; printing and export are
    // decided further down on their own rights.
    TqvKLTreeNotesPopupmenuCommands s{pmcnRefresh,
                                      pmcnExpandAll,
                                      pmcnCollapseAll,
                                      pmcnOptionsOpenPopupMenu,
                                      pmcnFilterDateOpenPopupmenu,
                                      pmcnCategoryOpenPopupMenu,
                                      pmcnFilterCategory,
                                      pmcnGroupByOpenPopupmenu};
    if (!l.readOnly) {
        if (l.mayCreate && !l.disabledNew)
            s.include(pmcnNew);
        if (l.mayEdit && !l.disabledEdit)
            s.include(pmcnEdit);
        if (l.mayDelete && !l.disabledDelete)
            s.include(pmcnDelete);
    }
    if (l.mayView && !l.disabledPrint)
        s.include(pmcnPrint);
    if (l.mayExport && l.useExcel && !l.disabledExport)
        s.include(pmcnExportToExcel);
    return s;
}

bool KLNotesButtonShownByDefault(TqvKLTreeNotesPopupmenuCommand command) { return command != pmcnEdit; }

bool KLNotesEditingAllowed(const TKLNoteLook &l)
{
    return focusedNote(l) && !l.readOnly && !l.disabledEdit && l.mayEdit;
}

// Stricter than KLNotesEditingAllowed: besides the edit right, the signed-in user must be the
// note's creator. An empty creator_nr is refused before the comparison, since it would otherwise
// equal an empty currentUser_Nr. Read-only, disabledEdit and the parent controls come in through
// KLNotesCheckEnabled, where the note's own key stands for haveKey.
bool KLNotesMayEditSubject(const TKLNoteLook &l, bool subjectColumnVisible)
{
    const TNoteRec *note = focusedNote(l);
    return note && l.mayEdit && !note->creator_nr.isEmpty()
           && note->creator_nr.compare(l.currentUser_Nr, Qt::CaseInsensitive) == 0
           && KLNotesCheckEnabled(pmcnEdit, l, !note->note_nr.isEmpty()) && subjectColumnVisible;
}

std::vector<TKLNoteToolbutton> KLNotesToolbuttons(const TKLNoteLook &l)
{
    std::vector<TKLNoteToolbutton> bar;
    // The tag is the command number, and for drop-down buttons it is the value KLNotesDropDownMenu
    // and KLNotesDropDownImages expect back. Separators keep the tag -1 and are told apart by name
    // instead.
    const auto button = [&](bool filter, C c, const QString &caption, const QString &hint, int image,
                            bool dropDown = false, bool checks = false) {
        TKLNoteToolbutton b;
        b.filterBar = filter;
        b.tag = int(c);
        b.caption = caption;
        b.hint = hint;
        b.image = image;
        b.dropDown = dropDown;
        b.dropDownChecks = checks;
        bar.push_back(b);
    };
    const auto separator = [&](bool filter, const QString &name) {
        TKLNoteToolbutton b;
        b.filterBar = filter;
        b.separator = true;
        b.name = name;
        bar.push_back(b);
    };
    // left to right: the filter bar, then the main toolbar
    button(true, pmcnGroupByOpenPopupmenu, KLNotesGroupButtonCaption(l.groupBy, l.groupByCategory),
           QStringLiteral("Gruppierung ändern"), KLNotesGroupButtonImage(l.groupBy), true);
    button(true, pmcnCategoryOpenPopupMenu, QStringLiteral("Kategorie"), QStringLiteral("Filter auf Kategorie"),
           KLNotesCategoryButtonImage(l.filterNoteCategory_Nr), true, true);
    button(true, pmcnFilterDateOpenPopupmenu, QStringLiteral("Datumsfilter"), QStringLiteral("Filter auf Datumsbereich"),
           KLNotesDateButtonImage(l.filterDate), true);
    separator(true, QStringLiteral("sepFilter"));
    button(true, pmcnOptionsOpenPopupMenu, QStringLiteral("Optionen"), QStringLiteral("Optionen"), 172, true);
    separator(true, QStringLiteral("sepOptions"));
    button(false, pmcnNew, QStringLiteral("&Neu"), QStringLiteral("Neue Notiz anlegen"), 0);
    button(false, pmcnDelete, QStringLiteral("&Löschen"), QStringLiteral("Notiz löschen"), 1);
    button(false, pmcnEdit, QStringLiteral("&Bearbeiten"), QStringLiteral("Notiz bearbeiten"), 2);
    button(false, pmcnPrint, QStringLiteral("Liste &drucken"), QStringLiteral("Notizen drucken"), 3);
    separator(false, QStringLiteral("sepExport"));
    button(false, pmcnExportToExcel, QStringLiteral("Export"), QStringLiteral("Export nach Excel"), 70);
    // The separator belongs to the button and is added under the same condition, so that no stray
    // one remains when refresh is switched off. The other buttons are listed regardless of rights;
    // hiding them is left to whoever uses the table.
    if (l.showRefreshButton) {
        separator(false, QStringLiteral("sepRefresh"));
        button(false, pmcnRefresh, QStringLiteral("Aktualisieren"), QStringLiteral("Aktualisieren"), 186);
    }
    separator(false, QStringLiteral("sepCollapse"));
    button(false, pmcnExpandAll, QStringLiteral("Auf"), QStringLiteral("Alles aufklappen"), 67);
    button(false, pmcnCollapseAll, QStringLiteral("Zu"), QStringLiteral("Alles zuklappen"), 66);
    return bar;
}

// Grouping by category counts as a grouping of its own here but not in KLNotesGroupButtonImage.
// With klgbnNone and groupByCategory true the caption is "G:" plus the grouping text, while the
// picture is still 65.
QString KLNotesGroupButtonCaption(TqvKLTreeNotesGroupBy groupBy, bool groupByCategory)
{
    if (groupBy == klgbnNone && !groupByCategory)
        return QStringLiteral("Gruppierung");
    return QStringLiteral("G:") + KLNoteListGroupByText(groupBy, groupByCategory);
}

int KLNotesGroupButtonImage(TqvKLTreeNotesGroupBy groupBy) { return groupBy != klgbnNone ? 106 : 65; }
int KLNotesCategoryButtonImage(const QString &filter) { return filter.isEmpty() ? 99 : 121; }

int KLNotesDateButtonImage(TqvKLTreeFilterDate date)
{
    return KLFilterDateButtonImage(date);
}

// ---- menus

TKLTreeMenu KLNotesGroupByMenu(const TKLNoteLook &l)
{
    TKLTreeMenu m;
    const auto add = [&](const QString &caption, C command, TqvKLTreeNotesGroupBy groupBy) {
        // The tick follows l.groupBy alone. If the current grouping is one of those left out
        // below, no entry of the group is ticked.
        m.push_back(radio(l, caption, command, 2, l.groupBy == groupBy));
    };
    add(QStringLiteral("&Keine"), pmcnGroupByNone, klgbnNone);
    m.push_back(KLTreeMenuSeparator());
    if (!l.singleUser)
        add(QStringLiteral("Ersteller"), pmcnGroupByCreator, klgbnCreator);
    // Contact and client groupings make sense only where notes of several contacts or clients can
    // meet, so a list added for a project or a task doesn't offer them. Further down, a grouping
    // by client, project or task is also left out once a master fixes that value, as the list
    // would fall into a single group.
    const bool clientLevel = l.addForObject == klobjAll || l.addForObject == klobjClient;
    if (clientLevel)
        add(QStringLiteral("Gesprächspartner"), pmcnGroupByContactname, klgbnContactname);
    add(QStringLiteral("Datum"), pmcnGroupByDate, klgbnDate);
    add(QStringLiteral("Monat"), pmcnGroupByMonth, klgbnMonth);
    if (l.clientsModule && clientLevel && !masterSet(l.masterClient_Nr))
        add(QStringLiteral("Kunde"), pmcnGroupByClient, klgbnClient);
    if (l.addForObject != klobjTodo && !masterSet(l.masterProject_Nr) && !masterSet(l.masterParentProject_Nr))
        add(QStringLiteral("Projekt"), pmcnGroupByProject, klgbnProject);
    if (l.taskModule && l.mayTasksView && !masterSet(l.masterTodo_Nr))
        add(QStringLiteral("Aufgabe"), pmcnGroupByTodo, klgbnTodo);
    m.push_back(KLTreeMenuSeparator());
    // Not part of the radio group, because grouping by category can be combined with one of the
    // groupings above. The entry carries the opposite of the present state: with groupByCategory
    // true it is ticked and sends pmcnGroupByCategoryOff.
    TKLTreeMenuItem category = entry(l, QStringLiteral("Kategorie"), l.groupByCategory ? pmcnGroupByCategoryOff
                                                                                         : pmcnGroupByCategoryOn);
    category.checked = l.groupByCategory;
    m.push_back(category);
    return m;
}

TKLTreeMenu KLNotesDateFilterMenu(const TKLNoteLook &l)
{
    TKLTreeMenu m;
    for (int i = 0; i < KLDateFilterChoiceCount; ++i) {
        const TKLDateFilterChoice &d = KLDateFilterChoices[i];
        // The user-defined range appears only when its option is set, with a separator before it.
        // Skipping it doesn't shift the other commands, since they are numbered by the loop index
        // and not by the entries added.
        if (d.date == klfdDateUserdefined) {
            if (!l.optionsExt.contains(kloenShowDateFilterUserdefined))
                continue;
            m.push_back(KLTreeMenuSeparator());
        }
        // The command is computed from the position: the choice at index 2 gets pmcnFilterDateAll
        // + 2. The commands must therefore stay in the same order as KLDateFilterChoices; the
        // static_assert at the top compares only their number, not their order.
        m.push_back(radio(l, QString::fromUtf8(d.caption), C(pmcnFilterDateAll + i), 3, l.filterDate == d.date));
        if (d.date == klfdDateAll || d.date == klfdDateLastMonth)
            m.push_back(KLTreeMenuSeparator());
    }
    return m;
}

TKLTreeMenu KLNotesOptionsMenu(const TKLNoteLook &l)
{
    TKLTreeMenu m;
    if (masterSet(l.masterTodo_Nr))
        return m;
    TKLTreeMenuItem item = entry(l, QStringLiteral("Notizen von Aufgaben anzeigen"), pmcnOptionsShowTaskNotes);
    item.checked = l.optionsExt.contains(kloenShowTaskNotes);
    m.push_back(item);
    return m;
}

TKLTreeMenu KLNotesCategoryFilterMenu(const TKLNoteLook &l, const std::vector<TKLNoteCategoryItem> &categories)
{
    TKLTreeMenu m;
    // Uses the same command as the categories below but carries no key, which is how the two are
    // told apart. It also has no picture, so the numbering of the category pictures still starts
    // at 0 with the first category.
    TKLTreeMenuItem all = entry(l, QStringLiteral("Alle Anzeigen"), pmcnFilterCategory);
    all.checked = l.filterNoteCategory_Nr.isEmpty();
    m.push_back(all);
    m.push_back(KLTreeMenuSeparator());
    int picture = 0;
    for (const TKLNoteCategoryItem &c : categories) {
        // The picture number is the category's position in the list, matching the order in which
        // KLNotesCategoryImages appends. A category skipped here without counting picture on would
        // give those after it the wrong colour.
        TKLTreeMenuItem item = entry(l, categoryCaption(c.categoryname, "< ohne >"), pmcnFilterCategory, picture++,
                                     c.notecategory_nr);
        // Several categories can be ticked at once. The test for an empty key has to come first,
        // because filterHolds is true for it whatever the filter holds.
        item.checked = !c.notecategory_nr.isEmpty() && filterHolds(l.filterNoteCategory_Nr, c.notecategory_nr);
        m.push_back(item);
    }
    return m;
}

TKLTreeMenu KLNotesSetCategoryMenu(const TKLNoteLook &l, const std::vector<TKLNoteCategoryItem> &categories)
{
    TKLTreeMenu m;
    const QString current = l.focused ? l.focused->notecategory_nr : QString();
    int picture = 0;
    for (const TKLNoteCategoryItem &c : categories) {
        TKLTreeMenuItem item = entry(l, categoryCaption(c.categoryname, "< Keine >"), pmcnSetCategory, picture++,
                                     c.notecategory_nr);
        item.radioGroup = 5;
        item.checked = c.notecategory_nr.compare(current, Qt::CaseInsensitive) == 0;
        // The focused note already has this category, so choosing it again would change nothing.
        if (item.checked)
            item.enabled = false;
        m.push_back(item);
    }
    return m;
}

TKLTreeMenu KLNotesContactMenu(const TKLNoteLook &l, const QStringList &contacts)
{
    TKLTreeMenu m;
    const QString current = l.focused ? l.focused->contactname : QString();
    for (const QString &name : contacts) {
        TKLTreeMenuItem item = entry(l, name, pmcnSetMaincontact, -1, name);
        item.checked = name == current;
        // Replaces the state set by entry(). The ticked contact is normally disabled, since the
        // note already has it, but with two or more notes selected it stays available because the
        // others may have a different contact. With one note selected and "Meier" ticked, "Meier"
        // is disabled; with three selected it can be chosen.
        item.enabled = (!item.checked || l.selectedNoteCount >= 2) && l.mayEdit;
        m.push_back(item);
    }
    return m;
}

TKLTreeMenu KLNotesPopupMenu(const TKLNoteLook &l, int column, const std::vector<TKLNoteCategoryItem> &categories,
                             const QStringList &contacts)
{
    // When this is true there is a focused note, which is what allows l.focused to be dereferenced
    // in the next condition; the order of the tests must stay. The two column menus replace the
    // general menu completely. A contact column whose note has no client falls through to the
    // general one.
    const bool editing = KLNotesEditingAllowed(l);
    if (column == klncContactname && editing && IsGUIDSet(l.focused->client_nr))
        return KLNotesContactMenu(l, contacts);
    if (column == klncCategory && editing)
        return KLNotesSetCategoryMenu(l, categories);
    TKLTreeMenu m;
    const bool writable = !l.readOnly;
    TKLTreeMenuItem open = entry(l, l.mayEdit ? QStringLiteral("&Bearbeiten") : QStringLiteral("&Öffnen"), pmcnEdit, 2);
    m.push_back(KLTreeMenuShown(KLTreeMenuBold(open), l.mayView && writable));
    m.push_back(KLTreeMenuSeparator());
    m.push_back(KLTreeMenuShown(entry(l, QStringLiteral("&Neue Notiz"), pmcnNew, 0), l.mayCreate && writable));
    m.push_back(KLTreeMenuShown(entry(l, QStringLiteral("&Löschen"), pmcnDelete, 1), l.mayDelete && writable));
    m.push_back(KLTreeMenuSeparator());
    if (l.rootHasChildren) {
        m.push_back(entry(l, QStringLiteral("Alles zuklappen"), pmcnCollapseAll, 66));
        m.push_back(entry(l, QStringLiteral("Alles aufklappen"), pmcnExpandAll, 67));
        m.push_back(KLTreeMenuSeparator());
    }
    // Without a toolbar the grouping and filter drop-downs can't be reached through buttons, so
    // the popup menu takes them in as sub-menus built by the same functions.
    if (!l.hasToolbar) {
        m.push_back(KLTreeMenuSeparator());
        m.push_back(KLTreeMenuSubmenu(QStringLiteral("&Gruppierung"), 65, KLNotesGroupByMenu(l)));
        TKLTreeMenuItem filter =
            KLTreeMenuSubmenu(QStringLiteral("Filter auf Kategorie"), 99, KLNotesCategoryFilterMenu(l, categories));
        filter.childImages = TKLTreeMenuImages::NoteCategories;
        m.push_back(filter);
        m.push_back(KLTreeMenuSubmenu(QStringLiteral("Datumsfilter"), 16, KLNotesDateFilterMenu(l)));
    }
    // The entries inside number their pictures by category, while this entry's own 99 belongs to
    // the common images. Setting childImages switches the image list for the children only.
    TKLTreeMenuItem set = KLTreeMenuSubmenu(QStringLiteral("&Kategorie setzen"), 99, KLNotesSetCategoryMenu(l, categories));
    set.childImages = TKLTreeMenuImages::NoteCategories;
    set.visible = (l.mayEdit || l.mayCreate) && focusedNote(l) && writable;
    set.enabled = l.focused.has_value();
    m.push_back(set);
    m.push_back(KLTreeMenuSeparator());
    m.push_back(KLTreeMenuShown(entry(l, QStringLiteral("Erinnerung hinzufügen\tStrg+R"), pmcnReminderAdd, 149),
                                l.mayReminder && writable && l.remindersModule));
    m.push_back(KLTreeMenuSeparator());
    m.push_back(KLTreeMenuShown(entry(l, QStringLiteral("Export nach Excel"), pmcnExportToExcel, 70),
                                KLNotesCheckVisible(pmcnExportToExcel, l)));
    m.push_back(KLTreeMenuSeparator());
    m.push_back(KLTreeMenuShown(entry(l, QStringLiteral("Liste &drucken\t\tStrg+P"), pmcnPrint, 3),
                                l.mayView && !l.disabledPrint));
    // Separators are added above without regard to which entries are visible, so the tidying has
    // to run after the last entry was added.
    KLTidyTreeMenu(m);
    return m;
}

TKLTreeMenu KLNotesDropDownMenu(int tag, const TKLNoteLook &l, const std::vector<TKLNoteCategoryItem> &categories)
{
    switch (tag) {
    case pmcnOptionsOpenPopupMenu: {
        TKLTreeMenu items = KLNotesOptionsMenu(l);
        // An empty options menu is returned as it is. With a header put in front it would no
        // longer be empty, and the caller couldn't see that there is nothing to open.
        if (items.empty())
            return items;
        return KLTreeMenuWithHeader(l.toolbarShowsCaptions, QStringLiteral("Optionen"), std::move(items));
    }
    case pmcnFilterDateOpenPopupmenu:
        return KLTreeMenuWithHeader(l.toolbarShowsCaptions, QStringLiteral("Datumsfilter"), KLNotesDateFilterMenu(l));
    case pmcnCategoryOpenPopupMenu:
        return KLTreeMenuWithHeader(l.toolbarShowsCaptions, QStringLiteral("Filter auf Kategorie"),
                                    KLNotesCategoryFilterMenu(l, categories));
    case pmcnGroupByOpenPopupmenu:
        return KLTreeMenuWithHeader(l.toolbarShowsCaptions, QStringLiteral("&Gruppierung"), KLNotesGroupByMenu(l));
    default: return {};
    }
}

// Has to repeat the choice KLNotesPopupMenu makes: only if the category column is clicked and
// editing is allowed are the top-level entries categories. In the general menu they use the common
// pictures, and its category sub-menus name their own list through childImages. A changed
// condition there must be changed here too, or numbers are looked up in the wrong list.
TKLTreeMenuImages KLNotesPopupMenuImages(const TKLNoteLook &l, int column)
{
    const bool contacts = column == klncContactname && KLNotesEditingAllowed(l) && IsGUIDSet(l.focused->client_nr);
    return !contacts && column == klncCategory && KLNotesEditingAllowed(l) ? TKLTreeMenuImages::NoteCategories
                                                                           : TKLTreeMenuImages::Common;
}

TKLTreeMenuImages KLNotesDropDownImages(int tag)
{
    return tag == pmcnCategoryOpenPopupMenu ? TKLTreeMenuImages::NoteCategories : TKLTreeMenuImages::Common;
}

TKLCategoryImageList KLNotesCategoryImages(const std::vector<TKLNoteCategoryItem> &categories)
{
    TKLCategoryImageList images;
    for (const TKLNoteCategoryItem &c : categories)
        images.append(KLCategoryImageOf(c.notecategory_nr, TColor(quint32(c.color))));
    return images;
}

// ---- what the commands set

bool KLNotesGroupByOfCommand(TqvKLTreeNotesPopupmenuCommand command, TqvKLTreeNotesGroupBy &groupBy)
{
    for (const GroupEntry &g : kGroups)
        if (g.command == command) {
            groupBy = g.groupBy;
            return true;
        }
    return false;
}

bool KLNotesFilterDateOfCommand(TqvKLTreeNotesPopupmenuCommand command, TqvKLTreeFilterDate &date)
{
    // Hands over the same first command that KLNotesDateFilterMenu adds its index to, so both
    // directions share one numbering.
    return KLDateFilterOfCommand(command, pmcnFilterDateAll, date);
}

QString KLNotesToggleCategoryFilter(const QString &filter, const QString &notecategory_nr)
{
    QString out = filter;
    KLToggleKeyInList(out, notecategory_nr);
    return out;
}

QString KLNotesDeleteQuestion(const QString &subject, int selectedCount)
{
    // A count of 0 or 1 asks by subject, cut to 80 characters so that a long one doesn't blow up
    // the message. For 3 selected notes only the number appears and the subject is ignored.
    if (selectedCount > 1)
        return QStringLiteral("Wollen Sie die %1 Notizen wirklich löschen?").arg(selectedCount);
    return QStringLiteral("Wollen Sie die Notiz\n\n\"%1\"\n\nwirklich löschen?").arg(subject.left(80));
}

// ---- reading and writing

std::vector<TKLNoteCategoryItem> KLNotesReadCategories(bool activeOnly)
{
    std::vector<TKLNoteCategoryItem> out;
    QString sql = QStringLiteral("select notecategory_nr, categoryname, color from notecategory where storniert is null");
    if (activeOnly)
        sql += QStringLiteral(" and (active = 1 or active is null)");
    sql += QStringLiteral(" order by categoryname");
    auto q = KLDBOpenSQL(sql, false);
    for (q->First(); !q->Eof(); q->Next()) {
        TKLNoteCategoryItem c;
        c.notecategory_nr = q->FieldByName(QStringLiteral("notecategory_nr")).AsString();
        c.categoryname = q->FieldByName(QStringLiteral("categoryname")).AsString();
        c.color = TKLNodeColor(q->FieldByName(QStringLiteral("color")).AsInteger());
        out.push_back(c);
    }
    return out;
}

QStringList KLNotesClientContactNames(const QString &client_nr)
{
    TKLBoundValues values;
    // A refused key ends here with an empty list and no query, so the contacts of other clients
    // are never read in its place.
    if (!KLBindKey(values, QStringLiteral("p_client"), client_nr, u"KLNotesClientContactNames", TKLKeyUse::MustBeSet))
        return {};
    auto q = KLDBOpenSQLParams(QStringLiteral("select distinct firstname, name, salutation, title from contacts "
                                              "where client_nr = :p_client and storniert is null "
                                              "and (active = 1 or active is null) order by name, firstname"),
                               values, false);
    QStringList out;
    for (q->First(); !q->Eof(); q->Next()) {
        const QString name = KLBuildContactnameShort(q->FieldByName(QStringLiteral("firstname")).AsString(),
                                                     q->FieldByName(QStringLiteral("name")).AsString(),
                                                     q->FieldByName(QStringLiteral("salutation")).AsInteger(),
                                                     q->FieldByName(QStringLiteral("title")).AsString())
                                 .trimmed();
        // The distinct in the statement covers four columns together, so two different rows can
        // still give the same short name once it is built and trimmed. This test drops the repeats
        // and keeps the first, which preserves the order by name.
        if (!name.isEmpty() && !out.contains(name))
            out << name;
    }
    return out;
}

bool KLNotesUpdateSubject(const QString &note_nr, const QString &text)
{
    const QString subject = FirstLineOf(text);
    if (subject.isEmpty())
        return false;
    // Values are matched to the question marks by position: the subject first, then the key. The
    // named :utcnow takes no place in this list.
    QVariantList values{subject};
    if (!KLBindKey(values, note_nr, u"KLNotesUpdateSubject", TKLKeyUse::MustBeSet))
        return false;
    return KLDBExecSQLValues(QStringLiteral("update notes set subject = ?, lastchange = :utcnow where note_nr = ?"),
                             values);
}

bool KLNotesDeleteInDB(const QString &note_nr)
{
    QVariantList values;
    if (!KLBindKey(values, note_nr, u"KLNotesDeleteInDB", TKLKeyUse::MustBeSet))
        return false;
    // The row stays in the table and is only marked, which is why the reading statements here ask
    // for storniert is null. The same condition in the update keeps the time and user of the first
    // cancellation when a note is cancelled again.
    return KLDBExecSQLValues(QStringLiteral("update notes set storniert = :now, lastchange = :utcnow, "
                                            "storniertvon_nr = :kluser_nr where note_nr = ? and storniert is null"),
                             values);
}

// The order of values must follow the question marks: key, note, key for a category; key, key,
// note, key for a project; time stamp, note, start of day, start of next day for a day. On false,
// sql and values may be half filled and must not be run.
bool KLNotesMoveStatement(const TKLNoteMove &move, const QString &note_nr, QString &sql, QVariantList &values)
{
    values.clear();
    switch (move.kind) {
    case TKLNoteMoveKind::Category:
        // A category move also accepts the key that stands for none, so a note can be dragged out
        // of its category. A project move insists on a real key, because the client is looked up
        // through it.
        if (!KLBindKey(values, move.key, u"KLNotesMoveStatement", TKLKeyUse::NoneKeyToo))
            return false;
        sql = QStringLiteral("update notes set notecategory_nr = ?, lastchange = :utcnow where note_nr = ? "
                             "and notecategory_nr <> ?");
        break;
    case TKLNoteMoveKind::Project:
        if (!KLBindKey(values, move.key, u"KLNotesMoveStatement", TKLKeyUse::MustBeSet))
            return false;
        values << move.key;
        sql = QStringLiteral("update notes set project_nr = ?, client_nr = (select p.client_nr from projects p "
                             "where p.project_nr = ?), lastchange = :utcnow where note_nr = ? and project_nr <> ?");
        break;
    case TKLNoteMoveKind::Day: {
        if (move.dateCreated <= 0)
            return false;
        // The range runs from the start of the day up to, but not including, the next. A stamp of
        // 45000.6 gives 45000 and 45001: a note at 45000.9 stays unchanged, one at 45001.0 is
        // moved. A moved note takes the whole stamp, so its own time of day is replaced by the
        // group's.
        const TDateTime day = TDateTime(DateOf(move.dateCreated));
        values << move.dateCreated.toQDateTime();
        sql = QStringLiteral("update notes set date_created = ?, lastchange = :utcnow where note_nr = ? "
                             "and (date_created < ? or date_created >= ?)");
        QVariantList tail{day.toQDateTime(), TDateTime(double(day) + 1).toQDateTime()};
        if (!KLBindKey(values, note_nr, u"KLNotesMoveStatement", TKLKeyUse::MustBeSet))
            return false;
        values << tail;
        // Returns before the shared ending below, because a day has already bound the note's key
        // and needs two range values after it where the other kinds need move.key once more.
        return true;
    }
    }
    if (!KLBindKey(values, note_nr, u"KLNotesMoveStatement", TKLKeyUse::MustBeSet))
        return false;
    values << move.key;
    return true;
}

QStringList KLNotesExecuteMove(const TKLNoteMove &move, const QStringList &note_nrs, bool showError)
{
    QStringList done;
    for (const QString &key : note_nrs) {
        QString sql;
        QVariantList values;
        // A refused key skips only this note. Since no transaction is opened here, notes moved
        // earlier don't depend on later ones, and the caller finds failures by comparing the
        // result with the list passed in.
        if (!KLNotesMoveStatement(move, key, sql, values))
            continue;
        if (KLDBExecSQLValues(sql, values, showError))
            done << key;
    }
    return done;
}

// A node is a target when its type fits an active grouping. Grouped by date and category together,
// both date and category nodes are taken; a project node is not. In every other case, including a
// drop beside the nodes, only the held Ctrl key lets the drop through. Rights play no part here;
// KLNotesDropMayWrite answers for them.
bool KLNotesDropAccepted(TqvKLTreeNotesGroupBy groupBy, bool groupByCategory, bool onNode,
                         std::optional<TKLNoteNodeType> target, bool ctrlHeld)
{
    if (onNode && (groupBy == klgbnDate || groupBy == klgbnProject || groupByCategory) && target) {
        if (groupBy == klgbnProject && *target == ntnProject)
            return true;
        if (groupBy == klgbnDate && *target == ntnDate)
            return true;
        if (groupByCategory && *target == ntnCategory)
            return true;
    }
    return ctrlHeld;
}

bool KLNotesDropMayWrite(const TKLNoteLook &l) { return l.mayEdit && !l.readOnly; }

} // namespace kl
