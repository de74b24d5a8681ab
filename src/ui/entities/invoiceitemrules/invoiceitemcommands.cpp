/*
 * Decides what can be done with an invoice item list and offers it as plain data for buttons and
 * menus. The session's rights and modules are gathered into an env, which the caller's state
 * carries along with frame options, focus and selection; the rule functions read that state
 * together with the model and change neither. The menu builders send their entries through the
 * same enabled rule, so a menu is a snapshot that has to be built again when focus, selection or
 * settings change. Picking an entry yields its code, and for sum-up modes a data string, which
 * InvoiceItemsRunSettingCommand applies to the model if it concerns a setting. The flags it
 * returns tell the caller what to read again.
 */
#include "invoiceitemcommands.h"

#include "datefilterbutton.h"
#include "guidkeys.h"
#include "invoiceitemposting.h"
#include "klcurrentuser.h"
#include "rights.h"
#include "rightsfilters.h"
#include "sysconfiguration.h"

using namespace Qt::Literals::StringLiterals;

namespace kl {

namespace {

// An invalid position, such as no focused line, becomes nullptr here. The predicates below accept
// nullptr and answer false, so callers can chain them without a check of their own.
const TKLInvoiceItemLine *cmdLineAt(const TKLInvoiceItemListModel &m, const TKLInvoiceItemPos &pos)
{
    return pos.valid() ? m.At(pos) : nullptr;
}

bool cmdIsItemLine(const TKLInvoiceItemLine *line)
{
    return line && line->rec.Nodetype == ntiiInvoiceItem;
}

// Both kinds of open-time total count here: the grand total and the single total. The context
// menu's entry for viewing time stamps is narrower and tests for the single total alone.
bool cmdIsOpenTime(const TKLInvoiceItemLine *line)
{
    return line && (line->rec.Nodetype == ntiiTimestampGrandTotal || line->rec.Nodetype == ntiiTimestampTotal);
}

// Compares the line's catalogue key with one fixed key and does not look at Nodetype. Callers that
// need a real invoice item have to test that as well, as the date range rule does through hasKey.
bool cmdIsBillingPeriodLine(const TKLInvoiceItemLine *line)
{
    return line && KLSameKey(line->rec.catalogitem_nr, QString::fromUtf16(KLInvoiceItemBillingPeriodItem));
}

bool cmdHasProjectItem(const TKLInvoiceItemLine *line)
{
    // A missing link comes in two forms, an empty key and the fixed KLInvoiceItemNoProjectItem
    // key, and both have to be ruled out before the linked item can be offered for opening.
    return line && !line->rec.projectitem_nr.isEmpty()
           && !KLSameKey(line->rec.projectitem_nr, QString::fromUtf16(KLInvoiceItemNoProjectItem));
}

// The edit right, the frame option off and the list writable.
bool cmdMayChange(const TKLInvoiceItemListModel &m, const TKLInvoiceItemsCommandState &s, bool disabledOption)
{
    return m.Env().mayEdit && !disabledOption && !s.readOnly;
}

// The edit right or the view right is enough for output. The list must also have been read and
// hold at least one line; the count takes lines of whatever Nodetype, so a single one satisfies
// it.
bool cmdMayOutput(const TKLInvoiceItemListModel &m, const TKLInvoiceItemsCommandState &s)
{
    return (m.Env().mayEdit || s.env.rightView) && s.hasRead && KLInvoiceItemsNodeCount(m) > 0;
}

// Builds an entry whose enabled flag comes from InvoiceItemsCheckEnabled for the same code, so
// menus and toolbar cannot disagree. The image default of -1 is for entries without a picture.
TKLTreeMenuItem cmdEntry(const TKLInvoiceItemListModel &m, const TKLInvoiceItemsCommandState &s, const QString &caption,
                      int code, int image = -1, const QString &data = QString())
{
    return KLTreeMenuEntry(caption, code, image, data, InvoiceItemsCheckEnabled(m, code, s));
}

// Works on its own copy of the entry and returns it. The group number ties entries together that
// exclude each other, and the current choice is shown both checked and bold.
TKLTreeMenuItem cmdRadio(TKLTreeMenuItem item, int group, bool checked)
{
    item.radioGroup = group;
    item.checked = checked;
    item.bold = checked;
    return item;
}

} // namespace

TKLInvoiceItemsCommandEnv KLInvoiceItemsCommandEnvFromSession()
{
    TKLInvoiceItemsCommandEnv env;
    env.rightView = KLHasRight(QString::fromUtf16(KLRightInvoicesView));
    env.rightPrint = KLHasRight(QString::fromUtf16(KLRightInvoicePrint));
    env.rightCreateProjectItem = KLHasRight(QString::fromUtf16(KLRightProjectItemCreate));
    env.rightClientsView = KLHasRight(QString::fromUtf16(KLRightClientsView));
    env.rightTasksView = KLHasRight(QString::fromUtf16(KLRightTasksView));
    env.rightActivitiesView = KLHasRight(QString::fromUtf16(KLRightActivitiesView));
    env.rightPriceListsView = KLHasRight(QString::fromUtf16(KLRightPriceListsView));
    // Without a system configuration the module fields keep the defaults of the struct: clients
    // and tasks active, project items inactive and no DATEV address.
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        env.moduleProjectItems = sys->ModuleActiveProjectItems;
        env.moduleClients = sys->ModuleActiveClients;
        env.moduleTodo = sys->ModuleActiveTodo;
        // Trimming makes an address of blanks alone count as not set, so the DATEV command is then
        // not offered.
        env.datevEmail = !sys->company_datev_email.trimmed().isEmpty();
    }
    env.singleUser = KLIsSingleUser();
    env.pricetablesActive = IsPricetablesActive();
    return env;
}

