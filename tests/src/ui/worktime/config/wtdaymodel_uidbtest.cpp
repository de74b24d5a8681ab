// The day work models on SQLite: the list (cells, duplicates, the
// filter kept across a re-creation, the delete that names the week models
// still using a model) and the dialog (target hours, flexible break, the
// use question, duplicate names, bad input), signed in as E with the four
// work-model rights.
#include "wtdaymodel_dbfixture.h"
#include "../wtlistprint_testing.h"

namespace kl::test {

TEST_F(WTDayModelDb, ListShowsCellsMarksDuplicatesAndKeepsItsFilter)
{
    const TDateTime day = EncodeDate(2026, 3, 9);
    const QString frueh1 = addDay(QStringLiteral("Früh"), 7.5, 1, 0.5, day, day + 8.0 / 24);
    const QString frueh2 = addDay(QStringLiteral("Früh"), -1);
    addDay(QStringLiteral("früh"), 0);
    addDay(QStringLiteral("Alt"), 5, 0);

    auto list = std::make_unique<TqvWTTreeWorkmodelDays>();
    ASSERT_TRUE(list->Read());
    // the placeholder row never shows; the list is ordered by name, case aside
    // (the order of "Früh" and "früh" is the server's)
    QStringList upper = rowNames(*list);
    for (QString &name : upper)
        name = name.toUpper();
    EXPECT_EQ(upper, (QStringList{QStringLiteral("4 STUNDEN"), QStringLiteral("6 STUNDEN"),
                                  QStringLiteral("8 STUNDEN"), QStringLiteral("ALT"), QStringLiteral("FRÜH"),
                                  QStringLiteral("FRÜH"), QStringLiteral("FRÜH"),
                                  QStringLiteral("SAMSTAG / SONNTAG")}));
    const PWorkmodelDayRec a = list->FindByNr(frueh1);
    const PWorkmodelDayRec b = list->FindByNr(frueh2);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->isduplicate);
    EXPECT_TRUE(b->isduplicate);
    EXPECT_FALSE(list->FindByName(QStringLiteral("früh"), QString())->isduplicate);
    EXPECT_FALSE(list->FindByNr(kDay8)->isduplicate);
    EXPECT_EQ(WTDayHint(*a),
              QStringLiteral("Früh\n\nDas Tagesmodell mit der Bezeichnung \"Früh\" ist mehrfach vorhanden."));
    EXPECT_EQ(list->NodeText(a->node, wmdhHoursday), QStringLiteral("7,500 h"));
    EXPECT_EQ(list->NodeText(b->node, wmdhHoursday), QStringLiteral(" "));
    EXPECT_EQ(list->NodeText(list->FindByNr(kDay8)->node, wmdhHoursday), QStringLiteral("8 h"));
    EXPECT_EQ(list->NodeText(list->FindByNr(kDay4)->node, wmdhHoursday), QStringLiteral("0 h"));
    EXPECT_EQ(list->NodeText(a->node, wmdhFlexibreakHours), QStringLiteral("30 min"));
    EXPECT_EQ(list->NodeText(a->node, wmdhFrametime), QStringLiteral(" "));
    // after a read the first row by name has the focus, whatever had it before
    EXPECT_EQ(list->SelectedWorkmodelday_Nr(), kDay4);
    list->SetSelectedWorkmodelday_Nr(frueh2);
    ASSERT_TRUE(list->Read());
    EXPECT_EQ(list->SelectedWorkmodelday_Nr(), kDay4);

    QString result;
    list->ExecutePopupmenuCommand(pmcwmdFilterActiveOnly, QString(), result, QString());
    EXPECT_FALSE(rowNames(*list).contains(QStringLiteral("Alt")));
    // a new list of the same kind starts with the stored filter
    list = std::make_unique<TqvWTTreeWorkmodelDays>();
    list->Initialize();
    EXPECT_EQ(list->FilterState, klfswmdActive);
    ASSERT_TRUE(list->Read());
    EXPECT_EQ(list->Count(), 7);
    list->ExecutePopupmenuCommand(pmcwmdFilterInactiveOnly, QString(), result, QString());
    EXPECT_EQ(rowNames(*list), QStringList{QStringLiteral("Alt")});
}

