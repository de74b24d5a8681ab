// The document tree's commands on a database (the fixture of
// documentlist_testdb.h): deleting three selected documents with one
// question while a selected category stays, nothing with a category focused,
// the task's attachment count after its last document, moves by dropping
// inside the list (a project-linked document refused on another client, a
// client's document taken, a category set, a read-only list refused),
// eleven documents moved onto a project read the list again and ten are put
// back one by one, a scanned page offered to the document dialog, the empty
// text file through the desktop's editor, and the e-mail import that is not
// there. The document dialog is a recording stand-in in its hook.

#include "documentlisttree.h"

#include "../documentrules/documentlist_testdb.h"

#include "documentcommandstree.h"
#include "documentdrop.h"
#include "documentstore.h"
#include "kl_privatedesktop.h"
#include "kl_toolbuttons.h"
#include "klitemchanged.h"
#include "scannerbackend.h"

#include <QMenu>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kl::test {
namespace {

// Drives the tree's commands directly, without mouse or menu clicks, and checks three results: the
// rows in the database, the nodes of the tree and the messages the notifier collected. A command
// that opens the document dialog lands in the lambda that SetUp puts into the dialog hook; it
// records the call here and, unless the test switched save off, really stores the file, so that
// the tree has a true row to read back. Tests that need other rights or another master client
// grant the rights and call make() again, then Read(), before they look at nodes.
struct DocDialogCall {
    QString file;
    QByteArray content;
    TKLDocumentEditPresets presets;
    QString client, project, task;
};

// Each test begins with the flat list of client Alpha and a set of rights wide enough to write.
// The tree is configured but not yet read, so a test can still change grouping or data before its
// first Read().
class DocumentCommandsTree : public DocumentListDbTest {
protected:
    void SetUp() override
    {
        DocumentListDbTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns only from that function, so it has
        // to be asked for here before the database and the hook are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        namespace r = documentrights;
        // Every grant replaces the set before it: tests take a right away by granting a shorter
        // list.
        KLGrantRightsForTest({r::View, r::Create, r::Edit, r::Delete, r::VisibleAll, r::FolderDelete, r::FolderEdit});
        // The hook hands back what it held before, which TearDown needs. The lambda keeps a
        // pointer to this fixture, so it must not stay in the hook after the test.
        previous = KLShowDocumentEditHook().set([this](void *, const QString &file, QString &documentNr,
                                                       QString &client, QString &project, QString &task,
                                                       const QVariantList &presets, bool, const QString &table,
                                                       const QString &object) {
            // The content is read now and not in the test, because commands such as ScanImageToDB
            // delete their temporary file once the dialog has answered. A path that is no plain
            // file is recorded with empty content.
            DocDialogCall call{file, QFileInfo(file).isFile() ? readFile(file) : QByteArray(),
                               KLDocumentEditPresetsOf(presets), client, project, task};
            calls.push_back(call);
            // Plays a user who cancels: the call is already recorded, but nothing is stored and
            // documentNr stays as the command passed it.
            if (!save)
                return int(mrCancel);
            // Title and type come from the presets, the links from the command's arguments. The
            // category argument is left empty, so a category among the presets has no effect in
            // these tests.
            documentNr = AddDocumentFromFile(file, call.presets.title, client, project, task, QString(), QString(),
                                             call.presets.type, table, object);
            // An empty key means that nothing was stored; the command then gets the same answer as
            // for a cancelled dialog.
            return documentNr.isEmpty() ? int(mrCancel) : int(mrOk);
        });
        make(kDlAlpha);
    }
    void TearDown() override
    {
        // The hook goes first, as its lambda writes into members of this fixture. The tree follows
        // before the toolbar it was given as a plain pointer, and the base class closes the
        // database after both.
        KLShowDocumentEditHook().set(previous);
        KLClearOnItemChanged();
        tree.reset();
        toolbar.reset();
        DocumentListDbTest::TearDown();
    }
    // Builds a fresh toolbar and tree; an empty client gives a tree without master. The old tree
    // is dropped before its toolbar is replaced, since it still points to it. Nodes found earlier
    // are invalid after this call, and the new tree is empty until Read().
    void make(const QString &client)
    {
        tree.reset();
        toolbar = std::make_unique<QToolBar>();
        tree = std::make_unique<TqvKLTreeDocuments>();
        tree->SetToolbar(toolbar.get());
        tree->SessionProvider = [] { return dora(); };
        tree->resize(1000, 400);
        tree->SetVisibilitymode(klvmAll);
        tree->SetMasterClient_Nr(client);
        tree->Initialize(0);
        // With both groupings off the tree has no category or client nodes; a test that needs them
        // as targets turns one on and reads.
        tree->SetGroupBy(klgbdNone);
        tree->SetGroupByFolder(false);
        tree->SetOptionsExt({kloedShowTaskDocuments});
    }
    // Walks the nodes in tree order and returns the first match, or nullptr. Nodes without a
    // record are passed over. The pointer holds only until the tree removes or rebuilds that node,
    // so it is fetched again after a read.
    PVirtualNode nodeWhere(const std::function<bool(const TDocumentRec &)> &test) const
    {
        for (PVirtualNode n = tree->GetFirst(); n; n = tree->GetNext(n))
            if (const TDocumentRec *rec = TqvKLTreeDocuments::Rec(n); rec && test(*rec))
                return n;
        return nullptr;
    }
    // Focuses the first key and selects all of them; extra is selected without the focus, which is
    // how a category joins a selection of documents. The assertion for an unknown key leaves this
    // helper alone: the calling test goes on with what was selected up to then.
    void select(const QStringList &keys, PVirtualNode extra = nullptr)
    {
        tree->ClearSelection();
        for (const QString &key : keys) {
            PVirtualNode node = tree->FindNodeByNr(key);
            ASSERT_TRUE(node) << key.toStdString();
            if (key == keys.first())
                tree->SetFocusedNode(node);
            tree->SetSelected(node, true);
        }
        if (extra)
            tree->SetSelected(extra, true);
    }
    // The first value of the first row, read for a check of the test's own.
    QString cell(const QString &sql, const QVariantList &values)
    {
        const StatementLogSection section("fixture");
        // The values are bound by position under the names p0, p1 and so on, so the statement has
        // to write :p0 for the first one.
        auto q = KLDBOpenSQLParams(sql, [&] {
            TKLBoundValues v;
            for (int i = 0; i < values.size(); ++i)
                v << qMakePair(u"p%1"_s.arg(i), values[i]);
            return v;
        }(), false, main);
        q->First();
        // Everything is compared as text, a count as "0" for example. A missing row and a null get
        // different markers, so a check for null cannot be met by a row that is not there.
        return q->Eof() ? u"<no row>"_s : q->Fields(0).IsNull() ? u"<null>"_s : q->Fields(0).AsString();
    }
    bool cancelled(const QString &document_nr)
    {
        return cell(u"select storniert from documents where document_nr = :p0"_s, {document_nr}) != u"<null>"_s;
    }
    // Reads one column of the link row of document n. A column name cannot be bound as a
    // parameter, so it is written into the statement; the callers pass literals.
    QString linkColumn(int n, const char *column)
    {
        return cell(u"select %1 from documentprojects where documentproject_nr = :p0"_s.arg(QLatin1String(column)),
                    {kDlLink(n)});
    }

