// The quote list's commands: their state (the rules of quotecommandsstate),
// the dispatcher, the toolbar with its drop-downs, the context menu, the
// keys, the standard actions, deleting, printing, the list report and the
// export.
#include "quotelisttree.h"

#include "quotecommands.h"
#include "quotecommandsmenus.h"
#include "quotecommandsstate.h"
#include "quotedialog.h"
#include "quoteexport.h"
#include "quotetemplatepicker.h"

#include "clientdialog.h"
#include "documenttreecommands.h"
#include "documentlistreport.h"
#include "itemcopies.h"
#include "kl_clock.h"
#include "kl_controlstate.h"
#include "kl_formexportoptions.h"
#include "kl_listreport.h"
#include "kl_frmprint.h"
#include "kl_notifier.h"
#include "kl_reminderdialog.h"
#include "kl_toolbuttons.h"
#include "kl_treemenubuilder.h"
#include "klcurrentuser.h"
#include "klfuncs_log.h"
#include "klitemchanged.h"
#include "projectcopy.h"
#include "projecteditdialog.h"
#include "reporttemplates.h"
#include "sysconfiguration.h"
#include "waitcursorscope.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QMenu>
#include <QToolBar>
#include <QUrl>

namespace kl {

namespace qr = quotetreerights;
using QOpt = TqvKLTreeQuotesOptionExt;

namespace {

// Guards the casts from a button or menu tag to the command enum. Separators carry the tag -1 and
// must not reach the command rules.
bool isCommand(int tag) { return EnumInRange<TqvKLTreeQuotePopupmenuCommand>(tag); }

// The look at the tree the command rules decide on.
TKLQuoteTreeLook lookAt(const TqvKLTreeQuotes &tree)
{
    TKLQuoteTreeLook l;
    KLFillQuoteTreeLookFromSession(l);
    l.filter = tree.View;
    KLFillDocumentTreeLook(l, tree);
    l.hasStatement = !tree.LastStatement().sql.isEmpty();
    l.nodeCount = tree.NodeCount();
    l.quoteCount = tree.Count();
    l.selectedQuoteCount = tree.SelectedQuoteCount();
    l.selectedNodeCount = int(tree.SelectedNodes().size());
    // With nothing selected, focused keeps its default, so the rules have to cope with an empty
    // record.
    if (const TQuoteRec *r = tree.SelectedData())
        l.focused = *r;
    return l;
}

// The selected quote records in selection order.
QList<TQuoteRec> selectedQuotes(const TqvKLTreeQuotes &tree)
{
    QList<TQuoteRec> out;
    for (PVirtualNode n : tree.SelectedQuoteNodes())
        if (const TQuoteRec *r = TqvKLTreeQuotes::Rec(n); r && r->Nodetype == ntqQuote)
            out << *r;
    return out;
}

} // namespace

// Takes a fresh look at the tree for each call. Code that asks for many commands at once, as
// DisplayStatus does, should take one look and call the rule function directly.
bool TqvKLTreeQuotes::CheckEnabled(TqvKLTreeQuotePopupmenuCommand command, const QString &quote_nr) const
{
    return KLQuoteTreeCheckEnabled(command, quote_nr, lookAt(*this));
}

bool TqvKLTreeQuotes::CheckVisible(TqvKLTreeQuotePopupmenuCommand command, const QString &quote_nr) const
{
    return KLQuoteTreeCheckVisible(command, quote_nr, lookAt(*this));
}

// The single entry for menu, toolbar and keyboard. It works out the key, lets
// OnBeforeExecuteCommand take over, checks the command, runs it, reads the list again where asked
// to and then emits OnAfterExecuteCommand. A command that was handled outside or is disabled
// returns false early, without that signal; one that ran and failed still emits it.
bool TqvKLTreeQuotes::ExecutePopupmenuCommand(TqvKLTreeQuotePopupmenuCommand command, const QString &quote_nr,
                                              QString &resultText, const QString &data)
{
    // An empty quote_nr means the selected quote. The key can still be empty afterwards, for
    // instance with nothing selected, so cases that need one test it themselves.
    QString key = quote_nr.isEmpty() ? SelectedQuote_Nr() : quote_nr;
    if (OnBeforeExecuteCommand) {
        bool handled = false;
        OnBeforeExecuteCommand(this, int(command), key, handled);
        if (handled) {
            resultText.clear();
            return false;
        }
    }
    // every command is asked again now, with the key it runs on
    if (!CheckEnabled(command, quote_nr))
        return false;
    const TQuoteRec *focused = SelectedData();
    // A copy with an empty record as fallback, so the preview can be called without a null test.
    const TQuoteRec rec = focused ? *focused : TQuoteRec();
    bool result = true;
    // Set only by commands that leave the reading to the end of this method. New, edit, editQuote
    // and PrintSelectedQuotes call Read themselves, and setting it for them would read the list
    // twice.
    bool reread = false;
    // The quote dialog for the key (empty: a new quote); a confirmed one reads again with its key.
    const auto editQuote = [&](QString quoteKey, const TKLQuoteEditRequest &request) {
        // An opener set on the tree takes precedence over the built-in dialog. The same pattern
        // returns below for projects, clients, invoices and the template picker.
        const bool ok = QuoteEditOpener ? QuoteEditOpener(window(), quoteKey, request)
                                        : ShowQuoteEdit(window(), quoteKey, request.client_nr, request.modal,
                                                        request.fromProject, request.project_nr);
        if (ok)
            Read(quoteKey);
        return ok;
    };
    switch (command) {
    case pmcqNew: {
        QString k;
        result = ExecuteActionNew(k);
        break;
    }
    case pmcqEdit: result = ExecuteActionEdit(key); break;
    case pmcqDelete: result = ExecuteActionDelete(key); break;
    case pmcqPreview: result = KLQuotePreview(window(), rec); break;
    case pmcqPrintQuote: result = PrintSelectedQuotes(); break;
    case pmcqPrint: result = ExecuteActionPrint(key, data); break;
    case pmcqMarkProcessing:
    case pmcqMarkSent:
    case pmcqMarkAccepted:
    case pmcqMarkDeclined:
    case pmcqMarkFinished: {
        // Indexed by the distance from pmcqMarkProcessing, so the five commands must stay
        // consecutive in the enum and in the same order as this table. pmcqMarkAccepted lies two
        // after pmcqMarkProcessing and picks kChanges[2], Accepted. A command inserted between
        // them would shift the states.
        static constexpr TKLQuoteStateChange kChanges[] = {TKLQuoteStateChange::Processing, TKLQuoteStateChange::Sent,
                                                          TKLQuoteStateChange::Accepted, TKLQuoteStateChange::Declined,
                                                          TKLQuoteStateChange::Finished};
        result = KLQuoteChangeState(window(), key, kChanges[int(command) - int(pmcqMarkProcessing)]);
        // A refused or failed change of state leaves the list as it is; only a successful one is
        // worth a new read.
        reread = result;
        break;
    }
    case pmcqEditProject: {
        // A local copy, empty when no row is focused. The opener gets this string and not the
        // field of the record, which belongs to the tree.
        QString project = focused ? focused->project_nr : QString();
        result = ProjectEditOpener ? ProjectEditOpener(window(), project) : OpenProjectEdit(window(), project);
        reread = result;
        break;
    }
    case pmcqEditClient: {
        QString client = focused ? focused->client_nr : QString();
        result = ClientEditOpener ? ClientEditOpener(window(), client) : ShowClientEdit(window(), client, false);
        reread = result;
        break;
    }
    case pmcqRefresh: reread = true; break;
    case pmcqExportToExcel:
    case pmcqExportToXML:
    case pmcqExportToCSV: {
        QString fileName;
        const TKLExportmode mode = command == pmcqExportToExcel ? exExcel : command == pmcqExportToXML ? exXML : exCSV;
        result = ExportToFile(mode, fileName);
        // The exported file is opened only after a successful export. Whether an application could
        // show it does not change the result of the command.
        if (result)
            ShellOpener ? ShellOpener(QUrl::fromLocalFile(fileName))
                        : QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
        break;
    }
    case pmcqExportOpenPopupmenu:
    case pmcqNewOpenPopupmenu: OpenToolbarButtonMenu(int(command), false); break;
    case pmcqGroupByOpenPopupmenu:
    case pmcqFilterDateOpenPopupmenu:
    case pmcqFilterStatusOpenPopupmenu:
    case pmcqFilterTemplatesOpenPopupmenu: OpenToolbarButtonMenu(int(command), true); break;
    case pmcqEditTemplate: {
        // The button is looked up by its tag and stays null when there is no toolbar or the button
        // was not created, hence the tests around both setEnabled calls. It is disabled so the
        // designer cannot be started a second time from it while it is running.
        TToolbuttonExtended *button = nullptr;
        for (TToolbuttonExtended *b : Toolbar() ? KLToolbarButtons(Toolbar()) : std::vector<TToolbuttonExtended *>{})
            if (b->Tag == int(command))
                button = b;
        if (button)
            button->setEnabled(false);
        const TSysConfiguration *sys = KLSysConfiguration();
        TKLQuotePrintRequest request;
        request.design = true;
        request.templatename = sys ? sys->quote_template : QString();
        // The hook may be empty. Then the command logs that no quote printing is set up and
        // returns false.
        const TKLQuotePrintReport print = KLPrintQuoteReportHook().get();
        try {
            result = print && print(window(), request);
            if (!print)
                WriteLog(QStringLiteral("Angebotsvorlage nicht geöffnet (kein Angebotsdruck eingerichtet)"));
        } catch (const std::exception &e) {
            WriteLog(QStringLiteral("Druckvorlage nicht geöffnet: %1").arg(QString::fromUtf8(e.what())));
            result = false;
        }
        // enabled again however the designer ended
        if (button)
            button->setEnabled(true);
        break;
    }
    case pmcqDuplicate: {
        // An empty key is not passed to CopyQuote and gives an empty copy, which counts as
        // failure.
        const QString copy = key.isEmpty() ? QString() : CopyQuote(key);
        result = !copy.isEmpty();
        if (result) {
            // The new entry is put into the tree directly instead of reading the whole list again.
            // It has to be there before SetSelectedQuote_Nr can find it by its key.
            AddQuoteEntry(copy, true, true);
            SetSelectedQuote_Nr(copy);
        }
        break;
    }
    case pmcqConvertToInvoice: {
        QString invoice;
        // Three stages: the opener of this tree, then the globally installed hook, and with
        // neither a log entry and false. The list is read again only when the invoice was
        // confirmed.
        if (InvoiceEditOpener) {
            result = InvoiceEditOpener(window(), invoice, key);
        } else if (const TKLQuoteInvoiceOpener open = KLQuoteInvoiceOpenerHook().get()) {
            result = open(window(), invoice, QString(), key);
        } else {
            WriteLog(QStringLiteral("Rechnung aus Angebot %1 nicht erzeugt: kein Rechnungsdialog").arg(key));
            result = false;
        }
        reread = result;
        break;
    }
    case pmcqConvertToProject: {
        QString project;
        // Both the call's success and a project key are required, since everything below works
        // with that key.
        result = CreateProjectFromQuote(key, QString(), project) && !project.isEmpty();
        if (result) {
            // The project already exists at this point, so the answer of its dialog does not
            // influence the result. The two notifications follow the dialog: first project lists
            // read again, then they update and select the new entry, which would not be in a list
            // that had not been read yet.
            ProjectEditOpener ? ProjectEditOpener(window(), project) : OpenProjectEdit(window(), project);
            KLItemChanged(klitProject, klicsRereadList, project);
            KLItemChanged(klitProject, klicsUpdateAndSelect, project);
        }
        break;
    }
    case pmcqPrintOrderConfirmation: result = KLQuotePrintOrderConfirmation(window(), key); break;
    case pmcqCollapseAll:
        FullCollapse();
        // Expanding and collapsing changes no data, so refreshing the button states is enough and
        // no read follows.
        DisplayStatus();
        break;
    case pmcqExpandAll:
        FullExpand();
        DisplayStatus();
        break;
    case pmcqReminderAdd: {
        QString reminder;
        result = ShowReminderEdit(window(), reminder, SelectedObjecttext(), QString(), Now(), KLCurrentUserNr(), key,
                                  QStringLiteral("quotes"));
        break;
    }
    case pmcqGroupByTemplateOn:
    case pmcqGroupByTemplateOff:
        SetGroupByTemplate(command == pmcqGroupByTemplateOn);
        reread = true;
        break;
    case pmcqNewFromProject: {
        TKLQuoteEditRequest r;
        // The client comes from the list's master here, not from the focused row as in
        // ExecuteActionNew.
        r.client_nr = MasterClient_Nr();
        r.fromProject = true;
        result = editQuote(QString(), r);
        break;
    }
    case pmcqNewFromTemplate: {
        QString picked;
        // The parentheses matter: whichever picker ran, its yes counts only together with a key. A
        // confirmed picker without a choice is treated like a cancelled one.
        result = (TemplatePickerOpener ? TemplatePickerOpener(window(), picked)
                                       : ShowQuoteTemplatePicker(window(), picked))
                 && !picked.isEmpty();
        if (result) {
            const QString copy = CopyQuote(picked);
            // editQuote runs only for a copy that succeeded. With an empty key it would open a
            // new, blank quote instead of the copy.
            result = !copy.isEmpty() && editQuote(copy, TKLQuoteEditRequest{});
        }
        break;
    }
    case pmcqNewTemplateFromQuote: {
        QString name;
        TTextQuery query;
        query.caption = QStringLiteral("Angebotsvorlage erstellen");
        // the explanation, then the field's own label, above the field
        query.label = QStringLiteral("Bitte geben Sie den Namen der Angebotsvorlage ein.\n\nName der Vorlage");
        query.owner = window();
        // The order spares the user a pointless question: without a source quote the name is never
        // asked for. A name made only of blanks is refused, but an accepted one is passed on as
        // typed, without trimming.
        result = !key.isEmpty() && CurrentNotifier()->askText(query, name) && !name.trimmed().isEmpty();
        if (result) {
            const QString copy = CopyQuote(key, name, true);
            result = !copy.isEmpty() && editQuote(copy, TKLQuoteEditRequest{});
        }
        break;
    }
    // Grouping and filter commands have no case of their own. Each helper says whether the command
    // belongs to it and fills in the value, and the first match wins. A command that none of them
    // knows changes nothing, causes no read and still returns true.
    default: {
        TqvKLTreeQuoteGroupBy g{};
        TqvKLTreeFilterDate d{};
        TqvKLTreeQuoteFilterState s{};
        TqvKLTreeFilterTemplate t{};
        // data goes along because a grouping can need more than the command number.
        if (KLQuoteGroupByOfCommand(command, data, g)) {
            SetGroupBy(g);
            reread = true;
        } else if (KLQuoteFilterDateOfCommand(command, d)) {
            SetFilterDate(d);
            // The listeners are told after the filter is set but before the list is read, so they
            // see the new filter with the old rows.
            if (OnFilterDateChanged)
                OnFilterDateChanged();
            reread = true;
        } else if (KLQuoteFilterStateOfCommand(command, s)) {
            SetFilterQuoteState(s);
            reread = true;
            if (OnFilterStatusChanged)
                OnFilterStatusChanged();
        } else if (KLQuoteFilterTemplateOfCommand(command, FilterTemplate(), t)) {
            SetFilterTemplate(t);
            reread = true;
        }
        break;
    }
    }
    // One read for all commands that asked for it, after their changes are complete, so the
    // filters and groupings set above take effect. The key lets the read return to the same quote.
    if (reread)
        Read(key);
    Q_EMIT OnAfterExecuteCommand(int(command), key);
    return result;
}

// ---- actions

bool TqvKLTreeQuotes::ExecuteActionNew(QString &guid_nr)
{
    if (!CheckEnabled(pmcqNew))
        return false;
    guid_nr.clear();
    if (OnActionNewClicked) {
        bool result = false;
        OnActionNewClicked(this, guid_nr, result);
        return result;
    }
    TKLQuoteEditRequest r;
    r.client_nr = MasterClient_Nr();
    // The parent project steps in only when the list has no project of its own.
    r.project_nr = MasterProject_Nr().isEmpty() ? MasterParentProject_Nr() : MasterProject_Nr();
    const TQuoteRec *focused = SelectedData();
    // The focused row overrides the master field by field, and only where it has a value. With
    // master client A and project P, a row with client B and no project gives client B and project
    // P.
    if (focused) {
        if (!focused->client_nr.isEmpty())
            r.client_nr = focused->client_nr;
        if (!focused->project_nr.isEmpty())
            r.project_nr = focused->project_nr;
    }
    // a focused template is copied as an ordinary quote, which the dialog opens
    if (focused && focused->Nodetype == ntqQuote && focused->istemplate)
        guid_nr = CopyQuote(focused->quote_nr);
    if (QuoteEditOpener)
        QuoteEditOpener(window(), guid_nr, r);
    else
        ShowQuoteEdit(window(), guid_nr, r.client_nr, false, false, r.project_nr);
    Read(guid_nr);
    return true;
}

// Without a handler an empty key ends in false and no dialog, because the quote dialog would take
// an empty key as a request for a new quote.
bool TqvKLTreeQuotes::ExecuteActionEdit(const QString &guid_nr)
{
    if (!CheckEnabled(pmcqEdit))
        return false;
    QString key = guid_nr.isEmpty() ? SelectedQuote_Nr() : guid_nr;
    bool result = false;
    if (OnActionEditClicked)
        OnActionEditClicked(this, key, result);
    else if (!key.isEmpty())
        result = QuoteEditOpener ? QuoteEditOpener(window(), key, TKLQuoteEditRequest{}) : ShowQuoteEdit(window(), key);
    // Reads only after a confirmed edit, so a cancelled dialog leaves list and selection
    // untouched.
    if (result)
        Read(key);
    return result;
}

bool TqvKLTreeQuotes::ExecuteActionDelete(const QString &guid_nr)
{
    if (!CheckEnabled(pmcqDelete, guid_nr))
        return false;
    // A handler takes over the whole deletion, including any question to the user. This method
    // then only reads the list again if the handler reports success.
    if (OnActionDeleteClicked) {
        QString key = guid_nr.isEmpty() ? SelectedQuote_Nr() : guid_nr;
        bool result = false;
        OnActionDeleteClicked(this, key, result);
        if (result)
            Read(key);
        return result;
    }
    return DeleteSelected(true);
}

bool TqvKLTreeQuotes::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    QString key = guid_nr.isEmpty() ? SelectedQuote_Nr() : guid_nr;
    // The key matters to the handler only. Print ignores both its parameters and reports the whole
    // list.
    if (OnActionPrintClicked) {
        bool result = false;
        OnActionPrintClicked(this, key, result);
        return result;
    }
    return Print(key, true);
}

