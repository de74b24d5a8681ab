#pragma once
// Where a dialog asks the program's main window to open the management of a
// kind of categories (the catalog item dialog for its item categories, the
// client dialog for the client categories). What opens is the main window's
// business; it connects to the signal. The dialog re-reads its category list
// when its combo drops down, so nothing is waited for.

#include <QObject>

class QWidget;

namespace kl {

enum TKLCategoryManagerKind : int {
    klcmItemCategories = 0,   // the categories of the catalog items
    klcmClientCategories = 1, // the categories of the clients
};

class TKLCategoryManagerHost : public QObject {
    Q_OBJECT
Q_SIGNALS:
    // `dialog` is the asking dialog (the owner of what opens).
    void openCategoryManager(int kind, QWidget *dialog);
};
TKLCategoryManagerHost *KLCategoryManagerHost();

} // namespace kl
