// The absence dialog on a test database: the days a saved range writes (weekends,
// Christi Himmelfahrt, a half-day holiday, "Halber Tag am Anfang"), the days
// shown, the block key on every day, a next-year block changed to "Krank"
// giving its days back, the vacation shortage that keeps OK disabled, and bad
// input: missing values, a failed write of the block, a day SetAbsenceDay
// refuses.

#include "wtabsence_dbfixture.h"

#include "wtabsenceedit.h"
#include "wtentrywidgets.h"

#include "guidkeys.h"
#include "kl_label.h"
#include "kl_pickdate.h"
#include "kl_sqlcombobox.h"
#include "qvKLRichViewEdit.h"
#include "kladquery.h"
#include "klfuncs_log.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kl::test {

namespace {

// The dialog shown for a new block of E (or the block of the key).
struct TOpenDialog {
    // Owned here: the dialog goes away with reset() or at the end of the scope.
    std::unique_ptr<TfrmAbsenceEditWT> form;
    // A copy of the block's key, so it can still be used once the form is gone.
    QString key;
};

} // namespace

// Drives the dialog without its modal loop. A test sets the fields, calls RefreshModifiedState()
// so that totals, message and OK follow them, and then calls SaveObject() itself. What was stored
// is read back from the absence days, the vacation accounts and the day totals.
class WTAbsenceDialogDb : public WTAbsencesDb {
protected:
    // InitNewObject() already gives the block its key, before anything is stored, so a test can
    // compare it with the key on the saved days.
    TOpenDialog openNew(TDateTime from, TDateTime till, const QString &type = kWTUrlaub, bool halfday = false)
    {
        TOpenDialog d;
        d.form = std::make_unique<TfrmAbsenceEditWT>(nullptr);
        d.form->InitNewObject(QString(), kE, from, till, type);
        d.key = d.form->absenceblock_nr;
        d.form->show();
        // Handles the events left by show() before the fields are touched.
        QApplication::processEvents();
        d.form->chkbxHalfdayBegin->setChecked(halfday);
        d.form->RefreshModifiedState();
        return d;
    }

    TOpenDialog openStored(const QString &key)
    {
        TOpenDialog d;
        d.form = std::make_unique<TfrmAbsenceEditWT>(nullptr);
        // A fatal ASSERT is not possible in a function that returns a value, so a failed load is
        // only recorded and the test goes on.
        EXPECT_TRUE(d.form->LoadObject(key));
        d.key = key;
        d.form->show();
        QApplication::processEvents();
        return d;
    }

    // Removes the block with its days (each case starts on free days).
    void removeBlock(const QString &key)
    {
        // The days go first and through the rule function, which also gives their vacation back to
        // the account. The block's own row then needs no more than a plain delete.
        ASSERT_TRUE(DeleteAbsenceDaysOfBlock(key));
        exec(QStringLiteral("delete from absenceblocks where absenceblock_nr = ?"), {key});
    }
};

