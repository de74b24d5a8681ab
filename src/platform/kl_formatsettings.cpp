/*
 * Holds the process-wide format settings, built with German names on first use and then replaced
 * as a whole. FormatSettings hands out a reference to the live object, so a later replacement
 * shows through it.
 */
#include "kl_formatsettings.h"

namespace kl {

TFormatSettings TFormatSettings::German()
{
    TFormatSettings fs;
    // Sunday comes first because shortDayName(1) reads index 0, matching DayOfWeek.
    fs.ShortDayNames = {u"So"_qs, u"Mo"_qs, u"Di"_qs, u"Mi"_qs, u"Do"_qs, u"Fr"_qs, u"Sa"_qs};
    fs.LongDayNames = {u"Sonntag"_qs, u"Montag"_qs, u"Dienstag"_qs, u"Mittwoch"_qs,
                       u"Donnerstag"_qs, u"Freitag"_qs, u"Samstag"_qs};
    fs.ShortMonthNames = {u"Jan"_qs, u"Feb"_qs, u"Mär"_qs, u"Apr"_qs, u"Mai"_qs, u"Jun"_qs,
                          u"Jul"_qs, u"Aug"_qs, u"Sep"_qs, u"Okt"_qs, u"Nov"_qs, u"Dez"_qs};
    fs.LongMonthNames = {u"Januar"_qs, u"Februar"_qs, u"März"_qs, u"April"_qs,
                         u"Mai"_qs, u"Juni"_qs, u"Juli"_qs, u"August"_qs,
                         u"September"_qs, u"Oktober"_qs, u"November"_qs, u"Dezember"_qs};
    return fs;
}

namespace {
TFormatSettings &globalSettings()
{
    static TFormatSettings settings = TFormatSettings::German();
    return settings;
}
} // namespace

const TFormatSettings &FormatSettings() { return globalSettings(); }

void SetFormatSettings(const TFormatSettings &settings) { globalSettings() = settings; }

ScopedFormatSettings::ScopedFormatSettings(const TFormatSettings &settings)
    : m_saved(globalSettings())
{
    // The old settings were copied in the initialiser, before this overwrites them.
    globalSettings() = settings;
}

// Nested scopes must end in reverse order, or an outer scope's settings come back.
ScopedFormatSettings::~ScopedFormatSettings() { globalSettings() = m_saved; }

} // namespace kl