bool TqvKLTreeQuotes::GetReadOnly() const { return TqvKLCustomTree::GetReadOnly(); }

bool TqvKLTreeQuotes::DeleteByNrInDB(const QString &guid_nr) { return KLQuoteDeleteInDB(guid_nr); }

// Deletes one quote that is present in the tree, whatever is selected. An unknown key returns
// false before anything is asked or deleted.
bool TqvKLTreeQuotes::DeleteByNr(const QString &quote_nr, bool ask)
{
    const TQuoteRec *rec = FindByNr(quote_nr);
    if (!rec)
        return false;
    // A copy, because it is altered below and the record in the tree must keep its template flag
    // if the deletion is refused.
    TQuoteRec one = *rec;
    one.istemplate = false;   // the quote's wording either way
    QStringList deleted;
    {
        const WaitCursorScope wait;
        deleted = KLQuoteDeleteSelected(window(), {one}, ask);
    }
    if (deleted.isEmpty())
        return false;
    // The node is removed first, since the group sums and button states are worked out from the
    // nodes that remain.
    DeleteNodeByNr(quote_nr);
    RecalcGroupSum();
    DisplayStatus();
    return true;
}

// Deletes the selected quotes and takes just those nodes out of the tree that were really deleted,
// without reading the list again. The return value is stricter than "something was deleted", see
// the last line.
bool TqvKLTreeQuotes::DeleteSelected(bool ask)
{
    const QList<TQuoteRec> selected = selectedQuotes(*this);
    if (selected.isEmpty())
        return false;
    // the sibling after the last selected quote takes the focus
    PVirtualNode next = nullptr;
    for (PVirtualNode n : SelectedQuoteNodes())
        next = GetNextSibling(n);
    // The key is kept instead of the node, so nothing refers to a node while others are being
    // removed.
    const QString nextKey = next && Rec(next) ? Rec(next)->quote_nr : QString();
    QStringList deleted;
    {
        const WaitCursorScope wait;
        deleted = KLQuoteDeleteSelected(window(), selected, ask);
    }
    for (const QString &key : deleted)
        DeleteNodeByNr(key);
    // The new focus can itself be among the deleted: if C was selected before B, the sibling after
    // B is C. Then, as with an empty key or when nothing was deleted, the selection is left alone.
    if (!deleted.isEmpty() && !nextKey.isEmpty() && !deleted.contains(nextKey)) {
        ClearSelection();
        SetSelectedQuote_Nr(nextKey);
    }
    RecalcGroupSum();
    DisplayStatus();
    // True only if the deletion got through to the last selected quote. With A and B selected and
    // only A deleted the result is false, although the node of A is gone.
    return !deleted.isEmpty() && deleted.last() == selected.last().quote_nr;
}

