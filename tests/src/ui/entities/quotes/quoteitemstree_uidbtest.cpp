// The quote items list over the database of quoteitem_testdb.h: a stored
// quote read with its comment rows and summary rows, cells edited in place
// (a refused number reopens the editor and keeps the value), Ctrl+Insert
// asking the catalog picker unless new items are switched off, items from a
// project telling the dialog its client, project and subject, and the
// posting inside the caller's transaction with the VAT switched off.

#include "../quoterules/quoteitem_testdb.h"

#include "kl_fakepickerdialogs.h"
#include "kl_inputevents.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "kl_scopedcurrentuser.h"
#include "kltransaction.h"
#include "quoteitemstree.h"

#include <QAbstractSpinBox>
#include <QDropEvent>
#include <QMimeData>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QElapsedTimer>
#include <QKeyEvent>

namespace kl::test {
namespace {

// Seeds one quote with two items through the database fixture and opens a real, visible list on
// it, so a test can drive the widget with model edits, keys, mouse events and drops. Results are
// checked at three levels: the node texts through rows(), the values in QuoteModel(), and, after a
// posting, the table itself. SetUp inserts the rows before the list reads them, so a test that
// changes the table later must call Read() or send a broadcast to see the change.
class QuoteItemsTreeDb : public QuoteItemDbTest {
protected:
    void SetUp() override
    {
        // A skip or a fatal failure in the base only returns from the base function, so it has to
        // be asked for here. Then t stays null, and the test body does not run.
        QuoteItemDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // total and vat are stored as 0 for both items, so the amounts the tests expect, such as
        // 160,00, are worked out by the list and not read from these columns.
        const QString item = QStringLiteral(
            "insert into quoteitems (quoteitem_nr, quote_nr, itemdate, itemtext, itemunit_nr, catalogitem_nr, "
            "itemcategory_nr, itemtype, discountpercentage, discountprice, catalogitemnumber, isproject, quantity, "
            "price, total, vat, vatpercentage, orderpos, comment, date_created, creator_nr, lastchange) "
            "values (?, ?, :now, ?, ?, ?, ?, ?, 0, 0, 0, 0, ?, ?, 0, 0, ?, ?, ?, :now, ?, :utcnow)");
        const QString none = QString::fromUtf16(KLQuoteItemNoneKey);
        // 2 hours at 80 make 160. The comment gives this item a comment row of its own beneath it.
        exec(item, {qiItem(1), kQiQuote, QStringLiteral("Planung"), kQiHours, none, kQiServices, 0, 2.0, 80.0, 19.0, 1,
                    QStringLiteral("mit Skizzen"), kQiAnna});
        // 3 pieces at 10 make 30. The null comment means no comment row, and the rate -1 tests the
        // fallback to the default rate.
        exec(item, {qiItem(2), kQiQuote, QStringLiteral("Material"), kQiPieces, none, kQiServices, 0, 3.0, 10.0, -1.0, 2,
                    QVariant(QMetaType::fromType<QString>()), kQiAnna});
        t = std::make_unique<TqvKLTreeQuoteItems>();
        t->SetConnection(main);
        t->SetEnv(env());
        // The quote and client keys, like the connection and the environment, have to be set
        // before Read(), which loads the items of this quote.
        t->SetMasterQuote_Nr(kQiQuote);
        t->SetMasterClient_Nr(kQiClient);
        t->resize(1100, 400);
        // The list is shown at a fixed size because tests click and drop at positions taken from
        // visualRect().
        t->show();
        ASSERT_TRUE(t->Read());
    }

    void TearDown() override
    {
        // The list goes before the base fixture is torn down, since it was given that fixture's
        // connection. After a skipped SetUp the pointer is null and reset() does nothing.
        t.reset();
        QuoteItemDbTest::TearDown();
    }

