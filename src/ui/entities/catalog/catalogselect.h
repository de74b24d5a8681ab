#pragma once
// The catalog item picker ("Auswahl", header "Leistungskatalog"): the active
// catalog items (the built-in ones too) by category and search text, one
// chosen by focus or several by their check boxes; the chosen keys outlive
// every new search. ShowCatalogItemsSelect fills the picker slot of the
// registry (KLRegisterCatalogItemsSelect).

#include "catalogpickerkeys.h"
#include "kl_baseforms.h"
#include "kl_pickerregistry.h"
#include "treenodetypes.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kl {

class TqvKLTreeCatalogItems;

class TfrmCatalogItems : public TfrmKLBaseDialog {
    Q_OBJECT
public:
    TfrmCatalogItems(QWidget *owner, bool multiple);
    ~TfrmCatalogItems() override;

    QComboBox *cbItemCategory = nullptr;
    QLineEdit *edSearch = nullptr;
    QPushButton *btnSearch = nullptr;
    TqvKLTreeCatalogItems *vtvCatalogitems = nullptr;
    QLabel *lbCount = nullptr;
    QPushButton *btnNew = nullptr;

    // The item shown first (the first of the incoming keys).
    QString StartupCatalogItem_nr;
    const TKLCatalogChosenKeys &Chosen() const { return m_chosen; }
    bool Multiple() const { return m_multiple; }

    // The search text and the category into the list, its read at the key,
    // the chosen items checked again.
    bool ReadTree(const QString &catalogitem_nr = QString());
    // The count label and "&Ok" after every change.
    void Displaystatus() override;
    // OK: without a checked node the focused one is checked first.
    void btnOkClick();

    // The user-parameter section of the category kept per computer: the
    // form's name followed by the computer's.
    QString CategorySection() const;

protected:
    void showEvent(QShowEvent *event) override;
    // The chosen category is kept for this form and computer ("cbItemCategory").
    void hideEvent(QHideEvent *event) override;
    // Enter in the list chooses as "&Ok" does (while it is enabled).
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FillCategories();
    void ItemChecked(PVirtualNode node);
    void btnNewClick();

    bool m_multiple = false;
    bool m_shownOnce = false;
    TKLCatalogChosenKeys m_chosen;
};

// The picker: with `multiSelect` check boxes; the search text goes into the
// search field, the first ";"-part of the keys is shown first. On OK the keys
// become the chosen ones joined by ";" (in the order chosen) and the result
// is true; on cancel the keys stay and the result is false.
bool KLShowCatalogItemsSelect(TKLCatalogItemsSelectArgs &args);
// Puts KLShowCatalogItemsSelect into the registry's slot ShowCatalogItemsSelect.
void KLRegisterCatalogItemsSelect();

} // namespace kl
