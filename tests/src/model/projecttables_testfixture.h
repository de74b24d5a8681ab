/*
 * Builds the database state for tests of the project, task and time entry procedures, and reads
 * results back. SetUp creates the tables and signs in a user; the add helpers then insert rows
 * under keys made from small numbers, and the reading helpers turn results into text or numbers
 * that compare easily. The helpers work on the connection and clock held by the fixture, so they
 * need a SetUp that ran to its end. The tables declare no foreign keys, which lets a test insert
 * rows in any order and leave out parents it does not need.
 */
#pragma once
// Fixture for the procedures on projects, tasks, time entries and their
// assignments: the tables with the columns those procedures read and write,
// a pinned clock, a signed-in user S, and helpers to read values back and to
// count the statements a call sends.

#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_testmaindb.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "sysconfiguration.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kl::test {

// A key that is easy to tell apart in a failure message.
inline QString key(int n)
{
    // Pads the number to eight decimal digits, so key(7) gives
    // {00000007-0000-4000-8000-000000000000}. That is 38 characters, the exact width of the key
    // columns; a number above 99999999 would make the text too long for them.
    return QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(n, 8, 10, QLatin1Char('0'));
}
// Cannot collide with a row key: key() puts 4000 and 8000 in the middle groups, this one has 1111
// there.
inline const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
// The signed-in user of every test.
inline const QString kSignedIn = key(999);

