#pragma once
// The absences' database: E under "40 Stunden" (Monday to Friday, 8 hours)
// with the calendar "Nordrhein-Westfalen" from 01.01.2026, open-ended, and a
// days account 2026 of 30 days; the clock on Tue 10.03.2026 10:00; E signed
// in (no administrator) with the absence rights given per test.

#include "../../../worktime/wtentry_testdb.h"

#include "wtabsencerules.h"

#include "guidtext.h"
#include "rights.h"
#include "wtovertimeaccounts.h"
#include "wtvacationaccounts.h"

#include <QStringList>

namespace kl::test {

inline const QString kWTUrlaub = QStringLiteral("{3BA9E55A-04F6-41FC-9304-6EFBD6362904}");
inline const QString kWTKrank = QStringLiteral("{D90A7B19-FD16-4941-8288-0D52EA1CA149}");

inline TDateTime wtDay(int month, int day, int year = 2026)
{
    return EncodeDate(year, month, day);
}

// One live absence day as the tests look at it.
struct TWTTestAbsenceDay {
    TDateTime itemdate;
    QString absencetype_nr;
    QString absenceblock_nr;
};

class WTAbsencesDb : public WTEntryDb {
protected:
    void SetUp() override
    {
        WTEntryDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setNow(wtLocal(2026, 3, 10, 10, 0));
        exec(QStringLiteral("update vacationaccounts set daysentitlement = 30, daysleft = 30 where "
                            "vacationaccount_nr = ?"),
             {kAccountE2026});
        signIn(kE, false);
        grant({kWTRightCreateAbsence, kWTRightEditAbsence, kWTRightDeleteAbsence, kWTRightViewAbsence});
        notifier->messages.clear();
    }

    // The signed-in user holds exactly these rights.
    static void grant(const QList<const char16_t *> &rights)
    {
        QHash<QString, int> loaded;
        for (const char16_t *r : rights)
            loaded[QString::fromUtf16(r)] = 1;
        KLLoadUserRights(loaded);
    }

    // Closes E's February 2026 as the administrator (the question answered
    // yes), then signs E in again with the absence rights.
    void closeFebruary()
    {
        signIn(QString::fromUtf16(KLAdminUserNr), true);
        notifier->answers = {mrYes};
        ASSERT_TRUE(CloseMonthsForUser(nullptr, kE, 2026, 2));
        signIn(kE, false);
        grant({kWTRightCreateAbsence, kWTRightEditAbsence, kWTRightDeleteAbsence, kWTRightViewAbsence});
        notifier->messages.clear();
    }

    // E's live absence days by day.
    std::vector<TWTTestAbsenceDay> liveDays(const QString &user = kE)
    {
        std::vector<TWTTestAbsenceDay> days;
        const auto q = KLDBOpenSQLParams(QStringLiteral("select itemdate, absencetype_nr, absenceblock_nr from "
                                                        "absencedays where storniert is null and user_nr = :ukey "
                                                        "order by itemdate"),
                                         {{QStringLiteral("ukey"), user}}, false, main);
        for (q->First(); !q->Eof(); q->Next())
            days.push_back({DateOf(q->Fields(0).AsDateTime()), q->Fields(1).AsString(), q->Fields(2).AsString()});
        return days;
    }

    static std::vector<int> daysOfMonth(const std::vector<TWTTestAbsenceDay> &days)
    {
        std::vector<int> out;
        for (const TWTTestAbsenceDay &d : days)
            out.push_back(DecodeDate(d.itemdate).day);
        return out;
    }

    double daysLeft(const QString &account)
    {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select daysleft from vacationaccounts where "
                                                        "vacationaccount_nr = :akey"),
                                         {{QStringLiteral("akey"), account}}, false, main);
        q->First();
        return q->Eof() ? -1 : q->Fields(0).AsFloat();
    }

    // A holiday of the calendar on the day (a template of its own), half or full.
    void addHoliday(TDateTime day, bool halfday, const QString &name)
    {
        const QString tpl = NewGuidString();
        exec(QStringLiteral("insert into holidaytemplates (holidaytemplate_nr, holidayname, holidaytype, halfday, "
                            "date_holiday, countrycode) values (?, ?, 0, ?, ?, ?)"),
             {tpl, name, halfday ? 1 : 0, day.toQDateTime(), QStringLiteral("DE")});
        exec(QStringLiteral("insert into holidays (holiday_nr, holidaytemplate_nr, HolidayCalendar_Nr, {id year}) "
                            "values (?, ?, ?, %1)")
                 .arg(DecodeDate(day).year),
             {NewGuidString(), tpl, kNordrheinWestfalen});
        ASSERT_TRUE(ReloadWTRuleCaches(true, true, main));
    }
    void addHalfdayHoliday(TDateTime day) { addHoliday(day, true, QStringLiteral("Halber Testtag")); }
};

} // namespace kl::test
