/*
 * Builds the popup and toolbar menus of the time-entry list as plain item lists from a read-only
 * context; no command is carried out here. KLTimestampsPopupMenu picks a cell's own menu by
 * column, flags and rights, or falls back to generalMenu, while KLTimestampsDropdownMenu picks a
 * filler by the tag of the toolbar button. The general menu reuses several of those fillers as
 * submenus, so a change to one shows in both places. An item holds its command, and where several
 * items share one command its data fields tell them apart. Rows that are not in the context come
 * through its callbacks, which are called while the menu is built.
 */
#include "timestampsmenus.h"

#include "dbbuiltin.h"
#include "enumcaptions.h"
#include "guidkeys.h"
#include "kl_sysutils.h"
#include "klrtftext.h"

#include <QRegularExpression>

#include <algorithm>

namespace kl {

namespace r = timestampsmenurights;

namespace {

using Item = TKLTreeMenuItem;

// The columns whose cells open a menu of their own.
constexpr int kColState = 5;
constexpr int kColComment = 11;
constexpr int kColLocation = 12;
constexpr int kColActivity = 13;
constexpr int kColPricegroup = 15;
constexpr int kColActions = 21;

// An item of the command, enabled as the command is.
Item command(const TKLTimestampsMenuContext &c, const QString &caption, TqvKLTreeTimestampsPopupmenuCommand cmd,
             int image = -1)
{
    // Asks only whether the command is enabled, not for rights; callers apply rights afterwards
    // through visible or enabled, or by leaving the item out.
    return KLTreeMenuEntry(caption, int(cmd), image, QString(), c.enabled(cmd));
}

// The flag lets a separator be hidden together with the items it introduces.
Item separator(bool visible = true)
{
    return KLTreeMenuShown(KLTreeMenuSeparator(), visible);
}

// A radio item of the group, checked and bold when it is the current value.
Item radio(const TKLTimestampsMenuContext &c, const QString &caption, TqvKLTreeTimestampsPopupmenuCommand cmd,
           int group, bool current)
{
    Item i = command(c, caption, cmd);
    i.radioGroup = group;
    i.checked = current;
    i.bold = current;
    return i;
}

// Adds a radio item of the group per call, checked when its value is the current one.
template <typename Value>
auto radioAdder(const TKLTimestampsMenuContext &c, TKLTreeMenu &m, int group, Value current)
{
    // The lambda keeps references to the context and the menu, so it must not outlive either,
    // while the current value is copied when the adder is made. Each call appends at once, which
    // makes the order of the calls the order of the menu.
    return [&c, &m, group, current](const char *caption, TqvKLTreeTimestampsPopupmenuCommand cmd, Value value) {
        m.push_back(radio(c, QString::fromUtf8(caption), cmd, group, current == value));
    };
}

// A check item whose command switches the value off when it is on.
Item toggle(const TKLTimestampsMenuContext &c, const QString &caption, bool on,
            TqvKLTreeTimestampsPopupmenuCommand whenOn, TqvKLTreeTimestampsPopupmenuCommand whenOff, bool bold)
{
    // The item carries the opposite of the present state: with the value on, it sends whenOn, the
    // command that switches it off. Only that command is asked for being enabled.
    Item i = command(c, caption, on ? whenOn : whenOff);
    i.checked = on;
    // Bold needs both the caller's wish and the value being on, so an item that is off is never
    // bold.
    i.bold = bold && on;
    return i;
}

bool isEntry(const TKLTimestampsMenuContext &c)
{
    // True only with a focused row, so code behind this check may use c.selected without testing
    // it again.
    return c.selected && c.selected->nodetype == nttsTimestamp;
}

bool ownRow(const TKLTimestampsMenuContext &c)
{
    // Holds for group nodes too, not just time entries, when their user key is the current user's.
    return c.selected && KLSameKey(c.selected->user_nr, c.currentUserNr);
}

bool archived(const TKLTimestampsMenuContext &c)
{
    return c.selected && IsGUIDSet(c.selected->bookingarchive_nr);
}

bool runningProject(const TKLTimestampsMenuContext &c, const QString &projectNr)
{
    // The running key is tested first: with nothing running, no project counts as running,
    // whatever the comparison would give for two unset keys.
    return IsGUIDSet(c.runningProject_nr) && KLSameKey(c.runningProject_nr, projectNr);
}

bool runningEntry(const TKLTimestampsMenuContext &c)
{
    // isEntry has to come first because the last comparison reads through c.selected.
    return isEntry(c) && IsGUIDSet(c.runningTimes_nr) && KLSameKey(c.runningTimes_nr, c.selected->times_nr);
}

bool buttonShown(const TKLTimestampsMenuContext &c, int tag)
{
    // Without a toolbar no button counts as shown, so the general menu offers what the buttons
    // would have offered.
    return c.hasToolbar && c.visibleButtons.contains(tag);
}

// At most `count` characters of the text without line breaks, trimmed.
QString firstCharsFlat(const QString &text, int count)
{
    // Cuts first and cleans afterwards, so the result can be shorter than count: "ab", CR, LF,
    // "cd" with count 4 gives "ab". Breaks are removed without a blank in their place, so lines
    // run together. A text whose first count characters are only blanks and breaks gives an empty
    // result, even if more text follows.
    QString s = text.left(count);
    s.remove(u'\r');
    s.remove(u'\n');
    return s.trimmed();
}

// The text without line breaks at its end.
QString withoutTrailingBreaks(QString text)
{
    // Takes one character per pass, so CR, LF and mixed runs at the end all go, while breaks
    // within the text stay.
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

TKLTreeMenu withTitle(const TKLTimestampsMenuContext &c, const QString &caption, TKLTreeMenu items)
{
    // A toolbar that shows captions already names the menu, so the items go back without a
    // heading.
    if (c.toolbarShowsCaptions)
        return items;
    TKLTreeMenu m{KLTreeMenuTitle(caption), separator()};
    m.insert(m.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    return m;
}

// The open item of the focused row's kind (step one of the general menu).
std::optional<Item> openItem(const TKLTimestampsMenuContext &c)
{
    // No result means there is nothing to open here at all. An item returned with visible off is
    // different: it stays in the menu, hidden, and the caller then adds no separator.
    if (!c.selected || c.readOnly)
        return std::nullopt;
    struct Open {
        const char *caption;
        TqvKLTreeTimestampsPopupmenuCommand command;
        bool visible;
    };
    std::optional<Open> o;
    switch (c.selected->nodetype) {
    case nttsTimestamp:
        // The Edit right only changes the caption; showing the item takes Show or EditComment. A
        // user with Show alone gets "&Öffnen", one with Show and Edit gets "&Bearbeiten", and one
        // with Edit alone sees no open item.
        o = Open{c.right(r::Edit) ? "&Bearbeiten" : "&Öffnen", pmctsEdit,
                 c.right(r::Show) || c.right(r::EditComment)};
        break;
    case nttsClient: o = Open{"Kunde bearbeiten", pmctsEditClient, c.right(r::ShowClients)}; break;
    case nttsProjekt:
    case nttsTeilprojekt: o = Open{"Projekt bearbeiten", pmctsEditProject, c.right(r::ShowProjects)}; break;
    case nttsTodo: o = Open{"Aufgabe bearbeiten", pmctsEditTodo, c.right(r::ShowTasks)}; break;
    case nttsInvoiceItem: o = Open{"Rechnung bearbeiten", pmctsEditInvoiceitem, c.right(r::EditInvoice)}; break;
    case nttsProjectItem:
        o = Open{"Leistung bearbeiten", pmctsEditProjectitem, c.right(r::ShowProjectItems)};
        break;
    case nttsUser: o = Open{"Mitarbeiter öffnen", pmctsEditUser, c.right(r::ShowUsers)}; break;
    // Other node kinds have no record behind them that this item opens, so o stays empty.
    default: break;
    }
    if (!o)
        return std::nullopt;
    Item i = command(c, QString::fromUtf8(o->caption), o->command, 2);
    i.bold = true;
    // The right found for the node kind and the list's own switch must both allow the item.
    i.visible = o->visible && !c.actionDisabledEdit;
    return i;
}

void appendStartStop(const TKLTimestampsMenuContext &c, TKLTreeMenu &m)
{
    // Only own rows get these items, except for the built-in user, who passes for any row. With
    // the actions column visible the items are left out, since its cells open the start and stop
    // menus themselves.
    if (!c.selected || !c.view.filter.has(kltsCanStartStopProject) || !(c.builtInUser || ownRow(c)) || c.readOnly
        || c.actionsColumnVisible)
        return;
    const TTimestampRec &row = *c.selected;
    const bool projectRow = row.nodetype == nttsTimestamp || row.nodetype == nttsProjekt
                            || row.nodetype == nttsTeilprojekt || row.nodetype == nttsTodo;
    const TKLTimestampsFilter &f = c.view.filter;
    // The filter's master project and parent project can also make starting possible. A client
    // node is no project row, but with a master project set that is not running it still gets the
    // start item.
    const auto masterStartable = [&](const QString &key) { return IsGUIDSet(key) && !runningProject(c, key); };
    const bool start = (projectRow && !runningProject(c, row.project_nr))
                       || masterStartable(f.MasterProject_Nr) || masterStartable(f.MasterParent_Project_Nr);
    if (start) {
        // The task key decides caption and right only; the command is pmctsStartProject in both
        // cases.
        const bool task = IsGUIDSet(row.todo_nr);
        Item i = command(c, task ? QStringLiteral("Aufgabe starten") : QStringLiteral("Projekt starten"),
                         pmctsStartProject, 14);
        i.visible = task ? c.right(r::StartTasks) : c.right(r::StartProjects);
        i.separatorBefore = true;
        m.push_back(i);
    }
    // The user is compared again because the built-in user passed the first check for rows of
    // others. Stopping is offered only on the current user's own running entry, and either start
    // right is enough.
    if (row.nodetype == nttsTimestamp && KLSameKey(row.user_nr, c.currentUserNr) && runningEntry(c)
        && (c.right(r::StartTasks) || c.right(r::StartProjects))) {
        Item i = command(c, QStringLiteral("Zeitstempel stoppen"), pmctsStopProject, 59);
        i.separatorBefore = true;
        m.push_back(i);
    }
}

// The sub-menus of the filters whose toolbar buttons are not shown.
void appendFilterSubmenus(const TKLTimestampsMenuContext &c, TKLTreeMenu &m)
{
    const TKLTimestampsFilter &f = c.view.filter;
    // Collected apart from m so that the separator can be placed before the whole group.
    TKLTreeMenu subs;
    if (!buttonShown(c, pmctsGroupByOpenPopupmenu))
        subs.push_back(KLTreeMenuSubmenu(QStringLiteral("Gruppierung"), 65, KLTimestampsGroupByMenu(c)));
    if (!buttonShown(c, pmctsFilterStatusOpenPopupmenu))
        subs.push_back(KLTreeMenuSubmenu(QStringLiteral("&Zeitst.status"), 35, KLTimestampsFilterStatusMenu(c)));
    if (!buttonShown(c, pmctsFilterBookingArchiveOpenPopupMenu) && f.has(kltsShowFilterBookingArchive)
        && c.right(r::ShowBookingArchive) && c.bookingArchiveModule)
        subs.push_back(KLTreeMenuSubmenu(QStringLiteral("Filter auf Buchungsarchiv"), 267, KLTimestampsBookingArchiveMenu(c)));
    // Without a toolbar this submenu and the next two appear whatever the filter options say; with
    // one, they need their option and a button that is not shown. The booking archive above
    // differs: it needs its option, right and module in either case.
    if (!c.hasToolbar || (!buttonShown(c, pmctsFilterAccountmodeOpenPopupMenu) && f.has(kltsShowFilterAccountMode)))
        subs.push_back(KLTreeMenuSubmenu(QStringLiteral("Filter auf Abrechnungsmodus"), 99, KLTimestampsAccountModeMenu(c)));
    if (!c.hasToolbar || (!buttonShown(c, pmctsFilterDateOpenPopupmenu) && f.has(kltsShowFilterDate)))
        subs.push_back(KLTreeMenuSubmenu(QStringLiteral("Datumsfilter"), 16, KLTimestampsDateFilterMenu(c)));
    if (!c.hasToolbar || (!buttonShown(c, kTimestampsVisibilityButtonTag) && c.showFilterVisibility)) {
        Item visibility = KLTreeMenuSubmenu(QStringLiteral("Sichtbarkeit"), 232, {});
        // The submenu is left without children; the filler value marks it for whoever shows the
        // menu to fill it in.
        visibility.filler = TKLTreeMenuFiller::Visibility;
        subs.push_back(visibility);
    }
    // Added without a condition, so the group is never empty and the separator below always has
    // something after it. It also means that building the general menu calls the projecttypes
    // callback each time.
    subs.push_back(KLTreeMenuSubmenu(QStringLiteral("Filter auf Projekttyp"), 99, KLTimestampsProjecttypeMenu(c)));
    m.push_back(separator());
    m.insert(m.end(), subs.begin(), subs.end());
}

void appendView(const TKLTimestampsMenuContext &c, TKLTreeMenu &m)
{
    const TKLTimestampsFilter &f = c.view.filter;
    TKLTreeMenu view;
    view.push_back(toggle(c, QStringLiteral("Überschneidungsmarker maximieren"), c.view.MarkFullEntry,
                          pmctsMarkFullEntryOff, pmctsMarkFullEntryOn, true));
    // Only rtsmTimestamp counts as on. With any other round mode the item is unchecked, and
    // choosing it sets rtsmTimestamp instead of clearing the present mode.
    Item round = toggle(c, QStringLiteral("Jeden Zeitstempel bei Anzeige auf volle Abrechnungseinheit aufrunden"),
                        f.RoundMode == rtsmTimestamp, pmctsRoundModeNone, pmctsRoundModeTimestamp, true);
    round.autoCheck = true;
    view.push_back(round);
    view.push_back(toggle(c, QStringLiteral("Uhrzeit ausblenden"), f.has(kltsShowDateOnly), pmctsShowDateOnlyOff,
                          pmctsShowDateOnlyOn, true));
    m.push_back(separator());
    m.push_back(KLTreeMenuSubmenu(QStringLiteral("Ansicht"), 20, view));
    m.push_back(toggle(c, QStringLiteral("Kommentarspalte umbrechen"), f.has(kltsMultiline), pmctsMultilineOff,
                       pmctsMultilineOn, false));
}

TKLTreeMenu generalMenu(const TKLTimestampsMenuContext &c, const TKLTimestampsMenuFlags &flags)
{
    // The steps append from top to bottom, so moving a block moves its items on screen. Several
    // items are appended hidden when a right is missing, so an item's presence in the list does
    // not mean that the user sees it.
    TKLTreeMenu m;
    const bool entry = isEntry(c);
    const bool writable = !c.readOnly;
    // 1. open
    if (std::optional<Item> open = openItem(c)) {
        m.push_back(*open);
        // A hidden open item gets no separator, which would otherwise be the first thing shown in
        // the menu.
        if (open->visible)
            m.push_back(separator());
    }
    // 2.-3. new and delete
    Item add = command(c, QStringLiteral("&Nachtrag\t\t\tStrg+T"), pmctsNew, 0);
    // The lock of the focused row counts for new entries as well: a read-only list, a project that
    // takes no bookings or an archived row hides both this item and the delete item.
    add.visible = c.right(r::Add) && !c.actionDisabledNew && !flags.locked;
    m.push_back(add);
    Item del = command(c, QStringLiteral("&Löschen\t\t\t\tEntf"), pmctsDelete, 1);
    del.visible = c.right(r::Delete) && !c.actionDisabledDelete && !flags.locked;
    m.push_back(del);
    // 4. the task or project of the entry
    if (entry && writable) {
        std::optional<Item> open;
        // The task comes first: an entry with both a task and a project offers only the task.
        if (IsGUIDSet(c.selected->todo_nr)) {
            open = command(c, QStringLiteral("Aufgabe öffnen"), pmctsEditTodo, 2);
            open->visible = c.right(r::ShowTasks);
        } else if (IsGUIDSet(c.selected->project_nr)) {
            open = command(c, QStringLiteral("Projekt öffnen"), pmctsEditProject, 2);
            open->visible = c.right(r::ShowProjects);
        }
        if (open) {
            open->visible = open->visible && !c.actionDisabledEdit;
            open->separatorBefore = true;
            m.push_back(*open);
        }
    }
    // 5. start and stop
    appendStartStop(c, m);
    // 6. collapse and expand
    if (c.rootHasChildren && !(buttonShown(c, pmctsCollapseAll) && buttonShown(c, pmctsExpandAll))) {
        // Both items are dropped only when both toolbar buttons are shown; a single shown button
        // still brings the pair.
        m.push_back(separator());
        m.push_back(command(c, QStringLiteral("Alles zuklappen"), pmctsCollapseAll, 66));
        m.push_back(command(c, QStringLiteral("Alles aufklappen"), pmctsExpandAll, 67));
    }
    // 7. duplicate
    {
        // One of the two dates is enough, and no node kind is asked for, so a group node with a
        // date and the current user's key can be duplicated too.
        const bool dated = c.selected && (c.selected->itemdate.days() != 0.0 || c.selected->FromTime.days() != 0.0);
        const bool visible = c.right(r::Edit) && writable && dated && ownRow(c);
        // The separator shares the condition of the two items, so no stray line stays behind when
        // they are hidden.
        m.push_back(separator(visible));
        Item day = command(c, QStringLiteral("Tag duplizieren"), pmctsDuplicateWholeDay, 252);
        day.visible = visible;
        m.push_back(day);
        Item dup = command(c, QStringLiteral("Duplizieren\t\t\tStrg+D"), pmctsDuplicate, 43);
        dup.visible = visible;
        m.push_back(dup);
    }
    // 8. the entries of no user
    if (c.selected && c.selected->nodetype == nttsUser
        && KLSameKey(c.selected->user_nr, QString::fromUtf16(KLNoneUserNr))) {
        Item move = command(c, QStringLiteral("Zeitst. verschieben zu anderem Bearbeiter"), pmctsMoveToOtherUser);
        // Needs ChangeOthers beside Edit, because the entries under this node are not the current
        // user's.
        move.visible = c.right(r::Edit) && c.right(r::ChangeOthers) && writable;
        move.separatorBefore = true;
        m.push_back(move);
    }
    // 9. clipboard
    if (c.selectedTimestampsCount > 1) {
        // Needs no right and also appears in a read-only list, but only from two selected entries
        // on.
        Item copy = command(c, QStringLiteral("Als Text in die Zwischenablage\tStrg+C"), pmctsCopyToClipboard);
        copy.separatorBefore = true;
        m.push_back(copy);
    }
    // 10. split, join, end and the billing state
    if (c.right(r::Edit) && c.selectedTimestampsCount >= 1) {
        if (!flags.locked) {
            m.push_back(separator());
            Item split = command(c, QStringLiteral("Aufteilen\t\t\tStrg+S"), pmctsTimestampSplit, 117);
            // Splitting takes exactly one entry and joining at least two, so the two items are
            // never visible together.
            split.visible = c.selectedTimestampsCount == 1 && writable;
            m.push_back(split);
            Item join = command(c, QStringLiteral("Zusammenfassen"), pmctsTimestampJoin, 118);
            join.visible = c.selectedTimestampsCount > 1;
            m.push_back(join);
            // For an entry of someone else that has no end time yet, offered to administrators
            // only. The user's own running entry is ended by the stop item further up.
            if (entry && !ownRow(c) && c.selected->TillTime.days() == 0.0 && c.administrator) {
                Item end = command(c, QStringLiteral("Abschließen"), pmctsTimestampEnd, 59);
                end.visible = c.right(r::ChangeOthers) && c.selectedTimestampsCount == 1 && writable;
                m.push_back(end);
            }
        }
        if (c.right(r::ChangeState)) {
            // This block stands outside the check of flags.locked, so the billing state submenu is
            // also listed for a row whose project takes no bookings; states.enabled decides
            // whether it opens.
            m.push_back(separator());
            Item states = KLTreeMenuSubmenu(QStringLiteral("&Abrechnungsstatus setzen"), 60, KLTimestampsStateItems(c));
            const bool any = c.enabled(pmctsSetStateAccountNormal) || c.enabled(pmctsSetStateDontAccount)
                             || c.enabled(pmctsSetStateIsAccounted);
            // Lets the submenu open for an entry that is not accountable but still has the normal
            // state, since one of its items is then usable.
            const bool stateZero = entry && c.selected->timestampstate == kltssAccountNormal;
            states.enabled = any && (flags.accountable || stateZero) && c.enabled(pmctsSetStateDontAccount);
            m.push_back(states);
        }
    }
    // 11. the filters
    appendFilterSubmenus(c, m);
    // 12. the view
    appendView(c, m);
    // 13. map
    if (c.selected && !c.selected->location.trimmed().isEmpty()) {
        // A location made of blanks only counts as none.
        Item map = command(c, QStringLiteral("Position auf Karte anzeigen"), pmctsShowLocationOnMap, 46);
        map.separatorBefore = true;
        m.push_back(map);
    }
    // 14. export
    Item excel = command(c, QStringLiteral("Export nach Excel"), pmctsExportToExcel, 70);
    // Export asks for its own right on top of Show; printing below needs Show alone.
    excel.visible = c.right(r::Show) && c.right(r::Export) && !c.actionDisabledExport && c.useExcel;
    excel.separatorBefore = true;
    m.push_back(excel);
    // 15. print
    Item print = command(c, QStringLiteral("Liste &drucken\t\t\tStrg+P"), pmctsPrint, 3);
    print.visible = c.right(r::Show) && !c.actionDisabledPrint;
    print.separatorBefore = true;
    m.push_back(print);
    return m;
}

} // namespace

bool TKLTimestampsMenuContext::right(const char16_t *key) const
{
    // Without a callback every right is refused, so a context that is not filled in shows less,
    // not more.
    return hasRight && hasRight(QString::fromUtf16(key));
}

bool TKLTimestampsMenuContext::enabled(TqvKLTreeTimestampsPopupmenuCommand command) const
{
    // Here a missing callback means enabled, the opposite of right(). The second argument is
    // always empty, so items that share a command and differ only in their data get the same
    // answer.
    return !checkEnabled || checkEnabled(command, QString());
}

TKLTimestampsMenuFlags KLTimestampsMenuFlags(const TKLTimestampsMenuContext &c)
{
    TKLTimestampsMenuFlags flags;
    // For other nodes, or with no row at all, the three entry flags keep the defaults of the
    // struct.
    if (isEntry(c)) {
        const TTimestampRec &e = *c.selected;
        flags.accountable = e.Accountmode == klamInternalAndExternal;
        // States below 2 and from 100 to 109 take bookings: 1 and 105 pass, while 2, 99 and 110 do
        // not.
        flags.bookableProject = e.projectstate < 2 || (e.projectstate >= 100 && e.projectstate <= 109);
        flags.editableEntry = !c.actionDisabledEdit && !archived(c);
    }
    // Differs from editableEntry: locked also looks at readOnly and the project's state, while
    // editableEntry looks at actionDisabledEdit. An archived entry fails both tests, so the cell
    // menus ask for the two together.
    flags.locked = c.readOnly || !flags.bookableProject || archived(c);
    return flags;
}

TKLTreeMenu KLTimestampsStateItems(const TKLTimestampsMenuContext &c)
{
    // Works the flags out itself, so the result is the same whether it opens from the state column
    // or as a submenu of the general menu.
    const TKLTimestampsMenuFlags flags = KLTimestampsMenuFlags(c);
    const TKLTimeStampState state = isEntry(c) ? c.selected->timestampstate : kltssAccountNormal;
    const bool visible = c.right(r::Edit) && c.right(r::ChangeState);
    const auto item = [&](const char *caption, TqvKLTreeTimestampsPopupmenuCommand cmd, TKLTimeStampState of,
                          bool may) {
        // The entry test keeps all three items unchecked for a group node, although state falls
        // back to kltssAccountNormal there.
        Item i = radio(c, QString::fromUtf8(caption), cmd, 1, isEntry(c) && state == of);
        i.autoCheck = true;
        i.visible = visible;
        // Replaces the value set by command(), so the command is asked again beside the entry's
        // own condition.
        i.enabled = may && c.enabled(cmd);
        return i;
    };
    // The first item has the wider condition. An entry whose Accountmode is not
    // klamInternalAndExternal, with state kltssAccountNormal, has accountable false: "Nicht
    // &verrechnen" can be chosen, the other two cannot. Once its state is kltssDontAccount, all
    // three are disabled.
    return {item("Nicht &verrechnen", pmctsSetStateDontAccount, kltssDontAccount,
                 flags.accountable || (isEntry(c) && state == kltssAccountNormal)),
            item("&Verrechnen", pmctsSetStateAccountNormal, kltssAccountNormal, flags.accountable),
            item("&Bereits verrechnet", pmctsSetStateIsAccounted, kltssIsAccounted, flags.accountable)};
}

TKLTreeMenu KLTimestampsPopupMenu(const TKLTimestampsMenuContext &c)
{
    const TKLTimestampsMenuFlags flags = KLTimestampsMenuFlags(c);
    // The menus of single cells need an entry that is editable and not locked. A case that ends in
    // break lacks a right or a precondition and goes on to the general menu, so a click is never
    // left without a menu.
    if (isEntry(c) && flags.editableEntry && !flags.locked) {
        switch (c.popupColumn) {
        case kColComment:
            if (c.right(r::Edit) || c.right(r::EditComment))
                return KLTimestampsCommentMenu(c);
            break;
        case kColActions:
            // The choice goes by project, not by entry: an older entry of the running project gets
            // the stop menu as well. No right is asked for here.
            return runningProject(c, c.selected->project_nr) ? KLTimestampsStopMenu(c) : KLTimestampsStartMenu(c);
        case kColPricegroup:
            // A price group can be chosen only when the entry takes its price from the price
            // table; otherwise the general menu opens.
            if (c.right(r::Edit) && c.selected->GetPriceFrom == gpmPricetable)
                return KLTimestampsPricegroupMenu(c);
            break;
        case kColActivity:
            if (c.right(r::Edit))
                return KLTimestampsActivityMenu(c);
            break;
        case kColLocation:
            if (c.right(r::Edit))
                return KLTimestampsLocationMenu(c);
            break;
        default:
            break;
        }
    }
    // Does not ask for flags.locked: an entry whose project has state 2 still gets the state items
    // here, while its comment cell gives the general menu.
    if (c.popupColumn == kColState && flags.editableEntry && c.right(r::Edit))
        return KLTimestampsStateItems(c);
    return generalMenu(c, flags);
}

TKLTreeMenu KLTimestampsDropdownMenu(int tag, const TKLTimestampsMenuContext &c)
{
    struct Dropdown {
        TqvKLTreeTimestampsPopupmenuCommand tag;
        const char *title;
        TKLTreeMenu (*fill)(const TKLTimestampsMenuContext &);
    };
    // Each row ties a button's tag to a title and a filler. A new dropdown needs only a row here,
    // provided its filler takes nothing but the context.
    static const Dropdown dropdowns[] = {
        {pmctsFilterAccountmodeOpenPopupMenu, "Filter auf Abrechnungsmodus", KLTimestampsAccountModeMenu},
        {pmctsFilterBookingArchiveOpenPopupMenu, "Filter auf Buchungsarchiv", KLTimestampsBookingArchiveMenu},
        {pmctsFilterProjecttypeOpenPopupMenu, "Filter auf Projekttyp", KLTimestampsProjecttypeMenu},
        {pmctsFilterRecordLimitOpenPopupMenu, "Zeitstempelanzahl", KLTimestampsRecordLimitMenu},
        {pmctsShowChartOpenPopupmenu, "Kuchendiagramm", KLTimestampsChartMenu},
        {pmctsOptionsOpenPopupmenu, "Optionen", KLTimestampsOptionsMenu},
        {pmctsGroupByOpenPopupmenu, "Gruppierung", KLTimestampsGroupByMenu},
        {pmctsFilterStatusOpenPopupmenu, "&Zeitst.status", KLTimestampsFilterStatusMenu},
        {pmctsFilterDateOpenPopupmenu, "Datumsfilter", KLTimestampsDateFilterMenu},
    };
    // Only the matching filler runs, so the callbacks of the other menus are not called. An
    // unknown tag gives an empty menu.
    for (const Dropdown &d : dropdowns)
        if (int(d.tag) == tag)
            return withTitle(c, QString::fromUtf8(d.title), d.fill(c));
    return {};
}

// ---- the fillers

TKLTreeMenu KLTimestampsGroupByMenu(const TKLTimestampsMenuContext &c)
{
    const TKLTimestampsFilter &f = c.view.filter;
    TKLTreeMenu m;
    // The group number 2 holds across the separators below, so all of these items form one choice.
    const auto by = radioAdder(c, m, 2, f.GroupBy);
    by("Keine", pmctsGroupByNone, klgbtsNone);
    m.push_back(separator());
    by("Tag", pmctsGroupByDate, klgbtsDate);
    by("Woche", pmctsGroupByWeek, klgbtsWeek);
    by("Monat", pmctsGroupByMonth, klgbtsMonth);
    by("Jahr", pmctsGroupByYear, klgbtsYear);
    m.push_back(separator());
    if (c.clientsModule && c.right(r::ShowClients))
        by("Kunde", pmctsGroupByClient, klgbtsClient);
    if (c.right(r::ShowProjects)) {
        by("Hauptprojekt", pmctsGroupByParentProject, klgbtsParentProject);
        by("Projekt", pmctsGroupByProject, klgbtsProject);
    }
    if (c.tasksModule && c.right(r::ShowTasks))
        by("Aufgabe", pmctsGroupByTodo, klgbtsTodo);
    m.push_back(separator());
    by("Kommentar", pmctsGroupByComment, klgbtsComment);
    if (c.useLocations)
        by("Ort", pmctsGroupByLocation, klgbtsLocation);
    if (c.pricetablesActive && c.right(r::ShowPricetables))
        by("Preisgruppe", pmctsGroupByPricegroup, klgbtsPricegroup);
    if (c.right(r::ShowActivities))
        by("Tätigkeit", pmctsGroupByActivity, klgbtsActivity);
    by("Projekttyp", pmctsGroupByProjecttype, klgbtsProjecttype);
    by("Zeitstempelstatus", pmctsGroupByTimestampState, klgbtsTimestampState);
    if (c.workareasModule) {
        m.push_back(separator());
        by("Arbeitsbereich", pmctsGroupByWorkarea, klgbtsWorkarea);
        by("Arbeitsgang", pmctsGroupByWorkprocess, klgbtsWorkprocess);
    }
    // Worked out before anything is added, so that the separator appears only when at least one of
    // the two items follows it.
    const bool invoices = c.invoiceModule && c.right(r::ShowInvoices);
    const bool projectItems = c.projectItemsModule && c.right(r::ShowProjectItems);
    if (invoices || projectItems) {
        m.push_back(separator());
        if (invoices)
            by("Rechnung", pmctsGroupByInvoiceItem, klgbtsInvoiceitem);
        if (projectItems)
            by("Projektleistung", pmctsGroupByProjectItem, klgbtsProjectitem);
    }
    // These switches come on top of the radio choice above: they are check items of their own and
    // leave GroupBy as it is.
    if (!c.singleUser || c.externalTicketsystem) {
        m.push_back(separator());
        m.push_back(KLTreeMenuTitle(QStringLiteral("Erweiterte Gruppierung")));
        // Takes the heading back to normal weight; back() is the title just added, so this has to
        // follow it directly.
        m.back().bold = false;
        if (!c.singleUser)
            m.push_back(toggle(c, QStringLiteral("Bearbeiter"), f.GroupByUser, pmctsGroupByUserOff,
                               pmctsGroupByUserOn, false));
        // Shown as on only while grouping by user is off. With both values set, the item is
        // unchecked and choosing it sends the On command.
        if (c.externalTicketsystem)
            m.push_back(toggle(c, QStringLiteral("Ticketnummer"), f.GroupByTicketnumber && !f.GroupByUser,
                               pmctsGroupByTicketnumberOff, pmctsGroupByTicketnumberOn, false));
    }
    return m;
}

TKLTreeMenu KLTimestampsFilterStatusMenu(const TKLTimestampsMenuContext &c)
{
    const TqvKLTreeTimestampsFilterStatus s = c.view.filter.FilterStatus;
    return {radio(c, QStringLiteral("Alle anzeigen"), pmctsFilterShowAll, 1, s == klfstsAll),
            separator(),
            radio(c, QStringLiteral("Nur \"nicht zu verrechnende\""), pmctsFilterNotToBeAccounted, 1,
                  s == klfstsNotAccountable),
            radio(c, QStringLiteral("Nur \"noch nicht verrechnete\""), pmctsFilterNotAccounted, 1,
                  s == klfstsNotAccounted),
            radio(c, QStringLiteral("Nur \"bereits verrechnete\""), pmctsFilterAccounted, 1, s == klfstsAccounted)};
}

TKLTreeMenu KLTimestampsAccountModeMenu(const TKLTimestampsMenuContext &c)
{
    const TFilterAccountmodes mode = c.view.filter.FilterAccountMode;
    const auto item = [&](const QString &caption, TFilterAccountmodes of) {
        Item i = radio(c, caption, pmctsFilterAccountmode, 1, mode == of);
        // All modes share one command, and data holds the mode's number as text. "Alle anzeigen"
        // leaves data empty, which is how it differs from the others.
        if (of != klfamAll)
            i.data = QString::number(int(of));
        return i;
    };
    QString third = KLGetAccountmodeFilterText(klfamInternalAndExternal);
    // A single & in a caption marks the shortcut letter, so it is doubled to appear as a
    // character. The last caption gets a slash instead.
    third.replace(QStringLiteral("&"), QStringLiteral("&&"));
    QString fourth = KLGetAccountmodeFilterText(klfamInternalOnlyAndInternalExternal);
    fourth.replace(u'&', u'/');
    return {item(QStringLiteral("Alle anzeigen"), klfamAll),
            separator(),
            item(KLGetAccountmodeFilterText(klfamNone), klfamNone),
            item(KLGetAccountmodeFilterText(klfamInternalOnly), klfamInternalOnly),
            item(third, klfamInternalAndExternal),
            separator(),
            item(fourth, klfamInternalOnlyAndInternalExternal)};
}

TKLTreeMenu KLTimestampsProjecttypeMenu(const TKLTimestampsMenuContext &c)
{
    // The filter is a list of keys separated by semicolons, so several types can be checked at
    // once and the items are no radio group. "A;;B" gives the two keys A and B; the empty part is
    // dropped, and blanks around a key are trimmed when comparing.
    const QStringList filter = c.view.filter.FilterProjecttype_Nr.split(u';', Qt::SkipEmptyParts);
    const auto inFilter = [&](const QString &key) {
        return std::any_of(filter.begin(), filter.end(), [&](const QString &k) { return KLSameKey(k.trimmed(), key); });
    };
    TKLTreeMenu m;
    Item all = command(c, QStringLiteral("Alle Anzeigen"), pmctsFilterProjecttype);
    // A filter of semicolons only also counts as empty here.
    all.checked = filter.isEmpty();
    m.push_back(all);
    m.push_back(separator());
    if (c.projecttypes)
        for (const TKLMenuProjecttype &t : c.projecttypes()) {
            Item i = command(c, t.name.isEmpty() ? QStringLiteral("< ohne >") : t.name, pmctsFilterProjecttype);
            // Every type uses the same command, with its key in data. The first item has no data
            // and stands for no filter.
            i.checked = inFilter(t.key);
            i.data = t.key;
            m.push_back(i);
        }
    return m;
}

TKLTreeMenu KLTimestampsBookingArchiveMenu(const TKLTimestampsMenuContext &c)
{
    const TKLTimestampsFilter &f = c.view.filter;
    // A chosen archive takes precedence over the general kinds: while its key is set, none of the
    // first three items is checked, whatever FilterBookingArchive says.
    const bool keySet = IsGUIDSet(f.FilterBookingArchive_Nr);
    TKLTreeMenu m;
    m.push_back(radio(c, QStringLiteral("Alle anzeigen"), pmctsFilterBookingArchive, 1,
                      f.FilterBookingArchive == klfbaAll && !keySet));
    m.push_back(separator());
    for (TFilterBookingArchive kind : {klfbaOnlyWhenArchived, klfbaOnlyWhenNotArchived}) {
        Item i = radio(c, KLGetLockedFilterText(kind), pmctsFilterBookingArchive, 1,
                       f.FilterBookingArchive == kind && !keySet);
        // The kinds put a number into data and the archives below put their key there, under the
        // same command, so the receiver has to tell the two apart.
        i.data = QString::number(int(kind));
        m.push_back(i);
    }
    // A missing callback counts as no archives, and then the separator is dropped as well.
    const std::vector<TKLMenuBookingArchive> archives = c.bookingArchives ? c.bookingArchives()
                                                                          : std::vector<TKLMenuBookingArchive>{};
    if (!archives.empty())
        m.push_back(separator());
    for (const TKLMenuBookingArchive &a : archives) {
        // The three texts go into a single arg call, so a name that itself contains "%2" is not
        // filled in by mistake.
        Item i = radio(c, QStringLiteral("%1 (%2-%3)").arg(a.name, DateToStr(a.from), DateToStr(a.till)),
                       pmctsFilterBookingArchive, 1, keySet && KLSameKey(a.key, f.FilterBookingArchive_Nr));
        i.data = a.key;
        m.push_back(i);
    }
    return m;
}

TKLTreeMenu KLTimestampsDateFilterMenu(const TKLTimestampsMenuContext &c)
{
    const TKLTimestampsFilter &f = c.view.filter;
    TKLTreeMenu m;
    const auto by = radioAdder(c, m, 3, f.FilterDate);
    by("Alle anzeigen", pmctsFilterDateAll, klfdDateAll);
    m.push_back(separator());
    by("Heute", pmctsFilterDateToday, klfdDateToday);
    by("Gestern", pmctsFilterDateYesterday, klfdDateYesterday);
    by("Diese Woche", pmctsFilterDateThisWeek, klfdDateThisWeek);
    by("Letzte Woche", pmctsFilterDateLastWeek, klfdDateLastWeek);
    by("Dieser Monat", pmctsFilterDateThisMonth, klfdDateThisMonth);
    by("Letzter Monat", pmctsFilterDateLastMonth, klfdDateLastMonth);
    m.push_back(separator());
    by("Dieses Jahr", pmctsFilterDateThisYear, klfdDateThisYear);
    by("Letztes Jahr", pmctsFilterDateLastYear, klfdDateLastYear);
    // At most one of the two forms of "Freie Eingabe" is offered, and the first option wins when
    // both are set. Both are checked for klfdDateUserdefined; they differ in the command they
    // send.
    if (f.has(kltsShowDateFilterUserdefined)) {
        m.push_back(separator());
        by("Freie Eingabe", pmctsFilterDateUserdefined, klfdDateUserdefined);
    } else if (f.has(kltsShowDateFilterUserdefinedDialog)) {
        m.push_back(separator());
        by("Freie Eingabe", pmctsFilterDateUserdefinedDialog, klfdDateUserdefined);
    }
    return m;
}

TKLTreeMenu KLTimestampsRecordLimitMenu(const TKLTimestampsMenuContext &c)
{
    const int limit = c.view.filter.LimitRecordCount;
    TKLTreeMenu m;
    Item all = command(c, QStringLiteral("< Alle >"), pmctsFilterSetRecordLimit);
    // Zero and negative limits both mean no limit, while the item itself sends -1.
    all.checked = limit <= 0;
    all.data = QStringLiteral("-1");
    m.push_back(all);
    m.push_back(separator());
    for (int n : {10, 50, 100, 500, 1000, 2000}) {
        Item i = command(c, QString::number(n), pmctsFilterSetRecordLimit);
        // A limit outside the list, such as 250, leaves every item unchecked.
        i.checked = limit == n;
        i.data = QString::number(n);
        m.push_back(i);
    }
    return m;
}

TKLTreeMenu KLTimestampsChartMenu(const TKLTimestampsMenuContext &c)
{
    const TKLChartMode mode = c.view.ChartMode;
    TKLTreeMenu m{radio(c, QStringLiteral("Kein Diagramm"), pmctsShowChartOff, 2, mode == klcmNone),
                        separator(),
                        radio(c, QStringLiteral("Diagramm für Zeit"), pmctsShowChartTime, 2, mode == klcmShowTimes)};
    // Without the right to see prices the item is missing, so a mode of klcmShowMoney then leaves
    // no chart item checked.
    if (c.right(r::PricesVisible))
        m.push_back(radio(c, QStringLiteral("Diagramm für Preis"), pmctsShowChartMoney, 2, mode == klcmShowMoney));
    m.push_back(separator());
    Item legend = command(c, QStringLiteral("Legende anzeigen"), pmctsShowChartLegendToogle);
    // Legend and 3D view are independent of the mode above. One command serves both directions,
    // and only the check mark tells the present state.
    legend.checked = c.view.ChartOptions.contains(klctShowLegend);
    m.push_back(legend);
    Item threeD = command(c, QStringLiteral("3D-Ansicht"), pmctsShowChart3DToogle);
    threeD.checked = c.view.ChartOptions.contains(klctShow3D);
    m.push_back(threeD);
    return m;
}

TKLTreeMenu KLTimestampsOptionsMenu(const TKLTimestampsMenuContext &c)
{
    const TKLTimestampsFilter &f = c.view.filter;
    TKLTreeMenu m;
    const auto option = [&](const char *caption, TqvKLTreeTimestampsPopupmenuCommand cmd,
                            TqvKLTreeTimestampsOptionExt o) {
        // Unlike toggle(), the command is the same for on and off, so the check mark is the only
        // thing that depends on the option.
        Item i = command(c, QString::fromUtf8(caption), cmd);
        i.checked = f.has(o);
        m.push_back(i);
    };
    option("Zeiten in Dezimal anzeigen", pmctsOptionsDisplayTimesDecimalToggle, kltsOptionDisplayTimesDecimal);
    m.push_back(separator());
    if (c.clientsModule)
        option("Kundennummern anzeigen", pmctsOptionsShowClientNumbersToggle, kltsOptionShowClientNumbers);
    option("Projektnummern anzeigen", pmctsOptionsShowProjectNumbersToggle, kltsOptionShowProjectNumbers);
    if (!c.singleUser)
        option("Personalnummern anzeigen", pmctsOptionsShowPersNumbersToggle, kltsOptionShowPersNumbers);
    if (c.externalTicketsystem)
        option("Ticket anzeigen", pmctsOptionsShowTicketPanelToggle, kltsOptionShowTicketpanel);
    m.push_back(separator());
    return m;
}

TKLTreeMenu KLTimestampsStartMenu(const TKLTimestampsMenuContext &c)
{
    // Decides only the wording; the commands are the same for tasks and projects.
    const bool task = c.selected && IsGUIDSet(c.selected->todo_nr);
    const QString what = task ? QStringLiteral("Aufgabe") : QStringLiteral("Projekt");
    TKLTreeMenu m;
    Item resume = command(c, what + QStringLiteral(" fortsetzen"), pmctsStartProject, 14);
    resume.bold = true;
    m.push_back(resume);
    m.push_back(separator());
    if (c.right(r::StartRetroactively))
        m.push_back(command(c, what + QStringLiteral(" rückwirkend starten"), pmctsStartProjectRetroactively, 157));
    m.push_back(command(c, what + QStringLiteral(" mit Kommentar starten"), pmctsStartProjectWithComment, 160));
    // Runs after all items are added so that each command carries -1; an item appended after this
    // loop would go without it.
    for (Item &i : m)
        if (!i.isSeparator())
            i.data = QStringLiteral("-1");
    return m;
}

TKLTreeMenu KLTimestampsStopMenu(const TKLTimestampsMenuContext &c)
{
    // This menu also opens on other entries of the running project. Discarding, moving, shortening
    // and splitting concern the running entry itself, so they appear only when the row is that
    // entry.
    const bool running = runningEntry(c);
    TKLTreeMenu m;
    Item stop = command(c, running ? QStringLiteral("Zeitstempel stoppen") : QStringLiteral("Projekt stoppen"),
                        pmctsStopProject, 59);
    stop.bold = true;
    m.push_back(stop);
    m.push_back(separator());
    if (running) {
        m.push_back(command(c, QStringLiteral("Zeitstempel verwerfen"), pmctsCancelTimestamp, 12));
        m.push_back(command(c, QStringLiteral("Zeitstempel umbuchen"), pmctsMoveTimestamp, 165));
        // Of the four items for the running entry, shortening is the only one that asks for a
        // right here.
        if (c.right(r::Edit))
            m.push_back(command(c, QStringLiteral("Zeitstempel kürzen"), pmctsShortenTimestamp, 168));
        m.push_back(command(c, QStringLiteral("Zeitstempel splitten"), pmctsTimestampSplit, 117));
    }
    m.push_back(separator());
    m.push_back(command(c, QStringLiteral("Zwischenstempeln mit Kommentar"), pmctsStartProjectWithComment, 162));
    return m;
}

TKLTreeMenu KLTimestampsPricegroupMenu(const TKLTimestampsMenuContext &c)
{
    TKLTreeMenu m;
    // Without a callback the menu stays empty.
    if (!c.pricegroups)
        return m;
    const QString current = c.selected ? c.selected->Pricegroup_nr : QString();
    for (const TKLMenuPricegroup &g : c.pricegroups()) {
        Item i = command(c, g.name, pmctsSetPricegroup);
        i.data = g.key;
        // An entry without a price group checks nothing; the key test keeps an unset key from
        // being compared at all.
        i.checked = IsGUIDSet(current) && KLSameKey(g.key, current);
        // Choosing the current group again would change nothing for a single entry, so it is
        // disabled there. With two or more selected, the others may have another group and it
        // stays available: one selected gives disabled, three give enabled, given the Edit right.
        // The assignment replaces the value set by command().
        i.enabled = (!i.checked || c.selectedCount >= 2) && c.right(r::Edit);
        m.push_back(i);
    }
    return m;
}

TKLTreeMenu KLTimestampsActivityMenu(const TKLTimestampsMenuContext &c)
{
    TKLTreeMenu m;
    if (!c.activities)
        return m;
    const QString current = c.selected ? c.selected->Activity_nr : QString();
    for (const TKLMenuActivity &a : c.activities()) {
        // An activity without a name is shown as "< ohne >" even when it has a shortcut.
        Item i = command(c, a.name.isEmpty() ? QStringLiteral("< ohne >")
                                             : QStringLiteral("%1 (%2)").arg(a.shortcut, a.name),
                         pmctsSetActivity);
        i.data = a.key;
        i.checked = IsGUIDSet(current) && KLSameKey(a.key, current);
        // Follows the rule of the price groups, with one more condition: an inactive activity can
        // be listed and checked but never chosen, however many entries are selected.
        i.enabled = (!i.checked || c.selectedCount >= 2) && c.right(r::Edit) && a.active;
        m.push_back(i);
    }
    return m;
}

TKLTreeMenu KLTimestampsLocationMenu(const TKLTimestampsMenuContext &c)
{
    TKLTreeMenu m;
    Item change = command(c, QStringLiteral("Ort ändern"), pmctsSetLocation);
    change.bold = true;
    // Replaces the value set by command(): here only the selection counts.
    change.enabled = c.selectedCount >= 1;
    change.data = c.selected ? c.selected->location : QString();
    m.push_back(change);
    const QStringList locations = c.mruLocations.mid(0, 100);
    if (locations.isEmpty())
        return m;
    m.push_back(separator());
    int n = 0;
    for (const QString &location : locations) {
        // n counts the items already added, so the list ends after number 21.
        if (n == 21)
            break;
        // Only the caption is cut to 60 characters; data below keeps the whole location, so
        // choosing a long one loses nothing.
        Item i = command(c, QStringLiteral("%1. %2").arg(++n).arg(location.left(60)), pmctsSetLocationDirect);
        i.data = location;
        m.push_back(i);
    }
    return m;
}

TKLTreeMenu KLTimestampsCommentMenu(const TKLTimestampsMenuContext &c)
{
    // These items bypass command(): they carry no command and are not asked for being enabled.
    // otherHandler marks them, and their content travels in guid and the data fields.
    const auto commentItem = [](const QString &caption, int image) {
        Item i;
        i.caption = caption;
        i.image = image;
        i.otherHandler = true;
        return i;
    };
    TKLTreeMenu m{KLTreeMenuTitle(QStringLiteral("Kommentar ersetzen")), separator()};
    Item free = commentItem(QStringLiteral("Freien Text eingeben"), 2);
    free.data3 = c.selected ? c.selected->nodecomment : QString();
    m.push_back(free);
    // If the first 40 characters are only blanks and breaks the item is left out, even when text
    // follows.
    const QString clip = firstCharsFlat(c.clipboardText, 40);
    if (!clip.isEmpty()) {
        m.push_back(separator());
        Item fromClipboard = commentItem(QStringLiteral("Aus Zwischenablage: \"%1\"").arg(clip), 103);
        // Takes the whole clipboard text with its inner line breaks, not the shortened caption.
        fromClipboard.data2 = c.clipboardText.trimmed();
        m.push_back(fromClipboard);
    }
    // Remembered for the comments of the selected entries further down, which get a separator only
    // when phrases were listed.
    bool phrasesListed = false;
    if (c.right(r::ShowTextphrases)) {
        TKLTreeMenu phrases;
        Item search = commentItem(QStringLiteral("&Suchen"), -1);
        // The key of no user marks the search item, where the phrases below carry their own key.
        search.guid = QString::fromUtf16(KLNoneUserNr);
        phrases.push_back(search);
        phrases.push_back(separator());
        int n = 0;
        if (c.textphrases)
            for (const TKLMenuTextphrase &p : c.textphrases()) {
                // Caption and length go by the plain text, while data2 keeps the phrase as stored,
                // so any formatting reaches the handler.
                const QString plain = KLRtfToPlainText(p.text);
                QString text = firstCharsFlat(plain, 40);
                if (text.isEmpty())
                    continue;
                // Measured on the text before its breaks are removed: 39 letters followed by CR
                // and LF count as 41 and get the dots, although all the letters are shown.
                if (plain.size() > 40)
                    text += QStringLiteral("...");
                // The number is raised only here, after phrases without text were skipped, so the
                // numbering has no gaps.
                Item i = commentItem(QStringLiteral("%1. %2").arg(++n).arg(text), -1);
                i.guid = p.key;
                i.data = p.shortcut;
                i.data2 = p.text;
                phrases.push_back(i);
            }
        phrasesListed = n > 0;
        m.push_back(separator());
        // With the right but without phrases the submenu still appears, holding the search item.
        m.push_back(KLTreeMenuSubmenu(QStringLiteral("Textbausteine"), 104, phrases));
    }
    // With several entries selected, their comments are offered as replacements for one another; a
    // single entry has nothing to choose from.
    if (c.selectedCount > 1) {
        QStringList comments;
        for (const QString &comment : c.selectedComments) {
            const QString trimmed = comment.trimmed();
            // Duplicates are compared as trimmed source texts, before conversion to plain text, so
            // two comments that differ only in formatting are both listed.
            if (!trimmed.isEmpty() && !comments.contains(trimmed))
                comments << trimmed;
        }
        comments.sort();
        if (phrasesListed && !comments.isEmpty())
            m.push_back(separator());
        for (const QString &comment : comments) {
            // Breaks at the end go before the length is measured, so a comment of 39 letters with
            // CR and LF behind it gets no dots, unlike a text phrase.
            const QString plain = withoutTrailingBreaks(KLRtfToPlainText(comment));
            const QString text = firstCharsFlat(plain, 40);
            if (text.isEmpty())
                continue;
            Item i = commentItem(QStringLiteral("\"%1%2\"").arg(text, plain.size() > 40 ? QStringLiteral("...")
                                                                                          : QString()),
                                 -1);
            // Hands over the plain text, so a comment taken from this list loses its formatting,
            // whereas a text phrase keeps it.
            i.data2 = plain;
            m.push_back(i);
        }
    }
    return m;
}

// ---- reading a menu

const TKLTreeMenuItem *KLFindTimestampsMenuItem(const TKLTreeMenu &menu, const QString &caption)
{
    return KLFindMenuItem(menu, caption);
}

bool KLTimestampsMenuOffers(const TKLTreeMenu &menu, const QString &caption)
{
    return KLMenuOffers(menu, caption);
}

} // namespace kl
