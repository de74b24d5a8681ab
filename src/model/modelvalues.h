#pragma once
// The key test and the bound values the project, task and record procedures
// share, so that each procedure file reads its keys and binds them alike.

#include "guidkeys.h"
#include "kladquery.h"

#include <QMetaType>
#include <QString>
#include <QVariant>

namespace kl {

// Whether the key names a row: set and GUID text.
inline bool KLModelRowKey(const QString &key) { return IsGUIDSet(key) && KLIsGuidKeyText(key); }

// The project key bound as :pnr.
inline TKLBoundValues KLModelProjectValue(const QString &projectNr) { return {{QStringLiteral("pnr"), projectNr}}; }

// The task key bound as :tdnr.
inline TKLBoundValues KLModelTaskValue(const QString &todoNr) { return {{QStringLiteral("tdnr"), todoNr}}; }

// A text column's value: NULL for an absent part.
inline QVariant KLModelTextOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

} // namespace kl
