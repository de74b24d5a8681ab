#pragma once
// TqvKLTreeSyncClients: the sync clients of the employees, each with its
// latest synchronisation runs below it. The employee dialog hosts it with
// the edited employee as master. The writes and texts are the rules of
// syncclientrules.h; this class reads, draws and dispatches.

#include "syncclientrules.h"

#include "kl_listreport.h"

#include "wtmasterlist.h"

#include "treerecords_projects.h"

#include <functional>

namespace kl {

class TqvKLTreeSyncClients : public TqvWTCommandList {
    Q_OBJECT
public:
    explicit TqvKLTreeSyncClients(QWidget *parent = nullptr);

    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;

    // ---- properties
    TqvKLTreeSyncClientsOptionsExt OptionsExt;
    TqvKLTreeSyncClientsColumns ColumnsAvailable() const { return fColumnsAvailable; }
    // A different set builds the header again (not while loading).
    void SetColumnsAvailable(const TqvKLTreeSyncClientsColumns &value);
    TqvKLTreeSyncClientsGroupBy GroupBy = klgbscNone;
    TKLSyncRunFilterState FilterState = klscfsAll;
    QString FilterUsername;
    int FilterSyncRunCount = 0; // kept for hosts; the read lists the ten newest runs
    QString MasterUser_Nr;

    QString SelectedSyncClient_Nr() const;
    void SetSelectedSyncClient_Nr(const QString &key);
    QString SelectedListSyncClient_Nr() const;
    PSyncClientRec SelectedData() const { return Rec(FocusedNode()); }
    int Count() const { return TotalCount(); }
    static PSyncClientRec Rec(const TVirtualNode *node);

    // The dialogs the list opens (a host or a test may answer instead).
    std::function<bool(QWidget *owner, const QString &user_nr)> UserEditOpener;
    std::function<bool(QWidget *owner, const QString &sql)> SyncLogOpener;
    std::function<bool(const QString &target)> MailOpener;

    // ---- reading
    bool Read(const QString &SyncClient_Nr = QString()) override;
    QString BuildSQL() override;
    QString GetSQLSortOrder() const { return QStringLiteral("sc.lastsyncdate,u.firstname,u.lastname"); }
    bool HasFilter() override { return false; }
    TSyncClientFilter Filter() const;
    PSyncClientRec FindByNr(const QString &SyncClient_Nr) const;
    // Counts the run nodes of every client.
    void RecalcItemCount();

    // ---- deleting
    bool DeleteByNrInDB(const QString &guid_nr) override;
    bool DeleteByNr(const QString &SyncClient_Nr, bool ask);
    bool DeleteSelected(bool ask);
    // Shows the log rows of the run in the SQL console, read-only.
    bool OpenSyncLog(const QString &syncrun_nr);

    // ---- commands
    TSyncClientCommandState CommandState(const QString &guid_nr = QString()) const;
    void ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result, const QString &data) override;
    QString RunCommand(int command, const QString &guid_nr = QString());
    bool CheckEnabled(int command, const QString &guid_nr = QString()) const override;
    bool CheckVisible(int command, const QString &guid_nr = QString()) const override;
    QString FocusedKey() const override { return SelectedSyncClient_Nr(); }
    int LastCommand() const override { return synccmd::pmcscResendActivationFile; }
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionDelete(const QString &guid_nr) override;
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;
    // Ctrl+P, the print views of the toolbar and a host without its own
    // OnActionPrintClicked print the list: the shown columns of the clients,
    // each followed by its runs.
    int PrintCommand() const override { return synccmd::pmcscPrint; }
    bool Print(const QString &guid_nr, bool preview) override;
    TKLTreeListReport PrintList() const;
    // The report options and the print and output dialog of the print (a
    // test or a print into a file may answer instead).
    TKLListReportOptionsOpener ReportOptionsOpener;
    TKLListPrintDialogOpener PrintDialogOpener;

    // ---- the tree
    void Initialize(int settingsid = 0) override;
    void CreateHeader() override;
    void CreateToolbar() override;
    void ClearMenu(QMenu *menu) override;
    void PopupmenuPopup(QObject *Sender) override;
    void DisplayStatus() override;
    void HeaderClick(int column) override;
    bool ReadUserparams(int configid) override;
    bool WriteUserparams(const QString &settingsname, int configid) override;
    void SaveExpansionState(QStringList &list) override;
    void RestoreExpansionState(const QStringList &list) override;

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    PVirtualNode addRecordNode(PVirtualNode parent, TSyncClientRec rec);
    void sortClients();
    TqvKLTreeSyncClientsColumns fColumnsAvailable;
    bool m_mayShowCode = false;
};

} // namespace kl
