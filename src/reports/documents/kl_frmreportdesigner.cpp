/*
 * Lets the user edit a report template in a dialog with an object tree, a canvas, a property grid,
 * a data panel and tabs for script, variables and styles. The design document holds the report and
 * its modified flag; the widgets are views that are filled again from it after a change. The
 * selection is kept as a name in m_selected, and select() or refresh() rebuilds tree, canvas and
 * grid around it. While m_filling is set, widget signals come from such a refill and must not be
 * taken for edits. The canvas keeps plain pointers into the report, so a change to its bands or
 * objects has to be followed by a rebuild. Closing by the window button or by Escape goes through
 * the same question about unsaved changes.
 */
#include "kl_frmreportdesigner.h"

#include "kl_notifier.h"
#include "kl_reportengine.h"
#include "kl_reportfile.h"
#include "kl_reportpreview.h"
#include "kl_reportproperties.h"
#include "kl_templatefolder.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionGraphicsItem>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kl::report {

namespace {

constexpr double kCaptionHeight = 16;   // the band caption above each band
constexpr double kPageGap = 30;
// Tree items show a name together with its type, so the bare name that select() needs is kept
// under this role.
constexpr int kNameRole = Qt::UserRole + 1;
// The text a data-panel leaf inserts when dropped. A branch leaves it empty, and TDataTree then
// starts no drag.
constexpr int kDropTextRole = Qt::UserRole + 2;

// The order of the list is the order of the entries in the band menu. The list is built on the
// first call and lives on, so the returned reference stays valid.
const QList<QPair<TKLBandType, QString>> &bandTypes()
{
    static const QList<QPair<TKLBandType, QString>> list{
        {TKLBandType::ReportTitle, QStringLiteral("Berichtstitel")},
        {TKLBandType::PageHeader, QStringLiteral("Seitenkopf")},
        {TKLBandType::ColumnHeader, QStringLiteral("Spaltenkopf")},
        {TKLBandType::GroupHeader, QStringLiteral("Gruppenkopf")},
        {TKLBandType::MasterData, QStringLiteral("Hauptdaten")},
        {TKLBandType::DetailData, QStringLiteral("Detaildaten")},
        {TKLBandType::GroupFooter, QStringLiteral("Gruppenfuß")},
        {TKLBandType::ColumnFooter, QStringLiteral("Spaltenfuß")},
        {TKLBandType::Child, QStringLiteral("Unterband")},
        {TKLBandType::ReportSummary, QStringLiteral("Berichtszusammenfassung")},
        {TKLBandType::PageFooter, QStringLiteral("Seitenfuß")},
    };
    return list;
}

const QList<QPair<TKLObjectType, QString>> &objectTypes()
{
    static const QList<QPair<TKLObjectType, QString>> list{
        {TKLObjectType::Memo, QStringLiteral("Text")},           {TKLObjectType::Line, QStringLiteral("Linie")},
        {TKLObjectType::Shape, QStringLiteral("Form")},          {TKLObjectType::Picture, QStringLiteral("Bild")},
        {TKLObjectType::QRCode, QStringLiteral("QR-Code")},      {TKLObjectType::RichText, QStringLiteral("Rich-Text")},
    };
    return list;
}

// These four properties are stored in report pixels but edited in centimetres. fillProperties asks
// here whether to convert; other decimal values are shown as stored.
bool isGeometry(const char *property)
{
    const QString p = QString::fromLatin1(property);
    return p == QLatin1String("Left") || p == QLatin1String("Top") || p == QLatin1String("Width")
        || p == QLatin1String("Height");
}

// An object on the canvas: moved by dragging, resized by its lower right
// corner, always on the grid of its band.
class TObjectItem : public QGraphicsRectItem {
public:
    TObjectItem(TfrmReportDesigner *designer, TKLReportObject *object, QPointF bandOrigin, bool selected)
        : m_designer(designer), m_object(object), m_origin(bandOrigin)
    {
        // At least 2 units each way, so a horizontal line with height 0 still has an area the
        // mouse can hit. The object keeps its own size.
        setRect(0, 0, std::max(object->width, 2.0), std::max(object->height, 2.0));
        // The position is set before the flags: with ItemSendsGeometryChanges already on,
        // itemChange would snap it, and an object stored off the grid would be shown in a place it
        // does not have.
        setPos(bandOrigin + QPointF(object->left, object->top));
        setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsGeometryChanges);
        // Selecting needs the ItemIsSelectable flag set one line earlier; without it the call has
        // no effect.
        setSelected(selected);
        setToolTip(object->name);
        // Data key 0 carries the name on canvas items. The selection handler and itemRect identify
        // an item by it.
        setData(0, object->name);
    }

