#pragma once
// TqvWTTreeStampcards: the flat list of the live stamp cards (the RFID cards
// of the time-clock terminals). Cards are added as "Neu", numbered, named,
// described and switched active in their cells, cancelled from the list, and
// a whole card list is imported from a CSV file, which also gives employees
// their card numbers.
//
// The rules are headless (wtstampcardrules.h, the import in wtcardimport.h);
// this class wires them into the tree.

#include "wtstampcardrules.h"
#include "wtmasterlist.h"

#include "treerecords_worktime.h"

#include <QSet>

#include <functional>
#include <set>

namespace kl {

using TqvWTTreeStampcardsColumns = QSet<int>;
using TqvWTTreeStampcardsOptionsExt = QSet<int>;

class TqvWTTreeStampcards : public TqvWTMasterList {
    Q_OBJECT
public:
    explicit TqvWTTreeStampcards(QWidget *parent = nullptr);

    TWTTreeClass wtTreeClass() const override { return TWTTreeClass::Stampcards; }
    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;

    // ---- properties
    // The columns shown (by TqvWTTreeStampcardsColumn); the first five by
    // default. A change rebuilds the header.
    TqvWTTreeStampcardsColumns ColumnsAvailable() const { return m_columnsAvailable; }
    void SetColumnsAvailable(const TqvWTTreeStampcardsColumns &columns);
    TqvWTTreeStampcardsOptionsExt OptionsExt;
    // The search text in the card names; stored only, the caller re-reads.
    QString FilterText;
    bool HasFilter() override { return !FilterText.isEmpty() || m_filterStatus != klfsscAll; }
    TqvWTTreeStampcardsFilterStatus FilterStatus() const { return m_filterStatus; }
    // Stores the status filter and fires OnFilterStatusChanged; the caller re-reads.
    void SetFilterStatus(TqvWTTreeStampcardsFilterStatus status);
    // The commands the toolbar offers (set by Initialize).
    std::set<int> AvailableToolbarCommands;
    // Cards listed.
    int Count() const;
    QString Selectedstampcard_nr() const;
    void SetSelectedstampcard_nr(const QString &guid_nr);
    // Keys of all selected cards joined with ";".
    QString SelectedListstampcard_nr() const;
    PStampcardRec SelectedData() const { return Rec(FocusedNode()); }
    // The record of a node, nullptr for none.
    static PStampcardRec Rec(const TVirtualNode *node);

    // The file chooser of the import, preset with the proposed file; true
    // with the chosen file. A host or a test may answer in its place.
    std::function<bool(QWidget *owner, QString &fileName)> FileOpener;

    // ---- reading
    bool Read(const QString &Guid_Nr = QString()) override;
    QString BuildSQL() override;
    QString GetSQLSortOrder() const;
    PVirtualNode AddNodeFromQuery(TKLADQuery &query) override;
    // Re-reads one card; a card that is gone loses its node.
    PVirtualNode AddStampcardEntry(const QString &guid_nr, bool ReSort, bool ClearSel, bool SelectItem);
    PStampcardRec FindByNr(const QString &guid_nr) const;
    bool DeleteNodeByNr(const QString &guid_nr) override;
    // Sorts the cards by the header's sort column.
    void SortRows() override;

    // ---- editing in place
    using TqvWTMasterList::edit;
    // Whether the cell of the node opens an editor now (the rights asked now).
    bool CanEditCell(const TVirtualNode *node, int column) const;
    // Takes the typed text of a cell: refused (input message, the editor opens
    // again), unchanged, or stored and written.
    void NewCellText(PVirtualNode node, int column, const QString &text);

    // ---- deleting
    bool DeleteByNrInDB(const QString &guid_nr) override;
    bool DeleteByNr(const QString &guid_nr, bool ask);
    bool DeleteSelected(bool ask);

    // ---- the card import: file, question, import with its summary, re-read.
    // True when the import ran.
    bool ImportCSV();

    // ---- commands
    TWTStampcardCommandState CommandState(const QString &guid_nr = QString()) const;
    void ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result, const QString &data) override;
    bool CheckEnabled(int command, const QString &guid_nr = QString()) const override;
    bool CheckVisible(int command, const QString &guid_nr = QString()) const override;
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionDelete(const QString &guid_nr) override;
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;
    // The printed list "Stempelkarten": the shown columns but the card ID.
    bool Print(const QString &guid_nr, bool Preview) override;

    // ---- TqvWTMasterList
    QString FocusedKey() const override { return Selectedstampcard_nr(); }
    void SelectKey(const QString &guid_nr) override { SetSelectedstampcard_nr(guid_nr); }
    PVirtualNode AddEntryOfKey(const QString &guid_nr, bool ReSort, bool ClearSel, bool SelectItem) override
    {
        return AddStampcardEntry(guid_nr, ReSort, ClearSel, SelectItem);
    }
    // The cards have no broadcast of their own: ItemChanged ignores every one.
    TKLItemType ListItemType() const override { return klitStatus; }
    void ItemChanged(TKLItemType, TKLItemChangedState &, const QString &, const QString &,
                     const TKLItemChangedReceiver *) override
    {
    }
    int PrintCommand() const override { return pmcscPrint; }
    int LastCommand() const override { return pmcscFilterStatusInactiveOnly; }

    // ---- overrides of the tree
    void Initialize(int settingsid = 0) override;
    void CreateHeader() override;
    void CreateToolbar() override;
    void PopupmenuPopup(QObject *Sender) override;
    void pmAddHeaderPopupItem(QObject *Sender, int column, TAddPopupItemType &cmd) override;
    void DisplayStatus() override;
    void HeaderClick(int column) override;
    bool ReadUserparams(int configid) override;
    bool WriteUserparams(const QString &settingsname, int configid) override;

Q_SIGNALS:
    void OnFilterStatusChanged();
    // After every recount (a flat list has no group totals).
    void OnOnAfterRecalcGroupSum();

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void SetupCellEditing();
    void ApplyNodeTexts(PVirtualNode node);
    void FillStatusMenu(QMenu *menu, QAction *parent);

    TqvWTTreeStampcardsColumns m_columnsAvailable;
    TqvWTTreeStampcardsFilterStatus m_filterStatus = klfsscAll;
};

} // namespace kl
