#pragma once
// The reminder settings the reminder tests work with: no fee and 7 days for a
// "Zahlungserinnerung", 2,50 and 10 days for the "1.Mahnung", 7,50 and 14 days
// for the "2.Mahnung", 15,00 and 5 days for the "Letzte Mahnung", template
// "KL_REMINDER".

#include "sysconfiguration.h"

namespace kl::test {

inline void SetInvoiceReminderTestSettings(TSysConfiguration &sys)
{
    sys.invoicereminder_fee_level1 = 0;
    sys.invoicereminder_days_level1 = 7;
    sys.invoicereminder_fee_level2 = 25'000;
    sys.invoicereminder_days_level2 = 10;
    sys.invoicereminder_fee_level3 = 75'000;
    sys.invoicereminder_days_level3 = 14;
    sys.invoicereminder_fee_level4 = 150'000;
    sys.invoicereminder_days_level4 = 5;
    sys.invoicereminder_template = QStringLiteral("KL_REMINDER");
}

} // namespace kl::test
