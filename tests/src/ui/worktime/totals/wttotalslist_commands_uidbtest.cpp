// The day-totals list's commands on a test database: the month workflow from the
// list (confirm, revoke, self-approval refused, rejection with and without a
// reason), deleting through the dispatcher enabled by the focused row, the
// absence command with its overwrite question and the absence menu from the
// cache.
#include "wttotals_fixture.h"

#include "wttotalscommands.h"

#include "guidkeys.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "usernames.h"
#include "wtabsences.h"
#include "wtemploymentcheck.h"
#include "wtstampbooking.h"

#include "kl_treemenus.h"

#include <QMenu>
#include <QSet>

namespace kl::test {

namespace {

// Upper case matters: the menu test compares this key case-sensitively with keys it has converted
// to upper case.
const QString kCommandsUrlaub = QStringLiteral("{3BA9E55A-04F6-41FC-9304-6EFBD6362904}");
// Upper case here too, otherwise the check that the holiday is absent from the menu would pass
// without testing anything.
const QString kCommandsFeiertag = QStringLiteral("{66E368F4-416A-4996-86DA-DBF5831E71AB}");

} // namespace

// Fixture that switches the month approval workflow on for each test and puts the system settings
// back afterwards. Input is scripted: tests set `answer`, `reason` and the notifier's answers
// before running a command, then compare what was collected in `asked` and `told`.
class WTTotalsCommandsDb : public WTTotalsListDb {
protected:
    void SetUp() override
    {
        WTTotalsListDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        TSysConfiguration *sys = KLSysConfiguration();
        ASSERT_NE(sys, nullptr);
        // The values must stand in the order of the members of `saved`, and must be taken before
        // the assignments below overwrite them.
        saved = {sys->WTMonthEndClosingMode, sys->WTUseApprovementWorkflow, sys->WTUserHasToConfirmTimes,
                 sys->WTSupervisorHasToApproveTimes};
        sys->WTMonthEndClosingMode = wtmecmManual;
        sys->WTUseApprovementWorkflow = true;
        sys->WTUserHasToConfirmTimes = true;
        sys->WTSupervisorHasToApproveTimes = true;
    }
    void TearDown() override
    {
        // The list goes first, while the workflow settings it was used with are still in force.
        view.reset();
        port.reset();
        // The configuration is shared beyond this fixture, so changed settings would leak into
        // later tests.
        if (TSysConfiguration *sys = KLSysConfiguration()) {
            sys->WTMonthEndClosingMode = saved.mode;
            sys->WTUseApprovementWorkflow = saved.workflow;
            sys->WTUserHasToConfirmTimes = saved.confirm;
            sys->WTSupervisorHasToApproveTimes = saved.approve;
        }
        WTTotalsListDb::TearDown();
    }

    // The reason input answers `reason`; an empty one cancels.
    void script(TWTStampsUi &ui) override
    {
        ui.inputMemo = [this](QWidget *, const QString &caption, const QString &label, QString &text, int, int) {
            // Recorded in the same list as the yes/no questions, so a test can check both the
            // wording and the order of everything asked.
            asked << caption + u'|' + label;
            text = reason;
            // A false result means the input was cancelled, which is how an empty `reason` plays
            // the cancel button.
            return !reason.isEmpty();
        };
    }

    // The approval state of E's live request of February 2026 (-1: none).
    int februaryState()
    {
        const StatementLogSection section("fixture");
        const auto q = KLDBOpenSQLParams(QStringLiteral("select approvalstate from monthtotalrequests where user_nr = "
                                                        ":ukey and {id year} = 2026 and {id month} = 2 and storniert "
                                                        "is null"),
                                         {{QStringLiteral("ukey"), kE}}, false, main);
        q->First();
        // With -1 for no row, a missing request can be told apart from an existing one in state 0.
        return q->Eof() ? -1 : q->Fields(0).AsInteger();
    }

