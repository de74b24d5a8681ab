// The punch-clock view of kl-viewhost on every test server: its buttons stamp
// the signed-in employee now and its rows show the day read again.

#include "../../worktime/wtentry_testdb.h"

#include "configuration.h"
#include "rights.h"
#include "viewhost_punchclock.h"
#include "wtpunchclock.h"

#include <QFormLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>

using namespace kl;
using namespace kl::test;

namespace {

// Drives the punch-clock view with a set clock: each step moves the time, presses a button and
// compares the labels that the view then shows. The fixture signs the employee in, grants the
// right for the punch clock and fixes the format of durations. The configuration object is shared
// beyond the test, so the display mode is saved in SetUp and put back in TearDown.
class ViewhostPunchClockDb : public WTEntryDb {
protected:
    void SetUp() override
    {
        WTEntryDb::SetUp();
        // A skip or fatal failure in the base SetUp does not leave this method by itself.
        // Returning here keeps settings null, which TearDown checks.
        if (IsSkipped() || HasFatalFailure())
            return;
        signIn(kE, false);
        QHash<QString, int> rights;
        rights.insert(QString::fromUtf16(kRightPunchClock), 1);
        KLLoadUserRights(rights);
        settings = KLConfiguration();
        ASSERT_NE(settings, nullptr);
        savedMode = settings->WTDurationdisplaymode;
        // The expected texts such as "3:55" are written as hours and minutes, so the mode must not
        // depend on what was set before.
        settings->WTDurationdisplaymode = wtddmTime;
    }
    void TearDown() override
    {
        if (settings)
            settings->WTDurationdisplaymode = savedMode;
        WTEntryDb::TearDown();
    }

    // The view's rows, caption to text.
    static QHash<QString, QString> rows(QWidget *window)
    {
        QHash<QString, QString> result;
        auto *form = window->findChild<QFormLayout *>();
        if (!form)
            return result;
        for (int i = 0; i < form->rowCount(); ++i) {
            auto *caption = qobject_cast<QLabel *>(form->itemAt(i, QFormLayout::LabelRole)->widget());
            auto *value = qobject_cast<QLabel *>(form->itemAt(i, QFormLayout::FieldRole)->widget());
            // Only rows with a label on both sides are taken; a caption that is missing from the
            // result reads as an empty string in the comparisons.
            if (caption && value)
                result.insert(caption->text(), value->text());
        }
        return result;
    }
    static void click(QWidget *window, const QString &text)
    {
        for (QPushButton *button : window->findChildren<QPushButton *>())
            if (button->text() == text) {
                // click() runs the connected slots before it returns, so the rows can be read
                // directly afterwards. On a disabled button it does nothing.
                button->click();
                return;
            }
        ADD_FAILURE() << "no button " << text.toStdString();
    }

    TConfiguration *settings = nullptr;
    TWTDurationDisplayMode savedMode = wtddmTime;
};

TEST_F(ViewhostPunchClockDb, TheButtonsStampAndTheRowsFollow)
{
    // The clock is set before the view is built, so that it opens on the day of the stamps.
    setNow(wtLocal(2026, 1, 12, 8, 5));
    viewhost::TViewhostView view = viewhost::CreatePunchClockView({});
    ASSERT_TRUE(view.window && view.start);
    bool ready = false;
    QString failure;
    view.start([&] { ready = true; }, [&](const QString &message) { failure = message; });
    ASSERT_TRUE(ready) << failure.toStdString();
    QWidget *window = view.window.get();
    EXPECT_EQ(rows(window).value(QStringLiteral("Status:")), QStringLiteral("Abwesend"));

    struct Step {
        int hour, minute;
        const char *button;
        QString presence, first, hours, breaks;
    };
    // The same button starts and ends the break. From 8:05 to 12:00 are 3:55 of work, which stand
    // still during the break of 0:30; from 12:30 to 16:00 another 3:30 are added, which gives
    // 7:25.
    const Step steps[] = {
        {8, 5, "Kommt", QStringLiteral("Anwesend"), QStringLiteral("8:05 Uhr"), QStringLiteral("0:00"),
         QStringLiteral("0:00")},
        {12, 0, "Pause", QStringLiteral("Pause"), QStringLiteral("8:05 Uhr"), QStringLiteral("3:55"),
         QStringLiteral("0:00")},
        {12, 30, "Pause", QStringLiteral("Anwesend"), QStringLiteral("8:05 Uhr"), QStringLiteral("3:55"),
         QStringLiteral("0:30")},
        {16, 0, "Geht", QStringLiteral("Abwesend"), QStringLiteral("8:05 Uhr"), QStringLiteral("7:25"),
         QStringLiteral("0:30")},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(testing::Message() << s.button << ' ' << s.hour << ':' << s.minute);
        // The stamp takes the current time, so the clock moves before the click.
        setNow(wtLocal(2026, 1, 12, s.hour, s.minute));
        click(window, QString::fromLatin1(s.button));
        const QHash<QString, QString> shown = rows(window);
        EXPECT_EQ(shown.value(QStringLiteral("Status:")), s.presence);
        EXPECT_EQ(shown.value(QStringLiteral("Erstes Kommen:")), s.first);
        EXPECT_EQ(shown.value(QStringLiteral("Arbeitszeit:")), s.hours);
        EXPECT_EQ(shown.value(QStringLiteral("Pausen:")), s.breaks);
    }
    // The four clicks leave six rows whose storniert is null, so the number of stamps is not the
    // number of clicks.
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestamps where storniert is null")), 6);
}

} // namespace
