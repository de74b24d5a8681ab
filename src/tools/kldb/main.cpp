// kldb: headless administration of the suite's database from the command line.
//   kldb params (--ini FILE [--profile N] | --sqlite PATH)
//   kldb sql (--ini FILE [--profile N] | --sqlite PATH) "STATEMENT"
//   kldb create|level|upgrade (--ini FILE [--profile N] | --sqlite PATH)

#include "dbexec.h"
#include "dbparams.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klfuncs_startup.h"
#include "klfuncs_text.h"
#include "kl_notifier.h"
#include "patchdriver.h"
#include "dbpatchlevel.h"
#include "sysconfiguration.h"
#include "wtdefaultdata.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>
#include <QTime>

#include <cstdio>
#include <memory>

namespace {

enum ExitCode { ExitOk = 0, ExitSqlError = 1, ExitUsage = 2, ExitConnect = 3 };

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

int usage(const QString &problem = QString())
{
    if (!problem.isEmpty())
        err() << "kldb: " << problem << "\n";
    err() << "usage:\n"
             "  kldb params (--ini FILE [--profile N] | --sqlite PATH)\n"
             "  kldb sql (--ini FILE [--profile N] | --sqlite PATH) \"STATEMENT\"\n"
             "  kldb create (--ini FILE [--profile N] | --sqlite PATH)\n"
             "  kldb level (--ini FILE [--profile N] | --sqlite PATH)\n"
             "  kldb upgrade (--ini FILE [--profile N] | --sqlite PATH)\n"
             "params prints the connection parameters (passwords masked); sql runs the\n"
             "statement (macros and escapes expanded) and prints the rows tab-separated\n"
             "under a header line, or the number of affected rows. create builds a new\n"
             "database up to the newest patch level, printing the progress; level prints\n"
             "the patch level; upgrade brings an existing database to the newest level.\n";
    err().flush();
    return ExitUsage;
}

struct Options {
    QString command;
    QString ini;
    QString sqlite;
    int profile = -1;
    QString statement;
};

// Parses the arguments; an empty error means success.
QString parseArguments(const QStringList &args, Options &options)
{
    if (args.isEmpty())
        return QStringLiteral("no command given");
    options.command = args.first();
    static const QStringList commands = {QStringLiteral("params"), QStringLiteral("sql"), QStringLiteral("create"),
                                         QStringLiteral("level"), QStringLiteral("upgrade")};
    if (!commands.contains(options.command))
        return QStringLiteral("unknown command \"%1\"").arg(options.command);
    QStringList rest;
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--ini") || a == QLatin1String("--sqlite") || a == QLatin1String("--profile")) {
            if (i + 1 >= args.size())
                return QStringLiteral("%1 needs a value").arg(a);
            const QString value = args[++i];
            if (a == QLatin1String("--ini"))
                options.ini = value;
            else if (a == QLatin1String("--sqlite"))
                options.sqlite = value;
            else {
                bool ok = false;
                options.profile = value.toInt(&ok);
                if (!ok || options.profile < 0)
                    return QStringLiteral("--profile needs a number from 0");
            }
        } else if (a.startsWith(QLatin1String("--"))) {
            return QStringLiteral("unknown option %1").arg(a);
        } else {
            rest << a;
        }
    }
    if (options.ini.isEmpty() == options.sqlite.isEmpty())
        return QStringLiteral("name either --ini FILE or --sqlite PATH");
    if (!options.sqlite.isEmpty() && options.profile >= 0)
        return QStringLiteral("--profile goes with --ini");
    if (options.command == QLatin1String("sql")) {
        if (rest.size() != 1)
            return QStringLiteral("sql needs exactly one statement");
        options.statement = rest.first();
    } else if (!rest.isEmpty()) {
        return QStringLiteral("%1 takes no statement").arg(options.command);
    }
    return QString();
}