    // Draws a rough likeness, not the printed result: a memo shows its text with the expressions
    // unevaluated, and an object without frame lines gets a dotted grey outline so that it can be
    // found.
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        const QRectF r = rect();
        if (m_object->fill.isValid())
            painter->fillRect(r, m_object->fill);
        QPen pen(m_object->frame.lines ? m_object->frame.color : QColor(0xB0, 0xB0, 0xB0));
        pen.setStyle(m_object->frame.lines ? Qt::SolidLine : Qt::DotLine);
        // A cosmetic pen keeps its width in screen pixels, so outlines stay visible when the view
        // scales the pages down.
        pen.setCosmetic(true);
        painter->setPen(pen);
        // The line is drawn from the object's own size, not from the item's rectangle, whose
        // minimum of 2 units would make a horizontal line slope.
        if (m_object->type() == TKLObjectType::Line)
            painter->drawLine(QPointF(0, 0), QPointF(m_object->width, m_object->height));
        else
            painter->drawRect(r);
        QString text;
        if (m_object->type() == TKLObjectType::Memo)
            text = static_cast<TKLMemo *>(m_object)->text;
        else if (m_object->type() == TKLObjectType::QRCode)
            text = QStringLiteral("QR: ") + static_cast<TKLQRCode *>(m_object)->text;
        else if (m_object->type() == TKLObjectType::Picture)
            text = QStringLiteral("Bild");
        if (!text.isEmpty()) {
            QFont font(m_object->font.name);
            // Points become pixels at 96 dpi: a 10 point font gives 10 * 96 / 72 = 13.3, cut to
            // 13. The minimum of 6 keeps very small fonts visible and the pixel size above zero,
            // as QFont requires.
            font.setPixelSize(std::max(6, int(m_object->font.size * 96 / 72)));
            font.setBold(m_object->font.bold);
            font.setItalic(m_object->font.italic);
            painter->setFont(font);
            painter->setPen(m_object->font.color);
            painter->drawText(r.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        }
        if (isSelected()) {
            QPen sel(QColor(0x1E, 0x64, 0xC8));
            sel.setCosmetic(true);
            sel.setWidth(2);
            painter->setPen(sel);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(r);
            // The filled corner marks where resizing starts. The area that reacts in
            // mousePressEvent is a little larger, 6 units to either side of the corner.
            painter->fillRect(QRectF(r.bottomRight() - QPointF(5, 5), QSizeF(5, 5)), sel.color());
        }
    }

protected:
    // Qt passes the proposed position here before it is applied and uses what is returned. The
    // grid is counted from the band's corner, not from the scene's, so the origin is taken off,
    // the rest snapped, and the origin added again. Negative offsets become 0, which stops an
    // object at the band's left and top edge; right and bottom are not limited here.
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override
    {
        if (change == ItemPositionChange) {
            const QPointF p = value.toPointF() - m_origin;
            return m_origin + QPointF(KLDesignSnapToGrid(std::max(0.0, p.x())), KLDesignSnapToGrid(std::max(0.0, p.y())));
        }
        return QGraphicsRectItem::itemChange(change, value);
    }
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override
    {
        const QPointF corner = rect().bottomRight();
        // Both distances must be within 6 units, so a press near the right edge but far from the
        // corner starts a move, not a resize.
        m_resizing = std::abs(event->pos().x() - corner.x()) <= 6 && std::abs(event->pos().y() - corner.y()) <= 6;
        if (m_resizing) {
            setSelected(true);
            // The base handler is skipped, because it would begin moving the item along with the
            // resize. Accepting the event keeps the mouse with this item for the moves that
            // follow.
            event->accept();
            return;
        }
        QGraphicsRectItem::mousePressEvent(event);
    }
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override
    {
        if (m_resizing) {
            prepareGeometryChange();
            // The item's top left corner is its local origin, so the mouse position is directly
            // the new size. One grid step is the minimum, also when the mouse is dragged past the
            // top left corner. The report object is left alone until the button is released.
            setRect(0, 0, std::max(KLDesignGridStep, KLDesignSnapToGrid(event->pos().x())),
                    std::max(KLDesignGridStep, KLDesignSnapToGrid(event->pos().y())));
            return;
        }
        QGraphicsRectItem::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override
    {
        QGraphicsRectItem::mouseReleaseEvent(event);
        // Starts from the object's size, not from the rectangle: after a plain move of a line with
        // height 0 the rectangle would give 2 and change the line. The rectangle counts only after
        // a resize.
        QSizeF size(m_object->width, m_object->height);
        if (m_resizing)
            size = rect().size();
        m_resizing = false;
        // The designer rebuilds the canvas; not while this item is handling its event.
        const QString name = m_object->name;
        const QPointF position = pos() - m_origin;
        // Carries the name instead of the object pointer, since the object may be gone when the
        // timer fires; objectMoved looks it up again. With the designer as context the call is
        // dropped if the window is destroyed first.
        QTimer::singleShot(0, m_designer, [designer = m_designer, name, position, size] {
            designer->objectMoved(name, position, size);
        });
    }

private:
    TfrmReportDesigner *m_designer;
    TKLReportObject *m_object;
    QPointF m_origin;
    bool m_resizing = false;
};

// The canvas view: a grid every 0.5 cm and drops of data-panel texts.
class TDesignView : public QGraphicsView {
public:
    TDesignView(QGraphicsScene *scene, TfrmReportDesigner *designer) : QGraphicsView(scene), m_designer(designer)
    {
        setAcceptDrops(true);
        setDragMode(QGraphicsView::RubberBandDrag);
        setBackgroundBrush(QColor(0xE8, 0xE8, 0xE8));
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // The band areas in scene coordinates, filled by TKLDesignCanvas::rebuild. drawBackground
    // paints the white paper and the grid from them; the rest keeps the grey backdrop.
    QList<QRectF> bandRects;

    // Scales the pages so that their whole width is in view (never above 100 %).
    void fitPagesWidth()
    {
        // the vertical scroll bar's room is kept free whether it shows or not, so the scale does not flip with it
        const int available = width() - 2 * frameWidth() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        const double scale = KLDesignCanvasScale(available, sceneRect().width());
        // Setting a transform can show or hide scroll bars and so resize the view, which leads
        // back here. An unchanged scale then does nothing and the round ends.
        if (!qFuzzyCompare(transform().m11(), scale))
            setTransform(QTransform::fromScale(scale, scale));
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QGraphicsView::resizeEvent(event);
        fitPagesWidth();
    }
    void drawBackground(QPainter *painter, const QRectF &rect) override
    {
        QGraphicsView::drawBackground(painter, rect);
        for (const QRectF &band : bandRects) {
            if (!band.intersects(rect))
                continue;
            painter->fillRect(band, Qt::white);
            QPen fine(QColor(0xEE, 0xEE, 0xF4));
            fine.setCosmetic(true);
            QPen cm(QColor(0xD0, 0xD0, 0xE0));
            cm.setCosmetic(true);
            // Lines are half a centimetre apart. Odd steps are the faint half-centimetre lines,
            // even steps the darker full ones: i = 3 lies at 1.5 cm, i = 4 at 2 cm. Counting from
            // 1 leaves out the band's left and top edge.
            const double half = KLReportPixelsPerCm / 2;
            for (int i = 1; i * half < band.width(); ++i) {
                painter->setPen(i % 2 ? fine : cm);
                painter->drawLine(QPointF(band.left() + i * half, band.top()), QPointF(band.left() + i * half, band.bottom()));
            }
            for (int i = 1; i * half < band.height(); ++i) {
                painter->setPen(i % 2 ? fine : cm);
                painter->drawLine(QPointF(band.left(), band.top() + i * half), QPointF(band.right(), band.top() + i * half));
            }
        }
    }
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        if (event->mimeData()->hasText())
            event->acceptProposedAction();
    }
    // Qt asks again on moves after the drag has entered. The base class would offer the move to
    // the scene's items, and none of them takes drops, so the answer is given here for the whole
    // view.
    void dragMoveEvent(QDragMoveEvent *event) override
    {
        if (event->mimeData()->hasText())
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent *event) override
    {
        // The drop arrives in view coordinates; mapToScene takes out scrolling and scale so that
        // the designer can compare it with the band areas.
        m_designer->dropText(event->mimeData()->text(), mapToScene(event->position().toPoint()));
        event->acceptProposedAction();
    }

private:
    TfrmReportDesigner *m_designer;
};

// The data panel: its leaves drag the text they stand for.
class TDataTree : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override
    {
        // Without mime data the view starts no drag, which keeps branches such as the data set
        // names from being dragged.
        if (items.isEmpty() || items.first()->data(0, kDropTextRole).toString().isEmpty())
            return nullptr;
        auto *data = new QMimeData;
        data->setText(items.first()->data(0, kDropTextRole).toString());
        return data;
    }
};

