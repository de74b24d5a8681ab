// The commands of the contact details: the view settings, the look the
// command rules take, the toolbar from the headless table and its state, the
// popup and grouping menus from the menus held as data, the dispatcher, the
// actions (new, edit, delete, duplicate), the keys and the printed list.
#include "contactdetailstree.h"
#include "contactshared.h"

#include "contactdetailsreport.h"

#include "contactdialog.h"
#include "contactdialogrules.h"
#include "fileutil.h"
#include "guidkeys.h"
#include "kl_controlstate.h"
#include "kl_frmprint.h"
#include "kl_iconlists.h"
#include "kl_notifier.h"
#include "kl_reportoptionsdialog.h"
#include "kl_reporttranslate.h"
#include "kl_toolbuttons.h"
#include "kl_treemenubuilder.h"
#include "kl_treetoolbars.h"
#include "kladquery.h"
#include "klfuncscti.h"
#include "kluserparams.h"
#include "objectnames.h"
#include "sysconfiguration.h"
#include "waitcursorscope.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMenu>
#include <QToolBar>

namespace kl {

Q_DECLARE_LOGGING_CATEGORY(klContactDetailsLog)

namespace {

// Tags are plain integers and buttons or menu items of the base tree have theirs too, so this
// check must come before a tag is cast to the command type. The upper limit is exclusive.
bool isDetailsCommand(int tag)
{
    return tag >= 0 && tag < EnumCount<TqvKLTreeContactsPopupmenuCommand>;
}

// Shared by ReadUserparams and WriteUserparams; with a different text, groupings already stored
// would no longer be found.
const QString kCdGroupByKey = QStringLiteral("GroupBy");
// The map search while the system names none of its own.

// Only web and mail addresses go to the desktop (an empty URL opens nothing).
void cdOpenSafely(const QUrl &url)
{
    if (!url.isEmpty())
        ShellOpenUrl(url.toString(QUrl::FullyEncoded));
}

} // namespace

// ---- settings

void TqvKLTreeContactDetails::Initialize(int settingsid)
{
    // The look depends on the user's rights, so the available commands are settled here, before
    // the base class initialises with them.
    const TKLContactDetailsLook look = Look();
    FAvailableToolbarCommands = KLContactDetailsAvailableToolbarCommands(look);
    // try_emplace adds missing entries only, so a visibility already chosen for a button is not
    // overwritten by its default.
    for (TqvKLTreeContactsPopupmenuCommand c : FAvailableToolbarCommands.members())
        VisibleButtons.try_emplace(int(c), KLContactDetailsButtonShownByDefault(c));
    TqvKLCustomTree::Initialize(settingsid);
    // the text column takes the width the caption column leaves
    SetAutoSizeIndex(1);
    if (TKLImageList *images = GetContactTypesIconList())
        SetNodeImages(images);
}

// Called by the constructor, thus before a toolbar or settings exist; the closing DisplayStatus
// then returns early in this class.
void TqvKLTreeContactDetails::CreateHeader()
{
    CreatingHeader = true;
    TqvKLCustomTree::CreateHeader();
    AddColumn(QStringLiteral("Bezeichnung"), 160, 160, 160, true);
    AddColumn(QStringLiteral("Text"), 400, 10, -1, true);
    SetAutoSizeIndex(1);
    // No sorting by column, so the cards keep the order in which they were added.
    // ReadSingleContact tests for this value before it sorts.
    SetSortColumn(-1);
    header()->setVisible(false);
    CreatingHeader = false;
    DisplayStatus();
}

bool TqvKLTreeContactDetails::ReadUserparams(int configid)
{
    if (!TqvKLCustomTree::ReadUserparams(configid))
        return false;
    const int stored = KLReadUserParam(UserparamsSection(configid), kCdGroupByKey, TVariant(0)).toInt();
    // Stored numbers are checked before the cast: 0 to 2 are taken, while 3 or -1 gives
    // klgbctNone. A missing entry reads as 0. A further grouping value needs a higher limit here,
    // or it would be lost at the next start.
    View.GroupBy = stored >= 0 && stored <= 2 ? TqvKLTreeContactsGroupBy(stored) : TqvKLTreeContactsGroupBy::klgbctNone;
    return true;
}

bool TqvKLTreeContactDetails::WriteUserparams(const QString &settingsname, int configid)
{
    // If the base class does not write, the grouping is not written either, which mirrors
    // ReadUserparams.
    if (!TqvKLCustomTree::WriteUserparams(settingsname, configid))
        return false;
    KLWriteUserParam(UserparamsSection(configid), kCdGroupByKey, TVariant(int(View.GroupBy)));
    return true;
}

// ---- the look and the rules

TKLContactDetailsLook TqvKLTreeContactDetails::Look() const
{
    TKLContactDetailsLook l;
    // A RightsFiller replaces the signed-in user's rights and does not add to them, so it must set
    // all the rights its commands depend on.
    if (RightsFiller)
        RightsFiller(l);
    else
        KLFillContactDetailsRights(l);
    l.readOnly = GetReadOnly();
    l.disabledNew = HasOption(klopActionDisabledNew);
    l.disabledEdit = HasOption(klopActionDisabledEdit);
    l.disabledDelete = HasOption(klopActionDisabledDelete);
    l.disabledPrint = HasOption(klopActionDisabledPrint);
    l.controlChainEnabled = IsControlChainEnabled(this);
    l.masterClient_Nr = View.MasterClient_Nr;
    l.hasStatement = !SQL_data.isEmpty();
    l.nodeCount = TotalCount();
    l.rootHasChildren = RootNodesHaveChildren();
    l.someExpanded = AreNodesExpanded();
    l.groupBy = View.GroupBy;
    l.toolbarShowsCaptions = !Toolbar() || KLToolbarShowsCaptions(Toolbar());
    // With a detail line focused this is the record of its contact; with a group focused it stays
    // unset. The record is copied, so the look remains usable after the row has been deleted.
    if (const TContactRec *rec = SelectedData(); rec && rec->Nodetype == ntcContactType)
        l.focused = *rec;
    return l;
}

bool TqvKLTreeContactDetails::CheckEnabled(TqvKLTreeContactsPopupmenuCommand command, const QString &guid_nr) const
{
    TKLContactDetailsLook look = Look();
    // A key found in the tree puts that contact in place of the focused one for the question; the
    // focus itself does not move.
    if (!guid_nr.isEmpty())
        if (const TContactRec *rec = FindByNr(guid_nr, ntcContactType))
            look.focused = *rec;
    return KLContactDetailsCheckEnabled(command, look);
}

// ---- toolbar and status

void TqvKLTreeContactDetails::CreateToolbar()
{
    TqvKLCustomTree::CreateToolbar();
    QToolBar *bar = Toolbar();
    if (!bar)
        return;
    // Hands drop-down menus to ClearMenu, whose override below fills the grouping menu with the
    // entries for the current state.
    const auto popup = [this](QObject *sender) {
        if (auto *menu = dynamic_cast<TKLToolbuttonMenu *>(sender))
            ClearMenu(menu);
    };
    for (const TKLContactDetailsToolbutton &b : KLContactDetailsToolbuttons())
        AddTableToolbutton(bar, b.separator ? TKLTreeButtonKind::Separator
                                : b.dropDown ? TKLTreeButtonKind::DropDown
                                             : TKLTreeButtonKind::Button,
                           b.separator ? b.name : b.caption, b.tag, b.image, b.hint, popup);
    DisplayStatus();
}

void TqvKLTreeContactDetails::DisplayStatus()
{
    TqvKLCustomTree::DisplayStatus();
    QToolBar *bar = Toolbar();
    // Called from many places, also from the constructor and in the middle of a read; without
    // finished settings or buttons there is nothing to set.
    if (!IsInitialized() || IsReading || !bar || KLToolbarButtons(bar).empty())
        return;
    // One look serves the whole loop, so the buttons are judged by the same state and the tree is
    // not examined again for each of them.
    const TKLContactDetailsLook look = Look();
    for (TToolbuttonExtended *b : KLToolbarButtons(bar)) {
        if (!isDetailsCommand(b->Tag))
            continue;
        const auto command = TqvKLTreeContactsPopupmenuCommand(b->Tag);
        b->setEnabled(KLContactDetailsCheckEnabled(command, look));
        // An empty hint means the rule has nothing special to say, and the button keeps the hint
        // it has.
        if (const QString hint = KLContactDetailsButtonHint(command, look); !hint.isEmpty())
            SetToolbuttonHint(bar, b->Tag, hint);
        SetToolbuttonVisibleByTag(bar, b->Tag, KLContactDetailsButtonVisible(command, look));
    }
    SetToolbuttonImageIndex(bar, int(pmccGroupByOpenPopupmenu), KLContactDetailsGroupButtonImage(View.GroupBy));
    // The separators are set from the tags of their neighbouring buttons, so this has to follow
    // the loop that shows and hides those buttons. Tidying comes after both.
    SetSeparatorVisibleForTags(bar, QStringLiteral("sepFilter"),
                               {int(pmccCallPhone), int(pmccSendEmail), int(pmccOpenWebsite), int(pmccShowInMap)});
    SetSeparatorVisibleForTags(bar, QStringLiteral("sepCollapse"), {int(pmccExpandAll), int(pmccCollapseAll)});
    TidyToolbarSeparators(bar);
    ApplyVisibleButtons();
}

void TqvKLTreeContactDetails::ToolbuttonClick(QObject *Sender)
{
    auto *button = dynamic_cast<TToolbuttonExtended *>(Sender);
    // Buttons with a foreign tag belong to the base tree and are passed on, as PopupmenuClick does
    // for menu items.
    if (!button || !isDetailsCommand(button->Tag)) {
        TqvKLCustomTree::ToolbuttonClick(Sender);
        return;
    }
    ExecutePopupmenuCommand(TqvKLTreeContactsPopupmenuCommand(button->Tag), QString(), button->String1);
}

// ---- menus

void TqvKLTreeContactDetails::FillMenuFromData(QMenu *menu, const TKLTreeMenu &items)
{
    KLAddTreeMenuItems(*this, menu, nullptr, items);
    PopupmenuStripDuplicateSeperators(menu);
}

void TqvKLTreeContactDetails::PopupmenuPopup(QObject *Sender)
{
    TqvKLCustomTree::PopupmenuPopup(Sender);
    // Built anew at each opening from a fresh look, so the entries follow the contact that has the
    // focus at that moment.
    if (QMenu *menu = PopupMenuOf(Sender))
        FillMenuFromData(menu, KLContactDetailsPopupMenu(Look()));
}

void TqvKLTreeContactDetails::ClearMenu(QMenu *menu)
{
    TqvKLCustomTree::ClearMenu(menu);
    // The base class treats any menu; only the drop-down of the grouping button is filled again
    // here, with the current grouping.
    auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu);
    if (dropdown && dropdown->Tag == int(pmccGroupByOpenPopupmenu))
        FillMenuFromData(menu, KLContactDetailsGroupMenu(Look()));
}

