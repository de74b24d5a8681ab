#include "kl_sendkeys.h"
#include "kl_treekeys.h"

#include "kl_qstringprint.h"
#include "kl_testsupport.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

using namespace kl;

namespace {

TKLKeyStroke down(int vk, QChar ch = QChar(), bool extended = false) { return {vk, ch, true, extended}; }
TKLKeyStroke up(int vk, QChar ch = QChar(), bool extended = false) { return {vk, ch, false, extended}; }

std::string describe(const QList<TKLKeyStroke> &strokes)
{
    std::string s;
    for (const TKLKeyStroke &k : strokes)
        s += (k.down ? "+" : "-") + std::to_string(k.vk) + (k.extended ? "x " : " ");
    return s;
}

class RecordingTest : public ::testing::Test {
protected:
    std::shared_ptr<test::RecordingNotifier> notifier = std::make_shared<test::RecordingNotifier>();
    ScopedNotifier scoped{notifier};
};

// Records the key events a widget receives.
class KeyLog : public QWidget {
public:
    QStringList events;

protected:
    void keyPressEvent(QKeyEvent *e) override { log(QStringLiteral("+"), e); }
    void keyReleaseEvent(QKeyEvent *e) override { log(QStringLiteral("-"), e); }

private:
    void log(const QString &sign, QKeyEvent *e)
    {
        // sign, key, the modifiers (S, C, A), the typed text
        QString modifiers;
        if (e->modifiers() & Qt::ShiftModifier)
            modifiers += u'S';
        if (e->modifiers() & Qt::ControlModifier)
            modifiers += u'C';
        if (e->modifiers() & Qt::AltModifier)
            modifiers += u'A';
        events << sign + QKeySequence(e->key()).toString() + u'/' + modifiers + u'[' + e->text() + u']';
    }
};

} // namespace

TEST(KeyNames, TableLookupIgnoresLetterCase)
{
    const struct {
        const char *name;
        int vk;
    } cases[] = {{"BACKSPACE", 8}, {"BKSP", 8},  {"BREAK", 3},   {"ENTER", 13},      {"F1", 112},  {"F10", 121},
                 {"F16", 127},     {"F9", 120},  {"PGDN", 34},   {"SCROLLLOCK", 145}, {"UP", 38},   {"TAB", 9},
                 {"left", 37},     {"Delete", 46}, {"NUMLOCK", 144}, {"F17", 65535},  {"", 65535}, {"ENTERX", 65535}};
    for (const auto &c : cases)
        EXPECT_EQ(KLLookupVKey(QString::fromUtf8(c.name)), c.vk) << c.name;
}

TEST_F(RecordingTest, UnknownKeyNameIsReportedAndGives65535)
{
    EXPECT_EQ(StringToVKey(QStringLiteral("NOKEY")), 65535);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Invalid Key Name in StringToVKey(\"NOKEY\")"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("SendKeys"));
    EXPECT_EQ(StringToVKey(QStringLiteral("F5")), 116);
    EXPECT_EQ(notifier->messages.size(), 1);
}

// The key language turned into strokes (Shift 16, Ctrl 17, Alt 18).
TEST(KeyScript, Strokes)
{
    const struct {
        const char *text;
        QList<TKLKeyStroke> strokes;
    } cases[] = {
        {"+a", {down(16), down(65, u'a'), up(65, u'a'), up(16)}},
        {"^(ac)", {down(17), down(65, u'a'), up(65, u'a'), down(67, u'c'), up(67, u'c'), up(17)}},
        {"^ac", {down(17), down(65, u'a'), up(65, u'a'), up(17), down(67, u'c'), up(67, u'c')}},
        {"{DOWN 3}", {down(40, {}, true), up(40, {}, true), down(40, {}, true), up(40, {}, true), down(40, {}, true),
                      up(40, {}, true)}},
        {"{left}", {down(37, {}, true), up(37, {}, true)}},
        {"{LEFT}", {down(37, {}, true), up(37, {}, true)}},
        {"A", {down(16), down(65, u'A'), up(65, u'A'), up(16)}},
        {"~", {down(13), up(13)}},
        {"%{F4}", {down(18), down(115), up(115), up(18)}},
        {"{{}", {down(16), down(219, u'{'), up(219, u'{'), up(16)}},
        {"{}}", {down(16), down(221, u'}'), up(221, u'}'), up(16)}},
        {"{+}", {down(0, u'+'), up(0, u'+')}},
        {"{NUMLOCK}", {}},
    };
    for (const auto &c : cases) {
        const TKLKeyScript script = KLParseKeys(QString::fromUtf8(c.text));
        EXPECT_TRUE(script.ok) << c.text;
        EXPECT_TRUE(script.errors.isEmpty()) << c.text;
        EXPECT_EQ(script.strokes, c.strokes) << c.text << ": " << describe(script.strokes);
    }
}

