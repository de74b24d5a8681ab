// The whole-day entry on each server: the state refresh (duration, break
// rule, standard-time hint), the questions before the write, the stamps it
// writes in one transaction, and the opener's answer after save-and-new.
#include "wtaddfull.h"
#include "wtaddfullrules.h"
#include "wtstamps_dialogfixture.h"

#include "kl_datetimeedit.h"
#include "kl_sysutils.h"
#include "klcurrentuser.h"
#include "kluserparams.h"
#include "wtemployments.h"
#include "wtpairrecords.h"
#include "wtstampbooking.h"
#include "wtworkmodels.h"
#include "wtbreaktimerules.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

using namespace kl;
using namespace kl::test;

namespace {

class WTAddFullDb : public WTStampsRightsDb {
protected:
    static TWTAddFullEntry entry(TDateTime day, TDateTime from, TDateTime till, TDateTime bfrom = 0,
                                 TDateTime btill = 0)
    {
        TWTAddFullEntry e;
        e.user_nr = kE;
        e.date = day;
        e.fromtime = TimeOf(from);
        e.tilltime = TimeOf(till);
        e.breakfrom = bfrom > 0 ? TimeOf(bfrom) : TDateTime(0);
        e.breaktill = btill > 0 ? TimeOf(btill) : TDateTime(0);
        return e;
    }

    TWTAddFullState refresh(const TWTAddFullEntry &e)
    {
        return RefreshWTAddFullState(e, ReadWTDayState(e.user_nr, e.date), ReadWTAddFullRights(), KLCurrentUserNr());
    }

    // E's live stamps from the first day to the end of the last: "dd.mm. hh:nn:ss type mode manual".
    QStringList stampsOf(TDateTime from, TDateTime till)
    {
        QStringList rows;
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select stamptime, stamptype, stampmode, ismanualentry from worktimestamps where user_nr = "
                           ":ukey and storniert is null and stamptime >= %1 and stamptime < %2 order by stamptime, "
                           "stamptype desc")
                .arg(KLDBDateToSQL(DateOf(from)), KLDBDateToSQL(DateOf(till).days() + 1)),
            {{QStringLiteral("ukey"), kE}}, false, main);
        for (q->First(); !q->Eof(); q->Next())
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(FormatDateTime(QStringLiteral("dd.mm. hh:nn:ss"), q->Fields(0).AsDateTime()),
                             q->Fields(1).AsInteger() == 0 ? QStringLiteral("Kommt") : QStringLiteral("Geht"),
                             q->Fields(2).AsInteger() == 1 ? QStringLiteral("Pause") : QStringLiteral("Arbeit"),
                             q->Fields(3).AsInteger() == 1 ? QStringLiteral("manuell") : QStringLiteral("-"));
        return rows;
    }
};

