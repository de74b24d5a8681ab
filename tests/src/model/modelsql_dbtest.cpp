// The business procedures that write several statements, each against a
// server that refuses one of its later writes: the procedure answers false
// and leaves every table as it found it, whatever it had written before the
// refusal.

#include "clientuserprocs.h"
#include "documents_testkit.h"
#include "documentstore.h"
#include "modelsql.h"
#include "projectfields.h"
#include "projectops.h"
#include "taskops.h"
#include "taskstates.h"

#include "kl_refusingtrigger.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"

#include <functional>

using namespace kl;
using namespace Qt::StringLiterals;
using namespace kl::test;

namespace {

const QString kTxnWorkgroup = testKey(20);
const QString kTxnDocument = testKey(30);
const QString kTxnDocumentLink = testKey(31);
const QString kTxnOtherProject = testKey(33);

class ModelTransactionDbTest : public DocumentDbTest {
protected:
    ModelTransactionDbTest()
    {
        needLevelTables({QStringLiteral("workgroups"), QStringLiteral("workgroupusers"),
                         QStringLiteral("workgroupprojects"), QStringLiteral("userprojects"),
                         QStringLiteral("syncclients"), QStringLiteral("stampcards"),
                         QStringLiteral("stampcardusers"), QStringLiteral("reminders"), QStringLiteral("notes"),
                         QStringLiteral("messaging"), QStringLiteral("projectprogress"), QStringLiteral("times"),
                         QStringLiteral("projectitems"), QStringLiteral("invoices"), QStringLiteral("quotes"),
                         QStringLiteral("history")});
    }
    void SetUp() override
    {
        DocumentDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // As at program start: the rights cache.
        if (!KLFuncsInitialized())
            KLFuncsInitialize();
        // Another main project of the client, and a reminder of the project.
        addProject(kTxnOtherProject, kTxnOtherProject, kClient, QStringLiteral("Anbau"));
        exec(QStringLiteral("insert into reminders (reminder_nr, object_nr, user_nr, tablename) values (?, ?, ?, "
                            "'projects')"),
             {testKey(42), kProject, kUserA});
        exec(QStringLiteral("insert into workgroups (workgroup_nr, groupname) values (?, 'Bau')"), {kTxnWorkgroup});
        exec(QStringLiteral("insert into syncclients (syncclient_nr, user_nr, isactive) values (?, ?, 1)"),
             {testKey(40), kUserA});
        exec(QStringLiteral("insert into reminders (reminder_nr, object_nr, user_nr, tablename) values (?, ?, ?, "
                            "'todo')"),
             {testKey(41), kTask, kUserA});
        exec(QStringLiteral("update users set active = 1, hascti = 1, hasreporting = 1, hasoutlook = 1"));
        addDocument(kTxnDocument, 1, 0, QStringLiteral("plan.txt"), QByteArrayLiteral("Plan"));
        addLink(testKey(32), kTxnDocument, kProject, kTask);
        exec(QStringLiteral("insert into documentlinks (documentlink_nr, tablename, object_nr, document_nr) values "
                            "(?, 'clients', ?, ?)"),
             {kTxnDocumentLink, kClient, kTxnDocument});
        config->ModuleActiveWorkgroups = true;
        config->WorkgroupMode = klwmMultiWorkgroup;
    }

    void TearDown() override
    {
        KLSetProjecttimeAvailable(false);
        if (KLFuncsInitialized())
            KLFuncsFinalize();
        DocumentDbTest::TearDown();
    }

    // What the tables hold, as committed: one line per row, sorted.
    QStringList snapshot()
    {
        return CommittedRows(db(), QStringList{
            u"users"_s, u"workgroups"_s, u"workgroupusers"_s, u"workgroupprojects"_s, u"userprojects"_s,
            u"syncclients"_s, u"stampcards"_s, u"stampcardusers"_s, u"reminders"_s, u"notes"_s, u"messaging"_s,
            u"projects"_s, u"todo"_s, u"documents"_s, u"documentprojects"_s, u"documentlinks"_s, u"projectprogress"_s,
            u"times"_s, u"projectitems"_s, u"invoices"_s, u"quotes"_s, u"history"_s});
    }

