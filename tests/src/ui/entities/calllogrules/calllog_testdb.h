/*
 * Sets up the database that call log tests run on and offers helpers to query it and read it back.
 * build() creates the schema and then inserts users, clients, contacts, projects and calls in that
 * order, so a row refers to keys that are already there. SetUp() signs Dora in and grants the
 * rights before a test body starts. Keys are computed from a kind and a number, so a test can name
 * a row without looking it up. dora() and allCalls() supply the session and the filter for a
 * query, and stored() reads a single column to check what a write left behind.
 */
#pragma once
// A new database on Tue 10.03.2026 12:00 for the call log, with Dora
// (security level 2, signed in) and Emil, the clients "Alpha GmbH" (101,
// contact Frau Anna Albers, project "Wartung") and "Beta AG" (102, a contact
// without any name, project "Support"), and these calls:
//   K1 Dora, incoming, 10.03. 10:00:50-10:01:10, Alpha, Albers, "Wartung", "0221 111"
//   K2 Dora, outgoing, 10.03. 10:00:10-10:00:50, Alpha, no contact, no project, "0221 222"
//   K3 Dora, incoming, 10.03. 11:30, still running, Beta, the nameless contact, "030 333"
//   K4 Emil, outgoing, 09.03. 14:00-14:30, Beta, the nameless contact, "Support", "030 444"
//   K5 Dora, cancelled
//   K6 Dora, incoming, 10.03. 11:00-11:20, no client, contact or project, "0170 555"

#include "calllogquery.h"
#include "calllogtypes.h"
#include "kl_qstringprint.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "kladquery.h"
#include "klcurrentuser.h"

#include <gtest/gtest.h>

namespace kl::test {

// Makes a readable GUID key from a kind and a running number: clKey(4, 1) gives
// {84A40000-0000-4000-8000-000000000001}. The kind must be one digit, or the first group of the
// GUID gets longer than eight. Kinds in use are 0 for users, 1 clients, 2 contacts, 3 projects and
// 4 calls.
inline QString clKey(int kind, int n)
{
    return QStringLiteral("{84A") + QString::number(kind) + QStringLiteral("0000-0000-4000-8000-")
           + QStringLiteral("%1}").arg(n, 12, 10, QLatin1Char('0'));
}
// Fills the client, contact or project column of a row that has none, so those columns hold a key
// and not NULL.
inline const QString kClNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
inline const QString kClDora = clKey(0, 1);
inline const QString kClEmil = clKey(0, 2);
inline const QString kClAlpha = clKey(1, 1);
inline const QString kClBeta = clKey(1, 2);
inline const QString kClAlbers = clKey(2, 1);
inline const QString kClNameless = clKey(2, 2);
inline const QString kClWartung = clKey(3, 1);
inline const QString kClSupport = clKey(3, 2);
// Takes the number from the list at the top: kClCall(3) is K3, the running call.
inline QString kClCall(int n) { return clKey(4, n); }

// Every right the call log asks for, with all calls of the company visible.
inline void KLGrantCallLogRights(bool addTimestamp = true)
{
    namespace r = calllogrights;
    // Both branches grant the same rights apart from AddTimestamp, so a test can look at the time
    // entry's right on its own. A right added to one list belongs in the other too.
    if (addTimestamp)
        KLGrantRightsForTest({r::Create, r::Delete, r::Edit, r::View, r::ClientEdit, r::ClientsView, r::ProjectView,
                              r::UsersView, r::AddTimestamp, r::VisibleAll});
    else
        KLGrantRightsForTest({r::Create, r::Delete, r::Edit, r::View, r::ClientEdit, r::ClientsView, r::ProjectView,
                              r::UsersView, r::VisibleAll});
}

class CallLogDbTest : public PinnedFixtureDbTest {
protected:
    CallLogDbTest() : PinnedFixtureDbTest(QStringLiteral("CallLogDbTest"), localAt(2026, 3, 10, 12, 0)) {}

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        // A skip or a fatal failure in the base class does not end this function by itself, so it
        // has to return before it signs in a user.
        if (IsSkipped() || HasFatalFailure())
            return;
        KLSetSingleUser(false);
        signInAs(kClDora, 2);
        KLGrantCallLogRights();
        // Drops what was reported during the setup, so that a test finds only messages from its
        // own actions.
        notifier->messages.clear();
    }

