#pragma once
// The rules of the task-template picker that need no widget: the settings of
// its template list, the header it shows, the filters its list reads with,
// which pickers it shows, and when "&Ok" may close it with which key. The
// dialog (tasktemplatepicker.h) applies them.

#include "klincludes.h"
#include "tasktreetypes.h"
#include "treerecords_projects.h"

#include <QString>

namespace kl {

// The template list of the picker: its settings key and object name.
inline constexpr char16_t KLTodoTemplatePickerTreeGuid[] = u"{9EA929B3-9CB7-408A-8897-C6EB1A9763B0}";
inline constexpr char16_t KLTodoTemplatePickerObjectName[] = u"Aufgabenvorlage";
inline constexpr char16_t KLTodoTemplatePickerHelpPage[] = u"selector_todotemplates.htm";
// The stored category filter, in the dialog's section ("dialog_" + the form's name).
inline constexpr char16_t KLTodoTemplatePickerCategoryKey[] = u"Filter_Category";

// The tree options of the list: the given ones with its toolbar and menus,
// the list's own actions (new, edit, delete, print, export) off, no editing on a key press,
// alternating rows, a single column sizing itself and the visibility filter.
TqvKLTreeOptions KLTodoTemplatePickerTreeOptions(TqvKLTreeOptions base);
// Multi-line rows, templates only.
TqvKLTreeTodoOptionsExt KLTodoTemplatePickerOptionsExt(TqvKLTreeTodoOptionsExt base);
// Category, date, user, creator, priority, subject, estimated minutes, task package.
TqvKLTreeTodoColumns KLTodoTemplatePickerColumns();

// The header: the opener's title and text, the defaults where none is given.
struct TKLTodoTemplatePickerHeader {
    QString title;
    QString text;
    bool operator==(const TKLTodoTemplatePickerHeader &) const = default;
};
TKLTodoTemplatePickerHeader KLTodoTemplatePickerHeader(const QString &title, const QString &text);

// The project and the user picker show only when the opener gave their key.
struct TKLTodoTemplatePickerControls {
    bool projectShown = false;
    bool userShown = false;
    bool operator==(const TKLTodoTemplatePickerControls &) const = default;
};
TKLTodoTemplatePickerControls KLTodoTemplatePickerControls(const QString &project_nr, const QString &user_nr);

// The filters of the list before each read: no text filter left from before,
// every state, the search text (already made safe) as the text filter, and
// the user picker's user while that picker shows (else every user).
void KLApplyTodoTemplatePickerFilters(TKLTodoFilter &view, const QString &safeSearchText, bool userShown,
                                      const QString &user_nr);

// The focused row of the list as the OK rule sees it.
struct TKLTodoTemplatePickerFocus {
    bool present = false;
    TKLTodoNodeType nodetype{};
    QString todo_nr;
    QString todogroup_nr;
};
TKLTodoTemplatePickerFocus KLTodoTemplatePickerFocusOf(const TTodoRec *rec);

// The key the focused row chooses: a template with a set key gives its key;
// a task package with a set key gives the package's key when packages may be
// chosen; anything else gives none.
QString KLTodoTemplatePickerChoice(const TKLTodoTemplatePickerFocus &focus, bool packagesAllowed);
// "&Ok" is enabled when the focused row chooses a key.
bool KLTodoTemplatePickerOkEnabled(const TKLTodoTemplatePickerFocus &focus, bool packagesAllowed);

} // namespace kl
