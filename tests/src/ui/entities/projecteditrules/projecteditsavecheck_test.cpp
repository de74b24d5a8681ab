// The checks before a project is saved: every check with its page, focus and
// message, the order in which they stop, the senders that skip the person in
// charge, and the duplicate-number question answered Yes going on with the
// later checks.

#include "kl_qstringprint.h"
#include "projecteditsavecheck.h"

#include <gtest/gtest.h>

#include <functional>

namespace kl::test::projecteditsavecheck {
namespace {

// A key that names nobody, unlike an empty string. Check 6 must stop on it just as it stops on an
// empty incharge_nr, so the tests use both forms for "no person in charge".
const QString kNoneKey = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// A saved main project "Umbau" of the client "Müller GmbH" with its person in
// charge and its main workgroup, that passes every check.
TKLProjectSaveCheckInput passingInput()
{
    // Fields not set here keep the defaults of the struct. The tests rely on this: with this input
    // the project is neither new nor a sub-project and has no duplicate. A new check needs its
    // passing value here, or every test that starts from this input stops at it.
    TKLProjectSaveCheckInput in;
    in.sender = TKLProjectSaveSender::Ok;
    in.projectname = QStringLiteral("Umbau");
    in.projectnumber = QStringLiteral("12");
    // Equal to projectnumber, so the number counts as unchanged and a duplicate of it is accepted.
    // A test that wants check 4 must also change projectnumber, for example to "13".
    in.loadedProjectnumber = QStringLiteral("12");
    // Dates are day numbers, so tests can calculate with them: the end 45400 is 35 days after the
    // start, and datebegin - 1 is the day before it.
    in.datebegin = 45365; // 14.03.2024
    in.dateend = 45400;
    in.incharge_nr = QStringLiteral("{0E000000-0000-0000-0000-000000000001}");
    in.created_workgroup_nr = QStringLiteral("{0B000000-0000-0000-0000-000000000001}");
    // The workgroup check 10 runs only for a saved project. With false here, a missing workgroup
    // would pass unnoticed.
    in.isSaved = true;
    in.hasClient = true;
    in.clientDisplayName = QStringLiteral("Müller GmbH");
    in.mainProjectDisplayName = QStringLiteral("Müller GmbH » Umbau");
    in.usersTabVisible = true;
    in.workgroupsTabVisible = true;
    // Check 9 needs this box visible and the workgroup mode active. Turning off either one is
    // enough to let a missing main workgroup pass.
    in.mainWorkgroupBoxVisible = true;
    in.workgroupModeActive = true;
    in.projectsAutoIncNumber = true;
    // All three rights are granted, so a test has to remove two to be stopped: the general right
    // and the one for its kind of project. Either of the two is enough to create it.
    in.rightProjectNew = in.rightProjectNewMain = in.rightProjectNewSub = true;
    in.workgroupAssigned = true;
    return in;
}

using Change = std::function<void(TKLProjectSaveCheckInput &)>;

// Builds a fresh input for each call, so a change made by one table row cannot leak into the next.
// An empty change is allowed and leaves the passing input as it is; calling an empty std::function
// would throw.
TKLProjectSaveCheckResult checkWith(const Change &change)
{
    TKLProjectSaveCheckInput in = passingInput();
    if (change)
        change(in);
    return KLProjectSaveCheck(in);
}

TEST(ProjectSaveCheck, PassingProjectPasses)
{
    const TKLProjectSaveCheckResult r = checkWith(nullptr);
    EXPECT_TRUE(r.passed());
    EXPECT_EQ(r.check, 0);
    EXPECT_EQ(r.kind, TKLProjectSaveCheckKind::None);
    EXPECT_TRUE(r.message.isEmpty());
}

TEST(ProjectSaveCheck, EachCheckNamesPageFocusAndMessage)
{
    const QString info = QStringLiteral("Pflichteingabe");
    const QString error = QStringLiteral("Eingabeprüfung");
    // Each row breaks the passing input in just the way its check looks for, so the expected
    // number also proves that the earlier checks let it through. The messages are UTF-8 literals
    // and are converted with fromUtf8 before comparing, which keeps the umlauts intact.
    const struct {
        const char *what;
        Change change;
        int check, page;
        const char *focus;
        TKLProjectSaveCheckKind kind;
        QString title;
        const char *message;
    } cases[] = {
        {"empty name", [](auto &in) { in.projectname = QStringLiteral("   "); }, 1, KLProjectEditPageGeneral,
         "edProjectname", TKLProjectSaveCheckKind::None, QString(), ""},
        {"second main project of the client",
         [](auto &in) { in.nameDuplicateFound = true; }, 2, KLProjectEditPageGeneral, "edProjectname",
         TKLProjectSaveCheckKind::Error, error,
         "Ein Projekt mit dem Namen \"Umbau\" ist für den Kunden \"Müller GmbH\" bereits vorhanden."},
        {"name taken below the main project",
         [](auto &in) {
             in.nameDuplicateFound = true;
             in.hasMainProject = true;
             // The trailing space is deliberate: the expected message quotes "Fenster" without it,
             // so the name has to be trimmed before it goes into the text.
             in.projectname = QStringLiteral("Fenster ");
         },
         2, KLProjectEditPageGeneral, "edProjectname", TKLProjectSaveCheckKind::Error, error,
         "Ein Projekt mit dem Namen \"Fenster\" ist für das Hauptprojekt \"Müller GmbH » Umbau\" bereits vorhanden."},
        {"name taken, no client",
         [](auto &in) {
             in.nameDuplicateFound = true;
             // Without a client and without a main project there is no owner to name, so the
             // message takes its short form.
             in.hasClient = false;
         },
         2, KLProjectEditPageGeneral, "edProjectname", TKLProjectSaveCheckKind::Error, error,
         "Ein Projekt mit dem Namen \"Umbau\" ist bereits vorhanden."},
        {"number 12a with automatic numbering", [](auto &in) { in.projectnumber = QStringLiteral("12a"); }, 3,
         KLProjectEditPageGeneral, "edProjectnumber", TKLProjectSaveCheckKind::Information, info,
         "Sie müssen eine nummerische Projektnummer vergeben."},
        {"number taken",
         [](auto &in) {
             in.projectnumber = QStringLiteral("13");
             in.numberDuplicateFound = true;
         },
         4, KLProjectEditPageGeneral, "edProjectnumber", TKLProjectSaveCheckKind::Question, error,
         "Ein Projekt mit der Projektnummer \"13\" ist bereits vorhanden.\r\n\r\nWollen Sie trotzdem fortfahren?"},
        {"end one day before the start", [](auto &in) { in.dateend = in.datebegin - 1; }, 5,
         KLProjectEditPageGeneral, "edEndDate", TKLProjectSaveCheckKind::None, QString(), ""},
        {"no person in charge", [](auto &in) { in.incharge_nr = kNoneKey; }, 6, KLProjectEditPageUsers,
         "cbInCharge1", TKLProjectSaveCheckKind::Information, info,
         "Sie müssen einen Projektverantwortlichen zuweisen."},
        {"new main project without the right",
         [](auto &in) {
             in.isNew = true;
             in.isSaved = false;
             // The sub-project right stays granted and must not help, because this project has no
             // main project.
             in.rightProjectNew = in.rightProjectNewMain = false;
         },
         7, KLProjectEditPageGeneral, "cbMainproject", TKLProjectSaveCheckKind::Information, info,
         "Sie müssen ein Hauptprojekt zuweisen."},
        {"new sub-project without the right",
         [](auto &in) {
             in.isNew = true;
             in.isSaved = false;
             in.hasMainProject = true;
             // The main-project right stays granted here, which shows that it does not cover a
             // sub-project.
             in.rightProjectNew = in.rightProjectNewSub = false;
         },
         8, KLProjectEditPageGeneral, "cbMainproject", TKLProjectSaveCheckKind::Information, info,
         "Sie dürfen keine Unterprojekte erstellen."},
        {"workgroup mode without main workgroup", [](auto &in) { in.created_workgroup_nr = QString(); }, 9,
         KLProjectEditPageGeneral, "cbCreatedWorkgroup", TKLProjectSaveCheckKind::Information, info,
         "Bitte geben Sie erst noch eine Hauptarbeitsgruppe für das Projekt an."},
        {"no workgroup assigned", [](auto &in) { in.workgroupAssigned = false; }, 10, KLProjectEditPageWorkgroups,
         "vtvWorkgroups", TKLProjectSaveCheckKind::Information, info,
         "Bitte ordnen Sie dem Projekt mindestens eine Arbeitsgruppe zu."},
    };
    for (const auto &c : cases) {
        const TKLProjectSaveCheckResult r = checkWith(c.change);
        EXPECT_EQ(r.check, c.check) << c.what;
        // Checks 1 and 5 stop with kind None and no text, so passed() must not be derived from the
        // kind or the message.
        EXPECT_FALSE(r.passed()) << c.what;
        EXPECT_EQ(r.page, c.page) << c.what;
        EXPECT_EQ(r.focus, QString::fromUtf8(c.focus)) << c.what;
        EXPECT_EQ(r.kind, c.kind) << c.what;
        EXPECT_EQ(r.title, c.title) << c.what;
        EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.what;
        // Both sides are booleans: the key has to be empty for every kind except Question. Only
        // the row for check 4 expects a key.
        EXPECT_EQ(r.dontAskAgainKey.isEmpty(), c.kind != TKLProjectSaveCheckKind::Question) << c.what;
    }
    // The loop only tests whether a key is present; this compares its exact value.
    EXPECT_EQ(checkWith([](auto &in) {
                  in.projectnumber = QStringLiteral("13");
                  in.numberDuplicateFound = true;
              }).dontAskAgainKey,
              QStringLiteral("{E1DD00C1-5FFE-4A21-833C-750BA1DAA670}"));
}

TEST(ProjectSaveCheck, ConditionsThatLetACheckPass)
{
    // Each row sits close to a failing one and differs in the condition that lets it pass. With no
    // planned end, dateend 0 is smaller than datebegin 45365, so a bare comparison of the two
    // would wrongly stop at check 5.
    const struct {
        const char *what;
        Change change;
    } cases[] = {
        {"no planned end", [](auto &in) { in.dateend = 0; }},
        {"end on the start day", [](auto &in) { in.dateend = in.datebegin; }},
        {"end without start", [](auto &in) { in.datebegin = 0; }},
        {"letters in the number without automatic numbering",
         [](auto &in) {
             in.projectnumber = QStringLiteral("12a");
             // The same "12a" stops at check 3 while automatic numbering is on.
             in.projectsAutoIncNumber = false;
         }},
        {"decimal number", [](auto &in) { in.projectnumber = QStringLiteral("12,5"); }},
        {"empty number", [](auto &in) { in.projectnumber = QString(); }},
        {"number taken but unchanged", [](auto &in) { in.numberDuplicateFound = true; }},
        {"btnSave without person in charge",
         [](auto &in) {
             in.incharge_nr = QString();
             in.sender = TKLProjectSaveSender::Save;
         }},
        {"btnStartProject without person in charge",
         [](auto &in) {
             in.incharge_nr = QString();
             in.sender = TKLProjectSaveSender::StartProject;
         }},
        {"single user without person in charge",
         [](auto &in) {
             in.incharge_nr = QString();
             in.singleUser = true;
         }},
        {"users tab hidden, no person in charge",
         [](auto &in) {
             in.incharge_nr = QString();
             in.usersTabVisible = false;
         }},
        {"new main project with the main-project right",
         [](auto &in) {
             in.isNew = true;
             in.isSaved = false;
             in.rightProjectNew = false;
             // Passes although no workgroup is assigned, because the project is not saved yet.
             in.workgroupAssigned = false;
         }},
        {"new sub-project with the general right",
         [](auto &in) {
             in.isNew = true;
             in.hasMainProject = true;
             in.rightProjectNewSub = false;
             in.rightProjectNewMain = false;
         }},
        {"no main workgroup, box hidden",
         [](auto &in) {
             in.created_workgroup_nr = kNoneKey;
             in.mainWorkgroupBoxVisible = false;
         }},
        {"no main workgroup, workgroup mode off",
         [](auto &in) {
             in.created_workgroup_nr = kNoneKey;
             in.workgroupModeActive = false;
         }},
        {"no workgroup, tab hidden",
         [](auto &in) {
             in.workgroupAssigned = false;
             in.workgroupsTabVisible = false;
         }},
    };
    for (const auto &c : cases) {
        const TKLProjectSaveCheckResult r = checkWith(c.change);
        EXPECT_TRUE(r.passed()) << c.what << ": check " << r.check;
    }
}

TEST(ProjectSaveCheck, YesToTheNumberQuestionGoesOnWithTheLaterChecks)
{
    // Four faults are set at once, for checks 4, 5, 6 and 10. The same input is kept through all
    // the calls, so each step shows which check comes next.
    TKLProjectSaveCheckInput in = passingInput();
    in.projectnumber = QStringLiteral("13");
    in.numberDuplicateFound = true;
    in.dateend = in.datebegin - 1;
    in.incharge_nr = QString();
    in.workgroupAssigned = false;

    // The loop of the dialog: ask, and with Yes call again.
    EXPECT_EQ(KLProjectSaveCheck(in).check, 4);
    // The check shows no question itself; the caller records the answer in the input. The number
    // is still a duplicate, and only this flag lets the next call get past check 4.
    in.numberQuestionAnsweredYes = true;
    EXPECT_EQ(KLProjectSaveCheck(in).check, 5);
    in.dateend = 0;
    EXPECT_EQ(KLProjectSaveCheck(in).check, 6);
    // The person in charge is still missing. This sender skips check 6, and since checks 7 to 9
    // find nothing wrong, the next stop is 10.
    in.sender = TKLProjectSaveSender::Save;
    EXPECT_EQ(KLProjectSaveCheck(in).check, 10);
    in.workgroupAssigned = true;
    EXPECT_TRUE(KLProjectSaveCheck(in).passed());
}

TEST(ProjectSaveCheck, TheFirstFailingCheckWins)
{
    // Everything wrong at once: each fix uncovers the next check in order.
    TKLProjectSaveCheckInput in = passingInput();
    in.projectname = QString();
    in.nameDuplicateFound = true;
    in.projectnumber = QStringLiteral("x");
    in.dateend = in.datebegin - 1;
    in.incharge_nr = QString();
    in.isNew = true;
    in.isSaved = false;
    // The project has no main project, so this leads to check 7; check 8 is for sub-projects and
    // does not appear in the steps below.
    in.rightProjectNew = in.rightProjectNewMain = false;
    in.created_workgroup_nr = QString();
    in.workgroupAssigned = false;

    // Each pair holds the check expected now and the fix applied afterwards. The fixes add up in
    // the one input, so the order of the pairs matters.
    const std::vector<std::pair<int, Change>> steps = {
        {1, [](auto &i) { i.projectname = QStringLiteral("Umbau"); }},
        {2, [](auto &i) { i.nameDuplicateFound = false; }},
        {3, [](auto &i) {
             // Cures check 3 and sets up check 4 at once: "13" is numeric, but differs from the
             // loaded "12" and is reported as taken.
             i.projectnumber = QStringLiteral("13");
             i.numberDuplicateFound = true;
         }},
        {4, [](auto &i) { i.numberQuestionAnsweredYes = true; }},
        {5, [](auto &i) { i.dateend = 0; }},
        {6, [](auto &i) { i.sender = TKLProjectSaveSender::Other; }},
        {7, [](auto &i) { i.rightProjectNewMain = true; }},
        {9, [](auto &i) { i.created_workgroup_nr = QStringLiteral("{0B000000-0000-0000-0000-000000000001}"); }},
        // A new project has no stored row yet: the workgroup check waits for it.
        {0, nullptr},
    };
    for (const auto &[expected, fix] : steps) {
        EXPECT_EQ(KLProjectSaveCheck(in).check, expected);
        // The last step has no fix, and calling the empty function would throw.
        if (fix)
            fix(in);
    }
    // workgroupAssigned has been false since the start, so being saved is all that was missing for
    // check 10 to stop.
    in.isSaved = true;
    EXPECT_EQ(KLProjectSaveCheck(in).check, 10);
}

} // namespace
} // namespace kl::test::projecteditsavecheck
