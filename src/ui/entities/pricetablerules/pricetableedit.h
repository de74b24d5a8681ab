#pragma once
// The price table dialog ("Preisliste") without widgets: what its controls
// hold and how it goes into the table and back, a new table with its
// defaults, the discount's limits, the checks before a save in their order,
// the save with the first save's standard rate and its broadcast, the page
// change rules and the state of the controls. The dialog in ../pricetables
// maps its controls to these values and shows what these answer.

#include "kl_datetime.h"
#include "klentities.h"
#include "klrecords_notes.h"

#include <QString>

#include <memory>

namespace kl {

class TKLADConnection;
class TKLItemChangedReceiver;

inline const QString kPricetableNameMissing = QStringLiteral("Bitte geben Sie erst eine Bezeichnung ein.");
inline const QString kPricetableNameMissingCaption = QStringLiteral("Pflichteingabe");
inline const QString kPricetableNameUsed = QStringLiteral("Eine Preisliste mit dem Namen \"%1\" existiert bereits.");
inline const QString kPricetableNameUsedCaption = QStringLiteral("Eingabeprüfung");
inline const QString kPricetableSaveFirst =
    QStringLiteral("Sie müssen die Preisliste erst speichern bevor Sie Zuweisungen vornehmen können.\r\n\r\n"
                   "Wollen Sie die Änderungen nun speichern?");
inline const QString kPricetableSaveFirstCaption = QStringLiteral("Änderungen speichern");
inline const QString kPricetableSaveFirstDontAsk = QStringLiteral("{50BCE943-951B-4AA2-93B8-BA246F9A2BB6}");
inline constexpr int kPricetableNameMaxLength = 120;

// What the controls hold.
struct TKLPricetableEditValues {
    QString pricetablename;
    bool active = true;
    TDateTime date_valid_from = 0;   // 0: open
    TDateTime date_valid_to = 0;     // 0: open
    bool dayfactorsactive = false;
    QString comment;
    double discountpercentage = 0;
    int currency_lcid = 0;
};
TKLPricetableEditValues KLPricetableEditValuesOf(const TKLPricetableData &table);
void KLPricetableApplyValues(TKLPricetableData &table, const TKLPricetableEditValues &values);

// The discount field on leaving it: cut to -100 .. 100.
double KLPricetableClampDiscount(double discount);

// The checks before the write, in their order: a blank name (blanks only
// count as blank), then a name another table identity valid today has. The
// name is checked as entered.
struct TKLPricetableSaveCheck {
    bool ok = true;
    QString message;
    QString caption;
};
TKLPricetableSaveCheck KLPricetableCheckSave(const TKLPricetableEditValues &values, const QString &pricetable_id_nr,
                                             TKLADConnection *adc = nullptr);

// The table of the dialog.
class TKLPricetableEditSession {
public:
    explicit TKLPricetableEditSession(TKLADConnection *adc = nullptr);
    // Works on a table owned by someone else (the dialog's base form).
    explicit TKLPricetableEditSession(TKLObjectPricetableDB &object);

    TKLObjectPricetableDB &Object() { return *m_object; }
    const TKLPricetableData &Table() const { return m_object->fields; }

    // Reads the table; false when it cannot be read. On success its JSON is
    // the last saved state.
    bool Load(const QString &pricetable_nr);
    // A new table under the key: a new identity, the signed-in user as
    // creator, active, day factors off.
    void SetNewDefaults(const QString &pricetable_nr);
    bool ApplyValues(const TKLPricetableEditValues &values);
    bool Changed() const { return m_object->HasChanged(); }
    bool IsNew() const { return double(m_object->fields.lastchange) == 0; }

private:
    std::unique_ptr<TKLObjectPricetableDB> m_owned;
    TKLObjectPricetableDB *m_object = nullptr;
};

enum class TKLPricetableSaveFailure { None, Check, NoRight, WriteRefused };
struct TKLPricetableSaveResult {
    bool ok = false;
    TKLPricetableSaveFailure failure = TKLPricetableSaveFailure::None;
    TKLPricetableSaveCheck check;   // the message of a failed check
    int writeResult = 0;
    bool standardRateAdded = false;
    QString standardRateError;      // the database's error when the standard rate could not be added
};
// The checks, the rights (a new table needs the create right, a stored one
// the edit right; asked now), the values into the table and the write with
// the change stamp. The first save of a new table adds the standard group's
// rate (0 per 60 minutes); when that insert fails the table stays saved and
// the failure goes to the logbook with the database's error. On success the
// lists are told (klitPricetable, klicsNew). Nothing is shown here.
TKLPricetableSaveResult KLPricetableEditSave(TKLPricetableEditSession &session, const TKLPricetableEditValues &values,
                                             const TKLItemChangedReceiver *sender = nullptr);

// Inserts the standard rate of a new table without the error box; false with
// the database's error in *error when the insert fails.
bool KLPricetableInsertStandardRate(const QString &pricetable_nr, QString *error = nullptr,
                                    TKLADConnection *adc = nullptr);

// The price engine re-reads its tables when the dialog closes.
bool KLPricetableEditClosed(TKLADConnection *adc = nullptr);

// Before another page becomes active: an empty name stops it; a table never
// saved asks to be saved first.
enum class TKLPricetablePageChange { Allow, NameMissing, AskSave };
TKLPricetablePageChange KLPricetablePageChange(const QString &pricetablename, bool isNew);

// The state of the controls after a change.
struct TKLPricetableEditState {
    bool modifiedMark = false;
    bool editable = false;          // without the edit right the dialog is a view
    bool dayPageEnabled = false;    // follows the day-factor check box
    bool highlightName = false;     // the mandatory-field colour while empty
    QString cancelCaption;          // "Abbruch" while changed, else "Schließen"
    QString caption;                // "Preisliste bearbeiten" / "Preisliste anlegen"
};
TKLPricetableEditState KLPricetableEditControls(const TKLPricetableEditValues &values, bool changed, bool isNew,
                                                bool rightEdit);
bool KLPricetableRightEdit();
bool KLPricetableRightView();

} // namespace kl
