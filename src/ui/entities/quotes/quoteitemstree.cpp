// The quote items list over its item model: the nodes are made from the
// model's rows (a comment row below an item that has a comment, the summary
// rows at the end), their texts asked of the cell rules when shown.
#include "quoteitemstree.h"

#include "guidkeys.h"
#include "kl_buttonedit.h"
#include "kl_celleditors.h"
#include "kl_inputdialogs.h"
#include "kl_itemcellmarks.h"
#include "kl_notifier.h"
#include "kl_pickerregistry.h"
#include "kl_toolbuttons.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "rights.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMenu>
#include <QPainter>
#include <QToolBar>

namespace kl {

namespace {

// Node kinds given to AddNodeTextsOnDemand, next to those that summaryNodeKind picks. They label
// the node; which row it shows is told by the TKLQuoteRowRef in its data.
constexpr int kNodeItem = ntqiQuoteItem;
constexpr int kNodeComment = ntqiQuoteItemComment;

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when a summary row is added. The return after it gives a value outside the list the footer kind.
int summaryNodeKind(TKLQuoteSummaryRow row)
{
    switch (row) {
    case TKLQuoteSummaryRow::Footer: return ntqiFooter;
    case TKLQuoteSummaryRow::Discount: return ntqiTotalDiscount;
    case TKLQuoteSummaryRow::DiscountSum: return ntqiTotalDiscountSum;
    case TKLQuoteSummaryRow::VAT: return ntqiTotalVAT;
    case TKLQuoteSummaryRow::FooterTotal: return ntqiFooterTotal;
    }
    return ntqiFooter;
}

// The pointer form of any_cast gives null for empty data or another type instead of throwing, so
// one test covers "no node" and "no row". The result points into the node and dies with it; code
// that goes on to change rows needs a copy, as in NewCellText.
const TKLQuoteRowRef *refOf(const TVirtualNode *node)
{
    return node ? std::any_cast<TKLQuoteRowRef>(&node->data) : nullptr;
}

// Draws the cells in the look of the cell rules, with the marks of
// separators, page breaks, headings, subtotals and the "Summe:" row.
class TKLQuoteItemsDelegate : public TKLTreeDelegate {
public:
    explicit TKLQuoteItemsDelegate(TqvKLTreeQuoteItems *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    // Turns the facts of the cell rules into the look the base delegate draws with. paint calls it
    // again for the text it wraps itself, so both ways of drawing share the same font and colour
    // rules.
    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        TKLCellLook look;
        const TKLQuoteRowRef *ref = refOf(m_tree->NodeOfIndex(index));
        if (!ref)
            return look;
        const TKLQuoteCellLookFacts f = QuoteItemCellLook(m_tree->QuoteModel(), *ref, index.column());
        look.bold = f.bold;
        look.italic = f.italic;
        look.underline = f.underline;
        look.strikeOut = f.strikeOut;
        // Maroon is tested first, so a cell marked both maroon and grey comes out maroon. With
        // neither, the colour stays as TKLCellLook sets it.
        if (f.maroon)
            look.color = QColor(128, 0, 0);
        else if (f.grey)
            look.color = QColor(128, 128, 128);
        if (selected && look.color == QColor(192, 192, 192))
            look.color = QColor(128, 128, 128);
        // The static text travels in its own field, apart from the text that cellTextHook
        // supplies.
        look.suffix = QuoteItemStaticText(m_tree->QuoteModel(), *ref, index.column());
        // headings, free texts and comments run over the empty cells to their right
        if (ref->kind == TKLQuoteRowKind::Comment)
            look.spans = true;
        else if (ref->kind == TKLQuoteRowKind::Item
                 && m_tree->QuoteModel().Items()[ref->index].itemtype != kliiElementInvoiceitem
                 && m_tree->QuoteModel().Items()[ref->index].itemtype != kliiElementSubTotal)
            look.spans = true;
        else if (ref->kind == TKLQuoteRowKind::Summary && index.column() == qicPrice)
            look.spans = false;
        // the captions of the sums and subtotals run over the empty cells to their left
        look.spansLeft = ref->kind == TKLQuoteRowKind::Summary
                         || (ref->kind == TKLQuoteRowKind::Item
                             && m_tree->QuoteModel().Items()[ref->index].itemtype == kliiElementSubTotal);
        // Keeps room for the category square, which paint draws after the text.
        if (f.categoryBox)
            look.markRoom = KLCategorySquareRoom;
        return look;
    }

    std::optional<QString> CellHint(const QModelIndex &index) const override
    {
        const TKLQuoteRowRef *ref = refOf(m_tree->NodeOfIndex(index));
        if (!ref)
            return std::nullopt;
        // An empty hint text becomes nullopt, so the caller gets a value just when there is
        // something to show.
        const QString hint = QuoteItemHint(m_tree->QuoteModel(), *ref, index.column());
        return hint.isEmpty() ? std::nullopt : std::optional<QString>(hint);
    }

    // QTreeView asks this for the visible cells of a row and takes the greatest height, so it does
    // not matter that cells outside the text column answer with the text's height too. It has an
    // effect because the constructor turns uniform row heights off.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = TKLTreeDelegate::sizeHint(option, index);
        const TKLQuoteRowRef *ref = refOf(m_tree->NodeOfIndex(index));
        if (!ref || ref->kind == TKLQuoteRowKind::Summary)
            return size;
        const TQuoteItemValues &item = m_tree->QuoteModel().Items()[ref->index];
        if (ref->kind == TKLQuoteRowKind::Item && item.itemtype == kliiElementSubTotal) {
            // Fixed height, whatever the caption says: the return comes before the text is
            // measured. paint fills at most the top 20 pixels with the band, which leaves 8 of the
            // 28 free below it.
            size.setHeight(28);
            return size;
        }
        // a text of several lines makes its row as high as the text
        const QString text = multiLineText(*ref, item);
        if (!text.isEmpty()) {
            // The width must be the one paint draws with, or the text would wrap differently from
            // how it was measured. A column 240 wide is measured at 234, because paint keeps 3
            // pixels free on each side. The 100000 is just a box tall enough not to limit the
            // text.
            const QRect bound = option.fontMetrics.boundingRect(QRect(0, 0, textWidth(*ref, item) - 6, 100000),
                                                                Qt::TextWordWrap, text);
            // The 4 pixels are the 2 above and 2 below the text in paint. A text 45 high gives a
            // row of 49, and paint's room is then 49 - 4 = 45 again. A short text does not push
            // the row below the base height.
            size.setHeight(qMax(size.height(), bound.height() + 4));
        }
        return size;
    }

