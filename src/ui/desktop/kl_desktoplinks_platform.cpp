// What the desktop hands to the platform: written files to the user's
// programs, the choice of a folder, the start-up values of the screen and
// the keyboard, and the forms of the input dialogs.

#include "kl_desktoplinks.h"

#include "dbparams.h"
#include "fileutil.h"
#include "invoicecommands.h"
#include "kl_controlstate.h"
#include "kl_formstyle.h"
#include "kl_formtranslation.h"
#include "kl_inputdialogs.h"
#include "klfuncs_startup.h"
#include "klupdate.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>

namespace kl {

void KLInstallDesktopPlatformLinks()
{
    // a written invoice file (PDF, XRechnung) opens with the user's program
    KLInvoiceFileOpenerHook().set([](const QString &fileName) { ShellOpenTarget(fileName); });
    // the folder of the installed suite, when the update cannot find it
    KLBrowseForFolderHook().set([](const QString &title, const QString &startFolder) {
        return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, startFolder);
    });
    // every input form is styled and speaks the business terms before it shows
    KLPrepareInputFormHook().set([](QWidget *form) {
        ApplyFormStyle(form);
        KLTranslateFormBusinessTerms(form);
    });
    // the start-up values the screen and the regional settings give
    TKLStartupHooks &startup = KLStartupHooks();
    startup.localeTimeFormat = &KLDefaultLocaleTimeFormat;
    startup.workAreaHeight = [] {
        const QScreen *screen = QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry().height() : 0;
    };
    // the start-up path's keyboard and the end of the program
    TKLDBConnectionParamsHooks hooks = KLDBConnectionParamsHooks();
    hooks.isCtrlOnlyDown = [] { return CurrentDesktopHost()->isCtrlOnlyDown(); };
    hooks.terminateApplication = [] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); };
    KLDBSetConnectionParamsHooks(hooks);
}

} // namespace kl
