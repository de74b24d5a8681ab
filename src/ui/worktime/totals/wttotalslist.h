#pragma once
// TqvWTTreeWorktimeTotals: the stored day totals of employees, one row per
// employee and day, joined with the employee and the month-closing request of
// the day; grouped by employee, week, month, year or request, closed by the
// totals row "Gesamt:". Missing days of a single employee are computed on the
// fly up to today; group and list sums are kept; single rows are re-read when
// another view announces a changed day total. The commands carry months
// through confirm, approve, reject, close and revoke.
//
// The class is implemented in several files, one per area:
//   wttotalslist.cpp           construction, filters, reading, grouping, sums,
//                              finders, counters, selection, expansion,
//                              deleting, broadcasts
//   wttotalslist_display.cpp   header, cell texts, hints, colours, fonts, icons,
//                              sorting, user parameters, print data set
//   wttotalslist_commands.cpp  command set, toolbar, menus, command states, the
//                              dispatcher and the actions
//   wttotalslist_print.cpp     the list report
//   wttotalslist_export.cpp    the Excel export
// The rules behind them are headless (wttotalsmodel.h, wttotalscommands.h).

#include "wttotalsmodel.h"
#include "wttotalsrecords.h"

#include "dateranges.h"
#include "wtcustomlist.h"

#include <QHash>

#include <functional>
#include <memory>

class QSqlQuery;

namespace kl {
class TWTEmployment;
}

namespace kl {

struct TWTTotalsDisplayContext;
struct TWTTotalsCommandState;
class TKLExportRows;

class TqvWTTreeWorktimeTotals : public TqvWTCustomList {
    Q_OBJECT
public:
    explicit TqvWTTreeWorktimeTotals(QWidget *parent = nullptr);
    ~TqvWTTreeWorktimeTotals() override;
    TWTTreeClass wtTreeClass() const override { return TWTTreeClass::WorktimeTotals; }

    // ==== rows and reading (wttotalslist.cpp) ==================================
    void LoadedTotals();   // after the owner set the properties: narrows the columns by the settings
    void Initialize(int settingsid = 0) override;
    bool Read(const QString &Worktimetotal_nr = QString()) override;
    // The SELECT of the list with its bound values; guid_nr re-reads one row.
    // (The text and the values come from the headless builder over a snapshot
    // of the filters.)
    void BuildSQL(const QString &guid_nr, QString &result, QVariantMap &params) const;
    void GetSQLSortOrder(QString &result) const;
    // One day total from the current row into the tree; the group key and
    // the group node carry over between calls.
    PVirtualNode AddItem(const QSqlQuery &row, QString &groupkey, PVirtualNode &groupnode, bool SingleItem);
    // Re-reads one day total; the node, nullptr when the row is gone.
    PVirtualNode AddWorktimestampEntry(const QString &Worktimetotal_nr, bool ReSort, bool ClearSel,
                                       bool SelectItem) override;
    void RecalcGroupSum() override;
    TWorktimetotalRec *FindByNr(const QString &Worktimetotal_nr) const;
    TWorktimetotalRec *FindByDate(TDateTime itemdate) const;
    TWorktimetotalRec *FindByUserAndDate(const QString &user_nr, TDateTime itemdate) const;
    PVirtualNode FindByNodeType(TWTWorktimetotalNodeType kind) const;
    int CountByNodeType(TWTWorktimetotalNodeType kind) const;
    TWorktimetotalRec *FindLast() const;
    TWorktimetotalRec *FindLatest() const;
    bool GotoToday(bool reread);
    bool IsToday() const;
    bool DeleteNodeByNr(const QString &Worktimetotal_nr) override;
    bool DeleteByNrInDB(const QString &Worktimetotal_nr) override;
    // Deletes the selected day totals; locked rows are skipped and named once.
    bool DeleteByNr(const QString &Worktimetotal_nr, bool ask);
    bool DeleteSelected(bool ask);
    int SelectedWorktimestampCount() const;
    // The selected day nodes in tree order.
    std::vector<PVirtualNode> SelectedDayNodes() const;
    void SaveExpansionState(QStringList &list) override;
    void RestoreExpansionState(const QStringList &list) override;
    bool HasFilter() override;
    int ErrorCount() const;
    int WarningCount() const;
    int CountEmptyDays() const;
    void ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                     const QString &Data, const TKLItemChangedReceiver *SelfControl) override;
    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;
    QString SelectedUser_Nr() const override;

    // The record of a node (nullptr for none or a node without record).
    static TWorktimetotalRec *Rec(const TVirtualNode *node);