    // The order is the layering: fills first, then the text, then lines, category square and
    // comment corner on top. A fill drawn later would cover the text. A cell without a row gets
    // empty facts and so just the base painting.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TKLQuoteRowRef *ref = refOf(m_tree->NodeOfIndex(index));
        const TKLQuoteCellLookFacts f =
            ref ? QuoteItemCellLook(m_tree->QuoteModel(), *ref, index.column()) : TKLQuoteCellLookFacts{};
        const QRect r = option.rect;
        // a heading is one band over the row, drawn with its first cell, so
        // that its text may run over the cells to the right
        const bool firstCell = m_tree->header()->visualIndex(index.column()) == firstVisibleVisual();
        // The header's length less its scroll offset is the right edge of the last column as seen
        // in the viewport; taking off the cell's left gives the width. With 900 pixels of columns
        // scrolled by 100, the first cell starts at -100 and the band is 900 - 100 + 100 = 900
        // wide.
        const QRect band(r.left(), r.top(), m_tree->header()->length() - m_tree->header()->offset() - r.left(), r.height());
        if (f.mark == TKLQuoteCellMark::HeadingFill) {
            if (firstCell) {
                painter->fillRect(band, QColor(241, 241, 241));
                painter->save();
                painter->setPen(QColor(241, 241, 241).darker(125));
                painter->drawRect(band.adjusted(0, 0, -1, -1));
                painter->restore();
            }
        } else if (f.mark == TKLQuoteCellMark::SubtotalBand) {
            // Unlike the heading, each cell of a subtotal fills its own part of the band, limited
            // to its own width.
            painter->fillRect(QRect(r.left(), r.top(), r.width(), qMin(20, r.height())), QColor(241, 241, 241));
        }
        // Summary rows carry the index -1, so they must be sorted out before Items() is indexed.
        const QString lines = ref && ref->kind != TKLQuoteRowKind::Summary
                                  ? multiLineText(*ref, m_tree->QuoteModel().Items()[ref->index])
                                  : QString();
        // Just the one cell that holds the text is drawn here. The other cells of the same row,
        // such as quantity or price, go to the base delegate below.
        if (!lines.isEmpty() && index.column() == textColumn(*ref, m_tree->QuoteModel().Items()[ref->index])) {
            // several lines: the row's background, then the text wrapped over its room
            PaintRowBackground(painter, r, index);
            const TKLCellLook look = CellLook(index, option.state & QStyle::State_Selected);
            QFont font = option.font;
            font.setBold(look.bold);
            font.setItalic(look.italic);
            font.setStrikeOut(look.strikeOut);
            painter->save();
            painter->setFont(font);
            // An invalid colour means the cell rules asked for none; the palette's text colour
            // stands in.
            painter->setPen(look.color.isValid() ? look.color : option.palette.color(QPalette::Text));
            // The insets belong to the measuring in sizeHint: 3 pixels left and right make the 6
            // there, 2 above and below make the 4. Change both places together, or the last line
            // gets cut off.
            const QRect room(r.left() + 3, r.top() + 2,
                             textWidth(*ref, m_tree->QuoteModel().Items()[ref->index]) - 6, r.height() - 4);
            painter->drawText(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, lines);
            painter->restore();
        } else {
            TKLTreeDelegate::paint(painter, option, index);
        }
        // SubtotalBand is handled twice in this method: its fill goes under the text, its top line
        // is drawn here over the finished cell.
        switch (f.mark) {
        case TKLQuoteCellMark::SeparatorLine: KLPaintItemCellLine(painter, r, TKLItemCellLine::Separator, r.left()); break;
        case TKLQuoteCellMark::PageBreakLine: KLPaintItemCellLine(painter, r, TKLItemCellLine::PageBreak, r.left()); break;
        case TKLQuoteCellMark::SubtotalBand: KLPaintItemCellLine(painter, r, TKLItemCellLine::SubtotalTop, r.left()); break;
        case TKLQuoteCellMark::FooterLines: KLPaintItemCellLine(painter, r, TKLItemCellLine::FooterDouble, r.left()); break;
        default: break;
        }
        if (f.categoryBox)
            KLPaintCategorySquare(painter, r, *f.categoryBox);
        if (f.commentMark)
            KLPaintHintCorner(painter, r);
    }

private:
    // The text of a row that spans several lines (empty for one line).
    static QString multiLineText(const TKLQuoteRowRef &ref, const TQuoteItemValues &item)
    {
        if (ref.kind == TKLQuoteRowKind::Summary)
            return QString();
        const QString &text = ref.kind == TKLQuoteRowKind::Comment ? item.comment : item.itemtext;
        // A line feed decides whether a text has several lines; a carriage return alone does not.
        // "A\r\nB" gives "A\nB", and "A" gives an empty string, which sends the cell down the
        // normal drawing path. The carriage returns are removed from a copy, so the model's text
        // stays as it was.
        return text.contains(u'\n') ? QString(text).remove(u'\r') : QString();
    }
    // Where that text stands: "Bezeichnung" for items and comments, the first
    // visible column for the other kinds.
    int textColumn(const TKLQuoteRowRef &ref, const TQuoteItemValues &item) const
    {
        if (ref.kind == TKLQuoteRowKind::Comment || item.itemtype == kliiElementInvoiceitem)
            return qicItemtext;
        // firstVisibleVisual counts positions on the screen; logicalIndex turns that into the
        // column number. The two differ once columns have been moved.
        return m_tree->header()->logicalIndex(firstVisibleVisual());
    }
    // Its room: its column, or for the other kinds up to the last column.
    int textWidth(const TKLQuoteRowRef &ref, const TQuoteItemValues &item) const
    {
        const int column = textColumn(ref, item);
        if (column == qicItemtext)
            return qMax(40, m_tree->columnWidth(column));
        // From the left edge of the column to the end of the header. With 1000 pixels of columns
        // and a start at 0 that is 1000. The floor of 40 keeps the wrap width usable (34 after the
        // insets) when columns are very narrow.
        return qMax(40, m_tree->header()->length() - m_tree->header()->sectionPosition(column));
    }

    // Walks the columns in screen order and returns a screen position, not a column number:
    // compare it with visualIndex or pass it through logicalIndex. With all columns hidden it
    // gives 0.
    int firstVisibleVisual() const
    {
        const QHeaderView *h = m_tree->header();
        for (int v = 0; v < h->count(); ++v)
            if (!h->isSectionHidden(h->logicalIndex(v)))
                return v;
        return 0;
    }

    // Not owned. The tree is also the delegate's QObject parent and deletes it.
    TqvKLTreeQuoteItems *m_tree;
};

} // namespace

