#pragma once
// The duration edit: a combo box in which the user types or picks a duration
// ("1,5", "2h 30m", "30min", "1d", "2:25"). The text is read into minutes,
// shown again in one of five forms within the limits, the drop-down offers
// presets, and a coupled time edit can follow the value. The rules (formatting,
// the presets and the key filter) are plain functions below the widget.

#include <QComboBox>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "kl_datetime.h"

namespace kl {

class TqvKLDateTimeEdit;

enum TqvKLEditDurationDisplaymode {
    klddmTime,
    klddmTextualShort,
    klddmTextualLong,
    klddmTextualMinutes,
    klddmTextualHours
};
enum TqvKLEditDurationEntrymode { kldemHours, kldemMinutes, kldemUseBorderline };
enum TqvKLEditDurationListmode { kldlmPause, kldlmLeadTime, kldlmRemindAgain, kldlmEstimated, kldlmEstimatedLong };
enum TqvKLEditDurationShowTimeMode { klstmNone, klstmAddToTime, klstmSubFromTime };

// How a duration edit shows its values.
struct TKLDurationFormat {
    int minutesMinimum = 0;   // 0 or less: no lower limit
    int minutesMaximum = 0;   // 0 or less: no upper limit
    TqvKLEditDurationDisplaymode displaymode = klddmTextualLong;
    TqvKLEditDurationListmode listmode = kldlmPause;
    bool showEmptyStringWhenZero = true;
};

// The hint of a refused keystroke (the control's hint when it has none).
QString KLDurationWrongInputHint();

// The value clamped to the limits (maximum first), then shown in the display
// form; 0 is empty with showEmptyStringWhenZero (after clamping, so a minimum
// of 30 shows 0 as "30 min."); lead times end in " vorher".
QString KLFormatDuration(int minutes, const TKLDurationFormat &format);
// The number rule of the parser for an entry mode: hours 0, minutes -1, the
// borderline for kldemUseBorderline.
int KLDurationBorderline(TqvKLEditDurationEntrymode mode, int entryBorderline);
// The minutes of a typed text; unreadable text counts 0.
int KLDurationTextMinutes(const QString &text, TqvKLEditDurationEntrymode mode, int entryBorderline);
// The presets of the list mode within the limits, as texts; the zero entry
// (the formatted 0) is never tested against the limits.
QStringList KLDurationPresets(const TKLDurationFormat &format);
// The drop-down count for a list of that many items: the count, at least 8.
int KLDurationDropDownCount(int items);
// Whether a typed character may join the text (backspace is always allowed).
bool KLDurationKeyAccepted(const QString &text, QChar key);

class TqvKLEditDuration : public QComboBox {
public:
    explicit TqvKLEditDuration(QWidget *parent = nullptr);

    // The list follows every setting that changes its texts (as a form's
    // loaded settings would).
    TqvKLEditDurationListmode Listmode() const { return m_format.listmode; }
    void setListmode(TqvKLEditDurationListmode mode);
    TqvKLEditDurationDisplaymode Displaymode() const { return m_format.displaymode; }
    void setDisplaymode(TqvKLEditDurationDisplaymode mode);
    bool ShowEmptyStringWhenZero() const { return m_format.showEmptyStringWhenZero; }
    void setShowEmptyStringWhenZero(bool on);
    TqvKLEditDurationEntrymode Entrymode() const { return m_entrymode; }
    void setEntrymode(TqvKLEditDurationEntrymode mode) { m_entrymode = mode; }
    int EntryBorderline() const { return m_entryBorderline; }
    void setEntryBorderline(int borderline) { m_entryBorderline = borderline; }
    bool AllowEnterKeyEvent() const { return m_allowEnterKeyEvent; }
    void setAllowEnterKeyEvent(bool on) { m_allowEnterKeyEvent = on; }
    int MinutesMaximum() const { return m_format.minutesMaximum; }
    void setMinutesMaximum(int minutes);
    int MinutesMinimum() const { return m_format.minutesMinimum; }
    void setMinutesMinimum(int minutes);

    // The time edit that follows the value (not owned; cleared when it goes).
    TqvKLDateTimeEdit *DateTimeControl() const;
    void setDateTimeControl(TqvKLDateTimeEdit *edit);
    TqvKLEditDurationShowTimeMode DateTimeControlMode() const { return m_dateTimeControlMode; }
    void setDateTimeControlMode(TqvKLEditDurationShowTimeMode mode) { m_dateTimeControlMode = mode; }

    int MinutesTotal() const;
    void setMinutesTotal(int minutes);
    int Hours() const;
    void setHours(int hours);
    int Minutes() const;
    void setMinutes(int minutes);
    double MinutesDecimal() const;
    void setMinutesDecimal(double hours);
    TDateTime Time() const;
    void setTime(TDateTime value);

    // Rebuilds the preset list of the list mode.
    void FillList();
    // Reads the text and shows it again in the display form; updates the time edit.
    void NormalizeText();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showMinutes(int minutes);
    void updateTimeControl();

    TKLDurationFormat m_format;
    TqvKLEditDurationEntrymode m_entrymode = kldemHours;
    int m_entryBorderline = 0;
    bool m_allowEnterKeyEvent = false;
    bool m_noEvents = false;
    QPointer<TqvKLDateTimeEdit> m_dateTimeControl;
    TqvKLEditDurationShowTimeMode m_dateTimeControlMode = klstmNone;
};

} // namespace kl
