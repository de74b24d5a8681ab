// Notes: markup, sizing rules with a fixed measure, the list of timed notes
// (no second note with the same text, stacking at one height) and the widget.
#include "kl_hintwindow.h"

#include "klformpositions.h"
#include "kl_widgettest.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Every character 6 x 10 pixels, wrapped at the width by whole characters.
QSize fixedMeasure(const QString &text, int width, bool bold)
{
    // Bold text is wider, which lets a test tell whether a header was measured in bold: "Kopf"
    // gives 28 pixels in bold and 24 otherwise.
    const int charWidth = bold ? 7 : 6;
    int lines = 0;
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const int full = int(line.size()) * charWidth;
        // A width of 0 or less means no wrapping. The lower limit of 1 keeps the division below
        // valid when the width is smaller than one character.
        const int perLine = width > 0 ? std::max(1, width / charWidth) : std::max<int>(1, int(line.size()));
        // Division rounded up: 100 characters at 350 pixels fit 58 to a line, and (100 + 57) / 58
        // gives 2 lines. An empty line would give 0 and is raised to 1, so blank lines keep their
        // height.
        const int count = width > 0 ? std::max(1, int((line.size() + perLine - 1) / perLine)) : 1;
        lines += count;
        widest = std::max(widest, std::min(full, perLine * charWidth));
    }
    return QSize(widest, lines * 10);
}

// A visible form on a known screen; every note freed afterwards.
class HintNotes : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.setGeometry(200, 200, 600, 400);
        form.show();
    }
    // Only notes with a timeout are in the list, so a test that shows one without a timeout has to
    // free it itself.
    void TearDown() override
    {
        for (TqvHintwindow *note : ListedHintwindows()) {
            // FreeHintwindow clears the pointer variable it is given, so the raw entry from the
            // list needs a QPointer of its own.
            QPointer<TqvHintwindow> p(note);
            FreeHintwindow(p, false);
        }
    }
    // Declared before the form so that it is destroyed after it: the form never outlives the
    // screen it was shown on.
    ScopedKLScreen screen{std::make_shared<TKLMonitorScreen>()};
    QWidget form;
};

} // namespace

