/*
 * Puts up the database, user and rights that the overview's tests share, and gives them helpers to
 * add rows and build the page's text. build() writes the fixed clients, contacts and projects;
 * SetUp signs Anna in, grants the rights and switches the modules on; a test then adds its own
 * rows and builds the page through body() or a widget. The keys come from ovKey(), so rows can
 * refer to each other in whatever order they are written. Dates are fixed around the pinned clock,
 * which keeps ages and sort orders the same on each run.
 */
#pragma once
// The database of the overview's tests on Tue 10.03.2026 12:00:
//
// - Anna (signed in) and Bernd.
// - Client "Bäckerei Korn" [1001]: relation "Gut" with a comment, user
//   fields (captions "Region", "_Intern", "Kunden_art"), main contact Karl
//   Korn (phone, e-mail) and the company address "Hauptstr. 1, 80331
//   München"; client "Leerlauf" [1002] without any entries.
// - Projects of Korn: main project "Umbau" (priority 3, 01.03.–30.04.2026,
//   40 %, 10:00 h estimated, 1:30 h booked, a description with markup) and
//   its sub-projects "Planung" (closed, end 20.03.2026, 1:00 h estimated, 1:30 h
//   booked) and "Ausführung" (active, start 01.04.2026, nothing booked).
// - Calls, notes, tasks, quotes and invoices are added by the tests.
//
// The modules of calls, notes, tasks and invoices are on; rights are granted
// per test (allRights() grants every right of the page).

#include "kl_qstringprint.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "klcurrentuser.h"
#include "guidtext.h"
#include "overviewbuild.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

namespace kl::test {

// Makes a key from the kind of record and a number, both as decimal digits: ovKey(8, 3) gives
// {0E080003-0000-4000-8000-000000000000}. The same arguments give the same key, so a test can name
// the task of addTodo(3, ...) without asking the database. Group must stay below 100 and n below
// 10000, as longer numbers are not cut and would spoil the form.
inline QString ovKey(int group, int n)
{
    return QStringLiteral("{0E%1%2-0000-4000-8000-000000000000}")
        .arg(group, 2, 10, QLatin1Char('0'))
        .arg(n, 4, 10, QLatin1Char('0'));
}

// Being inline, each key is one object for all test sources that include this header.
inline const QString kOvAnna = ovKey(1, 1);
inline const QString kOvBernd = ovKey(1, 2);
inline const QString kOvKorn = ovKey(2, 1);
inline const QString kOvLeer = ovKey(2, 2);
inline const QString kOvKarl = ovKey(3, 1);
inline const QString kOvFirm = ovKey(3, 2);
inline const QString kOvUmbau = ovKey(4, 1);
inline const QString kOvPlanung = ovKey(4, 2);
inline const QString kOvAusfuehrung = ovKey(4, 3);

// Base class for tests that need the overview's data. Tests change rows, rights and even tables
// freely, so what they rely on is set up here and not taken from an earlier test.
class OverviewDbTest : public PinnedFixtureDbTest {
protected:
    OverviewDbTest() : PinnedFixtureDbTest(QStringLiteral("OverviewDbTest"), localAt(2026, 3, 10, 12, 0)) {}

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        // The base's skip or failure does not end this function, and signing in needs the user
        // rows to exist.
        if (IsSkipped() || HasFatalFailure())
            return;
        signInAs(kOvAnna, 2);
        allRights();
        TSysConfiguration *sys = KLSysConfiguration();
        ASSERT_NE(sys, nullptr);
        sys->ModuleActiveCTI = sys->ModuleActiveNotes = sys->ModuleActiveTodo = sys->ModuleActiveInvoice = true;
        sys->UseProjectAssignments = false;
        // Messages raised while setting up are dropped, so a test that looks at the last message
        // or at an empty list sees only its own.
        notifier->messages.clear();
    }

    void TearDown() override
    {
        // The rights are not part of the database and would stay for the next test, so they are
        // emptied here.
        KLLoadUserRights({});
        PinnedFixtureDbTest::TearDown();
    }

    // SetUp calls this, so a test of a missing right has to change the rights afterwards.
    static void allRights()
    {
        using namespace overviewright;
        KLGrantRightsForTest({ProjectsView, ContactsView, ClientsView, CallsView, NotesView, TodosView,
                              DurationsVisible, PricesVisible, QuotesView, InvoicesView});
    }

