#pragma once
// The registry of the suite on Linux: typed values under keys below four root
// keys, kept in a per-user hive and a machine hive (INI files with a type tag
// per value), or in memory for tests; plus the run-time's registry reader.

#include "kl_datetime.h"
#include "kl_exceptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace kl {

// A registry access that failed: a wrong value type, a missing value for a
// typed read, a write the hive refuses.
class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

enum TRootKey { HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS };

// "HKEY_CURRENT_USER" and so on.
QString RootKeyName(TRootKey root);

enum class TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary, rdMultiString };

struct TRegValue {
    TRegDataType type = TRegDataType::rdUnknown;
    QString text;          // rdString, rdExpandString
    quint32 dword = 0;     // rdInteger
    QByteArray data;       // rdBinary
    QStringList strings;   // rdMultiString

    static TRegValue fromString(const QString &value, bool expand = false);
    static TRegValue fromDWord(quint32 value);
    static TRegValue fromBinary(const QByteArray &value);
    static TRegValue fromMultiString(const QStringList &value);
    bool operator==(const TRegValue &) const = default;
};

// Key paths are backslash-separated, compared without regard to case, and
// empty parts (a leading '\') are ignored; "" is the root key itself. Value
// name "" is the key's default value.
class RegistryStore {
public:
    virtual ~RegistryStore() = default;

    // True when the key was created or holds values or sub-keys; the root always.
    virtual bool keyExists(TRootKey root, const QString &keyPath) const = 0;
    // Opens the key for writing, creating it and its parents when `create` is
    // set. False when it is missing and not to be created, or the hive is read-only.
    virtual bool openKeyForWrite(TRootKey root, const QString &keyPath, bool create) = 0;
    // The stored value; nothing when the key or the value is missing.
    virtual std::optional<TRegValue> readValue(TRootKey root, const QString &keyPath, const QString &name) const = 0;
    // Stores the value, creating the key; ERegistryException when the hive is read-only.
    virtual void writeValue(TRootKey root, const QString &keyPath, const QString &name, const TRegValue &value) = 0;
    // True when the value was there and is gone.
    virtual bool deleteValue(TRootKey root, const QString &keyPath, const QString &name) = 0;
    // Removes the key with its values and sub-keys; true when it was there and is gone.
    virtual bool deleteKey(TRootKey root, const QString &keyPath) = 0;
    // Names of the key's values in stored order.
    virtual QStringList valueNames(TRootKey root, const QString &keyPath) const = 0;
    virtual bool isReadOnly(TRootKey root) const = 0;

    bool valueExists(TRootKey root, const QString &keyPath, const QString &name) const
    {
        return readValue(root, keyPath, name).has_value();
    }
};

// The parts of a key path without empty ones, joined by '\'.
QString NormalizeKeyPath(const QString &keyPath);

// Keys and values in memory. Every root is writable unless made read-only.
class MemoryRegistryStore : public RegistryStore {
public:
    MemoryRegistryStore();
    ~MemoryRegistryStore() override;
    void setReadOnly(TRootKey root, bool readOnly);

    bool keyExists(TRootKey root, const QString &keyPath) const override;
    bool openKeyForWrite(TRootKey root, const QString &keyPath, bool create) override;
    std::optional<TRegValue> readValue(TRootKey root, const QString &keyPath, const QString &name) const override;
    void writeValue(TRootKey root, const QString &keyPath, const QString &name, const TRegValue &value) override;
    bool deleteValue(TRootKey root, const QString &keyPath, const QString &name) override;
    bool deleteKey(TRootKey root, const QString &keyPath) override;
    QStringList valueNames(TRootKey root, const QString &keyPath) const override;
    bool isReadOnly(TRootKey root) const override;

private:
    struct Data;
    std::unique_ptr<Data> d;
};

// Two INI hives: HKEY_CURRENT_USER in the user's file, the other roots in the
// machine file (read-only unless `machineWritable`). Sections are
// "<root name>\<key path>"; each value carries a type tag (sz:, expand:,
// dword:, hex:, multi:). Files are re-read when changed and saved atomically.
class IniRegistryStore : public RegistryStore {
public:
    IniRegistryStore(const QString &userHiveFile, const QString &machineHiveFile, bool machineWritable);
    // The default hives; the machine hive is writable for root only.
    IniRegistryStore();
    ~IniRegistryStore() override;

