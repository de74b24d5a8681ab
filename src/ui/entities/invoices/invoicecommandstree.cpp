// The invoice list's commands: their state (the rules of invoicecommandsstate),
// the dispatcher, the toolbar with its drop-downs, the context menu, the
// keys, the standard actions, deleting, the list report and the export.
#include "invoicelisttree.h"

#include "invoicecommands.h"
#include "invoicecommandsmenus.h"
#include "invoicecommandsstate.h"
#include "invoicelistexport.h"
#include "documentlistreport.h"
#include "invoicereminderdialog.h"

#include "clientdialog.h"
#include "documenttreecommands.h"
#include "invoiceops.h"
#include "itemcopies.h"
#include "kl_clock.h"
#include "kl_formexportoptions.h"
#include "kl_frmprint.h"
#include "kl_inputdialogs.h"
#include "kl_notifier.h"
#include "kl_pickerregistry.h"
#include "kl_reminderdialog.h"
#include "kl_reportdaterange.h"
#include "kl_reportengine.h"
#include "kl_reportoptionsdialog.h"
#include "kl_reporttranslate.h"
#include "kl_toolbuttons.h"
#include "kl_treemenubuilder.h"
#include "klfuncs_log.h"
#include "klitemchanged.h"
#include "reporttemplates.h"
#include "sysconfiguration.h"
#include "waitcursorscope.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QMenu>
#include <QToolBar>
#include <QUrl>

