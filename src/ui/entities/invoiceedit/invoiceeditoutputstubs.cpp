// The output side of the invoice dialog until it is there: printing and the
// exports report failure, the time-entry list, the payment reminder, the
// template designer and the clipboard watch do nothing, the attachments page
// stays empty.
#include "invoiceedit.h"

#include "klfuncs_log.h"

namespace kl {

bool TfrmInvoiceEdit::PrintInvoice(bool, bool, bool, bool, bool)
{
    WriteLog(QStringLiteral("Rechnungsdruck nicht eingerichtet"));
    return false;
}

void TfrmInvoiceEdit::ShowTimestamps(bool, const QDate &, const QDate &) {}

void TfrmInvoiceEdit::RegisterClipboardViewer() {}

void TfrmInvoiceEdit::UnregisterClipboardViewer() {}

void TfrmInvoiceEdit::vtvInvoiceItemsAfterExecuteCommand(int, const QString &) {}

void TfrmInvoiceEdit::btnSendInvoiceReminderClick() {}

void TfrmInvoiceEdit::btnEditTemplateClick() {}

void TfrmInvoiceEdit::pcItemsActiveChange(int) {}

void TfrmInvoiceEdit::ClipboardChanged() {}

void TfrmInvoiceEdit::BuildAttachmentsPage() {}

} // namespace kl
