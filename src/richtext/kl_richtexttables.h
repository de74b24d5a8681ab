#pragma once
// Tables and characters of a rich-text document, the editor toolbars' steps
// without widgets: a table inserted at the cursor, rows and columns added or
// taken out at the cursor's cell, the table's grid on or off, the special
// characters the editor offers by name and the blocks of characters its
// symbol dialog shows. The tables stay simple (no merged cells), so the RTF
// of the stored value keeps them whole.

#include <QList>
#include <QString>

class QTextCursor;
class QTextTable;

namespace kl {

// The largest table the editor inserts.
inline constexpr int KLRichTextMaxTableRows = 100;
inline constexpr int KLRichTextMaxTableColumns = 20;

// Inserts a table of the size (cut to 1 .. the largest) at the cursor: its
// grid on, its columns of equal width over the whole line; the cursor stands
// in its first cell.
QTextTable *KLInsertTable(QTextCursor &cursor, int rows, int columns);

// What the table editing changes at the cursor's cell.
enum class TKLTableEdit : quint8 {
    RowAbove,
    RowBelow,
    ColumnLeft,
    ColumnRight,
    DeleteRow,      // the last row takes the table with it
    DeleteColumn,   // the last column takes the table with it
    DeleteTable,
};
// True when the cursor stands in a table.
bool KLCursorInTable(const QTextCursor &cursor);
// The edit on the table at the cursor; false (nothing changed) outside a
// table. The columns keep equal widths; the cursor stays in the table, or
// after it once the table is gone.
bool KLEditTable(QTextCursor &cursor, TKLTableEdit edit);
// The grid of the table at the cursor on or off; false outside a table.
bool KLSetTableGrid(QTextCursor &cursor, bool on);
// Whether the table at the cursor shows its grid (false outside a table).
bool KLTableHasGrid(const QTextCursor &cursor);

// A character the editor's menu offers by name.
struct TKLSpecialCharacter {
    QString caption;
    char16_t character;
};
const QList<TKLSpecialCharacter> &KLSpecialCharacters();

// A block of characters of the symbol dialog.
struct TKLSymbolBlock {
    QString name;
    char16_t first, last;
};
const QList<TKLSymbolBlock> &KLSymbolBlocks();
// The characters of the block that the font can draw (the control
// characters left out); without a family every one of the block.
QList<char16_t> KLSymbolBlockCharacters(const TKLSymbolBlock &block, const QString &family = QString());
// The symbol's name in the dialog: "U+00A9" and the character.
QString KLSymbolCaption(char16_t character);
// Inserts the character at the cursor, in the font family when one is given
// (the text after it keeps the cursor's font).
void KLInsertSymbol(QTextCursor &cursor, char16_t character, const QString &family = QString());

} // namespace kl
