// The overtime-rule and the break-rule dialog on SQLite: the openers'
// refusals, the name check, the state after opening and after the first
// change, an empty or too long name, a write the database refuses, and a
// stored quarterly, half-yearly or yearly cut-off period that stays.
#include "wtruledialog_dbfixture.h"

namespace kl::test {

namespace {

// The openers run modally, so each call is paired with a zero timer queued beforehand: a dialog
// that appears against expectation is rejected from inside its own event loop and recorded, so the
// test fails instead of waiting for a user.
TEST_F(WTRuleDialogDb, OpenersShowNothingWithoutTheirRightOrForAKeyOfNoRule)
{
    struct Case {
        const char *name;
        QList<const char16_t *> rights;
        QString key;
    };
    for (const Kind &k : kKinds) {
        const TWTRuleDialogKind &d = WTRuleDialogKind(k.kind);
        const auto edit = [&k](const QString &key) {
            return k.kind == TWTRuleKind::Overtime ? ShowOvertimeruleEdit(nullptr, key)
                                                   : ShowBreaktimeruleEdit(nullptr, key);
        };
        // These pointers look into the strings of the description that d refers to and stay valid
        // only while those strings are neither changed nor destroyed. The cast is needed because
        // QString::utf16() gives ushort pointers while the rights lists hold char16_t pointers.
        const char16_t *view = reinterpret_cast<const char16_t *>(d.viewRight.utf16());
        const char16_t *create = reinterpret_cast<const char16_t *>(d.createRight.utf16());
        // Each case breaks one condition only. The first has a valid key but just the create
        // right; the other three have the view right, so only the key can be the reason for the
        // refusal.
        const Case cases[] = {
            {"no view right", {create}, kSecond},
            {"empty key", {view}, QString()},
            {"key that is no GUID", {view}, QStringLiteral("x' or '1'='1")},
            {"key of no rule", {view}, QStringLiteral("{7C000000-0000-4000-8000-0000000000FF}")},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << k.name << ": " << c.name);
            loadRights(c.rights);
            bool appeared = false;
            QTimer::singleShot(0, [&appeared] {
                if (auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                    appeared = true;
                    w->reject();
                }
            });
            EXPECT_FALSE(edit(c.key));
            // With no dialog there was no event loop to fire the timer, so it is still pending
            // here. It has to run before appeared goes out of scope, because its lambda holds a
            // reference to that variable.
            QApplication::processEvents();
            EXPECT_FALSE(appeared);
        }
        SCOPED_TRACE(k.name);
        // without the create right the new opener hands out no key
        loadRights({view});
        QString key;
        EXPECT_FALSE(k.kind == TWTRuleKind::Overtime ? ShowOvertimeruleNew(nullptr, key)
                                                     : ShowBreaktimeruleNew(nullptr, key));
        EXPECT_TRUE(key.isEmpty());
        // with the view right the rule opens; closed, the opener answers false
        QString caption;
        // Runs inside the dialog's modal loop, where the window can be read and closed. If no rule
        // dialog is active, caption stays empty and the comparison below fails.
        QTimer::singleShot(0, [&caption] {
            if (auto *w = qobject_cast<TfrmWTRuleEditBase *>(QApplication::activeModalWidget())) {
                caption = w->windowTitle() + QLatin1Char('|') + w->edRulename->text();
                w->btnCancel->click();
            }
        });
        EXPECT_FALSE(edit(kSecond));
        EXPECT_EQ(caption, d.caption + QStringLiteral("|Zweite"));
    }
}

TEST_F(WTRuleDialogDb, ANameAnotherLiveRuleHasIsRefusedAndItsOwnUnchangedNameIsAccepted)
{
    for (const Kind &k : kKinds) {
        SCOPED_TRACE(k.name);
        // openSecond empties the broadcasts and the messages, so the counts below start at zero
        // for each kind.
        auto form = openSecond(k);
        // unchanged: nothing to save, the form only closes
        EXPECT_FALSE(form->btnOk->isEnabled());
        EXPECT_FALSE(form->btnSave->isEnabled());
        EXPECT_EQ(form->btnCancel->text(), QStringLiteral("Schließen"));
        EXPECT_EQ(form->windowTitle(), form->Kind().caption);
        // the first change
        form->edRulename->setText(QStringLiteral("Standard"));
        EXPECT_TRUE(form->btnOk->isEnabled());
        EXPECT_TRUE(form->btnSave->isEnabled());
        EXPECT_EQ(form->btnCancel->text(), QStringLiteral("Abbruch"));
        EXPECT_EQ(form->windowTitle(), form->Kind().caption + QStringLiteral(" (*)"));
        // a live rule has the name: refused, nothing written, the dialog stays
        form->btnOk->click();
        EXPECT_EQ(shown(), QStringList{QStringLiteral("Name bereits vorhanden: ") + k.nameUsed});
        // value(0) gives a default notification when the list is empty, so a missing box fails the
        // comparison instead of reading past the end.
        EXPECT_EQ(notifier->messages.value(0).icon, QStringLiteral("icoInfo"));
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->edRulename->text(), QStringLiteral("Standard"));
        EXPECT_EQ(stored(k, k.namecolumn), QStringLiteral("Zweite"));
        EXPECT_TRUE(heard().empty());
        // the name of a cancelled rule is free
        notifier->messages.clear();
        // "Alt" is in the table too, but its row has storniert set. The step uses Save rather than
        // OK because the same form must stay open for the next change.
        form->edRulename->setText(QStringLiteral("Alt"));
        form->btnSave->click();
        EXPECT_TRUE(shown().isEmpty()) << shown().join(u'\n').toStdString();
        EXPECT_EQ(stored(k, k.namecolumn), QStringLiteral("Alt"));
        // its own unchanged name: saved, announced, the caches read again
        form->edShortcut->setText(QStringLiteral("NEU"));
        // The name in the edit is still "Alt", which by now is stored in this very row. The name
        // check must therefore leave out the rule being saved, or a change of the shortcut alone
        // would be refused.
        form->btnOk->click();
        EXPECT_TRUE(shown().isEmpty()) << shown().join(u'\n').toStdString();
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->result(), QDialog::Accepted);
        EXPECT_EQ(stored(k, k.shortcutcolumn), QStringLiteral("NEU"));
        EXPECT_EQ(cachedShortcut(k.kind, kSecond), QStringLiteral("NEU"));
        // One broadcast from Save with the name "Alt" and one from OK with the shortcut "NEU"; the
        // refused attempt added none.
        ASSERT_EQ(heard().size(), 2u);
        for (const TWTHeard &h : heard()) {
            EXPECT_EQ(h.type, k.item);
            EXPECT_EQ(h.key, kSecond);
        }
    }
}

