// The base forms as windows: an object dialog over a break rule in an SQLite
// database (change mark, the three save buttons, the dialog keys, a failed
// write) and an option dialog's size, button row, header and centring.
#include "kl_baseforms.h"

#include "configuration.h"
#include "dbparams.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_colors.h"
#include "kl_qstringprint.h"
#include "kl_widgettest.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klformpositions.h"
#include "klhelp.h"
#include "kl_formplacement.h"
#include "kl_wizardheader.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "signedinuser.h"
#include "wtobjects.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolTip>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Presses and releases a key in the widget the way the window system delivers it.
void key(QWidget *widget, int code, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = QString())
{
    // sendEvent delivers at once, so the effect of the key is complete when this helper returns.
    // The release follows even if the press has closed the dialog; the widget must therefore
    // outlive the press, which holds here because closing hides these dialogs without deleting
    // them.
    QKeyEvent press(QEvent::KeyPress, code, mods, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, code, mods, text);
    QApplication::sendEvent(widget, &release);
}

void type(QWidget *widget, const QString &text)
{
    // Qt's key codes for Latin letters are those of the capitals, so the code comes from the
    // upper-case character while the text keeps the case that the edit inserts: 'n' is sent as
    // Key_N with the text "n".
    for (const QChar c : text)
        key(widget, c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

// Braces included, the key has 38 characters and fills the varchar(38) key column exactly.
const QString kRuleKey = QStringLiteral("{10000000-0000-4000-8000-000000000001}");

// A break-rule dialog with one name edit.
class RuleDialog : public TfrmKLBaseDBObject {
public:
    // The edit belongs to paMain and is deleted with it. The two connections replace what a real
    // dialog would wire up: the save-and-new click passes its own button to btnOkClick, and a text
    // change recomputes the mark and the save buttons.
    RuleDialog(QWidget *owner, TKLADConnection *conn) : TfrmKLBaseDBObject(owner, QStringLiteral("frmRuleEdit"))
    {
        edName = new QLineEdit(paMain);
        edName->setObjectName(QStringLiteral("edName"));
        edName->setGeometry(10, 10, 200, 23);
        dialogheader->SetTitel(QStringLiteral("Pausenregel"));
        dialogheader->SetText({QStringLiteral("Name und Regeln der Pause")});
        btnSave->show();
        QObject::connect(btnSaveAndNew, &QPushButton::clicked, this, [this] { btnOkClick(btnSaveAndNew); });
        QObject::connect(edName, &QLineEdit::textChanged, this, [this] { RefreshModifiedState(); });
        // Ownership of the rule passes to the form. It is still an empty object here; LoadObject
        // in the fixture fills it from the database.
        SetObject(std::make_unique<TWTObjectBreaktimeruleDB>(conn));
    }
    // The cast needs no check because the constructor sets an object of exactly this type. The
    // pointer stays the form's property.
    TWTObjectBreaktimeruleDB *rule() const { return static_cast<TWTObjectBreaktimeruleDB *>(Object()); }
    QString title() const { return dialogheader->Titel(); }

    QLineEdit *edName = nullptr;
    // Counts the calls of PrepareNewObject, so a test can tell that a save went on to a new record
    // exactly once.
    int newRecords = 0;

protected:
    void DisplayData() override
    {
        // setText emits textChanged, which calls RefreshModifiedState while the display is still
        // being filled. The flag makes that call return early; the explicit call after it then
        // judges the finished display.
        IsDisplayingData = true;
        edName->setText(rule()->fields.breakrulename);
        IsDisplayingData = false;
        RefreshModifiedState();
    }
    void RefreshModifiedState() override
    {
        if (IsDisplayingData)
            return;
        TfrmKLBaseDBObject::RefreshModifiedState();
    }
    bool ControlsToObject() override
    {
        // Copies the input into the rule first and asks afterwards, so the answer covers what is
        // in the edit now. The text goes into the object even when the record is not saved.
        rule()->fields.breakrulename = edName->text();
        return rule()->HasChanged();
    }
    // The order matters: the new key is set before the snapshot, so it is part of the unchanged
    // state and the fresh record starts without the mark. Displaying comes after that, since it
    // ends with a refresh of the title and buttons.
    void PrepareNewObject() override
    {
        ++newRecords;
        rule()->Clear();
        rule()->SetUUID(NewGuidString());
        rule()->TakeSnapshot();
        DisplayData();
        edName->setFocus();
    }
};

// Each test gets its own database file, connection and configuration and a dialog that is already
// showing the stored rule. SetUp builds them in the order of their dependence and TearDown takes
// them apart with the dialog first.
class ObjectForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("rules.db"));
        {
            // A separate Qt connection fills the file before the program's own connection opens
            // it. The block ends the lifetime of db and q, because Qt wants no object using a
            // connection when removeDatabase is called.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rulesFill"));
            db.setDatabaseName(file);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral(
                "create table breaktimerules (breaktimerule_nr varchar(38) primary key, breakrulename varchar(80),"
                " breakruleshortcut varchar(10), maximumworkhoursday float default 11,"
                " minimumbreakminutes int default 0, minimumbreakmode int default 2,"
                " minimumbreakshowhint int default 1, rule1_workhours float default 0,"
                " rule1_breakminutes int default 0, rule2_workhours float default 0,"
                " rule2_breakminutes int default 0, rule3_workhours float default 0,"
                " rule3_breakminutes int default 0, active int default 1, breakrulemode int default 2,"
                " date_created timestamp, creator_nr varchar(38), storniert timestamp, storniertvon_nr varchar(38),"
                " lastchange timestamp, lastchangeby_nr varchar(38))")));
            // Just the key and the name are given; the other columns take their defaults or stay
            // null.
            ASSERT_TRUE(q.exec(QStringLiteral("insert into breaktimerules (breaktimerule_nr, breakrulename) values ('")
                               + kRuleKey + QStringLiteral("', 'Gesetzlich')")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("rulesFill"));
        conn.SetName(QStringLiteral("adcRuleForm"));
        conn.SetParams(KLDBParamText({QStringLiteral("DriverID=SQLite"), QStringLiteral("Database=") + file}));
        conn.SetCheckCreateRightsAfterConnect(false);
        // An empty handler, so that opening this connection starts no further work on the test
        // database.
        conn.AfterConnect = [](TKLADConnection &) {};
        ASSERT_NO_THROW(conn.Open());
        // The replaced override is kept and put back in TearDown, so later tests do not find a
        // pointer to a connection that is gone.
        previous = KLDBSetMainConnectionOverride(&conn);
        KLConfigurationCreate();
        // Set before the dialog is constructed, because the first test expects the header band of
        // classic mode on it.
        KLConfiguration()->GUIMode = gmClassic;
        owner.setGeometry(100, 100, 800, 600);
        dlg = std::make_unique<RuleDialog>(&owner, &conn);
        ASSERT_TRUE(dlg->LoadObject(kRuleKey));
        // The dialog is made modal but opened with show() instead of exec(), which would block.
        // The test goes on at once and can still rely on the button row and keys of modal use.
        dlg->setModal(true);
        dlg->show();
        dlg->edName->setFocus();
    }
    void TearDown() override
    {
        // The dialog holds a rule on this connection and may still use the configuration while it
        // is destroyed, so it goes before both. The override is taken back before the connection
        // closes.
        dlg.reset();
        KLConfigurationFree();
        KLDBSetMainConnectionOverride(previous);
        conn.Close();
    }
    QString storedName(const QString &key)
    {
        // Reads through an object of its own, so the result is what the database holds and not
        // what the dialog keeps in memory. ReadFromDB returning 0 counts as found; the marker
        // tells a missing row from an empty name.
        TWTObjectBreaktimeruleDB o(&conn);
        return o.ReadFromDB(key) == 0 ? o.fields.breakrulename : QStringLiteral("<none>");
    }
    int rowCount()
    {
        TKLADQuery q(&conn);
        q.SetSQL(QStringLiteral("select count(*) from breaktimerules"));
        q.Open();
        return q.Fields(0).AsInteger();
    }
    // True only when all three buttons agree with the expectation. A mixed state fails for true as
    // well as for false, so buttonsEnabled(false) is not the opposite of buttonsEnabled(true).
    bool buttonsEnabled(bool expected)
    {
        return dlg->btnOk->isEnabled() == expected && dlg->btnSave->isEnabled() == expected
               && dlg->btnSaveAndNew->isEnabled() == expected;
    }

    kl::test::SignedInUser user;
    QTemporaryDir dir;
    TKLADConnection conn;
    TKLADConnection *previous = nullptr;
    QWidget owner;
    std::unique_ptr<RuleDialog> dlg;
};