bool KLInvoiceItemsHasTimeItems(const TKLInvoiceItemListModel &model)
{
    // Looks at the root lines only, not at their children, and passes over lines marked as
    // deleted, which therefore no longer keep the button for included times visible.
    for (const TKLInvoiceItemLine &line : model.Lines())
        if (line.rec.Nodetype == ntiiInvoiceItem && !line.rec.nodedeleted && IsInvoiceBillingLine(line.rec))
            return true;
    return false;
}

bool KLInvoiceItemsHasUnsavedTimeItems(const TKLInvoiceItemListModel &model)
{
    // Uses the same filter as KLInvoiceItemsHasTimeItems, then asks whether the line's times are
    // still pending: either its date range is not saved, or DateRangeLinks holds an entry for it.
    // The key is upper-cased for that lookup, so entries have to be stored under upper-case keys
    // to be found.
    for (const TKLInvoiceItemLine &line : model.Lines())
        if (line.rec.Nodetype == ntiiInvoiceItem && !line.rec.nodedeleted && IsInvoiceBillingLine(line.rec)
            && (!line.rec.daterange_saved || model.DateRangeLinks.contains(line.rec.invoiceitem_nr.toUpper())))
            return true;
    return false;
}

bool KLInvoiceItemsRootHasChildren(const TKLInvoiceItemListModel &model)
{
    for (const TKLInvoiceItemLine &line : model.Lines())
        if (!line.children.empty())
            return true;
    return false;
}

int KLInvoiceItemsNodeCount(const TKLInvoiceItemListModel &model)
{
    // Counts each root line plus its direct children, whether expanded or not. Three roots with 2,
    // 0 and 1 children give 3 + 1 + 2 = 6.
    int n = 0;
    for (const TKLInvoiceItemLine &line : model.Lines())
        n += 1 + int(line.children.size());
    return n;
}

