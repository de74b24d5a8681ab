#pragma once
// The client dialog's page "Zeiten" without widgets: the time entries grouped
// by project with their hours in a 3D chart (unless the user chose another
// grouping for the list), and the
// height of the chart below them kept per user ("ctTimesHeight" in the
// dialog's section "frmClientEdit"), at most half the page when read.

#include <QString>

namespace kl {

inline constexpr char KLClientDialogSettingsSection[] = "frmClientEdit";

// The list is grouped by project while its settings section holds no
// grouping of the user's.
bool KLClientTimesGroupByProject(const QString &treeSection);

// The kept chart height for a page of that height (0: none kept).
int KLClientTimesChartHeight(int pageHeight);
void KLKeepClientTimesChartHeight(int height);

} // namespace kl
