/*
 * Decides how the template list is set up and which key a focused row yields, using plain values
 * only. The option functions take the caller's sets and return adjusted ones. For the choice, a
 * tree record is first copied into a focus value, from which both the chosen key and the enabled
 * state of the button are derived.
 */
#include "tasktemplatepickerrules.h"

#include "guidkeys.h"

namespace kl {

TqvKLTreeOptions KLTodoTemplatePickerTreeOptions(TqvKLTreeOptions base)
{
    // Options that are named neither here nor in the exclude below stay as the caller gave them.
    for (TqvKLTreeOption o : {klopCreateToolbar, klopCreatePopupmenu, klopCreateHeaderPopupmenu, klopUseContextPopupmenu,
                              klopActionDisabledNew, klopActionDisabledEdit, klopActionDisabledDelete,
                              klopActionDisabledPrint, klopActionDisabledExport, klopDisableEditOnKeyPress,
                              klopAlternatingColors, klopAutoSizeSingleColumn, klopShowFilterVisibility})
        base.include(o);
    // the six preset views are views of tasks
    base.exclude(klopCreatePresetConfigs);
    return base;
}

TqvKLTreeTodoOptionsExt KLTodoTemplatePickerOptionsExt(TqvKLTreeTodoOptionsExt base)
{
    base.include(kloeMultiLine);
    base.include(kloeShowTemplatesOnly);
    return base;
}

TqvKLTreeTodoColumns KLTodoTemplatePickerColumns()
{
    return {kltcCategory, kltcDate,    kltcUser,             kltcCreator,
            kltcPriority, kltcSubject, kltcMinutesEstimated, kltcTodoGroup};
}

TKLTodoTemplatePickerHeader KLTodoTemplatePickerHeader(const QString &title, const QString &text)
{
    // Title and text fall back separately, so a given title can stand above the default text.
    return {title.isEmpty() ? QStringLiteral("Aufgabenvorlage wählen") : title,
            text.isEmpty() ? QStringLiteral("Bitte wählen Sie eine Aufgabenvorlage aus.") : text};
}

TKLTodoTemplatePickerControls KLTodoTemplatePickerControls(const QString &project_nr, const QString &user_nr)
{
    // Only emptiness counts here; the keys are not checked for being set GUIDs.
    return {!project_nr.isEmpty(), !user_nr.isEmpty()};
}

void KLApplyTodoTemplatePickerFilters(TKLTodoFilter &view, const QString &safeSearchText, bool userShown,
                                      const QString &user_nr)
{
    view.FilterState = klfstdAll;
    view.FilterText = safeSearchText;
    // A hidden user picker clears the filter even when user_nr still holds a key.
    view.FilterUser_Nr = userShown ? user_nr : QString();
}

TKLTodoTemplatePickerFocus KLTodoTemplatePickerFocusOf(const TTodoRec *rec)
{
    TKLTodoTemplatePickerFocus focus;
    if (!rec)
        return focus;
    focus.present = true;
    focus.nodetype = rec->Nodetype;
    focus.todo_nr = rec->todo_nr;
    focus.todogroup_nr = rec->todogroup_nr;
    return focus;
}

QString KLTodoTemplatePickerChoice(const TKLTodoTemplatePickerFocus &focus, bool packagesAllowed)
{
    if (!focus.present)
        return QString();
    if (focus.nodetype == nttdTodo && IsGUIDSet(focus.todo_nr))
        return focus.todo_nr;
    if (packagesAllowed && focus.nodetype == nttdTodogroup && IsGUIDSet(focus.todogroup_nr))
        return focus.todogroup_nr;
    return QString();
}

bool KLTodoTemplatePickerOkEnabled(const TKLTodoTemplatePickerFocus &focus, bool packagesAllowed)
{
    // Asking the choice itself keeps the button in step with it: it cannot be enabled while no key
    // would be returned.
    return !KLTodoTemplatePickerChoice(focus, packagesAllowed).isEmpty();
}

} // namespace kl