TEST_F(WTDayModelDb, DeleteNamesTheLiveWeekModelsUsingTheModelThenCancelsIt)
{
    // "8 Stunden" is named by two live week models; a cancelled third does not count
    exec(QStringLiteral("insert into workmodelweeks (workmodelweek_nr, weekmodelname, weekmodelshortcut, active, "
                        "workmodelday1_nr, storniert) values (?, ?, ?, 1, ?, ?)"),
         {NewGuidString(), QStringLiteral("Alt"), QStringLiteral("alt"), kDay8, wtLocal(2026, 1, 5)});
    const QString question = QStringLiteral("Wollen Sie das Tagesmodell\n\n\"%1\"\n\nwirklich löschen?");
    const struct {
        QString key, name, text;
    } cases[] = {
        {kDay8, QStringLiteral("8 Stunden"),
         QStringLiteral("Das Tagesmodell wird in 2 Wochenmodellen verwendet.\n\n") +
             question.arg(QStringLiteral("8 Stunden"))},
        {kDay4, QStringLiteral("4 Stunden"), question.arg(QStringLiteral("4 Stunden"))},
    };
    ScopedWTStampsUi scoped(port.ui());
    TqvWTTreeWorkmodelDays list;
    ASSERT_TRUE(list.Read());
    for (const auto &c : cases) {
        port.shown.clear();
        port.answer = false;
        list.SetSelectedWorkmodelday_Nr(c.key);
        QString result;
        list.ExecutePopupmenuCommand(pmcwmdDelete, QString(), result, QString());
        EXPECT_EQ(port.shown, QStringList{QStringLiteral("Tagesmodell löschen: ") + c.text}) << c.name.toStdString();
        EXPECT_TRUE(list.FindByNr(c.key)) << c.name.toStdString();
        EXPECT_FALSE(cancelled(c.key));

        port.answer = true;
        PVirtualNode next = list.GetNextSibling(list.FindByNr(c.key)->node);
        const QString nextkey = next ? TqvWTTreeWorkmodelDays::NodeKey(next) : QString();
        list.ExecutePopupmenuCommand(pmcwmdDelete, QString(), result, QString());
        EXPECT_TRUE(cancelled(c.key)) << c.name.toStdString();
        EXPECT_FALSE(list.FindByNr(c.key));
        EXPECT_EQ(list.SelectedWorkmodelday_Nr(), nextkey);
    }
    // the week models keep the cancelled key
    EXPECT_EQ(count(QStringLiteral("select count(*) from workmodelweeks where workmodelday1_nr = '%1'").arg(kDay8)), 3);
}

TEST_F(WTDayModelDb, ChangingAModelInUseAsksFirstAndOffersTheRecalculation)
{
    // three day totals under "40 Stunden", whose weekdays name "8 Stunden"
    for (int d : {5, 6})
        ASSERT_TRUE(InsertWorktimePeriod(kE, QString(), wtsmWorktime, wtAt(3, d), wtAt(3, d, 8), wtAt(3, d, 16),
                                         TDateTime(), TDateTime(), wtsdPC, QString()));
    lockDayAndRecalculateE(wtAt(3, 9));
    ASSERT_EQ(CountWorktimetotalsOfDayModel(kDay8), 3);
    ScopedWTStampsUi scoped(port.ui());
    TfrmWorkmodelDayEditWT form(nullptr);
    ASSERT_TRUE(form.LoadObject(kDay8));
    form.show();

    // unchanged: no question
    EXPECT_FALSE(form.btnOk->isEnabled());
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("Schließen"));
    EXPECT_TRUE(form.SaveObject());
    EXPECT_TRUE(port.shown.isEmpty());

    form.edHoursDay->setValue(7);
    EXPECT_TRUE(form.btnOk->isEnabled());
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("Abbruch"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tagesmodell (*)"));
    const QString asked = QStringLiteral(
        "Tagesmodell wird bereits verwendet: Dieses Tagesmodell wurde bereits 3 mal zum Stempeln verwendet.\n"
        "Änderungen werden sich rückwirkend auf alle Zeitstempel auswirken.\n\n"
        "Sind sie sicher das Sie die Änderungen übernehmen wollen?");
    port.answer = false;
    form.btnOkClick(form.btnOk);
    EXPECT_EQ(port.shown, QStringList{asked});
    EXPECT_EQ(dayValue(kDay8, "hoursday"), 8);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(notifier->messages.isEmpty());

    port.shown.clear();
    port.answer = true;
    form.btnOkClick(form.btnSave);
    EXPECT_EQ(port.shown, QStringList{asked});
    EXPECT_EQ(dayValue(kDay8, "hoursday"), 7);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.front().caption, QStringLiteral("Tagessummen neu berechnen"));
    // the recalculation ran: the open day takes the new hours, the approved day keeps its own
    EXPECT_NEAR(total(wtAt(3, 5)).target, 7, 1e-6);
    EXPECT_NEAR(total(wtAt(3, 9)).target, 8, 1e-6);
}

