#pragma once
// TqvWTTreeWorkmodelDays: the list of the live day work models with target
// and short-work hours, frame, core and flex time and flexible break; rows
// whose name another row has are tinted red. New, edit and delete open the
// day-model dialog; a delete tells how many week models still name the model.

#include "wtmasterlist.h"
#include "treerecords_worktime.h"
#include "wtdaymodelrules.h"

#include <QSet>

#include <functional>

namespace kl {

enum TqvWTTreeWorkmodelDaysColumn : int {
    klcwmdName, klcwmdShortcut, klcwmdHoursday, klcwmdCoretime, klcwmdFrametime, klcwmdFlextime,
    klcwmdFlexibreakHours, klcwmdBreak1, klcwmdBreak2, klcwmdBreak3, klcwmdShortworkHours
};
using TqvWTTreeWorkmodelDaysColumns = QSet<int>;
enum TqvWTTreeWorkmodelDaysGroupBy : int { klgbwmdNone };

class TqvWTTreeWorkmodelDays : public TqvWTCommandList {
    Q_OBJECT
public:
    explicit TqvWTTreeWorkmodelDays(QWidget *parent = nullptr);

    // ---- properties
    int Count() const { return TotalCount(); }
    QString FilterDaymodelname;
    QString FilterWorkmodelday_Nr;
    // Stored only; the caller re-reads.
    TqvWTTreeWorkmodelDaysFilterState FilterState = klfswmdAll;
    TqvWTTreeWorkmodelDaysGroupBy GroupBy = klgbwmdNone;
    QString MasterWorkmodelweek_Nr() const { return fMasterWorkmodelweek_Nr; }
    void SetMasterWorkmodelweek_Nr(const QString &value);
    TqvWTTreeWorkmodelDaysColumns ColumnsAvailable() const { return fColumnsAvailable; }
    void SetColumnsAvailable(const TqvWTTreeWorkmodelDaysColumns &value);
    QString SelectedWorkmodelday_Nr() const;
    void SetSelectedWorkmodelday_Nr(const QString &key);
    PWorkmodelDayRec SelectedData() const;

    // The record of a node (nullptr for none).
    static PWorkmodelDayRec Rec(const TVirtualNode *node);

    // The openers of the dialog; empty: the real ones. A host or a test answers in their place.
    std::function<bool(QWidget *owner, const QString &key)> EditOpener;
    std::function<bool(QWidget *owner, QString &key)> NewOpener;

    // ---- operations
    bool Read(const QString &Guid_Nr = QString()) override;
    QString BuildSQL() override;
    PVirtualNode AddNodeFromQuery(TKLADQuery &query) override;
    QString GetSQLSortOrder() const { return QStringLiteral("wmd.daymodelname"); }
    PWorkmodelDayRec FindByNr(const QString &key) const;
    PWorkmodelDayRec FindByName(const QString &name, const QString &ignorekey) const;
    bool DeleteByNrInDB(const QString &key);
    bool DeleteByNr(const QString &key, bool ask);
    bool DeleteSelected(bool ask);
    bool HasFilter() const { return !FilterDaymodelname.isEmpty(); }

    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionDelete(const QString &guid_nr) override;
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;
    bool Print(const QString &guid_nr, bool Preview) override;
    void ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result, const QString &data) override;
    bool CheckEnabled(int command, const QString &guid_nr = QString()) const override;
    bool CheckVisible(int command, const QString &guid_nr = QString()) const override;
    // What the command rules look at now.
    TWTDayListState CommandState(const QString &guid_nr = QString()) const;

    QString FocusedKey() const override { return SelectedWorkmodelday_Nr(); }
    void Initialize(int settingsid = 0) override;
    void CreateHeader() override;
    void CreateToolbar() override;
    void PopupmenuPopup(QObject *Sender) override;
    void ClearMenu(QMenu *menu) override;
    void DisplayStatus() override;
    bool ReadUserparams(int configid) override;
    bool WriteUserparams(const QString &settingsname, int configid) override;
    void pmAddHeaderPopupItem(QObject *Sender, int column, TAddPopupItemType &cmd) override;

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void MarkDuplicates();

    QString fMasterWorkmodelweek_Nr;
    TqvWTTreeWorkmodelDaysColumns fColumnsAvailable;
};

} // namespace kl
