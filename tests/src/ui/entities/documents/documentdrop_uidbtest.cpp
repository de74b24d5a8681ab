// Files and mails dropped onto the document tree from elsewhere (the fixture
// of documentlist_testdb.h, the dropped data built here): nothing without
// "Dokumente bearbeiten" or on a read-only tree, a file on a category node
// takes that category and the node's links, empty space of a tree without
// master asks for the client, and a mail through the dialog reads the list
// again with the new document and leaves no temporary file. The document
// dialog is a recording stand-in in its hook; the client picker a fake.

#include "documentlisttree.h"

#include "../documentrules/documentdrop_testkit.h"
#include "../documentrules/documentlist_testdb.h"

#include "configuration.h"
#include "documentcommandstree.h"
#include "documentstore.h"
#include "kl_fakepickerdialogs.h"
#include "kl_waituntil.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kl::test {
namespace {

struct DropDialogCall {
    QString file;
    TKLDocumentEditPresets presets;
    QString client, project, task;
};

class DocumentDropTree : public DocumentListDbTest {
protected:
    void SetUp() override
    {
        DocumentListDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(files.isValid());
        previous = KLShowDocumentEditHook().set([this](void *, const QString &file, QString &documentNr,
                                                       QString &client, QString &project, QString &task,
                                                       const QVariantList &presets, bool, const QString &table,
                                                       const QString &object) {
            calls.push_back({file, KLDocumentEditPresetsOf(presets), client, project, task});
            const TKLDocumentEditPresets p = KLDocumentEditPresetsOf(presets);
            documentNr = AddDocumentFromFile(file, p.title, client, project, task, p.folder_nr, QString(), p.type, table,
                                             object);
            return documentNr.isEmpty() ? int(mrCancel) : int(mrOk);
        });
        make(kDlAlpha);
    }
    void TearDown() override
    {
        KLShowDocumentEditHook().set(previous);
        tree.reset();
        DocumentListDbTest::TearDown();
    }
    void make(const QString &client)
    {
        tree = std::make_unique<TqvKLTreeDocuments>();
        tree->SessionProvider = [] { return dora(); };
        tree->resize(1000, 400);
        tree->SetVisibilitymode(klvmAll);
        tree->SetMasterClient_Nr(client);
        tree->Initialize(0);
        tree->SetGroupBy(klgbdNone);
        tree->SetGroupByFolder(true);
    }
    // Drops and waits for the pending request.
    bool drop(const QMimeData &data, const TDocumentRec *node)
    {
        const bool done = KLDocumentsDropData(*tree, data, node);
        EXPECT_TRUE(KLTestWaitUntil([] { return !KLDeferredDocumentAddPending(); }));
        return done;
    }
    QString file(const QString &name)
    {
        const QString path = files.filePath(name);
        writeFile(path, "Inhalt");
        return path;
    }

    QTemporaryDir files;
    TKLShowDocumentEdit previous;
    std::vector<DropDialogCall> calls;
    std::unique_ptr<TqvKLTreeDocuments> tree;
};

TEST_F(DocumentDropTree, NothingWithoutTheEditRightOrOnAReadOnlyTree)
{
    ASSERT_TRUE(tree->Read());
    const auto data = droppedUris({file(u"a.pdf"_s)});
    tree->SetReadOnly(true);
    EXPECT_FALSE(drop(*data, nullptr));
    tree->SetReadOnly(false);
    // "Dokumente anlegen" would bring the edit right with it
    KLGrantRightsForTest({documentrights::View});
    EXPECT_FALSE(drop(*data, nullptr));
    EXPECT_TRUE(calls.empty());
}

TEST_F(DocumentDropTree, AFileOnACategoryNodeTakesTheCategoryAndTheNodesLinks)
{
    ASSERT_TRUE(tree->Read());
    TDocumentRec contracts;
    for (PVirtualNode n = tree->GetFirst(); n; n = tree->GetNext(n))
        if (const TDocumentRec *rec = TqvKLTreeDocuments::Rec(n);
            rec && rec->Nodetype == ntdDocumentFolder && rec->documentfolder_nr == kDlVertraege)
            contracts = *rec;
    ASSERT_EQ(contracts.documentfolder_nr, kDlVertraege);
    const QString plan = file(u"Plan.pdf"_s);

    EXPECT_TRUE(drop(*droppedUris({plan}), &contracts));

    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].file, plan);
    EXPECT_EQ(calls[0].presets.folder_nr, kDlVertraege);
    EXPECT_EQ(calls[0].presets.type, dtLink);
    EXPECT_FALSE(calls[0].presets.fixedType);
    EXPECT_EQ(calls[0].client, contracts.client_Nr);
    // the list was read again with the new document focused
    EXPECT_EQ(TqvKLTreeDocuments::Rec(tree->FocusedNode())->filename, plan);
}

TEST_F(DocumentDropTree, EmptySpaceOfATreeWithoutMasterAsksForTheClient)
{
    make(QString());
    tree->SetDisplayDataWithoutMaster(true);
    ASSERT_TRUE(tree->Read());
    FakePickerDialogs pickers;
    const auto data = droppedUris({file(u"a.pdf"_s)});

    pickers.client.answer = false;
    EXPECT_FALSE(drop(*data, nullptr));
    ASSERT_EQ(pickers.client.calls.size(), 1);
    EXPECT_EQ(pickers.client.calls[0].title, u"Kunde für Dokument wählen"_s);
    EXPECT_TRUE(calls.empty());

    pickers.client.answer = true;
    pickers.client.choose = [](TKLClientPickerArgs &a) { a.client_nr = kDlBeta; };
    EXPECT_TRUE(drop(*data, nullptr));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].client, kDlBeta);
}

TEST_F(DocumentDropTree, AMailThroughTheDialogIsReadBackAndLeavesNoFile)
{
    ASSERT_NE(KLConfiguration(), nullptr);
    const bool saved = KLConfiguration()->DMSOpenDialogOnDropOfEmail;
    KLConfiguration()->DMSOpenDialogOnDropOfEmail = true;
    ASSERT_TRUE(tree->Read());

    EXPECT_TRUE(drop(*droppedMessage("Subject: Abnahme Dach\r\n\r\nText\r\n"), nullptr));
    KLConfiguration()->DMSOpenDialogOnDropOfEmail = saved;

    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].presets.title, u"Abnahme Dach"_s);
    EXPECT_EQ(calls[0].presets.folder_nr, QString::fromUtf16(KLDocumentFolderEmails));
    EXPECT_EQ(calls[0].client, kDlAlpha);
    EXPECT_FALSE(QFileInfo::exists(calls[0].file));
    const TDocumentRec *focused = TqvKLTreeDocuments::Rec(tree->FocusedNode());
    ASSERT_TRUE(focused);
    EXPECT_EQ(focused->title, u"Abnahme Dach"_s);
    EXPECT_EQ(focused->documentfolder_nr, QString::fromUtf16(KLDocumentFolderEmails));
}

} // namespace
} // namespace kl::test
