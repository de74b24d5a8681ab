// The network user selection: which accounts a search lists, the numbered
// entries, what the single and the multiple selection hand back, OK, a
// directory error, and the threaded search with its time-out (a hit that
// arrives after the time-out touches nothing).

#include "networkusers.h"

#include "kl_datalistview.h"
#include "kl_modalinput.h"
#include "kl_searchpicker.h"
#include "kl_testsupport.h"
#include "networkuserrules.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// Tests the network user selection from its matching and caption rules, through the dialog, to the
// search on a worker thread. The fixture installs a fake directory of five accounts and a notifier
// that records messages, so neither a domain nor a message box is needed. Dialog tests either call
// a form's handlers directly or run the modal selection while a prepared action operates it. The
// threaded tests pass a receiver to the search and set the fake's delay against the time-out; late
// hits are judged after the worker has ended and events have been processed.
const TKLDirectoryAccount kMeier{QStringLiteral("MEIER"), QStringLiteral("Karl Meier")};
// The account name does not contain "mei" but the full name does, so this account is found through
// the full name alone.
const TKLDirectoryAccount kAb12{QStringLiteral("AB12"), QStringLiteral("Heinz Meis")};
const TKLDirectoryAccount kSvc01{QStringLiteral("SVC01"), QStringLiteral("Backup Service")};
// Has no full name, for the captions without brackets and the result line with nothing after the
// bar.
const TKLDirectoryAccount kSvc02{QStringLiteral("SVC02"), QString()};
const TKLDirectoryAccount kSchulz{QStringLiteral("SCHULZ"), QStringLiteral("Eva Schulz")};

// The order of the accounts matters: an unfiltered list has MEIER at 0, SCHULZ at 1, AB12 at 2,
// SVC01 at 3 and SVC02 at 4, and the dialog tests pick rows by these indexes.
std::shared_ptr<FakeDirectoryUserSource> fakeDirectory(int delayMs = 0)
{
    auto source = std::make_shared<FakeDirectoryUserSource>(
        std::vector<TKLDirectoryAccount>{kMeier, kSchulz, kAb12, kSvc01, kSvc02});
    source->setDelayMs(delayMs);
    return source;
}

// Processes events until the condition holds or two seconds have passed.
bool waitFor(const std::function<bool()> &condition)
{
    QElapsedTimer timer;
    timer.start();
    // Each round handles events for at most about 10 ms, so the condition is tested often. It runs
    // many times on the calling thread and must bear repetition.
    while (!condition() && timer.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

// Runs `act` on the modal selection once its first enumeration has ended.
void whenLoaded(std::function<void(TfrmUserSelectionNetwork *form)> act)
{
    // Has to be called before the modal selection opens, since that call blocks. The action is
    // captured by value because it runs after this function has returned. An enabled Cancel button
    // is the sign that reading has ended; a failed ASSERT leaves just this lambda, so the action
    // is skipped.
    whenModal([act](QWidget *dialog) {
        auto *form = dynamic_cast<TfrmUserSelectionNetwork *>(dialog);
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(waitFor([form] { return form->btnCancel->isEnabled(); }));
        act(form);
    });
}

QStringList captions(const TqvListView *list)
{
    QStringList result;
    for (int i = 0; i < list->RowCount(); ++i)
        result << list->GetDataitem(i)->Caption();
    return result;
}

class NetworkUsersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedDomain = qgetenv("KL_DOMAIN_NAME");
        // Needed beside the saved value: qgetenv returns an empty array both for an unset and for
        // an empty variable, and TearDown must tell them apart.
        m_hadDomain = qEnvironmentVariableIsSet("KL_DOMAIN_NAME");
        qputenv("KL_DOMAIN_NAME", "FIRMA");
    }
    void TearDown() override
    {
        if (m_hadDomain)
            qputenv("KL_DOMAIN_NAME", m_savedDomain);
        else
            qunsetenv("KL_DOMAIN_NAME");
    }

    QByteArray m_savedDomain;
    bool m_hadDomain = false;
    // Must stand before scopedSource, which is initialised from it; members are built in
    // declaration order. Each test gets a new fixture, so errors set on the source and its
    // counters do not carry over.
    std::shared_ptr<FakeDirectoryUserSource> source = fakeDirectory();
    ScopedDirectoryUserSource scopedSource{source};
    // Declared before its scope object for the same reason as the source.
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scopedNotifier{notifier};
};

} // namespace

