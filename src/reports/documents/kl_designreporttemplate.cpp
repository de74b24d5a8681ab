#include "kl_designreporttemplate.h"

#include "kl_frmreportdesigner.h"
#include "kl_notifier.h"
#include "kl_reportdesigndocument.h"
#include "kl_templatefolder.h"
#include "reporttemplates.h"

#include <QWidget>

namespace kl::report {

namespace {

inline constexpr char16_t KLDesignerDefaultTemplate[] = u"KLBASE.klr";

// Everything after the right check (EditReportTemplate checks it itself).
bool designTemplate(void *owner, const QString &templateName)
{
    QString file = ReportFindTemplate(templateName, QString::fromUtf16(KLDesignerDefaultTemplate));
    if (file.isEmpty())
        return false;
    ReportCheckTemplateWriteAccess(owner, file);
    TKLReportDesignDocument document;
    QString error;
    if (!document.Load(file, &error)) {
        ShowMessageOwner(owner, error, QStringLiteral("Druckvorlage bearbeiten"), TMsgDlgType::mtError);
        return false;
    }
    // A template that cannot prepare (a query without its database, a script
    // failing at run time) is still opened: the designer is where it is mended.
    if (!KLDesignPrepareReport(document.Report(), &error))
        ShowMessageOwner(owner, error, QStringLiteral("Druckvorlage bearbeiten"), TMsgDlgType::mtWarning);
    TfrmReportDesigner form(static_cast<QWidget *>(owner), document);
    form.exec();
    return true;
}

} // namespace

bool DesignReportTemplate(void *owner, const QString &templateName)
{
    if (!KLCheckEditReportTemplatesRight(owner))
        return false;
    return designTemplate(owner, templateName);
}

void KLInstallReportDesigner()
{
    KLReportDesignerHook().set(&designTemplate);
}

} // namespace kl::report
