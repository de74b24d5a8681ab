#pragma once
// Output of prepared reports: one painter routine for every device, pictures
// of pages, PDF (QPdfWriter), RTF (our RTF writer), OpenDocument text, HTML,
// plain text, xlsx workbooks and OpenDocument spreadsheets, and QR codes.

#include "kl_reportprepared.h"

#include <QImage>
#include <QPageLayout>
#include <QString>
#include <QStringList>

class QPainter;

class QTextDocument;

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
// The pages as a text document: a paragraph per line of text with tab stops,
// a page break per page, pictures as PNG resources (their names in
// *pictures); frames and fills are not carried. What the RTF, OpenDocument
// and HTML outputs write.
void KLReportBuildTextDocument(const TKLPreparedReport &report, QTextDocument &doc, QStringList *pictures = nullptr);
// Writes the pages as RTF (the text document).
bool KLReportExportRtf(const TKLPreparedReport &report, const QString &fileName, QString *error = nullptr);
QByteArray KLReportToRtf(const TKLPreparedReport &report);
// Writes the pages as an OpenDocument text (the text document).
bool KLReportExportOdt(const TKLPreparedReport &report, const QString &fileName, QString *error = nullptr);
// The pages as one HTML page in UTF-8: every page a sheet with its texts,
// pictures, rich texts, lines and shapes where they stand (CSS and SVG), the
// pictures inside the file.
QByteArray KLReportToHtml(const TKLPreparedReport &report);
bool KLReportExportHtml(const TKLPreparedReport &report, const QString &fileName, QString *error = nullptr);
// The pages as plain text: a line per line of texts, each text at the column
// of its place on the page (7 report pixels a column; right-aligned texts end
// at their right edge), a form feed before every page but the first.
QString KLReportToText(const TKLPreparedReport &report);
// Writes KLReportToText in UTF-8.
bool KLReportExportText(const TKLPreparedReport &report, const QString &fileName, QString *error = nullptr);
// Writes the pages as an xlsx workbook of one worksheet: a row per line of
// texts, a column per place where texts begin on the pages; a text that is a
// German number ("1.234,56") is a number cell with its decimals.
bool KLReportExportXlsx(const TKLPreparedReport &report, const QString &fileName, QString *error = nullptr);
// The same sheet as an OpenDocument spreadsheet (".ods"); its content.xml
// alone from KLReportToOdsContent.
bool KLReportExportOds(const TKLPreparedReport &report, const QString &fileName, QString *error = nullptr);
QByteArray KLReportToOdsContent(const TKLPreparedReport &report);

// The file outputs, chosen by the file's extension.
enum class TKLReportExportFormat { Pdf, Rtf, Odt, Html, Text, Xlsx, Ods, Unknown };
TKLReportExportFormat KLReportExportFormat(const QString &fileName);
// The file dialog's filter of the file outputs ("Beschreibung (*.ext)|*.ext|...").
QString KLReportExportFilter();
// Writes the pages in the format of the file's extension (a PDF with the
// options, its file name being fileName); an unknown extension gives an
// error naming the known ones.
bool KLReportExportFile(const TKLPreparedReport &report, const QString &fileName, const TKLPdfExport &pdf,
                        QString *error = nullptr);

// The QR code of the text (ECC level M, UTF-8 without byte-order mark), one
// pixel per module with a quiet zone of four; a null image with *error when
// the text is too long.
QImage KLQRCodeImage(const QString &text, QString *error = nullptr);

} // namespace kl::report
