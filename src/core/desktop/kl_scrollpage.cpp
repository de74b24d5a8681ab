#include "kl_scrollpage.h"

#include <QScrollArea>
#include <QTabWidget>

namespace kl {

namespace {

// Hints at the page's whole size: a scroll area's own hint stops at a few
// dozen lines of text.
class TKLPageScrollArea : public QScrollArea {
public:
    QSize sizeHint() const override
    {
        const int frame = 2 * frameWidth();
        return widget() ? widget()->sizeHint() + QSize(frame, frame) : QScrollArea::sizeHint();
    }
};

} // namespace

QScrollArea *KLScrollablePage(QWidget *page)
{
    auto *area = new TKLPageScrollArea;
    area->setObjectName(page->objectName().isEmpty() ? QStringLiteral("scrollPage")
                                                     : page->objectName() + QStringLiteral("Scroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    // The page's own background, not the viewport's.
    area->viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);
    area->setWidget(page);
    return area;
}

bool KLShowTabOf(QTabWidget *tabs, QWidget *page)
{
    if (!tabs || !page)
        return false;
    for (int i = 0; i < tabs->count(); ++i) {
        QWidget *tab = tabs->widget(i);
        if (tab == page || tab->isAncestorOf(page)) {
            tabs->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

} // namespace kl
