// The view "task-print" and the dialog "pickerdialog-todotemplate" of kl-viewhost.
#include "viewhost_taskprint.h"

#include "viewhost_printpdf.h"
#include "viewhost_reportpreview.h"

#include "kl_notifier.h"
#include "kl_pickerregistry.h"
#include "taskprint.h"

#include <QTextStream>

namespace kl::viewhost {

TViewhostView CreateTaskPrintView(const TViewhostContext &context)
{
    const QString key = context.key;
    auto held = std::make_shared<TPreviewedReport>();
    QString error;
    if (!KLBuildTodoReport(held->engine, key, nullptr, &error)) {
        QTextStream(stderr) << QStringLiteral("kl-viewhost: ") << error << '\n';
        // A view without a window stands for a failure; the reason has already gone to stderr.
        return {};
    }
    TViewhostView view = ReportPreviewOf(context, held);
    if (!view.window)
        return view;
    // the print itself, with the file in place of the print dialog
    view.printPdf = [key](const QString &file, QString *error) {
        // The opener is reached through a global function, so it is set for this one print and
        // cleared right after it. It holds the error pointer of this call, which must not be used
        // later.
        KLSinglePrintDialogOpener().set(PrintIntoFile(file, error));
        const ScopedNotifier quiet(std::make_shared<HeadlessNotifier>([](const QString &line) {
            QTextStream(stderr) << QStringLiteral("kl-viewhost: ") << line << '\n';
        }));
        const bool printed = KLPrintTodo(nullptr, key);
        KLSinglePrintDialogOpener().set(nullptr);
        // A reason already in error is kept; the general text only fills in when the print failed
        // without giving one.
        if (!printed && error->isEmpty())
            *error = QStringLiteral("the task was not printed");
        return printed;
    };
    return view;
}

QWidget *OpenTodoTemplatePickerDialog(const TViewhostContext &context, QWidget *owner)
{
    TKLTodoTemplatePickerArgs args;
    args.owner = owner;
    args.todo_nr = context.key;
    args.canSelectTodoGroups = true;
    // The picker's outcome is not looked at and there is no window to hand back, so the function
    // returns nullptr whatever was chosen.
    ShowTodoTemplatePicker(args);
    return nullptr;
}

} // namespace kl::viewhost
