// The print and output dialog of kl-viewhost over a sample list report.
#include "viewhost_printdialog.h"

#include "configuration.h"
#include "kl_frmprint.h"
#include "kl_reportengine.h"
#include "kl_samplemodels.h"

#include <QTextStream>

namespace kl::viewhost {

namespace {

// Runs the print dialog over a sample report built in memory and writes to stdout whether
// something was output or the user cancelled. The model is filled first, then the engine is built
// on it and given its 20 rows, and all of it lives just for this call. Both openers below come
// through here and return nullptr, as no window stays open.
QWidget *openOver(QWidget *owner, int mode, const QString &recipient)
{
    report::TKLReport model;
    report::fixtures::KLSampleListModel(model);
    report::TKLReportEngine engine(model);
    engine.BindDataSet(report::fixtures::KLSampleListRows(20));
    if (TConfiguration *config = KLConfiguration()) {
        // The dialog shows here whatever the user chose to skip.
        config->DirectPrint = false;
        config->OutputMode = TOutputMode(mode);
    }
    const bool done = ShowPrintDialogFor(owner, engine, QStringLiteral("Zeitübersicht März 2024"),
                                         QStringLiteral("Zeiten März 2024"), recipient, QString(), QString(),
                                         QString());
    QTextStream(stdout) << (done ? "Ausgegeben\n" : "Abgebrochen\n");
    return nullptr;
}

} // namespace

QWidget *OpenPrintDialog(const TViewhostContext &, QWidget *owner)
{
    return openOver(owner, omPrinter, QString());
}

QWidget *OpenPrintDialogEmail(const TViewhostContext &, QWidget *owner)
{
    // The mode argument is the same as in the plain opener; the recipient is the one difference
    // between the two calls.
    return openOver(owner, omPrinter, QStringLiteral("k.muster@example.de"));
}

} // namespace kl::viewhost