TEST_F(WTAbsenceDialogDb, ARangeWritesItsWorkingDaysWithTheBlockKeyAndShowsItsDays)
{
    // 17.06.2026 is a Wednesday, so without the holiday it would count as a whole working day.
    addHalfdayHoliday(wtDay(6, 17));
    // The stored days and the shown total are listed apart because half days count only in the
    // total. From 4 to 8 May with half a day at the begin, five days are stored and 5 - 0,5 = 4,5
    // is shown. From 11 to 15 May the 14th, Christi Himmelfahrt, drops out and leaves four.
    const struct {
        const char *what;
        TDateTime from, till;
        bool halfday;
        std::vector<int> days;
        QString shown;
    } cases[] = {
        {"Friday to Monday", wtDay(5, 8), wtDay(5, 11), false, {8, 11}, QStringLiteral("2,0 Tage")},
        {"around Christi Himmelfahrt", wtDay(5, 11), wtDay(5, 15), false, {11, 12, 13, 15},
         QStringLiteral("4,0 Tage")},
        {"a half-day holiday", wtDay(6, 17), wtDay(6, 17), false, {17}, QStringLiteral("0,5 Tage")},
        {"half a day at the begin", wtDay(5, 4), wtDay(5, 8), true, {4, 5, 6, 7, 8}, QStringLiteral("4,5 Tage")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TOpenDialog d = openNew(c.from, c.till, kWTUrlaub, c.halfday);
        EXPECT_EQ(d.form->edTotalDays->text(), c.shown);
        EXPECT_EQ(d.form->lbTotalDays->text(), QStringLiteral("Urlaub"));
        EXPECT_TRUE(d.form->lbmsginfo->text().isEmpty()) << d.form->lbmsginfo->text().toStdString();
        // SaveObject() is called directly and not through the button, so the state of OK has to be
        // checked on its own.
        ASSERT_TRUE(d.form->btnOk->isEnabled());
        ASSERT_TRUE(d.form->SaveObject());
        const std::vector<TWTTestAbsenceDay> days = liveDays();
        EXPECT_EQ(daysOfMonth(days), c.days);
        for (const TWTTestAbsenceDay &day : days) {
            // the first day of "Halber Tag am Anfang" and the half-day holiday are whole "Urlaub" days
            EXPECT_EQ(day.absencetype_nr, kWTUrlaub);
            EXPECT_EQ(day.absenceblock_nr, d.key);
        }
        // The account pays for the days as stored, not for the total shown: the range shown as 4,5
        // takes five whole days, 30 - 5 = 25.
        EXPECT_DOUBLE_EQ(daysLeft(kAccountE2026), 30.0 - double(c.days.size()));
        d.form.reset();
        removeBlock(d.key);
        // The next case works on the same account, so each one has to leave the full 30 days
        // behind.
        EXPECT_DOUBLE_EQ(daysLeft(kAccountE2026), 30.0);
    }
}

TEST_F(WTAbsenceDialogDb, ANextYearVacationBlockChangedToSickGivesThatYearItsDaysBack)
{
    const QString account2027 = QStringLiteral("{E3000000-0000-4000-8000-000000002027}");
    addVacationAccount(account2027, 2027);
    QString key;
    {
        TOpenDialog d = openNew(wtDay(1, 4, 2027), wtDay(1, 5, 2027));
        // Without any text the check for a selection in the reopened dialog could not fail.
        d.form->edRichViewText->setPlainText(QStringLiteral("Winterurlaub"));
        key = d.key;
        ASSERT_TRUE(d.form->SaveObject());
    }
    ASSERT_EQ(daysOfMonth(liveDays()), (std::vector<int>{4, 5}));
    // The two days, a Monday and a Tuesday, bring the account from 25 to 23. Once they are sick
    // days it must stand at 25 again.
    EXPECT_DOUBLE_EQ(daysLeft(account2027), 23.0);

    TOpenDialog d = openStored(key);
    // as read: nothing to save, the comment focused at its end
    EXPECT_FALSE(d.form->btnOk->isEnabled());
    EXPECT_EQ(d.form->btnCancel->text(), QStringLiteral("Schliessen"));
    EXPECT_FALSE(d.form->edRichViewText->textCursor().hasSelection());
    d.form->cbAbsencetype->SetGUID_Nr(kWTKrank);
    d.form->RefreshModifiedState();
    EXPECT_EQ(d.form->lbTotalDays->text(), QStringLiteral("Kranktage"));
    ASSERT_TRUE(d.form->btnOk->isEnabled());
    ASSERT_TRUE(d.form->SaveObject());
    const std::vector<TWTTestAbsenceDay> days = liveDays();
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0].absencetype_nr, kWTKrank);
    EXPECT_DOUBLE_EQ(daysLeft(account2027), 25.0);
    // The year of the absence day picks the account, not the year of the clock, so 2026 keeps its
    // 30 days throughout.
    EXPECT_DOUBLE_EQ(daysLeft(kAccountE2026), 30.0);
}

