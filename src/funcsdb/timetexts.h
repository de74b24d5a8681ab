#pragma once
// The texts every view shows for durations (booked minutes, overtime, breaks),
// for the relative due and start dates of tasks and for the date filters of the
// lists, worded alike everywhere and following the user's display settings
// (TimesDecimal, TimesDecimalDigits, WeekStartsWithMonday, TodoDateformat of
// the per-user settings; while no settings object exists: whole hours as
// "h:mm", 2 decimals, weeks from Monday, relative task dates). Durations are
// whole minutes; dates are day-based values. German texts with the pinned
// regional settings; "today" comes from the injectable clock.

#include "dateranges.h"
#include "kl_datetime.h"

#include <QString>

namespace kl {

// ---- durations

// days x 1440 + hours x 60 + minutes of the value; seconds are dropped.
int KLTimeToMinutes(TDateTime value);
// The duration in the user's form: decimal hours with TimesDecimal (between
// minDecimals and the larger of maxDecimals and minDecimals decimals), else
// "h:mm". minDecimals -1 means 2, maxDecimals -1 means TimesDecimalDigits. With
// cutZeros and decimal hours, decimals that are all zeros are cut ("2,00" -> "2").
QString KLMinutesToTimeString(int minutes, bool cutZeros = false, int minDecimals = -1, int maxDecimals = -1);
// As KLMinutesToTimeString, always as decimal hours; cutZeros always applies.
QString KLMinutesToTimeStringDecimal(int minutes, bool cutZeros = false, int minDecimals = -1,
                                     int maxDecimals = -1);
// Always "h:mm" ("-1:30" for -90).
QString KLMinutesToHourMinuteText(int minutes);
// A readable duration with its unit: days ("2 Tage", short "2,00 d") from 1440
// minutes on when withDays is set, minutes below 60 ("45 Minuten", "45 min."),
// else hours ("1,50 Stunden", "2:05 Stunden", short "h"). Negative durations
// get a leading "-"; the long forms drop all-zero decimals.
QString KLMinutesToDurationText(int minutes, bool shortUnits = false, bool withDays = false);
// Decimal hours with TimesDecimalDigits decimals and the unit ("1,50 Stunden",
// "1,50 h"), whatever TimesDecimal says.
QString KLMinutesToHoursText(int minutes, bool shortUnits = false);
// Whole minutes with the unit ("90 Minuten", "-5 min."), whatever the size.
QString KLMinutesToMinutesText(int minutes, bool shortUnits = false);
// Signed "mm:ss" of a number of seconds: "+01:15" for 75, "-1:30" for -90,
// "-00:30" for -30. Callers pass zone offsets in minutes, read as "+hh:mm".
QString KLSecondsToMinSec(int seconds);

// ---- weeks and times

// First day of the calendar week: the ISO Monday, or the Sunday before it when
// weeks start on Sunday. EConvertError for a week outside the calendar.
TDateTime KLWeekStartDate(int year, int week);
// Last day of that week: Sunday, or Saturday for weeks starting on Sunday.
TDateTime KLWeekEndDate(int year, int week);
// The time in the program's time format (KLTimeFormat; "hh:nn" before start-up set it).
QString KLTimeToText(TDateTime value);
// Seconds and milliseconds set to 0.
TDateTime KLTruncateSeconds(TDateTime value);
// The value plus the minutes when they are above 0, else the value unchanged.
TDateTime KLAddMinutesIfPositive(int minutes, TDateTime value);

// ---- task dates

// Due-date text of a task: "< Kein Enddatum >" for no date; with plain dates
// ([seit ]date); compact "3T" / "-2T"; else "Heute", "Morgen", "Gestern",
// "in 5 Tagen" up to two weeks ahead, or [seit ]date, with `weekday` followed by
// the full weekday name. Without `showDate` the date part is left out; with
// `withTime` a time of day above 0 follows in the long time format.
QString KLGetDuedateText(bool weekday, bool compact, bool withTime, TDateTime value, bool showDate = true);
// Start-date text of a task: "< Kein Startdatum >" for no date; "Heute",
// "Morgen", "Gestern" (relative dates only) or the date ("dd.mm." with `shortForm`),
// each with `weekday` followed by the weekday name (short with `shortForm` for
// a date). Without `showDate` the date part is left out; with `withTime` a time
// of day above 0 follows in the short time format.
QString KLGetStartdateText(bool weekday, bool shortForm, bool withTime, TDateTime value, bool showDate = true);

// ---- date filters

// Caption of a date filter of the lists ("Heute: Mo. 14.12.2026",
// "Diese Woche: KW 12", "Letztes Quartal: Q4/2025", "01.03.2026 - 31.03.2026",
// "ab 01.03.2026"); from and till matter only for klfdDateUserdefined (0: not
// set). The last-n-days filters have no caption (empty text).
QString KLGetFilterDateText(TqvKLTreeFilterDate filter, TDateTime from = 0, TDateTime till = 0);

} // namespace kl
