/*
 * Runs the mail and FTP settings dialogs on sample values. Each path first sets up an in-memory
 * store with a scope guard, writes the samples and then runs the dialog, which blocks until it is
 * closed. The form is a local variable and gone by then, so the openers return nullptr instead of
 * a window.
 */
#include "viewhost_configdialogs.h"

#include "kl_configdialogs.h"
#include "kl_registry.h"
#include "kluserparams.h"
#include "mailftpsettings.h"
#include "qvinternetftp.h"
#include "qvmeminifile.h"

#include <memory>

namespace kl::viewhost {

namespace {

// Sample mail settings in a store of their own: the user's own stay untouched.
void openEmail(QWidget *owner, bool smtp)
{
    TqvMemIniFile ini;
    // The guard points to ini, so ini must be declared first: locals are destroyed in reverse
    // order, the form, then the guard, then ini.
    ScopedKLUserParams scoped(&ini);
    const QString s = QString::fromUtf16(kMailSettingsSection);
    ini.WriteBool(s, QStringLiteral("UseSMTP"), smtp);
    if (smtp) {
        ini.WriteString(s, QStringLiteral("SMTPServer"), QStringLiteral("smtp.example.com"));
        ini.WriteString(s, QStringLiteral("Absender"), QStringLiteral("anna.muster@example.com"));
        ini.WriteInteger(s, QStringLiteral("SMTPAuth"), 3);
        ini.WriteString(s, QStringLiteral("Username"), QStringLiteral("anna.muster@example.com"));
        ini.WriteString(s, QStringLiteral("Password"), KLScramblePassword(QStringLiteral("geheim")));
    }
    TfrmConfigEmail form(owner);
    form.exec();
}

} // namespace

QWidget *OpenConfigEmailSmtp(const TViewhostContext &, QWidget *owner)
{
    openEmail(owner, true);
    return nullptr;
}

QWidget *OpenConfigEmailMapi(const TViewhostContext &, QWidget *owner)
{
    openEmail(owner, false);
    return nullptr;
}

QWidget *OpenConfigFtp(const TViewhostContext &, QWidget *owner)
{
    // Must stand before WriteFtpSettings, or the samples would be written to the store in use
    // until then.
    ScopedRegistryStore scoped(std::make_shared<MemoryRegistryStore>());
    TQVFtpSettings s;
    s.Host = QStringLiteral("ftp.example.com");
    s.HostDir = QStringLiteral("berichte");
    s.Username = QStringLiteral("anna");
    s.Password = QStringLiteral("geheim");
    s.Passive = true;
    WriteFtpSettings(s);
    TfrmConfigFTP form(owner);
    form.exec();
    return nullptr;
}

} // namespace kl::viewhost
