// The after-the-fact entry dialog and the split dialog offscreen (the database
// of timeentrydialogs_testdb.h): who may open them, what their controls show
// and enable, and what OK and the save buttons write.
// (The tests that make widgets; the headless ones: timeentrydialogs_dbtest.cpp.)

#include "timeentrydialogs_dbfixture.h"

#include "kl_inputevents.h"
#include "kl_qstringprint.h"

#include <gtest/gtest.h>

namespace kl::test {

namespace {

// The preset names employee and day but no project, so with hours entered the project is the one
// input that keeps the buttons off. The inputs are set by code, and RefreshControls is called
// before each group of checks so that these read the state after the change.
TEST_F(TimeEntryDialogsDb, MissingInputKeepsTheSaveButtonsOffAndMarksTheField)
{
    grant({KLRightAddTimestamp});
    TKLTimeAddPreset preset;
    preset.user_nr = kAnna;
    preset.itemDate = EncodeDate(2024, 3, 12);
    TfrmTimeAdd form(nullptr, preset);
    form.show();
    form.SetEntryMode(klteHours);
    form.edTotalHoursEntry->setMinutesTotal(240);
    form.RefreshControls();
    EXPECT_FALSE(form.btnSave->isEnabled());
    EXPECT_FALSE(form.btnSaveAndClose->isEnabled());
    EXPECT_TRUE(form.cbProject->property("klMissing").toBool());
    form.cbProject->SetKey(kAlpha);
    form.RefreshControls();
    EXPECT_TRUE(form.btnSave->isEnabled());
    EXPECT_FALSE(form.cbProject->property("klMissing").toBool());
    // no hours: off again, the hours marked
    form.edTotalHoursEntry->setMinutesTotal(0);
    form.RefreshControls();
    EXPECT_FALSE(form.btnSave->isEnabled());
    EXPECT_TRUE(form.edTotalHoursEntry->property("klMissing").toBool());
    form.close();
}

// With a start of 08:00, 240 minutes of work and 30 of pause the end shows 480 + 240 + 30 = 750
// minutes, which is 12:30. The start proposed after the save is 12:00, the old start plus the 240
// minutes without the pause. The hours go back to 0, so the next entry needs its own.
TEST_F(TimeEntryDialogsDb, SavingHoursWritesTheEntryAndProposesTheNextStart)
{
    grant({KLRightAddTimestamp});
    TKLTimeAddPreset preset;
    preset.user_nr = kAnna;
    preset.project_nr = kAlpha;
    preset.itemDate = EncodeDate(2024, 3, 12);
    preset.fromTime = EncodeTime(8, 0, 0, 0);
    TfrmTimeAdd form(nullptr, preset);
    form.show();
    form.SetEntryMode(klteHours);
    form.edTotalHoursEntry->setMinutesTotal(240);
    form.edMinutesPauseEntry->setMinutesTotal(30);
    form.RefreshControls();
    ASSERT_TRUE(form.btnSave->isEnabled());
    EXPECT_EQ(form.edTimeTill->text(), QStringLiteral("12:30"));
    // The click handler reports success as its return value. When it is false, the notifier's
    // texts go into the failure output and give the reason. LastSaved is read only after that, as
    // its first element is used below.
    ASSERT_TRUE(form.btnSaveClick()) << notifier->texts().join(u'\n').toStdString();
    ASSERT_EQ(form.LastSaved().size(), 1);
    EXPECT_EQ(shape(form.LastSaved()[0]), QStringLiteral("12.03. 08:00-12.03. 12:30 p30 m240 s0"));
    EXPECT_EQ(form.edTimeFrom->text(), QStringLiteral("12:00"));
    EXPECT_EQ(form.edTotalHoursEntry->MinutesTotal(), 0);
    EXPECT_EQ(form.cbProject->Key().toUpper(), kAlpha);   // project and day stay
    form.close();
}

// In this mode the end is the input and the start is worked out backwards: 17:00 less 120 minutes
// gives 15:00, and the 15 minutes of pause do not move it. The closed project shows its message
// while the input is being made, and the save is then refused.
TEST_F(TimeEntryDialogsDb, ARetroactiveEntryShowsItsStartAndARefusedSaveKeepsTheInput)
{
    grant({KLRightAddTimestamp});
    TKLTimeAddPreset preset;
    preset.user_nr = kAnna;
    preset.project_nr = kFertig;   // closed
    preset.itemDate = EncodeDate(2024, 3, 12);
    TfrmTimeAdd form(nullptr, preset);
    form.show();
    form.SetEntryMode(klteRetroactive);
    form.edTimeTillRetro->setTime(EncodeTime(17, 0, 0, 0));
    form.edTotalHoursEntryRetro->setMinutesTotal(120);
    form.edMinutesPauseRetro->setMinutesTotal(15);
    form.RefreshControls();
    EXPECT_EQ(form.edTimeFromRetro->text(), QStringLiteral("15:00"));
    EXPECT_TRUE(form.lbMessageProject->isVisible());
    // The snapshot is taken right before the click, so the comparison also notices an existing
    // entry that the refused save changed, which a mere count of rows would miss.
    const QString before = allEntries();
    EXPECT_FALSE(form.btnSaveClick());
    EXPECT_EQ(allEntries(), before);
    EXPECT_EQ(form.edTotalHoursEntryRetro->MinutesTotal(), 120);
    form.close();
}

// A step of one day from Sunday 17.03. has to carry over into the week number: week 11 becomes 12
// and the day list goes to index 0, its Monday. The date field must follow to 18.03. too, since
// week controls and date show the same day.
TEST_F(TimeEntryDialogsDb, TheWeekButtonsStepFromSundayToMondayOfTheNextWeek)
{
    grant({KLRightAddTimestamp});
    TKLTimeAddPreset preset;
    preset.user_nr = kAnna;
    preset.itemDate = EncodeDate(2024, 3, 17);   // Sunday of week 11
    TfrmTimeAdd form(nullptr, preset);
    form.show();
    form.SetDayMode(1);
    form.StepDay(+1);
    EXPECT_EQ(form.edCWWeek->value(), 12);
    EXPECT_EQ(form.cbCWDay->currentIndex(), 0);
    EXPECT_EQ(form.edItemDate->Date().days(), EncodeDate(2024, 3, 18).days());
    form.close();
}

// Each work area is linked to a different process, Halle to Schweißen and Büro to Planen. Both
// processes are active, so only the links can explain why one is listed for Halle and the other is
// not.
TEST_F(TimeEntryDialogsDb, TheWorkProcessesListedAreThoseOfTheChosenWorkArea)
{
    grant({KLRightAddTimestamp, u"{DD2C7928-2028-44C0-AA43-04E6F803DEAA}"});
    const QString halle = QStringLiteral("{7C100000-0000-4000-8000-000000000001}");
    const QString buero = QStringLiteral("{7C100000-0000-4000-8000-000000000002}");
    const QString schweissen = QStringLiteral("{7C200000-0000-4000-8000-000000000001}");
    const QString planen = QStringLiteral("{7C200000-0000-4000-8000-000000000002}");
    const QString area = QStringLiteral("insert into workareas (workarea_nr, workareaname, active) values (?, ?, 1)");
    exec(area, {halle, QStringLiteral("Halle")});
    exec(area, {buero, QStringLiteral("Büro")});
    const QString process =
        QStringLiteral("insert into workprocesses (workprocess_nr, workprocessname, active) values (?, ?, 1)");
    exec(process, {schweissen, QStringLiteral("Schweißen")});
    exec(process, {planen, QStringLiteral("Planen")});
    const QString link = QStringLiteral(
        "insert into workareaprocesses (workareaprocess_nr, workarea_nr, workprocess_nr) values (?, ?, ?)");
    exec(link, {QStringLiteral("{7C300000-0000-4000-8000-000000000001}"), halle, schweissen});
    exec(link, {QStringLiteral("{7C300000-0000-4000-8000-000000000002}"), buero, planen});
    // The module switch lives in sys and not in the form, so its old value is kept and put back at
    // the end. It is turned on before the form is built.
    const bool savedModule = sys->ModuleActiveWorkareas;
    sys->ModuleActiveWorkareas = true;
    TKLTimeAddPreset preset;
    preset.user_nr = kAnna;
    preset.project_nr = kAlpha;
    TfrmTimeAdd form(nullptr, preset);
    form.show();
    EXPECT_TRUE(form.paWorkarea->isVisible());
    form.cbWorkarea->SetWorkarea_Nr(halle);
    // The texts are read while the popup is open, which gives the list as a user would see it
    // after choosing the area.
    form.cbWorkprocess->showPopup();
    const QStringList listed = comboTexts(form.cbWorkprocess);
    form.cbWorkprocess->hidePopup();
    EXPECT_TRUE(listed.contains(QStringLiteral("Schweißen"))) << listed.join(u',').toStdString();
    EXPECT_FALSE(listed.contains(QStringLiteral("Planen"))) << listed.join(u',').toStdString();
    // without the module there are no work areas to choose
    sys->ModuleActiveWorkareas = false;
    form.RefreshControls();
    EXPECT_FALSE(form.paWorkarea->isVisible());
    sys->ModuleActiveWorkareas = savedModule;
    form.close();
}

// Anna is given the group Senior in the database before the form is built, and the combo is
// checked before show(), so the preselection has to come from the constructor. The second group,
// Junior, makes sure that there was a choice to be made.
TEST_F(TimeEntryDialogsDb, ThePricegroupStartsAsTheEmployeesGroup)
{
    grant({KLRightAddTimestamp, u"{E84BD909-669E-4A9C-9B26-3638EFC531FC}"});   // and "Preistabellen anzeigen"
    const bool savedModule = sys->ModuleActivePricetables;
    sys->ModuleActivePricetables = true;
    const QString senior = QStringLiteral("{7B000000-0000-4000-8000-000000000001}");
    const QString junior = QStringLiteral("{7B000000-0000-4000-8000-000000000002}");
    const QString group = QStringLiteral(
        "insert into pricegroups (pricegroup_nr, pricegroupname, pricegroupid, active) values (?, ?, ?, 1)");
    exec(group, {senior, QStringLiteral("Senior"), 71});
    exec(group, {junior, QStringLiteral("Junior"), 72});
    exec(QStringLiteral("update users set pricegroup_nr = ? where user_nr = ?"), {senior, kAnna});
    TKLTimeAddPreset preset;
    preset.user_nr = kAnna;
    preset.project_nr = kAlpha;
    exec(QStringLiteral("update projects set getpricefrom = 4 where project_nr = ?"), {kAlpha});   // price tables
    preset.itemDate = EncodeDate(2024, 3, 12);
    preset.fromTime = EncodeTime(8, 0, 0, 0);
    TfrmTimeAdd form(nullptr, preset);
    EXPECT_EQ(form.cbPricegroup->Pricegroup_Nr().toUpper(), senior);
    EXPECT_GE(form.cbPricegroup->Entries().size(), 2);
    // with the price-group panel shown a save needs a group; its caption is marked without one
    form.show();
    form.SetEntryMode(klteHours);
    form.edTotalHoursEntry->setMinutesTotal(60);
    form.RefreshControls();
    ASSERT_TRUE(form.paPricegroup->isVisible());
    // The caption is found by its type, not by a name. If the panel got a second label, findChild
    // might return that one and the checks of the mark would look at the wrong widget.
    auto *caption = form.paPricegroup->findChild<QLabel *>();
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(form.btnSave->isEnabled());
    EXPECT_FALSE(caption->property("klMissing").toBool());
    // Project, employee, day and hours stay filled, so the emptied group alone must turn the save
    // button off. The mark is expected on the caption of the panel, not on the combo.
    form.cbPricegroup->SetPricegroup_Nr(QString());
    form.RefreshControls();
    EXPECT_FALSE(form.btnSave->isEnabled());
    EXPECT_TRUE(caption->property("klMissing").toBool());
    form.close();
    sys->ModuleActivePricetables = savedModule;
}

// The preset carries two client keys joined by a semicolon, and the client combo is expected to
// take the first. The first form turns the filter on and is destroyed at the end of its block. The
// second is built from the same preset, so its visible panel can only come from the remembered
// setting.
TEST_F(TimeEntryDialogsDb, TheClientFilterShowsItsPanelKeepsTheProjectAndIsRemembered)
{
    grant({KLRightAddTimestamp, u"{8E8B55ED-2E21-4C03-923D-ADF737765737}"});   // and "Kunden anzeigen"
    const bool savedModule = sys->ModuleActiveClients;
    sys->ModuleActiveClients = true;
    TKLTimeAddPreset preset;
    preset.user_nr = kAnna;
    preset.project_nr = kAlpha;
    preset.client_nr = kKunde + QStringLiteral(";{72000000-0000-4000-8000-000000000002}");
    {
        TfrmTimeAdd form(nullptr, preset);
        form.show();
        EXPECT_FALSE(form.paClient->isVisible());
        EXPECT_TRUE(form.miShowKundenfilter->isVisible());
        form.miCLientfilter->trigger();   // "Kundenfilter für Projekt" on
        EXPECT_TRUE(form.paClient->isVisible());
        // the view menu's item says the same when it opens
        Q_EMIT form.pmOptionen->aboutToShow();
        EXPECT_TRUE(form.miShowKundenfilter->isChecked());
        form.close();
    }
    TfrmTimeAdd again(nullptr, preset);
    again.show();
    EXPECT_TRUE(again.paClient->isVisible());
    EXPECT_EQ(again.cbClient->Key().toUpper(), kKunde);
    EXPECT_EQ(again.cbProject->Key().toUpper(), kAlpha);   // the client filter keeps the preset project
    // without the client module neither the panel nor its view item shows
    sys->ModuleActiveClients = false;
    again.RefreshControls();
    EXPECT_FALSE(again.paClient->isVisible());
    EXPECT_FALSE(again.miShowKundenfilter->isVisible());
    // The filter setting outlives the form, as the second form has just shown. It is turned off
    // again so that a form built later does not start with the client panel open.
    again.SetClientFilterActive(false);
    again.close();
    sys->ModuleActiveClients = savedModule;
}

// The hint depends on two things, a slow read and a filter over all dates. Both cases read equally
// slowly, so the difference between them comes from the date filter alone. As the case with the
// hint runs first, the second one also proves that the hint goes away again.
TEST_F(TimeEntryDialogsDb, ASlowReadOverEveryDateShowsThePerformanceHint)
{
    grant({KLRightAddTimestamp});
    TKLTimeAddPreset preset;
    preset.user_nr = kAnna;
    TfrmTimeAdd form(nullptr, preset);
    form.show();
    // each read of the list takes three seconds by the clock
    QObject::connect(form.vtvTimes, &TqvKLCustomTree::OnBeforeRead, form.vtvTimes,
                     [this] { clock->advanceMSecs(3000); });
    // The clock of the test is moved on by 3000 ms in each read, so the read counts as slow
    // without any real waiting. The connection is made after show(), so reads done while the form
    // was opening are not slowed down.
    struct Case {
        TqvKLTreeFilterDate filter;
        bool shown;
    } cases[] = {{klfdDateAll, true}, {klfdDateLast7Days, false}};
    for (const Case &c : cases) {
        form.vtvTimes->Filter().FilterDate = c.filter;
        form.ReadTree();
        EXPECT_EQ(form.lbMessagePerformance->isVisible(), c.shown) << int(c.filter);
    }
    EXPECT_EQ(form.lbMessagePerformance->text(), KLTimeAddPerformanceHintText());
    form.close();
}

// The columns are compared as a whole, so adding or dropping one in this dialog means changing the
// list here too. The Nachtrag column itself stays available; what the list withholds is the action
// for a new entry, by way of klopActionDisabledNew.
TEST_F(TimeEntryDialogsDb, TheListShowsItsOwnColumnsAndOffersNoNachtrag)
{
    grant({KLRightAddTimestamp, KLRightEditTimestamp});
    TfrmTimeAdd form(nullptr, {});
    EXPECT_EQ(form.vtvTimes->ColumnsAvailable(),
              (TqvKLTreeTimestampsColumns{kltsFrom, kltsMinutes, kltsMinutesPause, kltsNachtrag, kltsComment,
                                          kltsProjectname, kltsActions}));
    EXPECT_TRUE(form.vtvTimes->HasOption(klopActionDisabledNew));
    EXPECT_TRUE(form.vtvTimes->Filter().has(kltsShowFooter));
    EXPECT_EQ(form.vtvTimes->Toolbar(), form.tbTimes);
}

// Two forms are needed: one is built without a help system and hides its help button, the other is
// built after the help system is set and shows it. The setters return the value they replace,
// which is kept for the end of the test.
TEST_F(TimeEntryDialogsDb, HelpShowsWithTheHelpSystemAndF1OpensItsPage)
{
    grant({KLRightAddTimestamp});
    QString topic;
    const auto savedHelp = KLSetHelpSystem(nullptr);
    {
        TfrmTimeAdd form(nullptr, {});
        form.show();
        EXPECT_FALSE(form.btnHelp->isVisible());
        form.close();
    }
    auto help = std::make_shared<TKLHelpSystem>();
    help->HelpFile = QStringLiteral("zeit.chm");
    KLSetHelpSystem(help);
    // The viewer records the topic and opens nothing. It holds a reference to the local variable
    // topic, so it must be replaced by the saved viewer before the test returns; a later call
    // would write to a variable that no longer exists.
    const THelpViewer savedViewer = SetHelpViewer([&topic](const QString &, const QString &, int, const QString &t) {
        topic = t;
        return 0;
    });
    TfrmTimeAdd form(nullptr, {});
    form.show();
    EXPECT_TRUE(form.btnHelp->isVisible());
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so topic can be checked on the next line
    // without running the event loop.
    QApplication::sendEvent(&form, &f1);
    EXPECT_EQ(topic, QStringLiteral("timestamp_add.htm"));
    form.close();
    SetHelpViewer(savedViewer);
    KLSetHelpSystem(savedHelp);
}

// The first form is measured under the usual formats, in its own block, to have a width to compare
// with. The exact 64 of the second form would prove little alone; narrow being smaller shows that
// the AM and PM texts made the difference.
TEST_F(TimeEntryDialogsDb, With12HourTimesTheTimeEditsAreWider)
{
    grant({KLRightAddTimestamp});
    TFormatSettings twelve = FormatSettings();
    twelve.TimeAMString = QStringLiteral("AM");
    twelve.TimePMString = QStringLiteral("PM");
    int narrow = 0;
    {
        TfrmTimeAdd form(nullptr, {});
        form.show();
        narrow = form.edTimeFrom->width();
        form.close();
    }
    // The 12-hour formats must be in force before the form is built. As the form is declared after
    // them, it is also destroyed first, while they still apply.
    const ScopedFormatSettings scoped(twelve);
    TfrmTimeAdd form(nullptr, {});
    form.show();
    EXPECT_EQ(form.edTimeFrom->width(), 64);
    EXPECT_EQ(form.edTimeTill->width(), 64);
    EXPECT_LT(narrow, 64);
    form.close();
}

// The form starts complete, and each case takes one input away, checks the result and gives it
// back. A case that did not restore its input would make the next one fail for the wrong reason,
// so take and give must stay a matching pair.
TEST_F(TimeEntryDialogsDb, EachMissingInputKeepsTheSaveButtonsOffAndMarksItsField)
{
    grant({KLRightAddTimestamp});
    auto owned = hoursOnAlpha();
    TfrmTimeAdd &form = *owned;
    struct Case {
        const char *name;
        std::function<void()> take;   // takes the input away
        std::function<void()> give;   // gives it back
        QWidget *marked;
    };
    const std::vector<Case> cases{
        {"project", [&] { form.cbProject->SetKey(QString()); }, [&] { form.cbProject->SetKey(kAlpha); },
         form.cbProject},
        {"employee", [&] { form.cbUser->SetKey(QString()); }, [&] { form.cbUser->SetKey(kAnna); }, form.cbUser},
        {"day",
         [&] {
             // emptied as a user does: everything selected, then deleted
             form.edItemDate->setFocus();
             // The key is sent to the edit itself after selecting its whole text, so the day is
             // emptied through the keyboard handling of the field and not by a setter.
             form.edItemDate->selectAll();
             QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
             QApplication::sendEvent(form.edItemDate, &erase);
         },
         [&] { form.edItemDate->setDate(EncodeDate(2024, 3, 12)); }, form.edItemDate},
        {"hours", [&] { form.edTotalHoursEntry->setMinutesTotal(0); },
         [&] { form.edTotalHoursEntry->setMinutesTotal(240); }, form.edTotalHoursEntry},
    };
    form.edTotalHoursEntry->setMinutesTotal(240);
    form.RefreshControls();
    ASSERT_TRUE(form.btnSave->isEnabled());
    for (const Case &c : cases) {
        c.take();
        form.RefreshControls();
        EXPECT_FALSE(form.btnSave->isEnabled()) << c.name;
        EXPECT_FALSE(form.btnSaveAndClose->isEnabled()) << c.name;
        EXPECT_TRUE(c.marked->property("klMissing").toBool()) << c.name;
        // Calling the handler directly gets past the disabled button, so the save must check the
        // input itself and return false.
        EXPECT_FALSE(form.btnSaveClick()) << c.name;
        c.give();
        form.RefreshControls();
        EXPECT_TRUE(form.btnSave->isEnabled()) << c.name;
        EXPECT_FALSE(c.marked->property("klMissing").toBool()) << c.name;
    }
    EXPECT_EQ(entryCount(), 7);   // nothing was written
    form.close();
}

// The range is 30 days, and with 12.02. lying 31 days back, today is 14.03.2024. The next day,
// 13.02., is exactly 30 days back and is accepted, so the limit itself still belongs to the range.
TEST_F(TimeEntryDialogsDb, ADayBeyondTheRetroactiveRangeIsRefusedWithItsTextAndTheInputStays)
{
    grant({KLRightAddTimestamp});
    sys->ManualEntryRangeActive = true;
    sys->ManualEntryRange = 30;
    auto owned = hoursOnAlpha(EncodeDate(2024, 2, 12));   // 31 days before today
    TfrmTimeAdd &form = *owned;
    form.edTotalHoursEntry->setMinutesTotal(120);
    form.RefreshControls();
    // The button is on although the day is too old: the range is checked when saving, not when the
    // controls are refreshed.
    ASSERT_TRUE(form.btnSave->isEnabled());
    const QString before = allEntries();
    notifier->messages.clear();
    // This button would close the dialog after a successful save, which gives the later check for
    // a visible form its meaning.
    form.btnSaveAndCloseClick();
    ASSERT_EQ(notifier->messages.size(), 1) << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Nachträge sind nur bis zu 30 Tage rückwirkend erlaubt."));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Nachtrag nicht möglich"));
    EXPECT_EQ(allEntries(), before);
    EXPECT_TRUE(form.isVisible());   // the dialog stays open with the input
    EXPECT_EQ(form.edTotalHoursEntry->MinutesTotal(), 120);
    EXPECT_EQ(form.edItemDate->Date().days(), EncodeDate(2024, 2, 12).days());
    // one day later lies inside the range
    form.edItemDate->setDate(EncodeDate(2024, 2, 13));
    form.RefreshControls();
    EXPECT_TRUE(form.btnSaveClick()) << notifier->texts().join(u'\n').toStdString();
    form.close();
}

