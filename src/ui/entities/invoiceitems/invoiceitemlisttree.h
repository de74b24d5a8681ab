#pragma once
// TqvKLTreeInvoiceItems: the editable list of the items of one invoice,
// hosted by the invoice edit dialog. It shows the lines of its item model
// (invoiceitemrules) with their amounts and the summary lines below them;
// the dialog sets the context (discount, cash discount, prepayment, output
// type, partial-payment context) and takes the totals from TotalPrice and
// the others.

#include "invoiceitemadd.h"
#include "invoiceitemcommands.h"
#include "invoiceitemlist.h"
#include "invoiceitemtotals.h"

#include "klcustomtree.h"

#include <QString>
#include <QStringList>

#include <functional>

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
    // The status of the commands: buttons enabled by CheckEnabled and shown
    // by their rules, the open-time period's picture, the separators tidied.
    void DisplayStatus() override;

    // ---- commands (invoiceitemlisttreecommands.cpp)
    // The facts the command rules read (the key: the focused line's when
    // empty); the clipboard is read only when asked for.
    TKLInvoiceItemsCommandState CommandState(const QString &guid_nr = QString(), bool withClipboard = false) const;
    bool CheckEnabled(int code, const QString &guid_nr = QString()) const;
    // Runs a code (the key: the focused line's when empty), then writes the
    // settings, selects the line again and tells the host (OnAfterExecuteCommand).
    void ExecutePopupmenuCommand(int code, const QString &guid_nr, QString &outText, const QString &data);
    void ExecutePopupmenuCommand(int code, const QString &guid_nr = QString());
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionNewFromCatalog(QString &guid_nr);
    bool ExecuteActionNewFromOpenTimes(QString &guid_nr);
    bool ExecuteActionNewFromOpenProjectItems(QString &guid_nr);
    bool ExecuteActionNewFromClipboard(QString &guid_nr);
    bool ExecuteActionDelete(const QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    // The catalog picker for the focused line; on OK its catalog item.
    void PickCatalogItemForSelected();
    void ApplyCatalogItemToSelected(const QString &catalogitem_nr);
    void Initialize(int settingsid = 0) override;
    void CreateToolbar() override;
    void ClearMenu(QMenu *menu) override;
    void PopupmenuPopup(QObject *Sender) override;
    void PopupmenuClick(QObject *Sender) override;
    void ToolbuttonClick(QObject *Sender) override;

    // The input dialogs of titles, free texts, subtotals, comments, item
    // texts and the duplicate's name: (caption, label, in/out text,
    // multi-line) -> OK. Default: the suite's input dialogs.
    // Opens the text dialog of a title, free text or subtotal at the index
    // (the edit gestures: double click, F2, F3); false for any other cell.
    bool OpenElementDialogAt(const QModelIndex &index);
    using TqvKLCustomTree::edit;
    std::function<bool(const QString &caption, const QString &label, QString &text, bool multiline)> TextInput;
    // The text on the clipboard (default: the system clipboard's).
    std::function<QString()> ClipboardText;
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

    // Only item lines, open-time lines and comment lines take the focus.
    bool NodeCanFocus(const TVirtualNode *node) const override;
    // Item lines (not the partial payments) are dragged within the list
    // while it may be edited: dropped on a line they go before it, on its
    // lower half after it; on a comment line after its item, on a summary
    // line after the last item.
    bool NodeCanDrag(const TVirtualNode *node) const override;
    bool MoveDroppedNodes(const QStringList &keys, const TVirtualNode *target, bool after) override;
    // The expanded lines and the focused item as their invoice, item or
    // group key; restoring expands the lines of the keys (an empty list:
    // the stored "ExpandState").
    void SaveExpansionState(QStringList &list) override;
    void RestoreExpansionState(const QStringList &list) override;

    // The line a node shows (invalid for none).
    TKLInvoiceItemPos PosOf(const TVirtualNode *node) const;
    // The node of a line (none when not shown).
    PVirtualNode NodeOfPos(const TKLInvoiceItemPos &pos) const;

Q_SIGNALS:
    void OnModifiedChanged(bool modified);
    // The open-time period changed (the host's date filter follows).
    void OnFilterDateChanged();
    void OnAfterRecalcGroupSum();
    void OnChangeInvoiceTitle(const QString &invoicetitle);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    // A number or duration cell opens its editor at the line's value.
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

private:
    void ApplyColumnVisibility();
    void SetUpCellEditors();
    TKLInvoiceItemWhere WhereOfFocus() const;
    // Shows the model again focusing the key, refreshes the status, marks modified.
    void AfterChange(const QString &focusKey, bool modified = true);
    bool CanEditCell(const TVirtualNode *node, int column) const;
    void NewCellText(TVirtualNode *node, int column, const QString &text);
    void OpenEditorLater(const TKLInvoiceItemPos &pos, int column);
    bool EditElementText(const TKLInvoiceItemPos &pos);
    void EditComment(const TKLInvoiceItemPos &pos);
    void ReadOpenTimesAgain();

    TKLInvoiceItemListModel m_model;
    TKLADConnection *m_adc = nullptr;
    bool m_envSet = false;
    bool m_closing = false;
    // The next rebuild shows every line expanded (after a read), else the
    // lines the user closed stay closed.
    bool m_expandAll = true;
};

// The row delegate: the cell rules' look, the marks of separators, page
// breaks, titles, subtotals and "Summe:", category squares and hint corners
// (invoiceitemlisttreepaint.cpp).
TKLTreeDelegate *KLNewInvoiceItemsDelegate(TqvKLTreeInvoiceItems *tree);

} // namespace kl