    TKLShowDocumentEdit previous;
    // Grows over the whole test, in the order of the calls. A test with several rounds clears it
    // before each one.
    std::vector<DocDialogCall> calls;
    bool save = true;
    // Declared before the tree, so that the members' reverse destruction also frees the tree
    // first.
    std::unique_ptr<QToolBar> toolbar;
    std::unique_ptr<TqvKLTreeDocuments> tree;
};

// The captions of the actions of the menu with their enabled state, "-" for a separator.
QStringList menuCaptions(const QMenu &menu)
{
    // Hidden actions are left out and disabled ones get a suffix: a disabled "Öffnen" reads
    // "Öffnen (aus)". Looking for the bare caption therefore asks for an entry that is both
    // visible and enabled.
    QStringList out;
    for (const QAction *a : menu.actions())
        if (a->isVisible())
            out << (a->isSeparator() ? u"-"_s : a->text() + (a->isEnabled() ? QString() : u" (aus)"_s));
    return out;
}

TEST_F(DocumentCommandsTree, ToolbarAndContextMenuFollowRightsAndFocus)
{
    ASSERT_TRUE(tree->Read(kDlDoc(1)));
    // A button that was never made counts as not shown, so a false answer covers a missing and a
    // hidden button alike.
    const auto shown = [&](int tag) {
        const TToolbuttonExtended *b = GetToolbuttonByTag(toolbar.get(), tag);
        return b && b->ButtonVisible();
    };
    EXPECT_TRUE(shown(pmcdNewOpenPopupmenu));
    EXPECT_TRUE(shown(pmcdDelete));
    EXPECT_TRUE(shown(pmcdOpen));
    EXPECT_FALSE(shown(pmcdEdit)) << "starts hidden";
    EXPECT_FALSE(shown(pmcdImportEmailsFromOutlook));
    EXPECT_TRUE(shown(pmcdFilterDocumenttypeOpenPopupMenu));
    EXPECT_TRUE(shown(pmcdGroupByOpenPopupmenu));
    EXPECT_TRUE(shown(pmcdOptionsOpenPopupMenu));
    ASSERT_TRUE(GetToolbuttonByTag(toolbar.get(), pmcdOpen));
    EXPECT_TRUE(GetToolbuttonByTag(toolbar.get(), pmcdOpen)->isEnabled());

    QMenu menu;
    tree->PopupmenuPopup(&menu);
    const QStringList captions = menuCaptions(menu);
    for (const QString c : {u"&Bearbeiten"_s, u"Dokument hinzufügen"_s, u"&Löschen"_s, u"Öffnen"_s,
                            u"Speichern unter ..."_s, u"Auschecken (Sperren)"_s})
        EXPECT_TRUE(captions.contains(c)) << c.toStdString() << " in " << captions.join(u'|').toStdString();
    // Document 1 is not checked out, so the menu offers the locking command and not its
    // counterpart.
    EXPECT_FALSE(captions.contains(u"Einchecken (Entsperren)"_s));
    // made anew on each opening: one entry per command
    tree->PopupmenuPopup(&menu);
    EXPECT_EQ(menuCaptions(menu).count(u"Öffnen"_s), 1);

    // read-only: nothing that writes is offered
    tree->SetReadOnly(true);
    // The buttons are brought up to date by this call, while the menu takes the read-only state
    // the next time it is opened.
    tree->DisplayToolbarStatus();
    EXPECT_FALSE(shown(pmcdDelete));
    EXPECT_FALSE(shown(pmcdNewOpenPopupmenu));
    tree->PopupmenuPopup(&menu);
    const QStringList readOnly = menuCaptions(menu);
    EXPECT_FALSE(readOnly.contains(u"&Löschen"_s));
    EXPECT_FALSE(readOnly.contains(u"Dokument hinzufügen"_s));
    EXPECT_TRUE(readOnly.contains(u"Öffnen"_s));
}

TEST_F(DocumentCommandsTree, DeletingThreeAsksOnceAndLeavesTheSelectedCategory)
{
    tree->SetGroupByFolder(true);
    // Level 0 lets the user see document 4; select() below needs its node. The update has to come
    // before the read.
    exec(u"update documents set securitylevel = 0 where document_nr = ?"_s, {kDlDoc(4)});
    // The counter is set to 1 so that the 0 expected after the deletion is a real change made by
    // the command.
    exec(u"update todo set attachmentcount = 1 where todo_nr = ?"_s, {kDlTask});
    ASSERT_TRUE(tree->Read());
    PVirtualNode contracts = nodeWhere([](const TDocumentRec &r) { return r.Nodetype == ntdDocumentFolder && r.documentfolder_nr == kDlVertraege; });
    ASSERT_TRUE(contracts);
    select({kDlDoc(1), kDlDoc(3), kDlDoc(4)}, contracts);
    notifier->messages.clear();

    EXPECT_TRUE(tree->ExecuteActionDelete(QString()));

    // Four nodes are selected, but the question counts the three documents. Comparing the whole
    // list also rules out a second question and any error message.
    EXPECT_EQ(notifier->texts(), QStringList{u"Wollen Sie die 3 Dokumente wirklich löschen?"_s});
    for (int n : {1, 3, 4}) {
        EXPECT_TRUE(cancelled(kDlDoc(n))) << n;
        EXPECT_FALSE(tree->FindNodeByNr(kDlDoc(n))) << n;
        EXPECT_NE(linkColumn(n, "storniert"), u"<null>"_s) << n;
    }
    // the selected category stays, and its document
    EXPECT_FALSE(cancelled(kDlDoc(2)));
    // Document 2 lies in the selected category. It would be gone if selecting a category meant
    // selecting its contents.
    EXPECT_TRUE(tree->FindNodeByNr(kDlDoc(2)));
    EXPECT_TRUE(nodeWhere([](const TDocumentRec &r) {
        return r.Nodetype == ntdDocumentFolder && r.documentfolder_nr == kDlVertraege;
    }));
    // the task's last document went
    EXPECT_EQ(cell(u"select attachmentcount from todo where todo_nr = :p0"_s, {kDlTask}), u"0"_s);

    // a focused category deletes nothing
    tree->ClearSelection();
    PVirtualNode folder = nodeWhere([](const TDocumentRec &r) { return r.Nodetype == ntdDocumentFolder; });
    ASSERT_TRUE(folder);
    tree->SetFocusedNode(folder);
    tree->SetSelected(folder, true);
    notifier->messages.clear();
    // The number of live documents is compared with itself, so the check does not depend on how
    // many the fixture holds.
    const QString before = cell(u"select count(*) from documents where storniert is null"_s, {});
    EXPECT_FALSE(tree->ExecuteActionDelete(QString()));
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_EQ(cell(u"select count(*) from documents where storniert is null"_s, {}), before);
}

TEST_F(DocumentCommandsTree, MovesByDroppingInsideTheList)
{
    exec(u"update documents set securitylevel = 0 where document_nr = ?"_s, {kDlDoc(4)});
    // Without a master client the list can show several clients, and grouping by client gives each
    // a node to drop on. Such a tree shows data only with SetDisplayDataWithoutMaster.
    make(QString());
    tree->SetDisplayDataWithoutMaster(true);
    tree->SetGroupBy(klgbdClient);
    ASSERT_TRUE(tree->Read());
    PVirtualNode beta = nodeWhere([](const TDocumentRec &r) { return r.Nodetype == ntdClient && r.client_Nr == kDlBeta; });
    ASSERT_TRUE(beta);
    // A copy of the record, because it serves as target for two moves and a successful move may
    // rebuild the tree and free the node.
    const TDocumentRec betaNode = *TqvKLTreeDocuments::Rec(beta);

    // linked to "Montage": refused with the project's name
    select({kDlDoc(1)});
    notifier->messages.clear();
    EXPECT_FALSE(KLDocumentsMoveToNode(*tree, betaNode));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_TRUE(notifier->messages[0].text.startsWith(
        u"Das Dokument kann nicht zu einem anderen Kunden verschoben werden da es mit dem Projekt\r\n\r\n'"_s));
    EXPECT_TRUE(notifier->messages[0].text.contains(u"Montage"_s));
    EXPECT_EQ(notifier->messages[0].caption, u"Dokument kann nicht verschoben werden"_s);
    EXPECT_EQ(linkColumn(1, "client_nr"), kDlAlpha);

    // the client's own document moves
    select({kDlDoc(4)});
    EXPECT_TRUE(KLDocumentsMoveToNode(*tree, betaNode));
    EXPECT_EQ(linkColumn(4, "client_nr"), kDlBeta);

    // onto a category
    TDocumentRec contracts;
    // The target is made by hand, as this tree is grouped by client and has no category node to
    // take it from. The node type and the category key are enough for the move.
    contracts.Nodetype = ntdDocumentFolder;
    contracts.documentfolder_nr = kDlVertraege;
    select({kDlDoc(3)});
    EXPECT_TRUE(KLDocumentsMoveToNode(*tree, contracts));
    // The category belongs to the document's own row, whereas the client checked above belongs to
    // its link row.
    EXPECT_EQ(cell(u"select documentfolder_nr from documents where document_nr = :p0"_s, {kDlDoc(3)}), kDlVertraege);

    // a read-only list or a missing right moves nothing
    tree->SetReadOnly(true);
    select({kDlDoc(1)});
    EXPECT_FALSE(KLDocumentsMoveToNode(*tree, contracts));
    tree->SetReadOnly(false);
    // Read-only is lifted again before the rights are cut, so this second refusal can come from
    // the missing right alone.
    KLGrantRightsForTest({documentrights::View});
    EXPECT_FALSE(KLDocumentsMoveToNode(*tree, contracts));
    EXPECT_EQ(cell(u"select documentfolder_nr from documents where document_nr = :p0"_s, {kDlDoc(1)}), kDlNone);
    EXPECT_EQ(cell(u"select documentfolder_nr from documents where document_nr = :p0"_s, {kDlDoc(3)}), kDlVertraege);
}

TEST_F(DocumentCommandsTree, ElevenMovedOntoAProjectReadTheListTenArePutBack)
{
    QStringList keys;
    for (int n = 0; n < 11; ++n) {
        // Every document needs its own link row, since client and project are held there. Round n
        // = 0 gives dlKey(8, 1) and dlKey(9, 1), title "Serie 1" and document number 20.
        const QString doc = dlKey(8, n + 1), link = dlKey(9, n + 1);
        exec(u"insert into documents (document_nr, originaldocument_nr, title, filename, state, type, "
             "documentfolder_nr, documentnumber, securitylevel, creator_nr, date_created, lastchange) values (?, ?, ?, "
             "'serie.txt', 0, 0, ?, ?, 0, ?, ?, :utcnow)"_s,
             {doc, doc, u"Serie %1"_s.arg(n + 1), kDlNone, 20 + n, kDlDora, localAt(2024, 3, 10, 8, n)});
        exec(u"insert into documentprojects (documentproject_nr, document_nr, client_nr, project_nr, "
             "parent_project_nr, todo_nr, creator_nr, lastchange) values (?, ?, ?, ?, ?, ?, ?, :utcnow)"_s,
             {link, doc, kDlAlpha, kDlNone, kDlNone, kDlNone, kDlDora});
        keys << doc;
    }
    // The two sides of the limit: up to ten moved documents are fetched singly, from eleven on one
    // read of the list is cheaper than eleven single ones.
    for (const int count : {10, 11}) {
        SCOPED_TRACE(count);
        // Takes all eleven off the project again. Otherwise the second round would start with ten
        // documents already moved and its count would prove little.
        exec(u"update documentprojects set project_nr = ? where document_nr in (select document_nr from documents "
             "where title like 'Serie%')"_s,
             {kDlNone});
        ASSERT_TRUE(tree->Read());
        select(keys.mid(0, count));
        int reads = 0, single = 0;
        // Counts the selects of the list, recognised by the alias "documentfolders df"; a
        // condition on one document key marks a single fetch. With ten moved that gives single =
        // 10 and reads = 0, with eleven single = 0 and reads = 1. Renaming these aliases in the
        // list's statement would leave both counters at 0.
        main->SetStatementObserver([&](const QString &sql) {
            if (!sql.trimmed().startsWith(u"select"_s, Qt::CaseInsensitive) || !sql.contains(u"documentfolders df"_s))
                return;
            ++(sql.contains(u"d.document_nr = :"_s) ? single : reads);
        });
        EXPECT_TRUE(tree->MoveSelectedNodesToAnotherClientOrProject(kDlAlpha, kDlMontage));
        // Removed at once, because the observer refers to counters that end with this round.
        main->SetStatementObserver({});
        EXPECT_EQ(reads, count == 11 ? 1 : 0);
        EXPECT_EQ(single, count == 10 ? 10 : 0);
        EXPECT_EQ(cell(u"select count(*) from documentprojects where project_nr = :p0 and document_nr in (select "
                       "document_nr from documents where title like 'Serie%')"_s,
                       {kDlMontage}),
                  QString::number(count));
    }
    // without a client nothing moves
    EXPECT_FALSE(tree->MoveSelectedNodesToAnotherClientOrProject(QString(), kDlMontage));
}

TEST_F(DocumentCommandsTree, AScannedPageGoesToTheDialogAndIsDeletedAfterwards)
{
    QTemporaryDir pages;
    QImage page(60, 40, QImage::Format_RGB32);
    page.fill(Qt::darkCyan);
    ASSERT_TRUE(page.save(pages.filePath(u"seite.png"_s)));
    // The factory is shared by the whole program and its lambda refers to the local folder. The
    // old one is put back right after the scan, ahead of the first assertion that could leave the
    // test.
    const TKLScannerFactory saved =
        KLSetScannerFactory([&] { return KLCreateFolderScanner(pages.path()); });
    ASSERT_TRUE(tree->Read());

    EXPECT_TRUE(tree->ScanImageToDB());
    KLSetScannerFactory(saved);

    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].file.endsWith(u"_klscanner.jpg"_s)) << calls[0].file.toStdString();
    // A PNG went in, so the two JPEG start bytes show that the page was converted. They come from
    // the recorded content; the file itself is gone by now.
    EXPECT_TRUE(calls[0].content.startsWith("\xFF\xD8")) << "a JPEG";
    EXPECT_EQ(calls[0].presets.type, dtDatabase);
    EXPECT_FALSE(calls[0].presets.fixedType);
    EXPECT_EQ(calls[0].client, kDlAlpha);
    EXPECT_FALSE(QFileInfo::exists(calls[0].file));
    // read again with the new document focused
    const QString added = tree->SelectedDocument_Nr();
    EXPECT_TRUE(KLIsGuidKeyText(added));
    EXPECT_TRUE(cell(u"select filename from documents where document_nr = :p0"_s, {added}).endsWith(u".jpg"_s));
}