TEST_F(WTAddFullDb, ADayWithABreakAndANightShiftAreWrittenAsManualStamps)
{
    struct Case {
        const char *what;
        TWTAddFullEntry entry;
        QString duration;
        QStringList stamps;
        QList<TDateTime> recalculated;
    } cases[] = {
        {"Wed 04.03. 08:00-17:00 with a break 12:00-12:30",
         entry(wtAt(3, 4), wtAt(3, 4, 8), wtAt(3, 4, 17), wtAt(3, 4, 12), wtAt(3, 4, 12, 30)),
         QStringLiteral("8:30"),
         {QStringLiteral("04.03. 08:00:00 Kommt Arbeit manuell"), QStringLiteral("04.03. 12:00:00 Geht Arbeit manuell"),
          QStringLiteral("04.03. 12:00:00 Kommt Pause manuell"), QStringLiteral("04.03. 12:30:00 Geht Pause manuell"),
          QStringLiteral("04.03. 12:30:00 Kommt Arbeit manuell"), QStringLiteral("04.03. 17:00:00 Geht Arbeit manuell")},
         {wtAt(3, 4)}},
        {"Thu 05.03. 22:00-06:00", entry(wtAt(3, 5), wtAt(3, 5, 22), wtAt(3, 5, 6)), QStringLiteral("8:00"),
         {QStringLiteral("05.03. 22:00:00 Kommt Arbeit manuell"), QStringLiteral("05.03. 23:59:59 Geht Arbeit manuell"),
          QStringLiteral("06.03. 00:00:00 Kommt Arbeit manuell"), QStringLiteral("06.03. 06:00:00 Geht Arbeit manuell")},
         {wtAt(3, 5), wtAt(3, 6)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedStampsUi script;
        ScopedWTStampsUi port(script.ui());
        const TWTAddFullState s = refresh(c.entry);
        EXPECT_TRUE(s.okEnabled) << s.errorText.toStdString();
        EXPECT_EQ(FormatDurationHours(false, false, false, 0, s.workhours.days() * 24), c.duration);
        QString total;
        ASSERT_TRUE(SaveWTAddFull(nullptr, c.entry, ReadWTDayState(kE, c.entry.date), total))
            << script.shown.join(u'\n').toStdString();
        EXPECT_TRUE(script.shown.isEmpty()) << script.shown.join(u'\n').toStdString();
        EXPECT_EQ(stampsOf(c.entry.date, c.recalculated.last()), c.stamps);
        for (TDateTime day : c.recalculated)
            EXPECT_TRUE(this->total(day).found);
        EXPECT_EQ(total, this->total(c.entry.date).key);
    }
}

TEST_F(WTAddFullDb, RefusalsAndQuestionsWriteNothing)
{
    setMinimumBreak(30);
    // Tue 03.03. holds 3,5 hours already.
    ASSERT_TRUE(InsertWorktimePeriod(kE, QString(), wtsmWorktime, wtAt(3, 3), wtAt(3, 3, 8), wtAt(3, 3, 11, 30), 0, 0,
                                     wtsdPC, QString()));
    const QString stamps = QStringLiteral("select count(*) from worktimestamps where storniert is null");
    struct Case {
        const char *what;
        TWTAddFullEntry entry;
        bool ok;           // OK enabled by the refresh
        QString error;     // the error line
        QStringList boxes; // shown when saving (answered No)
    } cases[] = {
        {"a break shorter than the rule", entry(wtAt(3, 4), wtAt(3, 4, 8), wtAt(3, 4, 17), wtAt(3, 4, 12),
                                                wtAt(3, 4, 12, 15)),
         false, QStringLiteral("Die kürzest mögliche Pause beträgt 30 Minuten."),
         {QStringLiteral("Eingabeprüfung: Die kürzest mögliche Pause beträgt 30 Minuten.")}},
        {"a day holding hours", entry(wtAt(3, 3), wtAt(3, 3, 13), wtAt(3, 3, 16)), true, QString(),
         {QStringLiteral("Zeiten bereits vorhanden: Für Dienstag, 03.03.2026 wurden bereits 3,50 Stunden "
                         "eingetragen.\r\n\r\nWollen Sie den Zeitraum trotzdem eintragen?")}},
        {"a go today in the future", entry(wtAt(3, 10), wtAt(3, 10, 8), wtAt(3, 10, 17)), true,
         QStringLiteral("Sie können keine Stempelung für die Zukunft eintragen."),
         {QStringLiteral("Eingabeprüfung: Sie können keine Stempelung für die Zukunft eintragen.")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedStampsUi script;
        script.answer = false;
        ScopedWTStampsUi port(script.ui());
        const TWTAddFullState s = refresh(c.entry);
        EXPECT_EQ(s.okEnabled, c.ok);
        EXPECT_EQ(s.errorText, c.error);
        const int before = count(stamps);
        QString total;
        EXPECT_FALSE(SaveWTAddFull(nullptr, c.entry, ReadWTDayState(kE, c.entry.date), total));
        EXPECT_EQ(script.shown, c.boxes);
        EXPECT_EQ(count(stamps), before);
    }
}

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
