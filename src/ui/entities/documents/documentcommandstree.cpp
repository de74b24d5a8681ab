// The commands of the document tree: the look the command rules take, the
// toolbar from the headless table and its status, the popup and drop-down
// menus from the menus held as data, the dispatcher, the actions, deleting,
// the new documents (file, folder, scanner, empty text file, clipboard), the
// stores, moving onto a project tree, the in-place title, the keys and the
// file manager over D-Bus.
#include "documentcommandstree.h"

#include "documentlisttree.h"

#include "clientrecords.h"
#include "desktopapps.h"
#include "documentdrop.h"
#include "documentedit.h"
#include "documentopen.h"
#include "documentstore.h"
#include "fileutil.h"
#include "guidkeys.h"
#include "internet.h"
#include "kl_controlstate.h"
#include "kl_notifier.h"
#include "kl_reminderdialog.h"
#include "kl_toolbuttons.h"
#include "kl_treemenubuilder.h"
#include "kl_treetoolbars.h"
#include "klcurrentuser.h"
#include "klitemchanged.h"
#include "kluserparams.h"
#include "rights.h"
#include "scannerbackend.h"
#include "textformat.h"
#include "tokens.h"

#include <QApplication>
#include <QClipboard>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QToolBar>
#include <QUrl>

namespace kl {

namespace {

using DCmd = TqvKLTreeDocumentsPopupmenuCommand;

// Guards the casts to DCmd: valid tags run from 0 up to one below the enum's count.
// ToolbuttonClick and PopupmenuClick hand a tag outside that range to the base class, and
// DisplayToolbarStatus leaves the enabled state of such a button alone.
bool dcIsCommand(int tag) { return tag >= 0 && tag < EnumCount<TqvKLTreeDocumentsPopupmenuCommand>; }

// False when there is no clipboard, no data on it, no text format, or a text format with an empty
// string. The result goes into the look as clipboardHasText, so it is as old as the look that
// carries it.
bool dcClipboardHasText()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasText() && !data->text().isEmpty();
}

// Name of the user parameter, stored under the tree's section, that holds the last target folder
// of saving several documents at once.
const QString kDcSaveAsFolder = QStringLiteral("SaveAsFolder");

// The selected document nodes' records, in tree order.
std::vector<TDocumentRec> dcSelectedDocuments(const TqvKLTreeDocuments &tree)
{
    // Returns copies of the records, not pointers into the nodes. Callers delete nodes, show
    // dialogs or reread the tree while they walk the result, and a pointer would not survive that.
    // Group and folder nodes in the selection are skipped.
    std::vector<TDocumentRec> out;
    for (PVirtualNode node : tree.SelectedNodes())
        if (const TDocumentRec *rec = TqvKLTreeDocuments::Rec(node);
            rec && rec->Nodetype == ntdDocument && !rec->document_nr.isEmpty())
            out.push_back(*rec);
    // With no document among the selected nodes, the record of SelectedData stands in, provided it
    // is a document. The result is empty when that fails too, so callers have to cope with an
    // empty list.
    if (out.empty())
        if (const TDocumentRec *rec = tree.SelectedData(); rec && rec->Nodetype == ntdDocument)
            out.push_back(*rec);
    return out;
}

// Calls one method of the desktop's file manager interface for a single local path. False means
// there is no session bus, the service is not registered on it, or the call brought no normal
// reply; the dispatcher turns that into its message to the user.
bool dcFileManager(const QString &method, const QString &path)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()
        || !bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.FileManager1")))
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), method);
    // The interface's methods take a list of URIs and a startup id. The path therefore goes
    // through fromLocalFile, which turns "/tmp/a b.txt" into a file URL, and is wrapped in a list
    // of one; the startup id is left empty.
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    // Blocks the calling thread for at most 5000 ms. A timeout or an error arrives as a message of
    // another type than ReplyMessage, so both end as false.
    const QDBusMessage answer = bus.call(call, QDBus::Block, 5000);
    return answer.type() == QDBusMessage::ReplyMessage;
}

// Runs the desktop's editor of the file and waits for it; false when none could be started.
bool dcEditAndWait(const QString &file)
{
    TDesktopApplication editor;
    if (!EditorApplicationForFile(file, editor))
        return false;
    const QStringList command = DesktopExecArguments(editor, file);
    // Only -1 counts as a failed run. Any other exit code of the editor is taken as a finished
    // edit, so an editor that ends with code 1 still lets the caller go on with the file.
    return !command.isEmpty() && RunProgramAndWait(command, kDocumentEditWaitMs) != -1;
}

} // namespace

// ---- the look and the rules

