// The rules of the project tree with actions: which action may run, the
// presets of a new project and a new note, the assignments of the employees
// picked, and the documents offered for dropped files.

#include "kl_qstringprint.h"
#include "kl_testsupport.h"
#include "projectstreeextrules.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;

namespace {

namespace r = projecttreerights;
using A = TKLProjectTreeExtAction;

// Tests the project tree's rules as functions over a TKLProjectTreeExtFacts value: a test starts
// from writable(), where the actions may run, changes a fact or two and checks which actions,
// presets or note kind come out. The assignments are compared as ordered lists, since the order of
// the rows belongs to the result. The drop tests use real temporary files, with a lambda in place
// of the dialog and a recording notifier that catches the message.
const QString kMain = QStringLiteral("{71000000-0000-4000-8000-000000000001}");
const QString kSub = QStringLiteral("{71000000-0000-4000-8000-000000000002}");
const QString kClient = QStringLiteral("{72000000-0000-4000-8000-000000000001}");
const QString kMasterClient = QStringLiteral("{72000000-0000-4000-8000-000000000009}");
const QString kMasterMain = QStringLiteral("{71000000-0000-4000-8000-000000000009}");
const QString kWorkgroup = QStringLiteral("{73000000-0000-4000-8000-000000000001}");
const QString kUser1 = QStringLiteral("{74000000-0000-4000-8000-000000000001}");
const QString kUser2 = QStringLiteral("{74000000-0000-4000-8000-000000000002}");
// A filled key that the rules nevertheless treat as no project or no client, so a test for an
// empty string alone would not be enough.
const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// Holds the twelve rights that the table of the first test names. An action added there with a new
// right needs that right here too, or it is refused from the start. The keys are held in upper
// case, so whoever removes one must upper-case it as well; otherwise the right would stay in the
// set.
TKLProjectTreeRights allRights()
{
    TKLProjectTreeRights rights;
    for (const char16_t *key : {r::ClientView, r::UserView, r::ProjectNew, r::ClientNew, r::AssignUser, r::ProjectEdit,
                                r::ProjectView, r::ProjectItemNew, r::NoteNew, r::DocumentNew, r::TodoNew,
                                r::HistoryNew})
        rights.held.insert(QString::fromUtf16(key).toUpper());
    return rights;
}

// The starting point in which nothing is refused. editClientEnabled has to be set by hand, because
// EditClient needs it besides its right; the other facts keep their defaults, which neither make
// the tree read-only nor disable anything.
TKLProjectTreeExtFacts writable()
{
    TKLProjectTreeExtFacts f;
    f.rights = allRights();
    f.editClientEnabled = true;
    return f;
}

TEST(ProjectsTreeExtRules, EachActionNeedsItsRightAndAWritableTree)
{
    // The pairs do not always follow the names: AssignClient needs the right ProjectEdit, while
    // Edit already runs with ProjectView.
    const struct {
        A action;
        const char16_t *right;
    } actions[] = {
        {A::EditClient, r::ClientView},     {A::EditUser, r::UserView},         {A::New, r::ProjectNew},
        {A::NewClient, r::ClientNew},       {A::AssignUser, r::AssignUser},     {A::AssignClient, r::ProjectEdit},
        {A::Edit, r::ProjectView},          {A::NewProjectitem, r::ProjectItemNew}, {A::NewNote, r::NoteNew},
        {A::NewDocument, r::DocumentNew},   {A::NewTodo, r::TodoNew},           {A::NewHistory, r::HistoryNew},
    };
    for (const auto &a : actions) {
        SCOPED_TRACE(QString::fromUtf16(a.right).toStdString());
        TKLProjectTreeExtFacts f = writable();
        EXPECT_TRUE(KLProjectTreeExtAllowed(a.action, f, kMain));
        // Only this one right goes and the other eleven stay, which shows that none of them stands
        // in for it.
        f.rights.held.remove(QString::fromUtf16(a.right).toUpper());
        EXPECT_FALSE(KLProjectTreeExtAllowed(a.action, f, kMain)) << "without its right";
        // The facts are built anew, so that the refusal below comes from readOnly and not from the
        // right just removed.
        f = writable();
        f.readOnly = true;
        EXPECT_FALSE(KLProjectTreeExtAllowed(a.action, f, kMain)) << "on a read-only tree";
    }
}

TEST(ProjectsTreeExtRules, TheOptionsTheRuleOfEditClientAndAMissingKeyRefuseOnlyTheirActions)
{
    // Each row names only the actions its change refuses; the loop expects the others to stay
    // allowed. So disabledEdit stops EditClient, EditUser and Edit but not AssignClient, and a
    // missing key stops only the two assign actions.
    const struct {
        const char *name;
        std::function<void(TKLProjectTreeExtFacts &)> change;
        QString key;
        QList<A> refused;
    } cases[] = {
        {"new disabled", [](TKLProjectTreeExtFacts &f) { f.disabledNew = true; }, kMain, {A::New}},
        {"edit disabled", [](TKLProjectTreeExtFacts &f) { f.disabledEdit = true; }, kMain,
         {A::EditClient, A::EditUser, A::Edit}},
        // the right is held, the tree's rule of the command says no
        {"client editing not enabled", [](TKLProjectTreeExtFacts &f) { f.editClientEnabled = false; }, kMain,
         {A::EditClient}},
        {"no key", [](TKLProjectTreeExtFacts &) {}, QString(), {A::AssignUser, A::AssignClient}},
    };
    // Listed by hand: an action missing here is not checked by the loop below.
    const A all[] = {A::EditClient, A::EditUser, A::New, A::NewClient, A::AssignUser, A::AssignClient,
                     A::Edit, A::NewProjectitem, A::NewNote, A::NewDocument, A::NewTodo, A::NewHistory};
    for (const auto &c : cases) {
        TKLProjectTreeExtFacts f = writable();
        c.change(f);
        for (A action : all)
            EXPECT_EQ(KLProjectTreeExtAllowed(action, f, c.key), !c.refused.contains(action))
                << c.name << " action " << int(action);
    }
}

TEST(ProjectsTreeExtRules, ANewProjectTakesTheFocusedProjectsMainProjectOnlyForASetIncomingKey)
{
    // The subproject's client and parent differ from the master values set in the loop, so each
    // expected key shows which source it was taken from.
    TProjectRec sub;
    sub.Nodetype = ntSubProject;
    sub.project_nr = kSub;
    sub.parent_project_nr = kMain;
    sub.client_nr = kClient;
    sub.created_workgroup_Nr = kWorkgroup;
    // The incoming key decides only about the parent. With the subproject focused, kSub as
    // incoming key gives its main project kMain, while an empty or none key gives kMasterMain;
    // client and workgroup come from the subproject either way. With nothing focused even a set
    // key changes nothing: the master values are used and the workgroup stays empty.
    const struct {
        const char *name;
        bool focused;
        QString incoming;
        TKLProjectTreeNewProject expected;
    } cases[] = {
        {"nothing focused", false, kSub, {kMasterClient, kMasterMain, QString()}},
        {"subproject focused, set key", true, kSub, {kClient, kMain, kWorkgroup}},
        {"subproject focused, empty key", true, QString(), {kClient, kMasterMain, kWorkgroup}},
        {"subproject focused, the none key", true, kNone, {kClient, kMasterMain, kWorkgroup}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TKLProjectTreeExtFacts f = writable();
        f.masterClient_nr = kMasterClient;
        f.masterParentProject_nr = kMasterMain;
        if (c.focused)
            f.selectedData = sub;
        const TKLProjectTreeNewProject p = KLProjectTreeExtNewProject(f, c.incoming);
        EXPECT_EQ(p.client_nr, c.expected.client_nr);
        EXPECT_EQ(p.parent_project_nr, c.expected.parent_project_nr);
        EXPECT_EQ(p.workgroup_nr, c.expected.workgroup_nr);
    }
}

TEST(ProjectsTreeExtRules, ANewNoteBelongsToTheSelectedProjectElseToTheClient)
{
    TKLProjectTreeExtFacts f = writable();
    f.selectedClient_nr = kClient;
    f.selectedProject_nr = kNone;
    // The project key is filled but is the none key, so the note goes to the client.
    EXPECT_EQ(KLProjectTreeExtNoteKind(f), klobjClient);
    // The numbers are pinned besides the names, so a reordered enumeration fails here.
    EXPECT_EQ(int(klobjClient), 1);
    f.selectedProject_nr = kSub;
    EXPECT_EQ(KLProjectTreeExtNoteKind(f), klobjProject);
    EXPECT_EQ(int(klobjProject), 2);
}

TEST(ProjectsTreeExtRules, UsersPickedForASubprojectGoOnItsMainProjectToo)
{
    using V = std::vector<TKLProjectTreeAssignment>;
    // The rows come user by user, the picked project before its main project, and only the picked
    // project's row has askPricegroup and notify set. Two users on a subproject thus give 2 x 2 =
    // 4 rows. A main project is its own parent and must not be assigned twice, so there the same
    // two users give 2. The picked text is split at the semicolons and a piece that is no key
    // drops out alone, whereas a project that is no key empties the whole list.
    const struct {
        const char *name;
        QString project, parent, picked;
        V expected;
    } cases[] = {
        {"subproject", kSub, kMain, kUser1 + u';' + kUser2,
         V{{kUser1, kSub, true, true}, {kUser1, kMain, false, false}, {kUser2, kSub, true, true},
           {kUser2, kMain, false, false}}},
        {"main project (its own parent)", kMain, kMain, kUser1 + u';' + kUser2,
         V{{kUser1, kMain, true, true}, {kUser2, kMain, true, true}}},
        {"no parent", kMain, kNone, kUser1, V{{kUser1, kMain, true, true}}},
        {"a text that is no key is left out", kMain, kMain, QStringLiteral("x' or '1'='1;") + kUser2,
         V{{kUser2, kMain, true, true}}},
        {"no project key", QStringLiteral("P-1"), kMain, kUser1, V{}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const V got = KLProjectTreeExtAssignments(c.project, c.parent, c.picked);
        // Has to be an ASSERT: the loop indexes the expected list by the positions of the result
        // and would read past its end if the result were longer.
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].user_nr, c.expected[i].user_nr) << i;
            EXPECT_EQ(got[i].project_nr, c.expected[i].project_nr) << i;
            EXPECT_EQ(got[i].askPricegroup, c.expected[i].askPricegroup) << i;
            EXPECT_EQ(got[i].notify, c.expected[i].notify) << i;
        }
    }
}

