#pragma once
// What the server receives of an object's key condition, for the tests that
// look for it in the statements a read sends.

#include "kladconnection.h"
#include "klobject.h"
#include "sqldialect.h"

#include <QString>

namespace kl::test {

// The key condition of a read as the server receives it (Firebird types the key).
inline QString sentKeyCondition(const TKLADConnection *adc, const QString &keyColumn)
{
    const QString condition = KLObjectKeyCondition(keyColumn);
    return KLDBSqlDialect(adc->GetDatabasetype()).typedTextParameters(condition, {{condition.section(u':', 1), 38}});
}

} // namespace kl::test