namespace kl {

namespace {

// Has to hold before a tag is cast to the command enum. The separators of the toolbar carry tag -1
// and so are no commands.
bool isCommand(int tag) { return EnumInRange<TqvKLTreeInvoicePopupmenuCommand>(tag); }

// The look at the tree the command rules decide on.
TKLInvoiceTreeLook lookAt(const TqvKLTreeInvoices &tree)
{
    // A snapshot, not a live view: it is taken afresh for a single check, while DisplayStatus and
    // CreateToolbar take one and ask it about many commands. After anything that changes the
    // selection, the filter or the rows a new one is needed.
    TKLInvoiceTreeLook l;
    KLFillInvoiceTreeLookFromSession(l);
    l.filter = tree.View;
    KLFillDocumentTreeLook(l, tree);
    l.hasStatement = !tree.LastStatement().sql.isEmpty();
    l.nodeCount = tree.TotalCount();
    l.invoiceCount = tree.Count();
    l.selectedInvoiceCount = tree.SelectedInvoiceCount();
    l.selectedNodeCount = int(tree.SelectedNodes().size());
    // Without a focused row the record keeps its default values, so the rules get an empty invoice
    // instead of a null pointer.
    if (const TInvoiceRec *r = tree.SelectedData())
        l.focused = *r;
    l.today = Now().toQDate();
    return l;
}

// The selected invoice records in selection order.
QList<TInvoiceRec> selectedInvoices(const TqvKLTreeInvoices &tree)
{
    // The records are copied, so the list stays usable when a batch or a deletion is followed by a
    // new read that replaces the nodes. Group rows are skipped: with one group and two of its
    // invoices selected the result holds two records.
    QList<TInvoiceRec> out;
    for (PVirtualNode n : tree.SelectedNodes())
        if (const TInvoiceRec *r = TqvKLTreeInvoices::Rec(n); r && r->Nodetype == ntivInvoice)
            out << *r;
    return out;
}

} // namespace

// Asks the rules with a look taken at this moment, so the answer may change with the next click.
// An empty invoice_nr is handed on as it is.
bool TqvKLTreeInvoices::CheckEnabled(TqvKLTreeInvoicePopupmenuCommand command, const QString &invoice_nr) const
{
    return KLInvoiceTreeCheckEnabled(command, invoice_nr, lookAt(*this));
}

bool TqvKLTreeInvoices::CheckVisible(TqvKLTreeInvoicePopupmenuCommand command, const QString &invoice_nr) const
{
    return KLInvoiceTreeCheckVisible(command, invoice_nr, lookAt(*this));
}

// Runs one command from the menu, the toolbar or the keys. The steps are fixed: find the key, let
// the before-event take over, ask the rules, run the case, read the list again if the case asked
// for it, raise the after-event. A case reports through result and reread; one that returns by
// itself skips both the final read and the after-event.
bool TqvKLTreeInvoices::ExecutePopupmenuCommand(TqvKLTreeInvoicePopupmenuCommand command, const QString &invoice_nr,
                                               QString &resultText, const QString &data)
{
    QString key = invoice_nr.isEmpty() ? SelectedInvoice_Nr() : invoice_nr;
    const TInvoiceRec *focused = SelectedData();
    const QString workProject = focused ? focused->project_nr : QString();
    // The client of the focused row wins over the master client: a focused row of client A under
    // master client B gives A, a row without a client gives B. The project has no such fallback
    // and stays empty when no row is focused.
    const QString workClient = focused && !focused->client_nr.isEmpty() ? focused->client_nr : MasterClient_Nr();
    // A handler that sets handled replaces the command altogether. The call then returns false,
    // and neither the rules are asked nor the after-event raised.
    if (OnBeforeExecuteCommand) {
        bool handled = false;
        OnBeforeExecuteCommand(this, int(command), key, handled);
        if (handled) {
            resultText.clear();
            return false;
        }
    }
    // every command is asked again now, with the key it runs on
    if (!CheckEnabled(command, invoice_nr))
        return false;
    // A copy, because a read may replace the nodes while a case still works. Without a focused row
    // it is a default record, so the cases can use its fields with no null check.
    const TInvoiceRec rec = focused ? *focused : TInvoiceRec();
    bool result = true;
    // Set by cases that changed data or the view and leave the reading to the end of the method.
    // Cases that read by themselves, with another key or none, leave it false to avoid a second
    // read.
    bool reread = false;
    // Opens the invoice dialog for the cases that create invoices and reads the list with the new
    // key only when the dialog returns true. With no opener set up it writes to the log and
    // returns false; callers decide whether that also fails their command.
    const auto editNew = [&](QString newKey, const TKLInvoiceEditRequest &request) {
        const TKLInvoiceListEditOpener open = editOpener();
        if (!open) {
            WriteLog(QStringLiteral("Rechnungsdialog nicht eingerichtet"));
            return false;
        }
        const bool ok = open(window(), newKey, request);
        if (ok)
            Read(newKey);
        return ok;
    };
    switch (command) {
    case pmciNew: {
        QString k;
        result = ExecuteActionNew(k);
        break;
    }
    case pmciEdit: result = ExecuteActionEdit(key); break;
    case pmciDelete: result = ExecuteActionDelete(key); break;
    case pmciPreview: {
        TKLInvoiceOutputRequest r;
        r.preview = true;
        TInvoiceRec preview = rec;
        // Only the local copy gets the default columns, the stored invoice stays as it is. Print
        // columns holding nothing but blanks or line breaks count as empty, since the text is
        // trimmed before the test.
        if (preview.printcolumns.trimmed().isEmpty())
            preview.printcolumns = KLInvoicePreviewPrintColumns().join(QStringLiteral("\r\n"));
        result = KLPrintOrExportInvoice(window(), preview, r);
        break;
    }
    case pmciMarkPayed:
        // Books the grand total of the record as received now, in the invoice's own currency. The
        // list is read again only on success, as the row may have to move to another group or drop
        // out of the filter.
        result = SetInvoicePaymentReceived(window(), key, rec.currency_lcid, Now(), rec.grandtotal.value);
        reread = result;
        break;
    case pmciMarkNotPayed:
        result = ClearInvoicePayment(window(), key);
        reread = result;
        break;
    case pmciSendInvoiceReminder: {
        QString reminder;
        result = ShowInvoiceReminderEdit(window(), reminder, key);
        break;
    }
    case pmciSendByEmail:
        // The batches take the selected invoices, not the key. This one reads the list again only
        // when it returned true.
        result = KLInvoiceRunBatch(window(), TKLInvoiceBatch::Email, selectedInvoices(*this));
        if (result)
            Read();
        break;
    case pmciSendToDATEV:
        result = KLInvoiceRunBatch(window(), TKLInvoiceBatch::Datev, selectedInvoices(*this));
        // Read whatever the batch returned, so that changes made to some of the invoices before a
        // failure show in the list as well.
        Read();
        break;
    case pmciXMLExport:
    case pmciPDFExport:
    case pmciZugferdExport: {
        TKLInvoiceOutputRequest r;
        // The XML flag is set for pmciXMLExport alone; the two other commands of this case ask for
        // a PDF.
        r.xml = command == pmciXMLExport;
        r.pdf = command != pmciXMLExport;
        result = KLPrintOrExportInvoice(window(), rec, r);
        break;
    }
    case pmciPrintInvoice:
        // Prints the selected invoices themselves, whereas pmciPrint below prints the list as a
        // report.
        result = KLInvoiceRunBatch(window(), TKLInvoiceBatch::Print, selectedInvoices(*this));
        Read();
        break;
    case pmciPrint: result = ExecuteActionPrint(key, data); break;
    case pmciEditProject:
        // Without a focused row this is false before the project number is touched; the order of
        // the two operands guards the pointer.
        result = focused && KLOpenItemEditByTable(QStringLiteral("projects"), focused->project_nr);
        break;
    case pmciEditClient: {
        QString client = focused ? focused->client_nr : QString();
        result = ShowClientEdit(window(), client, false);
        reread = result;
        break;
    }
    case pmciRefresh: reread = true; break;
    case pmciExportToExcel:
    case pmciExportToXML:
    case pmciExportToCSV: {
        QString fileName;
        const TKLExportmode mode = command == pmciExportToExcel ? exExcel : command == pmciExportToXML ? exXML : exCSV;
        result = ExportToFile(mode, fileName);
        // Only a finished export is opened, with the file name ExportToFile filled in. A
        // ShellOpener set on the tree takes the place of the desktop's own.
        if (result)
            ShellOpener ? ShellOpener(QUrl::fromLocalFile(fileName))
                        : QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
        break;
    }
    case pmciExportOpenPopupmenu:
    case pmciGroupByOpenPopupmenu:
    // The drop-down commands have no action of their own: they open the menu of the button with
    // this tag, and the entry picked there comes back as a separate command.
    case pmciNewOpenPopupmenu: OpenToolbarButtonMenu(int(command), false); break;
    case pmciFilterDateOpenPopupmenu:
    case pmciFilterStatusOpenPopupmenu: OpenToolbarButtonMenu(int(command), true); break;
    case pmciEditTemplate: {
        QToolBar *tb = Toolbar();
        TToolbuttonExtended *button = nullptr;
        for (TToolbuttonExtended *b : tb ? KLToolbarButtons(tb) : std::vector<TToolbuttonExtended *>{})
            if (b->Tag == int(command))
                button = b;
        // Disabled for the duration of the call, so a second click cannot start the template
        // editor again while the first one is open. The button may be missing, as the toolbar is
        // optional and leaves it out without the right.
        if (button)
            button->setEnabled(false);
        const TSysConfiguration *sys = KLSysConfiguration();
        // An exception must not leave this case, or the button would stay disabled. It is logged
        // and turned into a false result, and the lines below run in either case. A missing
        // configuration gives false too, without opening anything.
        try {
            result = sys && EditReportTemplate(window(), sys->invoice_template);
        } catch (const std::exception &e) {
            WriteLog(QStringLiteral("Druckvorlage nicht geöffnet: %1").arg(QString::fromUtf8(e.what())));
            result = false;
        }
        if (button)
            button->setEnabled(true);
        break;
    }
    case pmciDuplicate: {
        const QString copy = CopyInvoice(key);
        result = !copy.isEmpty();
        if (result) {
            // Adds the one new row instead of reading the whole list. The row has to be in the
            // tree before it can be selected, so the order of these two calls matters.
            AddInvoiceEntry(copy, true, true);
            SetSelectedInvoice_Nr(copy);
        }
        break;
    }
    case pmciCancelInvoice:
        result = CancelInvoice(window(), key, true);
        reread = result;
        break;
    case pmciUncancelInvoice:
        result = UncancelInvoice(window(), key, true);
        reread = result;
        break;
    case pmciCollapseAll:
        FullCollapse();
        // Folding changes no data, so nothing is read, but the look holds whether a node is
        // expanded, and the button states have to follow it.
        DisplayStatus();
        break;
    case pmciExpandAll:
        FullExpand();
        DisplayStatus();
        break;
    case pmciReminderAdd: {
        QString reminder;
        result = ShowReminderEdit(window(), reminder, SelectedObjecttext(), QString(), Now(), KLCurrentUserNr(), key,
                                  QStringLiteral("invoices"));
        break;
    }
    case pmciChangeComment: {
        QString comment = rec.comment;
        // The second operand runs only after the dialog was confirmed. Cancelling therefore writes
        // nothing, gives false and leaves the list unread.
        result = desktop::InputMemoDialog(window(), QStringLiteral("Notiz ändern"), QStringLiteral("Kommentar"), comment)
                 && SetInvoiceComment(window(), key, comment);
        reread = result;
        break;
    }
    case pmciGroupByPredecessorOn:
    case pmciGroupByPredecessorOff:
        // The on and off commands share this case; the comparison gives true for the first and
        // false for the second. The grouping takes effect with the read at the end.
        View.GroupByPredecessor = command == pmciGroupByPredecessorOn;
        reread = true;
        break;
    case pmciGroupByTemplateOn:
    case pmciGroupByTemplateOff: reread = true; break;
    case pmciGroupByNone:
    case pmciGroupByMonthInvoice:
    case pmciGroupByClient:
    case pmciGroupByMonthDue:
    case pmciGroupByMonthPaid:
    case pmciGroupByUserdef: {
        TqvKLTreeInvoiceGroupBy g{};
        // The view is changed only when the command and its data yield a grouping. Otherwise the
        // old grouping stays, nothing is read and the result is false.
        result = KLInvoiceGroupByOfCommand(command, data, g);
        if (result) {
            View.GroupBy = g;
            reread = true;
        }
        break;
    }
    case pmciNewFromDateRange:
    case pmciNewFromProjectItems:
    case pmciNewPartialInvoice: {
        TKLInvoiceEditRequest r;
        r.client_nr = workClient;
        r.project_nr = workProject;
        // Each flag compares with one command, so exactly one of the three is true and tells the
        // dialog where the new invoice comes from.
        r.fromBillingPeriod = command == pmciNewFromDateRange;
        r.fromProjectItems = command == pmciNewFromProjectItems;
        r.firstPartialInvoice = command == pmciNewPartialInvoice;
        result = editNew(QString(), r);
        break;
    }
    case pmciNewFromPredecessor: {
        // Tested before the copy is made, so a refusal leaves no unwanted invoice behind.
        if (HasFinalInvoice(rec.predecessor_invoice_nr, key)) {
            ShowMessageOwner(window(), QStringLiteral("Es gibt bereits eine Schlussrechnung für diese Abschlagsrechnung."),
                             QStringLiteral("Abschlagsrechnung bereits abgeschlossen"), TMsgDlgType::mtError);
            return false;   // no after-event
        }
        const QString copy = CopyInvoice(key, QString(), true, rec.predecessor_invoice_nr, false);
        result = !copy.isEmpty();
        if (result) {
            TKLInvoiceEditRequest r;
            r.client_nr = MasterClient_Nr();
            // The copy exists by now, whatever the dialog returns. Its answer is therefore
            // ignored, and the read below shows the copy even after the dialog was cancelled.
            editNew(copy, r);
            Read(copy);
        }
        break;
    }
    case pmciNewFromTemplate: {
        QString picked;
        // A registered pick function replaces the invoice picker. Both ways have to end in a key
        // that is not empty; confirming without a choice counts as cancelled, and no copy is made.
        if (const TKLInvoiceTemplatePick pick = KLInvoiceTemplatePickHook().get()) {
            result = pick(window(), picked) && !picked.isEmpty();
        } else {
            // the invoice picker with templates only
            TKLInvoicePickerArgs args;
            args.owner = window();
            args.options = 2;
            result = ShowInvoicePicker(args) && !args.invoice_nr.isEmpty();
            picked = args.invoice_nr;
        }
        if (result) {
            const QString copy = CopyInvoice(picked);
            result = !copy.isEmpty();
            if (result) {
                TKLInvoiceEditRequest r;
                r.client_nr = workClient;
                r.project_nr = workProject;
                result = editNew(copy, r);
            }
        }
        break;
    }
    case pmciNewTemplateFromInvoice: {
        QString name;
        // The name is trimmed for the test and again for the copy: "  " counts as cancelled, while
        // " Wartung " becomes "Wartung".
        result = InputTextDialog(window(), QStringLiteral("Rechnungsvorlage erstellen"),
                                 QStringLiteral("Name der Vorlage"), name)
                 && !name.trimmed().isEmpty();
        if (result) {
            const QString copy = CopyInvoice(key, name.trimmed(), false, QString(), true);
            result = !copy.isEmpty() && editNew(copy, TKLInvoiceEditRequest{});
        }
        break;
    }
    case pmciFilterTemplatesOpenPopupmenu: break;
    case pmciFilterByTemplateToggle:
    case pmciFilterTemplateAll:
    case pmciFilterTemplateNoTemplates:
    case pmciFilterTemplateOnlyTemplates: {
        TqvKLTreeFilterTemplate t{};
        // The current filter goes in as well, since the toggle command can only be resolved
        // against it. If no filter comes out, the view stays and nothing is read.
        if (KLInvoiceFilterTemplateOfCommand(command, View.FilterTemplate, t)) {
            View.FilterTemplate = t;
            reread = true;
        }
        break;
    }
    default: {
        TqvKLTreeFilterDate d{};
        TqvKLTreeInvoiceFilterState s{};
        // The date and status filter commands are recognised by lookup instead of by a case each.
        // The view is changed first, then the callback runs, and the list is read last, so a
        // callback sees the new filter but still the old rows. A command that neither lookup knows
        // changes nothing and leaves the result true.
        if (KLInvoiceFilterDateOfCommand(command, d)) {
            SetFilterDate(d);
            if (OnFilterDateChanged)
                OnFilterDateChanged();
            reread = true;
        } else if (KLInvoiceFilterStateOfCommand(command, s)) {
            View.FilterInvoiceState = s;
            if (OnFilterStatusChanged)
                OnFilterStatusChanged();
            reread = true;
        }
        break;
    }
    }
    // The one read for all cases that asked for it. It gets the key of the command, so the list
    // can return to the same invoice.
    if (reread)
        Read(key);
    // Raised after failed commands too, so a listener cannot take it as a sign of success.
    Q_EMIT OnAfterExecuteCommand(int(command), key);
    return result;
}

// ---- actions

bool TqvKLTreeInvoices::ExecuteActionNew(QString &guid_nr)
{
    if (!CheckEnabled(pmciNew))
        return false;
    // Cleared so that a key left over from the caller cannot reach the dialog, which would then be
    // given an existing invoice instead of a new one.
    guid_nr.clear();
    // A handler replaces the built-in way completely: it has to create the invoice, set the key
    // and have the list read where needed.
    if (OnActionNewClicked) {
        bool result = false;
        OnActionNewClicked(this, guid_nr, result);
        return result;
    }
    TKLInvoiceEditRequest r;
    r.client_nr = MasterClient_Nr();
    // Defaults from the list's master, the project before its parent project. A focused row then
    // overrides client and project separately: with master project P1 and a focused row of P2 the
    // new invoice gets P2, while a row without a project leaves P1.
    r.project_nr = MasterProject_Nr().isEmpty() ? MasterParentProject_Nr() : MasterProject_Nr();
    const TInvoiceRec *focused = SelectedData();
    if (focused) {
        if (!focused->client_nr.isEmpty())
            r.client_nr = focused->client_nr;
        if (!focused->project_nr.isEmpty())
            r.project_nr = focused->project_nr;
    }
    // On a focused template the new invoice starts as a copy of it, and the dialog gets the key of
    // that copy instead of an empty one. If copying fails, no dialog opens.
    if (focused && focused->Nodetype == ntivInvoice && focused->istemplate) {
        guid_nr = CopyInvoice(focused->invoice_nr);
        if (guid_nr.isEmpty())
            return false;
    }
    if (const TKLInvoiceListEditOpener open = editOpener()) {
        open(window(), guid_nr, r);
    } else {
        // The flag is shared with ExecuteActionEdit, so the missing dialog is logged once per tree
        // by these two methods and not at every click.
        if (!m_editOpenerLogged)
            WriteLog(QStringLiteral("Rechnungsdialog nicht eingerichtet"));
        m_editOpenerLogged = true;
    }
    // Runs even when the dialog was cancelled, because a copy made from a template exists already
    // and has to appear.
    Read(guid_nr);
    return true;
}

bool TqvKLTreeInvoices::ExecuteActionEdit(const QString &guid_nr)
{
    if (!CheckEnabled(pmciEdit))
        return false;
    QString key = guid_nr.isEmpty() ? SelectedInvoice_Nr() : guid_nr;
    bool result = false;
    if (OnActionEditClicked) {
        OnActionEditClicked(this, key, result);
    } else if (!key.isEmpty()) {
        TKLInvoiceEditRequest request;
        // Looks up the row of the key, which need not be the focused one. When the key is not in
        // the tree, the request keeps its empty client and project and the dialog still opens.
        if (const TInvoiceRec *rec = FindByNr(key)) {
            request.client_nr = rec->client_nr;
            request.project_nr = rec->project_nr;
        }
        if (const TKLInvoiceListEditOpener open = editOpener())
            result = open(window(), key, request);
        else if (!m_editOpenerLogged) {
            WriteLog(QStringLiteral("Rechnungsdialog nicht eingerichtet"));
            m_editOpenerLogged = true;
        }
        // the invoice read again moves into the group it belongs to now
        if (result)
            AddInvoiceEntry(key, true, false);
        return result;
    }
    // Only the handler's way gets here with a true result; the built-in dialog has returned above
    // after refreshing just its own row.
    if (result)
        Read(key);
    return result;
}

bool TqvKLTreeInvoices::ExecuteActionDelete(const QString &guid_nr)
{
    if (!CheckEnabled(pmciDelete, guid_nr))
        return false;
    if (OnActionDeleteClicked) {
        QString key = guid_nr.isEmpty() ? SelectedInvoice_Nr() : guid_nr;
        bool result = false;
        OnActionDeleteClicked(this, key, result);
        if (result)
            Read();
        return result;
    }
    // Without a handler the selected invoices are deleted, be it one or many; guid_nr only takes
    // part in the check above. A selection of nothing but group rows ends here.
    const QList<TInvoiceRec> selected = selectedInvoices(*this);
    if (selected.isEmpty())
        return false;
    // Finds the row to select afterwards: the sibling behind the last invoice in selection order.
    // With A and B selected in the order A, B, C it is C.
    PVirtualNode next = nullptr;
    for (PVirtualNode n : SelectedNodes())
        if (const TInvoiceRec *r = Rec(n); r && r->Nodetype == ntivInvoice)
            next = GetNextSibling(n);
    // The key is kept instead of the node, because the nodes may be gone once the deletion is
    // done. It stays empty when the last selected invoice has no sibling behind it.
    const QString nextKey = next && Rec(next) ? Rec(next)->invoice_nr : QString();
    QStringList deleted;
    {
        // The block ends the wait cursor as soon as the deletion is through, before the tree is
        // brought up to date.
        const WaitCursorScope wait;
        deleted = KLInvoiceDeleteSelected(window(), selected, true);
    }
    // Takes out only the rows whose invoices were in fact deleted, so the rest of the tree keeps
    // its state without a new read.
    for (const QString &key : deleted)
        DeleteNodeByNr(key);
    // The neighbour may itself have been among the selected invoices and be deleted by now;
    // selecting it would then find no row.
    if (!deleted.isEmpty() && !nextKey.isEmpty() && !deleted.contains(nextKey))
        SetSelectedInvoice_Nr(nextKey);
    // No read follows that would refresh the sums and buttons, so both have to be brought up to
    // date by hand.
    RecalcGroupSum();
    DisplayStatus();
    // True only when the last deleted invoice is also the last selected one. If a run over three
    // invoices ends after the second, the result is false although two rows are gone.
    return !deleted.isEmpty() && deleted.last() == selected.last().invoice_nr;
}

bool TqvKLTreeInvoices::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    QString key = guid_nr.isEmpty() ? SelectedInvoice_Nr() : guid_nr;
    if (OnActionPrintClicked) {
        bool result = false;
        OnActionPrintClicked(this, key, result);
        return result;
    }
    return Print(key, true);
}

