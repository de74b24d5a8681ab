// The list-report builder: report, template, variables, styles, header block
// and the columns of a tree.
#include "kl_listreport.h"

#include "kl_reporttext.h"

#include "businessterms.h"
#include "cachereload.h"
#include "kl_clock.h"
#include "kl_frmprint.h"
#include "kladquery.h"
#include "kl_reportdaterange.h"
#include "kl_reportfile.h"
#include "kl_templatefolder.h"
#include "kl_notifier.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "qvlocalize.h"
#include "reporttemplates.h"
#include "sysconfiguration.h"
#include "sysinfo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kl {

using namespace report;

namespace {


// All measures here are pixels; callers that think in centimetres multiply by KLReportCm first.
// The band creates and keeps the memo, and the pointer returned serves to set further properties.
TKLMemo *addMemo(TKLBand &band, const QString &name, const QString &text, double left, double top, double width,
                 double height)
{
    auto *memo = band.add<TKLMemo>();
    memo->name = name;
    memo->text = text;
    memo->left = left;
    memo->top = top;
    memo->width = width;
    memo->height = height;
    return memo;
}

// The look of a style on an object, which keeps the style's name.
void applyStyle(const TKLReport &report, TKLReportObject &object, const QString &styleName)
{
    // The name is kept even when the report has no such style; the object's look then stays as it
    // was. When the style exists, its font, fill and frame replace the object's own as a whole, so
    // callers must set a deviating size, bold flag or frame edge after this call, not before.
    object.styleName = styleName;
    if (const TKLReportStyle *style = report.FindStyle(styleName)) {
        object.font = style->font;
        object.fill = style->fill;
        object.frame = style->frame;
    }
}

// Font style and size (0 or less keeps the size) of a text.
void setFont(TKLReportFont &font, TFontStyles style, double size)
{
    // All four flags are written, so an empty TFontStyles clears whatever was set before.
    font.bold = style.contains(fsBold);
    font.italic = style.contains(fsItalic);
    font.underline = style.contains(fsUnderline);
    font.strikeOut = style.contains(fsStrikeOut);
    if (size > 0)
        font.size = size;
}

// The framed look: fill F9F9F9 and a silver frame all round.
void setFramed(TKLReportObject &object)
{
    // Frame width and line style are left as they are; fill, edges and colour change.
    object.fill = KLReportHeaderFill;
    object.frame.lines = kflAll;
    object.frame.color = KLReportFrameSilver;
}

// The title text of a title or page-header band.
TKLMemo *addTitleText(TKLReport &report, TKLBand &band, const QString &text)
{
    // "[reporttitle]" and other expressions work here because expressions are allowed. The text
    // begins 0.8 cm down and is 0.7 cm high, so the band needs at least 1.5 cm to hold one line.
    TKLMemo *memo = ReportAddNamedMemo(band, report.UniqueName(QStringLiteral("Memo")), text, 0.8, 0, 0.7, 0,
                                       TKLBandAlign::Width, TKLHAlign::Left, 16, true, true);
    // Must follow ReportAddNamedMemo, which clears the bold flag.
    memo->font.bold = true;
    memo->allowHtmlTags = true;
    memo->stretch = TKLStretchMode::ActualHeight;
    return memo;
}

// A grey band-wide horizontal line (pixels).
TKLLine *addBandLine(TKLBand &band, const QColor &color, TKLLineStyle style, double top)
{
    // The lines already in the band are counted before the new one is added, so the first gets
    // number 1. A band "Child1" that holds one line names the next "Child1Line2".
    int number = 1;
    for (const auto &object : band.objects())
        number += object->type() == TKLObjectType::Line ? 1 : 0;
    auto *line = band.add<TKLLine>();
    line->name = band.name + QStringLiteral("Line%1").arg(number);
    line->top = top;
    // A band that belongs to no page falls back to 19 cm, the printable width of portrait A4 with
    // 10 mm margins (21 - 2).
    line->width = band.page ? band.page->PrintableSize().width() : 19 * KLReportCm;
    line->align = TKLBandAlign::Width;
    line->frame.lines = kflTop;
    line->frame.color = color;
    line->frame.style = style;
    return line;
}

// Common look of column and group captions: 9 pt bold on the header fill with a thin frame. The
// frame is 30 darker than the fill per channel: F9F9F9 (249) gives DBDBDB (219). The lines
// argument picks the edges drawn, so the left and right column variants can leave one side open.
TKLReportStyle headerStyle(const QString &name, int lines = kflAll)
{
    TKLReportStyle style;
    style.name = name;
    style.font.size = 9;
    style.font.bold = true;
    style.fill = KLReportHeaderFill;
    style.frame.lines = lines;
    style.frame.width = 0.3;
    style.frame.color = KLReportHeaderFill.darker(100);
    // Darkened by 30 on each of red, green and blue, floored at 0.
    style.frame.color = QColor(qMax(0, KLReportHeaderFill.red() - 30), qMax(0, KLReportHeaderFill.green() - 30),
                               qMax(0, KLReportHeaderFill.blue() - 30));
    return style;
}

// One line of the header block.
struct THeaderLine {
    // It is appended to "lblReportHeader" and "memReportHeader" to name the two memos, and
    // ReportFillHeaderChild compares it to give single lines, such as "Project", their own font
    // and wrapping.
    QString key;          // names the line's objects and its INI keys
    QString label;        // resource label
    // Entry in the section ReportOptions of the program INI whose text replaces the label.
    QString iniKey;
    double widthCm;       // before the ratio
    // True: widthCm is multiplied by GetTermLengthRatio(label), so the column follows a business
    // term that was renamed or translated to a longer word.
    bool ratio;
    QString value;
    // Height of the label and of its value, and thereby the step down to the next line.
    double labelHeightCm;
    double labelSize;
};

// Builds the lines to be shown, in print order. The width calculation and the filling both call
// it, so they work from the same selection; a new header line is added to this table and needs no
// change there unless it wants a special font or wrapping.
QList<THeaderLine> headerLines(const TKLReportHeaderValues &v)
{
    // In a single-user installation the employee and the work group are passed as empty values,
    // and the filter below then drops their lines.
    const bool multiUser = !KLIsSingleUser();
    const QString signatureLabel =
        KLReadProgramIni(QStringLiteral("ReportOptions"), QStringLiteral("ReportHeader_Signature"), QString())
            .toString();
    QList<THeaderLine> all{
        {QStringLiteral("Bookingarchive"), QStringLiteral("Buchungsarchiv"), QStringLiteral("ReportHeader_Bookingarchive"), 3.5, false, v.bookingArchive, 0.55, 10},
        {QStringLiteral("Client"), QStringLiteral("Kunde"), QStringLiteral("ReportHeader_Client"), 2, true, v.client, 0.6, 11},
        {QStringLiteral("Project"), QStringLiteral("Projekt"), QStringLiteral("ReportHeader_Project"), 2, true, v.project, 0.6, 11},
        {QStringLiteral("Projectnumber"), QStringLiteral("Projektnummer"), QStringLiteral("ReportHeader_Projectnumber"), 3.5, true, v.projectNumber, 0.55, 10},
        {QStringLiteral("Task"), QStringLiteral("Aufgabe"), QStringLiteral("ReportHeader_Task"), 3, true, v.task, 0.55, 10},
        {QStringLiteral("Description"), QStringLiteral("Beschreibung"), QStringLiteral("ReportHeader_Description"), 3, false, v.description, 0.55, 10},
        {QStringLiteral("User"), QStringLiteral("Mitarbeiter"), QStringLiteral("ReportHeader_User"), 2.5, true, multiUser ? v.employee : QString(), 0.55, 10},
        {QStringLiteral("Workgroup"), QStringLiteral("Arbeitsgruppe"), QStringLiteral("ReportHeader_Workgroup"), 3.5, false, multiUser ? v.workgroup : QString(), 0.55, 10},
        {QStringLiteral("DateRange"), QStringLiteral("Zeitraum"), QStringLiteral("ReportHeader_DateRange"), 3, false, v.period, 0.55, 10},
        {QStringLiteral("Filter"), QStringLiteral("Auswahl"), QStringLiteral("ReportHeader_Filter"), 3, false, v.filter, 0.55, 10},
    };
    // A line without a value disappears together with its label, so the block has no gaps.
    QList<THeaderLine> shown;
    for (const THeaderLine &line : all)
        if (!line.value.isEmpty())
            shown.append(line);
    // The signature line comes after the filter and so stands last, whatever its text is. It
    // appears when the caller asks for it or when the INI holds a signature label; without a text
    // of its own in the INI it shows 32 underscores to sign on.
    if (v.signature || !signatureLabel.isEmpty())
        shown.append({QStringLiteral("Signature"), QStringLiteral("Unterschrift:"), QStringLiteral("ReportHeader_Signature"), 2.7,
                      false,
                      KLReadProgramIni(QStringLiteral("ReportOptions"), QStringLiteral("ReportHeader_Signature_Text"),
                                       QString(32, u'_'))
                          .toString(),
                      0.6, 10});
    return shown;
}

} // namespace