TEST_F(DocumentCommandsTree, AnEmptyTextFileIsEditedThenOfferedAndAlwaysDeleted)
{
    PrivateDesktop desktop;
    ASSERT_TRUE(tree->Read());
    // Both answers of the dialog: stored and cancelled. The command's result follows the answer,
    // the temporary file disappears either way.
    for (const bool saved : {true, false}) {
        SCOPED_TRACE(saved);
        save = saved;
        calls.clear();
        EXPECT_EQ(tree->NewTextfile(), saved);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_TRUE(QFileInfo(calls[0].file).fileName().startsWith(u"kltext_"_s));
        EXPECT_TRUE(calls[0].file.endsWith(u".txt"_s));
        // The file starts out empty, so this text shows that the editor had finished before the
        // dialog was offered the file.
        EXPECT_EQ(calls[0].content, "geaendert\n");
        EXPECT_EQ(calls[0].presets.type, dtDatabase);
        EXPECT_TRUE(calls[0].presets.fixedType);
        EXPECT_FALSE(QFileInfo::exists(calls[0].file));
    }
}

TEST_F(DocumentCommandsTree, IntoTheDataSafeAsksForTheEditRightWhenItRuns)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Skizze.txt"_s);
    writeFile(path, "Skizze");
    // Stored as a link by a direct call, not through the dialog hook, so calls is still empty when
    // the command runs.
    const QString linked = AddDocumentFromFile(path, u"Skizze"_s, kDlAlpha, kDlMontage, QString(), QString(), QString(),
                                               dtLink);
    ASSERT_TRUE(KLIsGuidKeyText(linked));
    // Noted beforehand, as the command replaces the document by a new one with a link of its own.
    const QString oldLink = cell(u"select documentproject_nr from documentprojects where document_nr = :p0"_s, {linked});
    ASSERT_TRUE(tree->Read(linked));
    QString out;

    // the command is enabled, but without "Dokumente bearbeiten" it does nothing
    KLGrantRightsForTest({documentrights::View, documentrights::Delete, documentrights::VisibleAll});
    ASSERT_TRUE(tree->CheckEnabled(pmcdSendToSafe, linked));
    notifier->messages.clear();
    tree->ExecutePopupmenuCommand(pmcdSendToSafe, linked, out);
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_TRUE(calls.empty());

    KLGrantDocumentListRights();
    tree->ExecutePopupmenuCommand(pmcdSendToSafe, linked, out);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, u"Wollen Sie das gewählte Dokument wirklich in den Datensafe schicken?"_s);
    ASSERT_EQ(calls.size(), 1u);
    // The dialog gets the linked original itself, not a temporary copy, with the data safe as
    // fixed type and the project taken over from the old link.
    EXPECT_EQ(calls[0].file, path);
    EXPECT_EQ(calls[0].presets.type, dtDatabase);
    EXPECT_TRUE(calls[0].presets.fixedType);
    EXPECT_EQ(calls[0].project, kDlMontage);
    // the old link went, the new document is listed and focused
    EXPECT_NE(cell(u"select storniert from documentprojects where documentproject_nr = :p0"_s, {oldLink}), u"<null>"_s);
    EXPECT_FALSE(tree->FindNodeByNr(linked));
    ASSERT_TRUE(tree->SelectedData());
    EXPECT_EQ(tree->SelectedData()->documenttype, dtDatabase);
    // The command hands the key of the new document back through out, and the tree has to focus
    // that same one.
    EXPECT_EQ(out, tree->SelectedDocument_Nr());
}