// Follows one record through load, edit and save. The mark and the buttons must change together in
// both directions, and the plain save button must neither hide the dialog nor set a result.
TEST_F(ObjectForm, EditMarksTitleAndSaveStaysOpenWithTheRecordReread)
{
    EXPECT_TRUE(dlg->dialogheader->isVisible()) << "classic mode shows the header band";
    EXPECT_EQ(dlg->edName->text(), QStringLiteral("Gesetzlich"));
    EXPECT_EQ(dlg->title(), QStringLiteral("Pausenregel"));
    EXPECT_TRUE(buttonsEnabled(false));

    type(dlg->edName, QStringLiteral(" neu"));
    EXPECT_EQ(dlg->title(), QStringLiteral("Pausenregel (*)"));
    EXPECT_TRUE(buttonsEnabled(true));
    kl::test::saveScreenshot(*dlg, QStringLiteral("baseforms_objectdialog"));

    dlg->btnSave->click();
    // The first check looks into the database, the second at the edit, so a write that failed to
    // reach the table and a reread that lost the input would both show.
    EXPECT_EQ(storedName(kRuleKey), QStringLiteral("Gesetzlich neu"));
    EXPECT_EQ(dlg->edName->text(), QStringLiteral("Gesetzlich neu"));
    EXPECT_EQ(dlg->title(), QStringLiteral("Pausenregel"));
    EXPECT_TRUE(buttonsEnabled(false));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), 0);
}

