// The reminder button and the reminder dialog on every server: what the
// button writes, updates and cancels when its owner saves, what it keeps of a
// row it does not show, and the dialog's rights, keys, presets, single-user
// form, stored defaults and comment (formatted comments kept, text phrases
// typed and stored), each change heard on the broadcast.
// (The tests that make widgets; the headless ones: reminder_dbtest.cpp.)

#include "reminder_dbfixture.h"

#include <gtest/gtest.h>

namespace {

TEST_F(ReminderDbTest, ButtonChoosingNoneCancelsTheLoadedReminderAndBroadcastsTheDelete)
{
    const QString key = addRow(kTask, at(2025, 3, 14, 10), 30);
    // Drops whatever creating the row may have broadcast, so that the comparison of the whole list
    // at the end counts the button's own messages only.
    heard.clear();
    TqvKLButtonReminder button;
    // The other button tests leave the id unset and still find and write rows of id 1.
    button.setID(1);
    button.setObject_nr(kTask);
    EXPECT_EQ(button.reminder_nr(), key);
    EXPECT_TRUE(button.active());
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(button.toolTip(), QStringLiteral("Erinnerung\r\n30 Minuten vorher"));
    EXPECT_FALSE(button.IsModified());

    choose(button, 1);   // "< keine >"
    EXPECT_TRUE(button.IsModified());
    EXPECT_TRUE(button.WriteToDB());
    EXPECT_EQ(liveRows(kTask), 0);
    // An entry of heard is the numeric state, a space and the key: 2 is heard for a cancelled
    // reminder, 1 for a written one.
    EXPECT_EQ(heard, QStringList{QStringLiteral("2 ") + key});
}

TEST_F(ReminderDbTest, ButtonWithoutARowWritesNothingWhenOff)
{
    TqvKLButtonReminder button;
    button.setObject_nr(kTask);
    button.setTablename(QStringLiteral("todo"));
    button.setDate_due(at(2025, 3, 14, 10));
    EXPECT_FALSE(button.active());
    EXPECT_TRUE(button.reminder_nr().isEmpty());
    // False here means that there was nothing to write, not that a write failed. An owner may call
    // WriteToDB without checking active() first.
    EXPECT_FALSE(button.WriteToDB());
    EXPECT_EQ(allRows(), 0);
    EXPECT_TRUE(heard.isEmpty());
}

TEST_F(ReminderDbTest, ButtonOfAnOwnerWithoutDueDateCancelsTheRowEvenWhenActive)
{
    const QString key = addRow(kTask, at(2025, 3, 14, 10), 30);
    TqvKLButtonReminder button;
    button.setObject_nr(kTask);
    ASSERT_TRUE(button.active());
    // A due date of 0 stands for "no due date". It outranks the active state: the loaded reminder
    // is still on, yet the save cancels it.
    button.setDate_due(0);
    EXPECT_TRUE(button.WriteToDB());
    EXPECT_EQ(liveRows(kTask), 0);
    // Cancelling marks the row instead of deleting it, so the table still holds one row while the
    // count of live rows is 0.
    EXPECT_EQ(allRows(), 1);
    // Only the last message is compared, because heard was not cleared after the row was created.
    EXPECT_EQ(heard.last(), QStringLiteral("2 ") + key);
}

// With both a comment and a purpose set, the purpose is what ends up in the comment column. The
// key does not exist before the first WriteToDB; afterwards reminder_nr() gives the new one.
TEST_F(ReminderDbTest, ButtonWritesANewReminderForTheCurrentUserWithItsPurpose)
{
    TqvKLButtonReminder button;
    button.setTablename(QStringLiteral("todo"));
    button.setObject_nr(kTask);
    button.setObjecttext(QStringLiteral("Angebot prüfen"));
    button.setComment(QStringLiteral("Kommentar"));
    button.setPurpose(QStringLiteral("Fälligkeit der Aufgabe"));
    button.setDate_due(at(2025, 3, 14, 10));
    choose(button, 6);   // 30 minutes
    ASSERT_TRUE(button.WriteToDB());
    const QString key = button.reminder_nr();
    ASSERT_TRUE(KLIsGuidKeyText(key));
    EXPECT_FALSE(button.IsModified());
    EXPECT_EQ(liveRows(kTask), 1);
    EXPECT_EQ(column(QStringLiteral("user_nr"), key), kUserS);
    EXPECT_EQ(column(QStringLiteral("creator_nr"), key), kUserS);
    EXPECT_EQ(column(QStringLiteral("comment"), key), QStringLiteral("Fälligkeit der Aufgabe"));
    EXPECT_EQ(column(QStringLiteral("tablename"), key), QStringLiteral("todo"));
    EXPECT_EQ(column(QStringLiteral("id"), key).toInt(), 1);
    EXPECT_EQ(count(QStringLiteral("select {id Action} from reminders where reminder_nr = :k"),
                    {{QStringLiteral("k"), key}}),
              1);
    // The time to remind is the due time less the chosen lead: 10:00 less 30 minutes is 09:30.
    EXPECT_EQ(dateColumn(QStringLiteral("date_remind_again"), key), QDateTime(QDate(2025, 3, 14), QTime(9, 30)));
    EXPECT_EQ(heard, QStringList{QStringLiteral("1 ") + key});

    // A second button of the same object finds the row; the exact due time is a reminder too.
    TqvKLButtonReminder again;
    again.setObject_nr(kTask);
    EXPECT_EQ(again.reminder_nr(), key);
    choose(again, 3);
    EXPECT_TRUE(again.WriteToDB());
    EXPECT_EQ(dateColumn(QStringLiteral("date_remind_again"), key), QDateTime(QDate(2025, 3, 14), QTime(10, 0)));
}

// The row is set up with priority 1 and another creator, unlike the helper's defaults of 3 and the
// current user, so a save that wrote defaults over them would be noticed.
TEST_F(ReminderDbTest, ButtonKeepsPriorityCreatorAndAPostponementOfTheRowItChanges)
{
    // Postponed by the user to 09:50, though 30 minutes before 10:00 is 09:30.
    const QString key = addRow(kTask, at(2025, 3, 14, 10), 30, 1, kUserB, at(2025, 3, 14, 9, 50));
    TqvKLButtonReminder button;
    button.setObject_nr(kTask);
    // The due date is set to the value the row already has. A save without a real change must
    // leave the postponed 09:50 alone and not work out 09:30 again.
    button.setDate_due(at(2025, 3, 14, 10));
    ASSERT_TRUE(button.WriteToDB());
    EXPECT_EQ(dateColumn(QStringLiteral("date_remind_again"), key), QDateTime(QDate(2025, 3, 14), QTime(9, 50)));

    // A new lead time ends the postponement: 10:00 less 15 minutes gives 09:45. The row is updated
    // in place, hence still one row at the end.
    choose(button, 5);   // 15 minutes
    ASSERT_TRUE(button.WriteToDB());
    EXPECT_EQ(column(QStringLiteral("priority"), key).toInt(), 1);
    EXPECT_EQ(column(QStringLiteral("creator_nr"), key), kUserB);
    EXPECT_EQ(dateColumn(QStringLiteral("date_remind_again"), key), QDateTime(QDate(2025, 3, 14), QTime(9, 45)));
    EXPECT_EQ(allRows(), 1);
}

TEST_F(ReminderDbTest, ButtonMovingAPostponedReminderADayEarlierComesUpBeforeTheNewDueTime)
{
    const QString key = addRow(kTask, at(2025, 3, 14, 10), 30, 3, kUserS, at(2025, 3, 14, 9, 50));
    TqvKLButtonReminder button;
    button.setObject_nr(kTask);
    // The postponed time, 09:50 on the 14th, would now lie after the new due time on the 13th. The
    // save therefore works it out afresh from the stored lead: 10:00 less 30 minutes on the 13th.
    button.setDate_due(at(2025, 3, 13, 10));
    ASSERT_TRUE(button.WriteToDB());
    EXPECT_EQ(dateColumn(QStringLiteral("date_due"), key), QDateTime(QDate(2025, 3, 13), QTime(10, 0)));
    EXPECT_EQ(dateColumn(QStringLiteral("date_remind_again"), key), QDateTime(QDate(2025, 3, 13), QTime(9, 30)));
}

TEST_F(ReminderDbTest, ButtonWithoutTheReminderRightsIsDisabledAndWritesNothing)
{
    const QString key = addRow(kTask, at(2025, 3, 14, 10), 30);
    // The rights are taken away only after the row exists and before the button is made, as the
    // button's enabled state is checked right after its construction.
    grant(false);
    heard.clear();
    TqvKLButtonReminder button;
    EXPECT_FALSE(button.isEnabled());
    button.setObject_nr(kTask);
    // choose() triggers the menu action directly and so gets past the disabled button. Even then
    // the save must not cancel the row.
    choose(button, 1);
    EXPECT_FALSE(button.WriteToDB());
    EXPECT_EQ(liveRows(kTask), 1);

    // The second half takes the other path, creating a reminder for an object that has none. The
    // table must still hold only the row from the start.
    TqvKLButtonReminder fresh;
    fresh.setTablename(QStringLiteral("todo"));
    fresh.setObject_nr(kOtherTask);
    fresh.setDate_due(at(2025, 3, 14, 10));
    choose(fresh, 6);
    EXPECT_FALSE(fresh.WriteToDB());
    EXPECT_EQ(allRows(), 1);
    EXPECT_TRUE(heard.isEmpty());
    Q_UNUSED(key);
}

TEST_F(ReminderDbTest, ButtonStaysInactiveForACancelledRowOrAKeyThatIsNoKey)
{
    const QString key = addRow(kTask, at(2025, 3, 14, 10), 30);
    ASSERT_TRUE(TKLObjectReminderDB::DeleteFromDB(key, nullptr));
    TqvKLButtonReminder button;
    EXPECT_FALSE(button.LoadReminder(key));
    EXPECT_FALSE(button.active());
    // A key that is no key runs no statement on the main connection.
    QStringList sent;
    // Installed after LoadReminder, so that its statements are not counted. The observer holds a
    // reference to the local list and has to be taken off before the test ends; no ASSERT stands
    // in between that could leave early.
    main->SetStatementObserver([&sent](const QString &sql) { sent << sql; });
    button.setReminder_nr(kNoKey);
    EXPECT_FALSE(button.active());
    button.setObject_nr(kNoKey);
    EXPECT_TRUE(sent.isEmpty()) << sent.join(u'\n').toStdString();
    button.setObject_nr(kTask);   // a key: the object's reminder is looked for (and is gone)
    main->SetStatementObserver({});
    // One statement is the search for the object's live row. It finds none, so no row is loaded
    // after it and the key set before stays in place.
    EXPECT_EQ(sent.size(), 1);
    EXPECT_EQ(button.reminder_nr(), kNoKey);
    EXPECT_EQ(button.toolTip(), QStringLiteral("Keine Erinnerung"));
    EXPECT_EQ(notifier->messages.size(), 0);
    // Active with a key that is no key: nothing is written.
    button.setActive(true);
    button.setDate_due(at(2025, 3, 14, 10));
    // The button is active and has a due date and a valid object key; the reminder key alone stops
    // the write. The one row counted next is the cancelled one.
    EXPECT_FALSE(button.WriteToDB());
    EXPECT_EQ(allRows(), 1);
}

// ---- the dialog

class ReminderDialogDbTest : public ReminderDbTest {
protected:
    void SetUp() override
    {
        ReminderDbTest::SetUp();
        // A skip or fatal failure in the base SetUp does not stop this override by itself.
        // TearDown runs even then, and resetting the still empty pointer there does no harm.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Half an hour before the end of a month: one hour later is 00:30 on 1 February, so a
        // preset that moved the time but not the date would show.
        clock->set(QDateTime(QDate(2024, 1, 31), QTime(23, 30)));
        addUser(kUserS, QStringLiteral("Susi"), QStringLiteral("Sorglos"));
        addUser(kUserB, QStringLiteral("Bernd"), QStringLiteral("Berger"));
        registered = std::make_unique<ScopedKLUserParams>(&store);
    }
    void TearDown() override
    {
        // The registration points at the store of this fixture, so it is taken back before the
        // base class tears down the rest.
        registered.reset();
        ReminderDbTest::TearDown();
    }

