// The date and time edit: typed keys, separators, stepping, completion and the
// limits as rules over text and caret; then the widget driven with keys and
// focus. The clock stands at 10.03.2026 09:00 (Berlin).
#include "kl_datetimeedit.h"

#include "kl_clock.h"
#include "kl_modalinput.h"
#include "kl_qstringprint.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kl_typekeys.h"
#include "kl_widgettest.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

using namespace kl;
using kl::test::RecordingNotifier;
using kl::test::typeKey;

namespace {

// Holds the clock still for the length of each test, so completions that depend on the current
// day, month or time give fixed results.
class DateEditTest : public ::testing::Test {
protected:
    // 08:00 UTC is 09:00 in Berlin, because summer time has not begun on 10 March. The duration
    // test counts its minutes from this hour.
    ScopedClock clock{std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 10), QTime(8, 0), Qt::UTC))};
};

// Builds the rules for one data type without a widget, so the rule functions can be tested on
// plain text and caret values.
TKLDateEditRules rules(TDataType type, bool allow24 = false)
{
    TKLDateEditRules r;
    r.dataType = type;
    // The typed key rules refuse input at this length, so it has to fit the type: a full date such
    // as 12.05.2026 takes no eleventh character.
    r.maxLength = KLDateEditMaxLength(type, true);
    r.allow24 = allow24;
    return r;
}

// Describes the state of an edit. A selection starts at the caret position, so at("14:00", 3, 2)
// has the two minute digits selected.
TKLEditText at(const char *text, int caret, int selLength = 0)
{
    return {QString::fromUtf8(text), caret, selLength};
}

// Works for the characters 0 to 9 only, since the key code is counted up from Qt::Key_0.
void typeDigits(QWidget *target, const char *digits)
{
    for (const char *c = digits; *c; ++c)
        typeKey(target, Qt::Key_0 + (*c - '0'), QString(QChar::fromLatin1(*c)));
}

} // namespace

// Separators rebuild the parts, backspace takes the separator with its digit,
// keys outside the type's set and keys past the maximum length are refused.
TEST_F(DateEditTest, TypedKeys)
{
    // Insert leaves the key to the edit itself, Replaced brings a whole new text, and Refused
    // drops the key. A separator also pads the parts before it: "3.4" and a blank become "03.04.",
    // and "5.6.24" becomes "05.06.2024". In a time, 1 and 4 give "14:00" with the zeros selected,
    // so the next digits overwrite them. A full date refuses another digit, unless a selection
    // makes room for it.
    const struct {
        TDataType type;
        TKLEditText before;
        char key;
        TKLTypedKey outcome;
        TKLEditText after;
    } cases[] = {
        {dtDate, at("1", 1), '2', TKLTypedKey::Insert, {}},
        {dtDate, at("3.4", 3), ' ', TKLTypedKey::Replaced, at("03.04.", 6)},
        {dtDate, at("3", 1), '.', TKLTypedKey::Replaced, at("03.", 3)},
        {dtDate, at("12.", 3), '\b', TKLTypedKey::Replaced, at("1", 1)},
        {dtDate, at("5.6.24", 6), '.', TKLTypedKey::Replaced, at("05.06.2024", 10)},
        {dtDate, at("1", 1), 'x', TKLTypedKey::Refused, at("1", 1)},
        {dtDate, at("1", 1), ':', TKLTypedKey::Refused, at("1", 1)},
        {dtDate, at("12.05.2026", 10), '1', TKLTypedKey::Refused, at("12.05.2026", 10)},
        {dtDate, at("12.05.2026", 0, 10), '1', TKLTypedKey::Insert, {}},
        {dtTime, at("1", 1), '4', TKLTypedKey::Replaced, at("14:00", 3, 2)},
        {dtTime, at("7", 1), ':', TKLTypedKey::Replaced, at("07:", 3)},
        {dtTime, at("7:3", 3), ' ', TKLTypedKey::Replaced, at("07:03", 5)},
        {dtTime, at("12:", 3), '\b', TKLTypedKey::Replaced, at("", 0)},
        {dtTime, at("", 0), 'a', TKLTypedKey::Refused, at("", 0)},
        {dtDatetime, at("5.3.26", 6), ' ', TKLTypedKey::Replaced, at("05.03.2026 ", 11)},
        {dtDatetime, at("05.03.2026 9", 12), ':', TKLTypedKey::Replaced, at("05.03.2026 09:", 14)},
    };
    for (const auto &c : cases) {
        const TKLTypedKeyResult r = KLDateEditTypedKey(rules(c.type), c.before, QChar::fromLatin1(c.key));
        EXPECT_EQ(r.outcome, c.outcome) << c.before.text.toStdString() << " + " << c.key;
        // Only a Replaced result has a text to compare. The last column is empty for Insert and is
        // not checked for Refused.
        if (c.outcome == TKLTypedKey::Replaced) {
            EXPECT_EQ(r.edit.text, c.after.text) << c.before.text.toStdString() << " + " << c.key;
            EXPECT_EQ(r.edit.caret, c.after.caret) << c.before.text.toStdString();
            EXPECT_EQ(r.edit.selLength, c.after.selLength) << c.before.text.toStdString();
        }
    }
}

