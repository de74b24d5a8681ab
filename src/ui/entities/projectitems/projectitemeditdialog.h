#pragma once
// The edit dialog of one project item ("Leistung"): a service or material of a
// project with quantity, unit, prices, VAT, currency, date, place and comment,
// or a billing-period item that sums and links the time entries of a range.
// What is not drawing (the new item, the templates, the price arithmetic, the
// state of the controls, the save checks and the save) is in
// ../projectitemrules/projectitemdialogrules.h.

#include "kl_baseforms.h"
#include "kl_datetime.h"
#include "kl_hook.h"
#include "projectitemdialogrules.h"

#include <QString>

#include <functional>

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolBar;
class QToolButton;
class QWidget;

namespace kl {

class TKLPickCatalogItem;
class TKLPickDate;
class TKLPickProject;
class TKLPickUser;
class TKLObjectProjectItemDB;
class TqvKLCurrencyCombo;
class TqvKLDateRangeEdit;
class TqvKLEditDuration;
class TqvKLLabelCurrency;
class TqvKLLabelMessage;
class TqvKLMRUComboBox;
class TqvKLRichViewEdit;
class TqvKLSQLComboBox;
class TqvKLTreeTimestamps;
class TqvKLUserdefinedFields;

// The manager of the catalog templates ("Verwaltung"); the button stays
// hidden while the slot is empty.
using TKLProjectItemCatalogManager = std::function<void(QWidget *owner)>;
THookSlot<TKLProjectItemCatalogManager> &KLProjectItemCatalogManagerHook();

class TFrmProjectItemEdit : public TfrmKLBaseDBObject {
    Q_OBJECT
public:
    explicit TFrmProjectItemEdit(QWidget *owner);

    TqvKLLabelMessage *lbMessageBookingArchive = nullptr;
    QGroupBox *gbAssignment = nullptr;   // "Zuordnung"
    TKLPickProject *cbProject = nullptr;
    QWidget *paUser = nullptr;
    TKLPickUser *cbUser = nullptr;
    QGroupBox *gbCatalog = nullptr;      // "&Vorlage aus Leistungskatalog"
    TKLPickCatalogItem *cbCatalogItem = nullptr;
    QToolButton *btnCatalog = nullptr;
    QTabWidget *pc = nullptr;
    QWidget *paName = nullptr;
    QLineEdit *edItemname = nullptr;
    QCheckBox *chkbxAddToCatalog = nullptr;
    TKLPickDate *edDate = nullptr;
    TqvKLMRUComboBox *cbLocation = nullptr;
    TqvKLSQLComboBox *cbItemCategory = nullptr;
    QToolButton *btnEditCategory = nullptr;
    QDoubleSpinBox *edVATPercentage = nullptr;
    TqvKLCurrencyCombo *cbCurrency = nullptr;
    QLabel *lbQuantity = nullptr;
    QDoubleSpinBox *edQuantity = nullptr;
    TqvKLEditDuration *edQuantityDuration = nullptr;
    QLabel *lbTimes = nullptr;           // "x"
    QLabel *lbItemunit = nullptr;
    TqvKLSQLComboBox *cbItemunit = nullptr;
    QLabel *lbEinzelpreisEK = nullptr;
    QDoubleSpinBox *edEinzelpreisEK = nullptr;
    QLabel *lbEinzelpreisVK = nullptr;
    QDoubleSpinBox *edEinzelpreisVK = nullptr;
    QLabel *lbEquals = nullptr;          // "="
    QLabel *lbSummeEK = nullptr;
    QDoubleSpinBox *edSummeEK = nullptr;
    QLabel *lbSummeVK = nullptr;
    QDoubleSpinBox *edSummeVK = nullptr;
    TqvKLLabelCurrency *lbWaehrung1 = nullptr;
    TqvKLLabelCurrency *lbWaehrung2 = nullptr;
    QCheckBox *chkbxAccountable = nullptr;
    QWidget *paDaterange = nullptr;
    TqvKLDateRangeEdit *dredDaterange = nullptr;
    QToolButton *btnDaterange_calc = nullptr;
    QCheckBox *chkbxNurOffeneZeitstempel = nullptr;
    QWidget *paComment = nullptr;
    TqvKLRichViewEdit *memComment = nullptr;
    QCheckBox *chkbxAddTextphrase = nullptr;
    QGroupBox *gbDateRange = nullptr;
    QToolBar *tbtimes = nullptr;
    TqvKLTreeTimestamps *vtvTimes = nullptr;
    TqvKLUserdefinedFields *Userdefs = nullptr;

    TKLObjectProjectItemDB *objProjectItem() const;
    // Starts a new item with the presets (the key given).
    void InitNewProjectItem(const TKLProjectItemPresets &presets);
    // The header of a stored item (after LoadObject).
    void ShowAsStored();
    // What the controls hold.
    TKLProjectItemDialogValues Values() const;
    // The state the controls were given last.
    const TKLProjectItemDialogState &State() const { return m_state; }
    bool IsNewItem() const;
    // The sums the embedded list gave last.
    const TKLProjectItemPeriodSums &PeriodSums() const { return m_sums; }
    int SummeMinuten_vk() const { return m_summeMinuten; }

    void UpdateControls();
    // Re-reads the embedded list of a billing period and takes its sums.
    void RecalcTimes();
    bool SaveObject() override;
    void RefreshModifiedState() override;

protected:
    void DisplayData() override;
    void PrepareNewObject() override;
    bool ControlsToObject() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void showValues(const TKLProjectItemDialogValues &v);
    void applyTemplate();
    void projectChanged();
    void takeTimesSums();
    void setHeader(bool isNew);
    TKLProjectItemDialogInput input() const;

    bool NoEvents = false;
    bool m_shown = false;
    TKLProjectItemDialogFacts m_facts;
    TKLProjectItemDialogState m_state;
    TKLProjectItemPeriodSums m_sums;
    int m_summeMinuten = 0;
    QString default_catalogitem_nr;
};

// Opens the dialog; true when it was closed with "&Speichern". An empty
// `projectitemNr` opens a new item and receives its new key; project, user,
// client, item date and range preset the new item, `fromTimes` (or a range)
// makes it a billing-period item; an item date of 0 means today. False without
// "Projektleistungen anzeigen" and for an item that cannot be read.
bool ShowProjectItemEdit(QWidget *owner, QString &projectitemNr, const QString &projectNr, const QString &userNr,
                         const QString &clientNr, TDateTime itemDate, TDateTime dateFrom, TDateTime dateTill,
                         bool fromTimes);

// Makes ShowProjectItemEdit the list's item dialog (the commands' hook),
// unless another one is set already.
void KLInstallProjectItemEditDialog();

} // namespace kl
