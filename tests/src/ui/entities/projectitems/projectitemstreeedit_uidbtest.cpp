// The cells of the project items tree edited in place, over the database of
// projectitemwrites_testdb.h: another employee's cells open no editor
// without the right and a booking-archived item's never; a text that does
// not read sets the message, opens the editor again and writes nothing; a
// new sales price turns the billing-period item into a plain item of its
// hours in the database and the node; marking accounted writes and the row
// shows it.

#include "../projectitemrules/projectitemwrites_testdb.h"

#include "configuration.h"
#include "guidkeys.h"
#include "projectitemcommands.h"
#include "projectitemstree.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

namespace kl::test::projectitemstreeeditdb {
namespace {

// The dispatcher's view of the tree, as far as the marking needs it.
class CommandHost : public TKLProjectItemsCommandHost {
public:
    // The host keeps only a reference, so the tree must live longer than the host.
    explicit CommandHost(TqvKLTreeProjectItems &tree) : m_tree(tree) {}
    TqvKLTreeProjectItems *Tree() override { return &m_tree; }
    TKLProjectItemsCommandContext Context() const override { return {}; }
    TKLProjectItemsFilter &View() override { return m_tree.View; }
    void WriteViewSettings() override {}
    // Reading again through the host does nothing, so in the marking test this call cannot be what
    // refreshes the row; the change arrives through the item-changed broadcast.
    void Read(const QString &) override {}

private:
    TqvKLTreeProjectItems &m_tree;
};

// Four items cover the cases: 1 is Anna's own, 2 belongs to Bert, 3 is Anna's billing-period item
// and 4 is Anna's but booking-archived. The tree acts as Anna, who holds only ItemEdit until a
// test loads other rights.
class ProjectItemsTreeEditDb : public ProjectItemWritesDbTest {
protected:
    void SetUp() override
    {
        ProjectItemWritesDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // checked here before the items are added.
        if (IsSkipped() || HasFatalFailure())
            return;
        addItem(pwItem(1), QStringLiteral("Eigene"), kPwAnna);
        addItem(pwItem(2), QStringLiteral("Fremde"), kPwBert);
        addItem(pwItem(3), QStringLiteral("Zeitraum"), kPwAnna, 60.0);
        // The 150 minutes are the base for later values: 150 / 60 gives 2.5 hours, shown as "2,50"
        // and, at a price of 95, a total of 237.5.
        exec(QStringLiteral("update projectitems set catalogitem_nr = ?, daterange_minutesneeded = 150 "
                            "where projectitem_nr = ?"),
             {QString::fromUtf16(KLCatalogItemBillingPeriod), pwItem(3)});
        addItem(pwItem(4), QStringLiteral("Archiviert"), kPwAnna);
        exec(QStringLiteral("update projectitems set bookingarchive_nr = ? where projectitem_nr = ?"),
             {kPwArchive, pwItem(4)});
        // Runs after the inserts and updates so that every row carries 1 March 2024. A row that
        // still has this day was not written by the test, while a write stamps 14 March.
        exec(QStringLiteral("update projectitems set lastchange = ?"), {localAt(2024, 3, 1)});
        rights({projectitemrights::ItemEdit});
        if (TConfiguration *config = KLConfiguration()) {
            // The configuration is shared beyond this test and the tests change these two
            // settings, so their values are kept for TearDown.
            savedDecimal = config->TimesDecimal;
            savedDigits = config->TimesDecimalDigits;
        }
        t = std::make_unique<TqvKLTreeProjectItems>();
        t->EnvProvider = [] {
            TKLProjectItemsEnv env;
            env.itemEdit = true;
            env.pricesVisible = true;
            return env;
        };
        // Starts from the current session and replaces only the user and rightAll, so the other
        // fields keep their usual values. Bert's item has to be in the list for the tests of
        // refused editing.
        t->SessionProvider = [] {
            TKLProjectItemsSession s = KLCurrentProjectItemsSession();
            s.userNr = kPwAnna;
            s.rightAll = true;
            return s;
        };
        t->Initialize(0);
        t->SetVisibilitymode(klvmAll);
        t->View.MasterProject_Nr = kPwAlpha;
        // No grouping by user, project or category, so the items are not spread over group nodes.
        t->View.GroupBy = klgbpiNone;
        t->View.GroupByCategory = false;
        t->CreateHeader();
        t->resize(1200, 500);
        t->show();
        // A fatal failure in SetUp keeps the test body from running, so no test works on an unread
        // list.
        ASSERT_TRUE(t->Read());
    }

    void TearDown() override
    {
        // The tree goes first, while the configuration and the database of the base class are
        // still there. After an early return from SetUp the pointer is null and reset() does
        // nothing.
        t.reset();
        if (TConfiguration *config = KLConfiguration()) {
            config->TimesDecimal = savedDecimal;
            config->TimesDecimalDigits = savedDigits;
        }
        ProjectItemWritesDbTest::TearDown();
    }

