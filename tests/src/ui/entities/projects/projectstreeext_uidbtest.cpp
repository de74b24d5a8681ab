// The project list with actions on SQLite (the database of projects_testdb.h,
// Anna signed in), its dialogs recorded in their slots: what each action and
// command opens with which values, the assignment of users and a client, and
// files dropped on the list.

#include "projectstreeactions_dbfixture.h"

#include "documenteditrules.h"
#include "documentstore.h"
#include "historyentrydialog.h"
#include "kl_fakepickerdialogs.h"
#include "kl_waituntil.h"
#include "klitemchanged.h"
#include "projectstreeext.h"
#include "sysconfiguration.h"
#include "timeadddialog.h"

#include <QDropEvent>
#include <QFile>
#include <QUrl>

namespace kl::test {
namespace {

// Runs the list with actions against the database while recorders stand in for the dialogs it
// would open. RecordedDialogs fills three hooks for its lifetime, writes a call as one string and
// answers from a queue. ProjectsTreeExtDb replaces the base fixture's list, puts rows in by hand
// and collects the broadcasts. A test grants rights, adds rows, sets the answers and runs an
// action or command; then it compares the calls, the broadcasts, the stored data or the focus.
// ProjectsTreeExtDropDb adds real files in a temporary directory for the drops.
const QString kOtto = kTreeActionsOther;

// Every dialog the list opens, recorded: "name|value|value..."; each answers
// with `answer` (the new key it hands back: `made`).
struct RecordedDialogs {
    // Empty values stay in the string, so a field is known by its position: a new task on Alpha Co
    // is "task", an empty key, the project, the client, an empty user and "3", which leaves two
    // bars side by side twice.
    QStringList calls;
    QList<bool> answers;   // in turn; when empty: false
    // Reaches the caller's key only when the answer was true and the slot passed its key on to
    // record().
    QString made = kBeta;
    QString picked;        // the users the picker hands back

    // Takes the answers from the front. With {false, true} the first dialog is cancelled, the
    // second saved, and from the third on the empty queue cancels again, so a test that sets no
    // answers sees cancelled dialogs.
    bool next()
    {
        return !answers.isEmpty() && answers.takeFirst();
    }
    // The values are put together by the slot before the key is overwritten here, so an entry
    // shows the key the dialog was opened with and not the one it handed back.
    bool record(const QStringList &values, QString *key = nullptr)
    {
        calls << values.join(u'|');
        // An answer is used up on each call, also where no key is given, which keeps answers and
        // calls in step.
        const bool saved = next();
        if (saved && key)
            *key = made;
        return saved;
    }