bool InvoiceItemsCheckEnabled(const TKLInvoiceItemListModel &m, int code, const TKLInvoiceItemsCommandState &s)
{
    if (!s.enabled)
        return false;
    const TKLInvoiceItemLine *line = cmdLineAt(m, s.focused);
    // hasKey implies that line is not null. The cases below rely on this and test hasKey before
    // they read line->rec, so the order of those conditions must stay.
    const bool hasKey = cmdIsItemLine(line) && !line->rec.invoiceitem_nr.isEmpty();
    // New items need something to belong to: an invoice, a client, or a list that is set to work
    // without a master.
    const bool hasMaster = !m.MasterInvoice_Nr.isEmpty() || !m.MasterClient_Nr.isEmpty() || m.DisplayDataWithoutMaster;
    // Only a root invoice item can change its place: child is below 0 for a root line. Partial
    // payments and deleted lines stay where they are. As with hasKey, a true result guarantees a
    // line that is not null.
    const auto movable = [&] {
        return cmdIsItemLine(line) && s.focused.child < 0 && line->rec.itemtype != kliiElementPartialPayment
               && !line->rec.nodedeleted;
    };
    switch (code) {
    case pmciiNew:
    case pmciiNewFromCatalog:
        return cmdMayChange(m, s, s.disabledNew) && hasMaster;
    case pmciiNewFromOpenProjectItems:
        return s.env.moduleProjectItems && s.env.rightCreateProjectItem;
    case pmciiNewFromOpenTimesAutomatic:
        // This command works on the focused open-time total, so unlike the other ways to add items
        // it asks for that line instead of a master.
        return cmdMayChange(m, s, s.disabledNew) && cmdIsOpenTime(line);
    case pmciiNewFromClipboard:
        return cmdMayChange(m, s, s.disabledNew) && hasMaster && s.clipboardHasItems;
    case pmciiEditDateRange:
        return cmdMayChange(m, s, s.disabledEdit) && hasKey && cmdIsBillingPeriodLine(line);
    case pmciiEditProjectItem:
        return cmdMayChange(m, s, s.disabledEdit) && hasKey && cmdHasProjectItem(line);
    case pmciiDelete:
        return cmdMayChange(m, s, s.disabledDelete) && hasKey && !line->rec.nodedeleted;
    case pmciiAddComment:
        // Either exactly one line is selected, or the focus is on a comment line itself; in the
        // second case the selection count does not matter.
        return s.selectedCount == 1 || (line && line->rec.Nodetype == ntiiInvoiceItemComment);
    case pmciiShowIncludedTimes:
        // The button needs billed times that are all tied to their lines. One pending line is
        // enough to disable it, while InvoiceItemsCheckVisible still shows it.
        return KLInvoiceItemsHasTimeItems(m) && !KLInvoiceItemsHasUnsavedTimeItems(m);
    case pmciiOpenTimesSumUpModePopupmenu:
    case pmciiOpenTimesDateOpenPopupmenu:
        // The period and sum-up drop-downs make sense only while open times are displayed. Beyond
        // that they follow the rule of the toggle itself, so a change to that case applies to them
        // as well.
        return m.OptionsExt().contains(kloeiiShowOpenTimestamps)
               && InvoiceItemsCheckEnabled(m, pmciiShowOpenTimesToggle, s);
    case pmciiOrderPosUp:
        // The first root line (root 0) has nothing above it. The stored order number must also be
        // above 1, so a line with orderpos_intern 1 cannot move up even when other rows stand
        // before it.
        return movable() && s.focused.root > 0 && line->rec.orderpos_intern > 1;
    case pmciiOrderPosDown: {
        if (!movable())
            return false;
        // Moving down means changing places with the next root line, which has to be an invoice
        // item too. An open-time total below the last item therefore stops it from moving any
        // further.
        const TKLInvoiceItemLine *next = cmdLineAt(m, {s.focused.root + 1, -1});
        return cmdIsItemLine(next);
    }
    case pmciiShowOpenTimesToggle:
        return cmdMayChange(m, s, s.disabledNew);
    case pmciiDuplicate:
        // No disabled option is consulted here, only the edit right and the read-only state.
        // Exactly one line must be selected, and a partial payment cannot be copied.
        return m.Env().mayEdit && !s.readOnly && hasKey && s.selectedCount == 1
               && line->rec.itemtype != kliiElementPartialPayment;
    case pmciiMerge:
        // Merging needs at least two selected lines: a count of 1 gives false, 2 gives true.
        return s.selectedCount > 1;
    case pmciiCopyToInvoiceSubject:
        return s.selectedCount == 1;
    case pmciiPrintInvoice:
    case pmciiPDFExportInvoice:
        // An XRechnung is issued as XML, so printing and PDF are closed to it, while preview,
        // e-mail and the DATEV upload depend on the general output rule alone.
        return cmdMayOutput(m, s) && m.invoiceoutputtype() != kliotXRechnung;
    case pmciiPreviewInvoice:
    case pmciiEmailInvoice:
    case pmciiSendToDatev:
        return cmdMayOutput(m, s);
    case pmciiXRechnungExportInvoice:
        return cmdMayOutput(m, s) && m.invoiceoutputtype() == kliotXRechnung;
    case pmciiZugferdExportInvoice:
        return cmdMayOutput(m, s) && m.invoiceoutputtype() == kliotZugferd;
    case pmciiCollapseAll:
        return s.anyExpanded;
    case pmciiExpandAll:
        return KLInvoiceItemsNodeCount(m) > 1 && KLInvoiceItemsRootHasChildren(m);
    default:
        // Codes without a case, such as grouping or adding a title, are enabled whenever the list
        // is. A new code that needs a right or a focused line must get its own case above, or it
        // will run without one.
        return true;
    }
}

// Visibility follows rights, options and output type, not the focused line, so buttons do not come
// and go as the focus moves. Whether a shown button can be pressed is left to
// InvoiceItemsCheckEnabled.
bool InvoiceItemsCheckVisible(const TKLInvoiceItemListModel &m, int code, const TKLInvoiceItemsCommandState &s)
{
    const TKLInvoiceOutputType out = m.invoiceoutputtype();
    // Once OpenTimesHaveBeenAdded is set, the toggle for open times and its two drop-downs
    // disappear together.
    const bool openTimesShown = !m.OpenTimesHaveBeenAdded;
    switch (code) {
    case pmciiXRechnungExportInvoice: return out == kliotXRechnung;
    case pmciiZugferdExportInvoice: return out == kliotZugferd;
    // Together with the two cases above, exactly one export button is visible for an output type:
    // XML for XRechnung, ZUGFeRD for ZUGFeRD and PDF for the rest.
    case pmciiPDFExportInvoice: return out != kliotXRechnung && out != kliotZugferd;
    case pmciiShowIncludedTimes: return KLInvoiceItemsHasTimeItems(m);
    case pmciiPrintOptionsOpenPopupMenu: return true;
    case pmciiShowOpenTimesToggle:
    case pmciiOpenTimesDateOpenPopupmenu:
    case pmciiOpenTimesSumUpModePopupmenu: return openTimesShown;
    case pmciiCollapseAll:
    case pmciiExpandAll: return KLInvoiceItemsRootHasChildren(m);
    case pmciiOrderPosUp:
    case pmciiOrderPosDown: return m.Env().mayEdit && !s.readOnly;
    case pmciiNewOpenPopupmenu:
    case pmciiNew:
    case pmciiNewFromCatalog:
    case pmciiNewFromClipboard: return cmdMayChange(m, s, s.disabledNew);
    case pmciiEditDateRange: return cmdMayChange(m, s, s.disabledEdit);
    case pmciiDelete: return cmdMayChange(m, s, s.disabledDelete);
    case pmciiPrintInvoice: return s.env.rightPrint && !s.disabledPrint && out != kliotXRechnung;
    default: return true;
    }
}