    // E's month view of February 2026 with two stored days, the first focused.
    void readFebruary()
    {
        tree().SetViewMode(wtvmMonth);
        tree().SetFilterYearAndMonth(2026, 2);
        ASSERT_TRUE(tree().Read());
        const std::vector<TWorktimetotalRec *> rows = days(tree());
        ASSERT_FALSE(rows.empty());
        // Focuses the first day only when reading has left no row focused, so a focus set by the
        // list itself is kept.
        if (!tree().SelectedData())
            focus(rows.front()->worktimetotal_nr);
    }

    // Settings found by SetUp, written back by TearDown.
    struct {
        TWTMonthEndClosingMode mode;
        bool workflow, confirm, approve;
    } saved{};
    // Answer of the scripted reason input; empty by default, so a test that sets nothing cancels.
    QString reason;
};

// Walks one month through the states 1, 0 and 1 again, then tries the approval that must leave it
// at 1.
TEST_F(WTTotalsCommandsDb, ConfirmRevokeAndSelfApprovalFromTheList)
{
    // Every right of the commands 0 and 3 as well, so that only the month locks them.
    grantTotals({wttRight(kWTRightMonthConfirmOwnTimes), wttRight(kWTRightMonthApproveTimes), wttRight(kWTRightCreate),
                 wttRight(kWTRightEnterOthers), wttRight(kWTRightDelete), wttRight(kWTRightDeleteOthers),
                 wttRight(kWTRightDeleteDayTotals)});
    storeTotal(2026, 2, 2);
    // A second day shows that the confirmation locks the whole month and not just the focused row.
    storeTotal(2026, 2, 3);
    readFebruary();
    EXPECT_TRUE(tree().CheckVisible(pmcwttConfirmTimes, QString(), false));
    EXPECT_TRUE(tree().CheckEnabled(pmcwttConfirmTimes, QString()));
    // New and delete have to be enabled beforehand, otherwise the disabled checks after confirming
    // would prove nothing.
    EXPECT_TRUE(tree().CheckEnabled(pmcwttNew, QString()));
    EXPECT_TRUE(tree().CheckEnabled(pmcwttDelete, QString()));

    // Confirm: the procedure asks through the notifier.
    notifier->answers = {mrYes};
    // The answers must be queued before the command runs, since it asks while running.
    run(pmcwttConfirmTimes);
    ASSERT_EQ(februaryState(), 1) << notifier->texts().join(u'\n').toStdString();
    // Fetched after the command and without another Read() in the test, so the new state must have
    // reached the row through the command itself.
    const TWorktimetotalRec *rec = tree().SelectedData();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->mtr_approvalstate, wtwtasConfirmed);
    EXPECT_EQ(GetApprovalstateText(rec->mtr_approvalstate), QStringLiteral("Bestätigt"));
    // Enabling follows the focused row, so each day is focused in turn before it is checked.
    for (TWorktimetotalRec *day : days(tree())) {
        focus(day->worktimetotal_nr);
        EXPECT_FALSE(tree().CheckEnabled(pmcwttNew, QString())) << DateToStr(day->itemdate).toStdString();
        EXPECT_FALSE(tree().CheckEnabled(pmcwttDelete, QString())) << DateToStr(day->itemdate).toStdString();
    }

    // Revoking the confirmation asks first; a no changes nothing.
    const QString question = QStringLiteral("Bestätigung zurückziehen|Bestätigung für Mitarbeiter \"%1\" für Februar "
                                            "2026 zurückziehen?")
                                 .arg(KLGetUsername(kE));
    ASSERT_TRUE(tree().CheckVisible(pmcwttDeleteConfirmation, QString(), false));
    answer = false;
    run(pmcwttDeleteConfirmation);
    // The exact comparison also shows that confirming put nothing into `asked`; its question went
    // through the notifier.
    EXPECT_EQ(asked, QStringList{question});
    EXPECT_EQ(februaryState(), 1);
    answer = true;
    run(pmcwttDeleteConfirmation);
    // State 0 and not -1: the request stays in the table as a live one and only loses its
    // confirmation.
    EXPECT_EQ(februaryState(), 0);