    // The given rights become the whole set and are not added to the earlier ones: after a call
    // with OthersEdit alone, ItemEdit is gone.
    void rights(std::initializer_list<const char16_t *> held)
    {
        QHash<QString, int> r;
        for (const char16_t *right : held)
            r.insert(QString::fromUtf16(right), 1);
        KLLoadUserRights(r);
    }

    // Searches the nodes anew on each call, so the index is current even after a write has changed
    // the tree. Nodes that are not items are passed over, and a key that is not found gives an
    // invalid index.
    QModelIndex cell(int item, int column)
    {
        for (PVirtualNode n = t->GetFirst(); n; n = t->GetNext(n))
            if (const TProjectItemRec *rec = t->Rec(n); rec && rec->Nodetype == ntpiProjectItem
                                                         && KLSameKey(rec->ProjectItem_Nr, pwItem(item)))
                return t->IndexOfNode(n, column);
        return {};
    }
    // Opens the cell's editor as F2 does; the editor, left open.
    QWidget *open(int item, int column)
    {
        const QModelIndex index = cell(item, column);
        t->setCurrentIndex(index);
        t->edit(index);
        // Null means that the tree refused to edit; the tests read the refusal from this.
        return t->indexWidget(index);
    }
    void cancel(QWidget *editor)
    {
        if (!editor)
            return;
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(editor, &escape);
        // Lets the queued work of closing run, so that the next cell is not opened while the old
        // editor is still going away.
        QApplication::processEvents();
    }
    bool opens(int item, int column)
    {
        QWidget *editor = open(item, column);
        cancel(editor);
        // The pointer is only compared with null, because the editor may already be destroyed
        // after cancel().
        return editor != nullptr;
    }
    // The column name is put into the statement text, since SQL cannot bind names; only the key is
    // a parameter. Callers pass fixed column names.
    QString value(int n, const char *column)
    {
        const StatementLogSection section("fixture");   // the test's own look at the row
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select %1 from projectitems where projectitem_nr = :i").arg(QLatin1String(column)),
            {{QStringLiteral("i"), pwItem(n)}}, false, main);
        return q->Fields(0).AsString();
    }
    double number(int n, const char *column)
    {
        const StatementLogSection section("fixture");   // the test's own look at the row
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select %1 from projectitems where projectitem_nr = :i").arg(QLatin1String(column)),
            {{QStringLiteral("i"), pwItem(n)}}, false, main);
        return q->Fields(0).AsFloat();
    }
    // The time of day is dropped, so a test compares days and does not depend on the moment of the
    // write.
    QDate changedOn(int n)
    {
        const StatementLogSection section("fixture");   // the test's own look at the row
        const auto q = KLDBOpenSQLParams(QStringLiteral("select lastchange from projectitems where projectitem_nr = :i"),
                                         {{QStringLiteral("i"), pwItem(n)}}, false, main);
        return q->Fields(0).AsDateTime().toQDateTime().date();
    }

    std::unique_ptr<TqvKLTreeProjectItems> t;
    bool savedDecimal = false;
    int savedDigits = 0;
};

TEST_F(ProjectItemsTreeEditDb, AnotherEmployeesCellsOpenNoEditorWithoutTheRightAndABookingArchivedItemsNever)
{
    // A name, a quantity and a price stand for different kinds of cells; the refusal must not
    // depend on the kind of editor.
    for (int column : {int(vtcpiProjectItemname), int(vtcpiQuantity), int(vtcpiPriceAccountable)}) {
        EXPECT_TRUE(opens(1, column)) << column;
        EXPECT_FALSE(opens(2, column)) << column;
        EXPECT_FALSE(opens(4, column)) << column;
        // The model itself must deny editing, so the cell stays closed whichever way an editor is
        // asked for.
        EXPECT_FALSE(t->Model()->flags(cell(2, column)).testFlag(Qt::ItemIsEditable)) << column;
    }
    // F2 opens the focused cell
    t->setCurrentIndex(cell(1, vtcpiLocation));
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(t.get(), &f2);
    QWidget *byKey = t->indexWidget(cell(1, vtcpiLocation));
    EXPECT_NE(byKey, nullptr);
    cancel(byKey);
    // the totals and the employee are never edited
    EXPECT_FALSE(opens(1, vtcpiTotalAccountable));
    EXPECT_FALSE(opens(1, vtcpiUsername));
    // the right asked when the editor opens, not when the list was read
    rights({projectitemrights::ItemEdit, projectitemrights::OthersEdit});
    // The list is not read again between the two calls of rights(), so the opened editor shows
    // that the new right counts at once. Item 4 stays closed, because the right to edit others'
    // items does not lift the archive.
    EXPECT_TRUE(opens(2, vtcpiProjectItemname));
    EXPECT_FALSE(opens(4, vtcpiProjectItemname));
    rights({projectitemrights::OthersEdit});
    // OthersEdit does not include ItemEdit: without the latter, Anna cannot even edit her own
    // item.
    EXPECT_FALSE(opens(1, vtcpiProjectItemname));
}