    static TFrmReminderEdit *dialogOf(QWidget *w) { return qobject_cast<TFrmReminderEdit *>(w); }

    // True when `act` showed a modal dialog (which is closed at once).
    static bool opensDialog(const std::function<void()> &act)
    {
        // The timer has to be queued before act runs, because a modal dialog blocks act in its own
        // event loop, and the timer fires inside that loop.
        bool shown = false;
        QTimer::singleShot(0, [&shown] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                shown = true;
                w->close();
            }
        });
        act();
        // If no dialog came up, the timer is still pending. It must fire here, while the local
        // flag it refers to exists, and then finds no modal widget.
        QApplication::processEvents();
        return shown;
    }

    // Opens the dialog for a new reminder of the task; `act` runs on it once shown.
    bool openNew(QString &key, const std::function<void(TFrmReminderEdit *)> &act, TDateTime due = 0)
    {
        // The action is registered first because ShowReminderEdit returns only once the dialog is
        // closed. A failed ASSERT in here leaves just the lambda, not the test.
        whenShown([act](QWidget *w) {
            auto *dialog = dialogOf(w);
            ASSERT_NE(dialog, nullptr);
            act(dialog);
            // When act has not closed the dialog through a button, it is rejected here; otherwise
            // the call below would never return.
            if (dialog->isVisible())
                dialog->reject();
        });
        return ShowReminderEdit(nullptr, key, QStringLiteral("Angebot prüfen"), QStringLiteral("Nachfassen"), due,
                                QString(), kTask, QStringLiteral("todo"));
    }

    // Declared before the registration that points to it, so it is also destroyed after it.
    TqvMemIniFile store;
    std::unique_ptr<ScopedKLUserParams> registered;
};