TKLDocumentLook KLDocumentsLookOf(const TqvKLTreeDocuments &t)
{
    // Takes a snapshot of everything the headless rules need, so that they can decide without
    // touching a widget. It is built anew for each check, menu and status update; a look kept
    // across a command would show the old selection, grouping and clipboard.
    TKLDocumentLook l;
    KLFillDocumentRights(l);
    l.readOnly = t.GetReadOnly();
    l.enabled = t.isEnabled();
    l.controlChainEnabled = IsControlChainEnabled(&t);
    l.disabledNew = t.HasOption(klopActionDisabledNew);
    l.disabledEdit = t.HasOption(klopActionDisabledEdit);
    l.disabledDelete = t.HasOption(klopActionDisabledDelete);
    l.disabledPrint = t.HasOption(klopActionDisabledPrint);
    l.showRefreshButton = t.HasOption(klopShowButtonRefresh);
    l.showHelpButton = t.HasOption(klopShowButtonHelp);
    l.showWithoutMaster = t.DisplayDataWithoutMaster();
    l.hasToolbar = t.Toolbar() != nullptr;
    // A tree without a toolbar counts as one that shows captions.
    l.toolbarShowsCaptions = !t.Toolbar() || KLToolbarShowsCaptions(t.Toolbar());
    l.filterBarIsMain = t.ToolbarFilter() == nullptr;
    l.viewsToolbarShown = t.ToolbarViews() && !t.ToolbarViews()->isHidden();
    // A fixed default. CreateToolbar overwrites it with IsVisibilityFilterButtonVisible before it
    // asks for the button table; the other users of the look work with true.
    l.visibilityButtonShown = true;
    l.hasStatement = !t.SQL_data.isEmpty();
    l.nodeCount = t.TotalCount();
    l.selectedDocumentCount = t.SelectedDocumentsCount();
    l.rootHasChildren = t.RootNodesHaveChildren();
    l.someExpanded = t.AreNodesExpanded();
    l.previewAttached = t.PreviewControl() != nullptr;
    l.previewShown = t.ShowPreview();
    l.clipboardHasText = dcClipboardHasText();
    // Reads outlookModule back from the look. No line of this function sets it, so this relies on
    // KLFillDocumentRights having run first.
    l.outlookButtonShown = l.outlookModule && t.IsButtonAllowed(pmcdImportEmailsFromOutlook);
    l.masterClient_Nr = t.View.MasterClient_Nr;
    l.masterProject_Nr = t.View.MasterProject_Nr;
    l.masterTodo_Nr = t.View.MasterTodo_Nr;
    l.masterTablename = t.View.MasterTablename;
    l.masterObject_Nr = t.View.MasterObject_Nr;
    l.groupBy = t.View.GroupBy;
    l.groupByFolder = t.View.GroupByFolder;
    l.optionsExt = t.View.OptionsExt;
    l.filterDate = t.View.FilterDate;
    l.filterFiletype = t.View.FilterFiletype;
    l.currentUser_Nr = KLCurrentUserNr();
    // With nothing selected, focused stays a default record and reachable keeps its default value.
    if (const TDocumentRec *rec = t.SelectedData()) {
        l.focused = *rec;
        // The order of the conditions keeps disk access rare: only a link document with a file
        // name gets that far. A plain file settles it with isFile; otherwise the folder probe
        // runs, which is given kDocumentFolderProbeMs as its limit because the path may lie on a
        // network drive.
        l.reachable = rec->Nodetype == ntdDocument && KLDocumentIsLinkType(rec->documenttype)
                      && !rec->filename.isEmpty()
                      && (QFileInfo(rec->filename).isFile() || NetDirectoryExists(rec->filename, kDocumentFolderProbeMs));
    }
    return l;
}

void TqvKLTreeDocuments::Initialize(int settingsid)
{
    // Has to come before the look is taken below, because the look copies OptionsExt and the
    // available commands are worked out from it.
    View.OptionsExt.include(kloedMultiLine);
    FAvailableToolbarCommands = KLDocumentsAvailableToolbarCommands(KLDocumentsLookOf(*this));
    // Gives each available command its default visibility. try_emplace leaves an entry that is
    // already in the map as it is, so a visibility set earlier wins over the default.
    for (TqvKLTreeDocumentsPopupmenuCommand c : FAvailableToolbarCommands.members())
        VisibleButtons.try_emplace(int(c), KLDocumentsButtonShownByDefault(c));
    TqvKLCustomTree::Initialize(settingsid);
    // the title in place
    Model()->canEditHook = [this](const TVirtualNode *node, int column) {
        // Decides for the node the model asks about, which need not be the focused one. That is
        // why a small look is filled by hand, with this node as focused and a selection count of
        // 1, instead of calling KLDocumentsLookOf, which would judge the tree's selection and
        // might probe the disk.
        const TDocumentRec *rec = Rec(node);
        if (column != documentcolumns::vtcTitle || !rec || rec->Nodetype != ntdDocument)
            return false;
        TKLDocumentLook look;
        KLFillDocumentRights(look);
        look.readOnly = GetReadOnly();
        look.disabledEdit = HasOption(klopActionDisabledEdit);
        look.controlChainEnabled = IsControlChainEnabled(this);
        look.selectedDocumentCount = 1;
        look.focused = *rec;
        return KLDocumentsMayEditTitle(look, ColumnVisible(documentcolumns::vtcTitle));
    };
    Model()->newTextHook = [this](TVirtualNode *node, int column, const QString &text) {
        TDocumentRec *rec = Rec(node);
        if (column != documentcolumns::vtcTitle || !rec || rec->Nodetype != ntdDocument || rec->document_nr.isEmpty())
            return true;
        // The title becomes what FirstLineOf leaves of the entered text. If that is empty, or
        // SetDocumentTitle reports failure, the record keeps its old title; it is changed only
        // after the store has accepted the new one, so tree and database do not drift apart.
        const QString title = FirstLineOf(text);
        if (!title.isEmpty() && SetDocumentTitle(rec->document_nr, title)) {
            rec->title = title;
            Model()->nodeChanged(node);
            KLItemChanged(klitDocument, klicsUpdateAndKeepSelection, rec->document_nr, QString(), this);
        }
        return true;
    };
    // Marks the column as editable; canEditHook then still decides for each node. columnChanged
    // passes the altered flag on to the model.
    if (TKLTreeColumn *column = Model()->column(documentcolumns::vtcTitle)) {
        column->editable = true;
        Model()->columnChanged(documentcolumns::vtcTitle);
    }
    InitializeOLEDragAndDrop();
}

bool TqvKLTreeDocuments::CheckEnabled(TqvKLTreeDocumentsPopupmenuCommand command, const QString &guid_nr) const
{
    // An empty guid_nr means the selected document. A given number that is found in the tree
    // replaces the focused record in the look, so the rules judge that document; a number that is
    // not found leaves the focused record alone but still counts as a key.
    TKLDocumentLook look = KLDocumentsLookOf(*this);
    const QString key = guid_nr.isEmpty() ? SelectedDocument_Nr() : guid_nr;
    if (!guid_nr.isEmpty())
        if (const TDocumentRec *rec = FindByNr(guid_nr))
            look.focused = *rec;
    return KLDocumentsCheckEnabled(command, look, !key.isEmpty());
}