// ---- finding things

TKLPage *ReportFindPage1(const TKLReport &report)
{
    return report.FindPage(QString::fromUtf16(KLReportPage1));
}

TKLPage *ReportFindDataPage(const TKLReport &report)
{
    return report.FindPage(report.dataPageName);
}

// Accepts a null pointer, so the result of a band search can be passed on unchecked; it gives an
// empty name then.
QString ReportGetBandName(const TKLBand *band)
{
    return band ? band->name : QString();
}

void ReportSetPrintIfEmpty(TKLReport &report)
{
    report.printIfEmpty = true;
}

TVariant OpenSQLFieldValueDefault(const QString &sql, const QString &fieldName, const TVariant &defaultValue)
{
    return KLDBOpenSQLFieldValue(sql, fieldName, defaultValue);
}

// The first band of the type in the page's order, or null when there is none. The page remains the
// owner of the band.
static TKLBand *findBandOfType(const TKLPage &page, TKLBandType type)
{
    for (const auto &band : page.bands())
        if (band->type() == type)
            return band.get();
    return nullptr;
}

TKLBand *ReportFindSummary(const TKLPage &page)
{
    return findBandOfType(page, TKLBandType::ReportSummary);
}

// The height is set on a band that was already there too, so it overrides the template's; the
// position is set just for a new band.
TKLBand *ReportGetOrCreateSummary(TKLPage &page, double heightCm)
{
    TKLBand *band = ReportFindSummary(page);
    if (!band) {
        band = page.addBand(TKLBandType::ReportSummary, QStringLiteral("ReportSummary1"));
        band->top = 9 * KLReportCm;
    }
    band->height = heightCm * KLReportCm;
    return band;
}

// Adds a new footer at every call, numbered after the group footers already on the page: with two
// present the next is "GroupFooter3".
TKLBand *ReportCreateGroupFooter(TKLPage &page, bool visible, double heightCm)
{
    int number = 1;
    for (const auto &band : page.bands())
        number += band->type() == TKLBandType::GroupFooter ? 1 : 0;
    TKLBand *band = page.addBand(TKLBandType::GroupFooter, QStringLiteral("GroupFooter%1").arg(number));
    band->top = 8 * KLReportCm;
    band->height = heightCm * KLReportCm;
    band->visible = visible;
    return band;
}

TKLBand *ReportFindPageFooter(const TKLPage &page)
{
    return findBandOfType(page, TKLBandType::PageFooter);
}

