#include "usermodulerules.h"

#include "syncclientrules.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "dbexec.h"
#include "rights.h"
#include "smallservices.h"
#include "sysconfiguration.h"
#include "usernames.h"
#include "usersettingstools.h"

namespace kl {

namespace {

bool userModuleKeyUsable(const QString &key)
{
    return IsGUIDSet(key) && KLIsGuidKeyText(key);
}

QString userModuleFieldText(TKLADQuery &q, const char *name)
{
    TKLField *f = q.FindField(QLatin1String(name));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

} // namespace

KL_DEFINE_SLOT(KLStartCTILine)

TUserModuleEnv TUserModuleEnv::Current()
{
    TUserModuleEnv env;
    if (const TSysConfiguration *cfg = KLSysConfiguration()) {
        env.projecttime = cfg->GetModuleActiveProjecttimes();
        env.reporting = cfg->ModuleActiveReporting;
        env.cti = cfg->ModuleActiveCTI;
        env.outlook = cfg->ModuleActiveOutlook;
        env.sync = cfg->ModuleActiveSync;
    }
    env.rightEditUser = KLHasRight(QString::fromUtf16(kRightEditUsers));
    env.rightSyncNew = KLHasRight(QString::fromUtf16(kSyncClientRightNew));
    env.rightSyncEdit = KLHasRight(QString::fromUtf16(kSyncClientRightEdit));
    return env;
}

TUserModuleBoxes UserModuleBoxStates(const TUserModuleEnv &env, const TUserModuleFlags &flags)
{
    const auto box = [](bool visible, bool enabled, bool flag) {
        TUserModuleBoxState s;
        s.visible = visible;
        s.enabled = enabled;
        s.checked = visible && enabled && flag;
        return s;
    };
    TUserModuleBoxes b;
    b.outlook = box(env.outlook && env.projecttime, env.rightEditUser, flags.hasoutlook);
    b.cti = box(env.cti && env.projecttime, env.rightEditUser, flags.hascti);
    b.reporting = box(env.reporting, env.rightEditUser, flags.hasreporting);
    b.sync = box(env.sync, env.rightSyncNew || env.rightSyncEdit, flags.hasActiveSyncClient);
    return b;
}

QString UserModuleColumn(TUserModule module)
{
    switch (module) {
    case TUserModule::Reporting: return QStringLiteral("hasreporting");
    case TUserModule::Telephony: return QStringLiteral("hascti");
    case TUserModule::Outlook: return QStringLiteral("hasoutlook");
    }
    return {};
}

TUserModuleMessage UserModuleSwitchMessage(TUserModule module, bool on, const QString &displayName)
{
    TUserModuleMessage m;
    m.icon = on ? QStringLiteral("icoOK") : QStringLiteral("icoDeactivate");
    const QString state = on ? QStringLiteral("aktiviert") : QStringLiteral("deaktiviert");
    switch (module) {
    case TUserModule::Reporting:
        m.caption = QStringLiteral("Reporting");
        m.text = QStringLiteral("Externes Reporting für Mitarbeiter \"%1\" wurde %2.");
        m.dontShowKey = QStringLiteral("{84641D2D-E588-4928-88FE-CE5171ECACEE}");
        break;
    case TUserModule::Telephony:
        m.caption = QStringLiteral("Telefonie");
        m.text = QStringLiteral("Telefonie für Mitarbeiter \"%1\" wurde %2.");
        m.dontShowKey = on ? QStringLiteral("{8E84CA99-39EE-41CC-B20A-F18D8AE89CFB}")
                           : QStringLiteral("{15BF5811-BB69-4C7C-A033-2BF56BB6A55D}");
        break;
    case TUserModule::Outlook:
        m.caption = QStringLiteral("Outlookmodul");
        m.text = QStringLiteral("Outlookmodul für Mitarbeiter \"%1\" wurde %2.");
        m.dontShowKey = QStringLiteral("{9FDCA8BB-CD05-4C6F-A759-3DF61E0EE769}");
        break;
    }
    m.text = m.text.arg(displayName, state);
    return m;
}

bool UserSwitchModule(void *owner, const TUserModuleTarget &user, TUserModule module, bool on,
                      const TUserModuleHooks &hooks)
{
    // The switch writes at once, outside the dialog's save: it checks the right itself.
    if (!KLHasRight(QString::fromUtf16(kRightEditUsers)) || !userModuleKeyUsable(user.user_nr))
        return false;
    const QString sql =
        QStringLiteral("update users set %1 = ?, lastchange = :utcnow where user_nr = ?").arg(UserModuleColumn(module));
    // A failed update shows the database error box of the SQL layer.
    if (!KLDBExecSQLValues(sql, {on ? 1 : 0, user.user_nr}, true))
        return false;
    if (KLIsCurrentUser(user.user_nr)) {
        if (module == TUserModule::Telephony) {
            KLSetCurrentUserHasCTI(on);
            KLSetUserHasActiveSyncClient(HasActiveSyncClients(user.user_nr));
            if (on && hooks.startCTILine)
                hooks.startCTILine();
        } else if (module == TUserModule::Outlook) {
            KLSetCurrentUserHasOutlook(on);
        }
    }
    const QString name = KLBuildUsername(user.firstname, user.lastname, user.title, user.nickname, user.persnr,
                                         user.user_nr, false, false);
    const TUserModuleMessage m = UserModuleSwitchMessage(module, on, name);
    TNotification n;
    n.caption = m.caption;
    n.text = m.text;
    n.type = TMsgDlgType::mtInformation;
    n.icon = m.icon;
    n.dontAskAgainKey = m.dontShowKey;
    n.owner = owner;
    Notify(n);
    return true;
}

void UserModuleRefreshSessionFlags()
{
    const QString user = KLCurrentUserNr();
    if (!userModuleKeyUsable(user))
        return;
    try {
        auto q = KLDBOpenSQLParams(QStringLiteral("select hascti, hasoutlook from users where user_nr = :p_user"),
                                   {{QStringLiteral("p_user"), user}}, false);
        if (q->Active() && !q->Eof()) {
            KLSetCurrentUserHasCTI(q->Fields(0).AsInteger() != 0);
            KLSetCurrentUserHasOutlook(q->Fields(1).AsInteger() != 0);
        }
    } catch (const std::exception &) {
        // the flags stay as they were
    }
    KLSetUserHasActiveSyncClient(HasActiveSyncClients(user));
}

TUserSyncInfo UserReadSyncInfo(const QString &user_nr)
{
    TUserSyncInfo info;
    if (!userModuleKeyUsable(user_nr))
        return info;
    try {
        auto q = KLDBOpenSQLParams(QStringLiteral("select * from syncclients where user_nr = :p_user and "
                                                  "storniert is null and isactive = 1 order by syncclient_nr"),
                                   {{QStringLiteral("p_user"), user_nr}}, false);
        if (!q->Active() || q->Eof())
            return info;
        info.syncclient_nr = userModuleFieldText(*q, "syncclient_nr");
        info.serverdatabase_nr = userModuleFieldText(*q, "serverdatabase_nr");
        info.clientdatabase_nr = userModuleFieldText(*q, "clientdatabase_nr");
        info.user_nr = userModuleFieldText(*q, "user_nr");
        info.activationcode = userModuleFieldText(*q, "activationcode");
        // The newest finished run; a run stored with its end before its start
        // counts from the earlier of its two times, as the run list shows it.
        auto runs = KLDBOpenSQLParams(QStringLiteral("select {LIMIT(1)} timestart, timeend from syncruns where "
                                                     "syncclient_nr = :p_client and timeend is not null "
                                                     "order by timestart desc"),
                                      {{QStringLiteral("p_client"), info.syncclient_nr}}, false);
        if (runs->Active() && !runs->Eof() && !runs->Fields(0).IsNull()) {
            TDateTime start = runs->Fields(0).AsDateTime();
            TDateTime end = runs->Fields(1).AsDateTime();
            SyncRunOrderTimes(start, end);
            info.lastRunStart = start;
        }
        info.found = true;
    } catch (const std::exception &) {
        info = TUserSyncInfo();
    }
    return info;
}

QStringList UserSyncInfoLines(const TUserSyncInfo &info, bool mayReadCode)
{
    QStringList lines;
    if (!info.found)
        return lines;
    lines << QStringLiteral("Letzte Synchronisation: ") +
                 (info.lastRunStart.days() > 0 ? DateTimeToStr(info.lastRunStart) + QStringLiteral(" UTC")
                                              : QStringLiteral("noch nicht durchgeführt"));
    lines << QStringLiteral(" ");
    QString id = info.syncclient_nr;
    id.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    lines << QStringLiteral("Sync-ID: ") + id;
    if (mayReadCode && !info.activationcode.isEmpty())
        lines << QStringLiteral("Activation code: ") + info.activationcode;
    lines << QStringLiteral(" ");
    lines << QStringLiteral("SyncClient_Nr: ") + info.syncclient_nr;
    lines << QStringLiteral("ServerDatabase_Nr: ") + info.serverdatabase_nr;
    lines << QStringLiteral("ClientDatabase_Nr: ") + info.clientdatabase_nr;
    lines << QStringLiteral("User_Nr: ") + info.user_nr;
    return lines;
}

} // namespace kl
