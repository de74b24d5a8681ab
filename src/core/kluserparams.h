#pragma once
// The per-user parameter store of the process: typed view settings of trees,
// dialogs and forms (section, key, value) in the logged-in user's settings text.

#include "kl_variant.h"

#include <QString>
#include <QStringList>

namespace kl {

class TqvMemIniFile;
class TKLForm;

// ---- the store registration (the per-user settings object sets and clears it)

// The store in force; nullptr while no per-user settings object has published its INI object.
TqvMemIniFile *KLUserParams();
// Publishes the INI object as the store (nullptr: no store). The caller keeps
// ownership and must clear the registration before freeing the object.
void KLSetUserParams(TqvMemIniFile *store);
// Removes the registration: the store is absent afterwards.
void KLClearUserParams();

// Registers a store for the lifetime of the object and then restores the
// previous registration (tests, tools).
class ScopedKLUserParams {
public:
    explicit ScopedKLUserParams(TqvMemIniFile *store) : m_saved(KLUserParams()) { KLSetUserParams(store); }
    ~ScopedKLUserParams() { KLSetUserParams(m_saved); }
    ScopedKLUserParams(const ScopedKLUserParams &) = delete;
    ScopedKLUserParams &operator=(const ScopedKLUserParams &) = delete;

private:
    TqvMemIniFile *m_saved;
};

// ---- reading and writing parameters

// The stored value in the kind of the default; the default itself while the store is absent.
TVariant KLReadUserParam(const QString &section, const QString &key, const TVariant &defaultValue);
// KLReadUserParam; the form is not used.
TVariant KLReadUserParamForm(const TKLForm *form, const QString &section, const QString &key,
                             const TVariant &defaultValue);
// Writes the value in the form of its kind; nothing while the store is absent
// or nobody is logged in (empty current user key).
void KLWriteUserParam(const QString &section, const QString &key, const TVariant &value);
// KLWriteUserParam; the form is not used.
void KLWriteUserParamForm(const TKLForm *form, const QString &section, const QString &key, const TVariant &value);
// Removes the section with all its keys; nothing while the store is absent.
void KLClearUserParamSection(const QString &section);
// Replaces the list's contents by the names of all sections of the store; the
// list stays as it is while the store is absent.
void KLReadUserParamSections(QStringList &list);
// Removes one key; nothing while the store is absent.
void KLDeleteUserParam(const QString &section, const QString &key);

} // namespace kl
