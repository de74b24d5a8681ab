#pragma once
// The billing page "Abrechnung" of the project dialog: whether and how the
// project is billed (not at all, internally only, to the client), by the hour
// or at a flat price, where the hourly rate comes from (the project's own
// rate, the main project's, the employee's or a price list) with the rate
// pages that show it, the project's currency on every currency label, the
// notes asking to save before the profit-and-loss list can show a change,
// and the box "Gewinn / Verlust" the dialog's page registry may fill.
// What is computed (visibility, enabling, the rate page shown, the currency
// choice, the profit text) comes from the headless field rules.

#include "conversions.h"
#include "kl_hook.h"
#include "projecteditsection.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;

namespace kl {

class TKLPricetablePickerCombobox;
class TqvKLLabelCurrency;
class TqvKLLabelMessage;

// The editor of a price list ("Preisliste bearbeiten"): owner and the key of
// the version valid today; true when it was saved. The button stays hidden
// while the slot is empty (the price-list views come later and fill it).
using TKLPricetableEditHook = std::function<bool(QWidget *owner, const QString &pricetableNr)>;
THookSlot<TKLPricetableEditHook> &KLShowPricetableEditHook();

class TKLProjectEditBilling : public TKLProjectEditSection {
    Q_OBJECT
public:
    explicit TKLProjectEditBilling(QWidget *parent = nullptr);

    // ---- TKLProjectEditSection
    // accountmode, the billing kind (a flat price above 0 checks
    // "Pauschalpreis"), getpricefrom (0 own, 1 main project, 2 employee, 4
    // price list; any other value checks none), the own rate with rounding,
    // the price list, the main project's and the user's rate pages, the
    // inherited price list's name.
    void DisplayProject(const TKLProjectEditView &view) override;
    // accountmode, flatrateprice, getpricefrom (own 0, else main project 1,
    // else price list 4, else 2), priceperbillingunit, billingunit,
    // fulltimestampmode, fulltimestampthreshold, pricetable_id_nr.
    void ControlsToProject(TKLProjectData &rec) const override;
    void RefreshControls(const TKLProjectEditFieldStates &states) override;

    // ---- what the dialog asks of the page
    // "Pauschalpreis" is checked (not a field: a flat price of 0 may be
    // checked while it is being entered).
    bool FlatrateChecked() const;
    // The currency of the project for the record as the controls hold it
    // (price list, inherited price list, client, the user's settings), set
    // on the page's currency labels; emits CurrencyChanged when it differs.
    int UpdateCurrency(const TKLProjectData &rec);
    int currency_lcid() const { return m_currency_lcid; }
    // Sets the locale on the page's currency labels without looking it up.
    void SetCurrencyLcid(int lcid);
    // The flat-rate profit "G/V: ..." from the profit-and-loss list's total
    // internal price and the project items' total; empty until the list has
    // been read (the list comes with a later view).
    void SetFlatrateProfit(Currency internalTotal, Currency itemsTotal);
    void ClearFlatrateProfit();
    // The area of box "Gewinn / Verlust" a registered list may fill; the
    // box stays hidden until a widget is put into it.
    QWidget *ProfitLossArea() const { return paProfitLoss; }
    void SetProfitLossVisible(bool visible);

    // The handler of the two billing-kind and the four rate-source buttons
    // (also what a click does in the tests).
    void rgAbrechnungsartClick(QAbstractButton *sender);
    void btnPricetableEditClick();

