// kldb: headless administration of the suite's database from the command line.
//   kldb params (--ini FILE [--profile N] | --sqlite PATH)
//   kldb profile --ini FILE [--profile N] --type TYPE --database DB [--server ...] [--password-stdin]
//   kldb sql (--ini FILE [--profile N] | --sqlite PATH) "STATEMENT"
//   kldb create|level|upgrade (--ini FILE [--profile N] | --sqlite PATH)

#include "dbexec.h"
#include "dbparams.h"
#include "kl_inifile.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klfuncs_startup.h"
#include "klfuncs_text.h"
#include "kl_notifier.h"
#include "modelpatchhooks.h"
#include "patchdriver.h"
#include "smallservices.h"
#include "dbpatchlevel.h"
#include "kl_toolparams.h"
#include "sysconfiguration.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>
#include <QTime>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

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

// The database layer breaks the lines of its messages as a message box wants
// them, with CR LF or a bare CR; on a terminal a bare CR returns to the start
// of the line and the next line overwrites it. The console gets LF only.
QString consoleText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void printLine(QTextStream &stream, const QString &line)
{
    stream << consoleText(line) << '\n';
    stream.flush();
}

// One line (or a message of several) on standard output / standard error.
void say(const QString &line) { printLine(out(), line); }
void complain(const QString &line) { printLine(err(), line); }

int usage(const QString &problem = QString())
{
    if (!problem.isEmpty())
        complain(QStringLiteral("kldb: ") + problem);
    err() << "usage:\n"
             "  kldb params (--ini FILE [--profile N] | --sqlite PATH)\n"
             "  kldb profile --ini FILE [--profile N] --type sqlite|postgresql|mariadb|firebird\n"
             "               --database DB [--server HOST] [--port N] [--user NAME] [--password-stdin]\n"
             "               [--title TEXT] [--default]\n"
             "  kldb sql (--ini FILE [--profile N] | --sqlite PATH) \"STATEMENT\"\n"
             "  kldb create (--ini FILE [--profile N] | --sqlite PATH)\n"
             "  kldb level (--ini FILE [--profile N] | --sqlite PATH)\n"
             "  kldb upgrade (--ini FILE [--profile N] | --sqlite PATH)\n"
             "params prints the connection parameters (passwords masked). profile writes a\n"
             "connection profile into the INI (the password, read from the first line of\n"
             "standard input, stored scrambled; the file readable by its owner only); the\n"
             "first profile of an INI, or one written with --default, becomes the default.\n"
             "sql runs the statement (macros and escapes expanded) and prints the rows\n"
             "tab-separated under a header line, or the number of affected rows; a macro\n"
             "inside a string literal, a quoted name or a comment stays as written\n"
             "('Termin :today' is stored as it is). create builds a new database up to\n"
             "the newest patch level, printing the progress (only create makes a new\n"
             "SQLite file); level prints the patch level; upgrade brings an existing\n"
             "database to the newest level.\n"
             "exit codes: 0 done, 1 failed, 2 wrong arguments, 3 no connection.\n";
    err().flush();
    return ExitUsage;
}

// The server types a profile can be written for.
struct ProfileType {
    const char *name;
    int code;
    int defaultPort;   // 0: no server
};
constexpr ProfileType kProfileTypes[] = {
    {"sqlite", kl::kldbtSQLite, 0},
    {"postgresql", kl::kldbtPostgreSQL, 5432},
    {"mariadb", kl::kldbtMySQL, 3306},
    {"firebird", kl::kldbtFirebird, 3050},
};

const ProfileType *profileType(const QString &name)
{
    for (const ProfileType &type : kProfileTypes) {
        if (name.compare(QLatin1String(type.name), Qt::CaseInsensitive) == 0)
            return &type;
    }
    return nullptr;
}

struct Options {
    QString command;
    QString ini;
    QString sqlite;
    int profile = -1;
    QString statement;
    // profile
    const ProfileType *type = nullptr;
    QString database;
    QString server;
    QString user;
    QString title;
    int port = 0;
    bool passwordStdin = false;
    bool makeDefault = false;
};