    // Confirmed again, E may not approve her own month.
    notifier->answers = {mrYes};
    run(pmcwttConfirmTimes);
    ASSERT_EQ(februaryState(), 1);
    // The command is enabled for her own month; the refusal comes only when it runs.
    ASSERT_TRUE(tree().CheckEnabled(pmcwttApproveTimes, QString()));
    // Yes answers are waiting, so an unchanged state cannot be blamed on a question answered no.
    notifier->answers = {mrYes, mrYes};
    run(pmcwttApproveTimes);
    EXPECT_EQ(februaryState(), 1);
}

// Runs the rejection three times on the same request as a supervisor, each time getting one step
// further: stopped at the question, stopped at the reason, carried out.
TEST_F(WTTotalsCommandsDb, RejectionAsksForAReasonAndCancellingLeavesTheMonth)
{
    storeTotal(2026, 2, 2);
    // Stored in state 1, the state the first two cases must leave untouched.
    const QString request = storeRequest(kE, 2026, 2, 1);
    // Adds the date and user of the confirmation, so the row looks like a month E confirmed
    // herself.
    exec(QStringLiteral("update monthtotalrequests set date_confirmedbyuser = ?, confirmedbyuser_nr = ? where "
                        "monthtotalrequest_nr = ?"),
         {wtLocal(2026, 3, 2, 9), kE, request});
    // Ties the stored day to the request. The update covers all of E's totals, which is fine here
    // because only one exists.
    exec(QStringLiteral("update worktimetotals set monthtotalrequest_nr = ? where user_nr = ?"), {request, kE});
    // The supervisor: approves, sees every employee.
    signIn(kApprover, false);
    loadRights({kWTRightViewDayTotals, kWTRightMonthApproveTimes, kWTRightDayTotalsAll});
    // A list opened by the supervisor (its visibility follows the rights at opening).
    view = std::make_unique<TotalsView>();
    // The new list has neither mode, filter nor rows yet, so February is set and read again.
    readFebruary();
    ASSERT_TRUE(tree().CheckVisible(pmcwttRejectTimes, QString(), false));
    ASSERT_TRUE(tree().CheckEnabled(pmcwttRejectTimes, QString()));
    const QString question =
        QStringLiteral("Zeiten ablehnen|Zeiten für Mitarbeiter \"%1\" für Februar 2026 ablehnen?").arg(KLGetUsername(kE));
    struct Case {
        const char *name;
        bool yes;
        QString reason;
        QStringList asked;
        int state;
    };
    // The order matters because all cases share one request: the first two leave it at 1, and only
    // the last moves it to 4. The first case has a usable reason ready, so only the no can have
    // stopped it.
    const Case cases[] = {
        {"question answered no", false, QStringLiteral("egal"), {question}, 1},
        {"reason cancelled", true, QString(), {question, QStringLiteral("Ablehnungsgrund|Kommentar")}, 1},
        {"reason given", true, QStringLiteral("Urlaub fehlt"), {question, QStringLiteral("Ablehnungsgrund|Kommentar")}, 4},
    };
    for (const Case &c : cases) {
        // The expected lists hold the questions of one case alone, so those of the previous case
        // must go.
        asked.clear();
        answer = c.yes;
        reason = c.reason;
        run(pmcwttRejectTimes);
        EXPECT_EQ(asked, c.asked) << c.name;
        EXPECT_EQ(februaryState(), c.state) << c.name;
    }
    // The reason typed in must arrive in the request word for word, and in one request only.
    EXPECT_EQ(count(QStringLiteral("select count(*) from monthtotalrequests where rejectioncomment = 'Urlaub fehlt'")),
              1);
}

