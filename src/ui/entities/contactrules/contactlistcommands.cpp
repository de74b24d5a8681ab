/*
 * Decides what the contact list offers at a given moment: which commands are enabled, which
 * buttons are visible, and what the toolbar and menus contain. Input comes as a
 * TKLContactListLook, a snapshot of rights, options, selection and filter, whose session part
 * KLFillContactListLookFromSession has to fill before the rules are asked. Visible and enabled are
 * separate questions: menus ask KLContactListCheckEnabled for each command and add their own
 * visibility test. The last functions translate a chosen menu entry into a grouping and judge
 * drags and drops.
 */
#include "contactlistcommands.h"

#include "configuration.h"
#include "contactlistnodes.h"
#include "guidkeys.h"
#include "klcurrentuser.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "textformat.h"

namespace kl {

namespace cl = contactlistrights;

namespace {

// The shortcut texts after the captions, as the German desktop names the keys.
const QString kInsert = QStringLiteral("Einfg");
const QString kDelete = QStringLiteral("Entf");

// Puts the given number of tabs between caption and key: "Neu" with one tab and kInsert gives
// "Neu", a tab and "Einfg".
QString withShortcut(const char *caption, int tabs, const QString &keys)
{
    return QString::fromUtf8(caption) + QString(tabs, u'\t') + keys;
}

// An explicit key wins; an empty one stands for the selected contact. The menus pass an empty key
// and so are judged by the selection.
QString ruleKey(const QString &contact_nr, const TKLContactListLook &look)
{
    return contact_nr.isEmpty() ? look.selectedContact_nr() : contact_nr;
}

// Returns nothing for an empty key or when the look has no lookup function, so callers must test
// the result before using it.
std::optional<TContactListRec> recordOf(const QString &key, const TKLContactListLook &look)
{
    if (key.isEmpty() || !look.findContact)
        return std::nullopt;
    return look.findContact(key);
}

// The rule of the command alone; KLContactListCheckEnabled adds the state of the surrounding
// controls. Commands that act on a contact's data need a found record, while others are content
// with a key or the focused row.
bool ownRule(TqvKLTreeContactListPopupmenuCommand command, const QString &key, const TKLContactListLook &l)
{
    const std::optional<TContactListRec> rec = recordOf(key, l);
    const bool ro = l.readOnly;
    switch (command) {
    // A new contact needs a client to belong to: the focused row's, the master client, or a list
    // that runs without a master.
    case pmcctNewForNewClient:
        return l.holds(cl::New) && !l.has(klopActionDisabledNew) && !ro
               && ((l.focused && !l.focused->client_Nr.isEmpty()) || !l.filter.MasterClient_Nr.isEmpty()
                   || l.displayDataWithoutMaster);
    // The View right is enough here, while the toolbar button asks for Edit in
    // KLContactListButtonVisible. Exactly one contact must be selected, so a multiple selection
    // disables the command.
    case pmcctEdit:
        return l.holds(cl::View) && !l.has(klopActionDisabledEdit) && !key.isEmpty() && !ro && l.selectedContacts == 1;
    // Unlike editing, this sets no limit on the number of selected contacts.
    case pmcctDelete: return l.holds(cl::Delete) && !l.has(klopActionDisabledDelete) && !key.isEmpty() && !ro;
    case pmcctPrint:
        // Needs a statement to print from and at least one contact; the grouping by duplicates
        // cannot be printed.
        return l.holds(cl::View) && l.hasStatement && l.contactCount > 0 && l.filter.GroupBy != klgbctDuplicates;
    case pmcctCollapseAll: return l.someExpanded;
    case pmcctExpandAll: return l.nodeCount > 1 && l.rootHasChildren;
    case pmcctReminderAdd: return l.holds(cl::ReminderNew) && !key.isEmpty() && !ro && l.selectedContacts == 1;
    case pmcctExportToExcel: return l.contactCount > 0;
    // Both open commands go by the focused row and ignore the key, so a group row that carries a
    // client key can open its client.
    case pmcctOpenClient: return l.focused && IsGUIDSet(l.focused->client_Nr);
    case pmcctOpenContact: return l.focused && IsGUIDSet(l.focused->contact_nr);
    case pmcctCallPhone: return rec && !KLContactListPhoneToCall(*rec).isEmpty();
    case pmcctSendEmail: return rec && !KLContactListEmailToWrite(*rec).isEmpty();
    case pmcctAddressToClipboard:
        return rec && !KLContactListAddressText(*rec, true, true, QStringLiteral("\r\n")).isEmpty();
    // Letter and map share one test, with the same address arguments that the map button's hint
    // uses. An address that comes out empty disables both.
    case pmcctSendLetter:
    case pmcctShowInMap:
        return rec && !KLContactListAddressText(*rec, false, false, QStringLiteral("\r\n")).isEmpty();
    case pmcctOpenWebsite: return rec && !rec->website.trimmed().isEmpty();
    // Copying creates a contact, so it follows the rules for New and also needs a record to copy
    // from.
    case pmcctCopyContact: return rec && l.holds(cl::New) && !l.has(klopActionDisabledNew) && !ro;
    case pmcctDuplicateCriteriasOpenPopupmenu: return l.filter.GroupBy == klgbctDuplicates;
    // Commands without a rule, such as the choice of a grouping, are enabled unless the control
    // chain is not.
    default: return true;
    }
}

// Enabled and visible are set independently: an entry the user has the right to see can still be
// grey because nothing suitable is selected.
TKLTreeMenuItem entry(const TKLContactListLook &l, TqvKLTreeContactListPopupmenuCommand command,
                      const QString &caption, int image, bool visible = true)
{
    return KLTreeMenuShown(KLTreeMenuEntry(caption, int(command), image, QString(),
                                           KLContactListCheckEnabled(command, QString(), l)),
                           visible);
}

// Entries with the same group number exclude each other. The data text travels with the entry and
// later tells KLContactListGroupByOfCommand which user field was meant.
TKLTreeMenuItem radio(const TKLContactListLook &l, TqvKLTreeContactListPopupmenuCommand command,
                      const QString &caption, int group, bool checked, const QString &data = QString())
{
    TKLTreeMenuItem item = KLTreeMenuEntry(caption, int(command), -1, data,
                                           KLContactListCheckEnabled(command, QString(), l));
    item.radioGroup = group;
    item.checked = checked;
    return item;
}

TKLTreeMenuItem separatorBefore(TKLTreeMenuItem item)
{
    item.separatorBefore = true;
    return item;
}

// A menu entry's caption with a value in double quotes.
QString quoted(const char *caption, const QString &value)
{
    // An empty value leaves the bare caption, so no empty pair of quotes appears: "Anrufen" alone,
    // but Anrufen "0123" with a number.
    return value.isEmpty() ? QString::fromUtf8(caption)
                           : QString::fromUtf8(caption) + QStringLiteral(" \"") + value + u'"';
}

} // namespace

void KLFillContactListLookFromSession(TKLContactListLook &look)
{
    // Emptied first so that a right the user no longer holds does not survive from an earlier
    // fill.
    look.rights.clear();
    for (const char16_t *right : {cl::New, cl::Edit, cl::Delete, cl::View, cl::Export, cl::SeeWithoutProjects,
                                  cl::ClientsView, cl::ReminderNew})
        if (KLHasRight(QString::fromUtf16(right)))
            look.rights.insert(QString::fromUtf16(right));
    // Without a configuration object the module flags and the Excel flag keep the values they had
    // before the call.
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        look.moduleReminders = sys->ModuleActiveReminders;
        look.moduleClients = sys->ModuleActiveClients;
    }
    if (const TConfiguration *config = KLConfiguration())
        look.useExcel = config->UseExcel;
    look.singleUser = KLIsSingleUser();
}

