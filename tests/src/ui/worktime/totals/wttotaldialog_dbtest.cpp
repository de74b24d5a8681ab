// The day-total dialog on each server: the opener's refusals, the day blocked
// by its month request, a day opening unchanged whatever its hours, the
// controls following the chosen absence, and the save with its absence,
// text phrase and broadcast.
#include "wttotaldialog.h"
#include "wttotaldialogrules.h"
#include "wttotalsrecords.h"

#include "../stamps/wtstamps_fixture.h"
#include "../config/wtconfig_savefailure.h"

#include "kl_datetimeedit.h"
#include "kl_durationedit.h"
#include "kl_pickdate.h"
#include "kl_label.h"
#include "kl_sqlcombobox.h"
#include "klitemchanged.h"
#include "qvKLRichViewEdit.h"
#include "wtabsences.h"
#include "wtobjects.h"
#include "wtpairlist.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

using namespace kl;
using namespace kl::test;

namespace {

// Fixture for the day-total dialog of employee E on 09.03. The helpers write the day's stored
// values directly with SQL, then a test opens the form on the key in day and compares its
// controls, the stored row and the broadcasts heard.
class WTTotalDialogDb : public WTStampsDb {
protected:
    void SetUp() override
    {
        WTStampsDb::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // E: no visibility rights; sees, edits day totals and edits absences
        grantE({QString::fromUtf16(kWTRightViewDayTotals), QString::fromUtf16(kWTRightEditDayTotals),
                QString::fromUtf16(kWTRightEditAbsences)});
        listener = std::make_unique<TWTBroadcastListener>(TWTTreeClass::WorktimeTotals);
        // The key stays the same for the whole test; the helpers below all address the day total
        // through it.
        day = total(wtAt(3, 9)).key;
        ASSERT_FALSE(day.isEmpty());
    }

    void TearDown() override
    {
        // The listener goes before the base takes down its environment. TearDown also runs after a
        // skipped SetUp, where the reset of an empty pointer does nothing.
        listener.reset();
        WTStampsDb::TearDown();
    }

    // The stored values of E's day total of 09.03.
    void setDay(double actual, double shortwork, const QString &absence, const QString &comment)
    {
        // The values are bound in the order of the question marks, the key of the day last.
        exec(QStringLiteral("update worktimetotals set actualhours = ?, shortworkhours = ?, absencetype_nr = ?, "
                            "comment = ? where worktimetotal_nr = ?"),
             {actual, shortwork, absence, comment, day});
    }

    // Puts the day under a month request of the approval state.
    void requestDay(int state)
    {
        // The state becomes the last digit of the key, so the states 0 to 4 give five different
        // requests and can follow one another within one test.
        const QString request = QStringLiteral("{3F000000-0000-4000-8000-00000000000%1}").arg(state);
        exec(QStringLiteral("insert into monthtotalrequests (monthtotalrequest_nr, user_nr, approvalstate) values "
                            "(?, ?, %1)")
                 .arg(state),
             {request, kE});
        // The request takes effect through this link; a later call moves the day to the newer
        // request.
        exec(QStringLiteral("update worktimetotals set monthtotalrequest_nr = ? where worktimetotal_nr = ?"),
             {request, day});
    }

    // Reads one column of the day as text, or an empty string when the row is missing. The column
    // name is put into the statement because a name cannot be bound as a parameter.
    QString stored(const char *column)
    {
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select %1 from worktimetotals where worktimetotal_nr = :wkey").arg(QLatin1String(column)),
            {{QStringLiteral("wkey"), day}}, false, main);
        q->First();
        return q->Eof() ? QString() : q->Fields(0).AsString();
    }

    // Loads the day into the dialog and shows it as the opener would.
    static void open(TfrmWorktimetotalEditWT &form, const QString &key)
    {
        // A fatal assertion needs a function returning void, and it leaves this helper only.
        ASSERT_TRUE(form.LoadObject(key));
        // Without show(), isVisible() is false for every child widget, and the check of the
        // blocked message would mean nothing.
        form.show();
    }

    // The form's controls a user could change, with their enabled state.
    static QList<QWidget *> dataControls(const TfrmWorktimetotalEditWT &f)
    {
        // A blocked day must disable every one of these. A new control that a user can change
        // belongs in this list.
        QList<QWidget *> controls;
        controls << f.cbAbsencetype << f.edShortworkhours << f.edComment << f.chkbxAddTextphrase << f.btnEditUser
                 << f.cbWorkmodel << f.edDate << f.edFromtime << f.edTilltime;
        return controls;
    }

    QString day;
    std::vector<TWTHeard> &heard() { return listener->heard; }

