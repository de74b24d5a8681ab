#pragma once
// The process's regional settings. The suite always formats and parses with
// German conventions, whatever locale the machine runs with (a service under
// systemd gets the C locale), so this object is pinned and never read from the
// environment. Start-up code may adjust it; tests swap it with
// ScopedFormatSettings.

#include <QChar>
#include <QString>
#include <array>

namespace kl {

struct TFormatSettings {
    QChar DecimalSeparator{u','};
    QChar ThousandSeparator{u'.'};
    QChar DateSeparator{u'.'};
    QChar TimeSeparator{u':'};
    QChar ListSeparator{u';'};
    QString ShortDateFormat{QStringLiteral("dd.mm.yyyy")};
    QString LongDateFormat{QStringLiteral("dddd, d. mmmm yyyy")};
    QString ShortTimeFormat{QStringLiteral("hh:nn")};
    QString LongTimeFormat{QStringLiteral("hh:nn:ss")};
    QString TimeAMString;   // empty: 24-hour clock
    QString TimePMString;
    QString CurrencyString{QStringLiteral("€")};
    int CurrencyDecimals = 2;
    // Placement of the symbol, numbered as the run-time library does:
    // 3 = "1 €"; negative amounts 8 = "-1 €".
    int CurrencyFormat = 3;
    int NegCurrFormat = 8;
    int TwoDigitYearCenturyWindow = 50;
    // Day names are indexed 1 = Sunday .. 7 = Saturday, month names 1..12;
    // use the accessors below.
    std::array<QString, 7> ShortDayNames;
    std::array<QString, 7> LongDayNames;
    std::array<QString, 12> ShortMonthNames;
    std::array<QString, 12> LongMonthNames;

    // dayOfWeek: 1 = Sunday .. 7 = Saturday, as the run-time's DayOfWeek.
    const QString &shortDayName(int dayOfWeek) const { return ShortDayNames.at(dayOfWeek - 1); }
    const QString &longDayName(int dayOfWeek) const { return LongDayNames.at(dayOfWeek - 1); }
    const QString &shortMonthName(int month) const { return ShortMonthNames.at(month - 1); }
    const QString &longMonthName(int month) const { return LongMonthNames.at(month - 1); }

    static TFormatSettings German();
};

// The process-wide settings every formatting routine uses by default.
const TFormatSettings &FormatSettings();
void SetFormatSettings(const TFormatSettings &settings);

// Replaces the process-wide settings for the lifetime of the object.
class ScopedFormatSettings {
public:
    explicit ScopedFormatSettings(const TFormatSettings &settings);
    ~ScopedFormatSettings();
    ScopedFormatSettings(const ScopedFormatSettings &) = delete;
    ScopedFormatSettings &operator=(const ScopedFormatSettings &) = delete;

private:
    TFormatSettings m_saved;
};

} // namespace kl
