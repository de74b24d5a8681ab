#pragma once
// Dates, times, quantities, percentages and day counts written in German words
// inside a typed line ("Angebot schreiben morgen um 14 Uhr"). Each routine finds
// its expression, returns the value and, with `remove`, cuts it out of the
// text, so that the rest becomes the title. Matching ignores case and knows
// Unicode letters ("übermorgen"); "today" is the date of the process clock;
// dates and times are converted with the process's regional settings.
//
// A found date or time the settings cannot convert ("31.02.", "1430 Uhr")
// raises EConvertError and leaves the text as it was. Nothing found gives 0.

#include "kl_datetime.h"

#include <QString>

namespace kl {

// "31.12." or "31.12.2026", "übermorgen", "morgen", "gestern", "heute",
// " Freitag" (the next such day, today included), "Fr.x", "in 3 Tagen",
// "in 2 Wochen". With removal, "dieser " and "diese " go as well and the text
// is trimmed.
TDateTime ParseDateFromText(QString &text, bool remove);
// "um 14:30 Uhr", "9.30", "14 Uhr": a time of day. The text is not trimmed.
TDateTime ParseAtTimeFromText(QString &text, bool remove);
// The same for "von 8:00".
TDateTime ParseTimeFromText(QString &text, bool remove);
// Date, then time in the rest; a time without date is today's. The text is trimmed.
TDateTime ParseDateTimeFromText(QString &text, bool remove);
// "3x": the number before an "x".
int ParseQuantityFromText(QString &text, bool remove);
// "2,5%": the number before a "%".
double ParsePercentFromText(QString &text, bool remove);
// "14 Tage", "30 Tagen": the number of the n-th such expression (n = 1 the
// first); removal takes out every one of them.
int ParseDaysFromText(QString &text, bool remove, int n);

} // namespace kl
