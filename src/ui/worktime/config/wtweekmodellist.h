#pragma once
// The week work-model list: the live week models and, below each, its seven
// weekdays with their day models. From it the user creates, edits and
// cancels week models, creates day models and assigns a day model to one or
// several weekdays. What it decides without the window is in wtweekmodelrules.h.

#include "wtmasterlist.h"
#include "wtincludes.h"
#include "wtweekmodelrules.h"

#include <QHash>

#include <functional>

namespace kl {

enum TqvWTTreeWorkmodelWeeksOptionExt { wtoewmwShowDaymodels = 1 };

class TqvWTTreeWorkmodelWeeks : public TqvWTCommandList {
    Q_OBJECT
public:
    explicit TqvWTTreeWorkmodelWeeks(QWidget *parent = nullptr);

    int OptionsExt = wtoewmwShowDaymodels;
    TWTWeekListFilter Filter;

    bool Read(const QString &Guid_Nr = QString()) override;
    QString BuildSQL() override;
    PVirtualNode AddNodeFromQuery(TKLADQuery &query) override;
    void CreateHeader() override;
    void CreateToolbar() override;
    void DisplayStatus() override;
    QString FocusedKey() const override { return SelectedWorkmodelweek_Nr(); }
    int LastCommand() const override { return pmcwmwRecreateWorkmodels; }
    void Initialize(int settingsid = 0) override;
    void PopupmenuPopup(QObject *Sender) override;
    // The drop-downs of the state filter (10) and the week-model filter (14).
    void ClearMenu(QMenu *menu) override;
    // "FilterState" and "FilterWorkmodelweek_Nr" besides the base's settings.
    bool ReadUserparams(int configid) override;
    bool WriteUserparams(const QString &settingsname, int configid) override;
    // The header's sort keeps the weekdays Monday to Sunday.
    void HeaderClick(int column) override;
    void SortRows();
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionDelete(const QString &guid_nr) override;
    bool DeleteByNrInDB(const QString &guid_nr) override;
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;
    bool Print(const QString &guid_nr, bool Preview) override;

    // The one dispatcher of buttons and menu items; `data` carries a menu
    // entry's key (a day model for pmcwmwSetDaymodel, a week model for the filter).
    void ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result, const QString &data) override;
    // The week list's rules look at the focused row only; the key is not used.
    bool CheckEnabled(int command, const QString &guid_nr = QString()) const override;
    bool CheckVisible(int command, const QString &guid_nr = QString()) const override;
    TWTWeekListCommandState CommandState() const;

    const TWTWeekListNode *SelectedData() const;
    QString SelectedWorkmodelweek_Nr() const;
    int SelectedWeekDay() const;
    // The weekday row of the week key and weekday, nullptr for none.
    PVirtualNode FindByWorkmodelWeekNrAndWeekDay(const QString &key, int weekday) const;
    static const TWTWeekListNode *RecOf(const TVirtualNode *node);

    // The dialogs the list opens (tests answer in their place).
    std::function<bool(QWidget *, QString &)> NewWeekOpener;
    std::function<bool(QWidget *, const QString &)> EditWeekOpener;
    std::function<bool(QWidget *, QString &)> NewDayOpener;
    std::function<bool(QWidget *, const QString &)> EditDayOpener;

private:
    void FillWeekmodelFilterMenu(QMenu *menu);
    void ReadDaymodels();
    void AddWeekdayNodes(PVirtualNode weekNode, const TWTWorkmodelWeekData &week);
    QHash<QString, TWTWorkmodelDayData> m_daymodels;
};

} // namespace kl