bool TqvKLTreeInvoices::GetReadOnly() const
{
    return TqvKLCustomTree::GetReadOnly();
}

bool TqvKLTreeInvoices::DeleteByNrInDB(const QString &guid_nr)
{
    return KLInvoiceDeleteInDB(guid_nr);
}

// ---- the list report and the export

bool TqvKLTreeInvoices::Print(const QString &, bool)
{
    const TSysConfiguration *sys = KLSysConfiguration();
    // the rows in display order, or the selection when it holds several invoices
    std::vector<TInvoiceRec> nodes;
    std::vector<TInvoiceRec> selected;
    // Walks the tree in display order and takes group rows along; KLInvoicePrintRows makes the
    // choice between these and the selection.
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (const TInvoiceRec *r = Rec(n))
            nodes.push_back(*r);
    for (const TInvoiceRec &r : selectedInvoices(*this))
        selected.push_back(r);
    std::vector<TInvoiceRec> rows = KLInvoicePrintRows(nodes, selected);
    // Ends before any dialog opens, so an empty list does not ask for report options.
    if (rows.empty())
        return false;
    TKLDocumentListPrint run;
    run.reportName = KLInvoiceReportName;
    run.options = KLInvoiceReportOptions(sys ? sys->Printtemplate : QString());
    run.masterClient_Nr = MasterClient_Nr();
    run.masterProject_Nr = MasterProject_Nr();
    run.masterParentProject_Nr = MasterParentProject_Nr();
    run.dateFiltered = View.FilterDate != klfdDateAll;
    KLInvoicesDateRange(View, Session(), run.dateFrom, run.dateTill);
    run.statusText = KLInvoiceReportStatusText(View.FilterInvoiceState);
    // The model is built only when KLPrintDocumentList calls this, which is after the options were
    // confirmed. It refers to the local rows and moves them out, so it gives a filled model once
    // only and must not be kept beyond this method.
    run.model = [this, &rows] {
        QList<TKLInvoiceTreeColumn> columns;
        const int count = ColumnCount();
        // Puts the columns in the order shown on screen, while each keeps its own index. If
        // columns 0, 1 and 2 stand at positions 2, 0 and 1, the list becomes 1, 2, 0. Hidden
        // columns are included with their flag.
        for (int position = 0; position < count; ++position)
            for (int c = 0; c < count; ++c)
                if (ColumnPosition(c) == position)
                    columns.append({c, ColumnCaption(c), ColumnVisible(c)});
        return std::make_shared<const TKLDocumentPrintModel>(KLInvoiceDocumentPrintModel(
            KLInvoicePrintModelOf(std::move(rows), KLInvoicePrintColumns(columns), View.GroupBy)));
    };
    run.optionsOpener = ReportOptionsOpener;
    run.printDialog = PrintDialogOpener;
    return KLPrintDocumentList(window(), run);
}

