#pragma once
// TqvWTTreeHolidayCalendars: the live holiday calendars, each with every
// holiday template of the chosen country below it and a check box per
// holiday: a checked holiday belongs to the calendar in the shown year, and
// checking or unchecking writes that at once. Commands create, rename and
// delete calendars, deactivate a holiday, copy a calendar into a further year
// and regenerate the built-in templates and regional calendars.

#include "wtholidaycalendarrules.h"
#include "wtmasterlist.h"

#include "treerecords_worktime.h"

#include <QSet>

#include <functional>

class QMenu;

namespace kl {

using TqvWTTreeHolidayCalendarsColumns = QSet<int>;
using TqvWTTreeHolidayCalendarsOptionsExt = QSet<int>;

class TqvWTTreeHolidayCalendars : public TqvWTMasterList {
    Q_OBJECT
public:
    explicit TqvWTTreeHolidayCalendars(QWidget *parent = nullptr);

    TWTTreeClass wtTreeClass() const override { return TWTTreeClass::HolidayCalendars; }
    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;

    // ---- properties
    TqvWTTreeHolidayCalendarsOptionsExt OptionsExt{wtoehdcShowHolidays};
    TqvWTTreeHolidayCalendarsGroupBy GroupBy = wtgbhdcYear;   // without effect on the list
    TqvWTTreeHolidayCalendarsColumns ColumnsAvailable() const { return fColumnsAvailable; }
    // A different set builds the header again.
    void SetColumnsAvailable(const TqvWTTreeHolidayCalendarsColumns &value);
    // Name filters (stored only; the caller re-reads).
    QString FilterCalendarname;
    QString FilterHolidayname;
    // One calendar only (a GUID), else all.
    QString FilterHolidayCalendar_Nr;
    TqvWTTreeHolidayCalendarsFilterState FilterState = wtfshdcAll;
    // The shown year; 0 means the current year.
    int FilterYear() const;
    void SetFilterYear(int year) { fFilterYear = year; }
    int StoredFilterYear() const { return fFilterYear; }
    QString FilterCountrycode = QStringLiteral("DE");
    QString MasterHolidayCalendar_Nr;
    bool HasFilter() override { return !FilterCalendarname.isEmpty() || !FilterHolidayname.isEmpty(); }
    // A holiday assignment was saved since the last read.
    bool HasChanged() const { return fHasChanged; }
    // All nodes.
    int Count() const { return TotalCount(); }
    QString SelectedHolidayCalendar_Nr() const;
    // Focuses and selects the calendar and fires the selection-changed event.
    void SetSelectedHolidayCalendar_Nr(const QString &guid_nr);
    QString SelectedListHolidayCalendar_Nr() const;
    PHolidayCalendarRec SelectedData() const { return Rec(FocusedNode()); }
    static PHolidayCalendarRec Rec(const TVirtualNode *node);

    // The text input of new, rename and the copy's year (InputTextForm; a host
    // or a test may answer in its place); false for cancel.
    std::function<bool(QWidget *owner, const QString &caption, const QString &label, QString &text)> TextInput;

    // ---- reading
    bool Read(const QString &Guid_Nr = QString()) override;
    QString BuildSQL() override;
    PVirtualNode AddNodeFromQuery(TKLADQuery &query) override;
    PHolidayCalendarRec FindByNr(const QString &holidaycalendar_nr) const;
    PHolidayCalendarRec FindByHolidaytemplate_Nr(const QString &holidaycalendar_nr,
                                                 const QString &holidaytemplate_nr) const;
    // Counts every calendar's holidays and assigned holidays again.
    void Recount();

    // ---- writing
    // The check-box change of a holiday: writes the assignment at once.
    void DoChecked(PVirtualNode node) override;
    // Cancels the calendar's holiday rows, then the calendar, in one transaction.
    bool DeleteByNrInDB(const QString &guid_nr) override;
    bool DeleteByNr(const QString &guid_nr, bool ask);
    bool DeleteSelected(bool ask);
    // Cancels the focused holiday's row.
    bool RemoveDay(const QString &holidaycalendar_nr, const QString &holidaytemplate_nr);
    // Asks for the year and copies the calendar into it (the edit right asked again).
    bool DuplicateToYear(const QString &holidaycalendar_nr);
    // Asks, then rewrites the built-in templates and regional calendars (the edit right asked again).
    bool RecreateDays();

    // ---- commands
    TWTHolidayCalendarCommandState CommandState(const QString &guid_nr = QString()) const;
    void ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result, const QString &data) override;
    bool CheckEnabled(int command, const QString &guid_nr = QString()) const override;
    bool CheckVisible(int command, const QString &guid_nr = QString()) const override;
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionDelete(const QString &guid_nr) override;
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;
    // The printed list: with the holidays shown the holidays each calendar
    // holds in the year, under the calendar ("Feiertagskalender 2026"); else
    // the calendars ("Feiertagskalender").
    bool Print(const QString &guid_nr, bool Preview) override;
    // The list has no print button: Ctrl+P prints it.
    int PrintCommand() const override { return pmchdcPrint; }

    // ---- the common list base
    QString FocusedKey() const override { return SelectedHolidayCalendar_Nr(); }
    void SelectKey(const QString &guid_nr) override { SetSelectedHolidayCalendar_Nr(guid_nr); }
    bool DeleteNodeByNr(const QString &guid_nr) override;
    PVirtualNode AddEntryOfKey(const QString &guid_nr, bool, bool, bool) override;
    // No broadcast names the holiday calendars: the list follows none.
    TKLItemType ListItemType() const override { return TKLItemType(std::numeric_limits<quint8>::max()); }
    int LastCommand() const override { return pmchdcRecreateDays; }

    // ---- the tree
    void Initialize(int settingsid = 0) override;
    bool ReadUserparams(int configid) override;
    bool WriteUserparams(const QString &settingsname, int configid) override;
    void CreateHeader() override;
    void CreateToolbar() override;
    void PopupmenuPopup(QObject *Sender) override;
    void ClearMenu(QMenu *menu) override;
    void DisplayStatus() override;
    void HeaderClick(int column) override;
    void SelectKeyAfterRead(const QString &guid_nr) override;
    void SortRows() override;

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    struct TTemplateRow {
        QString key, name, countrycode;
        bool halfday = false;
        int holidaytype = 0;
        TDateTime date;
    };
    struct TAssignmentRow {
        QString holiday_nr, calendar, holidaytemplate;
        TDateTime storniert;
    };
    bool BoxEditable() const;
    void FillHolidayNode(PVirtualNode node);
    void SetCheckQuiet(PVirtualNode node, TCheckState state);
    bool WriteCheck(THolidayCalendarRec &rec, bool checked);
    void FillDropdown(QMenu *menu, int tag);

    TqvWTTreeHolidayCalendarsColumns fColumnsAvailable;
    int fFilterYear = 0;
    bool fHasChanged = false;
    std::vector<TTemplateRow> m_templates;
    std::vector<TAssignmentRow> m_assignments;
};

} // namespace kl
