// The team absence plan on SQLite (clock 10.03.2026, requests active
// with check and approval): February's month view with its hidden days, the
// vacation total "2,5" and the open requests "[UA]" and "[½UA]"; the year view
// of 2024 without a column for 31 December; clicks and Space in edit mode
// setting and removing vacation through the work-time routines, and what a
// read-only plan, a missing delete right, a missing employment or week model
// and the retroactive limit leave unchanged; a type set on the selection; the
// request decisions as the hook enables them.

#include "wtabsence_dbfixture.h"
#include "../wtlistprint_testing.h"

#include "wtabsenceplan.h"

#include "kl_inputevents.h"
#include "sysconfiguration.h"
#include "wtentrylimits.h"
#include "wtvacationrequests.h"
#include "wtworkflowrights.h"

#include <QAbstractItemModel>
#include <QMenu>

namespace kl::test {

using enum absenceplan::TqvWTTreeAbsencesTeamPopupmenuCommand;

namespace {

const QString kRequest = QStringLiteral("{E4000000-0000-4000-8000-000000000001}");
const QString kUrlaubHalb = QStringLiteral("{811B6F7B-0F61-46D5-BD37-0757B074158D}");

} // namespace

class WTAbsencePlanDb : public WTAbsencesDb {
protected:
    void SetUp() override
    {
        WTAbsencesDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        TSysConfiguration *cfg = KLSysConfiguration();
        ASSERT_NE(cfg, nullptr);
        cfg->WTVacationRequestActive = true;
        cfg->WTVacationRequestApprovementtype = wtvratCheckApprove;
        plan = std::make_unique<TqvWTTreeAbsencesTeam>();
        plan->SetMasterUser_Nr(kE);
        plan->Initialize();
        notifier->messages.clear();
    }

    void TearDown() override
    {
        plan.reset();
        WTAbsencePlanRequestCommandHook() = nullptr;
        if (TSysConfiguration *cfg = KLSysConfiguration()) {
            cfg->WTVacationRequestActive = false;
            cfg->WTVacationRequestApprovementtype = wtvratApprove;
            cfg->WTEditTimesRangeActive = false;
        }
        WTAbsencesDb::TearDown();
    }

    // The text the view shows in the cell of the employee's row.
    QString cell(const QString &user, int column) const
    {
        const QModelIndex index = plan->IndexOfNode(plan->FindRowNode(user), column);
        return plan->model()->data(index, Qt::DisplayRole).toString();
    }
    int dayColumn(TDateTime d) const { return kWTAbsencePlanFirstDayColumn + plan->Period().IndexOf(d); }

    void addRequest(TDateTime begin, TDateTime end, bool halfday, int state = 0)
    {
        const QString none = QString::fromUtf16(kWTEmptyKey);
        exec(QStringLiteral("insert into vacationrequests (vacationrequest_nr, user_nr, date_begin, date_end, "
                            "halfday_begin, absencetype_nr, approvementstate, approver_nr, supervisor_nr, "
                            "supervisor2_nr, substitute_nr, date_created, creator_nr) "
                            "values (?, ?, ?, ?, ?, ?, %1, ?, ?, ?, ?, ?, ?)")
                 .arg(state),
             {kRequest, kE, begin.toQDateTime(), end.toQDateTime(), halfday ? 1 : 0, kWTUrlaub, kApprover, kApprover,
              none, none, wtLocal(2026, 1, 20, 9, 0), kE});
    }

    // A holiday of the calendar on the day (a template of its own).
    void addHoliday(TDateTime day, bool halfday)
    {
        const QString tpl = NewGuidString();
        exec(QStringLiteral("insert into holidaytemplates (holidaytemplate_nr, holidayname, holidaytype, halfday, "
                            "date_holiday, countrycode) values (?, ?, 0, %1, ?, ?)")
                 .arg(halfday ? 1 : 0),
             {tpl, halfday ? QStringLiteral("Halber Testtag") : QStringLiteral("Testfeiertag"), day.toQDateTime(),
              QStringLiteral("DE")});
        exec(QStringLiteral("insert into holidays (holiday_nr, holidaytemplate_nr, HolidayCalendar_Nr, {id year}) "
                            "values (?, ?, ?, %1)")
                 .arg(DecodeDate(day).year),
             {NewGuidString(), tpl, kNordrheinWestfalen});
    }