// GoogleTest builds a new object for each test, so the members start fresh every time, before
// SetUp runs.
class ProjectTablesDbTest : public MainDbTest {
protected:
    // The base goes first because the tables are created through what it prepares.
    void SetUp() override
    {
        MainDbTest::SetUp();
        // A skip or fatal failure inside the base SetUp leaves just that function, so it has to be
        // asked for here. Without the check the code below would go on without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // No row is inserted here, not even for the signed-in user. A test whose procedure looks
        // that user up has to add it, for example with addUser(999, ...).
        createTable(QStringLiteral("users"),
                    {QStringLiteral("user_nr varchar(38) not null primary key"), QStringLiteral("firstname varchar(50)"),
                     QStringLiteral("lastname varchar(50)"), QStringLiteral("persnr integer"),
                     QStringLiteral("title varchar(20)"), QStringLiteral("nickname varchar(50)"),
                     QStringLiteral("loginmode integer"), QStringLiteral("mainworkgroup_nr varchar(38)"),
                     QStringLiteral("pricegroup_nr varchar(38)"), QStringLiteral("lastchange DT"),
                     QStringLiteral("storniert DT")});
        createTable(QStringLiteral("workgroups"),
                    {QStringLiteral("workgroup_nr varchar(38) not null primary key"),
                     QStringLiteral("isdefault integer"), QStringLiteral("storniert DT")});
        createTable(QStringLiteral("workgroupusers"),
                    {QStringLiteral("workgroupuser_nr varchar(38) not null primary key"),
                     QStringLiteral("workgroup_nr varchar(38)"), QStringLiteral("user_nr varchar(38)"),
                     QStringLiteral("date_created DT"), QStringLiteral("lastchange DT"),
                     QStringLiteral("storniert DT")});
        createTable(QStringLiteral("workgroupprojects"),
                    {QStringLiteral("workgroupproject_nr varchar(38) not null primary key"),
                     QStringLiteral("workgroup_nr varchar(38)"), QStringLiteral("project_nr varchar(38)"),
                     QStringLiteral("creator_nr varchar(38)"), QStringLiteral("date_created DT"),
                     QStringLiteral("lastchange DT"), QStringLiteral("storniert DT")});
        createTable(QStringLiteral("workgroupprojecttypes"),
                    {QStringLiteral("workgroupprojecttype_nr varchar(38) not null primary key"),
                     QStringLiteral("workgroup_nr varchar(38)"), QStringLiteral("projecttype_nr varchar(38)"),
                     QStringLiteral("creator_nr varchar(38)"), QStringLiteral("date_created DT"),
                     QStringLiteral("lastchange DT"), QStringLiteral("storniert DT")});
        // A main project is stored with its own key in parent_project_nr, not with NULL, so a
        // search by parent finds the main project together with its subprojects.
        createTable(QStringLiteral("projects"),
                    {QStringLiteral("project_nr varchar(38) not null primary key"),
                     QStringLiteral("parent_project_nr varchar(38)"), QStringLiteral("created_workgroup_nr varchar(38)"),
                     QStringLiteral("accountmode integer"), QStringLiteral("minutesneeded integer"),
                     QStringLiteral("lastchange DT"), QStringLiteral("LastChangeBy_Nr varchar(38)"),
                     QStringLiteral("storniert DT")});
        createTable(QStringLiteral("userprojects"),
                    {QStringLiteral("userproject_nr varchar(38) not null primary key"),
                     QStringLiteral("user_nr varchar(38)"), QStringLiteral("project_nr varchar(38)"),
                     QStringLiteral("creator_nr varchar(38)"), QStringLiteral("date_created DT"),
                     QStringLiteral("menuitem integer"), QStringLiteral("minutesneeded integer"),
                     QStringLiteral("progress integer"), QStringLiteral("lastchange DT"),
                     QStringLiteral("submenu integer"), QStringLiteral("pricegroup_nr varchar(38)"),
                     QStringLiteral("storniert DT")});
        createTable(QStringLiteral("todo"),
                    {QStringLiteral("todo_nr varchar(38) not null primary key"), QStringLiteral("project_nr varchar(38)"),
                     QStringLiteral("user_nr varchar(38)"), QStringLiteral("minutesneeded integer"),
                     QStringLiteral("notecount integer"), QStringLiteral("readdate DT"),
                     QStringLiteral("lastchange DT"), QStringLiteral("storniert DT")});
        createTable(QStringLiteral("times"),
                    {QStringLiteral("times_nr varchar(38) not null primary key"), QStringLiteral("project_nr varchar(38)"),
                     QStringLiteral("todo_nr varchar(38)"), QStringLiteral("user_nr varchar(38)"),
                     QStringLiteral("minutesneeded integer"), QStringLiteral("lastchange DT"),
                     QStringLiteral("storniert DT")});
        createTable(QStringLiteral("documentprojects"),
                    {QStringLiteral("documentproject_nr varchar(38) not null primary key"),
                     QStringLiteral("document_nr varchar(38)"), QStringLiteral("project_nr varchar(38)"),
                     QStringLiteral("todo_nr varchar(38)"), QStringLiteral("lastchange DT"),
                     QStringLiteral("storniert DT")});
        createTable(QStringLiteral("notes"),
                    {QStringLiteral("note_nr varchar(38) not null primary key"), QStringLiteral("todo_nr varchar(38)"),
                     QStringLiteral("storniert DT")});
        createMessagingTable();

        // Stays null when SetUp returned early; tests reach the settings through this pointer.
        config = KLSysConfiguration();
        TKLCurrentUser user;
        user.userNr = kSignedIn;
        user.displayName = QStringLiteral("Susi Sorglos");
        KLSetCurrentUser(user);
    }

    void TearDown() override
    {
        // TearDown runs even after a skipped or failed SetUp, hence the test for null. The
        // observer has to go before the base cleans up, because it may hold references to local
        // variables of the test body, which no longer exist at this point.
        if (main)
            main->SetStatementObserver({});
        MainDbTest::TearDown();
    }

    // ---- rows