bool TqvKLTreeQuotes::PrintSelectedQuotes()
{
    const bool ok = KLQuotePrintSelected(window(), selectedQuotes(*this));
    Read();   // the print date may have changed
    return ok;
}

// ---- the list report and the export

bool TqvKLTreeQuotes::Print(const QString &, bool)
{
    if (LastStatement().sql.isEmpty())
        return CheckReportDataset(nullptr);   // the toolkit's no-data message
    std::vector<TQuoteRec> nodes;
    // Walks all nodes in tree order without filtering by node type, so group rows with a record
    // get into the report too. The records are copied for the report model.
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (const TQuoteRec *r = Rec(n))
            nodes.push_back(*r);
    const TSysConfiguration *sys = KLSysConfiguration();
    TKLDocumentListPrint run;
    run.reportName = KLQuoteReportName;
    // Without a system configuration the options are built with an empty template name.
    run.options = KLQuoteReportOptions(sys ? sys->Printtemplate : QString());
    run.masterClient_Nr = MasterClient_Nr();
    run.masterProject_Nr = MasterProject_Nr();
    run.masterParentProject_Nr = MasterParentProject_Nr();
    run.dateFiltered = View.FilterDate != klfdDateAll;
    KLQuotesDateRange(View, Session(), run.dateFrom, run.dateTill);
    run.statusText = KLQuoteReportStatusText(View.FilterQuoteState);
    // Captures nodes by reference, so it may be called only while Print is still running. A report
    // that kept this function for later would read a destroyed vector.
    run.model = [this, &nodes] {
        QList<TKLQuoteTreeColumn> columns;
        const int count = ColumnCount();
        // Lists the columns in the order shown on screen, not by index: if column 2 was dragged to
        // the front, the entries run 2, 0, 1. Hidden columns are included with their flag, as
        // their index is still needed to identify them.
        for (int position = 0; position < count; ++position)
            for (int c = 0; c < count; ++c)
                if (ColumnPosition(c) == position)
                    columns.append({c, ColumnCaption(c), ColumnVisible(c)});
        return std::make_shared<const TKLDocumentPrintModel>(KLQuotePrintModelOf(nodes, columns, View.GroupBy));
    };
    run.optionsOpener = ReportOptionsOpener;
    run.printDialog = PrintDialogOpener;
    return KLPrintDocumentList(window(), run);
}

