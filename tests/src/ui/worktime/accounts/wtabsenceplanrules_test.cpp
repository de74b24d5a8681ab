// The team absence plan without a database: the periods and day columns of
// the views (February's hidden days, the 365 columns of a leap year), the day
// records of a row from the employee's days and the open requests, where a
// read absence lands (nowhere beyond the last column), the totals, the cell
// texts, layers and hints, what a click or Space on a day decides, the steps
// of setting a type on several rows and the command rules.

#include "wtabsenceplanrules.h"

#include "kl_exportdataset.h"
#include "kl_sysutils.h"
#include "wtabsences.h"
#include "wtvacationrequests.h"

#include <gtest/gtest.h>

using namespace kl;
using enum absenceplan::TqvWTTreeAbsencesTeamPopupmenuCommand;

namespace {

const QString kUser = QStringLiteral("{AAAAAAAA-0000-4000-8000-000000000001}");
const QString kUrlaub = QStringLiteral("{3BA9E55A-04F6-41FC-9304-6EFBD6362904}");
const QString kUrlaubHalb = QStringLiteral("{811B6F7B-0F61-46D5-BD37-0757B074158D}");
const QString kKrank = QStringLiteral("{D90A7B19-FD16-4941-8288-0D52EA1CA149}");
const QString kFeiertag = QStringLiteral("{66E368F4-416A-4996-86DA-DBF5831E71AB}");
// As a chosen type this key means "remove the absence". It is not the same as an empty string,
// which in a day record means that the day has no type.
const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// Name and shortcut are read as UTF-8 because they can hold "½". The default color only fills the
// field for types whose color no test looks at.
TWTAbsencetypeRec type(const QString &key, const char *name, const char *shortcut, TWTAbsencetypeCategory category,
                       bool halfday, TColor color = 0x123456)
{
    TWTAbsencetypeRec t;
    t.absencetype_nr = key;
    t.absencetypename = QString::fromUtf8(name);
    t.shortcut = QString::fromUtf8(shortcut);
    t.category = category;
    t.halfday = halfday;
    t.color = TKLNodeColor(color);
    t.active = true;
    return t;
}

// The record is built on the first call and shared by the tests from then on, so it is handed out
// const; the reference stays valid until the program ends.
const TWTAbsencetypeRec &urlaub()
{
    static const TWTAbsencetypeRec t = type(kUrlaub, "Urlaub", "U", wtatcVacation, false, 0xCC9900);
    return t;
}
const TWTAbsencetypeRec &urlaubHalb()
{
    static const TWTAbsencetypeRec t = type(kUrlaubHalb, "Urlaub ½", "U½", wtatcVacation, true, 0xCC9900);
    return t;
}
const TWTAbsencetypeRec &krank()
{
    static const TWTAbsencetypeRec t = type(kKrank, "Krank", "K", wtatcSick, false, 0x7060BF);
    return t;
}

TDateTime planDay(int year, int month, int d)
{
    return EncodeDate(year, month, d);
}

// Monday to Friday are working days of a fixed model "N"; the given days are holidays.
std::vector<TWTEmployeeDay> weekdays(const TWTAbsencePlanPeriod &p, const std::map<int, bool> &holidays = {})
{
    // One entry per column of the period, so that entry i belongs to DayDate(i). Columns without a
    // date keep their default entry instead of being left out, which would shift the days behind
    // them.
    std::vector<TWTEmployeeDay> days(size_t(p.DayCount()));
    for (int i = 0; i < p.DayCount(); ++i) {
        const TDateTime d = p.DayDate(i);
        // A date of 0 marks a column without a day, such as 30 February; without this check it
        // would get a weekday and could become a working day.
        if (d == 0)
            continue;
        TWTEmployeeDay &f = days[size_t(i)];
        f.employed = true;
        const int weekday = DayOfWeek(d);
        // DayOfWeek counts from Sunday = 1 to Saturday = 7, so 2 to 6 is Monday to Friday: Tuesday
        // 10 March 2026 gives 3 and is a working day, Saturday 14 March gives 7 and is not.
        f.workday = f.workdayFixed = weekday >= 2 && weekday <= 6;
        f.daymodelshortcut = QStringLiteral("N");
        // The holidays are looked up by the day of the month alone. In a year period {13, false}
        // therefore makes the 13th of every month a holiday, not just the one in March.
        const int dayOfMonth = DecodeDate(d).day;
        if (auto h = holidays.find(dayOfMonth); h != holidays.end()) {
            f.holiday = true;
            f.holidayHalfday = h->second;
            f.holidayname = QStringLiteral("Testfeiertag");
        }
    }
    return days;
}

// Gives a row with its calendar filled in but without absences. Tests place records next and
// recalculate the totals last, since the totals depend on what has been placed.
TAbsenceTeamRec rowOf(const TWTAbsencePlanPeriod &p, const std::map<int, bool> &holidays = {},
                      const TWTAbsencePlanDaySetup &setup = {})
{
    TAbsenceTeamRec row;
    row.user_nr = kUser;
    row.username = QStringLiteral("Erika Muster");
    WTAbsencePlanInitDays(row, p, weekdays(p, holidays), setup);
    return row;
}

// Records that rely on the default key share it, even within one row. That is enough where a test
// looks at types, texts and totals; give a key of its own where the day's identity matters.
TWTAbsencePlanRecord record(TDateTime itemdate, const QString &typeKey, const char *key = "{D0000000-0000-4000-8000-000000000001}")
{
    TWTAbsencePlanRecord r;
    r.absenceday_nr = QString::fromLatin1(key);
    r.absencetype_nr = typeKey;
    r.itemdate = itemdate;
    return r;
}

const TAbsenceDayRec &dayRec(const TAbsenceTeamRec &row, const TWTAbsencePlanPeriod &p, TDateTime d)
{
    // IndexOf counts from 0 and Absences from 1: 12 March in the March view has index 11 and lies
    // in Absences[12]. A day outside the period gives -1 and would read slot 0 without any error,
    // so only pass days of the period.
    return row.Absences[p.IndexOf(d) + 1];
}

} // namespace