bool TqvKLTreeDocuments::CheckVisible(TqvKLTreeDocumentsPopupmenuCommand command, const QString &) const
{
    // Two conditions must both hold: the rules for the current look, and the tree's own
    // IsButtonAllowed. The number is ignored, as visibility does not depend on a single document.
    return KLDocumentsCheckVisible(command, KLDocumentsLookOf(*this)) && IsButtonAllowed(int(command));
}

// ---- toolbar and status

void TqvKLTreeDocuments::CreateToolbar()
{
    TqvKLCustomTree::CreateToolbar();
    QToolBar *main = Toolbar();
    if (!main)
        return;
    // Without a filter bar of its own the tree puts the filter buttons on the main bar.
    // DisplayToolbarStatus makes the same choice and has to, or it would look for the buttons on
    // the wrong bar.
    QToolBar *filter = ToolbarFilter() ? ToolbarFilter() : main;
    // Runs when a drop-down button opens its menu. ClearMenu empties the menu and fills it again,
    // so the entries fit the look at that moment and not the one at creation.
    const auto popup = [this](QObject *sender) {
        if (auto *menu = dynamic_cast<TKLToolbuttonMenu *>(sender))
            ClearMenu(menu);
    };
    using K = TKLTreeButtonKind;
    TKLDocumentLook look = KLDocumentsLookOf(*this);
    look.visibilityButtonShown = IsVisibilityFilterButtonVisible();
    for (const TKLDocumentToolbutton &b : KLDocumentsToolbuttons(look)) {
        // The first match wins: separator, then drop-down, then check, else a plain button. A
        // separator passes its name where the others pass a caption; DisplayToolbarStatus uses the
        // same name to find it again.
        const K kind = b.separator ? K::Separator : b.dropDown ? K::DropDown : b.check ? K::Check : K::Button;
        AddTableToolbutton(b.filterBar ? filter : main, kind, b.separator ? b.name : b.caption, b.tag, b.image, b.hint,
                           b.dropDown ? popup : std::function<void(QObject *)>{});
    }
    DisplayToolbarStatus();
}

void TqvKLTreeDocuments::DisplayToolbarStatus()
{
    QToolBar *main = Toolbar();
    // Returns early until Initialize has finished. CreateToolbar calls this method at its end, so
    // a bar that is built before then gets its status from a later call.
    if (!main || !IsInitialized())
        return;
    QToolBar *filter = ToolbarFilter() ? ToolbarFilter() : main;
    const TKLDocumentLook look = KLDocumentsLookOf(*this);
    const bool key = !SelectedDocument_Nr().isEmpty();
    // Without a separate filter bar both entries are the same bar and its buttons are set twice to
    // the same value. One look and one key serve the whole loop, so the rules are not fed a new
    // snapshot for each button.
    for (QToolBar *bar : {main, filter})
        for (TToolbuttonExtended *b : KLToolbarButtons(bar))
            if (dcIsCommand(b->Tag))
                b->setEnabled(KLDocumentsCheckEnabled(DCmd(b->Tag), look, key));
    // Only the commands in this list have their visibility driven by the status. The condition is
    // that of CheckVisible, written out here so that the look already taken is used again.
    for (DCmd c : KLDocumentsStatusShownButtons()) {
        const bool shown = KLDocumentsCheckVisible(c, look) && IsButtonAllowed(int(c));
        SetToolbuttonVisibleByTag(main, int(c), shown);
        if (filter != main)
            SetToolbuttonVisibleByTag(filter, int(c), shown);
    }
    SetToolbuttonCaption(filter, pmcdGroupByOpenPopupmenu, KLDocumentsGroupButtonCaption(View.GroupBy, View.GroupByFolder),
                         QStringLiteral("Gruppierung ändern"));
    SetToolbuttonImageIndex(filter, pmcdGroupByOpenPopupmenu, KLDocumentsGroupButtonImage(View.GroupBy));
    SetToolbuttonImageIndex(filter, pmcdFilterDocumenttypeOpenPopupMenu, KLDocumentsTypeButtonImage(View.FilterFiletype));
    SetToolbuttonImageIndex(filter, pmcdFilterDateOpenPopupmenu, KLDocumentsDateButtonImage(View.FilterDate));
    if (TToolbuttonExtended *preview = GetToolbuttonByTag(main, pmcdPreviewSwitch)) {
        preview->setCheckable(true);
        preview->setChecked(ShowPreview());
    }
    // Follows the visibility of the buttons, because a separator depends on the tags it stands
    // with. Entries without such tags are left to the tidying below.
    for (const TKLDocumentToolbutton &b : KLDocumentsToolbuttons(look))
        if (b.separator && !b.shownWith.empty())
            SetSeparatorVisibleForTags(b.filterBar ? filter : main, b.name,
                                       QList<int>(b.shownWith.begin(), b.shownWith.end()));
    TidyToolbarSeparators(main);
    if (filter != main)
        TidyToolbarSeparators(filter);
    // Comes last, so that the settings in VisibleButtons are applied on top of what the rules have
    // shown or hidden above.
    ApplyVisibleButtons();
}

void TqvKLTreeDocuments::ToolbuttonClick(QObject *Sender)
{
    auto *button = dynamic_cast<TToolbuttonExtended *>(Sender);
    if (!button || !dcIsCommand(button->Tag)) {
        TqvKLCustomTree::ToolbuttonClick(Sender);
        return;
    }
    // The dispatcher needs somewhere to put the resulting number, but a click has no use for it.
    // The empty number passed with it makes the command act on the selected document.
    QString out;
    ExecutePopupmenuCommand(DCmd(button->Tag), QString(), out);
}

// ---- menus