// ---- the report

QString KLListReportTemplatePath(const QString &templateName)
{
    // An empty result means that no template was found; CreateTreeReportEx then builds title and
    // footer itself.
    return ReportFindTemplate(templateName, QStringLiteral("KLBASE.klr"));
}

bool ReportLoadTemplate(TKLReport &report, const QString &fileName, QString *error)
{
    return KLReportLoadFromFile(report, fileName, error);
}

// Fills up the styles that later code applies by name. A style the template brings along is left
// untouched, so the template decides the look. The left and right column variants are looked at
// just when "colheader" itself is missing. "coldata", "reportheader" and "alternaterowcolor" are
// not created here; the code that uses them has its own fallback.
void ReportAddMissingStyles(TKLReport &report)
{
    if (!report.FindStyle(QStringLiteral("colheader"))) {
        report.styles.append(headerStyle(QStringLiteral("colheader")));
        if (!report.FindStyle(QStringLiteral("colheaderleft")))
            report.styles.append(headerStyle(QStringLiteral("colheaderleft"), kflLeft | kflTop | kflBottom));
        if (!report.FindStyle(QStringLiteral("colheaderright")))
            report.styles.append(headerStyle(QStringLiteral("colheaderright"), kflRight | kflTop | kflBottom));
    }
    for (const QString &name : {QStringLiteral("groupheader"), QStringLiteral("mastergroupheader")})
        if (!report.FindStyle(name))
            report.styles.append(headerStyle(name));
    // The subgroup caption is the plain one: not bold, white, without a frame.
    if (!report.FindStyle(QStringLiteral("subgroupheader"))) {
        TKLReportStyle style;
        style.name = QStringLiteral("subgroupheader");
        style.font.size = 9;
        style.fill = Qt::white;
        style.frame.lines = kflNone;
        style.frame.width = 0;
        style.frame.color = Qt::white;
        report.styles.append(style);
    }
}

// Sets up everything but the columns: template, variables, page, styles, header block and footer
// texts. The order matters: the template is loaded into the cleared report first, since the later
// steps look up what it contains and add what is missing. False is returned just for a template
// that was found but could not be loaded; the report's former contents are gone by then.
bool CreateTreeReportEx(TKLReport &report, const TKLTreeReportArgs &args, QString *error)
{
    report.Clear();
    const QString templateFile = KLListReportTemplatePath(args.templateName);
    if (!templateFile.isEmpty() && !ReportLoadTemplate(report, templateFile, error))
        return false;
    // The name ends in the millisecond clock modulo 100,000,000: 1700000123456 gives
    // "frxReport_123456". The numbers repeat after about 28 hours, so the name is no lasting key.
    report.name = QStringLiteral("frxReport_%1").arg(QDateTime::currentMSecsSinceEpoch() % 100000000);

    // The configuration may be null; logo and company name then count as empty.
    const TSysConfiguration *sys = KLSysConfiguration();
    report.SetVariable(QStringLiteral("reporttitle"), args.title);
    ReportSetAddressVariables(report);
    const QString logo = sys ? sys->template_Logofilename : QString();
    for (const QString &name : {QStringLiteral("imgLogo"), QStringLiteral("imgLogo2")})
        if (TKLReportObject *object = report.FindObject(name); object && object->type() == TKLObjectType::Picture) {
            // The picture gets a link to the logo file and is hidden when no logo is set or the
            // file does not exist. The type test before the cast is needed because a template may
            // use the name for another kind of object.
            static_cast<TKLPicture *>(object)->fileLink = logo;
            object->visible = !logo.isEmpty() && QFileInfo(logo).isFile();
        }
    const TKLReportHeaderValues &h = args.header;
    // The variables are set with empty values too, so that a template's expression finds its
    // variable in every case. They are independent of showHeader, which governs just the generated
    // header block.
    const QList<std::pair<QString, QString>> headerVariables{
        {QStringLiteral("username"), h.employee},       {QStringLiteral("clientname"), h.client},
        {QStringLiteral("projectname"), h.project},     {QStringLiteral("workgroupname"), h.workgroup},
        {QStringLiteral("daterange"), h.period},        {QStringLiteral("filtername"), h.filter},
        {QStringLiteral("projectnumber"), h.projectNumber}, {QStringLiteral("todosubject"), h.task},
        {QStringLiteral("description"), h.description}, {QStringLiteral("bookingarchivename"), h.bookingArchive}};
    for (const auto &[name, value] : headerVariables)
        report.SetVariable(name, value);

    // A page from the template keeps its paper, margins and font; the A4 sheet with 10 mm margins
    // and 8 pt is for a report without one. The orientation below comes from the caller in both
    // cases.
    TKLPage *page = ReportFindPage1(report);
    if (!page) {
        page = report.addPage(QString::fromUtf16(KLReportPage1));
        page->SetPaper(KLPaperA4);
        page->leftMarginMm = page->topMarginMm = page->rightMarginMm = page->bottomMarginMm = 10;
        page->font.size = 8;
    }
    page->orientation = args.orientation == poLandscape ? TKLOrientation::Landscape : TKLOrientation::Portrait;
    // The question is reached just for an A4 page in the English language, as the conditions are
    // tested from left to right. Building a report can therefore wait for the user's answer here;
    // Yes changes the paper to Letter.
    if (page->paper == KLPaperA4 && IsEnglishLanguage() &&
        AskYesNoQuestion(nullptr,
                         QStringLiteral("Ihre aktuelle Spracheinstellung ist \"Englisch\", wollen Sie zukünftig das "
                                        "US-LETTER-Format für den Druck verwenden?"),
                         QStringLiteral("Papierformat wählen"), TMsgDlgType::mtConfirmation,
                         QStringLiteral("icoPrinter"), mrYes, QStringLiteral("{AA3DC45E-2A7D-4EE7-9ED0-B983631416BA}")))
        page->SetPaper(KLPaperLetter);

    // Must come after the template was loaded, or the styles added here would be taken for
    // existing ones or be lost.
    ReportAddMissingStyles(report);

    // Without a template the page gets a title band and a footer with three texts: company or
    // default text right, print date left, page numbers in the middle.
    if (templateFile.isEmpty()) {
        TKLBand *title = page->addBand(TKLBandType::ReportTitle, QString::fromUtf16(KLReportTitleBand));
        title->height = 2 * KLReportCm;
        addTitleText(report, *title, QStringLiteral("[reporttitle]"));

        TKLBand *footer = page->addBand(TKLBandType::PageFooter, QString::fromUtf16(KLReportFooterBand));
        footer->height = 0.4 * KLReportCm;
        // The three footer texts share height (0.4 cm, the full band), width (6 cm) and size (8
        // pt) and differ in name, text and alignment. They allow expressions, which "[Date]" and
        // "[Page#]" need.
        const auto footerText = [&](const QString &name, const QString &value, TKLBandAlign align, TKLHAlign hAlign) {
            return ReportAddNamedMemo(*footer, name, value, 0, 0, 0.4, 6, align, hAlign, 8, true, true);
        };
        // The name matters: the company name, when there is one, replaces this text at the end of
        // the function by looking for it.
        footerText(QStringLiteral("lbFooterRight"), QString::fromUtf16(KLReportFooterRightText), TKLBandAlign::Right, TKLHAlign::Right);
        footerText(QStringLiteral("lbFooterLeft"), QStringLiteral("Druckdatum:") + QStringLiteral(" [Date]"),
                   TKLBandAlign::Left, TKLHAlign::Left);
        footerText(QStringLiteral("lbFooterCenter"), QStringLiteral("[Page#] / [TotalPages#]"), TKLBandAlign::Center,
                   TKLHAlign::Center);
    }

    const bool anyLine = !h.client.isEmpty() || !h.project.isEmpty() || !h.employee.isEmpty() ||
                         !h.workgroup.isEmpty() || !h.period.isEmpty() || !h.filter.isEmpty() || !h.task.isEmpty() ||
                         !h.bookingArchive.isEmpty() || h.signature;
    // The header block is a child band; the title's childName ties it to the title, and
    // ReportCreateHeaderChild ties a spacing band to the block in turn. The chain is title, header
    // block, spacing.
    if (args.showHeader && anyLine) {
        ReportCreateHeaderChild(report, *page, h);
        if (TKLBand *title = report.FindBand(QString::fromUtf16(KLReportTitleBand)))
            title->childName = QString::fromUtf16(KLReportHeaderChild);
    }

    // "FooterLeft" is looked for beside the built-in "lbFooterRight", so a template can offer
    // either name. Without a company name both keep their text.
    const QString company = sys ? sys->company_name : QString();
    if (!company.isEmpty())
        for (const QString &name : {QStringLiteral("FooterLeft"), QStringLiteral("lbFooterRight")})
            if (TKLReportObject *object = report.FindObject(name); object && object->type() == TKLObjectType::Memo)
                static_cast<TKLMemo *>(object)->text = company;
    return true;
}

