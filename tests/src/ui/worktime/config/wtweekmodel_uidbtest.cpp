// The week work-model dialog and list on the database: the use question, a
// stored fixed-break mode kept, the weekday buttons, bad input and a failed
// write, the list's weekday rows, its assignment, delete, filters, toolbar and
// settings.
#include "wtweekmodel_dbfixture.h"
#include "../wtlistprint_testing.h"

#include "kl_colors.h"
#include "kl_sqlcombobox.h"
#include "klfuncs_misc.h"
#include "klhelp.h"
#include "kl_toolbuttons.h"
#include "kl_treemenus.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <QScopeGuard>

#include <algorithm>

namespace kl::test {

// Follows a "Yes" from the dialog through to the stored day totals. Only the approval separates
// the two days at the end: both fall under the changed week model, yet only the open one takes the
// new target.
TEST_F(WTWeekModelDb, YesToTheUseQuestionRecalculatesOpenDaysAndLeavesALockedDay)
{
    // Monday 09.03.2026 is approved, Friday 06.03.2026 is open; both 8 hours under "40 Stunden"
    lockDayAndRecalculateE(wtAt(3, 9));
    // The 8 hours before the change are a precondition. Without this check, the 6 hours expected
    // at the end could come from the starting data and would not prove a recalculation.
    ASSERT_NEAR(total(wtAt(3, 6)).target, 8, 1e-6);
    const QString six = daymodelNamed(QStringLiteral("6 Stunden"));
    ASSERT_FALSE(six.isEmpty());
    // The scripted port answers the dialog's questions and records them in scripted.shown. It is
    // declared before the form, so it is destroyed after it and stays in place for as long as the
    // form can ask.
    ScopedWTStampsUi port(scripted.ui());
    auto form = openWeek40();
    form->show();
    // Indexes 0 to 4 are Monday to Friday, and the weekend keeps no day model. Five days of 6
    // hours give the 30,0 checked below, against 40,0 before.
    for (int d = 0; d < 5; ++d)
        form->cbWorkmodelday[d]->SetGUID_Nr(six);
    form->RefreshModifiedState();
    EXPECT_EQ(form->edHoursWeek->text(), QStringLiteral("30,0"));
    // The answer has to be set before the click, because the question is asked and answered while
    // btnOkClick is still running.
    scripted.answer = true;
    form->btnOkClick(form->btnSave);
    // Comparing the whole list proves that exactly this one question was shown, and nothing before
    // or after it. A recorded entry has the form "caption: text", and the 2 is the number of uses
    // named in the question.
    EXPECT_EQ(scripted.shown,
              QStringList{kWTWeekUseCaption.toString() + QStringLiteral(": ") + WTWeekUseQuestion(2)});
    // The columns count weekdays from 1 and the form's arrays from 0, so workmodelday5_nr holds
    // what was chosen in cbWorkmodelday[4], Friday.
    EXPECT_EQ(weekColumn(QStringLiteral("workmodelday5_nr")), six);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.front().caption, QStringLiteral("Tagessummen neu berechnen"));
    EXPECT_NEAR(total(wtAt(3, 6)).target, 6, 1e-6) << "the open day is recalculated";
    EXPECT_NEAR(total(wtAt(3, 9)).target, 8, 1e-6) << "the approved day stays";
}

