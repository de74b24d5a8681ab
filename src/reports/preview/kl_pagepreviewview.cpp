/*
 * Keeps page, zoom and scroll ranges in step for a view of one page and paints it from a cached
 * picture. Whatever changes, the zoom is settled first and the scroll ranges are derived from it,
 * because they depend on the zoomed paper. Painting fetches the picture through pagePicture, which
 * calls renderPage when the cached one no longer matches. A subclass supplies the page count,
 * sizes and pictures and has to call pagesChanged when they change.
 */
#include "kl_pagepreviewview.h"

#include "kl_notifier.h"

#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace kl {

TKLPagePreviewView::TKLPagePreviewView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("rvpp"));
    setBackgroundRole(QPalette::Dark);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

void TKLPagePreviewView::pagesChanged()
{
    // Page and zoom may keep their numbers while the content is new, so the cached picture is
    // dropped by hand. The page is clipped to the new count: index 7 becomes 4 when 5 pages
    // remain, and 0 when there are none.
    m_picture = QImage();
    m_picturePage = -1;
    m_page = std::clamp(m_page, 0, std::max(0, pageCount() - 1));
    fitZoom();
    updateScrollBars();
    viewport()->update();
}

void TKLPagePreviewView::setPage(int page)
{
    const int clipped = std::clamp(page, 0, std::max(0, pageCount() - 1));
    if (clipped == m_page)
        return;
    m_page = clipped;
    // Pages may differ in size.
    fitZoom();
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void TKLPagePreviewView::setZoomPercent(int percent)
{
    m_mode = TKLPreviewZoomMode::Percent;
    m_zoom = std::clamp(percent, KLPreviewZoomMin, KLPreviewZoomMax);
    updateScrollBars();
    viewport()->update();
}

void TKLPagePreviewView::setZoomMode(TKLPreviewZoomMode mode)
{
    if (mode != TKLPreviewZoomMode::PageWidth && mode != TKLPreviewZoomMode::FullPage)
        return;
    m_mode = mode;
    fitZoom();
    updateScrollBars();
    viewport()->update();
}

bool TKLPagePreviewView::applyZoomText(const QString &text)
{
    const TKLPreviewZoom zoom = KLParsePreviewZoom(text);
    switch (zoom.mode) {
    case TKLPreviewZoomMode::PageWidth:
    case TKLPreviewZoomMode::FullPage:
        setZoomMode(zoom.mode);
        return true;
    case TKLPreviewZoomMode::Percent:
        setZoomPercent(zoom.percent);
        return true;
    case TKLPreviewZoomMode::Invalid:
        break;
    }
    ShowMessageOwner(window(), KLPreviewZoomErrorText(), KLPreviewZoomErrorCaption(), TMsgDlgType::mtError);
    return false;
}

QSizeF TKLPagePreviewView::pageOnScreen() const
{
    if (pageCount() == 0)
        return {};
    return paperSize(m_page) * (m_zoom / 100.0);
}

// Computes a zoom for the two fit modes; a chosen percentage stays. The border counts on both
// sides, so a viewport 820 wide offers 800 to the paper. FullPage takes the smaller of the two
// results, so that width and height both fit.
void TKLPagePreviewView::fitZoom()
{
    if (pageCount() == 0 || m_mode == TKLPreviewZoomMode::Percent)
        return;
    const QSizeF paper = paperSize(m_page);
    const int width = KLPreviewFitZoom(paper.width(), viewport()->width() - 2 * Border);
    m_zoom = m_mode == TKLPreviewZoomMode::FullPage
                 ? std::min(width, KLPreviewFitZoom(paper.height(), viewport()->height() - 2 * Border))
                 : width;
}

void TKLPagePreviewView::updateScrollBars()
{
    const QSizeF paper = pageOnScreen();
    // Rounded up so that no fraction of a pixel is cut off. Paper 794 wide makes 814 with both
    // borders; in a viewport 600 wide the range ends at 214, where the right border is just in
    // view.
    const int width = int(std::ceil(paper.width())) + 2 * Border;
    const int height = int(std::ceil(paper.height())) + 2 * Border;
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

void TKLPagePreviewView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    fitZoom();
    updateScrollBars();
}

void TKLPagePreviewView::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0)
        return;
    const int percent = std::clamp(m_zoom + steps * WheelStep, KLPreviewZoomMin, KLPreviewZoomMax);
    event->accept();
    // At a limit the number may stay the same, yet a fit mode still has to change to Percent, or
    // the next resize would fit the page again.
    if (percent == m_zoom && m_mode == TKLPreviewZoomMode::Percent)
        return;
    setZoomPercent(percent);
    Q_EMIT zoomChanged(m_zoom);
}

QImage TKLPagePreviewView::pagePicture()
{
    if (pageCount() == 0)
        return {};
    if (m_picture.isNull() || m_picturePage != m_page || m_pictureZoom != m_zoom) {
        m_picture = renderPage(m_page, m_zoom);
        m_picturePage = m_page;
        m_pictureZoom = m_zoom;
    }
    return m_picture;
}

void TKLPagePreviewView::paintOverPage(QPainter &, QPointF, double)
{
}

void TKLPagePreviewView::paintEvent(QPaintEvent *)
{
    if (pageCount() == 0)
        return;
    const QImage picture = pagePicture();
    QPainter painter(viewport());
    // Centred while narrower than the viewport, else scrolled.
    const int left = picture.width() + 2 * Border < viewport()->width()
                         ? (viewport()->width() - picture.width()) / 2
                         : Border - horizontalScrollBar()->value();
    const int top = Border - verticalScrollBar()->value();
    // The shadow is shifted by 3 pixels and drawn first, so the page covers all but its right and
    // lower edge.
    painter.fillRect(QRect(left + 3, top + 3, picture.width(), picture.height()), QColor(90, 90, 90));
    painter.drawImage(left, top, picture);
    paintOverPage(painter, QPointF(left, top), m_zoom / 100.0);
}

bool KLAskPdfPrinterFile(QPrinter &printer)
{
    // A printer of another format, or one that already has its file, needs no question. A name set
    // below stays on the printer, so later prints go there without asking until it is cleared.
    if (printer.outputFormat() != QPrinter::PdfFormat || !printer.outputFileName().isEmpty())
        return true;
    TFileQuery query;
    query.kind = TFileQueryKind::SaveFile;
    query.caption = QStringLiteral("Druckausgabe speichern unter");
    query.filter = QStringLiteral("PDF-Dokument (*.pdf)|*.pdf");
    QString path;
    if (!AskFileName(query, path) || path.isEmpty())
        return false;
    printer.setOutputFileName(path);
    return true;
}

} // namespace kl
