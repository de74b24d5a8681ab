#pragma once
// The faces of the reporting trees' tool buttons after every read, command or
// option change: the captions, hints and pictures of the group-by, sum-up and
// filter buttons by the tree's choices. Which buttons show and which are
// enabled are the menus' rules (reportingmenus.h).

#include "reportingmenus.h"

#include <QString>

#include <optional>
#include <vector>

namespace kl {

// One button's face; an unset part stays as the button has it.
struct TKLReportingButtonFace {
    int tag = -1;
    std::optional<QString> caption;
    std::optional<QString> hint;
    std::optional<int> image;
};

// The faces for the look's choices (tree kind, group-by, sum-up, filters).
std::vector<TKLReportingButtonFace> KLReportingButtonFaces(const TKLReportingMenuLook &look);
// The face of the button with the tag; nullptr when it has none.
const TKLReportingButtonFace *KLReportingFaceOf(const std::vector<TKLReportingButtonFace> &faces, int tag);

} // namespace kl
