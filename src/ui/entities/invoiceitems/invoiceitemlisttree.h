#pragma once
// TqvKLTreeInvoiceItems: the editable list of the items of one invoice,
// hosted by the invoice edit dialog. It shows the lines of its item model
// (invoiceitemrules) with their amounts and the summary lines below them;
// the dialog sets the context (discount, cash discount, prepayment, output
// type, partial-payment context) and takes the totals from TotalPrice and
// the others.

#include "invoiceitemlist.h"
#include "invoiceitemtotals.h"

#include "klcustomtree.h"

#include <QString>
#include <QStringList>

namespace kl {

class TKLADConnection;

class TqvKLTreeInvoiceItems : public TqvKLCustomTree {
    Q_OBJECT
public:
    explicit TqvKLTreeInvoiceItems(QWidget *parent = nullptr);
    ~TqvKLTreeInvoiceItems() override;

    // ---- masters: a changed master is kept; with RereadOnMasterChanged the
    // list reads again keeping the focused item.
    QString MasterInvoice_Nr() const { return m_model.MasterInvoice_Nr; }
    void SetMasterInvoice_Nr(const QString &value);
    QString MasterClient_Nr() const { return m_model.MasterClient_Nr; }
    void SetMasterClient_Nr(const QString &value);
    QString MasterProject_Nr() const { return m_model.MasterProject_Nr; }
    void SetMasterProject_Nr(const QString &value) { m_model.MasterProject_Nr = value; }

    // ---- context the invoice dialog sets; each setter recalculates and repaints.
    TqvKLTreeInvoiceItemsOptionsExt OptionsExt() const { return m_model.OptionsExt(); }
    void SetOptionsExt(TqvKLTreeInvoiceItemsOptionsExt value);
    bool ShowVAT() const { return m_model.ShowVAT(); }
    void SetShowVAT(bool value);
    double DiscountPercentage() const { return m_model.DiscountPercentage(); }
    void SetDiscountPercentage(double value);
    double SkontoPercentage() const { return m_model.SkontoPercentage(); }
    void SetSkontoPercentage(double value);
    int SkontoDays() const { return m_model.SkontoDays(); }
    void SetSkontoDays(int value);
    Currency InvoicePaymentPrepaid() const { return m_model.InvoicePaymentPrepaid(); }
    void SetInvoicePaymentPrepaid(Currency value);
    TKLInvoiceOutputType invoiceoutputtype() const { return m_model.invoiceoutputtype(); }
    void Setinvoiceoutputtype(TKLInvoiceOutputType value);
    TKLXRechnungtype xrechnungtype() const { return m_model.xrechnungtype; }
    void Setxrechnungtype(TKLXRechnungtype value) { m_model.xrechnungtype = value; }
    TKLXRechnungversion xrechnungversion() const { return m_model.xrechnungversion; }
    void Setxrechnungversion(TKLXRechnungversion value) { m_model.xrechnungversion = value; }
    int currency_lcid() const { return m_model.currency_lcid; }
    void Setcurrency_lcid(int value);
    // Partial payments of a final invoice.
    QString PredecessorInvoice_Nr() const { return m_model.PredecessorInvoice_Nr; }
    void SetPredecessorInvoice_Nr(const QString &value) { m_model.PredecessorInvoice_Nr = value; }
    TDateTime PredecessorInvoicedate() const { return m_model.PredecessorInvoicedate; }
    void SetPredecessorInvoicedate(TDateTime value) { m_model.PredecessorInvoicedate = value; }
    int PredecessorOrderpos() const { return m_model.PredecessorOrderpos; }
    void SetPredecessorOrderpos(int value) { m_model.PredecessorOrderpos = value; }
    bool IsInvoiceFinalPartial() const { return m_model.IsInvoiceFinalPartial; }
    void SetIsInvoiceFinalPartial(bool value) { m_model.IsInvoiceFinalPartial = value; }
    bool IsFinalPartial() const { return m_model.IsFinalPartial; }
    void SetIsFinalPartial(bool value) { m_model.IsFinalPartial = value; }