TqvKLTreeQuoteItems::TqvKLTreeQuoteItems(QWidget *parent) : TqvKLCustomTree(parent)
{
    SetObjectname(QStringLiteral("Angebotsposten"));
    // Without a valid quote or client key, Read then empties the list instead of asking the
    // database.
    SetDisplayDataWithoutMaster(false);
    // Setting a master key does not read by itself here; whoever sets the keys calls Read when
    // they are complete. That way quote, client and project can be set one after the other without
    // a read in between.
    SetRereadOnMasterChanged(false);
    SetOption(klopCheckboxSupport, false);
    SetDefaultNodeHeight(22);
    // Comments and texts of several lines give rows of different heights. With uniform heights Qt
    // would measure one row and use its height for the rest.
    setUniformRowHeights(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setRootIsDecorated(false);
    setItemDelegate(new TKLQuoteItemsDelegate(this));
    // The text questions of this class go through this one replaceable function. The text goes in
    // as the preset and comes back changed; false means cancelled, and the callers then leave the
    // row alone.
    TextInput = [this](const QString &caption, const QString &label, QString &text, bool multiline) {
        return multiline ? desktop::InputMemoDialog(this, caption, label, text)
                         : desktop::InputTextDialog(this, caption, label, text);
    };
    // The nodes hold a reference to a row and no text of their own. That is why a changed value
    // needs a repaint, while a row that comes or goes needs RebuildNodes.
    Model()->cellTextHook = [this](const TVirtualNode *node, int column) {
        const TKLQuoteRowRef *ref = refOf(node);
        return ref ? QuoteItemCellText(m_model, *ref, column) : QString();
    };
    // Runs here with the model's initial environment. The columns depend on prices and round mode,
    // so SetEnv, or the first Read, builds the header again.
    CreateHeader();
}

TqvKLTreeQuoteItems::~TqvKLTreeQuoteItems()
{
    // an editor still open commits while the view goes: the rows are gone by then
    Model()->newTextHook = nullptr;
    // The hooks are lambdas holding this object. The base destructors run after the members here
    // are destroyed, so an editor committing that late must not find them.
    Model()->canEditHook = nullptr;
    Model()->cellTextHook = nullptr;
    // CanEditCell and NewCellText refuse from here on, which covers calls that do not come through
    // the hooks.
    m_closing = true;
}

TKLADConnection &TqvKLTreeQuoteItems::Connection() const
{
    return *KLDBConnectionOrMain(m_adc);
}

// The environment must be in the model first, since the header and the sums are worked out from
// it. Setting m_envSet keeps Read from replacing it with the session's own. The focused index is
// taken before the nodes are thrown away, so the same item has the focus afterwards.
void TqvKLTreeQuoteItems::SetEnv(const TKLQuoteItemsEnv &env)
{
    m_model.SetEnv(env);
    m_envSet = true;
    CreateHeader();
    m_model.RecalcGroupSum(false);
    RebuildNodes(FocusedIndex());
}

void TqvKLTreeQuoteItems::SetMasterQuote_Nr(const QString &value)
{
    // Keys are compared without regard to case, so the same key in another spelling counts as
    // unchanged and does not cause a read.
    if (value.compare(m_model.MasterQuote_Nr, Qt::CaseInsensitive) == 0)
        return;
    m_model.MasterQuote_Nr = value;
    if (RereadOnMasterChanged())
        Read(SelectedQuoteitem_nr());
}

// Follows the rules of the quote key. Read passes both keys on, and one valid key of the two is
// enough for it to read.
void TqvKLTreeQuoteItems::SetMasterClient_Nr(const QString &value)
{
    if (value.compare(m_model.MasterClient_Nr, Qt::CaseInsensitive) == 0)
        return;
    m_model.MasterClient_Nr = value;
    if (RereadOnMasterChanged())
        Read(SelectedQuoteitem_nr());
}

void TqvKLTreeQuoteItems::SetShowVAT(bool value)
{
    if (value == m_model.ShowVAT())
        return;
    // The summary rows are nodes made from the model's SummaryRows, so a switch that may change
    // which of them exist needs the rebuild in AfterChange, not just a repaint.
    m_model.SetShowVAT(value);
    AfterChange(FocusedIndex());
}

void TqvKLTreeQuoteItems::SetShowButtonConvertToInvoice(bool value)
{
    m_showConvert = value;
    DisplayStatus();
}

void TqvKLTreeQuoteItems::SetDiscountPercentage(double value)
{
    // An exact comparison: setting the same value again costs no rebuild and sends no signal,
    // while the smallest difference counts as a change.
    if (value == m_model.DiscountPercentage())
        return;
    m_model.SetDiscountPercentage(value);
    AfterChange(FocusedIndex());
}

void TqvKLTreeQuoteItems::Setcurrency_lcid(int value)
{
    m_model.currency_lcid = value;
    // The cells ask for their texts when drawn, so a repaint is enough for them. No sums are
    // worked out again and no signal goes out.
    viewport()->update();
}

// Keeps two flags in step: the model's and the list's own. The old value is read before it is
// overwritten, so OnModifiedChanged goes out just when the state really turns.
void TqvKLTreeQuoteItems::SetQuoteItemsModified(bool value)
{
    const bool was = m_model.IsModified();
    m_model.SetModified(value);
    SetIsModified(value);
    if (was != value)
        Q_EMIT OnModifiedChanged(value);
    DisplayStatus();
}

bool TqvKLTreeQuoteItems::GetReadOnly() const
{
    return TqvKLCustomTree::GetReadOnly();
}

void TqvKLTreeQuoteItems::CreateHeader()
{
    TqvKLCustomTree::CreateHeader();
    const TKLQuoteItemsEnv &env = m_model.Env();
    const bool prices = env.pricesVisible;
    // The VAT columns start visible in the round mode klivrmRoundItems. The VAT amount needs
    // visible prices as well: without them "MwSt.%" still shows while "MwSt.", "Preis" and
    // "Betrag" start hidden.
    const bool vatColumns = env.roundMode == klivrmRoundItems;
    const QString symbol = QuoteItemsCurrencySymbol(m_model);
    struct Col {
        QString caption;
        int width, min, max;
        bool visible;
        Qt::Alignment align;
    };
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // The order must match the qic constants. AddColumn is called in array order, while cell
    // texts, edit links and the withheld columns address a column by its constant. An entry moved
    // here alone would put captions over the wrong values.
    const Col cols[qicColumnCount] = {
        {QStringLiteral("Pos."), 60, 40, -1, true, left},
        {QStringLiteral("Leistungsnr."), 100, 50, 150, true, left},
        {QStringLiteral("Bezeichnung"), 240, 100, -1, true, left},
        {QStringLiteral("Kategorie"), 100, 50, 200, true, left},
        {QStringLiteral("Einheit"), 80, 30, -1, true, left},
        {QStringLiteral("Menge"), 60, 30, -1, true, right},
        {QStringLiteral("Preis"), 70, 10, -1, prices, right},
        {QStringLiteral("Rabatt ") + symbol, 70, 10, -1, false, right},
        {QStringLiteral("Rabatt%"), 70, 10, -1, true, right},
        {QStringLiteral("MwSt.%"), 60, 10, -1, vatColumns, right},
        {QStringLiteral("MwSt."), 70, 10, -1, vatColumns && prices, right},
        {QStringLiteral("Betrag"), 100, 60, 180, prices, right},
    };
    for (const Col &c : cols)
        AddColumn(c.caption, c.width, c.min, c.max, c.visible, c.align, KLDefaultColumnOptions | coAllowFocus);
    SetSortColumn(qicPos);
    // Editing is allowed for the columns as a whole; whether one particular cell opens is decided
    // by CanEditCell through canEditHook below.
    for (int c = 0; c < qicColumnCount; ++c)
        if (TKLTreeColumn *column = Model()->column(c)) {
            column->editable = true;
            Model()->columnChanged(c);
        }
    // the catalog number with the catalog picker on its button; category and
    // unit chosen from their live rows
    KLSetCellEditLink(this, qicCatalogNumber,
                      new TqvKLButtonPropertyEditLink(gsEllipsis, [this](TMFCustomButtonEdit *) {
                          // Queued, so that the button's click handler has returned before the
                          // picker opens. Choosing an item rebuilds the rows, and the editor that
                          // owns the button sits on one of them.
                          QMetaObject::invokeMethod(this, [this] { ChooseCatalogItem(); }, Qt::QueuedConnection);
                      }));
    KLSetCellEditLink(this, qicCategory,
                      new TqvKLSQLComboboxPropertyEditLink(
                          QStringLiteral("select itemcategory_nr,itemcategoryname from itemcategory "
                                         "where storniert is null order by itemcategoryname"),
                          QStringLiteral("itemcategory_nr"), QStringLiteral("itemcategoryname"), QString()));
    KLSetCellEditLink(this, qicUnit,
                      new TqvKLSQLComboboxPropertyEditLink(
                          QStringLiteral("select itemunit_nr,itemunitname from itemunits "
                                         "where storniert is null order by itemunitname"),
                          QStringLiteral("itemunit_nr"), QStringLiteral("itemunitname"), QString()));
    Model()->canEditHook = [this](const TVirtualNode *node, int column) { return CanEditCell(node, column); };
    Model()->newTextHook = [this](TVirtualNode *node, int column, const QString &text) {
        NewCellText(node, column, text);
        return true;   // the cell shows the row, never the typed text
    };
}

namespace {

// The columns a user may not see.
bool columnWithheld(const TKLQuoteItemsEnv &env, int column)
{
    // These four columns show amounts. The two percentage columns are not held back here, as they
    // tell no price.
    if (!env.pricesVisible
        && (column == qicPrice || column == qicDiscountPrice || column == qicVAT || column == qicTotal))
        return true;
    // In the round mode klivrmRoundTotal both VAT columns are withheld, also from users who may
    // see prices.
    return env.roundMode == klivrmRoundTotal && (column == qicVATPercent || column == qicVAT);
}

} // namespace

void TqvKLTreeQuoteItems::pmAddHeaderPopupItem(QObject *, int column, TAddPopupItemType &cmd)
{
    // A withheld column is kept out of the header menu, so the user cannot switch it on there. For
    // other columns the command stays as the caller set it.
    if (columnWithheld(m_model.Env(), column))
        cmd = apHidden;
}

// The hiding must come after the base call: stored settings may show a column that the present
// rights or round mode withhold. The answer is still the base's, whether settings were read.
bool TqvKLTreeQuoteItems::ReadUserparams(int configid)
{
    const bool read = TqvKLCustomTree::ReadUserparams(configid);
    for (int c = 0; c < qicColumnCount; ++c)
        if (columnWithheld(m_model.Env(), c))
            HideColumn(c);
    return read;
}

// Describes the columns as they stand on the screen, one "name=true" or "name=false" line each.
// With "Preis" hidden the line is "memPriceCol_Visible=false", so a withheld column is reported as
// hidden too. Category and unit have no line.
QStringList TqvKLTreeQuoteItems::GenerateColumnParams() const
{
    const std::pair<const char *, int> names[] = {
        {"memItemPosCol_Visible=", qicPos},           {"memItemTextCol_Visible=", qicItemtext},
        {"memCatalogNumberCol_Visible=", qicCatalogNumber}, {"memDiscountCol_Visible=", qicDiscountPercent},
        {"memDiscountPriceCol_Visible=", qicDiscountPrice}, {"memQuantityCol_Visible=", qicQuantity},
        {"memPriceCol_Visible=", qicPrice},           {"memPriceSumCol_Visible=", qicTotal},
        {"memVATPercentageCol_Visible=", qicVATPercent}, {"memVATPriceCol_Visible=", qicVAT},
    };
    QStringList lines;
    for (const auto &[name, column] : names)
        lines << QLatin1String(name) + (isColumnHidden(column) ? QStringLiteral("false") : QStringLiteral("true"));
    return lines;
}

QString TqvKLTreeQuoteItems::GetPrintColumnSettingsAsString() const
{
    // Ten lines joined by nine line breaks, with none at the end.
    return GenerateColumnParams().join(QStringLiteral("\r\n"));
}

// ---- nodes

TKLQuoteRowRef TqvKLTreeQuoteItems::RowOf(const TVirtualNode *node) const
{
    const TKLQuoteRowRef *ref = refOf(node);
    // No node, or a node without a row, is answered with a summary row of index -1. Callers can
    // therefore test the kind or the index without testing for null first.
    return ref ? *ref : TKLQuoteRowRef{TKLQuoteRowKind::Summary, -1, TKLQuoteSummaryRow::Footer};
}

// Makes the nodes anew from the model; the old ones are invalid afterwards. focusIndex is an index
// into the model's items, with -1 for no focus. NoEvents is put back to its former value, not to
// false, so a caller that had switched events off keeps them off.
void TqvKLTreeQuoteItems::RebuildNodes(int focusIndex, int focusColumn)
{
    const bool oldNoEvents = NoEvents;
    NoEvents = true;
    BeginBulkLoad();
    Clear();
    const QList<TQuoteItemValues> &items = m_model.Items();
    PVirtualNode focus = nullptr;
    bool anyChildren = false;
    for (int i = 0; i < items.size(); ++i) {
        const TQuoteItemValues &item = items[i];
        // deleted items are hidden; those a merge marked stay, struck out
        if (item.deleted && item.orderpos_intern >= 9999)
            continue;
        PVirtualNode node = AddNodeTextsOnDemand(nullptr, item.quoteitem_nr, kNodeItem);
        // The node carries the model index because skipped items leave gaps: with the second of
        // three items hidden, the first two nodes hold the indexes 0 and 2.
        node->data = TKLQuoteRowRef{TKLQuoteRowKind::Item, i};
        if (i == focusIndex)
            focus = node;
        if (!item.comment.isEmpty()) {
            PVirtualNode child = AddNodeTextsOnDemand(node, QString(), kNodeComment);
            // The comment row has an empty key and carries the index of its item. Commands on a
            // focused comment row therefore reach the item it belongs to.
            child->data = TKLQuoteRowRef{TKLQuoteRowKind::Comment, i};
            anyChildren = true;
        }
    }
    for (TKLQuoteSummaryRow row : m_model.SummaryRows()) {
        PVirtualNode node = AddNodeTextsOnDemand(nullptr, QString(), summaryNodeKind(row));
        node->data = TKLQuoteRowRef{TKLQuoteRowKind::Summary, -1, row};
    }
    EndBulkLoad();
    expandAll();
    // The expand marks appear when there is at least one comment row. CheckEnabled and
    // CreateToolbar read this same property as "there is something to collapse", so it is state
    // and not just looks.
    setRootIsDecorated(anyChildren);
    // If the item is gone or hidden, no row gets the focus. Otherwise the current index is set as
    // well, because it holds the column, which the focused node does not tell, and
    // ExecuteActionEdit opens the editor there.
    if (focus) {
        SetFocusedNode(focus);
        SetSelected(focus, true);
        setCurrentIndex(IndexOfNode(focus, focusColumn));
    }
    NoEvents = oldNoEvents;
}

// The light way to show new amounts: no rebuild and no look at the modified flag. Rows that have
// come or gone need AfterChange.
void TqvKLTreeQuoteItems::RefreshAmounts()
{
    // the cells ask the rows for their texts when they are drawn: the rows
    // whose amounts follow others (subtotals, summary rows) need only a repaint
    viewport()->update();
    Q_EMIT OnAfterRecalcGroupSum();
}

// The common end of a change: the model is changed first, then this brings nodes, flag and status
// in line. The modified signal goes out when the model's flag differs from the list's, the
// recalculation signal each time. Without a rebuild, focusIndex has no effect and the focus stays
// where it is.
void TqvKLTreeQuoteItems::AfterChange(int focusIndex, bool rebuild)
{
    if (rebuild)
        RebuildNodes(focusIndex);
    else
        viewport()->update();
    const bool modified = m_model.IsModified();
    if (modified != IsModified()) {
        SetIsModified(modified);
        Q_EMIT OnModifiedChanged(modified);
    }
    Q_EMIT OnAfterRecalcGroupSum();
    DisplayStatus();
}

int TqvKLTreeQuoteItems::FocusedIndex() const
{
    const TKLQuoteRowRef ref = RowOf(FocusedNode());
    // A comment row gives the index of its item; a summary row or no focus gives -1.
    return ref.kind == TKLQuoteRowKind::Summary ? -1 : ref.index;
}

QString TqvKLTreeQuoteItems::SelectedQuoteitem_nr() const
{
    const int i = FocusedIndex();
    return i < 0 ? QString() : m_model.Items()[i].quoteitem_nr;
}

// An unknown key changes nothing and sends no signal. Walking the siblings is enough, since items
// stand at the top level and comment rows lie below them.
void TqvKLTreeQuoteItems::SetSelectedQuoteitem_nr(const QString &key)
{
    const int i = m_model.IndexOf(key);
    if (i < 0)
        return;
    for (PVirtualNode node = GetFirst(); node; node = GetNextSibling(node)) {
        const TKLQuoteRowRef ref = RowOf(node);
        if (ref.kind == TKLQuoteRowKind::Item && ref.index == i) {
            ClearSelection();
            SetFocusedNode(node);
            SetSelected(node, true);
            break;
        }
    }
    Q_EMIT OnSelectionChanged();
    DisplayStatus();
}

QStringList TqvKLTreeQuoteItems::SelectedQuoteitemKeys() const
{
    QStringList keys;
    for (PVirtualNode node : SelectedNodes()) {
        const TKLQuoteRowRef ref = RowOf(node);
        // Comment and summary rows in the selection add no key, so selecting just a comment row
        // gives an empty list. A key is taken once.
        if (ref.kind == TKLQuoteRowKind::Item && !keys.contains(m_model.Items()[ref.index].quoteitem_nr))
            keys << m_model.Items()[ref.index].quoteitem_nr;
    }
    return keys;
}

// Points into the model's own list. The pointer is good until rows are added, removed or read
// again, so do not keep it across a command.
const TQuoteItemValues *TqvKLTreeQuoteItems::SelectedData() const
{
    const int i = FocusedIndex();
    return i < 0 ? nullptr : &m_model.Items()[i];
}

// ---- reading and posting

bool TqvKLTreeQuoteItems::Read(const QString &Guid_Nr)
{
    Q_EMIT OnBeforeRead();
    if (!IsInitialized())
        Initialize();
    // Without a SetEnv before it, the first Read takes the environment from the session. The
    // header has to follow, as its columns were laid out for the old one.
    if (!m_envSet) {
        m_model.SetEnv(KLQuoteItemsEnvFromSession(m_adc));
        m_envSet = true;
        CreateHeader();
    }
    // Must be taken before the rows are replaced: the selected key is looked up in the old ones.
    // An explicit key wins over the selection.
    const QString keep = Guid_Nr.isEmpty() ? SelectedQuoteitem_nr() : Guid_Nr;
    // Without a usable key the list is emptied and false returned. DoAfterRead still runs, so an
    // OnBeforeRead is matched on this path too.
    if (!KLIsGuidKeyText(m_model.MasterQuote_Nr) && !KLIsGuidKeyText(m_model.MasterClient_Nr)
        && !DisplayDataWithoutMaster()) {
        m_model.SetItems({});
        RebuildNodes(-1);
        DisplayStatus();
        DoAfterRead();
        return false;
    }
    m_model.SetItems(KLReadQuoteItems(Connection(), m_model.MasterQuote_Nr, m_model.MasterClient_Nr,
                                      m_model.MasterProject_Nr, m_model.Env().defaultVAT));
    RebuildNodes(m_model.IndexOf(keep));
    // If the row to keep was not found and the list has a single item, that one gets the focus, so
    // commands work at once.
    if (!FocusedNode() && m_model.Count() == 1)
        SetFocusedNode(GetFirst());
    SetIsModified(false);
    Q_EMIT OnModifiedChanged(false);
    Q_EMIT OnAfterRecalcGroupSum();
    DisplayStatus();
    DoAfterRead();
    return true;
}

TKLQuoteItemsPostResult TqvKLTreeQuoteItems::PostQuoteItems(const QString &quote_nr)
{
    // The kl:: is needed: inside the class the plain name finds this member, which takes one
    // argument and hides the free function. The list's modified flag is not cleared here but in
    // PostingCommitted, so the caller reports the commit as a step of its own.
    return kl::PostQuoteItems(Connection(), m_model, quote_nr);
}

void TqvKLTreeQuoteItems::PostingCommitted(const TKLQuoteItemsPostResult &result)
{
    m_model.PostingCommitted();
    SetQuoteItemsModified(false);
    // When the posting cancelled rows, the list is read again from the database; with a count of 0
    // the rows in memory are kept and just shown anew.
    if (result.cancelled > 0)
        Read(SelectedQuoteitem_nr());
    else
        AfterChange(FocusedIndex());
}

void TqvKLTreeQuoteItems::AddQuoteItemEntry(const QString &quoteitem_nr, bool clearSelection)
{
    Q_EMIT OnBeforeRead();
    KLRereadQuoteItem(m_model, Connection(), quoteitem_nr);
    // Looked up after the reread, because that may have added the item. With clearSelection the
    // rebuild gets -1 and leaves no row focused; otherwise the item itself gets the focus.
    const int at = m_model.IndexOf(quoteitem_nr);
    AfterChange(clearSelection ? -1 : at);
    DoAfterRead();
}

void TqvKLTreeQuoteItems::ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                                      const QString &, const TKLItemChangedReceiver *)
{
    // A list that is not initialised or not visible ignores the message, as does one for another
    // item type or one already handled.
    if (itemtype != klitQuoteItem || itemstate == klicsHandled || !IsInitialized() || !isVisible())
        return;
    switch (itemstate) {
    case klicsRereadList:
        Read(SelectedQuoteitem_nr());
        break;
    case klicsGoto:
        ClearSelection();
        SetSelectedQuoteitem_nr(guid_nr);
        break;
    // Takes the row out of the list in memory. The focus goes to the row that moved up, or to the
    // last one: removing index 4 of five rows gives min(4, 3) = 3, and removing the sole row gives
    // min(0, -1) = -1, no focus.
    case klicsDelete: {
        const int at = m_model.IndexOf(guid_nr);
        if (at >= 0) {
            m_model.Items().removeAt(at);
            m_model.RecalcGroupSum(false);
            AfterChange(qMin(at, int(m_model.Items().size()) - 1));
        }
        break;
    }
    case klicsDisplayStatus:
        DisplayStatus();
        break;
    default:
        if (KLIsGuidKeyText(guid_nr)) {
            AddQuoteItemEntry(guid_nr, itemstate != klicsUpdateAndKeepSelection);
            // For klicsUpdateAndSelect the rebuild above left no focus; the row is selected here,
            // which also sends OnSelectionChanged.
            if (itemstate == klicsUpdateAndSelect)
                SetSelectedQuoteitem_nr(guid_nr);
        }
        break;
    }
}