// Once a part is complete and the caret stands at the end of the text, the separator is added
// without being typed. A caret inside the text, as in "12" at 1, or a part that is still short
// adds nothing, so corrections in the middle are left alone. In a date with time the complete date
// is followed by a blank and the hour by a colon.
TEST_F(DateEditTest, AutomaticSeparators)
{
    const struct {
        TDataType type;
        TKLEditText edit;
        const char *after;   // nullptr: no change
    } cases[] = {
        {dtDate, at("12", 2), "12."},           {dtDate, at("12.05", 5), "12.05."},
        {dtDate, at("12", 1), nullptr},         {dtDate, at("1.2.3", 5), nullptr},
        {dtTime, at("14", 2), "14:"},           {dtTime, at("1:", 2), nullptr},
        {dtDatetime, at("05.03.2026", 10), "05.03.2026 "}, {dtDatetime, at("05.03.2026 14", 13), "05.03.2026 14:"},
    };
    for (const auto &c : cases) {
        // The function changes its argument in place, so it gets a copy and the table text stays
        // available for the comparison.
        TKLEditText edit = c.edit;
        const bool changed = KLDateEditAutoSeparator(rules(c.type), edit);
        EXPECT_EQ(changed, c.after != nullptr) << c.edit.text.toStdString();
        // When no separator is due, the text has to come back unchanged, not merely with a false
        // result.
        EXPECT_EQ(edit.text, c.after ? QString::fromUtf8(c.after) : c.edit.text);
    }
}