TEST_F(WTDayModelDb, DialogComputesTargetHoursKeepsBreaksAndRefusesBadInput)
{
    ScopedWTStampsUi scoped(port.ui());
    QString key;
    // a key that is no GUID, or no row, opens nothing
    EXPECT_FALSE(ShowWorkmodelDayEdit(nullptr, QStringLiteral("8 Stunden")));
    EXPECT_FALSE(ShowWorkmodelDayEdit(nullptr, NewGuidString()));

    TfrmWorkmodelDayEditWT form(nullptr);
    key = NewGuidString();
    form.InitNewObject(key);
    form.show();
    EXPECT_TRUE(form.chkbxActive->isChecked());
    // empty name and shortcut keep OK disabled
    EXPECT_FALSE(form.btnOk->isEnabled());
    EXPECT_FALSE(form.State().nameValid);
    form.edDaymodelname->setText(QString(81, u'N'));
    EXPECT_EQ(form.edDaymodelname->text().size(), 80);
    form.edShortcut->setText(QStringLiteral("ABCDEFGHIJK"));
    EXPECT_EQ(form.edShortcut->text(), QStringLiteral("ABCDEFGHIJ"));
    form.edShortcut->clear();
    EXPECT_FALSE(form.btnOk->isEnabled());
    form.edShortcut->setText(QStringLiteral("6h"));

    // target hours from the frame; an empty till leaves them
    const struct {
        const char *from, *till;
        double hours;
    } frames[] = {{"07:00", "16:30", 9.5}, {"09:00", "", 9.5}, {"22:00", "06:00", 8}, {"08:00", "08:00", 0}};
    for (const auto &f : frames) {
        enterFrame(form, f.from, f.till);
        form.btnCalcTargetHoursClick();
        EXPECT_NEAR(form.edHoursDay->value(), f.hours, 1e-6) << f.from << "-" << f.till;
    }

    // another live model's name is refused and nothing is written
    form.edDaymodelname->setText(QStringLiteral("6 Stunden"));
    form.edFlexibreakhours->setMinutesTotal(45);
    form.btnOkClick(form.btnSave);
    EXPECT_EQ(port.shown, QStringList{QStringLiteral(
                              "Name bereits vorhanden: Ein Tagesmodell mit dem Namen \"6 Stunden\" existiert bereits.")});
    EXPECT_EQ(count(QStringLiteral("select count(*) from workmodeldays where workmodelday_nr = '%1'").arg(key)), 0);

    // fixed breaks the dialog does not show survive the save
    form.edDaymodelname->setText(QStringLiteral("Spät"));
    form.btnOkClick(form.btnSave);
    EXPECT_NEAR(dayValue(key, "flexibreakhours"), 0.75, 1e-6);
    exec(QStringLiteral("update workmodeldays set fixedbreak1_hours = 0.5 where workmodelday_nr = ?"), {key});

    TfrmWorkmodelDayEditWT again(nullptr);
    ASSERT_TRUE(again.LoadObject(key));
    again.show();
    EXPECT_EQ(again.edFlexibreakhours->MinutesTotal(), 45);
    EXPECT_FALSE(again.btnOk->isEnabled());
    again.edShortcut->setText(QStringLiteral("sp"));
    again.btnOkClick(again.btnSave);
    EXPECT_EQ(count(QStringLiteral("select count(*) from workmodeldays where daymodelshortcut = 'sp' and "
                                   "workmodelday_nr = '%1'")
                        .arg(key)),
              1);
    EXPECT_NEAR(dayValue(key, "fixedbreak1_hours"), 0.5, 1e-6);
    EXPECT_NEAR(dayValue(key, "flexibreakhours"), 0.75, 1e-6);
}

