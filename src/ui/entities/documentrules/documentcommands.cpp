/*
 * Decides what the document tree lets a user do and carries out deletions, moves and the texts
 * around them. A TKLDocumentLook snapshot is the shared input: KLFillDocumentRights puts rights
 * and modules into it, so it has to run before the checks, the toolbar list and the menus read
 * that snapshot. Menu entries get their enabled state from KLDocumentsCheckEnabled, while
 * visibility is worked out separately, so an entry can be shown and still be greyed. The date and
 * file type tables feed both the menus and the translation of a command back into its filter
 * value. Database changes bind their keys first and report success as a bool.
 */
#include "documentcommands.h"

#include "dbexec.h"
#include "documentstore.h"
#include "enumcaptions.h"
#include "guidkeys.h"
#include "kladquery.h"
#include "kl_notifier.h"
#include "kltransaction.h"
#include "kladconnection.h"
#include "objectnames.h"
#include "rights.h"
#include "sysconfiguration.h"

#include <QDebug>
#include <QFileInfo>

namespace kl {

namespace {

using DC = TqvKLTreeDocumentsPopupmenuCommand;

// Tests for empty text only, so the none key counts as set. It is also applied to masterTablename,
// which is a name and not a key.
bool docMasterSet(const QString &key) { return !key.isEmpty(); }

// The result points into the snapshot itself, so it is valid only while that snapshot lives and
// its focused record is not replaced. It is null both without a focus and when the focused node is
// of another type, such as a folder.
const TDocumentRec *docFocusedDocument(const TKLDocumentLook &l)
{
    return l.focused && l.focused->Nodetype == ntdDocument ? &*l.focused : nullptr;
}

// "no file": a node is focused and its file name has no extension.
bool docAFile(const TKLDocumentLook &l)
{
    // Without a focus this returns true, so callers have to test for a document separately, as
    // KLDocumentsCheckEnabled does with its key argument. A focused "brief.pdf" has the suffix
    // "pdf" and passes, while a focused "brief" does not.
    return !(l.focused && QFileInfo(l.focused->filename).suffix().isEmpty());
}

// Looks at the key and not at the node type, so a focused document that carries a category key
// passes as well. The popup menu limits the category entries to folder nodes on its own.
bool docFolderKeySet(const TKLDocumentLook &l)
{
    return l.focused && l.focused->documentfolder_nr != QString::fromUtf16(KLDocumentNoneKey);
}

TKLTreeMenuItem docEntry(const TKLDocumentLook &l, const QString &caption, DC command, int image = -1)
{
    // The last argument tells the check whether a document has the focus. On a folder or client
    // node it is false, which greys every command whose rule asks for a key.
    return KLTreeMenuEntry(caption, int(command), image, QString(),
                           KLDocumentsCheckEnabled(command, l, docFocusedDocument(l) != nullptr));
}

// The callers use group 2 for the grouping, 3 for the date filter and 4 for the file type. A new
// set of radio entries needs a number of its own to be kept apart from these.
TKLTreeMenuItem docRadio(const TKLDocumentLook &l, const QString &caption, DC command, int group, bool ticked)
{
    TKLTreeMenuItem item = docEntry(l, caption, command);
    item.radioGroup = group;
    item.checked = ticked;
    return item;
}

// The caption is a UTF-8 literal that the menu converts with fromUtf8, which lets the whole table
// be constexpr.
struct DocDateEntry {
    DC command;
    TqvKLTreeFilterDate date;
    const char *caption;
};
// The row order is the menu order, and KLDocumentsDateFilterMenu hangs its separators on
// particular rows. Moving the rows for all dates, last month or the free input moves the
// separators too.
constexpr DocDateEntry kDocDates[] = {
    {pmcdFilterDateAll, klfdDateAll, "Alle anzeigen"},
    {pmcdFilterDateToday, klfdDateToday, "Heute"},
    {pmcdFilterDateYesterday, klfdDateYesterday, "Gestern"},
    {pmcdFilterDateThisWeek, klfdDateThisWeek, "Diese Woche"},
    {pmcdFilterDateLastWeek, klfdDateLastWeek, "Letzte Woche"},
    {pmcdFilterDateThisMonth, klfdDateThisMonth, "Dieser Monat"},
    {pmcdFilterDateLastMonth, klfdDateLastMonth, "Letzter Monat"},
    {pmcdFilterDateThisYear, klfdDateThisYear, "Dieses Jahr"},
    {pmcdFilterDateLastYear, klfdDateLastYear, "Letztes Jahr"},
    {pmcdFilterDateUserdefined, klfdDateUserdefined, "Freie Eingabe"},
};

struct DocGroupEntry {
    DC command;
    TqvKLTreeDocumentsGroupBy groupBy;
};
// Read only by KLDocumentsGroupByOfCommand. KLDocumentsGroupByMenu names its pairs itself, so a
// new grouping has to be entered in both places. The folder grouping has no row because it is a
// separate switch beside the grouping.
constexpr DocGroupEntry kDocGroups[] = {
    {pmcdGroupByNone, klgbdNone},       {pmcdGroupByClient, klgbdClient}, {pmcdGroupBySecuritylevel, klgbdSecuritylevel},
    {pmcdGroupByProject, klgbdProject}, {pmcdGroupByTodo, klgbdTodo},     {pmcdGroupByCreator, klgbdCreator},
};

// The type is held as int rather than as the enum so that -1 can mark the row without a document
// type.
struct DocTypeEntry {
    DC command;
    TqvKLTreeDocumentsFilterFileType filter;
    int documenttype;   // -1: "Alle anzeigen"
};
// the template filter is offered nowhere and sets nothing
constexpr DocTypeEntry kDocTypes[] = {
    {pmcdFilterDocumenttypeShowAll, kldsAll, -1},
    {pmcdFilterDocumenttypeDatabase, kldsDatabase, dtDatabase},
    {pmcdFilterDocumenttypeDatabaseReadOnly, kldsDatabaseReadOnly, dtDatabaseReadOnly},
    {pmcdFilterDocumenttypeLink, kldsLink, dtLink},
    {pmcdFilterDocumenttypeLinkServer, kldsLinkServer, dtLinkServer},
    {pmcdFilterDocumenttypeLinkServerHierarchic, kldsLinkServerHierarchic, dtLinkServerHierarchic},
};

bool docIsDatabaseType(TKLDocumentType t) { return t == dtDatabase || t == dtDatabaseReadOnly; }

} // namespace

// Overwrites the rights in place and leaves the rest of the snapshot, such as focus and selection,
// as the caller set it.
void KLFillDocumentRights(TKLDocumentLook &l)
{
    const auto has = [](const char16_t *key) { return KLHasRight(QString::fromUtf16(key)); };
    l.mayView = has(documentrights::View);
    l.mayCreate = has(documentrights::Create);
    l.mayEdit = has(documentrights::Edit);
    l.mayDelete = has(documentrights::Delete);
    l.mayFolderCreate = has(documentrights::FolderCreate);
    l.mayFolderEdit = has(documentrights::FolderEdit);
    l.mayFolderDelete = has(documentrights::FolderDelete);
    l.mayTasksCreate = has(documentrights::TasksCreate);
    l.mayReminder = has(documentrights::ReminderCreate);
    // Without a system configuration the module and store flags keep the values they had before
    // the call.
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        l.clientsModule = sys->ModuleActiveClients;
        l.remindersModule = sys->ModuleActiveReminders;
        // no mail program is automated on this platform
        l.outlookModule = false;
        // Trimming makes a path of nothing but blanks count as not configured, which then disables
        // pmcdMoveToServer.
        l.centralStoreSet = !sys->DMSServerPath.trimmed().isEmpty();
        l.projectStructureStoreSet = !sys->DMSServerPathHierarchie.trimmed().isEmpty();
    }
}

