#pragma once
// The data of the work-time list benchmarks (their session is
// BenchSignedIn of kl_benchmain.h, with the rule lists).

#include "../benchsupport.h"

#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "wtabsences.h"
#include "wtdefaultdata.h"
#include "wtemploymentcheck.h"
#include "wtrulelists.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>

#include <functional>

namespace kl::bench {

// Fills absencedays with `days` weekdays per employee 1 .. `employees` from
// the employee's first day on (`firstDay`), vacation, half-day vacation and
// illness in turn, outside any block; the day keys numbered under `prefix`.
// All employees are made active first. False when a statement failed.
inline bool BenchFillAbsenceDays(QSqlQuery &q, int employees, int days, char16_t prefix,
                                 const std::function<QDate(int employee)> &firstDay)
{
    bool ok = q.exec(QStringLiteral("update users set active = 1"));
    ok = ok && q.prepare(QStringLiteral("insert into absencedays (absenceday_nr, user_nr, absenceblock_nr, "
                                        "absencetype_nr, itemdate, hours, daytime, date_created, creator_nr, "
                                        "lastchange) values (?, ?, ?, ?, ?, 0, 0, ?, ?, ?)"));
    const QString types[] = {kWTAbsencetypeVacation.toString(), kWTAbsencetypeVacationHalf.toString(),
                             QStringLiteral("{D90A7B19-FD16-4941-8288-0D52EA1CA149}")};
    int n = 0;
    for (int e = 1; ok && e <= employees; ++e) {
        const QString user = BenchUserKey(e);
        QDate date = firstDay(e);
        for (int d = 0; ok && d < days; date = date.addDays(1)) {
            if (date.dayOfWeek() > 5)
                continue;
            const QDateTime day(date, QTime(0, 0));
            q.addBindValue(BenchNumberedKey(prefix, ++n));
            q.addBindValue(user);
            q.addBindValue(QString::fromUtf16(kWTEmptyKey));
            q.addBindValue(types[d % 3]);
            q.addBindValue(day);
            q.addBindValue(day);
            q.addBindValue(user);
            q.addBindValue(day);
            ok = q.exec();
            ++d;
        }
    }
    return ok;
}

} // namespace kl::bench
