#pragma once
// TqvWTTreeWorktimestampPairs: the work-time stamps of one or more employees
// as come/go pairs, one row per pair, grouped by employee, day, week, month,
// year or workplace, closed by the totals row "Gesamt:". The pairs come from
// the stamp list of the work-time rules; the list keeps duration sums per group
// and for the whole list, re-reads single pairs when another view announces a
// changed stamp, and keeps filter, grouping and expansion per user.
//
// The class is implemented in several files, one per area:
//   wtpairlist.cpp           construction, reading, grouping, sums, finders,
//                            selection, expansion, user parameters, broadcasts
//   wtpairlist_display.cpp   header, cell texts, hints, colours, fonts, icons, sorting
//   wtpairlist_commands.cpp  command set, toolbar, menus, command states, the
//                            dispatcher and the actions (new, edit, delete, print)
//   wtpairlist_edit.cpp      in-place correction of times and comments
//   wtpairlist_print.cpp     the list report
//   wtpairlist_export.cpp    the print data set and the Excel export
// The rules behind them are headless (wtpairmodel.h, wtpaircommands.h,
// wtpairedit.h, wtstampvalidator.h).

#include "wtpaircommands.h"
#include "wtpairrecords.h"

#include "dateranges.h"
#include "wtcustomlist.h"

#include <QHash>

#include <functional>
#include <memory>

namespace kl {

class TKLExportRows;
class TWTWorktimestamps;
class TWTWorktimestampPair;
struct TWTPairDisplayContext;

class TqvWTTreeWorktimestampPairs : public TqvWTCustomList {
    Q_OBJECT
public:
    explicit TqvWTTreeWorktimestampPairs(QWidget *parent = nullptr);
    ~TqvWTTreeWorktimestampPairs() override;
    TWTTreeClass wtTreeClass() const override { return TWTTreeClass::WorktimestampPairs; }

    // ==== rows and reading (wtpairlist.cpp) ====================================
    void LoadedPairs();   // after the owner set the properties: drops the device column
    void Initialize(int settingsid = 0) override;
    bool ReadUserparams(int configid) override;
    bool WriteUserparams(const QString &settingsname, int configid) override;
    bool Read(const QString &Guid_Nr = QString()) override;
    // One pair into the tree (group key and group node carry over between calls).
    PVirtualNode AddItem(const TWTWorktimestampPair *pair, QString &groupkey, bool singleitem,
                         PVirtualNode &groupnode);
    // Re-reads one pair of its own employee; the node, nullptr when the pair is gone.
    PVirtualNode AddWorktimestampEntry(const QString &pair_nr, bool ReSort, bool ClearSel, bool SelectItem) override;
    void RecalcGroupSum() override;
    QString GroupByText() const;
    void ClearPairs();   // Clear, then empties the stamp list
    TWorktimestampPairRec *FindByNr(const QString &pair_nr) const;
    TWorktimestampPairRec *FindByDate(TDateTime date) const;
    PVirtualNode FindByNodeType(TWTWorktimestampPairNodeType kind) const;
    int CountByNodeType(TWTWorktimestampPairNodeType kind) const;
    bool DeleteNodeByNr(const QString &pair_nr) override;
    int SelectedWorktimestampCount() const;
    void SaveExpansionState(QStringList &list) override;
    void RestoreExpansionState(const QStringList &list) override;
    bool HasFilter() override;
    void ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                     const QString &Data, const TKLItemChangedReceiver *SelfControl) override;
    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;
    QString SelectedUser_Nr() const override;

    // The record of a node (nullptr for none or a node without record).
    static TWorktimestampPairRec *Rec(const TVirtualNode *node);

    // ---- properties
    int Count() const { return CountByNodeType(ntwtspWorktimestamp); }
    TqvWTTreeWorktimestampPairsPopupmenuCommands AvailableToolbarCommands;
    TDateTime FilterDateFrom = 0;
    TDateTime FilterDateTill = 0;
    // The days a read covers: an open end of the filter (0) reads from the
    // first stamp or up to the last one.
    TDateTime ReadFrom() const;
    TDateTime ReadTill() const;
    TqvWTTreeWorktimestampPairsFilterStatus FilterStatus = wtfswtspAll;
    TqvKLTreeFilterDate FilterDate() const { return FFilterDate; }
    void SetFilterDate(TqvKLTreeFilterDate value);
    QString FilterDateText() const;
    QString MasterUser_Nr;   // user keys separated by ';'; writing does not re-read
    QString MasterWorkgroup_Nr() const { return FMasterWorkgroup_Nr; }
    void SetMasterWorkgroup_Nr(const QString &value);
    QString SelectedListWorktimestamp_Pair_Nr() const;
    QString SelectedWorktimestamp_Pair_Nr() const;
    void SetSelectedWorktimestamp_Pair_Nr(const QString &value);
    TWorktimestampPairRec *SelectedData() const;
    QString SelectedObjecttext() const;
    double TotalDuration() const { return FTotalDuration; }
    // The effective grouping: by employee when two or more master employees.
    TqvWTTreeWorktimestampPairsGroupBy GroupBy() const;
    void SetGroupBy(TqvWTTreeWorktimestampPairsGroupBy value) { FGroupBy = value; }
    TqvWTTreeWorktimestampPairsColumns ColumnsAvailable() const { return FColumnsAvailable; }
    void SetColumnsAvailable(const TqvWTTreeWorktimestampPairsColumns &value);
    TqvWTTreeWorktimestampPairsOptionsExt OptionsExt;
    // The stamp list the pairs come from.
    TWTWorktimestamps &Worktimestamps() const { return *FWorktimestamps; }