// ---- periods and columns

TEST(WTAbsencePlanRules, FebruaryHidesColumns29To31AndTheirDaysHaveNoDate)
{
    // The last two arguments are month and week, and the view mode decides which of them counts;
    // here it is month 2, and the 1 has no effect on the period.
    const TWTAbsencePlanPeriod p = WTAbsencePlanPeriod(wtabtvmMonth, 2026, 2, 1);
    // The month view keeps 31 columns for the short month too; the missing days lose their date
    // and not their column.
    EXPECT_EQ(p.DayCount(), 31);
    EXPECT_EQ(p.from, planDay(2026, 2, 1));
    EXPECT_EQ(p.till, planDay(2026, 2, 28));
    EXPECT_EQ(p.DayDate(27), planDay(2026, 2, 28));
    const TAbsenceTeamRec row = rowOf(p);
    for (int index : {28, 29, 30}) {
        EXPECT_EQ(p.DayDate(index), 0) << index;
        EXPECT_EQ(row.Absences[index + 1].itemdate, 0) << index;
        // Weekends are switched on here, so the column can only be hidden because its day doesn't
        // exist.
        EXPECT_FALSE(WTAbsencePlanDayColumnOf(p, index, true).visible) << index;
    }
    // Monday 2 February: weekday and day on two lines
    const TWTAbsencePlanDayColumn monday = WTAbsencePlanDayColumnOf(p, 1, false);
    EXPECT_EQ(monday.caption, QStringLiteral("Mo\n02."));
    EXPECT_TRUE(monday.visible);
    // Sunday 1 February shows only with the weekends
    EXPECT_FALSE(WTAbsencePlanDayColumnOf(p, 0, false).visible);
    EXPECT_TRUE(WTAbsencePlanDayColumnOf(p, 0, true).visible);
    // The days directly before and after the month give -1 rather than the nearest column, which
    // is how a record from outside the period is told apart from one on its edge.
    EXPECT_EQ(p.IndexOf(planDay(2026, 3, 1)), -1);
    EXPECT_EQ(p.IndexOf(planDay(2026, 1, 31)), -1);
}

TEST(WTAbsencePlanRules, TheYearViewOfALeapYearHas365ColumnsAndNoneFor31December)
{
    const TWTAbsencePlanPeriod p = WTAbsencePlanPeriod(wtabtvmYear, 2024, 1, 1);
    EXPECT_EQ(p.DayCount(), 365);
    // In a leap year 30 December is the 365th day and takes the last index, 364. 31 December would
    // need index 365, which the view doesn't have.
    EXPECT_EQ(p.DayDate(364), planDay(2024, 12, 30));
    EXPECT_EQ(p.IndexOf(planDay(2024, 12, 30)), 364);
    EXPECT_EQ(p.IndexOf(planDay(2024, 12, 31)), -1);
    EXPECT_EQ(WTAbsencePlanDayColumnOf(p, 364, true).caption, QStringLiteral("30.12."));

    // the ruling: a record of 31 December is not placed; 30 December keeps its own
    TAbsenceTeamRec row = rowOf(p);
    // The return value says whether the record found a column. A caller that ignores it won't
    // notice that a day was dropped.
    EXPECT_TRUE(WTAbsencePlanPlaceRecord(row, p, record(planDay(2024, 12, 30), kUrlaub), urlaub()));
    EXPECT_FALSE(WTAbsencePlanPlaceRecord(row, p, record(planDay(2024, 12, 31), kKrank,
                                                         "{D0000000-0000-4000-8000-000000000002}"),
                                          krank()));
    EXPECT_EQ(row.Absences[365].absencetype_nr, kUrlaub);
    EXPECT_EQ(row.Absences[365].itemdate, planDay(2024, 12, 30));
    // The array has a slot 366 even though the view has no column for it, so it is checked as
    // well: a record written there would be stored but never shown.
    EXPECT_TRUE(row.Absences[366].absencetype_nr.isEmpty());
    for (int n = 1; n <= 366; ++n)
        EXPECT_NE(row.Absences[n].absencetype_nr, kKrank) << n;
}

