#pragma once
// TqvKLTreeQuoteItems: the editable list of the items of one quote, hosted by
// the quote edit dialog. It shows the rows of its item model (quoterules),
// the summary rows at the end, and edits most cells in place; its commands
// add, move, duplicate, merge and delete items in memory. The dialog writes
// the items with PostQuoteItems inside its save transaction and takes the
// quote totals from TotalPrice and the others.

#include "quoteitemcells.h"
#include "quoteitemcommands.h"
#include "quoteitemmodel.h"
#include "quoteitemposting.h"

#include "klcustomtree.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kl {

class TKLADConnection;

class TqvKLTreeQuoteItems : public TqvKLCustomTree {
    Q_OBJECT
public:
    explicit TqvKLTreeQuoteItems(QWidget *parent = nullptr);
    ~TqvKLTreeQuoteItems() override;

    // ---- masters and options
    QString MasterQuote_Nr() const { return m_model.MasterQuote_Nr; }
    // A changed master is kept; with RereadOnMasterChanged the list reads again.
    void SetMasterQuote_Nr(const QString &value);
    QString MasterClient_Nr() const { return m_model.MasterClient_Nr; }
    void SetMasterClient_Nr(const QString &value);
    QString MasterProject_Nr() const { return m_model.MasterProject_Nr; }
    void SetMasterProject_Nr(const QString &value) { m_model.MasterProject_Nr = value; }

    // `kloeqiShowVAT` ("&USt. Pflichtig" of the dialog) and the convert button.
    bool ShowVAT() const { return m_model.ShowVAT(); }
    void SetShowVAT(bool value);
    bool ShowButtonConvertToInvoice() const { return m_showConvert; }
    void SetShowButtonConvertToInvoice(bool value);
    double DiscountPercentage() const { return m_model.DiscountPercentage(); }
    void SetDiscountPercentage(double value);
    int currency_lcid() const { return m_model.currency_lcid; }
    void Setcurrency_lcid(int value);

    // The rights and settings (default: the signed-in user's). Set before Read.
    void SetEnv(const TKLQuoteItemsEnv &env);
    const TKLQuoteItemsEnv &Env() const { return m_model.Env(); }
    // The connection the list reads and looks up with (default: the process's).
    void SetConnection(TKLADConnection *adc) { m_adc = adc; }
    TKLADConnection &Connection() const;

    // ---- the items
    TKLQuoteItemModel &QuoteModel() { return m_model; }
    const TKLQuoteItemModel &QuoteModel() const { return m_model; }
    int Count() const { return m_model.Count(); }
    Currency TotalPrice() const { return m_model.TotalPrice(); }
    Currency TotalVAT() const { return m_model.TotalVAT(); }
    Currency TotalDiscountPrice() const { return m_model.TotalDiscountPrice(); }
    Currency TotalPriceWithDiscount() const { return m_model.TotalPriceWithDiscount(); }
    bool IsQuoteItemsModified() const { return m_model.IsModified(); }
    void SetQuoteItemsModified(bool value);

    // The focused item (also when its comment row is focused), -1 when none.
    int FocusedIndex() const;
    QString SelectedQuoteitem_nr() const;
    void SetSelectedQuoteitem_nr(const QString &key);
    QStringList SelectedQuoteitemKeys() const;
    const TQuoteItemValues *SelectedData() const;

    // ---- reading, posting
    bool Read(const QString &Guid_Nr = QString()) override;
    // Writes the items for the quote (empty: the master quote) joining the
    // caller's open transaction; nothing is cleared yet.
    TKLQuoteItemsPostResult PostQuoteItems(const QString &quote_nr = QString());
    // After the save committed: drops the cancelled rows, clears the mark and
    // re-reads when a row was cancelled.
    void PostingCommitted(const TKLQuoteItemsPostResult &result);

