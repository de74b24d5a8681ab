#pragma once
// Output of prepared reports: one painter routine for every device, pictures
// of pages, PDF (QPdfWriter) and RTF (our RTF writer), and QR codes.

#include "kl_reportprepared.h"

#include <QImage>
#include <QPageLayout>
#include <QString>

class QPainter;

namespace kl::report {

// Draws a page; the painter is set up so that one unit is one report pixel.
// Pictures are drawn at most at pictureDpi (0: as they are).
void KLReportPaintPage(QPainter &painter, const TKLPreparedPage &page, int pictureDpi = 0);
// The page as a picture: zoom 1 is 96 dpi; white background.
QImage KLReportRenderPage(const TKLPreparedPage &page, double zoom = 1.0);

// The sheet of a prepared page for a printer or PDF writer: its size upright
// with its orientation, no margins.
QPageLayout KLReportPageLayout(const TKLPreparedPage &page);

// The first page from `fromPage` on (counted from 0) with a text item that
// contains the text, case ignored; -1 when none. *rects gets the rectangles
// of the matching items on that page.
int KLReportFindText(const TKLPreparedReport &report, const QString &text, int fromPage = 0,
                     QList<QRectF> *rects = nullptr);

// The options of the PDF output (the program's PDF export object).
struct TKLPdfExport {
    QString fileName;
    QString title;
    QString author;
    QString subject;
    QString creator;
    bool openAfterExport = false;
    bool embeddedFonts = true;     // always embedded (subsets): kept for the settings
    bool compressed = true;        // always compressed: kept for the settings
    bool printOptimized = false;   // pictures at 300 instead of 150 dpi
    bool pdfA = false;             // PDF/A-1b
    int pictureQuality = 95;
    bool showDialog = false;
};

// Writes the pages as PDF; false with *error.
bool KLReportExportPdf(const TKLPreparedReport &report, const TKLPdfExport &options, QString *error = nullptr);
// Writes the pages as RTF: a paragraph per line of text with tab stops, a
// page break per page, pictures as PNG; frames and fills are not carried.
bool KLReportExportRtf(const TKLPreparedReport &report, const QString &fileName, QString *error = nullptr);
QByteArray KLReportToRtf(const TKLPreparedReport &report);

// The QR code of the text (ECC level M, UTF-8 without byte-order mark), one
// pixel per module with a quiet zone of four; a null image with *error when
// the text is too long.
QImage KLQRCodeImage(const QString &text, QString *error = nullptr);

} // namespace kl::report