// The width the rows of a one-column tree need, their indentation included.
int textsWidth(const QTreeWidget *tree)
{
    // The call goes through the base class because QTreeView makes sizeHintForColumn protected;
    // being virtual, it still runs the tree's version. A tree without rows returns a negative
    // hint, which becomes 0.
    return std::max(static_cast<const QAbstractItemView *>(tree)->sizeHintForColumn(0), 0);
}

// The column of a one-column tree is as wide as its widest text (the pane
// scrolls where it is narrower) and fills the pane where it is wider.
void fitColumnToTexts(QTreeWidget *tree)
{
    tree->header()->setStretchLastSection(true);
    // Measured from the rows present now, so the function has to run again after the tree was
    // refilled.
    tree->header()->setMinimumSectionSize(textsWidth(tree));
}

// The objects' pane: as wide as the tree's texts, within sensible bounds.
int objectPaneWidth(const QTreeWidget *tree)
{
    const int needed =
        textsWidth(tree) + 2 * tree->frameWidth() + tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree);
    // A need of 180 pixels gives 220, one of 500 gives 320, and the longer names are then reached
    // by scrolling.
    return std::clamp(needed, 220, 320);
}

} // namespace

// True means the window may go: the changes were saved, there were none, or the user declined. A
// failed save is told apart from these by its error text; it is shown and gives false, so the
// edits stay open in the designer.
bool KLDesignerMayClose(void *owner, TKLReportDesignDocument &document)
{
    QString error;
    if (ReportSaveChangedTemplate(owner, document.Report(), document.FileName(), document.Modified(), QString(),
                                  &error)) {
        document.SetModified(false);
        return true;
    }
    if (error.isEmpty())
        return true;   // no changes, or the user said no
    ShowMessageOwner(owner, error, QStringLiteral("Speichern"), TMsgDlgType::mtError);
    return false;
}

// ---- canvas

TKLDesignCanvas::TKLDesignCanvas(TfrmReportDesigner *designer, QGraphicsScene *scene)
    : m_designer(designer), m_scene(scene), m_view(new TDesignView(scene, designer))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    connect(m_scene, &QGraphicsScene::selectionChanged, this, [this] {
        const QList<QGraphicsItem *> items = m_scene->selectedItems();
        // Acts on exactly one selected item. With several or none selected, the designer keeps its
        // own selection.
        if (items.size() == 1 && m_designer->selected() != items.first()->data(0).toString())
            m_designer->select(items.first()->data(0).toString());
    });
}

