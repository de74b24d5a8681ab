// The date and time edit and its keyboard rules.
#include "kl_datetimeedit.h"

#include "datefunc.h"
#include "kl_clock.h"
#include "kl_exceptions.h"
#include "kl_formatsettings.h"
#include "kl_notifier.h"
#include "sharedtexts.h"
#include "kl_sysutils.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace kl {

namespace {

QChar dateSep()
{
    return FormatSettings().DateSeparator;
}

QChar timeSep()
{
    return FormatSettings().TimeSeparator;
}

// Pads to two characters and cuts nothing: "" becomes "00", "5" becomes "05", and "945" stays as
// it is. Callers that must not turn an empty part into "00" test for that first.
QString zeroPadded(const QString &part)
{
    return part.size() >= 2 ? part : QString(2 - part.size(), u'0') + part;
}

// The result of a rule that rewrites the text: caret behind the last character, nothing selected.
TKLEditText atEnd(const QString &text)
{
    return {text, int(text.size()), 0};
}

// The completion routines raise for impossible dates; a typed text then stays.
QString completedOr(const QString &text, const std::function<QString()> &complete)
{
    // Only the kit's Exception is caught; anything else thrown by the completion passes through to
    // the caller.
    try {
        return complete();
    } catch (const Exception &) {
        return text;
    }
}

QString withoutAmPm(QString text)
{
    const TFormatSettings &fs = FormatSettings();
    for (const QString &designator : {fs.TimeAMString, fs.TimePMString})
        if (!designator.isEmpty())
            text.remove(designator, Qt::CaseInsensitive);
    return text;
}

// The date part rebuilt on a separator: "3" -> "03.", "3.4" -> "03.04.", a
// text with a year completed. Without a day there is nothing to rebuild.
QString rebuiltDate(const QString &text)
{
    // QStringList::value gives an empty string for an index that does not exist, so missing months
    // and years need no size check here.
    const QStringList parts = text.split(dateSep());
    if (parts.value(0).isEmpty())
        return text;
    if (!parts.value(2).isEmpty())
        return completedOr(text, [&] { return CompleteDateText(text, false); });
    QString result = zeroPadded(parts.value(0)) + dateSep();
    if (!parts.value(1).isEmpty())
        result += zeroPadded(parts.value(1)) + dateSep();
    return result;
}

// The first test holds for all data types: Backspace, Return, blank and point pass, and so do the
// digits 0 to 9. Digits of other scripts satisfy isDigit but have codes above 127, so they are
// turned down at once. What follows adds the separators of the type.
bool allowedKey(TDataType type, QChar key)
{
    if (key == u'\b' || key == u'\r' || key == u' ' || key == u'.' || key.isDigit())
        return key.isDigit() ? key.unicode() < 128 : true;
    switch (type) {
    case dtDate:
        return key == dateSep();
    case dtTime:
        return key == u':' || key == timeSep();
    case dtDatetime:
        return key == dateSep() || key == timeSep();
    }
    return false;
}

// A blank counts as a separator whatever the list holds, so the user can move from field to field
// with the space bar.
bool isSeparatorKey(QChar key, std::initializer_list<QChar> separators)
{
    return key == u' ' || std::find(separators.begin(), separators.end(), key) != separators.end();
}

// The date and time text's completed date part followed by a blank.
QString completedDateAndBlank(const QString &text)
{
    // The blank is added outside completedOr, so it follows even when the completion failed and
    // the text came back as typed.
    return completedOr(text, [&] { return CompleteDateText(text, false); }) + u' ';
}

// Whether one or two digits are an hour of the day (24 where it may be typed).
bool isHour(const QString &digits, bool allow24)
{
    // toInt also accepts a sign, which is why each character is checked as well. An empty string
    // fails the conversion and is no hour.
    bool ok = false;
    const int hour = digits.toInt(&ok);
    return ok && digits.size() <= 2 && std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c.isDigit(); })
           && hour >= 0 && hour <= (allow24 ? 24 : 23);
}

// Handles Backspace behind a separator and the separator keys; an empty result leaves the key to
// the line edit.
TKLTypedKeyResult typedDateKey(const TKLEditText &before, QChar key)
{
    const QString &text = before.text;
    // Backspace takes the separator and the digit before it, "03.04." to "03.0". If only the
    // separator went, "03.04" would get it back from KLDateEditAutoSeparator at once and the user
    // could never delete past it.
    if (key == u'\b' && text.endsWith(dateSep()))
        return {TKLTypedKey::Replaced, atEnd(text.left(text.size() - 2))};
    if (isSeparatorKey(key, {dateSep()}))
        return {TKLTypedKey::Replaced, atEnd(rebuiltDate(text))};
    return {};
}