    // ---- columns
    TqvKLTreeInvoiceItemsColumns ColumnsAvailable() const { return m_model.ColumnsAvailable(); }
    void SetColumnsAvailable(TqvKLTreeInvoiceItemsColumns value);
    bool HasDiscount() const { return m_model.HasDiscount(); }
    bool HasDownpaymentPrice() const { return m_model.HasDownpaymentPrice(); }
    QStringList GenerateColumnParams() const { return m_model.GenerateColumnParams(); }
    QString GetPrintColumnSettingsAsString() const { return m_model.GetPrintColumnSettingsAsString(); }

    // The rights and settings (default: the signed-in user's). Set before Read.
    void SetEnv(const TKLInvoiceItemsEnv &env);
    const TKLInvoiceItemsEnv &Env() const { return m_model.Env(); }
    // The connection the list reads with (default: the process's).
    void SetConnection(TKLADConnection *adc) { m_adc = adc; }
    TKLADConnection &Connection() const;

    // ---- the items
    TKLInvoiceItemListModel &ItemModel() { return m_model; }
    const TKLInvoiceItemListModel &ItemModel() const { return m_model; }
    int Count() const { return m_model.Count(); }
    Currency TotalPrice() const { return m_model.TotalPrice(); }
    Currency TotalVAT() const { return m_model.TotalVAT(); }
    Currency TotalDiscountPrice() const { return m_model.TotalDiscountPrice(); }
    Currency TotalPriceWithDiscount() const { return m_model.TotalPriceWithDiscount(); }
    Currency TotalPriceWithDiscountAndVAT() const { return m_model.TotalPriceWithDiscountAndVAT(); }
    // The list's edits since reading or posting (the model's mark; the
    // status and OnModifiedChanged follow a change).
    bool IsModified() const { return m_model.IsModified(); }
    void SetIsModified(bool value);

    // The focused item line's key (also when its comment line is focused);
    // the setter focuses and selects it.
    QString SelectedInvoiceitem_nr() const;
    void SetSelectedInvoiceitem_nr(const QString &key);
    // Keys of all selected item lines joined by ";".
    QString SelectedListinvoiceitem_nr() const;
    const TInvoiceItemRec *SelectedData() const;
    QString SelectedObjecttext() const;

    // ---- reading
    bool Read(const QString &Guid_Nr = QString()) override;
    // Reads one item again (refilled, added or, when gone, removed).
    void AddInvoiceItemEntry(const QString &invoiceitem_nr, bool resort, bool clearSelection);
    void ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                     const QString &Data, const TKLItemChangedReceiver *SelfControl) override;
    bool HasFilter() override { return m_model.HasFilter(); }

    // Recalculates (see TKLInvoiceItemListModel::RecalcGroupSum) and repaints.
    void RecalcGroupSum(bool renumber);
    // Shows the model's lines again (after a change of the model).
    void RebuildNodes(const QString &focusKey = QString());

    void CreateHeader() override;
    void DisplayStatus() override;
    // The stored view and the list's own settings (see
    // KLInvoiceItemsReadSettings); the price columns without "Preise
    // sichtbar" and the VAT columns with rounding on the total stay hidden.
    bool ReadUserparams(int configid) override;
    // The view settings, then the list's own (see KLInvoiceItemsWriteSettings).
    bool WriteUserparams(const QString &settingsname, int configid) override;
    // The column chooser leaves out what the user may not see and offers at
    // most one of the two down-payment columns; a shown or hidden
    // down-payment column recalculates the amounts.
    void pmAddHeaderPopupItem(QObject *Sender, int column, TAddPopupItemType &cmd) override;
    void HeaderColumnChange(QObject *Sender, int column, bool visible) override;

    // The line a node shows (invalid for none).
    TKLInvoiceItemPos PosOf(const TVirtualNode *node) const;
    // The node of a line (none when not shown).
    PVirtualNode NodeOfPos(const TKLInvoiceItemPos &pos) const;

Q_SIGNALS:
    void OnModifiedChanged(bool modified);
    void OnAfterRecalcGroupSum();
    void OnChangeInvoiceTitle(const QString &invoicetitle);

private:
    void ApplyColumnVisibility();

    TKLInvoiceItemListModel m_model;
    TKLADConnection *m_adc = nullptr;
    bool m_envSet = false;
};

} // namespace kl