// Up and Down step the field under the caret within its range; the field is selected.
TEST_F(DateEditTest, Stepping)
{
    // A step never carries into the next field: 31.01. stays when the day goes up, and 23:59 stays
    // when the minute does. Years stop at 1900 and 2099. If the new month or year is too short,
    // the day is cut to its last one: 31.01.2024 becomes 29.02.2024, and 29.02.2024 becomes
    // 28.02.2023. An empty date starts from today. Right first selects the field under the caret,
    // and moves on only when that field is already selected.
    const struct {
        TDataType type;
        TKLEditText before;
        int key;
        TKLEditText after;
    } cases[] = {
        {dtDate, at("29.02.2024", 7), Qt::Key_Down, at("28.02.2023", 6, 4)},
        {dtDate, at("31.01.2099", 8), Qt::Key_Up, at("31.01.2099", 6, 4)},
        {dtDate, at("31.01.2024", 1), Qt::Key_Up, at("31.01.2024", 0, 2)},
        {dtDate, at("31.01.2024", 3), Qt::Key_Up, at("29.02.2024", 3, 2)},
        {dtDate, at("01.01.1900", 9), Qt::Key_Down, at("01.01.1900", 6, 4)},
        {dtDate, at("", 0), Qt::Key_Up, at("11.03.2026", 0, 2)},
        {dtDate, at("05.03.2026", 4), Qt::Key_Right, at("05.03.2026", 3, 2)},
        {dtTime, at("", 0), Qt::Key_Down, at("23:58", 3, 2)},
        {dtTime, at("", 0), Qt::Key_Up, at("00:01", 3, 2)},
        {dtTime, at("08:30", 0), Qt::Key_Up, at("09:30", 0, 2)},
        {dtTime, at("23:59", 4), Qt::Key_Up, at("23:59", 3, 2)},
        {dtTime, at("00:00", 1), Qt::Key_Down, at("00:00", 0, 2)},
        {dtTime, at("08:30", 0, 2), Qt::Key_Right, at("08:30", 3, 2)},
        {dtTime, at("08:30", 3, 2), Qt::Key_Home, at("08:30", 0, 2)},
    };
    for (const auto &c : cases) {
        TKLEditText edit = c.before;
        // The result is true even where a limit keeps the text as it was, because the key still
        // counts as handled and the field is selected.
        EXPECT_TRUE(KLDateEditStep(rules(c.type), edit, c.key, Today())) << c.before.text.toStdString();
        EXPECT_EQ(edit, c.after) << c.before.text.toStdString() << " -> " << edit.text.toStdString() << " "
                                 << edit.caret << "," << edit.selLength;
    }
    // A date with time is not stepped at all, and a key that is no stepping or moving key is
    // reported as not handled. Both give false.
    TKLEditText edit = at("05.03.2026 10:00", 3);
    EXPECT_FALSE(KLDateEditStep(rules(dtDatetime), edit, Qt::Key_Up, Today()));
    EXPECT_FALSE(KLDateEditStep(rules(dtDate), edit, Qt::Key_A, Today()));
}

// Completion by type; a date outside its limits gives the message.
TEST_F(DateEditTest, FinishingCompletesAndChecksLimits)
{
    // A limit of 0 means that this side is open, so a row can have a lower limit without an upper
    // one.
    const TDateTime lo = EncodeDate(2024, 1, 1), hi = EncodeDate(2025, 12, 31);
    // Missing parts come from the clock: "5" becomes the 5th of March 2026, and "14" a full hour.
    // The limits are applied to the completed date, and a blank text passes them, since it holds
    // no date that could be too early or too late.
    const struct {
        TDataType type;
        bool allow24;
        const char *text;
        TDateTime minValue, maxValue;
        const char *completed;
        const char *message;
    } cases[] = {
        {dtDate, false, "5", 0, 0, "05.03.2026", ""},
        {dtDate, false, "5.6.24", 0, 0, "05.06.2024", ""},
        {dtTime, false, "14", 0, 0, "14:00", ""},
        // letters are no time: the text stays for the earlier one to come back
        {dtTime, false, "zehn", 0, 0, "zehn", "\"zehn\" ist keine gültige Uhrzeit."},
        {dtTime, true, "9x:7q", 0, 0, "9x:7q", "\"9x:7q\" ist keine gültige Uhrzeit."},
        {dtTime, false, " 9:30 ", 0, 0, "09:30", ""},
        {dtTime, true, "24:00", 0, 0, "24:00", ""},
        {dtDate, false, "01.01.2026", lo, hi, "01.01.2026", "Der Wert darf nicht größer sein als 31.12.2025"},
        {dtDate, false, "31.12.2023", lo, 0, "31.12.2023", "Der Wert darf nicht kleiner sein als 01.01.2024"},
        {dtDate, false, "31.12.2023", lo, lo, "31.12.2023", ""},   // equal limits: none
        {dtDate, false, "  ", lo, hi, "", ""},
    };
    for (const auto &c : cases) {
        // The text returned beside a message is not the earlier value. Bringing that back is left
        // to the widget.
        const TKLDateEditFinish f = KLDateEditFinish(rules(c.type, c.allow24), QString::fromUtf8(c.text), c.minValue,
                                                     c.maxValue);
        EXPECT_EQ(f.text, QString::fromUtf8(c.completed)) << c.text;
        EXPECT_EQ(f.message, QString::fromUtf8(c.message)) << c.text;
    }
}