// The weekday buttons: a new day model from the Wednesday row lands on
// Wednesday and the week hours follow; "Tagesmodell öffnen" opens the
// weekday's model. The comment, which the dialog does not show, survives.
TEST_F(WTWeekModelDb, WeekdayButtonsCreateAndOpenDayModelsAndTheCommentStays)
{
    // Works through one form from the buttons to the save: open a model, create one, switch to
    // monthly mode and back, then store. Each step builds on the one before, so their order
    // matters.
    ScopedWTStampsUi port(scripted.ui());
    exec(QStringLiteral("update workmodelweeks set comment = ? where workmodelweek_nr = ?"),
         {QStringLiteral("Tarifvertrag 2026"), kWeek40});
    // The update above went straight to the table, past the rule caches. They are reloaded so that
    // cached rules and stored row agree before the dialog opens.
    ASSERT_TRUE(ReloadWTRuleCaches(true));
    auto form = openWeek40();
    form->show();
    EXPECT_EQ(form->btnNewDayModel[2]->Imageindex(), 0);
    EXPECT_EQ(form->btnOpenDaymodel[2]->Imageindex(), 2);
    EXPECT_EQ(form->btnOpenDaymodel[2]->toolTip(), QStringLiteral("Tagesmodell öffnen"));
    EXPECT_EQ(form->btnNewDayModel[2]->toolTip(), QStringLiteral("Neues Tagesmodell anlegen"));
    EXPECT_EQ(form->edHoursWeek->text(), QStringLiteral("40,0"));
    EXPECT_EQ(form->edDaysPerWeek->text(), QStringLiteral("5"));
    const QString wednesday = form->cbWorkmodelday[2]->GUID_Nr();
    QString opened;
    // This hook takes the place of opening a day model and notes which key the button hands over.
    // The key has to be the one chosen in the combo box of the same weekday.
    form->openDaymodel = [&](QWidget *, const QString &key) {
        opened = key;
        return false;
    };
    EXPECT_TRUE(form->btnOpenDaymodel[2]->isEnabled());
    EXPECT_FALSE(form->btnOpenDaymodel[5]->isEnabled()) << "Saturday has no day model";
    form->btnOpenDaymodel[2]->click();
    EXPECT_EQ(opened, wednesday);

    const QString created = QStringLiteral("{7D000000-0000-4000-8000-000000000002}");
    // The hook really writes the new day model, because the week hours can only follow if the 6
    // hours are found under the new key. The key goes back through the reference parameter, and
    // the result is true only when WriteToDB returns 0.
    form->newDaymodel = [&](QWidget *, QString &key) {
        TWTObjectWorkmodelDayDB day(main);
        day.fields.workmodelday_nr = created;
        day.fields.daymodelname = QStringLiteral("Mittwoch kurz");
        day.fields.daymodelshortcut = QStringLiteral("MK");
        day.fields.hoursday = 6;
        day.fields.active = true;
        key = created;
        return day.WriteToDB(true) == 0;
    };
    form->btnNewDayModel[2]->click();
    EXPECT_EQ(form->cbWorkmodelday[2]->GUID_Nr(), created);
    EXPECT_EQ(form->cbWorkmodelday[1]->GUID_Nr(), wednesday) << "the other weekdays keep theirs";
    // Four days of 8 hours and the new Wednesday of 6 give 4 x 8 + 6 = 38.
    EXPECT_EQ(form->edHoursWeek->text(), QStringLiteral("38,0"));
    EXPECT_TRUE(form->btnOk->isEnabled());

    // monthly mode: the weekday rows are off, their open buttons too
    form->cbHoursMode->setCurrentIndex(wthmMonthTotal);
    // The mode change alone has to switch the weekday rows; no refresh is called by hand.
    // Wednesday still has its day model here, so its open button is off because of the mode and
    // not for want of a model.
    EXPECT_FALSE(form->paDay[2]->isEnabled());
    EXPECT_FALSE(form->btnOpenDaymodel[2]->isEnabled());
    EXPECT_TRUE(form->paFixedWorkdays->isVisibleTo(form.get()));
    EXPECT_FALSE(form->paHoursWeek->isVisibleTo(form.get()));
    EXPECT_FALSE(form->btnOk->isEnabled()) << "month hours and vacation value 0";
    // Monthly mode needs both numbers, the month hours and the value of a vacation day. With both
    // at 0 Ok was disabled, and with 160 and 7.7 it comes back.
    form->edHoursMonth->setValue(160);
    form->edVacationValue->setValue(7.7);
    EXPECT_EQ(form->edHoursMonth->text(), QStringLiteral("160,0"));
    EXPECT_EQ(form->edVacationValue->text(), QStringLiteral("7,7"));
    EXPECT_TRUE(form->btnOk->isEnabled());
    // Back to weekday totals before saving, so that the stored hoursweek is the 38 from the day
    // models. The weekday choices must have survived the trip through monthly mode, which the
    // check of workmodelday3_nr confirms.
    form->cbHoursMode->setCurrentIndex(wthmDayTotal);

    scripted.answer = true;
    form->btnOkClick(form->btnSave);
    EXPECT_EQ(weekColumn(QStringLiteral("workmodelday3_nr")), created);
    EXPECT_EQ(weekColumn(QStringLiteral("hoursweek")).toDouble(), 38);
    EXPECT_EQ(weekColumn(QStringLiteral("comment")), QStringLiteral("Tarifvertrag 2026"));
}

