#pragma once
// The catalog item dialog ("Leistungsvorlage") without widgets: the user's
// rights, what the controls hold (TKLCatalogItemEditValues) and how it goes
// into the item and back, a new item with its defaults, the field rules of
// the VAT and the quantity, the sums, the state of every control after a
// change, and the save with its rights check and broadcast. The dialog in
// ../catalog maps its controls to the values and shows what these answer.

#include "conversions.h"
#include "kl_hook.h"
#include "klentities.h"
#include "klrecords_notes.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

namespace kl {

class TKLADConnection;
class TKLItemChangedReceiver;

namespace catalogitemrights {
inline constexpr char16_t Create[] = u"{6BB9538C-5631-48D5-A85B-E62340345F74}";         // Leistungsvorlage erstellen
inline constexpr char16_t Edit[] = u"{91E604EF-9766-453D-BD8B-1B091ED9961A}";           // Leistungsvorlage bearbeiten
inline constexpr char16_t PricesVisible[] = u"{084168FD-9BE3-4138-B8CF-E8C984B9F658}";  // Preise sichtbar
inline constexpr char16_t CategoryEdit[] = u"{74E6BA62-676D-41A4-A2A3-C66E870224DD}";   // Leistungskategorie bearbeiten
inline constexpr char16_t CategoryDelete[] = u"{85737045-57F8-4175-8E80-642C9A54CC01}"; // Leistungskategorie löschen
} // namespace catalogitemrights

// The name a new item starts with.
inline constexpr char16_t KLCatalogItemNewName[] = u"Neue Leistungsvorlage";
// The longest name the dialog takes.
inline constexpr int KLCatalogItemNameMaxLength = 200;

// Opens the catalog item dialog for code without widgets (owner: the asking
// window or none; the key as ShowCatalogItemEdit takes it). Empty until the
// dialog's install function fills it; KLShowCatalogItemEditByHook then answers false.
using TKLShowCatalogItemEdit = std::function<bool(void *owner, QString &catalogitem_nr)>;
THookSlot<TKLShowCatalogItemEdit> &KLShowCatalogItemEditHook();
bool KLShowCatalogItemEditByHook(void *owner, QString &catalogitem_nr);

// The signed-in user's rights and the settings the dialog decides on.
struct TKLCatalogItemEditFacts {
    bool canCreate = false;       // Leistungsvorlage erstellen
    bool canEdit = false;         // Leistungsvorlage bearbeiten
    bool pricesVisible = false;   // Preise sichtbar
    bool categoryManage = false;  // a category right and the module of project items
};
TKLCatalogItemEditFacts KLCatalogItemEditFacts();
// The dialog opens at all: the create or the edit right, and the prices visible.
bool KLCatalogItemEditMayOpen(const TKLCatalogItemEditFacts &facts);

// The currency an item is shown and saved with: its own above 0; else the
// system currency when the user's currency format is user-defined, else the
// user's own currency.
int KLCatalogItemDisplayCurrency(int currency_lcid);

// ---- what the controls hold

struct TKLCatalogItemEditValues {
    QString itemname;
    int itemnumber = 0;
    bool active = true;
    QString comment;
    double quantity = 0;
    Currency pricePayable = 0;       // "&Einkaufspreis (Netto)"
    Currency priceAccountable = 0;   // "Verkaufs&preis (Netto)"
    bool accountable = true;
    QString itemunit_nr;
    QString itemcategory_nr;
    int currency_lcid = 0;
    double vatpercentage = 0;
    std::array<QString, 5> userdefined;
};
TKLCatalogItemEditValues KLCatalogItemEditValuesOf(const TKLCatalogitemData &item);
// The values into the item, as the save takes them (the name trimmed, the
// comment without trailing line breaks and blanks).
void KLCatalogItemApplyValues(TKLCatalogitemData &item, const TKLCatalogItemEditValues &values);

// ---- the field rules

// A number typed into the VAT or quantity field (German notation): the value,
// or `previous` when the text is no number.
double KLCatalogItemNumberOfText(const QString &text, double previous);
// The VAT field on leaving it: the typed value when it lies in 0 to 100,
// else `previous` (refused).
struct TKLCatalogItemVatCheck {
    double value = 0;
    bool refused = false;
};
TKLCatalogItemVatCheck KLCatalogItemCheckVat(double typed, double previous);

// "Summe (EK, Netto)" and "Summe (VK, Netto)": quantity × price, the unit
// "Prozent" counting its quantity in hundredths.
struct TKLCatalogItemEditSums {
    Currency sumPayable = 0;
    Currency sumAccountable = 0;
};
TKLCatalogItemEditSums KLCatalogItemEditSumsOf(const TKLCatalogItemEditValues &values);

// ---- the state of the controls after a change

struct TKLCatalogItemEditInput {
    TKLCatalogItemEditValues values;
    TKLCatalogItemEditFacts facts;
    bool changed = false;                 // the item differs from its last saved state
    Currency previousSumPayable = 0;      // the purchase sum of the refresh before
};
struct TKLCatalogItemEditState {
    TKLCatalogItemEditSums sums;
    bool modifiedMark = false;
    bool editable = false;                // the main panel (without the edit right everything is disabled)
    bool salesEnabled = false;            // sale price, its sum, labels and currency label
    bool saveEnabled = false;             // "&Speichern"; "Speichern && &Neu" follows it
    bool saveAndNewVisible = false;
    bool categoryButtonVisible = false;
    QString cancelCaption;                // "Abbruch" while changed, else "Schließen"
    // missing values
    bool highlightName = false;
    bool highlightQuantity = false;
    bool highlightPayable = false;        // follows the purchase sum of the refresh before
    bool highlightAccountable = false;
};
TKLCatalogItemEditState KLCatalogItemEditControls(const TKLCatalogItemEditInput &input);

// ---- the item of the dialog

class TKLCatalogItemEditSession {
public:
    // Reads and writes on adc (none: the main connection).
    explicit TKLCatalogItemEditSession(TKLADConnection *adc = nullptr);
    // Works on an item owned by someone else (the dialog's base form), which
    // must outlive the session.
    explicit TKLCatalogItemEditSession(TKLObjectCatalogitemDB &object);

