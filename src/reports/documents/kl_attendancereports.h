#pragma once
// The two overviews of an employee's recorded times, built in code on the
// list-report base: the hours per month ("Erfasste Zeiten") and the day by
// day come/go overview with first and last stamp, presence, worked time,
// breaks and over/under hours. Both read one query over the time entries of
// not cancelled projects with a parent and an account mode above 0, narrowed
// to whose times the current user may see.

#include "kl_reportengine.h"
#include "klincludes.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <memory>

class QWidget;

namespace kl {

namespace report {
class TKLReportPreviewView;
}

// A statement and the values it binds by name.
struct TKLAttendanceQuery {
    QString sql;
    QList<QPair<QString, QVariant>> values;
};

// The period: a month above 0 that month of the year, else the whole year;
// `till` is the day after the last.
struct TKLAttendancePeriod {
    QDate from;
    QDate till;
};
TKLAttendancePeriod KLAttendancePeriod(int month, int year);

// The statements. An empty key: every employee the current user may see
// under the visibility mode; any other key is bound as it is (a key that is
// no GUID finds no rows).
TKLAttendanceQuery KLUserMonthlyTimesQuery(const QString &user_nr, TqvKLVisibilityMode mode, int month, int year);
TKLAttendanceQuery KLUserComeGoQuery(const QString &user_nr, TqvKLVisibilityMode mode, int month, int year);

// "Erfasste Zeiten 2024"
QString KLUserMonthlyTimesTitle(int year);
// "Übersicht Kommt / Geht -  März 2024", for the whole year "Übersicht Kommt / Geht -  2024"
QString KLUserComeGoTitle(int month, int year);
// The name the report prints: the employee's, or "Alle Mitarbeiter".
QString KLAttendanceUsername(const QString &user_nr);

// A built overview: the report and its engine, prepared; kept by the caller
// as long as it is shown.
struct TKLAttendanceReport {
    report::TKLReport model;
    report::TKLReportEngine engine{model};
};

// The overviews, built and prepared; with a preview control shown in it.
// Null when the query or the report fails (the notifier says why).
std::unique_ptr<TKLAttendanceReport> BuildUserMonthlyTimesReport(QWidget *owner,
                                                                 report::TKLReportPreviewView *preview,
                                                                 const QString &user_nr, TqvKLVisibilityMode mode,
                                                                 int month, int year);
std::unique_ptr<TKLAttendanceReport> BuildUserComeGoReport(QWidget *owner, report::TKLReportPreviewView *preview,
                                                           const QString &user_nr, bool design,
                                                           TqvKLVisibilityMode mode, int month, int year);

} // namespace kl
