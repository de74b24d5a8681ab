// Text formatting and conversion routines.

#include "textformat.h"

#include "kl_exceptions.h"
#include "kl_sysutils.h"
#include "tokens.h"

#include <exception>

namespace kl {

namespace {

// Pads, trims, shortens, filters and converts text, and formats numbers, durations and byte sizes.
// The public functions are largely thin fronts for shared helpers: trimming runs through two
// templates that take a test for the characters to drop, zero padding through one function, and
// hexadecimal conversion through a pair of helpers. No state is kept here, but decimal and date
// separators are read from FormatSettings() at each call, so results follow its current values.
// Lengths count UTF-16 units; DigitsOnly and ReverseText treat surrogate pairs as one character.
QString repeated(const QString &fill, qint64 times)
{
    if (times <= 0 || fill.isEmpty())
        return QString();
    return fill.repeated(qsizetype(times));
}

QString zeroPad(qint64 value, int width)
{
    // The magnitude as unsigned, so the smallest 64-bit value works too.
    const bool negative = value < 0;
    // Negating the signed minimum would overflow, while unsigned subtraction wraps to the right
    // magnitude.
    const quint64 magnitude = negative ? quint64(0) - quint64(value) : quint64(value);
    QString digits = QString::number(magnitude);
    // The sign counts towards the width: -5 with width 3 leaves two places, giving "05" and then
    // "-05". Numbers longer than the width are not cut.
    const qsizetype wanted = qsizetype(width) - (negative ? 1 : 0);
    if (digits.size() < wanted)
        digits.prepend(QString(wanted - digits.size(), u'0'));
    if (negative)
        digits.prepend(u'-');
    return digits;
}

template <typename Pred>
QString trimTrailing(const QString &text, Pred drop)
{
    qsizetype e = text.size();
    // The size test comes first, so text that is empty or consists only of dropped characters ends
    // at 0 without an access outside the string.
    while (e > 0 && drop(text.at(e - 1)))
        --e;
    return text.left(e);
}

template <typename Pred>
QString trimLeading(const QString &text, Pred drop)
{
    qsizetype b = 0;
    while (b < text.size() && drop(text.at(b)))
        ++b;
    return text.mid(b);
}

bool isSlashOrBlank(QChar c)
{
    return c == u' ' || c == u'/' || c == u'\\';
}

bool isForbiddenFileNameChar(QChar c)
{
    switch (c.unicode()) {
    case u'"': case u'*': case u'/': case u':': case u'<':
    case u'>': case u'?': case u'\\': case u'|':
        return true;
    default:
        return false;
    }
}

// Folder part (up to and including the last '\', '/' or ':') and file name.
void splitPath(const QString &path, QString &folder, QString &name)
{
    qsizetype i = path.size();
    // The search runs from the end and stops just behind the last separator: "C:\a\b.txt" splits
    // into "C:\a\" and "b.txt". Without a separator, i reaches 0 and the folder is empty.
    while (i > 0) {
        const QChar c = path.at(i - 1);
        if (c == u'\\' || c == u'/' || c == u':')
            break;
        --i;
    }
    folder = path.left(i);
    name = path.mid(i);
}

QString toHex(const QString &text)
{
    QString result;
    result.reserve(text.size() * 2);
    for (QChar c : text)
        result += QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
    // Codes below 16 have been padded to two digits, so a tab appears as "09" and not as "9".
    return result;
}

// Pairs of hexadecimal digits to characters; a pair that is not hexadecimal
// yields nothing, an odd last digit is read alone.
QString fromHex(const QString &hex)
{
    QString result;
    result.reserve(hex.size() / 2 + 1);
    // The step is two even after a bad pair, so later pairs keep their alignment: "4G41" skips
    // "4G" and still gives "A".
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        const int hi = HexDigitValue(hex.at(i));
        if (i + 1 >= hex.size()) {
            if (hi >= 0)
                result += QChar(char16_t(hi));
            break;
        }
        const int lo = HexDigitValue(hex.at(i + 1));
        if (hi >= 0 && lo >= 0)
            result += QChar(char16_t(hi * 16 + lo));
    }
    return result;
}

QString formatSize(qint64 count)
{
    constexpr qint64 kGB = qint64(1) << 30;
    constexpr qint64 kMB = qint64(1) << 20;
    // The units are tested from large to small on the whole number. 1536 passes both large limits
    // and is not below 1024, so it is shown as 1.5 KB. A negative count ends in the Byte branch.
    if (count >= kGB)
        return FormatFixed(double(count) / double(kGB), 1) + QStringLiteral(" GB");
    if (count >= kMB)
        return FormatFixed(double(count) / double(kMB), 1) + QStringLiteral(" MB");
    if (count < 1024)
        return QString::number(count) + QStringLiteral(" Byte");
    return FormatFixed(double(count) / 1024.0, 1) + QStringLiteral(" KB");
}

} // namespace

