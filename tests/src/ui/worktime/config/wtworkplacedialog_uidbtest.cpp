// The workplace dialog on SQLite: the refused duplicate name, "< ohne >"
// stored as the empty GUID, the openers' rights, a refused write, and a
// renamed workplace shown at once on the stamp pairs.
#include "wtworkplace_dbfixture.h"

namespace kl::test {

// The duplicate check looks at live workplaces only. "Lackierung" is refused because a live
// workplace has it, while "Schleifen" passes although a cancelled row still carries it. Both
// attempts run in the same open dialog, so a refusal must leave it usable for the next try.
TEST_F(WTWorkplaceDb, ANameAnotherLiveWorkplaceHasIsRefusedACancelledOneIsFree)
{
    // The listener exists before the dialog saves anything, so it can prove both sides: silence
    // after the refused save and exactly one message after the good one.
    TWTBroadcastListener listener(TWTTreeClass::Workplaces);
    TfrmWorkplaceEditWT form(nullptr);
    ASSERT_TRUE(form.LoadObject(kWpMontage));
    form.show();
    // Freshly loaded and unchanged, there is nothing to save, so the cancel button reads as a
    // plain close. The first edit flips all three signs together: OK enabled, the mark in the
    // title, and "Abbruch".
    EXPECT_FALSE(form.btnOk->isEnabled());
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("Schließen"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Arbeitsplatz"));
    EXPECT_EQ(form.cbCompanysite->GUID_Nr(), kWpNord);
    EXPECT_EQ(form.cbDepartment->GUID_Nr(), kWpLager);

    form.edName->setText(QStringLiteral("Lackierung"));
    EXPECT_TRUE(form.btnOk->isEnabled());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Arbeitsplatz (*)"));
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("Abbruch"));
    // The comparison with a one-element list also proves that no second message followed the
    // refusal.
    form.btnOk->click();
    EXPECT_EQ(scripted.shown, QStringList{QStringLiteral("Arbeitsplatz bereits vorhanden: Ein Arbeitsplatz mit dem "
                                                         "Namen \"Lackierung\" existiert bereits.")});
    // A refused save has no side effects: the dialog stays open with the typed name, the row keeps
    // "Montage", and nobody is told of a change.
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.edName->text(), QStringLiteral("Lackierung"));
    EXPECT_EQ(stored(QStringLiteral("workplacename"), kWpMontage), QStringLiteral("Montage"));
    EXPECT_TRUE(listener.heard.empty());

    // the name of the cancelled workplace is free; the department "< ohne >" stays the empty GUID
    scripted.shown.clear();
    form.edName->setText(QStringLiteral("Schleifen"));
    form.cbDepartment->SetGUID_Nr(kWpNone);
    form.btnOk->click();
    EXPECT_TRUE(scripted.shown.isEmpty()) << scripted.shown.join(u'\n').toStdString();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(stored(QStringLiteral("workplacename"), kWpMontage), QStringLiteral("Schleifen"));
    // Only the department was changed to none. The site is checked as well, to show that the save
    // leaves it at its loaded value.
    EXPECT_EQ(stored(QStringLiteral("department_nr"), kWpMontage), kWpNone);
    EXPECT_EQ(stored(QStringLiteral("companysite_nr"), kWpMontage), kWpNord);
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].type, klitWorkplace);
    EXPECT_EQ(listener.heard[0].key, kWpMontage);
    // the caches know the new name at once
    EXPECT_EQ(GetWorkplaceName(kWpMontage), QStringLiteral("Schleifen"));
}