// Three barriers against bad data are checked in turn: the key given to the dialog, the entries in
// its fields, and the write itself. The last part expects a failed write to leave no trace outside
// the form: no broadcast, no cache reload and no offer to recalculate.
TEST_F(WTWeekModelDb, BadInputKeepsOkDisabledStopsAtTheColumnSizeAndAFailedWriteKeepsTheDialog)
{
    ScopedWTStampsUi port(scripted.ui());
    // a key that is no GUID, or no row, opens nothing
    EXPECT_FALSE(ShowWorkmodelWeekEdit(nullptr, QStringLiteral("40 Stunden")));
    EXPECT_FALSE(ShowWorkmodelWeekEdit(nullptr, QString()));
    // A new GUID is well formed but belongs to no row, so this reaches the lookup itself, unlike
    // the two keys above, which are no GUIDs at all.
    EXPECT_FALSE(ShowWorkmodelWeekEdit(nullptr, NewGuidString()));

    auto form = openWeek40();
    form->show();
    // The expected warning colour comes from the style functions and not from fixed RGB numbers,
    // so the comparison does not depend on one particular colour scheme.
    const QColor warning = KLColorFromStored(KLGetStyleColor(false, clWindow, 0));
    // The third case has a name of two blanks, which counts as empty because names are trimmed
    // before the check. The valid case comes last and leaves both fields filled for the length
    // checks and the failing save further down.
    const struct {
        QString name, shortcut;
        bool ok;
    } cases[] = {
        {QString(), QStringLiteral("40"), false},
        {QStringLiteral("40 Stunden neu"), QString(), false},
        {QStringLiteral("  "), QStringLiteral("40"), false},
        {QStringLiteral("40 Stunden neu"), QStringLiteral("40"), true},
    };
    for (const auto &c : cases) {
        // Setting the text is enough: no refresh is called, so the buttons and colours have to
        // follow the fields' own change signals.
        form->edWeekmodelname->setText(c.name);
        form->edShortcut->setText(c.shortcut);
        EXPECT_EQ(form->btnOk->isEnabled(), c.ok) << c.name.toStdString() << "/" << c.shortcut.toStdString();
        EXPECT_EQ(form->btnSave->isEnabled(), c.ok);
        // Each field is coloured for its own fault only. In the second case the shortcut turns to
        // the warning colour while the name keeps its normal one.
        EXPECT_EQ(form->edWeekmodelname->palette().color(QPalette::Base) == warning, c.name.trimmed().isEmpty());
        EXPECT_EQ(form->edShortcut->palette().color(QPalette::Base) == warning, c.shortcut.trimmed().isEmpty());
    }
    // no more than the columns hold can be typed
    form->edWeekmodelname->setText(QString(81, u'N'));
    // QLineEdit applies its maximum length to setText as well, so 81 characters become 80 here,
    // and the 11 letters of the shortcut below become 10.
    EXPECT_EQ(form->edWeekmodelname->text(), QString(80, u'N'));
    form->edShortcut->setText(QStringLiteral("ABCDEFGHIJK"));
    EXPECT_EQ(form->edShortcut->text(), QStringLiteral("ABCDEFGHIJ"));

    // the table is gone: every server refuses the write
    TWTBroadcastListener listening;
    // The cached shortcut is taken before the save is tried. The form now holds "ABCDEFGHIJ", so a
    // cache filled from the form or reloaded after a write would differ from this value.
    const QString cachedBefore = cachedShortcut();
    WTRefuseWritesTo(QStringLiteral("workmodelweeks"), main);
    form->btnOkClick(form->btnOk);
    ASSERT_FALSE(scripted.shown.isEmpty());
    // Only the last message is compared, so a question asked earlier during the same click does
    // not disturb the check.
    EXPECT_EQ(scripted.shown.last(),
              QStringLiteral("Fehler beim Speichern: Das Wochenmodell konnte nicht gespeichert werden."))
        << scripted.shown.join(u'\n').toStdString();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->edWeekmodelname->text(), QString(80, u'N'));
    EXPECT_EQ(form->edShortcut->text(), QStringLiteral("ABCDEFGHIJ"));
    EXPECT_TRUE(form->btnOk->isEnabled());
    // The star in the title and the enabled Ok button show that the entries still count as
    // unsaved, so the user can try again without typing them anew.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Wochenmodell (*)"));
    EXPECT_TRUE(listening.heard.empty()) << "no broadcast";
    EXPECT_EQ(cachedShortcut(), cachedBefore) << "no cache reload";
    // the database layer reports its own error; no recalculation is offered
    for (const TNotification &m : notifier->messages)
        EXPECT_NE(m.caption, QStringLiteral("Tagessummen neu berechnen"));
}