// The key argument is the caller's statement that there is a document to act on: docEntry passes
// whether a document has the focus, KLDocumentsMayEditTitle whether its document_nr is filled.
bool KLDocumentsCheckEnabled(TqvKLTreeDocumentsPopupmenuCommand command, const TKLDocumentLook &l, bool key)
{
    // Comes before the switch so that a disabled control or parent chain also turns off the
    // commands that end in the default case.
    if (!l.enabled || !l.controlChainEnabled)
        return false;
    // The two tests differ at zero selected rows: with a focused document and a count of 0,
    // pmcdEdit can still be enabled while pmcdOpen is not. With a count of 2 both are refused.
    const bool one = l.selectedDocumentCount == 1;
    const bool atMostOne = l.selectedDocumentCount <= 1;
    switch (command) {
    case pmcdOpen: return l.mayView && key && one;
    case pmcdOpenWith: return docAFile(l) && l.mayView && key && one;
    case pmcdOpenEdit:
        return docAFile(l) && (l.mayEdit || l.mayView) && !l.disabledEdit && key && !l.readOnly && atMostOne;
    case pmcdSendByEmail: return docAFile(l) && key;
    case pmcdCollapseAll: return l.someExpanded;
    // A tree of one node has nothing to expand, hence the lower limit of two nodes in addition to
    // the children of the root.
    case pmcdExpandAll: return l.nodeCount >= 2 && l.rootHasChildren;
    case pmcdSendToSafe: return docAFile(l) && key && !l.readOnly;
    case pmcdMoveToServer: return docAFile(l) && key && !l.readOnly && l.centralStoreSet;
    case pmcdMoveToServerHierarchic: return docAFile(l) && key && !l.readOnly && l.projectStructureStoreSet;
    case pmcdDelete: return l.mayDelete && !l.disabledDelete && key && !l.readOnly;
    case pmcdEdit: return (l.mayEdit || l.mayView) && !l.disabledEdit && key && !l.readOnly && atMostOne;
    // A new document needs something to belong to. After the rights, it is enough that the focused
    // record names a project or that one of the four master keys is set; otherwise
    // showWithoutMaster decides. With no focus and four empty masters, the answer is therefore
    // showWithoutMaster alone.
    case pmcdNew:
    case pmcdNewFromScanner: {
        if (!l.mayCreate || l.disabledNew || l.readOnly)
            return false;
        // the none key counts as a project here
        if (l.focused && !l.focused->project_nr.isEmpty())
            return true;
        if (docMasterSet(l.masterTodo_Nr) || docMasterSet(l.masterProject_Nr) || docMasterSet(l.masterClient_Nr)
            || docMasterSet(l.masterObject_Nr))
            return true;
        return l.showWithoutMaster;
    }
    // Printing needs a list to print, so a statement must be present and at least one node loaded,
    // whichever of the three rights the user holds.
    case pmcdPrint: return (l.mayView || l.mayCreate || l.mayEdit) && l.hasStatement && l.nodeCount > 0;
    case pmcdFolderCreate: return l.mayFolderCreate;
    case pmcdFolderDelete: return l.mayFolderDelete && docFolderKeySet(l);
    case pmcdFolderRename: return l.mayFolderEdit && docFolderKeySet(l);
    case pmcdImportEmailsFromOutlook: return l.mayCreate && !l.readOnly;
    // Commands without a case here, such as pmcdNewFolder or the filter commands, depend only on
    // the control being enabled.
    default: return true;
    }
}

// Visibility follows rights and options and leaves focus and selection to KLDocumentsCheckEnabled.
// With the delete right and no focused document, the delete command is visible but its menu entry
// is greyed.
bool KLDocumentsCheckVisible(TqvKLTreeDocumentsPopupmenuCommand command, const TKLDocumentLook &l)
{
    switch (command) {
    case pmcdOpen: return l.mayView;
    case pmcdRefresh: return l.showRefreshButton;
    case pmcdCollapseAll:
    case pmcdExpandAll: return l.rootHasChildren;
    case pmcdDelete: return l.mayDelete && !l.disabledDelete && !l.readOnly;
    // Stricter than the enabled rule, where the view right is enough: a user who may only view
    // does not see this command.
    case pmcdEdit: return l.mayEdit && !l.disabledEdit && !l.readOnly;
    case pmcdNew:
    case pmcdNewOpenPopupmenu: return l.mayCreate && !l.disabledNew && !l.readOnly;
    case pmcdPrint: return l.mayView && !l.disabledPrint;
    case pmcdImportEmailsFromOutlook: return l.mayCreate;
    case pmcdPreviewSwitch: return l.previewAttached;
    case pmcdFilterDateOpenPopupmenu: return l.optionsExt.contains(kloedShowDateFilter);
    default: return true;
    }
}

