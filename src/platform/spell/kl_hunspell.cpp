/*
 * Checks words against the loaded Hunspell dictionaries and the user's own lists, and keeps those
 * lists on disk. Each dictionary is an entry with its own handle and encoding, and lookups use the
 * entries marked active. User words are held in the checker and also taught to the entries that do
 * not know them, while ignored words stay in the checker alone. ConfigureHunSpell depends on its
 * order: save and reload the lists when the documents folder changes, load the language, then
 * activate it.
 */
#include "kl_hunspell.h"

#include "sysinfo.h"

#include <hunspell/hunspell.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace kl {

namespace {

// Hunspell names its encodings after the .aff's SET line ("ISO8859-1",
// "microsoft-cp1251"); the converters know them with a dash or by their
// Windows name.
QString converterName(const QString &setName)
{
    QString name = setName.trimmed();
    // Dropping 7 characters turns "ISO8859-1" into "ISO-8859-1"; dropping 12 below turns
    // "microsoft-cp1251" into "windows-1251". Other names, such as "KOI8-R", pass unchanged.
    if (name.startsWith(QLatin1String("ISO8859"), Qt::CaseInsensitive))
        name = QStringLiteral("ISO-8859") + name.mid(7);
    else if (name.startsWith(QLatin1String("microsoft-cp"), Qt::CaseInsensitive))
        name = QStringLiteral("windows-") + name.mid(12);
    return name;
}

QStringList readWordList(const QString &fileName)
{
    QStringList words;
    QFile file(fileName);
    // A file that cannot be opened counts as an empty list, as before the first save.
    if (!file.open(QIODevice::ReadOnly))
        return words;
    const QString text = QString::fromUtf8(file.readAll());
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString word = line.trimmed();
        if (!word.isEmpty() && !words.contains(word))
            words.append(word);
    }
    return words;
}

bool writeWordList(const QString &fileName, const QStringList &words)
{
    // QSaveFile replaces the target only in commit, so each early return leaves the previous list
    // intact.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The lists hold what the user typed (names, customers): the user's alone.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    QByteArray bytes;
    for (const QString &word : words)
        bytes += word.toUtf8() + '\n';
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

} // namespace

struct TKLHunSpell::Entry {
    QString language;
    QString encoding;
    Hunhandle *handle = nullptr;
    bool active = true;
    bool utf8 = true;
    // encode and decode are const yet change converter state, so lookups on one entry must not run
    // at the same time.
    mutable QStringEncoder encoder;
    mutable QStringDecoder decoder;
    // The user's words this checker taught the dictionary (it did not know
    // them): taken back when the lists of another folder are loaded.
    QList<QByteArray> taught;

    ~Entry()
    {
        if (handle)
            Hunspell_destroy(handle);
    }

    // The word in the dictionary's encoding; false when the encoding cannot hold it.
    bool encode(const QString &word, QByteArray &bytes) const
    {
        if (utf8) {
            bytes = word.toUtf8();
            return true;
        }
        // Assigning to a QByteArray performs the conversion, so hasError has a meaning only after
        // this line. The reset keeps one word's error from affecting the next.
        bytes = encoder.encode(word);
        if (encoder.hasError()) {
            encoder.resetState();
            return false;
        }
        // Converting back catches characters the converter replaced; otherwise a different word
        // would be looked up.
        return decode(bytes.constData()) == word;
    }

    // Teaches the dictionary the word when it does not know it yet.
    void teach(const QString &word)
    {
        QByteArray bytes;
        // Words the dictionary already knows must stay out of taught, or forgetTaught would remove
        // them from its own vocabulary.
        if (!encode(word, bytes) || Hunspell_spell(handle, bytes.constData()) != 0)
            return;
        Hunspell_add(handle, bytes.constData());
        taught << bytes;
    }

    void forgetTaught()
    {
        for (const QByteArray &bytes : std::as_const(taught))
            Hunspell_remove(handle, bytes.constData());
        taught.clear();
    }
    QString decode(const char *bytes) const
    {
        if (utf8)
            return QString::fromUtf8(bytes);
        QString text = decoder.decode(QByteArrayView(bytes));
        decoder.resetState();
        return text;
    }
};

