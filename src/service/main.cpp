// klcardreaderservice: the card-reader service, run in the foreground (by
// systemd as a Type=notify unit, or by hand), or installed and uninstalled.

#include "cardreader.h"
#include "cardreaderservice.h"
#include "fileutil.h"
#include "kladconnection.h"
#include "klfuncs_startup.h"
#include "kl_servicehost.h"
#include "smallservices.h"
#include "sysconfiguration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

// The numbers are also listed in kUsage, so a changed value has to be changed in that text too.
enum ExitCode { ExitOk = 0, ExitFailed = 1, ExitUsage = 2 };

const char kUsage[] =
    "usage:\n"
    "  klcardreaderservice [-name NAME] [-configdir DIR]\n"
    "  klcardreaderservice -install [-name NAME] [-root DIR]\n"
    "  klcardreaderservice -uninstall [-name NAME] [-root DIR]\n"
    "Without -install or -uninstall the service runs in the foreground until\n"
    "SIGTERM or SIGINT (Ctrl-C) stops it; SIGUSR1 pauses it (the terminals are\n"
    "switched off), SIGUSR2 continues. Its log goes to the log file and to the\n"
    "console; under systemd it reports READY=1 once the terminal manager is on.\n"
    "  -name NAME      service name (also /name NAME, -name=NAME, -name:NAME);\n"
    "                  default: [general] Servicename of the program INI, else\n"
    "                  KLCardreaderService. Each name has its own status block.\n"
    "  -configdir DIR  folder of \"klcardreader.ini\" (default: the program's folder)\n"
    "  -install        registers the service (registry values, event-log source),\n"
    "                  makes the system account and group vantrel when missing,\n"
    "                  gives \"klcardreader.ini\" to it (mode 0600) and writes the unit\n"
    "                  /etc/systemd/system/NAME.service (Type=notify, ExecStart=<program>\n"
    "                  -name NAME, Restart=on-failure, User=vantrel, sandboxed)\n"
    "  -uninstall      removes the unit, the registration and the event-log source\n"
    "                  (the account stays)\n"
    "  -root DIR       -install and -uninstall write below DIR instead of /; the\n"
    "                  account is neither made nor given the INI (the output says so)\n"
    "A second copy under a name that runs already refuses to start (exit code 1).\n"
    "Exit codes: 0 stopped or (un)installed, 1 start or (un)install failed, 2 usage.\n";

// Returns the exit code so that main can report and leave in one statement. Without a problem text
// only the usage is printed, here to stderr; the help switch prints the same text to stdout and
// ends with 0.
int usage(const QString &problem = QString())
{
    if (!problem.isEmpty())
        std::fprintf(stderr, "klcardreaderservice: %s\n", problem.toLocal8Bit().constData());
    std::fputs(kUsage, stderr);
    std::fflush(stderr);
    return ExitUsage;
}

// An empty root or configDir means the switch was not given. main replaces root with its absolute
// path before the service sees it.
struct Options {
    bool install = false;
    bool uninstall = false;
    bool help = false;
    QString root;
    QString configDir;
};

// An absolute path also passes this test because of its '/', which is why folderValue looks only
// for '-' in the parameter that follows.
bool isSwitchChar(QChar c)
{
    return c == QLatin1Char('-') || c == QLatin1Char('/');
}

// The value of a folder switch at args[i] with the switch's length `len`:
// appended ("-root=DIR", "-root:DIR") or the next parameter, which may be an
// absolute path (so a leading '/' does not make it a switch here).
QString folderValue(const QStringList &args, qsizetype &i, qsizetype len, QString &error)
{
    // Example: "-root=/tmp/x" with len 4 gives the body "root=/tmp/x"; the '=' at index 4 is
    // skipped and "/tmp/x" is returned. Without a separator, "-rootDIR" gives "DIR".
    const QString body = args[i].mid(1);
    if (body.size() > len) {
        qsizetype offset = len;
        if (body.at(offset) == QLatin1Char('=') || body.at(offset) == QLatin1Char(':'))
            ++offset;
        return body.mid(offset);
    }
    // A folder whose name starts with '-' is refused as a separate parameter, but "-root=-x" or
    // "-root ./-x" works.
    if (i + 1 >= args.size() || args[i + 1].isEmpty() || args[i + 1].front() == QLatin1Char('-')) {
        error = QStringLiteral("%1 needs a folder").arg(args[i]);
        return QString();
    }
    // Moves the caller's index as well, so the loop in parseArguments does not examine the folder
    // as a switch.
    return args[++i];
}