void TqvKLTreeContactDetails::PopupmenuClick(QObject *Sender)
{
    auto *item = dynamic_cast<TMenuItemExtended *>(Sender);
    if (!item || !isDetailsCommand(item->Tag)) {
        TqvKLCustomTree::PopupmenuClick(Sender);
        return;
    }
    ExecutePopupmenuCommand(TqvKLTreeContactsPopupmenuCommand(item->Tag), QString(), item->String1);
}

// ---- the dispatcher

QString TqvKLTreeContactDetails::ExecutePopupmenuCommand(TqvKLTreeContactsPopupmenuCommand command, const QString &,
                                                         const QString &data)
{
    Q_UNUSED(data);
    QString key = SelectedContact_Nr();
    if (OnBeforeExecuteCommand) {
        bool handled = false;
        OnBeforeExecuteCommand(this, int(command), key, handled);
        // A command the hook has handled ends here: no rule is asked, no settings are written and
        // OnAfterExecuteCommand is not emitted.
        if (handled)
            return QString();
    }
    // the rule is asked again now, for the contact the command runs on
    const TKLContactDetailsLook look = Look();
    if (!KLContactDetailsCheckEnabled(command, look))
        return QString();
    // Points into the copy held by look and not into the tree, so it stays valid while a command
    // changes the rows. It is null when a group or nothing is focused.
    const TContactRec *rec = look.focused ? &*look.focused : nullptr;
    bool reread = false;
    QString result;
    TqvKLTreeContactsGroupBy groupBy = View.GroupBy;
    // Grouping commands are recognised by the rules and not listed in the switch. They change the
    // view and reread; the other commands go through the switch.
    if (KLContactDetailsGroupByOfCommand(command, groupBy)) {
        View.GroupBy = groupBy;
        reread = true;
    } else {
        switch (command) {
        // New, edit and delete refresh the tree themselves, so reread stays false for them.
        case pmccNew: {
            QString created;
            ExecuteActionNew(created);
            break;
        }
        case pmccEdit: ExecuteActionEdit(key); break;
        case pmccDelete: ExecuteActionDelete(key); break;
        case pmccPrint: ExecuteActionPrint(key, QString()); break;
        case pmccCallPhone:
            if (rec) {
                if (Dialer)
                    Dialer(window(), rec->client_Nr, rec->contact_nr, KLContactDetailsPhone(rec));
                else
                    CTIMakeCall(window(), rec->client_Nr, rec->contact_nr, false, KLContactDetailsPhone(rec));
            }
            break;
        case pmccSendEmail: cdOpenSafely(KLContactMailUrl(KLContactDetailsEmail(rec))); break;
        case pmccOpenWebsite: cdOpenSafely(KLContactWebUrl(KLContactDetailsWebsite(rec))); break;
        case pmccShowInMap:
            // The same address text serves two purposes: joined by commas and without names for
            // the map search, and below with both names and Windows line ends for the clipboard.
            cdOpenSafely(KLContactListsMapUrl(KLContactDetailsAddressText(rec, false, false, QStringLiteral(","))));
            break;
        case pmccExpandAll:
            FullExpand();
            DisplayStatus();
            break;
        case pmccCollapseAll:
            FullCollapse();
            DisplayStatus();
            break;
        case pmccGroupByOpenPopupmenu: OpenToolbarButtonMenu(int(command), false); break;
        case pmccAddressToClipboard:
            if (QClipboard *clipboard = QGuiApplication::clipboard())
                clipboard->setText(KLContactDetailsAddressText(rec, true, true, QStringLiteral("\r\n")));
            break;
        case pmccCopyContact:
            result = CopyContact();
            if (!result.isEmpty()) {
                // The reread should end on the copy, so its key replaces that of the original and
                // is also the one signalled.
                key = result;
                reread = true;
            }
            break;
        default: break;
        }
    }
    // Runs after each command that passed the rule, not just after grouping, and before the
    // reread.
    WriteUserparams(QString(), 0);
    if (reread)
        Read(key);
    Q_EMIT OnAfterExecuteCommand(int(command), key);
    return result;
}

