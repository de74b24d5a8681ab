#pragma once
// TqvWTTreeAbsencesTeam: the team absence plan. One row per employee, one
// column per day of a week, a month or a year; each day cell shows the
// absence type's shortcut on its colour, holidays, weekends, working days and
// open vacation requests; the rows carry the vacation and sick days of the
// shown period. In edit mode a click on a day sets the chosen absence type or
// removes the day's absence; Space does the same on the focused day in any
// mode. The context menu opens the absence dialog and list, the vacation
// account and the employee, and takes the vacation-request decisions.
//
// Hosting the plan: a host sets the period (SetFilterYear,
// SetFilterYearAndMonth, SetFilterYearAndWeek), the master employees
// (SetMasterUser_Nr with one key or several joined by ";", or
// SetMasterWorkgroup_Nr) and SetViewMode before Initialize and Read; the
// command "Heute" goes back to the current period. The rules behind it are
// headless (wtabsenceplanrules.h).

#include "wtabsencelistrules.h"
#include "wtabsenceplanrules.h"
#include "wtmasterlist.h"

#include "wtemployeedays.h"

#include <QHash>

#include <functional>
#include <map>
#include <memory>

namespace kl {

class TWTVacationRequest;
class TWTVacationRequests;
class TWTWorktimeTotals;

// ---- what the plan asks of the vacation-request views and workflow

// The enabled and shown state of a request decision in the context menu
// (Approve, Reject, FeedbackRequired, Retract: the commands
// pmcabtVacationrequestApprove .. pmcabtVacationrequestRetract), for the
// signed-in user and the focused day's request. The hook receives the query
// below and answers whether the entry shows and whether it can be used; the
// plan itself adds that requests are active, the plan is not read-only and
// the day has a request. Unset: Approve, Reject and FeedbackRequired show for
// a requested request or one awaiting feedback when the user holds
// "Urlaubsantrag genehmigen", Retract never shows, and none can be used.
// Whatever the hook answers, the workflow functions check the right again
// when the decision runs.
struct TWTAbsencePlanRequestQuery {
    int command = 0;                 // pmcabtVacationrequestApprove .. pmcabtVacationrequestRetract
    QString vacationrequest_nr;
    int state = 0;                   // approvementstate (the plan reads requests that are not approved)
    QString user_nr;                 // the employee who asks
    QString supervisor_nr, supervisor2_nr, approver_nr;
};
using TWTAbsencePlanRequestCommandHook =
    std::function<TWTAbsencePlanRequestCommand(const TWTAbsencePlanRequestQuery &query)>;
TWTAbsencePlanRequestCommandHook &WTAbsencePlanRequestCommandHook();

// The vacation-request dialog: a new request of the employee from the day on
// (no end, no type; the key of the saved request into `key`), and an existing
// request. Unset: "Urlaubsantrag" and "Urlaubsantrag öffnen" stay disabled.
struct TWTAbsencePlanRequestDialogs {
    std::function<bool(QWidget *owner, QString &key, const QString &user_nr, TDateTime date_begin)> newRequest;
    std::function<bool(QWidget *owner, const QString &vacationrequest_nr)> editRequest;
};
TWTAbsencePlanRequestDialogs &WTAbsencePlanRequestDialogs();

class TqvWTTreeAbsencesTeam : public TqvWTMasterList {
    Q_OBJECT
public:
    explicit TqvWTTreeAbsencesTeam(QWidget *parent = nullptr);
    ~TqvWTTreeAbsencesTeam() override;

    TWTTreeClass wtTreeClass() const override { return TWTTreeClass::AbsencesTeam; }
    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;

    // The record of a node (nullptr for none).
    static PAbsenceTeamRec Rec(const TVirtualNode *node);

