/*
 * Decides what the call log tree offers its user: which toolbar buttons and menu entries exist,
 * how they look, and whether a command may run. Everything is computed from a TKLCallLogLook, a
 * snapshot of the list's state, so the same look gives the toolbar, the context menu and the
 * drop-down menus matching answers. The rights in that snapshot have to be filled first, because
 * the later decisions read them as plain flags. Menu entries carry their command as a number plus
 * optional text, and the functions at the end turn a chosen command or text back into a grouping,
 * filter, date range or record limit. No command is carried out here; callers get descriptions and
 * yes/no answers.
 */
#include "calllogcommands.h"

#include "calllognodes.h"
#include "calllogquery.h"
#include "datefilterbutton.h"
#include "guidkeys.h"
#include "rights.h"

namespace kl {

namespace {

// the date commands follow the order of the shared date choices
static_assert(int(pmcctiFilterDateUserdefined) - int(pmcctiFilterDateAll) + 1 == KLDateFilterChoiceCount);

using C = TqvKLTreeCTILogPopupmenuCommand;

// True when the list is not tied to a master record through this key. Entries for opening or
// grouping by a client or project are left out when the whole list already belongs to one.
bool noneOrEmpty(const QString &key) { return !KLCallLogMasterSet(key); }

// Returns the focused node only if it is a call, and null both for no focus and for a group node.
// The pointer refers to the record held by the look, so it must not outlive it.
const TCTILogRec *focusedCall(const TKLCallLogLook &l)
{
    return l.focused && l.focused->nodetype == ntctiCall ? &*l.focused : nullptr;
}

// Stricter than focusedCall: the call must also have a key of its own. Deleting and editing the
// comment depend on this, while dialling only needs a phone number.
bool focusedCallKey(const TKLCallLogLook &l)
{
    const TCTILogRec *call = focusedCall(l);
    return call && !call->ctilog_nr.isEmpty();
}

// Common base of the command entries in these menus. The enabled state is worked out once, when
// the entry is built, so a menu has to be rebuilt after the look changes.
TKLTreeMenuItem entry(const TKLCallLogLook &l, const QString &caption, C command, int image = -1,
                      const QString &data = QString())
{
    return KLTreeMenuEntry(caption, int(command), image, data, KLCallLogCheckEnabled(command, l));
}

// Entry that belongs to a set of exclusive choices. The group number ties the choices together
// within one menu: direction uses 1, grouping and chart use 2, dates use 3. Grouping and chart can
// share 2 because no menu built here contains both.
TKLTreeMenuItem radio(const TKLCallLogLook &l, const QString &caption, C command, int group, bool ticked)
{
    TKLTreeMenuItem item = entry(l, caption, command);
    item.radioGroup = group;
    item.checked = ticked;
    item.bold = ticked;
    return item;
}

// Builds one entry per shared date choice. The command is found by adding the index to
// pmcctiFilterDateAll, so the third choice (i = 2) gets pmcctiFilterDateAll + 2. This works only
// while the commands and KLDateFilterChoices keep the same order and length.
TKLTreeMenu dateEntries(const TKLCallLogLook &l)
{
    TKLTreeMenu m;
    for (int i = 0; i < KLDateFilterChoiceCount; ++i) {
        const TKLDateFilterChoice &d = KLDateFilterChoices[i];
        if (d.date == klfdDateUserdefined) {
            // Without the option, the user-defined range is skipped together with the separator
            // that would precede it.
            if (!l.optionsExt.contains(TqvKLTreeCTILogOptionExt::kloeclShowDateFilterUserdefined))
                continue;
            m.push_back(KLTreeMenuSeparator());
        }
        TKLTreeMenuItem item = radio(l, QString::fromUtf8(d.caption), C(pmcctiFilterDateAll + i), 3,
                                     l.filterDate == d.date);
        // Overrides the bold set by radio: a ticked standard range stays in normal type, and only
        // an active user-defined range is bold.
        item.bold = d.date == klfdDateUserdefined && l.filterDate == d.date;
        m.push_back(item);
        // These separators set "all" apart from the ranges and close the block that ends with last
        // month.
        if (d.date == klfdDateAll || d.date == klfdDateLastMonth)
            m.push_back(KLTreeMenuSeparator());
    }
    return m;
}

// All entries here share a single command, and the number travels in the data text, which
// KLCallLogLimitOfData reads back. A current limit that is not in the list, such as 200, leaves
// every entry unticked.
TKLTreeMenu limitEntries(const TKLCallLogLook &l)
{
    TKLTreeMenu m;
    TKLTreeMenuItem all = entry(l, QStringLiteral("< Alle >"), pmcctiFilterSetRecordLimit, -1, QStringLiteral("-1"));
    // Zero and negative limits both mean no limit, so either one ticks this entry although its own
    // data is "-1".
    all.checked = l.limitRecordCount <= 0;
    m.push_back(all);
    m.push_back(KLTreeMenuSeparator());
    for (int n : {10, 50, 100, 500, 1000, 2000}) {
        TKLTreeMenuItem item = entry(l, QString::number(n), pmcctiFilterSetRecordLimit, -1, QString::number(n));
        item.checked = l.limitRecordCount == n;
        m.push_back(item);
    }
    return m;
}

// The chart kind is an exclusive choice. Legend and 3D view are independent switches, so they stay
// outside the radio group and each takes its tick from its own option.
TKLTreeMenu chartEntries(const TKLCallLogLook &l)
{
    TKLTreeMenu m;
    m.push_back(radio(l, QStringLiteral("Kein Diagramm"), pmcctiShowChartOff, 2, l.chartMode == klcmNone));
    m.push_back(KLTreeMenuSeparator());
    m.push_back(radio(l, QStringLiteral("Diagramm für Zeit"), pmcctiShowChartTime, 2, l.chartMode == klcmShowTimes));
    m.push_back(KLTreeMenuSeparator());
    TKLTreeMenuItem legend = entry(l, QStringLiteral("Legende anzeigen"), pmcctiShowChartLegendToogle);
    legend.checked = legend.bold = l.chartOptions.contains(klctShowLegend);
    TKLTreeMenuItem three = entry(l, QStringLiteral("3D-Ansicht"), pmcctiShowChart3DToogle);
    three.checked = three.bold = l.chartOptions.contains(klctShow3D);
    m.push_back(legend);
    m.push_back(three);
    return m;
}

// Grouping by client needs the clients module and a list not tied to one client; grouping by
// project needs a list not tied to one project. Under a fixed master, such a grouping would add
// nothing to what the list already says.
TKLTreeMenu groupEntries(const TKLCallLogLook &l)
{
    TKLTreeMenu m;
    m.push_back(radio(l, QStringLiteral("&Keine"), pmcctiGroupByNone, 2, l.groupBy == klgbctiNone));
    m.push_back(KLTreeMenuSeparator());
    m.push_back(radio(l, QStringLiteral("Typ"), pmcctiGroupByCallType, 2, l.groupBy == klgbctiCalltype));
    if (l.clientsModule && noneOrEmpty(l.masterClient_Nr))
        m.push_back(radio(l, QStringLiteral("Kunde"), pmcctiGroupByClient, 2, l.groupBy == klgbctiClient));
    m.push_back(radio(l, QStringLiteral("Kontakt"), pmcctiGroupByContact, 2, l.groupBy == klgbctiContact));
    if (noneOrEmpty(l.masterProject_Nr))
        m.push_back(radio(l, QStringLiteral("Projekt"), pmcctiGroupByProject, 2, l.groupBy == klgbctiProject));
    m.push_back(radio(l, QStringLiteral("Mitarbeiter"), pmcctiGroupByUser, 2, l.groupBy == klgbctiUser));
    return m;
}

TKLTreeMenu directionEntries(const TKLCallLogLook &l)
{
    TKLTreeMenu m;
    m.push_back(radio(l, QStringLiteral("Alle Anzeigen"), pmcctiFilterShowAll, 1, l.filterState == klclfsAll));
    m.push_back(KLTreeMenuSeparator());
    m.push_back(radio(l, QStringLiteral("Eingegangene"), pmcctiFilterIncomingOnly, 1, l.filterState == klclfsIncoming));
    m.push_back(radio(l, QStringLiteral("Ausgegangene"), pmcctiFilterOutgoingOnly, 1, l.filterState == klclfsOutgoing));
    return m;
}

} // namespace

// Copies the user's rights into the look so that later checks need no further lookups. Only the
// may... flags are written; rightsListEmpty and all other fields keep the values the caller gave
// them.
void KLFillCallLogRights(TKLCallLogLook &l)
{
    namespace r = calllogrights;
    // QString::fromUtf16 is called without a length, so each key has to be zero-terminated.
    const auto has = [](const char16_t *key) { return KLHasRight(QString::fromUtf16(key)); };
    l.mayCreate = has(r::Create);
    l.mayDelete = has(r::Delete);
    l.mayEdit = has(r::Edit);
    l.mayView = has(r::View);
    l.mayClientEdit = has(r::ClientEdit);
    l.mayClientsView = has(r::ClientsView);
    l.mayProjectView = has(r::ProjectView);
    l.mayUsersView = has(r::UsersView);
    l.mayAddTimestamp = has(r::AddTimestamp);
}

// Tells whether a command makes sense in the current state; menu entries take their enabled flag
// from here. It only partly covers rights: printing, deleting and editing the comment check
// theirs, whereas KLCallLogMayRun adds the one for time stamps.
bool KLCallLogCheckEnabled(TqvKLTreeCTILogPopupmenuCommand command, const TKLCallLogLook &l)
{
    // A disabled control chain switches off every command, including those that the default branch
    // would allow.
    if (!l.controlChainEnabled)
        return false;
    const TCTILogRec *call = focusedCall(l);
    const TCTILogRec *node = l.focused ? &*l.focused : nullptr;
    switch (command) {
    case pmcctiDelete: return !l.disabledDelete && focusedCallKey(l) && !l.readOnly && l.mayDelete;
    case pmcctiPrint: return l.mayView && l.hasStatement && l.nodeCount > 0;
    case pmcctiExpandAll: return l.nodeCount > 0 && l.rootHasChildren;
    case pmcctiCollapseAll: return l.someExpanded && l.rootHasChildren;
    case pmcctiMakeCall: return call && !call->phonenumber.isEmpty();
    case pmcctiHangUp: return l.lineHasActiveCall;
    // A time stamp needs a call with an end time that is not yet assigned to a project.
    case pmcctiAddTimestamp: return call && double(call->tilltime) != 0 && IsGUIDEmpty(call->Project_Nr);
    // Offered only while the call has a number but no contact, so a number already linked is not
    // added again.
    case pmcctiAddContact: return call && !call->phonenumber.isEmpty() && IsGUIDEmpty(call->contact_Nr);
    // The open commands accept group nodes as well as calls, provided the node carries the
    // matching key.
    case pmcctiOpenClient: return node && IsGUIDSet(node->client_Nr);
    case pmcctiOpenContact: return node && IsGUIDSet(node->contact_Nr);
    case pmcctiOpenProject: return node && IsGUIDSet(node->Project_Nr);
    case pmcctiOpenUser: return node && IsGUIDSet(node->creator_Nr);
    case pmcctiEditComment: return !l.disabledEdit && focusedCallKey(l) && !l.readOnly && l.mayEdit;
    case pmcctiShowChartOpenPopupMenu: return l.chartAttached;
    // Commands without a condition of their own, such as those for grouping, filtering and
    // refreshing, are enabled as long as the control chain is.
    default: return true;
    }
}

// Final check for carrying out a command, stricter than the enabled flag. A time stamp entry can
// be enabled by the state of the call and still be refused here for lack of the right or because
// the list is read-only.
bool KLCallLogMayRun(TqvKLTreeCTILogPopupmenuCommand command, const TKLCallLogLook &l)
{
    if (!KLCallLogCheckEnabled(command, l))
        return false;
    if (command == pmcctiAddTimestamp)
        return l.mayAddTimestamp && !l.readOnly;
    return true;
}

// Gives the set of commands the toolbar may offer, judged by rights and options and not by the
// focused node. The set starts with commands that need no right, and the blocks below add the
// rest. A read-only list gets neither editing nor deleting, whatever the rights say.
TqvKLTreeCTILogPopupmenuCommands KLCallLogAvailableToolbarCommands(const TKLCallLogLook &l)
{
    TqvKLTreeCTILogPopupmenuCommands s{pmcctiExpandAll,
                                       pmcctiCollapseAll,
                                       pmcctiRefresh,
                                       pmcctiMakeCall,
                                       pmcctiHangUp,
                                       pmcctiAddTimestamp,
                                       pmcctiAddContact,
                                       pmcctiFilterRecordLimitOpenPopupMenu,
                                       pmcctiGroupByOpenPopupmenu,
                                       pmcctiFilterOpenPopupmenu};
    if (!l.readOnly) {
        if (l.mayEdit && !l.disabledEdit) {
            s.include(pmcctiEdit);
            s.include(pmcctiEditComment);
        }
        if (l.mayDelete && !l.disabledDelete)
            s.include(pmcctiDelete);
    }
    if (l.mayView) {
        if (!l.disabledPrint)
            s.include(pmcctiPrint);
        if (l.chartAttached)
            s.include(pmcctiShowChartOpenPopupMenu);
    }
    if (l.optionsExt.contains(TqvKLTreeCTILogOptionExt::kloeclShowDateFilter))
        s.include(pmcctiFilterDateOpenPopupmenu);
    return s;
}

// These two buttons start out hidden; any other command counts as shown.
bool KLCallLogButtonShownByDefault(TqvKLTreeCTILogPopupmenuCommand command)
{
    return command != pmcctiEdit && command != pmcctiRefresh;
}

// Describes the buttons of both bars in a single list, with filterBar telling which bar an item
// belongs to. Since later items end up in front, the order of calls is the reverse of what the
// user sees: collapse is added before expand, so expand stands in front of it. To place a button
// before another, add it later.
std::vector<TKLCallLogToolbutton> KLCallLogToolbuttons(const TKLCallLogLook &l)
{
    std::vector<TKLCallLogToolbutton> bar;
    // The last flag is for drop-down menus that show check marks; only the record limit button
    // sets it.
    const auto button = [&](bool filter, C c, const QString &caption, const QString &hint, int image, bool dropDown = false,
                            bool checks = false) {
        TKLCallLogToolbutton b;
        b.filterBar = filter;
        b.tag = int(c);
        b.caption = caption;
        b.hint = hint;
        b.image = image;
        b.dropDown = dropDown;
        b.dropDownChecks = checks;
        bar.push_back(b);
    };
    // Separators get a name instead of a command and keep the default tag.
    const auto separator = [&](bool filter, const QString &name) {
        TKLCallLogToolbutton b;
        b.filterBar = filter;
        b.separator = true;
        b.name = name;
        bar.push_back(b);
    };
    // in the order of creation: each new button goes in front of the others
    button(true, pmcctiFilterRecordLimitOpenPopupMenu, KLCallLogLimitButtonCaption(l.limitRecordCount),
           QStringLiteral("Anzahl einzulesender Einträge"), KLCallLogLimitButtonImage(l.limitRecordCount), true, true);
    if (l.optionsExt.contains(TqvKLTreeCTILogOptionExt::kloeclShowDateFilter))
        button(true, pmcctiFilterDateOpenPopupmenu, QStringLiteral("Datumsfilter"),
               QStringLiteral("Filter auf Datumsbereich"), 16, true);
    button(true, pmcctiFilterOpenPopupmenu, QStringLiteral("Filter"), QStringLiteral("Filter"), 35, true);
    button(true, pmcctiGroupByOpenPopupmenu, QStringLiteral("Gruppierung"), QStringLiteral("Gruppierung ändern"), 65, true);
    separator(true, QStringLiteral("sepFilter"));
    button(false, pmcctiCollapseAll, QStringLiteral("Zu"), QStringLiteral("Alles zuklappen"), 66);
    button(false, pmcctiExpandAll, QStringLiteral("Auf"), QStringLiteral("Alles aufklappen"), 67);
    separator(false, QStringLiteral("sepCollapse"));
    button(false, pmcctiShowChartOpenPopupMenu, QStringLiteral("Chart"), QStringLiteral("Kuchendiagramm anzeigen"), 238, true);
    separator(false, QStringLiteral("sepChart"));
    button(false, pmcctiHangUp, QStringLiteral("Auflegen"), QStringLiteral("Auflegen"), 220);
    button(false, pmcctiMakeCall, QStringLiteral("Anrufen"), QStringLiteral("Nummer anrufen"), 25);
    // Both buttons are left out when the list belongs to a project, directly or through a parent
    // project.
    if (!KLCallLogMasterSet(l.masterProject_Nr) && !KLCallLogMasterSet(l.masterParentProject_Nr)) {
        button(false, pmcctiAddTimestamp, QStringLiteral("Zeitstempel erstellen"),
               QStringLiteral("Erstellt einen neuen Zeitstempel aus dem Anruf"), 63);
        button(false, pmcctiAddContact, QStringLiteral("In Kundendatei"), QStringLiteral("Nummer in Kundendatei übernehmen"),
               114);
    }
    separator(false, QStringLiteral("sepAdditional"));
    if (l.showRefreshButton) {
        button(false, pmcctiRefresh, QStringLiteral("Aktualisieren"), QStringLiteral("Aktualisieren"), 186);
        separator(false, QStringLiteral("sepRefresh"));
    }
    if (!l.disabledPrint)
        button(false, pmcctiPrint, QStringLiteral("Liste drucken"), QStringLiteral("Drucken"), 3);
    // An empty rights list lets the button be created without mayDelete, but
    // KLCallLogButtonVisible and KLCallLogCheckEnabled still ask for that right.
    if ((l.rightsListEmpty || l.mayDelete) && !l.disabledDelete && !l.readOnly)
        button(false, pmcctiDelete, QStringLiteral("Anruf löschen"), QStringLiteral("Löschen"), 1);
    return bar;
}

// Decides whether an existing button is visible now, so the answer can change with the look
// without rebuilding the bar. Expand and collapse vanish when the root has no children. The tag is
// the command number stored by KLCallLogToolbuttons; unknown tags count as visible.
bool KLCallLogButtonVisible(int tag, const TKLCallLogLook &l)
{
    switch (tag) {
    case pmcctiFilterDateOpenPopupmenu: return l.optionsExt.contains(TqvKLTreeCTILogOptionExt::kloeclShowDateFilter);
    case pmcctiExpandAll:
    case pmcctiCollapseAll: return l.rootHasChildren;
    case pmcctiRefresh: return l.showRefreshButton;
    case pmcctiEdit: return l.mayCreate && !l.disabledEdit && !l.readOnly;
    case pmcctiDelete: return l.mayDelete && !l.disabledDelete && !l.readOnly;
    case pmcctiPrint: return l.mayView && !l.disabledPrint;
    default: return true;
    }
}

// Shows the active grouping on the button itself, as "G:" followed by its name; without grouping
// the plain caption returns.
QString KLCallLogGroupButtonCaption(TqvKLTreeCTILogGroupBy groupBy)
{
    return groupBy == klgbctiNone ? QStringLiteral("Gruppierung") : QStringLiteral("G:") + KLCallLogGroupByText(groupBy);
}

// A limit of 50 gives "Anzahl: 50", while 0 and -1 both give the text for all entries.
QString KLCallLogLimitButtonCaption(int limit)
{
    return limit > 0 ? QStringLiteral("Anzahl: %1").arg(limit) : QStringLiteral("< Alle >");
}

// With no grouping and no direction filter, the images are 65 and 35, the same numbers
// KLCallLogToolbuttons uses when creating these buttons. Change them in both places, or the button
// changes its image although nothing is active.
int KLCallLogGroupButtonImage(TqvKLTreeCTILogGroupBy groupBy) { return groupBy == klgbctiNone ? 65 : 106; }
int KLCallLogFilterButtonImage(TKLCTILogFilterState state) { return state == klclfsAll ? 35 : 124; }
int KLCallLogLimitButtonImage(int limit) { return limit != 0 ? 323 : 315; }

int KLCallLogDateButtonImage(TqvKLTreeFilterDate date)
{
    return KLFilterDateButtonImage(date);
}

// Builds the context menu for the focused node. Two separate tests apply to each guarded entry:
// KLTreeMenuShown receives the condition for being shown, mostly rights and master records, while
// entry sets the enabled flag from the state of the node. Separators are added freely, and
// KLTidyTreeMenu has to run last, on the complete menu.
TKLTreeMenu KLCallLogPopupMenu(const TKLCallLogLook &l)
{
    TKLTreeMenu m;
    const bool writable = !l.readOnly;
    if (const TCTILogRec *call = focusedCall(l)) {
        m.push_back(KLTreeMenuShown(entry(l, QStringLiteral("Löschen"), pmcctiDelete, 1), l.mayDelete && writable));
        m.push_back(KLTreeMenuSeparator());
        m.push_back(KLTreeMenuShown(entry(l, QStringLiteral("Kommentar bearbeiten"), pmcctiEditComment, 2),
                                    l.mayEdit && writable));
        m.push_back(KLTreeMenuSeparator());
        m.push_back(KLTreeMenuShown(KLTreeMenuBold(entry(l, QStringLiteral("Anrufen"), pmcctiMakeCall, 25)), l.mayView));
        m.push_back(KLTreeMenuShown(entry(l, QStringLiteral("In die Kundendatei aufnehmen"), pmcctiAddContact, 114),
                                    l.mayClientEdit && writable));
        // The entry also requires a duration of at least 1, so a call with duration 0 does not
        // offer it even if an end time is set.
        m.push_back(KLTreeMenuShown(entry(l, QStringLiteral("Zeitstempel erstellen"), pmcctiAddTimestamp, 63),
                                    l.mayAddTimestamp && writable && call->duration >= 1));
        m.push_back(KLTreeMenuSeparator());
        // For a call, a missing client only disables this entry. In the group node branch below,
        // the missing key is part of the shown condition, so the entry is not offered at all.
        m.push_back(KLTreeMenuShown(entry(l, QStringLiteral("Kunde öffnen"), pmcctiOpenClient, 10),
                                    l.mayClientsView && noneOrEmpty(l.masterClient_Nr)));
        m.push_back(KLTreeMenuShown(entry(l, QStringLiteral("Kontakt öffnen"), pmcctiOpenContact, 11), l.mayClientsView));
        m.push_back(KLTreeMenuShown(entry(l, QStringLiteral("Projekt öffnen"), pmcctiOpenProject, 12),
                                    l.mayProjectView && noneOrEmpty(l.masterProject_Nr)));
    } else if (l.focused) {
        // Reached for focused nodes that are not calls. A group usually stands for one thing, so
        // only the entry whose key is set has a use; opening the user is offered here and not for
        // calls.
        const TCTILogRec &g = *l.focused;
        m.push_back(KLTreeMenuShown(entry(l, QStringLiteral("Kunde öffnen"), pmcctiOpenClient, 10),
                                    l.mayClientsView && noneOrEmpty(l.masterClient_Nr) && IsGUIDSet(g.client_Nr)));
        m.push_back(KLTreeMenuShown(entry(l, QStringLiteral("Mitarbeiter öffnen"), pmcctiOpenUser, 28),
                                    l.mayUsersView && IsGUIDSet(g.creator_Nr)));
        m.push_back(KLTreeMenuShown(entry(l, QStringLiteral("Kontakt öffnen"), pmcctiOpenContact, 11),
                                    l.mayClientsView && IsGUIDSet(g.contact_Nr)));
        m.push_back(KLTreeMenuShown(entry(l, QStringLiteral("Projekt öffnen"), pmcctiOpenProject, 12),
                                    l.mayProjectView && noneOrEmpty(l.masterProject_Nr) && IsGUIDSet(g.Project_Nr)));
    }
    if (l.rootHasChildren) {
        m.push_back(KLTreeMenuSeparator());
        m.push_back(entry(l, QStringLiteral("Alles zuklappen"), pmcctiCollapseAll, 66));
        m.push_back(entry(l, QStringLiteral("Alles aufklappen"), pmcctiExpandAll, 67));
    }
    m.push_back(KLTreeMenuSeparator());
    // Each submenu stands in for a toolbar button that is not shown, so the same choices are not
    // offered twice.
    if (!l.groupButtonShown)
        m.push_back(KLTreeMenuSubmenu(QStringLiteral("&Gruppierung"), 65, groupEntries(l)));
    if (!l.filterButtonShown)
        m.push_back(KLTreeMenuSubmenu(QStringLiteral("Filter"), 35, directionEntries(l)));
    if (!l.dateButtonShown)
        m.push_back(KLTreeMenuSubmenu(QStringLiteral("Datumsfilter"), 16, dateEntries(l)));
    m.push_back(KLTreeMenuSeparator());
    m.push_back(KLTreeMenuShown(entry(l, QStringLiteral("Liste &drucken"), pmcctiPrint, 3), !l.disabledPrint));
    KLTidyTreeMenu(m);
    return m;
}

// Gives the menu behind a drop-down button, using the same builders as the context menu, so ticks
// and enabled flags agree in both. A tag without a drop-down menu yields an empty menu.
TKLTreeMenu KLCallLogDropDownMenu(int tag, const TKLCallLogLook &l)
{
    switch (tag) {
    case pmcctiFilterDateOpenPopupmenu:
        return KLTreeMenuWithHeader(l.toolbarShowsCaptions, QStringLiteral("Datumsfilter"), dateEntries(l));
    case pmcctiFilterRecordLimitOpenPopupMenu:
        return KLTreeMenuWithHeader(l.toolbarShowsCaptions, QStringLiteral("Anzahl einzulesender Einträge"),
                                    limitEntries(l));
    case pmcctiShowChartOpenPopupMenu:
        return KLTreeMenuWithHeader(l.toolbarShowsCaptions, QStringLiteral("Kuchendiagramm"), chartEntries(l));
    case pmcctiGroupByOpenPopupmenu:
        return KLTreeMenuWithHeader(l.toolbarShowsCaptions, QStringLiteral("&Gruppierung"), groupEntries(l));
    case pmcctiFilterOpenPopupmenu:
        return KLTreeMenuWithHeader(l.toolbarShowsCaptions, QStringLiteral("Filter"), directionEntries(l));
    default: return {};
    }
}

// Reverse of the grouping menu. On false, groupBy is left untouched, so callers can pass their
// current value and must check the result to know whether the command was a grouping.
bool KLCallLogGroupByOfCommand(TqvKLTreeCTILogPopupmenuCommand command, TqvKLTreeCTILogGroupBy &groupBy)
{
    switch (command) {
    case pmcctiGroupByNone: groupBy = klgbctiNone; return true;
    case pmcctiGroupByClient: groupBy = klgbctiClient; return true;
    case pmcctiGroupByProject: groupBy = klgbctiProject; return true;
    case pmcctiGroupByUser: groupBy = klgbctiUser; return true;
    case pmcctiGroupByCallType: groupBy = klgbctiCalltype; return true;
    case pmcctiGroupByContact: groupBy = klgbctiContact; return true;
    default: return false;
    }
}

// Same contract as KLCallLogGroupByOfCommand: state is written only when the result is true.
bool KLCallLogFilterStateOfCommand(TqvKLTreeCTILogPopupmenuCommand command, TKLCTILogFilterState &state)
{
    switch (command) {
    case pmcctiFilterShowAll: state = klclfsAll; return true;
    case pmcctiFilterIncomingOnly: state = klclfsIncoming; return true;
    case pmcctiFilterOutgoingOnly: state = klclfsOutgoing; return true;
    default: return false;
    }
}

bool KLCallLogFilterDateOfCommand(TqvKLTreeCTILogPopupmenuCommand command, TqvKLTreeFilterDate &date)
{
    // The first date command is passed as the base because dateEntries numbers its commands
    // upwards from it.
    return KLDateFilterOfCommand(command, pmcctiFilterDateAll, date);
}

// Reads the limit from the data text of a menu entry. " 50 " gives 50 and "-1" stays -1; text that
// is no number, or one too large for int, gives 0. Since 0 and -1 both count as no limit in the
// menu and caption, bad text ends up as "all entries" and not as an error.
int KLCallLogLimitOfData(const QString &data)
{
    bool ok = false;
    const int n = data.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace kl