    // The lambdas hold this object's address, so the hooks may not keep them longer than it lives;
    // the destructor puts the former slots back.
    RecordedDialogs()
    {
        TKLProjectTreeExtDialogs d;
        d.ShowProjectEdit = [this](QWidget *, QString &key, const TKLProjectTreeNewProject &p) {
            return record({QStringLiteral("project new"), key, p.client_nr, p.parent_project_nr, p.workgroup_nr}, &key);
        };
        // The key is recorded but not passed as the second argument: editing an existing project
        // leaves its key as it was even when saved.
        d.OpenProjectEdit = [this](QWidget *, QString &key) { return record({QStringLiteral("project"), key}); };
        d.ShowProjectItemEdit = [this](QWidget *, QString &key, const QString &project, const QString &client,
                                       const QString &user) {
            return record({QStringLiteral("item"), key, project, client, user}, &key);
        };
        d.ShowClientEdit = [this](QWidget *, QString &key) { return record({QStringLiteral("client"), key}, &key); };
        d.ShowNoteEdit = [this](QWidget *, TqvKLTreeNotesObject kind, QString &key, const QString &project,
                                const QString &client) {
            return record({QStringLiteral("note"), QString::number(kind), key, project, client}, &key);
        };
        d.ShowTodoEdit = [this](QWidget *, QString &key, const QString &project, const QString &client,
                                const QString &user, int priority) {
            return record({QStringLiteral("task"), key, project, client, user, QString::number(priority)}, &key);
        };
        d.ShowUserEdit = [this](QWidget *, const QString &key) { return record({QStringLiteral("user"), key}); };
        // The users handed in are not recorded. They are replaced by `picked` only on a true
        // answer, so a cancel leaves the caller's text untouched.
        d.ShowUserPickerEx = [this](QWidget *, QString &users, const TKLProjectTreeUserPick &pick) {
            const bool ok = record({QStringLiteral("picker"), pick.title, pick.text, pick.notInProject_nr});
            if (ok)
                users = picked;
            return ok;
        };
        // The date is written in ISO form with its time, so that midnight and the current hour can
        // be told apart in a comparison.
        d.ShowTimeAdd = [this](QWidget *, const TKLTimeAddPreset &p) {
            return record({QStringLiteral("time"), p.client_nr, p.project_nr, p.todo_nr, p.user_nr,
                           p.itemDate.toQDateTime().toString(Qt::ISODate)});
        };
        // Here the client is recorded before the project, the other way round than for items,
        // notes and tasks.
        d.ShowInvoiceEdit = [this](QWidget *, QString &key, const QString &client, const QString &project) {
            return record({QStringLiteral("invoice"), key, client, project}, &key);
        };
        d.ShowQuoteEdit = [this](QWidget *, QString &key, const QString &client, const QString &project) {
            return record({QStringLiteral("quote"), key, client, project}, &key);
        };
        // set() hands back what the hook held before, which the destructor needs; the same goes
        // for the two hooks below.
        saved = KLProjectTreeExtDialogsHook().set(d);
        savedDocument = KLShowDocumentEditHook().set(
            [this](void *, const QString &file, QString &key, QString &client, QString &project, QString &todo,
                   const QVariantList &presets, bool folder, const QString &table, const QString &object) {
                // The presets arrive as a plain variant list and are unpacked first, so that the
                // entry can name type, parameter and link permission as single fields.
                const TKLDocumentEditPresets p = KLDocumentEditPresetsOf(presets);
                // Thirteen fields with the project before the client, although the parameters come
                // in the other order. The flags are written as 0 or 1. No key is passed on, so a
                // saved document leaves the caller's key unchanged.
                const bool ok = record({QStringLiteral("document"), file, key, project, client, todo,
                                        QString::number(p.type), QString::number(p.fixedType), p.parameter,
                                        QString::number(p.allowFileLink), QString::number(folder), table, object});
                // This hook answers with a dialog result instead of a bool.
                return ok ? mrOk : mrCancel;
            });
        // The unnamed text parameter is not recorded; a test that depends on it would need a
        // further field here and in the expected strings.
        savedHistory = KLShowHistoryEditHook().set(
            [this](void *, QString &key, const QString &project, const QString &user, TDateTime date, QString &,
                   const QString &times, bool selectable, TKLAutoCommentPos pos, const QString &client) {
                return record({QStringLiteral("history"), key, project, user, date.toQDateTime().toString(Qt::ISODate),
                               times, QString::number(selectable), QString::number(pos), client});
            });
    }
    ~RecordedDialogs()
    {
        KLProjectTreeExtDialogsHook().set(saved);
        KLShowDocumentEditHook().set(savedDocument);
        KLShowHistoryEditHook().set(savedHistory);
    }
    // A copy would put the former slots back when it is destroyed, while the first object still
    // expects its own to be in place, and the lambdas would go on writing to the first one.
    RecordedDialogs(const RecordedDialogs &) = delete;
    RecordedDialogs &operator=(const RecordedDialogs &) = delete;

