// Overtime accounts and bookings on SQLite, with E signed in on
// 10.03.2026 (a calendar, the Monday-to-Friday 8-hour week model, an
// employment): a saved or cancelled booking leaves the balance at the sum of
// the live bookings and the totals row closes the list; a second live
// account of a type is refused and writes nothing; a type-3 account shows
// and keeps its type; the lists read only the employees the user may see;
// the accounting of open month totals asks the closing right; several
// accounts are cancelled after one question; a cancel whose right is gone,
// before the command or while its question is open, cancels nothing.
#include "wtovertime_dbfixture.h"

namespace kl::test {

namespace {

// The nodes of the list's top level, as kinds.
QList<int> topKinds(const TqvKLCustomTree &tree)
{
    QList<int> kinds;
    for (PVirtualNode n = tree.GetFirst(); n; n = tree.GetNextSibling(n))
        kinds << n->kind;
    return kinds;
}

TEST_F(WTOvertimeDb, SavingAndCancellingKeepTheBalanceAtTheSumOfTheLiveBookings)
{
    addAccount(kAccountA, kE, 0, 99);
    addBooking(kPlus3, kAccountA, 3.0, 1);
    addBooking(kMinusHalf, kAccountA, -0.5, 2);
    addBooking(kCancelled10, kAccountA, 10.0, 2, true);

    {
        // a new booking of +1,50 from 01.03. to 10.03.
        TfrmOvertimeEditWT form(nullptr);
        form.InitNewOvertime(NewGuidString(), kAccountA);
        form.show();
        EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("Überstunden hinzufügen")));
        EXPECT_FALSE(form.btnOk->isEnabled());
        // typed as a user would
        form.edTotalhours->setEditText(QStringLiteral("1,5"));
        form.edDateBegin->setDate(wtAt(3, 10));
        form.edDateEnd->setDate(wtAt(3, 1));
        form.RefreshModifiedState();
        // the start after the end: nothing can be saved
        EXPECT_FALSE(form.btnOk->isEnabled());
        EXPECT_FALSE(form.State().endValid);
        form.edDateBegin->setDate(wtAt(3, 1));
        form.edDateEnd->setDate(wtAt(3, 10));
        form.RefreshModifiedState();
        ASSERT_TRUE(form.btnOk->isEnabled());
        form.btnOkClick(form.btnOk);
        EXPECT_EQ(form.result(), int(QDialog::Accepted));
    }
    EXPECT_DOUBLE_EQ(balance(kAccountA), 4.0);
    EXPECT_DOUBLE_EQ(balance(kAccountA), liveSum(kAccountA));

    TqvWTTreeOvertimes list;
    list.SetColumnsAvailable({wtotcDateRange, wtotcTotalhours, wtotcComment});
    list.Initialize();
    list.GroupBy = wtgbotYear;
    list.SetMasterOvertimeaccount_Nr(kAccountA);
    ASSERT_TRUE(list.Read());
    EXPECT_EQ(list.Count(), 3);
    // one year group and the totals row last, summing the live bookings
    EXPECT_EQ(topKinds(list), (QList<int>{ntotYear, ntotFooter}));
    EXPECT_DOUBLE_EQ(TqvWTTreeOvertimes::Rec(list.FooterNode())->totalhours, 4.0);
    EXPECT_EQ(list.NodeText(list.FooterNode(), wtotcDateRange), QStringLiteral("Gesamt:"));
    EXPECT_EQ(list.NodeText(list.FooterNode(), wtotcTotalhours), QStringLiteral("4,00"));
    EXPECT_DOUBLE_EQ(TqvWTTreeOvertimes::Rec(list.GetFirst())->totalhours, 4.0);
    list.SetSortDirection(Qt::DescendingOrder);
    list.SortRows();
    EXPECT_EQ(topKinds(list).last(), int(ntotFooter));