QList<int> InvoiceItemsAvailableToolbarCommands(const TKLInvoiceItemListModel &m, const TKLInvoiceItemsCommandState &s)
{
    // These codes are offered whatever the rights are. The order in this list is not the order on
    // screen, which KLInvoiceItemsToolbar sets.
    QList<int> codes{pmciiShowIncludedTimes, pmciiOpenTimesSumUpModePopupmenu, pmciiOrderPosUp, pmciiOrderPosDown,
                     pmciiShowOpenTimesToggle, pmciiCollapseAll, pmciiExpandAll, pmciiCategoryOpenPopupMenu,
                     pmciiGroupByOpenPopupmenu, pmciiOpenTimesDateOpenPopupmenu, pmciiFilterStatusOpenPopupmenu};
    if (!s.readOnly && m.Env().mayEdit) {
        if (!s.disabledNew)
            codes << pmciiNewOpenPopupmenu;
        if (!s.disabledEdit)
            codes << pmciiEditDateRange;
        if (!s.disabledDelete)
            codes << pmciiDelete;
    }
    // The whole output group depends on the view right. The print button also needs rightPrint,
    // which InvoiceItemsCheckVisible checks later.
    if (s.env.rightView && !s.disabledPrint) {
        codes << pmciiPrintInvoice << pmciiPreviewInvoice << pmciiEmailInvoice << pmciiPDFExportInvoice
              << pmciiXRechnungExportInvoice << pmciiZugferdExportInvoice << pmciiPrintOptionsOpenPopupMenu;
        if (s.env.datevEmail)
            codes << pmciiSendToDatev;
    }
    return codes;
}

const QList<TKLInvoiceItemsTool> &KLInvoiceItemsToolbar()
{
    using K = TKLInvoiceItemsToolKind;
    // Built on the first call and then shared, so callers get a reference that stays valid and
    // must not expect it to follow the state. Separators have tag -1 and are told apart by name;
    // the tag of a drop-down is what KLInvoiceItemsDropdownMenu expects.
    static const QList<TKLInvoiceItemsTool> tools{
        {K::Button, pmciiShowIncludedTimes, u"Zeitstempel ansehen"_s, u"In der Rechnung enthaltene Zeiten ansehen"_s, 61, {}},
        {K::Separator, -1, {}, {}, -1, u"sepAdditional"_s},
        {K::DropDown, pmciiPrintOptionsOpenPopupMenu, u"Optionen"_s, u"Druckoptionen"_s, 172, {}},
        {K::Separator, -1, {}, {}, -1, u"sepOptions"_s},
        {K::Button, pmciiXRechnungExportInvoice, u"XML-Export"_s, u"XRechnung in XML-Datei ausgeben"_s, 69, {}},
        {K::Button, pmciiZugferdExportInvoice, u"ZUGFeRD"_s, u"Rechnung als ZUGFeRD exportieren"_s, 72, {}},
        {K::Button, pmciiPrintInvoice, u"&Drucken"_s, u"Rechnung drucken"_s, 3, {}},
        {K::Button, pmciiSendToDatev, u"DATEV-Upload"_s, u"An DATEV-Upload per E-Mail senden"_s, 8, {}},
        {K::Button, pmciiEmailInvoice, u"Per E-Mail"_s, u"Rechnung per E-Mail versenden"_s, 8, {}},
        {K::Button, pmciiPDFExportInvoice, u"PDF-Export"_s, u"Rechnung als PDF speichern"_s, 72, {}},
        {K::Button, pmciiPreviewInvoice, u"Vorschau"_s, u"Rechnungsvorschau"_s, 18, {}},
        {K::Separator, -1, {}, {}, -1, u"sepPrint"_s},
        {K::Button, pmciiCollapseAll, u"Zu"_s, u"Alles zuklappen"_s, 66, {}},
        {K::Button, pmciiExpandAll, u"Auf"_s, u"Alles aufklappen"_s, 67, {}},
        {K::Separator, -1, {}, {}, -1, u"sepCollapse"_s},
        {K::Button, pmciiOrderPosDown, u"Nach Unten"_s, u"Rechnungsposten nach Unten schieben"_s, 22, {}},
        {K::Button, pmciiOrderPosUp, u"Nach Oben"_s, u"Rechnungsposten nach Oben schieben"_s, 21, {}},
        {K::Separator, -1, {}, {}, -1, u"sepMove"_s},
        {K::DropDown, pmciiOpenTimesDateOpenPopupmenu, {}, u"Datumsbereich für offene Zeiten"_s, 16, {}},
        {K::DropDown, pmciiOpenTimesSumUpModePopupmenu, {}, u"Summierung der offenen Zeiten"_s, 77, {}},
        {K::Check, pmciiShowOpenTimesToggle, u"Offene Zeiten"_s, u"Offene Zeiten einblenden"_s, 61, {}},
        {K::Separator, -1, {}, {}, -1, u"sepAdditionalTimes"_s},
        {K::Button, pmciiDelete, u"&Löschen"_s, u"Rechnungsposten löschen"_s, 1, {}},
        {K::DropDown, pmciiNewOpenPopupmenu, u"&Neu"_s, {}, 0, {}},
    };
    return tools;
}