TEST_F(WTWorkplaceDb, ANewWorkplaceWithoutDepartmentStoresTheEmptyGuidAndGroupsWithoutDepartment)
{
    QString key;
    // ShowWorkplaceNew blocks in a modal event loop, so the user's part must be queued before the
    // call. The timer fires inside that loop, when the dialog is the active modal widget.
    QTimer::singleShot(0, [] {
        auto *form = qobject_cast<TfrmWorkplaceEditWT *>(QApplication::activeModalWidget());
        if (!form)
            return;
        // The presets come from the opener's arguments: the site key is taken over, and the empty
        // department string appears in the combo box as kWpNone.
        EXPECT_EQ(form->cbCompanysite->GUID_Nr(), kWpNord);
        EXPECT_EQ(form->cbDepartment->GUID_Nr(), kWpNone);
        EXPECT_TRUE(form->chkbxActive->isChecked());
        EXPECT_FALSE(form->btnOk->isEnabled());   // no name yet
        form->edName->setText(QStringLiteral("Bohren"));
        form->btnOk->click();
    });
    ASSERT_TRUE(ShowWorkplaceNew(nullptr, key, kWpNord, QString()));
    // The key is an output of the opener. It must be a valid GUID before it is used to look up the
    // new row.
    ASSERT_TRUE(KLIsGuidKeyText(key));
    EXPECT_EQ(stored(QStringLiteral("workplacename"), key), QStringLiteral("Bohren"));
    EXPECT_EQ(stored(QStringLiteral("companysite_nr"), key), kWpNord);
    EXPECT_EQ(stored(QStringLiteral("department_nr"), key), kWpNone);
    EXPECT_EQ(stored(QStringLiteral("creator_nr"), key), kE);

    // A new list reads the row back from the database, which shows that the stored empty GUID
    // lands in the group without a department.
    auto list = makeList();
    list->SetGroupBy(wtgbwpDepartment);
    ASSERT_TRUE(list->Read());
    EXPECT_TRUE(groups(*list).value(QStringLiteral("< ohne Abteilung >")).contains(QStringLiteral("Bohren")));

    // cancelled: nothing stored, the key handed back anyway
    QString cancelled;
    QTimer::singleShot(0, [] {
        if (auto *form = qobject_cast<TfrmWorkplaceEditWT *>(QApplication::activeModalWidget()))
            form->btnCancel->click();
    });
    EXPECT_FALSE(ShowWorkplaceNew(nullptr, cancelled, QString(), QString()));
    EXPECT_TRUE(KLIsGuidKeyText(cancelled));
    // The helper answers "<no row>" when the key finds nothing, which tells a missing row from a
    // row with an empty name.
    EXPECT_EQ(stored(QStringLiteral("workplacename"), cancelled), QStringLiteral("<no row>"));
}

TEST_F(WTWorkplaceDb, OpenersAskTheirRightsAndTheKey)
{
    // Each case breaks one condition and keeps the other intact: the first has a good key but
    // lacks the view right, the others have the right but a key that leads to no workplace.
    const struct {
        const char *what;
        QList<const char16_t *> rights;
        QString key;
    } cases[] = {
        {"no view right", {kWTRightCreateWorkplace}, kWpMontage},
        {"empty key", {kWTRightViewWorkplace}, QString()},
        {"key that is no GUID", {kWTRightViewWorkplace}, QStringLiteral("x' or '1'='1")},
        {"key of no workplace", {kWTRightViewWorkplace}, QStringLiteral("{5E000000-0000-4000-8000-0000000000FF}")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        loadRights(c.rights);
        bool appeared = false;
        // No dialog is expected. Should one open all the same, the timer notes it and closes it,
        // so the test fails instead of hanging in the modal loop.
        QTimer::singleShot(0, [&appeared] {
            if (auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                appeared = true;
                w->reject();
            }
        });
        EXPECT_FALSE(ShowWorkplaceEdit(nullptr, c.key));
        // An opener that refuses at once never runs an event loop, so the timer is still pending
        // here. It has to fire now, while the variable it captured by reference still exists, and
        // not inside the modal loop of a later case.
        QApplication::processEvents();
        EXPECT_FALSE(appeared);
    }
    loadRights({kWTRightViewWorkplace});
    QString key;
    // Creating needs its own right. Here the key stays empty, unlike after a cancelled dialog,
    // which hands one back.
    EXPECT_FALSE(ShowWorkplaceNew(nullptr, key, kWpNord, kWpLager));
    EXPECT_TRUE(key.isEmpty());
    // with the view right only: opened read-only, no mark, nothing to save
    QString seen;
    QTimer::singleShot(0, [&seen] {
        if (auto *form = qobject_cast<TfrmWorkplaceEditWT *>(QApplication::activeModalWidget())) {
            // Setting text from code works even on a disabled field, so this forces a change that
            // a user could not type. The form must still not count as modified.
            form->edName->setText(QStringLiteral("Anders"));
            seen = QStringLiteral("%1|%2|%3|%4")
                       .arg(form->edName->text(), form->windowTitle())
                       .arg(int(form->paTop->isEnabled()))
                       .arg(int(form->btnOk->isEnabled()));
            form->btnCancel->click();
        }
    });
    EXPECT_FALSE(ShowWorkplaceEdit(nullptr, kWpMontage));
    // The parts are name, title, panel enabled and OK enabled. "Anders" shows that the text
    // arrived, the title has no "(*)", and both zeros mean disabled. If the dialog had not opened,
    // the string would be empty and the comparison would fail.
    EXPECT_EQ(seen, QStringLiteral("Anders|Arbeitsplatz|0|0"));
    EXPECT_EQ(stored(QStringLiteral("workplacename"), kWpMontage), QStringLiteral("Montage"));
}

TEST_F(WTWorkplaceDb, AWriteTheDatabaseRefusesKeepsTheDialogAndItsValues)
{
    TWTBroadcastListener listener(TWTTreeClass::Workplaces);
    TfrmWorkplaceEditWT form(nullptr);
    ASSERT_TRUE(form.LoadObject(kWpMontage));
    form.show();
    form.edShortcut->setText(QStringLiteral("NEU"));
    // The refusal is set up after loading and editing, so the save is the step that fails.
    WTRefuseWritesTo(QStringLiteral("workplaces"), main);
    form.btnOk->click();
    // Only the last message counts here. With an empty list, value(-1) yields an empty string, so
    // the check fails cleanly instead of reading out of range.
    EXPECT_EQ(scripted.shown.value(scripted.shown.size() - 1),
              QStringLiteral("Fehler beim Speichern: Der Arbeitsplatz konnte nicht gespeichert werden."))
        << scripted.shown.join(u'\n').toStdString();
    // The failure is reported twice: to the user as a message of the dialog, and through the
    // notifier as a database error.
    QStringList captions;
    for (const TNotification &m : notifier->messages)
        captions << m.caption;
    EXPECT_TRUE(captions.contains(QStringLiteral("Datenbankfehler"))) << captions.join(u'|').toStdString();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.edShortcut->text(), QStringLiteral("NEU"));
    // OK stays enabled because the edit is still unsaved, so the user can try again without
    // retyping.
    EXPECT_TRUE(form.btnOk->isEnabled());
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_EQ(GetWorkplaceName(kWpMontage), QStringLiteral("Montage"));
}

