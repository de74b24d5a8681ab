// The desktop interaction without a database: the hooks whose windows come
// later (or whose slots are empty) answer "cancelled", a project pick reaches
// the project picker with its texts, client and mode, messages reach the notifier in force, alerts open
// the desktop alert window and the lock starts the session lock.
#include "kl_desktopinteraction.h"

#include "configuration.h"
#include "kl_desktopalert.h"
#include "kl_fakepickerdialogs.h"
#include "kl_qstringprint.h"
#include "kl_testenv.h"
#include "kl_testsupport.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

using namespace kl;
using namespace kl::test;

namespace {

// Calls the hooks of the desktop interaction and looks at what reaches the outside: the arguments
// recorded by a fake picker, the texts of a recording notifier, open top-level windows, and a file
// written by a fake loginctl. Process-wide state such as the interaction, the notifier, the
// configuration and the environment is changed for one test and then put back, by scoped guards or
// by hand. Alert windows are found among the application's top-level widgets, because the tests
// get no pointer to them from alert().
std::vector<TqvKLDesktopalert *> openAlerts()
{
    std::vector<TqvKLDesktopalert *> alerts;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *alert = dynamic_cast<TqvKLDesktopalert *>(w))
            alerts.push_back(alert);
    return alerts;
}

TEST(DesktopInteraction, TheHooksWithoutWindowsAnswerCancelled)
{
    TKLDesktopInteraction desk;
    const QString key = QStringLiteral("{00000000-0000-4000-8000-000000000001}");
    // Starts filled, so the last check shows that splitTimeEntry clears the key even when it
    // answers false.
    QString newKey = QStringLiteral("stale");
    TKLProjectPick project;
    project.projectNr = key;
    TKLClientPick client;
    TKLUserPick user;
    // The lambdas capture by reference, so whatever a hook writes into a pick or into newKey can
    // be checked after the loop.
    const std::pair<const char *, std::function<bool()>> hooks[] = {
        {"pickProject", [&] { return desk.pickProject(project); }},
        {"pickClient", [&] { return desk.pickClient(client); }},
        {"pickUser", [&] { return desk.pickUser(user); }},
        {"editTimeEntry", [&] { return desk.editTimeEntry(nullptr, key, QStringLiteral("Text")); }},
        {"splitTimeEntry", [&] { return desk.splitTimeEntry(nullptr, key, newKey); }},
        {"editHistoryEntry", [&] { return desk.editHistoryEntry(nullptr, key, key, QStringLiteral("Text"), acpStart); }},
    };
    for (const auto &[name, hook] : hooks) {
        EXPECT_FALSE(hook()) << name;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << name;
    }
    EXPECT_EQ(project.projectNr, key);   // the preset stays
    EXPECT_TRUE(newKey.isEmpty());
}

TEST(DesktopInteraction, AProjectPickHandsItsTextsClientAndModeToTheProjectPickerAndTakesTheChoice)
{
    const QString preset = QStringLiteral("{00000000-0000-4000-8000-0000000000A1}");
    const QString chosen = QStringLiteral("{00000000-0000-4000-8000-0000000000A2}");
    const QString user = QStringLiteral("{00000000-0000-4000-8000-0000000000B1}");
    const QString other = QStringLiteral("{00000000-0000-4000-8000-0000000000B2}");
    const QString client = QStringLiteral("{00000000-0000-4000-8000-0000000000C1}");
    FakePickerDialogs dialogs;
    dialogs.project.answer = true;
    // This overwrites the keys in args, yet the recorded call below still has the preset and the
    // first user: the record holds what the picker was given, before the choice.
    dialogs.project.choose = [&](TKLProjectPickerArgs &args) {
        args.project_nr = chosen;
        args.user_nr = other;
    };
    QWidget owner;
    TKLProjectPick pick;
    pick.owner = &owner;
    pick.caption = QStringLiteral("Zeitstempel umbuchen");
    pick.prompt = QStringLiteral("Auf welches Projekt?");
    pick.projectNr = preset;
    pick.userNr = user;
    pick.clientNr = client;
    pick.mode = 384;
    ASSERT_TRUE(TKLDesktopInteraction().pickProject(pick));
    ASSERT_EQ(dialogs.project.calls.size(), 1);
    // A reference into the recorded list, which is why the size is asserted first. Do not read it
    // after the second pick below, as a further call may move the elements.
    const TKLProjectPickerArgs &args = dialogs.project.calls.constFirst();
    EXPECT_EQ(args.owner, &owner);
    EXPECT_EQ(args.title, QStringLiteral("Zeitstempel umbuchen"));
    EXPECT_EQ(args.text, QStringLiteral("Auf welches Projekt?"));
    EXPECT_EQ(args.project_nr, preset);
    EXPECT_EQ(args.user_nr, user);
    EXPECT_EQ(args.client_nr, client);
    EXPECT_EQ(args.displayOptions, (TKLPickerProjectDisplayOptions{dopFilterByClient, dopAllowTimeAccountsOnly}));
    EXPECT_EQ(pick.projectNr, chosen);
    EXPECT_EQ(pick.userNr, other);
    EXPECT_EQ(pick.clientNr, client);

    // cancelled: the pick keeps its preset
    dialogs.project.answer = false;
    // The first pick left the chosen key here, so the preset has to be set again before the
    // cancelled round.
    pick.projectNr = preset;
    EXPECT_FALSE(TKLDesktopInteraction().pickProject(pick));
    EXPECT_EQ(pick.projectNr, preset);
}

