// The CSV export of a query: UTF-8 with a byte order mark (every text keeps
// its characters, and the suite's CSV import honours the mark), lines ending
// in CR LF, written through a buffer into a temporary file that replaces the
// target at the end.

#include "kl_funcsexport.h"

#include "kl_exceptions.h"
#include "kl_exporttarget.h"
#include "kl_notifier.h"
#include "kladquery.h"
#include "projecttotals.h"

#include <QFile>

#include <algorithm>

namespace kl {

namespace {

// Decides which values go out without quotes. Types not listed are quoted, floating-point numbers
// among them, so a double reads "\"1.5\"" in the file.
bool isWholeOrBoolean(int metaType)
{
    switch (metaType) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Char:
        return true;
    default:
        return false;
    }
}

// Characters a quoted value writes differently.
bool needsEscape(QChar c)
{
    // Must name the same characters that ExportCSVValue treats specially, because AppendValue
    // copies a text unchanged when none of them occurs.
    return c == u'"' || c == u'\n' || c == u'\r' || c == u'\t';
}

// Buffered writing into the open file; kl::Exception when the file takes no more.
class TCsvWriter {
public:
    // The file must outlive the writer. The buffer is emptied only after a line has ended, so it
    // can outgrow one chunk; the double reserve holds that overhang without reallocating for
    // ordinary lines.
    explicit TCsvWriter(QFile &file) : m_file(file) { m_buffer.reserve(kChunk * 2); }
    void Append(const QString &line)
    {
        m_buffer += line.toUtf8();
        EndLine();
    }
    // A line is written as its values arrive: value, separator, value, ..., EndLine.
    void AppendValue(const QString &text, int metaType)
    {
        // The first two cases give the same bytes as ExportCSVValue but skip building a second
        // string for each value.
        if (isWholeOrBoolean(metaType))
            m_buffer += text.toUtf8();
        else if (std::none_of(text.cbegin(), text.cend(), needsEscape)) {
            m_buffer += '"';
            m_buffer += text.toUtf8();
            m_buffer += '"';
        } else
            m_buffer += ExportCSVValue(text, metaType).toUtf8();
    }
    void AppendSeparator(const QByteArray &separator) { m_buffer += separator; }
    void EndLine()
    {
        m_buffer += "\r\n";
        if (m_buffer.size() >= kChunk)
            Flush();
    }
    void AppendRaw(const QByteArray &bytes) { m_buffer += bytes; }
    void Flush()
    {
        // A short write counts as a failure too. There is no flush on destruction, so whoever uses
        // the writer has to call this after the last line.
        if (!m_buffer.isEmpty() && m_file.write(m_buffer) != m_buffer.size())
            throw Exception(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2")
                                .arg(m_file.fileName(), m_file.errorString()));
        m_buffer.clear();
    }

private:
    static constexpr qsizetype kChunk = 1 << 16;
    QFile &m_file;
    QByteArray m_buffer;
};

bool separatorValid(const QString &separator, bool silent)
{
    // The size counts UTF-16 units, so an empty separator is refused and so is a character that
    // needs a surrogate pair.
    if (separator.size() == 1)
        return true;
    if (!silent)
        ShowErrorBox(QStringLiteral("Das Trennzeichen des CSV-Exports muss genau ein Zeichen sein (angegeben: \"%1\").")
                         .arg(separator),
                     QStringLiteral("CSV-Export"));
    return false;
}

} // namespace

QString ExportCSVValue(const QString &text, int metaType)
{
    if (isWholeOrBoolean(metaType))
        return text;
    QString value;
    value.reserve(text.size() + 8);
    value += u'"';
    for (const QChar c : text) {
        // Keeps each record on one physical line: a line feed is dropped and a carriage return
        // becomes a backslash and an r, so CR LF between "a" and "b" is written as "a\rb". A lone
        // line feed leaves "ab".
        switch (c.unicode()) {
        case u'"': value += QStringLiteral("\"\""); break;
        case u'\n': break;
        case u'\r': value += QStringLiteral("\\r"); break;
        case u'\t': value += QStringLiteral("\\t"); break;
        default: value += c; break;
        }
    }
    value += u'"';
    return value;
}

bool ExportSQLWithOptions(void *Owner, const QString &DefaultName, const QString &SQL, QString &FileName,
                          const QString &Separator, bool WithHeader, bool ExportGUIDs, bool Silent,
                          const QList<QPair<QString, QVariant>> &Params)
{
    // Checked before the query is opened, so a wrong separator costs no database access.
    // ExportRowsToCSV checks again for callers that come to it directly.
    if (!separatorValid(Separator, Silent))
        return false;
    std::unique_ptr<TKLADQuery> query;
    try {
        query = Params.isEmpty() ? KLDBOpenSQL(SQL, true) : KLDBOpenSQLParams(SQL, Params, true);
    } catch (const std::exception &) {
        return false;   // the database error box has been shown
    }
    if (!query)
        return false;
    return ExportDatasetToCSV(Owner, *query, DefaultName, FileName, Separator, WithHeader, ExportGUIDs, Silent);
}