TEST_F(WTRuleDialogDb, AnEmptyNameKeepsOkDisabledAndANameStopsAtEightyCharacters)
{
    for (const Kind &k : kKinds) {
        SCOPED_TRACE(k.name);
        auto form = openSecond(k);
        // Clearing counts as a change, so the cancel button reads "Abbruch" although there is
        // nothing that may be saved yet.
        form->edRulename->clear();
        EXPECT_FALSE(form->btnOk->isEnabled());
        EXPECT_FALSE(form->btnSave->isEnabled());
        EXPECT_TRUE(form->edRulename->property("wtRequiredMissing").toBool());
        EXPECT_EQ(form->btnCancel->text(), QStringLiteral("Abbruch"));
        form->edRulename->setFocus();
        // Typed key by key, as a user would: of 81 characters the last one is dropped and 80
        // remain. The first one already ends the missing-name mark.
        test::keyClicks(form->edRulename, QString(81, QLatin1Char('x')));
        EXPECT_EQ(form->edRulename->text(), QString(80, QLatin1Char('x')));
        EXPECT_FALSE(form->edRulename->property("wtRequiredMissing").toBool());
        EXPECT_TRUE(form->btnOk->isEnabled());
        // The fixture stores the shortcut "Z"; left in place it would take one of the ten
        // characters and the expected text of ten k would not come out.
        form->edShortcut->clear();
        form->edShortcut->setFocus();
        test::keyClicks(form->edShortcut, QString(11, QLatin1Char('k')));
        EXPECT_EQ(form->edShortcut->text(), QString(10, QLatin1Char('k')));
        // the longest name and shortcut reach every server
        form->btnOk->click();
        EXPECT_TRUE(shown().isEmpty()) << shown().join(u'\n').toStdString();
        EXPECT_EQ(stored(k, k.namecolumn), QString(80, QLatin1Char('x')));
        EXPECT_EQ(stored(k, k.shortcutcolumn), QString(10, QLatin1Char('k')));
        notifier->messages.clear();
    }
}

