/*
 * Gives the program a registry with typed values on top of an exchangeable store. One store keeps
 * everything in memory, the other in two INI files, one for HKEY_CURRENT_USER and one shared by
 * the remaining roots. TRegistry is the cursor callers use: it resolves a key name against the
 * open key, converts between program types and TRegValue, and passes root, path and name to its
 * store. Each store normalizes the path itself and takes its own mutex for a call, while
 * TRegistry's open key has no lock. A process-wide slot supplies the store when a TRegistry is
 * built without one, and a scope object can swap it for a while.
 */
#include "kl_registry.h"

#include "kl_casefold.h"
#include "kl_inifile.h"
#include "kl_sysutils.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QStandardPaths>
#include <QtEndian>

#include <array>
#include <cstring>
#include <mutex>
#include <unistd.h>

namespace kl {

namespace {

// Being [[noreturn]], a call to this ends the write: the line after the check in a caller runs
// only when the write is allowed.
[[noreturn]] void setDataFailed(const QString &name)
{
    throw ERegistryException(QStringLiteral("Failed to set data for '%1'").arg(name));
}

// Everything but HKEY_CURRENT_USER counts as machine-wide, so HKEY_CLASSES_ROOT and HKEY_USERS
// share the hive file and the write protection of HKEY_LOCAL_MACHINE.
bool isMachineRoot(TRootKey root) { return root != HKEY_CURRENT_USER; }

// Keeps the index inside the four-element arrays of the memory store: a root value outside 0 to 3
// lands in slot 1 instead of reading past the end.
int rootIndex(TRootKey root)
{
    const int i = int(root);
    return i >= 0 && i < 4 ? i : 1;
}

} // namespace

// These names begin the section names in the hive files, so changing one would leave the values
// already stored under it unreachable.
QString RootKeyName(TRootKey root)
{
    switch (root) {
    case HKEY_CLASSES_ROOT: return QStringLiteral("HKEY_CLASSES_ROOT");
    case HKEY_CURRENT_USER: return QStringLiteral("HKEY_CURRENT_USER");
    case HKEY_LOCAL_MACHINE: return QStringLiteral("HKEY_LOCAL_MACHINE");
    case HKEY_USERS: return QStringLiteral("HKEY_USERS");
    }
    return QStringLiteral("HKEY_CURRENT_USER");
}

// The type tells which field of a TRegValue counts. The factories fill just the matching one, and
// a reader has to check the type before it uses text, dword, data or strings.
TRegValue TRegValue::fromString(const QString &value, bool expand)
{
    TRegValue v;
    v.type = expand ? TRegDataType::rdExpandString : TRegDataType::rdString;
    v.text = value;
    return v;
}

TRegValue TRegValue::fromDWord(quint32 value)
{
    TRegValue v;
    v.type = TRegDataType::rdInteger;
    v.dword = value;
    return v;
}

TRegValue TRegValue::fromBinary(const QByteArray &value)
{
    TRegValue v;
    v.type = TRegDataType::rdBinary;
    v.data = value;
    return v;
}

TRegValue TRegValue::fromMultiString(const QStringList &value)
{
    TRegValue v;
    v.type = TRegDataType::rdMultiString;
    v.strings = value;
    return v;
}

// Drops leading, trailing and doubled backslashes, so "\A\\B\" and "A\B" name the same key. An
// empty result stands for the root itself.
QString NormalizeKeyPath(const QString &keyPath)
{
    QStringList parts = keyPath.split(u'\\', Qt::SkipEmptyParts);
    return parts.join(u'\\');
}

// ---------------------------------------------------------------- memory

struct MemoryRegistryStore::Data {
    struct Value {
        QString name;
        TRegValue value;
    };
    // Values stay in a plain list, in the order they were first written, and are looked up by
    // comparing folded names.
    struct Key {
        std::vector<Value> values;
    };
    // Guards the maps and the read-only flags. The helpers below do not lock, so the store's
    // methods take it before they call them.
    mutable std::mutex mutex;
    std::array<QMap<QString, Key>, 4> roots;   // folded normalized path -> key
    std::array<bool, 4> readOnly{};

