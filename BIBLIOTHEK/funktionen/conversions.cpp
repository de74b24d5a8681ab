/*
 * Turns typed durations, currency amounts, colours, RTF texts and COM errors into the values or
 * texts shown to users. Apart from constant tables the functions keep no state; durations also
 * depend on the decimal separator from FormatSettings. RTF passes through three steps in fixed
 * order: dropLineBreaks removes line breaks, looksLikeRtf checks the header and braces, and
 * readRtf then walks the result with a stack of groups. ScaleColorBrightness goes through RGBtoHSV
 * and HSVtoRGB, which share the convention that a grey has a NaN hue. Comparing currency rests on
 * RoundCurrency, whose range error passes through to the caller.
 */
#include "conversions.h"

#include "localeinfo.h"
#include "saturatedint.h"

#include "kl_formatsettings.h"
#include "kl_sysutils.h"


#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace kl {

namespace {

// A whole number by the run-time's rules (leading blanks, no trailing ones); 0 otherwise.
qint64 wholeNumber(const QString &s)
{
    int v = 0;
    return TryStrToInt(s, v) ? v : 0;
}

// Two is a minimum width: 5 gives "05", while 123 keeps its three digits.
QString twoDigits(qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

quint8 redOf(TColor c) { return quint8(c & 0xFF); }
quint8 greenOf(TColor c) { return quint8((c >> 8) & 0xFF); }
quint8 blueOf(TColor c) { return quint8((c >> 16) & 0xFF); }

// Takes an int so that sums and differences of channels arrive unwrapped: 250 + 10 gives 255 and
// not 4.
quint8 clampByte(int v) { return quint8(std::clamp(v, 0, 255)); }

// The usual default values of the platform's system colours, by index.
constexpr TColor SystemColors[] = {
    0xC8C8C8, // scroll bar
    0x000000, // desktop
    0xD1B499, // active caption
    0xDBCDBF, // inactive caption
    0xF0F0F0, // menu
    0xFFFFFF, // window
    0x646464, // window frame
    0x000000, // menu text
    0x000000, // window text
    0x000000, // caption text
    0xB4B4B4, // active border
    0xFCF7F4, // inactive border
    0xABABAB, // application workspace
    0xD77800, // highlight
    0xFFFFFF, // highlight text
    0xF0F0F0, // button face
    0xA0A0A0, // button shadow
    0x6D6D6D, // grey text
    0x000000, // button text
    0x000000, // inactive caption text
    0xFFFFFF, // button highlight
    0x696969, // 3D dark shadow
    0xE3E3E3, // 3D light
    0x000000, // info text
    0xE1FFFF, // info background
    0x000000, // (unused)
    0xCC6600, // hot light
    0xEAD1B9, // gradient active caption
    0xF2E4D7, // gradient inactive caption
    0xFF9933, // menu highlight
    0xF0F0F0, // menu bar
};

// Windows-1252 for the codes 0x80..0x9F; the rest is Latin-1.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Defined for every byte, because the code page's undefined positions stand in the table as their
// own code.
QChar fromCp1252(uchar b)
{
    if (b >= 0x80 && b <= 0x9F)
        return QChar(Cp1252High[b - 0x80]);
    return QChar(b);
}

// The inverse of fromCp1252 for all 256 bytes. Only the range 0x80..0x9F needs the table search,
// so "€" (U+20AC), found at index 0, becomes 0x80.
char toCp1252(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    for (int i = 0; i < 32; ++i) {
        if (Cp1252High[i] == u)
            return char(0x80 + i);
    }
    return '?';
}

QString decodeCp1252(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes)
        out += fromCp1252(uchar(b));
    return out;
}

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Value 0 to 15 of a hex digit in either case, or -1, which callers must test before combining two
// digits.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Drops the line breaks of an RTF source. A line break right after a control
// word ends that word as a blank would, so "\\par" + CR LF + "Text" stays a
// paragraph followed by "Text" rather than turning into the word "parText".
QByteArray dropLineBreaks(const QByteArray &s)
{
    QByteArray out;
    out.reserve(s.size());
    // True while the output ends inside a control word or its number, where a dropped line break
    // has to leave a blank behind.
    bool inWord = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char c = s.at(i);
        if (c == '\r' || c == '\n') {
            // Of a CR LF pair only the CR can add the blank: the flag is cleared here, so the LF
            // vanishes without a second one.
            if (inWord)
                out += ' ';
            inWord = false;
            continue;
        }
        if (c == '\\') {
            out += c;
            inWord = i + 1 < s.size() && isAsciiLetter(s.at(i + 1));
            // The escaped character is copied together with its backslash. Otherwise the second
            // backslash of an escaped pair would be taken for the start of a control word.
            if (i + 1 < s.size() && s.at(i + 1) != '\r' && s.at(i + 1) != '\n')
                out += s.at(++i);
            continue;
        }
        // Letters, digits and '-' can belong to a control word and its number; anything else ends
        // it, so a later line break is dropped without a blank.
        if (inWord && !isAsciiLetter(c) && !isAsciiDigit(c) && c != '-')
            inWord = false;
        out += c;
    }
    return out;
}

