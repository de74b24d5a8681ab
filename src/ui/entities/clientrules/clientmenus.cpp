/*
 * Builds the menus and toolbar buttons of the client tree as plain data, from a context holding
 * the tree's state and a set of row readers. KLSetClientMenuReaders puts the database readers into
 * the context; the builders call them while a menu is being made and turn the rows into entries
 * carrying a command number and a data text. A right click goes through KLClientTreePopupMenu, a
 * toolbar drop-down through KLClientTreeDropdownMenu, which picks the builder by the button's tag.
 * The tags are those KLClientToolbuttons gives its buttons, so both sides have to change together.
 * Rights, options and current filters are read from the look and not altered here.
 */
#include "clientmenus.h"

#include "clientselections.h"
#include "clientsnodes.h"
#include "clientsviewsettings.h"
#include "currencies.h"
#include "guidkeys.h"
#include "klfuncs_text.h"
#include "objectnames.h"
#include "sysconfiguration.h"
#include "timestampsmenureader.h"
#include "userfieldcaptions.h"

#include <algorithm>
#include <map>

namespace kl {

namespace cr = clienttreerights;

namespace {

using Item = TKLTreeMenuItem;
using Ctx = TKLClientMenuContext;

// The pictures of the common icon list the client menus and buttons use.
namespace image {
constexpr int New = 0, Delete = 1, Edit = 2, Print = 3, StatusReport = 8, Phone = 25, Email = 26,
              SelectionSave = 47, Reminder = 149, Quickstart = 152;
} // namespace image

// An entry of the command: shown and enabled as the command's rules say.
Item entry(const Ctx &c, const QString &caption, TqvKLTreeClientsPopupmenuCommand command, int img = -1,
           const QString &data = QString())
{
    // The command is stored as an int next to the data text, so several entries can share one
    // command and differ in their data alone.
    Item i = KLTreeMenuEntry(caption, int(command), img, data,
                             KLClientTreeCheckEnabled(command, QString(), c.look));
    // A hidden entry is still returned and still takes its place in the menu.
    // KLClientTreePopupMenu relies on such fixed places when it counts back from the end.
    i.visible = KLClientTreeCheckVisible(command, QString(), c.look);
    return i;
}

// An entry that is always shown, enabled by its rule.
Item shownEntry(const Ctx &c, const QString &caption, TqvKLTreeClientsPopupmenuCommand command, int img = -1)
{
    Item i = entry(c, caption, command, img);
    // Replaces just the answer of the visibility rule. The enabled state from entry() stays, so a
    // command that is not allowed shows greyed instead of vanishing.
    i.visible = true;
    return i;
}

// Takes the item by value and hands it back, so the helpers can be nested inside an initializer
// list. Entries with the same group number belong together even with a separator between them; the
// menus here use group 1.
Item radio(Item i, int group, bool checked)
{
    i.radioGroup = group;
    i.checked = checked;
    return i;
}

// Marks the separator on the item itself, whereas KLTreeMenuSeparator() adds an entry of its own.
// With the mark, the line belongs to the item it precedes and adds nothing to the entry count.
Item withSeparator(Item i)
{
    i.separatorBefore = true;
    return i;
}

// Joins caption and key name with a tab, for example "&Löschen" and "Entf" to "&Löschen\tEntf".
// The key is display text here; this function binds no shortcut. Both parts are read as UTF-8
// because of the umlauts.
QString withKey(const char *caption, const char *key)
{
    return QString::fromUtf8(caption) + u'\t' + QString::fromUtf8(key);
}

// A reader that was not set counts as one without rows. Calling an empty std::function would throw
// std::bad_function_call, so the menus can be built without a database behind them.
std::vector<TKLClientMenuRow> rowsOf(const std::function<std::vector<TKLClientMenuRow>()> &reader)
{
    return reader ? reader() : std::vector<TKLClientMenuRow>{};
}

// The variant for rows that belong to one client. The reader is not run unless the client key is
// set, which spares a query when no client is focused.
std::vector<TKLClientMenuRow> rowsOf(const std::function<std::vector<TKLClientMenuRow>(const QString &)> &reader,
                                     const QString &client_nr)
{
    return reader && IsGUIDSet(client_nr) ? reader(client_nr) : std::vector<TKLClientMenuRow>{};
}

// A submenu of the contacts' numbers or addresses: enabled only with entries.
Item contactSubmenu(const QString &caption, int img, TqvKLTreeClientsPopupmenuCommand command,
                    const std::vector<TKLClientMenuRow> &rows)
{
    // Each child gets the same command and its own row key as data, which is how the command
    // learns the number or address chosen. The children are enabled without asking the command's
    // rule.
    TKLTreeMenu children;
    for (const TKLClientMenuRow &row : rows)
        children.push_back(KLTreeMenuEntry(row.caption, int(command), row.image, row.key, true));
    Item sub = KLTreeMenuSubmenu(caption, img, std::move(children));
    // Tests the submenu's own list, since the local one has been moved from and its content can no
    // longer be relied on.
    sub.enabled = !sub.children.empty();
    return sub;
}

// The entries of a selection submenu from the saved selections.
TKLTreeMenu selectionMenu(const Ctx &c, TKLClientSelectionMenuKind kind)
{
    // The reader's rows are turned back into selection entries, because
    // KLClientSelectionMenuEntries decides from these, the kind and the current selection which
    // entries appear and in what order.
    QList<TKLClientSelectionEntry> selections;
    for (const TKLClientMenuRow &row : rowsOf(c.selections))
        selections << TKLClientSelectionEntry{row.key, row.caption};
    TKLTreeMenu menu;
    for (const TKLClientSelectionMenuEntry &e :
         KLClientSelectionMenuEntries(kind, selections, c.look.filter.ClientSelection_Nr)) {
        if (e.separator) {
            menu.push_back(KLTreeMenuSeparator());
            continue;
        }
        // Loading is the starting value and stays for actions without a case below. A new action
        // therefore needs its own case, or its entry would load a selection.
        TqvKLTreeClientsPopupmenuCommand command = pmcclClientSelectionLoad;
        switch (e.action) {
        case TKLClientSelectionMenuAction::ShowAll: command = pmcclClientSelectionClear; break;
        case TKLClientSelectionMenuAction::Add: command = pmcclClientSelectionAdd; break;
        case TKLClientSelectionMenuAction::Delete: command = pmcclClientSelectionDelete; break;
        default: break;
        }
        // The selection's key goes along as data, so that load, add and delete know which one is
        // meant. Whether the entry can be chosen still follows the command's rule, while its
        // visibility is forced on.
        Item i = entry(c, e.caption, command, -1, e.key);
        i.visible = true;
        i.checked = e.checked;
        i.bold = e.isDefault;
        // Not all entries are choices of one another. Those without the radio mark stay outside
        // the group, so their tick does not depend on the others.
        if (e.radio)
            i.radioGroup = 1;
        menu.push_back(std::move(i));
    }
    return menu;
}

// The choice of a value of the selected clients (main contact, main
// workgroup): the focused client's value ticked; an entry can be chosen when
// it is not that value or several clients are selected, with the right to edit.
TKLTreeMenu valueChoice(const Ctx &c, const std::vector<TKLClientMenuRow> &rows,
                        TqvKLTreeClientsPopupmenuCommand command, const QString &current)
{
    TKLTreeMenu menu;
    const bool mayEdit = c.look.holds(cr::Edit);
    for (const TKLClientMenuRow &row : rows) {
        const bool ticked = KLSameKey(row.key, current);
        // With one client selected, the value it already has is greyed, as choosing it would
        // change nothing. With two selected the same entry can be chosen, because the other client
        // may have a different value. Without the edit right the list can still be read, but no
        // entry can be chosen.
        Item i = KLTreeMenuEntry(row.caption, int(command), row.image, row.key,
                                 mayEdit && (!ticked || c.selectedCount >= 2));
        i.checked = ticked;
        menu.push_back(std::move(i));
    }
    return menu;
}

// Decides whether a click on a value column offers a choice of values. Four things must hold: a
// client is focused, the tree is not read-only, editing is not switched off by option, and the
// user has the edit right. In this code has() asks for an option and holds() for a right.
bool clientEditable(const Ctx &c)
{
    return c.look.focusedIsClient() && !c.look.readOnly && !c.look.has(klopActionDisabledEdit)
           && c.look.holds(cr::Edit);
}

} // namespace

// ---- the context menu

TKLTreeMenu KLClientTreePopupMenu(const Ctx &c)
{
    // On an editable client these two columns replace the whole context menu by a list of values.
    // If the client cannot be edited, the same click falls through to the general menu below.
    if (clientEditable(c) && c.popupColumn == klclContactname)
        return KLClientMainContactMenu(c);
    if (clientEditable(c) && c.popupColumn == klclMainworkgroup)
        return KLClientMainWorkgroupMenu(c);
    const TKLClientTreeLook &l = c.look;
    TKLTreeMenu m;
    // The caption follows the right to edit, "Bearbeiten" with it and "Öffnen" without, but the
    // command is pmcclEdit in both cases.
    Item edit = entry(c, l.holds(cr::Edit) ? QStringLiteral("&Bearbeiten") : QStringLiteral("&Öffnen"), pmcclEdit,
                      image::Edit);
    edit.bold = true; // the default entry
    m.push_back(std::move(edit));
    m.push_back(entry(c, withKey("&Neuer Kunde", "Einfg"), pmcclNew, image::New));
    m.push_back(entry(c, withKey("&Löschen", "Entf"), pmcclDelete, image::Delete));
    // The order of the tests matters: focusedIsClient() comes before the access through l.focused,
    // and the && stops there when no client is focused.
    if (l.focusedIsClient() && KLClientKeySet(l.focused->client_nr) && l.has(kloeclShowItemQuickstart))
        m.push_back(withSeparator(entry(c, QStringLiteral("Schnellstartprojekt starten"), pmcclQuickstartProject,
                                        image::Quickstart)));
    if (l.has(klopCheckboxSupport)) {
        if (l.has(kloeclShowItemClientselection)) {
            m.push_back(withSeparator(entry(c, QStringLiteral("Kundenauswahl speichern ..."), pmcclClientSelectionSave,
                                            image::SelectionSave)));
            // The elements of an initializer list are const, so each submenu is first copied into
            // the loop variable and then moved into the menu.
            for (TKLTreeMenuItem sub : {KLTreeMenuSubmenu(QStringLiteral("Kundenauswahl laden"), -1,
                                                          KLClientSelectionLoadMenu(c)),
                                        KLTreeMenuSubmenu(QStringLiteral("Kundenauswahl löschen"), -1,
                                                          KLClientSelectionDeleteMenu(c)),
                                        KLTreeMenuSubmenu(QStringLiteral("Kundenauswahl erweitern"), -1,
                                                          KLClientSelectionAddMenu(c))})
                m.push_back(std::move(sub));
            // Finds the three submenus by counting back from the end. With 5 entries before the
            // loop the size is now 8, and 5, 6 and 7 are load, delete and extend. Pushing another
            // entry in between, or reordering the loop, would tie the rights to the wrong
            // submenus.
            m[m.size() - 3].visible = l.holds(cr::SelectionView);
            m[m.size() - 2].visible = l.holds(cr::SelectionDelete);
            m[m.size() - 1].visible = l.holds(cr::SelectionCreate);
        }
        m.push_back(withSeparator(shownEntry(c, withKey("Alle auswählen", "Strg+A"), pmcclCheckAll)));
        m.push_back(shownEntry(c, QStringLiteral("Alle abwählen"), pmcclUnCheckAll));
    }
    m.push_back(withSeparator(entry(c, withKey("Erinnerung hinzufügen", "Strg+R"), pmcclReminderAdd, image::Reminder)));
    if (l.has(kloeclShowItemSendStatusReport))
        m.push_back(withSeparator(entry(c, QStringLiteral("Statusreport per E-Mail"), pmcclSendStatusReportByEmail,
                                        image::StatusReport)));
    if (l.has(kloeclShowItemShowInMap))
        m.push_back(withSeparator(shownEntry(c, QStringLiteral("Alle angezeigten auf Karte anzeigen"), pmcclShowOnMap)));
    if (l.has(kloeclShowItemEmaillist))
        m.push_back(withSeparator(shownEntry(c, QStringLiteral("E-Mail-Verteiler erstellen"), pmcclEmailVerteiler)));
    // The key field can be a list joined by semicolons, of which the part before the first one is
    // taken: "A;B" gives "A". The contact readers below expect a single client.
    const QString client_nr = l.focusedIsClient() ? l.focused->client_nr.section(u';', 0, 0) : QString();
    // The contacts are read at this point, while the menu is being built, so opening it costs a
    // query when the option is on. Without the option nothing is read.
    if (l.has(kloeclShowItemPhoneCall))
        m.push_back(withSeparator(contactSubmenu(QStringLiteral("Anrufen"), image::Phone, pmcclPhoneCall,
                                                 rowsOf(c.phoneContacts, client_nr))));
    if (l.has(kloeclShowItemWriteEmail))
        m.push_back(contactSubmenu(QStringLiteral("E-Mail schreiben"), image::Email, pmcclWriteEmail,
                                   rowsOf(c.emailContacts, client_nr)));
    m.push_back(withSeparator(entry(c, withKey("Liste &drucken", "Strg+P"), pmcclPrint, image::Print)));
    // Has to come last: visibility has been settled by now, and the counting from the end above
    // must see the menu with its hidden entries still in place.
    KLTidyTreeMenu(m);
    return m;
}

// The tag is the one of the pressed toolbar button. A tag without a case gives an empty menu, so a
// new drop-down button needs a case here if its menu is to come from this function.
TKLTreeMenu KLClientTreeDropdownMenu(int tag, const Ctx &c)
{
    const bool captions = c.toolbarShowsCaptions;
    switch (tag) {
    case pmcclOptionsOpenPopupMenu: return KLTreeMenuWithHeader(captions, QStringLiteral("Optionen"), KLClientOptionsMenu(c));
    case pmcclGroupByOpenPopupmenu:
        return KLTreeMenuWithHeader(captions, QStringLiteral("&Gruppierung"), KLClientGroupByMenu(c));
    case pmcclFilterCurrencyOpenPopupMenu:
        return KLTreeMenuWithHeader(captions, QStringLiteral("Filter auf Währung"), KLClientCurrencyMenu(c));
    case pmcclFilterStatusOpenPopupmenu:
        return KLTreeMenuWithHeader(captions, QStringLiteral("Statusfilter"), KLClientStatusMenu(c));
    case pmcclFilterDateOpenPopupmenu: return KLTreeMenuWithHeader(captions, QStringLiteral("Datumsfilter"), KLClientDateMenu(c));
    case pmcclWriteInvoiceOpenPopupMenu:
        return KLTreeMenuWithHeader(captions, QStringLiteral("Rechnung schreiben"), KLClientInvoiceMenu(c));
    case pmcclWriteQuoteOpenPopupMenu:
        return KLTreeMenuWithHeader(captions, QStringLiteral("Angebot schreiben"), KLClientQuoteMenu(c));
    case pmcclImportExportOpenPopupmenu:
        return KLTreeMenuWithHeader(captions, QStringLiteral("Import/Export"), KLClientImportExportMenu(c));
    default: return {};
    }
}

// ---- the fillers

TKLTreeMenu KLClientOptionsMenu(const Ctx &c)
{
    // The two entries are one choice in group 1, the separator between them being mere layout. If
    // the filter holds a third value, neither is ticked.
    const TqvKLTreeClientsFilterProjectAssignments current = c.look.filter.FilterProjectAssignments;
    return {radio(shownEntry(c, QStringLiteral("Alle Kunden anzeigen"), pmcclOptionsSetShowAllClients), 1,
                  current == klfsasAll),
            KLTreeMenuSeparator(),
            radio(shownEntry(c, QStringLiteral("Nur Kunden mit Projekten"), pmcclOptionsSetShowOnlyClientsWithProjects),
                  1, current == klfsasProjectsAssigned)};
}

TKLTreeMenu KLClientGroupByMenu(const Ctx &c)
{
    // The fixed groupings have a command each, while the user-defined ones share a single command
    // and tell themselves apart by their data.
    const TqvKLTreeClientsGroupBy current = c.look.filter.GroupBy;
    const auto group = [&](const char *caption, TqvKLTreeClientsPopupmenuCommand command, TqvKLTreeClientsGroupBy by) {
        return radio(shownEntry(c, QString::fromUtf8(caption), command), 1, current == by);
    };
    TKLTreeMenu m{group("&Keine", pmcclGroupByNone, klgbclNone),
                  KLTreeMenuSeparator(),
                  group("Alphabet", pmcclGroupByAlphabet, klgbclAlphabet)};
    if (c.workgroupModeSetting)
        m.push_back(group("Hauptarbeitsgruppe", pmcclGroupByMainWorkgroup, klgbclWorkgroup));
    m.push_back(group("Kategorie", pmcclGroupByClientCategory, klgbclCategory));
    m.push_back(group("Kundenbeziehung", pmcclGroupByRelationState, klgbclRelationState));
    m.push_back(group("Sicherheitsstufe", pmcclGroupBySecurityLevel, klgbclSecuritylevel));
    m.push_back(group("Währung", pmcclGroupByCurrency, klgbclCurrency));
    // Carries the line in front of the first user-defined field that is really added. Tying it to
    // field 1 would lose the line when that field is skipped.
    bool separator = true;
    // Fields are numbered from 1 but their captions are stored from 0: for n = 3 the caption is at
    // index 2 and the entry's data is "3".
    for (int n = 1; n <= 10; ++n) {
        QString caption;
        bool shown = true;
        KLGetUserfieldCaptionEx(c.userfieldCaptions, n, caption, shown);
        // The stored caption is tested in addition to the one returned, so a field whose own
        // caption is blank is left out even if the function supplied a text for it. value() gives
        // an empty text for a missing index, so a short list is no problem.
        if (caption.isEmpty() || !shown || c.userfieldCaptions.value(n - 1).trimmed().isEmpty())
            continue;
        Item i = radio(shownEntry(c, caption, pmcclGroupByUserdef), 1, current == KLClientGroupByUserdef(n));
        i.data = QString::number(n);
        i.separatorBefore = separator;
        separator = false;
        m.push_back(std::move(i));
    }
    return m;
}

TKLTreeMenu KLClientCurrencyMenu(const Ctx &c)
{
    const int current = c.look.filter.FilterCurrency;
    // A currency filter of 0 or less means no filter. This entry has the same command as the
    // currencies below but no data, which is what sets it apart.
    TKLTreeMenu m{radio(shownEntry(c, QStringLiteral("Alle Anzeigen"), pmcclFilterCurrency), 1, current <= 0)};
    bool first = true;
    for (const TKLClientMenuRow &row : rowsOf(c.currencies)) {
        // The key is the currency number as text: with a filter of 1031 the row "1031" is ticked.
        // A key that is no number converts to 0 and is kept from matching by the test for current
        // > 0.
        Item i = radio(shownEntry(c, row.caption, pmcclFilterCurrency), 1, current > 0 && row.key.toInt() == current);
        i.data = row.key;
        i.separatorBefore = first;
        first = false;
        m.push_back(std::move(i));
    }
    return m;
}

QString KLClientFilterStateCaption(TqvKLTreeClientsFilterState state)
{
    // There is no default, so that a compiler with switch warnings can point out a state added to
    // the enum without a caption. Any value without a case ends at the empty string below.
    switch (state) {
    case klfsclAll: return QStringLiteral("Alle anzeigen");
    case klfsclActive: return QStringLiteral("Aktive");
    case klfsclInactive: return QStringLiteral("Inaktive");
    case klfsclProjectsAssigned: return QStringLiteral("Mit Projekten");
    case klfsclOpenInvoices: return QStringLiteral("Mit offenen Rechnungen");
    case klfsclOpenProjectItems: return QStringLiteral("Mit offenen Projektleistungen");
    case klfsclOpenProjects: return QStringLiteral("Mit offenen Projekten");
    case klfsclOpenTodos: return QStringLiteral("Mit offenen Aufgaben");
    case klfsclOpenTimestamps: return QStringLiteral("Mit nicht abgerechneten Zeiten");
    case klfsclOpenQuotes: return QStringLiteral("Mit offenen Angeboten");
    case klfsclBirthdaycardlist: return QStringLiteral("Geburtstagskarten (nächster Monat)");
    case klfsclChristmascardlist: return QStringLiteral("Weihnachtskarten");
    case klfsclChristmasgiftlist: return QStringLiteral("Weihnachtsgeschenke");
    }
    return QString();
}

TKLTreeMenu KLClientStatusMenu(const Ctx &c)
{
    const TqvKLTreeClientsFilterState current = c.look.filter.FilterState;
    // All states share the command pmcclFilterState; the number of the state travels in the data.
    // Renumbering the enum therefore changes what the entries send.
    const auto state = [&](TqvKLTreeClientsFilterState s, bool separatorBefore = false) {
        Item i = radio(shownEntry(c, KLClientFilterStateCaption(s), pmcclFilterState), 1, current == s);
        i.data = QString::number(int(s));
        i.separatorBefore = separatorBefore;
        return i;
    };
    // who they are, what is open with them, the lists of cards and gifts
    return {state(klfsclAll),
            state(klfsclActive, true),
            state(klfsclInactive),
            state(klfsclProjectsAssigned, true),
            state(klfsclOpenProjects),
            state(klfsclOpenTodos),
            state(klfsclOpenTimestamps),
            state(klfsclOpenProjectItems),
            state(klfsclOpenQuotes),
            state(klfsclOpenInvoices),
            state(klfsclBirthdaycardlist, true),
            state(klfsclChristmascardlist),
            state(klfsclChristmasgiftlist)};
}

TKLTreeMenu KLClientDateMenu(const Ctx &c)
{
    const TqvKLTreeFilterDate current = c.look.filter.FilterDate;
    const auto date = [&](const char *caption, TqvKLTreeClientsPopupmenuCommand command) {
        // The date range is asked of the command instead of being passed as well, so the tick and
        // the command cannot disagree. The starting value klfdDateAll remains if the lookup sets
        // nothing, and the entry is then ticked like "Alle anzeigen".
        TqvKLTreeFilterDate of = klfdDateAll;
        KLClientFilterDateOfCommand(command, of);
        return radio(shownEntry(c, QString::fromUtf8(caption), command), 1, current == of);
    };
    TKLTreeMenu m{date("Alle anzeigen", pmcclFilterDateAll),
                  KLTreeMenuSeparator(),
                  date("Heute", pmcclFilterDateToday),
                  date("Gestern", pmcclFilterDateYesterday),
                  date("Diese Woche", pmcclFilterDateThisWeek),
                  date("Letzte Woche", pmcclFilterDateLastWeek),
                  date("Dieser Monat", pmcclFilterDateThisMonth),
                  date("Letzter Monat", pmcclFilterDateLastMonth),
                  KLTreeMenuSeparator(),
                  date("Dieses Quartal", pmcclFilterDateThisQuarter),
                  date("Letztes Quartal", pmcclFilterDateLastQuarter),
                  KLTreeMenuSeparator(),
                  date("Dieses Jahr", pmcclFilterDateThisYear),
                  date("Letztes Jahr", pmcclFilterDateLastYear)};
    if (c.look.has(kloeclShowDateFilterUserdefined)) {
        m.push_back(KLTreeMenuSeparator());
        m.push_back(date("Freie Eingabe", pmcclFilterDateUserdefined));
    }
    return m;
}

TKLTreeMenu KLClientInvoiceMenu(const Ctx &c)
{
    // These entries use entry() and not shownEntry(), so a command whose visibility rule says no
    // is hidden from the menu and not merely greyed.
    return {entry(c, QStringLiteral("Neue Rechnung schreiben"), pmcclWriteInvoice, 0),
            entry(c, QStringLiteral("Neu aus offenen Projektleistungsposten"), pmcclWriteInvoiceOpenProjectItems, 38),
            entry(c, QStringLiteral("Neu aus Abrechnungszeitraum"), pmcclWriteInvoiceDateRange, 74),
            entry(c, QStringLiteral("Neu aus Vorlage"), pmcclWriteInvoiceFromTemplate, 43)};
}

TKLTreeMenu KLClientQuoteMenu(const Ctx &c)
{
    return {entry(c, QStringLiteral("Neues Angebot schreiben"), pmcclWriteQuote, 0),
            entry(c, QStringLiteral("Neu aus Vorlage"), pmcclWriteQuoteFromTemplate, 43)};
}

TKLTreeMenu KLClientImportExportMenu(const Ctx &c)
{
    // The two submenus depend on separate rights. A user with neither gets an empty menu.
    TKLTreeMenu m;
    if (c.look.holds(cr::Import))
        m.push_back(KLTreeMenuSubmenu(QStringLiteral("Kundenimport"), 44,
                                      {shownEntry(c, QStringLiteral("Textdatei (.csv)"), pmcclImportCSV, 7),
                                       entry(c, QStringLiteral("Outlook"), pmcclImportOutlook, 68),
                                       shownEntry(c, QStringLiteral("vCard (.vcf)"), pmcclImportVCF, 31)}));
    if (c.look.holds(cr::Export)) {
        // Held in a variable, because the Excel entry is appended only when Excel is in use; the
        // submenu takes the list over once it is complete.
        TKLTreeMenu exports{entry(c, QStringLiteral("Textdatei (.csv)"), pmcclExportToCSV, 7),
                            entry(c, QStringLiteral("XML-Datei (.xml)"), pmcclExportToXML, 69)};
        if (c.look.useExcel)
            exports.push_back(entry(c, QStringLiteral("Excel (.xlsx)"), pmcclExportToExcel, 70));
        m.push_back(KLTreeMenuSubmenu(QStringLiteral("Kundenexport"), 45, std::move(exports)));
    }
    return m;
}

TKLTreeMenu KLClientSelectionLoadMenu(const Ctx &c)
{
    // The three selection menus differ in their kind alone. Each call reads the saved selections
    // anew, so the context menu, which builds all three, runs the reader three times.
    return selectionMenu(c, TKLClientSelectionMenuKind::Load);
}

TKLTreeMenu KLClientSelectionAddMenu(const Ctx &c)
{
    return selectionMenu(c, TKLClientSelectionMenuKind::Add);
}

TKLTreeMenu KLClientSelectionDeleteMenu(const Ctx &c)
{
    return selectionMenu(c, TKLClientSelectionMenuKind::Delete);
}

TKLTreeMenu KLClientMainContactMenu(const Ctx &c)
{
    const QString client_nr = c.look.focusedIsClient() ? c.look.focused->client_nr : QString();
    // The focused row is tested as a pointer before its contact is read, because this builder can
    // also be called on its own with nothing focused. The current value is then an empty text.
    return valueChoice(c, rowsOf(c.mainContacts, client_nr), pmcclSetMaincontact,
                       c.look.focused ? c.look.focused->maincontact_nr : QString());
}

TKLTreeMenu KLClientMainWorkgroupMenu(const Ctx &c)
{
    // The workgroups are the same for all clients, so the reader takes no key and the list is
    // filled even without a focused client.
    return valueChoice(c, rowsOf(c.workgroups), pmcclSetMainWorkgroup,
                       c.look.focused ? c.look.focused->workgroup_nr : QString());
}

// ---- the toolbar

std::vector<TKLClientToolbutton> KLClientToolbuttons(const TKLClientToolbarLayoutInput &in, const TKLClientTreeLook &look)
{
    using Side = TKLClientToolbarSide;
    using Kind = TKLTreeButtonKind;
    // Filter buttons go to the main toolbar or to their own, and this one variable moves them all
    // together with their separators.
    const Side filterSide = in.filterToolbarIsMain ? Side::Main : Side::Filter;
    // in the order they are made; each goes in front of those before it
    std::vector<TKLClientToolbutton> made;
    // A button that is not visible is still added to the list, so its tag and place exist. Buttons
    // whose creation depends on an if below are missing altogether.
    const auto button = [&](Side side, Kind kind, int tag, const char *caption, const char *hint, int img,
                            bool visible) {
        TKLClientToolbutton b;
        b.side = side;
        b.kind = kind;
        b.tag = tag;
        b.caption = QString::fromUtf8(caption);
        b.hint = QString::fromUtf8(hint);
        b.image = img;
        b.visible = visible;
        made.push_back(b);
    };
    // A separator has no tag or visibility of its own here. It records in shownWith the tags of
    // the buttons it goes with; the caption field holds its internal name.
    const auto separator = [&](Side side, const char *name, std::vector<int> shownWith) {
        TKLClientToolbutton s;
        s.side = side;
        s.kind = Kind::Separator;
        s.caption = QString::fromUtf8(name);
        s.shownWith = std::move(shownWith);
        made.push_back(s);
    };
    const auto shown = [&](TqvKLTreeClientsPopupmenuCommand command) {
        return KLClientTreeCheckVisible(command, QString(), look);
    };
    // The toolbar is written from its right end to its left, so a separator made after a button
    // stands to the left of it in the result.
    button(Side::Main, Kind::Button, kKLTreeHelpButtonTag, "Hilfe", "Hilfe aufrufen", 94, in.showButtonHelp);
    separator(Side::Main, "sepHelp", {kKLTreeHelpButtonTag});
    if (in.viewsToolbarIsMain) {
        button(Side::Main, Kind::DropDown, 200, "Ansicht", "Ansichtseinstellungen laden/speichern", 147, true);
        separator(Side::Main, "sepConfigs", {200});
    }
    if (in.seeWithoutProjectsRight) {
        button(filterSide, Kind::DropDown, pmcclOptionsOpenPopupMenu, "Optionen", "Optionen", 172, true);
        separator(filterSide, "sepOptions", {pmcclOptionsOpenPopupMenu});
    }
    button(filterSide, Kind::DropDown, 300, "Sichtbarkeit", "Sichtbarkeit der Datensätze", 232, true);
    separator(filterSide, "sepVisibility", {300});
    // Starts with the picture for no currency filter; KLClientFilterButtonImages gives the one for
    // the current filter.
    button(filterSide, Kind::DropDown, pmcclFilterCurrencyOpenPopupMenu, "Währung", "Filter auf Währung",
           KLGetCurrencyImageIndex(false), true);
    button(filterSide, Kind::DropDown, pmcclFilterDateOpenPopupmenu, "Erstellungsdatum", "Filter auf Erstellungsdatum",
           16, true);
    button(filterSide, Kind::DropDown, pmcclFilterStatusOpenPopupmenu, "Status", "Filter auf Status", 35, true);
    // This separator is needed just where the filter buttons share the main toolbar with others,
    // hence the fixed side.
    if (in.filterToolbarIsMain)
        separator(Side::Main, "sepFilter",
                  {pmcclFilterCurrencyOpenPopupMenu, pmcclFilterDateOpenPopupmenu, pmcclFilterStatusOpenPopupmenu});
    button(filterSide, Kind::DropDown, pmcclGroupByOpenPopupmenu, "Gruppierung", "Gruppierung ändern", 65, true);
    separator(filterSide, "sepGroup", {pmcclGroupByOpenPopupmenu});
    button(Side::Main, Kind::Button, pmcclToggleView, "Anordnung", "Ansicht umschalten (horiz./vert.)", 39,
           shown(pmcclToggleView));
    button(Side::Main, Kind::Button, pmcclCollapseAll, "Zu", "Alles zuklappen", 66, shown(pmcclCollapseAll));
    button(Side::Main, Kind::Button, pmcclExpandAll, "Auf", "Alles aufklappen", 67, shown(pmcclExpandAll));
    separator(Side::Main, "sepCollapse", {pmcclCollapseAll, pmcclExpandAll});
    button(Side::Main, Kind::DropDown, pmcclImportExportOpenPopupmenu, "Import/Export", "Import/Export", 44,
           shown(pmcclImportExportOpenPopupmenu));
    separator(Side::Main, "sepImportExport", {pmcclImportExportOpenPopupmenu});
    button(Side::Main, Kind::Button, pmcclWriteNote, "Neue Notiz", "Notiz für Kunde erfassen", 129, shown(pmcclWriteNote));
    // Both drop-downs depend on the right to see prices, not on the visibility rule of their
    // commands as their neighbours do.
    const bool prices = look.holds(cr::PricesVisible);
    button(Side::Main, Kind::DropDown, pmcclWriteInvoiceOpenPopupMenu, "Neue Rechnung", "Neue Rechnung für Kunde anlegen",
           19, prices);
    button(Side::Main, Kind::DropDown, pmcclWriteQuoteOpenPopupMenu, "Neues Angebot", "Neues Angebot für Kunde anlegen",
           19, prices);
    separator(Side::Main, "sepInvoice", {pmcclWriteInvoiceOpenPopupMenu, pmcclWriteQuoteOpenPopupMenu});
    button(Side::Main, Kind::Button, pmcclQuickstartProject, "Schnellstart", "Schnellstartprojekt starten", 152,
           shown(pmcclQuickstartProject));
    separator(Side::Main, "sepAdditional", {pmcclQuickstartProject});
    if (in.showButtonRefresh) {
        button(Side::Main, Kind::Button, pmcclRefresh, "Aktualisieren", "Aktualisieren", 186, shown(pmcclRefresh));
        separator(Side::Main, "sepRefresh", {pmcclRefresh});
    }
    button(Side::Main, Kind::Button, pmcclPrint, "Drucken", "Kundenliste drucken", 3, shown(pmcclPrint));
    button(Side::Main, Kind::Button, pmcclEdit, "Bearbeiten", "Kunden bearbeiten", 2, shown(pmcclEdit));
    button(Side::Main, Kind::Button, pmcclDelete, "Löschen", "Kunden löschen", 1, shown(pmcclDelete));
    button(Side::Main, Kind::Button, pmcclNew, "Neu", "Neuen Kunden anlegen", 0, shown(pmcclNew));
    // Turns the order of making into the order of display: "Neu", made last, becomes the first
    // button, and "Hilfe", made first, the last one.
    std::reverse(made.begin(), made.end());
    return made;
}

QString KLClientGroupByButtonCaption(TqvKLTreeClientsGroupBy groupBy, const QString &groupByText)
{
    // The text follows the prefix without a space, for example "G:Kategorie". The full word comes
    // back when nothing is grouped.
    return groupBy != klgbclNone ? QStringLiteral("G:") + groupByText : QStringLiteral("Gruppierung");
}

QString KLClientCurrencyButtonCaption(int filterCurrency, const QString &symbol)
{
    // With a filter the symbol is put in brackets, such as "Währung (€)". The limit matches the
    // menu, where 0 or less means all currencies.
    return filterCurrency > 0 ? QStringLiteral("Währung (%1)").arg(symbol) : QStringLiteral("Währung");
}

QList<TKLClientButtonImage> KLClientFilterButtonImages(const TKLClientsFilter &f, TqvKLTreeClientsGroupBy groupBy)
{
    // Three pictures are possible: 16 without a date filter, 109 for the running day, week, month
    // or year, and 123 for the rest, for example yesterday or the last quarter.
    int dateImage = 123;
    switch (f.FilterDate) {
    case klfdDateAll: dateImage = 16; break;
    case klfdDateToday:
    case klfdDateThisWeek:
    case klfdDateThisMonth:
    case klfdDateThisYear: dateImage = 109; break;
    default: break;
    }
    // The pictures for the state without a filter, 172, 65 and 16, are repeated from
    // KLClientToolbuttons. Changing one there without this place would make the picture jump at
    // the first update.
    return {{pmcclOptionsOpenPopupMenu, f.FilterProjectAssignments != klfsasAll ? 269 : 172},
            {pmcclGroupByOpenPopupmenu, groupBy != klgbclNone ? 106 : 65},
            {pmcclFilterDateOpenPopupmenu, dateImage},
            {pmcclFilterCurrencyOpenPopupMenu, KLGetCurrencyImageIndex(f.FilterCurrency > 0)}};
}

// ---- the rows

std::vector<TKLClientMenuRow> KLReadClientSelectionRows()
{
    std::vector<TKLClientMenuRow> rows;
    for (const TKLClientSelectionEntry &e : KLClientSelectionList())
        rows.push_back({e.key, e.name});
    return rows;
}

std::vector<TKLClientMenuRow> KLReadClientCurrencyRows(bool clientsModule, bool priceTablesModule)
{
    // The text is used twice, as a query of its own and as the inner select of the price table
    // query, so its one result column must remain currency_lcid. Being static, it is built once.
    static const QString clientCurrencies =
        QStringLiteral("select currency_lcid from clients where storniert is null and currency_lcid > 0 and "
                       "pricetable_id_nr = :emptyguid group by currency_lcid");
    // one entry per symbol, sorted by it
    std::map<QString, int> bySymbol;
    const auto add = [&](TKLADQuery &q) {
        const int lcid = q.Fields(0).AsInteger();
        // emplace keeps the entry already there. If 1031 and then 3079 both give "€", the menu
        // shows one "€" standing for 1031. The clients are read first, so their number wins over
        // one from the price tables.
        bySymbol.emplace(GetCurrencySymbol(lcid), lcid);
    };
    if (clientsModule)
        KLReadMenuRows(clientCurrencies, {}, add);
    if (priceTablesModule)
        KLReadMenuRows(QStringLiteral("select currency_lcid from pricetables where storniert is null and currency_lcid > "
                                      "0 and currency_lcid not in (")
                           + clientCurrencies + QStringLiteral(") group by currency_lcid"),
                       {}, add);
    std::vector<TKLClientMenuRow> rows;
    // The map hands the symbols out sorted. The number becomes text here and is turned back with
    // toInt() in KLClientCurrencyMenu.
    for (const auto &[symbol, lcid] : bySymbol)
        rows.push_back({QString::number(lcid), symbol});
    return rows;
}

namespace {

// The contacts of the client with a number or an address, each captioned
// with its display name, its picture the contact type, its data what the
// command takes.
std::vector<TKLClientMenuRow> contactRows(const QString &sql, const QString &client_nr,
                                          const std::function<QString(TKLADQuery &)> &data)
{
    std::vector<TKLClientMenuRow> rows;
    // An unusable key ends here with an empty list, before any query is run; the submenu built
    // from it is then disabled.
    if (!KLKeyUsable(client_nr, u"Kunde", TKLKeyUse::MustBeSet))
        return rows;
    // The key is bound as a parameter and not written into the statement, so its characters cannot
    // change the SQL. The callback adds one row per record and reads fields by name, so both
    // callers must select all the columns named here.
    KLReadMenuRows(sql, {{QStringLiteral("cl_client"), client_nr}}, [&](TKLADQuery &q) {
        TKLClientMenuRow row;
        row.key = data(q);
        const int type = q.FieldByName(QStringLiteral("contacttype")).AsInteger();
        row.caption = KLBuildContactname(q.FieldByName(QStringLiteral("firstname")).AsString(),
                                         q.FieldByName(QStringLiteral("name")).AsString(),
                                         q.FieldByName(QStringLiteral("salutation")).AsInteger(),
                                         q.FieldByName(QStringLiteral("title")).AsString(), QString(), type,
                                         q.FieldByName(QStringLiteral("description")).AsString());
        row.image = type;
        rows.push_back(row);
    });
    return rows;
}

// Returns the first column with more than blanks in it, trimmed, so the order of the names is the
// order of preference. If none has content the result is empty.
QString firstSet(TKLADQuery &q, std::initializer_list<const char *> columns)
{
    for (const char *column : columns) {
        const QString value = q.FieldByName(QString::fromLatin1(column)).AsString().trimmed();
        if (!value.isEmpty())
            return value;
    }
    return QString();
}

} // namespace

std::vector<TKLClientMenuRow> KLReadClientPhoneRows(const QString &client_nr)
{
    return contactRows(QStringLiteral("select contact_nr,contacttype,description,name,firstname,phone1,phone2,mobile,"
                                      "salutation,title from contacts where client_nr = :cl_client and storniert is "
                                      "null and (phone1 is not null or phone2 is not null or mobile is not null) order "
                                      "by name, description"),
                       client_nr, [](TKLADQuery &q) -> QString {
                           // The key is made of number and contact, joined by a semicolon: with
                           // phone1 blank, phone2 "555" and contact "K1" it is "555;K1". The
                           // return type is spelled out because + on Qt strings may yield a
                           // builder object instead of a QString.
                           return firstSet(q, {"phone1", "phone2", "mobile"}) + u';'
                                  + q.FieldByName(QStringLiteral("contact_nr")).AsString();
                       });
}

std::vector<TKLClientMenuRow> KLReadClientEmailRows(const QString &client_nr)
{
    // Here the key is the address alone, without the contact number that the phone rows append.
    // email1 is preferred to email2.
    return contactRows(QStringLiteral("select contact_nr,contacttype,description,name,firstname,email1,email2,"
                                      "salutation,title from contacts where client_nr = :cl_client and storniert is "
                                      "null and (email1 is not null or email2 is not null) order by name, description"),
                       client_nr, [](TKLADQuery &q) { return firstSet(q, {"email1", "email2"}); });
}

std::vector<TKLClientMenuRow> KLReadClientMainContactRows(const QString &client_nr)
{
    std::vector<TKLClientMenuRow> rows;
    if (!KLKeyUsable(client_nr, u"Kunde", TKLKeyUse::MustBeSet))
        return rows;
    // Unlike the phone and email lists, this one requires active = 1, so an inactive contact is
    // not offered as main contact.
    KLReadMenuRows(QStringLiteral("select distinct contact_nr,firstname,name,salutation,title from contacts where "
                                  "active = 1 and storniert is null and client_nr = :cl_client order by name,firstname"),
                   {{QStringLiteral("cl_client"), client_nr}}, [&](TKLADQuery &q) {
                       // Fields are read by position, in the order of the select: 0 is the key,
                       // then first name, name, salutation and title. A column added or moved in
                       // the statement has to be followed here.
                       rows.push_back({q.Fields(0).AsString(),
                                       KLBuildContactnameShort(q.Fields(1).AsString(), q.Fields(2).AsString(),
                                                               q.Fields(3).AsInteger(), q.Fields(4).AsString())});
                   });
    return rows;
}

std::vector<TKLClientMenuRow> KLReadClientWorkgroupRows()
{
    std::vector<TKLClientMenuRow> rows;
    KLReadMenuRows(QStringLiteral("select workgroup_nr,groupname,isdefault from workgroups where storniert is null order "
                                  "by groupname"),
                   {}, [&](TKLADQuery &q) {
                       QString caption = q.Fields(1).AsString();
                       // The mark is part of the caption alone, for example "Vertrieb [Standard]".
                       // The key stays the plain workgroup_nr, so the choice is not affected.
                       if (q.Fields(2).AsInteger() > 0)
                           caption += QStringLiteral(" [Standard]");
                       rows.push_back({q.Fields(0).AsString(), caption});
                   });
    return rows;
}

// To be called before a menu with rows is built, as a reader left unset gives empty lists. It
// replaces all six readers. The lambdas capture nothing, so they do not depend on the lifetime of
// this context.
void KLSetClientMenuReaders(Ctx &c)
{
    c.selections = [] { return KLReadClientSelectionRows(); };
    c.currencies = [] {
        // The configuration is looked up at each reading and not when the reader is set, so a
        // module switched on later counts at the next menu. Without a configuration both modules
        // count as inactive and the list is empty.
        const TSysConfiguration *sys = KLSysConfiguration();
        return KLReadClientCurrencyRows(sys && sys->ModuleActiveClients, sys && sys->ModuleActivePricetables);
    };
    c.phoneContacts = [](const QString &client_nr) { return KLReadClientPhoneRows(client_nr); };
    c.emailContacts = [](const QString &client_nr) { return KLReadClientEmailRows(client_nr); };
    c.mainContacts = [](const QString &client_nr) { return KLReadClientMainContactRows(client_nr); };
    c.workgroups = [] { return KLReadClientWorkgroupRows(); };
}

} // namespace kl