    QMap<QString, Key> &keys(TRootKey root) { return roots[rootIndex(root)]; }
    const QMap<QString, Key> &keys(TRootKey root) const { return roots[rootIndex(root)]; }

    // Expects a path already normalized and folded, and the mutex held. A key also exists when
    // only something below it is stored: with just "a\b\c" in the map, "a" and "a\b" exist too,
    // though they have no entry.
    bool exists(TRootKey root, const QString &folded) const
    {
        if (folded.isEmpty())
            return true;
        const auto &k = keys(root);
        if (k.contains(folded))
            return true;
        const QString prefix = folded + u'\\';
        // The map is sorted, so the first key not less than "a\b\" is a subkey if there is one.
        // The closing backslash keeps "a\bc" from passing as a child of "a\b".
        auto it = k.lowerBound(prefix);
        return it != k.cend() && it.key().startsWith(prefix);
    }
};

MemoryRegistryStore::MemoryRegistryStore() : d(std::make_unique<Data>()) {}
// Defaulted here and not in the class, because destroying the owned Data needs its complete type.
MemoryRegistryStore::~MemoryRegistryStore() = default;

// Blocks later writes, deletions and opening for write under this root; values already there stay
// readable, so a store can be filled first and then locked.
void MemoryRegistryStore::setReadOnly(TRootKey root, bool readOnly)
{
    std::lock_guard lock(d->mutex);
    d->readOnly[rootIndex(root)] = readOnly;
}

bool MemoryRegistryStore::isReadOnly(TRootKey root) const
{
    std::lock_guard lock(d->mutex);
    return d->readOnly[rootIndex(root)];
}

bool MemoryRegistryStore::keyExists(TRootKey root, const QString &keyPath) const
{
    std::lock_guard lock(d->mutex);
    return d->exists(root, fold(NormalizeKeyPath(keyPath)));
}

// On a read-only root this fails even for a key that exists, since the caller asks for write
// access.
bool MemoryRegistryStore::openKeyForWrite(TRootKey root, const QString &keyPath, bool create)
{
    std::lock_guard lock(d->mutex);
    if (d->readOnly[rootIndex(root)])
        return false;
    const QString key = fold(NormalizeKeyPath(keyPath));
    if (d->exists(root, key))
        return true;
    if (!create)
        return false;
    // The subscript alone inserts an empty key. Parents get no entry of their own, as exists()
    // derives them from the deeper path.
    d->keys(root)[key];
    return true;
}

std::optional<TRegValue> MemoryRegistryStore::readValue(TRootKey root, const QString &keyPath, const QString &name) const
{
    std::lock_guard lock(d->mutex);
    const auto &k = d->keys(root);
    // A find and not a subscript, so reading never creates a key. A parent known only through its
    // subkeys has no entry and therefore no values.
    auto it = k.constFind(fold(NormalizeKeyPath(keyPath)));
    if (it == k.cend())
        return std::nullopt;
    const QString n = fold(name);
    for (const auto &v : it->values)
        if (fold(v.name) == n)
            return v.value;
    return std::nullopt;
}

// Creates the key when it is missing, without a prior openKeyForWrite. A read-only root throws
// ERegistryException here, where the deleting methods return false.
void MemoryRegistryStore::writeValue(TRootKey root, const QString &keyPath, const QString &name, const TRegValue &value)
{
    std::lock_guard lock(d->mutex);
    if (d->readOnly[rootIndex(root)])
        setDataFailed(name);
    auto &values = d->keys(root)[fold(NormalizeKeyPath(keyPath))].values;
    const QString n = fold(name);
    for (auto &v : values)
        if (fold(v.name) == n) {
            // Replaces only the content: the value keeps its place in the list and the spelling of
            // its name from the first write.
            v.value = value;
            return;
        }
    values.push_back({name, value});
}

// Removes the value only; a key that loses its last value stays as an empty key. False means a
// read-only root, a missing key or a missing value.
bool MemoryRegistryStore::deleteValue(TRootKey root, const QString &keyPath, const QString &name)
{
    std::lock_guard lock(d->mutex);
    if (d->readOnly[rootIndex(root)])
        return false;
    auto &k = d->keys(root);
    auto it = k.find(fold(NormalizeKeyPath(keyPath)));
    if (it == k.end())
        return false;
    const QString n = fold(name);
    auto &values = it->values;
    for (auto v = values.begin(); v != values.end(); ++v)
        if (fold(v->name) == n) {
            // Erasing invalidates the loop's iterator, so the method has to return right here.
            values.erase(v);
            return true;
        }
    return false;
}

bool MemoryRegistryStore::deleteKey(TRootKey root, const QString &keyPath)
{
    std::lock_guard lock(d->mutex);
    const QString key = fold(NormalizeKeyPath(keyPath));
    // The empty path is the root, which cannot be deleted as a whole.
    if (d->readOnly[rootIndex(root)] || key.isEmpty() || !d->exists(root, key))
        return false;
    auto &k = d->keys(root);
    k.remove(key);
    // Subkeys need not follow their key directly: "a\b-x" sorts between "a\b" and "a\b\c" because
    // '-' is less than the backslash. The search therefore starts anew at the prefix, from which
    // the subkeys lie side by side.
    const QString prefix = key + u'\\';
    // erase() returns the next element, so the loop header must not advance the iterator itself.
    for (auto it = k.lowerBound(prefix); it != k.end() && it.key().startsWith(prefix);)
        it = k.erase(it);
    return true;
}

QStringList MemoryRegistryStore::valueNames(TRootKey root, const QString &keyPath) const
{
    std::lock_guard lock(d->mutex);
    QStringList names;
    const auto &k = d->keys(root);
    auto it = k.constFind(fold(NormalizeKeyPath(keyPath)));
    if (it != k.cend())
        for (const auto &v : it->values)
            names << v.name;
    return names;
}

// ---------------------------------------------------------------- INI hives

namespace {

// '%XX' for the characters the INI syntax would eat, '%uXXXX' for lone
// surrogates (UTF-8 cannot hold them). A '%' not followed by a valid escape
// stays as it is, so hand-written files read as written.
bool needsEscape(QChar c, bool edge, const QString &extra)
{
    const char16_t u = c.unicode();
    return u < 0x20 || u == 0x7F || u == u'%' || (edge && u == u' ') || extra.contains(c);
}

// Escapes the characters in extra wherever they stand, those in leading only at the start, and a
// space only at either end: " a b " becomes "%20a b%20". Since '%' itself becomes "%25",
// unescapeText gives back the exact text.
QString escapeText(const QString &text, const QString &extra, const QString &leading = {})
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c.isSurrogate()) {
            // A complete surrogate pair is one valid character and is copied unchanged, both
            // halves in one step. Half a pair, such as D800 alone, becomes "%uD800".
            const bool pair = c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate();
            if (pair) {
                out += c;
                out += text.at(++i);
            } else {
                out += QStringLiteral("%u") + QString::number(c.unicode(), 16).rightJustified(4, u'0').toUpper();
            }
            continue;
        }
        const bool edge = i == 0 || i == n - 1;
        if (needsEscape(c, edge, extra) || (i == 0 && leading.contains(c)))
            out += u'%' + QString::number(c.unicode(), 16).rightJustified(2, u'0').toUpper();
        else
            out += c;
    }
    return out;
}