// "{\rtf" at the start and braces that balance; an escaped character (the one
// after a backslash) never counts.
bool looksLikeRtf(const QByteArray &s)
{
    if (!s.startsWith("{\\rtf"))
        return false;
    qint64 depth = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char c = s.at(i);
        if (c == '\\') {
            // Steps over the escaped character, so the braces in "\{" and "\}" leave the depth
            // alone.
            ++i;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            // A closing brace without an opener fails at once; a count that merely ends at 0 would
            // also accept braces in the wrong order.
            if (--depth < 0)
                return false;
        }
    }
    return depth == 0;
}

// State of one open brace group. Its text is collected separately and joined to the enclosing
// group only at the closing brace, so a group can still be discarded after some of it has been
// read.
struct RtfGroup {
    QString out;
    QByteArray lastWord;
    bool dropOutput = false;   // destination groups whose text is not shown
    bool picture = false;      // a \pict group: its hex data is no text
};

// The picture flag stays set for the rest of the group, while lastWord changes with each control
// word; the "pich" test therefore holds only until the next word.
bool suppressesText(const RtfGroup &g) { return g.picture || g.lastWord.startsWith("pich"); }

// Reads the outer group of an RTF text. An explicit stack keeps deeply nested
// input from exhausting the call stack.
// The text comes without line breaks (dropLineBreaks).
QString readRtf(const QByteArray &s)
{
    const qsizetype n = s.size();
    std::vector<RtfGroup> stack;
    stack.emplace_back();
    // Starting behind the first brace matches the one group already on the stack. The caller has
    // to make sure that the text begins with a brace.
    qsizetype i = 1;   // past the opening brace
    while (i < n) {
        const char c = s.at(i);
        if (c == '}') {
            ++i;
            RtfGroup done = std::move(stack.back());
            stack.pop_back();
            // The outer group has closed: its text is the result and anything behind it is
            // ignored. Returning here also guarantees that stack.back() exists wherever the loop
            // uses it.
            if (stack.empty())
                return done.out;
            // Nested groups hand their text to their parent first, so dropping a group drops
            // everything inside it as well.
            if (!done.dropOutput)
                stack.back().out += done.out;
            continue;
        }
        if (c == '{') {
            ++i;
            stack.emplace_back();
            continue;
        }
        // This reference is invalid once the stack grows, which is why a following group is pushed
        // only as the last action of the loop body.
        RtfGroup &top = stack.back();
        if (c != '\\') {
            if (!suppressesText(top))
                top.out += fromCp1252(uchar(c));
            ++i;
            continue;
        }
        ++i;
        if (i >= n)
            break;
        const char d = s.at(i);
        if (d == '\'') {
            // A hex escape such as "\'e4" yields 14 * 16 + 4 = 228, "ä". The bounds tests turn an
            // escape cut off by the end of the text into -1, and then only the quote is skipped.
            const int hi = i + 1 < n ? hexValue(s.at(i + 1)) : -1;
            const int lo = i + 2 < n ? hexValue(s.at(i + 2)) : -1;
            if (hi >= 0 && lo >= 0) {
                top.out += fromCp1252(uchar(hi * 16 + lo));
                i += 3;
            } else {
                ++i;
            }
            continue;
        }
        if (d == '*') {
            // Skip the rest of this destination up to its closing brace.
            top.dropOutput = true;
            qint64 depth = 0;
            qsizetype j = i + 1;
            while (j < n) {
                const char e = s.at(j);
                // An escaped brace must not change the depth, so both characters are passed over.
                if (e == '\\') {
                    j += 2;
                    continue;
                }
                if (e == '{') {
                    ++depth;
                } else if (e == '}') {
                    if (depth == 0)
                        break;
                    --depth;
                }
                ++j;
            }
            // Leaves the position on the closing brace itself, so the main loop closes the group
            // and discards it by its flag.
            i = j;
            continue;
        }
        if (d == '~') {
            top.out += u' ';
            ++i;
            continue;
        }
        // A backslash before a non-letter yields that character as text, which is how escaped
        // backslashes and braces reach the output.
        if (!isAsciiLetter(d)) {
            top.out += fromCp1252(uchar(d));
            ++i;
            continue;
        }
        // A control word: letters, an optional '-' and digits.
        qsizetype j = i;
        while (j < n && isAsciiLetter(s.at(j)))
            ++j;
        const QByteArray word = s.mid(i, j - i);
        bool negative = false;
        // The '-' belongs to the number only if a digit follows; otherwise it is left for the
        // delimiter step.
        if (j + 1 < n && s.at(j) == '-' && isAsciiDigit(s.at(j + 1))) {
            negative = true;
            ++j;
        }
        qint64 param = 0;
        while (j < n && isAsciiDigit(s.at(j))) {
            // Further digits are consumed but no longer added once the value reaches 10^12, so the
            // number stays below 10^13 and cannot overflow.
            if (param < 1'000'000'000'000)
                param = param * 10 + (s.at(j) - '0');
            ++j;
        }
        if (negative)
            param = -param;
        i = j;
        top.lastWord = word;
        if (word == "pict")
            top.picture = true;

        QString wordText;
        const bool groupFollows = i < n && s.at(i) == '{';
        // One character after the word is consumed as its delimiter, and the text up to the next
        // backslash or brace is read along with it. In "\fs20 Hello" the blank goes and wordText
        // is "Hello". A letter straight after the digits is no delimiter and is left to the main
        // loop.
        if (!groupFollows && i < n && !isAsciiLetter(s.at(i)) && s.at(i) != '\\' && s.at(i) != '}') {
            ++i;   // the delimiter
            qsizetype k = i;
            while (k < n && s.at(k) != '\\' && s.at(k) != '{' && s.at(k) != '}')
                ++k;
            wordText = decodeCp1252(QByteArrayView(s).sliced(i, k - i));
            i = k;
        }
        // The word's own output comes before wordText, so "\par Text" gives the line break first
        // and then "Text".
        if (word == "par" || word == "line") {
            top.out += QStringLiteral("\r\n");
        } else if (word == "tab") {
            top.out += u'\t';
        } else if (word == "u") {
            if (param >= 1 && param <= 255)
                top.out += fromCp1252(uchar(param));
            else if (param >= 1040 && param <= 1103)
                top.out += QChar(char16_t(param));
            else
                top.out += u'?';
        } else if (word == "colortbl") {
            // The text behind this word is the first colour entry, often a lone ";", and no
            // document text.
            wordText.clear();
        }
        // Recognises table entries such as "{\f1 Symbol;}", whose text ends in ';' directly before
        // the closing brace. It catches the later fonts of a font table; the first one falls under
        // the group rule below.
        const bool tableEntry = wordText.endsWith(u';') && i < n && s.at(i) == '}';
        if (!wordText.isEmpty() && !suppressesText(top) && !tableEntry)
            top.out += wordText;
        // A group opening directly after a control word, as in "\fonttbl{", is read as that word's
        // data: it is parsed normally to keep the braces paired, but its text is discarded.
        if (groupFollows) {
            ++i;
            RtfGroup dropped;
            dropped.dropOutput = true;
            stack.push_back(std::move(dropped));
        }
    }
    // Only reached for a text cut short; keep what was read.
    QString out;
    // Runs from the innermost group outwards, so each enclosing group's text is put in front of
    // what it contains.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        out = it->dropOutput ? out : it->out + out;
    return out;
}