TEST_F(TimeEntryDialogsDb, NonsenseTypedIntoTheTimeAndDurationFieldsKeepsTheOldValue)
{
    grant({KLRightAddTimestamp});
    auto owned = hoursOnAlpha();
    TfrmTimeAdd &form = *owned;
    form.edTotalHoursEntry->setMinutesTotal(240);
    form.edMinutesPauseEntry->setMinutesTotal(30);
    form.RefreshControls();
    // The letters are sent as key presses with text but without a key code. The field is then left
    // by a FocusOut event, since an edit may take over or discard typed text only at that point,
    // and the value is read after it.
    const auto type = [](QWidget *target, const QString &text) {
        QWidget *receiver = target;
        if (auto *combo = qobject_cast<QComboBox *>(target); combo && combo->lineEdit())
            receiver = combo;
        target->setFocus();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(receiver, &press);
        }
        // leaving the field (Enter would press "Speichern && Neu")
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(receiver, &leave);
    };
    struct Case {
        const char *name;
        QWidget *field;
        QString typed;
        std::function<int()> value;
        int kept;
    };
    // The start is read as a minute of the day, so the kept 08:00 is 8 * 60 = 480. Hours and pause
    // are kept as plain minutes, 240 and 30. All cases use the same form, so the save button
    // staying on also shows that no earlier case left damage.
    const std::vector<Case> cases{
        {"letters in the start", form.edTimeFrom, QStringLiteral("ab"), [&] { return form.Input().fromMinute; }, 480},
        {"letters in the hours", form.edTotalHoursEntry, QStringLiteral("xyz"),
         [&] { return form.edTotalHoursEntry->MinutesTotal(); }, 240},
        {"letters in the pause", form.edMinutesPauseEntry, QStringLiteral("qq"),
         [&] { return form.edMinutesPauseEntry->MinutesTotal(); }, 30},
    };
    for (const Case &c : cases) {
        type(c.field, c.typed);
        form.RefreshControls();
        EXPECT_EQ(c.value(), c.kept) << c.name;
        EXPECT_TRUE(form.btnSave->isEnabled()) << c.name;
    }
    // the pause field says why it took no letter
    EXPECT_EQ(form.edMinutesPauseEntry->toolTip(), KLDurationWrongInputHint());
    form.close();
}