bool KLContactListCheckEnabled(TqvKLTreeContactListPopupmenuCommand command, const QString &contact_nr,
                               const TKLContactListLook &look)
{
    // Both parts must agree: a command allowed by its own rule is still off while the control
    // chain is disabled.
    return ownRule(command, ruleKey(contact_nr, look), look) && look.controlChainEnabled;
}

bool KLContactListButtonVisible(int tag, const TKLContactListLook &l)
{
    // An unset baseAllows counts as permission; a set one can hide a button but not bring back one
    // that is hidden below.
    const bool allowed = !l.baseAllows || l.baseAllows(tag);
    bool shown = true;
    switch (tag) {
    case pmcctDuplicateCriteriasOpenPopupmenu: shown = l.filter.GroupBy == klgbctDuplicates; break;
    // A list without child rows has nothing to fold, so both buttons disappear together.
    case pmcctCollapseAll:
    case pmcctExpandAll: shown = l.rootHasChildren; break;
    case pmcctExportToExcel:
        shown = l.holds(cl::Export) && l.useExcel && !l.has(klopActionDisabledExport);
        break;
    case pmcctRefresh: shown = l.has(klopShowButtonRefresh); break;
    case pmcctNewForNewClient: shown = l.holds(cl::New) && !l.has(klopActionDisabledNew) && !l.readOnly; break;
    case pmcctEdit: shown = l.holds(cl::Edit) && !l.has(klopActionDisabledEdit) && !l.readOnly; break;
    case pmcctDelete: shown = l.holds(cl::Delete) && !l.has(klopActionDisabledDelete) && !l.readOnly; break;
    case pmcctPrint: shown = l.holds(cl::View) && !l.has(klopActionDisabledPrint); break;
    // A tag without a case stays visible unless baseAllows refuses it.
    default: break;
    }
    return shown && allowed;
}