    // Reads one item again (refilled, added or, when gone, removed).
    void AddQuoteItemEntry(const QString &quoteitem_nr, bool clearSelection);
    // Broadcasts of quote items: the list, one item, a removed item, a jump.
    void ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                     const QString &Data, const TKLItemChangedReceiver *SelfControl) override;

    // ---- commands
    bool CheckEnabled(int command, const QString &guid_nr = QString()) const;
    void ExecutePopupmenuCommand(int command, const QString &guid_nr = QString());
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionNewFromCatalog(QString &guid_nr);
    // Without a project key the project picker asks for one.
    bool ExecuteActionNewFromProject(QString &guid_nr, const QString &project_nr = QString());
    bool ExecuteActionDelete(const QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    void DisplayStatus() override;
    void CreateHeader() override;
    void CreateToolbar() override;
    // The column chooser leaves out the price columns without "Preise
    // sichtbar" and the VAT columns in round mode on the total.
    void pmAddHeaderPopupItem(QObject *Sender, int column, TAddPopupItemType &cmd) override;
    // After the stored view: the same columns hidden again, and the list's
    // own settings (date filter, grouping, category grouping).
    bool ReadUserparams(int configid) override;
    bool WriteUserparams(const QString &settingsname, int configid) override;
    // Only item rows and comment rows take the focus.
    bool NodeCanFocus(const TVirtualNode *node) const override;
    // Items are dragged within the list while it may be edited: dropped on
    // an item they go before it, on its lower half after it; on a comment
    // row after its item, on a summary row after the last item.
    bool NodeCanDrag(const TVirtualNode *node) const override;
    bool MoveDroppedNodes(const QStringList &keys, const TVirtualNode *target, bool after) override;
    // The expanded rows and the focused item as their quote, item or group
    // key; restoring expands the rows of the keys (an empty list: the
    // stored "ExpandState").
    void SaveExpansionState(QStringList &list) override;
    void RestoreExpansionState(const QStringList &list) override;
    bool HasFilter() override { return m_model.HasFilter(); }
    // "memItemPosCol_Visible=true" ... for the quote print, one line per column
    // of "Pos.", "Bezeichnung", "Leistungsnr.", "Rabatt%", "Rabatt",
    // "Menge", "Preis", "Betrag", "MwSt.%" and "MwSt."; and the same as one text.
    QStringList GenerateColumnParams() const;
    QString GetPrintColumnSettingsAsString() const;
    // Enters the commands offered on the toolbar (AvailableToolbarCommands)
    // into the toolbar configuration, then the base's initialization.
    void Initialize(int settingsid = 0) override;
    QList<int> AvailableToolbarCommands() const;
    // The insert entries ("Freien Angebotsposten hinzufügen" ... "Seitenumbruch")
    // and the whole popup menu of the focused row, each entry running its command.
    void FillInsertMenu(QMenu *menu);
    void FillPopupMenu(QMenu *menu);
    // "&Keine", "Projekt", "Angebot", "Monat/Jahr" (one checked) and "Kategorie".
    void FillGroupByMenu(QMenu *menu);
    using TqvKLCustomTree::edit;
    bool GetReadOnly() const override;

    // The input dialogs of headings, subtotals, free texts, comments and the
    // duplicate's name: (caption, label, in/out text, multi-line) -> OK.
    // Default: the suite's input dialogs; tests answer in their place.
    std::function<bool(const QString &caption, const QString &label, QString &text, bool multiline)> TextInput;

    // Repaints the summary rows and the rows whose amounts changed.
    void RefreshAmounts();

Q_SIGNALS:
    // The items changed since reading or posting (or the mark was cleared).
    void OnModifiedChanged(bool modified);
    // The sums were recalculated.
    void OnAfterRecalcGroupSum();
    // Items were added from a project: its client, the project, and a
    // proposed subject of the quote (also "Bezeichnung in Angebotsbetreff übernehmen").
    void OnChangeClientInternal(const QString &client_nr);
    void OnChangeProjectInternal(const QString &project_nr);
    void OnChangeQuoteTitle(const QString &quotetitle);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // A number cell opens its number editor at the item's value.
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

private:
    void RebuildNodes(int focusIndex, int focusColumn = qicItemtext);
    TKLQuoteRowRef RowOf(const TVirtualNode *node) const;
    void AfterChange(int focusIndex, bool rebuild = true);
    bool CanEditCell(const TVirtualNode *node, int column) const;
    bool NewCellText(TVirtualNode *node, int column, const QString &text);
    void EditElementText(int index);
    void EditComment(int index);
    void ChooseCatalogItem();
    void OpenEditorLater(int index, int column, bool comment = false);

    TKLQuoteItemModel m_model;
    TKLADConnection *m_adc = nullptr;
    bool m_showConvert = false;
    bool m_envSet = false;
    bool m_closing = false;
    // The next rebuild shows every row expanded (after a read), else the
    // rows the user closed stay closed.
    bool m_expandAll = true;
};

} // namespace kl
