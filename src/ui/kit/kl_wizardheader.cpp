/*
 * Draws the header band of a dialog, the created/changed grid that can sit on it, and a coloured
 * side panel. In the band, setters store their value and run refresh, which updates the inner
 * labels and then calls relayout; relayout has layoutFor place them and compute the height. The
 * same layoutFor, told not to move anything, answers the size queries of a surrounding Qt layout,
 * so measuring and placing agree. The derived header hooks into relayout to keep the grid at its
 * right edge. The side panel is independent of all this and only paints.
 */
#include "kl_wizardheader.h"

#include "kl_colors.h"
#include "kl_dialogicons.h"
#include "kl_formplacement.h"
#include "kl_sysutils.h"
#include "klcurrentuser.h"
#include "usernames.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace kl {

namespace {
constexpr int kBlankTextHeight = 36;
constexpr int kIconSize = 32;

QString joinedText(const QStringList &lines)
{
    QString text = lines.join(QLatin1Char('\n'));
    // Trailing line breaks would make the word-wrapped label taller with blank lines, and with it
    // the band.
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}
} // namespace

QString WizardHeaderIconResource(TqvIcontyp typ)
{
    switch (typ) {
    case itInfo: return QStringLiteral("PNGINFO");
    case itWarning: return QStringLiteral("PNGWARNING");
    case itHint: return QStringLiteral("PNGHINT");
    case itInfoSmall: return QStringLiteral("PNGINFO_S");
    case itWarningSmall: return QStringLiteral("PNGWARNING_S");
    case itHintSmall: return QStringLiteral("PNGHINT_S");
    case itNone: break;
    }
    // Reached for itNone: a null name, for which showTypeIcon finds no picture to show.
    return QString();
}

// ---- header band

TqvWizardheader::TqvWizardheader(QWidget *parent)
    : QFrame(parent), m_titelColor(KLColorFromStored(clWindowText)), m_textColor(KLColorFromStored(clWindowText)),
      m_inner(new QWidget(this)), m_title(new QLabel(m_inner)), m_textLabel(new QLabel(m_inner))
{
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    m_title->setTextFormat(Qt::PlainText);
    m_textLabel->setTextFormat(Qt::PlainText);
    m_textLabel->setWordWrap(true);
    m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    applyFonts();
    resize(parent ? parent->width() : 400, 70);
    refresh();
}

void TqvWizardheader::applyFonts()
{
    // Starts from the header's own font on each call, so repeated font changes do not add up: a 9
    // point font gives a 12 point bold title every time.
    QFont titleFont = font();
    titleFont.setPointSizeF(titleFont.pointSizeF() + 3);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_textLabel->setFont(font());
}

void TqvWizardheader::SetTyp(TqvIcontyp typ)
{
    // A glyph set by the caller takes precedence: the type is then only remembered and the picture
    // stays as it is.
    m_typ = typ;
    if (m_glyph.isNull())
        showTypeIcon();
    refresh();
}

void TqvWizardheader::showTypeIcon()
{
    // Removed before loading, so that a failed load leaves no icon of the previous type behind.
    freeImage();
    QImage picture;
    // No icon for the type, or a missing or broken picture: the header shows none.
    if (!KLLoadNamedPicture(WizardHeaderIconResource(m_typ), picture))
        return;
    createImage(QPixmap::fromImage(picture));
}