TEST_F(ReminderDialogDbTest, WithoutEitherRightNoDialogOpens)
{
    grant(false);
    QString key;
    EXPECT_FALSE(opensDialog([&] {
        EXPECT_FALSE(
            ShowReminderEdit(nullptr, key, QString(), QString(), 0, QString(), kTask, QStringLiteral("todo")));
    }));
    // Without a dialog the key stays empty, unlike a dialog that was opened and cancelled, which
    // leaves a fresh key behind.
    EXPECT_TRUE(key.isEmpty());
    // With the right to edit reminders the same call shows it.
    grant(true);
    EXPECT_TRUE(opensDialog([&] {
        ShowReminderEdit(nullptr, key, QString(), QString(), 0, QString(), kTask, QStringLiteral("todo"));
    }));
}

// Callers must go by the return value: after a cancel the key is filled and valid, but no row
// belongs to it.
TEST_F(ReminderDialogDbTest, AnEmptyKeyComesBackAsAFreshKeyEvenOnCancel)
{
    QString key;
    QString title;
    EXPECT_FALSE(openNew(key, [&](TFrmReminderEdit *d) {
        title = d->dialogheader->Titel();
        click(d, "btnCancel");
    }));
    EXPECT_TRUE(KLIsGuidKeyText(key));
    EXPECT_EQ(title, QStringLiteral("Erinnerung anlegen"));
    EXPECT_EQ(allRows(), 0);
    EXPECT_TRUE(heard.isEmpty());
}

