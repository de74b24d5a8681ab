/*
 * Checks the small helpers that list reports are assembled from: turning rows of a model into a
 * data set through one callback per field, converting a stored group colour and writing a variable
 * reference.
 */
#include "kl_listreportparts.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kl;

TEST(ListReportParts, ModelRowsNumberTheRowsAndCarryTheGroupFields)
{
    const std::vector<int> groups{4, 4, 7};
    const QStringList keys{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    // The callbacks capture groups and keys by reference, so both must outlive the set.
    const auto set = ReportModelRows(
        groups.size(), {{QStringLiteral("PRINT_GROUP"), QMetaType::Int, [&](size_t i) { return QVariant(groups[i]); }},
                        {QStringLiteral("PRINT_KEY"), QMetaType::QString,
                         [&](size_t i) { return QVariant(keys[int(i)]); }}});
    ASSERT_TRUE(set);
    EXPECT_EQ(set->Name(), QStringLiteral("sqlquery"));
    EXPECT_EQ(set->FieldNames(),
              (QStringList{QStringLiteral("PRINT_ROW"), QStringLiteral("PRINT_GROUP"), QStringLiteral("PRINT_KEY")}));
    ASSERT_EQ(set->RecordCount(), 3);
    // Record numbers start at 0: 2 is the third row, with group 7 and key c, and PRINT_ROW carries
    // the same number.
    set->SetRecNo(2);
    TVariant row, group, key;
    ASSERT_TRUE(set->Value(QStringLiteral("PRINT_ROW"), row));
    // Field names are found regardless of case.
    ASSERT_TRUE(set->Value(QStringLiteral("print_group"), group));
    ASSERT_TRUE(set->Value(QStringLiteral("PRINT_KEY"), key));
    EXPECT_EQ(row.toInt(), 2);
    EXPECT_EQ(group.toInt(), 7);
    EXPECT_EQ(key.toString(), QStringLiteral("c"));
}

TEST(ListReportParts, GroupFillReadsTheStoredColourOrIsLightGrey)
{
    // 0 stands for no colour, not for black.
    EXPECT_EQ(ReportGroupFill(0), QColor(0xF9, 0xF9, 0xF9));
    // stored with red in the low byte
    EXPECT_EQ(ReportGroupFill(0x0000FF), QColor(0xFF, 0, 0));
    // Low byte 0x30 is red, 0x20 green, 0x10 blue.
    EXPECT_EQ(ReportGroupFill(0x102030), QColor(0x30, 0x20, 0x10));
}

TEST(ListReportParts, VariableTextIsTheNameInBrackets)
{
    EXPECT_EQ(ReportVariableText(QStringLiteral("TDRow1")), QStringLiteral("[TDRow1]"));
}