void TqvKLTreeDocuments::PopupmenuPopup(QObject *Sender)
{
    // The base class goes first and the document entries are appended to what it left. Where the
    // two parts meet, separators can follow each other, which is why the duplicates are stripped
    // at the end.
    TqvKLCustomTree::PopupmenuPopup(Sender);
    QMenu *menu = PopupMenuOf(Sender);
    if (!menu)
        return;
    KLAddTreeMenuItems(*this, menu, nullptr, KLDocumentsPopupMenu(KLDocumentsLookOf(*this)));
    PopupmenuStripDuplicateSeperators(menu);
}

void TqvKLTreeDocuments::ClearMenu(QMenu *menu)
{
    TqvKLCustomTree::ClearMenu(menu);
    // For a toolbar drop-down this method does more than clear: after the base class has run, the
    // menu is filled again with the entries its Tag selects. Any other menu gets only what the
    // base class does.
    auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu);
    if (!dropdown)
        return;
    KLAddTreeMenuItems(*this, menu, nullptr, KLDocumentsDropDownMenu(dropdown->Tag, KLDocumentsLookOf(*this)));
    PopupmenuStripDuplicateSeperators(menu);
}

void TqvKLTreeDocuments::PopupmenuClick(QObject *Sender)
{
    auto *item = dynamic_cast<TMenuItemExtended *>(Sender);
    if (!item || !dcIsCommand(item->Tag)) {
        TqvKLCustomTree::PopupmenuClick(Sender);
        return;
    }
    QString out;
    ExecutePopupmenuCommand(DCmd(item->Tag), QString(), out);
}

// ---- the dispatcher