    // cancelling the -0,50 after the question
    list.SetSelectedOvertime_Nr(kMinusHalf);
    notifier->messages.clear();
    notifier->answers = {mrYes};
    ASSERT_TRUE(list.DeleteSelected(true));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Wollen Sie den Überstundeneintrag\r\n\r\n\"01.02.2026-28.02.2026 Erika "
                             "Muster\"\r\n\r\nwirklich löschen?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Überstundeneintrag löschen"));
    EXPECT_DOUBLE_EQ(balance(kAccountA), 4.5);
    EXPECT_DOUBLE_EQ(balance(kAccountA), liveSum(kAccountA));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_DOUBLE_EQ(TqvWTTreeOvertimes::Rec(list.FooterNode())->totalhours, 4.5);

    // a no cancels nothing, and the sums stand
    list.SetSelectedOvertime_Nr(kPlus3);
    notifier->answers = {mrNo};
    EXPECT_FALSE(list.DeleteSelected(true));
    EXPECT_DOUBLE_EQ(balance(kAccountA), 4.5);
    EXPECT_DOUBLE_EQ(TqvWTTreeOvertimes::Rec(list.FooterNode())->totalhours, 4.5);

    // an account without bookings gets no totals row
    addAccount(kAccountB, kE, 1);
    list.SetMasterOvertimeaccount_Nr(kAccountB);
    ASSERT_TRUE(list.Read());
    EXPECT_EQ(list.TotalCount(), 0);
    EXPECT_EQ(list.FooterNode(), nullptr);
}

TEST_F(WTOvertimeDb, ASecondLiveAccountOfTheTypeIsRefusedAndNothingWritten)
{
    addAccount(kAccountA, kE, int(wtotOvertime), 2);
    TfrmOvertimeaccountEditWT form(nullptr);
    form.InitNewOvertimeaccount(NewGuidString(), kE, int(wtotOvertime));
    form.show();
    ASSERT_TRUE(form.btnOk->isEnabled());
    notifier->messages.clear();
    form.btnOkClick(form.btnOk);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Es besteht bereits ein Überstundenkonto vom Typ \"Überstunden\" für den Mitarbeiter "
                             "\"%1\".")
                  .arg(KLGetUsername(kE)));
    EXPECT_EQ(form.result(), int(QDialog::Rejected));
    EXPECT_EQ(accounts(kE), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from overtimeaccounts")), 1);

    // another type is no duplicate
    TfrmOvertimeaccountEditWT flexi(nullptr);
    flexi.InitNewOvertimeaccount(NewGuidString(), kE, int(wtotGleitzeit));
    flexi.show();
    flexi.btnOkClick(flexi.btnOk);
    EXPECT_EQ(accounts(kE), 2);
}

TEST_F(WTOvertimeDb, AnAnnualHoursAccountShowsAndKeepsItsTypeWhenRecalculated)
{
    addAccount(kAccountA, kE, int(wtotJahresarbeitszeit), 99);
    addBooking(kPlus3, kAccountA, 3.0, 1);
    addBooking(kCancelled10, kAccountA, 10.0, 2, true);
    TfrmOvertimeaccountEditWT form(nullptr);
    ASSERT_TRUE(form.LoadObject(kAccountA));
    form.show();
    EXPECT_EQ(form.cbAccounttype->currentText(), QStringLiteral("Jahresarbeitszeit"));
    EXPECT_FALSE(form.cbAccounttype->isEnabled() && form.paType->isEnabled());
    // opened unchanged: nothing to save, "Schließen"
    EXPECT_FALSE(form.objOvertimeaccount().HasChanged()) << form.objOvertimeaccount().HasChangedOnWhatPos().toStdString();
    EXPECT_FALSE(form.btnOk->isEnabled());
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("Schließen"));
    // the embedded bookings of the account
    EXPECT_EQ(form.vtvOvertimes->Count(), 1);
    notifier->messages.clear();
    notifier->answers = {mrYes};
    form.RecalcClick();
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages[0].text, kWTOvertimeaccountRecalcQuestion);
    EXPECT_EQ(count(QStringLiteral("select accounttype from overtimeaccounts where overtimeaccount_nr = '%1'")
                        .arg(kAccountA)),
              int(wtotJahresarbeitszeit));
    EXPECT_DOUBLE_EQ(balance(kAccountA), 3.0);
    EXPECT_EQ(form.cbAccounttype->currentText(), QStringLiteral("Jahresarbeitszeit"));
}

