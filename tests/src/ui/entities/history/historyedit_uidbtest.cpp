// The history entry dialog on a test database: opened at a project start
// through the desktop interaction (header, fixed project, OK only with a
// text), "Keine &Uhrzeit erfassen" stored as 00:00 and remembered, seconds
// dropped, "Speichern && &Neu" keeping project, user and day, another user's
// entry read-only, a new entry with "Historie anlegen" alone, and the opener
// refusing without the module or the rights.

#include "kl_testspelling.h"
#include "historyeditdialog.h"

#include "dbexec.h"
#include "historyentrydialog.h"
#include "kl_datetimeedit.h"
#include "kl_desktopinteraction.h"
#include "kl_formstyle.h"
#include "kl_pickdate.h"
#include "kl_pickproject.h"
#include "kl_pickuser.h"
#include "kl_qstringprint.h"
#include "kl_statementlogmarks.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "kl_wizardheader.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klitemchanged.h"
#include "kluserparams.h"
#include "qvKLRichViewEdit.h"
#include "qvmeminifile.h"
#include "sysconfiguration.h"

#include <QLabel>
#include <QCalendarWidget>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kl::test {
namespace {

// Drives the real history dialog on a fixture database and then reads the saved rows back with
// separate queries, so a test sees both what the form shows and what it wrote. SetUp signs Dora
// in, switches the history module on and collects each reported history change in told; tests that
// need other rights grant them before they open a form. shownNew and shownStored hand over a form
// that is already visible, while the first test goes through the modal path. Rights, current user,
// module flag and hooks are process-wide, so TearDown puts them back after every test.
QString hKey(int kind, int n)
{
    // The padding applies only to the last literal: hKey(4, 2) gives
    // {99BE4000-0000-4000-8000-000000000002}. Keep kind to one digit, or the first group grows
    // beyond eight characters.
    return u"{99BE"_s + QString::number(kind) + u"000-0000-4000-8000-"_s + u"%1}"_s.arg(n, 12, 10, QLatin1Char('0'));
}
// The kind keeps the keys of different sorts apart. Kinds 5 to 7 are used inside the tests, so a
// new constant here should not take them.
const QString kDora = hKey(0, 1);
const QString kEmil = hKey(0, 2);
const QString kAlpha = hKey(1, 1);
const QString kWartung = hKey(2, 1);
const QString kSupport = hKey(2, 2);
// build stores no row under this key; it is only passed to the desktop interaction.
const QString kTimes = hKey(3, 1);
const QString kEmilsEntry = hKey(4, 1);
// No row has this key until a test saves the form that shownNew opened with it.
const QString kNewEntry = hKey(4, 2);

// On Thu 14.03.2024 10:00, Dora signed in; Alpha with "Wartung" and
// "Support"; Emil's entry of 12.03.2024 09:41 in "Wartung".
class HistoryEditDb : public PinnedFixtureDbTest {
protected:
    // The pinned time is also an expected value: an entry opened without a date must be stored
    // with 14.03.2024 10:00.
    HistoryEditDb() : PinnedFixtureDbTest(u"HistoryEditDb"_s, localAt(2024, 3, 14, 10, 0)) {}

