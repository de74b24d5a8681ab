// Moving and merging items on every test server: a project move with a new
// employee writes both in one statement, the assignment test of the setting,
// another employee's and archived items stay and are named once, more than
// ten items read the list again; the merge sums into the first item, cancels
// the others and links their entries to it, refuses items that differ,
// archived, invoiced and billing-period ones, and a merge that fails on the
// way leaves every item and entry as it was.

#include "projectitemwrites_testdb.h"

#include "kl_faultpoint.h"
#include "projectitembulk.h"
#include "sysconfiguration.h"

#include <stdexcept>

namespace kl::test {
namespace {

// Runs the bulk move and the bulk merge against a real database and checks three sides of each
// call: the returned result, the rows read back by SQL and the messages recorded by the notifier.
// ProjectItemBulkDb writes an item as a row and hands back the matching list record, so a test can
// change one of the two alone and let list and database disagree. ProjectItemMergeDb adds three
// items that can be merged, each with a linked time entry. Rights, single-user mode, the
// assignment setting and the fault handler live outside the fixture, so SetUp gives them a known
// start.
const QString kBulkNoEmployee = QString::fromUtf16(KLProjectItemsEmptyKey);

class ProjectItemBulkDb : public ProjectItemWritesDbTest {
protected:
    void SetUp() override
    {
        ProjectItemWritesDbTest::SetUp();
        // A skip or a fatal failure inside the base SetUp only leaves that function. Without this
        // test the code below would go on without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        sys = KLSysConfiguration();
        ASSERT_NE(sys, nullptr);
        // The setting belongs to the shared configuration object, so its old value is kept for
        // TearDown. It is off by default here, so that moves need no userprojects rows unless a
        // test asks for them.
        savedAssignments = sys->UseProjectAssignments;
        sys->UseProjectAssignments = false;
        KLSetSingleUser(false);
        // Only ItemEdit is held at the start. The tests run as kPwAnna, so her own items can be
        // changed, while Bert's need OthersEdit to be granted by the test.
        rights({projectitemrights::ItemEdit});
    }
    void TearDown() override
    {
        // The handler goes first, so that no injected fault can reach the clean-up. A test that
        // ended early may not have come to its own reset.
        KLSetFaultHandler(nullptr);
        // GoogleTest calls TearDown after a skipped or failed SetUp too. sys is still null then
        // and there is no saved value to put back.
        if (sys)
            sys->UseProjectAssignments = savedAssignments;
        KLSetSingleUser(false);
        ProjectItemWritesDbTest::TearDown();
    }

    // Loads exactly the rights named. A later call replaces the earlier set instead of adding to
    // it, so a test that wants OthersEdit on top has to name ItemEdit again.
    void rights(std::initializer_list<const char16_t *> held)
    {
        QHash<QString, int> r;
        for (const char16_t *right : held)
            r.insert(QString::fromUtf16(right), 1);
        KLLoadUserRights(r);
    }

    // Item n of Alpha in the database and as the list read it.
    TProjectItemRec item(int n, const QString &user = kPwAnna, double quantity = 1.0, int day = 12,
                         const QString &comment = QString(), double sales = 10.0)
    {
        const QString name = QStringLiteral("Leistung %1").arg(n);
        addItem(pwItem(n), name, user, sales);
        exec(QStringLiteral("update projectitems set user_nr = ?, quantity = ?, itemdate = ?, comment = ? "
                            "where projectitem_nr = ?"),
             {user.isEmpty() ? QVariant(QString()) : QVariant(user), quantity, localAt(2024, 3, day),
              comment.isEmpty() ? QVariant() : QVariant(comment), pwItem(n)});
        // The record is filled from the arguments and not read from the row. An update sent after
        // this call therefore leaves the record as it was, which is how the tests imitate a change
        // made since the list was read. Archive and invoice fields keep their defaults, so the
        // item counts as neither archived nor invoiced.
        TProjectItemRec r;
        r.Nodetype = ntpiProjectItem;
        r.ProjectItem_Nr = pwItem(n);
        r.projectitemname = name;
        r.project_nr = kPwAlpha;
        r.user_nr = user;
        r.creator_nr = user;
        r.quantity = float(quantity);
        r.itemdate = TDateTime::fromQDateTime(localAt(2024, 3, day));
        r.nodecomment = comment;
        // Prices are held as whole numbers scaled by 10000: the default 10.0 becomes 100000, and
        // the 120000 used in a merge test stands for 12.0.
        r.PriceAccountable.value = qint64(sales * 10000);
        r.accountable = true;
        r.itemunit_nr = QString::fromUtf16(KLItemUnitHours);
        r.itemunitname = QStringLiteral("Stunden");
        r.itemcategory_nr = QString::fromUtf16(KLItemCategoryTimes);
        r.catalogitem_nr = kBulkNoEmployee;
        return r;
    }