// Takes one form through three saves: nothing changed, changed and declined, changed and accepted.
// The same edit serves the last two, which shows that a "No" neither loses the entry nor blocks a
// later attempt.
TEST_F(WTWeekModelDb, ChangedModelInUseAsksFirstAndNoWritesNothing)
{
    ScopedWTStampsUi port(scripted.ui());
    auto form = openWeek40();
    EXPECT_FALSE(form->State().saveEnabled) << "unchanged";
    EXPECT_EQ(form->btnCancel->text(), QStringLiteral("Schließen"));
    // SaveObject returns true when there is nothing to save, although the save button is disabled
    // at this point. A caller can therefore take false to mean that the changes were not stored.
    ASSERT_TRUE(form->SaveObject()) << "an unchanged save";
    EXPECT_TRUE(scripted.shown.isEmpty()) << "an unchanged save asks nothing";

    // The stored name is read from the table and not written as a literal, so the check after the
    // "No" compares the row with its own earlier state.
    const QString stored = weekColumn(QStringLiteral("weekmodelname"));
    form->edWeekmodelname->setText(QStringLiteral("Vollzeit neu"));
    EXPECT_TRUE(form->State().saveEnabled);
    EXPECT_EQ(form->btnCancel->text(), QStringLiteral("Abbruch"));
    scripted.answer = false;
    EXPECT_FALSE(form->SaveObject());
    // The size is asserted first because the next line reads element 0, and QList does not allow
    // access past its end.
    ASSERT_EQ(scripted.shown.size(), 1);
    EXPECT_EQ(scripted.shown[0], kWTWeekUseCaption.toString() + QStringLiteral(": ") + WTWeekUseQuestion(2));
    EXPECT_EQ(weekColumn(QStringLiteral("weekmodelname")), stored) << "No writes nothing";
    EXPECT_EQ(form->edWeekmodelname->text(), QStringLiteral("Vollzeit neu")) << "the entry stays";
    EXPECT_TRUE(notifier->messages.isEmpty());

    // Nothing is typed again before this second attempt; the form still holds "Vollzeit neu" from
    // the declined save.
    scripted.answer = true;
    ASSERT_TRUE(form->SaveObject());
    EXPECT_EQ(weekColumn(QStringLiteral("weekmodelname")), QStringLiteral("Vollzeit neu"));
    ASSERT_EQ(notifier->messages.size(), 1) << "the recalculation is offered after the save";
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Tagessummen neu berechnen"));
    // A successful save makes the stored values the new basis for comparison, so the form counts
    // as unchanged without being reopened.
    EXPECT_FALSE(form->State().saveEnabled) << "saved: unchanged again";
}

TEST_F(WTWeekModelDb, NameOfAnotherLiveModelIsRefused)
{
    ScopedWTStampsUi port(scripted.ui());
    // The second model has to exist before the save, or the name "Teilzeit" would be free. A
    // result of 0 means that the row was written.
    ASSERT_EQ(writeNewTeilzeitWeek(), 0);
    auto form = openWeek40();
    const QString stored = weekColumn(QStringLiteral("weekmodelname"));
    form->edWeekmodelname->setText(QStringLiteral("Teilzeit"));
    EXPECT_FALSE(form->SaveObject());
    // The list holds the refusal and nothing else, although this model is in use. The name is thus
    // checked before the use question, and the user is not asked to confirm a save that cannot
    // happen.
    EXPECT_EQ(scripted.shown,
              QStringList{QStringLiteral("Name bereits vorhanden: Ein Wochenmodell mit dem Namen \"Teilzeit\" "
                                         "existiert bereits.")});
    EXPECT_EQ(weekColumn(QStringLiteral("weekmodelname")), stored);
}

