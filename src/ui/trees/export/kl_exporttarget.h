#pragma once
// The file an export writes: the data go to a temporary file in the target's
// folder, which replaces the target only once it is complete. A cancel or an
// error removes the temporary file, and an older target keeps its bytes.

#include <QString>

namespace kl {

class TKLExportTarget {
public:
    explicit TKLExportTarget(const QString &fileName);
    // Removes the temporary file unless it became the target.
    ~TKLExportTarget();
    TKLExportTarget(const TKLExportTarget &) = delete;
    TKLExportTarget &operator=(const TKLExportTarget &) = delete;

    const QString &FileName() const { return m_fileName; }
    // The target name is held by something a file cannot replace (a folder).
    bool Locked() const;
    // Creates the temporary file beside the target and returns its name;
    // kl::Exception when the folder takes no file.
    QString CreateTemporary();
    // Puts the temporary file in the target's place; false (and the
    // temporary file removed) when the target cannot be replaced.
    bool Commit();

private:
    QString m_fileName;
    QString m_temporary;
    bool m_committed = false;
};

// The file name with its extension (after the last dot of the name part)
// replaced by `extension` (".xlsx"), or with it appended when there is none.
QString ChangeExportFileExt(const QString &fileName, const QString &extension);
// The target folder joined with the file name; an empty folder leaves the name as it is.
QString JoinExportPath(const QString &folder, const QString &fileName);

// "Die Datei ... ist derzeit gesperrt ..." as an error box, unless silent.
void ShowExportFileLocked(const QString &fileName, bool silent);

} // namespace kl
