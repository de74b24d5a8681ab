// Tasks made from templates, e-mails and files, on every test server.
#include "tasksfrom.h"

#include "tasks_testkit.h"

#include <gtest/gtest.h>

using namespace kl;
using kl::test::kNoneKey;
using kl::test::kUserS;
using kl::test::str;
using kl::test::testKey;

namespace {

class TasksFromDbTest : public test::TasksDbTest {
protected:
    // The subjects of the live tasks of the project, sorted.
    QString tasksOf(const QString &project)
    {
        QStringList subjects;
        auto q = KLDBOpenSQLParams(QStringLiteral("select text, user_nr, istemplate from todo where project_nr = :p "
                                                  "and storniert is null"),
                                   {{"p", project}}, false, main);
        for (q->First(); !q->Eof(); q->Next())
            subjects << QStringLiteral("%1 (%2%3)")
                            .arg(q->Fields(0).AsString(), q->Fields(1).AsString() == U1 ? QStringLiteral("U1")
                                                                                        : q->Fields(1).AsString(),
                                 q->Fields(2).AsInteger() ? QStringLiteral(", Vorlage") : QString());
        subjects.sort();
        return subjects.join(QStringLiteral(", "));
    }

    const QString G = testKey(7);
};

TEST_F(TasksFromDbTest, AGroupGivesATaskOfEachOfItsLiveTemplates)
{
    exec(QStringLiteral("insert into todogroups (todogroup_nr, groupname) values (?, 'Rohbau')"), {G});
    TaskRow t;
    t.project = kNoneKey;
    t.user = kNoneKey;
    t.isTemplate = true;
    t.group = G;
    t.subject = QStringLiteral("Aushub");
    addTaskRow(testKey(10), t);
    t.subject = QStringLiteral("Fundament");
    addTaskRow(testKey(11), t);
    t.subject = QStringLiteral("Verworfen");
    t.cancelled = true;
    addTaskRow(testKey(12), t);
    t.subject = QStringLiteral("Andere Gruppe");
    t.cancelled = false;
    t.group = testKey(8);
    addTaskRow(testKey(13), t);

    EXPECT_TRUE(CreateTasksFromTemplate(G, A, U1));
    EXPECT_EQ(str(tasksOf(A)), "Aushub (U1), Fundament (U1)");
    ASSERT_EQ(broadcasts.size(), 2);
    for (const QString &b : broadcasts)
        EXPECT_TRUE(b.startsWith(told(klitTodo, klicsNew, QString()))) << str(b);
    EXPECT_EQ(count(QStringLiteral("select count(*) from todo where istemplate = 1")), 4) << "the templates stay";
}

TEST_F(TasksFromDbTest, ATemplateKeyGivesOneTask)
{
    TaskRow t;
    t.project = kNoneKey;
    t.user = U1;
    t.isTemplate = true;
    t.subject = QStringLiteral("Abnahme");
    addTaskRow(testKey(10), t);
    EXPECT_TRUE(CreateTasksFromTemplate(testKey(10), A, QString()));
    EXPECT_EQ(str(tasksOf(A)), "Abnahme (U1)");

    EXPECT_TRUE(CreateTasksFromTemplate(testKey(99), A, QString())) << "nothing to copy is no failure";
    EXPECT_TRUE(sentStatements([&] {
                    EXPECT_FALSE(CreateTasksFromTemplate(QString(), A, QString()));
                    EXPECT_FALSE(CreateTasksFromTemplate(kNoneKey, A, QString()));
                    EXPECT_FALSE(CreateTasksFromTemplate(QStringLiteral("Vorlage"), A, QString()));
                    EXPECT_FALSE(CreateTasksFromTemplate(testKey(10), QStringLiteral("A"), QString()));
                }).isEmpty());
    EXPECT_EQ(str(tasksOf(A)), "Abnahme (U1)");
}

} // namespace
