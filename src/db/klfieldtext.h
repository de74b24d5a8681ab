#pragma once
// The text form of a query's field value, shared by the query's fields and
// by other row sources that must read like them.

#include <QString>
#include <QVariant>

namespace kl {

// Dates and numbers in the regional settings, Booleans "True"/"False",
// bytes as UTF-8, empty for NULL (TKLField::AsString).
QString KLFieldValueText(const QVariant &value);

} // namespace kl
