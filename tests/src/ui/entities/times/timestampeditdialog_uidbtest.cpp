// The edit dialog of a time entry offscreen on a test database (that of
// timeentrydialogs_testdb.h): what its controls show and enable for the end,
// the age and the project, the price preview, and the way the running entry's
// comment reaches it.

#include "timestampeditdialog_dbfixture.h"

namespace kl::test {
namespace timestampeditdialog {

// RecalcTotal is called by hand after the field is set, so the colour and the buttons are checked
// against freshly computed values.
TEST_F(TimestampEditDialogDb, AnEndBeforeTheStartIsPaintedRedKeepsSavingOffAndIsNamedOnLeaving)
{
    auto form = open(kEdited);
    // The entry starts at 09:00, so 08:30 on the same day puts the end 30 minutes before the
    // start.
    form->edTimeTill->setTime(EncodeTime(8, 30, 0, 0));
    form->RecalcTotal();
    EXPECT_EQ(form->edTimeTill->palette().color(QPalette::Base), QColor(Qt::red));
    EXPECT_FALSE(form->btnOk->isEnabled());
    EXPECT_FALSE(form->btnSave->isEnabled());
    // Cleared so that the message read below can only come from leaving the field.
    notifier->messages.clear();
    // The event is sent straight to the field, so the check does not depend on the offscreen
    // window really losing the focus.
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(form->edTimeTill, &leave);
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.last().text, QStringLiteral("Das Ende des Zeitstempels darf nicht vor dessen Beginn liegen."));