// A text that spells no date or no time is refused with a message (the
// earlier value comes back); one that does gives the date or time it spells,
// never a neighbouring one.
TEST_F(DateEditTest, FinishingRefusesWhatSpellsNoDateOrTime)
{
    // Digits without a colon are split from the right, the last two being minutes: "945" is 09:45
    // and "1430" is 14:30. One or two digits are an hour alone, so "7" is 07:00, while "94" is
    // refused instead of being read as 9:4. The 24 hour option admits 24:00 only; "24:30" stays
    // refused. A day is checked against its own month, so "31" passes in March and "30.2" fails.
    const struct {
        TDataType type;
        bool allow24;
        const char *text;
        const char *completed;   // refused: the text as typed
        bool refused;
    } cases[] = {
        // day 0, 29.02. of a common year, 31.04., month 13 and 0, day 32
        {dtDate, false, "0.5.2026", "0.5.2026", true},
        {dtDate, false, "00.05.2026", "00.05.2026", true},
        {dtDate, false, "0.5.30", "0.5.30", true},
        {dtDate, false, "29.02.2025", "29.02.2025", true},
        {dtDate, false, "31.02.2026", "31.02.2026", true},
        {dtDate, false, "31.04.2026", "31.04.2026", true},
        {dtDate, false, "17.13.2026", "17.13.2026", true},
        {dtDate, false, "17.16.2026", "17.16.2026", true},
        {dtDate, false, "5.0.2026", "5.0.2026", true},
        {dtDate, false, "32", "32", true},
        {dtDate, false, "30.2", "30.2", true},
        {dtDate, false, "31.4.", "31.4.", true},
        // two-digit years are of this century, leap days counted
        {dtDate, false, "29.02.25", "29.02.25", true},
        {dtDate, false, "29.02.24", "29.02.2024", false},
        {dtDate, false, "31.12.99", "31.12.2099", false},
        {dtDate, false, "1.1.00", "01.01.2000", false},
        {dtDate, false, "30.04.26", "30.04.2026", false},
        {dtDate, false, "31", "31.03.2026", false},
        {dtDate, false, "28.2", "28.02.2026", false},
        {dtDate, false, "29.02.2024", "29.02.2024", false},
        // times: with or without the separator, an hour alone
        {dtTime, false, "14:30", "14:30", false},
        {dtTime, false, "1430", "14:30", false},
        {dtTime, false, "0945", "09:45", false},
        {dtTime, false, "945", "09:45", false},
        {dtTime, false, "9:45", "09:45", false},
        {dtTime, false, "9:5", "09:05", false},
        {dtTime, false, "7", "07:00", false},
        {dtTime, false, "14:", "14:00", false},
        {dtTime, false, "25:70", "25:70", true},
        {dtTime, true, "25:70", "25:70", true},
        {dtTime, false, "24:00", "24:00", true},
        {dtTime, true, "24:30", "24:30", true},
        {dtTime, true, "2400", "24:00", false},
        {dtTime, false, "14:75", "14:75", true},
        {dtTime, false, "2530", "2530", true},
        {dtTime, false, "94", "94", true},
        {dtTime, false, "14::3", "14::3", true},
    };
    for (const auto &c : cases) {
        // Both limits are open, so a message can only come from the spelling.
        const TKLDateEditFinish f = KLDateEditFinish(rules(c.type, c.allow24), QString::fromUtf8(c.text), 0, 0);
        EXPECT_EQ(f.text, QString::fromUtf8(c.completed)) << c.text;
        // The message quotes the text as it was typed, not a completed form, so the user
        // recognises the entry.
        const QString message =
            c.refused ? QStringLiteral("\"%1\" ist %2.")
                            .arg(QString::fromUtf8(c.text),
                                 c.type == dtDate ? QStringLiteral("kein gültiges Datum")
                                                  : QStringLiteral("keine gültige Uhrzeit"))
                      : QString();
        EXPECT_EQ(f.message, message) << c.text;
    }
}

