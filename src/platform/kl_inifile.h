#pragma once
// The INI engine shared by the INI routines, the per-user settings store and
// the registry hives: case-insensitive sections and keys, order kept, untouched
// lines written back exactly; plus the in-memory and the file-backed INI classes.

#include "kl_codepage.h"
#include "kl_datetime.h"
#include "kl_exceptions.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <list>
#include <optional>
#include <vector>

namespace kl {

// A file that cannot be written (the target is left as it was).
class EIniFileException : public Exception {
public:
    using Exception::Exception;
};

// How long a save waits for another writer of the same file before it raises
// EIniFileException; 5000 ms unless set (process-wide).
int IniFileLockTimeout();
void SetIniFileLockTimeout(int milliseconds);
// The lock file beside an INI file that a save holds (flock) while it reads,
// changes and replaces the file: the file name + ".lock". It exists only
// during a save.
QString IniFileLockPath(const QString &fileName);


enum class TTextEncoding { Utf8, Utf8Bom, Windows1252 };
// Valid UTF-8 (with or without a byte-order mark) as UTF-8, anything else as
// Windows-1252; `encoding` tells which, so the text can be written back alike.
QString DecodeTextBytes(const QByteArray &bytes, TTextEncoding &encoding);
// The text in the given encoding; Windows-1252 falls back to UTF-8 (and
// updates `encoding`) when the text holds characters the code page lacks.
QByteArray EncodeTextBytes(const QString &text, TTextEncoding &encoding);

// The text of an imported file's bytes: a UTF-8, UTF-16 LE or UTF-16 BE
// byte-order mark decides (and is dropped); without one, bytes that are valid
// UTF-8 are UTF-8, anything else Windows-1252.
QString DecodeTextFile(const QByteArray &bytes);
// The lines of the text (CR LF, LF or CR end a line); a line break at the
// very end opens no further line. An empty text has no lines.
QStringList TextFileLines(const QString &text);

// The existing file whose name matches the name part of `path` without regard
// to case (the exact name first, then the lower-case name, then the first in
// name order); `path` itself when there is none. The folder part is used as is.
QString ResolveFileNameNoCase(const QString &path);

// The parsed text of one INI file. Section "" holds the keys above the first
// section header. Sections that occur twice read as one; keys that occur twice
// read as the first. Lines that are not changed keep their exact text and line
// break; new lines use the document's line break.
class TIniDocument {
public:
    TIniDocument();
    explicit TIniDocument(const QString &text);
    TIniDocument(const TIniDocument &other);
    TIniDocument &operator=(const TIniDocument &other);

    // Replaces the content; lines end at CR LF, CR or LF.
    void setText(const QString &text);
    // The content exactly as read, with the changes made since.
    QString text() const;
    // Every line followed by `lineBreak`.
    QString joinedText(const QString &lineBreak) const;
    void clear();

    // The line break of new lines: the first one of the text read, else CR LF.
    QString newLine() const { return m_newLine; }
    void setNewLine(const QString &lineBreak) { m_newLine = lineBreak; }

    // True when the section has a header (section "": when it has keys).
    bool sectionExists(const QString &section) const;
    bool keyExists(const QString &section, const QString &key) const;
    // The value of the first occurrence of the key; nothing when it is missing.
    std::optional<QString> value(const QString &section, const QString &key) const;
    // Sets the value (the first occurrence; a new key goes after the last entry
    // of the section, a new section at the end). True when the text changed.
    bool writeValue(const QString &section, const QString &key, const QString &value);
    // Adds an empty section at the end unless it exists. True when added.
    bool addSection(const QString &section);
    // Removes every occurrence of the key. True when one was there.
    bool deleteKey(const QString &section, const QString &key);
    // Removes every block of the section (header and lines); for section ""
    // only its keys. True when something was removed.
    bool eraseSection(const QString &section);
    // Section names (as first spelled) in order of first appearance, without "".
    QStringList sections() const;
    // Key names of the section in stored order.
    QStringList sectionKeys(const QString &section) const;
    // "key=value" lines of the section in stored order.
    QStringList sectionValues(const QString &section) const;

private:
    enum class LineKind : quint8 { Start, Header, Key, Blank, Comment, Other };
    struct Line {
        QString text;    // without its line break
        QString eol;     // "\r\n", "\n", "\r" or "" (last line without break)
        LineKind kind = LineKind::Other;
        QString name;    // section name (header) or key name (key)
        QString value;   // key value
    };
    using LineList = std::list<Line>;
    using LineIt = LineList::iterator;
    using ConstLineIt = LineList::const_iterator;
    struct Section {
        std::vector<LineIt> headers;                 // blocks in order (Start line for "")
        QHash<QString, std::vector<LineIt>> keys;    // folded key -> occurrences in order
        LineIt tail;                                 // new keys go after this line
    };

    static Line parseLine(QString text, QString eol);
    static bool isContent(LineKind kind);
    void rebuildIndex();
    const Section *findSection(const QString &section) const;
    Section *findSection(const QString &section);
    LineIt lastContentBefore(LineIt from) const;
    void eraseLine(Section &sec, LineIt line);
    // Lines of one block: from after the header up to the next header.
    template <typename F> void forEachBlockLine(LineIt header, F &&f) const;

