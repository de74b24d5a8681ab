// The input dialogs driven as a user would: OK takes the entry, Cancel, Esc and
// the close box keep the caller's value; the rules behind them without widgets.
#include "kl_inputdialogs.h"

#include "kl_desktopnotifier.h"
#include "kl_modalinput.h"
#include "kl_widgettest.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <climits>
#include <functional>

using namespace kl;
using kl::test::child;
using kl::test::click;
using kl::test::whenShown;

namespace {

// Sends a key straight to a widget, without the window system and whatever has the focus there. Qt
// passes a key event that the widget ignores on to its parents, which is how Esc on an entry
// reaches the dialog. The target has to survive the press, since the release goes to the same
// widget.
void sendKey(QWidget *target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &release);
}

} // namespace

// Every way out but OK leaves the text and answers false.
TEST(InputDialogs, OnlyOkReplacesTheText)
{
    // Each row is one way of leaving the dialog, with the answer expected from it; the name
    // appears in the message when a check fails.
    const struct {
        const char *how;
        std::function<void(QWidget *)> leave;
        bool ok;
    } cases[] = {
        {"cancel", [](QWidget *d) { click(d, "btnCancel"); }, false},
        {"escape", [](QWidget *d) { sendKey(d->focusWidget(), Qt::Key_Escape); }, false},
        {"close box", [](QWidget *d) { d->close(); }, false},
        {"ok", [](QWidget *d) { click(d, "btnOk"); }, true},
        {"ctrl+enter", [](QWidget *d) { sendKey(d, Qt::Key_Return, Qt::ControlModifier); }, true},
    };
    for (const auto &c : cases) {
        QString text = QStringLiteral("alt");
        // Has to be set up before the dialog is opened, because the dialog call returns only after
        // the dialog has been closed. Capturing by reference works for the same reason: the locals
        // are still alive while the action runs.
        whenShown([&](QWidget *d) {
            // The entry is changed in every case, also before Cancel, so that a dialog writing
            // back too early would be noticed.
            child<QLineEdit>(d, "EditText")->setText(QStringLiteral("neu"));
            c.leave(d);
        });
        EXPECT_EQ(desktop::InputTextDialog(nullptr, QStringLiteral("Titel"), QStringLiteral("Name:"), text), c.ok)
            << c.how;
        EXPECT_EQ(text, c.ok ? QStringLiteral("neu") : QStringLiteral("alt")) << c.how;
    }
}

TEST(InputDialogs, TextDialogLooksAndPassword)
{
    QString text = QStringLiteral("geheim");
    whenShown([&](QWidget *d) {
        auto *edit = child<QLineEdit>(d, "EditText");
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        // The present text is selected as a whole, so that typing replaces it at once.
        EXPECT_EQ(edit->selectedText(), QStringLiteral("geheim"));
        EXPECT_NE(d->findChild<QWidget *>(QStringLiteral("paButtons")), nullptr);
        EXPECT_EQ(child<QPushButton>(d, "btnOk")->text(), QStringLiteral("&Ok"));
        EXPECT_TRUE(child<QPushButton>(d, "btnOk")->isDefault());
        kl::test::saveScreenshot(*d, QStringLiteral("input_text_dialog"));
        click(d, "btnCancel");
    });
    TTextQuery query;
    query.caption = QStringLiteral("Kennwort ändern");
    query.label = QStringLiteral("Neues Kennwort für Müller:");
    query.password = true;
    EXPECT_FALSE(DesktopInputText(query, text));
}

// 12,345 shows as 12,35 and comes back as 12,35; the entry is typed German.
TEST(InputDialogs, CurrencyRoundsToCents)
{
    // Amounts are integers in units of 1/10000, which gives four decimal places.
    Currency amount = 123450;   // 12.345
    whenShown([&](QWidget *d) {
        EXPECT_EQ(child<QLineEdit>(d, "edCurrency")->text(), QStringLiteral("12,35"));
        EXPECT_EQ(child<QLabel>(d, "lbCurrency")->text(), QStringLiteral("€"));
        kl::test::saveScreenshot(*d, QStringLiteral("input_currency_dialog"));
        click(d, "btnOk");
    });
    EXPECT_TRUE(desktop::InputCurrencyDialog(nullptr, QStringLiteral("Betrag"), QStringLiteral("Preis:"), amount));
    // OK reads the entry and not the original amount. 12.345 was shown as 12,35, so 123450 comes
    // back as 123500 although nothing was typed.
    EXPECT_EQ(amount, 123500);

    // Enter on the entry presses OK; a text that is no amount disables OK.
    qint64 viaNotifier = 0;
    whenShown([&](QWidget *d) {
        auto *edit = child<QLineEdit>(d, "edCurrency");
        // A lone minus sign is the beginning of a number but not yet an amount, so OK has to be
        // locked here and released by the next text.
        edit->setText(QStringLiteral("-"));
        EXPECT_FALSE(child<QPushButton>(d, "btnOk")->isEnabled());
        edit->setText(QStringLiteral("1.234,565"));
        sendKey(edit, Qt::Key_Return);
    });
    TCurrencyQuery query;
    EXPECT_TRUE(DesktopInputCurrency(query, viaNotifier));
    // The dot groups thousands and the comma starts the decimals: 1.234,565 is rounded to 1234.57,
    // stored as 12345700.
    EXPECT_EQ(viaNotifier, 12345700);
}

