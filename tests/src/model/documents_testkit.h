#pragma once
// Fixture of the document-store tests on every test server: the tables of
// documents, their links and what they hang off as a new database has them,
// a client, main project and task, users A and B and an administrator, a
// temporary folder for source files and store folders, and readers of the
// stored content. The tests that start programs add a PrivateDesktop
// (kl_privatedesktop.h).

#include "fileutil.h"
#include "guidkeys.h"
#include "kl_testsupport.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klentities_testkit.h"
#include "klitemchanged.h"
#include "sysconfiguration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kl::test {

// The rows every document test starts with.
inline const QString kClient = testKey(1);
inline const QString kProject = testKey(2);   // a main project of the client
inline const QString kTask = testKey(3);      // a task of the main project
inline const QString kUserA = testKey(901);
inline const QString kUserB = testKey(902);
inline const QString kAdmin = testKey(903);

// A broadcast heard by the fixture.
struct HeardBroadcast {
    TKLItemType type;
    TKLItemChangedState state;
    QString key;
};

class DocumentDbTest : public EntityDbTest {
protected:
    DocumentDbTest()
    {
        needLevelTables({QStringLiteral("clients"), QStringLiteral("users"), QStringLiteral("projects"),
                         QStringLiteral("todo"), QStringLiteral("documents"), QStringLiteral("documentprojects"),
                         QStringLiteral("documentlinks"), QStringLiteral("documentfolders")});
    }
    void SetUp() override
    {
        EntityDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        config = KLSysConfiguration();
        ASSERT_NE(config, nullptr);
        ASSERT_TRUE(files.isValid());
        addClient(kClient, QStringLiteral("Kunde"));
        addProject(kProject, kProject, kClient, QStringLiteral("Neubau"));
        addTask(kTask, kProject, QStringLiteral("Dach"));
        addUser(kUserA, QStringLiteral("Anna"), QStringLiteral("Alt"));
        addUser(kUserB, QStringLiteral("Bernd"), QStringLiteral("Bau"));
        addUser(kAdmin, QStringLiteral("Ada"), QStringLiteral("Admin"));
        signIn(kUserA);
        KLSetOnItemChanged([this](TKLItemType type, const TKLItemChangedReceiver *, const QString &,
                                  const QString &key, TKLItemChangedState &state) {
            heard.push_back({type, state, key});
        });
    }
    void TearDown() override
    {
        KLClearOnItemChanged();
        EntityDbTest::TearDown();
    }

    // ---- rows

    void addClient(const QString &key, const QString &name)
    {
        exec(QStringLiteral("insert into clients (client_nr, clientname, clientid) values (?, ?, 1)"), {key, name});
    }
    // parent: the project itself for a main project.
    void addProject(const QString &key, const QString &parent, const QString &client, const QString &name)
    {
        exec(QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, projectname, "
                            "projectnumber) values (?, ?, ?, ?, '17')"),
             {key, parent, client, name});
    }
    void addTask(const QString &key, const QString &project, const QString &text)
    {
        exec(QStringLiteral("insert into todo (todo_nr, project_nr, text, todonumber, attachmentcount, lastchange) "
                            "values (?, ?, ?, 5, 0, :utcnow)"),
             {key, project, text});
    }
    void addUser(const QString &key, const QString &first, const QString &last)
    {
        exec(QStringLiteral("insert into users (user_nr, firstname, lastname) values (?, ?, ?)"), {key, first, last});
    }
    // A stored document row; content NULL when empty.
    void addDocument(const QString &key, int number, int type, const QString &fileName,
                     const QByteArray &content = QByteArray(), bool cancelled = false)
    {
        try {
            TKLADQuery q(main);
            q.OpenForAppend(QStringLiteral("documents"));
            q.Append();
            q.FieldByName(QStringLiteral("document_nr")).SetValue(key);
            q.FieldByName(QStringLiteral("title")).SetValue(fileName);
            q.FieldByName(QStringLiteral("filename")).SetValue(fileName);
            q.FieldByName(QStringLiteral("type")).SetValue(type);
            q.FieldByName(QStringLiteral("state")).SetValue(0);
            q.FieldByName(QStringLiteral("documentnumber")).SetValue(number);
            q.FieldByName(QStringLiteral("filedate")).SetAsDateTime(kFileDate);
            q.FieldByName(QStringLiteral("filesize")).SetValue(int(content.size()));
            if (!content.isEmpty()) {
                TKLField &f = q.FieldByName(QStringLiteral("filecontent"));
                KLDBSetBlobBinary(&f);
                f.SetValue(content);
            }
            if (cancelled)
                q.FieldByName(QStringLiteral("storniert")).SetAsDateTime(Now());
            q.Post();
        } catch (const std::exception &e) {
            ADD_FAILURE() << "document row: " << e.what();
        }
    }
    // A live project link of the document.
    void addLink(const QString &key, const QString &document, const QString &project, const QString &task)
    {
        exec(QStringLiteral("insert into documentprojects (documentproject_nr, document_nr, client_nr, "
                            "parent_project_nr, project_nr, todo_nr) values (?, ?, ?, ?, ?, ?)"),
             {key, document, kClient, kProject, project, task});
    }

    // ---- reading back

    // The stored content of the document; empty for NULL or no row.
    QByteArray storedContent(const QString &documentNr)
    {
        auto q = KLDBOpenSQLParams(QStringLiteral("select filecontent from documents where document_nr = :d"),
                                   {{QStringLiteral("d"), documentNr}}, false, main);
        if (q->IsEmpty())
            return QByteArray();
        TKLField &f = q->Fields(0);
        KLDBSetBlobBinary(&f);
        return f.Value().toByteArray();
    }
    // A column of the document as text ("<null>", "<no row>").
    QString column(const QString &documentNr, const QString &name)
    {
        return text(QStringLiteral("select %1 from documents where document_nr = :d").arg(name),
                    {{QStringLiteral("d"), documentNr}});
    }
    int documentRows() { return count(QStringLiteral("select count(*) from documents")); }
    int linkRows() { return count(QStringLiteral("select count(*) from documentprojects")); }
    int attachments(const QString &task = kTask)
    {
        return count(QStringLiteral("select attachmentcount from todo where todo_nr = :t"),
                     {{QStringLiteral("t"), task}});
    }

    // ---- users

    void signIn(const QString &user, bool admin = false)
    {
        KLSetCurrentUser({user, QStringLiteral("Name"), QStringLiteral("Vorname"), QStringLiteral("login"), admin,
                          0, QString(), QString()});
    }

    // ---- files

    // Writes a file below the temporary folder with the date kFileDate.
    QString sourceFile(const QString &relative, const QByteArray &data)
    {
        const QString name = files.path() + u'/' + relative;
        writeFile(name, data);
        EXPECT_TRUE(SetFileDateTime(name, kFileDate)) << name.toStdString();
        return name;
    }
    QString folder(const QString &relative)
    {
        const QString name = files.path() + u'/' + relative;
        QDir().mkpath(name);
        return name;
    }

    // The date of the source files: 01.02.2025 08:30:15.
    const TDateTime kFileDate = EncodeDateTime(2025, 2, 1, 8, 30, 15);
    TSysConfiguration *config = nullptr;
    QTemporaryDir files;
    std::vector<HeardBroadcast> heard;
};

} // namespace kl::test
