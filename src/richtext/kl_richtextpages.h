#pragma once
// A rich-text document laid out on printer pages: the print preview draws its
// pages to pictures, printing draws them to the printer. The layout works on a
// copy, so the field's own document keeps its screen layout.

#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>

#include <memory>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

namespace kl {

class TKLRichTextPages {
public:
    // Lays out a copy of the document on the paper of the page layout, its
    // margins kept free on every page, at `dpi` dots per inch.
    TKLRichTextPages(const QTextDocument &document, const QPageLayout &layout, int dpi = 288);
    ~TKLRichTextPages();
    TKLRichTextPages(const TKLRichTextPages &) = delete;
    TKLRichTextPages &operator=(const TKLRichTextPages &) = delete;

    // The number of pages; 0 for a document with nothing in it.
    int pageCount() const;
    int dpi() const { return m_dpi; }
    const QPageLayout &pageLayout() const { return m_layout; }
    // The paper and the printable part inside the margins, in layout dots.
    QSizeF paperSize() const;
    QRectF paintRect() const;

    // Draws the page (counted from 0) with its top-left paper corner at the
    // painter's origin, one layout dot per painter unit.
    void drawPage(QPainter &painter, int page) const;
    // The page on white paper at `pixelsPerInch` (96 at 100 % on a screen);
    // with `marginLines` the margins are drawn as dotted lines.
    QImage pageImage(int page, double pixelsPerInch, bool marginLines) const;
    // Prints the pages from `first` to `last` (counted from 0, clipped to the
    // document) in ascending order, one page of the device each. The device's
    // page layout becomes the one laid out on. False when nothing was printed.
    bool print(QPagedPaintDevice &device, int first = 0, int last = -1) const;

private:
    std::unique_ptr<QTextDocument> m_document;
    QImage m_layoutDevice;   // gives the layout its resolution
    QPageLayout m_layout;
    int m_dpi;
    bool m_empty;
};

} // namespace kl