bool isCommand(const Options &options, const char *command)
{
    return options.command == QLatin1String(command);
}

// The options of the profile command and, for a value, where it goes.
QString *profileValue(Options &options, const QString &option)
{
    if (option == QLatin1String("--database"))
        return &options.database;
    if (option == QLatin1String("--server"))
        return &options.server;
    if (option == QLatin1String("--user"))
        return &options.user;
    if (option == QLatin1String("--title"))
        return &options.title;
    return nullptr;
}

// Checks what the profile command was given; an empty text means success.
QString checkProfileOptions(Options &options, const QString &typeName, const QString &port)
{
    if (options.ini.isEmpty() || !options.sqlite.isEmpty())
        return QStringLiteral("profile writes into an INI file: name --ini FILE");
    if (typeName.isEmpty())
        return QStringLiteral("profile needs --type");
    options.type = profileType(typeName);
    if (!options.type)
        return QStringLiteral("--type must be sqlite, postgresql, mariadb or firebird, not \"%1\"").arg(typeName);
    if (options.database.isEmpty())
        return QStringLiteral("profile needs --database");
    if (options.type->defaultPort == 0 && (!options.server.isEmpty() || !port.isEmpty()))
        return QStringLiteral("--server and --port go with a database server, not with sqlite");
    options.port = options.type->defaultPort;
    if (!port.isEmpty()) {
        bool ok = false;
        options.port = port.toInt(&ok);
        if (!ok || options.port < 1 || options.port > 65535)
            return QStringLiteral("--port needs a number from 1 to 65535");
    }
    for (const QString *value : {&options.database, &options.server, &options.user, &options.title}) {
        if (value->contains(QLatin1Char('\n')) || value->contains(QLatin1Char('\r')))
            return QStringLiteral("the values of a profile cannot hold line breaks");
    }
    if (options.type->defaultPort != 0 && options.server.isEmpty())
        options.server = QStringLiteral("localhost");
    return QString();
}

