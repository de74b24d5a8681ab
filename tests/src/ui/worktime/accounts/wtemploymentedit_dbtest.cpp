// The employment dialog on each server: "Anteilig berechnen" for a new
// employment, its save closing E's open employment, a missing week model
// refused with the focus on its combo; a retroactive week-model change shows
// the copy, which the next OK saves; an ended employment opens with only its
// end to change.

#include "wtemployment_dbfixture.h"

#include "wtemploymentedit.h"

#include "kl_label.h"
#include "kl_pickdate.h"
#include "kl_pickuser.h"
#include "kl_spinedit.h"
#include "kl_sqlcombobox.h"
#include "kl_sysutils.h"
#include "wtovertimeaccounts.h"

#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kl::test {

using WTEmploymentEditDb = WTEmploymentsDb;

// One form runs through the whole life of a new employment: first-year days computed, a save
// refused, then the save that succeeds. Each stage relies on control values the stage before left
// behind, so the order of the steps matters.
TEST_F(WTEmploymentEditDb, ANewEmploymentComputesItsFirstYearDaysAndClosesTheOpenOne)
{
    TfrmWTEmploymentEdit form(nullptr);
    const QString key = NewGuidString();
    form.InitNewObject(key, kE, 0, 0);
    form.show();
    QApplication::processEvents();
    EXPECT_TRUE(form.paFirstYear->isVisibleTo(&form));
    EXPECT_FALSE(form.btnVacationAccount->isVisibleTo(&form));
    EXPECT_FALSE(form.btnProRata->isEnabled());
    EXPECT_FALSE(form.btnOk->isEnabled());
    // The month of the start counts in full and fractions are dropped: from 15 July six months
    // remain, 30 * 6 / 12 = 15; from 1 October 25 * 3 / 12 = 6.25 gives 6; from 1 December 30 / 12
    // = 2.5 gives 2, so a half is not rounded up.
    const struct {
        TDateTime start;
        double entitlement, days;
    } cases[] = {{day(7, 15), 30, 15}, {day(10, 1), 25, 6}, {day(12, 1), 30, 2}};
    for (const auto &c : cases) {
        form.edDateStart->setDate(c.start);
        form.edVacationEntitlement->setValue(c.entitlement);
        form.RefreshModifiedState();
        // A click on a disabled button does nothing in Qt, so the value of the previous case would
        // stay in the field; the ASSERT stops the test before that can mislead.
        ASSERT_TRUE(form.btnProRata->isEnabled());
        form.btnProRata->click();
        EXPECT_DOUBLE_EQ(form.edVacationFirstYear->value(), c.days) << DateToStr(c.start).toStdString();
    }

    // without a week model nothing is written and its combo gets the focus
    form.edDateStart->setDate(day(4, 1));
    form.cbWorkmodelweek->SetGUID_Nr(QStringLiteral("{11111111-1111-1111-1111-111111111111}"));
    form.RefreshModifiedState();
    // OK is enabled although the week model is missing: the gap is found by SaveObject, not by the
    // button's state.
    ASSERT_TRUE(form.btnOk->isEnabled());
    EXPECT_FALSE(form.SaveObject());
    EXPECT_EQ(notifier->texts(), QStringList{QStringLiteral("Bitte geben Sie ein Arbeitszeitmodell an.")});
    // focusWidget() names the child that last received setFocus inside the form, so this holds
    // even if the window is not the active one on the test machine.
    EXPECT_EQ(form.focusWidget(), form.cbWorkmodelweek);
    EXPECT_EQ(employmentsOfE(), QStringList{kEmploymentE});

    // the user has saved no employment yet: no calendar to start from
    EXPECT_EQ(form.cbHolidaycalendar->GUID_Nr(), QStringLiteral("{11111111-1111-1111-1111-111111111111}"));
    form.cbWorkmodelweek->SetGUID_Nr(kWeek40);
    form.cbHolidaycalendar->SetGUID_Nr(kNordrheinWestfalen);
    // The notifier collects its texts, and the refusal from above would otherwise stand beside the
    // question compared below.
    notifier->messages.clear();
    notifier->answers = {mrYes};
    ASSERT_TRUE(form.SaveObject());
    EXPECT_EQ(notifier->texts(), QStringList{WTEmploymentCloseOpenQuestion(1)});
    // The open employment ends on the day before the new one starts: start 01.04., end 31.03., so
    // the two periods neither overlap nor leave a gap.
    EXPECT_EQ(endOf(kEmploymentE), day(3, 31));
    // The 2 comes from the December case of the loop. Moving the start to April did not compute it
    // anew; the save stores what the field shows.
    EXPECT_EQ(column(key, QStringLiteral("vacationdaysentitlementfirstyear")), QStringLiteral("2"));
    EXPECT_FALSE(form.NewMode());
    EXPECT_FALSE(form.btnOk->isEnabled());
}