    TKLObjectCatalogitemDB &Object() { return *m_object; }
    const TKLObjectCatalogitemDB &Object() const { return *m_object; }
    const TKLCatalogitemData &Item() const { return m_object->fields; }

    // Reads the item; false (the read's result not 0) when it cannot be read.
    // On success its JSON is the last saved state.
    bool Load(const QString &catalogitem_nr);
    // A new item under the key: cleared, then the name "Neue Leistungsvorlage",
    // the next item number, quantity 1 and the default VAT.
    void SetNewDefaults(const QString &catalogitem_nr);
    // The values into the item; true when it now differs from its last saved state.
    bool ApplyValues(const TKLCatalogItemEditValues &values);
    bool Changed() const { return m_object->HasChanged(); }
    // Never saved (lastchange 0).
    bool IsNew() const { return m_object->fields.lastchange == 0; }

private:
    std::unique_ptr<TKLObjectCatalogitemDB> m_owned;
    TKLObjectCatalogitemDB *m_object = nullptr;
};

// ---- the save

enum class TKLCatalogItemSaveFailure {
    None,         // saved
    NoRight,      // a new item without "Leistungsvorlage erstellen", a stored one without "... bearbeiten"
    WriteRefused  // the write gave a result other than 0 (4: no name, 6: no key)
};
struct TKLCatalogItemSaveResult {
    bool ok = false;
    TKLCatalogItemSaveFailure failure = TKLCatalogItemSaveFailure::None;
    int writeResult = 0;
    bool broadcast = false;
};
// The values into the item and the write with the change stamp; the rights
// are checked when it runs. On success the item's JSON is the last saved
// state and KLItemChanged tells the lists (klitCatalogitem, update and keep
// the selection), leaving out `sender`. A failure writes nothing and keeps
// the values in the session; it shows nothing (database errors are the
// database layer's to report).
TKLCatalogItemSaveResult KLCatalogItemEditSave(TKLCatalogItemEditSession &session,
                                               const TKLCatalogItemEditValues &values,
                                               const TKLCatalogItemEditFacts &facts,
                                               const TKLItemChangedReceiver *sender = nullptr);

} // namespace kl