// ---- the actions

bool TqvKLTreeContactDetails::OpenContactDialog(QString &contact_nr, const QString &client_nr)
{
    // contact_nr goes in and out: empty on entry for a new contact, and read again by
    // ExecuteActionNew after saving to select the contact.
    if (ContactEditOpener)
        return ContactEditOpener(window(), contact_nr, client_nr);
    return ShowContactEdit(window(), contact_nr, client_nr, QString(), false);
}

bool TqvKLTreeContactDetails::ExecuteActionNew(QString &guid_nr)
{
    if (HasOption(klopActionDisabledNew))
        return false;
    guid_nr.clear();
    bool result = false;
    // A connected handler replaces the dialog entirely and decides through result whether the list
    // is read again.
    if (OnActionNewClicked)
        OnActionNewClicked(this, guid_nr, result);
    else
        result = OpenContactDialog(guid_nr, View.MasterClient_Nr);
    if (result)
        Read(guid_nr);
    return result;
}

bool TqvKLTreeContactDetails::ExecuteActionEdit(const QString &guid_nr)
{
    if (HasOption(klopActionDisabledEdit))
        return false;
    // Without a key the focused contact is meant. With a group focused the key stays empty: a
    // handler is still called with it, the built-in dialog is not opened.
    QString key = guid_nr.isEmpty() ? SelectedContact_Nr() : guid_nr;
    bool result = false;
    if (OnActionEditClicked)
        OnActionEditClicked(this, key, result);
    else if (!key.isEmpty())
        result = OpenContactDialog(key, QString());
    if (result)
        Read(key);
    return result;
}