bool TqvKLTreeQuotes::ExportToFile(TKLExportmode mode, QString &fileName)
{
    // what the last read listed; printing never changes it
    const TKLQuotesStatement &st = LastStatement();
    const TKLDocumentExportOptionsOpener opener =
        ExportOptionsOpener ? ExportOptionsOpener : TKLDocumentExportOptionsOpener([this](TKLExportOptions &options) {
            return ShowExportOptions(window(), options, options.SettingsGUID);
        });
    return KLQuoteExportToFile(window(), mode, st.sql, st.params, fileName, TreeGUID(), opener);
}

// ---- menus and toolbar

namespace {

// The look plus what only menus need. It is built anew for each menu, so the entries match the
// selection at the moment of opening.
TKLQuoteMenuContext menuContextOf(const TqvKLTreeQuotes &tree)
{
    TKLQuoteMenuContext c;
    c.look = lookAt(tree);
    c.hasToolbar = tree.Toolbar() != nullptr;
    c.userfieldCaptions = tree.UserfieldCaptions();
    return c;
}

} // namespace

void TqvKLTreeQuotes::AllowDefaultToolbarButtons()
{
    // The set depends on the rights and state in the look, so it is rebuilt on every call.
    FAvailableToolbarCommands = KLQuoteTreeDefaultToolbarCommands(lookAt(*this));
    for (int c = 0; c < EnumCount<TqvKLTreeQuotePopupmenuCommand>; ++c)
        if (FAvailableToolbarCommands.contains(TqvKLTreeQuotePopupmenuCommand(c)))
            VisibleButtons.try_emplace(c, true);
}

