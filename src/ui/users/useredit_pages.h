#pragma once
// The slots of the employee dialog's pages whose lists come from other
// parts of the program: the employee's time entries ("Erfasste Zeiten") and
// the two reports ("Reports"). Each page stays hidden while its slot is empty.

#include "kl_hook.h"
#include "klincludes.h"

#include <QString>

#include <functional>

class QBoxLayout;
class QComboBox;
class QSpinBox;
class QWidget;

namespace kl {

// The time-entry list of "Erfasste Zeiten": its widget (parented to the page)
// and its read for the employee.
struct TKLUserTimesList {
    QWidget *widget = nullptr;
    std::function<void(const QString &user_nr)> read;
};
using TKLUserTimesListFactory = std::function<TKLUserTimesList(QWidget *parent)>;
THookSlot<TKLUserTimesListFactory> &KLUserTimesListHook();

// What the reports page asks for: view 0 the month overview, view 1 the
// come-and-go overview (month 0: the whole year).
struct TKLUserReportRequest {
    int view = 0;
    QString user_nr;
    TqvKLVisibilityMode visibilitymode = klvmAll;
    int year = 0;
    int month = 0;
    QString monthText;     // the month choice as shown, for the file names of print and exports
};

// The report view of "Reports": its widget (parented to the page) and the
// build of a report into it.
struct TKLUserReportsView {
    QWidget *widget = nullptr;
    std::function<void(const TKLUserReportRequest &request)> build;
};
using TKLUserReportsFactory = std::function<TKLUserReportsView(QWidget *parent)>;

// The choice row above the reports: "&Ansicht:", "&Jahr" (the clock's year)
// and the panel of "&Monat" (the clock's month, "< Ganzes Jahr >" first),
// added to `into`; the widgets are the parent's.
struct TKLUserReportChoices {
    QComboBox *view = nullptr;
    QSpinBox *year = nullptr;
    QComboBox *month = nullptr;
    QWidget *monthPanel = nullptr;
};
TKLUserReportChoices KLAddUserReportChoices(QWidget *parent, QBoxLayout *into);
THookSlot<TKLUserReportsFactory> &KLUserReportsHook();

} // namespace kl
