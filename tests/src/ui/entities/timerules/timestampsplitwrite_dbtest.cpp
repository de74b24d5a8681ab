// The write of a split on every test server: both parts in one transaction,
// the invoice item kept on part 2, the running entry handed on, and the
// refusals that leave the entry as it was.

#include "timeentrydialogs_testdb.h"

#include "kl_faultpoint.h"
#include "klrunningentry.h"
#include "timestampsplitrules.h"

#include <cstring>
#include <stdexcept>

namespace kl::test {
namespace {

// Key of the row that SetUp inserts before each test. The running-entry test adds a second row
// under entry(51), so both can stand in the table side by side.
const QString kSplitEntry = entry(50);

// Each test starts from the base class's data plus one closed entry, builds its input with atTen,
// calls KLWriteTimestampSplit and reads the rows back. An empty return value means the split was
// written and the last argument holds the key of part 2; any other text is the message for the
// user.
class TimestampSplitWriteDb : public TimeEntryDialogsDbTest {
protected:
    void SetUp() override
    {
        TimeEntryDialogsDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here. Without this the inserts below would run on a fixture that was not
        // set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        grant({KLRightEditTimestamp});
        // Anna's entry of 13.03. 08:00 to 12:00 with 30 minutes pause, booked on Alpha
        exec(QStringLiteral("insert into times (times_nr, user_nr, project_nr, itemdate, fromtime, tilltime, "
                            "minutesneeded, minutespause, comment, location, state, manualentry, lastchange) "
                            "values (?, ?, ?, ?, ?, ?, 210, 30, 'Workshop', 'Köln', 0, 0, :utcnow)"),
             {kSplitEntry, kAnna, kAlpha, localAt(2024, 3, 13), localAt(2024, 3, 13, 8, 0),
              localAt(2024, 3, 13, 12, 0)});
        // The project's total is set to match the entry: 08:00 to 12:00 is 240 minutes, less 30 of
        // pause gives 210. The tests compare this total again after the write.
        exec(QStringLiteral("update projects set minutesneeded = 210 where project_nr = ?"), {kAlpha});
        // The running entry is kept outside the fixture, so it is emptied before a test as well as
        // after it.
        KLClearRunningEntry();
    }
    void TearDown() override
    {
        KLClearRunningEntry();
        TimeEntryDialogsDbTest::TearDown();
    }

