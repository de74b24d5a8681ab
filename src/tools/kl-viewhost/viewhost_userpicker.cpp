// The employee picker and the network user selection of kl-viewhost.
#include "viewhost_userpicker.h"

#include "directoryusers.h"
#include "networkusers.h"
#include "userpicker.h"
#include "viewhost_wtdialogs.h"

#include <QStringList>

namespace kl::viewhost {

QWidget *OpenUserPickerDialog(const TViewhostContext &context, QWidget *owner)
{
    // the modules (and with them the visibility rights), as the desktop has them
    LoadWorktimeLists();
    // A local copy, so whatever the picker leaves in it is dropped on return and the context keeps
    // the key it was given.
    QString user_nr = context.key;
    TKLUserPickerOptions options;
    options.AllowNew = true;
    ShowUserPickerEx(owner, user_nr, options);
    return nullptr;
}

QWidget *OpenNetworkUsersDialog(const TViewhostContext &, QWidget *owner)
{
    // the demo's domain, for this dialog only
    const bool hadDomain = qEnvironmentVariableIsSet("KL_DOMAIN_NAME");
    // qputenv changes the environment of the whole process, so the old value is put back below.
    // qgetenv gives an empty array for an unset variable as well as for an empty one, which is why
    // hadDomain is kept beside it.
    const QByteArray savedDomain = qgetenv("KL_DOMAIN_NAME");
    qputenv("KL_DOMAIN_NAME", "VANTREL");
    // The demo accounts stay in place until scopedSource is destroyed at the end of this function,
    // so the selection has to do its reading within the call below.
    ScopedDirectoryUserSource scopedSource(std::make_shared<FakeDirectoryUserSource>(std::vector<TKLDirectoryAccount>{
        {QStringLiteral("Administrator"), QString()},
        {QStringLiteral("AB12"), QStringLiteral("Heinz Meis")},
        {QStringLiteral("ABERGER"), QStringLiteral("Anna Berger")},
        {QStringLiteral("BACKUP"), QStringLiteral("Backup Service")},
        {QStringLiteral("CSCHMIDT"), QStringLiteral("Claudia Schmidt")},
        {QStringLiteral("Gast"), QString()},
        {QStringLiteral("HMUELLER"), QStringLiteral("Hans Peter Müller")},
        {QStringLiteral("KWAGNER"), QStringLiteral("Klaus Wagner")},
        {QStringLiteral("MEIER"), QStringLiteral("Karl Meier")},
        {QStringLiteral("SVC01"), QString()},
        {QStringLiteral("TFISCHER"), QStringLiteral("Tanja Fischer")},
    }));
    QStringList accounts;
    ShowNetworkUserMultiSelection(owner, accounts);
    // A variable that was unset before is removed again, since writing back the empty savedDomain
    // would leave it set.
    if (hadDomain)
        qputenv("KL_DOMAIN_NAME", savedDomain);
    else
        qunsetenv("KL_DOMAIN_NAME");
    return nullptr;
}

} // namespace kl::viewhost