// ---- dropped files

class ProjectsTreeExtDrop : public ::testing::Test {
protected:
    // The files must really exist, because a path that is not on disk is not offered. Each QFile
    // closes at the end of its round.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char *name : {"a.txt", "b.txt", "c.txt"}) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
    }
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Runs the drop with the dialog answering `answers` in turn; the files it was offered.
    QStringList drop(const std::vector<TKLProjectTreeDroppedFile> &files, TKLProjectTreeDropTarget target,
                     QList<bool> answers, int *saved = nullptr)
    {
        QStringList offered;
        const int n = KLProjectTreeExtDropFiles(
            nullptr, files, [target] { return target; },
            [&](const TKLProjectTreeDroppedFile &file, const TKLProjectTreeDropTarget &to) {
                // Noted before the answer is given, so a cancelled file is in the list too; the
                // target is noted with it to show that each dialog gets the right project and
                // client.
                offered << file.path + u'|' + to.project_nr + u'|' + to.client_nr;
                // Once the answers have run out the dialog counts as cancelled; takeFirst must not
                // be called on an empty list.
                return !answers.isEmpty() && answers.takeFirst();
            });
        if (saved)
            *saved = n;
        return offered;
    }

    QTemporaryDir dir;
    // Must stand before scoped, which is built from it: members are initialised in the order of
    // their declaration and destroyed in reverse.
    std::shared_ptr<test::RecordingNotifier> notifier = std::make_shared<test::RecordingNotifier>();
    ScopedNotifier scoped{notifier};
};