    // Puts an employee on a project. n is padded to twelve digits to form the row's key, 1 giving
    // ...000000000001, so calls within one test need different numbers.
    void assign(const QString &project, const QString &user, int n)
    {
        exec(QStringLiteral("insert into userprojects (userproject_nr, project_nr, user_nr) values (?, ?, ?)"),
             {QStringLiteral("{7D000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')), project, user});
    }

    QString itemValue(int n, const char *column)
    {
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select %1 from projectitems where projectitem_nr = :i").arg(QLatin1String(column)),
            {{QStringLiteral("i"), pwItem(n)}}, false, main);
        return q->Eof() ? QStringLiteral("<none>") : q->Fields(0).AsString().toUpper();
    }
    // A null storniert reads as empty text, so any text in the column means that the item is
    // cancelled.
    bool cancelled(int n) { return !itemValue(n, "storniert").isEmpty(); }
    // Read as a number and not through itemValue, so the comparison does not depend on how a
    // server writes decimals. The row has to exist, as the end of the result is not tested.
    double quantity(int n)
    {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select quantity from projectitems where projectitem_nr = :i"),
                                         {{QStringLiteral("i"), pwItem(n)}}, false, main);
        return q->Fields(0).AsFloat();
    }
    // Kept apart from itemValue because that one changes the case, and a merged comment has to
    // match letter for letter.
    QString comment(int n)
    {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select comment from projectitems where projectitem_nr = :i"),
                                         {{QStringLiteral("i"), pwItem(n)}}, false, main);
        return q->Fields(0).AsString();
    }
    TDateTime itemdate(int n)
    {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select itemdate from projectitems where projectitem_nr = :i"),
                                         {{QStringLiteral("i"), pwItem(n)}}, false, main);
        return q->Fields(0).AsDateTime();
    }
    // Ties an existing time entry to item n and sets its state in the same statement. The entry
    // has to be there already: an update that finds no row would leave the later checks of
    // timeItem without their starting point.
    void link(char entry, int n)
    {
        exec(QStringLiteral("update times set projectitem_nr = ?, state = 2 where times_nr = ?"),
             {pwItem(n), pwTime(entry)});
    }
    QStringList infoTexts() const
    {
        QStringList texts;
        for (const TNotification &n : notifier->messages)
            texts << n.text;
        return texts;
    }

