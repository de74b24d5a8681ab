#include "kl_datalistrules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;

namespace {
int signOf(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}
} // namespace

// Digit runs compare by value, other runs by text; the first difference decides.
TEST(NaturalCompareText, OrdersByChunks)
{
    const struct {
        const char *x, *y;
        int sign;
    } cases[] = {
        {"a9c", "a10b", -1},
        {"a10b", "a9c", 1},
        {"Datei 2", "Datei 10", -1},
        {"abc", "abc1", 0},           // one text ends at a chunk boundary: equal
        {"abc1", "abc", 0},
        {"abc", "abd", -1},
        {"x007", "x7", 0},            // leading zeros do not count
        {"v99999999999999999999", "v100000000000000000000", -1},   // beyond 64 bits
        {"B", "a", 1},                // collation, not code points
        {"a", "A", -1},               // case-sensitive
        {"9", "10", -1},
        {"100", "99", 1},
        {"same", "same", 0},
        {"", "a", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(signOf(NaturalCompareText(QString::fromUtf8(c.x), QString::fromUtf8(c.y))), c.sign)
            << c.x << " vs " << c.y;
}

// Two date texts sort by date, not by their characters.
TEST(NaturalCompareText, DatesByDay)
{
    EXPECT_LT(NaturalCompareText(QStringLiteral("02.01.2024"), QStringLiteral("01.02.2024")), 0);
    EXPECT_EQ(NaturalCompareText(QStringLiteral("01.02.2024"), QStringLiteral("02.01.2024")), 30);
}

// The date comparison truncates to whole days; a text that is no date counts as 0.
TEST(CompareDateTexts, SameDayIsEqual)
{
    EXPECT_EQ(CompareDateTexts(QStringLiteral("05.03.2024 08:00"), QStringLiteral("05.03.2024 17:30")), 0);
    EXPECT_EQ(CompareDateTexts(QStringLiteral("06.03.2024 08:00"), QStringLiteral("05.03.2024 07:00")), 1);
    EXPECT_GT(CompareDateTexts(QStringLiteral("05.03.2024"), QStringLiteral("kein Datum")), 40000);
}

// Equal texts let the image indexes decide; direction 1 negates.
TEST(CompareListTexts, ImageIndexDecidesEqualTexts)
{
    const struct {
        const char *a, *b;
        int imageA, imageB;
        bool asDate;
        int direction, sign;
    } cases[] = {
        {"abc", "abc1", 1, 3, false, 0, -1},
        {"abc", "abc1", 3, 1, false, 0, 1},
        {"abc", "abc1", 1, 3, false, 1, 1},
        {"a9c", "a10b", 5, 0, false, 0, -1},
        {"a9c", "a10b", 5, 0, false, 1, 1},
        {"05.03.2024 08:00", "05.03.2024 09:00", 0, 7, true, 0, 0},   // dates: no image decides
    };
    for (const auto &c : cases)
        EXPECT_EQ(signOf(CompareListTexts(QString::fromUtf8(c.a), QString::fromUtf8(c.b), c.imageA, c.imageB, c.asDate,
                                          c.direction)),
                  c.sign)
            << c.a << " vs " << c.b << " dir " << c.direction;
}

// The first click on a column sorts it descending, the next ascending, and so on;
// a click on another column starts descending again.
TEST(ColumnClickDirection, AlternatesOnTheSortedColumn)
{
    const struct {
        int clicked, sortColumn, tag, expected;
    } cases[] = {{2, 0, 0, 1}, {2, 2, 1, 0}, {2, 2, 0, 1}, {1, 2, 1, 1}, {0, 0, 0, 1}};
    for (const auto &c : cases)
        EXPECT_EQ(ColumnClickDirection(c.clicked, c.sortColumn, c.tag), c.expected) << c.clicked << "/" << c.sortColumn;
}

TEST(ListHtmlFileName, TakesTheHtmlExtension)
{
    const struct {
        const char *in, *out;
    } cases[] = {{"/tmp/liste.txt", "/tmp/liste.html"},
                 {"/tmp/liste", "/tmp/liste.html"},
                 {"/tmp/a.b/liste.csv", "/tmp/a.b/liste.html"},
                 {"/tmp/liste.html", "/tmp/liste.html"}};
    for (const auto &c : cases)
        EXPECT_EQ(ListHtmlFileName(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
}

// Captions are escaped, the page says UTF-8, an empty sub-item shows "-".
TEST(ListHtmlLines, EscapedTableWithCharset)
{
    const QStringList lines = ListHtmlLines(QStringLiteral("lvKunden"), {QStringLiteral("Name"), QStringLiteral("Ort")},
                                            {{QStringLiteral("Müller & <Co>"), QString()},
                                             {QStringLiteral("Schmidt"), QStringLiteral("\"Bonn\"")}},
                                            true);
    const QStringList expected{
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<meta charset=\"utf-8\">"),
        QStringLiteral("<title>HTML-Ansicht: lvKunden</title>"),
        QStringLiteral("</head>"),
        QStringLiteral("<table border=\"1\" bordercolor=\"#000000\">"),
        QStringLiteral("<tr>"),
        QStringLiteral("<td><b><center>Name</center></b></td>"),
        QStringLiteral("<td><b><center>Ort</center></b></td>"),
        QStringLiteral("</tr>"),
        QStringLiteral("<tr>"),
        QStringLiteral("<td>Müller &amp; &lt;Co&gt;</td>"),
        QStringLiteral("<td>-</td></tr>"),
        QStringLiteral("<tr>"),
        QStringLiteral("<td>Schmidt</td>"),
        QStringLiteral("<td>&quot;Bonn&quot;</td></tr>"),
        QStringLiteral("</table>"),
        QStringLiteral("</html>"),
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(ListHtmlLines(QString(), {QStringLiteral("A")}, {}, false).at(7), QStringLiteral("<td><b>A</b></td>"));
}

// The file is UTF-8 in a folder made for it; a folder that cannot exist gives false.
TEST(WriteListHtmlFile, WritesUtf8AndFailsCleanly)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("neu/unter/liste.html"));
    ASSERT_TRUE(WriteListHtmlFile(file, {QStringLiteral("Müller")}));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), QByteArray("M\xc3\xbcller\r\n"));

    // A plain file where the folder should be: no one, not even root, can make it.
    QFile blocker(dir.filePath(QStringLiteral("datei")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(WriteListHtmlFile(dir.filePath(QStringLiteral("datei/liste.html")), {QStringLiteral("x")}));
}