int KLInvoiceItemsOpenTimesDateImage(TqvKLTreeFilterDate value)
{
    return KLFilterDateButtonImage(value);
}

// ---- menus

TKLTreeMenu KLInvoiceItemsNewMenu(const TKLInvoiceItemListModel &m, const TKLInvoiceItemsCommandState &s)
{
    // The key names come from the state and are only appended to the caption after tabs as a hint;
    // nothing is bound to a key here. The context menu uses this same menu as its submenu for
    // inserting.
    return {
        cmdEntry(m, s, u"Freien Rechnungsposten hinzufügen\t\t\t"_s + s.insertKeyName, pmciiNew, 0),
        KLTreeMenuSeparator(),
        cmdEntry(m, s, u"Posten aus Leistungskatalog hinzufügen\t\t\t"_s + s.ctrlInsertKeyName, pmciiNewFromCatalog, 37),
        cmdEntry(m, s, u"Abzurechnende Projektleistungen hinzufügen"_s, pmciiNewFromOpenProjectItems, 38),
        cmdEntry(m, s, u"Abzurechnende Zeitstempel hinzufügen"_s, pmciiNewFromOpenTimes, 74),
        cmdEntry(m, s, u"Einfügen aus Zwischenablage"_s, pmciiNewFromClipboard, 103),
        KLTreeMenuSeparator(),
        cmdEntry(m, s, u"Überschrift"_s, pmciiNewTitle),
        cmdEntry(m, s, u"Zwischensumme"_s, pmciiNewSubTotal),
        cmdEntry(m, s, u"Freitext"_s, pmciiNewText),
        cmdEntry(m, s, u"Trennlinie"_s, pmciiNewSeperator),
        cmdEntry(m, s, u"Seitenumbruch"_s, pmciiNewPageBreak),
    };
}

TKLTreeMenu KLInvoiceItemsPrintOptionsMenu(const TKLInvoiceItemListModel &m, const TKLInvoiceItemsCommandState &s)
{
    TKLTreeMenuItem item = cmdEntry(m, s, u"Zeitstempelliste drucken"_s, pmciiPrintOptionsTimestamplistToggle);
    item.checked = m.OptionsExt().contains(kloeiiPrintTimestamplist);
    return {item};
}

TKLTreeMenu KLInvoiceItemsGroupByMenu(const TKLInvoiceItemListModel &m, const TKLInvoiceItemsCommandState &s)
{
    // The entry carries the code for the opposite of the present state: with GroupByCategory on,
    // picking it sends pmciiGroupByCategoryOff. It is a plain check mark outside radio group 2,
    // because grouping by category combines with any of the other groupings.
    TKLTreeMenuItem category = cmdEntry(m, s, u"Kategorie"_s,
                                     m.GroupByCategory ? pmciiGroupByCategoryOff : pmciiGroupByCategoryOn);
    category.checked = m.GroupByCategory;
    return {
        cmdRadio(cmdEntry(m, s, u"Keine"_s, pmciiGroupByNone), 2, m.GroupBy == klgbiiNone),
        KLTreeMenuSeparator(),
        cmdRadio(cmdEntry(m, s, u"Projekt"_s, pmciiGroupByProject), 2, m.GroupBy == klgbiiProject),
        cmdRadio(cmdEntry(m, s, u"Rechnung"_s, pmciiGroupByInvoice), 2, m.GroupBy == klgbiiInvoice),
        cmdRadio(cmdEntry(m, s, u"Monat/Jahr"_s, pmciiGroupByMonth), 2, m.GroupBy == klgbiiMonth),
        KLTreeMenuSeparator(),
        category,
    };
}

