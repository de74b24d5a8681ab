#pragma once
// TqvWTTreeCompanysites: the flat list of the live company sites with name,
// active flag, period, holiday calendar and comment. New and edit open the
// site dialog; delete cancels the selected sites after one question.

#include "wtcompanysiterules.h"
#include "wtmasterlist.h"

#include "treerecords_worktime.h"

#include <QSet>

#include <functional>

namespace kl {

using TqvWTTreeCompanysitesColumns = QSet<int>;
using TqvWTTreeCompanysitesOptionsExt = QSet<int>;

class TqvWTTreeCompanysites : public TqvWTMasterList {
    Q_OBJECT
public:
    explicit TqvWTTreeCompanysites(QWidget *parent = nullptr);

    TWTTreeClass wtTreeClass() const override { return TWTTreeClass::Companysites; }
    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;

    // ---- properties
    TqvWTTreeCompanysitesOptionsExt OptionsExt{wtoecsNone};
    TqvWTTreeCompanysitesGroupBy GroupBy = wtgbcsNone;
    TqvWTTreeCompanysitesColumns ColumnsAvailable() const { return fColumnsAvailable; }
    // A different set builds the header again.
    void SetColumnsAvailable(const TqvWTTreeCompanysitesColumns &value);
    // Stored only; the caller re-reads.
    QString FilterSitename;
    bool HasFilter() override { return !FilterSitename.isEmpty(); }
    // Rows that carry a site key.
    int Count() const;
    QString SelectedCompanysite_Nr() const;
    void SetSelectedCompanysite_Nr(const QString &guid_nr);
    // The keys of all selected site rows in tree order, joined by ";".
    QString SelectedListCompanysite_Nr() const;
    PCompanysiteRec SelectedData() const { return Rec(FocusedNode()); }
    int SelectedCompanysitesCount() const;
    static PCompanysiteRec Rec(const TVirtualNode *node);

    // The dialogs of new and edit (the site dialog's openers; a host or a
    // test may answer in their place).
    std::function<bool(QWidget *owner, QString &key)> NewOpener;
    std::function<bool(QWidget *owner, const QString &key)> EditOpener;

    // ---- reading
    bool Read(const QString &Guid_Nr = QString()) override;
    QString BuildSQL() override;
    PVirtualNode AddNodeFromQuery(TKLADQuery &query) override;
    // Re-reads one site; a site that is gone loses its row.
    PVirtualNode AddCompanysiteEntry(const QString &guid_nr, bool ReSort, bool ClearSel, bool SelectItem);
    PCompanysiteRec FindByNr(const QString &guid_nr) const;
    void SortRows() override;

    // ---- deleting
    bool DeleteByNrInDB(const QString &guid_nr) override;
    // Asks once for all selected sites (with `ask`), then cancels each.
    bool DeleteByNr(const QString &guid_nr, bool ask);
    bool DeleteSelected(bool ask);

    // ---- commands
    TWTCompanysiteCommandState CommandState(const QString &guid_nr = QString()) const;
    void ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result, const QString &data) override;
    bool CheckEnabled(int command, const QString &guid_nr = QString()) const override;
    bool CheckVisible(int command, const QString &guid_nr = QString()) const override;
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionDelete(const QString &guid_nr) override;
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;
    // The printed list "Standorte": the shown columns of every site.
    bool Print(const QString &guid_nr, bool Preview) override;

    // ---- the common list base
    QString FocusedKey() const override { return SelectedCompanysite_Nr(); }
    void SelectKey(const QString &guid_nr) override { SetSelectedCompanysite_Nr(guid_nr); }
    PVirtualNode AddEntryOfKey(const QString &guid_nr, bool ReSort, bool ClearSel, bool SelectItem) override
    {
        return AddCompanysiteEntry(guid_nr, ReSort, ClearSel, SelectItem);
    }
    TKLItemType ListItemType() const override { return klitCompanysite; }
    int PrintCommand() const override { return pmccsPrint; }
    int LastCommand() const override { return pmccsOptionsOpenPopupMenu; }

    // ---- the tree
    void Initialize(int settingsid = 0) override;
    void CreateHeader() override;
    void CreateToolbar() override;
    void PopupmenuPopup(QObject *Sender) override;
    void DisplayStatus() override;
    void HeaderClick(int column) override;
    // The site-name column cannot be hidden.
    void pmAddHeaderPopupItem(QObject *Sender, int column, TAddPopupItemType &cmd) override;

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    TqvWTTreeCompanysitesColumns fColumnsAvailable;
};

} // namespace kl