TEST(WTAbsencePlanRules, TheWeekRunsFromItsStartDayAndTheWeekOfADayIsFound)
{
    const TWTAbsencePlanPeriod p = WTAbsencePlanPeriod(wtabtvmWeek, 2026, 1, 11);
    // Week 11 gives dates in March although the month argument is 1, so the week view takes its
    // period from year and week alone.
    EXPECT_EQ(p.from, planDay(2026, 3, 9));
    EXPECT_EQ(p.till, planDay(2026, 3, 15));
    EXPECT_EQ(WTAbsencePlanDayColumnOf(p, 0, true).caption, QStringLiteral("Mo. 09.03."));
    EXPECT_EQ(WTAbsencePlanDayColumnOf(p, 0, true).width, 70);
    // The year that belongs to a week can differ from the calendar year. 1 January 2027 is a
    // Friday and still belongs to week 53 of 2026, while Monday 30 December 2024 already opens
    // week 1 of 2025. A caller has to use both results together.
    const struct {
        TDateTime day;
        int year, week;
    } cases[] = {{planDay(2026, 3, 10), 2026, 11}, {planDay(2026, 1, 1), 2026, 1}, {planDay(2027, 1, 1), 2026, 53},
                 {planDay(2024, 12, 30), 2025, 1}};
    for (const auto &c : cases) {
        int year = 0, week = 0;
        WTAbsencePlanWeekOf(c.day, year, week);
        EXPECT_EQ(year, c.year) << DateToStr(c.day).toStdString();
        EXPECT_EQ(week, c.week) << DateToStr(c.day).toStdString();
    }
    EXPECT_EQ(WTAbsencePlanPeriodText(p), QStringLiteral("KW11/2026: 09.03.2026 - 15.03.2026"));
    EXPECT_EQ(WTAbsencePlanPeriodText(WTAbsencePlanPeriod(wtabtvmMonth, 2026, 3, 1)),
              QStringLiteral("März 2026: 01.03.2026 - 31.03.2026"));
    EXPECT_EQ(WTAbsencePlanPeriodText(WTAbsencePlanPeriod(wtabtvmYear, 2024, 1, 1)), QStringLiteral("2024"));
}

// ---- day records

TEST(WTAbsencePlanRules, TheDaysOfARowCarryCalendarWeekendEmploymentAndOpenRequests)
{
    const TWTAbsencePlanPeriod p = WTAbsencePlanPeriod(wtabtvmMonth, 2026, 3, 1);
    TWTVacationRequests requests;
    auto request = std::make_unique<TWTVacationRequest>();
    request->vacationrequest_nr = QStringLiteral("{BEEF0000-0000-4000-8000-000000000001}");
    // The row carries the key in upper case and the request in lower case, so the index has to
    // find the employee regardless of case.
    request->user_nr = kUser.toLower();
    request->approvementstate = wtasRequested;
    // The range is chosen to cross each kind of day: Thursday 12 as its half first day, Friday 13
    // as a full holiday, the weekend, and Monday 16 as a half holiday and last day.
    request->date_begin = planDay(2026, 3, 12);
    request->date_end = planDay(2026, 3, 16);
    request->halfday_begin = true;
    // The list takes ownership here and the local pointer is null afterwards, so all fields have
    // to be filled before this line.
    requests.vacationrequests.push_back(std::move(request));
    TWTAbsencePlanRequestIndex index;
    // The index is built after the request is in the list, and the list stays alive and unchanged
    // while the rows are filled from it.
    index.Build(requests);
    // 13 March a full holiday, 16 March a half one
    TAbsenceTeamRec row = rowOf(p, {{13, false}, {16, true}}, {true, &index});

    const TAbsenceDayRec &thursday = dayRec(row, p, planDay(2026, 3, 12));
    EXPECT_TRUE(thursday.isworkday);
    EXPECT_EQ(thursday.daymodelname, QStringLiteral("N"));
    EXPECT_TRUE(thursday.isvacationrequest);
    EXPECT_TRUE(thursday.isvacationrequesthalfday_begin);
    EXPECT_EQ(thursday.user_nr, kUser);
    // a full holiday and the weekend carry no request, the half holiday does
    EXPECT_FALSE(dayRec(row, p, planDay(2026, 3, 13)).isvacationrequest);
    EXPECT_TRUE(dayRec(row, p, planDay(2026, 3, 13)).isholiday);
    EXPECT_FALSE(dayRec(row, p, planDay(2026, 3, 14)).isvacationrequest);
    EXPECT_TRUE(dayRec(row, p, planDay(2026, 3, 14)).isweekend);
    EXPECT_TRUE(dayRec(row, p, planDay(2026, 3, 16)).isvacationrequest);
    // The half-day mark belongs to the first day of the request only. The last day is marked as an
    // ordinary request day although it is a half holiday.
    EXPECT_FALSE(dayRec(row, p, planDay(2026, 3, 16)).isvacationrequesthalfday_begin);
    EXPECT_EQ(dayRec(row, p, planDay(2026, 3, 16)).holidayname, QStringLiteral("Testfeiertag"));
    // The end date is part of the request, so the 16th is the last marked day and the 17th is the
    // first one without a mark.
    EXPECT_FALSE(dayRec(row, p, planDay(2026, 3, 17)).isvacationrequest);

    // without shown requests nothing is marked; a day without employment says so
    std::vector<TWTEmployeeDay> days = weekdays(p);
    // Entry 0 is 1 March and ends up in Absences[1], so the neighbouring record shows that the
    // missing employment stays on its own day.
    days[0].employed = false;
    TAbsenceTeamRec plain;
    plain.user_nr = kUser;
    // The index still holds the request here; the false flag alone keeps it out of the row.
    WTAbsencePlanInitDays(plain, p, days, {false, &index});
    EXPECT_FALSE(dayRec(plain, p, planDay(2026, 3, 12)).isvacationrequest);
    EXPECT_TRUE(plain.Absences[1].hasnoemployment);
    EXPECT_FALSE(plain.Absences[2].hasnoemployment);
}

