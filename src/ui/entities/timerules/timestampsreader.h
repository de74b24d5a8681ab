#pragma once
// Reading the time-entry list: the rows of its statement on a connection,
// the same read on a worker thread with a connection of its own (the tree
// stays disabled meanwhile and builds its nodes on the user-interface thread
// when the thread has finished), and the nodes, footer and sums made from
// the rows read.

#include "timestampsnodes.h"
#include "timestampsquery.h"
#include "timestampsrow.h"
#include "timestampssums.h"

#include <QThread>

#include <exception>
#include <vector>

namespace kl {

class TKLADConnection;

// The rows of the statement on the connection (none: the main connection).
// Database errors raise; with showError the "Datenbankfehler" box comes first.
std::vector<TKLTimestampRow> KLReadTimestamps(const TKLTimestampsStatement &statement, bool showError = true,
                                              TKLADConnection *adc = nullptr);

// What a read on the worker thread left: the rows, or the failure.
struct TKLTimestampsReadResult {
    std::vector<TKLTimestampRow> rows;
    bool ok = false;
    QString error;                 // the failure's message
    std::exception_ptr failure;    // the failure itself
};

// Reads the statement on a plain QThread with a connection of its own (made
// and closed on that thread). The owner waits for QThread::finished, then
// takes the result on its own thread.
class TKLTimestampsReadThread : public QThread {
public:
    explicit TKLTimestampsReadThread(TKLTimestampsStatement statement, QObject *parent = nullptr);
    ~TKLTimestampsReadThread() override;
    // The result once the thread has finished (taken once).
    TKLTimestampsReadResult takeResult();

protected:
    void run() override;

private:
    TKLTimestampsStatement m_statement;
    TKLTimestampsReadResult m_result;
};

// Shows a failed read's database error through the notifier; nothing for a
// read that succeeded.
void KLShowTimestampsReadError(const TKLTimestampsReadResult &result);

// The nodes of a whole list, its footer (as the last root, when there are
// rows and the footer option is on) and its sums.
struct TKLTimestampsList {
    TKLTimestampNodes nodes;
    TKLTimestampTotals totals;
    TDateTime MinTimestamp = 0;
    TDateTime MaxTimestamp = 0;
};
void KLFillTimestampList(TKLTimestampsList &list, const std::vector<TKLTimestampRow> &rows,
                         const TKLTimestampsFilter &filter, const TKLTimestampsSession &session,
                         bool commentColumnVisible = true);

} // namespace kl