TKLTreeMenu KLInvoiceItemsOpenTimesSumUpMenu(const TKLInvoiceItemListModel &m, const TKLInvoiceItemsCommandState &s)
{
    // All modes share one code and differ only in the data string, which holds the mode's number
    // in decimal form. InvoiceItemsRunSettingCommand turns it back into the enum value.
    const auto mode = [&](const QString &caption, TqvKLTreeReportingSumUpMode value, bool visible = true) {
        return KLTreeMenuShown(cmdRadio(cmdEntry(m, s, caption, pmciiSetOpenTimesSumUpMode, -1, QString::number(int(value))),
                                     2, m.OpenTimesSumUpMode == value),
                               visible);
    };
    // An independent switch that adds the user to whichever mode is chosen, hence a check mark and
    // not a member of the radio group.
    TKLTreeMenuItem byUser = cmdEntry(m, s, u"Mitarbeiter (Zusatz)"_s, pmciiToggleOpenTimesSumUpByUser);
    byUser.checked = m.OpenTimesSumUpByUser;
    // Entries that rights, modules or single-user mode rule out are marked as not shown instead of
    // being left out. If the current mode is one of them, no visible entry is checked.
    TKLTreeMenu menu{
        mode(u"Mitarbeiter"_s, klsurpUser, !s.env.singleUser),
        KLTreeMenuShown(KLTreeMenuSeparator(), !s.env.singleUser),
        mode(u"Kunde"_s, klsurpClient, s.env.moduleClients && s.env.rightClientsView),
        mode(u"Hauptprojekt"_s, klsurpMainProject),
        mode(u"Projekt"_s, klsurpProject),
        mode(u"Aufgabe"_s, klsurpTodo, s.env.moduleTodo && s.env.rightTasksView),
        KLTreeMenuSeparator(),
        mode(u"Projekttyp"_s, klsurpProjecttype),
        KLTreeMenuSeparator(),
        mode(u"Tätigkeit"_s, klsurpActivity, s.env.rightActivitiesView),
        mode(u"Preisgruppe"_s, klsurpPricegroup, s.env.pricetablesActive && s.env.rightPriceListsView),
        KLTreeMenuSeparator(),
        mode(u"Tagessummen"_s, klsurpDailySum),
        mode(u"Kalenderwoche"_s, klsurpWeek),
        mode(u"Monat"_s, klsurpMonth),
        KLTreeMenuShown(KLTreeMenuSeparator(), !s.env.singleUser),
        KLTreeMenuShown(byUser, !s.env.singleUser),
    };
    return menu;
}

TKLTreeMenu KLInvoiceItemsOpenTimesDateMenu(const TKLInvoiceItemListModel &m, const TKLInvoiceItemsCommandState &s)
{
    // Code and period value are paired by hand in the calls below. The same pairing is held by the
    // periods table in InvoiceItemsRunSettingCommand, so the two must be changed together, or the
    // wrong period gets the check mark.
    const auto period = [&](const QString &caption, int code, TqvKLTreeFilterDate value) {
        return cmdRadio(cmdEntry(m, s, caption, code), 3, m.OpenTimesDate() == value);
    };
    return {
        period(u"Alle anzeigen"_s, pmciiOpenTimesDateAll, klfdDateAll),
        KLTreeMenuSeparator(),
        period(u"Heute"_s, pmciiOpenTimesDateToday, klfdDateToday),
        period(u"Gestern"_s, pmciiOpenTimesDateYesterday, klfdDateYesterday),
        period(u"Diese Woche"_s, pmciiOpenTimesDateThisWeek, klfdDateThisWeek),
        period(u"Letzte Woche"_s, pmciiOpenTimesDateLastWeek, klfdDateLastWeek),
        period(u"Dieser Monat"_s, pmciiOpenTimesDateThisMonth, klfdDateThisMonth),
        period(u"Letzter Monat"_s, pmciiOpenTimesDateLastMonth, klfdDateLastMonth),
        KLTreeMenuSeparator(),
        period(u"Dieses Jahr"_s, pmciiOpenTimesDateThisYear, klfdDateThisYear),
        period(u"Letztes Jahr"_s, pmciiOpenTimesDateLastYear, klfdDateLastYear),
    };
}

TKLTreeMenu KLInvoiceItemsDropdownMenu(int tag, const TKLInvoiceItemListModel &m, const TKLInvoiceItemsCommandState &s)
{
    switch (tag) {
    case pmciiNewOpenPopupmenu: return KLInvoiceItemsNewMenu(m, s);
    case pmciiOpenTimesSumUpModePopupmenu: return KLInvoiceItemsOpenTimesSumUpMenu(m, s);
    case pmciiPrintOptionsOpenPopupMenu:
        // Header menus receive toolbarShowsCaptions because the title replaces a caption missing
        // from the button. The menus for new items and sum-up are returned without one.
        return KLTreeMenuWithHeader(s.toolbarShowsCaptions, u"Druckoptionen"_s, KLInvoiceItemsPrintOptionsMenu(m, s));
    case pmciiGroupByOpenPopupmenu:
        return KLTreeMenuWithHeader(s.toolbarShowsCaptions, u"Gruppierung"_s, KLInvoiceItemsGroupByMenu(m, s));
    case pmciiOpenTimesDateOpenPopupmenu:
        return KLTreeMenuWithHeader(s.toolbarShowsCaptions, u"Datumsfilter"_s, KLInvoiceItemsOpenTimesDateMenu(m, s));
    default: return {};
    }
}

