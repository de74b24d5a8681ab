#pragma once
// The two reporting trees of the booking-archive dialog:
//   TqvKLTreeReporting           "Summierungen": time entries grouped and summed
//                                up, with their prices and totals;
//   TqvKLTreeReportingAnalytics  "Gewinn/Verlust": one row per project (or per
//                                client, main project ...) with time, estimate,
//                                prices, profit and loss.
// Their filters, grouping, options and columns are the headless state records
// of reportingoptions.h (View); the properties below are those records' fields
// with the writers that have side effects. Both trees keep the view settings
// per user in the framework's section of their tree GUID. What the twins share
// (properties, texts, selection, find and delete, settings, header, expansion
// state, item changes) is one class template over the tree's state, node
// record and node kinds; the commands and the read are each tree's own.
//
// Implemented in several files:
//   reportingtree.cpp            construction, header and columns, settings,
//                                texts, selection, find, count and delete,
//                                expansion state, item changes, the plain hooks
//   reportingtreestubs.cpp       toolbar, menus, commands, enabling, actions,
//                                Initialize (first plain forms)
//   analyticstreeread.cpp        the project analysis's statements and read
//   analyticstreecells.cpp       the project analysis's cells, bar and order
//   reportingtreerows.cpp        the entries merged into report rows, the group sums

#include "reportingoptions.h"
#include "reportingprint.h"
#include "reportingquery.h"
#include "reportingrows.h"
#include "analyticstree.h"
#include "analyticstreecells.h"

#include "klcustomtree.h"
#include "printoptions.h"
#include "treerecords_projects.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

namespace kl {

class TqvKLChart3D;
class TKLADQuery;
class TKLExportOptions;
class TKLExportRows;
struct TKLReportingCellContext;

// The totals of a read (footer, status line, report headers).
struct TKLReportingTotals {
    int TotalMinutesNeeded = 0;
    TKLCurrency TotalPriceIntern;
    TKLCurrency TotalPriceExtern;
    TKLCurrency TotalPriceProjectItems;   // project tree only
    TDateTime MinTimestamp = 0;           // earliest and latest time entry read
    TDateTime MaxTimestamp = 0;
};

// What the shared part of a tree is made of.
struct TKLReportingTreeTraits {
    using State = TKLReportingState;
    using Rec = TReportItemRec;
    using NodeType = TReportItemNodeType;
    static const QString &ItemKey(const Rec &rec) { return rec.reportItem_nr; }
};
struct TKLReportingAnalyticsTreeTraits {
    using State = TKLReportingAnalyticsState;
    using Rec = TReportItemAnalyticsRec;
    using NodeType = TReportItemAnalyticsNodeType;
    static const QString &ItemKey(const Rec &rec) { return rec.reportitem_nr; }
};

// ============================================================================
// What both trees share
// ============================================================================
template <typename Traits>
class TqvKLReportingTree : public TqvKLCustomTree {
public:
    using State = typename Traits::State;
    using Rec = typename Traits::Rec;
    using NodeType = typename Traits::NodeType;

    explicit TqvKLReportingTree(QWidget *parent);
    ~TqvKLReportingTree() override;

    // ---- filters, masters, grouping, options, display (they take effect at the next Read)
    State View;
    TKLReportingTotals Totals;

    TKLRoundTimestampMode RoundMode() const { return View.RoundMode; }
    void SetRoundMode(TKLRoundTimestampMode value) { View.RoundMode = value; }
    typename State::GroupByType GroupBy() const { return View.GroupBy; }
    void SetGroupBy(typename State::GroupByType value) { View.GroupBy = value; }
    typename State::SumUpModeType SumUpMode() const { return View.SumUpMode; }
    void SetSumUpMode(typename State::SumUpModeType value) { View.SumUpMode = value; }
    typename State::OptionsType OptionsExt() const { return View.OptionsExt; }
    void SetOptionsExt(const typename State::OptionsType &value) { View.OptionsExt = value; }
    typename State::ColumnsType ColumnsAvailable() const { return View.ColumnsAvailable; }
    // A changed set is stored and the header built again (once initialised).
    void SetColumnsAvailable(const typename State::ColumnsType &value);
    TqvKLTreeFilterDate FilterDate() const { return View.FilterDate; }
    // A changed value is stored with its range (the free range keeps the range).
    void SetFilterDate(TqvKLTreeFilterDate value);
    void SetFilterProjectGUIDS(const QStringList &list) { View.FilterProjectGUIDS = list; }
    QString MasterClient_Nr() const { return View.MasterClient_Nr; }
    QString MasterProject_Nr() const { return View.MasterProject_Nr; }
    QString MasterWorkgroup_Nr() const { return View.MasterWorkgroup_Nr; }
    // A changed value is stored and, with RereadOnMasterChanged, read keeping the selected row.
    void SetMasterClient_Nr(const QString &value);
    void SetMasterProject_Nr(const QString &value);
    void SetMasterWorkgroup_Nr(const QString &value) { View.MasterWorkgroup_Nr = value; }
    // A master client or project that starts with a key.
    bool MasterKeySet() const override;
    // After a read: the row of the key focused, else the only report row.
    void SelectKeyAfterRead(const QString &guid_nr) override;

