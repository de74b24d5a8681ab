#pragma once
// The keys chosen in the catalog item picker, in the order they were chosen.
// Without check boxes the focused item is the choice; with check boxes a
// checked item is added once and an unchecked one taken out, and the list
// outlives every new search, so that the items read again are checked again.

#include <QString>
#include <QStringList>

namespace kl {

class TKLCatalogChosenKeys {
public:
    // Single choice: the focused item's key replaces the list (empty: none).
    void focus(const QString &key);
    // Multiple choice: a check adds the key unless it is there, an uncheck removes it.
    void setChecked(const QString &key, bool checked);
    bool contains(const QString &key) const;
    int count() const { return int(m_keys.size()); }
    bool isEmpty() const { return m_keys.isEmpty(); }
    const QStringList &keys() const { return m_keys; }
    // The keys joined by ";".
    QString joined() const { return m_keys.join(u';'); }

    // The count label: "Gewählte Leistungen: n" with check boxes and a
    // choice, else "Gefundene Leistungen: n" with the list's node count.
    QString countText(bool checkboxes, int nodeCount) const;

private:
    QStringList m_keys;
};

// The first ";"-part of a key list: the item the picker shows first.
QString KLCatalogFirstKey(const QString &keys);

} // namespace kl