// Uses one list with four kinds of day: one in a confirmed month, two with stamps, one on vacation
// and one holiday. Each command gets a selection mixing rows it may change with one it must leave
// alone.
TEST_F(WTTotalsCommandsDb, DeleteFollowsTheFocusedRowAndAbsencesAskBeforeOverwriting)
{
    grantTotals({wttRight(kWTRightDeleteDayTotals), wttRight(kWTRightDelete), wttRight(kWTRightEditDayTotals),
                 wttRight(kWTRightEditAbsences)});
    const QString february = storeRequest(kE, 2026, 2, 1);
    exec(QStringLiteral("update monthtotalrequests set date_confirmedbyuser = ?, confirmedbyuser_nr = ? where "
                        "monthtotalrequest_nr = ?"),
         {wtLocal(2026, 3, 2, 9), kE, february});
    // Belongs to the confirmed February request, which makes it the day that must survive the
    // deletion.
    const QString feb26 = storeTotal(2026, 2, 26, [&](WTTotalValues &s) { s.request = february; });
    storePair(kE, wtAt(3, 2, 8), wtAt(3, 2, 16));
    storePair(kE, wtAt(3, 3, 8), wtAt(3, 3, 16));
    ASSERT_FALSE(SetAbsenceDay(kE, kCommandsUrlaub, QString(), wtAt(3, 4)).isEmpty());
    ASSERT_FALSE(SetAbsenceDay(kE, kCommandsFeiertag, QString(), wtAt(3, 5)).isEmpty());
    // Stamps and absences alone do not give the list its rows here; recalculating stores the
    // totals for 2 to 5 March, whose keys are looked up next.
    for (int d = 2; d <= 5; ++d)
        ASSERT_FALSE(RecalculateWorktimetotal(kE, false, wtAt(3, d)).isEmpty()) << d;
    const QString mar2 = total(wtAt(3, 2)).key, mar3 = total(wtAt(3, 3)).key;
    const QString mar4 = total(wtAt(3, 4)).key, mar5 = total(wtAt(3, 5)).key;

    // The year view puts the February day and the March days into one list, so they can be
    // selected together.
    tree().SetViewMode(wtvmYear);
    tree().SetFilterYear(2026);
    ASSERT_TRUE(tree().Read());

    // Absence "Krank" over a vacation day asks; the holiday is never changed.
    focus(mar5);
    // The steps end with the vacation day focused and the holiday selected beside it. The command
    // thus starts from a row that allows it and meets the holiday while running.
    tree().SetSelected(tree().FindByNr(mar4)->node, true);
    focus(mar4);
    tree().SetSelected(tree().FindByNr(mar5)->node, true);
    ASSERT_TRUE(tree().CheckEnabled(pmcwttSetAbsencetype, QString()));
    run(pmcwttSetAbsencetype, kAbsenceKrank);
    // Two rows are selected but only one question comes: the holiday is passed over without
    // asking.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first(), QStringLiteral("Abwesenheit überschreiben|Für den 04.03.2026 ist bereits die Abwesenheit "
                                            "\"Urlaub\" gesetzt.\r\n\r\nWollen Sie diese wirklich mit \"Krank\" "
                                            "überschreiben?"));
    // Keys are compared in upper case, because the case of their letters may differ between
    // sources.
    EXPECT_EQ(GetAbsenceTypeAt(kE, wtAt(3, 4)).toUpper(), kAbsenceKrank.toUpper());
    EXPECT_EQ(GetAbsenceTypeAt(kE, wtAt(3, 5)).toUpper(), kCommandsFeiertag.toUpper());
    // The stored day total must carry the new type too, not just the absence itself.
    EXPECT_EQ(total(wtAt(3, 4)).absencetype.toUpper(), kAbsenceKrank.toUpper());

    // Deleting is enabled by the focused row: not on a day of the confirmed month.
    focus(feb26);
    EXPECT_FALSE(tree().CheckEnabled(pmcwttDelete, QString()));
    // Drops the rows left from the absence command; otherwise the question below would count more
    // than three.
    tree().ClearSelection();
    for (const QString &k : {feb26, mar2, mar3})
        tree().SetSelected(tree().FindByNr(k)->node, true);
    // Moves the focus to a deletable row while the three rows stay selected, as the count in the
    // question confirms.
    tree().SetFocusedNode(tree().FindByNr(mar3)->node);
    ASSERT_TRUE(tree().CheckEnabled(pmcwttDelete, QString()));
    asked.clear();
    run(pmcwttDelete);
    // The question counts the selected rows, including the February day that is then refused.
    EXPECT_EQ(asked, QStringList{QStringLiteral("Tagesumme löschen|Wollen Sie die 3 Tagessummen wirklich löschen?")});
    EXPECT_TRUE(cancelled(mar2));
    EXPECT_TRUE(cancelled(mar3));
    EXPECT_FALSE(cancelled(feb26));
    // Was not selected, so it must remain.
    EXPECT_FALSE(cancelled(mar4));
    // One message names the refused day, while the other two are deleted all the same.
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().contains(QStringLiteral("26.02.2026"))) << told.first().toStdString();
}

