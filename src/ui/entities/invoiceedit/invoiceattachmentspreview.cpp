/*
 * Shows the selected invoice attachment on one of two stacked pages: pictures scaled in a label,
 * other files in the embedded file preview. SelectionChanged lets KLInvoiceAttachmentToPreview
 * decide whether anything changed, and ShowDocumentPreview then empties both pages and fills the
 * matching one. The unscaled picture stays in m_picture, from which each resize draws it anew.
 */
#include "invoiceattachmentspreview.h"

#include "invoiceattachments.h"
#include "invoiceoutput.h"

#include <QApplication>
#include <QImageReader>
#include <QLabel>
#include <QStackedLayout>

namespace kl {

namespace {
// Pictures larger than this are not decoded.
constexpr int kMaxPictureSide = 8000;
} // namespace

TKLInvoiceAttachmentPreview::TKLInvoiceAttachmentPreview(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("paPreview"));
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    imgPreview = new QLabel(this);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setAlignment(Qt::AlignCenter);
    // Without this the label would ask for at least its pixmap's size, and the panel could not
    // shrink below the picture last scaled.
    imgPreview->setMinimumSize(1, 1);
    FPreview = new TqvKLFilePreview(this);
    FPreview->setObjectName(QStringLiteral("FPreview"));
    m_stack->addWidget(FPreview);
    m_stack->addWidget(imgPreview);
    m_stack->setCurrentWidget(FPreview);
}

TKLInvoiceAttachmentPreview::~TKLInvoiceAttachmentPreview() = default;

void TKLInvoiceAttachmentPreview::SelectionChanged(const TDocumentRec *selected)
{
    if (!isVisible())
        return;
    const TKLInvoiceAttachmentChoice choice = KLInvoiceAttachmentToPreview(selected, LastHint());
    if (!choice.changed)
        return;
    setToolTip(choice.hint);
    if (!choice.fileName.isEmpty())
        ShowDocumentPreview(choice.fileName);
}

void TKLInvoiceAttachmentPreview::ShowDocumentPreview(const QString &fileName)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FPreview->Clear();
    m_picture = QPixmap();
    imgPreview->clear();
    if (KLInvoiceAttachmentIsPicture(fileName)) {
        QImageReader reader(fileName);
        reader.setAutoTransform(true);
        const QSize size = reader.size();
        // The size is checked before decoding: 8000 x 8000 is read, 9000 x 100 or an unknown size
        // is not and leaves the page blank.
        if (size.isValid() && size.width() <= kMaxPictureSide && size.height() <= kMaxPictureSide)
            m_picture = QPixmap::fromImageReader(&reader);
        scalePicture();
        m_stack->setCurrentWidget(imgPreview);
    } else {
        m_stack->setCurrentWidget(FPreview);
        FPreview->SetFileName(fileName);
    }
    QApplication::restoreOverrideCursor();
}

bool TKLInvoiceAttachmentPreview::PictureShown() const { return m_stack->currentWidget() == imgPreview; }

void TKLInvoiceAttachmentPreview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    scalePicture();
}

void TKLInvoiceAttachmentPreview::scalePicture()
{
    if (m_picture.isNull())
        return;
    // Scaling from the kept original avoids losing quality with each resize; 4000 x 3000 in a 400
    // x 400 area becomes 400 x 300.
    imgPreview->setPixmap(m_picture.scaled(contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace kl
