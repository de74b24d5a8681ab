#include "kl_buttonedits.h"

#include "kl_controlstate.h"

#include <QIcon>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace kl {

// ---- file-name and folder edits

namespace {

// The "…" of a button without picture.
QIcon ellipsisIcon(const QWidget *widget)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(widget->palette().color(QPalette::ButtonText));
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("…"));
    painter.end();
    return QIcon(picture);
}

} // namespace

TKLFileNameEdit::TKLFileNameEdit(QWidget *parent) : TKLFileNameEdit(parent, false) {}

TKLFileNameEdit::TKLFileNameEdit(QWidget *parent, bool directory)
    : QLineEdit(parent), m_directory(directory), m_button(new QAction(this))
{
    m_button->setIcon(ellipsisIcon(this));
    m_button->setToolTip(directory ? QStringLiteral("Ordner wählen") : QStringLiteral("Datei wählen"));
    addAction(m_button, QLineEdit::TrailingPosition);
    connect(m_button, &QAction::triggered, this, [this] { DoClick(); });
}

void TKLFileNameEdit::SetButtonGlyph(const QPixmap &glyph)
{
    m_glyph = glyph;
    m_button->setIcon(glyph.isNull() ? ellipsisIcon(this) : QIcon(glyph));
}

bool TKLFileNameEdit::DoClick()
{
    QString chosen = text();
    const bool ok = m_directory ? SelectFolder(DialogTitle, chosen, this)
                                : SelectFileDialog(DialogTitle, Filter, chosen, false, this);
    if (ok)
        setText(chosen);
    return ok;
}

// ---- date edit

TKLDateEdit::TKLDateEdit(QWidget *parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
}

void TKLDateEdit::SetButtonGlyph(const QPixmap &glyph)
{
    m_glyph = glyph;
    update();
}

QRect TKLDateEdit::ButtonRect() const
{
    // A date edit with a calendar drop-down is drawn as an editable combo box.
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.frame = true;
    option.subControls = QStyle::SC_All;
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
}

void TKLDateEdit::paintEvent(QPaintEvent *event)
{
    QDateEdit::paintEvent(event);
    if (m_glyph.isNull())
        return;
    QPainter painter(this);
    const QRect button = ButtonRect().adjusted(1, 1, -1, -1);
    painter.fillRect(button, palette().color(QPalette::Button));
    const QSize size = m_glyph.deviceIndependentSize().toSize().boundedTo(button.size());
    QRect target(QPoint(), size);
    target.moveCenter(button.center());
    painter.drawPixmap(target, m_glyph);
}

} // namespace kl