    void refuseWrites(const TRefusingTrigger &trigger, bool on)
    {
        const QString error = SetRefusingTrigger(db(), server(), trigger, on);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        // The main connection meets the changed table afresh.
        main->Close();
        ASSERT_NO_THROW(main->Open());
    }
};

TRefusingTrigger modelRefusal(const char *name, const char *table, const char *event, const QString &condition = {})
{
    return {QString::fromLatin1(name), QString::fromLatin1(table), QString::fromLatin1(event), condition};
}

} // namespace

TEST_F(ModelTransactionDbTest, AProcedureRefusedHalfWayLeavesEveryTableAsItWas)
{
    const QString file = sourceFile(QStringLiteral("neu/Angebot.txt"), QByteArrayLiteral("Angebot"));
    const struct {
        const char *procedure;
        TRefusingTrigger refused;   // a write after the first
        std::function<bool()> act;
    } cases[] = {
        {"DeactivateUser", modelRefusal("kl_refuse_sync", "syncclients", "update"), [] { return DeactivateUser(kUserA); }},
        {"SetUserMainWorkgroup", modelRefusal("kl_refuse_member", "workgroupusers", "insert"),
         [] { return SetUserMainWorkgroup(kUserB, kTxnWorkgroup); }},
        {"SetUserCardnumber", modelRefusal("kl_refuse_holder", "stampcardusers", "insert"),
         [] { return SetUserCardnumber(nullptr, kUserB, QStringLiteral("0005555"), false); }},
        {"RemoveDocumentFromProject", modelRefusal("kl_refuse_doclink", "documentlinks", "update"),
         [] { return RemoveDocumentFromProject(testKey(32), false); }},
        {"AddDocumentFromFile", modelRefusal("kl_refuse_docproject", "documentprojects", "insert"),
         [&] {
             return !AddDocumentFromFile(file, QString(), QString(), QString(), kTask, QString(), QString(), dtDatabase)
                         .isEmpty();
         }},
        {"TransferTaskToUser", modelRefusal("kl_refuse_reminder", "reminders", "update"),
         [] { return TransferTaskToUser(kTask, kUserB, true, false, false); }},
        {"SetTodoTaskstate",
         modelRefusal("kl_refuse_readdate", "todo", "update", QStringLiteral("new.readdate is not null")),
         [] { return SetTodoTaskstate(kTask, 4, QStringLiteral("Warte"), false); }},
        {"SetProjectInCharge", modelRefusal("kl_refuse_assignment", "userprojects", "insert"),
         [] { return SetProjectInCharge(kProject, kUserB); }},
        {"SetProjectCreatedWorkgroup", modelRefusal("kl_refuse_wgproject", "workgroupprojects", "insert"),
         [] { return SetProjectCreatedWorkgroup(kProject, kTxnWorkgroup); }},
        {"MoveProjectToParent", modelRefusal("kl_refuse_docclient", "documentprojects", "update"),
         [] { return MoveProjectToParent(nullptr, kProject, kTxnOtherProject, kClient); }},
        // Last: it cancels the project the others work on.
        {"DeleteProject", modelRefusal("kl_refuse_reminder_cancel", "reminders", "update"),
         [] {
             KLSetProjecttimeAvailable(true);
             KLLoadUserRights({{QString::fromUtf16(KLRightDeleteProject), 1}});
             return DeleteProject(kProject, false);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.procedure);
        const QStringList before = snapshot();
        refuseWrites(c.refused, true);
        EXPECT_FALSE(c.act());
        refuseWrites(c.refused, false);
        EXPECT_EQ(snapshot(), before);
    }
}