// Reduces the menu to a list of keys and separators and checks it block by block: fixed head,
// other types, special leave, short-time work.
TEST_F(WTTotalsCommandsDb, AbsenceMenuFromTheCache)
{
    ASSERT_NE(gAbsencetypeCache, nullptr);
    // The key passed in is the day's current absence type, which decides the checked entry.
    const std::vector<TWTAbsenceMenuItem> items = WTTotalsAbsenceMenuFromCache(kCommandsUrlaub);
    QStringList shape;   // "-" for a separator, else the key
    for (const TWTAbsenceMenuItem &i : items) {
        shape << (i.separator ? QStringLiteral("-") : i.absencetype_nr.toUpper());
        // Entries without a real key are left out here, since there is no name or shortcut to
        // build the caption from.
        if (!i.separator && IsGUIDSet(i.absencetype_nr)) {
            EXPECT_EQ(i.caption, GetAbsenceTypeName(i.absencetype_nr) + QStringLiteral(" (") +
                                     GetAbsenceTypeShortcut(i.absencetype_nr) + u')');
        }
        // Exactly the entry of the current type may be checked, and a separator may not.
        EXPECT_EQ(i.checked, !i.separator && i.absencetype_nr.compare(kCommandsUrlaub, Qt::CaseInsensitive) == 0);
    }
    // Nine places in fixed order: one entry, a separator, six types and another separator. The
    // other types therefore start at index 9.
    const QStringList head = {QStringLiteral("{11111111-1111-1111-1111-111111111111}"),
                              QStringLiteral("-"),
                              kAbsenceKrank,
                              kCommandsUrlaub,
                              QStringLiteral("{811B6F7B-0F61-46D5-BD37-0757B074158D}"),
                              QStringLiteral("{955E8454-3739-45C6-BF75-4190D72727DE}"),
                              QStringLiteral("{9E81543D-99E0-4294-B405-86635B0A40CE}"),
                              QStringLiteral("{523808B2-78C4-4231-84C7-90BCB97CE460}"),
                              QStringLiteral("-")};
    // Anything after the head must exist before the blocks behind it are cut out.
    ASSERT_GT(shape.size(), head.size());
    EXPECT_EQ(shape.mid(0, head.size()), head);
    // The blocks after the others: special leave, then short-time work, in cache order.
    const int last = int(shape.lastIndexOf(QStringLiteral("-")));
    // The search starts one place before the last separator, otherwise it would find that same one
    // again.
    const int beforeLast = int(shape.lastIndexOf(QStringLiteral("-"), last - 1));
    const QSet<QString> special = {QStringLiteral("{21C18076-BB3F-4D5F-9383-53165466D42D}"),
                                   QStringLiteral("{F47F226C-E252-4E88-9C41-0E3D1B6EB36A}"),
                                   QStringLiteral("{16736561-3BFB-4099-A7CE-A55D8390BCE5}"),
                                   QStringLiteral("{32F250D4-8FC3-428E-806C-21C46468A274}")};
    const QSet<QString> shortwork = {QStringLiteral("{2DB225FD-085E-4839-9209-EC6F66BFAEDE}"),
                                     QStringLiteral("{A6626150-876C-4C11-A0E4-CE743861738C}")};
    // Takes what lies between the two separators without including them: with separators at 20 and
    // 25 these are the four entries 21 to 24.
    const QStringList specialBlock = shape.mid(beforeLast + 1, last - beforeLast - 1);
    const QStringList shortBlock = shape.mid(last + 1);
    // Compared as sets, so a changed order within the block does not fail the test, but a missing
    // or additional type does.
    EXPECT_EQ(QSet<QString>(specialBlock.begin(), specialBlock.end()), special) << shape.join(u' ').toStdString();
    EXPECT_EQ(QSet<QString>(shortBlock.begin(), shortBlock.end()), shortwork) << shape.join(u' ').toStdString();
    // The others: none of the listed types, the holidays or "Unbekannt".
    const QStringList others = shape.mid(head.size(), beforeLast - head.size());
    // The head contains "-", so a stray separator among these entries would fail the first check
    // as well.
    for (const QString &k : others) {
        EXPECT_FALSE(head.contains(k) || special.contains(k) || shortwork.contains(k)) << k.toStdString();
        EXPECT_NE(k, kCommandsFeiertag);
        EXPECT_NE(k, QStringLiteral("{FC823FBE-D2B1-4FEF-AC60-8F150A11760C}"));
    }
}

} // namespace kl::test