TEST(WTAbsencePlanRules, AHolidayTypeMarksItsDayAHoliday)
{
    const TWTAbsencePlanPeriod p = WTAbsencePlanPeriod(wtabtvmMonth, 2026, 3, 1);
    // The row is built without calendar holidays, so the holiday mark checked below can only come
    // from the type that is placed on the day.
    TAbsenceTeamRec row = rowOf(p);
    ASSERT_TRUE(WTAbsencePlanPlaceRecord(row, p, record(planDay(2026, 3, 11), kFeiertag),
                                         type(kFeiertag, "Feiertag", "F", wtatcNone, false)));
    const TAbsenceDayRec &d = dayRec(row, p, planDay(2026, 3, 11));
    EXPECT_TRUE(d.isholiday);
    // Placing a record stores the type's shortcut as the text, unlike WTAbsencePlanSetDayType,
    // which stores the type's full name.
    EXPECT_EQ(d.absencetext, QStringLiteral("F"));
}

// ---- totals and texts

TEST(WTAbsencePlanRules, TheTotalsCountHalfDaysAndLeaveHolidaysOutOfTheYearViewOnly)
{
    // The month counts 1 + 1 + 0.5 + 1 = 3.5 vacation days with the holiday on the 13th included;
    // the year view leaves that day out and gets 2.5. Sick days are the 12th and the 14th, so
    // hiding weekends takes the Saturday away and leaves 1.
    const struct {
        TqvWTTreeAbsencesTeamViewMode mode;
        bool showWeekends;
        double vacation, sick;
    } cases[] = {
        // 9 and 10 March vacation, 11 March half, 13 March (holiday) vacation,
        // 14 March (Saturday) and 12 March sick
        {wtabtvmMonth, true, 3.5, 2},
        {wtabtvmMonth, false, 3.5, 1},
        {wtabtvmYear, true, 2.5, 2},
    };
    for (const auto &c : cases) {
        const TWTAbsencePlanPeriod p = WTAbsencePlanPeriod(c.mode, 2026, 3, 1);
        TAbsenceTeamRec row = rowOf(p, {{13, false}});
        WTAbsencePlanPlaceRecord(row, p, record(planDay(2026, 3, 9), kUrlaub), urlaub());
        WTAbsencePlanPlaceRecord(row, p, record(planDay(2026, 3, 10), kUrlaub), urlaub());
        WTAbsencePlanPlaceRecord(row, p, record(planDay(2026, 3, 11), kUrlaubHalb), urlaubHalb());
        WTAbsencePlanPlaceRecord(row, p, record(planDay(2026, 3, 13), kUrlaub), urlaub());
        WTAbsencePlanPlaceRecord(row, p, record(planDay(2026, 3, 12), kKrank), krank());
        WTAbsencePlanPlaceRecord(row, p, record(planDay(2026, 3, 14), kKrank), krank());
        WTAbsencePlanRecalcTotals(row, p, c.showWeekends);
        EXPECT_DOUBLE_EQ(row.rowsumvacation, c.vacation) << int(c.mode) << c.showWeekends;
        EXPECT_DOUBLE_EQ(row.rowsumsick, c.sick) << int(c.mode) << c.showWeekends;
    }
    // The total uses a decimal comma and no trailing zeros, and zero is written out rather than
    // left blank.
    EXPECT_EQ(WTAbsencePlanTotalText(2.5), QStringLiteral("2,5"));
    EXPECT_EQ(WTAbsencePlanTotalText(0), QStringLiteral("0"));
}

TEST(WTAbsencePlanRules, DayTextsShowTheTypeTheRequestTheHolidayOrTheHours)
{
    // Each case starts from the same dated but otherwise empty day and sets only the fields it is
    // about, so the expected text follows from those fields.
    const auto make = [](auto fill) {
        TAbsenceDayRec d;
        d.itemdate = planDay(2026, 3, 10);
        fill(d);
        return d;
    };
    // The first flag shows requests and the second shows hours: {false, true} blanks the request
    // below and {true, false} blanks the 7.5 hours.
    const TWTAbsencePlanTextOptions all{true, true};
    const struct {
        const char *what;
        TAbsenceDayRec day;
        TWTAbsencePlanTextOptions options;
        const char *text;
    } cases[] = {
        {"vacation", make([](TAbsenceDayRec &d) { d.absencetype_nr = kUrlaub; d.absencetype = urlaub(); }), all, "U"},
        {"half vacation", make([](TAbsenceDayRec &d) {
             d.absencetype_nr = kUrlaubHalb;
             d.absencetype = urlaubHalb();
             d.isabsencehalfday = true;
         }),
         all, "U½"},
        {"half type without mark", make([](TAbsenceDayRec &d) {
             // This shortcut has no "½" of its own, so the half-day flag adds one and gives "K½".
             // In the case before, "U½" already has it and must not become "U½½".
             d.absencetype_nr = kKrank;
             d.absencetype = krank();
             d.isabsencehalfday = true;
         }),
         all, "K½"},
        {"request", make([](TAbsenceDayRec &d) { d.isvacationrequest = true; }), all, "[UA]"},
        {"request from a half day", make([](TAbsenceDayRec &d) {
             d.isvacationrequest = true;
             d.isvacationrequesthalfday_begin = true;
         }),
         all, "[½UA]"},
        {"request hidden", make([](TAbsenceDayRec &d) { d.isvacationrequest = true; }), {false, true}, " "},
        {"holiday", make([](TAbsenceDayRec &d) { d.isholiday = true; }), all, "F"},
        {"half holiday", make([](TAbsenceDayRec &d) {
             d.isholiday = true;
             d.isholidayhalfday = true;
         }),
         all, "F½"},
        {"hours", make([](TAbsenceDayRec &d) { d.actualworkhours = 7.5; }), all, "7,50"},
        {"hours hidden", make([](TAbsenceDayRec &d) { d.actualworkhours = 7.5; }), {true, false}, " "},
        {"nothing", make([](TAbsenceDayRec &) {}), all, " "},
    };
    // A day with nothing to show gives a single space and not an empty string. Hours always have
    // two decimals, 7.5 becoming "7,50", while the totals drop trailing zeros.
    for (const auto &c : cases)
        EXPECT_EQ(WTAbsencePlanDayText(c.day, c.options), QString::fromUtf8(c.text)) << c.what;

    const TWTAbsencePlanPeriod p = WTAbsencePlanPeriod(wtabtvmMonth, 2026, 3, 1);
    TAbsenceTeamRec row = rowOf(p);
    row.rowsumvacation = 2.5;
    EXPECT_EQ(WTAbsencePlanCellText(row, p, wapcUsername, all), QStringLiteral("Erika Muster"));
    EXPECT_EQ(WTAbsencePlanCellText(row, p, wapcVacation, all), QStringLiteral("2,5"));
    EXPECT_EQ(WTAbsencePlanCellText(row, p, wapcSick, all), QStringLiteral("0"));
    // The 31 days use the offsets 0 to 30, so offset 31 is the first column past the end. It gives
    // an empty string, unlike the single space of an empty day.
    EXPECT_EQ(WTAbsencePlanCellText(row, p, kWTAbsencePlanFirstDayColumn + 31, all), QString());
}