TEST(InputRules, CurrencyEntryTexts)
{
    // Halves are rounded away from zero, also below it: -0,005 would be -50 units and becomes
    // -100, which is one cent. An empty text is an error and not zero.
    const struct {
        const char *text;
        bool ok;
        Currency amount;
    } cases[] = {{"12,345", true, 123500}, {"1.234,5", true, 12345000}, {"-0,005", true, -100},
                 {"0", true, 0},           {"", false, 0},             {"abc", false, 0}};
    for (const auto &c : cases) {
        Currency amount = 0;
        EXPECT_EQ(KLParseCurrencyEntry(QString::fromUtf8(c.text), amount), c.ok) << c.text;
        // The amount is compared only after success; what the variable holds after a failure is
        // left open.
        if (c.ok) {
            EXPECT_EQ(amount, c.amount) << c.text;
        }
    }
    EXPECT_EQ(KLCurrencyEntryText(0), QStringLiteral("0,00"));
    // 12345670 units are 1234.567, shown with a thousands dot and two decimals.
    EXPECT_EQ(KLCurrencyEntryText(12345670), QStringLiteral("1.234,57"));
}

TEST(InputRules, NumberRangeAndDialogUnits)
{
    // A limit of 0 means no limit on that side, so (0, 0) opens the full int range and (-10, 0) is
    // bounded only below. A maximum of -3 does not bound the range either.
    const struct {
        int minimum, maximum, low, high;
    } cases[] = {{0, 0, INT_MIN, INT_MAX}, {-10, 0, -10, INT_MAX}, {5, 20, 5, 20}, {0, -3, INT_MIN, INT_MAX}};
    for (const auto &c : cases) {
        const TKLNumberRange r = KLNumberInputRange(c.minimum, c.maximum);
        EXPECT_EQ(r.minimum, c.low) << c.minimum;
        EXPECT_EQ(r.maximum, c.high) << c.maximum;
    }
    // Horizontal dialog units are quarters of the average character width: 180 * 7 / 4 = 315.
    EXPECT_EQ(DialogUnitsToPixelsX(180, QSize(7, 15)), 315);
    // Vertical units are eighths of the character height: 63 * 15 / 8 = 118.125, giving 118.
    EXPECT_EQ(DialogUnitsToPixelsY(63, QSize(7, 15)), 118);
    EXPECT_EQ(KLSortMemoLines(QStringLiteral("b\nA\na")), QStringLiteral("A\na\nb"));
    // The umlaut sorts with its base letter. By code point "Ä" would come after "z" and "Ärger"
    // would be last.
    EXPECT_EQ(KLSortMemoLines(QStringLiteral("zweite\nÄrger\nerste")), QStringLiteral("Ärger\nerste\nzweite"));
}

// A minimum of -10 admits -10 and no less; the entry is whole.
TEST(InputDialogs, NumberDialogKeepsItsRange)
{
    const struct {
        int minimum, maximum, typed, result;
    } cases[] = {{-10, 0, -10, -10}, {-10, 0, -11, -10}, {0, 0, -50, -50}, {1, 5, 9, 5}};
    for (const auto &c : cases) {
        // A start value that is not among the expected results, so each match proves that the
        // entry was taken over.
        int value = 3;
        whenShown([&](QWidget *d) {
            // QSpinBox limits the value to its range as it is set: -11 becomes -10 where the
            // minimum is -10, and 9 becomes 5 where the maximum is 5.
            child<QSpinBox>(d, "edNumber")->setValue(c.typed);
            click(d, "btnOk");
        });
        EXPECT_TRUE(desktop::InputNumberDialog(nullptr, QStringLiteral("Anzahl"), QStringLiteral("Wie viele?"), value,
                                               c.minimum, c.maximum));
        EXPECT_EQ(value, c.result) << c.typed;
    }
    int value = 7;
    whenShown([&](QWidget *d) { click(d, "btnCancel"); });
    TNumberQuery query;
    EXPECT_FALSE(DesktopInputNumber(query, value));
    EXPECT_EQ(value, 7);
}