// ---- editing in place

bool TqvKLTreeQuoteItems::CanEditCell(const TVirtualNode *node, int column) const
{
    const TKLQuoteRowRef *ref = refOf(node);
    // The index is checked against the list because a node holds just a number, which would point
    // past the end if the list had shrunk before the nodes were made again. Summary rows have no
    // item and skip that check.
    if (m_closing || !ref || !isEnabled() || (ref->kind != TKLQuoteRowKind::Summary && ref->index >= m_model.Items().size()))
        return false;
    // headings, free texts and subtotals are edited in their dialogs
    if (ref->kind == TKLQuoteRowKind::Item) {
        const TKLInvoiceItemType kind = m_model.Items()[ref->index].itemtype;
        if (kind != kliiElementInvoiceitem)
            return false;
    }
    // Reached by normal items, comment rows and summary rows; the rules then decide by row, column
    // and read-only state.
    return QuoteItemCanEdit(m_model, *ref, column, ReadOnly());
}

bool TqvKLTreeQuoteItems::NewCellText(TVirtualNode *node, int column, const QString &text)
{
    const TKLQuoteRowRef *ref = refOf(node);
    if (m_closing || !ref || !CanEditCell(node, column))
        return false;
    // A copy, because ref points into a node and the edit changes the rows the nodes were made
    // from.
    const TKLQuoteRowRef row = *ref;
    const TKLQuoteCellEdit edit = QuoteItemNewText(m_model, Connection(), row, column, text);
    // The model's message about the entry is handed on whether or not the entry was accepted.
    SetInputMessage(m_model.InputMessage);
    if (edit.rowsChanged || column == qicCatalogNumber) {
        // a comment row came or went: the rows are made again once the editor has closed
        const QString key = m_model.Items()[row.index].quoteitem_nr;
        // The key is captured and not the index: by the time the queued call runs, the item may
        // stand at another place, so it is looked up then.
        QMetaObject::invokeMethod(this, [this, key] { AfterChange(m_model.IndexOf(key)); }, Qt::QueuedConnection);
    } else {
        // the texts are asked of the rows when drawn: a repaint shows the new
        // values (a one-line editor never changes the row's height)
        AfterChange(row.index, false);
    }
    // This call is queued after the rebuild above, and Qt delivers queued calls to one object in
    // order. The editor therefore opens on the new nodes.
    if (edit.reopenEditor)
        OpenEditorLater(row.index, column, row.kind == TKLQuoteRowKind::Comment);
    return edit.accepted;
}