TEST(WTAbsencePlanRules, CellLayersStackEmploymentWeekendTodayTypeAndWorkingDay)
{
    TWTAbsencePlanPaintInput in;
    in.mode = wtabtvmMonth;
    in.showWeekends = true;
    in.showRequests = true;
    in.today = planDay(2026, 3, 10);
    // Type colors are passed in as a function, which keeps the layer rules free of any lookup. The
    // fallback 0x111111 makes it visible in the expected layers when the sick type was asked for.
    in.typeColor = [](const QString &key) -> TColor {
        return key == kUrlaub ? 0xCC9900 : key == kFeiertag ? 0x7378FE : 0x111111;
    };
    TAbsenceDayRec d;
    d.itemdate = planDay(2026, 3, 10);
    d.isworkday = true;
    d.hasnoemployment = true;
    // The order of the vector is part of the comparison, because later layers are painted over
    // earlier ones: missing employment, then today, then the working day.
    EXPECT_EQ(WTAbsencePlanCellLayers(d, in),
              (std::vector<TWTAbsencePlanLayer>{{0xC0C0C0, 20}, {0x00FFFF, 20}, {0xCEDAE4, 100}}));
    d.hasnoemployment = false;
    d.isvacationrequest = true;
    // A request borrows the color of the vacation type with 128 as its second number, where a type
    // that is really set has 255. The layer for missing employment is gone with its flag.
    EXPECT_EQ(WTAbsencePlanCellLayers(d, in),
              (std::vector<TWTAbsencePlanLayer>{{0x00FFFF, 20}, {0xCC9900, 128}, {0xCEDAE4, 100}}));
    // a Saturday holiday; without shown weekends the Monday after carries the mark
    TAbsenceDayRec saturday;
    saturday.itemdate = planDay(2026, 3, 14);
    saturday.isholiday = true;
    // The day has no type key, yet its second layer has the color the function returns for
    // kFeiertag, so a calendar holiday is painted like a day with the holiday type.
    EXPECT_EQ(WTAbsencePlanCellLayers(saturday, in),
              (std::vector<TWTAbsencePlanLayer>{{0xBCB3AF, 100}, {0x7378FE, 255}}));
    in.showWeekends = false;
    TAbsenceDayRec monday;
    monday.itemdate = planDay(2026, 3, 16);
    monday.absencetype_nr = kKrank;
    EXPECT_EQ(WTAbsencePlanCellLayers(monday, in),
              (std::vector<TWTAbsencePlanLayer>{{0xBCB3AF, 100}, {0x111111, 255}}));
    in.mode = wtabtvmWeek;
    // The same Monday loses its first layer in the week view, so that mark depends on the view
    // mode and not only on the hidden weekends.
    EXPECT_EQ(WTAbsencePlanCellLayers(monday, in), (std::vector<TWTAbsencePlanLayer>{{0x111111, 255}}));
    // a day without date (30 February) is left plain
    EXPECT_TRUE(WTAbsencePlanCellLayers(TAbsenceDayRec{}, in).empty());

    TAbsenceDayRec rejected;
    rejected.isvacationrequest = true;
    rejected.vacationrequestapprovementstate = wtasRejected;
    // The rejected state alone isn't enough for the strike-out; with the second argument false the
    // same record gets normal text.
    EXPECT_TRUE(WTAbsencePlanTextStyleOf(rejected, true).strikeOut);
    EXPECT_FALSE(WTAbsencePlanTextStyleOf(rejected, false).strikeOut);
}

TEST(WTAbsencePlanRules, TheHintOfADayNamesDateTypeHolidayKindOfDayAndRequest)
{
    const TWTAbsencePlanPeriod p = WTAbsencePlanPeriod(wtabtvmMonth, 2026, 3, 1);
    TAbsenceTeamRec row = rowOf(p, {{16, true}});
    WTAbsencePlanPlaceRecord(row, p, record(planDay(2026, 3, 16), kUrlaubHalb), urlaubHalb());
    // Offset 15 is the 16th, as the offsets start at 0 with the first of the month.
    const int column = kWTAbsencePlanFirstDayColumn + 15;
    EXPECT_EQ(WTAbsencePlanHint(row, p, column),
              QStringLiteral("Montag 16.03.2026\n\nUrlaub ½ (½ Tag)\n\nFeiertag½: Testfeiertag\n\nKein Arbeitstag"));
    EXPECT_EQ(WTAbsencePlanHint(row, p, kWTAbsencePlanFirstDayColumn + 14),
              QStringLiteral("Sonntag 15.03.2026\n\nKein Arbeitstag\n\nWochenende"));
    // Parts without content leave no blank section behind: an ordinary Tuesday has only its date
    // and the kind of day, where "N" is the shortcut of the day model set in weekdays().
    EXPECT_EQ(WTAbsencePlanHint(row, p, kWTAbsencePlanFirstDayColumn + 9),
              QStringLiteral("Dienstag 10.03.2026\n\nArbeitstag: N"));
    EXPECT_EQ(WTAbsencePlanHint(row, p, wapcUsername), QStringLiteral("Erika Muster"));
}

