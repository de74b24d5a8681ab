/*
 * Draws labels with gradient or picture backgrounds, glyphs, bevels, text effects and a second
 * small caption, and derives a message label and a separate currency label. The setters store
 * state and request a paint; paintEvent then works out the whole look from that state, from the
 * background up to the bevel. The free functions hold the arithmetic and tables, so presets,
 * themes, glow and font fitting need no widget. Hovering and glowing change nothing but the
 * highlight flag and the gradient factor, which the next paint picks up.
 */
#include "kl_label.h"

#include "currencies.h"
#include "kl_colors.h"
#include "kl_formatsettings.h"
#include "kl_formplacement.h"
#include "kl_graphics.h"

#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

namespace kl {

// lpNone leaves the switch and gets the system button colours, as does a value outside the enum.
TLabelPresetLook LabelPresetLook(TLabelPreset preset)
{
    switch (preset) {
    case lpHeader1: return {0x404040, gtVertical, 0xF1F1F1};
    case lpHeader2: return {0x404040, gtHorizontal, 0xF1F1F1};
    case lpHeader3: return {0xFFFFFF, gtVertical, 0xA0A0A0};
    case lpNone: break;
    }
    return {clBtnText, gtNone, clBtnFace};
}

// Themes count from 1, so theme 1 is the first pair and theme 16 the last. Anything else,
// including the 0 of a name without a number, gives two zero colours.
TLabelThemeColors LabelThemeColors(int theme)
{
    static const TLabelThemeColors colors[] = {
        {0xffffff, 0x40C9EF}, {0xffffff, 0xcccccc}, {0xffffff, 0x999999}, {0x000000, 0x999999},
        {0xffffff, 0xcccccc}, {0xffffff, 0x999999}, {0xffffff, 0x999999}, {0xffffff, 0x999999},
        {0xffffff, 0xcccccc}, {0xffffff, 0x999999}, {0xffffff, 0xcccccc}, {0xffffff, 0xcccccc},
        {0xffffff, 0xcccccc}, {0x000000, 0x999999}, {0x000000, 0x999999}, {0xffffff, 0xcccccc},
    };
    if (theme < 1 || theme > int(std::size(colors)))
        return {0, 0};
    return colors[theme - 1];
}

// Reads the two characters at positions 8 and 9. "12" gives 12 and "7 " gives 7 thanks to the
// trimming; a shorter name or text that is not a number gives 0, which LabelThemeColors treats as
// no theme.
int LabelThemeNumber(const QString &resourceName) { return resourceName.mid(8, 2).trimmed().toInt(); }

// Moves the factor up until it reaches 1, then turns the step round and comes back; false means
// the start is reached again. From 0.5 with step 0.25 the factor runs 0.75, 1.0, 0.75, 0.5, and
// the fourth call answers false. A step of zero or less ends it at the first call.
bool GlowTick(double &factor, double &step, double startFactor)
{
    factor += step;
    if (factor >= 1)
        step = -step;
    return factor > startFactor;
}

// Tries sizes downwards and takes the first that fits: from 11, with 9 the largest fitting size,
// it asks for 11, 10 and 9. Size 7 is the floor and is returned without asking, and a start of 7
// or less comes back unchanged.
int FitFontPointSize(int startSize, const std::function<bool(int)> &fits)
{
    int size = startSize;
    while (size > 7 && !fits(size))
        --size;
    return size;
}

// ---- label

TqvLabel::TqvLabel(QWidget *parent)
    : QLabel(parent), m_color(clBtnFace), m_fontColor(clBtnText), m_alternateColor(clBtnText)
{
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TqvLabel::SetGradient(TGradientType gradient)
{
    if (gradient != m_gradient) {
        m_gradient = gradient;
        repaint();
    }
}

void TqvLabel::SetGradientFactor(double factor)
{
    if (factor != m_gradientFactor) {
        m_gradientFactor = factor;
        // Paints at once instead of queueing, so each glow step is on screen before GlowStep
        // restarts its timer.
        repaint();
    }
}

void TqvLabel::SetHighlight(bool on)
{
    if (on != m_highlight) {
        m_highlight = on;
        repaint();
    }
}

void TqvLabel::SetCaptionBevel(TCaptionBevel bevel)
{
    if (bevel != m_bevel) {
        m_bevel = bevel;
        updateGeometry();
        update();
    }
}

void TqvLabel::SetColor(TColor color)
{
    m_color = color;
    update();
}

void TqvLabel::SetTransparent(bool on)
{
    m_transparent = on;
    update();
}

void TqvLabel::SetFontColor(TColor color)
{
    m_fontColor = color;
    update();
}

void TqvLabel::SetGlyphPNG(const QImage &png)
{
    m_glyphPng = png;
    update();
}

void TqvLabel::SetGlyphImageindex(int index)
{
    m_imageIndex = index;
    update();
}

void TqvLabel::SetImages(TKLImageList *images)
{
    m_images = images;
    update();
}

// Writes the fields directly, so that the whole preset leads to one update at the end. lpNone is
// only remembered: colours, font and bevel of an earlier preset stay as they are.
void TqvLabel::SetPreset(TLabelPreset preset)
{
    m_preset = preset;
    if (preset == lpNone)
        return;
    const TLabelPresetLook look = LabelPresetLook(preset);
    m_fontColor = look.fontColor;
    m_gradient = look.gradient;
    m_color = look.color;
    QFont presetFont(QStringLiteral("DejaVu Sans"));
    presetFont.setBold(true);
    presetFont.setPointSize(11);
    setFont(presetFont);
    m_gradientFactor = 0.9;
    // Only the vertical part is replaced; a centred or right-aligned label stays so.
    setAlignment((alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    m_transparent = false;
    m_bevel = cbRaised;
    update();
}

// The picture is drawn only with the gtTheme gradient, which this method does not set. A loaded
// picture suppresses the bevel under any gradient, though.
void TqvLabel::SetBackgroundResourcename(const QString &name)
{
    if (name == m_backgroundName)
        return;
    if (name.isEmpty()) {
        m_fontColor = m_alternateColor = clWindow;
        m_backgroundName.clear();
        m_background = QImage();
        update();
        return;
    }
    m_backgroundName = name;
    const TLabelThemeColors colors = LabelThemeColors(LabelThemeNumber(name));
    m_fontColor = colors.fontColor;
    m_alternateColor = colors.alternateColor;
    // If the picture is still null after this, a gtTheme label is filled with its plain colour, or
    // gets no background when transparent.
    LoadPngFromResource(name, m_background);
    update();
}

// With an empty s the label's own caption is measured, plus 4 pixels; otherwise s as given.
// Margins, padding, bevel and glyph are added on top: a caption 100 pixels wide with a bevel and
// nothing else needs 100 + 4 + 4 = 108.
int TqvLabel::CalcWidth(const QString &s) const
{
    int base;
    if (s.isEmpty()) {
        const QString caption = text().isEmpty() ? QStringLiteral(" ") : text();
        // Ampersands mark mnemonics and are not drawn as such, so they are left out of the width.
        base = fontMetrics().horizontalAdvance(QString(caption).remove(QLatin1Char('&'))) + 4;
    } else {
        QFont measure = font();
        // Must match the reduction in drawWithSmallCaption, which draws the main caption 4 points
        // smaller but not below 8.
        if (!CaptionSmall.isEmpty())
            measure.setPointSize(qMax(8, measure.pointSize() - 4));
        base = QFontMetrics(measure).horizontalAdvance(s);
    }
    const QMargins margins = contentsMargins();
    int width = base + margins.left() + margins.right() + Padding.left() + Padding.right();
    if (m_bevel != cbNone)
        width += 4;
    if (ShowGlyph && !m_glyphPng.isNull())
        width += m_glyphPng.width() + GlyphOffset + GlyphSpacing - Offset;
    return width;
}

// A picture of the image list wins over the PNG and is returned in its own size; an index outside
// the list falls back to the PNG.
QImage TqvLabel::CurrentGlyph() const
{
    if (!ShowGlyph)
        return QImage();
    if (m_images && m_imageIndex >= 0 && m_imageIndex < m_images->count())
        return m_images->image(m_imageIndex);
    if (m_glyphPng.isNull() || IsControlAt96Dpi(this))
        return m_glyphPng;
    // off 96 DPI a copy drawn to the size times DPI / 96
    const int dpi = GetControlDpi(this);
    // Scaling works on a copy made from the original each time, so repeated paints do not add up
    // losses.
    QImage scaled = m_glyphPng.hasAlphaChannel() ? m_glyphPng.convertToFormat(QImage::Format_ARGB32)
                                                 : m_glyphPng.convertToFormat(QImage::Format_RGB32);
    ResizePng(scaled, ScaleValueByOtherDpi(m_glyphPng.width(), dpi), ScaleValueByOtherDpi(m_glyphPng.height(), dpi));
    return scaled;
}

// For centred text the glyph goes to the left of the centred caption, but not further left than
// GlyphOffset. With width 200, caption 80, glyph 16, GlyphSpacing 4, GlyphOffset 2 and Offset 0
// that is 60 - 16 - 4 = 40. Other alignments put it at the left edge, one pixel further in with a
// bevel.
int TqvLabel::GlyphLeft(int glyphWidth, int captionWidth) const
{
    const int left = m_bevel != cbNone ? 1 : 0;
    if (alignment() & Qt::AlignHCenter)
        return qMax(left + qMax((width() - captionWidth) / 2 - glyphWidth - GlyphSpacing, GlyphOffset) - Offset,
                    GlyphOffset);
    return qMax(GlyphOffset + left, GlyphOffset);
}

// The caption 4 points smaller at the top, the first line of the small
// caption 5 points smaller again, plain, in the band below it.
void TqvLabel::drawWithSmallCaption(QPainter &painter, const QRect &textRect, const QFont &captionFont) const
{
    QFont top = captionFont;
    // Both sizes stop at 8 points: a 20-point caption gives 16 and 11, an 11-point one gives 8 and
    // 8.
    top.setPointSize(qMax(8, captionFont.pointSize() - 4));
    painter.setFont(top);
    painter.setPen(KLColorFromStored(m_fontColor));
    const QRect topRect(textRect.left(), textRect.top() - 2, textRect.width(), QFontMetrics(top).height());
    painter.drawText(topRect, Qt::AlignLeft | Qt::TextSingleLine | Qt::TextShowMnemonic, text());
    QFont small = top;
    small.setBold(false);
    small.setPointSize(qMax(8, top.pointSize() - 5));
    painter.setFont(small);
    if (m_fontColor == 0xFFFFFF)
        painter.setPen(KLColorFromStored(0xF1F1F1));
    const int smallHeight = QFontMetrics(small).height();
    // In a low label the band moves up, over the caption if need be, so that the small line still
    // ends inside the label.
    const int bandTop = qMin(topRect.bottom() + 1, height() - smallHeight);
    const QRect band(textRect.left(), bandTop, textRect.width(), height() - bandTop);
    const QString line = CaptionSmall.section(QLatin1Char('\n'), 0, 0);
    // No mnemonic flag here, so an ampersand in the small caption is drawn as written.
    painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetrics(small).elidedText(line, Qt::ElideRight, band.width()));
    painter.setFont(captionFont);
}

// The order of the steps matters: each paints over the one before, and the glyph step moves the
// left edge of the text rectangle that the text step uses.
void TqvLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect client = rect();
    // 1. Background.
    if (!m_transparent || (m_gradient == gtTheme && !m_background.isNull())) {
        // The highlight darkens the base colour to 0.9. Gradients run from this brush to the brush
        // times m_gradientFactor, so a glow raising the factor to 1 brings the end colour up to
        // the start colour.
        const TColor brush = m_highlight ? ScaleColorBrightnessClamped(m_color, 0.9) : m_color;
        if (m_gradient == gtNone)
            painter.fillRect(client, KLColorFromStored(brush));
        else if (m_gradient == gtTheme && !m_background.isNull())
            DrawThreeSliceImage(painter, client, m_background);
        else if (m_gradient == gtTheme)
            painter.fillRect(client, KLColorFromStored(brush));
        else
            GradientFillRect(painter, client, m_gradient, {brush, ScaleColorBrightnessClamped(brush, m_gradientFactor)});
    }
    // 2. Text rectangle.
    QRect textRect = m_bevel != cbNone ? client.adjusted(1, 1, -1, -1) : client;
    QFont captionFont = font();
    // 3. Autofitting.
    const QString caption = text();
    // A font set in pixels reports a point size of -1 and is therefore left alone.
    if (AutoFontFitting && captionFont.pointSize() > 7) {
        captionFont.setPointSize(FitFontPointSize(captionFont.pointSize(), [&](int size) {
            QFont f = captionFont;
            f.setPointSize(size);
            return QFontMetrics(f).horizontalAdvance(caption) <= width();
        }));
    }
    painter.setFont(captionFont);
    const QFontMetrics metrics(captionFont);
    // 4. Glyph.
    const QImage glyph = CurrentGlyph();
    if (!glyph.isNull()) {
        const int captionWidth = metrics.horizontalAdvance(caption);
        const int x = GlyphLeft(glyph.width(), captionWidth);
        const int y = textRect.top() + (textRect.height() - glyph.height()) / 2;
        painter.drawImage(x, y, glyph);
        // Centred text keeps nearly the full width, since GlyphLeft has already placed the glyph
        // beside it; otherwise the text starts to the right of the glyph.
        if (alignment() & Qt::AlignHCenter)
            textRect.setLeft(GlyphOffset + GlyphSpacing - Offset);
        else
            textRect.setLeft(glyph.width() + GlyphOffset + GlyphSpacing);
    }
    // 5. Text.
    if (ShowText && !caption.isEmpty()) {
        // The text is drawn from the top of its rectangle in every case, because the vertical
        // alignment is done below by moving the rectangle. For a label 40 high and text 16 high,
        // centring puts the top at (40 - 16) / 2 = 12.
        int flags = int(alignment() & Qt::AlignHorizontal_Mask) | Qt::TextExpandTabs | Qt::AlignTop;
        if (wordWrap())
            flags |= Qt::TextWordWrap;
        flags |= Qt::TextShowMnemonic;
        if (m_bevel != cbNone)
            textRect.translate(4, 0);
        textRect = textRect.marginsRemoved(Padding);
        // Measured with the flags used for drawing, so that wrapped lines count towards the
        // height.
        const QRect measured = metrics.boundingRect(textRect, flags, caption);
        if (alignment() & Qt::AlignVCenter)
            textRect.translate(0, (height() - measured.height()) / 2 - textRect.top());
        else if (alignment() & Qt::AlignBottom)
            textRect.translate(0, height() - measured.height() - 2 - textRect.top());
        else
            textRect.adjust(2, 2, -2, -2);
        if (alignment() & Qt::AlignHCenter)
            textRect.setLeft(qMax(textRect.left() - Offset, 0));
        else if (alignment() & Qt::AlignRight)
            textRect.setRight(textRect.right() - Offset);
        if (!isEnabled()) {
            // A light copy one pixel down and right under the dark text gives the engraved look of
            // disabled captions.
            painter.setPen(KLColorFromStored(clBtnHighlight));
            painter.drawText(textRect.translated(1, 1), flags, caption);
            painter.setPen(KLColorFromStored(clBtnShadow));
            painter.drawText(textRect, flags, caption);
        } else if (Texteffekt == teShadow) {
            DrawTextWithShadow(painter, textRect.translated(0, 4), caption, m_fontColor, 0x000000, 2, 2,
                               flags);
        } else if (Texteffekt == teLowered) {
            painter.setPen(Qt::black);
            painter.drawText(textRect.translated(-1, -1), flags, caption);
        } else {
            if (textRect.left() < 0)
                textRect.setLeft(0);
            // The small caption and the hover look exist only in this branch: a disabled label, or
            // one with a shadow or lowered effect, shows just its caption.
            if (!CaptionSmall.isEmpty()) {
                drawWithSmallCaption(painter, textRect, captionFont);
            } else {
                QFont drawFont = captionFont;
                QColor pen = KLColorFromStored(m_fontColor);
                if (UseHover && m_highlight) {
                    drawFont.setUnderline(true);
                    pen = KLColorFromStored(0xED9564);
                }
                painter.setFont(drawFont);
                painter.setPen(pen);
                painter.drawText(textRect, flags, caption);
            }
        }
    }
    // 6. Bevel, not over a background picture.
    if (m_bevel == cbNone || !m_background.isNull())
        return;
    const QPalette &pal = palette();
    switch (m_bevel) {
    case cbLowered: qDrawShadeRect(&painter, client, pal, true, 1); break;
    case cbRaised: qDrawShadeRect(&painter, client, pal, false, 1); break;
    case cbFrame: qDrawShadeRect(&painter, client, pal, false, 1, 1); break;
    case cbRaisedDouble: qDrawWinPanel(&painter, client, pal, false); break;
    case cbLoweredDouble: qDrawWinPanel(&painter, client, pal, true); break;
    case cbNone: break;
    }
}

// m_entered pairs the two events, so OnMouseEnter runs once until a leave has been handled. The
// callback comes last, when the label's own state is already up to date.
void TqvLabel::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    if (!isEnabled() || m_entered)
        return;
    m_entered = true;
    if (UseHover)
        SetHighlight(true);
    if (OnMouseEnter)
        OnMouseEnter();
}

void TqvLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    if (!isEnabled() || !m_entered)
        return;
    m_entered = false;
    if (UseHover)
        SetHighlight(false);
    if (OnMouseLeave)
        OnMouseLeave();
}