    // ---- the controls
    QGroupBox *rgAbrechnung = nullptr;                  // "Abrechnung"
    QButtonGroup *bgAbrechnung = nullptr;               // ids = TKLAccountMode
    QRadioButton *rbAccountNone = nullptr;              // "Nicht verrechnen"
    QRadioButton *rbAccountInternal = nullptr;          // "nur interne Kalkulation"
    QRadioButton *rbAccountExternal = nullptr;          // "Verrechnen"
    TqvKLLabelMessage *lbMessageProjectNotAccountable = nullptr;
    QGroupBox *gbAbrechnungsart = nullptr;              // "Abrechnungsart"
    QRadioButton *rbAbrechnungsartStunden = nullptr;    // "Auf Stundenbasis"
    QRadioButton *rbAbrechnungsartPauschale = nullptr;  // "Pauschalpreis"
    QGroupBox *gbFlatrate = nullptr;                    // "Pauschalpreis"
    QDoubleSpinBox *edFlatratePrice = nullptr;
    TqvKLLabelCurrency *lbWaehrungFlatrate = nullptr;
    QLabel *lbFlatrateProfit = nullptr;
    TqvKLLabelMessage *lbMessageSaveForFlatrate = nullptr;
    QGroupBox *gbAbrechnungssatz = nullptr;             // "Abrechnungssatz"
    QRadioButton *rbKostenProjekt = nullptr;            // "Eigener Abrechnungssatz"
    QRadioButton *rbKostenHauptprojekt = nullptr;       // "Aus Hauptprojekt"
    QRadioButton *rbKostenBenutzer = nullptr;           // "Von Mitarbeiter" / "Aus Benutzer"
    QRadioButton *rbKostenPreistabelle = nullptr;       // "Aus Preisliste"
    QLabel *lbKostenBenutzerMessage = nullptr;          // the currency note
    QStackedWidget *pcBillingRate = nullptr;            // pages in the order of TKLProjectRatePage
    // page "Projekt"
    QWidget *paKosten = nullptr;
    QDoubleSpinBox *edPreisProEinheit = nullptr;
    TqvKLLabelCurrency *lbWaehrungProjekt = nullptr;
    QSpinBox *edAbrechnungseinheit = nullptr;
    QComboBox *cbFulltimestampMode = nullptr;
    QLabel *lbFulltimestampThreshold = nullptr;
    QSpinBox *edFulltimestampThreshold = nullptr;
    // page "Hauptprojekt" (read-only)
    QDoubleSpinBox *edPreisProEinheitHP = nullptr;
    TqvKLLabelCurrency *lbWaehrungHP = nullptr;
    QSpinBox *edAbrechnungseinheitHP = nullptr;
    QComboBox *cbFulltimestampModeHP = nullptr;
    QLabel *lbFulltimestampThresholdHP = nullptr;
    QSpinBox *edFulltimestampThresholdHP = nullptr;
    TqvKLLabelMessage *lbMessagePricelistFromMainProject = nullptr;
    // page "Mitarbeiter" (read-only)
    QDoubleSpinBox *edPreisProEinheitMA = nullptr;
    TqvKLLabelCurrency *lbWaehrungMA = nullptr;
    QSpinBox *edAbrechnungseinheitMA = nullptr;
    // page "Preisliste"
    TKLPricetablePickerCombobox *cbPricetable = nullptr;
    QToolButton *btnPricetableEdit = nullptr;
    QLabel *lbParentPricelist = nullptr;                // "Verwendete Preisliste: %s"
    TqvKLLabelMessage *lbMessageSaveForAbrechnungssatz = nullptr;
    QGroupBox *gbProfitLoss = nullptr;                  // "Gewinn / Verlust"
    QWidget *paProfitLoss = nullptr;

Q_SIGNALS:
    // The project currency changed (UpdateCurrency): the dialog sets it on
    // its other currency labels.
    void CurrencyChanged(int lcid);

private:
    void buildControls();
    void setRateSource(int getpricefrom);
    int rateSource() const;
    void changed();
    // UpdateCurrency for the project as loaded with the page's values.
    void updateCurrencyHeld();
    void refreshFlatrateProfit();

    bool NoEvents = false;
    int m_currency_lcid = -1;
    bool m_readOnly = false;
    TKLProjectData m_held;                 // the project as last displayed
    QString m_client_nr;                   // the client the currency was looked up for
    QString m_pricetable_id_nr;            // the chosen price list
    QString m_parentPricelist_id_nr;
    // The profit-and-loss list's internal total and the items' total, once read.
    std::optional<std::pair<Currency, Currency>> m_profitTotals;
};

// Creates the billing page (the dialog places it on page "Abrechnung").
TKLProjectEditBilling *KLCreateProjectEditBilling(QWidget *parent);

} // namespace kl
