#pragma once
// What the work-model dialogs' database tests share: E signed in with the
// four work-model rights, and a locked (approved) day beside open ones for the
// recalculation of all day totals. The broadcast listener and the refused
// write are in wtconfig_savefailure.h.

#include "../stamps/wtstamps_dialogfixture.h"

#include "wtconfig_savefailure.h"
#include "wtdaymodelrules.h"

#include <memory>
#include <vector>

namespace kl::test {

// E with the create, edit, delete and view rights of the work models.
class WTModelDb : public WTStampsDb {
protected:
    void SetUp() override
    {
        WTStampsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        grantE({QString::fromUtf16(kWTModelRightCreate), QString::fromUtf16(kWTModelRightEdit),
                QString::fromUtf16(kWTModelRightDelete), QString::fromUtf16(kWTModelRightView)});
    }

    // The day's month is approved (so the day is locked), and E takes part in
    // the recalculation of all day totals (employees with work-time access).
    void lockDayAndRecalculateE(TDateTime day)
    {
        approveDay(day);
        exec(QStringLiteral("update users set accessmode = 0 where user_nr = ?"), {kE});
    }
};

} // namespace kl::test