// The day and the start typed key by key as a person types them, then saved:
// a day that does not exist is refused where it is typed (its message, the
// day of before back) and the entry is booked on the day the field shows; a
// start typed with or without its separator is booked as typed.
TEST_F(TimeEntryDialogsDb, TypedDaysAndStartsAreBookedAsShownAndAnImpossibleDayIsRefused)
{
    grant({KLRightAddTimestamp});
    // The first three days cannot exist: 31 February, a 16th month, and 29 February in 2023, which
    // is no leap year. They fall back to 12.03., and the entry is booked there. The last two are
    // real days, one typed with a two-digit year. Starts of three digits read as hour and minutes,
    // so 945 becomes 09:45.
    const struct {
        const char *day;
        const char *from;
        const char *shownDay;
        const char *message;   // empty: none
        const char *booked;
    } cases[] = {
        {"31022024", "14:30", "12.03.2024", "\"31.02.2024\" ist kein gültiges Datum.", "12.03. 14:30-12.03. 15:30"},
        {"17162024", "09:45", "12.03.2024", "\"17.16.2024\" ist kein gültiges Datum.", "12.03. 09:45-12.03. 10:45"},
        {"29022023", "1430", "12.03.2024", "\"29.02.2023\" ist kein gültiges Datum.", "12.03. 14:30-12.03. 15:30"},
        {"07032024", "945", "07.03.2024", "", "07.03. 09:45-07.03. 10:45"},
        {"290224", "0945", "29.02.2024", "", "29.02. 09:45-29.02. 10:45"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.day);
        // A new form for each case brings back 12.03. as the day before typing, which the refused
        // cases expect to see again.
        auto owned = hoursOnAlpha();   // 12.03.2024 from 08:00
        TfrmTimeAdd &form = *owned;
        // Qt gives a widget the keyboard focus only in an active window. The focus changes in
        // type() depend on this, and with them the checks made on leaving a field.
        form.activateWindow();
        QApplication::processEvents();
        ASSERT_TRUE(form.edItemDate->isVisible());
        const auto type = [&](TqvKLDateTimeEdit *edit, const char *keys) {
            form.edTotalHoursEntry->setFocus();   // coming from another field selects the text
            edit->setFocus();
            // The key code is worked out as the distance from '0', so the strings in the table may
            // hold digits and colons but no other characters.
            for (const char *k = keys; *k; ++k)
                keyClick(edit, *k == ':' ? Qt::Key_Colon : Qt::Key_0 + (*k - '0'), Qt::NoModifier,
                         QString(QChar::fromLatin1(*k)));
            form.edTotalHoursEntry->setFocus();   // leaving the field
        };
        notifier->messages.clear();
        type(form.edItemDate, c.day);
        EXPECT_EQ(form.edItemDate->text(), QString::fromUtf8(c.shownDay));
        if (*c.message) {
            ASSERT_EQ(notifier->messages.size(), 1);
            EXPECT_EQ(notifier->messages[0].text, QString::fromUtf8(c.message));
        } else {
            EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
        }
        type(form.edTimeFrom, c.from);
        // With 60 minutes the booked end is one hour after the typed start, for example 14:30 to
        // 15:30.
        form.edTotalHoursEntry->setMinutesTotal(60);
        form.RefreshControls();
        ASSERT_TRUE(form.btnSaveClick()) << notifier->texts().join(u'\n').toStdString();
        ASSERT_EQ(form.LastSaved().size(), 1);
        EXPECT_TRUE(shape(form.LastSaved()[0]).startsWith(QString::fromUtf8(c.booked))) << shape(form.LastSaved()[0]).toStdString();
        form.close();
    }
}

