#pragma once
// The order of texts in the desktop's lists and their prints: German, an
// umlaut with its vowel ("Schäfer" before "Schulz"), without regard to case,
// digits by their value ("Raum 9" before "Raum 10").

#include <QCollator>
#include <QLocale>

namespace kl {

inline QCollator KLListCollator()
{
    QCollator collator(QLocale(QLocale::German, QLocale::Germany));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    return collator;
}

// -1, 0 or 1 as the texts stand in the lists' order.
inline int KLListCompare(const QString &a, const QString &b)
{
    static thread_local const QCollator collator = KLListCollator();
    const int r = collator.compare(a, b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

} // namespace kl
