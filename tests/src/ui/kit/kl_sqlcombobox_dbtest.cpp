// The SQL combo box's reading of its result on every test server: the rows'
// texts as the data holds them, keys, images, the later of two rows with one
// key, the key located without regard to case and values bound to the query.
#include "kl_sqlcombobox.h"

#include "kl_testmaindb.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

QString sqlComboKey(int i) { return QStringLiteral("{0000000A-0000-4000-8000-%1}").arg(i, 12, 10, QLatin1Char('0')); }

class SQLComboDbTest : public test::MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        createTable(QStringLiteral("pricegroups"),
                    {QStringLiteral("pricegroup_nr varchar(38) not null primary key"), QStringLiteral("pos integer"),
                     QStringLiteral("name varchar(80)"), QStringLiteral("icon integer")});
        const char *names[] = {"Müller & Söhne", "A##B", "Zweite"};
        for (int i = 0; i < 3; ++i)
            exec(QStringLiteral("insert into pricegroups (pricegroup_nr, pos, name, icon) values (?, ?, ?, ?)"),
                 {sqlComboKey(i + 1), i + 1, QString::fromUtf8(names[i]), 20 + i});
    }

    QList<TGUIDRec> read(const QString &sql, const TKLSQLComboFill &fill, const QString &guid = QString(),
                         int *matched = nullptr, const TKLBoundValues &values = {})
    {
        auto query = KLDBOpenSQLParams(sql, values);
        return KLSQLComboReadEntries(*query, QStringLiteral("name"), QStringLiteral("pricegroup_nr"), fill, {}, guid,
                                     matched);
    }
};

} // namespace

TEST_F(SQLComboDbTest, RowsAreListedWithTheirTextsKeysAndImages)
{
    int matched = -2;
    const QList<TGUIDRec> entries =
        read(QStringLiteral("select pricegroup_nr, name, icon from pricegroups order by pos"),
             {QStringLiteral("< keine >"), QString(), 5, true, -1}, sqlComboKey(2), &matched);
    EXPECT_EQ(entries, (QList<TGUIDRec>{{QStringLiteral("< keine >"), QString(), 5},
                                        {QString::fromUtf8("Müller & Söhne"), sqlComboKey(1), 20},
                                        {QStringLiteral("A##B"), sqlComboKey(2), 21},
                                        {QStringLiteral("Zweite"), sqlComboKey(3), 22}}));
    EXPECT_EQ(matched, 2);
}

TEST_F(SQLComboDbTest, WithoutIconColumnRowsAreNumberedFromTheOffset)
{
    const QList<TGUIDRec> entries = read(QStringLiteral("select pricegroup_nr, name from pricegroups order by pos"),
                                         {QString(), QString(), -1, true, 9});
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries.at(0).ImageIndex, 10);
    EXPECT_EQ(entries.at(2).ImageIndex, 12);
}

TEST_F(SQLComboDbTest, TwoRowsWithOneKeyMatchTheLater)
{
    int matched = -2;
    const QList<TGUIDRec> entries =
        read(QStringLiteral("select pricegroup_nr, name, pos from pricegroups union all "
                            "select pricegroup_nr, 'Doppel', 9 from pricegroups where pos = 1 order by 3"),
             {}, sqlComboKey(1), &matched);
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(matched, 3);
    EXPECT_EQ(KLSQLComboIndexOfKey(entries, sqlComboKey(1)), 3);
}

TEST_F(SQLComboDbTest, KeysAreLocatedWithoutRegardToCaseAndValuesAreBound)
{
    auto query = KLDBOpenSQLParams(QStringLiteral("select pricegroup_nr, name from pricegroups where name <> :skip "
                                                  "order by pos"),
                                   {{QStringLiteral("skip"), QString::fromUtf8("Müller & Söhne")}});
    ASSERT_EQ(query->RecordCount(), 2);
    const QString lower = sqlComboKey(3).toLower();
    EXPECT_TRUE(KLSQLComboLocateKey(*query, QStringLiteral("pricegroup_nr"), lower));
    EXPECT_EQ(query->FieldByName(QStringLiteral("name")).AsString(), QStringLiteral("Zweite"));
    EXPECT_FALSE(KLSQLComboLocateKey(*query, QStringLiteral("pricegroup_nr"), sqlComboKey(1)));
}

TEST_F(SQLComboDbTest, AMissingColumnRaises)
{
    auto query = KLDBOpenSQL(QStringLiteral("select pricegroup_nr from pricegroups"));
    EXPECT_ANY_THROW(KLSQLComboReadEntries(*query, QStringLiteral("name"), QStringLiteral("pricegroup_nr"), {}, {},
                                           QString(), nullptr));
}

// Open tells whether the list was filled; an appended entry carries its key
// and is chosen without an event.
TEST_F(SQLComboDbTest, OpenAnswersTheFillAndAnAppendedEntryIsKeyed)
{
    TqvKLSQLComboBox combo;
    combo.SetDisplayFieldname(QStringLiteral("name"));
    combo.SetKeyFieldname(QStringLiteral("pricegroup_nr"));
    EXPECT_FALSE(combo.Open());   // no SQL text yet
    EXPECT_TRUE(combo.Open(QStringLiteral("select pricegroup_nr, name from pricegroups where pos < 3 order by pos")));
    EXPECT_EQ(combo.count(), 2);

    int changes = 0;
    QObject::connect(&combo, &TqvKLSQLComboBoxCustom::OnChange, [&changes] { ++changes; });
    const int index = combo.AddEntry({QStringLiteral("Zweite (alt)"), sqlComboKey(3), -1});
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(combo.HasGUID_Nr(sqlComboKey(3)));
    EXPECT_EQ(combo.itemText(2), QStringLiteral("Zweite (alt)"));
    EXPECT_EQ(changes, 0);
    // Picking it keys the combo like any entry.
    combo.setCurrentIndex(2);
    EXPECT_EQ(combo.GUID_Nr(), sqlComboKey(3));
    EXPECT_EQ(changes, 1);
}