void TqvWizardheader::createImage(const QPixmap &picture)
{
    freeImage();
    m_image = new QLabel(m_inner);
    m_image->setObjectName(QStringLiteral("image"));
    m_image->setAlignment(Qt::AlignCenter);
    // The label gets a fixed square, 32 pixels before DPI scaling, and the picture is fitted into
    // it with its proportions kept; layoutFor relies on this size for margins and height.
    const int size = ScaleByDpi(kIconSize, this);
    m_image->setFixedSize(size, size);
    m_image->setPixmap(picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // A child created after its parent became visible stays hidden until shown. The refresh that
    // follows in the setters applies GlyphShow again.
    m_image->show();
    relayout();
}

void TqvWizardheader::freeImage()
{
    delete m_image;
    // The null pointer is what tells layoutFor and refresh that no icon takes up room.
    m_image = nullptr;
}

void TqvWizardheader::SetGlyph(const QPixmap &glyph)
{
    m_glyph = glyph;
    if (glyph.isNull()) {
        // Clearing the glyph only removes the picture; an icon for a type appears with the next
        // SetTyp.
        freeImage();
    } else {
        // An own glyph replaces the type icon, so Typ() reports itNone from here on.
        m_typ = itNone;
        createImage(glyph);
    }
    refresh();
}

void TqvWizardheader::SetTitel(const QString &titel)
{
    m_titel = titel;
    refresh();
}

void TqvWizardheader::SetText(const QStringList &lines)
{
    m_text = lines;
    refresh();
}

void TqvWizardheader::SetSeparator(TqvSeparatorPos pos)
{
    m_separator = pos;
    refresh();
}

void TqvWizardheader::SetGlyphPos(TqvWizardHeaderGlyphPos pos)
{
    m_glyphPos = pos;
    refresh();
}

void TqvWizardheader::SetGlyphOffset(int offset)
{
    m_glyphOffset = offset;
    refresh();
}

void TqvWizardheader::SetGlyphShow(bool on)
{
    m_glyphShow = on;
    refresh();
}

void TqvWizardheader::SetShowTitel(bool on)
{
    m_showTitel = on;
    refresh();
}

void TqvWizardheader::SetShowText(bool on)
{
    m_showText = on;
    refresh();
}

void TqvWizardheader::SetTitelFontColor(const QColor &color)
{
    m_titelColor = color;
    refresh();
}

void TqvWizardheader::SetTextFontColor(const QColor &color)
{
    m_textColor = color;
    refresh();
}

// Colours, captions and visibility of the inner controls, then the layout.
void TqvWizardheader::refresh()
{
    QPalette textPalette = m_textLabel->palette();
    textPalette.setColor(QPalette::WindowText, m_textColor);
    m_textLabel->setPalette(textPalette);
    const QString text = joinedText(m_text);
    m_textLabel->setText(text);
    // Visibility has to be settled before relayout, because layoutFor asks the labels whether they
    // are shown. Text made of blanks only counts as empty.
    m_textLabel->setVisible(!text.trimmed().isEmpty() && m_showText);

    QPalette titlePalette = m_title->palette();
    titlePalette.setColor(QPalette::WindowText, m_titelColor);
    m_title->setPalette(titlePalette);
    m_title->setText(m_titel);
    m_title->setVisible(!m_titel.trimmed().isEmpty() && m_showTitel);

    if (m_image)
        m_image->setVisible(m_glyphShow && !(m_glyph.isNull() && m_typ == itNone));
    relayout();
    update();
}

int TqvWizardheader::layoutFor(int width, bool apply) const
{
    // Example at 100 % scaling, width 400, offset 8: an icon on the right sits at x = 400 - 32 - 8
    // = 360 and the labels get 400 - 8 - 40 = 352 pixels. On the left it sits at x = 8, the labels
    // start at 48 and are 344 wide.
    int marginLeft = 8, marginRight = 8;
    if (m_image) {
        // A switched-off icon costs no margin and is parked above the upper edge.
        if (!m_glyphShow) {
            if (apply)
                m_image->move(0, -m_image->height());
        } else if (m_glyphPos == gpRight) {
            if (apply)
                m_image->move(width - m_image->width() - m_glyphOffset, m_glyphOffset);
            marginRight = m_image->width() + 8;
        } else {
            if (apply)
                m_image->move(m_glyphOffset, m_glyphOffset);
            marginLeft = m_glyphOffset + m_image->width() + 8;
        }
    }
    const int labelWidth = qMax(0, width - marginLeft - marginRight);
    int y = 0;
    // isVisibleTo rather than isVisible: the labels must count as shown while the dialog itself is
    // not yet open, or the height computed beforehand would be wrong.
    const bool titleShown = m_title->isVisibleTo(this);
    if (titleShown) {
        const int h = m_title->sizeHint().height();
        if (apply)
            m_title->setGeometry(marginLeft, 8, labelWidth, h);
        y = 8 + h + 8;
    } else if (apply) {
        m_title->setGeometry(marginLeft, 0, labelWidth, 0);
    }
    // The result when no text is shown; title and icon do not enter into it.
    int height = ScaleByDpi(kBlankTextHeight, this);
    if (m_textLabel->isVisibleTo(this)) {
        // With a title, y already includes the gap below it. A title 20 high and text 30 high give
        // top = 8 + 20 + 8 = 36 and a height of 36 + 30 + 12 = 78; without the title the text
        // starts at 8 and the height is 50.
        const int top = y + (titleShown ? 0 : 8);
        const int h = m_textLabel->heightForWidth(labelWidth);
        if (apply)
            m_textLabel->setGeometry(marginLeft, top, labelWidth, h);
        height = top + h + 12;
        // Short text must not cut off the icon: it needs its offset above and below, 8 + 32 + 8 =
        // 48 by default.
        if (m_image && m_image->isVisibleTo(this))
            height = qMax(height, m_glyphOffset + m_image->height() + m_glyphOffset);
    } else if (apply) {
        m_textLabel->setGeometry(marginLeft, y, labelWidth, 0);
    }
    return height;
}

int TqvWizardheader::heightForWidth(int width) const
{
    return qMax(minimumHeight(), layoutFor(width, false));
}

QSize TqvWizardheader::sizeHint() const
{
    return {width(), heightForWidth(width())};
}

QSize TqvWizardheader::minimumSizeHint() const
{
    return {0, heightForWidth(width())};
}

void TqvWizardheader::relayout()
{
    // The resize calls below can come straight back here through resizeEvent; the flag ends that
    // recursion.
    if (m_inLayout)
        return;
    m_inLayout = true;
    // If the parent has a layout, that layout owns the geometry and the header may only ask for a
    // new height; otherwise the header resizes itself.
    const bool laidOut = parentWidget() && parentWidget()->layout() != nullptr;
    // The header's width follows its parent; only the height is automatic.
    if (parentWidget() && width() != parentWidget()->contentsRect().width() && !laidOut)
        resize(parentWidget()->contentsRect().width(), height());
    // Computed after the width is settled, since the wrapped text's height depends on it.
    const int height = layoutFor(width(), true);
    if (laidOut) {
        // a layout gives the header the height its text needs (heightForWidth)
        if (heightForWidth(width()) != this->height())
            updateGeometry();
    } else if (height != this->height()) {
        resize(width(), height);
    }
    // Done last, so that the container of the labels covers the final size.
    m_inner->setGeometry(rect());
    m_inLayout = false;
}

void TqvWizardheader::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    relayout();
}

