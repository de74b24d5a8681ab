#pragma once
// The stamp entry dialogs' tests: E signed in with the work-time rights of
// the acceptance (create, edit, delete, view) and a question port that
// records every box and answers questions as told.

#include "wtstamps_fixture.h"
#include "wtstampsui.h"

#include "wtemployments.h"
#include "wtpairrecords.h"
#include "wtworkmodels.h"
#include "wtbreaktimerules.h"

#include <QStringList>

namespace kl::test {

struct ScriptedStampsUi {
    QStringList shown;  // "caption: text"
    bool answer = true;
    TWTStampsUi ui()
    {
        TWTStampsUi port;
        port.askYesNo = [this](QWidget *, const QString &text, const QString &caption, const QString &,
                               const QString &) {
            shown << caption + QStringLiteral(": ") + text;
            return answer;
        };
        port.showInfo = [this](QWidget *, const QString &text, const QString &caption) {
            shown << caption + QStringLiteral(": ") + text;
        };
        port.showError = port.showInfo;
        port.inputTime = [](QWidget *, const QString &, const QString &, TDateTime &) { return false; };
        port.inputTimeRange = [](QWidget *, const QString &, const QString &, const QString &, TDateTime &,
                                 TDateTime &) { return false; };
        port.showUserEdit = [](QWidget *, const QString &) { return false; };
        return port;
    }
};

class WTStampsRightsDb : public WTStampsDb {
protected:
    void SetUp() override
    {
        WTStampsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        grantE({QString::fromUtf16(kWTRightCreate), QString::fromUtf16(kWTRightEdit),
                QString::fromUtf16(kWTRightDelete), QString::fromUtf16(kWTRightView)});
    }

    // The break rule of E's week model asks for at least `minutes` of break.
    static void setMinimumBreak(int minutes)
    {
        TWTEmployment *employment = gEmployments->FindEmploymentByUserNr(kE, wtAt(3, 4));
        ASSERT_NE(employment, nullptr);
        TWTWorkmodelweek *week = GetEmploymentWorkmodelWeek(employment, wtAt(3, 4));
        ASSERT_TRUE(week && week->breaktimerule);
        week->breaktimerule->minimumbreakminutes = minutes;
    }
};

} // namespace kl::test
