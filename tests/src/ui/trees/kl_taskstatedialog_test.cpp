// The task-state dialog driven as a user would, and the task-state rules.
#include "kl_taskstatedialog.h"

#include "kl_clock.h"
#include "kl_dateinputdialogs.h"
#include "kl_desktopnotifier.h"
#include "kl_modalinput.h"
#include "kl_mrucombobox.h"
#include "kl_pickdate.h"
#include "kl_statecaches.h"
#include "kl_widgettest.h"
#include "kluserparams.h"
#include "qvmeminifile.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

using namespace kl;
using kl::test::child;
using kl::test::click;
using kl::test::comboTexts;
using kl::test::whenShown;

// State 6 is the done state: it shows the date and lets it through. For any other id in the table
// the entered date becomes 0, so a date typed earlier cannot stick to a task that is not done.
TEST(TaskStateRules, DateOnlyForTheDoneState)
{
    const TDateTime entered = TDateTime::fromQDate(QDate(2026, 3, 10));
    const struct {
        int state;
        bool visible;
        double date;
    } cases[] = {{6, true, entered}, {5, false, 0}, {0, false, 0}, {105, false, 0}};
    for (const auto &c : cases) {
        EXPECT_EQ(KLTaskStateDateVisible(c.state), c.visible) << c.state;
        EXPECT_EQ(double(KLTaskStateDialogDate(c.state, entered)), c.date) << c.state;
    }
}

// Runs the dialog without a database: the states come from the cache filled here and the recent
// comments from the in-memory store.
class TaskStateDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock is set before the library starts and taken away after it has ended, so that
        // nothing in between sees the real time.
        SetClock(std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC)));
        KLFuncsInitialize();
        const struct {
            quint32 id;
            const char *name;
        } states[] = {{0, "Nicht begonnen"}, {2, "In Bearbeitung"}, {5, "Zurückgewiesen"}, {6, "Erledigt"}};
        int position = 0;
        // The ids have gaps while the positions run from 0 to 3: state 5 stands at index 2 and
        // state 6 at index 3. Tests therefore go through the item data and not the index.
        for (const auto &s : states)
            test::addCachedTaskstate(s.id, QString::fromUtf8(s.name), position++, true);
    }
    void TearDown() override
    {
        KLFuncsFinalize();
        SetClock(nullptr);
    }

    // The task-state dialog as the task-done command asks.
    static bool askTaskState(int &state, QString &comment, TDateTime &date)
    {
        // date, comment and state go in as proposals and come back changed on OK. The last text is
        // only the stem of the section for recent comments; the dialog adds the chosen state, as
        // in "MRUTaskStateComment_5".
        return desktop::InputTaskStateDialog(nullptr, QStringLiteral("Aufgabe erledigt"),
                                             QStringLiteral("Neuer Aufgabenstatus:"), QStringLiteral("Notiz:"),
                                             QStringLiteral("Erledigt am:"), date, comment, state,
                                             QStringLiteral("MRUTaskStateComment"));
    }

    // Declared before the scope that points to it, so the scope ends first.
    TqvMemIniFile store;
    ScopedKLUserParams scoped{&store};
};

TEST_F(TaskStateDialog, TaskStateOtherThanDoneHidesTheDateAndReturnsZero)
{
    int state = 5;
    QString comment = QStringLiteral("alt");
    // A real date goes in, so the 0 that comes back is the work of the rule for state 5 and not
    // just an unchanged value.
    TDateTime date = TDateTime::fromQDate(QDate(2026, 3, 1));
    whenShown([](QWidget *d) {
        auto *states = child<QComboBox>(d, "cbTaskstate");
        EXPECT_EQ(comboTexts(states), (QStringList{QStringLiteral("Nicht begonnen"), QStringLiteral("In Bearbeitung"),
                                              QStringLiteral("Zurückgewiesen"), QStringLiteral("Erledigt")}));
        EXPECT_EQ(states->currentData().toInt(), 5);
        // isHidden() asks whether the field itself was hidden, whatever the state of its parents.
        EXPECT_TRUE(child<TKLPickDate>(d, "edDate")->isHidden());
        EXPECT_TRUE(child<QLabel>(d, "lbDate")->isHidden());
        EXPECT_EQ(child<TqvKLMRUComboBox>(d, "EditText")->Section(), QStringLiteral("MRUTaskStateComment_5"));
        child<TqvKLMRUComboBox>(d, "EditText")->setEditText(QStringLiteral("passt nicht"));
        click(d, "btnOk");
    });
    EXPECT_TRUE(askTaskState(state, comment, date));
    EXPECT_EQ(state, 5);
    EXPECT_EQ(double(date), 0.0);
    EXPECT_EQ(comment, QStringLiteral("passt nicht"));
}