    // The shown rows: the texts of "Pos.", "Bezeichnung", "Preis" and "Betrag".
    QStringList rows() const
    {
        QStringList lines;
        // The walk takes in comment and summary rows too. A comment row has a blank as its
        // position, and a summary row has its label in the price column, as in "||Summe:|190,00".
        for (PVirtualNode n = t->GetFirst(); n; n = t->GetNext(n))
            lines << QStringLiteral("%1|%2|%3|%4")
                         .arg(t->NodeText(n, qicPos), t->NodeText(n, qicItemtext), t->NodeText(n, qicPrice),
                              t->NodeText(n, qicTotal));
        return lines;
    }
    QModelIndex cell(int item, int column) const
    {
        // Finds the row by its key and not by its position, so it still hits the right item after
        // a move or a regrouping. Callers ask again after each change instead of keeping the
        // index. An unknown item gives an invalid index.
        for (PVirtualNode n = t->GetFirst(); n; n = t->GetNext(n))
            if (TqvKLCustomTree::NodeKey(n).compare(qiItem(item), Qt::CaseInsensitive) == 0)
                return t->IndexOfNode(n, column);
        return {};
    }
    // Waits (events handled) until the condition holds or 5 seconds passed.
    static bool waitFor(const std::function<bool()> &condition)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition() && timer.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        // Asked once more after the loop, so a condition met by the last round of events still
        // counts although the time is up.
        return condition();
    }

    std::unique_ptr<TqvKLTreeQuoteItems> t;
};

TEST_F(QuoteItemsTreeDb, AStoredQuoteIsShownWithCommentAndSummaryRows)
{
    // 160 + 30 = 190 net, 19 % of that is 36,10, and together they make 226,10. The VAT covers
    // both items, which holds only if the stored -1 counts as 19.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1|Planung|80,00|160,00"), QStringLiteral(" |mit Skizzen||"),
                                   QStringLiteral("2|Material|10,00|30,00"), QStringLiteral("||Summe:|190,00"),
                                   QStringLiteral("||MwSt.|+36,10"), QStringLiteral("||Gesamt:|226,10")}));
    // Count() counts items only: 2, although six rows are shown. TotalPrice() is the net sum
    // without VAT.
    EXPECT_EQ(t->Count(), 2);
    EXPECT_EQ(t->TotalPrice(), CurrencyFromDouble(190));
    EXPECT_FALSE(t->IsQuoteItemsModified());
    // the stored rate -1 is the default rate
    EXPECT_EQ(t->QuoteModel().Items()[1].vatpercentage, 19.0);
}

TEST_F(QuoteItemsTreeDb, ARefusedNumberKeepsTheValueAndOpensTheEditorAgain)
{
    int modified = 0;
    QObject::connect(t.get(), &TqvKLTreeQuoteItems::OnModifiedChanged, [&modified](bool) { ++modified; });
    // setData() returns true for the refused text as well, so its result does not tell whether the
    // number was taken. InputMessage() and the unchanged quantity do.
    ASSERT_TRUE(t->Model()->setData(cell(2, qicQuantity), QStringLiteral("abc"), Qt::EditRole));
    EXPECT_EQ(t->InputMessage(), QStringLiteral("\"abc\" ist keine gültige Zahl."));
    EXPECT_EQ(t->QuoteModel().Items()[1].quantity, 3.0);
    // The editor comes back only once events are handled, hence the wait. The index is looked up
    // anew in each round.
    EXPECT_TRUE(waitFor([this] { return t->indexWidget(cell(2, qicQuantity)) != nullptr; }));
    EXPECT_EQ(t->currentIndex(), cell(2, qicQuantity));
    EXPECT_EQ(modified, 0);

    // The comma is the decimal separator: 2,5 × 10 = 25, and 160 + 25 = 185. A number that is
    // taken also clears the message left by the refused one.
    ASSERT_TRUE(t->Model()->setData(cell(2, qicQuantity), QStringLiteral("2,5"), Qt::EditRole));
    EXPECT_EQ(t->InputMessage(), QString());
    EXPECT_EQ(t->TotalPrice(), CurrencyFromDouble(185));
    // Row 3 is "Summe:", after "Planung", its comment and "Material". The summary follows the edit
    // without another Read().
    EXPECT_EQ(rows().at(3), QStringLiteral("||Summe:|185,00"));
    EXPECT_TRUE(t->IsQuoteItemsModified());
    // One accepted edit gives one signal; the refused one before it gave none.
    EXPECT_EQ(modified, 1);
}

