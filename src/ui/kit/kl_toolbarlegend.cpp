/*
 * Lists the buttons of a toolbar and its filter toolbar with icon and text, and shows that list as
 * a pop-up. ShowToolbarLegend measures the items from KLLegendItems, lets KLLegendLayout turn the
 * widest one and their number into columns and a size, and then places the window. The paint
 * method collects the items afresh and flows them through those columns, so its distances have to
 * agree with the ones used for measuring. A mouse press on the legend and a key on the pop-up both
 * end in Click, which closes the window when CloseOnClick is set.
 */
#include "kl_toolbarlegend.h"

#include "kl_toolbuttons.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QToolBar>

#include <algorithm>
#include <cmath>

namespace kl {

namespace {

const QString LegendCaption = QStringLiteral("Funktionsübersicht");
constexpr int LeftMargin = 12;
constexpr int TopMargin = 10;

// The size of the toolbar's images; 16 x 16 without images.
QSize imageSize(const QToolBar *toolbar, bool withImages)
{
    return withImages && toolbar ? toolbar->iconSize() : QSize(16, 16);
}

} // namespace

TKLLegendLayout KLLegendLayout(int widestItem, int itemCount, int imageHeight, int workAreaWidth)
{
    TKLLegendLayout layout;
    // The one extra row stands for the title. Ten items with 16 pixel images give rows of trunc(19
    // * 1.5) = 28 and a total of 28 * 11 = 308. The height is then min(316, 300) = 300, and the
    // rounded-up division gives 2 columns.
    layout.rowHeight = int(std::trunc((imageHeight + 3) * 1.5));
    layout.total = layout.rowHeight * (itemCount + 1);
    const int limit = (imageHeight == 16 || itemCount < 12) ? 300 : 400;
    layout.height = std::min(layout.total + 8, limit);
    layout.columns = std::max(1, (layout.total + layout.height - 1) / layout.height);
    // Each column counts as 250 to 450 pixels wide whatever the widest item needs: 218 with two
    // columns gives 500. Longer texts are cut with an ellipsis when painted.
    layout.width = std::min(std::clamp(widestItem, 250, 450) * layout.columns, workAreaWidth - 10);
    return layout;
}

QString KLLegendButtonText(const QString &hint, const QString &caption, const QString &shortcutText)
{
    QString text = hint.isEmpty() ? caption : hint;
    // A hint that already names the shortcut, such as "Neu (Strg+N)", is left alone, so the
    // shortcut does not appear twice.
    if (!shortcutText.isEmpty() && !text.contains(shortcutText))
        text += QStringLiteral(" (") + shortcutText + u')';
    return text;
}

std::vector<TKLLegendItem> KLLegendItems(const QToolBar *toolbar)
{
    std::vector<TKLLegendItem> items;
    const std::vector<TToolbuttonExtended *> buttons = KLToolbarButtons(toolbar);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const TToolbuttonExtended *button = buttons[i];
        // Hidden buttons and separators get no item of their own; a visible separator survives
        // only as separatorFollows of the item directly before it.
        if (!button->ButtonVisible() || button->Style() == tbsSeparator)
            continue;
        const QAction *action = button->defaultAction();
        const QString shortcut = action ? action->shortcut().toString(QKeySequence::NativeText) : QString();
        TKLLegendItem item;
        item.text = KLLegendButtonText(button->toolTip(), KLStripHotkey(button->text()), shortcut);
        if (item.text.isEmpty())
            continue;
        item.icon = button->icon();
        // The index test demands a button after the separator, so a separator that ends the
        // toolbar draws no line. With three buttons and the separator in the middle, i = 0 passes
        // because 2 < 3.
        item.separatorFollows = i + 2 < buttons.size() && buttons[i + 1]->Style() == tbsSeparator &&
                                buttons[i + 1]->ButtonVisible();
        items.push_back(item);
    }
    // Marked after the loop because the last button may be hidden, a separator or without text;
    // the flag belongs to the last item really listed.
    if (!items.empty())
        items.back().lastOfToolbar = true;
    return items;
}

bool KLToolbarHasImages(const QToolBar *toolbar)
{
    const std::vector<TToolbuttonExtended *> buttons = KLToolbarButtons(toolbar);
    return std::any_of(buttons.begin(), buttons.end(), [](const TToolbuttonExtended *b) { return !b->icon().isNull(); });
}

TqvToolbarLegende::TqvToolbarLegende(QWidget *parent) : QWidget(parent), m_caption(LegendCaption) {}

void TqvToolbarLegende::SetToolbar(QToolBar *toolbar)
{
    m_toolbar = toolbar;
    update();
}

void TqvToolbarLegende::SetToolbarFilter(QToolBar *toolbar)
{
    m_toolbarFilter = toolbar;
    update();
}