// Typing 1 and 2 gives "12." with the caret at the end; leaving "5" completes
// it to this month's 5th.
TEST_F(DateEditTest, DateEditWhileTypingAndLeaving)
{
    QWidget form;
    TqvKLDateTimeEdit edit(&form);
    edit.setDataType(dtDate);
    // Takes the focus later on, because leaving the date edit is what completes its text.
    QLineEdit other(&form);
    other.move(0, 40);
    form.show();
    // Widgets receive the keyboard focus only in an active window, so the form is activated and
    // the events processed before setFocus.
    form.activateWindow();
    QApplication::processEvents();
    edit.setFocus();
    typeDigits(&edit, "12");
    EXPECT_EQ(edit.text(), QStringLiteral("12."));
    EXPECT_EQ(edit.cursorPosition(), 3);
    // The month needs no typed dot either: the day got its separator after 12, and now the month
    // gets one after 05.
    typeDigits(&edit, "05");
    EXPECT_EQ(edit.text(), QStringLiteral("12.05."));
    edit.clear();
    typeDigits(&edit, "5");
    other.setFocus();
    EXPECT_EQ(edit.text(), QStringLiteral("05.03.2026"));
    EXPECT_EQ(edit.Date(), EncodeDate(2026, 3, 5));

    // Down in the year of 29.02.2024.
    edit.setDate(EncodeDate(2024, 2, 29));
    // Position 8 lies inside the year, which takes positions 6 to 9, so Down changes the year and
    // not the day or month.
    edit.setCursorPosition(8);
    typeKey(&edit, Qt::Key_Down);
    EXPECT_EQ(edit.text(), QStringLiteral("28.02.2023"));
    EXPECT_EQ(edit.Date(), EncodeDate(2023, 2, 28));
    // The stepped field stays selected, so a further step or typed digits act on the year.
    EXPECT_EQ(edit.selectedText(), QStringLiteral("2023"));
}

// Covers the edit as it is created, without a set type: stepping from empty, the 24:00 option and
// the change event.
TEST_F(DateEditTest, TimeEditStepsAndClamps)
{
    TqvKLDateTimeEdit edit;
    // The steps below rely on time being the type of a new edit, so the test stops if that
    // changes.
    ASSERT_EQ(edit.DataType(), dtTime);
    typeKey(&edit, Qt::Key_Down);
    EXPECT_EQ(edit.text(), QStringLiteral("23:58"));
    EXPECT_DOUBLE_EQ(double(edit.Time()), double(EncodeTime(23, 58, 0)));

    // Without this option 24:00 would be refused as no valid time.
    edit.setAllow24hourEntry(true);
    edit.setText(QStringLiteral("24:00"));
    edit.FinishEntry();
    EXPECT_EQ(edit.text(), QStringLiteral("24:00"));

    // Empty text: value 0; a zero value shows an empty text; the same value fires nothing.
    int changes = 0;
    // Connected only now, so the entries above are not counted and the first change seen is the
    // one to the empty value.
    edit.OnDatetimeChange = [&](TqvKLDateTimeEdit *) { ++changes; };
    edit.setText(QString());
    edit.FinishEntry();
    EXPECT_EQ(double(edit.Datetime()), 0.0);
    EXPECT_EQ(changes, 1);
    // The value is already 0, so the count stays at 1.
    edit.setDatetime(0);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(edit.text().isEmpty());
}

