// What the running-entry panel reads: the projects that can be started and
// the latest time entry of a user as one line.
#include "runningentrydisplay.h"

#include "runningentry_testkit.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

class RunningEntryDisplayDbTest : public RunningEntryTestBase {
protected:
    static TDateTime dayTime(int day, int hour, int minute) { return TDateTime::fromQDateTime(marchAt(day, hour, minute)); }
};

TEST_F(RunningEntryDisplayDbTest, OnlyLiveProjectsWithATimeAccountCanBeStarted)
{
    const QString noAccount = testKey(3), archived = testKey(4), cancelled = testKey(5), first = testKey(6);
    addProject(noAccount, QStringLiteral("Ohne Zeitkonto"));
    addProject(archived, QStringLiteral("Archiviert"));
    addProject(cancelled, QStringLiteral("Storniert"));
    addProject(first, QStringLiteral("Anfang"));
    exec(QStringLiteral("update projects set timeaccount = 0 where project_nr = ?"), {noAccount});
    exec(QStringLiteral("update projects set timeaccount = 1 where project_nr in (?, ?, ?)"),
         {archived, cancelled, first});
    exec(QStringLiteral("update projects set archived = :now where project_nr = ?"), {archived});
    exec(QStringLiteral("update projects set storniert = :now where project_nr = ?"), {cancelled});

    QStringList shown;
    for (const TKLStartableProject &project : KLReadStartableProjects())
        shown << project.project_nr + u'=' + project.projectname;
    EXPECT_EQ(shown, (QStringList{first + QStringLiteral("=Anfang"), P + QStringLiteral("=Projekt P"),
                                  Q + QStringLiteral("=Projekt Q")}));
}

TEST_F(RunningEntryDisplayDbTest, TheLatestEntryByStartIsShownAsOneLine)
{
    EXPECT_EQ(KLLatestTimeEntryText(QString()), QString());   // none yet

    addEntry(testKey(10), kUserS, P, kNoneKey, dayTime(9, 8, 0), dayTime(9, 9, 30), 5, 85);
    addEntry(testKey(11), kUserS, Q, kNoneKey, dayTime(8, 10, 0), dayTime(8, 11, 0), 0, 60);
    EXPECT_EQ(KLLatestTimeEntryText(QString()),
              QStringLiteral("Projekt P: 09.03.2026 08:00 - 09:30, 85 Min., Pause 5 Min."));

    addEntry(testKey(12), kUserS, Q, kNoneKey, dayTime(9, 10, 0), 0, 0, 0);
    EXPECT_EQ(KLLatestTimeEntryText(kUserS), QStringLiteral("Projekt Q: 09.03.2026 10:00 - läuft, 0 Min., Pause 0 Min."));

    addEntry(testKey(13), kUserS, P, kNoneKey, dayTime(9, 11, 0), dayTime(9, 11, 20), 0, 20, true);
    EXPECT_EQ(KLLatestTimeEntryText(kUserS),
              QStringLiteral("Projekt P: 09.03.2026 11:00 - 11:20, 20 Min., Pause 0 Min. (storniert)"));
}

TEST_F(RunningEntryDisplayDbTest, NoLineForAnotherUserOrAKeyThatIsNoGuid)
{
    addEntry(testKey(10), kUserS, P, kNoneKey, dayTime(9, 8, 0), dayTime(9, 9, 0), 0, 60);
    for (const QString &user : {testKey(40), kNoneKey, QStringLiteral("x' or '1'='1")})
        EXPECT_EQ(KLLatestTimeEntryText(user), QString()) << str(user);
}

} // namespace