void TqvKLTreeDocuments::ExecutePopupmenuCommand(TqvKLTreeDocumentsPopupmenuCommand command, const QString &guid_nr,
                                                 QString &out_nr)
{
    // The single way in for toolbar, menus, keys and double click. The number is settled first, a
    // handler may take the command over, then the command runs and sets reread if the list has to
    // be loaded again. Settings, reading and the final signal follow in that order at the end.
    QString key = guid_nr.isEmpty() ? SelectedDocument_Nr() : guid_nr;
    if (OnBeforeExecuteCommand) {
        bool handled = false;
        OnBeforeExecuteCommand(this, int(command), key, handled);
        // A handler that reports the command as handled ends it here: out_nr is emptied, and
        // neither the reread nor OnAfterExecuteCommand follows. The handler gets key itself and
        // may have changed it; when it does not take over, the rest works with the changed key.
        if (handled) {
            out_nr.clear();
            return;
        }
    }
    bool reread = false;
    const TDocumentRec *rec = key.isEmpty() ? nullptr : FindByNr(key);
    // A copy beside the pointer. rec points into a node of the tree and is null when the number is
    // empty or not found; focused can be read in either case and then simply has empty fields.
    const TDocumentRec focused = rec ? *rec : TDocumentRec();
    TqvKLTreeDocumentsGroupBy groupBy = View.GroupBy;
    TqvKLTreeFilterDate date = View.FilterDate;
    TqvKLTreeDocumentsFilterFileType filetype = View.FilterFiletype;
    // Flips one option in the view and asks for a reread, since the option affects which documents
    // are loaded.
    const auto toggle = [&](TqvKLTreeDocumentsOptionExt option) {
        if (View.OptionsExt.contains(option))
            View.OptionsExt.exclude(option);
        else
            View.OptionsExt.include(option);
        reread = true;
    };
    // The three helpers below test and convert in one step: each returns whether the command
    // belongs to its family and, if so, writes the matching value into its second argument. That
    // argument starts with the current value of the view. Commands of no family fall through to
    // the switch.
    if (KLDocumentsGroupByOfCommand(command, groupBy)) {
        View.GroupBy = groupBy;
        reread = true;
    } else if (KLDocumentsFilterDateOfCommand(command, date)) {
        if (date == klfdDateUserdefined) {
            // Works on copies of the range. If the dialog is cancelled, the return leaves the view
            // as it was, and no settings are written, nothing is reread and no signal is sent.
            TDateTime from = View.FilterDateFrom, till = View.FilterDateTill;
            if (!AskDateRange(from, till))
                return;
            View.FilterDate = klfdDateUserdefined;
            View.FilterDateFrom = from;
            View.FilterDateTill = till;
        } else {
            SetFilterDate(date);
        }
        if (OnFilterDateChanged)
            OnFilterDateChanged();
        reread = true;
    } else if (KLDocumentsFiletypeOfCommand(command, filetype)) {
        View.FilterFiletype = filetype;
        reread = true;
    } else {
        switch (command) {
        case pmcdOpen:
            if (CheckEnabled(command, key))
                OpenDocument(key, false, false);
            break;
        case pmcdOpenWith:
            if (CheckEnabled(command, key))
                OpenDocument(key, false, true);
            break;
        case pmcdOpenEdit:
            // Only opening for editing can ask for a reread, and only when OpenDocument reports
            // true; the two commands above open the document without reloading the list.
            if (CheckEnabled(command, key))
                reread = OpenDocument(key, true, false);
            break;
        case pmcdFindOnDisk:
            if (rec && !KLShowFileInFolder(rec->filename))
                ShowMessageOwner(window(), QStringLiteral("Kein Dateimanager gefunden."), QString(),
                                 TMsgDlgType::mtInformation);
            break;
        case pmcdFileProperties:
            if (rec && KLDocumentIsLinkType(rec->documenttype) && !KLShowFileProperties(rec->filename))
                ShowMessageOwner(window(), QStringLiteral("Kein Dateimanager gefunden."), QString(),
                                 TMsgDlgType::mtInformation);
            break;
        case pmcdSendByEmail:
            if (CheckEnabled(command, key))
                SendDocumentsByEmail(window(), SelectedListDocument_Nr().isEmpty() ? key : SelectedListDocument_Nr());
            break;
        case pmcdRefresh: reread = true; break;
        case pmcdCollapseAll:
            FullCollapse();
            DisplayStatus();
            break;
        case pmcdExpandAll:
            FullExpand();
            DisplayStatus();
            break;
        case pmcdReminderAdd:
            if (rec && !GetReadOnly() && KLHasRight(QString::fromUtf16(documentrights::ReminderCreate))) {
                QString reminder_nr;
                ShowReminderEdit(window(), reminder_nr, rec->title, QString(), 0, KLCurrentUserNr(), key,
                                 QStringLiteral("documents"));
            }
            break;
        case pmcdSendToSafe: {
            // a move into the store: the edit right on a writable list, asked now
            if (!rec || !CheckEnabled(command, key) || !KLDocumentsMayMoveNow(GetReadOnly()))
                break;
            if (!AskYesNo(window(), QStringLiteral("Wollen Sie das gewählte Dokument wirklich in den Datensafe schicken?"),
                          QString(), QString()))
                break;
            // Kept before the dialog opens. The old project link is removed only after the new
            // document exists, so cancelling the dialog leaves the linked document where it was.
            const QString oldLink = rec->documentproject_nr;
            QString document_nr, client = rec->client_Nr, project = rec->project_nr, todo;
            TKLDocumentEditPresets presets;
            presets.type = dtDatabase;
            presets.fixedType = true;
            presets.title = rec->title;
            if (NewDocumentFromFileDialog(rec->filename, document_nr, client, project, todo, KLDocumentEditPresetList(presets), window(),
                                          false, QString(), QString())) {
                if (!oldLink.isEmpty())
                    RemoveDocumentFromProject(oldLink, false);
                // From here on the command stands for the new document: the reread, out_nr and the
                // final signal all use its number.
                key = document_nr;
                reread = true;
            }
            break;
        }
        case pmcdSaveAs: {
            const std::vector<TDocumentRec> docs = dcSelectedDocuments(*this);
            // One document gets a file dialog through SaveDocumentToFile. Several share one folder
            // and keep their file names: with the folder "/home/u/out", a document stored as
            // "/data/x/plan.pdf" is written to "/home/u/out/plan.pdf".
            if (docs.size() == 1) {
                SaveDocumentToFile(docs.front().document_nr, QString(), true, window());
            } else if (docs.size() > 1) {
                QString folder = KLReadUserParam(section, kDcSaveAsFolder,
                                                 QStandardPaths::writableLocation(QStandardPaths::DesktopLocation))
                                     .toString();
                // Starts from the remembered folder, or from the desktop when none is stored.
                // Cancelling leaves the stored value alone, as it is written only after the files
                // have been handled.
                if (!SelectFolder(QStringLiteral("Zielverzeichnis auswählen"), folder, window()))
                    break;
                StartLoadingProgress();
                for (const TDocumentRec &d : docs)
                    SaveDocumentToFile(d.document_nr, folder + u'/' + QFileInfo(d.filename).fileName(), false,
                                       window());
                StopLoadingProgress();
                KLWriteUserParam(section, kDcSaveAsFolder, folder);
            }
            break;
        }
        // Without a record, the && keeps CheckOutDocument from being called at all, and the list
        // is not reread. The check-in below works the same way.
        case pmcdCheckOut: reread = rec && CheckOutDocument(key); break;
        case pmcdCheckIn: reread = rec && CheckInDocument(key); break;
        case pmcdMoveToServer:
        case pmcdMoveToServerHierarchic: {
            const bool structure = command == pmcdMoveToServerHierarchic;
            // CheckEnabled judges from the look; KLDocumentsMayMoveNow is a second test made at
            // the moment of the move, as for sending to the safe.
            if (!CheckEnabled(command, key) || !KLDocumentsMayMoveNow(GetReadOnly()))
                break;
            const std::vector<TDocumentRec> docs = dcSelectedDocuments(*this);
            if (docs.empty()
                || !AskYesNo(window(), KLDocumentsMoveToStoreQuestion(structure, int(docs.size())),
                             QStringLiteral("Dokument verschieben"), QString()))
                break;
            if (docs.size() > 1)
                StartLoadingProgress();
            // One successful move is enough for a reread. Failed ones do not stop the loop, so
            // with three documents of which the second fails, the first and third are still moved.
            for (const TDocumentRec &d : docs)
                if (structure ? MoveDocumentToProjectStructure(window(), d.document_nr)
                              : MoveDocumentToCentralStore(window(), d.document_nr))
                    reread = true;
            if (docs.size() > 1)
                StopLoadingProgress();
            break;
        }
        // Delete, edit and new leave reread false because their methods update the tree
        // themselves. ExecuteActionNew takes key by reference, so after a successful call out_nr
        // and the signal carry the number of the new document.
        case pmcdDelete: ExecuteActionDelete(key); break;
        case pmcdEdit: ExecuteActionEdit(key); break;
        case pmcdNew: ExecuteActionNew(key); break;
        case pmcdNewFolder: reread = NewFolder(); break;
        case pmcdNewFromScanner: ScanImageToDB(); break;
        case pmcdNewFromClipboard: NewFromClipboard(); break;
        case pmcdNewTextfile: NewTextfile(); break;
        case pmcdPrint: Print(key, true); break;
        case pmcdFolderCreate:
            if (CheckEnabled(command, key)) {
                QString folder_nr;
                reread = KLAddDocumentFolder(window(), folder_nr);
            }
            break;
        case pmcdFolderDelete:
            // The folder of the document the command was called for comes first; the selected
            // folder is used when that document has none or when there is no document.
            if (CheckEnabled(command, key))
                reread = KLDeleteDocumentFolder(window(), focused.documentfolder_nr.isEmpty()
                                                              ? SelectedDocumentFolder_Nr()
                                                              : focused.documentfolder_nr);
            break;
        case pmcdFolderRename:
            if (CheckEnabled(command, key)) {
                QString name;
                reread = KLRenameDocumentFolder(window(), SelectedDocumentFolder_Nr(), name);
            }
            break;
        case pmcdRepairSyncedFile: {
            if (GetReadOnly() || !KLHasRight(QString::fromUtf16(documentrights::Edit)))
                break;
            const std::vector<TDocumentRec> docs = dcSelectedDocuments(*this);
            if (!AskYesNo(window(), KLDocumentsRepairQuestion(int(SelectedNodes().size())),
                          QStringLiteral("Datei reparieren"), QString()))
                break;
            StartLoadingProgress();
            for (const TDocumentRec &d : docs)
                if (d.documenttype == dtDatabase || d.documenttype == dtDatabaseReadOnly)
                    RepairSyncedDocument(window(), d.document_nr);
            StopLoadingProgress();
            break;
        }
        case pmcdImportEmailsFromOutlook:
            if (CheckEnabled(command, key)
                && ShowImportOutlookEmails(window(), View.MasterProject_Nr, View.MasterTodo_Nr, klolamProject,
                                           klolitDocument)) {
                KLItemChanged(klitDocument, klicsRereadList, QString());
                reread = true;
            }
            break;
        case pmcdPreviewOn:
        case pmcdPreviewOff:
        case pmcdPreviewSwitch: {
            // On gives true, off gives false, and switch gives the opposite of the present state.
            // After switching on, the selection signal is sent by hand, because the selection
            // itself has not changed and the preview would otherwise not hear of the current
            // document.
            const bool show = command == pmcdPreviewOn || (command == pmcdPreviewSwitch && !ShowPreview());
            SetShowPreview(show);
            if (show)
                Q_EMIT OnSelectionChanged();
            DisplayStatus();
            break;
        }
        case pmcdOptionsShowTaskDocuments: toggle(kloedShowTaskDocuments); break;
        case pmcdOptionsFollowServerFileLinks: toggle(kloedFollowServerFileLinks); break;
        case pmcdGroupByFolderOn:
        case pmcdGroupByFolderOff:
            View.GroupByFolder = command == pmcdGroupByFolderOn;
            reread = true;
            break;
        case pmcdNewOpenPopupmenu: OpenToolbarButtonMenu(int(command), false); break;
        case pmcdOptionsOpenPopupMenu:
        case pmcdGroupByOpenPopupmenu:
        case pmcdFilterDateOpenPopupmenu:
        case pmcdFilterDocumenttypeOpenPopupMenu: OpenToolbarButtonMenu(int(command), true); break;
        default: break;
        }
    }
    // Also reached by a command that its checks refused, so out_nr is then the unchanged key and
    // OnAfterExecuteCommand is still sent. The settings are written before the reread.
    out_nr = key;
    if (KLDocumentsCommandWritesSettings(command))
        WriteUserparams(QString(), 0);
    if (reread)
        Read(key);
    Q_EMIT OnAfterExecuteCommand(int(command), key);
}

