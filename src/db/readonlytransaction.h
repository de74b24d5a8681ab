#pragma once
// Running reads that must not write: the work runs in a transaction that the
// server itself keeps read-only where it can, and that is always rolled back.

#include <functional>

namespace kl {

class TKLADConnection;

// Whether the server type refuses writes inside KLDBRunReadOnly (PostgreSQL
// and MySQL/MariaDB: a READ ONLY transaction; SQLite: query_only). On the
// other types the work's writes are only undone by the rollback.
bool KLDBReadOnlyRefusesWrites(int databaseType);

// Runs `work` on the connection in a read-only transaction and rolls it back
// afterwards, whether `work` returned or raised (its exception passes on).
// SQLite's query_only switch is set back to what it was. Raises kl::Exception
// when the connection is in a transaction already (it could not be made
// read-only), and the connection's error when the transaction cannot begin.
void KLDBRunReadOnly(TKLADConnection &adc, const std::function<void()> &work);

} // namespace kl
