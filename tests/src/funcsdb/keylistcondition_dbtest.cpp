// The key-list condition on every server with more keys than one IN list of
// Firebird takes (1,500): every listed key is found, no other.
#include "uservisibility.h"

#include "kl_testmaindb.h"
#include "kladquery.h"
#include "kltransaction.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

QString rowKey(int n)
{
    return QStringLiteral("{0D000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

class KeyListConditionDbTest : public test::MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        createTable(QStringLiteral("keyrows"),
                    {QStringLiteral("keyrow_nr varchar(38) not null primary key"), QStringLiteral("n integer")});
        QList<QVariantList> rows;
        for (int n = 0; n < kRows; ++n)
            rows.append({rowKey(n), n});
        TKLTransaction transaction(*main);
        execRepeated(QStringLiteral("insert into keyrows (keyrow_nr, n) values (?, ?)"), rows);
        transaction.commit();
    }

    static constexpr int kRows = 2100;
};

} // namespace

TEST_F(KeyListConditionDbTest, TwoThousandKeysFindTheirRowsOnEveryServer)
{
    // Every row but those whose number ends in 0 or 5 up to 499: 2,000 keys.
    QStringList keys;
    QList<int> expected;
    for (int n = kRows - 1; n >= 0; --n) {
        if (n < 500 && n % 5 == 0)
            continue;
        keys << rowKey(n);
        expected.prepend(n);
    }
    ASSERT_EQ(keys.size(), 2000);
    const TKLSQLCondition c = KLKeyListCondition(QStringLiteral("keyrow_nr"), keys, QStringLiteral("rk"));
    auto q = KLDBOpenSQLParams(QStringLiteral("select n from keyrows where %1 order by n").arg(c.condition), c.params,
                               false, main);
    QList<int> found;
    for (q->First(); !q->Eof(); q->Next())
        found << q->Fields(0).AsInteger();
    EXPECT_EQ(found.size(), 2000);
    EXPECT_EQ(found, expected);
}