    TSysConfiguration *sys = nullptr;
    bool savedAssignments = false;
};

// The second member of a move is the key of its target whatever the kind. The third is the new
// employee of a project move, and left empty it means that the items keep theirs.
TKLProjectItemsMove toProject(const QString &project, const QString &user = QString())
{
    return {TKLProjectItemsMoveTarget::Project, project, user};
}
TKLProjectItemsMove toUser(const QString &user) { return {TKLProjectItemsMoveTarget::User, user, QString()}; }

// ---- moves

TEST_F(ProjectItemBulkDb, AProjectMoveWithANewEmployeeWritesBothAndTheListReadsTheMovedItemsBack)
{
    const std::vector<TProjectItemRec> items{item(1), item(2)};
    const TKLProjectItemsMoveResult r =
        KLProjectItemsMoveSelected(nullptr, items, pwItem(2), toProject(kPwAlphaTeil, kPwBert));
    EXPECT_TRUE(r.result);
    EXPECT_EQ(r.moved, (QStringList{pwItem(1), pwItem(2)}));
    EXPECT_FALSE(r.fullReread) << "two items are read back one by one";
    for (int n : {1, 2}) {
        EXPECT_EQ(itemValue(n, "project_nr"), kPwAlphaTeil.toUpper()) << n;
        EXPECT_EQ(itemValue(n, "user_nr"), kPwBert.toUpper()) << n;
        EXPECT_EQ(itemValue(n, "lastchangeby_nr"), kPwAnna.toUpper()) << n;
    }
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_TRUE(told.isEmpty()) << "the list reads the moved items itself";

    // without a new employee each keeps his
    const TKLProjectItemsMoveResult back = KLProjectItemsMoveSelected(nullptr, {item(3)}, QString(), toProject(kPwIntern));
    EXPECT_EQ(back.moved, QStringList{pwItem(3)});
    EXPECT_EQ(itemValue(3, "project_nr"), kPwIntern.toUpper());
    EXPECT_EQ(itemValue(3, "user_nr"), kPwAnna.toUpper());
}

TEST_F(ProjectItemBulkDb, MoreThanTenSelectedItemsReadTheWholeListAgainAndKeepTheFocusedOne)
{
    // Ten and eleven are the two sides of the limit: ten items are still read back singly, eleven
    // cause a full reread. The numbers are built as count * 100 + n, giving 1001 to 1010 and 1101
    // to 1111, so the rows of the two rounds never meet.
    for (int count : {10, 11}) {
        std::vector<TProjectItemRec> items;
        for (int n = 1; n <= count; ++n)
            items.push_back(item(count * 100 + n));
        const TKLProjectItemsMoveResult r =
            KLProjectItemsMoveSelected(nullptr, items, pwItem(count * 100 + 4), toUser(kPwBert));
        EXPECT_EQ(r.moved.size(), count);
        EXPECT_EQ(r.fullReread, count == 11) << count;
        EXPECT_EQ(r.focused, pwItem(count * 100 + 4));
    }
}

TEST_F(ProjectItemBulkDb, AnotherEmployeesItemAndAnArchivedItemStayWhereTheyAreAndAreNamedOnce)
{
    // Item 1 is Anna's own and may go. Item 2 is Bert's and fails for the missing right, item 3 is
    // Anna's but is archived below, so both reasons for staying occur in one call.
    std::vector<TProjectItemRec> items{item(1), item(2, kPwBert), item(3)};
    exec(QStringLiteral("update projectitems set bookingarchive_nr = ? where projectitem_nr = ?"), {kPwArchive, pwItem(3)});
    // The record is marked as well as the row, so the list data alone already shows that the item
    // is archived.
    items[2].bookingarchive_nr = kPwArchive;
    const TKLProjectItemsMoveResult r = KLProjectItemsMoveSelected(nullptr, items, pwItem(1), toProject(kPwAlphaTeil));
    // The result is true although two items stayed. It tells that the move was carried out, and
    // only moved tells which items went.
    EXPECT_TRUE(r.result);
    EXPECT_EQ(r.moved, QStringList{pwItem(1)});
    EXPECT_EQ(itemValue(1, "project_nr"), kPwAlphaTeil.toUpper());
    for (int n : {2, 3})
        EXPECT_EQ(itemValue(n, "project_nr"), kPwAlpha.toUpper()) << n;
    ASSERT_EQ(notifier->messages.size(), 1);
    // Both names stand in one message, in the order of the selection, whichever of the two reasons
    // applied.
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Diese Leistungen wurden nicht verschoben, da sie in einem Buchungsarchiv "
                             "festgeschrieben sind oder anderen Mitarbeitern gehören und Sie nicht das Recht "
                             "\"Leistungen anderer Mitarbeiter ändern\" haben:\r\n\r\n\"Leistung 2\"\r\n\"Leistung 3\""));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Leistungen verschieben"));
    EXPECT_EQ(notifier->messages[0].icon, QStringLiteral("icoShield"));

    // with the right the other's item goes, the archived one never
    rights({projectitemrights::ItemEdit, projectitemrights::OthersEdit});
    notifier->messages.clear();
    const TKLProjectItemsMoveResult r2 = KLProjectItemsMoveSelected(nullptr, items, pwItem(1), toUser(kPwBert));
    EXPECT_EQ(r2.moved, (QStringList{pwItem(1), pwItem(2)}));
    // refused holds the names for the message, while moved holds keys.
    EXPECT_EQ(r2.refused, QStringList{QStringLiteral("Leistung 3")});
    EXPECT_EQ(itemValue(3, "user_nr"), kPwAnna.toUpper());
}

