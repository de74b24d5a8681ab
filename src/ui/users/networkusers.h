#pragma once
// The network user selection: the accounts of the directory, to take an
// employee's login name from (one account) or to add several employees at
// once (accounts with their full names).

#include "directoryusers.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

class QGroupBox;
class QMenu;
class QPushButton;
class QTimer;
class QTreeWidgetItem;
class QWidget;

namespace kl {

class TKLSearchEdit;
class TqvListView;

// The dialog: the accounts of the directory (filtered by the search text) as
// a numbered list, with check boxes for the multiple selection. The accounts
// are read 100 ms after showing and again on the search button; OK follows
// the selection and the check marks (also every 500 ms).
class TfrmUserSelectionNetwork : public QDialog {
public:
    // `source` empty: the process's directory source.
    TfrmUserSelectionNetwork(QWidget *owner, bool checkBoxes,
                             std::shared_ptr<DirectoryUserSource> source = nullptr);
    ~TfrmUserSelectionNetwork() override;

    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
    QGroupBox *gbUsers = nullptr;
    TqvListView *lvUsers = nullptr;
    TKLSearchEdit *edFilterUsername = nullptr;
    QMenu *pmUsers = nullptr;
    QTimer *ShowTimer = nullptr;
    QTimer *UpdateTimer = nullptr;
    QString myUsername;
    // Set while an enumeration runs.
    bool NoEvents = false;

    QString Domain() const { return m_domain; }
    bool CheckBoxes() const { return m_checkBoxes; }

    // Reads the accounts anew with the current search text (refused while an
    // enumeration runs).
    void ShowTimerTimer();
    // One enumerated account: listed when it matches the search text.
    void AddUser(const TKLDirectoryAccount &account);
    void UpdateState();
    void btnOkClick();
    void miSelectAllClick();
    void miDeselectAllClick();

    // The selected entry's account name (empty without one), the checked
    // entries in list order.
    QString SelectedAccountName() const;
    std::vector<TKLDirectoryAccount> CheckedAccounts() const;

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    std::shared_ptr<DirectoryUserSource> m_source;
    QString m_domain;
    bool m_checkBoxes = false;
    bool m_shown = false;
};

// One account: with OK and a selected entry `loginName` becomes its account
// name, trimmed. True when the dialog ended with OK.
bool ShowNetworkUserSelection(QWidget *owner, QString &loginName);

// Accounts by check boxes: with OK and at least one checked entry `list` is
// replaced by one line per checked entry, in list order, "name|full name"
// (the full name may be empty). True when the dialog ended with OK; with
// nothing checked `list` stays as it was.
bool ShowNetworkUserMultiSelection(QWidget *owner, QStringList &list);

} // namespace kl