    // <XDG config home>/vantrel/registry-user.ini
    static QString DefaultUserHivePath();
    // $VANTREL_MACHINE_REGISTRY, else /etc/vantrel/registry-machine.ini
    static QString DefaultMachineHivePath();

    bool keyExists(TRootKey root, const QString &keyPath) const override;
    bool openKeyForWrite(TRootKey root, const QString &keyPath, bool create) override;
    std::optional<TRegValue> readValue(TRootKey root, const QString &keyPath, const QString &name) const override;
    void writeValue(TRootKey root, const QString &keyPath, const QString &name, const TRegValue &value) override;
    bool deleteValue(TRootKey root, const QString &keyPath, const QString &name) override;
    bool deleteKey(TRootKey root, const QString &keyPath) override;
    QStringList valueNames(TRootKey root, const QString &keyPath) const override;
    bool isReadOnly(TRootKey root) const override;

private:
    struct Data;
    std::unique_ptr<Data> d;
};

// The process-wide store (the default INI hives unless another was set).
std::shared_ptr<RegistryStore> CurrentRegistryStore();
void SetRegistryStore(std::shared_ptr<RegistryStore> store);   // nullptr restores the default

// Installs a store for the lifetime of the object.
class ScopedRegistryStore {
public:
    explicit ScopedRegistryStore(std::shared_ptr<RegistryStore> store);
    ~ScopedRegistryStore();
    ScopedRegistryStore(const ScopedRegistryStore &) = delete;
    ScopedRegistryStore &operator=(const ScopedRegistryStore &) = delete;

private:
    std::shared_ptr<RegistryStore> m_saved;
};

// The run-time's registry reader on a store: one open key at a time; key
// paths starting with '\' are absolute, others relative to the open key.
// Typed reads raise ERegistryException ("Invalid data type for 'x'") when the
// stored type does not fit and ("Failed to get data for 'x'") when the value
// is missing; ReadString of a missing value gives "".
class TRegistry {
public:
    explicit TRegistry(TRootKey root = HKEY_CURRENT_USER, std::shared_ptr<RegistryStore> store = nullptr);

    TRootKey RootKey() const { return m_root; }
    void SetRootKey(TRootKey root);
    QString CurrentPath() const { return m_path; }
    bool HasOpenKey() const { return m_open; }

    // True when the key exists; it is then the open key.
    bool OpenKeyReadOnly(const QString &key);
    // Opens the key for writing (creating it when `canCreate`); false when not possible.
    bool OpenKey(const QString &key, bool canCreate);
    void CloseKey();
    bool KeyExists(const QString &key) const;
    bool ValueExists(const QString &name) const;
    // rdUnknown when the value is missing.
    TRegDataType GetDataType(const QString &name) const;
    QStringList GetValueNames() const;

    int ReadInteger(const QString &name) const;
    bool ReadBool(const QString &name) const;
    QString ReadString(const QString &name) const;
    double ReadFloat(const QString &name) const;
    qint64 ReadCurrency(const QString &name) const;   // amount x 10,000
    TDateTime ReadDateTime(const QString &name) const;
    QByteArray ReadBinaryData(const QString &name) const;
    QStringList ReadMultiString(const QString &name) const;

    // "Failed to set data for 'x'" when no key is open for writing.
    void WriteInteger(const QString &name, int value);
    void WriteBool(const QString &name, bool value);
    void WriteString(const QString &name, const QString &value);
    void WriteExpandString(const QString &name, const QString &value);
    void WriteFloat(const QString &name, double value);
    void WriteCurrency(const QString &name, qint64 value);
    void WriteDateTime(const QString &name, TDateTime value);
    void WriteBinaryData(const QString &name, const QByteArray &value);
    void WriteMultiString(const QString &name, const QStringList &value);

    bool DeleteValue(const QString &name);
    bool DeleteKey(const QString &key);

private:
    QString resolve(const QString &key) const;
    TRegValue typed(const QString &name, TRegDataType type) const;
    QByteArray binary8(const QString &name) const;
    void write(const QString &name, const TRegValue &value);

    std::shared_ptr<RegistryStore> m_store;
    TRootKey m_root;
    QString m_path;
    bool m_open = false;
    bool m_writable = false;
};

} // namespace kl
