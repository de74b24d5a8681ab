// The client dialog's pages "Angebote", "Telefonie" and "Übersicht" with the
// quote list, the call log and the overview registered as the desktop
// registers them (Wed 10.06.2026 10:00): each page shows for a stored client,
// reads when it is entered and holds that client's records only; the quote
// list is read-only.
//
// The database: Anna (signed in); the clients "ACME" (no. 7, two quotes, one
// call on its project "Wartung") and "Beta" (no. 8, one quote, one call).

#include "clientdialog.h"

#include "calllogtree.h"
#include "kl_clientpagetrees.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "kluserparams.h"
#include "overviewview.h"
#include "qvmeminifile.h"
#include "quotelisttree.h"
#include "sysconfiguration.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>

#include "kl_waituntil.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Fixed keys let the inserts and the expectations name the same rows. No row is inserted under
// kLpNone; the fixture writes it into contact_nr and project_nr where a quote or call has no
// contact or project.
const QString kLpAnna = QStringLiteral("{C9300000-0000-4000-8000-000000000001}");
const QString kLpAcme = QStringLiteral("{C9300000-0000-4000-8000-000000000011}");
const QString kLpBeta = QStringLiteral("{C9300000-0000-4000-8000-000000000012}");
const QString kLpProject = QStringLiteral("{C9300000-0000-4000-8000-000000000021}");
const QString kLpNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// The number is padded to two digits so that the last group keeps its twelve: quoteKey(1) ends in
// 000000000101, callKey(1) in 000000000201. The 01 or 02 before the number keeps both kinds apart
// for n from 0 to 99.
QString quoteKey(int n) { return QStringLiteral("{C9300000-0000-4000-8000-0000000001%1}").arg(n, 2, 10, QLatin1Char('0')); }
QString callKey(int n) { return QStringLiteral("{C9300000-0000-4000-8000-0000000002%1}").arg(n, 2, 10, QLatin1Char('0')); }

class ClientDialogLaterPagesUi : public PinnedFixtureDbTest {
protected:
    ClientDialogLaterPagesUi()
        : PinnedFixtureDbTest(QStringLiteral("ClientDialogLaterPagesUi"), localAt(2026, 6, 10, 10, 0))
    {
    }

    // Fills the database before the dialog exists. Both clients get records of the same kind, so a
    // page that ignored its client would show one too many and fail the test.
    bool build() override
    {
        if (!buildFullSchema())
            return false;
        exec(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, loginmode, "
                            "accessmode, securitylevel) values (?, 'ANNA', 'Anna', 'Albers', 1, 0, 0, 2)"),
             {kLpAnna});
        for (const auto &[key, name, id] : {std::tuple{kLpAcme, "ACME", 7}, std::tuple{kLpBeta, "Beta", 8}})
            exec(QStringLiteral("insert into clients (client_nr, clientname, clientid, currency_lcid, securitylevel, "
                                "billingunit, lastchange) values (?, ?, ?, 1031, 0, 60, :utcnow)"),
                 {key, QString::fromLatin1(name), id});
        // The project is its own parent: the same key goes into project_nr and parent_project_nr.
        exec(QStringLiteral("insert into projects (project_nr, projectname, parent_project_nr, client_nr, lastchange) "
                            "values (?, 'Wartung', ?, ?, :utcnow)"),
             {kLpProject, kLpProject, kLpAcme});
        // Quote n is numbered AN-n and dated n June 2026. Quotes 1 and 2 belong to ACME, quote 3
        // to Beta; the name is the same for all three, so only number, date and key tell them
        // apart.
        for (const auto &[n, client] : {std::pair{1, kLpAcme}, std::pair{2, kLpAcme}, std::pair{3, kLpBeta}})
            exec(QStringLiteral("insert into quotes (quote_nr, quotedate, quotename, quotenumber, client_nr, project_nr, "
                                "contact_nr, total, vat, hasvat, state, isreadonly, istemplate, currency_lcid, "
                                "date_created, creator_nr, lastchange) values (?, ?, 'Wartung', ?, ?, ?, ?, 100, 19, "
                                "1, 1, 0, 0, 1031, ?, ?, :utcnow)"),
                 {quoteKey(n), localAt(2026, 6, n), QStringLiteral("AN-%1").arg(n), client, kLpNone, kLpNone,
                  localAt(2026, 6, n), kLpAnna});
        // Call n runs from 09:00 to 09:05 on n June. The two start times differ by the day, which
        // lets the overview check recognise a call by its start.
        for (const auto &[n, client, project] :
             {std::tuple{1, kLpAcme, kLpProject}, std::tuple{2, kLpBeta, kLpNone}})
            exec(QStringLiteral("insert into ctilog (ctilog_nr, phonenumber, phonenumber_user, fromtime, tilltime, "
                                "duration, client_nr, contact_nr, project_nr, calltype, callaction, state, comment, "
                                "creator_nr, date_created, lastchange) values (?, '0821555', '4711', ?, ?, 5, ?, ?, ?, "
                                "0, 0, 0, ?, ?, ?, :utcnow)"),
                 {callKey(n), localAt(2026, 6, n, 9, 0), localAt(2026, 6, n, 9, 5), client, kLpNone, project,
                  QStringLiteral("Anruf %1").arg(n), kLpAnna, localAt(2026, 6, n, 9, 0)});
        // HasFailure() also counts non-fatal failures, so an expectation that failed during the
        // inserts makes the build fail as well.
        return !HasFailure();
    }

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here before anything uses the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        params = std::make_unique<ScopedKLUserParams>(&store);
        signInAs(kLpAnna, 2);
        KLGrantRightsForTest({clientdialogrights::ClientView, clientdialogrights::ClientEdit,
                              clientdialogrights::PricesVisible, clientpagerights::QuotesView,
                              clientpagerights::CallsView, clientpagerights::InvoicesView});
        // The assertion ends SetUp on null, before the pointer is used below; googletest then
        // leaves out the test body but still runs TearDown.
        ASSERT_NE(KLSysConfiguration(), nullptr);
        KLSysConfiguration()->ModuleActiveClients = true;
        KLSysConfiguration()->ModuleActiveInvoice = true;
        KLSysConfiguration()->ModuleActiveCTI = true;
        // Starts from an empty registry, so the three lists installed next are the only registered
        // ones. This has to happen before a dialog is created.
        KLClientPageTrees() = TKLClientPageTrees();
        KLInstallClientPageQuotes();
        KLInstallClientPageCallLog();
        KLInstallClientPageOverview();
    }

    // Also runs after a SetUp that stopped early. params is then still null and its reset does
    // nothing.
    void TearDown() override
    {
        KLClearUserRights();
        KLClearCurrentUser();
        params.reset();
        PinnedFixtureDbTest::TearDown();
    }

    // Declared before params, which holds on to its address: members are destroyed in reverse
    // order, so the store outlives its user.
    TqvMemIniFile store;
    std::unique_ptr<ScopedKLUserParams> params;
    ScopedKLClientPageTrees savedTrees;
};