// Runs the full round for each break mode: stored, loaded, shown, saved with another change and
// read back. A form that could not show the fixed mode would change it silently when the user only
// renames the model.
TEST_F(WTWeekModelDb, StoredFixedBreaksStayFixed)
{
    ScopedWTStampsUi port(scripted.ui());
    const struct {
        int stored;
        QStringList items;
    } cases[] = {
        {wtbmFixBreak, {QStringLiteral("Aus"), QStringLiteral("Flexible Pausen"), QStringLiteral("Feste Pausen")}},
        {wtbmFlexiBreak, {QStringLiteral("Aus"), QStringLiteral("Flexible Pausen")}},
    };
    for (const auto &c : cases) {
        // The mode is an integer constant and goes into the text, while the key is bound as a
        // parameter.
        exec(QStringLiteral("update workmodelweeks set breakmode = %1 where workmodelweek_nr = ?").arg(c.stored),
             {kWeek40});
        ASSERT_TRUE(ReloadWTRuleCaches(true));
        auto form = openWeek40();
        QStringList items;
        for (int i = 0; i < form->cbBreakMode->count(); ++i)
            items << form->cbBreakMode->itemText(i);
        EXPECT_EQ(items, c.items) << c.stored;
        // The combo box index is the stored value itself. The fixed mode therefore needs its own
        // third entry, and leaving out or reordering an entry would shift what gets stored.
        EXPECT_EQ(form->cbBreakMode->currentIndex(), c.stored);
        EXPECT_FALSE(form->State().saveEnabled) << "opens unchanged: " << c.stored;
        // The name carries the mode number, so it is new in each pass. Without a real change
        // SaveObject would return true without writing anything.
        form->edWeekmodelname->setText(QStringLiteral("Umbenannt %1").arg(c.stored));
        scripted.answer = true;
        ASSERT_TRUE(form->SaveObject());
        EXPECT_EQ(weekColumn(QStringLiteral("breakmode")).toInt(), c.stored);
        // Goes past the column to the rule that stamping uses: after the save the user has fixed
        // breaks in the wtbmFixBreak pass and none in the other.
        EXPECT_EQ(UserHasFixedBreaks(kE, wtAt(3, 11)), c.stored == wtbmFixBreak);
    }
}

} // namespace kl::test

