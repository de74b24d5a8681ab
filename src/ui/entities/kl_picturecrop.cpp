/*
 * Lets the user cut a picture down by dragging a frame over it, as often as wanted, in a modal
 * dialog. The paint box only draws and passes its mouse events on as signals; the dialog feeds
 * them to the drag object, which supplies the frame and decides on release whether to cut, close
 * or do nothing. Each cut replaces the dialog's picture, so the next one starts from the result.
 * The caller's image is overwritten only after the dialog has closed.
 */
#include "kl_picturecrop.h"

#include "kl_formplacement.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kl {

// ---- the paint box

TKLCropPaintBox::TKLCropPaintBox(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PaintBox"));
    setCursor(Qt::CrossCursor);
}

// The box takes exactly the picture's size, so mouse positions in it serve directly as picture
// coordinates, however far the scroll area is scrolled.
void TKLCropPaintBox::setPicture(const QImage &picture)
{
    m_picture = picture;
    setFixedSize(picture.size());
    update();
}

// A null rectangle removes the frame.
void TKLCropPaintBox::setRubberBand(const QRect &rect)
{
    m_rubberBand = rect;
    update();
}

void TKLCropPaintBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
    if (m_rubberBand.isNull())
        return;
    // A dotted frame that shows on light and dark pictures alike.
    painter.setPen(QPen(Qt::white, 1, Qt::SolidLine));
    // The solid white frame goes first; the black dots drawn over the same rectangle leave white
    // showing in the gaps.
    painter.drawRect(m_rubberBand);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(m_rubberBand);
}

// The event pointer is valid only while the signal is being delivered, so receivers must use it at
// once and not keep it.
void TKLCropPaintBox::mousePressEvent(QMouseEvent *event)
{
    Q_EMIT pressed(event);
}

void TKLCropPaintBox::mouseMoveEvent(QMouseEvent *event)
{
    Q_EMIT moved(event);
}

void TKLCropPaintBox::mouseReleaseEvent(QMouseEvent *event)
{
    Q_EMIT released(event);
}

// ---- the dialog

TFrmQVKLImage::TFrmQVKLImage(QWidget *owner, const QImage &picture)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                         Qt::WindowCloseButtonHint),
      m_picture(picture)
{
    setObjectName(QStringLiteral("FrmQVKLImage"));
    KLSetFormClassName(this, QStringLiteral("TFrmQVKLImage"));
    setWindowTitle(QStringLiteral("Bild zuschneiden"));
    setMinimumSize(KLCropMinWidth, KLCropMinHeight);

    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setFrameShape(QFrame::NoFrame);
    // The scroll area must not stretch the paint box, whose size has to stay that of the picture.
    ScrollBox->setWidgetResizable(false);
    ScrollBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PaintBox = new TKLCropPaintBox;
    PaintBox->setPicture(m_picture);
    // The scroll area takes ownership of the paint box, which was created without a parent.
    ScrollBox->setWidget(PaintBox);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ScrollBox);

    connect(PaintBox, &TKLCropPaintBox::pressed, this, &TFrmQVKLImage::imageMouseDown);
    connect(PaintBox, &TKLCropPaintBox::moved, this, &TFrmQVKLImage::imageMouseMove);
    connect(PaintBox, &TKLCropPaintBox::released, this, &TFrmQVKLImage::imageMouseUp);
    fitToPicture();
}

// The monitor showing the owner's window sets the limit; without an owner the screen object's
// general work area is used.
QRect TFrmQVKLImage::workArea() const
{
    const auto screen = KLCurrentScreen();
    if (QWidget *owner = parentWidget())
        return screen->monitorOf(TKLWidgetForm(owner->window())).workArea;
    return screen->workArea();
}

void TFrmQVKLImage::fitToPicture()
{
    const QSize client = KLCropClientSize(m_picture.size(), workArea(), ScrollBox->geometry().top());
    // expandedTo takes the larger value per side: with a minimum of 200 x 150, a computed 120 x
    // 400 becomes 200 x 400.
    resize(client.expandedTo(minimumSize()));
}

// Starts with a fresh drag. The size is settled before centring, because the centred position
// depends on it.
void TFrmQVKLImage::showEvent(QShowEvent *event)
{
    m_drag = TKLCropDrag();
    PaintBox->setPicture(m_picture);
    fitToPicture();
    CenterFormOnOwner(this);
    QDialog::showEvent(event);
}

void TFrmQVKLImage::imageMouseDown(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_drag.press(event->position().toPoint());
    PaintBox->setRubberBand(m_drag.rubberBand());
}

// A move event names no single button, so the held left button is read from buttons(). Moves
// without a preceding left press are ignored.
void TFrmQVKLImage::imageMouseMove(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || !m_drag.dragging())
        return;
    m_drag.move(event->position().toPoint());
    PaintBox->setRubberBand(m_drag.rubberBand());
}

// The frame disappears on release of any button, but only the left one ends the drag.
void TFrmQVKLImage::imageMouseUp(QMouseEvent *event)
{
    PaintBox->setRubberBand(QRect());
    if (event->button() != Qt::LeftButton)
        return;
    QRect cut;
    // The picture's size goes in with the release point, and `cut` is used only when the answer is
    // Cut.
    switch (m_drag.release(event->position().toPoint(), m_picture.size(), &cut)) {
    case TKLCropRelease::Close:
        accept();
        return;
    case TKLCropRelease::Cut:
        // Later drags count from the new picture's corner: after a cut starting at (100, 50), the
        // point (20, 10) is (120, 60) of the previous picture.
        m_picture = KLCropImage(m_picture, cut);
        PaintBox->setPicture(m_picture);
        fitToPicture();
        break;
    case TKLCropRelease::None:
        break;
    }
    // Reached after a cut, when the window may have a new size, and also when nothing was cut;
    // closing returns earlier.
    CenterOnOwnerMonitor(this);
}

// Blocks until the dialog is closed and returns true in every case, so the result does not tell
// whether anything was cut. Without a cut, `picture` gets back the same image.
bool ShowPictureCrop(QWidget *owner, QImage &picture)
{
    TFrmQVKLImage dialog(owner, picture);
    dialog.exec();
    // Esc and the close box keep the cuts made, as a click does.
    picture = dialog.picture();
    return true;
}

} // namespace kl