    // ---- the chart pane (not owned; forgotten when it is deleted)
    TqvKLChart3D *Chart() const;
    void SetChart(TqvKLChart3D *chart);

    // ---- texts
    QString FilterBookingArchiveText() const;
    QString FilterStatusText() const;
    QString FilterDateText() const;
    QString FilterAccountmodeText() const;
    QString FilterTimestampStateText() const;
    QString FilterCurrencyText() const;
    QString GroupByText() const;
    QString SumupModeText() const;
    QString GetFilterTextSimple() override;
    bool HasFilter() override;
    // The captions of the ten project user fields (KLReadUserfieldsProjects).
    const QStringList &UserfieldCaptions() const { return m_userfieldCaptions; }
    void SetUserfieldCaptions(const QStringList &captions) { m_userfieldCaptions = captions; }
    // The names the filter line shows (default: looked up in the database).
    std::function<TKLReportingNames()> NamesProvider;

    // ---- what the tree holds
    static const Rec *RecOf(const TVirtualNode *node);
    static Rec *RecOf(TVirtualNode *node);
    // The number of nodes whose report-item key is not empty.
    int Count() const;
    PVirtualNode FindByNodeType(NodeType type) const;
    Rec *FindDataByNodeType(NodeType type) const;
    int CountByNodeType(NodeType type) const;
    // The record of the first report-item row with that key (none: nullptr).
    Rec *FindByNr(const QString &reportitem_nr) const;
    PVirtualNode FindNodeByNr(const QString &reportitem_nr) const;
    // Removes the row (focus to the next), recomputes the sums; false when no row has the key.
    bool DeleteNodeByNr(const QString &reportitem_nr);
    // Removes every report-item row of the project (last to first), then recomputes the sums once.
    bool DeleteNodeByProjectNr(const QString &project_nr);

    // ---- selection
    const Rec *SelectedData() const;
    QString SelectedReportItem_Nr() const;
    // Focuses and selects the row with the key (unless focused); in every case
    // fires OnSelectionChanged and refreshes the status.
    void SetSelectedReportItem_Nr(const QString &reportitem_nr);
    QString SelectedListReportItem_Nr() const;
    int SelectedReportItemCount() const;
    QString SelectedObjecttext() const;
    QString SelectedProject_Nr() const override;
    QString SelectedClient_Nr() const override;
    QString SelectedUser_Nr() const override;

    // ---- header and settings
    void CreateHeader() override;
    void pmAddHeaderPopupItem(QObject *Sender, int column, TAddPopupItemType &cmd) override;
    bool ReadUserparams(int configid) override;
    bool WriteUserparams(const QString &settingsname, int configid) override;
    void SaveExpansionState(QStringList &list) override;
    void RestoreExpansionState(const QStringList &list) override;
    void ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                     const QString &Data, const TKLItemChangedReceiver *SelfControl) override;
    // The rights and modules the tree asks for (default: the session's).
    std::function<TKLReportingLook()> LookProvider;
    TKLReportingLook Look() const;
    // "today" of the date filters (the clock's).
    TDateTime Today() const;

    // ---- events
    std::function<void()> OnFilterDateChanged;
    std::function<void()> OnOnAfterRecalcGroupSum;