    // Whether the context menu on the day of E's row offers a new absence it can make.
    bool newAbsenceOffered(TDateTime d)
    {
        plan->setCurrentIndex(plan->IndexOfNode(plan->FindRowNode(kE), dayColumn(d)));
        QMenu menu;
        plan->PopupmenuPopup(&menu);
        for (const QAction *a : menu.actions())
            if (a->text().startsWith(QStringLiteral("Neue Abwesenheit")))
                return a->isVisible() && a->isEnabled();
        return false;
    }

    // A click of the mouse on the day's cell of E's row.
    void click(TDateTime d)
    {
        const QModelIndex index = plan->IndexOfNode(plan->FindRowNode(kE), dayColumn(d));
        plan->scrollTo(index);
        mouseClick(plan->viewport(), plan->visualRect(index).center());
    }

    void showMonth(int year, int month)
    {
        plan->SetFilterYearAndMonth(year, month);
        ASSERT_TRUE(plan->Read());
    }

    std::unique_ptr<TqvWTTreeAbsencesTeam> plan;
};

TEST_F(WTAbsencePlanDb, FebruaryHidesItsLastColumnsCountsHalfDaysAndMarksOpenRequests)
{
    // Monday and Tuesday vacation, Wednesday half a day; a request from
    // Thursday's half day to Friday, none of it approved yet
    ASSERT_FALSE(SetAbsenceDay(kE, kWTUrlaub, QString(), wtDay(2, 2)).isEmpty());
    ASSERT_FALSE(SetAbsenceDay(kE, kWTUrlaub, QString(), wtDay(2, 3)).isEmpty());
    ASSERT_FALSE(SetAbsenceDay(kE, kUrlaubHalb, QString(), wtDay(2, 4)).isEmpty());
    addRequest(wtDay(2, 5), wtDay(2, 6), true);
    // a full and a half holiday the week after
    addHoliday(wtDay(2, 10), false);
    addHoliday(wtDay(2, 11), true);
    ASSERT_TRUE(ReloadWTRuleCaches(true, true, main));
    showMonth(2026, 2);

    ASSERT_EQ(plan->EmployeeRowCount(), 1);
    const PAbsenceTeamRec row = plan->FindByNr(kE);
    ASSERT_NE(row, nullptr);
    for (int n : {29, 30, 31}) {
        EXPECT_FALSE(plan->ColumnVisible(kWTAbsencePlanFirstDayColumn + n - 1)) << n;
        EXPECT_EQ(row->Absences[n].itemdate, 0) << n;
    }
    // Friday 27 February shows, the weekends are off by default
    EXPECT_TRUE(plan->ColumnVisible(kWTAbsencePlanFirstDayColumn + 26));
    EXPECT_FALSE(plan->ColumnVisible(kWTAbsencePlanFirstDayColumn + 27));
    EXPECT_EQ(plan->ColumnCaption(kWTAbsencePlanFirstDayColumn + 1), QStringLiteral("Mo\n02."));
    EXPECT_EQ(cell(kE, wapcVacation), QStringLiteral("2,5"));
    EXPECT_EQ(cell(kE, wapcSick), QStringLiteral("0"));
    EXPECT_EQ(cell(kE, dayColumn(wtDay(2, 2))), QStringLiteral("U"));
    EXPECT_EQ(cell(kE, dayColumn(wtDay(2, 4))), QStringLiteral("U½"));
    EXPECT_EQ(cell(kE, dayColumn(wtDay(2, 5))), QStringLiteral("[½UA]"));
    EXPECT_EQ(cell(kE, dayColumn(wtDay(2, 6))), QStringLiteral("[UA]"));
    // the weekend after carries no request mark
    EXPECT_EQ(cell(kE, dayColumn(wtDay(2, 7))), QStringLiteral(" "));
    EXPECT_EQ(cell(kE, dayColumn(wtDay(2, 10))), QStringLiteral("F"));
    EXPECT_EQ(cell(kE, dayColumn(wtDay(2, 11))), QStringLiteral("F½"));
    // no new absence on a full holiday, one on a half holiday
    EXPECT_FALSE(newAbsenceOffered(wtDay(2, 10)));
    EXPECT_TRUE(newAbsenceOffered(wtDay(2, 11)));

    // a master token that is no key is skipped, the key's row stays
    plan->SetMasterUser_Nr(QStringLiteral("x';drop table users;--;") + kE);
    ASSERT_FALSE(plan->Read());
    plan->SetMasterUser_Nr(kE + QStringLiteral(";x'--"));
    ASSERT_TRUE(plan->Read());
    EXPECT_EQ(plan->EmployeeRowCount(), 1);
}

TEST_F(WTAbsencePlanDb, TheYearViewOf2024Has365DaysAndKeeps30DecemberOwnRecord)
{
    for (const auto &[date, type] : {std::pair{wtDay(12, 30, 2024), kWTUrlaub}, {wtDay(12, 31, 2024), kWTKrank}})
        exec(QStringLiteral("insert into absencedays (absenceday_nr, user_nr, absenceblock_nr, absencetype_nr, "
                            "itemdate, hours, daytime, lastchange, date_created, creator_nr) "
                            "values (?, ?, ?, ?, ?, 0, 0, ?, ?, ?)"),
             {NewGuidString(), kE, QString::fromUtf16(kWTEmptyKey), type, date.toQDateTime(),
              wtLocal(2026, 1, 5), wtLocal(2026, 1, 5), kE});
    plan->SetViewMode(wtabtvmYear);
    plan->SetFilterYear(2024);
    ASSERT_TRUE(plan->Read());

    EXPECT_EQ(plan->ColumnCount(), kWTAbsencePlanFirstDayColumn + 365);
    EXPECT_EQ(plan->ColumnCaption(kWTAbsencePlanFirstDayColumn + 364), QStringLiteral("30.12."));
    for (int c = kWTAbsencePlanFirstDayColumn; c < plan->ColumnCount(); ++c)
        EXPECT_NE(plan->ColumnCaption(c), QStringLiteral("31.12.")) << c;
    const PAbsenceTeamRec row = plan->FindByNr(kE);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Absences[365].itemdate, wtDay(12, 30, 2024));
    EXPECT_EQ(row->Absences[365].absencetype_nr.toUpper(), kWTUrlaub);
    EXPECT_EQ(cell(kE, kWTAbsencePlanFirstDayColumn + 364), QStringLiteral("U"));
    EXPECT_EQ(cell(kE, wapcSick), QStringLiteral("0"));
}