TEST_F(WTAbsenceDialogDb, TooLittleVacationShowsTheShortageAndKeepsOkDisabled)
{
    exec(QStringLiteral("update vacationaccounts set daysentitlement = 3, daysleft = 3 where vacationaccount_nr = ?"),
         {kAccountE2026});
    grant({kWTRightCreateAbsence});
    // Monday to Friday needs five days and three are left: the message names both numbers, and the
    // remainder reads 3 - 5 = -2,0.
    TOpenDialog d = openNew(wtDay(5, 4), wtDay(5, 8));
    EXPECT_EQ(d.form->lbmsginfo->text(), QStringLiteral("Sie haben nicht mehr genug freien Urlaub übrig um 5,0 zu "
                                                        "nehmen.\r\nVorhandener Urlaub: 3,0 Tage."));
    // Qt reports a label as visible only while its window is shown too, which openNew() has seen
    // to.
    EXPECT_TRUE(d.form->lbmsginfo->isVisible());
    EXPECT_FALSE(d.form->btnOk->isEnabled());
    EXPECT_EQ(d.form->edTotalDaysLeft->text(), QStringLiteral("-2,0 Tage"));
    d.form.reset();
    EXPECT_TRUE(liveDays().empty());
    // Opening and closing the dialog must leave no empty block behind, although the block already
    // had its key.
    EXPECT_EQ(count(QStringLiteral("select count(*) from absenceblocks")), 0);
}

TEST_F(WTAbsenceDialogDb, AMissingDateOrTypeKeepsOkDisabled)
{
    // Zero as the end means that no date is given.
    TOpenDialog d = openNew(wtDay(5, 4), 0);
    EXPECT_FALSE(d.form->btnOk->isEnabled());
    d.form->edDateTill->setDate(wtDay(5, 5));
    d.form->RefreshModifiedState();
    EXPECT_TRUE(d.form->btnOk->isEnabled());
    // A well-formed key that these tests give to no absence type. Both dates are valid by now, so
    // the type alone disables OK.
    d.form->cbAbsencetype->SetGUID_Nr(QStringLiteral("{11111111-1111-1111-1111-111111111111}"));
    d.form->RefreshModifiedState();
    EXPECT_FALSE(d.form->btnOk->isEnabled());
}

TEST_F(WTAbsenceDialogDb, AFailedWriteOfTheBlockLeavesItsDaysAsTheyWere)
{
    QString first;
    {
        TOpenDialog d = openNew(wtDay(6, 1), wtDay(6, 2));
        first = d.key;
        ASSERT_TRUE(d.form->SaveObject());
    }
    // This dialog stays open after its first save and is then used to change the block it has just
    // stored.
    TOpenDialog d = openNew(wtDay(6, 8), wtDay(6, 9), kWTKrank);
    ASSERT_TRUE(d.form->SaveObject());
    const std::vector<int> before = daysOfMonth(liveDays());
    ASSERT_EQ(before, (std::vector<int>{1, 2, 8, 9}));
    // Two blocks of E may not begin on the same day: the changed block cannot be written.
    exec(QStringLiteral("create unique index ux_absenceblocks_test on absenceblocks (user_nr, date_from)"), {});
    // The index came after both blocks were stored, as 1 and 8 June do not clash. Moving the
    // second block to 1 June breaks it only in the database; the dialog sees nothing wrong and
    // leaves OK enabled.
    d.form->edDateFrom->setDate(wtDay(6, 1));
    d.form->RefreshModifiedState();
    ASSERT_TRUE(d.form->btnOk->isEnabled());
    EXPECT_FALSE(d.form->SaveObject());
    EXPECT_EQ(daysOfMonth(liveDays()), before);
    // The new range, 1 to 9 June, also covers the first block's days. The dates alone would not
    // show it if those days had passed to the other block, so the keys are compared as well.
    for (const TWTTestAbsenceDay &day : liveDays())
        EXPECT_EQ(day.absenceblock_nr, DecodeDate(day.itemdate).day < 8 ? first : d.key);
    EXPECT_TRUE(notifier->texts().contains(QStringLiteral("Die Abwesenheit konnte nicht gespeichert werden.")))
        << notifier->texts().join(u'\n').toStdString();
}

