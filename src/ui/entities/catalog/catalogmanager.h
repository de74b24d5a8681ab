#pragma once
// The catalog manager ("Leistungsvorlagen"): one modeless window per program
// in which the catalog is searched, kept and printed, with the catalog items
// list, its toolbar and the search row (text, client and project, the last
// two the context of the print; they do not narrow the list).

#include "kl_baseforms.h"

class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QToolBar;

namespace kl {

class TKLPickClient;
class TKLPickProject;
class TqvKLTreeCatalogItems;

class TfrmCatalogItemManager : public TfrmKLBaseDialog {
    Q_OBJECT
public:
    explicit TfrmCatalogItemManager(QWidget *owner);
    ~TfrmCatalogItemManager() override;

    QToolBar *tbCatalogItems = nullptr;
    QGroupBox *gbSearch = nullptr;
    QLineEdit *edFilterText = nullptr;
    TKLPickClient *cbClient = nullptr;
    TKLPickProject *cbProject = nullptr;
    TqvKLTreeCatalogItems *vtvCatalogitems = nullptr;

    // The search text, client and project into the list, then its read.
    bool ReadTree();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void Displaystatus() override;

private:
    QHBoxLayout *m_searchRow = nullptr;
    bool m_shownOnce = false;
};

// The open manager window, or nullptr.
TfrmCatalogItemManager *KLCatalogItemManager();
// Brings the application to the front, creates the manager when none is
// open and shows it without waiting; a second call shows the same window.
bool ShowCatalogItemManager(QWidget *callingForm);

} // namespace kl
