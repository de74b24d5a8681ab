#pragma once
// The date and time edit: a plain line edit for a date, a time of day or both,
// made for the keyboard. It inserts separators while the user types, completes
// partial input when the entry ends ("5" is the 5th of this month, "14" is
// 14:00), steps the field under the caret with the arrow keys and the wheel,
// keeps a date within its limits and holds the value as a day-based number.
// Texts follow the German regional settings object. The rules are plain
// functions over the text and caret, below the widget.

#include "kl_datetime.h"
#include "kl_durationedit.h"

#include <QLineEdit>
#include <QPointer>
#include <QString>

#include <functional>

namespace kl {

enum TDataType { dtDate, dtTime, dtDatetime };

// The text of an edit with its caret (selection start) and selection length.
struct TKLEditText {
    QString text;
    int caret = 0;
    int selLength = 0;
    bool operator==(const TKLEditText &) const = default;
};

// What becomes of a typed character.
enum class TKLTypedKey {
    Refused,    // dropped silently
    Insert,     // goes into the text as usual
    Replaced    // the text was rebuilt; the character is dropped
};
struct TKLTypedKeyResult {
    TKLTypedKey outcome = TKLTypedKey::Insert;
    TKLEditText edit;   // the rebuilt text (Replaced)
};

// The edit's settings the rules depend on.
struct TKLDateEditRules {
    TDataType dataType = dtTime;
    int maxLength = 5;
    bool allow24 = false;
    bool twentyFourHour = true;   // the user's time format has no AM/PM
};

// The time format of the edit: "hh:nn", or "h:nn AM/PM" with a 12-hour clock.
QString KLDateEditTimeFormat(bool twentyFourHour);
// The maximum length of a data type: 10 for a date, 5 (8 with a 12-hour
// clock) for a time, 16 for a date and time.
int KLDateEditMaxLength(TDataType type, bool twentyFourHour);
// The text of a value: the date, "hh:nn" or "hh:nn AM/PM", or the short date
// and long time; empty for 0.
QString KLDateEditValueText(TDataType type, TDateTime value, bool twentyFourHour);

// A character typed into the text as it stands before the key (backspace is '\b').
TKLTypedKeyResult KLDateEditTypedKey(const TKLDateEditRules &rules, const TKLEditText &before, QChar key);
// The separators put in after a change of the text; false when nothing changed.
bool KLDateEditAutoSeparator(const TKLDateEditRules &rules, TKLEditText &edit);
// Up or Down steps the field under the caret, Left, Right, Home and End move
// to a field start; the field is selected. An empty date starts from
// `dateValue`, an empty time from 00:00 (Up) or 23:59 (Down). False when the
// key goes on as usual (date and time values, other keys).
bool KLDateEditStep(const TKLDateEditRules &rules, TKLEditText &edit, int qtKey, TDateTime dateValue);

// The end of an entry: the completed text, or an empty text for "no value";
// with a date outside the limits (a bound of 0 is open; both equal: none), or
// a text that spells no date or no time (31.02., month 13, 25:70), the
// message to show, and the earlier text is to come back. A typed date or time
// is never completed into a neighbouring one; the digits of a time may come
// without their separator ("1430", "945").
struct TKLDateEditFinish {
    QString text;
    QString message;
};
TKLDateEditFinish KLDateEditFinish(const TKLDateEditRules &rules, const QString &text, TDateTime minValue,
                                   TDateTime maxValue);
// The value a text stands for, read by data type; false for a text that is
// too short to be taken over or does not parse (the value then stays).
bool KLDateEditReadText(const TKLDateEditRules &rules, const QString &text, TDateTime &value);

class TqvKLEditDuration;

class TqvKLDateTimeEdit : public QLineEdit {
public:
    explicit TqvKLDateTimeEdit(QWidget *parent = nullptr);

    TDataType DataType() const { return m_rules.dataType; }
    void setDataType(TDataType type);
    TDateTime Datetime() const { return m_datetime; }
    void setDatetime(TDateTime value);
    TDateTime Date() const;
    void setDate(TDateTime value);
    TDateTime Time() const;
    void setTime(TDateTime value);
    TDateTime MinValue() const { return m_minValue; }
    void setMinValue(TDateTime value) { m_minValue = value; }
    TDateTime MaxValue() const { return m_maxValue; }
    void setMaxValue(TDateTime value) { m_maxValue = value; }
    bool ShowZeroAsEmptyString() const { return m_showZeroAsEmptyString; }
    void setShowZeroAsEmptyString(bool on) { m_showZeroAsEmptyString = on; }
    bool Allow24hourEntry() const { return m_rules.allow24; }
    void setAllow24hourEntry(bool on) { m_rules.allow24 = on; }
    // Keyboard filtering and completion; on with a 24-hour time format.
    bool ValidateInput() const { return m_validateInput; }

    // The duration edit that follows an entered time (not owned).
    TqvKLEditDuration *DurationControl() const { return m_durationControl; }
    void setDurationControl(TqvKLEditDuration *edit) { m_durationControl = edit; }
    TqvKLEditDurationShowTimeMode DurationControlMode() const { return m_durationControlMode; }
    void setDurationControlMode(TqvKLEditDurationShowTimeMode mode) { m_durationControlMode = mode; }

    // Fired when the value changes.
    std::function<void(TqvKLDateTimeEdit *)> OnDatetimeChange;

    // Completes the text, checks the limits and takes the value over (leaving
    // the edit, Enter). Out of limits, or a text that spells no date or time:
    // the message through the notifier, and the text and value of the moment
    // of entering back.
    void FinishEntry();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    TKLEditText editText() const;
    void applyEditText(const TKLEditText &edit);
    void takeOverText();
    void storeValue(TDateTime value);
    void applyWidth();
    void updateDurationControl();
    void textWasEdited();
    bool stepKey(int qtKey);

    TKLDateEditRules m_rules;
    TDateTime m_datetime = 0;
    TDateTime m_minValue = 0;
    TDateTime m_maxValue = 0;
    bool m_showZeroAsEmptyString = true;
    bool m_validateInput = true;
    bool m_noEvents = false;
    QString m_textOnEnter;
    TDateTime m_valueOnEnter = 0;
    QPointer<TqvKLEditDuration> m_durationControl;
    TqvKLEditDurationShowTimeMode m_durationControlMode = klstmNone;
};

} // namespace kl
