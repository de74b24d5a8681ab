#pragma once
// What every work-time list prints and exports through: the report options,
// the print and output dialog and the export options, each replaceable (a
// host, kl-viewhost or a test answers in its place; empty means the real
// dialog), and the one flow of a printed list and of an Excel export.

#include "kl_listreport.h"

#include <QString>

#include <functional>

class QWidget;

namespace kl {

namespace report {
class TKLReportEngine;
}

struct TKLReportOptions;
struct TKLPrintOptions;
class TKLExportOptions;
class TKLExportDataset;

class TWTListOutputDialogs {
public:
    std::function<bool(QWidget *owner, const QString &reportname, TKLReportOptions &options)> ReportOptionsOpener;
    std::function<bool(QWidget *owner, report::TKLReportEngine &engine, const TKLPrintOptions &options)>
        PrintDialogOpener;
    std::function<bool(QWidget *owner, TKLExportOptions &options)> ExportOptionsOpener;

    // The openers above, else the dialogs themselves.
    bool AskReportOptions(QWidget *owner, const QString &reportname, TKLReportOptions &options) const;
    bool RunPrintDialog(QWidget *owner, report::TKLReportEngine &engine, const TKLPrintOptions &options) const;
    bool AskExportOptions(QWidget *owner, TKLExportOptions &options) const;

    // A printed list: without rows the note "Keine Datenmenge für Druck
    // vorhanden." and false; else the report options under `reportname`
    // (cancelled: false), the list report built under the wait cursor with the
    // business terms in its texts (a layout error shown, false), and the print
    // and output dialog with the list's title and file name; its answer.
    bool PrintListReport(QWidget *owner, TKLTreeListReport list, const QString &reportname) const;
    // An Excel export of `rows` with the columns `options` holds: nothing
    // (false) without rows or when the export options are cancelled; else the
    // rows written under `name` (the file's name into `filename`) and the
    // export's answer.
    bool ExportRowsToExcel(QWidget *owner, const QString &name, TKLExportOptions &options, TKLExportDataset &rows,
                           QString &filename) const;
    // The same, the written file then opened in the desktop's program; false
    // when nothing was written.
    bool ExportRowsAndOpen(QWidget *owner, const QString &name, TKLExportOptions &options,
                           TKLExportDataset &rows) const;
};

} // namespace kl