// The entry runs from 08:00 to 12:00 with 30 minutes of pause. Split at 10:00 with the pause
// shared, each part has 120 minutes less 15, which is 105 or 1:45; together they keep the 210
// minutes and the whole pause. The first part keeps the old key and the second gets the one from
// NewTimesNr.
TEST_F(TimeEntryDialogsDb, TheSplitDialogShowsBothPartsAndWritesThemOnOk)
{
    grant({KLRightEditTimestamp});
    TfrmTimestampSplit form(nullptr, stored(kSplitKey));
    form.rbModeTime->setChecked(true);
    form.rbPauseBoth->setChecked(true);
    splitAt(form, 10, 0);
    EXPECT_EQ(form.edTimeTill1->text(), QStringLiteral("10:00"));
    EXPECT_EQ(form.edMinutesPause1->text(), QStringLiteral("0:15"));
    EXPECT_EQ(form.edTotal1->text(), QStringLiteral("1:45"));
    EXPECT_EQ(form.edTotal2->text(), QStringLiteral("1:45"));
    EXPECT_TRUE(form.btnOk->isEnabled());
    // after the end: tinted, OK off
    splitAt(form, 13, 0);
    EXPECT_TRUE(form.edSplitTime->property("klInvalid").toBool()) << form.edSplitTime->text().toStdString() << " m=" << form.Input().splitMinuteOfDay << " v=" << form.Result().timeValid;
    EXPECT_FALSE(form.btnOk->isEnabled());
    // 13:00 has turned OK off, so a valid time is set again before the click.
    splitAt(form, 10, 0);
    form.btnOkClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(shape(kSplitKey), QStringLiteral("13.03. 08:00-13.03. 10:00 p15 m105 s0"));
    EXPECT_EQ(shape(form.NewTimesNr()), QStringLiteral("13.03. 10:00-13.03. 12:00 p15 m105 s0"));
}