void TqvKLTreeQuoteItems::OpenEditorLater(int index, int column, bool comment)
{
    // the editor ends after its text was taken: it opens again once it has closed
    QMetaObject::invokeMethod(
        this,
        [this, index, column, comment] {
            // The node is searched when the call runs, since a rebuild in between has replaced the
            // earlier ones. An item and its comment row share the same index, so the comment flag
            // has to tell them apart.
            for (PVirtualNode node = GetFirst(); node; node = GetNext(node)) {
                const TKLQuoteRowRef ref = RowOf(node);
                if (ref.index == index && (ref.kind == TKLQuoteRowKind::Comment) == comment
                    && ref.kind != TKLQuoteRowKind::Summary) {
                    setCurrentIndex(IndexOfNode(node, column));
                    edit(IndexOfNode(node, column));
                    return;
                }
            }
        },
        Qt::QueuedConnection);
}

void TqvKLTreeQuoteItems::EditElementText(int index)
{
    if (index < 0 || ReadOnly() || !m_model.Env().mayEdit)
        return;
    TQuoteItemValues &item = m_model.Items()[index];
    // The dialog works on a copy, so cancelling leaves the row as it was.
    QString text = item.itemtext;
    bool ok = false;
    switch (item.itemtype) {
    case kliiElementTitle:
        ok = TextInput(QStringLiteral("Text eingeben"), QStringLiteral("Überschrift"), text, false);
        break;
    case kliiElementText:
        ok = TextInput(QStringLiteral("Text eingeben"), QStringLiteral("Freitext"), text, true);
        break;
    case kliiElementSubTotal:
        ok = TextInput(QStringLiteral("Text eingeben"), QStringLiteral("Zwischensumme"), text, false);
        break;
    case kliiElementInvoiceitem:
        ok = TextInput(QStringLiteral("Bezeichnung eingeben"), QStringLiteral("Bezeichnung"), text, true);
        break;
    // Kinds without a text of their own, such as separator and page break, end here without a
    // question.
    default:
        return;
    }
    if (!ok)
        return;
    m_model.Items()[index].itemtext = text;
    // Free text counts as multiline even with one line, the other kinds when they contain a line
    // break: free text "A" gives true, heading "A" false, item "A\nB" true.
    m_model.Items()[index].multiline = text.contains(u'\n') || item.itemtype == kliiElementText;
    // Has to come before AfterChange, which copies the model's flag to the list and signals the
    // change.
    m_model.SetModified(true);
    m_model.RecalcGroupSum(false);
    AfterChange(index);
}

void TqvKLTreeQuoteItems::EditComment(int index)
{
    if (index < 0)
        return;
    QString text = m_model.Items()[index].comment;
    if (!TextInput(QStringLiteral("Kommentar eingeben"), QStringLiteral("Kommentar"), text, true))
        return;
    // A comment of blanks is stored as empty, and the rebuild then drops its row: "  " becomes "",
    // while " a " is kept with its blanks.
    SetQuoteItemComment(m_model, index, text.trimmed().isEmpty() ? QString() : text);
    AfterChange(index);
}