// Starts from the commands that need no right and adds the others by right, option and
// configuration. Unlike KLContactListButtonVisible it ignores the current grouping and rows, so
// the set does not change while the list is used.
TqvKLTreeContactListPopupmenuCommands KLContactListAvailableToolbarCommands(const TKLContactListLook &l)
{
    TqvKLTreeContactListPopupmenuCommands c{pmcctRefresh,
                                            pmcctCollapseAll,
                                            pmcctExpandAll,
                                            pmcctCallPhone,
                                            pmcctSendEmail,
                                            pmcctOpenWebsite,
                                            pmcctShowInMap,
                                            pmcctDuplicateCriteriasOpenPopupmenu,
                                            pmcctOptionsOpenPopupMenu,
                                            pmcctGroupByOpenPopupmenu,
                                            pmcctFilterStatusOpenPopupmenu};
    // A read-only list offers none of the three changing commands, whatever rights the user holds;
    // print and export below are unaffected.
    if (!l.readOnly) {
        if (l.holds(cl::New) && !l.has(klopActionDisabledNew))
            c.include(pmcctNewForNewClient);
        if (l.holds(cl::Edit) && !l.has(klopActionDisabledEdit))
            c.include(pmcctEdit);
        if (l.holds(cl::Delete) && !l.has(klopActionDisabledDelete))
            c.include(pmcctDelete);
    }
    if (l.holds(cl::View) && !l.has(klopActionDisabledPrint))
        c.include(pmcctPrint);
    if (l.holds(cl::Export) && !l.has(klopActionDisabledExport) && l.useExcel)
        c.include(pmcctExportToExcel);
    return c;
}

bool KLContactListButtonShownAtFirst(TqvKLTreeContactListPopupmenuCommand command)
{
    return command != pmcctEdit;
}

// ---- toolbar