// OK is on at first, with a valid split at 10:00. Without that starting point the later checks
// could pass on a dialog that never enabled it.
TEST_F(TimeEntryDialogsDb, NonsenseInTheSplitInputsKeepsOkOff)
{
    grant({KLRightEditTimestamp});
    TfrmTimestampSplit form(nullptr, stored(kSplitKey));
    form.rbModeTime->setChecked(true);
    splitAt(form, 10, 0);
    ASSERT_TRUE(form.btnOk->isEnabled());
    // an emptied split time splits nowhere (and never at midnight)
    form.edSplitTime->clear();
    form.RecalcSplit();
    EXPECT_TRUE(form.edSplitTime->property("klInvalid").toBool());
    EXPECT_FALSE(form.btnOk->isEnabled());
    // the duration edit reads nonsense as no duration: OK stays off
    form.rbModeDuration->setChecked(true);
    form.edSplitHours->setCurrentText(QStringLiteral("abc"));
    form.RecalcSplit();
    EXPECT_FALSE(form.btnOk->isEnabled());
}

// The fault handler is called with the name of a point in the write. It throws at the insert of
// the split and lets other points pass, so the write breaks off midway.
void failTheSecondPart(const char *point)
{
    if (std::strcmp(point, "timestampsplit.insert") == 0)
        throw std::runtime_error("Verbindung unterbrochen");
}

