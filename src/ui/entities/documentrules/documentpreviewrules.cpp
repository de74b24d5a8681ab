// The file preview's provider choice, its readers and the office conversion.

#include "documentpreviewrules.h"

#include "documentopen.h"
#include "guidkeys.h"
#include "internet.h"
#include "kladquery.h"
#include "taskmsgpreview.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

namespace kl {

namespace {

// Office formats LibreOffice converts: by content type, and families by prefix.
bool isOfficeType(const QMimeType &type)
{
    // Prefixes take in whole families: "application/vnd.ms-excel" also matches the longer names of
    // the macro and template variants.
    static const QStringList prefixes = {
        QStringLiteral("application/vnd.oasis.opendocument."),
        QStringLiteral("application/vnd.openxmlformats-officedocument."),
        QStringLiteral("application/vnd.ms-excel"),
        QStringLiteral("application/vnd.ms-powerpoint"),
        QStringLiteral("application/vnd.ms-word"),
    };
    static const QStringList names = {QStringLiteral("application/msword"), QStringLiteral("application/rtf"),
                                      QStringLiteral("text/rtf")};
    const QString name = type.name();
    if (names.contains(name))
        return true;
    for (const QString &p : prefixes)
        if (name.startsWith(p))
            return true;
    return false;
}

// One NUL byte within the first 4096 bytes decides; a later one goes unnoticed here and is turned
// into a space by KLPreviewPlainText. A file that cannot be read counts as binary, so it gets no
// preview.
bool looksBinary(const QString &fileName)
{
    QByteArray head;
    if (!KLReadPreviewBytes(fileName, 4096, false, head))
        return true;
    return head.contains('\0');
}

// The one static behind KLSetOfficeConverterProgram and KLOfficeConverterProgram, handed out by
// reference so that the setter can write to it.
QString &converterOverride()
{
    static QString program;
    return program;
}

} // namespace

TKLPreviewKind KLPreviewKindOf(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.isFile() || info.size() > kPreviewMaxFileBytes)
        return TKLPreviewKind::None;
    static const QMimeDatabase db;
    // Only the extension is matched, so the content has no say in the type; looksBinary makes up
    // for this where the file would be shown as text.
    const QMimeType type = db.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    // An unknown extension gives the default type application/octet-stream, which is valid, hence
    // the second test.
    if (!type.isValid() || type.isDefault())
        return TKLPreviewKind::None;
    const QString name = type.name();
    // Mail, images such as SVG, and RTF can also inherit text/plain in the MIME database, so their
    // tests must stay ahead of the general text test below.
    if (name == u"message/rfc822")
        return looksBinary(fileName) ? TKLPreviewKind::None : TKLPreviewKind::Mail;
    if (name == u"application/pdf")
        return TKLPreviewKind::Pdf;
    if (name.startsWith(u"image/"))
        return TKLPreviewKind::Image;
    if (isOfficeType(type))
        return TKLPreviewKind::Office;
    if (type.inherits(QStringLiteral("text/plain")))
        return looksBinary(fileName) ? TKLPreviewKind::None : TKLPreviewKind::Text;
    return TKLPreviewKind::None;
}

// With `whole` a larger file is refused, without it the file is cut at the limit; a file of
// exactly `limit` bytes is read in both cases. The buffer is cleared first, so it is empty after a
// failure.
bool KLReadPreviewBytes(const QString &fileName, qint64 limit, bool whole, QByteArray &bytes)
{
    bytes.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (whole && file.size() > limit)
        return false;
    bytes = file.read(limit);
    file.close();
    return true;
}

QString KLPreviewPlainText(const QByteArray &bytes)
{
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    // Stateless makes an incomplete sequence at the end count as an error instead of being kept
    // for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding happens in this assignment, so hasError must be asked after it. A lone byte E4,
    // "ä" in Latin-1, is an error in UTF-8, and the whole text is then read as Latin-1.
    QString text = utf8(data);
    if (utf8.hasError())
        text = QString::fromLatin1(data);
    for (QChar &c : text)
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            c = u' ';
    return text;
}

QString KLPreviewMailText(const QByteArray &bytes)
{
    const TKLEmailPreview mail = KLReadEmlPreview(bytes);
    return mail.valid ? KLEmailPreviewText(mail) : QString();
}

// Each early return leaves `found` false, which is set only at the end. A failing query is treated
// like a missing row and does not reach the caller.
TKLPreviewSource KLPreviewSourceOfDocument(const QString &document_nr, TKLADConnection *adc)
{
    TKLPreviewSource source;
    if (!KLKeyUsable(document_nr, u"Dateivorschau", TKLKeyUse::MustBeSet))
        return source;
    QString fileName;
    int type = 0;
    try {
        auto q = KLDBOpenSQLParams(
            QStringLiteral("select filename,type,document_nr from documents where document_nr = :dnr"),
            {{QStringLiteral("dnr"), document_nr}}, false, adc);
        if (q->IsEmpty())
            return source;
        fileName = q->FieldByName(QStringLiteral("filename")).AsString();
        type = q->FieldByName(QStringLiteral("type")).AsInteger();
    } catch (const std::exception &) {
        return source;
    }
    // Set before any content is written, so the stored name is there even when the copy fails.
    source.hint = fileName;
    if (type == dtDatabase || type == dtDatabaseReadOnly) {
        const QString suffix = QFileInfo(fileName).suffix();
        // The copy needs the stored extension because KLPreviewKindOf goes by it: "plan.v2.pdf"
        // gives ".pdf", the last part only.
        const QString target = MakeTempFileName(suffix.isEmpty() ? QString() : u'.' + suffix, true);
        const QString written = SaveDocumentToFile(document_nr, target, false, nullptr);
        if (written.isEmpty() || !QFileInfo(written).isFile())
            return source;
        source.fileName = written;
        source.temporary = true;
    } else {
        // The link's path is not looked up on disk here; KLPreviewKindOf answers None when no file
        // is there.
        source.fileName = fileName;
    }
    source.found = !source.fileName.isEmpty();
    return source;
}