    // 11:00 is both valid and different from the stored 10:30, so the refusal is lifted and there
    // is a change to save.
    form->edTimeTill->setTime(EncodeTime(11, 0, 0, 0));
    form->RecalcTotal();
    EXPECT_TRUE(form->btnOk->isEnabled());
}

// SetUp gives Alpha roundmode 1, under which the begun second hour counts in full: 90 minutes make
// two units of 60, and 2 x 80,00 is 160,00.
TEST_F(TimestampEditDialogDb, TheRoundingProjectShowsTheTwoUnitPriceOfNinetyMinutes)
{
    auto form = open(kEdited);
    form->RecalcPrice();
    EXPECT_EQ(form->edPrice->text(), QStringLiteral("160,00"));
    EXPECT_EQ(form->edBillingUnit->text(), QStringLiteral("60min"));
    EXPECT_EQ(form->edPricePerBillingunit->text(), QStringLiteral("80,00"));
}

TEST_F(TimestampEditDialogDb, ThePriceGroupComboShowsTheStoredGroupAndThePriceFollowsItsChoice)
{
    // The helper writes its rows through the fixture's own exec, handed in as a function.
    const TimeEditPricetable tables([this](const QString &sql, const QVariantList &values) { exec(sql, values); },
                                    main, sys);
    ASSERT_TRUE(tables.loaded);
    // The fixture's rights are listed again because grant replaces the whole set; the price table
    // right is the one added here.
    grant({KLRightEditTimestamp, timestampsmenurights::Show, timestampsmenurights::PricesVisible,
           timestampsmenurights::ChangeState, KLRightViewPricetables});
    exec(QStringLiteral("update projects set roundmode = 0 where project_nr = ?"), {kAlpha});
    {
        // The group is stored before the dialog opens, because open() loads the entry and the
        // combo shows what was loaded.
        exec(QStringLiteral("update times set pricegroup_nr = ? where times_nr = ?"), {kEditPricegroup, kEdited});
        auto form = open(kEdited);
        ASSERT_TRUE(form->paPricegroup->isVisible());
        EXPECT_EQ(form->cbPricegroup->Pricegroup_Nr(), kEditPricegroup);
        form->RecalcPrice();
        EXPECT_EQ(form->edPrice->text(), QStringLiteral("300,00"));   // 90 minutes, three units of 100,00
    }
    // The dialog of the block above is already destroyed, so the next one starts from the row
    // without a group. Its price is then 0,00 until a group is picked.
    exec(QStringLiteral("update times set pricegroup_nr = null where times_nr = ?"), {kEdited});
    auto form = open(kEdited);
    form->RecalcPrice();
    EXPECT_EQ(form->edPrice->text(), QStringLiteral("0,00"));
    // the user picks the group
    for (int i = 0; i < form->cbPricegroup->count() && form->cbPricegroup->Pricegroup_Nr() != kEditPricegroup; ++i)
        form->cbPricegroup->setCurrentIndex(i);
    // The loop ends on the wanted group or after the last item; this check tells a group missing
    // from the combo apart from a wrong price.
    ASSERT_EQ(form->cbPricegroup->Pricegroup_Nr(), kEditPricegroup);
    form->RecalcPrice();
    EXPECT_EQ(form->edPrice->text(), QStringLiteral("300,00"));
    EXPECT_EQ(form->edBillingUnit->text(), QStringLiteral("30min"));
    EXPECT_TRUE(form->btnOk->isEnabled());
    form->btnOk->click();
    // Read from the database and not from the dialog, so this proves that the picked group was
    // saved.
    EXPECT_EQ(cell(QStringLiteral("pricegroup_nr"), kEdited), kEditPricegroup);
}

TEST_F(TimestampEditDialogDb, AnAutomaticallyRoundedEntryShowsItsRoundingWithTheHint)
{
    // The entry keeps its stored end of 10:30, while the end before rounding becomes 10:23. The
    // tooltip therefore counts 83 minutes, where the rounded entry has 90, which is six full
    // quarters of an hour.
    exec(QStringLiteral("update times set fulltimestampmode = 4, tilltimebeforerounding = ? where times_nr = ?"),
         {localAt(2024, 3, 13, 10, 23), kEdited});
    auto form = open(kEdited);
    ASSERT_TRUE(form->paFullTimestampMode->isVisible());
    EXPECT_FALSE(form->cbFulltimestampMode->isEnabled());
    EXPECT_EQ(form->cbFulltimestampMode->currentText(), QStringLiteral("Volle 15 Min."));
    EXPECT_EQ(form->paFullTimestampMode->toolTip(),
              QStringLiteral("Dieser Zeitstempel wurde automatisch gerundet: Volle 15 Minuten "
                             "(Originalstempel: 09:00 - 10:23 = 83 Min.)"));
    // The second entry was never given a rounding mode, so the panel stays hidden.
    auto plain = open(kOld);
    EXPECT_FALSE(plain->paFullTimestampMode->isVisible());
}

TEST_F(TimestampEditDialogDb, AnInvoicedEntryShowsItsInvoiceWhoseButtonOpensTheInvoiceDialog)
{
    grant({KLRightEditTimestamp, timestampsmenurights::Show, timestampsmenurights::ShowInvoices});
    // The hook is global to the program; it is emptied first so that the button's hidden state is
    // tested from a known start.
    KLTimeEditOpenInvoiceHook().set({});
    auto billed = open(entry(1));   // on the item of RE-7
    ASSERT_TRUE(billed->paInvoice->isVisible());
    EXPECT_EQ(billed->cbInvoice->invoice_nr(), kInvoice);
    EXPECT_FALSE(billed->cbInvoice->isEnabled());
    EXPECT_FALSE(billed->btnEditInvoice->isVisible());   // no invoice dialog yet

    QString opened;
    KLTimeEditOpenInvoiceHook().set([&](QWidget *, const QString &key) {
        opened = key;
        return true;
    });
    // Filling the hook does not update an open dialog; the button's visibility is worked out again
    // here.
    billed->RefreshModifiedState();
    ASSERT_TRUE(billed->btnEditInvoice->isVisible());
    EXPECT_TRUE(billed->btnEditInvoice->isEnabled());
    billed->btnEditInvoice->click();
    EXPECT_EQ(opened, kInvoice);
    // The function in the hook refers to the local variable opened, and TearDown does not empty
    // this hook, so it has to go before the test ends.
    KLTimeEditOpenInvoiceHook().set({});

    auto unbilled = open(kEdited);
    EXPECT_FALSE(unbilled->paInvoice->isVisible());
}

// Shift+Enter in the dialog, as the user types it.
void shiftEnter(QWidget *in)
{
    // Qt passes a key press that the field ignores on to its parents, which is how it can reach
    // the dialog.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier);
    QApplication::sendEvent(in, &press);
}

TEST_F(TimestampEditDialogDb, SaveAndNewStartsAnEmptyEntryOnTheSameChoicesAndSavesItLikeAnEdit)
{
    auto form = open(kEdited);
    EXPECT_FALSE(form->btnSaveAndNew->isVisible());   // reached by its key only
    // An unsaved change for the first save to write; the database is checked for it after the key
    // press.
    form->edTicketnumber->setText(QStringLiteral("T-7"));
    ASSERT_TRUE(form->btnSaveAndNew->isEnabled());
    shiftEnter(form->edTicketnumber);
    EXPECT_EQ(cell(QStringLiteral("ticketnumber"), kEdited), QStringLiteral("T-7"));

    ASSERT_TRUE(form->IsNewEntry());
    // After the save the dialog holds a new entry: the project is kept, while both times are back
    // at zero days and the comment is empty.
    const TKLTimeEditValues v = form->Values();
    EXPECT_EQ(v.projectNr, kAlpha);
    EXPECT_EQ(v.from.days(), 0.0);
    EXPECT_EQ(v.till.days(), 0.0);
    EXPECT_TRUE(form->edRichViewText->IsEmpty());
    EXPECT_EQ(form->focusWidget(), form->edDateFrom);
    EXPECT_TRUE(form->edDateTill->isEnabled());   // a new entry is no running one
    EXPECT_FALSE(form->btnOk->isEnabled());

    form->edDateFrom->setDate(EncodeDate(2024, 3, 13));
    form->edTimeFrom->setTime(EncodeTime(12, 0, 0, 0));
    form->RecalcTotal();
    EXPECT_FALSE(form->btnOk->isEnabled());   // no end yet
    form->edDateTill->setDate(EncodeDate(2024, 3, 13));
    form->edTimeTill->setTime(EncodeTime(13, 0, 0, 0));
    form->RecalcTotal();
    ASSERT_TRUE(form->btnOk->isEnabled());
    // Taken before the click, so that the saved row can be looked up once the dialog is done.
    const QString key = form->objTimestamp()->fields.times_nr;
    form->btnOk->click();
    EXPECT_EQ(shape(key), QStringLiteral("13.03. 12:00-13.03. 13:00 p0 m60 s0"));
    // The project's total equals the new entry's 60 minutes; the first save changed only the
    // ticket number and added no time.
    EXPECT_EQ(projectMinutes(kAlpha), 60);
}

TEST_F(TimestampEditDialogDb, SaveAndNewDoesNothingWhileTheEndIsBeforeTheStart)
{
    auto form = open(kEdited);
    // A snapshot of all entries, so that a changed row and an added one would both be noticed.
    const QString before = allEntries();
    form->edTimeTill->setTime(EncodeTime(8, 30, 0, 0));
    form->RecalcTotal();
    EXPECT_FALSE(form->btnSaveAndNew->isEnabled());
    // The key is tried as well as the button, since a disabled button alone does not prove that
    // the shortcut is refused.
    shiftEnter(form->edTicketnumber);
    EXPECT_FALSE(form->IsNewEntry());
    EXPECT_EQ(allEntries(), before);
}

TEST_F(TimestampEditDialogDb, TheHeaderSaysWhyTheDialogOpenedAndTheCommentStartsItsSpelling)
{
    const ScopedGermanSpelling spelling;
    ASSERT_TRUE(spelling.on());
    {
        // Built by hand because open() passes neither a reason nor a comment, and both matter
        // here.
        TfrmTimestampEdit form(nullptr, acpStop, QStringLiteral("Abgestimmt"));
        ASSERT_TRUE(form.LoadObject(kEdited));
        form.show();
        QApplication::processEvents();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Kommentareingabe bei Projektstopp"));
        EXPECT_TRUE(form.dialogheader->Titel().startsWith(QStringLiteral("Kommentareingabe bei Projektstopp")));
        EXPECT_EQ(form.focusWidget(), form.edRichViewText);
        // With the cursor at the end and nothing selected, typing continues the comment instead of
        // replacing it.
        EXPECT_TRUE(form.edRichViewText->textCursor().atEnd());
        EXPECT_FALSE(form.edRichViewText->textCursor().hasSelection());
        EXPECT_TRUE(form.edRichViewText->SpellCheckerIsInitialized());
        EXPECT_TRUE(form.edRichViewText->LiveSpellingActive());
    }
    // An entry without an end is a running one, which gives the dialog its other title.
    exec(QStringLiteral("update times set tilltime = null, minutesneeded = 0 where times_nr = ?"), {kEdited});
    auto running = open(kEdited);
    EXPECT_EQ(running->windowTitle(), QStringLiteral("Aktiven Zeitstempel bearbeiten"));
    auto ordinary = open(kOld);
    EXPECT_EQ(ordinary->windowTitle(), QStringLiteral("Zeitstempel bearbeiten"));
}

// Nonsense typed into a time or duration field (each key as a person types
// it, then the field is left) keeps the value the field had; the duration
// field tells so in its hint.
TEST_F(TimestampEditDialogDb, NonsenseTypedIntoTheTimesAndThePauseKeepsTheirValues)
{
    struct Case {
        const char *name;
        const char *field;
        QString typed;
        bool pasted;       // put in as a whole (pasted) instead of typed key by key
        QString message;   // the field's message through the notifier
        bool hint;         // the duration field's hint shows
    };
    // Typed letters are dropped by the time fields without a message, whereas a pasted word is
    // named in one. The pause field answers typed nonsense with its hint instead.
    const QList<Case> cases{
        {"letters typed into the start", "edTimeFrom", QStringLiteral("ab"), false, QString(), false},
        {"letters typed into the end", "edTimeTill", QStringLiteral("x:q"), false, QString(), false},
        {"letters pasted into the end", "edTimeTill", QStringLiteral("zehn"), true,
         QStringLiteral("\"zehn\" ist keine gültige Uhrzeit."), false},
        {"a word pasted into the start", "edTimeFrom", QStringLiteral("halb"), true,
         QStringLiteral("\"halb\" ist keine gültige Uhrzeit."), false},
        {"letters typed into the pause", "edMinutesPause", QStringLiteral("abc"), false, QString(), true},
        {"signs typed into the pause", "edMinutesPause", QStringLiteral("#?!"), false, QString(), true},
    };
    for (const Case &c : cases) {
        // A new dialog for each case, so that one case's input cannot affect the next.
        auto form = open(kEdited);
        notifier->messages.clear();
        form->activateWindow();
        const TKLTimeEditValues before = form->Values();
        auto *field = form->findChild<QWidget *>(QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr) << c.name;
        field->setFocus();
        // Entering and leaving are sent as events, so the field sees both even if the offscreen
        // window is never activated.
        QFocusEvent enter(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(field, &enter);
        if (auto *line = qobject_cast<QLineEdit *>(field)) {
            // The whole text is selected first, so the inserted word replaces the old time instead
            // of landing inside it.
            line->selectAll();
            if (c.pasted)
                line->insert(c.typed);
        }
        // The key code only tells letters from other signs; the character itself travels as the
        // event's text. "ab" thus becomes two presses of Key_A with the texts "a" and "b".
        if (!c.pasted)
            for (const QChar ch : c.typed)
                keyClick(field, ch.isLetter() ? Qt::Key_A : Qt::Key_0, Qt::NoModifier, QString(ch));
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(field, &leave);
        form->RecalcTotal();
        const TKLTimeEditValues after = form->Values();
        EXPECT_EQ(after.from.days(), before.from.days()) << c.name;
        EXPECT_EQ(after.till.days(), before.till.days()) << c.name;
        EXPECT_EQ(after.pause, before.pause) << c.name;
        EXPECT_FALSE(form->btnOk->isEnabled()) << c.name;   // nothing changed
        bool shown = false;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *note = dynamic_cast<TqvHintwindow *>(w); note && note->isVisible())
                shown = note->caption().startsWith(QStringLiteral("Pause z.B."));
        EXPECT_EQ(shown, c.hint) << c.name;
        // Removes the hint, which would otherwise still be found among the top-level windows in
        // the next case.
        ReleaseAllHintwindows();
        // Comparing the joined texts also catches a surplus message; a case without a message
        // expects an empty string.
        EXPECT_EQ(notifier->texts().join(u'\n'), c.message) << c.name;
    }
}

TEST_F(TimestampEditDialogDb, AnOldEntryIsLockedForANonAdministratorWithTheNote)
{
    // The two limits differ on purpose: the 10 in the note shows that it comes from EditTimesRange
    // and not from the 30 days of ManualEntryRange.
    sys->ManualEntryRangeActive = true;
    sys->ManualEntryRange = 30;
    sys->EditTimesRangeActive = true;
    sys->EditTimesRange = 10;
    auto form = open(kOld);
    EXPECT_TRUE(form->lbMessageEditTimes->isVisible());
    EXPECT_EQ(form->lbMessageEditTimes->text(), QStringLiteral("Zeiten können nur 10 Tage rückwirkend bearbeitet werden."));
    // Without a change the save buttons would be off anyway; the new ticket number makes sure that
    // it is the age that blocks them.
    form->edTicketnumber->setText(QStringLiteral("T-1"));
    EXPECT_FALSE(form->btnOk->isEnabled());
    EXPECT_FALSE(form->btnSave->isEnabled());
    EXPECT_FALSE(form->edDateFrom->isEnabled());
}

TEST_F(TimestampEditDialogDb, ChoosingAClosedProjectShowsTheNoteAndKeepsSavingOff)
{
    auto form = open(kEdited);
    form->cbProject->SetKey(kFertig);
    // The new project is a change that could be saved, so the disabled button below is due to the
    // project being closed.
    form->RefreshModifiedState();
    EXPECT_TRUE(form->lbMessageProjectInactive->isVisible());
    EXPECT_TRUE(form->lbMessageProjectInactive->text().endsWith(
        QStringLiteral("Der Zeitstempel kann nach dem Speichern nicht mehr geändert werden.")))
        << form->lbMessageProjectInactive->text().toStdString();
    EXPECT_FALSE(form->btnOk->isEnabled());
}

TEST_F(TimestampEditDialogDb, OpenButtonsOfEmptySlotsAreHidden)
{
    KLTimeEditOpenProjectHook().set({});
    auto form = open(kEdited);
    EXPECT_FALSE(form->btnEditProject->isVisible());
    KLTimeEditOpenProjectHook().set([](QWidget *, const QString &) { return true; });
    form->RefreshModifiedState();
    EXPECT_TRUE(form->btnEditProject->isVisible());
    // TearDown leaves this hook alone, so the test empties it itself.
    KLTimeEditOpenProjectHook().set({});
}

TEST_F(TimestampEditDialogDb, TheActivityButtonAsksTheMainWindowForTheListOnBehalfOfTheDialog)
{
    grant({KLRightEditTimestamp, timestampsmenurights::Show, u"{ABC06B2B-D45E-420B-9919-D3029262D38E}"});
    QWidget *asking = nullptr;
    int requests = 0;
    {
        // nobody answers: no button
        auto form = open(kEdited);
        // Only checked if nobody else in the test program is already listening for the request.
        if (!KLMainWindowRequests().AnswersActivityList()) {
            EXPECT_FALSE(form->btnEditActivities->isVisible());
        }
    }
    // The connection lives as long as this object. It is declared after the two variables the
    // function writes to and so is destroyed before them.
    QObject context;
    QObject::connect(&KLMainWindowRequests(), &MainWindowRequests::activityListRequested, &context,
                     [&](QWidget *dialog) {
                         asking = dialog;
                         ++requests;
                     });
    auto form = open(kEdited);
    ASSERT_TRUE(form->btnEditActivities->isVisible());
    form->btnEditActivities->click();
    EXPECT_EQ(requests, 1);
    // The request carries the dialog itself, not the button that was clicked.
    EXPECT_EQ(asking, form.get());
}

TEST_F(TimestampEditDialogDb, TheRunningEntrysCommentReachesTheDialogThroughTheInteraction)
{
    const ScopedInteraction desktop(std::make_shared<TKLDesktopInteraction>());
    KLRegisterTimeEntryDialogs();
    QString shownComment;
    // Starts as true, so the check for a locked project fails if the dialog never appears.
    bool projectEnabled = true;
    // Set up before the call, because editTimeEntry runs the dialog modally and returns only after
    // the click on OK has closed it.
    whenModal([&](QWidget *dialog) {
        auto *form = qobject_cast<TfrmTimestampEdit *>(dialog);
        ASSERT_NE(form, nullptr);
        shownComment = form->Values().comment;
        projectEnabled = form->cbProject->isEnabled();
        form->btnOk->click();
    });
    EXPECT_TRUE(CurrentInteraction()->editTimeEntry(nullptr, kEdited, QStringLiteral("Abgestimmt")));
    EXPECT_TRUE(shownComment.contains(QStringLiteral("Abgestimmt")));
    EXPECT_FALSE(projectEnabled);
    // The comment handed over is not just shown: confirming the dialog stores it with the entry.
    EXPECT_TRUE(cell(QStringLiteral("comment"), kEdited).contains(QStringLiteral("Abgestimmt")));
}

} // namespace timestampeditdialog
} // namespace kl::test