    // ==== display (wtpairlist_display.cpp) =====================================
    void CreateHeader() override;
    void DisplayStatus() override;   // display part, then the toolbar part of the commands file

    // ==== commands (wtpairlist_commands.cpp) ===================================
    bool CheckEnabled(int command, const QString &guid_nr) const override;
    bool CheckVisible(int command, const QString &guid_nr) const;
    void CreateToolbar() override;
    void PopupmenuPopup(QObject *Sender) override;
    void ClearMenu(QMenu *menu) override;
    void ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result, const QString &data) override;
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionDelete(const QString &guid_nr) override;
    bool DeleteByNr(const QString &pair_nr, bool ask);
    bool DeleteSelected(bool ask);
    bool DeleteByNrInDB(const QString &guid_nr) override;
    // The dialogs the actions new and edit open; replaceable, so that a host
    // or a test can answer in their place. A true answer re-reads the list.
    std::function<bool(QWidget *owner, QString &worktimetotal_nr, const QString &user_nr, TDateTime date)>
        AddFullOpener;
    std::function<bool(QWidget *owner, const QString &user_nr, const QString &come_nr, const QString &go_nr,
                       TDateTime date)>
        EditPairOpener;
    // What the command rules look at, read from the list, the rights and the settings.
    TWTPairCommandState CommandState() const;
    static TWTPairRef PairRef(const TWorktimestampPairRec &rec);
    // The command set of the toolbar configuration (Initialize runs it before the base).
    void InitializeCommands();
    // The toolbar part of DisplayStatus (enabled and visible buttons, captions, icons).
    void DisplayStatusToolbar();

    // ==== printing (wtpairlist_print.cpp) and export (wtpairlist_export.cpp) ====
    // The report of the listed pairs (the selected ones when two or more are
    // selected) through the report options and the print dialog; false when
    // nothing was printed. Key and preview are not used.
    bool Print(const QString &guid_nr, bool Preview) override;
    // The pairs to print or export (the selected pair rows when two or more
    // are selected, else all), in tree order, by come time when ungrouped or
    // grouped by workplace; the caller owns it.
    std::unique_ptr<TKLExportRows> CreatePrintDataSet() const;
    bool ExportToFile(TKLExportmode mode, QString &filename, bool ExportGUIDS) override;

    // ==== in-place editing (wtpairlist_edit.cpp) ===============================
    // Whether the cell may be edited (the list's rules replace the control's).
    bool CanEditCell(const TVirtualNode *node, int column) const;
    // A new text for the cell, as the editor ends.
    void NewCellText(PVirtualNode node, int column, const QString &text);
    using TqvKLCustomTree::edit;

protected:
    // The model's flags answer by the rules that need no database (they are
    // asked at every paint); whether the day is closed is asked here, as an
    // editor is about to open.
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

protected:
    QString SelectedKey() const override { return SelectedWorktimestamp_Pair_Nr(); }
    void SetSelectedKey(const QString &guid_nr) override { SetSelectedWorktimestamp_Pair_Nr(guid_nr); }
    void AddFooterNode() override;
    // Sorts by the header's sort column with the list's comparison (totals row last).
    void SortRows() override;

    void keyReleaseEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    // ---- rows and display (wtpairlist.cpp, wtpairlist_display.cpp)
    void InstallPairDelegate();
    TWTPairDisplayContext DisplayContext() const;
    // The cell texts and icons of a node from its record.
    void ApplyNodeTexts(PVirtualNode node);
    void ApplyNodeTexts(PVirtualNode node, const TWTPairDisplayContext &ctx);
    PVirtualNode FindGroupNode(const QString &groupkey) const;
    PVirtualNode FindPairNode(const QString &pair_nr) const;
    // Display names of the employees and names of the workplaces met during a read.
    QString CachedUsername(const QString &user_nr);
    QString CachedWorkplaceName(const QString &workplace_nr);
    QHash<QString, QString> FUsernames;
    QHash<QString, QString> FWorkplaceNames;

    void SetWorkplaceForSelected(const QString &workplace_nr);
    void FillOptionsMenu(QMenu *menu, QAction *parent);
    void FillGroupByMenu(QMenu *menu, QAction *parent);
    void FillFilterDateMenu(QMenu *menu, QAction *parent);
    void FillWorkplaceMenu(QMenu *menu, QAction *parent, const QString &workplace_nr);
    void SetupCellEditing();   // wtpairlist_edit.cpp: editors of the come, go and comment columns

    std::unique_ptr<TWTWorktimestamps> FWorktimestamps;
    TqvKLTreeFilterDate FFilterDate = klfdDateAll;
    QString FMasterWorkgroup_Nr;
    TqvWTTreeWorktimestampPairsGroupBy FGroupBy = wtgbwtspNone;
    TqvWTTreeWorktimestampPairsColumns FColumnsAvailable;
    double FTotalDuration = 0;
};

} // namespace kl