    TKLProjectTreeExtDialogs saved;
    TKLShowDocumentEdit savedDocument;
    TKLShowHistoryEdit savedHistory;
};

// `dialogs` is a member, so its hooks are in place before SetUp runs and are given back only after
// TearDown.
class ProjectsTreeExtDb : public ProjectsTreeActionsDb {
protected:
    void SetUp() override
    {
        ProjectsTreeActionsDb::SetUp();
        // A skip or a fatal failure in the base SetUp ends just that function. Without this check
        // the lines below would go on with a half-built fixture.
        if (IsSkipped() || HasFatalFailure())
            return;
        // the list with actions, set up as the fixture's list
        auto made = std::make_unique<TqvKLTreeProjectsExt>();
        // The typed pointer has to be taken before the move, which leaves `made` empty. From then
        // on `tree` owns the list and `ext` is a second view of the same object.
        ext = made.get();
        tree = std::move(made);
        tree->SessionProvider = [this] { return anna(); };
        tree->EnvProvider = [] { return TKLProjectsEnv{}; };
        tree->SetDisplayDataWithoutMaster(true);
        tree->SetVisibilitymode(klvmAll);
        tree->Initialize(0);
        // The handler is global and writes into this fixture, so TearDown must clear it before the
        // fixture goes away.
        KLSetOnItemChanged([this](TKLItemType type, const TKLItemChangedReceiver *, const QString &,
                                  const QString &key, TKLItemChangedState &state) {
            // Type and state are written as numbers, followed by the key. The state is left as it
            // came, so the handler does not mark the broadcast as handled.
            broadcasts << QStringLiteral("%1 %2 %3").arg(int(type)).arg(int(state)).arg(key);
        });
        sys = KLSysConfiguration();
        ASSERT_NE(sys, nullptr);
        // The configuration object is not owned by the fixture and its switches outlast a test, so
        // both are remembered before one is changed.
        invoiceModule = sys->ModuleActiveInvoice;
        pricetables = sys->ModuleActivePricetables;
        sys->ModuleActivePricetables = false;
    }
    void TearDown() override
    {
        // Cleared before the base fixture is taken down, so that nothing announced during that
        // reaches `broadcasts`.
        KLClearOnItemChanged();
        // Still null when SetUp returned early; then no switch was changed and there is nothing to
        // put back.
        if (sys) {
            sys->ModuleActiveInvoice = invoiceModule;
            sys->ModuleActivePricetables = pricetables;
        }
        ProjectsTreeActionsDb::TearDown();
    }

    // Alpha Bau with its subproject Alpha Co Teil, Beta on its own, a client row of Zeta.
    void addRows()
    {
        // The rows are put in without a read. Alpha Co is given `alpha` as its parent, so that row
        // has to exist first.
        alpha = addNode(nullptr, kAlphaBau, ntMainProject);
        co = addNode(alpha, kAlphaCo, ntSubProject);
        beta = addNode(nullptr, kBeta, ntProject);
        TProjectRec client;
        // No project key is set on this record, so a command on the row has a client but no
        // project to work with.
        client.Nodetype = ntClient;
        client.client_nr = kPrZeta;
        client.clientname = QStringLiteral("Zeta GmbH");
        // The client's key also serves as the key of the node; the record is attached afterwards.
        zeta = tree->AddNode(nullptr, kPrZeta);
        zeta->data = client;
    }
    // Joins with the same sign as record(); the two have to stay alike or no comparison would
    // match.
    QString item(const QStringList &values) { return values.join(u'|'); }
    int liveAssignments(const QString &user)
    {
        // Counts over all projects and leaves out cancelled assignments, so a user assigned to a
        // subproject and its main project gives 2.
        const auto q = readBack(QStringLiteral("select count(*) from userprojects where user_nr = :u and storniert "
                                               "is null"),
                                {{QStringLiteral("u"), user}});
        return q->Fields(0).AsInteger();
    }