bool TqvWizardheader::event(QEvent *event)
{
    // The width follows the parent's client width.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        relayout();
    return QFrame::event(event);
}

void TqvWizardheader::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The title's font is derived from the header's, so it must be rebuilt before the text is
        // measured again.
        applyFonts();
        relayout();
    }
}

void TqvWizardheader::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (m_separator == spNone)
        return;
    QPainter painter(this);
    painter.setPen(KLColorFromStored(clBtnShadow));
    // The inner container covers the whole band but does not fill its background, so a line
    // painted here on the first or last pixel row remains visible.
    const int y = m_separator == spTop ? 0 : height() - 1;
    painter.drawLine(0, y, width() - 1, y);
}

// ---- object info

TqvKLObjectInfoCreated::TqvKLObjectInfoCreated(QWidget *parent) : QWidget(parent), m_names(!KLIsSingleUser())
{
    // A hand-placed grid of two rows. Whether it has a names column is decided once at
    // construction, and row * perRow + col addresses the labels everywhere, so their number and
    // order must match perRow.
    QFont small(QApplication::font().family());
    small.setPointSize(8);
    setFont(small);
    const int count = m_names ? 6 : 4;
    for (int i = 0; i < count; ++i) {
        auto *label = new QLabel(this);
        label->setEnabled(false);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(false);
        m_labels << label;
    }
    const int perRow = m_names ? 3 : 2;
    m_labels[0]->setText(QStringLiteral("Erstellt:"));
    m_labels[perRow]->setText(QStringLiteral("Geändert:"));
    for (int row = 0; row < 2; ++row) {
        // The upper row is aligned to its bottom and the lower row to its top, which moves the two
        // lines towards each other.
        m_labels[row * perRow]->setAlignment(Qt::AlignRight | (row == 0 ? Qt::AlignBottom : Qt::AlignTop));
        for (int col = 1; col < perRow; ++col)
            m_labels[row * perRow + col]->setAlignment(Qt::AlignLeft | (row == 0 ? Qt::AlignBottom : Qt::AlignTop));
    }
    // Starting widths, 48 + 54 + 60 = 162 or 48 + 54 = 102 without names; Displaystatus replaces
    // them with measured ones.
    resize(ScaleByDpi(m_names ? 162 : 102, this), ScaleByDpi(44, this));
    m_colWidths[0] = 48;
    m_colWidths[1] = 54;
    m_colWidths[2] = m_names ? 60 : 0;
    m_constructed = true;
    applyGreyText();
    Displaystatus();
}