// The same with single arguments instead of a TKLTreeReportArgs, plus the data set. The data set
// is bound after the report was built successfully; on failure the engine's bindings are not
// touched.
bool CreateTreeReport(TKLReportEngine &engine, const std::shared_ptr<TKLReportDataSet> &dataSet, const QString &title,
                      const QString &templateName, const QString &client, const QString &project,
                      const QString &employee, const QString &workgroup, const QString &period, const QString &filter,
                      bool showHeader, TKLPrinterOrientation orientation, bool signature,
                      const QString &projectNumber, const QString &task, const QString &description,
                      const QString &bookingArchive, const QString &qrText, QString *error)
{
    TKLTreeReportArgs args;
    args.title = title;
    args.templateName = templateName;
    // The values go in by position. Nearly all are strings, so a changed order of the fields in
    // TKLReportHeaderValues would still compile and print values beside the wrong labels.
    args.header = {client, project, employee, workgroup, period, filter, signature, projectNumber, task, description,
                   bookingArchive, qrText};
    args.showHeader = showHeader;
    args.orientation = orientation;
    if (!CreateTreeReportEx(engine.Report(), args, error))
        return false;
    engine.BindDataSet(dataSet);
    return true;
}

// ---- header block

double GetTermLengthRatio(const QString &label)
{
    // How much longer the label becomes by its business term, colon and space included. If
    // "Projekt" is translated to "Baustelle", 11 characters stand against 9, and the ratio is
    // 1.22; a width of 2 cm becomes 2.44 cm. The added ": " also keeps the divisor above zero for
    // an empty label.
    const QString before = label + QStringLiteral(": ");
    return double(KLTranslateBusinessTerms(before).length()) / double(before.length());
}

// Width of the label column in centimetres: the widest of the lines shown, at least 2 cm. Client
// and period together give 3 cm, from the period, as long as the client's 2 cm are not stretched
// beyond that by the ratio.
double KLReportHeaderLabelWidth(const TKLReportHeaderValues &values)
{
    double width = 2.0;
    for (const THeaderLine &line : headerLines(values))
        width = qMax(width, line.ratio ? line.widthCm * GetTermLengthRatio(line.label) : line.widthCm);
    return width;
}