// Text phrases are offered only with the hook installed and a group other than kltpGeneral.
TEST(InputDialogs, MemoDialogTextphrasesBehindTheHook)
{
    QList<QPair<int, QString>> stored;
    // set returns the hook installed before, which is kept so that it can be put back. The new
    // hook refers to the local list and must not stay installed after this test.
    const TKLAddTextphraseHook saved = KLInputMemoAddTextphraseHook().set(
        [&](KLTextphraseGroupID group, const QString &text) { stored.append({int(group), text}); });
    const struct {
        KLTextphraseGroupID group;
        bool offered;
    } cases[] = {{kltpGeneral, false}, {kltpTodo, true}};
    for (const auto &c : cases) {
        QString text = QStringLiteral("Zeile");
        whenShown([&](QWidget *d) {
            auto *box = child<QCheckBox>(d, "cbAddTextphrase");
            EXPECT_EQ(box->isVisible(), c.offered);
            // Ticked even where the box is hidden: for kltpGeneral nothing may be stored in spite
            // of the tick, which is why exactly one entry is expected after both rounds.
            box->setChecked(true);
            child<QPlainTextEdit>(d, "Memo")->setPlainText(QStringLiteral("Neu\nText"));
            click(d, "btnOk");
        });
        EXPECT_TRUE(desktop::InputMemoDialog(nullptr, QStringLiteral("Notiz"), QString(), text, QString(), c.group));
        EXPECT_EQ(text, QStringLiteral("Neu\nText"));
    }
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].first, int(kltpTodo));
    // Also prepares the next part, which expects the dialog to run without the hook.
    KLInputMemoAddTextphraseHook().set(saved);

    // Without the hook: no phrases; read-only disables OK; sorting sorts the lines.
    QString text = QStringLiteral("b\na");
    whenShown([&](QWidget *d) {
        EXPECT_FALSE(child<QCheckBox>(d, "cbAddTextphrase")->isVisible());
        EXPECT_FALSE(child<QPushButton>(d, "btnOk")->isEnabled());
        // Sorting works on a read-only memo as well, since it is the dialog and not the user's
        // typing that changes the text.
        click(d, "btnSort");
        EXPECT_EQ(child<QPlainTextEdit>(d, "Memo")->toPlainText(), QStringLiteral("a\nb"));
        kl::test::saveScreenshot(*d, QStringLiteral("input_memo_dialog"));
        click(d, "btnCancel");
    });
    EXPECT_FALSE(desktop::InputMemoDialog(nullptr, QStringLiteral("Notiz"), QStringLiteral("Text:"), text, QString(),
                                          kltpTodo, true, 250, 450, true));
    // The sorted lines were only in the dialog's memo; Cancel leaves the caller's text in its old
    // order.
    EXPECT_EQ(text, QStringLiteral("b\na"));
}

// The memo dialog's memo comes from the installed factory, for the dialog's
// phrase group, and holds the text; without a factory it is a plain edit.
TEST(InputDialogs, MemoDialogMakesItsMemoThroughTheFactory)
{
    struct Case {
        bool factory;
        KLTextphraseGroupID group;
    };
    // The factory is asked for kltpGeneral too, unlike the phrase box, which is not offered for
    // that group. The last row runs without a factory.
    const Case cases[] = {{true, kltpNotes}, {true, kltpGeneral}, {false, kltpNotes}};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.group));
        QList<int> asked;
        if (c.factory)
            KLInputMemoFactoryHook().set([&asked](QWidget *parent, KLTextphraseGroupID group) {
                asked << int(group);
                auto *memo = new QPlainTextEdit(parent);
                // A dynamic property marks the memo, so that the test can later recognise the very
                // widget the factory made.
                memo->setProperty("klMadeFor", int(group));
                return memo;
            });
        QString text = QStringLiteral("Zeile 1\nZeile 2");
        QVariant madeFor;
        whenShown([&](QWidget *d) {
            // The factory gives its memo no object name, so finding it as "Memo" shows that the
            // dialog names it.
            auto *memo = child<QPlainTextEdit>(d, "Memo");
            madeFor = memo->property("klMadeFor");
            EXPECT_EQ(memo->toPlainText(), QStringLiteral("Zeile 1\nZeile 2"));
            // Changes the text through the memo itself, which proves that OK reads back from this
            // widget.
            memo->appendPlainText(QStringLiteral("Zeile 3"));
            click(d, "btnOk");
        });
        EXPECT_TRUE(desktop::InputMemoDialog(nullptr, QStringLiteral("Notiz"), QString(), text, QString(), c.group));
        // Removes the factory before the next round, which may need none, and before the list it
        // refers to goes out of scope.
        KLInputMemoFactoryHook().set({});
        EXPECT_EQ(text, QStringLiteral("Zeile 1\nZeile 2\nZeile 3"));
        // One entry, not merely the right group: the factory is called once per dialog.
        EXPECT_EQ(asked, c.factory ? QList<int>{int(c.group)} : QList<int>{});
        // Reading a property that was never set yields an invalid QVariant, the mark of the plain
        // edit.
        EXPECT_EQ(madeFor, c.factory ? QVariant(int(c.group)) : QVariant());
    }
}