// ---- the actions

bool TqvKLTreeDocuments::ExecuteActionNew(QString &guid_nr)
{
    if (!CheckEnabled(pmcdNew))
        return false;
    guid_nr.clear();
    bool result = false;
    // A handler set on the tree replaces the built-in dialog completely; it fills the number and
    // the result. In both cases a true result leads to the same Read below.
    if (OnActionNewClicked) {
        OnActionNewClicked(this, guid_nr, result);
    } else {
        const TDocumentRec *rec = SelectedData();
        TKLDocumentEditPresets presets;
        presets.type = dtLink;
        presets.folder_nr = SelectedDocumentFolder_Nr();
        QString client = View.MasterClient_Nr, project = View.MasterProject_Nr, todo = View.MasterTodo_Nr;
        // A list that belongs to a record of another table links the new document to that record
        // alone. Client, project and task are therefore emptied. For the table "invoices", in any
        // case of letters, the dialog also gets its own file filter.
        if (!View.MasterTablename.isEmpty()) {
            client.clear();
            project.clear();
            todo.clear();
            result = NewDocumentFromFileDialog(QString(), guid_nr, client, project, todo, KLDocumentEditPresetList(presets), window(),
                                               false, View.MasterTablename, View.MasterObject_Nr,
                                               View.MasterTablename.compare(u"invoices", Qt::CaseInsensitive) == 0
                                                   ? KLDocumentInvoiceFileFilter()
                                                   : QString());
        } else {
            // The master's values win and the selected row only fills gaps. With a master project
            // P1 and no master client, a row of project P2 and client C2 gives project P1 and
            // client C2.
            if (project.isEmpty() && rec && !rec->project_nr.isEmpty())
                project = rec->project_nr;
            if (client.isEmpty() && rec && !rec->client_Nr.isEmpty())
                client = rec->client_Nr;
            result = NewDocumentFromFileDialog(QString(), guid_nr, client, project, todo, KLDocumentEditPresetList(presets), window(),
                                               false, QString(), QString());
        }
    }
    if (result)
        Read(guid_nr);
    return result;
}

bool TqvKLTreeDocuments::NewFolder()
{
    // Needs both rights of command, new and new folder. The method does not read the tree itself:
    // its result becomes reread in the dispatcher, which then reads with the key that was selected
    // before.
    if (!CheckEnabled(pmcdNew) || !CheckEnabled(pmcdNewFolder))
        return false;
    TKLDocumentEditPresets presets;
    presets.type = dtLink;
    presets.folder_nr = SelectedDocumentFolder_Nr();
    QString document_nr, client = View.MasterClient_Nr, project = View.MasterProject_Nr, todo = View.MasterTodo_Nr;
    if (const TDocumentRec *rec = SelectedData()) {
        if (project.isEmpty())
            project = rec->project_nr;
        if (client.isEmpty())
            client = rec->client_Nr;
    }
    return NewDocumentFromFileDialog(QString(), document_nr, client, project, todo, KLDocumentEditPresetList(presets), window(), true,
                                     QString(), QString());
}

