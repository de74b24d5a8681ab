#pragma once
// The per-user settings store: one INI text in memory with typed reads and
// writes driven by the kind of a variant, and numbered lists of recent entries.

#include "kl_inifile.h"
#include "kl_variant.h"

#include <QString>
#include <QStringList>

namespace kl {

class TqvMemIniFile : public TMemIniFile {
public:
    TqvMemIniFile() = default;
    explicit TqvMemIniFile(const QString &text) : TMemIniFile(text) {}

    // The stored value in the kind of the default: whole kinds as a 32-bit
    // integer; single, double and currency as a double read tolerantly ('.' or
    // ',', not a number gives 0); date-time (the default when unreadable),
    // boolean and 8-bit/UTF-16 texts as such. Other kinds show an error box
    // and give the default.
    TVariant ReadUserParam(const QString &section, const QString &key, const TVariant &defaultValue) const;
    // Removes the key, then writes the value at the end of its section in the
    // form of its kind; other kinds show an error box (the key stays removed).
    void WriteUserParam(const QString &section, const QString &key, const TVariant &value);
    void DeleteKeyUserParam(const QString &section, const QString &key);
    // Removes the section with all its keys.
    void ClearSectionUserParam(const QString &section);
    // Fills the list with the names of all sections.
    void ReadSectionsUserParam(QStringList &list) const;
    // Fills the list with the values of the first `maxCount` keys of the
    // section, in stored order; with `noDuplicates` a value already taken
    // (compared without regard to case) is skipped.
    void ReadSectionValuesListUserParam(const QString &section, QStringList &list, bool noDuplicates, int maxCount) const;
    // Rewrites the section as keys "1".."n" from the first `maxCount` entries.
    void WriteSectionValuesListUserParam(const QString &section, const QStringList &list, int maxCount);
    // Puts the text at the top of the section's list (at most `maxCount`
    // entries) unless it is already in it; then nothing changes.
    void AddSectionValuesListUserParam(const QString &section, const QString &text, int maxCount);
};

// ReadUserParam on a temporary store built from INI lines; the default when no lines are given.
TVariant ReadUserParams(const QStringList *lines, const QString &section, const QString &key, const TVariant &defaultValue);

} // namespace kl