// The plain forms: sized in dialog units, OK at width - 198, Alt+Enter presses OK.
TEST(InputDialogs, PlainTextAndMemoForms)
{
    QString text = QStringLiteral("Anfang");
    whenShown([&](QWidget *d) {
        auto *ok = child<QPushButton>(d, "btnOk");
        EXPECT_EQ(ok->x(), d->width() - 198);
        EXPECT_EQ(ok->size(), QSize(90, 32));
        // QRect::bottom() is the last row inside the button, so 1 is added to get its lower edge;
        // the other 8 pixels are the margin.
        EXPECT_EQ(d->height(), ok->geometry().bottom() + 1 + 8);
        // Computed from the dialog's own font instead of a fixed number, as the width varies with
        // the font: an average character width of 7 gives 200 * 7 / 4 = 350.
        EXPECT_EQ(d->width(), DialogUnitsToPixelsX(200, GetAverageCharWidth(QFontMetrics(d->font()))));
        child<QLineEdit>(d, "EditText")->setText(QStringLiteral("Ende"));
        kl::test::saveScreenshot(*d, QStringLiteral("input_text_form"));
        // Sent to the widget with the focus, so the shortcut has to work while the user is still
        // in the entry.
        sendKey(d->focusWidget(), Qt::Key_Return, Qt::AltModifier);
    });
    EXPECT_TRUE(desktop::InputTextFormNoOwner(QStringLiteral("Eingabe"), QStringLiteral("Bitte Text eingeben:"), text,
                                              false, 200));
    EXPECT_EQ(text, QStringLiteral("Ende"));

    QString memoText = QStringLiteral("eins");
    whenShown([&](QWidget *d) {
        child<QPlainTextEdit>(d, "Memo")->setPlainText(QStringLiteral("zwei"));
        // Esc has to get past the memo that has the focus and close the form without taking over
        // "zwei".
        sendKey(d->focusWidget(), Qt::Key_Escape);
    });
    EXPECT_FALSE(desktop::InputMemoForm(nullptr, QStringLiteral("Memo"), QStringLiteral("Text:"), memoText, 200, 60));
    EXPECT_EQ(memoText, QStringLiteral("eins"));
}

TEST(InputDialogs, ShowTextDialogIsReadOnly)
{
    whenShown([&](QWidget *d) {
        EXPECT_TRUE(child<QPlainTextEdit>(d, "Memo")->isReadOnly());
        // The button exists but is hidden: with nothing to edit there is nothing to discard, and
        // OK is the way out.
        EXPECT_FALSE(child<QPushButton>(d, "btnCancel")->isVisible());
        EXPECT_GE(d->width(), 550);
        click(d, "btnOk");
    });
    desktop::ShowTextDialog(nullptr, QStringLiteral("Protokoll"), QString(), QStringLiteral("Zeile 1\nZeile 2"));
}

// The library's questions for a text or an amount reach these dialogs through
// the desktop notifier.
TEST(InputDialogs, TheDesktopNotifierAsksThroughThem)
{
    // Has to be in place before the calls below, because the functions in kl ask through the
    // installed notifier.
    ScopedNotifier keep(std::make_shared<DesktopNotifier>());
    whenShown([](QWidget *d) {
        child<QLineEdit>(d, "EditText")->setText(QStringLiteral("Neubau 2"));
        click(d, "btnOk");
    });
    QString name = QStringLiteral("Neubau - Kopie");
    // Qualified with kl:: to go through the notifier; the other tests call the dialog of the same
    // name in desktop directly.
    EXPECT_TRUE(kl::InputTextDialog(nullptr, QStringLiteral("Projekt kopieren"), QStringLiteral("Neuer Name"), name));
    EXPECT_EQ(name, QStringLiteral("Neubau 2"));
    // A new action for the second question, set up only after the first dialog has returned.
    whenShown([](QWidget *d) { click(d, "btnCancel"); });
    qint64 amount = 11900000;
    EXPECT_FALSE(kl::InputCurrencyDialog(nullptr, QStringLiteral("Rechnung bezahlt"), QStringLiteral("Betrag bezahlt"),
                                         amount));
    // Cancel leaves the amount alone on this way too: 11900000 units, or 1.190,00.
    EXPECT_EQ(amount, 11900000);
}
