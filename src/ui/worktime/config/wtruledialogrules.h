#pragma once
// What the overtime-rule and the break-rule dialog decide alike, without
// their windows: the rights and texts of each kind, the state of the buttons
// after every change, the stored values an untouched control keeps, and the
// save with the name check, the broadcast and the reload of the rule caches.

#include "kl_datetime.h"
#include "wtconfigshared.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace kl {

class TKLObject;


// The longest name and shortcut the columns hold.
inline constexpr int kWTRuleNameMaxLength = 80;
inline constexpr int kWTRuleShortcutMaxLength = 10;

// What sets the two rule dialogs apart.
struct TWTRuleDialogKind {
    TWTRuleKind kind;
    QString formName;       // the form's name (its stored geometry)
    QString caption;        // the window caption
    QString title;          // the (hidden) dialog header's title
    QString helpTopic;
    QString viewRight, createRight, editRight;
    QString nameExistsText; // "%1": the name
    QString saveFailedText; // a write the database refused
};
const TWTRuleDialogKind &WTRuleDialogKind(TWTRuleKind kind);

// The state the dialog shows after a refresh.
struct TWTRuleDialogState {
    bool detailEnabled = false;  // the panel of all controls (edit right)
    bool nameValid = false;      // otherwise the warning colour
    bool saveEnabled = false;    // OK, Save and Save-and-new
    bool modifiedMark = false;   // the caption carries " (*)"
    QString cancelCaption;       // "Abbruch" while changed, else "Schließen"
    bool operator==(const TWTRuleDialogState &) const = default;
};
TWTRuleDialogState WTRuleDialogState(bool editRight, const QString &name, bool changed);

// ---- stored values an untouched control keeps

// The entries of the cut-off period: "Aus", "Monat", and for a stored
// quarterly, half-yearly or yearly period its caption as a third entry.
QStringList WTCutHoursModeItems(int stored);
// The entry a stored mode shows among `count` entries: a negative mode "Aus"
// (0), a mode beyond the entries the last one.
int WTShownModeIndex(int stored, int count);
// The mode to store: the stored one while the shown entry is still chosen,
// else the chosen entry's index (0 when none).
int WTChosenMode(int stored, int shownIndex, int currentIndex);
// Hours to store from a duration edit's whole minutes: the stored hours while
// the edit still shows them rounded to the minute.
double WTKeptHours(double stored, int minutes);
// A time of day to store: the stored value while its time of day is unchanged.
TDateTime WTKeptTimeOfDay(TDateTime stored, TDateTime edited);

// ---- the save

// Saves the rule named `name` under its own key `own_nr`: another live rule of
// the kind with exactly that name is refused with the information "Name
// bereits vorhanden"; a write the database refuses shows the kind's failure
// text (never the server's own). Only after a successful write the change is
// announced, the rule caches are read again and the object's state becomes
// the reference of later change checks. True when written.
bool SaveWTRule(QWidget *owner, TWTRuleKind kind, TKLObject &object, const QString &name, const QString &own_nr);

} // namespace kl
