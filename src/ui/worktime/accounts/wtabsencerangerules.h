#pragma once
// What the absence and the vacation-request dialog show alike of their
// state: both edit a range of absence days of an employee (type, first and
// last day) with the days it needs and what remains of the vacation.

#include "kl_datetime.h"

#include <QString>

namespace kl {

struct TWTAbsenceRangeState {
    QString caption;
    bool markModified = false;  // the caption carries the modified mark
    bool userEnabled = false;   // the employee row
    bool detailEnabled = false; // type and days
    bool editUserEnabled = false;
    bool userValid = false, fromValid = false, tillValid = false, typeValid = false;
    TDateTime tillMinDate;      // the last day's earliest (0: the field's own)
    QString message;            // the blocking line (hidden when empty)
    bool okEnabled = false;
    QString cancelCaption;      // "Abbruch" while changed, else "Schliessen"
    double days = 0;
    QString daysText;           // "4,5 Tage"; empty without a valid range
    bool remainingVisible = false;
    QString remainingText;
};

} // namespace kl
