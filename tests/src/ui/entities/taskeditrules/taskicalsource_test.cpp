// The calendar-file task source without a database: the VTODO entries of a
// fixture file as typed task records (dates in local time, the priority and
// status tables, texts unescaped, an alarm's properties not taken for the
// task's), faulty files named with their line and nothing read, and the keys
// written back in one rewrite that keeps the file's mode and owner, only
// while the file is what was read.

#include "kl_qstringprint.h"
#include "kl_testlocations.h"
#include "taskicalsource.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace kl::test {
namespace {

QString icalLocal(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s)).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}
QString icalShown(TDateTime value)
{
    return value.days() == 0.0 ? QStringLiteral("-")
                               : value.toQDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

class IcalTaskSourceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // A copy of the fixture in the test's own folder.
    QString copyOf(const char *fixture)
    {
        const QString target = dir.filePath(QString::fromLatin1(fixture).section(u'/', -1));
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(testsSourcePath(fixture), target));
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }
    QString written(const QString &text)
    {
        const QString target = dir.filePath(QStringLiteral("case.ics"));
        QFile file(target);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        return target;
    }
    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST_F(IcalTaskSourceTest, ReadsTheEntriesAsTypedRecords)
{
    TKLIcalTaskSource source(copyOf("/fixtures/tasks/tasks_import.ics"));
    QList<TKLTask> tasks;
    QString error;
    ASSERT_TRUE(source.ReadTasks(tasks, error)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    ASSERT_EQ(tasks.size(), 4);

    const TKLTask &hoch = tasks.at(0);
    EXPECT_EQ(hoch.subject, u"Hoch und in Arbeit");
    // Escaped line breaks and semicolons come back as such.
    EXPECT_EQ(hoch.body, u"Zeile eins\nZeile zwei; mit Semikolon");
    EXPECT_EQ(icalShown(hoch.CreationTime), icalLocal(2026, 3, 1, 0, 0));   // floating: local time
    EXPECT_EQ(icalShown(hoch.StartDate), icalLocal(2026, 3, 2, 0, 0));      // a date: its day at 0:00
    EXPECT_EQ(icalShown(hoch.DueDate), icalLocal(2026, 3, 5, 17, 0));       // UTC 16:00 is 17:00 in Berlin
    EXPECT_EQ(icalShown(hoch.DateCompleted), u"-");
    EXPECT_EQ(hoch.Importance, 2);
    EXPECT_EQ(hoch.Status, 1);
    EXPECT_EQ(hoch.PercentComplete, 30);
    EXPECT_EQ(hoch.TotalWork, 120);
    EXPECT_EQ(hoch.ActualWork, 45);
    EXPECT_TRUE(hoch.todo_nr.isEmpty());
    EXPECT_EQ(hoch.sourceIndex, 0);

    const TKLTask &niedrig = tasks.at(1);
    EXPECT_EQ(niedrig.Importance, 0);
    EXPECT_EQ(niedrig.Status, 2);
    EXPECT_EQ(icalShown(niedrig.DateCompleted), icalLocal(2026, 3, 9, 11, 15));
    EXPECT_EQ(niedrig.TotalWork, 0) << "work that is no whole number counts as 0";
    EXPECT_TRUE(niedrig.body.isEmpty());

    const TKLTask &ohne = tasks.at(2);
    EXPECT_EQ(ohne.Importance, 1);
    EXPECT_EQ(ohne.Status, 4);
    EXPECT_EQ(icalShown(ohne.DueDate), u"-");

    const TKLTask &keyed = tasks.at(3);
    EXPECT_EQ(keyed.todo_nr, u"{8C000000-0000-4000-8000-000000000001}");
    EXPECT_EQ(keyed.Importance, 1) << "PRIORITY 0 is no priority";
    EXPECT_EQ(keyed.sourceIndex, 3);
}

TEST_F(IcalTaskSourceTest, ZonedTimesBecomeLocalTimes)
{
    TKLIcalTaskSource source(copyOf("/fixtures/tasks/tasks_demo.ics"));
    QList<TKLTask> tasks;
    QString error;
    ASSERT_TRUE(source.ReadTasks(tasks, error)) << error.toStdString();
    ASSERT_EQ(tasks.size(), 6);
    EXPECT_EQ(tasks.at(2).subject, u"Server-Zertifikat erneuern");
    EXPECT_EQ(icalShown(tasks.at(2).StartDate), icalLocal(2026, 3, 4, 13, 0));
    EXPECT_EQ(tasks.at(3).Status, 3) << "X-KL-STATUS WAITING";
}

TEST(IcalTaskSourceTables, PriorityTable)
{
    struct Case {
        int priority;
        bool present;
        int importance;
    };
    const Case cases[] = {{1, true, 2}, {4, true, 2}, {5, true, 1}, {0, true, 1}, {0, false, 1},
                          {6, true, 0}, {9, true, 0}, {3, false, 1}};
    for (const Case &c : cases)
        EXPECT_EQ(KLTaskIcalImportance(c.priority, c.present), c.importance) << c.priority << " " << c.present;
}

TEST(IcalTaskSourceTables, StatusTable)
{
    struct Case {
        const char *status;
        const char *klStatus;
        int result;
    };
    const Case cases[] = {{"IN-PROCESS", "", 1},      {"COMPLETED", "", 2},     {"NEEDS-ACTION", "", 0},
                          {"CANCELLED", "", 0},       {"", "", 0},              {"needs-action", "WAITING", 3},
                          {"NEEDS-ACTION", "DEFERRED", 4}, {"COMPLETED", "3", 3}, {"", "4", 4},
                          {"IN-PROCESS", "unbekannt", 1}};
    for (const Case &c : cases)
        EXPECT_EQ(KLTaskIcalStatus(QString::fromLatin1(c.status), QString::fromLatin1(c.klStatus)), c.result)
            << c.status << "/" << c.klStatus;
}

TEST_F(IcalTaskSourceTest, AFaultyFileIsNamedWithItsLineAndGivesNoTask)
{
    const QString path = copyOf("/fixtures/tasks/tasks_baddate.ics");
    TKLIcalTaskSource source(path);
    QList<TKLTask> tasks{TKLTask()};
    QString error;
    EXPECT_FALSE(source.ReadTasks(tasks, error));
    EXPECT_TRUE(tasks.isEmpty());
    EXPECT_EQ(error, QStringLiteral("Die Datei %1 ist fehlerhaft (Zeile 8): der Wert von DUE ist kein Datum").arg(path));
    // Nothing read, nothing to write back.
    TKLTask t;
    t.todo_nr = QStringLiteral("{8C000000-0000-4000-8000-000000000009}");
    t.sourceIndex = 0;
    EXPECT_FALSE(source.WriteKeys({t}, error));
}

TEST_F(IcalTaskSourceTest, FaultsOfTheStructureAndOfValues)
{
    struct Case {
        const char *text;
        int line;
        const char *why;
    };
    const Case cases[] = {
        {"BEGIN:VTODO\r\nEND:VTODO\r\n", 1, "die Datei beginnt nicht mit BEGIN:VCALENDAR"},
        {"BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nSUMMARY:x\r\nEND:VCALENDAR\r\n", 4, "END:VCALENDAR passt zu keinem BEGIN"},
        {"BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nSUMMARY:x\r\n", 3, "END:VTODO fehlt"},
        {"BEGIN:VCALENDAR\n\nBEGIN:VTODO\nkein Doppelpunkt\nEND:VTODO\nEND:VCALENDAR\n", 4,
         "die Zeile hat nicht die Form NAME:WERT"},
        {"BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nPRIORITY:hoch\r\nEND:VTODO\r\nEND:VCALENDAR\r\n", 3,
         "PRIORITY muss eine Zahl von 0 bis 9 sein"},
        {"BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nPERCENT-COMPLETE:120\r\nEND:VTODO\r\nEND:VCALENDAR\r\n", 3,
         "PERCENT-COMPLETE muss eine Zahl von 0 bis 100 sein"},
        // A folded line is named by the line it begins on.
        {"BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nSUMMARY:a\r\nCREATED:2026\r\n 0230T25\r\nEND:VTODO\r\nEND:VCALENDAR\r\n", 4,
         "der Wert von CREATED ist kein Datum"},
        {"", 1, "die Datei ist leer"},
        {"BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\nSUMMARY:danach\r\n", 3,
         "die Zeile steht außerhalb von BEGIN:VCALENDAR und END:VCALENDAR"},
    };
    for (const Case &c : cases) {
        const QString path = written(QString::fromUtf8(c.text));
        TKLIcalTaskSource source(path);
        QList<TKLTask> tasks;
        QString error;
        EXPECT_FALSE(source.ReadTasks(tasks, error)) << c.text;
        EXPECT_EQ(error, QStringLiteral("Die Datei %1 ist fehlerhaft (Zeile %2): %3")
                             .arg(path)
                             .arg(c.line)
                             .arg(QString::fromUtf8(c.why)))
            << c.text;
    }
}

TEST_F(IcalTaskSourceTest, AMissingFileIsNamed)
{
    const QString path = dir.filePath(QStringLiteral("fehlt.ics"));
    TKLIcalTaskSource source(path);
    QList<TKLTask> tasks;
    QString error;
    EXPECT_FALSE(source.ReadTasks(tasks, error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Die Datei %1 kann nicht gelesen werden: ").arg(path))) << error.toStdString();
    QString why;
    EXPECT_TRUE(source.Available(why)) << "a file source is always there to choose";
}

TEST_F(IcalTaskSourceTest, AFileTooLargeIsRefusedUnread)
{
    const QString path = dir.filePath(QStringLiteral("gross.ics"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(32 * 1024 * 1024 + 1));   // sparse: nothing is written
    file.close();
    TKLIcalTaskSource source(path);
    QList<TKLTask> tasks;
    QString error;
    EXPECT_FALSE(source.ReadTasks(tasks, error));
    EXPECT_EQ(error, QStringLiteral("Die Datei %1 ist zu groß für einen Aufgabenimport (mehr als 32 MB).").arg(path));
}

TEST_F(IcalTaskSourceTest, NewKeysGoIntoTheFileInOneRewriteKeepingModeAndOwner)
{
    const QString path = copyOf("/fixtures/tasks/tasks_import.ics");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    // Under root the file gets another owner first, so that keeping it shows.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 4321, 4322), 0);
    }
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    const QByteArray original = bytesOf(path);

    TKLIcalTaskSource source(path);
    QList<TKLTask> tasks;
    QString error;
    ASSERT_TRUE(source.ReadTasks(tasks, error)) << error.toStdString();
    tasks[0].todo_nr = QStringLiteral("{8C000000-0000-4000-8000-00000000000A}");
    tasks[2].todo_nr = QStringLiteral("{8C000000-0000-4000-8000-00000000000C}");
    ASSERT_TRUE(source.WriteKeys({tasks[0], tasks[2]}, error)) << error.toStdString();

    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    if (::geteuid() == 0) {
        EXPECT_EQ(after.st_uid, 4321u);
    }
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_NE(after.st_ino, before.st_ino) << "a new file renamed onto the old one";
    // No temporary file stays behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // Only the two key lines are new, each before its entry's END:VTODO, with CR LF.
    QByteArray expected = original;
    expected.replace("END:VALARM\r\nEND:VTODO\r\n",
                     "END:VALARM\r\nX-KL-TODO-NR:{8C000000-0000-4000-8000-00000000000A}\r\nEND:VTODO\r\n");
    expected.replace("X-KL-STATUS:DEFERRED\r\nEND:VTODO\r\n",
                     "X-KL-STATUS:DEFERRED\r\nX-KL-TODO-NR:{8C000000-0000-4000-8000-00000000000C}\r\nEND:VTODO\r\n");
    EXPECT_EQ(bytesOf(path), expected);

    // Read again, the entries have their keys; a second write after it finds the new places.
    TKLIcalTaskSource again(path);
    QList<TKLTask> reread;
    ASSERT_TRUE(again.ReadTasks(reread, error)) << error.toStdString();
    EXPECT_EQ(reread.at(0).todo_nr, u"{8C000000-0000-4000-8000-00000000000A}");
    EXPECT_TRUE(reread.at(1).todo_nr.isEmpty());
    EXPECT_EQ(reread.at(2).todo_nr, u"{8C000000-0000-4000-8000-00000000000C}");
    tasks[1].todo_nr = QStringLiteral("{8C000000-0000-4000-8000-00000000000B}");
    ASSERT_TRUE(source.WriteKeys({tasks[1]}, error)) << error.toStdString();
    ASSERT_TRUE(again.ReadTasks(reread, error)) << error.toStdString();
    EXPECT_EQ(reread.at(1).todo_nr, u"{8C000000-0000-4000-8000-00000000000B}");
    EXPECT_EQ(reread.at(2).todo_nr, u"{8C000000-0000-4000-8000-00000000000C}");
    EXPECT_EQ(reread.at(1).subject, u"Niedrig und erledigt");
}

TEST_F(IcalTaskSourceTest, AFailedRewriteIsReportedAndChangesNothing)
{
    const QString path = copyOf("/fixtures/tasks/tasks_import.ics");
    TKLIcalTaskSource source(path);
    QList<TKLTask> tasks;
    QString error;
    ASSERT_TRUE(source.ReadTasks(tasks, error)) << error.toStdString();
    tasks[0].todo_nr = QStringLiteral("{8C000000-0000-4000-8000-00000000000A}");

    // A file read-only for its owner is not replaced (also not for root).
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0440), 0);
    const QByteArray original = bytesOf(path);
    EXPECT_FALSE(source.WriteKeys({tasks[0]}, error));
    EXPECT_EQ(error, QStringLiteral("Die neuen Schlüssel konnten nicht in die Datei %1 geschrieben werden: "
                                    "the file is read-only")
                         .arg(path));
    EXPECT_EQ(bytesOf(path), original);

    // A file changed since the read is left alone.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("\r\n");
    }
    const QByteArray changed = bytesOf(path);
    EXPECT_FALSE(source.WriteKeys({tasks[0]}, error));
    EXPECT_TRUE(error.endsWith(u"die Datei wurde nach dem Lesen geändert")) << error.toStdString();
    EXPECT_EQ(bytesOf(path), changed);

    // Only GUID keys are written.
    ASSERT_TRUE(source.ReadTasks(tasks, error)) << error.toStdString();
    tasks[0].todo_nr = QStringLiteral("kein-schluessel");
    EXPECT_FALSE(source.WriteKeys({tasks[0]}, error));
    EXPECT_TRUE(error.endsWith(u"\"kein-schluessel\" ist kein gültiger Schlüssel")) << error.toStdString();
    EXPECT_EQ(bytesOf(path), changed);
}

} // namespace
} // namespace kl::test
