// The day-totals list's commands that correct days, on each server: ignoring
// errors (one row, every row) with only the ignore right, recalculating a
// year, month, week or day for the command's employees, writing the fixed
// breaks, importing project times, entering a break, and the list hearing a
// saved day total.
#include "wttotals_fixture.h"

#include "wttotaldialog.h"

#include "klitemchanged.h"
#include "kl_sysutils.h"
#include "qvKLRichViewEdit.h"
#include "wtemploymentcheck.h"
#include "wtworkflowrights.h"

#include <QPushButton>

namespace kl::test {

// Runs the list's day commands against a stored March 2026 and checks what each leaves in the
// database and in the list. A test loads rights, stores or stamps days, opens the list with
// openMarch, focuses a row and runs a command by its number; stored and actualOf then read the
// live day total straight from the table, while rowOf and FindByNr give the list's own row.
// Questions go to `asked` and are answered by `answer`, so both must be set before the command.
// Rights have to be loaded before openMarch, and most case tables are ordered, since a later case
// builds on what the earlier ones left.
class WTTotalsDayCommandsDb : public WTTotalsListDb {
protected:
    // The break input answers `breakFrom` to `breakTill` when `answer` is yes.
    void script(TWTStampsUi &ui) override
    {
        // Captures the fixture, not the values: a test can change `answer`, `breakFrom` and
        // `breakTill` after this is installed, and the next input uses what they hold then.
        ui.inputTimeRange = [this](QWidget *, const QString &caption, const QString &from, const QString &till,
                                   TDateTime &fromtime, TDateTime &tilltime) {
            // Caption and both labels join into one entry, so a single string comparison covers
            // the whole dialog. The times are handed out even when `answer` is no, so a cancelled
            // input shows whether the command goes by the return value rather than by the times.
            asked << caption + u'|' + from + u'|' + till;
            fromtime = breakFrom;
            tilltime = breakTill;
            return answer;
        };
    }

    // A list opened now (its visibility follows the rights at opening), March 2026 read.
    void openMarch(const QString &master = kE)
    {
        // The new view replaces the last one, which is destroyed with its rows: a row pointer
        // taken before this call must not be used after it. A failed ASSERT below leaves only this
        // helper, and the test goes on.
        view = std::make_unique<TotalsView>();
        tree().SetMasterUser_Nr(master);
        tree().SetViewMode(wtvmMonth);
        tree().SetFilterYearAndMonth(2026, 3);
        ASSERT_TRUE(tree().Read());
    }

    // The list's day row of the user's day (nullptr: none).
    TWorktimetotalRec *rowOf(const QString &user, TDateTime day)
    {
        // Day numbers are compared, so the time of day in either value does not matter, and user
        // keys match in upper or lower case. The first match is returned.
        for (TWorktimetotalRec *r : days(tree()))
            if (DayNumberOf(r->itemdate) == DayNumberOf(day) && r->user_nr.compare(user, Qt::CaseInsensitive) == 0)
                return r;
        return nullptr;
    }

    // A column of the user's live day total of the day (null: none or NULL).
    QVariant storedValue(const QString &user, TDateTime day, const char *column)
    {
        const StatementLogSection section("fixture");
        // The range is half open: for 02.03. it takes times from 02.03. 00:00 up to but not
        // including 03.03. 00:00. Cancelled totals (`storniert` set) are left out. The column name
        // is pasted into the statement as it stands, so pass only literal column names.
        const auto q = KLDBOpenSQLParams(QStringLiteral("select %1 from worktimetotals where user_nr = :ukey and "
                                                        "storniert is null and fromtime >= %2 and fromtime < %3")
                                             .arg(QLatin1String(column), KLDBDateToSQL(DateOf(day)),
                                                  KLDBDateToSQL(DateOf(day).days() + 1)),
                                         {{QStringLiteral("ukey"), user}}, false, main);
        q->First();
        // No row and a NULL column both give a null QVariant; a caller that must tell them apart
        // needs another check.
        return q->Eof() || q->Fields(0).IsNull() ? QVariant() : q->Fields(0).Value();
    }
    // The same as text (empty: none or NULL).
    QString stored(const QString &user, TDateTime day, const char *column)
    {
        const QVariant v = storedValue(user, day, column);
        return v.isNull() ? QString() : v.toString();
    }
    // A null QVariant converts to 0, so a day without a total reads as 0 hours and not as an
    // error.
    double actualOf(const QString &user, TDateTime day) { return storedValue(user, day, "actualhours").toDouble(); }