bool TqvKLTreeContactDetails::ExecuteActionDelete(const QString &guid_nr)
{
    if (HasOption(klopActionDisabledDelete))
        return false;
    QString key = guid_nr.isEmpty() ? SelectedContact_Nr() : guid_nr;
    if (OnActionDeleteClicked) {
        bool result = false;
        OnActionDeleteClicked(this, key, result);
        if (result)
            Read(key);
        return result;
    }
    // No reread on this path, since DeleteByNr takes out the row and informs the other lists by
    // itself.
    DeleteByNr(key, true);
    return false;
}

bool TqvKLTreeContactDetails::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    QString key = guid_nr.isEmpty() ? SelectedContact_Nr() : guid_nr;
    if (OnActionPrintClicked) {
        bool result = false;
        OnActionPrintClicked(this, key, result);
        return result;
    }
    Print(key, true);
    return false;
}

// Deletes a contact only if it is listed here, as the question needs its name from the record.
// Database first, then row, then broadcast: if the user declines or the database refuses, the row
// stays and nobody is told of a deletion.
bool TqvKLTreeContactDetails::DeleteByNr(const QString &contact_nr, bool ask)
{
    if (!KLIsGuidKeyText(contact_nr))
        return false;
    const TContactRec *rec = FindByNr(contact_nr, ntcContactType);
    if (!rec)
        return false;
    if (ask && !AskYesNoQuestion(window(), KLContactDetailsDeleteQuestion(KLContactDetailsDeleteName(*rec)),
                                 QStringLiteral("Adresse löschen"), TMsgDlgType::mtConfirmation,
                                 QStringLiteral("icoDelete"), mrYes))
        return false;
    if (!DeleteByNrInDB(contact_nr))
        return false;
    // The row goes before the broadcast. Should the message reach this tree too, DeleteNodeByNr
    // finds nothing and simply returns false.
    DeleteNodeByNr(contact_nr);
    KLItemChanged(klitContact, klicsDelete, contact_nr, QString());
    DisplayStatus();
    return true;
}