    // ---- hooks of the rows, sums, status, chart and export (plain forms here)
    // Adds the row of one report item; the plain form puts it at the top level.
    virtual PVirtualNode AddItem(Rec rec);
    // Recomputes the group sums and the footer; the plain form fires OnOnAfterRecalcGroupSum.
    virtual void RecalcGroupSum();
    // (reportingstatus.cpp) The base's status, the root lines, the chart
    // pane shown unless the chart is off, the faces of the tool buttons.
    void DisplayStatus() override;
    // Shows, enables and presses the tool buttons for the state now (each tree's commands).
    virtual void RefreshToolbuttons() = 0;
    // (reportingchart.cpp) Fills the attached, shown chart pane from the
    // groups or the report rows, in hours or money.
    virtual void CalcChart();
    // Whether rows of booking archives were read; the plain form: none.
    virtual bool HasBookingArchiveItems() const;
    // Writes the rows to an Excel file after the export dialog; filename
    // receives the file written. The plain form writes nothing (false).
    virtual bool ExportToFile(TKLExportmode exportmode, QString &filename, bool ExportGUIDS);
    // The options dialog of the export (unset: ShowExportOptions).
    std::function<bool(TKLExportOptions &options)> ExportOptionsOpener;
    bool Print(const QString &guid_nr, bool Preview) override;
    // The report options dialog of the print (unset: ShowReportOptions).
    std::function<bool(QWidget *owner, const QString &reportname, TKLReportOptions &options)> ReportOptionsOpener;
    // The print and output dialog of the print (unset: ShowPrintDialog).
    std::function<bool(QWidget *owner, report::TKLReportEngine &engine, const TKLPrintOptions &options)>
        PrintDialogOpener;
    // Reads the report item again and adds, updates or removes its row (each tree's read).
    virtual PVirtualNode AddReportItemEntry(const QString &reportitem_nr, bool ReSort, bool ClearSel,
                                            bool SelectItem) = 0;
    // The sort order of the statement (each tree's read).
    virtual QString GetSQLSortOrder() = 0;

protected:
    // Appends a node holding the record under parent (nullptr: top level).
    PVirtualNode AddRecordNode(PVirtualNode parent, Rec rec);
    // Before a statement is built: the framework's visibility and sort into View.
    void CopyViewStateForStatement();
    // A read's statement taken: its day range into View, the totals of the
    // read back at 0, its values into SQL_params; its text.
    QString TakeStatement(const TKLReportingStatement &statement);

private:
    QStringList m_userfieldCaptions;
    QPointer<TqvKLChart3D> m_chart;
};

extern template class TqvKLReportingTree<TKLReportingTreeTraits>;
extern template class TqvKLReportingTree<TKLReportingAnalyticsTreeTraits>;

// ============================================================================
// The time-entry evaluation
// ============================================================================
class TqvKLTreeReporting : public TqvKLReportingTree<TKLReportingTreeTraits> {
    Q_OBJECT
public:
    explicit TqvKLTreeReporting(QWidget *parent = nullptr);
    ~TqvKLTreeReporting() override;

    QString ClassName() const override { return QStringLiteral("TqvKLTreeReporting"); }
    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;
    static const TReportItemRec *Rec(const TVirtualNode *node) { return RecOf(node); }
    static TReportItemRec *Rec(TVirtualNode *node) { return RecOf(node); }

    // ---- query and read (reportingtreereadstubs.cpp, replaced by the query's own files)
    QString BuildSQL() override;
    QString GetSQLSortOrder() override;
    bool Read(const QString &guid_nr = QString()) override;
    PVirtualNode AddReportItemEntry(const QString &reportitem_nr, bool ReSort, bool ClearSel,
                                    bool SelectItem) override;
    // ---- query and read: additions below this line
    // (reportingread.cpp) The statement of the evaluation, or of the one
    // project's entries; its values go to SQL_params, the day range of the
    // date filter back to View.
    QString BuildSQL(const QString &project_nr);
    // The query runs unless the tree waits for a user filter (kloerpEmptyWhenNoUserFilter).
    bool ReadRunsQuery() override;
    PVirtualNode AddNodeFromQuery(TKLADQuery &query) override;
    // The footer (with kloerpShowFooter, when the tree holds rows).
    void DoAfterReadRows(int count, bool aborted) override;
    // The session the statement is built for (default: the signed-in user's).
    std::function<TKLReportingSession()> SessionProvider;
    // (reportingtreerows.cpp) The entry of the query's row merged into its
    // report row (AddItem of the headless rows); nullptr when the currency
    // filter leaves it out.
    PVirtualNode MergeEntry(TKLADQuery &query);
    // The sums of the groups and the footer, the tree totals, then OnOnAfterRecalcGroupSum.
    void RecalcGroupSum() override;
    // What the merge needs of the session (default: the signed-in user's).
    std::function<TKLReportingRowsEnv()> RowsEnvProvider;