// --- padding and numbers as text

QString PadText(const QString &text, int width, const QString &fill, bool append)
{
    // Text longer than the width is cut, in contrast to PadLeftText. The fill text is repeated
    // once for each missing character, so the exact width is met only with a fill of one
    // character.
    const QString head = text.left(qMax(width, 0));
    const QString pad = repeated(fill, qint64(width) - head.size());
    return append ? head + pad : pad + head;
}

QString PadLeftText(const QString &text, int width, const QString &fill)
{
    // A text already as long as the width gives a count of zero or less, for which repeated
    // returns nothing, so the text stays whole.
    return repeated(fill, qint64(width) - text.size()) + text;
}

QString ZeroPadNumber(qint64 value, int width)
{
    return zeroPad(value, width);
}

QString ZeroPadInt(qint64 value, int width)
{
    return zeroPad(value, width);
}

QString MinutesToHoursText(int minutes, bool decimal, int minDecimals, int maxDecimals)
{
    // Widening comes before the negation below, because the smallest int has no positive
    // counterpart in 32 bits.
    const qint64 m = minutes;
    const QString sign = m < 0 ? QStringLiteral("-") : QString();
    const qint64 a = m < 0 ? -m : m;
    if (decimal)
        return sign + FormatFloat(DecimalFormatPattern(minDecimals, maxDecimals), double(a) / 60.0);
    // The sign is handled separately since -30 / 60 is 0 and would lose it: -30 gives "-0:30", and
    // -90 gives "-1:30".
    return sign + QString::number(a / 60) + u':' + zeroPad(a % 60, 2);
}

QString DecimalFormatPattern(int minDecimals, int maxDecimals)
{
    // Both counts are limited to 0 to 9. A minimum of 1 and a maximum of 3 give "0.0##"; a maximum
    // below the minimum adds no optional places.
    const int zeros = qBound(0, minDecimals, 9);
    const int hashes = qBound(0, maxDecimals - minDecimals, 9);
    return QStringLiteral("0.") + QString(zeros, u'0') + QString(hashes, u'#');
}

QString FloatToDotText(double value)
{
    return ReplaceTextNoCase(FloatToStr(value), QStringLiteral(","), QStringLiteral("."));
}

double TextToFloatDef(const QString &text, double defaultValue)
{
    const QChar dec = FormatSettings().DecimalSeparator;
    QString s = text;
    // Comma and point both become the separator in force, so "1,5" and "1.5" are read alike under
    // either setting.
    for (QChar &c : s)
        if (c == u',' || c == u'.')
            c = dec;
    double value = 0;
    if (TryStrToFloat(Trim(s), value))
        return value;
    return defaultValue;
}

QString FormatByteSize(qint64 count)
{
    try {
        return formatSize(count);
    } catch (const std::exception &) {
        return QStringLiteral("?");
    }
}

QString FormatByteSizeInt(qint32 count)
{
    return formatSize(count);
}

bool IsDateTimeStr(const QString &text)
{
    TDateTime value;
    return TryStrToDateTime(text, value);
}

// --- trimming and stripping

QString TrimBlanks(const QString &text)
{
    // Only the plain blank is dropped; tabs and line breaks at the ends stay.
    return trimLeading(trimTrailing(text, [](QChar c) { return c == u' '; }),
                       [](QChar c) { return c == u' '; });
}

QString TrimTrailingBlanks(const QString &text)
{
    return trimTrailing(text, [](QChar c) { return c == u' '; });
}

QString TrimTrailingLineBreaks(const QString &text)
{
    // Blanks are dropped together with the breaks, so a mixed ending such as a blank between two
    // line feeds goes completely.
    return trimTrailing(text, [](QChar c) { return c == u'\r' || c == u'\n' || c == u' '; });
}

QString StripTrailingChar(const QString &text, QChar c)
{
    return trimTrailing(text, [c](QChar x) { return x == c; });
}

QString StripTrailingChars(const QString &text, QChar c)
{
    // With ';' as the character, "a; ;" becomes "a" here, whereas StripTrailingChar stops at the
    // blank and leaves "a; ".
    return trimTrailing(text, [c](QChar x) { return x == c || x == u' '; });
}

QString StripLeadingChar(const QString &text, QChar c)
{
    return trimLeading(text, [c](QChar x) { return x == c; });
}

