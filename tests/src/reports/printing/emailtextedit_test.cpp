// The e-mail text editor offscreen: its face (caption, header, memo, buttons,
// size, help page), and how each way of leaving it treats the caller's text:
// "&Ok" and Ctrl+Enter hand back the edited text, "Abbruch" and Escape leave
// it as it was, an empty text can be confirmed, line breaks keep their form.
#include "kl_emailtextedit.h"
#include "kl_emailreport.h"

#include "kl_modalinput.h"
#include "kl_wizardheader.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// Sends the press and the release straight to the widget, so it works offscreen without an active
// window. sendEvent runs the handlers before it returns and takes no ownership, which is why both
// events can live on the stack. The widget must still exist after the press, even when that press
// closes its dialog.
void pressKeyIn(QWidget *widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(widget, &release);
}

// Runs the editor on the text; `act` sees it while it is shown and leaves it.
bool runEmailtextEdit(QString &text, const std::function<void(TFrmEmailtextEdit *)> &act)
{
    // Registered before the editor opens, because ShowEmailtextEdit returns only after the dialog
    // has been left. The lambda holds its own copy of `act`.
    whenShown([act](QWidget *dialog) {
        auto *editor = qobject_cast<TFrmEmailtextEdit *>(dialog);
        // ASSERT_NE leaves only this lambda, not the test that called the helper.
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(KLOpenEmailtextEdit(), editor);
        act(editor);
        // A dialog that is still open would keep ShowEmailtextEdit from returning. The failure is
        // recorded and the editor rejected, so the test goes on to its next check or table row.
        if (editor->isVisible()) {   // the action did not leave it
            ADD_FAILURE() << "the editor stayed open";
            editor->reject();
        }
    });
    return ShowEmailtextEdit(nullptr, text);
}

// All checks on the controls run inside the callback, since the editor exists for the test only
// while it is shown. The result is ignored here; the table test below covers it.
TEST(EmailtextEdit, ShowsCaptionHeaderMemoAndButtons)
{
    QString text = QStringLiteral("Hallo");
    runEmailtextEdit(text, [](TFrmEmailtextEdit *e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("E-Mailtext bearbeiten"));
        EXPECT_EQ(e->dialogheader->Titel(), QStringLiteral("E-Mailtext bearbeiten"));
        EXPECT_EQ(e->dialogheader->Text(), QStringList{QStringLiteral("Bitte geben Sie den Text Ihrer Nachricht ein")});
        EXPECT_EQ(e->btnOk->text(), QStringLiteral("&Ok"));
        EXPECT_EQ(e->btnCancel->text(), QStringLiteral("Abbruch"));
        EXPECT_EQ(e->btnHelp->text(), QStringLiteral("Hilfe"));
        EXPECT_EQ(e->btnHelp->toolTip(), QStringLiteral("email_report.htm#edit_email_text"));
        EXPECT_EQ(e->memText->toPlainText(), QStringLiteral("Hallo"));
        EXPECT_EQ(e->memText->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(e->memText->parentWidget()->layout()->contentsMargins(), QMargins(8, 8, 8, 6));
        // focusWidget() names the child that has or would get the focus, so the check holds even
        // when the offscreen window is not active.
        EXPECT_EQ(e->focusWidget(), e->memText);
        EXPECT_EQ(e->minimumSize(), QSize(400, 300));
        EXPECT_GE(e->width(), 400);
        // The hint combines the minimize and the maximize bit, so the expression is zero only when
        // both buttons are missing.
        EXPECT_FALSE(e->windowFlags() & Qt::WindowMinMaxButtonsHint);
        e->btnCancel->click();
    });
    // The accessor returned the editor while it was open (checked in runEmailtextEdit) and has to
    // be null again once the editor is gone.
    EXPECT_EQ(KLOpenEmailtextEdit(), nullptr);
}

