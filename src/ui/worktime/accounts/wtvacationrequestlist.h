#pragma once
// TqvWTTreeVacationRequests: the vacation requests ("Urlaubsanträge") of one
// employee, of several (the master key list) or of everyone the signed-in
// user may see, one row per live request, flat or grouped by employee,
// department, site, main workgroup or state. New and edit open the request
// dialog (wtvacationrequestedit.h); delete cancels the selected requests that
// are not approved; the five workflow commands (check, approve, reject, ask
// back, retract) ask first and run the workflow steps of wtvacationrequests.h
// as the shared offer (wtvacationrequeststates.h) allows; the list prints
// through the list report.
//
// Hosting the list: the employee dialog's page "Urlaubsanträge" sets, before
// each read (OnBeforeRead), SetMasterUser_nr(the employee's key), and once
// after construction SetTreeGUID, SetObjectname, SetOptionsExt({}) (no
// grouping, no date filter) and SetColumnsAvailable (all but approver and
// check date); then Initialize and Read. The rules behind it are headless
// (wtvacationrequestlistrules.h).

#include "wtvacationrequestlistrules.h"
#include "wtmasterlist.h"

#include "dateranges.h"

#include <QHash>

#include <functional>
#include <vector>

namespace kl {

struct TKLReportOptions;
struct TKLPrintOptions;

class TqvWTTreeVacationRequests : public TqvWTEmployeeRecordList {
    Q_OBJECT
public:
    explicit TqvWTTreeVacationRequests(QWidget *parent = nullptr);

    TWTTreeClass wtTreeClass() const override { return TWTTreeClass::VacationRequests; }
    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;

    // The record of a node (nullptr for none).
    static PVacationrequestRec Rec(const TVirtualNode *node);

    // ---- properties (the master, the name and the date filter: the base's)
    QString MasterWorkgroup_Nr;
    TqvKLTreeIgnoreMaster IgnoreMaster;
    TqvWTTreeVacationRequestsGroupBy GroupBy() const { return fGroupBy; }
    void SetGroupBy(TqvWTTreeVacationRequestsGroupBy value) { fGroupBy = value; }
    QString GroupByText() const { return WTVacationRequestGroupByText(fGroupBy); }
    TqvWTTreeVacationRequestsOptionsExt OptionsExt() const { return fOptionsExt; }
    void SetOptionsExt(const TqvWTTreeVacationRequestsOptionsExt &value) { fOptionsExt = value; }
    TqvWTTreeVacationRequestsColumns ColumnsAvailable() const { return fColumnsAvailable; }
    // A different set is stored and the header rebuilt.
    void SetColumnsAvailable(const TqvWTTreeVacationRequestsColumns &value);

    // ---- rows
    // Request rows (group rows have no request key).
    int Count() const;
    PVacationrequestRec SelectedData() const;
    QString SelectedVacationRequest_Nr() const;
    // Focuses and selects the request's row when it shows and is not focused
    // yet; then OnSelectionChanged and the status.
    void SetSelectedVacationRequest_Nr(const QString &key);
    // The keys of all selected request rows in tree order, joined by ";".
    QString SelectedListVacationRequest_Nr() const;
    QString SelectedUser_Nr() const override;
    // "<employee> vom <begin>-<end>" of the focused request.
    QString SelectedObjecttext() const;
    int SelectedVacationrequestsCount() const;
    PVacationrequestRec FindByNr(const QString &vacationrequest_nr) const;
    PVirtualNode FindRequestNode(const QString &vacationrequest_nr) const;

    // ---- reading
    bool Read(const QString &Guid_Nr = QString()) override;
    bool MasterKeySet() const override { return WTVacationRequestMasterSet(fMasterUser_nr); }
    QString BuildSQL() override;
    // The statement of the read, or of the one request of the key.
    TWTVacationRequestListSQL BuildListSQL(const QString &vacationrequest_nr = QString()) const;
    QString GetSQLSortOrder() const;
    PVirtualNode AddNodeFromQuery(TKLADQuery &query) override;
    // Re-reads one request: adds or updates (or moves) its row, removes it
    // when the read no longer returns it.
    PVirtualNode AddVacationRequestEntry(const QString &vacationrequest_nr, bool ReSort, bool SelectItem,
                                         bool ClearSel);
    bool HasFilter() override;
    void SortRows() override;
    // By the column's values; rows of equal values keep the order they were read in.
    void SortRows(int column, Qt::SortOrder order);
    bool SortReadRows(int column, Qt::SortOrder order) override;
    void HeaderClick(int column) override;
    void SaveExpansionState(QStringList &list) override;
    void RestoreExpansionState(const QStringList &list) override;
    void SelectKeyAfterRead(const QString &guid_nr) override;
    void DoBeforeOpenSQL() override;

