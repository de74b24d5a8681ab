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

} // namespace kl