    // ---- properties
    QString MasterUser_Nr() const { return fMasterUser_Nr; }
    void SetMasterUser_Nr(const QString &value) { fMasterUser_Nr = value; }
    QString MasterWorkgroup_Nr() const { return fMasterWorkgroup_Nr; }
    // A set workgroup replaces the master employees by its members.
    void SetMasterWorkgroup_Nr(const QString &value);
    int FilterYear() const { return fPeriod.year; }
    int FilterMonth() const { return fFilterMonth; }
    int FilterWeek() const { return fFilterWeek; }
    TDateTime FilterDateFrom() const { return fPeriod.from; }
    TDateTime FilterDateTill() const { return fPeriod.till; }
    // The period of the view mode for the year: the whole year, FilterMonth or FilterWeek.
    void SetFilterYear(int year);
    // Store; in month (week) view the period becomes that month (week) of FilterYear.
    void SetFilterMonth(int month);
    void SetFilterWeek(int week);
    // Store both and set the month (week) period, whatever the view.
    void SetFilterYearAndMonth(int year, int month);
    void SetFilterYearAndWeek(int year, int week);
    const TWTAbsencePlanPeriod &Period() const { return fPeriod; }
    QString FilterAbsencetype_Nr() const { return fFilterAbsencetype_Nr; }
    void SetFilterAbsencetype_Nr(const QString &value) { fFilterAbsencetype_Nr = value; }
    int FilterAbsencetypeCategory() const { return fFilterAbsencetypeCategory; }
    void SetFilterAbsencetypeCategory(int value) { fFilterAbsencetypeCategory = value; }
    // The type edit mode sets ("Urlaub" by default; the none key removes).
    QString ChosenAbsencetype_nr() const { return fChosenAbsencetype_nr; }
    void SetChosenAbsencetype_nr(const QString &value) { fChosenAbsencetype_nr = value; }
    TqvWTTreeAbsencesTeamOptionsExt OptionsExt() const { return fOptionsExt; }
    void SetOptionsExt(const TqvWTTreeAbsencesTeamOptionsExt &value) { fOptionsExt = value; }
    TqvWTTreeAbsencesTeamViewMode ViewMode() const { return fPeriod.mode; }
    // Stores; the header follows before the next read.
    void SetViewMode(TqvWTTreeAbsencesTeamViewMode value);
    TqvWTTreeAbsencesTeamEditMode EditMode() const { return fEditMode; }
    void SetEditMode(TqvWTTreeAbsencesTeamEditMode value);

    // ---- rows
    QString SelectedUser_Nr() const override;
    // Focuses and selects the employee's row unless it has the focus already.
    void SetSelectedUser_Nr(const QString &user_nr);
    // The absence day of the focused day cell; empty when none.
    QString SelectedAbsenceday_Nr() const;
    // The focused day cell's record (an employee row and a day column), else none.
    PAbsenceDayRec FocusedDay() const;
    PAbsenceTeamRec FocusedRow() const;
    // Every selected employee's key joined by ";".
    QString SelectedListUser_Nr() const;
    int SelectedAbsenceEntryCount() const;
    int EmployeeRowCount() const;
    PAbsenceTeamRec FindByNr(const QString &user_nr) const;
    PVirtualNode FindRowNode(const QString &user_nr) const;
    // The user and absence day of the focused row; true when either is set.
    bool GetDragAndDropInfos(QString &user_nr, QString &absenceday_nr) const;
    // The text of a cell as the view shows it.
    QString CellText(const TVirtualNode *node, int column) const;
    // The hint of a cell.
    QString CellHint(const TVirtualNode *node, int column) const;

    // ---- reading
    bool Read(const QString &Guid_Nr = QString()) override;
    bool MasterKeySet() const override;
    QString BuildSQL() override;
    PVirtualNode AddNodeFromQuery(TKLADQuery &query) override;
    void DoBeforeOpenSQL() override;
    // Re-reads one absence day into its employee's row.
    PVirtualNode AddAbsenceEntry(const QString &absenceday_nr, bool ReSort, bool SelectItem, bool ClearSel);
    // The vacation and sick days of every row; then OnOnAfterRecalcGroupSum.
    void RecalcGroupSum();
    bool HasFilter() override;
    QString GetFilterTextSimple() override;
    void SortRows() override;
    void HeaderClick(int column) override;
    void SaveExpansionState(QStringList &list) override;
    void RestoreExpansionState(const QStringList &list) override;
    // Removes the employee's row and recalculates the totals.
    bool DeleteNodeByNr(const QString &user_nr) override;

    // ---- editing days
    // A click in edit mode, or Space: sets the chosen type on the day or
    // removes its absence, through the work-time routines, after the checks
    // (rights, employment, week model, retroactive range); the totals follow.
    // True when the day changed.
    bool ToggleDay(PVirtualNode node, int column);
    // Sets the type (the none key removes) on the focused day of every
    // selected employee row; true when anything was written.
    bool SetAbsencetypeForSelection(const QString &absencetype_nr);

    // ---- dialogs (defaults: the real ones; a host or a test may answer in their place)
    std::function<bool(QWidget *owner, QString &key, const QString &user_nr, TDateTime date_from,
                       const QString &absencetype_nr)>
        AbsenceNewOpener;
    std::function<bool(QWidget *owner, const QString &absenceblock_nr)> AbsenceEditOpener;
    std::function<bool(QWidget *owner, const QString &vacationaccount_nr)> VacationAccountOpener;
    std::function<bool(QWidget *owner, QString &worktimetotal_nr, const QString &user_nr, TDateTime date)>
        TimestampOpener;
    // The absence list of the focused employee (none: the entry is not offered).
    std::function<void(QWidget *owner, const QString &user_nr, int year)> AbsenceListOpener;