// ---- the rules

struct MatchCase {
    TKLDirectoryAccount account;
    const char *search;
    bool listed;
};

TEST(NetworkUserRules, ListsByAccountNameOrElseByFullName)
{
    // The search ignores case and matches inside a name, as XMEIX shows. An asterisk within the
    // text spans any characters: "sch*z" covers the "UL" of SCHULZ.
    const MatchCase cases[] = {
        {kMeier, "mei", true},                                        // by its name
        {kAb12, "mei", true},                                         // by its full name
        {kSchulz, "mei", false},
        {{QStringLiteral("XMEIX"), QString()}, "mei", true},          // no full name: by its name only
        {{QStringLiteral("SVC02"), QString()}, "mei", false},
        {kSvc02, "", true},                                           // "**" lists all
        {kSchulz, "eva sch", true},
        {kSchulz, "sch*z", true},
        {kAb12, "AB1", true},
    };
    for (const MatchCase &c : cases)
        EXPECT_EQ(KLNetworkUserMatches(c.account, QString::fromUtf8(c.search)), c.listed)
            << c.account.name.toStdString() << " / " << c.search;
    EXPECT_EQ(KLNetworkUserPattern(QString()), QStringLiteral("**"));
}

TEST(NetworkUserRules, NumbersEntriesAndWritesResultLinesWithOrWithoutFullName)
{
    EXPECT_EQ(KLNetworkUserCaption(0, kMeier), QStringLiteral("1. MEIER (Karl Meier)"));
    // The index counts from 0 and the number shown from 1, so index 4 reads "5.".
    EXPECT_EQ(KLNetworkUserCaption(4, kSvc02), QStringLiteral("5. SVC02"));
    EXPECT_EQ(KLNetworkUserResultLine(kSvc01), QStringLiteral("SVC01|Backup Service"));
    // The bar stays even without a full name, so a reader of the line can split it the same way in
    // both cases.
    EXPECT_EQ(KLNetworkUserResultLine({QStringLiteral("SVC01"), QString()}), QStringLiteral("SVC01|"));
    EXPECT_EQ(KLNetworkUserCountCaption(2, QStringLiteral("FIRMA")), QStringLiteral("2 Benutzer in Domäne \"FIRMA\""));
    EXPECT_EQ(KLNetworkUserGroupCaption(QStringLiteral("FIRMA")), QStringLiteral("Benutzer in Domain \"FIRMA\""));
}