    RecordedDialogs dialogs;
    // Does not own the list; it becomes invalid together with `tree`.
    TqvKLTreeProjectsExt *ext = nullptr;
    QStringList broadcasts;
    TSysConfiguration *sys = nullptr;
    bool invoiceModule = false, pricetables = false;
    PVirtualNode alpha = nullptr, co = nullptr, beta = nullptr, zeta = nullptr;
};

// ---- new and edit

TEST_F(ProjectsTreeExtDb, ANewProjectTakesTheSubprojectsMainProjectOnlyWithASetIncomingKey)
{
    KLGrantRightsForTest({r::ProjectNew, r::ProjectView});
    addRows();
    // The list's own main project differs from that of the focused row, so the expected parent
    // shows which of the two was used.
    tree->View.MasterParentProject_Nr = kONeil;
    // Both cases expect this workgroup, so it comes from the focused row whatever the incoming key
    // is.
    tree->MutableRec(co)->created_workgroup_Nr = QStringLiteral("{7D000000-0000-4000-8000-000000000001}");
    select({co});
    const struct {
        const char *name;
        QString incoming;
        QString parent;
    } cases[] = {
        {"a set key: a new subproject beside the focused one", kAlphaCo, kAlphaBau},
        {"an empty key: the list's main project", QString(), kONeil},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.calls.clear();
        broadcasts.clear();
        dialogs.answers = {true};
        // The key works in both directions: on the way in it decides the parent, on the way out it
        // holds the new project. The dialog itself gets an empty key in both cases, as the second
        // field of the entry shows.
        QString key = c.incoming;
        EXPECT_TRUE(ext->ExecuteActionNew(key));
        EXPECT_EQ(key, kBeta);
        EXPECT_EQ(dialogs.calls, QStringList{item({QStringLiteral("project new"), QString(), kPrBau, c.parent,
                                                   QStringLiteral("{7D000000-0000-4000-8000-000000000001}")})});
        // the new project is announced for selection
        EXPECT_EQ(broadcasts, QStringList{QStringLiteral("%1 %2 %3").arg(int(klitProject)).arg(int(klicsUpdateAndSelect)).arg(kBeta)});
    }
    // cancelled: nothing announced
    broadcasts.clear();
    QString key;
    // The single answer of the last round is used up, so this dialog counts as cancelled.
    EXPECT_FALSE(ext->ExecuteActionNew(key));
    EXPECT_TRUE(broadcasts.isEmpty());
    // read-only: not even the dialog
    dialogs.calls.clear();
    tree->SetReadOnly(true);
    EXPECT_FALSE(ext->ExecuteActionNew(key));
    EXPECT_FALSE(ext->ExecuteActionEdit(QString()));
    EXPECT_TRUE(dialogs.calls.isEmpty());
    tree->SetReadOnly(false);
    // An empty key stands for the focused row: the call below names Alpha Co. The result is false
    // because no answer is queued, not because the edit was refused.
    EXPECT_FALSE(ext->ExecuteActionEdit(QString()));
    EXPECT_EQ(dialogs.calls, QStringList{item({QStringLiteral("project"), kAlphaCo})});
    // the list's event decides in place of the dialog; what it saved is announced
    dialogs.calls.clear();
    broadcasts.clear();
    QString handed;
    // The handler gets the key and reports through `saved`, and the action returns true without a
    // dialog having answered.
    tree->OnActionEditClicked = [&handed](QObject *, QString &guid_nr, bool &saved) {
        handed = guid_nr;
        saved = true;
    };
    EXPECT_TRUE(ext->ExecuteActionEdit(QString()));
    EXPECT_EQ(handed, kAlphaCo);
    EXPECT_TRUE(dialogs.calls.isEmpty());
    // An edit keeps the selection, whereas a new project above is announced with the state that
    // selects it.
    EXPECT_EQ(broadcasts, QStringList{QStringLiteral("%1 %2 %3").arg(int(klitProject)).arg(int(klicsUpdateAndKeepSelection)).arg(kAlphaCo)});
}

TEST_F(ProjectsTreeExtDb, ANewClientIsReadAndSelected)
{
    addRows();
    // Starts with the key of another client, to show that it is not passed on: the dialog is
    // expected with an empty one.
    QString key = kPrBau;
    EXPECT_FALSE(ext->ExecuteActionNewClient(key)) << "without Kunde anlegen";
    EXPECT_TRUE(dialogs.calls.isEmpty());
    KLGrantRightsForTest({r::ClientNew});
    // The key handed back has to be a client's here, not the project that `made` holds by default.
    dialogs.made = kPrZeta;
    dialogs.answers = {true};
    EXPECT_TRUE(ext->ExecuteActionNewClient(key));
    // the dialog opened for a new client
    EXPECT_EQ(dialogs.calls, QStringList{item({QStringLiteral("client"), QString()})});
    EXPECT_EQ(key, kPrZeta);
    EXPECT_EQ(tree->StoredSelectedClient_Nr(), kPrZeta);
    ASSERT_NE(tree->FindByNr(kBeta), nullptr) << "the list was read";
}

// ---- the dialogs of the commands, through the list's dispatcher

TEST_F(ProjectsTreeExtDb, TheCommandsOpenTheirDialogsWithTheSelectedProjectClientAndUser)
{
    KLGrantRightsForTest({r::NoteNew, r::TodoNew, r::DocumentNew, r::HistoryNew, r::ProjectItemNew, r::ClientView,
                          r::InvoiceNew, r::QuoteNew});
    sys->ModuleActiveInvoice = true;
    addRows();
    const QString now = QDateTime(QDate(2024, 3, 14), QTime(10, 0)).toString(Qt::ISODate);
    // Alpha Co belongs to the client kPrBau and Beta to kPrZeta, so the expected client follows
    // the selected row. The two invoice commands on the same row differ in the last field alone:
    // the one for the client leaves the project empty.
    const struct {
        const char *name;
        PVirtualNode *node;
        TqvKLTreeProjectsPopupmenuCommand command;
        QString call;
    } cases[] = {
        {"new task, priority 3", &co, pmcprNewTodo, item({QStringLiteral("task"), QString(), kAlphaCo, kPrBau, QString(), QStringLiteral("3")})},
        {"new note of a project: kind 2", &co, pmcprNewNote, item({QStringLiteral("note"), QStringLiteral("2"), QString(), kAlphaCo, kPrBau})},
        {"new note of a client only: kind 1", &zeta, pmcprNewNote, item({QStringLiteral("note"), QStringLiteral("1"), QString(), QString(), kPrZeta})},
        {"new document: a changeable link, no file", &beta, pmcprNewDocument,
         item({QStringLiteral("document"), QString(), QString(), kBeta, kPrZeta, QString(), QString::number(dtLink),
               QStringLiteral("0"), QString(), QStringLiteral("1"), QStringLiteral("0"), QString(), QString()})},
        {"new history entry: now, the project choosable, no client", &beta, pmcprNewHistory,
         item({QStringLiteral("history"), QString(), kBeta, QString(), now, QString(), QStringLiteral("1"),
               QStringLiteral("0"), QString()})},
        {"new project item", &co, pmcprNewProjectItem, item({QStringLiteral("item"), QString(), kAlphaCo, kPrBau, QString()})},
        {"edit the client", &co, pmcprEditClient, item({QStringLiteral("client"), kPrBau})},
        {"invoice of the project", &co, pmcprInvoiceProject, item({QStringLiteral("invoice"), QString(), kPrBau, kAlphaCo})},
        {"invoice of the client", &co, pmcprClientWriteInvoice, item({QStringLiteral("invoice"), QString(), kPrBau, QString()})},
        {"quote of the project", &beta, pmcprQuoteProject, item({QStringLiteral("quote"), QString(), kPrZeta, kBeta})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        select({*c.node});
        dialogs.calls.clear();
        // One cancelling answer per round; the comparison below also fails if a command opens a
        // second dialog.
        dialogs.answers = {false};
        tree->ExecutePopupmenuCommand(c.command);
        EXPECT_EQ(dialogs.calls, QStringList{c.call});
    }
}

TEST_F(ProjectsTreeExtDb, EditingAClientIsRefusedWhenTheListsRuleSaysNoAlthoughTheRightIsHeld)
{
    KLGrantRightsForTest({r::ClientView});
    addRows();
    select({co});
    // the list's client may not be edited from it
    tree->View.MasterClient_Nr = kPrBau;
    // The refusal needs both: the selected project's client is the list's client, and this switch
    // is off. With the switch on again the same call opens the dialog.
    tree->CanEditMasterClient = false;
    EXPECT_FALSE(tree->CheckEnabled(pmcprEditClient));
    // Without a key the client of the selected project is meant, as the later call with kPrBau
    // shows.
    EXPECT_FALSE(ext->ExecuteActionEditClient(QString()));
    EXPECT_TRUE(dialogs.calls.isEmpty());
    tree->CanEditMasterClient = true;
    dialogs.answers = {true};
    EXPECT_TRUE(ext->ExecuteActionEditClient(QString()));
    EXPECT_EQ(dialogs.calls, QStringList{item({QStringLiteral("client"), kPrBau})});
    // editing a user has no such rule: only its right
    dialogs.calls.clear();
    EXPECT_FALSE(ext->ExecuteActionEditUser(kOtto));
    KLGrantRightsForTest({r::UserView});
    // False for another reason than two lines above: the dialog does open now and is cancelled.
    // The recorded call tells the two apart, not the result.
    EXPECT_FALSE(ext->ExecuteActionEditUser(kOtto));
    EXPECT_EQ(dialogs.calls, QStringList{item({QStringLiteral("user"), kOtto})});
}

TEST_F(ProjectsTreeExtDb, TheTimeEntryOpensWithTheListsClientTheProjectAndToday)
{
    KLGrantRightsForTest({r::TimestampAdd});
    addRows();
    // O'Neil {x} books time on its own account
    PVirtualNode oneil = addNode(nullptr, kONeil, ntProject);
    tree->View.MasterClient_Nr = kPrBau;
    tree->MutableRec(oneil)->Timeaccount = true;
    select({oneil});
    dialogs.answers = {true};
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcprManualEntry));
    // The client is the list's, the project the selected row's; task and user stay empty. The date
    // is the day at 00:00, unlike the history entry, which is opened with the hour.
    EXPECT_EQ(dialogs.calls, QStringList{item({QStringLiteral("time"), kPrBau, kONeil, QString(), QString(),
                                              QDateTime(QDate(2024, 3, 14), QTime(0, 0)).toString(Qt::ISODate)})});
    // the project's row was read again and selected
    ASSERT_NE(tree->FindByNr(kONeil), nullptr);
    // Looked up by key once more, because the pointer from before the read need not belong to the
    // row any longer.
    EXPECT_EQ(tree->FocusedNode(), tree->FindByNr(kONeil));
}

// ---- assignments

TEST_F(ProjectsTreeExtDb, TwoUsersPickedForASubprojectAreAssignedToItAndItsMainProject)
{
    KLGrantRightsForTest({r::AssignUser});
    // The second user's key is made with prProject(99); the picker's answer and the counts below
    // call it again to get the same value.
    exec(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, loginmode, accessmode, "
                        "securitylevel) values (?, 'PIA', 'Pia', 'Paul', 1, 0, 0, 1)"),
         {prProject(99)});
    // a running subproject takes assignments
    exec(QStringLiteral("update projects set state = 0 where project_nr = ?"), {kAlphaCo});
    addRows();
    select({co});
    // The picker hands back several users as one text, separated by semicolons.
    dialogs.picked = kOtto + u';' + prProject(99);
    // cancelled: nothing written, nothing announced
    EXPECT_FALSE(tree->ExecutePopupmenuCommand(pmcprAssignUser));
    EXPECT_EQ(dialogs.calls, QStringList{item({QStringLiteral("picker"), QStringLiteral("Mitarbeiter zuordnen"),
                                              QStringLiteral("Bitte wählen Sie einen oder mehrere Mitarbeiter den/die "
                                                             "Sie dem Projekt zuordnen möchten."),
                                              kAlphaCo})});
    EXPECT_EQ(liveAssignments(kOtto) + liveAssignments(prProject(99)), 0);
    EXPECT_TRUE(broadcasts.isEmpty());
    dialogs.answers = {true};
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcprAssignUser));
    // One row for Alpha Co and one for its main project, so two users on two projects make four
    // assignments in all.
    EXPECT_EQ(liveAssignments(kOtto), 2);
    EXPECT_EQ(liveAssignments(prProject(99)), 2);
    // Asks only that this announcement is among the broadcasts, so others may come with it.
    EXPECT_TRUE(broadcasts.contains(QStringLiteral("%1 %2 %3").arg(int(klitProject)).arg(int(klicsUpdateAndKeepSelection)).arg(kAlphaCo)));
}

