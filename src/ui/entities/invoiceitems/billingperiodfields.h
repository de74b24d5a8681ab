#pragma once
// The two date fields of a billing period ("Abrechnungsbeginn" and
// "Abrechnungsende") that both item dialogs place.

#include "kl_pickdate.h"

namespace kl {

inline void KLCreateBillingPeriodFields(QWidget *parent, TKLPickDate *&from, TKLPickDate *&till)
{
    from = new TKLPickDate(parent);
    from->setObjectName(QStringLiteral("edFrom"));
    from->setToolTip(QStringLiteral("Abrechnungsbeginn"));
    till = new TKLPickDate(parent);
    till->setObjectName(QStringLiteral("edTill"));
    till->setToolTip(QStringLiteral("Abrechnungsende"));
}

} // namespace kl
