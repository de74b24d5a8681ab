#pragma once
// The employments' database: E under "40 Stunden" with "Nordrhein-Westfalen"
// from 01.01.2026, open-ended, with a days account 2026; the clock on Tue
// 10.03.2026 10:00; the administrator signed in (every right), the
// notifier answering as scripted.

#include "../../../worktime/wtentry_testdb.h"

#include "wtemploymentrules.h"

#include "guidtext.h"
#include "wtemployments.h"
#include "wtobjects.h"

#include <QStringList>

#include <memory>

namespace kl::test {

// "30 Stunden", a second week model of the default data.
inline const QString kWeek30 = QStringLiteral("{862455FB-C282-4EA9-BC34-78A045E70B7D}");

class WTEmploymentsDb : public WTEntryDb {
protected:
    void SetUp() override
    {
        WTEntryDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setNow(wtLocal(2026, 3, 10, 10, 0));
        notifier->messages.clear();
    }

    // The stored employment as the dialog holds it after loading.
    std::unique_ptr<TWTObjectEmploymentDB> load(const QString &key)
    {
        auto e = std::make_unique<TWTObjectEmploymentDB>(main);
        EXPECT_EQ(e->ReadFromDB(key), 0);
        e->TakeSnapshot();
        return e;
    }

    // A new employment of E in the dialog's new mode.
    std::unique_ptr<TWTObjectEmploymentDB> fresh(TDateTime start, TDateTime end = 0)
    {
        auto e = std::make_unique<TWTObjectEmploymentDB>(main);
        e->fields = WTNewEmployment(NewGuidString(), kE, start, end, kE, kNordrheinWestfalen, kWeek40);
        e->TakeSnapshot();
        return e;
    }

    // Another open employment of E (from the start).
    QString addOpenEmployment(TDateTime start)
    {
        const QString key = NewGuidString();
        const QString none = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
        exec(QStringLiteral("insert into employments (employment_nr, user_nr, date_start, holidaycalendar_nr, "
                            "workmodelweek_nr, companysite_nr, department_nr, employmenttype, shiftmode, "
                            "supervisormode, vacationdaysentitlement) values (?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 25)"),
             {key, kE, start.toQDateTime(), kNordrheinWestfalen, kWeek40, none, none});
        return key;
    }

    // A live day total of E on the day.
    void addDayTotal(TDateTime day)
    {
        exec(QStringLiteral("insert into worktimetotals (worktimetotal_nr, user_nr, fromtime, tilltime) values (?, ?, "
                            "?, ?)"),
             {NewGuidString(), kE, TDateTime(day + 8.0 / 24).toQDateTime(), TDateTime(day + 16.0 / 24).toQDateTime()});
    }

    // A column of the employment's row as text ("" for NULL).
    QString column(const QString &key, const QString &name)
    {
        const StatementLogSection section("fixture");   // the test's own look at the row
        const auto q = KLDBOpenSQLParams(QStringLiteral("select %1 from employments where employment_nr = :ekey")
                                             .arg(name),
                                         {{QStringLiteral("ekey"), key}}, false, main);
        q->First();
        return q->Eof() ? QStringLiteral("<none>") : q->Fields(0).AsString().trimmed();
    }

    TDateTime endOf(const QString &key)
    {
        const StatementLogSection section("fixture");
        const auto q = KLDBOpenSQLParams(QStringLiteral("select date_end from employments where employment_nr = :ekey"),
                                         {{QStringLiteral("ekey"), key}}, false, main);
        q->First();
        return q->Eof() || q->Fields(0).IsNull() ? TDateTime(0) : DateOf(q->Fields(0).AsDateTime());
    }

    // The keys of E's live employments, by start.
    QStringList employmentsOfE()
    {
        QStringList keys;
        const auto q = KLDBOpenSQLParams(QStringLiteral("select employment_nr from employments where user_nr = :ukey "
                                                        "and storniert is null order by date_start"),
                                         {{QStringLiteral("ukey"), kE}}, false, main);
        for (q->First(); !q->Eof(); q->Next())
            keys << q->Fields(0).AsString().trimmed();
        return keys;
    }

    static TDateTime day(int month, int d, int year = 2026) { return EncodeDate(year, month, d); }
};

} // namespace kl::test
