// kl-viewhost: the command line, the sign-in and the window of a view or dialog.

#include "viewhost_app.h"

#include "configuration.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_desktopinstall.h"
#include "kl_toolparams.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "klfuncscti.h"
#include "sysconfiguration.h"
#include "viewhost_mainwindow.h"
#include "viewhost_signin.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

namespace kl::viewhost {

namespace {

void complain(const QString &line)
{
    // The stream is a local, so its destructor flushes the line before the function returns.
    // Messages go to stderr, which leaves stdout to the text of --help and --list.
    QTextStream err(stderr);
    err << QStringLiteral("kl-viewhost: ") << line << '\n';
}

void say(const QString &text)
{
    QTextStream out(stdout);
    out << text;
}

// Saves the window as PNG; false (with a message) when it cannot be written.
bool saveWindow(QWidget &window, const QString &file)
{
    // grab() renders the widget itself and not the screen, so other windows lying over it do not
    // get into the picture.
    if (window.grab().save(file, "PNG"))
        return true;
    complain(QStringLiteral("cannot write the picture %1").arg(file));
    return false;
}

// The window with the popup over it, as one picture covering both.
bool saveWindowWithPopup(QWidget &window, QWidget &popup, const QString &file)
{
    // A popup is a window of its own and may reach beyond the view, so both rectangles are taken
    // in global coordinates. A window of 400x300 at (100,100) and a popup of 120x200 at (450,350)
    // unite to 470x450 at (100,100); the window is then drawn at (0,0) and the popup at (350,250).
    const QPoint origin = window.mapToGlobal(QPoint(0, 0));
    const QRect windowRect(origin, window.size());
    const QRect popupRect(popup.mapToGlobal(QPoint(0, 0)), popup.size());
    const QRect all = windowRect.united(popupRect);
    QImage picture(all.size(), QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, and the corners that neither window covers are not
    // painted below.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // The offset is not always zero: with the popup at x=80 and the window at x=100, the window is
    // drawn at x=20. The popup is drawn second so that it lies on top.
    painter.drawPixmap(windowRect.topLeft() - all.topLeft(), window.grab());
    painter.drawPixmap(popupRect.topLeft() - all.topLeft(), popup.grab());
    painter.end();
    if (picture.save(file, "PNG"))
        return true;
    complain(QStringLiteral("cannot write the picture %1").arg(file));
    return false;
}

// Takes the value that follows the option; false at the end of the list.
bool takeValue(const QStringList &args, int &i, QString &value)
{
    // Moves i onto the value, so that the caller's ++i goes on behind it: with {"--page", "2"} and
    // i at 0, value becomes "2" and i becomes 1. At the end of the list i and value stay
    // untouched.
    if (i + 1 >= args.size())
        return false;
    value = args[++i];
    return true;
}

// Shows the view; with a picture file it waits for the view's work, saves the
// window and ends, else it runs until the window is closed.
int runView(const TViewhostRegistry::View &entry, const TViewhostContext &context, const QString &screenshot,
            const QString &printPdf)
{
    // view owns the window and the callbacks, and the lambdas below capture it and the other
    // locals by reference. That holds because exec() runs inside this function, so the locals
    // outlive the loop.
    TViewhostView view = entry.create(context);
    if (!view.window) {
        complain(QStringLiteral("the view %1 could not be built").arg(entry.name));
        return ExitFailed;
    }
    // Whether a view prints or has a menu is known once it is built, so these two usage errors are
    // found here and not while the arguments are read.
    if (!printPdf.isEmpty() && !view.printPdf) {
        complain(QStringLiteral("the view %1 does not print").arg(entry.name));
        return ExitUsage;
    }
    if (context.menu && !view.openMenu) {
        complain(QStringLiteral("the view %1 has no context menu").arg(entry.name));
        return ExitUsage;
    }
    QWidget &window = *view.window;
    window.setWindowTitle(QStringLiteral("kl-viewhost: ") + entry.name);
    // A size asked for is used unchanged. Otherwise a size the view set itself is cut to the free
    // screen area, so 1400x1200 on 1920x1040 becomes 1400x1040; a view without WA_Resized keeps
    // the size Qt gives it.
    if (context.size.isValid()) {
        // the size asked for, also beyond the screen (for a picture of all of it)
        window.resize(context.size);
        window.setProperty("klPlacesItself", true);
    } else if (const QScreen *screen = QGuiApplication::primaryScreen();
             screen && window.testAttribute(Qt::WA_Resized))   // the view's own size, within the screen
        window.resize(window.size().boundedTo(screen->availableGeometry().size()));
    window.show();
    int code = ExitOk;
    bool done = false;
    QPointer<QWidget> menu;
    // Can be called more than once: the menu is opened when there is none yet, and done lets a
    // single capture be queued. Without a picture or PDF file it returns early and the loop goes
    // on until the window is closed.
    const auto ready = [&] {
        if (context.menu && !menu) {
            menu = view.openMenu();
            if (!menu) {
                complain(QStringLiteral("the view %1 opened no context menu").arg(entry.name));
                code = ExitFailed;
                QApplication::exit(code);
                return;
            }
        }
        if ((screenshot.isEmpty() && printPdf.isEmpty()) || done)
            return;
        // Set before the timer is queued, so that another call of ready in between does not queue
        // a second capture.
        done = true;
        if (!printPdf.isEmpty()) {
            // The print of the view as it was read, written without the dialogs.
            QTimer::singleShot(0, &window, [&] {
                QString error;
                const bool printed = view.printPdf(printPdf, &error);
                // A print that fails without a text is reported as having no rows.
                if (!printed)
                    complain(QStringLiteral("the view %1 printed nothing: %2")
                                 .arg(entry.name, error.isEmpty() ? QStringLiteral("no rows") : error));
                // The picture is tried after a successful print, so with both files asked for,
                // ExitOk means that both were written. A printed PDF with a picture that cannot be
                // saved still ends with ExitFailed.
                code = printed && (screenshot.isEmpty() || saveWindow(window, screenshot)) ? ExitOk : ExitFailed;
                QApplication::exit(code);
            });
            return;
        }
        // One more pass of the event loop lays out and paints what the work changed.
        QTimer::singleShot(0, &window, [&] {
            // menu is a QPointer: when the popup has been deleted by now, it is null and the
            // window is saved alone.
            const bool saved = menu ? saveWindowWithPopup(window, *menu, screenshot) : saveWindow(window, screenshot);
            code = saved ? ExitOk : ExitFailed;
            QApplication::exit(code);
        });
    };
    const auto fail = [&](const QString &message) {
        complain(QStringLiteral("the view %1 failed: %2").arg(entry.name, message));
        code = ExitFailed;
        QApplication::exit(code);
    };
    // Queued rather than called directly, because QApplication::exit() does nothing before exec()
    // runs. A view that called ready or fail at once would otherwise leave the loop running with
    // nobody to end it.
    if (view.start)
        QTimer::singleShot(0, &window, [&] { view.start(ready, fail); });
    else
        QTimer::singleShot(0, &window, ready);
    const int loop = QApplication::exec();
    // A failure noted in code wins over the result of the loop, so a loop that ended with 0 cannot
    // hide it.
    return code != ExitOk ? code : loop;
}

// Ends the event loop when the watched window is hidden.
class HiddenWatch : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Closing, accepting and rejecting a dialog all hide it, so this one event covers them.
        // The event is passed on, and the window handles it as usual.
        if (event->type() == QEvent::Hide)
            QApplication::exit(0);
        return QObject::eventFilter(watched, event);
    }
};

// Opens the dialog. With a picture file the first window the dialog shows is
// saved and closed; a modal dialog returns then, a window that stays open is
// waited for until it is closed.
int runDialog(const TViewhostRegistry::Dialog &entry, const TViewhostContext &context, const QString &screenshot)
{
    // Serves as the parent of the dialog and is not shown here.
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("kl-viewhost"));
    owner.resize(context.size.isValid() ? context.size : QSize(640, 480));
    // The windows that exist before the dialog opens, owner among them, are remembered, so that
    // the watcher does not take one of them for the dialog.
    QSet<QWidget *> before;
    for (QWidget *w : QApplication::topLevelWidgets())
        before.insert(w);
    int code = ExitOk;
    bool captured = false;
    QTimer watcher;
    // With interval 0 the timer fires on each pass of whichever event loop is running, also the
    // nested one of a modal dialog that keeps entry.open() from returning.
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (captured)
            return;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (before.contains(w) || !w->isVisible())
                continue;
            // a window that still loads (property "klBusy") is taken once it is done
            if (w->property("klBusy").toBool())
                continue;
            // Set and stopped before processEvents(), which could otherwise deliver another
            // timeout and enter this code a second time.
            captured = true;
            watcher.stop();
            // Lets pending layout and paint events run before the picture is taken.
            QApplication::processEvents();
            // --size applies to plain windows here; a QDialog keeps the size it has.
            if (context.size.isValid() && !qobject_cast<QDialog *>(w))
                w->resize(context.size);
            code = saveWindow(*w, screenshot) ? ExitOk : ExitFailed;
            // reject() ends the exec() of a modal dialog as a cancel, so that entry.open()
            // returns; other windows are closed.
            if (auto *dialog = qobject_cast<QDialog *>(w))
                dialog->reject();
            else
                w->close();
            // The exit is queued, so the window's closing is dealt with before the loop ends.
            QTimer::singleShot(0, [] { QApplication::exit(0); });
            return;
        }
    });
    // Must start before entry.open(), since a modal dialog returns from there after it has been
    // closed, too late for a picture.
    if (!screenshot.isEmpty())
        watcher.start();
    // Held in a QPointer because a window that deletes itself on closing may be gone at any of the
    // checks below. After a modal dialog the result is null or hidden, and the second loop is
    // skipped.
    QPointer<QWidget> open = entry.open(context, &owner);
    if (open && open->isVisible() && !captured) {
        // A window that stays: the loop ends when it is hidden, closed or freed (or captured).
        HiddenWatch watch;
        open->installEventFilter(&watch);
        QObject::connect(open.data(), &QObject::destroyed, [] { QApplication::exit(0); });
        QApplication::exec();
        // The window may have been freed while the loop ran; the filter is taken off when it is
        // still there.
        if (open)
            open->removeEventFilter(&watch);
    }
    watcher.stop();
    // A picture was asked for, but no new visible window was captured, so the run counts as failed
    // even though nothing else reported an error.
    if (!screenshot.isEmpty() && !captured) {
        complain(QStringLiteral("the dialog %1 showed no window").arg(entry.name));
        return ExitFailed;
    }
    return code;
}

