// The print preview's zoom box, page label and stored printer index.
#include "kl_printpreviewrules.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

struct ZoomCase {
    const char16_t *text;
    TKLPreviewZoomMode mode;
    // Keeps the parsed number even when it is refused, as with 5 or 501. It is 0 when the text
    // holds no usable number or names a fit mode.
    int percent;
};

// Text is trimmed, loses one percent sign at its end, and must then be a whole number from 10 to
// 500, both limits included. 99999999999 does not fit an int and so counts as no number, giving 0.
// The two German names must match exactly, including their capitals.
const ZoomCase kZoomCases[] = {
    {u"75%", TKLPreviewZoomMode::Percent, 75},
    {u"75", TKLPreviewZoomMode::Percent, 75},
    {u"  75%  ", TKLPreviewZoomMode::Percent, 75},   // trimmed before the sign is dropped
    {u"10", TKLPreviewZoomMode::Percent, 10},
    {u"500%", TKLPreviewZoomMode::Percent, 500},
    {u"200%", TKLPreviewZoomMode::Percent, 200},
    {u"+150", TKLPreviewZoomMode::Percent, 150},
    {u"75 %", TKLPreviewZoomMode::Invalid, 0},      // a blank before the sign: no whole number
    {u"5", TKLPreviewZoomMode::Invalid, 5},
    {u"9%", TKLPreviewZoomMode::Invalid, 9},
    {u"501", TKLPreviewZoomMode::Invalid, 501},
    {u"600", TKLPreviewZoomMode::Invalid, 600},
    {u"-75", TKLPreviewZoomMode::Invalid, -75},
    {u"abc", TKLPreviewZoomMode::Invalid, 0},
    {u"", TKLPreviewZoomMode::Invalid, 0},
    {u"%", TKLPreviewZoomMode::Invalid, 0},
    {u"75%%", TKLPreviewZoomMode::Invalid, 0},      // one sign is dropped, not two
    {u"7,5", TKLPreviewZoomMode::Invalid, 0},
    {u"99999999999", TKLPreviewZoomMode::Invalid, 0},
    {u"Seitenbreite", TKLPreviewZoomMode::PageWidth, 0},
    {u"Ganze Seite", TKLPreviewZoomMode::FullPage, 0},
    {u"seitenbreite", TKLPreviewZoomMode::Invalid, 0},
};

} // namespace

TEST(PrintPreviewZoom, TypedTextGivesModePercentOrRefusal)
{
    for (const ZoomCase &c : kZoomCases) {
        const QString text = QString::fromUtf16(c.text);
        const TKLPreviewZoom zoom = KLParsePreviewZoom(text);
        // Cast to int so that a failed comparison prints readable numbers.
        EXPECT_EQ(int(zoom.mode), int(c.mode)) << text.toStdString();
        EXPECT_EQ(zoom.percent, c.percent) << text.toStdString();
    }
}

TEST(PrintPreviewZoom, EveryBoxEntryIsAccepted)
{
    const QStringList items = KLPreviewZoomItems();
    // Fatal on purpose of the lookups below, which index the list without checking its size.
    ASSERT_EQ(items.size(), 9);
    EXPECT_EQ(items.at(KLPreviewZoomDefaultIndex), QStringLiteral("100%"));
    EXPECT_EQ(items.at(KLPreviewZoomPageWidthIndex), QStringLiteral("Seitenbreite"));
    EXPECT_EQ(items.at(KLPreviewZoomFullPageIndex), QStringLiteral("Ganze Seite"));
    // Ties the list to the parser: an entry added to the box that the parser does not understand
    // fails here.
    for (const QString &item : items)
        EXPECT_NE(int(KLParsePreviewZoom(item).mode), int(TKLPreviewZoomMode::Invalid)) << item.toStdString();
}

TEST(PrintPreviewZoom, RefusalTextAndCaption)
{
    EXPECT_EQ(KLPreviewZoomErrorText(), QStringLiteral("Bitte geben Sie eine Zahl zwischen 10 und 500 ein."));
    EXPECT_EQ(KLPreviewZoomErrorCaption(), QStringLiteral("Skalierung"));
}

TEST(PrintPreviewZoom, ZoomSetByThePreviewShowsWithPercentSign)
{
    EXPECT_EQ(KLPreviewZoomText(120), QStringLiteral("120%"));
    EXPECT_EQ(KLParsePreviewZoom(KLPreviewZoomText(120)).percent, 120);
}

TEST(PrintPreviewZoom, FitZoomFillsTheAvailableSpaceWithinLimits)
{
    // The zoom is the available space as a percentage of the first argument, rounded down and then
    // held between 10 and 500. 399 of 800 is 49.875, so 49; 40 of 800 would be 5 and is raised to
    // 10; 8000 of 100 would be 8000 and is lowered to 500. A size of 0 gives the lower limit.
    EXPECT_EQ(KLPreviewFitZoom(800.0, 800), 100);
    EXPECT_EQ(KLPreviewFitZoom(800.0, 399), 49);     // never larger than what fits
    EXPECT_EQ(KLPreviewFitZoom(800.0, 40), 10);
    EXPECT_EQ(KLPreviewFitZoom(100.0, 8000), 500);
    EXPECT_EQ(KLPreviewFitZoom(0.0, 800), 10);
}

TEST(PrintPreviewPages, PageLabelCountsFromOne)
{
    EXPECT_EQ(KLPreviewPageLabel(1, 1), QStringLiteral("Seite 1 von 1"));
    EXPECT_EQ(KLPreviewPageLabel(3, 3), QStringLiteral("Seite 3 von 3"));
}

TEST(PrintPreviewPrinter, StoredIndexNamesThePrinterInSortedOrder)
{
    // The lower-case name shows the sorting rule: ignoring case it falls between the other two,
    // whereas by character code it would come last.
    const QStringList printers{QStringLiteral("Zentrale"), QStringLiteral("buero"), QStringLiteral("Archiv")};
    EXPECT_EQ(KLPreviewPrinterAt(printers, 0), QStringLiteral("Archiv"));
    EXPECT_EQ(KLPreviewPrinterAt(printers, 1), QStringLiteral("buero"));
    EXPECT_EQ(KLPreviewPrinterAt(printers, 2), QStringLiteral("Zentrale"));
    // The index counts in the sorted list: Zentrale comes first in the list passed in, yet has
    // index 2. Both functions must sort alike, or a stored index would name a different printer.
    EXPECT_EQ(KLPreviewPrinterIndex(printers, QStringLiteral("Zentrale")), 2);
    // The -1 for an unknown printer can be passed back to the lookup, which answers it with an
    // empty name.
    EXPECT_EQ(KLPreviewPrinterIndex(printers, QStringLiteral("Fehlt")), -1);
    // An index that no longer exists names no printer (the selection is ignored).
    EXPECT_TRUE(KLPreviewPrinterAt(printers, 3).isEmpty());
    EXPECT_TRUE(KLPreviewPrinterAt(printers, -1).isEmpty());
    EXPECT_TRUE(KLPreviewPrinterAt({}, 0).isEmpty());
}
