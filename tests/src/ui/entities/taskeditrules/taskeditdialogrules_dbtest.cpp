// Choosing a template as the task's subject, on every test server: the
// template's priority, subject, text, estimated minutes and category go into
// the task, nothing else; a task that is no template, a missing row and a key
// that is no GUID change nothing.

#include "taskeditsession_dbfixture.h"

#include "taskeditdata.h"
#include "taskeditdialogrules.h"
#include "taskeditpages.h"

namespace kl::test {
namespace {

class TaskEditDialogRulesDb : public TaskEditSessionDbTest {};

TEST_F(TaskEditDialogRulesDb, ATemplateGivesItsSubjectTextPriorityEstimateAndCategory)
{
    exec(QStringLiteral("update todo set priority = 1, comment = ?, textformat = 1, todocategory_nr = ? "
                        "where todo_nr = ?"),
         {QStringLiteral("{\\rtf1 Aus der Vorlage}"), kTeBuero, kTeTemplate});
    TKLTaskEditSession session(main);
    TKLTodoEditPresets presets;
    presets.project_nr = kTeAlpha;
    QString key;
    ASSERT_TRUE(session.Open(key, presets));
    const TKLTaskData before = session.fields();

    ASSERT_TRUE(KLTodoEditApplyTemplate(session, kTeTemplate));
    const TKLTaskData &r = session.fields();
    EXPECT_EQ(r.subject, QStringLiteral("Vorlage"));
    EXPECT_EQ(r.priority, 1);
    EXPECT_EQ(r.text, QStringLiteral("{\\rtf1 Aus der Vorlage}"));
    EXPECT_EQ(r.textformat, before.textformat) << "the task keeps its input format";
    EXPECT_EQ(r.MinutesEstimated, 60);
    EXPECT_EQ(r.todocategory_nr.toUpper(), kTeBuero.toUpper());
    // the task stays the new task of its project
    EXPECT_EQ(r.todo_nr, key);
    EXPECT_EQ(r.project_nr, kTeAlpha);
    EXPECT_EQ(r.todonumber, before.todonumber);
    EXPECT_FALSE(r.istemplate);
    EXPECT_EQ(r.user_nr, before.user_nr);
}

TEST_F(TaskEditDialogRulesDb, NoTemplateNoRowOrNoKeyLeaveTheTaskAlone)
{
    TKLTaskEditSession session(main);
    QString key = teTask(2);
    ASSERT_TRUE(session.Open(key, {}));
    const QString before = session.task().ToJSONString();
    struct Case {
        const char *name;
        QString key;
    };
    const Case cases[] = {
        {"a task, not a template", teTask(1)},
        {"no such row", taskEditSessionKey(5, 77)},
        {"no GUID", QStringLiteral("{8C050099-0000-4000-8000-000000000000}' or '1'='1")},
        {"empty", QString()},
    };
    for (const Case &c : cases) {
        EXPECT_FALSE(KLTodoEditApplyTemplate(session, c.key)) << c.name;
        EXPECT_EQ(session.task().ToJSONString(), before) << c.name;
    }
}

// The category box opens its statement as it stands: the live, active
// categories ("Alt" is cancelled, "Ruht" inactive).
TEST_F(TaskEditDialogRulesDb, TheCategoryBoxListsTheLiveCategories)
{
    const TKLTodoStatement statement = KLTodoCategoryListSQL();
    ASSERT_TRUE(statement.params.isEmpty()) << "the box opens it without values";
    exec(QStringLiteral("update todocategory set active = 1 where todocategory_nr in (?, ?)"), {kTeBuero, kTeAlt});
    exec(QStringLiteral("insert into todocategory (todocategory_nr, categoryname, active) values (?, ?, 0)"),
         {taskEditSessionKey(4, 3), QStringLiteral("Ruht")});
    auto q = KLDBOpenSQL(statement.sql, true, main);
    QStringList names;
    for (q->First(); !q->Eof(); q->Next())
        names << q->FieldByName(QStringLiteral("categoryname")).AsString();
    EXPECT_TRUE(names.contains(QStringLiteral("Büro"))) << names.join(u',').toStdString();
    EXPECT_FALSE(names.contains(QStringLiteral("Alt"))) << "cancelled";
    EXPECT_FALSE(names.contains(QStringLiteral("Ruht"))) << "not active";
}

// The package box of a template opens its statement as it stands: the live
// packages by name.
TEST_F(TaskEditDialogRulesDb, ThePackageBoxListsTheLivePackages)
{
    const TKLTodoStatement statement = KLTodoGroupListSQL();
    ASSERT_TRUE(statement.params.isEmpty()) << "the box opens it without values";
    const QString groups = QStringLiteral("insert into todogroups (todogroup_nr, groupname, storniert, lastchange) "
                                          "values (?, ?, ?, :utcnow)");
    exec(groups, {taskEditSessionKey(7, 1), QStringLiteral("Rohbau"), QVariant()});
    exec(groups, {taskEditSessionKey(7, 2), QStringLiteral("Abriss"), localAt(2026, 3, 1, 9, 0)});
    auto q = KLDBOpenSQL(statement.sql, true, main);
    QStringList names;
    for (q->First(); !q->Eof(); q->Next())
        names << q->FieldByName(QStringLiteral("groupname")).AsString();
    EXPECT_TRUE(names.contains(QStringLiteral("Rohbau"))) << names.join(u',').toStdString();
    EXPECT_FALSE(names.contains(QStringLiteral("Abriss"))) << "cancelled";
}

} // namespace
} // namespace kl::test
