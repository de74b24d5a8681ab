#pragma once
// Widening a combo box's drop-down list to its widest entry.

#include <QList>

class QComboBox;

namespace kl {

class TKLImageList;

// The drop-down width for the widest entry text: text plus image width plus 16
// pixels (plus 16 alone without images); 0 when that is not wider than the control.
int KLComboDropDownWidth(int widestText, int imageWidth, int controlWidth);
// Applies KLComboDropDownWidth to the combo box's list (nothing when it is not wider).
void FitComboDropDownWidth(QComboBox *combo, const TKLImageList *images = nullptr);

} // namespace kl
