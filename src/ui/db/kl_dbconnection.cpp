#include "kl_dbconnection.h"

#include "dbconnectionactions.h"
#include "dbparams.h"
#include "dbserveradmin.h"
#include "kl_formstyle.h"
#include "kl_inifile.h"
#include "kl_notifier.h"
#include "kl_wizardheader.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "klhelp.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kl {

namespace {

struct TypeChoice {
    int type;
    const char *caption;
    const char *remark;
    const char *pageCaption;
};

// The choices in the order the dialog lists them.
constexpr TypeChoice kChoices[] = {
    {kldbtSQLite, "SQLite", "nur für Einzelbenutzer", "SQLite-Verbindungsdaten"},
    {kldbtMSAccess, "Microsoft-Access", "für Arbeitsgruppen von 1 bis max. 5 Anwender", "MS-Access-Verbindungsdaten"},
    {kldbtMSSQL, "MS-SQL-Server", "für Arbeitsgruppen ab 3 Anwendern.", "MS-SQL-Verbindungsdaten"},
    {kldbtMySQL, "MySQL/MariaDB", "für Arbeitsgruppen ab 3 Anwendern.", "MySQL/MariaDB-Verbindungsdaten"},
    {kldbtPostgreSQL, "PostgreSQL", "für Arbeitsgruppen ab 3 Anwendern.", "PostgreSQL-Verbindungsdaten"},
    {kldbtFirebird, "Firebird", "für Einzel- und Mehrbenutzer", "Firebird"},
};

const QColor kInvalidName(221, 68, 68);
const QColor kRequired(255, 244, 196);

QLineEdit *edit(const QString &name, const QString &hint = QString(), bool password = false)
{
    auto *e = new QLineEdit;
    e->setObjectName(name);
    e->setToolTip(hint);
    if (password) {
        e->setEchoMode(QLineEdit::Password);
        e->setPlaceholderText(QStringLiteral("(optional)"));
    }
    return e;
}

// An editable, sorted combo box whose list is filled when it drops down.
class TDropDownCombo : public QComboBox {
public:
    std::function<void()> beforePopup;
    void showPopup() override
    {
        if (beforePopup)
            beforePopup();
        QComboBox::showPopup();
    }
};

QComboBox *databaseBox(const QString &name)
{
    auto *c = new TDropDownCombo;
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::InsertAlphabetically);
    c->setMaxVisibleItems(24);
    return c;
}

void setBackground(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, color.isValid() ? color : QApplication::palette().color(QPalette::Base));
    w->setPalette(p);
}

QPixmap lightPixmap(TKLServerLight state)
{
    QPixmap pm(18, 18);
    pm.fill(Qt::transparent);
    QPainter painter(&pm);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = state == TKLServerLight::Connected ? QColor(40, 170, 60)
                          : state == TKLServerLight::Failed  ? QColor(210, 40, 40)
                                                             : QColor(240, 200, 40);
    painter.setBrush(colour);
    painter.setPen(colour.darker(140));
    painter.drawEllipse(2, 2, 14, 14);
    return pm;
}

// Rows of a label and its field, from `row` on; returns the next free row.
int addRows(QGridLayout *grid, int row, std::initializer_list<std::pair<const char *, QWidget *>> rows)
{
    for (const auto &[label, field] : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(label)), row, 0);
        grid->addWidget(field, row++, 1);
    }
    return row;
}

void notifyInfo(QWidget *owner, const QString &caption, const QString &text, const QString &icon)
{
    TNotification n;
    n.caption = caption;
    n.text = text;
    n.type = TMsgDlgType::mtInformation;
    n.icon = icon;
    n.owner = owner;
    Notify(n);
}

} // namespace

TfrmDBConnectionConfig::TfrmDBConnectionConfig(QWidget *owner)
    : QDialog(owner), adc_local(std::make_unique<TKLADConnection>())
{
    setObjectName(QStringLiteral("frmDBConnectionConfig"));
    adc_local->SetName(QStringLiteral("adc_local"));
    adc_local->SetCheckCreateRightsAfterConnect(false);
    m_light.fill(TKLServerLight::Untested);
    buildForm();
    ApplyFormStyle(this);
}

TfrmDBConnectionConfig::~TfrmDBConnectionConfig()
{
    adc_local->Close();
}