TEST_F(QuoteItemsTreeDb, ATypedCatalogNumberFillsTheItemAndShowsItsComment)
{
    ASSERT_TRUE(t->Model()->setData(cell(2, qicCatalogNumber), QStringLiteral("5"), Qt::EditRole));
    // The comment row of the catalog item appears only after events are handled. On failure all
    // rows are printed, one to a line.
    EXPECT_TRUE(waitFor([this] { return rows().contains(QStringLiteral(" |Monatlich||")); })) << rows().join(u'\n').toStdString();
    // The amount is 60 and not 3 × 120 = 360, so the catalog entry replaces more than the text and
    // the price of the old item. The new sum is 160 + 60 = 220.
    EXPECT_EQ(rows().at(2), QStringLiteral("2|Wartung|120,00|60,00"));
    EXPECT_EQ(t->TotalPrice(), CurrencyFromDouble(220));
}

TEST_F(QuoteItemsTreeDb, CtrlInsertAsksTheCatalogUnlessNewItemsAreOff)
{
    FakePickerDialogs pickers;
    pickers.catalogItems.answer = true;
    // The fake picker answers at once with this item, so no dialog blocks the test, and it records
    // its calls for the checks below.
    pickers.catalogItems.choose = [](TKLCatalogItemsSelectArgs &a) { a.catalogitem_nr = kQiWartung; };
    t->setFocus();
    t->setCurrentIndex(cell(1, qicItemtext));
    const auto ctrlInsert = [this] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Insert, Qt::ControlModifier);
        QApplication::sendEvent(t.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Insert, Qt::ControlModifier);
        QApplication::sendEvent(t.get(), &release);
    };
    t->SetOption(klopActionDisabledNew, true);
    ctrlInsert();
    // With new items switched off the picker must not even be asked; an unchanged count alone
    // would not show that.
    EXPECT_TRUE(pickers.catalogItems.calls.isEmpty());
    EXPECT_EQ(t->Count(), 2);

    t->SetOption(klopActionDisabledNew, false);
    ctrlInsert();
    // The size covers both key strokes of the test, so the press and release of the second one
    // together ask exactly once.
    ASSERT_EQ(pickers.catalogItems.calls.size(), 1);
    EXPECT_TRUE(pickers.catalogItems.calls[0].multiSelect);
    EXPECT_EQ(t->Count(), 3);
    // the new item goes after the focused one
    EXPECT_EQ(t->QuoteModel().Items()[1].itemtext, QStringLiteral("Wartung"));
    EXPECT_TRUE(t->IsQuoteItemsModified());
}

TEST_F(QuoteItemsTreeDb, ItemsFromAProjectTellTheClientTheProjectAndTheSubject)
{
    FakePickerDialogs pickers;
    pickers.project.answer = true;
    pickers.project.choose = [](TKLProjectPickerArgs &a) { a.project_nr = kQiWebsite; };
    QStringList client, project, title;
    QObject::connect(t.get(), &TqvKLTreeQuoteItems::OnChangeClientInternal, [&client](const QString &k) { client << k; });
    QObject::connect(t.get(), &TqvKLTreeQuoteItems::OnChangeProjectInternal, [&project](const QString &k) { project << k; });
    QObject::connect(t.get(), &TqvKLTreeQuoteItems::OnChangeQuoteTitle, [&title](const QString &k) { title << k; });
    QString key;
    t->ExecuteActionNewFromProject(key);
    ASSERT_EQ(pickers.project.calls.size(), 1);
    EXPECT_EQ(pickers.project.calls[0].title, QStringLiteral("Angebot aus bestehendem Projekt erstellen"));
    // The two stored items stay and the project adds three.
    EXPECT_EQ(t->Count(), 5);
    ASSERT_EQ(client.size(), 1);
    // Keys can differ in letter case, so the client is compared in upper case. The size checks
    // before each comparison make sure that each signal came exactly once.
    EXPECT_EQ(client[0].toUpper(), kQiClient.toUpper());
    ASSERT_EQ(project.size(), 1);
    EXPECT_EQ(project[0], kQiWebsite);
    ASSERT_EQ(title.size(), 1);
    EXPECT_EQ(title[0], QStringLiteral("Website"));
}