namespace kl::test {

// The list: week rows with their seven weekday rows, and the assignment of
// "< kein >" to several selected weekdays.
TEST_F(WTWeekModelDb, ListShowsWeekdaysAndAssignsToTheSelectedWeekdays)
{
    ScopedWTStampsUi port(scripted.ui());
    TqvWTTreeWorkmodelWeeks list;
    ASSERT_TRUE(list.Read(kWeek40));
    PVirtualNode week = list.FindNode(kWeek40);
    ASSERT_NE(week, nullptr);
    // A week has seven rows even when the weekend has no day model, because the rows stand for
    // weekdays and not for the models assigned to them.
    ASSERT_EQ(list.ChildCount(week), 7);
    const auto *monday = TqvWTTreeWorkmodelWeeks::RecOf(list.GetFirstChild(week));
    ASSERT_NE(monday, nullptr);
    EXPECT_EQ(list.NodeText(list.GetFirstChild(week), 0), QStringLiteral("Mo."));
    EXPECT_EQ(list.NodeText(list.GetFirstChild(week), 2), WTModelHoursText(monday->day.hoursday));
    // the week's total is drawn after the name, not part of it
    EXPECT_EQ(list.NodeText(week, 0), QStringLiteral("40 Stunden (40h)"));
    // Two similar texts must not be confused: the "(40h)" in the node text above is the model's
    // shortcut, while "(40,00h)" is built from TotalHours and follows the day models.
    EXPECT_EQ(WTWeekStaticText(TqvWTTreeWorkmodelWeeks::RecOf(week)->TotalHours), QStringLiteral("(40,00h)"));

    // Wednesday to Friday selected, "< kein >" chosen
    list.ClearSelection();
    // Weekdays count from 0 here, so 2, 3 and 4 are Wednesday to Friday and end up in the columns
    // workmodelday3_nr to workmodelday5_nr. The focus moves along because the command is enabled
    // by the focused row.
    for (int weekday : {2, 3, 4}) {
        PVirtualNode row = list.FindByWorkmodelWeekNrAndWeekDay(kWeek40, weekday);
        ASSERT_NE(row, nullptr);
        list.SetSelected(row, true);
        list.SetFocusedNode(row);
    }
    EXPECT_TRUE(list.CheckEnabled(pmcwmwSetDaymodel));
    QString result;
    // The last argument carries the key of the chosen day model, and an empty one stands for "<
    // kein >". In the table it becomes kWTEmptyKey and not an empty value, as the loop below
    // checks.
    list.ExecutePopupmenuCommand(pmcwmwSetDaymodel, QString(), result, QString());
    for (const char *column : {"workmodelday3_nr", "workmodelday4_nr", "workmodelday5_nr"})
        EXPECT_EQ(weekColumn(QString::fromLatin1(column)), QString::fromUtf16(kWTEmptyKey)) << column;
    EXPECT_NE(weekColumn(QStringLiteral("workmodelday2_nr")), QString::fromUtf16(kWTEmptyKey));
    EXPECT_EQ(cachedWednesday(), QString()) << "the cache follows at once";
    // The week is looked up again and the old pointer is dropped, because a list that rereads
    // itself after a command would leave that pointer dangling.
    week = list.FindNode(kWeek40);
    ASSERT_NE(week, nullptr);
    EXPECT_EQ(list.NodeText(list.FindByWorkmodelWeekNrAndWeekDay(kWeek40, 2), 1), QStringLiteral("Kein Arbeitstag"));
    // Only Monday and Tuesday still have a day model, so the total falls from 40 to 2 x 8 = 16
    // hours.
    EXPECT_DOUBLE_EQ(TqvWTTreeWorkmodelWeeks::RecOf(week)->TotalHours, 16.0);
    EXPECT_TRUE(scripted.shown.isEmpty());

    // a week row: no assignment, delete asks by name and cancels the row
    list.SetFocusedNode(week);
    EXPECT_FALSE(list.CheckEnabled(pmcwmwSetDaymodel));
    scripted.answer = false;
    list.ExecutePopupmenuCommand(pmcwmwDelete, QString(), result, QString());
    ASSERT_EQ(scripted.shown.size(), 1);
    EXPECT_TRUE(scripted.shown[0].startsWith(QStringLiteral("Wochenmodel löschen: Wollen Sie das Wochenmodell\n\n\"")));
    EXPECT_NE(list.FindNode(kWeek40), nullptr);
    // The same command runs twice, first with "No" and then with "Yes", so the answer alone
    // decides whether the row goes.
    scripted.answer = true;
    list.ExecutePopupmenuCommand(pmcwmwDelete, QString(), result, QString());
    EXPECT_EQ(list.FindNode(kWeek40), nullptr);
    EXPECT_EQ(count(QStringLiteral("select count(*) from workmodelweeks where storniert is null and "
                                   "workmodelweek_nr = '%1'")
                        .arg(kWeek40)),
              0);
}

namespace {

// Walks the top level only, since GetNextSibling does not descend into the weekday rows. The names
// come in display order, which lets the sorting checks use them, and without the shortcut that the
// node text adds.
QStringList weekNames(const TqvWTTreeWorkmodelWeeks &list)
{
    QStringList names;
    for (PVirtualNode n = list.GetFirst(); n; n = list.GetNextSibling(n))
        names << TqvWTTreeWorkmodelWeeks::RecOf(n)->week.weekmodelname;
    return names;
}

QStringList weekdayTexts(const TqvWTTreeWorkmodelWeeks &list, PVirtualNode week)
{
    QStringList texts;
    for (PVirtualNode n = list.GetFirstChild(week); n; n = list.GetNextSibling(n))
        texts << list.NodeText(n, 0);
    return texts;
}

} // namespace

// The toolbar's buttons and filters; the filters outlive the list through the
// user's settings; sorting by the header keeps weekdays Monday to Sunday.
TEST_F(WTWeekModelDb, ListFiltersToolbarAndSettings)
{
    // the help button needs a help system
    std::shared_ptr<TKLHelpSystem> savedHelp = KLSetHelpSystem(std::make_shared<TKLHelpSystem>());
    // The help system is global, so the previous one has to return on every way out, including a
    // failed ASSERT, which leaves the function early. The guard is declared before the list and
    // therefore runs after the list is destroyed.
    const auto restoreHelp = qScopeGuard([&] { KLSetHelpSystem(std::move(savedHelp)); });
    QToolBar toolbar;
    auto list = std::make_unique<TqvWTTreeWorkmodelWeeks>();
    list->SetToolbar(&toolbar);
    list->SetOption(klopShowButtonHelp, true);
    list->Initialize();
    list->CreateToolbar();
    ASSERT_TRUE(list->Read());
    QList<int> tags;
    for (TToolbuttonExtended *b : KLToolbarButtons(&toolbar))
        if (b->Tag >= 0)  // not the separators
            tags << b->Tag;
    EXPECT_EQ(tags, (QList<int>{kWTWeekListHelpTag, pmcwmwFilterWeekmodelOpenPopupmenu, pmcwmwFilterOpenPopupmenu,
                                pmcwmwCollapseAll, pmcwmwExpandAll, pmcwmwRefresh, pmcwmwPrint, pmcwmwEdit,
                                pmcwmwDelete, pmcwmwNewWeekModel}));
    TToolbuttonExtended *models = GetToolbuttonByTag(&toolbar, pmcwmwFilterWeekmodelOpenPopupmenu);
    TToolbuttonExtended *state = GetToolbuttonByTag(&toolbar, pmcwmwFilterOpenPopupmenu);
    ASSERT_TRUE(models && state);
    EXPECT_EQ(models->text(), QStringLiteral("< Alle Modelle >"));
    EXPECT_EQ(state->text(), QStringLiteral("Alle Anzeigen"));
    EXPECT_EQ(state->ImageIndex, 35);
    // The unfiltered names in ascending order are the yardstick for the rest of the test: for the
    // reversed order, for the entries of the drop-down and for the count after the filters are
    // cleared.
    const QStringList all = weekNames(*list);
    EXPECT_EQ(all.first(), QStringLiteral("24 Stunden"));

    // sorting by the name, descending: the weeks turn, their weekdays do not
    ASSERT_EQ(list->SortColumn(), 0);
    // Column 0 is already the sort column, so one click on its header turns the direction instead
    // of choosing a new column.
    list->HeaderClick(0);
    EXPECT_EQ(list->SortDirection(), Qt::DescendingOrder);
    QStringList reversed = all;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(weekNames(*list), reversed);
    const QStringList monToSun{QStringLiteral("Mo."), QStringLiteral("Di."), QStringLiteral("Mi."),
                               QStringLiteral("Do."), QStringLiteral("Fr."), QStringLiteral("Sa."),
                               QStringLiteral("So.")};
    EXPECT_EQ(weekdayTexts(*list, list->FindNode(kWeek40)), monToSun);

    // the week-model drop-down: "Alle Anzeigen" checked, then the live models by name
    TKLToolbuttonMenu *dropdown = models->DropdownMenu();
    ASSERT_NE(dropdown, nullptr);
    // The entries are read after this call, and the menu is filled then, whatever the name
    // suggests.
    list->ClearMenu(dropdown);
    QStringList entries;
    QAction *week40 = nullptr;
    QAction *showAll = nullptr;
    for (QAction *a : dropdown->actions()) {
        if (a->isSeparator() || !a->isEnabled())  // the header when the toolbar shows no captions
            continue;
        entries << a->text();
        if (!showAll)
            showAll = a;
        // The entry carries its model's key in String1. The cast is checked because a menu may
        // also hold plain QAction objects, which have no such field.
        if (auto *item = dynamic_cast<TMenuItemExtended *>(a); item && item->String1 == kWeek40)
            week40 = a;
    }
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries.first(), QStringLiteral("Alle Anzeigen"));
    EXPECT_TRUE(showAll->isChecked());
    EXPECT_EQ(entries.mid(1), all) << "one entry per live model, by name";
    ASSERT_NE(week40, nullptr);
    // Triggering the action takes the same path as a click by the user: the list is filtered, its
    // single week is opened, and the button shows the model's name as text and tooltip.
    week40->trigger();
    EXPECT_EQ(weekNames(*list), QStringList{QStringLiteral("40 Stunden")});
    EXPECT_TRUE(list->Expanded(list->GetFirst()));
    EXPECT_EQ(models->text(), QStringLiteral("40 Stunden"));
    EXPECT_EQ(models->toolTip(), QStringLiteral("40 Stunden"));
    QString result;
    list->ExecutePopupmenuCommand(pmcwmwFilterActiveOnly, QString(), result, QString());
    EXPECT_EQ(state->text(), QStringLiteral("Nur Aktive"));
    EXPECT_EQ(state->ImageIndex, 124);