TEST_F(ProjectsTreeExtDb, AClientPickedForAProjectBecomesItsClientAndACancelChangesNothing)
{
    KLGrantRightsForTest({r::ProjectEdit});
    // The client picker has a recorder of its own; it cancels until its `answer` is set to true.
    FakePickerDialogs pickers;
    addRows();
    select({beta});
    EXPECT_FALSE(ext->ExecuteActionAssignClient(kBeta));
    // Stops the test here when no picker was opened, as the lines below read the first entry.
    ASSERT_EQ(pickers.client.calls.size(), 1);
    EXPECT_EQ(pickers.client.calls[0].title, QStringLiteral("Kunde zuordnen"));
    EXPECT_EQ(pickers.client.calls[0].text, QStringLiteral("Bitte wählen Sie einen Kunden dem Sie das Projekt zuordnen wollen."));
    // Queries the database anew on each call. The key is put in upper case, so the comparison does
    // not depend on how it was stored.
    const auto clientOf = [this] {
        return readBack(QStringLiteral("select client_nr from projects where project_nr = :p"), {{QStringLiteral("p"), kBeta}})
            ->Fields(0).AsString().toUpper();
    };
    EXPECT_EQ(clientOf(), kPrZeta);
    pickers.client.answer = true;
    // Plays the user's choice by writing the client into the picker's arguments.
    pickers.client.choose = [](TKLClientPickerArgs &args) { args.client_nr = kPrBau; };
    EXPECT_TRUE(ext->ExecuteActionAssignClient(kBeta));
    EXPECT_EQ(clientOf(), kPrBau);
    // no key: nothing asked
    EXPECT_FALSE(ext->ExecuteActionAssignClient(QString()));
    // One cancelled and one answered picker; the call with the empty key added none.
    EXPECT_EQ(pickers.client.calls.size(), 2);
}

