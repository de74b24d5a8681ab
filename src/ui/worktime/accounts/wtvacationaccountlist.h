#pragma once
// TqvWTTreeVacationaccounts: the vacation accounts, one per employee and
// year, kept in days or hours, flat or grouped by employee. The employee
// dialog hosts it for its employee (MasterUser_nr); with
// DisplayDataWithoutMaster it lists every account the user may see. New and
// edit open the vacation-account dialog, delete cancels accounts (asking
// again for one with recorded vacation), "Urlaub eintragen" opens the absence
// dialog for a new vacation block, the year change closes an account's year
// and opens (or refreshes) the next one, and the list prints as a list
// report. What it decides without the window is in wtvacationaccountrules.h.

#include "wtvacationaccountrules.h"
#include "wtmasterlist.h"

#include "kl_listreport.h"

#include <functional>

namespace kl {

// The absence dialog for a new absence block of the employee with the type
// and no dates (the key of the new block into `key`); true when it was saved.
// Unset until the absence dialog is installed: "Urlaub eintragen" then opens
// nothing.
using TWTNewAbsenceOpener =
    std::function<bool(QWidget *owner, QString &key, const QString &user_nr, const QString &absencetype_nr)>;
TWTNewAbsenceOpener &WTNewAbsenceOpener();

class TqvWTTreeVacationaccounts : public TqvWTMasterList {
    Q_OBJECT
public:
    explicit TqvWTTreeVacationaccounts(QWidget *parent = nullptr);

    TWTTreeClass wtTreeClass() const override { return TWTTreeClass::Vacationaccounts; }
    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;

    // ---- properties
    // One employee key or several joined by ";" (the focused row's first).
    QString MasterUser_nr() const { return fMasterUser_nr; }
    // A different value is stored and, with RereadOnMasterChanged, re-read.
    void SetMasterUser_nr(const QString &value);
    // The first master key that is a set GUID (the employee the year change,
    // a new account and "Urlaub eintragen" are for); empty for none.
    QString MasterUser() const { return WTVacationAccountMasterUser(fMasterUser_nr); }
    // Flags of TqvWTTreeVacationaccountsOptionExt.
    int OptionsExt = wtoevaShowGroupBy;
    // Bit n: column n may be shown (the column chooser lists only those).
    unsigned ColumnsAvailable = kWTVacationAccountDefaultColumns;
    TqvWTTreeVacationaccountsGroupBy GroupBy = wtgbvaNone;
    QString FilterUsername;
    QString FilterWorkgroup_Nr;

    QString SelectedVacationaccount_Nr() const;
    // Focuses and selects the account's row; OnSelectionChanged unless NoEvents.
    void SetSelectedVacationaccount_Nr(const QString &key);
    QString SelectedUser_Nr() const override;
    // The selected account keys joined by ";" in tree order.
    QString SelectedListVacationaccount_Nr() const;
    int SelectedVacationaccountsCount() const;
    PVacationaccountRec SelectedData() const;
    int CountByNodeType(TWTVacationAccountNodeType type) const;
    QString GroupByText() const { return WTVacationAccountGroupByText(GroupBy); }

    // The record of a node (nullptr for none).
    static PVacationaccountRec Rec(const TVirtualNode *node);

    // The dialogs the list opens; default: the vacation-account dialog and
    // WTNewAbsenceOpener(). A host or a test answers in their place.
    std::function<bool(QWidget *owner, QString &key, const QString &user_nr, int year, int accounttype,
                       double entitlement, double daysleft, double dayslastyear)>
        NewOpener;
    std::function<bool(QWidget *owner, const QString &key)> EditOpener;
    TWTNewAbsenceOpener VacationEntryOpener;