// Each page, entered on ACME, lists ACME's records and not Beta's.
TEST_F(ClientDialogLaterPagesUi, EachPageHoldsTheClientsOwnRecords)
{
    TfrmClientEdit form(nullptr);
    ASSERT_TRUE(form.LoadClient(kLpAcme));
    form.show();
    QApplication::processEvents();
    for (int page : {int(klcpQuotes), int(klcpCTI), int(klcpOverview)})
        EXPECT_TRUE(form.pc->isTabVisible(page)) << page;

    form.pc->setCurrentIndex(klcpQuotes);
    // The page may be read after setCurrentIndex has returned, so the test waits for the read
    // count before it looks at any rows. A count above one is accepted too.
    ASSERT_TRUE(KLTestWaitUntil([&] { return form.PageReadCount(klcpQuotes) >= 1; }));
    auto *quotes = qobject_cast<TqvKLTreeQuotes *>(form.PageList(klcpQuotes));
    ASSERT_NE(quotes, nullptr);
    EXPECT_TRUE(quotes->ReadOnly());
    EXPECT_EQ(quotes->MasterClient_Nr(), kLpAcme);
    // One comparison covers both directions: quotes 1 and 2 must be found, and quote 3, which is
    // Beta's, must not.
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(quotes->FindByNr(quoteKey(n)) != nullptr, n <= 2) << n;

    form.pc->setCurrentIndex(klcpCTI);
    ASSERT_TRUE(KLTestWaitUntil([&] { return form.PageReadCount(klcpCTI) >= 1; }));
    // The call log is fetched through KLCallLogTreeOf instead of a cast of the page's list, as is
    // done for the quotes and the overview.
    TqvKLTreeCTILog *calls = KLCallLogTreeOf(form.PageList(klcpCTI));
    ASSERT_NE(calls, nullptr);
    EXPECT_EQ(calls->MasterClient_Nr(), kLpAcme);
    EXPECT_NE(calls->FindByNr(callKey(1)), nullptr);
    EXPECT_EQ(calls->FindByNr(callKey(2)), nullptr);

    form.pc->setCurrentIndex(klcpOverview);
    ASSERT_TRUE(KLTestWaitUntil([&] { return form.PageReadCount(klcpOverview) >= 1; }));
    auto *overview = qobject_cast<TKLOverviewPage *>(form.PageList(klcpOverview));
    ASSERT_NE(overview, nullptr);
    const QString text = overview->Viewer()->toPlainText();
    // The number in brackets is the count of ACME's quotes, AN-1 and AN-2. With Beta's quote mixed
    // in it would be 3, and AN-3 would appear in the text.
    EXPECT_TRUE(text.contains(QStringLiteral("Letzte Angebote (2)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("AN-1")));
    EXPECT_FALSE(text.contains(QStringLiteral("AN-3")));
    // the overview names a call by its start (its comment is the time entry's)
    EXPECT_TRUE(text.contains(QStringLiteral("Letzte Anrufe (1)")));
    EXPECT_TRUE(text.contains(QStringLiteral("01.06.2026 09:00")));
    EXPECT_FALSE(text.contains(QStringLiteral("02.06.2026 09:00")));
}

} // namespace
} // namespace kl::test