void TqvKLTreeQuotes::PopupmenuPopup(QObject *Sender)
{
    // The base class goes first, and the quote entries are appended to whatever it has put in.
    // Separators are tidied last, because two can meet only once both parts are in the menu.
    TqvKLCustomTree::PopupmenuPopup(Sender);
    QMenu *menu = PopupMenuOf(Sender);
    if (!menu)
        return;
    KLAddTreeMenuItems(*this, menu, nullptr, KLQuotePopupMenu(menuContextOf(*this)));
    PopupmenuStripDuplicateSeperators(menu);
}

void TqvKLTreeQuotes::PopupmenuClick(QObject *Sender)
{
    int command = -1;
    QString data;
    // Senders that carry no quote command belong to the base class. For the others the empty key
    // makes ExecutePopupmenuCommand use the current selection.
    if (!KLDocumentTreeCommandOf(Sender, EnumCount<TqvKLTreeQuotePopupmenuCommand>, command, data)) {
        TqvKLCustomTree::PopupmenuClick(Sender);
        return;
    }
    QString text;
    ExecutePopupmenuCommand(TqvKLTreeQuotePopupmenuCommand(command), QString(), text, data);
}

void TqvKLTreeQuotes::ToolbuttonClick(QObject *Sender)
{
    int command = -1;
    QString data;
    if (!KLDocumentTreeCommandOf(Sender, EnumCount<TqvKLTreeQuotePopupmenuCommand>, command, data)) {
        TqvKLCustomTree::ToolbuttonClick(Sender);
        return;
    }
    QString text;
    ExecutePopupmenuCommand(TqvKLTreeQuotePopupmenuCommand(command), QString(), text, data);
}