    LineList m_lines;   // starts with the Start line of section ""
    QHash<QString, Section> m_sections;
    QString m_newLine{QStringLiteral("\r\n")};
};

// The INI-file API of the run-time on top of a document. Reads of missing
// keys give the default; number and date reads fall back to the default when
// the text does not convert.
class TCustomIniFile {
public:
    virtual ~TCustomIniFile() = default;

    QString ReadString(const QString &section, const QString &ident, const QString &defaultValue) const;
    // A decimal or hexadecimal ("$", "0x") whole number; else the default.
    int ReadInteger(const QString &section, const QString &ident, int defaultValue) const;
    // Any non-zero whole number is true.
    bool ReadBool(const QString &section, const QString &ident, bool defaultValue) const;
    double ReadFloat(const QString &section, const QString &ident, double defaultValue) const;
    TDateTime ReadDateTime(const QString &section, const QString &ident, TDateTime defaultValue) const;

    void WriteString(const QString &section, const QString &ident, const QString &value);
    void WriteInteger(const QString &section, const QString &ident, int value);
    // "1" or "0".
    void WriteBool(const QString &section, const QString &ident, bool value);
    // FloatToStr with the regional settings.
    void WriteFloat(const QString &section, const QString &ident, double value);
    // DateTimeToStr with the regional settings.
    void WriteDateTime(const QString &section, const QString &ident, TDateTime value);

    void EraseSection(const QString &section);
    // Adds an empty section unless it exists (the run-time has no such call;
    // the registry hives keep empty keys this way).
    void AddSection(const QString &section);
    void DeleteKey(const QString &section, const QString &ident);
    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &ident) const;
    // Fill the list (cleared first) with section names, key names, "key=value" lines.
    void ReadSections(QStringList &list) const;
    void ReadSection(const QString &section, QStringList &list) const;
    void ReadSectionValues(const QString &section, QStringList &list) const;

protected:
    // One change of the document; true when it changed the text. It holds its
    // arguments, so a file can apply it again to a newer text.
    using TIniEdit = std::function<bool(TIniDocument &)>;
    // Runs every changing operation: refresh, apply the edit, and changed()
    // when the text changed.
    virtual void edit(const TIniEdit &change);
    // Called before every operation (a file re-reads a changed file here).
    virtual void refresh() const {}
    // Called after an operation changed the document (a file saves here).
    virtual void changed() {}
    // Whether a value in matching ' or " quotes is read without them.
    virtual bool stripsQuotes() const { return false; }

    mutable TIniDocument m_doc;
};

// An INI file in memory only; the whole content is one text.
class TMemIniFile : public TCustomIniFile {
public:
    TMemIniFile() = default;
    explicit TMemIniFile(const QString &text) { setText(text); }
    // Lines joined by CR LF, each followed by one.
    QString text() const { return m_doc.joinedText(QStringLiteral("\r\n")); }
    // Replaces the whole content (split at CR LF, CR or LF).
    void setText(const QString &text) { m_doc.setText(text); }
    void Clear() { m_doc.clear(); }
};

// An INI file on disk, read as UTF-8 or Windows-1252 and written back in the
// same form. A changed file is re-read before each operation; every change is
// saved at once through a temporary file in the same folder that replaces the
// target, so a failed or interrupted save leaves the old file whole.
//
// A save holds the lock file (IniFileLockPath) while it reads the file afresh,
// applies this object's unsaved changes to it and replaces it, so writers in
// other processes (and other objects on the same file) never lose each
// other's keys. The replacement keeps the owner, the group and the mode of the
// file; a new file gets `newFileMode`: readable and writable by its owner only
// (0600) unless the caller names a file every user reads.
// A file that is read-only for its owner, or not writable for this process,
// is refused, also for root. Every failure raises EIniFileException, leaves the
// file as it was and drops the unsaved changes.
class TIniFile : public TCustomIniFile {
public:
    explicit TIniFile(const QString &fileName, unsigned newFileMode = 0600);
    const QString &fileName() const { return m_fileName; }
    TTextEncoding encoding() const { return m_encoding; }
    // Saves the file: the changes not yet saved, applied to the file as it is
    // now (EIniFileException when it cannot).
    void UpdateFile();

protected:
    void edit(const TIniEdit &change) override;
    void refresh() const override;
    void changed() override;
    bool stripsQuotes() const override { return true; }

private:
    struct Stamp {
        bool exists = false;
        qint64 size = 0, mtimeNs = 0;
        quint64 inode = 0;
        bool operator==(const Stamp &) const = default;
    };
    Stamp currentStamp() const;
    // Reads the file (a missing file reads as empty); false when it exists but
    // cannot be read.
    bool load() const;

    QString m_fileName;
    unsigned m_newFileMode;
    mutable TTextEncoding m_encoding = TTextEncoding::Utf8;
    mutable Stamp m_stamp;
    std::vector<TIniEdit> m_unsaved;   // applied again after every re-read
};

} // namespace kl
