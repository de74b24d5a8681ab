// The task import on every server (the task list's fixture, Anna signed in,
// 10.03.2026 10:00): the same calendar entry imported twice updates its one
// row and its key is written into the file; the columns of new rows (the
// priority, state and date tables, the none key without a project, numbers
// after the highest); existing rows keep their minutes needed, a cancelled
// one is restored; keys that are no GUID keys, templates, another user's
// tasks without the right and tasks of locked projects are refused, counted
// and named, and left as they were; a closed target project imports nothing;
// the question before and the result after.

#include "taskimport_dbfixture.h"

#include "guidkeys.h"
#include "taskimport.h"
#include "taskimport_testsource.h"

#include <QFile>

#include <sys/stat.h>

namespace kl::test {
namespace {

class TaskImportDbTest : public TaskImportDbFixture {
protected:
    static TKLTaskImportFilter everything(const QString &text = QString())
    {
        TKLTaskImportFilter f;
        f.range = klfdDateAll;
        f.text = text;
        return f;
    }
    static TKLTask sourceTask(const QString &key, const QString &subject)
    {
        TKLTask t;
        t.todo_nr = key;
        t.subject = subject;
        t.body = QStringLiteral("aus dem Kalender");
        t.ActualWork = 5;
        t.TotalWork = 15;
        t.Importance = 2;
        return t;
    }
    static TDateTime at(int y, int mo, int d, int h = 0, int mi = 0) { return EncodeDateTime(y, mo, d, h, mi, 0); }
    // The key of the row with the subject.
    QString keyOf(const QString &subject)
    {
        const StatementLogSection section("fixture");
        const auto q = KLDBOpenSQLParams(QStringLiteral("select todo_nr from todo where text = :s"),
                                         {{QStringLiteral("s"), subject}}, false, main);
        return q->Eof() ? QString() : q->Fields(0).AsString().toUpper();
    }

};

TEST_F(TaskImportDbTest, TheSameEntryTwiceUpdatesItsOneRowAndItsKeyGoesIntoTheFile)
{
    const QString path = fixtureCopy(0640);
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    TKLIcalTaskSource source(path);
    const TKLTaskImportList first = KLReadTaskImportList(source, everything(QStringLiteral("hoch")), Now());
    ASSERT_TRUE(first.read) << first.readError.toStdString();
    ASSERT_EQ(first.rows.size(), 1);
    EXPECT_EQ(first.newKeys, 1);
    EXPECT_TRUE(first.keyError.isEmpty()) << first.keyError.toStdString();
    const QString key = first.rows.at(0).todo_nr;

    const int rowsBefore = todoRows();
    const TKLTaskImportResult added = KLImportTasks(nullptr, first.rows, QString());
    EXPECT_EQ(KLTaskImportResultText(added), u"Die Datensätze wurden importiert.\r\rNeu: 1\rGeändert: 0");

    // Read again: the key comes from the file now.
    TKLIcalTaskSource again(path);
    const TKLTaskImportList second = KLReadTaskImportList(again, everything(QStringLiteral("hoch")), Now());
    ASSERT_EQ(second.rows.size(), 1);
    EXPECT_EQ(second.newKeys, 0);
    EXPECT_EQ(second.rows.at(0).todo_nr, key);
    const TKLTaskImportResult changed = KLImportTasks(nullptr, second.rows, QString());
    EXPECT_EQ(KLTaskImportResultText(changed), u"Die Datensätze wurden importiert.\r\rNeu: 0\rGeändert: 1");
    EXPECT_EQ(todoRows(), rowsBefore + 1);
    EXPECT_EQ(countOf(QStringLiteral("select count(*) from todo where todo_nr = :k"), {{QStringLiteral("k"), key}}), 1);
    EXPECT_EQ(taskColumn(key, QStringLiteral("text")), u"Hoch und in Arbeit");

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray keyLine = QByteArray("X-KL-TODO-NR:") + key.toUtf8() + QByteArray("\r\nEND:VTODO");
    EXPECT_TRUE(file.readAll().contains(keyLine));
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    // No change broadcast.
    EXPECT_TRUE(broadcasts.isEmpty()) << broadcasts.join(u' ').toStdString();
}

TEST_F(TaskImportDbTest, ColumnsOfNewRows)
{
    TKLIcalTaskSource source(fixtureCopy());
    const TKLTaskImportList list = KLReadTaskImportList(source, everything(), Now());
    ASSERT_EQ(list.rows.size(), 4);
    const TKLTaskImportResult result = KLImportTasks(nullptr, list.rows, QString());
    EXPECT_EQ(result.added, 4);
    EXPECT_EQ(result.changed, 0);
    EXPECT_TRUE(result.refused.isEmpty());
    EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();

    const QString hoch = keyOf(QStringLiteral("Hoch und in Arbeit"));
    const QString niedrig = keyOf(QStringLiteral("Niedrig und erledigt"));
    const QString ohne = keyOf(QStringLiteral("Ohne Priorität, zurückgestellt"));
    const QString keyed = QStringLiteral("{8C000000-0000-4000-8000-000000000001}");
    ASSERT_FALSE(hoch.isEmpty());
    ASSERT_FALSE(niedrig.isEmpty());
    ASSERT_FALSE(ohne.isEmpty());
    EXPECT_EQ(taskColumn(keyed, QStringLiteral("text")), u"Mit Schlüssel");

    // Priority: high 2, low 4, none 3; state: in progress 2, complete 6, deferred 3.
    struct Case {
        QString key;
        int priority;
        int state;
    };
    const Case cases[] = {{hoch, 2, 2}, {niedrig, 4, 6}, {ohne, 3, 3}, {keyed, 3, 0}};
    for (const Case &c : cases) {
        EXPECT_EQ(taskColumn(c.key, QStringLiteral("priority")).toInt(), c.priority) << c.key.toStdString();
        EXPECT_EQ(taskColumn(c.key, QStringLiteral("taskstate")).toInt(), c.state) << c.key.toStdString();
        EXPECT_TRUE(KLSameKey(taskColumn(c.key, QStringLiteral("user_nr")), kTdAnna));
        EXPECT_TRUE(KLSameKey(taskColumn(c.key, QStringLiteral("creator_nr")), kTdAnna));
        EXPECT_TRUE(KLSameKey(taskColumn(c.key, QStringLiteral("project_nr")), kTdNone)) << "no project: the none key";
        EXPECT_TRUE(KLSameKey(taskColumn(c.key, QStringLiteral("todocategory_nr")), kTdNone));
        EXPECT_EQ(taskColumn(c.key, QStringLiteral("istemplate")).toInt(), 0);
        EXPECT_EQ(taskColumn(c.key, QStringLiteral("storniert")), u"<null>");
    }
    EXPECT_EQ(taskColumn(hoch, QStringLiteral("comment")), u"Zeile eins\nZeile zwei; mit Semikolon");
    EXPECT_EQ(taskColumn(hoch, QStringLiteral("progress")).toInt(), 30);
    EXPECT_EQ(taskColumn(hoch, QStringLiteral("minutesestimated")).toInt(), 120);
    EXPECT_EQ(taskColumn(hoch, QStringLiteral("minutesneeded")).toInt(), 45) << "a new row takes the actual work";
    EXPECT_EQ(taskDate(hoch, QStringLiteral("tobedonefrom")), at(2026, 3, 2));
    EXPECT_EQ(taskDate(hoch, QStringLiteral("itemdate")), at(2026, 3, 2));
    EXPECT_EQ(taskDate(hoch, QStringLiteral("tobedonetill")), at(2026, 3, 5, 17, 0));
    EXPECT_EQ(taskDate(hoch, QStringLiteral("date_created")), at(2026, 3, 1));
    EXPECT_EQ(taskColumn(hoch, QStringLiteral("donedate")), u"<null>");
    EXPECT_EQ(taskDate(niedrig, QStringLiteral("donedate")), at(2026, 3, 9, 11, 15));
    // No due date: empty; no start: no from date, today as the item date.
    EXPECT_EQ(taskColumn(ohne, QStringLiteral("tobedonetill")), u"<null>");
    EXPECT_EQ(taskColumn(ohne, QStringLiteral("tobedonefrom")), u"<null>");
    EXPECT_EQ(taskDate(ohne, QStringLiteral("itemdate")), at(2026, 3, 10));
    // Numbered after the highest (42), newest creation first.
    EXPECT_EQ(taskColumn(ohne, QStringLiteral("todonumber")).toInt(), 43);
    EXPECT_EQ(taskColumn(niedrig, QStringLiteral("todonumber")).toInt(), 44);
    EXPECT_EQ(taskColumn(hoch, QStringLiteral("todonumber")).toInt(), 45);
    EXPECT_EQ(taskColumn(keyed, QStringLiteral("todonumber")).toInt(), 46);
}

TEST_F(TaskImportDbTest, ASubjectLongerThanItsColumnIsCut)
{
    const QString key = writesKey(7);
    const QString subject = QString(100, u'a') + QString(100, u'ü');
    const TKLTaskImportResult result = KLImportTasks(nullptr, {sourceTask(key, subject)}, QString());
    EXPECT_EQ(result.added, 1);
    EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    EXPECT_EQ(taskColumn(key, QStringLiteral("text")), subject.left(128));
}

TEST_F(TaskImportDbTest, AChosenProjectTakesNewRowsAndAClosedOneNone)
{
    const QString key = writesKey(1);
    TKLTaskImportResult result = KLImportTasks(nullptr, {sourceTask(key, QStringLiteral("Ins Projekt"))}, kTdAlphaTeil);
    EXPECT_EQ(result.added, 1);
    EXPECT_TRUE(KLSameKey(taskColumn(key, QStringLiteral("project_nr")), kTdAlphaTeil));

    const QString closed = QStringLiteral("{88000000-0000-4000-8000-000000000033}");
    projectIn(closed, QStringLiteral("Beendet"), 3);
    notifier->messages.clear();
    const int rows = todoRows();
    result = KLImportTasks(nullptr, {sourceTask(writesKey(2), QStringLiteral("Nicht hinein"))}, closed);
    EXPECT_FALSE(result.ran);
    EXPECT_EQ(todoRows(), rows);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.at(0).text,
              u"Sie können keine neuen Aufgaben für bereits abgeschlossene oder abgerechnete Projekte erstellen.");
}

TEST_F(TaskImportDbTest, AnExistingRowKeepsItsMinutesAndProjectAndACancelledOneIsRestored)
{
    exec(QStringLiteral("update todo set storniert = :now, storniertvon_nr = ? where todo_nr = ?"), {kTdAnna, kTdAngebot});
    exec(QStringLiteral("update todo set todonumber = 0 where todo_nr = ?"), {kTdOBrien});
    const int rowsBefore = todoRows();
    const TKLTaskImportResult result =
        KLImportTasks(nullptr,
                      {sourceTask(kTdAngebot.toLower(), QStringLiteral("Angebot neu")),
                       sourceTask(kTdOBrien, QStringLiteral("O'Brien zurückrufen"))},
                      kTdAlphaTeil);
    EXPECT_EQ(result.changed, 2);
    EXPECT_EQ(result.added, 0);
    EXPECT_EQ(taskColumn(kTdAngebot, QStringLiteral("text")), u"Angebot neu");
    EXPECT_EQ(taskColumn(kTdAngebot, QStringLiteral("storniert")), u"<null>");
    EXPECT_EQ(taskColumn(kTdAngebot, QStringLiteral("storniertvon_nr")), u"<null>");
    EXPECT_EQ(taskColumn(kTdAngebot, QStringLiteral("minutesneeded")).toInt(), 420) << "the stored minutes stay";
    EXPECT_EQ(taskColumn(kTdAngebot, QStringLiteral("minutesestimated")).toInt(), 15);
    EXPECT_EQ(taskColumn(kTdAngebot, QStringLiteral("priority")).toInt(), 2);
    EXPECT_EQ(taskColumn(kTdAngebot, QStringLiteral("todonumber")).toInt(), 42);
    EXPECT_TRUE(KLSameKey(taskColumn(kTdAngebot, QStringLiteral("project_nr")), kTdAlpha));
    // A row without number gets the next one.
    EXPECT_EQ(taskColumn(kTdOBrien, QStringLiteral("todonumber")).toInt(), 43);
    EXPECT_EQ(todoRows(), rowsBefore) << "a key in lower case names the same row";
}

TEST_F(TaskImportDbTest, RowsTheUserMayNotWriteAreRefusedCountedAndNamed)
{
    // A template of Anna's, and a task of hers in a billed project.
    const QString templateKey = tdTask(50);
    addTask(templateKey, 0, QStringLiteral("Vorlage"), kTdAnna, kTdAlpha, kTdNone, 1);
    exec(QStringLiteral("update todo set istemplate = 1 where todo_nr = ?"), {templateKey});
    const QString billed = QStringLiteral("{88000000-0000-4000-8000-000000000055}");
    projectIn(billed, QStringLiteral("Abgerechnet"), 5);
    const QString billedTask = tdTask(51);
    addTask(billedTask, 51, QStringLiteral("Im abgerechneten Projekt"), kTdAnna, billed, kTdNone, 1);
    exec(QStringLiteral("update todo set storniert = :now where todo_nr = ?"), {billedTask});

    const QList<TKLTask> rows{sourceTask(kTdFuerBert, QStringLiteral("Bert überschrieben")),
                              sourceTask(templateKey, QStringLiteral("Vorlage überschrieben")),
                              sourceTask(QStringLiteral("kein-schluessel"), QStringLiteral("Ohne Schlüssel")),
                              sourceTask(billedTask, QStringLiteral("Abgerechnet überschrieben")),
                              sourceTask(writesKey(3), QStringLiteral("Neue Aufgabe"))};
    const int rowsBefore = todoRows();
    const TKLTaskImportResult result = KLImportTasks(nullptr, rows, QString());
    EXPECT_EQ(result.added, 1);
    EXPECT_EQ(result.changed, 0);
    ASSERT_EQ(result.refused.size(), 4);
    EXPECT_EQ(result.refused.at(0).why, TKLTaskImportRefusal::NotAllowed);
    EXPECT_EQ(result.refused.at(1).why, TKLTaskImportRefusal::Template);
    EXPECT_EQ(result.refused.at(2).why, TKLTaskImportRefusal::BadKey);
    EXPECT_EQ(result.refused.at(3).why, TKLTaskImportRefusal::ProjectLocked);
    EXPECT_EQ(KLTaskImportResultText(result),
              u"Die Datensätze wurden importiert.\r\rNeu: 1\rGeändert: 0\r\rNicht importiert: 4"
              u"\rBert überschrieben (keine Berechtigung, diese Aufgabe zu bearbeiten)"
              u"\rVorlage überschrieben (der Schlüssel gehört zu einer Aufgabenvorlage)"
              u"\rOhne Schlüssel (kein gültiger Schlüssel)"
              u"\rAbgerechnet überschrieben (das Projekt der Aufgabe ist storniert, abgeschlossen oder abgerechnet)");
    EXPECT_EQ(todoRows(), rowsBefore + 1);
    EXPECT_EQ(taskColumn(kTdFuerBert, QStringLiteral("text")), u"Für Bert");
    EXPECT_EQ(taskColumn(templateKey, QStringLiteral("text")), u"Vorlage");
    EXPECT_EQ(taskColumn(billedTask, QStringLiteral("text")), u"Im abgerechneten Projekt");
    EXPECT_NE(taskColumn(billedTask, QStringLiteral("storniert")), u"<null>") << "not restored either";

    // With the right for others' tasks Bert's task is written.
    KLGrantRightsForTest({KLRightTodoCreate, KLRightTodoEdit, KLRightTodoEditOthers});
    const TKLTaskImportResult others = KLImportTasks(nullptr, {rows.at(0)}, QString());
    EXPECT_EQ(others.changed, 1);
    EXPECT_EQ(taskColumn(kTdFuerBert, QStringLiteral("text")), u"Bert überschrieben");

    // Without "Aufgaben bearbeiten" not even her own; without "Aufgaben anlegen" no new row.
    KLGrantRightsForTest({});
    const TKLTaskImportResult none =
        KLImportTasks(nullptr, {sourceTask(kTdOBrien, QStringLiteral("x")), sourceTask(writesKey(4), QStringLiteral("y"))},
                      QString());
    ASSERT_EQ(none.refused.size(), 2);
    EXPECT_EQ(none.refused.at(0).why, TKLTaskImportRefusal::NotAllowed);
    EXPECT_EQ(none.refused.at(1).why, TKLTaskImportRefusal::CreateNotAllowed);
    EXPECT_EQ(taskColumn(kTdOBrien, QStringLiteral("text")), u"O'Brien anrufen");
    EXPECT_EQ(taskColumn(writesKey(4), QStringLiteral("text")), u"<none>");
}

TEST_F(TaskImportDbTest, TheRunAsksFirstAndReportsTheCounts)
{
    const QList<TKLTask> rows{sourceTask(writesKey(5), QStringLiteral("Eins")),
                              sourceTask(writesKey(6), QStringLiteral("Zwei"))};
    notifier->answers << mrNo;
    TKLTaskImportResult result = KLRunTaskImport(nullptr, rows, QString());
    EXPECT_FALSE(result.ran);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.at(0).text, u"Wollen Sie wirklich 2 Datensätze in die Datenbank importieren?");
    EXPECT_EQ(notifier->messages.at(0).caption, u"Aufgabenimport");
    EXPECT_EQ(notifier->messages.at(0).dontAskAgainKey, u"{45E6A206-0CA9-46C4-AB20-DDA0EC6A7116}");
    EXPECT_EQ(taskColumn(writesKey(5), QStringLiteral("text")), u"<none>");

