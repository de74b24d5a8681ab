/*
 * Reads and formats the zoom and page texts of the print preview and maps printers to list
 * positions. Parsing compares against the same list that supplies the zoom entries, so the index
 * constants and the order of that list must change together. Nothing is stored between calls.
 */
#include "kl_printpreviewrules.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace kl {

QStringList KLPreviewZoomItems()
{
    return {QStringLiteral("200%"), QStringLiteral("150%"), QStringLiteral("100%"),
            QStringLiteral("75%"),  QStringLiteral("50%"),  QStringLiteral("25%"),
            QStringLiteral("10%"),  QStringLiteral("Seitenbreite"), QStringLiteral("Ganze Seite")};
}

QString KLPreviewZoomErrorText()
{
    return QStringLiteral("Bitte geben Sie eine Zahl zwischen 10 und 500 ein.");
}

QString KLPreviewZoomErrorCaption()
{
    return QStringLiteral("Skalierung");
}

namespace {

// A whole number in decimal digits with an optional sign, nothing else; 0 otherwise.
int wholeNumberOrZero(const QString &text)
{
    if (text.isEmpty())
        return 0;
    int i = (text.front() == u'+' || text.front() == u'-') ? 1 : 0;
    if (i == text.size())
        return 0;
    // Checked by hand because toInt would skip surrounding blanks: "75 %" loses its percent sign,
    // leaves "75 " and counts as 0.
    for (int j = i; j < text.size(); ++j)
        if (text.at(j) < u'0' || text.at(j) > u'9')
            return 0;
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

} // namespace

TKLPreviewZoom KLParsePreviewZoom(const QString &text)
{
    const QStringList items = KLPreviewZoomItems();
    // Compared before trimming and with exact case; "ganze seite" falls through to the number and
    // ends Invalid with 0.
    if (text == items.at(KLPreviewZoomPageWidthIndex))
        return {TKLPreviewZoomMode::PageWidth, 0};
    if (text == items.at(KLPreviewZoomFullPageIndex))
        return {TKLPreviewZoomMode::FullPage, 0};
    QString rest = text.trimmed();
    if (rest.endsWith(u'%'))
        rest.chop(1);
    const int value = wholeNumberOrZero(rest);
    if (value >= KLPreviewZoomMin && value <= KLPreviewZoomMax)
        return {TKLPreviewZoomMode::Percent, value};
    return {TKLPreviewZoomMode::Invalid, value};
}

QString KLPreviewZoomText(int percent)
{
    return QString::number(percent) + u'%';
}

QString KLPreviewPageLabel(int page, int pageCount)
{
    return QStringLiteral("Seite %1 von %2").arg(page).arg(pageCount);
}

int KLPreviewFitZoom(double pageExtent, int available)
{
    if (pageExtent <= 0 || available <= 0)
        return KLPreviewZoomMin;
    // Rounded down, as rounding up would overshoot the space: 800 pixels into 610 give 76.25,
    // hence 76.
    const int percent = int(std::floor(100.0 * available / pageExtent));
    return std::clamp(percent, KLPreviewZoomMin, KLPreviewZoomMax);
}

QString KLPreviewPrinterAt(QStringList printers, int index)
{
    printers.sort(Qt::CaseInsensitive);
    return index >= 0 && index < printers.size() ? printers.at(index) : QString();
}

int KLPreviewPrinterIndex(QStringList printers, const QString &printer)
{
    // Must be the same sort as in KLPreviewPrinterAt, or a stored index names another printer; the
    // search itself is case-sensitive.
    printers.sort(Qt::CaseInsensitive);
    return int(printers.indexOf(printer));
}

} // namespace kl
