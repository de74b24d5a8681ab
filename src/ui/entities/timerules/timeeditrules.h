#pragma once
// Editing one stored time entry ("Zeitstempel bearbeiten") without widgets:
// the worked minutes and the price preview of the edited values, the locks
// that keep an entry from being changed (booking archive, billing state, age,
// project state), the checks in front of a save (pure, over facts read
// beforehand) and the save itself with the gap-free adjustment of the
// neighbouring entries. The edit dialog in ../times copies its controls into a
// TKLTimeEditValues and shows what these functions answer.

#include "kl_datetime.h"
#include "klentities.h"
#include "klincludes.h"

#include <QString>
#include <QStringList>

namespace kl {

// The do-not-ask-again key of the neighbour question.
inline constexpr char16_t KLTimeEditNeighboursQuestionKey[] = u"{7F841DB3-E4C2-4DE4-B88D-9D91E2FC54B1}";

// The header of the dialog by why it was opened: the comment at a project's
// start or stop, the running entry's comment, or an ordinary edit.
struct TKLTimeEditHeader {
    QString title;
    QString text;
};
TKLTimeEditHeader KLTimeEditHeader(TKLAutoCommentPos pos, bool running, bool commentEditable);

// What the dialog's controls hold.
struct TKLTimeEditValues {
    QString projectNr;
    QString todoNr;
    TDateTime from;
    TDateTime till;              // 0: the entry is still running
    int pause = 0;
    int state = 0;               // 0 "Verrechnen", 1 "Nicht verrechnen", 2 "Bereits verrechnet"
    QString pricegroupNr;
    QString location;
    QString activityNr;
    QString workareaNr;
    QString workprocessNr;
    QString ticketnumber;
    QString comment;
};

// The values of a stored entry as the dialog shows them.
TKLTimeEditValues KLTimeEditValuesOf(const TKLTimestampData &entry);

// The worked minutes of the span less the pause, seconds dropped; 0 for a
// running entry or a missing date. May be negative.
int RecalcTotal(TDateTime from, TDateTime till, int pause);

// The rates of the entry's project, its main project and employee as the
// price preview reads them (all 0 when the entry or project has no row).
struct TKLTimeEditPriceRow {
    bool found = false;
    int getPriceFrom = 0;
    int getPriceFromMP = 0;
    int billingUnit = 0;
    Currency pricePerBillingUnit = 0;
    Currency flatratePrice = 0;
    int roundMode = 0;
    int billingUnitMP = 0;
    Currency pricePerBillingUnitMP = 0;
    Currency flatratePriceMP = 0;
    int roundModeMP = 0;
    int billingUnitUser = 0;
    Currency pricePerBillingUnitUser = 0;
    bool archived = false;       // the entry lies in a booking archive
    int baBillingUnit = 0;
    Currency baPricePerUnit = 0;
    Currency baTotalPrice = 0;
    bool pricegroupRate = false; // unit and price taken from the entry's price group
    int pricegroupUnit = 0;
    Currency pricegroupPrice = 0;
};
// Reads the rates for the entry on the project (key may be empty: none
// stored); `pricegroupNr` is the price group the preview is for (the one
// chosen in the dialog) and `at` the entry's start, the moment of its rate.
TKLTimeEditPriceRow KLTimeEditReadPriceRow(const QString &projectNr, const QString &timesNr,
                                           const QString &pricegroupNr, TDateTime at);

// What the price panel shows.
struct TKLTimeEditPrice {
    Currency pricePerUnit = 0;
    int billingUnit = 60;
    Currency price = 0;
    bool flatrate = false;
    QString billingUnitText;     // "60min", or "(Pausch.)" for a flat rate
};
TKLTimeEditPrice RecalcPrice(const TKLTimeEditPriceRow &row, int minutes, int state);

// Facts about the signed-in user, the settings and the projects that the
// locks and checks decide on; read by KLTimeEditReadFacts.
struct TKLTimeEditFacts {
    bool isAdmin = false;
    bool hasEditRight = false;        // "Zeitstempel bearbeiten"
    bool hasCommentRight = false;     // "Zeitstempel bearbeiten (nur Kommentar)"
    bool hasStateRight = false;       // "Änderung des Abrechnungsstatus erlauben"
    bool hasForeignRight = false;     // "Zeitstempel anderer Mitarbeiter ändern"
    bool isOwnEntry = true;
    bool manualRangeActive = false;
    int manualRange = 0;
    bool editRangeActive = false;
    int editRange = 0;
    TDateTime today;
    int storedProjectState = 0;
    int projectState = 0;             // of the selected project
    bool projectBookable = true;      // times may be booked on the selected project
    bool timeAccount = true;          // of the selected project
    int accountMode = 2;              // of the selected project
    QString projectName;              // of the selected project
    int getPriceFrom = 0;             // rate source of the selected project (4: price tables)
    bool pricetablesActive = false;   // the price-table module is on and the user may see the tables
    bool newEntry = false;            // not stored yet (save and new): no running entry, no neighbours
    QString selectedProjectNr;        // the project these facts were read for
};
TKLTimeEditFacts KLTimeEditReadFacts(const TKLTimestampData &stored, const QString &projectNr);

// Whether the entry's price group is shown and stored: only with the price
// tables active and a project taking its rates from them.
bool KLTimeEditPricegroupVisible(const TKLTimeEditFacts &facts);
// The price group written: the chosen one while the combo is shown, else the
// stored one stays.
QString KLTimeEditPricegroupToStore(const TKLTimeEditFacts &facts, const QString &chosen, const QString &stored);

// The invoice that billed the entry through its invoice item; empty without
// an item or when the item is gone. The edit never changes the item.
QString KLTimeEditInvoiceOf(const QString &invoiceitemNr);

// The automatic rounding of a stored entry as the dialog shows it.
struct TKLTimeEditRounding {
    bool visible = false;   // rounded automatically: a mode and an end moved by it
    int mode = 0;           // index into KLTimeEditRoundingModes()
    QString hint;           // "Dieser Zeitstempel wurde automatisch gerundet: …"
};
TKLTimeEditRounding KLTimeEditRounding(const TKLTimestampData &entry);
// The items of the rounding combo, by mode.
QStringList KLTimeEditRoundingModes();

// Whether an entry in this project state may not be changed (states 0, 1 and
// 100 to 109 allow changes; administrators are never locked by project state).
bool KLTimeEditProjectInactive(int state, bool isAdmin);
// The note under the project while it is inactive: about the entry's own
// project, or about a project the entry is being moved to.
QString KLTimeEditProjectStateMessage(int state, bool isStoredProject);

// The locks of an entry as the dialog shows them.
struct TKLTimeEditLocks {
    bool archived = false;        // in a booking archive (an administrator may still look)
    bool invoiced = false;        // billing state 2
    bool timesLocked = false;     // start, end and pause cannot be changed
    QString rangeMessage;         // "Zeiten können nur %d Tage rückwirkend bearbeitet werden.", or empty
    bool projectInactive = false;
    QString projectMessage;       // the note of an inactive project
    bool saveAllowed = true;      // whether saving is possible at all
};
TKLTimeEditLocks KLTimeEditLocks(const TKLTimestampData &stored, const TKLTimeEditValues &edited,
                                 const TKLTimeEditFacts &facts);

// A refusal of a save; `refused` without text refuses silently.
struct TKLTimeEditRefusal {
    bool refused = false;
    QString caption;
    QString text;
    QString icon;
};
// The first check the save of the edited values fails, in the order of the save.
TKLTimeEditRefusal KLTimeEditSaveRefusal(const TKLTimestampData &stored, const TKLTimeEditValues &edited,
                                         const TKLTimeEditFacts &facts);
// The billing state stored: a project of billing mode 0 bills nothing.
int KLTimeEditStateToStore(int state, int accountMode);

// The outcome of a save.
struct TKLTimeEditSaveResult {
    bool saved = false;
    QStringList neighboursMoved;  // keys of the neighbours adjusted
    QStringList neighboursLeft;   // keys of the neighbours left unchanged by a check
};
// A new entry (save and new) with the given key and presets; the employee is
// the current user when none is given, the creator always.
TKLTimestampData InitNewTimestamp(const QString &key, const QString &projectNr, TDateTime from, TDateTime till,
                                  const QString &todoNr, const QString &userNr, const QString &comment,
                                  const QString &activityNr, const QString &workareaNr,
                                  const QString &workprocessNr);
// What the locks and checks judge of a new entry: its record with the edited
// times, coming to the edited project from none.
TKLTimestampData KLTimeEditNewBasis(const TKLTimestampData &newEntry, const TKLTimeEditValues &edited);

// Saves the edited values of the entry: the checks (each refusal with its
// message), the overlap check and the estimate, then the entry written with its
// minute totals in one transaction. A neighbour that ended at the old start or
// began at the old end is offered to move along afterwards; each is written
// in a transaction of its own, and one that the same checks would refuse or
// whose end would come before its start is left unchanged and named to the user.
bool KLTimeEditSave(void *owner, const QString &timesNr, const TKLTimeEditValues &edited,
                    TKLTimeEditSaveResult &result);
// Saves a new entry (made by InitNewTimestamp, not stored yet) with the edited
// values through the same checks and the same write; it needs the edit right
// and an end (without one the save is refused silently: the dialog keeps its
// save buttons off).
bool KLTimeEditSaveNew(void *owner, const TKLTimestampData &newEntry, const TKLTimeEditValues &edited,
                       TKLTimeEditSaveResult &result);

} // namespace kl