void TqvToolbarLegende::SetCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void TqvToolbarLegende::SetColumns(int columns)
{
    // At least one column, since paintEvent divides by this value.
    m_columns = std::max(1, columns);
    update();
}

void TqvToolbarLegende::SetColumnSpace(int space)
{
    m_columnSpace = space;
    update();
}

void TqvToolbarLegende::SetThemedBackground(bool on)
{
    m_themedBackground = on;
    update();
}

void TqvToolbarLegende::SetShowSeperators(bool on)
{
    m_showSeparators = on;
    update();
}

void TqvToolbarLegende::SetCloseOnClick(bool on)
{
    m_closeOnClick = on;
    update();
}

void TqvToolbarLegende::SetColor(const QColor &color)
{
    m_color = color;
    update();
}

void TqvToolbarLegende::Click()
{
    if (OnClick)
        OnClick(this);
    // Only a parent that is itself a window is closed, so a legend embedded in a panel leaves the
    // surrounding form open.
    if (m_closeOnClick && parentWidget() && parentWidget()->isWindow())
        parentWidget()->close();
}

void TqvToolbarLegende::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    // Comes after the base handler because the click may close the window that holds the legend.
    Click();
}

void TqvToolbarLegende::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (m_themedBackground) {
        painter.fillRect(rect(), palette().color(QPalette::Base));
    } else {
        // the pop-up is transparent: the rounded frame's corners vanish
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), Qt::transparent);
        // Source mode was needed to write transparent pixels over what was there; the frame has to
        // blend again, or its smoothed edges would not mix properly.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.setBrush(m_color);
        // The half pixel offset puts the one pixel pen on pixel centres, which keeps the straight
        // edges of the frame sharp.
        painter.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), 5, 5);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    painter.setPen(palette().color(QPalette::WindowText));

    int itemTop = TopMargin;
    // With several columns each one gives up the space between them. A width of 500 with 2 columns
    // and a space of 12 gives (500 - 12) / 2 - 12 = 232.
    const int columnWidth = (width() - LeftMargin) / m_columns - (m_columns > 1 ? m_columnSpace : 0);
    if (!m_caption.trimmed().isEmpty()) {
        if (m_closeOnClick) {
            const QIcon close = style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, this);
            close.paint(&painter, QRect(width() - 21, 4, 16, 16));
        }
        QFont title = font();
        title.setBold(true);
        title.setPointSize(11);
        painter.setFont(title);
        const int textHeight = QFontMetrics(title).height();
        painter.drawText(QRect(LeftMargin, 6, width() - LeftMargin, textHeight), Qt::AlignLeft | Qt::TextSingleLine,
                         m_caption);
        // The rows start one and a half title heights below the title's top; without a caption
        // they start at TopMargin.
        itemTop = 6 + int(std::trunc(textHeight * 1.5));
        painter.setFont(font());
    }
    // The pointer also becomes null when the toolbar is destroyed. The notice then replaces the
    // whole list, even if a filter toolbar is set.
    if (!m_toolbar) {
        painter.drawText(QRect(LeftMargin, itemTop, width() - 20, fontMetrics().height()),
                         Qt::AlignLeft | Qt::TextSingleLine,
                         fontMetrics().elidedText(QStringLiteral("HINWEIS: Property 'Toolbar' ist nicht gesetzt!"),
                                                  Qt::ElideRight, width() - 20));
        return;
    }

    // Both positions run on from the first toolbar to the second, so the filter's items continue
    // in the column where the toolbar's items ended.
    int columnLeft = LeftMargin;
    int y = itemTop;
    for (const QToolBar *toolbar : {m_toolbar.data(), m_toolbarFilter.data()}) {
        if (!toolbar)
            continue;
        // Images and row height are taken per toolbar, so the two may differ in icon size, and a
        // toolbar without icons starts its texts at the column's left edge.
        const bool withImages = KLToolbarHasImages(toolbar);
        const QSize images = imageSize(toolbar, withImages);
        const int cellWidth = images.width() + 6;
        const int rowHeight = images.height() + 3;
        for (const TKLLegendItem &item : KLLegendItems(toolbar)) {
            int x = columnLeft;
            if (withImages) {
                // the desktop draws without visual styles: no hot button behind the icon
                item.icon.paint(&painter, QRect(QPoint(x, y), images));
                x += cellWidth + 4;
            }
            const QRect textRect(x, y, columnLeft + columnWidth - x, rowHeight);
            // a text as wide as its room is drawn whole (the elision measures finer than the layout)
            const bool fits = fontMetrics().horizontalAdvance(item.text) <= textRect.width();
            painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | (fits ? Qt::TextDontClip : 0),
                             fits ? item.text : fontMetrics().elidedText(item.text, Qt::ElideRight, textRect.width()));
            // The same step as rowHeight in KLLegendLayout, 28 for 16 pixel images. If one
            // changes, the other must follow, or the computed columns no longer match the painted
            // rows.
            y += int(std::trunc(rowHeight * 1.5));
            // Here y already stands on the next row. In a legend 300 high with rows of 19 the
            // column ends once y exceeds 281. The last item of a toolbar opens no new column.
            if (y + rowHeight > height() && m_columns > 1 && !item.lastOfToolbar) {
                y = itemTop;
                columnLeft += columnWidth + m_columnSpace;
                painter.setPen(QColor(0xC0, 0xC0, 0xC0));
                const int lineX = columnLeft - m_columnSpace / 2;
                painter.drawLine(lineX, itemTop, lineX, height() - rowHeight / 2);
                painter.setPen(palette().color(QPalette::WindowText));
            } else if (item.separatorFollows && m_showSeparators) {
                painter.setPen(QColor(0xF1, 0xF1, 0xF1));
                // The line lies in the gap above the next row: rows of 19 with a step of 28 leave
                // 9 pixels, and the line is drawn 5 above the next row. After a column break no
                // separator is drawn.
                const int lineY = y - int(std::trunc(rowHeight * 0.3));
                painter.drawLine(columnLeft, lineY, columnLeft + columnWidth, lineY);
                painter.setPen(palette().color(QPalette::WindowText));
            }
        }
    }
}

