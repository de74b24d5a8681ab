#pragma once
// What a dialog asks of the desktop's main window: the main window (or the
// program standing in for it) connects to these signals and answers them in
// its own way; a dialog only asks. A dialog's button for a request stays
// hidden while nobody listens.

#include <QObject>

class QWidget;

namespace kl {

// The kinds of categories whose management a dialog may ask for.
enum TKLCategoryManagerKind : int {
    klcmItemCategories = 0,   // the categories of the catalog and project items
    klcmClientCategories = 1, // the categories of the clients
    klcmNoteCategories = 2,   // the categories of the notes
};

class MainWindowRequests : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Asks for the list of activities on behalf of the dialog.
    void RequestActivityList(QWidget *dialog);
    // Whether a main window answers the request for the activity list.
    bool AnswersActivityList() const;
    // Asks for the management of a kind of categories on behalf of the
    // dialog; the dialog re-reads its category list when its combo drops
    // down, so it waits for nothing.
    void RequestCategoryManager(int kind, QWidget *dialog);
    // Whether a main window answers the request for a category management.
    bool AnswersCategoryManager() const;

Q_SIGNALS:
    // The dialog that wants the activity list (its owner for the list window).
    void activityListRequested(QWidget *dialog);
    // The dialog that wants the categories of `kind` (TKLCategoryManagerKind)
    // managed; it is the owner of what opens.
    void openCategoryManager(int kind, QWidget *dialog);
};

// The process-wide requests object of the desktop program.
MainWindowRequests &KLMainWindowRequests();

} // namespace kl
