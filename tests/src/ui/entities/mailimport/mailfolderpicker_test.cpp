// The mail folder picker over a nested Maildir and an IMAP account on
// dovecot: folders to any depth, the sources bold at the top, the stored
// folder preselected while it exists, OK only with a folder selected.
#include "mailfolderpicker.h"

#include "../mailimportrules/mailfixture.h"
#include "curlsession.h"
#include "kl_dovecotpeer.h"
#include "mailftpsettings.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace kl;
using namespace kl::test;

namespace {

// Two copies of the same fixture mails feed the tests, one read straight from disk and one served
// by dovecot, so both sources must show the same folders.
class MailFolderPickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString local = m_dir.filePath(QStringLiteral("local"));
        const QString served = m_dir.filePath(QStringLiteral("served"));
        ASSERT_TRUE(WriteFixtureMaildir(local));
        ASSERT_TRUE(WriteFixtureMaildir(served));
        ASSERT_TRUE(m_dovecot.start(served, QStringLiteral("anna"), QStringLiteral("geheim"))) << m_dovecot.error().toStdString();
        // The trusted CA file is global state: the old value is kept before the peer's own CA
        // replaces it, and TearDown puts it back for the tests that follow.
        m_savedCa = KLTrustedCAFile();
        KLSetTrustedCAFile(m_dovecot.ca().caFile);
        TKLMailSourceSettings maildir;
        maildir.kind = TKLMailSourceKind::Maildir;
        maildir.name = QStringLiteral("Ablage");
        maildir.location = local;
        TKLMailSourceSettings imap;
        imap.kind = TKLMailSourceKind::Imap;
        imap.name = QStringLiteral("Büro-IMAP");
        imap.host = QStringLiteral("127.0.0.1");
        imap.port = m_dovecot.port();
        imap.user = QStringLiteral("anna");
        imap.scrambledPassword = KLScramblePassword(QStringLiteral("geheim"));
        // The order counts: the tests address the Maildir as index 0 and the IMAP account as index
        // 1, in this list as well as among the tree's top level items.
        m_sources = {maildir, imap};
    }
    void TearDown() override { KLSetTrustedCAFile(m_savedCa); }

    // Flattens the tree in display order, with two spaces for each ancestor and "[b]" after a bold
    // node. "Archiv" has Kunden, Projekte and its source above it, depth 3, so it comes out with
    // six spaces in front.
    static QStringList shown(QTreeWidget *tree)
    {
        QStringList out;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            int depth = 0;
            for (QTreeWidgetItem *up = (*it)->parent(); up; up = up->parent())
                ++depth;
            out << QString(depth * 2, u' ') + (*it)->text(0) + ((*it)->font(0).bold() ? QStringLiteral(" [b]") : QString());
        }
        return out;
    }

    QTemporaryDir m_dir;
    DovecotPeer m_dovecot;
    QString m_savedCa;
    QList<TKLMailSourceSettings> m_sources;
};

} // namespace

TEST_F(MailFolderPickerTest, FoldersToAnyDepthUnderTheSourcesInBold)
{
    TFrmQVKLPickerMailFolder form(nullptr, m_sources);
    form.LoadFolders();
    EXPECT_EQ(shown(form.tv), (QStringList{"Ablage [b]", "  INBOX", "  Projekte", "    Kunden", "      Archiv",
                                           "Büro-IMAP [b]", "  INBOX", "  Projekte", "    Kunden", "      Archiv"}))
        << m_dovecot.log().toStdString();
    // Four folders in each of the two sources; the source nodes themselves are not counted.
    EXPECT_EQ(form.lbCount->text(), QStringLiteral("Gefundene Ordner: 8"));
    EXPECT_FALSE(form.lbCount->isHidden());
    EXPECT_FALSE(form.btnOk->isEnabled());
}

