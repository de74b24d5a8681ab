#pragma once
// A section of a dialog under a caption that opens and closes it (the
// "Zuordnung", "Basisfelder" and "Zusatzfelder" sections of the invoice and
// quote dialogs): a click on the caption, or Space on it, hides the
// section's controls and leaves the caption with an arrow that points right;
// again, and they show below it. The host keeps the state per user.

#include <QWidget>

class QToolButton;

namespace kl {

class TqvKLCollapsePanel : public QWidget {
    Q_OBJECT
public:
    explicit TqvKLCollapsePanel(const QString &caption, QWidget *parent = nullptr);

    // The controls of the section go into it (its layout is the host's).
    QWidget *Content() const { return m_content; }
    // The caption that opens and closes the section.
    QToolButton *CaptionButton() const { return m_caption; }
    bool Collapsed() const { return m_collapsed; }
    void SetCollapsed(bool collapsed);

Q_SIGNALS:
    void CollapsedChanged(bool collapsed);

private:
    QToolButton *m_caption = nullptr;
    QWidget *m_content = nullptr;
    bool m_collapsed = false;
};

} // namespace kl
