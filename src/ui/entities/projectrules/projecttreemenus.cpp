// The context menu and the drop-down menus of the project tree as data.

#include "projecttreemenus.h"

#include "enumcaptions.h"
#include "guidkeys.h"
#include "kl_sysutils.h"
#include "states.h"

#include <algorithm>

namespace kl {

namespace r = projecttreerights;

namespace {

using Item = TKLProjectTreeMenuItem;
using Kind = TKLProjectTreeMenuItemKind;
using Menu = TKLProjectTreeMenu;
using Ctx = TKLProjectTreeMenuContext;

// The pictures of the common icon list the menus use.
namespace image {
// Each constant is an index into that list, so a value may change only together with the list's
// pictures. Archived, 7, goes with the archive item of the status column; the same item in the
// general menu's state submenu takes ArchivedInMenu.
constexpr int New = 0, Delete = 1, Open = 2, Print = 3, StateMenu = 4, Archived = 7, Mail = 8, Invoice = 19;
constexpr int MoveUp = 21, MoveDown = 22, Price = 23, AssignClient = 29, StateFilter = 35, ProjectItem = 38;
constexpr int Duplicate = 43, AssignUser = 53, Stop = 59, ManualEntry = 63, GroupBy = 65, Collapse = 66;
constexpr int Expand = 67, Excel = 70, ArchivedInMenu = 74, Todo = 74, TypeFilter = 99, Priority = 105;
constexpr int Note = 129, History = 130, MainFilter = 148, Reminder = 149, QuickAccess = 151;
constexpr int Quickstart = 152, Start = 14, Dates = 16, Quote = 190, Visibility = 232;
} // namespace image

Item separator()
{
    return KLTreeMenuSeparator();
}

// The children are taken by value and moved on, so a caller that passes a named menu has to
// std::move it and must not read it afterwards.
Item submenu(const QString &caption, int img, Menu children)
{
    return KLTreeMenuSubmenu(caption, img, std::move(children));
}

// Works in place on the finished menu. In these builders the general menu is its only user; the
// column and drop-down menus are returned exactly as they were put together.
void tidy(Menu &m)
{
    KLTidyTreeMenu(m);
}

// Adds the header of a drop-down menu when the toolbar shows no captions.
Menu withHeader(const Ctx &c, const char *header, Menu items)
{
    // The caption flag is passed on rather than tested here, so the callers in
    // KLProjectTreeDropdownMenu need not care about it. fromUtf8 is needed because headers such as
    // "Filter auf Priorität" hold umlauts.
    return KLTreeMenuWithHeader(c.toolbarShowsCaptions, QString::fromUtf8(header), std::move(items));
}

// The base of the clickable items here. The enabled flag starts with the answer of the central
// check, and callers only narrow it with further conditions; none of them turns an item back on
// that the check refused.
Item command(const Ctx &c, const QString &caption, TqvKLTreeProjectsPopupmenuCommand cmd, int img = -1,
             const QString &data = QString())
{
    // The check gets the command alone, without the item's data, so the items of one value list
    // all start with the same enabled state. Differences between them come from the caller.
    return KLTreeMenuEntry(caption, int(cmd), img, data, c.enabled(cmd));
}

// Sets visibility only and leaves enabled as it was. A hidden item is still pushed into the menu,
// so code that reads a menu has to look at visible as well as at the caption.
Item shown(Item i, bool visible)
{
    return KLTreeMenuShown(std::move(i), visible);
}

Item bold(Item i)
{
    return KLTreeMenuBold(std::move(i));
}

// A radio item of the group, checked and bold when it is the current value.
Item radio(const Ctx &c, const QString &caption, TqvKLTreeProjectsPopupmenuCommand cmd, int group, bool current,
           const QString &data = QString())
{
    // No picture is passed on, hence -1; the callers that want one, the state and priority lists,
    // set image on the returned item.
    Item i = command(c, caption, cmd, -1, data);
    i.radioGroup = group;
    i.checked = current;
    i.bold = current;
    return i;
}

// An item of a value list: the node's value checked and bold, and not to be
// chosen again while only that node is selected.
Item value(const Ctx &c, const QString &caption, TqvKLTreeProjectsPopupmenuCommand cmd, const QString &data,
           bool current, int img = -1)
{
    Item i = command(c, caption, cmd, img, data);
    i.checked = current;
    i.bold = current;
    // With one node selected, its current value is disabled because choosing it would change
    // nothing. With two or more selected it stays enabled, since the others may hold another
    // value. Example: priority 2 is current; with selectedCount 1 its item is disabled, with
    // selectedCount 3 it can be chosen to bring all three to 2.
    i.enabled = i.enabled && !(current && c.look.tree.selectedCount < 2);
    return i;
}

Item number(const Ctx &c, const QString &caption, TqvKLTreeProjectsPopupmenuCommand cmd, int data, bool current,
            int img = -1)
{
    // For enum and integer values: the data is the plain decimal text of the number, 30 giving
    // "30".
    return value(c, caption, cmd, QString::number(data), current, img);
}

QString shortcutted(const char *caption, const char *tabs, const char *shortcut)
{
    // The shortcut is only text in the caption; no key is bound here. The tabs push it to the
    // right, and the callers pass two or three of them depending on the entry. Caption and
    // shortcut are decoded as UTF-8, while the tabs are plain ASCII.
    return QString::fromUtf8(caption) + QLatin1String(tabs) + QString::fromUtf8(shortcut);
}

bool sameKey(const QString &a, const QString &b)
{
    return KLSameSetKey(a, b);
}

// ---- the flags of the focused node

struct Flags {
    // Project node, list open for editing and the right ProjectEdit; most column menus hang on
    // this flag.
    bool edit = false;
    // The counterpart of edit for a client node, with the right ClientEdit. Columns that exist for
    // both node kinds test the two flags one after the other.
    bool clientEdit = false;
    // Wider than edit, as StateChange alone is enough. It only decides whether the status column
    // menu opens; its state items ask for StateChange again, so with ProjectEdit alone the menu
    // appears with those items disabled.
    bool stateEdit = false;
    // Follows the pattern of stateEdit: ProjectEdit or ProgressChange opens the progress column
    // menu, but only ProgressChange enables the percentages in it.
    bool progressEdit = false;
};

// Computed once per popup and handed to columnMenu, so that every column judges by the same
// conditions.
Flags flagsOf(const Ctx &c)
{
    const TKLProjectTreeLook &l = c.look;
    const TKLProjectTreeRights &rt = l.rights;
    // The part common to all four flags. When it fails, for a read-only list, with editing
    // switched off or while projects are being assigned, all flags stay false and nearly every
    // column falls through to the general menu.
    const bool base = !l.tree.readOnly && !l.tree.has(klopActionDisabledEdit)
                      && l.tree.filter.Displaymode != kldmprAssignProjects;
    Flags f;
    f.edit = l.projectNode() && base && rt.has(r::ProjectEdit);
    f.clientEdit = l.nodeOf(ntClient) && base && rt.has(r::ClientEdit);
    f.stateEdit = l.projectNode() && base && rt.any({r::ProjectEdit, r::StateChange});
    f.progressEdit = l.projectNode() && base && rt.any({r::ProjectEdit, r::ProgressChange});
    return f;
}

bool selection(const Ctx &c)
{
    // Counts the selected rows, which is not the same as having a focused node: a node can be
    // present while nothing is selected, and then the single-value edits are disabled.
    return c.look.tree.selectedCount > 0;
}

bool archived(const Ctx &c)
{
    // A date of zero days means not archived. Without a node the answer is false, so callers need
    // no test of their own.
    return c.node && c.node->archived.days() != 0.0;
}

// The states of a state list: the built-in ones in the order given, then the
// active custom states after a separator.
Menu stateItems(const Ctx &c, std::initializer_list<int> builtIn, int group, bool autoCheck)
{
    Menu m;
    // Without a node the current state is -1, which matches no state, so nothing is checked.
    const int current = c.node ? c.node->projectstate : -1;
    const auto add = [&](int s) {
        // An inactive state is left out even when it is the node's own; the list then shows no
        // checked item at all.
        if (!c.activeStates.contains(s))
            return;
        Item i = radio(c, KLGetProjectstateTextByInt(s, true), pmcprSetProjectState, group, s == current,
                       QString::number(s));
        // Set afterwards because radio() creates its items without a picture.
        i.image = KLGetProjectstateIndex(s, true);
        i.autoCheck = autoCheck;
        m.push_back(i);
    };
    // The caller's order is kept, so the status column and the general menu can list the same
    // states in a different sequence.
    for (int s : builtIn)
        add(s);
    // Custom states use the numbers 100 to 109, both ends included, and go through the same
    // activity test as the built-in ones.
    if (c.customStates) {
        m.push_back(separator());
        for (int s = 100; s <= 109; ++s)
            add(s);
    }
    return m;
}

Item archivedItem(const Ctx &c, int img)
{
    // The archive state is read from the focused node even when several rows are selected; it
    // decides both the check mark and the data of the command.
    const bool isArchived = archived(c);
    // The data carries the direction of the command: today's date as text, such as "05.03.2024",
    // while the node is not archived, and an empty text once it is.
    Item i = command(c, QStringLiteral("Archiviert"), pmcprSetArchived, img,
                     isArchived ? QString() : FormatDateTime(QStringLiteral("dd.mm.yyyy"), c.today));
    i.checked = i.bold = isArchived;
    // Depends on the right Archive and a selection, not on StateChange, so somebody who may not
    // change states can still be allowed to archive.
    i.enabled = i.enabled && selection(c) && c.look.rights.has(r::Archive);
    return i;
}

// The "Status" column: the states with their rule, then archived.
Menu statusColumnMenu(const Ctx &c)
{
    // Group 0 is only provisional here; the loop below puts the state items into radio group 1 and
    // leaves the separators alone.
    Menu m = stateItems(c, {0, 1, 2, 4, 3, 6, 5}, 0, false);
    // An archived project keeps its state: all state items are disabled until it is taken out of
    // the archive. The archive item is added after the loop and is therefore not affected by this.
    const bool mayChange = c.look.rights.has(r::StateChange) && !archived(c);
    for (Item &i : m)
        if (!i.isSeparator()) {
            i.radioGroup = 1;
            // The rule of value() repeated for items made by radio(): the checked state can be
            // chosen again only with at least two rows selected. With one row selected and state 1
            // current, 0 and 2 are enabled and 1 is not.
            i.enabled = i.enabled && (!i.checked || c.look.tree.selectedCount >= 2) && mayChange;
        }
    m.push_back(separator());
    m.push_back(archivedItem(c, image::Archived));
    return m;
}

// Shared by the columns whose values come from the data: users, contacts, workgroups, price tables
// and price groups. The source is a callback, so the rows are fetched only when the menu that
// needs them is built.
Menu rowsMenu(const Ctx &c, const std::function<std::vector<TKLProjectTreeMenuRow>()> &rows,
              TqvKLTreeProjectsPopupmenuCommand cmd, const QString &current, bool rightHeld)
{
    // Without a source the menu stays empty. Returned from columnMenu, an empty menu still counts
    // as the column's menu, so the general menu does not take its place.
    Menu m;
    if (!rows)
        return m;
    for (const TKLProjectTreeMenuRow &row : rows()) {
        // Keys are compared with sameKey, not as plain text. value() then applies the rule for the
        // current value and rightHeld narrows the result further.
        Item i = value(c, row.caption, cmd, row.key, sameKey(row.key, current), row.image);
        i.enabled = i.enabled && rightHeld;
        m.push_back(i);
    }
    return m;
}

Menu pricetableMenu(const Ctx &c, bool rightHeld, const QString &current)
{
    // The key that the "< ohne >" entry sends as its data; the entry thus passes a key like the
    // real rows do, not an empty text.
    static const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
    Menu m;
    Item none = command(c, QStringLiteral("< ohne >"), pmcprSetPricetable, -1, kNone);
    // Checked when the node has no price table key set. It is made with command(), not value(), so
    // it can be chosen even when it is already the current one.
    none.checked = !IsGUIDSet(current);
    m.push_back(none);
    m.push_back(separator());
    Menu rows = rowsMenu(c, c.pricetables, pmcprSetPricetable, current, rightHeld);
    m.insert(m.end(), rows.begin(), rows.end());
    return m;
}

// The column menu of the column under the mouse; none when the general menu applies.
std::optional<Menu> columnMenu(const Ctx &c, const Flags &f)
{
    // May be null by type, but KLProjectTreePopupMenu calls this function only with a node, and
    // the later branches read n without testing it. A new caller has to keep that promise.
    const TProjectRec *n = c.node ? &*c.node : nullptr;
    const TKLProjectTreeRights &rt = c.look.rights;
    // The branches are tried from top to bottom and the first match returns. A column whose flag
    // or right is missing matches nothing and reaches the nullopt at the end, which lets the
    // general menu appear.
    const int col = c.popupColumn;
    Menu m;
    // The enum is walked by number from 0 to EnumCount - 1; the same number selects the caption
    // and the picture and is sent as data, so its values must stay contiguous from 0.
    if (col == vtcPriority && f.edit) {
        for (int p = 0; p < EnumCount<TKLPriority>; ++p)
            m.push_back(number(c, KLGetPrioritytext(p), pmcprSetPriority, p, n && int(n->priority) == p,
                               KLPriorityImageIndex(quint8(p))));
        return m;
    }
    if (col == vtcAccountmode && f.edit) {
        for (int a = 0; a < EnumCount<TKLAccountMode>; ++a)
            m.push_back(number(c, KLGetAccountmodetextInt(a), pmcprSetAccountmode, a, n && int(n->accountmode) == a));
        return m;
    }
    // Works like the priority list but without pictures; the caption function takes a quint8,
    // hence the cast.
    if (col == vtcEscalationstate && f.edit) {
        for (int e = 0; e < EnumCount<TKLEscalationstate>; ++e)
            m.push_back(number(c, KLGetEscalationstateText(quint8(e)), pmcprSetEscalationState, e,
                               n && int(n->escalationstate) == e));
        return m;
    }
    if (col == vtcSecurityLevel && f.edit) {
        // Indexed by the security level itself, 0 to 5, so the order of the captions must not
        // change.
        static const char *const kLevels[] = {"keine", "Niedrig", "Mittel", "Hoch", "Sehr hoch", "Streng vertr."};
        // Nobody can give a project a higher level than their own. Own level 2 offers "keine",
        // "Niedrig" and "Mittel". The clamp also protects the array: 9 becomes 5 and -1 becomes 0,
        // which leaves "keine" only. A project above the user's level shows no checked entry.
        const int highest = std::clamp(c.look.ownSecurityLevel, 0, 5);
        for (int s = 0; s <= highest; ++s)
            m.push_back(number(c, QString::fromUtf8(kLevels[s]), pmcprSetSecurityLevel, s, n && n->Securitylevel == s));
        return m;
    }
    // An empty menu, not nullopt: over this column an editable project opens no menu at all,
    // whereas nullopt would bring up the general one.
    if (col == vtcActions && f.edit)
        return Menu();
    if (col == vtcState && f.stateEdit)
        return statusColumnMenu(c);
    if (col == vtcProgress_actual && f.progressEdit) {
        // Eleven steps from 0 to 100. A progress between two steps, such as 35, checks none of
        // them, and then all can be chosen.
        for (int p = 0; p <= 100; p += 10) {
            Item i = number(c, QStringLiteral("%1 %").arg(p), pmcprSetProgress, p, n && n->progress == p);
            i.enabled = i.enabled && rt.has(r::ProgressChange);
            m.push_back(i);
        }
        return m;
    }
    // The present number travels as data. Changing it needs a selection besides the edit flag.
    if (col == vtcProjectnumber && f.edit) {
        Item i = bold(command(c, QStringLiteral("Projektnummer ändern"), pmcprSetProjectnumber, -1, n->projectnumber));
        i.enabled = i.enabled && selection(c);
        m.push_back(i);
        // Taking over the number makes sense only below another project: the parent must have a
        // number, must not be the project itself, and numbers must not be assigned automatically.
        if (!n->parentprojectnumber.isEmpty() && !sameKey(n->project_nr, n->parent_project_nr)
            && !c.look.projectsAutoIncNumber)
            m.push_back(command(c, QStringLiteral("Projektnummer von Hauptprojekt übernehmen"),
                                pmcprSetProjectnumberToMP));
        return m;
    }
    // Relies on the ten user-defined columns having consecutive values. The data is the field
    // number counted from 1: the column two places after vtcUserdefined1 sends "3".
    if (col >= vtcUserdefined1 && col <= vtcUserdefined10 && f.edit) {
        Item i = bold(command(c, QStringLiteral("Feldinhalt ändern"), pmcprSetUserdef, -1,
                              QString::number(col - vtcUserdefined1 + 1)));
        i.enabled = i.enabled && selection(c);
        m.push_back(i);
        return m;
    }
    if (col == vtcMinutesEstimated && f.edit) {
        // Both entries of this menu share the condition: something is selected and the project
        // books time.
        const bool on = selection(c) && n->Timeaccount;
        Item i = bold(command(c, QStringLiteral("Aufwandsschätzung eingeben"), pmcprSetMinutesEstimated, -1,
                              QString::number(n->MinutesEstimatedTeam)));
        i.enabled = i.enabled && on;
        m.push_back(i);
        // Summing up the task estimates is offered only where tasks are in use and may be seen;
        // otherwise the menu has the single manual entry.
        if (c.look.moduleTodo && rt.has(r::TodoView)) {
            m.push_back(separator());
            Item sum = command(c, QStringLiteral("Aufwandsschätzung aus Aufgabenschätzungen summieren"),
                               pmcprSetMinutesEstimatedFromTodos);
            sum.enabled = sum.enabled && on;
            m.push_back(sum);
        }
        return m;
    }
    // Does not use the flags, because recalculating changes no entered value: project and client
    // nodes get it without an edit right, as long as the list is writable and editing is not
    // switched off.
    if ((col == vtcMinutesNeededUser || col == vtcMinutesNeededTotal)
        && (c.look.projectNode() || c.look.nodeOf(ntClient)) && !c.look.tree.readOnly
        && !c.look.tree.has(klopActionDisabledEdit)) {
        Item i = bold(command(c, QStringLiteral("Projektsumme neu berechnen"), pmcprRecalcMinutesNeeded));
        i.enabled = i.enabled && selection(c);
        m.push_back(i);
        return m;
    }
    if (col == vtcPricePerBillingUnit && f.edit) {
        // The price is held as an integer of ten-thousandths, so 125000 becomes "12.5000".
        // QString::number writes a decimal point whatever the user's locale, and four decimals
        // lose nothing of the stored value.
        Item i = bold(command(c, QStringLiteral("Preis pro Einheit ändern"), pmcprSetPricePerBillingUnit, image::Price,
                              QString::number(double(n->PricePerBillingUnit.value) / 10000.0, 'f', 4)));
        // A project with a flat rate is not billed by units, so its unit price is shown but
        // locked.
        i.enabled = i.enabled && selection(c) && !n->hasflatrate;
        m.push_back(i);
        return m;
    }
    if (col == vtcFlatrate && f.edit) {
        // Uses the same ten-thousandths as the unit price. It is not tied to hasflatrate, so a
        // flat price can be entered for a project that has none yet.
        Item i = bold(command(c, QStringLiteral("Pauschalpreis ändern"), pmcprSetFlatrate, image::Price,
                              QString::number(double(n->FlatratePrice.value) / 10000.0, 'f', 4)));
        i.enabled = i.enabled && selection(c);
        m.push_back(i);
        return m;
    }
    if (col == vtcBillingUnit && f.edit) {
        // Fixed choices in minutes; the data is always minutes, also for 60, whose caption is
        // given in hours. A unit outside this list, such as 20, leaves all items unchecked.
        for (int unit : {0, 5, 10, 15, 30, 45, 60}) {
            const QString caption = unit < 60 ? QStringLiteral("%1 Minuten").arg(unit)
                                              : QStringLiteral("%1 Stunden").arg(unit / 60);
            Item i = number(c, caption, pmcprSetBillingUnit, unit, int(n->BillingUnit) == unit);
            i.radioGroup = 1;
            // As with the unit price, a flat rate makes the billing unit irrelevant, so all
            // choices are locked.
            i.enabled = i.enabled && !n->hasflatrate;
            m.push_back(i);
        }
        return m;
    }
    // With a single user there is nobody to choose from; the column then shows the general menu.
    if (col == vtcInCharge && f.edit && !c.look.singleUser)
        return rowsMenu(c, c.inChargeUsers, pmcprSetUserInCharge, n->incharge_nr, rt.has(r::InChargeAssign));
    // Clients and projects share the source and the maincontact_nr field; the branches differ only
    // in the flag and the right they ask for.
    if (col == vtcContactname && f.clientEdit)
        return rowsMenu(c, c.contacts, pmcprSetMaincontact, n->maincontact_nr, rt.has(r::ClientEdit));
    if (col == vtcContactname && f.edit)
        return rowsMenu(c, c.contacts, pmcprSetMaincontact, n->maincontact_nr, rt.has(r::ProjectEdit));
    // The project branch compares with mainworkgroup_nr and the client branch below with
    // client_mainworkgroup_nr. Mixing them up would check the wrong row.
    if (col == vtcMainworkgroup && rt.has(r::AssignWorkgroups) && f.edit)
        return rowsMenu(c, c.workgroups, pmcprSetMainWorkgroup, n->mainworkgroup_nr, rt.has(r::ProjectEdit));
    if (col == vtcMainworkgroup && rt.has(r::AssignWorkgroups) && f.clientEdit)
        return rowsMenu(c, c.workgroups, pmcprSetMainWorkgroup, n->client_mainworkgroup_nr, rt.has(r::ClientEdit));
    // Only a project that takes its prices from a price table gets this list; with another price
    // source the general menu appears. The client branch below has no such condition.
    if (col == vtcPricetable && rt.has(r::PricetableView) && f.edit && n->GetPriceFrom == gpmPricetable)
        return pricetableMenu(c, rt.has(r::ProjectEdit), n->project_pricetable_id_nr);
    if (col == vtcPricetable && rt.has(r::PricetableView) && f.clientEdit)
        return pricetableMenu(c, rt.has(r::ClientEdit), n->client_pricetable_id_nr);
    // Built with command() instead of value(), so the current type is checked and bold but can
    // still be chosen with a single row selected.
    if (col == vtcProjecttype && f.edit) {
        if (c.projecttypes)
            for (const TKLProjectTreeMenuRow &row : c.projecttypes()) {
                Item i = command(c, row.caption, pmcprSetProjecttype, row.image, row.key);
                i.checked = i.bold = sameKey(row.key, n->projecttype_nr);
                m.push_back(i);
            }
        return m;
    }
    // Shares the builder with the general menu's submenu. Without project assignments it returns
    // an empty menu, which still suppresses the general one.
    if (col == vtcQuickAccess && f.edit)
        return KLProjectTreeQuickAccessMenu(c);
    if ((col == vtcStartDate || col == vtcEndDate) && f.edit) {
        const bool start = col == vtcStartDate;
        // One branch serves both dates: start picks caption, command and value together. The data
        // is the day number of the StartDateOrig or EndDateOrig field, not a formatted date.
        Item i = bold(command(c, start ? QStringLiteral("Projektstart ändern") : QStringLiteral("Projektende ändern"),
                              start ? pmcprSetStartDate : pmcprSetEndDate, image::Dates,
                              QString::number((start ? n->StartDateOrig : n->EndDateOrig).days())));
        i.enabled = i.enabled && selection(c);
        m.push_back(i);
        return m;
    }
    if (col == vtcSubprojectOrder && f.edit && (n->Nodetype == ntProject || n->Nodetype == ntMainProject)) {
        // Separates the two node types let in above. Only a plain project gets the order and move
        // entries; a main project gets just the alphabetical sorting.
        const bool plain = n->Nodetype == ntProject;
        if (plain) {
            // offered for a plain project, never enabled: its position is set
            // from the main project's sub-projects, which a plain project lists none of
            Item order = bold(command(c, QStringLiteral("Reihenfolge ändern"), pmcprSetSubprojectOrder, -1,
                                      QString::number(n->subprojectorder)));
            order.enabled = false;
            m.push_back(order);
            // Moving up or down needs siblings, so the project must lie below another one. A
            // top-level project has itself as parent and gets no move entries.
            if (!sameKey(n->project_nr, n->parent_project_nr) && !c.look.tree.readOnly && rt.has(r::ProjectEdit)) {
                m.push_back(separator());
                m.push_back(command(c, shortcutted("Nach Oben schieben", "\t\t", "Strg+O"), pmcprMoveUp,
                                    image::MoveUp));
                m.push_back(command(c, shortcutted("Nach Unten schieben", "\t\t", "Strg+U"), pmcprMoveDown,
                                    image::MoveDown));
            }
        }
        m.push_back(separator());
        Item alpha = command(c, QStringLiteral("Alphabetisch Sortieren"), pmcprSetSubprojectOrderAlphabetical);
        // The condition depends on the node: a plain project needs a selection, a main project
        // needs both order bounds at 2 or more. With a minimum of 1 and a maximum of 5 the entry
        // is disabled.
        alpha.enabled = alpha.enabled
                        && (plain ? selection(c) : n->SubProjectOrder_min >= 2 && n->SubProjectOrder_max >= 2);
        m.push_back(alpha);
        return m;
    }
    // Reached by columns without a menu and by those whose conditions failed;
    // KLProjectTreePopupMenu then builds the general menu.
    return std::nullopt;
}

Menu generalMenu(const Ctx &c)
{
    const TKLProjectTreeLook &l = c.look;
    const TKLProjectsTreeState &t = l.tree;
    const TKLProjectTreeRights &rt = l.rights;
    // Only the list's read-only state. It is combined with rights, and with the disabling options
    // where a section has one, because each can forbid an action on its own.
    const bool writable = !t.readOnly;
    const bool newAllowed = writable && !t.has(klopActionDisabledNew);
    const TProjectRec *n = c.node ? &*c.node : nullptr;
    const bool project = l.projectNode();
    const bool user = l.nodeOf(ntUser);
    const bool client = l.nodeOf(ntClient);
    const bool clientSet = n && IsGUIDSet(n->client_nr);
    // The tests must stay in this order: n is read only once the node is known to be a project and
    // some project is running.
    const bool running = project && !l.runningProject_nr.isEmpty() && sameKey(l.runningProject_nr, n->project_nr);
    // Sections are appended in the numbered order below. A missing right usually hides an entry
    // with shown(), while a missing module or an unsuitable node type leaves it out altogether.
    Menu m;

    // 1. open
    if (n) {
        // Opening is refused when editing is switched off, even for users who may only view. The
        // view right decides whether the entry is visible, the edit right only whether it reads
        // "Bearbeiten" or "Öffnen".
        const bool editOk = !t.has(klopActionDisabledEdit) && writable;
        Item open;
        if (project)
            open = shown(command(c, rt.has(r::ProjectEdit) ? QStringLiteral("&Bearbeiten") : QStringLiteral("&Öffnen"),
                                 pmcprEdit, image::Open),
                         rt.has(r::ProjectView) && editOk);
        else if (user)
            open = shown(command(c, rt.has(r::UserEdit) ? QStringLiteral("&Bearbeiten") : QStringLiteral("&Öffnen"),
                                 pmcprEditUser, image::Open),
                         rt.has(r::UserView) && editOk);
        else
            open = shown(command(c, rt.has(r::ClientEdit) ? QStringLiteral("&Bearbeiten") : QStringLiteral("&Öffnen"),
                                 pmcprEditClient, image::Open),
                         client && rt.has(r::ClientView) && editOk);
        // Pushed even when hidden, which is the case for a node that is neither project, user nor
        // client: it takes the client branch, where client is false.
        m.push_back(bold(open));
        if (open.visible)
            m.push_back(separator());
    }
    // 2. new
    m.push_back(shown(command(c,
                              project ? shortcutted("Neues Unterprojekt", "\t\t\t", "Strg+N")
                                      : shortcutted("Neues Projekt", "\t\t\t", "Strg+N"),
                              pmcprNew, image::New),
                      rt.has(r::ProjectNew) && newAllowed));
    // 3. without a node the menu ends here, untidied
    if (!n)
        return m;
    // 4. delete
    const bool deleteOk = !t.has(klopActionDisabledDelete) && writable;
    // At most one entry results. A user with a storniertuser date is offered the way back instead
    // of the removal; both directions ask for AssignUser. All branches also respect deleteOk.
    if (project)
        m.push_back(shown(command(c, QStringLiteral("Projekt löschen"), pmcprDelete, image::Delete),
                          rt.has(r::ProjectDelete) && deleteOk));
    else if (user && n->storniertuser.days() != 0.0)
        m.push_back(shown(command(c, QStringLiteral("Mitarbeiter wieder zuordnen"), pmcprUnDeleteUser,
                                  image::AssignUser),
                          rt.has(r::AssignUser) && deleteOk));
    else if (user)
        m.push_back(shown(command(c, QStringLiteral("Mitarbeiter aus Projekt entfernen"), pmcprDeleteUser,
                                  image::Delete),
                          rt.has(r::AssignUser) && deleteOk));
    else if (client)
        m.push_back(shown(command(c, QStringLiteral("Kunde löschen"), pmcprDeleteClient, image::Delete),
                          rt.has(r::ClientDelete) && deleteOk));
    // 5. start and stop
    if (project && !t.has(klopActionDisabledEdit) && t.has(klpoCanStartStopProject) && rt.has(r::ProjectStart)) {
        // Both entries are added and running shows exactly one of them: Stopp on the running
        // project, Start on every other.
        m.push_back(separator());
        m.push_back(shown(command(c, QStringLiteral("Start"), pmcprStartProject, image::Start), !running));
        m.push_back(shown(command(c, QStringLiteral("Stopp"), pmcprStopProject, image::Stop), running));
    }
    // 6. manual entry and task
    if (project || user) {
        // Both entries create something new, so they follow newAllowed as well as their own right;
        // the task also needs its module.
        m.push_back(separator());
        m.push_back(shown(command(c, shortcutted("Nachtrag", "\t\t\t", "Strg+T"), pmcprManualEntry, image::ManualEntry),
                          rt.has(r::TimestampAdd) && newAllowed));
        m.push_back(shown(command(c, shortcutted("Neue Aufgabe", "\t\t\t", "Strg+G"), pmcprNewTodo, image::Todo),
                          rt.has(r::TodoNew) && l.moduleTodo && newAllowed));
    }
    // 7. project item, history, note
    m.push_back(separator());
    // The module decides whether the entry exists, the right and newAllowed whether it is visible.
    // The history entry below works the same way.
    if ((project || user) && l.moduleProjectItems)
        m.push_back(shown(command(c, QStringLiteral("Neue Leistung"), pmcprNewProjectItem, image::ProjectItem),
                          rt.has(r::ProjectItemNew) && newAllowed));
    if ((project || user) && l.moduleHistory)
        m.push_back(shown(command(c, QStringLiteral("Neuer Hist.eintrag"), pmcprNewHistory, image::History),
                          rt.has(r::HistoryNew) && newAllowed));
    // Notes depend on different modules: moduleClients for a client, moduleNotes for a project.
    // Only the type ntProject counts here, so main projects and sub-projects get no note entry.
    if ((client && l.moduleClients) || (n->Nodetype == ntProject && l.moduleNotes))
        m.push_back(shown(command(c, QStringLiteral("Neue Notiz"), pmcprNewNote, image::Note),
                          rt.has(r::NoteNew) && newAllowed));
    // 8. assign users
    if (project && !l.singleUser && l.useProjectAssignments && n->teamproject)
        m.push_back(shown(command(c, QStringLiteral("Mitarbeiter zuordnen"), pmcprAssignUser, image::AssignUser),
                          rt.has(r::AssignUser) && writable));
    // 9. assign a client
    if ((n->Nodetype == ntProject || n->Nodetype == ntMainProject) && !clientSet && l.moduleClients
        && sameKey(n->project_nr, n->parent_project_nr))
        m.push_back(shown(command(c, QStringLiteral("Einem Kunden zuordnen"), pmcprAssignClient, image::AssignClient),
                          rt.has(r::ProjectEdit) && writable));
    // 10. quick start
    if (l.moduleClients && (n->Nodetype == ntSubProject || n->Nodetype == ntMainProject || client) && clientSet
        && rt.has(r::ProjectStart)) {
        // Added only for a node with a client key. ProjectStart opens the section, while
        // ProjectNew and the quick start setting decide whether its entry can be seen.
        m.push_back(separator());
        m.push_back(shown(command(c, QStringLiteral("Schnellstartprojekt starten"), pmcprQuickstartProject,
                                  image::Quickstart),
                          rt.has(r::ProjectNew) && writable && l.quickStartActive));
    }
    // 11. quote and invoice
    if (l.moduleInvoice && l.moduleClients && clientSet) {
        // The quote belongs to projects only. The invoice below appears on any node with a client,
        // and a client node gets its own command and caption.
        if (project) {
            m.push_back(separator());
            m.push_back(shown(command(c, QStringLiteral("Angebot erstellen"), pmcprQuoteProject, image::Quote),
                              rt.has(r::QuoteNew) && writable));
        }
        m.push_back(separator());
        m.push_back(shown(client ? command(c, QStringLiteral("Rechnung schreiben"), pmcprClientWriteInvoice,
                                           image::Invoice)
                                 : command(c, QStringLiteral("Projekt abrechnen"), pmcprInvoiceProject, image::Invoice),
                          rt.has(r::InvoiceNew) && writable));
    }
    // 12. state and priority
    if (rt.has(r::ProjectEdit) && project && writable) {
        m.push_back(separator());
        // Numerical order here, and autoCheck on, unlike in the status column.
        Menu states = stateItems(c, {0, 1, 2, 3, 4, 5, 6}, 4, true);
        // Must run before the archive item is appended, or that item would lose its own rule.
        // Unlike in the status column, the current state is disabled here even when several rows
        // are selected.
        for (Item &i : states)
            if (!i.isSeparator())
                i.enabled = i.enabled && !i.checked && !archived(c);
        states.push_back(separator());
        states.push_back(archivedItem(c, image::ArchivedInMenu));
        m.push_back(shown(submenu(QStringLiteral("Projektstatus setzen"), image::StateMenu, std::move(states)),
                          rt.has(r::StateChange)));
        Menu priorities;
        for (int p = 0; p < EnumCount<TKLPriority>; ++p) {
            Item i = radio(c, KLGetPrioritytext(p), pmcprSetPriority, 6, int(n->priority) == p, QString::number(p));
            i.image = KLPriorityImageIndex(quint8(p));
            i.autoCheck = true;
            // Again stricter than the priority column: the current priority cannot be chosen,
            // however many rows are selected.
            i.enabled = i.enabled && !i.checked;
            priorities.push_back(i);
        }
        m.push_back(submenu(QStringLiteral("&Priorität setzen"), image::Priority, std::move(priorities)));
    }
    // 13. price group of a user node
    if (rt.has(r::ProjectEdit) && user && writable) {
        // Only for user nodes: the rows are compared with the price group of that user, not with
        // one of the project.
        m.push_back(separator());
        m.push_back(submenu(QStringLiteral("Preisgruppe setzen"), -1,
                            rowsMenu(c, c.pricegroups, pmcprSetPricegroup, n->user_pricegroup_nr,
                                     rt.has(r::ProjectEdit))));
    }
    // 14. grouping and filters when there is no toolbar
    if (!c.hasToolbar) {
        // These are the builders behind the drop-down menus too, used here without a header
        // because the submenu's caption names them. With a toolbar they would be offered twice.
        m.push_back(separator());
        m.push_back(submenu(QStringLiteral("Gruppierung"), image::GroupBy, KLProjectTreeGroupByMenu(c)));
        m.push_back(submenu(QStringLiteral("Filter auf Projekttyp"), image::TypeFilter,
                            KLProjectTreeProjecttypeFilterMenu(c)));
        m.push_back(submenu(QStringLiteral("Filter nach Status"), image::StateFilter, KLProjectTreeStatusFilterMenu(c)));
        m.push_back(submenu(QStringLiteral("Filter auf Priorität"), image::Priority,
                            KLProjectTreePriorityFilterMenu(c)));
        if (l.workgroupModeActive && rt.any({r::AllProjects, r::WorkgroupProjects}) && c.showFilterVisibility) {
            Item visibility = submenu(QStringLiteral("Sichtbarkeit"), image::Visibility, {});
            // The submenu is left without children; the filler marks which entries belong in it.
            // Code that opens the menu has to act on the filler, or the submenu stays empty.
            visibility.filler = TKLProjectTreeMenuFiller::Visibility;
            m.push_back(visibility);
        }
    }
    // 15. collapse and expand
    if (t.rootHasChildren && (!c.hasToolbar || !c.collapseButtonsShown)) {
        // Offered when the tree has something to fold and the toolbar does not already show the
        // two buttons.
        m.push_back(separator());
        m.push_back(command(c, QStringLiteral("Alles zuklappen"), pmcprCollapseAll, image::Collapse));
        m.push_back(command(c, QStringLiteral("Alles aufklappen"), pmcprExpandAll, image::Expand));
    }
    // 16. move a sub-project
    if ((n->Nodetype == ntProject || n->Nodetype == ntSubProject) && !sameKey(n->project_nr, n->parent_project_nr)
        && writable && rt.has(r::ProjectEdit)) {
        // The same parent test as in the order column: a project that is its own parent has no
        // siblings to move among.
        m.push_back(separator());
        m.push_back(command(c, shortcutted("Nach Oben schieben", "\t\t", "Strg+O"), pmcprMoveUp, image::MoveUp));
        m.push_back(command(c, shortcutted("Nach Unten schieben", "\t\t", "Strg+U"), pmcprMoveDown, image::MoveDown));
    }
    // 17. master filters
    if (t.has(klpoShowPopupmenuMainfilter) && (client || project)) {
        // The option has to be set for the list. A client becomes the client filter, a project the
        // main project filter.
        m.push_back(separator());
        m.push_back(shown(client ? command(c, QStringLiteral("Kunde als Filter setzen"),
                                           pmcprMasterClientSetFromSelected, image::MainFilter)
                                 : command(c, QStringLiteral("Hauptprojekt als Filter setzen"),
                                           pmcprMasterParentProjectSetFromSelected, image::MainFilter),
                          writable));
    }
    // 18. quick access
    if (project && writable && rt.has(r::ProjectStart)) {
        // Quick access belongs to a person, so the submenu is visible only when a master user is
        // set or there is just one user.
        m.push_back(separator());
        m.push_back(shown(submenu(QStringLiteral("Schnellzugriff setzen"), image::QuickAccess,
                                  KLProjectTreeQuickAccessMenu(c)),
                          IsGUIDSet(t.filter.MasterUser_Nr) || l.singleUser));
    }
    // 19. e-mail, status report, reminder
    if (project || client) {
        // Writing an e-mail needs neither a right nor a writable list here; the status report and
        // the reminder ask for both, and the reminder for its module too.
        m.push_back(separator());
        m.push_back(command(c, QStringLiteral("E-Mail schreiben"), pmcprSendEmail, image::Mail));
        m.push_back(separator());
        m.push_back(shown(command(c, QStringLiteral("Statusreport per E-Mail"), pmcprSendStatusReportByEmail,
                                  image::Mail),
                          rt.has(r::StatusReportMail) && writable));
        m.push_back(separator());
        m.push_back(shown(command(c, shortcutted("Erinnerung hinzufügen", "\t\t", "Strg+R"), pmcprReminderAdd,
                                  image::Reminder),
                          rt.has(r::ReminderNew) && writable && l.moduleReminders));
    }
    // 20. duplicate
    if (project)
        m.push_back(shown(command(c, shortcutted("Projekt duplizieren", "\t\t", "Strg+D"), pmcprProjectDuplicate,
                                  image::Duplicate),
                          rt.has(r::ProjectNew) && writable));
    // 21. the external reports
    if (l.moduleReporting && rt.has(r::ExternalReports) && writable) {
        m.push_back(separator());
        Item reports = submenu(QStringLiteral("Reports"), image::GroupBy, {});
        // Left without children like the visibility submenu, with its own filler value to tell the
        // two apart.
        reports.filler = TKLProjectTreeMenuFiller::Reports;
        m.push_back(reports);
    }
    // 22. export
    m.push_back(separator());
    // Four conditions together: the rights to print lists and to export, export not switched off,
    // and Excel in use. Export alone is not enough.
    m.push_back(shown(command(c, QStringLiteral("Export nach Excel"), pmcprExportToExcel, image::Excel),
                      rt.has(r::PrintList) && rt.has(r::Export) && !t.has(klopActionDisabledExport) && l.useExcel));
    // 23. print
    const bool printOk = rt.has(r::PrintList) && !t.has(klopActionDisabledPrint);
    m.push_back(separator());
    // Goes by the number of selected projects and not by the focused node, whereas the client
    // entry below needs both a focused client node and a selected client.
    m.push_back(shown(command(c, QStringLiteral("Projekt drucken"), pmcprPrintProject, image::Print),
                      printOk && t.selectedProjectCount >= 1));
    m.push_back(shown(command(c, QStringLiteral("Kunde drucken"), pmcprPrintClient, image::Print),
                      printOk && client && IsGUIDSet(l.selectedClient_nr())));
    m.push_back(shown(command(c, shortcutted("Liste &drucken", "\t\t\t", "Strg+P"), pmcprPrint, image::Print), printOk));
    // 24. tidied
    tidy(m);
    return m;
}

} // namespace

QString KLProjectTreeReportGroup(const TKLProjectTreeMenuContext &context)
{
    // Without a node, or on a node that is neither client nor user, the answer falls through to
    // the project group, so the result is never empty.
    if (context.node && context.node->Nodetype == ntClient)
        return QStringLiteral("Kunden");
    if (context.node && context.node->Nodetype == ntUser)
        return QStringLiteral("Mitarbeiter");
    return QStringLiteral("Projekte");
}

TKLProjectTreeReportKeys KLProjectTreeReportKeys(const QString &selectedUser, const QString &masterClient,
                                                 const QString &selectedClient, const QString &masterMainProject,
                                                 const QString &selectedProject)
{
    TKLProjectTreeReportKeys keys;
    keys.user_nr = IsGUIDSet(selectedUser) ? selectedUser : QStringLiteral("{00000000-0000-0000-0000-000000000000}");
    // The selection wins and the master filter fills the gap: with no client selected but a master
    // client set, the reports get the master client. The master keys are passed on untested, so
    // they may be unset themselves. The user has no such second source.
    keys.client_nr = IsGUIDSet(selectedClient) ? selectedClient : masterClient;
    keys.project_nr = IsGUIDSet(selectedProject) ? selectedProject : masterMainProject;
    return keys;
}

bool TKLProjectTreeMenuContext::enabled(TqvKLTreeProjectsPopupmenuCommand command) const
{
    // Judges by look alone; node and popupColumn play no part, which is why the builders add
    // conditions about the focused node themselves.
    return KLProjectTreeCheckEnabled(command, QString(), look);
}

TKLProjectTreeMenu KLProjectTreePopupMenu(const TKLProjectTreeMenuContext &context)
{
    // A list that does not use its own popup menu gets an empty one before any rows are fetched.
    if (!context.ownPopupMenu)
        return {};
    const Flags flags = flagsOf(context);
    // The column menu has priority and replaces the general one entirely. It is tested as an
    // optional, not for being empty, so an empty column menu is returned as it is.
    if (context.node)
        if (std::optional<Menu> column = columnMenu(context, flags))
            return *column;
    return generalMenu(context);
}

TKLProjectTreeMenu KLProjectTreeDropdownMenu(int tag, const TKLProjectTreeMenuContext &c)
{
    // The tag is the command number of the toolbar button. The start button may carry either the
    // open-menu command or the start command itself.
    switch (tag) {
    case pmcprStartProjectOpenPopupMenu:
    case pmcprStartProject:
        return withHeader(c, "Projektstart", KLProjectTreeStartMenu(c));
    case pmcprFilterRecordLimitOpenPopupMenu:
        return withHeader(c, "Projektanzahl", KLProjectTreeRecordLimitMenu(c));
    case pmcprShowChartOpenPopupmenu:
        return withHeader(c, "Kuchendiagramm", KLProjectTreeChartMenu(c));
    case pmcprFilterStatusOpenPopupmenu:
        return withHeader(c, "Filter nach Status", KLProjectTreeStatusFilterMenu(c));
    case pmcprFilterPriorityOpenPopupMenu:
        return withHeader(c, "Filter auf Priorität", KLProjectTreePriorityFilterMenu(c));
    case pmcprFilterProjecttypeOpenPopupMenu:
        return withHeader(c, "Filter auf Projekttyp", KLProjectTreeProjecttypeFilterMenu(c));
    case pmcprFilterAccountmodeOpenPopupMenu:
        return withHeader(c, "Filter auf Abrechnungsmodus", KLProjectTreeAccountmodeFilterMenu(c));
    case pmcprFilterLastTimestampOpenPopupMenu:
        return withHeader(c, "Zeiten vorhanden", KLProjectTreeLastTimestampMenu(c));
    case pmcprGroupByOpenPopupmenu:
        return withHeader(c, "Gruppierung", KLProjectTreeGroupByMenu(c));
    case pmcprNewOpenPopupMenu:
        return withHeader(c, "Neu", KLProjectTreeNewMenu(c));
    default:
        // An unknown tag yields an empty menu without a header.
        return {};
    }
}

// ---- the builders

TKLProjectTreeMenu KLProjectTreeStartMenu(const TKLProjectTreeMenuContext &c)
{
    // The same data goes with all three start commands, whereas the running entry's menu sends its
    // comment command without data.
    const QString all = QStringLiteral("-1");
    Menu m;
    m.push_back(bold(command(c, QStringLiteral("Projekt starten"), pmcprStartProject, image::Start, all)));
    m.push_back(separator());
    // Starting in the past is left out entirely without the right; the other two entries depend on
    // the central check alone.
    if (c.look.rights.has(r::StartRetroactively))
        m.push_back(command(c, QStringLiteral("Projekt rückwirkend starten"), pmcprStartProjectRetroactively, 157, all));
    m.push_back(command(c, QStringLiteral("Projekt mit Kommentar starten"), pmcprStartProjectWithComment, 160, all));
    return m;
}

TKLProjectTreeMenu KLProjectTreeRunningEntryMenu(const TKLProjectTreeMenuContext &c)
{
    Menu m;
    m.push_back(bold(command(c, QStringLiteral("Projekt stoppen"), pmcprStopProject, image::Stop)));
    m.push_back(separator());
    m.push_back(command(c, QStringLiteral("Zeitstempel verwerfen"), pmcprCancelTimestamp, 12));
    m.push_back(command(c, QStringLiteral("Zeitstempel umbuchen"), pmcprMoveTimestamp, 165));
    // Shortening is the only entry tied to a right here. The others are always listed, enabled or
    // not.
    if (c.look.rights.has(r::TimestampEdit))
        m.push_back(command(c, QStringLiteral("Zeitstempel kürzen"), pmcprShortenTimestamp, 168));
    m.push_back(command(c, QStringLiteral("Zeitstempel splitten"), pmcprSplittTimestamp, 117));
    m.push_back(separator());
    m.push_back(command(c, QStringLiteral("Zwischenstempeln mit Kommentar"), pmcprStartProjectWithComment, 162));
    return m;
}

TKLProjectTreeMenu KLProjectTreeRecordLimitMenu(const TKLProjectTreeMenuContext &c)
{
    const int limit = c.look.tree.filter.LimitRecordCount;
    Menu m;
    Item all = command(c, QStringLiteral("< Alle >"), pmcprFilterSetRecordLimit, -1, QStringLiteral("-1"));
    // Zero counts as no limit just like negative values, although choosing the entry sends "-1".
    all.checked = limit <= 0;
    m.push_back(all);
    m.push_back(separator());
    for (int n : {10, 50, 100, 500, 1000, 2000}) {
        Item i = command(c, QString::number(n), pmcprFilterSetRecordLimit, -1, QString::number(n));
        // A limit that is not in the list, for example 200, leaves every entry unchecked.
        i.checked = n == limit;
        m.push_back(i);
    }
    return m;
}

TKLProjectTreeMenu KLProjectTreeLastTimestampMenu(const TKLProjectTreeMenuContext &c)
{
    const int current = c.look.tree.filter.FilterLastTimestampAfter;
    // The position in this array is the filter value and also the data, so a caption can be
    // neither moved nor inserted without changing the meaning of the filter.
    static const char *const kCaptions[] = {"Alle anzeigen", "Heute",        "Gestern",      "Diese Woche",
                                            "Letzte Woche",  "Dieser Monat", "Letzter Monat", "Dieses Jahr",
                                            "Letztes Jahr",  "Freie Eingabe"};
    Menu m;
    for (int v = 0; v <= 9; ++v) {
        // Separators before 1, 7 and 9 give four blocks: everything, today up to last month, the
        // two years, and free input.
        if (v == 1 || v == 7 || v == 9)
            m.push_back(separator());
        m.push_back(radio(c, QString::fromUtf8(kCaptions[v]), pmcprFilterLastTimestamp, 3, v == current,
                          QString::number(v)));
    }
    return m;
}

TKLProjectTreeMenu KLProjectTreeStatusFilterMenu(const TKLProjectTreeMenuContext &c)
{
    const TFilterProjectStates &set = c.look.tree.filter.FilterStatus;
    const auto item = [&c, &set](int s, bool checked) {
        // Plain items and not radio items, because the filter is a set and several states can be
        // checked together.
        Item i = command(c, KLGetProjectstateFilterText(s), pmcprFilterProjectstate, KLGetProjectstateFilterIndex(s),
                         QString::number(s));
        i.checked = checked;
        return i;
    };
    Menu m;
    // An empty set means no restriction and therefore checks entry 10 too. With the set {1, 3},
    // states 1 and 3 are checked and 10 is not.
    m.push_back(item(10, set.contains(quint8(10)) || set.empty()));
    m.push_back(separator());
    for (int s = 0; s <= 6; ++s)
        if (c.activeStates.contains(s))
            m.push_back(item(s, set.contains(quint8(s))));
    if (c.customStates) {
        m.push_back(separator());
        for (int s = 100; s <= 109; ++s)
            if (c.activeStates.contains(s))
                m.push_back(item(s, set.contains(quint8(s))));
    }
    m.push_back(separator());
    // Comes from the same set as the states but is always listed, without the activity test.
    m.push_back(item(11, set.contains(quint8(11))));
    return m;
}

QString KLProjectTreeQuickAccessCaption(int hotKeyModifier, int number, const QString &name,
                                        const THotkeyRegistry &hotkeys)
{
    QString doubled = name;
    // A single & in a caption marks the key letter, so one in the name must be doubled to be
    // shown.
    doubled.replace(u'&', QStringLiteral("&&"));
    // The digit is one less than the stored number, and the & before it makes it the key letter.
    // Number 3 with the name "R&D" gives the modifier text followed by "+&2: ", a tab and "R&&D".
    QString caption = KLHotKeyModifierText(hotKeyModifier) + QStringLiteral("+&") + QString::number(number - 1)
                      + QStringLiteral(": \t") + doubled;
    // The digit is looked up with the same offset of one as in the caption; both must change
    // together.
    if (!hotkeys.DigitRegistered(hotKeyModifier, number - 1))
        caption += QStringLiteral("[nicht verfügbar]");
    return caption;
}

TKLProjectTreeMenu KLProjectTreeQuickAccessMenu(const TKLProjectTreeMenuContext &c)
{
    Menu m;
    if (!c.look.useProjectAssignments)
        return m;
    // No node counts as 0, so "< kein >" is checked, as it is for a node without a shortcut.
    const int current = c.node ? c.node->quickaccessshortcut : 0;
    m.push_back(radio(c, QStringLiteral("< kein >"), pmcprSetHotKeyShortcut, 5, current <= 0));
    // Fetched once before the loop, so the source is asked a single time for all nine places.
    // Without a source every place reads "< leer >".
    const std::vector<TKLProjectTreeQuickAccessRow> rows = c.quickAccess ? c.quickAccess()
                                                                          : std::vector<TKLProjectTreeQuickAccessRow>();
    // A registry in the context takes precedence; otherwise the shared one is asked.
    const THotkeyRegistry &hotkeys = c.hotkeys ? *c.hotkeys : KLHotkeyRegistry();
    // The numbers 2 to 10 stand for the digits 1 to 9, see the caption function. The number
    // itself, not the digit, is sent as data.
    for (int n = 2; n <= 10; ++n) {
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [n](const TKLProjectTreeQuickAccessRow &r) { return r.shortcut == n; });
        const QString name = row != rows.end() ? row->name : QStringLiteral("< leer >");
        Item i = radio(c, KLProjectTreeQuickAccessCaption(c.look.hotKeyModifier, n, name, hotkeys),
                       pmcprSetHotKeyShortcut, 5, row != rows.end() && current == n, QString::number(n));
        // Overrides radio(): bold needs only the node's number, the check mark also a row for it.
        // A node with number 4 but no row for 4 shows that place bold and unchecked.
        i.bold = current == n;
        m.push_back(i);
    }
    return m;
}

