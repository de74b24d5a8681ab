// The requests of the dialogs to the desktop's main window.

#include "kl_mainwindowrequests.h"

#include <QMetaMethod>

namespace kl {

void MainWindowRequests::RequestActivityList(QWidget *dialog)
{
    // With no receiver connected the emit does nothing and reports nothing back.
    Q_EMIT activityListRequested(dialog);
}

bool MainWindowRequests::AnswersActivityList() const
{
    // Looks at the connections at the time of the call, so the answer changes as receivers come
    // and go.
    return isSignalConnected(QMetaMethod::fromSignal(&MainWindowRequests::activityListRequested));
}

void MainWindowRequests::RequestCategoryManager(int kind, QWidget *dialog)
{
    Q_EMIT openCategoryManager(kind, dialog);
}

bool MainWindowRequests::AnswersCategoryManager() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&MainWindowRequests::openCategoryManager));
}

MainWindowRequests &KLMainWindowRequests()
{
    // Built on the first call; asking and answering sides must both use this object to meet.
    static MainWindowRequests requests;
    return requests;
}

} // namespace kl