// Reads exactly count hex digits from pos. Gives -1 when the text ends too early or a character is
// no hex digit, which tells the caller that the '%' was literal.
int hexRun(const QString &s, qsizetype pos, int count)
{
    if (pos + count > s.size())
        return -1;
    int v = 0;
    for (int i = 0; i < count; ++i) {
        const int h = HexDigitValue(s.at(pos + i));
        if (h < 0)
            return -1;
        v = v * 16 + h;
    }
    return v;
}

QString unescapeText(const QString &text)
{
    if (!text.contains(u'%'))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'%') {
            // The long form can be tried first without ambiguity, because 'u' is not a hex digit
            // and so cannot begin a two-digit escape.
            if (i + 1 < text.size() && text.at(i + 1) == u'u') {
                const int v = hexRun(text, i + 2, 4);
                if (v >= 0) {
                    out += QChar(char16_t(v));
                    // Five more characters plus the loop's own step skip the six of "%uXXXX"; the
                    // short form below skips three in the same way.
                    i += 5;
                    continue;
                }
            }
            const int v = hexRun(text, i + 1, 2);
            if (v >= 0) {
                out += QChar(char16_t(v));
                i += 2;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// '=' would end the name wherever it stands, while ';' and '[' matter only at the start of a line.
// '@' is there because it stands for the unnamed value.
const QString NameExtra = QStringLiteral("=");
const QString NameLeading = QStringLiteral(";[@");
const QString SectionExtra = QStringLiteral("[]");

// The unnamed default value is stored as "@". A value really named "@" is escaped to "%40", so the
// two cannot collide.
QString encodeName(const QString &name)
{
    return name.isEmpty() ? QStringLiteral("@") : escapeText(name, NameExtra, NameLeading);
}

QString decodeName(const QString &key) { return key == u"@" ? QString() : unescapeText(key); }

// Expects a normalized path. HKEY_CURRENT_USER with "Software\A" gives the section
// "HKEY_CURRENT_USER\Software\A"; brackets in a key name are escaped because they delimit the
// section header.
QString sectionOf(TRootKey root, const QString &normalizedPath)
{
    const QString full = normalizedPath.isEmpty() ? RootKeyName(root) : RootKeyName(root) + u'\\' + normalizedPath;
    return escapeText(full, SectionExtra);
}

// The tag in front keeps the type in a plain INI text: 255 becomes "dword:000000ff", the bytes 01
// AB become "hex:01ab". Control characters are escaped, so text with line breaks still fits on one
// line.
QString encodeValue(const TRegValue &v)
{
    switch (v.type) {
    case TRegDataType::rdString: return QStringLiteral("sz:") + escapeText(v.text, {});
    case TRegDataType::rdExpandString: return QStringLiteral("expand:") + escapeText(v.text, {});
    case TRegDataType::rdInteger: return QStringLiteral("dword:") + QString::number(v.dword, 16).rightJustified(8, u'0');
    case TRegDataType::rdBinary: return QStringLiteral("hex:") + QString::fromLatin1(v.data.toHex());
    case TRegDataType::rdMultiString: {
        QString out = QStringLiteral("multi:");
        // Each item ends with a comma instead of being separated by one, so an empty list
        // ("multi:") differs from a list with one empty string ("multi:,"). A comma inside an item
        // becomes "%2C".
        for (const QString &s : v.strings)
            out += escapeText(s, QStringLiteral(",")) + u',';
        return out;
    }
    case TRegDataType::rdUnknown: break;
    }
    return QStringLiteral("unknown:");
}

// Reverses encodeValue and never throws: a number or byte string that does not parse, and the
// "unknown:" tag, leave the default-constructed value.
TRegValue decodeValue(const QString &raw)
{
    // Gives the text behind the tag, or nothing if the value carries another tag. Tags match in
    // any case, which forgives hand-edited files.
    const auto payload = [&](const char *tag) -> std::optional<QString> {
        const QString t = QString::fromLatin1(tag);
        if (raw.startsWith(t, Qt::CaseInsensitive))
            return raw.mid(t.size());
        return std::nullopt;
    };
    TRegValue v;
    if (auto p = payload("sz:")) {
        v = TRegValue::fromString(unescapeText(*p));
    } else if (auto p = payload("expand:")) {
        v = TRegValue::fromString(unescapeText(*p), true);
    } else if (auto p = payload("dword:")) {
        bool ok = false;
        const uint n = p->toUInt(&ok, 16);
        if (ok && p->size() <= 8 && !p->isEmpty())
            v = TRegValue::fromDWord(n);
    } else if (auto p = payload("hex:")) {
        const QString h = p->trimmed();
        // QByteArray::fromHex skips characters that are not hex digits, so a damaged text would
        // yield wrong bytes. Hence the check for an even length and valid digits beforehand.
        bool valid = h.size() % 2 == 0;
        for (QChar c : h)
            valid = valid && HexDigitValue(c) >= 0;
        if (valid)
            v = TRegValue::fromBinary(QByteArray::fromHex(h.toLatin1()));
    } else if (auto p = payload("multi:")) {
        QStringList list;
        qsizetype start = 0;
        for (qsizetype i = 0; i < p->size(); ++i)
            if (p->at(i) == u',') {
                // Splitting comes before unescaping; the other way round, a "%2C" inside an item
                // would turn into a separator.
                list << unescapeText(p->mid(start, i - start));
                start = i + 1;
            }
        // Picks up a last item without its closing comma, as in a hand-written "multi:a,b".
        if (start < p->size())
            list << unescapeText(p->mid(start));
        v = TRegValue::fromMultiString(list);
    } else if (!raw.startsWith(QStringLiteral("unknown:"))) {
        // A value written by hand without a tag reads as a string.
        v = TRegValue::fromString(raw);
    }
    return v;
}

} // namespace

struct IniRegistryStore::Data {
    mutable std::mutex mutex;
    QString userPath, machinePath;
    bool machineWritable = false;
    // Mutable because const reads also go through hive(), which opens the file on first use.
    mutable std::unique_ptr<TIniFile> user, machine;

    // Opens the file on first access and keeps it for the life of the store. Callers must hold the
    // mutex, otherwise two threads could fill the same slot.
    TIniFile &hive(TRootKey root) const
    {
        auto &slot = isMachineRoot(root) ? machine : user;
        // Every user of the machine reads the machine hive (only root writes it);
        // the user hive is private.
        if (!slot)
            slot = isMachineRoot(root) ? std::make_unique<TIniFile>(machinePath, 0644)
                                       : std::make_unique<TIniFile>(userPath);
        return *slot;
    }
    // Only the machine roots can be read-only; the user hive always accepts an attempt to write.
    bool readOnly(TRootKey root) const { return isMachineRoot(root) && !machineWritable; }
    // The sections of the key and of every key below it.
    QStringList sectionsAtOrBelow(TRootKey root, const QString &section) const
    {
        QStringList all, found;
        hive(root).ReadSections(all);
        // The backslash keeps a section "...\Foobar" out of the result for "...\Foo".
        const QString prefix = section + u'\\';
        for (const QString &s : all)
            if (s.compare(section, Qt::CaseInsensitive) == 0 || s.startsWith(prefix, Qt::CaseInsensitive))
                found << s;
        return found;
    }
    // Creates the parent folder of the hive file. Methods that may write the first entry call this
    // beforehand, since the folder may not exist yet.
    void prepareFolder(TRootKey root) const
    {
        QDir().mkpath(QFileInfo(hive(root).fileName()).absolutePath());
    }
};

// Only records the settings; no file is touched until the first access to a hive.
IniRegistryStore::IniRegistryStore(const QString &userHiveFile, const QString &machineHiveFile, bool machineWritable)
    : d(std::make_unique<Data>())
{
    d->userPath = userHiveFile;
    d->machinePath = machineHiveFile;
    d->machineWritable = machineWritable;
}

// The machine hive is writable only when the process runs with root as its effective user.
IniRegistryStore::IniRegistryStore() : IniRegistryStore(DefaultUserHivePath(), DefaultMachineHivePath(), ::geteuid() == 0) {}

IniRegistryStore::~IniRegistryStore() = default;

QString IniRegistryStore::DefaultUserHivePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/vantrel/registry-user.ini");
}

