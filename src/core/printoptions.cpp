/*
 * Names the settings section of the report e-mail text, hands out the fixed word lists of contact
 * data and keeps the two row colours of the trees. The word lists are function-local statics,
 * built on the first call and returned by reference, so callers share one copy. The colours live
 * in two atomics that KLChooseTreeColors writes and the two getters read.
 */
#include "printoptions.h"

#include <atomic>

namespace kl {

QString KLPrintOptionsEmailSection(const TKLPrintOptions &options)
{
    const QString section = QStringLiteral("EmailReport");
    if (options.userconfigsection.isEmpty())
        return section;
    return section + u'_' + options.userconfigsection;
}

const std::array<QString, 8> &KLContacttypeTexts()
{
    // The position is the stored code, so reordering the texts would relabel existing contacts. A
    // further text needs the array size raised here and in the header.
    static const std::array<QString, 8> texts{
        QStringLiteral("Firmenanschrift"), QStringLiteral("Rechnungsadresse"), QStringLiteral("Lieferadresse"),
        QStringLiteral("Geschäftsleitung"), QStringLiteral("Ansprechpartner"), QStringLiteral("Sekretariat"),
        QStringLiteral("Sonstiges"), QStringLiteral("Leistungsempfänger")};
    return texts;
}

const std::array<QString, 5> &KLSalutationTexts()
{
    // Runs parallel to KLSalutationShortTexts: index 2 is "Herr" here and "Hr." there, so a change
    // to one list needs the same change in the other.
    static const std::array<QString, 5> texts{QString(), QStringLiteral("Firma"), QStringLiteral("Herr"),
                                              QStringLiteral("Frau"), QStringLiteral("Fräulein")};
    return texts;
}

const std::array<QString, 5> &KLSalutationShortTexts()
{
    static const std::array<QString, 5> texts{QString(), QStringLiteral("Firma"), QStringLiteral("Hr."),
                                              QStringLiteral("Fr."), QStringLiteral("Frl.")};
    return texts;
}

const std::array<QString, 4> &KLTitleTexts()
{
    static const std::array<QString, 4> texts{QString(), QStringLiteral("Dr."), QStringLiteral("Prof."),
                                              QStringLiteral("Prof. Dr.")};
    return texts;
}

namespace {

// Both constants must stay above the atomics, whose initializers read them: objects at namespace
// scope are initialized in the order of their definition.
const TColor kDefaultGradientColor = RGBToColor(241, 241, 255);
const TColor kDefaultAlternateRowColor = RGBToColor(247, 247, 255);

// Written by the desktop's start-up, read while painting; atomics keep a
// late style change from tearing a value.
std::atomic<TColor> g_gradientColor{kDefaultGradientColor};
std::atomic<TColor> g_alternateRowColor{kDefaultAlternateRowColor};

} // namespace

TColor KLTreeGradientColor()
{
    return g_gradientColor.load(std::memory_order_relaxed);
}

TColor KLTreeAlternateRowColor()
{
    return g_alternateRowColor.load(std::memory_order_relaxed);
}

void KLChooseTreeColors(const TKLVisualStyleInfo &style)
{
    // The classic "windows" style paints plain rows, so the soft blue defaults
    // suit it; other styles get a row colour derived from their own tree colour.
    const bool styled = style.active && style.name.toLower() != QStringLiteral("windows");
    g_gradientColor.store(kDefaultGradientColor, std::memory_order_relaxed);
    // Storing the default in the other case undoes a colour derived from an earlier style.
    g_alternateRowColor.store(styled ? DarkenColor(ColorToRgb(style.treeViewColor), 8) : kDefaultAlternateRowColor,
                              std::memory_order_relaxed);
}

} // namespace kl
