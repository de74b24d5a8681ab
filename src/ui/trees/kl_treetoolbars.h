#pragma once
// The toolbars of the lists: whether a toolbar shows captions beside (list
// style) or under its icons, and its height by that.

class QToolBar;

namespace kl {

// The height of a toolbar's buttons: 23 without captions, 30 with captions
// beside the icons (list style), 33 with captions under them.
int KLToolbarButtonHeight(bool showCaptions, bool listStyle);

// List style: captions beside the icons when they are shown.
bool KLToolbarListStyle(const QToolBar *toolbar);
void KLSetToolbarListStyle(QToolBar *toolbar, bool list);
// Whether the toolbar's buttons show their captions.
bool KLToolbarShowsCaptions(const QToolBar *toolbar);
// Shows or hides the captions of the toolbar and of all its buttons.
void KLSetToolbarShowCaptions(QToolBar *toolbar, bool show);

// Sizes a toolbar that is not hidden to its button height (times its rows
// where the buttons wrap); a frame holding it becomes at least 40 pixels high
// with captions, 25 without; the parent lays out its children again. Nothing
// for none or a hidden toolbar.
void KLAutoSizeToolbar(QToolBar *toolbar);

// Whether the button with the tag is shown on the first of the toolbars that
// holds it (the main one, then the filter one; either may be nullptr).
bool KLTreeButtonShown(const QToolBar *main, const QToolBar *filter, int tag);

} // namespace kl