// Covers three cases in turn: Backspace behind a separator, a separator key, and the second digit
// of the hour. Other keys go to the line edit with an empty result.
TKLTypedKeyResult typedTimeKey(const TKLDateEditRules &rules, const TKLEditText &before, QChar key)
{
    const QString &text = before.text;
    // The whole hour goes with its separator, "14:" to "". The lower bound of 0 is needed because
    // QString::left returns the entire text for a negative count.
    if (key == u'\b' && (text.endsWith(timeSep()) || text.endsWith(dateSep())))
        return {TKLTypedKey::Replaced, atEnd(text.left(std::max<qsizetype>(0, text.size() - 3)))};
    const QStringList parts = text.split(timeSep());
    if (isSeparatorKey(key, {dateSep(), timeSep()})) {
        // The separator the edit put in after the hour is typed once more
        // ("14:30" typed as it reads): the minutes stay selected to be typed over.
        if (before.caret > 0 && before.caret <= text.size() && text.at(before.caret - 1) == timeSep())
            return {TKLTypedKey::Replaced, before};
        // With an hour alone, "9" becomes "09:". Once minutes are there too, as in "9:5", the
        // completion works on the whole text and replaces that first result. A text without hour
        // and minutes stays as it is.
        QString result = text;
        if (!parts.value(0).isEmpty())
            result = zeroPadded(parts.value(0)) + timeSep();
        if (!parts.value(1).isEmpty())
            result = CompleteTimeText(text, rules.allow24);
        return {TKLTypedKey::Replaced, atEnd(result)};
    }
    // The caret is at 1 after the first digit of the hour, either in an empty edit or when the
    // selected hour is being typed over: "14:30" with "0" typed is "0:30", and the next digit
    // lands here.
    if (key.isDigit() && before.caret == 1 && !parts.value(0).isEmpty()) {
        // Two digits that make no hour begin a time without its separator
        // ("945" is 9:45): they stay as typed until the entry ends.
        if (!isHour(parts.value(0) + key, rules.allow24))
            return parts.value(1).isEmpty() ? TKLTypedKeyResult{} : TKLTypedKeyResult{TKLTypedKey::Refused, before};
        // Missing minutes are padded to "00", so "1" followed by "4" hands "14:00" to the
        // completion. Caret 3 and length 2 then select the minutes, and the next digits replace
        // them.
        const QString hours = zeroPadded(parts.value(0) + key);
        const QString result = CompleteTimeText(hours + timeSep() + zeroPadded(parts.value(1)), rules.allow24);
        return {TKLTypedKey::Replaced, {result, 3, 2}};
    }
    return {};
}

// Works with fixed positions: the date fills the first ten characters, a blank the eleventh, and
// the time begins at index 11. A date of another width would break the cuts below.
TKLTypedKeyResult typedDateTimeKey(const TKLDateEditRules &rules, const TKLEditText &before, QChar key)
{
    const QString &text = before.text;
    // As in a date, the character before the separator goes too: "03.04.2024 14:" becomes
    // "03.04.2024 1". Otherwise the automatic separator would come straight back.
    if (key == u'\b' && (text.endsWith(dateSep()) || text.endsWith(timeSep()) || text.endsWith(u' ')))
        return {TKLTypedKey::Replaced, atEnd(text.left(text.size() - 2))};
    if (!isSeparatorKey(key, {dateSep(), timeSep()}))
        return {};
    // Below eleven characters the date part is still being typed. A time separator pressed there
    // falls through to the code below, finds an empty time part and leaves the text unchanged.
    if ((key == dateSep() || key == u' ') && text.size() < 11) {
        const QStringList parts = text.split(dateSep());
        QString result = rebuiltDate(text);
        if (!parts.value(2).isEmpty())
            result = completedDateAndBlank(text);
        return {TKLTypedKey::Replaced, atEnd(result)};
    }
    // In the time part the blank and the date separator work like the time separator: "03.04.2024
    // 9" followed by any of them ends in " 09:".
    const QString timePart = text.mid(11);
    const QStringList timeParts = timePart.split(timeSep());
    QString result = text;
    if (!timeParts.value(0).isEmpty())
        result = completedDateAndBlank(text.left(10)) + zeroPadded(timeParts.value(0).left(2)) + timeSep();
    // When minutes exist, this result replaces the one built from the hour alone; the five
    // characters from index 11 are the "hh:nn" part.
    if (!timeParts.value(1).isEmpty())
        result = completedDateAndBlank(text.left(10)) + CompleteTimeText(text.mid(11, 5), rules.allow24);
    return {TKLTypedKey::Replaced, atEnd(result)};
}