TEST(DesktopInteraction, InstallingMakesItTheProcessWideInteraction)
{
    // The shared pointer keeps the former interaction alive while another one is in force.
    const std::shared_ptr<Interaction> saved = CurrentInteraction();
    KLInstallDesktopInteraction();
    EXPECT_NE(dynamic_cast<TKLDesktopInteraction *>(CurrentInteraction().get()), nullptr);
    // Put back by hand. The check above is an EXPECT, which does not leave the test, so this line
    // runs even if it fails.
    SetInteraction(saved);

    // Messages go to the notifier in force.
    auto recorder = std::make_shared<RecordingNotifier>();
    ScopedNotifier notifier(recorder);
    recorder->answers = {mrYes};
    TNotification question;
    question.text = QStringLiteral("Projekt stoppen?");
    question.caption = QStringLiteral("Frage");
    question.buttons = {mrYes, mrNo};
    // Differs from the recorder's mrYes, so the result shows that the notifier's answer came back
    // and not the default.
    question.defaultResult = mrNo;
    EXPECT_EQ(TKLDesktopInteraction().message(question), mrYes);
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Projekt stoppen?")});
}

TEST(DesktopInteraction, AnAlertOpensTheDesktopAlertWindow)
{
    // A configuration that already exists is used and left alone; only one created here is freed
    // at the end.
    const bool ownConfig = KLConfiguration() == nullptr;
    if (ownConfig)
        KLConfigurationCreate();
    TKLDesktopAlert alert;
    alert.message = QStringLiteral("Projekt läuft");
    alert.hideAfterMs = 5000;
    TKLDesktopInteraction().alert(alert);
    const std::vector<TqvKLDesktopalert *> alerts = openAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(alerts.front()->messageText().contains(QStringLiteral("Projekt läuft")));
    EXPECT_EQ(alerts.front()->displayTime(), 5000);
    // Leaves no window behind for a later openAlerts() to count, and removes the windows while the
    // configuration still exists.
    for (TqvKLDesktopalert *w : alerts)
        delete w;
    if (ownConfig)
        KLConfigurationFree();
}

TEST(DesktopInteraction, TheLockStartsTheSessionLock)
{
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("called"));
    const QString fake = dir.filePath(QStringLiteral("loginctl"));
    {
        // The inner block closes the file before it is started: buffered text is written out, and
        // Linux refuses to execute a file that is still open for writing.
        QFile script(fake);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // written aside and renamed: the marker appears only with its text
        // in it, not as the empty file the redirection creates first
        script.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1.part' && mv '%1.part' '%1'\n").arg(marker).toUtf8());
    }
    // A newly written file is not executable, and the search along PATH needs it to be.
    QFile::setPermissions(fake, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // The fake directory comes first, so its loginctl is found before a real one; the system
    // directories stay because the script calls mv.
    ScopedEnv path("PATH", dir.path() + QStringLiteral(":/usr/bin:/bin"));
    ScopedEnv display("DISPLAY", QStringLiteral(":99"));
    EXPECT_TRUE(TKLDesktopInteraction().lockWorkstation());
    // The command may still be running when lockWorkstation() returns, so the marker is polled
    // every 20 ms for up to 10 seconds. If it never appears, opening it below fails the test.
    const QDeadlineTimer deadline(10000);
    while (!QFile::exists(marker) && !deadline.hasExpired())
        QThread::msleep(20);
    QFile called(marker);
    ASSERT_TRUE(called.open(QIODevice::ReadOnly));
    // The script echoes all its arguments, so this also shows that nothing but lock-session was
    // passed; trimmed() drops the newline added by echo.
    EXPECT_EQ(called.readAll().trimmed(), QByteArray("lock-session"));
}

TEST(DesktopInteraction, NoSessionNoLock)
{
    auto recorder = std::make_shared<RecordingNotifier>();
    ScopedNotifier notifier(recorder);
    QTemporaryDir dir;
    const QString fake = dir.filePath(QStringLiteral("loginctl"));
    {
        QFile script(fake);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/false\n");
    }
    QFile::setPermissions(fake, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Only the temporary directory is searched, so a real loginctl cannot step in. The script
    // still starts, as its interpreter is named by an absolute path, and it ends with a failure
    // code.
    ScopedEnv path("PATH", dir.path());
    // std::nullopt takes the variables out of the environment, where the test before this one sets
    // DISPLAY.
    ScopedEnv display("DISPLAY", std::nullopt), wayland("WAYLAND_DISPLAY", std::nullopt);
    EXPECT_FALSE(TKLDesktopInteraction().lockWorkstation());
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Funktion nicht gefunden !")});
}

} // namespace