TEST_F(ObjectForm, ShiftEnterSavesAndShowsANewRecord)
{
    type(dlg->edName, QStringLiteral("!"));
    // Shift+Enter saves the loaded rule and then turns the same dialog to an empty record with a
    // new key. The unmarked title shows that the new record counts as unchanged.
    key(dlg->edName, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(storedName(kRuleKey), QStringLiteral("Gesetzlich!"));
    EXPECT_EQ(dlg->newRecords, 1);
    EXPECT_NE(dlg->rule()->UUID(), kRuleKey);
    EXPECT_TRUE(IsValidGUID(dlg->rule()->UUID(), true));
    EXPECT_EQ(dlg->edName->text(), QString());
    EXPECT_EQ(dlg->title(), QStringLiteral("Pausenregel"));
    EXPECT_TRUE(dlg->isVisible());

    type(dlg->edName, QStringLiteral("Zweite"));
    // Ctrl+Enter saves the second record and closes. The hidden dialog still exists, so its rule
    // can be asked for the key under which the row was written.
    key(dlg->edName, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), int(QDialog::Accepted));
    EXPECT_EQ(storedName(dlg->rule()->UUID()), QStringLiteral("Zweite"));
    // One row was updated and one inserted. A save that lost the new key would have overwritten
    // the first rule and left a single row.
    EXPECT_EQ(rowCount(), 2);
}

// The same key has two outcomes depending on the focus. In the line edit the dialog stays and the
// typed text is kept; on a button the dialog is rejected and the database still has the old name.
TEST_F(ObjectForm, EscapeIsConsumedInALineEditAndCancelsOnAButton)
{
    type(dlg->edName, QStringLiteral("x"));
    key(dlg->edName, Qt::Key_Escape);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->edName->text(), QStringLiteral("Gesetzlichx"));
    dlg->btnCancel->setFocus();
    key(dlg->btnCancel, Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), int(QDialog::Rejected));
    EXPECT_EQ(storedName(kRuleKey), QStringLiteral("Gesetzlich"));
}