QString TrimLeadingChar(const QString &text, QChar c)
{
    // Blanks go first, then the character. Blanks that follow the removed characters stay: " 0 7"
    // with '0' gives " 7".
    return StripLeadingChar(trimLeading(text, [](QChar x) { return x == u' '; }), c);
}

QString StripTrailingSlashes(const QString &text)
{
    return trimTrailing(text, isSlashOrBlank);
}

QString StripTrailingSlashesStr(const QString &text)
{
    return trimTrailing(text, isSlashOrBlank);
}

QString StripTrailingSeparators(const QString &text)
{
    // Exactly one backslash ends the result, whatever mix of slashes and blanks was there. Empty
    // text gives a lone backslash, while AddTrailingBackslash keeps it empty.
    return trimTrailing(text, isSlashOrBlank) + u'\\';
}

QString AddTrailingBackslash(const QString &text)
{
    if (text.isEmpty())
        return QString();
    return trimTrailing(text, isSlashOrBlank) + u'\\';
}

// --- paths and file names

QString SlashesToBackslashes(const QString &text)
{
    QString s = text;
    s.replace(u'/', u'\\');
    return s;
}

QString ReplacePathPrefix(const QString &path, const QString &oldFolder, const QString &newFolder)
{
    if (!path.startsWith(oldFolder, Qt::CaseInsensitive))
        return path;
    const QString rest = path.mid(oldFolder.size(), 255);
    if (newFolder.isEmpty())
        return rest;
    // With an old folder ending in its separator, the rest starts without one and fits behind the
    // backslash added here: "C:\Old\a.txt" with "c:\old\" and "D:\new" gives "D:\new\a.txt".
    return StripTrailingSeparators(newFolder) + rest;
}

QString ShortenPathText(const QString &path, int maxLength)
{
    const QString s = SlashesToBackslashes(path);
    // Without a backslash lastIndexOf gives -1, so cut is 0 and the whole text counts as the file
    // name.
    const qsizetype cut = s.lastIndexOf(u'\\') + 1;
    const QString folder = s.left(cut);
    const QString name = s.mid(cut);
    if (folder.size() + name.size() <= maxLength)
        return s;
    // The 4 is the length of "...\". For "C:\Projects\Archive\plan.txt" and a limit of 20, 20 - 8
    // - 4 leaves 8 folder characters: "C:\Proje...\plan.txt". The name is never cut, so a long one
    // can exceed the limit.
    const qint64 keep = qint64(maxLength) - name.size() - 4;
    return folder.left(qsizetype(qMax<qint64>(keep, 0))) + QStringLiteral("...\\") + name;
}

QString SafeFileName(const QString &text, bool keepPath, bool replaceDots)
{
    QString folder;
    QString name;
    // The folder is split off first so that its separators and drive colon are not replaced as
    // forbidden characters.
    if (keepPath)
        splitPath(text, folder, name);
    else
        name = text;
    for (QChar &c : name)
        if (isForbiddenFileNameChar(c) || (replaceDots && c == u'.'))
            c = u'_';
    name = ReplaceTextNoCase(name, QStringLiteral("__"), QStringLiteral("_"));
    name = ReplaceTextNoCase(name, QStringLiteral("__"), QStringLiteral("_"));
    if (keepPath)
        return StripTrailingSeparators(folder) + name;
    return name;
}

int InvalidFileNameCharPos(const QString &name)
{
    // The order of this table decides which character is reported, not its place in the name:
    // "a?b:c" gives 4 for the colon. Positions count from 1, and 0 means that nothing was found.
    static const char16_t order[] = {u':', u'/', u'*', u'\\', u'?', u'"', u'<', u'>', u'|'};
    for (char16_t c : order) {
        const qsizetype p = name.indexOf(QChar(c));
        if (p >= 0)
            return int(p + 1);
    }
    return name.startsWith(u'.') ? 1 : 0;
}

QString InvalidFileNameCharText(const QString &name)
{
    static const char16_t order[] = {u':', u'/', u'\\', u'*', u'?', u'"', u'<', u'>', u'|'};
    for (char16_t c : order)
        if (name.contains(QChar(c)))
            return QString(QChar(c));
    // The leading dot is tested last, so ".a:b" reports the colon.
    if (name.startsWith(u'.'))
        return QStringLiteral("\".\" an erster Stelle");
    return QString();
}

// --- other conversions

QString ShortenText(const QString &text, int maxLength)
{
    if (text.size() <= maxLength)
        return text;
    // Below three characters there is no room for text: the dots are cut too.
    if (maxLength < 3)
        return QStringLiteral("...").left(qMax(maxLength, 0));
    return text.left(maxLength - 3) + QStringLiteral("...");
}