// Parses the arguments; an empty error means success.
QString parseArguments(const QStringList &args, Options &options)
{
    if (args.isEmpty())
        return QStringLiteral("no command given");
    options.command = args.first();
    static const QStringList commands = {QStringLiteral("params"), QStringLiteral("profile"), QStringLiteral("sql"),
                                         QStringLiteral("create"), QStringLiteral("level"), QStringLiteral("upgrade")};
    if (!commands.contains(options.command))
        return QStringLiteral("unknown command \"%1\"").arg(options.command);
    const bool profileCommand = isCommand(options, "profile");
    QStringList rest;
    QString typeName;
    QString port;
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        const bool profileOption = profileValue(options, a) || a == QLatin1String("--type") ||
                                   a == QLatin1String("--port") || a == QLatin1String("--password-stdin") ||
                                   a == QLatin1String("--default");
        if (profileOption && !profileCommand)
            return QStringLiteral("%1 goes with profile").arg(a);
        if (a == QLatin1String("--password-stdin")) {
            options.passwordStdin = true;
        } else if (a == QLatin1String("--default")) {
            options.makeDefault = true;
        } else if (profileOption || a == QLatin1String("--ini") || a == QLatin1String("--sqlite") ||
                   a == QLatin1String("--profile")) {
            if (i + 1 >= args.size())
                return QStringLiteral("%1 needs a value").arg(a);
            const QString value = args[++i];
            if (QString *target = profileValue(options, a))
                *target = value;
            else if (a == QLatin1String("--type"))
                typeName = value;
            else if (a == QLatin1String("--port"))
                port = value;
            else if (a == QLatin1String("--ini"))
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
    if (profileCommand) {
        if (!rest.isEmpty())
            return QStringLiteral("profile takes no statement");
        return checkProfileOptions(options, typeName, port);
    }
    if (options.ini.isEmpty() == options.sqlite.isEmpty())
        return QStringLiteral("name either --ini FILE or --sqlite PATH");
    if (!options.sqlite.isEmpty() && options.profile >= 0)
        return QStringLiteral("--profile goes with --ini");
    if (isCommand(options, "sql")) {
        if (rest.size() != 1)
            return QStringLiteral("sql needs exactly one statement");
        options.statement = rest.first();
    } else if (!rest.isEmpty()) {
        return QStringLiteral("%1 takes no statement").arg(options.command);
    }
    return QString();
}

// The parameter text with every password hidden whole: a password value may
// hold the ';' at which the general masking of connection strings stops.
QString maskedParams(const QString &params)
{
    QStringList lines = kl::KLDBParamLines(params);
    for (QString &line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString name = line.left(equals).trimmed();
        if (equals > 0 && (name.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0 ||
                           name.compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0))
            line = line.left(equals + 1) + QString(line.size() - equals - 1, QLatin1Char('*'));
    }
    return kl::KLHideConnectionPassword(kl::KLDBParamText(lines));
}

// The connection parameter text of the options; empty when there is none.
QString connectionParams(const Options &options)
{
    return kl::tools::ToolConnectionParams(options.sqlite, options.ini, options.profile, QStringLiteral("kldb"));
}

// The SQLite file of the parameters checked for the command: only create makes
// a new file (its open mode is set for that here); a file that is no SQLite
// database is refused. A missing file of an INI profile is left to the
// connection, which reports it. Empty when the parameters may be used.
QString checkSQLiteFile(const Options &options, QString &params)
{
    if (kl::KLDBGetDatabasetypeOfParams(params) != kl::kldbtSQLite)
        return QString();
    const QString file = kl::KLDBParamValue(params, QStringLiteral("Database"));
    if (file.isEmpty() || file == QLatin1String(":memory:"))
        return QString();
    const QFileInfo info(file);
    if (!info.exists()) {
        if (isCommand(options, "create"))
            params = kl::KLDBSetParamValue(params, QStringLiteral("OpenMode"), QStringLiteral("CreateUTF16"));
        else if (!options.sqlite.isEmpty())
            return QStringLiteral("no such database file: ") + file;
        return QString();
    }
    if (!kl::tools::MayBeSQLiteFile(info))
        return QStringLiteral("not an SQLite database: ") + file;
    return QString();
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
        complain(line);
    return ExitSqlError;
}

// Opens the connection; false after printing the failure.
bool openConnection(kl::TKLADConnection &connection)
{
    try {
        connection.Open();
    } catch (const std::exception &e) {
        complain(QStringLiteral("Fehler beim Verbinden zur Datenbank.\n") +
                 kl::KLDBConnectErrorText(messageOf(e), maskedParams(connection.Params())));
        return false;
    }
    return true;
}

int runSql(const Options &options, const QString &params)
{
    kl::TKLADConnection connection;
    connection.SetName(QStringLiteral("kldb"));
    connection.SetParams(params);
    // An admin tool only reads what it is asked: no scratch tables at connect.
    connection.SetCheckCreateRightsAfterConnect(false);
    if (!openConnection(connection))
        return ExitConnect;

    if (returnsRows(options.statement)) {
        std::unique_ptr<kl::TKLADQuery> query;
        try {
            query = kl::KLDBOpenSQL(options.statement, false, &connection, true);
        } catch (const kl::EDBEngineError &e) {
            return printErrorLines(kl::KLDBExecErrorLogLines(e.message(), e.sqlText()));
        } catch (const std::exception &e) {
            return printErrorLines(kl::KLDBExecErrorLogLines(messageOf(e), options.statement));
        }
        say(query->FieldNames().join(QLatin1Char('\t')));
        for (query->First(); !query->Eof(); query->Next()) {
            QStringList cells;
            for (int i = 0; i < query->FieldCount(); ++i)
                cells << cellText(query->Fields(i));
            say(cells.join(QLatin1Char('\t')));
        }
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
    say(QString::number(rows));
    return ExitOk;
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

// A database of a newer program keeps its level, and the administrator learns
// that this program did nothing to it.
void warnIfNewer(int level)
{
    if (level > kl::KLDBTargetPatchlevel())
        complain(QStringLiteral("kldb: warning: the database is at level %1, newer than this program (%2)")
                     .arg(level)
                     .arg(kl::KLDBTargetPatchlevel()));
}

// create, level and upgrade. Messages the routines would show go to standard
// error; the progress goes to standard output.
int runSchemaCommand(const Options &options, const QString &params)
{
    kl::TKLADConnection *main = kl::KLDBMainConnection();
    main->SetParams(params);
    // The driver runs its own rights test; none at connect.
    main->SetCheckCreateRightsAfterConnect(false);
    if (!openConnection(*main))
        return ExitConnect;
    const int level = readLevel(main);
    if (isCommand(options, "level")) {
        if (level < 0) {
            complain(QStringLiteral("kldb: the database has no readable table system (no patch level)"));
            return ExitSqlError;
        }
        say(QString::number(level));
        warnIfNewer(level);
        return ExitOk;
    }
    if (isCommand(options, "create") && level >= 0) {
        complain(QStringLiteral("kldb: the database already has a patch level (%1); use upgrade").arg(level));
        return ExitSqlError;
    }
    if (isCommand(options, "upgrade") && level < 0) {
        complain(QStringLiteral("kldb: the database has no readable table system; use create"));
        return ExitSqlError;
    }

    kl::KLInstallModelPatchHooks();
    kl::TKLHeadlessPatchProgress progress([](const QString &line) { say(line); });
    kl::TKLScopedPatchProgressSink sink(&progress);
    // After creating, the driver asks nothing; an upgrade from the tool is the
    // administrator's explicit wish, so it runs silently like the updater.
    const bool ok = kl::KLDBApplyPatchLevels(main, kl::KLPatchUnattended);
    // An upgrade ends with the corrections of the default holiday data, also
    // when the level had nothing left to do.
    if (const int added = kl::KLDBLastHolidayDataRepair(); ok && added > 0)
        out() << "Feiertagsdaten ergänzt: " << added << "\n";
    const int finalLevel = readLevel(main);
    say(QStringLiteral("Patchlevel %1").arg(finalLevel));
    if (!ok) {
        complain(QStringLiteral("kldb: %1 failed; patch level %2").arg(options.command).arg(finalLevel));
        return ExitSqlError;
    }
    warnIfNewer(finalLevel);
    return ExitOk;
}

// The password of a profile: the first line of standard input. An empty text
// and a problem in *problem when it cannot be stored.
QString readPassword(QString *problem)
{
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) {
        *problem = QStringLiteral("standard input cannot be read");
        return QString();
    }
    QString password = QString::fromUtf8(in.readLine());
    if (password.endsWith(QLatin1Char('\n')))
        password.chop(1);
    if (password.endsWith(QLatin1Char('\r')))
        password.chop(1);
    // The scrambler keeps eight bits of each character and counts up to 255.
    bool latin1 = true;
    for (QChar c : password)
        latin1 = latin1 && c.unicode() <= 0xFF;
    if (!latin1 || password.size() > 255 || password.contains(QLatin1Char('\r')))
        *problem = QStringLiteral("the password must be at most 255 characters of Latin-1 (ISO 8859-1) text");
    return password;
}

// Makes the INI readable and writable by its owner only (a new file is created
// so); an existing file keeps its owner bits. False with the cause in *problem.
bool makeIniPrivate(const QString &file, QString *problem)
{
    const QByteArray path = QFile::encodeName(file);
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) {
        if (errno != ENOENT || !QDir().mkpath(QFileInfo(file).absolutePath())) {
            *problem = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) {
            *problem = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        if (fd >= 0)
            ::close(fd);
        if (::stat(path.constData(), &st) != 0) {
            *problem = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
    }
    if ((st.st_mode & 077) != 0 && ::chmod(path.constData(), st.st_mode & 07700) != 0) {
        *problem = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

// profile: writes the connection profile as the connection dialog saves it.
int runProfile(const Options &options)
{
    QString password;
    if (options.passwordStdin) {
        QString problem;
        password = readPassword(&problem);
        if (!problem.isEmpty())
            return usage(problem);
    }
    const QString ini = kl::ResolveFileNameNoCase(QFileInfo(options.ini).absoluteFilePath());
    const int count = kl::KLDBGetProfileCount(ini);
    // Without a number the default profile is replaced (profile 0 in a new INI).
    int number = options.profile;
    if (number < 0)
        number = count > 0 ? kl::TIniFile(ini).ReadInteger(QStringLiteral("DBConfigSettings"), QStringLiteral("Default"), 0)
                           : 0;
    if (number > count) {
        return usage(count == 0 ? QStringLiteral("%1 has no profile yet: the first one is --profile 0").arg(ini)
                                : QStringLiteral("%1 has the profiles 0 to %2: the next new one is --profile %3")
                                      .arg(ini)
                                      .arg(count - 1)
                                      .arg(count));
    }

    QString params;
    switch (options.type->code) {
    case kl::kldbtSQLite: {
        QString file = QFileInfo(options.database).absoluteFilePath();
        params = kl::KLDBParamsSQLite(file, options.user, password, options.title, QString(), false);
        break;
    }
    case kl::kldbtPostgreSQL:
        params = kl::KLDBParamsPostgreSQL(options.server, options.database, options.user, password, options.port,
                                          options.title, QString(), true);
        break;
    case kl::kldbtMySQL:
        params = kl::KLDBParamsMySQL(options.server, options.database, options.user, password, options.port, true,
                                     false, true, options.title, QString(), QString(), false, true);
        break;
    default:
        params = kl::KLDBParamsFirebird(options.server, options.database, options.user, password, true,
                                        options.port, options.title, QString(), false, false);
        break;
    }

    // The password never lands in a file that others can read.
    QString problem;
    if (!makeIniPrivate(ini, &problem)) {
        complain(QStringLiteral("kldb: %1 cannot be made private: %2").arg(ini, problem));
        return ExitSqlError;
    }
    if (params.isEmpty() || !kl::KLDBWriteProfile(ini, params, number, options.makeDefault || count == 0, false,
                                                  false, options.title, QString())) {
        complain(QStringLiteral("kldb: profile %1 could not be written to %2").arg(number).arg(ini));
        return ExitSqlError;
    }
    if (!makeIniPrivate(ini, &problem)) {
        complain(QStringLiteral("kldb: %1 cannot be made private: %2").arg(ini, problem));
        return ExitSqlError;
    }
    say(QStringLiteral("profile %1 written to %2").arg(number).arg(ini));
    return ExitOk;
}

int run(const Options &options)
{
    if (isCommand(options, "profile"))
        return runProfile(options);
    QString params = connectionParams(options);
    if (params.isEmpty()) {
        complain(QStringLiteral("kldb: no connection parameters found"));
        return ExitConnect;
    }
    if (isCommand(options, "params")) {
        QString text = consoleText(maskedParams(params));
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        say(text);
        return ExitOk;
    }
    const QString problem = checkSQLiteFile(options, params);
    if (!problem.isEmpty()) {
        complain(QStringLiteral("kldb: ") + problem);
        return ExitSqlError;
    }
    if (isCommand(options, "sql"))
        return runSql(options, params);
    return runSchemaCommand(options, params);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Options options;
    const QString problem = parseArguments(app.arguments().mid(1), options);
    if (!problem.isEmpty())
        return usage(problem);

    kl::KLSetManualURLHook();
    kl::KLFuncsInitialize();
    kl::KLConfigInitialize();
    kl::KLFuncsDBCoreInitialize();
    int code = ExitOk;
    {
        // What the routines would show in a box goes to standard error.
        kl::ScopedNotifier notifier(std::make_shared<kl::HeadlessNotifier>([](const QString &line) { complain(line); }));
        code = run(options);
    }
    kl::KLFuncsDBCoreFinalize();
    kl::KLConfigFinalize();
    kl::KLFuncsFinalize();
    return code;
}
