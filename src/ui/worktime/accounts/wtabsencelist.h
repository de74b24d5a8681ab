#pragma once
// TqvWTTreeAbsencesList: the absence days of one employee, of several (the
// master key list), or of everyone the signed-in user may see, one row per
// day, flat or grouped by employee or by absence type. New and edit open the
// absence dialog (wtabsenceedit.h) on the day's block; delete cancels the
// selected days; the list prints through the list report.
//
// Hosting the list: other views embed it with their employee as master. The
// vacation-account dialog shows two of them, the team absence plan opens it
// and the dialog. A host sets, before each read (OnBeforeRead):
//   SetMasterUser_nr(the employee's key, or several joined by ";"),
//   SetFilterDate(klfdDateUserdefined) and SetFilterYear(year) (with
//   SetViewMode(klablvmYear)) for a year, or SetFilterDate(...) for a preset,
//   SetFilterAbsencetype_Nr(WTVacationTypeFilter()) for the vacation days,
// and, once after construction, SetObjectname, SetColumnsAvailable,
// SetGroupBy, SetOptionsExt and SetReadOnly as it needs; then Initialize and
// Read. The rules behind it are headless (wtabsencelistrules.h).

#include "wtabsencelistrules.h"
#include "wtmasterlist.h"

#include "dateranges.h"

#include <QHash>

#include <functional>
#include <utility>
#include <vector>

namespace kl {

struct TKLReportOptions;
struct TKLPrintOptions;

class TqvWTTreeAbsencesList : public TqvWTEmployeeRecordList {
    Q_OBJECT
public:
    explicit TqvWTTreeAbsencesList(QWidget *parent = nullptr);

    TWTTreeClass wtTreeClass() const override { return TWTTreeClass::AbsencesList; }
    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;

    // The record of a node (nullptr for none).
    static PAbsenceRec Rec(const TVirtualNode *node);

    // ---- properties (the master, the name and the date filter: the base's)
    // Only a different filter is stored.
    void SetFilterDate(TqvKLTreeFilterDate value) override;
    int FilterYear() const { return fFilterYear; }
    int FilterMonth() const { return fFilterMonth; }
    int FilterWeek() const { return fFilterWeek; }
    // Store and set the range of the view mode (year: the whole year; month and
    // week: that month or week of FilterYear).
    void SetFilterYear(int year);
    void SetFilterMonth(int month);
    void SetFilterWeek(int week);
    QString FilterAbsencetype_Nr() const { return fFilterAbsencetype_Nr; }
    void SetFilterAbsencetype_Nr(const QString &value) { fFilterAbsencetype_Nr = value; }
    int FilterAbsencetypeCategory() const { return fFilterAbsencetypeCategory; }
    void SetFilterAbsencetypeCategory(int value) { fFilterAbsencetypeCategory = value; }
    // The category the read uses: vacation (1) with kloealShowVacationOnly.
    int EffectiveCategory() const;
    TqvWTTreeAbsencesListOptionsExt OptionsExt() const { return fOptionsExt; }
    void SetOptionsExt(const TqvWTTreeAbsencesListOptionsExt &value) { fOptionsExt = value; }
    TqvKLTreeAbsencesListViewMode ViewMode() const { return fViewMode; }
    void SetViewMode(TqvKLTreeAbsencesListViewMode value) { fViewMode = value; }
    TqvWTTreeAbsencesListColumns ColumnsAvailable() const { return fColumnsAvailable; }
    // A different set is stored and the header rebuilt.
    void SetColumnsAvailable(const TqvWTTreeAbsencesListColumns &value);
    TqvWTTreeAbsencesListGroupBy GroupBy() const { return fGroupBy; }
    void SetGroupBy(TqvWTTreeAbsencesListGroupBy value) { fGroupBy = value; }
    QString GroupByText() const { return WTAbsenceGroupByText(fGroupBy); }
    // klimUser: the print header leaves the employee's name out.
    TqvKLTreeIgnoreMaster IgnoreMaster;

    // ---- rows
    // Absence rows (group rows have no absence key).
    int Count() const;
    QString SelectedAbsenceday_Nr() const;
    QString SelectedUser_Nr() const override;
    // Focuses and selects the row of the key, when it shows and is not focused yet.
    void SetSelectedAbsenceday_Nr(const QString &key);
    // The keys of all selected absence rows in tree order, joined by ";".
    QString GetSelectedListAbsenceday_Nr() const;
    PAbsenceRec SelectedData() const;
    PAbsenceRec FindByNr(const QString &absenceday_nr) const;
    PVirtualNode FindAbsenceNode(const QString &absenceday_nr) const;