bool TqvKLTreeInvoices::ExportToFile(TKLExportmode mode, QString &fileName)
{
    // what the last read listed; printing never changes it
    const TKLInvoicesStatement &st = LastStatement();
    // The fallback is wrapped into the opener's type by hand, as the two branches of the
    // conditional need a common type. It captures this tree and is used only during the call
    // below.
    const TKLInvoiceExportOptionsOpener opener =
        ExportOptionsOpener ? ExportOptionsOpener : TKLInvoiceExportOptionsOpener([this](TKLExportOptions &options) {
            return ShowExportOptions(window(), options, options.SettingsGUID);
        });
    // Hands over the statement and its parameters instead of the rows, so neither the selection
    // nor folded groups narrow the export.
    return KLInvoiceExportToFile(window(), mode, st.sql, st.params, fileName, TreeGUID(), opener);
}

// ---- menus and toolbar

namespace {

TKLInvoiceMenuContext menuContextOf(const TqvKLTreeInvoices &tree)
{
    // Built anew whenever a menu opens, so its entries are enabled for the current selection and
    // filter.
    TKLInvoiceMenuContext c;
    c.look = lookAt(tree);
    c.hasToolbar = tree.Toolbar() != nullptr;
    c.userfieldCaptions = tree.UserfieldCaptions();
    return c;
}

} // namespace