// Draws the whole report anew, the pages one below the other with their bands at full printable
// width. The old items are deleted, so pointers to canvas items must not be kept across this call.
void TKLDesignCanvas::rebuild(TKLReport &report, const QString &selected)
{
    // Clearing the scene and adding a selected item would both emit selectionChanged, which leads
    // to select() and from there back into this method.
    const QSignalBlocker blocker(m_scene);
    m_scene->clear();
    m_bands.clear();
    auto *view = static_cast<TDesignView *>(m_view);
    view->bandRects.clear();
    double y = 10;
    for (const auto &page : report.pages()) {
        // Bands span the width between the margins, while the page title names the full paper
        // size.
        const double width = page->PrintableSize().width();
        auto *title = m_scene->addSimpleText(QStringLiteral("%1 (%2 × %3 cm)")
                                                 .arg(page->name)
                                                 .arg(page->PageSize().width() / KLReportPixelsPerCm, 0, 'f', 1)
                                                 .arg(page->PageSize().height() / KLReportPixelsPerCm, 0, 'f', 1));
        title->setPos(10, y);
        // The name lets itemRect find the page. The title is not made selectable, so a page is
        // chosen in the object tree, not on the canvas.
        title->setData(0, page->name);
        y += 22;
        for (const auto &band : page->bands()) {
            // The caption bar stands for its band: it carries the band's name and is selectable,
            // so a click on it selects the band.
            auto *caption = m_scene->addRect(QRectF(10, y, width, kCaptionHeight), QPen(Qt::NoPen),
                                             KLReportSameName(band->name, selected) ? QColor(0xA8, 0xC8, 0xF0)
                                                                                    : QColor(0xC8, 0xD4, 0xE4));
            caption->setData(0, band->name);
            caption->setFlag(QGraphicsItem::ItemIsSelectable);
            auto *text = m_scene->addSimpleText(
                QStringLiteral("%1: %2%3")
                    .arg(band->name, KLReportBandTypeName(band->type()),
                         band->dataSetName.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(band->dataSetName)));
            // The caption item itself sits at 0,0 with its rectangle in scene coordinates, so the
            // child's position can be given in scene coordinates too.
            text->setParentItem(caption);
            text->setPos(14, y + 1);
            y += kCaptionHeight;
            // A band of height 0 is still shown 4 units high, so it can be seen and take a drop.
            const QRectF area(10, y, width, std::max(band->height, 4.0));
            view->bandRects.append(area);
            // A plain pointer into the report, as in the object items below. It holds until the
            // band is removed, so a deletion must be followed by a rebuild.
            m_bands.append({band.get(), area});
            for (const auto &object : band->objects())
                m_scene->addItem(new TObjectItem(m_designer, object.get(), area.topLeft(),
                                                 KLReportSameName(object->name, selected)));
            // With a band 100 high at the top of the first page, the title is at 10, the caption
            // at 32, the area from 48 to 148 and the next caption at 152.
            y += area.height() + 4;
        }
        y += kPageGap;
    }
    // Set explicitly because the scene's automatic rectangle grows with its items but does not
    // shrink again. fitPagesWidth reads its width, so this has to come first.
    m_scene->setSceneRect(m_scene->itemsBoundingRect().adjusted(-10, -10, 10, 40));
    view->fitPagesWidth();
    // The band areas are painted as background and are not scene items, so a change in them needs
    // its own repaint.
    m_view->viewport()->update();
}

// Bands are looked up first and give their area; the item search would find the caption bar, which
// has the same name. An unknown name gives an empty rectangle.
QRectF TKLDesignCanvas::itemRect(const QString &name) const
{
    for (const auto &[band, rect] : m_bands)
        if (KLReportSameName(band->name, name))
            return rect;
    for (QGraphicsItem *item : m_scene->items())
        if (KLReportSameName(item->data(0).toString(), name))
            return item->sceneBoundingRect();
    return {};
}

// Null for a point on a caption bar, between bands or beside the page; inBand is then left
// untouched. On a hit it receives the point relative to the band's top left corner, the
// coordinates objects are stored in.
TKLBand *TKLDesignCanvas::bandAt(QPointF scenePos, QPointF *inBand) const
{
    for (const auto &[band, rect] : m_bands)
        if (rect.contains(scenePos)) {
            if (inBand)
                *inBand = scenePos - rect.topLeft();
            return band;
        }
    return nullptr;
}

// ---- the window

