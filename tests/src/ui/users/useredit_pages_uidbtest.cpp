// The pages of the employee dialog on a database: a new user is asked to be
// saved before another page opens ("Nein" and a failed save keep the first
// page), a saved non-administrator without a rights group stops the save on
// the rights-group page, the tabs follow the page rules, and "Nächster
// Monat" in December reads both lists of "Arbeitszeiten" for January.
#include "useredit_dbfixture.h"

#include "useredit.h"
#include "userpagerules.h"

#include "sysconfiguration.h"
#include "wtpairlist.h"
#include "wttotalslist.h"
#include "wtvacationaccountlist.h"
#include "wtvacationrequestlist.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

using namespace kl;
using namespace kl::test;

namespace {

// Runs the real employee dialog on a database and checks which page is open, which tabs are
// visible and what the work-time lists read. Apart from the column test, the tests prepare rows,
// then call LoadUser or NewUser, DisplayData and showAndSettle in that order, because the page
// handlers count only once NoEvents is off. Dialog questions go to the notifier: answers must be
// queued before the step that asks, and messages are cleared first so that a count belongs to one
// step. Results are compared with the database as well as with the form.
class UserEditPagesDb : public UserEditDb {
protected:
    // Shows the form and waits until its change handlers run (the show timer).
    static bool showAndSettle(TFrmUserEdit &form)
    {
        form.show();
        QElapsedTimer clock;
        clock.start();
        // Both conditions have to clear: NoEvents, and the klBusy property, which reads as false
        // when it was never set. Events run in slices of at most 20 ms, and after 20 seconds the
        // loop gives up, so a form that never settles fails the caller's assertion instead of
        // hanging the run.
        while ((form.NoEvents || form.property("klBusy").toBool()) && clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return !form.NoEvents;
    }

    void makeSaved(const QString &key)
    {
        // The row must exist before this update and the form must load after it, since LoadUser
        // reads what is stored here. The accessmode of 0 is also what the tab test enters by hand
        // into its page rules.
        exec(QStringLiteral("update users set hoursday = 8, hoursdayplan = 7, daysweek = 5, billingunit = 60, "
                             "accessmode = 0 where user_nr = ?"),
             {key});
    }

    // Counts the rows of the whole table without a filter, so the number means something only when
    // compared with one taken earlier in the same test.
    int liveUsers() { return count(QStringLiteral("select count(*) from users")); }
};

TEST_F(UserEditPagesDb, ANewUserAsksToSaveFirstAndNoOrAFailedSaveKeepTheFirstPage)
{
    TFrmUserEdit form(nullptr);
    // The key has no row in the database yet, and no last name is entered anywhere in this test;
    // the refused save further down depends on that.
    form.NewUser(testKey(90), QStringLiteral("NEU"), QString());
    form.DisplayData();
    ASSERT_TRUE(showAndSettle(form));
    const int target = form.pcUser->indexOf(form.tsUsergroups);
    // If the tab were hidden, staying on the first page would not show that the question held the
    // dialog back.
    ASSERT_TRUE(form.pcUser->isTabVisible(target));
    const int users = liveUsers();

    notifier->messages.clear();
    // The question is asked inside setCurrentIndex, so the answer has to wait in the notifier
    // before the page change.
    notifier->answers = {mrNo};
    form.pcUser->setCurrentIndex(target);
    EXPECT_EQ(form.pcUser->currentIndex(), 0);
    // Exactly one message means that "Nein" ended the step at the question; a save attempt would
    // have added its own refusal for the missing last name.
    ASSERT_EQ(notifier->messages.size(), 1) << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(notifier->messages[0].text, UserPageSaveQuestion());
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Änderungen speichern"));
    EXPECT_EQ(liveUsers(), users);

    // "Ja" with no last name: the save refuses with its message, the first page stays
    notifier->messages.clear();
    // This time two messages are due: the question at index 0 and the refusal of the save at index
    // 1.
    notifier->answers = {mrYes};
    form.pcUser->setCurrentIndex(target);
    EXPECT_EQ(form.pcUser->currentIndex(), 0);
    ASSERT_EQ(notifier->messages.size(), 2) << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(notifier->messages[1].text, QStringLiteral("Bitte geben Sie einen Nachnamen ein."));
    EXPECT_EQ(liveUsers(), users);
}

TEST_F(UserEditPagesDb, ASavedUserWithoutRightsGroupStopsOnTheRightsGroupPage)
{
    addUser(kEditMeier, QStringLiteral("MEIER"), 7);
    makeSaved(kEditMeier);
    // Read from the row rather than written as a literal, so the later comparison holds whatever
    // name addUser stores.
    const QString stored = userValue(kEditMeier, QStringLiteral("lastname"));
    TFrmUserEdit form(nullptr);
    ASSERT_TRUE(form.LoadUser(kEditMeier));
    form.DisplayData();
    ASSERT_TRUE(showAndSettle(form));
    // The edit gives the save something to write; without it, an unchanged row would not prove
    // that the save stopped before the database.
    form.edLastname->setText(QStringLiteral("Meier-Lang"));
    notifier->messages.clear();
    EXPECT_FALSE(form.SaveUser());
    // This has to be an assertion that ends the test, because last() on an empty list is
    // undefined.
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.last().text, UserPagesNoRightsGroupText());
    EXPECT_EQ(notifier->messages.last().caption, QStringLiteral("Pflichteingabe"));
    EXPECT_EQ(form.pcUser->currentWidget(), form.tsUsergroups);
    EXPECT_EQ(userValue(kEditMeier, QStringLiteral("lastname")), stored);