struct Facility {
    int code;
    const char *name;
};

// The codes have gaps, so HResultFacilityText searches the table by code and does not index it.
constexpr Facility Facilities[] = {
    {0, "Null"},     {1, "RPC"},           {2, "Dispatch"}, {3, "Storage"},   {4, "ITF"},
    {7, "Win32"},    {8, "Windows"},       {9, "SSPI"},     {10, "Control"},  {11, "Cert"},
    {12, "Internet"}, {13, "Media Server"}, {14, "MSMQ"},   {15, "Setup API"}, {16, "SCard"},
    {17, "MTS (?)"}, {109, "Visual C++"},  {119, "VDI (?)"}, {769, "IC"},     {2047, "Backup"},
    {2048, "EDB"},   {2304, "MDSI"},
};

} // namespace

// ------------------------------------------------------------------ currency

Currency CurrencyFromDouble(double amount)
{
    if (std::isnan(amount))
        return 0;
    // The limits of 9.2e18 lie just inside the 64-bit range (about 9.223e18), so llround never
    // gets a value it cannot represent. Amounts from 920 trillion upwards therefore saturate. NaN
    // has to be caught beforehand, since it would fail both comparisons.
    const double scaled = amount * double(CurrencyScale);
    if (scaled >= 9.2e18)
        return std::numeric_limits<Currency>::max();
    if (scaled <= -9.2e18)
        return std::numeric_limits<Currency>::min();
    return std::llround(scaled);
}

