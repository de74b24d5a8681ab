// Cancelling items on every test server: own items go with their entries
// released (billed ones open again unless invoiced or archived), another
// employee's only with the right, booking-archived and invoiced ones stay and
// are named in one information, a cancellation that fails halfway leaves the
// item and its links, and the lists are told.

#include "projectitemwrites_testdb.h"

#include "kl_faultpoint.h"
#include "projectitemdelete.h"
#include "projectitemsums.h"

#include <stdexcept>

namespace kl::test {
namespace {

// Sets rows in the database against nodes in an in-memory list, so that each test can see what a
// deletion does to both. SetUp writes five items with their entries, fillList builds the matching
// nodes, and the code under test reaches these through Host: the tree, the selection and the
// callback that records the focus. Rows and nodes are tied by the pwItem keys alone, so a change
// to the seeded items needs the same change in fillList. Rights and the answers to questions have
// to be in place before the call; messages and told are read after it.
class Host : public TKLProjectItemsDeleteHost {
public:
    TKLProjectItemNodeStore &Store() override { return tree; }
    std::vector<PVirtualNode> SelectedNodes() override { return selected; }
    void FocusAndSelect(PVirtualNode node) override { focused = node; }

    TKLProjectItemNodeTree tree;
    std::vector<PVirtualNode> selected;
    PVirtualNode focused = nullptr;
};

class ProjectItemDeleteDb : public ProjectItemWritesDbTest {
protected:
    void SetUp() override
    {
        ProjectItemWritesDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only ends that function, so it has to be
        // checked here before any statement uses the connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        addItem(pwItem(1), QStringLiteral("Eins"), kPwAnna);
        addItem(pwItem(2), QStringLiteral("Zwei"), kPwAnna);
        addItem(pwItem(3), QStringLiteral("Drei"), kPwBert);
        addItem(pwItem(4), QStringLiteral("Vier"), kPwAnna);
        addItem(pwItem(5), QStringLiteral("Fünf"), kPwAnna);
        // Item 4 becomes invoiced through this row alone; its own row in projectitems stays as it
        // was. fillList puts the same invoice key into its node.
        exec(QStringLiteral("insert into invoiceitems (invoiceitem_nr, invoice_nr, projectitem_nr) values (?, ?, ?)"),
             {QStringLiteral("{7E000000-0000-4000-8000-000000000001}"),
              QStringLiteral("{7F000000-0000-4000-8000-000000000001}"), pwItem(4)});
        exec(QStringLiteral("update projectitems set bookingarchive_nr = ? where projectitem_nr = ?"),
             {kPwArchive, pwItem(5)});
        // a: billed by item 1; b: billed by item 2 and on an invoice itself;
        // c: billed by item 2 in a booking archive; d: "Nicht verrechnen" on item 1
        link('a', 1, 2);
        link('b', 2, 2);
        exec(QStringLiteral("update times set invoiceitem_nr = ? where times_nr = ?"),
             {QStringLiteral("{7E000000-0000-4000-8000-000000000009}"), pwTime('b')});
        link('c', 2, 2);
        exec(QStringLiteral("update times set bookingarchive_nr = ? where times_nr = ?"), {kPwArchive, pwTime('c')});
        link('d', 1, 1);
        // g hangs on Bert's item: it shows that a kept item keeps its entries, and that they are
        // released once that item may go.
        link('g', 3, 2);
        // OthersDelete is left out, so Bert's item 3 is refused unless a test loads the rights
        // again.
        rights({projectitemrights::ItemDelete});
    }

    // Writes item and state straight into the row, past the code under test. The states used here
    // are 0 open, 1 not to be billed and 2 billed.
    void link(char entry, int item, int state)
    {
        exec(QStringLiteral("update times set projectitem_nr = ?, state = ? where times_nr = ?"),
             {pwItem(item), state, pwTime(entry)});
    }
    // The map starts empty on each call, so a right that is not listed is not held; rights({})
    // leaves the user with none.
    void rights(std::initializer_list<const char16_t *> held)
    {
        QHash<QString, int> r;
        for (const char16_t *right : held)
            r.insert(QString::fromUtf16(right), 1);
        KLLoadUserRights(r);
    }
    // The nodes of the five items below a project group, as the list read them.
    void fillList()
    {
        TProjectItemRec group;
        group.Nodetype = ntpiProject;
        PVirtualNode g = host.tree.add(nullptr, group);
        const QString names[] = {QStringLiteral("Eins"), QStringLiteral("Zwei"), QStringLiteral("Drei"),
                                 QStringLiteral("Vier"), QStringLiteral("Fünf")};
        for (int n = 1; n <= 5; ++n) {
            TProjectItemRec r;
            r.Nodetype = ntpiProjectItem;
            r.ProjectItem_Nr = pwItem(n);
            r.projectitemname = names[n - 1];
            r.projectname = QStringLiteral("Alpha");
            r.creator_nr = n == 3 ? kPwBert : kPwAnna;
            if (n == 4) {
                r.accounted = true;
                r.invoice_nr = QStringLiteral("{7F000000-0000-4000-8000-000000000001}");
            }
            if (n == 5)
                r.bookingarchive_nr = kPwArchive;
            // All five nodes are selected in the order 1 to 5, whatever key a test passes later.
            host.selected.push_back(host.tree.add(g, r));
        }
        TProjectItemRec footer;
        footer.Nodetype = ntpiFooter;
        host.tree.add(nullptr, footer);
    }
    // Reads the children of the first root node, so it may be called only while the project group
    // is still there: front() of an empty list is undefined.
    QStringList listedItems()
    {
        QStringList names;
        for (const auto &child : host.tree.root()->children.front()->children)
            names << KLProjectItemRecOf(child.get())->projectitemname;
        return names;
    }