std::vector<TKLContactListToolbutton> KLContactListToolbuttons(const TKLContactListToolbarInput &in)
{
    using Side = TKLContactListToolbarSide;
    using Kind = TKLTreeButtonKind;
    // With a combined toolbar the filter buttons go to the main side; otherwise they keep a side
    // of their own.
    const Side filter = in.filterToolbarIsMain ? Side::Main : Side::Filter;
    std::vector<TKLContactListToolbutton> made;
    const auto button = [&](Side side, Kind kind, int tag, const char *caption, const char *hint, int image) {
        made.push_back({side, kind, tag, QString::fromUtf8(caption), QString::fromUtf8(hint), image, {}});
    };
    // Tag -1 marks a separator, and its name is stored in the caption. shownWith lists the tags of
    // the buttons it belongs to, so a new button next to a separator should be entered there too.
    const auto separator = [&](Side side, const char *name, std::vector<int> shownWith) {
        made.push_back({side, Kind::Separator, -1, QString::fromUtf8(name), QString(), -1, std::move(shownWith)});
    };
    // in the order they are made; each goes in front of those before it
    button(Side::Main, Kind::Button, kKLTreeHelpButtonTag, "Hilfe", "Hilfe aufrufen", 94);
    separator(Side::Main, "sepHelp", {kKLTreeHelpButtonTag});
    if (in.viewsToolbarIsMain) {
        button(Side::Main, Kind::DropDownChecks, 200, "Ansicht", "Ansichtseinstellungen laden/speichern", 147);
        separator(Side::Main, "sepConfigs", {200});
    }
    button(filter, Kind::DropDown, 300, "Sichtbarkeit", "Sichtbarkeit der Datensätze", 232);
    separator(filter, "sepVisibility", {300});
    // The options choose between all clients and those with projects, so the button is made only
    // for users with the right to see clients without projects.
    if (in.seeWithoutProjectsRight) {
        button(filter, Kind::DropDown, pmcctOptionsOpenPopupMenu, "Optionen", "Optionen", 172);
        separator(filter, "sepOptions", {pmcctOptionsOpenPopupMenu});
    }
    button(filter, Kind::DropDown, pmcctDuplicateCriteriasOpenPopupmenu, "Kriterien", "Kriterien für Dublettenprüfung",
           65);
    button(filter, Kind::DropDown, pmcctGroupByOpenPopupmenu, "Gruppierung", "Gruppierung ändern", 65);
    // Divides the filter buttons from the rest when both share the main toolbar; on a toolbar of
    // their own there is nothing to divide.
    if (in.filterToolbarIsMain)
        separator(Side::Main, "sepFilter", {pmcctGroupByOpenPopupmenu});
    button(Side::Main, Kind::Button, pmcctCollapseAll, "Zu", "Alles zuklappen", 66);
    button(Side::Main, Kind::Button, pmcctExpandAll, "Auf", "Alles aufklappen", 67);
    separator(Side::Main, "sepCollapse", {pmcctCollapseAll, pmcctExpandAll});
    button(Side::Main, Kind::Button, pmcctExportToExcel, "Export", "Export nach Excel", 70);
    button(Side::Main, Kind::Button, pmcctShowInMap, "Auf Karte anzeigen", "Auf Karte anzeigen", 46);
    button(Side::Main, Kind::Button, pmcctOpenWebsite, "Webseite öffnen", "Webseite öffnen", 27);
    button(Side::Main, Kind::Button, pmcctSendEmail, "E-Mail schreiben", "E-Mail schreiben", 26);
    button(Side::Main, Kind::Button, pmcctCallPhone, "Anrufen", "Anrufen", 25);
    separator(Side::Main, "sepAdditional",
              {pmcctCallPhone, pmcctSendEmail, pmcctOpenWebsite, pmcctShowInMap, pmcctExportToExcel});
    button(Side::Main, Kind::Button, pmcctRefresh, "Aktualisieren", "Aktualisieren", 186);
    separator(Side::Main, "sepRefresh", {pmcctRefresh});
    button(Side::Main, Kind::DropDownChecks, pmcctPrint, "Drucken", "Kontakte drucken", 3);
    if (!in.readOnly) {
        button(Side::Main, Kind::Button, pmcctEdit, "Bearbeiten", "Kontakt bearbeiten", 2);
        button(Side::Main, Kind::Button, pmcctDelete, "Löschen", "Kontakt löschen", 1);
        button(Side::Main, Kind::Button, pmcctNewForNewClient, "Neu", "Neuen Kontakt anlegen", 0);
    }
    // Turns the order of making into the order from the front: help was made first and ends last,
    // and in a list that is not read-only "Neu" was made last and comes first, before delete and
    // edit.
    std::reverse(made.begin(), made.end());
    return made;
}

// Shows the active grouping on the button itself, "G:" followed by its text, so that it can be
// read without opening the menu.
QString KLContactListGroupByButtonCaption(const TKLContactListLook &l)
{
    return l.filter.GroupBy != klgbctNone
               ? QStringLiteral("G:") + KLContactListGroupByText(l.filter.GroupBy, l.userfieldCaptions)
               : QStringLiteral("Gruppierung");
}

QString KLContactListCriteriaButtonCaption(const TKLContactListLook &l)
{
    return l.filter.DuplicatesCriterias.empty() ? QStringLiteral("Kriterien")
                                                : KLContactListDuplicatesText(l.filter.DuplicatesCriterias);
}

