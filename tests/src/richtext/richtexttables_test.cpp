// Tables and characters of a rich-text document: a table inserted at the
// cursor, rows and columns added and taken out at the cursor's cell (the last
// one takes the table), the grid switched, all of it kept by the stored RTF;
// the named special characters and the symbol blocks.

#include "kl_richtexttables.h"

#include "kl_rtf.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// The document's first table; nullptr when it has none.
QTextTable *firstTable(QTextDocument &doc)
{
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it)
        if (auto *t = qobject_cast<QTextTable *>(it.currentFrame()))
            return t;
    return nullptr;
}

// The texts of the table's cells, row by row ("a|b / c|d").
QString cells(QTextTable *table)
{
    if (!table)
        return QStringLiteral("<keine Tabelle>");
    QStringList rows;
    for (int r = 0; r < table->rows(); ++r) {
        QStringList row;
        for (int c = 0; c < table->columns(); ++c) {
            QTextCursor cell = table->cellAt(r, c).firstCursorPosition();
            cell.setPosition(table->cellAt(r, c).lastCursorPosition().position(), QTextCursor::KeepAnchor);
            row << cell.selectedText();
        }
        rows << row.join(u'|');
    }
    return rows.join(QStringLiteral(" / "));
}

// A 2 x 2 table "a b / c d" after "Vor", with the cursor in the cell given.
struct Sample {
    QTextDocument doc;
    QTextCursor cursor{&doc};
    QTextTable *table = nullptr;
    Sample(int row, int column)
    {
        cursor.insertText(QStringLiteral("Vor"));
        cursor.insertBlock();
        table = KLInsertTable(cursor, 2, 2);
        const char *texts[2][2] = {{"a", "b"}, {"c", "d"}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                table->cellAt(r, c).firstCursorPosition().insertText(QString::fromLatin1(texts[r][c]));
        cursor = table->cellAt(row, column).firstCursorPosition();
    }
};

TEST(RichTextTables, AnInsertedTableHasItsSizeAGridAndEqualColumns)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextTable *table = KLInsertTable(cursor, 3, 4);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 3);
    EXPECT_EQ(table->columns(), 4);
    EXPECT_TRUE(KLTableHasGrid(cursor));
    EXPECT_EQ(cursor.currentTable(), table) << "the cursor stands in the first cell";
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 4);
    for (const QTextLength &w : widths)
        EXPECT_DOUBLE_EQ(w.rawValue(), 25.0);
    // the size is kept within what the editor offers
    QTextDocument huge;
    QTextCursor at(&huge);
    QTextTable *big = KLInsertTable(at, 500, 0);
    EXPECT_EQ(big->rows(), KLRichTextMaxTableRows);
    EXPECT_EQ(big->columns(), 1);
}