// The connection parameter text of the options; empty when there is none.
QString connectionParams(const Options &options)
{
    if (!options.sqlite.isEmpty()) {
        QString file = QFileInfo(options.sqlite).absoluteFilePath();
        return kl::KLDBParamsSQLite(file, QString(), QString(), QStringLiteral("kldb"), QString(),
                                    !QFileInfo::exists(file));
    }
    if (!QFileInfo::exists(options.ini))
        return QString();
    return kl::KLDBGetConnectionParams(options.ini, false, false, false, true, true, false, options.profile);
}

// One value on one line: NULL empty; tab, line breaks and backslash escaped.
QString cellText(const kl::TKLField &field)
{
    const QVariant v = field.Value();
    if (!v.isValid() || v.isNull())
        return QString();
    QString text;
    switch (v.metaType().id()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        text = dt.toString(dt.time().msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                            : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        break;
    }
    case QMetaType::QDate:
        text = v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        break;
    case QMetaType::QTime:
        text = v.toTime().toString(QStringLiteral("HH:mm:ss"));
        break;
    case QMetaType::QByteArray:
        text = QString::fromLatin1(v.toByteArray().toHex());
        break;
    default:
        text = v.toString();
        break;
    }
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    text.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return text;
}

// Whether the statement returns rows (its first word).
bool returnsRows(const QString &statement)
{
    const QString word = statement.trimmed().section(QRegularExpression(QStringLiteral("[\\s(]")), 0, 0).toLower();
    static const QStringList queries = {QStringLiteral("select"),  QStringLiteral("with"),
                                        QStringLiteral("show"),    QStringLiteral("pragma"),
                                        QStringLiteral("values"),  QStringLiteral("explain"),
                                        QStringLiteral("describe"), QStringLiteral("desc")};
    return queries.contains(word);
}

QString messageOf(const std::exception &e)
{
    if (const auto *ke = dynamic_cast<const kl::Exception *>(&e))
        return ke->message();
    return QString::fromLocal8Bit(e.what());
}

int printErrorLines(const QStringList &lines)
{
    for (const QString &line : lines)
        err() << line << "\n";
    err().flush();
    return ExitSqlError;
}

int runSql(const Options &options, const QString &params)
{
    kl::TKLADConnection connection;
    connection.SetName(QStringLiteral("kldb"));
    connection.SetParams(params);
    // An admin tool only reads what it is asked: no scratch tables at connect.
    connection.SetCheckCreateRightsAfterConnect(false);
    try {
        connection.Open();
    } catch (const std::exception &e) {
        err() << "Fehler beim Verbinden zur Datenbank.\n" << kl::KLDBConnectErrorText(messageOf(e), connection.ParamsWithHiddenPasswords()) << "\n";
        err().flush();
        return ExitConnect;
    }

    if (returnsRows(options.statement)) {
        std::unique_ptr<kl::TKLADQuery> query;
        try {
            query = kl::KLDBOpenSQL(options.statement, false, &connection, true);
        } catch (const kl::EDBEngineError &e) {
            return printErrorLines(kl::KLDBExecErrorLogLines(e.message(), e.sqlText()));
        } catch (const std::exception &e) {
            return printErrorLines(kl::KLDBExecErrorLogLines(messageOf(e), options.statement));
        }
        out() << query->FieldNames().join(QLatin1Char('\t')) << "\n";
        for (query->First(); !query->Eof(); query->Next()) {
            QStringList cells;
            for (int i = 0; i < query->FieldCount(); ++i)
                cells << cellText(query->Fields(i));
            out() << cells.join(QLatin1Char('\t')) << "\n";
        }
        out().flush();
        return ExitOk;
    }

    QStringList log;
    int rows = 0;
    try {
        kl::KLDBExecSQLRows(options.statement, rows, false, &log, &connection);
    } catch (const std::exception &e) {
        return printErrorLines(kl::KLDBExecErrorLogLines(messageOf(e), options.statement));
    }
    if (!log.isEmpty())
        return printErrorLines(log);
    out() << rows << "\n";
    out().flush();
    return ExitOk;
}

