// The duration edit and its rules.
#include "kl_durationedit.h"

#include "conversions.h"
#include "datefunc.h"
#include "kl_clock.h"
#include "kl_datetimeedit.h"
#include "kl_hintwindow.h"
#include "timetexts.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace kl {

namespace {

// True when the text holds at least one of the characters; an empty text never does, so the key
// filter's exclusions cannot block a first character.
bool containsAny(const QString &text, QStringView characters)
{
    return std::any_of(characters.begin(), characters.end(), [&](QChar c) { return text.contains(c); });
}

std::initializer_list<int> presetMinutes(TqvKLEditDurationListmode mode)
{
    // 0 marks the zero entry; the remind-again and estimate lists have none.
    static const std::initializer_list<int> pause{0, 5, 10, 15, 30, 45, 60, 120, 180, 240, 360, 480};
    static const std::initializer_list<int> leadTime{0, 5, 15, 30, 60, 120, 1440, 2880, 10080, 20160};
    static const std::initializer_list<int> remindAgain{5, 15, 30, 60, 120, 1440, 2880, 10080, 20160};
    static const std::initializer_list<int> estimated{5, 15, 30, 45, 60, 120, 180, 240, 360, 480};
    static const std::initializer_list<int> estimatedLong{480, 1440, 2400, 4800, 9600, 19200, 38400};
    switch (mode) {
    case kldlmPause:
        return pause;
    case kldlmLeadTime:
        return leadTime;
    case kldlmRemindAgain:
        return remindAgain;
    case kldlmEstimated:
        return estimated;
    case kldlmEstimatedLong:
        return estimatedLong;
    }
    return pause;
}

// Both bounds are inclusive: with a maximum of 60, the 60 preset stays and 120 drops out.
bool withinLimits(int minutes, const TKLDurationFormat &format)
{
    if (format.minutesMaximum > 0 && minutes > format.minutesMaximum)
        return false;
    return !(format.minutesMinimum > 0 && minutes < format.minutesMinimum);
}

} // namespace

QString KLDurationWrongInputHint()
{
    return QStringLiteral("Falsche Eingabe   ");
}

QString KLFormatDuration(int minutes, const TKLDurationFormat &format)
{
    // The minimum is applied last and so wins if the two limits cross: 45 with a maximum of 30 and
    // a minimum of 60 goes to 30, then to 60.
    if (format.minutesMaximum > 0 && minutes > format.minutesMaximum)
        minutes = format.minutesMaximum;
    if (format.minutesMinimum > 0 && minutes < format.minutesMinimum)
        minutes = format.minutesMinimum;
    // Leaves before the lead time suffix is added, so an empty zero stays empty instead of reading
    // " vorher".
    if (minutes == 0 && format.showEmptyStringWhenZero)
        return QString();
    QString text;
    switch (format.displaymode) {
    case klddmTime:
        text = KLMinutesToTimeString(minutes, false);
        break;
    case klddmTextualShort:
        text = KLMinutesToDurationText(minutes, true);
        break;
    case klddmTextualLong:
        text = KLMinutesToDurationText(minutes, false);
        break;
    case klddmTextualMinutes:
        text = KLMinutesToMinutesText(minutes, true);
        break;
    case klddmTextualHours:
        text = KLMinutesToHoursText(minutes, true);
        break;
    }
    if (format.listmode == kldlmLeadTime)
        text += QStringLiteral(" vorher");
    return text;
}

int KLDurationBorderline(TqvKLEditDurationEntrymode mode, int entryBorderline)
{
    switch (mode) {
    case kldemHours:
        return 0;
    case kldemMinutes:
        return -1;
    case kldemUseBorderline:
        return entryBorderline;
    }
    return 0;
}

int KLDurationTextMinutes(const QString &text, TqvKLEditDurationEntrymode mode, int entryBorderline)
{
    return DurationTextToMinutes(text, KLDurationBorderline(mode, entryBorderline));
}

QStringList KLDurationPresets(const TKLDurationFormat &format)
{
    QStringList items;
    // The pause list with a maximum of 60 gives 0, 5, 10, 15, 30, 45 and 60, all formatted like
    // the edit's own text, so a picked entry looks like a typed one after normalizing.
    for (const int minutes : presetMinutes(format.listmode))
        if (minutes == 0 || withinLimits(minutes, format))
            items.append(KLFormatDuration(minutes, format));
    return items;
}

