// The requests of the dialogs to the desktop's main window.

#include "kl_mainwindowrequests.h"

#include <QMetaMethod>

namespace kl {

void MainWindowRequests::RequestActivityList(QWidget *dialog)
{
    Q_EMIT activityListRequested(dialog);
}

bool MainWindowRequests::AnswersActivityList() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&MainWindowRequests::activityListRequested));
}

void MainWindowRequests::RequestItemCategories(QWidget *dialog)
{
    Q_EMIT itemCategoriesRequested(dialog);
}

bool MainWindowRequests::AnswersItemCategories() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&MainWindowRequests::itemCategoriesRequested));
}

MainWindowRequests &KLMainWindowRequests()
{
    static MainWindowRequests requests;
    return requests;
}

} // namespace kl
