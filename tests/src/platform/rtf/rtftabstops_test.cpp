// The writer's tab stops and page breaks before a paragraph (reports written
// as RTF use both).
#include "kl_rtf.h"

#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace kl;

namespace {

TEST(RtfTabStops, ParagraphsCarryTheirTabStopsAndAPageBreakBefore)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextBlockFormat first;
    first.setTabPositions({QTextOption::Tab(100, QTextOption::LeftTab), QTextOption::Tab(300, QTextOption::RightTab),
                           QTextOption::Tab(400, QTextOption::CenterTab)});
    cursor.setBlockFormat(first);
    cursor.insertText(QStringLiteral("a\tb\tc\td"));
    QTextBlockFormat second;
    second.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.insertBlock(second);
    cursor.insertText(QStringLiteral("Seite 2"));
    const QByteArray rtf = KLRtfWrite(doc);
    // 15 twips a pixel.
    EXPECT_TRUE(rtf.contains("\\pard\\tx1500\\tqr\\tx4500\\tqc\\tx6000\\plain")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\pard\\pagebb\\plain")) << rtf.constData();
    EXPECT_EQ(rtf.count("\\pagebb"), 1);
    EXPECT_TRUE(rtf.contains("a\\tab b\\tab c\\tab d"));

    // A document without either writes neither.
    QTextDocument plain;
    QTextCursor(&plain).insertText(QStringLiteral("x\ty"));
    const QByteArray bare = KLRtfWrite(plain);
    EXPECT_FALSE(bare.contains("\\tx"));
    EXPECT_FALSE(bare.contains("\\pagebb"));
}

} // namespace