TqvKLTreeDocumentsPopupmenuCommands KLDocumentsAvailableToolbarCommands(const TKLDocumentLook &l)
{
    // the drop-downs of the filter bar are always there (the frame shows no
    // button outside this set)
    TqvKLTreeDocumentsPopupmenuCommands s{pmcdRefresh,
                                          pmcdCollapseAll,
                                          pmcdExpandAll,
                                          pmcdPreviewSwitch,
                                          pmcdOptionsOpenPopupMenu,
                                          pmcdGroupByOpenPopupmenu,
                                          pmcdFilterDocumenttypeOpenPopupMenu};
    // Read-only removes the writing commands as a block. Open and print lie outside this block
    // because they depend on the view right alone.
    if (!l.readOnly) {
        if (l.mayCreate && !l.disabledNew) {
            s.include(pmcdNew);
            s.include(pmcdNewOpenPopupmenu);
        }
        if (l.mayEdit && !l.disabledEdit)
            s.include(pmcdEdit);
        if (l.mayDelete && !l.disabledDelete)
            s.include(pmcdDelete);
    }
    if (l.mayView && !l.disabledPrint)
        s.include(pmcdPrint);
    if (l.mayView)
        s.include(pmcdOpen);
    // KLFillDocumentRights sets outlookModule to false whenever a configuration exists, so the
    // import then stays out of the set.
    if (l.outlookModule)
        s.include(pmcdImportEmailsFromOutlook);
    if (l.optionsExt.contains(kloedShowDateFilter))
        s.include(pmcdFilterDateOpenPopupmenu);
    return s;
}

bool KLDocumentsButtonShownByDefault(TqvKLTreeDocumentsPopupmenuCommand command)
{
    return command != pmcdEdit && command != pmcdImportEmailsFromOutlook;
}

// Editing in the title cell asks for mayEdit explicitly because the rule for pmcdEdit would also
// accept the view right. That rule still adds the limit to at most one selected row and the
// disabledEdit switch. A record with an empty document_nr is refused.
bool KLDocumentsMayEditTitle(const TKLDocumentLook &l, bool titleColumnVisible)
{
    const TDocumentRec *doc = docFocusedDocument(l);
    return doc && !l.readOnly && titleColumnVisible && l.mayEdit
           && KLDocumentsCheckEnabled(pmcdEdit, l, !doc->document_nr.isEmpty());
}

// Lists the candidates for both bars in one vector, in the order they are pushed, with filterBar
// telling them apart. Rights are not tested here; that is the part of
// KLDocumentsAvailableToolbarCommands, so a button in this list need not reach the user.
std::vector<TKLDocumentToolbutton> KLDocumentsToolbuttons(const TKLDocumentLook &l)
{
    std::vector<TKLDocumentToolbutton> bar;
    const auto button = [&](bool filter, int tag, const QString &caption, const QString &hint, int image,
                            bool dropDown = false, bool check = false) {
        TKLDocumentToolbutton b;
        b.filterBar = filter;
        b.tag = tag;
        b.caption = caption;
        b.hint = hint;
        b.image = image;
        b.dropDown = dropDown;
        b.check = check;
        bar.push_back(b);
    };
    // A separator carries the tags of the buttons it goes with instead of a tag of its own.
    // sepCollapse, for example, names both the collapse and the expand button.
    const auto separator = [&](bool filter, const QString &name, std::vector<int> tags) {
        TKLDocumentToolbutton b;
        b.filterBar = filter;
        b.separator = true;
        b.name = name;
        b.shownWith = std::move(tags);
        bar.push_back(b);
    };
    if (l.showHelpButton) {
        button(false, 304, QStringLiteral("Hilfe"), QStringLiteral("Hilfe aufrufen"), 94);
        separator(false, QStringLiteral("sepHelp"), {304});
    }
    if (!l.viewsToolbarShown) {
        button(false, 200, QStringLiteral("Ansicht"), QStringLiteral("Ansichtseinstellungen laden/speichern"), 147, true);
        separator(false, QStringLiteral("sepConfigs"), {200});
    }
    if (l.visibilityButtonShown) {
        button(true, 300, QStringLiteral("Sichtbarkeit"), QStringLiteral("Sichtbarkeit der Datensätze"), 232, true);
        separator(true, QStringLiteral("sepVisibility"), {300});
    }
    button(true, pmcdOptionsOpenPopupMenu, QStringLiteral("Optionen"), QStringLiteral("Optionen"), 172, true);
    separator(true, QStringLiteral("sepOptions"), {pmcdOptionsOpenPopupMenu});
    button(true, pmcdFilterDocumenttypeOpenPopupMenu, QStringLiteral("Dateityp"), QStringLiteral("Filter auf Dateityp"),
           KLDocumentsTypeButtonImage(l.filterFiletype), true);
    button(true, pmcdFilterDateOpenPopupmenu, QStringLiteral("Datumsfilter"), QStringLiteral("Filter auf Datumsbereich"),
           KLDocumentsDateButtonImage(l.filterDate), true);
    // Caption and image are taken from the current grouping, as the images of the two filter
    // buttons are from their filters. The list holds fixed values, so it has to be built again to
    // show a changed setting.
    button(true, pmcdGroupByOpenPopupmenu, KLDocumentsGroupButtonCaption(l.groupBy, l.groupByFolder),
           QStringLiteral("Gruppierung ändern"), KLDocumentsGroupButtonImage(l.groupBy), true);
    // Names buttons of the filter bar but is itself marked as belonging to the other bar, which is
    // why it is added only when the filter bar is the main one.
    if (l.filterBarIsMain)
        separator(false, QStringLiteral("sepFilter"),
                  {pmcdFilterDocumenttypeOpenPopupMenu, pmcdFilterDateOpenPopupmenu, pmcdGroupByOpenPopupmenu});
    button(false, pmcdCollapseAll, QStringLiteral("Zu"), QStringLiteral("Alles zuklappen"), 66);
    button(false, pmcdExpandAll, QStringLiteral("Auf"), QStringLiteral("Alles aufklappen"), 67);
    separator(false, QStringLiteral("sepCollapse"), {pmcdCollapseAll, pmcdExpandAll});
    button(false, pmcdImportEmailsFromOutlook, QStringLiteral("E-Mail-Import"), QStringLiteral("E-Mails von Outlook holen"),
           236);
    separator(false, QStringLiteral("sepOutlook"), {pmcdImportEmailsFromOutlook});
    if (l.showRefreshButton) {
        button(false, pmcdRefresh, QStringLiteral("Aktualisieren"), QStringLiteral("Aktualisieren"), 186);
        separator(false, QStringLiteral("sepRefresh"), {pmcdRefresh});
    }
    // The only button created as a check button, since it switches a state on and off.
    if (l.previewAttached)
        button(false, pmcdPreviewSwitch, QStringLiteral("Vorschau"), QStringLiteral("Dokumentvorschau ein/ausblenden"),
               104, false, true);
    button(false, pmcdOpen, QStringLiteral("Öffnen"), QStringLiteral("Öffnen"), 18);
    separator(false, QStringLiteral("sepOpen"), {pmcdOpen});
    button(false, pmcdPrint, QStringLiteral("Liste &drucken"), QStringLiteral("Dokumentliste drucken"), 3);
    button(false, pmcdEdit, QStringLiteral("&Bearbeiten"), QStringLiteral("Dokument bearbeiten"), 2);
    button(false, pmcdDelete, QStringLiteral("&Löschen"), QStringLiteral("Dokument löschen"), 1);
    // Uses the drop-down tag rather than pmcdNew, and KLDocumentsDropDownMenu answers that tag
    // with the menu of the ways to add something.
    button(false, pmcdNewOpenPopupmenu, QStringLiteral("Neu"), QStringLiteral("Neues Dokument einfügen"), 0, true);
    return bar;
}

