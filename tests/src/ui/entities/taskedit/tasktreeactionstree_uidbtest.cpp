// The task list with actions and the template list on a database: a time
// entry booked on another client's task while the list has no master client
// takes that task's client and project; a read-only list makes nothing; the
// template list creates templates and keeps its fixed columns whatever a
// saved layout says; a file dropped on a row becomes a task of the row's
// project under another master, and a drop on empty space of a list without
// master asks for the project, whose cancel makes nothing and reads nothing.

#include "../taskrules/taskmenus_dbfixture.h"
#include "../documentrules/documentdrop_testkit.h"
#include "../../../model/documents_testkit.h"

#include "kl_scopedcurrentuser.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "tasktemplatestree.h"
#include "timeadddialog.h"
#include "kl_pickerregistry.h"
#include "klfuncs_startup.h"
#include "kl_testrights.h"
#include "kl_waituntil.h"
#include "taskdrop.h"

#include <gtest/gtest.h>

namespace kl::test::tasktreeactionsdb {
namespace {

namespace tr = tasktreerights;

const QString kAcUser = QStringLiteral("{A6000000-0000-4000-8000-0000000000E1}");
const QString kAcClient = QStringLiteral("{A7000000-0000-4000-8000-0000000000E1}");
const QString kAcProject = QStringLiteral("{A8000000-0000-4000-8000-0000000000E1}");
const QString kAcMaster = QStringLiteral("{A8000000-0000-4000-8000-0000000000E2}");
const QString kAcTask = QStringLiteral("{AA000000-0000-4000-8000-0000000000E1}");

class TaskTreeActionsDb : public TaskMenusDbTest {
protected:
    template <class Tree>
    std::unique_ptr<Tree> make(bool readOnly = false)
    {
        auto t = std::make_unique<Tree>();
        t->UserfieldCaptionsReader = [] { return QStringList(); };
        t->SessionProvider = [] {
            TKLTodoSession s;
            s.userNr = kAcUser;
            s.builtInUser = true;
            return s;
        };
        t->NodeEnvProvider = [] {
            TKLTodoNodeEnv env;
            env.userNr = kAcUser;
            return env;
        };
        t->RowsReader = [](const TKLTodoStatement &, std::vector<TKLTodoRow> &rows) {
            TKLTodoRow r;
            r.todo_nr = kAcTask;
            r.text = QStringLiteral("Dach");
            r.user_nr = kAcUser;
            r.creator_nr = kAcUser;
            r.client_nr = kAcClient;
            r.project_nr = kAcProject;
            r.myparent_project_nr = kAcProject;
            rows.push_back(r);
            return true;
        };
        t->UserLookProvider = [] {
            TKLTaskTreeLook l;
            l.currentUser_nr = kAcUser;
            for (const char16_t *key : {tr::Create, tr::Edit, tr::View, tr::TemplateCreate})
                l.rights.held.insert(QString::fromUtf16(key).toUpper());
            return l;
        };
        t->SetVisibilitymode(klvmAll);
        t->SetDisplayDataWithoutMaster(true);
        if (readOnly)
            t->SetReadOnly(true);
        t->Initialize(0);
        t->View.FilterState = klfstdAll;
        EXPECT_TRUE(t->Read());
        t->SetSelectedTodo_Nr(kAcTask);
        return t;
    }
    void SetUp() override
    {
        TaskMenusDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        previous = KLTaskTreeDialogHook().get();
        KLTaskTreeDialogHook().set([this](TqvKLTreeTodo &tree, QString &todo_nr, bool isNew) {
            asked << QStringLiteral("%1 %2").arg(isNew ? QStringLiteral("neu") : QStringLiteral("ändern"),
                                               tree.HasOptionExt(kloeShowTemplatesOnly) ? QStringLiteral("Vorlage")
                                                                                        : QStringLiteral("Aufgabe"));
            todo_nr = kAcTask;
            return true;
        });
    }
    void TearDown() override
    {
        KLTaskTreeDialogHook().set(previous);
        MainDbTest::TearDown();
    }