int KLDurationDropDownCount(int items)
{
    return std::max(items, 8);
}

bool KLDurationKeyAccepted(const QString &text, QChar key)
{
    // Only lower-case unit letters are listed and the lookup is case-sensitive, so "H" is refused
    // while "h" can pass.
    static const QString allowed = QStringLiteral("\b ,-.0123456789:dhmtw");
    if (!allowed.contains(key))
        return false;
    // A decimal separator excludes a second one, a colon and unit letters: after "1" a comma is
    // fine, after "2h" or "2:2" it is not.
    if (key == u',' || key == u'.')
        return !containsAny(text, u".,:wdtmh");
    if (key == u'-')
        return !text.startsWith(u'-');
    // One space at most, and none after a colon: "2h 30m" can be typed, a second space cannot.
    if (key == u' ')
        return !containsAny(text, u" :");
    // Each unit letter may occur once and not together with a decimal number: "2h 30" still takes
    // "m", but "1,5" takes no "h".
    if (QStringView(u"twdmh").contains(key))
        return !text.contains(key) && !containsAny(text, u".,");
    return true;
}

// ---- the widget

TqvKLEditDuration::TqvKLEditDuration(QWidget *parent) : QComboBox(parent)
{
    // Has to come before setCompleter, since the line edit that carries the completer exists only
    // in an editable combo box.
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);   // no auto-complete while typing
    setMaxVisibleItems(20);
    FillList();
    connect(this, &QComboBox::activated, this, [this] { NormalizeText(); });
    connect(this, &QComboBox::editTextChanged, this, [this] { updateTimeControl(); });
}

void TqvKLEditDuration::setListmode(TqvKLEditDurationListmode mode)
{
    m_format.listmode = mode;
    FillList();
}

void TqvKLEditDuration::setDisplaymode(TqvKLEditDurationDisplaymode mode)
{
    m_format.displaymode = mode;
    FillList();
}

void TqvKLEditDuration::setShowEmptyStringWhenZero(bool on)
{
    m_format.showEmptyStringWhenZero = on;
    FillList();
}

void TqvKLEditDuration::setMinutesMaximum(int minutes)
{
    m_format.minutesMaximum = minutes;
    FillList();
}

void TqvKLEditDuration::setMinutesMinimum(int minutes)
{
    m_format.minutesMinimum = minutes;
    FillList();
}

TqvKLDateTimeEdit *TqvKLEditDuration::DateTimeControl() const
{
    return m_dateTimeControl;
}

void TqvKLEditDuration::setDateTimeControl(TqvKLDateTimeEdit *edit)
{
    m_dateTimeControl = edit;
}

void TqvKLEditDuration::FillList()
{
    // Clearing and refilling the combo box changes its edit text, so the user's text is kept here
    // and put back afterwards.
    const QString text = currentText();
    {
        // Without the blocker the interim texts would emit editTextChanged and move the coupled
        // time edit on every rebuild.
        const QSignalBlocker blocker(this);
        setUpdatesEnabled(false);
        clear();
        addItems(KLDurationPresets(m_format));
        setMaxVisibleItems(KLDurationDropDownCount(count()));
        // The text returns exactly as it was. A new display form or limit therefore reaches the
        // list at once, but the shown value only at the next NormalizeText.
        setEditText(text);
        setUpdatesEnabled(true);
    }
}

int TqvKLEditDuration::MinutesTotal() const
{
    return KLDurationTextMinutes(currentText(), m_entrymode, m_entryBorderline);
}

// The setters for hours, minutes and totals end here. The value is stored only as text, so the
// getters read back the formatted and clamped duration, not the number passed in.
void TqvKLEditDuration::showMinutes(int minutes)
{
    setEditText(KLFormatDuration(minutes, m_format));
    NormalizeText();
}

void TqvKLEditDuration::setMinutesTotal(int minutes)
{
    showMinutes(minutes);
}