TEST_F(DocumentCommandsTree, TheTitleIsStoredFromItsFirstLine)
{
    ASSERT_TRUE(tree->Read(kDlDoc(1)));
    PVirtualNode node = tree->FindNodeByNr(kDlDoc(1));
    ASSERT_TRUE(node);
    ASSERT_TRUE(tree->Model()->canEditHook(node, documentcolumns::vtcTitle));
    EXPECT_FALSE(tree->Model()->canEditHook(node, documentcolumns::vtcFilename));
    // The edit hooks are called directly, without an editor widget. The text is cut at the line
    // break, so "Angebot neu\nzweite Zeile" becomes "Angebot neu" in the row as well as in the
    // node's record.
    tree->Model()->newTextHook(node, documentcolumns::vtcTitle, u"Angebot neu\nzweite Zeile"_s);
    EXPECT_EQ(cell(u"select title from documents where document_nr = :p0"_s, {kDlDoc(1)}), u"Angebot neu"_s);
    EXPECT_EQ(TqvKLTreeDocuments::Rec(node)->title, u"Angebot neu"_s);
    tree->SetReadOnly(true);
    EXPECT_FALSE(tree->Model()->canEditHook(node, documentcolumns::vtcTitle));
}

TEST_F(DocumentCommandsTree, TheMailImportIsNotAvailable)
{
    // TasksCreate is what this set has and SetUp's lacks; under SetUp's rights the toolbar test
    // finds the import button hidden. The tree is made anew under the new rights.
    KLGrantRightsForTest({documentrights::View, documentrights::Create, documentrights::TasksCreate});
    make(kDlAlpha);
    ASSERT_TRUE(tree->Read());
    // Being enabled does not mean the import exists: running the command leads to nothing but the
    // message.
    EXPECT_TRUE(tree->CheckEnabled(pmcdImportEmailsFromOutlook));
    notifier->messages.clear();
    QString out;
    tree->ExecutePopupmenuCommand(pmcdImportEmailsFromOutlook, QString(), out);
    EXPECT_EQ(notifier->texts(), QStringList{KLImportEmailsNotAvailableText()});
}

} // namespace
} // namespace kl::test