TEST(NetworkUserRules, EnablesOkForASelectedEntryOrElseForACheckedOne)
{
    struct Case {
        bool checkBoxes, selected;
        int checked;
        bool ok;
    };
    // With check boxes only the checked count matters: a selected row with 0 checked leaves OK
    // off. Without them a selected row is enough, and so is a count above 0.
    const Case cases[] = {
        {false, true, 0, true}, {false, false, 0, false}, {false, false, 1, true},
        {true, true, 0, false}, {true, false, 2, true},   {true, true, 1, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLNetworkUserOkEnabled(c.checkBoxes, c.selected, c.checked), c.ok)
            << c.checkBoxes << c.selected << c.checked;
}

// ---- the dialog

TEST_F(NetworkUsersTest, SearchMeiListsMeierByNameAndAb12ByFullName)
{
    TfrmUserSelectionNetwork form(nullptr, false);
    form.edFilterUsername->SetSearchtext(QStringLiteral("mei"));
    // Runs the read directly, without showing the form or waiting for a timer. The search text has
    // to be set before this call.
    form.ShowTimerTimer();
    // Numbers are given after filtering: AB12 is third in the directory but second here.
    EXPECT_EQ(captions(form.lvUsers), (QStringList{QStringLiteral("1. MEIER (Karl Meier)"),
                                                   QStringLiteral("2. AB12 (Heinz Meis)")}));
    EXPECT_EQ(form.gbUsers->title(), QStringLiteral("2 Benutzer in Domäne \"FIRMA\""));
    EXPECT_TRUE(form.btnCancel->isEnabled());
    EXPECT_FALSE(form.btnOk->isEnabled());
    EXPECT_TRUE(form.UpdateTimer->isActive());
}

TEST_F(NetworkUsersTest, ASearchWhileReadingIsRefused)
{
    TfrmUserSelectionNetwork form(nullptr, false);
    // Marks the form as busy reading. The handler must then return before it reaches the
    // directory, so no enumeration is counted.
    form.NoEvents = true;
    form.ShowTimerTimer();
    EXPECT_EQ(form.lvUsers->RowCount(), 0);
    EXPECT_EQ(source->finishedEnumerations(), 0);
}

TEST_F(NetworkUsersTest, ADirectoryErrorKeepsTheEntriesReadAndSaysWhy)
{
    // The fake fails after two accounts, so MEIER and SCHULZ are already listed when the error
    // comes.
    source->setError(2, QStringLiteral("Der Domänencontroller antwortet nicht."));
    TfrmUserSelectionNetwork form(nullptr, true);
    form.ShowTimerTimer();
    EXPECT_EQ(form.lvUsers->RowCount(), 2);
    // ASSERT, because the next lines index the first message.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Der Domänencontroller antwortet nicht."));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Netzwerkbenutzer"));
    EXPECT_TRUE(form.btnCancel->isEnabled());   // the dialog can still be left
}

TEST_F(NetworkUsersTest, TheMultipleSelectionReturnsTheCheckedAccountsWithTheirFullNames)
{
    // Prepared first, since ShowNetworkUserMultiSelection below does not return until the dialog
    // closes.
    whenLoaded([](TfrmUserSelectionNetwork *form) {
        EXPECT_FALSE(form->btnOk->isEnabled());   // nothing checked yet
        form->lvUsers->GetDataitem(3)->SetChecked(true);   // SVC01
        form->lvUsers->GetDataitem(4)->SetChecked(true);   // SVC02
        // No click: the periodic update enables OK.
        EXPECT_TRUE(waitFor([form] { return form->btnOk->isEnabled(); }));
        form->btnOk->click();
    });
    // The old entry shows that OK replaces the list's contents and does not append to them.
    QStringList list{QStringLiteral("alt")};
    EXPECT_TRUE(ShowNetworkUserMultiSelection(nullptr, list));
    EXPECT_EQ(list, (QStringList{QStringLiteral("SVC01|Backup Service"), QStringLiteral("SVC02|")}));
}

TEST_F(NetworkUsersTest, SelectAllAndDeselectAllSwitchOk)
{
    TfrmUserSelectionNetwork form(nullptr, true);
    form.ShowTimerTimer();
    // The menu handlers update OK themselves, so no wait for the periodic update is needed here.
    form.miSelectAllClick();
    EXPECT_EQ(form.CheckedAccounts().size(), 5u);
    EXPECT_TRUE(form.btnOk->isEnabled());
    form.miDeselectAllClick();
    EXPECT_TRUE(form.CheckedAccounts().empty());
    EXPECT_FALSE(form.btnOk->isEnabled());
}

TEST_F(NetworkUsersTest, CancelLeavesTheListAsItWas)
{
    whenLoaded([](TfrmUserSelectionNetwork *form) {
        // Everything is checked before cancelling, so the unchanged list proves that the checks
        // are discarded.
        form->miSelectAllClick();
        form->btnCancel->click();
    });
    QStringList list{QStringLiteral("alt")};
    EXPECT_FALSE(ShowNetworkUserMultiSelection(nullptr, list));
    EXPECT_EQ(list, QStringList{QStringLiteral("alt")});
}

TEST_F(NetworkUsersTest, TheSingleSelectionReturnsTheAccountNameOnly)
{
    whenLoaded([](TfrmUserSelectionNetwork *form) {
        EXPECT_FALSE(form->CheckBoxes());
        // click() on a disabled button has no effect, so the dialog must still be visible
        // afterwards.
        form->btnOk->click();   // nothing selected: OK does nothing
        EXPECT_TRUE(form->isVisible());
        // Selecting a row enables OK at once, without waiting for the update timer.
        form->lvUsers->SetSelectedDataitem(form->lvUsers->GetDataitem(2));   // AB12 (Heinz Meis)
        EXPECT_TRUE(form->btnOk->isEnabled());
        form->btnOk->click();
    });
    QString login = QStringLiteral("alt");
    EXPECT_TRUE(ShowNetworkUserSelection(nullptr, login));
    // The bare account name, without the bar and full name that the multiple selection returns.
    EXPECT_EQ(login, QStringLiteral("AB12"));
}

// ---- the threaded search

TEST_F(NetworkUsersTest, TheThreadedSearchHandsTheMatchingAccountsToTheReceiver)
{
    TKLDirectoryUserReceiver receiver;
    // No source is passed, so the search reads the one installed by the fixture. The receiver gets
    // just the matches, in directory order.
    EXPECT_TRUE(FindUserThread(QStringLiteral("mei"), &receiver, 2000));
    EXPECT_EQ(receiver.accounts(), (std::vector<TKLDirectoryAccount>{kMeier, kAb12}));
}

TEST_F(NetworkUsersTest, TheThreadedSearchCanStopAtTheFirstHit)
{
    TKLDirectoryUserReceiver receiver;
    receiver.firstHitOnly = true;
    // The empty search would match all five accounts; the flag ends it at MEIER. The search also
    // resets the flag, so a caller must set it again for each search that should stop early.
    EXPECT_EQ(FindDirectoryUsers(QString(), &receiver, 2000), nrOk);
    EXPECT_EQ(receiver.accounts(), std::vector<TKLDirectoryAccount>{kMeier});
    EXPECT_FALSE(receiver.firstHitOnly);
}

TEST_F(NetworkUsersTest, ADirectoryErrorInTheThreadedSearchReachesTheCallerWithTheHitsBefore)
{
    // Three accounts are read before the error: MEIER, SCHULZ and AB12. Two of them match "mei"
    // and must remain in the receiver although the call throws.
    source->setError(3, QStringLiteral("Zugriff verweigert"));
    TKLDirectoryUserReceiver receiver;
    try {
        FindDirectoryUsers(QStringLiteral("mei"), &receiver, 2000);
        // Reached only if no exception was thrown, which would otherwise pass unnoticed.
        ADD_FAILURE() << "no error raised";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Zugriff verweigert"));
    }
    EXPECT_EQ(receiver.accounts(), (std::vector<TKLDirectoryAccount>{kMeier, kAb12}));
}

TEST_F(NetworkUsersTest, ASourceSlowerThanTheTimeOutGivesFalseAndItsLateHitsTouchNothing)
{
    auto slow = fakeDirectory(60);
    TKLDirectoryUserReceiver receiver;
    int added = 0;
    QObject::connect(&receiver, &TKLDirectoryUserReceiver::accountAdded, [&] { ++added; });
    // The delay of 60 ms exceeds the time-out of 30 ms. The source is given as an argument here
    // and so takes the place of the installed one.
    EXPECT_EQ(FindDirectoryUsers(QString(), &receiver, 30, slow), nrTimeout);
    // The worker goes on in the background; its hits are queued but dropped.
    ASSERT_TRUE(waitFor([&] { return slow->finishedEnumerations() == 1; }));
    // A finished enumeration does not mean its queued hits have been handled. Without processing
    // events first, the empty receiver would prove nothing.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(receiver.accounts().empty());
    EXPECT_EQ(added, 0);
}

TEST_F(NetworkUsersTest, ALateHitForAReceiverThatIsGoneIsDropped)
{
    auto slow = fakeDirectory(40);
    auto *receiver = new TKLDirectoryUserReceiver;
    // FindUserThread is given no source here, so the slow one is installed over the fixture's for
    // this test.
    ScopedDirectoryUserSource scoped(slow);
    EXPECT_FALSE(FindUserThread(QStringLiteral("mei"), receiver, 20));
    // The call gave up after 20 ms, so the receiver is deleted while the search may still be
    // running.
    delete receiver;
    ASSERT_TRUE(waitFor([&] { return slow->finishedEnumerations() == 1; }));
    QCoreApplication::processEvents();
    // A hit delivered to the freed receiver would be a use after free (seen by the sanitizers).

    // a receiver still there after the time-out gets nothing of the late search either
    auto slower = fakeDirectory(40);
    ScopedDirectoryUserSource again(slower);
    // This receiver outlives the late search, so the hits must be dropped because of the time-out
    // and not because their target is gone.
    TKLDirectoryUserReceiver kept;
    int signalled = 0;
    QObject::connect(&kept, &TKLDirectoryUserReceiver::accountAdded, [&] { ++signalled; });
    EXPECT_FALSE(FindUserThread(QStringLiteral("mei"), &kept, 20));
    ASSERT_TRUE(waitFor([&] { return slower->finishedEnumerations() == 1; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(kept.accounts().empty());
    EXPECT_EQ(signalled, 0);
}