TEST_F(TimeEntryDialogsDb, AFailingWriteKeepsTheSplitDialogOpenWithTheError)
{
    grant({KLRightEditTimestamp});
    TfrmTimestampSplit form(nullptr, stored(kSplitKey));
    form.rbModeTime->setChecked(true);
    splitAt(form, 10, 0);
    // The snapshot covers the first part as well: when the insert fails, the shortened end of the
    // old entry must not stay in the database either.
    const QString before = allEntries();
    KLSetFaultHandler(&failTheSecondPart);
    form.btnOkClick();
    // The handler is removed before the checks, so a failed assertion cannot leave it set for
    // later splits. btnOkClick has to catch the error itself, since an exception leaving it would
    // skip this line.
    KLSetFaultHandler(nullptr);
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_TRUE(form.LastError().contains(QStringLiteral("Verbindung unterbrochen")));
    EXPECT_TRUE(form.NewTimesNr().isEmpty());
    EXPECT_EQ(allEntries(), before);
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.last().text, form.LastError());
}

// The first dialog is the counterpart: with the same rights and an entry not yet invoiced the box
// is visible. Its absence in the second dialog therefore comes from the state. Both are shown
// first, as isVisible() is false for a widget whose window is hidden.
TEST_F(TimeEntryDialogsDb, AnInvoicedEntryShowsNoBillingBoxes)
{
    grant({KLRightEditTimestamp, u"{D2F41ADE-2EB6-43DD-98CD-6C33819B192D}"});
    TfrmTimestampSplit open(nullptr, stored(kSplitKey));
    open.show();
    EXPECT_TRUE(open.chkbxAccount1->isVisible());
    open.close();
    exec(QStringLiteral("update times set state = 2 where times_nr = ?"), {kSplitKey});
    // The entry is read again after the update, because the dialog works on the copy handed to it
    // and not on the row.
    TfrmTimestampSplit invoiced(nullptr, stored(kSplitKey));
    invoiced.show();
    EXPECT_FALSE(invoiced.chkbxAccount1->isVisible());
    EXPECT_FALSE(invoiced.chkbxAccount2->isVisible());
    invoiced.close();
}