    Host host;
};

TEST_F(ProjectItemDeleteDb, OwnItemsAreCancelledAndTheirEntriesReleasedTheOthersStay)
{
    fillList();
    notifier->answers = {mrYes};
    EXPECT_TRUE(KLProjectItemsDeleteByNr(host, pwItem(1), true));
    ASSERT_GE(notifier->messages.size(), 1);
    // The question counts the whole selection, including the three items that are kept afterwards.
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie die 5 Projektleistungen wirklich löschen?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Projektleistung löschen"));
    EXPECT_EQ(notifier->messages[0].icon, QStringLiteral("icoDelete"));

    EXPECT_EQ(liveItems(), (QStringList{pwItem(3).toUpper() + QStringLiteral(" Drei"),
                                        pwItem(5).toUpper() + QStringLiteral(" Fünf"),
                                        pwItem(4).toUpper() + QStringLiteral(" Vier")}));
    EXPECT_EQ(listedItems(), (QStringList{QStringLiteral("Drei"), QStringLiteral("Vier"), QStringLiteral("Fünf")}));
    // released: billed back to open only without invoice and archive
    struct Expected {
        char entry;
        int state;
    };
    // All four lose their item. a goes from 2 to 0; b stays 2 because of its invoice item and c
    // because of its archive; d was never billed and keeps its 1.
    for (const Expected &e : {Expected{'a', 0}, Expected{'b', 2}, Expected{'c', 2}, Expected{'d', 1}}) {
        EXPECT_EQ(timeItem(e.entry), QString()) << e.entry;
        EXPECT_EQ(timeState(e.entry), e.state) << e.entry;
    }
    EXPECT_EQ(timeItem('g'), pwItem(3).toUpper()) << "the kept item keeps its entries";
    EXPECT_EQ(timeState('g'), 2);
    // the one information names the archived and the invoiced item
    ASSERT_EQ(notifier->messages.size(), 2);
    // Item 3 is kept as well but is not named here. The archive paragraph comes first, although
    // item 4 stands before item 5 in the selection.
    EXPECT_EQ(notifier->messages[1].text,
              QStringLiteral("Diese Leistung wurde bereits in einem Buchungsarchiv festgeschrieben und kann nicht mehr "
                             "geändert werden.\r\n\r\n\"Fünf\"\r\n\r\nBereits abgerechnete Leistungen können nicht "
                             "gelöscht werden.\r\n\r\n\"Vier\""));
    EXPECT_EQ(notifier->messages[1].icon, QStringLiteral("icoShield"));
    // One notice for each cancelled item in the order of the selection, none for the three that
    // stay.
    EXPECT_EQ(told, (QStringList{QStringLiteral("6/2/") + pwItem(1).toUpper(), QStringLiteral("6/2/") + pwItem(2).toUpper()}));
    ASSERT_NE(host.focused, nullptr);
    // Eins and Zwei are gone, so the focus lands on the first item left in the group.
    EXPECT_EQ(KLProjectItemRecOf(host.focused)->projectitemname, QStringLiteral("Drei"));
}

TEST_F(ProjectItemDeleteDb, AnotherEmployeesItemGoesWithTheRightHeldWhenTheDeletionRuns)
{
    fillList();
    rights({projectitemrights::ItemDelete, projectitemrights::OthersDelete});
    // The key is that of item 3, but the whole selection is worked through: items 1 and 2 go too,
    // while 4 and 5 stay in spite of the added right.
    EXPECT_TRUE(KLProjectItemsDeleteByNr(host, pwItem(3), false));
    EXPECT_EQ(liveItems(), (QStringList{pwItem(5).toUpper() + QStringLiteral(" Fünf"),
                                        pwItem(4).toUpper() + QStringLiteral(" Vier")}));
    EXPECT_EQ(timeItem('g'), QString());
    EXPECT_EQ(timeState('g'), 0);
}

TEST_F(ProjectItemDeleteDb, NoToTheQuestionOrNoRightCancelsNothing)
{
    fillList();
    notifier->answers = {mrNo};
    EXPECT_FALSE(KLProjectItemsDeleteByNr(host, pwItem(1), true));
    EXPECT_EQ(liveItems().size(), 5);
    rights({});
    EXPECT_FALSE(KLProjectItemsDeleteByNr(host, pwItem(1), false));
    EXPECT_EQ(liveItems().size(), 5);
    // Covers both attempts above, the declined question and the missing right.
    EXPECT_TRUE(told.isEmpty());
    EXPECT_FALSE(KLProjectItemsDeleteByNr(host, pwItem(9), false)) << "no node of the key";
}

TEST_F(ProjectItemDeleteDb, OneItemIsNamedInTheQuestionAndTheLastOneLeavesOnlyTheOpenTimes)
{
    TProjectItemRec grand;
    grand.Nodetype = ntpiTimestampGrandTotal;
    host.tree.add(nullptr, grand);
    TProjectItemRec group;
    group.Nodetype = ntpiProject;
    PVirtualNode g = host.tree.add(nullptr, group);
    TProjectItemRec r;
    r.Nodetype = ntpiProjectItem;
    r.ProjectItem_Nr = pwItem(1);
    r.projectitemname = QStringLiteral("Eins");
    r.projectname = QStringLiteral("Alpha Teil");
    // With a main project set, the question shows the path from main project to sub-project
    // instead of the bare project name.
    r.mainprojectname = QStringLiteral("Alpha");
    r.project_nr = kPwAlphaTeil;
    r.parent_project_nr = kPwAlpha;
    r.creator_nr = kPwAnna;
    host.selected = {host.tree.add(g, r)};
    notifier->answers = {mrYes};
    EXPECT_TRUE(KLProjectItemsDeleteSelected(host, true));
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Wollen Sie die Projektleistung\r\n\r\n\"Eins\"\r\n\r\naus dem Projekt\r\n\r\n"
                             "\"Alpha » Alpha Teil\"\r\n\r\nwirklich löschen?"));
    // The root had two children before the call as well, the grand total row and the project
    // group.
    EXPECT_EQ(host.tree.root()->childCount(), 2) << "the open times keep the list";