TfrmReportDesigner::TfrmReportDesigner(QWidget *owner, TKLReportDesignDocument &document)
    : QDialog(owner), m_document(document)
{
    setObjectName(QStringLiteral("frmReportDesigner"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1200, 800);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    tbMain = new QToolBar(this);
    actSave = tbMain->addAction(QStringLiteral("Speichern"), this, [this] { saveDocument(); });
    actSave->setShortcut(QKeySequence::Save);
    actPreview = tbMain->addAction(QStringLiteral("Vorschau"), this, [this] { preview(); });
    tbMain->addSeparator();
    auto *bandMenu = new QMenu(this);
    // The type is copied into the lambda by an init capture, as the loop variable is gone when the
    // menu entry is chosen.
    for (const auto &[type, caption] : bandTypes())
        bandMenu->addAction(caption, this, [this, type = type] { addBand(int(type)); });
    auto *bandButton = new QToolButton(tbMain);
    bandButton->setText(QStringLiteral("Band einfügen"));
    bandButton->setMenu(bandMenu);
    bandButton->setPopupMode(QToolButton::InstantPopup);
    tbMain->addWidget(bandButton);
    for (const auto &[type, caption] : objectTypes())
        tbMain->addAction(caption, this, [this, type = type] { addObject(int(type)); });
    tbMain->addSeparator();
    actDelete = tbMain->addAction(QStringLiteral("Löschen"), this, [this] { deleteSelected(); });
    actDelete->setShortcut(QKeySequence::Delete);
    layout->addWidget(tbMain);

    auto *split = new QSplitter(this);
    tvObjects = new QTreeWidget(split);
    tvObjects->setHeaderLabel(QStringLiteral("Objekte"));
    connect(tvObjects, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        // fillObjectTree changes the current item too. Without the check it would call select(),
        // which fills the tree again.
        if (item && !m_filling)
            select(item->data(0, kNameRole).toString());
    });

    pcMain = new QTabWidget(split);
    m_scene = new QGraphicsScene(this);
    canvas = new TKLDesignCanvas(this, m_scene);
    pcMain->addTab(canvas, QStringLiteral("Seiten"));
    memScript = new QPlainTextEdit(pcMain);
    memScript->setObjectName(QStringLiteral("memScript"));
    memScript->setFont(QFont(QStringLiteral("Monospace")));
    memScript->setLineWrapMode(QPlainTextEdit::NoWrap);
    connect(memScript, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_filling) {
            // The script goes into the document with each change of the text, so saving takes what
            // is in the editor without waiting for it to lose the focus.
            m_document.SetScript(memScript->toPlainText());
            updateTitle();
        }
    });
    pcMain->addTab(memScript, QStringLiteral("Skript"));

    auto *varPage = new QWidget(pcMain);
    auto *varLayout = new QVBoxLayout(varPage);
    grdVariables = new QTableWidget(0, 3, varPage);
    grdVariables->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Art"), QStringLiteral("Wert")});
    grdVariables->horizontalHeader()->setStretchLastSection(true);
    connect(grdVariables, &QTableWidget::itemChanged, this, [this] { variablesEdited(); });
    auto *varButtons = new QHBoxLayout;
    auto *btnNewVar = new QPushButton(QStringLiteral("Neue Variable"), varPage);
    connect(btnNewVar, &QPushButton::clicked, this, [this] {
        // This changes the report directly and not through a method of the document, so the
        // modified flag has to be set by hand.
        m_document.Report().SetVariable(m_document.Report().UniqueName(QStringLiteral("Variable")), QString());
        m_document.SetModified();
        fillVariables();
        fillData();
        updateTitle();
    });
    auto *btnDelVar = new QPushButton(QStringLiteral("Variable löschen"), varPage);
    connect(btnDelVar, &QPushButton::clicked, this, [this] {
        const int row = grdVariables->currentRow();
        if (row < 0 || row >= m_document.Report().variables.size())
            return;
        m_document.Report().variables.removeAt(row);
        m_document.SetModified();
        fillVariables();
        fillData();
        updateTitle();
    });
    varButtons->addWidget(btnNewVar);
    varButtons->addWidget(btnDelVar);
    varButtons->addStretch();
    varLayout->addLayout(varButtons);
    varLayout->addWidget(grdVariables);
    pcMain->addTab(varPage, QStringLiteral("Variablen"));

    auto *stylePage = new QWidget(pcMain);
    auto *styleLayout = new QVBoxLayout(stylePage);
    lstStyles = new QListWidget(stylePage);
    connect(lstStyles, &QListWidget::currentTextChanged, this, [this](const QString &name) {
        // A style is selected by its name like an object, which brings its properties into the
        // same grid.
        if (!m_filling && !name.isEmpty())
            select(name);
    });
    auto *btnNewStyle = new QPushButton(QStringLiteral("Neuer Stil"), stylePage);
    connect(btnNewStyle, &QPushButton::clicked, this, [this] {
        TKLReportStyle style;
        int n = 1;
        // Takes the lowest free number: with Style1 and Style3 present the new one is Style2.
        while (m_document.Report().FindStyle(QStringLiteral("Style%1").arg(n)))
            ++n;
        style.name = QStringLiteral("Style%1").arg(n);
        m_document.Report().styles.append(style);
        m_document.SetModified();
        fillStyles();
        select(style.name);
        updateTitle();
    });
    styleLayout->addWidget(btnNewStyle, 0, Qt::AlignLeft);
    styleLayout->addWidget(lstStyles);
    pcMain->addTab(stylePage, QStringLiteral("Stile"));

    auto *right = new QSplitter(Qt::Vertical, split);
    grdProperties = new QTableWidget(0, 2, right);
    grdProperties->setObjectName(QStringLiteral("grdProperties"));
    grdProperties->setHorizontalHeaderLabels({QStringLiteral("Eigenschaft"), QStringLiteral("Wert")});
    grdProperties->horizontalHeader()->setStretchLastSection(true);
    grdProperties->verticalHeader()->hide();
    tvData = new TDataTree(right);
    tvData->setHeaderLabel(QStringLiteral("Daten"));
    tvData->setDragEnabled(true);
    tvData->setDragDropMode(QAbstractItemView::DragOnly);
    split->addWidget(tvObjects);
    split->addWidget(pcMain);
    split->addWidget(right);
    layout->addWidget(split, 1);

    lbStatus = new QLabel(this);
    layout->addWidget(lbStatus);

    // The first object is chosen, so the grid shows what can be set.
    if (const QList<TKLReportObject *> objects = m_document.Report().AllObjects(); !objects.isEmpty())
        m_selected = objects.first()->name;
    // Needs m_selected set before. refresh() leaves out the data panel, the variables and the
    // styles, so these are filled separately here and later by the actions that change them.
    refresh();
    fillData();
    fillVariables();
    fillStyles();
    {
        // the objects' pane as wide as its names, the properties and data 300 pixels, the page the rest
        const int objects = objectPaneWidth(tvObjects);
        // With the initial width of 1200 and names that need 220, the panes get 220, 680 and 300
        // pixels.
        split->setSizes({objects, width() - objects - 300, 300});
    }
    {
        // Setting the text emits textChanged; without the flag a template just opened would
        // already count as modified.
        m_filling = true;
        memScript->setPlainText(m_document.Report().script);
        m_filling = false;
    }
    updateTitle();
}

TfrmReportDesigner::~TfrmReportDesigner() = default;

// Nothing calls this by itself when the modified flag changes, so code that touches the document
// has to call it, directly or through refresh().
void TfrmReportDesigner::updateTitle()
{
    const QString name = QFileInfo(m_document.FileName()).fileName();
    setWindowTitle(QStringLiteral("Berichtsdesigner - %1%2").arg(name, m_document.Modified() ? QStringLiteral(" *") : QString()));
    lbStatus->setText(QStringLiteral("%1   %2").arg(m_document.FileName(),
                                                    m_document.Modified() ? QStringLiteral("Geändert") : QString()));
}

void TfrmReportDesigner::refresh()
{
    fillObjectTree();
    canvas->rebuild(m_document.Report(), m_selected);
    fillProperties();
    updateTitle();
}