TEST_F(ProjectItemBulkDb, TheDatabaseKeepsAnItemArchivedSinceTheListReadIt)
{
    const std::vector<TProjectItemRec> items{item(1), item(2)};
    // Only the row is archived, after the records were made. The list data lets item 2 pass, and
    // it is the condition in the update statement that leaves it alone; a statement that changes
    // no row has to end in refused, not in moved.
    exec(QStringLiteral("update projectitems set bookingarchive_nr = ? where projectitem_nr = ?"), {kPwArchive, pwItem(2)});
    const TKLProjectItemsMoveResult r = KLProjectItemsMoveSelected(nullptr, items, QString(), toUser(kPwBert));
    EXPECT_EQ(r.moved, QStringList{pwItem(1)});
    EXPECT_EQ(r.refused, QStringList{QStringLiteral("Leistung 2")});
    EXPECT_EQ(itemValue(2, "user_nr"), kPwAnna.toUpper());
}

TEST_F(ProjectItemBulkDb, WithProjectAssignmentsOnlyAssignedEmployeesMoveAndTheInformationComesOnce)
{
    sys->UseProjectAssignments = true;
    // Bert is assigned to the target and to the source project, Anna to neither. A project move
    // therefore depends on who owns the item, an employee move on who is to get it.
    assign(kPwAlphaTeil, kPwBert, 1);
    assign(kPwAlpha, kPwBert, 2);
    // Several cases use items that are not Anna's. Without OthersEdit those would stay for lack of
    // the right, and the assignment test would not be what decides.
    rights({projectitemrights::ItemEdit, projectitemrights::OthersEdit});
    struct Case {
        const char *name;
        TKLProjectItemsMove move;
        QString itemUser;
        bool singleUser;
        bool moved;
    };
    // A project move tests the item's present employee on the target project. Anna's item sent to
    // kPwAlphaTeil with Bert as new employee stays, although Bert is assigned there, because Anna
    // is not. An employee move tests the new employee on the item's own project. Single-user mode
    // waives only the first test. The empty key skips the test, whereas an empty text is tested
    // and fails.
    const Case cases[] = {
        {"project move, employee not assigned", toProject(kPwAlphaTeil), kPwAnna, false, false},
        {"project move, employee assigned", toProject(kPwAlphaTeil), kPwBert, false, true},
        {"project move tests the old employee, not the new one", toProject(kPwAlphaTeil, kPwBert), kPwAnna, false,
         false},
        {"project move in a single-user installation", toProject(kPwAlphaTeil), kPwAnna, true, true},
        {"project move of an item of the empty employee key", toProject(kPwAlphaTeil), kBulkNoEmployee, false, true},
        {"project move of an item with an empty employee", toProject(kPwAlphaTeil), QString(), false, false},
        {"employee move to an assigned employee", toUser(kPwBert), kPwAnna, false, true},
        {"employee move to an employee not assigned", toUser(kPwAnna), kPwBert, false, false},
        {"employee move in a single-user installation is tested", toUser(kPwAnna), kPwBert, true, false},
        {"employee move to the empty employee key", toUser(kBulkNoEmployee), kPwBert, false, true},
    };
    int n = 0;
    for (const Case &c : cases) {
        // Each case gets a new item number, so it starts from a fresh row in kPwAlpha that no
        // earlier case has moved.
        ++n;
        KLSetSingleUser(c.singleUser);
        notifier->messages.clear();
        const TKLProjectItemsMoveResult r =
            KLProjectItemsMoveSelected(nullptr, {item(n, c.itemUser)}, QString(), c.move);
        EXPECT_TRUE(r.result) << c.name;
        EXPECT_EQ(r.moved.size(), c.moved ? 1 : 0) << c.name;
        // An item held back by the assignment test is listed in unassigned and not in refused, as
        // it has a message of its own. The result is true in either case.
        EXPECT_EQ(r.unassigned.size(), c.moved ? 0 : 1) << c.name;
        if (c.moved)
            continue;
        EXPECT_EQ(itemValue(n, "project_nr"), kPwAlpha.toUpper()) << c.name;
        ASSERT_EQ(notifier->messages.size(), 1) << c.name;
        EXPECT_EQ(notifier->messages[0].text,
                  QStringLiteral("Ein oder mehrere Mitarbeiter sind nicht dem Zielprojekt zugeordnet."));
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Keine Mitarbeiterzuordnung"));
        EXPECT_EQ(notifier->messages[0].icon, QStringLiteral("icoInfo"));
        EXPECT_EQ(notifier->messages[0].dontAskAgainKey, QStringLiteral("{74246A28-7C7A-4A0E-AB7A-288E1B4D9F43}"));
    }
}

