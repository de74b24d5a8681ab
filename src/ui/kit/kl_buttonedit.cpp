// The kit's line edit and the button edit.
#include "kl_buttonedit.h"

#include "kl_iconart.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QToolButton>

namespace kl {

namespace {

// The button pictures from the kit's artwork (16 pixels, the modern look).
QIcon glyphIcon(TGlyphStyle style)
{
    // Stays in force for a style without a case of its own. Directory and open share the folder
    // picture.
    TKLGlyph glyph = TKLGlyph::Generic;
    switch (style) {
    case gsCheck: glyph = TKLGlyph::Tick; break;
    case gsDate: glyph = TKLGlyph::Calendar; break;
    case gsDirectory: glyph = TKLGlyph::Folder; break;
    case gsFile: glyph = TKLGlyph::Document; break;
    case gsHelp: glyph = TKLGlyph::Info; break;
    case gsHome: glyph = TKLGlyph::Home; break;
    case gsMail: glyph = TKLGlyph::Mail; break;
    case gsOpen: glyph = TKLGlyph::Folder; break;
    case gsSave: glyph = TKLGlyph::SaveInto; break;
    case gsSearch: glyph = TKLGlyph::Magnifier; break;
    case gsTime: glyph = TKLGlyph::Clock; break;
    default: break;
    }
    return QIcon(QPixmap::fromImage(KLDrawGlyph(glyph, 16, TKLIconLook::Modern)));
}

} // namespace

// The invalid colour tells the caller to leave the background alone, so it must be tested with
// isValid() before use. A required edit gets requiredColor while empty and beforeFocusColor once
// it holds text.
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
    // Both colours start as the palette's base colour, so gaining the focus shows no change until
    // another focus colour is set.
    m_focusedColor = palette().color(QPalette::Base);
    m_beforeFocusColor = Color();
    resize(101, 21);
    // textChanged also comes when a program sets the text, so a required edit is recoloured then
    // as well as on typing.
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
    // Changes a copy of the present palette, so the other colour roles keep their values.
    QPalette pal = palette();
    pal.setColor(QPalette::Base, color);
    setPalette(pal);
}

void TMFCustomEdit::Clear()
{
    clear();
    // clear() sends no textChanged when the text was already empty; this call colours the edit in
    // that case too.
    RequiredColorize();
}

// Runs while the edit has the focus as well: the first typed character turns a required edit from
// the required colour to the one from before the focus, and deleting the last character turns it
// back.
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
    // Switching on with text present leaves the colour as it is; switching off brings back the
    // colour from before the focus.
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
        // The edit takes its parent's window colour, so that without a frame only the underline
        // stands out. Without a parent its own window colour serves.
        setColor(parentWidget() ? parentWidget()->palette().color(QPalette::Window)
                                : palette().color(QPalette::Window));
    } else {
        setColor(m_beforeFocusColor);
    }
    update();
}

void TMFCustomEdit::setLineStyle(TBevelStyle style)
{
    // The edit style has to be set first: a line style given while the edit is still a box is
    // dropped, not kept for later.
    if (m_editStyle != esUnderline || style == m_lineStyle)
        return;
    m_lineStyle = style;
    update();
}

void TMFCustomEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // The required colour is not remembered, or an edit that was filled in meanwhile would go back
    // to it on losing the focus.
    if (Color() != m_requiredColor)
        m_beforeFocusColor = Color();
    setColor(m_focusedColor);
}

void TMFCustomEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A missing value comes before the normal restoring, so this case returns early.
    if (m_required && text().isEmpty()) {
        setColor(m_requiredColor);
        return;
    }
    setColor(m_beforeFocusColor);
    // Takes the parent's window colour anew, in place of the remembered colour set just above.
    if (m_editStyle == esUnderline)
        applyStyle();
}

void TMFCustomEdit::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // With ksReturn, a plain Return moves to the next field and is used up here, so QLineEdit does
    // not see it. Return with Shift or Ctrl goes on to QLineEdit.
    if ((m_keys & ksReturn) && enter && event->modifiers() == Qt::NoModifier) {
        focusNextPrevChild(true);
        return;
    }
    // With ksEscape, Escape goes back to the previous field.
    if ((m_keys & ksEscape) && event->key() == Qt::Key_Escape) {
        focusNextPrevChild(false);
        return;
    }
    // Applies only to the first character of an empty edit. Typing "a" sends a copy of the event
    // with "A"; "A" or "1" equal their upper case and pass unchanged.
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
    // The underline is two lines on the bottom pixel rows, 19 and 20 at a height of 21. Raised
    // puts the light one on top, lowered the dark one.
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
    // A click on the button leaves the focus in the edit, so the colouring on focus loss does not
    // run.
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
    // Arrow and text are reset first, so nothing of the former style remains beside the new glyph.
    // gsCustom keeps the current icon, which lets a caller set its own on Button().
    m_button->setArrowType(Qt::NoArrow);
    m_button->setText(QString());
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
    case gsEllipsis:
        m_button->setIcon(QIcon());
        m_button->setText(QStringLiteral("…"));
        break;
    default:
        m_button->setIcon(glyphIcon(style));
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
    // Puts the flag back on every way out of the handler, exceptions included. The handler must
    // leave the edit alive, since the flag is written after it returns.
    const QScopedValueRollback<bool> dropped(m_droppedDown, true);
    m_onButtonClick(this);
}

void TMFCustomButtonEdit::resizeEvent(QResizeEvent *event)
{
    TMFCustomEdit::resizeEvent(event);
    // The button is nearly square: an edit of 101 by 21 gives a side of 20 and a button at x 81.
    // The right text margin of the same width keeps text from running under it.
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
