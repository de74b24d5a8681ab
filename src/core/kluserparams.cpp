// The per-user parameter store of the process.
#include "kluserparams.h"

#include "klcurrentuser.h"
#include "qvmeminifile.h"

#include <atomic>

namespace kl {

namespace {
// Set and read on the user-interface thread; atomic only so that a stray read
// from another thread sees either the old or the new object.
std::atomic<TqvMemIniFile *> g_userParams{nullptr};
} // namespace

TqvMemIniFile *KLUserParams()
{
    return g_userParams.load();
}

void KLSetUserParams(TqvMemIniFile *store)
{
    g_userParams.store(store);
}

void KLClearUserParams()
{
    g_userParams.store(nullptr);
}

TVariant KLReadUserParam(const QString &section, const QString &key, const TVariant &defaultValue)
{
    const TqvMemIniFile *store = KLUserParams();
    if (!store)
        return defaultValue;
    return store->ReadUserParam(section, key, defaultValue);
}

TVariant KLReadUserParamForm(const TKLForm *, const QString &section, const QString &key,
                             const TVariant &defaultValue)
{
    return KLReadUserParam(section, key, defaultValue);
}

void KLWriteUserParam(const QString &section, const QString &key, const TVariant &value)
{
    TqvMemIniFile *store = KLUserParams();
    if (!store || KLCurrentUserNr().isEmpty())
        return;
    store->WriteUserParam(section, key, value);
}

void KLWriteUserParamForm(const TKLForm *, const QString &section, const QString &key, const TVariant &value)
{
    KLWriteUserParam(section, key, value);
}

void KLClearUserParamSection(const QString &section)
{
    if (TqvMemIniFile *store = KLUserParams())
        store->ClearSectionUserParam(section);
}

void KLReadUserParamSections(QStringList &list)
{
    if (const TqvMemIniFile *store = KLUserParams())
        store->ReadSectionsUserParam(list);
}

void KLDeleteUserParam(const QString &section, const QString &key)
{
    if (TqvMemIniFile *store = KLUserParams())
        store->DeleteKeyUserParam(section, key);
}

} // namespace kl