QString KLOfficeConverterProgram()
{
    if (!converterOverride().isEmpty())
        return converterOverride();
    // Searched anew at each call, so a change of the path takes effect without a restart.
    for (const QString &name : {QStringLiteral("soffice"), QStringLiteral("libreoffice")}) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

void KLSetOfficeConverterProgram(const QString &program)
{
    converterOverride() = program;
}

struct TKLOfficePreviewJob::Impl {
    // Members are destroyed from the bottom up: first the timer, which is the context of the
    // connections and so ends them, then the process, and last the folder the process writes to.
    QTemporaryDir work;
    QProcess process;
    QTimer timer;
    TDone done;
    QString pdfName;
    bool finished = false;

    // Exit, failed start and time-out all end here, and more than one can arrive for the same job;
    // the flag lets the first one through. It is set before the callback, so Running() is already
    // false inside it.
    void finish(bool ok)
    {
        if (finished)
            return;
        finished = true;
        timer.stop();
        QByteArray pdf;
        if (ok)
            KLReadPreviewBytes(pdfName, kPreviewMaxFileBytes, true, pdf);
        QFile::remove(pdfName);
        const TDone callback = done;
        if (callback)
            callback(pdf);
    }
};

// The result comes through signals and a timer, so the calling thread needs a running event loop.
TKLOfficePreviewJob::TKLOfficePreviewJob(const QString &fileName, TDone done, int timeoutMs)
    : d(std::make_unique<Impl>())
{
    d->done = std::move(done);
    const QString program = KLOfficeConverterProgram();
    if (program.isEmpty() || !d->work.isValid() || !QFileInfo(fileName).isFile()) {
        // told on the next turn of the event loop, as a real conversion would be
        QTimer::singleShot(0, &d->timer, [impl = d.get()] { impl->finish(false); });
        return;
    }
    const QString out = d->work.path() + QStringLiteral("/out");
    QDir().mkpath(out);
    // The converter picks the output name itself, replacing only the last extension:
    // "report.v2.docx" becomes "report.v2.pdf".
    d->pdfName = out + u'/' + QFileInfo(fileName).completeBaseName() + QStringLiteral(".pdf");
    d->timer.setSingleShot(true);
    QObject::connect(&d->timer, &QTimer::timeout, &d->timer, [impl = d.get()] {
        impl->process.kill();
        // Waiting can deliver the finished signal, which then ends the job through the handler
        // below; the finish(false) after it does nothing in that case.
        impl->process.waitForFinished(2000);
        impl->finish(false);
    });
    QObject::connect(&d->process, &QProcess::finished, &d->timer,
                     [impl = d.get()](int code, QProcess::ExitStatus status) {
                         // An exit code of 0 is not enough, the PDF must also exist.
                         impl->finish(status == QProcess::NormalExit && code == 0
                                      && QFileInfo(impl->pdfName).isFile());
                     });
    QObject::connect(&d->process, &QProcess::errorOccurred, &d->timer, [impl = d.get()](QProcess::ProcessError e) {
        // Only a failed start is handled, since no finished signal follows it; a crash is reported
        // by that signal as well.
        if (e == QProcess::FailedToStart)
            impl->finish(false);
    });
    // The private profile keeps the conversion apart from a LibreOffice the user has open, which
    // could otherwise take over the call. The option expects a URL, not a path.
    const QStringList arguments = {
        QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(d->work.path() + QStringLiteral("/profile")).toString(),
        QStringLiteral("--headless"),
        QStringLiteral("--norestore"),
        QStringLiteral("--nolockcheck"),
        QStringLiteral("--convert-to"),
        QStringLiteral("pdf"),
        QStringLiteral("--outdir"),
        out,
        QFileInfo(fileName).absoluteFilePath(),
    };
    d->process.setProcessChannelMode(QProcess::MergedChannels);
    // Discarded output does not pile up in the process object's buffer, which nobody reads.
    d->process.setStandardOutputFile(QProcess::nullDevice());
    // Started before the process, so that a start failing at once finds the timer running and
    // finish stops it.
    d->timer.start(timeoutMs);
    d->process.start(program, arguments);
}

TKLOfficePreviewJob::~TKLOfficePreviewJob()
{
    // Must come before the kill: waiting for the end can deliver the finished signal, and finish
    // would then call `done`.
    d->finished = true;
    d->timer.stop();
    if (d->process.state() != QProcess::NotRunning) {
        d->process.kill();
        d->process.waitForFinished(2000);
    }
}

bool TKLOfficePreviewJob::Running() const
{
    return !d->finished;
}

} // namespace kl