// Names the value the button would act on, taken from the selected contact. Without a record or a
// value the hint is the plain caption, and tags not handled here get an empty text.
QString KLContactListButtonHint(int tag, const TKLContactListLook &l)
{
    const std::optional<TContactListRec> rec = recordOf(l.selectedContact_nr(), l);
    switch (tag) {
    case pmcctCallPhone: return quoted("Anrufen", rec ? KLContactListPhoneToCall(*rec) : QString());
    case pmcctSendEmail: return quoted("E-Mail schreiben", rec ? KLContactListEmailToWrite(*rec) : QString());
    case pmcctOpenWebsite: return quoted("Webseite öffnen", rec ? rec->website : QString());
    case pmcctShowInMap: {
        const QString address = rec ? KLContactListAddressText(*rec, false, false, QStringLiteral("\r\n")) : QString();
        // The address is multi-line, so it starts on a line of its own inside the quotes instead
        // of following the caption as quoted() would write it.
        return address.isEmpty() ? QStringLiteral("Auf Karte anzeigen")
                                 : QStringLiteral("Auf Karte anzeigen\r\"") + address + u'"';
    }
    default: return QString();
    }
}

// Gives the options and grouping buttons another image while they change the list. The neutral
// images 172 and 65 equal those set in KLContactListToolbuttons and must be changed together with
// them; other tags get -1.
int KLContactListButtonImage(int tag, const TKLContactListLook &l)
{
    if (tag == pmcctOptionsOpenPopupMenu)
        return l.filter.FilterProjectAssignments != klfsasAll ? 269 : 172;
    if (tag == pmcctGroupByOpenPopupmenu)
        return l.filter.GroupBy != klgbctNone ? 106 : 65;
    return -1;
}

// ---- menus

TKLTreeMenu KLContactListGroupByMenu(const TKLContactListLook &l)
{
    const TqvKLTreeContactListGroupBy g = l.filter.GroupBy;
    TKLTreeMenu m;
    m.push_back(radio(l, pmcctGroupByNone, QStringLiteral("&Keine"), 2, g == klgbctNone));
    m.push_back(KLTreeMenuSeparator());
    m.push_back(radio(l, pmcctGroupByClient, QStringLiteral("Kunde"), 2, g == klgbctClient));
    m.push_back(radio(l, pmcctGroupByCity, QStringLiteral("Ort"), 2, g == klgbctCity));
    m.push_back(radio(l, pmcctGroupByCountry, QStringLiteral("Land"), 2, g == klgbctCountry));
    m.push_back(KLTreeMenuSeparator());
    // All user fields share one command, so the number goes along as data. A field that is hidden
    // or has no caption is left out, which means an entry's position in the menu does not give its
    // field number.
    for (int n = 1; n <= 10; ++n) {
        bool shown = false;
        const QString caption = KLContactListUserfieldCaption(l.userfieldCaptions, n, &shown);
        if (!caption.isEmpty() && shown)
            m.push_back(radio(l, pmcctGroupByUserdef, caption, 2, g == KLContactGroupByUserdef(n), QString::number(n)));
    }
    m.push_back(KLTreeMenuSeparator());
    m.push_back(radio(l, pmcctGroupByDuplicates, QStringLiteral("Dublettenprüfung"), 2, g == klgbctDuplicates));
    return m;
}

TKLTreeMenu KLContactListStatusFilterMenu(const TKLContactListLook &l)
{
    TKLTreeMenu m;
    m.push_back(radio(l, pmcctFilterStatusShowAll, QStringLiteral("Alle anzeigen"), 1,
                      l.filter.FilterStatus == klfsctlAll));
    m.push_back(KLTreeMenuSeparator());
    return m;
}