TEST_F(ObjectForm, FailedWriteStaysOpenKeepsMarkAndInput)
{
    type(dlg->edName, QStringLiteral(" 2"));
    // Dropping the table under the open dialog makes the next write fail. Both ways of saving are
    // tried, the direct call and Ctrl+Enter, and neither may close the dialog or lose the input.
    TKLADQuery drop(&conn);
    drop.SetSQL(QStringLiteral("drop table breaktimerules"));
    drop.ExecSQL();
    EXPECT_FALSE(dlg->SaveObject());
    key(dlg->edName, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->edName->text(), QStringLiteral("Gesetzlich 2"));
    EXPECT_EQ(dlg->title(), QStringLiteral("Pausenregel (*)"));
    EXPECT_TRUE(buttonsEnabled(true));
}

TEST_F(ObjectForm, ModernModeHasNoHeaderBand)
{
    KLConfiguration()->GUIMode = gmModern;
    // A second dialog is needed because the one from SetUp was built in classic mode. It is not
    // shown; isVisibleTo tells whether the band would appear together with the dialog.
    RuleDialog modern(&owner, &conn);
    EXPECT_FALSE(modern.dialogheader->isVisibleTo(&modern));
}

} // namespace

namespace {

// An option dialog on a screen of one monitor, the clock at 10.03.2026.
class BaseDialog : public ::testing::Test {
protected:
    // The computer name becomes part of the section for stored geometry, here "frmOptionsPC1". The
    // work area is 40 pixels lower than the monitor, so a result shows which of the two was used.
    // scopedScreen shares this object, so tests may still change the monitors.
    void SetUp() override
    {
        screen->setComputerName(QStringLiteral("PC1"));
        screen->setMonitors({{QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 984), 96}});
    }

    std::unique_ptr<TfrmKLBaseDialog> makeDialog(QSize design, bool modal)
    {
        auto dlg = std::make_unique<TfrmKLBaseDialog>(&owner, QStringLiteral("frmOptions"));
        dlg->winId();   // the window and its frame exist: sizes are outer sizes from here on
        // The sizes go through TKLWidgetForm, which measures the outer frame just as frameGeometry
        // does in the checks. The modal flag is set afterwards but before any show, as the button
        // row depends on it.
        TKLWidgetForm(dlg.get()).setWidth(design.width());
        TKLWidgetForm(dlg.get()).setHeight(design.height());
        dlg->setModal(modal);
        return dlg;
    }

    kl::test::SignedInUser user;
    ScopedClock clock{std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 10), QTime(8, 0), Qt::UTC))};
    std::shared_ptr<TKLMonitorScreen> screen = std::make_shared<TKLMonitorScreen>();
    ScopedKLScreen scopedScreen{screen};
    TqvMemIniFile store;
    // Declared after the store it points to, so it is destroyed first and the store is never left
    // installed after its end.
    ScopedKLUserParams scopedStore{&store};
    QWidget owner;
};

TEST_F(BaseDialog, DesignSizeIsCappedWithoutStoredSize)
{
    auto dlg = makeDialog(QSize(1200, 500), true);
    dlg->show();
    EXPECT_EQ(dlg->frameGeometry().size(), QSize(1000, 500));
}

TEST_F(BaseDialog, StoredSizeAppliesClippedToTheWorkArea)
{
    // The width of 1100 passes although the design cap is 1000, and the height of 1200 is cut to
    // the 984 of the work area. The design size of 450 x 312 has no influence once a size is
    // stored.
    const QString section = QStringLiteral("frmOptionsPC1");
    store.WriteInteger(section, QStringLiteral("width"), 1100);
    store.WriteInteger(section, QStringLiteral("height"), 1200);
    auto dlg = makeDialog(QSize(450, 312), true);
    dlg->show();
    EXPECT_EQ(dlg->frameGeometry().size(), QSize(1100, 984));
    TKLWidgetForm(dlg.get()).setWidth(700);
    TKLWidgetForm(dlg.get()).setHeight(400);
    // Closing writes the current size back. The default of 0 in the reads below would reveal an
    // entry that is missing.
    dlg->close();
    EXPECT_EQ(store.ReadInteger(section, QStringLiteral("width"), 0), 700);
    EXPECT_EQ(store.ReadInteger(section, QStringLiteral("height"), 0), 400);
}

