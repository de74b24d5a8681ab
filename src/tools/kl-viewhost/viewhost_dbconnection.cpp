/*
 * Shows the connection dialog over two sample profiles, first a SQLite and then a PostgreSQL one,
 * which are written to an INI file in a temporary folder just before.
 */
#include "viewhost_dbconnection.h"

#include "dbparams.h"
#include "kl_dbconnection.h"

#include <QTemporaryDir>

namespace kl::viewhost {

QWidget *OpenDBConnectionDialog(const TViewhostContext &, QWidget *owner)
{
    // Removes its folder when it goes out of scope, so it has to outlive the dialog call that
    // works on the INI file inside it.
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("kl-viewhost.ini"));
    QString file = dir.filePath(QStringLiteral("kl.sqlite"));
    KLDBWriteProfile(ini, KLDBParamsSQLite(file, QString(), QString(), QStringLiteral("Einzelplatz"), QString(), false),
                     0, false, false, false, QStringLiteral("Einzelplatz"), QString());
    KLDBWriteProfile(ini,
                     KLDBParamsPostgreSQL(QStringLiteral("127.0.0.1"), QStringLiteral("KL"), QStringLiteral("kluser"),
                                          QString(), 5432, QStringLiteral("Büro"), QString(), true),
                     1, true, false, false, QStringLiteral("Büro"), QStringLiteral("Zentrale Datenbank im Büro"));
    QString params;
    ShowDBConnectionConfig(owner, ini, params, false, QString(), 1, true, true, QString());
    return nullptr;
}

} // namespace kl::viewhost
