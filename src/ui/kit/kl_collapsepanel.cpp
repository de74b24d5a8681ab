/*
 * Builds a caption button above a content widget and sends caption clicks and calls from the host
 * alike through SetCollapsed, so that state, visibility, arrow, tooltip and signal change
 * together.
 */
#include "kl_collapsepanel.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace kl {

TqvKLCollapsePanel::TqvKLCollapsePanel(const QString &caption, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_caption = new QToolButton(this);
    m_caption->setObjectName(QStringLiteral("btnCollapse"));
    m_caption->setText(caption);
    m_caption->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_caption->setArrowType(Qt::DownArrow);
    m_caption->setAutoRaise(true);
    m_caption->setFocusPolicy(Qt::TabFocus);
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    m_caption->setToolTip(QStringLiteral("Bereich zuklappen"));
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("paContent"));
    layout->addWidget(m_caption, 0, Qt::AlignLeft);
    layout->addWidget(m_content);
    connect(m_caption, &QToolButton::clicked, this, [this] { SetCollapsed(!m_collapsed); });
}

void TqvKLCollapsePanel::SetCollapsed(bool collapsed)
{
    // Setting the present state again does nothing, so the signal comes only on a real change and
    // a handler that sets the same state causes no loop.
    if (collapsed == m_collapsed)
        return;
    m_collapsed = collapsed;
    m_content->setVisible(!collapsed);
    m_caption->setArrowType(collapsed ? Qt::RightArrow : Qt::DownArrow);
    m_caption->setToolTip(collapsed ? QStringLiteral("Bereich aufklappen") : QStringLiteral("Bereich zuklappen"));
    // Sent last, so that handlers find Collapsed() and the caption already in the new state.
    Q_EMIT CollapsedChanged(collapsed);
}

} // namespace kl
