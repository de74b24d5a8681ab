#pragma once
// Single typed settings in INI files and in the registry store: the kind of the
// default (or of the value written) decides the stored form; plus the owner,
// mail account and mail program read from well-known registry places.

#include "kl_registry.h"
#include "kl_variant.h"

#include <QString>
#include <QStringList>

namespace kl {

// --- INI files (an existing file whose name differs only in case is used)

// The stored value in the kind of the default: whole kinds as a 32-bit integer,
// single and double as a double, date-time as a date-time, texts as texts,
// boolean as a boolean; the default when the key is missing or the kind is
// not handled (currency, empty). EConvertError when a stored number or
// date-time text does not convert.
TVariant ReadIniValue(const QString &fileName, const QString &section, const QString &key, const TVariant &defaultValue);
// Creates the file's folder, then writes the value in the form its kind decides
// (currency and unknown kinds write nothing). EIniFileException when the file
// cannot be saved.
void WriteIniValue(const QString &fileName, const QString &section, const QString &key, const TVariant &value);
// ReadIniValue on the program INI file.
TVariant ReadAppIniValue(const QString &section, const QString &key, const TVariant &defaultValue);
// Removes the section with all its keys.
void EraseIniSection(const QString &fileName, const QString &section);
// Removes one key.
void DeleteIniKey(const QString &fileName, const QString &section, const QString &key);
// True when the file has that section.
bool IniSectionExists(const QString &fileName, const QString &section);

// --- registry

// The key path (before the last '\' or '/', separators as '\') and the value
// name (after it); a path without separator is a value below the root key.
void SplitRegistryPath(const QString &path, QString &keyPath, QString &valueName);
// The stored value in the kind of the default; the default when the key or the
// value is missing or the kind is not handled. ERegistryException when the
// stored type does not fit the kind.
TVariant ReadRegValue(TRootKey root, const QString &path, const TVariant &defaultValue);
// Writes the value typed by its kind, creating the key; false when the key can
// neither be opened nor created.
bool WriteRegValue(TRootKey root, const QString &path, const TVariant &value);
// The string value; empty when the key or the value is missing.
QString ReadRegString(TRootKey root, const QString &path);
// Fills the list (cleared first) with the strings of a multi-string value, up
// to the first empty one; stays empty when the key cannot be opened. Raises
// ERegistryException when the value cannot be read or is no multi-string.
void ReadRegMultiString(TRootKey root, const QString &keyPath, const QString &valueName, QStringList &list);
// A string value of HKEY_LOCAL_MACHINE "Software\Microsoft\Windows NT\CurrentVersion"; empty when missing.
QString ReadWindowsVersionValue(const QString &valueName);
// "RegisteredOwner" of that key, else the Office user name of the current user.
QString GetRegisteredOwnerName();
// SMTP server and e-mail address of the default mail account; true when both are found.
bool GetDefaultMailAccount(QString &server, QString &address);
// Name of the default mail program (the user's choice when set and different).
QString GetDefaultMailClient();

} // namespace kl
