#pragma once
// The look of a chart pane and the buttons of its toolbar: the time-entry
// list stores the options with its view settings, the chart controls draw
// by them.

#include "enumset.h"

namespace kl {

enum TqvKLChartOption : quint8 { klctShowLegend, klctShow3D };
KL_DECLARE_ENUM_COUNT(TqvKLChartOption, klctShow3D)
using TqvKLChartOptions = TEnumSet<TqvKLChartOption>;

enum TqvklChartButton : quint8 { klctbZoom, klctbPrint, klctbSave, klctbClipboard, klctbClose };
KL_DECLARE_ENUM_COUNT(TqvklChartButton, klctbClose)
using TqvklChartButtons = TEnumSet<TqvklChartButton>;
inline constexpr TqvklChartButtons KLChartAllButtons{klctbZoom, klctbPrint, klctbSave, klctbClipboard, klctbClose};

} // namespace kl