void TqvLabel::Glow(int intensity)
{
    // A glow already running is not restarted, so m_glowStart holds the resting factor and not one
    // from the middle of a glow. Without a colour gradient the factor has no visible effect.
    if (m_glowTimer || m_gradient == gtNone || m_gradient == gtTheme)
        return;
    // The intensity is the step in hundredths: 25 changes the factor by 0.25 every 20
    // milliseconds.
    m_glowStep = intensity / 100.0;
    m_glowStart = m_gradientFactor;
    m_glowTimer = new QTimer(this);
    m_glowTimer->setInterval(20);
    connect(m_glowTimer, &QTimer::timeout, this, &TqvLabel::GlowStep);
    m_glowTimer->start();
}

void TqvLabel::GlowStep()
{
    if (!m_glowTimer)
        return;
    // Stopped for the duration of the step and started again afterwards, so the interval counts
    // from the end of a paint and slow paints do not pile up.
    m_glowTimer->stop();
    double factor = m_gradientFactor;
    const bool goOn = GlowTick(factor, m_glowStep, m_glowStart);
    SetGradientFactor(factor);
    if (goOn) {
        m_glowTimer->start();
    } else {
        // This runs inside the timer's own signal, so the timer may only be deleted once control
        // is back in the event loop. Clearing the pointer lets Glow start again.
        m_glowTimer->deleteLater();
        m_glowTimer = nullptr;
    }
}

// ---- message label

TqvKLLabelMessage::TqvKLLabelMessage(QWidget *parent) : TqvLabel(parent) {}

// Colour, picture index and image list all come from one look-up by type. The setters only queue a
// paint, so no mixture of old and new look is drawn in between.
void TqvKLLabelMessage::SetMessageType(TKLLabelMessageType type)
{
    m_type = type;
    const TKLLabelMessageGlyph look = KLLabelMessageGlyphOf(type);
    SetFontColor(look.fontColor);
    SetGlyphImageindex(look.imageIndex);
    SetImages(GetLabelMessageIconList(look.small));
    update();
}

// ---- currency label

TqvLabelCurrency::TqvLabelCurrency(QWidget *parent) : QLabel(parent) { showSymbol(); }

void TqvLabelCurrency::Setcurrency_lcid(int lcid)
{
    if (lcid == m_lcid)
        return;
    m_lcid = lcid;
    showSymbol();
}

void TqvLabelCurrency::showSymbol()
{
    // An lcid below 1 stands for the currency of the format settings. It is read at this moment,
    // so a later change there shows only when this method runs again.
    setText(m_lcid < 1 ? FormatSettings().CurrencyString : GetCurrencySymbol(m_lcid));
}

} // namespace kl
