// The vacation-request list on SQLite: requests whose department has no
// row are listed, also under site and department grouping, and a master
// token that is no key is skipped; the supervisor approves a request from the
// list (its working days become absence days, the full holiday and the half
// first day as they should) and retracts it again (no day left); the
// requester as his own supervisor cannot approve, an administrator can; the
// printout ("Urlaubsanträge", the employees in list order, "4,50 Tage") read
// back with pdftotext, and the print data set names the approver.

#include "wtvacationrequest_dbfixture.h"

#include "wtvacationrequestlist.h"

#include "../../../reports/engine/reportpdftools.h"

#include "kl_exportdataset.h"
#include "kl_reportengine.h"
#include "kl_reportfunctionlibrary.h"
#include "kl_reportoutput.h"
#include "printoptions.h"
#include "reportoptions.h"
#include "usernames.h"
#include "wtabsenceplan.h"
#include "wtaccountsregistry.h"
#include "wtvacationaccountedit.h"
#include "wtvacationaccountlist.h"
#include "wtemploymentcheck.h"
#include "wtvacationrequests.h"

#include <QTemporaryDir>

namespace kl::test {

// Runs the request list as a widget of its own against the database. Tests insert requests, set
// grouping, sorting or master user and call Read(), which builds the tree; the checks then go
// through its nodes, its menu commands and its printout. Menu commands work on the focused
// request, so a test calls focus() before it asks for them or executes them. The list lives inside
// the lifetime of the base's database: made after it, released before it.
class WTVacationRequestListDb : public WTVacationRequestDb {
protected:
    // Once for the suite, before the first test: the report engine needs its functions registered
    // when printedText prepares the report.
    static void SetUpTestSuite() { report::KLRegisterReportFunctions(); }

    void SetUp() override
    {
        WTVacationRequestDb::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so it is asked
        // again here before the list touches the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        list = std::make_unique<TqvWTTreeVacationRequests>();
        // Lets Read() list requests while no master user is set; otherwise the tests would have to
        // choose an employee first.
        list->SetDisplayDataWithoutMaster(true);
        list->Initialize();
    }

    void TearDown() override
    {
        // The list goes while the database it reads from is still there. After a skipped SetUp the
        // pointer is empty and the reset does nothing.
        list.reset();
        WTVacationRequestDb::TearDown();
    }

    // Walks the whole tree in its order and passes over the group nodes by their type. The keys
    // are not sorted, so a test can compare them directly with the expected list order.
    QStringList listedKeys() const
    {
        QStringList keys;
        for (PVirtualNode n = list->GetFirst(); n; n = list->GetNext(n))
            if (const PVacationrequestRec r = TqvWTTreeVacationRequests::Rec(n); r && r->Nodetype == ntvrVacationRequest)
                keys << r->vacationrequest_nr;
        return keys;
    }

    // Follows the siblings of the first node only, so it stays on the top level, where the groups
    // are once a grouping is set.
    QStringList groupCaptions() const
    {
        QStringList captions;
        for (PVirtualNode n = list->GetFirst(); n; n = list->GetNextSibling(n))
            captions << TqvWTTreeVacationRequests::Rec(n)->groupbytext;
        return captions;
    }

    // The ASSERT ends only this helper, not the calling test; a request that is not listed is
    // recorded as a failure and the focus stays where it was.
    void focus(const QString &key)
    {
        PVirtualNode node = list->FindRequestNode(key);
        ASSERT_NE(node, nullptr);
        list->SetFocusedNode(node);
    }

    // Prints the list as PDF and gives pdftotext's text of page 1.
    QString printedText()
    {
        QString text;
        // Both openers replace a dialog that would wait for a user. Returning true stands for its
        // OK, so Print runs on to the export.
        list->ReportOptionsOpener = [](QWidget *, const QString &name, TKLReportOptions &) {
            EXPECT_EQ(name, QStringLiteral("vacationrequests"));
            return true;
        };
        list->PrintDialogOpener = [this, &text](QWidget *, report::TKLReportEngine &engine, const TKLPrintOptions &) {
            QString error;
            // Prepare has to come first, as the export takes its pages from engine.Prepared().
            EXPECT_TRUE(engine.Prepare(&error)) << error.toStdString();
            report::TKLPdfExport pdf;
            pdf.fileName = dir.filePath(QStringLiteral("requests.pdf"));
            EXPECT_TRUE(report::KLReportExportPdf(engine.Prepared(), pdf, &error)) << error.toStdString();
            text = report::test::pdfPageText(pdf.fileName, 1, false);
            return true;
        };
        EXPECT_TRUE(list->Print(QString(), true));
        return text;
    }