// Exact scaling ends where a double does: beyond 2^53 units the lowest digits can be lost.
double CurrencyToDouble(Currency value) { return double(value) / double(CurrencyScale); }

TColor ColorToRgb(TColor color)
{
    // Only the low byte selects the system colour: 0x8000000F is index 15, the button face
    // 0xF0F0F0. An index past the table gives black.
    if (color & 0x80000000u) {
        const quint32 index = color & 0xFF;
        return index < std::size(SystemColors) ? SystemColors[index] : 0;
    }
    return color & 0x00FFFFFF;
}

// ------------------------------------------------------------------ durations

bool ParseDurationText(const QString &text, int &hours, int &minutes, int numberRule)
{
    const TFormatSettings &fs = FormatSettings();
    qint64 h = 0, m = 0, days = 0;
    // Lower case is needed because the unit letters are searched for as small letters further
    // down.
    QString s = AnsiLowerCase(Trim(text));

    // Unit words after a blank become letters; the order matters.
    static const std::pair<QString, QString> words[] = {
        {QStringLiteral(" vorher"), QString()},
        {QStringLiteral(" min."), QStringLiteral("m")},
        {QStringLiteral(" minuten"), QStringLiteral("m")},
        {QStringLiteral(" h"), QStringLiteral("h")},
        {QStringLiteral(" stunden"), QStringLiteral("h")},
        {QStringLiteral(" std."), QStringLiteral("h")},
        {QStringLiteral(" tage"), QStringLiteral("d")},
        {QStringLiteral(" tag"), QStringLiteral("d")},
        {QStringLiteral(" tg."), QStringLiteral("d")},
        {QStringLiteral(" t"), QStringLiteral("d")},
        {QStringLiteral(" wochen"), QStringLiteral("w")},
        {QStringLiteral(" woche"), QStringLiteral("w")},
    };
    // Longer words come before their beginnings: " tag" ahead of " tage" would turn "2 tage" into
    // "2de". " vorher" goes first because its 'h' would count as an hour unit. "15 Minuten vorher"
    // thus becomes "15m".
    for (const auto &[word, letter] : words)
        s.replace(word, letter, Qt::CaseInsensitive);

    // Both ',' and '.' are accepted as the decimal separator. This must follow the unit words,
    // since " min." and " std." would no longer match with their dot changed.
    const QChar sep = fs.DecimalSeparator;
    if (sep == u'.')
        s.replace(u',', u'.');
    else if (sep == u',')
        s.replace(u'.', u',');

    const bool negative = s.startsWith(u'-');
    const bool hasUnit = s.contains(u'w') || s.contains(u'd') || s.contains(u'm') || s.contains(u'h');

    // "2:25" gives 2 and 25; at most two characters after the colon are read as minutes. More than
    // 59 minutes carry over at the end, so "1:90" becomes 2 h 30 min.
    if (s.contains(u':')) {
        const qsizetype colon = s.indexOf(u':');
        h = wholeNumber(s.left(colon));
        m = wholeNumber(s.mid(colon + 1, 2));
    } else if (s.contains(sep) || !hasUnit) {
        qint64 total = 0;
        if (s.contains(sep)) {
            // A decimal number is taken as hours, with any text from the 'h' on cut off: "1,5h"
            // gives 1.5 * 60 = 90 minutes. The clamp keeps the conversion to a 64-bit integer in
            // range.
            const qsizetype hpos = s.indexOf(u'h');
            double v = 0;
            if (!TryStrToFloat(hpos < 0 ? s : s.left(hpos), v, fs))
                v = 0;
            // Halves to even, as the run-time's rounding does.
            total = qint64(std::nearbyint(std::clamp(v * 60.0, -1e15, 1e15)));
        } else {
            const qint64 number = wholeNumber(s);
            if (numberRule == 0)
                total = number * 60;
            else if (numberRule == -1)
                total = number;
            else
                total = number > numberRule ? number * 60 : number;
        }
        // A positive total is split into days, hours and minutes; zero or a negative one stays in
        // m and is divided below, so -90 ends as -1 h and -30 min.
        if (total > 0) {
            days = total / MinsPerDay;
            h = (total / 60) % 24;
            m = total % 60;
        } else {
            m = total;
        }
    } else {
        // Each unit found is cut off together with its number, so the next number starts right
        // behind it. This needs the units in descending order: "1w 2d" adds 168 and 48 to 216
        // hours.
        for (const char16_t letter : {u'w', u'd', u'h', u'm'}) {
            const qsizetype at = s.indexOf(QChar(letter));
            if (at < 0)
                continue;
            const qint64 number = wholeNumber(s.left(at));
            s = s.mid(at + 1);
            switch (letter) {
            case u'w': h += number * 168; break;
            case u'd': h += number * 24; break;
            case u'h': h += number; break;
            default: m = number; break;
            }
        }
    }

    // The minutes behind an hour part carry no sign of their own. For "-8h 20m" they become -20,
    // so the total is -500 and not -460.
    if (negative && m > 0)
        m = -m;
    // Division and remainder both truncate towards zero, so surplus minutes move into the hours
    // with their sign kept. Days are folded back in, and hours can exceed 23.
    hours = saturatedInt(h + m / 60 + 24 * days);
    minutes = int(m % 60);
    return true;
}

