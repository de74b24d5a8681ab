/*
 * Builds the invoice list's popup and dropdown menus as plain item lists from a context that
 * describes filter, selection, rights and modules. Items pass through small helpers that add the
 * enabled state, radio marks or visibility, and the command number they carry tells the receiver
 * what was chosen. KLInvoiceDropdownMenu picks a menu by button tag, while KLInvoicePopupMenu puts
 * together the context menu and reuses the status menu. Nothing is kept between calls, so a menu
 * shows the state of the context it was built from and has to be built again after a change.
 */
#include "invoicecommandsmenus.h"

#include "documentlistcommands.h"

namespace kl {

namespace ir = invoicetreerights;

namespace {

TKLTreeMenuItem entry(const TKLInvoiceMenuContext &c, const QString &caption, TqvKLTreeInvoicePopupmenuCommand command,
                      int image = -1, const QString &data = QString())
{
    // The enabled check receives the command but not data. Entries that share a command and differ
    // just in data, such as the user field groupings, therefore share one enabled state.
    return KLTreeMenuEntry(caption, int(command), image, data, KLInvoiceTreeCheckEnabled(command, QString(), c.look));
}

// Marks one choice of a group; the checked one is also bold. The helper doesn't look at other
// items, so callers have to pass conditions of which at most one is true per group.
TKLTreeMenuItem radio(TKLTreeMenuItem item, int group, bool checked)
{
    item.radioGroup = group;
    item.checked = checked;
    item.bold = checked;
    return item;
}

TKLTreeMenuItem shownBy(const TKLInvoiceMenuContext &c, TKLTreeMenuItem item)
{
    // The command is read back from the item, so the item must already have been made by entry
    // before it comes here.
    const bool visible = KLInvoiceTreeCheckVisible(TqvKLTreeInvoicePopupmenuCommand(item.command), QString(), c.look);
    return KLTreeMenuShown(std::move(item), visible);
}

TKLTreeMenuItem separatorBefore(TKLTreeMenuItem item)
{
    // The line is a property of the item itself, unlike KLTreeMenuSeparator, which adds an entry
    // of its own to the menu.
    item.separatorBefore = true;
    return item;
}

} // namespace

TKLTreeMenu KLInvoiceGroupByMenu(const TKLInvoiceMenuContext &c)
{
    const TKLInvoicesFilter &f = c.look.filter;
    TKLTreeMenu m{radio(entry(c, QStringLiteral("&Keine"), pmciGroupByNone), 2, f.GroupBy == klgbivNone),
                  KLTreeMenuSeparator()};
    // Without the client module the entry is left out altogether rather than disabled.
    if (c.look.moduleClients)
        m.push_back(radio(entry(c, QStringLiteral("Kunde"), pmciGroupByClient), 2, f.GroupBy == klgbivClient));
    m.push_back(radio(entry(c, QStringLiteral("Monat geschrieben"), pmciGroupByMonthInvoice), 2,
                      f.GroupBy == klgbivMonthInvoice));
    m.push_back(radio(entry(c, QStringLiteral("Monat fällig"), pmciGroupByMonthDue), 2, f.GroupBy == klgbivMonthDue));
    m.push_back(radio(entry(c, QStringLiteral("Monat bezahlt"), pmciGroupByMonthPaid), 2, f.GroupBy == klgbivMonthPaid));
    m.push_back(KLTreeMenuSeparator());
    // User fields count from 1 and their captions from 0. The loop ends at nine or at the last
    // caption, whichever comes first. With the captions "Region", "" and "Team", entries appear
    // for 1 and 3, and data carries "1" and "3": the number of the field, not its place in the
    // menu.
    for (int n = 1; n <= 9 && n <= c.userfieldCaptions.size(); ++n) {
        const QString caption = c.userfieldCaptions[n - 1].trimmed();
        if (!caption.isEmpty())
            m.push_back(radio(entry(c, caption, pmciGroupByUserdef, -1, QString::number(n)), 2,
                              f.GroupBy == KLInvoiceGroupByUserdef(n)));
    }
    m.push_back(KLTreeMenuSeparator());
    // This is a switch of its own, outside the radio group, so it can be on together with any
    // grouping above. The command depends on the present state: while it is on, the entry is
    // checked and carries the Off command.
    TKLTreeMenuItem predecessor = entry(c, QStringLiteral("Basisrechnung"),
                                        f.GroupByPredecessor ? pmciGroupByPredecessorOff : pmciGroupByPredecessorOn);
    predecessor.checked = f.GroupByPredecessor;
    m.push_back(predecessor);
    // Grouping by template is offered just while the template filter lets all entries through,
    // since with the other filters the list holds one kind alone. It switches on and off like the
    // entry before.
    if (f.FilterTemplate == klftAllEntries) {
        TKLTreeMenuItem tmpl = entry(c, QStringLiteral("Vorlage"),
                                     f.GroupByTemplate() ? pmciGroupByTemplateOff : pmciGroupByTemplateOn);
        tmpl.checked = f.GroupByTemplate();
        m.push_back(tmpl);
    }
    for (TKLTreeMenuItem &item : m)
        if (item.radioGroup == 2 && item.checked)
            item.bold = true;   // the default item
    return m;
}

TKLTreeMenu KLInvoiceStatusMenu(const TKLInvoiceMenuContext &c)
{
    const TqvKLTreeInvoiceFilterState s = c.look.filter.FilterInvoiceState;
    // Caption, command and filter value belong together in each call. A wrong value would put the
    // check mark on a different entry than the one whose command set the filter.
    const auto item = [&](const QString &caption, TqvKLTreeInvoicePopupmenuCommand cmd, TqvKLTreeInvoiceFilterState v) {
        return radio(entry(c, caption, cmd), 1, s == v);
    };
    return {item(QStringLiteral("Alle anzeigen"), pmciFilterStatusShowAll, klisAll),
            KLTreeMenuSeparator(),
            item(QStringLiteral("Offene"), pmciFilterStatusUnpayed, klisUnpayed),
            item(QStringLiteral("Fällige"), pmciFilterStatusDue, klisDue),
            item(QStringLiteral("Fällig, ohne Zahlungserinnerung"), pmciFilterStatusWithoutInvoicereminder,
                 klisWithoutInvoiceReminder),
            item(QStringLiteral("Bezahlte"), pmciFilterStatusPayed, klisPayed),
            item(QStringLiteral("Nicht gedruckte"), pmciFilterStatusUnprinted, klisUnprinted),
            item(QStringLiteral("Gedruckte"), pmciFilterStatusPrinted, klisPrinted),
            item(QStringLiteral("Stornierte"), pmciFilterStatusCanceled, klisCanceled),
            item(QStringLiteral("Angemahnte"), pmciFilterStatusInvoicereminder, klisInvoiceReminder)};
}

TKLTreeMenu KLInvoiceDateFilterMenu(const TKLInvoiceMenuContext &c)
{
    // The shared date menu builder hands back plain command numbers, so they are turned into
    // invoice commands here before the check. Both the commands from pmciFilterDateAll on and the
    // current filter come from this list.
    const auto enabled = [&c](int command) {
        return KLInvoiceTreeCheckEnabled(TqvKLTreeInvoicePopupmenuCommand(command), QString(), c.look);
    };
    return KLDocumentDateFilterMenu(pmciFilterDateAll, c.look.filter.FilterDate,
                                    c.look.has(kloeivShowDateFilterUserdefined), enabled);
}

TKLTreeMenu KLInvoiceTemplateFilterMenu(const TKLInvoiceMenuContext &c)
{
    const TqvKLTreeFilterTemplate t = c.look.filter.FilterTemplate;
    // Group 1 is also used by the status menu; the two don't clash because they are built as
    // separate menus.
    return {radio(entry(c, QStringLiteral("Alle anzeigen"), pmciFilterTemplateAll), 1, t == klftAllEntries),
            KLTreeMenuSeparator(),
            radio(entry(c, QStringLiteral("Keine Vorlagen"), pmciFilterTemplateNoTemplates), 1, t == klftNoTemplates),
            radio(entry(c, QStringLiteral("Nur Vorlagen"), pmciFilterTemplateOnlyTemplates), 1,
                  t == klftOnlytemplates)};
}

TKLTreeMenu KLInvoiceExportMenu(const TKLInvoiceMenuContext &c)
{
    TKLTreeMenu m{entry(c, QStringLiteral("Textdatei (.csv)"), pmciExportToCSV, 7),
                  entry(c, QStringLiteral("XML-Datei (.xml)"), pmciExportToXML, 69)};
    // Excel appears just when its use is switched on in the look; the CSV and XML entries don't
    // depend on it.
    if (c.look.useExcel)
        m.push_back(entry(c, QStringLiteral("Excel (.xlsx)"), pmciExportToExcel, 70));
    return m;
}

TKLTreeMenu KLInvoiceNewMenu(const TKLInvoiceMenuContext &c)
{
    // The entry for project items stays in the list and is hidden without its module, so the
    // positions of the others don't shift.
    return {entry(c, QStringLiteral("&Neue Rechnung"), pmciNew, 0),
            KLTreeMenuShown(entry(c, QStringLiteral("Neu aus offenen Projektleistungposten"), pmciNewFromProjectItems, 38),
                            c.look.moduleProjectItems),
            entry(c, QStringLiteral("Neu aus Abrechnungszeitraum"), pmciNewFromDateRange, 74),
            KLTreeMenuSeparator(),
            entry(c, QStringLiteral("Neu aus Vorlage"), pmciNewFromTemplate, 43)};
}

TKLTreeMenu KLInvoiceDropdownMenu(int tag, const TKLInvoiceMenuContext &c)
{
    const bool captions = c.toolbarShowsCaptions;
    // The tag is the command number of the button that opens the menu. An unknown tag yields an
    // empty menu, and the menu for new invoices is the one that gets no header.
    switch (tag) {
    case pmciExportOpenPopupmenu: return KLTreeMenuWithHeader(captions, QStringLiteral("Exportieren"), KLInvoiceExportMenu(c));
    case pmciGroupByOpenPopupmenu: return KLTreeMenuWithHeader(captions, QStringLiteral("&Gruppierung"), KLInvoiceGroupByMenu(c));
    case pmciFilterDateOpenPopupmenu:
        return KLTreeMenuWithHeader(captions, QStringLiteral("Datumsfilter"), KLInvoiceDateFilterMenu(c));
    case pmciNewOpenPopupmenu: return KLInvoiceNewMenu(c);
    case pmciFilterTemplatesOpenPopupmenu:
        return KLTreeMenuWithHeader(captions, QStringLiteral("Vorlagen"), KLInvoiceTemplateFilterMenu(c));
    case pmciFilterStatusOpenPopupmenu:
        return KLTreeMenuWithHeader(captions, QStringLiteral("Filter nach Status"), KLInvoiceStatusMenu(c));
    default: return {};
    }
}

TKLTreeMenu KLInvoicePopupMenu(const TKLInvoiceMenuContext &c)
{
    const TKLInvoiceTreeLook &l = c.look;
    const bool ro = l.readOnly;
    TKLTreeMenu m;
    // On a project or client group row the menu starts with opening that record, shown with the
    // matching right and outside read-only mode. The entries for new invoices and for the list
    // still follow.
    if (l.focused && l.focused->Nodetype == ntivProject) {
        m.push_back(KLTreeMenuShown(KLTreeMenuBold(entry(c, QStringLiteral("Projekt öffnen"), pmciEditProject, 2)),
                                    l.holds(ir::Project) && !ro));
        m.push_back(KLTreeMenuSeparator());
    } else if (l.focused && l.focused->Nodetype == ntivClient) {
        m.push_back(KLTreeMenuShown(KLTreeMenuBold(entry(c, QStringLiteral("Kunde öffnen"), pmciEditClient, 2)),
                                    l.holds(ir::Client) && !ro));
        m.push_back(KLTreeMenuSeparator());
    }
    // This flag guards the later reads of l.focused, which may be null when no row has the focus.
    const bool invoice = l.focusedIsInvoice();
    if (invoice) {
        m.push_back(shownBy(c, KLTreeMenuBold(entry(c, QStringLiteral("&Bearbeiten"), pmciEdit, 2))));
        m.push_back(shownBy(c, entry(c, QStringLiteral("&Anzeigen"), pmciPreview, 18)));
        m.push_back(shownBy(c, entry(c, QStringLiteral("PDF-Export"), pmciPDFExport, 72)));
        m.push_back(shownBy(c, entry(c, QStringLiteral("Per E-Mail senden"), pmciSendByEmail, 8)));
        m.push_back(shownBy(c, entry(c, QStringLiteral("Per E-Mail an DATEV-Upload senden"), pmciSendToDATEV, 8)));
        // The caption follows the selection: three selected invoices give "3 Rechnungen drucken",
        // one gives "Rechnung drucken".
        const QString print = l.selectedInvoiceCount > 1
                                  ? QStringLiteral("%1 Rechnungen drucken").arg(l.selectedInvoiceCount)
                                  : QStringLiteral("Rechnung drucken");
        m.push_back(shownBy(c, entry(c, print, pmciPrintInvoice, 3)));
        m.push_back(shownBy(c, entry(c, QStringLiteral("XML-Export"), pmciXMLExport, 69)));
        m.push_back(shownBy(c, entry(c, QStringLiteral("ZUGFeRD-Export"), pmciZugferdExport, 72)));
        // The separator depends on the visibility of the print entry, tested with the same check
        // that shownBy uses.
        if (KLInvoiceTreeCheckVisible(pmciPrintInvoice, QString(), l))
            m.push_back(KLTreeMenuSeparator());
    }
    // One condition governs the four entries that create something: new invoice, further partial
    // invoice, duplicate and template.
    const bool create = l.holds(ir::Create) && !ro;
    m.push_back(KLTreeMenuShown(entry(c, QStringLiteral("&Neue Rechnung\t\t") + c.insertKeyName, pmciNew, 0), create));
    // A further partial invoice needs exactly one selected invoice that is itself a first or later
    // partial one. The test of invoice has to stand before the reads of l.focused, as && stops
    // there when no invoice has the focus.
    m.push_back(KLTreeMenuShown(entry(c, QStringLiteral("Weitere Abschlagsrechnung"), pmciNewFromPredecessor, 0),
                                create && l.selectedInvoiceCount == 1 && invoice
                                    && (l.focused->invoicetype == klivtFirstPartial
                                        || l.focused->invoicetype == klivtPartial)));
    if (invoice) {
        const bool edit = l.holds(ir::Edit) && !ro;
        // A date of zero means that it was never set, so any other value counts as paid or
        // cancelled.
        const bool paid = double(l.focused->date_payed) != 0;
        const bool cancelled = double(l.focused->date_canceled) != 0;
        m.push_back(KLTreeMenuShown(entry(c, QStringLiteral("&Löschen\t\t\t") + c.deleteKeyName, pmciDelete, 1),
                                    l.holds(ir::Delete) && !ro));
        m.push_back(KLTreeMenuSeparator());
        // Just one of the two payment entries is added, chosen by the focused invoice, even when
        // several are selected.
        m.push_back(paid ? shownBy(c, entry(c, QStringLiteral("Als \"nicht bezahlt\" markieren"), pmciMarkNotPayed, 266))
                         : shownBy(c, entry(c, QStringLiteral("Als Bezahlt markieren"), pmciMarkPayed, 23)));
        m.push_back(entry(c, QStringLiteral("Zahlungserinnerung verschicken"), pmciSendInvoiceReminder, 24));
        // Both cancel entries are added with opposite conditions, so one at most is shown; without
        // the edit right or in read-only mode neither is.
        m.push_back(KLTreeMenuShown(entry(c, QStringLiteral("Stornieren"), pmciCancelInvoice, 12), edit && !cancelled));
        m.push_back(KLTreeMenuShown(entry(c, QStringLiteral("Stornierung aufheben"), pmciUncancelInvoice, 12),
                                    edit && cancelled));
        m.push_back(KLTreeMenuShown(entry(c, QStringLiteral("Interne Notiz ändern"), pmciChangeComment, 48), edit));
    }
    // Without a toolbar the status filter would be out of reach, so the popup carries it as a
    // submenu. It is left out while the list shows templates alone.
    if (!c.hasToolbar && l.filter.FilterTemplate != klftOnlytemplates) {
        m.push_back(KLTreeMenuSeparator());
        m.push_back(KLTreeMenuSubmenu(QStringLiteral("Statusfilter"), 35, KLInvoiceStatusMenu(c)));
    }
    if (invoice) {
        // The reminder entry depends on three things at once: the right, a list that isn't
        // read-only, and the reminders module.
        m.push_back(separatorBefore(KLTreeMenuShown(entry(c, QStringLiteral("Erinnerung hinzufügen\tStrg+R"),
                                                          pmciReminderAdd, 149),
                                                    l.holds(ir::Reminder) && !ro && l.moduleReminders)));
        m.push_back(KLTreeMenuShown(entry(c, QStringLiteral("Rechnung duplizieren\tStrg+D"), pmciDuplicate, 43), create));
        m.push_back(KLTreeMenuShown(entry(c, QStringLiteral("Vorlage erstellen"), pmciNewTemplateFromInvoice, 43), create));
    }
    // Unlike the export dropdown, this entry also tests the rights to view and export and the
    // option that disables exporting.
    m.push_back(separatorBefore(
        KLTreeMenuShown(entry(c, QStringLiteral("Export nach Excel"), pmciExportToExcel, 70),
                        l.holds(ir::View) && l.holds(ir::Export) && !l.has(klopActionDisabledExport) && l.useExcel)));
    // This prints the list itself, under pmciPrint; the invoices are printed by pmciPrintInvoice
    // further up. Read-only mode doesn't hide it.
    m.push_back(separatorBefore(KLTreeMenuShown(entry(c, QStringLiteral("Liste &drucken\t\tStrg+P"), pmciPrint, 3),
                                                l.holds(ir::View) && !l.has(klopActionDisabledPrint))));
    // Tidying works on the finished menu and has to stay the last step, since an entry or
    // separator added after it would be missed.
    KLTidyTreeMenu(m);
    return m;
}

} // namespace kl
