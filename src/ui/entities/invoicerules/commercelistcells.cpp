/*
 * Turns the raw values of a list row into cell texts, sort differences and colours without keeping
 * state; missing dates and zero rates share the one-space blank.
 */
#include "commercelistcells.h"

#include "kl_sysutils.h"

#include <cmath>

namespace kl {

const QString &KLListBlank()
{
    static const QString blank = QStringLiteral(" ");
    return blank;
}

QString KLListDateText(TDateTime value) { return value > 0 ? DateToStr(value) : KLListBlank(); }

QString KLListPercentText(double value)
{
    if (value == 0)
        return KLListBlank();
    return QString::number(value, 'g', 2).replace(u'.', u',') + u'%';
}

int KLListCompareDays(TDateTime a, TDateTime b) { return int(std::trunc(double(a) - double(b))); }

// Amounts are integers scaled by 10000: 12.50 against 12.00 gives 5000 / 10000 = 0, so the two
// compare as equal.
int KLListCompareMoney(TKLCurrency a, TKLCurrency b) { return int((a.value - b.value) / 10000); }

TKLTextLook KLListColored(TKLTextLook look, quint32 bgr)
{
    look.hasColor = true;
    look.color = bgr;
    return look;
}

std::optional<TKLListTint> KLListGroupTint(qint64 nodecolor)
{
    constexpr qint64 kNoneColor = 0x1FFFFFFF;
    if (nodecolor <= 0 || nodecolor == kNoneColor)
        return std::nullopt;
    const quint32 bgr = quint32(nodecolor);
    // Red sits in the lowest byte: 0xFF8000 gives r 0, g 128, b 255.
    return TKLListTint{int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)};
}

} // namespace kl
