// New tasks from a template out of the task list, on every test server: a
// closed or billed project is refused before anything is picked, a task
// package gives a copy of each live template, a single template one copy,
// each announced.

#include "tasktreeactions.h"

#include "../../../model/tasks_testkit.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kl::test {
namespace {

// Prepares the records that KLTaskNewFromTemplate has to tell apart: two projects that take no new
// tasks, and one package with two live templates and a cancelled one. The test then runs the
// function once for each situation with a lambda in place of the selection dialog, and checks its
// result, the rows in the database, the broadcasts and the messages. The setup runs once, so the
// loop clears the traces of each round itself.
class TaskTreeActionsDbTest : public TasksDbTest {
protected:
    void SetUp() override
    {
        TasksDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be looked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        addProject(closed, u"Fertig"_s, 0, 3);
        addProject(billed, u"Berechnet"_s, 0, 5);
        exec(u"insert into todogroups (todogroup_nr, groupname) values (?, 'Rohbau')"_s, {group});
        TaskRow t;
        t.project = kNoneKey;
        t.user = kNoneKey;
        t.isTemplate = true;
        t.group = group;
        for (const char *subject : {"Aushub", "Fundament"}) {
            t.subject = QLatin1String(subject);
            addTaskRow(testKey(subject[0] == 'A' ? 40 : 41), t);
        }
        // The same row object is reused, so this template also belongs to the package. Copying it
        // as well would give three copies where the package case expects two.
        t.subject = u"Verworfen"_s;
        t.cancelled = true;
        addTaskRow(testKey(42), t);
    }
    // Counts live tasks only, so neither templates nor cancelled copies can make up the number.
    int copiesOn(const QString &project)
    {
        return count(u"select count(*) from todo where project_nr = :p and istemplate = 0 and storniert is null"_s,
                     {{"p", project}});
    }
    // Initialised when the fixture is constructed and therefore ready in SetUp, although declared
    // below it.
    const QString closed = testKey(30);
    const QString billed = testKey(31);
    const QString group = testKey(32);
};

TEST_F(TaskTreeActionsDbTest, NewFromTemplateRefusesClosedProjectsAndCopiesWhatWasPicked)
{
    // picks says whether the selection may be asked for at all. The refused rows still name a
    // valid package, so their zero copies come from the project and not from an empty choice.
    struct Case {
        const char *what;
        QString project, picked;
        bool picks, result;
        int copies, broadcasts;
        bool refusal;
    };
    const Case cases[] = {
        {"closed", closed, group, false, false, 0, 0, true},
        {"billed", billed, group, false, false, 0, 0, true},
        {"package", A, group, true, true, 2, 2, false},
        {"one template", A, testKey(40), true, true, 1, 1, false},
        {"cancelled", A, QString(), true, false, 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the copies of the previous round, since three of the rows work on the same
        // project; the templates must remain for the next one.
        exec(u"delete from todo where istemplate = 0"_s);
        broadcasts.clear();
        notifier->messages.clear();
        QStringList asked;
        const bool ok = KLTaskNewFromTemplate(nullptr, c.project, U1,
                                              [&](QString &templateNr, const QString &project, const QString &user) {
                                                  asked << project + u'/' + user;
                                                  templateNr = c.picked;
                                                  // An empty choice stands for a cancelled dialog: the
                                                  // function returns false but shows no message.
                                                  return !c.picked.isEmpty();
                                              });
        EXPECT_EQ(ok, c.result);
        // Compares the complete log of calls, so it covers being asked exactly once with the right
        // project and user as well as not being asked at all.
        EXPECT_EQ(asked, c.picks ? QStringList{c.project + u'/' + U1} : QStringList());
        EXPECT_EQ(copiesOn(c.project), c.copies);
        EXPECT_EQ(broadcasts.size(), c.broadcasts);
        // Ends the test on a wrong count because the first message is read right after it.
        ASSERT_EQ(notifier->messages.size(), c.refusal ? 1u : 0u);
        if (c.refusal) {
            EXPECT_EQ(notifier->messages[0].caption, u"Neue Aufgabe nicht möglich"_s);
            EXPECT_EQ(notifier->messages[0].text,
                      u"Sie können keine neuen Aufgaben für bereits abgeschlossene oder abgerechnete Projekte "
                      "erstellen."_s);
        }
    }
    // The three include the cancelled template.
    EXPECT_EQ(count(u"select count(*) from todo where istemplate = 1"_s), 3) << "the templates stay";
}

} // namespace
} // namespace kl::test