    ScopedCurrentUser user{kAcUser};
    TqvMemIniFile store;
    ScopedKLUserParams scoped{&store};
    TKLTaskTreeDialog previous;
    QStringList asked;
};

TEST_F(TaskTreeActionsDb, ATimeEntryOnAnotherClientsTaskTakesThatTasksClientAndProject)
{
    auto t = make<TqvKLTreeTodoExt>();
    struct Case {
        QString masterClient, masterProject, client, project;
    };
    const Case cases[] = {{QString(), QString(), kAcClient, kAcProject},
                          {QString(), kAcMaster, kAcClient, kAcMaster}};
    for (const Case &c : cases) {
        t->View.MasterClient_Nr = c.masterClient;
        t->View.MasterProject_Nr = c.masterProject;
        std::vector<TKLTimeAddPreset> presets;
        t->TimeAdd = [&](QWidget *, const TKLTimeAddPreset &p) {
            presets.push_back(p);
            return true;
        };
        t->ExecutePopupmenuCommand(pmctTimeAdd, kAcTask);
        ASSERT_EQ(presets.size(), 1u);
        EXPECT_EQ(presets[0].client_nr, c.client);
        EXPECT_EQ(presets[0].project_nr, c.project);
        EXPECT_EQ(presets[0].todo_nr, kAcTask);
        EXPECT_EQ(presets[0].user_nr, kAcUser);
    }
}

TEST_F(TaskTreeActionsDb, NewMakesTasksOrTemplatesAsTheListShowsAndNothingOnAReadOnlyList)
{
    auto tasks = make<TqvKLTreeTodoExt>();
    auto templates = make<TqvKLTreeTodoTemplates>();
    auto locked = make<TqvKLTreeTodoExt>(true);
    QString key;
    EXPECT_TRUE(tasks->ExecuteActionNew(key));
    EXPECT_TRUE(templates->ExecuteActionNew(key));
    EXPECT_TRUE(tasks->ExecuteActionNewTemplate(key));
    EXPECT_FALSE(tasks->HasOptionExt(kloeShowTemplatesOnly)) << "the task list stays a task list";
    EXPECT_FALSE(locked->ExecuteActionNew(key));
    EXPECT_FALSE(locked->ExecuteActionNewTemplate(key));
    EXPECT_EQ(asked, (QStringList{QStringLiteral("neu Aufgabe"), QStringLiteral("neu Vorlage"),
                                  QStringLiteral("neu Vorlage")}));
    EXPECT_EQ(templates->ClassName(), QStringLiteral("TqvKLTreeTodoTemplates"));
}

TEST_F(TaskTreeActionsDb, NewFromTemplateOffersTemplatesAndPackagesForTheFocusedTasksProject)
{
    auto t = make<TqvKLTreeTodoExt>();
    // the first user of the list's user filter gets the new tasks
    t->View.FilterUser_Nr = kAcUser + QStringLiteral(";") + kAcTask;
    std::vector<TKLTodoTemplatePickerArgs> asked;
    t->TemplatePicker = [&](TKLTodoTemplatePickerArgs &args) {
        asked.push_back(args);
        return false;   // cancelled: nothing is made
    };
    const int before = storedInt(QStringLiteral("select count(*) from todo where todo_nr <> :p_key"), kAcTask);
    EXPECT_FALSE(t->ExecutePopupmenuCommand(pmctNewFromtemplate, kAcTask));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].canSelectTodoGroups);
    EXPECT_EQ(asked[0].user_nr, kAcUser);
    EXPECT_EQ(asked[0].title, QStringLiteral("Aufgabenvorlage oder Aufgabenpaket auswählen."));
    EXPECT_EQ(storedInt(QStringLiteral("select count(*) from todo where todo_nr <> :p_key"), kAcTask), before);
}

TEST_F(TaskTreeActionsDb, TheTemplateListKeepsItsColumnsWhateverTheSavedLayoutSays)
{
    auto t = make<TqvKLTreeTodoTemplates>();
    ASSERT_GT(t->ColumnCount(), int(todocol::vtcDateDue));
    // a layout that hid the subject and showed the due date
    t->SetColumnVisible(todocol::vtcSubject, false);
    t->SetColumnVisible(todocol::vtcDateDue, true);
    ASSERT_TRUE(t->WriteUserparams(QString(), 0));
    auto again = make<TqvKLTreeTodoTemplates>();
    EXPECT_TRUE(again->ColumnVisible(todocol::vtcSubject));
    EXPECT_FALSE(again->ColumnVisible(todocol::vtcDateDue));
    EXPECT_TRUE(again->ColumnVisible(todocol::vtcCategory));
    EXPECT_TRUE(again->ColumnVisible(todocol::vtcTodoGroup));
}

