// The after-the-fact entry dialog and the split dialog offscreen (the database
// of timeentrydialogs_testdb.h): who may open them, what their controls show
// and enable, and what OK and the save buttons write.
// (The tests that make widgets: timeentrydialogs_uidbtest.cpp.)

#include "timeentrydialogs_dbfixture.h"

#include <gtest/gtest.h>

namespace kl::test {

namespace {

// An empty rights list must be enough for ShowTimeAdd to return false without a dialog. The events
// are processed after the call so that work it queued still runs inside this test, while the modal
// watch can catch it.
TEST_F(TimeEntryDialogsDb, WithoutTheAddRightTheAfterTheFactEntryShowsNothing)
{
    grant({});
    failWhenModal("the after-the-fact entry");
    EXPECT_FALSE(ShowTimeAdd(nullptr, {}));
    QApplication::processEvents();
}

TEST_F(TimeEntryDialogsDb, RefusedSplitsShowTheirReasonAndNoDialog)
{
    // arrange changes the rights and the stored row for one refusal, and text is the exact message
    // expected from it.
    struct Case {
        const char *name;
        std::function<void()> arrange;
        QString text;
    };
    const std::vector<Case> cases{
        {"another user's",
         [this] {
             grant({KLRightEditTimestamp});
             exec(QStringLiteral("update times set user_nr = ? where times_nr = ?"), {kBernd, kSplitKey});
         },
         QStringLiteral("Sie können nur eigene Zeitstempel splitten.")},
        {"without the edit right", [this] { grant({KLRightEditForeignTimestamps}); },
         QStringLiteral("Sie haben nicht das Recht Zeitstempel zu bearbeiten.")},
        {"archived",
         [this] {
             grant({KLRightEditTimestamp});
             exec(QStringLiteral("update times set bookingarchive_nr = ? where times_nr = ?"),
                  {QStringLiteral("{76000000-0000-4000-8000-000000000001}"), kSplitKey});
         },
         QStringLiteral("Dieser Datensatz wurde bereits in einem Buchungsarchiv festgeschrieben und kann nicht mehr "
                        "geändert werden.")},
    };
    for (const Case &c : cases) {
        // The cases share one row, so owner and archive number are put back first. Without this,
        // the owner Bernd from the first case would still stand in the second, which expects the
        // message about the missing edit right.
        exec(QStringLiteral("update times set user_nr = ?, bookingarchive_nr = null where times_nr = ?"),
             {kAnna, kSplitKey});
        c.arrange();
        // The check for exactly one message counts from here, without those of the case before.
        notifier->messages.clear();
        QString second;
        failWhenModal(c.name);
        EXPECT_FALSE(ShowTimestampSplit(nullptr, kSplitKey, second)) << c.name;
        QApplication::processEvents();
        ASSERT_EQ(notifier->messages.size(), 1) << c.name;
        EXPECT_EQ(notifier->messages[0].text, c.text) << c.name;
    }
}

} // namespace

} // namespace kl::test