void TqvKLObjectInfoCreated::applyGreyText()
{
    // The grey is computed from the widget's palette, hence the repeat on every palette change. It
    // is set for the disabled state because the labels are disabled.
    const QColor grey = KLReadableGreyText(palette());
    for (QLabel *label : std::as_const(m_labels)) {
        QPalette labelPalette = label->palette();
        labelPalette.setColor(QPalette::Disabled, QPalette::WindowText, grey);
        label->setPalette(labelPalette);
    }
}

void TqvKLObjectInfoCreated::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyGreyText();
}

// Looks up the name but leaves the labels alone; Displaystatus has to follow, as in AssignValues.
void TqvKLObjectInfoCreated::SetCreatedBy_Nr(const QString &userNr)
{
    m_createdByNr = userNr;
    CreatedBy = KLGetUsername(userNr);
}

void TqvKLObjectInfoCreated::SetLastChangeBy_Nr(const QString &userNr)
{
    m_lastChangeByNr = userNr;
    LastChangeBy = KLGetUsername(userNr);
}

void TqvKLObjectInfoCreated::AssignValues(double dateCreated, const QString &createdByNr, double lastChange,
                                          const QString &lastChangeByNr)
{
    DateCreated = dateCreated;
    LastChange = lastChange;
    SetCreatedBy_Nr(createdByNr);
    SetLastChangeBy_Nr(lastChangeByNr);
    Displaystatus();
}

void TqvKLObjectInfoCreated::Displaystatus()
{
    const int perRow = m_names ? 3 : 2;
    auto fill = [&](int row, double date, const QString &name) {
        // A date of 0 means "not set" and shows "-" for the date and also for the name, even if a
        // name is known.
        QLabel *dateLabel = m_labels[row * perRow + 1];
        dateLabel->setText(date == 0 ? QStringLiteral("-") : DateToStr(date));
        dateLabel->setToolTip(date == 0 ? QStringLiteral("-")
                                        : FormatDateTime(QStringLiteral("dddd"), date) + QStringLiteral(", ")
                                              + DateTimeToStr(date));
        if (m_names) {
            QLabel *nameLabel = m_labels[row * perRow + 2];
            nameLabel->setText(date == 0 || name.isEmpty() ? QStringLiteral("-") : name);
            // The tooltip keeps the full name, and placeLabels shortens from it. Shortening the
            // label's own text would lose more of the name with each call.
            nameLabel->setToolTip(nameLabel->text());
        }
    };
    fill(0, DateCreated, CreatedBy);
    fill(1, LastChange, LastChangeBy);
    if (m_constructed) {
        const QFontMetrics metrics(font());
        if (m_names)
            m_colWidths[2] = ScaleByDpi(qMax(metrics.horizontalAdvance(m_labels[2]->text()),
                                             metrics.horizontalAdvance(m_labels[5]->text())),
                                        this);
        // The 4 extra pixels make up for the right margin of 3 that placeLabels takes off the
        // column; the names column has no such margin.
        m_colWidths[0] = ScaleByDpi(metrics.horizontalAdvance(QStringLiteral("Geändert:")) + 4, this);
        m_colWidths[1] = ScaleByDpi(metrics.horizontalAdvance(m_labels[1]->text()) + 4, this);
        const int wanted = m_colWidths[0] + m_colWidths[1] + m_colWidths[2] + ScaleByDpi(10, this);
        if (wanted != width())
            resize(wanted, height());
    }
    // Called explicitly because this class does not react to resize events.
    placeLabels();
    update();
}