TEST(WTAbsencePlanRules, TheExportHasANameTheTotalsAndEveryShownDayPerEmployee)
{
    const TWTAbsencePlanPeriod p = WTAbsencePlanPeriod(wtabtvmWeek, 2026, 1, 11);
    TAbsenceTeamRec row = rowOf(p);
    row.persnr = 7;
    WTAbsencePlanPlaceRecord(row, p, record(planDay(2026, 3, 10), kUrlaub), urlaub());
    // The totals are calculated before the export, which expects the one vacation day of 10 March
    // as VACATION = 1.
    WTAbsencePlanRecalcTotals(row, p, false);
    std::vector<TWTAbsencePlanExportColumn> columns;
    const std::unique_ptr<TKLExportRows> rows = WTAbsencePlanExportRows({&row}, p, false, {true, true}, true, columns);
    QStringList captions;
    for (const auto &c : columns)
        captions << c.caption;
    // Eight columns: the name, the two totals and Monday to Friday. Saturday and Sunday are left
    // out because the weekends are passed as false.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Mitarbeiter"), QStringLiteral("Urlaub"), QStringLiteral("Krank"),
                                     QStringLiteral("09.03."), QStringLiteral("10.03."), QStringLiteral("11.03."),
                                     QStringLiteral("12.03."), QStringLiteral("13.03.")}));
    ASSERT_EQ(rows->RecordCount(), 1);
    rows->First();
    EXPECT_EQ(rows->AsString(rows->FieldIndex(QStringLiteral("USERNAME"))), QStringLiteral("Erika Muster"));
    EXPECT_DOUBLE_EQ(rows->AsFloat(rows->FieldIndex(QStringLiteral("VACATION"))), 1);
    EXPECT_EQ(rows->AsString(rows->FieldIndex(QStringLiteral("DAY2"))), QStringLiteral("U"));
    // An empty day is exported as an empty string, although the plan shows a space in its cell.
    EXPECT_EQ(rows->AsString(rows->FieldIndex(QStringLiteral("DAY3"))), QString());
    // single-user or anonymous: no name column
    WTAbsencePlanExportRows({&row}, p, false, {true, true}, false, columns);
    // The same vector is filled a second time and now starts with "Urlaub", so the export replaces
    // its earlier content instead of appending to it.
    EXPECT_EQ(columns.front().caption, QStringLiteral("Urlaub"));
}

// ---- a click or Space on a day

