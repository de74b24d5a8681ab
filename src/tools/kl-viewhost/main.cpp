// kl-viewhost: opens a named view or dialog of the desktop against a database
// (test tooling; see ViewhostUsage).
#include "kl_desktopapplication.h"
#include "kl_formatsettings.h"
#include "viewhost_app.h"

#include <QApplication>
#include <QFont>
#include <QStringList>
#include <QStyle>
#include <QStyleFactory>
#include <QTextStream>

int main(int argc, char **argv)
{
    // The arguments, the list and unknown names are answered before the
    // application object exists, so they need no display.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    kl::viewhost::TViewhostOptions options;
    const QString problem = kl::viewhost::ParseViewhostArguments(args, options);
    if (!problem.isEmpty()) {
        QTextStream err(stderr);
        err << "kl-viewhost: " << problem << '\n' << kl::viewhost::ViewhostUsage();
        return kl::viewhost::ExitUsage;
    }
    kl::viewhost::TViewhostRegistry registry;
    kl::viewhost::RegisterViewhostEntries(registry);
    if (int code = 0; kl::viewhost::AnswerWithoutWindow(options, registry, code))
        return code;

    kl::TKLDesktopApplication app(argc, argv);   // no exception crosses the event loop
    // The same look on every machine: Fusion with its own palette and DejaVu Sans.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    kl::SetFormatSettings(kl::TFormatSettings::German());
    return kl::viewhost::RunViewhost(options, registry);
}