TKLTreeMenu KLInvoiceItemsPopupMenu(const TKLInvoiceItemListModel &m, const TKLInvoiceItemsCommandState &s)
{
    const bool editable = m.Env().mayEdit && !s.readOnly;
    const TKLInvoiceItemLine *line = cmdLineAt(m, s.focused);
    // Item commands are offered for root invoice items only. A true value also means that line is
    // not null, which the item section below relies on.
    const bool item = cmdIsItemLine(line) && s.focused.child < 0;
    // A line has a period if it is the billing period item or has time allotted to it; a
    // daterange_minutesneeded of 90 qualifies, 0 does not.
    const bool period = cmdIsBillingPeriodLine(line) || (line && line->rec.daterange_minutesneeded > 0);
    // Hides an entry instead of skipping it when the list cannot be edited or the extra condition
    // fails. That lets each section below add its entries and separators in a fixed order without
    // further branching.
    const auto edit = [&](TKLTreeMenuItem e, bool more = true) { return KLTreeMenuShown(std::move(e), editable && more); };
    TKLTreeMenu menu;
    menu.push_back(edit(KLTreeMenuSubmenu(u"Einfügen"_s, 0, KLInvoiceItemsNewMenu(m, s))));
    if (item)
        menu.push_back(edit(cmdEntry(m, s, u"&Löschen"_s, pmciiDelete, 1)));
    if (cmdIsOpenTime(line) && m.OptionsExt().contains(kloeiiShowOpenTimestamps)) {
        menu.push_back(KLTreeMenuSeparator());
        menu.push_back(edit(cmdEntry(m, s, u"Offene Zeiten als Rechnungsposten einfügen"_s, pmciiNewFromOpenTimesAutomatic, 60)));
    }
    // A list without a toolbar has no other place for these commands, so they move into the
    // context menu; with a toolbar they would appear twice.
    if (!s.hasToolbar) {
        if (KLInvoiceItemsRootHasChildren(m)) {
            menu.push_back(KLTreeMenuSeparator());
            menu.push_back(cmdEntry(m, s, u"Alles zuklappen"_s, pmciiCollapseAll, 66));
            menu.push_back(cmdEntry(m, s, u"Alles aufklappen"_s, pmciiExpandAll, 67));
        }
        menu.push_back(KLTreeMenuSeparator());
        menu.push_back(KLTreeMenuSubmenu(u"Gruppierung"_s, 65, KLInvoiceItemsGroupByMenu(m, s)));
    }
    if (line && line->rec.Nodetype == ntiiTimestampTotal) {
        menu.push_back(KLTreeMenuSeparator());
        menu.push_back(edit(cmdEntry(m, s, u"Zeitstempel ansehen"_s, pmciiShowIncludedTimesOpenTimes, 61), period));
    }
    if (item) {
        TKLTreeMenuItem hide = cmdEntry(m, s, u"Abzurechnende Stunden ausblenden"_s, pmciiHideHours);
        hide.checked = line->rec.daterange_hidehours;
        TKLTreeMenuItem up = cmdEntry(m, s, u"Nach Oben\tStrg+O"_s, pmciiOrderPosUp, 21);
        TKLTreeMenuItem down = cmdEntry(m, s, u"Nach Unten\tStrg+U"_s, pmciiOrderPosDown, 22);
        menu.push_back(KLTreeMenuSeparator());
        menu.push_back(edit(cmdEntry(m, s, u"Abrechnungszeitraum bearbeiten"_s, pmciiEditDateRange, 2), cmdIsBillingPeriodLine(line)));
        menu.push_back(edit(cmdEntry(m, s, u"Verknüpfte Projektleistung öffnen"_s, pmciiEditProjectItem, 184), cmdHasProjectItem(line)));
        menu.push_back(edit(hide, period));
        menu.push_back(KLTreeMenuSeparator());
        menu.push_back(edit(up));
        menu.push_back(edit(down));
        menu.push_back(KLTreeMenuSeparator());
        menu.push_back(edit(cmdEntry(m, s, u"Kommentar zu Rechnungsposten bearbeiten\tStrg+K"_s, pmciiAddComment)));
        menu.push_back(KLTreeMenuSeparator());
        menu.push_back(edit(cmdEntry(m, s, u"Bezeichnung in Rechnungsbetreff übernehmen"_s, pmciiCopyToInvoiceSubject)));
        menu.push_back(KLTreeMenuSeparator());
        menu.push_back(edit(cmdEntry(m, s, u"Rechnungsposten duplizieren"_s, pmciiDuplicate, 43)));
        menu.push_back(KLTreeMenuSeparator());
        menu.push_back(edit(cmdEntry(m, s, u"Rechnungsposten zusammenfassen"_s, pmciiMerge, 118)));
    }
    // Comment lines never reach the item section above, because their Nodetype differs, so the
    // comment entry cannot appear twice.
    if (line && line->rec.Nodetype == ntiiInvoiceItemComment) {
        menu.push_back(KLTreeMenuSeparator());
        menu.push_back(edit(cmdEntry(m, s, u"Kommentar zu Rechnungsposten bearbeiten\tStrg+K"_s, pmciiAddComment)));
    }
    // Must stay last: the sections add separators without looking at their neighbours, and in a
    // read-only list hidden entries leave several of them side by side.
    KLTidyTreeMenu(menu);
    return menu;
}

