// Renaming in the project list's first column without a database: which
// cells open their editor, and what the store does with a taken name, a
// failed write, a missing right and a text of several lines.

#include "kl_qstringprint.h"
#include "projecttreeedit.h"

#include <gtest/gtest.h>

namespace kl::test::projecttreeedit {
namespace {

// Checks two functions on rows built in memory: KLProjectsCanEditInPlace, through a table of
// facts, and KLProjectsStoreNewName, through services that write down each call. In the rename
// tests a Recorder's flags choose what the services answer, and its list shows which calls came
// and in which order. For a project that order is name check, store, message to the others; a
// refusal or a failure ends it earlier or leaves a step out. The row must take the new name after
// a successful store and keep the old one otherwise.
const QString kProject = QStringLiteral("{78000000-0000-4000-8000-000000000011}");
// Differs from the project's own key, so that swapped arguments would show in the recorded check.
const QString kMain = QStringLiteral("{78000000-0000-4000-8000-000000000010}");
const QString kClient = QStringLiteral("{77000000-0000-4000-8000-000000000011}");

struct EditCase {
    const char *name;
    TProjectNodeType type;
    TKLProjectsEditFacts facts;
    bool opens;
};

// The facts under which a project or client name opens. Column, read-only state and visibility of
// the name column keep their defaults, which the opening cases therefore rely on.
TKLProjectsEditFacts allowed()
{
    TKLProjectsEditFacts f;
    f.editEnabled = f.editClientEnabled = f.projectEditRight = f.clientEditRight = true;
    return f;
}

// Changes a copy of the allowed facts, so when a case does not open, the change made here is the
// reason. With readOnly set, for example, all four permissions are still true.
TKLProjectsEditFacts with(const std::function<void(TKLProjectsEditFacts &)> &change)
{
    TKLProjectsEditFacts f = allowed();
    change(f);
    return f;
}

class ProjectTreeCanEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(ProjectTreeCanEdit, OnlyTheNameOfAProjectOrClientOpensForWhoMayEditIt)
{
    const EditCase &c = GetParam();
    TProjectRec r;
    // The type is all the row gets: the decision has to come from it and the facts, without a key
    // or a name.
    r.Nodetype = c.type;
    EXPECT_EQ(KLProjectsCanEditInPlace(r, c.facts), c.opens);
}

// The first three cases open; the next three have full permission but a row type that does not
// open, and the rest spoil a single fact each. Projects and clients have separate rights, so each
// is tested with its own. The case names become part of the test names and must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectTreeCanEdit,
    ::testing::Values(
        EditCase{"Project", ntProject, allowed(), true},
        EditCase{"MainProject", ntMainProject, allowed(), true},
        EditCase{"Client", ntClient, allowed(), true},
        EditCase{"UserRow", ntUser, allowed(), false},
        EditCase{"Footer", ntProjectTotal, allowed(), false},
        EditCase{"Group", ntMasterGroup, allowed(), false},
        EditCase{"OtherColumn", ntProject, with([](TKLProjectsEditFacts &f) { f.column = 3; }), false},
        EditCase{"ReadOnly", ntProject, with([](TKLProjectsEditFacts &f) { f.readOnly = true; }), false},
        EditCase{"NameHidden", ntProject, with([](TKLProjectsEditFacts &f) { f.nameColumnVisible = false; }), false},
        EditCase{"EditDisabled", ntProject, with([](TKLProjectsEditFacts &f) { f.editEnabled = false; }), false},
        EditCase{"NoProjectRight", ntSubProject, with([](TKLProjectsEditFacts &f) { f.projectEditRight = false; }),
                 false},
        EditCase{"NoClientRight", ntClient, with([](TKLProjectsEditFacts &f) { f.clientEditRight = false; }), false},
        EditCase{"ClientEditDisabled", ntClient, with([](TKLProjectsEditFacts &f) { f.editClientEnabled = false; }),
                 false}),
    [](const ::testing::TestParamInfo<EditCase> &info) { return std::string(info.param.name); });

// Services that record what reaches them.
struct Recorder {
    // With the defaults a rename goes through: the name is free, the store succeeds and the right
    // is held.
    bool taken = false;
    bool storeSucceeds = true;
    bool right = true;
    // Tests compare the whole list, so an extra, missing or reordered call fails them.
    QStringList calls;
    // The lambdas keep a pointer to this recorder, so it must outlive the services it returns.
    // They read the flags when called, not when the services are made.
    TKLProjectsRenameServices services()
    {
        TKLProjectsRenameServices s;
        s.nameTaken = [this](const QString &name, const QString &client, const QString &parent, const QString &key) {
            // The four values are filled in by one arg call, so a percent sign inside a name is
            // not taken for a further placeholder.
            calls << QStringLiteral("check %1 %2 %3 %4").arg(name, client, parent, key);
            return taken;
        };
        s.storeProjectName = [this](const QString &key, const QString &name) {
            calls << QStringLiteral("project %1 %2").arg(key, name);
            return storeSucceeds;
        };
        s.storeClientName = [this](const QString &key, const QString &name) {
            calls << QStringLiteral("client %1 %2").arg(key, name);
            return storeSucceeds;
        };
        // Gives the same answer for whichever right is asked and records nothing, so a question
        // about rights leaves the list empty.
        s.hasRight = [this](const QString &) { return right; };
        s.itemChanged = [this](TKLItemType type, TKLItemChangedState state, const QString &key,
                               const TKLItemChangedReceiver *) {
            calls << QStringLiteral("told %1/%2/%3").arg(int(type)).arg(int(state)).arg(key);
        };
        return s;
    }
};

// A sub-project, whose parent differs from itself; its current and its original name start out
// equal.
TProjectRec project()
{
    TProjectRec r;
    r.Nodetype = ntSubProject;
    r.project_nr = kProject;
    r.parent_project_nr = kMain;
    r.client_nr = kClient;
    r.projectname = QStringLiteral("Planung");
    r.projectnameoriginal = QStringLiteral("Planung");
    return r;
}

// The numbers are the item type and the state as the recorder prints them. The definition has to
// stay below kProject, because constants of one file are initialised in the order they are
// written.
const QString toldProject = QStringLiteral("told 4/4/") + kProject;

TEST(ProjectTreeRename, AFreeNameIsStoredFromTheFirstLineAndTheRowTakesIt)
{
    Recorder rec;
    TProjectRec r = project();
    // The text is cut at the line break and the carriage return goes with it, so neither the check
    // nor the store sees any of the second line.
    EXPECT_EQ(KLProjectsStoreNewName(r, QStringLiteral("Ausführung\r\nzweite Zeile"), nullptr, rec.services()),
              TKLProjectsRenameResult::Stored);
    EXPECT_EQ(r.projectname, QStringLiteral("Ausführung"));
    EXPECT_EQ(rec.calls, (QStringList{QStringLiteral("check Ausführung %1 %2 %3").arg(kClient, kMain, kProject),
                                      QStringLiteral("project %1 Ausführung").arg(kProject), toldProject}));
}

TEST(ProjectTreeRename, ATakenNameIsNotWrittenTheRowKeepsItsNameAndTheOthersReadItAgain)
{
    Recorder rec;
    rec.taken = true;
    TProjectRec r = project();
    EXPECT_EQ(KLProjectsStoreNewName(r, QStringLiteral("Alpha Bau"), nullptr, rec.services()),
              TKLProjectsRenameResult::NameTaken);
    EXPECT_EQ(r.projectname, QStringLiteral("Planung"));
    EXPECT_EQ(r.projectnameoriginal, QStringLiteral("Planung"));
    // No store stands between the check and the message.
    EXPECT_EQ(rec.calls, (QStringList{QStringLiteral("check Alpha Bau %1 %2 %3").arg(kClient, kMain, kProject),
                                      toldProject}));
}

TEST(ProjectTreeRename, AFailedStoreLeavesTheRowsOldName)
{
    Recorder rec;
    rec.storeSucceeds = false;
    TProjectRec r = project();
    EXPECT_EQ(KLProjectsStoreNewName(r, QStringLiteral("Neu"), nullptr, rec.services()),
              TKLProjectsRenameResult::Failed);
    EXPECT_EQ(r.projectname, QStringLiteral("Planung"));
    // A client row goes through the other store service and must keep its old name in the same
    // way.
    TProjectRec c;
    c.Nodetype = ntClient;
    c.client_nr = kClient;
    c.clientname = QStringLiteral("Bau & Co");
    EXPECT_EQ(KLProjectsStoreNewName(c, QStringLiteral("Bau AG"), nullptr, rec.services()),
              TKLProjectsRenameResult::Failed);
    EXPECT_EQ(c.clientname, QStringLiteral("Bau & Co"));
}

TEST(ProjectTreeRename, AClientIsRenamedAndTheOthersAreTold)
{
    Recorder rec;
    TProjectRec c;
    c.Nodetype = ntClient;
    c.client_nr = kClient;
    c.clientname = QStringLiteral("Bau & Co");
    EXPECT_EQ(KLProjectsStoreNewName(c, QStringLiteral("Bau AG"), nullptr, rec.services()),
              TKLProjectsRenameResult::Stored);
    EXPECT_EQ(c.clientname, QStringLiteral("Bau AG"));
    // A client's name is stored without a check for a taken name, so the store is the first call.
    EXPECT_EQ(rec.calls, (QStringList{QStringLiteral("client %1 Bau AG").arg(kClient),
                                      QStringLiteral("told 10/4/") + kClient}));
}

TEST(ProjectTreeRename, WithoutTheRightABlankNameOrAKeyThatIsNoKeyNothingIsSent)
{
    Recorder rec;
    rec.right = false;
    TProjectRec r = project();
    EXPECT_EQ(KLProjectsStoreNewName(r, QStringLiteral("Neu"), nullptr, rec.services()),
              TKLProjectsRenameResult::NotAllowed);
    rec.right = true;
    // The first line is blank, and the name on the second line is not used in its place.
    EXPECT_EQ(KLProjectsStoreNewName(r, QStringLiteral("  \r\nNeu"), nullptr, rec.services()),
              TKLProjectsRenameResult::Ignored);
    // The right is held again here, so it is the malformed key that stops the rename before a
    // service could put it into a statement.
    r.project_nr = QStringLiteral("1' or '1'='1");
    EXPECT_EQ(KLProjectsStoreNewName(r, QStringLiteral("Neu"), nullptr, rec.services()),
              TKLProjectsRenameResult::Ignored);
    // One recorder served all three attempts, so the empty list covers each of them.
    EXPECT_TRUE(rec.calls.isEmpty()) << rec.calls.join(u'\n').toStdString();
    EXPECT_EQ(r.projectname, QStringLiteral("Planung"));
}

} // namespace
} // namespace kl::test::projecttreeedit
