/*
 * Runs the printing and the Excel export of a list through three dialog steps, each of which a
 * callback can replace. PrintListReport asks for the report options first, builds the report from
 * them and only then opens the print dialog. ExportRowsAndOpen builds on ExportRowsToExcel, which
 * stops at an empty row set or a cancelled dialog. The callbacks are the only state, and these
 * const methods leave them as they are.
 */
#include "wtlistoutput.h"

#include "kl_desktop.h"
#include "kl_formexportoptions.h"
#include "kl_frmprint.h"
#include "kl_funcsexport.h"
#include "kl_notifier.h"
#include "kl_reportengine.h"
#include "kl_reportoptionsdialog.h"
#include "kl_reporttranslate.h"
#include "printoptions.h"
#include "waitcursorscope.h"

#include <QUrl>

namespace kl {

bool TWTListOutputDialogs::AskReportOptions(QWidget *owner, const QString &reportname, TKLReportOptions &options) const
{
    return ReportOptionsOpener ? ReportOptionsOpener(owner, reportname, options)
                               : ShowReportOptions(owner, reportname, options);
}

bool TWTListOutputDialogs::RunPrintDialog(QWidget *owner, report::TKLReportEngine &engine,
                                          const TKLPrintOptions &options) const
{
    return PrintDialogOpener ? PrintDialogOpener(owner, engine, options) : ShowPrintDialog(owner, engine, options);
}

bool TWTListOutputDialogs::AskExportOptions(QWidget *owner, TKLExportOptions &options) const
{
    return ExportOptionsOpener ? ExportOptionsOpener(owner, options)
                               : ShowExportOptions(owner, options, options.SettingsGUID);
}

// `list` is taken by value, so the options chosen in the dialog change this copy and not the
// caller's list.
bool TWTListOutputDialogs::PrintListReport(QWidget *owner, TKLTreeListReport list, const QString &reportname) const
{
    // an empty list prints nothing: the same note as a list without data set
    if (!list.rows || list.rows->RecordCount() == 0)
        return CheckReportDataset(nullptr);
    if (!AskReportOptions(owner, reportname, list.options))
        return false;
    report::TKLReport report;
    report::TKLReportEngine engine(report);
    {
        // The block ends the wait cursor before the print dialog opens.
        const WaitCursorScope wait;
        QString error;
        if (!KLBuildTreeListReport(engine, list, &error)) {
            ShowErrorBox(error, list.options.reporttitle);
            return false;
        }
        KLTranslateReportBusinessTerms(&report);
    }
    TKLPrintOptions print;
    print.reporttitle = list.options.reporttitle;
    print.FileName = KLTreeListReportFileName(list);
    return RunPrintDialog(owner, engine, print);
}

// `options` is a reference, so what the user chose in the dialog is still there for the caller
// afterwards.
bool TWTListOutputDialogs::ExportRowsToExcel(QWidget *owner, const QString &name, TKLExportOptions &options,
                                             TKLExportDataset &rows, QString &filename) const
{
    if (rows.RecordCount() == 0 || !AskExportOptions(owner, options))
        return false;
    return ExportRowsWithOptions(owner, name, options, filename, false, rows);
}

bool TWTListOutputDialogs::ExportRowsAndOpen(QWidget *owner, const QString &name, TKLExportOptions &options,
                                             TKLExportDataset &rows) const
{
    QString file;
    // A successful export that names no file also gives false, as there is nothing to open.
    if (!ExportRowsToExcel(owner, name, options, rows, file) || file.isEmpty())
        return false;
    // Without a desktop host the file stays unopened, yet the result is true because it was
    // written.
    if (const auto host = CurrentDesktopHost())
        host->openUrl(QUrl::fromLocalFile(file).toString());
    return true;
}

} // namespace kl