QString ShortenTextMiddle(const QString &text, int maxLength)
{
    if (text.size() <= maxLength)
        return text;
    // Below six characters the middle form would be longer than allowed.
    if (maxLength < 6)
        return ShortenText(text, maxLength);
    // The dots are taken from the front half. A limit of 10 gives 2 + 3 + 5 characters; 11 also
    // has half 5, so the result is one shorter than allowed.
    const int half = maxLength / 2;
    return text.left(half - 3) + QStringLiteral("...") + text.right(half);
}

namespace {
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The text with only the ASCII digits and the given extra characters.
QString keepDigitsAnd(const QString &text, QStringView extra)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text)
        if (isAsciiDigit(c) || extra.contains(c))
            result += c;
    return result;
}
} // namespace

QString NormalizePhoneNumber(const QString &number, bool zeros)
{
    QString s = ReplaceAllText(number, QStringLiteral("+0"), QStringLiteral("+"));
    if (zeros)
        s = ReplaceAllText(s, QStringLiteral("+"), QStringLiteral("00"));
    else if (s.startsWith(QStringLiteral("00")))
        s = u'+' + s.mid(2);
    // Filtering comes last, because the steps before it still need the plus sign. Without zeros,
    // "0049 (30) 12" becomes "+49 (30) 12" and then "+493012"; with zeros no plus is left to keep.
    return keepDigitsAnd(s, u"+");
}

QString FilterDateChars(const QString &text)
{
    const QChar sep = FormatSettings().DateSeparator;
    // The view only borrows sep, which must therefore stay alive until keepDigitsAnd returns.
    return keepDigitsAnd(text, QStringView(&sep, 1));
}

QString FilterNumberChars(const QString &text)
{
    const QChar extra[2] = {u'-', FormatSettings().DecimalSeparator};
    return keepDigitsAnd(text, QStringView(extra, 2));
}

QString DigitsOnly(const QString &text)
{
    QString result;
    const qsizetype len = text.size();
    for (qsizetype i = 0; i < len; ++i) {
        const QChar c = text.at(i);
        // Digits outside the basic plane occupy two units and can be classified only as a pair.
        // Unlike keepDigitsAnd, this function accepts all Unicode decimal digits, not just 0 to 9.
        if (c.isHighSurrogate() && i + 1 < len && text.at(i + 1).isLowSurrogate()) {
            if (QChar::isDigit(QChar::surrogateToUcs4(c, text.at(i + 1)))) {
                result += c;
                result += text.at(i + 1);
            }
            // The low half is skipped even when the pair was no digit, since it has already been
            // judged.
            ++i;
        } else if (c.isDigit()) {
            result += c;
        }
    }
    return result;
}

QString TextToHex(const QString &text)
{
    return toHex(text);
}

QString TextToHexStr(const QString &text)
{
    return toHex(text);
}

QString HexToText(const QString &hex)
{
    return fromHex(hex);
}

QString HexDecodeStr(const QString &hex)
{
    return fromHex(hex);
}

QString ReverseText(const QString &text)
{
    // Surrogate pairs stay in order, so the result is valid UTF-16 again.
    QString result(text.size(), Qt::Uninitialized);
    QChar *o = result.data();
    const qsizetype len = text.size();
    // w marks the start of the part already written and moves down by as many units as are read.
    // It reaches 0 exactly at the end, so no uninitialized character remains.
    qsizetype w = len;
    for (qsizetype i = 0; i < len; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < len && text.at(i + 1).isLowSurrogate()) {
            o[w - 2] = c;
            o[w - 1] = text.at(i + 1);
            w -= 2;
            ++i;
        } else {
            o[--w] = c;
        }
    }
    return result;
}

QString StripGuidBraces(const QString &guid, bool removeDashes)
{
    QString result;
    result.reserve(guid.size());
    for (QChar c : guid)
        if (c != u'{' && c != u'}' && !(removeDashes && c == u'-'))
            result += c;
    return result;
}

QString FormatGuidText(const QString &text)
{
    if (text.size() >= 38)
        return text;
    QString s = text;
    // The two steps build on each other: 32 characters gain four dashes and become 36, which then
    // gain braces and become 38. Other lengths are returned unchanged, and the characters
    // themselves are not checked.
    if (s.size() == 32)
        s = s.mid(0, 8) + u'-' + s.mid(8, 4) + u'-' + s.mid(12, 4) + u'-' + s.mid(16, 4) + u'-'
            + s.mid(20, 12);
    if (s.size() == 36)
        s = u'{' + s + u'}';
    return s;
}

} // namespace kl