bool TqvKLTreeDocuments::ExecuteActionEdit(const QString &guid_nr)
{
    QString key = guid_nr.isEmpty() ? SelectedDocument_Nr() : guid_nr;
    // Checked with the number, so the rules judge the document to be edited and not just the
    // selected one. The handler afterwards gets the local key and may change it; Read uses the
    // result.
    if (!CheckEnabled(pmcdEdit, key))
        return false;
    bool result = false;
    if (OnActionEditClicked) {
        OnActionEditClicked(this, key, result);
    } else if (const TDocumentRec *rec = FindByNr(key)) {
        result = ShowDocumentEditByLink(window(), rec->document_nr);
    }
    if (result)
        Read(key);
    return result;
}

bool TqvKLTreeDocuments::ExecuteActionDelete(const QString &guid_nr)
{
    QString key = guid_nr.isEmpty() ? SelectedDocument_Nr() : guid_nr;
    if (!CheckEnabled(pmcdDelete, key))
        return false;
    bool result = false;
    if (OnActionDeleteClicked) {
        OnActionDeleteClicked(this, key, result);
        if (result)
            Read(key);
        return result;
    }
    return DeleteSelected(true);
}

bool TqvKLTreeDocuments::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    if (!CheckEnabled(pmcdPrint))
        return false;
    QString key = guid_nr.isEmpty() ? SelectedDocument_Nr() : guid_nr;
    bool result = false;
    if (OnActionPrintClicked) {
        OnActionPrintClicked(this, key, result);
        return result;
    }
    return Print(key, true);
}

bool TqvKLTreeDocuments::DeleteSelected(bool ask) { return DeleteByNr(SelectedDocument_Nr(), ask); }

bool TqvKLTreeDocuments::DeleteByNr(const QString &document_nr, bool ask)
{
    // The number must belong to a document in this tree, otherwise nothing happens. Its record
    // supplies the title for the question, while the documents to delete come from the selection.
    const TDocumentRec *focused = FindByNr(document_nr);
    if (!focused || focused->Nodetype != ntdDocument || focused->document_nr.isEmpty())
        return false;
    std::vector<TDocumentRec> docs = dcSelectedDocuments(*this);
    if (docs.empty())
        docs.push_back(*focused);
    if (ask && !AskYesNoQuestion(window(), KLDocumentsDeleteQuestion(focused->title, int(docs.size())),
                                 QStringLiteral("Dokument löschen"), TMsgDlgType::mtConfirmation,
                                 QStringLiteral("icoDelete"), mrYes)) {
        RecalcGroupSums();
        DisplayStatus();
        return false;
    }
    bool result = false;
    QStringList deleted;
    PVirtualNode next = nullptr;
    for (const TDocumentRec &d : docs) {
        deleted << d.document_nr;
        result = DeleteByNrInDB(d.document_nr);
        PVirtualNode node = FindNodeByNr(d.document_nr);
        // The sibling has to be fetched before the node is removed, since a deleted node no longer
        // has neighbours.
        if (node)
            next = GetNextSibling(node);
        if (!result)
            continue;
        // Runs after the document is gone from the database, so the task's attachment count is
        // taken without it. Lists of tasks are then told to update the row and keep their
        // selection.
        if (KLDocumentKeySet(d.todo_nr) && KLDocumentsUpdateTaskAttachmentCount(d.todo_nr))
            KLItemChanged(klitTodo, klicsUpdateAndKeepSelection, d.todo_nr);
        if (node)
            DeleteNodeAndFocusNext(node, false);
    }
    for (const QString &key : deleted)
        KLItemChanged(klitDocument, klicsDelete, key, QString(), this);
    if (next && Rec(next)) {
        ClearSelection();
        SetFocusedNode(next);
        SetSelected(next, true);
    }
    RecalcGroupSums();
    DisplayStatus();
    return result;
}

bool TqvKLTreeDocuments::DeleteByNrInDB(const QString &guid_nr) { return KLDocumentsDeleteInDB(guid_nr); }

// ---- new documents made here

bool TqvKLTreeDocuments::ScanImageToDB()
{
    if (!CheckEnabled(pmcdNewFromScanner))
        return false;
    std::unique_ptr<ScannerBackend> scanner = KLCreateScanner();
    // Holding Shift while starting the command asks for the choice of scanner again.
    const bool chooseAgain = QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
    // KLScanPages hands over each scanned file. The dialog is offered only if the file exists, and
    // the tree is read only if a document came of it. The file itself is removed in either case.
    // The lambda captures just this, so client and project are read from the view anew for each
    // file.
    return KLScanPages(*scanner, chooseAgain, window(), [this](const QString &file) {
        QString document_nr, client = View.MasterClient_Nr, project = View.MasterProject_Nr, todo;
        TKLDocumentEditPresets presets;
        presets.type = dtDatabase;
        presets.fixedType = false;
        if (QFileInfo::exists(file)
            && NewDocumentFromFileDialog(file, document_nr, client, project, todo, KLDocumentEditPresetList(presets), window(), false,
                                         QString(), QString()))
            Read(document_nr);
        QFile::remove(file);
    });
}

namespace {

// A text file made here, edited by the desktop's editor and offered to the
// dialog; deleted in every case.
bool dcNewFromText(TqvKLTreeDocuments &tree, const QString &namePart, const QString &text)
{
    if (!tree.CheckEnabled(pmcdNew))
        return false;
    const QString file = MakeTempFileNameEx(QStringLiteral(".txt"), namePart, true);
    // Declared before the file is opened, so that each return below, including the failed ones,
    // removes the temporary file.
    struct Remove {
        QString path;
        ~Remove() { QFile::remove(path); }
    } remove{file};
    {
        // The inner block closes the file and so flushes it before the editor starts; without it
        // the editor could open a file that is still empty.
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        // Set before the text is written, so the clipboard's content goes into a file that only
        // its owner may read.
        out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        out.write(text.toUtf8());
    }
    if (!dcEditAndWait(file))
        return false;
    // The editor had the focus until now; this brings the tree's window forward so that the dialog
    // does not open behind other windows.
    if (QWidget *window = tree.window())
        window->activateWindow();
    QString document_nr, client = tree.View.MasterClient_Nr, project = tree.View.MasterProject_Nr,
                         todo = tree.View.MasterTodo_Nr;
    TKLDocumentEditPresets presets;
    presets.type = dtDatabase;
    presets.fixedType = true;
    if (!NewDocumentFromFileDialog(file, document_nr, client, project, todo, KLDocumentEditPresetList(presets), tree.window(), false,
                                   QString(), QString()))
        return false;
    tree.Read(document_nr);
    return true;
}

} // namespace