namespace kl::test {

namespace {

// The visible entries of the menu's top level (separators as "-"), captions
// without their key texts.
QStringList visibleEntries(const QMenu &menu)
{
    QStringList out;
    for (QAction *a : menu.actions()) {
        // Entries that do not apply are hidden rather than removed, so the actions alone do not
        // show what the user sees.
        if (!a->isVisible())
            continue;
        // Cuts the text at the tab before the shortcut. The "&" of the access key stays, which is
        // why the test expects "&Bearbeiten".
        out << (a->isSeparator() ? QStringLiteral("-") : a->text().section(u'\t', 0, 0));
    }
    return out;
}

} // namespace

// Opens the menu on an open day, a holiday and a day of a confirmed month, and then over the
// absence cell, where it turns into a list of absence types.
TEST_F(WTTotalsCommandsDb, ContextMenuFollowsColumnRowAndMonth)
{
    grantTotals({wttRight(kWTRightEditDayTotals), wttRight(kWTRightEditAbsences),
                 wttRight(kWTRightIgnoreDaytotalErrors), wttRight(kWTRightCreate),
                 wttRight(kWTRightMonthConfirmOwnTimes)});
    const QString february = storeRequest(kE, 2026, 2, 1);
    exec(QStringLiteral("update monthtotalrequests set date_confirmedbyuser = ?, confirmedbyuser_nr = ? where "
                        "monthtotalrequest_nr = ?"),
         {wtLocal(2026, 3, 2, 9), kE, february});
    const QString feb26 = storeTotal(2026, 2, 26, [&](WTTotalValues &s) {
        s.request = february;
        // The same flag as the open day below, so the missing "Fehler ignorieren" on this row is
        // due to the confirmed month and not to a day without errors.
        s.flags = {16};
    });
    const QString mar2 = storeTotal(2026, 3, 2, [](WTTotalValues &s) {
        s.flags = {16};   // not stamped at all
        s.actual = 0;
    });
    // The holiday needs the absence first and the recalculation second, so that the day total
    // picks it up.
    ASSERT_FALSE(SetAbsenceDay(kE, kCommandsFeiertag, QString(), wtAt(3, 5)).isEmpty());
    ASSERT_FALSE(RecalculateWorktimetotal(kE, false, wtAt(3, 5)).isEmpty());
    const QString mar5 = total(wtAt(3, 5)).key;
    tree().SetViewMode(wtvmYear);
    tree().SetFilterYear(2026);
    ASSERT_TRUE(tree().Read());

    struct Case {
        const char *name;
        QString row;
        int column;
        // Only these entries are looked for; others may appear without failing the case.
        QStringList present, absent;
    };
    const QString come = QStringLiteral("Nachtrag Kommt"), absence = QStringLiteral("Abwesenheit setzen"),
                  ignore = QStringLiteral("Fehler ignorieren"), day = QStringLiteral("Tag neu berechnen"),
                  revoke = QStringLiteral("Bestätigung zurückziehen");
    const Case cases[] = {
        {"open day", mar2, 0, {come, absence, ignore, day, QStringLiteral("&Bearbeiten")}, {revoke}},
        {"holiday", mar5, wtwttAbsenceType, {day, QStringLiteral("&Bearbeiten")}, {absence, come}},
        {"confirmed month", feb26, 0, {revoke}, {come, absence, ignore, day}},
    };
    for (const Case &c : cases) {
        focus(c.row);
        // Takes the place of the click that would set the column. It must be set before the menu
        // is filled, because the column helps decide the content.
        tree().PopupmenuColumn = c.column;
        // A new menu for each case keeps entries of the previous row out of the result.
        QMenu menu;
        tree().PopupmenuPopup(&menu);
        const QStringList entries = visibleEntries(menu);
        for (const QString &p : c.present)
            EXPECT_TRUE(entries.contains(p)) << c.name << ": " << p.toStdString() << " ["
                                             << tree().SelectedData()->absencetype_nr.toStdString() << " "
                                             << tree().SelectedData()->itemdate.days() << "] in "
                                             << entries.join(u'|').toStdString();
        for (const QString &a : c.absent)
            EXPECT_FALSE(entries.contains(a)) << c.name << ": " << a.toStdString();
        // Hiding entries must not leave a separator standing at the top or bottom of the menu.
        EXPECT_NE(entries.first(), QStringLiteral("-")) << c.name;
        EXPECT_NE(entries.last(), QStringLiteral("-")) << c.name;
    }

    // Over the absence cell of an editable day: the absence types alone, its own checked.
    focus(mar2);
    // The same row as in the first case, so the different menu comes from the column alone.
    tree().PopupmenuColumn = wtwttAbsenceType;
    QMenu menu;
    tree().PopupmenuPopup(&menu);
    int items = 0;
    for (QAction *a : menu.actions()) {
        // Only visible entries count, so `items` is the position among what the user sees.
        if (a->isSeparator() || !a->isVisible())
            continue;
        auto *item = dynamic_cast<TMenuItemExtended *>(a);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Tag, pmcwttSetAbsencetype) << a->text().toStdString();
        // True for the first visible entry alone, which requires both that it is checked and that
        // no other is.
        EXPECT_EQ(a->isChecked(), items == 0) << a->text().toStdString();   // "< Keine >" for a day without absence
        ++items;
    }
    // At least nine entries; this also keeps the loop above from passing on an empty menu.
    EXPECT_GT(items, 8);
}