// The start of the field the caret stands in: day, month, year of a date.
TKLEditText selectDateField(const QString &text, int caret)
{
    // The positions are those of a date written as two, two and four digits with one-character
    // separators. A caret of 0 matches no case and reaches the last line, which selects the two
    // digits of the day as well.
    if (caret >= 1 && caret <= 2)
        return {text, 0, 2};
    if (caret >= 3 && caret <= 5)
        return {text, 3, 2};
    if (caret >= 6 && caret <= 10)
        return {text, 6, 4};
    return {text, caret, 2};
}

// Up and Down change the field at the caret by one. The fields are clamped, not carried over: day
// 31 stays 31 and the month does not move. The key counts as handled even when the text is no
// date.
bool stepDate(TKLEditText &edit, int qtKey, TDateTime dateValue)
{
    // An empty edit starts from the value handed in, so there is a date to step from.
    if (edit.text.trimmed().isEmpty())
        edit.text = DateToStr(dateValue);
    TDateTime value = 0;
    if (TryStrToDate(edit.text, value)) {
        TDateParts d = DecodeDate(value);
        const int caret = edit.caret;
        const int step = qtKey == Qt::Key_Up ? 1 : qtKey == Qt::Key_Down ? -1 : 0;
        if (step != 0) {
            if (caret <= 2)
                d.day = std::clamp(d.day + step, 1, DaysInAMonth(d.year, d.month));
            else if (caret <= 4)
                d.month = std::clamp(d.month + step, 1, 12);
            else if (caret >= 6)
                d.year = std::clamp(d.year + step, 1900, 2099);
        }
        // A new month or year can be too short for the day, so the day is cut to its last one:
        // 31.01. with the month stepped up gives 28.02. or 29.02.
        edit.text = DateToStr(EncodeDate(d.year, d.month, std::min(d.day, DaysInAMonth(d.year, d.month))));
    }
    edit = selectDateField(edit.text, edit.caret);
    return true;
}

// Up and Down change the hour or minute at the caret; Left, Right, Home and End move between the
// two fields. Nothing is carried: at 14:59, stepping the minute up leaves 14:59.
bool stepTime(const TKLDateEditRules &rules, TKLEditText &edit, int qtKey)
{
    const QString format = KLDateEditTimeFormat(rules.twentyFourHour);
    // An empty edit is filled and its minutes chosen, and the step below still applies. With the
    // 24-hour clock, Up therefore gives "00:01" and Down, starting at 23:59, gives "23:58".
    if (edit.text.trimmed().isEmpty()) {
        edit.text = FormatDateTime(format, qtKey == Qt::Key_Down ? EncodeTime(23, 59, 0) : TDateTime(0));
        edit.caret = 4;
        edit.selLength = 2;
    }
    TDateTime value = 0;
    if (TryStrToTime(edit.text, value)) {
        TTimeParts t = DecodeTime(value);
        const int step = qtKey == Qt::Key_Up ? 1 : qtKey == Qt::Key_Down ? -1 : 0;
        if (step != 0) {
            if (edit.caret <= 2)
                t.hour = std::clamp(t.hour + step, 0, 23);
            else if (edit.caret <= 5)
                t.minute = std::clamp(t.minute + step, 0, 59);
            else if (edit.caret <= 8)
                t.second = std::clamp(t.second + step, 0, 59);
        }
        edit.text = FormatDateTime(format, EncodeTime(t.hour, t.minute, t.second)).left(rules.maxLength);
    }
    // A jump to the other field needs a selection of more than one character, that is, a field
    // chosen as a whole. With "30" selected in "14:30" the caret is 3, and Left takes it to 0.
    int caret = edit.caret;
    if ((qtKey == Qt::Key_Home || qtKey == Qt::Key_Left) && caret > 2 && edit.selLength > 1)
        caret = 0;
    else if ((qtKey == Qt::Key_End || qtKey == Qt::Key_Right) && caret <= 3 && edit.selLength > 1)
        caret = 3;
    // Moves the caret to the start of its field (0, 3 or 6), so that the fixed length of two
    // selects the field exactly.
    if (caret >= 1 && caret <= 2)
        caret = 0;
    else if (caret >= 4 && caret <= 5)
        caret = 3;
    else if (caret > 5)
        caret = 6;
    edit.caret = caret;
    edit.selLength = 2;
    return true;
}

} // namespace

QString KLDateEditTimeFormat(bool twentyFourHour)
{
    return twentyFourHour ? QStringLiteral("hh:nn") : QStringLiteral("h:nn AM/PM");
}

