/*
 * Turns a key with its modifiers, or the kind of a double-clicked row, into an answer for the
 * caller to carry out. Neither function keeps state, so the result rests on the arguments alone.
 */
#include "projecttreekeys.h"

#include "projecttreecells.h"

namespace kl {

std::optional<TqvKLTreeProjectsPopupmenuCommand> KLProjectsKeyCommand(int key, Qt::KeyboardModifiers modifiers,
                                                                      const TKLProjectsKeyFacts &facts)
{
    const auto enabled = [&facts](TqvKLTreeProjectsPopupmenuCommand c) { return facts.enabled && facts.enabled(c); };
    // An exact comparison: Ctrl+Shift+D is not taken for Ctrl+D.
    const bool ctrl = modifiers == Qt::ControlModifier;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Stands before the read-only test, so starting and stopping work in a read-only list too. The
    // start rule is asked even when the answer is stop.
    if (facts.hasFocusedNode && ((ctrl && enter) || (key == Qt::Key_Space && modifiers == Qt::NoModifier))
        && enabled(pmcprStartProject))
        return facts.focusedIsRunning ? pmcprStopProject : pmcprStartProject;
    if (!ctrl || facts.readOnly)
        return std::nullopt;
    const auto ifEnabled = [&enabled](TqvKLTreeProjectsPopupmenuCommand c) {
        return enabled(c) ? std::optional<TqvKLTreeProjectsPopupmenuCommand>(c) : std::nullopt;
    };
    switch (key) {
    // This command, like the two moves below, is returned without asking its rule here.
    case Qt::Key_T: return pmcprManualEntry;
    case Qt::Key_D: return ifEnabled(pmcprProjectDuplicate);
    case Qt::Key_G: return ifEnabled(pmcprNewTodo);
    case Qt::Key_P: return ifEnabled(pmcprPrint);
    case Qt::Key_R: return ifEnabled(pmcprReminderAdd);
    case Qt::Key_U: return pmcprMoveDown;
    case Qt::Key_O: return pmcprMoveUp;
    default: return std::nullopt;
    }
}

TKLProjectsDoubleClick KLProjectsDoubleClickAction(const TProjectRec &rec, int doubleClickActionPM,
                                                   bool onProjectManager, bool running)
{
    // Command and broadcast are never both set, and a row of another kind leaves both empty.
    TKLProjectsDoubleClick action;
    if (rec.Nodetype == ntUser) {
        action.command = pmcprEditUser;
    } else if (rec.Nodetype == ntClient) {
        action.command = pmcprEditClient;
    } else if (KLProjectsIsProjectLevel(rec)) {
        if (doubleClickActionPM == 1 && onProjectManager) {
            action.broadcast = running ? klitStopProject : klitStartProject;
            action.key = rec.project_nr;
        } else {
            action.command = pmcprEdit;
        }
    }
    return action;
}

} // namespace kl