void TqvKLTreeInvoices::AllowDefaultToolbarButtons()
{
    // try_emplace leaves existing entries alone: a button already set to false in VisibleButtons
    // stays hidden, and only commands without an entry become visible.
    const TqvKLTreeInvoicePopupmenuCommands offered = KLInvoiceTreeDefaultToolbarCommands(lookAt(*this));
    for (int c = 0; c < EnumCount<TqvKLTreeInvoicePopupmenuCommand>; ++c)
        if (offered.contains(TqvKLTreeInvoicePopupmenuCommand(c)))
            VisibleButtons.try_emplace(c, true);
}

void TqvKLTreeInvoices::PopupmenuPopup(QObject *Sender)
{
    // The base class goes first and the invoice entries are added behind its own. Duplicate
    // separators can be stripped only once both parts are in the menu.
    TqvKLCustomTree::PopupmenuPopup(Sender);
    QMenu *menu = PopupMenuOf(Sender);
    if (!menu)
        return;
    KLAddTreeMenuItems(*this, menu, nullptr, KLInvoicePopupMenu(menuContextOf(*this)));
    PopupmenuStripDuplicateSeperators(menu);
}

void TqvKLTreeInvoices::PopupmenuClick(QObject *Sender)
{
    int command = -1;
    QString data;
    // Tags outside the invoice commands belong to the base class and are passed on unchanged. For
    // its own commands the tree passes an empty key, which stands for the selected invoice.
    if (!KLDocumentTreeCommandOf(Sender, EnumCount<TqvKLTreeInvoicePopupmenuCommand>, command, data)) {
        TqvKLCustomTree::PopupmenuClick(Sender);
        return;
    }
    QString text;
    ExecutePopupmenuCommand(TqvKLTreeInvoicePopupmenuCommand(command), QString(), text, data);
}

