#pragma once
// The period of the date-range edit and of the date-filter combo, as plain
// functions: the two dates of a range kind (day, week, month, year, quarter,
// all or free), the dates after a new from-date, the text of the period, the
// visibility entries offered to a user, the state kept per user, and the
// captions of the combo's presets. "Today" comes from the injectable clock;
// month names and date formats from the regional settings object.

#include "dateranges.h"
#include "enumset.h"
#include "kl_datetime.h"
#include "kl_treevisibility.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kl {

// The kind of period; the order is the order of the range list and is stored.
enum TqvKLDateRange : quint8 {
    kldrFree, kldrDay, kldrWeek, kldrMonth, kldrYear,
    kldrQuartal1, kldrQuartal2, kldrQuartal3, kldrQuartal4, kldrAll
};
KL_DECLARE_ENUM_COUNT(TqvKLDateRange, kldrAll)

enum TqvKLDateRangeOption : quint8 {
    kldroShowVisibilitymode, kldroRenderLabelsBold, kldroTriggerOnChangeAfterReadSettings
};
KL_DECLARE_ENUM_COUNT(TqvKLDateRangeOption, kldroTriggerOnChangeAfterReadSettings)
using TqvKLDateRangeOptions = TEnumSet<TqvKLDateRangeOption>;

// What a period is computed from: the kind, the two dates and the month,
// year and week fields.
struct TKLDateRangeState {
    TqvKLDateRange range = kldrAll;
    TDateTime from = 0;
    TDateTime till = 0;
    int month = 1;   // 1..12; 0 (none chosen) counts as January
    int year = 2000;
    int week = 1;
};

// The range list: "Frei" .. "Quartal IV", then "Alles" when showAll is set.
QStringList KLDateRangeCaptions(bool showAll);

// The fields at today: this year, this month and the week number of today.
void KLDateRangeFieldsToday(TKLDateRangeState &state);

// The two dates of the kind: free unchanged; day: today when from is 0, till
// = from; week from the week and year fields (first weekday as the user set
// it); month, year and quarter of the year field; all: both 0.
void KLApplyDateRange(TKLDateRangeState &state);

// After the from-date changed: a day ends on its from-date; with a from-date
// the week, month or year field follows it (the week together with its ISO
// week-year, so 30.12.2024 is week 1 of 2025; with weeks from Sunday a Sunday
// counts to the week it opens); then KLApplyDateRange.
void KLDateRangeFromChanged(TKLDateRangeState &state);

// The text of the period (a week by the same rule as the week field): "KW 1/2025", "Februar 2023", "Di. 10.03.2026",
// "2024", "Quartal IV: 01.10.2024 - 31.12.2024", "Alles"; free ranges give
// "from - till", "ab from", "bis till" or "Alles". Empty when a kind other
// than free has no from-date.
QString KLDateRangeText(const TKLDateRangeState &state);

// ---- record visibility

struct TKLDateRangeVisibilityEntry {
    QString caption;
    TqvKLVisibilityMode mode;
    bool operator==(const TKLDateRangeVisibilityEntry &) const = default;
};
// The rights the date-range edit checks by default (those of the time lists).
TKLVisibilityRights KLDateRangeDefaultRights();
// The entries offered, in list order: "Alle anzeigen", "Arbeitsgruppenleiter",
// "Arbeitsgruppen", "Projektleiter", "Vorgesetzter" where the user holds the
// right and the duty, and "Nur Eigene" always.
QList<TKLDateRangeVisibilityEntry> KLDateRangeVisibilityEntries(const TKLVisibilityRights &rights,
                                                                const TKLVisibilityEnv &env);

// ---- the state kept per user (section = the edit's GUID)

// Indices of the lists as they are stored: -1 where nothing is selected.
struct TKLDateRangeStored {
    int visibilityIndex = 0;
    int rangeIndex = kldrAll;
    int monthIndex = 0;   // 0 = January
    int year = 2000;
    int week = 1;
    TDateTime from = 0;
    TDateTime till = 0;
    bool operator==(const TKLDateRangeStored &) const = default;
};
// Reads the section over the defaults: "Visibilitymode", "Range", and for a
// kind other than free "Month", "Year", "Week", for the free kind "DateFrom"
// and "DateTill". Values outside their lists or fields keep the default.
// Nothing happens without a section.
void KLReadDateRangeSettings(const QString &section, TKLDateRangeStored &stored, int visibilityCount,
                             int rangeCount);
// Writes the same keys.
void KLWriteDateRangeSettings(const QString &section, const TKLDateRangeStored &stored);

// ---- the date-filter combo

using TqvKLDateRangeComboDropdownItems = TEnumSet<TqvKLTreeFilterDate>;
// All, today, yesterday, this and last week, this and last month, this and
// last year, free input.
TqvKLDateRangeComboDropdownItems KLDefaultDateRangeComboItems();
// The ranges of the import dialogs' date filters: the default ones and the
// last 3, 7, 14, 21 and 30 days.
TqvKLDateRangeComboDropdownItems KLImportDateRangeComboItems();
// The caption of a preset ("< Alles >", "Heute", ..., "Freie Eingabe").
QString KLDateRangeComboCaption(TqvKLTreeFilterDate filter);
// The presets of the set in their order.
QList<TqvKLTreeFilterDate> KLDateRangeComboPresets(const TqvKLDateRangeComboDropdownItems &items);

} // namespace kl