// The lengths are those of the finished texts: "03.04.2024" has 10 characters, "14:30" 5, "12:30
// PM" 8 and "03.04.2024 14:30" 16.
int KLDateEditMaxLength(TDataType type, bool twentyFourHour)
{
    switch (type) {
    case dtDate:
        return 10;
    case dtTime:
        return twentyFourHour ? 5 : 8;
    case dtDatetime:
        return 16;
    }
    return 10;
}

// 0 stands for no value and shows as an empty text. Midnight on a real date is not 0, so a time
// edit shows it as "00:00".
QString KLDateEditValueText(TDataType type, TDateTime value, bool twentyFourHour)
{
    if (value == 0)
        return QString();
    switch (type) {
    case dtDate:
        return DateToStr(value);
    case dtTime:
        return FormatDateTime(twentyFourHour ? QStringLiteral("hh:nn") : QStringLiteral("hh:nn AM/PM"), value);
    case dtDatetime:
        return FormatDateTime(QStringLiteral("c"), value);
    }
    return QString();
}

// Decides on a key before the line edit sees it, from text, caret and selection alone, without
// touching the widget. The caller puts a Replaced result into the edit and drops a Refused key.
TKLTypedKeyResult KLDateEditTypedKey(const TKLDateEditRules &rules, const TKLEditText &before, QChar key)
{
    const TKLTypedKeyResult refused{TKLTypedKey::Refused, before};
    if (key == u'\n')
        return refused;
    // A full text takes no more characters unless a selection is there to be typed over.
    // Backspace, Return and the point still pass, because they can shorten, finish or rebuild the
    // text.
    if (before.text.size() >= rules.maxLength && before.selLength == 0 && key != u'\b' && key != u'.' && key != u'\r')
        return refused;
    if (!allowedKey(rules.dataType, key))
        return refused;
    switch (rules.dataType) {
    case dtDate:
        return typedDateKey(before, key);
    case dtTime:
        return typedTimeKey(rules, before, key);
    case dtDatetime:
        return typedDateTimeKey(rules, before, key);
    }
    return {};
}

// Runs after a character has gone in and appends the separator that must come next. It returns
// true only when it has changed the edit.
bool KLDateEditAutoSeparator(const TKLDateEditRules &rules, TKLEditText &edit)
{
    // This is a reference into edit, so it changes with each assignment to edit below; every
    // branch returns right after assigning.
    const QString &text = edit.text;
    const auto dateRule = [&] {
        // Only a caret at the end counts, after "03" or "03.04". A text such as "3.4.2" also has
        // five characters, but its two separators make three parts and it is left alone.
        const bool atSeparatorPlace = (text.size() == 2 && edit.caret == 2) || (text.size() == 5 && edit.caret == 5);
        if (!atSeparatorPlace || text.endsWith(dateSep()) || text.split(dateSep()).size() > 2)
            return false;
        edit = atEnd(text + dateSep());
        return true;
    };
    switch (rules.dataType) {
    case dtDate:
        return dateRule();
    // Day-half markers are dropped before counting, and the new text is built without them: "14"
    // becomes "14:".
    case dtTime: {
        const QString bare = withoutAmPm(text);
        if (bare.size() != 2 || bare.contains(timeSep()))
            return false;
        // two digits that make no hour are the start of "945" or "1430"
        if (rules.twentyFourHour && !isHour(bare, rules.allow24))
            return false;
        edit = atEnd(bare + timeSep());
        return true;
    }
    case dtDatetime:
        if (dateRule())
            return true;
        // Ten characters are a full date and get the blank; thirteen are the date, the blank and a
        // two-digit hour, so "03.04.2024 14" becomes "03.04.2024 14:".
        if (rules.maxLength > 10 && text.size() == 10) {
            edit = atEnd(text + u' ');
            return true;
        }
        if (rules.maxLength > 10 && text.size() == 13) {
            edit = atEnd(text + timeSep());
            return true;
        }
        return false;
    }
    return false;
}

// Returns false for keys it does not handle, and the widget then treats them as usual. Date-time
// edits have no stepping, so there the arrow keys keep their normal meaning.
bool KLDateEditStep(const TKLDateEditRules &rules, TKLEditText &edit, int qtKey, TDateTime dateValue)
{
    switch (qtKey) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        break;
    default:
        return false;
    }
    switch (rules.dataType) {
    case dtDate:
        return stepDate(edit, qtKey, dateValue);
    case dtTime:
        return stepTime(rules, edit, qtKey);
    case dtDatetime:
        return false;
    }
    return false;
}

