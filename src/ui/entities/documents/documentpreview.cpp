// The file preview panel.

#include "documentpreview.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <vector>

namespace kl {

namespace {

// The width PDF pages are drawn at; the column scales them to its width.
constexpr int kPdfRenderWidth = 640;

// Pictures one below the other, each scaled to the column's width (never
// enlarged beyond its own size).
class TPageColumn : public QWidget {
public:
    explicit TPageColumn(QWidget *parent) : QWidget(parent) {}
    void setPages(std::vector<QImage> pages)
    {
        m_pages = std::move(pages);
        // The height follows from the pictures, so the layout has to ask for the size again;
        // update() alone would repaint within the old height.
        updateGeometry();
        update();
    }
    void clear() { setPages({}); }
    bool hasHeightForWidth() const override { return true; }
    // Has to add up exactly as paintEvent steps down, with the same scaled() and kGap, or the last
    // picture is cut off. At a width of 320, a 640x900 page and a 100x50 picture give 450 + 6 + 50
    // + 6 = 512; the gap is counted after the last one too.
    int heightForWidth(int width) const override
    {
        int h = 0;
        for (const QImage &p : m_pages)
            h += scaled(p, width).height() + kGap;
        return h;
    }
    // Before the column has a width of its own, 200 stands in, so that heightForWidth gets
    // something to scale to.
    QSize sizeHint() const override { return {200, heightForWidth(width() > 0 ? width() : 200)}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        int y = 0;
        for (const QImage &p : m_pages) {
            const QSize s = scaled(p, width());
            // A picture narrower than the column is centred: one 100 wide in a column of 300
            // starts at x = 100.
            painter.drawImage(QRect(QPoint((width() - s.width()) / 2, y), s), p);
            y += s.height() + kGap;
        }
    }

private:
    static constexpr int kGap = 6;
    // A null picture or no width gives an empty size, which also keeps the division below from a
    // width of 0. The product is taken in 64 bits and the height is cut to whole pixels: 640x905
    // at a width of 320 gives 905 * 320 / 640 = 452.
    static QSize scaled(const QImage &p, int width)
    {
        if (p.isNull() || width <= 0)
            return {0, 0};
        if (p.width() <= width)
            return p.size();
        return {width, int(qint64(p.height()) * width / p.width())};
    }
    std::vector<QImage> m_pages;
};

// The picture in the bytes, within the allocation limit; null when it is none.
QImage readImage(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(kPreviewImageAllocationMB);
    const QSize size = reader.size();
    // The size is asked for before anything is decoded and counted at 4 bytes a pixel: 10000x5000
    // makes 200,000,000 bytes, about 191 MB. In 32 bits the product of a larger picture could
    // overflow and pass the test. When the reader cannot tell the size, its own allocation limit
    // set above is what remains.
    if (size.isValid() && qint64(size.width()) * size.height() * 4 > qint64(kPreviewImageAllocationMB) * 1024 * 1024)
        return QImage();
    return reader.read();
}

// The first pages of the PDF in the bytes; empty when it cannot be read.
std::vector<QImage> renderPdf(const QByteArray &bytes)
{
    std::vector<QImage> pages;
    // Declared before the document that reads from it, so it is destroyed after it.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument pdf;
    pdf.load(&buffer);
    if (pdf.status() != QPdfDocument::Status::Ready || pdf.error() != QPdfDocument::Error::None)
        return pages;
    const int count = std::min(pdf.pageCount(), kPreviewMaxPdfPages);
    for (int i = 0; i < count; ++i) {
        const QSizeF points = pdf.pagePointSize(i);
        if (points.width() <= 0 || points.height() <= 0)
            continue;
        // Keeps the page's proportions at the fixed width: 595x842 points give 842 * 640 / 595 =
        // 905 pixels.
        const int h = int(points.height() * kPdfRenderWidth / points.width());
        // A page more than 20 times as high as wide (over 12800 pixels) is left out, as is one
        // that rounds to no height; the pages after it are still drawn.
        if (h <= 0 || h > kPdfRenderWidth * 20)
            continue;
        QImage page = pdf.render(i, QSize(kPdfRenderWidth, h));
        if (!page.isNull())
            pages.push_back(std::move(page));
    }
    pdf.close();
    return pages;
}

} // namespace

// document_nr and fileName are what was last asked for and serve to recognise a repeated call;
// kind is what is really on show and stays None until a provider has given something.
struct TqvKLFilePreview::Impl {
    QStackedWidget *stack = nullptr;
    QLabel *nothing = nullptr;
    QScrollArea *scroll = nullptr;
    TPageColumn *pages = nullptr;
    QPlainTextEdit *text = nullptr;
    QString document_nr;
    QString fileName;
    TKLPreviewKind kind = TKLPreviewKind::None;
    std::unique_ptr<TKLOfficePreviewJob> job;
    quint64 generation = 0;   // counts the files shown; a late conversion of an earlier one is dropped
};

TqvKLFilePreview::TqvKLFilePreview(QWidget *parent) : QWidget(parent), d(std::make_unique<Impl>())
{
    setObjectName(QStringLiteral("FilePreview"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    d->stack = new QStackedWidget(this);
    layout->addWidget(d->stack);
    d->nothing = new QLabel(QString::fromUtf16(kNoPreviewText), d->stack);
    d->nothing->setObjectName(QStringLiteral("lbNoPreview"));
    d->nothing->setAlignment(Qt::AlignCenter);
    d->scroll = new QScrollArea(d->stack);
    // Gives the column the width of the viewport, which is the width its pictures are scaled to.
    d->scroll->setWidgetResizable(true);
    d->scroll->setFrameShape(QFrame::NoFrame);
    d->pages = new TPageColumn(d->scroll);
    d->scroll->setWidget(d->pages);
    d->text = new QPlainTextEdit(d->stack);
    d->text->setObjectName(QStringLiteral("edPreviewText"));
    d->text->setReadOnly(true);
    d->text->setFrameShape(QFrame::NoFrame);
    // The first widget added becomes the current one, so a new panel starts with the no-preview
    // text.
    d->stack->addWidget(d->nothing);
    d->stack->addWidget(d->scroll);
    d->stack->addWidget(d->text);
}

// Defined here because the unique_ptr can only destroy Impl where that type is complete.
TqvKLFilePreview::~TqvKLFilePreview() = default;

void TqvKLFilePreview::SetDocument_Nr(const QString &document_nr)
{
    // Keys that differ only in case count as the same document. On a new panel an empty key equals
    // the stored one, so nothing happens.
    if (document_nr.compare(d->document_nr, Qt::CaseInsensitive) == 0)
        return;
    d->document_nr = document_nr;
    if (document_nr.isEmpty()) {
        SetFileName(QString());
        return;
    }
    // Getting the document runs in the calling thread and may write a temporary copy, hence the
    // wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TKLPreviewSource source = KLPreviewSourceOfDocument(document_nr);
    QApplication::restoreOverrideCursor();
    if (!source.found || !QFileInfo(source.fileName).exists())
        return;
    setToolTip(source.hint);
    SetFileName(source.fileName);
}

QString TqvKLFilePreview::Document_Nr() const
{
    return d->document_nr;
}

void TqvKLFilePreview::SetFileName(const QString &fileName)
{
    if (fileName == d->fileName)
        return;
    d->fileName = fileName;
    showFile(fileName);
}

QString TqvKLFilePreview::FileName() const
{
    return d->fileName;
}

void TqvKLFilePreview::Clear()
{
    d->document_nr.clear();
    // With the name forgotten, the same file can be shown again; SetFileName would otherwise take
    // it for a repeat.
    d->fileName.clear();
    setToolTip(QString());
    showNothing();
    Q_EMIT PreviewChanged();
}

TKLPreviewKind TqvKLFilePreview::Kind() const
{
    return d->kind;
}

bool TqvKLFilePreview::Converting() const
{
    return d->job && d->job->Running();
}

// Sends no signal itself, because showFile starts with it and reports the outcome once; Clear
// therefore emits PreviewChanged on its own.
void TqvKLFilePreview::showNothing()
{
    d->job.reset();
    // Makes the delayed result of a conversion that has just finished recognisable as outdated,
    // since dropping the job does not take back a timer already set.
    ++d->generation;
    d->pages->clear();
    d->text->clear();
    d->kind = TKLPreviewKind::None;
    d->stack->setCurrentWidget(d->nothing);
}

void TqvKLFilePreview::showFile(const QString &fileName)
{
    // Blanking comes first, so each failure below only has to leave: the no-preview text is
    // already showing and kind is None.
    showNothing();
    const TKLPreviewKind kind = KLPreviewKindOf(fileName);
    QByteArray bytes;
    const qint64 limit = kind == TKLPreviewKind::Text ? kPreviewMaxTextBytes : kPreviewMaxFileBytes;
    const bool whole = kind != TKLPreviewKind::Text;
    // None has nothing to read and Office hands the file name to the job, so neither loads bytes
    // here.
    if (kind != TKLPreviewKind::None && kind != TKLPreviewKind::Office
        && !KLReadPreviewBytes(fileName, limit, whole, bytes)) {
        Q_EMIT PreviewChanged();
        return;
    }
    switch (kind) {
    case TKLPreviewKind::Image: {
        QImage image = readImage(bytes);
        if (!image.isNull()) {
            std::vector<QImage> one;
            one.push_back(std::move(image));
            d->pages->setPages(std::move(one));
            d->kind = kind;
            d->stack->setCurrentWidget(d->scroll);
        }
        break;
    }
    case TKLPreviewKind::Pdf: {
        std::vector<QImage> pages = renderPdf(bytes);
        if (!pages.empty()) {
            d->pages->setPages(std::move(pages));
            d->kind = kind;
            d->stack->setCurrentWidget(d->scroll);
        }
        break;
    }
    case TKLPreviewKind::Text:
    case TKLPreviewKind::Mail: {
        const QString text = kind == TKLPreviewKind::Text ? KLPreviewPlainText(bytes) : KLPreviewMailText(bytes);
        if (!text.isEmpty()) {
            d->text->setPlainText(text);
            d->kind = kind;
            d->stack->setCurrentWidget(d->text);
        }
        break;
    }
    case TKLPreviewKind::Office:
        // The generation is captured by value, after showNothing has raised it. Started at 3 and
        // followed by another file, the result finds 4 and is dropped. The timer has the panel as
        // its context, so it does not fire once the panel is gone.
        d->job = std::make_unique<TKLOfficePreviewJob>(fileName, [this, generation = d->generation](const QByteArray &pdf) {
            // the job is finished with here; it goes once its signal has returned
            QTimer::singleShot(0, this, [this, pdf, generation] {
                if (generation != d->generation)
                    return;
                // Dropped before the signal below, so that Converting() already answers false to
                // whoever listens.
                d->job.reset();
                std::vector<QImage> pages = renderPdf(pdf);
                if (!pages.empty()) {
                    d->pages->setPages(std::move(pages));
                    d->kind = TKLPreviewKind::Office;
                    d->stack->setCurrentWidget(d->scroll);
                }
                Q_EMIT PreviewChanged();
            });
        });
        // Leaves without the signal at the end; the timer above sends it when the conversion of
        // this file is through, with or without pages.
        return;
    case TKLPreviewKind::None:
        break;
    }
    Q_EMIT PreviewChanged();
}

} // namespace kl
