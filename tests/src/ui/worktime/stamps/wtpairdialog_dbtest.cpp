// The pair edit dialog on each server: the state refresh of a pair (error and
// info line, OK), the checks of the save with their boxes, and the save of
// both stamps in one transaction with the manual mark and the change log.
#include "wtpairdialog.h"
#include "wtpairdialogrules.h"
#include "wtstamps_dialogfixture.h"

#include "kl_datetimeedit.h"
#include "kl_label.h"
#include "wtstampbooking.h"
#include "klcurrentuser.h"
#include "wtabsences.h"
#include "wtpairrecords.h"

#include <QPushButton>

using namespace kl;
using namespace kl::test;

namespace {

// The question port of the stamp views, recording every box and answering
// questions as told.
class WTPairDialogDb : public WTStampsRightsDb {
protected:
    // Builds what the user would have entered from the loaded pair and new times. Workplace and
    // comment are carried over, so a save changes them only if a test sets them. A new pair has no
    // user yet and falls back to kE.
    static TWTEditPairEntry entryOf(const TWTEditPairLoaded &loaded, TDateTime day, TDateTime from, TDateTime till)
    {
        TWTEditPairEntry e;
        e.user_nr = loaded.come.user_nr.isEmpty() ? kE : loaded.come.user_nr;
        e.date = day;
        // The day travels in date and the times as bare times of day. A pair can therefore be
        // moved to another day by passing a different day.
        e.fromtime = TimeOf(from);
        // 0 is kept as the mark of a pair without a go.
        e.tilltime = till > 0 ? TimeOf(till) : TDateTime(0);
        e.workplace_nr = loaded.come.workplace_nr;
        e.comment = loaded.come.comment;
        return e;
    }

    // Day state and rights are read anew on each call, so an absence or a limit written just
    // before takes effect. The day read is the entered one, not the one the pair was loaded from.
    TWTEditPairState refresh(const TWTEditPairEntry &e, const TWTEditPairLoaded &loaded)
    {
        return RefreshWTEditPairState(e, loaded, ReadWTDayState(e.user_nr, DateOf(e.date)), ReadWTEditPairRights(),
                                      KLCurrentUserNr());
    }