namespace {

// Whether the text is made of what a typed time consists of: digits, the time
// separator, blanks and the day-half markers.
bool isTimeText(const QString &text)
{
    QString rest = text;
    const TFormatSettings &fs = FormatSettings();
    for (const QString &marker : {fs.TimeAMString, fs.TimePMString})
        if (!marker.isEmpty())
            rest.remove(marker, Qt::CaseInsensitive);
    return std::all_of(rest.cbegin(), rest.cend(),
                       [&](QChar c) { return c.isDigit() || c.isSpace() || c == fs.TimeSeparator; });
}

// An empty text is not a number here, so one test rejects both missing and malformed parts. The
// limit of 128 keeps out digits of other scripts.
bool allDigits(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit() && c.unicode() < 128; });
}

// The date a typed text spells: day, month and year as typed, a missing
// month or year this month's or this year's, a year of one or two digits of
// this century. Empty when a part is no number or the parts make no day of the
// calendar (day 0, 31.04., 29.02. of a common year, month 13): such a date is
// never moved to a neighbouring one.
QString spelledDateText(const QString &typed)
{
    QStringList parts = typed.trimmed().split(dateSep());
    if (parts.size() > 1 && parts.last().isEmpty())
        parts.removeLast();   // "31.4." as the separators leave it
    if (parts.size() > 3)
        return QString();
    const QString day = parts.value(0), month = parts.value(1), year = parts.value(2);
    if (!allDigits(day) || day.size() > 2 || (parts.size() > 1 && (!allDigits(month) || month.size() > 2))
        || (parts.size() > 2 && (!allDigits(year) || year.size() == 3 || year.size() > 4)))
        return QString();
    // Today is read once, so that a missing month and a missing year come from the same day.
    const TDateParts today = DecodeDate(Today());
    const int d = day.toInt();
    const int m = parts.size() > 1 ? month.toInt() : today.month;
    int y = parts.size() > 2 ? year.toInt() : today.year;
    // Applies to a typed year only: "24" becomes 2024 and "99" becomes 2099. The current year
    // filled in for a missing one already has its century.
    if (parts.size() > 2 && year.size() <= 2)
        y += 2000;
    TDateTime value = 0;
    // The order matters: the month is checked before DaysInAMonth is asked about it, and
    // TryEncodeDate runs only with a day that exists.
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > DaysInAMonth(y, m) || !TryEncodeDate(y, m, d, value))
        return QString();
    return DateToStr(value);
}

// The time a typed text of the 24-hour clock spells: "14:30", "9:5", an hour
// alone ("14"), or the digits without their separator ("1430", "945").
// Empty when it spells no time (25:70, 14:75, 24:00 where 24 may not be
// typed): such a time is never moved to the nearest one.
QString spelledTimeText(const QString &typed, bool allow24)
{
    // Blanks go first, so "14 30" is read like "1430". Separators at the end go too: a separator
    // key pressed after "945" leaves "945:", which still has to be read as 9:45.
    QString text = typed;
    text.remove(u' ');
    while (text.endsWith(timeSep()))
        text.chop(1);
    QString hours, minutes, seconds;
    if (text.contains(timeSep())) {
        const QStringList parts = text.split(timeSep());
        if (parts.size() > 3)
            return QString();
        // A missing hour counts as 0, so ":30" is 00:30. Missing minutes between separators stay
        // empty and are rejected below.
        hours = parts.value(0).isEmpty() ? QStringLiteral("0") : parts.value(0);
        minutes = parts.value(1);
        seconds = parts.size() > 2 ? parts.value(2) : QStringLiteral("0");
    } else if (allDigits(text) && text.size() <= 2) {
        hours = text;
        minutes = QStringLiteral("0");
        seconds = QStringLiteral("0");
    } else if (allDigits(text) && text.size() <= 4) {
        // The last two digits are the minutes and the rest is the hour: "945" gives 9 and 45,
        // "1430" gives 14 and 30.
        hours = text.left(text.size() - 2);
        minutes = text.right(2);
        seconds = QStringLiteral("0");
    } else {
        return QString();
    }
    for (const QString *part : {&hours, &minutes, &seconds})
        if (!allDigits(*part) || part->size() > 2)
            return QString();
    const int h = hours.toInt(), m = minutes.toInt(), sec = seconds.toInt();
    if (m > 59 || sec > 59)
        return QString();
    // 24:00 is put together by hand because EncodeTime below is only given hours from 0 to 23.
    // With any minutes or seconds, 24 is no time.
    if (allow24 && h == 24 && m == 0 && sec == 0)
        return QStringLiteral("24") + timeSep() + QStringLiteral("00");
    if (h > 23)
        return QString();
    // Seconds had to be valid but are not shown: "9:5:30" comes back as "09:05".
    return FormatDateTime(KLDateEditTimeFormat(true), EncodeTime(h, m, sec));
}

} // namespace

