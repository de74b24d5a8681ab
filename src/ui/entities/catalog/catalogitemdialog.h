#pragma once
// The catalog item dialog ("Leistungsvorlage"): one catalog item with its
// name, number, unit, category, quantity, prices, currency, VAT, comment and
// user-defined fields. The dialog only draws and wires; the defaults of a new
// item, the field rules, the sums, the state of the controls and the save
// live in ../catalogrules/catalogitemedit.h.

#include "catalogitemedit.h"
#include "kl_baseforms.h"

#include <QString>

#include <memory>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWidget;

namespace kl {

class TqvKLCurrencyCombo;
class TqvKLLabelCurrency;
class TqvKLMemo;
class TqvKLSQLComboBox;
class TqvKLUserdefinedFields;

class TFrmCatalogItemEdit : public TfrmKLBaseDBObject {
    Q_OBJECT
public:
    explicit TFrmCatalogItemEdit(QWidget *owner);
    ~TFrmCatalogItemEdit() override;

    QTabWidget *pc = nullptr;
    QWidget *tsGeneral = nullptr;          // "Allgemein"
    QLineEdit *edItemname = nullptr;       // "&Bezeichnung"
    QSpinBox *edItemnumber = nullptr;      // "Numme&r"
    QCheckBox *chkbxActive = nullptr;      // "&Aktiv"
    TqvKLSQLComboBox *cbItemunit = nullptr;
    TqvKLSQLComboBox *cbItemCategory = nullptr;
    QToolButton *btnEditCategory = nullptr;
    TqvKLCurrencyCombo *cbCurrency = nullptr;
    QLineEdit *edMenge = nullptr;          // "&Menge"
    QDoubleSpinBox *edEinzelpreisEK = nullptr;
    QLineEdit *edSummeEK = nullptr;        // display only
    QLabel *lbEinzelpreisVK = nullptr;
    QDoubleSpinBox *edEinzelpreisVK = nullptr;
    QLabel *lbSummeVK = nullptr;
    QLabel *lbEquals2 = nullptr;
    QLineEdit *edSummeVK = nullptr;        // display only
    TqvKLLabelCurrency *lbWaehrung1 = nullptr;
    TqvKLLabelCurrency *lbWaehrung2 = nullptr;
    QCheckBox *chkbxAccountable = nullptr; // "&Verrechenbar"
    QLineEdit *edVATPercentage = nullptr;  // "Mwst.%"
    QLabel *lbVatMessage = nullptr;        // why a typed VAT was not taken
    TqvKLMemo *memComment = nullptr;       // "&Kommentar", phrases of every group
    TqvKLUserdefinedFields *Userdefs = nullptr;

    // The opener's steps: the stored item (false when it cannot be read) or
    // a new one under the key.
    bool LoadItem(const QString &catalogitem_nr);
    void NewItem(const QString &catalogitem_nr);

    TKLCatalogItemEditSession &Session() { return *m_session; }
    // What the controls hold.
    TKLCatalogItemEditValues Values() const;
    // The state the controls were given last, and what the last save did.
    const TKLCatalogItemEditState &State() const { return m_state; }
    const TKLCatalogItemSaveResult &LastSave() const { return m_lastSave; }

    bool LoadObject(const QString &key) override;
    bool SaveObject() override;
    void RefreshModifiedState() override;
    // The VAT field was left: a value outside 0 to 100 is refused and the
    // field shows the value before again.
    void edVATPercentageExit();
    // The quantity field was left: a text that is no number gives the value before.
    void edMengeExit();
    // "Leistungskategorien verwalten": asks the main window.
    void btnEditCategoryClick();

protected:
    void DisplayData() override;
    void PrepareNewObject() override;
    bool ControlsToObject() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void setHeader(bool isNew);
    void showValues(const TKLCatalogItemEditValues &v);
    void showSums(const TKLCatalogItemEditSums &sums);
    void currencyChanged();
    void putBack(QLineEdit *field, double value);

    std::unique_ptr<TKLCatalogItemEditSession> m_session;
    TKLCatalogItemEditFacts m_facts;
    TKLCatalogItemEditState m_state;
    TKLCatalogItemSaveResult m_lastSave;
    double m_quantity = 0;      // the quantity and VAT last taken from their fields
    double m_vat = 0;
    bool m_noEvents = true;
    bool m_shown = false;
};

// Opens the catalog item dialog modally. An empty key asks for a new item:
// a fresh key is written into `catalogitem_nr` before the dialog shows (it
// stays there when the user cancels). True only when the dialog was closed
// by "&Speichern". False without a message when the user may neither create
// nor edit catalog items or may not see prices, and when the key cannot be
// read (nothing shown). Without an owner the active window owns the dialog.
bool ShowCatalogItemEdit(QWidget *owner, QString &catalogitem_nr);

// Makes the dialog the catalog item dialog of the program (the hook through
// which code without widgets opens it), unless another one is set already.
// The desktop start-up and the view host call it once.
void KLInstallCatalogItemEditDialog();

} // namespace kl