TEST_F(WTAbsenceDialogDb, ADaySetAbsenceDayRefusesIsMissingAndTheOthersAreWritten)
{
    // 4,5 days left take the range with half a day at the begin, but each
    // day is written whole: the fifth finds half a day left.
    exec(QStringLiteral("update vacationaccounts set daysentitlement = 4.5, daysleft = 4.5 where "
                        "vacationaccount_nr = ?"),
         {kAccountE2026});
    TOpenDialog d = openNew(wtDay(5, 4), wtDay(5, 8), kWTUrlaub, true);
    ASSERT_TRUE(d.form->btnOk->isEnabled()) << d.form->lbmsginfo->text().toStdString();
    // the notice waits until the block's transaction has ended
    bool shownInTransaction = false;
    notifier->onNotify = [&](const TNotification &) {
        shownInTransaction = shownInTransaction || KLDBMainConnection()->InTransaction();
    };
    ASSERT_TRUE(d.form->SaveObject());
    // The handler refers to a local variable, so it is taken off once the save is done.
    notifier->onNotify = {};
    EXPECT_FALSE(shownInTransaction);
    // Four whole days leave 4,5 - 4 = 0,5, too little for 8 May. The save still counts as
    // successful, and only the notice tells of the day left out.
    EXPECT_EQ(daysOfMonth(liveDays()), (std::vector<int>{4, 5, 6, 7}));
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.last().caption, QStringLiteral("Keine Urlaubstage mehr"));
    EXPECT_TRUE(notifier->messages.last().text.startsWith(
        QStringLiteral("Sie haben nicht mehr genug freien Urlaub übrig um 1,0 zu nehmen.")))
        << notifier->messages.last().text.toStdString();
}

TEST_F(WTAbsenceDialogDb, AShortenedBlockGivesTheDaysItNoLongerHoldsBackToTheirTotals)
{
    // Both ranges hold only working days, Wednesday to Friday and Monday to Wednesday, so each day
    // given up has a target of 8 hours to fall back on.
    const struct {
        const char *what;
        QString type;
        int from, till, shortened;
    } cases[] = {
        {"sick 11.-13.02.", kWTKrank, 11, 13, 12},
        {"vacation 16.-18.02.", kWTUrlaub, 16, 18, 17},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QString key;
        {
            TOpenDialog d = openNew(wtDay(2, c.from), wtDay(2, c.till), c.type);
            key = d.key;
            ASSERT_TRUE(d.form->SaveObject());
        }
        TWTTestTotal last = total(wtDay(2, c.till));
        ASSERT_TRUE(last.found);
        // Upper case on this side keeps the comparison free of the spelling in which the total
        // holds its key.
        EXPECT_EQ(last.absencetype.toUpper(), c.type);
        // A day of absence counts its 8 target hours as worked.
        EXPECT_DOUBLE_EQ(last.actual, 8.0);

        TOpenDialog d = openStored(key);
        d.form->edDateTill->setDate(wtDay(2, c.shortened));
        d.form->RefreshModifiedState();
        ASSERT_TRUE(d.form->btnOk->isEnabled()) << d.form->lbmsginfo->text().toStdString();
        ASSERT_TRUE(d.form->SaveObject());
        // liveDays() sorts by date, so the last entry is the block's new end.
        EXPECT_EQ(daysOfMonth(liveDays()).back(), c.shortened);
        // The day the block gave up reads as a working day without stamps.
        last = total(wtDay(2, c.till));
        // The total is reckoned anew, not removed: the day is still there with 8 hours to work,
        // none of them worked, and no absence type.
        ASSERT_TRUE(last.found);
        EXPECT_FALSE(IsGUIDSet(last.absencetype)) << last.absencetype.toStdString();
        EXPECT_DOUBLE_EQ(last.actual, 0.0);
        EXPECT_DOUBLE_EQ(last.vacation, 0.0);
        EXPECT_DOUBLE_EQ(last.target, 8.0);
        // The day that is now the last of the block must keep its type when its neighbour is given
        // up.
        EXPECT_EQ(total(wtDay(2, c.shortened)).absencetype.toUpper(), c.type);
        d.form.reset();
        removeBlock(key);
    }
    // By now the vacation case has given back both the day cut off and the days removed with the
    // block.
    EXPECT_DOUBLE_EQ(daysLeft(kAccountE2026), 30.0);
}

