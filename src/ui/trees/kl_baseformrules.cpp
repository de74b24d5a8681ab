/*
 * Decides how the base forms open, title themselves and react to keys, working from passed-in
 * values without touching a window. The forms gather sizes, dates, modifiers and button states,
 * ask here and carry out the answer themselves. In both key functions the order of the tests
 * matters, because the first match wins.
 */
#include "kl_baseformrules.h"

#include "kl_formstyle.h"
#include "klformpositions.h"

#include <QtMath>

#include <algorithm>

namespace kl {

TKLObjectFormState KLObjectFormState(const QString &title, bool changed)
{
    return {SetModifiedMark(title, changed), changed};
}

QSize KLCapDialogDesignSize(const QSize &design)
{
    return design.boundedTo(kKLBaseDialogMaxDesignSize);
}

QSize KLClipSizeToWorkArea(const QSize &stored, const QRect &workArea)
{
    return stored.boundedTo(workArea.size());
}

QPoint KLCenteredPosition(const QRect &area, const QSize &size)
{
    return {area.left() + HalfDifference(area.width(), size.width()),
            area.top() + HalfDifference(area.height(), size.height())};
}

bool KLShowDescriptiveHeader(TDateTime today, TDateTime hideAfter)
{
    // Flooring drops the time of day, so the header still shows throughout the chosen date:
    // 45000.9 against 45000.0 compares 45000 with 45000.
    return !(qFloor(double(today)) > qFloor(double(hideAfter)));
}

namespace {

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TKLFormKeyAction KLBaseDialogKeyAction(int key, Qt::KeyboardModifiers modifiers, bool buttonRowVisible,
                                       bool okAvailable, bool cancelVisible)
{
    if (key == Qt::Key_F1)
        return TKLFormKeyAction::Help;
    if (isEnter(key) && (modifiers & Qt::ControlModifier) && buttonRowVisible && okAvailable)
        return TKLFormKeyAction::Ok;
    if (key == Qt::Key_Escape && buttonRowVisible && cancelVisible)
        return TKLFormKeyAction::Cancel;
    return TKLFormKeyAction::None;
}

TKLFormKeyAction KLObjectFormKeyAction(int key, Qt::KeyboardModifiers modifiers, bool saveAndNewEnabled,
                                       bool okEnabled, bool focusKeepsEscape)
{
    if (key == Qt::Key_F1)
        return TKLFormKeyAction::Help;
    // Shift is tested before Ctrl, so Ctrl+Shift+Enter means save-and-new while that is enabled
    // and otherwise falls through to OK.
    if (isEnter(key) && (modifiers & Qt::ShiftModifier) && saveAndNewEnabled)
        return TKLFormKeyAction::SaveAndNew;
    if (isEnter(key) && (modifiers & Qt::ControlModifier) && okEnabled)
        return TKLFormKeyAction::Ok;
    if (key == Qt::Key_Escape)
        return focusKeepsEscape ? TKLFormKeyAction::Consume : TKLFormKeyAction::Cancel;
    return TKLFormKeyAction::None;
}

} // namespace kl
