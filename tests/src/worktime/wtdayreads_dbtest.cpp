// The reads of one employee's day (its total, its closed spans) on a young
// database that the server holds no statistics for: on PostgreSQL they go
// through the employee's index on (user_nr, fromtime), not through the index
// on fromtime alone, which would walk every employee's totals of the day.

#include "wtentry_testdb.h"

#include "wtcloseddays.h"
#include "wtdaytotals.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

using namespace kl;
using namespace kl::test;

namespace {

constexpr int kEmployees = 200;

std::string text(const QString &s)
{
    return s.toStdString();
}

class WTDayReadsDb : public WTEntryDb {
protected:
    // The day totals of 200 other employees on two days, as a database holds
    // them in its first days, before the server has analysed the table.
    void addTotalsOfOthers()
    {
        QStringList rows;
        for (int e = 1; e <= kEmployees; ++e)
            for (int d : {2, 3})
                rows << QStringLiteral("('{E9%1-0000-4000-8000-00000000000%2}', '{E8%1-0000-4000-8000-000000000001}', "
                                       "%3, %3)")
                            .arg(e, 6, 10, QLatin1Char('0'))
                            .arg(d)
                            .arg(KLDBDateToSQL(EncodeDate(2026, 3, d)));
        exec(QStringLiteral("insert into worktimetotals (worktimetotal_nr, user_nr, fromtime, tilltime) values ") +
             rows.join(QStringLiteral(", ")));
    }

    // The statements the work sends that read worktimetotals, each with its
    // parameters written in as E's key.
    QStringList totalsReads(const std::function<void()> &work)
    {
        QStringList sent;
        main->SetStatementObserver([&sent](const QString &sql) { sent << sql; });
        work();
        main->SetStatementObserver({});
        static const QRegularExpression parameter(QStringLiteral(":[a-z_]+"), QRegularExpression::CaseInsensitiveOption);
        QStringList reads;
        for (QString sql : sent)
            if (sql.contains(QStringLiteral("worktimetotals"), Qt::CaseInsensitive))
                reads << sql.replace(parameter, u'\'' + kE + u'\'');
        return reads;
    }

    QString plan(const QString &sql)
    {
        QSqlQuery q(db());
        EXPECT_TRUE(q.exec(QStringLiteral("explain ") + sql)) << text(q.lastError().text()) << text(sql);
        QStringList lines;
        while (q.next())
            lines << q.value(0).toString();
        return lines.join(u'\n');
    }
};

} // namespace

TEST_F(WTDayReadsDb, TheReadsOfOneEmployeesDayGoThroughTheEmployeesIndex)
{
    if (serverType() != kldbtPostgreSQL)
        GTEST_SKIP() << "the index a read takes without statistics is chosen by PostgreSQL's planner only";
    addTotalsOfOthers();
    const TDateTime day = EncodeDate(2026, 3, 2);
    const QStringList reads = totalsReads([&] {
        QString key;
        FindWorktimetotalNr(kE, key, day);
        WTClosedDaysOfRange(kE, day, day);
    });
    ASSERT_EQ(reads.size(), 2) << text(reads.join(u'\n'));
    for (const QString &sql : reads) {
        const QString p = plan(sql);
        EXPECT_TRUE(p.contains(QStringLiteral("worktimetotalsuser_nrfromtimeindex"))) << text(sql) << '\n' << text(p);
        EXPECT_FALSE(p.contains(QStringLiteral("worktimetotalsfromtimeindex"))) << text(sql) << '\n' << text(p);
    }
}