TEST_F(ProjectItemBulkDb, AMoveWithoutTargetOrToAProjectTakingNoItemsIsRefused)
{
    const std::vector<TProjectItemRec> items{item(1)};
    EXPECT_FALSE(KLProjectItemsMoveSelected(nullptr, items, QString(), toProject(QString())).result);
    EXPECT_FALSE(KLProjectItemsMoveSelected(nullptr, items, QString(), toUser(QString())).result);
    EXPECT_FALSE(
        KLProjectItemsMoveSelected(nullptr, items, QString(), {TKLProjectItemsMoveTarget::ItemCategory, QString(), {}})
            .result);
    // A text that is not a key is refused just like an empty one. The checks at the end show that
    // the row kept its employee.
    EXPECT_FALSE(KLProjectItemsMoveSelected(nullptr, items, QString(), toUser(QStringLiteral("x' or '1'='1"))).result);
    // Emptied here so that the count below covers only the move to the billed project and not the
    // refusals before it.
    notifier->messages.clear();
    EXPECT_FALSE(KLProjectItemsMoveSelected(nullptr, items, QString(), toProject(kPwBeta)).result) << "billed project";
    EXPECT_EQ(notifier->messages.size(), 1) << "the project guard's own message";
    EXPECT_EQ(itemValue(1, "project_nr"), kPwAlpha.toUpper());
    EXPECT_EQ(itemValue(1, "user_nr"), kPwAnna.toUpper());
}

TEST_F(ProjectItemBulkDb, ACategoryMoveSetsTheCategoryAndAnItemInItAlreadyStillComesBack)
{
    const QString category = QStringLiteral("{7E000000-0000-4000-8000-0000000000C1}");
    std::vector<TProjectItemRec> items{item(1), item(2)};
    // Item 2 is already in the target category in the database, while its record still carries the
    // old one.
    exec(QStringLiteral("update projectitems set itemcategory_nr = ? where projectitem_nr = ?"), {category, pwItem(2)});
    const TKLProjectItemsMoveResult r = KLProjectItemsMoveSelected(
        nullptr, items, QString(), {TKLProjectItemsMoveTarget::ItemCategory, category, QString()});
    // The category statement skips rows that are in the category already, so it changes nothing
    // for item 2. The item still has to count as moved, unlike one whose row was archived in the
    // meantime.
    EXPECT_EQ(r.moved, (QStringList{pwItem(1), pwItem(2)}));
    EXPECT_EQ(itemValue(1, "itemcategory_nr"), category.toUpper());
    EXPECT_EQ(itemValue(2, "itemcategory_nr"), category.toUpper());
}