// Checks every parameter; the service name itself is taken by the service
// object from the same command line. An empty result means success.
QString parseArguments(const QStringList &args, Options &options)
{
    // The exact switches are compared first, then the prefixes that may carry an appended value.
    // The index can move inside the body when a switch uses up the next parameter.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a.isEmpty() || !isSwitchChar(a.front()))
            return QStringLiteral("unexpected argument \"%1\"").arg(a);
        const QString body = a.mid(1);
        auto is = [&](const char *name) { return body.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
        auto starts = [&](const char *name) { return body.startsWith(QLatin1String(name), Qt::CaseInsensitive); };
        QString error;
        if (is("install")) {
            options.install = true;
        } else if (is("uninstall")) {
            options.uninstall = true;
        } else if (is("help") || is("h") || is("?")) {
            options.help = true;
        } else if (starts("name")) {
            // Same forms as the switch search: appended, or the next parameter unless it is a switch.
            if (body.size() == 4 && i + 1 < args.size() && !args[i + 1].isEmpty() && !isSwitchChar(args[i + 1].front()))
                ++i;
        } else if (starts("root")) {
            // The 4 here and the 9 below are the lengths of "root" and "configdir"; they must
            // match the prefix just tested, or the value is cut at the wrong place.
            options.root = folderValue(args, i, 4, error);
        } else if (starts("configdir")) {
            options.configDir = folderValue(args, i, 9, error);
        } else {
            return QStringLiteral("unknown switch \"%1\"").arg(a);
        }
        if (!error.isEmpty())
            return error;
    }
    // Combinations are checked after the loop, so the order of the switches on the command line
    // does not matter.
    if (options.install && options.uninstall)
        return QStringLiteral("-install and -uninstall exclude each other");
    if (!options.root.isEmpty() && !options.install && !options.uninstall)
        return QStringLiteral("-root goes with -install or -uninstall");
    if (!options.configDir.isEmpty() && !QFileInfo(options.configDir).isDir())
        return QStringLiteral("-configdir: \"%1\" is not a folder").arg(options.configDir);
    return QString();
}

// The flush keeps lines in order when stdout is redirected to a file or pipe, where it is
// buffered, while other messages go to stderr.
void printLine(FILE *stream, const QString &text)
{
    std::fprintf(stream, "klcardreaderservice: %s\n", text.toLocal8Bit().constData());
    std::fflush(stream);
}

// Expects one of install and uninstall to be set: whatever is not an install is carried out as an
// uninstall.
int installOrUninstall(kl::TKLCardreaderService &service, const Options &options)
{
    // Has to come before Install or Uninstall, which write below this root.
    if (!options.root.isEmpty())
        service.SetInstallRoot(options.root);
    QString error;
    if (options.install) {
        if (!service.Install(&error)) {
            printLine(stderr, error);
            return ExitFailed;
        }
        for (const QString &note : service.InstallNotes())
            printLine(stdout, note);
        printLine(stdout, QStringLiteral("service \"%1\" installed: %2").arg(service.Name(), service.UnitFilePath()));
        // With another root the unit lies outside the running system, so the systemctl hint would
        // not apply.
        if (options.root.isEmpty())
            printLine(stdout, QStringLiteral("start it with: systemctl daemon-reload && systemctl enable --now %1")
                                  .arg(service.Name()));
        return ExitOk;
    }
    if (!service.Uninstall(&error)) {
        printLine(stderr, error);
        return ExitFailed;
    }
    printLine(stdout, QStringLiteral("service \"%1\" uninstalled").arg(service.Name()));
    return ExitOk;
}

} // namespace

// Parameters are checked before anything is initialised, so a usage error or the help text returns
// early with nothing to undo. After that, every path runs through the finalisers at the end.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Options options;
    const QString problem = parseArguments(app.arguments().mid(1), options);
    if (!problem.isEmpty())
        return usage(problem);
    if (options.help) {
        std::fputs(kUsage, stdout);
        return ExitOk;
    }
    if (!options.root.isEmpty()) {
        // A relative root is fixed against the current folder: "stage" given in /tmp becomes
        // "/tmp/stage". The variable is set before the initialisers and the service object, so
        // whatever they read from it already has the new value.
        options.root = QDir(options.root).absolutePath();
        // Everything in this process that reads the machine hive reads the one below the root.
        qputenv("VANTREL_MACHINE_REGISTRY",
                QFile::encodeName(options.root + QStringLiteral("/etc/vantrel/registry-machine.ini")));
    }

    kl::KLSetManualURLHook();
    kl::KLFuncsInitialize();
    kl::KLConfigInitialize();
    kl::KLFuncsDBCoreInitialize();
    // In the foreground the log is also shown on the console.
    const kl::TDebugOutSink previousSink = kl::SetDebugOutSink([](const QString &line) {
        // The log goes to stderr, which leaves stdout to the messages of a successful install or
        // uninstall.
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        std::fflush(stderr);
    });
    if (!options.configDir.isEmpty())
        kl::KLCardreaderSetConfigDir(QDir(options.configDir).absolutePath());

    int code = ExitOk;
    {
        // The inner block destroys the service before the finalisers below run, and before the
        // console sink is taken away, so lines logged by its destructor still reach the console.
        kl::TKLCardreaderService service;
        // parseArguments steps over the name without judging it, so this is where a bad name is
        // turned into a usage error, before any install or run.
        if (!kl::TKLService::IsValidServiceName(service.Name())) {
            code = usage(QStringLiteral("invalid service name \"%1\": use 1 to 200 letters, digits, '_', '.', ':' or '-'")
                             .arg(service.Name()));
        } else if (options.install || options.uninstall) {
            code = installOrUninstall(service, options);
        } else {
            code = service.Run();
        }
    }

    // The shutdown mirrors the start: the sink is restored first, then the three finalisers run in
    // the reverse order of their initialisers.
    kl::SetDebugOutSink(previousSink);
    kl::KLFuncsDBCoreFinalize();
    kl::KLConfigFinalize();
    kl::KLFuncsFinalize();
    return code;
}