int TqvKLEditDuration::Hours() const
{
    int hours = 0, minutes = 0;
    ParseDurationText(currentText(), hours, minutes, KLDurationBorderline(m_entrymode, m_entryBorderline));
    return hours;
}

void TqvKLEditDuration::setHours(int hours)
{
    // Replaces the entire duration; minutes shown before are not kept.
    showMinutes(hours * 60);
}

int TqvKLEditDuration::Minutes() const
{
    int hours = 0, minutes = 0;
    ParseDurationText(currentText(), hours, minutes, KLDurationBorderline(m_entrymode, m_entryBorderline));
    return minutes;
}

void TqvKLEditDuration::setMinutes(int minutes)
{
    // Sets the total, not just the part that Minutes() returns: 30 on an edit showing two hours
    // leaves 30 minutes.
    showMinutes(minutes);
}

double TqvKLEditDuration::MinutesDecimal() const
{
    // The decimal value counts hours: 90 minutes give 1.5.
    return MinutesTotal() / 60.0;
}

void TqvKLEditDuration::setMinutesDecimal(double hours)
{
    // Rounds to the nearest minute: 0.33 hours are 19.8 minutes and become 20, where a plain cast
    // would give 19.
    setMinutesTotal(int(std::lround(hours * 60.0)));
}

TDateTime TqvKLEditDuration::Time() const
{
    return MinutesToDateTime(MinutesTotal());
}

void TqvKLEditDuration::setTime(TDateTime value)
{
    setMinutesTotal(DateTimeToMinutes(value));
}

void TqvKLEditDuration::NormalizeText()
{
    const QString text = KLFormatDuration(MinutesTotal(), m_format);
    // An unchanged text is not set again, which keeps the caret and selection in place.
    if (text != currentText())
        setEditText(text);
    // Called directly because an unchanged text emits no signal, yet the time edit is computed
    // from the current time and may have to move on.
    updateTimeControl();
}

void TqvKLEditDuration::updateTimeControl()
{
    if (m_noEvents || !m_dateTimeControl || m_dateTimeControlMode == klstmNone)
        return;
    // Text changes that arrive while the time is being set return at the check above; the guard
    // resets the flag on leaving the function.
    const QScopedValueRollback<bool> guard(m_noEvents, true);
    TqvKLDateTimeEdit *edit = m_dateTimeControl;
    TqvKLEditDuration *saved = edit->DurationControl();
    // The time edit can be coupled back to a duration edit. Its link is taken off while the time
    // is set, so the two do not drive each other, and is restored below.
    edit->setDurationControl(nullptr);
    const int minutes = MinutesTotal();
    // The time counts from now, not from the time edit's previous value: at 10:00, 90 minutes give
    // 11:30 when adding and 08:30 when subtracting.
    if (m_dateTimeControlMode == klstmAddToTime)
        edit->setTime(AddMinutesToTime(minutes, Now()));
    else
        edit->setTime(SubtractMinutesFromTime(minutes, Now()));
    edit->setDurationControl(saved);
}

void TqvKLEditDuration::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        NormalizeText();
        if (QLineEdit *edit = lineEdit())
            edit->selectAll();
        // By default Enter ends here, accepted, and does not travel on to the parent widgets;
        // AllowEnterKeyEvent hands it to the combo box as well.
        if (!m_allowEnterKeyEvent) {
            event->accept();
            return;
        }
        QComboBox::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    // Only single printable characters are filtered. Arrows, Delete, Backspace and other control
    // keys go straight to the combo box.
    if (typed.size() == 1 && typed.at(0).isPrint() && !KLDurationKeyAccepted(currentText(), typed.at(0))) {
        if (toolTip().isEmpty())
            setToolTip(KLDurationWrongInputHint());
        ShowHintwindowAtControl(this, QString(), -1, hsInformation, -1);
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TqvKLEditDuration::focusInEvent(QFocusEvent *event)
{
    // Focus that returns from a popup leaves the list alone, since a rebuild would clear it and
    // reset the current entry.
    if (event->reason() != Qt::PopupFocusReason)
        FillList();
    QComboBox::focusInEvent(event);
}

void TqvKLEditDuration::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    // Leaving the edit completes the entry, so a typed text is reformatted and clamped even
    // without Enter.
    NormalizeText();
}

} // namespace kl