    std::unique_ptr<TqvWTTreeVacationRequests> list;
    // Each test has its own fixture object and so its own directory, which is removed with the PDF
    // at the end.
    QTemporaryDir dir;
};

TEST_F(WTVacationRequestListDb, RequestsWithoutTheirDepartmentRowAreListedAlsoUnderSiteAndDepartmentGrouping)
{
    const QString department = addCologneSalesDepartment();
    // Site and department were inserted after the fixture was set up, so the caches are loaded
    // again before the list has to name them.
    ASSERT_TRUE(ReloadWTRuleCaches(true, true, main));
    const QString inDepartment = addRequest(kE, wtDay(4, 13), wtDay(4, 14), false, kWTUrlaub, 2, department);
    const QString none = addRequest(kWTRequestC, wtDay(4, 20), wtDay(4, 21));
    // A fresh key without a row in departments. Together with the request that has the "none" key
    // this gives both ways of having no department.
    const QString missing = addRequest(kE, wtDay(6, 1), wtDay(6, 2), false, kWTUrlaub, 2, NewGuidString());

    ASSERT_TRUE(list->Read());
    EXPECT_EQ(list->Count(), 3);
    list->SetGroupBy(wtgbvrCompanysite);
    ASSERT_TRUE(list->Read());
    EXPECT_EQ(list->Count(), 3);
    // Three requests in two groups: the "none" key and the key without a row share the group
    // without a site. Count() stays at 3, so it counts requests and not group nodes.
    EXPECT_EQ(groupCaptions(), (QStringList{QStringLiteral("< ohne Standort >"), QStringLiteral("Köln")}));
    list->SetGroupBy(wtgbvrDepartment);
    ASSERT_TRUE(list->Read());
    EXPECT_EQ(list->Count(), 3);
    EXPECT_TRUE(groupCaptions().contains(QStringLiteral("Köln » Vertrieb")));
    EXPECT_TRUE(groupCaptions().contains(QStringLiteral("< ohne Abteilung >")));

    // a master token that is no key is skipped
    list->SetGroupBy(wtgbvrNone);
    // E's key and, after the semicolon, a token with a quote and a condition that holds for every
    // row. If it reached the statement, C's request would be listed too.
    list->SetMasterUser_nr(kE + QStringLiteral(";x' or '1'='1"));
    ASSERT_TRUE(list->Read());
    QStringList keys = listedKeys();
    // Only the set of keys matters here, so both lists are sorted before they are compared.
    keys.sort();
    QStringList expected{inDepartment, missing};
    expected.sort();
    EXPECT_EQ(keys, expected);
    EXPECT_FALSE(listedKeys().contains(none));
}

TEST_F(WTVacationRequestListDb, TheSupervisorApprovesFromTheListAndRetractingLeavesNoDay)
{
    addFulldayHoliday(wtDay(5, 20));
    const QString key = addRequest(kE, wtDay(5, 18), wtDay(5, 22), true);
    list->SetMasterUser_nr(kE);
    ASSERT_TRUE(list->Read());
    focus(key);
    ASSERT_TRUE(list->CheckEnabled(pmcvrApprove));
    EXPECT_TRUE(list->CheckVisible(pmcvrCheck));
    // The request is still in its first state, so there is no step to take back.
    EXPECT_FALSE(list->CheckEnabled(pmcvrRetract));
    QString result;
    list->ExecutePopupmenuCommand(pmcvrApprove, QString(), result, QString());
    ASSERT_FALSE(notifier->messages.isEmpty());
    // The first message must be the question; messages after it are not checked.
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie den Urlaubsantrag von \"Erika Muster\" genehmigen?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Urlaubsantrag genehmigen"));
    const std::map<QString, QString> approved{{QStringLiteral("18.05."), kWTUrlaubHalf},
                                              {QStringLiteral("19.05."), kWTUrlaub},
                                              {QStringLiteral("21.05."), kWTUrlaub},
                                              {QStringLiteral("22.05."), kWTUrlaub}};
    EXPECT_EQ(daysOf(key), approved);
    EXPECT_EQ(stateOf(key), int(wtasApproved));
    // the list shows the new state and offers to take it back
    ASSERT_NE(list->FindByNr(key), nullptr);
    // No Read() in between: the command itself has to bring the row up to date.
    EXPECT_EQ(list->FindByNr(key)->approvementstatename, QStringLiteral("Genehmigt"));
    focus(key);
    ASSERT_TRUE(list->CheckEnabled(pmcvrRetract));
    EXPECT_FALSE(list->CheckEnabled(pmcvrDelete));   // an approved request stays

    // Emptied so that messages[0] is the question of the retraction and not that of the approval.
    notifier->messages.clear();
    list->ExecutePopupmenuCommand(pmcvrRetract, QString(), result, QString());
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie den Antragsstatus \"Genehmigt\" zurücknehmen?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("'Genehmigt' Zurücknehmen"));
    EXPECT_TRUE(daysOf(key).empty());
    EXPECT_EQ(stateOf(key), int(wtasRequested));

    // a step taken elsewhere re-reads the one row; a cancelled request leaves the list
    list->show();
    // Changes the database behind the list's back; ItemChanged with the key is the only news the
    // list gets of it.
    ASSERT_TRUE(MarkVacationRequestChecked(key, Now()));
    TKLItemChangedState changed = klicsUpdateAndKeepSelection;
    list->ItemChanged(klitVacationRequest, changed, key, QString(), nullptr);
    ASSERT_NE(list->FindByNr(key), nullptr);
    EXPECT_EQ(list->FindByNr(key)->approvementstatename, QStringLiteral("Geprüft"));
    ASSERT_TRUE(CancelVacationRequest(nullptr, key));
    TKLItemChangedState deleted = klicsUpdateAndKeepSelection;
    list->ItemChanged(klitVacationRequest, deleted, key, QString(), nullptr);
    EXPECT_EQ(list->FindByNr(key), nullptr);
}

