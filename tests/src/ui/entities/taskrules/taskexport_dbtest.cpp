// The task list's CSV and XML export on every server: the file holds the
// tasks of the dataset (the list read or its selection), also a task without
// worker or category, never the tasks the list did not read, and a list of
// 1,500 tasks goes through in IN lists every server takes.

#include "kl_qstringprint.h"
#include "taskexport.h"

#include "../../../model/tasks_testkit.h"
#include "../../trees/export/exporttestkit.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

class TaskExportDb : public TasksDbTest {
protected:
    TaskExportDb() { needLevelTables({QStringLiteral("todocategory")}); }

    void SetUp() override
    {
        TasksDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        env.databaseType = serverType();
    }

    // The node record of a listed task.
    TTodoRec listed(const QString &key, int number)
    {
        TTodoRec r;
        r.Nodetype = nttdTodo;
        r.todo_nr = key;
        r.todonumber = number;
        return r;
    }
    std::unique_ptr<TKLExportRows> datasetOf(const std::vector<TTodoRec> &records)
    {
        TKLTodoDatasetSource source;
        for (const TTodoRec &r : records)
            source.treeOrder.push_back(&r);
        return KLCreateTodoDataset(source);
    }
    QString exportText(TKLExportmode mode, TKLExportRows &rows, const QString &name)
    {
        notifier->fileNames = {dir.filePath(name)};
        QString fileName;
        EXPECT_TRUE(KLTodoExportToFile(nullptr, mode, true, rows, fileName, false, QString(), env, {}))
            << notifier->texts().join(u'\n').toStdString();
        return QString::fromUtf8(fileBytes(fileName));
    }

    QTemporaryDir dir;
    TKLTodoExportEnv env;
};

TEST_F(TaskExportDb, TheCsvOfAListFilteredToThreeOfFiveTasksHoldsThoseThreeOneWithoutWorker)
{
    const char *subjects[] = {"Dach", "Keller", "Fenster", "Garten", "Zaun"};
    for (int n = 0; n < 5; ++n) {
        TaskRow row;
        row.subject = QString::fromLatin1(subjects[n]);
        row.number = n + 1;
        addTaskRow(testKey(20 + n), row);
    }
    exec(QStringLiteral("update todo set user_nr = NULL where todo_nr = ?"), {testKey(22)});
    // the list read the first, third and fifth task
    std::vector<TTodoRec> records{listed(testKey(20), 1), listed(testKey(22), 3), listed(testKey(24), 5)};
    const std::unique_ptr<TKLExportRows> rows = datasetOf(records);
    const QString csv = exportText(exCSV, *rows, QStringLiteral("aufgaben.csv"));
    QStringList lines = csv.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << csv.toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("SUBJECT;DESCRIPTION;TASKSTATECOMMENT;PROJECTNAME;MAINPROJECTNAME;"
                                                 "CREATORNAME;USERNAME"),
                                  Qt::CaseInsensitive))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("\"Dach\"")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("\"Fenster\"")));
    EXPECT_TRUE(lines[3].contains(QStringLiteral("\"Zaun\"")));
    // the task without worker is there with its creator, without a worker's name
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("Uwe Uhrig\""))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(QStringLiteral("Susi Sorglos"))) << lines[2].toStdString();
    EXPECT_FALSE(lines[2].contains(QStringLiteral("Uhrig"))) << lines[2].toStdString();
    EXPECT_FALSE(csv.contains(QStringLiteral("Keller")));
    EXPECT_FALSE(csv.contains(QStringLiteral("Garten")));

    const QString xml = exportText(exXML, *rows, QStringLiteral("aufgaben.xml"));
    EXPECT_TRUE(xml.contains(QStringLiteral("Fenster"))) << xml.left(400).toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("todos")));
    EXPECT_FALSE(xml.contains(QStringLiteral("Garten")));
}

TEST_F(TaskExportDb, ACancelledTaskOfTheDatasetIsLeftOut)
{
    TaskRow row;
    row.subject = QStringLiteral("Offen");
    addTaskRow(testKey(30), row);
    row.subject = QStringLiteral("Storniert");
    row.cancelled = true;
    addTaskRow(testKey(31), row);
    std::vector<TTodoRec> records{listed(testKey(30), 1), listed(testKey(31), 2)};
    const std::unique_ptr<TKLExportRows> rows = datasetOf(records);
    const QString csv = exportText(exCSV, *rows, QStringLiteral("aufgaben.csv"));
    EXPECT_TRUE(csv.contains(QStringLiteral("\"Offen\"")));
    EXPECT_FALSE(csv.contains(QStringLiteral("Storniert")));
}

TEST_F(TaskExportDb, FifteenHundredTasksAreExported)
{
    constexpr int count = 1500;
    std::vector<TTodoRec> records;
    records.reserve(count);
    for (int n = 0; n < count; ++n) {
        const QString key = testKey(1000 + n);
        exec(QStringLiteral("insert into todo (todo_nr, project_nr, user_nr, creator_nr, text, todonumber, "
                            "todocategory_nr, lastchange) values (?, ?, ?, ?, 'Serie', ?, ?, :utcnow)"),
             {key, A, U1, kUserS, n + 1, kNoneKey});
        records.push_back(listed(key, n + 1));
    }
    const std::unique_ptr<TKLExportRows> rows = datasetOf(records);
    ASSERT_EQ(rows->RecordCount(), count);
    const QString csv = exportText(exCSV, *rows, QStringLiteral("serie.csv"));
    EXPECT_EQ(csv.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size(), count + 1);
    EXPECT_EQ(csv.count(QStringLiteral("\"Serie\"")), count);
}

} // namespace
} // namespace kl::test