TEST_F(ProjectItemBulkDb, WithoutTheRightToEditItemsNothingIsMovedOrMerged)
{
    // OthersEdit alone must not be enough: it widens ItemEdit to the items of others and does not
    // replace it.
    rights({projectitemrights::OthersEdit});
    const std::vector<TProjectItemRec> items{item(1), item(2)};
    EXPECT_FALSE(KLProjectItemsMoveSelected(nullptr, items, QString(), toUser(kPwBert)).result);
    EXPECT_FALSE(KLProjectItemsMergeSelected(nullptr, items));
    // One message for each of the two calls. The merge has to stop at the right before it asks
    // anything.
    ASSERT_EQ(notifier->messages.size(), 2) << "no question";
    for (const TNotification &n : notifier->messages) {
        EXPECT_EQ(n.text, QStringLiteral("Sie haben nicht das Recht Projektleistungen zu bearbeiten."));
        EXPECT_EQ(n.caption, QStringLiteral("Rechtesystem"));
        EXPECT_EQ(n.icon, QStringLiteral("icoShield"));
    }
    EXPECT_EQ(itemValue(1, "user_nr"), kPwAnna.toUpper());
    EXPECT_FALSE(cancelled(2));
}

// Throws at one named point and lets the others pass. The name is compared through QByteArray
// because two char pointers would compare addresses and not text.
void failBeforeTheMoveCommits(const char *point)
{
    if (QByteArray(point) == "projectitems-moved")
        throw std::runtime_error("Verbindung verloren");
}

TEST_F(ProjectItemBulkDb, AMoveThatFailsBeforeItsEndMovesNothing)
{
    const std::vector<TProjectItemRec> items{item(1), item(2)};
    // Set only after the items are written, so that the fault meets the move alone, and taken off
    // before the checks send their own queries.
    KLSetFaultHandler(&failBeforeTheMoveCommits);
    const TKLProjectItemsMoveResult r = KLProjectItemsMoveSelected(nullptr, items, QString(), toUser(kPwBert));
    KLSetFaultHandler(nullptr);
    // The result stays true even though the write was undone. A caller has to go by moved, which
    // is empty here, to decide which nodes leave the list.
    EXPECT_TRUE(r.result);
    EXPECT_TRUE(r.moved.isEmpty()) << "no node leaves the list";
    for (int n : {1, 2})
        EXPECT_EQ(itemValue(n, "user_nr"), kPwAnna.toUpper()) << n;
    EXPECT_EQ(notifier->messages.size(), 1) << "the error is shown";
}

// ---- merge

class ProjectItemMergeDb : public ProjectItemBulkDb {
protected:
    void SetUp() override
    {
        ProjectItemBulkDb::SetUp();
        // Asked again because the return in the base SetUp ends only that function. Otherwise
        // items would be written after a skip.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The quantities add up to 1.5 + 2.0 + 0.5 = 4.0, which floating point holds exactly. The
        // earliest day, the 11th, belongs to item 2, so the merged date has to come from an item
        // that gets cancelled. Items 2 and 3 share a comment.
        items = {item(1, kPwAnna, 1.5, 13, QStringLiteral("Aufbau")), item(2, kPwAnna, 2.0, 11, QStringLiteral("Abbau")),
                 item(3, kPwAnna, 0.5, 12, QStringLiteral("Abbau"))};
        link('a', 1);
        link('b', 2);
        link('c', 3);
    }
    // Nothing of the three items and their entries changed.
    void expectUnchanged()
    {
        EXPECT_FALSE(cancelled(1));
        EXPECT_FALSE(cancelled(2));
        EXPECT_FALSE(cancelled(3));
        // Quantity and comment are checked on item 1 only, since the merge writes the sum and the
        // joined text there.
        EXPECT_DOUBLE_EQ(quantity(1), 1.5);
        EXPECT_EQ(comment(1), QStringLiteral("Aufbau"));
        // Entry a is not checked because it belongs to item 1 with or without a merge. Entries b
        // and c would show a link that was moved and not put back.
        EXPECT_EQ(timeItem('b'), pwItem(2).toUpper());
        EXPECT_EQ(timeItem('c'), pwItem(3).toUpper());
    }

    // The order counts: the first record is the one that survives a merge.
    std::vector<TProjectItemRec> items;
};