// The environment variable redirects the machine hive to another file; unset and empty both mean
// the fixed path.
QString IniRegistryStore::DefaultMachineHivePath()
{
    const QString env = qEnvironmentVariable("VANTREL_MACHINE_REGISTRY");
    return env.isEmpty() ? QStringLiteral("/etc/vantrel/registry-machine.ini") : env;
}

bool IniRegistryStore::isReadOnly(TRootKey root) const
{
    std::lock_guard lock(d->mutex);
    return d->readOnly(root);
}

// A key exists as soon as its own section or one of a subkey is in the file. The root exists even
// with no file at all, so it is answered without opening the hive.
bool IniRegistryStore::keyExists(TRootKey root, const QString &keyPath) const
{
    const QString path = NormalizeKeyPath(keyPath);
    if (path.isEmpty())
        return true;
    std::lock_guard lock(d->mutex);
    return !d->sectionsAtOrBelow(root, sectionOf(root, path)).isEmpty();
}

bool IniRegistryStore::openKeyForWrite(TRootKey root, const QString &keyPath, bool create)
{
    const QString path = NormalizeKeyPath(keyPath);
    std::lock_guard lock(d->mutex);
    if (d->readOnly(root))
        return false;
    // A key known only through its subkeys counts as present and gets no section here; one appears
    // when a value is written to it.
    if (path.isEmpty() || !d->sectionsAtOrBelow(root, sectionOf(root, path)).isEmpty())
        return true;
    if (!create)
        return false;
    try {
        d->prepareFolder(root);
        d->hive(root).AddSection(sectionOf(root, path));
    } catch (const EIniFileException &) {
        return false;
    }
    return true;
}

