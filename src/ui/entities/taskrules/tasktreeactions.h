#pragma once
// The decisions behind the task list's actions that open other dialogs,
// without widgets: what a time entry booked from a task is preset with, which
// project and worker a task made from a template gets, the refusal of closed
// and billed projects before the template is picked, and the columns the
// template list always shows or hides.

#include "tasktreetypes.h"
#include "treerecords_projects.h"

#include <QString>

#include <functional>

namespace kl {

// The client and project an action takes: the list's master, or, when that
// is empty, the focused row's value when it has one.
struct TKLTaskActionTarget {
    QString client_nr;
    QString project_nr;
};
TKLTaskActionTarget KLTaskActionTarget(const QString &masterClient, const QString &masterProject,
                                       const TTodoRec *focused);

// The worker of tasks made from templates: the first key of the list's
// worker filter (";"-separated).
QString KLTaskTemplateUser(const QString &filterUsers);

// The template picker's caption and text for a new task from a template.
QString KLTaskFromTemplateTitle();
QString KLTaskFromTemplateText();

// A template (or a task package) picked for the project and worker; true
// with the key set. Tests and the list put the picker in.
using TKLTaskTemplatePick = std::function<bool(QString &templateNr, const QString &project_nr, const QString &user_nr)>;

// New tasks from a template: a closed or billed project is refused with its
// message (nothing picked, nothing copied); else the picked template, or each
// live template of the picked package, is copied to the project and worker,
// every copy announced. False when refused, cancelled or nothing usable was
// picked.
bool KLTaskNewFromTemplate(void *owner, const QString &project_nr, const QString &user_nr,
                           const TKLTaskTemplatePick &pick);

// The template list's columns: always shown (category, task package,
// subject) and always hidden (number, done, due and start dates, state and
// its comment, progress, minutes needed, project, creator), whatever a saved
// layout says; the subject column takes the free width.
TqvKLTreeTodoHeaderColumns KLTodoTemplateColumnsShown();
TqvKLTreeTodoHeaderColumns KLTodoTemplateColumnsHidden();

} // namespace kl
