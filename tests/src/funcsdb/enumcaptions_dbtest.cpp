// The booking-archive caption on every test server: the live archive's name
// with its period, nothing for cancelled or missing archives, and the database
// error box for a failing read.

#include "enumcaptions.h"

#include "kl_testmaindb.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kl;

namespace enumcaptions_dbtest {

// Stores a closed, a cancelled and an open-ended booking archive and checks the caption built from
// name and period. The rows come from createArchives, which a test has to call itself, because the
// second test depends on the table not being there. In that test an unusable key must give an
// empty text without a message, while a valid key must fail with one message and an exception.
const QString kSpring = QStringLiteral("{6A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D}");
const QString kCancelled = QStringLiteral("{7B2C3D4E-5F60-4B7C-9D8E-0F1A2B3C4D5E}");
const QString kOpenEnd = QStringLiteral("{8C3D4E5F-6071-4C8D-8E9F-1A2B3C4D5E6F}");
const QString kMissing = QStringLiteral("{9D4E5F60-7182-4D9E-9FA0-2B3C4D5E6F70}");

class BookingArchiveTextDbTest : public test::MainDbTest {
protected:
    void createArchives()
    {
        createTable(QStringLiteral("bookingarchives"),
                    {QStringLiteral("bookingarchive_nr varchar(38)"), QStringLiteral("archivename varchar(100)"),
                     QStringLiteral("date_from DT"), QStringLiteral("date_till DT"), QStringLiteral("storniert DT")});
        const QString insert = QStringLiteral(
            "insert into bookingarchives (bookingarchive_nr, archivename, date_from, date_till, storniert) "
            "values (?, ?, ?, ?, ?)");
        // A variant without a value, bound as NULL for dates that are not set.
        const QVariant none;
        exec(insert, {kSpring, QStringLiteral("Frühjahr 2026"), QDateTime(QDate(2026, 3, 1), QTime(0, 0)),
                      QDateTime(QDate(2026, 5, 31), QTime(0, 0)), none});
        // Name and period are complete, so the storniert date is the sole reason for this archive
        // to give an empty caption.
        exec(insert, {kCancelled, QStringLiteral("Storniert"), QDateTime(QDate(2026, 1, 1), QTime(0, 0)),
                      QDateTime(QDate(2026, 1, 31), QTime(0, 0)), QDateTime(QDate(2026, 2, 2), QTime(10, 0))});
        // The first none is the missing end of the period, the second marks the archive as not
        // cancelled.
        exec(insert, {kOpenEnd, QStringLiteral("Laufend"), QDateTime(QDate(2026, 6, 1), QTime(0, 0)), none, none});
    }
};

TEST_F(BookingArchiveTextDbTest, LiveArchivesOnly)
{
    createArchives();
    struct Case {
        QString key;
        const char *expected;
    };
    // A missing end date keeps the dash, as in "(01.06.2026-)". Cancelled, unknown and empty keys
    // share the same empty answer.
    const Case cases[] = {
        {kSpring, "Frühjahr 2026 (01.03.2026-31.05.2026)"},
        {kOpenEnd, "Laufend (01.06.2026-)"},
        {kCancelled, ""},
        {kMissing, ""},
        {QString(), ""},
    };
    // toStdString gives UTF-8, so this source must stay UTF-8 for the ü in "Frühjahr" to match.
    for (const Case &c : cases)
        EXPECT_EQ(KLGetBookingarchiveText(c.key).toStdString(), c.expected) << c.key.toStdString();
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(BookingArchiveTextDbTest, FailingReadShowsTheBoxAndRaises)
{
    // No archive table: any read fails, so keys that give an empty text
    // without a box never reached the database.
    for (const QString &key : {QString(), QStringLiteral("{11111111-1111-1111-1111-111111111111}"),
                               QStringLiteral("x' or '1'='1"), QStringLiteral("{1234}")})
        EXPECT_EQ(KLGetBookingarchiveText(key).toStdString(), "") << key.toStdString();
    EXPECT_TRUE(notifier->messages.isEmpty());

    // The same missing table now matters, as this key is valid and the read is carried out.
    EXPECT_THROW(KLGetBookingarchiveText(kSpring), std::exception);
    // Exactly one box is expected for one failure. The ASSERT also guards the access to the first
    // element below.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Datenbankfehler"));
}

} // namespace enumcaptions_dbtest