int listError(const QString &kind, const QString &name, const QStringList &names)
{
    // The plural is made by the "s" after the second %1, so kind must be a word that takes one,
    // such as "view". The three texts are put in by one arg() call, so a % in the name given is
    // not taken for a placeholder.
    complain(QStringLiteral("unknown %1 \"%2\"; the %1s are: %3").arg(kind, name, names.join(QStringLiteral(", "))));
    return ExitUsage;
}

} // namespace

QDateTime ParseViewhostNow(const QString &text)
{
    // The whole text must match one of the formats, so "2026-03-17T12:00:30" with its seconds is
    // refused.
    for (const char *format : {"yyyy-MM-ddTHH:mm", "yyyy-MM-dd HH:mm"}) {
        const QDateTime moment = QDateTime::fromString(text, QLatin1String(format));
        if (moment.isValid())
            return moment;
    }
    return QDateTime();
}

QString OpenViewhostTelephony(const TViewhostOptions &options)
{
    if (options.telephonyScript.isEmpty())
        return QString();
    // The script is read here first, so that a fault is told on the console
    // and not in a message box of the line.
    QFile file(options.telephonyScript);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read the telephony script %1").arg(options.telephonyScript);
    // The events are read for the check alone and dropped; the line is given the path of the file,
    // not these events.
    QList<TelephonyScriptEvent> events;
    int line = 0;
    QString error;
    if (!ParseTelephonyScript(QString::fromUtf8(file.readAll()), events, line, error))
        return QStringLiteral("telephony script %1: %2").arg(options.telephonyScript, error);
    // A missing system configuration is passed over, while missing user settings are an error
    // below, as the name of the line is kept there.
    if (TSysConfiguration *sys = KLSysConfiguration())
        sys->ModuleActiveCTI = true;
    KLSetCurrentUserHasCTI(true);
    TConfiguration *settings = KLConfiguration();
    if (!settings)
        return QStringLiteral("no user settings to put the telephone line in");
    // The absolute path keeps the name valid whatever the working directory is: calls.txt in
    // /home/demo is entered as the prefix and /home/demo/calls.txt.
    settings->CTI_Line = ScriptedLine::devicePrefix() + QFileInfo(options.telephonyScript).absoluteFilePath();
    if (!InitCTI(nullptr, nullptr, settings->CTI_Line))
        return QStringLiteral("the telephone line %1 did not open").arg(settings->CTI_Line);
    return QString();
}