TEST_F(WTOvertimeDb, BothListsReadOnlyTheEmployeesTheUserMaySee)
{
    addAccount(kAccountA, kE, 0, 3);
    addAccount(kAccountB, kApprover, 0, 5);
    addBooking(kPlus3, kAccountA, 3.0, 1);
    addBooking(kMinusHalf, kAccountB, 5.0, 2);

    TqvWTTreeOvertimes bookings;
    bookings.SetColumnsAvailable({wtotcDateRange, wtotcTotalhours, wtotcUsername});
    bookings.SetDisplayDataWithoutMaster(true);
    bookings.Initialize();
    TqvWTTreeOvertimeaccounts list;
    list.SetDisplayDataWithoutMaster(true);
    list.Initialize();
    // without a visibility right: E's own only
    ASSERT_TRUE(bookings.Read());
    EXPECT_EQ(bookings.Count(), 1);
    EXPECT_NE(bookings.FindByNr(kPlus3), nullptr);
    ASSERT_TRUE(list.Read());
    EXPECT_EQ(list.Count(), 1);
    EXPECT_NE(list.FindByNr(kAccountA), nullptr);

    // with the right to see all accounts and that mode chosen: both
    rights({kWTRightOvertimeVisibleAll});
    bookings.SetVisibilitymode(klvmAll);
    list.SetVisibilitymode(klvmAll);
    ASSERT_TRUE(bookings.Read());
    EXPECT_EQ(bookings.Count(), 2);
    ASSERT_TRUE(list.Read());
    EXPECT_EQ(list.Count(), 2);
    // a master list skips its tokens that are no key
    list.SetDisplayDataWithoutMaster(false);
    list.SetMasterUser_nr(kE + QStringLiteral(";x;") + kApprover);
    ASSERT_TRUE(list.Read());
    EXPECT_EQ(list.Count(), 2);
    list.SetMasterUser_nr(QStringLiteral("x"));
    EXPECT_FALSE(list.Read());
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(WTOvertimeDb, AccountingOpenTimesAsksTheClosingRightAndTakesTheRowsEmployee)
{
    addAccount(kAccountA, kE, 0, 3);
    TSysConfiguration *sys = KLSysConfiguration();
    ASSERT_NE(sys, nullptr);
    sys->WTMonthEndClosingMode = wtmecmManual;
    sys->WTUseApprovementWorkflow = true;
    TqvWTTreeOvertimeaccounts list;
    list.SetDisplayDataWithoutMaster(true);
    QStringList ran;
    list.AccountingRunner = [&ran](QWidget *, const QString &user, int choices) {
        ran << user + QStringLiteral("/") + QString::number(choices);
        return false;
    };
    list.Initialize();
    ASSERT_TRUE(list.Read());
    ASSERT_EQ(list.SelectedOvertimeaccount_Nr(), kAccountA);
    QString result;
    // the approval workflow wants the month-closing right
    list.ExecutePopupmenuCommand(pmcotaAccountOpenTimes, QString(), result, QString());
    EXPECT_TRUE(ran.isEmpty());
    rights({kWTRightMonthCloseTimes});
    list.ExecutePopupmenuCommand(pmcotaAccountOpenTimes, QString(), result, QString());
    // all five periods for the focused account's employee, the list having no master
    EXPECT_EQ(ran, QStringList{kE + QStringLiteral("/31")});
    // closing off: not even with the right
    sys->WTMonthEndClosingMode = wtmecmOff;
    list.ExecutePopupmenuCommand(pmcotaAccountOpenTimes, QString(), result, QString());
    EXPECT_EQ(ran.size(), 1);
}

TEST_F(WTOvertimeDb, SeveralAccountsAreCancelledAfterOneQuestionAndGroupRowsStay)
{
    rights({kWTRightOvertimeVisibleAll});
    addAccount(kAccountA, kE, 0, 3);
    addAccount(kAccountB, kApprover, 0, 5);
    const QString flexi = QStringLiteral("{0C000000-0000-4000-8000-00000000000F}");
    addAccount(flexi, kE, 1, 1);
    TqvWTTreeOvertimeaccounts list;
    list.SetDisplayDataWithoutMaster(true);
    list.Initialize();
    list.GroupBy = wtgbotaUser;
    ASSERT_TRUE(list.Read());
    EXPECT_EQ(topKinds(list), (QList<int>{ntotaUser, ntotaUser}));
    // both of E's accounts and her group row selected
    list.ClearSelection();
    PVirtualNode a = list.FindNode(kAccountA);
    PVirtualNode f = list.FindNode(flexi);
    ASSERT_TRUE(a && f);
    list.SetSelected(list.NodeParent(a), true);
    list.SetSelected(a, true);
    list.SetSelected(f, true);
    list.SetFocusedNode(a);
    notifier->messages.clear();
    notifier->answers = {mrYes};
    ASSERT_TRUE(list.DeleteSelected(true));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie die 2 Überstundenkonten wirklich löschen?"));
    EXPECT_EQ(accounts(kE), 0);
    EXPECT_EQ(accounts(kApprover), 1);
    // E's emptied group went with her accounts
    EXPECT_EQ(topKinds(list), (QList<int>{ntotaUser}));
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(WTOvertimeDb, ACancelCommandWhoseRightIsGoneCancelsNoAccountAndNoBooking)
{
    addAccount(kAccountA, kE, 0, 2.5);
    addBooking(kPlus3, kAccountA, 3.0, 1);
    addBooking(kMinusHalf, kAccountA, -0.5, 2);
    TqvWTTreeOvertimeaccounts accountList;
    accountList.SetDisplayDataWithoutMaster(true);
    accountList.Initialize();
    TqvWTTreeOvertimes bookingList;
    bookingList.SetColumnsAvailable({wtotcDateRange, wtotcTotalhours});
    bookingList.Initialize();
    bookingList.SetMasterOvertimeaccount_Nr(kAccountA);
    const auto cancel = [&](bool bookings) {
        QString result;
        if (bookings) {
            ASSERT_TRUE(bookingList.Read());
            bookingList.SetSelectedOvertime_Nr(kMinusHalf);
            bookingList.ExecutePopupmenuCommand(pmcotDelete, kMinusHalf, result, QString());
        } else {
            ASSERT_TRUE(accountList.Read());
            accountList.SetSelectedOvertimeaccount_Nr(kAccountA);
            accountList.ExecutePopupmenuCommand(pmcotaDelete, kAccountA, result, QString());
        }
    };
    const struct {
        const char *name;
        bool bookings;
        bool whileAsked;   // the right goes while the question is open
    } cases[] = {
        {"account, right gone before", false, false},
        {"account, right gone while asked", false, true},
        {"booking, right gone before", true, false},
        {"booking, right gone while asked", true, true},
    };
    for (const auto &c : cases) {
        rights();
        const char16_t *right = c.bookings ? kWTRightDeleteOvertime : kWTRightDeleteOvertimeaccount;
        if (c.whileAsked)
            notifier->onNotify = [right](const TNotification &) { rightsWithout(right); };
        else
            rightsWithout(right);
        notifier->messages.clear();
        notifier->answers = {mrYes};
        cancel(c.bookings);
        notifier->onNotify = {};
        EXPECT_EQ(notifier->messages.size(), c.whileAsked ? 1 : 0) << c.name;
        EXPECT_EQ(accounts(kE), 1) << c.name;
        EXPECT_DOUBLE_EQ(liveSum(kAccountA), 2.5) << c.name;
        EXPECT_DOUBLE_EQ(balance(kAccountA), 2.5) << c.name;
    }

    // with the right kept, the same commands cancel
    rights();
    notifier->answers = {mrYes};
    cancel(true);
    EXPECT_DOUBLE_EQ(liveSum(kAccountA), 3.0);
    EXPECT_DOUBLE_EQ(balance(kAccountA), 3.0);
    notifier->answers = {mrYes};
    cancel(false);
    EXPECT_EQ(accounts(kE), 0);
}

} // namespace
} // namespace kl::test