int DurationTextToMinutes(const QString &text, int numberRule)
{
    int hours = 0, minutes = 0;
    ParseDurationText(text, hours, minutes, numberRule);
    // The sum is formed in 64 bits because hours may already sit at the limit of int.
    return saturatedInt(qint64(hours) * 60 + minutes);
}

QString DurationToShortText(TDateTime duration)
{
    double v = duration;
    // Infinite and NaN durations are shown as zero, and the clamp bounds the day number before it
    // is decoded.
    if (!std::isfinite(v))
        v = 0;
    v = std::clamp(v, -1e8, 1e8);
    const TTimeParts t = DecodeTime(v);
    // The two largest units are shown and the rest is cut off, not rounded: 1.5 gives "01d 12h".
    // Negative durations fail both tests and take the minutes form.
    if (v >= 1.0)
        return twoDigits(DayNumberOf(v)) + QStringLiteral("d ") + twoDigits(t.hour) + u'h';
    if (v >= 1.0 / 24.0)
        return twoDigits(t.hour) + QStringLiteral("h:") + twoDigits(t.minute) + u'm';
    return twoDigits(t.minute) + QStringLiteral("m:") + twoDigits(t.second) + u's';
}

// ------------------------------------------------------------------ rounding

Currency RoundCurrency(int decimals, Currency value)
{
    // Four decimals are stored, so rounding to four or more changes nothing. A zero value also
    // returns here, before the check of decimals, and so never raises.
    if (decimals > 3 || value == 0)
        return value;
    if (decimals < -3)
        throw EInvalidArgument(QStringLiteral("RoundCurrency(,%1): invalid arg").arg(decimals));
    // The step is 10^(4 - decimals) units. For two decimals it is 100: 12350 (1.2350) plus 50 is
    // 12400, while 12345 plus 50 is 12395 and truncates to 12300.
    qint64 step = 1;
    for (int k = 0; k < 4 - decimals; ++k)
        step *= 10;
    // 128 bits hold the half step added to values near the end of the range; the result is checked
    // before it is narrowed.
    __int128 v = value;
    v += value > 0 ? step / 2 : -(step / 2);
    v = v / step * step;
    if (v > std::numeric_limits<Currency>::max() || v < std::numeric_limits<Currency>::min())
        throw ERangeError(QStringLiteral("RoundCurrency(%1,%2): Ergebnis außerhalb des Wertebereichs").arg(decimals).arg(value));
    return Currency(v);
}