TEST(WTAbsencePlanRules, AToggledDaySetsTheChosenTypeOrRemovesTheAbsenceOrSaysWhyNot)
{
    const auto dayWith = [](bool workday, const QString &typeKey, bool holiday = false, bool half = false) {
        TAbsenceDayRec d;
        d.itemdate = planDay(2026, 3, 12);
        d.isworkday = workday;
        d.isholiday = holiday;
        d.isholidayhalfday = half;
        // The day's key and its type are set together, since an existing absence has both and an
        // empty day has neither.
        if (!typeKey.isEmpty()) {
            d.absenceday_nr = QStringLiteral("{D0000000-0000-4000-8000-000000000009}");
            d.absencetype_nr = typeKey;
        }
        return d;
    };
    const TAbsenceDayRec empty = dayWith(true, QString());
    const TAbsenceDayRec vacation = dayWith(true, kUrlaub);
    const TAbsenceDayRec sick = dayWith(true, kKrank);
    const TAbsenceDayRec weekend = dayWith(false, QString());
    const TAbsenceDayRec weekendSick = dayWith(false, kKrank);
    const TAbsenceDayRec holiday = dayWith(false, QString(), true);
    const TAbsenceDayRec halfHoliday = dayWith(true, QString(), true, true);
    using A = TWTAbsencePlanToggleAction;
    // Everything is allowed by default, and the cases that refuse change just what they are about,
    // so the result can be traced to that condition. The input keeps only a pointer to the day, so
    // the day records above must outlive the table.
    const auto input = [](const TAbsenceDayRec *d) {
        TWTAbsencePlanToggleInput in;
        in.rightCreate = in.rightEdit = in.rightDelete = true;
        in.employment = in.weekModel = in.dateAllowed = true;
        in.chosenType = kUrlaub;
        in.username = QStringLiteral("Erika Muster");
        in.day = d;
        return in;
    };
    // On a day that isn't a working day nothing can be set, but an absence already there is
    // removed even if another type is chosen: vacation is chosen, the Saturday has sick, and the
    // result is Remove.
    const struct {
        const char *what;
        TWTAbsencePlanToggleInput in;
        A action;
        const char *message;
    } cases[] = {
        {"an empty working day gets the chosen type", input(&empty), A::Set, ""},
        {"a day with the chosen type loses it", input(&vacation), A::Remove, ""},
        {"another type is replaced", input(&sick), A::Set, ""},
        {"a weekend day without absence stays", input(&weekend), A::None, ""},
        {"a weekend day with an absence loses it", input(&weekendSick), A::Remove, ""},
        {"a full holiday stays", input(&holiday), A::None, ""},
        {"a half holiday gets the type", input(&halfHoliday), A::Set, ""},
        {"read-only: nothing", [&] { auto in = input(&empty); in.readOnly = true; return in; }(), A::None, ""},
        {"without create and edit right: nothing", [&] {
             auto in = input(&empty);
             in.rightCreate = in.rightEdit = false;
             return in;
         }(),
         A::None, ""},
        {"removing needs the delete right", [&] { auto in = input(&vacation); in.rightDelete = false; return in; }(),
         A::None, "Ihnen fehlt das Recht \"Abwesenheit löschen\"."},
        {"without employment", [&] { auto in = input(&empty); in.employment = false; return in; }(), A::None,
         "Es konnte keine gültige Beschäftigung für den 12.03.2026 für den Mitarbeiter \"Erika Muster\" gefunden "
         "werden."},
        {"without week model", [&] { auto in = input(&empty); in.weekModel = false; return in; }(), A::None,
         "Dem Mitarbeiter \"Erika Muster\" wurde noch kein Arbeitszeitmodell zugeordnet."},
        {"outside the retroactive range", [&] {
             auto in = input(&empty);
             in.dateAllowed = false;
             // The range text is made by the caller and passed through unchanged; the decision
             // itself only looks at dateAllowed.
             in.rangeMessage = QStringLiteral("Änderungen können nur 7 Tage rückwirkend vorgenommen werden.");
             return in;
         }(),
         A::None, "Änderungen können nur 7 Tage rückwirkend vorgenommen werden."},
        {"chosen \"Entfernen\" removes", [&] { auto in = input(&sick); in.chosenType = kNone; return in; }(),
         A::Remove, ""},
        {"chosen \"Entfernen\" on an empty day: nothing", [&] {
             auto in = input(&empty);
             in.chosenType = kNone;
             return in;
         }(),
         A::None, ""},
    };
    for (const auto &c : cases) {
        const TWTAbsencePlanToggle t = WTAbsencePlanToggleDecision(c.in);
        EXPECT_EQ(t.action, c.action) << c.what;
        // The message is empty for Set and Remove, but also for a refusal that stays silent, such
        // as a read-only plan or a full holiday. A caller has to go by the action, not by whether
        // there is a message.
        EXPECT_EQ(t.message, QString::fromUtf8(c.message)) << c.what;
    }
}

TEST(WTAbsencePlanRules, AChangedDayTakesTheTypesNameAndARemovedOneLosesKeyTypeAndHours)
{
    TAbsenceDayRec d;
    d.itemdate = planDay(2026, 3, 12);
    // The day starts as part of a block with 8 hours, so that the checks show what a change clears
    // and what it leaves.
    d.absenceblock_nr = QStringLiteral("{B0000000-0000-4000-8000-000000000001}");
    d.actualworkhours = 8;
    WTAbsencePlanSetDayType(d, QStringLiteral("{D0000000-0000-4000-8000-000000000001}"), urlaubHalb(), false);
    EXPECT_EQ(d.absencetype_nr, kUrlaubHalb);
    EXPECT_EQ(d.absencetext, QStringLiteral("Urlaub ½"));
    EXPECT_TRUE(d.isabsencehalfday);
    // The changed day no longer belongs to the block it came from, so its block key must be gone
    // even though it still has an absence.
    EXPECT_TRUE(d.absenceblock_nr.isEmpty());
    // With the last argument false the hours survive the change of type; the removal below passes
    // true and ends with 0 hours.
    EXPECT_DOUBLE_EQ(d.actualworkhours, 8);
    WTAbsencePlanSetDayType(d, QString(), TWTAbsencetypeRec{}, true);
    EXPECT_TRUE(d.absenceday_nr.isEmpty());
    EXPECT_TRUE(d.absencetype_nr.isEmpty());
    EXPECT_FALSE(d.isabsencehalfday);
    EXPECT_DOUBLE_EQ(d.actualworkhours, 0);
}

TEST(WTAbsencePlanRules, SettingATypeOnRowsAsksOnceBeforeOverwritingAnotherType)
{
    const auto withType = [](const QString &key) {
        TAbsenceDayRec d;
        d.itemdate = planDay(2026, 3, 12);
        d.absencetype_nr = key;
        return d;
    };
    using S = TWTAbsencePlanSetStep;
    EXPECT_EQ(WTAbsencePlanSetTypeStep(withType(QString()), kKrank, QString()), S::Write);
    EXPECT_EQ(WTAbsencePlanSetTypeStep(withType(kUrlaub), kKrank, QString()), S::Ask);
    // The third argument is the type the user has already agreed to overwrite. After the Ask above
    // the caller passes it on, so further rows with vacation are written without a new question.
    EXPECT_EQ(WTAbsencePlanSetTypeStep(withType(kUrlaub), kKrank, kUrlaub), S::Write);
    // The holiday type counts as free to overwrite and needs no question, unlike vacation with the
    // same arguments.
    EXPECT_EQ(WTAbsencePlanSetTypeStep(withType(kFeiertag), kKrank, QString()), S::Write);
    EXPECT_EQ(WTAbsencePlanSetTypeStep(withType(kKrank), kKrank, QString()), S::Skip);
    EXPECT_EQ(WTAbsencePlanSetTypeStep(withType(QString()), kNone, QString()), S::Skip);
    // Removing writes without asking here; the overwrite question is only for replacing one type
    // with another. On an empty day, one line up, there is nothing to remove and the step is
    // skipped.
    EXPECT_EQ(WTAbsencePlanSetTypeStep(withType(kUrlaub), kNone, QString()), S::Write);
    // A record without a date stands for a column without a day, so nothing may be written for it.
    EXPECT_EQ(WTAbsencePlanSetTypeStep(TAbsenceDayRec{}, kKrank, QString()), S::Skip);
    EXPECT_EQ(WTAbsencePlanOverwriteQuestion(planDay(2026, 3, 12), QStringLiteral("Urlaub"), QStringLiteral("Krank")),
              QStringLiteral("Für den 12.03.2026 ist bereits die Abwesenheit \"Urlaub\" gesetzt.\r\n\r\nWollen Sie "
                             "diese wirklich mit \"Krank\" überschreiben?"));
}