TEST_F(WTRuleDialogDb, AWriteTheDatabaseRefusesKeepsTheDialogOpenWithoutBroadcastOrReload)
{
    for (const Kind &k : kKinds) {
        SCOPED_TRACE(k.name);
        auto form = openSecond(k);
        form->edShortcut->setText(QStringLiteral("NEU"));
        // the table is gone: every server refuses the write
        const QString cachedBefore = cachedShortcut(k.kind, kSecond);
        // Has to follow openSecond, which reads the rule from this same table. From here on the
        // test looks at the dialog, the broadcasts and the cache, but not at stored(), which would
        // query the table.
        WTRefuseWritesTo(QLatin1String(k.table), main);
        form->btnOk->click();
        const QString failed = k.kind == TWTRuleKind::Overtime
                                   ? QStringLiteral("Die Überstundenregelung konnte nicht gespeichert werden.")
                                   : QStringLiteral("Die Pausenregelung konnte nicht gespeichert werden.");
        // the database layer reports its own errors before; the dialog ends with its message
        EXPECT_EQ(shown().value(shown().size() - 1), QStringLiteral("Fehler beim Speichern: ") + failed)
            << shown().join(u'\n').toStdString();
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->edRulename->text(), QStringLiteral("Zweite"));
        EXPECT_EQ(form->edShortcut->text(), QStringLiteral("NEU"));
        EXPECT_TRUE(form->btnOk->isEnabled());
        EXPECT_EQ(form->windowTitle(), form->Kind().caption + QStringLiteral(" (*)"));
        EXPECT_TRUE(heard().empty());
        // "Z" is the shortcut the fixture inserted and loaded into the caches. Checking it first
        // proves that the next comparison can tell an untouched cache from one that took over
        // "NEU".
        EXPECT_EQ(cachedBefore, QStringLiteral("Z"));
        EXPECT_EQ(cachedShortcut(k.kind, kSecond), cachedBefore);
        form->btnCancel->click();
    }
}

