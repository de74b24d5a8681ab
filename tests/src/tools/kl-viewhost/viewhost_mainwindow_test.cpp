// kl-viewhost in the place of the main window: what it answers when a dialog
// asks for the activity list.
#include "viewhost_mainwindow.h"

#include "kl_mainwindowrequests.h"
#include "kl_testsupport.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::viewhost;

namespace {

TEST(ViewhostMainWindow, TheActivityListRequestIsAnsweredOnceOverTheDialogThatAsked)
{
    auto notifier = std::make_shared<test::RecordingNotifier>();
    const ScopedNotifier scoped(notifier);
    // started twice, as a second start of the program in one process would
    ConnectViewhostMainWindowRequests();
    ConnectViewhostMainWindowRequests();
    EXPECT_TRUE(KLMainWindowRequests().AnswersActivityList());

    QWidget dialog;
    KLMainWindowRequests().RequestActivityList(&dialog);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().owner, static_cast<void *>(&dialog));
    EXPECT_EQ(notifier->messages.first().text,
              QStringLiteral("Die Liste der Tätigkeiten hat in kl-viewhost kein Fenster."));
    EXPECT_EQ(notifier->messages.first().caption, QStringLiteral("Tätigkeiten"));
}

} // namespace
