// The desktop interaction on every server: the task pick opens the task
// dialog and brings back the chosen task; the progress question of a stopped
// entry opens the progress window.
#include "kl_desktopinteraction.h"

#include "../../model/runningentry_testkit.h"

#include "kl_checkprojectprogress.h"
#include "kl_fixturepickertrees.h"
#include "kl_modalinput.h"
#include "kl_pickerdialogrules.h"
#include "kl_pickerdialogs.h"
#include "klcustomtree.h"
#include "kluserparams.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// Drives the desktop interaction through its real dialogs against seeded tables, with callbacks
// answering the modal windows. Set-up adds two tasks, installs the picker trees and dialogs, and
// puts a real TKLDesktopInteraction in force, so CurrentInteraction() and the stop of an entry
// reach it. A test arms whenModal before the call that opens the window, since the callback has to
// run while that call waits for the dialog. Tear-down gives back the interaction and the dialog
// slots before the base class ends its own part.
class DesktopInteractionDbTest : public RunningEntryTestBase {
protected:
    DesktopInteractionDbTest()
    {
        // gtest constructs the fixture before it calls SetUp, so the request stands by the time
        // the base set-up runs.
        needLevelTables({QStringLiteral("todocategory")});
    }
    void SetUp() override
    {
        RunningEntryTestBase::SetUp();
        // A skip or a fatal failure in the base set-up leaves only that function; without this
        // check the inserts would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        const QString task = QStringLiteral("insert into todo (todo_nr, project_nr, text, todonumber, istemplate, "
                                            "minutesneeded, lastchange) values (?, ?, ?, ?, 0, 0, :utcnow)");
        exec(task, {kOffer, P, QStringLiteral("Angebot schreiben"), 12});
        exec(task, {kInvoice, Q, QStringLiteral("Rechnung prüfen"), 13});
        KLWriteUserParam(KLPickerDialogSection(klpdTodo), QStringLiteral("Filter_Category"), TVariant(QString()));
        fixtures::KLInstallFixturePickerTrees();
        KLRegisterTreePickerDialogs();
        desk = std::make_shared<TKLDesktopInteraction>();
        scopedDesk = std::make_unique<ScopedInteraction>(desk);
    }
    void TearDown() override
    {
        // gtest calls this even when SetUp returned early; scopedDesk is then still null and
        // reset() does nothing.
        scopedDesk.reset();
        KLPickerDialogs() = savedSlots;
        RunningEntryTestBase::TearDown();
    }

    const QString kOffer = testKey(30), kInvoice = testKey(31);
    std::shared_ptr<TKLDesktopInteraction> desk;
    std::unique_ptr<ScopedInteraction> scopedDesk;
    ScopedKLPickerTreeFactories savedFactories;
    // Copied while the fixture is constructed, before SetUp registers the tree dialogs, so
    // TearDown can put the former slots back.
    TKLPickerDialogs savedSlots = KLPickerDialogs();
};

TEST_F(DesktopInteractionDbTest, TheTaskPickBringsBackTheTaskChosenInTheTaskDialog)
{
    QString title;
    QStringList listed;
    whenModal([&](QWidget *w) {
        auto *dialog = dynamic_cast<TFrmQVKLPickerTodo *>(w);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        TqvKLCustomTree *tree = dialog->tvData()->Tree();
        for (PVirtualNode n = tree->GetFirst(); n; n = tree->GetNext(n))
            listed << TqvKLCustomTree::NodeKey(n);
        PVirtualNode node = tree->FindNode(kInvoice);
        ASSERT_NE(node, nullptr);
        // Leaves the invoice task as the one selected node, whatever the dialog selected on
        // opening for the preset.
        tree->ClearSelection();
        tree->SetFocusedNode(node);
        tree->SetSelected(node, true);
        dialog->btnOk->click();
    });
    TKLTaskPick pick;
    pick.caption = QStringLiteral("Aufgabe wählen");
    pick.todoNr = kOffer;
    ASSERT_TRUE(CurrentInteraction()->pickTask(pick));
    EXPECT_EQ(pick.todoNr, kInvoice);
    EXPECT_EQ(listed, (QStringList{kOffer, kInvoice}));
}

TEST_F(DesktopInteractionDbTest, ACancelledTaskDialogKeepsThePreset)
{
    whenModal([](QWidget *dialog) { click(dialog, "btnCancel"); });
    TKLTaskPick pick;
    pick.todoNr = kOffer;
    pick.projectNr = P;
    EXPECT_FALSE(CurrentInteraction()->pickTask(pick));
    EXPECT_EQ(pick.todoNr, kOffer);
}

// A stop of an entry on a project asked at the stop opens the progress window;
// what is entered there is written.
TEST_F(DesktopInteractionDbTest, TheStopAsksTheProgressInTheProgressWindow)
{
    settings->ProgressReminder = true;
    // The stored progress of 20 differs from the 40 entered later, so the final check passes only
    // if the window's value was written.
    exec(QStringLiteral("update projects set progressmode = 1, progress = 20, minutesestimated = 240 "
                         "where project_nr = ?"),
         {P});
    at(marchAt(9, 9, 0));
    ASSERT_TRUE(StartTimestampSimple(nullptr, P, QString(), QString(), false, QString(), 0));
    // One hour after the start: the entry covers 60 of the 240 estimated minutes.
    at(marchAt(9, 10, 0));
    QString shownProject;
    whenModal([&](QWidget *w) {
        auto *dialog = dynamic_cast<TfrmCheckProjectProgress *>(w);
        ASSERT_NE(dialog, nullptr);
        shownProject = child<QLabel>(dialog, "lbProjectname")->text();
        dialog->Percent()->setValue(40);
        dialog->OkButton()->click();
    });
    ASSERT_TRUE(StopTimestampNow(nullptr, QString(), true, false, QString(), false));
    EXPECT_TRUE(shownProject.contains(QStringLiteral("Projekt P"))) << str(shownProject);
    EXPECT_EQ(projectNumber(P, QStringLiteral("progress")), 40);
    EXPECT_TRUE(interaction->progressProjects.isEmpty());   // the scripted one was not asked
}

} // namespace