bool TqvKLTreeContactDetails::DeleteByNrInDB(const QString &guid_nr)
{
    return KLContactDetailsDeleteInDB(guid_nr);
}

bool TqvKLTreeContactDetails::DeleteSelected(bool ask)
{
    return DeleteByNr(SelectedContact_Nr(), ask);
}

// The copy is created first and then opened for editing; if the dialog is not saved, it is dropped
// again. An empty result thus means that no duplicate remains.
QString TqvKLTreeContactDetails::CopyContact()
{
    const TContactRec *rec = SelectedData();
    if (!rec || rec->Nodetype != ntcContactType)
        return QString();
    QString key = KLContactCopy(rec->contact_nr);
    if (key.isEmpty())
        return QString();
    // The dialog may write to the key it is given, so it gets its own variable; key must go on
    // naming the copy for the return or the removal.
    QString edited = key;
    if (OpenContactDialog(edited, QString()))
        return key;
    // a copy the user did not keep leaves no row
    KLContactDropCopy(key);
    return QString();
}

// ---- keys

void TqvKLTreeContactDetails::keyReleaseEvent(QKeyEvent *event)
{
    // The modifiers must be Ctrl alone, so Ctrl+Shift+D goes to the base class. The two shortcuts
    // are accepted even when the command is disabled and do not reach the base class then.
    if (event->modifiers() == Qt::ControlModifier && (event->key() == Qt::Key_D || event->key() == Qt::Key_P)) {
        const TqvKLTreeContactsPopupmenuCommand command = event->key() == Qt::Key_D ? pmccCopyContact : pmccPrint;
        if (!GetReadOnly() && CheckEnabled(command))
            ExecutePopupmenuCommand(command);
        event->accept();
        return;
    }
    TqvKLCustomTree::keyReleaseEvent(event);
}