TEST_F(ReminderDialogDbTest, PresetsFromJustBeforeMidnightAndTheSavedReminder)
{
    QString key;
    struct Seen {
        QString date, time;
    };
    QList<Seen> seen;
    auto fields = [&](TFrmReminderEdit *d) {
        seen << Seen{d->edDate->text(), d->edTime->text()};
    };
    const bool saved = openNew(key, [&](TFrmReminderEdit *d) {
        EXPECT_FALSE(d->gbAction->isEnabled());   // no date, no time yet
        EXPECT_TRUE(d->btnOk->isEnabled());
        d->edTime->setTime(EncodeTime(14, 0, 0));
        // Index 1 comes last because it sets the time as well. The two before it must keep the
        // 14:00 entered above, and the values of the last one are those that OK saves.
        for (const int preset : {11, 5, 1}) {
            d->cbDateMode->setCurrentIndex(preset);
            // Qt emits activated only when the user picks an entry, not on setCurrentIndex, so the
            // signal is sent by hand.
            Q_EMIT d->cbDateMode->activated(preset);
            fields(d);
        }
        EXPECT_TRUE(d->gbAction->isEnabled());
        click(d, "btnOk");
    });
    // Fatal, since the entries are indexed next and the list is shorter if the dialog never came
    // up.
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen[0].date, QStringLiteral("29.02.2024"));   // "In 4 Wochen"
    EXPECT_EQ(seen[0].time, QStringLiteral("14:00"));
    EXPECT_EQ(seen[1].date, QStringLiteral("01.02.2024"));   // "Morgen"
    EXPECT_EQ(seen[1].time, QStringLiteral("14:00"));
    EXPECT_EQ(seen[2].date, QStringLiteral("01.02.2024"));   // "In 1 Stunde"
    EXPECT_EQ(seen[2].time, QStringLiteral("00:30"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(dateColumn(QStringLiteral("date_due"), key), QDateTime(QDate(2024, 2, 1), QTime(0, 30)));
    // The lead was not touched, so the default of 5 minutes applies: 00:30 less 5 minutes is
    // 00:25.
    EXPECT_EQ(dateColumn(QStringLiteral("date_remind_again"), key), QDateTime(QDate(2024, 2, 1), QTime(0, 25)));
    EXPECT_EQ(column(QStringLiteral("user_nr"), key), kUserS);
    EXPECT_EQ(column(QStringLiteral("creator_nr"), key), kUserS);
    EXPECT_EQ(column(QStringLiteral("objecttext"), key), QStringLiteral("Angebot prüfen"));
    EXPECT_EQ(column(QStringLiteral("comment"), key), QStringLiteral("Nachfassen"));
    EXPECT_EQ(heard, QStringList{QStringLiteral("1 ") + key});
}

TEST_F(ReminderDialogDbTest, SingleUserHasNoUserFieldAndTheReminderIsTheCurrentUsers)
{
    grant(false);   // a single-user installation needs no rights
    KLSetSingleUser(true);
    QString key;
    bool userShown = true;
    EXPECT_TRUE(openNew(
        key,
        [&](TFrmReminderEdit *d) {
            // Read while the dialog is open: a child of a hidden window reports false whatever its
            // own state. The flag starts as true so that a lambda that never ran cannot pass.
            userShown = d->paUser->isVisible();
            click(d, "btnOk");
        },
        at(2024, 2, 5, 9)));
    EXPECT_FALSE(userShown);
    EXPECT_EQ(column(QStringLiteral("user_nr"), key), kUserS);
}

TEST_F(ReminderDialogDbTest, LeadTimeAndSignallingOfTheLastDialogPresetTheNextNewReminder)
{
    QString first;
    int leadShown = -1, actionShown = -1;
    openNew(first, [&](TFrmReminderEdit *d) {
        leadShown = d->cbLeadTime->MinutesTotal();
        actionShown = d->cbAction->currentIndex();
        d->cbLeadTime->setMinutesTotal(60);
        d->cbAction->setCurrentIndex(2);
        // Lead time and signalling are remembered even though this dialog is cancelled and no
        // reminder results from it.
        click(d, "btnCancel");
    });
    EXPECT_EQ(leadShown, 5);   // the defaults: 5 minutes, no signalling
    EXPECT_EQ(actionShown, 0);

    QString second;
    openNew(
        second,
        [&](TFrmReminderEdit *d) {
            leadShown = d->cbLeadTime->MinutesTotal();
            actionShown = d->cbAction->currentIndex();
            click(d, "btnOk");
        },
        at(2024, 2, 5, 9));
    EXPECT_EQ(leadShown, 60);
    EXPECT_EQ(actionShown, 2);
    EXPECT_EQ(count(QStringLiteral("select {id Action} from reminders where reminder_nr = :k"),
                    {{QStringLiteral("k"), second}}),
              2);
    // The remembered lead also counts in the saved row: 09:00 less 60 minutes is 08:00.
    EXPECT_EQ(dateColumn(QStringLiteral("date_remind_again"), second), QDateTime(QDate(2024, 2, 5), QTime(8, 0)));

    // A stored lead time that is no number gives the default again.
    store.WriteString(QString::fromUtf16(KLReminderEditSection), QString::fromUtf16(KLReminderEditLeadTimeKey),
                      QStringLiteral("bald"));
    TKLObjectReminderDB fresh;
    KLInitNewReminder(fresh, NewGuidString(), QString(), QString(), 0, QString(), kTask, QStringLiteral("todo"));
    EXPECT_EQ(DateTimeToMinutes(fresh.fields.leadtime), 5);
}

TEST_F(ReminderDialogDbTest, AnExistingReminderIsEditedKeepingWhatTheDialogDoesNotShow)
{
    const QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Segoe UI;}}\\f0 Gr\\'fc\\'dfe\\par}");
    QString key = addRow(kTask, at(2024, 2, 2, 10), 30, 4, kUserB, 0, rtf);
    const QString original = key;
    QString title, objecttext, comment, user;
    bool commentReadOnly = true;
    int priority = -1;
    // The outer lambda returns bool and so cannot hold an ASSERT, which needs a void function; the
    // one for the dialog stands in the inner lambda.
    const bool saved = [&] {
        whenShown([&](QWidget *w) {
            auto *d = dialogOf(w);
            ASSERT_NE(d, nullptr);
            title = d->dialogheader->Titel();
            objecttext = d->edObjectname->text();
            comment = d->edRichViewText->toPlainText();
            commentReadOnly = d->edRichViewText->isReadOnly();
            priority = d->cbPriority->currentIndex();
            user = d->cbUser->user_nr();
            d->cbLeadTime->setMinutesTotal(15);
            click(d, "btnOk");
        });
        // A filled key means editing. The texts, date and object passed are empty, so what the
        // dialog shows has to come from the row.
        return ShowReminderEdit(nullptr, key, QString(), QString(), 0, QString(), QString(), QString());
    }();
    ASSERT_TRUE(saved);
    EXPECT_EQ(key, original);
    EXPECT_EQ(title, QStringLiteral("Erinnerung bearbeiten"));
    EXPECT_EQ(objecttext, QStringLiteral("Angebot prüfen"));
    EXPECT_EQ(comment, QStringLiteral("Grüße"));
    EXPECT_FALSE(commentReadOnly);
    EXPECT_EQ(priority, 4);
    EXPECT_EQ(user, kUserS);
    // The comment was shown but not edited, so its markup must come back character for character,
    // not as the editor would write it anew.
    EXPECT_EQ(column(QStringLiteral("comment"), key), rtf);
    EXPECT_EQ(column(QStringLiteral("priority"), key).toInt(), 4);
    EXPECT_EQ(column(QStringLiteral("creator_nr"), key), kUserB);
    EXPECT_EQ(dateColumn(QStringLiteral("date_remind_again"), key), QDateTime(QDate(2024, 2, 2), QTime(9, 45)));
    EXPECT_EQ(allRows(), 1);
}

