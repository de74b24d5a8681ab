#include "kl_inifile.h"

#include "kl_casefold.h"
#include "kl_codepage.h"

#include "kl_faultpoint.h"
#include "kl_fileio.h"
#include "kl_sysutils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kl {

namespace {
const QByteArray Utf8Bom("\xEF\xBB\xBF", 3);

std::atomic<int> g_lockTimeoutMs{5000};

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

[[noreturn]] void throwUnwritable(const QString &fileName, const QString &reason)
{
    throw EIniFileException(QStringLiteral("Unable to write to %1: %2").arg(fileName, reason));
}

// The exclusive lock of a save. Only the holder removes the lock file (while it
// still holds it); whoever locked a file that is no longer under the name
// starts again, so two writers never both hold "the" lock. A writer waits while
// others make progress (a new lock file or a new file after each of their
// saves) and gives up when one holder keeps the lock for the whole time-out.
class TFileLock {
public:
    explicit TFileLock(const QString &fileName)
        : m_path(QFile::encodeName(IniFileLockPath(fileName)))
    {
        using Clock = std::chrono::steady_clock;
        const QByteArray target = QFile::encodeName(fileName);
        const auto timeout = std::chrono::milliseconds(IniFileLockTimeout());
        auto deadline = Clock::now() + timeout;
        auto pause = std::chrono::microseconds(500);
        Progress seen;
        for (;;) {
            const int fd = ::open(m_path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
            const int error = errno;
            struct stat lockFile {};
            // Refused with the lock file there: another user's, present only while that user saves.
            const bool present = fd >= 0 ? ::fstat(fd, &lockFile) == 0 : ::lstat(m_path.constData(), &lockFile) == 0;
            if (fd < 0 && !(error == EACCES && present))
                throwUnwritable(fileName, QStringLiteral("no lock file %1 (%2)")
                                              .arg(QFile::decodeName(m_path), errorText(error)));
            if (fd >= 0) {
                if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                    struct stat named {};
                    if (::stat(m_path.constData(), &named) == 0 && lockFile.st_dev == named.st_dev
                        && lockFile.st_ino == named.st_ino) {
                        m_fd = fd;
                        struct stat file {};
                        if (::stat(target.constData(), &file) == 0)
                            TakeOverFileAttributes(fd, file);   // best effort: others may wait on it too
                        return;
                    }
                    ::close(fd);   // removed by its holder meanwhile: take the new one
                    continue;
                }
                ::close(fd);
            }
            const Progress now = Progress::of(lockFile, target);
            if (now != seen) {
                seen = now;
                deadline = Clock::now() + timeout;
            } else if (Clock::now() >= deadline) {
                throwUnwritable(fileName, QStringLiteral("another program holds the lock file %1 for more than %2 ms")
                                              .arg(QFile::decodeName(m_path))
                                              .arg(IniFileLockTimeout()));
            }
            std::this_thread::sleep_for(pause);
            pause = std::min(pause * 2, std::chrono::microseconds(4000));
        }
    }
    ~TFileLock()
    {
        ::unlink(m_path.constData());
        ::close(m_fd);
    }
    TFileLock(const TFileLock &) = delete;
    TFileLock &operator=(const TFileLock &) = delete;

private:
    // What changes with every save of another writer.
    struct Progress {
        quint64 lockInode = 0, fileInode = 0;
        qint64 lockChangeNs = 0, fileChangeNs = 0, fileSize = -1;
        static Progress of(const struct stat &lockFile, const QByteArray &target)
        {
            struct stat file {};
            const bool exists = ::stat(target.constData(), &file) == 0;
            return {quint64(lockFile.st_ino), exists ? quint64(file.st_ino) : 0,
                    qint64(lockFile.st_ctim.tv_sec) * 1'000'000'000 + lockFile.st_ctim.tv_nsec,
                    exists ? qint64(file.st_mtim.tv_sec) * 1'000'000'000 + file.st_mtim.tv_nsec : 0,
                    exists ? qint64(file.st_size) : -1};
        }
        bool operator==(const Progress &) const = default;
    };