// Each row starts from `before`, appends `typed`, leaves through `leave` and compares both the
// returned bool and the caller's string. For "Abbruch" the memo holds "Guten Tag und mehr", yet
// the result is false and the caller still has "Guten Tag".
TEST(EmailtextEdit, EachWayOutTreatsTheTextAsItShould)
{
    const struct {
        const char *name;
        QString before;
        QString typed;   // appended in the memo before leaving
        std::function<void(TFrmEmailtextEdit *)> leave;
        bool result;
        QString after;
    } cases[] = {
        {"&Ok", QStringLiteral("Guten Tag"), QStringLiteral(", Frau Müller"),
         [](TFrmEmailtextEdit *e) { e->btnOk->click(); }, true, QStringLiteral("Guten Tag, Frau Müller")},
        {"Abbruch", QStringLiteral("Guten Tag"), QStringLiteral(" und mehr"),
         [](TFrmEmailtextEdit *e) { e->btnCancel->click(); }, false, QStringLiteral("Guten Tag")},
        {"Escape", QStringLiteral("Guten Tag"), QStringLiteral(" und mehr"),
         [](TFrmEmailtextEdit *e) { pressKeyIn(e->memText, Qt::Key_Escape); }, false, QStringLiteral("Guten Tag")},
        // Ctrl+Enter in the memo confirms and puts no line break into the text
        {"Ctrl+Enter", QStringLiteral("Guten Tag"), QStringLiteral("!"),
         [](TFrmEmailtextEdit *e) { pressKeyIn(e->memText, Qt::Key_Return, Qt::ControlModifier); }, true,
         QStringLiteral("Guten Tag!")},
        {"Ctrl+Enter on the keypad", QStringLiteral("Guten Tag"), QStringLiteral("!"),
         [](TFrmEmailtextEdit *e) {
             // Enter on the keypad has its own key code and carries KeypadModifier too. A handler
             // that looks only for Key_Return, or compares the modifiers with ControlModifier
             // alone, would fail this row.
             pressKeyIn(e->memText, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
         },
         true, QStringLiteral("Guten Tag!")},
        {"empty text confirmed", QStringLiteral("Guten Tag"), QString(),
         [](TFrmEmailtextEdit *e) {
             // An emptied memo left with "&Ok" returns true and an empty string, so an empty text
             // does not count as cancelling.
             e->memText->clear();
             e->btnOk->click();
         },
         true, QString()},
        // line breaks come back in the form the caller gave them
        {"CRLF kept", QStringLiteral("Zeile 1\r\nZeile 2"), QStringLiteral("\nZeile 3"),
         [](TFrmEmailtextEdit *e) {
             // The memo hands out plain "\n" even though the caller passed "\r\n". On the way back
             // the editor restores the caller's form, for the newly typed break as well: "\nZeile
             // 3" arrives as "\r\nZeile 3".
             EXPECT_EQ(e->memText->toPlainText(), QStringLiteral("Zeile 1\nZeile 2\nZeile 3"));
             e->btnOk->click();
         },
         true, QStringLiteral("Zeile 1\r\nZeile 2\r\nZeile 3")},
        {"LF kept", QStringLiteral("Zeile 1\nZeile 2"), QString(), [](TFrmEmailtextEdit *e) { e->btnOk->click(); },
         true, QStringLiteral("Zeile 1\nZeile 2")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy per row, because the editor writes into the string it is given.
        QString text = c.before;
        const bool ok = runEmailtextEdit(text, [&c](TFrmEmailtextEdit *e) {
            // Without this the text would go in at the cursor's initial place, the start of the
            // memo, and give "!Guten Tag" instead of "Guten Tag!".
            e->memText->moveCursor(QTextCursor::End);
            if (!c.typed.isEmpty())
                e->memText->insertPlainText(c.typed);
            c.leave(e);
        });
        // Both are needed: the bool alone would not show that a cancelled edit had changed the
        // text anyway.
        EXPECT_EQ(ok, c.result);
        EXPECT_EQ(text, c.after);
    }
}

// Calls ShowEmailTextEdit, which differs from the ShowEmailtextEdit of the helper only by the
// capital T, so runEmailtextEdit cannot be used here. The cast shows that the call ends in the
// same dialog class, and the appended " neu" shows that its text comes back.
TEST(EmailtextEdit, WithoutAnOwnEditorTheEmailTextGoesToThisEditor)
{
    QString text = QStringLiteral("Text");
    whenShown([](QWidget *dialog) {
        auto *editor = qobject_cast<TFrmEmailtextEdit *>(dialog);
        ASSERT_NE(editor, nullptr);
        editor->memText->moveCursor(QTextCursor::End);
        editor->memText->insertPlainText(QStringLiteral(" neu"));
        editor->btnOk->click();
    });
    EXPECT_TRUE(ShowEmailTextEdit(nullptr, text));
    EXPECT_EQ(text, QStringLiteral("Text neu"));
}

} // namespace