TEST_F(ProjectItemMergeDb, ThreeItemsAlikeMergeIntoTheFirstWithTheSumTheEarliestDateAndTheComments)
{
    // The answer the notifier gives to the coming question. It has to be set before the call,
    // which asks and goes on in one run.
    notifier->answers = {mrYes};
    EXPECT_TRUE(KLProjectItemsMergeSelected(nullptr, items));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Wollen Sie wirklich die 3 gewählten Leistungen zu einer Leistung mit 4,00 Stunden "
                             "zusammenfassen?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Leistungen zusammenfassen"));
    EXPECT_EQ(notifier->messages[0].dontAskAgainKey, QStringLiteral("{CA44B5C6-FB9B-43B7-8A46-F9C10CA01276}"));
    EXPECT_FALSE(cancelled(1));
    EXPECT_TRUE(cancelled(2));
    EXPECT_TRUE(cancelled(3));
    EXPECT_DOUBLE_EQ(quantity(1), 4.0);
    EXPECT_EQ(DateOf(itemdate(1)), DateOf(TDateTime::fromQDateTime(localAt(2024, 3, 11))));
    // "Abbau" appears twice because a comment is compared with the whole text collected so far,
    // not with its single lines. After item 2 the text is "Aufbau\r\nAbbau", which differs from
    // item 3's "Abbau", so that is added again.
    EXPECT_EQ(comment(1), QStringLiteral("Aufbau\r\nAbbau\r\nAbbau"));
    // the entries of the cancelled items are the survivor's now
    for (char entry : {'a', 'b', 'c'})
        EXPECT_EQ(timeItem(entry), pwItem(1).toUpper()) << entry;
    // Told in a fixed order: first the cancelled items in the order of the selection, then the
    // survivor with the kind that also selects it. Keys are sent in upper case.
    EXPECT_EQ(told, (QStringList{QStringLiteral("6/2/") + pwItem(2).toUpper(), QStringLiteral("6/2/") + pwItem(3).toUpper(),
                                 QStringLiteral("6/%1/").arg(int(klicsUpdateAndSelect)) + pwItem(1).toUpper()}));
}

TEST_F(ProjectItemMergeDb, ItemsWithDifferentSalesPricesAreNotMerged)
{
    // 12.0 against the 10.0 of the other two. Only the record is changed, so the refusal comes
    // from the list data.
    items[2].PriceAccountable.value = 120000;
    EXPECT_FALSE(KLProjectItemsMergeSelected(nullptr, items));
    ASSERT_EQ(notifier->messages.size(), 1) << "no question";
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Sie können nur Leistungen mit dem selben Preis(VK) zusammenfassen."));
    EXPECT_EQ(notifier->messages[0].icon, QStringLiteral("icoWarning"));
    expectUnchanged();
    EXPECT_TRUE(told.isEmpty());
}

TEST_F(ProjectItemMergeDb, AnArchivedOrInvoicedItemAmongThemRefusesTheMerge)
{
    struct Case {
        const char *name;
        std::function<void()> change;
        QString message;
    };
    const Case cases[] = {
        {"archived",
         [&] {
             items[1].bookingarchive_nr = kPwArchive;
             exec(QStringLiteral("update projectitems set bookingarchive_nr = ? where projectitem_nr = ?"),
                  {kPwArchive, pwItem(2)});
         },
         QStringLiteral("Sie können keine Leistungen zusammenfassen, die in einem Buchungsarchiv festgeschrieben "
                        "sind.")},
        {"invoiced", [&] { items[2].date_accounted = TDateTime::fromQDateTime(localAt(2024, 3, 13)); },
         QStringLiteral("Sie können keine bereits abgerechneten Leistungen zusammenfassen.")},
    };
    for (const Case &c : cases) {
        // The lambdas change the fixture's own records through their reference, so a copy is kept
        // and put back after each case. The archived row is not reset, and the second case is
        // still refused for the invoice because that is what its record shows.
        const std::vector<TProjectItemRec> kept = items;
        c.change();
        notifier->messages.clear();
        // Yes is ready although no question is expected. Were the refusal to fail, the merge would
        // go through and expectUnchanged would notice it.
        notifier->answers = {mrYes};
        EXPECT_FALSE(KLProjectItemsMergeSelected(nullptr, items)) << c.name;
        ASSERT_FALSE(notifier->messages.isEmpty()) << c.name;
        EXPECT_EQ(notifier->messages[0].text, c.message) << c.name;
        expectUnchanged();
        items = kept;
    }
}

