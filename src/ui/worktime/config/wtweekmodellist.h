#pragma once
// The week work-model list: the live week models and, below each, its seven
// weekdays with their day models. From it the user creates, edits and
// cancels week models, creates day models and assigns a day model to one or
// several weekdays. What it decides without the window is in wtweekmodelrules.h.

#include "klcustomtree.h"
#include "wtincludes.h"
#include "wtweekmodelrules.h"

#include <QHash>

#include <functional>

namespace kl {

enum TqvWTTreeWorkmodelWeeksPopupmenuCommand {
    pmcwmwNewWeekModel, pmcwmwNewDayModel, pmcwmwEdit, pmcwmwDelete, pmcwmwPrint, pmcwmwRefresh, pmcwmwExpandAll,
    pmcwmwCollapseAll, pmcwmwSetDaymodelOpenPopupmenu, pmcwmwSetDaymodel, pmcwmwFilterOpenPopupmenu,
    pmcwmwFilterShowAll, pmcwmwFilterActiveOnly, pmcwmwFilterInactiveOnly, pmcwmwFilterWeekmodelOpenPopupmenu,
    pmcwmwFilterWeekmodelAll, pmcwmwFilterWeekmodelSet, pmcwmwDuplicate, pmcwmwRecreateWorkmodels
};

enum TqvWTTreeWorkmodelWeeksOptionExt { wtoewmwShowDaymodels = 1 };

// One row: a week row carries its stored week model; a weekday row the same
// week model, its weekday and (when found) the stored day model.
struct TWTWeekListNode {
    TWTWorkmodelWeekNodeType Nodetype = ntwmwWeekmodel;
    TWTWorkmodelWeekData week;
    int wmd_weekday = -1;
    bool dayFound = false;
    TWTWorkmodelDayData day;
    double TotalHours = 0.0;
    double ShortWorkTotalHours = 0.0;
};

// What decides the commands' enabled state.
struct TWTWeekListCommandState {
    bool rightCreate = false, rightEdit = false, rightDelete = false, rightView = false;
    bool readOnly = false;
    bool hasKey = false;                 // the focused row's week key
    bool focused = false;                // a row is focused
    bool weekRow = false, weekdayRow = false;
    bool read = false, empty = true;
    bool rootsHaveChildren = false, anyExpanded = false;
};
bool WTWeekListCheckEnabled(const TWTWeekListCommandState &s, int command);

class TqvWTTreeWorkmodelWeeks : public TqvKLCustomTree {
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
    void PopupmenuPopup(QObject *Sender) override;
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionDelete(const QString &guid_nr) override;
    bool DeleteByNrInDB(const QString &guid_nr) override;

    // The one dispatcher of buttons and menu items; `data` carries a menu
    // entry's key (a day model for pmcwmwSetDaymodel, a week model for the filter).
    void ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result, const QString &data);
    bool CheckEnabled(int command) const;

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
    TWTWeekListCommandState CommandState() const;
    void ReadDaymodels();
    void AddWeekdayNodes(PVirtualNode weekNode, const TWTWorkmodelWeekData &week);
    QHash<QString, TWTWorkmodelDayData> m_daymodels;
};

} // namespace kl