    // ---- reading
    bool Read(const QString &Guid_Nr = QString()) override;
    bool MasterKeySet() const override { return WTAbsenceMasterSet(fMasterUser_nr); }
    QString BuildSQL() override;
    // The statement of the read, or of the one day of the key.
    TWTAbsenceListSQL BuildListSQL(const QString &absenceday_nr = QString()) const;
    PVirtualNode AddNodeFromQuery(TKLADQuery &query) override;
    // The rows are sorted by their values (SortRows) within the read.
    bool SortReadRows(int column, Qt::SortOrder order) override;
    // Re-reads one day: adds or updates its row, removes it when the read no
    // longer returns it.
    PVirtualNode AddAbsenceEntry(const QString &absenceday_nr, bool ReSort, bool SelectItem, bool ClearSel);
    bool HasFilter() override;
    void SortRows() override;
    // By the column and direction given.
    void SortRows(int column, Qt::SortOrder order);
    void HeaderClick(int column) override;
    void SaveExpansionState(QStringList &list) override;
    void RestoreExpansionState(const QStringList &list) override;
    void SelectKeyAfterRead(const QString &guid_nr) override;
    void DoBeforeOpenSQL() override;

    // ---- deleting
    bool DeleteByNrInDB(const QString &guid_nr) override;
    // Removes the row, focuses the next and removes an emptied group row.
    bool DeleteNodeByNr(const QString &guid_nr) override;
    // Deletes the selected absence rows (the key's row when none is selected),
    // with the question first when `ask`.
    bool DeleteByNr(const QString &absenceday_nr, bool ask);
    bool DeleteSelected(bool ask);

    // ---- printing
    // The absence rows a print covers: the selected ones when two or more are
    // selected, else all; ungrouped by the day. The names of group rows win.
    std::vector<TAbsenceRec> PrintRecords() const;
    bool Print(const QString &guid_nr, bool Preview) override;

    // The absence dialog (default ShowAbsenceNew and ShowAbsenceEdit); a host
    // or a test may answer in their place.
    std::function<bool(QWidget *owner, QString &key, const QString &user_nr, const QString &absencetype_nr)>
        NewOpener;
    std::function<bool(QWidget *owner, const QString &absenceblock_nr)> EditOpener;

    // ---- commands
    TWTAbsenceListCommandState CommandState(const QString &guid_nr = QString()) const;
    void ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result, const QString &data) override;
    bool CheckEnabled(int command, const QString &guid_nr = QString()) const override;
    bool CheckVisible(int command, const QString &guid_nr = QString()) const override;
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionDelete(const QString &guid_nr) override;
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;

    // ---- the master list's hooks
    QString FocusedKey() const override { return SelectedAbsenceday_Nr(); }
    void SelectKey(const QString &guid_nr) override { SetSelectedAbsenceday_Nr(guid_nr); }
    PVirtualNode AddEntryOfKey(const QString &guid_nr, bool ReSort, bool ClearSel, bool SelectItem) override
    {
        return AddAbsenceEntry(guid_nr, ReSort, SelectItem, ClearSel);
    }
    TKLItemType ListItemType() const override { return klitAbsence; }
    int PrintCommand() const override { return pmcalPrint; }
    int LastCommand() const override { return pmcalGroupByAbsencetype; }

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

private:
    TWTAbsenceListFilter Filter() const;
    void FillGroupByMenu(QMenu *menu, QAction *parent);
    PVirtualNode FillRow(TKLADQuery &query, bool reAdd);
    // The employee's or type's group row for a row (made when missing).
    PVirtualNode GroupRowFor(const TAbsenceRec &rec, bool reAdd);

    int fFilterYear = 0;
    int fFilterMonth = 0;
    int fFilterWeek = 0;
    QString fFilterAbsencetype_Nr;
    int fFilterAbsencetypeCategory = 0;
    TqvWTTreeAbsencesListOptionsExt fOptionsExt{kloealShowGroupBy};
    TqvKLTreeAbsencesListViewMode fViewMode = klablvmMonth;
    TqvWTTreeAbsencesListColumns fColumnsAvailable{klalcDate, klalcAbsencename};
    TqvWTTreeAbsencesListGroupBy fGroupBy = klgbalNone;
    // The employee of the read's running group.
    QString m_groupUser;
    TWTEmploymentIndex m_employments;
    // What a read looks up once: the columns of its query, the texts of its
    // days, the names and half-day marks of its types.
    struct TReadCache {
        const TKLADQuery *query = nullptr;
        TKLField *day = nullptr, *user = nullptr, *date = nullptr, *block = nullptr, *type = nullptr,
                 *hours = nullptr, *name = nullptr;
        QHash<qint64, QString> dateTexts;
        QHash<QString, std::pair<QString, bool>> types;
    };
    TReadCache m_readCache;
};

} // namespace kl