// Times of day at midnight show as "00:00"; only an empty field counts as
// empty for "Sollzeit berechnen".
TEST_F(WTDayModelDb, DialogShowsMidnightAsATimeAndCalculatesFromIt)
{
    const TDateTime midnight = EncodeDate(2026, 3, 9);
    const QString key = addDay(QStringLiteral("Nacht"), 3, 1, 0, midnight, midnight);
    ScopedWTStampsUi scoped(port.ui());
    TfrmWorkmodelDayEditWT form(nullptr);
    ASSERT_TRUE(form.LoadObject(key));
    form.show();
    for (TqvKLDateTimeEdit *e : {form.edCoreTimeFrom, form.edCoreTimeTill, form.edFrameTimeFrom, form.edFrameTimeTill})
        EXPECT_EQ(e->text(), QStringLiteral("00:00")) << e->objectName().toStdString();
    EXPECT_FALSE(form.btnOk->isEnabled());   // showing changed nothing

    // a frame from midnight counts from midnight; an empty field leaves the hours
    const struct {
        const char *from, *till;
        double hours;
    } frames[] = {{"00:00", "", 3}, {"", "08:00", 3}, {"00:00", "08:00", 8}, {"00:00", "00:00", 0}};
    for (const auto &f : frames) {
        enterFrame(form, f.from, f.till);
        EXPECT_EQ(form.btnCalcTargetHours->isEnabled(), *f.from && *f.till) << f.from << "-" << f.till;
        form.btnCalcTargetHoursClick();
        EXPECT_NEAR(form.edHoursDay->value(), f.hours, 1e-6) << f.from << "-" << f.till;
    }

    // a new model after one with times shows midnight, not the old times
    TfrmWorkmodelDayEditWT other(nullptr);
    ASSERT_TRUE(other.LoadObject(addDay(QStringLiteral("Tag"), 8, 1, 0, midnight + 7.0 / 24, midnight + 16.0 / 24)));
    other.show();
    EXPECT_EQ(other.edFrameTimeFrom->text(), QStringLiteral("07:00"));
    other.btnOkClick(other.btnSaveAndNew);   // saves unchanged, then starts a new model
    EXPECT_TRUE(other.edDaymodelname->text().isEmpty());
    EXPECT_EQ(other.edFrameTimeFrom->text(), QStringLiteral("00:00"));
}

TEST_F(WTDayModelDb, AWriteTheDatabaseRefusesKeepsTheDialogOpenWithoutBroadcastOrReload)
{
    ASSERT_TRUE(ReloadWTRuleCaches(false));
    const TWTWorkmodelday *cached = gWorkmodeldays->FindDayByNr(kDay8);
    ASSERT_NE(cached, nullptr);
    TWTBroadcastListener listener;
    ScopedWTStampsUi scoped(port.ui());
    TfrmWorkmodelDayEditWT form(nullptr);
    ASSERT_TRUE(form.LoadObject(kDay8));
    form.show();
    form.edShortcut->setText(QStringLiteral("NEU"));
    WTRefuseWritesTo(QStringLiteral("workmodeldays"), main);
    form.btnOkClick(form.btnOk);
    // the model is in use (the question is answered yes); the failure is reported last
    ASSERT_FALSE(port.shown.isEmpty());
    // our sentence, not the server's text
    EXPECT_EQ(port.shown.constLast(),
              QStringLiteral("Fehler beim Speichern: Das Tagesmodell konnte nicht gespeichert werden."))
        << port.shown.join(u'\n').toStdString();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.edDaymodelname->text(), QStringLiteral("8 Stunden"));
    EXPECT_EQ(form.edShortcut->text(), QStringLiteral("NEU"));
    EXPECT_TRUE(form.btnOk->isEnabled());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tagesmodell (*)"));
    EXPECT_TRUE(listener.heard.empty());
    // the caches were not read again: the same day model object, unchanged
    EXPECT_EQ(gWorkmodeldays->FindDayByNr(kDay8), cached);
    EXPECT_NE(cached->daymodelshortcut, QStringLiteral("NEU"));
    form.btnCancel->click();
}

// "Liste drucken" prints the live day models on a landscape page.
TEST_F(WTDayModelDb, ThePrintButtonPrintsTheDayModelsOnALandscapePage)
{
    addDay(QStringLiteral("Früh"), 7.5);
    TqvWTTreeWorkmodelDays list;
    const TWTPrintedList printed =
        WTClickPrintButton(list, pmcwmdPrint, [](TqvWTTreeWorkmodelDays &l) { ASSERT_TRUE(l.Read()); });
    ASSERT_TRUE(printed.clicked);
    EXPECT_EQ(printed.optionsAsked, QStringList{QStringLiteral("Workmodeldays")});
    EXPECT_EQ(printed.orientation, poLandscape);
    EXPECT_EQ(printed.title, QStringLiteral("Tagesmodelle"));
    for (const char *shown : {"Früh", "8 Stunden", "7,50"})
        EXPECT_TRUE(printed.text.contains(QString::fromUtf8(shown))) << shown << "\n" << printed.text.toStdString();
}

} // namespace kl::test