class TaskTreeDropDb : public DocumentDbTest {
protected:
    TaskTreeDropDb()
    {
        needLevelTables({QStringLiteral("times"), QStringLiteral("reminders"), QStringLiteral("notes"),
                         QStringLiteral("userfields"), QStringLiteral("todocategory"), QStringLiteral("todogroups"),
                         QStringLiteral("userprojects")});
    }
    void SetUp() override
    {
        DocumentDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!KLFuncsInitialized())
            KLFuncsInitialize();
        exec(QStringLiteral("insert into documentfolders (documentfolder_nr, foldername) values (?, 'Dokumente')"),
             {QString::fromUtf16(KLDocumentFolderDocuments)});
        config->DMSServerPath = folder(QStringLiteral("zentral"));
        KLGrantRightsForTest({tr::Create, tr::View, tr::Delete});
        previous = KLShowTodoEditByNrHook().get();
        KLShowTodoEditByNrHook().set([this](void *, const QString &key, int) {
            dialogs << key;
            return true;
        });
        t = std::make_unique<TqvKLTreeTodoExt>();
        t->UserfieldCaptionsReader = [] { return QStringList(); };
        t->SessionProvider = [] {
            TKLTodoSession s;
            s.userNr = kUserA;
            s.builtInUser = true;
            return s;
        };
        t->RowsReader = [this](const TKLTodoStatement &, std::vector<TKLTodoRow> &rows) {
            ++reads;
            TKLTodoRow r;
            r.todo_nr = kTask;
            r.text = QStringLiteral("Dach");
            r.client_nr = kClient;
            r.project_nr = kProject;
            r.myparent_project_nr = kProject;
            rows.push_back(r);
            return true;
        };
        t->ProjectPicker = [this](TKLProjectPickerArgs &args) {
            pickers << args.title;
            return false;
        };
        t->SetDisplayDataWithoutMaster(true);
        t->Initialize(0);
        ASSERT_TRUE(t->Read());
        reads = 0;
    }
    void TearDown() override
    {
        EXPECT_TRUE(KLTestWaitUntil([] { return !KLTaskDialogsPending(); }));
        t.reset();
        KLShowTodoEditByNrHook().set(previous);
        KLSetProjecttimeAvailable(false);
        if (KLFuncsInitialized())
            KLFuncsFinalize();
        DocumentDbTest::TearDown();
    }
    int tasks() { return count(QStringLiteral("select count(*) from todo")); }

    std::unique_ptr<TqvKLTreeTodoExt> t;
    TKLShowTodoEditByNr previous;
    QStringList dialogs, pickers;
    int reads = 0;
};

TEST_F(TaskTreeDropDb, AFileOnARowTakesItsProjectAndOnEmptySpaceTheProjectIsAsked)
{
    const QString plan = sourceFile(QStringLiteral("Plan.pdf"), "PDF");
    const QString other = QStringLiteral("{A8000000-0000-4000-8000-0000000000E9}");
    t->View.MasterProject_Nr = other;
    const int before = tasks();
    ASSERT_TRUE(t->DropForeign(*droppedUris({plan}), t->FindTodoNode(kTask)));
    EXPECT_EQ(tasks(), before + 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from todo where project_nr = :p and todo_nr <> :t"),
                    {{QStringLiteral("p"), kProject}, {QStringLiteral("t"), kTask}}),
              1);
    EXPECT_EQ(reads, 1) << "the list reads again selecting the new task";
    EXPECT_TRUE(KLTestWaitUntil([this] { return dialogs.size() == 1; }));
    EXPECT_TRUE(pickers.isEmpty());

    // empty space, no master project: the picker, cancelled
    t->View.MasterProject_Nr.clear();
    reads = 0;
    EXPECT_FALSE(t->DropForeign(*droppedUris({plan}), nullptr));
    EXPECT_EQ(pickers, QStringList{QStringLiteral("Dokument hinzufügen")});
    EXPECT_EQ(tasks(), before + 1);
    EXPECT_EQ(reads, 0) << "a cancelled question reads nothing";
}

} // namespace
} // namespace kl::test::tasktreeactionsdb
