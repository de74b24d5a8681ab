#pragma once
// The currency controls: the label with the user's currency symbol and the
// currency selector of clients, price tables, items, invoices and quotes.
// The selector stores a currency as a Windows locale identifier (LCID), so the
// stored values stay readable by the other clients of the database.

#include "kl_label.h"

#include <QComboBox>
#include <QList>

namespace kl {

// ---- the selection rules

// The LCID an entry stands for: the company currency with no entry selected;
// 0 for the separator line (object -1); else the entry's locale.
int KLCurrencyComboLcid(const QList<int> &objects, int index, int companyLcid);
// The entry to select for an LCID: 0 or less means the company currency; -1
// when the list has no entry of that locale.
int KLCurrencyComboIndex(const QList<int> &objects, int lcid, int companyLcid);

// The company currency of the system settings (0 without settings).
int KLCompanyCurrencyLcid();

// ---- the controls

// The label of the user's currency: the regional currency text for the
// user-defined currency format, else the user's currency locale.
class TqvKLLabelCurrency : public TqvLabelCurrency {
    Q_OBJECT
public:
    explicit TqvKLLabelCurrency(QWidget *parent = nullptr);
};

// The currency selector: the favourites, a separator line, then the other
// currencies (see FillCurrencyList); 30 rows drop down, no editing.
class TqvKLCurrencyCombo : public QComboBox {
    Q_OBJECT
public:
    explicit TqvKLCurrencyCombo(QWidget *parent = nullptr);

    int currency_lcid() const;
    void Setcurrency_lcid(int lcid);

private:
    QList<int> objects() const;
};

} // namespace kl