TEST_F(WTAbsencePlanDb, AClickSetsVacationASecondRemovesItAndAWeekendClickChangesNothing)
{
    plan->resize(1700, 300);
    plan->show();
    showMonth(2026, 3);
    plan->SetEditMode(wtemOn);
    ASSERT_EQ(plan->ChosenAbsencetype_nr(), kWTUrlaub);

    click(wtDay(3, 12));
    std::vector<TWTTestAbsenceDay> days = liveDays();
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].itemdate, wtDay(3, 12));
    EXPECT_EQ(days[0].absencetype_nr.toUpper(), kWTUrlaub);
    EXPECT_EQ(cell(kE, dayColumn(wtDay(3, 12))), QStringLiteral("U"));
    EXPECT_EQ(cell(kE, wapcVacation), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(daysLeft(kAccountE2026), 29.0);

    click(wtDay(3, 12));
    EXPECT_TRUE(liveDays().empty());
    EXPECT_EQ(cell(kE, wapcVacation), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(daysLeft(kAccountE2026), 30.0);

    // Saturday: no working day, no absence
    click(wtDay(3, 14));
    EXPECT_TRUE(liveDays().empty());
    EXPECT_TRUE(notifier->messages.isEmpty());

    // Space toggles the focused day also outside edit mode
    plan->SetEditMode(wtemOff);
    plan->setCurrentIndex(plan->IndexOfNode(plan->FindRowNode(kE), dayColumn(wtDay(3, 13))));
    keyClick(plan.get(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    ASSERT_EQ(liveDays().size(), 1u);
    EXPECT_EQ(liveDays()[0].itemdate, wtDay(3, 13));
    // a click outside edit mode only moves the focus
    click(wtDay(3, 13));
    EXPECT_EQ(liveDays().size(), 1u);

    // "Heute" from another month: this month, today's cell of the first row
    showMonth(2026, 1);
    QString result;
    plan->ExecutePopupmenuCommand(pmcabtGotoToday, QString(), result, QString());
    EXPECT_EQ(plan->FilterMonth(), 3);
    EXPECT_EQ(plan->FocusedColumn(), dayColumn(wtDay(3, 10)));
    EXPECT_EQ(plan->SelectedUser_Nr().toUpper(), kE);
}

TEST_F(WTAbsencePlanDb, AClickOnADayOfAClosedMonthChangesNothing)
{
    // E's own vacation day of February, taken before the month was closed.
    ASSERT_FALSE(SetAbsenceDay(kE, kWTUrlaub, QString(), wtDay(2, 17)).isEmpty());
    closeFebruary();
    const double left = daysLeft(kAccountE2026);
    EXPECT_DOUBLE_EQ(left, 29.0);
    plan->resize(1700, 300);
    plan->show();
    showMonth(2026, 2);
    plan->SetEditMode(wtemOn);

    click(wtDay(2, 16));   // vacation onto a closed day without a day total
    click(wtDay(2, 17));   // the own vacation day taken away
    const std::vector<TWTTestAbsenceDay> days = liveDays();
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].itemdate, wtDay(2, 17));
    EXPECT_DOUBLE_EQ(daysLeft(kAccountE2026), left);
    EXPECT_FALSE(total(wtDay(2, 16)).found);
    EXPECT_EQ(cell(kE, dayColumn(wtDay(2, 16))).trimmed(), QString());
    EXPECT_EQ(cell(kE, dayColumn(wtDay(2, 17))), QStringLiteral("U"));
    const QString text = QStringLiteral("Der Tag \"%1.02.2026\" wurde für Mitarbeiter \"Erika Muster\" bereits "
                                        "abgeschlossen.");
    ASSERT_EQ(notifier->messages.size(), 2) << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(notifier->messages[0].text, text.arg(16));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Ändern nicht möglich"));
    EXPECT_EQ(notifier->messages[1].text, text.arg(17));
    EXPECT_EQ(notifier->messages[1].caption, QStringLiteral("Löschen nicht möglich"));
}

TEST_F(WTAbsencePlanDb, WhatMayNotChangeStaysAndTheInformationSaysWhy)
{
    plan->SetMasterUser_Nr(kE + u';' + kApprover);
    showMonth(2026, 3);
    plan->SetEditMode(wtemOn);
    const int thursday = dayColumn(wtDay(3, 12));
    const auto toggle = [&](const QString &user, int column) {
        notifier->messages.clear();
        return plan->ToggleDay(plan->FindRowNode(user), column);
    };
    const auto told = [&]() { return notifier->messages.isEmpty() ? QString() : notifier->messages.last().text; };

    // a read-only plan changes nothing and says nothing
    plan->SetReadOnly(true);
    EXPECT_FALSE(toggle(kE, thursday));
    EXPECT_TRUE(notifier->messages.isEmpty());
    plan->SetReadOnly(false);

    // removing needs "Abwesenheit löschen", by click and by "Entfernen" alike
    grant({kWTRightCreateAbsence, kWTRightEditAbsence, kWTRightViewAbsence});
    ASSERT_TRUE(toggle(kE, thursday));
    EXPECT_FALSE(toggle(kE, thursday));
    EXPECT_EQ(told(), QStringLiteral("Ihnen fehlt das Recht \"Abwesenheit löschen\"."));
    plan->setCurrentIndex(plan->IndexOfNode(plan->FindRowNode(kE), thursday));
    EXPECT_FALSE(plan->SetAbsencetypeForSelection(QString::fromUtf16(kWTEmptyKey)));
    EXPECT_EQ(liveDays().size(), 1u);

    // the approver has no employment
    EXPECT_FALSE(toggle(kApprover, thursday));
    EXPECT_EQ(told(), QStringLiteral("Es konnte keine gültige Beschäftigung für den 12.03.2026 für den Mitarbeiter "
                                     "\"%1\" gefunden werden.")
                          .arg(plan->FindByNr(kApprover)->username));
    EXPECT_TRUE(liveDays(kApprover).empty());
    // nor a vacation account
    grant({kWTRightCreateAbsence, kWTRightEditAbsence, kWTRightViewAbsence, kWTRightViewVacationAccount});
    plan->setCurrentIndex(plan->IndexOfNode(plan->FindRowNode(kApprover), thursday));
    QString result;
    plan->ExecutePopupmenuCommand(pmcabtOpenVacationAccount, QString(), result, QString());
    EXPECT_EQ(told(), QStringLiteral("Es konnte kein Urlaubskonto für das Jahr 2026 gefunden werden."));

    // changes reach back five days at most
    TSysConfiguration *cfg = KLSysConfiguration();
    cfg->WTEditTimesRangeActive = true;
    cfg->WTEditTimesRangeDays = 5;
    EXPECT_FALSE(toggle(kE, dayColumn(wtDay(3, 2))));
    EXPECT_FALSE(told().isEmpty());
    EXPECT_EQ(told(), GetTimeEditRangeMessage(wtDay(3, 2)));
    cfg->WTEditTimesRangeActive = false;

    // E's employment loses its week model
    exec(QStringLiteral("update employments set workmodelweek_nr = ? where employment_nr = ?"),
         {QString::fromUtf16(kWTEmptyKey), kEmploymentE});
    ASSERT_TRUE(ReloadWTRuleCaches(true, true, main));
    ASSERT_TRUE(plan->Read());
    EXPECT_FALSE(toggle(kE, dayColumn(wtDay(3, 13))));
    EXPECT_EQ(told(), QStringLiteral("Dem Mitarbeiter \"%1\" wurde noch kein Arbeitszeitmodell zugeordnet.")
                          .arg(plan->FindByNr(kE)->username));
    ASSERT_EQ(liveDays().size(), 1u);
    EXPECT_EQ(liveDays()[0].itemdate, wtDay(3, 12));
}

TEST_F(WTAbsencePlanDb, ATypeSetOnTheSelectionAsksBeforeOverwritingAndGivesVacationBack)
{
    ASSERT_FALSE(SetAbsenceDay(kE, kWTUrlaub, QString(), wtDay(3, 12)).isEmpty());
    ASSERT_DOUBLE_EQ(daysLeft(kAccountE2026), 29.0);
    showMonth(2026, 3);
    plan->setCurrentIndex(plan->IndexOfNode(plan->FindRowNode(kE), dayColumn(wtDay(3, 12))));

    // no: the vacation stays
    notifier->answers = {mrNo};
    EXPECT_FALSE(plan->SetAbsencetypeForSelection(kWTKrank));
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.last().caption, QStringLiteral("Abwesenheit überschreiben"));
    EXPECT_EQ(liveDays()[0].absencetype_nr.toUpper(), kWTUrlaub);
    // yes: sick, and the vacation day is back on the account
    notifier->answers = {mrYes};
    EXPECT_TRUE(plan->SetAbsencetypeForSelection(kWTKrank));
    ASSERT_EQ(liveDays().size(), 1u);
    EXPECT_EQ(liveDays()[0].absencetype_nr.toUpper(), kWTKrank);
    EXPECT_DOUBLE_EQ(daysLeft(kAccountE2026), 30.0);
    EXPECT_EQ(cell(kE, wapcSick), QStringLiteral("1"));
    EXPECT_EQ(cell(kE, wapcVacation), QStringLiteral("0"));
    // "Entfernen" cancels the day
    EXPECT_TRUE(plan->SetAbsencetypeForSelection(QString::fromUtf16(kWTEmptyKey)));
    EXPECT_TRUE(liveDays().empty());
}

