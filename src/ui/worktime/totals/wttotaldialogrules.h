#pragma once
// What the day-total dialog decides without its window: whether the day is
// blocked by its month request, the state of the controls after every change,
// which control values reach the day total, and the save with the absence,
// the recalculation, the text phrase and the broadcast.

#include "wtrecords.h"

#include <QString>

class QWidget;

namespace kl {

class TWTObjectWorktimetotalDB;

inline constexpr QStringView kWTTotalBlockedText =
    u"Diese Tagessumme wurde bereits Bestätigt, Genehmigt oder Abgerechnet und kann nicht mehr geändert werden.";

// The rights the dialog tests, read once per refresh.
struct TWTTotalDialogRights {
    bool editTotals = false;    // edit day totals
    bool editAbsences = false;  // edit absences
    bool editUsers = false;     // edit employees
};
TWTTotalDialogRights ReadWTTotalDialogRights();

// True when the request key is set and its live request is in any state but
// open (confirmed, approved, accounted or rejected).
bool WTTotalIsBlocked(const QString &monthtotalrequest_nr);

// The controls a user can change.
struct TWTTotalDialogEntry {
    QString absencetype_nr;     // the absence combo (empty GUID or empty: none)
    int shortworkminutes = 0;   // the "Kurzarbeit" edit
    QString comment;            // the comment editor's text
    bool addtextphrase = false; // "Als Textbaustein aufnehmen"
};

// The comment the editor shows for a stored one: nothing when it holds only blanks.
QString WTTotalShownComment(const QString &stored);

// Whether the "Kurzarbeit" hours may be edited: a short-time work absence is
// chosen and the detail panel is open (edit right, not blocked).
bool WTTotalShortworkEditable(const QString &absencetype_nr, const TWTTotalDialogRights &rights, bool blocked);

// Copies the controls into the day total. Only what a user can change comes
// back: the times and the four derived hour values stay as loaded; the
// short-time hours only while editable and when they differ from the loaded
// value by more than half a minute; an unchanged (or blank) comment and "no
// absence" keep their stored spelling.
void WTTotalEntryToData(const TWTTotalDialogEntry &entry, const TWTWorktimetotalData &loaded, bool shortworkEditable,
                        TWTWorktimetotalData &fields);

// What the dialog shows after a refresh.
struct TWTTotalDialogState {
    bool blocked = false;           // warning shown, data panel disabled, stamp list read-only
    bool detailEnabled = false;     // date, times, hours, absence and work model
    bool editUserEnabled = false;   // the employee button
    bool userValid = false;         // otherwise the required-field colour
    bool dateValid = false;
    bool shortworkEnabled = false;
    bool absenceEnabled = false;
    bool saveEnabled = false;       // "&Speichern" and the save-without-closing button
    QString cancelCaption;          // "Abbruch" while changed, else "Schließen"
    bool modifiedMark = false;      // the caption carries " (*)"
    bool operator==(const TWTTotalDialogState &) const = default;
};

// The state for the day total as the controls left it (`fields`), whether it
// differs from its last loaded or saved state, and whether the day is blocked.
TWTTotalDialogState RefreshWTTotalDialogState(const TWTWorktimetotalData &fields, bool changed, bool blocked,
                                              const TWTTotalDialogRights &rights);

// Writes the day total; then (only after a successful write) sets the chosen
// absence on the day when it differs from `loadedabsence` (cancels it for
// none), recalculates the day, stores the comment as a text phrase when asked
// and announces the day total as changed. A failed write shows the error and
// changes nothing else. True when written; the object is read again and
// snapshot.
bool SaveWTTotalDialog(QWidget *owner, TWTObjectWorktimetotalDB &object, const QString &loadedabsence,
                       bool addtextphrase);

} // namespace kl