void TqvKLTreeInvoices::ToolbuttonClick(QObject *Sender)
{
    int command = -1;
    QString data;
    // The same path as for a menu entry, so a button and an entry with the same tag run the same
    // command under the same check.
    if (!KLDocumentTreeCommandOf(Sender, EnumCount<TqvKLTreeInvoicePopupmenuCommand>, command, data)) {
        TqvKLCustomTree::ToolbuttonClick(Sender);
        return;
    }
    QString text;
    ExecutePopupmenuCommand(TqvKLTreeInvoicePopupmenuCommand(command), QString(), text, data);
}

void TqvKLTreeInvoices::ClearMenu(QMenu *menu)
{
    // After the base class has done its part, this fills the drop-down again with the entries for
    // its tag. Menus of another type, or with a tag that is no invoice command, are left as the
    // base class made them.
    TqvKLCustomTree::ClearMenu(menu);
    auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu);
    if (!dropdown || !isCommand(dropdown->Tag))
        return;
    KLAddTreeMenuItems(*this, menu, nullptr, KLInvoiceDropdownMenu(dropdown->Tag, menuContextOf(*this)));
}

// Decides by rights, options and read-only state which buttons exist at all. DisplayStatus later
// only enables, captions, shows or hides those, so a button left out here cannot come back through
// it.
void TqvKLTreeInvoices::CreateToolbar()
{
    TqvKLCustomTree::CreateToolbar();
    QToolBar *tb = Toolbar();
    if (!tb)
        return;
    // Without a filter toolbar of its own the tree puts the filter buttons on the main one, where
    // a separator then sets them apart.
    QToolBar *filter = ToolbarFilter() ? ToolbarFilter() : tb;
    // Shared by the drop-down buttons and run when one opens. Menus the base class handles itself
    // are left to it; the others are emptied and filled anew, so entries do not pile up and match
    // the current state.
    const auto popup = [this](QObject *sender) {
        auto *menu = dynamic_cast<TKLToolbuttonMenu *>(sender);
        if (!menu || SharedToolbarMenuPopup(menu, menu->Tag, int(pmciPrint)))
            return;
        menu->clear();
        ClearMenu(menu);
    };
    using K = TKLTreeButtonKind;
    // One look serves all the rights asked below, which keeps the buttons consistent with each
    // other.
    const TKLInvoiceTreeLook l = lookAt(*this);
    namespace ir = invoicetreerights;
    const bool ro = ReadOnly();
    AddTableToolbutton(filter, K::DropDown, QStringLiteral("Vorlagen"), pmciFilterTemplatesOpenPopupmenu, 35,
                       QStringLiteral("Vorlage"), popup);
    AddTableToolbutton(filter, K::DropDown, QStringLiteral("Datumsfilter"), pmciFilterDateOpenPopupmenu, 16,
                       QStringLiteral("Filter auf Datumsbereich"), popup);
    if (View.has(kloeivShowFilterStatus))
        AddTableToolbutton(filter, K::DropDown, QStringLiteral("Statusfilter"), pmciFilterStatusOpenPopupmenu, 35,
                           QStringLiteral("Nach Rechnungsstatus filtern"), popup);
    AddTableToolbutton(filter, K::DropDown, QStringLiteral("&Gruppierung"), pmciGroupByOpenPopupmenu, 65,
                       QStringLiteral("Gruppierung ändern"), popup);
    if (filter == tb)
        AddTableToolbutton(tb, K::Separator, QStringLiteral("sepFilter"), -1, -1, QString(), {});
    AddTableToolbutton(tb, K::Button, QStringLiteral("Zu"), pmciCollapseAll, 66, QStringLiteral("Alles zuklappen"), {});
    AddTableToolbutton(tb, K::Button, QStringLiteral("Auf"), pmciExpandAll, 67, QStringLiteral("Alles aufklappen"), {});
    AddTableToolbutton(tb, K::Separator, QStringLiteral("sepCollapse"), -1, -1, QString(), {});
    if (l.holds(ir::Export) && View.has(kloeivShowExport))
        AddTableToolbutton(tb, K::DropDown, QStringLiteral("Export"), pmciExportOpenPopupmenu, 44,
                           QStringLiteral("Exportieren in Datei"), popup);
    if (l.holds(ir::Templates) && !ro && View.has(kloeivShowEditTemplate))
        AddTableToolbutton(tb, K::Button, QStringLiteral("Vorlage bearb."), pmciEditTemplate, 52,
                           QStringLiteral("Druckvorlage bearbeiten"), {});
    AddTableToolbutton(tb, K::Separator, QStringLiteral("sepExport"), -1, -1, QString(), {});
    if ((l.holds(ir::Edit) || l.holds(ir::Create)) && !ro) {
        AddTableToolbutton(tb, K::Button, QStringLiteral("Als Bezahlt markieren"), pmciMarkPayed, 23,
                           QStringLiteral("Rechnung als \"bezahlt\" markieren"), {});
        AddTableToolbutton(tb, K::Button, QStringLiteral("Als \"nicht bezahlt\" markieren"), pmciMarkNotPayed, 266,
                           QStringLiteral("Rechnung als \"nicht bezahlt\" markieren"), {});
    }
    AddTableToolbutton(tb, K::Separator, QStringLiteral("sepAdditional"), -1, -1, QString(), {});
    AddTableToolbutton(tb, K::Button, QStringLiteral("XML-Export"), pmciXMLExport, 69,
                       QStringLiteral("XRechnung als XML exportieren"), {});
    AddTableToolbutton(tb, K::Button, QStringLiteral("ZUGFeRD-Export"), pmciZugferdExport, 72,
                       QStringLiteral("Rechnung als ZUGFeRD-PDF exportieren"), {});
    if (l.holds(ir::Print)) {
        AddTableToolbutton(tb, K::Button, QStringLiteral("Drucken"), pmciPrintInvoice, 3,
                           QStringLiteral("Rechnung drucken"), {});
        if (l.datevEmailSet)
            AddTableToolbutton(tb, K::Button, QStringLiteral("DATEV-Upload"), pmciSendToDATEV, 8,
                               QStringLiteral("Per E-Mail an DATEV-Upload versenden"), {});
        AddTableToolbutton(tb, K::Button, QStringLiteral("E-Mail"), pmciSendByEmail, 8,
                           QStringLiteral("Per E-Mail versenden"), {});
    }
    AddTableToolbutton(tb, K::Button, QStringLiteral("PDF-Export"), pmciPDFExport, 72,
                       QStringLiteral("Rechnung als PDF exportieren"), {});
    if ((l.holds(ir::Print) || l.holds(ir::View)) && l.holds(ir::Pdf))
        AddTableToolbutton(tb, K::Button, QStringLiteral("&Anzeigen"), pmciPreview, 18,
                           QStringLiteral("Rechnung ansehen"), {});
    AddTableToolbutton(tb, K::Separator, QStringLiteral("sepPrint"), -1, -1, QString(), {});
    if (HasOption(klopShowButtonRefresh)) {
        AddTableToolbutton(tb, K::Button, QStringLiteral("Aktualisieren"), pmciRefresh, 186,
                           QStringLiteral("Aktualisieren"), {});
        AddTableToolbutton(tb, K::Separator, QStringLiteral("sepRefresh"), -1, -1, QString(), {});
    }
    // The list print button gets a drop-down only when the option for the toolbar configuration is
    // set; otherwise it is a plain button that prints at once.
    if (l.holds(ir::View) && !HasOption(klopActionDisabledPrint))
        AddTableToolbutton(tb, HasOption(klopCreatePopupmenuToolbarConfig) ? K::DropDown : K::Button,
                           QStringLiteral("Liste &drucken"), pmciPrint, 3, QStringLiteral("Rechnungsliste drucken"),
                           popup);
    if (l.holds(ir::Edit) || l.holds(ir::View))
        AddTableToolbutton(tb, K::Button, QStringLiteral("&Bearbeiten"), pmciEdit, 2,
                           ro ? QStringLiteral("Rechnung öffnen") : QStringLiteral("Rechnung bearbeiten"), {});
    if (!ro) {
        if (l.holds(ir::Delete))
            AddTableToolbutton(tb, K::Button, QStringLiteral("&Löschen"), pmciDelete, 1,
                               QStringLiteral("Rechnung löschen"), {});
        AddTableToolbutton(tb, K::DropDown, QStringLiteral("&Neue Rechnung"), pmciNewOpenPopupmenu, 0,
                           QStringLiteral("Neue Rechnung erstellen"), popup);
    }
    // The new buttons have no states yet. This sets their enabling, captions, pictures and
    // visibility, and has to come after the last button was added.
    DisplayStatus();
}

