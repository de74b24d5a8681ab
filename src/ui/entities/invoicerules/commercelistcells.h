#pragma once
// The cell pieces the invoice and the quote list share: the blank cell, a
// date or a rate or a blank, the comparison of dates and amounts cut toward
// whole days and whole currency units, a coloured text look, and the tint of
// a coloured client group.

#include "kl_datetime.h"
#include "kl_textlook.h"
#include "klfieldtable.h"

#include <QString>

#include <optional>

namespace kl {

// A cell shown empty but present: one space.
const QString &KLListBlank();
// The date in the short date format, the blank when 0.
QString KLListDateText(TDateTime value);
// The rate as "%.2g%%" with the German decimal comma (12.4 → "12%"), the blank when 0.
QString KLListPercentText(double value);
// The difference a - b in whole days, cut toward zero.
int KLListCompareDays(TDateTime a, TDateTime b);
// The difference a - b in whole currency units, cut toward zero.
int KLListCompareMoney(TKLCurrency a, TKLCurrency b);
// The sum of two amounts as they are shown.
inline TKLCurrency KLListSum(TKLCurrency a, TKLCurrency b) { return TKLCurrency{a.value + b.value}; }
// The look with the colour (stored blue-green-red).
TKLTextLook KLListColored(TKLTextLook look, quint32 bgr);

// The tint of a group node's colour (R, G, B), none for 0 or the "none"
// colour; drawn with opacity 145.
struct TKLListTint {
    int r = 0, g = 0, b = 0;
};
std::optional<TKLListTint> KLListGroupTint(qint64 nodecolor);

} // namespace kl
