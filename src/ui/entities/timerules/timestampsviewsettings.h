#pragma once
// The per-user view settings of a time-entry list: what the list keeps of its
// filters, grouping, options and chart pane in its section of the user
// parameters, read when the list is initialised and written after every
// command and when the list writes its settings.

#include "chartoptions.h"
#include "klincludes.h"
#include "timestampsfilter.h"

#include <QString>

namespace kl {

// The list's state that the view settings hold beside the filter.
struct TKLTimestampsView {
    TKLTimestampsFilter filter;
    TKLChartMode ChartMode = klcmNone;
    TqvKLChartOptions ChartOptions{klctShowLegend, klctShow3D};
    bool MarkFullEntry = false;
};

// Reads the keys of the section into view (a missing key gives its default).
// A stored grouping above the last one is the last one; the user and ticket
// levels stay off in a single-user installation; the date range is read only
// for a user-defined period.
void KLReadTimestampsViewSettings(const QString &section, TKLTimestampsView &view, bool singleUser);
// Writes the keys of view into the section, enumerations as their ordinals
// and switches as 1 or 0; the date range as 0 unless the period is user-defined.
void KLWriteTimestampsViewSettings(const QString &section, const TKLTimestampsView &view);

} // namespace kl