TEST_F(ProjectItemMergeDb, AnItemInvoicedSinceTheListReadItStopsTheWholeMerge)
{
    // The invoice row is written after the records were made, so the list data raises no objection
    // and the question is asked. The merge then has to find the invoice in the database, and item
    // 3 stops items 1 and 2 as well.
    exec(QStringLiteral("insert into invoiceitems (invoiceitem_nr, invoice_nr, projectitem_nr) values (?, ?, ?)"),
         {QStringLiteral("{7E000000-0000-4000-8000-000000000001}"),
          QStringLiteral("{7F000000-0000-4000-8000-000000000001}"), pwItem(3)});
    notifier->answers = {mrYes};
    EXPECT_FALSE(KLProjectItemsMergeSelected(nullptr, items));
    expectUnchanged();
    // The last message is taken because the question was recorded before it.
    EXPECT_EQ(notifier->messages.last().text, KLProjectItemsMergeChangedText());
    EXPECT_TRUE(told.isEmpty());
}

// Fails the merge at the point of the survivor's update. Whatever the merge has written by then
// must be gone afterwards.
void failTheSurvivorsUpdate(const char *point)
{
    if (QByteArray(point) == "projectitems-merge-survivor")
        throw std::runtime_error("Die Anweisung ist fehlgeschlagen");
}

TEST_F(ProjectItemMergeDb, AFailingUpdateOfTheSurvivorLeavesAllItemsAsTheyWere)
{
    KLSetFaultHandler(&failTheSurvivorsUpdate);
    notifier->answers = {mrYes};
    // The outcome is kept in a variable so that the handler is off before any check runs.
    const bool merged = KLProjectItemsMergeSelected(nullptr, items);
    KLSetFaultHandler(nullptr);
    EXPECT_FALSE(merged);
    expectUnchanged();
    EXPECT_TRUE(told.isEmpty()) << "no broadcast for a merge that was rolled back";
    EXPECT_EQ(notifier->messages.size(), 2) << "the question and the error";
}

TEST_F(ProjectItemMergeDb, ASurvivorCancelledSinceTheListReadItCancelsNothing)
{
    // the survivor's own update is the statement that finds no row
    exec(QStringLiteral("update projectitems set storniert = ? where projectitem_nr = ?"),
         {localAt(2024, 3, 14, 9, 0), pwItem(1)});
    notifier->answers = {mrYes};
    EXPECT_FALSE(KLProjectItemsMergeSelected(nullptr, items));
    // expectUnchanged would not fit here, because item 1 is cancelled from the start. What matters
    // is that the other two keep their rows and entry b its item.
    EXPECT_FALSE(cancelled(2));
    EXPECT_FALSE(cancelled(3));
    EXPECT_EQ(timeItem('b'), pwItem(2).toUpper());
    EXPECT_TRUE(told.isEmpty());
}

TEST_F(ProjectItemMergeDb, NoToTheQuestionOrAnotherEmployeesItemWithoutTheRightMergesNothing)
{
    notifier->answers = {mrNo};
    EXPECT_FALSE(KLProjectItemsMergeSelected(nullptr, items));
    expectUnchanged();
    // Only the records become Bert's, the rows stay Anna's. The ownership test thus goes by what
    // the list read, and it refuses before a question is asked.
    for (TProjectItemRec &r : items)
        r.user_nr = kPwBert;
    notifier->messages.clear();
    EXPECT_FALSE(KLProjectItemsMergeSelected(nullptr, items));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Sie können nur eigene Leistungen zusammenfassen."));
    EXPECT_EQ(notifier->messages[0].icon, QStringLiteral("icoShield"));
    EXPECT_FALSE(KLProjectItemsMergeSelected(nullptr, {})) << "nothing selected";
    expectUnchanged();
}

} // namespace
} // namespace kl::test
