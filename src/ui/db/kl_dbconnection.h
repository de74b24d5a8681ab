#pragma once
// The connection dialog: the administrator picks the server type, enters its
// connection data, tests the server, connects (bringing the database to the
// current level), creates new databases and database users, and stores the
// result as a numbered connection profile of the program INI. The rules and
// commands live in dbconnectionrules.h and dbconnectionactions.h.

#include "dbconnectionrules.h"

#include <QDialog>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;

namespace kl {

class TKLADConnection;
class TqvWizardheader;

// The traffic light of a server page.
enum class TKLServerLight { Untested, Failed, Connected };

class TfrmDBConnectionConfig : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDBConnectionConfig(QWidget *owner = nullptr);
    ~TfrmDBConnectionConfig() override;

    // What ShowDBConnectionConfig hands over before showing; loads the pages.
    void Setup(const QString &iniName, const QString &params, const QString &title, int profile, bool showIniName,
               bool checkPatchlevel, const QString &headerTitle);

    // Fills title, description and "Standard" from profile n, then the pages
    // from the text or, when it is empty, from the stored profile.
    bool LoadProfile(int profile, const QString &params);
    // Selects the text's server type and fills its page; false for types without a page.
    bool LoadConnectionParams(const QString &params);
    // Recomputes the page, enabled, visible and colour states.
    void UpdateControls();
    // The fields of every page as they stand.
    TKLDBConnectionPages Pages() const;
    // The light of a server page (MS SQL, MySQL, PostgreSQL).
    TKLServerLight Light(int databasetype) const;
    // The dialog's own connection (open after "Verbinden").
    TKLADConnection &Connection() { return *adc_local; }

    // ---- handlers (also called by the tests)
    void btnOkClick();
    void btnTestClick();
    void btnConnectClick();
    void btnNewDBClick();
    void btnAddUserClick(int entry);
    void btnCompressClick();

    bool NoEvents = false;
    int databasetype = 0;
    int dbconfigid = 0;
    QString ininame;
    bool bCheckPatchlevel = false;
    QString mssqlodbcdrivername;

    // ---- controls
    TqvWizardheader *header = nullptr;
    QLineEdit *edTitle = nullptr;
    QLineEdit *edDescription = nullptr;
    QCheckBox *chkbxStandard = nullptr;
    std::array<QRadioButton *, 7> rbType{};   // by server type code (Oracle: none)
    QStackedWidget *pageControl = nullptr;
    std::array<QWidget *, 7> page{};
    QLabel *lblIniName = nullptr;
    QPushButton *btnHelp = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
    QComboBox *cbConfigID = nullptr;

    QLineEdit *edFilenameSQLite = nullptr;
    QLineEdit *edUserSQLite = nullptr;
    QLineEdit *edPasswordSQLite = nullptr;
    QLineEdit *edFilenameAccess = nullptr;
    QLineEdit *edUserAccess = nullptr;
    QLineEdit *edPasswordAccess = nullptr;
    QComboBox *cbAccessVersion = nullptr;
    QComboBox *cbServerMSSQL = nullptr;
    QComboBox *cbDatabasenameMSSQL = nullptr;
    QRadioButton *rbWindowsMSSQL = nullptr;
    QRadioButton *rbSQLLoginMSSQL = nullptr;
    QLineEdit *edUserMSSQL = nullptr;
    QLineEdit *edPasswordMSSQL = nullptr;
    QCheckBox *chkbxEncryptMSSQL = nullptr;
    QCheckBox *chkbxMarsMSSQL = nullptr;
    QComboBox *cbProtocolMSSQL = nullptr;
    QComboBox *cbMSSQLODBCDriver = nullptr;
    QLabel *lblDriverMSSQL = nullptr;   // "Treiber: " and the driver library after a test or connect
    QLineEdit *edServerMySQL = nullptr;
    QLineEdit *edUserMySQL = nullptr;
    QLineEdit *edPasswordMySQL = nullptr;
    QLineEdit *edPortMySQL = nullptr;
    QComboBox *cbDatabasenameMySQL = nullptr;
    QCheckBox *chkbxKeepConnectionMySQL = nullptr;
    QCheckBox *chkbxIsUTF8MySQL = nullptr;
    QCheckBox *chkbxUseSSLMySQL = nullptr;
    QLineEdit *edServerPostgreSQL = nullptr;
    QLineEdit *edUserPostgreSQL = nullptr;
    QLineEdit *edPasswordPostgreSQL = nullptr;
    QLineEdit *edPortPostgreSQL = nullptr;
    QComboBox *cbDatabasenamePostgreSQL = nullptr;
    QComboBox *cbServerFB = nullptr;
    QLineEdit *edDatabaseFB = nullptr;
    QRadioButton *rbWindowsFB = nullptr;
    QRadioButton *rbSQLLoginFB = nullptr;
    QLineEdit *edUserFB = nullptr;
    QLineEdit *edPasswordFB = nullptr;
    QLineEdit *edPortFB = nullptr;

    // Per page (by server type code): "Verbinden", "Neue Datenbank anlegen",
    // "Test", "Benutzer anlegen", "Komprimieren / Reparieren", the light.
    std::array<QPushButton *, 7> btnConnect{};
    std::array<QPushButton *, 7> btnNewDB{};
    std::array<QPushButton *, 7> btnTest{};
    std::array<QPushButton *, 7> btnAddUser{};
    std::array<QPushButton *, 7> btnCompress{};
    std::array<QLabel *, 7> light{};

private:
    void buildForm();
    QWidget *buildFilePage(int type);
    QWidget *buildMSSQLPage();
    QWidget *buildMySQLPage();
    QWidget *buildPostgreSQLPage();
    QWidget *buildFirebirdPage();
    void addServerButtons(int type, QGridLayout *grid, int row, bool withTest, bool withUsers);
    void selectType(int type);
    void setPages(const TKLDBConnectionPages &pages);
    void setLight(int type, TKLServerLight state);
    void fieldChanged(int type);
    void fillDatabaseList(int type);

    std::unique_ptr<TKLADConnection> adc_local;
    std::array<TKLServerLight, 7> m_light{};
};

// Shows the connection dialog. On "Ok" the text holds the confirmed parameters
// (with `apply` the main connection takes them); on cancel it stays. In both
// cases a text without "LoginTimeout" gets "LoginTimeout=10". Profile -1: the
// configured connection failed (the default profile under a warning title).
bool ShowDBConnectionConfig(QWidget *owner, const QString &iniName, QString &params, bool apply, const QString &title,
                            int profile, bool showIniName, bool checkPatchlevel, const QString &headerTitle);

// Makes the start-up path (KLDBGetConnectionParams) open this dialog when it
// asks for one.
void KLInstallConnectionDialog();

} // namespace kl