std::unique_ptr<ScopedClock> PinViewhostClock(const TViewhostOptions &options)
{
    // An invalid moment means that --now was not given; the null result leaves the clock as it is.
    if (!options.now.isValid())
        return nullptr;
    return std::make_unique<ScopedClock>(std::make_shared<FixedClock>(options.now));
}

QSize ParseViewhostSize(const QString &text)
{
    // At most five digits a side keep toInt() far from overflowing. The pattern lets "0x500" and
    // "12000x500" through, and the range check below refuses them.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return QSize();
    const int w = m.captured(1).toInt();
    const int h = m.captured(2).toInt();
    if (w < 1 || h < 1 || w > 10000 || h > 10000)
        return QSize();
    return QSize(w, h);
}

// Works in two steps: the loop takes the arguments one by one, then the checks after it judge the
// combination, so the order of the options does not matter. It returns at the first fault, with
// options partly filled. A repeated option with a value keeps the last one.
QString ParseViewhostArguments(const QStringList &args, TViewhostOptions &options)
{
    for (int i = 0; i < args.size(); ++i) {
        // Refers to the option's own entry in the list, so it still names the option after
        // takeValue() has moved i on to the value.
        const QString &a = args[i];
        if (a == QLatin1String("--list")) {
            options.list = true;
            continue;
        }
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            options.help = true;
            continue;
        }
        if (a == QLatin1String("--menu")) {
            options.menu = true;
            continue;
        }
        // --file FILE: a file a dialog opens (the task import: a calendar file).
        if (a == QLatin1String("--telephony-script")) {
            // An empty file name is refused here because OpenViewhostTelephony takes it as no
            // script named.
            if (!takeValue(args, i, options.telephonyScript) || options.telephonyScript.isEmpty())
                return QStringLiteral("--telephony-script needs a file");
            continue;
        }
        if (a == QLatin1String("--file")) {
            if (!takeValue(args, i, options.file))
                return QStringLiteral("--file needs a value");
            continue;
        }
        QString value;
        // A new option with a value needs an entry here and a branch in the chain below; without
        // the branch its value would be read as a --size. The list is checked before a value is
        // taken, so an unknown name is reported as unknown even at the end of the line.
        static const QStringList valued = {QStringLiteral("--sqlite"), QStringLiteral("--ini"), QStringLiteral("--profile"),
                                           QStringLiteral("--user"),   QStringLiteral("--view"), QStringLiteral("--dialog"),
                                           QStringLiteral("--key"),    QStringLiteral("--size"), QStringLiteral("--screenshot"),
                                           QStringLiteral("--month"),  QStringLiteral("--print-pdf"),
                                           QStringLiteral("--page"),   QStringLiteral("--now")};
        if (!valued.contains(a))
            return QStringLiteral("unknown argument %1").arg(a);
        if (!takeValue(args, i, value))
            return QStringLiteral("%1 needs a value").arg(a);
        if (a == QLatin1String("--sqlite"))
            options.sqlite = value;
        else if (a == QLatin1String("--ini"))
            options.ini = value;
        else if (a == QLatin1String("--user"))
            options.user = value;
        else if (a == QLatin1String("--view"))
            options.view = value;
        else if (a == QLatin1String("--dialog"))
            options.dialog = value;
        else if (a == QLatin1String("--screenshot"))
            options.screenshot = value;
        else if (a == QLatin1String("--print-pdf"))
            options.printPdf = value;
        else if (a == QLatin1String("--profile")) {
            // Negative numbers are refused because -1 stands for a profile that was not given.
            bool ok = false;
            options.profile = value.toInt(&ok);
            if (!ok || options.profile < 0)
                return QStringLiteral("--profile needs a number from 0");
        } else if (a == QLatin1String("--key")) {
            if (!KLIsGuidKeyText(value))
                return QStringLiteral("--key needs a GUID key such as {A689D2EC-0CAE-4FA9-8975-FF5AE16184F3}, not \"%1\"")
                    .arg(value);
            options.key = value;
        } else if (a == QLatin1String("--month")) {
            // The text is completed to the first day of the month: "2026-02" becomes 2026-02-01.
            // "2026-13" has the right length but gives no valid date.
            const QDate first = QDate::fromString(value + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
            if (value.size() != 7 || !first.isValid())
                return QStringLiteral("--month needs YYYY-MM such as 2026-02, not \"%1\"").arg(value);
            options.year = first.year();
            options.month = first.month();
        } else if (a == QLatin1String("--now")) {
            options.now = ParseViewhostNow(value);
            if (!options.now.isValid())
                return QStringLiteral("--now needs YYYY-MM-DDTHH:MM such as 2026-03-17T12:00, not \"%1\"").arg(value);
        } else if (a == QLatin1String("--page")) {
            // toInt() yields 0 for text that is no number, so ok is needed to tell "abc" from page
            // 0. The default of -1 stays when the option is absent.
            bool ok = false;
            options.page = value.toInt(&ok);
            if (!ok || options.page < 0 || options.page > 99)
                return QStringLiteral("--page needs a page number from 0, not \"%1\"").arg(value);
        } else {
            options.size = ParseViewhostSize(value);
            if (!options.size.isValid())
                return QStringLiteral("--size needs WIDTHxHEIGHT in pixels, such as 900x500, not \"%1\"").arg(value);
        }
    }
    // Help and list need no database and no view, so the combination checks are skipped; a
    // malformed argument has already been refused above.
    if (options.help || options.list)
        return QString();
    // Equal answers mean that both are given or neither is; exactly one given makes them differ
    // and passes. The test for view and dialog below works the same way.
    if (options.sqlite.isEmpty() == options.ini.isEmpty())
        return QStringLiteral("name either --sqlite PATH or --ini FILE");
    if (!options.sqlite.isEmpty() && options.profile >= 0)
        return QStringLiteral("--profile goes with --ini");
    if (options.view.isEmpty() == options.dialog.isEmpty())
        return QStringLiteral("name either --view NAME or --dialog NAME (--list shows them)");
    // runDialog has no way to print or to open a menu, so these options are refused with --dialog.
    if (!options.printPdf.isEmpty() && options.view.isEmpty())
        return QStringLiteral("--print-pdf goes with --view");
    if (options.menu && options.view.isEmpty())
        return QStringLiteral("--menu goes with --view");
    if (options.menu && !options.printPdf.isEmpty())
        return QStringLiteral("--menu does not go with --print-pdf");
    return QString();
}