// ---- command rules

TEST(WTAbsencePlanRules, CommandsFollowRightsReadOnlyTheFocusedDayAndTheRequestHook)
{
    // One state is changed step by step through the whole test, so each block relies on what the
    // earlier ones left. Values switched off for a check are set back before the next block.
    TWTAbsencePlanCommandState s;
    s.rightView = s.rightCreate = s.rightEdit = s.rightDelete = true;
    s.focusedRow = s.focusedUser = true;
    s.masterSet = true;
    s.employeeRows = 3;
    s.sqlRead = true;
    s.dayCell = s.dayHasDate = true;
    s.requestsActive = true;
    s.options = WTAbsencePlanDefaultOptions();
    EXPECT_TRUE(WTAbsencePlanCheckEnabled(s, pmcabtNewBlock));
    EXPECT_TRUE(WTAbsencePlanCheckEnabled(s, pmcabtEditBlock));
    // the plan prints with the view right while it shows employees
    EXPECT_TRUE(WTAbsencePlanCheckVisible(s, pmcabtPrint));
    EXPECT_TRUE(WTAbsencePlanCheckEnabled(s, pmcabtPrint));
    s.employeeRows = 0;
    // Without employees printing stays visible but can't be used, while a missing view right
    // further down hides it altogether.
    EXPECT_TRUE(WTAbsencePlanCheckVisible(s, pmcabtPrint));
    EXPECT_FALSE(WTAbsencePlanCheckEnabled(s, pmcabtPrint));
    s.employeeRows = 3;
    s.rightView = false;
    EXPECT_FALSE(WTAbsencePlanCheckVisible(s, pmcabtPrint));
    EXPECT_FALSE(WTAbsencePlanCheckEnabled(s, pmcabtPrint));
    s.rightView = true;
    EXPECT_FALSE(WTAbsencePlanCheckEnabled(s, pmcabtOpenVacationAccount));
    EXPECT_FALSE(WTAbsencePlanCheckVisible(s, pmcabtSetChosenAbsencetypeOpenPopupmenu));
    s.editMode = true;
    EXPECT_TRUE(WTAbsencePlanCheckVisible(s, pmcabtSetChosenAbsencetypeOpenPopupmenu));

    // the request decisions: only with a request on the day and as the hook answers
    for (int c = pmcabtVacationrequestApprove; c <= pmcabtVacationrequestRetract; ++c) {
        // The loop runs over the enum values, so it covers the request decisions only as long as
        // they stand next to each other from Approve to Retract.
        EXPECT_FALSE(WTAbsencePlanCheckVisible(s, c)) << c;
        EXPECT_FALSE(WTAbsencePlanCheckEnabled(s, c)) << c;
    }
    s.dayHasRequest = true;
    // The entries follow the order of the commands, with approve at 0 and reject at 1, and each
    // pair holds visible first and enabled second. Retract isn't filled in and so stays hidden.
    s.requestCommands[0] = {true, true};   // approve
    s.requestCommands[1] = {true, false};  // reject shown, not usable
    EXPECT_TRUE(WTAbsencePlanCheckEnabled(s, pmcabtVacationrequestApprove));
    EXPECT_TRUE(WTAbsencePlanCheckVisible(s, pmcabtVacationrequestReject));
    EXPECT_FALSE(WTAbsencePlanCheckEnabled(s, pmcabtVacationrequestReject));
    EXPECT_FALSE(WTAbsencePlanCheckVisible(s, pmcabtVacationrequestRetract));
    s.requestsActive = false;
    // The hook's {true, true} for approve is still in the state, so switching the requests off
    // overrides its answer.
    EXPECT_FALSE(WTAbsencePlanCheckEnabled(s, pmcabtVacationrequestApprove));

    // read-only: nothing that writes
    s.requestsActive = true;
    // The requests are active again and approve is still allowed by the hook, so only the
    // read-only flag can disable it in the loop below. Printing changes no data and stays enabled.
    s.readOnly = true;
    for (int c : {int(pmcabtNewBlock), int(pmcabtEditBlock), int(pmcabtDeleteBlock), int(pmcabtNewSickNote),
                  int(pmcabtVacationrequestApprove)})
        EXPECT_FALSE(WTAbsencePlanCheckEnabled(s, c)) << c;
    EXPECT_FALSE(WTAbsencePlanCheckVisible(s, pmcabtEditModeToggle));
    EXPECT_TRUE(WTAbsencePlanCheckEnabled(s, pmcabtPrint));
    // a disabled tree disables everything
    s.readOnly = false;
    s.treeEnabled = false;
    EXPECT_FALSE(WTAbsencePlanCheckEnabled(s, pmcabtRefresh));
}