    // a new list of the same kind starts with both stored filters
    list = std::make_unique<TqvWTTreeWorkmodelWeeks>();
    // The assignment above has already destroyed the old list, so Initialize can only take the
    // filters from what was stored outside it. That is how this test shows that they outlive the
    // object.
    list->Initialize();
    EXPECT_EQ(list->Filter.state, wtfswmwActive);
    EXPECT_EQ(list->Filter.workmodelweek_nr, kWeek40);
    ASSERT_TRUE(list->Read());
    EXPECT_EQ(weekNames(*list), QStringList{QStringLiteral("40 Stunden")});
    list->ExecutePopupmenuCommand(pmcwmwFilterWeekmodelAll, QString(), result, QString());
    list->ExecutePopupmenuCommand(pmcwmwFilterShowAll, QString(), result, QString());
    // Only the number is compared, so the sort direction left over from the header click plays no
    // part.
    EXPECT_EQ(weekNames(*list).size(), all.size());
    list = std::make_unique<TqvWTTreeWorkmodelWeeks>();
    list->Initialize();
    // Clearing a filter has to be stored just like setting one, otherwise the third list would
    // come up with the old restriction again.
    EXPECT_EQ(list->Filter.state, wtfswmwAll);
    EXPECT_TRUE(list->Filter.workmodelweek_nr.isEmpty());