TEST_F(ProjectItemsTreeEditDb, ATextThatDoesNotReadSetsTheMessageOpensTheEditorAgainAndWritesNothing)
{
    struct Case {
        int column;
        const char *text;
        QString message;
    };
    const Case cases[] = {
        {vtcpiQuantity, "abc", QStringLiteral("\"abc\" ist keine gültige Zahl.")},
        {vtcpiItemdate, "x", QStringLiteral("\"x\" ist kein gültiges Datum.")},
    };
    for (const Case &c : cases) {
        const QModelIndex index = cell(1, c.column);
        ASSERT_TRUE(index.isValid());
        t->setCurrentIndex(index);
        // True here does not mean that the value was stored; for a text that cannot be read, the
        // result is found in InputMessage().
        ASSERT_TRUE(t->Model()->setData(index, QString::fromUtf8(c.text), Qt::EditRole));
        EXPECT_EQ(t->InputMessage(), c.message);
        // The editor is looked for only after the pending events have run, because it need not be
        // open again when setData returns.
        QApplication::processEvents();
        QWidget *editor = t->indexWidget(t->currentIndex());
        EXPECT_NE(editor, nullptr) << c.text;
        EXPECT_EQ(t->currentIndex(), index);
        cancel(editor);
        // a new column clears the message
        t->setCurrentIndex(cell(1, vtcpiLocation));
        EXPECT_TRUE(t->InputMessage().isEmpty());
    }
    EXPECT_DOUBLE_EQ(number(1, "quantity"), 1.0);
    // The unchanged day rules out a write that merely stored the old quantity again, which the
    // check of the value alone would miss.
    EXPECT_EQ(changedOn(1), QDate(2024, 3, 1));
    EXPECT_FALSE(t->IsModified());
}

TEST_F(ProjectItemsTreeEditDb, EnterInTheNumberEditorWritesItsValueAndTheCellShowsIt)
{
    // the item is in hours: its quantity has the decimals of the hours
    KLConfiguration()->TimesDecimalDigits = 2;
    auto *spin = qobject_cast<QAbstractSpinBox *>(open(1, vtcpiQuantity));
    // The cast gives null both when no editor opened and when it is of another kind, so this one
    // check covers both.
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->text().trimmed(), QStringLiteral("1,00"));
    // Everything is selected so that the first typed digit replaces "1,00"; otherwise the new
    // digits would be mixed into the old text.
    spin->selectAll();
    // The characters are sent one by one, so the spin box checks each intermediate text, such as
    // "4,", as it does for a user.
    for (const QChar ch : QStringLiteral("4,25")) {
        QKeyEvent key(QEvent::KeyPress, int(ch.unicode()), Qt::NoModifier, QString(ch));
        QApplication::sendEvent(spin, &key);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(spin, &enter);
    QApplication::processEvents();
    // Return has closed the editor, so spin must not be used from here on.
    EXPECT_EQ(t->indexWidget(cell(1, vtcpiQuantity)), nullptr);
    EXPECT_DOUBLE_EQ(number(1, "quantity"), 4.25);
    EXPECT_EQ(changedOn(1), QDate(2024, 3, 14));
    // Only the start is compared, so a unit after the number does not matter.
    EXPECT_TRUE(cell(1, vtcpiQuantity).data().toString().startsWith(QStringLiteral("4,25")))
        << cell(1, vtcpiQuantity).data().toString().toStdString();
    EXPECT_TRUE(t->IsModified());
}

TEST_F(ProjectItemsTreeEditDb, TheQuantityOfTheBillingPeriodItemIsEditedAsItsDurationOrItsDecimalHours)
{
    KLConfiguration()->TimesDecimal = false;
    QWidget *editor = open(3, vtcpiQuantity);
    ASSERT_NE(editor, nullptr);
    // With TimesDecimal off, the duration is edited in a combo box; the same cell gets a spin box
    // once the setting is on. The setting is changed between two openings without reading the list
    // again, so it is asked when the editor is made.
    EXPECT_NE(qobject_cast<QComboBox *>(editor), nullptr);
    cancel(editor);
    KLConfiguration()->TimesDecimal = true;
    KLConfiguration()->TimesDecimalDigits = 2;
    editor = open(3, vtcpiQuantity);
    auto *spin = qobject_cast<QAbstractSpinBox *>(editor);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->text().trimmed(), QStringLiteral("2,50"));
    cancel(editor);
}