std::optional<TRegValue> IniRegistryStore::readValue(TRootKey root, const QString &keyPath, const QString &name) const
{
    std::lock_guard lock(d->mutex);
    TIniFile &ini = d->hive(root);
    const QString section = sectionOf(root, NormalizeKeyPath(keyPath));
    const QString key = encodeName(name);
    // Tested separately because ReadString with an empty default could not tell a missing value
    // from an empty entry.
    if (!ini.ValueExists(section, key))
        return std::nullopt;
    return decodeValue(ini.ReadString(section, key, QString()));
}

// A failing file write surfaces as the same ERegistryException as a read-only root, so callers
// need to handle only one exception type.
void IniRegistryStore::writeValue(TRootKey root, const QString &keyPath, const QString &name, const TRegValue &value)
{
    std::lock_guard lock(d->mutex);
    if (d->readOnly(root))
        setDataFailed(name);
    try {
        d->prepareFolder(root);
        d->hive(root).WriteString(sectionOf(root, NormalizeKeyPath(keyPath)), encodeName(name), encodeValue(value));
    } catch (const EIniFileException &) {
        setDataFailed(name);
    }
}

bool IniRegistryStore::deleteValue(TRootKey root, const QString &keyPath, const QString &name)
{
    std::lock_guard lock(d->mutex);
    if (d->readOnly(root))
        return false;
    TIniFile &ini = d->hive(root);
    const QString section = sectionOf(root, NormalizeKeyPath(keyPath));
    const QString key = encodeName(name);
    if (!ini.ValueExists(section, key))
        return false;
    try {
        ini.DeleteKey(section, key);
    } catch (const EIniFileException &) {
        return false;
    }
    return true;
}

