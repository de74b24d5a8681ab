/*
 * Lets the user pick a table size or a special character, and hands the result back through
 * signals or reference parameters. In the size grid, mouse events go through follow(), which keeps
 * m_rows and m_columns for paintEvent() and for the Chosen signal; the drop-down menu closes
 * itself and passes that signal on. The symbol dialog rebuilds its grid in fill() whenever font or
 * block changes, and m_symbol follows the current cell until chosen() accepts it. KLAskTableSize()
 * and KLChooseSymbol() run their dialogs modally and write to the caller's variables after an
 * accepted dialog.
 */
#include "kl_richtexttools.h"

#include "kl_richtexttables.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>

namespace kl {

namespace {

constexpr int kGridRows = 8;
constexpr int kGridColumns = 10;
constexpr int kCell = 18;          // a square of the grid
constexpr int kCaptionHeight = 22;
constexpr int kSymbolColumns = 16;

} // namespace

// ---- the size chooser

TKLTableSizeChooser::TKLTableSizeChooser(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TableSizeChooser"));
    // Without mouse tracking Qt sends move events only while a button is held, so the marked area
    // would not follow a hovering mouse.
    setMouseTracking(true);
}

QSize TKLTableSizeChooser::sizeHint() const
{
    // 10 columns of 18 give 180 + 5 = 185 wide; 8 rows give 144 + 5, plus 22 for the caption = 171
    // high.
    return QSize(kGridColumns * kCell + 5, kGridRows * kCell + 5 + kCaptionHeight);
}

// Reverse of follow(), with rows and columns counted from 1. Size 3 × 4 gives x = 2 + 3 * 18 + 9 =
// 65 and y = 2 + 2 * 18 + 9 = 47, and follow() turns (65, 47) back into 3 rows and 4 columns.
QPoint TKLTableSizeChooser::CellCenter(int rows, int columns) const
{
    return QPoint(2 + (columns - 1) * kCell + kCell / 2, 2 + (rows - 1) * kCell + kCell / 2);
}

// Turns a mouse position into the size shown. Both values become 0 together when the mouse is left
// of or above the widget or down in the caption, so testing m_rows alone is enough elsewhere.
void TKLTableSizeChooser::follow(const QPoint &at)
{
    // There is no limit to the right: x = 300 gives 298 / 18 + 1 = 17, cut to column 10, so
    // overshooting the right edge keeps the full width.
    const int columns = std::clamp((at.x() - 2) / kCell + 1, 1, kGridColumns);
    const int rows = std::clamp((at.y() - 2) / kCell + 1, 1, kGridRows);
    const bool inside = at.x() >= 0 && at.y() >= 0 && at.y() < 2 + kGridRows * kCell;
    const int r = inside ? rows : 0, c = inside ? columns : 0;
    // Moves inside one square change nothing and cause no repaint.
    if (r != m_rows || c != m_columns) {
        m_rows = r;
        m_columns = c;
        update();
    }
}

void TKLTableSizeChooser::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kGridColumns; ++c) {
            const QRect cell(2 + c * kCell, 2 + r * kCell, kCell - 2, kCell - 2);
            // r and c count from 0 and the size from 1, so m_rows = 3 marks rows 0, 1 and 2.
            const bool marked = r < m_rows && c < m_columns;
            p.fillRect(cell, marked ? palette().highlight() : palette().window());
            p.setPen(palette().mid().color());
            p.drawRect(cell);
        }
    const QRect caption(0, 2 + kGridRows * kCell, width(), kCaptionHeight);
    p.setPen(palette().text().color());
    p.drawText(caption, Qt::AlignCenter,
               m_rows > 0 ? QStringLiteral("%1 × %2 Tabelle").arg(m_rows).arg(m_columns) : QStringLiteral("Abbrechen"));
}

void TKLTableSizeChooser::mouseMoveEvent(QMouseEvent *event) { follow(event->position().toPoint()); }

void TKLTableSizeChooser::mouseReleaseEvent(QMouseEvent *event)
{
    // The position is taken again because a release may come without a move before it; the size
    // sent is the one under the release point. With no size, the state captioned "Abbrechen",
    // nothing is sent.
    follow(event->position().toPoint());
    if (event->button() == Qt::LeftButton && m_rows > 0)
        Q_EMIT Chosen(m_rows, m_columns);
}

