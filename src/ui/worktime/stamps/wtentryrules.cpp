/*
 * Pure decisions for the stamp entry dialogs: the functions read their arguments and the user's
 * work model and touch no control. The two refusal tests answer separately, so Future gives an
 * error line yet leaves OK enabled, and Overlap does neither.
 */
#include "wtentryrules.h"

#include "kl_sysutils.h"
#include "wtemployments.h"
#include "wtstampbooking.h"
#include "wtworkmodels.h"

#include <cmath>

namespace kl {

QString WTDayModelInfoText(const QString &user_nr, TDateTime date, double actualhours)
{
    QString text = WTWeekdayDateText(date);
    if (user_nr.isEmpty() || date <= 0)
        return text;
    if (const TWTWorkmodelday *model = GetUserWorkmodelDay(user_nr, date)) {
        QString target, pause, actual;
        if (model->hoursday != 0)
            target = QStringLiteral("Soll: %1 h").arg(FormatDuration(model->hoursday));
        // Parts with a value of zero stay out of the line. The break is held in hours and shown in
        // whole minutes, so 0.75 reads as 45 min.
        if (model->flexibreakhours != 0)
            pause = QStringLiteral(" / Pause: %1 min").arg(std::lround(model->flexibreakhours * 60));
        if (actualhours != 0)
            actual = QStringLiteral(" / Ist: %1 h").arg(FormatDuration(actualhours));
        return text + u' ' + target + pause + actual;
    }
    if (!IsUserWorkday(user_nr, date))
        text += QStringLiteral(" Kein Arbeitstag");
    return text;
}

bool WTRefusalOnErrorLine(TWTStampRefusal refusal)
{
    switch (refusal) {
    case TWTStampRefusal::NoEmployment:
    case TWTStampRefusal::NoWorkday:
    case TWTStampRefusal::Absence:
    case TWTStampRefusal::Holiday:
    case TWTStampRefusal::BreakTooShort:
    case TWTStampRefusal::BreakOutside:
    case TWTStampRefusal::Future:
        return true;
    default:
        return false;
    }
}

bool WTRefusalBlocksOk(TWTStampRefusal refusal)
{
    switch (refusal) {
    case TWTStampRefusal::None:
    case TWTStampRefusal::Future:   // refused when saving
    case TWTStampRefusal::Overlap:  // refused (pair) or asked (whole day) when saving
        return false;
    default:
        return true;
    }
}

int WTEntryDayStepKey(int key, Qt::KeyboardModifiers modifiers, bool incomment)
{
    // Some platforms report arrow keys with the keypad modifier, so it is masked out. Ctrl must
    // then be the sole modifier: Ctrl+Shift+Right gives 0.
    if (incomment || (modifiers & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return 0;
    if (key == Qt::Key_Right)
        return 1;
    if (key == Qt::Key_Left)
        return -1;
    return 0;
}

} // namespace kl
