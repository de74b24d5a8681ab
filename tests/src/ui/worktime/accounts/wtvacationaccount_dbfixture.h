#pragma once
// The vacation-account list and dialog on a database: E (no administrator)
// signed in on Thu 15.01.2026 with the rights of the vacation accounts, to see
// everyone's, and to enter absences; her 2025 days account has 5 days left
// (entitlement 10, five "Urlaub" days), her employment gives 30 days from
// 01.01.2026, and 2026 has no live account yet.

#include "../../../worktime/wtvacationyear_dbfixture.h"
#include "../stamps/wtstamps_fixture.h"

#include "kl_qstringprint.h"
#include "wtvacationaccountlist.h"

#include <memory>

namespace kl::test {

inline const QList<const char16_t *> kWTVacationRights = {
    kWTRightViewVacationaccount, kWTRightCreateVacationaccount, kWTRightEditVacationaccount,
    kWTRightDeleteVacationaccount, kWTRightVacationaccountsAll, kWTRightCreateAbsence};

class WTVacationAccountsDb : public WTVacationYearDbOf<WTStampsDb> {
protected:
    void SetUp() override
    {
        WTVacationYearDbOf<WTStampsDb>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // her name, as her log-in would have set it
        TKLCurrentUser user = KLCurrentUser();
        user.displayName = QStringLiteral("Erika Muster");
        KLSetCurrentUser(user);
        QStringList rights;
        for (const char16_t *r : kWTVacationRights)
            rights << QString::fromUtf16(r);
        grantE(rights);
        notifier->messages.clear();
    }

    // The list of the master key(s), read.
    static std::unique_ptr<TqvWTTreeVacationaccounts> listOf(const QString &master,
                                                              TqvWTTreeVacationaccountsGroupBy groupBy = wtgbvaNone)
    {
        auto list = std::make_unique<TqvWTTreeVacationaccounts>();
        list->Initialize();
        list->GroupBy = groupBy;
        list->SetMasterUser_nr(master);
        list->Read();
        return list;
    }

    // The years of the listed accounts in tree order.
    static QList<int> years(const TqvWTTreeVacationaccounts &list)
    {
        QList<int> result;
        for (PVirtualNode n = list.GetFirst(); n; n = list.GetNext(n))
            if (const PVacationaccountRec rec = TqvWTTreeVacationaccounts::Rec(n);
                rec && rec->Nodetype == ntvaVacationaccount)
                result << rec->year;
        return result;
    }
};

} // namespace kl::test
