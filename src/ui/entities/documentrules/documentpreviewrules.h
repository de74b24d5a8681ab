#pragma once
// The file preview without widgets: which provider shows a file (chosen by the
// content type its name stands for), the limits every provider keeps, reading
// a file whole and closing it at once, the texts of plain-text files and
// mails, the file a stored document is previewed from, and the conversion of
// office files to PDF by LibreOffice in a process of its own with a time-out.
//
// Stored files are untrusted: nothing here hands a file to a library that is
// not bounded in size, and no file stays open after it was read.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace kl {

class TKLADConnection;

// The text the panel shows when nothing can be previewed.
inline constexpr char16_t kNoPreviewText[] = u"Kein Vorschau vorhanden.";

// What shows a file.
enum class TKLPreviewKind {
    None,    // no provider: the no-preview text
    Image,   // a picture format the image reader knows
    Pdf,     // a PDF document
    Text,    // plain text (also CSV, logs, source, XML, JSON)
    Mail,    // an ".eml" message: its header lines and its text part
    Office,  // a word-processing, spreadsheet or presentation file: via PDF
};

// Limits of the providers.
inline constexpr qint64 kPreviewMaxFileBytes = 64ll * 1024 * 1024;   // larger files: no preview
inline constexpr qint64 kPreviewMaxTextBytes = 512ll * 1024;         // the text shown of a text file
inline constexpr int kPreviewImageAllocationMB = 256;                // decoded picture at most
inline constexpr int kPreviewMaxPdfPages = 20;                       // pages drawn of a PDF
inline constexpr int kPreviewConvertTimeoutMs = 30000;               // LibreOffice's time to convert

// The provider for the file, by the content type of its name (an unknown
// extension has none). A text or mail file whose first bytes hold a NUL
// byte, a missing file and a file above kPreviewMaxFileBytes have none.
TKLPreviewKind KLPreviewKindOf(const QString &fileName);

// Reads at most `limit` bytes of the file and closes it; false when it cannot
// be opened or is larger than `limit` and `whole` is set.
bool KLReadPreviewBytes(const QString &fileName, qint64 limit, bool whole, QByteArray &bytes);
// The text of a text file's bytes: UTF-8 when valid (a byte order mark
// dropped), else Latin-1; NUL bytes and other control characters but tab
// and line ends become spaces.
QString KLPreviewPlainText(const QByteArray &bytes);
// The text of an ".eml" file's bytes: "Von", "An", "Cc", "Datum", "Betreff"
// and the text part; empty when the bytes hold no message.
QString KLPreviewMailText(const QByteArray &bytes);

// The file a stored document is shown from.
struct TKLPreviewSource {
    bool found = false;      // the row exists and a file could be named
    QString fileName;        // the file to show
    QString hint;            // the stored file name
    bool temporary = false;  // a copy of stored content in the temporary folder
};
// For a document key: a content document (data safe) is written to a new
// temporary file with the stored name's extension (remembered for deletion
// at exit), a link gives its stored path. `found` false for an unusable key,
// a missing row or content that could not be written.
TKLPreviewSource KLPreviewSourceOfDocument(const QString &document_nr, TKLADConnection *adc = nullptr);

// The converter LibreOffice: "soffice" (else "libreoffice") on the path;
// empty when there is none. A test may name another program (empty: back to
// the search).
QString KLOfficeConverterProgram();
void KLSetOfficeConverterProgram(const QString &program);

// One conversion of an office file to PDF, out of process: the converter runs
// with a private profile and writes into a private folder; `done` gets the
// PDF's bytes (empty on failure, a missing converter or after the time-out,
// when the process is killed), once, on the thread that started the job.
// Destroying the job kills a running converter without calling `done`.
class TKLOfficePreviewJob {
public:
    using TDone = std::function<void(const QByteArray &pdf)>;
    TKLOfficePreviewJob(const QString &fileName, TDone done, int timeoutMs = kPreviewConvertTimeoutMs);
    ~TKLOfficePreviewJob();
    TKLOfficePreviewJob(const TKLOfficePreviewJob &) = delete;
    TKLOfficePreviewJob &operator=(const TKLOfficePreviewJob &) = delete;

    bool Running() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace kl
