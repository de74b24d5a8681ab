#pragma once
// The SELECT of a work-time list of employees' records, narrowed condition by
// condition with every value bound: the employee's name, a day range, the
// master employees, one record by its key. The lists of absences, vacation
// requests and vacation accounts build their statements on it.

#include "kl_datetime.h"
#include "uservisibility.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace kl {

struct TWTListStatement {
    QString sql;
    QList<QPair<QString, QVariant>> params;

    // Adds the condition (KLDBAddWhereCondition); nothing for an empty one.
    void where(const QString &condition);
    // The same with its values.
    void where(const TKLSQLCondition &condition);
    // First, last or nickname of the employees "u" contain the text (case
    // ignored, taken literally); parameters prefix1 .. prefix3. Nothing for an
    // empty text.
    void nameContains(const QString &text, const QString &prefix);
    // The column from the first day on and before the day after the last (0:
    // open); parameters prefix + "from", prefix + "till".
    void dayRange(const QString &column, TDateTime from, TDateTime till, const QString &prefix);
    // The master employees: every token of the ";" list that is a key, bound
    // (none: no restriction, the visibility decides). A list whose first token
    // is no key reads nothing while `emptyWhenNoMaster` holds; a single-user
    // installation is never restricted. False when the list stays empty.
    bool masterUsers(const QString &column, const QString &masterUser_nr, bool emptyWhenNoMaster, bool singleUser,
                     const QString &prefix);
    // The one record of the key; no row for a key that is no GUID. Nothing
    // for a null key.
    void oneKey(const QString &column, const QString &key, const QString &param);
};

} // namespace kl