// Builds the tree from the report and makes the item with the selected name current. m_filling is
// cleared at the end, not restored, so a caller that sets the flag itself must set it again after
// this call.
void TfrmReportDesigner::fillObjectTree()
{
    m_filling = true;
    tvObjects->clear();
    auto *root = new QTreeWidgetItem(tvObjects, {m_document.Report().name.isEmpty() ? QStringLiteral("Report")
                                                                                    : m_document.Report().name});
    // Remembered while building and made current once the tree is complete. It stays null when a
    // style or nothing is selected, and the tree then has no current item from here.
    QTreeWidgetItem *current = nullptr;
    auto add = [&](QTreeWidgetItem *parent, const QString &name, const QString &kind) {
        auto *item = new QTreeWidgetItem(parent, {QStringLiteral("%1 (%2)").arg(name, kind)});
        item->setData(0, kNameRole, name);
        if (KLReportSameName(name, m_selected))
            current = item;
        return item;
    };
    for (const auto &page : m_document.Report().pages()) {
        QTreeWidgetItem *pageItem = add(root, page->name, QStringLiteral("Seite"));
        for (const auto &band : page->bands()) {
            QTreeWidgetItem *bandItem = add(pageItem, band->name, KLReportBandTypeName(band->type()));
            for (const auto &object : band->objects())
                add(bandItem, object->name, KLReportObjectTypeName(object->type()));
        }
    }
    tvObjects->expandAll();
    fitColumnToTexts(tvObjects);
    if (current)
        tvObjects->setCurrentItem(current);
    m_filling = false;
}

void TfrmReportDesigner::fillData()
{
    tvData->clear();
    TKLReport &report = m_document.Report();
    auto *sets = new QTreeWidgetItem(tvData, {QStringLiteral("Datenmengen")});
    for (const TKLDataSetDef &def : report.dataSets) {
        auto *set = new QTreeWidgetItem(sets, {def.name});
        for (const QString &field : def.fields) {
            auto *item = new QTreeWidgetItem(set, {field});
            // Just the leaves get a drop text; the data set above them has none and cannot be
            // dragged.
            item->setData(0, kDropTextRole, KLReportFieldDropText(def.name, field));
        }
    }
    auto *variables = new QTreeWidgetItem(tvData, {QStringLiteral("Variablen")});
    for (const TKLReportVariable &variable : report.variables) {
        auto *item = new QTreeWidgetItem(variables, {variable.name});
        item->setData(0, kDropTextRole, QStringLiteral("[%1]").arg(variable.name));
    }
    auto *functions = new QTreeWidgetItem(tvData, {QStringLiteral("Funktionen")});
    auto *klfuncs = new QTreeWidgetItem(functions, {QStringLiteral("KLFuncs")});
    klfuncs->setData(0, kNameRole, QStringLiteral("KLFuncs"));
    for (const TKLDesignerFunction &function : KLReportDesignerFunctions(QStringLiteral("KLFuncs"))) {
        auto *item = new QTreeWidgetItem(klfuncs, {function.declaration.isEmpty() ? function.name : function.declaration});
        item->setToolTip(0, function.description);
        item->setData(0, kNameRole, function.name);
        // The dropped call has empty parentheses even where the declaration shown in the tree
        // lists parameters.
        item->setData(0, kDropTextRole, QStringLiteral("[%1()]").arg(function.name));
    }
    sets->setExpanded(true);
    for (int i = 0; i < sets->childCount(); ++i)
        sets->child(i)->setExpanded(true);
    variables->setExpanded(true);
    functions->setExpanded(true);
    klfuncs->setExpanded(true);
    // Comes after expanding, because the measured width covers visible rows and leaves out those
    // in collapsed branches.
    fitColumnToTexts(tvData);
}

void TfrmReportDesigner::fillVariables()
{
    m_filling = true;
    // Inserting cells emits itemChanged, and variablesEdited would then read a half-filled grid
    // back into the report.
    const QSignalBlocker blocker(grdVariables);
    const QList<TKLReportVariable> &variables = m_document.Report().variables;
    grdVariables->setRowCount(int(variables.size()));
    for (int row = 0; row < variables.size(); ++row) {
        grdVariables->setItem(row, 0, new QTableWidgetItem(variables[row].name));
        auto *kind = new QComboBox(grdVariables);
        kind->addItems({QStringLiteral("Text"), QStringLiteral("Ausdruck")});
        // Set before the signal is connected, so presetting the kind does not count as an edit.
        kind->setCurrentIndex(variables[row].kind == TKLVariableKind::Expression ? 1 : 0);
        connect(kind, &QComboBox::currentIndexChanged, this, [this] { variablesEdited(); });
        grdVariables->setCellWidget(row, 1, kind);
        grdVariables->setItem(row, 2, new QTableWidgetItem(variables[row].value));
    }
    m_filling = false;
}

// Builds the variable list anew from the grid. Name, kind and value are what it carries over, so a
// further property of a variable would have to be added here as well as in fillVariables.
void TfrmReportDesigner::variablesEdited()
{
    if (m_filling)
        return;
    QList<TKLReportVariable> variables;
    for (int row = 0; row < grdVariables->rowCount(); ++row) {
        TKLReportVariable v;
        // A cell may have no item yet, which reads as empty text. The name is trimmed, the value
        // is taken as typed.
        v.name = grdVariables->item(row, 0) ? grdVariables->item(row, 0)->text().trimmed() : QString();
        const auto *kind = qobject_cast<QComboBox *>(grdVariables->cellWidget(row, 1));
        v.kind = kind && kind->currentIndex() == 1 ? TKLVariableKind::Expression : TKLVariableKind::Text;
        v.value = grdVariables->item(row, 2) ? grdVariables->item(row, 2)->text() : QString();
        if (!v.name.isEmpty())
            variables.append(v);
    }
    m_document.Report().variables = variables;
    m_document.SetModified();
    fillData();
    updateTitle();
}

