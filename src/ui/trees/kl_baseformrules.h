#pragma once
// The decisions of the base forms that need no window: the state the save
// buttons and the title take from a changed object, the size a dialog opens at,
// where a form goes over its owner, whether the descriptive header shows, and
// what a key does in an option dialog or an object dialog.

#include "kl_datetime.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <Qt>

namespace kl {

// Title and enabled state of the three save buttons of an object dialog.
struct TKLObjectFormState {
    QString title;            // the header title with or without the modified mark
    bool saveEnabled = false; // btnOk, btnSaveAndNew and btnSave alike
    bool operator==(const TKLObjectFormState &) const = default;
};
// The state for an object that differs (`changed`) or not from its last read
// or written state; the title gets or loses its modified mark.
TKLObjectFormState KLObjectFormState(const QString &title, bool changed);

// The largest size an option dialog opens at without a stored size.
inline constexpr QSize kKLBaseDialogMaxDesignSize{1000, 700};
// The design size capped to kKLBaseDialogMaxDesignSize.
QSize KLCapDialogDesignSize(const QSize &design);
// A stored size clipped to the work area (each side at most the area's).
QSize KLClipSizeToWorkArea(const QSize &stored, const QRect &workArea);
// The top-left corner that centres a form of `size` over `area`
// (offsets truncated toward zero).
QPoint KLCenteredPosition(const QRect &area, const QSize &size);
// Whether the descriptive header band shows: not when today is later than the
// user's "hide after" date (both compared as whole days).
bool KLShowDescriptiveHeader(TDateTime today, TDateTime hideAfter);

// What a released key does in a base dialog or an object dialog.
enum class TKLFormKeyAction { None, Help, SaveAndNew, Ok, Consume, Cancel };

// The option dialog: F1 help; Ctrl+Enter OK while the button row and OK are
// shown and OK is enabled; Escape cancel while the row and cancel are shown.
TKLFormKeyAction KLBaseDialogKeyAction(int key, Qt::KeyboardModifiers modifiers, bool buttonRowVisible,
                                       bool okAvailable, bool cancelVisible);
// The object dialog: F1 help; Shift+Enter save-and-new while enabled;
// Ctrl+Enter OK while enabled; Escape cancel, or only consumed while a
// single-line edit or a data tree has the focus.
TKLFormKeyAction KLObjectFormKeyAction(int key, Qt::KeyboardModifiers modifiers, bool saveAndNewEnabled,
                                       bool okEnabled, bool focusKeepsEscape);

} // namespace kl
