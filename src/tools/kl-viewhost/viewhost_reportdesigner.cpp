/*
 * Opens the report designer on a template with a fixed file name. If the lookup finds that
 * template, the design function takes over; otherwise a sample list is built, saved in the
 * temporary folder and edited in a modal form. Project-time access is switched on before either
 * path.
 */
#include "viewhost_reportdesigner.h"

#include "kl_designreporttemplate.h"
#include "kl_frmreportdesigner.h"
#include "kl_reportfile.h"
#include "kl_samplemodels.h"
#include "kl_templatefolder.h"
#include "klcurrentuser.h"
#include "sysinfo.h"

#include <QDir>
#include <QTextStream>

namespace kl::viewhost {

QWidget *OpenReportDesigner(const TViewhostContext &, QWidget *owner)
{
    // The sign-in counts as one of the project-time side, whose rights
    // (editing templates) the designer asks for.
    KLSetProjecttimeAvailable(true);
    const QString base = QStringLiteral("KLBASE.klr");
    if (!report::ReportFindTemplate(QString(), base).isEmpty()) {
        report::DesignReportTemplate(owner, QString());
        return nullptr;
    }
    report::TKLReportDesignDocument document;
    report::fixtures::KLSampleListTemplate(document.Report());
    QString error;
    // The form opens only on a saved document; a failed save is reported on stderr.
    if (!document.SaveAs(QDir(GetTempDir()).filePath(base), &error)) {
        QTextStream(stderr) << QStringLiteral("kl-viewhost: ") << error << '\n';
        return nullptr;
    }
    report::TfrmReportDesigner form(owner, document);
    form.exec();
    return nullptr;
}

} // namespace kl::viewhost
