#pragma once
// The schema patch level of a database: the number in its table "system".

namespace kl {

class TKLADConnection;

// The patch level of the database: the highest "patchlevel" of the table
// "system" on the connection (none: the main connection); the default when the
// table has no row or the value is NULL. Raises when the table cannot be read.
int KLDBGetPatchlevel(TKLADConnection *adc, int defaultValue = 0);

} // namespace kl
