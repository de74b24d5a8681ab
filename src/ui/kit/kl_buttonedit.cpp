// The kit's line edit and the button edit.
#include "kl_buttonedit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyle>
#include <QToolButton>

namespace kl {

namespace {

// Small pictures for the glyphs the style has no icon for.
QIcon drawnGlyph(TGlyphStyle style)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    switch (style) {
    case gsDate:
        p.drawRect(1, 2, 10, 9);
        p.fillRect(1, 2, 11, 3, QColor(190, 40, 40));
        for (int x = 3; x <= 9; x += 3)
            for (int y = 6; y <= 9; y += 3)
                p.drawPoint(x, y);
        break;
    case gsTime:
        p.drawEllipse(1, 1, 10, 10);
        p.drawLine(6, 6, 6, 3);
        p.drawLine(6, 6, 9, 6);
        break;
    case gsMail:
        p.drawRect(1, 3, 10, 7);
        p.drawLine(1, 3, 6, 7);
        p.drawLine(6, 7, 11, 3);
        break;
    case gsSearch:
        p.drawEllipse(1, 1, 7, 7);
        p.setPen(QPen(QColor(60, 60, 60), 2));
        p.drawLine(7, 7, 11, 11);
        break;
    case gsEllipsis:
        for (int x = 2; x <= 10; x += 4)
            p.fillRect(x - 1, 8, 2, 2, QColor(30, 30, 30));
        break;
    default:
        break;
    }
    return QIcon(pixmap);
}

QIcon glyphIcon(TGlyphStyle glyph, const QStyle *qstyle)
{
    switch (glyph) {
    case gsCheck:
        return qstyle->standardIcon(QStyle::SP_DialogApplyButton);
    case gsDirectory:
        return qstyle->standardIcon(QStyle::SP_DirIcon);
    case gsFile:
        return qstyle->standardIcon(QStyle::SP_FileIcon);
    case gsHelp:
        return qstyle->standardIcon(QStyle::SP_DialogHelpButton);
    case gsHome:
        return qstyle->standardIcon(QStyle::SP_DirHomeIcon);
    case gsOpen:
        return qstyle->standardIcon(QStyle::SP_DialogOpenButton);
    case gsSave:
        return qstyle->standardIcon(QStyle::SP_DialogSaveButton);
    default:
        return drawnGlyph(glyph);
    }
}

} // namespace

QColor KLRequiredEditColor(bool required, const QString &text, const QColor &requiredColor,
                           const QColor &beforeFocusColor)
{
    if (!required)
        return QColor();
    return text.isEmpty() ? requiredColor : beforeFocusColor;
}

// ---- the line edit

TMFCustomEdit::TMFCustomEdit(QWidget *parent) : QLineEdit(parent)
{
    m_focusedColor = palette().color(QPalette::Base);
    m_beforeFocusColor = Color();
    resize(101, 21);
    connect(this, &QLineEdit::textChanged, this, [this] { RequiredColorize(); });
}

QColor TMFCustomEdit::Color() const
{
    return palette().color(QPalette::Base);
}

void TMFCustomEdit::setColor(const QColor &color)
{
    if (Color() == color)
        return;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, color);
    setPalette(pal);
}

void TMFCustomEdit::Clear()
{
    clear();
    RequiredColorize();
}

void TMFCustomEdit::RequiredColorize()
{
    const QColor color = KLRequiredEditColor(m_required, text(), m_requiredColor, m_beforeFocusColor);
    if (color.isValid())
        setColor(color);
}

void TMFCustomEdit::setRequired(bool on)
{
    if (on == m_required)
        return;
    m_required = on;
    if (on && text().isEmpty())
        setColor(m_requiredColor);
    else if (!on)
        setColor(m_beforeFocusColor);
}

void TMFCustomEdit::setFocusedColor(const QColor &color)
{
    m_focusedColor = color;
    if (hasFocus())
        setColor(color);
    update();
}

void TMFCustomEdit::setRequiredColor(const QColor &color)
{
    m_requiredColor = color;
    if (m_required && text().isEmpty())
        setColor(color);
}