TEST(KeyScript, BadInput)
{
    const TKLKeyScript empty = KLParseKeys(QString());
    EXPECT_FALSE(empty.ok);
    EXPECT_TRUE(empty.strokes.isEmpty());

    const TKLKeyScript unclosed = KLParseKeys(QStringLiteral("x{F3"));
    EXPECT_FALSE(unclosed.ok);
    EXPECT_EQ(unclosed.errors, QStringList{QStringLiteral("No Close")});
    EXPECT_EQ(unclosed.strokes, (QList<TKLKeyStroke>{down(88, u'x'), up(88, u'x')}));   // nothing after it

    // unknown names and characters without a key are reported and skipped
    const TKLKeyScript unknown = KLParseKeys(QStringLiteral("{NOKEY}b\x01" "c{DOWN x}"));
    EXPECT_TRUE(unknown.ok);
    EXPECT_EQ(unknown.errors, (QStringList{QStringLiteral("Invalid Key Name in StringToVKey(\"NOKEY\")"),
                                           QStringLiteral("Invalid Key Name in SendKeys(\"{NOKEY}b\x01" "c{DOWN x}\")"),
                                           QStringLiteral("Invalid Key Name in SendKeys(\"{NOKEY}b\x01" "c{DOWN x}\")")}));
    EXPECT_EQ(unknown.strokes, (QList<TKLKeyStroke>{down(66, u'b'), up(66, u'b'), down(67, u'c'), up(67, u'c')}));
}

TEST_F(RecordingTest, SendKeysDeliversToTheTargetOnly)
{
    KeyLog target;
    EXPECT_TRUE(SendKeys(QStringLiteral("+a^(ac){DOWN 2}~"), true, &target));
    EXPECT_EQ(target.events,
              // Qt's own rule: a modifier key's event carries the state before it
              (QStringList{"+Shift/[]", "+A/S[A]", "-A/S[]", "-Shift/S[]", "+Control/[]", "+A/C[a]", "-A/C[]",
                           "+C/C[c]", "-C/C[]", "-Control/C[]", "+Down/[]", "-Down/[]", "+Down/[]", "-Down/[]",
                           "+Return/[\r]", "-Return/[]"}));
    EXPECT_TRUE(notifier->messages.isEmpty());

    target.events.clear();
    EXPECT_FALSE(SendKeys(QStringLiteral("{F3"), true, &target));
    EXPECT_TRUE(target.events.isEmpty());
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("No Close"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("SendKeys"));
}

TEST_F(RecordingTest, SendKeysTypesIntoALineEdit)
{
    QLineEdit edit;
    EXPECT_TRUE(SendKeys(QStringLiteral("Urlaub{+}1{BS}2"), true, &edit));
    EXPECT_EQ(edit.text(), QStringLiteral("Urlaub+2"));
}