TKLHunSpell::TKLHunSpell() : m_defaultFolder(QString::fromLatin1(kKLSystemDictionaryFolder)) {}

TKLHunSpell::~TKLHunSpell() = default;

bool TKLHunSpell::LoadDictionary(const QString &language, const QString &folder)
{
    if (language.isEmpty())
        return false;
    const QString base = QDir(folder).filePath(language);
    const QString aff = base + QStringLiteral(".aff");
    const QString dic = base + QStringLiteral(".dic");
    const QFileInfo affInfo(aff), dicInfo(dic);
    // Checked up front so that a missing or unreadable file is reported as false before Hunspell
    // is involved.
    if (!affInfo.isFile() || !affInfo.isReadable() || !dicInfo.isFile() || !dicInfo.isReadable())
        return false;

    auto entry = std::make_unique<Entry>();
    entry->language = language;
    entry->handle = Hunspell_create(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
    if (!entry->handle)
        return false;
    entry->encoding = QString::fromLatin1(Hunspell_get_dic_encoding(entry->handle));
    entry->utf8 = entry->encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
    if (!entry->utf8) {
        const QString name = converterName(entry->encoding);
        entry->encoder = QStringEncoder(name.toLatin1().constData(), QStringConverter::Flag::Stateless);
        entry->decoder = QStringDecoder(name.toLatin1().constData(), QStringConverter::Flag::Stateless);
        if (!entry->encoder.isValid() || !entry->decoder.isValid()) {
            // Both converters are replaced together, because the comparison in encode needs a
            // matching pair.
            entry->encoder = QStringEncoder(QStringConverter::Latin1);
            entry->decoder = QStringDecoder(QStringConverter::Latin1);
        }
    }
    // Words added before this load reach the new dictionary here; later ones arrive through
    // AddToUserDictionary.
    for (const QString &word : std::as_const(m_userWords))
        entry->teach(word);

    // The old entry of the language goes only now, so a failed load leaves it in use. The new
    // entry starts active whatever was activated before, so activation has to follow loading.
    std::erase_if(m_entries, [&language](const auto &e) { return e->language == language; });
    m_entries.push_back(std::move(entry));
    return true;
}

bool TKLHunSpell::HasLanguage(const QString &language) const
{
    return std::any_of(m_entries.cbegin(), m_entries.cend(),
                       [&language](const auto &e) { return e->language == language; });
}

void TKLHunSpell::ActivateLanguage(const QString &language)
{
    // Naming a language that is not loaded switches every entry off.
    for (const auto &entry : m_entries)
        entry->active = language.isEmpty() || entry->language == language;
}

int TKLHunSpell::ActiveDictionaryCount() const
{
    return int(std::count_if(m_entries.cbegin(), m_entries.cend(), [](const auto &e) { return e->active; }));
}

QString TKLHunSpell::ActiveEncoding() const
{
    for (const auto &entry : m_entries)
        if (entry->active)
            return entry->encoding;
    return QString();
}

// One active dictionary accepting the word is enough. A word that no active encoding can hold
// counts as misspelled, but without an active dictionary no word does.
bool TKLHunSpell::IsMisspelled(const QString &word) const
{
    if (word.isEmpty() || m_userSet.contains(word) || m_ignoredSet.contains(word))
        return false;
    bool anyActive = false;
    QByteArray bytes;
    for (const auto &entry : m_entries) {
        if (!entry->active)
            continue;
        anyActive = true;
        if (entry->encode(word, bytes) && Hunspell_spell(entry->handle, bytes.constData()) != 0)
            return false;
    }
    return anyActive;
}

QStringList TKLHunSpell::Suggestions(const QString &word) const
{
    QStringList result;
    QByteArray bytes;
    for (const auto &entry : m_entries) {
        if (!entry->active || !entry->encode(word, bytes))
            continue;
        char **list = nullptr;
        const int count = Hunspell_suggest(entry->handle, &list, bytes.constData());
        for (int i = 0; i < count; ++i) {
            const QString suggestion = entry->decode(list[i]);
            if (!suggestion.isEmpty() && !result.contains(suggestion))
                result.append(suggestion);
        }
        // Hunspell allocated the list, so it is released through the same handle once the strings
        // are copied.
        if (list)
            Hunspell_free_list(entry->handle, &list, count);
    }
    return result;
}

void TKLHunSpell::AddToUserDictionary(const QString &word)
{
    const QString w = word.trimmed();
    if (!addToList(w, m_userWords, m_userSet))
        return;
    for (const auto &entry : m_entries)
        entry->teach(w);
}

void TKLHunSpell::AddToIgnoreList(const QString &word)
{
    addToList(word.trimmed(), m_ignoredWords, m_ignoredSet);
}

bool TKLHunSpell::addToList(const QString &word, QStringList &list, QSet<QString> &set)
{
    if (word.isEmpty() || set.contains(word))
        return false;
    // The list keeps the order for the file and the set answers lookups, so both must change
    // together.
    list.append(word);
    set.insert(word);
    m_listsChanged = true;
    return true;
}

// Replaces both lists and drops unsaved changes, so a caller who wants them kept calls
// SaveUserLists first.
void TKLHunSpell::LoadUserLists(const QString &folder)
{
    m_listsFolder = folder;
    m_userWords.clear();
    m_userSet.clear();
    // Must come before the new words are taught, since it also empties the record of taught words.
    for (const auto &entry : m_entries)
        entry->forgetTaught();
    m_ignoredWords = readWordList(QDir(folder).filePath(QString::fromLatin1(kKLCustomDictionaryIgnoreFile)));
    m_ignoredSet = QSet<QString>(m_ignoredWords.cbegin(), m_ignoredWords.cend());
    for (const QString &word :
         readWordList(QDir(folder).filePath(QString::fromLatin1(kKLCustomDictionaryFile))))
        AddToUserDictionary(word);
    // Adding the words above set this flag, so it is cleared last; otherwise the next save would
    // rewrite unchanged lists.
    m_listsChanged = false;
}

bool TKLHunSpell::SaveUserLists()
{
    if (!m_listsChanged || m_listsFolder.isEmpty())
        return true;
    const QDir folder(m_listsFolder);
    // If the first write fails the second is not tried, and the flag stays set so that the next
    // call writes both.
    const bool ok = writeWordList(folder.filePath(QString::fromLatin1(kKLCustomDictionaryFile)), m_userWords)
                    && writeWordList(folder.filePath(QString::fromLatin1(kKLCustomDictionaryIgnoreFile)),
                                     m_ignoredWords);
    if (ok)
        m_listsChanged = false;
    return ok;
}

TKLHunSpell &KLSharedHunSpell()
{
    // Created on the first call. Its destructor writes nothing, so new words need SaveUserLists
    // before the program ends.
    static TKLHunSpell checker;
    return checker;
}

QString KLHunSpellDictionaryFolder(const TKLHunSpell &checker)
{
    const QString beside = QFileInfo(ProgramFilePath()).absoluteDir().filePath(QStringLiteral("Dictionaries"));
    if (QFileInfo(beside).isDir())
        return beside;
    return checker.DefaultDictionaryFolder();
}

bool ConfigureHunSpell(TKLHunSpell *checker, const TKLSpellConfig &config)
{
    if (!checker || !config.UseSpellChecker)
        return false;
    const QString documents = GetAppDocumentsDir();
    // An unchanged folder is not reloaded, which keeps words not yet saved.
    if (!documents.isEmpty() && documents != checker->UserListsFolder()) {
        // Words added for the folder used so far are written there first.
        checker->SaveUserLists();
        checker->LoadUserLists(documents);
    }
    const QString language = config.SpellCheckerDictionary.trimmed();
    if (!language.isEmpty() && !checker->HasLanguage(language))
        checker->LoadDictionary(language, KLHunSpellDictionaryFolder(*checker));
    // Runs even when loading failed: with only "de_DE" loaded and "en_US" not found, all entries
    // go inactive and the result is false. An empty language activates whatever is loaded.
    checker->ActivateLanguage(language);
    return checker->ActiveDictionaryCount() > 0;
}

} // namespace kl
