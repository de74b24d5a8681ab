// The SQL console window without a database: an empty text cannot be run,
// the keys of the memos, the macro inserts, the settings that survive
// reopening, and the refusal without the right to export.

#include "kl_sqlconsole.h"

#include "kl_sqlconsoletables.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// The forms here are built without a connection, so a run can start but has no database to work
// on. The tests look at the state of buttons, memos and captions instead of results.
class SqlConsoleForm : public ::testing::Test {
protected:
    static QPushButton *button(QWidget &form, const char *name)
    {
        return form.findChild<QPushButton *>(QString::fromLatin1(name));
    }
    // sendEvent delivers the key straight to the target and returns after it was handled, so the
    // effect can be checked on the next line, without focus or a visible window.
    static void press(QWidget *target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &event);
    }

    ConsoleDesktopEnv env;
    std::shared_ptr<RecordingNotifier> &notifier = env.notifier;
};

} // namespace

TEST_F(SqlConsoleForm, ExecuteNeedsATextAndReadOnlyModeASelect)
{
    struct Case {
        const char *text;
        bool readOnly;
        bool enabled;
    };
    // Blanks and line breaks count as no text. A writable console accepts any other text, while a
    // read-only one asks for a SELECT: "show tables" is refused although it changes nothing.
    const Case cases[] = {
        {"", false, false},      {" \n\t ", false, false},          {"update t set a = 1", false, true},
        {"", true, false},       {"update t set a = 1", true, false}, {"select * from t", true, true},
        {"show tables", true, false},
    };
    for (const Case &c : cases) {
        TfrmSQLConsole form(nullptr, c.readOnly, true);
        form.Memo(0)->setPlainText(QString::fromUtf8(c.text));
        EXPECT_EQ(button(form, "btnExecute")->isEnabled(), c.enabled) << c.text << " read-only " << c.readOnly;
        // F5 runs exactly when the button may: a run starts by clearing the
        // result group's caption.
        press(form.Memo(0), Qt::Key_F5);
        // A changed caption means that a run began, not that it succeeded.
        EXPECT_EQ(form.ResultGroup()->title() != QStringLiteral("&Ergebnismenge"), c.enabled) << c.text;
    }
}

TEST_F(SqlConsoleForm, ThePageDecidesTheActiveTextAndTheMacrosGoToItsCaret)
{
    TfrmSQLConsole form(nullptr, false, true);
    auto *pages = form.findChild<QTabWidget *>(QStringLiteral("pcSQL"));
    ASSERT_EQ(pages->count(), 4);
    EXPECT_EQ(pages->tabText(3), QStringLiteral("SQL 4"));
    form.Memo(0)->setPlainText(QStringLiteral("select 1"));
    // The third page is still empty, so the button has to go off although the first memo holds a
    // runnable text.
    pages->setCurrentIndex(2);
    EXPECT_EQ(form.ActiveMemo(), form.Memo(2));
    EXPECT_FALSE(button(form, "btnExecute")->isEnabled());
    form.Memo(2)->setPlainText(QStringLiteral("select * from times where day = "));
    // setPlainText leaves the caret at the start, and without this move the macro would be put in
    // front of the select.
    form.Memo(2)->moveCursor(QTextCursor::End);
    form.InsertMacro(QStringLiteral(":date"));
    EXPECT_EQ(form.Memo(2)->toPlainText(), QStringLiteral("select * from times where day = :date"));
    EXPECT_TRUE(button(form, "btnExecute")->isEnabled());
    EXPECT_EQ(form.Memo(0)->toPlainText(), QStringLiteral("select 1"));
    // Ctrl+Enter runs the active text (cleaned, no line break typed into it).
    form.Memo(2)->selectAll();
    // The whole text is selected, so an Enter that reached the memo as input would replace it with
    // a line break and the comparison below would fail.
    press(form.Memo(2), Qt::Key_Return, Qt::ControlModifier);
    // The cleaning writes keywords in capitals and puts an empty line between clauses, while the
    // macro :date stays as inserted.
    EXPECT_EQ(form.Memo(2)->toPlainText(), QStringLiteral("SELECT *\n\nFROM times\n\nWHERE day = :date"));
    EXPECT_NE(form.ResultGroup()->title(), QStringLiteral("&Ergebnismenge"));
}

TEST_F(SqlConsoleForm, TextsAndGroupHeightSurviveReopening)
{
    int height = 0;
    {
        // The block destroys the first console before the second is built, so what the second
        // shows must come from the stored settings.
        TfrmSQLConsole form(nullptr, false, true);
        form.show();
        for (int i = 0; i < 4; ++i)
            form.Memo(i)->setPlainText(QStringLiteral("select %1\nfrom t%1").arg(i + 1));
        auto *splitter = form.findChild<QSplitter *>(QStringLiteral("splitter"));
        const QList<int> sizes = splitter->sizes();
        // The second size takes the rest, so the total stays the same: 200 and 300 become 260 and
        // 240. With another total QSplitter would spread the difference and the first pane would
        // miss 260.
        splitter->setSizes({260, sizes.at(0) + sizes.at(1) - 260});
        height = form.SQLGroup()->height();
        EXPECT_EQ(height, 260);
        // Esc in a memo closes the console.
        press(form.Memo(0), Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
    }
    // The default of 0 differs from 260, so a height that was not stored is noticed.
    EXPECT_EQ(KLReadUserParam(QStringLiteral("frmSQLConsole"), QStringLiteral("gbSQL.height"), TVariant(0)).toInt(),
              height);
    // The texts are compared before show() because the constructor already restores them. The
    // height is compared after it, when the layout has given the group its size.
    TfrmSQLConsole again(nullptr, false, true);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(again.Memo(i)->toPlainText(), QStringLiteral("select %1\nfrom t%1").arg(i + 1));
    again.show();
    EXPECT_EQ(again.SQLGroup()->height(), height);
}

TEST_F(SqlConsoleForm, WithoutTheExportRightNothingOpens)
{
    // No main connection and no rights cache: the user holds no right.
    EXPECT_FALSE(ShowSQLConsole(nullptr, QStringLiteral("select 1"), true));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.at(0).text,
              QStringLiteral("Für die SQL-Konsole fehlt Ihnen das Recht \"Daten exportieren\"."));
    // The list also contains hidden windows, so visibility is tested together with the type.
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible() && qobject_cast<TfrmSQLConsole *>(w)) << "a console opened";
}
