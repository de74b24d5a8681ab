#pragma once
// Deleting an employee from the employee list: the notice, the question, the
// counts of what he recorded, the choice between handing it to another
// employee and removing it, then one transaction that does the transfer (or
// the cancellations), cancels the user row, his workgroup memberships and
// sync clients and deletes his running time entries. Every question and the
// pick of the receiver come before the transaction opens.

#include <QString>

namespace kl {

// What the employee has recorded (live rows).
struct TUserRecordCounts {
    int times = 0;      // completed time entries
    int todos = 0;
    int history = 0;
    int projects = 0;   // in charge or creator
    bool any() const { return times > 0 || todos > 0 || history > 0 || projects > 0; }
};
TUserRecordCounts UserRecordCounts(const QString &user_nr);

// The question whether to hand the records to another employee.
QString UserTransferQuestion(const TUserRecordCounts &counts);

enum class TUserDeleteResult {
    Refused,     // no right, no GUID, or a built-in system user
    Cancelled,   // a question or the pick ended it
    Deleted,
    Failed       // the database refused; nothing changed
};

// The whole delete of one employee (display name for the question).
TUserDeleteResult DeleteUserWithRecords(void *owner, const QString &user_nr, const QString &displayname, bool ask);

// The database part alone, in one transaction: receiver empty means the
// records are cancelled (only with `cancelRecords`); otherwise the completed
// time entries, history, tasks, progress and projects go to the receiver.
// Then the user row, his memberships and sync clients are cancelled and his
// running time entries deleted. False (rolled back) when a write failed.
bool DeleteUserInDB(const QString &user_nr, const QString &receiver_nr, bool cancelRecords);

} // namespace kl