// Typing on the focused node of a view with editable cells.
TEST_F(RecordingTest, TypingOnANodeOpensTheEditor)
{
    const struct {
        const char *name;
        int key;
        QString text;
        bool used;
        bool editing;
        QString editorText;
    } cases[] = {
        {"letter", Qt::Key_X, QStringLiteral("x"), true, true, QStringLiteral("x")},
        {"plus", Qt::Key_Plus, QStringLiteral("+"), true, true, QStringLiteral("+")},
        // nothing is typed: the cell's text stays, selected, as the editor opened it
        {"blank", Qt::Key_Space, QStringLiteral(" "), true, true, QStringLiteral("Alt")},
        {"enter", Qt::Key_Return, QStringLiteral("\r"), true, true, QStringLiteral("Alt")},
        {"arrow", Qt::Key_Down, QString(), false, false, QString()},
        {"control character", Qt::Key_C, QStringLiteral("\x03"), false, false, QString()},
    };
    for (const auto &c : cases) {
        QStandardItemModel model;
        model.appendRow(new QStandardItem(QStringLiteral("Alt")));
        QTreeView view;
        view.setModel(&model);
        view.setCurrentIndex(model.index(0, 0));
        view.show();
        QKeyEvent event(QEvent::KeyPress, c.key, Qt::NoModifier, c.text);
        EXPECT_EQ(StartEditOnKey(&view, &event), c.used) << c.name;
        EXPECT_EQ(KLViewIsEditing(&view), c.editing) << c.name;
        if (c.editing) {
            auto *editor = qobject_cast<QLineEdit *>(view.focusWidget());
            ASSERT_NE(editor, nullptr) << c.name;
            // the editor selects its text when it opens: a typed letter replaces it
            EXPECT_EQ(editor->text(), c.editorText) << c.name;
            if (c.editorText == QStringLiteral("Alt")) {
                EXPECT_EQ(editor->selectedText(), QStringLiteral("Alt")) << c.name;
            }
        }
    }
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST(TypingOnANode, NothingWithoutAnEditableCell)
{
    QStandardItemModel model;
    auto *item = new QStandardItem(QStringLiteral("Alt"));
    item->setEditable(false);
    model.appendRow(item);
    QTreeView view;
    view.setModel(&model);
    view.setCurrentIndex(model.index(0, 0));
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    EXPECT_FALSE(StartEditOnKey(&view, &letter));   // the view's own type-ahead search keeps it
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_TRUE(StartEditOnKey(&view, &enter));
    EXPECT_FALSE(KLViewIsEditing(&view));
}

// The keys of a tree on a focused node.
TEST(TreeKeys, Table)
{
    using A = TKLTreeKeyAction;
    const TKLTreeKeyRules plain{.hasFocusedNode = true};
    const auto with = [&](bool TKLTreeKeyRules::*flag) {
        TKLTreeKeyRules rules = plain;
        rules.*flag = true;
        return rules;
    };
    const TKLTreeKeyRules noDelete = with(&TKLTreeKeyRules::actionDisabledDelete);
    const TKLTreeKeyRules noF5 = with(&TKLTreeKeyRules::disableRefreshWithF5);
    const TKLTreeKeyRules noNew = with(&TKLTreeKeyRules::actionDisabledNew);
    const TKLTreeKeyRules noEdit = with(&TKLTreeKeyRules::actionDisabledEdit);
    const TKLTreeKeyRules noEditOnKey = with(&TKLTreeKeyRules::disableEditOnKeyPress);
    const TKLTreeKeyRules readOnly = with(&TKLTreeKeyRules::readOnly);
    const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
    const struct {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
        TKLTreeKeyRules rules;
        A action;
    } cases[] = {
        {"Enter", Qt::Key_Return, none, plain, A::Edit},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, plain, A::Edit},
        {"Ctrl+Enter", Qt::Key_Return, ctrl, plain, A::None},
        {"Shift+Ctrl+Enter", Qt::Key_Return, shift | ctrl, plain, A::Edit},
        {"Enter, edit disabled", Qt::Key_Return, none, noEdit, A::None},
        {"Enter, edit on key disabled", Qt::Key_Return, none, noEditOnKey, A::None},
        {"Enter, read-only", Qt::Key_Return, none, readOnly, A::None},
        {"Delete", Qt::Key_Delete, none, plain, A::Delete},
        {"Shift+Delete", Qt::Key_Delete, shift, plain, A::None},
        {"Ctrl+Delete", Qt::Key_Delete, ctrl, plain, A::None},
        {"Delete, disabled", Qt::Key_Delete, none, noDelete, A::None},
        {"F5", Qt::Key_F5, none, plain, A::Read},
        {"F5, disabled", Qt::Key_F5, none, noF5, A::None},
        {"Alt+F5", Qt::Key_F5, Qt::AltModifier, plain, A::None},
        {"Insert", Qt::Key_Insert, none, plain, A::New},
        {"Insert, disabled", Qt::Key_Insert, none, noNew, A::None},
        {"letter", Qt::Key_A, none, plain, A::None},
    };
    for (const auto &c : cases) {
        const bool isEnter = c.key == Qt::Key_Return || c.key == Qt::Key_Enter;
        const A action = isEnter ? KLTreeKeyPressAction(c.key, c.modifiers, c.rules)
                                 : KLTreeKeyReleaseAction(c.key, c.modifiers, c.rules);
        EXPECT_EQ(action, c.action) << c.name;
        // Enter acts on the press, the others on the release only
        EXPECT_EQ(isEnter ? KLTreeKeyReleaseAction(c.key, c.modifiers, c.rules)
                          : KLTreeKeyPressAction(c.key, c.modifiers, c.rules),
                  A::None)
            << c.name;
    }
    EXPECT_TRUE(KLTreeMayStartEditOnKey(plain));
    EXPECT_FALSE(KLTreeMayStartEditOnKey(noEdit));
    EXPECT_FALSE(KLTreeMayStartEditOnKey(noEditOnKey));
    EXPECT_FALSE(KLTreeMayStartEditOnKey(readOnly));
    EXPECT_FALSE(KLTreeMayStartEditOnKey(TKLTreeKeyRules{}));
}
