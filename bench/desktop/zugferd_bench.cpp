// The ZUGFeRD post-step on a 200-page invoice PDF of the report engine
// (PDF/A-1b) with the e-invoice XML and three documents (a PDF, a picture and
// a text), against `qpdf --check` reading the same result in the same run.
// The counter "x_check" is the post-step as a multiple of the check (goal: 2
// or less).
#include "kl_benchapp.h"
#include "kl_reportbench.h"
#include "kl_reportoutput.h"
#include "kl_reporttools.h"
#include "kl_samplereports.h"
#include "kl_zugferd.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>

// A namespace of its own: the unity build compiles the benchmarks in batches.
namespace zugferd_bench {

using namespace kl;

// 200 pages of 24 rows make 4,800 rows, and the same product sets the number of lines in the XML.
// The "pages" counter reports this constant and not a count taken from the PDF, so kRowsPerPage
// has to follow the sample report's layout.
constexpr int kPages = 200;
constexpr int kRowsPerPage = 24;   // the sample list's rows a page

// True only if the file opens and write() takes every byte; empty content passes as 0 == 0. The
// QFile closes when it goes out of scope, so the data is flushed before the caller uses the file.
bool writeFile(const QString &name, const QByteArray &content)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A cross-industry invoice with one line per invoice row of a page.
QByteArray invoiceXml(int lines)
{
    QByteArray xml = "<?xml version='1.0' encoding='UTF-8'?>\n"
                     "<rsm:CrossIndustryInvoice xmlns:rsm='urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100'"
                     " xmlns:ram='urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100'>\n"
                     "<rsm:ExchangedDocumentContext><ram:GuidelineSpecifiedDocumentContextParameter>"
                     "<ram:ID>urn:cen.eu:en16931:2017</ram:ID></ram:GuidelineSpecifiedDocumentContextParameter>"
                     "</rsm:ExchangedDocumentContext>\n<rsm:SupplyChainTradeTransaction>\n";
    // Line numbers run from 1 to `lines`; 0 would leave an empty transaction element. The inserted
    // parts are digits only, so nothing needs XML escaping.
    for (int n = 1; n <= lines; ++n)
        xml += "<ram:IncludedSupplyChainTradeLineItem><ram:AssociatedDocumentLineDocument><ram:LineID>"
               + QByteArray::number(n)
               + "</ram:LineID></ram:AssociatedDocumentLineDocument><ram:SpecifiedTradeProduct><ram:Name>Wartung "
               + QByteArray::number(n)
               + "</ram:Name></ram:SpecifiedTradeProduct></ram:IncludedSupplyChainTradeLineItem>\n";
    xml += "</rsm:SupplyChainTradeTransaction>\n</rsm:CrossIndustryInvoice>\n";
    return xml;
}

bool enginePdf(int rows, const QString &fileName, QString *error)
{
    report::TKLPdfExport pdf;
    // Runs before the file name and title are set, so the values given below are the ones that
    // stand.
    report::ConfigurePDFExport(pdf);
    pdf.fileName = fileName;
    pdf.title = QStringLiteral("Rechnung 2024.001");
    return report::KLReportExportPdf(report::fixtures::KLSampleListReport(rows), pdf, error);
}

void BM_ZugferdPostStep200PagesThreeAttachments(benchmark::State &state)
{
    bench::BenchApplication();
    // Looked up before any input is built: without qpdf there is nothing to compare with, and the
    // costly PDF export is spared.
    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    if (qpdf.isEmpty()) {
        state.SkipWithError("qpdf is not installed");
        return;
    }
    // Holds all inputs and the result, and removes them when the function returns by whichever
    // path.
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("engine.pdf"));
    const QString target = dir.filePath(QStringLiteral("Rechnung_2024.001.pdf"));
    const QString xml = dir.filePath(QStringLiteral("export.xml"));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    report::fixtures::KLSamplePicture(1200, 900).save(&buffer, "PNG");
    QString error;
    // The chain stops at the first failure. The second PDF has 10 * 24 = 240 rows, and the note is
    // 26 bytes repeated 200 times, 5,200 bytes. writeFile sets no error text, which is why an
    // empty `error` selects the general message below.
    if (!enginePdf(kPages * kRowsPerPage, source, &error)
        || !enginePdf(10 * kRowsPerPage, dir.filePath(QStringLiteral("Lieferschein.pdf")), &error)
        || !writeFile(xml, invoiceXml(kPages * kRowsPerPage))
        || !writeFile(dir.filePath(QStringLiteral("Foto.png")), png)
        || !writeFile(dir.filePath(QStringLiteral("Notiz.txt")), QByteArray("Bitte bis Freitag zahlen.\n").repeated(200))) {
        state.SkipWithError(error.isEmpty() ? "the input files cannot be written" : error.toUtf8().constData());
        return;
    }
    QList<TKLZugferdAttachment> attachments;
    for (const char *name : {"Lieferschein.pdf", "Foto.png", "Notiz.txt"})
        attachments.append({dir.filePath(QLatin1String(name)), QString(), QString(), QStringLiteral("Alternative"), {}});

    // Summed by hand over all iterations: the framework's own time covers the post-step only and
    // is paused while qpdf runs.
    double ms = 0, checkMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The post-step works on the target in place, so each iteration needs a fresh copy of the
        // engine's PDF. The old result must go first, because QFile::copy does not overwrite an
        // existing file. The timer is paused so that the copying is not counted.
        QFile::remove(target);
        QFile::copy(source, target);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        if (!KLMakeZugferdPdf(target, xml, TKLZugferdLevel::EN16931, attachments, &error)) {
            state.SkipWithError(error.toUtf8().constData());
            return;
        }
        ms += bench::BenchMsSince(start);
        state.PauseTiming();
        // Starts before the process does, so the check's time includes launching qpdf as well as
        // its reading of the file.
        const auto checkStart = std::chrono::steady_clock::now();
        QProcess check;
        check.start(qpdf, {QStringLiteral("--check"), target});
        // -1 waits without a time limit; the default limit of 30 seconds could cut off a slow
        // check.
        check.waitForFinished(-1);
        checkMs += bench::BenchMsSince(checkStart);
        // Any status but 0 ends the benchmark; qpdf also reports mere warnings with a status of
        // its own, 3.
        if (check.exitCode() != 0) {
            state.SkipWithError("qpdf --check finds errors in the result");
            return;
        }
        state.ResumeTiming();
    }
    if (state.iterations() > 0) {
        state.counters["ms"] = ms / double(state.iterations());
        state.counters["check_ms"] = checkMs / double(state.iterations());
        // Both sums cover the same iterations, so their ratio equals that of the averages: 3,000
        // ms against 2,000 ms gives 1.5.
        state.counters["x_check"] = checkMs > 0 ? ms / checkMs : 0;
        state.counters["pages"] = kPages;
        // Size of the untouched engine PDF in units of 1,000,000 bytes, without the XML and the
        // attachments.
        state.counters["input_mb"] = double(QFile(source).size()) / 1e6;
    }
}
BENCHMARK(BM_ZugferdPostStep200PagesThreeAttachments)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace zugferd_bench
