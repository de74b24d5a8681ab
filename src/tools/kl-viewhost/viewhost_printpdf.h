#pragma once
// The print of a list as a PDF file, for --print-pdf: the list's report
// options as the list sets them (the options dialog answers OK) and the
// output of the print dialog into the file.

#include "kl_notifier.h"
#include "kl_printrules.h"
#include "kl_reportengine.h"
#include "printoptions.h"
#include "reportoptions.h"

#include <QPointer>
#include <QString>
#include <QTextStream>

#include <functional>

namespace kl::viewhost {

// The print dialog's stand-in for --print-pdf: the report written into the
// file; *error receives the cause when it is not.
inline std::function<bool(QWidget *, report::TKLReportEngine &, const TKLPrintOptions &)>
PrintIntoFile(const QString &file, QString *error)
{
    return [file, error](QWidget *owner, report::TKLReportEngine &engine, const TKLPrintOptions &options) {
        TKLPrintRequest request;
        request.mode = pmFile;
        request.outputFile = file;
        request.title = options.reporttitle;
        const TKLPrintResult result = KLRunPrintOutput(owner, engine, request);
        *error = result.error;
        return result.ok;
    };
}

// List: any list with ReportOptionsOpener, PrintDialogOpener and Print.
template <class List>
std::function<bool(const QString &file, QString *error)> ListPrintPdf(QPointer<List> list)
{
    return [list](const QString &file, QString *error) {
        if (!list) {
            *error = QStringLiteral("the list is gone");
            return false;
        }
        list->ReportOptionsOpener = [](QWidget *, const QString &, TKLReportOptions &) { return true; };
        list->PrintDialogOpener = PrintIntoFile(file, error);
        // What the print would show in a message box (columns too wide for
        // the page, a layout error) goes to stderr: no window waits for an answer.
        const ScopedNotifier quiet(std::make_shared<HeadlessNotifier>([](const QString &line) {
            QTextStream(stderr) << QStringLiteral("kl-viewhost: ") << line << '\n';
        }));
        const bool printed = list->Print(QString(), false);
        list->ReportOptionsOpener = nullptr;
        list->PrintDialogOpener = nullptr;
        return printed;
    };
}

} // namespace kl::viewhost