// INI sections are not nested, so a key and its subkeys are separate sections. Their names are
// collected first and then erased one by one, which keeps the erasing from disturbing the search.
bool IniRegistryStore::deleteKey(TRootKey root, const QString &keyPath)
{
    const QString path = NormalizeKeyPath(keyPath);
    std::lock_guard lock(d->mutex);
    if (d->readOnly(root) || path.isEmpty())
        return false;
    const QStringList sections = d->sectionsAtOrBelow(root, sectionOf(root, path));
    if (sections.isEmpty())
        return false;
    try {
        for (const QString &s : sections)
            d->hive(root).EraseSection(s);
    } catch (const EIniFileException &) {
        return false;
    }
    return true;
}

// Names come back decoded, so the unnamed value appears as an empty string and not as "@".
QStringList IniRegistryStore::valueNames(TRootKey root, const QString &keyPath) const
{
    std::lock_guard lock(d->mutex);
    QStringList keys;
    d->hive(root).ReadSection(sectionOf(root, NormalizeKeyPath(keyPath)), keys);
    for (QString &k : keys)
        k = decodeName(k);
    return keys;
}

// ---------------------------------------------------------------- current store

namespace {
// Protects only the slot holding the current store, not the store's contents.
std::mutex storeMutex;

// A static inside the function is built on first use, so code running during static initialization
// can already reach the slot. Callers hold storeMutex.
std::shared_ptr<RegistryStore> &storeSlot()
{
    static std::shared_ptr<RegistryStore> store;
    return store;
}

// Builds the default store under the lock, so two threads arriving together get the same one. The
// returned pointer shares ownership: whoever holds it keeps that store alive after a swap.
std::shared_ptr<RegistryStore> currentStorePtr()
{
    std::lock_guard lock(storeMutex);
    auto &slot = storeSlot();
    if (!slot)
        slot = std::make_shared<IniRegistryStore>();
    return slot;
}
} // namespace

