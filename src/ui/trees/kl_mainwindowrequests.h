#pragma once
// What a dialog asks of the desktop's main window: the main window (or the
// program standing in for it) connects to these signals and answers them in
// its own way; a dialog only asks. A dialog's button for a request stays
// hidden while nobody listens.

#include <QObject>

class QWidget;

namespace kl {

class MainWindowRequests : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Asks for the list of activities on behalf of the dialog.
    void RequestActivityList(QWidget *dialog);
    // Whether a main window answers the request for the activity list.
    bool AnswersActivityList() const;
    // Asks for the management of the item categories on behalf of the dialog.
    void RequestItemCategories(QWidget *dialog);
    bool AnswersItemCategories() const;

Q_SIGNALS:
    // The dialog that wants the activity list (its owner for the list window).
    void activityListRequested(QWidget *dialog);
    // The dialog that wants the item categories managed.
    void itemCategoriesRequested(QWidget *dialog);
};

// The process-wide requests object of the desktop program.
MainWindowRequests &KLMainWindowRequests();

} // namespace kl