double RoundHalfAwayFromZero(double x)
{
    const double whole = std::trunc(x);
    // 2.5 gives 2 + trunc(1.0) = 3 and -2.5 gives -3. Doubling the fraction avoids adding 0.5 to
    // x, which would lift the largest double below 0.5 up to 1.
    return whole + std::trunc(2.0 * (x - whole));
}

double RoundToDecimals(int decimals, double x)
{
    // Negative decimals round to tens or hundreds: -2 turns 1260 into 1300. Halves are judged on
    // the binary product, so 1.005 at two decimals gives 1.0, its product being just under 100.5.
    const double scale = std::pow(10.0, decimals);
    return RoundHalfAwayFromZero(x * scale) / scale;
}

int CompareCurrency(Currency a, Currency b)
{
    // 0.009 in units of 1/10,000.
    constexpr __int128 tolerance = 90;
    // Both operands are multiples of 100 after rounding, so any difference left exceeds the
    // tolerance: 1.0049 equals 1.00, but 1.0050 counts as greater. The wide type keeps the
    // subtraction of opposite extremes from overflowing.
    const __int128 diff = __int128(RoundCurrency(2, a)) - RoundCurrency(2, b);
    if (diff > tolerance)
        return 1;
    if (diff < -tolerance)
        return -1;
    return 0;
}

// ------------------------------------------------------------------ colours

TColor LightenColor(TColor color, int amount)
{
    // The bytes are used as they stand, without ColorToRgb, so a system colour has to be resolved
    // by the caller first.
    return RGBToColor(clampByte(redOf(color) + amount), clampByte(greenOf(color) + amount),
                      clampByte(blueOf(color) + amount));
}

TColor DarkenColor(TColor color, int amount)
{
    return RGBToColor(clampByte(redOf(color) - amount), clampByte(greenOf(color) - amount),
                      clampByte(blueOf(color) - amount));
}

TColor RGBToColor(quint8 red, quint8 green, quint8 blue)
{
    return TColor(red) | (TColor(green) << 8) | (TColor(blue) << 16);
}

TColor SwapRedBlue(TColor color)
{
    // Resolving first lets system colours be swapped too: the highlight 0xD77800 becomes 0x0078D7.
    const TColor rgb = ColorToRgb(color);
    return RGBToColor(blueOf(rgb), greenOf(rgb), redOf(rgb));
}