TEST_F(QuoteItemsTreeDb, PostingWithoutVATDropsTheVATRowAndStoresTheRateZero)
{
    t->SetShowVAT(false);
    EXPECT_FALSE(rows().contains(QStringLiteral("||MwSt.|+36,10")));
    // Six rows less the VAT row. The count is needed because the check before it would also pass
    // if the row were still there with another amount.
    EXPECT_EQ(rows().size(), 5);
    TKLQuoteItemsPostResult result;
    {
        // PostQuoteItems() runs inside a transaction that the caller opens and commits. The block
        // ends the transaction before the list is told of the result.
        TKLTransaction txn(*main);
        result = t->PostQuoteItems();
        txn.commit();
    }
    // To be called only after the commit, with the result of the posting. Afterwards the list no
    // longer counts as modified.
    t->PostingCommitted(result);
    // The items were stored with the rates 19 and -1, so finding 0 in both shows that both were
    // written. The vat column was 0 from the start and proves less.
    EXPECT_EQ(count(QStringLiteral("select count(*) from quoteitems where quote_nr = :q and storniert is null "
                                   "and vatpercentage = 0 and vat = 0"),
                    {{QStringLiteral("q"), kQiQuote}}),
              2);
    EXPECT_FALSE(t->IsQuoteItemsModified());
}

TEST_F(QuoteItemsTreeDb, ALockedQuoteKeepsItsItemsAsTheyAre)
{
    t->SetReadOnly(true);
    EXPECT_FALSE(t->Model()->canEditHook(t->NodeOfIndex(cell(1, qicQuantity)), qicQuantity));
    // Writes to the model directly, past the question whether the cell may be edited, so the lock
    // has to hold here too.
    t->Model()->setData(cell(1, qicQuantity), QStringLiteral("7"), Qt::EditRole);
    EXPECT_EQ(t->QuoteModel().Items()[0].quantity, 2.0);
    QString key;
    EXPECT_FALSE(t->ExecuteActionNew(key));
    t->setCurrentIndex(cell(1, qicItemtext));
    EXPECT_FALSE(t->ExecuteActionDelete(QString()));
    // The menu commands must be off as well, since they are another way to the actions refused
    // above.
    for (int command : {pmcqiNew, pmcqiDelete, pmcqiDuplicate, pmcqiOrderPosDown})
        EXPECT_FALSE(t->CheckEnabled(command)) << command;
    EXPECT_EQ(t->Count(), 2);
    EXPECT_FALSE(t->IsQuoteItemsModified());
}

TEST_F(QuoteItemsTreeDb, BroadcastsOfQuoteItemsReadOrRemoveTheirRow)
{
    // Changes the price behind the list's back: 3 × 20 = 60 makes the sum 220, but the list shows
    // 190 until a broadcast makes it read the item.
    exec(QStringLiteral("update quoteitems set price = 20 where quoteitem_nr = ?"), {qiItem(2)});
    struct Case {
        TKLItemChangedState state;
        TKLItemType type;
        int count;
        double total;
    };
    // The cases build on one another in the same list, so their order matters: 190 stays for the
    // two that do nothing, then 160 + 60 = 220, then 160 once "Material" is gone. The deletion
    // only takes the row out of the list; the table still holds it.
    const QList<Case> cases{
        {klicsUpdateAndSelect, klitQuote, 2, 190},      // another item type: nothing
        {klicsHandled, klitQuoteItem, 2, 190},
        {klicsRereadItem, klitQuoteItem, 2, 220},       // the new price read
        {klicsDelete, klitQuoteItem, 1, 160},
    };
    for (const Case &c : cases) {
        TKLItemChangedState state = c.state;
        t->ItemChanged(c.type, state, qiItem(2), QString(), nullptr);
        EXPECT_EQ(t->Count(), c.count) << int(c.state);
        EXPECT_EQ(t->TotalPrice(), CurrencyFromDouble(c.total)) << int(c.state);
    }
}

