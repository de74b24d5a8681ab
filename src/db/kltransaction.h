#pragma once
// TKLTransaction: the one way to run a write of several statements in one
// transaction on a connection.
//
//     TKLTransaction txn(*adc);   // begins (raises when it cannot)
//     ... statements on adc ...
//     txn.commit();               // raises when the server refuses the commit
//
// Leaving the scope without commit() (an exception, an early return) rolls the
// work back; the destructor never raises, a failed rollback goes to the log.
//
// Beginning: the constructor begins the transaction on the connection,
// connecting it first when it is closed (as every statement does). When it
// cannot begin, it raises the connection's error (kl::EDBConnectError, an
// EDBEngineError, or kl::Exception "Database not connected" inside a
// reconnect pause) and no object exists.
//
// Nesting joins: a TKLTransaction made while the connection is already in a
// transaction (another TKLTransaction's, or one begun by hand) takes part in
// that outer transaction instead of beginning one of its own (joined() is
// true). Its commit() commits nothing: the outer one commits the work. A joined
// transaction that ends without commit() spoils the outer one: the outer
// commit then rolls everything back and raises (see
// TKLADConnection::RollbackOnly), so a part that failed is never committed
// half done, even when its caller swallowed the error.
//
// Like its connection, a transaction belongs to one thread.

#include <QString>

#include <functional>

namespace kl {

class TKLADConnection;

class TKLTransaction {
public:
    // Begins a transaction on the connection, or joins the one it is in.
    explicit TKLTransaction(TKLADConnection &adc);
    // Rolls back unless committed or ended already (see the header comment).
    ~TKLTransaction();
    TKLTransaction(const TKLTransaction &) = delete;
    TKLTransaction &operator=(const TKLTransaction &) = delete;

    // Commits the work (joined: leaves it to the outer transaction). Raises the
    // server's error when the commit fails; the transaction has ended either
    // way. Raises kl::Exception when the transaction has ended already.
    void commit();
    // Ends the transaction now as the destructor would: rolls back (joined:
    // spoils the outer one). Never raises; nothing when it has ended already.
    void rollback() noexcept;

    // True until commit() or rollback() and while the connection still holds
    // the transaction (a lost connection ends it).
    bool active() const;
    // True when it joined a transaction that was open already.
    bool joined() const { return m_joined; }
    TKLADConnection &connection() const { return m_adc; }

private:
    TKLADConnection &m_adc;
    bool m_joined = false;
    bool m_ended = false;
};

// Runs `work` in one TKLTransaction on the connection: committed when it
// returns true, rolled back when it returns false or raises (the exception's
// text goes to the log) or when a statement on the connection failed while it
// ran, even one whose error the work passed over. False for any failure; with
// showErrors a transaction
// that cannot begin or commit shows the database error box. Ask the user
// before calling this, never inside `work`.
bool KLDBRunInTransaction(TKLADConnection &adc, const std::function<bool()> &work, bool showErrors = false);

} // namespace kl