TEST_F(WTVacationRequestListDb, TheTeamPlanOffersARequestsStepsAsTheRequestListDoes)
{
    // the desktop's wiring of the plan to the request workflow, undone at the end
    const TWTAbsencePlanRequestCommandHook savedCommand = WTAbsencePlanRequestCommandHook();
    const TWTAbsencePlanRequestDialogs savedDialogs = WTAbsencePlanRequestDialogs();
    const TWTNewAbsenceOpener savedOpener = WTNewAbsenceOpener();
    const TWTVacationAbsenceListHook savedAbsenceList = WTVacationAbsenceListHook();
    const auto savedEmployment = WTEmploymentDialogHook().get();
    KLRegisterWTAccountDialogs();
    ASSERT_TRUE(WTAbsencePlanRequestCommandHook());

    const QString key = addRequest(kE, wtDay(5, 18), wtDay(5, 22));
    // The plan passes the request's data in the query. The values must match the row addRequest
    // stored (requested, E, supervisor S), or plan and list would judge different requests.
    TWTAbsencePlanRequestQuery q;
    q.vacationrequest_nr = key;
    q.state = int(wtasRequested);
    q.user_nr = kE;
    q.supervisor_nr = kWTRequestS;
    using enum absenceplan::TqvWTTreeAbsencesTeamPopupmenuCommand;
    // Each pair is the same step under the number of the plan's command and that of the list's
    // command.
    const struct {
        int plan, list;
    } steps[] = {{pmcabtVacationrequestApprove, pmcvrApprove},
                 {pmcabtVacationrequestReject, pmcvrReject},
                 {pmcabtVacationrequestFeedbackRequired, pmcvrFeedbackrequired},
                 {pmcabtVacationrequestRetract, pmcvrRetract}};
    // signInAs grants both users the same rights, so only their relation to the request differs: C
    // is neither its supervisor nor the final approver.
    for (const QString &user : {kWTRequestS, kWTRequestC}) {   // the supervisor, then one without a relation
        signInAs(user);
        ASSERT_TRUE(list->Read());
        focus(key);
        for (const auto &s : steps) {
            q.command = s.plan;
            const TWTAbsencePlanRequestCommand offered = WTAbsencePlanRequestCommandHook()(q);
            // Compared with the list's answer and not with fixed values, so this loop alone would
            // also pass if both refused everything. The fixed expectations after it rule that out.
            EXPECT_EQ(offered.visible, list->CheckVisible(s.list)) << s.plan;
            EXPECT_EQ(offered.enabled, list->CheckEnabled(s.list)) << s.plan;
        }
    }
    signInAs(kWTRequestS);
    q.command = pmcabtVacationrequestApprove;
    EXPECT_TRUE(WTAbsencePlanRequestCommandHook()(q).enabled);
    q.command = pmcabtVacationrequestRetract;   // nothing to take back yet
    EXPECT_FALSE(WTAbsencePlanRequestCommandHook()(q).enabled);

    WTAbsencePlanRequestCommandHook() = savedCommand;
    WTAbsencePlanRequestDialogs() = savedDialogs;
    WTNewAbsenceOpener() = savedOpener;
    WTVacationAbsenceListHook() = savedAbsenceList;
    WTEmploymentDialogHook().set(savedEmployment);
}

