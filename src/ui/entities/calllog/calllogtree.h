#pragma once
// TqvKLTreeCTILog: the log of the telephone calls, flat or under groups per
// employee, client, direction, project or contact with their counts and
// durations, a pie of the group durations beside it, its toolbar, popup menu
// and printed list. From a call the user dials the number again, hangs up,
// makes a contact for the number, turns the call into a time entry (which
// assigns it to the project chosen and its client), opens its client,
// contact, project or employee, comments it and deletes it. The client and
// project dialogs host it and set MasterClient_Nr or MasterParentProject_Nr
// before it reads. What it reads, what its nodes hold and which commands it
// offers are the headless rules of calllogrules.
//
// Implemented in two files:
//   calllogtree.cpp          construction, header, reading, single calls,
//                            sums, broadcast, expansion state, the cells
//   calllogtreecommands.cpp  settings, toolbar, menus, status, commands,
//                            actions, deleting, comments, keys, chart, print

#include "calllogcommands.h"
#include "calllognodes.h"
#include "calllogquery.h"
#include "calllogtypes.h"
#include "chartoptions.h"

#include "kl_hook.h"
#include "klcustomtree.h"

#include <QPointer>

#include <functional>

namespace kl {

struct TKLPrintOptions;
struct TKLProjectPickerArgs;
struct TKLReportOptions;
struct TKLTimeAddPreset;
class TqvKLChart3D;
namespace report {
class TKLReportEngine;
}

// The client dialog of a call's client and the employee dialog of its
// employee: the client and employee views fill these (empty: "cancelled", logged).
using TKLCallLogOpenHook = std::function<bool(QWidget *owner, const QString &key)>;
THookSlot<TKLCallLogOpenHook> &KLCallLogOpenClientHook();
THookSlot<TKLCallLogOpenHook> &KLCallLogOpenUserHook();

class TqvKLTreeCTILog : public TqvKLCustomTree {
    Q_OBJECT
public:
    explicit TqvKLTreeCTILog(QWidget *parent = nullptr);
    ~TqvKLTreeCTILog() override;

    QString ClassName() const override { return QStringLiteral("TqvKLTreeCTILog"); }
    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;

    // ---- filters, grouping and masters (they take effect at the next Read)
    TKLCallLogFilter View;
    TqvKLTreeCTILogGroupBy GroupBy() const { return View.GroupBy; }
    void SetGroupBy(TqvKLTreeCTILogGroupBy value) { View.GroupBy = value; }
    QString MasterClient_Nr() const { return View.MasterClient_Nr; }
    QString MasterProject_Nr() const { return View.MasterProject_Nr; }
    QString MasterParentProject_Nr() const { return View.MasterParentProject_Nr; }
    // A changed value is stored and, with RereadOnMasterChanged, read keeping the focused call.
    void SetMasterClient_Nr(const QString &value);
    void SetMasterProject_Nr(const QString &value);
    void SetMasterParentProject_Nr(const QString &value);
    void SetFilterUser_Nr(const QString &value);
    // A changed kind is stored with its range; nothing is read.
    void SetFilterDate(TqvKLTreeFilterDate value);
    QString FilterDateText() const;
    TqvKLTreeCTILogOptionsExt OptionsExt() const { return View.OptionsExt; }
    void SetOptionsExt(const TqvKLTreeCTILogOptionsExt &value) { View.OptionsExt = value; }
    TqvKLTreeCTILogColumns ColumnsAvailable() const { return m_columnsAvailable; }
    // A changed set is stored and the header made again.
    void SetColumnsAvailable(const TqvKLTreeCTILogColumns &value);
    bool FilterShowAllProjects = false;
    int FilterCallCount = 0;
    bool MasterKeySet() const override;
    bool HasFilter() override { return false; }

    // ---- chart
    TqvKLChart3D *Chart() const;
    // The pane of the group durations (not owned; forgotten when it is deleted).
    void SetChart(TqvKLChart3D *chart);
    TKLChartMode ChartMode = klcmShowTimes;
    TqvKLChartOptions ChartOptions{klctShowLegend, klctShow3D};
    void FillChart();

    // ---- what the tree hands out
    static const TCTILogRec *Rec(const TVirtualNode *node);
    static TCTILogRec *Rec(TVirtualNode *node);
    // Calls and groups.
    int Count() const { return TotalCount(); }
    const TCTILogRec *SelectedData() const;
    QString SelectedCTILog_Nr() const;
    // Focuses and selects the call (unless focused already); fires OnSelectionChanged.
    void SetSelectedCTILog_Nr(const QString &ctilog_nr);
    // The keys of the selected calls in tree order, joined by ";".
    QString SelectedListCTILog_Nr() const;
    QString SelectedClient_Nr() const override;
    QString SelectedProject_Nr() const override;
    QString SelectedUser_Nr() const override;
    const TCTILogRec *FindByNr(const QString &ctilog_nr) const;
    PVirtualNode FindNodeByNr(const QString &ctilog_nr) const;
    QString GroupByText() const { return KLCallLogGroupByText(View.GroupBy); }

