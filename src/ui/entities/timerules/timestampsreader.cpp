/*
 * Turns a built statement into a filled list, in one go or by way of a worker thread. run() opens
 * a connection of its own and reads through KLReadTimestamps, leaving rows or failure in m_result.
 * That result has no lock, so the owner may take it only after the thread has finished.
 * KLFillTimestampList then builds nodes, footer and sums from the rows without touching a
 * database.
 */
#include "timestampsreader.h"

#include "dbfactory.h"
#include "kladconnection.h"
#include "kladquery.h"

namespace kl {

std::vector<TKLTimestampRow> KLReadTimestamps(const TKLTimestampsStatement &statement, bool showError,
                                              TKLADConnection *adc, const TKLTimestampsRowProgress &progress)
{
    const auto query = KLDBOpenSQLForward(statement.sql, statement.params, showError, adc);
    // KLReadTimestampRows starts at the current row, so the query has to be placed on its first
    // one here.
    query->First();
    return KLReadTimestampRows(*query, progress);
}

// Runs on the creating thread, so the main connection's parameters are copied here and run() never
// touches that connection.
TKLTimestampsReadThread::TKLTimestampsReadThread(TKLTimestampsStatement statement, QObject *parent)
    : QThread(parent), m_statement(std::move(statement))
{
    // Without parameters of the process (a program that opened its main
    // connection itself) the own connection takes those of the main one.
    if (KLDBConnectionDefName().isEmpty() && KLDBConnectionParamsText().isEmpty())
        if (TKLADConnection *main = KLDBMainConnection(); main && main->HasParams())
            m_params = main->Params();
}

// Waits before the members go, since run() still uses them; it requests no abort, so a long read
// blocks here unless requestAbort() came first.
TKLTimestampsReadThread::~TKLTimestampsReadThread() { wait(); }

TKLTimestampsReadResult TKLTimestampsReadThread::takeResult() { return std::move(m_result); }

void TKLTimestampsReadThread::run()
{
    try {
        if (m_abort) {
            // stopped before it began: nothing to connect for
            m_result.ok = m_result.aborted = true;
            return;
        }
        std::unique_ptr<TKLADConnection> own;
        if (m_params.isEmpty()) {
            own = KLDBCreateConnection(false);
        } else {
            own = std::make_unique<TKLADConnection>();
            own->SetParams(m_params);
            own->SetCheckCreateRightsAfterConnect(false);
            own->Open();
        }
        m_result.rows = KLReadTimestamps(m_statement, false, own.get(), [this](int rows) {
            // The count is stored first, so rowsRead() is already current when onRow is called.
            m_rowsRead = rows;
            if (onRow)
                onRow(rows);
            if (!m_abort)
                return true;
            m_result.aborted = true;
            return false;
        });
        // Also set after an abort, so ok alone does not mean that the list is complete.
        m_result.ok = true;
    } catch (const std::exception &e) {
        m_result.rows.clear();
        m_result.error = QString::fromUtf8(e.what());
        // Keeps the exception with its real type, to be rethrown on the owner's thread.
        m_result.failure = std::current_exception();
    }
}

void KLShowTimestampsReadError(const TKLTimestampsReadResult &result)
{
    if (result.ok || !result.failure)
        return;
    try {
        std::rethrow_exception(result.failure);
    } catch (const std::exception &e) {
        KLDBShowDatabaseError(e);
    }
}

void KLFillTimestampList(TKLTimestampsList &list, const std::vector<TKLTimestampRow> &rows,
                         const TKLTimestampsFilter &filter, const TKLTimestampsSession &session,
                         bool commentColumnVisible)
{
    list.nodes.clear();
    // Room for a quarter more nodes than rows, for group levels and footer: 100 rows reserve 127.
    // It is only a capacity, not a limit.
    list.nodes.nodes.reserve(rows.size() + rows.size() / 4 + 2);
    TKLTimestampNodeBuilder builder(list.nodes, filter, session);
    builder.commentColumnVisible = commentColumnVisible;
    for (const TKLTimestampRow &row : rows)
        builder.AddItem(row);
    if (!rows.empty() && filter.has(kltsShowFooter)) {
        TTimestampRec footer;
        footer.nodetype = nttsTimestampTotal;
        list.nodes.add(-1, std::move(footer));
    }
    list.MinTimestamp = builder.MinTimestamp;
    list.MaxTimestamp = builder.MaxTimestamp;
    // Comes last so that it runs over the finished nodes, footer included.
    list.totals = KLRecalcGroupSum(list.nodes);
}

} // namespace kl
