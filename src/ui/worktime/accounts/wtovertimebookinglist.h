#pragma once
// TqvWTTreeOvertimes: the live bookings of overtime accounts (the hours the
// month closing credits and the manual corrections), grouped by year or by
// employee with the sum of every group and of the whole list in the totals
// row "Gesamt:", filtered by a period of the begin day. New, open or edit
// and cancel, which undoes the month closing the booking came from and
// recomputes its account. The overtime-account dialog hosts it for one
// account.
//
// The rules are headless (wtovertimebookingrules.h); this class wires them
// into the tree.

#include "wtovertimebookingrules.h"

#include "wtmasterlist.h"

#include <QSet>

#include <functional>

namespace kl {

class TqvWTTreeOvertimes : public TqvWTMasterList {
    Q_OBJECT
public:
    explicit TqvWTTreeOvertimes(QWidget *parent = nullptr);

    TWTTreeClass wtTreeClass() const override { return TWTTreeClass::Overtimes; }
    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;

    // ---- properties
    QString MasterUser_nr() const { return m_masterUser_nr; }
    // Both writers store a changed value and, with RereadOnMasterChanged,
    // re-read keeping the selection.
    void SetMasterUser_nr(const QString &value);
    QString MasterOvertimeaccount_Nr() const { return m_masterAccount_nr; }
    void SetMasterOvertimeaccount_Nr(const QString &value);
    TqvWTTreeOvertimesGroupBy GroupBy = wtgbotNone;
    // wtoeotShowGroupBy: grouping, expand and collapse; wtoeotShowDateFilter: the date filter.
    QSet<int> OptionsExt{wtoeotShowGroupBy};
    QSet<int> ColumnsAvailable() const { return m_columnsAvailable; }
    // A change rebuilds the header. Empty by default: the host chooses.
    void SetColumnsAvailable(const QSet<int> &columns);
    TqvKLTreeFilterDate FilterDate() const { return m_filterDate; }
    // Stores a changed value and its range.
    void SetFilterDate(TqvKLTreeFilterDate value);
    TDateTime FilterDateFrom, FilterDateTill;
    QString FilterDateText() const;
    QString FilterComment;
    QString FilterUsername;
    QString FilterWorkgroup_Nr;
    // Booking nodes listed.
    int Count() const;
    QString SelectedOvertime_Nr() const;
    void SetSelectedOvertime_Nr(const QString &guid_nr);
    QString SelectedListOvertime_Nr() const;
    POvertimeRec SelectedData() const { return Rec(FocusedNode()); }
    QString SelectedUser_Nr() const override;
    int SelectedOvertimesCount() const;
    QString GroupByText() const { return WTOvertimeGroupByText(GroupBy); }
    static POvertimeRec Rec(const TVirtualNode *node);
    // The totals row, nullptr when there is none.
    PVirtualNode FooterNode() const;

    // The dialogs the actions open; replaceable so that a host or a test can
    // answer in their place. A true answer re-reads the list.
    std::function<bool(QWidget *owner, const QString &key)> EditOpener;
    std::function<bool(QWidget *owner, QString &key, const QString &account_nr)> NewOpener;

    // ---- reading
    bool Read(const QString &Guid_Nr = QString()) override;
    QString BuildSQL() override;
    QString GetSQLSortOrder() const;
    TWTOvertimeListInput ListInput();
    bool MasterKeySet() const override;
    PVirtualNode AddNodeFromQuery(TKLADQuery &query) override;
    // The rows are sorted by their values (SortRows) within the read.
    bool SortReadRows(int column, Qt::SortOrder order) override;
    // Re-reads one booking (a booking that is gone loses its node, an
    // emptied group goes with it); the sums follow, a totals row is not made.
    PVirtualNode AddOvertimeEntry(const QString &guid_nr, bool ReSort, bool ClearSel, bool SelectItem);
    POvertimeRec FindByNr(const QString &guid_nr) const;
    bool DeleteNodeByNr(const QString &guid_nr) override;
    bool HasFilter() override;
    void SortRows() override;
    // By the column and direction given.
    void SortRows(int column, Qt::SortOrder order);
    // The group and list sums over the tree, then OnOnAfterRecalcGroupSum.
    void RecalcGroupSum();
    void SaveExpansionState(QStringList &list) override;
    void RestoreExpansionState(const QStringList &list) override;

