// The stamp views' question port: the default answers go through the notifier
// in force, and a scoped replacement is undone when it ends.
#include "wtstampsui.h"

#include "kl_testsupport.h"

#include <gtest/gtest.h>

namespace kl::test {

TEST(WTStampsUi, DefaultQuestionGoesThroughTheNotifierAndScopedPortIsRestored)
{
    auto recorder = std::make_shared<RecordingNotifier>();
    ScopedNotifier scoped(recorder);
    EXPECT_TRUE(WTStampsUi().askYesNo(nullptr, QStringLiteral("Frage?"), QStringLiteral("Titel"),
                                      QStringLiteral("icoDelete"), QString()));
    ASSERT_EQ(recorder->messages.size(), 1);
    EXPECT_EQ(recorder->messages.last().text, QStringLiteral("Frage?"));
    EXPECT_EQ(recorder->messages.last().caption, QStringLiteral("Titel"));
    {
        TWTStampsUi ui = WTStampsUi();
        ui.askYesNo = [](QWidget *, const QString &, const QString &, const QString &, const QString &) {
            return false;
        };
        ScopedWTStampsUi port(ui);
        EXPECT_FALSE(WTStampsUi().askYesNo(nullptr, QString(), QString(), QString(), QString()));
    }
    EXPECT_TRUE(WTStampsUi().askYesNo(nullptr, QStringLiteral("Noch einmal?"), QString(), QString(), QString()));
    EXPECT_FALSE(WTStampsUi().showUserEdit(nullptr, QStringLiteral("{E1000000-0000-4000-8000-000000000001}")));
}

} // namespace kl::test