// Takes the template's band of this name if there is one, else creates it, and hangs a 0.5 cm
// spacing band below it. A new spacing band is created at each call, so the function is meant to
// run once per report.
TKLBand *ReportCreateHeaderChild(TKLReport &report, TKLPage &page, const TKLReportHeaderValues &values)
{
    TKLBand *band = report.FindBand(QString::fromUtf16(KLReportHeaderChild));
    if (!band)
        band = page.addBand(TKLBandType::Child, QString::fromUtf16(KLReportHeaderChild));
    band->top = 5 * KLReportCm;
    // The position is held in pixels and the parameter expects centimetres: 5 cm divided back plus
    // 1 puts the spacing at 6 cm.
    TKLBand *spacing = ReportCreateChild(report, page, false, TKLLineStyle::Solid, 0.5, band->top / KLReportCm + 1);
    band->childName = spacing->name;
    // Hidden for the moment; ReportFillHeaderChild shows the band when it has at least one line.
    band->visible = false;
    band->stretch = true;
    ReportFillHeaderChild(report, *band, values);
    return band;
}

// Writes a label and a value memo per line into the band, one below the other over a common
// background box, and sizes band and box at the end. The objects are added to whatever the band
// already contains.
void ReportFillHeaderChild(TKLReport &report, TKLBand &band, const TKLReportHeaderValues &values)
{
    const QList<THeaderLine> lines = headerLines(values);
    // A label text from the INI is taken as it stands, so it must bring its own colon. The default
    // gets one appended, except for the signature, whose label already ends in a colon.
    const auto labelTextOf = [](const THeaderLine &line) {
        return line.key == u"Signature"
                   ? KLReadProgramIni(QStringLiteral("ReportOptions"), line.iniKey, line.label).toString()
                   : KLReadProgramIni(QStringLiteral("ReportOptions"), line.iniKey, QString(line.label + u':')).toString();
    };
    // The label column is at least as wide as its widest label in its bold
    // font: a label such as "Projekt:" in 11 pt must not break before its colon.
    double labelWidth = KLReportHeaderLabelWidth(values) * KLReportCm;
    for (const THeaderLine &line : lines) {
        TKLReportFont font;
        font.size = line.labelSize;
        font.bold = true;
        // Measured with the same size and bold flag the label gets below; if those change, this
        // must change too. Two pixels are added as a reserve.
        labelWidth = qMax(labelWidth, KLReportTextSize(labelTextOf(line), font, 0, false, false, 10, 0).width() + 2);
    }
    const TKLPage *page = band.page;
    const double pageWidth = page ? page->PrintableSize().width() : 19 * KLReportCm;

    auto *box = band.add<TKLShape>();
    box->name = QStringLiteral("ShapeReportHeader_") + report.UniqueName(QStringLiteral("Shape"));
    box->shape = TKLShapeKind::RoundRectangle;
    box->curve = 2;
    box->align = TKLBandAlign::Client;
    box->width = pageWidth;
    box->frame.lines = kflAll;
    // Without a "reportheader" style, which just a template can supply, the box is white with a
    // white frame and so does not show on white paper.
    if (const TKLReportStyle *style = report.FindStyle(QStringLiteral("reportheader"))) {
        box->fill = style->fill;
        box->frame.color = style->frame.color;
        box->frame.style = style->frame.style;
        box->frame.width = style->frame.width;
    } else {
        box->fill = Qt::white;
        box->frame.color = Qt::white;
    }

    // Running top of the next line, in pixels, starting 0.18 cm down. With client (0.6 cm) and
    // period (0.55 cm) the lines begin at 0.18 and 0.78 cm, the position ends at 1.33 cm and the
    // band becomes 1.43 cm high.
    double position = 0.18 * KLReportCm;
    for (const THeaderLine &line : lines) {
        const QString labelText = labelTextOf(line);
        const double height = line.labelHeightCm * KLReportCm;
        TKLMemo *label = addMemo(band, QStringLiteral("lblReportHeader") + line.key, labelText, 0, position,
                                 labelWidth, height);
        label->font.size = line.labelSize;
        label->font.bold = true;
        label->gapX = 10;
        // Label and value of the project use MaxHeight together, as the project name may wrap to
        // several lines; the other lines use ActualHeight for both.
        label->stretch = line.key == u"Project" ? TKLStretchMode::MaxHeight : TKLStretchMode::ActualHeight;
        label->shift = TKLShiftMode::Always;
        // The value begins one pixel before the label's right edge, so the two memos overlap
        // instead of leaving a gap.
        TKLMemo *value = addMemo(band, QStringLiteral("memReportHeader") + line.key, line.value,
                                 label->left + labelWidth - 1, position, 15 * KLReportCm, height);
        value->font.size = 9;
        // The client is printed in the label's font, 11 pt bold; the project below likewise but in
        // 10 pt. The remaining values stay at 9 pt.
        if (line.key == u"Client")
            value->font = label->font;
        if (line.key == u"Project") {
            value->font = label->font;
            value->font.size = 10;
            value->stretch = TKLStretchMode::MaxHeight;
        } else {
            value->stretch = TKLStretchMode::ActualHeight;
        }
        // Project and description are the texts allowed to break into further lines.
        value->wordWrap = line.key == u"Project" || line.key == u"Description";
        value->gapY = 2;
        // The values are the user's data: a client or filter name with square brackets must be
        // printed as written and not be evaluated.
        value->allowExpressions = false;
        value->shift = TKLShiftMode::Always;
        value->tag = 1;
        // Counts the designed height. Growth at output is left to the stretch and shift modes set
        // above.
        position += value->height;
    }
    // "0" stands for no code, just like an empty text.
    if (!values.qrText.isEmpty() && values.qrText != u"0")
        ReportAddQRCode(band, values.qrText, 2, false, 0.1);
    band.height = position + 0.1 * KLReportCm;
    // Without lines the whole band stays hidden, a QR code included.
    band.visible = !lines.isEmpty();
    // The box was added first but can get its height just now, when the band's height is known.
    box->height = band.height;
}

// ---- bands and texts