TEST_F(WTAbsenceDialogDb, AClosedMonthTakesNoAbsenceFromTheDialogAndKeepsItsBlocks)
{
    // A block over the end of February, entered before the month was closed.
    QString key;
    {
        TOpenDialog d = openNew(wtDay(2, 26), wtDay(3, 3), kWTKrank);
        key = d.key;
        ASSERT_TRUE(d.form->SaveObject());
    }
    closeFebruary();
    const std::vector<int> before = daysOfMonth(liveDays());
    // The weekend of 28.02. and 01.03. gets no days. The list runs by date, so the March days
    // follow the February ones.
    ASSERT_EQ(before, (std::vector<int>{26, 27, 2, 3}));

    // "Krank" 11.-13.02. is refused before anything is written.
    {
        TOpenDialog d = openNew(wtDay(2, 11), wtDay(2, 13), kWTKrank);
        // The dialog does not look at closed months while the fields are filled in; the refusal
        // comes with the save.
        ASSERT_TRUE(d.form->btnOk->isEnabled());
        EXPECT_FALSE(d.form->SaveObject());
    }
    EXPECT_EQ(daysOfMonth(liveDays()), before);
    // The refused save must not leave a day total behind either.
    EXPECT_FALSE(total(wtDay(2, 11)).found);
    // closeFebruary() emptied the messages, so this counts the refusal alone: three closed days
    // are reported once, by the first of them.
    ASSERT_EQ(notifier->messages.size(), 1) << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Der Tag \"11.02.2026\" wurde für Mitarbeiter \"Erika Muster\" bereits abgeschlossen."));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Ändern nicht möglich"));

    // The block cannot be shortened: its February days stay as they were closed.
    notifier->messages.clear();
    TOpenDialog d = openStored(key);
    d.form->edDateTill->setDate(wtDay(3, 2));
    d.form->RefreshModifiedState();
    // Only 3 March, a day of the open month, would be given up. The save is refused all the same,
    // because the block also holds closed days, and the message names the first of them.
    EXPECT_FALSE(d.form->SaveObject());
    EXPECT_EQ(daysOfMonth(liveDays()), before);
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Der Tag \"26.02.2026\" wurde für Mitarbeiter \"Erika Muster\" bereits abgeschlossen."));
}

TEST_F(WTAbsenceDialogDb, TheEntryProceduresRefuseWithoutTheirRights)
{
    // With no rights at all, both procedures answer false, whatever key or dates they are given.
    grant({});
    QString key;
    EXPECT_FALSE(ShowAbsenceNew(nullptr, key, kE, wtDay(5, 4), wtDay(5, 5), kWTUrlaub));
    EXPECT_FALSE(ShowAbsenceEdit(nullptr, QStringLiteral("{E9000000-0000-4000-8000-000000000001}")));
    // From here on the right to view is held, so the refusals come from the key: one that is
    // empty, one that is no key at all, and one that is well-formed but belongs to no block.
    grant({kWTRightViewAbsence});
    EXPECT_FALSE(ShowAbsenceEdit(nullptr, QString()));
    EXPECT_FALSE(ShowAbsenceEdit(nullptr, QStringLiteral("x' or '1'='1")));
    // a block that is not there opens nothing
    EXPECT_FALSE(ShowAbsenceEdit(nullptr, QStringLiteral("{E9000000-0000-4000-8000-000000000001}")));
}

} // namespace kl::test
