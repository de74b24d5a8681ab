/*
 * Checks what the cell editors of the tree do with keys, start values and changed texts. A table
 * test covers the pure key decision first; the fixture then builds an active window with a tree of
 * two nodes and one edit link per column. The tests open an editor with open(), send keys to
 * whatever has the focus with press(), and compare the node's text, the focus and the number of
 * model writes. The SQL combo link is tested on a combo box alone, without tree or database.
 */
#include "kl_celleditors.h"

#include "klcustomtree.h"

#include "fakevisibilityuser.h"
#include "signedinuser.h"

#include "kl_sendkeys.h"
#include "kl_sqlcombobox.h"
#include "kl_testsupport.h"
#include "kl_widgettest.h"
#include "kluserparams.h"
#include "qvmeminifile.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace kl;

namespace {

// The editing keys: what each key does in which situation.
TEST(CellEditKeys, ActionTable)
{
    using A = TKLCellEditKeyAction;
    // Each state names just the field that departs from the defaults. By default the tree is
    // editing, no list is dropped down and the up and down keys are forwarded.
    const TKLCellEditKeyState forward{};
    const TKLCellEditKeyState stay{.forwardUpDownKeyToTree = false};
    const TKLCellEditKeyState dropped{.listDroppedDown = true};
    const TKLCellEditKeyState notEditing{.treeEditing = false};
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        TKLCellEditKeyState state;
        A expected;
    };
    // Enter with the keypad modifier counts as plain Enter, while Ctrl, Shift or Alt leave the key
    // to the control. Escape and F3 are paired with the stay state to show that the flag affects
    // the arrow keys and not them. Tab ends an edit only while the tree is editing.
    const Case cases[] = {
        {Qt::Key_Return, Qt::NoModifier, forward, A::End},
        {Qt::Key_Enter, Qt::KeypadModifier, forward, A::End},
        {Qt::Key_Return, Qt::ControlModifier, forward, A::Control},
        {Qt::Key_Return, Qt::ShiftModifier, forward, A::Control},
        {Qt::Key_Return, Qt::AltModifier, forward, A::Control},
        {Qt::Key_Escape, Qt::NoModifier, stay, A::Cancel},
        {Qt::Key_Tab, Qt::NoModifier, forward, A::EndAndSend},
        {Qt::Key_Tab, Qt::NoModifier, notEditing, A::Control},
        {Qt::Key_F3, Qt::NoModifier, stay, A::EndAndSend},
        {Qt::Key_Down, Qt::NoModifier, forward, A::SendToTree},
        {Qt::Key_Up, Qt::KeypadModifier, forward, A::SendToTree},
        {Qt::Key_Down, Qt::NoModifier, stay, A::Control},
        {Qt::Key_Down, Qt::NoModifier, dropped, A::Control},
        {Qt::Key_Down, Qt::ControlModifier, forward, A::Control},
        {Qt::Key_Left, Qt::NoModifier, forward, A::Control},
        {Qt::Key_A, Qt::NoModifier, forward, A::Control},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLCellEditKeyAction(c.key, c.modifiers, c.state), c.expected)
            << "key " << c.key << " modifiers " << int(c.modifiers);
}

// The columns of the test tree, one per kind of editor.
enum Col { cText, cNumber, cDate, cTime, cDuration, cButton, cCombo, cYesNo, cCount };

class EditTree : public TqvKLCustomTree {
public:
    explicit EditTree(QWidget *parent = nullptr) : TqvKLCustomTree(parent)
    {
        SetVisibilityEnv(test::PlainUserEnv());
    }
    void CreateHeader() override
    {
        TqvKLCustomTree::CreateHeader();
        // The captions have to stay in the order of Col, since the tests use its values as column
        // numbers.
        for (const char *caption : {"Text", "Nummer", "Datum", "Zeit", "Dauer", "Knopf", "Auswahl", "JN"})
            AddColumn(QString::fromUtf8(caption), 90, 10, -1, true);
    }
};

class CellEditorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // a user's store is never empty: the trees read and write only a filled one
        store.WriteString(QStringLiteral("Config"), QStringLiteral("TreeFontScale"), QStringLiteral("1"));
        tree = new EditTree(&window);
        layout->addWidget(tree);
        tree->SetTreeGUID(QStringLiteral("G"));
        tree->Initialize(0);
        // The links are set after Initialize, when the columns exist. They are created with new
        // and handed over; the number test below checks that a replaced one is deleted.
        KLSetCellEditLink(tree, cText, new TqvKLButtonPropertyEditLink(gsEllipsis, nullptr));
        // Start values such as 42 here, noon for the time and index 1 for the combo differ from
        // the cells' texts, so a test can see which of the two the editor shows.
        KLSetCellEditLink(tree, cNumber, new TqvKLNumberPropertyEditLink(42));
        KLSetCellEditLink(tree, cDate, new TqvKLDatePropertyEditLink());
        KLSetCellEditLink(tree, cTime, new TqvKLTimePropertyEditLink(TDateTime(0.5)));
        KLSetCellEditLink(tree, cDuration, new TqvKLDurationPropertyEditLink(90));
        KLSetCellEditLink(tree, cButton, new TqvKLButtonPropertyEditLink(gsEllipsis, nullptr));
        KLSetCellEditLink(tree, cCombo,
                          new TqvKLComboPropertyEditLink(QStringLiteral("rot,grün,blau"), false, 1, false));
        KLSetCellEditLink(tree, cYesNo, new TqvKLBooleanPropertyEditLink());
        first = tree->AddNode(nullptr, QStringLiteral("{A}"), 0,
                              {QStringLiteral("Alt"), QStringLiteral("1"), QStringLiteral("05.03.2026"),
                               QStringLiteral("08:00"), QStringLiteral("1:30"), QStringLiteral("Knopf"),
                               QStringLiteral("blau"), QStringLiteral("N")});
        second = tree->AddNode(nullptr, QStringLiteral("{B}"), 0, {QStringLiteral("Neu")});
        tree->SetFocusedNode(first);
        window.resize(800, 200);
        window.show();
        window.activateWindow();
        QApplication::processEvents();
        // Without an active window there is no focus widget, and open() and press() would have
        // nothing to work on. The fixture therefore stops here instead of letting every test fail
        // later.
        ASSERT_TRUE(window.isActiveWindow());
        tree->setFocus();
        // Connected last, so that filling the nodes above is not counted as a write.
        QObject::connect(tree->Model(), &QAbstractItemModel::dataChanged, [this] { ++writes; });
    }
    // Opens the editor of the first node's cell; the focused editor control.
    QWidget *open(int column)
    {
        tree->edit(tree->Model()->indexOf(first, column));
        QApplication::processEvents();
        // Null when no editor came up, so callers check the result before they use it.
        return KLViewIsEditing(tree) ? QApplication::focusWidget() : nullptr;
    }

    // The key goes where the keyboard would send it; posted keys are delivered.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = {})
    {
        QWidget *target = QApplication::focusWidget();
        // A failed assertion leaves just this helper, not the test that called it.
        ASSERT_NE(target, nullptr);
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(target, &event);
        // Keys that end the editing and go on to the tree are posted by the editor. They arrive
        // here, so the caller sees the final state.
        QApplication::processEvents();
    }

    test::SignedInUser signedIn;
    std::shared_ptr<test::RecordingNotifier> notifier = std::make_shared<test::RecordingNotifier>();
    ScopedNotifier scopedNotifier{notifier};
    TqvMemIniFile store;
    ScopedKLUserParams scopedStore{&store};
    // Declared after the store and the notifier, so the window and the tree it owns are destroyed
    // while both are still installed.
    QWidget window;
    QVBoxLayout *layout = new QVBoxLayout(&window);
    EditTree *tree = nullptr;
    PVirtualNode first = nullptr;
    PVirtualNode second = nullptr;
    int writes = 0;
};

// Escape leaves the cell as it was and gives the focus back to the tree.
TEST_F(CellEditorsTest, EscapeCancelsAndFocusesTheTree)
{
    QWidget *editor = open(cText);
    ASSERT_NE(qobject_cast<QLineEdit *>(editor), nullptr);
    qobject_cast<QLineEdit *>(editor)->setText(QStringLiteral("Geändert"));
    press(Qt::Key_Escape);
    EXPECT_FALSE(KLViewIsEditing(tree));
    EXPECT_EQ(tree->NodeText(first, cText), QStringLiteral("Alt"));
    // No write at all, rather than one that puts the old text back.
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(QApplication::focusWidget(), tree);
}