TEST_F(BaseDialog, ButtonRowAndKeysOnlyInModalUse)
{
    auto shown = makeDialog(QSize(450, 312), false);
    shown->show();
    EXPECT_FALSE(shown->paButtons->isVisible());
    // In non-modal use both keys must have no effect: the window stays and its result remains 0.
    key(shown->paMain, Qt::Key_Return, Qt::ControlModifier);
    key(shown->paMain, Qt::Key_Escape);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->result(), 0);

    auto ok = makeDialog(QSize(450, 312), true);
    ok->show();
    EXPECT_TRUE(ok->paButtons->isVisible());
    // The key is sent to the opposite button on purpose: Ctrl+Enter on Cancel still accepts, and
    // Escape on OK further down still rejects. So the key decides, not the focused button.
    key(ok->btnCancel, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(ok->isVisible());
    EXPECT_EQ(ok->result(), int(QDialog::Accepted));

    auto cancel = makeDialog(QSize(450, 312), true);
    cancel->show();
    key(cancel->btnOk, Qt::Key_Escape);
    EXPECT_FALSE(cancel->isVisible());
    EXPECT_EQ(cancel->result(), int(QDialog::Rejected));
}

TEST_F(BaseDialog, HeaderHiddenAfterTheUsersDate)
{
    // This fixture has no configuration of its own, so the test creates one and frees it at the
    // end. The date is set before each dialog is built; with the clock at 10 March, the 9th hides
    // the header and the 10th still shows it.
    KLConfigurationCreate();
    const struct {
        QDate hideAfter;
        bool shown;
    } cases[] = {{QDate(2026, 3, 9), false}, {QDate(2026, 3, 10), true}};
    for (const auto &c : cases) {
        KLConfiguration()->HideDescriptiveDialogHeadersAfterDate = TDateTime::fromQDate(c.hideAfter);
        auto dlg = makeDialog(QSize(450, 312), true);
        EXPECT_EQ(dlg->dialogheader->isVisibleTo(dlg.get()), c.shown) << c.hideAfter.toString().toStdString();
    }
    KLConfigurationFree();
}

// The owner's class name decides the reference. An ordinary owner is centred on itself; the two
// side panels use the whole monitor, not the work area: (1280 - 401) / 2 = 439 and (1024 - 301) /
// 2 = 361, whereas the work area would give 341.
TEST_F(BaseDialog, CenterFormOverTheOwnerOrTheSidePanelsMonitor)
{
    const struct {
        const char *ownerClass;
        QRect owner;
        QPoint expected;
    } cases[] = {
        {"TfrmOwner", QRect(100, 200, 300, 200), QPoint(50, 150)},        // 100 + (-101 div 2)
        {"TfrmTimePanel", QRect(1080, 0, 200, 900), QPoint(439, 361)},    // monitor 1280 x 1024
        {"TfrmWTPunchClock", QRect(1080, 0, 200, 900), QPoint(439, 361)},
    };
    owner.show();
    for (const auto &c : cases) {
        KLSetFormClassName(&owner, QLatin1String(c.ownerClass));
        owner.setGeometry(c.owner);
        auto dlg = makeDialog(QSize(450, 312), false);
        dlg->show();
        dlg->setMinimumSize(0, 0);   // below the dialog's minimum of 400 x 300
        TKLWidgetForm(dlg.get()).setWidth(401);
        TKLWidgetForm(dlg.get()).setHeight(301);
        // The expected corners are worked out for exactly this size, so a wrong size ends the test
        // here instead of showing up as a wrong position.
        ASSERT_EQ(dlg->frameGeometry().size(), QSize(401, 301));
        dlg->CenterForm();
        EXPECT_EQ(dlg->frameGeometry().topLeft(), c.expected) << c.ownerClass;
    }
}

