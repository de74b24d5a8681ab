#pragma once
// The pie of the task list's needed time: the values it shows, in tree order,
// without a chart control.

#include "virtualnode.h"

#include <QString>

#include <vector>

namespace kl {

struct TKLTodoChartValue {
    double hours = 0;
    QString caption;
};

// One value per node with needed minutes: while the list groups by category
// each category node (its caption), else each task (its subject); the
// minutes as hours. Nodes without needed minutes give none.
std::vector<TKLTodoChartValue> KLTodoChartValues(const TVirtualNode *root, bool groupByCategory);

// The chart's series caption and value format while it shows time.
QString KLTodoChartSeriesCaption();   // "Zeit benötigt"
QString KLTodoChartValueFormat();     // "%0.2fh"

} // namespace kl
