// The task list's CSV and XML export on every server: the file holds the
// tasks of the dataset (the list read or its selection), also a task without
// worker or category, never the tasks the list did not read, and a list of
// 1,500 tasks goes through in IN lists every server takes.

#include "kl_qstringprint.h"
#include "taskexport.h"

#include "taskbulk_testdb.h"
#include "../../trees/export/exporttestkit.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Adds a temporary folder and the export environment to the database fixture. The tests put bare
// records into a dataset, export it and search the file's text, which has to come from the
// database because the records carry no subject.
class TaskExportDb : public TaskBulkDbTest {
protected:
    void SetUp() override
    {
        TaskBulkDbTest::SetUp();
        // A skip or fatal failure in the base SetUp() only returns from that function, so without
        // this check the lines below would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        env.databaseType = serverType();
        // Needed for the CLIENTNAME column that the header check expects.
        env.clientsModule = true;
    }

    // The node record of a listed task.
    TTodoRec listed(const QString &key, int number)
    {
        // Only type, key and number are set. Any subject or name found in a file was therefore
        // read from the tables by key, not copied from this record.
        TTodoRec r;
        r.Nodetype = nttdTodo;
        r.todo_nr = key;
        r.todonumber = number;
        return r;
    }
    // The source holds addresses of the vector's elements, so records must not be resized or
    // destroyed while the dataset is built. The tests keep the vector until after the export.
    std::unique_ptr<TKLExportRows> datasetOf(const std::vector<TTodoRec> &records)
    {
        TKLTodoDatasetSource source;
        for (const TTodoRec &r : records)
            source.treeOrder.push_back(&r);
        return KLCreateTodoDataset(source);
    }
    QString exportText(TKLExportmode mode, TKLExportRows &rows, const QString &name)
    {
        // The notifier answers the question for a file name with this path, so no dialog is
        // needed. The name actually used comes back in fileName, and on failure the collected
        // messages are printed.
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
    // Without a worker the task would drop out of an inner join to the users, so it proves that
    // the export keeps such rows.
    exec(QStringLiteral("update todo set user_nr = NULL where todo_nr = ?"), {kTdPool});
    // the list read three of the five open tasks
    std::vector<TTodoRec> records{listed(kTdAngebot, 42), listed(kTdPool, 11), listed(kTdFuerBert, 12)};
    const std::unique_ptr<TKLExportRows> rows = datasetOf(records);
    const QString csv = exportText(exCSV, *rows, QStringLiteral("aufgaben.csv"));
    QStringList lines = csv.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The header and three tasks make four lines; empty parts are skipped so that a line break at
    // the end does not count.
    ASSERT_EQ(lines.size(), 4) << csv.toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("SUBJECT;DESCRIPTION;TASKSTATECOMMENT;CLIENTNAME;PROJECTNAME;"
                                                 "MAINPROJECTNAME;CREATORNAME;USERNAME"),
                                  Qt::CaseInsensitive))
        << lines[0].toStdString();
    // by number
    EXPECT_TRUE(lines[1].contains(QStringLiteral("\"Aus dem Pool\"")));
    // The records went in as 42, 11, 12 and come out as 11, 12, 42.
    EXPECT_TRUE(lines[2].contains(QStringLiteral("\"Für Bert\"")));
    EXPECT_TRUE(lines[3].contains(QStringLiteral("\"Angebot schreiben\"")));
    // the task without worker is there with its creator, without a worker's name
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral("Anna Albers\""))) << lines[3].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("Anna Albers"))) << lines[1].toStdString();
    // USERNAME is the last column, so a line with a worker ends in the quoted name. The creator's
    // name also occurs in this line, and only the check of its end tells the two columns apart.
    EXPECT_FALSE(lines[1].endsWith(QStringLiteral("Anna Albers\""))) << lines[1].toStdString();
    EXPECT_FALSE(csv.contains(QStringLiteral("O'Brien")));
    EXPECT_FALSE(csv.contains(QStringLiteral("Bestellung")));

    // The same dataset is exported a second time, so the first export must leave it usable.
    const QString xml = exportText(exXML, *rows, QStringLiteral("aufgaben.xml"));
    EXPECT_TRUE(xml.contains(QStringLiteral("Aus dem Pool"))) << xml.left(400).toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("todos")));
    EXPECT_FALSE(xml.contains(QStringLiteral("O'Brien")));
}

TEST_F(TaskExportDb, ACancelledTaskOfTheDatasetIsLeftOut)
{
    // The task is cancelled in the table only and its record does not know it, so it is the query
    // that must leave it out.
    exec(QStringLiteral("update todo set storniert = :now where todo_nr = ?"), {kTdOBrien});
    std::vector<TTodoRec> records{listed(kTdAngebot, 42), listed(kTdOBrien, 8)};
    const std::unique_ptr<TKLExportRows> rows = datasetOf(records);
    const QString csv = exportText(exCSV, *rows, QStringLiteral("aufgaben.csv"));
    EXPECT_TRUE(csv.contains(QStringLiteral("\"Angebot schreiben\"")));
    EXPECT_FALSE(csv.contains(QStringLiteral("O'Brien")));
}

TEST_F(TaskExportDb, FifteenHundredTasksAreExported)
{
    constexpr int count = 1500;
    std::vector<TTodoRec> records;
    records.reserve(count);
    QList<QVariantList> values;
    for (int n = 0; n < count; ++n) {
        // The same key goes into the table and into the record. If they differed, the export would
        // find no row for the task.
        const QString key = tdTask(1000 + n);
        values.append({key, kTdAnna, kTdAnna, n + 1000, kTdAlpha, kTdNone});
        records.push_back(listed(key, n + 1000));
    }
    execRepeated(QStringLiteral("insert into todo (todo_nr, user_nr, creator_nr, text, todonumber, project_nr, "
                                "todocategory_nr, priority, taskstate, istemplate, lastchange) values "
                                "(?, ?, ?, 'Serie', ?, ?, ?, 3, 0, 0, :utcnow)"),
                 values);
    const std::unique_ptr<TKLExportRows> rows = datasetOf(records);
    // Checked before the export, so that rows lost in the dataset are told apart from rows lost in
    // the query.
    ASSERT_EQ(rows->RecordCount(), count);
    const QString csv = exportText(exCSV, *rows, QStringLiteral("serie.csv"));
    // With at most 500 keys to a list, 1,500 tasks need three lists. The line count of 1,501 with
    // the header and the 1,500 subjects show that no list was dropped or read twice.
    EXPECT_EQ(csv.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size(), count + 1);
    EXPECT_EQ(csv.count(QStringLiteral("\"Serie\"")), count);
}

} // namespace
} // namespace kl::test