// The running entry has no end, and ActiveTimes_nr names it. Split at 09:00, the old row is closed
// with 08:00 to 09:00 and 60 minutes, while the second part starts at 09:00, has no end and 0
// minutes. The running entry must then be the second part, or stopping it would hit the closed
// row.
TEST_F(TimeEntryDialogsDb, TheSplitOfTheRunningEntryOpensTheSplitDialog)
{
    grant({KLRightEditTimestamp});
    const QString running = entry(61);
    exec(QStringLiteral("insert into times (times_nr, user_nr, project_nr, itemdate, fromtime, tilltime, "
                        "minutesneeded, minutespause, state, manualentry, lastchange) "
                        "values (?, ?, ?, ?, ?, null, 0, 0, 0, 0, :utcnow)"),
         {running, kAnna, kAlpha, localAt(2024, 3, 14), localAt(2024, 3, 14, 8, 0)});
    KLRunningEntry().ActiveTimes_nr = running;
    const ScopedInteraction desktop(std::make_shared<TKLDesktopInteraction>());
    KLRegisterTimeEntryDialogs();
    // The steps for the dialog are set up before the split is started, because a modal dialog
    // holds the call until it is closed. The click on OK at the end of these steps is what lets
    // SplitActiveTimestamp return.
    whenModal([](QWidget *dialog) {
        auto *form = qobject_cast<TfrmTimestampSplit *>(dialog);
        ASSERT_NE(form, nullptr);
        form->rbModeTime->setChecked(true);
        form->edSplitTime->setTime(EncodeTime(9, 0, 0, 0));
        form->RecalcSplit();
        form->btnOkClick();
    });
    EXPECT_TRUE(SplitActiveTimestamp(nullptr));
    const QString second = KLRunningEntry().ActiveTimes_nr;
    EXPECT_NE(second, running);
    EXPECT_EQ(shape(running), QStringLiteral("14.03. 08:00-14.03. 09:00 p0 m60 s0"));
    EXPECT_EQ(shape(second), QStringLiteral("14.03. 09:00-läuft p0 m0 s0"));
}

} // namespace

} // namespace kl::test
