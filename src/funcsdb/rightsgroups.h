#pragma once
// Captions and icons of the rights groups of the rights catalogue (group
// numbers 1..40, 0 standing for all groups).

#include <QString>

namespace kl {

// The caption of the rights group, through the business-term translation;
// "nicht gefunden" outside 0..40.
QString KLGetRightsGroupText(int group);
// Position of the group's icon in the shared icon list (-1: none); outside
// 0..40 the icon of group 0.
int KLGetRightsGroupImageIndex(int group);

} // namespace kl