void TqvKLTreeQuoteItems::ChooseCatalogItem()
{
    const int index = FocusedIndex();
    if (index < 0 || ReadOnly())
        return;
    TKLCatalogItemsSelectArgs args;
    args.owner = this;
    // Passed in as the present choice and read back as the new one, so it must be set before the
    // picker opens.
    args.catalogitem_nr = m_model.Items()[index].catalogitem_nr;
    if (!ShowCatalogItemsSelect(args))
        return;
    // The picker's answer may be a list of quoted keys separated by semicolons; one row takes one
    // item, so the first counts. From "A";"B" comes A, without the quotes.
    ApplyCatalogItem(m_model, Connection(), index, args.catalogitem_nr.section(u';', 0, 0).remove(u'"').trimmed());
    AfterChange(m_model.IndexOf(m_model.Items()[index].quoteitem_nr));
}

// ---- commands

bool TqvKLTreeQuoteItems::CheckEnabled(int command, const QString &guid_nr) const
{
    TKLQuoteItemsCommandState s;
    s.readOnly = ReadOnly();
    s.disabledNew = HasOption(klopActionDisabledNew);
    s.disabledDelete = HasOption(klopActionDisabledDelete);
    s.disabledPrint = HasOption(klopActionDisabledPrint);
    s.hasMaster = KLIsGuidKeyText(m_model.MasterQuote_Nr) || KLIsGuidKeyText(m_model.MasterClient_Nr)
                  || DisplayDataWithoutMaster();
    s.focusedIndex = guid_nr.isEmpty() ? FocusedIndex() : m_model.IndexOf(guid_nr);
    s.focusedIsComment = RowOf(FocusedNode()).kind == TKLQuoteRowKind::Comment;
    s.selectedKeys = SelectedQuoteitemKeys();
    s.rowCount = Model()->totalCount();
    s.topHasChildren = rootIsDecorated();
    s.anyExpanded = s.topHasChildren;
    // One disabled widget among the list and its parents is enough to turn the commands' enabled
    // state off.
    for (const QWidget *w = this; w; w = w->parentWidget())
        s.enabled = s.enabled && w->isEnabled();
    return QuoteItemsCheckEnabled(m_model, command, s);
}

bool TqvKLTreeQuoteItems::ExecuteActionNew(QString &guid_nr)
{
    if (!m_model.Env().mayEdit || HasOption(klopActionDisabledNew) || ReadOnly())
        return false;
    // A handler set from outside replaces the built-in way entirely: its handled flag is the
    // result, and no row is added here.
    if (OnActionNewClicked) {
        bool handled = false;
        OnActionNewClicked(this, guid_nr, handled);
        return handled;
    }
    const int index = AddEmptyNodeItem(m_model, FocusedIndex(), QString(), QString(), -1, 1, 0, 0);
    guid_nr = m_model.Items()[index].quoteitem_nr;
    m_model.SetModified(true);
    AfterChange(index);
    // Opens the text cell of the new row once the command has finished, so the user can type the
    // name at once.
    OpenEditorLater(index, qicItemtext);
    return true;
}

bool TqvKLTreeQuoteItems::ExecuteActionNewFromCatalog(QString &guid_nr)
{
    if (!m_model.Env().mayEdit || HasOption(klopActionDisabledNew) || ReadOnly())
        return false;
    TKLCatalogItemsSelectArgs args;
    args.owner = this;
    args.multiSelect = true;
    if (!ShowCatalogItemsSelect(args))
        return false;
    // The answer is split at the semicolons, empty parts are dropped and the quotes removed:
    // "A";"B"; gives the two keys A and B.
    QStringList keys;
    for (const QString &token : args.catalogitem_nr.split(u';', Qt::SkipEmptyParts))
        keys << QString(token).remove(u'"').trimmed();
    const int last = AddQuoteItemsFromCatalog(m_model, Connection(), FocusedIndex(), keys);
    if (last >= 0)
        guid_nr = m_model.Items()[last].quoteitem_nr;
    m_model.SetModified(true);
    AfterChange(last);
    return true;
}

