#pragma once
// The rich-text field of the edit dialogs as kl-viewhost shows it.

#include "viewhost_registry.h"

namespace kl::viewhost {

// The field with sample content: bold, italic and underlined text, a link, a
// tab, a small picture and umlauts.
TViewhostView CreateRichViewEditView(const TViewhostContext &context);
// The same field with its context menu as it opens over the picture.
TViewhostView CreateRichViewEditMenuView(const TViewhostContext &context);
// The field with the menu of its misspelled word beside it.
TViewhostView CreateRichViewEditSpellingView(const TViewhostContext &context);

} // namespace kl::viewhost