    // A pointer because the listener can be created only after the base SetUp has run.
    std::unique_ptr<TWTBroadcastListener> listener;
};

// The opener runs a modal dialog, so each attempt first plants a timer that closes whatever
// appears. A dialog shown by mistake then fails the test instead of blocking it.
TEST_F(WTTotalDialogDb, OpenerShowsNothingWithoutViewRightEmptyOrUnknownKey)
{
    struct Case {
        const char *name;
        bool viewright;
        QString key;
    };
    const Case cases[] = {
        {"no right to see day totals", false, day},
        {"empty key", true, QString()},
        {"blank key", true, QStringLiteral("  ")},
        {"key of no day total", true, QStringLiteral("{7B000000-0000-4000-8000-000000000001}")},
        {"key that is no GUID", true, QStringLiteral("x' or '1'='1")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The first row uses a valid key and lacks just the view right; the others have the right
        // and fail for their key.
        if (c.viewright)
            loadRights({kWTRightViewDayTotals});
        else
            loadRights({kWTRightEditAbsences});
        bool shown = false;
        // Fires inside the event loop of the modal dialog if one opens, and otherwise at
        // processEvents() below.
        QTimer::singleShot(0, [&shown] {
            if (auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                shown = true;
                w->reject();
            }
        });
        EXPECT_FALSE(ShowWorktimetotalEdit(nullptr, c.key));
        // When nothing was shown the timer is still waiting. It has to run here, while shown,
        // which it holds by reference, still exists.
        QApplication::processEvents();
        EXPECT_FALSE(shown);
    }
    // the day itself opens; cancelled, the opener answers false
    loadRights({kWTRightViewDayTotals});
    QString caption;
    // Planted before the call because ShowWorktimetotalEdit does not return until the dialog is
    // closed.
    QTimer::singleShot(0, [&caption] {
        if (auto *w = qobject_cast<TfrmWorktimetotalEditWT *>(QApplication::activeModalWidget())) {
            caption = w->windowTitle();
            w->btnCancel->click();
        }
    });
    EXPECT_FALSE(ShowWorktimetotalEdit(nullptr, day));
    EXPECT_EQ(caption, QStringLiteral("Tagessumme Bearbeiten"));
}

// A request in state 0 leaves the day editable, just like no request; 1 to 4 block it. The -1 has
// to come first, since requestDay() is not undone between the passes.
TEST_F(WTTotalDialogDb, ADayOfARequestNoLongerOpenIsBlocked)
{
    // -1: no request
    for (const int state : {-1, 0, 1, 2, 3, 4}) {
        SCOPED_TRACE(testing::Message() << "approval state " << state);
        if (state >= 0)
            requestDay(state);
        TfrmWorktimetotalEditWT form(nullptr);
        open(form, day);
        const bool blocked = state > 0;
        EXPECT_EQ(form.IsBlocked, blocked);
        EXPECT_EQ(form.lbMessageIsBlocked->isVisible(), blocked);
        // The text is expected in all states; only the visibility of the label depends on the
        // block.
        EXPECT_EQ(form.lbMessageIsBlocked->text(),
                  QStringLiteral("Diese Tagessumme wurde bereits Bestätigt, Genehmigt oder Abgerechnet und kann nicht "
                                 "mehr geändert werden."));
        EXPECT_EQ(form.vtvWorktimestamps->ReadOnly(), blocked);
        EXPECT_EQ(form.edComment->isEnabled(), !blocked);
        EXPECT_EQ(form.cbAbsencetype->isEnabled(), !blocked);
        if (blocked) {
            for (QWidget *control : dataControls(form))
                EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
            // Text can be set by code even in a disabled editor, so this makes a real change and
            // shows that it does not bring the OK button back.
            form.edComment->setPlainText(QStringLiteral("trotzdem"));
            EXPECT_FALSE(form.btnOk->isEnabled());
        }
        // leaving stays possible
        EXPECT_TRUE(form.btnCancel->isEnabled());
    }
}

// Hours such as 22/3 have no exact decimal form, and blank or CRLF comments look different in an
// editor. Filling the controls with them must not count as a change by the user.
TEST_F(WTTotalDialogDb, ADayOpensUnchangedWhateverItsHoursAndClosesWithoutWriting)
{
    struct Case {
        const char *name;
        double actual;
        double shortwork;
        QString absence;
        QString comment;
        bool shortworkEnabled;
    };
    const QString none = QString::fromUtf16(kWTEmptyKey);
    const Case cases[] = {
        {"7.3333 h actual", 22.0 / 3.0, 0.0, none, QStringLiteral("Rückfrage\r\nLager"), false},
        {"short-time day with 2.3333 h", 5.0, 7.0 / 3.0, kWTAbsencetypeShortwork.toString(), QString(), true},
        {"half short-time day, blank comment", 4.0, 1.99999, kWTAbsencetypeShortworkHalf.toString(),
         QStringLiteral("   "), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setDay(c.actual, c.shortwork, c.absence, c.comment);
        // Read back after setDay(), so the comparison uses the value as the server stored it and
        // not the double that was passed in.
        const QString actualBefore = stored("actualhours");
        const QString shortBefore = stored("shortworkhours");
        {
            // The inner scope destroys the form before the stored values are compared, so a write
            // on closing would be noticed too.
            TfrmWorktimetotalEditWT form(nullptr);
            open(form, day);
            EXPECT_FALSE(form.windowTitle().contains(QStringLiteral("(*)")))
                << form.Object()->HasChangedOnWhatPos().toStdString();
            // The caption follows the modified state: "Schließen" while nothing has changed,
            // "Abbruch" once something has.
            EXPECT_EQ(form.btnCancel->text(), QStringLiteral("Schließen"));
            EXPECT_FALSE(form.btnOk->isEnabled());
            EXPECT_FALSE(form.btnSave->isEnabled());
            EXPECT_FALSE(form.Object()->HasChanged()) << form.Object()->HasChangedOnWhatPos().toStdString();
            EXPECT_EQ(form.edShortworkhours->isEnabled(), c.shortworkEnabled);
            // A comment of blanks is shown as empty, and CRLF becomes a single line feed in the
            // editor.
            EXPECT_EQ(form.edComment->toPlainText(), c.comment.trimmed().isEmpty()
                                                         ? QString()
                                                         : QString(c.comment).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            // The computed hours are for display and stay disabled. The casts give the controls
            // one common pointer type, which the braced list needs.
            for (QWidget *hours : {static_cast<QWidget *>(form.edActualhours), static_cast<QWidget *>(form.edTargethours),
                                   static_cast<QWidget *>(form.edOvertimehours), static_cast<QWidget *>(form.edBreakhours)})
                EXPECT_FALSE(hours->isEnabled());
            form.btnCancel->click();
        }
        EXPECT_EQ(stored("actualhours"), actualBefore);
        EXPECT_EQ(stored("shortworkhours"), shortBefore);
    }
}

// Three days in turn: a short-time day whose absence is changed, a holiday, and a day without a
// work model.
TEST_F(WTTotalDialogDb, TheChosenAbsenceOpensShortTimeHoursAndAHolidayKeepsItsAbsence)
{
    setDay(5.0, 7.0 / 3.0, kWTAbsencetypeShortwork.toString(), QString());
    {
        TfrmWorktimetotalEditWT form(nullptr);
        open(form, day);
        EXPECT_TRUE(form.edShortworkhours->isEnabled());
        form.cbAbsencetype->SetGUID_Nr(kAbsenceKrank);
        // Called after each choice made by code, before the enabled state and the captions are
        // read.
        form.RefreshModifiedState();
        EXPECT_FALSE(form.edShortworkhours->isEnabled());
        EXPECT_TRUE(form.windowTitle().endsWith(QStringLiteral(" (*)")));
        EXPECT_EQ(form.btnCancel->text(), QStringLiteral("Abbruch"));
        // The half short-time absence opens the hours again, so both short-time types do.
        form.cbAbsencetype->SetGUID_Nr(kWTAbsencetypeShortworkHalf.toString());
        form.RefreshModifiedState();
        EXPECT_TRUE(form.edShortworkhours->isEnabled());
    }
    setDay(0.0, 0.0, kWTAbsencetypeHoliday.toString(), QString());
    {
        TfrmWorktimetotalEditWT form(nullptr);
        open(form, day);
        // Only the absence is fixed on a holiday; the comment stays open.
        EXPECT_FALSE(form.cbAbsencetype->isEnabled());
        EXPECT_TRUE(form.edComment->isEnabled());
    }
    // without a work model nothing can be saved, whatever changed
    exec(QStringLiteral("update worktimetotals set workmodelweek_nr = ? where worktimetotal_nr = ?"),
         {QString::fromUtf16(kWTEmptyKey), day});
    {
        TfrmWorktimetotalEditWT form(nullptr);
        open(form, day);
        form.edComment->setPlainText(QStringLiteral("geändert"));
        // The button shows that the change was noticed, so the disabled OK below comes from the
        // missing work model and not from an unchanged form.
        EXPECT_EQ(form.btnCancel->text(), QStringLiteral("Abbruch"));
        EXPECT_FALSE(form.btnOk->isEnabled());
    }
}

// One click has to do three things: store the comment, add it to the text phrases and announce the
// day total.
TEST_F(WTTotalDialogDb, SavingACommentStoresItAsTextPhraseAndAnnouncesTheDayTotal)
{
    TfrmWorktimetotalEditWT form(nullptr);
    open(form, day);
    form.edComment->setPlainText(QStringLiteral("Kundentermin Köln"));
    form.chkbxAddTextphrase->setChecked(true);
    // Fatal, because a click on a disabled button does nothing and the checks after it would fail
    // without showing why.
    ASSERT_TRUE(form.btnOk->isEnabled());
    form.btnOk->click();
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
    EXPECT_EQ(stored("comment"), QStringLiteral("Kundentermin Köln"));
    // The phrase has to be filed under the group of the stamps.
    EXPECT_EQ(count(QStringLiteral("select count(*) from textphrases where storniert is null and groupid = %1")
                        .arg(int(kltpTimestamp))),
              1);
    bool announced = false;
    for (const TWTHeard &h : heard()) {
        // Type and key must match in the same message. Other broadcasts may arrive as well and are
        // let through.
        announced = announced || (h.type == klitWorktimetotal && h.key == day);
        // Listeners look up a key by its type, so the day's key sent as a stamp would point them
        // to a record that does not exist.
        EXPECT_FALSE(h.type == klitWorktimestamp && h.key == day) << "a day-total key announced as a stamp";
    }
    EXPECT_TRUE(announced);
    // the hours are the day's as the rules compute them: 8 hours of 09.03.
    EXPECT_DOUBLE_EQ(total(wtAt(3, 9)).actual, 8.0);
}

// An absence chosen in the dialog is stored as a row in absencedays as well as on the day total,
// so both are checked.
TEST_F(WTTotalDialogDb, SavingAnAbsenceSetsItOnTheDayAndRecalculates)
{
    TfrmWorktimetotalEditWT form(nullptr);
    open(form, day);
    form.cbAbsencetype->SetGUID_Nr(kAbsenceKrank);
    form.RefreshModifiedState();
    ASSERT_TRUE(form.btnOk->isEnabled());
    form.btnOk->click();
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
    EXPECT_EQ(count(QStringLiteral("select count(*) from absencedays where storniert is null and user_nr = '%1' and "
                                   "absencetype_nr = '%2'")
                        .arg(kE, kAbsenceKrank)),
              1);
    // Put into upper case because servers may return the letters of a GUID in either case.
    EXPECT_EQ(total(wtAt(3, 9)).absencetype.toUpper(), kAbsenceKrank);
    // a comment-only save leaves the absent days alone
    TfrmWorktimetotalEditWT again(nullptr);
    open(again, day);
    again.edComment->setPlainText(QStringLiteral("Attest folgt"));
    again.btnOk->click();
    // Counts cancelled rows too, unlike the query above. A save that cancelled the absence and
    // wrote it again would give 2.
    EXPECT_EQ(count(QStringLiteral("select count(*) from absencedays where user_nr = '%1'").arg(kE)), 1);
}

} // namespace

namespace {

// Compares the pairs on the page with a count taken straight from the stamps, so the test does not
// depend on how many pairs the fixture stores.
TEST_F(WTTotalDialogDb, TheStampPageReadsThePairsOfTheEmployeesDay)
{
    // a pair of the day before stays out
    storePair(kE, wtAt(3, 6, 8), wtAt(3, 6, 9));
    // Each pair has one come, so counting the comes counts the pairs. The range runs from 09.03.
    // 00:00 up to but not including 10.03. 00:00.
    const int comesOfDay = count(QStringLiteral("select count(*) from worktimestamps where user_nr = '%1' and "
                                                "stamptype = 0 and storniert is null and stamptime >= %2 and "
                                                "stamptime < %3")
                                     .arg(kE, KLDBDateToSQL(wtAt(3, 9)), KLDBDateToSQL(wtAt(3, 10))));
    // With no stamps on the day, an empty page would pass the comparison at the end.
    ASSERT_GT(comesOfDay, 0);
    TfrmWorktimetotalEditWT form(nullptr);
    open(form, day);
    EXPECT_FALSE(form.pcMain->isTabVisible(1));
    // The page is selected by code although its tab is hidden.
    form.pcMain->setCurrentIndex(1);
    TqvWTTreeWorktimestampPairs &pairs = *form.vtvWorktimestamps;
    EXPECT_EQ(pairs.MasterUser_Nr, kE);
    EXPECT_EQ(pairs.FilterDate(), klfdDateUserdefined);
    // From and till are the same date, which here means the whole of that day.
    EXPECT_EQ(pairs.FilterDateFrom, wtAt(3, 9));
    EXPECT_EQ(pairs.FilterDateTill, wtAt(3, 9));
    EXPECT_EQ(pairs.Count(), comesOfDay);
}

} // namespace