// ---- the printed list

bool TqvKLTreeContactDetails::Print(const QString &, bool)
{
    if (SQL_data.isEmpty()) {
        ShowMessage(QStringLiteral("Keine Datenmenge für Druck vorhanden."), QStringLiteral("Keine Datenmenge"));
        return false;
    }
    const TSysConfiguration *sys = KLSysConfiguration();
    TKLContactDetailsReportInput input;
    input.options = KLContactDetailsReportOptions(sys ? sys->Printtemplate : QString());
    const QString reportname = QStringLiteral("Contacts");
    if (!(ReportOptionsOpener ? ReportOptionsOpener(window(), reportname, input.options)
                              : ShowReportOptions(window(), reportname, input.options)))
        return false;
    report::TKLReport report;
    // The engine works on the report object, so report is declared first and both live until the
    // print dialog has returned.
    report::TKLReportEngine engine(report);
    QString fileName;
    {
        // The scope ends before the print dialog opens, so the wait cursor covers reading and
        // building but not the dialog.
        const WaitCursorScope wait;
        // With a master client its name goes into the header and the file name. Without one the
        // header name stays empty, and the model is told so, as it then needs headers by first
        // letter.
        const bool master = MasterKeySet();
        if (master)
            input.clientname = KLGetClientname(View.MasterClient_Nr, true);
        fileName = KLContactDetailsPrintFileName(master ? KLGetClientname(View.MasterClient_Nr) : QString());
        std::vector<TKLContactDetailsRow> rows;
        try {
            const TKLClientsStatement statement =
                KLBuildContactDetailsSQL(StatementFilter(), KLCurrentClientsSession(), QString(), true);
            std::unique_ptr<TKLADQuery> query = KLDBOpenSQLForward(statement.sql, statement.params, true);
            query->First();
            rows = KLReadContactDetailsRows(*query);
        } catch (const std::exception &e) {
            qCInfo(klContactDetailsLog) << "contacts not read for the print:" << e.what();
            return false;
        }
        input.model = std::make_shared<const TKLContactDetailsPrintModel>(KLContactDetailsPrintModelOf(rows, master));
        QString error;
        if (!KLBuildContactDetailsReport(engine, input, &error)) {
            ShowErrorBox(error, input.options.reporttitle);
            return false;
        }
        // Has to follow the building, because it translates the terms in the finished report.
        KLTranslateReportBusinessTerms(&report);
    }
    TKLPrintOptions print;
    print.reporttitle = input.options.reporttitle;
    print.FileName = fileName;
    return PrintDialogOpener ? PrintDialogOpener(window(), engine, print) : ShowPrintDialog(window(), engine, print);
}

} // namespace kl