    // ---- properties
    int Count() const { return CountByNodeType(ntwttWorktimetotal); }
    TqvWTTreeWorktimeTotalsPopupmenuCommands AvailableToolbarCommands;
    TqvWTTreeWorktimeTotalsFilterStatus FilterStatus = wtfswttAll;
    TqvKLTreeFilterDate FilterDate() const { return FFilterDate; }
    void SetFilterDate(TqvKLTreeFilterDate value);
    TDateTime FilterDateFrom = 0;
    TDateTime FilterDateTill = 0;
    int FilterYear() const { return FFilterYear; }
    void SetFilterYear(int value);
    int FilterWeek() const { return qMax(1, FFilterWeek); }
    void SetFilterWeek(int value);
    int FilterMonth() const { return qMax(1, FFilterMonth); }
    void SetFilterMonth(int value);
    void SetFilterYearAndMonth(int Year, int Month);
    void SetFilterYearAndWeek(int Year, int Week);
    QString MasterUser_Nr() const { return FMasterUser_Nr; }
    void SetMasterUser_Nr(const QString &value);
    QString MasterWorkgroup_Nr() const { return FMasterWorkgroup_Nr; }
    void SetMasterWorkgroup_Nr(const QString &value);
    // The effective grouping (every use goes through it).
    TqvWTTreeWorktimeTotalsGroupBy GroupBy() const;
    TqvWTTreeWorktimeTotalsGroupBy StoredGroupBy() const { return FGroupBy; }
    void SetGroupBy(TqvWTTreeWorktimeTotalsGroupBy value) { FGroupBy = value; }
    TqvWTTreeWorktimeTotalsViewMode ViewMode() const { return FViewMode; }
    void SetViewMode(TqvWTTreeWorktimeTotalsViewMode value) { FViewMode = value; }
    TqvWTTreeWorktimeTotalsOptionsExt OptionsExt;
    TqvWTTreeWorktimeTotalsColumns ColumnsAvailable() const { return FColumnsAvailable; }
    void SetColumnsAvailable(const TqvWTTreeWorktimeTotalsColumns &value);
    TWorktimetotalRec *SelectedData() const;
    QString SelectedWorktimetotal_nr() const;
    void SetSelectedWorktimetotal_nr(const QString &value);
    QString SelectedObjecttext() const;
    QString SelectedListWorktimetotal_nr() const;
    // The status filter hides the node's row (it stays in the tree and in the sums).
    bool IsHiddenByStatus(const TVirtualNode *node) const;
    // What the SELECT depends on, taken from the list, the rights and the settings.
    TWTTotalsFilter FilterSnapshot() const;
    // The year, week and month of the list's period.
    TWTTotalsPeriod Period() const;

    // ==== display (wttotalslist_display.cpp) ===================================
    void CreateHeader() override;
    void DisplayStatus() override;   // display part, then the toolbar part of the commands file
    bool ReadUserparams(int configid) override;
    bool WriteUserparams(const QString &settingsname, int configid) override;
    QString GroupByText() const;
    QString ViewModeText() const;
    QString ViewModeButtonText() const;
    QString FormatHours(int digits, double value) const;
    // The rows to print or export (the selected day rows when two or more are
    // selected, else all), in the fields of the list report; the caller owns it.
    std::unique_ptr<TKLExportRows> CreatePrintDataSet() const;
    void HoursReportExpression(const QString &expression, int digits, QString &result) const;

