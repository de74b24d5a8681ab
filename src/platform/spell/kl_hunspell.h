#pragma once
// German spelling through Hunspell. A checker holds one entry per language
// (the dictionary's .aff and .dic), converts words to and from each
// dictionary's SET encoding and keeps the user's own word lists: the user
// dictionary "CustomDictionary.txt" and the ignore list
// "CustomDictionaryIgnore.txt". The rich-text fields of a process share one
// checker (KLSharedHunSpell); a dialog may keep its own. User-interface
// thread only: nothing here is locked.

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace kl {

// The file names of the user's own word lists in the program's documents folder.
inline constexpr const char *kKLCustomDictionaryFile = "CustomDictionary.txt";
inline constexpr const char *kKLCustomDictionaryIgnoreFile = "CustomDictionaryIgnore.txt";
// The folder holding the system's Hunspell dictionaries.
inline constexpr const char *kKLSystemDictionaryFolder = "/usr/share/hunspell";

class TKLHunSpell {
public:
    TKLHunSpell();
    ~TKLHunSpell();
    TKLHunSpell(const TKLHunSpell &) = delete;
    TKLHunSpell &operator=(const TKLHunSpell &) = delete;

    // Where dictionaries are looked for when the program has no "Dictionaries"
    // folder beside it (the system's Hunspell folder unless set).
    QString DefaultDictionaryFolder() const { return m_defaultFolder; }
    void SetDefaultDictionaryFolder(const QString &folder) { m_defaultFolder = folder; }

    // Loads "<language>.aff" and "<language>.dic" of the folder as the entry of
    // the language (replacing an entry of that language). False, and no entry,
    // when either file is missing or unreadable.
    bool LoadDictionary(const QString &language, const QString &folder);
    // True when an entry of the language is loaded.
    bool HasLanguage(const QString &language) const;
    // Switches on exactly the entries of the language; an empty language
    // switches on every entry.
    void ActivateLanguage(const QString &language);
    // Number of loaded entries that are switched on.
    int ActiveDictionaryCount() const;
    // The SET encoding of the first active entry ("UTF-8", "ISO8859-1", ...); empty without one.
    QString ActiveEncoding() const;

    // False when an active dictionary knows the word or the user added or
    // ignored it; true otherwise. Without an active dictionary nothing is misspelled.
    bool IsMisspelled(const QString &word) const;
    // Suggestions of the active dictionaries, best first, each once.
    QStringList Suggestions(const QString &word) const;

    // Adds the word to the user dictionary (or the ignore list): from now on
    // it is not misspelled, and the list is saved by SaveUserLists.
    void AddToUserDictionary(const QString &word);
    void AddToIgnoreList(const QString &word);
    QStringList UserWords() const { return m_userWords; }
    QStringList IgnoredWords() const { return m_ignoredWords; }

    // Reads both lists from the folder (UTF-8, one word a line; a missing file
    // is an empty list) and remembers the folder for saving.
    void LoadUserLists(const QString &folder);
    QString UserListsFolder() const { return m_listsFolder; }
    // Writes both lists into the folder they were loaded from when they
    // changed since: UTF-8, each file replaced at once, readable by the user
    // only. True when nothing needed writing or both were written.
    bool SaveUserLists();

private:
    struct Entry;
    // Adds a word not yet in the list; true when it was added.
    bool addToList(const QString &word, QStringList &list, QSet<QString> &set);
    std::vector<std::unique_ptr<Entry>> m_entries;
    QString m_defaultFolder;
    QString m_listsFolder;
    QStringList m_userWords, m_ignoredWords;
    QSet<QString> m_userSet, m_ignoredSet;
    bool m_listsChanged = false;
};

// The process's checker, made on first use and kept until the process ends.
TKLHunSpell &KLSharedHunSpell();

// The settings ConfigureHunSpell follows (the configuration's
// `UseSpellChecker` and `SpellCheckerDictionary`).
struct TKLSpellConfig {
    bool UseSpellChecker = false;
    QString SpellCheckerDictionary;   // "de_DE"; empty: every loaded entry
};

// The dictionary folder: "Dictionaries" beside the program when it exists,
// else the checker's default folder.
QString KLHunSpellDictionaryFolder(const TKLHunSpell &checker);

// Prepares a checker: false at once without a checker or when spelling is
// off. Loads the user's word lists from the program's documents folder and,
// when a language is configured and the checker has no entry of it, that
// language's dictionary; then switches on the entries of that language.
// True when the checker has at least one active dictionary.
bool ConfigureHunSpell(TKLHunSpell *checker, const TKLSpellConfig &config);

} // namespace kl
