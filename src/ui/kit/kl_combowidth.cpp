/*
 * Measures the entries of a combo box in its list's font and widens the list, not the box, when
 * they need more room.
 */
#include "kl_combowidth.h"

#include "kl_iconlists.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>

#include <algorithm>

namespace kl {

int KLComboDropDownWidth(int widestText, int imageWidth, int controlWidth)
{
    // Text of 120 and an image of 16 need 152; a control 152 wide gives 0.
    const int width = widestText + std::max(imageWidth, 0) + 16;
    return width > controlWidth ? width : 0;
}

void FitComboDropDownWidth(QComboBox *combo, const TKLImageList *images)
{
    if (!combo || !combo->view())
        return;
    const QFontMetrics metrics(combo->view()->font());
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(combo->itemText(i)));
    const int width = KLComboDropDownWidth(widest, images ? images->width() : 0, combo->width());
    if (width > 0)
        combo->view()->setMinimumWidth(width);
}

} // namespace kl