    bool build() override
    {
        if (!buildFullSchema())
            return false;
        const QString user = u"insert into users (user_nr, shortcut, firstname, lastname, active, loginmode, "
                             "accessmode, securitylevel) values (?, ?, ?, ?, 1, 0, 0, 2)"_s;
        exec(user, {kDora, u"DORA"_s, u"Dora"_s, u"Decker"_s});
        exec(user, {kEmil, u"EMIL"_s, u"Emil"_s, u"Ebert"_s});
        exec(u"insert into clients (client_nr, clientname, clientid, securitylevel, active, lastchange) "
             "values (?, 'Alpha GmbH', 101, 0, 1, :utcnow)"_s,
             {kAlpha});
        const QString project = u"insert into projects (project_nr, parent_project_nr, client_nr, projectname, "
                                "projectnumber, securitylevel, lastchange) values (?, ?, ?, ?, ?, 0, :utcnow)"_s;
        // Both projects name themselves as parent, so neither lies below the other.
        exec(project, {kWartung, kWartung, kAlpha, u"Wartung"_s, u"P-1"_s});
        exec(project, {kSupport, kSupport, kAlpha, u"Support"_s, u"P-2"_s});
        // Emil is both user and creator, so for Dora this is a foreign entry whichever of the two
        // columns is looked at.
        exec(u"insert into history (history_nr, project_nr, user_nr, itemdate, text, creator_nr, date_created, "
             "lastchange) values (?, ?, ?, ?, 'Server geprüft', ?, ?, :utcnow)"_s,
             {kEmilsEntry, kWartung, kEmil, localAt(2024, 3, 12, 9, 41), kEmil, localAt(2024, 3, 12)});
        // The results of the inserts are not looked at one by one; a failure recorded by now makes
        // the whole build count as failed.
        return !HasFailure();
    }

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before anything touches the database or the configuration.
        if (IsSkipped() || HasFatalFailure())
            return;
        params = std::make_unique<ScopedKLUserParams>(&store);
        KLSetSingleUser(false);
        signInAs(kDora, 2);
        KLGrantRightsForTest({historyrights::Edit, historyrights::View});
        ASSERT_NE(KLSysConfiguration(), nullptr);
        // Kept for TearDown, because the configuration object outlives this test.
        savedModule = KLSysConfiguration()->ModuleActiveHistory;
        KLSysConfiguration()->ModuleActiveHistory = true;
        // Each history change becomes "state/KEY" with the key in upper case, so tests can compare
        // without regard to the spelling of the key. Other item types are ignored.
        KLSetOnItemChanged([this](TKLItemType type, const TKLItemChangedReceiver *, const QString &,
                                  const QString &key, TKLItemChangedState &state) {
            if (type == klitHistory)
                told << u"%1/%2"_s.arg(int(state)).arg(key.toUpper());
        });
    }

    void TearDown() override
    {
        // The callback captures this fixture, so it must be gone before the fixture is destroyed.
        KLClearOnItemChanged();
        // Takes out the opener that a test may have installed with KLInstallHistoryEditDialog.
        KLShowHistoryEditHook().set({});
        // GoogleTest runs TearDown even after a failed or skipped SetUp, so the configuration may
        // be null here.
        if (KLSysConfiguration())
            KLSysConfiguration()->ModuleActiveHistory = savedModule;
        KLClearUserRights();
        KLClearCurrentUser();
        params.reset();
        PinnedFixtureDbTest::TearDown();
    }

    // The stored columns of the entry, joined by "|"; "<none>" without the row.
    QString stored(const QString &key, const char *columns)
    {
        const StatementLogSection section("fixture");
        // Column names cannot be bound as parameters, so they are put into the statement text and
        // callers pass literals only; the key is bound.
        const auto q = KLDBOpenSQLParams(u"select %1 from history where history_nr = :k"_s.arg(QLatin1String(columns)),
                                         {{u"k"_s, key}}, false, main);
        if (q->Eof())
            return u"<none>"_s;
        QStringList out;
        for (int i = 0; i < q->FieldCount(); ++i)
            out << q->Fields(i).AsString();
        // For "project_nr, user_nr" the result is the two keys with "|" between them, in the order
        // asked for.
        return out.join(u'|');
    }
    QDateTime storedDate(const QString &key)
    {
        const StatementLogSection section("fixture");
        const auto q = KLDBOpenSQLParams(u"select itemdate from history where history_nr = :k"_s, {{u"k"_s, key}},
                                         false, main);
        // A missing row gives an invalid QDateTime, which equals none of the expected dates, so
        // the comparison fails instead of passing by chance.
        return q->Eof() ? QDateTime() : q->Fields(0).AsDateTime().toQDateTime();
    }