void TMFCustomEdit::setEditStyle(TEditStyle style)
{
    m_editStyle = style;
    applyStyle();
}

void TMFCustomEdit::applyStyle()
{
    setFrame(m_editStyle != esUnderline);
    if (m_editStyle == esUnderline) {
        setColor(parentWidget() ? parentWidget()->palette().color(QPalette::Window)
                                : palette().color(QPalette::Window));
    } else {
        setColor(m_beforeFocusColor);
    }
    update();
}

void TMFCustomEdit::setLineStyle(TBevelStyle style)
{
    if (m_editStyle != esUnderline || style == m_lineStyle)
        return;
    m_lineStyle = style;
    update();
}

void TMFCustomEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (Color() != m_requiredColor)
        m_beforeFocusColor = Color();
    setColor(m_focusedColor);
}

void TMFCustomEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (m_required && text().isEmpty()) {
        setColor(m_requiredColor);
        return;
    }
    setColor(m_beforeFocusColor);
    if (m_editStyle == esUnderline)
        applyStyle();
}

void TMFCustomEdit::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if ((m_keys & ksReturn) && enter && event->modifiers() == Qt::NoModifier) {
        focusNextPrevChild(true);
        return;
    }
    if ((m_keys & ksEscape) && event->key() == Qt::Key_Escape) {
        focusNextPrevChild(false);
        return;
    }
    if (m_firstCharUpperCase && text().isEmpty() && !event->text().isEmpty()
        && event->text() != event->text().toUpper()) {
        QKeyEvent upper(event->type(), event->key(), event->modifiers(), event->text().toUpper(),
                        event->isAutoRepeat(), ushort(event->count()));
        QLineEdit::keyPressEvent(&upper);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TMFCustomEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (m_editStyle != esUnderline)
        return;
    QPainter p(this);
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    const bool raised = m_lineStyle == bsRaised;
    p.setPen(raised ? light : dark);
    p.drawLine(0, height() - 2, width(), height() - 2);
    p.setPen(raised ? dark : light);
    p.drawLine(0, height() - 1, width(), height() - 1);
}

// ---- the button edit

TMFCustomButtonEdit::TMFCustomButtonEdit(QWidget *parent) : TMFCustomEdit(parent)
{
    m_button = new QToolButton(this);
    m_button->setObjectName(QStringLiteral("Button"));
    m_button->setCursor(Qt::ArrowCursor);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setAutoRaise(EditStyle() != esCtl3D);
    connect(m_button, &QToolButton::clicked, this, [this] { buttonClicked(); });
}

void TMFCustomButtonEdit::setEditStyle(TEditStyle style)
{
    TMFCustomEdit::setEditStyle(style);
    m_button->setAutoRaise(style != esCtl3D);
}

void TMFCustomButtonEdit::setGlyphStyle(TGlyphStyle style)
{
    m_glyphStyle = style;
    m_button->setArrowType(Qt::NoArrow);
    switch (style) {
    case gsDefault:
        m_button->setIcon(QIcon());
        break;
    case gsCustom:
        break;
    case gsDropDown:
        m_button->setIcon(QIcon());
        m_button->setArrowType(Qt::DownArrow);
        break;
    default:
        m_button->setIcon(glyphIcon(style, QWidget::style()));
        break;
    }
}

void TMFCustomButtonEdit::setOnButtonClick(std::function<void(TMFCustomButtonEdit *)> handler)
{
    m_onButtonClick = std::move(handler);
}

void TMFCustomButtonEdit::buttonClicked()
{
    if (!m_onButtonClick)
        return;
    const QScopedValueRollback<bool> dropped(m_droppedDown, true);
    m_onButtonClick(this);
}

void TMFCustomButtonEdit::resizeEvent(QResizeEvent *event)
{
    TMFCustomEdit::resizeEvent(event);
    const int side = std::max(1, height() - 1);
    m_button->setGeometry(width() - side, 0, side, height());
    setTextMargins(0, 0, side, 0);
}

void TMFCustomButtonEdit::changeEvent(QEvent *event)
{
    TMFCustomEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        m_button->setEnabled(isEnabled());
}

} // namespace kl