void TfrmReportDesigner::fillStyles()
{
    m_filling = true;
    lstStyles->clear();
    for (const TKLReportStyle &style : m_document.Report().styles)
        lstStyles->addItem(style.name);
    m_filling = false;
}

// Takes the name of a page, band, object or style, or an empty one for no selection. The window
// title is not updated here, so callers that also changed the document call updateTitle()
// themselves.
void TfrmReportDesigner::select(const QString &name)
{
    m_selected = name;
    fillObjectTree();
    canvas->rebuild(m_document.Report(), m_selected);
    fillProperties();
}

// One row per property of the selection, with an editor chosen by its kind. Whatever the editor,
// the value returns as text through setPropertyText. Values are set before the signals are
// connected, so filling the grid changes nothing in the document.
void TfrmReportDesigner::fillProperties()
{
    const TKLPropertyList list = KLDesignProperties(m_document.Report(), m_selected);
    grdProperties->clearContents();
    grdProperties->setRowCount(int(list.size()));
    int row = 0;
    for (const TKLProperty &p : list) {
        // Copied for the lambdas below: the editors outlive the property list, which is local to
        // this call.
        const QString property = QString::fromLatin1(p.name);
        auto *label = new QTableWidgetItem(isGeometry(p.name) ? property + QStringLiteral(" (cm)") : property);
        label->setFlags(Qt::ItemIsEnabled);
        grdProperties->setItem(row, 0, label);
        QWidget *editor = nullptr;
        switch (p.kind) {
        case TKLPropertyKind::Bool: {
            auto *box = new QCheckBox;
            box->setChecked(p.ToText() == QLatin1String("true"));
            connect(box, &QCheckBox::toggled, this, [this, property](bool on) {
                setPropertyText(property, on ? QStringLiteral("true") : QStringLiteral("false"));
            });
            editor = box;
            break;
        }
        case TKLPropertyKind::Int: {
            auto *spin = new QSpinBox;
            // The range is set before the value, since a spin box starts with 0 to 99 and would
            // cut larger or negative numbers.
            spin->setRange(-1000000, 1000000);
            spin->setValue(p.ToText().toInt());
            // Reacts when the input is finished, not while typing: each accepted value rebuilds
            // the grid, which would take the editor away after the first digit.
            connect(spin, &QSpinBox::editingFinished, this,
                    [this, property, spin] { setPropertyText(property, QString::number(spin->value())); });
            editor = spin;
            break;
        }
        case TKLPropertyKind::Double: {
            auto *spin = new QDoubleSpinBox;
            const bool cm = isGeometry(p.name);
            spin->setDecimals(cm ? 2 : 3);
            spin->setSingleStep(cm ? 0.1 : 1);
            spin->setRange(-100000, 100000);
            // Decimals and range come first because the box rounds and limits the value it is
            // given. A Left of twice KLReportPixelsPerCm is shown as 2.00.
            spin->setValue(p.ToText().toDouble() / (cm ? KLReportPixelsPerCm : 1.0));
            connect(spin, &QDoubleSpinBox::editingFinished, this, [this, property, spin, cm] {
                // Back from centimetres to report pixels and onto the grid, so the number shown
                // after the refill can differ slightly from the one typed.
                const double value = cm ? KLDesignSnapToGrid(spin->value() * KLReportPixelsPerCm) : spin->value();
                // Twelve digits, as the default of six would turn 1234.567 into 1234.57.
                // QString::number writes a decimal point whatever the user's locale is.
                setPropertyText(property, QString::number(value, 'g', 12));
            });
            editor = spin;
            break;
        }
        case TKLPropertyKind::Enum: {
            auto *combo = new QComboBox;
            // The names must be there before the current one is set, because a combo box that
            // cannot be edited ignores a text missing from its list.
            combo->addItems(p.EnumNames());
            combo->setCurrentText(p.ToText());
            connect(combo, &QComboBox::currentTextChanged, this,
                    [this, property](const QString &text) { setPropertyText(property, text); });
            editor = combo;
            break;
        }
        default: {
            auto *edit = new QLineEdit(p.ToText());
            if (p.kind == TKLPropertyKind::Color)
                edit->setPlaceholderText(QStringLiteral("#rrggbb oder none"));
            connect(edit, &QLineEdit::editingFinished, this,
                    [this, property, edit] { setPropertyText(property, edit->text()); });
            editor = edit;
            break;
        }
        }
        editor->setProperty("klProperty", property);
        // The grid takes ownership of the editor and discards it at a later refill, so pointers to
        // editors must not be kept.
        grdProperties->setCellWidget(row, 1, editor);
        ++row;
    }
}

// Hands the text to the document, which accepts or refuses it. Tree, canvas and grid follow a
// moment later, in both cases, so after a refused value the editor shows the document's value
// again.
void TfrmReportDesigner::setPropertyText(const QString &property, const QString &text)
{
    QString error;
    if (!m_document.SetProperty(m_selected, property, text, &error))
        ShowMessageOwner(this, error, QStringLiteral("Eigenschaft"), TMsgDlgType::mtError);
    // The grid's editors are rebuilt: not inside their own signal.
    QTimer::singleShot(0, this, [this] {
        // The edited property may be the name of a style, so the list of styles is filled again as
        // well.
        fillStyles();
        refresh();
    });
    updateTitle();
}