TEST_F(MailFolderPickerTest, StoredFolderPreselectedWhileItExistsAndOkOnlyWithAFolder)
{
    struct Row {
        TKLMailFolderRef stored;
        QString selected;  // the selected node's text, empty: none
    };
    // The same nesting is stored with "." for the IMAP account and with "/" for the Maildir. The
    // third row names a folder its source does not have, the fourth a source that is not
    // configured; both must leave the tree without a selection.
    const QList<Row> rows = {
        {{QStringLiteral("Büro-IMAP"), QStringLiteral("Projekte.Kunden.Archiv")}, QStringLiteral("Archiv")},
        {{QStringLiteral("Ablage"), QStringLiteral("Projekte/Kunden")}, QStringLiteral("Kunden")},
        {{QStringLiteral("Büro-IMAP"), QStringLiteral("Gelöscht")}, QString()},
        {{QStringLiteral("Fort"), QStringLiteral("INBOX")}, QString()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.stored.path.toStdString());
        TFrmQVKLPickerMailFolder form(nullptr, m_sources);
        // Has to be set before LoadFolders, which preselects this folder once the tree is filled.
        form.SelectedFolder = row.stored;
        form.LoadFolders();
        const QList<QTreeWidgetItem *> selected = form.tv->selectedItems();
        EXPECT_EQ(selected.isEmpty() ? QString() : selected.first()->text(0), row.selected);
        EXPECT_EQ(form.btnOk->isEnabled(), !row.selected.isEmpty());
        if (!row.selected.isEmpty()) {
            EXPECT_EQ(form.SelectedFolder, row.stored);
            continue;
        }
        // a source itself is no folder; a folder is
        QTreeWidgetItem *source = form.tv->topLevelItem(1);
        form.tv->setCurrentItem(source);
        EXPECT_FALSE(form.btnOk->isEnabled());
        // Child 1 of the source is Projekte, after INBOX, and its child 0 is Kunden, hence the
        // path "Projekte.Kunden" expected below.
        form.tv->setCurrentItem(source->child(1)->child(0));
        EXPECT_TRUE(form.btnOk->isEnabled());
        EXPECT_EQ(form.SelectedFolder, (TKLMailFolderRef{QStringLiteral("Büro-IMAP"), QStringLiteral("Projekte.Kunden")}));
    }
}

TEST_F(MailFolderPickerTest, ASourceThatCannotBeReadStaysEmptyWithItsReason)
{
    // Only the IMAP password is wrong, so the Maildir must still load in full beside the failing
    // account.
    m_sources[1].scrambledPassword = KLScramblePassword(QStringLiteral("falsch"));
    const TKLMailFolderTree tree = KLLoadMailFolderTree(m_sources);
    ASSERT_EQ(tree.roots.size(), 2);
    EXPECT_EQ(tree.roots[0].children.size(), 2);
    EXPECT_TRUE(tree.roots[1].children.isEmpty());
    ASSERT_EQ(tree.errors.size(), 1);
    EXPECT_TRUE(tree.errors[0].startsWith(QStringLiteral("Büro-IMAP: Anmeldung am IMAP-Server"))) << tree.errors[0].toStdString();
    // The Maildir's four folders; the account that failed adds none.
    EXPECT_EQ(tree.count, 4);
    // The caption keeps the last two levels, so Projekte is dropped here. An empty path stands for
    // the inbox, and a folder that the tree does not hold gives an empty caption.
    EXPECT_EQ(KLMailFolderCaption(tree, {QStringLiteral("Ablage"), QStringLiteral("Projekte/Kunden/Archiv")}),
              QStringLiteral("Kunden » Archiv"));
    EXPECT_EQ(KLMailFolderCaption(tree, {QStringLiteral("Ablage"), QString()}), QStringLiteral("Ablage » INBOX"));
    EXPECT_TRUE(KLMailFolderCaption(tree, {QStringLiteral("Ablage"), QStringLiteral("Fort")}).isEmpty());
}