    QByteArray m_path;
    int m_fd = -1;
};

// Replaces the file with the bytes (see ReplaceFileKeepingAttributes).
void replaceFile(const QString &fileName, const QByteArray &bytes, unsigned newFileMode)
{
    const QString failure = ReplaceFileKeepingAttributes(fileName, bytes, newFileMode);
    if (!failure.isEmpty())
        throwUnwritable(fileName, failure);
}
} // namespace

int IniFileLockTimeout()
{
    return g_lockTimeoutMs.load();
}

void SetIniFileLockTimeout(int milliseconds)
{
    g_lockTimeoutMs.store(std::max(0, milliseconds));
}

QString IniFileLockPath(const QString &fileName)
{
    return fileName + QStringLiteral(".lock");
}

QString DecodeTextBytes(const QByteArray &bytes, TTextEncoding &encoding)
{
    const bool bom = bytes.startsWith(Utf8Bom);
    const QByteArrayView body = QByteArrayView(bytes).sliced(bom ? 3 : 0);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder(body);
    // Accept UTF-8 only when it writes back to the very same bytes.
    if (!decoder.hasError() && text.toUtf8() == body) {
        encoding = bom ? TTextEncoding::Utf8Bom : TTextEncoding::Utf8;
        return text;
    }
    encoding = TTextEncoding::Windows1252;
    return DecodeWindows1252(bytes);
}

QByteArray EncodeTextBytes(const QString &text, TTextEncoding &encoding)
{
    if (encoding == TTextEncoding::Windows1252) {
        bool complete = false;
        QByteArray bytes = EncodeWindows1252(text, &complete);
        if (complete)
            return bytes;
        encoding = TTextEncoding::Utf8;
    }
    QByteArray bytes = text.toUtf8();
    if (encoding == TTextEncoding::Utf8Bom)
        bytes.prepend(Utf8Bom);
    return bytes;
}

