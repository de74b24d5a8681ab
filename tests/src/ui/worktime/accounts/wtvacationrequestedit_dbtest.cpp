// The vacation-request dialog on each server: a request of three working
// days with two days left shows the shortage line and cannot be saved, the
// same with "Zeitausgleich" is saved with its days; the approval buttons do
// nothing before the first save; approving through the dialog writes the
// same absence days as the list, and retracting it through the dialog, or
// retracting and then rejecting it before the save, leaves none; a
// request without both dates cannot be saved and writes nothing.

#include "wtvacationrequest_dbfixture.h"

#include "wtvacationrequestedit.h"

#include "kl_label.h"
#include "kl_pickdate.h"
#include "kl_pickuser.h"
#include "kl_sqlcombobox.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace kl::test {

// Drives the request dialog through its widgets, ApplyButton and SaveObject and compares the
// outcome with the rows in the database. A test opens a dialog for a new or a stored request,
// changes its widgets and saves; the widgets show the pending state, requestRows, stateOf and
// daysOf the stored one. The open helpers hand over a unique_ptr, so a dialog ends with its scope
// and the next one loads what was saved. The tests run as S, whom the inherited SetUp signs in and
// addRequest enters as supervisor.
class WTVacationRequestDialogDb : public WTVacationRequestDb {
protected:
    std::unique_ptr<TfrmVacationrequestEditWT> openNew(TDateTime begin, TDateTime end, const QString &type)
    {
        auto form = std::make_unique<TfrmVacationrequestEditWT>(nullptr);
        form->InitNewObject(QString(), kE, begin, end, type);
        form->show();
        QApplication::processEvents();
        form->cbSupervisor->setUser_nr(kWTRequestS);
        // The supervisor is set from code, so the dialog is told to evaluate itself again before
        // btnOk and lbmsginfo are read.
        form->RefreshModifiedState();
        return form;
    }

    std::unique_ptr<TfrmVacationrequestEditWT> openStored(const QString &key)
    {
        auto form = std::make_unique<TfrmVacationrequestEditWT>(nullptr);
        // EXPECT, because an ASSERT cannot leave a function that returns a value; the caller gets
        // the form even after a failed load.
        EXPECT_TRUE(form->LoadObject(key));
        // A child widget reports isVisible() only while its window is shown, so the checks on the
        // workflow buttons depend on this call.
        form->show();
        QApplication::processEvents();
        return form;
    }

    int requestRows(const QString &key)
    {
        return count(QStringLiteral("select count(*) from vacationrequests where vacationrequest_nr = '%1'").arg(key));
    }
};

TEST_F(WTVacationRequestDialogDb, ThreeDaysWithTwoLeftCannotBeSavedAsVacationButAsTimeCompensation)
{
    // The balance is written before the dialog opens: Monday 16 to Wednesday 18 March needs 3 days
    // and 2 are left.
    exec(QStringLiteral("update vacationaccounts set daysleft = 2 where vacationaccount_nr = ?"), {kAccountE2026});
    auto form = openNew(wtDay(3, 16), wtDay(3, 18), kWTUrlaub);
    EXPECT_EQ(form->edTotalDays->text(), QStringLiteral("3,0 Tage"));
    EXPECT_EQ(form->lbmsginfo->text(), QStringLiteral("Sie haben nicht mehr genug freien Urlaub übrig um 3,0 Tage zu "
                                                      "nehmen.\r\nVorhandener Urlaub: 2,0 Tage."));
    EXPECT_FALSE(form->btnOk->isEnabled());
    // Called although btnOk is disabled: the save has to refuse by itself, and the row count shows
    // that it stored nothing.
    EXPECT_FALSE(form->SaveObject());
    EXPECT_EQ(requestRows(form->vacationrequest_nr), 0);

    // the workflow buttons do nothing before the first save
    EXPECT_FALSE(form->btnApprove->isEnabled());
    // Goes past the disabled button, so the command itself must leave the state at requested while
    // no row exists.
    form->ApplyButton(TWTVacationRequestCommand::Approve);
    EXPECT_EQ(form->cbApprovementstate->currentIndex(), int(wtasRequested));

    // Only the type changes; the same three days no longer count against the vacation account, so
    // the shortage line goes and btnOk opens.
    form->cbAbsencetype->SetGUID_Nr(kWTZeitausgleich);
    form->RefreshModifiedState();
    EXPECT_TRUE(form->lbmsginfo->text().isEmpty());
    ASSERT_TRUE(form->btnOk->isEnabled());
    ASSERT_TRUE(form->SaveObject());
    EXPECT_EQ(requestRows(form->vacationrequest_nr), 1);
    EXPECT_EQ(count(QStringLiteral("select daysneeded from vacationrequests where vacationrequest_nr = '%1'")
                        .arg(form->vacationrequest_nr)),
              3);
}