bool ExportDatasetToCSV(void *Owner, TKLADQuery &Query, const QString &DefaultName, QString &FileName,
                        const QString &Separator, bool WithHeader, bool ExportGUIDs, bool Silent)
{
    // The wrapper refers to the query only for the length of this call; the query stays with the
    // caller.
    TKLExportQueryDataset rows(Query);
    return ExportRowsToCSV(Owner, rows, DefaultName, FileName, Separator, WithHeader, ExportGUIDs, Silent);
}

bool ExportRowsToCSV(void *Owner, TKLExportDataset &Rows, const QString &DefaultName, QString &FileName,
                     const QString &Separator, bool WithHeader, bool ExportGUIDs, bool Silent)
{
    if (!separatorValid(Separator, Silent))
        return false;
    // FileName works both ways: an empty one is filled with a suggestion, and after the dialog it
    // holds the chosen name for the caller.
    if (FileName.isEmpty())
        FileName = ChangeExportFileExt(DefaultName.isEmpty() ? QStringLiteral("ausgabe.csv") : DefaultName,
                                       QStringLiteral(".csv"));
    if (!Silent) {
        const TFileQuery query{TFileQueryKind::SaveFile, QStringLiteral("Ausgabedatei eingeben"),
                               QStringLiteral("Textdateien (*.csv)|*.csv|Alle Dateien (*.*)|*.*"), Owner};
        // The dialog edits a copy, so cancelling leaves FileName at the suggestion.
        QString chosen = FileName;
        if (!AskFileName(query, chosen))
            return false;
        FileName = chosen;
    }
    TKLExportTarget target(FileName);
    // Tested before any row is read, so a target that is in use is reported at once and not after
    // a long export.
    if (target.Locked()) {
        ShowExportFileLocked(FileName, Silent);
        return false;
    }

    std::unique_ptr<TKLProgressWindow> progress = CreateExportProgress(Owner);
    // There may be no progress window, which is why each later use is guarded as well.
    if (progress) {
        progress->SetCaption(QStringLiteral("Export"));
        progress->SetText(QStringLiteral("Exportiere nach CSV"));
        progress->SetText2(QStringLiteral("Öffne Datenquelle"));
    }

    // The two lists run in parallel: types[k] belongs to the column fields[k], not to column k of
    // the dataset.
    std::vector<int> fields;
    std::vector<int> types;
    for (int i = 0; i < Rows.FieldCount(); ++i) {
        // Case is ignored, so "customer_nr" is left out as well unless ExportGUIDs is set.
        if (!ExportGUIDs && Rows.FieldName(i).toUpper().endsWith(u"_NR"))
            continue;
        fields.push_back(i);
        types.push_back(Rows.FieldDataType(i));
    }

    // Rows go to the temporary path, and only Commit at the end touches the target. An exception
    // on the way leaves an existing file as it was.
    QFile file(target.CreateTemporary());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("Die Datei \"%1\" kann nicht angelegt werden: %2").arg(FileName, file.errorString()));
    TCsvWriter writer(file);
    writer.AppendRaw(QByteArrayLiteral("\xEF\xBB\xBF"));
    if (WithHeader) {
        QStringList names;
        for (const int i : fields)
            names << Rows.FieldName(i).toUpper();
        writer.Append(names.join(Separator));
    }

    // The count serves only the display; the loop ends at Eof. It starts at the dataset's current
    // record, without going back to the first.
    const int count = Rows.RecordCount();
    int position = 1;
    if (progress) {
        progress->SetMax(count);
        progress->SetPosition(position);
    }
    const QByteArray separator = Separator.toUtf8();
    for (; !Rows.Eof(); Rows.Next()) {
        if (progress) {
            progress->SetText(QStringLiteral("Exportiere %1 / %2").arg(position).arg(count));
            progress->ProcessMessages();
        }
        for (size_t k = 0; k < fields.size(); ++k) {
            if (k > 0)
                writer.AppendSeparator(separator);
            writer.AppendValue(Rows.AsString(fields[k]), types[k]);
        }
        writer.EndLine();
        if (progress) {
            // Cancelling is looked at only after EndLine, so the file cannot stop in the middle of
            // a record. A cancelled export is still committed and returns true.
            progress->SetPosition(++position);
            if (progress->Canceled())
                break;   // the lines so far make a valid, shorter file
        }
    }
    // The order matters: Flush hands the last lines to the file, and close writes out the file's
    // own buffer, so a full disk may show up only in the error test after it. Commit must wait for
    // that test, or a truncated file could replace the target.
    writer.Flush();
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw Exception(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(FileName, file.errorString()));
    // The target may have become locked while the rows were written, so this is reported like the
    // early check and gives false.
    if (!target.Commit()) {
        ShowExportFileLocked(FileName, Silent);
        return false;
    }
    return true;
}

} // namespace kl
