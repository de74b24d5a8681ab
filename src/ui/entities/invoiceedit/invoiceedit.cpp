// The invoice dialog: its controls, the wiring of its changes, the control
// state, the save and the openers.

#include "invoiceedit.h"

#include "kladconnection.h"
#include "klentities.h"

#include <QKeyEvent>
#include <QShowEvent>

namespace kl {

TfrmInvoiceEdit::TfrmInvoiceEdit(QWidget *owner)
    : TfrmKLBase(owner, QStringLiteral("TfrmInvoiceEdit")),
      objInvoice(std::make_unique<TKLObjectInvoiceDB>(KLDBMainConnection()))
{
}

TfrmInvoiceEdit::~TfrmInvoiceEdit() = default;

TKLObjectInvoiceDB &TfrmInvoiceEdit::Invoice() const { return *objInvoice; }

bool TfrmInvoiceEdit::LoadInvoice(const QString &) { return false; }
void TfrmInvoiceEdit::InitNewInvoice(const QString &, const QString &, const QString &, const QString &, bool) {}
QString TfrmInvoiceEdit::LoadFromQuote(const QString &, const QString &) { return QString(); }
void TfrmInvoiceEdit::DisplayInvoice(bool) {}
bool TfrmInvoiceEdit::GatherInvoice() { return false; }
void TfrmInvoiceEdit::UpdateControls(bool) {}
bool TfrmInvoiceEdit::SaveInvoice(bool) { return false; }
void TfrmInvoiceEdit::btnSaveClick(QObject *) {}
bool TfrmInvoiceEdit::AskSaveBeforeAction(const QString &) { return true; }
bool TfrmInvoiceEdit::IsAnyModified() const { return FIsModified; }
bool TfrmInvoiceEdit::IsFinalPartial() const { return objInvoice->fields.invoicetype == 3; }
void TfrmInvoiceEdit::cbClientSelectionChanged() {}
void TfrmInvoiceEdit::cbProjectSelectionChanged() {}
void TfrmInvoiceEdit::cbPaymentTermsClick() {}
void TfrmInvoiceEdit::cbInvoicetypeChange() {}
void TfrmInvoiceEdit::cbInvoiceOutputTypeChange() {}
void TfrmInvoiceEdit::btnGetPrepaidClick() {}
void TfrmInvoiceEdit::btnMarkAsPayedClick() {}
void TfrmInvoiceEdit::btnLoadFromPredecessorClick() {}
void TfrmInvoiceEdit::btnReferencenumberCalcClick() {}
void TfrmInvoiceEdit::LoadPartialPayments() {}
void TfrmInvoiceEdit::showEvent(QShowEvent *event) { TfrmKLBase::showEvent(event); }
void TfrmInvoiceEdit::closeEvent(QCloseEvent *event) { TfrmKLBase::closeEvent(event); }
void TfrmInvoiceEdit::keyReleaseEvent(QKeyEvent *event) { TfrmKLBase::keyReleaseEvent(event); }
void TfrmInvoiceEdit::done(int result) { TfrmKLBase::done(result); }

bool ShowInvoiceEdit(QWidget *, QString &, const QString &, const QString &, bool, bool, const QString &, bool, bool)
{
    return false;
}
bool ShowInvoiceEditModal(QWidget *, QString &) { return false; }
TfrmInvoiceEdit *KLCreateInvoiceEdit(QWidget *, QString &, const TKLInvoiceEditOpen &) { return nullptr; }
void KLInstallInvoiceEditDialog() {}

} // namespace kl