TKLDateEditFinish KLDateEditFinish(const TKLDateEditRules &rules, const QString &text, TDateTime minValue,
                                   TDateTime maxValue)
{
    // An empty text with no message tells FinishEntry that the value is to be cleared; it is not
    // an error.
    if (text.trimmed().isEmpty())
        return {};
    TKLDateEditFinish result;
    switch (rules.dataType) {
    case dtDate:
        // A date that does not exist is refused where it is typed: the text
        // stays for the message, and the earlier date comes back.
        result.text = spelledDateText(text);
        // The typed text goes back into the result, so that the edit can show it while the message
        // is up. A non-empty message is what marks the entry as refused.
        if (result.text.isEmpty()) {
            result.text = text;
            result.message = KLText(TKLText::klXIstKeinGueltigesDatum).replace(QStringLiteral("%s"), text);
            return result;
        }
        break;
    case dtTime:
        // Letters, or digits that make no time (the completion would make
        // 00:00 or the nearest time of them): the earlier value comes back
        // with the message.
        if (rules.twentyFourHour)
            result.text = isTimeText(text) ? spelledTimeText(text, rules.allow24) : QString();
        else if (isTimeText(text))
            result.text = CompleteTimeText(text, rules.allow24);
        if (result.text.isEmpty()) {
            result.text = text;
            result.message = KLText(TKLText::klXIstKeineGueltigeUhrzeit).replace(QStringLiteral("%s"), text);
            return result;
        }
        break;
    case dtDatetime:
        // A date-time is not refused here: if it cannot be completed, it stays as typed and
        // carries no message.
        result.text = completedOr(text, [&] { return CompleteDateTimeText(text, rules.allow24); });
        break;
    }
    TDateTime date = 0;
    // Equal limits mean no range at all, and a single limit of 0 leaves that side open. Both
    // limits are themselves allowed values.
    if (rules.dataType == dtDate && minValue != maxValue && TryStrToDate(result.text, date)) {
        if (minValue != 0 && minValue > date)
            result.message = QStringLiteral("Der Wert darf nicht kleiner sein als %1").arg(DateToStr(minValue));
        else if (maxValue != 0 && date > maxValue)
            result.message = QStringLiteral("Der Wert darf nicht größer sein als %1").arg(DateToStr(maxValue));
    }
    return result;
}

// Also called while the user is still typing, so a false result means "not a value yet" and is no
// error.
bool KLDateEditReadText(const TKLDateEditRules &rules, const QString &text, TDateTime &value)
{
    QString typed = text;
    while (typed.endsWith(timeSep()))
        typed.chop(1);
    // Keeps unfinished texts from becoming values: with the 24-hour clock "14:3" is too short and
    // "14:30" is read. With the 12-hour clock "9:30" has to be enough.
    if (typed.size() < (rules.twentyFourHour ? 5 : 4))
        return false;
    typed = BlankBeforeAmPm(typed);
    switch (rules.dataType) {
    case dtDate:
        return TryStrToDate(typed, value);
    case dtTime:
        return TryStrToTime(typed, value);
    case dtDatetime:
        return TryStrToDateTime(typed, value);
    }
    return false;
}

// ---- the widget

TqvKLDateTimeEdit::TqvKLDateTimeEdit(QWidget *parent) : QLineEdit(parent)
{
    // Checking the input depends on the 24-hour clock. With a 12-hour clock the key rules, the
    // stepping and the automatic separators are off, and the text is read when the entry is
    // finished.
    m_rules.twentyFourHour = UsesTwentyFourHourClock();
    m_validateInput = m_rules.twentyFourHour;
    m_rules.maxLength = KLDateEditMaxLength(dtTime, m_rules.twentyFourHour);
    setMaxLength(m_rules.maxLength);
    applyWidth();
    // QLineEdit sends textEdited for changes by the user and not for setText, so texts set by the
    // program do not run through textWasEdited.
    connect(this, &QLineEdit::textEdited, this, [this] { textWasEdited(); });
}

// The type and length must be in place before setDatetime, which writes the stored value again in
// the form of the new type.
void TqvKLDateTimeEdit::setDataType(TDataType type)
{
    m_rules.dataType = type;
    m_rules.maxLength = KLDateEditMaxLength(type, m_rules.twentyFourHour);
    setMaxLength(m_rules.maxLength);
    applyWidth();
    setDatetime(m_datetime);
}