void TqvKLTreeInvoices::DisplayStatus()
{
    TqvKLCustomTree::DisplayStatus();
    // The base class may call this before the tree is set up; the look would then be taken from a
    // half-built list.
    if (!IsInitialized())
        return;
    const TKLInvoiceTreeLook l = lookAt(*this);
    setRootIsDecorated(l.rootHasChildren);
    // The same settings go to both toolbars, because where a filter button sits depends on whether
    // there is a filter toolbar. A missing or empty one is skipped.
    for (QToolBar *tb : {Toolbar(), ToolbarFilter()}) {
        if (!tb || KLToolbarButtons(tb).empty())
            continue;
        for (TToolbuttonExtended *b : KLToolbarButtons(tb))
            if (isCommand(b->Tag)) {
                // The cast is allowed only behind the test above, which also passes over the
                // separators. Enabling is asked with an empty key, so it follows the selected
                // invoice.
                const auto c = TqvKLTreeInvoicePopupmenuCommand(b->Tag);
                b->setEnabled(KLInvoiceTreeCheckEnabled(c, QString(), l));
            }
        // The caption counts grouping by predecessor as a grouping too, even when the list is not
        // grouped by anything else.
        const bool grouped = View.GroupBy != klgbivNone || View.GroupByPredecessor;
        SetToolbuttonCaption(tb, pmciGroupByOpenPopupmenu,
                             grouped ? QStringLiteral("G:") + GroupByText() : QStringLiteral("Gruppierung"),
                             QStringLiteral("Gruppierung ändern"));
        SetToolbuttonImageIndex(tb, pmciGroupByOpenPopupmenu, View.GroupBy != klgbivNone ? 106 : 65);
        SetToolbuttonCaption(tb, pmciFilterTemplatesOpenPopupmenu,
                             View.FilterTemplate == klftOnlytemplates  ? QStringLiteral("Nur Vorlagen")
                             : View.FilterTemplate == klftNoTemplates ? QStringLiteral("Nur Rechnungen")
                                                                      : QStringLiteral("Vorlagen/Rechnungen"),
                             QStringLiteral("Vorlage"));
        SetToolbuttonImageIndex(tb, pmciFilterStatusOpenPopupmenu, View.FilterInvoiceState != klisAll ? 110 : 35);
        SetToolbuttonImageIndex(tb, pmciFilterDateOpenPopupmenu, KLDocumentDateFilterImage(View.FilterDate));
        // For these buttons the command rules decide on visibility; the ones below are decided
        // here from rights and tree options.
        for (TqvKLTreeInvoicePopupmenuCommand c :
             {pmciFilterTemplatesOpenPopupmenu, pmciFilterStatusOpenPopupmenu, pmciFilterDateOpenPopupmenu,
              pmciCollapseAll, pmciExpandAll, pmciExportOpenPopupmenu, pmciEditTemplate, pmciPrintInvoice, pmciPreview,
              pmciSendByEmail, pmciPDFExport, pmciXMLExport, pmciZugferdExport, pmciMarkPayed, pmciMarkNotPayed})
            SetToolbuttonVisibleByTag(tb, int(c), KLInvoiceTreeCheckVisible(c, QString(), l));
        SetToolbuttonVisibleByTag(tb, pmciRefresh, HasOption(klopShowButtonRefresh));
        const bool newShown = l.holds(invoicetreerights::Create) && !HasOption(klopActionDisabledNew) && !l.readOnly;
        SetToolbuttonVisibleByTag(tb, pmciNewOpenPopupmenu, newShown);
        SetToolbuttonVisibleByTag(tb, pmciEdit,
                                  (l.holds(invoicetreerights::Edit) || l.holds(invoicetreerights::View))
                                      && !HasOption(klopActionDisabledEdit) && !l.readOnly);
        SetToolbuttonVisibleByTag(tb, pmciDelete, l.holds(invoicetreerights::Delete)
                                                      && !HasOption(klopActionDisabledDelete) && !l.readOnly);
        SetToolbuttonVisibleByTag(tb, pmciPrint, l.holds(invoicetreerights::View) && !HasOption(klopActionDisabledPrint));
        // The separators follow after the buttons, since whether one is needed depends on which of
        // the buttons named with it are shown.
        SetSeparatorVisibleForTags(tb, QStringLiteral("sepCollapse"), {pmciCollapseAll, pmciExpandAll});
        SetSeparatorVisibleForTags(tb, QStringLiteral("sepExport"), {pmciExportOpenPopupmenu, pmciEditTemplate});
        SetSeparatorVisibleForTags(tb, QStringLiteral("sepAdditional"), {pmciMarkPayed, pmciMarkNotPayed});
        SetSeparatorVisibleForTags(tb, QStringLiteral("sepPrint"),
                                   {pmciXMLExport, pmciZugferdExport, pmciPrintInvoice, pmciSendToDATEV,
                                    pmciSendByEmail, pmciPDFExport, pmciPreview});
    }
    // Comes last so that the buttons' visibility settings are applied on top of what the rules
    // above decided.
    ApplyVisibleButtons();
}