// Receives the result of dragging or resizing on the canvas, with the position relative to the
// object's band. It runs from a timer, after the mouse event is over; an object that no longer
// exists by then is ignored.
void TfrmReportDesigner::objectMoved(const QString &name, QPointF position, QSizeF size)
{
    TKLReportObject *object = m_document.Report().FindObject(name);
    if (!object)
        return;
    m_document.MoveObject(object, position);
    m_document.ResizeObject(object, size);
    m_selected = name;
    refresh();
}

// The band new objects and bands refer to: that of the selected object, or the selected band
// itself. Null when a page, a style or nothing is selected.
static TKLBand *selectedBand(TKLReport &report, const QString &selected)
{
    if (TKLReportObject *object = report.FindObject(selected))
        return object->band;
    return report.FindBand(selected);
}

// The new band goes to the page of the selected object or band, else to the selected page, else to
// the first page. A report without pages gets one first.
void TfrmReportDesigner::addBand(int bandType)
{
    TKLReport &report = m_document.Report();
    TKLPage *page = nullptr;
    if (TKLBand *band = selectedBand(report, m_selected))
        page = band->page;
    else if (TKLPage *p = report.FindPage(m_selected))
        page = p;
    else if (!report.pages().empty())
        page = report.pages().front().get();
    else
        page = report.addPage(report.UniqueName(QStringLiteral("Page")));
    TKLBand *band = m_document.AddBand(page, TKLBandType(bandType));
    select(band->name);
    updateTitle();
}

void TfrmReportDesigner::addObject(int objectType)
{
    TKLBand *band = selectedBand(m_document.Report(), m_selected);
    if (!band) {
        ShowMessageOwner(this, QStringLiteral("Bitte wählen Sie zuerst ein Band aus."), QStringLiteral("Objekt einfügen"),
                         TMsgDlgType::mtInformation);
        return;
    }
    // Placed in the band's top left corner; from there the user drags it to its place.
    TKLReportObject *object = m_document.AddObject(band, TKLObjectType(objectType), QPointF(0, 0));
    // The name serves as first text, since a memo without text would appear on the canvas as a
    // bare outline.
    if (object->type() == TKLObjectType::Memo)
        static_cast<TKLMemo *>(object)->text = object->name;
    select(object->name);
    updateTitle();
}

void TfrmReportDesigner::deleteSelected()
{
    if (m_document.Report().FindPage(m_selected) && m_document.Report().pages().size() == 1)
        return;   // a report keeps one page
    // The deletion goes on if a band has the same name as a page.
    if (TKLPage *page = m_document.Report().FindPage(m_selected); page && !m_document.Report().FindBand(m_selected)) {
        return;   // pages are not deleted here
    }
    // Clearing the selection also rebuilds the canvas, whose items would otherwise still point to
    // what was deleted.
    if (m_document.Delete(m_selected))
        select(QString());
    updateTitle();
}

// A text dropped on a memo is added to that memo; elsewhere in a band it becomes a new memo at
// that point. Outside the bands nothing happens.
void TfrmReportDesigner::dropText(const QString &text, QPointF scenePos)
{
    QPointF inBand;
    TKLBand *band = canvas->bandAt(scenePos, &inBand);
    if (!band)
        return;
    // Where memos overlap, the first one in the band's order gets the text. Dropping "[Total]" on
    // a memo reading "Sum: " gives "Sum: [Total]".
    for (const auto &object : band->objects()) {
        const QRectF r(object->left, object->top, object->width, object->height);
        if (object->type() == TKLObjectType::Memo && r.contains(inBand)) {
            auto *memo = static_cast<TKLMemo *>(object.get());
            // The memo is changed directly, past the document, so the modified flag has to be set
            // here.
            memo->text += text;
            m_document.SetModified();
            select(memo->name);
            updateTitle();
            return;
        }
    }
    TKLReportObject *object = m_document.AddObject(band, TKLObjectType::Memo, inBand);
    static_cast<TKLMemo *>(object)->text = text;
    select(object->name);
    updateTitle();
}

// True when the template was written. The title is refreshed after a failure too, so its star
// follows the document's flag in both cases.
bool TfrmReportDesigner::saveDocument()
{
    QString error;
    const bool saved = m_document.Save(&error);
    if (!saved)
        ShowMessageOwner(this, error, QStringLiteral("Speichern"), TMsgDlgType::mtError);
    updateTitle();
    return saved;
}

void TfrmReportDesigner::preview()
{
    // The preview runs on a copy: scripts may change objects while preparing.
    TKLReport copy;
    QString error;
    // A failed copy and a failed preview both leave their reason in error and end at the one
    // message below; a preview that was shown returns before it.
    if (KLDesignCopyReport(m_document.Report(), copy, m_document.FileName(), &error)) {
        TKLReportEngine engine(copy);
        // The designer has no data of its own to print, so the report's data sets are bound empty.
        // This must happen before the preview runs the engine.
        KLDesignBindEmptyDataSets(engine);
        if (KLShowReportPreview(this, engine, &error))
            return;
    }
    ShowMessageOwner(this, error, QStringLiteral("Vorschau"), TMsgDlgType::mtError);
}

// Handles the window's close button. If saving failed, the event is ignored and the window stays
// open with the edits.
void TfrmReportDesigner::closeEvent(QCloseEvent *event)
{
    if (!KLDesignerMayClose(this, m_document)) {
        event->ignore();
        updateTitle();
        return;
    }
    event->accept();
    // Ends the dialog through QDialog::done and not through reject(), which would ask again after
    // the user declined to save.
    QDialog::done(QDialog::Rejected);
}

// Escape arrives here without a close event, so the question about changes has to be asked in this
// place too.
void TfrmReportDesigner::reject()
{
    if (KLDesignerMayClose(this, m_document))
        QDialog::reject();
    else
        updateTitle();
}

} // namespace kl::report