// Two rows of equal height; margins left 0, top 3, right 3 (names 0), bottom 3, scaled.
void TqvKLObjectInfoCreated::placeLabels()
{
    const int perRow = m_names ? 3 : 2;
    // At the default height of 44 unscaled, a row is 22 high; with the margin of 3 the labels are
    // 16 high and start at y = 3 and y = 25.
    const int rowHeight = height() / 2;
    const int margin = ScaleByDpi(3, this);
    for (int row = 0; row < 2; ++row) {
        int x = 0;
        for (int col = 0; col < perRow; ++col) {
            const int right = col == 2 ? 0 : margin;
            QLabel *label = m_labels[row * perRow + col];
            label->setGeometry(x, row * rowHeight + margin, qMax(0, m_colWidths[col] - right), rowHeight - 2 * margin);
            if (col == 2)
                label->setText(QFontMetrics(font()).elidedText(label->toolTip(), Qt::ElideRight, label->width()));
            x += m_colWidths[col];
        }
    }
}

// ---- header with object info

TqvKLWizardHeader::TqvKLWizardHeader(QWidget *parent) : TqvWizardheader(parent), m_info(new TqvKLObjectInfoCreated(this))
{
    // The base constructor runs its own relayout, not the override, so the panel needs its first
    // placement here.
    m_info->hide();
    placeInfo();
}

void TqvKLWizardHeader::SetShowObjectInfoCreated(bool on)
{
    m_showInfo = on;
    placeInfo();
}

void TqvKLWizardHeader::AssignValues(double dateCreated, const QString &createdByNr, double lastChange,
                                     const QString &lastChangeByNr)
{
    // New names and dates can change the panel's width, so it is placed again afterwards to stay
    // flush with the right edge. Assigning values also switches the panel on.
    m_info->AssignValues(dateCreated, createdByNr, lastChange, lastChangeByNr);
    m_showInfo = true;
    placeInfo();
}

void TqvKLWizardHeader::relayout()
{
    // The base may resize the header, so the panel is placed after it. In a nested call the base
    // returns at once and the panel is placed for the size reached so far; the outer call then has
    // the last word.
    TqvWizardheader::relayout();
    placeInfo();
}

void TqvKLWizardHeader::placeInfo()
{
    // Called from the base constructor's layout before the panel exists.
    if (!m_info)
        return;
    m_info->setVisible(m_showInfo);
    // For a header of 400 x 78 and a panel of 162 x 44 this gives x = 238, y = 17.
    m_info->move(width() - m_info->width(), (height() - m_info->height()) / 2);
    m_info->raise();
}

// ---- side panel

TqvDialogPanel::TqvDialogPanel(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    resize(65, 200);
}

void TqvDialogPanel::SetColor(TColor color)
{
    // An unchanged value triggers no repaint; the other two value setters work the same way.
    if (color != m_color) {
        m_color = color;
        update();
    }
}

void TqvDialogPanel::SetGradient(TGradientType gradient)
{
    if (gradient != m_gradient) {
        m_gradient = gradient;
        update();
    }
}

void TqvDialogPanel::SetGradientFactor(double factor)
{
    if (factor != m_factor) {
        m_factor = factor;
        update();
    }
}

void TqvDialogPanel::SetGlyph(const QImage &glyph)
{
    m_glyph = glyph;
    update();
}

// A glyph wider than the panel gets a negative x and is cropped on both sides: width 65 and glyph
// 80 give -7.
QPoint TqvDialogPanel::GlyphPos() const { return {(width() - m_glyph.width()) / 2, 16}; }

void TqvDialogPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // No visual style here: the themed kind paints as a vertical gradient.
    if (m_gradient == gtNone)
        painter.fillRect(rect(), KLColorFromStored(m_color));
    else
        GradientFillRect(painter, rect(), m_gradient == gtTheme ? gtVertical : m_gradient,
                         {m_color, ScaleColorBrightnessClamped(m_color, m_factor)});
    if (!m_glyph.isNull())
        painter.drawImage(GlyphPos(), m_glyph);
    // Painted last, so that neither background nor glyph covers the raised edge.
    qDrawShadeRect(&painter, rect(), palette(), false, 1);
}

} // namespace kl
