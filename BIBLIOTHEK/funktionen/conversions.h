#pragma once
// Number and text conversions used across the suite: typed durations, currency
// and floating rounding, colour arithmetic, RTF to plain text and COM error texts.

#include "kl_datetime.h"
#include "kl_exceptions.h"

#include <QByteArray>
#include <QString>

namespace kl {

// --- currency: amounts x 10,000 in a 64-bit integer (four decimals)

using Currency = qint64;
constexpr Currency CurrencyScale = 10'000;

// The amount as currency, rounded to four decimals (halves away from zero);
// saturates at the range of the type.
Currency CurrencyFromDouble(double amount);
double CurrencyToDouble(Currency value);

// --- colours: $00BBGGRR; values with the top bit set are system colours

using TColor = quint32;

// A system colour resolved to RGB from a fixed table of the usual default
// colours (unknown ones give black); other values with the top byte cleared.
TColor ColorToRgb(TColor color);

// --- durations

// Hours and minutes of a typed duration ('30m', '1,5h', '8h 20m', '2:25',
// '15 Minuten vorher'). numberRule decides what a bare whole number means:
// 0 hours, -1 minutes, otherwise minutes up to the rule and hours above it.
// Always true.
bool ParseDurationText(const QString &text, int &hours, int &minutes, int numberRule);
// hours x 60 + minutes of ParseDurationText.
int DurationTextToMinutes(const QString &text, int numberRule);
// '01d 12h', '02h:05m' or '05m:09s' for a day-based duration.
QString DurationToShortText(TDateTime duration);

// --- rounding

// The value rounded to d decimals (halves away from zero); unchanged for d > 3
// or 0. EInvalidArgument for d < -3, ERangeError when the result leaves the type.
Currency RoundCurrency(int decimals, Currency value);
// Whole part plus the whole part of twice the fraction: halves away from zero.
double RoundHalfAwayFromZero(double x);
// RoundHalfAwayFromZero(x * 10^d) / 10^d.
double RoundToDecimals(int decimals, double x);
// -1, 0 or 1 after rounding both to two decimals (tolerance 0.009).
int CompareCurrency(Currency a, Currency b);

// --- colours

// Each RGB byte plus the amount, at most 255; top byte cleared.
TColor LightenColor(TColor color, int amount);
// Each RGB byte minus the amount, at least 0; top byte cleared.
TColor DarkenColor(TColor color, int amount);
TColor RGBToColor(quint8 red, quint8 green, quint8 blue);
// The resolved colour with red and blue exchanged.
TColor SwapRedBlue(TColor color);
// HSV of a colour: hue 0..<360 (NaN for grey), saturation 0..1, value 0..255.
void RGBtoHSV(TColor color, double &hue, double &saturation, double &value);
// Channels of an HSV colour (not truncated). EInvalidArgument with
// "HSVtoRGB: S = 0 and H has a value" for a grey with a hue, and for a hue
// outside 0..360 with a saturation above 0.
void HSVtoRGB(double hue, double saturation, double value, double &red, double &green, double &blue);
// The colour with its HSV value multiplied by the factor; ERangeError when a
// channel leaves 0..255.
TColor ScaleColorBrightness(TColor color, double factor);

// --- texts

// Currency symbol of a Windows locale id (up to 7 characters); "€" when unknown.
QString LocaleCurrencySymbol(int localeId);
// Plain text of an RTF text (8-bit characters as Windows-1252); any other text
// is returned unchanged.
QString RtfToPlainText(const QByteArray &text);
// The same for a text whose characters are the 8-bit codes (codes above 255
// read as '?'); a text that is no RTF is returned as it is.
QString RtfToPlainText(const QString &text);

// A COM error as the suite reports it: message, source and HRESULT.
class EOleException : public Exception {
public:
    EOleException(const QString &message, qint32 errorCode, const QString &source)
        : Exception(message), m_errorCode(errorCode), m_source(source) {}
    qint32 errorCode() const noexcept { return m_errorCode; }
    const QString &source() const noexcept { return m_source; }

private:
    qint32 m_errorCode;
    QString m_source;
};

// Message, source, error code (decimal and hexadecimal) and facility, one per line.
QString OleExceptionText(const EOleException &error);
// "Facility: <name> Code: <facility>" for an HRESULT.
QString HResultFacilityText(qint32 errorCode);

} // namespace kl
