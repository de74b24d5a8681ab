/*
 * Lets report tests run against one small database whose rows sit on either side of every border a
 * time-entry filter can draw. build() writes the rows, and SetUp() signs Anna in once the base
 * fixture is up. The tests name rows by the constants or by rpEntry(n), and rpEntryNumber() turns
 * a key from a query result back into n, so an expected result can be a plain list of numbers.
 */
#pragma once
// A new database on Thu 14.03.2024 10:00 for the time-entry evaluation:
// Anna (signed in, security level 2, allowed to see every entry), Bernd,
// Carla and the none user (every new database holds its row); the client "Kunde" with the main project "Alpha"
// and the archived project "Altbau". Anna's entries lie on the edges of March
// (29.02. 23:59:59, 01.03. 00:00:00, 31.03. 23:59, 01.04. 00:00); Bernd,
// Carla and the none user have one each in March, one entry has no user, one
// is cancelled, one lies on the archived project, and two (January and
// March) are in the booking archive kArchive.

#include "kl_qstringprint.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "kladquery.h"
#include "rightsfilters.h"
#include "states.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace kl::test {

inline const QString kRpAnna = QStringLiteral("{81000000-0000-4000-8000-00000000000A}");
inline const QString kRpBernd = QStringLiteral("{81000000-0000-4000-8000-00000000000B}");
inline const QString kRpCarla = QStringLiteral("{81000000-0000-4000-8000-00000000000C}");
inline const QString kRpNoneUser = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
inline const QString kRpKunde = QStringLiteral("{82000000-0000-4000-8000-000000000001}");
inline const QString kRpAlpha = QStringLiteral("{83000000-0000-4000-8000-000000000001}");
inline const QString kRpAltbau = QStringLiteral("{83000000-0000-4000-8000-000000000002}");
inline const QString kRpArchive = QStringLiteral("{84000000-0000-4000-8000-000000000001}");
// Pads n with zeros to twelve decimal digits, which fills the last group of a GUID: rpEntry(7)
// ends in 000000000007. The digits are decimal, not hexadecimal, so that toInt() below reads the
// same number back.
inline QString rpEntry(int n)
{
    return QStringLiteral("{85000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}
// The entry's number from its key; 0 for another text.
inline int rpEntryNumber(const QString &key)
{
    // The last group starts at index 25, after the brace, four groups and four hyphens;
    // "000000000012" gives 12.
    return key.startsWith(QStringLiteral("{85000000"), Qt::CaseInsensitive) ? key.mid(25, 12).toInt() : 0;
}

inline QDateTime rpAt(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::systemTimeZone());
}

class ReportingDbTest : public PinnedFixtureDbTest {
protected:
    ReportingDbTest() : PinnedFixtureDbTest(QStringLiteral("ReportingDbTest"), localAt(2024, 3, 14, 10, 0)) {}

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        // A fatal failure or a skip in the base SetUp() only returns from that method, so without
        // this check the sign-in would go on with no usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        signInAs(kRpAnna, 2);
        KLGrantRightsForTest({KLRightAllTimes});
        ASSERT_TRUE(KLReadProjectstates(main));
        // Messages raised while setting up are dropped, so a test sees just those of its own
        // calls.
        notifier->messages.clear();
    }

    bool build() override
    {
        if (!buildFullSchema())
            return false;
        const QString users = QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, persnr, "
                                             "active, loginmode, accessmode, securitylevel, billingunit, "
                                             "priceperbillingunitinternal) values (?, ?, ?, ?, ?, 1, 0, 0, 2, 60, 60)");
        exec(users, {kRpAnna, QStringLiteral("ANNA"), QStringLiteral("Anna"), QStringLiteral("Albers"), 12});
        exec(users, {kRpBernd, QStringLiteral("BERND"), QStringLiteral("Bernd"), QStringLiteral("Bauer"), 13});
        exec(users, {kRpCarla, QStringLiteral("CARLA"), QStringLiteral("Carla"), QStringLiteral("Claas"), 14});
        exec(QStringLiteral("insert into clients (client_nr, clientname, clientid, currency_lcid, securitylevel) "
                            "values (?, 'Kunde', 1, 1031, 0)"),
             {kRpKunde});
        // Each key is bound twice, as project and as its own parent, which makes both projects
        // main projects.
        const QString projects = QStringLiteral(
            "insert into projects (project_nr, parent_project_nr, client_nr, projectname, state, accountmode, "
            "billingunit, priceperbillingunit, getpricefrom, securitylevel, lastchange) "
            "values (?, ?, ?, ?, 0, 2, 15, 100, 0, 0, :utcnow)");
        exec(projects, {kRpAlpha, kRpAlpha, kRpKunde, QStringLiteral("Alpha")});
        exec(projects, {kRpAltbau, kRpAltbau, kRpKunde, QStringLiteral("Altbau")});
        exec(QStringLiteral("update projects set archived = ? where project_nr = ?"), {rpAt(2024, 1, 2, 8, 0), kRpAltbau});

        // Each entry lasts 30 minutes, so entry 1 ends on 1 March at 00:29:59 and entry 3 on 1
        // April at 00:29. A March filter on the start keeps 2 and 3 and drops 1 and 4; one on the
        // end would do otherwise.
        addEntry(1, kRpAnna, kRpAlpha, rpAt(2024, 2, 29, 23, 59, 59));
        addEntry(2, kRpAnna, kRpAlpha, rpAt(2024, 3, 1, 0, 0));
        addEntry(3, kRpAnna, kRpAlpha, rpAt(2024, 3, 31, 23, 59));
        addEntry(4, kRpAnna, kRpAlpha, rpAt(2024, 4, 1, 0, 0));
        addEntry(5, kRpBernd, kRpAlpha, rpAt(2024, 3, 5, 9, 0));
        addEntry(6, kRpCarla, kRpAlpha, rpAt(2024, 3, 6, 9, 0));
        addEntry(7, kRpNoneUser, kRpAlpha, rpAt(2024, 3, 7, 9, 0));
        addEntry(8, QString(), kRpAlpha, rpAt(2024, 3, 8, 9, 0));
        addEntry(9, kRpAnna, kRpAlpha, rpAt(2024, 3, 11, 9, 0));
        // The column takes the time of cancelling, not a flag, as does archived above.
        exec(QStringLiteral("update times set storniert = ? where times_nr = ?"), {rpAt(2024, 3, 12, 8, 0), rpEntry(9)});
        addEntry(10, kRpAnna, kRpAltbau, rpAt(2024, 3, 12, 9, 0));
        addEntry(11, kRpAnna, kRpAlpha, rpAt(2024, 1, 15, 9, 0));
        addEntry(12, kRpAnna, kRpAlpha, rpAt(2024, 3, 13, 9, 0));
        exec(QStringLiteral("update times set bookingarchive_nr = ? where times_nr in (?, ?)"),
             {kRpArchive, rpEntry(11), rpEntry(12)});
        // Failures recorded by any statement above count here, even non-fatal ones.
        return !HasFailure();
    }

    // An empty user is bound as a null string, so the column gets NULL and not an empty text. The
    // 30 in the statement and the addSecs() call state the same length and have to change
    // together.
    void addEntry(int n, const QString &user, const QString &project, const QDateTime &from)
    {
        exec(QStringLiteral("insert into times (times_nr, user_nr, project_nr, itemdate, fromtime, tilltime, "
                            "minutesneeded, minutespause, state, manualentry, lastchange) "
                            "values (?, ?, ?, ?, ?, ?, 30, 0, 0, 0, :utcnow)"),
             {rpEntry(n), user.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(user), project,
              QDateTime(from.date(), QTime(0, 0), from.timeZone()), from, from.addSecs(30 * 60)});
    }
};

} // namespace kl::test