// A form that takes its size as the big dialogs do: in its constructor (the
// invoice dialog) or only when it shows (the project dialog).
class SizedForm : public TfrmKLBase {
public:
    // `size` is the outer size, as the placement measures forms
    SizedForm(QWidget *owner, QSize size, bool atShow) : TfrmKLBase(owner, QStringLiteral("frmSized")), m_size(size), m_atShow(atShow)
    {
        winId();   // the window and its frame exist
        if (!atShow)
            sizeTo();
    }

protected:
    // The base class handles the show event while the form still has its earlier size; the final
    // size comes after that. The placement must therefore cope with a form that grows during its
    // own show.
    void showEvent(QShowEvent *event) override
    {
        TfrmKLBase::showEvent(event);
        if (m_atShow)
            sizeTo();
    }

private:
    void sizeTo()
    {
        TKLWidgetForm(this).setWidth(m_size.width());
        TKLWidgetForm(this).setHeight(m_size.height());
    }

    QSize m_size;
    bool m_atShow;
};

// Without a visible owner the form is centred on the screen: (1600 - 1100) / 2 = 250. At the right
// edge, centring gives 1000 + (600 - 1100) / 2 = 750 and 370, which would end at 1850 and 1130, so
// the form is pushed back to 500 and 240. A form larger than the screen is shrunk to it.
TEST_F(BaseDialog, AFormOpensCentredOnItsOwnerOrTheScreenAndFullyVisible)
{
    screen->setMonitors({{QRect(0, 0, 1600, 1000), QRect(0, 0, 1600, 1000), 96}});
    const struct {
        const char *name;
        QSize size;
        bool sizedAtShow;
        QRect owner;   // empty: the owner is hidden
        QRect expected;
    } cases[] = {
        {"invoice dialog, hidden owner", QSize(1100, 760), false, QRect(), QRect(250, 120, 1100, 760)},
        {"project dialog, hidden owner", QSize(1000, 640), true, QRect(), QRect(300, 180, 1000, 640)},
        {"over the owner", QSize(600, 400), false, QRect(200, 100, 800, 600), QRect(300, 200, 600, 400)},
        {"owner at the right edge", QSize(1100, 760), true, QRect(1000, 500, 600, 500), QRect(500, 240, 1100, 760)},
        {"larger than the screen", QSize(1700, 1200), false, QRect(), QRect(0, 0, 1600, 1000)},
    };
    for (const auto &c : cases) {
        if (c.owner.isEmpty()) {
            owner.hide();
        } else {
            owner.setGeometry(c.owner);
            owner.show();
        }
        {
            // The inner block destroys the form before its section is cleared, so geometry stored
            // on the way out cannot reach the next case.
            SizedForm form(&owner, c.size, c.sizedAtShow);
            form.show();
            EXPECT_EQ(form.frameGeometry(), c.expected) << c.name;
        }
        // each case opens as the first time
        store.ClearSectionUserParam(QStringLiteral("frmSizedPC1"));
    }
}

// The header's explanation wraps onto as many lines as it needs, and the
// header grows to show them all (the dial dialog at 520 pixels).
TEST_F(BaseDialog, TheHeaderShowsItsWholeText)
{
    const struct {
        const char *text;
        int width;
    } cases[] = {
        {"Wählen Sie den Kunden, den Ansprechpartner und die Nummer, die gewählt werden soll.", 520},
        {"Ein kurzer Text.", 520},
        {"Wählen Sie den Kunden, den Ansprechpartner und die Nummer, die gewählt werden soll.", 400},
    };
    for (const auto &c : cases) {
        auto dlg = makeDialog(QSize(c.width, 430), true);
        dlg->dialogheader->SetTitel(QStringLiteral("Anruf vornehmen"));
        dlg->dialogheader->SetText({QString::fromUtf8(c.text)});
        dlg->show();
        // Lets pending layout work finish, since the label's final width and height are read next.
        QCoreApplication::processEvents();
        const QLabel *text = dlg->dialogheader->TextLabel();
        // heightForWidth is the height the wrapped text needs at the label's present width; a
        // smaller label would cut lines off. The next check makes sure that the label itself is
        // not cut by the header, which keeps at least 59 pixels even for a short text.
        EXPECT_LE(text->heightForWidth(text->width()), text->height()) << c.text << " " << c.width;
        EXPECT_TRUE(dlg->dialogheader->rect().contains(text->geometry())) << c.text << " " << c.width;
        EXPECT_GE(dlg->dialogheader->height(), 59);
        dlg->close();
    }
}

