#pragma once
// The absence list's days on each server: Erika Muster (E) has two vacation
// days in April and a sick day in February, the approver and Clara Castell
// (C, an employee of her own) a sick day each; the signed-in user sees
// everyone's absences.

#include "wtabsence_dbfixture.h"

namespace kl::test {

inline const QString kWTAbsenceListC = QStringLiteral("{E1000000-0000-4000-8000-000000000003}");

class WTAbsenceListRowsDb : public WTAbsencesDb {
protected:
    void SetUp() override
    {
        WTAbsencesDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(QStringLiteral("insert into users (user_nr, firstname, lastname, active) values (?, ?, ?, 1)"),
             {kWTAbsenceListC, QStringLiteral("Clara"), QStringLiteral("Castell")});
        // E: two vacation days and a sick day; the approver and C a day each
        vacation1 = SetAbsenceDay(kE, kWTUrlaub, QString(), wtDay(4, 13));
        vacation2 = SetAbsenceDay(kE, kWTUrlaub, QString(), wtDay(4, 14));
        sick = SetAbsenceDay(kE, kWTKrank, QString(), wtDay(2, 3));
        approverDay = SetAbsenceDay(kApprover, kWTKrank, QString(), wtDay(2, 4));
        cDay = SetAbsenceDay(kWTAbsenceListC, kWTKrank, QString(), wtDay(2, 5));
        ASSERT_FALSE(vacation1.isEmpty() || vacation2.isEmpty() || sick.isEmpty() || approverDay.isEmpty() ||
                     cDay.isEmpty());
        ASSERT_DOUBLE_EQ(daysLeft(kAccountE2026), 28.0);
        // seeing everyone's absences
        grant({kWTRightCreateAbsence, kWTRightEditAbsence, kWTRightDeleteAbsence, kWTRightViewAbsence,
               u"{D32384F4-C9E6-4D19-A42A-14325FC0CBF5}"});
        notifier->messages.clear();
    }

    QString vacation1, vacation2, sick, approverDay, cDay;
};

} // namespace kl::test