TKLProjectTreeMenu KLProjectTreeNewMenu(const TKLProjectTreeMenuContext &c)
{
    Menu m;
    m.push_back(command(c, QStringLiteral("Neues Hauptprojekt"), pmcprNewMainProject));
    Item sub = command(c, QStringLiteral("Neues Unterprojekt"), pmcprNewSubProject);
    // A sub-project needs a selected project to belong to; a main project does not.
    sub.enabled = sub.enabled && IsGUIDSet(c.look.selectedProject_nr());
    m.push_back(sub);
    return m;
}

TKLProjectTreeMenu KLProjectTreePriorityFilterMenu(const TKLProjectTreeMenuContext &c)
{
    const TKLPriorities &set = c.look.tree.filter.FilterPriority;
    Menu m;
    Item all = command(c, QStringLiteral("Alle Anzeigen"), pmcprFilterPriority);
    // The empty set means all priorities; this entry sends no data, while the others send their
    // number and can be checked in any combination.
    all.checked = set.empty();
    m.push_back(all);
    m.push_back(separator());
    for (int p = 0; p < EnumCount<TKLPriority>; ++p) {
        Item i = command(c, KLGetPrioritytext(p), pmcprFilterPriority, KLPriorityImageIndex(quint8(p)),
                         QString::number(p));
        i.checked = set.contains(TKLPriority(p));
        m.push_back(i);
    }
    return m;
}

