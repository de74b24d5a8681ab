#pragma once
// Conversions of the run-time library the suite relies on: trimming and case,
// whole and floating numbers, date and time texts. Numbers and dates are
// written and read with the regional settings object (FormatSettings()),
// never with the machine locale. Floating values are rounded on their decimal
// digits, halves away from zero, as the run-time's formatter does.

#include "kl_datetime.h"
#include "kl_formatsettings.h"

#include <QString>

namespace kl {

// Remove characters with codes up to 32 at both ends, at the start, at the end.
QString Trim(const QString &s);
QString TrimLeft(const QString &s);
QString TrimRight(const QString &s);

// Locale-aware case conversion (every letter of Unicode).
QString AnsiUpperCase(const QString &s);
QString AnsiLowerCase(const QString &s);
// ASCII-only case conversion; other characters stay.
QString UpperCase(const QString &s);
QString LowerCase(const QString &s);

// Whole numbers as the run-time reads them: leading blanks, an optional sign,
// decimal digits or a hexadecimal number after "$" or "0x"; nothing may follow.
bool TryStrToInt(const QString &s, int &value);
bool TryStrToInt64(const QString &s, qint64 &value);
int StrToIntDef(const QString &s, int defaultValue);
int StrToInt(const QString &s);   // EConvertError when not a whole number

// Floating numbers: blanks around, an optional sign, digits with the decimal
// separator of the settings, an optional exponent. No thousands separators.
bool TryStrToFloat(const QString &s, double &value, const TFormatSettings &fs = FormatSettings());
double StrToFloat(const QString &s, const TFormatSettings &fs = FormatSettings());
double StrToFloatDef(const QString &s, double defaultValue, const TFormatSettings &fs = FormatSettings());

// General float text with up to 15 significant digits ("1,5", "1E20").
QString FloatToStr(double value, const TFormatSettings &fs = FormatSettings());
// Fixed number of decimals ("%.1f"), with the decimal separator of the settings.
QString FormatFixed(double value, int decimals, const TFormatSettings &fs = FormatSettings());
// Fixed decimals with thousands separators ("%.2n").
QString FormatNumber(double value, int decimals, const TFormatSettings &fs = FormatSettings());
// A currency amount ("%m"): FormatNumber of the magnitude with the currency
// symbol placed as CurrencyFormat (positive) and NegCurrFormat (negative, 0..15;
// other values: "-" before the positive form) say.
QString CurrToStrF(double value, int decimals, const TFormatSettings &fs = FormatSettings());
// Number patterns of the run-time: sections "pos;neg;zero", '0' and '#' digit
// places, '.' decimal point, ',' thousands, "E+"/"E-" exponent, quoted literals.
QString FormatFloat(const QString &pattern, double value, const TFormatSettings &fs = FormatSettings());

QString IntToHex(qint64 value, int digits);
// Value 0..15 of a hexadecimal digit (either case); -1 for any other character.
int HexDigitValue(QChar c);

// Date and time texts with the run-time's format letters (d, dd, ddd, dddd,
// ddddd, m.., yy, yyyy, h, hh, n, nn, s, ss, z, zzz, t, tt, c, am/pm, a/p,
// ampm, '/' and ':' for the separators, quoted literals).
QString FormatDateTime(const QString &format, TDateTime value, const TFormatSettings &fs = FormatSettings());
QString DateToStr(TDateTime value, const TFormatSettings &fs = FormatSettings());
QString TimeToStr(TDateTime value, const TFormatSettings &fs = FormatSettings());
QString DateTimeToStr(TDateTime value, const TFormatSettings &fs = FormatSettings());

// Typed dates follow the order of the short date format with the date
// separator; two numbers give a date of the current year; two-digit years
// fall into the century window. Times are h[:n[:s[.z]]] with optional AM/PM.
bool TryStrToDate(const QString &s, TDateTime &value, const TFormatSettings &fs = FormatSettings());
bool TryStrToTime(const QString &s, TDateTime &value, const TFormatSettings &fs = FormatSettings());
bool TryStrToDateTime(const QString &s, TDateTime &value, const TFormatSettings &fs = FormatSettings());
// EConvertError when the text is no date (time, date-time).
TDateTime StrToDate(const QString &s, const TFormatSettings &fs = FormatSettings());
TDateTime StrToTime(const QString &s, const TFormatSettings &fs = FormatSettings());
TDateTime StrToDateTime(const QString &s, const TFormatSettings &fs = FormatSettings());

} // namespace kl