    // ---- cells, status, chart and export (reportingcells.cpp, reportingexport.cpp)
    // What the cells read of the tree now (options, price right, the footer's minutes ...).
    TKLReportingCellContext CellContext() const;
    // The report rows as a data set ordered by the grouping or the sorted column; the caller owns it.
    std::unique_ptr<TKLExportRows> CreateReportDataset();
    bool HasBookingArchiveItems() const override;
    // A row read from a booking archive.
    static bool IsBookingArchiveItem(const TReportItemRec *rec);
    bool ExportToFile(TKLExportmode exportmode, QString &filename, bool ExportGUIDS) override;
    // ---- the printed evaluation (reportingprint.cpp)
    // The report options before the dialog.
    TKLReportOptions PrintOptions() const;
    // What the report is built from for the options chosen (the rows: the data set).
    TKLReportingPrintInput PrintInput(const TKLReportOptions &chosen);
    // The data set, the options dialog, the report and the print dialog; false
    // without rows (nothing shown) or when the options are cancelled.
    bool Print(const QString &guid_nr, bool Preview) override;
    // Ctrl+P prints when the print command is enabled and the tree is not read-only.
    void keyReleaseEvent(QKeyEvent *event) override;
    // A double click on a row's item edits it; one on its expand button only opens or closes it.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // The client and project of the focused row for a drag; false when both are empty.
    bool GetDragAndDropInfos(QString &client_nr, QString &project_nr) const;

private:
    // The delegate and the model's text and order hooks (reportingcells.cpp).
    void InstallCells();
    // The merge of one read (made at its first entry, over the rows there are).
    struct RowsMerge;
    std::shared_ptr<RowsMerge> m_merge;
    void EndMerge();

public:
    // ---- toolbar, menus and commands (reportingtreestubs.cpp, replaced by the commands' own files)
    void Initialize(int settingsid = 0) override;
    TqvKLTreeReportingPopupmenuCommands AvailableToolbarCommands;
    void ExecutePopupmenuCommand(TqvKLTreeReportingPopupmenuCommand command, const QString &guid_nr,
                                 QString &result, const QString &data = QString());
    bool CheckEnabled(TqvKLTreeReportingPopupmenuCommand command, const QString &guid_nr = QString()) const;
    bool CheckVisible(TqvKLTreeReportingPopupmenuCommand command, const QString &guid_nr = QString()) const;
    void CreateToolbar() override;
    void ClearMenu(QMenu *menu) override;
    void PopupmenuPopup(QObject *Sender) override;
    void PopupmenuClick(QObject *Sender) override;
    void ToolbuttonClick(QObject *Sender) override;
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;
    // Does nothing and reports false: Delete has no effect in this tree.
    bool ExecuteActionDelete(const QString &guid_nr) override;
    // ---- toolbar, menus and commands: additions below this line
    // Shows, enables and presses the tool buttons for the state now.
    void RefreshToolbuttons() override;
};

// ============================================================================
// The project analysis
// ============================================================================
class TqvKLTreeReportingAnalytics : public TqvKLReportingTree<TKLReportingAnalyticsTreeTraits> {
    Q_OBJECT
public:
    explicit TqvKLTreeReportingAnalytics(QWidget *parent = nullptr);
    ~TqvKLTreeReportingAnalytics() override;

    QString ClassName() const override { return QStringLiteral("TqvKLTreeReportingAnalytics"); }
    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;
    static const TReportItemAnalyticsRec *Rec(const TVirtualNode *node) { return RecOf(node); }
    static TReportItemAnalyticsRec *Rec(TVirtualNode *node) { return RecOf(node); }
    bool UseEstimateOfTasks() const { return View.UseEstimateOfTasks(); }