TEST(HintRules, Markup)
{
    // The backslashes are doubled for C++, so the parser receives the two characters "\" and "n",
    // not a line break. The header marker counts only at the very start of the text; without an
    // end marker the whole rest becomes the header.
    const struct {
        const char *text;
        const char *header;
        const char *body;
    } cases[] = {
        {"\\hsKopf\\heA\\tB\\nC", "Kopf", "A\tB\nC"},
        {"\\hsKopf", "Kopf", ""},
        {"Nur\\nText", "", "Nur\nText"},
        {"\\hs\\heRumpf", "", "Rumpf"},
        {"Text \\hsKein Kopf\\he", "", "Text \\hsKein Kopf\\he"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ParseHintMarkup(QString::fromUtf8(c.text)),
                  (THintText{QString::fromUtf8(c.header), QString::fromUtf8(c.body)}))
            << c.text;
    // With false as second argument the text is not parsed at all, and even valid markup ends up
    // unchanged in the body.
    EXPECT_EQ(ParseHintMarkup(QStringLiteral("\\hsA\\heB"), false), (THintText{QString(), QStringLiteral("\\hsA\\heB")}));
}

TEST(HintRules, StackingAndSizes)
{
    // The new top is the old top plus the height plus a gap of 2: 100 + 30 + 2 = 132.
    EXPECT_EQ(KLStackHintTop(100, {QRect(0, 100, 50, 30)}), 132);
    // The search goes on from the new position: 132 is taken as well, so the result is 132 + 20 +
    // 2 = 154.
    EXPECT_EQ(KLStackHintTop(100, {QRect(0, 100, 50, 30), QRect(0, 132, 50, 20)}), 154);
    // Only an equal top counts as occupied. The rectangle from 90 to 119 covers 100, yet the note
    // stays at 100.
    EXPECT_EQ(KLStackHintTop(100, {QRect(0, 90, 50, 30)}), 100);

    // The line height matches the 10 pixels that fixedMeasure gives a line, so the sums below can
    // be checked by hand.
    THintLimits limits;
    limits.lineHeight = 10;
    // Body "abc": 18 x 10 → 43 wide (25 more), 16 high (6 more).
    EXPECT_EQ(KLHintActivateBounds({5, 7}, {QString(), QStringLiteral("abc")}, limits, fixedMeasure).bounds,
              QRect(5, 7, 43, 16));
    // Header only: 22 pixels high; the header sets the least width (7 * 4 + 8 + 35).
    EXPECT_EQ(KLHintActivateBounds({0, 0}, {QStringLiteral("Kopf"), QString()}, limits, fixedMeasure).bounds,
              QRect(0, 0, 71, 22));
    // Wider than 350: wrapped at 350, the height of the wrapped text + line + 10.
    const QString longText(100, QLatin1Char('x'));
    const THintLayout wide = KLHintActivateBounds({0, 0}, {QString(), longText}, limits, fixedMeasure);
    EXPECT_EQ(wide.bounds.size(), QSize(356, 20 + 10 + 10));
    // A fixed width; the maximum height cuts.
    limits.fixedWidth = 60;
    limits.maxHeight = 100;
    // At 60 pixels 10 characters fit on a line, so 100 characters need 10 lines. These alone are
    // 100 high; with the margins the note passes the maximum and is cut to it.
    const THintLayout cut = KLHintActivateBounds({0, 0}, {QString(), longText}, limits, fixedMeasure);
    EXPECT_EQ(cut.bounds.size(), QSize(66, 100));
    EXPECT_TRUE(cut.maxHeightReached);

    EXPECT_EQ(KLHintCalcRect(300, QStringLiteral("abcd"), true, fixedMeasure), QRect(0, 0, 36 + 6 + 32, 12));
    // Pushed back from the right and bottom edges: 1920 - 100 = 1820 and 1080 - 50 = 1030. The -1
    // means there is no line to keep clear of.
    EXPECT_EQ(KLHintKeepInside(QRect(1900, 1070, 100, 50), -1, QRect(0, 0, 1920, 1080)), QRect(1820, 1030, 100, 50));
    // With 520 given, the note that would cover this height moves above it, to 520 - 50 = 470,
    // although the screen has room below.
    EXPECT_EQ(KLHintKeepInside(QRect(10, 500, 100, 50), 520, QRect(0, 0, 1920, 1080)), QRect(10, 470, 100, 50));
    EXPECT_EQ(KLHintIconName(hsClock), QStringLiteral("HINT_ICON_CLOCK"));
    EXPECT_TRUE(KLHintIcon(hsNone).isNull());
    EXPECT_EQ(KLHintIcon(hsWarning, 24).size(), QSize(24, 24));
}

TEST_F(HintNotes, SameTimedTextTwiceShowsNone)
{
    TqvHintwindow *first = ShowHintwindow(QStringLiteral("\\hsSumme\\he3 Stempelungen"), 5000, hsInformation, -1, &form);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->header(), QStringLiteral("Summe"));
    // The same text is still on display in a timed note, so nothing is created and the caller gets
    // a null pointer.
    EXPECT_EQ(ShowHintwindow(QStringLiteral("\\hsSumme\\he3 Stempelungen"), 5000, hsInformation, -1, &form), nullptr);
    // Another body is shown; a hidden note no longer counts.
    TqvHintwindow *other = ShowHintwindow(QStringLiteral("\\hsSumme\\he4 Stempelungen"), 5000, hsInformation, -1, &form);
    EXPECT_NE(other, nullptr);
    // Shortens the 5 seconds to nothing, so that the note's own timeout hides it without the test
    // having to wait.
    first->timer()->setInterval(0);
    first->timer()->start();
    // The timeout is delivered by the event loop, which does not run by itself inside a test.
    QCoreApplication::processEvents();
    QApplication::processEvents();
    EXPECT_FALSE(first->isVisible());
    EXPECT_NE(ShowHintwindow(QStringLiteral("\\hsSumme\\he3 Stempelungen"), 5000, hsInformation, -1, &form), nullptr);
    // The expired note is destroyed here by hand; the ones still showing are left to TearDown.
    delete first;
}