QString DecodeTextFile(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder decoder(QStringConverter::Utf16LE);
        return decoder(bytes.mid(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(QStringConverter::Utf16BE);
        return decoder(bytes.mid(2));
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return DecodeWindows1252(bytes);
}

QStringList TextFileLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

QString ResolveFileNameNoCase(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists() || path.isEmpty())
        return path;
    const QString name = info.fileName();
    const QDir dir = info.dir();
    if (name.isEmpty() || !dir.exists())
        return path;
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    QString found;
    for (const QString &e : entries) {
        if (e.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (e == name.toLower())
            return dir.filePath(e);
        if (found.isEmpty())
            found = e;
    }
    return found.isEmpty() ? path : dir.filePath(found);
}

// ---------------------------------------------------------------- document

TIniDocument::TIniDocument() { setText(QString()); }

TIniDocument::TIniDocument(const QString &text) { setText(text); }

TIniDocument::TIniDocument(const TIniDocument &other) : m_lines(other.m_lines), m_newLine(other.m_newLine)
{
    rebuildIndex();
}

TIniDocument &TIniDocument::operator=(const TIniDocument &other)
{
    if (this != &other) {
        m_lines = other.m_lines;
        m_newLine = other.m_newLine;
        rebuildIndex();
    }
    return *this;
}

bool TIniDocument::isContent(LineKind kind)
{
    return kind == LineKind::Start || kind == LineKind::Header || kind == LineKind::Key || kind == LineKind::Other;
}

TIniDocument::Line TIniDocument::parseLine(QString text, QString eol)
{
    Line line;
    const QString trimmed = Trim(text);
    if (trimmed.isEmpty()) {
        line.kind = LineKind::Blank;
    } else if (trimmed.at(0) == u';') {
        line.kind = LineKind::Comment;
    } else if (trimmed.at(0) == u'[') {
        const qsizetype close = trimmed.endsWith(u']') ? trimmed.size() - 1 : trimmed.indexOf(u']');
        if (close > 0) {
            line.kind = LineKind::Header;
            line.name = Trim(trimmed.mid(1, close - 1));
        }
    } else if (const qsizetype eq = text.indexOf(u'='); eq >= 0) {
        // The first '=' splits; the value may hold more of them.
        line.kind = LineKind::Key;
        line.name = Trim(text.left(eq));
        line.value = Trim(text.mid(eq + 1));
    }
    line.text = std::move(text);
    line.eol = std::move(eol);
    return line;
}

void TIniDocument::setText(const QString &text)
{
    m_lines.clear();
    m_lines.push_back(Line{{}, {}, LineKind::Start, {}, {}});
    bool newLineSeen = false;
    const qsizetype n = text.size();
    const QChar *data = text.constData();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = data[i].unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        qsizetype end = i;
        QString eol;
        if (c == u'\r' && i + 1 < n && data[i + 1] == u'\n') {
            eol = QStringLiteral("\r\n");
            ++i;
        } else {
            eol = QString(QChar(c));
        }
        if (!newLineSeen) {
            m_newLine = eol;
            newLineSeen = true;
        }
        m_lines.push_back(parseLine(text.mid(start, end - start), std::move(eol)));
        start = i + 1;
    }
    if (start < n)
        m_lines.push_back(parseLine(text.mid(start), QString()));
    rebuildIndex();
}

void TIniDocument::clear() { setText(QString()); }

void TIniDocument::rebuildIndex()
{
    m_sections.clear();
    Section *current = nullptr;
    for (auto it = m_lines.begin(); it != m_lines.end(); ++it) {
        switch (it->kind) {
        case LineKind::Start:
            current = &m_sections[QString()];
            current->headers.push_back(it);
            current->tail = it;
            break;
        case LineKind::Header:
            current = &m_sections[fold(it->name)];
            current->headers.push_back(it);
            current->tail = it;
            break;
        case LineKind::Key:
            current->keys[fold(it->name)].push_back(it);
            current->tail = it;
            break;
        case LineKind::Other:
            current->tail = it;
            break;
        default:
            break;
        }
    }
}

QString TIniDocument::text() const
{
    qsizetype size = 0;
    for (const Line &l : m_lines)
        size += l.text.size() + l.eol.size();
    QString out;
    out.reserve(size);
    for (const Line &l : m_lines) {
        out += l.text;
        out += l.eol;
    }
    return out;
}

QString TIniDocument::joinedText(const QString &lineBreak) const
{
    QString out;
    for (const Line &l : m_lines) {
        if (l.kind == LineKind::Start)
            continue;
        out += l.text;
        out += lineBreak;
    }
    return out;
}

const TIniDocument::Section *TIniDocument::findSection(const QString &section) const
{
    auto it = m_sections.constFind(fold(section));
    return it == m_sections.cend() ? nullptr : &*it;
}

TIniDocument::Section *TIniDocument::findSection(const QString &section)
{
    auto it = m_sections.find(fold(section));
    return it == m_sections.end() ? nullptr : &*it;
}

bool TIniDocument::sectionExists(const QString &section) const
{
    const Section *sec = findSection(section);
    if (!sec)
        return false;
    return !section.isEmpty() || !sec->keys.isEmpty();
}

bool TIniDocument::keyExists(const QString &section, const QString &key) const
{
    const Section *sec = findSection(section);
    return sec && sec->keys.contains(fold(key));
}

std::optional<QString> TIniDocument::value(const QString &section, const QString &key) const
{
    const Section *sec = findSection(section);
    if (!sec)
        return std::nullopt;
    auto it = sec->keys.constFind(fold(key));
    if (it == sec->keys.cend())
        return std::nullopt;
    return it->front()->value;
}

bool TIniDocument::addSection(const QString &section)
{
    if (findSection(section))
        return false;
    LineIt last = std::prev(m_lines.end());
    if (last->kind != LineKind::Start && last->eol.isEmpty())
        last->eol = m_newLine;
    LineIt h = m_lines.insert(m_lines.end(), Line{u'[' + section + u']', m_newLine, LineKind::Header, section, {}});
    Section &sec = m_sections[fold(section)];
    sec.headers.push_back(h);
    sec.tail = h;
    return true;
}

bool TIniDocument::writeValue(const QString &section, const QString &key, const QString &value)
{
    Section *sec = findSection(section);
    if (!sec) {
        addSection(section);   // at the end of the text
        sec = findSection(section);
    } else {
        auto it = sec->keys.find(fold(key));
        if (it != sec->keys.end()) {
            Line &line = *it->front();
            if (line.value == value)
                return false;
            line.value = value;
            line.text = line.name + u'=' + value;
            return true;
        }
    }
    LineIt after = sec->tail;
    QString eol = m_newLine;
    if (after->kind != LineKind::Start && after->eol.isEmpty()) {
        // The old last line gets a break; the new one takes over the missing one.
        after->eol = m_newLine;
        eol.clear();
    }
    LineIt line = m_lines.insert(std::next(after), Line{key + u'=' + value, eol, LineKind::Key, key, value});
    sec->keys[fold(key)].push_back(line);
    sec->tail = line;
    return true;
}

TIniDocument::LineIt TIniDocument::lastContentBefore(LineIt from) const
{
    // Every block starts with a content line (Start or Header), so this stops.
    while (!isContent(from->kind))
        --from;
    return from;
}

void TIniDocument::eraseLine(Section &sec, LineIt line)
{
    if (sec.tail == line)
        sec.tail = lastContentBefore(std::prev(line));
    m_lines.erase(line);
}

bool TIniDocument::deleteKey(const QString &section, const QString &key)
{
    Section *sec = findSection(section);
    if (!sec)
        return false;
    auto it = sec->keys.find(fold(key));
    if (it == sec->keys.end())
        return false;
    const std::vector<LineIt> lines = std::move(*it);
    sec->keys.erase(it);
    for (auto l = lines.rbegin(); l != lines.rend(); ++l)
        eraseLine(*sec, *l);
    return true;
}

bool TIniDocument::eraseSection(const QString &section)
{
    Section *sec = findSection(section);
    if (!sec)
        return false;
    if (section.isEmpty()) {
        if (sec->keys.isEmpty())
            return false;
        const auto keys = sec->keys;
        sec->keys.clear();
        for (const auto &occurrences : keys)
            for (auto l = occurrences.rbegin(); l != occurrences.rend(); ++l)
                eraseLine(*sec, *l);
        return true;
    }
    for (LineIt header : sec->headers) {
        LineIt end = std::next(header);
        while (end != m_lines.end() && end->kind != LineKind::Header)
            ++end;
        m_lines.erase(header, end);
    }
    m_sections.remove(fold(section));
    return true;
}

QStringList TIniDocument::sections() const
{
    QStringList names;
    QSet<QString> seen;
    for (const Line &l : m_lines)
        if (l.kind == LineKind::Header && !l.name.isEmpty() && !seen.contains(fold(l.name))) {
            seen.insert(fold(l.name));
            names << l.name;
        }
    return names;
}

template <typename F> void TIniDocument::forEachBlockLine(LineIt header, F &&f) const
{
    for (auto it = std::next(header); it != m_lines.end() && it->kind != LineKind::Header; ++it)
        f(*it);
}

QStringList TIniDocument::sectionKeys(const QString &section) const
{
    QStringList keys;
    if (const Section *sec = findSection(section))
        for (LineIt header : sec->headers)
            forEachBlockLine(header, [&](const Line &l) {
                if (l.kind == LineKind::Key)
                    keys << l.name;
            });
    return keys;
}

QStringList TIniDocument::sectionValues(const QString &section) const
{
    QStringList lines;
    if (const Section *sec = findSection(section))
        for (LineIt header : sec->headers)
            forEachBlockLine(header, [&](const Line &l) {
                if (l.kind == LineKind::Key)
                    lines << l.name + u'=' + l.value;
            });
    return lines;
}

// ---------------------------------------------------------------- INI API

QString TCustomIniFile::ReadString(const QString &section, const QString &ident, const QString &defaultValue) const
{
    refresh();
    std::optional<QString> v = m_doc.value(section, ident);
    if (!v)
        return defaultValue;
    if (stripsQuotes() && v->size() >= 2 && (v->front() == u'"' || v->front() == u'\'') && v->back() == v->front())
        return v->mid(1, v->size() - 2);
    return *v;
}

int TCustomIniFile::ReadInteger(const QString &section, const QString &ident, int defaultValue) const
{
    return StrToIntDef(ReadString(section, ident, QString()), defaultValue);
}

bool TCustomIniFile::ReadBool(const QString &section, const QString &ident, bool defaultValue) const
{
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

double TCustomIniFile::ReadFloat(const QString &section, const QString &ident, double defaultValue) const
{
    const QString s = ReadString(section, ident, QString());
    double value = 0;
    return !s.isEmpty() && TryStrToFloat(s, value) ? value : defaultValue;
}

TDateTime TCustomIniFile::ReadDateTime(const QString &section, const QString &ident, TDateTime defaultValue) const
{
    const QString s = ReadString(section, ident, QString());
    TDateTime value;
    return !s.isEmpty() && TryStrToDateTime(s, value) ? value : defaultValue;
}

void TCustomIniFile::edit(const TIniEdit &change)
{
    refresh();
    if (change(m_doc))
        changed();
}

void TCustomIniFile::WriteString(const QString &section, const QString &ident, const QString &value)
{
    edit([section, ident, value](TIniDocument &doc) { return doc.writeValue(section, ident, value); });
}

void TCustomIniFile::WriteInteger(const QString &section, const QString &ident, int value)
{
    WriteString(section, ident, QString::number(value));
}

void TCustomIniFile::WriteBool(const QString &section, const QString &ident, bool value)
{
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TCustomIniFile::WriteFloat(const QString &section, const QString &ident, double value)
{
    WriteString(section, ident, FloatToStr(value));
}

void TCustomIniFile::WriteDateTime(const QString &section, const QString &ident, TDateTime value)
{
    WriteString(section, ident, DateTimeToStr(value));
}

void TCustomIniFile::EraseSection(const QString &section)
{
    edit([section](TIniDocument &doc) { return doc.eraseSection(section); });
}

void TCustomIniFile::AddSection(const QString &section)
{
    edit([section](TIniDocument &doc) { return doc.addSection(section); });
}

void TCustomIniFile::DeleteKey(const QString &section, const QString &ident)
{
    edit([section, ident](TIniDocument &doc) { return doc.deleteKey(section, ident); });
}

bool TCustomIniFile::SectionExists(const QString &section) const
{
    refresh();
    return m_doc.sectionExists(section);
}

bool TCustomIniFile::ValueExists(const QString &section, const QString &ident) const
{
    refresh();
    return m_doc.keyExists(section, ident);
}

void TCustomIniFile::ReadSections(QStringList &list) const
{
    refresh();
    list = m_doc.sections();
}

void TCustomIniFile::ReadSection(const QString &section, QStringList &list) const
{
    refresh();
    list = m_doc.sectionKeys(section);
}

void TCustomIniFile::ReadSectionValues(const QString &section, QStringList &list) const
{
    refresh();
    list = m_doc.sectionValues(section);
}

// ---------------------------------------------------------------- file

TIniFile::TIniFile(const QString &fileName, unsigned newFileMode)
    : m_fileName(fileName), m_newFileMode(newFileMode & 0777)
{
    load();
}

TIniFile::Stamp TIniFile::currentStamp() const
{
    struct stat st {};
    if (m_fileName.isEmpty() || ::stat(QFile::encodeName(m_fileName).constData(), &st) != 0)
        return {};
    return {true, qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec, quint64(st.st_ino)};
}

bool TIniFile::load() const
{
    m_stamp = currentStamp();
    m_doc.clear();
    m_encoding = TTextEncoding::Utf8;
    if (!m_stamp.exists)
        return true;
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    m_doc.setText(DecodeTextBytes(file.readAll(), m_encoding));
    return true;
}

void TIniFile::refresh() const
{
    if (currentStamp() == m_stamp)
        return;
    load();
    // Changes not saved yet (a batch) stay on top of what another writer saved.
    for (const TIniEdit &change : m_unsaved)
        change(m_doc);
}

void TIniFile::edit(const TIniEdit &change)
{
    refresh();
    if (!change(m_doc))
        return;
    m_unsaved.push_back(change);
    changed();
}

void TIniFile::changed() { UpdateFile(); }

void TIniFile::UpdateFile()
{
    const std::vector<TIniEdit> changes = std::exchange(m_unsaved, {});
    KLFaultPoint("IniFile.BeforeSave");
    try {
        const TFileLock lock(m_fileName);
        // What other writers saved since this object read the file stays.
        if (!load())
            throwUnwritable(m_fileName, QStringLiteral("the file cannot be read"));
        for (const TIniEdit &change : changes)
            change(m_doc);
        replaceFile(m_fileName, EncodeTextBytes(m_doc.text(), m_encoding), m_newFileMode);
    } catch (...) {
        // What is on disk is still the old file; read it again on the next call.
        m_stamp = {true, -1, -1, 0};
        throw;
    }
    m_stamp = currentStamp();
}

} // namespace kl