TEST_F(BaseDialog, AnOptionDialogOverAHiddenOwnerOpensOnTheScreen)
{
    // the mail import: centred on its owner, which has no place on the screen yet
    screen->setMonitors({{QRect(0, 0, 1600, 1000), QRect(0, 0, 1600, 1000), 96}});
    owner.resize(640, 480);
    // The design height of 720 is capped to 700 before centring, hence (1000 - 700) / 2 = 150 and
    // (1600 - 980) / 2 = 310.
    auto dlg = makeDialog(QSize(980, 720), true);
    dlg->CenterOnOwner = true;
    dlg->show();
    EXPECT_EQ(dlg->frameGeometry(), QRect(310, 150, 980, 700));
}

TEST_F(BaseDialog, AStoredPlaceIsKeptWithinTheScreen)
{
    screen->setMonitors({{QRect(0, 0, 1600, 1000), QRect(0, 0, 1600, 1000), 96}});
    const QString section = QStringLiteral("frmSizedPC1");
    // The first place fits and is kept as it is. From (900, 700) a form of 1100 x 760 would reach
    // 2000 and 1460, so it moves to 1600 - 1100 = 500 and 1000 - 760 = 240.
    const struct {
        QPoint stored;
        QPoint expected;
    } cases[] = {{QPoint(40, 30), QPoint(40, 30)}, {QPoint(900, 700), QPoint(500, 240)}};
    for (const auto &c : cases) {
        store.WriteInteger(section, QStringLiteral("left"), c.stored.x());
        store.WriteInteger(section, QStringLiteral("top"), c.stored.y());
        {
            SizedForm form(&owner, QSize(1100, 760), false);
            form.show();
            EXPECT_EQ(form.frameGeometry().topLeft(), c.expected) << c.stored.x();
        }
        store.ClearSectionUserParam(section);
    }
}

} // namespace

namespace {

TEST_F(ObjectForm, GeometryIsKeptPerFormAndComputer)
{
    // This fixture installs no store of its own, so the test first makes sure that there is one to
    // write to.
    ASSERT_NE(KLUserParams(), nullptr);
    TKLWidgetForm(dlg.get()).setWidth(640);
    TKLWidgetForm(dlg.get()).setHeight(420);
    // Destroying the dialog without closing it must also store its size. The second dialog, with
    // the same form name and computer, then opens with it.
    dlg.reset();
    const QString section = QStringLiteral("frmRuleEdit") + KLCurrentScreen()->computerName();
    EXPECT_EQ(KLReadUserParam(section, QStringLiteral("width"), 0).toInt(), 640);
    EXPECT_EQ(KLReadUserParam(section, QStringLiteral("height"), 0).toInt(), 420);

    RuleDialog again(&owner, &conn);
    again.show();
    EXPECT_EQ(again.frameGeometry().size(), QSize(640, 420));
}

} // namespace