void TqvKLDateTimeEdit::setDatetime(TDateTime value)
{
    // A value of 0 leaves the shown text alone unless m_showZeroAsEmptyString is set; the stored
    // value becomes 0 either way. The text is written before storeValue, so an OnDatetimeChange
    // handler already finds the new one.
    if (value != 0 || m_showZeroAsEmptyString) {
        const QScopedValueRollback<bool> quiet(m_noEvents, true);
        setText(KLDateEditValueText(m_rules.dataType, value, m_rules.twentyFourHour));
    }
    storeValue(value);
}

// A time edit is as narrow as its text allows (36 pixels at the least, 54
// with a 12-hour clock); dates and date-times take the layout's width.
void TqvKLDateTimeEdit::applyWidth()
{
    if (m_rules.dataType != dtTime) {
        // Both limits have to be reset, since setFixedWidth below sets the minimum and the maximum
        // together.
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
        return;
    }
    const int textWidth = fontMetrics().horizontalAdvance(m_rules.twentyFourHour ? QStringLiteral("00:00 ")
                                                                                  : QStringLiteral("00:00 PM "));
    setFixedWidth(std::max(m_rules.twentyFourHour ? 36 : 54, textWidth + 12));
}

TDateTime TqvKLDateTimeEdit::Date() const
{
    return DateOf(m_datetime);
}

// Replaces only the date and keeps the time of day; setTime does the reverse.
void TqvKLDateTimeEdit::setDate(TDateTime value)
{
    setDatetime(CombineDateTime(DateOf(value), TimeOf(m_datetime)));
}

TDateTime TqvKLDateTimeEdit::Time() const
{
    return TimeOf(m_datetime);
}

void TqvKLDateTimeEdit::setTime(TDateTime value)
{
    setDatetime(CombineDateTime(DateOf(m_datetime), TimeOf(value)));
}

TKLEditText TqvKLDateTimeEdit::editText() const
{
    // With a selection the caret is its start, not the cursor. For "30" selected in "14:30" the
    // cursor can stand at 5, but the key rules need 3 to recognise the field.
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    return {text(), start, int(selectedText().size())};
}

void TqvKLDateTimeEdit::applyEditText(const TKLEditText &edit)
{
    const QScopedValueRollback<bool> quiet(m_noEvents, true);
    // An unchanged text is not set again, because setText discards the undo history. The caret and
    // selection come afterwards, since setText moves the cursor to the end.
    if (edit.text != text())
        setText(edit.text);
    if (edit.selLength > 0)
        setSelection(edit.caret, edit.selLength);
    else
        setCursorPosition(edit.caret);
}

// The value is stored before the handler is called, so the handler reads the new one, and if it
// sets the same value again, no second call follows.
void TqvKLDateTimeEdit::storeValue(TDateTime value)
{
    const bool changed = value != m_datetime;
    m_datetime = value;
    if (changed && OnDatetimeChange)
        OnDatetimeChange(this);
}

// The text stays as typed; only the value follows it.
void TqvKLDateTimeEdit::takeOverText()
{
    TDateTime value = 0;
    if (!KLDateEditReadText(m_rules, text(), value))
        return;   // not yet a value: the previous one stays
    switch (m_rules.dataType) {
    case dtDate:
        // The edit shows only one half of the value; the other half is kept from the stored one.
        storeValue(CombineDateTime(DateOf(value), TimeOf(m_datetime)));
        break;
    case dtTime:
        storeValue(CombineDateTime(DateOf(m_datetime), TimeOf(value)));
        break;
    case dtDatetime:
        storeValue(value);
        break;
    }
    updateDurationControl();
}

// Turns the entered time into a duration in the linked control, measured from now. It is reached
// through takeOverText, so setDatetime alone does not update the duration.
void TqvKLDateTimeEdit::updateDurationControl()
{
    if (!m_durationControl || m_rules.dataType != dtTime || TimeOf(m_datetime) == 0
        || m_durationControlMode == klstmNone)
        return;
    TqvKLEditDuration *duration = m_durationControl;
    TqvKLDateTimeEdit *savedLink = duration->DateTimeControl();
    // The link back is cut while the minutes are set, so that the change cannot travel through it
    // into the edit it came from, and is restored afterwards.
    duration->setDateTimeControl(nullptr);
    const double entered = TimeOf(m_datetime);
    const double now = TimeOf(Now());
    const double days = m_durationControlMode == klstmAddToTime ? entered - now : now - entered;
    // Floor drops started minutes: 89.5 becomes 89. The tiny addition makes up for rounding in the
    // day fractions, where 90 minutes may come out just below 90 and would otherwise be cut to 89.
    duration->setMinutesTotal(int(std::floor(days * MinsPerDay + 1e-9)));
    duration->setDateTimeControl(savedLink);
}