void TfrmDBConnectionConfig::buildForm()
{
    setWindowTitle(QStringLiteral("Datenbankverbindung"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 8);
    header = new TqvWizardheader;
    header->setObjectName(QStringLiteral("dialogheader"));
    header->setFixedHeight(59);
    header->SetTitel(QStringLiteral("Datenbankverbindung herstellen"));
    header->SetText({QStringLiteral("Bitte geben Sie die Verbindungsdaten zu Ihrer Datenbank ein.")});
    root->addWidget(header);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(10, 4, 10, 4);
    auto *left = new QVBoxLayout;
    auto *titleGroup = new QGroupBox(QStringLiteral("Bezeichnung"));
    auto *tg = new QGridLayout(titleGroup);
    edTitle = edit(QStringLiteral("edTitle"), QStringLiteral("Bitte geben Sie eine Bezeichnung zur Datenbank ein."));
    edDescription = edit(QStringLiteral("edDescription"),
                         QStringLiteral("Bitte geben Sie eine nähere Beschreibung zur Datenbank ein. (Optional)"));
    chkbxStandard = new QCheckBox(QStringLiteral("Standard"));
    chkbxStandard->setObjectName(QStringLiteral("chkbxStandard"));
    tg->addWidget(edTitle, 0, 0);
    tg->addWidget(chkbxStandard, 0, 1);
    tg->addWidget(edDescription, 1, 0, 1, 2);
    left->addWidget(titleGroup);

    auto *typeGroup = new QGroupBox(QStringLiteral("Datenbankzugriff über"));
    auto *ty = new QVBoxLayout(typeGroup);
    for (const TypeChoice &c : kChoices) {
        auto *rb = new QRadioButton(QString::fromUtf8(c.caption));
        rb->setObjectName(QStringLiteral("rbType%1").arg(c.type));
        auto *remark = new QLabel(QString::fromUtf8(c.remark));
        remark->setObjectName(QStringLiteral("lblRemark%1").arg(c.type));
        remark->setEnabled(false);
        remark->setContentsMargins(22, 0, 0, 4);
        ty->addWidget(rb);
        ty->addWidget(remark);
        rbType[c.type] = rb;
        connect(rb, &QRadioButton::clicked, this, [this, type = c.type] { selectType(type); });
    }
    ty->addStretch();
    left->addWidget(typeGroup, 1);
    body->addLayout(left, 0);

    pageControl = new QStackedWidget;
    for (const TypeChoice &c : kChoices) {
        QWidget *w = c.type == kldbtMSSQL        ? buildMSSQLPage()
                     : c.type == kldbtMySQL      ? buildMySQLPage()
                     : c.type == kldbtPostgreSQL ? buildPostgreSQLPage()
                     : c.type == kldbtFirebird   ? buildFirebirdPage()
                                                 : buildFilePage(c.type);
        auto *box = new QGroupBox(QString::fromUtf8(c.pageCaption));
        box->setObjectName(QStringLiteral("grpPage%1").arg(c.type));
        auto *bl = new QVBoxLayout(box);
        bl->addWidget(w);
        bl->addStretch();
        page[c.type] = box;
        pageControl->addWidget(box);
    }
    body->addWidget(pageControl, 1);
    root->addLayout(body, 1);

    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(10, 0, 10, 0);
    lblIniName = new QLabel;
    lblIniName->setObjectName(QStringLiteral("lblIniName"));
    lblIniName->setEnabled(false);
    lblIniName->setMinimumWidth(100);
    lblIniName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    cbConfigID = new QComboBox;
    cbConfigID->setObjectName(QStringLiteral("cbConfigID"));
    cbConfigID->setToolTip(QStringLiteral("Nummer der Datenbankkonfiguration"));
    btnHelp = new QPushButton(QStringLiteral("Hilfe"));
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnOk = new QPushButton(QStringLiteral("Ok"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Abbruch"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    bottom->addWidget(lblIniName, 1);
    bottom->addWidget(cbConfigID);
    bottom->addWidget(btnHelp);
    bottom->addWidget(btnOk);
    bottom->addWidget(btnCancel);
    root->addLayout(bottom);

    btnHelp->setEnabled(KLHelpSystem() != nullptr);
    connect(btnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(QStringLiteral("dbconnection.htm")); });
    connect(btnOk, &QPushButton::clicked, this, &TfrmDBConnectionConfig::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbConfigID, &QComboBox::activated, this, [this](int index) {
        if (!NoEvents)
            LoadProfile(cbConfigID->itemText(index).toInt(), QString());
    });
    connect(edTitle, &QLineEdit::textChanged, this, [this] { UpdateControls(); });
    connect(chkbxStandard, &QCheckBox::toggled, this, [this] { UpdateControls(); });
    resize(860, 560);
}

void TfrmDBConnectionConfig::addServerButtons(int type, QGridLayout *grid, int row, bool withTest, bool withUsers)
{
    auto *bar = new QHBoxLayout;
    if (withTest) {
        auto *t = new QPushButton(QStringLiteral("Test"));
        t->setObjectName(QStringLiteral("btnTest%1").arg(type));
        connect(t, &QPushButton::clicked, this, &TfrmDBConnectionConfig::btnTestClick);
        btnTest[type] = t;
        bar->addWidget(t);
        auto *l = new QLabel;
        l->setObjectName(QStringLiteral("lblLight%1").arg(type));
        l->setPixmap(lightPixmap(TKLServerLight::Untested));
        l->setToolTip(QStringLiteral("Bitte versuchen Sie über den Knopf \"Verbinden\" eine Verbindung mit dem "
                                     "SQL-Server herzustellen"));
        light[type] = l;
        bar->addWidget(l);
    }
    auto *c = new QPushButton(QStringLiteral("Verbinden"));
    c->setObjectName(QStringLiteral("btnConnect%1").arg(type));
    connect(c, &QPushButton::clicked, this, &TfrmDBConnectionConfig::btnConnectClick);
    btnConnect[type] = c;
    bar->addWidget(c);
    auto *n = new QPushButton(QStringLiteral("Neue Datenbank anlegen"));
    n->setObjectName(QStringLiteral("btnNewDB%1").arg(type));
    n->setToolTip(QStringLiteral("Legen Sie eine neue, leere Datenbank mit dem angegebenen Namen an. Eine evtl. "
                                 "bereits vorhandene Datenbank wird dabei überschrieben."));
    connect(n, &QPushButton::clicked, this, &TfrmDBConnectionConfig::btnNewDBClick);
    btnNewDB[type] = n;
    bar->addWidget(n);
    if (withUsers) {
        // A push button with its menu: the style keeps room for the arrow
        // beside the caption (a tool button draws it over the caption).
        auto *u = new QPushButton;
        u->setObjectName(QStringLiteral("btnAddUser%1").arg(type));
        u->setText(QStringLiteral("Benutzer anlegen"));
        u->setToolTip(QStringLiteral("Benutzer für SQL-Server-Anmeldung anlegen"));
        auto *menu = new QMenu(u);
        const bool mssql = type == kldbtMSSQL;
        const QStringList entries{
            QStringLiteral("Benutzer für zentrale Anmeldung anlegen (kluser)"),
            mssql ? QStringLiteral("Benutzer für Einspielen von Updates anlegen (klupdate)")
                  : QStringLiteral("Benutzer für das Einspielen von Updates anlegen (klupdate)"),
            QStringLiteral("Benutzer für Windows Login anlegen")};
        for (int i = 0; i < (mssql ? 3 : 2); ++i)
            connect(menu->addAction(entries[i]), &QAction::triggered, this, [this, i] { btnAddUserClick(i + 1); });
        u->setMenu(menu);
        btnAddUser[type] = u;
        bar->addWidget(u);
    }
    if (type == kldbtSQLite || type == kldbtMSAccess) {
        auto *k = new QPushButton(QStringLiteral("Komprimieren / Reparieren"));
        k->setObjectName(QStringLiteral("btnCompress%1").arg(type));
        k->setToolTip(QStringLiteral("Datenbank komprimieren und reparieren"));
        connect(k, &QPushButton::clicked, this, &TfrmDBConnectionConfig::btnCompressClick);
        btnCompress[type] = k;
        bar->addWidget(k);
    }
    bar->addStretch();
    grid->addLayout(bar, row, 0, 1, 2);
}

QWidget *TfrmDBConnectionConfig::buildFilePage(int type)
{
    auto *w = new QWidget;
    auto *g = new QGridLayout(w);
    const bool sqlite = type == kldbtSQLite;
    QLineEdit *file = edit(sqlite ? QStringLiteral("edFilenameSQLite") : QStringLiteral("edFilenameAccess"));
    auto *browse = new QToolButton;
    browse->setText(QStringLiteral("…"));
    connect(browse, &QToolButton::clicked, this, [this, file, sqlite] {
        const QString start = file->text().isEmpty() ? QDir::currentPath() + u'/' : file->text();
        const QString filter = sqlite ? QStringLiteral("Alle Dateien (*)|SQLite-Datenbank (*.sqlite)")
                                      : QStringLiteral("Alle Dateien (*)|Access-Datenbank (*.mdb)");
        QStringList filters = filter.split(u'|');
        QString selected = filters[1];
        const QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("Datenbankdatei wählen"), start,
                                                            filters.join(QStringLiteral(";;")), &selected,
                                                            QFileDialog::DontConfirmOverwrite);
        if (!chosen.isEmpty())
            file->setText(chosen);
    });
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(file);
    fileRow->addWidget(browse);
    g->addWidget(new QLabel(sqlite ? QStringLiteral("Dateiname der SQLite-Datenbankdatei (SQLITE)")
                                   : QStringLiteral("Dateiname der Access-Datenbankdatei (MDB)")),
                 0, 0, 1, 2);
    g->addLayout(fileRow, 1, 0, 1, 2);
    QLineEdit *user = edit(sqlite ? QStringLiteral("edUserSQLite") : QStringLiteral("edUserAccess"));
    QLineEdit *password = edit(sqlite ? QStringLiteral("edPasswordSQLite") : QStringLiteral("edPasswordAccess"),
                               QString(), true);
    g->addWidget(new QLabel(QStringLiteral("Benutzername")), 2, 0);
    g->addWidget(user, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Passwort")), 3, 0);
    g->addWidget(password, 3, 1);
    int row = 4;
    if (sqlite) {
        edFilenameSQLite = file;
        edUserSQLite = user;
        edPasswordSQLite = password;
    } else {
        edFilenameAccess = file;
        edUserAccess = user;
        edPasswordAccess = password;
        cbAccessVersion = new QComboBox;
        cbAccessVersion->setObjectName(QStringLiteral("cbAccessVersion"));
        cbAccessVersion->addItems({QStringLiteral("< Standard >"), QStringLiteral("MS-Access 2000"),
                                   QStringLiteral("MS-Access 2003"), QStringLiteral("MS-Access 2007")});
        g->addWidget(new QLabel(QStringLiteral("Version für anlegen von neuer Datenbank")), row, 0);
        g->addWidget(cbAccessVersion, row++, 1);
    }
    for (QLineEdit *e : {file, user, password})
        connect(e, &QLineEdit::textChanged, this, [this] { UpdateControls(); });
    addServerButtons(type, g, row, false, false);
    return w;
}

QWidget *TfrmDBConnectionConfig::buildMSSQLPage()
{
    auto *w = new QWidget;
    auto *g = new QGridLayout(w);
    auto *server = new TDropDownCombo;
    server->setObjectName(QStringLiteral("cbServerMSSQL"));
    server->setEditable(true);
    server->setMaxVisibleItems(16);
    server->beforePopup = [this, server] {
        QStringList found;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        KLDBListMSSQLServers(found);
        QApplication::restoreOverrideCursor();
        const QString current = server->currentText();
        server->clear();
        server->addItems(found);
        server->setEditText(current);
    };
    cbServerMSSQL = server;
    cbDatabasenameMSSQL = databaseBox(QStringLiteral("cbDatabasenameMSSQL"));
    static_cast<TDropDownCombo *>(cbDatabasenameMSSQL)->beforePopup = [this] { fillDatabaseList(kldbtMSSQL); };
    rbWindowsMSSQL = new QRadioButton(QStringLiteral("integrierte Windowssicherheit verwenden"));
    rbSQLLoginMSSQL = new QRadioButton(QStringLiteral("SQL-Serveranmeldung verwenden"));
    edUserMSSQL = edit(QStringLiteral("edUserMSSQL"));
    edPasswordMSSQL = edit(QStringLiteral("edPasswordMSSQL"), QString(), true);
    chkbxEncryptMSSQL = new QCheckBox(QStringLiteral("Verschlüsselt"));
    chkbxMarsMSSQL = new QCheckBox(QStringLiteral("MARS"));
    chkbxMarsMSSQL->setToolTip(QStringLiteral("Verbindung über MARS (Multiple Active Result Sets) herstellen"));
    cbProtocolMSSQL = new QComboBox;
    cbProtocolMSSQL->addItems({QStringLiteral("< Standard >"), QStringLiteral("TCP"), QStringLiteral("Named Pipes")});
    cbMSSQLODBCDriver = new QComboBox;
    cbMSSQLODBCDriver->setObjectName(QStringLiteral("cbMSSQLODBCDriver"));
    cbMSSQLODBCDriver->addItem(QStringLiteral("< Auto >"));
    cbMSSQLODBCDriver->addItems(KLDBMSSQLODBCDrivers());
    int row = 0;
    g->addWidget(new QLabel(QStringLiteral("SQL-Servername (+Instanz)")), row, 0);
    g->addWidget(cbServerMSSQL, row++, 1);
    g->addWidget(new QLabel(QStringLiteral("Name der Datenbank")), row, 0);
    g->addWidget(cbDatabasenameMSSQL, row++, 1);
    g->addWidget(rbWindowsMSSQL, row++, 0, 1, 2);
    g->addWidget(rbSQLLoginMSSQL, row++, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Benutzername")), row, 0);
    g->addWidget(edUserMSSQL, row++, 1);
    g->addWidget(new QLabel(QStringLiteral("Passwort")), row, 0);
    g->addWidget(edPasswordMSSQL, row++, 1);
    auto *options = new QHBoxLayout;
    options->addWidget(chkbxEncryptMSSQL);
    options->addWidget(chkbxMarsMSSQL);
    options->addStretch();
    g->addWidget(new QLabel(QStringLiteral("Zusatzoptionen")), row, 0);
    g->addLayout(options, row++, 1);
    g->addWidget(new QLabel(QStringLiteral("Protokoll")), row, 0);
    g->addWidget(cbProtocolMSSQL, row++, 1);
    g->addWidget(new QLabel(QStringLiteral("Treiber")), row, 0);
    g->addWidget(cbMSSQLODBCDriver, row++, 1);
    addServerButtons(kldbtMSSQL, g, row++, true, true);
    lblDriverMSSQL = new QLabel;
    lblDriverMSSQL->setObjectName(QStringLiteral("lblDriverMSSQL"));
    lblDriverMSSQL->setAlignment(Qt::AlignRight);
    g->addWidget(lblDriverMSSQL, row, 0, 1, 2);
    connect(cbServerMSSQL, &QComboBox::editTextChanged, this, [this] { fieldChanged(kldbtMSSQL); });
    connect(cbDatabasenameMSSQL, &QComboBox::editTextChanged, this, [this] { UpdateControls(); });
    for (QRadioButton *r : {rbWindowsMSSQL, rbSQLLoginMSSQL})
        connect(r, &QRadioButton::toggled, this, [this] { UpdateControls(); });
    connect(cbMSSQLODBCDriver, &QComboBox::activated, this, [this](int index) {
        const QString name = cbMSSQLODBCDriver->itemText(index).toLower();
        if (index > 0 && !chkbxMarsMSSQL->isChecked()
            && (name.contains(u"driver 17") || name.contains(u"driver 18") || name.contains(u"driver 19"))
            && AskYesNo(this,
                        QStringLiteral("Für den Treiber \"%1\" wird empfohlen die Option \"MARS\" zu aktivieren.\r\r"
                                       "Wollen Sie das jetzt tun?")
                            .arg(name),
                        QStringLiteral("Kompatibilitätseinstellung"), QString()))
            chkbxMarsMSSQL->setChecked(true);
    });
    return w;
}

QWidget *TfrmDBConnectionConfig::buildMySQLPage()
{
    auto *w = new QWidget;
    auto *g = new QGridLayout(w);
    edServerMySQL = edit(QStringLiteral("edServerMySQL"), QStringLiteral("Name des Servers bzw. IP-Adresse"));
    edUserMySQL = edit(QStringLiteral("edUserMySQL"), QStringLiteral("Benutzername zur Anmeldung am SQL-Server"));
    edPasswordMySQL = edit(QStringLiteral("edPasswordMySQL"), QStringLiteral("Passwort zur Anmeldung am SQL-Server"), true);
    edPortMySQL = edit(QStringLiteral("edPortMySQL"), QStringLiteral("Netzwerk-Port für Serververbindung"));
    cbDatabasenameMySQL = databaseBox(QStringLiteral("cbDatabasenameMySQL"));
    static_cast<TDropDownCombo *>(cbDatabasenameMySQL)->beforePopup = [this] { fillDatabaseList(kldbtMySQL); };
    chkbxKeepConnectionMySQL = new QCheckBox(QStringLiteral("Verbindung halten"));
    chkbxKeepConnectionMySQL->setToolTip(
        QStringLiteral("Die Verbindung zum DB-Server wird ständig aufrecht erhalten. Dies wird benötigt wenn auf einen "
                       "gehosteten Server im Internet zugegriffen wird."));
    chkbxIsUTF8MySQL = new QCheckBox(QStringLiteral("UTF8 Kodierung verwenden"));
    chkbxIsUTF8MySQL->setObjectName(QStringLiteral("chkbxIsUTF8MySQL"));
    chkbxIsUTF8MySQL->setToolTip(QStringLiteral("Diese Einstellung sollte nur bei Einrichten der Datenbank verändert werden."));
    chkbxUseSSLMySQL = new QCheckBox(QStringLiteral("SSL verwenden"));
    chkbxUseSSLMySQL->setVisible(false);
    int row = addRows(g, 0,
                      {{"Server/Host", edServerMySQL},
                       {"Benutzername", edUserMySQL},
                       {"Passwort", edPasswordMySQL},
                       {"Port", edPortMySQL},
                       {"Datenbankname / Schema", cbDatabasenameMySQL}});
    g->addWidget(chkbxKeepConnectionMySQL, row++, 1);
    g->addWidget(chkbxIsUTF8MySQL, row++, 1);
    auto *note = new QLabel(QStringLiteral("Diese Einstellung ist experimentell und sollte nicht zusammen mit dem DMS "
                                           "genutzt werden!"));
    note->setWordWrap(true);
    note->setEnabled(false);
    g->addWidget(note, row++, 1);
    addServerButtons(kldbtMySQL, g, row, true, true);
    for (QLineEdit *e : {edServerMySQL, edUserMySQL, edPasswordMySQL, edPortMySQL})
        connect(e, &QLineEdit::textChanged, this, [this] { fieldChanged(kldbtMySQL); });
    connect(cbDatabasenameMySQL, &QComboBox::editTextChanged, this, [this] { fieldChanged(kldbtMySQL); });
    connect(chkbxIsUTF8MySQL, &QCheckBox::clicked, this, [this](bool on) {
        if (on && !NoEvents)
            notifyInfo(this, QStringLiteral("Information"),
                       QStringLiteral("Die UTF8-Kodierung sollte nur zur Erstellung der Datenbank gesetzt sein, da dies "
                                      "sonst zu unerwünschten Nebenwirkungen führen kann."),
                       QStringLiteral("icoInfo"));
        UpdateControls();
    });
    return w;
}

QWidget *TfrmDBConnectionConfig::buildPostgreSQLPage()
{
    auto *w = new QWidget;
    auto *g = new QGridLayout(w);
    edServerPostgreSQL = edit(QStringLiteral("edServerPostgreSQL"), QStringLiteral("Name des Servers bzw. IP-Adresse"));
    edUserPostgreSQL = edit(QStringLiteral("edUserPostgreSQL"));
    edPasswordPostgreSQL = edit(QStringLiteral("edPasswordPostgreSQL"), QString(), true);
    edPortPostgreSQL = edit(QStringLiteral("edPortPostgreSQL"), QStringLiteral("Netzwerk-Port für Serververbindung"));
    cbDatabasenamePostgreSQL = databaseBox(QStringLiteral("cbDatabasenamePostgreSQL"));
    static_cast<TDropDownCombo *>(cbDatabasenamePostgreSQL)->beforePopup = [this] { fillDatabaseList(kldbtPostgreSQL); };
    const int row = addRows(g, 0,
                            {{"Server/Host", edServerPostgreSQL},
                             {"Benutzername", edUserPostgreSQL},
                             {"Passwort", edPasswordPostgreSQL},
                             {"Port", edPortPostgreSQL},
                             {"Datenbankname / Schema", cbDatabasenamePostgreSQL}});
    addServerButtons(kldbtPostgreSQL, g, row, true, true);
    for (QLineEdit *e : {edServerPostgreSQL, edUserPostgreSQL, edPasswordPostgreSQL, edPortPostgreSQL})
        connect(e, &QLineEdit::textChanged, this, [this] { fieldChanged(kldbtPostgreSQL); });
    connect(cbDatabasenamePostgreSQL, &QComboBox::editTextChanged, this, [this] { fieldChanged(kldbtPostgreSQL); });
    return w;
}

QWidget *TfrmDBConnectionConfig::buildFirebirdPage()
{
    auto *w = new QWidget;
    auto *g = new QGridLayout(w);
    cbServerFB = new QComboBox;
    cbServerFB->setObjectName(QStringLiteral("cbServerFB"));
    cbServerFB->setEditable(true);
    edDatabaseFB = edit(QStringLiteral("edDatabaseFB"));
    rbWindowsFB = new QRadioButton(QStringLiteral("integrierte Windowssicherheit verwenden"));
    rbSQLLoginFB = new QRadioButton(QStringLiteral("SQL-Serveranmeldung verwenden"));
    edUserFB = edit(QStringLiteral("edUserFB"));
    edPasswordFB = edit(QStringLiteral("edPasswordFB"), QString(), true);
    edPortFB = edit(QStringLiteral("edPortFB"));
    int row = 0;
    g->addWidget(new QLabel(QStringLiteral("SQL-Servername")), row, 0);
    g->addWidget(cbServerFB, row++, 1);
    g->addWidget(new QLabel(QStringLiteral("Dateiname und Pfad auf die Datenbank")), row, 0);
    g->addWidget(edDatabaseFB, row++, 1);
    g->addWidget(rbWindowsFB, row++, 0, 1, 2);
    g->addWidget(rbSQLLoginFB, row++, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Benutzername")), row, 0);
    g->addWidget(edUserFB, row++, 1);
    g->addWidget(new QLabel(QStringLiteral("Passwort")), row, 0);
    g->addWidget(edPasswordFB, row++, 1);
    g->addWidget(new QLabel(QStringLiteral("Port")), row, 0);
    g->addWidget(edPortFB, row++, 1);
    addServerButtons(kldbtFirebird, g, row, false, false);
    connect(cbServerFB, &QComboBox::editTextChanged, this, [this] { UpdateControls(); });
    for (QLineEdit *e : {edDatabaseFB, edPortFB})
        connect(e, &QLineEdit::textChanged, this, [this] { UpdateControls(); });
    return w;
}

void TfrmDBConnectionConfig::setPages(const TKLDBConnectionPages &p)
{
    const bool saved = NoEvents;
    NoEvents = true;
    edFilenameSQLite->setText(p.sqliteFile);
    edUserSQLite->setText(p.sqliteUser);
    edPasswordSQLite->setText(p.sqlitePassword);
    edFilenameAccess->setText(p.accessFile);
    edUserAccess->setText(p.accessUser);
    edPasswordAccess->setText(p.accessPassword);
    cbAccessVersion->setCurrentIndex(p.accessVersion);
    cbServerMSSQL->setEditText(p.mssqlServer);
    cbDatabasenameMSSQL->setEditText(p.mssqlDatabase);
    rbSQLLoginMSSQL->setChecked(p.mssqlSqlLogin);
    rbWindowsMSSQL->setChecked(!p.mssqlSqlLogin);
    edUserMSSQL->setText(p.mssqlUser);
    edPasswordMSSQL->setText(p.mssqlPassword);
    chkbxEncryptMSSQL->setChecked(p.mssqlEncrypt);
    chkbxMarsMSSQL->setChecked(p.mssqlMars);
    cbProtocolMSSQL->setCurrentIndex(qBound(0, p.mssqlProtocol, 2));
    const int driver = p.mssqlODBCDriver.isEmpty() ? 0 : cbMSSQLODBCDriver->findText(p.mssqlODBCDriver);
    cbMSSQLODBCDriver->setCurrentIndex(driver < 0 ? 0 : driver);
    edServerMySQL->setText(p.mysqlServer);
    edUserMySQL->setText(p.mysqlUser);
    edPasswordMySQL->setText(p.mysqlPassword);
    edPortMySQL->setText(p.mysqlPort);
    cbDatabasenameMySQL->setEditText(p.mysqlDatabase);
    chkbxKeepConnectionMySQL->setChecked(p.mysqlKeepConnection);
    chkbxIsUTF8MySQL->setChecked(p.mysqlUTF8);
    chkbxUseSSLMySQL->setChecked(p.mysqlSSL);
    edServerPostgreSQL->setText(p.pgServer);
    edUserPostgreSQL->setText(p.pgUser);
    edPasswordPostgreSQL->setText(p.pgPassword);
    edPortPostgreSQL->setText(p.pgPort);
    cbDatabasenamePostgreSQL->setEditText(p.pgDatabase);
    cbServerFB->setEditText(p.fbServer);
    edDatabaseFB->setText(p.fbDatabase);
    rbSQLLoginFB->setChecked(p.fbSqlLogin);
    rbWindowsFB->setChecked(!p.fbSqlLogin);
    edUserFB->setText(p.fbUser);
    edPasswordFB->setText(p.fbPassword);
    edPortFB->setText(p.fbPort);
    selectType(p.databasetype);
    NoEvents = saved;
}

TKLDBConnectionPages TfrmDBConnectionConfig::Pages() const
{
    TKLDBConnectionPages p;
    p.databasetype = kldbtMSAccess;
    for (const TypeChoice &c : kChoices)
        if (rbType[c.type]->isChecked())
            p.databasetype = c.type;
    p.sqliteFile = edFilenameSQLite->text();
    p.sqliteUser = edUserSQLite->text();
    p.sqlitePassword = edPasswordSQLite->text();
    p.accessFile = edFilenameAccess->text();
    p.accessUser = edUserAccess->text();
    p.accessPassword = edPasswordAccess->text();
    p.accessVersion = cbAccessVersion->currentIndex();
    p.mssqlServer = cbServerMSSQL->currentText();
    p.mssqlDatabase = cbDatabasenameMSSQL->currentText();
    p.mssqlSqlLogin = rbSQLLoginMSSQL->isChecked();
    p.mssqlUser = edUserMSSQL->text();
    p.mssqlPassword = edPasswordMSSQL->text();
    p.mssqlEncrypt = chkbxEncryptMSSQL->isChecked();
    p.mssqlMars = chkbxMarsMSSQL->isChecked();
    p.mssqlProtocol = cbProtocolMSSQL->currentIndex();
    p.mssqlODBCDriver = cbMSSQLODBCDriver->currentIndex() > 0 ? cbMSSQLODBCDriver->currentText() : QString();
    p.mysqlServer = edServerMySQL->text();
    p.mysqlUser = edUserMySQL->text();
    p.mysqlPassword = edPasswordMySQL->text();
    p.mysqlPort = edPortMySQL->text();
    p.mysqlDatabase = cbDatabasenameMySQL->currentText();
    p.mysqlKeepConnection = chkbxKeepConnectionMySQL->isChecked();
    p.mysqlUTF8 = chkbxIsUTF8MySQL->isChecked();
    p.mysqlSSL = chkbxUseSSLMySQL->isChecked();
    p.pgServer = edServerPostgreSQL->text();
    p.pgUser = edUserPostgreSQL->text();
    p.pgPassword = edPasswordPostgreSQL->text();
    p.pgPort = edPortPostgreSQL->text();
    p.pgDatabase = cbDatabasenamePostgreSQL->currentText();
    p.fbServer = cbServerFB->currentText();
    p.fbDatabase = edDatabaseFB->text();
    p.fbSqlLogin = rbSQLLoginFB->isChecked();
    p.fbUser = edUserFB->text();
    p.fbPassword = edPasswordFB->text();
    p.fbPort = edPortFB->text();
    return p;
}

void TfrmDBConnectionConfig::selectType(int type)
{
    if (type < 0 || type >= int(rbType.size()) || !rbType[type])
        type = kldbtMSAccess;
    for (const TypeChoice &c : kChoices) {
        QRadioButton *rb = rbType[c.type];
        rb->setChecked(c.type == type);
        QFont f = rb->font();
        f.setBold(c.type == type);
        rb->setFont(f);
    }
    UpdateControls();
    if (NoEvents)
        return;
    QWidget *first = type == kldbtSQLite       ? static_cast<QWidget *>(edFilenameSQLite)
                     : type == kldbtMSAccess   ? static_cast<QWidget *>(edFilenameAccess)
                     : type == kldbtMSSQL      ? static_cast<QWidget *>(cbServerMSSQL)
                     : type == kldbtMySQL      ? static_cast<QWidget *>(edServerMySQL)
                     : type == kldbtPostgreSQL ? static_cast<QWidget *>(edServerPostgreSQL)
                                               : static_cast<QWidget *>(cbServerFB);
    first->setFocus();
}

void TfrmDBConnectionConfig::Setup(const QString &iniName, const QString &params, const QString &title, int profile,
                                   bool showIniName, bool checkPatchlevel, const QString &headerTitle)
{
    if (profile == -1) {
        profile = iniName.isEmpty() ? 0
                                    : TIniFile(iniName).ReadInteger(QStringLiteral("DBConfigSettings"),
                                                                    QStringLiteral("Default"), 0);
        header->SetTitel(QStringLiteral("Datenbankverbindung nicht möglich!"));
        header->SetTitelFontColor(QColor(128, 0, 0));
        header->SetText({QStringLiteral("Bitte prüfen Sie die Verbindungsdaten und versuchen erneut eine Verbindung "
                                        "aufzubauen.")});
    } else if (!headerTitle.isEmpty()) {
        header->SetTitel(headerTitle);
    }
    lblIniName->setText(iniName);
    lblIniName->setToolTip(iniName);
    lblIniName->setVisible(showIniName || KLIsAdminUser());
    bCheckPatchlevel = checkPatchlevel;
    ininame = iniName;
    dbconfigid = profile;
    databasetype = kldbtMSAccess;
    if (!iniName.isEmpty())
        cbConfigID->setToolTip(QStringLiteral("Nummer der Datenbankkonfiguration\n") + iniName);
    edTitle->setText(title);
    adc_local->SetParams(params);

    // What the form does when it is shown.
    NoEvents = true;
    rbType[kldbtFirebird]->setVisible(false);
    findChild<QLabel *>(QStringLiteral("lblRemark%1").arg(kldbtFirebird))->setVisible(false);
    setPages(TKLDBConnectionPages{});
    for (const TypeChoice &c : kChoices)
        rbType[c.type]->setEnabled(KLDBConnectionTypeAvailable(c.type));
    cbConfigID->setVisible(!ininame.isEmpty());
    if (!ininame.isEmpty()) {
        cbConfigID->clear();
        const int count = KLDBGetProfileCount(ininame);
        for (int n = 0; n <= count; ++n)
            cbConfigID->addItem(QString::number(n));
        cbConfigID->setCurrentIndex(qBound(0, dbconfigid, count));
        LoadProfile(dbconfigid, adc_local->Params());
    } else {
        LoadConnectionParams(adc_local->Params());
    }
    // A U3 or portable installation keeps its SQLite file in its data folder.
    if (edFilenameSQLite->text().isEmpty() && !KLDBPortableSQLiteFile().isEmpty()) {
        edFilenameSQLite->setText(KLDBPortableSQLiteFile());
        selectType(kldbtSQLite);
    }
    chkbxStandard->setVisible(cbConfigID->isVisibleTo(this));
    header->setToolTip(ininame);
    NoEvents = false;
    UpdateControls();
}

bool TfrmDBConnectionConfig::LoadProfile(int profile, const QString &params)
{
    const bool saved = NoEvents;
    NoEvents = true;
    QString title = KLDBProfileTitle(ininame, profile);
    edTitle->setText(title.isEmpty() ? QStringLiteral("Vantrel") : title);
    TIniFile ini(ininame);
    edDescription->setText(ini.ReadString(QStringLiteral("DBConfig%1").arg(profile), QStringLiteral("Description"), QString()));
    chkbxStandard->setChecked(ini.ReadInteger(QStringLiteral("DBConfigSettings"), QStringLiteral("Default"), 0) == profile);
    const bool loaded = LoadConnectionParams(params.isEmpty() ? KLDBReadProfileParams(ininame, profile) : params);
    NoEvents = saved;
    UpdateControls();
    return loaded;
}

bool TfrmDBConnectionConfig::LoadConnectionParams(const QString &params)
{
    TKLDBConnectionPages pages = Pages();
    if (!KLDBLoadConnectionPages(pages, params))
        return false;
    setPages(pages);
    UpdateControls();
    return true;
}

void TfrmDBConnectionConfig::UpdateControls()
{
    if (NoEvents)
        return;
    const TKLDBConnectionPages p = Pages();
    const TKLDBConnectionControls c =
        KLDBConnectionControls(p, edTitle->text(), bCheckPatchlevel, adc_local->Connected(),
                               [](const QString &file) { return QFileInfo::exists(file); });
    pageControl->setCurrentWidget(page[c.activePage]);
    const int t = c.activePage;
    if (btnConnect[t])
        btnConnect[t]->setEnabled(c.connectEnabled);
    if (btnCompress[t])
        btnCompress[t]->setEnabled(c.compressEnabled);
    for (QPushButton *b : btnNewDB)
        if (b)
            b->setVisible(bCheckPatchlevel);
    if (btnNewDB[t])
        btnNewDB[t]->setEnabled(c.newDatabaseEnabled);
    if (btnAddUser[t]) {
        btnAddUser[t]->setEnabled(c.addUserEnabled);
        btnAddUser[t]->setVisible(c.addUserVisible);
    }
    if (btnTest[t])
        btnTest[t]->setEnabled(c.testEnabled);
    for (const TypeChoice &choice : kChoices)
        page[choice.type]->setEnabled(rbType[choice.type]->isEnabled());
    QFont f = chkbxStandard->font();
    f.setBold(chkbxStandard->isChecked());
    chkbxStandard->setFont(f);
    setBackground(edTitle, edTitle->text().isEmpty() ? kRequired : QColor());
    setBackground(edFilenameSQLite, p.sqliteFile.isEmpty() ? kRequired : QColor());
    setBackground(edFilenameAccess, p.accessFile.isEmpty() ? kRequired : QColor());
    setBackground(cbServerMSSQL, p.mssqlServer.isEmpty() ? kRequired : QColor());
    setBackground(edServerMySQL, p.mysqlServer.isEmpty() ? kRequired : QColor());
    setBackground(edServerPostgreSQL, p.pgServer.isEmpty() ? kRequired : QColor());
    const std::pair<QComboBox *, QString> names[] = {{cbDatabasenameMSSQL, p.mssqlDatabase},
                                                     {cbDatabasenameMySQL, p.mysqlDatabase},
                                                     {cbDatabasenamePostgreSQL, p.pgDatabase}};
    for (const auto &[box, name] : names)
        setBackground(box, KLDBIsValidDatabaseName(name, false) ? QColor() : kInvalidName);
    btnOk->setEnabled(true);
}

TKLServerLight TfrmDBConnectionConfig::Light(int type) const
{
    return m_light[type];
}

void TfrmDBConnectionConfig::setLight(int type, TKLServerLight state)
{
    m_light[type] = state;
    if (light[type])
        light[type]->setPixmap(lightPixmap(state));
}

void TfrmDBConnectionConfig::fieldChanged(int type)
{
    if (NoEvents)
        return;
    setLight(type, TKLServerLight::Untested);
    UpdateControls();
}

void TfrmDBConnectionConfig::fillDatabaseList(int type)
{
    TKLDBConnectionPages p = Pages();
    QStringList names;
    QComboBox *box = nullptr;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (type == kldbtMSSQL) {
        cbServerMSSQL->setEditText(p.mssqlServer.replace(u'/', u'\\'));
        KLDBFillMSSQLDatabaseList(names, p.mssqlServer, !p.mssqlSqlLogin, p.mssqlUser, p.mssqlPassword);
        box = cbDatabasenameMSSQL;
    } else if (type == kldbtMySQL) {
        edServerMySQL->setText(p.mysqlServer.replace(u'/', u'\\'));
        KLDBFillMySQLDatabaseList(names, p.mysqlServer, p.mysqlUser, p.mysqlPassword, KLDBPagePort(p.mysqlPort, 3306));
        box = cbDatabasenameMySQL;
    } else {
        edServerPostgreSQL->setText(p.pgServer.replace(u'/', u'\\'));
        KLDBFillPostgreSQLDatabaseList(names, p.pgServer, p.pgUser, p.pgPassword, KLDBPagePort(p.pgPort, 5432));
        box = cbDatabasenamePostgreSQL;
    }
    QApplication::restoreOverrideCursor();
    const QString current = box->currentText();
    box->clear();
    names.sort(Qt::CaseInsensitive);
    box->addItems(names);
    box->setEditText(current);
    UpdateControls();
}

void TfrmDBConnectionConfig::btnOkClick()
{
    adc_local->Close();
    const TKLDBConnectionPages p = Pages();
    mssqlodbcdrivername = p.mssqlODBCDriver;
    const QString params = KLDBBuildPageParams(p, edTitle->text());
    adc_local->SetParams(params);
    const TKLDBConfirmProblem problem = KLDBCheckConfirmParams(params);
    if (problem.refused) {
        notifyInfo(this, problem.caption, problem.text, problem.icon);
        if (p.databasetype == kldbtSQLite)
            edFilenameSQLite->setFocus();
        else if (p.databasetype == kldbtMSAccess)
            edFilenameAccess->setFocus();
        else
            cbDatabasenamePostgreSQL->setFocus();
        return;
    }
    if (!ininame.isEmpty()) {
        bool ok = false;
        int n = cbConfigID->currentText().toInt(&ok);
        if (!ok)
            n = 0;
        if (!KLDBWriteDialogProfile(ininame, params, n, chkbxStandard->isChecked(), p.mssqlMars, edTitle->text(),
                                    edDescription->text()))
            return;
    }
    accept();
}

void TfrmDBConnectionConfig::btnTestClick()
{
    TKLDBConnectionPages p = Pages();
    const int type = p.databasetype;
    setLight(type, TKLServerLight::Untested);
    repaint();
    QString library;
    const bool ok = KLDBTestServerPage(p, this, &library);
    if (type == kldbtMSSQL)
        lblDriverMSSQL->setText(QStringLiteral("Treiber: ") + (library.isEmpty() ? QStringLiteral("< unbekannt >") : library));
    // The server name as tested ("/" became "\").
    const bool saved = NoEvents;
    NoEvents = true;
    cbServerMSSQL->setEditText(p.mssqlServer);
    edServerMySQL->setText(p.mysqlServer);
    edServerPostgreSQL->setText(p.pgServer);
    NoEvents = saved;
    setLight(type, ok ? TKLServerLight::Connected : TKLServerLight::Failed);
}

void TfrmDBConnectionConfig::btnConnectClick()
{
    const TKLDBConnectionPages p = Pages();
    if (btnConnect[p.databasetype] && !btnConnect[p.databasetype]->isEnabled())
        return;
    mssqlodbcdrivername = p.mssqlODBCDriver;
    if (KLDBConnectPage(*adc_local, p, edTitle->text(), bCheckPatchlevel, this) && light[p.databasetype])
        setLight(p.databasetype, TKLServerLight::Connected);
    if (p.databasetype == kldbtMSSQL) {
        const QString library = adc_local->Connected() ? adc_local->DriverDLLname() : QString();
        lblDriverMSSQL->setText(QStringLiteral("Treiber: ") + (library.isEmpty() ? QStringLiteral("< unbekannt >") : library));
    }
    UpdateControls();
}

void TfrmDBConnectionConfig::btnNewDBClick()
{
    TKLDBConnectionPages p = Pages();
    KLDBNewDatabaseFromPage(*adc_local, p, edTitle->text(), this);
    // The SQLite file name as created (a folder got "kl.sqlite").
    edFilenameSQLite->setText(p.sqliteFile);
    UpdateControls();
}

void TfrmDBConnectionConfig::btnAddUserClick(int entry)
{
    KLDBAddUserFromPage(*adc_local, Pages(), entry, this);
    UpdateControls();
}

void TfrmDBConnectionConfig::btnCompressClick()
{
    KLDBCompressPageDatabase(*adc_local, Pages(), this);
    UpdateControls();
}

bool ShowDBConnectionConfig(QWidget *owner, const QString &iniName, QString &params, bool apply, const QString &title,
                            int profile, bool showIniName, bool checkPatchlevel, const QString &headerTitle)
{
    bool confirmed = false;
    {
        TfrmDBConnectionConfig form(owner);
        form.Setup(iniName, params, title, profile, showIniName, checkPatchlevel, headerTitle);
        confirmed = form.exec() == QDialog::Accepted;
        if (confirmed) {
            params = form.Connection().Params();
            if (apply) {
                if (TKLADConnection *main = KLDBMainConnection()) {
                    main->Close();
                    main->SetParams(params);
                    KLDBMainDatabasetype = KLDBGetDatabasetype(main);
                }
            }
        }
    }
    params = KLDBAppendLoginTimeout(params);
    return confirmed;
}

void KLInstallConnectionDialog()
{
    TKLDBConnectionParamsHooks hooks = KLDBConnectionParamsHooks();
    // The start-up path loads the confirmed text into the main connection itself.
    hooks.showDBConnectionConfig = [](QString &params, int profile, const QString &iniFile, TKLDBDialogReason) {
        return ShowDBConnectionConfig(nullptr, iniFile, params, false, QString(), profile, true, true, QString())
                   ? TKLDBDialogResult::Confirmed
                   : TKLDBDialogResult::Cancelled;
    };
    KLDBSetConnectionParamsHooks(hooks);
}

} // namespace kl
