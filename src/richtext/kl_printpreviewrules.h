#pragma once
// The print preview's rules apart from its window: the zoom box's entries and
// how a typed zoom is read, the page label, and which printer a stored index
// names.

#include <QString>
#include <QStringList>

namespace kl {

// The zoom box's entries, first to last; "Seitenbreite" and "Ganze Seite" are
// the two modes, the others percentages.
QStringList KLPreviewZoomItems();
// Index of the entry the box starts with ("100%").
constexpr int KLPreviewZoomDefaultIndex = 2;
constexpr int KLPreviewZoomPageWidthIndex = 7;
constexpr int KLPreviewZoomFullPageIndex = 8;
constexpr int KLPreviewZoomMin = 10;
constexpr int KLPreviewZoomMax = 500;
// The refusal of a zoom outside 10 .. 500 and its caption.
QString KLPreviewZoomErrorText();
QString KLPreviewZoomErrorCaption();

enum class TKLPreviewZoomMode { Percent, PageWidth, FullPage, Invalid };

struct TKLPreviewZoom {
    TKLPreviewZoomMode mode = TKLPreviewZoomMode::Invalid;
    int percent = 0;   // Percent: 10 .. 500; Invalid: the number read (0 when none)
    bool operator==(const TKLPreviewZoom &other) const = default;
};

// The zoom the box's text asks for: the two mode entries by their text; any
// other text trimmed, one trailing "%" dropped and the rest read as a whole
// number (0 unless the whole rest is one); 10 .. 500 is a percentage, every
// other value Invalid.
TKLPreviewZoom KLParsePreviewZoom(const QString &text);
// The box's text for a zoom set by the preview itself: "75%".
QString KLPreviewZoomText(int percent);
// "Seite 2 von 3" (page counted from 1).
QString KLPreviewPageLabel(int page, int pageCount);
// The zoom in percent that shows `pageExtent` screen pixels (at 100 %) in
// `available` pixels; at least 10, at most 500.
int KLPreviewFitZoom(double pageExtent, int available);

// The printer the stored index names among the printers sorted by name; empty
// when the index no longer exists.
QString KLPreviewPrinterAt(QStringList printers, int index);
// The index of the printer among the printers sorted by name; -1 when missing.
int KLPreviewPrinterIndex(QStringList printers, const QString &printer);

} // namespace kl