TEST_F(WTVacationRequestDialogDb, ApprovingThroughTheDialogWritesTheListsDaysAndRetractingOrRejectingLeavesNone)
{
    // The holiday is the Wednesday of the requested week, so Monday to Friday yields four absence
    // days. The first has the half-day type, and 20.05. must be missing because the maps are
    // compared as a whole.
    addFulldayHoliday(wtDay(5, 20));
    const std::map<QString, QString> approved{{QStringLiteral("18.05."), kWTUrlaubHalf},
                                              {QStringLiteral("19.05."), kWTUrlaub},
                                              {QStringLiteral("21.05."), kWTUrlaub},
                                              {QStringLiteral("22.05."), kWTUrlaub}};
    // In the second case the stored state goes from approved straight to rejected. The requested
    // state in between exists only in the dialog, and the save must remove the days all the same.
    const struct {
        const char *name;
        bool reject;    // after the retract, rejected before the save
        int state;      // stored after the save
    } cases[] = {
        {"retracted", false, int(wtasRequested)},
        {"retracted, then rejected", true, int(wtasRejected)},
    };
    for (const auto &c : cases) {
        const QString key = addRequest(kE, wtDay(5, 18), wtDay(5, 22), true);
        {
            auto form = openStored(key);
            ASSERT_TRUE(form->btnApprove->isVisible()) << c.name;
            ASSERT_TRUE(form->btnApprove->isEnabled()) << c.name;
            form->btnApprove->click();
            // The index is compared with the enum value, so the entries of the combo box must stay
            // in the order of the enum.
            EXPECT_EQ(form->cbApprovementstate->currentIndex(), int(wtasApproved)) << c.name;
            ASSERT_TRUE(form->SaveObject()) << c.name;
        }
        EXPECT_EQ(daysOf(key), approved) << c.name;
        EXPECT_EQ(stateOf(key), int(wtasApproved)) << c.name;
        {
            // A new dialog, so the retract button depends on the state read back from the database
            // and not on what the first dialog remembers.
            auto form = openStored(key);
            ASSERT_TRUE(form->btnRetractApprovement->isVisible()) << c.name;
            form->btnRetractApprovement->click();
            EXPECT_EQ(form->cbApprovementstate->currentIndex(), int(wtasRequested)) << c.name;
            if (c.reject) {
                ASSERT_TRUE(form->btnReject->isVisible()) << c.name;
                ASSERT_TRUE(form->btnReject->isEnabled()) << c.name;
                // Rejecting asks for a reason. The answer has to be queued before the click and
                // must arrive in rejectedcomment.
                notifier->textEntries = {QStringLiteral("Betriebsurlaub")};
                form->btnReject->click();
                EXPECT_EQ(form->cbApprovementstate->currentIndex(), int(wtasRejected)) << c.name;
            }
            ASSERT_TRUE(form->SaveObject()) << c.name;
        }
        // daysOf leaves out rows with storniert set, so a cancelled day counts as gone just like a
        // deleted one.
        EXPECT_TRUE(daysOf(key).empty()) << c.name;
        EXPECT_EQ(stateOf(key), c.state) << c.name;
        if (c.reject) {
            const auto q = KLDBOpenSQLParams(QStringLiteral("select rejectedby_nr, rejectedcomment from "
                                                            "vacationrequests where vacationrequest_nr = :k"),
                                             {{QStringLiteral("k"), key}}, false, main);
            q->First();
            ASSERT_FALSE(q->Eof());
            // Both sides in upper case, as the servers may return the letters of a key
            // differently.
            EXPECT_EQ(q->Fields(0).AsString().toUpper(), kWTRequestS.toUpper());
            EXPECT_EQ(q->Fields(1).AsString(), QStringLiteral("Betriebsurlaub"));
        }
    }
}

TEST_F(WTVacationRequestDialogDb, ARefusedStepThroughTheDialogWritesNothing)
{
    const QString key = addRequest(kE, wtDay(5, 18), wtDay(5, 19));
    auto form = openStored(key);
    // The approval is only pending in the dialog here; the rights are asked again by SaveObject,
    // which must then refuse with a single message.
    form->btnApprove->click();
    // the right goes before the save
    grant({kWTRightViewVacationrequest, kWTRightEditVacationrequest});
    notifier->messages.clear();
    EXPECT_FALSE(form->SaveObject());
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QString::fromUtf16(kWTWorkflowRefusedCaption));
    EXPECT_EQ(stateOf(key), int(wtasRequested));
    EXPECT_TRUE(daysOf(key).empty());
}

TEST_F(WTVacationRequestDialogDb, ARequestWithoutBothDatesCannotBeSaved)
{
    // No date at all, only the begin, only the end: 0.0 plays the empty date. The first element
    // names the pair type for the braces that follow.
    for (const auto &[begin, end] : {std::pair{TDateTime(0.0), TDateTime(0.0)}, {wtDay(5, 18), TDateTime(0.0)},
                                     {TDateTime(0.0), wtDay(5, 18)}}) {
        auto form = openNew(begin, end, kWTUrlaub);
        EXPECT_FALSE(form->btnOk->isEnabled());
        EXPECT_FALSE(form->SaveObject());
        EXPECT_EQ(requestRows(form->vacationrequest_nr), 0);
    }
}

} // namespace kl::test