    // Cancelled stamps are left out, while the log count below takes every row.
    int stamps() { return count(QStringLiteral("select count(*) from worktimestamps where storniert is null")); }
    int logs() { return count(QStringLiteral("select count(*) from worktimestampslog")); }
    // kind is the changemode of the log row: the tests expect 1 for a changed stamp and 0 for a
    // new one.
    int logsOf(const QString &key, int kind)
    {
        return count(QStringLiteral("select count(*) from worktimestampslog where worktimestamp_nr = '%1' and "
                                    "changemode = %2")
                         .arg(key)
                         .arg(kind));
    }
    // A key without a row gives a default value rather than an error, so callers compare with a
    // concrete time.
    TDateTime stamptime(const QString &key)
    {
        const auto q = KLDBOpenSQL(
            QStringLiteral("select stamptime from worktimestamps where worktimestamp_nr = '%1'").arg(key), false, main);
        q->First();
        return q->Eof() ? TDateTime() : q->Fields(0).AsDateTime();
    }
    // False means either not marked or no such stamp. Tests that expect false check first that the
    // key is not empty.
    bool manual(const QString &key)
    {
        return count(QStringLiteral("select count(*) from worktimestamps where worktimestamp_nr = '%1' and "
                                    "ismanualentry = 1")
                         .arg(key)) == 1;
    }
};

// The two refusals and one accepted save also bracket the tolerance for a go in the future: at
// 10:00, a go of 10:06 is refused and one of 10:04 is written.
TEST_F(WTPairDialogDb, SaveRefusesTheFutureAndOverlapsWithTheirBoxesAndWritesNothing)
{
    // The pair of today, 08:00 to 09:30, is the one whose go is moved ahead of the clock.
    ASSERT_TRUE(InsertWorktimePeriod(kE, QString(), wtsmWorktime, wtAt(3, 10), wtAt(3, 10, 8), wtAt(3, 10, 9, 30), 0,
                                     0, wtsdPC, QString()));
    const QString todayCome = stampAt(wtAt(3, 10, 8), 0), todayGo = stampAt(wtAt(3, 10, 9, 30), 1);
    const QString come1230 = stampAt(wtAt(3, 9, 12, 30), 0), go1630 = stampAt(wtAt(3, 9, 16, 30), 1);
    // An empty key would be loaded as a missing stamp and the case would test a new pair instead,
    // so the test stops here.
    ASSERT_FALSE(todayCome.isEmpty() || todayGo.isEmpty() || come1230.isEmpty() || go1630.isEmpty());
    // The accepted row stands last, so the refused rows run on unchanged stamps. In the second row
    // the come moves from 12:30 to 09:00, which lies inside the morning pair of 08:00 to 12:00.
    struct Case {
        const char *what;
        QString come, go;
        TDateTime day, from, till;
        QString box;  // empty: saved
    } cases[] = {
        {"go six minutes ahead", todayCome, todayGo, wtAt(3, 10), wtAt(3, 10, 8), wtAt(3, 10, 10, 6),
         QStringLiteral("Eingabeprüfung: Sie können keine Stempelung für die Zukunft eintragen.")},
        {"afternoon come inside the morning", come1230, go1630, wtAt(3, 9), wtAt(3, 9, 9), wtAt(3, 9, 16, 30),
         QStringLiteral("Überschneidung: Der Anfang würde sich mit einer anderen Stempelung überschneiden.")},
        {"go four minutes ahead", todayCome, todayGo, wtAt(3, 10), wtAt(3, 10, 8), wtAt(3, 10, 10, 4), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new script for each case, so that shown holds the boxes of this save alone.
        ScriptedStampsUi script;
        ScopedWTStampsUi port(script.ui());
        const int stampsBefore = stamps(), logsBefore = logs();
        // Not const, because the save writes the stored values back into it.
        TWTEditPairLoaded loaded = LoadWTEditPair(c.come, c.go);
        const TWTEditPairEntry e = entryOf(loaded, c.day, c.from, c.till);
        // Future and overlap show only when saving: OK stays enabled.
        EXPECT_TRUE(refresh(e, loaded).okEnabled);
        QString total;
        const bool saved = SaveWTEditPair(nullptr, e, loaded, total);
        EXPECT_EQ(saved, c.box.isEmpty());
        // The whole list is compared: one box for a refusal, none for a save.
        EXPECT_EQ(script.shown, c.box.isEmpty() ? QStringList() : QStringList{c.box});
        if (saved) {
            EXPECT_EQ(FormatDateTimeText(false, false, stamptime(c.go)), QStringLiteral("10.03.2026 10:04"));
            EXPECT_TRUE(manual(c.go));
            EXPECT_EQ(logsOf(c.go, 1), 1);
            // this-> is needed because the local string total hides the fixture method of the same
            // name. The save hands back the key of the day total.
            EXPECT_EQ(total, this->total(wtAt(3, 10)).key);
        } else {
            EXPECT_EQ(stamps(), stampsBefore);
            EXPECT_EQ(logs(), logsBefore);
        }
    }
}

// Covers the rules that decide before saving. OK can be off without any error text, as with a go
// before the come, so both are compared in each row.
TEST_F(WTPairDialogDb, StateRefreshShowsTheAbsenceAndKeepsOkByTheRules)
{
    const QString come8 = stampAt(wtAt(3, 9, 8), 0), go12 = stampAt(wtAt(3, 9, 12), 1);
    // A pair four weeks back, for the rows with the time-edit limit.
    ASSERT_TRUE(InsertWorktimePeriod(kE, QString(), wtsmWorktime, wtAt(2, 9), wtAt(2, 9, 8), wtAt(2, 9, 12), 0, 0,
                                     wtsdPC, QString()));
    const QString febCome = stampAt(wtAt(2, 9, 8), 0), febGo = stampAt(wtAt(2, 9, 12), 1);
    ASSERT_FALSE(come8.isEmpty() || febCome.isEmpty());
    // In the first row, "Ist: 8:00 h" is the morning pair plus the afternoon pair of the same day,
    // four hours each. In the limit row the entered day is just one day back, so it is the loaded
    // day, 09.02., that breaks the limit of 7 days.
    struct Case {
        const char *what;
        QString absence;      // absence of 09.03. (empty: none)
        int editdays;         // time-edit limit (-1 off)
        QString come, go;     // the loaded pair
        TDateTime from, till; // on 09.03.
        bool ok;
        QString error;
        QString info;         // empty: not compared
    } cases[] = {
        {"the morning pair as loaded", QString(), -1, come8, go12, wtAt(3, 9, 8), wtAt(3, 9, 12), true, QString(),
         QStringLiteral("Montag, 09.03.2026 Soll: 8:00 h / Ist: 8:00 h")},
        {"go before come", QString(), -1, come8, go12, wtAt(3, 9, 12), wtAt(3, 9, 8), false, QString(), QString()},
        {"sick", kAbsenceKrank, -1, come8, go12, wtAt(3, 9, 8), wtAt(3, 9, 12), false,
         QStringLiteral("Montag, 09.03.2026 Abwesenheit bereits erfasst: KRANK"), QString()},
        {"half a day of vacation", kWTAbsencetypeVacationHalf.toString(), -1, come8, go12, wtAt(3, 9, 8),
         wtAt(3, 9, 12), true, QString(), QString()},
        {"a pair of 09.02. moved to 09.03. under a time-edit limit of 7 days", QString(), 7, febCome, febGo,
         wtAt(3, 9, 17), wtAt(3, 9, 18), false, QString(), QString()},
        {"the same without the limit", QString(), -1, febCome, febGo, wtAt(3, 9, 17), wtAt(3, 9, 18), true,
         QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Runs for each row, also with null, so the absence of the row before is cleared. The
        // range is half open and takes in 09.03. alone.
        exec(QStringLiteral("update worktimetotals set absencetype_nr = ? where user_nr = ? and fromtime >= ? and "
                            "fromtime < ?"),
             {c.absence.isEmpty() ? QVariant() : QVariant(c.absence), kE, wtLocal(2026, 3, 9), wtLocal(2026, 3, 10)});
        // -1 switches the limit off. It is raised to 0 before the cast, since -1 as quint32 would
        // become 4294967295.
        setLimits(false, 0, c.editdays >= 0, quint32(std::max(c.editdays, 0)));
        const TWTEditPairLoaded loaded = LoadWTEditPair(c.come, c.go);
        // The day is 09.03. for each row; for the February pair this is the move to another day.
        const TWTEditPairState s = refresh(entryOf(loaded, wtAt(3, 9), c.from, c.till), loaded);
        EXPECT_EQ(s.okEnabled, c.ok);
        EXPECT_EQ(s.errorText, c.error);
        // The other rows leave the info line open, so a change of its wording touches one
        // expectation.
        if (!c.info.isEmpty()) {
            EXPECT_EQ(s.infoText, c.info);
        }
    }
}

// Rights and signed-in user are passed straight to the rule, so no one has to be signed in anew.
// The pair belongs to kE throughout.
TEST_F(WTPairDialogDb, AnotherEmployeesPairTakesTheRightToChangeOthers)
{
    const QString come8 = stampAt(wtAt(3, 9, 8), 0), go12 = stampAt(wtAt(3, 9, 12), 1);
    const TWTEditPairLoaded loaded = LoadWTEditPair(come8, go12);
    const TWTEditPairEntry e = entryOf(loaded, wtAt(3, 9), wtAt(3, 9, 8), wtAt(3, 9, 12));
    // Read once, as no case writes to the database.
    const TWTDayState day = ReadWTDayState(kE, wtAt(3, 9));
    // In the rights, the first flag is the edit right and the second the right to change others'
    // pairs; the third stays off. Without the edit right the details are locked even for her own
    // pair, while the second flag still enables the user field.
    struct Case {
        const char *what;
        TWTEditPairRights rights;
        QString signedin;
        bool detail, user;
    } cases[] = {
        {"own pair", {true, false, false}, kE, true, false},
        {"another's pair without the change right", {true, false, false}, kApprover, false, false},
        {"another's pair with the change right", {true, true, false}, kApprover, true, true},
        {"no edit right", {false, true, false}, kE, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TWTEditPairState s = RefreshWTEditPairState(e, loaded, day, c.rights, c.signedin);
        EXPECT_EQ(s.detailEnabled, c.detail);
        EXPECT_EQ(s.userEnabled, c.user);
        // The entry itself is valid and unchanged, so OK depends here on whether the details may
        // be edited.
        EXPECT_EQ(s.okEnabled, c.detail);
    }
}

TEST_F(WTPairDialogDb, AChangedTimeIsMarkedManualAndLoggedAfterTheWriteOnTheSameDay)
{
    // A stamped pair (not hand-made) of Tue 03.03.
    ASSERT_FALSE(CreateWorktimestamp(kE, wtstIn, QString(), wtAt(3, 3, 8), wtsmWorktime, wtsdPC, QString(), false,
                                     false, false, true).isEmpty());
    // The out stamp closes the pair opened by the in stamp above, so it has to come second.
    ASSERT_FALSE(CreateWorktimestamp(kE, wtstOut, QString(), wtAt(3, 3, 12), wtsmWorktime, wtsdPC, QString(), false,
                                     false, false, true).isEmpty());
    const QString come8 = stampAt(wtAt(3, 3, 8), 0), go12 = stampAt(wtAt(3, 3, 12), 1);
    ASSERT_FALSE(come8.isEmpty() || go12.isEmpty());
    ScriptedStampsUi script;
    ScopedWTStampsUi port(script.ui());
    TWTEditPairLoaded loaded = LoadWTEditPair(come8, go12);
    // If the come were marked already, the check after the save would prove nothing.
    ASSERT_FALSE(manual(come8));
    // Only the come moves, from 08:00 to 07:50; the go is passed on as loaded.
    TWTEditPairEntry e = entryOf(loaded, wtAt(3, 3), wtAt(3, 3, 7, 50), wtAt(3, 3, 12));
    e.comment = QStringLiteral("Arzttermin verschoben");
    QString total;
    // On failure the boxes that were shown are printed, since they hold the reason for the
    // refusal.
    ASSERT_TRUE(SaveWTEditPair(nullptr, e, loaded, total)) << script.shown.join(u'\n').toStdString();
    EXPECT_TRUE(script.shown.isEmpty());
    EXPECT_EQ(FormatDateTimeText(false, false, stamptime(come8)), QStringLiteral("03.03.2026 07:50"));
    EXPECT_TRUE(manual(come8));
    EXPECT_EQ(logsOf(come8, 1), 1);
    // The log row repeats the stamp as written.
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestampslog where worktimestamp_nr = '%1' and "
                                   "changemode = 1 and ismanualentry = 1 and stamptime = %2")
                        .arg(come8, KLDBDateTimeToSQL(wtAt(3, 3, 7, 50)))),
              1);
    // The unchanged go time is neither marked nor logged.
    EXPECT_FALSE(manual(go12));
    EXPECT_EQ(logsOf(go12, 1), 0);
    // The save updates the loaded pair as well, so the caller holds what is now stored.
    EXPECT_EQ(loaded.come.comment, QStringLiteral("Arzttermin verschoben"));
    // 07:50 to 12:00 is 4 hours 10 minutes. Ten sixtieths have no exact binary form, hence the
    // tolerance.
    EXPECT_NEAR(this->total(wtAt(3, 3)).actual, 4 + 10.0 / 60, 1e-6);
    EXPECT_EQ(total, this->total(wtAt(3, 3)).key);
}

// Both stamps are to be saved or neither. The come changes to 07:45, so a come that stayed written
// would show in the checks below.
TEST_F(WTPairDialogDb, AFailingGoWriteRollsTheComeBackAndShowsTheError)
{
    const QString come8 = stampAt(wtAt(3, 9, 8), 0), go12 = stampAt(wtAt(3, 9, 12), 1);
    ScriptedStampsUi script;
    ScopedWTStampsUi port(script.ui());
    TWTEditPairLoaded loaded = LoadWTEditPair(come8, go12);
    // The go stamp the dialog holds cannot be read any more when it is written.
    loaded.go.worktimestamp_nr = QStringLiteral("{5A000000-0000-4000-8000-0000000000FF}");
    // Taken after loading and right before the save, so a difference can only come from the save.
    const int logsBefore = logs();
    const TDateTime comeBefore = stamptime(come8);
    QString total;
    EXPECT_FALSE(SaveWTEditPair(nullptr, entryOf(loaded, wtAt(3, 9), wtAt(3, 9, 7, 45), wtAt(3, 9, 12)), loaded,
                                total));
    // ASSERT, because the next line reads the first entry.
    ASSERT_EQ(script.shown.size(), 1);
    // Only the prefix is fixed; the error text behind it is left open.
    EXPECT_TRUE(script.shown[0].startsWith(QStringLiteral("Fehler beim Speichern: "))) << script.shown[0].toStdString();
    // The come is back at its old value, and the next line pins that value to 08:00.
    EXPECT_EQ(stamptime(come8), comeBefore);
    EXPECT_EQ(FormatDateTimeText(false, false, stamptime(come8)), QStringLiteral("09.03.2026 08:00"));
    EXPECT_EQ(logs(), logsBefore);
}

// Two ways to new stamps: a go added to a stored come, then a whole new pair on the same day. The
// second part builds on the day total of the first.
TEST_F(WTPairDialogDb, AGoTimeForAnOpenPairAndSaveAndNewCreateManualLoggedStamps)
{
    ASSERT_FALSE(CreateWorktimestamp(kE, wtstIn, QString(), wtAt(3, 6, 8), wtsmWorktime, wtsdPC, QString(), false,
                                     false, false, true)
                     .isEmpty());
    const QString open = stampAt(wtAt(3, 6, 8), 0);
    ScriptedStampsUi script;
    ScopedWTStampsUi port(script.ui());
    // An empty go key loads the pair as open.
    TWTEditPairLoaded loaded = LoadWTEditPair(open, QString());
    QString total;
    ASSERT_TRUE(SaveWTEditPair(nullptr, entryOf(loaded, wtAt(3, 6), wtAt(3, 6, 8), wtAt(3, 6, 16)), loaded, total))
        << script.shown.join(u'\n').toStdString();
    const QString go = stampAt(wtAt(3, 6, 16), 1);
    ASSERT_FALSE(go.isEmpty());
    // The save creates the go and fills its key into the loaded pair. The new stamp joins the pair
    // of its come instead of starting one.
    EXPECT_EQ(loaded.go.worktimestamp_nr, go);
    EXPECT_EQ(loaded.go.worktimestamp_pair_nr, loaded.come.worktimestamp_pair_nr);
    EXPECT_TRUE(manual(go));
    // A created stamp is logged with changemode 0, where a changed one gets 1.
    EXPECT_EQ(logsOf(go, 0), 1);
    // Eight hours less the automatic half-hour break.
    EXPECT_NEAR(this->total(wtAt(3, 6)).actual, 7.5, 1e-6);

    // Save-and-new: a new pair of the same day.
    TWTEditPairLoaded fresh = LoadWTEditPair(QString(), QString());
    // Nothing was loaded, so entryOf takes kE as the user. 17:00 to 18:00 starts after the go at
    // 16:00 and overlaps nothing.
    TWTEditPairEntry e = entryOf(fresh, wtAt(3, 6), wtAt(3, 6, 17), wtAt(3, 6, 18));
    ASSERT_TRUE(SaveWTEditPair(nullptr, e, fresh, total)) << script.shown.join(u'\n').toStdString();
    const QString come17 = stampAt(wtAt(3, 6, 17), 0), go18 = stampAt(wtAt(3, 6, 18), 1);
    ASSERT_FALSE(come17.isEmpty() || go18.isEmpty());
    EXPECT_TRUE(manual(come17) && manual(go18));
    EXPECT_EQ(fresh.come.worktimestamp_pair_nr, fresh.go.worktimestamp_pair_nr);
    // Eight hours and one hour make nine, less the half-hour break taken once.
    EXPECT_NEAR(this->total(wtAt(3, 6)).actual, 8.5, 1e-6);
}

// Drives the form without running it as a dialog: fields are set, the refresh and the OK handler
// are called directly, and the result is read from the form and the database.
TEST_F(WTPairDialogDb, TheDialogLoadsThePairAndItsOkButtonSaves)
{
    const QString come8 = stampAt(wtAt(3, 9, 8), 0), go12 = stampAt(wtAt(3, 9, 12), 1);
    // The opener shows nothing without a come key or without the create right.
    EXPECT_FALSE(ShowWorktimestampEditPair(nullptr, kE, QStringLiteral("{11111111-1111-1111-1111-111111111111}"),
                                           go12, wtAt(3, 9)));
    // A valid go key alone is not enough; the come key is required.
    EXPECT_FALSE(ShowWorktimestampEditPair(nullptr, kE, QString(), go12, wtAt(3, 9)));

    ScriptedStampsUi script;
    ScopedWTStampsUi port(script.ui());
    TfrmWorktimestampEditPair form(nullptr);
    form.LoadPair(kE, come8, go12, wtAt(3, 9));
    // For a person to look at: the dialog as the pair opens it.
    if (const QString dir = qEnvironmentVariable("KL_WT_DIALOG_PNG_DIR"); !dir.isEmpty()) {
        // Runs only if the directory variable is set. The form is hidden again so that the checks
        // below find it in the same state with and without the picture.
        form.show();
        EXPECT_TRUE(form.grab().save(dir + QStringLiteral("/worktimestamp-edit-pair.png")));
        form.hide();
    }
    EXPECT_EQ(form.w.edStamptimeFrom->text(), QStringLiteral("08:00"));
    EXPECT_EQ(form.w.edStamptimeTill->text(), QStringLiteral("12:00"));
    EXPECT_TRUE(form.btnOk->isEnabled());
    // isHidden and not isVisible: the form is not on screen, so isVisible would be false for its
    // children anyway. isHidden tells whether the label itself was hidden.
    EXPECT_TRUE(form.w.lbmsgError->isHidden());
    // 07:00 lies before the come at 08:00, so OK has to go off.
    form.w.edStamptimeTill->setTime(EncodeTime(7, 0, 0));
    form.RefreshModifiedState();
    EXPECT_FALSE(form.btnOk->isEnabled());
    // A valid time again, to show that OK comes back and does not stay locked.
    form.w.edStamptimeTill->setTime(EncodeTime(11, 45, 0));
    form.RefreshModifiedState();
    ASSERT_TRUE(form.btnOk->isEnabled());
    // OK sets the result of the form even though exec was not called, so Accepted can be read
    // right after it.
    form.OkClicked(false);
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
    EXPECT_EQ(FormatDateTimeText(false, false, stamptime(go12)), QStringLiteral("09.03.2026 11:45"));
    EXPECT_TRUE(script.shown.isEmpty()) << script.shown.join(u'\n').toStdString();
}

} // namespace