    // a key of no model: nothing listed, the caption says so
    QToolBar second;
    list->SetToolbar(&second);
    list->CreateToolbar();
    // The key is well formed but has no row, so the filter applies and finds nothing. Text that is
    // no GUID would be left out of the SQL, and the whole list would appear.
    list->ExecutePopupmenuCommand(pmcwmwFilterWeekmodelSet, QString(), result,
                                  QStringLiteral("{0BADBAD0-0000-4000-8000-000000000000}"));
    EXPECT_TRUE(weekNames(*list).isEmpty());
    EXPECT_EQ(GetToolbuttonByTag(&second, pmcwmwFilterWeekmodelOpenPopupmenu)->text(), QStringLiteral("[unbekannt]"));
}

// "Liste drucken" prints the weekdays under their week model.
TEST_F(WTWeekModelDb, ThePrintButtonPrintsTheWeekdaysUnderTheirWeekModel)
{
    TqvWTTreeWorkmodelWeeks list;
    const TWTPrintedList printed =
        WTClickPrintButton(list, pmcwmwPrint, [](TqvWTTreeWorkmodelWeeks &l) { ASSERT_TRUE(l.Read(kWeek40)); });
    // A failed ASSERT inside the lambda leaves only the lambda, so the test has to check for
    // itself that the print went through before it looks at the result.
    ASSERT_TRUE(printed.clicked);
    EXPECT_EQ(printed.optionsAsked, QStringList{QStringLiteral("Workmodelweeks")});
    EXPECT_EQ(printed.title, QStringLiteral("Wochenmodelle"));
    const QString &t = printed.text;
    const qsizetype week = t.indexOf(QStringLiteral("40 Stunden (40h)"));
    // A missing week would give -1, and indexOf with a start of -1 begins at the last character.
    // The searches below would then report misleading positions, so the test stops here.
    ASSERT_GE(week, 0) << t.toStdString();
    // its seven weekdays follow it, Monday first
    const qsizetype monday = t.indexOf(QStringLiteral("Mo."), week);
    EXPECT_GT(monday, week) << t.toStdString();
    EXPECT_GT(t.indexOf(QStringLiteral("So."), week), monday);
    EXPECT_EQ(printed.orientation, poLandscape);
}

} // namespace kl::test