// Mode commands take the mode as a number in text form; the period commands are tested across the
// turn of the year.
TEST_F(WTTotalsCommandsDb, ViewModeAndPeriodCommands)
{
    grantTotals();
    // Without the grouping button the grouping follows the view mode.
    tree().OptionsExt.exclude(wtoewttShowGroupBy);
    // Starts without grouping, so the month grouping after the first command must come from the
    // change to the year view.
    tree().SetGroupBy(wtgbwttNone);
    run(pmcwttSetViewmode, QStringLiteral("3"));
    EXPECT_EQ(tree().ViewMode(), wtvmYear);
    EXPECT_EQ(tree().StoredGroupBy(), wtgbwttMonth);
    run(pmcwttSetViewmode, QStringLiteral("2"));
    EXPECT_EQ(tree().StoredGroupBy(), wtgbwttNone);
    run(pmcwttSetViewmode, QStringLiteral("x"));   // not a mode: nothing changes
    // Still the month view set by the "2" before.
    EXPECT_EQ(tree().ViewMode(), wtvmMonth);

    tree().OptionsExt.include(wtoewttShowViewMode);
    tree().SetViewMode(wtvmWeek);
    // Week 1 is the edge case: going back must lower the year too and land on the last week of
    // 2025, which has 52 weeks.
    tree().SetFilterYearAndWeek(2026, 1);
    run(pmcwttDatePrevious);
    EXPECT_EQ(tree().FilterYear(), 2025);
    EXPECT_EQ(tree().FilterWeek(), 52);
    tree().SetViewMode(wtvmMonth);
    // The same edge for months: January goes back to December of the previous year, and one step
    // forward must return to January 2026.
    tree().SetFilterYearAndMonth(2026, 1);
    run(pmcwttDatePrevious);
    EXPECT_EQ(tree().FilterYear(), 2025);
    EXPECT_EQ(tree().FilterMonth(), 12);
    run(pmcwttDateNext);
    EXPECT_EQ(tree().FilterYear(), 2026);
    EXPECT_EQ(tree().FilterMonth(), 1);
}

} // namespace kl::test

