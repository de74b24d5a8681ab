#pragma once
// What the task dialog decides besides its data, save and control rules,
// without widgets: whether the opener waits for the dialog, the date-time of
// a date edit with its time edit, the filter of the "Bearbeiter" picker for a
// project with assignments, and what choosing a template copies into the
// task.

#include "kl_datetime.h"
#include "taskeditdata.h"

#include <QString>

namespace kl {

class TKLADConnection;

// The dialog is shown modally (and the opener waits) for a new task, a
// template, the modal flag and the user setting UseModalDialogs.
bool KLTodoEditShowsModal(bool newTask, const TKLTodoEditPresets &presets);
// The same with the user setting given (tests).
bool KLTodoEditShowsModalWith(bool newTask, const TKLTodoEditPresets &presets, bool useModalDialogs);

// A date edit's day with its time edit's time of day; 0 when the day is
// empty (a time alone names no date).
TDateTime KLTodoEditDialogDateTime(TDateTime date, TDateTime time);

// Choosing a template as the subject: the template row is read and its
// priority, subject, text, estimated minutes and category go into the
// session's task (KLTodoApplyTemplate). False, with the task unchanged, for
// a key that fails the GUID test, a row that cannot be read and a row that
// is no template.
bool KLTodoEditApplyTemplate(TKLTaskEditSession &session, const QString &template_nr, TKLADConnection *adc = nullptr);

} // namespace kl