    std::unique_ptr<TFrmHistoryEdit> shownNew(const TKLHistoryEditPresets &presets, TKLAutoCommentPos pos = acpNone)
    {
        auto form = std::make_unique<TFrmHistoryEdit>(nullptr, pos);
        form->NewHistory(kNewEntry, presets);
        form->show();
        // Handles the events queued by show before the test looks at the controls.
        QApplication::processEvents();
        return form;
    }
    std::unique_ptr<TFrmHistoryEdit> shownStored(const QString &key)
    {
        auto form = std::make_unique<TFrmHistoryEdit>(nullptr);
        // EXPECT rather than ASSERT, since the fatal form cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(form->LoadHistory(key));
        form->show();
        QApplication::processEvents();
        return form;
    }

    // Must stay declared before params, which holds a pointer to it: members are destroyed in
    // reverse order.
    TqvMemIniFile store;
    std::unique_ptr<ScopedKLUserParams> params;
    bool savedModule = false;
    QStringList told;
};

TEST_F(HistoryEditDb, AtAProjectStartTheProjectIsFixedAndOkWaitsForText)
{
    KLGrantRightsForTest({historyrights::Create});
    KLInstallHistoryEditDialog();
    QString title, key;
    // Each flag starts with the opposite of what is expected below, so the test also fails if the
    // timer's function never ran or stopped early.
    bool projectEnabled = true, okBefore = true, okAfter = false;
    // editHistoryEntry does not return until the dialog is closed, so the checks are queued first
    // and run inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<TFrmHistoryEdit *>(QApplication::activeModalWidget());
        // This leaves only the lambda, not the test.
        ASSERT_NE(form, nullptr);
        title = form->dialogheader->Titel();
        projectEnabled = form->cbProject->isEnabled();
        okBefore = form->btnOk->isEnabled();
        // Read while the form still exists; the row is looked up by this key after the dialog has
        // closed.
        key = form->History().fields.history_nr;
        form->edRichViewText->insertPlainText(u"Kunde angerufen"_s);
        okAfter = form->btnOk->isEnabled();
        form->btnOk->click();
        if (form->isVisible())   // a refused save leaves the dialog open: end it
            form->reject();
    });
    TKLDesktopInteraction desk;
    EXPECT_TRUE(desk.editHistoryEntry(nullptr, kWartung, kTimes, QString(), acpStart));
    // a new entry counts as changed: the header carries the modified mark
    EXPECT_EQ(title, SetModifiedMark(u"Historieneintrag erstellen bei Projektstart"_s, true));
    EXPECT_FALSE(projectEnabled);
    EXPECT_FALSE(okBefore);
    EXPECT_TRUE(okAfter);
    EXPECT_EQ(stored(key, "project_nr, user_nr").toUpper(), (kWartung + u'|' + kDora).toUpper());
    EXPECT_TRUE(stored(key, "text").contains(u"Kunde angerufen"_s));
    EXPECT_EQ(storedDate(key), localAt(2024, 3, 14, 10, 0));
    // Comparing the whole list also proves that the save was reported exactly once.
    EXPECT_EQ(told, QStringList{u"%1/%2"_s.arg(int(klicsUpdateAndKeepSelection)).arg(key.toUpper())});
}

TEST_F(HistoryEditDb, NoTimeStoresMidnightAndIsRememberedSecondsAreDropped)
{
    const struct {
        bool noTime;
        QDateTime stored;
    } cases[] = {
        {false, localAt(2024, 3, 13, 9, 41)},
        {true, localAt(2024, 3, 13)},
    };
    int n = 0;
    // The order of the cases counts: the second starts from the unticked box that the first one
    // left behind.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.noTime);
        // The preset is 09:41:37. Without the tick the row gets 09:41:00, with it 00:00:00 of the
        // same day.
        TKLHistoryEditPresets presets{kWartung, QString(),
                                      TDateTime::fromQDateTime(QDateTime(QDate(2024, 3, 13), QTime(9, 41, 37))),
                                      u"Wartung"_s};
        // Every round saves under its own key, hKey(5, 1) and then hKey(5, 2); the hKey(6, n)
        // forms are never saved.
        const QString key = hKey(5, ++n);
        {
            TFrmHistoryEdit form(nullptr);
            form.NewHistory(key, presets);
            form.show();
            QApplication::processEvents();
            EXPECT_EQ(form.edTime->text(), u"09:41"_s);
            form.chkbxNoTime->setChecked(c.noTime);
            EXPECT_EQ(form.edTime->isEnabled(), !c.noTime);
            ASSERT_TRUE(form.btnOk->isEnabled());
            form.btnOk->click();
        }
        EXPECT_EQ(storedDate(key), c.stored);
        // A second form with the same 09:41 preset shows that the tick comes from the remembered
        // choice and not from the time handed in.
        TFrmHistoryEdit again(nullptr);
        again.NewHistory(hKey(6, n), presets);
        again.show();
        QApplication::processEvents();
        EXPECT_EQ(again.chkbxNoTime->isChecked(), c.noTime);
    }
}