// ---- settings commands

TKLInvoiceItemsSettingCommand InvoiceItemsRunSettingCommand(TKLInvoiceItemListModel &m, int code,
                                                            const TKLInvoiceItemPos &focused, const QString &data)
{
    TKLInvoiceItemsSettingCommand r;
    // Assumes success, and only the default branch takes it back. Rights and the read-only state
    // are not checked here, so callers have to ask InvoiceItemsCheckEnabled first.
    r.handled = true;
    // Changes a copy of the option set and hands it back through SetOptionsExt. Both options that
    // use it request a new read of the open times, the time stamp list for printing included.
    const auto toggle = [&](TqvKLTreeInvoiceItemsOptionExt option) {
        TqvKLTreeInvoiceItemsOptionsExt o = m.OptionsExt();
        if (o.contains(option))
            o.exclude(option);
        else
            o.include(option);
        m.SetOptionsExt(o);
        r.rereadOpenTimes = true;
        m.SetModified(true);
    };
    // Grouping changes the order in which the lines are read, so the whole list is requested again
    // and not just the open times.
    const auto group = [&](TqvKLTreeInvoiceItemsGroupBy value) {
        m.GroupBy = value;
        r.reread = true;
        m.SetModified(true);
    };
    switch (code) {
    case pmciiSetOpenTimesSumUpMode: {
        bool ok = false;
        const int value = data.toInt(&ok);
        // Text that is not a number, a negative number or one above klsurpWorkprocess falls back
        // to mode 0, so the cast never produces a value outside the range. Both "abc" and "-1" end
        // up as 0. A mode numbered above klsurpWorkprocess would need this limit raised.
        m.OpenTimesSumUpMode = ok && value >= 0 && value <= int(klsurpWorkprocess) ? TqvKLTreeReportingSumUpMode(value)
                                                                                   : TqvKLTreeReportingSumUpMode(0);
        r.rereadOpenTimes = true;
        m.SetModified(true);
        break;
    }
    case pmciiToggleOpenTimesSumUpByUser:
        m.OpenTimesSumUpByUser = !m.OpenTimesSumUpByUser;
        r.rereadOpenTimes = true;
        m.SetModified(true);
        break;
    case pmciiHideHours:
        // If the focus is not on an invoice item, nothing changes and the model is not marked as
        // modified, yet the command still counts as handled. No read is requested either way,
        // since only a flag on the line flips.
        if (TKLInvoiceItemLine *line = m.At(focused); line && line->rec.Nodetype == ntiiInvoiceItem) {
            line->rec.daterange_hidehours = !line->rec.daterange_hidehours;
            m.SetModified(true);
        }
        break;
    case pmciiShowOpenTimesToggle: toggle(kloeiiShowOpenTimestamps); break;
    case pmciiPrintOptionsTimestamplistToggle: toggle(kloeiiPrintTimestamplist); break;
    case pmciiGroupByCategoryOn:
    case pmciiGroupByCategoryOff:
        // Sets the value from the code instead of flipping it, so sending the same code twice
        // leaves the same result.
        m.GroupByCategory = code == pmciiGroupByCategoryOn;
        r.reread = true;
        m.SetModified(true);
        break;
    case pmciiGroupByNone: group(klgbiiNone); break;
    case pmciiGroupByProject: group(klgbiiProject); break;
    case pmciiGroupByMonth: group(klgbiiMonth); break;
    case pmciiGroupByInvoice: group(klgbiiInvoice); break;
    default:
        // The nine period codes follow one another in the enum, and the distance from the first is
        // the index into the table. pmciiOpenTimesDateLastMonth is 58 and pmciiOpenTimesDateAll
        // 52, so index 6 gives klfdDateLastMonth. Adding or reordering a period code means
        // changing the table in the same way, otherwise the index picks the wrong period or runs
        // past the end.
        if (code >= pmciiOpenTimesDateAll && code <= pmciiOpenTimesDateLastYear) {
            static const TqvKLTreeFilterDate periods[] = {
                klfdDateAll, klfdDateToday, klfdDateYesterday, klfdDateThisWeek, klfdDateLastWeek,
                klfdDateThisMonth, klfdDateLastMonth, klfdDateThisYear, klfdDateLastYear};
            m.SetOpenTimesDate(periods[code - pmciiOpenTimesDateAll]);
            r.filterDateChanged = true;
            r.rereadOpenTimes = true;
            m.SetModified(true);
        } else {
            r.handled = false;
        }
        break;
    }
    return r;
}

} // namespace kl
