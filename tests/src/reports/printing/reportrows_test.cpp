// Rows held in memory: their active order (stable, texts without regard to
// case, empty values first), the value of a row's column, and the kinds of
// the values a report reads from them as a data set.
#include "kl_reportrows.h"

#include "kl_exceptions.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Rows of (name, number, when, added), `added` counting the rows as they came.
TKLExportRows orderRows()
{
    TKLExportRows rows;
    rows.AddField(QStringLiteral("name"), QMetaType::QString);
    rows.AddField(QStringLiteral("number"), QMetaType::Double);
    rows.AddField(QStringLiteral("when"), QMetaType::QDateTime);
    rows.AddField(QStringLiteral("added"), QMetaType::Int);
    const QDate day(2026, 3, 9);
    rows.AddRow({QStringLiteral("b"), 2.5, QDateTime(day, QTime(12, 30)), 0});
    rows.AddRow({QStringLiteral("A"), -1.0, QDateTime(day, QTime(8, 0)), 1});
    rows.AddRow({QVariant(), 2.5, QVariant(), 2});
    rows.AddRow({QStringLiteral("a"), 10.0, QDateTime(day, QTime(12, 0)), 3});
    rows.AddRow({QStringLiteral("C"), 2.5, QDateTime(day.addDays(-1), QTime(23, 0)), 4});
    return rows;
}

TEST(ExportRowsOrder, ActiveIndexSortsStablyTextsWithoutCaseEmptyFirst)
{
    struct Case {
        const char *field;
        std::vector<int> order;   // `added` of the rows in the new order
    };
    const Case cases[] = {
        {"NAME", {2, 1, 3, 0, 4}},     // "A" before "a": the order they came in
        {"number", {1, 0, 2, 4, 3}},   // 2.5 three times, kept in their order
        {"When", {2, 4, 1, 3, 0}},
    };
    for (const Case &c : cases) {
        TKLExportRows rows = orderRows();
        rows.Next();
        rows.SetActiveIndex(QString::fromLatin1(c.field));
        const int added = rows.FindField(QStringLiteral("added"));
        std::vector<int> order;
        for (int r = 0; r < rows.RecordCount(); ++r)
            order.push_back(rows.At(r, added).toInt());
        EXPECT_EQ(order, c.order) << c.field;
        EXPECT_EQ(rows.AsInteger(added), c.order.front()) << c.field;   // the cursor is back on the first row
    }
}

TEST(ExportRowsOrder, OutsideTheRowsAtIsNullAndAnUnknownIndexRaises)
{
    TKLExportRows rows = orderRows();
    for (auto [row, column] : {std::pair{-1, 0}, std::pair{5, 0}, std::pair{0, -1}, std::pair{0, 4}})
        EXPECT_FALSE(rows.At(row, column).isValid()) << row << "," << column;
    EXPECT_TRUE(rows.At(2, 0).isNull());
    EXPECT_EQ(rows.At(1, 0).toString(), QStringLiteral("A"));
    EXPECT_THROW(rows.SetActiveIndex(QStringLiteral("missing")), Exception);
}

TEST(ReportRowsDataSet, ValuesKeepTheirKindAndNullReadsEmpty)
{
    auto rows = std::make_shared<TKLExportRows>();
    struct Case {
        const char *field;
        QMetaType::Type type;
        QVariant value;
        TVariant expected;
    };
    const QDateTime when(QDate(2026, 3, 9), QTime(8, 0));
    const Case cases[] = {
        {"text", QMetaType::QString, QStringLiteral("Pause"), TVariant::fromUnicodeString(QStringLiteral("Pause"))},
        {"whole", QMetaType::Int, 1, TVariant::fromInteger(1)},
        {"big", QMetaType::LongLong, qint64(1) << 40, TVariant::fromInt64(qint64(1) << 40)},
        {"hours", QMetaType::Double, 0.5, TVariant::fromDouble(0.5)},
        {"flag", QMetaType::Bool, true, TVariant::fromBoolean(true)},
        {"moment", QMetaType::QDateTime, when, TVariant::fromDateTime(TDateTime::fromQDateTime(when))},
        {"day", QMetaType::QDate, when.date(), TVariant::fromDateTime(TDateTime::fromQDate(when.date()))},
        {"none", QMetaType::QString, QVariant(), TVariant()},
    };
    QVariantList values;
    for (const Case &c : cases) {
        rows->AddField(QString::fromLatin1(c.field), c.type);
        values << c.value;
    }
    rows->AddRow(values);
    TKLReportRowsDataSet set(QStringLiteral("sqlquery"), rows);
    ASSERT_EQ(set.RecordCount(), 1);
    EXPECT_EQ(set.FieldNames().size(), int(std::size(cases)));
    for (const Case &c : cases) {
        TVariant value;
        ASSERT_TRUE(set.Value(QString::fromLatin1(c.field).toUpper(), value)) << c.field;
        EXPECT_EQ(value.kind(), c.expected.kind()) << c.field;
        EXPECT_TRUE(value == c.expected) << c.field;
    }
    TVariant value;
    EXPECT_FALSE(set.Value(QStringLiteral("missing"), value));
    set.Next();   // past the last row: empty
    ASSERT_TRUE(set.Value(QStringLiteral("text"), value));
    EXPECT_TRUE(value.isEmpty());
    EXPECT_EQ(KLReportDataSetOfRows(rows)->Name(), QStringLiteral("sqlquery"));
}

} // namespace
