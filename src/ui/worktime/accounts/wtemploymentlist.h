#pragma once
// TqvWTTreeEmployments: the employments, the periods in which an employee
// works under a week model and a holiday calendar, flat or grouped by
// employee, department, site or main workgroup. The employee dialog hosts it
// for its employee (MasterUser_nr); with DisplayDataWithoutMaster it lists
// every employment the user may see. New and edit open the employment
// dialog, delete cancels employments (DeleteEmployment asks about the active
// one and the accounts), "Beschäftigung abschließen" gives the focused one an
// end date, "Beschäftigung kopieren" copies it to employees without
// employment, and the list prints as a list report. What it decides without
// the window is in wtemploymentlistrules.h.

#include "wtemploymentlistrules.h"
#include "wtmasterlist.h"

#include "dateranges.h"
#include "kl_listreport.h"

#include <functional>

namespace kl {

class TqvWTTreeEmployments : public TqvWTEmployeeRecordList {
    Q_OBJECT
public:
    explicit TqvWTTreeEmployments(QWidget *parent = nullptr);

    TWTTreeClass wtTreeClass() const override { return TWTTreeClass::Employments; }
    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;

    // ---- properties (the master, the name and the date filter: the base's)
    // The first master key that is a set GUID; empty for none.
    QString MasterUser() const;
    int OptionsExt = kWTEmploymentDefaultOptions;
    // Bit n: column n is made by the header (all ten by default); a change
    // makes the header again.
    unsigned ColumnsAvailable() const { return fColumnsAvailable; }
    void SetColumnsAvailable(unsigned columns);
    TqvWTTreeEmploymentsGroupBy GroupBy = wtgbemDepartment;
    QString FilterPosition;
    QString FilterUser_Nr;
    QString FilterWorkgroup_Nr;
    QString GroupByText() const { return WTEmploymentGroupByText(GroupBy); }

    QString SelectedEmployment_Nr() const;
    // Focuses and selects the employment's row, then OnSelectionChanged.
    void SetSelectedEmployment_Nr(const QString &key);
    QString SelectedUser_Nr() const override;
    // The selected employment keys joined by ";" in tree order.
    QString SelectedListEmployment_Nr() const;
    int SelectedEmploymentsCount() const;
    // Employment rows in the list.
    int Count() const;
    PEmploymentRec SelectedData() const;

    // The record of a node (nullptr for none).
    static PEmploymentRec Rec(const TVirtualNode *node);

    // The dialogs and questions the list opens; defaults: the employment
    // dialog, the employee picker and the date input dialog. A host or a test
    // answers in their place.
    std::function<bool(QWidget *owner, QString &key, const QString &user_nr)> NewOpener;
    std::function<bool(QWidget *owner, const QString &key)> EditOpener;
    // The employees a copy goes to (";"-joined into `users`); false for cancel.
    std::function<bool(QWidget *owner, const QString &filter, QString &users)> CopyTargetPicker;
    // The end date of "Beschäftigung abschließen" (today in, the entry out).
    std::function<bool(QWidget *owner, TDateTime &date)> CloseDateInput;

    // ---- reading
    bool Read(const QString &Guid_Nr = QString()) override;
    bool MasterKeySet() const override;
    QString BuildSQL() override;
    // The statement of the list, or of the one employment of the key.
    TWTEmploymentSQL ListSQL(const QString &employment_nr = QString()) const;
    QString GetSQLSortOrder() const;
    TWTEmploymentFilter Filter() const;
    PVirtualNode AddNodeFromQuery(TKLADQuery &query) override;
    // Re-reads one employment; one that is gone loses its row.
    PVirtualNode AddEmploymentEntry(const QString &guid_nr, bool ReSort, bool ClearSel, bool SelectItem);
    PEmploymentRec FindByNr(const QString &guid_nr) const;
    PVirtualNode FindEmploymentNode(const QString &guid_nr) const;
    // A position filter, a date range or a date filter other than all.
    bool HasFilter() override;
    void SaveExpansionState(QStringList &list) override;
    void RestoreExpansionState(const QStringList &list) override;
    void SortRows() override;
    // The read's rows by their values (instead of the texts of the sort column).
    bool SortReadRows(int column, Qt::SortOrder order) override;
    void HeaderClick(int column) override;

    // ---- deleting
    bool DeleteByNr(const QString &guid_nr, bool ask);
    bool DeleteSelected(bool ask);

    // ---- commands
    TWTEmploymentCommandState CommandState(const QString &guid_nr = QString()) const;
    void ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result, const QString &data) override;
    bool CheckEnabled(int command, const QString &guid_nr = QString()) const override;
    bool CheckVisible(int command, const QString &guid_nr = QString()) const override;
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionDelete(const QString &guid_nr) override;
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;
    // "Beschäftigung abschließen" for the employment of the key: the date asked,
    // then CloseEmployment (edit right of the moment); true when it was closed.
    bool ExecuteCloseEmployment(const QString &guid_nr);
    // "Beschäftigung kopieren": the employees chosen, the question, then a
    // copy with open dates for each (create right of the moment, asked again
    // before each); the number of copies written.
    int ExecuteCopyEmployment(const QString &guid_nr);
    // The list report of the listed employments (only the selected ones when
    // several are selected): the visible columns in header order, under their
    // group while grouped.
    TKLTreeListReport PrintList() const;
    bool Print(const QString &guid_nr, bool Preview) override;

    // ---- the master list's hooks
    QString FocusedKey() const override { return SelectedEmployment_Nr(); }
    void SelectKey(const QString &guid_nr) override { SetSelectedEmployment_Nr(guid_nr); }
    bool DeleteNodeByNr(const QString &guid_nr) override;
    PVirtualNode AddEntryOfKey(const QString &guid_nr, bool ReSort, bool ClearSel, bool SelectItem) override
    {
        return AddEmploymentEntry(guid_nr, ReSort, ClearSel, SelectItem);
    }
    TKLItemType ListItemType() const override { return klitEmployment; }
    int PrintCommand() const override { return pmcemPrint; }
    int LastCommand() const override { return pmcemGroupByMainworkgroup; }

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
    // The vacation left and the overtime balance of each employment row.
    void ComputeExtras();

    unsigned fColumnsAvailable = kWTEmploymentAllColumns;
};

} // namespace kl
