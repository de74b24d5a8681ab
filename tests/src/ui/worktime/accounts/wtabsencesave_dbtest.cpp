// The absence dialog's statements on every test server: the list of types it
// offers, the save of a stored block whose range or type changed, which
// rewrites the block's days and gives the days it no longer holds back, and
// which keys and rights open a block's dialog.

#include "wtabsence_dbfixture.h"

#include "datefunc.h"
#include "guidkeys.h"
#include "wtdefaultdata.h"
#include "wtentrywidgets.h"
#include "wtobjects.h"

#include <algorithm>

namespace kl::test {

namespace {

class WTAbsenceSaveDb : public WTAbsencesDb {
protected:
    // The block read back with the values the dialog's controls give it:
    // every date as a day.
    void readAsTheDialog(TWTObjectAbsenceblockDB &block, const QString &key)
    {
        ASSERT_EQ(block.ReadFromDB(key), 0);
        block.TakeSnapshot();
        TWTAbsenceblockData &f = block.fields;
        f.date_from = DateOf(f.date_from);
        f.date_till = DateOf(f.date_till);
        f.date_substitute_from = DateOf(f.date_substitute_from);
        f.date_substitute_till = DateOf(f.date_substitute_till);
        f.date_approved = DateOf(f.date_approved);
    }
};

TEST_F(WTAbsenceSaveDb, TheTypeListHoldsTheLiveActiveTypesByNameWithoutThePlaceholder)
{
    exec(QStringLiteral("update absencetypes set active = 0 where absencetype_nr = ?"), {kWTKrank});
    QStringList names, keys;
    const auto q = KLDBOpenSQL(WTAbsenceTypeChoiceSQL(), false, main);
    for (q->First(); !q->Eof(); q->Next()) {
        names << q->FieldByName(QStringLiteral("absencetypename")).AsString();
        keys << q->FieldByName(QStringLiteral("absencetype_nr")).AsString().toUpper();
    }
    EXPECT_TRUE(keys.contains(kWTUrlaub)) << keys.join(u' ').toStdString();
    EXPECT_FALSE(keys.contains(kWTKrank));
    EXPECT_FALSE(keys.contains(QString::fromUtf16(kWTEmptyKey)));
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(names, sorted);
}

TEST_F(WTAbsenceSaveDb, AStoredBlockShortenedOrGivenAnotherTypeRewritesItsDaysAndTheAccount)
{
    TWTObjectAbsenceblockDB block(main);
    TWTAbsenceblockData &f = block.fields;
    f.absenceblock_nr = NewGuidString();
    f.user_nr = kE;
    f.creator_nr = kE;
    f.absencetype_nr = kWTUrlaub;
    f.date_from = wtDay(2, 16);
    f.date_till = wtDay(2, 18);
    f.days = 3;
    block.UnmodifiedData.clear();
    ASSERT_TRUE(SaveWTAbsenceBlock(nullptr, block));
    const QString key = f.absenceblock_nr;
    ASSERT_EQ(daysOfMonth(liveDays()), (std::vector<int>{16, 17, 18}));
    EXPECT_DOUBLE_EQ(daysLeft(kAccountE2026), 27.0);

    // shortened by a day
    TWTObjectAbsenceblockDB stored(main);
    readAsTheDialog(stored, key);
    stored.fields.date_till = wtDay(2, 17);
    stored.fields.days = 2;
    ASSERT_TRUE(SaveWTAbsenceBlock(nullptr, stored));
    EXPECT_EQ(daysOfMonth(liveDays()), (std::vector<int>{16, 17}));
    EXPECT_DOUBLE_EQ(daysLeft(kAccountE2026), 28.0);

    // sick instead of vacation: the account gets its days back
    TWTObjectAbsenceblockDB sick(main);
    readAsTheDialog(sick, key);
    sick.fields.absencetype_nr = kWTKrank;
    ASSERT_TRUE(SaveWTAbsenceBlock(nullptr, sick));
    const std::vector<TWTTestAbsenceDay> days = liveDays();
    ASSERT_EQ(daysOfMonth(days), (std::vector<int>{16, 17}));
    for (const TWTTestAbsenceDay &day : days) {
        EXPECT_EQ(day.absencetype_nr.toUpper(), kWTKrank);
        EXPECT_EQ(day.absenceblock_nr, key);
    }
    EXPECT_DOUBLE_EQ(daysLeft(kAccountE2026), 30.0);
}

using WTAbsenceDialogDb = WTAbsencesDb;

TEST_F(WTAbsenceDialogDb, ARecordDialogOpensOnlyWithTheViewRightAndAKeyThatIsAGuid)
{
    const QString key = QStringLiteral("{E9000000-0000-4000-8000-000000000001}");
    const struct {
        const char *what;
        bool granted;
        QString key;
        bool opens;
    } cases[] = {
        {"right and key", true, key, true},
        {"key in lower case", true, key.toLower(), true},
        {"no right", false, key, false},
        {"no key", true, QString(), false},
        {"blanks", true, QStringLiteral("   "), false},
        {"not a key", true, QStringLiteral("x' or '1'='1"), false},
        {"a key with more", true, key + QStringLiteral(" or 1=1"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.granted)
            grant({kWTRightViewAbsence});
        else
            grant({});
        EXPECT_EQ(WTMayOpenRecord(kWTRightViewAbsence, c.key), c.opens);
    }
}

} // namespace

} // namespace kl::test
