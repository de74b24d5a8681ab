// The connection dialog on screen: what the pages show for a parameter text,
// what cancel returns, the warning title of a failed configuration, the
// profile "Ok" writes and what keeps the dialog open.
#include "kl_dbconnection.h"

#include "dbconnectionactions.h"
#include "dbparams.h"
#include "kl_inifile.h"
#include "klfuncs_startup.h"
#include "kladconnection.h"
#include "kl_modalinput.h"
#include "kl_notifier.h"
#include "kl_qstringprint.h"
#include "kl_testenv.h"
#include "kl_testsupport.h"
#include "kl_widgettest.h"
#include "kl_wizardheader.h"
#include "scrambler.h"
#include "textformat.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace kl;
using namespace kl::test;

namespace {

// The lines as a parameter text (CR LF after each).
QString lines(const QStringList &list)
{
    return KLDBParamText(list);
}

// GoogleTest builds a new object of this class for each test, so every test starts with its own
// folder, its own untouched kl.ini and an empty list of recorded messages.
class DbConnectionDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // missing profile file.
        ASSERT_TRUE(dir.isValid());
        ini = dir.filePath(QStringLiteral("kl.ini"));
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Two SQLite profiles, with Default=1 pointing at the second. A form that simply took the
        // first profile would show "Eins" instead of "Zwei". Active has the same value but must
        // stay 1 when a test moves Default.
        f.write("[DBConfigSettings]\r\nActive=1\r\nDefault=1\r\n[DBConfig0]\r\nTitle=Eins\r\nDatabasetype=3\r\n"
                "Databasename=/tmp/eins.sqlite\r\n[DBConfig1]\r\nTitle=Zwei\r\nDatabasetype=3\r\n"
                "Databasename=/tmp/zwei.sqlite\r\n");
        f.close();
        // The file starts out as 0644, readable by everyone, so the 0600 expected after "Ok" can
        // only come from the dialog's own saving.
        QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                       QFileDevice::ReadOther);
    }
    TestHome home;
    QTemporaryDir dir;
    QString ini;
    // The test shares ownership of the notifier, which lets it read the recorded messages while
    // the notifier is installed.
    std::shared_ptr<RecordingNotifier> notes = std::make_shared<RecordingNotifier>();
    // Must stay below notes: members are initialised in declaration order and destroyed in
    // reverse, so the notifier is taken out before this object's own reference goes.
    ScopedNotifier scoped{notes};
};

} // namespace

TEST_F(DbConnectionDialog, PostgreSQLTextFillsItsPageAndCancelAddsTheLoginTimeout)
{
    // The text names neither database, user nor port, so the "KL", "postgres" and "5432" expected
    // below are values the dialog fills in itself.
    const QString given = lines({"DriverID=PG", "Server=127.0.0.1"});
    QString params = given;
    bool checked = false;
    // Registered before the call that opens the dialog, because that call returns only once the
    // dialog is closed. The lambda does the checks and then presses cancel, which lets it return.
    whenShown([&checked](QWidget *dialog) {
        auto *form = qobject_cast<TfrmDBConnectionConfig *>(dialog);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->rbType[kldbtPostgreSQL]->isChecked());
        EXPECT_EQ(form->edServerPostgreSQL->text(), u"127.0.0.1");
        EXPECT_EQ(form->cbDatabasenamePostgreSQL->currentText(), u"KL");
        EXPECT_EQ(form->edUserPostgreSQL->text(), u"postgres");
        EXPECT_EQ(form->edPortPostgreSQL->text(), u"5432");
        EXPECT_FALSE(form->cbConfigID->isVisible());
        saveScreenshot(*form, QStringLiteral("db-connection-postgresql"));
        // Set after the checks because a failed ASSERT_NE leaves only the lambda. The outer test
        // then still notices that the page was not looked at.
        checked = true;
        click(dialog, "btnCancel");
    });
    EXPECT_FALSE(ShowDBConnectionConfig(nullptr, QString(), params, false, QString(), 0, true, true, QString()));
    EXPECT_TRUE(checked);
    // Cancel returns false and yet changes the caller's text: the given lines stay as they are and
    // the timeout line is added at the end.
    EXPECT_EQ(params, given + QStringLiteral("LoginTimeout=10\r\n"));

    // A timeout already present keeps its value of 30 and its place in the middle, and no second
    // line is added.
    const QString withTimeout = lines({"DriverID=PG", "LoginTimeout=30", "Server=127.0.0.1"});
    params = withTimeout;
    whenShown([](QWidget *dialog) { click(dialog, "btnCancel"); });
    EXPECT_FALSE(ShowDBConnectionConfig(nullptr, QString(), params, false, QString(), 0, true, true, QString()));
    EXPECT_EQ(params, withTimeout);
}

