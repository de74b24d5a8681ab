/*
 * Builds the list templates in memory and names their files. The design number picks a set of
 * colours; variables, styles, page, title band and footer are then made the same way for each
 * design. Two local helpers fill in a style and place the small footer texts. Nothing is saved
 * here.
 */
#include "kl_listreporttemplates.h"

#include "kl_listreport.h"

namespace kl {

using namespace report;

namespace {

// The colours are what differs between designs. The values are given by position, so reordering
// the fields would swap colours without an error.
struct TDesign {
    QColor header;       // column header fill
    QColor frame;        // its frame
    QColor alternate;    // alternate rows
    QColor box;          // header block
};

TKLReportStyle style(const QString &name, double size, bool bold, const QColor &fill, int lines, const QColor &frame,
                     double width)
{
    TKLReportStyle s;
    s.name = name;
    s.font.size = size;
    s.font.bold = bold;
    s.fill = fill;
    s.frame.lines = lines;
    s.frame.color = frame;
    s.frame.width = width;
    return s;
}

// Takes left and width in report pixels, as the page's printable width is given, and converts them
// to the centimetres the shared helper expects.
TKLMemo *text(TKLBand &band, const QString &name, const QString &value, double left, double width,
              TKLBandAlign align, TKLHAlign hAlign)
{
    return ReportAddNamedMemo(band, name, value, 0, left / KLReportCm, 0.4, width / KLReportCm, align, hAlign, 8, false,
                              true);
}

} // namespace

QString KLShippedListTemplateName(int design)
{
    // Any number but 0 goes into the name, and the builder gives each of them the blue-grey
    // colours.
    return design == 0 ? QStringLiteral("KLBASE.klr") : QStringLiteral("KLBASE_DESIGN_%1.klr").arg(design);
}

void KLBuildShippedListTemplate(TKLReport &report, int design)
{
    const TDesign look = design == 0
                             ? TDesign{QColor(0xF9, 0xF9, 0xF9), QColor(0xDB, 0xDB, 0xDB), QColor(0xF4, 0xF4, 0xF4),
                                       QColor(0xF9, 0xF9, 0xF9)}
                             : TDesign{QColor(0xE3, 0xEA, 0xF2), QColor(0x9F, 0xB3, 0xC8), QColor(0xF1, 0xF5, 0xF9),
                                       QColor(0xEE, 0xF2, 0xF7)};
    // Whatever the report held before is dropped, so this has to precede all the settings below.
    report.Clear();
    report.name = QStringLiteral("KLBASE");
    report.doublePass = true;
    report.SetVariable(QStringLiteral("CompleteFrames"), QStringLiteral("1"));
    // The variables the list builder sets, so that texts of the template may use them.
    for (const char *name : {"reporttitle", "addressline", "addressblock", "username", "clientname", "projectname",
                             "workgroupname", "daterange", "filtername", "projectnumber", "todosubject",
                             "description", "bookingarchivename"})
        report.SetVariable(QLatin1String(name), QString());
    // colheaderleft leaves out the right line and colheaderright the left one, while colheader
    // draws all four. An unset QColor means no fill.
    report.styles = {
        style(QStringLiteral("colheader"), 9, true, look.header, kflAll, look.frame, 0.3),
        style(QStringLiteral("colheaderleft"), 9, true, look.header, kflLeft | kflTop | kflBottom, look.frame, 0.3),
        style(QStringLiteral("colheaderright"), 9, true, look.header, kflRight | kflTop | kflBottom, look.frame, 0.3),
        style(QStringLiteral("coldata"), 8, false, QColor(), kflTop | kflBottom, look.frame, 0.3),
        style(QStringLiteral("alternaterowcolor"), 8, false, look.alternate, kflNone, look.frame, 1),
        style(QStringLiteral("reportheader"), 9, false, look.box, kflTop, look.frame, 1),
        style(QStringLiteral("reportsum"), 9, true, look.header, kflTop | kflBottom, look.frame, 0.3),
    };

    TKLPage *page = report.addPage(QString::fromUtf16(KLReportPage1));
    page->SetPaper(KLPaperA4);
    page->font.size = 8;
    // Read after the paper is set, because the positions of heading, logo and footer texts are
    // worked out from it.
    const double width = page->PrintableSize().width();

    TKLBand *title = page->addBand(TKLBandType::ReportTitle, QString::fromUtf16(KLReportTitleBand));
    title->height = 2 * KLReportCm;
    // The heading stops 4.5 cm before the right edge and the logo takes the last 4 cm, so 0.5 cm
    // stays free between them.
    TKLMemo *heading = ReportAddNamedMemo(*title, QStringLiteral("memReportTitle"), QStringLiteral("[reporttitle]"),
                                          0.8, 0, 0.7, width / KLReportCm - 4.5, TKLBandAlign::None, TKLHAlign::Left,
                                          16, false, true);
    heading->font.bold = true;
    heading->allowHtmlTags = true;
    heading->stretch = TKLStretchMode::ActualHeight;
    auto *logo = title->add<TKLPicture>();
    logo->name = QStringLiteral("imgLogo");
    logo->left = width - 4 * KLReportCm;
    logo->width = 4 * KLReportCm;
    logo->height = 1.8 * KLReportCm;
    // No picture is loaded here, so the logo starts hidden.
    logo->visible = false;

    TKLBand *footer = page->addBand(TKLBandType::PageFooter, QString::fromUtf16(KLReportFooterBand));
    footer->height = 0.6 * KLReportCm;
    // Three texts of 6 cm share the footer. At a printable width of 19 cm they span 0 to 6, 6.5 to
    // 12.5 and 13 to 19 cm; below 18 cm these positions would overlap.
    text(*footer, QStringLiteral("lbFooterLeft"), QStringLiteral("Druckdatum: [Date]"), 0, 6 * KLReportCm,
         TKLBandAlign::Left, TKLHAlign::Left);
    text(*footer, QStringLiteral("lbFooterCenter"), QStringLiteral("[Page#] / [TotalPages#]"),
         width / 2 - 3 * KLReportCm, 6 * KLReportCm, TKLBandAlign::Center, TKLHAlign::Center);
    text(*footer, QStringLiteral("lbFooterRight"), QString::fromUtf16(KLReportFooterRightText),
         width - 6 * KLReportCm, 6 * KLReportCm, TKLBandAlign::Right, TKLHAlign::Right);
}

} // namespace kl