TEST_F(WTAbsencePlanDb, TheRequestDecisionsStayDisabledUntilTheHookEnablesThemAndRunThroughTheWorkflow)
{
    addRequest(wtDay(3, 16), wtDay(3, 17), false);
    signIn(kApprover, false);
    // he sees everyone's absences
    grant({kWTRightViewAbsence, kWTRightVacationRequestApprove, u"{D32384F4-C9E6-4D19-A42A-14325FC0CBF5}"});
    plan->SetVisibilitymode(klvmAll);
    showMonth(2026, 3);
    PVirtualNode node = plan->FindRowNode(kE);
    plan->setCurrentIndex(plan->IndexOfNode(node, dayColumn(wtDay(3, 16))));
    ASSERT_NE(plan->FocusedDay(), nullptr);
    ASSERT_TRUE(plan->FocusedDay()->isvacationrequest);

    // without the shared request rules: shown to an approver, not usable
    EXPECT_TRUE(plan->CheckVisible(pmcabtVacationrequestApprove));
    EXPECT_FALSE(plan->CheckEnabled(pmcabtVacationrequestApprove));
    EXPECT_FALSE(plan->CheckVisible(pmcabtVacationrequestRetract));
    QString result;
    plan->ExecutePopupmenuCommand(pmcabtVacationrequestApprove, QString(), result, QString());
    EXPECT_TRUE(notifier->messages.isEmpty());

    int asked = 0;
    WTAbsencePlanRequestCommandHook() = [&asked](const TWTAbsencePlanRequestQuery &q) {
        ++asked;
        EXPECT_EQ(q.vacationrequest_nr.toUpper(), kRequest);
        EXPECT_EQ(q.state, int(wtasRequested));
        EXPECT_EQ(q.user_nr.toUpper(), kE);
        EXPECT_EQ(q.supervisor_nr.toUpper(), kApprover);
        EXPECT_EQ(q.approver_nr.toUpper(), kApprover);
        return TWTAbsencePlanRequestCommand{true, q.command == pmcabtVacationrequestApprove};
    };
    EXPECT_TRUE(plan->CheckEnabled(pmcabtVacationrequestApprove));
    EXPECT_FALSE(plan->CheckEnabled(pmcabtVacationrequestReject));
    EXPECT_GT(asked, 0);
    notifier->answers = {mrYes};
    plan->ExecutePopupmenuCommand(pmcabtVacationrequestApprove, QString(), result, QString());
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Urlaubsantrag genehmigen"));
    const std::vector<TWTTestAbsenceDay> days = liveDays();
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(daysOfMonth(days), (std::vector<int>{16, 17}));
    // re-read: the approved request is no open request any more, its days are vacation
    EXPECT_EQ(cell(kE, dayColumn(wtDay(3, 16))), QStringLiteral("U"));
}

} // namespace kl::test