bool TqvKLTreeQuoteItems::ExecuteActionNewFromProject(QString &guid_nr, const QString &project_nr)
{
    QString project = project_nr;
    // The picker comes up just when no project was passed in. It starts from the list's client,
    // and an answer without a valid key counts as cancelled.
    if (project.isEmpty()) {
        TKLProjectPickerArgs args;
        args.owner = this;
        args.title = QStringLiteral("Angebot aus bestehendem Projekt erstellen");
        args.text = QStringLiteral("Bitte wählen Sie ein Projekt auf dessen Basis Sie ein Angebot erstellen möchten.");
        args.client_nr = m_model.MasterClient_Nr;
        if (!ShowProjectPicker(args) || !KLIsGuidKeyText(args.project_nr)) {
            viewport()->update();
            return false;
        }
        project = args.project_nr;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TKLQuoteFromProject added = AddQuoteItemsFromProject(m_model, Connection(), FocusedIndex(), project);
    QApplication::restoreOverrideCursor();
    if (added.lastIndex >= 0)
        guid_nr = m_model.Items()[added.lastIndex].quoteitem_nr;
    // The project's title is offered as the quote's subject when there is one and the list holds
    // items.
    if (!added.title.isEmpty() && m_model.Count() > 0)
        Q_EMIT OnChangeQuoteTitle(added.title);
    AfterChange(added.lastIndex);
    // Client and project are reported after AfterChange, so receivers that look at the list find
    // the new rows already in place.
    Q_EMIT OnChangeClientInternal(added.client_nr);
    Q_EMIT OnChangeProjectInternal(added.project_nr);
    return false;
}

bool TqvKLTreeQuoteItems::ExecuteActionDelete(const QString &guid_nr)
{
    if (!m_model.Env().mayEdit || HasOption(klopActionDisabledDelete) || ReadOnly())
        return false;
    // The key is used by an outside handler alone; the built-in way below deletes the selected
    // items.
    if (OnActionDeleteClicked) {
        QString key = guid_nr;
        bool handled = false;
        OnActionDeleteClicked(this, key, handled);
        return handled;
    }
    // DeleteSelectedQuoteItems answers with the index to focus, not with whether something went.
    // Comparing the counts tells that.
    const int before = m_model.Count();
    const int focus = DeleteSelectedQuoteItems(m_model, SelectedQuoteitemKeys(), true);
    if (m_model.Count() == before)
        return false;   // nothing selected, or the question was answered no
    AfterChange(focus);
    return true;
}

bool TqvKLTreeQuoteItems::ExecuteActionEdit(const QString &guid_nr)
{
    if (OnActionEditClicked) {
        QString key = guid_nr;
        bool handled = false;
        OnActionEditClicked(this, key, handled);
        return handled;
    }
    // items are edited in place: the focused cell opens its editor
    const int index = FocusedIndex();
    if (index < 0 || ReadOnly())
        return false;
    // CanEditCell refuses headings, free texts and subtotals, so the in-place editor would not
    // open for them; the dialog takes its place.
    if (m_model.Items()[index].itemtype != kliiElementInvoiceitem) {
        EditElementText(index);
        return true;
    }
    edit(currentIndex());
    return true;
}

// The common way in for toolbar, menus and most shortcuts. The CheckEnabled test here holds even
// if a button or menu entry shows an outdated state. OnAfterExecuteCommand is sent for a refused
// command as well.
void TqvKLTreeQuoteItems::ExecutePopupmenuCommand(int command, const QString &guid_nr)
{
    // Kept as a key because moving and merging shift the indexes; the row is looked up again
    // afterwards to give it the focus back.
    const QString focusedKey = SelectedQuoteitem_nr();
    if (!CheckEnabled(command, guid_nr)) {
        Q_EMIT OnAfterExecuteCommand(command, guid_nr);
        return;
    }
    const int focus = FocusedIndex();
    QString key = guid_nr;
    // An empty caption means there is nothing to ask, as for separator and page break. If the
    // question is cancelled, no row is added and the quote does not become modified.
    const auto addElement = [&](TKLInvoiceItemType kind, const QString &caption, const QString &label,
                                const QString &preset, bool multiline) {
        QString text = preset;
        if (!caption.isEmpty() && !TextInput(caption, label, text, multiline))
            return;
        const int at = AddElementNodeItem(m_model, focus, kind, QString(), text);
        m_model.SetModified(true);
        AfterChange(at);
    };
    switch (command) {
    case pmcqiNew: ExecuteActionNew(key); break;
    case pmcqiNewFromCatalog: ExecuteActionNewFromCatalog(key); break;
    case pmcqiNewFromProject: ExecuteActionNewFromProject(key); break;
    case pmcqiNewSeperator: addElement(kliiElementSeperator, QString(), QString(), QString(), false); break;
    case pmcqiNewPageBreak: addElement(kliiElementPageBreak, QString(), QString(), QString(), false); break;
    case pmcqiNewTitle:
        addElement(kliiElementTitle, QStringLiteral("Text eingeben"), QStringLiteral("Überschrift"),
                   QStringLiteral("Überschrift"), false);
        break;
    case pmcqiNewText:
        addElement(kliiElementText, QStringLiteral("Text eingeben"), QStringLiteral("Freitext"),
                   QStringLiteral("Freitext"), true);
        break;
    case pmcqiNewSubTotal:
        addElement(kliiElementSubTotal, QStringLiteral("Text eingeben"), QStringLiteral("Zwischensumme"),
                   QStringLiteral("Zwischensumme"), false);
        break;
    case pmcqiDelete: ExecuteActionDelete(key); break;
    case pmcqiAddComment: EditComment(focus); break;
    case pmcqiOrderPosUp:
        // False means no item was moved, and the nodes are then left alone.
        if (MoveSelectedQuoteItemsUp(m_model, SelectedQuoteitemKeys()))
            AfterChange(m_model.IndexOf(focusedKey));
        break;
    case pmcqiOrderPosDown:
        if (MoveSelectedQuoteItemsDown(m_model, SelectedQuoteitemKeys()))
            AfterChange(m_model.IndexOf(focusedKey));
        break;
    case pmcqiDuplicate: {
        if (focus < 0)
            break;
        // The suggested name can be changed before the copy is made; cancelling makes none. With a
        // comment row focused, its item is the one duplicated.
        QString name = QuoteItemDuplicateName(m_model.Items()[focus]);
        if (TextInput(QStringLiteral("Duplizieren"), QStringLiteral("Neuer Name"), name, false))
            AfterChange(DuplicateQuoteItem(m_model, focus, name));
        break;
    }
    case pmcqiMerge:
        if (MergeSelectedQuoteItems(m_model, SelectedQuoteitemKeys()))
            AfterChange(m_model.IndexOf(focusedKey));
        break;
    case pmcqiCopyToQuoteSubject:
        // The list itself does not change; the text leaves through the signal for whoever holds
        // the subject.
        if (focus >= 0)
            Q_EMIT OnChangeQuoteTitle(QuoteItemTextAsSubject(m_model.Items()[focus].itemtext));
        break;
    case pmcqiCollapseAll: collapseAll(); DisplayStatus(); break;
    case pmcqiExpandAll: expandAll(); DisplayStatus(); break;
    // Commands without a case, such as printing or converting to an invoice, do nothing in the
    // list. They go out through the signal below.
    default: break;
    }
    Q_EMIT OnAfterExecuteCommand(command, guid_nr);
}

void TqvKLTreeQuoteItems::DisplayStatus()
{
    TqvKLCustomTree::DisplayStatus();
    QToolBar *tb = Toolbar();
    // Setters may call this before the list is initialised or has a toolbar; the base part has run
    // by then and the button part is left out.
    if (!tb || !IsInitialized())
        return;
    EnableToolbarButtons(tb, pmcqiFilterStatusShowAll, [this](int tag) { return CheckEnabled(tag); });
    const bool editable = m_model.Env().mayEdit && !ReadOnly();
    // Enabling and visibility are separate: the line above greys buttons out by the present
    // selection, while these hide what read-only state, rights or options rule out.
    SetToolbuttonVisibleByTag(tb, pmcqiNewOpenPopupmenu, editable && !HasOption(klopActionDisabledNew));
    SetToolbuttonVisibleByTag(tb, pmcqiDelete, editable && !HasOption(klopActionDisabledDelete));
    SetToolbuttonVisibleByTag(tb, pmcqiOrderPosUp, editable);
    SetToolbuttonVisibleByTag(tb, pmcqiOrderPosDown, editable);
    SetToolbuttonVisibleByTag(tb, pmcqiConvertToInvoice, m_showConvert);
}

// ---- keys

void TqvKLTreeQuoteItems::keyPressEvent(QKeyEvent *event)
{
    const bool mayEdit = KLHasRight(QString::fromUtf16(KLRightQuoteEdit)) || m_model.Env().mayEdit;
    // An exact comparison, so Ctrl+Shift+Up is not taken as "move up" but goes on to the base
    // class.
    const bool ctrl = event->modifiers() == Qt::ControlModifier;
    // While an editor is open these keys belong to it, so they are passed on.
    if (mayEdit && state() != EditingState) {
        if (event->key() == Qt::Key_F3 && (currentIndex().column() == qicCatalogNumber
                                           || currentIndex().column() == qicItemtext)) {
            ChooseCatalogItem();
            event->accept();
            return;
        }
        if (ctrl && event->key() == Qt::Key_Down) {
            ExecutePopupmenuCommand(pmcqiOrderPosDown);
            event->accept();
            return;
        }
        if (ctrl && event->key() == Qt::Key_Up) {
            ExecutePopupmenuCommand(pmcqiOrderPosUp);
            event->accept();
            return;
        }
        if (ctrl && event->key() == Qt::Key_Insert) {
            // The key is accepted even when adding is switched off, so the base class does not get
            // it and act on it as a plain Insert.
            if (!HasOption(klopActionDisabledNew)) {
                QString key;
                ExecuteActionNewFromCatalog(key);
            }
            event->accept();
            return;
        }
    }
    TqvKLCustomTree::keyPressEvent(event);
}

} // namespace kl

