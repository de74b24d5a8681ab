#pragma once
// The price table dialog ("Preisliste"): name and active flag above the
// pages "Details" (validity, day-factor switch, description, discount,
// currency), "Abrechnungssätze" (the rates list) and "Tages-/ Uhrzeitabhängige
// Tarife" (the day-factor list). The dialog only draws and wires; the
// defaults, checks, the save with its first standard rate and the state of
// the controls live in ../pricetablerules/pricetableedit.h.

#include "kl_baseforms.h"
#include "pricetableedit.h"

#include <QString>

#include <memory>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QToolBar;
class QWidget;

namespace kl {

class TqvKLCurrencyCombo;
class TqvKLMemo;
class TqvKLTreePricegroupRates;
class TqvKLTreePricetableDays;

class TFrmPricetableEdit : public TfrmKLBaseDBObject {
    Q_OBJECT
public:
    explicit TFrmPricetableEdit(QWidget *owner);
    ~TFrmPricetableEdit() override;

    QLineEdit *edPricetablename = nullptr;   // "&Bezeichnung"
    QCheckBox *chkbxActive = nullptr;        // "Aktiv"
    QTabWidget *pcMain = nullptr;
    QWidget *tsDetails = nullptr;
    QWidget *tsRates = nullptr;
    QWidget *tsDays = nullptr;
    QDateEdit *edDateValidFrom = nullptr;
    QDateEdit *edDateValidTill = nullptr;
    QCheckBox *chkbxDayFactorsActive = nullptr;
    TqvKLMemo *memComment = nullptr;         // "&Beschreibung"
    QSpinBox *edDiscountPercentage = nullptr; // "&Rabatt"
    TqvKLCurrencyCombo *cbCurrency = nullptr; // "&Währung"
    QLabel *lbMessageRates = nullptr;
    QLabel *lbMessageDays = nullptr;
    QToolBar *tbPricetables = nullptr;
    QToolBar *tbDayFactors = nullptr;
    TqvKLTreePricegroupRates *vtvPricegroupRates = nullptr;
    TqvKLTreePricetableDays *vtvPricetableDays = nullptr;

    // The opener's steps: the stored table (false when it cannot be read) or
    // a new one under the key.
    bool LoadTable(const QString &pricetable_nr);
    void NewTable(const QString &pricetable_nr);

    TKLPricetableEditSession &Session() { return *m_session; }
    TKLPricetableEditValues Values() const;
    const TKLPricetableSaveResult &LastSave() const { return m_lastSave; }
    const TKLPricetableEditState &State() const { return m_state; }

    bool SaveObject() override;
    void RefreshModifiedState() override;
    // The discount field was left: the value is cut to -100 .. 100.
    void edDiscountPercentageExit();
    // The page of the index becomes active when the rules allow it (asking
    // to save a new table first); true when it is active afterwards.
    bool ActivatePage(int index);

protected:
    void DisplayData() override;
    void PrepareNewObject() override;
    bool ControlsToObject() override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void showValues(const TKLPricetableEditValues &v);
    void pageChanged(int index);

    std::unique_ptr<TKLPricetableEditSession> m_session;
    TKLPricetableEditState m_state;
    TKLPricetableSaveResult m_lastSave;
    int m_page = 0;
    bool m_noEvents = true;
    bool m_shown = false;
};

// Opens the price table dialog modally. Without the view right nothing opens
// (false). An empty key asks for a new table: a fresh key is written into
// `pricetable_nr` before the dialog shows. While one price table dialog is
// open no second one opens (the user is told). True only when closed by
// "&Speichern". Closing re-reads the price engine's tables.
bool ShowPricetableEdit(QWidget *owner, QString &pricetable_nr);

} // namespace kl
