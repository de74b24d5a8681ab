#pragma once
// What the project assignment list shows beside its marks, without widgets:
// its reduced column set, the columns its chooser offers, and the host's
// progress bar while the marks are set.

#include "projecttreetypes.h"

#include <QString>

namespace kl {

// The columns the list offers while it assigns projects: "Projektname",
// "Projektnr.", "Projekttyp", "Status", "Beschreibung", "UP Nr.",
// "Sicherh.", "Erstellt", "Ansprechpartner", "Preisliste", "Verbleibend" and
// the start/stop column; no user-defined ones.
TqvKLTreeProjectsColumns ProjectsAssignAvailableColumns();
// The header columns hidden then (times, estimate, progress, prices,
// priority, dates, escalation, flat rate, billing, telephony, cancelled by,
// quick access, account mode and the ten user-defined columns).
TqvKLTreeProjectsHeaderColumns ProjectsAssignHiddenColumns();
// The header positions the column chooser offers: "Projektname", "UP Nr.",
// "Beschreibung", "Projektnr.", "Projekttyp", "Status", "Verantwortlich",
// "Sicherh." and "Hauptarbeitsgruppe".
bool ProjectsAssignChooserOffers(int headerPosition);

// The host's progress bar at one report of the state pass. state 0 start,
// 1 progress, 2 end.
struct TProjectsAssignProgress {
    QString text;
    bool visible = false;
};
// The text is the progress text and " %d%%" (cut to a whole number) with
// percentage, else " %d / %d"; the bar is shown at states 0 and 1 from 50
// nodes on, hidden at state 2.
TProjectsAssignProgress ProjectsAssignProgressDisplay(const QString &progressText, int position, int maximum,
                                                      int state, bool percentage);

inline const QString kProjectsAssignReadingText = QStringLiteral("Lese Projekte ...");
// "Prüfe Zuordnungen \"%s\" ..." with the first employee's or workgroup's name.
QString ProjectsAssignCheckingText(const QString &name);

} // namespace kl