QString ViewhostUsage()
{
    // Written by hand: a new option, or a change to ExitCode, has to be entered here too.
    return QStringLiteral(
        "usage:\n"
        "  kl-viewhost (--sqlite PATH | --ini FILE [--profile N]) [--user LOGIN]\n"
        "              (--view NAME | --dialog NAME) [--key GUID] [--month YYYY-MM] [--size WxH]\n"
        "              [--page N] [--now YYYY-MM-DDTHH:MM] [--screenshot FILE] [--print-pdf FILE]\n"
        "              [--menu]\n"
        "              [--file FILE] [--telephony-script FILE]\n"
        "  kl-viewhost --list\n"
        "Opens one view or dialog of the desktop against the database, for trying it\n"
        "or for a picture of it. The user LOGIN (default: the built-in administrator\n"
        "KLADMIN) is signed in WITHOUT a password, but only on an SQLite file or a\n"
        "server at a loopback address (localhost, 127.0.0.0/8, ::1); on any other\n"
        "server the password is asked and checked. --key selects the row with that\n"
        "key after the read (views); --month names the period of views that show one;\n"
        "--page the page a dialog with pages opens on; --now stops the clock at that\n"
        "local moment for the whole run (a demo's running entries and \"today\");\n"
        "--size sizes the window. With\n"
        "--screenshot the host waits until the view has read its rows, saves the\n"
        "window as PNG and ends. With --print-pdf a view that prints (the work-time\n"
        "lists, the project items) writes its print of the rows read as a PDF file,\n"
        "without the report options and print dialogs, and ends. Settings changed in\n"
        "a view last for the run only. With --menu a view with a context menu opens\n"
        "it over its focused row once it has read its rows; the picture shows the\n"
        "menu too.\n"
        "--file names a file a dialog opens (task-import: the calendar file, of which\n"
        "the dialog works on a copy).\n"
        "--telephony-script plays the script FILE as the signed-in user's telephone\n"
        "line (\"CTI_Line\" scripted:FILE, telephony on, for the run only; one call\n"
        "event a line: \"t=MS EVENT ID in|out REMOTE CALLED\", MS after the start,\n"
        "with --now only the events at t=0).\n"
        "--list prints the views and dialogs.\n"
        "exit codes: 0 done, 1 failed, 2 wrong arguments or unknown name, 3 no\n"
        "connection, 4 sign-in refused.\n");
}