TEST_F(WTVacationRequestListDb, TheRequesterAsHisOwnSupervisorCannotApproveAnAdministratorCan)
{
    // addRequest always enters S as supervisor, so with S as the user requester and supervisor are
    // the same person.
    const QString own = addRequest(kWTRequestS, wtDay(6, 8), wtDay(6, 9));
    ASSERT_TRUE(list->Read());
    focus(own);
    EXPECT_TRUE(list->CheckVisible(pmcvrApprove));
    EXPECT_FALSE(list->CheckEnabled(pmcvrApprove));
    // Called without the menu, so the refusal must come from the step and not just from the
    // disabled command.
    EXPECT_FALSE(ApproveVacationRequest(nullptr, own, Now()));   // the step refuses as well
    EXPECT_EQ(stateOf(own), int(wtasRequested));
    signInAs(kWTRequestS, true);
    // Neither read nor focused again: the command is judged by the user signed in at the moment of
    // the question.
    EXPECT_TRUE(list->CheckEnabled(pmcvrApprove));
    QString result;
    list->ExecutePopupmenuCommand(pmcvrApprove, QString(), result, QString());
    EXPECT_EQ(stateOf(own), int(wtasApproved));
}

TEST_F(WTVacationRequestListDb, ThePrintoutListsTheRequestsInListOrderWithTheirDaysAndTheApproversName)
{
    // 4.5 days: half of Monday 18 May plus four full days, as this test adds no holiday. The
    // number is stored as given here.
    const QString e = addRequest(kE, wtDay(5, 18), wtDay(5, 22), true, kWTUrlaub, 4.5);
    const QString c = addRequest(kWTRequestC, wtDay(6, 1), wtDay(6, 2), false, kWTUrlaub, 2);
    // the final approver decides on E's request; S is the supervisor
    signInAs(kWTRequestA);
    ASSERT_TRUE(ApproveVacationRequest(nullptr, e, Now()));
    // and C's request is rejected by the administrator S
    signInAs(kWTRequestS, true);
    ASSERT_TRUE(RejectVacationRequest(nullptr, c, QStringLiteral("Inventur"), Now()));
    signInAs(kWTRequestS);
    list->SetSortDirection(Qt::AscendingOrder);
    ASSERT_TRUE(list->Read());
    ASSERT_EQ(listedKeys(), (QStringList{c, e}));   // Castell before Muster
    // a second read keeps the order; by the days (the statement orders by
    // the begin then) the smaller request comes first
    ASSERT_TRUE(list->Read());
    ASSERT_EQ(listedKeys(), (QStringList{c, e}));
    // E's request begins first (18.05. against 01.06.), so by begin it would lead. The order c, e
    // shows that the list itself sorted by 2 and 4.5 days.
    list->SetSortColumn(wvrhDays);
    ASSERT_TRUE(list->Read());
    EXPECT_EQ(listedKeys(), (QStringList{c, e}));
    list->SetSortDirection(Qt::DescendingOrder);
    ASSERT_TRUE(list->Read());
    EXPECT_EQ(listedKeys(), (QStringList{e, c}));
    // Back to the names, because the print data below is read by row: 0 is Castell, 1 is Muster.
    list->SetSortColumn(wvrhUsername);
    list->SetSortDirection(Qt::AscendingOrder);
    ASSERT_TRUE(list->Read());

    const std::unique_ptr<TKLExportRows> rows = WTVacationRequestPrintRows(list->PrintRecords());
    ASSERT_EQ(rows->RecordCount(), 2);
    const int approvedby = rows->FindField(QStringLiteral("approvedby"));
    const int supervisorname = rows->FindField(QStringLiteral("supervisorname"));
    EXPECT_EQ(rows->At(1, approvedby).toString(), KLGetUsernameCached(kWTRequestA));
    EXPECT_EQ(rows->At(1, supervisorname).toString(), KLGetUsernameCached(kWTRequestS));
    // A rejected request has no approver and an approved one nobody who rejected it; both fields
    // must then be empty text.
    EXPECT_EQ(rows->At(0, approvedby).toString(), QString());
    const int rejectedby = rows->FindField(QStringLiteral("rejectedby"));
    EXPECT_EQ(rows->At(0, rejectedby).toString(), KLGetUsernameCached(kWTRequestS));
    EXPECT_EQ(rows->At(1, rejectedby).toString(), QString());

    const QString text = printedText();
    EXPECT_TRUE(text.contains(QStringLiteral("Urlaubsanträge"))) << text.toStdString();
    const qsizetype castell = text.indexOf(QStringLiteral("Clara Castell"));
    const qsizetype muster = text.indexOf(QStringLiteral("Erika Muster"));
    // indexOf gives -1 for a missing text, so this check comes first; without it the order check
    // would also pass with Castell absent.
    EXPECT_GE(castell, 0) << text.toStdString();
    EXPECT_GT(muster, castell) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("4,50 Tage"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2,00 Tage"))) << text.toStdString();
}

} // namespace kl::test