TKLBand *ReportCreateColumnHeader(TKLPage &page, double heightCm)
{
    TKLBand *band = page.addBand(TKLBandType::ColumnHeader, QStringLiteral("ColumnHeader1"));
    band->top = 5 * KLReportCm;
    band->height = heightCm * KLReportCm;
    return band;
}

// The title is written by addTitleText, so it may contain expressions and HTML tags.
TKLBand *ReportCreatePageHeader(TKLReport &report, TKLPage &page, const QString &title, double heightCm)
{
    TKLBand *band = page.addBand(TKLBandType::PageHeader, report.UniqueName(QStringLiteral("PageHeader")));
    band->top = 5 * KLReportCm;
    band->height = heightCm * KLReportCm;
    addTitleText(report, *band, title);
    return band;
}

// Numbered by the column footers already on the page. The optional line runs through the middle:
// in a band of 0.4 cm it lies at 0.2 cm.
TKLBand *ReportCreateColumnFooter(TKLPage &page, bool withLine, const QColor &lineColor, double heightCm,
                                  double topCm, TKLLineStyle lineStyle)
{
    int number = 1;
    for (const auto &band : page.bands())
        number += band->type() == TKLBandType::ColumnFooter ? 1 : 0;
    TKLBand *band = page.addBand(TKLBandType::ColumnFooter, QStringLiteral("ColumnFooter%1").arg(number));
    band->top = topCm * KLReportCm;
    band->height = heightCm * KLReportCm;
    if (withLine)
        addBandLine(*band, lineColor, lineStyle, band->height / 2);
    return band;
}

// The band is not linked to any other here. The caller has to enter its name in the childName of
// the band it shall follow, as ReportCreateHeaderChild does.
TKLBand *ReportCreateChild(TKLReport &report, TKLPage &page, bool withLine, TKLLineStyle lineStyle, double heightCm,
                           double topCm)
{
    TKLBand *band = page.addBand(TKLBandType::Child, report.UniqueName(QStringLiteral("Child")));
    band->top = topCm * KLReportCm;
    band->height = heightCm * KLReportCm;
    if (withLine)
        addBandLine(*band, KLReportLineColor, lineStyle, band->height / 2);
    return band;
}

TKLLine *ReportAddLine(TKLBand &band, TKLLineStyle lineStyle, double topCm)
{
    return addBandLine(band, KLReportLineColor, lineStyle, topCm * KLReportCm);
}

TKLShape *ReportAddShape(TKLBand &band, TKLLineStyle frameStyle, double leftCm, double topCm, double widthCm,
                         double heightCm)
{
    // Counted before adding, as with the lines: the first shape in "Child1" is "Child1Shape1".
    int number = 1;
    for (const auto &object : band.objects())
        number += object->type() == TKLObjectType::Shape ? 1 : 0;
    auto *shape = band.add<TKLShape>();
    shape->name = band.name + QStringLiteral("Shape%1").arg(number);
    shape->shape = TKLShapeKind::Rectangle;
    shape->left = leftCm * KLReportCm;
    shape->top = topCm * KLReportCm;
    shape->width = widthCm * KLReportCm;
    shape->height = heightCm * KLReportCm;
    shape->align = TKLBandAlign::Width;
    shape->frame.lines = kflAll;
    shape->frame.color = KLReportLineColor;
    shape->frame.style = frameStyle;
    return shape;
}

// Mind the order of the measures: top, left, height, width in centimetres, whereas addMemo takes
// left, top, width, height in pixels. All are doubles, so a mix-up compiles.
TKLMemo *ReportAddNamedMemo(TKLBand &band, const QString &name, const QString &text, double topCm, double leftCm,
                            double heightCm, double widthCm, TKLBandAlign align, TKLHAlign hAlign, double fontSize,
                            bool autoWidth, bool allowExpressions, const QString &displayFormat)
{
    TKLMemo *memo = addMemo(band, name, text, leftCm * KLReportCm, topCm * KLReportCm, widthCm * KLReportCm,
                            heightCm * KLReportCm);
    memo->align = align;
    memo->hAlign = hAlign;
    // A size of 0 is applied here; it takes a negative one to keep the memo's default. This
    // differs from setFont, where 0 keeps the size too.
    if (fontSize >= 0)
        memo->font.size = fontSize;
    // Callers that want a font style must set it on the returned memo.
    memo->font.bold = memo->font.italic = memo->font.underline = memo->font.strikeOut = false;
    memo->autoWidth = autoWidth;
    memo->allowExpressions = allowExpressions;
    if (!displayFormat.isEmpty())
        memo->displayFormat = {KLReportDisplayFormatKind(displayFormat), displayFormat};
    return memo;
}

// The general text object under a generated name. The units are mixed: width and top in
// centimetres, left and gap in pixels. The height starts at 0.55 cm and adapts to the text.
TKLMemo *ReportCreateMemo(TKLReport &report, TKLBand &band, const QString &text, TKLHAlign hAlign, double widthCm,
                          double topCm, double leftPx, TKLBandAlign align, double gap, const QString &displayFormat,
                          TFontStyles fontStyle, double fontSize, bool framed)
{
    TKLMemo *memo = addMemo(band, report.UniqueName(QStringLiteral("Memo")), text, leftPx, topCm * KLReportCm,
                            widthCm > 0 ? widthCm * KLReportCm : 0, 0.55 * KLReportCm);
    // Without a width the memo sizes itself to its text, unless it is aligned to the band's width,
    // which then determines it.
    memo->autoWidth = widthCm <= 0 && align != TKLBandAlign::Width;
    memo->hAlign = hAlign;
    memo->align = align;
    memo->gapX = gap;
    memo->stretch = TKLStretchMode::ActualHeight;
    setFont(memo->font, fontStyle, fontSize);
    if (!displayFormat.isEmpty())
        memo->displayFormat = {KLReportDisplayFormatKind(displayFormat), displayFormat};
    if (framed)
        setFramed(*memo);
    return memo;
}

