#pragma once
// The tables the task tree's menus and package commands read and write, in
// the few columns they use: tasks with their counts, packages, categories,
// documents with their links, users, notes, project assignments and the
// user-field captions.

#include "kl_testmaindb.h"
#include "kladquery.h"

namespace kl::test {

class TaskMenusDbTest : public MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        createTable(QStringLiteral("todo"), {"todo_nr varchar(38)", "todogroup_nr varchar(38)", "subject varchar(200)",
                                             "attachmentcount integer", "notecount integer", "lastchange DT",
                                             "storniert DT"});
        createTable(QStringLiteral("todogroups"), {"todogroup_nr varchar(38)", "groupname varchar(80)",
                                                   "color integer", "storniert DT", "lastchange DT"});
        createTable(QStringLiteral("todocategory"), {"todocategory_nr varchar(38)", "categoryname varchar(80)",
                                                     "color integer", "active integer", "storniert DT"});
        createTable(QStringLiteral("documents"),
                    {"document_nr varchar(38)", "title varchar(200)", "date_created DT"});
        createTable(QStringLiteral("documentprojects"), {"documentproject_nr varchar(38)", "document_nr varchar(38)",
                                                         "todo_nr varchar(38)", "storniert DT"});
        createTable(QStringLiteral("users"),
                    {"user_nr varchar(38)", "firstname varchar(50)", "lastname varchar(50)", "persnr integer",
                     "title varchar(50)", "nickname varchar(50)", "shortcut varchar(50)", "active integer",
                     "storniert DT"});
        createTable(QStringLiteral("notes"), {"note_nr varchar(38)", "todo_nr varchar(38)", "subject varchar(200)",
                                              "creator_nr varchar(38)", "date_created DT", "storniert DT"});
        // the tree reads the captions of the task user fields when it is made
        createTable(QStringLiteral("userfields"), {"tablename varchar(50)", "fields varchar(2000)"});
        createTable(QStringLiteral("userprojects"),
                    {"userproject_nr varchar(38)", "user_nr varchar(38)", "project_nr varchar(38)", "storniert DT"});
    }

    // A number the statement reads with the key bound to :p_key, as the
    // fixture's own statement.
    int storedInt(const QString &sql, const QString &key)
    {
        const StatementLogSection section("fixture");
        const auto q = KLDBOpenSQLForward(sql, {{QStringLiteral("p_key"), key}}, false);
        return q && !q->Eof() ? q->Fields(0).AsInteger() : -1;
    }
};

} // namespace kl::test