TEST_F(HistoryEditDb, SaveAndNewKeepsProjectUserAndDay)
{
    KLGrantRightsForTest({historyrights::Create});
    auto form = shownNew({kSupport, kEmil, TDateTime::fromQDateTime(localAt(2024, 3, 12, 15, 30)), u"Erste"_s});
    ASSERT_TRUE(form->btnSaveAndNew->isVisible());
    ASSERT_TRUE(form->btnSaveAndNew->isEnabled());
    form->btnSaveAndNew->click();
    EXPECT_FALSE(form->chkbxNoTime->isChecked());
    EXPECT_TRUE(stored(kNewEntry, "text").contains(u"Erste"_s));
    EXPECT_EQ(storedDate(kNewEntry), localAt(2024, 3, 12, 15, 30));

    // The form has moved on to a fresh entry, so its new key must be fetched for the checks of the
    // second save.
    const QString second = form->History().fields.history_nr;
    EXPECT_NE(second.toUpper(), kNewEntry.toUpper());
    EXPECT_EQ(form->cbProject->project_nr().toUpper(), kSupport.toUpper());
    EXPECT_EQ(form->cbUser->user_nr().toUpper(), kEmil.toUpper());
    EXPECT_EQ(form->edDate->Date(), TDateTime::fromQDateTime(localAt(2024, 3, 12)));
    // The 15:30 of the first entry is not carried over. The time starts at 00:00 although the box
    // is unticked, which is why the second row is expected at midnight.
    EXPECT_EQ(form->edTime->Time(), TDateTime(0));
    EXPECT_TRUE(form->edRichViewText->IsEmpty());
    EXPECT_FALSE(form->btnOk->isEnabled());
    form->edRichViewText->insertPlainText(u"Zweite"_s);
    form->btnOk->click();
    EXPECT_EQ(stored(second, "project_nr, user_nr").toUpper(), (kSupport + u'|' + kEmil).toUpper());
    EXPECT_EQ(storedDate(second), localAt(2024, 3, 12));
}

// The date's calendar, opened with its button, stands under the title
// "Erledigt am"; the day clicked becomes the entry's date.
TEST_F(HistoryEditDb, TheDatesCalendarIsTitledAndTakesTheClickedDay)
{
    KLGrantRightsForTest({historyrights::Create});
    auto form = shownNew({kSupport, kEmil, TDateTime::fromQDateTime(localAt(2024, 3, 12, 15, 30)), u"Erste"_s});
    QAction *button = form->edDate->findChild<QAction *>(u"btnPickDate"_s);
    ASSERT_TRUE(button);
    button->trigger();
    QCalendarWidget *calendar = form->edDate->Calendar();
    ASSERT_TRUE(calendar);
    auto *title = calendar->window()->findChild<QLabel *>(u"lbCalendarTitle"_s);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), u"Erledigt am"_s);
    // Emitting the signal stands in for the mouse click and needs no position in the calendar.
    Q_EMIT calendar->clicked(QDate(2024, 3, 11));
    EXPECT_EQ(form->edDate->Date(), TDateTime::fromQDateTime(localAt(2024, 3, 11)));
    EXPECT_TRUE(form->btnOk->isEnabled()) << "the changed date counts as a change";
}

