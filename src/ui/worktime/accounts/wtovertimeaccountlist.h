#pragma once
// TqvWTTreeOvertimeaccounts: the live overtime accounts (the running balance
// of one employee for one account type), optionally under one node per
// employee. New, open or edit, cancel, booking hours onto an account and the
// accounting of open month totals; the list follows the work-time broadcast
// of its accounts. The employee dialog hosts it for one employee.
//
// The rules are headless (wtovertimeaccountrules.h); this class wires them
// into the tree.

#include "wtovertimeaccountrules.h"

#include "wtmasterlist.h"

#include <QSet>

#include <functional>
#include <set>

namespace kl {

class TqvWTTreeOvertimeaccounts : public TqvWTMasterList {
    Q_OBJECT
public:
    explicit TqvWTTreeOvertimeaccounts(QWidget *parent = nullptr);

    TWTTreeClass wtTreeClass() const override { return TWTTreeClass::Overtimeaccounts; }
    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;

    // ---- properties
    QString MasterUser_nr() const { return m_masterUser_nr; }
    // Stores a changed value and, with RereadOnMasterChanged, re-reads keeping the selection.
    void SetMasterUser_nr(const QString &value);
    TqvWTTreeOvertimeaccountsGroupBy GroupBy = wtgbotaNone;
    // wtoeotaShowGroupBy shows the grouping and the expand and collapse commands.
    QSet<int> OptionsExt{wtoeotaShowGroupBy};
    QSet<int> ColumnsAvailable() const { return m_columnsAvailable; }
    // A change rebuilds the header.
    void SetColumnsAvailable(const QSet<int> &columns);
    QString FilterUsername;
    QString FilterWorkgroup_Nr;
    // Account nodes listed.
    int Count() const;
    QString SelectedOvertimeaccount_Nr() const;
    void SetSelectedOvertimeaccount_Nr(const QString &guid_nr);
    // Keys of all selected account nodes joined with ";".
    QString SelectedListOvertimeaccount_Nr() const;
    POvertimeaccountRec SelectedData() const { return Rec(FocusedNode()); }
    QString SelectedUser_Nr() const override;
    int SelectedOvertimeaccountsCount() const;
    QString GroupByText() const { return WTOvertimeaccountGroupByText(GroupBy); }
    static POvertimeaccountRec Rec(const TVirtualNode *node);

    // The dialogs and the accounting the commands open; replaceable so that a
    // host or a test can answer in their place.
    std::function<bool(QWidget *owner, const QString &key)> EditOpener;
    std::function<bool(QWidget *owner, QString &key, const QString &user_nr, int accounttype)> NewOpener;
    std::function<bool(QWidget *owner, QString &key, const QString &account_nr)> BookingOpener;
    std::function<bool(QWidget *owner, const QString &user_nr, int choices)> AccountingRunner;

    // ---- reading
    bool Read(const QString &Guid_Nr = QString()) override;
    QString BuildSQL() override;
    QString GetSQLSortOrder() const;
    TWTOvertimeaccountListInput ListInput() const;
    bool MasterKeySet() const override;
    PVirtualNode AddNodeFromQuery(TKLADQuery &query) override;
    // Re-reads one account; an account that is gone loses its node (and an
    // emptied employee node goes with it).
    PVirtualNode AddOvertimeaccountEntry(const QString &guid_nr, bool ReSort, bool ClearSel, bool SelectItem);
    POvertimeaccountRec FindByNr(const QString &guid_nr) const;
    bool DeleteNodeByNr(const QString &guid_nr) override;
    bool HasFilter() override;
    void SortRows() override;
    void SaveExpansionState(QStringList &list) override;
    void RestoreExpansionState(const QStringList &list) override;
    // The hint of an account: its latest live bookings.
    QString AccountHint(const TOvertimeaccountRec &rec) const;

    // ---- deleting
    bool DeleteByNrInDB(const QString &guid_nr) override;
    bool DeleteByNr(const QString &guid_nr, bool ask);
    bool DeleteSelected(bool ask);

    // ---- commands
    TWTOvertimeaccountCommandState CommandState(const QString &guid_nr = QString()) const;
    void ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result, const QString &data) override;
    bool CheckEnabled(int command, const QString &guid_nr = QString()) const override;
    bool CheckVisible(int command, const QString &guid_nr = QString()) const override;
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionDelete(const QString &guid_nr) override;
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;
    // The printed list "Überstundenkonten": the shown columns of every
    // account (the selected ones when several are), under its employee while
    // the list groups, the hours summed.
    bool Print(const QString &guid_nr, bool Preview) override;
    TKLTreeListReport PrintList() const;
    // The Excel export of the accounts a print covers (the export options
    // first), the columns the list shows; the written file is opened. False
    // when cancelled or nothing was written.
    bool ExportToExcel();
    // "Aufbuchen": a new booking on the key's account.
    bool AddOvertime(const QString &guid_nr);
    // "Abrechnen": the open month totals of the master employee (else the
    // key's account's employee) accounted.
    bool AccountOpenTimes(const QString &guid_nr);

    // ---- TqvWTMasterList
    QString FocusedKey() const override { return SelectedOvertimeaccount_Nr(); }
    void SelectKey(const QString &guid_nr) override { SetSelectedOvertimeaccount_Nr(guid_nr); }
    PVirtualNode AddEntryOfKey(const QString &guid_nr, bool ReSort, bool ClearSel, bool SelectItem) override
    {
        return AddOvertimeaccountEntry(guid_nr, ReSort, ClearSel, SelectItem);
    }
    TKLItemType ListItemType() const override { return klitOvertimeaccount; }
    int PrintCommand() const override { return pmcotaPrint; }
    int LastCommand() const override { return pmcotaGroupByUser; }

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
    // Declared for hosts; the account list has no date filter.
    void OnFilterDateChanged();

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void ApplyNodeTexts(PVirtualNode node);
    void FillGroupByMenu(QMenu *menu, QAction *parent);
    // The account node of the key (group nodes are never found).
    PVirtualNode FindAccountNode(const QString &guid_nr) const;
    PVirtualNode FindGroupNode(const QString &groupby) const;

    QString m_masterUser_nr;
    QSet<int> m_columnsAvailable;
    // during one read: the group the rows go under
    QString m_readGroupKey;
    PVirtualNode m_readGroupNode = nullptr;
    // the query positions of the columns, taken from its first row
    const TKLADQuery *m_readQuery = nullptr;
    int m_col[7] = {};
};

} // namespace kl