// Folder grouping counts for the caption but not for the image. With klgbdNone and groupByFolder
// on, the text begins with "G:" while KLDocumentsGroupButtonImage still returns 65.
QString KLDocumentsGroupButtonCaption(TqvKLTreeDocumentsGroupBy groupBy, bool groupByFolder)
{
    if (groupBy == klgbdNone && !groupByFolder)
        return QStringLiteral("Gruppierung");
    return QStringLiteral("G:") + KLDocumentListGroupByText(groupBy, groupByFolder);
}

// This and the next two functions return one image for the neutral setting and another for an
// active one, so a filter that hides documents can be seen on its button.
int KLDocumentsGroupButtonImage(TqvKLTreeDocumentsGroupBy groupBy) { return groupBy != klgbdNone ? 106 : 65; }
int KLDocumentsTypeButtonImage(TqvKLTreeDocumentsFilterFileType filter) { return filter != kldsAll ? 124 : 35; }
int KLDocumentsDateButtonImage(TqvKLTreeFilterDate date) { return date != klfdDateAll ? 123 : 16; }

const std::vector<TqvKLTreeDocumentsPopupmenuCommand> &KLDocumentsStatusShownButtons()
{
    // Built once on the first call and returned by reference, so callers may keep the reference.
    // The list is the same for all users and trees because no snapshot goes into it.
    static const std::vector<TqvKLTreeDocumentsPopupmenuCommand> shown{
        pmcdFilterDocumenttypeOpenPopupMenu, pmcdFilterDateOpenPopupmenu, pmcdGroupByOpenPopupmenu, pmcdCollapseAll,
        pmcdExpandAll, pmcdImportEmailsFromOutlook, pmcdRefresh, pmcdNewOpenPopupmenu, pmcdEdit, pmcdDelete, pmcdPrint};
    return shown;
}

// ---- menus

TKLTreeMenu KLDocumentsNewMenu(const TKLDocumentLook &l)
{
    TKLTreeMenu m;
    m.push_back(docEntry(l, QStringLiteral("Dokument hinzufügen"), pmcdNew, 0));
    m.push_back(docEntry(l, QStringLiteral("Ordner hinzufügen"), pmcdNewFolder, 133));
    m.push_back(docEntry(l, QStringLiteral("Dokument einscannen"), pmcdNewFromScanner, 6));
    m.push_back(docEntry(l, QStringLiteral("Leere Textdatei"), pmcdNewTextfile, 5));
    // Kept in the menu structure but marked as not shown while the clipboard holds no text.
    m.push_back(KLTreeMenuShown(docEntry(l, QStringLiteral("Text aus Zwischenablage"), pmcdNewFromClipboard, 103),
                                l.clipboardHasText));
    return m;
}

TKLTreeMenu KLDocumentsOptionsMenu(const TKLDocumentLook &l)
{
    TKLTreeMenu m;
    // The choice to include documents of tasks is offered only in a tree that hangs on neither a
    // master table nor a single task.
    if (!docMasterSet(l.masterTablename) && !docMasterSet(l.masterTodo_Nr)) {
        TKLTreeMenuItem tasks = docEntry(l, QStringLiteral("Dokumente von Aufgaben anzeigen"), pmcdOptionsShowTaskDocuments);
        tasks.checked = l.optionsExt.contains(kloedShowTaskDocuments);
        m.push_back(tasks);
    }
    TKLTreeMenuItem links = docEntry(l, QStringLiteral("Eigenschaften von Dateiverknüpfungen einlesen"),
                                     pmcdOptionsFollowServerFileLinks);
    links.checked = l.optionsExt.contains(kloedFollowServerFileLinks);
    m.push_back(links);
    return m;
}