namespace kl::test {

// "&Drucken" prints the month as the plan shows it (landscape): a line per
// employee with the totals and each shown day's text; the year view prints
// nothing and says why.
TEST_F(WTAbsencePlanDb, ThePrintButtonPrintsTheMonthAsThePlanShowsItAndTheYearNot)
{
    ASSERT_FALSE(SetAbsenceDay(kE, kWTUrlaub, QString(), wtDay(2, 2)).isEmpty());
    ASSERT_FALSE(SetAbsenceDay(kE, kWTUrlaub, QString(), wtDay(2, 3)).isEmpty());
    ASSERT_FALSE(SetAbsenceDay(kE, kUrlaubHalb, QString(), wtDay(2, 4)).isEmpty());
    const TWTPrintedList printed = WTClickPrintButton(*plan, pmcabtPrint, [this](TqvWTTreeAbsencesTeam &) {
        showMonth(2026, 2);
    });
    ASSERT_TRUE(printed.clicked);
    EXPECT_TRUE(printed.result);
    EXPECT_EQ(printed.optionsAsked, QStringList{QStringLiteral("Absenceplan")});
    EXPECT_EQ(printed.orientation, poLandscape);
    EXPECT_EQ(printed.title, QStringLiteral("Abwesenheiten Februar 2026: 01.02.2026 - 28.02.2026"));
    EXPECT_EQ(printed.pages, 1);
    const QString &t = printed.text;
    const QString row = t.mid(t.indexOf(QStringLiteral("Erika Muster"))).section(u'\n', 0, 0);
    ASSERT_FALSE(row.isEmpty()) << t.toStdString();
    // the totals and Monday to Wednesday: vacation, vacation, half a day
    EXPECT_TRUE(row.contains(QStringLiteral("2,5"))) << row.toStdString();
    const QStringList cells = row.simplified().split(u' ');
    const qsizetype u = cells.indexOf(QStringLiteral("U"));
    ASSERT_GE(u, 0) << row.toStdString();
    EXPECT_EQ(cells.mid(u, 3), (QStringList{QStringLiteral("U"), QStringLiteral("U"), QStringLiteral("U½")})) << t.toStdString();
    // the weekend columns the plan hides are not printed
    EXPECT_FALSE(t.contains(QStringLiteral("Sa\n"))) << t.toStdString();

    plan->SetViewMode(wtabtvmYear);
    plan->SetFilterYear(2026);
    ASSERT_TRUE(plan->Read());
    notifier->messages.clear();
    EXPECT_FALSE(plan->Print(QString(), true));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QString::fromUtf16(kWTAbsencePlanYearPrintNote));
}

} // namespace kl::test