void TqvKLTreeQuotes::ClearMenu(QMenu *menu)
{
    // Fills the drop-down of a toolbar button according to the tag of its menu. Other menus, and
    // tags outside the command range, get only what the base class does.
    TqvKLCustomTree::ClearMenu(menu);
    auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu);
    if (!dropdown || !isCommand(dropdown->Tag))
        return;
    KLAddTreeMenuItems(*this, menu, nullptr, KLQuoteDropdownMenu(dropdown->Tag, menuContextOf(*this)));
}

// Creates the buttons this user's rights and the list's options allow, from left to right. Rights
// are decided here once; DisplayStatus later only switches and hides what was created, so a right
// gained afterwards needs a new toolbar.
void TqvKLTreeQuotes::CreateToolbar()
{
    TqvKLCustomTree::CreateToolbar();
    QToolBar *tb = Toolbar();
    if (!tb)
        return;
    // Without a filter bar of its own the filter buttons go to the end of the main bar, and only
    // then is the separator sepFilter created.
    QToolBar *filter = ToolbarFilter() ? ToolbarFilter() : tb;
    // Runs each time a drop-down opens, so its entries reflect the current filters and selection.
    // Menus the shared handler has dealt with are not touched again. The clear() before ClearMenu
    // keeps entries from piling up with each opening.
    const auto popup = [this](QObject *sender) {
        auto *menu = dynamic_cast<TKLToolbuttonMenu *>(sender);
        if (!menu || SharedToolbarMenuPopup(menu, menu->Tag, int(pmcqPrint)))
            return;
        menu->clear();
        ClearMenu(menu);
    };
    using K = TKLTreeButtonKind;
    const TKLQuoteTreeLook l = lookAt(*this);
    const bool ro = ReadOnly();
    // left to right
    if (!ro) {
        AddTableToolbutton(tb, K::DropDown, QStringLiteral("&Neues Angebot"), pmcqNewOpenPopupmenu, 0, QString(),
                           popup);
        if (l.holds(qr::Delete))
            AddTableToolbutton(tb, K::Button, QStringLiteral("&Löschen"), pmcqDelete, 1,
                               QStringLiteral("Angebot löschen"), {});
        if (l.holds(qr::Edit) || l.holds(qr::Create) || l.holds(qr::View))
            AddTableToolbutton(tb, K::Button, QStringLiteral("&Bearbeiten"), pmcqEdit, 2,
                               QStringLiteral("Angebot bearbeiten"), {});
    }
    if (l.holds(qr::View) && !HasOption(klopActionDisabledPrint))
        AddTableToolbutton(tb, HasOption(klopCreatePopupmenuToolbarConfig) ? K::DropDown : K::Button,
                           QStringLiteral("Liste &drucken"), pmcqPrint, 3, QStringLiteral("Angebotsliste drucken"),
                           popup);
    if (HasOption(klopShowButtonRefresh)) {
        // Separators are named by their caption, which DisplayStatus uses to find them. A name
        // changed here has to be changed there as well.
        AddTableToolbutton(tb, K::Separator, QStringLiteral("sepRefresh"), -1, -1, QString(), {});
        AddTableToolbutton(tb, K::Button, QStringLiteral("Aktualisieren"), pmcqRefresh, 186,
                           QStringLiteral("Aktualisieren"), {});
    }
    AddTableToolbutton(tb, K::Separator, QStringLiteral("sepAdditional"), -1, -1, QString(), {});
    if (l.holds(qr::View)) {
        // created with the state of its command; DisplayStatus keeps it up
        if (TToolbuttonExtended *print = AddTableToolbutton(tb, K::Button, QStringLiteral("Drucken"), pmcqPrintQuote, 3,
                                                            QStringLiteral("Angebot drucken"), {}))
            print->setEnabled(CheckEnabled(pmcqPrintQuote));
    }
    if (l.holds(qr::Edit) || l.holds(qr::Create) || l.holds(qr::View))
        AddTableToolbutton(tb, K::Button, QStringLiteral("&Anzeigen"), pmcqPreview, 18,
                           QStringLiteral("Angebot ansehen"), {});
    AddTableToolbutton(tb, K::Separator, QStringLiteral("sepState"), -1, -1, QString(), {});
    if (l.holds(qr::Edit) && !ro) {
        AddTableToolbutton(tb, K::Button, QStringLiteral("Angenommen"), pmcqMarkAccepted, 11,
                           QStringLiteral("Angebot als \"angenommen\" markieren"), {});
        AddTableToolbutton(tb, K::Button, QStringLiteral("Abgelehnt"), pmcqMarkDeclined, 12,
                           QStringLiteral("Angebot als \"abgelehnt\" markieren"), {});
    }
    AddTableToolbutton(tb, K::Button, QStringLiteral("Auftragsbest."), pmcqPrintOrderConfirmation, 245,
                       QStringLiteral("Auftragsbestätigung drucken"), {});
    if (l.holds(qr::CreateInvoice) && !ro)
        AddTableToolbutton(tb, K::Button, QStringLiteral("Rechnung erzeugen"), pmcqConvertToInvoice, 19,
                           QStringLiteral("Rechnung aus Angebot erzeugen"), {});
    AddTableToolbutton(tb, K::Separator, QStringLiteral("sepExport"), -1, -1, QString(), {});
    if (l.holds(qr::Templates) && !ro && View.has(QOpt::kloeivShowEditTemplate))
        AddTableToolbutton(tb, K::Button, QStringLiteral("Vorlage bearb."), pmcqEditTemplate, 52,
                           QStringLiteral("Druckvorlage bearbeiten"), {});
    if (l.holds(qr::Export) && View.has(QOpt::kloeivShowExport))
        AddTableToolbutton(tb, K::DropDown, QStringLiteral("Export"), pmcqExportOpenPopupmenu, 44,
                           QStringLiteral("Exportieren in Datei"), popup);
    AddTableToolbutton(tb, K::Separator, QStringLiteral("sepCollapse"), -1, -1, QString(), {});
    AddTableToolbutton(tb, K::Button, QStringLiteral("Auf"), pmcqExpandAll, 67, QStringLiteral("Alles aufklappen"), {});
    AddTableToolbutton(tb, K::Button, QStringLiteral("Zu"), pmcqCollapseAll, 66, QStringLiteral("Alles zuklappen"), {});
    if (filter == tb)
        AddTableToolbutton(tb, K::Separator, QStringLiteral("sepFilter"), -1, -1, QString(), {});
    AddTableToolbutton(filter, K::DropDown, QStringLiteral("&Gruppierung"), pmcqGroupByOpenPopupmenu, 65,
                       QStringLiteral("Gruppierung ändern"), popup);
    if (View.has(QOpt::kloeivShowFilterStatus))
        AddTableToolbutton(filter, K::DropDown, QStringLiteral("Statusfilter"), pmcqFilterStatusOpenPopupmenu, 35,
                           QStringLiteral("Nach Angebotsstatus filtern"), popup);
    AddTableToolbutton(filter, K::DropDown, QStringLiteral("Datumsfilter"), pmcqFilterDateOpenPopupmenu, 16,
                       QStringLiteral("Filter auf Datumsbereich"), popup);
    AddTableToolbutton(filter, K::DropDown, QStringLiteral("Vorlagen"), pmcqFilterTemplatesOpenPopupmenu, 35,
                       QStringLiteral("Vorlage"), popup);
    // The buttons start with default states and captions; this brings them in line with the
    // current filters and selection.
    DisplayStatus();
}