TEST_F(ProjectsTreeExtDrop, EveryFileGetsItsOwnDialogInDropOrderAndACancelSkipsOnlyItsFile)
{
    const TKLProjectTreeDropTarget onProject{kSub, kClient};
    const std::vector<TKLProjectTreeDroppedFile> files{{path("a.txt"), {}}, {path("b.txt"), {}}, {path("c.txt"), {}}};
    const QString to = u'|' + kSub + u'|' + kClient;
    const struct {
        const char *name;
        QList<bool> answers;
        int saved;
    } cases[] = {
        {"the first saved, the others still offered", {true, true, false}, 2},
        {"the second cancelled", {true, false, true}, 2},
        {"all cancelled", {false, false, false}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int saved = -1;
        // The offered files are the same for every set of answers and only the count differs:
        // true, false, true saves a.txt and c.txt, so a cancel at b.txt does not end the round.
        EXPECT_EQ(drop(files, onProject, c.answers, &saved),
                  (QStringList{path("a.txt") + to, path("b.txt") + to, path("c.txt") + to}));
        EXPECT_EQ(saved, c.saved);
    }
    // Cancelling is no error and shows no message.
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(ProjectsTreeExtDrop, APathNoLongerThereAddsNothingAndTheOthersAreStillOffered)
{
    ASSERT_TRUE(QFile::remove(path("b.txt")));
    // A client alone is enough as a target; the project may be the none key.
    const TKLProjectTreeDropTarget onClient{kNone, kClient};
    int saved = -1;
    // Three paths go in: one deleted, one present and one empty. Only c.txt reaches the dialog and
    // takes the first answer; the second stays unused and the count is 1.
    EXPECT_EQ(drop({{path("b.txt"), {}}, {path("c.txt"), {}}, {QString(), {}}}, onClient, {true, true}, &saved),
              QStringList{path("c.txt") + u'|' + kNone + u'|' + kClient});
    EXPECT_EQ(saved, 1);
}

TEST_F(ProjectsTreeExtDrop, WithoutAProjectOrClientTheMessageIsShownAndNothingOffered)
{
    // Empty keys and none keys both count as no target.
    for (const TKLProjectTreeDropTarget &target :
         {TKLProjectTreeDropTarget{}, TKLProjectTreeDropTarget{kNone, kNone}}) {
        notifier->messages.clear();
        int saved = -1;
        // The dialog would answer yes, so a count of 0 shows that it was not asked.
        EXPECT_TRUE(drop({{path("a.txt"), {}}}, target, {true}, &saved).isEmpty());
        EXPECT_EQ(saved, 0);
        // An ASSERT, because messages[0] is read next; exactly one message is expected for the
        // drop.
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Sie müssen erst ein Projekt oder einen Kunden auswählen"));
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Projekt/Kunde wählen"));
        EXPECT_EQ(notifier->messages[0].type, TMsgDlgType::mtInformation);
        EXPECT_EQ(notifier->messages[0].icon, QStringLiteral("icoInfo"));
    }
}

} // namespace
