/*
 * Keeps the picker's chosen keys trimmed and in the order of choosing; keys are matched through
 * KLSameKey rather than as plain text, so one key in two spellings it treats as equal is held
 * once.
 */
#include "catalogpickerkeys.h"

#include "guidkeys.h"

namespace kl {

void TKLCatalogChosenKeys::focus(const QString &key)
{
    m_keys.clear();
    if (!key.trimmed().isEmpty())
        m_keys << key.trimmed();
}

void TKLCatalogChosenKeys::setChecked(const QString &key, bool checked)
{
    const QString k = key.trimmed();
    if (k.isEmpty())
        return;
    if (checked) {
        if (!contains(k))
            m_keys << k;
        return;
    }
    // Runs backwards, so that a removal does not shift the entries still to be visited.
    for (qsizetype i = m_keys.size() - 1; i >= 0; --i)
        if (KLSameKey(m_keys[i], k))
            m_keys.removeAt(i);
}

bool TKLCatalogChosenKeys::contains(const QString &key) const
{
    const QString k = key.trimmed();
    for (const QString &have : m_keys)
        if (KLSameKey(have, k))
            return true;
    return false;
}

QString TKLCatalogChosenKeys::countText(bool checkboxes, int nodeCount) const
{
    if (checkboxes && !m_keys.isEmpty())
        return QStringLiteral("Gewählte Leistungen: %1").arg(m_keys.size());
    return QStringLiteral("Gefundene Leistungen: %1").arg(nodeCount);
}

QString KLCatalogFirstKey(const QString &keys)
{
    // "a;b" gives "a"; a list without ";" is returned whole.
    return keys.section(u';', 0, 0).trimmed();
}

} // namespace kl