    // The user's day stamped from `from` to `till` o'clock and recalculated.
    void stampDay(const QString &user, TDateTime day, int from, int till)
    {
        // DateOf cuts off the time, so any time within `day` will do; `from` and `till` are whole
        // hours, 8 and 16 giving a pair from 08:00 to 16:00.
        storePair(user, DateOf(day) + EncodeTime(from, 0, 0), DateOf(day) + EncodeTime(till, 0, 0));
        ASSERT_FALSE(RecalculateWorktimetotal(user, false, day).isEmpty()) << DateToStr(day).toStdString();
    }

    TDateTime breakFrom, breakTill;
};

// The same steps run first without and then with the ignore right, each time against the error
// count taken at the start. The confirmed month at the end loads no rights of its own: it relies
// on the right and the yes left by the last case, so that case must stay last.
TEST_F(WTTotalsDayCommandsDb, IgnoringErrorsNeedsOnlyTheIgnoreRight)
{
    // E sees F's days too; she may not change them, only ignore their errors when allowed.
    const TDateTime mar2 = wttAt(2026, 3, 2);
    const auto withError = [](WTTotalValues &s) {
        s.flags = {wtwtNotStampedAtAll};
        s.actual = 0;
    };
    // The returned key is the day total's number; it later focuses the row and finds it in the
    // list.
    const QString ownDay = storeTotal(2026, 3, 2, withError);
    const QString otherDay = storeTotal(2026, 3, 3, [&](WTTotalValues &s) {
        withError(s);
        s.user = kF;
    });
    const QString both = kE + u';' + kF;

    struct Case {
        const char *name;
        bool ignoreRight;   // and so the days' errors ignored afterwards
    };
    const Case cases[] = {{"without the ignore right", false}, {"with the ignore right", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<const char16_t *> rights = {kWTRightViewDayTotals, kWTRightDayTotalsAll};
        if (c.ignoreRight)
            rights << kWTRightIgnoreDaytotalErrors;
        loadRights(rights);
        openMarch(both);
        // Taken from the list instead of written as a number, because days without a day total
        // count as errors too. The checks below are relative to it: one less after one row, two
        // less after both stored days.
        const int errors = tree().ErrorCount();
        ASSERT_GE(errors, 2);

        // Command 19 on the other employee's row toggles its flag.
        focus(otherDay);
        // The command is offered in both cases; what the right decides is whether running it
        // changes anything.
        ASSERT_TRUE(tree().CheckVisible(pmcwttSetIgnoreError, QString(), false));
        run(pmcwttSetIgnoreError);
        EXPECT_EQ(!stored(kF, wttAt(2026, 3, 3), "date_ignore_errors").isEmpty(), c.ignoreRight);
        // The name stored is that of the user who ignores, E, although the day belongs to F. The
        // next check wants the same in the list's row without reading the list again.
        EXPECT_EQ(stored(kF, wttAt(2026, 3, 3), "ignoredby_nr").toUpper(), c.ignoreRight ? kE.toUpper() : QString());
        EXPECT_EQ(tree().FindByNr(otherDay)->ignoredby_nr.toUpper(), c.ignoreRight ? kE.toUpper() : QString());
        EXPECT_EQ(tree().ErrorCount(), c.ignoreRight ? errors - 1 : errors);
        run(pmcwttSetIgnoreError);   // and back
        EXPECT_TRUE(stored(kF, wttAt(2026, 3, 3), "date_ignore_errors").isEmpty());
        EXPECT_EQ(tree().ErrorCount(), errors);

        // Every row of the list, after the question.
        asked.clear();
        // First the no: the question may appear but nothing may be written. Only the yes below
        // sets the flags.
        answer = false;
        tree().SetIgnoreErrorForAllItems(true);
        EXPECT_TRUE(stored(kE, mar2, "date_ignore_errors").isEmpty());
        answer = true;
        tree().SetIgnoreErrorForAllItems(true);
        const QString question = QStringLiteral("Fehler ignorieren|Wollen Sie wirklich alle %1 angezeigte Fehler "
                                                "ignorieren?")
                                     .arg(errors);
        // Without the right the question must not even be asked, hence the empty list; with it
        // there are two entries, one for the no and one for the yes.
        EXPECT_EQ(asked, (c.ignoreRight ? QStringList{question, question} : QStringList{}));
        for (const auto &[user, day] : {std::pair{kE, mar2}, std::pair{kF, wttAt(2026, 3, 3)}}) {
            EXPECT_EQ(!stored(user, day, "date_ignore_errors").isEmpty(), c.ignoreRight) << DateToStr(day).toStdString();
            EXPECT_EQ(stored(user, day, "ignoredby_nr").toUpper(), c.ignoreRight ? kE.toUpper() : QString());
        }
        // The two stored days drop out of the count; the list's days without a day total cannot be ignored.
        EXPECT_EQ(tree().ErrorCount(), c.ignoreRight ? errors - 2 : errors);

        // Command 20 clears the stored flag; the row keeps what it shows until read again.
        focus(ownDay);
        run(pmcwttClearIgnoreError);
        EXPECT_TRUE(stored(kE, mar2, "date_ignore_errors").isEmpty());
        EXPECT_EQ(tree().FindByNr(ownDay)->date_ignore_errors.days() != 0, c.ignoreRight);
        // E's day was already cleared by command 20, so this takes back F's. No stored flag is
        // left over for the next case or for the confirmed month below.
        tree().SetIgnoreErrorForAllItems(false);
        EXPECT_TRUE(stored(kF, wttAt(2026, 3, 3), "date_ignore_errors").isEmpty());
    }

    // A day of a confirmed month keeps its errors, from the row and from the whole list.
    const QString march = storeRequest(kE, 2026, 3, 1);
    exec(QStringLiteral("update monthtotalrequests set date_confirmedbyuser = ?, confirmedbyuser_nr = ? where "
                        "monthtotalrequest_nr = ?"),
         {wtLocal(2026, 3, 9, 9), kE, march});
    // Only E's day is tied to the confirmed request. F's day stays outside it and serves as the
    // counter-check for the whole-list command.
    exec(QStringLiteral("update worktimetotals set monthtotalrequest_nr = ? where worktimetotal_nr = ?"),
         {march, ownDay});
    openMarch(both);
    focus(ownDay);
    told.clear();
    run(pmcwttSetIgnoreError);
    EXPECT_TRUE(stored(kE, mar2, "date_ignore_errors").isEmpty());
    tree().SetIgnoreErrorForAllItems(true);
    EXPECT_TRUE(stored(kE, mar2, "date_ignore_errors").isEmpty());
    // F's flag is set by the very call that left E's alone, which proves that the command ran and
    // passed over just the confirmed day.
    EXPECT_FALSE(stored(kF, wttAt(2026, 3, 3), "date_ignore_errors").isEmpty());
}

// Shows which days a command touched by spoiling them first: the computed hours are noted, all
// live totals are set to 0.25, the command runs, and the days back at their noted hours are the
// recalculated ones.
TEST_F(WTTotalsDayCommandsDb, RecalculationCoversTheCommandsDaysAndEmployees)
{
    // Seen from the focused Monday 09.03., each date falls into one wider period: 10.03. into the
    // same week, 02.03. only into the same month, 02.02. only into the same year.
    const TDateTime feb2 = wttAt(2026, 2, 2), mar2 = wttAt(2026, 3, 2), mar9 = wttAt(2026, 3, 9),
                    mar10 = wttAt(2026, 3, 10);
    stampDay(kE, feb2, 8, 16);
    stampDay(kE, mar2, 8, 16);
    stampDay(kE, mar10, 7, 9);
    stampDay(kF, mar9, 8, 16);
    // E's 09.03. is not stamped above; its total is already there. The order here is also the
    // order of the result, so the `days` of the cases must be listed the same way.
    const std::vector<std::pair<QString, TDateTime>> stampedDays = {{kE, feb2}, {kE, mar2}, {kE, mar9},
                                                                     {kE, mar10}, {kF, mar9}};
    std::vector<double> computed;
    for (const auto &[user, day] : stampedDays)
        computed.push_back(actualOf(user, day));
    // Every stored day made wrong: a recalculated one shows its computed hours again.
    const auto spoil = [&] {
        exec(QStringLiteral("update worktimetotals set actualhours = 0.25 where storniert is null"));
    };
    const auto recalculated = [&] {
        QStringList out;
        for (size_t i = 0; i < stampedDays.size(); ++i) {
            const double now = actualOf(stampedDays[i].first, stampedDays[i].second);
            // A day must hold either its computed hours or still 0.25. Any third value fails at
            // once instead of passing as untouched.
            if (qAbs(now - computed[i]) < 1e-6)
                out << (stampedDays[i].first == kE ? QStringLiteral("E ") : QStringLiteral("F ")) +
                           DateToStr(stampedDays[i].second);
            else
                EXPECT_NEAR(now, 0.25, 1e-6);
        }
        return out;
    };
    // Guards the method itself: a day computed as 0.25 could not be told from a spoiled one, and a
    // missing total would read as 0.
    for (double h : computed)
        ASSERT_GT(h, 0.25);

    struct Case {
        const char *name;
        int command;
        QString master;
        bool editRight;
        bool yes;
        QStringList days;   // recalculated
        QStringList asked;
    };
    const QString question = QStringLiteral("Tagessummen neu berechnen|Wollen Sie wirklich die Tagessummen für 2 "
                                            "Mitarbeiter neu berechnen?");
    const QString both = kE + u';' + kF;
    // The first four cases widen the period for E alone, who needs no edit right for her own days
    // and gets no question. The last three repeat the day command for two employees: a no changes
    // nothing, and a yes reaches F's day only with the edit right.
    const Case cases[] = {
        {"day", pmcwttRecalcDay, kE, false, true, {QStringLiteral("E 09.03.2026")}, {}},
        {"week", pmcwttRecalcWeek, kE, false, true, {QStringLiteral("E 09.03.2026"), QStringLiteral("E 10.03.2026")},
         {}},
        {"month",
         pmcwttRecalcMonth,
         kE,
         false,
         true,
         {QStringLiteral("E 02.03.2026"), QStringLiteral("E 09.03.2026"), QStringLiteral("E 10.03.2026")},
         {}},
        {"year",
         pmcwttRecalcYear,
         kE,
         false,
         true,
         {QStringLiteral("E 02.02.2026"), QStringLiteral("E 02.03.2026"), QStringLiteral("E 09.03.2026"),
          QStringLiteral("E 10.03.2026")},
         {}},
        {"two employees, answered no", pmcwttRecalcDay, both, true, false, {}, {question}},
        {"two employees, only her own without the edit right", pmcwttRecalcDay, both, false, true,
         {QStringLiteral("E 09.03.2026")}, {question}},
        {"two employees with the edit right", pmcwttRecalcDay, both, true, true,
         {QStringLiteral("E 09.03.2026"), QStringLiteral("F 09.03.2026")}, {question}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<const char16_t *> rights = {kWTRightViewDayTotals, kWTRightDayTotalsAll};
        if (c.editRight)
            rights << kWTRightEditDayTotals;
        loadRights(rights);
        openMarch(c.master);
        focus(rowOf(kE, mar9)->worktimetotal_nr);
        // Needed in each pass, since the case before has put some of the days right again.
        spoil();
        asked.clear();
        answer = c.yes;
        run(c.command);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(recalculated(), c.days);
        // A recalculation reads the list again: it shows what is stored now.
        if (!c.days.isEmpty()) {
            EXPECT_NEAR(rowOf(kE, mar9)->actualhours, actualOf(kE, mar9), 1e-6);
        }
    }
}

// Runs the command first under a model with breaks by rule, where it must be hidden and write
// nothing even when run directly, then under fixed breaks. Nothing sets the model back, so the
// fixed case has to come last.
TEST_F(WTTotalsDayCommandsDb, FixedBreaksAreWrittenOnlyForAModelWithFixedBreaks)
{
    grantTotals({wttRight(kWTRightEditDayTotals)});
    const TDateTime mar2 = wttAt(2026, 3, 2);
    stampDay(kE, mar2, 8, 16);
    // E keeps work times (the breaks are written for such employees only).
    exec(QStringLiteral("update users set accessmode = 0 where user_nr = ?"), {kE});
    // A time of day is stored as a date-time on 30.12.1899, day zero of TDateTime, so that 12:00
    // is the plain value 0.5.
    const auto breakTime = [](int h, int m) { return KLDBDateTimeToSQL(EncodeDate(1899, 12, 30) + EncodeTime(h, m, 0)); };
    struct Case {
        const char *name;
        bool fixedBreaks;
    };
    const Case cases[] = {{"breaks by rule", false}, {"fixed breaks 12:00 to 12:30", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fixedBreaks) {
            // The times go into all model days, but the break mode below is switched for one model
            // week only.
            exec(QStringLiteral("update workmodeldays set fixedbreak1_from = %1, fixedbreak1_till = %2")
                     .arg(breakTime(12, 0), breakTime(12, 30)));
            exec(QStringLiteral("update workmodelweeks set breakmode = %1 where workmodelweek_nr = ?")
                     .arg(int(wtbmFixBreak)),
                 {kWeek40});
            // The updates above bypass the program, so the rules it holds in memory must be loaded
            // again before the list is opened.
            ASSERT_TRUE(ReloadWTRuleCaches(true, true, main));
        }
        openMarch();
        focus(rowOf(kE, mar2)->worktimetotal_nr);
        EXPECT_EQ(tree().CheckVisible(pmcwttWriteFixedBreaksToDatabase, QString(), false), c.fixedBreaks);
        run(pmcwttWriteFixedBreaksToDatabase);
        // A break begins with an In stamp of the pause kind at 12:00 and ends with an Out stamp at
        // 12:30.
        EXPECT_EQ(!stampAt(wttAt(2026, 3, 2, 12, 0), wtstIn, wtsmPause).isEmpty(), c.fixedBreaks);
        EXPECT_EQ(!stampAt(wttAt(2026, 3, 2, 12, 30), wtstOut, wtsmPause).isEmpty(), c.fixedBreaks);
    }
}

// The case that imports comes last: its stamps are not removed, and the two before it need 02.03.
// still empty.
TEST_F(WTTotalsDayCommandsDb, ProjectTimesAreImportedIntoEmptyDays)
{
    grantTotals({wttRight(kWTRightImportProjecttimes)});
    const QString project = QStringLiteral("{E7000000-0000-4000-8000-000000000001}");
    exec(QStringLiteral("insert into projects (project_nr, projectname) values (?, 'Projekt')"), {project});
    const TDateTime mar2 = wttAt(2026, 3, 2);
    const QString caption = QStringLiteral("Projektzeiten einlesen");
    struct Case {
        const char *name;
        bool projectTime;   // a project time on 02.03. 08:00 to 12:00
        bool yes;
        QStringList told;
        bool imported;
    };
    const Case cases[] = {
        {"answered no", true, false, {}, false},
        {"no project times", false, true,
         {caption + QStringLiteral("|Es wurden keine Zeiten im gewünschten Zeitraum gefunden.")}, false},
        {"one day", true, true, {caption + QStringLiteral("|Es wurden für 1 offene Tage Projektzeiten eingelesen.")},
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before inserted, so that `projectTime` alone decides whether there
        // is something to import.
        exec(QStringLiteral("delete from times"));
        if (c.projectTime)
            exec(QStringLiteral("insert into times (times_nr, project_nr, user_nr, itemdate, fromtime, tilltime) "
                                "values (?, ?, ?, ?, ?, ?)"),
                 {NewGuidString(), project, kE, wtLocal(2026, 3, 2), wtLocal(2026, 3, 2, 8), wtLocal(2026, 3, 2, 12)});
        openMarch();
        // This test stores no day total for 02.03., yet the list must show a row for it: such
        // empty days are what the import fills.
        ASSERT_NE(rowOf(kE, mar2), nullptr);
        ASSERT_TRUE(tree().CheckEnabled(pmcwttImportProjecttimes, QString()));
        // Read before the command, as an import fills a day. The question names all empty days,
        // while the closing message counts only those filled, here 1.
        const int empty = tree().CountEmptyDays();
        ASSERT_GT(empty, 0);
        asked.clear();
        told.clear();
        answer = c.yes;
        run(pmcwttImportProjecttimes);
        // Expected in all three cases, also when no project time exists: the question comes before
        // the search for times.
        EXPECT_EQ(asked, QStringList{caption + QStringLiteral("|Wollen Sie die fehlende Arbeitszeiten für %1 Tage aus "
                                                              "den Projektzeitstempeln einlesen?\r\n\r\n(Arbeitstage "
                                                              "an den bereits Arbeitszeiten erfasst wurden, werden "
                                                              "ignoriert)")
                                                   .arg(empty)});
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(!stampAt(wttAt(2026, 3, 2, 8), wtstIn).isEmpty(), c.imported);
        // Read again only after an import: the row shows the new hours.
        ASSERT_NE(rowOf(kE, mar2), nullptr);
        EXPECT_EQ(rowOf(kE, mar2)->actualhours > 0, c.imported);
    }
}

// The cancelled input runs first because a written break would stay. `before` is measured once and
// holds for both passes: unchanged hours after the cancel, fewer after the break.
TEST_F(WTTotalsDayCommandsDb, BreakEntryOnTheRow)
{
    grantTotals({wttRight(kWTRightCreate)});
    const TDateTime mar2 = wttAt(2026, 3, 2);
    stampDay(kE, mar2, 8, 16);
    openMarch();
    breakFrom = EncodeTime(12, 0, 0);
    breakTill = EncodeTime(12, 45, 0);
    const double before = actualOf(kE, mar2);
    struct Case {
        const char *name;
        bool ok;
    };
    for (const Case &c : {Case{"input cancelled", false}, Case{"12:00 to 12:45", true}}) {
        SCOPED_TRACE(c.name);
        focus(rowOf(kE, mar2)->worktimetotal_nr);
        ASSERT_TRUE(tree().CheckEnabled(pmcwttNewBreak, QString()));
        asked.clear();
        answer = c.ok;
        run(pmcwttNewBreak);
        EXPECT_EQ(asked, QStringList{QStringLiteral("Pause nachtragen (02.03.2026)|Anfang|Ende")});
        EXPECT_EQ(!stampAt(wttAt(2026, 3, 2, 12, 0), wtstIn, wtsmPause).isEmpty(), c.ok);
        EXPECT_EQ(!stampAt(wttAt(2026, 3, 2, 12, 45), wtstOut, wtsmPause).isEmpty(), c.ok);
        // The day is recalculated and the list read again.
        EXPECT_EQ(actualOf(kE, mar2) < before, c.ok);
        EXPECT_NEAR(rowOf(kE, mar2)->actualhours, actualOf(kE, mar2), 1e-6);
    }
}

TEST_F(WTTotalsDayCommandsDb, ASavedDayTotalIsReadAgainByTheList)
{
    grantTotals({wttRight(kWTRightEditDayTotals), wttRight(kWTRightEditAbsences)});
    openMarch();
    // The form below is loaded with this key, and the row is looked up by it again after saving.
    const QString day = total(wttAt(2026, 3, 9)).key;
    ASSERT_NE(tree().FindByNr(day), nullptr);
    // The list as a form shows it: registered for the broadcasts, on screen.
    auto registry = std::make_shared<TKLItemChangedRegistry>();
    ScopedKLItemChangedHost host(registry);
    // The registry wants a shared pointer, but the view owns the tree. The empty deleter keeps the
    // registry from deleting it a second time.
    registry->addForm()->addComponent(std::shared_ptr<TKLItemChangedReceiver>(&tree(), [](TKLItemChangedReceiver *) {}));
    view->host.show();

    TfrmWorktimetotalEditWT form(nullptr);
    ASSERT_TRUE(form.LoadObject(day));
    form.show();
    form.edComment->setPlainText(QStringLiteral("Kundentermin Köln"));
    // A click on a disabled button does nothing, so without this check a form that missed the
    // change would only show up later as an old comment.
    ASSERT_TRUE(form.btnOk->isEnabled());
    form.btnOk->click();
    ASSERT_EQ(total(wttAt(2026, 3, 9)).key, day);
    // The test itself never calls Read after saving, so the new comment can have reached this row
    // only through the broadcast. The umlaut also has to survive the way through the database.
    const TWorktimetotalRec *rec = tree().FindByNr(day);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->comment, QStringLiteral("Kundentermin Köln"));
}

} // namespace kl::test