TEST_F(DbConnectionDialog, FailedConfigurationOpensTheDefaultProfileUnderAWarning)
{
    TfrmDBConnectionConfig form;
    // With an empty parameter text and -1 as the profile number, the form falls back on the file's
    // Default=1, hence the "1" and "Zwei" expected below.
    form.Setup(ini, QString(), QString(), -1, true, true, QString());
    EXPECT_EQ(form.header->Titel(), u"Datenbankverbindung nicht möglich!");
    EXPECT_EQ(form.header->TitelFontColor(), QColor(128, 0, 0));
    EXPECT_EQ(form.cbConfigID->currentText(), u"1");
    EXPECT_EQ(form.edTitle->text(), u"Zwei");
    EXPECT_TRUE(form.chkbxStandard->isChecked());
    EXPECT_TRUE(form.rbType[kldbtSQLite]->isChecked());
    EXPECT_EQ(form.edFilenameSQLite->text(), u"/tmp/zwei.sqlite");
    // Profiles 0 and 1, and 2 for a new one.
    EXPECT_EQ(comboTexts(form.cbConfigID), (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_F(DbConnectionDialog, OkWritesTheProfileWithTheScrambledPasswordForTheOwnerOnly)
{
    // The form is never shown here. Its fields are set and btnOkClick is called directly, so the
    // result and the file can be read as soon as the call returns.
    TfrmDBConnectionConfig form;
    // The profile number and the text disagree on purpose: profile 0 is stored as SQLite, while
    // the text asks for PostgreSQL. The title comes from the profile, the page from the text.
    form.Setup(ini, lines({"DriverID=PG", "Server=127.0.0.1"}), QString(), 0, true, true, QString());
    // The title of the shown profile, typed over for the new one.
    EXPECT_EQ(form.edTitle->text(), u"Eins");
    form.edTitle->setText(QStringLiteral("Büro"));
    // Looked up by its text, so the test does not depend on the position in the box. The title was
    // typed before this switch and must survive it, as the stored "Büro" shows.
    form.cbConfigID->setCurrentIndex(form.cbConfigID->findText(QStringLiteral("2")));
    form.chkbxStandard->setChecked(true);
    form.edPasswordPostgreSQL->setText(QStringLiteral("Sehr-Geheim1"));
    form.btnOkClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(notes->messages.isEmpty());

    TIniFile file(ini);
    // The fallback of -1 differs from the expected value, so a missing section or key fails
    // instead of passing unnoticed. The 6 stands for PostgreSQL, as chosen by the parameter text.
    EXPECT_EQ(file.ReadInteger(QStringLiteral("DBConfig2"), QStringLiteral("Databasetype"), -1), 6);
    EXPECT_EQ(file.ReadString(QStringLiteral("DBConfig2"), QStringLiteral("Title"), QString()), u"Büro");
    // The stored form is the scrambled bytes written as hex. The expectation is built with the
    // program's own functions, so it follows a changed key.
    EXPECT_EQ(file.ReadString(QStringLiteral("DBConfig2"), QStringLiteral("Password"), QString()),
              TextToHex(ScrambleBytes(QStringLiteral("Sehr-Geheim1"), KLDBPasswordScrambleKey())));
    // The ticked standard box moves Default from 1 to the new profile 2, while Active stays at 1:
    // saving a profile does not switch to it.
    EXPECT_EQ(file.ReadInteger(QStringLiteral("DBConfigSettings"), QStringLiteral("Default"), -1), 2);
    EXPECT_EQ(file.ReadInteger(QStringLiteral("DBConfigSettings"), QStringLiteral("Active"), -1), 1);
    // The raw bytes are searched as well, since the key lookups above would not notice the plain
    // password under some other key or section.
    QFile raw(ini);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_FALSE(raw.readAll().contains("Sehr-Geheim1"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(ini).constData(), &st), 0);
    // The mask drops the file type bits from st_mode and leaves only the permissions to compare.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The profile reads back as the text the dialog returns.
    EXPECT_EQ(KLDBParamValue(KLDBReadProfileParams(ini, 2), QStringLiteral("Password")), u"Sehr-Geheim1");
}

TEST_F(DbConnectionDialog, OkWithoutADatabaseKeepsTheDialogOpenAndWritesNothing)
{
    // The whole file is kept as bytes before the form exists, so the comparison at the end also
    // notices a rewrite that changes only the layout or the order of keys.
    const QByteArray before = [this] {
        QFile f(ini);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    TfrmDBConnectionConfig form;
    form.Setup(ini, lines({"DriverID=PG", "Server=127.0.0.1"}), QString(), 0, true, true, QString());
    // Cleared by hand, because Setup puts "KL" into the box when the text names no database.
    form.cbDatabasenamePostgreSQL->setEditText(QString());
    form.btnOkClick();
    // A fresh QDialog is not accepted either, so this alone would hold if the click did nothing.
    // The message expected next shows that it was handled.
    EXPECT_NE(form.result(), QDialog::Accepted);
    ASSERT_EQ(notes->messages.size(), 1);
    EXPECT_EQ(notes->messages[0].caption, u"Datenbank-Konfiguration unvollständig");
    EXPECT_EQ(notes->messages[0].text,
              u"Sie haben noch keinen Datenbankdateinamen angegeben. Bitte tragen Sie diesen nach.");
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(DbConnectionDialog, PortThatIsNoNumberFailsTheTestAndTheDialogStaysOpen)
{
    TfrmDBConnectionConfig form;
    form.Setup(QString(), lines({"DriverID=MySQL", "Server=127.0.0.1", "Database=KL"}), QString(), 0, true, true,
               QString());
    // The expected message carries the number conversion's own error, so the outcome does not
    // depend on whether a MySQL server runs at this address.
    form.edPortMySQL->setText(QStringLiteral("abc"));
    EXPECT_EQ(form.Light(kldbtMySQL), TKLServerLight::Untested);
    form.btnTestClick();
    EXPECT_EQ(form.Light(kldbtMySQL), TKLServerLight::Failed);
    ASSERT_EQ(notes->messages.size(), 1);
    EXPECT_EQ(notes->messages[0].caption, u"Verbindung nicht hergestellt");
    EXPECT_EQ(notes->messages[0].text, u"Verbindung zu MySQL-Server \"127.0.0.1\" konnte nicht hergestellt werden."
                                       "\r\n\r\n'abc' ist kein gültiger ganzzahliger Wert");
    EXPECT_NE(form.result(), QDialog::Accepted);
    // "Verbinden" and "Ok" take the standard port.
    EXPECT_FALSE(KLDBParamExists(KLDBBuildPageParams(form.Pages(), QString()), QStringLiteral("Port")));
}

TEST_F(DbConnectionDialog, DatabaseNamesWithForbiddenCharactersTurnTheBoxRed)
{
    TfrmDBConnectionConfig form;
    form.Setup(QString(), lines({"DriverID=PG", "Server=127.0.0.1"}), QStringLiteral("T"), 0, true, true, QString());
    const QColor red(221, 68, 68);
    struct Case {
        const char *name;
        bool red;
    };
    // Letters, digits and the underscore pass; a dot, space, slash or apostrophe does not, and
    // neither does an empty name.
    for (const Case c : {Case{"KL", false}, Case{"zeit_2024", false}, Case{"k.l", true}, Case{"k l", true},
                         Case{"k/l", true}, Case{"k'l", true}, Case{"", true}}) {
        form.cbDatabasenamePostgreSQL->setEditText(QString::fromUtf8(c.name));
        // Compared as two booleans, so a box that stays red after a forbidden name fails as well
        // as one that does not turn red. The colour is read right after the text is set, so it
        // must change at once.
        EXPECT_EQ(form.cbDatabasenamePostgreSQL->palette().color(QPalette::Base) == red, c.red) << c.name;
    }
    // The new-database button follows the filled fields only; the command refuses the name.
    form.cbDatabasenamePostgreSQL->setEditText(QStringLiteral("k.l"));
    EXPECT_TRUE(form.btnNewDB[kldbtPostgreSQL]->isEnabled());
    // Clears whatever was recorded so far, so the single message expected below belongs to this
    // click.
    notes->messages.clear();
    form.btnNewDBClick();
    ASSERT_EQ(notes->messages.size(), 1);
    EXPECT_TRUE(notes->messages[0].text.startsWith(QStringLiteral("Der Name der Datenbank darf nicht")));
    // The refusal comes before any connection is made, so a bad name leaves the form unconnected.
    EXPECT_FALSE(form.Connection().Connected());
}

TEST_F(DbConnectionDialog, PortableInstallationOpensItsSQLiteFile)
{
    // Both variables are global to the process. They are put back right after Setup, ahead of the
    // checks, so a failing check cannot leave portable mode on for later tests. Setup must
    // therefore have read them by then.
    const bool savedMode = KLPortableMode;
    const QString savedPath = KLPortableDataPath;
    KLPortableMode = true;
    KLPortableDataPath = dir.path();
    TfrmDBConnectionConfig form;
    form.Setup(QString(), lines({"DriverID=PG", "Server=127.0.0.1"}), QString(), 0, true, true, QString());
    KLPortableMode = savedMode;
    KLPortableDataPath = savedPath;
    // Portable mode wins over the driver named in the text: the SQLite page is selected although
    // the text asks for PostgreSQL.
    EXPECT_TRUE(form.rbType[kldbtSQLite]->isChecked());
    EXPECT_EQ(form.edFilenameSQLite->text(), dir.path() + QStringLiteral("/Database/kl.sqlite"));
    // The PostgreSQL data stay on their page.
    EXPECT_EQ(form.edServerPostgreSQL->text(), u"127.0.0.1");
}

TEST_F(DbConnectionDialog, StartUpPathOpensTheDialogOnceInstalled)
{
    // The hooks are global too. They are saved before the installation and set back at the end, so
    // that later tests find them as they were.
    const TKLDBConnectionParamsHooks saved = KLDBConnectionParamsHooks();
    KLInstallConnectionDialog();
    const TKLDBConnectionParamsHooks hooks = KLDBConnectionParamsHooks();
    ASSERT_TRUE(hooks.showDBConnectionConfig);
    QString params = lines({"DriverID=PG", "Server=127.0.0.1"});
    QString shownTitle;
    whenShown([&shownTitle](QWidget *dialog) {
        // The title is copied while the dialog is open and compared after the call has returned.
        shownTitle = qobject_cast<TfrmDBConnectionConfig *>(dialog)->header->Titel();
        click(dialog, "btnCancel");
    });
    EXPECT_EQ(hooks.showDBConnectionConfig(params, -1, ini, TKLDBDialogReason::EmptyParams), TKLDBDialogResult::Cancelled);
    EXPECT_EQ(shownTitle, u"Datenbankverbindung nicht möglich!");
    // The path through the hook treats the text as the direct call does: even a cancelled dialog
    // adds the timeout line.
    EXPECT_TRUE(params.endsWith(QStringLiteral("LoginTimeout=10\r\n")));
    KLDBSetConnectionParamsHooks(saved);
}

TEST_F(DbConnectionDialog, MSSQLTestTakesTheBackslashAndShowsTheDriverLine)
{
    TfrmDBConnectionConfig form;
    // Names under .invalid are reserved and never resolve, so the connection fails on every
    // machine. The instance is given with a slash, which the test button has to turn into a
    // backslash, both in the box and in the message.
    form.Setup(QString(), lines({"DriverID=MSSQL", "Server=host.invalid/INST", "Database=KL"}), QString(), 0, true, true,
               QString());
    ASSERT_TRUE(form.rbType[kldbtMSSQL]->isChecked());
    form.btnTestClick();
    EXPECT_EQ(form.cbServerMSSQL->currentText(), u"host.invalid\\INST");
    EXPECT_EQ(form.Light(kldbtMSSQL), TKLServerLight::Failed);
    EXPECT_EQ(form.lblDriverMSSQL->text(), u"Treiber: < unbekannt >");
    ASSERT_EQ(notes->messages.size(), 1);
    EXPECT_EQ(notes->messages[0].caption, u"Verbindung nicht hergestellt");
    EXPECT_TRUE(notes->messages[0].text.startsWith(
        QStringLiteral("Verbindung zu MS-SQL-Server \"host.invalid\\INST\" konnte nicht hergestellt werden.\r\n\r\n")))
        << notes->messages[0].text.toStdString();
}

// "Benutzer anlegen" opens its menu with an arrow beside its whole caption,
// not drawn over its last letters; no button of the page is narrower than
// its caption needs.
TEST_F(DbConnectionDialog, TheServerButtonsShowTheirWholeCaptions)
{
    TfrmDBConnectionConfig form;
    form.Setup(QString(), lines({"DriverID=PG", "Server=127.0.0.1"}), QString(), 0, true, true, QString());
    // Widths are settled only when the form is laid out, so it is shown and the pending events are
    // handled before anything is measured.
    form.show();
    QCoreApplication::processEvents();
    // The cast is needed for menu(), which QPushButton has and QAbstractButton does not.
    auto *users = qobject_cast<QPushButton *>(form.btnAddUser[kldbtPostgreSQL]);
    ASSERT_NE(users, nullptr);
    ASSERT_TRUE(users->isVisible());
    ASSERT_NE(users->menu(), nullptr);
    EXPECT_EQ(users->text(), u"Benutzer anlegen");
    // Where the style writes the caption, the arrow of the menu is kept out.
    QStyleOptionButton option;
    // initFrom takes over only what all widgets share, such as the rectangle and the font. The
    // menu flag and the caption have to be set by hand, or the style would measure a button
    // without an arrow.
    option.initFrom(users);
    option.features |= QStyleOptionButton::HasMenu;
    option.text = users->text();
    const QRect contents = users->style()->subElementRect(QStyle::SE_PushButtonContents, &option, users);
    const int caption = users->fontMetrics().horizontalAdvance(users->text());
    const int arrow = users->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, users);
    // For example, a caption of 110 pixels and an arrow of 12 need contents at least 122 wide;
    // with 115 the arrow would cover the last letters.
    EXPECT_GE(contents.width(), caption + arrow) << contents.width() << " < " << caption << " + " << arrow;
    // findChildren searches all levels below the parent, so buttons in nested containers are
    // checked too. Hidden buttons and those without a caption are passed over.
    for (QAbstractButton *b : users->parentWidget()->findChildren<QAbstractButton *>()) {
        if (!b->isVisible() || b->text().isEmpty())
            continue;
        SCOPED_TRACE(b->text().toStdString());
        EXPECT_GE(b->width(), b->sizeHint().width());
        // Checked apart from the size hint, so a style whose hint is smaller than the caption does
        // not slip through.
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()));
    }
}