// Out of limits: the message through the notifier and the text of entering back;
// an impossible date the same, with its own message.
TEST_F(DateEditTest, LimitsMessageKeepsTheEarlierDate)
{
    // Collects the messages in a list instead of showing them, so the test can read them and does
    // not wait for a person.
    auto notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scoped(notifier);
    QWidget form;
    TqvKLDateTimeEdit edit(&form);
    QLineEdit other(&form);
    other.move(0, 40);
    edit.setDataType(dtDate);
    edit.setMinValue(EncodeDate(2024, 1, 1));
    edit.setMaxValue(EncodeDate(2025, 12, 31));
    // Set before the edit gets the focus, so this date is the one to return to when an entry is
    // refused.
    edit.setDate(EncodeDate(2025, 6, 1));
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    edit.setFocus();
    // One day after the upper limit. Nothing is checked until the focus leaves the edit.
    edit.setText(QStringLiteral("01.01.2026"));
    other.setFocus();
    // Stops the test when the list is empty, since the next line reads its first entry.
    ASSERT_EQ(notifier->texts().size(), 1);
    EXPECT_EQ(notifier->texts()[0], QStringLiteral("Der Wert darf nicht größer sein als 31.12.2025"));
    EXPECT_EQ(edit.text(), QStringLiteral("01.06.2025"));
    EXPECT_EQ(edit.Date(), EncodeDate(2025, 6, 1));

    // This time the entry is ended by a direct call instead of a change of focus; the outcome is
    // the same.
    edit.setText(QStringLiteral("0.5.30"));
    EXPECT_NO_THROW(edit.FinishEntry());
    EXPECT_EQ(edit.Date(), EncodeDate(2025, 6, 1));
    EXPECT_EQ(edit.text(), QStringLiteral("01.06.2025"));
    // The list was not cleared, so the message about the limit is still the first of the two.
    ASSERT_EQ(notifier->texts().size(), 2);
    EXPECT_EQ(notifier->texts()[1], QStringLiteral("\"0.5.30\" ist kein gültiges Datum."));
}