namespace {

// The program's help system while `withHelp` (none otherwise) and a help viewer
// that records the file and page it is asked for.
class HelpRecorder {
public:
    // Both setters hand back what was installed before, and the destructor puts it back. The
    // viewer captures this, so the recorder has to stay alive while help can be asked for.
    explicit HelpRecorder(bool withHelp)
    {
        std::shared_ptr<TKLHelpSystem> help;
        if (withHelp) {
            help = std::make_shared<TKLHelpSystem>();
            help->HelpFile = QStringLiteral("vantrel.chm");
        }
        previousHelp = KLSetHelpSystem(std::move(help));
        previousViewer = SetHelpViewer([this](const QString &file, const QString &, int, const QString &topic) {
            shown << file + QStringLiteral(" | ") + topic;
            return 0;
        });
    }
    ~HelpRecorder()
    {
        KLSetHelpSystem(std::move(previousHelp));
        SetHelpViewer(std::move(previousViewer));
    }
    QStringList shown;

private:
    std::shared_ptr<TKLHelpSystem> previousHelp;
    THelpViewer previousViewer;
};

// The help button shows only with a page and a help system; F1 and the button
// open that page, otherwise F1 does nothing.
const struct HelpCase {
    const char *page;
    bool withHelp;
    // The expected visibility of the button; it also decides whether F1 is expected to reach the
    // viewer.
    bool shown;
} kHelpCases[] = {
    {"workgroup_edit.htm", true, true},
    {"document_manager.htm#document_edit", true, true},
    {"", true, false},
    {"workgroup_edit.htm", false, false},
};

// Sets the case's page on the shown form and presses F1 in `focus`.
template <typename Form>
void expectHelp(Form &form, QWidget *focus, const HelpCase &c, HelpRecorder &help)
{
    SCOPED_TRACE(std::string(c.page) + (c.withHelp ? " with help" : " without help"));
    // The page is set on a form that is already showing, so the button has to follow a later
    // change too. The tooltip carries the page even while the button is hidden.
    form.SetHelpTopic(QString::fromUtf8(c.page));
    EXPECT_EQ(form.btnHelp->isVisibleTo(&form), c.shown);
    EXPECT_EQ(form.btnHelp->toolTip(), QString::fromUtf8(c.page)) << "the hint is the help page";
    key(focus, Qt::Key_F1);
    const QStringList expected =
        c.shown ? QStringList{QStringLiteral("vantrel.chm | ") + QString::fromUtf8(c.page)} : QStringList{};
    // Comparing the whole list catches a page opened twice as well as one that was not opened.
    EXPECT_EQ(help.shown, expected);
    EXPECT_TRUE(form.isVisible()) << "help leaves the dialog open";
}

TEST_F(BaseDialog, HelpButtonShowsWithPageAndHelpSystemAndF1OpensThePage)
{
    for (const HelpCase &c : kHelpCases) {
        HelpRecorder help(c.withHelp);
        auto dlg = makeDialog(QSize(450, 312), true);
        dlg->show();
        expectHelp(*dlg, dlg->btnOk, c, help);
    }
}

TEST_F(ObjectForm, HelpButtonShowsWithPageAndHelpSystemAndF1OpensThePage)
{
    // The fixture's one dialog runs through all the cases, so the button must also disappear
    // again: the third case takes the page away after two that showed it, and the fourth takes the
    // help system away.
    for (const HelpCase &c : kHelpCases) {
        HelpRecorder help(c.withHelp);
        expectHelp(*dlg, dlg->edName, c, help);
    }
}

// Asks the button for its tooltip the way hovering does; true when one shows.
bool showsTooltip(QWidget *button)
{
    QToolTip::hideText();
    QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(button, &hover);
    // The text is compared as well, so a tip left over from another button does not count as this
    // one's.
    return QToolTip::isVisible() && QToolTip::text() == button->toolTip();
}

TEST_F(ObjectForm, HelpPageIsNotShownAsTooltip)
{
    HelpRecorder help(true);
    dlg->SetHelpTopic(QStringLiteral("workgroup_edit.htm"));
    // Comes first as a control: it shows that the simulated hover does raise tooltips, so the
    // missing one on the help button means something.
    EXPECT_TRUE(showsTooltip(dlg->btnSaveAndNew)) << "an ordinary hint shows";
    EXPECT_FALSE(showsTooltip(dlg->btnHelp));
    QToolTip::hideText();
}

TEST_F(ObjectForm, SideBandIsAThemeGradientInTheDialogBlue)
{
    EXPECT_EQ(dlg->qvdp->width(), 58);
    EXPECT_EQ(dlg->qvdp->Gradient(), gtTheme);
    EXPECT_DOUBLE_EQ(dlg->qvdp->GradientFactor(), 0.8);
    // TColor keeps red in the lowest byte: 127 + 161 * 256 + 230 * 65536 = 15114623, which is the
    // RGB colour checked below.
    EXPECT_EQ(dlg->qvdp->Color(), TColor(15114623));
    EXPECT_EQ(KLColorFromStored(dlg->qvdp->Color()), QColor(127, 161, 230));
}

} // namespace
