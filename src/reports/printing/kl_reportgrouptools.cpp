/*
 * Fills template combos and report group menus, and shows a QR code label in the preview.
 * FillReportGroupMenu gets its rows from KLReportGroupReports, which reads them from the database
 * and keeps those whose file exists in the report folder; the menu items then carry the number and
 * file name to the click handler. Both yield nothing new while the reporting module is inactive.
 * The label needs no template: PrintBarcodeLabel has BuildBarcodeLabelReport build it in memory
 * and passes it through an engine to the modal preview.
 */
#include "kl_reportgrouptools.h"

#include "cachereload.h"
#include "kl_reportengine.h"
#include "kl_reportoutput.h"
#include "kl_reportpreview.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "reporttemplates.h"
#include "sysconfiguration.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>

namespace kl::report {

bool ReportUpgradeInvoiceTemplate(QWidget *, TKLReport &, const QString &, bool)
{
    return false;
}

bool ReportConvertV2ToV5(QWidget *, TKLReport &, QString &, bool)
{
    return false;
}

bool ReportHasADODatabase(const TKLReport &)
{
    return false;
}

bool ReportHasADOQuery(const TKLReport &)
{
    return false;
}

QStringList ReportRefreshFieldAliases(const QStringList &fields, const QStringList &aliases)
{
    // The result follows the order of the fields, and aliases of fields no longer present drop
    // out. Fields "name" and "city" with the single line "name =Kunde" give "name=Kunde" and
    // "city=city".
    QStringList lines;
    for (const QString &field : fields) {
        QString alias = field;
        for (const QString &line : aliases) {
            const qsizetype eq = line.indexOf(u'=');
            // A line without "=" or with nothing before it is ignored, and the first match wins.
            // Only the left side is trimmed; the alias is taken as written, further "=" included.
            if (eq > 0 && KLReportSameName(line.left(eq).trimmed(), field)) {
                alias = line.mid(eq + 1);
                break;
            }
        }
        lines << field + u'=' + alias;
    }
    return lines;
}

bool FillReportTemplateCombo(const QString &folder, QComboBox *combo, const QString &nameToSelect,
                             bool withSimpleEntry, const QString &excludeMask, const QString &masks)
{
    // The index is computed from the same list that fills the combo, so entry and position agree.
    // The combo must not be null, and its signals are not blocked while it is refilled.
    const QStringList entries = KLReportTemplateEntries(folder, withSimpleEntry, excludeMask, masks);
    combo->clear();
    combo->addItems(entries);
    combo->setCurrentIndex(KLReportTemplateIndex(entries, nameToSelect));
    return true;
}

QList<TKLGroupReport> KLReportGroupReports(const QString &groupName)
{
    QList<TKLGroupReport> reports;
    const TSysConfiguration *sys = KLSysConfiguration();
    if (!sys || !sys->ModuleActiveReporting)
        return reports;
    // A null counts in the user's favour: a link without a visible value is shown, and a report
    // without a security level is open to all levels. A cancelled report, group or link hides the
    // entry.
    auto q = KLDBOpenSQLParams(
        QStringLiteral("select r.report_nr, r.reportname, r.filename, rrg.visible, rrg.reportreportgroup_nr "
                       "from reports r, reportreportgroups rrg, reportgroups rg "
                       "where r.storniert is null and rg.storniert is null and rrg.storniert is null "
                       "and (rrg.visible <> 0 or rrg.visible is null) and rg.groupname = :p_group "
                       "and r.report_nr = rrg.report_nr and rrg.reportgroup_nr = rg.reportgroup_nr "
                       "and (r.securitylevel <= :p_level or r.securitylevel is null) order by r.reportname"),
        {{QStringLiteral("p_group"), groupName}, {QStringLiteral("p_level"), KLCurrentUserSecuritylevel()}});
    if (!q || !q->Active())
        return reports;
    const QDir folder(GetReportPath());
    for (; !q->Eof(); q->Next()) {
        const QString fileName = KLFieldText(*q, QStringLiteral("filename"));
        // Rows whose template file is missing are left out, so the menu does not offer a report
        // that has no file to open.
        if (fileName.trimmed().isEmpty() || !QFileInfo(folder.filePath(fileName)).isFile())
            continue;
        QString caption = KLFieldText(*q, QStringLiteral("reportname"));
        // The suffix is whatever follows the last point, and one more character is cut for the
        // point itself: "Umsatz.rep" loses 3 + 1 characters and becomes "Umsatz".
        const QString suffix = QFileInfo(caption).suffix();
        if (!suffix.isEmpty())
            caption.chop(suffix.size() + 1);
        reports << TKLGroupReport{KLFieldText(*q, QStringLiteral("report_nr")), caption, fileName};
    }
    return reports;
}

void FillReportGroupMenu(QMenu *menu, const QString &groupName, TKLNotifyEvent onClick)
{
    if (!menu)
        return;
    const TSysConfiguration *sys = KLSysConfiguration();
    if (!sys || !sys->ModuleActiveReporting)
        return;
    // Only the entries of an earlier fill go: they carry Tag -1, while plain actions and items
    // with Tag 0 stay. Deleting an action also takes it out of the menu, which is harmless to the
    // loop because actions() returns a list of its own.
    for (QAction *action : menu->actions())
        if (auto *item = dynamic_cast<TMenuItemExtended *>(action); item && item->Tag != 0)
            delete item;
    for (const TKLGroupReport &report : KLReportGroupReports(groupName)) {
        auto *item = new TMenuItemExtended(report.caption, menu);
        // The mark by which the next fill finds this item again; with 0 the entries would pile up.
        item->Tag = -1;
        item->Guid_Nr = report.reportNr;
        item->String1 = report.fileName;
        item->setToolTip(report.fileName);
        item->setStatusTip(report.fileName);
        // The item is also the context of the connection, so the handler goes away together with
        // the item it points to.
        if (onClick)
            QObject::connect(item, &QAction::triggered, item, [item, onClick] { onClick(item); });
        menu->addAction(item);
    }
}

void BuildBarcodeLabelReport(TKLReport &report, const QString &barcodeData, const QString &title)
{
    // Whatever the caller's report held before is discarded.
    report.Clear();
    report.SetVariable(QStringLiteral("barcodedata"), barcodeData);
    TKLPage *page = report.addPage(QStringLiteral("Page1"));
    page->SetPaper(KLPaperA5);
    page->leftMarginMm = page->topMarginMm = page->rightMarginMm = page->bottomMarginMm = 10;
    page->font.size = 10;
    TKLBand *band = page->addBand(TKLBandType::ReportTitle, QStringLiteral("klreport"));
    band->height = 8.8 * KLReportPixelsPerCm;

    // The code starts 2 pixels below the band's top, or with a title 2 pixels below the title box.
    double top = 2;
    if (!title.isEmpty()) {
        auto *memo = band->add<TKLMemo>();
        memo->name = QStringLiteral("lbTitle");
        memo->text = title;
        memo->top = 2;
        memo->left = 0;
        memo->height = 2 * KLReportPixelsPerCm;
        memo->width = 5 * KLReportPixelsPerCm;
        memo->hAlign = TKLHAlign::Center;
        memo->align = TKLBandAlign::Center;
        memo->font.size = 10;
        // A fixed width keeps the box centred: the engine's auto width shrinks
        // it from the left after the band has centred it.
        memo->autoWidth = false;
        // The title prints literally, even with square brackets in it; the code's text below, by
        // contrast, is an expression that fetches the variable set above.
        memo->allowExpressions = false;
        memo->wordWrap = true;
        top = memo->top + memo->height + 2;
    }
    auto *qr = band->add<TKLQRCode>();
    qr->name = QStringLiteral("bcBarcode");
    qr->text = QStringLiteral("[barcodedata]");
    qr->pixelSize = 3;
    qr->showText = false;
    qr->hAlign = TKLHAlign::Center;
    qr->align = TKLBandAlign::Center;
    qr->top = top;
    // The code's side is known before printing: modules times pixel size.
    const double side = KLQRCodeImage(barcodeData).width() * qr->pixelSize;
    // An image 29 wide at pixel size 3 gives a square of 87.
    qr->width = qr->height = side;
}

bool PrintBarcodeLabel(QWidget *owner, const QString &barcodeData, const QString &title, QString *error)
{
    // The report is declared before the engine and the preview, so it is destroyed after them and
    // outlives their use of it.
    TKLReport report;
    BuildBarcodeLabelReport(report, barcodeData, title);
    TKLReportEngine engine(report);
    std::unique_ptr<TfrmReportPreview> preview = KLCreateReportPreview(owner, engine, error);
    if (!preview)
        return false;
    preview->btnClose->setVisible(false);
    preview->exec();
    // True means that the preview was shown, not that the label was printed.
    return true;
}

} // namespace kl::report