TEST_F(TaskStateDialog, DoneStateShowsTheDateAndItsOwnCommentList)
{
    // Each state has its own list with a different entry, so the texts in the box tell which list
    // is loaded.
    store.WriteSectionValuesListUserParam(QStringLiteral("MRUTaskStateComment_6"), {QStringLiteral("erledigt wie besprochen")}, 50);
    store.WriteSectionValuesListUserParam(QStringLiteral("MRUTaskStateComment_5"), {QStringLiteral("doppelt")}, 50);
    int state = 5;
    QString comment;
    TDateTime date = TDateTime::fromQDate(QDate(2026, 3, 10));
    whenShown([](QWidget *d) {
        auto *states = child<QComboBox>(d, "cbTaskstate");
        auto *text = child<TqvKLMRUComboBox>(d, "EditText");
        EXPECT_EQ(comboTexts(text), QStringList{QStringLiteral("doppelt")});
        // Switching to done must swap three things at once: the date appears, the section changes
        // to "_6", and its recent comments replace those of state 5.
        states->setCurrentIndex(states->findData(6));
        auto *picker = child<TKLPickDate>(d, "edDate");
        EXPECT_FALSE(picker->isHidden());
        // The date passed in was held while the field was hidden under state 5 and appears
        // unchanged.
        EXPECT_EQ(picker->Date().toQDate(), QDate(2026, 3, 10));
        EXPECT_EQ(picker->text(), QStringLiteral("10.03.2026"));
        EXPECT_EQ(text->Section(), QStringLiteral("MRUTaskStateComment_6"));
        EXPECT_EQ(comboTexts(text), QStringList{QStringLiteral("erledigt wie besprochen")});
        kl::test::saveScreenshot(*d, QStringLiteral("input_taskstate_dialog"));
        // A typed date counts on OK without leaving the field.
        picker->setText(QStringLiteral("09.03.2026"));
        text->setEditText(QStringLiteral("beim Kunden geprüft"));
        click(d, "btnOk");
    });
    EXPECT_TRUE(askTaskState(state, comment, date));
    EXPECT_EQ(state, 6);
    EXPECT_EQ(date.toQDate(), QDate(2026, 3, 9));
    EXPECT_EQ(comment, QStringLiteral("beim Kunden geprüft"));
    QStringList done;
    store.ReadSectionValuesListUserParam(QStringLiteral("MRUTaskStateComment_6"), done, true, 50);
    // The new comment goes to the top of the list of the state chosen on OK; the list of state 5,
    // with which the dialog opened, stays as it was.
    EXPECT_EQ(done.first(), QStringLiteral("beim Kunden geprüft"));
    QStringList rejected;
    store.ReadSectionValuesListUserParam(QStringLiteral("MRUTaskStateComment_5"), rejected, true, 50);
    EXPECT_EQ(rejected, QStringList{QStringLiteral("doppelt")});
}

TEST_F(TaskStateDialog, CancelLeavesEveryValue)
{
    int state = 6;
    QString comment = QStringLiteral("alt");
    // With 0 the field proposes today, and the check after Cancel shows that this proposal does
    // not leak into the caller's variable.
    TDateTime date = 0;
    whenShown([](QWidget *d) {
        // No date yet: the field proposes today (of the program's clock).
        EXPECT_EQ(child<TKLPickDate>(d, "edDate")->Date().toQDate(), QDate(2026, 3, 10));
        // A different state is chosen before Cancel, so the unchanged 6 afterwards means that the
        // choice was dropped.
        auto *states = child<QComboBox>(d, "cbTaskstate");
        states->setCurrentIndex(states->findData(2));
        click(d, "btnCancel");
    });
    // Calls the function behind the notifier's question directly, with its texts in a query;
    // labels not set here keep their defaults.
    TTaskStateQuery query;
    query.caption = QStringLiteral("Aufgabe erledigt");
    query.recentEntriesKey = QStringLiteral("MRUTaskStateComment");
    EXPECT_FALSE(DesktopInputTaskState(query, state, comment, date));
    EXPECT_EQ(state, 6);
    EXPECT_EQ(comment, QStringLiteral("alt"));
    EXPECT_EQ(double(date), 0.0);
}

// A date the date field cannot hold raises before the dialog shows; the
// caller's values stay.
TEST_F(TaskStateDialog, DateOutOfRangeRaisesAndKeepsTheValues)
{
    int state = 6;
    QString comment = QStringLiteral("alt");
    const TDateTime tooLate = TDateTime::fromQDate(QDate(3000, 1, 1));
    TDateTime date = tooLate;
    // Nothing is registered to answer a dialog, so the error has to come before one opens. All
    // three values are checked, since each could have been written on the way.
    EXPECT_THROW(askTaskState(state, comment, date), EJVCLException);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(state, 6);
    EXPECT_EQ(comment, QStringLiteral("alt"));
    EXPECT_EQ(double(date), double(tooLate));
}

// The library's task-state question reaches the dialog through the desktop
// notifier once the date input dialogs are installed.
TEST_F(TaskStateDialog, TheDesktopNotifierAsksThroughTheDialog)
{
    const ScopedNotifier desktopNotifier(std::make_shared<DesktopNotifier>());
    // set() returns the former hook. Both are emptied first, so that the question can reach the
    // dialog only through what KLInstallDateInputDialogs puts in.
    const TKLTaskStateInputHook saved = KLDesktopTaskStateInputHook().set({});
    const TKLDateTimeInputHook savedDateTime = KLDesktopDateTimeInputHook().set({});
    int state = 6;
    QString comment;
    TDateTime date = TDateTime::fromQDate(QDate(2026, 3, 10));
    KLInstallDateInputDialogs();
    whenShown([](QWidget *d) {
        EXPECT_EQ(child<QLabel>(d, "lbTaskstate")->text(), QStringLiteral("Neuer Aufgabenstatus:"));
        child<TqvKLMRUComboBox>(d, "EditText")->setEditText(QStringLiteral("fertig"));
        click(d, "btnOk");
    });
    EXPECT_TRUE(InputTaskStateDialog(nullptr, QStringLiteral("Aufgabe erledigt"), QStringLiteral("Erledigt am:"),
                                     QStringLiteral("MRUTaskStateComment"), state, comment, date,
                                     QStringLiteral("Notiz:"), QStringLiteral("Neuer Aufgabenstatus:")));
    EXPECT_EQ(comment, QStringLiteral("fertig"));
    EXPECT_EQ(date.toQDate(), QDate(2026, 3, 10));
    // The hooks are shared by the whole program and must go back to what they were, or later tests
    // would depend on the order in which they run.
    KLDesktopTaskStateInputHook().set(saved);
    KLDesktopDateTimeInputHook().set(savedDateTime);
}
