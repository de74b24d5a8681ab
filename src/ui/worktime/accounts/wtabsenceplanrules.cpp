/*
 * Turns a week, month or year into day columns and works out what the absence plan shows and
 * permits for each employee and day. A row carries one record per day, counted from 1, while
 * period indexes count from 0, so most code here goes from index i to Absences[i + 1]. The records
 * are first reset with the employee's day facts and open requests, then the stored absences are
 * placed on them, and only then can sums, texts, colours, hints and the export be derived. The
 * decisions on clicks, overwriting and menu commands work on state handed in by the caller and
 * report a result without writing anything. Reading a request's approver is the one step that
 * queries the database itself.
 */
#include "wtabsenceplanrules.h"

#include "wtlistcommandrules.h"

#include "wtmasterlist.h"

#include "datefunc.h"
#include "kl_exportdataset.h"
#include "guidkeys.h"
#include "kladquery.h"
#include "kl_sysutils.h"
#include "timetexts.h"
#include "wtabsences.h"
#include "wtstampbooking.h"
#include "wtvacationrequests.h"
#include "wtworkflowrights.h"
#include "wtworkmodels.h"

#include <algorithm>
#include <cmath>

namespace kl {

using enum absenceplan::TqvWTTreeAbsencesTeamPopupmenuCommand;

TqvWTTreeAbsencesTeamOptionsExt WTAbsencePlanDefaultOptions()
{
    return {wtoeabtShowWeekends,  wtoeabtShowPersNumbers, wtoeabtShowHours,
            wtoeabtShowUsername,  wtoeabtShowButtonToday, wtoeabtShowVacationRequests};
}

// ---- period and day columns

int TWTAbsencePlanPeriod::DayCount() const
{
    // A month has 31 columns whatever its length, so the column layout does not change from month
    // to month. The surplus columns exist but have no date, see DayDate.
    switch (mode) {
    case wtabtvmWeek: return 7;
    case wtabtvmMonth: return 31;
    case wtabtvmYear: break;
    }
    return kWTAbsencePlanYearDays;
}

// Date of a column index counted from 0, or 0 when the column has none. Callers use that 0 as the
// mark of an empty column, so it must be tested before the date is used.
TDateTime TWTAbsencePlanPeriod::DayDate(int index) const
{
    if (index < 0 || index >= DayCount() || DayNumberOf(from) <= 0)
        return 0;
    // In February 2023 the indexes 28 to 30 lie inside the 31 columns but past the month's end, so
    // they get no date instead of running on into March.
    if (mode == wtabtvmMonth && index >= DaysInAMonth(year, month))
        return 0;
    return TDateTime(double(DayNumberOf(from) + index));
}

// Reverse of DayDate: -1 means the day is not in the view.
int TWTAbsencePlanPeriod::IndexOf(TDateTime day) const
{
    if (DayNumberOf(from) <= 0)
        return -1;
    const qint64 index = DayNumberOf(day) - DayNumberOf(from);
    // The range test alone is not enough in a short month. For April, 1 May has index 30, which is
    // below 31, and it is DayDate returning 0 that rejects it.
    if (index < 0 || index >= DayCount() || DayDate(int(index)) == 0)
        return -1;
    return int(index);
}

// Month and week are both brought into range and kept in the result whatever the mode, so month 13
// becomes 12 and week 53 of a year with 52 weeks becomes 52. The year is taken as given. Only the
// mode decides which of them sets from and till.
TWTAbsencePlanPeriod WTAbsencePlanPeriod(TqvWTTreeAbsencesTeamViewMode mode, int year, int month, int week)
{
    TWTAbsencePlanPeriod p;
    p.mode = mode;
    p.year = year;
    p.month = std::clamp(month, 1, 12);
    p.week = std::clamp(week, 1, IsoWeeksInYear(year));
    switch (mode) {
    case wtabtvmWeek:
        p.from = KLWeekStartDate(year, p.week);
        p.till = KLWeekEndDate(year, p.week);
        break;
    case wtabtvmMonth:
        p.from = EncodeDate(year, p.month, 1);
        p.till = EncodeDate(year, p.month, DaysInAMonth(year, p.month));
        break;
    case wtabtvmYear:
        p.from = EncodeDate(year, 1, 1);
        p.till = EncodeDate(year, 12, 31);
        break;
    }
    return p;
}

void WTAbsencePlanWeekOf(TDateTime day, int &year, int &week)
{
    const auto isoWeek = [](TDateTime d, int &y, int &w) {
        w = WTIsoWeekNumber(d);
        // the ISO year is that of the week's Thursday
        y = YearOf(TDateTime(double(DayNumberOf(d) - WTIsoDayOfWeek(d) + 4)));
    };
    // Year and week are returned together because they can differ from the calendar year. For
    // Friday, 1 January 2021 the weekday is 5, the week's Thursday is 31 December 2020, and the
    // result is week 53 of 2020.
    isoWeek(day, year, week);
    // weeks from Sunday: a Sunday begins the next week
    if (DayNumberOf(day) > DayNumberOf(KLWeekEndDate(year, week)))
        isoWeek(TDateTime(double(DayNumberOf(day) + 1)), year, week);
}

bool WTAbsencePlanIsWeekend(TDateTime day)
{
    // DayOfWeek counts from 1 for Sunday to 7 for Saturday, unlike the ISO weekday used in
    // WTAbsencePlanWeekOf, which counts from Monday.
    const int weekday = DayOfWeek(day);
    return weekday == 1 || weekday == 7;
}

TWTAbsencePlanDayColumn WTAbsencePlanDayColumnOf(const TWTAbsencePlanPeriod &period, int index, bool showWeekends)
{
    TWTAbsencePlanDayColumn c;
    const TDateTime day = period.DayDate(index);
    c.width = period.mode == wtabtvmWeek ? 70 : 45;
    // A column without a date gets its width only; caption and visibility stay at the defaults of
    // the struct.
    if (day == 0)
        return c;
    switch (period.mode) {
    case wtabtvmMonth:
        c.caption = FormatDateTime(QStringLiteral("ddd"), day) + u'\n' + FormatDateTime(QStringLiteral("dd"), day) +
                    u'.';
        break;
    case wtabtvmYear: c.caption = FormatDateTime(QStringLiteral("dd.mm."), day); break;
    case wtabtvmWeek: c.caption = FormatDateTime(QStringLiteral("ddd. dd.mm."), day); break;
    }
    c.visible = showWeekends || !WTAbsencePlanIsWeekend(day);
    return c;
}

// ---- the day records of a row

void TWTAbsencePlanRequestIndex::Build(const TWTVacationRequests &requests)
{
    // The index keeps plain pointers into the request list and owns nothing. The list must
    // therefore outlive it, and Build has to run again whenever requests are added, removed or
    // reloaded. Keys are stored in upper case and looked up the same way, so the spelling of a
    // user key does not matter.
    m_byUser.clear();
    for (const auto &r : requests.vacationrequests)
        m_byUser[r->user_nr.toUpper()].push_back(r.get());
}

// Returns nullptr, not an empty list, for an employee without requests. The pointer refers into
// the index and is void after the next Build.
const std::vector<const TWTVacationRequest *> *TWTAbsencePlanRequestIndex::ForUser(const QString &user_nr) const
{
    const auto found = m_byUser.constFind(user_nr.toUpper());
    return found == m_byUser.constEnd() ? nullptr : &*found;
}

// When requests overlap, the first one in list order wins, the same order markRequest follows.
// Unlike there, weekends and holidays are not excluded here.
const TWTVacationRequest *TWTAbsencePlanRequestIndex::Find(const QString &user_nr, TDateTime day) const
{
    if (const auto *requests = ForUser(user_nr))
        for (const TWTVacationRequest *r : *requests)
            if (r->Covers(day))
                return r;
    return nullptr;
}

namespace {

// An open request is marked on working days that are no weekend and no full holiday.
void markRequest(TAbsenceDayRec &d, const std::vector<const TWTVacationRequest *> *requests)
{
    // All request fields are reset before any early return, so a record used for another period or
    // employee cannot keep an old request. The null test on the key only saves an assignment.
    d.isvacationrequest = false;
    if (!d.vacationrequest_nr.isNull())
        d.vacationrequest_nr = QString();
    d.vacationrequestapprovementstate = wtasRequested;
    d.isvacationrequesthalfday_begin = false;
    // A half holiday still has working time, so a request is marked on it; a full holiday is left
    // out.
    if (!requests || !d.isworkday || d.isweekend || (d.isholiday && !d.isholidayhalfday))
        return;
    const TWTVacationRequest *r = nullptr;
    for (const TWTVacationRequest *candidate : *requests)
        if (candidate->Covers(d.itemdate)) {
            r = candidate;
            break;
        }
    if (!r)
        return;
    d.isvacationrequest = true;
    d.vacationrequest_nr = r->vacationrequest_nr;
    d.vacationrequestapprovementstate = r->approvementstate;
    // Only the request's first day can begin at half. A request from 5 to 9 May with halfday_begin
    // gets the flag on the 5th and on no other day.
    d.isvacationrequesthalfday_begin = r->halfday_begin && DayNumberOf(r->date_begin) == DayNumberOf(d.itemdate);
}

bool isHolidayType(const QString &absencetype_nr)
{
    return absencetype_nr.compare(kWTAbsencetypeHoliday, Qt::CaseInsensitive) == 0 ||
           absencetype_nr.compare(kWTAbsencetypeHolidayHalf, Qt::CaseInsensitive) == 0;
}

} // namespace

void WTAbsencePlanInitDays(TAbsenceTeamRec &row, const TWTAbsencePlanPeriod &period,
                           const std::vector<TWTEmployeeDay> &days, const TWTAbsencePlanDaySetup &setup)
{
    // Rows are many and their records fat: one pass, and a string is only
    // assigned when it is not the same one already.
    const auto take = [](QString &to, const QString &from) {
        if (!to.isSharedWith(from))
            to = from;
    };
    // days is read by position: entry 0 belongs to the first day of the period. The call wipes
    // absences placed earlier, so it has to come before WTAbsencePlanPlaceRecord.
    const int count = period.DayCount();
    // the days of the view that have a date (a month may end before the 31st)
    int dated = 0;
    // Counting stops at the first column without a date. April gives 30, and a period without a
    // valid start gives 0, which leaves the whole row undated.
    while (dated < count && period.DayDate(dated) != 0)
        ++dated;
    const double from = double(DayNumberOf(period.from));
    const TWTEmployeeDay none;
    // the employee's open requests, found once for the row
    const std::vector<const TWTVacationRequest *> *requests =
        setup.showRequests && setup.requests ? setup.requests->ForUser(row.user_nr) : nullptr;
    // The weekday is carried along instead of being computed for each record. If the period starts
    // on a Wednesday (4), record 4 has 7 for Saturday and record 5 wraps round to 1 for Sunday.
    int weekday = DayOfWeek(period.from);   // 1 Sunday .. 7 Saturday
    // All 366 records are gone through even for a week view, because the row may have shown a
    // longer period before. Records past the dated days lose their date, and that makes the other
    // functions ignore them.
    for (int n = 1; n <= 366; ++n, weekday = weekday % 7 + 1) {
        TAbsenceDayRec &d = row.Absences[n];
        // a row used before: its absences and hours go
        // (the copy of the type stays: without a type key nothing reads it)
        if (!d.absenceday_nr.isEmpty() || !d.absencetype_nr.isEmpty() || !d.absenceblock_nr.isEmpty()) {
            d.absenceday_nr = d.absenceblock_nr = d.absencetype_nr = d.absencetext = QString();
            d.isabsencehalfday = false;
        }
        d.hours = 0;
        d.daytime = 0;
        d.actualworkhours = 0;
        const int i = n - 1;
        d.itemdate = i < dated ? TDateTime(from + i) : TDateTime(0);
        // The list of employee days may be shorter than the period. A day beyond its end keeps its
        // date but takes its facts from the default-constructed entry.
        const bool known = d.itemdate != 0 && size_t(i) < days.size();
        const TWTEmployeeDay &f = known ? days[size_t(i)] : none;
        take(d.user_nr, row.user_nr);
        d.isholiday = f.holiday;
        d.isholidayhalfday = f.holidayHalfday;
        take(d.holidayname, f.holidayname);
        d.isworkday = f.workday;
        d.isworkdayfixed = f.workdayFixed;
        d.isworkdayvariable = f.workdayVariable;
        // A day model is named only on working days. Otherwise the string of the shared empty
        // entry is taken, so that repeated resets do not assign it again.
        take(d.daymodelname, f.workday ? f.daymodelshortcut : none.daymodelshortcut);
        d.isweekend = d.itemdate != 0 && (weekday == 1 || weekday == 7);
        d.hasnoemployment = d.itemdate != 0 && !f.employed;
        // Has to stay last: it reads the date and the workday, weekend and holiday flags set
        // above.
        markRequest(d, requests);
    }
}

bool WTAbsencePlanPlaceRecord(TAbsenceTeamRec &row, const TWTAbsencePlanPeriod &period,
                              const TWTAbsencePlanRecord &record, const TWTAbsencetypeRec &type)
{
    // A record outside the period is refused with false and leaves the row untouched. Two records
    // for the same day do not add up; the one placed later replaces the first.
    const int index = period.IndexOf(record.itemdate);
    if (index < 0)
        return false;
    TAbsenceDayRec &d = row.Absences[index + 1];
    if (!d.user_nr.isSharedWith(row.user_nr))
        d.user_nr = row.user_nr;
    d.absenceday_nr = record.absenceday_nr;
    d.absenceblock_nr = record.absenceblock_nr;
    d.absencetype_nr = record.absencetype_nr;
    d.itemdate = DateOf(record.itemdate);
    d.hours = record.hours;
    d.daytime = record.daytime;
    d.absencetext = type.shortcut;
    // the same cached type copies nothing again
    if (!d.absencetype.absencetype_nr.isSharedWith(type.absencetype_nr))
        d.absencetype = type;
    d.isabsencehalfday = type.halfday;
    // An absence of a holiday type makes the day a holiday even if the employee's day facts did
    // not. The flag is only ever switched on here, so a holiday already known stays one under any
    // other type.
    if (!d.isholiday)
        d.isholiday = isHolidayType(record.absencetype_nr);
    return true;
}

// Maps a grid column to its record: the first day column leads to Absences[1]. Columns before it
// and after the last day give nullptr. A surplus month column does return a record, but one with
// date 0, so callers need both tests.
TAbsenceDayRec *WTAbsencePlanDayOfColumn(TAbsenceTeamRec &row, const TWTAbsencePlanPeriod &period, int column)
{
    const int index = column - kWTAbsencePlanFirstDayColumn;
    return index < 0 || index >= period.DayCount() ? nullptr : &row.Absences[index + 1];
}

// Same mapping for a row that is only read; the two versions must be changed together.
const TAbsenceDayRec *WTAbsencePlanDayOfColumn(const TAbsenceTeamRec &row, const TWTAbsencePlanPeriod &period,
                                               int column)
{
    const int index = column - kWTAbsencePlanFirstDayColumn;
    return index < 0 || index >= period.DayCount() ? nullptr : &row.Absences[index + 1];
}

void WTAbsencePlanSetDayType(TAbsenceDayRec &day, const QString &absenceday_nr, const TWTAbsencetypeRec &type,
                             bool clearHours)
{
    // The day key decides the direction: with a key the type is set, with an empty key the absence
    // is removed and type is not used. The row's sums are not touched, so
    // WTAbsencePlanRecalcTotals has to follow if they are shown.
    if (!absenceday_nr.isEmpty()) {
        // a new day row belongs to no block; a changed one keeps its own
        if (!KLSameKey(day.absenceday_nr, absenceday_nr))
            day.absenceblock_nr.clear();
        // Assigned after the comparison above, which still needs the old key.
        day.absenceday_nr = absenceday_nr;
        day.absencetype_nr = type.absencetype_nr;
        day.absencetext = type.absencetypename;
        day.absencetype = type;
        day.isabsencehalfday = type.halfday;
        return;
    }
    day.absenceday_nr.clear();
    day.absenceblock_nr.clear();
    day.absencetype_nr.clear();
    day.absencetext.clear();
    day.absencetype = TWTAbsencetypeRec{};
    day.isabsencehalfday = false;
    if (clearHours && !(day.actualworkhours <= 0))
        day.actualworkhours = 0;
}

// ---- totals, texts, colours, hints

void WTAbsencePlanRecalcTotals(TAbsenceTeamRec &row, const TWTAbsencePlanPeriod &period, bool showWeekends)
{
    // The sums start from zero on every call, so it can be repeated after each change. Two full
    // vacation days and a half one give 2.5.
    row.rowsumvacation = 0;
    row.rowsumsick = 0;
    const int count = period.DayCount();
    for (int i = 0; i < count; ++i) {
        const TAbsenceDayRec &d = row.Absences[i + 1];
        // Weekend days count only while their columns are shown, so the sums agree with the
        // visible cells. Switching the weekend option therefore calls for a new calculation.
        if (d.itemdate == 0 || d.absencetype_nr.isEmpty() || (!showWeekends && d.isweekend))
            continue;
        const double value = d.isabsencehalfday ? 0.5 : 1.0;
        if (d.absencetype.category == wtatcVacation) {
            // In the year view vacation on a holiday is not counted, while week and month views
            // count it. Sick days are counted on holidays in every view.
            if (period.mode != wtabtvmYear || !d.isholiday)
                row.rowsumvacation += value;
        } else if (d.absencetype.category == wtatcSick) {
            row.rowsumsick += value;
        }
    }
}

QString WTAbsencePlanTotalText(double days)
{
    return FloatToStr(days);
}

QString WTAbsencePlanDayText(const TAbsenceDayRec &day, const TWTAbsencePlanTextOptions &options)
{
    // The cell shows the first text that applies: the shortcut of the absence, then an open
    // request, then the holiday mark, then the hours worked. Each later step runs only if the text
    // is still empty.
    QString text = day.absencetype_nr.isEmpty() ? QString() : day.absencetype.shortcut;
    static const QString half = QStringLiteral("½");
    // Gives [UA], or [½UA] on a first day that begins at half.
    if (text.isEmpty() && options.showRequests && day.isvacationrequest)
        text = u'[' + (day.isvacationrequesthalfday_begin ? half : QString()) + QStringLiteral("UA]");
    if (text.isEmpty() && (day.isholiday || isHolidayType(day.absencetype_nr)))
        text = u'F' + (day.isholidayhalfday ? half : QString());
    // Adds the half mark only where the text does not have it yet: U becomes U½, while a shortcut
    // that already contains ½ stays as it is.
    if (day.isabsencehalfday && !text.contains(half))
        text += half;
    if (text.isEmpty() && options.showHours && day.itemdate != 0 && day.actualworkhours > 0)
        text = FormatFixed(day.actualworkhours, 2);
    // An empty day yields a single blank, never an empty string; the export trims it away again.
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

QString WTAbsencePlanCellText(const TAbsenceTeamRec &row, const TWTAbsencePlanPeriod &period, int column,
                              const TWTAbsencePlanTextOptions &options)
{
    // Only absence rows have cell texts; other node types and columns outside the plan give an
    // empty string.
    if (row.Nodetype != ntabtAbsence)
        return QString();
    switch (column) {
    case wapcUsername: return row.username;
    case wapcVacation: return WTAbsencePlanTotalText(row.rowsumvacation);
    case wapcSick: return WTAbsencePlanTotalText(row.rowsumsick);
    default: break;
    }
    const TAbsenceDayRec *day = WTAbsencePlanDayOfColumn(row, period, column);
    return day ? WTAbsencePlanDayText(*day, options) : QString();
}

// Collects the colour layers of a day in a fixed sequence, each with its own alpha. The caller
// gets them in the order they are added here, so moving a block changes that order.
std::vector<TWTAbsencePlanLayer> WTAbsencePlanCellLayers(const TAbsenceDayRec &day,
                                                         const TWTAbsencePlanPaintInput &in)
{
    std::vector<TWTAbsencePlanLayer> layers;
    // The colour lookup may be left unset. It then yields kWTNoColor, which add drops, so a type
    // without a colour produces no layer.
    const auto typeColor = [&](const QString &type) -> TColor {
        return in.typeColor ? in.typeColor(type) : TColor(kWTNoColor);
    };
    const auto add = [&](TColor color, quint8 alpha) {
        if (color != kWTNoColor)
            layers.push_back({color, alpha});
    };
    if (day.itemdate == 0)
        return layers;
    if (day.hasnoemployment)
        add(0xC0C0C0, 20);
    const int weekday = DayOfWeek(day.itemdate);
    // With weekends shown, Saturday and Sunday are tinted. With weekends hidden, the Monday is
    // tinted instead in month and year view, as it is the column that follows the gap; the week
    // view gets no tint.
    if (in.showWeekends ? (weekday == 1 || weekday == 7) : (in.mode != wtabtvmWeek && weekday == 2))
        add(0xBCB3AF, 100);
    if (DayNumberOf(day.itemdate) == DayNumberOf(in.today))
        add(0x00FFFF, 20);
    // At most one of the three applies: an absence hides a request, and a request hides a holiday.
    // An absence whose type has no colour still blocks the other two.
    if (!day.absencetype_nr.isEmpty())
        add(typeColor(day.absencetype_nr), 255);
    else if (in.showRequests && day.isvacationrequest)
        add(typeColor(kWTAbsencetypeVacation.toString()), 128);
    else if (day.isholiday)
        add(typeColor(kWTAbsencetypeHoliday.toString()), 255);
    if (day.isworkday && !day.isholiday)
        add(0xCEDAE4, 100);
    return layers;
}

TWTAbsencePlanTextStyle WTAbsencePlanTextStyleOf(const TAbsenceDayRec &day, bool requestsActive)
{
    TWTAbsencePlanTextStyle s;
    s.grey = day.hasnoemployment;
    // The state alone would not do, because markRequest also fills it on days without a request.
    s.strikeOut = requestsActive && day.isvacationrequest && day.vacationrequestapprovementstate == wtasRejected;
    s.smaller = KLSameKey(day.absencetype_nr, kWTAbsencetypeShortworkHalf.toString());
    return s;
}

QString WTAbsencePlanHint(const TAbsenceTeamRec &row, const TWTAbsencePlanPeriod &period, int column)
{
    if (row.Nodetype != ntabtAbsence)
        return QString();
    if (column == wapcUsername)
        return row.username;
    const TAbsenceDayRec *d = WTAbsencePlanDayOfColumn(row, period, column);
    if (!d || d->itemdate == 0)
        return QString();
    static const QString half = QStringLiteral("½");
    QStringList parts;
    // The date comes first and every further fact is a part of its own, added only when it
    // applies. The parts are joined with blank lines at the end, so the order here is the order in
    // the hint.
    parts << FormatDateTime(QStringLiteral("dddd dd.mm.yyyy"), d->itemdate);
    if (!d->absencetype_nr.isEmpty())
        parts << d->absencetype.absencetypename + (d->isabsencehalfday ? QStringLiteral(" (½ Tag)") : QString());
    if (d->isholiday && !d->holidayname.isEmpty())
        parts << QStringLiteral("Feiertag") + (d->isholidayhalfday ? half : QString()) + QStringLiteral(": ") +
                     d->holidayname;
    if (d->actualworkhours > 0)
        parts << QStringLiteral("Ist-Zeit: ") + FormatDuration(d->actualworkhours);
    if (!d->isworkday || d->isholiday) {
        parts << QStringLiteral("Kein Arbeitstag");
    } else {
        QString workday = QStringLiteral("Arbeitstag");
        if (!d->isworkdayfixed)
            workday += QStringLiteral(" (Variabel)");
        if (!d->daymodelname.isEmpty())
            workday += QStringLiteral(": ") + d->daymodelname;
        parts << workday;
    }
    if (d->isweekend)
        parts << QStringLiteral("Wochenende");
    if (d->isvacationrequest)
        parts << QStringLiteral("Urlaubsantrag") + (d->isvacationrequesthalfday_begin ? half : QString());
    if (d->hasnoemployment)
        parts << QStringLiteral("Keine Beschäftigung vorhanden");
    return WTShortenedHint(parts.join(QStringLiteral("\n\n")));
}

int WTAbsencePlanCompare(const TAbsenceTeamRec &a, const TAbsenceTeamRec &b, int column)
{
    switch (column) {
    case wapcUsername: return QString::localeAwareCompare(a.username, b.username);
    case wapcVacation: return int(a.rowsumvacation - b.rowsumvacation);
    case wapcSick: return int(a.rowsumsick - b.rowsumsick);
    default: return 0;
    }
}

std::unique_ptr<TKLExportRows> WTAbsencePlanExportRows(const std::vector<const TAbsenceTeamRec *> &rows,
                                                       const TWTAbsencePlanPeriod &period, bool showWeekends,
                                                       const TWTAbsencePlanTextOptions &options, bool withUsername,
                                                       std::vector<TWTAbsencePlanExportColumn> &columns)
{
    auto out = std::make_unique<TKLExportRows>();
    columns.clear();
    // Fields and columns are two lists: the rows carry every field, while columns names those to
    // be written, with title and width. Leaving out the user name drops only its column; the field
    // stays, so the positions of the values do not shift.
    out->AddField(QStringLiteral("user_nr"), QMetaType::QString);
    out->AddField(QStringLiteral("persnr"), QMetaType::Int);
    out->AddField(QStringLiteral("USERNAME"), QMetaType::QString);
    if (withUsername)
        columns.push_back({QStringLiteral("USERNAME"), QStringLiteral("Mitarbeiter"), 15});
    out->AddField(QStringLiteral("VACATION"), QMetaType::Double);
    out->AddField(QStringLiteral("SICK"), QMetaType::Double);
    columns.push_back({QStringLiteral("VACATION"), QStringLiteral("Urlaub"), 6});
    columns.push_back({QStringLiteral("SICK"), QStringLiteral("Krank"), 6});
    std::vector<int> days;
    for (int i = 0; i < period.DayCount(); ++i) {
        const TWTAbsencePlanDayColumn column = WTAbsencePlanDayColumnOf(period, i, showWeekends);
        if (!column.visible)
            continue;
        // The number is the day's place in the period, not in the output, so hidden weekends leave
        // gaps. June 2024 begins on a Saturday, and without weekends its first field is DAY3.
        const QString field = QStringLiteral("DAY%1").arg(i + 1);
        out->AddField(field, QMetaType::QString);
        columns.push_back({field, FormatDateTime(QStringLiteral("dd.mm."), period.DayDate(i)), 6});
        days.push_back(i);
    }
    for (const TAbsenceTeamRec *row : rows) {
        // The values must follow the order of the AddField calls above, with the days in the order
        // collected in days. Every pointer in rows must point to a row.
        QVariantList values{row->user_nr, row->persnr, row->username, row->rowsumvacation, row->rowsumsick};
        for (int i : days)
            values << WTAbsencePlanDayText(row->Absences[i + 1], options).trimmed();
        out->AddRow(values);
    }
    return out;
}

QString WTAbsencePlanPeriodText(const TWTAbsencePlanPeriod &p)
{
    const QString range = DateToStr(p.from) + QStringLiteral(" - ") + DateToStr(p.till);
    switch (p.mode) {
    case wtabtvmYear: return FormatDateTime(QStringLiteral("yyyy"), p.from);
    case wtabtvmMonth: return FormatDateTime(QStringLiteral("mmmm yyyy"), p.from) + QStringLiteral(": ") + range;
    case wtabtvmWeek: break;
    }
    // Week 5 of 2024 reads KW05/2024 followed by the date range. The month text also has the
    // range; the year stands alone.
    return QStringLiteral("KW%1/%2: %3").arg(p.week, 2, 10, QLatin1Char('0')).arg(p.year).arg(range);
}

// ---- a click or Space on a day

TWTAbsencePlanToggle WTAbsencePlanToggleDecision(const TWTAbsencePlanToggleInput &in)
{
    TWTAbsencePlanToggle out;
    // These cases end without a message: the result goes back unchanged and the click has no
    // effect. Create or edit right is needed even for a removal, which asks for the delete right
    // in addition further down.
    if (in.readOnly || !(in.rightCreate || in.rightEdit) || !in.day || in.day->itemdate == 0)
        return out;
    const TAbsenceDayRec &day = *in.day;
    const auto refuse = [&out](const QString &message) {
        out.message = message;
        out.caption = QStringLiteral("Information");
        return out;
    };
    // From here a refusal explains itself. The checks go from employment to work model to
    // permitted date, and the user sees only the first one that fails.
    if (!in.employment)
        return refuse(QStringLiteral("Es konnte keine gültige Beschäftigung für den %1 für den Mitarbeiter \"%2\" "
                                     "gefunden werden.")
                          .arg(DateToStr(day.itemdate), in.username));
    if (!in.weekModel)
        return refuse(
            QStringLiteral("Dem Mitarbeiter \"%1\" wurde noch kein Arbeitszeitmodell zugeordnet.").arg(in.username));
    if (!in.dateAllowed)
        return refuse(in.rangeMessage);
    const bool fullHoliday = day.isholiday && !day.isholidayhalfday;
    // A type is set if it differs from the one present and the day is a working day, half holidays
    // included. Everything else falls through to removal, so clicking a day that already has the
    // chosen type takes the absence off again.
    if (IsGUIDSet(in.chosenType) && !KLSameKey(day.absencetype_nr, in.chosenType) && day.isworkday && !fullHoliday) {
        out.action = TWTAbsencePlanToggleAction::Set;
        return out;
    }
    // Without a stored day row there is nothing to remove, so the missing delete right is not
    // reported either.
    if (day.absenceday_nr.isEmpty())
        return out;
    if (!in.rightDelete) {
        out.message = QStringLiteral("Ihnen fehlt das Recht \"Abwesenheit löschen\".");
        out.caption = QString::fromUtf16(kWTWorkflowRefusedCaption);
        return out;
    }
    out.action = TWTAbsencePlanToggleAction::Remove;
    return out;
}

// ---- setting one type on the selected rows

TWTAbsencePlanSetStep WTAbsencePlanSetTypeStep(const TAbsenceDayRec &day, const QString &newType,
                                               const QString &confirmedType)
{
    if (day.itemdate == 0)
        return TWTAbsencePlanSetStep::Skip;
    // Unset keys of either kind are turned into an empty string, so the tests below can rely on
    // isEmpty.
    const QString oldType = IsGUIDSet(day.absencetype_nr) ? day.absencetype_nr : QString();
    const QString wanted = IsGUIDSet(newType) ? newType : QString();
    if (KLSameKey(oldType, wanted))
        return TWTAbsencePlanSetStep::Skip;
    // Asks only when one real type would replace another. Clearing a day and overwriting a holiday
    // type go ahead without a question, and so does an old type equal to confirmedType, which lets
    // one answer cover further days with the same type.
    if (!oldType.isEmpty() && !wanted.isEmpty() && !KLSameKey(oldType, confirmedType) && !isHolidayType(oldType))
        return TWTAbsencePlanSetStep::Ask;
    return TWTAbsencePlanSetStep::Write;
}

QString WTAbsencePlanOverwriteQuestion(TDateTime day, const QString &oldName, const QString &newName)
{
    // The three texts are inserted in one arg call, so a percent sign with a digit in a type name
    // is not taken for another placeholder.
    return QStringLiteral("Für den %1 ist bereits die Abwesenheit \"%2\" gesetzt.\r\n\r\nWollen Sie diese wirklich mit "
                          "\"%3\" überschreiben?")
        .arg(DateToStr(day), oldName, newName);
}

// ---- command rules

namespace {

const TWTAbsencePlanRequestCommand &requestCommand(const TWTAbsencePlanCommandState &s, int command)
{
    // The command's distance from pmcabtVacationrequestApprove is the array index. The four
    // commands that reach this must stay consecutive in the enum, with approve first, and in the
    // order of requestCommands.
    return s.requestCommands[command - pmcabtVacationrequestApprove];
}

bool newAllowed(const TWTAbsencePlanCommandState &s)
{
    // A new entry needs something to belong to: a focused row, a set master, or a list that may be
    // shown without one.
    return !s.disabledNew && !s.readOnly && (s.focusedRow || s.masterSet || s.displayWithoutMaster);
}

} // namespace

bool WTAbsencePlanCheckEnabled(const TWTAbsencePlanCommandState &s, int command)
{
    // A disabled tree switches off every command, including those that would reach the default
    // below, which are otherwise always enabled.
    if (!s.treeEnabled)
        return false;
    switch (command) {
    case pmcabtNewBlock:
    case pmcabtNewOpenPopupmenu:
        return s.rightCreate && newAllowed(s);
    case pmcabtEditBlock:
        // The edit right counts here, while WTAbsencePlanCheckVisible hands the view right to the
        // same list rule.
        return WTListEditVisible(s, s.rightEdit) && s.focusedRow;
    case pmcabtDeleteBlock:
        return WTListDeleteVisible(s) && s.focusedRow;
    case pmcabtNewVacationrequest: return s.rightCreateRequest && newAllowed(s);
    case pmcabtNewSickNote:
    case pmcabtNewVacationblock: return s.rightCreate && newAllowed(s);
    case pmcabtPrint: return WTListPrintEnabled(s, s.employeeRows > 0);
    case pmcabtExportToExcel: return s.employeeRows > 0 && s.rightExport;
    case pmcabtOpenUser: return s.focusedUser;
    case pmcabtOpenVacationAccount: return s.focusedUser && s.rightViewVacationAccount;
    case pmcabtVacationrequestApprove:
    case pmcabtVacationrequestReject:
    case pmcabtVacationrequestFeedbackRequired:
    case pmcabtVacationrequestRetract:
        return s.requestsActive && !s.readOnly && s.dayHasRequest && requestCommand(s, command).enabled;
    case pmcabtVacationrequestOpen: return s.requestsActive && s.dayHasRequest && s.rightViewRequest;
    default: return true;
    }
}

bool WTAbsencePlanCheckVisible(const TWTAbsencePlanCommandState &s, int command)
{
    // A button hidden by configuration stays hidden whatever the rights say, so this test comes
    // before all others.
    if (s.hiddenButtons.count(command))
        return false;
    switch (command) {
    case pmcabtNewBlock:
    case pmcabtNewOpenPopupmenu: return WTListNewVisible(s);
    case pmcabtEditBlock: return WTListEditVisible(s, s.rightView);
    case pmcabtDeleteBlock: return WTListDeleteVisible(s);
    case pmcabtNewVacationrequest: return s.rightCreateRequest && !s.readOnly;
    case pmcabtNewSickNote:
    case pmcabtNewVacationblock:
    case pmcabtEditModeToggle: return s.rightCreate && !s.readOnly;
    case pmcabtPrint: return WTListPrintVisible(s);
    case pmcabtRefresh: return s.showButtonRefresh;
    case pmcabtExportToExcel: return s.rightExport && s.useExcel && !s.disabledExport;
    case pmcabtOpenVacationAccount: return s.rightViewVacationAccount;
    case pmcabtOpenUser: return s.rightViewUser && !s.singleUser;
    case pmcabtGotoToday: return s.options.contains(wtoeabtShowButtonToday);
    case pmcabtSetChosenAbsencetypeOpenPopupmenu: return s.editMode;
    case pmcabtNewTimestamp: return s.options.contains(wtoeabtShowHours) && s.rightCreateDaytotal && !s.readOnly;
    case pmcabtVacationrequestApprove:
    case pmcabtVacationrequestReject:
    case pmcabtVacationrequestFeedbackRequired:
    case pmcabtVacationrequestRetract:
        return s.requestsActive && !s.readOnly && s.dayHasRequest && requestCommand(s, command).visible;
    // Opening a request stays possible in a read-only list, unlike the four commands above that
    // act on it.
    case pmcabtVacationrequestOpen: return s.requestsActive && s.dayHasRequest && s.rightViewRequest;
    default: return true;
    }
}

std::vector<int> WTAbsencePlanOfferedCommands(const TWTAbsencePlanCommandState &s)
{
    // Builds the list of commands in a fixed order, independently of WTAbsencePlanCheckVisible.
    // Hidden buttons are not looked at here, and the commands for new entries are offered in a
    // read-only list too; those conditions are tested there.
    std::vector<int> offered{pmcabtNewBlock,       pmcabtNewOpenPopupmenu, pmcabtRefresh,
                             pmcabtOptionsOpenPopupmenu, pmcabtEditModeToggle, pmcabtSetChosenAbsencetypeOpenPopupmenu,
                             pmcabtFilterAbsencetypeOpenPopupmenu};
    if (s.rightView && !s.disabledPrint)
        offered.push_back(pmcabtPrint);
    if (s.rightExport && s.useExcel && !s.disabledExport)
        offered.push_back(pmcabtExportToExcel);
    if (s.rightCreate) {
        offered.push_back(pmcabtNewSickNote);
        offered.push_back(pmcabtNewVacationblock);
    }
    // the edit and delete buttons as every list offers them: with the right, not read-only
    if (!s.readOnly && s.rightView && !s.disabledEdit)
        offered.push_back(pmcabtEditBlock);
    if (!s.readOnly && s.rightDelete && !s.disabledDelete)
        offered.push_back(pmcabtDeleteBlock);
    if (s.rightCreateRequest)
        offered.push_back(pmcabtNewVacationrequest);
    if (s.options.contains(wtoeabtShowButtonToday))
        offered.push_back(pmcabtGotoToday);
    return offered;
}

QString WTAbsencePlanRequestApprover(const QString &vacationrequest_nr)
{
    TKLBoundValues values;
    // The key goes into the query as a bound value. If it cannot be bound, the result is an empty
    // string, the same as for a request that is not found, so the caller cannot tell the two
    // apart.
    if (!KLBindKey(values, QStringLiteral("vkey"), vacationrequest_nr, QStringLiteral("Abwesenheitsplan")))
        return QString();
    const auto q = KLDBOpenSQLParams(
        QStringLiteral("select approver_nr from vacationrequests where vacationrequest_nr = :vkey"), values, false);
    q->First();
    return q->Eof() ? QString() : q->Fields(0).AsString().trimmed();
}

} // namespace kl