TKLTreeMenu KLDocumentsGroupByMenu(const TKLDocumentLook &l)
{
    TKLTreeMenu m;
    const auto add = [&](const QString &caption, DC command, TqvKLTreeDocumentsGroupBy groupBy) {
        m.push_back(docRadio(l, caption, command, 2, l.groupBy == groupBy));
    };
    add(QStringLiteral("&Keine"), pmcdGroupByNone, klgbdNone);
    m.push_back(KLTreeMenuSeparator());
    // Under a master table the groupings by client, project and task are left out; creator and
    // security level remain. The client grouping also needs the clients module.
    if (!docMasterSet(l.masterTablename)) {
        if (l.clientsModule)
            add(QStringLiteral("Kunde"), pmcdGroupByClient, klgbdClient);
        add(QStringLiteral("Projekt"), pmcdGroupByProject, klgbdProject);
        add(QStringLiteral("Aufgabe"), pmcdGroupByTodo, klgbdTodo);
    }
    add(QStringLiteral("Ersteller"), pmcdGroupByCreator, klgbdCreator);
    add(QStringLiteral("Sicherheitsstufe"), pmcdGroupBySecuritylevel, klgbdSecuritylevel);
    m.push_back(KLTreeMenuSeparator());
    // The entry carries the command for the opposite state: with folder grouping on it is ticked
    // and sends pmcdGroupByFolderOff. It has no radio group, so it can be ticked together with,
    // say, "Projekt".
    TKLTreeMenuItem folder =
        docEntry(l, QStringLiteral("Ordner"), l.groupByFolder ? pmcdGroupByFolderOff : pmcdGroupByFolderOn);
    folder.checked = l.groupByFolder;
    m.push_back(folder);
    return m;
}

TKLTreeMenu KLDocumentsDateFilterMenu(const TKLDocumentLook &l)
{
    TKLTreeMenu m;
    for (const DocDateEntry &d : kDocDates) {
        // Without the option this row is skipped along with its separator.
        // KLDocumentsFilterDateOfCommand still knows the command, as it reads the table without
        // looking at options.
        if (d.command == pmcdFilterDateUserdefined) {
            if (!l.optionsExt.contains(kloedShowDateFilterUserdefined))
                continue;
            m.push_back(KLTreeMenuSeparator());
        }
        m.push_back(docRadio(l, QString::fromUtf8(d.caption), d.command, 3, l.filterDate == d.date));
        // Splits the list into all dates, today up to last month, and the two years.
        if (d.command == pmcdFilterDateAll || d.command == pmcdFilterDateLastMonth)
            m.push_back(KLTreeMenuSeparator());
    }
    return m;
}

TKLTreeMenu KLDocumentsTypeFilterMenu(const TKLDocumentLook &l)
{
    TKLTreeMenu m;
    for (const DocTypeEntry &t : kDocTypes) {
        // The row with -1 needs a fixed caption, because the cast to quint8 would turn -1 into 255
        // and ask for the text of that type.
        const QString caption = t.documenttype < 0 ? QStringLiteral("Alle anzeigen")
                                                   : KLGetDocumenttypetext(quint8(t.documenttype));
        m.push_back(docRadio(l, caption, t.command, 4, l.filterFiletype == t.filter));
        if (t.documenttype < 0)
            m.push_back(KLTreeMenuSeparator());
    }
    return m;
}

// The tag is the one given to the toolbar button. A tag without a case yields an empty menu, so
// callers have to be ready for a menu without entries.
TKLTreeMenu KLDocumentsDropDownMenu(int tag, const TKLDocumentLook &l)
{
    switch (tag) {
    case pmcdNewOpenPopupmenu:
        return KLTreeMenuWithHeader(l.toolbarShowsCaptions, QStringLiteral("Neu"), KLDocumentsNewMenu(l));
    case pmcdOptionsOpenPopupMenu:
        return KLTreeMenuWithHeader(l.toolbarShowsCaptions, QStringLiteral("Optionen"), KLDocumentsOptionsMenu(l));
    case pmcdGroupByOpenPopupmenu:
        return KLTreeMenuWithHeader(l.toolbarShowsCaptions, QStringLiteral("&Gruppierung"), KLDocumentsGroupByMenu(l));
    case pmcdFilterDateOpenPopupmenu:
        return KLTreeMenuWithHeader(l.toolbarShowsCaptions, QStringLiteral("Datumsfilter"), KLDocumentsDateFilterMenu(l));
    case pmcdFilterDocumenttypeOpenPopupMenu:
        return KLTreeMenuWithHeader(l.toolbarShowsCaptions, QStringLiteral("Dateityp"), KLDocumentsTypeFilterMenu(l));
    default: return {};
    }
}