TEST_F(WTRuleDialogDb, AStoredLongerCutOffPeriodStaysUntilTheUserPicksAnother)
{
    struct Case {
        int stored;
        QString caption;
    };
    // The first entry is the overtime rule, the kind whose cuthoursmode this test sets; stored()
    // needs it for the table and key column.
    const Kind &k = kKinds[0];
    const Case cases[] = {{2, QStringLiteral("Quartal")}, {3, QStringLiteral("Halbjahr")}, {4, QStringLiteral("Jahr")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        // The name is reset along with the mode because the round before leaves "Umbenannt" and
        // mode 1 behind. With that name still stored, setting it again would be no change and Save
        // would stay disabled.
        exec(QStringLiteral("update overtimerules set cuthoursmode = %1, rulename = 'Zweite' where overtimerule_nr = ?")
                 .arg(c.stored),
             {kSecond});
        {
            TfrmOvertimeruleEditWT form(nullptr);
            open(form, kSecond);
            // "Aus", "Monat" and one entry for the stored mode. The list position is therefore not
            // the mode: a stored 3 shows "Halbjahr" at index 2.
            EXPECT_EQ(form.cbCutHoursMode->count(), 3);
            EXPECT_EQ(form.cbCutHoursMode->currentText(), c.caption);
            // Showing mode 3 or 4 at index 2 must not count as a change by the user; on failure
            // the object names the field that differs.
            EXPECT_FALSE(form.btnOk->isEnabled()) << form.Object()->HasChangedOnWhatPos().toStdString();
            form.edRulename->setText(QStringLiteral("Umbenannt"));
            form.btnSave->click();
            EXPECT_EQ(stored(k, "rulename"), QStringLiteral("Umbenannt"));
            // The modes 3 and 4 are the telling cases: writing the list index instead of keeping
            // the stored mode would turn both into 2.
            EXPECT_EQ(stored(k, "cuthoursmode").toInt(), c.stored);
            // after Save the stored rule shows again, unchanged
            EXPECT_EQ(form.cbCutHoursMode->currentText(), c.caption);
            EXPECT_FALSE(form.btnOk->isEnabled());
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Überstundenregelung"));
            // Index 1 is "Monat". Being a real change, it enables OK again, and the picked index
            // is what gets stored as the mode.
            form.cbCutHoursMode->setCurrentIndex(1);
            form.btnOk->click();
        }
        EXPECT_EQ(stored(k, "cuthoursmode").toInt(), 1);
    }
    // a monthly period offers "Aus" and "Monat" only
    TfrmOvertimeruleEditWT form(nullptr);
    // Relies on the loop's last round, which left mode 1 in the row. The entry for the longer
    // period is gone once that period is no longer stored.
    open(form, kSecond);
    QStringList items;
    for (int i = 0; i < form.cbCutHoursMode->count(); ++i)
        items << form.cbCutHoursMode->itemText(i);
    EXPECT_EQ(items, (QStringList{QStringLiteral("Aus"), QStringLiteral("Monat")}));
    EXPECT_EQ(form.cbCutHoursMode->currentIndex(), 1);
}

TEST_F(WTRuleDialogDb, ANewRuleStartsWithTheDefaultsAndTheGivenName)
{
    for (const Kind &k : kKinds) {
        SCOPED_TRACE(k.name);
        // Done here because this test does not go through openSecond; otherwise the broadcast of
        // the first kind would be counted for the second.
        heard().clear();
        QString seen;
        QTimer::singleShot(0, [&seen] {
            auto *w = qobject_cast<TfrmWTRuleEditBase *>(QApplication::activeModalWidget());
            if (!w)
                return;
            // Collects the start values as one text to compare after the opener has returned, when
            // the dialog can no longer be asked.
            seen = w->edRulename->text() + QLatin1Char('|') + (w->chkbxActive->isChecked() ? u"aktiv" : u"inaktiv");
            if (auto *o = qobject_cast<TfrmOvertimeruleEditWT *>(w))
                seen += QStringLiteral("|%1 %2 %3|%4").arg(o->edFactorSaturday->value()).arg(o->edFactorSunday->value())
                            .arg(o->edFactorHoliday->value()).arg(o->edFactorExtracharge50->value());
            // A new break rule has no first working hours, so its text ends with the bar:
            // "Neu|aktiv|Abziehen|Abwesend|".
            if (auto *b = qobject_cast<TfrmBreaktimeruleEditWT *>(w))
                seen += QLatin1Char('|') + b->rbBreakrulemodeItems->checkedButton()->text() + QLatin1Char('|')
                        + b->cbMinimumbreakmode->currentText() + QLatin1Char('|') + b->edRule1Workhours->currentText();
            // Nothing is edited before OK, so the given name and the defaults alone must be enough
            // for a rule to be saved.
            w->btnOk->click();
        });
        QString key;
        EXPECT_TRUE(k.kind == TWTRuleKind::Overtime ? ShowOvertimeruleNew(nullptr, key, QStringLiteral("Neu"))
                                                    : ShowBreaktimeruleNew(nullptr, key, QStringLiteral("Neu")));
        EXPECT_EQ(seen, k.kind == TWTRuleKind::Overtime ? QStringLiteral("Neu|aktiv|100 100 100|0")
                                                        : QStringLiteral("Neu|aktiv|Abziehen|Abwesend|"));
        EXPECT_TRUE(KLIsGuidKeyText(key));
        EXPECT_EQ(stored(k, k.namecolumn, key), QStringLiteral("Neu"));
        // Both sides are put in upper case so that the letter case in which the key comes back
        // does not matter.
        EXPECT_EQ(stored(k, "creator_nr", key).toUpper(), kE.toUpper());
        ASSERT_EQ(heard().size(), 1u);
        EXPECT_EQ(heard()[0].key, key);
    }
}

} // namespace
} // namespace kl::test
