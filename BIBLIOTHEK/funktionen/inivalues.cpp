/*
 * Reads and writes single settings in INI files and in the registry, where the kind of a TVariant
 * chooses the stored form and the kind that comes back. On reading, the default supplies that kind
 * and is also the answer when nothing is stored. INI values of float and date kinds travel as
 * text, while the registry has a typed call for them. Registry paths given as one text are first
 * cut by SplitRegistryPath into key and value name. The functions at the end build on the same
 * registry calls to look up owner, mail account and mail program, with a second place to ask when
 * the first gives nothing. No state is shared, since every call opens its own INI or registry
 * object.
 */
#include "inivalues.h"

#include "kl_inifile.h"
#include "kl_sysutils.h"
#include "sysinfo.h"

#include <QDir>
#include <QFileInfo>

namespace kl {

namespace {

// A text in the text kind of `like` (COM, 8-bit or UTF-16 text).
TVariant textLike(const TVariant &like, const QString &text)
{
    // Keeps the text kind of the default, so a caller that passed an OleStr gets an OleStr back; a
    // kind not named here becomes UTF-16 text.
    switch (like.kind()) {
    case TVarKind::OleStr: return TVariant::fromOleStr(text);
    case TVarKind::String: return TVariant::fromAnsiString(text);
    default: return TVariant::fromUnicodeString(text);
    }
}

bool isFloatKind(TVarKind kind) { return kind == TVarKind::Single || kind == TVarKind::Double; }

// OleStr is left out, so an OleStr default falls through to the last return of ReadRegValue and
// comes back unchanged.
bool isRegTextKind(TVarKind kind) { return kind == TVarKind::String || kind == TVarKind::UString; }

const QString WindowsVersionKey = QStringLiteral("Software\\Microsoft\\Windows NT\\CurrentVersion");

} // namespace

// ---------------------------------------------------------------- INI files

TVariant ReadIniValue(const QString &fileName, const QString &section, const QString &key, const TVariant &defaultValue)
{
    const TIniFile ini(ResolveFileNameNoCase(fileName));
    const TVarKind kind = defaultValue.kind();
    // Integer kinds are tested first and share one 32-bit form, so the result has the integer kind
    // of fromInteger, whatever width the default had.
    if (defaultValue.isIntegerKind())
        return TVariant::fromInteger(ini.ReadInteger(section, key, defaultValue.toInt()));
    // The default goes in as text and is parsed like a stored value: with the key missing, 2.5
    // becomes text and then 2.5 again. This needs toString and StrToFloat to agree on the number
    // format. A Single default comes back as a Double.
    if (isFloatKind(kind))
        return TVariant::fromDouble(StrToFloat(ini.ReadString(section, key, defaultValue.toString())));
    // Same round trip as for floats: the text that WriteIniValue stores for a date is what
    // StrToDateTime has to understand here.
    if (kind == TVarKind::Date)
        return TVariant::fromDateTime(StrToDateTime(ini.ReadString(section, key, defaultValue.toString())));
    if (defaultValue.isTextKind())
        return textLike(defaultValue, ini.ReadString(section, key, defaultValue.toString()));
    if (kind == TVarKind::Boolean)
        return TVariant::fromBoolean(ini.ReadBool(section, key, defaultValue.toBool()));
    return defaultValue;
}

void WriteIniValue(const QString &fileName, const QString &section, const QString &key, const TVariant &value)
{
    // The folder has to exist before the INI file in it can be saved, so it is made first, with
    // all missing parents.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    TIniFile ini(ResolveFileNameNoCase(fileName));
    const TVarKind kind = value.kind();
    // The branches mirror ReadIniValue: what is written as text here is read as text there. A new
    // kind needs a branch in both functions.
    if (value.isIntegerKind())
        ini.WriteInteger(section, key, value.toInt());
    else if (isFloatKind(kind) || kind == TVarKind::Date || value.isTextKind())
        ini.WriteString(section, key, value.toString());
    else if (kind == TVarKind::Boolean)
        ini.WriteBool(section, key, value.toBool());
}

TVariant ReadAppIniValue(const QString &section, const QString &key, const TVariant &defaultValue)
{
    return ReadIniValue(ProgramIniPath(false), section, key, defaultValue);
}

void EraseIniSection(const QString &fileName, const QString &section)
{
    TIniFile ini(ResolveFileNameNoCase(fileName));
    ini.EraseSection(section);
}

void DeleteIniKey(const QString &fileName, const QString &section, const QString &key)
{
    TIniFile ini(ResolveFileNameNoCase(fileName));
    ini.DeleteKey(section, key);
}

bool IniSectionExists(const QString &fileName, const QString &section)
{
    const TIniFile ini(ResolveFileNameNoCase(fileName));
    return ini.SectionExists(section);
}

// ---------------------------------------------------------------- registry

void SplitRegistryPath(const QString &path, QString &keyPath, QString &valueName)
{
    // Example: "Software/Demo/Width" becomes key "Software\Demo" and name "Width". For "Width"
    // alone lastIndexOf gives -1, so the key is empty and mid(0) takes the whole text as the name.
    QString p = path;
    p.replace(u'/', u'\\');
    const qsizetype last = p.lastIndexOf(u'\\');
    keyPath = last < 0 ? QString() : p.left(last);
    valueName = p.mid(last + 1);
}

TVariant ReadRegValue(TRootKey root, const QString &path, const TVariant &defaultValue)
{
    QString keyPath, name;
    SplitRegistryPath(path, keyPath, name);
    TRegistry reg(root);
    // Opened read-only, so asking for a setting does not create its key. Both tests come before
    // the typed reads, which therefore run only on a value that exists.
    if (!reg.OpenKeyReadOnly(keyPath) || !reg.ValueExists(name))
        return defaultValue;
    const TVarKind kind = defaultValue.kind();
    if (defaultValue.isIntegerKind())
        return TVariant::fromInteger(reg.ReadInteger(name));
    if (isFloatKind(kind))
        return TVariant::fromDouble(reg.ReadFloat(name));
    if (kind == TVarKind::Currency)
        return TVariant::fromCurrencyInt(reg.ReadCurrency(name));
    if (kind == TVarKind::Date)
        return TVariant::fromDateTime(reg.ReadDateTime(name));
    if (kind == TVarKind::Boolean)
        return TVariant::fromBoolean(reg.ReadBool(name));
    if (isRegTextKind(kind))
        return textLike(defaultValue, reg.ReadString(name));
    return defaultValue;
}

bool WriteRegValue(TRootKey root, const QString &path, const TVariant &value)
{
    QString keyPath, name;
    SplitRegistryPath(path, keyPath, name);
    TRegistry reg(root);
    // The second argument lets OpenKey create a missing key, which the reading functions avoid.
    if (!reg.OpenKey(keyPath, true))
        return false;
    const TVarKind kind = value.kind();
    if (value.isIntegerKind())
        reg.WriteInteger(name, value.toInt());
    else if (isFloatKind(kind))
        reg.WriteFloat(name, value.toDouble());
    else if (kind == TVarKind::Currency)
        reg.WriteCurrency(name, value.toCurrency());
    else if (kind == TVarKind::Date)
        reg.WriteDateTime(name, value.toDateTime());
    else if (kind == TVarKind::Boolean)
        reg.WriteBool(name, value.toBool());
    else if (isRegTextKind(kind))
        reg.WriteString(name, value.toString());
    return true;
}

QString ReadRegString(TRootKey root, const QString &path)
{
    QString keyPath, name;
    SplitRegistryPath(path, keyPath, name);
    TRegistry reg(root);
    // Unlike ReadRegValue there is no default to hand back, so a key that does not open simply
    // gives an empty text.
    if (!reg.OpenKeyReadOnly(keyPath))
        return QString();
    return reg.ReadString(name);
}

void ReadRegMultiString(TRootKey root, const QString &keyPath, const QString &valueName, QStringList &list)
{
    // Cleared before anything can fail, so neither the early return nor an exception leaves old
    // entries in the list.
    list.clear();
    TRegistry reg(root);
    if (!reg.OpenKeyReadOnly(keyPath))
        return;
    if (!reg.ValueExists(valueName)) {
        // ERROR_FILE_NOT_FOUND, as the system reports a missing value.
        throw ERegistryException(
            QStringLiteral("Cannot Read MULTI_SZ Value from Registry/Kann den MULTI_SZ Wert nicht aus der Registry lesen...\r\nError code: %1")
                .arg(2));
    }
    // Checked before reading, so a value of another type is reported as such and not taken apart
    // as a list.
    if (reg.GetDataType(valueName) != TRegDataType::rdMultiString)
        throw ERegistryException(QStringLiteral("Stringlist expected/ String Liste erwartet..."));
    // Example: the strings "a", "b", "", "c" give a list of "a" and "b".
    for (const QString &s : reg.ReadMultiString(valueName)) {
        if (s.isEmpty())
            break;   // an empty string ends the block
        list << s;
    }
}

QString ReadWindowsVersionValue(const QString &valueName)
{
    TRegistry reg(HKEY_LOCAL_MACHINE);
    if (!reg.OpenKeyReadOnly(WindowsVersionKey))
        return QString();
    return reg.ReadString(valueName);
}

QString GetRegisteredOwnerName()
{
    QString owner = ReadWindowsVersionValue(QStringLiteral("RegisteredOwner"));
    // Covers a missing key, a missing value and an empty one alike, since ReadWindowsVersionValue
    // returns an empty text for them.
    if (owner.isEmpty()) {
        TRegistry reg(HKEY_CURRENT_USER);
        if (reg.OpenKeyReadOnly(QStringLiteral("Software\\Microsoft\\Office\\Common\\UserInfo")))
            owner = reg.ReadString(QStringLiteral("Username"));
    }
    return owner;
}

namespace {

// The default account below `managerKey` and its SMTP server and address.
void readMailAccount(const QString &managerKey, QString &server, QString &address)
{
    // Works in two steps: the manager key names the default account, and the key of that account
    // holds the details. On an early return server and address stay as the caller set them.
    TRegistry reg(HKEY_CURRENT_USER);
    if (!reg.OpenKeyReadOnly(managerKey))
        return;
    const QString account = reg.ReadString(QStringLiteral("default mail account"));
    if (account.isEmpty())
        return;
    // The second path starts at the root again, so the manager key is closed before that path is
    // opened.
    reg.CloseKey();
    if (reg.OpenKeyReadOnly(managerKey + QStringLiteral("\\Accounts\\") + account)) {
        server = reg.ReadString(QStringLiteral("SMTP Server"));
        address = reg.ReadString(QStringLiteral("SMTP Email Address"));
    }
}

} // namespace

bool GetDefaultMailAccount(QString &server, QString &address)
{
    server.clear();
    address.clear();
    readMailAccount(QStringLiteral("software\\microsoft\\internet account manager"), server, address);
    // The second place is asked only when the first gave no server; a server without an address
    // does not lead to it. When the result is false, one of the two texts may still be filled.
    if (server.isEmpty())
        readMailAccount(QStringLiteral("Software\\Microsoft\\Office\\Outlook\\OMI Account Manager"), server, address);
    return !server.isEmpty() && !address.isEmpty();
}

QString GetDefaultMailClient()
{
    const QString key = QStringLiteral("\\SOFTWARE\\Clients\\Mail");
    QString machine, user;
    TRegistry lm(HKEY_LOCAL_MACHINE);
    if (lm.OpenKeyReadOnly(key))
        machine = lm.ReadString(QString());
    TRegistry cu(HKEY_CURRENT_USER);
    if (cu.OpenKeyReadOnly(key))
        user = cu.ReadString(QString());
    // The user's entry wins when it is set and differs; otherwise the machine's entry is returned,
    // which is empty when neither key has one.
    return !user.isEmpty() && user != machine ? user : machine;
}

} // namespace kl
