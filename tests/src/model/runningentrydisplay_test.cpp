// The status record of the running entry in words.
#include "runningentrydisplay.h"

#include "guidtext.h"
#include "kl_qstringprint.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Fills a status record by hand, lets KLRunningEntryTexts turn it into display texts and compares
// the text fields with literals. One test leaves the entry's own fields at their defaults, the
// other walks a table of task and pause variants. The times fall on one fixed day, 9 March 2026,
// so the expected texts never depend on the clock.
TDateTime moment(int hour, int minute) { return TDateTime::fromQDateTime(QDateTime(QDate(2026, 3, 9), QTime(hour, minute))); }

TEST(RunningEntryTexts, NothingRunningShowsOnlyTheSums)
{
    TKLUserStatusData status;
    status.UserMinutesNeededToday = 77;
    status.UserMinutesNeededWeek = 605;
    status.UserMinutesNeededMonth = 2405;
    const TKLRunningEntryTexts texts = KLRunningEntryTexts(status);
    EXPECT_EQ(texts.project, QStringLiteral("Kein Projekt gestartet"));
    for (const QString &empty : {texts.task, texts.since, texts.running, texts.pause, texts.pausedSince})
        EXPECT_EQ(empty, QString());
    // Minutes become hours and two-digit minutes: 77 is 1 * 60 + 17, and 605 gives 10:05 with a
    // padded zero. Hours do not wrap at a day, so 2405 gives 40:05.
    EXPECT_EQ(texts.today, QStringLiteral("1:17"));
    EXPECT_EQ(texts.week, QStringLiteral("10:05"));
    EXPECT_EQ(texts.month, QStringLiteral("40:05"));
}

TEST(RunningEntryTexts, ARunningEntryShowsProjectTaskStartAndMinutes)
{
    // An empty task key and kNoneGuid both mean no task, and a pausedSince of 0 means not paused;
    // the matching text must then be empty.
    struct Case {
        const char *name;
        QString todo;
        TDateTime pausedSince;
        QString task, pausedSinceText;
    } const cases[] = {
        {"plain", QString(), 0, QString(), QString()},
        {"none key for the task", kNoneGuid.toString(), 0, QString(), QString()},
        {"with task", QStringLiteral("{00000000-0000-4000-8000-000000000003}"), 0,
         QStringLiteral("#17 Drucker prüfen"), QString()},
        {"paused", QString(), moment(9, 55), QString(), QStringLiteral("seit 09:55")},
    };
    for (const Case &c : cases) {
        TKLUserStatusData status;
        status.activetimes_nr = QStringLiteral("{00000000-0000-4000-8000-000000000001}");
        status.activeproject_nr = QStringLiteral("{00000000-0000-4000-8000-000000000002}");
        status.activeprojectname = QStringLiteral("Kunde - Umbau");
        status.activetodo_nr = c.todo;
        // Number and subject are set in every case, so an empty task text in the rows without a
        // task can only come from the key.
        status.activetodonumber = 17;
        status.activetodosubject = QStringLiteral("Drucker prüfen");
        status.activetimestampstart = moment(7, 30);
        status.activetimestamptotal = 133;
        status.activetimestamppause = 12;
        status.activetimestamppausesince = c.pausedSince;
        const TKLRunningEntryTexts texts = KLRunningEntryTexts(status);
        EXPECT_EQ(texts.project, QStringLiteral("Kunde - Umbau")) << c.name;
        EXPECT_EQ(texts.task, c.task) << c.name;
        EXPECT_EQ(texts.since, QStringLiteral("09.03.2026 07:30")) << c.name;
        EXPECT_EQ(texts.running, QStringLiteral("2:13")) << c.name;
        EXPECT_EQ(texts.pause, QStringLiteral("0:12")) << c.name;
        EXPECT_EQ(texts.pausedSince, c.pausedSinceText) << c.name;
    }
}

} // namespace