void TqvKLDateTimeEdit::textWasEdited()
{
    if (m_noEvents)
        return;
    TKLEditText edit = editText();
    // The separator goes in first, so that takeOverText reads the text in its final form.
    if (m_validateInput && KLDateEditAutoSeparator(m_rules, edit))
        applyEditText(edit);
    if (m_validateInput)
        takeOverText();
}

// Ends the entry on Enter or when the focus leaves: an empty text clears the value, a refused one
// is reported and undone, and an accepted one is shown completed and then read.
void TqvKLDateTimeEdit::FinishEntry()
{
    const TKLDateEditFinish finish = KLDateEditFinish(m_rules, text(), m_minValue, m_maxValue);
    if (finish.text.isEmpty()) {
        setDatetime(0);
        return;
    }
    // The completed or refused text is shown before the message, so the user sees what the message
    // is about.
    applyEditText({finish.text, int(finish.text.size()), 0});
    if (!finish.message.isEmpty()) {
        TNotification note;
        note.text = finish.message;
        note.type = TMsgDlgType::mtInformation;
        note.owner = window();
        Notify(note);
        // What the edit showed and held on entering comes back together (the
        // value may have followed a part of the refused text while it was typed).
        applyEditText({m_textOnEnter, int(m_textOnEnter.size()), 0});
        storeValue(m_valueOnEnter);
        setFocus();
        return;
    }
    takeOverText();
}

// Shared by the keyboard and the mouse wheel. The new text is set by the program and sends no
// textEdited, so the value has to be taken over here.
bool TqvKLDateTimeEdit::stepKey(int qtKey)
{
    TKLEditText edit = editText();
    if (!KLDateEditStep(m_rules, edit, qtKey, Date()))
        return false;
    applyEditText(edit);
    takeOverText();
    return true;
}

void TqvKLDateTimeEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    // Must come before stepKey, which would otherwise take Home and End for moving between the
    // fields.
    if ((key == Qt::Key_End || key == Qt::Key_Home) && mods.testFlag(Qt::ShiftModifier)) {
        selectAll();
        return;
    }
    if (m_validateInput && !mods.testFlag(Qt::ControlModifier) && stepKey(key))
        return;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    QChar typed;
    if (key == Qt::Key_Backspace)
        typed = u'\b';
    else if (enter)
        typed = u'\r';
    else if (event->text().size() == 1)
        typed = event->text().at(0);
    // Keys that carry no text leave typed null and skip the rules. Enter skips them as well,
    // because FinishEntry does the completing.
    if (m_validateInput && !typed.isNull() && !enter) {
        const TKLTypedKeyResult result = KLDateEditTypedKey(m_rules, editText(), typed);
        if (result.outcome == TKLTypedKey::Refused)
            return;
        // A replaced text does not go through textWasEdited, so the value is taken over at once.
        // Keys the rules let pass reach QLineEdit below, whose textEdited leads there.
        if (result.outcome == TKLTypedKey::Replaced) {
            applyEditText(result.edit);
            takeOverText();
            return;
        }
    }
    if (enter) {
        // The entry is finished before the event is passed on, so that a default button already
        // finds the completed value.
        FinishEntry();
        event->ignore();   // the dialog's default button may take Enter
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TqvKLDateTimeEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Remembers the text and value together; FinishEntry brings both back when it refuses an
    // entry.
    m_textOnEnter = text();
    m_valueOnEnter = m_datetime;
    selectAll();
}

void TqvKLDateTimeEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A popup such as the context menu, or a switch to another window, only interrupts the entry,
    // so the unfinished text is neither completed nor refused then.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        FinishEntry();
}

void TqvKLDateTimeEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class goes first, because the cursor position it leaves decides whether the hour
    // (up to 2) or the minutes are selected.
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || m_rules.dataType != dtTime || !m_validateInput)
        return;
    setSelection(cursorPosition() <= 2 ? 0 : 3, 2);
}

// Each wheel event counts as one press of Up or Down on the field at the caret, however far the
// wheel turned. Where stepping does not apply, the base class gets the event.
void TqvKLDateTimeEdit::wheelEvent(QWheelEvent *event)
{
    if (m_validateInput && stepKey(event->angleDelta().y() <= 0 ? Qt::Key_Down : Qt::Key_Up)) {
        event->accept();
        return;
    }
    QLineEdit::wheelEvent(event);
}

} // namespace kl