// Builds the context menu from top to bottom in numbered sections. Visibility is decided here from
// rights, focus and selection, while docEntry settles the enabled state. Sections add their
// separators without looking at their neighbours, so two can follow each other directly until the
// tidy step at the end.
TKLTreeMenu KLDocumentsPopupMenu(const TKLDocumentLook &l)
{
    TKLTreeMenu m;
    const bool writable = !l.readOnly;
    const TDocumentRec *doc = docFocusedDocument(l);
    const bool several = l.selectedDocumentCount > 1;
    const bool folderNode = l.focused && l.focused->Nodetype == ntdDocumentFolder;
    // Hidden entries are pushed as well, carrying their visibility, so the position of an entry in
    // the code is its position in the menu.
    const auto shown = [&](const QString &caption, DC command, int image, bool visible) {
        m.push_back(KLTreeMenuShown(docEntry(l, caption, command, image), visible));
    };

    // 1. editing, the default entry
    const bool editShown = doc && (l.mayEdit || l.mayCreate) && writable;
    m.push_back(KLTreeMenuShown(KLTreeMenuBold(docEntry(l, QStringLiteral("&Bearbeiten"), pmcdEdit, 2)), editShown));
    if (editShown)
        m.push_back(KLTreeMenuSeparator());
    // 2. adding and deleting
    const bool adding = l.mayCreate && writable;
    shown(QStringLiteral("Dokument hinzufügen"), pmcdNew, 0, adding);
    shown(QStringLiteral("Ordner hinzufügen"), pmcdNewFolder, 133, adding);
    shown(QStringLiteral("Dokument einscannen"), pmcdNewFromScanner, 6, adding);
    shown(QStringLiteral("Leere Textdatei"), pmcdNewTextfile, 5, adding);
    shown(QStringLiteral("Text aus Zwischenablage"), pmcdNewFromClipboard, 103, adding && l.clipboardHasText);
    shown(QStringLiteral("&Löschen"), pmcdDelete, 1, doc && l.mayDelete && writable);
    m.push_back(KLTreeMenuSeparator());
    // 3. the e-mail import, when the toolbar does not offer it
    if (!docMasterSet(l.masterTodo_Nr) && writable && !l.outlookButtonShown) {
        m.push_back(KLTreeMenuSeparator());
        shown(QStringLiteral("E-Mails von Outlook holen"), pmcdImportEmailsFromOutlook, 236, l.mayTasksCreate);
    }
    // 4. a category
    if (folderNode) {
        shown(QStringLiteral("Ablagekategorie löschen"), pmcdFolderDelete, 79, l.mayFolderDelete && writable);
        // The create right makes this entry visible too, but the enabled rule asks for
        // mayFolderEdit. A user with only the create right therefore sees it greyed.
        shown(QStringLiteral("Ablagekategorie umbenennen"), pmcdFolderRename, 80,
              (l.mayFolderEdit || l.mayFolderCreate) && writable);
    }
    // 5. a document
    if (doc) {
        const TKLDocumentType type = doc->documenttype;
        const bool link = KLDocumentIsLinkType(type);
        TKLTreeMenuItem open = docEntry(l, QStringLiteral("Öffnen"), pmcdOpen, 18);
        // In a read-only tree the edit entry is hidden, so the bold default moves to this one.
        open.bold = l.readOnly;
        m.push_back(KLTreeMenuShown(open, !doc->document_nr.isEmpty() && !several));
        shown(QStringLiteral("Öffnen mit ..."), pmcdOpenWith, -1, l.reachable && !several);
        if (type == dtDatabase && l.mayEdit)
            shown(QStringLiteral("Öffnen zur Bearbeitung"), pmcdOpenEdit, -1, writable && !several);
        m.push_back(KLTreeMenuSeparator());
        // Lower case makes the comparison below independent of spelling: "SCAN.PDF" gives "pdf"
        // and qualifies for the repair entry.
        const QString suffix = QFileInfo(doc->filename).suffix().toLower();
        if (docIsDatabaseType(type) && l.mayEdit
            && (suffix == u"pdf" || suffix == u"jpg" || suffix == u"jpeg"))
            shown(QStringLiteral("Synchronisierte Datei reparieren"), pmcdRepairSyncedFile, 283, writable);
        m.push_back(KLTreeMenuSeparator());
        if (link)
            shown(QStringLiteral("Datei auf Festplatte finden"), pmcdFindOnDisk, 9, l.reachable && !several);
        // Relies on the order of the enum values. A type added before dtDatabaseTemplate gets this
        // entry without a change here, one added after it does not.
        if (type < dtDatabaseTemplate)
            shown(QStringLiteral("Per E-Mail versenden"), pmcdSendByEmail, 8, true);
        if (docIsDatabaseType(type))
            shown(QStringLiteral("Speichern unter ..."), pmcdSaveAs, 13, true);
        if (link)
            shown(QStringLiteral("Dokument in Datensafe schicken"), pmcdSendToSafe, 10,
                  l.reachable && !several && writable);
        // Listed type by type, unlike the next condition, which covers everything ordered before
        // dtLinkServerHierarchic. A new document type has to be considered in both.
        if (type == dtDatabase || type == dtDatabaseReadOnly || type == dtLink || type == dtLinkServerHierarchic)
            shown(QStringLiteral("Dokument in zentrale Ablage schicken"), pmcdMoveToServer, 178, writable);
        if (type < dtLinkServerHierarchic)
            shown(QStringLiteral("Dokument in zentrale Ablage (Projektstruktur) schicken"), pmcdMoveToServerHierarchic,
                  178, writable);
        if (type == dtDatabase && l.mayEdit) {
            // Checking in is offered only to the user who holds the lock. If the record is checked
            // out by somebody else, out is true and mine is false, so neither entry is shown. An
            // empty CheckedOutBy_Nr never matches, even when the current user's key is empty too,
            // and case is ignored in the comparison.
            const bool out = doc->documentstate == dsCheckedOut;
            const bool mine = out && !doc->CheckedOutBy_Nr.isEmpty()
                              && doc->CheckedOutBy_Nr.compare(l.currentUser_Nr, Qt::CaseInsensitive) == 0;
            const bool checkOut = writable && !out && !several;
            const bool checkIn = writable && mine && !several;
            if (checkOut || checkIn)
                m.push_back(KLTreeMenuSeparator());
            shown(QStringLiteral("Auschecken (Sperren)"), pmcdCheckOut, -1, checkOut);
            shown(QStringLiteral("Einchecken (Entsperren)"), pmcdCheckIn, -1, checkIn);
        }
        if (l.reachable) {
            m.push_back(KLTreeMenuSeparator());
            shown(QStringLiteral("Dateiattribute"), pmcdFileProperties, -1, !several);
        }
    }
    // 6. without a toolbar: collapsing and the grouping
    if (!l.hasToolbar) {
        // The toolbar normally offers these two, so they appear here only when there is none and
        // the root has something to fold.
        if (l.rootHasChildren) {
            m.push_back(KLTreeMenuSeparator());
            m.push_back(docEntry(l, QStringLiteral("Alles zuklappen"), pmcdCollapseAll, 66));
            m.push_back(docEntry(l, QStringLiteral("Alles aufklappen"), pmcdExpandAll, 67));
        }
        m.push_back(KLTreeMenuSeparator());
        // The same menu that the toolbar button drops down, so ticks and module conditions agree
        // in both places.
        m.push_back(KLTreeMenuSubmenu(QStringLiteral("&Gruppierung"), 65, KLDocumentsGroupByMenu(l)));
    }
    // 7. the preview
    if (l.previewAttached) {
        m.push_back(KLTreeMenuSeparator());
        // One entry for both directions: the command is chosen from the present state, so a shown
        // preview gets the tick and pmcdPreviewOff.
        TKLTreeMenuItem preview = docEntry(l, QStringLiteral("Vorschau anzeigen\t\tStrg+V"),
                                           l.previewShown ? pmcdPreviewOff : pmcdPreviewOn);
        preview.checked = l.previewShown;
        m.push_back(preview);
    }
    // 8. a reminder
    if (doc) {
        m.push_back(KLTreeMenuSeparator());
        shown(QStringLiteral("Erinnerung hinzufügen\t\tStrg+R"), pmcdReminderAdd, 149,
              l.mayReminder && writable && l.remindersModule);
    }
    // 9. the printed list
    m.push_back(KLTreeMenuSeparator());
    shown(QStringLiteral("Liste &drucken\t\tStrg+P"), pmcdPrint, 3, l.mayView && !l.disabledPrint);
    // Has to stay last, since it works on the complete list with its hidden entries and repeated
    // separators.
    KLTidyTreeMenu(m);
    return m;
}

