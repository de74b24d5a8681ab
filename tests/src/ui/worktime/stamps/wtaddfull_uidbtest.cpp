// The whole-day entry on each server: the state refresh (duration, break
// rule, standard-time hint), the questions before the write, the stamps it
// writes in one transaction, and the opener's answer after save-and-new.
// (The tests that make widgets; the headless ones: wtaddfull_dbtest.cpp.)

#include "wtaddfull_dbfixture.h"

#include <gtest/gtest.h>

namespace {

TEST_F(WTAddFullDb, StandardTimesHintAndTheFillCommand)
{
    EXPECT_EQ(WTStandardTimesHint(ReadWTStandardTimes()), QStringLiteral("Standardzeit eintragen< Bitte eingeben >"));
    ScriptedStampsUi script;
    TWTStampsUi ui = script.ui();
    QStringList asked;
    ui.inputTimeRange = [&](QWidget *, const QString &caption, const QString &, const QString &, TDateTime &from,
                            TDateTime &till) {
        asked << caption;
        from = caption == QStringLiteral("Pause eingeben") ? EncodeTime(12, 0, 0) : EncodeTime(7, 30, 0);
        till = caption == QStringLiteral("Pause eingeben") ? EncodeTime(12, 30, 0) : EncodeTime(16, 0, 0);
        return true;
    };
    ScopedWTStampsUi port(ui);
    TfrmWorktimestampAddFull form(nullptr);
    form.LoadEntry(kE, QString(), wtAt(3, 4), 0, 0, 0, 0, QString());
    EXPECT_FALSE(form.btnOk->isEnabled());
    form.FillTimeCommand(1);
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Arbeitszeit eingeben"), QStringLiteral("Pause eingeben")}));
    EXPECT_EQ(form.w.edStamptimeFrom->text(), QStringLiteral("07:30"));
    EXPECT_EQ(form.edBreakTill->text(), QStringLiteral("12:30"));
    EXPECT_TRUE(form.btnOk->isEnabled());
    EXPECT_EQ(form.btnFillTime->toolTip(), QStringLiteral("Standardzeit eintragen: 07:30-16:00 / Pause: 12:00-12:30"));
    // For a person to look at: the filled day.
    if (const QString dir = qEnvironmentVariable("KL_WT_DIALOG_PNG_DIR"); !dir.isEmpty()) {
        form.show();
        EXPECT_TRUE(form.grab().save(dir + QStringLiteral("/worktimestamp-add-full.png")));
        form.hide();
    }
}

TEST_F(WTAddFullDb, SaveAndNewThenCancelAnswersTrueWithTheLastDayTotal)
{
    ScriptedStampsUi script;
    ScopedWTStampsUi port(script.ui());
    // Without the create right the opener shows nothing.
    QString total;
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<TfrmWorktimestampAddFull *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        ran = true;
        form->w.edStamptimeFrom->setTime(EncodeTime(8, 0, 0));
        form->w.edStamptimeTill->setTime(EncodeTime(12, 0, 0));
        form->RefreshModifiedState();
        form->OkClicked(true);
        form->reject();
    });
    EXPECT_TRUE(ShowWorktimestampAddFull(nullptr, total, kE, wtAt(3, 4)));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(script.shown.isEmpty()) << script.shown.join(u'\n').toStdString();
    EXPECT_EQ(stampsOf(wtAt(3, 4), wtAt(3, 4)),
              (QStringList{QStringLiteral("04.03. 08:00:00 Kommt Arbeit manuell"),
                           QStringLiteral("04.03. 12:00:00 Geht Arbeit manuell")}));
    EXPECT_FALSE(total.isEmpty());
    EXPECT_EQ(total, this->total(wtAt(3, 4)).key);

    // Cancel without a save answers false.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    QString untouched = QStringLiteral("{5A000000-0000-4000-8000-000000000009}");
    EXPECT_FALSE(ShowWorktimestampAddFull(nullptr, untouched, kE, wtAt(3, 5)));
    EXPECT_EQ(untouched, QStringLiteral("{5A000000-0000-4000-8000-000000000009}"));
}

} // namespace