// Defines the data source in the report and binds a master data band to it. A data set object has
// precedence, and its own name is used instead of dataSetName; otherwise a non-empty SQL text
// makes a query under dataSetName. With neither, the band is left bound to nothing, even if the
// template had bound it.
TKLBand *ReportAddMasterData(TKLReportEngine &engine, TKLPage &page, const QString &dataSetName,
                             const std::shared_ptr<TKLReportDataSet> &dataSet, const QString &sql,
                             const QString &bandName, double topCm, double heightCm)
{
    TKLReport &report = engine.Report();
    QString boundTo;
    if (dataSet || !sql.isEmpty()) {
        boundTo = dataSet ? dataSet->Name() : dataSetName;
        TKLDataSetDef *def = report.FindDataSet(boundTo);
        // The pointer is taken after the append, since appending can move the list's elements. The
        // definition is then reset completely, so that an existing one does not keep SQL,
        // parameters or fields of its former use.
        if (!def) {
            report.dataSets.append(TKLDataSetDef{});
            def = &report.dataSets.last();
        }
        *def = TKLDataSetDef{};
        def->name = boundTo;
        if (dataSet) {
            // The engine gets the object itself, while the report's definition records its name
            // and fields; both must carry the same name for the band to find its data.
            def->fields = dataSet->FieldNames();
            engine.BindDataSet(dataSet);
        } else {
            def->kind = TKLDataSetKind::Query;
            def->sql = sql;
        }
    }
    TKLBand *band = nullptr;
    // A template's band of this name is used with its position and height; topCm and heightCm
    // serve a newly created one.
    for (const auto &candidate : page.bands())
        if (candidate->type() == TKLBandType::MasterData && KLReportSameName(candidate->name, bandName))
            band = candidate.get();
    if (!band) {
        band = page.addBand(TKLBandType::MasterData, bandName);
        band->top = topCm * KLReportCm;
        band->height = heightCm * KLReportCm;
    }
    band->dataSetName = boundTo;
    return band;
}

