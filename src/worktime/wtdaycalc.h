#pragma once
// The arithmetic of one day total: from the day's stamp pairs, the week and
// day model with their break and overtime rules, the calendar and the absence
// of the day to the hours, warning flags and comment of the total. Everything
// it needs comes in through TWTDayCalcInput and everything it finds goes out
// through TWTDayCalcResult: it reads no database, no work-time list and no
// clock, and shows nothing (its comment takes the regional number format).
// It is compiled without the database layer in reach. ReadWorktimetotalInput
// and RecalculateWorktimetotal (wtdaytotals.h) gather the input, call it and
// store the result.

#include "kl_datetime.h"
#include "wtincludes.h"
#include "wtworkmodels.h"

#include <QList>
#include <QString>

namespace kl {

// Built-in absence types the day total tests by key.
inline constexpr QStringView kWTAbsencetypeDienstreise = u"{979D195F-F5B6-4F62-9E7C-E038E242C885}";
inline constexpr QStringView kWTAbsencetypeDienstgang = u"{16E03B06-1315-4D21-BE9E-3DD902A5134E}";
inline constexpr QStringView kWTAbsencetypeFortbildung = u"{48E5C767-8AA6-4588-B355-150969F535C2}";
inline constexpr QStringView kWTAbsencetypeSickWithoutDoctor = u"{3967974A-A165-4687-A517-2D0C69727973}";
inline constexpr QStringView kWTAbsencetypeSickDoctorLater = u"{A4854694-42EF-40A6-AC19-E8B55CDD8917}";

// What the employment's holiday calendar says of one date.
struct TWTDayCalcHoliday {
    bool holiday = false;       // the date is a holiday of the calendar
    bool halfday = false;       // ... and a half one
};

// The absence of the day: its type key (empty or the none key: no absence)
// with the type's category and half-day mark as the absence types have them.
struct TWTDayCalcAbsence {
    QString absencetype_nr;
    TWTAbsencetypeCategory category = wtatcNone;
    bool halfday = false;
};

struct TWTDayCalcInput {
    TDateTime day;              // the date of the total, without time of day
    TDateTime today;            // the current date (open days before it are flagged)
    // The week model valid on the day (by the employment's shift mode), with
    // its day models, break rule and overtime rule resolved; required.
    const TWTWorkmodelweek *week = nullptr;
    // The week model's day model of the weekday; required when the week model
    // counts hours per day, none when it counts monthly hours.
    const TWTWorkmodelday *daymodel = nullptr;
    // The employment's own week model: its break rule's daily maximum and its
    // time windows are tested. None: neither test applies.
    const TWTWorkmodelweek *ownweek = nullptr;
    // The employment has a holiday calendar; without one no day is a holiday.
    bool hasCalendar = false;
    TWTDayCalcHoliday holiday;              // of the day
    // The day of the first come (WTDayCalcFirstComeDay): its holiday and
    // whether it is a working day of the employment (TWTEmployments::IsWorkday).
    TWTDayCalcHoliday firstComeHoliday;
    bool firstComeIsWorkday = false;
    TWTDayCalcAbsence absence;
    // The stamp pairs of the day, in the order of the stamp list, as ranges
    // with their seconds: a running pair of today is marked current (its go
    // is not counted), a missing time is 0.
    TWTTimeRanges pairs;
    bool hasmanualentries = false;          // a pair holds a manual entry
};

// A message for the user; the caller shows it only when messages are on.
struct TWTDayCalcMessage {
    QString text;
    QString caption;
};

struct TWTDayCalcResult {
    // The total is worth storing (a working day with target, actual hours, an
    // absence or monthly hours); the other fields are filled either way.
    bool store = false;
    TWTWarningTypes flags;
    TDateTime firstcome;        // the first come, or the day when there is none
    TDateTime lastgo;           // the latest real go; 0 when none
    double actualhours = 0;
    double targethours = 0;
    double overtimehours = 0;   // with the extra charges
    double breakhours = 0;
    double shortworkhours = 0;
    double vacationhours = 0;
    double sickhours = 0;
    double surchargehours = 0;  // the extra charges
    QString absencetype_nr;     // empty when none
    QString workmodelweek_nr;
    QString comment;            // empty: the stored comment stays
    int pairs = 0;
    bool hasmanualentries = false;
    QList<TWTDayCalcMessage> messages;
};

// The date of the earliest come above 0 of the pairs; the day when none has one.
TDateTime WTDayCalcFirstComeDay(const TWTTimeRanges &pairs, TDateTime day);

// The day total of the input. Without a week model, or without a day model
// for a week model that counts hours per day, nothing is to be stored.
TWTDayCalcResult CalculateWorktimetotal(const TWTDayCalcInput &in);

} // namespace kl