TEST_F(ReminderDialogDbTest, AnEditedRtfCommentIsStoredAsRtfWithTheNewText)
{
    const QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Segoe UI;}}\\f0 Gr\\'fc\\'dfe \\b Anna\\b0\\par}");
    QString key = addRow(kTask, at(2024, 2, 2, 10), 30, 3, kUserS, 0, rtf);
    bool boldShown = false;
    whenShown([&](QWidget *w) {
        auto *d = dialogOf(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->edRichViewText->Textformat(), klrvtfRTF);
        QTextCursor onName(d->edRichViewText->document());
        // A cursor's charFormat is that of the character before it, so the position just behind
        // the "A" reads the format of the name.
        onName.setPosition(QStringLiteral("Grüße A").size());
        boldShown = onName.charFormat().fontWeight() >= QFont::Bold;
        d->edRichViewText->setFocus();
        d->edRichViewText->JumpToEndOfText();
        keyClicks(d->edRichViewText, QStringLiteral(", bis morgen"));
        click(d, "btnOk");
    });
    ASSERT_TRUE(ShowReminderEdit(nullptr, key, QString(), QString(), 0, QString(), QString(), QString()));
    EXPECT_TRUE(boldShown);
    const QString stored = column(QStringLiteral("comment"), key);
    EXPECT_TRUE(KLIsRtfText(stored)) << stored.toStdString();
    // Compared as plain text, because an edited comment is written anew by the editor and its
    // markup need not match the original.
    EXPECT_EQ(KLRtfToPlainText(stored), QStringLiteral("Grüße Anna, bis morgen"));
}