TKLProjectTreeMenu KLProjectTreeAccountmodeFilterMenu(const TKLProjectTreeMenuContext &c)
{
    const int current = c.look.tree.filter.FilterAccountMode;
    const auto item = [&c, current](int v) {
        QString caption = KLGetAccountmodeFilterText(quint8(v));
        // The texts may contain an &, which would otherwise be taken as the mark of a key letter
        // and vanish.
        caption.replace(u'&', QStringLiteral("&&"));
        return radio(c, caption, pmcprFilterAccountmode, 1, v == current, QString::number(v));
    };
    Menu m;
    // A radio group, as this filter holds one value and not a set. The entry for all sends no
    // data.
    m.push_back(radio(c, QStringLiteral("Alle anzeigen"), pmcprFilterAccountmode, 1, current == klfamAll));
    m.push_back(separator());
    for (int v = 1; v <= 3; ++v)
        m.push_back(item(v));
    m.push_back(separator());
    m.push_back(item(4));
    return m;
}

TKLProjectTreeMenu KLProjectTreeProjecttypeFilterMenu(const TKLProjectTreeMenuContext &c)
{
    const QString &filter = c.look.tree.filter.FilterProjectType_Nr;
    Menu m;
    Item all = command(c, QStringLiteral("Alle Anzeigen"), pmcprFilterProjecttype);
    all.checked = all.bold = filter.isEmpty();
    m.push_back(all);
    m.push_back(separator());
    if (c.filterProjecttypes)
        for (const TKLProjectTreeMenuRow &row : c.filterProjecttypes()) {
            Item i = command(c, row.caption.isEmpty() ? QStringLiteral("< ohne >") : row.caption,
                             pmcprFilterProjecttype, -1, row.key);
            // The filter text can hold several keys, so each row's key is searched for inside it,
            // ignoring case. The test for an empty key is essential: contains() finds an empty
            // text in any string, and the row would always be checked.
            i.checked = !row.key.isEmpty() && filter.contains(row.key, Qt::CaseInsensitive);
            m.push_back(i);
        }
    return m;
}

