#include "invoiceitemlisttree.h"

#include "kladconnection.h"

namespace kl {

TqvKLTreeInvoiceItems::TqvKLTreeInvoiceItems(QWidget *parent) : TqvKLCustomTree(parent) {}
TqvKLTreeInvoiceItems::~TqvKLTreeInvoiceItems() = default;
void TqvKLTreeInvoiceItems::SetMasterInvoice_Nr(const QString &value) { m_model.MasterInvoice_Nr = value; }
void TqvKLTreeInvoiceItems::SetMasterClient_Nr(const QString &value) { m_model.MasterClient_Nr = value; }
void TqvKLTreeInvoiceItems::SetOptionsExt(TqvKLTreeInvoiceItemsOptionsExt value) { m_model.SetOptionsExt(value); }
void TqvKLTreeInvoiceItems::SetShowVAT(bool) {}
void TqvKLTreeInvoiceItems::SetDiscountPercentage(double value) { m_model.SetDiscountPercentage(value); }
void TqvKLTreeInvoiceItems::SetSkontoPercentage(double value) { m_model.SetSkontoPercentage(value); }
void TqvKLTreeInvoiceItems::SetSkontoDays(int value) { m_model.SetSkontoDays(value); }
void TqvKLTreeInvoiceItems::SetInvoicePaymentPrepaid(Currency value) { m_model.SetInvoicePaymentPrepaid(value); }
void TqvKLTreeInvoiceItems::Setinvoiceoutputtype(TKLInvoiceOutputType value) { m_model.Setinvoiceoutputtype(value); }
void TqvKLTreeInvoiceItems::Setcurrency_lcid(int value) { m_model.currency_lcid = value; }
void TqvKLTreeInvoiceItems::SetColumnsAvailable(TqvKLTreeInvoiceItemsColumns value) { m_model.SetColumnsAvailable(value); }
void TqvKLTreeInvoiceItems::SetEnv(const TKLInvoiceItemsEnv &env) { m_model.SetEnv(env); m_envSet = true; }
TKLADConnection &TqvKLTreeInvoiceItems::Connection() const { return *KLDBConnectionOrMain(m_adc); }
void TqvKLTreeInvoiceItems::SetIsModified(bool value) { m_model.SetModified(value); }
void TqvKLTreeInvoiceItems::SetInputMessage(const QString &value) { m_model.InputMessage = value; }
QString TqvKLTreeInvoiceItems::SelectedInvoiceitem_nr() const { return {}; }
void TqvKLTreeInvoiceItems::SetSelectedInvoiceitem_nr(const QString &) {}
QString TqvKLTreeInvoiceItems::SelectedListinvoiceitem_nr() const { return {}; }
const TInvoiceItemRec *TqvKLTreeInvoiceItems::SelectedData() const { return nullptr; }
QString TqvKLTreeInvoiceItems::SelectedObjecttext() const { return {}; }
bool TqvKLTreeInvoiceItems::Read(const QString &) { return false; }
void TqvKLTreeInvoiceItems::AddInvoiceItemEntry(const QString &, bool, bool) {}
void TqvKLTreeInvoiceItems::ItemChanged(TKLItemType, TKLItemChangedState &, const QString &, const QString &,
                                        const TKLItemChangedReceiver *)
{
}
void TqvKLTreeInvoiceItems::RecalcGroupSum(bool renumber) { m_model.RecalcGroupSum(renumber); }
void TqvKLTreeInvoiceItems::RebuildNodes(const QString &) {}
void TqvKLTreeInvoiceItems::CreateHeader() { TqvKLCustomTree::CreateHeader(); }
void TqvKLTreeInvoiceItems::DisplayStatus() { TqvKLCustomTree::DisplayStatus(); }
bool TqvKLTreeInvoiceItems::ReadUserparams(int configid) { return TqvKLCustomTree::ReadUserparams(configid); }
void TqvKLTreeInvoiceItems::ApplyColumnVisibility() {}

} // namespace kl
