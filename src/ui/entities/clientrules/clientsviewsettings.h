#pragma once
// The per-user view settings of a client list: the visibility mode its
// rights give, the keys it keeps in the section of its view besides the
// base's, what reading them does to the list (the grouping through its rule,
// the date range through the date filter, the workgroup column outside the
// workgroup mode), the grouping's caption and the commands the toolbar
// offers by default.

#include "clientsquery.h"
#include "clienttreetypes.h"

#include <QString>
#include <QStringList>

namespace kl {

// The keys a list stores in its section of the user settings besides the
// base's. The defaults are those of a missing key.
struct TKLClientsViewSettings {
    TqvKLTreeClientsFilterProjectAssignments FilterProjectAssignments = klfsasAll; // "FilterProjectAssignments"
    int FilterCurrency = 0;                                                       // "FilterCurrency"
    TqvKLTreeClientsGroupBy GroupBy = klgbclNone;                                  // "GroupBy"
    TqvKLTreeFilterDate FilterDate = klfdDateAll;                                  // "FilterDate"
    TDateTime FilterDateFrom = 0;  // "FilterDateFrom", "FilterDateTill": only for klfdDateUserdefined
    TDateTime FilterDateTill = 0;
};

// The visibility mode the rights give: All → klvmAll, else Workgroup →
// klvmWorkgroup, else InChargeOfProject → klvmInChargeOfProject, else klvmOwn.
TqvKLVisibilityMode KLClientsVisibilityFromRights(const TKLClientsSession &session);

// Reads the keys of the section; the two dates only for the user-defined
// period (missing: the current values of `current`).
TKLClientsViewSettings KLReadClientsViewSettings(const QString &section, const TKLClientsViewSettings &current);
// Writes the same keys (the dates only for the user-defined period).
void KLWriteClientsViewSettings(const QString &section, const TKLClientsViewSettings &settings);

// The settings as a list holds them, and back into it: the grouping through
// KLClientsEffectiveGroupBy, a date filter other than the user-defined one
// setting its from and till days from `today`.
TKLClientsViewSettings KLClientsViewSettingsOf(const TKLClientsFilter &filter);
void KLApplyClientsViewSettings(const TKLClientsViewSettings &settings, const TKLClientsSession &session,
                                TDateTime today, TKLClientsFilter &filter);
// Assigning a date filter: a value other than the user-defined one sets the
// range of its period counted from today; the same value leaves the range.
void KLSetClientsFilterDate(TKLClientsFilter &filter, TqvKLTreeFilterDate value, TDateTime today);

// After reading: outside the workgroup mode the workgroup column leaves
// ColumnsAvailable and the visible columns.
void KLNarrowClientColumns(TKLClientsFilter &filter, bool workgroupModeActive);

// "Alphabet", "Kategorie", "Kundenbeziehung", "Sicherheitsstufe",
// "Hauptarbeitsgruppe", "Währung", the caption of the user field, or empty
// without grouping.
QString KLClientsGroupByText(TqvKLTreeClientsGroupBy groupBy, const QStringList &userfieldCaptions);

// The commands the user's toolbar configuration is offered.
TqvKLTreeClientsPopupmenuCommands KLClientsAvailableToolbarCommands();

} // namespace kl