TEST_F(QuoteItemsTreeDb, ThePrintColumnsFollowThePriceRightAndTheRoundMode)
{
    struct Case {
        bool prices;
        TKLInvoiceRoundMode mode;
        QString hidden;
    };
    // The hidden names are compared as one string, so they must stand in the order in which the
    // columns are generated. Without the price right the price, sum and VAT amount go; rounding
    // the total hides the VAT rate and amount.
    const QList<Case> cases{
        {true, klivrmRoundItems, QStringLiteral("memDiscountPriceCol")},   // hidden at first
        {false, klivrmRoundItems, QStringLiteral("memDiscountPriceCol,memPriceCol,memPriceSumCol,memVATPriceCol")},
        {true, klivrmRoundTotal, QStringLiteral("memDiscountPriceCol,memVATPercentageCol,memVATPriceCol")},
    };
    for (const Case &c : cases) {
        TKLQuoteItemsEnv e = env(c.prices);
        e.roundMode = c.mode;
        // The environment is set before the user settings are read, because both the price right
        // and the round mode decide which columns come out hidden.
        t->SetEnv(e);
        t->ReadUserparams(0);
        QStringList hidden;
        for (const QString &line : t->GenerateColumnParams())
            if (line.endsWith(QStringLiteral("=false")))
                hidden << line.section(u'_', 0, 0);
        EXPECT_EQ(hidden.join(u','), c.hidden);
        // Hidden columns are still listed with "=false", so the number of lines is the same in
        // every case.
        EXPECT_EQ(t->GenerateColumnParams().size(), 10);
        EXPECT_TRUE(t->GetPrintColumnSettingsAsString().startsWith(QStringLiteral("memItemPosCol_Visible=true\r\n")));
        // Starts as apNormal, so apHidden can only come from the call.
        TAddPopupItemType offer = apNormal;
        t->pmAddHeaderPopupItem(nullptr, qicTotal, offer);
        EXPECT_EQ(offer, c.prices ? apNormal : apHidden);
    }
}

// The items in the order the list shows them.
QStringList itemTexts(const TqvKLTreeQuoteItems &t)
{
    QStringList texts;
    // Reads the model and not the rows, so comment and summary rows do not appear.
    for (const TQuoteItemValues &item : t.QuoteModel().Items())
        texts << item.itemtext;
    return texts;
}

// The entry of the menu (a submenu's entries through "Sub|Entry").
QAction *menuEntry(QMenu &menu, const QString &path)
{
    // Goes down one menu for each part of the path. For "&Gruppierung|Kategorie" the first part
    // moves to the submenu and the second returns the entry found there. Texts are compared
    // exactly, with the "&" of the shortcut, and each part before the last must name an entry that
    // has a submenu.
    QMenu *at = &menu;
    const QStringList parts = path.split(u'|');
    for (int i = 0; i < parts.size(); ++i)
        for (QAction *a : at->actions()) {
            if (a->text() != parts[i])
                continue;
            if (i == parts.size() - 1)
                return a;
            at = a->menu();
            break;
        }
    return nullptr;
}

