#pragma once
// Pages that fit a small screen: the page keeps the size its fields need and
// scrolls inside a window that has less room, instead of holding the window
// wider or taller than the screen.

class QScrollArea;
class QTabWidget;
class QWidget;

namespace kl {

// A frameless scroll area that holds `page` (which it takes over) at the
// page's own size or larger; add the area where the page would go. Its size
// hint is the page's, its minimum size small.
QScrollArea *KLScrollablePage(QWidget *page);

// Shows the tab of `tabs` that holds `page`, directly or inside a scroll area;
// false when no tab holds it.
bool KLShowTabOf(QTabWidget *tabs, QWidget *page);

} // namespace kl