TKLTreeMenu KLContactListDropdownMenu(int tag, const TKLContactListLook &l)
{
    TKLTreeMenu m;
    QString header;
    switch (tag) {
    case pmcctDuplicateCriteriasOpenPopupmenu: {
        header = QStringLiteral("Kriterien");
        const struct {
            TqvKLTreeContactListPopupmenuCommand command;
            const char16_t *caption;
            TqvKLTreeContactListDuplicate criterion;
        } criteria[] = {{pmcctDuplicateCriteriaClient, u"Kunde", kldpctClient},
                        {pmcctDuplicateCriteriaName, u"Name", kldpctName},
                        {pmcctDuplicateCriteriaPhone, u"Telefon", kldpctPhone},
                        {pmcctDuplicateCriteriaEmail, u"E-Mail", kldpctEmail},
                        {pmcctDuplicateCriteriaAddress, u"Adresse", kldpctAddress}};
        // Criteria can be combined, so these are independent check entries and not radio entries
        // like those of the other dropdowns.
        for (const auto &c : criteria) {
            TKLTreeMenuItem item = KLTreeMenuEntry(QString::fromUtf16(c.caption), int(c.command), -1, QString(),
                                                   KLContactListCheckEnabled(c.command, QString(), l));
            item.checked = l.filter.DuplicatesCriterias.contains(c.criterion);
            item.autoCheck = true;
            m.push_back(item);
        }
        break;
    }
    case pmcctOptionsOpenPopupMenu:
        header = QStringLiteral("Optionen");
        m.push_back(radio(l, pmcctOptionsSetShowAllClients, QStringLiteral("Alle Kunden anzeigen"), 1,
                          l.filter.FilterProjectAssignments == klfsasAll));
        m.push_back(KLTreeMenuSeparator());
        m.push_back(radio(l, pmcctOptionsSetShowOnlyClientsWithProjects, QStringLiteral("Nur Kunden mit Projekten"), 1,
                          l.filter.FilterProjectAssignments == klfsasProjectsAssigned));
        break;
    case pmcctGroupByOpenPopupmenu:
        header = QStringLiteral("&Gruppierung");
        m = KLContactListGroupByMenu(l);
        break;
    case pmcctFilterStatusOpenPopupmenu:
        header = QStringLiteral("Statusfilter");
        m = KLContactListStatusFilterMenu(l);
        break;
    // An unknown tag gives a completely empty menu, without even a header.
    default: return {};
    }
    // The header depends on whether the toolbar shows its captions. m is moved from here and must
    // not be used afterwards.
    TKLTreeMenu out = KLTreeMenuWithHeader(l.toolbarShowsCaptions, header, std::move(m));
    KLTidyTreeMenu(out);
    return out;
}

TKLTreeMenu KLContactListPopupMenu(const TKLContactListLook &l)
{
    const bool ro = l.readOnly;
    // The record belongs to the selected contact, while several entries below look at the focused
    // row. The two can differ, for instance when a group row has the focus.
    const std::optional<TContactListRec> rec = recordOf(l.selectedContact_nr(), l);
    TKLTreeMenu m;
    // Visible with the View right, matching the right that the enabled rule for editing asks for.
    TKLTreeMenuItem edit = entry(l, pmcctEdit, QStringLiteral("&Bearbeiten"), 2, l.holds(cl::View) && !ro);
    edit.bold = true;
    m.push_back(edit);
    m.push_back(KLTreeMenuSeparator());
    m.push_back(entry(l, pmcctNewForNewClient, withShortcut("Neu", 1, kInsert), 0, l.holds(cl::New) && !ro));
    m.push_back(entry(l, pmcctDelete, withShortcut("&Löschen", 3, kDelete), 1, l.holds(cl::Delete) && !ro));
    m.push_back(KLTreeMenuSeparator());
    // A client group row stands for a client, so it offers to open the client but not a contact.
    // Other group rows get neither entry.
    const bool clientGroup = l.focused && l.focused->Nodetype == ntctClient;
    if ((l.focusedIsContact() || clientGroup) && !ro)
        m.push_back(entry(l, pmcctOpenClient, QStringLiteral("Kunde öffnen"), 29, l.holds(cl::ClientsView)));
    if (l.focusedIsContact())
        m.push_back(entry(l, pmcctOpenContact, QStringLiteral("Kontakt öffnen"), 31, l.holds(cl::View)));
    m.push_back(KLTreeMenuSeparator());
    m.push_back(entry(l, pmcctCopyContact, withShortcut("Kontakt duplizieren", 1, QStringLiteral("Strg+D")), 76,
                      l.holds(cl::New) && !ro));
    m.push_back(KLTreeMenuSeparator());
    m.push_back(entry(l, pmcctCallPhone, quoted("Anrufen", rec ? KLContactListPhoneToCall(*rec) : QString()), 25));
    m.push_back(entry(l, pmcctSendEmail,
                      quoted("E-Mail schreiben", rec ? KLContactListEmailToWrite(*rec) : QString()), 26));
    if (l.focused && !l.focused->website.trimmed().isEmpty())
        m.push_back(entry(l, pmcctOpenWebsite, quoted("Webseite öffnen", l.focused->website), 27));
    // Joined with commas so the address fits on one menu line, then shortened with a limit of 40.
    // An empty address is passed on as an empty value, which leaves the caption without quotes.
    const QString address = rec ? KLContactListAddressText(*rec, false, false, QStringLiteral(",")) : QString();
    m.push_back(entry(l, pmcctShowInMap, quoted("Auf Karte anzeigen", address.isEmpty() ? QString() : ShortenText(address, 40)), 46));
    m.push_back(KLTreeMenuSeparator());
    m.push_back(entry(l, pmcctAddressToClipboard,
                      withShortcut("Adresse in die Zwischenablage kopieren", 1, QStringLiteral("Strg+C")), 43));
    // Folding appears here only if the toolbar does not offer it, either because there is no
    // toolbar or because its buttons are missing.
    if (l.rootHasChildren && (!l.hasToolbar || l.collapseButtonsMissing)) {
        m.push_back(KLTreeMenuSeparator());
        m.push_back(entry(l, pmcctCollapseAll, QStringLiteral("Alles zuklappen"), 66));
        m.push_back(entry(l, pmcctExpandAll, QStringLiteral("Alles aufklappen"), 67));
    }
    // Without a toolbar this menu is the way to the grouping and the status filter, so both are
    // added as submenus built by the same functions as the dropdowns.
    if (!l.hasToolbar) {
        m.push_back(KLTreeMenuSeparator());
        m.push_back(KLTreeMenuSubmenu(QStringLiteral("&Gruppierung"), 65, KLContactListGroupByMenu(l)));
        m.push_back(KLTreeMenuSubmenu(QStringLiteral("Statusfilter"), 35, KLContactListStatusFilterMenu(l)));
    }
    // The entry exists for a contact row only, and is visible just when the reminder module is
    // active and the user may create reminders.
    if (l.focusedIsContact())
        m.push_back(separatorBefore(entry(l, pmcctReminderAdd, withShortcut("Erinnerung hinzufügen", 1, QStringLiteral("Strg+R")),
                                          149, l.holds(cl::ReminderNew) && !ro && l.moduleReminders)));
    m.push_back(separatorBefore(entry(l, pmcctExportToExcel, QStringLiteral("Export nach Excel"), 70,
                                      l.holds(cl::Export) && !l.has(klopActionDisabledExport) && l.useExcel)));
    m.push_back(separatorBefore(entry(l, pmcctPrint, withShortcut("Liste &drucken", 2, QStringLiteral("Strg+P")), 3,
                                      l.holds(cl::View) && !l.has(klopActionDisabledPrint))));
    // Runs last, once all entries are in: the separators above are added without regard to whether
    // the entries around them are visible.
    KLTidyTreeMenu(m);
    return m;
}

