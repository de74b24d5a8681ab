// The progress window of a patch run that makes a new database, on a test
// database: its caption, title, status texts and the green outcome; the run's
// statements are sent on every server by the patch driver's tests.

#include "patchlevelprogress_dbfixture.h"

using namespace kl;
using namespace kl::test;

TEST_F(PatchRunDialogs, NewDatabaseShowsItsCreationAndTheGreenOutcome)
{
    TWatchedDesktopProgress sink;
    sink.screenshot = QStringLiteral("patch-progress-created-") + serverName(server());
    TKLScopedPatchProgressSink scoped(&sink);
    ASSERT_TRUE(KLDBApplyPatchLevels(main, {.askFirst = false}))
        << uidbText(notifier->texts().join(u'\n'));
    EXPECT_EQ(KLDBGetPatchlevel(main, 0), 98);
    EXPECT_EQ(value(main, QStringLiteral("select count(*) from patchlog")), 17);
    EXPECT_EQ(sink.outcome.caption, QStringLiteral("Datenbank erstellen"));
    EXPECT_EQ(sink.outcome.title, QStringLiteral("Erstellung Datenbank (Patchlevel 98)"));
    EXPECT_EQ(sink.outcome.text, QStringLiteral("Die Datenbank (PL 98) wurde erfolgreich erstellt."));
    EXPECT_EQ(sink.outcome.colour, QColor(0, 128, 0));
    EXPECT_TRUE(sink.outcome.statusTexts.contains(QStringLiteral("Erstelle Tabellen")));
    EXPECT_TRUE(sink.outcome.statusTexts.contains(QStringLiteral("Patchlevel 98 abgeschlossen")));
    // The window went with the run.
    EXPECT_EQ(sink.form(), nullptr);
    EXPECT_EQ(KLPatchlevelProgress(), nullptr);
}