void TKLTableSizeChooser::leaveEvent(QEvent *)
{
    m_rows = m_columns = 0;
    update();
}

TKLTableSizeMenu::TKLTableSizeMenu(QWidget *parent) : QMenu(parent)
{
    setObjectName(QStringLiteral("pmFakeDropDown"));
    m_chooser = new TKLTableSizeChooser(this);
    auto *action = new QWidgetAction(this);
    // The action takes ownership of the chooser and the menu owns the action, so m_chooser must
    // not be deleted separately.
    action->setDefaultWidget(m_chooser);
    addAction(action);
    connect(m_chooser, &TKLTableSizeChooser::Chosen, this, [this](int rows, int columns) {
        // A click inside an embedded widget does not close a QMenu by itself. Closing before the
        // signal keeps the receiver from working under an open popup.
        close();
        Q_EMIT Chosen(rows, columns);
    });
}

// rows and columns are both proposal and result. The proposal is cut to the allowed range (0
// columns open as 1), and after a cancel both keep the caller's values.
bool KLAskTableSize(QWidget *owner, int &rows, int &columns)
{
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("frmInsertTable"));
    dialog.setWindowTitle(QStringLiteral("Tabelle einfügen"));
    auto *form = new QFormLayout(&dialog);
    auto *edColumns = new QSpinBox(&dialog);
    edColumns->setObjectName(QStringLiteral("edColumns"));
    // The range has to come before the value, since a QSpinBox cuts a value to the range it has at
    // that moment, by default 0 to 99.
    edColumns->setRange(1, KLRichTextMaxTableColumns);
    edColumns->setValue(std::clamp(columns, 1, KLRichTextMaxTableColumns));
    auto *edRows = new QSpinBox(&dialog);
    edRows->setObjectName(QStringLiteral("edRows"));
    edRows->setRange(1, KLRichTextMaxTableRows);
    edRows->setValue(std::clamp(rows, 1, KLRichTextMaxTableRows));
    form->addRow(QStringLiteral("&Spalten"), edColumns);
    form->addRow(QStringLiteral("&Zeilen"), edRows);
    auto *buttons = new QDialogButtonBox(&dialog);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Abbruch"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnCancel"));
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    rows = edRows->value();
    columns = edColumns->value();
    return true;
}

// ---- the symbol dialog

TFrmKLInsertSymbol::TFrmKLInsertSymbol(QWidget *owner, const QString &family) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmInsertSymbol"));
    setWindowTitle(QStringLiteral("Symbol einfügen"));
    auto *column = new QVBoxLayout(this);
    auto *top = new QFormLayout;
    cbFont = new QFontComboBox(this);
    cbFont->setObjectName(QStringLiteral("cbFont"));
    if (!family.isEmpty())
        cbFont->setCurrentFont(QFont(family));
    cbBlock = new QComboBox(this);
    cbBlock->setObjectName(QStringLiteral("cbBlock"));
    for (const TKLSymbolBlock &b : KLSymbolBlocks())
        cbBlock->addItem(b.name);
    top->addRow(QStringLiteral("Schrift&art"), cbFont);
    top->addRow(QStringLiteral("&Bereich"), cbBlock);
    column->addLayout(top);
    grdSymbols = new QTableWidget(this);
    grdSymbols->setObjectName(QStringLiteral("grdSymbols"));
    grdSymbols->setColumnCount(kSymbolColumns);
    grdSymbols->horizontalHeader()->hide();
    grdSymbols->verticalHeader()->hide();
    grdSymbols->horizontalHeader()->setDefaultSectionSize(28);
    grdSymbols->verticalHeader()->setDefaultSectionSize(28);
    grdSymbols->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSymbols->setSelectionMode(QAbstractItemView::SingleSelection);
    grdSymbols->setMinimumSize(kSymbolColumns * 28 + 24, 8 * 28);
    column->addWidget(grdSymbols, 1);
    lbSymbol = new QLabel(this);
    lbSymbol->setObjectName(QStringLiteral("lbSymbol"));
    column->addWidget(lbSymbol);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *insert = buttons->addButton(QStringLiteral("&Einfügen"), QDialogButtonBox::AcceptRole);
    insert->setObjectName(QStringLiteral("btnInsert"));
    insert->setDefault(true);
    buttons->addButton(QStringLiteral("Schließen"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnClose"));
    column->addWidget(buttons);
    // Goes through chosen() instead of accept(), so "Einfügen" without a character leaves the
    // dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { chosen(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected after font and blocks are set and the grid exists; earlier, those changes would
    // call fill() while grdSymbols is still null.
    connect(cbFont, &QFontComboBox::currentFontChanged, this, [this] { fill(); });
    connect(cbBlock, &QComboBox::currentIndexChanged, this, [this] { fill(); });
    connect(grdSymbols, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
        const QTableWidgetItem *item = grdSymbols->item(row, col);
        // The cells after a block's last character hold no item; moving onto one clears the
        // choice. The code is read from UserRole, where fill() put it as a number.
        m_symbol = item ? char16_t(item->data(Qt::UserRole).toUInt()) : 0;
        lbSymbol->setText(m_symbol ? KLSymbolCaption(m_symbol) : QString());
    });
    connect(grdSymbols, &QTableWidget::cellDoubleClicked, this, [this] { chosen(); });
    fill();
}

