/*
 * Keeps named parameter texts and two process-wide settings behind one mutex, and opens
 * connections from them. KLDBCreateConnection takes its parameters from the named definition, then
 * from the plain text, then from the INI, and opens the connection. The two functions for queries
 * and commands build on it when the caller passes no connection. The settings must be in place
 * before a connection is created, because they are read once per call.
 */
#include "dbfactory.h"

#include "dbexec.h"
#include "dbparams.h"

#include "kl_notifier.h"

#include <QHash>

#include <mutex>

namespace kl {

namespace {

std::mutex g_mutex;
QHash<QString, QString> g_definitions;   // lower-case name -> parameter text
QString g_defName;
QString g_paramsText;

QString messageOf(const std::exception &e)
{
    if (const auto *ke = dynamic_cast<const Exception *>(&e))
        return ke->message();
    return QString::fromLocal8Bit(e.what());
}

void showBox(const QString &caption, const QString &text)
{
    TNotification n;
    n.caption = caption;
    n.text = text;
    n.type = TMsgDlgType::mtError;
    Notify(n);
}

} // namespace

void KLDBAddConnectionDef(const QString &name, const QString &params, bool pooled)
{
    // KLDBSetParamValue replaces an existing "Pooled" line whatever its case, so the text does not
    // end up with two of them.
    QString text = params;
    if (pooled)
        text = KLDBSetParamValue(text, QStringLiteral("Pooled"), QStringLiteral("True"));
    std::lock_guard lock(g_mutex);
    g_definitions.insert(name.toLower(), text);
}

bool KLDBHasConnectionDef(const QString &name)
{
    std::lock_guard lock(g_mutex);
    return g_definitions.contains(name.toLower());
}

QString KLDBConnectionDefParams(const QString &name)
{
    std::lock_guard lock(g_mutex);
    return g_definitions.value(name.toLower());
}

void KLDBCloseConnectionDef(const QString &name)
{
    std::lock_guard lock(g_mutex);
    g_definitions.remove(name.toLower());
}

QString KLDBConnectionDefName()
{
    std::lock_guard lock(g_mutex);
    return g_defName;
}

void KLDBSetConnectionDefName(const QString &name)
{
    std::lock_guard lock(g_mutex);
    g_defName = name;
}

QString KLDBConnectionParamsText()
{
    std::lock_guard lock(g_mutex);
    return g_paramsText;
}

void KLDBSetConnectionParamsText(const QString &params)
{
    std::lock_guard lock(g_mutex);
    g_paramsText = params;
}

std::unique_ptr<TKLADConnection> KLDBCreateConnection(bool showError, const QString &iniFile, int profile,
                                                      bool noMacros)
{
    auto connection = std::make_unique<TKLADConnection>();
    if (noMacros)
        connection->ExpandEscapes = false;
    // Both getters lock the mutex themselves, and it is not recursive, so it must not be held
    // here. This also keeps other threads free while the connect runs.
    const QString defName = KLDBConnectionDefName();
    const QString paramsText = KLDBConnectionParamsText();
    // A name without a stored definition yields an empty parameter text; it does not fall through
    // to the INI.
    if (!defName.isEmpty())
        connection->SetParams(KLDBConnectionDefParams(defName));
    else if (!paramsText.isEmpty())
        connection->SetParams(paramsText);
    else
        connection->SetParams(KLDBGetConnectionParams(iniFile, false, false, false, true, true, false, profile));
    connection->SetCheckCreateRightsAfterConnect(false);
    try {
        connection->Open();
    } catch (const std::exception &e) {
        // An exception raised after the link was up does not cost the caller the connection.
        if (connection->Connected())
            return connection;
        // Read before the reset, which destroys the connection holding the parameters.
        const QString hidden = connection->ParamsWithHiddenPasswords();
        connection.reset();
        if (showError)
            showBox(QStringLiteral("Datenbankverbindung"),
                    QStringLiteral("Meldung \"%1\"\r\n\r\nVerbindungsdaten:\r\n%2").arg(messageOf(e), hidden));
        throw;
    }
    return connection;
}

std::unique_ptr<TKLADQuery> KLDBOpenSQLOwnConnection(const QString &sql, bool showError, TKLADConnection *adc)
{
    auto query = std::make_unique<TKLADQuery>();
    try {
        if (adc)
            query->SetConnection(adc);
        else
            query->SetOwnedConnection(KLDBCreateConnection(false, QString(), -1, false));
        KLDBOpenQuery(query.get(), sql, 0, 0);
    } catch (const std::exception &e) {
        // The connection still works, so the statement itself failed: the caller gets the closed
        // query and no exception.
        if (query->Connection() && query->Connection()->Connected()) {
            query->Close();
            return query;
        }
        query.reset();
        if (showError)
            showBox(QStringLiteral("Datenbankfehler"), messageOf(e));
        throw;
    }
    return query;
}

bool KLDBExecSQLOwnConnection(const QString &sql, bool showError, QStringList *errors, TKLADConnection *adc)
{
    std::unique_ptr<TKLADConnection> own;
    if (!adc) {
        // The temporary connection lives in "own" until the return, thus beyond the end of
        // KLDBExecSQL.
        own = KLDBCreateConnection(false, QString(), -1, false);
        adc = own.get();
    }
    return KLDBExecSQL(sql, showError, errors, adc);
}

} // namespace kl