// ---- what the commands set

bool KLDocumentsGroupByOfCommand(TqvKLTreeDocumentsPopupmenuCommand command, TqvKLTreeDocumentsGroupBy &groupBy)
{
    // On a command that is not in the table the output argument keeps its value and false is
    // returned. The date and file type lookups below follow the same rule, so the result must be
    // tested before the value is taken as new.
    for (const DocGroupEntry &g : kDocGroups)
        if (g.command == command) {
            groupBy = g.groupBy;
            return true;
        }
    return false;
}

bool KLDocumentsFilterDateOfCommand(TqvKLTreeDocumentsPopupmenuCommand command, TqvKLTreeFilterDate &date)
{
    for (const DocDateEntry &d : kDocDates)
        if (d.command == command) {
            date = d.date;
            return true;
        }
    return false;
}

bool KLDocumentsFiletypeOfCommand(TqvKLTreeDocumentsPopupmenuCommand command, TqvKLTreeDocumentsFilterFileType &filter)
{
    for (const DocTypeEntry &t : kDocTypes)
        if (t.command == command) {
            filter = t.filter;
            return true;
        }
    return false;
}

bool KLDocumentsCommandWritesSettings(TqvKLTreeDocumentsPopupmenuCommand command)
{
    // The ranges in this function compare enum values, so the order of the commands in the enum
    // matters. A command inserted between two limits counts as writing settings without any change
    // here.
    if (command >= pmcdPreviewOn && command <= pmcdPreviewSwitch)
        return true;
    if (command == pmcdOptionsShowTaskDocuments || command == pmcdOptionsFollowServerFileLinks)
        return true;
    if (command >= pmcdGroupByNone && command <= pmcdFilterDateUserdefined)
        return true;
    return command >= pmcdFilterDocumenttypeShowAll && command <= pmcdFilterDocumenttypeLinkServerHierarchic;
}

// ---- questions and texts

QString KLDocumentsDeleteQuestion(const QString &title, int selectedCount)
{
    // The title is used for a count of 1 and also for 0, when only the focused document is meant.
    // From 2 on the question names the number instead.
    if (selectedCount > 1)
        return QStringLiteral("Wollen Sie die %1 Dokumente wirklich löschen?").arg(selectedCount);
    return QStringLiteral("Wollen Sie das Dokument\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?").arg(title);
}

QString KLDocumentsMoveToStoreQuestion(bool projectStructure, int count)
{
    return projectStructure
               ? QStringLiteral("Wollen Sie wirklich die %1 Dokumente in die Zentralablage (Projektstruktur) verschieben?")
                     .arg(count)
               : QStringLiteral("Wollen Sie wirklich die %1 Dokumente in die Zentralablage verschieben?").arg(count);
}

QString KLDocumentsRepairQuestion(int count)
{
    return QStringLiteral("Wollen Sie wirklich %1 synchronisierte Dateien reparieren?").arg(count);
}

QString KLDocumentsProjectLinkedText(const QString &projectname)
{
    return QStringLiteral("Das Dokument kann nicht zu einem anderen Kunden verschoben werden da es mit dem "
                          "Projekt\r\n\r\n'%1'\r\n\r\nverknüpft ist.")
        .arg(projectname);
}

QString KLDocumentsTaskLinkedText(const QString &todotext)
{
    return QStringLiteral("Das Dokument kann nicht zu einem anderen Kunden verschoben werden da es mit der "
                          "Aufgabe\r\n\r\n'%1'\r\n\r\nverknüpft ist.")
        .arg(todotext);
}

QString KLDocumentsMoveRefusedCaption() { return QStringLiteral("Dokument kann nicht verschoben werden"); }

// ---- reading and writing

bool KLDocumentsDeleteInDB(const QString &document_nr)
{
    QVariantList values;
    // An empty or otherwise unset key ends the call before any SQL is run.
    if (!KLBindKey(values, document_nr, u"KLDocumentsDeleteInDB", TKLKeyUse::MustBeSet))
        return false;
    TKLADConnection *adc = KLDBMainConnection();
    if (!adc)
        return false;
    // Deleting only marks the rows, and it marks the document and its links together. The second
    // update runs only if the first one succeeded, and the combined result goes to
    // KLDBRunInTransaction, so document and links are treated as one unit.
    return KLDBRunInTransaction(
        *adc,
        [&] {
            // The condition on storniert keeps the time and user of the first deletion when a
            // document is deleted again. The single bound value serves the question mark of both
            // statements.
            return KLDBExecSQLParams(QStringLiteral("update documents set storniert = :now, LastChange = :utcnow, "
                                                    "storniertvon_nr = :kluser_nr where document_nr = ? and "
                                                    "storniert is null"),
                                     values, adc)
                   && KLDBExecSQLParams(QStringLiteral("update documentprojects set storniert = :now, "
                                                       "LastChange = :utcnow where document_nr = ? and storniert is null"),
                                        values, adc);
        },
        true);
}