    // ---- deleting
    bool DeleteByNrInDB(const QString &guid_nr) override;
    bool DeleteNodeByNr(const QString &guid_nr) override;
    // Cancels the selected requests that are not approved (the key's when
    // none is selected), with the question first when `ask`.
    bool DeleteByNr(const QString &vacationrequest_nr, bool ask);
    bool DeleteSelected(bool ask);

    // ---- the workflow commands (the key's request, else the focused one)
    // Asks (question or reason), runs the step; true when it ran. The list is
    // re-read at the key then.
    bool ExecuteWorkflowCommand(int command, const QString &vacationrequest_nr);

    // ---- printing
    // The request rows a print covers, in list order, each with its group's caption.
    std::vector<TVacationrequestRec> PrintRecords() const;
    bool Print(const QString &guid_nr, bool Preview) override;
    // The Excel export of the rows a print covers (the options dialog first);
    // the written file is opened. False when cancelled or nothing was written.
    bool ExportToExcel();

    // The dialogs the list opens (default: the request dialog, the vacation
    // account dialog and the employee dialog); a host or a test may answer in
    // their place.
    std::function<bool(QWidget *owner, QString &key, const QString &user_nr)> NewOpener;
    std::function<bool(QWidget *owner, const QString &vacationrequest_nr)> EditOpener;
    std::function<bool(QWidget *owner, const QString &vacationaccount_nr)> VacationAccountOpener;

    // ---- commands
    TWTVacationRequestListCommandState CommandState(const QString &guid_nr = QString()) const;
    void ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result, const QString &data) override;
    bool CheckEnabled(int command, const QString &guid_nr = QString()) const override;
    bool CheckVisible(int command, const QString &guid_nr = QString()) const override;
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionDelete(const QString &guid_nr) override;
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;

    // ---- the master list's hooks
    QString FocusedKey() const override { return SelectedVacationRequest_Nr(); }
    void SelectKey(const QString &guid_nr) override { SetSelectedVacationRequest_Nr(guid_nr); }
    PVirtualNode AddEntryOfKey(const QString &guid_nr, bool ReSort, bool ClearSel, bool SelectItem) override
    {
        return AddVacationRequestEntry(guid_nr, ReSort, SelectItem, ClearSel);
    }
    TKLItemType ListItemType() const override { return klitVacationRequest; }
    int PrintCommand() const override { return pmcvrPrint; }
    int LastCommand() const override { return pmcvrGroupByApprovementstate; }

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

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TWTVacationRequestListFilter Filter() const;
    void FillGroupByMenu(QMenu *menu, QAction *parent);
    PVirtualNode FillRow(TKLADQuery &query, bool reAdd);
    // What a read looks up anew: the settings of the approval, no names yet.
    void ResetReadCache();
    // The group row of a request (made when missing).
    PVirtualNode GroupRowFor(const TVacationrequestRec &rec, const QString &workgroup_nr, bool reAdd);
    // The name of a user key, looked up once per read.
    const QString &NameOf(const QString &user_nr);
    void OpenVacationAccount();
    void AddReminder();

    TqvWTTreeVacationRequestsOptionsExt fOptionsExt{wtoevrShowGroupBy};
    TqvWTTreeVacationRequestsColumns fColumnsAvailable = WTVacationRequestDefaultColumns();
    TqvWTTreeVacationRequestsGroupBy fGroupBy = wtgbvrNone;
    // What a read looks up once: the columns of its query, the names of users
    // and departments, the state texts, the final approver.
    struct TReadCache {
        const TKLADQuery *query = nullptr;
        std::vector<TKLField *> fields;
        QHash<QString, QString> names;
        QHash<QString, QString> departments;
        QHash<QString, QString> workgroups;
        QHash<int, QString> stateTexts;
        QHash<QString, TDateTime> dates;
        QString finalApprover;
        bool checkApprove = false;
    };
    TReadCache m_readCache;
};

} // namespace kl
