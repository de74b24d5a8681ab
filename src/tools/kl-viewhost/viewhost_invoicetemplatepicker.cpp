// The dialog "invoice-template-picker" of kl-viewhost.
#include "viewhost_invoicetemplatepicker.h"

#include "invoicetemplatepicker.h"

#include "klfuncs_log.h"
#include "sysconfiguration.h"

namespace kl::viewhost {

QWidget *OpenInvoiceTemplatePickerDialog(const TViewhostContext &context, QWidget *owner)
{
    // the invoice module counts as on for the run
    if (TSysConfiguration *sys = KLSysConfiguration())
        sys->ModuleActiveInvoice = true;
    QString key = context.key;
    if (ShowInvoiceTemplatePicker(owner, key))
        WriteLog(QStringLiteral("Rechnungsvorlage gewählt: %1").arg(key));
    return nullptr;
}

} // namespace kl::viewhost