TEST_F(ProjectItemsTreeEditDb, ANewSalesPriceMakesTheBillingPeriodItemAPlainItemInTheDatabaseAndTheNode)
{
    KLConfiguration()->TimesDecimal = true;
    KLConfiguration()->TimesDecimalDigits = 2;
    const QModelIndex index = cell(3, vtcpiPriceAccountable);
    ASSERT_TRUE(index.isValid());
    t->setCurrentIndex(index);
    // Only the price is set, yet the quantity, the minutes and the catalog item have to change
    // with it, which the checks below follow first in the database and then in the node.
    ASSERT_TRUE(t->Model()->setData(index, QStringLiteral("95"), Qt::EditRole));
    EXPECT_TRUE(t->InputMessage().isEmpty());
    EXPECT_TRUE(t->IsModified());
    QApplication::processEvents();
    // No editor may come back, in contrast to a text that cannot be read, where the tree opens one
    // again.
    EXPECT_EQ(t->indexWidget(index), nullptr);
    // The 150 minutes have become the quantity, 150 / 60 = 2.5, and the minutes are set to 0 so
    // that the time is not held twice.
    EXPECT_DOUBLE_EQ(number(3, "quantity"), 2.5);
    EXPECT_EQ(number(3, "daterange_minutesneeded"), 0);
    EXPECT_TRUE(KLSameKey(value(3, "catalogitem_nr"), QString::fromUtf16(KLProjectItemsEmptyKey)));
    EXPECT_DOUBLE_EQ(number(3, "price_accountable"), 95.0);
    const TProjectItemRec *rec = t->FindByNr(pwItem(3));
    ASSERT_NE(rec, nullptr);
    EXPECT_FLOAT_EQ(rec->quantity, 2.5f);
    EXPECT_EQ(rec->daterange_minutesneeded, 0);
    // The node holds the price as a whole number with four decimal places: 95 x 10000 = 950000.
    EXPECT_EQ(rec->PriceAccountable.value, 950000);
    EXPECT_TRUE(KLSameKey(rec->catalogitem_nr, QString::fromUtf16(KLProjectItemsEmptyKey)));
    // the cells show the plain item: its hours, not the minutes
    EXPECT_TRUE(cell(3, vtcpiQuantity).data().toString().startsWith(QStringLiteral("2,5")))
        << cell(3, vtcpiQuantity).data().toString().toStdString();
    // 2.5 hours at 95 give 237.5, so the total is reckoned from the new quantity and the new
    // price.
    EXPECT_TRUE(cell(3, vtcpiTotalAccountable).data().toString().startsWith(QStringLiteral("237,5")))
        << cell(3, vtcpiTotalAccountable).data().toString().toStdString();
}

TEST_F(ProjectItemsTreeEditDb, MarkingAccountedThroughTheCommandsHookWritesAndTheRowShowsIt)
{
    const TKLProjectItemsMarkAccountedHook hook = KLProjectItemsMarkAccountedHook().get();
    ASSERT_TRUE(hook);
    // the broadcast reaches the tree as it reaches the open lists of a window
    KLSetOnItemChanged([this](TKLItemType type, const TKLItemChangedReceiver *sender, const QString &data,
                              const QString &key, TKLItemChangedState &state) {
        // The order of the arguments differs: the callback delivers data before key, while
        // ItemChanged takes key before data. Both are strings, so the compiler would not notice a
        // mix-up.
        t->ItemChanged(type, state, key, data, sender);
    });
    t->setCurrentIndex(cell(1, 0));
    // Select without a clearing flag adds the second row; the assertion after it makes sure that
    // the first is still selected.
    t->selectionModel()->select(cell(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_TRUE(t->Selected(t->NodeOfIndex(cell(1, 0))));
    CommandHost host(*t);
    // The hook returns true although one of the two items is refused, so its result does not say
    // that every item was marked.
    ASSERT_TRUE(hook(host, true, true));
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Wollen Sie die 2 Projektleistungen wirklich auf abgerechnet setzen?"));
    // The question counts both selected items; the refusal comes as a second message and names
    // Bert's item, since only ItemEdit is held.
    EXPECT_TRUE(notifier->messages[1].text.contains(QStringLiteral("\"Fremde\"")));
    EXPECT_FALSE(value(1, "date_accounted").isEmpty());
    EXPECT_TRUE(value(2, "date_accounted").isEmpty());
    QApplication::processEvents();
    // The record is looked up by key after the events have run, so the test does not rely on a
    // pointer from before the update.
    const TProjectItemRec *rec = t->FindByNr(pwItem(1));
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->date_accounted.toQDateTime().date(), QDate(2024, 3, 14));
}

} // namespace
} // namespace kl::test::projectitemstreeeditdb