    bool build() override
    {
        // Without the tables the inserts below could only fail, so the build ends here.
        if (!buildFullSchema())
            return false;
        // Both users get security level 2 and are active; they differ in key and names alone.
        const QString user = QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, "
                                            "loginmode, accessmode, securitylevel) values (?, ?, ?, ?, 1, 0, 0, 2)");
        exec(user, {kClDora, QStringLiteral("DORA"), QStringLiteral("Dora"), QStringLiteral("Decker")});
        exec(user, {kClEmil, QStringLiteral("EMIL"), QStringLiteral("Emil"), QStringLiteral("Ebert")});
        const QString client = QStringLiteral("insert into clients (client_nr, clientname, clientid, securitylevel, "
                                              "active, color, currency_lcid, lastchange) values (?, ?, ?, 0, 1, ?, "
                                              "1031, :utcnow)");
        exec(client, {kClAlpha, QStringLiteral("Alpha GmbH"), 101, 0x00FF00});
        exec(client, {kClBeta, QStringLiteral("Beta AG"), 102, 0});
        const QString contact = QStringLiteral(
            "insert into contacts (contact_nr, client_nr, name, firstname, salutation, title, description, contacttype, "
            "active, imported, creator_nr, date_created, lastchange) values (?, ?, ?, ?, ?, '', '', 4, 1, 0, ?, "
            ":utcnow, :utcnow)");
        exec(contact, {kClAlbers, kClAlpha, QStringLiteral("Albers"), QStringLiteral("Anna"), 3, kClDora});
        // The nameless contact has empty strings in both name columns, not NULL.
        exec(contact, {kClNameless, kClBeta, QStringLiteral(""), QStringLiteral(""), 0, kClDora});
        const QString project = QStringLiteral(
            "insert into projects (project_nr, parent_project_nr, client_nr, projectname, projectnumber, state, "
            "accountmode, timeaccount, billingunit, priceperbillingunit, flatrateprice, getpricefrom, securitylevel, "
            "subprojectorder, minutesneeded, minutesestimated, projecttype_nr, user_nr, lastchange) values (?, ?, ?, ?, "
            "?, 0, 2, 1, 15, 95, 0, 1, 0, 1, 0, 0, ?, ?, :utcnow)");
        // The project's own key is passed twice, the second time as its parent, which is how a
        // project at the top level is stored here.
        exec(project, {kClWartung, kClWartung, kClAlpha, QStringLiteral("Wartung"), QStringLiteral("P-1"), kClNone,
                       kClDora});
        exec(project, {kClSupport, kClSupport, kClBeta, QStringLiteral("Support"), QStringLiteral("P-2"), kClNone,
                       kClDora});
        // A null value that still has the type date and time, used as the end of the running call
        // K3.
        const QVariant none{QMetaType(QMetaType::QDateTime)};
        // Inserts one call. The duration is passed in, not computed from the times, so whoever
        // changes a time has to adjust it by hand.
        const auto call = [&](int n, const QString &creator, int calltype, const QDateTime &from, const QVariant &till,
                              const QString &client_nr, const QString &contact_nr, const QString &project_nr,
                              const char *number, int duration) {
            exec(QStringLiteral("insert into ctilog (ctilog_nr, phonenumber, phonenumber_user, fromtime, tilltime, "
                                "duration, client_nr, contact_nr, project_nr, calltype, callaction, state, comment, "
                                "date_created, creator_nr, lastchange) values (?, ?, '12', ?, ?, ?, ?, ?, ?, ?, 0, 0, "
                                "?, :now, ?, :utcnow)"),
                 {kClCall(n), QString::fromLatin1(number), from, till, duration, client_nr, contact_nr, project_nr,
                  calltype, QStringLiteral("Anruf %1").arg(n), creator});
        };
        // K1 and K2 show how minutes are counted: K1 lasts 20 seconds but crosses from 10:00 to
        // 10:01 and has duration 1, K2 lasts 40 seconds within 10:00 and has 0.
        call(1, kClDora, 0, at(10, 0, 50), at(10, 1, 10), kClAlpha, kClAlbers, kClWartung, "0221 111", 1);
        call(2, kClDora, 1, at(10, 0, 10), at(10, 0, 50), kClAlpha, kClNone, kClNone, "0221 222", 0);
        call(3, kClDora, 0, at(11, 30, 0), none, kClBeta, kClNameless, kClNone, "030 333", 0);
        // The one call by Emil and the one from the day before, so filters by employee and by date
        // have something to tell apart.
        call(4, kClEmil, 1, localAt(2026, 3, 9, 14, 0), localAt(2026, 3, 9, 14, 30), kClBeta, kClNameless, kClSupport,
             "030 444", 30);
        call(5, kClDora, 0, at(9, 0, 0), at(9, 5, 0), kClAlpha, kClAlbers, kClWartung, "0221 999", 5);
        // K5 is inserted like an ordinary call with complete links and then stamped as cancelled,
        // so that the stamp is what sets it apart.
        exec(QStringLiteral("update ctilog set storniert = :now where ctilog_nr = ?"), {kClCall(5)});
        call(6, kClDora, 0, at(11, 0, 0), at(11, 20, 0), kClNone, kClNone, kClNone, "0170 555", 20);
        // Also reports a failure recorded during the inserts, so that no test starts on half the
        // data.
        return !HasFailure();
    }

    // A time on the fixture's day. The seconds are added afterwards because localAt is called with
    // hours and minutes.
    static QDateTime at(int h, int mi, int s)
    {
        QDateTime t = localAt(2026, 3, 10, h, mi);
        return t.addSecs(s);
    }

    // Dora, who sees every call of her level.
    static TKLCallLogSession dora()
    {
        // Starts from the current session and then fixes the fields that decide visibility and
        // limits, so a query's result does not hang on how the sign-in filled them.
        TKLCallLogSession s = KLCurrentCallLogSession();
        s.userNr = kClDora;
        s.builtInUser = false;
        s.securityLevel = 2;
        s.visibleAll = true;
        // the program INI's limit of project lists, the same on every server
        s.maxFilterProjects = 50;
        return s;
    }
    // The widest starting point, with no grouping; a test narrows the filter it gets back.
    static TKLCallLogFilter allCalls()
    {
        TKLCallLogFilter f;
        f.Visibilitymode = klvmAll;
        f.GroupBy = klgbctiNone;
        return f;
    }
    // A column of the call's row.
    QString stored(const QString &call, const char *column)
    {
        // The column name is put into the statement, since a parameter cannot stand for a column;
        // the key is bound. A missing row reads as an empty string.
        auto q = KLDBOpenSQLParams(QStringLiteral("select %1 from ctilog where ctilog_nr = :k").arg(QLatin1String(column)),
                                   {{QStringLiteral("k"), call}}, false, main);
        return q->Eof() ? QString() : q->Fields(0).AsString();
    }
};

} // namespace kl::test