// Enter writes a changed text; an unchanged one writes nothing; Ctrl+Enter stays.
TEST_F(CellEditorsTest, EnterWritesOnlyAChangedText)
{
    {
        QWidget *editor = open(cText);
        ASSERT_NE(editor, nullptr);
        press(Qt::Key_Return);
        EXPECT_FALSE(KLViewIsEditing(tree));
        EXPECT_EQ(writes, 0);
        EXPECT_EQ(QApplication::focusWidget(), tree);
    }
    {
        auto *editor = qobject_cast<QLineEdit *>(open(cText));
        ASSERT_NE(editor, nullptr);
        editor->setText(QStringLiteral("Geändert"));
        // Ctrl+Enter belongs to the control: the editor stays open and the changed text is not
        // written yet. The plain Enter after it then makes exactly one write.
        press(Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(KLViewIsEditing(tree));
        EXPECT_EQ(writes, 0);
        press(Qt::Key_Return);
        EXPECT_FALSE(KLViewIsEditing(tree));
        EXPECT_EQ(tree->NodeText(first, cText), QStringLiteral("Geändert"));
        EXPECT_EQ(writes, 1);
    }
}

// Tab and F3 end the editing like Enter (the key then goes on to the tree).
TEST_F(CellEditorsTest, TabAndF3EndTheEditing)
{
    for (const int key : {int(Qt::Key_Tab), int(Qt::Key_F3)}) {
        SCOPED_TRACE(key);
        auto *editor = qobject_cast<QLineEdit *>(open(cText));
        ASSERT_NE(editor, nullptr);
        // The key's number makes the text differ in each round, so the second key also has a real
        // change to write.
        const QString text = QStringLiteral("Taste %1").arg(key);
        editor->setText(text);
        press(key);
        EXPECT_FALSE(KLViewIsEditing(tree));
        EXPECT_EQ(tree->NodeText(first, cText), text);
    }
}

// Arrow down moves to the next node from the line-like editors and stays in the combo boxes.
TEST_F(CellEditorsTest, ArrowDownGoesToTheTreeExceptFromComboBoxes)
{
    struct Case {
        int column;
        bool toTree;
    };
    for (const Case c : {Case{cNumber, true}, Case{cDate, true}, Case{cTime, true}, Case{cDuration, true},
                         Case{cButton, true}, Case{cCombo, false}, Case{cYesNo, false}}) {
        SCOPED_TRACE(c.column);
        // The round before may have moved the focus to the second node, so each one starts from
        // the first again.
        tree->SetFocusedNode(first);
        QWidget *editor = open(c.column);
        ASSERT_NE(editor, nullptr);
        press(Qt::Key_Down);
        EXPECT_EQ(!KLViewIsEditing(tree), c.toTree);
        EXPECT_EQ(tree->FocusedNode(), c.toTree ? second : first);
        // The combo boxes are still open at this point and need Escape, or the next round could
        // not open its own editor.
        if (KLViewIsEditing(tree))
            press(Qt::Key_Escape);
        ASSERT_FALSE(KLViewIsEditing(tree));
    }
}

// The number editor starts at its constructor's value, not at the cell's text.
TEST_F(CellEditorsTest, NumberEditorStartsAtItsValue)
{
    auto *spin = qobject_cast<QAbstractSpinBox *>(open(cNumber));
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->text(), QStringLiteral("42"));
    // the value is the text of the start: ending unchanged writes nothing
    press(Qt::Key_Return);
    // The editor showed 42, yet the cell keeps its 1: changes are measured against the start text
    // of the editor, not against the cell.
    EXPECT_EQ(tree->NodeText(first, cNumber), QStringLiteral("1"));
    EXPECT_EQ(writes, 0);

    QPointer<QAbstractItemDelegate> replaced = tree->itemDelegateForColumn(cNumber);
    KLSetCellEditLink(tree, cNumber, new TqvKLNumberPropertyEditLink(2, vtFloat, 1.5f));
    // The replaced link is released with deleteLater, and an ordinary processEvents call in the
    // test would not carry that out. Sending the deferred deletes explicitly makes the check below
    // reliable.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(replaced.isNull());
    spin = qobject_cast<QAbstractSpinBox *>(open(cNumber));
    ASSERT_NE(spin, nullptr);
    // With vtFloat the editor starts at the float argument and shows it with a decimal comma and
    // two places.
    EXPECT_EQ(spin->text(), QStringLiteral("1,50"));
    press(Qt::Key_Escape);
}