bool KLContactListGroupByOfCommand(TqvKLTreeContactListPopupmenuCommand command, const QString &data,
                                   TqvKLTreeContactListGroupBy &groupBy)
{
    // Returns false for a command that is no grouping and leaves groupBy untouched then, so the
    // caller can go on with its current value.
    switch (command) {
    case pmcctGroupByNone: groupBy = klgbctNone; return true;
    case pmcctGroupByClient: groupBy = klgbctClient; return true;
    case pmcctGroupByCity: groupBy = klgbctCity; return true;
    case pmcctGroupByCountry: groupBy = klgbctCountry; return true;
    case pmcctGroupByDuplicates: groupBy = klgbctDuplicates; return true;
    case pmcctGroupByUserdef: {
        // Reads the number that KLContactListGroupByMenu stored as data. Text that is no number
        // becomes 0 and is refused, as is 11, so KLContactGroupByUserdef gets 1 to 10 only.
        const int n = data.toInt();
        if (n < 1 || n > 10)
            return false;
        groupBy = KLContactGroupByUserdef(n);
        return true;
    }
    default: return false;
    }
}

// ---- dragging contacts

bool KLContactListDragAllowed(const TContactListRec *rec)
{
    // Accepts a null row and refuses it; group rows cannot be dragged.
    return rec && rec->Nodetype == ntctContact;
}

bool KLContactListDropAccepted(const TKLContactListDropInput &in)
{
    if (!in.sourceIsContactList)
        return false;
    // Grouped by client, a drop onto a group row is accepted without a key held, and a drop onto a
    // contact is refused even with Ctrl.
    if (in.groupBy == klgbctClient && in.place == TKLContactListDropPlace::OnNode && in.target) {
        if (in.target->Nodetype == ntctContact)
            return false;
        return true;
    }
    // In the remaining cases, such as another grouping or a drop beside the nodes, Ctrl decides
    // alone.
    return in.ctrl;
}

} // namespace kl