void RGBtoHSV(TColor color, double &hue, double &saturation, double &value)
{
    const TColor rgb = ColorToRgb(color);
    const double r = redOf(rgb), g = greenOf(rgb), b = blueOf(rgb);
    const double largest = std::max({r, g, b});
    const double delta = largest - std::min({r, g, b});
    value = largest;
    saturation = largest > 0 ? delta / largest : 0.0;
    // Black and all greys leave here, before the divisions by delta, which is 0 for them.
    if (saturation == 0) {
        hue = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    if (r == largest)
        hue = 60.0 * (g - b) / delta;
    else if (g == largest)
        hue = 60.0 * (b - r) / delta + 120.0;
    else
        hue = 60.0 * (r - g) / delta + 240.0;
    // Only the red branch can go negative, when blue exceeds green: magenta gives -60 and becomes
    // 300.
    if (hue < 0)
        hue += 360.0;
}

void HSVtoRGB(double hue, double saturation, double value, double &red, double &green, double &blue)
{
    if (saturation == 0) {
        // A grey must come with the NaN hue that RGBtoHSV sets; a number here means the caller's
        // values do not belong together.
        if (!std::isnan(hue))
            throw EInvalidArgument(QStringLiteral("HSVtoRGB: S = 0 and H has a value"));
        red = green = blue = value;
        return;
    }
    // Written as a negated range so that a NaN hue with a saturation above 0 is rejected as well.
    if (!(hue >= 0 && hue <= 360))
        throw EInvalidArgument(QStringLiteral("HSVtoRGB: H = %1 liegt außerhalb von 0 bis 360").arg(hue));
    // 360 would give sector 6 and fall into the last case, turning pure red into magenta.
    if (hue == 360)
        hue = 0;
    // The circle has six sectors of 60 degrees. In each, one channel equals value, one equals p,
    // and the third falls (q) or rises (t) with f. Hue 30, saturation 1, value 200 gives f = 0.5
    // and so 200, 100, 0.
    const double sector = hue / 60.0;
    const int i = int(sector);
    const double f = sector - i;
    const double p = value * (1 - saturation);
    const double q = value * (1 - saturation * f);
    const double t = value * (1 - saturation * (1 - f));
    switch (i) {
    case 0: red = value; green = t; blue = p; break;
    case 1: red = q; green = value; blue = p; break;
    case 2: red = p; green = value; blue = t; break;
    case 3: red = p; green = q; blue = value; break;
    case 4: red = t; green = p; blue = value; break;
    default: red = value; green = p; blue = q; break;
    }
}

// Hue and saturation are kept, so the channels keep their ratio: 0x0064C8 with factor 0.5 gives
// 0x003264. Unlike LightenColor it does not clamp; factor 1.5 would take the red 200 to 300 and
// raises.
TColor ScaleColorBrightness(TColor color, double factor)
{
    double h = 0, s = 0, v = 0;
    RGBtoHSV(color, h, s, v);
    double r = 0, g = 0, b = 0;
    HSVtoRGB(h, s, v * factor, r, g, b);
    const auto channel = [&](double c) {
        // Truncation must land in 0..255 (NaN fails the test as well).
        if (!(c > -1.0 && c < 256.0))
            throw ERangeError(QStringLiteral("ScaleColorBrightness: Farbanteil %1 außerhalb von 0 bis 255").arg(c));
        return quint8(int(c));
    };
    return RGBToColor(channel(r), channel(g), channel(b));
}

// ------------------------------------------------------------------ texts

QString LocaleCurrencySymbol(int localeId)
{
    const TLocaleEntry *entry = localeId >= 0 ? FindLocale(localeId) : nullptr;
    // The entry stays null for negative ids, which are not looked up, and then the euro sign is
    // used.
    return entry ? entry->currencySymbol.left(7) : QStringLiteral("€");
}

QString RtfToPlainText(const QByteArray &text)
{
    if (!text.startsWith("{\\rtf"))
        return decodeCp1252(text);
    const QByteArray source = dropLineBreaks(text);
    // The fallback decodes the original text, not the copy, so a text with unbalanced braces keeps
    // its line breaks.
    if (!looksLikeRtf(source))
        return decodeCp1252(text);
    return readRtf(source);
}

QString RtfToPlainText(const QString &text)
{
    // Texts that are no RTF return before the conversion to bytes, so characters outside the code
    // page survive in them.
    if (!text.startsWith(u"{\\rtf"))
        return text;
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text)
        bytes += toCp1252(c);
    const QByteArray source = dropLineBreaks(bytes);
    if (!looksLikeRtf(source))
        return text;
    return readRtf(source);
}

QString OleExceptionText(const EOleException &error)
{
    const qint32 code = error.errorCode();
    // The unsigned cast prints a negative HRESULT as its eight hex digits: -2147467259 becomes
    // 80004005, while the decimal form keeps its sign.
    const QString hex = QStringLiteral("%1").arg(quint32(code), 8, 16, QLatin1Char('0')).toUpper();
    // The placeholders are filled in the last literal only, so a "%1" inside the message or source
    // is left as it is.
    return error.message() + QStringLiteral("\r\nSource: ") + error.source()
        + QStringLiteral("\r\nError Code: %1 [%2]\r\n").arg(code).arg(hex) + HResultFacilityText(code);
}

QString HResultFacilityText(qint32 errorCode)
{
    // The facility is the 13 bits from bit 16 up: 0x80070005 gives 7, "Win32".
    const int facility = int((quint32(errorCode) >> 16) & 0x1FFF);
    for (const Facility &f : Facilities) {
        if (f.code == facility)
            return QStringLiteral("Facility: %1 Code: %2").arg(QLatin1String(f.name)).arg(facility);
    }
    // A facility missing from the table is named by its four-digit hex code: 18 gives "Facility:
    // 0012 Code: 18".
    const QString hex = QStringLiteral("%1").arg(facility, 4, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("Facility: %1 Code: %2").arg(hex).arg(facility);
}

} // namespace kl
