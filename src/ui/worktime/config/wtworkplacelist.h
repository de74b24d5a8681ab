#pragma once
// TqvWTTreeWorkplaces: the live workplaces with their company site and
// department, flat or grouped by site or by department. New and edit open the
// workplace dialog; delete cancels the selected workplaces after one question.
// It can serve as the detail of one company site through its master keys.

#include "wtmasterlist.h"
#include "wtworkplacerules.h"

#include "treerecords_worktime.h"

#include <QSet>
#include <QString>

#include <functional>

namespace kl {

using TqvWTTreeWorkplacesColumns = QSet<int>;

class TqvWTTreeWorkplaces : public TqvWTMasterList {
    Q_OBJECT
public:
    explicit TqvWTTreeWorkplaces(QWidget *parent = nullptr);

    TWTTreeClass wtTreeClass() const override { return TWTTreeClass::Workplaces; }
    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;

    // ---- properties
    QString MasterCompanysite_nr() const { return fMasterCompanysite_nr; }
    // A different value is stored; with RereadOnMasterChanged the list is read again.
    void SetMasterCompanysite_nr(const QString &value);
    QString MasterDepartment_nr() const { return fMasterDepartment_nr; }
    void SetMasterDepartment_nr(const QString &value);
    QString FilterWorkplacename;
    QString FilterDepartmentname;
    QString FilterCompanysitename;
    // Site keys separated by ";"; items that are no GUID are ignored.
    QString FilterCompanysite_Nr;
    // wtoedpShowGroupBy: grouping is offered.
    QSet<int> OptionsExt{wtoedpShowGroupBy};
    TqvWTTreeWorkplacesGroupBy GroupBy() const { return fGroupBy; }
    void SetGroupBy(TqvWTTreeWorkplacesGroupBy value) { fGroupBy = value; }
    QString GroupByText() const { return WTWorkplaceGroupByText(fGroupBy); }
    TqvWTTreeWorkplacesColumns ColumnsAvailable() const { return fColumnsAvailable; }
    void SetColumnsAvailable(const TqvWTTreeWorkplacesColumns &value);

    // Nodes that carry a workplace key.
    int Count() const;
    QString SelectedWorkplace_Nr() const;
    void SetSelectedWorkplace_Nr(const QString &key);
    // Keys of all selected workplaces joined with ";".
    QString SelectedListWorkplace_Nr() const;
    PWorkplaceRec SelectedData() const { return Rec(FocusedNode()); }
    // Site and department of the focused node (group nodes too).
    QString SelectedCompanysite_Nr() const;
    QString SelectedDepartment_Nr() const;
    int SelectedWorkplacesCount() const;

    static PWorkplaceRec Rec(const TVirtualNode *node);

    // The dialog's openers (default: the real ones); a host or a test answers in their place.
    std::function<bool(QWidget *owner, QString &key, const QString &companysite_nr, const QString &department_nr)>
        NewOpener;
    std::function<bool(QWidget *owner, const QString &key)> EditOpener;

    // ---- reading
    bool MasterKeySet() const override;
    bool Read(const QString &Guid_Nr = QString()) override;
    QString BuildSQL() override;
    // What narrows the list now (master site, filters, grouping, order).
    TWTWorkplaceFilter Filter() const;
    PVirtualNode AddNodeFromQuery(TKLADQuery &query) override;
    PVirtualNode AddWorkplaceEntry(const QString &Workplace_Nr, bool ReSort, bool ClearSel, bool SelectItem);
    PWorkplaceRec FindByNr(const QString &Workplace_Nr) const;
    // The group node of the key (nullptr: none).
    PVirtualNode FindGroupNode(const QString &groupkey) const;
    bool HasFilter() override { return !FilterDepartmentname.isEmpty() || !FilterCompanysitename.isEmpty(); }
    // Sorts every level: group captions, then the sort column (names and
    // sites by the locale, dates by day; other columns keep the read order).
    void SortRows() override;

    // ---- deleting
    bool DeleteByNrInDB(const QString &guid_nr) override;
    bool DeleteByNr(const QString &Workplace_Nr, bool ask);
    bool DeleteSelected(bool ask);

    // ---- commands
    TWTWorkplaceCommandState CommandState(const QString &guid_nr = QString()) const;
    void ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result, const QString &data) override;
    bool CheckEnabled(int command, const QString &guid_nr = QString()) const override;
    bool CheckVisible(int command, const QString &guid_nr = QString()) const override;
    QString FocusedKey() const override { return SelectedWorkplace_Nr(); }
    void SelectKey(const QString &guid_nr) override { SetSelectedWorkplace_Nr(guid_nr); }
    bool DeleteNodeByNr(const QString &guid_nr) override;
    PVirtualNode AddEntryOfKey(const QString &guid_nr, bool ReSort, bool ClearSel, bool SelectItem) override
    {
        return AddWorkplaceEntry(guid_nr, ReSort, ClearSel, SelectItem);
    }
    TKLItemType ListItemType() const override { return klitWorkplace; }
    int PrintCommand() const override { return pmcwpPrint; }
    int LastCommand() const override { return pmcwpGroupByDepartment; }

    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionDelete(const QString &guid_nr) override;
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;
    // The printed list "Arbeitsplätze": the workplaces under their group.
    bool Print(const QString &guid_nr, bool Preview) override;

    // ---- overrides of the tree
    void Initialize(int settingsid = 0) override;
    void CreateHeader() override;
    void CreateToolbar() override;
    void ClearMenu(QMenu *menu) override;
    void PopupmenuPopup(QObject *Sender) override;
    void pmAddHeaderPopupItem(QObject *Sender, int column, TAddPopupItemType &cmd) override;
    void DisplayStatus() override;
    void HeaderClick(int column) override;
    void SelectKeyAfterRead(const QString &guid_nr) override;
    void SaveExpansionState(QStringList &list) override;
    void RestoreExpansionState(const QStringList &list) override;
    bool ReadUserparams(int configid) override;
    bool WriteUserparams(const QString &settingsname, int configid) override;

    // The texts of the node's cells from its record.
    void ApplyNodeTexts(PVirtualNode node);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void FillGroupByMenu(QMenu *menu, QAction *parent);
    PVirtualNode GroupNodeFor(const TWTWorkplaceGroup &group, const TWorkplaceRec &row);

    QString fMasterCompanysite_nr;
    QString fMasterDepartment_nr;
    TqvWTTreeWorkplacesGroupBy fGroupBy = wtgbwpNone;
    TqvWTTreeWorkplacesColumns fColumnsAvailable;
};

} // namespace kl
