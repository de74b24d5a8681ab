#pragma once
// What the project list's toolbar shows of the list's settings after every
// change: the caption of the grouping button and the pictures of the filter
// buttons, set or not; and whether the pie below the list is shown.

#include "projecttreetypes.h"

#include <QList>
#include <QString>

namespace kl {

// "G:" and the grouping's caption while grouped, else "Gruppierung".
QString KLProjectsGroupByButtonCaption(const TKLProjectsFilter &filter, const QString &groupByText);

struct TKLProjectsButtonImage {
    int tag = 0;
    int image = -1;
    bool operator==(const TKLProjectsButtonImage &) const = default;
};
// The picture of each filter button: one while its filter is set, another
// while it is not; the state button tells "all" and "active among them" apart.
QList<TKLProjectsButtonImage> KLProjectsFilterButtonImages(const TKLProjectsFilter &filter);

// The pie is shown while it has a mode, projects were read and the list does not hide it.
bool KLProjectsChartVisible(const TKLProjectsFilter &filter, bool projectsRead);

} // namespace kl