// Ending the time editor completes its entry before the text is written.
TEST_F(CellEditorsTest, TimeEditorCompletesItsEntryOnEnter)
{
    auto *edit = qobject_cast<QLineEdit *>(open(cTime));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("08:00"));
    // An incomplete entry: the hour alone is completed to "09:00" before the cell is written. The
    // opening text came from the cell, not from the noon given to the link.
    edit->setText(QStringLiteral("9"));
    press(Qt::Key_Return);
    EXPECT_FALSE(KLViewIsEditing(tree));
    EXPECT_EQ(tree->NodeText(first, cTime), QStringLiteral("09:00"));
}

// The button of the button editor ends the editing, then runs its handler with the edit.
TEST_F(CellEditorsTest, ButtonClickEndsTheEditingAndRunsTheHandler)
{
    QString textSeen;
    // Starts as true, so the check below also fails if the handler is not run at all.
    bool editingWhenClicked = true;
    KLSetCellEditLink(tree, cButton,
                      new TqvKLButtonPropertyEditLink(gsEllipsis, [&](TMFCustomButtonEdit *sender) {
                          // The editing is already over here, but the edit still exists and holds
                          // the entered text. The lambda refers to locals of the test, so the
                          // button may be clicked only while they live.
                          textSeen = sender->text();
                          editingWhenClicked = KLViewIsEditing(tree);
                      }));
    auto *edit = dynamic_cast<TMFButtonEdit *>(open(cButton));
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("Neu gesetzt"));
    edit->Button()->click();
    EXPECT_EQ(textSeen, QStringLiteral("Neu gesetzt"));
    EXPECT_FALSE(editingWhenClicked);
    EXPECT_EQ(tree->NodeText(first, cButton), QStringLiteral("Neu gesetzt"));
    EXPECT_EQ(QApplication::focusWidget(), tree);
}

// The combo boxes load the cell's entry; a text not among the entries keeps the item index.
TEST_F(CellEditorsTest, ComboBoxesShowTheCellsEntry)
{
    auto *combo = qobject_cast<QComboBox *>(open(cCombo));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    // The link's own index 1 would be "grün"; the cell's text is among the entries and takes
    // precedence.
    EXPECT_EQ(combo->currentText(), QStringLiteral("blau"));
    EXPECT_FALSE(combo->isEditable());
    press(Qt::Key_Escape);

    // The cell still says "blau", which this list does not have, so the selection stays at index 1
    // and shows "b".
    KLSetCellEditLink(tree, cCombo,
                      new TqvKLComboPropertyEditLink(QStringList{QStringLiteral("a"), QStringLiteral("b")}, false, 1,
                                                     false));
    combo = qobject_cast<QComboBox *>(open(cCombo));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), QStringLiteral("b"));
    press(Qt::Key_Escape);

    combo = qobject_cast<QComboBox *>(open(cYesNo));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), QStringLiteral("N"));
    press(Qt::Key_Escape);
}

// The SQL-combo link keeps the arrow keys in its list, and a text that is no
// entry of the list selects none.
TEST(SQLComboCellEditor, ArrowsStayAndAnUnknownTextSelectsNothing)
{
    // The query is just handed over; the entries are added by hand below.
    TqvKLSQLComboboxPropertyEditLink link(QStringLiteral("select workarea_nr, name from workareas"),
                                          QStringLiteral("workarea_nr"), QStringLiteral("name"), QString());
    EXPECT_FALSE(link.ForwardUpDownKeyToTree);
    TqvKLSQLComboBox combo;
    combo.SetStyle(csExDropDownList);
    combo.addItems({QStringLiteral("Montage"), QStringLiteral("Lager")});
    link.SetEditText(&combo, QStringLiteral("Lager"));
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(link.GetEditText(&combo), QStringLiteral("Lager"));
    // Unlike the plain combo link, which falls back to its item index, an unknown text clears the
    // selection here. Reading it back then gives an empty text, not the "Lager" selected before.
    link.SetEditText(&combo, QStringLiteral("Büro"));
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(link.GetEditText(&combo), QString());
}

// A picture of an open duration editor in its cell.
TEST_F(CellEditorsTest, ScreenshotOfAnOpenEditor)
{
    ASSERT_NE(open(cDuration), nullptr);
    test::saveScreenshot(window, QStringLiteral("celleditors_duration"));
    // Closes the editor, so the fixture is not taken down in the middle of an edit.
    press(Qt::Key_Escape);
}

} // namespace