// Counts the live links afresh instead of adding or subtracting one, so repeated calls give the
// same number. A task with three links, one of them cancelled, gets 2.
bool KLDocumentsUpdateTaskAttachmentCount(const QString &todo_nr)
{
    TKLBoundValues key;
    if (!KLBindKey(key, QStringLiteral("p_todo"), todo_nr, u"KLDocumentsUpdateTaskAttachmentCount",
                   TKLKeyUse::MustBeSet))
        return false;
    auto q = KLDBOpenSQLParams(QStringLiteral("select count(*) as anzahl from documentprojects where todo_nr = :p_todo "
                                              "and storniert is null"),
                               key, false);
    q->First();
    const int count = q->Eof() ? 0 : q->Fields(0).AsInteger();
    // Writes only when the stored number differs, so LastChange stays untouched otherwise. The
    // test for null is needed because a comparison with null is never true in SQL. The three
    // values follow the question marks: new count, task key, count to compare.
    return KLDBExecSQLValues(QStringLiteral("update todo set attachmentcount = ?, LastChange = :utcnow where todo_nr = ? "
                                            "and (attachmentcount <> ? or attachmentcount is null)"),
                             {count, todo_nr, count});
}

// Answers from the rights stored in the snapshot, whereas KLDocumentsMayMoveNow asks for the edit
// right at the moment of the call.
bool KLDocumentsMayMove(const TKLDocumentLook &l) { return l.mayEdit && !l.readOnly; }

bool KLDocumentsMayMoveNow(bool readOnly)
{
    return !readOnly && KLHasRight(QString::fromUtf16(documentrights::Edit));
}

// An empty text means that nothing here stands against the move. A document linked to a project
// cannot change its client, and one linked to a task cannot change its project; moves to a
// category or a task are not refused.
QString KLDocumentsMoveRefusal(const TKLDocumentMove &move, const TDocumentRec &rec)
{
    if (move.kind == TKLDocumentMoveKind::Client && KLDocumentKeySet(rec.project_nr))
        return KLDocumentsProjectLinkedText(KLGetProjectname(rec.project_nr));
    if (move.kind == TKLDocumentMoveKind::Project && KLDocumentKeySet(rec.todo_nr))
        return KLDocumentsTaskLinkedText(KLGetTodoText(rec.todo_nr));
    return {};
}

// Does not ask KLDocumentsMoveRefusal itself, so the caller has to do that first. A category is
// stored on the document and thus holds for all its links, while the other moves address a single
// link through documentproject_nr.
bool KLDocumentsExecuteMove(const TKLDocumentMove &move, const TDocumentRec &rec)
{
    const QStringView context = u"KLDocumentsExecuteMove";
    QVariantList values;
    QString sql;
    switch (move.kind) {
    case TKLDocumentMoveKind::Category:
        // Values are bound in the order of the question marks in the statement. The category key
        // may be unset, but the document key must be set, or the update would have no definite row
        // to change.
        if (!KLBindKey(values, move.documentfolder_nr, context)
            || !KLBindKey(values, rec.document_nr, context, TKLKeyUse::MustBeSet))
            return false;
        sql = QStringLiteral("update documents set documentfolder_nr = ?, lastchange = :utcnow where document_nr = ?");
        break;
    // the store's relinks, without their question
    case TKLDocumentMoveKind::Client: return MoveDocumentToClient(nullptr, rec.documentproject_nr, move.client_nr, false);
    case TKLDocumentMoveKind::Project:
        return MoveDocumentToProject(nullptr, rec.documentproject_nr, move.project_nr, false);
    case TKLDocumentMoveKind::Task:
        // Client, project and task of the link are written together, so the move has to bring the
        // client and project that belong to the target task. Only the task and the link key are
        // mandatory. The attachment count of the tasks is not updated here.
        if (!KLBindKey(values, move.client_nr, context) || !KLBindKey(values, move.project_nr, context)
            || !KLBindKey(values, move.todo_nr, context, TKLKeyUse::MustBeSet)
            || !KLBindKey(values, rec.documentproject_nr, context, TKLKeyUse::MustBeSet))
            return false;
        sql = QStringLiteral("update documentprojects set client_nr = ?, project_nr = ?, todo_nr = ?, "
                             "lastchange = :utcnow where documentproject_nr = ?");
        break;
    }
    return KLDBExecSQLValues(sql, values);
}

bool KLDocumentsDropTargetTakes(std::optional<TKLDocumentNodeType> target)
{
    // No target node at all is accepted, unlike a node that cannot take documents, such as another
    // document.
    if (!target)
        return true;
    switch (*target) {
    case ntdDocumentFolder:
    case ntdClient:
    case ntdProject:
    case ntdTodo: return true;
    default: return false;
    }
}

// ---- dialogs of other parts

KL_DEFINE_SLOT(KLShowImportOutlookEmailsHook)

QString KLImportEmailsNotAvailableText()
{
    return QStringLiteral("Der Import von E-Mails aus dem Mailprogramm ist nicht verfügbar.");
}

bool ShowImportOutlookEmails(void *owner, const QString &project_nr, const QString &todo_nr,
                             TKLOutlookAssignMode assignMode, TKLOutlookImportType type)
{
    // The import dialog is reached through a slot, so this code needs no direct call to it. While
    // the slot is empty, the user gets an information message and the caller gets false.
    if (const TKLShowImportOutlookEmails import = KLShowImportOutlookEmailsHook().get())
        return import(owner, project_nr, todo_nr, assignMode, type);
    ShowMessageOwner(owner, KLImportEmailsNotAvailableText(), QStringLiteral("E-Mail-Import"),
                     TMsgDlgType::mtInformation);
    return false;
}

} // namespace kl
