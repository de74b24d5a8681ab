/*
 * Builds the quote list's menus as data, to be turned into widgets elsewhere. The small helpers
 * form single entries, the functions after them form one menu each, KLQuoteDropdownMenu picks one
 * of these by the button's tag, and KLQuotePopupMenu puts together the menu for the focused row.
 * All of them only read the context, so a menu reflects the rights, filters and focus of the
 * moment it was built and must be built anew after a change. Whether an entry is enabled comes
 * from KLQuoteTreeCheckEnabled; whether it is shown is decided separately from rights, read-only
 * state and the kind of row.
 */
#include "quotecommandsmenus.h"

#include "documentlistcommands.h"

namespace kl {

namespace qr = quotetreerights;

namespace {

// The enabled state depends on the command and the look alone. The data are not part of the check,
// so the entries for the user fields, which share one command, are enabled or disabled together.
TKLTreeMenuItem entry(const TKLQuoteMenuContext &c, const QString &caption, TqvKLTreeQuotePopupmenuCommand command,
                      int image = -1, const QString &data = QString())
{
    return KLTreeMenuEntry(caption, int(command), image, data, KLQuoteTreeCheckEnabled(command, QString(), c.look));
}

// An entry that is always enabled (the "new" drop-down).
TKLTreeMenuItem plain(const QString &caption, TqvKLTreeQuotePopupmenuCommand command, int image)
{
    return KLTreeMenuEntry(caption, int(command), image, QString(), true);
}

// Works on its own copy of the item and returns it. Entries with the same group number form one
// choice, and the current one is both checked and bold.
TKLTreeMenuItem radio(TKLTreeMenuItem item, int group, bool checked)
{
    item.radioGroup = group;
    item.checked = checked;
    item.bold = checked;
    return item;
}

// Ties the separator to the entry itself, where KLTreeMenuSeparator adds an item of its own.
TKLTreeMenuItem separatorBefore(TKLTreeMenuItem item)
{
    item.separatorBefore = true;
    return item;
}

} // namespace

// All groupings share radio group 2, including the user fields, so they are one single choice.
// Grouping by client is missing altogether without the clients module.
TKLTreeMenu KLQuoteGroupByMenu(const TKLQuoteMenuContext &c)
{
    const TKLQuotesFilter &f = c.look.filter;
    TKLTreeMenu m{radio(entry(c, QStringLiteral("&Keine"), pmcqGroupByNone), 2, f.GroupBy == klgbqNone),
                  KLTreeMenuSeparator()};
    if (c.look.moduleClients)
        m.push_back(radio(entry(c, QStringLiteral("Kunde"), pmcqGroupByClient), 2, f.GroupBy == klgbqClient));
    m.push_back(radio(entry(c, QStringLiteral("Monat geschrieben"), pmcqGroupByMonthQuote), 2,
                      f.GroupBy == klgbqMonthQuote));
    m.push_back(radio(entry(c, QStringLiteral("Status"), pmcqGroupByState), 2, f.GroupBy == klgbqState));
    m.push_back(KLTreeMenuSeparator());
    // Field numbers start at 1, the caption list at 0. With the captions "Region", "" and
    // "Branche" the entries are numbers 1 and 3: a blank caption is passed over, but the later
    // fields keep their number, which travels as the entry's data.
    for (int n = 1; n <= 10 && n <= c.userfieldCaptions.size(); ++n) {
        const QString caption = c.userfieldCaptions[n - 1].trimmed();
        if (!caption.isEmpty())
            m.push_back(radio(entry(c, caption, pmcqGroupByUserdef, -1, QString::number(n)), 2,
                              f.GroupBy == KLQuoteGroupByUserdef(n)));
    }
    // Offered only while templates and quotes are listed together; under the other template
    // filters the entry is left out.
    if (f.FilterTemplate == klftAllEntries) {
        m.push_back(KLTreeMenuSeparator());
        // The entry is a switch: it carries the command for the opposite of the stored setting, so
        // a click while grouping is on sends the "off" command.
        TKLTreeMenuItem tmpl = entry(c, QStringLiteral("Vorlage"),
                                     f.StoredGroupByTemplate ? pmcqGroupByTemplateOff : pmcqGroupByTemplateOn);
        // Only a check mark, no radio group, because this setting holds alongside the grouping
        // chosen above.
        tmpl.checked = f.StoredGroupByTemplate;
        m.push_back(tmpl);
    }
    // Has to come last: without user fields the separators above end up side by side or at the end
    // of the menu.
    KLTidyTreeMenu(m);
    return m;
}

TKLTreeMenu KLQuoteStatusMenu(const TKLQuoteMenuContext &c)
{
    const TqvKLTreeQuoteFilterState s = c.look.filter.FilterQuoteState;
    // Keeps caption, command and filter value of an entry together; the entry whose value equals
    // the current filter is the one marked.
    const auto item = [&](const QString &caption, TqvKLTreeQuotePopupmenuCommand cmd, TqvKLTreeQuoteFilterState v) {
        return radio(entry(c, caption, cmd), 1, s == v);
    };
    return {item(QStringLiteral("Alle anzeigen"), pmcqFilterStatusShowAll, klqfsAll),
            KLTreeMenuSeparator(),
            item(QStringLiteral("In Bearbeitung"), pmcqFilterStatusProcessing, klqfsProcessing),
            item(QStringLiteral("Angeboten"), pmcqFilterStatusSent, klqfsSent),
            item(QStringLiteral("Angenommen"), pmcqFilterStatusAccepted, klqfsAccepted),
            item(QStringLiteral("Abgelehnt"), pmcqFilterStatusDeclined, klqfsDeclined),
            item(QStringLiteral("Abgeschlossene"), pmcqFilterStatusFinished, klqfsFinished),
            KLTreeMenuSeparator(),
            item(QStringLiteral("Nicht gedruckte"), pmcqFilterStatusUnprinted, klqfsUnprinted),
            item(QStringLiteral("Gedruckte"), pmcqFilterStatusPrinted, klqfsPrinted)};
}

TKLTreeMenu KLQuoteDateFilterMenu(const TKLQuoteMenuContext &c)
{
    // The shared date menu asks with plain int commands, so they are cast back to the quote
    // commands before the check.
    const auto enabled = [&c](int command) {
        return KLQuoteTreeCheckEnabled(TqvKLTreeQuotePopupmenuCommand(command), QString(), c.look);
    };
    return KLDocumentDateFilterMenu(pmcqFilterDateAll, c.look.filter.FilterDate,
                                    c.look.has(TqvKLTreeQuotesOptionExt::kloeivShowDateFilterUserdefined), enabled);
}

TKLTreeMenu KLQuoteTemplateFilterMenu(const TKLQuoteMenuContext &c)
{
    const TqvKLTreeFilterTemplate t = c.look.filter.FilterTemplate;
    return {radio(entry(c, QStringLiteral("Alle anzeigen"), pmcqFilterTemplateAll), 1, t == klftAllEntries),
            KLTreeMenuSeparator(),
            radio(entry(c, QStringLiteral("Keine Vorlagen"), pmcqFilterTemplateNoTemplates), 1, t == klftNoTemplates),
            radio(entry(c, QStringLiteral("Nur Vorlagen"), pmcqFilterTemplateOnlyTemplates), 1,
                  t == klftOnlytemplates)};
}

TKLTreeMenu KLQuoteExportMenu(const TKLQuoteMenuContext &c)
{
    TKLTreeMenu m{entry(c, QStringLiteral("Textdatei (.csv)"), pmcqExportToCSV, 7),
                  entry(c, QStringLiteral("XML-Datei (.xml)"), pmcqExportToXML, 69)};
    // Without Excel the entry is left out, not just disabled.
    if (c.look.useExcel)
        m.push_back(entry(c, QStringLiteral("Excel (.xlsx)"), pmcqExportToExcel, 70));
    return m;
}

// Needs nothing from the context, since its entries are always enabled; the parameter keeps the
// signature like that of the other builders.
TKLTreeMenu KLQuoteNewMenu(const TKLQuoteMenuContext &)
{
    return {plain(QStringLiteral("&Neues Angebot"), pmcqNew, 0), plain(QStringLiteral("Neu aus Projekt"), pmcqNewFromProject, 0),
            KLTreeMenuSeparator(), plain(QStringLiteral("Neu aus Vorlage"), pmcqNewFromTemplate, 43)};
}

// All menus but the one for new quotes get a header, which is told whether the toolbar shows
// captions. An unknown tag gives an empty menu.
TKLTreeMenu KLQuoteDropdownMenu(int tag, const TKLQuoteMenuContext &c)
{
    const bool captions = c.toolbarShowsCaptions;
    switch (tag) {
    case pmcqExportOpenPopupmenu: return KLTreeMenuWithHeader(captions, QStringLiteral("Exportieren"), KLQuoteExportMenu(c));
    case pmcqGroupByOpenPopupmenu:
        return KLTreeMenuWithHeader(captions, QStringLiteral("&Gruppierung"), KLQuoteGroupByMenu(c));
    case pmcqFilterDateOpenPopupmenu:
        return KLTreeMenuWithHeader(captions, QStringLiteral("Datumsfilter"), KLQuoteDateFilterMenu(c));
    case pmcqNewOpenPopupmenu: return KLQuoteNewMenu(c);
    case pmcqFilterTemplatesOpenPopupmenu:
        return KLTreeMenuWithHeader(captions, QStringLiteral("Filter Vorlagen"), KLQuoteTemplateFilterMenu(c));
    case pmcqFilterStatusOpenPopupmenu:
        return KLTreeMenuWithHeader(captions, QStringLiteral("Filter nach Status"), KLQuoteStatusMenu(c));
    default: return {};
    }
}

// Goes from the focused row to the whole list: first what opens the row, then what changes or
// converts a quote, last the export and print of the list. Without a focused row only the general
// entries are added.
TKLTreeMenu KLQuotePopupMenu(const TKLQuoteMenuContext &c)
{
    const TKLQuoteTreeLook &l = c.look;
    const bool ro = l.readOnly;
    TKLTreeMenu m;
    // Rows for a project or a client start with a bold entry that opens that object; it needs the
    // matching right and a list that is not read-only.
    if (l.focused && l.focused->Nodetype == ntqProject) {
        m.push_back(KLTreeMenuShown(KLTreeMenuBold(entry(c, QStringLiteral("Projekt öffnen"), pmcqEditProject, 2)),
                                    l.holds(qr::Project) && !ro));
        m.push_back(KLTreeMenuSeparator());
    } else if (l.focused && l.focused->Nodetype == ntqClient) {
        m.push_back(KLTreeMenuShown(KLTreeMenuBold(entry(c, QStringLiteral("Kunde öffnen"), pmcqEditClient, 2)),
                                    l.holds(qr::Client) && !ro));
        m.push_back(KLTreeMenuSeparator());
    }
    const bool quote = l.focusedIsQuote();
    // The test of quote comes first, so the focused record is read only when there is one.
    const bool istemplate = quote && l.focused->istemplate;
    const bool view = l.holds(qr::View) && !ro;
    if (quote) {
        // Either right is enough here: who may only view a quote can still open it.
        m.push_back(KLTreeMenuShown(KLTreeMenuBold(entry(c, QStringLiteral("&Bearbeiten"), pmcqEdit, 2)),
                                    (l.holds(qr::Edit) || l.holds(qr::View)) && !ro));
        m.push_back(KLTreeMenuShown(entry(c, QStringLiteral("&Anzeigen"), pmcqPreview, 18), view));
        m.push_back(KLTreeMenuShown(entry(c, QStringLiteral("Angebot drucken"), pmcqPrintQuote, 3), view));
        m.push_back(KLTreeMenuSeparator());
    }
    // Used for three entries: new quote, duplicate, and template from quote. All of them add a
    // record, so they share one condition.
    const bool create = l.holds(qr::Create) && !ro;
    // Stands outside the quote block, so it is there for every kind of row and also without a
    // focus. The tabs set the key name apart from the caption.
    m.push_back(KLTreeMenuShown(entry(c, QStringLiteral("&Neues Angebot\t\t") + c.insertKeyName, pmcqNew, 0), create));
    if (quote) {
        m.push_back(KLTreeMenuShown(entry(c, QStringLiteral("&Löschen\t\t\t") + c.deleteKeyName, pmcqDelete, 1),
                                    l.holds(qr::Delete) && !ro));
        m.push_back(KLTreeMenuSeparator());
        // Templates have no state to set, so the whole sub-menu is left out for them.
        if (!istemplate) {
            const bool edit = l.holds(qr::Edit) && !ro;
            m.push_back(KLTreeMenuSubmenu(
                QStringLiteral("Status setzen"), 145,
                {KLTreeMenuShown(entry(c, QStringLiteral("In Bearbeitung"), pmcqMarkProcessing, 2), edit),
                 KLTreeMenuShown(entry(c, QStringLiteral("Angeboten"), pmcqMarkSent, 48), edit),
                 KLTreeMenuShown(entry(c, QStringLiteral("Angenommen"), pmcqMarkAccepted, 11), edit),
                 KLTreeMenuShown(entry(c, QStringLiteral("Abgelehnt"), pmcqMarkDeclined, 12), edit),
                 KLTreeMenuShown(entry(c, QStringLiteral("Abgeschlossen"), pmcqMarkFinished, 188), edit)}));
        }
        // For a template this entry and the next are added but not shown, while the order
        // confirmation further down is not added at all.
        m.push_back(separatorBefore(KLTreeMenuShown(
            entry(c, QStringLiteral("Rechnung erzeugen"), pmcqConvertToInvoice, 19), l.holds(qr::CreateInvoice) && !ro && !istemplate)));
        m.push_back(separatorBefore(KLTreeMenuShown(entry(c, QStringLiteral("Projektstruktur erzeugen"),
                                                          pmcqConvertToProject, 212),
                                                    l.holds(qr::CreateProject) && !ro && !istemplate)));
        if (!istemplate)
            m.push_back(separatorBefore(
                entry(c, QStringLiteral("Auftragsbestätigung drucken"), pmcqPrintOrderConfirmation, 245)));
    }
    // Brings the status filter into this menu when there is no toolbar to offer it. It is dropped
    // while only templates are listed.
    if (!c.hasToolbar && l.filter.FilterTemplate != klftOnlytemplates) {
        m.push_back(KLTreeMenuSeparator());
        m.push_back(KLTreeMenuSubmenu(QStringLiteral("Statusfilter"), 35, KLQuoteStatusMenu(c)));
    }
    if (quote) {
        // Besides the right, the reminders module must be present, and templates get no reminders.
        m.push_back(separatorBefore(KLTreeMenuShown(entry(c, QStringLiteral("Erinnerung hinzufügen\tStrg+R"),
                                                          pmcqReminderAdd, 149),
                                                    l.holds(qr::Reminder) && !ro && l.moduleReminders && !istemplate)));
        m.push_back(KLTreeMenuShown(entry(c, QStringLiteral("Angebot duplizieren\tStrg+D"), pmcqDuplicate, 43), create));
        m.push_back(KLTreeMenuShown(entry(c, QStringLiteral("Vorlage erstellen"), pmcqNewTemplateFromQuote, 43), create));
    }
    // Read-only does not matter for export and list print, because neither changes a quote. The
    // export needs the rights to view and to export, Excel, and a list that has not switched the
    // action off.
    m.push_back(separatorBefore(
        KLTreeMenuShown(entry(c, QStringLiteral("Export nach Excel"), pmcqExportToExcel, 70),
                        l.holds(qr::View) && l.holds(qr::Export) && !l.has(klopActionDisabledExport) && l.useExcel)));
    m.push_back(separatorBefore(KLTreeMenuShown(entry(c, QStringLiteral("Liste &drucken\t\tStrg+P"), pmcqPrint, 3),
                                                l.holds(qr::View) && !l.has(klopActionDisabledPrint))));
    // Must stay the last step, since the conditional parts above can leave separators next to each
    // other or at an end.
    KLTidyTreeMenu(m);
    return m;
}

} // namespace kl