    // ---- query and read (analyticstreeread.cpp)
    QString BuildSQL() override;
    QString GetSQLSortOrder() override;
    bool Read(const QString &guid_nr = QString()) override;
    PVirtualNode AddReportItemEntry(const QString &reportitem_nr, bool ReSort, bool ClearSel,
                                    bool SelectItem) override;
    // ---- query and read: additions below this line
    // (analyticstreeread.cpp) The time statement of the analysis, or of the
    // one project's entries; its values go to SQL_params, the day range of
    // the date filter back to View, and the totals start again at 0.
    QString BuildSQL(const QString &project_nr);
    // The project-item statement, or of the one project item; its values to SQL_params.
    QString BuildSQLProjectItems(const QString &projectitem_nr);
    // The query runs unless the tree waits for a user filter (kloerpEmptyWhenNoUserFilter).
    bool ReadRunsQuery() override;
    PVirtualNode AddNodeFromQuery(TKLADQuery &query) override;
    // The project items (with their module) after the entries, then the footer
    // (with kloerpShowFooter, when the tree holds rows) and the sums.
    void DoAfterReadRows(int count, bool aborted) override;
    // The progress of both statements: the project items count on from the
    // entries, and the end counts the rows of both.
    void DoReadProgress(int position, int maxcount, bool &abortreading, TqvKLReadProgress state) override;
    // The session the statements are built for (default: the signed-in user's).
    std::function<TKLReportingAnalyticsSession()> SessionProvider;
    // What the rows need of the session (default: the signed-in user's).
    std::function<TKLAnalyticsEnv()> EnvProvider;
    // The query's row added to its report item (AddItem of the headless rows);
    // nullptr when the currency filter leaves it out.
    PVirtualNode MergeRow(TKLADQuery &query);
    // The sums of the items, groups and the footer, the tree totals, then OnOnAfterRecalcGroupSum.
    void RecalcGroupSum() override;
    // The client and project of the focused row for a drag; false when both are empty.
    bool GetDragAndDropInfos(QString &client_nr, QString &project_nr) const;

    // ---- cells (analyticstreecells.cpp)
    // What the cells read of the tree now (options, rights, chart ...).
    TKLAnalyticsCellContext CellContext() const;
    // Ctrl+P prints when the print command is enabled and the tree is not read-only.
    void keyReleaseEvent(QKeyEvent *event) override;

    // ---- export (reportingexport.cpp)
    // The report rows as a data set ordered by the grouping or the sorted column; the caller owns it.
    std::unique_ptr<TKLExportRows> CreateReportDataset();
    bool ExportToFile(TKLExportmode exportmode, QString &filename, bool ExportGUIDS) override;

    // ---- the printed evaluation (reportingprint.cpp)
    TKLReportOptions PrintOptions() const;
    TKLReportingPrintInput PrintInput(const TKLReportOptions &chosen);
    bool Print(const QString &guid_nr, bool Preview) override;

    // ---- toolbar, menus and commands (reportingtreestubs.cpp)
    void Initialize(int settingsid = 0) override;
    TqvKLTreeReportingAnalysisPopupmenuCommands AvailableToolbarCommands;
    void ExecutePopupmenuCommand(TqvKLTreeReportingAnalysisPopupmenuCommand command, const QString &guid_nr,
                                 QString &result, const QString &data = QString());
    bool CheckEnabled(TqvKLTreeReportingAnalysisPopupmenuCommand command, const QString &guid_nr = QString()) const;
    bool CheckVisible(TqvKLTreeReportingAnalysisPopupmenuCommand command, const QString &guid_nr = QString()) const;
    void CreateToolbar() override;
    void ClearMenu(QMenu *menu) override;
    void PopupmenuPopup(QObject *Sender) override;
    void PopupmenuClick(QObject *Sender) override;
    void ToolbuttonClick(QObject *Sender) override;
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;
    // Does nothing and reports false: Delete has no effect in this tree.
    bool ExecuteActionDelete(const QString &guid_nr) override;
    // ---- toolbar, menus and commands: additions below this line
    // Shows, enables and presses the tool buttons for the state now.
    void RefreshToolbuttons() override;

private:
    // The delegate and the model's text and order hooks (analyticstreecells.cpp).
    void InstallCells();
    // The rows of one read (made at its first row, shared by both statements).
    struct RowsMerge;
    std::shared_ptr<RowsMerge> m_merge;
    void EndMerge();
    // The project items after `counted` rows of entries, into the same items;
    // the number of rows read (up to an abort by Escape or the progress event).
    int ReadProjectItems(int counted);
    int m_projectItemRows = 0;   // of the read that runs
};

} // namespace kl