// Typed key by key and ended with Return, as a person enters them: a date
// that does not exist is refused where it is typed and the edit keeps the day
// it had; a time comes out as it is spelled.
TEST_F(DateEditTest, TypedDatesAndTimesGiveWhatTheySpell)
{
    auto notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scoped(notifier);
    QWidget form;
    // The edits are moved apart below so that they do not cover each other. The second time edit
    // differs from the first only in allowing 24:00.
    TqvKLDateTimeEdit date(&form), time(&form), time24(&form);
    QLineEdit other(&form);
    date.setDataType(dtDate);
    time.move(0, 30);
    time24.move(0, 60);
    other.move(0, 90);
    time24.setAllow24hourEntry(true);
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    // Knows digits, the dot and the colon; any other character in the table would be sent with the
    // key code of the colon. Return ends the entry, so the result can be read while the edit still
    // has the focus.
    const auto type = [](QWidget *edit, const char *keys) {
        for (const char *c = keys; *c; ++c) {
            const QChar ch = QChar::fromLatin1(*c);
            const int key = ch.isDigit() ? Qt::Key_0 + (*c - '0') : ch == u'.' ? Qt::Key_Period : Qt::Key_Colon;
            typeKey(edit, key, QString(ch));
        }
        typeKey(edit, Qt::Key_Return);
    };
    // The dates are typed mostly without dots, which the edit adds itself: 31022026 is quoted in
    // the message as 31.02.2026. Likewise 1475 is quoted as 14:75, while 2400 gets no colon in the
    // plain time edit. Separators that are typed as well, as in 14:30, do not appear twice.
    // Refused rows expect the value set before the typing, 10.03.2026 or 08:15.
    const struct {
        TqvKLDateTimeEdit *edit;
        const char *keys;
        const char *shown;      // after Return
        TDateTime value;
        const char *message;    // empty: none
    } cases[] = {
        {&date, "31022026", "10.03.2026", EncodeDate(2026, 3, 10), "\"31.02.2026\" ist kein gültiges Datum."},
        {&date, "17162026", "10.03.2026", EncodeDate(2026, 3, 10), "\"17.16.2026\" ist kein gültiges Datum."},
        {&date, "00052026", "10.03.2026", EncodeDate(2026, 3, 10), "\"00.05.2026\" ist kein gültiges Datum."},
        {&date, "31042026", "10.03.2026", EncodeDate(2026, 3, 10), "\"31.04.2026\" ist kein gültiges Datum."},
        {&date, "290225", "10.03.2026", EncodeDate(2026, 3, 10), "\"29.02.25\" ist kein gültiges Datum."},
        {&date, "290224", "29.02.2024", EncodeDate(2024, 2, 29), ""},
        {&date, "17012026", "17.01.2026", EncodeDate(2026, 1, 17), ""},
        {&date, "5.6.24", "05.06.2024", EncodeDate(2024, 6, 5), ""},
        {&time, "14:30", "14:30", EncodeTime(14, 30, 0), ""},
        {&time, "09:45", "09:45", EncodeTime(9, 45, 0), ""},
        {&time, "9:45", "09:45", EncodeTime(9, 45, 0), ""},
        {&time, "1430", "14:30", EncodeTime(14, 30, 0), ""},
        {&time, "0945", "09:45", EncodeTime(9, 45, 0), ""},
        {&time, "945", "09:45", EncodeTime(9, 45, 0), ""},
        {&time, "14", "14:00", EncodeTime(14, 0, 0), ""},
        {&time, "7", "07:00", EncodeTime(7, 0, 0), ""},
        {&time, "25:70", "08:15", EncodeTime(8, 15, 0), "\"25:70\" ist keine gültige Uhrzeit."},
        {&time, "1475", "08:15", EncodeTime(8, 15, 0), "\"14:75\" ist keine gültige Uhrzeit."},
        {&time, "2400", "08:15", EncodeTime(8, 15, 0), "\"2400\" ist keine gültige Uhrzeit."},
        {&time24, "2400", "24:00", 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        // Each row expects one message or none, so those of the row before must go.
        notifier->messages.clear();
        // Gives each row the same starting value. Without it, a refused entry would fall back to
        // the result of the previous row.
        if (c.edit == &date)
            date.setDate(EncodeDate(2026, 3, 10));
        else
            c.edit->setTime(EncodeTime(8, 15, 0));
        // The edit may still have the focus from the last row, so the focus goes away and comes
        // back to make this a new entry.
        other.setFocus();
        c.edit->setFocus();   // the whole text selected, as on entering
        ASSERT_TRUE(c.edit->hasFocus());
        // The typed keys have to replace the old text. Without the selection a full date would
        // refuse them for its length.
        ASSERT_EQ(c.edit->selectedText(), c.edit->text());
        type(c.edit, c.keys);
        EXPECT_EQ(c.edit->text(), QString::fromUtf8(c.shown));
        // A date is a whole day and is compared exactly; a time is a fraction, so it gets a small
        // tolerance.
        if (c.edit == &date) {
            EXPECT_EQ(date.Date(), c.value);
        } else if (c.edit != &time24) {   // "24:00" is taken as its text
            EXPECT_NEAR(double(c.edit->Time()), double(c.value), 1e-9);
        }
        // An empty string in the table means that the entry must raise no message at all.
        if (*c.message) {
            ASSERT_EQ(notifier->texts().size(), 1);
            EXPECT_EQ(notifier->texts()[0], QString::fromUtf8(c.message));
        } else {
            EXPECT_TRUE(notifier->texts().isEmpty()) << notifier->texts().join(u'|').toStdString();
        }
    }
}

// A coupled duration edit shows the minutes from now to the entered time.
TEST_F(DateEditTest, CoupledDurationFollowsTheTime)
{
    // No edit is shown or focused here; the coupling works through FinishEntry and the setters
    // alone.
    TqvKLDateTimeEdit edit;
    TqvKLEditDuration duration;
    duration.setDisplaymode(klddmTextualMinutes);
    edit.setDurationControl(&duration);
    edit.setDurationControlMode(klstmAddToTime);
    edit.setText(QStringLiteral("12:00"));
    edit.FinishEntry();
    EXPECT_EQ(duration.MinutesTotal(), 180);   // 09:00 to 12:00
    // Coupling goes one way: the time edit knows the duration, but the duration has not been given
    // the time edit.
    EXPECT_EQ(duration.DateTimeControl(), nullptr);

    // And the other way: the time edit follows the duration.
    duration.setDateTimeControl(&edit);
    duration.setDateTimeControlMode(klstmAddToTime);
    // 90 minutes after 09:00 is 10:30, again counted from the fixed clock.
    duration.setMinutesTotal(90);
    EXPECT_EQ(edit.text(), QStringLiteral("10:30"));
    EXPECT_EQ(duration.DateTimeControl(), &edit);
}

// A picture of a date, a time and a date-and-time edit.
TEST_F(DateEditTest, PictureOfTheEdits)
{
    QWidget form;
    form.resize(260, 40);
    TqvKLDateTimeEdit date(&form), time(&form), both(&form);
    date.setDataType(dtDate);
    both.setDataType(dtDatetime);
    date.setGeometry(8, 8, 90, 24);
    // Only the position is set, so the time edit keeps the width it gives itself. The x of 104 is
    // the margin of 8, the date's width of 90 and a gap of 6.
    time.move(104, 8);
    // Placed after the actual width of the time edit, so the three do not overlap if that width
    // changes.
    both.setGeometry(8 + 90 + 6 + time.width() + 6, 8, 130, 24);
    // The form was sized before the widths were known, so it is now fitted to the last edit with
    // the same margin of 8 on the right.
    form.resize(both.geometry().right() + 8, 40);
    date.setDate(EncodeDate(2026, 3, 5));
    time.setTime(EncodeTime(14, 30, 0));
    both.setDatetime(EncodeDateTime(2026, 3, 5, 14, 30, 0));
    EXPECT_EQ(both.text(), QStringLiteral("05.03.2026 14:30"));
    form.show();
    // The picture is only stored; the text check above is the one that can fail.
    kl::test::saveScreenshot(form, QStringLiteral("kit_date_time_edits"));
}

// With a 12-hour clock no key is filtered and no separator is put in.
TEST_F(DateEditTest, TwelveHourClockTypesFreely)
{
    // Works on a changed copy of the settings. The markers for morning and afternoon and the tt in
    // the time format are what make this a 12-hour clock.
    TFormatSettings us = FormatSettings();
    us.TimeAMString = QStringLiteral("AM");
    us.TimePMString = QStringLiteral("PM");
    us.LongTimeFormat = QStringLiteral("h:nn:ss tt");
    // Applies the settings until the end of the test. It is declared before the edit, so the edit
    // is created, used and destroyed under them.
    ScopedFormatSettings twelve(us);
    TqvKLDateTimeEdit edit;
    EXPECT_FALSE(edit.ValidateInput());
    // Enough for a text such as "12:30 PM", which has 8 characters.
    EXPECT_EQ(edit.maxLength(), 8);
    typeDigits(&edit, "12");
    typeKey(&edit, Qt::Key_A, QStringLiteral("a"));
    // With a 24-hour clock the colon would have followed the 12 and the letter would have been
    // refused. Here both rules are off, since a marker has to be typed as letters.
    EXPECT_EQ(edit.text(), QStringLiteral("12a"));
}
