// List reports after building: font size and frames of the list bands, and
// the procedures that colour alternate rows and watch the page width.
#include "kl_listreport.h"

#include "kl_notifier.h"
#include "kl_sysutils.h"

#include <cmath>

namespace kl {

using namespace report;

namespace {

bool isFrameBand(const TKLBand &band)
{
    switch (band.type()) {
    case TKLBandType::MasterData:
    case TKLBandType::ReportSummary:
    case TKLBandType::GroupHeader:
    case TKLBandType::GroupFooter:
    case TKLBandType::ColumnHeader:
        return true;
    case TKLBandType::Child:
        return band.visible && !KLReportSameName(band.name, QString::fromUtf16(KLReportHeaderChild));
    default:
        return false;
    }
}

bool variableSet(const TKLReport &report, const QString &name)
{
    const TKLReportVariable *variable = report.FindVariable(name);
    if (!variable)
        return false;
    QString value = variable->value.trimmed();
    if (value.size() >= 2 && value.startsWith(u'\'') && value.endsWith(u'\''))
        value = value.mid(1, value.size() - 2);
    return !value.isEmpty() && value != u"0" && value.compare(u"false", Qt::CaseInsensitive) != 0;
}

bool isCell(const TKLReportObject &object)
{
    return object.type() == TKLObjectType::Memo && object.visible && (object.frame.lines & kflTop) &&
           (object.frame.lines & kflBottom);
}

bool isBackground(const TKLReportObject &object)
{
    return object.name.contains(QLatin1String("background"), Qt::CaseInsensitive);
}

const QString kHeaderLabelEvent = QStringLiteral("memLabelOnBeforePrint");

// A column header past the page (or the width test column narrower than 2 cm).
bool headerTooWide(const TKLReport &report, const TKLPage &page, const TKLReportObject &header,
                   const QString &widthTestColumn)
{
    if (!widthTestColumn.isEmpty())
        if (const TKLReportObject *test = report.FindObject(widthTestColumn); test && test->width / KLReportCm < 2)
            return true;
    const double paperWidthCm = page.PageSize().width() / KLReportCm;
    return (header.left + header.width) / KLReportCm >= paperWidthCm || header.width <= 0 || header.left < 0;
}

// Whether a column header the page prints is too wide: decided from the
// columns before the rows print, since the headers do not move while they do.
bool anyHeaderTooWide(const TKLReport &report, const TKLPage &page, const QString &widthTestColumn)
{
    for (const auto &band : page.bands()) {
        if (!band->visible)
            continue;
        for (const auto &object : band->objects())
            for (auto event = object->events.cbegin(); event != object->events.cend(); ++event)
                if (KLReportSameName(event.key(), QStringLiteral("OnBeforePrint"))
                    && KLReportSameName(event.value().trimmed(), kHeaderLabelEvent)
                    && headerTooWide(report, page, *object, widthTestColumn))
                    return true;
    }
    return false;
}

} // namespace

void ReportScaleAndFrameObjects(TKLReport &report, TKLBand &band, TKLFRReportFontsize mode, bool completeFrames,
                                double factor)
{
    const bool manual = mode == rpfsManual && factor != 1.0;
    for (const auto &object : band.objects()) {
        if (object->type() != TKLObjectType::Memo)
            continue;
        auto &memo = static_cast<TKLMemo &>(*object);
        if (KLReportSameName(memo.styleName, QStringLiteral("reportsum")))
            memo.styleName = QStringLiteral("colheader");
        // The text leaves its style and keeps the look the style gave it.
        if (!memo.styleName.isEmpty()) {
            if (const TKLReportStyle *style = report.FindStyle(memo.styleName)) {
                memo.font = style->font;
                memo.fill = style->fill;
                memo.frame = style->frame;
            }
            memo.styleName.clear();
        }
        if (mode == rpfsSmall || manual) {
            const double f = mode == rpfsSmall ? KLReportSmallFontFactor : factor;
            memo.font.size = mode == rpfsSmall ? 6 : std::floor(memo.font.size * f);
            memo.width *= f;
            memo.height *= f;
            memo.top *= f;
            band.height = memo.height + 0.2 * KLReportCm;
        }
        if (band.type() != TKLBandType::MasterData)
            memo.vAlign = TKLVAlign::Center;
    }

    if (!completeFrames || !band.visible)
        return;
    const int count = int(band.objects().size());
    bool hasBackground = false;
    for (const auto &object : band.objects())
        hasBackground = hasBackground || (isCell(*object) && isBackground(*object));
    int index = 0;
    TKLReportObject *last = nullptr;
    for (const auto &object : band.objects()) {
        if (!isCell(*object) || isBackground(*object))
            continue;
        int &lines = object->frame.lines;
        if (index == 0) {
            lines |= kflLeft;
            if (count > 1)
                lines &= ~kflRight;
            else
                lines |= kflRight;
        } else if (index == count - 1) {
            if (!hasBackground)
                lines |= kflRight;
            if (count > 1)
                lines &= ~kflLeft;
        } else {
            lines &= ~(kflLeft | kflRight);
        }
        if (object->frame.width == 1)
            object->frame.width = 0.5;
        ++index;
        last = object.get();
    }
    if (!hasBackground && last) {
        last->frame.lines |= kflRight;
        if (count > 1)
            last->frame.lines &= ~kflLeft;
    }
}

void ReportSetBandFrames(TKLReport &report, TKLFRReportFontsize mode, double factor)
{
    TKLPage *page = ReportFindPage1(report);
    if (!page)
        return;
    const bool complete = variableSet(report, QStringLiteral("CompleteFrames"));
    for (const auto &band : page->bands())
        if (isFrameBand(*band))
            ReportScaleAndFrameObjects(report, *band, mode, complete, factor);
}

QString KLColumnHeaderTooWideText(double paperWidthCm)
{
    return QStringLiteral("Die maximale Seitenbreite für die Spaltenanzeige von %1cm wurde überschritten.")
               .arg(FormatFixed(paperWidthCm, 2)) +
           QStringLiteral("\r\n\r\n") +
           QStringLiteral("Bitte verwenden Sie den kleinen Zeichensatz oder blenden Sie einige Spalten aus um den "
                          "Report korrekt anzeigen zu können.");
}

void AlignHeaderAndFooterColumn(TKLReport &report, const TKLColumnAlignFooters &footers, const TKLFooterColumn &column)
{
    const TKLReportObject *header = report.FindObject(column.header);
    if (!header)
        return;
    const auto follow = [&report, header](const QString &name) -> TKLReportObject * {
        TKLReportObject *footer = name.isEmpty() ? nullptr : report.FindObject(name);
        if (footer) {
            footer->left = header->left;
            footer->width = header->width;
            if (header->type() == TKLObjectType::Memo && footer->type() == TKLObjectType::Memo)
                static_cast<TKLMemo *>(footer)->gapX = static_cast<const TKLMemo *>(header)->gapX;
        }
        return footer;
    };
    if (footers.groupFooters) {
        follow(column.group1Footer);
        follow(column.group2Footer);
    }
    if (!footers.reportFooter)
        return;
    const TKLReportObject *total = follow(column.reportFooter);
    if (!footers.footerFiller || !total)
        return;
    TKLReportObject *filler = report.FindObject(QString::fromUtf16(KLReportFooterFiller));
    if (!filler || total->left + total->width <= filler->left)
        return;
    filler->left = total->left + total->width;
    const TKLPage *page = ReportFindPage1(report);
    const double paperWidthCm = page ? page->PageSize().width() / KLReportCm : 21.0;
    if (page)
        filler->width = qMax(0.0, page->PrintableSize().width() - filler->left);
    if (filler->left / KLReportCm >= paperWidthCm || filler->left <= 0.1)
        filler->visible = false;
}

void AlignFooterColumnsToHeaderColumns(TKLReport &report, const TKLColumnAlignFooters &footers)
{
    for (const TKLFooterColumn &column : footers.columns)
        AlignHeaderAndFooterColumn(report, footers, column);
}

void ReportShadeAlternateRow(TKLReport &report, const QString &sender, const QColor &alternateColor)
{
    if (alternateColor.isValid())
        ReportShadeAlternateRow(report, report.FindObject(sender), alternateColor);
}

void ReportShadeAlternateRow(TKLReportEngine &engine, const QString &sender, const QColor &alternateColor)
{
    if (!alternateColor.isValid())
        return;
    TKLReportObject *object = engine.SenderObject();
    ReportShadeAlternateRow(engine.Report(), object ? object : engine.Report().FindObject(sender), alternateColor);
}

void ReportShadeAlternateRow(TKLReport &report, TKLReportObject *object, const QColor &alternateColor)
{
    if (!alternateColor.isValid() || !object)
        return;
    // Every cell of every row asks: the name is made once, and a cell of
    // the band itself needs no look-up.
    static const QString masterData = QString::fromUtf16(KLReportMasterData);
    const TKLBand *band = object->band && KLReportSameName(object->band->name, masterData) ? object->band
                                                                                           : report.FindBand(masterData);
    object->fill = band && band->tag == 0 ? alternateColor : QColor(Qt::white);
}

QString ReportBuildColumnAlignScript(TKLReportEngine &engine, const QString &widthTestColumn,
                                     const QColor &alternateColor, const QString &existingScript,
                                     const TKLColumnAlignFooters &footers)
{
    const QString masterData = QString::fromUtf16(KLReportMasterData);

    engine.RegisterHandler(QStringLiteral("GroupHeaderOnBeforePrint"), [masterData, footers](TKLReportEngine &e, const QString &, QString *) {
        if (TKLBand *band = e.Report().FindBand(masterData))
            band->tag = 0;
        AlignFooterColumnsToHeaderColumns(e.Report(), footers);
        return true;
    }, TKLHandlerPasses::AnyPass);
    if (!footers.columns.isEmpty())
        engine.RegisterHandler(QStringLiteral("AlignFooterColumnsToHeaderColumns"),
                               [footers](TKLReportEngine &e, const QString &, QString *) {
                                   AlignFooterColumnsToHeaderColumns(e.Report(), footers);
                                   return true;
                               }, TKLHandlerPasses::AnyPass);
    engine.RegisterHandler(QStringLiteral("MasterDataOnBeforePrint"), [masterData](TKLReportEngine &e, const QString &, QString *) {
        if (TKLBand *band = e.Report().FindBand(masterData))
            band->tag = band->tag == 0 ? -1 : 0;
        return true;
    }, TKLHandlerPasses::AnyPass);
    engine.RegisterHandler(QStringLiteral("MemoOnBeforePrint"),
                           [alternateColor](TKLReportEngine &e, const QString &sender, QString *) {
                               ReportShadeAlternateRow(e, sender, alternateColor);
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    engine.RegisterHandler(kHeaderLabelEvent,
                           [widthTestColumn](TKLReportEngine &e, const QString &sender, QString *error) {
                               TKLReportObject *object = e.Report().FindObject(sender);
                               const TKLPage *page = ReportFindPage1(e.Report());
                               if (!object || !page || !headerTooWide(e.Report(), *page, *object, widthTestColumn))
                                   return true;
                               object->font.color = Qt::red;
                               return e.Assign(QStringLiteral("IsColumnHeaderTooWide"), TVariant(true), error);
                           }, TKLHandlerPasses::AnyPass);
    TKLScript parsed;
    const bool hasPage1 = TKLScript::Parse(existingScript, parsed) && parsed.Find(QStringLiteral("Page1OnBeforePrint"));
    if (!hasPage1)
        // Once a preparation, as its first page begins; asking for the pass
        // would cost a pass that counts the pages.
        engine.RegisterHandler(QStringLiteral("Page1OnBeforePrint"),
                               [widthTestColumn](TKLReportEngine &e, const QString &, QString *) {
                                   const TKLPage *page = ReportFindPage1(e.Report());
                                   if (e.FirstPass() && e.PageNo() <= 1 && page
                                       && anyHeaderTooWide(e.Report(), *page, widthTestColumn))
                                       ShowMessage(KLColumnHeaderTooWideText(page->PageSize().width() / KLReportCm));
                                   return true;
                               }, TKLHandlerPasses::AnyPass);

    QString script = QStringLiteral("var IsColumnHeaderTooWide: Boolean = false\n");
    script += existingScript.trimmed().isEmpty() ? QStringLiteral("begin\nend.\n") : existingScript;
    return script;
}

} // namespace kl