// Brings both toolbars in line with selection, filters and grouping. It is called after each
// change to the tree that is not followed by a read, and it does nothing of its own before the
// tree is initialized.
void TqvKLTreeQuotes::DisplayStatus()
{
    TqvKLCustomTree::DisplayStatus();
    if (!IsInitialized())
        return;
    // One look serves all commands in both bars. Calling CheckEnabled per button would gather the
    // same data dozens of times.
    const TKLQuoteTreeLook l = lookAt(*this);
    setRootIsDecorated(l.rootHasChildren);
    for (QToolBar *tb : {Toolbar(), ToolbarFilter()}) {
        if (!tb || KLToolbarButtons(tb).empty())
            continue;
        for (TToolbuttonExtended *b : KLToolbarButtons(tb))
            if (isCommand(b->Tag))
                b->setEnabled(KLQuoteTreeCheckEnabled(TqvKLTreeQuotePopupmenuCommand(b->Tag), QString(), l));
        // The helpers look a button up by its tag, so each bar can be given the whole list
        // although a button sits in only one of them.
        SetToolbuttonCaption(tb, pmcqGroupByOpenPopupmenu,
                             View.GroupBy == klgbqNone ? QStringLiteral("Gruppierung")
                                                       : QStringLiteral("G:") + GroupByText(),
                             QStringLiteral("Gruppierung ändern"));
        // The icon shows at a glance that a grouping is active: 65 without one, 106 with any. The
        // status filter below works alike with 35 for all states, 110 for sent and 124 for the
        // rest.
        SetToolbuttonImageIndex(tb, pmcqGroupByOpenPopupmenu, View.GroupBy != klgbqNone ? 106 : 65);
        SetToolbuttonCaption(tb, pmcqFilterTemplatesOpenPopupmenu,
                             View.FilterTemplate == klftOnlytemplates  ? QStringLiteral("Nur Vorlagen")
                             : View.FilterTemplate == klftNoTemplates ? QStringLiteral("Nur Angebote")
                                                                      : QStringLiteral("Angebote/Vorlagen"),
                             QStringLiteral("Vorlage"));
        SetToolbuttonImageIndex(tb, pmcqFilterStatusOpenPopupmenu,
                                View.FilterQuoteState == klqfsAll    ? 35
                                : View.FilterQuoteState == klqfsSent ? 110
                                                                     : 124);
        SetToolbuttonImageIndex(tb, pmcqFilterDateOpenPopupmenu, KLDocumentDateFilterImage(View.FilterDate));
        // Visibility has to be settled before the separators, since whether a separator is shown
        // depends on the buttons named with it.
        for (int c = 0; c < EnumCount<TqvKLTreeQuotePopupmenuCommand>; ++c)
            SetToolbuttonVisibleByTag(tb, c, KLQuoteTreeCheckVisible(TqvKLTreeQuotePopupmenuCommand(c), QString(), l));
        SetSeparatorVisibleForTags(tb, QStringLiteral("sepFilter"),
                                   {pmcqFilterStatusOpenPopupmenu, pmcqFilterDateOpenPopupmenu});
        SetSeparatorVisibleForTags(tb, QStringLiteral("sepCollapse"), {pmcqCollapseAll, pmcqExpandAll});
        SetSeparatorVisibleForTags(tb, QStringLiteral("sepExport"), {pmcqExportOpenPopupmenu, pmcqEditTemplate});
        SetSeparatorVisibleForTags(tb, QStringLiteral("sepAdditional"), {pmcqPreview, pmcqPrintQuote});
        SetSeparatorVisibleForTags(tb, QStringLiteral("sepState"),
                                   {pmcqConvertToInvoice, pmcqPrintOrderConfirmation, pmcqMarkDeclined,
                                    pmcqMarkAccepted});
        SetSeparatorVisibleForTags(tb, QStringLiteral("sepRefresh"), {pmcqRefresh});
        // Comes last within a bar, when it is known which separators are still shown.
        TidyToolbarSeparators(tb);
    }
    // Runs after the loop, because SetToolbuttonVisibleByTag would otherwise overwrite what it
    // sets.
    ApplyVisibleButtons();
}

void TqvKLTreeQuotes::keyReleaseEvent(QKeyEvent *event)
{
    TqvKLCustomTree::keyReleaseEvent(event);
    // A negative result means the key is none of the three shortcuts; it is tested before the cast
    // to the command enum. On a read-only list all three are switched off.
    const int key = KLDocumentTreeCtrlCommand(*event, pmcqDuplicate, pmcqPrint, pmcqReminderAdd);
    if (ReadOnly() || key < 0 || !CheckEnabled(TqvKLTreeQuotePopupmenuCommand(key)))
        return;
    // Accepted only when a command really follows, so other keys keep the handling of the base
    // class.
    event->accept();
    QString text;
    ExecutePopupmenuCommand(TqvKLTreeQuotePopupmenuCommand(key), QString(), text);
}

} // namespace kl
