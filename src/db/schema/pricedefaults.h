#pragma once
// The ready-made price setup of a new database: nine price groups, four price
// tables (Germany, Switzerland, Austria, U.S.) with their rates and day rules,
// all under fixed keys so that every new database starts alike.

#include <QString>

namespace kl {

class TKLADConnection;

// The key of the price group "Standard", the default price group of users and assignments.
inline constexpr char16_t KLDefaultPricegroupNr[] = u"{09A384F6-B273-4D18-A575-C65984B09EB3}";
// The identity (and first version) of the price table "Basispreise".
inline constexpr char16_t KLDefaultPricetableNr[] = u"{99C69EC8-03ED-4074-904B-8A59BF9ED382}";

// Writes the default price groups, price tables, rates and day rules on the
// connection (none: the main connection) with the wait cursor, each unless it
// is there already, so a run again after one that stopped half-way ends with
// every row; the tables are valid from 1 January 2005 (or open) without end. A
// failing insert is neither retried nor shown and does not stop the others,
// except that a price table that is not there gets no rates and day rules.
// Always true.
bool CreateDefaultPriceData(TKLADConnection *adc = nullptr);
// The same under the name the schema patch steps use.
bool CreateDefaultPricegroupsAndTables(TKLADConnection *adc = nullptr);

} // namespace kl