// Connects the main connection (the schema routines work on it); false after
// printing the failure.
bool connectMain(const QString &params)
{
    kl::TKLADConnection *main = kl::KLDBMainConnection();
    main->SetParams(params);
    // The driver runs its own rights test; none at connect.
    main->SetCheckCreateRightsAfterConnect(false);
    try {
        main->Open();
    } catch (const std::exception &e) {
        err() << "Fehler beim Verbinden zur Datenbank.\n"
              << kl::KLDBConnectErrorText(messageOf(e), main->ParamsWithHiddenPasswords()) << "\n";
        err().flush();
        return false;
    }
    return true;
}

// The patch level, or -1 when the table system cannot be read.
int readLevel(kl::TKLADConnection *adc)
{
    try {
        return kl::KLDBGetPatchlevel(adc, 0);
    } catch (const std::exception &) {
        return -1;
    }
}

// create, level and upgrade. Messages the routines would show go to standard
// error; the progress goes to standard output.
int runSchemaCommand(const Options &options, const QString &params)
{
    if (!connectMain(params))
        return ExitConnect;
    kl::TKLADConnection *main = kl::KLDBMainConnection();
    const int level = readLevel(main);
    if (options.command == QLatin1String("level")) {
        if (level < 0) {
            err() << "kldb: the database has no readable table system (no patch level)\n";
            err().flush();
            return ExitSqlError;
        }
        out() << level << "\n";
        out().flush();
        return ExitOk;
    }
    if (options.command == QLatin1String("create") && level >= 0) {
        err() << "kldb: the database already has a patch level (" << level << "); use upgrade\n";
        err().flush();
        return ExitSqlError;
    }
    if (options.command == QLatin1String("upgrade") && level < 0) {
        err() << "kldb: the database has no readable table system; use create\n";
        err().flush();
        return ExitSqlError;
    }

    kl::ScopedNotifier notifier(std::make_shared<kl::HeadlessNotifier>([](const QString &line) {
        err() << line << "\n";
        err().flush();
    }));
    kl::TKLHeadlessPatchProgress progress([](const QString &line) {
        out() << line << "\n";
        out().flush();
    });
    kl::TKLScopedPatchProgressSink sink(&progress);
    // After creating, the driver asks nothing; an upgrade from the tool is the
    // administrator's explicit wish, so it runs silently like the updater.
    bool ok = kl::KLDBApplyPatchLevels(main, nullptr, false, nullptr, true, false);
    // The corrections of the default holiday data reach databases whose
    // level had nothing left to do as well.
    if (ok && options.command == QLatin1String("upgrade")) {
        try {
            const int added = kl::RepairDefaultHolidayCalendars(main);
            if (added > 0)
                out() << "Feiertagsdaten ergänzt: " << added << "\n";
        } catch (const std::exception &e) {
            err() << "kldb: holiday data not upgraded: " << QString::fromUtf8(e.what()) << "\n";
            ok = false;
        }
    }
    const int finalLevel = readLevel(main);
    out() << "Patchlevel " << finalLevel << "\n";
    out().flush();
    if (!ok) {
        err() << "kldb: " << options.command << " failed; patch level " << finalLevel << "\n";
        err().flush();
        return ExitSqlError;
    }
    return ExitOk;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Options options;
    const QString problem = parseArguments(app.arguments().mid(1), options);
    if (!problem.isEmpty())
        return usage(problem);

    kl::KLFuncsInitialize();
    kl::KLConfigInitialize();
    kl::KLFuncsDBCoreInitialize();
    int code = ExitOk;
    const QString params = connectionParams(options);
    if (options.command == QLatin1String("params")) {
        if (params.isEmpty()) {
            err() << "kldb: no connection parameters found\n";
            err().flush();
            code = ExitConnect;
        } else {
            out() << kl::KLHideConnectionPassword(params);
            out().flush();
        }
    } else if (params.isEmpty()) {
        err() << "kldb: no connection parameters found\n";
        err().flush();
        code = ExitConnect;
    } else if (options.command == QLatin1String("sql")) {
        code = runSql(options, params);
    } else {
        code = runSchemaCommand(options, params);
    }
    kl::KLFuncsDBCoreFinalize();
    kl::KLConfigFinalize();
    kl::KLFuncsFinalize();
    return code;
}