std::shared_ptr<RegistryStore> CurrentRegistryStore() { return currentStorePtr(); }

void SetRegistryStore(std::shared_ptr<RegistryStore> store)
{
    // An empty slot makes the next access build the default hives afresh.
    std::lock_guard lock(storeMutex);
    storeSlot() = std::move(store);
}

// Saving through currentStorePtr() builds the default store if none is set yet, so the destructor
// always has a real store to put back. The saving must come before the swap.
ScopedRegistryStore::ScopedRegistryStore(std::shared_ptr<RegistryStore> store) : m_saved(currentStorePtr())
{
    SetRegistryStore(std::move(store));
}

// Restores whatever was in force at construction, so nested scopes have to end in reverse order.
ScopedRegistryStore::~ScopedRegistryStore() { SetRegistryStore(std::move(m_saved)); }

// ---------------------------------------------------------------- reader

TRegistry::TRegistry(TRootKey root, std::shared_ptr<RegistryStore> store)
    : m_store(store ? std::move(store) : CurrentRegistryStore()), m_root(root)
{
}

// The open path belongs to the old root, so the key is closed before the root changes.
void TRegistry::SetRootKey(TRootKey root)
{
    CloseKey();
    m_root = root;
}

// With "Software\A" open, "B" means "Software\A\B" but "\B" means "B" from the root. With no key
// open, every name counts from the root.
QString TRegistry::resolve(const QString &key) const
{
    if (key.startsWith(u'\\') || !m_open)
        return NormalizeKeyPath(key);
    return NormalizeKeyPath(m_path + u'\\' + key);
}

// The name is relative to a key that is already open, so opening "A" and then "B" without CloseKey
// leads to "A\B". On failure the earlier key stays open with its access unchanged.
bool TRegistry::OpenKeyReadOnly(const QString &key)
{
    const QString path = resolve(key);
    if (!m_store->keyExists(m_root, path))
        return false;
    m_path = path;
    m_open = true;
    m_writable = false;
    return true;
}

// Success is what permits write() and DeleteValue(). With canCreate false a missing key fails; an
// existing one still needs a writable root.
bool TRegistry::OpenKey(const QString &key, bool canCreate)
{
    const QString path = resolve(key);
    if (!m_store->openKeyForWrite(m_root, path, canCreate))
        return false;
    m_path = path;
    m_open = true;
    m_writable = true;
    return true;
}

void TRegistry::CloseKey()
{
    m_path.clear();
    m_open = false;
    m_writable = false;
}

bool TRegistry::KeyExists(const QString &key) const { return m_store->keyExists(m_root, resolve(key)); }

bool TRegistry::ValueExists(const QString &name) const { return m_store->valueExists(m_root, m_path, name); }

// A missing value gives rdUnknown and no exception, so this can be asked before one of the strict
// readers.
TRegDataType TRegistry::GetDataType(const QString &name) const
{
    auto v = m_store->readValue(m_root, m_path, name);
    return v ? v->type : TRegDataType::rdUnknown;
}

QStringList TRegistry::GetValueNames() const { return m_store->valueNames(m_root, m_path); }

// The strict lookup behind most readers: it throws when the value is missing and, with a different
// message, when it has another type. Nothing is converted between types.
TRegValue TRegistry::typed(const QString &name, TRegDataType type) const
{
    auto v = m_store->readValue(m_root, m_path, name);
    if (!v)
        throw ERegistryException(QStringLiteral("Failed to get data for '%1'").arg(name));
    if (v->type != type)
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
    return *v;
}

// Doubles, amounts and date-times are all stored as eight raw bytes. The size check must come
// before decoding, which reads eight bytes whatever the array holds.
QByteArray TRegistry::binary8(const QString &name) const
{
    QByteArray data = typed(name, TRegDataType::rdBinary).data;
    if (data.size() != 8)
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
    return data;
}