TEST_F(HintNotes, NotesAtOneHeightStack)
{
    // Both notes ask for the same position and have a timeout, because stacking looks at the
    // listed notes only.
    TqvHintwindow *first = ShowHintwindowAt(300, 250, QStringLiteral("Erste Notiz"), 5000, hsInformation, -1, &form);
    TqvHintwindow *second = ShowHintwindowAt(300, 250, QStringLiteral("Zweite Notiz"), 5000, hsWarning, -1, &form);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->y(), 250);
    // The same rule as in KLStackHintTop: directly below the first note, with a gap of 2 pixels.
    EXPECT_EQ(second->y(), first->y() + first->height() + 2);
    kl::test::saveScreenshot(*second, QStringLiteral("hint_note_warning"));
}

TEST_F(HintNotes, HeaderAloneIs22High)
{
    // A timeout of 0 keeps the note open until it is clicked or freed.
    QPointer<TqvHintwindow> note = ShowHintwindow(QStringLiteral("\\hsKopf"), 0, hsInformation, -1, &form);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->height(), 22);
    EXPECT_TRUE(ListedHintwindows().isEmpty());   // no timeout: not listed
    EXPECT_EQ(CurrentHintwindow(), note.data());

    QPointer<TqvHintwindow> body = ShowHintwindow(QStringLiteral("\\hsArbeitszeit\\heMontag\\t8:00\\nDienstag\\t7:30"), 0,
                                                  hsClock, -1, &form);
    ASSERT_NE(body, nullptr);
    EXPECT_GT(body->height(), 22);
    kl::test::saveScreenshot(*body, QStringLiteral("hint_note_header_body"));

    // A click hides the note; freeing clears the variable.
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent delivers the click before it returns, so the result can be checked without running
    // the event loop.
    QApplication::sendEvent(body, &click);
    EXPECT_FALSE(body->isVisible());
    // Once the latest note is hidden there is no current one, even though the earlier note has not
    // been freed yet.
    EXPECT_EQ(CurrentHintwindow(), nullptr);
    FreeHintwindow(note, false);
    EXPECT_TRUE(note.isNull());
    // The click only hid this note. It has no timeout and is therefore missing from the list that
    // TearDown walks.
    FreeHintwindow(body, false);
}

TEST_F(HintNotes, AtControlAndUpdate)
{
    // Without a control there is no position to derive, and the call answers null.
    EXPECT_EQ(ShowHintwindowAtControl(nullptr, QStringLiteral("x"), 0, hsNone, -1), nullptr);
    QWidget *edit = new QWidget(&form);
    edit->setGeometry(20, 30, 100, 24);
    edit->setToolTip(QStringLiteral("Eingabehilfe"));
    // An empty text falls back to the control's tooltip, to which two line breaks are appended.
    QPointer<TqvHintwindow> note = ShowHintwindowAtControl(edit, QString(), 0, hsLightBulb, -1);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->caption(), QStringLiteral("Eingabehilfe\n\n"));
    // The note starts at the control's lower left corner, 24 being its height. Mapping to global
    // coordinates keeps the check valid wherever the form ends up.
    EXPECT_EQ(note->pos(), edit->mapToGlobal(QPoint(0, 24)));
    const QPoint at = note->pos();
    UpdateHintwindowText(note, QStringLiteral("Neu"));
    // Checked again because the update may clear the variable: a QPointer turns null when its note
    // is destroyed.
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->caption(), QStringLiteral("Neu"));
    // New text must not move the note or change its style.
    EXPECT_EQ(note->pos(), at);
    EXPECT_EQ(note->HintStyle, hsLightBulb);
    FreeHintwindow(note, false);
}
