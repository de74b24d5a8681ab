#pragma once
// The database login dialog ("Datenbank-Login"): user name and password for a
// connection, which it connects with them on OK. The patch run offers it when
// its login may not change the schema.

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kl {

class TKLADConnection;

class TfrmKLDBLogin : public QDialog {
    Q_OBJECT
public:
    // adc: the connection the login connects (none: the main connection).
    explicit TfrmKLDBLogin(QWidget *owner, TKLADConnection *adc = nullptr);

    QLineEdit *edBenutzer = nullptr;
    QLineEdit *edPassword = nullptr;
    QLabel *lbPassword = nullptr;
    QWidget *paDatabase = nullptr;
    QComboBox *cbDatabase = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnHelp = nullptr;

    // OK only with a user name; the password field always usable.
    void UpdateButtons();

protected:
    void showEvent(QShowEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void btnOkClick();
    TKLADConnection *m_adc;
};

// Shows the dialog for `adc` (none: the main connection) with the user name;
// on a successful login returns true with the entered user name and password.
// A failed login shows the connect error (passwords hidden) and keeps the
// dialog open.
bool ShowDBLogin(QWidget *owner, QString &user, QString &password, TKLADConnection *adc = nullptr);

// The login a patch run offers: ShowDBLogin for the connection being patched
// with its user name. A cancelled login leaves that connection as it was
// (connected again with its former login when the attempt had closed it).
bool KLPatchRunLogin(TKLADConnection &adc, void *owner);

} // namespace kl