    // ---- deleting
    // CancelOvertime, which undoes the month closing the booking came from
    // and recomputes the account; then the broadcasts.
    bool DeleteByNrInDB(const QString &guid_nr) override;
    bool DeleteByNr(const QString &guid_nr, bool ask);
    bool DeleteSelected(bool ask);

    // ---- commands
    TWTOvertimeCommandState CommandState(const QString &guid_nr = QString()) const;
    void ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result, const QString &data) override;
    bool CheckEnabled(int command, const QString &guid_nr = QString()) const override;
    bool CheckVisible(int command, const QString &guid_nr = QString()) const override;
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionDelete(const QString &guid_nr) override;
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;
    // The printed list "Überstundeneinträge": the shown columns of every
    // booking (the selected ones when several are), under its year or
    // employee while the list groups, the hours summed, the filter period in
    // the header.
    bool Print(const QString &guid_nr, bool Preview) override;
    TKLTreeListReport PrintList() const;
    // The Excel export of the bookings a print covers (the export options
    // first), the columns the list shows; the written file is opened. False
    // when cancelled or nothing was written.
    bool ExportToExcel();
    // The account a new booking goes to: the master account, else the
    // focused booking's; empty when there is neither.
    QString NewBookingAccount() const;

    // ---- TqvWTMasterList
    QString FocusedKey() const override { return SelectedOvertime_Nr(); }
    void SelectKey(const QString &guid_nr) override { SetSelectedOvertime_Nr(guid_nr); }
    PVirtualNode AddEntryOfKey(const QString &guid_nr, bool ReSort, bool ClearSel, bool SelectItem) override
    {
        return AddOvertimeEntry(guid_nr, ReSort, ClearSel, SelectItem);
    }
    TKLItemType ListItemType() const override { return klitOvertime; }
    int PrintCommand() const override { return pmcotPrint; }
    int LastCommand() const override { return pmcotGroupByYear; }

    // ---- overrides of the tree
    void Initialize(int settingsid = 0) override;
    void CreateHeader() override;
    void CreateToolbar() override;
    void ClearMenu(QMenu *menu) override;
    void PopupmenuPopup(QObject *Sender) override;
    void pmAddHeaderPopupItem(QObject *Sender, int column, TAddPopupItemType &cmd) override;
    void DisplayStatus() override;
    void HeaderClick(int column) override;
    bool ReadUserparams(int configid) override;
    bool WriteUserparams(const QString &settingsname, int configid) override;

Q_SIGNALS:
    void OnFilterDateChanged();
    void OnOnAfterRecalcGroupSum();

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void ApplyNodeTexts(PVirtualNode node);
    QStringList NodeTexts(const TOvertimeRec &rec);
    void FillGroupByMenu(QMenu *menu, QAction *parent);
    void FillFilterDateMenu(QMenu *menu, QAction *parent);
    PVirtualNode FindBookingNode(const QString &guid_nr) const;
    PVirtualNode FindGroupNode(const QString &groupby) const;
    void AddFooterNode();

    QString m_masterUser_nr;
    QString m_masterAccount_nr;
    QSet<int> m_columnsAvailable;
    TqvKLTreeFilterDate m_filterDate = klfdDateAll;
    // during one read: the group the rows go under, the first visible column
    QString m_readGroupKey;
    PVirtualNode m_readGroupNode = nullptr;
    int m_readFirstColumn = 0;
    TWTOvertimeDateTexts m_dateTexts;
    int m_widthGrouped = -1;   // the grouping the period column's width was set for
    const TKLADQuery *m_readQuery = nullptr;
    int m_col[11] = {};
};

} // namespace kl