TEST_F(ReminderDialogDbTest, ReminderPhrasesExpandInTheCommentAndOthersDoNot)
{
    exec(QStringLiteral("insert into textphrases (textphrase_nr, shortcut, textphrase, groupid, active) "
                        "values (?, ?, ?, ?, 1)"),
         {testKey(51), QStringLiteral("NF"), QStringLiteral("Bitte telefonisch nachfassen"), int(kltpReminder)});
    exec(QStringLiteral("insert into textphrases (textphrase_nr, shortcut, textphrase, groupid, active) "
                        "values (?, ?, ?, ?, 1)"),
         {testKey(52), QStringLiteral("ANG"), QStringLiteral("Anbei das Angebot"), int(kltpTodo)});
    // grant() loads a whole new set of rights, so the reminder right has to be asked for again
    // along with the further one.
    grant(true, {kRightShowTextphrases});
    store.WriteUserParam(QStringLiteral("Textphrases"), QStringLiteral("AutoCorrect"), TVariant(true));
    struct Case {
        QString keys, shown;
    };
    // The keys are typed behind the preset "Nachfassen". The leading space separates the shortcut
    // from it, and "nf" in small letters must match the stored "NF".
    const Case cases[] = {
        {QStringLiteral(" nf "), QStringLiteral("Nachfassen Bitte telefonisch nachfassen ")},
        {QStringLiteral(" ang "), QStringLiteral("Nachfassen ang ")},   // a phrase of the tasks
    };
    for (const Case &c : cases) {
        QString key, shown;
        ASSERT_TRUE(openNew(
            key,
            [&](TFrmReminderEdit *d) {
                EXPECT_EQ(d->edRichViewText->TextphrasesGroupID(), kltpReminder);
                keyClicks(d->edRichViewText, c.keys);
                shown = d->edRichViewText->toPlainText();
                click(d, "btnOk");
            },
            at(2024, 2, 5, 9)));
        EXPECT_EQ(shown, c.shown) << c.keys.toStdString();
        EXPECT_EQ(column(QStringLiteral("comment"), key), c.shown.trimmed());
    }
}