    // ---- commands
    TWTAbsencePlanCommandState CommandState(const QString &guid_nr = QString()) const;
    void ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result, const QString &data) override;
    bool CheckEnabled(int command, const QString &guid_nr = QString()) const override;
    bool CheckVisible(int command, const QString &guid_nr = QString()) const override;
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;
    // The printed plan (landscape, "Abwesenheiten März 2026: ..."): a line
    // per employee with the totals and the text of every shown day; the year
    // view is not printed (a note says so).
    bool Print(const QString &guid_nr, bool Preview) override;
    TKLTreeListReport PrintList() const;
    // Excel only: the employee rows after the export-options dialog; the
    // CSV, XML and clipboard modes export nothing.
    bool ExportToFile(TKLExportmode mode, QString &filename, bool ExportGUIDS);

    // ---- the master list's hooks
    QString FocusedKey() const override { return SelectedUser_Nr(); }
    void SelectKey(const QString &guid_nr) override { SetSelectedUser_Nr(guid_nr); }
    PVirtualNode AddEntryOfKey(const QString &guid_nr, bool ReSort, bool ClearSel, bool SelectItem) override
    {
        return AddAbsenceEntry(guid_nr, ReSort, SelectItem, ClearSel);
    }
    TKLItemType ListItemType() const override { return klitAbsence; }
    int PrintCommand() const override { return absenceplan::pmcabtPrint; }
    int LastCommand() const override { return absenceplan::pmcabtOpenAbsenceList; }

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

Q_SIGNALS:
    void OnOnAfterRecalcGroupSum();
    void OnFilterDateChanged();
    void OnFilterAbsencetypeChanged();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // The read's statement, or that of the one absence day of the key.
    TWTAbsenceListSQL PlanSQL(const QString &absenceday_nr) const;
    // The row of an employee, made (with its days) when missing.
    PVirtualNode RowFor(const QString &user_nr, const QString &username);
    // The day columns of the period: made when the view changed, then captions and visibility.
    void UpdateDayColumns();
    QString RowName(const QString &user_nr, const QString &username) const;
    TWTAbsencePlanTextOptions TextOptions() const;
    bool RequestsShown() const;
    // The record of the focused day cell's request; none without one.
    const TWTVacationRequest *FocusedRequest() const;
    TWTAbsencePlanRequestCommand RequestCommandOf(int command) const;
    // The request's approver, read once per request and read of the plan.
    QString ApproverOf(const QString &vacationrequest_nr) const;
    void RunRequestDecision(int command, bool &reread);
    void GotoToday();
    void FillTypeMenu(QMenu *menu, QAction *parent, int command, const QString &current, bool allowHolidays);
    void FillOptionsMenu(QMenu *menu, QAction *parent);
    // The type's record of the cache, looked up once per read.
    const TWTAbsencetypeRec &TypeRec(const QString &absencetype_nr);
    // The frozen view of the fixed columns follows the plan's geometry.
    void PlaceFrozenColumns();

    QString fMasterUser_Nr;
    QString fMasterWorkgroup_Nr;
    int fFilterMonth = 1;
    int fFilterWeek = 1;
    TWTAbsencePlanPeriod fPeriod;
    QString fFilterAbsencetype_Nr;
    int fFilterAbsencetypeCategory = 0;
    QString fChosenAbsencetype_nr;
    TqvWTTreeAbsencesTeamOptionsExt fOptionsExt;
    TqvWTTreeAbsencesTeamEditMode fEditMode = wtemOff;
    // the owned lists of a read
    std::unique_ptr<TWTWorktimeTotals> m_totals;
    std::unique_ptr<TWTVacationRequests> m_requests;
    TWTAbsencePlanRequestIndex m_requestIndex;
    TWTEmployeeDays m_employeeDays;
    // the period the day columns were made for
    int m_columnsMode = -1;
    int m_sortColumnDuringRead = -1;
    bool m_reading = false;
    bool m_inChange = false;
    bool m_releaseEndsDoubleClick = false;
    // What a read looks up once: the query's columns and the absence types.
    struct TReadCache {
        const TKLADQuery *query = nullptr;
        TKLField *day = nullptr, *user = nullptr, *date = nullptr, *block = nullptr, *type = nullptr,
                 *hours = nullptr, *name = nullptr;
        QString lastUser;
        PVirtualNode lastRow = nullptr;
        QHash<QString, TDateTime> dates;
    };
    TReadCache m_readCache;
    std::map<QString, TWTAbsencetypeRec> m_types;
    QString m_lastTypeKey;
    const TWTAbsencetypeRec *m_lastType = nullptr;
    class TRecordPool;
    std::shared_ptr<TRecordPool> m_records;
    QHash<QString, PVirtualNode> m_rowsByUser;   // by upper-case user key
    std::vector<TWTEmployeeDay> m_dayBuffer;
    mutable QHash<QString, QString> m_approvers;
    class TFrozenColumns;
    TFrozenColumns *m_frozen = nullptr;
};

} // namespace kl
