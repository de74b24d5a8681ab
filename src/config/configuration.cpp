/*
 * Moves a user's settings text between the database and the INI object a TConfiguration owns, and
 * keeps the process-wide environment that supplies defaults. Reading clears the INI object,
 * fetches the stored value and decodes it; writing encodes the text and updates the row only when
 * the stored value differs. Both directions choose compression by the same rule for the connection
 * in use. An object created with assignKLUserParams also serves as the per-user parameter store
 * until it is destroyed.
 */
#include "configuration.h"

#include "datefunc.h"
#include "dbparams.h"
#include "dbexec.h"
#include "dbserveradmin.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klfuncs_log.h"
#include "klformpositions.h"
#include "kluserparams.h"
#include "qvlocalize.h"
#include "sysinfo.h"

#include <QDateTime>

#include <mutex>

namespace kl {

namespace {

// Compression is off for the whole process on a PostgreSQL main connection; a
// connection of its own to PostgreSQL stores plain too (its text type holds no NUL).
bool compressFor(TKLADConnection *conn)
{
    // A null connection leaves the decision to the process-wide switch alone.
    return KLDBCompressSettings() && !(conn && conn->GetDatabasetype() == kldbtPostgreSQL);
}

std::mutex g_envMutex;
TKLConfigurationEnvironment g_environment;

void logLine(const QString &text, int kind = kllkPlain) { WriteLogIfEnabled(text, kind); }

} // namespace

TKLConfigurationEnvironment KLConfigurationEnvironment()
{
    // The environment is returned as a copy, so the caller can use it without holding the lock.
    std::lock_guard lock(g_envMutex);
    return g_environment;
}

TKLConfigurationEnvironment KLSetConfigurationEnvironment(const TKLConfigurationEnvironment &env)
{
    std::lock_guard lock(g_envMutex);
    // Saving the old value and setting the new one happen under one lock, so no other thread's
    // change can fall between them and get lost.
    TKLConfigurationEnvironment previous = g_environment;
    g_environment = env;
    return previous;
}

int KLActiveLanguageIdentifier()
{
    const int id = CurrentLocalizationRuntime()->activeLanguageId();
    // The run time's 0 means that no language is active.
    return id == 0 ? KLLangGerman : id;
}

// ---- object

TConfiguration::TConfiguration(bool assignKLUserParams)
    : fassignKLUserParams(assignKLUserParams), m_userparamsini(std::make_unique<TqvMemIniFile>())
{
    TimeWindowFontname = KLConfigurationEnvironment().defaultFontName;
    UseLastProject = false;
    // The store receives a plain pointer while this object keeps ownership, so the destructor has
    // to withdraw it.
    if (fassignKLUserParams)
        KLSetUserParams(m_userparamsini.get());
}

TConfiguration::~TConfiguration()
{
    // Another object may have registered its own INI object since then; only a registration that
    // is still ours is cleared. This body runs before the members are destroyed, so the store does
    // not keep a dangling pointer.
    if (fassignKLUserParams && KLUserParams() == m_userparamsini.get())
        KLClearUserParams();
}

bool TConfiguration::ReadUserParamsFromDB(const QString &user_nr, bool oldformat, TKLADConnection *adc)
{
    logLine(QStringLiteral("TConfiguration.ReadUserParamsFromDB() - START"), kllkOpen);
    bool result = false;
    // Cleared before the key is checked, so a rejected key also leaves the INI object empty and no
    // earlier user's settings remain.
    m_userparamsini->Clear();
    // Only GUID keys reach SQL; anything else is no user.
    if (KLIsGuidKeyText(user_nr)) {
        TKLADConnection *conn = KLDBConnectionOrMain(adc);
        const TKLBoundValues key{{QStringLiteral("user_nr"), user_nr}};
        const QString oldSql = QStringLiteral("select settings from users where user_nr = :user_nr");
        std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
            oldformat ? oldSql
                      : QStringLiteral("select settings from usersettings where user_nr = :user_nr and type = 0"),
            key, true, conn);
        // A user without a usersettings row may still have the text in the old users column, so
        // that is tried next.
        if (q->IsEmpty()) {
            logLine(QStringLiteral("No settings found"));
            q.reset();
            try {
                q = KLDBOpenSQLParams(oldSql, key, false, conn);
            } catch (const std::exception &) {
                // The old column is gone after the move to usersettings: no text, every default.
                return true;
            }
        }
        if (!q->IsEmpty()) {
            logLine(QStringLiteral("Settings found"));
            const QString stored = q->FieldByName(QStringLiteral("settings")).AsString();
            // The compression flag must come from the connection the value was read from, because
            // it decides how the stored characters are understood.
            m_userparamsini->setText(KLDecodeUserSettings(stored, compressFor(conn)));
        }
        result = true;
    }
    logLine(QStringLiteral("TConfiguration.ReadUserParamsFromDB() - END"), kllkClose);
    return result;
}

