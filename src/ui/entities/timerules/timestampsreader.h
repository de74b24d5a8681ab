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

#include <atomic>
#include <exception>
#include <functional>
#include <vector>

namespace kl {

class TKLADConnection;

// Told the number of rows read after each row; false stops the read there
// (the rows read so far are kept).
using TKLTimestampsRowProgress = std::function<bool(int rowsRead)>;

// The rows of the statement on the connection (none: the main connection).
// Database errors raise; with showError the "Datenbankfehler" box comes first.
std::vector<TKLTimestampRow> KLReadTimestamps(const TKLTimestampsStatement &statement, bool showError = true,
                                              TKLADConnection *adc = nullptr,
                                              const TKLTimestampsRowProgress &progress = {});

// What a read on the worker thread left: the rows, or the failure.
struct TKLTimestampsReadResult {
    std::vector<TKLTimestampRow> rows;
    bool ok = false;
    bool aborted = false;          // stopped before the last row (the rows read so far are kept)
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
    // Asks the read to stop after the row it is at (from any thread).
    void requestAbort() { m_abort = true; }
    // The rows read so far (from any thread).
    int rowsRead() const { return m_rowsRead; }
    // Told on the worker thread after each row (before the abort is checked).
    std::function<void(int rowsRead)> onRow;

protected:
    void run() override;

private:
    TKLTimestampsStatement m_statement;
    TKLTimestampsReadResult m_result;
    QString m_params;   // the main connection's, when the process names none
    std::atomic<bool> m_abort{false};
    std::atomic<int> m_rowsRead{0};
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
