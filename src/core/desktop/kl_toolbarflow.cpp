#include "kl_toolbarflow.h"

#include <QEvent>
#include <QToolBar>
#include <QToolButton>

namespace kl {

// ---- the strip

TKLToolbarStrip::TKLToolbarStrip(QToolBar *toolbar)
    : QWidget(toolbar), m_toolbar(toolbar), m_layout(new TKLFlowLayout(this, -1, 0))
{
    setObjectName(QStringLiteral("klToolbarStrip"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_layout->setEvenRows(true);   // the buttons keep the toolbar's spacing, every row one button high
    connect(toolbar, &QToolBar::iconSizeChanged, this, [this](const QSize &size) {
        for (QWidget *button : Buttons())
            if (auto *b = qobject_cast<QToolButton *>(button))
                b->setIconSize(size);
    });
}

void TKLToolbarStrip::AddButton(QWidget *button)
{
    // a button directly on a toolbar takes the toolbar's icon size and looks flat; in the strip it is told so
    if (auto *b = qobject_cast<QToolButton *>(button)) {
        b->setIconSize(m_toolbar->iconSize());
        b->setAutoRaise(true);
    }
    m_layout->addWidget(button);
}

QList<QWidget *> TKLToolbarStrip::Buttons() const
{
    QList<QWidget *> buttons;
    for (int i = 0; i < m_layout->count(); ++i)
        if (QWidget *w = m_layout->itemAt(i)->widget())
            buttons.append(w);
    return buttons;
}

int TKLToolbarStrip::RowsHeight() const
{
    if (!testAttribute(Qt::WA_Resized))
        return m_layout->sizeHint().height();   // not laid out yet: one row
    return m_layout->heightForWidth(width());
}

QSize TKLToolbarStrip::sizeHint() const
{
    return {m_layout->sizeHint().width(), RowsHeight()};
}

QSize TKLToolbarStrip::minimumSizeHint() const
{
    return m_layout->minimumSize();
}

bool TKLToolbarStrip::event(QEvent *event)
{
    const bool result = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest)
        fitToolbar();   // buttons were shown, hidden or changed their size
    return result;
}

void TKLToolbarStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitToolbar();
}

void TKLToolbarStrip::fitToolbar()
{
    const int rows = RowsHeight();
    if (rows <= 0 || rows == m_fittedHeight)
        return;
    m_fittedHeight = rows;
    updateGeometry();   // a toolbar sized by its contents follows the rows
    // a toolbar given a fixed height (the lists size theirs) takes the rows' height
    if (m_toolbar->minimumHeight() == m_toolbar->maximumHeight()) {
        const QMargins margins = m_toolbar->layout() ? m_toolbar->layout()->contentsMargins() : QMargins();
        const int height = rows + margins.top() + margins.bottom();
        if (m_toolbar->height() != height)
            m_toolbar->setFixedHeight(height);
    }
}

TKLToolbarStrip *KLFindToolbarStrip(const QToolBar *toolbar)
{
    if (!toolbar)
        return nullptr;
    for (QObject *child : toolbar->children())
        if (auto *strip = dynamic_cast<TKLToolbarStrip *>(child))
            return strip;
    return nullptr;
}

TKLToolbarStrip *KLToolbarStrip(QToolBar *toolbar)
{
    if (!toolbar)
        return nullptr;
    if (TKLToolbarStrip *strip = KLFindToolbarStrip(toolbar))
        return strip;
    auto *strip = new TKLToolbarStrip(toolbar);
    toolbar->addWidget(strip);
    return strip;
}

} // namespace kl
