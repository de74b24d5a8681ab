#pragma once
// Text formatting and conversion: padding, trimming, paths and file names,
// shortening, phone numbers, character filters, hexadecimal and GUID text
// forms, hours and byte sizes. Pure functions of their arguments and the
// regional settings (FormatSettings()).

#include <QString>

namespace kl {

// --- padding and numbers as text
// The first `width` characters, then `fill` added (width - length) times behind (append) or in front.
QString PadText(const QString &text, int width, const QString &fill, bool append);
// The text (never cut) with `fill` put in front (width - length) times.
QString PadLeftText(const QString &text, int width, const QString &fill);
// Decimal with zeros after the sign up to `width` (the sign counts): -5, 4 -> "-005".
QString ZeroPadNumber(qint64 value, int width);
// The same as ZeroPadNumber.
QString ZeroPadInt(qint64 value, int width);
// Hours as "h:nn", or decimal hours with the settings' decimal separator.
QString MinutesToHoursText(int minutes, bool decimal, int minDecimals = 1, int maxDecimals = 2);
// "0." followed by up to 9 '0' and up to 9 '#' for FormatFloat.
QString DecimalFormatPattern(int minDecimals, int maxDecimals);
// FloatToStr with every ',' turned into '.'.
QString FloatToDotText(double value);
// The number with ',' or '.' as decimal point; the default when it is none.
double TextToFloatDef(const QString &text, double defaultValue);
// "n Byte" below 1024, else one decimal with " KB", " MB" or " GB"; "?" on error.
QString FormatByteSize(qint64 count);
// FormatByteSize for a 32-bit count.
QString FormatByteSizeInt(qint32 count);
// True when the text reads as a date-time with the regional settings.
bool IsDateTimeStr(const QString &text);

// --- trimming and stripping
// Without leading and trailing blanks (code 32 only).
QString TrimBlanks(const QString &text);
// Without trailing blanks.
QString TrimTrailingBlanks(const QString &text);
// Without trailing CR, LF and blanks.
QString TrimTrailingLineBreaks(const QString &text);
// Without trailing occurrences of `c`.
QString StripTrailingChar(const QString &text, QChar c);
// Without a trailing mixture of blanks and `c`.
QString StripTrailingChars(const QString &text, QChar c);
// Without leading occurrences of `c`.
QString StripLeadingChar(const QString &text, QChar c);
// Without leading blanks, then without leading occurrences of `c`.
QString TrimLeadingChar(const QString &text, QChar c);
// Without a trailing mixture of blanks, '/' and '\'.
QString StripTrailingSlashes(const QString &text);
// The same as StripTrailingSlashes.
QString StripTrailingSlashesStr(const QString &text);
// StripTrailingSlashes plus one '\'; an empty text gives "\".
QString StripTrailingSeparators(const QString &text);
// StripTrailingSlashes plus one '\'; an empty text stays empty.
QString AddTrailingBackslash(const QString &text);

// --- paths and file names
// Every '/' replaced by '\'.
QString SlashesToBackslashes(const QString &text);
// The path with `oldFolder` (ignoring case) replaced by `newFolder`; the rest is cut to 255 characters.
QString ReplacePathPrefix(const QString &path, const QString &oldFolder, const QString &newFolder);
// The path with backslashes; when longer than `maxLength` the folder part is cut and "...\" put before the file name.
QString ShortenPathText(const QString &path, int maxLength);
// Characters not allowed in file names (and dots, optionally) turned into '_'; keepPath leaves the folder part.
QString SafeFileName(const QString &text, bool keepPath, bool replaceDots);
// Position of a forbidden character (kinds checked in a fixed order), 1 for a leading '.', else 0.
int InvalidFileNameCharPos(const QString &name);
// The forbidden character found, the text `"." an erster Stelle` for a leading '.', else empty.
QString InvalidFileNameCharText(const QString &name);

// --- other conversions
// At most `maxLength` characters, ending in "..." when cut.
QString ShortenText(const QString &text, int maxLength);
// At most `maxLength` characters, with "..." in the middle when cut.
QString ShortenTextMiddle(const QString &text, int maxLength);
// Only '+' and digits; "+0" -> "+", and "+" <-> "00" as `zeros` asks.
QString NormalizePhoneNumber(const QString &number, bool zeros);
// Only the digits and the date separator of the settings.
QString FilterDateChars(const QString &text);
// Only the digits, '-' and the decimal separator of the settings.
QString FilterNumberChars(const QString &text);
// Only the characters that are digits in Unicode.
QString DigitsOnly(const QString &text);
// Each character as at least two upper-case hexadecimal digits.
QString TextToHex(const QString &text);
// The same as TextToHex.
QString TextToHexStr(const QString &text);
// Each pair of hexadecimal digits as one character; an odd last digit alone; invalid pairs are skipped.
QString HexToText(const QString &hex);
// The same as HexToText.
QString HexDecodeStr(const QString &hex);
// The characters in reverse order (surrogate pairs stay whole).
QString ReverseText(const QString &text);
// Without braces, and without dashes when asked.
QString StripGuidBraces(const QString &guid, bool removeDashes);
// 32 digits get dashes, 36 characters get braces; 38 or more stay as they are.
QString FormatGuidText(const QString &text);

} // namespace kl
