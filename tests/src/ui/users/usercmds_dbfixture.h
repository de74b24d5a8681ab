#pragma once
// The employee list commands' database: the full schema with its default data,
// the system administrator KLADMIN signed in on Tue 10.03.2026 07:05:30 with
// internal messages on, and three employees: Anna Adler (A, logged in),
// Bernd Baum (B, not logged in) and Max Meier (login MEIER, logged in).

#include "../../worktime/wtentry_testdb.h"

#include "kladquery.h"
#include "klcurrentuser.h"
#include "rights.h"

#include <QStringList>

namespace kl::test {

inline const QString kUserA = QStringLiteral("{0C100000-0000-4000-8000-000000000001}");
inline const QString kUserB = QStringLiteral("{0C100000-0000-4000-8000-000000000002}");
inline const QString kUserMeier = QStringLiteral("{0C100000-0000-4000-8000-000000000003}");

class UserCommandsDb : public WTEntryDb {
protected:
    void SetUp() override
    {
        WTEntryDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setNow(wtLocal(2026, 3, 10, 7, 5, 30));
        const QString admin = QString::fromUtf16(KLAdminUserNr);
        if (rows(QStringLiteral("select count(*) from users where user_nr = :k"), {{QStringLiteral("k"), admin}}) == 0)
            exec(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, admin) values "
                                "(?, 'KLADMIN', '', 'KLADMIN', 1, 1)"),
                 {admin});
        signInAdmin();
        const QString user = QStringLiteral(
            "insert into users (user_nr, shortcut, firstname, lastname, active, IsLoggedIn, persnr) values "
            "(?, ?, ?, ?, 1, ?, ?)");
        exec(user, {kUserA, QStringLiteral("AADLER"), QStringLiteral("Anna"), QStringLiteral("Adler"), 1, 12});
        exec(user, {kUserB, QStringLiteral("BBAUM"), QStringLiteral("Bernd"), QStringLiteral("Baum"), 0, 13});
        exec(user, {kUserMeier, QStringLiteral("MEIER"), QStringLiteral("Max"), QStringLiteral("Meier"), 1, 7});
        notifier->messages.clear();
    }

    // KLADMIN signed in as the system administrator.
    void signInAdmin()
    {
        TKLCurrentUser u;
        u.userNr = QString::fromUtf16(KLAdminUserNr);
        u.loginName = QStringLiteral("KLADMIN");
        u.isAdmin = true;
        KLSetCurrentUser(u);
    }

    // Anna signed in, no administrator, holding exactly the rights given.
    void signInAnna(const QStringList &rights)
    {
        TKLCurrentUser u;
        u.userNr = kUserA;
        u.loginName = QStringLiteral("AADLER");
        KLSetCurrentUser(u);
        QHash<QString, int> loaded;
        for (const QString &r : rights)
            loaded[r] = 1;
        KLLoadUserRights(loaded);
    }

    int rows(const QString &sql, const TKLBoundValues &values = {})
    {
        const auto q = KLDBOpenSQLParams(sql, values, false, main);
        q->First();
        return q->Eof() ? 0 : q->Fields(0).AsInteger();
    }

    QString value(const QString &sql, const TKLBoundValues &values = {})
    {
        const kl::test::StatementLogSection section("fixture");
        const auto q = KLDBOpenSQLParams(sql, values, false, main);
        q->First();
        return q->Eof() ? QString() : q->Fields(0).AsString();
    }

    QDateTime dateTime(const QString &sql, const TKLBoundValues &values = {})
    {
        const kl::test::StatementLogSection section("fixture");
        const auto q = KLDBOpenSQLParams(sql, values, false, main);
        q->First();
        return q->Eof() ? QDateTime() : q->Fields(0).AsDateTime().toQDateTime();
    }

    // The statements the call sends, in order.
    QStringList statementsSent(const std::function<void()> &call)
    {
        QStringList sent;
        main->SetStatementObserver([&sent](const QString &sql) { sent << sql; });
        call();
        main->SetStatementObserver({});
        return sent;
    }
};

} // namespace kl::test
