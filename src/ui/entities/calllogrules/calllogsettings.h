#pragma once
// The per-user view settings of the call log as stored values: what the
// section's keys hold, read with their defaults and written back. The tree
// reads them only once the user's settings store holds anything at all; a new
// user keeps the constructor's grouping by direction.

#include "calllogtypes.h"
#include "chartoptions.h"
#include "kl_variant.h"

#include <functional>

namespace kl {

struct TKLCallLogSettings {
    int LimitRecordCount = 0;
    TKLCTILogFilterState FilterState = klclfsAll;
    TKLChartMode ChartMode = klcmShowTimes;
    TqvKLChartOptions ChartOptions{klctShowLegend, klctShow3D};
    TqvKLTreeCTILogGroupBy GroupBy = klgbctiCalltype;
    QString FilterPhonenumber;
    bool FilterShowAllProjects = false;
    TqvKLTreeFilterDate FilterDate = klfdDateAll;
    TDateTime FilterDateFrom = 0;
    TDateTime FilterDateTill = 0;
};

// Reads a key with its default.
using TKLCallLogSettingReader = std::function<TVariant(const QString &key, const TVariant &defaultValue)>;
using TKLCallLogSettingWriter = std::function<void(const QString &key, const TVariant &value)>;

// The settings as the section holds them; `current` gives the date bounds'
// defaults (read only for the user-defined date filter) and is returned
// for a key without value. A GroupBy above the last grouping reads as the
// last; other values out of range read as their default.
TKLCallLogSettings KLCallLogReadSettings(const TKLCallLogSettingReader &read, const TKLCallLogSettings &current);
// Writes every key; the date bounds hold 0 unless the filter is user-defined.
void KLCallLogWriteSettings(const TKLCallLogSettingWriter &write, const TKLCallLogSettings &settings);

} // namespace kl