// With the user's spell checking on, the text is checked live once shown.
TEST_F(HistoryEditDb, TheTextStartsItsSpelling)
{
    KLGrantRightsForTest({historyrights::Create});
    // Set up before the form is shown and, being declared first, destroyed after it.
    const ScopedGermanSpelling spelling;
    ASSERT_TRUE(spelling.on());
    auto form = shownNew({kSupport, kEmil, TDateTime::fromQDateTime(localAt(2024, 3, 12, 15, 30)), u"Erste"_s});
    EXPECT_TRUE(form->edRichViewText->LiveSpellingActive());
}

TEST_F(HistoryEditDb, AnotherUsersEntryIsReadOnlyWithoutTheRight)
{
    const struct {
        bool editOthers;
        bool editable;
    } cases[] = {{false, false}, {true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.editOthers);
        // The first round relies on the rights from SetUp, so the case without the right has to
        // come first.
        if (c.editOthers)
            KLGrantRightsForTest({historyrights::Edit, historyrights::View, historyrights::EditOthers});
        auto form = shownStored(kEmilsEntry);
        EXPECT_EQ(form->edRichViewText->toPlainText(), u"Server geprüft"_s);
        EXPECT_EQ(form->edTime->text(), u"09:41"_s);
        EXPECT_EQ(form->Editable(), c.editable);
        EXPECT_EQ(form->edRichViewText->isEnabled(), c.editable);
        EXPECT_EQ(form->edDate->isEnabled(), c.editable);
        EXPECT_EQ(form->cbProject->isEnabled(), c.editable);
        EXPECT_TRUE(form->btnHelp->isEnabled());
        EXPECT_TRUE(form->btnCancel->isEnabled());
        // Inserting from code works on a disabled editor too, so the text changes in both rounds
        // and the buttons depend on the right alone.
        form->edRichViewText->insertPlainText(u" und neu gestartet"_s);
        EXPECT_EQ(form->btnOk->isEnabled(), c.editable);
        EXPECT_EQ(form->btnSave->isEnabled(), c.editable);
        form->btnOkClick(form->btnOk);   // even when asked directly, nothing is written without the right
        // The first round must leave the row untouched, because the second one again expects
        // "Server geprüft" on loading.
        EXPECT_EQ(stored(kEmilsEntry, "text").contains(u"neu gestartet"_s), c.editable);
    }
}

TEST_F(HistoryEditDb, ANewEntryWithTheCreateRightAloneSaves)
{
    // Removes the edit and view rights from SetUp, which would otherwise hide whether creating
    // alone is enough.
    KLClearUserRights();
    KLGrantRightsForTest({historyrights::Create});
    // Neither user nor date is preset; the signed-in Dora must end up as both user and creator.
    auto form = shownNew({kWartung, QString(), 0, u"Angelegt"_s});
    EXPECT_TRUE(form->Editable());
    ASSERT_TRUE(form->btnOk->isEnabled());
    form->btnOk->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(stored(kNewEntry, "user_nr, creator_nr").toUpper(), (kDora + u'|' + kDora).toUpper());
}

TEST_F(HistoryEditDb, TheOpenerRefusesWithoutModuleRightsOrRow)
{
    // Set to true beforehand, so that the last check notices if a refused call writes the choice
    // back as false.
    KLHistoryEditWriteNoTime(true);
    const struct {
        const char *what;
        bool module;
        bool rights;
        QString key;
    } cases[] = {
        {"the module off", false, true, QString()},
        {"no history right", true, false, QString()},
        {"a key of no entry", true, true, hKey(7, 1)},
        {"a key that is none", true, true, u"x' or '1'='1"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Module flag and rights are set anew for each row, so no case inherits the state of the
        // one before.
        KLSysConfiguration()->ModuleActiveHistory = c.module;
        KLClearUserRights();
        if (c.rights)
            KLGrantRightsForTest({historyrights::View});
        QString key = c.key, text;
        EXPECT_FALSE(ShowHistoryEditDialog(nullptr, key, kWartung, QString(), 0, text, QString(), true, acpNone,
                                           QString()));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    // a dialog that never showed leaves the user's choice of "no time"
    EXPECT_TRUE(KLHistoryEditReadNoTime());
}

} // namespace
} // namespace kl::test