namespace kl::test {

// Runs the late come booking from the list with a scripted time input, checking both the time it
// proposes and whether the entered one is accepted.
TEST_F(WTTotalsCommandsDb, LateComeOnTheRowRunsTheStampValidator)
{
    grantTotals({wttRight(kWTRightCreate)});
    const QString mar2 = storeTotal(2026, 3, 2, [](WTTotalValues &s) {
        s.flags = {16};   // not stamped at all
        s.actual = 0;
    });
    // The day that counts as today in this test; the proposed time of 10:00 is the current time.
    const QString mar10 = storeTotal(2026, 3, 10, [](WTTotalValues &s) {
        s.flags = {16};
        s.actual = 0;
    });
    tree().SetViewMode(wtvmMonth);
    tree().SetFilterYearAndMonth(2026, 3);
    ASSERT_TRUE(tree().Read());
    struct Case {
        const char *name;
        QString row;
        TDateTime entered;   // the time the input answers
        TDateTime preset;    // the time the input must propose
        bool written;
    };
    // 07:45 on a past day is accepted. 11:00 today lies one hour after the current 10:00 and is
    // refused, so no stamp may appear.
    const Case cases[] = {
        {"a past day proposes its midnight", mar2, wtAt(3, 2, 7, 45), wtAt(3, 2), true},
        {"today proposes now, the future is refused", mar10, wtAt(3, 10, 11, 0), wtAt(3, 10, 10, 0), false},
    };
    for (const Case &c : cases) {
        TDateTime proposed;
        // Starts from the active set of inputs and replaces only the time input, so messages still
        // end up in `told`.
        TWTStampsUi ui = WTStampsUi();
        ui.inputTime = [&](QWidget *, const QString &caption, const QString &label, TDateTime &value) {
            EXPECT_EQ(caption + u'|' + label, QStringLiteral("Nachstempeln|Kommt")) << c.name;
            // The proposal has to be kept before the next line overwrites it with the answer.
            proposed = value;
            value = c.entered;
            return true;
        };
        // Lasts for one pass of the loop. The scripted input refers to `proposed` and `c`, so it
        // must not outlive them.
        ScopedWTStampsUi scripted(ui);
        // A refusal is recognised by its message, so one left from an earlier case would spoil the
        // check.
        told.clear();
        focus(c.row);
        ASSERT_TRUE(tree().CheckEnabled(pmcwttTimestampAddComes, QString())) << c.name;
        run(pmcwttTimestampAddComes);
        // The values count in days, so the tolerance of 1e-6 is a little under a tenth of a
        // second.
        EXPECT_NEAR(proposed.days(), c.preset.days(), 1e-6) << c.name;
        EXPECT_EQ(!stampAt(c.entered, 0).isEmpty(), c.written) << c.name;
        // Either the stamp is written without a message or it is refused with one; a silent
        // refusal fails.
        EXPECT_EQ(told.isEmpty(), c.written) << c.name << ": " << told.join(u'|').toStdString();
    }
}

} // namespace kl::test