// A list without tool bar offers the grouping in its menu; the grouping
// orders the next reading (on every server: the category, the month of the
// item date), is stored for the user and read back by the next list, and
// the stored date filter leaves out the items of other months.
TEST_F(QuoteItemsTreeDb, TheGroupingOfTheMenuOrdersTheNextReadingAndIsKeptWithTheDateFilter)
{
    // The settings go to a store in memory that the test can read and write itself. They are kept
    // per user, so a current user is set too.
    TqvMemIniFile store;
    ScopedKLUserParams params(&store);
    ScopedCurrentUser user{kQiAnna};
    const QString none = QString::fromUtf16(KLQuoteItemNoneKey);
    // The three items now have three different categories, and their sorted order differs from the
    // order of their positions.
    exec(QStringLiteral("update quoteitems set itemcategory_nr = '{9798A0AB-6860-4F5F-8B10-7BBAC4A1986B}' "
                        "where quoteitem_nr = ?"),
         {qiItem(1)});
    // The third item is dated in May 2026, while the other two carry the fixture's current time.
    // That sets it apart for the month grouping and the date filter.
    exec(QStringLiteral("insert into quoteitems (quoteitem_nr, quote_nr, itemdate, itemtext, itemunit_nr, catalogitem_nr, "
                        "itemcategory_nr, itemtype, discountpercentage, discountprice, catalogitemnumber, isproject, "
                        "quantity, price, total, vat, vatpercentage, orderpos, date_created, creator_nr, lastchange) "
                        "values (?, ?, ?, 'Anfahrt', ?, ?, '{2B645A71-E62F-4CF1-9C50-85FFB7EA30FB}', 0, 0, 0, 0, 0, "
                        "1, 45, 0, 0, 19, 3, :now, ?, :utcnow)"),
         {qiItem(3), kQiQuote, localAt(2026, 5, 20, 9, 0), kQiPieces, none, kQiAnna});
    // The second list below gets the same GUID, which is how it finds the settings stored by this
    // one.
    t->SetTreeGUID(QStringLiteral("{92000000-0000-4000-8000-00000000A001}"));
    ASSERT_TRUE(t->Read());
    EXPECT_EQ(itemTexts(*t), (QStringList{QStringLiteral("Planung"), QStringLiteral("Material"), QStringLiteral("Anfahrt")}));

    QMenu menu;
    t->FillPopupMenu(&menu);
    QAction *category = menuEntry(menu, QStringLiteral("&Gruppierung|Kategorie"));
    ASSERT_NE(category, nullptr);
    EXPECT_FALSE(category->isChecked());
    ASSERT_TRUE(menuEntry(menu, QStringLiteral("&Gruppierung|&Keine"))->isChecked());
    category->trigger();
    EXPECT_TRUE(t->QuoteModel().GroupByCategory);
    EXPECT_TRUE(t->IsQuoteItemsModified());
    // the rows wait for the next reading
    EXPECT_EQ(itemTexts(*t).first(), QStringLiteral("Planung"));
    ASSERT_TRUE(t->Read());
    // "Dienstleistungen", "Pauschalen", "Zeiten"
    EXPECT_EQ(itemTexts(*t), (QStringList{QStringLiteral("Material"), QStringLiteral("Anfahrt"), QStringLiteral("Planung")}));
    // Positions are numbered anew in the grouped order: "Material" is stored with position 2 and
    // now comes first.
    EXPECT_EQ(t->QuoteModel().Items()[0].orderpos_intern, 1);
    // A fresh menu is filled because the check marks are set when the entries are made.
    QMenu again;
    t->FillPopupMenu(&again);
    EXPECT_TRUE(menuEntry(again, QStringLiteral("&Gruppierung|Kategorie"))->isChecked());
    // Month and category are separate settings: choosing the month leaves the category grouping
    // on, so both apply in the next reading.
    menuEntry(again, QStringLiteral("&Gruppierung|Monat/Jahr"))->trigger();
    EXPECT_EQ(t->QuoteModel().GroupBy, klgbqiMonth);
    ASSERT_TRUE(t->Read());
    // May before June, then by category
    EXPECT_EQ(itemTexts(*t), (QStringList{QStringLiteral("Anfahrt"), QStringLiteral("Material"), QStringLiteral("Planung")}));

    const QString section = t->UserparamsSection(0);
    // Both values are in the store already, though the quote was never posted.
    EXPECT_EQ(store.ReadString(section, QStringLiteral("GroupBy"), QString()), QStringLiteral("3"));
    EXPECT_EQ(store.ReadString(section, QStringLiteral("GroupByCategory"), QString()), QStringLiteral("1"));
    // the next list of the same settings: the grouping and a stored date filter
    store.WriteString(section, QStringLiteral("FilterDate"), QString::number(int(klfdDateThisMonth)));
    // Only keys, environment and GUID are set here; grouping and filter must come from the store.
    // "Anfahrt" of May drops out, and the other two keep their category order.
    TqvKLTreeQuoteItems next;
    next.SetConnection(main);
    next.SetEnv(env());
    next.SetTreeGUID(t->TreeGUID());
    next.SetMasterQuote_Nr(kQiQuote);
    next.SetMasterClient_Nr(kQiClient);
    ASSERT_TRUE(next.Read());
    EXPECT_EQ(next.QuoteModel().GroupBy, klgbqiMonth);
    EXPECT_TRUE(next.QuoteModel().GroupByCategory);
    EXPECT_EQ(next.QuoteModel().FilterDate(), klfdDateThisMonth);
    EXPECT_EQ(itemTexts(next), (QStringList{QStringLiteral("Material"), QStringLiteral("Planung")}));
}