    // ---- reading
    TKLCallLogFilter StatementFilter() const;
    TKLCallLogStatement Statement(const QString &ctilog_nr = QString()) const;
    QString BuildSQL() override { return Statement().sql; }
    QString GetSQLSortOrder() const { return KLCallLogSQLSortOrder(StatementFilter()); }
    // The session the statement reads for (default: the signed-in user's).
    std::function<TKLCallLogSession()> SessionProvider;
    bool Read(const QString &ctilog_nr = QString()) override;
    // Reads the call again and adds, moves or removes its node.
    PVirtualNode AddCTILogEntry(const QString &ctilog_nr, bool ReSort, bool ClearSel, bool SelectItem);
    void RecalcGroupSum();
    std::function<void()> OnAfterRecalcGroupSum;
    std::function<void()> OnFilterDateChanged;
    void ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                     const QString &Data, const TKLItemChangedReceiver *SelfControl) override;
    void SaveExpansionState(QStringList &list) override;
    void RestoreExpansionState(const QStringList &list) override;
    // The cell text as the tree shows it.
    QString CellText(const TVirtualNode *node, int column) const;

    // ---- settings, toolbar, menus, commands (calllogtreecommands.cpp)
    void Initialize(int settingsid = 0) override;
    void CreateHeader() override;
    bool ReadUserparams(int configid) override;
    bool WriteUserparams(const QString &settingsname, int configid) override;
    TKLCallLogLook Look() const;
    // The rights of the look (default: the signed-in user's).
    std::function<void(TKLCallLogLook &look)> RightsFiller;
    TqvKLTreeCTILogPopupmenuCommands AvailableToolbarCommands() const { return FAvailableToolbarCommands; }
    bool CheckEnabled(TqvKLTreeCTILogPopupmenuCommand command, const QString &guid_nr = QString()) const;
    void CreateToolbar() override;
    void DisplayStatus() override;
    void PopupmenuPopup(QObject *Sender) override;
    void PopupmenuClick(QObject *Sender) override;
    void ToolbuttonClick(QObject *Sender) override;
    void ClearMenu(QMenu *menu) override;
    // The menus as the tree builds them now.
    TKLTreeMenu PopupMenuData() const { return KLCallLogPopupMenu(Look()); }
    void ExecutePopupmenuCommand(TqvKLTreeCTILogPopupmenuCommand command, const QString &guid_nr = QString(),
                                 const QString &data = QString());
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionDelete(const QString &guid_nr) override;
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;
    bool DeleteByNr(const QString &ctilog_nr, bool ask);
    bool DeleteByNrInDB(const QString &guid_nr) override;
    bool DeleteSelected(bool ask);
    bool Print(const QString &guid_nr, bool Preview) override;

    // The dialogs and the line the commands reach (defaults: the suite's).
    std::function<bool(TKLProjectPickerArgs &args)> ProjectPickerOpener;
    std::function<bool(QWidget *owner, const TKLTimeAddPreset &preset)> TimeAddOpener;
    std::function<bool(QWidget *owner, QString &text)> CommentInput;
    std::function<bool(QWidget *owner, const QString &reportname, TKLReportOptions &options)> ReportOptionsOpener;
    std::function<bool(QWidget *owner, report::TKLReportEngine &engine, const TKLPrintOptions &options)>
        PrintDialogOpener;

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    friend class TCallLogDelegate;
    PVirtualNode AddRecordNode(PVirtualNode parent, TCTILogRec rec);
    PVirtualNode FindGroupNode(const QString &key) const;
    void FillMenuFromData(QMenu *menu, const TKLTreeMenu &items);
    void EditComment(const QString &ctilog_nr);
    void AddTimestampFromCall(const TCTILogRec &call);
    bool BuildPrintReport(report::TKLReportEngine &engine, const TKLReportOptions &options, QString *error);

    TqvKLTreeCTILogColumns m_columnsAvailable;
    TqvKLTreeCTILogPopupmenuCommands FAvailableToolbarCommands;
    QPointer<TqvKLChart3D> m_chart;
};

// Registers the call log on the "Telefonie" area of the project dialog.
void KLRegisterCallLogPages();
// The call log a host places: the tree with its toolbars and chart in one
// widget; Bind sets the client or project the list is for.
QWidget *KLCreateCallLogPane(QWidget *parent);
TqvKLTreeCTILog *KLCallLogTreeOf(QWidget *pane);
void KLBindCallLogPane(QWidget *pane, const QString &client_nr, const QString &parentProject_nr);
// Puts the call log of the client on the client dialog's page "Telefonie"
// (once; the desktop and the view host call it at start).
void KLInstallClientPageCallLog();

} // namespace kl