// The change takes two saves: the first ends the stored employment and turns the form to a copy,
// the second writes that copy.
TEST_F(WTEmploymentEditDb, ARetroactiveChangeShowsTheCopyWhichTheNextOkSaves)
{
    // Day totals inside the period of the employment, which runs from 01.01.2026, and before the
    // clock's 10.03.; they have to be there before the week model is changed.
    for (int d : {5, 6, 7})
        addDayTotal(day(1, d));
    TfrmWTEmploymentEdit form(nullptr);
    ASSERT_TRUE(form.LoadObject(kEmploymentE));
    // Stands in for the prompt for the copy's first day: the date goes back through the reference,
    // and true means the input was confirmed.
    form.CopyStartInput = [](QWidget *, TDateTime &start) {
        start = EncodeDate(2026, 4, 1);
        return true;
    };
    form.show();
    QApplication::processEvents();
    // as read nothing is changed, though the alternating week models are NULL in the row
    EXPECT_FALSE(form.btnOk->isEnabled());
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("Schließen"));
    EXPECT_TRUE(form.btnVacationAccount->isVisibleTo(&form));
    EXPECT_FALSE(form.paFirstYear->isVisibleTo(&form));
    form.cbWorkmodelweek->SetGUID_Nr(kWeek30);
    form.RefreshModifiedState();
    EXPECT_TRUE(form.lbWeekModelChanged->isVisibleTo(&form));
    notifier->answers = {mrYes};
    // False is no refusal here: the old employment has been ended and the form stays with the copy
    // still to be saved. JustCopied() tells this result from a failed save.
    EXPECT_FALSE(form.SaveObject());
    ASSERT_TRUE(form.JustCopied());
    EXPECT_EQ(endOf(kEmploymentE), day(3, 31));
    // From here on the form's object is the copy with a key of its own; the key is kept to find
    // its row after the second save.
    const QString copy = form.objEmployment().fields.employment_nr;
    EXPECT_NE(copy.toUpper(), kEmploymentE);
    EXPECT_EQ(form.edDateStart->Date(), day(4, 1));
    EXPECT_EQ(form.cbWorkmodelweek->GUID_Nr().toUpper(), kWeek30);
    // The 30-hour model now belongs to the copy itself, so the hint about a changed model goes
    // away although the combo shows the same choice as before.
    EXPECT_FALSE(form.lbWeekModelChanged->isVisibleTo(&form));
    ASSERT_TRUE(form.btnOk->isEnabled());
    notifier->messages.clear();
    ASSERT_TRUE(form.SaveObject());
    // The list was emptied just before, so an empty one proves that the second save asks nothing
    // more.
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_EQ(column(copy, QStringLiteral("workmodelweek_nr")).toUpper(), kWeek30);
    EXPECT_FALSE(form.JustCopied());
}

TEST_F(WTEmploymentEditDb, AnEndedEmploymentOpensWithOnlyItsEndToChange)
{
    // The end lies one day before the clock's 10.03.2026. It is written straight to the row and
    // therefore has to come before LoadObject.
    exec(QStringLiteral("update employments set date_end = ? where employment_nr = ?"),
         {wtLocal(2026, 3, 9), kEmploymentE});
    TfrmWTEmploymentEdit form(nullptr);
    ASSERT_TRUE(form.LoadObject(kEmploymentE));
    form.show();
    QApplication::processEvents();
    EXPECT_TRUE(form.edDateEnd->isEnabled());
    for (QWidget *w : std::initializer_list<QWidget *>{form.edDateStart, form.edPosition, form.cbWorkmodelweek,
                                                       form.cbHolidaycalendar, form.edVacationEntitlement})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(form.edUser->isEnabled());
    // The new end lies after the clock's day, so the employment runs again once saved, and the
    // form unlocks its other fields without being loaded anew.
    form.edDateEnd->setDate(day(12, 31));
    form.RefreshModifiedState();
    ASSERT_TRUE(form.SaveObject());
    EXPECT_EQ(endOf(kEmploymentE), day(12, 31));
    EXPECT_TRUE(form.edPosition->isEnabled());
}

TEST_F(WTEmploymentEditDb, TheButtonsBesideTheCombosOpenTheConfigurationAndTheAccountsOpenOrAreMade)
{
    TfrmWTEmploymentEdit form(nullptr);
    ASSERT_TRUE(form.LoadObject(kEmploymentE));
    // The openers below log here instead of opening windows, so one comparison checks target and
    // order of the calls together.
    QStringList opened;
    form.ConfigOpener = [&opened](QWidget *, int page) {
        opened << QStringLiteral("page %1").arg(page);
        return true;
    };
    form.WeekModelOpener = [&opened](QWidget *, const QString &key) {
        opened << QStringLiteral("week ") + key.toUpper();
        return true;
    };
    // The key of a newly made account differs from run to run, so the log tells just whether one
    // was passed.
    form.OvertimeAccountOpener = [&opened](QWidget *, const QString &key) {
        opened << QStringLiteral("overtime ") + (key.isEmpty() ? QStringLiteral("none") : QStringLiteral("account"));
        return true;
    };
    form.show();
    QApplication::processEvents();
    form.OpenConfig(form.cbCompanysite);
    form.OpenConfig(form.cbDepartment);
    form.OpenConfig(form.cbHolidaycalendar);
    form.OpenConfig(form.cbWorkmodelweek);
    // an alternating week without a model opens nothing; the fixed one without a model the models' page
    form.OpenConfig(form.cbEvenWorkmodelweek);
    form.cbWorkmodelweek->SetGUID_Nr(QStringLiteral("{11111111-1111-1111-1111-111111111111}"));
    form.OpenConfig(form.cbWorkmodelweek);
    // Six calls leave five entries, as the even week without a model adds none. The same combo
    // gives "week" with its key while a model is chosen and "page 0" once it has none.
    EXPECT_EQ(opened, (QStringList{"page 5", "page 6", "page 1", "week " + kWeek40, "page 0"}));
    // E has no overtime account yet: it is made and opened
    QString account;
    // Has to fail first; with an account already there, the check after the call would not show
    // that OpenOvertimeAccount made it.
    ASSERT_FALSE(GetOvertimeAccountNr(kE, wtotOvertime, account));
    opened.clear();
    form.OpenOvertimeAccount();
    EXPECT_EQ(opened, QStringList{QStringLiteral("overtime account")});
    EXPECT_TRUE(GetOvertimeAccountNr(kE, wtotOvertime, account));
}

} // namespace kl::test