    void addUser(int n, const QString &firstname, const QString &lastname, const QVariant &pricegroup = QVariant(),
                 const QVariant &mainWorkgroup = QVariant())
    {
        // persnr and loginmode are fixed at 0. The two optional keys pass through text(), so
        // leaving them out stores NULL.
        exec(QStringLiteral("insert into users (user_nr,firstname,lastname,persnr,loginmode,pricegroup_nr,"
                            "mainworkgroup_nr) values (?,?,?,0,0,?,?)"),
             {key(n), firstname, lastname, text(pricegroup), text(mainWorkgroup)});
    }
    // parent: the project itself for a main project.
    void addProject(int n, int parent, const QVariant &minutes = 0, const QVariant &ownerWorkgroup = QVariant())
    {
        // accountmode is fixed at 2. The minutes are bound as given, so a caller can pass an empty
        // QVariant to start with no total instead of 0.
        exec(QStringLiteral("insert into projects (project_nr,parent_project_nr,created_workgroup_nr,accountmode,"
                            "minutesneeded) values (?,?,?,2,?)"),
             {key(n), key(parent), text(ownerWorkgroup), minutes});
    }
    void addAssignment(int n, int user, int project, const QString &pricegroup, bool cancelled = false,
                       int minutes = 0)
    {
        // The cancel mark is written into the statement text, as :now or NULL, and is not one of
        // the bound values. The list therefore holds five values for the five question marks,
        // whether or not the row is cancelled.
        exec(QStringLiteral("insert into userprojects (userproject_nr,user_nr,project_nr,pricegroup_nr,minutesneeded,"
                            "storniert) values (?,?,?,?,?,%1)")
                 .arg(cancelled ? QStringLiteral(":now") : QStringLiteral("NULL")),
             {key(n), key(user), key(project), pricegroup, minutes});
    }
    void addMembership(int n, int workgroup, int user, bool cancelled = false)
    {
        // Works like addAssignment: %1 decides between a live and a cancelled row, and the three
        // keys are bound in column order.
        exec(QStringLiteral("insert into workgroupusers (workgroupuser_nr,workgroup_nr,user_nr,storniert) values "
                            "(?,?,?,%1)")
                 .arg(cancelled ? QStringLiteral(":now") : QStringLiteral("NULL")),
             {key(n), key(workgroup), key(user)});
    }

    // ---- reading back

    // The first column of the first row as text; "<no row>" without a row, "<null>" for NULL.
    QString value(const QString &sql, const QVariantList &values = {})
    {
        // An exception becomes a test failure that names the statement, and the test continues
        // with an empty text instead of being aborted.
        try {
            TKLBoundValues bound;
            // The values get the names v0, v1 and so on in list order, so the statement has to
            // refer to them by these names and not by question marks.
            for (int i = 0; i < values.size(); ++i)
                bound.append({QStringLiteral("v%1").arg(i), values[i]});
            auto q = KLDBOpenSQLParams(sql, bound, false, main);
            if (q->IsEmpty())
                return QStringLiteral("<no row>");
            // NULL gets its own text, so a test can tell it from an empty string and from a
            // missing row.
            return q->Fields(0).IsNull() ? QStringLiteral("<null>") : q->Fields(0).AsString();
        } catch (const std::exception &e) {
            ADD_FAILURE() << sql.toStdString() << ": " << e.what();
            return QString();
        }
    }
    // toInt() gives 0 for text that is no number. A missing row, NULL and a failed statement thus
    // all read as 0; use value() where the difference matters.
    int number(const QString &sql, const QVariantList &values = {}) { return value(sql, values).toInt(); }
    int rows(const QString &table) { return number(QStringLiteral("select count(*) from %1").arg(table)); }
    int liveRows(const QString &table)
    {
        // Needs a storniert column, which every table created in SetUp above has.
        return number(QStringLiteral("select count(*) from %1 where storniert is null").arg(table));
    }

    // 10.03.2025 09:15 in Berlin (08:15 UTC).
    std::shared_ptr<FixedClock> clock =
        std::make_shared<FixedClock>(QDateTime(QDate(2025, 3, 10), QTime(8, 15), QTimeZone::utc()));
    // Initialised from the member above, so it must stay declared after it. Members are destroyed
    // in reverse order, so this one also goes first.
    ScopedClock scopedClock{clock};
    TSysConfiguration *config = nullptr;

private:
    // Turns an omitted argument into a NULL that still carries the string type, because an invalid
    // QVariant has no type to bind with.
    static QVariant text(const QVariant &v) { return v.isValid() ? v : QVariant(QMetaType::fromType<QString>()); }
};

} // namespace kl::test
