#include "invoiceitemlist.h"

namespace kl {

TqvKLTreeInvoiceItemsColumns KLInvoiceItemsDefaultColumns()
{
    TqvKLTreeInvoiceItemsColumns s;
    for (int i = kliiOrderpos; i <= kliiDownpaymentPercentage; ++i)
        s.include(static_cast<TqvKLTreeInvoiceItemsColumn>(i));
    return s;
}

TKLInvoiceItemsEnv KLInvoiceItemsEnvFromSession(TKLADConnection *) { return {}; }

TKLInvoiceItemListModel::TKLInvoiceItemListModel() : m_available(KLInvoiceItemsDefaultColumns()) {}
TKLInvoiceItemListModel::TKLInvoiceItemListModel(const TKLInvoiceItemsEnv &env)
    : m_env(env), m_available(KLInvoiceItemsDefaultColumns())
{
}
void TKLInvoiceItemListModel::SetEnv(const TKLInvoiceItemsEnv &env) { m_env = env; }
TKLInvoiceItemLine *TKLInvoiceItemListModel::At(const TKLInvoiceItemPos &) { return nullptr; }
const TKLInvoiceItemLine *TKLInvoiceItemListModel::At(const TKLInvoiceItemPos &) const { return nullptr; }
void TKLInvoiceItemListModel::ForEach(const std::function<void(TKLInvoiceItemLine &, TKLInvoiceItemLine *)> &) {}
void TKLInvoiceItemListModel::ForEach(
    const std::function<void(const TKLInvoiceItemLine &, const TKLInvoiceItemLine *)> &) const
{
}
TKLInvoiceItemPos TKLInvoiceItemListModel::PosOfNr(const QString &) const { return {}; }
TInvoiceItemRec *TKLInvoiceItemListModel::FindByNr(const QString &) { return nullptr; }
TKLInvoiceItemPos TKLInvoiceItemListModel::FindByNodeType(TKLInvoiceItemNodeType) const { return {}; }
TInvoiceItemRec *TKLInvoiceItemListModel::FindByItemname(const QString &, TKLInvoiceItemType) { return nullptr; }
TInvoiceItemRec *TKLInvoiceItemListModel::FindPartialPaymentByInvoicenumber(const QString &) { return nullptr; }
int TKLInvoiceItemListModel::CountByNodeType(TKLInvoiceItemNodeType) const { return 0; }
int TKLInvoiceItemListModel::CountByItemType(TKLInvoiceItemType) const { return 0; }
TKLInvoiceItemPos TKLInvoiceItemListModel::FindNodeBeforeFooter() const { return {}; }
int TKLInvoiceItemListModel::Count() const { return 0; }
void TKLInvoiceItemListModel::SetColumnsAvailable(TqvKLTreeInvoiceItemsColumns value) { m_available = value; }
bool TKLInvoiceItemListModel::ColumnAllowed(TqvKLTreeInvoiceItemsColumn) const { return false; }
bool TKLInvoiceItemListModel::ColumnVisible(TqvKLTreeInvoiceItemsColumn) const { return false; }
void TKLInvoiceItemListModel::SetColumnVisible(TqvKLTreeInvoiceItemsColumn, bool) {}
bool TKLInvoiceItemListModel::HasDiscount() const { return false; }
bool TKLInvoiceItemListModel::HasDownpaymentPrice() const { return false; }
QStringList TKLInvoiceItemListModel::GenerateColumnParams() const { return {}; }
QString TKLInvoiceItemListModel::GetPrintColumnSettingsAsString() const { return {}; }
void TKLInvoiceItemListModel::SetOptionsExt(TqvKLTreeInvoiceItemsOptionsExt value) { m_options = value; }
void TKLInvoiceItemListModel::SetDiscountPercentage(double value) { m_discount = value; }
void TKLInvoiceItemListModel::SetSkontoPercentage(double value) { m_skontoPercentage = value; }
void TKLInvoiceItemListModel::SetSkontoDays(int value) { m_skontoDays = value; }
void TKLInvoiceItemListModel::SetInvoicePaymentPrepaid(Currency value) { m_prepaid = value; }
void TKLInvoiceItemListModel::Setinvoiceoutputtype(TKLInvoiceOutputType value) { m_outputType = value; }
void TKLInvoiceItemListModel::SetFilterDate(TqvKLTreeFilterDate value) { m_filterDate = value; }
bool TKLInvoiceItemListModel::HasFilter() const { return false; }
void TKLInvoiceItemListModel::RecalcGroupSum(bool) {}
void TKLInvoiceItemListModel::RenumberItems() {}
Currency TKLInvoiceItemListModel::TotalPriceWithDiscountAndVAT() const { return 0; }
double TKLInvoiceItemListModel::GetVATPercentageFromInvoiceitems() const { return 0; }
double TKLInvoiceItemListModel::GetVATPercentageMinFromInvoiceitems() const { return 0; }
double TKLInvoiceItemListModel::GetVATPercentageMaxFromInvoiceitems() const { return 0; }
void TKLInvoiceItemListModel::SetLines(std::vector<TKLInvoiceItemLine> lines) { m_lines = std::move(lines); }
bool TKLInvoiceItemListModel::RemoveByNr(const QString &) { return false; }
void TKLInvoiceItemListModel::ApplyColumnRules() {}

TKLInvoiceItemsSQL KLInvoiceItemsBuildSQL(const TKLInvoiceItemListModel &, const QString &) { return {}; }
QString KLInvoiceItemsSQLSortOrder(const TKLInvoiceItemListModel &) { return {}; }
TInvoiceItemRec KLInvoiceItemFromRow(const QVariantMap &, const TKLInvoiceItemListModel &) { return {}; }
bool KLReadInvoiceItems(TKLInvoiceItemListModel &, TKLADConnection &) { return false; }
bool KLRereadInvoiceItem(TKLInvoiceItemListModel &, TKLADConnection &, const QString &) { return false; }

} // namespace kl
