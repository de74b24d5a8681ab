#pragma once
// The editor toolbars' own widgets: the table-size chooser of the insert-table
// button's drop-down (a grid that follows the mouse and inserts at a click),
// the size question of the button itself, and the symbol dialog.

#include <QDialog>
#include <QMenu>
#include <QWidget>

class QComboBox;
class QFontComboBox;
class QLabel;
class QTableWidget;

namespace kl {

// The grid of rows and columns to choose a table's size from; the caption
// below names the size the mouse stands on ("3 × 4 Tabelle").
class TKLTableSizeChooser : public QWidget {
    Q_OBJECT
public:
    explicit TKLTableSizeChooser(QWidget *parent = nullptr);

    int Rows() const { return m_rows; }
    int Columns() const { return m_columns; }
    // The cell of the grid at a size (for tests and the keys): its centre.
    QPoint CellCenter(int rows, int columns) const;
    QSize sizeHint() const override;

Q_SIGNALS:
    void Chosen(int rows, int columns);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void follow(const QPoint &at);
    int m_rows = 0, m_columns = 0;   // the size shown; 0: none
};

// The drop-down menu of the insert-table button: the size chooser.
class TKLTableSizeMenu : public QMenu {
    Q_OBJECT
public:
    explicit TKLTableSizeMenu(QWidget *parent = nullptr);
    TKLTableSizeChooser *Chooser() const { return m_chooser; }

Q_SIGNALS:
    void Chosen(int rows, int columns);

private:
    TKLTableSizeChooser *m_chooser;
};

// "Tabelle einfügen": columns and rows asked; true with the size.
bool KLAskTableSize(QWidget *owner, int &rows, int &columns);

// "Symbol einfügen": the characters of a block in a font; "Einfügen" (or a
// double click) closes with the chosen character.
class TFrmKLInsertSymbol : public QDialog {
    Q_OBJECT
public:
    explicit TFrmKLInsertSymbol(QWidget *owner, const QString &family = QString());

    char16_t Symbol() const { return m_symbol; }
    QString Family() const;
    QFontComboBox *cbFont = nullptr;       // "Schriftart"
    QComboBox *cbBlock = nullptr;          // "Bereich"
    QTableWidget *grdSymbols = nullptr;
    QLabel *lbSymbol = nullptr;            // "U+00A9  ©"
    // Chooses the character as a click on its cell does; false when the grid lacks it.
    bool SelectSymbol(char16_t symbol);

private:
    void fill();
    void chosen();
    char16_t m_symbol = 0;
};
// Shows the symbol dialog; true with the chosen character and its font.
bool KLChooseSymbol(QWidget *owner, char16_t &symbol, QString &family);

} // namespace kl