// The number cells open a number editor at the item's value; typing and
// Enter take the number.
TEST_F(QuoteItemsTreeDb, ANumberCellOpensANumberEditorAtTheItemsValue)
{
    struct Case {
        int column;
        QString shown;
        QString typed;
    };
    // The rate opens at 19,00 although -1 is stored: the editor starts from the value in use.
    const Case cases[] = {
        {qicQuantity, QStringLiteral("3,00"), QStringLiteral("4")},
        {qicPrice, QStringLiteral("10,00"), QStringLiteral("12,5")},
        {qicDiscountPercent, QStringLiteral("0,00"), QStringLiteral("10")},
        {qicVATPercent, QStringLiteral("19,00"), QStringLiteral("7")},
    };
    for (const Case &c : cases) {
        const QModelIndex index = cell(2, c.column);
        ASSERT_TRUE(index.isValid());
        const QRect r = t->visualRect(index);
        // The full sequence of a double click as Qt delivers it. The editor must be there right
        // after it, without waiting.
        test::sendMouse(t->viewport(), QEvent::MouseButtonPress, r.center());
        test::sendMouse(t->viewport(), QEvent::MouseButtonRelease, r.center());
        test::sendMouse(t->viewport(), QEvent::MouseButtonDblClick, r.center());
        test::sendMouse(t->viewport(), QEvent::MouseButtonRelease, r.center());
        auto *spin = qobject_cast<QAbstractSpinBox *>(t->indexWidget(index));
        ASSERT_NE(spin, nullptr) << "column " << c.column;
        EXPECT_EQ(spin->text(), c.shown) << c.column;
        QLineEdit *edit = spin->findChild<QLineEdit *>();
        // Everything is selected first so that the typed digits replace the old number instead of
        // being added to it.
        edit->selectAll();
        for (const QChar ch : c.typed)
            test::keyClick(edit, int(ch.toUpper().unicode()), Qt::NoModifier, QString(ch));
        test::keyClick(edit, Qt::Key_Return);
        // Lets the closing of this editor finish before the next cell is opened.
        QApplication::processEvents();
    }
    const TQuoteItemValues &material = t->QuoteModel().Items()[1];
    EXPECT_EQ(material.quantity, 4.0);
    EXPECT_EQ(material.price, CurrencyFromDouble(12.5));
    EXPECT_EQ(material.discountpercentage, 10.0);
    EXPECT_EQ(material.vatpercentage, 7.0);
    // 4 × 12,5 = 50, less 10 % discount = 45. The VAT rate does not enter the item's total.
    EXPECT_EQ(material.total, CurrencyFromDouble(45));
    EXPECT_TRUE(t->IsQuoteItemsModified());
}