    // ---- reading
    bool Read(const QString &Guid_Nr = QString()) override;
    bool MasterKeySet() const override;
    QString BuildSQL() override;
    // The statement of the list, or of the one account of the key.
    TWTVacationAccountSQL ListSQL(const QString &account_nr = QString()) const;
    QString GetSQLSortOrder() const;
    // The filter and reader the statement is built for.
    TWTVacationAccountFilter Filter() const;
    PVirtualNode AddNodeFromQuery(TKLADQuery &query) override;
    // Re-reads one account; an account that is gone loses its row.
    PVirtualNode AddVacationaccountEntry(const QString &guid_nr, bool ReSort, bool ClearSel, bool SelectItem);
    PVacationaccountRec FindByNr(const QString &guid_nr) const;
    PVirtualNode FindAccountNode(const QString &guid_nr) const;
    PVacationaccountRec FindByUserNrAndYear(const QString &user_nr, int year) const;
    // True when a valid master employee is set.
    bool HasFilter() override;
    void SaveExpansionState(QStringList &list) override;
    void RestoreExpansionState(const QStringList &list) override;
    // By name for column 0; every other column keeps the query's order.
    void SortRows() override;
    void HeaderClick(int column) override;

    // ---- deleting
    bool DeleteByNrInDB(const QString &guid_nr) override;
    bool DeleteByNr(const QString &guid_nr, bool ask);
    bool DeleteSelected(bool ask);

    // ---- commands
    TWTVacationAccountCommandState CommandState(const QString &guid_nr = QString()) const;
    void ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result, const QString &data) override;
    bool CheckEnabled(int command, const QString &guid_nr = QString()) const override;
    bool CheckVisible(int command, const QString &guid_nr = QString()) const override;
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionDelete(const QString &guid_nr) override;
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;
    // The list report of the listed accounts (only the selected ones when
    // several are selected): the visible columns in header order, the rows in
    // list order, under their employee while the list is grouped.
    TKLTreeListReport PrintList() const;
    bool Print(const QString &guid_nr, bool Preview) override;
    // "Urlaub eintragen" for the focused account's employee (else the master's).
    bool ExecuteVacationAdd();
    // The year change from the account of the key (commands 9) or from last
    // year (command 10, empty key); the key of the opened account.
    QString ExecuteYearChange(const QString &guid_nr, bool fromFocusedAccount);

    // ---- the master list's hooks
    QString FocusedKey() const override { return SelectedVacationaccount_Nr(); }
    void SelectKey(const QString &guid_nr) override { SetSelectedVacationaccount_Nr(guid_nr); }
    bool DeleteNodeByNr(const QString &guid_nr) override;
    PVirtualNode AddEntryOfKey(const QString &guid_nr, bool ReSort, bool ClearSel, bool SelectItem) override
    {
        return AddVacationaccountEntry(guid_nr, ReSort, ClearSel, SelectItem);
    }
    TKLItemType ListItemType() const override { return klitVacationaccount; }
    int PrintCommand() const override { return pmcvaPrint; }
    int LastCommand() const override { return pmcvaGroupByUser; }

    // ---- overrides of the tree
    void Initialize(int settingsid = 0) override;
    void CreateHeader() override;
    void CreateToolbar() override;
    void ClearMenu(QMenu *menu) override;
    void PopupmenuPopup(QObject *Sender) override;
    void pmAddHeaderPopupItem(QObject *Sender, int column, TAddPopupItemType &cmd) override;
    void DisplayStatus() override;
    bool ReadUserparams(int configid) override;
    bool WriteUserparams(const QString &settingsname, int configid) override;
    void SelectKeyAfterRead(const QString &guid_nr) override;

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void FillGroupByMenu(QMenu *menu, QAction *parent);
    PVirtualNode FillRecord(TKLADQuery &query, bool singleEntry);
    PVirtualNode GroupNodeOf(const QString &groupKey) const;
    // The employee the commands 8 to 10 act for: the focused account's, else the master's.
    QString CommandUser() const;

    QString fMasterUser_nr;
};

} // namespace kl