bool ReportSetGuidParamType(TKLReport &report, const QString &queryName, const QString &parameterName)
{
    const TKLDataSetDef *query = report.FindDataSet(queryName);
    if (!query || query->kind != TKLDataSetKind::Query)
        return false;
    for (auto it = query->parameters.cbegin(); it != query->parameters.cend(); ++it)
        if (it.key().compare(parameterName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

TKLBand *ReportCreateGroupHeader(TKLPage &page, const QString &condition, bool visible, double heightCm,
                                 double topCm)
{
    TKLBand *band = page.addBand(TKLBandType::GroupHeader, QStringLiteral("GroupHeader1"));
    // A group needs a condition. "true" is constant and does not change from row to row, so all
    // rows fall into one group.
    band->condition = condition.isEmpty() ? QStringLiteral("true") : condition;
    band->visible = visible;
    // A caption alone at the foot of a page goes over with its first row.
    band->keepTogether = true;
    band->height = heightCm * KLReportCm;
    band->top = topCm * KLReportCm;
    return band;
}

TKLMemo *ReportAddGroupHeaderMemo(TKLReport &report, TKLBand &band, const QString &caption, int level)
{
    // The level becomes the indent of the caption through the horizontal gap: 6 pixels at level 0,
    // 26 at level 1, 46 at level 2.
    TKLMemo *memo = ReportCreateMemo(report, band, caption, TKLHAlign::Left, 0, 0.1, 0, TKLBandAlign::Width,
                                     level * 20 + 6, QString(), TFontStyles{fsBold}, 10, false);
    memo->name = QStringLiteral("memGroup");
    memo->stretch = TKLStretchMode::None;
    // The memo starts 0.1 cm down, so taking off 0.2 cm leaves 0.1 cm free above and below. The
    // band's height must therefore be set before this call, and the memo does not stretch.
    memo->height = band.height - 0.2 * KLReportCm;
    applyStyle(report, *memo, QStringLiteral("groupheader"));
    // Repeated after applyStyle, which replaces the font by that of the style.
    memo->font.size = 10;
    memo->font.bold = true;
    memo->vAlign = TKLVAlign::Center;
    return memo;
}

TKLMemo *ReportAddColumnHeaderMemoCore(TKLReport &report, TKLBand &band, const QString &caption, TKLHAlign hAlign,
                                       double widthCm, double leftPx, TKLBandAlign align, double gap, int frameLines,
                                       bool leftStyle)
{
    // The caption starts at the band's top and leaves 0.2 cm free below it; the band needs its
    // final height before captions are added.
    TKLMemo *memo = addMemo(band, report.UniqueName(QStringLiteral("memLabel")), caption, leftPx, 0,
                            widthCm * KLReportCm, band.height - 0.2 * KLReportCm);
    applyStyle(report, *memo, leftStyle ? QStringLiteral("colheaderleft") : QStringLiteral("colheader"));
    // Replaces the edges that came with the style; its colour and width remain.
    memo->frame.lines = frameLines;
    memo->gapX = gap;
    memo->hAlign = hAlign;
    memo->align = align;
    memo->vAlign = TKLVAlign::Center;
    memo->wordWrap = false;
    return memo;
}

TKLMemo *ReportAddColumnHeaderMemoEx(TKLReport &report, TKLBand &band, const QString &caption, TKLHAlign hAlign,
                                     double widthCm, double leftPx, TKLBandAlign align, double gap, bool leftStyle)
{
    // Edges above and below but none at the sides, so neighbouring captions read as one continuous
    // bar.
    return ReportAddColumnHeaderMemoCore(report, band, caption, hAlign, widthCm, leftPx, align, gap,
                                         kflTop | kflBottom, leftStyle);
}

TKLMemo *ReportAddColumnHeaderMemo(TKLReport &report, TKLBand &band, const QString &caption, TKLHAlign hAlign,
                                   double widthCm, double leftPx, TKLBandAlign align, bool leftStyle)
{
    return ReportAddColumnHeaderMemoEx(report, band, caption, hAlign, widthCm, leftPx, align, 2, leftStyle);
}

// Guesses the kind from typical parts of the format, regardless of case. Date parts are tested
// first: "dd.mm.yyyy" and "hh:nn" are DateTime, "%.2f" and "%2.2m" Numeric. Anything else is Text,
// including a numeric pattern such as "#,##0.00", which contains none of these parts.
TKLDisplayFormatKind KLReportDisplayFormatKind(const QString &format)
{
    const QString f = format.toLower();
    for (const char *part : {"mm", "nn", "yy", "dd"})
        if (f.contains(QLatin1String(part)))
            return TKLDisplayFormatKind::DateTime;
    for (const char *part : {".2m", ".2f", "%d"})
        if (f.contains(QLatin1String(part)))
            return TKLDisplayFormatKind::Numeric;
    return TKLDisplayFormatKind::Text;
}

TKLMemo *ReportAddDataMemo(TKLReport &report, TKLBand &band, const QString &expression, TKLHAlign hAlign,
                           double widthCm, double leftPx, TKLBandAlign align, const QString &displayFormat)
{
    TKLMemo *memo = ReportCreateMemo(report, band, expression, hAlign, widthCm, 0, leftPx, align, 2, displayFormat,
                                     TFontStyles{}, 0, false);
    memo->name = report.UniqueName(QStringLiteral("memData"));
    // Without a width the memo starts at 2 cm and then fits its text, for every alignment.
    if (widthCm <= 0) {
        memo->width = 2 * KLReportCm;
        memo->autoWidth = true;
    }
    // Comes last because it overwrites the font. A report without "coldata" keeps the memo's look
    // and gets 8 pt instead.
    applyStyle(report, *memo, QStringLiteral("coldata"));
    if (!report.FindStyle(QStringLiteral("coldata")))
        memo->font.size = 8;
    return memo;
}

static TKLRichTextObject *addRichText(TKLBand &band, const QString &dataSetName, const QString &dataField,
                                      TKLBandAlign align, double widthCm, double leftPx, TFontStyles fontStyle,
                                      double fontSize)
{
    auto *rich = band.add<TKLRichTextObject>();
    // The name is derived from the field, so it tells which column the object shows.
    rich->name = QStringLiteral("rich%1").arg(dataField);
    rich->dataSetName = dataSetName;
    rich->dataField = dataField;
    rich->left = leftPx;
    rich->width = widthCm * KLReportCm;
    rich->height = 0.55 * KLReportCm;
    rich->align = align;
    rich->stretch = TKLStretchMode::ActualHeight;
    // Without delimiters nothing in the text is taken for an expression.
    rich->expressionDelimiters.clear();
    setFont(rich->font, fontStyle, fontSize);
    return rich;
}

TKLRichTextObject *ReportAddRichDataMemo(TKLBand &band, const QString &dataField, TKLBandAlign align, double widthCm,
                                         double leftPx, TFontStyles fontStyle, double fontSize)
{
    // The data set is that of the band, so the band must be bound first, for instance by
    // ReportAddMasterData.
    return addRichText(band, band.dataSetName, dataField, align, widthCm, leftPx, fontStyle, fontSize);
}

TKLRichTextObject *ReportAddRichChildMemo(TKLBand &band, const QString &dataSetName, const QString &dataField,
                                          bool framed, double fontSize, TFontStyles fontStyle, TKLBandAlign align,
                                          double leftPx, double widthCm)
{
    // Here the caller names the data set, since a child band need not have one of its own.
    TKLRichTextObject *rich = addRichText(band, dataSetName, dataField, align, widthCm, leftPx, fontStyle, fontSize);
    if (framed)
        setFramed(*rich);
    return rich;
}

TKLQRCode *ReportAddQRCode(TKLBand &band, const QString &text, double pixelSize, bool showText, double topCm)
{
    auto *qr = band.add<TKLQRCode>();
    qr->name = QStringLiteral("qrReportHeader");
    qr->text = text;
    qr->pixelSize = pixelSize;
    qr->showText = showText;
    qr->top = topCm * KLReportCm;
    // Right alignment with left 0 puts the code at 19 cm.
    qr->left = 19 * KLReportCm;
    qr->width = qr->height = 2 * KLReportCm;
    qr->hAlign = TKLHAlign::Right;
    qr->align = TKLBandAlign::Right;
    return qr;
}

// ---- sizes and colours

TKLColumnFontSizes ReportGetColumnFontSizes(const TKLReport &report, TKLFRReportFontsize mode)
{
    // The small mode has fixed sizes and ignores the styles. Otherwise the header and data sizes
    // come from "colheader" and "coldata"; where a style is missing, the default of
    // TKLColumnFontSizes stands.
    if (mode == rpfsSmall)
        return {6, 6, KLReportSmallFontFactor};
    TKLColumnFontSizes sizes;
    if (const TKLReportStyle *style = report.FindStyle(QStringLiteral("colheader")))
        sizes.header = style->font.size;
    if (const TKLReportStyle *style = report.FindStyle(QStringLiteral("coldata")))
        sizes.data = style->font.size;
    return sizes;
}

QColor ReportGetAlternateRowColor(const TKLReport &report)
{
    // A style without a valid fill colour counts like a missing one and gives the default colour.
    const TKLReportStyle *style = report.FindStyle(QStringLiteral("alternaterowcolor"));
    return style && style->fill.isValid() ? style->fill : KLReportAlternateRowDefault;
}

} // namespace kl