void TqvKLTreeInvoices::keyReleaseEvent(QKeyEvent *event)
{
    TqvKLCustomTree::keyReleaseEvent(event);
    const int key = KLDocumentTreeCtrlCommand(*event, pmciDuplicate, pmciPrint, pmciReminderAdd);
    // The test for a negative key has to stand before the cast, as -1 is no command. A read-only
    // tree runs none of the three keys, printing included. When Ctrl is let go before the letter,
    // the release carries no modifier and nothing runs.
    if (ReadOnly() || key < 0 || !CheckEnabled(TqvKLTreeInvoicePopupmenuCommand(key)))
        return;
    event->accept();
    QString text;
    // Goes through the dispatcher and not straight to an action, so the before and after events
    // are raised for keys as well.
    ExecutePopupmenuCommand(TqvKLTreeInvoicePopupmenuCommand(key), QString(), text);
}

KL_DEFINE_SLOT(KLInvoiceListEditOpenerHook)

TKLInvoiceListEditOpener TqvKLTreeInvoices::editOpener() const
{
    // An opener set on this tree goes before the one registered for the program. The result is
    // empty when neither is set, so callers have to test it before the call.
    return InvoiceEditOpener ? InvoiceEditOpener : KLInvoiceListEditOpenerHook().get();
}

} // namespace kl