namespace {

// Any key on the pop-up is a click on its legend.
class LegendKeys : public QObject {
public:
    // The pop-up is the parent, so the filter is deleted together with it.
    LegendKeys(QWidget *form, TqvToolbarLegende *legend) : QObject(form), m_legend(legend) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && m_legend) {
            m_legend->Click();
            // The key is consumed here, so it has no further effect in the pop-up.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<TqvToolbarLegende> m_legend;
};

} // namespace

QWidget *ShowToolbarLegend(QToolBar *toolbar, QToolBar *toolbarFilter, QWidget *ownerControl, int x, int y,
                           int placement)
{
    // The main toolbar alone decides; icons on the filter toolbar do not bring up a legend.
    if (!toolbar || !KLToolbarHasImages(toolbar))
        return nullptr;
    QWidget *owner = (ownerControl ? ownerControl : static_cast<QWidget *>(toolbar))->window();
    auto *form = new QWidget(owner, Qt::Popup | Qt::FramelessWindowHint);
    form->setAttribute(Qt::WA_TranslucentBackground);
    // The window deletes itself on closing, so a caller may use the returned pointer only while
    // the pop-up is open.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowTitle(u' ' + LegendCaption);
    auto *legend = new TqvToolbarLegende(form);
    legend->SetToolbar(toolbar);
    legend->SetToolbarFilter(toolbarFilter);
    legend->SetCloseOnClick(true);

    int widest = 0;
    int count = 0;
    for (const QToolBar *bar : {toolbar, toolbarFilter}) {
        if (!bar)
            continue;
        const bool withImages = KLToolbarHasImages(bar);
        const int imageWidth = withImages ? imageSize(bar, true).width() + 6 : 0;
        for (const TKLLegendItem &item : KLLegendItems(bar)) {
            // Measured with the legend's own font, the one that paints the items. A text of 180
            // with 16 pixel images gives 180 + 22 + 12 + 4 = 218.
            widest = std::max(widest, legend->fontMetrics().horizontalAdvance(item.text) + imageWidth +
                                          legend->ColumnSpace() + 4);
            ++count;
        }
    }
    const QScreen *screen = toolbar->screen() ? toolbar->screen() : QApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const TKLLegendLayout layout = KLLegendLayout(widest, count, imageSize(toolbar, true).height(), work.width());
    legend->SetColumns(layout.columns);
    legend->setGeometry(0, 0, layout.width, layout.height);
    form->resize(layout.width, layout.height);

    QPoint position = form->pos();
    if (x < 0 || y < 0) {
        position = toolbar->mapToGlobal(QPoint(0, toolbar->height() + 4));
    } else {
        switch (placement) {
        case 0: position = work.center() - QPoint(layout.width / 2, layout.height / 2); break;
        case 2: position = QPoint(x - layout.width, y); break;
        case 4: position = QPoint(x, y - layout.height); break;
        case 1:
        case 3: position = QPoint(x, y); break;
        // An unknown placement keeps the window's initial position, which is still clamped below.
        default: break;
        }
    }
    // The right edge is limited first and the left edge last, so a pop-up larger than the work
    // area keeps its top left corner visible. On a work area 1024 wide starting at 0, a pop-up of
    // 500 asked for at 900 moves to 524.
    position.setX(std::max(work.left(), std::min(position.x(), work.left() + work.width() - layout.width)));
    position.setY(std::max(work.top(), std::min(position.y(), work.top() + work.height() - layout.height)));
    form->move(position);
    form->installEventFilter(new LegendKeys(form, legend));
    form->show();
    return form;
}

} // namespace kl
