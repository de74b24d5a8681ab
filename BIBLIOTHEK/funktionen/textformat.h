#pragma once
// Text formatting and conversion: padding, trimming, paths and file names,
// shortening, phone numbers, character filters, hexadecimal and GUID text
// forms, hours and byte sizes. Pure functions of their arguments and the
// regional settings (FormatSettings()).

#include <QString>

namespace kl {

// --- padding and numbers as text
QString PadText(const QString &text, int width, const QString &fill, bool append);
QString PadLeftText(const QString &text, int width, const QString &fill);
QString ZeroPadNumber(qint64 value, int width);
QString ZeroPadInt(qint64 value, int width);
QString MinutesToHoursText(int minutes, bool decimal, int minDecimals = 1, int maxDecimals = 2);
QString DecimalFormatPattern(int minDecimals, int maxDecimals);
QString FloatToDotText(double value);
double TextToFloatDef(const QString &text, double defaultValue);
QString FormatByteSize(qint64 count);
QString FormatByteSizeInt(qint32 count);
bool IsDateTimeStr(const QString &text);

// --- trimming and stripping
QString TrimBlanks(const QString &text);
QString TrimTrailingBlanks(const QString &text);
QString TrimTrailingLineBreaks(const QString &text);
QString StripTrailingChar(const QString &text, QChar c);
QString StripTrailingChars(const QString &text, QChar c);
QString StripLeadingChar(const QString &text, QChar c);
QString TrimLeadingChar(const QString &text, QChar c);
QString StripTrailingSlashes(const QString &text);
QString StripTrailingSlashesStr(const QString &text);
QString StripTrailingSeparators(const QString &text);
QString AddTrailingBackslash(const QString &text);

// --- paths and file names
QString SlashesToBackslashes(const QString &text);
QString ReplacePathPrefix(const QString &path, const QString &oldFolder, const QString &newFolder);
QString ShortenPathText(const QString &path, int maxLength);
QString SafeFileName(const QString &text, bool keepPath, bool replaceDots);
int InvalidFileNameCharPos(const QString &name);
QString InvalidFileNameCharText(const QString &name);

// --- other conversions
QString ShortenText(const QString &text, int maxLength);
QString ShortenTextMiddle(const QString &text, int maxLength);
QString NormalizePhoneNumber(const QString &number, bool zeros);
QString FilterDateChars(const QString &text);
QString FilterNumberChars(const QString &text);
QString DigitsOnly(const QString &text);
QString TextToHex(const QString &text);
QString TextToHexStr(const QString &text);
QString HexToText(const QString &hex);
QString HexDecodeStr(const QString &hex);
QString ReverseText(const QString &text);
QString StripGuidBraces(const QString &guid, bool removeDashes);
QString FormatGuidText(const QString &text);

} // namespace kl
