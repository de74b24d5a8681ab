// A comment with long tables reads completely: every row and cell in its
// place, the tables exactly as long as their rows, the text between and after
// them outside; the same from a text column. (How the read grows with the
// rows is measured by bench/desktop/rtftable_bench.cpp.)
#include "kl_rtf.h"
#include "rtftestdoc.h"

#include "kl_qstringprint.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

using namespace kl;
using kl::test::outline;

namespace {

// Two tables ("A" with `first` rows, "B" with `second`) of two columns, a
// paragraph between them and one after.
QByteArray twoTables(int first, int second)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252 Vor der Tabelle\\par\n";
    const auto table = [&rtf](const char *name, int rows) {
        for (int r = 1; r <= rows; ++r)
            rtf += "\\trowd\\cellx1500\\cellx4500\\pard\\intbl " + QByteArray(name) + QByteArray::number(r)
                   + "\\cell \\'c4nderung " + QByteArray::number(r) + "\\cell\\row\n";
    };
    table("A", first);
    rtf += "\\pard Zwischen den Tabellen\\par\n";
    table("B", second);
    rtf += "\\pard Nach der Tabelle\\par}";
    return rtf;
}

// The expected outline of twoTables.
QStringList twoTablesOutline(int first, int second)
{
    QStringList lines{QStringLiteral("Vor der Tabelle")};
    const auto table = [&lines](const QString &name, int rows) {
        lines << QStringLiteral("table %1x2").arg(rows);
        for (int r = 1; r <= rows; ++r)
            lines << QStringLiteral("| %1%2 | Änderung %2 |").arg(name).arg(r);
    };
    table(QStringLiteral("A"), first);
    lines << QStringLiteral("Zwischen den Tabellen");
    table(QStringLiteral("B"), second);
    lines << QStringLiteral("Nach der Tabelle");
    return lines;
}

struct LargeTableCase {
    const char *name;
    int first;
    int second;
};

void PrintTo(const LargeTableCase &c, std::ostream *os) { *os << c.name; }


class RtfLargeTable : public ::testing::TestWithParam<LargeTableCase> {};

TEST_P(RtfLargeTable, ReadsEveryRowIntoATableOfExactlyItsRows)
{
    const LargeTableCase &c = GetParam();
    const QByteArray rtf = twoTables(c.first, c.second);
    QTextDocument doc;
    QString warning;
    ASSERT_TRUE(KLRtfRead(rtf, doc, &warning)) << warning.toStdString();
    EXPECT_TRUE(warning.isEmpty()) << warning.toStdString();
    const QStringList expected = twoTablesOutline(c.first, c.second);
    EXPECT_EQ(outline(doc), expected);
    QTextDocument fromText;
    ASSERT_TRUE(KLRtfRead(QString::fromLatin1(rtf), fromText));
    EXPECT_EQ(outline(fromText), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RtfLargeTable,
                         ::testing::Values(LargeTableCase{"OneRowEach", 1, 1}, LargeTableCase{"ThreeAndFive", 3, 5},
                                           LargeTableCase{"JustAboveABatch", 1025, 17},
                                           LargeTableCase{"FourThousandRows", 4000, 1500}),
                         [](const ::testing::TestParamInfo<LargeTableCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(RtfLargeTable, ATableThatEndsTheTextHasNoRowBeyondItsLast)
{
    QTextDocument doc;
    QByteArray rtf = "{\\rtf1 Vor\\par\n";
    for (int r = 1; r <= 300; ++r)
        rtf += "\\trowd\\cellx1000\\pard\\intbl Z" + QByteArray::number(r) + "\\cell\\row\n";
    rtf += "}";
    ASSERT_TRUE(KLRtfRead(rtf, doc));
    QTextTable *table = nullptr;
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it)
        if (auto *t = qobject_cast<QTextTable *>(it.currentFrame()))
            table = t;
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 300);
    EXPECT_EQ(table->cellAt(299, 0).firstCursorPosition().block().text(), QStringLiteral("Z300"));
    // Writing it again gives the same table.
    QTextDocument back;
    ASSERT_TRUE(KLRtfRead(KLRtfWrite(doc), back));
    EXPECT_EQ(outline(back), outline(doc));
}

// The text of a text column goes into the document in one step, as the read
// of RTF bytes does: the views of the document take it in once, not after
// every paragraph and row.
TEST(RtfLargeTable, AReadFromATextColumnChangesTheDocumentInOneStep)
{
    const QByteArray rtf = twoTables(40, 3);
    QTextDocument bytesDoc;
    QTextDocument textDoc;
    int bytesChanges = 0;
    int textChanges = 0;
    QObject::connect(&bytesDoc, &QTextDocument::contentsChanged, [&bytesChanges] { ++bytesChanges; });
    QObject::connect(&textDoc, &QTextDocument::contentsChanged, [&textChanges] { ++textChanges; });
    ASSERT_TRUE(KLRtfRead(rtf, bytesDoc));
    ASSERT_TRUE(KLRtfRead(QString::fromLatin1(rtf), textDoc));
    EXPECT_LE(bytesChanges, 2);   // the clear and the read
    EXPECT_EQ(textChanges, bytesChanges);
}

} // namespace