TEST_F(WTWorkplaceDb, ARenamedWorkplaceShowsOnTheStampPairsAtOnce)
{
    // The stamps are pointed at Montage directly in the table, so the pairs have a workplace name
    // to show before the rename.
    exec(QStringLiteral("update worktimestamps set workplace_nr = ? where user_nr = ? and stampmode = 0"),
         {kWpMontage, kE});
    // Each call builds a new tree and reads again, so the second call can only show the new name
    // if the reading itself delivers it.
    const auto workPairNames = [] {
        TqvWTTreeWorktimestampPairs pairs;
        pairs.MasterUser_Nr = kE;
        pairs.FilterDateFrom = pairs.FilterDateTill = wtAt(3, 9);
        EXPECT_TRUE(pairs.Read());
        QStringList names;
        // The walk visits all nodes, including ones that are not stamp pairs and pairs of other
        // stamp modes. Those are skipped, as are nodes without a record.
        for (PVirtualNode n = pairs.GetFirst(); n; n = pairs.GetNext(n))
            if (const TWorktimestampPairRec *r = TqvWTTreeWorktimestampPairs::Rec(n);
                r && r->Nodetype == ntwtspWorktimestamp && r->stampmode == wtsmWorktime)
                names << r->workplacename;
        return names;
    };
    // The state before the rename: two working-time pairs on the chosen day, both with the old
    // name.
    EXPECT_EQ(workPairNames(), QStringList({QStringLiteral("Montage"), QStringLiteral("Montage")}));

    TfrmWorkplaceEditWT form(nullptr);
    ASSERT_TRUE(form.LoadObject(kWpMontage));
    form.show();
    form.edName->setText(QStringLiteral("Schweißen"));
    form.btnOk->click();
    // A dialog still open would mean the save was refused, and the name checks below would then
    // prove nothing.
    ASSERT_FALSE(form.isVisible()) << scripted.shown.join(u'\n').toStdString();
    // no menu opened, nothing else read: the list shows the new name
    EXPECT_EQ(workPairNames(), QStringList({QStringLiteral("Schweißen"), QStringLiteral("Schweißen")}));
    EXPECT_EQ(GetWorkplaceName(kWpMontage), QStringLiteral("Schweißen"));
}

} // namespace kl::test
