// kl-viewhost's answers to what the dialogs ask of the main window.

#include "viewhost_mainwindow.h"

#include "kl_formplacement.h"
#include "kl_mainwindowrequests.h"
#include "kl_notifier.h"

#include <QTextStream>
#include <QWidget>

namespace kl::viewhost {

void ConnectViewhostMainWindowRequests()
{
    MainWindowRequests &requests = KLMainWindowRequests();
    // Connected once, however often the start runs (the tests start it again).
    static QMetaObject::Connection activityList;
    QObject::disconnect(activityList);
    // The activity list has no window of its own here; the user learns so
    // over the dialog that asked.
    activityList = QObject::connect(&requests, &MainWindowRequests::activityListRequested, &requests, [](QWidget *dialog) {
        ShowMessageOwner(dialog, QStringLiteral("Die Liste der Tätigkeiten hat in kl-viewhost kein Fenster."),
                         QStringLiteral("Tätigkeiten"), TMsgDlgType::mtInformation, QStringLiteral("icoInfo"));
    });
    // What a category management would open is the main window's; the host
    // only writes down who asked for which kind.
    static QMetaObject::Connection categories;
    QObject::disconnect(categories);
    categories = QObject::connect(&requests, &MainWindowRequests::openCategoryManager, &requests,
                                  [](int kind, QWidget *dialog) {
                                      QTextStream(stderr) << QStringLiteral("kl-viewhost: category management of kind ")
                                                          << kind << QStringLiteral(" asked by ")
                                                          << (dialog ? dialog->objectName() : QStringLiteral("-"))
                                                          << '\n';
                                  });
}

void InstallViewhostScreens()
{
    KLInstallQtScreen();
}

} // namespace kl::viewhost