bool TqvKLTreeDocuments::NewTextfile() { return dcNewFromText(*this, QStringLiteral("kltext_"), QString()); }

bool TqvKLTreeDocuments::NewFromClipboard()
{
    // The text is taken when the command starts. Without a clipboard or without text the editor
    // opens on an empty file, as for a new text file.
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return dcNewFromText(*this, QStringLiteral("klclipboard_"), clipboard ? clipboard->text() : QString());
}

// ---- moving onto a project tree

bool TqvKLTreeDocuments::MoveSelectedNodesToAnotherClientOrProject(const QString &client_nr, const QString &project_nr)
{
    // A client is required even when the target is a project. With a client and no project the
    // move goes to the client, with both it goes to the project.
    if (!KLDocumentKeySet(client_nr) || !KLDocumentsMayMoveNow(GetReadOnly()))
        return false;
    const std::vector<TDocumentRec> docs = dcSelectedDocuments(*this);
    // Remembered before the loop removes nodes and moves the focus, so that a full reread can
    // return to the document.
    const QString remembered = SelectedDocument_Nr();
    StartLoadingProgress();
    // The former value is kept and put back at the end instead of plain false, so a caller that
    // had already switched events off finds them still off.
    const bool events = NoEvents;
    NoEvents = true;
    QStringList moved;
    TKLDocumentMove move;
    move.kind = KLDocumentKeySet(project_nr) ? TKLDocumentMoveKind::Project : TKLDocumentMoveKind::Client;
    move.client_nr = client_nr;
    move.project_nr = project_nr;
    for (const TDocumentRec &d : docs) {
        // A refusal is shown for the document it concerns and the loop goes on with the next one.
        // A non-empty text is the sign of a refusal.
        if (const QString why = KLDocumentsMoveRefusal(move, d); !why.isEmpty()) {
            ShowMessageOwner(window(), why, KLDocumentsMoveRefusedCaption(), TMsgDlgType::mtInformation,
                             QStringLiteral("icoInfo"));
            continue;
        }
        if (!KLDocumentsExecuteMove(move, d))
            continue;
        moved << d.document_nr;
        if (PVirtualNode node = FindNodeByNr(d.document_nr))
            DeleteNodeAndFocusNext(node, false);
    }
    // The number of selected documents, not of moved ones, decides. Above the limit the whole list
    // is read once; up to it the moved documents are added again one by one, which places them
    // under their new client or project. Their old nodes were removed in the loop.
    if (docs.size() > size_t(KLDocumentsMovePatchLimit))
        Read(remembered);
    else
        for (const QString &key : moved)
            AddDocumentEntry(key, true, true, false);
    NoEvents = events;
    viewport()->update();
    RecalcGroupSums();
    StopLoadingProgress();
    DisplayStatus();
    return true;
}

// ---- keys and the mouse

void TqvKLTreeDocuments::keyReleaseEvent(QKeyEvent *event)
{
    // Compares for equality, so Ctrl alone counts: Ctrl+Shift+P does not print and goes on to the
    // base class.
    const bool ctrl = event->modifiers() == Qt::ControlModifier;
    const auto run = [&](DCmd command) {
        if (!GetReadOnly() && CheckEnabled(command)) {
            QString out;
            ExecutePopupmenuCommand(command, QString(), out);
        }
        // Accepted even when the command is not enabled, so that the key is not passed on and
        // acted on elsewhere.
        event->accept();
    };
    if (ctrl && event->key() == Qt::Key_P)
        return run(pmcdPrint);
    if (ctrl && event->key() == Qt::Key_R)
        return run(pmcdReminderAdd);
    // F2 is ignored while an editor is open, as it would otherwise start a second edit. The rules
    // are asked with the full look of the focused row, and the event counts as used whether or not
    // they allow the edit.
    if (event->key() == Qt::Key_F2 && state() != QAbstractItemView::EditingState && FocusedNode()) {
        if (KLDocumentsMayEditTitle(KLDocumentsLookOf(*this), ColumnVisible(documentcolumns::vtcTitle))) {
            const QModelIndex index = IndexOfNode(FocusedNode(), documentcolumns::vtcTitle);
            setCurrentIndex(index);
            edit(index);
        }
        event->accept();
        return;
    }
    TqvKLCustomTree::keyReleaseEvent(event);
}

void TqvKLTreeDocuments::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Takes the row under the pointer and passes its number explicitly, so the command does not
    // depend on the selection. Rows that are not documents, and clicks beside the rows, go to the
    // base class.
    const QModelIndex index = indexAt(event->position().toPoint());
    const TDocumentRec *rec = Rec(NodeOfIndex(index));
    if (rec && rec->Nodetype == ntdDocument) {
        QString out;
        ExecutePopupmenuCommand(pmcdOpen, rec->document_nr, out);
        event->accept();
        return;
    }
    TqvKLCustomTree::mouseDoubleClickEvent(event);
}

// ---- the file manager

bool KLShowFileInFolder(const QString &path) { return dcFileManager(QStringLiteral("ShowItems"), path); }

// Shares the call with KLShowFileInFolder and differs only in the method name. Here the file
// manager opens its properties window instead of the folder.
bool KLShowFileProperties(const QString &path) { return dcFileManager(QStringLiteral("ShowItemProperties"), path); }

} // namespace kl