TEST_F(ReminderDialogDbTest, TheTickedCommentIsStoredAsAReminderPhraseOnSave)
{
    grant(true, {QString::fromUtf16(KLRightAddTextphrase)});
    struct Case {
        bool tick, save;
        int phrases;
    };
    // Ticked and saved stores one phrase; saved without the tick or ticked but cancelled stores
    // none.
    const Case cases[] = {{true, true, 1}, {false, true, 0}, {true, false, 0}};
    for (const Case &c : cases) {
        exec(QStringLiteral("delete from textphrases"));
        QString key;
        bool offered = false;
        openNew(
            key,
            [&](TFrmReminderEdit *d) {
                offered = d->chkbxAddTextphrase->isVisible();
                d->chkbxAddTextphrase->setChecked(c.tick);
                d->edRichViewText->setFocus();
                // Typed after the box was ticked: the phrase stored must be the text as it stands
                // on saving, not as it was when ticked.
                keyClicks(d->edRichViewText, QStringLiteral(" beim Kunden"));
                click(d, c.save ? "btnOk" : "btnCancel");
            },
            at(2024, 2, 5, 9));
        EXPECT_TRUE(offered);
        EXPECT_EQ(count(QStringLiteral("select count(*) from textphrases")), c.phrases) << c.tick << c.save;
        if (c.phrases == 0)
            continue;
        EXPECT_EQ(text(QStringLiteral("select textphrase from textphrases")), QStringLiteral("Nachfassen beim Kunden"));
        EXPECT_EQ(count(QStringLiteral("select groupid from textphrases")), int(kltpReminder));
        EXPECT_EQ(text(QStringLiteral("select creator_nr from textphrases")), kUserS);
    }
}

