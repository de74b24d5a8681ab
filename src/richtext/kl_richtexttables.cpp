/*
 * Edits tables through a text cursor and supplies the characters for the editor's menu and symbol
 * dialog. The table functions find their table through the cursor's current position, so the
 * cursor decides what is changed and is moved on when its row, column or table goes. Inserting and
 * editing run in an edit block, which makes each a single undo step. The character lists are built
 * on first use and shared, while the characters of a block are worked out anew for each call.
 */
#include "kl_richtexttables.h"

#include <QFont>
#include <QFontMetrics>
#include <QRawFont>
#include <QTextCursor>
#include <QTextTable>

#include <algorithm>

namespace kl {

namespace {

// Equal columns over the whole line.
void equalColumns(QTextTable *table)
{
    // Percentages make the widths follow the line, 25 each for four columns. The constraints are
    // one entry per column, so they are set again after a column is added or removed.
    QTextTableFormat format = table->format();
    const int columns = std::max(1, table->columns());
    QList<QTextLength> widths;
    for (int c = 0; c < columns; ++c)
        widths.append(QTextLength(QTextLength::PercentageLength, 100.0 / columns));
    format.setColumnWidthConstraints(widths);
    table->setFormat(format);
}

void removeTable(QTextCursor &cursor, QTextTable *table)
{
    // The frame's own start and end characters lie at firstPosition() - 1 and lastPosition(). The
    // selection has to span both, because removing only what lies between them would empty the
    // cells and leave the table standing.
    const int after = table->lastPosition() + 1;
    QTextCursor whole = table->firstCursorPosition();
    whole.setPosition(table->firstPosition() - 1);
    whole.setPosition(after, QTextCursor::KeepAnchor);
    whole.removeSelectedText();
    // The last valid cursor position is one less than the character count, which matters when the
    // table stood at the end of the document.
    cursor.setPosition(std::min(whole.position(), cursor.document()->characterCount() - 1));
}

} // namespace

QTextTable *KLInsertTable(QTextCursor &cursor, int rows, int columns)
{
    rows = std::clamp(rows, 1, KLRichTextMaxTableRows);
    columns = std::clamp(columns, 1, KLRichTextMaxTableColumns);
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setCellPadding(2);
    format.setCellSpacing(0);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    cursor.beginEditBlock();
    QTextTable *table = cursor.insertTable(rows, columns, format);
    equalColumns(table);
    cursor.endEditBlock();
    // Moved only after the edit block is closed; the table has at least one row and column after
    // the clamping, so cell 0, 0 exists.
    cursor = table->cellAt(0, 0).firstCursorPosition();
    return table;
}

bool KLCursorInTable(const QTextCursor &cursor) { return cursor.currentTable() != nullptr; }

bool KLEditTable(QTextCursor &cursor, TKLTableEdit edit)
{
    QTextTable *table = cursor.currentTable();
    if (!table)
        return false;
    // Row and column are read before the edit, since the indexes of the cells can shift with it.
    const QTextTableCell cell = table->cellAt(cursor);
    const int row = cell.row(), column = cell.column();
    cursor.beginEditBlock();
    switch (edit) {
    case TKLTableEdit::RowAbove: table->insertRows(row, 1); break;
    // An index equal to the row count appends, so this also works from the last row.
    case TKLTableEdit::RowBelow: table->insertRows(row + 1, 1); break;
    case TKLTableEdit::ColumnLeft:
        table->insertColumns(column, 1);
        equalColumns(table);
        break;
    case TKLTableEdit::ColumnRight:
        table->insertColumns(column + 1, 1);
        equalColumns(table);
        break;
    case TKLTableEdit::DeleteRow:
        // Removing the only row takes the whole table out, so the cursor is placed by removeTable
        // and not through a cell.
        if (table->rows() <= 1) {
            removeTable(cursor, table);
            table = nullptr;
        } else {
            table->removeRows(row, 1);
            // Keeps the same index, which is now the following row, or steps back to the new last
            // one: deleting row 2 of three leaves two rows, and min(2, 1) picks row 1.
            cursor = table->cellAt(std::min(row, table->rows() - 1), column).firstCursorPosition();
        }
        break;
    case TKLTableEdit::DeleteColumn:
        if (table->columns() <= 1) {
            removeTable(cursor, table);
            table = nullptr;
        } else {
            table->removeColumns(column, 1);
            equalColumns(table);
            cursor = table->cellAt(row, std::min(column, table->columns() - 1)).firstCursorPosition();
        }
        break;
    case TKLTableEdit::DeleteTable:
        removeTable(cursor, table);
        table = nullptr;
        break;
    }
    cursor.endEditBlock();
    return true;
}

bool KLSetTableGrid(QTextCursor &cursor, bool on)
{
    QTextTable *table = cursor.currentTable();
    if (!table)
        return false;
    QTextTableFormat format = table->format();
    // KLTableHasGrid looks at the border width alone, so the width has to go to 0 together with
    // the style.
    format.setBorder(on ? 1 : 0);
    format.setBorderStyle(on ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
    table->setFormat(format);
    return true;
}

bool KLTableHasGrid(const QTextCursor &cursor)
{
    const QTextTable *table = cursor.currentTable();
    return table && table->format().border() > 0;
}

const QList<TKLSpecialCharacter> &KLSpecialCharacters()
{
    // The non-breaking space and the line break (U+2028) do not survive in plain text:
    // KLRichTextPlainText turns them into an ordinary blank and CR LF.
    static const QList<TKLSpecialCharacter> characters = {
        {QStringLiteral("Geschütztes Leerzeichen"), u'\u00A0'},
        {QStringLiteral("Bedingter Trennstrich"), u'\u00AD'},
        {QStringLiteral("Geschützter Bindestrich"), u'\u2011'},
        {QStringLiteral("Halbgeviertstrich (–)"), u'\u2013'},
        {QStringLiteral("Geviertstrich (—)"), u'\u2014'},
        {QStringLiteral("Auslassungspunkte (…)"), u'\u2026'},
        {QStringLiteral("Anführungszeichen unten („)"), u'\u201E'},
        {QStringLiteral("Anführungszeichen oben (“)"), u'\u201C'},
        {QStringLiteral("Copyright (©)"), u'\u00A9'},
        {QStringLiteral("Eingetragene Marke (®)"), u'\u00AE'},
        {QStringLiteral("Marke (™)"), u'\u2122'},
        {QStringLiteral("Paragraph (§)"), u'\u00A7'},
        {QStringLiteral("Absatzmarke (¶)"), u'\u00B6'},
        {QStringLiteral("Euro (€)"), u'\u20AC'},
        {QStringLiteral("Grad (°)"), u'\u00B0'},
        {QStringLiteral("Zeilenumbruch"), u'\u2028'},
    };
    return characters;
}

const QList<TKLSymbolBlock> &KLSymbolBlocks()
{
    static const QList<TKLSymbolBlock> blocks = {
        {QStringLiteral("Lateinisch"), u'\u0020', u'\u00FF'},
        {QStringLiteral("Griechisch"), u'\u0391', u'\u03C9'},
        {QStringLiteral("Interpunktion"), u'\u2010', u'\u205E'},
        {QStringLiteral("Währungen"), u'\u20A0', u'\u20C0'},
        {QStringLiteral("Buchstabenähnliche Symbole"), u'\u2100', u'\u214F'},
        {QStringLiteral("Pfeile"), u'\u2190', u'\u21FF'},
        {QStringLiteral("Mathematische Operatoren"), u'\u2200', u'\u22FF'},
        {QStringLiteral("Geometrische Formen"), u'\u25A0', u'\u25FF'},
        {QStringLiteral("Verschiedene Symbole"), u'\u2600', u'\u26FF'},
    };
    return blocks;
}

QList<char16_t> KLSymbolBlockCharacters(const TKLSymbolBlock &block, const QString &family)
{
    QList<char16_t> out;
    // Without a family the raw font stays invalid, which switches off the check for drawable
    // characters below.
    const QRawFont raw = family.isEmpty() ? QRawFont() : QRawFont::fromFont(QFont(family));
    // The counter is wider than char16_t so that a block ending at U+FFFF could not wrap around
    // and run forever; last is included.
    for (char32_t c = block.first; c <= block.last; ++c) {
        const QChar ch(c);
        // Format characters go as well as control characters. Of the 224 places in the Latin
        // block, 33 controls (U+007F to U+009F) and the soft hyphen U+00AD drop out, leaving 190
        // when no font is given.
        if (ch.category() == QChar::Other_Control || ch.category() == QChar::Other_NotAssigned
            || ch.category() == QChar::Other_Format)
            continue;
        if (raw.isValid() && !raw.supportsCharacter(ch))
            continue;
        out.append(char16_t(c));
    }
    return out;
}

QString KLSymbolCaption(char16_t character)
{
    // Upper-casing comes before the character is filled in, so only the hex digits change: U+00E9
    // gives "U+00E9  é" and not "É".
    return QStringLiteral("U+%1  %2").arg(int(character), 4, 16, QLatin1Char('0')).toUpper().arg(QChar(character));
}

void KLInsertSymbol(QTextCursor &cursor, char16_t character, const QString &family)
{
    QTextCharFormat format = cursor.charFormat();
    const QTextCharFormat kept = format;
    if (!family.isEmpty())
        format.setFontFamilies({family});
    cursor.insertText(QString(QChar(character)), format);
    // Puts the earlier format back on the cursor, otherwise text typed next would go on in the
    // symbol's font.
    cursor.setCharFormat(kept);
}

} // namespace kl