    notifier->messages.clear();
    // A cancel after the first row keeps it and still shows the counts.
    result = KLRunTaskImport(nullptr, rows, QString(), [](int index, int, const TKLTask &) { return index < 1; });
    EXPECT_TRUE(result.cancelled);
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages.at(1).text, u"Die Datensätze wurden importiert.\r\rNeu: 1\rGeändert: 0");
    EXPECT_EQ(notifier->messages.at(1).caption, u"Aufgabenimport");
    EXPECT_EQ(notifier->messages.at(1).dontAskAgainKey, u"{FBF9F00E-3C5A-4FA3-9F05-BBFA53970779}");
    EXPECT_EQ(taskColumn(writesKey(5), QStringLiteral("text")), u"Eins");
    EXPECT_EQ(taskColumn(writesKey(6), QStringLiteral("text")), u"<none>");
}

TEST_F(TaskImportDbTest, AFailedKeyRewriteIsReportedAndTheRowsStayImportable)
{
    // A file read-only for its owner cannot be replaced.
    TKLIcalTaskSource source(fixtureCopy(0440));
    const TKLTaskImportList list = KLReadTaskImportList(source, everything(QStringLiteral("niedrig")), Now());
    ASSERT_EQ(list.rows.size(), 1);
    EXPECT_TRUE(list.keyError.startsWith(u"Die neuen Schlüssel konnten nicht in die Datei ")) << list.keyError.toStdString();
    const TKLTaskImportResult result = KLImportTasks(nullptr, list.rows, QString());
    EXPECT_EQ(result.added, 1);
    EXPECT_EQ(taskColumn(list.rows.at(0).todo_nr, QStringLiteral("text")), u"Niedrig und erledigt");
}

} // namespace
} // namespace kl::test