TEST_F(ReminderDialogDbTest, TheCommentShowsInTheDefaultFontOrTheOneTheUserChoseForIt)
{
    const QString section = QStringLiteral("{8BAA43FA-9798-49A2-B8D6-1B96A96ED1F5}");
    struct Case {
        bool loggedIn;
        QString storedName;
        int storedSize;
        QString name;
        int size;
    };
    // The case with a stored font has to stay last, as its values remain in the store and would
    // reach the cases after it.
    const Case cases[] = {{true, QString(), 0, QStringLiteral("Segoe UI"), 9},
                          {false, QString(), 0, QStringLiteral("Segoe UI"), 9},   // no settings to read
                          {true, QStringLiteral("DejaVu Serif"), 12, QStringLiteral("DejaVu Serif"), 12}};
    const TKLCurrentUser user = KLCurrentUser();
    for (const Case &c : cases) {
        KLSetCurrentUser(c.loggedIn ? user : TKLCurrentUser{});
        if (!c.storedName.isEmpty()) {
            store.WriteUserParam(section, QStringLiteral("FontName"), TVariant(c.storedName));
            store.WriteUserParam(section, QStringLiteral("FontSize"), TVariant(c.storedSize));
        }
        QString key;
        QFont font;
        openNew(key, [&](TFrmReminderEdit *d) {
            EXPECT_EQ(d->edRichViewText->SettingsGUID(), section);
            font = d->edRichViewText->document()->defaultFont();
            click(d, "btnCancel");
        });
        // Restored before the checks and the next round, since the second case runs without a
        // logged-in user.
        KLSetCurrentUser(user);
        EXPECT_EQ(font.family(), c.name) << c.loggedIn;
        EXPECT_EQ(font.pointSize(), c.size) << c.loggedIn;
    }
}

TEST_F(ReminderDialogDbTest, CtrlEnterInThePlainCommentSavesItWithoutALineBreak)
{
    QString key;
    QString typed;
    const bool saved = openNew(
        key,
        [&](TFrmReminderEdit *d) {
            EXPECT_FALSE(d->edRichViewText->isReadOnly());
            EXPECT_EQ(d->edRichViewText->Textformat(), klrvtfText);
            // Without the right to create text phrases the comment is not offered as one.
            EXPECT_FALSE(d->chkbxAddTextphrase->isVisible());
            d->edRichViewText->setPlainText(QStringLiteral("Angebot nachfassen"));
            // With everything selected, a line break that got through would replace the whole
            // text, so the comparison below would notice it at once.
            d->edRichViewText->selectAll();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier);
            QApplication::sendEvent(d->edRichViewText, &press);
            typed = d->edRichViewText->toPlainText();
        },
        at(2024, 2, 5, 9));
    ASSERT_TRUE(saved);
    EXPECT_EQ(typed, QStringLiteral("Angebot nachfassen"));
    EXPECT_EQ(column(QStringLiteral("comment"), key), QStringLiteral("Angebot nachfassen"));
}

// Both keys are filled, so neither call may fall back to creating a reminder: the well-formed key
// has no row and the other is no key. Each must come back unchanged, and no row may appear.
TEST_F(ReminderDialogDbTest, AKeyWithoutRowOrThatIsNoKeyOpensNoDialog)
{
    QString missing = testKey(77);
    QString bad = kNoKey;
    EXPECT_FALSE(opensDialog([&] {
        EXPECT_FALSE(
            ShowReminderEdit(nullptr, missing, QString(), QString(), 0, QString(), kTask, QStringLiteral("todo")));
        EXPECT_FALSE(ShowReminderEdit(nullptr, bad, QString(), QString(), 0, QString(), kTask, QStringLiteral("todo")));
    }));
    EXPECT_EQ(missing, testKey(77));
    EXPECT_EQ(bad, kNoKey);
    EXPECT_EQ(allRows(), 0);
}

} // namespace