    // a member of a rights group saves
    exec(QStringLiteral("insert into userusergroups (userusergroup_nr, user_nr, usergroup_nr) values (?, ?, ?)"),
         {testKey(91), kEditMeier, kDefaultGroup});
    notifier->messages.clear();
    // The form is not loaded again: it still holds the edited last name, and the membership added
    // by SQL is enough to let the same save through.
    EXPECT_TRUE(form.SaveUser()) << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(userValue(kEditMeier, QStringLiteral("lastname")), QStringLiteral("Meier-Lang"));
}

TEST_F(UserEditPagesDb, TheTabsFollowThePageRules)
{
    addUser(kEditMeier, QStringLiteral("MEIER"), 7);
    makeSaved(kEditMeier);
    struct Session {
        const char *name;
        QStringList rights;
    };
    const Session sessions[]{
        {"administrator", {}},
        {"viewer of rights groups and workgroups",
         {QString(kUserRightView), QString(kUsergroupRightView),
          QStringLiteral("{A88A99FD-BA13-4564-8C94-32FA05838451}")}},
        {"viewer only", {QString(kUserRightView)}},
    };
    for (const Session &s : sessions) {
        // An empty rights list stands for the administrator. The sign-in comes before the form is
        // built and before TUserPagesEnv::Current() is read, so the form and the expected rules
        // describe the same session.
        if (s.rights.isEmpty())
            signInAdmin();
        else
            signInWith(kEditAnna, QStringLiteral("ANNA"), s.rights);
        TFrmUserEdit form(nullptr);
        ASSERT_TRUE(form.LoadUser(kEditMeier));
        form.DisplayData();
        ASSERT_TRUE(showAndSettle(form));
        TUserPagesState state;
        // The state repeats what is known of the loaded row: another user's saved record with
        // accessmode 0. Only anyModuleBoxVisible is taken from the form itself, so this test does
        // not check that value independently.
        state.isOwnRecord = false;
        state.isSaved = true;
        state.accessmode = 0;
        state.loginmode = 0;
        state.anyModuleBoxVisible = form.anyModuleBoxVisible();
        const TUserPagesVisibility rules = UserPagesVisibility(TUserPagesEnv::Current(), state);
        for (int p = 0; p < kUserPageCount; ++p) {
            // the time entries and reports come from slots this program leaves empty here
            const bool slotPage = p == upTimes || p == upReports;
            // A slot page is expected to be hidden even where the rules allow it; for upTimes, a
            // rule of true still gives an expected false.
            const bool expected = rules.pages[size_t(p)] && !slotPage;
            EXPECT_EQ(form.pcUser->isTabVisible(p), expected) << s.name << ": page " << p;
        }
        // Checked apart from the rules: if they hid every page, the loop above would still agree
        // with a form that did the same.
        EXPECT_TRUE(form.pcUser->isTabVisible(upUser)) << s.name;
    }
}

TEST_F(UserEditPagesDb, TheWorkTimeListsShowTheEmployeesOwnColumnsNewestFirst)
{
    TFrmUserEdit form(nullptr);
    // the day totals without surcharge, name, work model and the sign-offs
    const TqvWTTreeWorktimeTotalsColumns totals = form.vtvWorktimeTotals->ColumnsAvailable();
    EXPECT_TRUE(totals.contains(wtwttApprovalstate));
    EXPECT_TRUE(totals.contains(wtwttWarningTags));
    for (TqvWTTreeWorktimeTotalsColumn c :
         {wtwttSurchargeHours, wtwttUsername, wtwttWorkmodel, wtwttConfirmedBy, wtwttApprovedBy, wtwttAccountedBy})
        EXPECT_FALSE(totals.contains(c)) << int(c);
    const TqvWTTreeWorktimestampPairsColumns pairs = form.vtvWorktimestamps->ColumnsAvailable();
    EXPECT_TRUE(pairs.contains(wtwtspWorkplace));
    EXPECT_FALSE(pairs.contains(wtwtspUsername));
    EXPECT_FALSE(pairs.contains(wtwtspStampDevice));
    // the accounts and requests of one employee: no name, the approver left out, newest first
    EXPECT_EQ(form.vtvVacationAccounts->ColumnsAvailable & (1u << wtvacUsername), 0u);
    EXPECT_NE(form.vtvVacationAccounts->ColumnsAvailable & (1u << wtvacVacationSpecial), 0u);
    EXPECT_EQ(form.vtvVacationAccounts->SortDirection(), Qt::DescendingOrder);
    EXPECT_FALSE(form.vtvVacationrequests->ColumnsAvailable().contains(wtvrcApprover));
    EXPECT_TRUE(form.vtvVacationrequests->ColumnsAvailable().contains(wtvrcRejected));
    EXPECT_EQ(form.vtvVacationrequests->SortDirection(), Qt::DescendingOrder);
}

TEST_F(UserEditPagesDb, NextMonthInDecemberReadsBothWorkTimeListsForJanuary)
{
    TSysConfiguration *cfg = KLSysConfiguration();
    ASSERT_NE(cfg, nullptr);
    // both time modules, as an installation with work time has them (put back afterwards)
    struct ModulesBack {
        // The initialiser reads both module switches before they are changed below. Putting them
        // back in a destructor also covers an ASSERT that leaves the test early, and since the
        // struct is declared before the form, it runs after the form is gone.
        TSysConfiguration *cfg;
        bool worktime, projecttime;
        ~ModulesBack()
        {
            cfg->SetModuleActiveWorktimes(worktime);
            cfg->SetModuleActiveProjecttimes(projecttime);
            KLSetWorktimeAvailableFlag(false);
        }
    } back{cfg, cfg->GetModuleActiveWorktimes(), cfg->GetModuleActiveProjecttimes()};
    // The switches must be on before the form is loaded and shown, otherwise the work-time page
    // would not be there to open.
    cfg->SetModuleActiveWorktimes(true);
    cfg->SetModuleActiveProjecttimes(true);
    KLSetWorktimeAvailableFlag(true);
    addUser(kEditMeier, QStringLiteral("MEIER"), 7);
    makeSaved(kEditMeier);
    exec(QStringLiteral("insert into userusergroups (userusergroup_nr, user_nr, usergroup_nr) values (?, ?, ?)"),
         {testKey(91), kEditMeier, kDefaultGroup});
    TFrmUserEdit form(nullptr);
    ASSERT_TRUE(form.LoadUser(kEditMeier));
    form.DisplayData();
    ASSERT_TRUE(showAndSettle(form));
    ASSERT_TRUE(form.pcUser->isTabVisible(upWorktime));
    form.pcUser->setCurrentIndex(upWorktime);
    ASSERT_EQ(form.pcUser->currentWidget(), form.tsWorktime);
    ASSERT_EQ(form.pcWorktime->currentWidget(), form.tsWorktimes);
    form.edYearWorktimeTotals->setValue(2026);
    // The index counts from zero, so 11 is December and 0 is January.
    form.cbMonthWorktimeTotals->setCurrentIndex(11);

    int totalsReads = 0;
    int stampReads = 0;
    // Connected only after year and month are set, so reads caused by opening the page or by those
    // two lines are not counted.
    QObject::connect(form.vtvWorktimeTotals, &TqvKLCustomTree::OnBeforeRead, &form, [&] { ++totalsReads; });
    QObject::connect(form.vtvWorktimestamps, &TqvKLCustomTree::OnBeforeRead, &form, [&] { ++stampReads; });
    notifier->messages.clear();
    form.btnMonthNextWorktimeTotals->click();
    EXPECT_EQ(form.edYearWorktimeTotals->value(), 2027);
    EXPECT_EQ(form.cbMonthWorktimeTotals->currentIndex(), 0);
    // The click changes two controls, year and month. One read for each list shows that no extra
    // read ran for a half-finished step such as December 2027.
    EXPECT_EQ(totalsReads, 1);
    EXPECT_EQ(stampReads, 1);
    EXPECT_EQ(form.vtvWorktimeTotals->FilterYear(), 2027);
    EXPECT_EQ(form.vtvWorktimeTotals->MasterUser_Nr(), kEditMeier);
    // The totals are filtered by year, the stamps by the first and last day of the month: index 0
    // in 2027 gives January 1 to 31.
    EXPECT_EQ(form.vtvWorktimestamps->FilterDateFrom.toQDate(), QDate(2027, 1, 1));
    EXPECT_EQ(form.vtvWorktimestamps->FilterDateTill.toQDate(), QDate(2027, 1, 31));
    EXPECT_EQ(form.vtvWorktimestamps->MasterUser_Nr, kEditMeier);
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();

    form.btnMonthPrevWorktimeTotals->click();
    EXPECT_EQ(form.edYearWorktimeTotals->value(), 2026);
    EXPECT_EQ(form.cbMonthWorktimeTotals->currentIndex(), 11);
    EXPECT_EQ(totalsReads, 2);
    EXPECT_EQ(stampReads, 2);

    // a step of the year's spin buttons reads too
    form.edYearWorktimeTotals->stepDown();
    EXPECT_EQ(totalsReads, 3);
    EXPECT_EQ(stampReads, 3);
    // The year goes from 2026 to 2025 with the month left alone. The counters are never reset, so
    // 3 is the sum of next, previous and this step.
    EXPECT_EQ(form.vtvWorktimeTotals->FilterYear(), 2025);
}

// A saved employee's dialog opens on the page used last; a new one on the first.
TEST_F(UserEditPagesDb, TheDialogOpensOnThePageUsedLast)
{
    addUser(kEditMeier, QStringLiteral("MEIER"), 7);
    makeSaved(kEditMeier);
    exec(QStringLiteral("insert into userusergroups (userusergroup_nr, user_nr, usergroup_nr) values (?, ?, ?)"),
         {testKey(91), kEditMeier, kDefaultGroup});
    {
        // The block destroys this first form before the second is built, so the page can reach the
        // second only through what was remembered outside the form.
        TFrmUserEdit form(nullptr);
        ASSERT_TRUE(form.LoadUser(kEditMeier));
        form.DisplayData();
        ASSERT_TRUE(showAndSettle(form));
        form.pcUser->setCurrentIndex(form.pcUser->indexOf(form.tsUsergroups));
        ASSERT_EQ(form.pcUser->currentWidget(), form.tsUsergroups);
        // The dialog is closed without saving; the page has to be remembered all the same.
        form.reject();
    }
    {
        TFrmUserEdit form(nullptr);
        ASSERT_TRUE(form.LoadUser(kEditMeier));
        form.DisplayData();
        ASSERT_TRUE(showAndSettle(form));
        EXPECT_EQ(form.pcUser->currentWidget(), form.tsUsergroups);
        // the rights the group grants stand beside the list once the page has read
        EXPECT_EQ(form.memAssignedRights->toPlainText(), KLGetRightsText(kEditMeier));
        // Two empty texts would pass the comparison above, so the text must also contain
        // something.
        EXPECT_FALSE(form.memAssignedRights->toPlainText().isEmpty());
        form.reject();
    }
    // The page remembered at this point is the rights-group page, so index 0 shows that a new
    // record ignores it.
    TFrmUserEdit fresh(nullptr);
    fresh.NewUser(testKey(92), QStringLiteral("NEU"), QString());
    fresh.DisplayData();
    ASSERT_TRUE(showAndSettle(fresh));
    EXPECT_EQ(fresh.pcUser->currentIndex(), 0);
}

} // namespace
