// Report functions that read names by key, called through report expressions
// on every test server: clients with and without their number, projects with
// their options, contacts, and keys that are missing or no keys at all.
#include "kl_reportfunctionlibrary.h"

#include "kl_reportexpr.h"
#include "reportfunctiontesting.h"
#include "kl_testmaindb.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::report;

namespace {

// Keys as the tables store them, in braces and upper case. kMissing has the same form but no row,
// so it tests the lookup that finds nothing rather than the check of the form.
const QString kMe = QStringLiteral("{3F2504E0-4F89-41D3-9A0C-0305E82C3301}");
const QString kMuster = QStringLiteral("{A1000000-0000-4000-8000-000000001001}");
const QString kUmbau = QStringLiteral("{B2000000-0000-4000-8000-000000000010}");
const QString kPlanung = QStringLiteral("{B2000000-0000-4000-8000-000000000102}");
const QString kContactMax = QStringLiteral("{C3000000-0000-4000-8000-000000000001}");
const QString kMissing = QStringLiteral("{5E1C9A7B-3D2F-4A6E-8B0C-1F2E3D4C5B6A}");

// Muster GmbH [1001] with the project Umbau [P-10], its subproject Planung
// [P-10.2] and the contact Dr. Max Müller.
class ReportFunctionLibraryDb : public test::MainDbTest {
protected:
    // Runs before each test, so every test gets fresh tables with the same four rows.
    void SetUp() override
    {
        MainDbTest::SetUp();
        // The base class may skip or fail the test; without this return the statements below would
        // run without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        KLFuncsInitialize();
        TKLCurrentUser me;
        me.userNr = kMe;
        me.displayName = QStringLiteral("Ich Selbst");
        KLSetCurrentUser(me);
        // The expression compiler finds the functions in the global registry, so they must stand
        // there before the first TextOf. Registering again for the next test replaces the entries.
        KLRegisterReportFunctions();

        createTable(QStringLiteral("clients"),
                    {"client_nr varchar(38)", "clientname varchar(100)", "clientid integer"});
        exec(QStringLiteral("insert into clients (client_nr, clientname, clientid) values (?, ?, ?)"),
             {kMuster, QStringLiteral("Muster GmbH"), 1001});
        createTable(QStringLiteral("projects"),
                    {"project_nr varchar(38)", "client_nr varchar(38)", "parent_project_nr varchar(38)",
                     "projectname varchar(80)", "projectnumber varchar(25)"});
        const QString insertProject = QStringLiteral(
            "insert into projects (project_nr, client_nr, parent_project_nr, projectname, projectnumber) "
            "values (?, ?, ?, ?, ?)");
        // A top project names itself as its parent. The walk up from Planung goes to Umbau and has
        // to end there, because Umbau's parent is Umbau again.
        exec(insertProject, {kUmbau, kMuster, kUmbau, QStringLiteral("Umbau"), QStringLiteral("P-10")});
        exec(insertProject, {kPlanung, kMuster, kUmbau, QStringLiteral("Planung"), QStringLiteral("P-10.2")});
        createTable(QStringLiteral("contacts"),
                    {"contact_nr varchar(38)", "client_nr varchar(38)", "contacttype integer",
                     "firstname varchar(50)", "name varchar(50)", "description varchar(50)",
                     "comment varchar(200)", "title varchar(20)", "salutation integer"});
        // Salutation 2 comes out as "Herr", and the description "Einkauf" is what
        // KLGetContactnameExt puts before the slash.
        exec(QStringLiteral("insert into contacts (contact_nr, client_nr, contacttype, firstname, name, description, "
                            "comment, title, salutation) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {kContactMax, kMuster, 4, QStringLiteral("Max"), QStringLiteral("Müller"), QStringLiteral("Einkauf"),
              QString(), QStringLiteral("Dr."), 2});
    }

    // googletest calls this after a skipped SetUp too, so the calls here also run when
    // KLFuncsInitialize did not.
    void TearDown() override
    {
        KLClearCurrentUser();
        KLFuncsFinalize();
        MainDbTest::TearDown();
    }

    // A failing expression gives "<error>" and a test failure, so it cannot pass for the empty
    // text of a missing row.
    static QString TextOf(const QString &text) { return fntest::ExpressionText(text); }
};

TEST_F(ReportFunctionLibraryDb, NamesByKey)
{
    struct Case {
        QString expression;
        QString expected;
    };
    // Turns a key into a text literal of the expression language.
    const auto quoted = [](const QString &key) { return KLReportQuotedText(key); };
    // By default Planung shows the client and the numbers in brackets: "[1001] Muster GmbH »
    // [P-10] Umbau » [P-10.2] Planung". With both flags false only "Umbau » Planung" is left. In
    // the literals a doubled quote stands for one quote, so the function receives x' or '1'='1 as
    // a single text, which is no key and must give an empty name.
    const Case cases[] = {
        {"KLGetClientname(" + quoted(kMuster) + ")", "Muster GmbH [1001]"},
        {"KLGetClientname(" + quoted(kMuster) + ", false)", "Muster GmbH"},
        {"KLGetProjectname(" + quoted(kPlanung) + ")", QString::fromUtf8("[1001] Muster GmbH » [P-10] Umbau » [P-10.2] Planung")},
        {"KLGetProjectname(" + quoted(kPlanung) + ", false, false)", QString::fromUtf8("Umbau » Planung")},
        {"KLGetClientNrFromProject(" + quoted(kPlanung) + ")", kMuster},
        {"KLGetClientname(KLGetClientNrFromProject(" + quoted(kPlanung) + "), false)", "Muster GmbH"},
        {"KLGetContactname(" + quoted(kContactMax) + ")", QString::fromUtf8("Herr Dr. Max Müller")},
        {"KLGetContactnameExt(" + quoted(kContactMax) + ", true)", QString::fromUtf8("Einkauf / Herr Dr. Max Müller")},
        // Missing rows, empty keys and texts that are no keys give empty texts.
        {"KLGetClientname(" + quoted(kMissing) + ")", ""},
        {"KLGetClientname('')", ""},
        {"KLGetProjectname('x'' or ''1''=''1')", ""},
        {"KLGetContactname('{00000000-0000-0000-0000-000000000000}')", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TextOf(c.expression), c.expected) << c.expression.toStdString();
}

} // namespace