namespace kl {

// ---- toolbar and menus

namespace {

QAction *addCommand(TqvKLTreeQuoteItems *tree, QMenu *menu, const QString &caption, int command, bool visible = true,
                    const QKeySequence &shortcut = QKeySequence())
{
    if (!visible)
        return nullptr;
    QAction *action = menu->addAction(caption);
    // The state is fixed when the menu is filled, so the menus are filled again each time they
    // open.
    action->setEnabled(tree->CheckEnabled(command));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    // The tree is the context object, so the connection ends with it and the captured pointer is
    // not used afterwards.
    QObject::connect(action, &QAction::triggered, tree, [tree, command] { tree->ExecutePopupmenuCommand(command); });
    return action;
}

} // namespace

void TqvKLTreeQuoteItems::FillInsertMenu(QMenu *menu)
{
    // The toolbar's drop-down passes the same menu each time; without clearing, its entries would
    // pile up. The keys in the captions are text after a tab and not shortcuts of the actions.
    menu->clear();
    addCommand(this, menu, QStringLiteral("Freien Angebotsposten hinzufügen\t\t\tEinfg"), pmcqiNew);
    menu->addSeparator();
    addCommand(this, menu, QStringLiteral("Posten aus Leistungskatalog hinzufügen\t\tStrg+Einfg"), pmcqiNewFromCatalog);
    addCommand(this, menu, QStringLiteral("Neu aus Projekt"), pmcqiNewFromProject);
    menu->addSeparator();
    addCommand(this, menu, QStringLiteral("Überschrift"), pmcqiNewTitle);
    addCommand(this, menu, QStringLiteral("Zwischensumme"), pmcqiNewSubTotal);
    addCommand(this, menu, QStringLiteral("Freitext"), pmcqiNewText);
    addCommand(this, menu, QStringLiteral("Trennlinie"), pmcqiNewSeperator);
    addCommand(this, menu, QStringLiteral("Seitenumbruch"), pmcqiNewPageBreak);
}

void TqvKLTreeQuoteItems::FillPopupMenu(QMenu *menu)
{
    menu->clear();
    const bool editable = m_model.Env().mayEdit && !ReadOnly();
    // For a read-only list or without the edit right nothing is added, and contextMenuEvent then
    // shows no menu.
    if (editable) {
        FillInsertMenu(menu->addMenu(QStringLiteral("Einfügen")));
        addCommand(this, menu, QStringLiteral("&Löschen"), pmcqiDelete);
    }
    const TKLQuoteRowRef focused = RowOf(FocusedNode());
    if (FocusedNode() && focused.kind == TKLQuoteRowKind::Item && editable) {
        menu->addSeparator();
        addCommand(this, menu, QStringLiteral("Nach Oben"), pmcqiOrderPosUp, true, QKeySequence(Qt::CTRL | Qt::Key_O));
        addCommand(this, menu, QStringLiteral("Nach Unten"), pmcqiOrderPosDown, true, QKeySequence(Qt::CTRL | Qt::Key_U));
        addCommand(this, menu, QStringLiteral("Kommentar zu Angebotsposten bearbeiten"), pmcqiAddComment, true,
                   QKeySequence(Qt::CTRL | Qt::Key_K));
        menu->addSeparator();
        addCommand(this, menu, QStringLiteral("Bezeichnung in Angebotsbetreff übernehmen"), pmcqiCopyToQuoteSubject);
        menu->addSeparator();
        addCommand(this, menu, QStringLiteral("Angebotsposten duplizieren"), pmcqiDuplicate);
        menu->addSeparator();
        addCommand(this, menu, QStringLiteral("Angebotsposten zusammenfassen"), pmcqiMerge);
    } else if (FocusedNode() && focused.kind == TKLQuoteRowKind::Comment && editable) {
        addCommand(this, menu, QStringLiteral("Kommentar zu Angebotsposten bearbeiten"), pmcqiAddComment, true,
                   QKeySequence(Qt::CTRL | Qt::Key_K));
    }
    PopupmenuStripDuplicateSeperators(menu);
}

QList<int> TqvKLTreeQuoteItems::AvailableToolbarCommands() const
{
    QList<int> commands{pmcqiOrderPosUp,           pmcqiOrderPosDown,         pmcqiCollapseAll,
                        pmcqiExpandAll,            pmcqiCategoryOpenPopupMenu, pmcqiGroupByOpenPopupmenu,
                        pmcqiFilterDateOpenPopupmenu, pmcqiFilterStatusOpenPopupmenu};
    const bool edit = KLHasRight(QString::fromUtf16(KLRightQuoteEdit)) || m_model.Env().mayEdit;
    const bool view = KLHasRight(QString::fromUtf16(KLRightQuotesView));
    // Adding and deleting need an editable list. Printing and converting do not depend on it, so a
    // read-only quote can still offer them.
    if (!ReadOnly()) {
        if (edit && !HasOption(klopActionDisabledNew))
            commands << pmcqiNewOpenPopupmenu;
        if (edit && !HasOption(klopActionDisabledDelete))
            commands << pmcqiDelete;
    }
    if (view && !HasOption(klopActionDisabledPrint))
        commands << pmcqiPrintQuote << pmcqiPreviewQuote << pmcqiEmailQuote << pmcqiPDFExportQuote;
    // Converting needs two rights: to see quotes and to create invoices.
    if (view && KLHasRight(QString::fromUtf16(KLRightInvoiceCreate)))
        commands << pmcqiConvertToInvoice;
    return commands;
}

void TqvKLTreeQuoteItems::Initialize(int settingsid)
{
    // Fills in just the buttons nobody has decided on. An entry set before Initialize stays, also
    // when it is false. This has to happen before the base initialisation.
    for (int command : AvailableToolbarCommands())
        if (!VisibleButtons.count(command))
            VisibleButtons[command] = true;
    TqvKLCustomTree::Initialize(settingsid);
}

void TqvKLTreeQuoteItems::CreateToolbar()
{
    TqvKLCustomTree::CreateToolbar();
    QToolBar *tb = Toolbar();
    if (!tb)
        return;
    // One handler serves the buttons: the button's Tag is the command number, so the number given
    // to KLAddToolbutton decides what a click does. A sender of another type is ignored.
    const auto click = [this](QObject *sender) {
        if (auto *button = dynamic_cast<TToolbuttonExtended *>(sender))
            ExecutePopupmenuCommand(button->Tag);
    };
    const bool print = !HasOption(klopActionDisabledPrint);
    // each button goes in front of those already there
    KLAddToolbutton(tb, QStringLiteral("Rechnung erzeugen"), pmcqiConvertToInvoice, 19,
                    QStringLiteral("Rechnung aus Angebotsdaten erzeugen"), print, click);
    KLAddToolbarSeparator(tb, QStringLiteral("sepAdditional"), true);
    KLAddToolbutton(tb, QStringLiteral("Drucken"), pmcqiPrintQuote, 3, QStringLiteral("Angebot drucken"), print, click);
    KLAddToolbutton(tb, QStringLiteral("Per E-Mail"), pmcqiEmailQuote, 26, QStringLiteral("Angebot per E-Mail versenden"),
                    print, click);
    KLAddToolbutton(tb, QStringLiteral("PDF-Export"), pmcqiPDFExportQuote, 72, QStringLiteral("PDF-Export"), print, click);
    KLAddToolbutton(tb, QStringLiteral("Vorschau"), pmcqiPreviewQuote, 18, QStringLiteral("Angebotsvorschau"), print, click);
    KLAddToolbarSeparator(tb, QStringLiteral("sepPrint"), true);
    KLAddToolbutton(tb, QStringLiteral("Zu"), pmcqiCollapseAll, 66, QStringLiteral("Alles zuklappen"), rootIsDecorated(),
                    click);
    KLAddToolbutton(tb, QStringLiteral("Auf"), pmcqiExpandAll, 67, QStringLiteral("Alles aufklappen"), rootIsDecorated(),
                    click);
    KLAddToolbarSeparator(tb, QStringLiteral("sepCollapse"), true);
    KLAddToolbutton(tb, QStringLiteral("Nach Unten"), pmcqiOrderPosDown, 22,
                    QStringLiteral("Angebotsposten nach Unten schieben"), true, click);
    KLAddToolbutton(tb, QStringLiteral("Nach Oben"), pmcqiOrderPosUp, 21, QStringLiteral("Angebotsposten nach Oben schieben"),
                    true, click);
    KLAddToolbarSeparator(tb, QStringLiteral("sepMove"), true);
    // As buttons are put in from right to left, delete and new come last here and stand first on
    // the screen. A read-only list stops before them.
    if (ReadOnly())
        return;
    const bool editable = m_model.Env().mayEdit;
    KLAddToolbutton(tb, QStringLiteral("Löschen"), pmcqiDelete, 1, QStringLiteral("Angebotsposten löschen"),
                    editable && !HasOption(klopActionDisabledDelete), click);
    KLAddToolbuttonWithMenu(tb, QStringLiteral("Neu"), pmcqiNewOpenPopupmenu, 0, QString(),
                            editable && !HasOption(klopActionDisabledNew), click, tbsDropDown,
                            [this](QObject *menu) {
                                // Filled when it opens, so the entries are enabled by the
                                // selection of that moment.
                                if (auto *m = qobject_cast<QMenu *>(menu))
                                    FillInsertMenu(m);
                            });
}

void TqvKLTreeQuoteItems::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu lives on the stack, which works because exec returns after the choice is made or
    // the menu is closed.
    QMenu menu(this);
    FillPopupMenu(&menu);
    if (!menu.isEmpty())
        menu.exec(event->globalPos());
    event->accept();
}

void TqvKLTreeQuoteItems::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base handling runs first and may already have opened an editor; the EditingState test
    // below then keeps a second one from being started.
    QTreeView::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton || state() == EditingState || !isEnabled() || ReadOnly())
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    const TKLQuoteRowRef ref = RowOf(NodeOfIndex(index));
    if (!index.isValid() || ref.kind == TKLQuoteRowKind::Summary || ref.index < 0)
        return;
    const TKLInvoiceItemType kind = m_model.Items()[ref.index].itemtype;
    // Texts get the dialog: for headings, free texts and subtotals a double click on whichever
    // cell, for normal items one on "Bezeichnung". A double click on "Menge" or on a comment row
    // goes on to the in-place editor.
    if (ref.kind == TKLQuoteRowKind::Item && (kind != kliiElementInvoiceitem || index.column() == qicItemtext)) {
        EditElementText(ref.index);
        return;
    }
    edit(index);
}

} // namespace kl