TKLProjectTreeMenu KLProjectTreeChartMenu(const TKLProjectTreeMenuContext &c)
{
    const TKLChartMode mode = c.look.tree.filter.ChartMode;
    Menu m;
    // Both entries compare with the mode of the filter; a mode other than these two would leave
    // both unchecked.
    m.push_back(radio(c, QStringLiteral("Kein Diagramm"), pmcprShowChartOff, 2, mode == klcmNone));
    m.push_back(separator());
    m.push_back(radio(c, QStringLiteral("Diagramm für Zeit"), pmcprShowChartTime, 2, mode == klcmShowTimes));
    return m;
}

TKLProjectTreeMenu KLProjectTreeGroupByMenu(const TKLProjectTreeMenuContext &c)
{
    const TKLProjectTreeLook &l = c.look;
    const TqvKLTreeProjectsGroupBy current = l.tree.filter.GroupBy;
    Menu m;
    const auto add = [&c, &m, current](const char *caption, TqvKLTreeProjectsPopupmenuCommand cmd,
                                       TqvKLTreeProjectsGroupBy groupBy) {
        // All entries, including the user-defined fields below, share radio group 2, so only one
        // grouping is current across the separators.
        m.push_back(radio(c, QString::fromUtf8(caption), cmd, 2, current == groupBy));
    };
    add("Keine", pmcprGroupByNone, klgbprNone);
    m.push_back(separator());
    add("Projekttyp", pmcprGroupByProjecttype, klgbprProjecttype);
    add("Status", pmcprGroupByStatus, klgbprStatus);
    add("Priorität", pmcprGroupByPriority, klgbprPriority);
    add("Fortschritt", pmcprGroupByProgress, klgbprProgress);
    add("Zeitverbr. %", pmcprGroupByProgressTarget, klgbprProgress_target);
    add("Anfangsdatum", pmcprGroupByStartDate, klgbprStartDate);
    add("Enddatum", pmcprGroupByEndDate, klgbprEndDate);
    // Grouping by people makes no sense with a single user. Two entries inside also depend on
    // project assignments and on the workgroup mode.
    if (!l.singleUser) {
        add("Verantwortlicher", pmcprGroupByUserInCharge, klgbprUserInCharge);
        if (l.useProjectAssignments)
            add("Mitarbeiter", pmcprGroupByUser, klgbprUser);
        if (l.workgroupModeActive)
            add("Hauptarbeitsgruppe", pmcprGroupByWorkgroup, klgbprWorkgroup);
        add("Sicherheitsstufe", pmcprGroupBySecuritylevel, klgbprSecuritylevel);
    }
    add("Abr.modus", pmcprGroupByAccountmode, klgbprAccountmode);
    add("Eskalationsstatus", pmcprGroupByEscalationstate, klgbprEscalationstate);
    if (l.pricetablesActive)
        add("Preisliste", pmcprGroupByPricetable, klgbprPricetable);
    // Created before it is known whether any field follows; its visibility is settled after the
    // loop.
    Item userfieldSeparator = separator();
    Menu userfields;
    // Two limits: at most ten fields, and no more than the context supplies, so a shorter list is
    // no problem.
    for (int n = 1; n <= 10 && n <= int(c.userfields.size()); ++n) {
        const TKLProjectTreeUserfield &field = c.userfields[size_t(n - 1)];
        // Skipped fields keep their number. If field 2 is inactive, field 3 still sends "3" and is
        // compared with the grouping of field 3.
        if (field.caption.isEmpty() || !field.active)
            continue;
        userfields.push_back(radio(c, field.caption, pmcprGroupByUserdef, 2, current == KLProjectsGroupByUserdef(n),
                                   QString::number(n)));
    }
    // The separator stays in the menu but is hidden when no field came through, so no line is left
    // hanging at the end.
    userfieldSeparator.visible = !userfields.empty();
    m.push_back(userfieldSeparator);
    m.insert(m.end(), userfields.begin(), userfields.end());
    return m;
}

// ---- reading a menu

const TKLProjectTreeMenuItem *KLFindProjectTreeMenuItem(const TKLProjectTreeMenu &menu, const QString &caption)
{
    return KLFindMenuItem(menu, caption);
}

bool KLProjectTreeMenuOffers(const TKLProjectTreeMenu &menu, const QString &caption)
{
    return KLMenuOffers(menu, caption);
}

} // namespace kl