bool AnswerWithoutWindow(const TViewhostOptions &options, const TViewhostRegistry &registry, int &code)
{
    // The order decides: help comes before the list, and both before the names, so --help answers
    // even beside an unknown view. When the result is false, code is ExitOk and the caller goes on
    // to RunViewhost.
    code = ExitOk;
    if (options.help) {
        say(ViewhostUsage());
        return true;
    }
    if (options.list) {
        say(registry.listText());
        return true;
    }
    if (!options.view.isEmpty() && !registry.view(options.view)) {
        code = listError(QStringLiteral("view"), options.view, registry.viewNames());
        return true;
    }
    if (!options.dialog.isEmpty() && !registry.dialog(options.dialog)) {
        code = listError(QStringLiteral("dialog"), options.dialog, registry.dialogNames());
        return true;
    }
    return false;
}

int RunViewhost(const TViewhostOptions &options, const TViewhostRegistry &registry)
{
    const TViewhostRegistry::View *view = options.view.isEmpty() ? nullptr : registry.view(options.view);
    const TViewhostRegistry::Dialog *dialog = options.dialog.isEmpty() ? nullptr : registry.dialog(options.dialog);
    // Reached with an unknown name when AnswerWithoutWindow was not asked first; nothing is
    // printed here.
    if (!view && !dialog)
        return ExitUsage;
    // SQLite by default creates a database file that does not exist, so a mistyped path is stopped
    // before any connection is opened.
    if (!options.sqlite.isEmpty() && !QFileInfo(options.sqlite).isFile()) {
        complain(QStringLiteral("no such database file: ") + options.sqlite);
        return ExitConnect;
    }
    if (!options.sqlite.isEmpty() && !tools::MayBeSQLiteFile(QFileInfo(options.sqlite))) {
        complain(QStringLiteral("not an SQLite database: ") + options.sqlite);
        return ExitConnect;
    }
    const QString params =
        tools::ToolConnectionParams(options.sqlite, options.ini, options.profile, QStringLiteral("kl-viewhost"));
    if (params.isEmpty()) {
        complain(QStringLiteral("no connection parameters found"));
        return ExitConnect;
    }
    // every "now" of the run (the running entries, today's period) from the pinned moment
    const std::unique_ptr<ScopedClock> pinned = PinViewhostClock(options);

    // The desktop as every program has it: the process-wide objects and every slot filled.
    TKLDesktopProgram program;
    // The forms on the screens of the display: placed, centred and clipped there.
    InstallViewhostScreens();
    // What the dialogs ask of the main window (the activity list) the host answers itself.
    ConnectViewhostMainWindowRequests();
    int code = ExitOk;
    {
        TKLADConnection *main = KLDBMainConnection();
        QString message;
        const SignInResult signIn = OpenAndSignIn(main, params, options.user, &message);
        if (signIn != SignInResult::SignedIn) {
            complain(message);
            // A database error counts as no connection (3), any other result short of SignedIn as
            // a refused sign-in (4).
            code = signIn == SignInResult::DatabaseError ? ExitConnect : ExitSignIn;
        } else {
            program.StartSession(main);
            // The braces fill the first members by position, so their order in TViewhostContext
            // matters; the rest are set by name.
            TViewhostContext context{options.key, options.size, options.year, options.month};
            context.page = options.page;
            context.menu = options.menu;
            context.file = options.file;
            // Comes after the sign-in because it changes the settings of the signed-in user, and
            // before the window, so a faulty script opens none.
            if (const QString problem = OpenViewhostTelephony(options); !problem.isEmpty()) {
                complain(problem);
                code = ExitUsage;
            } else {
                code = view ? runView(*view, context, options.screenshot, options.printPdf)
                            : runDialog(*dialog, context, options.screenshot);
            }
            // Runs whether or not a telephone line was opened, and before the session ends.
            KLClearCTIState();
            program.EndSession();
        }
        // Closes the connection after a refused sign-in too.
        main->Close();
    }
    // Locals go in reverse order, so program is destroyed before pinned and the pinned clock
    // outlasts the desktop objects.
    return code;
}

} // namespace kl::viewhost