bool TConfiguration::WriteUserParamsToDB(const QString &user_nr, bool oldformat, TKLADConnection *adc,
                                         TKLUserSettingsWrite *outcome)
{
    if (outcome)
        *outcome = TKLUserSettingsWrite();
    TKLADConnection *conn = KLDBConnectionOrMain(adc);
    if (!KLIsGuidKeyText(user_nr))
        return false;
    // Encoded up front because the comparison below is between stored forms. If compression has
    // been switched since the last write, the same text can differ and is written again.
    const QString value = KLEncodeUserSettings(m_userparamsini->text(), compressFor(conn));
    bool result = true;
    bool changed = false;
    {
        // The inner block ends this query before the update runs on the same connection.
        std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
            oldformat ? QStringLiteral("select * from users where user_nr = :user_nr")
                      : QStringLiteral("select * from usersettings where user_nr = :user_nr and type = 0"),
            {{QStringLiteral("user_nr"), user_nr}}, true, conn);
        if (!oldformat && q->IsEmpty()) {
            // The new row gets only its keys and type 0; setting `changed` makes the update below
            // fill in the text.
            KLDBExecSQLValues(QStringLiteral("insert into usersettings (usersetting_nr,user_nr,type) values(?,?,0)"),
                              {NewGuidString(), user_nr}, true, nullptr, conn);
            if (outcome)
                outcome->inserted = true;
            changed = true;
        } else if (!q->IsEmpty()) {
            changed = q->FieldByName(QStringLiteral("settings")).AsString() != value;
        }
    }
    // An unchanged text causes no update, so lastchange keeps its old stamp.
    if (changed) {
        // Only the update is guarded: its failure shows the box and returns false, while an
        // exception from the select or insert above leaves the method. After a failed update,
        // `outcome` can show inserted without updated.
        try {
            TKLADQuery upd(conn);
            upd.SetSQL(oldformat ? QStringLiteral("update users set settings = :settings, lastchange = :stamp "
                                                  "where user_nr = :user_nr")
                                 : QStringLiteral("update usersettings set settings = :settings, lastchange = :stamp "
                                                  "where user_nr = :user_nr and type = 0"));
            upd.SetParam(QStringLiteral("settings"), value);
            upd.SetParam(QStringLiteral("stamp"), NowUtc().toQDateTime());
            upd.SetParam(QStringLiteral("user_nr"), user_nr);
            upd.ExecSQL();
            if (outcome)
                outcome->updated = true;
        } catch (const std::exception &e) {
            ShowErrorBox(QStringLiteral("Fehler beim Schreiben der Benutzereinstellungen in die Datenbank.\r\r%1")
                             .arg(QString::fromUtf8(e.what())),
                         QStringLiteral("Benutzereinstellungen"));
            result = false;
        }
    }
    return result;
}

} // namespace kl