TEST(RichTextTables, EditsChangeTheTableAtTheCursorsCell)
{
    const struct {
        const char *what;
        int row, column;
        TKLTableEdit edit;
        const char *result;
    } cases[] = {
        {"a row above the second", 1, 0, TKLTableEdit::RowAbove, "a|b / | / c|d"},
        {"a row below the first", 0, 1, TKLTableEdit::RowBelow, "a|b / | / c|d"},
        {"a column left of the second", 0, 1, TKLTableEdit::ColumnLeft, "a||b / c||d"},
        {"a column right of the second", 1, 1, TKLTableEdit::ColumnRight, "a|b| / c|d|"},
        {"the first row taken out", 0, 0, TKLTableEdit::DeleteRow, "c|d"},
        {"the second column taken out", 1, 1, TKLTableEdit::DeleteColumn, "a / c"},
        {"the table taken out", 1, 0, TKLTableEdit::DeleteTable, "<keine Tabelle>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Sample s(c.row, c.column);
        ASSERT_TRUE(KLEditTable(s.cursor, c.edit));
        QTextTable *table = firstTable(s.doc);
        EXPECT_EQ(cells(table), QString::fromUtf8(c.result));
        if (table) {
            EXPECT_EQ(table->format().columnWidthConstraints().size(), table->columns());
            EXPECT_EQ(s.cursor.currentTable(), table) << "the cursor stays in the table";
        } else {
            EXPECT_TRUE(s.doc.toPlainText().startsWith(QStringLiteral("Vor")));
            EXPECT_EQ(s.cursor.currentTable(), nullptr);
        }
    }
    // the last row and the last column take the table with them
    Sample rows(0, 0);
    ASSERT_TRUE(KLEditTable(rows.cursor, TKLTableEdit::DeleteRow));
    ASSERT_TRUE(KLEditTable(rows.cursor, TKLTableEdit::DeleteRow));
    EXPECT_EQ(firstTable(rows.doc), nullptr);
    Sample columns(0, 0);
    ASSERT_TRUE(KLEditTable(columns.cursor, TKLTableEdit::DeleteColumn));
    ASSERT_TRUE(KLEditTable(columns.cursor, TKLTableEdit::DeleteColumn));
    EXPECT_EQ(firstTable(columns.doc), nullptr);
    // outside a table nothing changes
    QTextDocument plain;
    plain.setPlainText(QStringLiteral("Text"));
    QTextCursor outside(&plain);
    EXPECT_FALSE(KLCursorInTable(outside));
    EXPECT_FALSE(KLEditTable(outside, TKLTableEdit::RowBelow));
    EXPECT_FALSE(KLSetTableGrid(outside, false));
    EXPECT_EQ(plain.toPlainText(), QStringLiteral("Text"));
}

TEST(RichTextTables, TheStoredTextKeepsTheEditedTableAndItsGrid)
{
    for (const bool grid : {true, false}) {
        SCOPED_TRACE(grid ? "with grid" : "without grid");
        Sample s(0, 1);
        ASSERT_TRUE(KLEditTable(s.cursor, TKLTableEdit::ColumnRight));
        ASSERT_TRUE(KLSetTableGrid(s.cursor, grid));
        EXPECT_EQ(KLTableHasGrid(s.cursor), grid);
        QTextDocument back;
        ASSERT_TRUE(KLRtfRead(KLRtfWrite(s.doc), back));
        QTextTable *table = firstTable(back);
        EXPECT_EQ(cells(table), QStringLiteral("a|b| / c|d|"));
        ASSERT_TRUE(table);
        EXPECT_EQ(table->format().border() > 0, grid);
    }
}

TEST(RichTextTables, CharactersAndSymbols)
{
    const QList<TKLSpecialCharacter> &special = KLSpecialCharacters();
    ASSERT_FALSE(special.isEmpty());
    EXPECT_EQ(special.first().caption, QStringLiteral("Geschütztes Leerzeichen"));
    EXPECT_EQ(special.first().character, u'\u00A0');
    // every named character survives the stored text
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QString typed;
    for (const TKLSpecialCharacter &c : special) {
        KLInsertSymbol(cursor, c.character);
        typed += QChar(c.character);
    }
    QTextDocument back;
    ASSERT_TRUE(KLRtfRead(KLRtfWrite(doc), back));
    EXPECT_EQ(back.toPlainText(), doc.toPlainText());
    EXPECT_EQ(doc.toPlainText().size(), typed.size());
    // a symbol in its own font; the text after it keeps the cursor's
    QTextDocument symbols;
    QTextCursor at(&symbols);
    KLInsertSymbol(at, u'\u2192', QStringLiteral("DejaVu Sans"));
    at.insertText(QStringLiteral("x"));
    QTextCursor arrow(&symbols);
    arrow.setPosition(1);
    EXPECT_EQ(arrow.charFormat().fontFamilies().toStringList(), QStringList{QStringLiteral("DejaVu Sans")});
    arrow.setPosition(2);
    EXPECT_TRUE(arrow.charFormat().fontFamilies().toStringList().isEmpty());
    // the blocks: control characters left out, the caption with its code
    const TKLSymbolBlock &latin = KLSymbolBlocks().first();
    const QList<char16_t> characters = KLSymbolBlockCharacters(latin);
    EXPECT_FALSE(characters.contains(u'\u0080'));
    EXPECT_TRUE(characters.contains(u'\u00A9'));
    EXPECT_EQ(KLSymbolCaption(u'\u00A9'), QStringLiteral("U+00A9  ©"));
}

} // namespace
} // namespace kl::test