    // ==== commands (wttotalslist_commands.cpp) =================================
    bool CheckEnabled(int command, const QString &guid_nr) const override;
    bool CheckVisible(int command, const QString &guid_nr, bool IsToolbarButton) const;
    bool CheckVisiblePopup(int command, const QString &guid_nr) const { return CheckVisible(command, guid_nr, false); }
    void CreateToolbar() override;
    void PopupmenuPopup(QObject *Sender) override;
    void ClearMenu(QMenu *menu) override;
    void ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result, const QString &data) override;
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionDelete(const QString &guid_nr) override;
    // The report of the listed days (wttotalslist_print.cpp); false when
    // nothing was printed. Key and preview are not used.
    bool Print(const QString &guid_nr, bool Preview) override;
    // The Excel export of the listed days (wttotalslist_export.cpp).
    bool ExportToFile(TKLExportmode mode, QString &filename, bool ExportGUIDS) override;
    int CountTimesToConfirm() const;
    int CountTimesToApprove() const;
    int CountTimesToAccount() const;
    // Marks (or unmarks) the errors of every listed day as ignored; needs the
    // right to ignore errors.
    void SetIgnoreErrorForAllItems(bool ignore);
    // What the command rules look at, read from the list, the rights and the settings.
    TWTTotalsCommandState CommandState() const;
    // The command set of the toolbar configuration (Initialize runs it before the base).
    void InitializeCommands();
    // The toolbar part of DisplayStatus (enabled and visible buttons, captions, icons).
    void DisplayStatusToolbar();
    void FillFilterStatusMenu(QMenu *menu, QAction *parent);
    void FillOptionsMenu(QMenu *menu, QAction *parent);
    void FillFilterDateMenu(QMenu *menu, QAction *parent);
    void FillGroupByMenu(QMenu *menu, QAction *parent);
    void FillViewModeMenu(QMenu *menu, QAction *parent);
    void FillAbsencetypeMenu(QMenu *menu, QAction *parent);

    // The dialogs the actions new and edit open; replaceable, so that a host
    // or a test can answer in their place. A true answer re-reads the list.
    std::function<bool(QWidget *owner, QString &worktimetotal_nr, const QString &user_nr, TDateTime date)>
        AddFullOpener;
    std::function<bool(QWidget *owner, const QString &worktimetotal_nr)> EditTotalOpener;

protected:
    QString SelectedKey() const override { return SelectedWorktimetotal_nr(); }
    void SetSelectedKey(const QString &guid_nr) override { SetSelectedWorktimetotal_nr(guid_nr); }
    void AddFooterNode() override;
    // Sorts by the header's sort column with the list's comparison (totals row last).
    void SortRows() override;

    void keyReleaseEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    // ---- rows (wttotalslist.cpp)
    PVirtualNode FindGroupNode(const QString &groupkey) const;
    PVirtualNode FindTotalNode(const QString &Worktimetotal_nr) const;
    // The first node (tree order) whose record passes the test; how many do.
    PVirtualNode FirstNodeIf(const std::function<bool(const TWorktimetotalRec &)> &test) const;
    int CountNodesIf(const std::function<bool(const TWorktimetotalRec &)> &test) const;
    // The from and till of the view mode (the filter writers use it).
    void ApplyViewModeRange();
    // Opens the list's SELECT (one row for a key) on the main connection;
    // database errors show the box and raise.
    std::unique_ptr<QSqlQuery> OpenTotals(const QString &guid_nr);
    // The day record of the current row with its derived values.
    TWorktimetotalRec RecOfRow(const QSqlQuery &row);
    QString CachedUsername(const QString &user_nr);
    // Hides the day rows the status filter excludes.
    void ApplyStatusFilter();
    // Computes and adds the missing days of a single master employee up to today.
    void FillMissingDays(TDateTime from, TDateTime till);
    // Stores the day the rules keep no total of; its key, empty when the
    // user has no employment or the day is closed.
    QString StoreEmptyDay(const QString &user_nr, TDateTime day);
    struct TWTTotalsRowColumns;
    std::unique_ptr<TWTTotalsRowColumns> FRowColumns;
    QHash<QString, QString> FUsernames;
    qsizetype FMasterUserCount = 0;   // the keys in FMasterUser_Nr
    // The employment of the user at the day, from the employment list; the
    // last one found is kept while the rows of one query are added.
    TWTEmployment *EmploymentAt(const QString &user_nr, TDateTime day);
    QString FEmploymentUser;
    TWTEmployment *FEmployment = nullptr;
    TDateTime FReadToday;

    // ---- display (wttotalslist_display.cpp)
    void InstallTotalsDelegate();
    TWTTotalsDisplayContext DisplayContext() const;
    // The cell texts and icons of a node from its record.
    void ApplyNodeTexts(PVirtualNode node);
    void ApplyNodeTexts(PVirtualNode node, const TWTTotalsDisplayContext &ctx);

    // ---- commands (wttotalslist_commands.cpp)
    bool SetAbsencetypeForSelected(const QString &absencetype_nr);
    bool SetIgnoreErrorForSelected(bool ignore);
    bool FillEmptyDaysForSelected();

    TqvKLTreeFilterDate FFilterDate = klfdDateAll;
    int FFilterYear = 0;
    int FFilterWeek = 1;
    int FFilterMonth = 1;
    QString FMasterUser_Nr;
    QString FMasterWorkgroup_Nr;
    TqvWTTreeWorktimeTotalsGroupBy FGroupBy = wtgbwttUser;
    TqvWTTreeWorktimeTotalsViewMode FViewMode = wtvmMonth;
    TqvWTTreeWorktimeTotalsColumns FColumnsAvailable;
};

} // namespace kl
