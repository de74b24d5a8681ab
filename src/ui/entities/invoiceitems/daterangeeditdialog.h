#pragma once
// "Abrechnungszeitraum": one invoice item that bills the time entries of a
// period of a project (with its sub-projects), optionally of a task and an
// employee. The embedded time-entry list shows and sums the entries; the
// dialog proposes the text and the net sum and, on saving, hands the item's
// values and the link of its entries back to the caller, which stores both
// in one transaction. What is not drawing is in
// ../invoiceitemrules/daterangeitem.h.

#include "daterangeitem.h"
#include "kl_baseforms.h"

#include <QString>

#include <vector>

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QToolButton;
class QWidget;

namespace kl {

class TKLPickDate;
class TKLPickProject;
class TKLPickTodo;
class TKLPickUser;
class TqvKLTreeTimestamps;

class TFrmDateRangeEdit : public TfrmKLBaseDialog {
    Q_OBJECT
public:
    explicit TFrmDateRangeEdit(QWidget *owner);

    QLineEdit *edText = nullptr;            // "&Bezeichnung"
    TKLPickDate *edFrom = nullptr;
    TKLPickDate *edTill = nullptr;
    QToolButton *btnPeriod = nullptr;       // "Datumsbereich auswählen"
    QDoubleSpinBox *edSum = nullptr;        // "&Summe (Netto)"
    QLabel *lbCurrency = nullptr;
    QLabel *lbRate = nullptr;
    QPushButton *btnCalc = nullptr;         // "Berechnen"
    QCheckBox *chkbxOnlyOpen = nullptr;
    QGroupBox *gbTimes = nullptr;
    QToolBar *tbTimes = nullptr;
    TqvKLTreeTimestamps *vtvTimes = nullptr;
    QGroupBox *gbFilter = nullptr;
    TKLPickProject *cbProject = nullptr;
    QWidget *paUser = nullptr;
    TKLPickUser *cbUser = nullptr;
    QWidget *paTodo = nullptr;
    TKLPickTodo *cbTodo = nullptr;
    QPushButton *btnSaveAndNew = nullptr;   // "Speichern && &Neu"

    // Takes the caller's record: with a key the item is edited, without one a
    // new item gets a new key (written into the record at once).
    void Open(TInvoiceItemRec &rec);
    // A new item of the invoice for the period and project (an item date of
    // 0: today); with a period the list is read and its sums taken.
    void NewDateRange(const QString &key, const QString &invoice_nr, TDateTime till, TDateTime from,
                      TDateTime itemdate, const QString &project_nr, const QString &client_nr);
    // "Berechnen": the list read with the filters, its sums taken and the text proposed.
    void Recalc();
    // The period of the menu, then Recalc.
    void ChoosePeriod(TKLDateRangePeriod period);
    // Saves into the record (the link of the entries kept with it); false when nothing was saved.
    bool SaveDateRange();
    // "Speichern && &Neu": saves, then starts a new item of the same invoice and project.
    bool SaveAndNew();

    // The filters the controls hold.
    TKLDateRangeFilter RangeFilter() const;
    int SummedMinutes() const { return m_minutes; }
    Currency NetSum() const;
    Currency PricePerHour() const { return m_pricePerHour; }
    // The record as last saved and every item saved in this run with its link.
    const TInvoiceItemRec &Record() const { return m_rec; }
    const std::vector<TKLDateRangeSavedItem> &Saved() const { return m_saved; }
    const TKLDateRangeStatus &Status() const { return m_status; }

protected:
    void Displaystatus() override;
    void showEvent(QShowEvent *event) override;
    // Ctrl+Enter "&Speichern", Shift+Enter "Speichern && &Neu", Enter in a date field "Berechnen".
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildControls();
    void showRecord();
    void projectChanged();
    void takeTotals();
    void applyCheckBox();
    void beforeTreeRead();
    void treeDateFilterChanged();
    void setHeader(bool isNew);

    TInvoiceItemRec m_rec;
    std::vector<TKLDateRangeSavedItem> m_saved;
    TKLDateRangeStatus m_status;
    int m_minutes = 0;
    Currency m_pricePerHour = 0;
    int m_currencyLcid = 0;
    TqvKLTreeTimestampsFilterStatus m_appliedStatus = klfstsNotAccounted;
    bool m_todoShown = false;
    bool m_noEvents = true;
    bool m_firstShown = false;
};

// Opens the dialog modally on the caller's record; true when closed with
// "&Speichern", the record then holding the item's values. `saved` receives
// every item saved in the run with the link of its time entries, which the
// caller runs in the transaction that stores the item. A record whose
// invoice key is no GUID, or whose item key is set but no GUID, opens nothing
// and gives false.
bool ShowDateRangeEdit(QWidget *owner, TInvoiceItemRec &rec, std::vector<TKLDateRangeSavedItem> &saved);

// Fills the invoice items list's two slots with ShowProjectItemsSelect and
// ShowDateRangeEdit.
void KLInstallInvoiceItemSourceDialogs();

} // namespace kl