    // without open times the last item takes group and footer with it
    Host alone;
    PVirtualNode g2 = alone.tree.add(nullptr, group);
    r.ProjectItem_Nr = pwItem(2);
    alone.selected = {alone.tree.add(g2, r)};
    EXPECT_TRUE(KLProjectItemsDeleteSelected(alone, false));
    EXPECT_FALSE(alone.tree.root()->hasChildren());
    EXPECT_EQ(alone.focused, nullptr);
}

// Calls the database part directly, without nodes or selection, so the refusal can come only from
// the rows.
TEST_F(ProjectItemDeleteDb, TheDatabaseDecidesWhetherAnItemIsInvoicedOrArchived)
{
    // the list read them before they were invoiced and archived
    for (int n : {4, 5})
        EXPECT_FALSE(KLProjectItemsDeleteByNrInDB(pwItem(n), main)) << n;
    EXPECT_EQ(liveItems().size(), 5);
    EXPECT_TRUE(KLProjectItemsDeleteByNrInDB(pwItem(1), main));
    EXPECT_FALSE(KLProjectItemsDeleteByNrInDB(pwItem(1), main)) << "cancelled already";
    // A text that is no key is answered with false, as is an item that is already cancelled.
    EXPECT_FALSE(KLProjectItemsDeleteByNrInDB(QStringLiteral("1; drop table times"), main));
}

// The handler gets the name of each fault point passed and throws at this one only.
void failAfterCancelling(const char *point)
{
    if (QByteArray(point) == "projectitem-cancelled")
        throw std::runtime_error("Verbindung verloren");
}

TEST_F(ProjectItemDeleteDb, ACancellationThatFailsHalfwayLeavesTheItemAndItsLinks)
{
    KLSetFaultHandler(&failAfterCancelling);
    const bool cancelled = KLProjectItemsDeleteByNrInDB(pwItem(1), main);
    // The handler is global, so it is taken out before the first check and cannot reach a later
    // test.
    KLSetFaultHandler(nullptr);
    EXPECT_FALSE(cancelled);
    // The exception arrives as false, and the item is live again together with its link and the
    // billed state of a: they are rolled back as one.
    EXPECT_EQ(liveItems().size(), 5);
    EXPECT_EQ(timeItem('a'), pwItem(1).toUpper());
    EXPECT_EQ(timeState('a'), 2);
}

} // namespace
} // namespace kl::test