// ---- files dropped from the file manager

class ProjectsTreeExtDropDb : public ProjectsTreeExtDb {
protected:
    void SetUp() override
    {
        ProjectsTreeExtDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        for (const char *name : {"a.txt", "b.txt"}) {
            // The file is closed when `f` goes out of scope at the end of each round, so both are
            // complete on disk before a test starts.
            QFile f(path(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
    }
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    // The caller owns the returned object; the tests put it into a unique_ptr at once.
    static QMimeData *files(const QStringList &paths)
    {
        auto *data = new QMimeData;
        QList<QUrl> urls;
        for (const QString &p : paths)
            urls << QUrl::fromLocalFile(p);
        data->setUrls(urls);
        return data;
    }
    // The document dialog's call for a file on the project and client.
    QString document(const QString &file, const QString &project, const QString &client, const QString &parameter = {})
    {
        // The fields follow the order of the document slot: after the type come the fixed type 0,
        // the parameter, file link allowed 1, folder 0, and an empty table and object.
        return item({QStringLiteral("document"), file, QString(), project, client, QString(), QString::number(dtLink),
                     QStringLiteral("0"), parameter, QStringLiteral("1"), QStringLiteral("0"), QString(), QString()});
    }
    QTemporaryDir dir;
};

TEST_F(ProjectsTreeExtDropDb, OnEmptySpaceWithoutProjectOrClientTheMessageIsShownAndNothingAdded)
{
    KLGrantRightsForTest({r::DocumentNew});
    addRows();
    // Beta is selected beforehand, to show that a drop on empty space does not fall back on the
    // selected row; afterwards no row has the focus.
    select({beta});
    const std::unique_ptr<QMimeData> data(files({path("a.txt")}));
    EXPECT_EQ(ext->DropFiles(*data, nullptr), 0);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Sie müssen erst ein Projekt oder einen Kunden auswählen"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Projekt/Kunde wählen"));
    EXPECT_TRUE(dialogs.calls.isEmpty());
    EXPECT_EQ(tree->FocusedNode(), nullptr);
}

TEST_F(ProjectsTreeExtDropDb, EachFileGetsItsDialogOnTheRowDroppedOnAndALinkItsTarget)
{
    KLGrantRightsForTest({r::DocumentNew});
    addRows();
    const QString link = path("link.txt");
    // The dialog is expected with the path of b.txt and not with that of the link.
    ASSERT_TRUE(QFile::link(path("b.txt"), link));
    const QString gone = path("gone.txt");
    const std::unique_ptr<QMimeData> data(files({path("a.txt"), gone, link}));
    // the first saved, the link's dialog still opens; the path that is gone adds nothing
    dialogs.answers = {true, true};
    // The result counts the saved documents: three paths, one of them missing, give 2. The missing
    // one opens no dialog and so uses up no answer.
    EXPECT_EQ(ext->DropFiles(*data, co), 2);
    EXPECT_EQ(dialogs.calls, (QStringList{document(path("a.txt"), kAlphaCo, kPrBau), document(path("b.txt"), kAlphaCo, kPrBau)}));
    EXPECT_EQ(tree->FocusedNode(), co);
    // a cancelled dialog skips only its file; on a client row the documents go to the client
    dialogs.calls.clear();
    // Both dialogs open, but only the second is saved, hence the result 1.
    dialogs.answers = {false, true};
    const std::unique_ptr<QMimeData> two(files({path("a.txt"), path("b.txt")}));
    EXPECT_EQ(ext->DropFiles(*two, zeta), 1);
    EXPECT_EQ(dialogs.calls, (QStringList{document(path("a.txt"), QString(), kPrZeta), document(path("b.txt"), QString(), kPrZeta)}));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(ProjectsTreeExtDropDb, FilesDroppedOnARowOpenTheirDialogsOnceTheDropHasEnded)
{
    KLGrantRightsForTest({r::DocumentNew});
    addRows();
    // The row must have a place on the screen before its centre can be taken, so the list gets a
    // size, is shown and has Alpha Bau expanded.
    tree->resize(600, 400);
    tree->show();
    tree->FullExpand();
    const std::unique_ptr<QMimeData> data(files({path("a.txt"), path("b.txt")}));
    // In viewport coordinates, which is why the events are sent to the viewport and not to the
    // list.
    const QPoint at = tree->visualRect(tree->IndexOfNode(co)).center();
    dialogs.answers = {true, true};
    // the file manager offers a move; the list takes a copy
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    // sendEvent returns after the event has been handled, so its accepted state can be read right
    // away.
    QCoreApplication::sendEvent(tree->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &move);
    EXPECT_TRUE(move.isAccepted());
    EXPECT_EQ(move.dropAction(), Qt::CopyAction);
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    // nothing inside the drop itself
    EXPECT_TRUE(dialogs.calls.isEmpty());
    // The dialogs come later, so the test waits for both calls before comparing; ending here on a
    // timeout keeps the next lines from judging an unfinished drop.
    ASSERT_TRUE(KLTestWaitUntil([this] { return dialogs.calls.size() == 2; }));
    EXPECT_EQ(dialogs.calls, (QStringList{document(path("a.txt"), kAlphaCo, kPrBau), document(path("b.txt"), kAlphaCo, kPrBau)}));
    EXPECT_EQ(tree->FocusedNode(), co);
}

} // namespace
} // namespace kl::test