    bool build() override
    {
        if (!buildFullSchema())
            return false;
        // In these tables "no record" is written as this key and not as null, for example for a
        // project without a second person in charge.
        const QString none = kNoneGuid.toString();
        const QString users = QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, persnr, "
                                             "active, loginmode, accessmode, securitylevel) values (?, ?, ?, ?, ?, 1, "
                                             "0, 0, 2)");
        exec(users, {kOvAnna, QStringLiteral("ANNA"), QStringLiteral("Anna"), QStringLiteral("Albers"), 1});
        exec(users, {kOvBernd, QStringLiteral("BERND"), QStringLiteral("Bernd"), QStringLiteral("Brandt"), 2});
        // The main contact is named before its row exists, which works because its key is fixed.
        // The three user field values belong by position to the captions written further down:
        // "Nord" to "Region", "intern" to "_Intern", "Stamm & Co" to "Kunden_art". The ampersand
        // has to be escaped in the page's HTML.
        exec(QStringLiteral("insert into clients (client_nr, clientname, clientid, currency_lcid, securitylevel, "
                            "active, maincontact_nr, relationstate, relationcomment, relationstatedate, userdefined1, "
                            "userdefined2, userdefined3, lastchange) values (?, ?, 1001, 1031, 0, 1, ?, 2, ?, ?, "
                            "'Nord', 'intern', 'Stamm & Co', :utcnow)"),
             {kOvKorn, QStringLiteral("Bäckerei Korn"), kOvKarl, QStringLiteral("zahlt pünktlich"),
              localAt(2026, 3, 1, 9, 30)});
        exec(QStringLiteral("insert into clients (client_nr, clientname, clientid, currency_lcid, securitylevel, "
                            "active, maincontact_nr, relationstate, lastchange) values (?, 'Leerlauf', 1002, 1031, "
                            "0, 1, ?, 0, :utcnow)"),
             {kOvLeer, none});
        exec(QStringLiteral("insert into contacts (contact_nr, client_nr, firstname, name, contacttype, phone1, "
                            "email1, imported, active) values (?, ?, 'Karl', 'Korn', 4, '089 1234', "
                            "'karl@korn.example', 0, 1)"),
             {kOvKarl, kOvKorn});
        // This contact has no name, only an address; its type 0 sets it apart from Karl's 4.
        exec(QStringLiteral("insert into contacts (contact_nr, client_nr, contacttype, address1, zip, city, "
                            "imported, active) values (?, ?, 0, 'Hauptstr. 1', '80331', 'München', 0, 1)"),
             {kOvFirm, kOvKorn});
        // Removes whatever the schema brought for this table, so that the row inserted next is the
        // only source of the captions.
        exec(QStringLiteral("delete from userfields where tablename = 'clients'"));
        // One text holds all captions, separated by line breaks; the first is for userdefined1,
        // the second for userdefined2 and so on.
        exec(QStringLiteral("insert into userfields (userfield_nr, tablename, fields) values (?, 'clients', ?)"),
             {ovKey(9, 1), QStringLiteral("Region\r\n_Intern\r\nKunden_art")});
        const QString projects = QStringLiteral(
            "insert into projects (project_nr, parent_project_nr, client_nr, projectname, projecttype_nr, user_nr, "
            "secondincharge_nr, state, priority, startdate, enddate, progress, minutesestimated, minutesneeded, "
            "comment, maincontact_nr, lastchange) values (?, ?, ?, ?, ?, ?, ?, ?, 3, ?, ?, ?, ?, ?, ?, ?, ?)");
        // A null that still has the type date and time, so an open start or end is bound as null
        // in a date column.
        const QVariant noDate(QMetaType(QMetaType::QDateTime));
        // A main project is its own parent, while the two below carry its key as theirs. The times
        // are in minutes: 600 is 10:00 h and 90 is 1:30 h.
        exec(projects, {kOvUmbau, kOvUmbau, kOvKorn, QStringLiteral("Umbau"), none, kOvAnna, kOvBernd, 0,
                        localAt(2026, 3, 1), localAt(2026, 4, 30), 40, 600, 90,
                        QStringLiteral("Neubau <i>Halle</i>"), kOvKarl, localAt(2026, 3, 9, 8)});
        // Booked time above the estimate: 90 of 60 minutes, so 30 too many.
        exec(projects, {kOvPlanung, kOvUmbau, kOvKorn, QStringLiteral("Planung"), none, kOvAnna, none, 3, noDate,
                        localAt(2026, 3, 20), 0, 60, 90, QString(), none, localAt(2026, 3, 8, 8)});
        // Estimate and booked time are both zero, the case in which a share of the estimate has
        // nothing to divide by.
        exec(projects, {kOvAusfuehrung, kOvUmbau, kOvKorn, QStringLiteral("Ausführung"), none, kOvBernd, none, 0,
                        localAt(2026, 4, 1), noDate, 0, 0, 0, QString(), none, localAt(2026, 3, 7, 8)});
        // The inserts are not checked one by one; a failure recorded by any of them makes the
        // whole build count as failed.
        return !HasFailure();
    }

    // ---- rows the tests add

    // A call of the client (and project) by the user, changed n hours before now.
    void addCall(int n, const QString &client, const QString &project, const QString &user, int duration = 5)
    {
        // Only call 1 has Karl as contact, and odd numbers get call type 1, even ones 0. Call 2
        // with 5 minutes runs from 09:02 to 09:07, so n plus duration has to stay below 60. The
        // change time falls as n rises, 10:00 for call 1 and 09:00 for call 2, and starts again at
        // 11:00 with call 10.
        exec(QStringLiteral("insert into ctilog (ctilog_nr, phonenumber, phonenumber_user, fromtime, tilltime, "
                            "duration, client_nr, contact_nr, project_nr, calltype, creator_nr, lastchange) values "
                            "(?, '089 1234', '10', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {ovKey(5, n), localAt(2026, 3, 9, 9, n), localAt(2026, 3, 9, 9, n + duration), duration, client,
              n == 1 ? kOvKarl : kNoneGuid.toString(), project, n % 2, user, localAt(2026, 3, 10, 11 - n % 10)});
    }
    // The time entry booked for a call, with its comment.
    void addCallTime(int n, const QString &comment)
    {
        // Tied to the call by the same n, so addCall(n, ...) gives the call it belongs to. User
        // and project are Anna and "Umbau", whatever the call itself has.
        exec(QStringLiteral("insert into times (times_nr, user_nr, project_nr, ctilog_nr, comment) values (?, ?, ?, "
                            "?, ?)"),
             {ovKey(6, n), kOvAnna, kOvUmbau, ovKey(5, n), comment});
    }
    void addNote(int n, const QString &client, const QString &project, const QString &todo, const QString &subject)
    {
        // The minute of the change time is n, so a higher number is the more recent note and n
        // must stay below 60. The tasks, quotes and invoices below follow the same pattern at
        // later hours.
        exec(QStringLiteral("insert into notes (note_nr, client_nr, project_nr, todo_nr, creator_nr, notecategory_nr, "
                            "subject, contactname, date_created, lastchange) values (?, ?, ?, ?, ?, ?, ?, 'Karl', ?, "
                            "?)"),
             {ovKey(7, n), client, project, todo, kOvAnna, kNoneGuid.toString(), subject, localAt(2026, 3, 2),
              localAt(2026, 3, 9, 10, n)});
    }
    void addTodo(int n, const QString &project, const QString &user, int estimated, int needed)
    {
        // The row has no client of its own; a task belongs to one only through its project.
        exec(QStringLiteral("insert into todo (todo_nr, project_nr, user_nr, text, taskstate, minutesestimated, "
                            "minutesneeded, lastchange) values (?, ?, ?, ?, 0, ?, ?, ?)"),
             {ovKey(8, n), project, user, QStringLiteral("Aufgabe %1").arg(n), estimated, needed,
              localAt(2026, 3, 9, 12, n)});
    }
    void addQuote(int n, const QString &project, double total)
    {
        // The client is "Bäckerei Korn" in each case, so the project passed in should be one of
        // its projects.
        exec(QStringLiteral("insert into quotes (quote_nr, quotenumber, quotename, client_nr, project_nr, creator_nr, "
                            "state, istemplate, isreadonly, quotedate, total, lastchange) values (?, ?, ?, ?, ?, ?, "
                            "0, 0, 0, ?, ?, ?)"),
             {ovKey(10, n), QStringLiteral("A-%1").arg(n), QStringLiteral("Angebot %1").arg(n), kOvKorn, project,
              kOvAnna, localAt(2026, 3, 1), total, localAt(2026, 3, 9, 13, n)});
    }
    void addInvoice(int n, const QString &project, double total, double paid)
    {
        // Total and payment are stored separately: 100 with 40 paid leaves 60 open. Quote 1 and
        // invoice 1 do not share a key, as their groups are 10 and 11.
        exec(QStringLiteral("insert into invoices (invoice_nr, invoicenumber, invoicename, client_nr, project_nr, "
                            "creator_nr, invoicedate, total, payment_received, lastchange) values (?, ?, ?, ?, ?, ?, "
                            "?, ?, ?, ?)"),
             {ovKey(11, n), QStringLiteral("R-%1").arg(n), QStringLiteral("Rechnung %1").arg(n), kOvKorn, project,
              kOvAnna, localAt(2026, 3, 2), total, paid, localAt(2026, 3, 9, 14, n)});
    }

    // The client's or project's page with every section.
    static QString body(const QString &client, const QString &project = QString())
    {
        // An empty project gives the client's page. If the build fails, the text "<not built>"
        // comes back, so a search for expected content fails with a readable reason; a test for
        // absent content should also look for something that must be there.
        TKLConfigClientOverview c = KLOverviewAllSections(klvmAll);
        c.project_nr = project;
        return HtmlOverviewBody(client, c).value_or(QStringLiteral("<not built>"));
    }
};

} // namespace kl::test
