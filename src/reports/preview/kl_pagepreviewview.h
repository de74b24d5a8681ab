#pragma once
// The page view of the print previews (notes and reports): one page at a time
// on a grey desk, zoomed in percent or to the page width or the whole page;
// Ctrl with the mouse wheel zooms in steps of 20 %. What a page is and how
// it is drawn is the subclass's.

#include "kl_printpreviewrules.h"

#include <QAbstractScrollArea>
#include <QImage>

class QPrinter;

namespace kl {

class TKLPagePreviewView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TKLPagePreviewView(QWidget *parent = nullptr);
    virtual int pageCount() const = 0;
    int page() const { return m_page; }            // counted from 0
    void setPage(int page);                        // clipped to the pages
    int zoom() const { return m_zoom; }            // percent in force
    TKLPreviewZoomMode zoomMode() const { return m_mode; }
    void setZoomPercent(int percent);
    void setZoomMode(TKLPreviewZoomMode mode);     // PageWidth or FullPage
    // The zoom a zoom box's text asks for; a text that is none gets the
    // refusal message (owned by the view's window) and false.
    bool applyZoomText(const QString &text);
    // The page shown, drawn at the zoom; kept until the page or the zoom changes.
    QImage pagePicture();
    static constexpr int WheelStep = 20;
    static constexpr int Border = 10;              // desk around the page

Q_SIGNALS:
    // The view changed the zoom itself (mouse wheel).
    void zoomChanged(int percent);

protected:
    // The paper of the page in screen pixels at 100 %.
    virtual QSizeF paperSize(int page) const = 0;
    // The page drawn at the zoom in percent.
    virtual QImage renderPage(int page, int percent) const = 0;
    // Drawn over the page, whose top left is at origin, scale screen pixels a paper pixel.
    virtual void paintOverPage(QPainter &painter, QPointF origin, double scale);
    // The pages changed: the page is clipped, the picture drawn anew.
    void pagesChanged();

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QSizeF pageOnScreen() const;   // the paper at the zoom, in screen pixels
    void fitZoom();
    void updateScrollBars();

    QImage m_picture;
    int m_picturePage = -1;
    int m_pictureZoom = 0;
    int m_page = 0;
    int m_zoom = 100;
    TKLPreviewZoomMode m_mode = TKLPreviewZoomMode::Percent;
};

// A printer that writes a PDF file (the only one on a computer without
// printers) asks for the file the first time it prints, as a print-to-file
// printer does. False when the question was cancelled.
bool KLAskPdfPrinterFile(QPrinter &printer);

} // namespace kl