// Ctrl+K edits the comment, Ctrl+O and Ctrl+U move as the menu says; a
// comment the user closed stays closed over the move; the keyboard and a
// click pass over the summary rows.
TEST_F(QuoteItemsTreeDb, TheMenusKeysWorkAClosedCommentStaysClosedAndSummaryRowsTakeNoFocus)
{
    QStringList asked;
    // Stands in for the input dialog: it records the caption and the text offered, puts in the new
    // comment and returns true for OK. The item had no comment, so nothing follows the colon in
    // the record.
    t->TextInput = [&asked](const QString &caption, const QString &, QString &text, bool) {
        asked << caption + u':' + text;
        text = QStringLiteral("zwei Lieferungen");
        return true;
    };
    t->setFocus();
    t->setCurrentIndex(cell(2, qicItemtext));
    t->SetSelectedQuoteitem_nr(qiItem(2));
    test::keyClick(t.get(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Kommentar eingeben:")}));
    EXPECT_EQ(t->QuoteModel().Items()[1].comment, QStringLiteral("zwei Lieferungen"));
    test::keyClick(t.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(itemTexts(*t), (QStringList{QStringLiteral("Material"), QStringLiteral("Planung")}));
    // "Planung" closed by its arrow key stays closed when "Material" moves back
    t->setCurrentIndex(cell(1, qicItemtext));
    test::keyClick(t.get(), Qt::Key_Left);
    // Looks the item up on each call, since the moves change its place. Column 0 is used because a
    // tree keeps its expanded state there.
    const auto expanded = [this](int item) { return t->isExpanded(cell(item, 0)); };
    ASSERT_FALSE(expanded(1));
    t->SetSelectedQuoteitem_nr(qiItem(2));
    test::keyClick(t.get(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(itemTexts(*t), (QStringList{QStringLiteral("Planung"), QStringLiteral("Material")}));
    EXPECT_FALSE(expanded(1));
    // "Material" has had a comment row since Ctrl+K. It stays open, so the move keeps the state of
    // each item and does not simply close them all.
    EXPECT_TRUE(expanded(2));
    EXPECT_TRUE(t->rootIsDecorated());

    // End goes to the last item's comment row, not to "Gesamt:"
    test::keyClick(t.get(), Qt::Key_End);
    EXPECT_EQ(t->SelectedQuoteitem_nr(), qiItem(2));
    // The next row down would be "Summe:", so the selection has to stay where it is.
    test::keyClick(t.get(), Qt::Key_Down);
    EXPECT_EQ(t->SelectedQuoteitem_nr(), qiItem(2));
    // a click on "Summe:" changes nothing
    PVirtualNode sum = nullptr;
    // The summary row is found by its label, as cell() finds only rows with an item's key.
    for (PVirtualNode n = t->GetFirst(); n; n = t->GetNext(n))
        if (t->NodeText(n, qicPrice) == QStringLiteral("Summe:"))
            sum = n;
    ASSERT_NE(sum, nullptr);
    test::mouseClick(t->viewport(), t->visualRect(t->IndexOfNode(sum, qicPrice)).center());
    EXPECT_EQ(t->SelectedQuoteitem_nr(), qiItem(2));
    EXPECT_FALSE(t->Selected(sum));
}

// Items are dragged within the list: dropped on the upper half of another
// they go before it.
TEST_F(QuoteItemsTreeDb, DraggedItemsDropBeforeOrAfterTheItemDroppedOn)
{
    // The selection decides which rows DraggedRowsMime() packs.
    t->SetSelectedQuoteitem_nr(qiItem(2));
    // The test owns the data. The drag events only point to it, so it has to outlive them.
    std::unique_ptr<QMimeData> data(t->DraggedRowsMime());
    ASSERT_NE(data, nullptr);
    const QRect target = t->visualRect(cell(1, qicItemtext));
    // Two pixels below the top edge is in the upper half of "Planung", so the dragged item goes
    // before it.
    const QPoint at(target.center().x(), target.top() + 2);
    QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    // Enter, move and drop are sent to the viewport in the order of a real drag. Qt sends no moves
    // to a widget that refuses the enter, so each step must be accepted before the next.
    QApplication::sendEvent(t->viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDragMoveEvent move(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(t->viewport(), &move);
    ASSERT_TRUE(move.isAccepted());
    QDropEvent drop(QPointF(at), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(t->viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(itemTexts(*t), (QStringList{QStringLiteral("Material"), QStringLiteral("Planung")}));
    // The drop numbers the positions anew, and the shown "Pos." follows at once without a reading.
    EXPECT_EQ(t->QuoteModel().Items()[0].orderpos_intern, 1);
    EXPECT_TRUE(t->IsQuoteItemsModified());
    EXPECT_EQ(rows().at(0), QStringLiteral("1|Material|10,00|30,00"));
    // a drag that is not of this list is refused
    QMimeData plain;
    // The text is the name of an item in the list, yet plain text is refused already on entering.
    plain.setText(QStringLiteral("Planung"));
    QDragEnterEvent foreign(at, Qt::MoveAction, &plain, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(t->viewport(), &foreign);
    EXPECT_FALSE(foreign.isAccepted());
}

} // namespace
} // namespace kl::test
