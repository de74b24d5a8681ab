#pragma once
// The task-template picker: one task template, or where the opener allows
// it a task package, chosen from the list of templates grouped by package,
// with a search text and, when the opener gave them, its project and user.
// Its rules are the headless ones of tasktemplatepickerrules.h; the frame
// (header, search field, buttons, keys, position) is that of the other
// picker dialogs.
//
// KLRegisterTodoTemplatePicker() puts the opener into the picker registry's
// slot ShowTodoTemplatePicker (desktop start-up).

#include "kl_pickerdialogs.h"
#include "tasktemplatepickerrules.h"

class QToolBar;

namespace kl {

class TKLPickUser;
class TqvKLTreeTodo;

class TFrmQVKLPickerTodoTemplate : public TFrmQVKLPickerBase {
public:
    explicit TFrmQVKLPickerTodoTemplate(QWidget *owner);
    // Stores the list's category filter for the next time.
    ~TFrmQVKLPickerTodoTemplate() override;

    // Header, preset key, search text, project, user, category and whether
    // packages may be chosen.
    void Preset(const TKLTodoTemplatePickerArgs &args);
    // The choice after OK: the focused template's key, or the focused
    // package's when packages may be chosen.
    void TakeResult(TKLTodoTemplatePickerArgs &args) const;
    // What the focused row chooses now (empty: "&Ok" stays disabled).
    QString Choice() const;

    TqvKLTreeTodo *vtvTodo = nullptr;
    QToolBar *tbTodo = nullptr;
    TKLPickProject *cbProject = nullptr;
    QLabel *lbProject = nullptr;
    TKLPickUser *cbUser = nullptr;
    QLabel *lbUser = nullptr;

    QString mytodo_nr;
    QString MyUser_nr;
    QString myproject_nr;
    bool myCanSelectTodoGroups = false;

protected:
    TqvKLCustomTree *Tree() const override;
    // The picker shows no count line.
    int CountedRows() const override { return 0; }
    QString CountText(int) const override { return QString(); }
    bool ChoiceMade() const override;
    void BeforeRead() override;
    void FirstRead() override;
    void SelectionChanged() override;

private:
    TKLTodoTemplatePickerFocus Focus() const;
    TKLTodoTemplatePickerControls m_controls;
};

// The opener the slot holds: the owner (the active form when none is
// given), the dialog preset, read and run modally; on OK the choice written back.
bool KLShowTodoTemplatePickerDialog(TKLTodoTemplatePickerArgs &args);

// Fills the slot ShowTodoTemplatePicker with KLShowTodoTemplatePickerDialog.
void KLRegisterTodoTemplatePicker();

} // namespace kl
