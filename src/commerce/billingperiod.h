#pragma once
// The values of an invoice item that bills the time entries of a period: the
// hours, the single price, the total and the VAT from the summed minutes and
// the net sum, and the proposed item text.

#include "conversions.h"

#include <QDate>
#include <QString>

namespace kl {

struct TBillingPeriodInput {
    qint64 minutes = 0;          // summed minutes of the time entries
    Currency netsum = 0;         // their summed external price
    int timesDecimalDigits = 2;  // user setting `TimesDecimalDigits`
    double defaultVatRate = 0;   // system setting `invoice_default_vat`, percent
};

struct TBillingPeriodValues {
    double quantity = 0;       // hours, rounded to the time digits
    Currency price = 0;        // single price in cents
    Currency total = 0;        // the net sum
    Currency vat = 0;          // in cents
    double vatpercentage = 0;
};

// Hours = minutes ÷ 60 rounded to the time digits (halves away from zero);
// price = net sum ÷ hours in cents, or the net sum itself when the minutes are
// below 1 or the hours round to 0; total = net sum; VAT = net sum × rate ÷ 100
// in cents. ERangeError naming the value for a NaN or infinite rate and for
// results outside the money range.
TBillingPeriodValues CalcBillingPeriodValues(const TBillingPeriodInput &in);

struct TBillingPeriodTextInput {
    QDate from, till;           // the period (null = open)
    QString projectname;        // empty without a project
    QDate firstEntry, lastEntry; // earliest and latest listed entry (null = none)
    QString tasktext;           // empty without a task
    QString employeetext;       // empty without an employee
};

// With a project or a date: start date, " - " end date (unless empty or equal
// to the start; without start the end alone), " | " and the project name (the
// separator only after a date), trimmed. Otherwise the earliest and latest
// entry dates joined by " - " when both exist, else "Abrechnungszeitraum".
// Then " | " + task text behind, and the employee text + " | " in front.
QString ProposeBillingPeriodText(const TBillingPeriodTextInput &in);

} // namespace kl