QString TFrmKLInsertSymbol::Family() const { return cbFont->currentFont().family(); }

void TFrmKLInsertSymbol::fill()
{
    // An index of -1 (nothing current) falls back to the first block, so KLSymbolBlocks() must
    // hold at least one.
    const int index = std::max(0, cbBlock->currentIndex());
    const QList<char16_t> characters = KLSymbolBlockCharacters(KLSymbolBlocks().at(index), Family());
    grdSymbols->clearContents();
    // Rounds up to full rows: 33 characters give (33 + 15) / 16 = 3 rows, 32 give 2 and none give
    // 0.
    grdSymbols->setRowCount(int((characters.size() + kSymbolColumns - 1) / kSymbolColumns));
    QFont font = cbFont->currentFont();
    font.setPointSize(12);
    for (qsizetype i = 0; i < characters.size(); ++i) {
        auto *item = new QTableWidgetItem(QString(QChar(characters[i])));
        item->setData(Qt::UserRole, uint(characters[i]));
        item->setTextAlignment(Qt::AlignCenter);
        item->setFont(font);
        item->setToolTip(KLSymbolCaption(characters[i]));
        // Fills row by row: character 35 goes to row 2, column 3. The table owns the item from
        // here and deletes it at the next clearContents().
        grdSymbols->setItem(int(i / kSymbolColumns), int(i % kSymbolColumns), item);
    }
    // Replacing the contents need not send currentCellChanged. Without this reset "Einfügen" could
    // still deliver a character of the previous block or font.
    m_symbol = 0;
    lbSymbol->clear();
}

// Searches the grid as it is filled now, not the other blocks. setCurrentCell() sets m_symbol and
// the caption through currentCellChanged; the dialog stays open.
bool TFrmKLInsertSymbol::SelectSymbol(char16_t symbol)
{
    for (int r = 0; r < grdSymbols->rowCount(); ++r)
        for (int c = 0; c < grdSymbols->columnCount(); ++c)
            if (const QTableWidgetItem *item = grdSymbols->item(r, c); item && item->data(Qt::UserRole).toUInt() == symbol) {
                grdSymbols->setCurrentCell(r, c);
                return true;
            }
    return false;
}

void TFrmKLInsertSymbol::chosen()
{
    if (m_symbol)
        accept();
}

// family preselects the font and returns the one finally chosen; an empty one leaves the font box
// at its own start value. symbol is output only. Both stay unchanged when false is returned.
bool KLChooseSymbol(QWidget *owner, char16_t &symbol, QString &family)
{
    TFrmKLInsertSymbol dialog(owner, family);
    if (dialog.exec() != QDialog::Accepted || !dialog.Symbol())
        return false;
    symbol = dialog.Symbol();
    family = dialog.Family();
    return true;
}

} // namespace kl
