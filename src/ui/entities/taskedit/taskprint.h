#pragma once
// The prints of one task and of one note: each report is built at run time
// on the system's print template with the list-report toolkit, reads its one
// row through the statement of taskprintsql.h (the key bound as a report
// variable) and goes to the print and output dialog.
//
// KLInstallTaskPrintsAndTemplatePicker() fills, at the desktop's start, the
// task list's print command and the picker registry's template picker.

#include "kl_hook.h"
#include "taskprintsql.h"

#include <QString>

#include <functional>

class QWidget;

namespace kl {

struct TKLPrintOptions;

namespace report {
class TKLReportEngine;
}

// Names the reports and their handlers share.
inline constexpr char16_t KLTodoPrintKeyVariable[] = u"PrintTodo_Nr";
inline constexpr char16_t KLNotePrintKeyVariable[] = u"PrintNote_Nr";

// Builds the task report into the engine's report: header values, the
// master-data band over the task statement with the task card, the
// description below it, and the before-print handlers. False with *error when
// the key is no set key or the template does not load. `header` receives what
// was read for the header and the file name.
bool KLBuildTodoReport(report::TKLReportEngine &engine, const QString &todo_nr, TKLTodoPrintHeader *header = nullptr,
                       QString *error = nullptr);
// The same for the note report.
bool KLBuildNoteReport(report::TKLReportEngine &engine, const QString &note_nr, TKLNotePrintHeader *header = nullptr,
                       QString *error = nullptr);

// Prints the task: nothing and false for an empty key; otherwise the result
// of the print dialog, opened with the task caption as its title and the
// file name of client, project, worker and caption (through the file-name check).
bool KLPrintTodo(QWidget *owner, const QString &todo_nr);
// Prints the note: nothing and false for an empty key; otherwise the print
// dialog's result (no title; file name of client and creator).
bool KLPrintNote(QWidget *owner, const QString &note_nr);

// The dialog the two prints hand their report to (default: the print and
// output dialog). Tests and kl-viewhost put their own in; an empty function
// restores the default.
using TKLSinglePrintDialog =
    std::function<bool(QWidget *owner, report::TKLReportEngine &engine, const TKLPrintOptions &options)>;
TTestHookSlot<TKLSinglePrintDialog> &KLSinglePrintDialogOpener();

// The task list's command "Aufgabe drucken" prints through KLPrintTodo; the
// template picker fills its slot.
void KLInstallTaskPrintsAndTemplatePicker();

} // namespace kl