    // Builds the input as read from the stored row. The write is refused when the row has changed
    // since, so a test that alters the row decides by the order of its calls whether the input is
    // stale. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    TKLSplitInput atTen(const QString &key)
    {
        TKLSplitEntry e;
        EXPECT_TRUE(KLReadSplitEntry(key, e));
        TKLSplitInput in;
        in.from = e.from;
        in.till = e.till;
        in.pause = e.pause;
        in.now = Now();
        in.mode = klsmTime;
        // Counted in minutes from midnight: 600 is 10:00, which cuts the entry of SetUp into two
        // parts of 120 minutes.
        in.splitMinuteOfDay = 10 * 60;
        in.pauseMode = klspShared;
        return in;
    }
};

// Each part is 120 minutes long and takes 15 of the 30 minutes of pause, which leaves 105. Twice
// 105 is the 210 from before, so the project's total must not move.
TEST_F(TimestampSplitWriteDb, ASharedPauseGivesBothHalvesTheirShareAndTheSecondCopiesTheTexts)
{
    QString second;
    EXPECT_EQ(KLWriteTimestampSplit(kSplitEntry, atTen(kSplitEntry), {}, second), QString());
    // Stops here if there is no key, because every read of part 2 below looks the row up by it.
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(shape(kSplitEntry), QStringLiteral("13.03. 08:00-13.03. 10:00 p15 m105 s0"));
    EXPECT_EQ(shape(second), QStringLiteral("13.03. 10:00-13.03. 12:00 p15 m105 s0"));
    EXPECT_EQ(cell(QStringLiteral("comment"), second), QStringLiteral("Workshop"));
    EXPECT_EQ(cell(QStringLiteral("location"), second), QStringLiteral("Köln"));
    // Keys are compared in upper case, so the letter case in which a server returns them does not
    // matter.
    EXPECT_EQ(cell(QStringLiteral("project_nr"), second).toUpper(), kAlpha);
    EXPECT_EQ(projectMinutes(kAlpha), 210);   // the same minutes, now in two rows
}

TEST_F(TimestampSplitWriteDb, AnInvoicedEntryKeepsItsStateAndBothPartsStayOnTheInvoiceItem)
{
    exec(QStringLiteral("update times set state = 2, invoiceitem_nr = ? where times_nr = ?"),
         {kInvoiceItem, kSplitEntry});
    QString second;
    // boxes unseen: the stored state is kept
    EXPECT_EQ(KLWriteTimestampSplit(kSplitEntry, atTen(kSplitEntry), {}, second), QString());
    EXPECT_EQ(cell(QStringLiteral("state"), second), QStringLiteral("2"));
    EXPECT_EQ(cell(QStringLiteral("state"), kSplitEntry), QStringLiteral("2"));
    // The insert of part 2 has to carry the item's key over, or the second half of the time would
    // no longer be tied to the invoice item.
    EXPECT_EQ(cell(QStringLiteral("invoiceitem_nr"), second).toUpper(), kInvoiceItem);
}

TEST_F(TimestampSplitWriteDb, TheBillingBoxesSetEachPartsState)
{
    QString second;
    // The first value belongs to the existing row, the second to the new one. They differ, so
    // swapped parts would show, and the 1 cannot come from the stored state, which is 0.
    EXPECT_EQ(KLWriteTimestampSplit(kSplitEntry, atTen(kSplitEntry), {0, 1}, second), QString());
    EXPECT_EQ(cell(QStringLiteral("state"), kSplitEntry), QStringLiteral("0"));
    EXPECT_EQ(cell(QStringLiteral("state"), second), QStringLiteral("1"));
}

// Throws at this one point and lets all others pass. The name is compared by content, as equal
// literals need not share an address.
void failAtTheInsert(const char *point)
{
    if (std::strcmp(point, "timestampsplit.insert") == 0)
        throw std::runtime_error("Verbindung unterbrochen");
}

// Comparing all entries, not just the split one, shows both that part 1 was not left shortened and
// that no second row stayed behind.
TEST_F(TimestampSplitWriteDb, AFailingInsertOfPartTwoLeavesTheEntryAsItWas)
{
    const QString before = allEntries();
    KLSetFaultHandler(&failAtTheInsert);
    QString second;
    const QString error = KLWriteTimestampSplit(kSplitEntry, atTen(kSplitEntry), {}, second);
    // Taken off before the checks, so that neither they nor later tests run with it. The line is
    // reached because the write turns the exception into its return text.
    KLSetFaultHandler(nullptr);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Der Zeitstempel konnte nicht gesplittet werden."))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("Verbindung unterbrochen"))) << error.toStdString();
    EXPECT_TRUE(second.isEmpty());
    EXPECT_EQ(allEntries(), before);
    EXPECT_EQ(projectMinutes(kAlpha), 210);
}

TEST_F(TimestampSplitWriteDb, RefusedSplitsChangeNothing)
{
    struct Case {
        const char *name;
        // Brings the database or the rights into the state that must be refused. The lambdas
        // capture the fixture to reach exec and grant.
        std::function<void()> arrange;
        QString text;
    };
    const std::vector<Case> cases{
        {"archived",
         [this] {
             exec(QStringLiteral("update times set bookingarchive_nr = ? where times_nr = ?"),
                  {QStringLiteral("{76000000-0000-4000-8000-000000000001}"), kSplitEntry});
         },
         QStringLiteral("Dieser Datensatz wurde bereits in einem Buchungsarchiv festgeschrieben und kann nicht mehr "
                        "geändert werden.")},
        {"another user's",
         [this] { exec(QStringLiteral("update times set user_nr = ? where times_nr = ?"), {kBernd, kSplitEntry}); },
         QStringLiteral("Sie können nur eigene Zeitstempel splitten.")},
        {"without the edit right", [this] { grant({}); },
         QStringLiteral("Sie haben nicht das Recht Zeitstempel zu bearbeiten.")},
    };
    for (const Case &c : cases) {
        // Takes back what the case before did. Otherwise the archive key of the first case would
        // still be set in the second, and Bernd would still own the entry in the third, and the
        // wrong refusal could answer.
        exec(QStringLiteral("update times set user_nr = ?, bookingarchive_nr = null where times_nr = ?"),
             {kAnna, kSplitEntry});
        grant({KLRightEditTimestamp});
        // Read before the case is arranged, as by a dialog opened while the split was still
        // allowed. The snapshot is taken after it, so the arranged change itself does not count as
        // a difference.
        const TKLSplitInput in = atTen(kSplitEntry);
        c.arrange();
        const QString before = allEntries();
        QString second;
        EXPECT_EQ(KLWriteTimestampSplit(kSplitEntry, in, {}, second), c.text) << c.name;
        EXPECT_EQ(allEntries(), before) << c.name;
    }
}

TEST_F(TimestampSplitWriteDb, AnEntryChangedSinceTheDialogReadItIsNotCut)
{
    const TKLSplitInput in = atTen(kSplitEntry);
    // The end moves from 12:00 to 09:30 after the input was read, so the cut at 10:00 would now
    // lie behind the end of the entry.
    exec(QStringLiteral("update times set tilltime = ? where times_nr = ?"), {localAt(2024, 3, 13, 9, 30), kSplitEntry});
    const QString before = allEntries();
    QString second;
    EXPECT_FALSE(KLWriteTimestampSplit(kSplitEntry, in, {}, second).isEmpty());
    EXPECT_EQ(allEntries(), before);
}

TEST_F(TimestampSplitWriteDb, TheRunningEntrySplitsIntoAClosedPartAndANewRunningEntry)
{
    const QString running = entry(51);
    exec(QStringLiteral("insert into times (times_nr, user_nr, project_nr, itemdate, fromtime, tilltime, "
                        "minutesneeded, minutespause, comment, state, manualentry, lastchange) "
                        "values (?, ?, ?, ?, ?, null, 0, 0, 'läuft', 0, 0, :utcnow)"),
         {running, kAnna, kAlpha, localAt(2024, 3, 14), localAt(2024, 3, 14, 8, 0)});
    // Makes the inserted row the running entry; the write must replace this key with that of part
    // 2.
    KLRunningEntry().ActiveTimes_nr = running;
    TKLSplitInput in = atTen(running);
    // atTen would cut at the very minute the clock shows. 540 is 09:00, which leaves an hour on
    // both sides of the cut.
    in.splitMinuteOfDay = 9 * 60;   // the clock shows 10:00
    QString second;
    EXPECT_EQ(KLWriteTimestampSplit(running, in, {}, second), QString());
    EXPECT_EQ(shape(running), QStringLiteral("14.03. 08:00-14.03. 09:00 p0 m60 s0"));
    EXPECT_EQ(shape(second), QStringLiteral("14.03. 09:00-läuft p0 m0 s0"));
    EXPECT_EQ(KLRunningEntry().ActiveTimes_nr, second);
    // 210 from SetUp plus the 60 minutes of the closed part; the new running part still counts 0.
    EXPECT_EQ(projectMinutes(kAlpha), 270);   // the closed hour is booked now
}

} // namespace
} // namespace kl::test