// Reinterprets the unsigned 32 bits as signed, so FFFFFFFF reads as -1, matching what WriteInteger
// stores for -1.
int TRegistry::ReadInteger(const QString &name) const { return int(typed(name, TRegDataType::rdInteger).dword); }

bool TRegistry::ReadBool(const QString &name) const { return ReadInteger(name) != 0; }

// Unlike the other readers, a missing value gives an empty string here; only a value of another
// type throws. An expandable string comes back as stored, with its variables not expanded.
QString TRegistry::ReadString(const QString &name) const
{
    auto v = m_store->readValue(m_root, m_path, name);
    if (!v)
        return QString();
    if (v->type != TRegDataType::rdString && v->type != TRegDataType::rdExpandString)
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
    return v->text;
}

double TRegistry::ReadFloat(const QString &name) const
{
    const QByteArray data = binary8(name);
    return qFromLittleEndian<double>(data.constData());
}

// The amount is a 64-bit integer and is not scaled here. The stored type is binary, as for
// ReadFloat, so reading with the wrong one of the two raises no error but gives a meaningless
// number.
qint64 TRegistry::ReadCurrency(const QString &name) const
{
    const QByteArray data = binary8(name);
    return qFromLittleEndian<qint64>(data.constData());
}

TDateTime TRegistry::ReadDateTime(const QString &name) const { return TDateTime(ReadFloat(name)); }

QByteArray TRegistry::ReadBinaryData(const QString &name) const { return typed(name, TRegDataType::rdBinary).data; }

QStringList TRegistry::ReadMultiString(const QString &name) const
{
    return typed(name, TRegDataType::rdMultiString).strings;
}

// All typed writers end here. Without a key opened through OpenKey this throws before the store is
// reached, even if the root itself is writable.
void TRegistry::write(const QString &name, const TRegValue &value)
{
    if (!m_writable)
        setDataFailed(name);
    m_store->writeValue(m_root, m_path, name, value);
}

void TRegistry::WriteInteger(const QString &name, int value) { write(name, TRegValue::fromDWord(quint32(value))); }

void TRegistry::WriteBool(const QString &name, bool value) { WriteInteger(name, value ? 1 : 0); }

void TRegistry::WriteString(const QString &name, const QString &value) { write(name, TRegValue::fromString(value)); }

void TRegistry::WriteExpandString(const QString &name, const QString &value)
{
    write(name, TRegValue::fromString(value, true));
}

// The byte order is fixed to little endian, so a hive file reads the same on any machine: 1.0 is
// stored as "hex:000000000000f03f".
void TRegistry::WriteFloat(const QString &name, double value)
{
    QByteArray data(8, Qt::Uninitialized);
    qToLittleEndian<double>(value, data.data());
    write(name, TRegValue::fromBinary(data));
}

// 12500, which is 30D4 in hex, is stored as "hex:d430000000000000".
void TRegistry::WriteCurrency(const QString &name, qint64 value)
{
    QByteArray data(8, Qt::Uninitialized);
    qToLittleEndian<qint64>(value, data.data());
    write(name, TRegValue::fromBinary(data));
}

// Stored as the day count in a double, so ReadFloat on the same value returns that number.
void TRegistry::WriteDateTime(const QString &name, TDateTime value) { WriteFloat(name, value.days()); }

void TRegistry::WriteBinaryData(const QString &name, const QByteArray &value) { write(name, TRegValue::fromBinary(value)); }

void TRegistry::WriteMultiString(const QString &name, const QStringList &value)
{
    write(name, TRegValue::fromMultiString(value));
}

// Without write access this returns false and does not throw as write() does.
bool TRegistry::DeleteValue(const QString &name) { return m_writable && m_store->deleteValue(m_root, m_path, name); }

// Needs no key opened for writing; the store's own read-only check decides. Subkeys go too, and an
// empty name while a key is open means that open key itself.
bool TRegistry::DeleteKey(const QString &key) { return m_store->deleteKey(m_root, resolve(key)); }

} // namespace kl
