// The client dialog on a test database (Wed 10.06.2026 10:00): the opener
// of a new client (modal, the new key written back, the next number, saved
// as proposed), a number that is not a client number and a write the server
// refuses (every input kept, the dialog open), texts cut by the edit limits,
// the page change of a client never saved, and a category toggled alone.
//
// The database: Anna (signed in); the client "ACME" (no. 7); the category
// "Handel".

#include "clientdialog.h"

#include "kl_pickercombos.h"
#include "kl_refusingtrigger.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "kladconnection.h"
#include "klentities.h"
#include "kluserparams.h"
#include "modelsql.h"
#include "qvKLMemo.h"
#include "qvmeminifile.h"
#include "sysconfiguration.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace kl::test {
namespace {

const QString kCeAnna = QStringLiteral("{C9000000-0000-4000-8000-000000000001}");
const QString kCeAcme = QStringLiteral("{C9000000-0000-4000-8000-000000000011}");
const QString kCeHandel = QStringLiteral("{C9000000-0000-4000-8000-000000000021}");

class ClientDialogUi : public PinnedFixtureDbTest {
protected:
    ClientDialogUi() : PinnedFixtureDbTest(QStringLiteral("ClientDialogUi"), localAt(2026, 6, 10, 10, 0)) {}

    bool build() override
    {
        if (!buildFullSchema())
            return false;
        exec(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, loginmode, "
                            "accessmode, securitylevel) values (?, 'ANNA', 'Anna', 'Albers', 1, 0, 0, 2)"),
             {kCeAnna});
        exec(QStringLiteral("insert into clients (client_nr, clientname, clientid, currency_lcid, securitylevel, "
                            "billingunit, lastchange) values (?, 'ACME', 7, 1031, 0, 60, :utcnow)"),
             {kCeAcme});
        exec(QStringLiteral("insert into clientcategory (clientcategory_nr, categoryname, active, lastchange) "
                            "values (?, 'Handel', 1, :utcnow)"),
             {kCeHandel});
        return !HasFailure();
    }

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        params = std::make_unique<ScopedKLUserParams>(&store);
        signInAs(kCeAnna, 2);
        KLGrantRightsForTest({clientdialogrights::ClientView, clientdialogrights::ClientEdit,
                              clientdialogrights::ClientNew, clientdialogrights::PricesVisible,
                              clientpagerights::ContactsView});
        ASSERT_NE(KLSysConfiguration(), nullptr);
        KLSysConfiguration()->ModuleActiveClients = true;
        notifier->messages.clear();
    }

    void TearDown() override
    {
        KLClearUserRights();
        KLClearCurrentUser();
        params.reset();
        PinnedFixtureDbTest::TearDown();
    }

    std::unique_ptr<TfrmClientEdit> shownNew()
    {
        auto form = std::make_unique<TfrmClientEdit>(nullptr);
        QString key;
        form->InitNewClient(key);
        form->show();
        QApplication::processEvents();
        return form;
    }

    std::unique_ptr<TfrmClientEdit> shownStored(const QString &key)
    {
        auto form = std::make_unique<TfrmClientEdit>(nullptr);
        EXPECT_TRUE(form->LoadClient(key));
        form->show();
        QApplication::processEvents();
        return form;
    }

    QString stored(const QString &key, const char *column = "clientname")
    {
        return KLModelFirstValue(main,
                                 QStringLiteral("select %1 from clients where client_nr = :k").arg(QLatin1String(column)),
                                 {{QStringLiteral("k"), key}});
    }
    QStringList committed()
    {
        return CommittedRows(db(), {QStringLiteral("clients"), QStringLiteral("clientclientcategory")});
    }

    TqvMemIniFile store;
    std::unique_ptr<ScopedKLUserParams> params;
};

// A new client opens modally with its key written back and the next number
// proposed; with a name it saves as proposed and the opener answers true.
TEST_F(ClientDialogUi, TheOpenerOfANewClientSavesItUnderTheProposedNumber)
{
    QString key;
    bool sawDialog = false;
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<TfrmClientEdit *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        sawDialog = true;
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Neuen Kunden anlegen"));
        EXPECT_EQ(form->edClientid->text(), QStringLiteral("8"));
        EXPECT_EQ(form->pc->currentIndex(), int(klcpContacts));
        // no name yet: pages and save are off
        EXPECT_FALSE(form->pc->isEnabled());
        EXPECT_FALSE(form->btnOk->isEnabled());
        form->edClientname->setText(QStringLiteral("Neukunde"));
        EXPECT_TRUE(form->pc->isEnabled());
        EXPECT_TRUE(form->btnOk->isEnabled());
        EXPECT_TRUE(form->lbHint->isVisibleTo(form));
        form->btnOk->click();
        // a save that did not close the dialog fails the test instead of leaving it open
        if (form->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open after \"&Speichern\"";
            form->reject();
        }
    });
    EXPECT_TRUE(ShowClientEdit(nullptr, key));
    EXPECT_TRUE(sawDialog);
    ASSERT_TRUE(KLIsGuidKeyText(key));
    EXPECT_EQ(stored(key), QStringLiteral("Neukunde"));
    EXPECT_EQ(stored(key, "clientid"), QStringLiteral("8"));

    // the none key and a key that is no key show nothing
    QString none = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
    EXPECT_FALSE(ShowClientEdit(nullptr, none));
    EXPECT_FALSE(OpenClientEdit(nullptr, QStringLiteral("x' or '1'='1")));
    // without "Kunden anzeigen" (which editing implies) the rights message
    KLGrantRightsForTest({clientdialogrights::PricesVisible});
    notifier->messages.clear();
    QString another;
    EXPECT_FALSE(ShowClientEdit(nullptr, another));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().caption, QStringLiteral("Rechtesystem"));
    EXPECT_TRUE(another.isEmpty());

    // a client beyond the user's security level: the level message, nothing opens
    KLGrantRightsForTest({clientdialogrights::ClientView, clientdialogrights::ClientEdit});
    exec(QStringLiteral("update clients set securitylevel = 4 where client_nr = ?"), {kCeAcme});
    notifier->messages.clear();
    EXPECT_FALSE(OpenClientEdit(nullptr, kCeAcme));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().text,
              QStringLiteral("Sie haben nicht die notwendige Sicherheitsstufe um den Kunden zu öffnen."));
    const QWidgetList windows = QApplication::topLevelWidgets();
    EXPECT_TRUE(std::none_of(windows.begin(), windows.end(), [](QWidget *w) {
        return qobject_cast<TfrmClientEdit *>(w) && w->isVisible();
    }));

    // with the clients module off the opener does nothing and says nothing
    KLSysConfiguration()->ModuleActiveClients = false;
    notifier->messages.clear();
    QString offKey;
    EXPECT_FALSE(ShowClientEdit(nullptr, offKey));
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_TRUE(offKey.isEmpty());
}

// A number that is no client number, or a write the server refuses: the
// message (or the database error), every input kept and the dialog open.
TEST_F(ClientDialogUi, ARefusedSaveKeepsEveryInputAndTheDialogOpen)
{
    const QString longComment = QString(10000, QLatin1Char('k')) + QStringLiteral(" {'%'}");
    struct Case {
        const char *number;
        bool refuseWrite;
        const char *caption;
    };
    const Case cases[] = {{"0", false, "Eingabeprüfung"},
                          {"-5", false, "Eingabeprüfung"},
                          {"12a", false, "Eingabeprüfung"},
                          {"8", true, "Datenbankfehler"}};
    const TRefusingTrigger trigger{QStringLiteral("kl_refuse_client_ui"), QStringLiteral("clients"),
                                   QStringLiteral("insert"), QString()};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        if (c.refuseWrite) {
            ASSERT_TRUE(SetRefusingTrigger(db(), server(), trigger, true).isEmpty());
            main->Close();
            ASSERT_NO_THROW(main->Open());
        }
        const QStringList before = committed();
        auto form = shownNew();
        notifier->messages.clear();
        form->edClientname->setText(QStringLiteral("O'Neill \"{100%}\""));
        form->edClientid->setText(QString::fromUtf8(c.number));
        form->memInfo->setPlainText(longComment);
        form->lvClientCategories->item(0)->setCheckState(Qt::Checked);
        ASSERT_TRUE(form->btnOk->isEnabled());
        form->btnOk->click();
        QApplication::processEvents();
        EXPECT_FALSE(form->LastSave().ok());
        EXPECT_TRUE(form->isVisible());
        ASSERT_FALSE(notifier->messages.isEmpty());
        EXPECT_EQ(notifier->messages.last().caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(form->edClientname->text(), QStringLiteral("O'Neill \"{100%}\""));
        EXPECT_EQ(form->edClientid->text(), QString::fromUtf8(c.number));
        EXPECT_EQ(form->memInfo->toPlainText(), longComment);
        EXPECT_EQ(form->lvClientCategories->item(0)->checkState(), Qt::Checked);
        EXPECT_TRUE(form->btnOk->isEnabled());
        EXPECT_EQ(committed(), before);
        if (!c.refuseWrite) {
            EXPECT_EQ(form->focusWidget(), form->edClientid);
        }
        form->close();
    }
    ASSERT_TRUE(SetRefusingTrigger(db(), server(), trigger, false).isEmpty());
}

// Texts longer than their columns are cut by the edits as they are typed.
TEST_F(ClientDialogUi, OverlongTextsAreCutToTheirColumns)
{
    auto form = shownStored(kCeAcme);
    struct Case {
        QLineEdit *edit;
        int length;
    };
    const Case cases[] = {{form->edClientname, 100}, {form->edVATId, 18}, {form->edClientRef, 20},
                          {form->edKeywords, 80},    {form->edIBAN, 40},  {form->edBIC, 20},
                          {form->edLeitwegID, 25},   {form->edCreditorRef, 20}, {form->edClientid, 9}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.edit->objectName().toStdString());
        c.edit->setFocus();
        c.edit->selectAll();
        c.edit->insert(QString(300, QChar(u'9')));
        EXPECT_EQ(c.edit->text().size(), c.length);
    }
    form->edClientid->setText(QStringLiteral("7"));
    form->btnSave->click();
    ASSERT_TRUE(form->isVisible());
    EXPECT_TRUE(form->LastSave().ok());
    EXPECT_EQ(stored(kCeAcme), QString(100, QChar(u'9')));
    EXPECT_EQ(stored(kCeAcme, "vatid"), QString(18, QChar(u'9')));
}

// Leaving the first page of a client never saved asks to save it; No stays,
// Yes saves and goes on.
TEST_F(ClientDialogUi, APageChangeOfANewClientAsksToSaveIt)
{
    auto form = shownNew();
    form->edClientname->setText(QStringLiteral("Seitenwechsel"));
    const QString key = form->Client().fields.client_nr;
    QTabBar *tabs = form->pc->tabBar();
    const QPoint general = tabs->tabRect(klcpGeneral).center();

    notifier->answers = {mrNo};
    QMouseEvent press(QEvent::MouseButtonPress, general, tabs->mapToGlobal(general), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(tabs, &press);
    EXPECT_EQ(form->pc->currentIndex(), int(klcpContacts));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().caption, QStringLiteral("Änderungen speichern"));
    EXPECT_EQ(stored(key), QString());

    notifier->answers = {mrYes};
    QMouseEvent again(QEvent::MouseButtonPress, general, tabs->mapToGlobal(general), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(tabs, &again);
    QMouseEvent release(QEvent::MouseButtonRelease, general, tabs->mapToGlobal(general), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tabs, &release);
    EXPECT_EQ(stored(key), QStringLiteral("Seitenwechsel"));
    EXPECT_EQ(form->pc->currentIndex(), int(klcpGeneral));
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->lbHint->isVisibleTo(form.get()));
}

// A category toggled alone enables the save, which stores the link and
// leaves the client row as it was.
TEST_F(ClientDialogUi, ACategoryToggledAloneIsSavedWithoutTheClientRow)
{
    auto form = shownStored(kCeAcme);
    EXPECT_FALSE(form->btnOk->isEnabled());
    EXPECT_EQ(form->btnCancel->text(), QStringLiteral("Schließen"));
    const QStringList clientRow = CommittedRows(db(), {QStringLiteral("clients")});
    ASSERT_EQ(form->lvClientCategories->count(), 1);
    form->lvClientCategories->item(0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(form->ClientCategoriesHaveChanged());
    ASSERT_TRUE(form->btnOk->isEnabled());
    form->btnOk->click();
    EXPECT_TRUE(form->LastSave().ok());
    EXPECT_TRUE(form->LastSave().save.categoriesWritten);
    EXPECT_FALSE(form->LastSave().save.clientWritten);
    EXPECT_EQ(CommittedRows(db(), {QStringLiteral("clients")}), clientRow);
    EXPECT_EQ(KLClientCategoryItems(kCeAcme, true).size(), 1);
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
}

// "Speichern && &Neu" saves and starts the next client in the same window,
// with the next number and the VAT flag, unit and price of the one saved.
TEST_F(ClientDialogUi, SaveAndNewStartsTheNextClientWithTheLastBillingValues)
{
    auto form = shownNew();
    const QString first = form->Client().fields.client_nr;
    form->edClientname->setText(QStringLiteral("Erster"));
    form->chkbxHasVAT->setChecked(false);
    form->edAbrechnungseinheit->setValue(15);
    form->edPreisProEinheit->setValue(80.5);
    ASSERT_TRUE(form->btnSaveAndNew->isVisible());
    form->btnSaveAndNew->click();
    EXPECT_TRUE(form->LastSave().ok());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(stored(first), QStringLiteral("Erster"));
    EXPECT_NE(form->Client().fields.client_nr, first);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Neuen Kunden anlegen"));
    EXPECT_EQ(form->edClientname->text(), QString());
    EXPECT_EQ(form->edClientid->text(), QStringLiteral("9"));
    EXPECT_FALSE(form->chkbxHasVAT->isChecked());
    EXPECT_EQ(form->edAbrechnungseinheit->value(), 15);
    EXPECT_DOUBLE_EQ(form->edPreisProEinheit->value(), 80.5);
    EXPECT_EQ(form->pc->currentIndex(), int(klcpContacts));
    EXPECT_EQ(form->btnCancel->text(), QStringLiteral("Schließen"));
}

// The main workgroup shows only with workgroups in use, and is marked while
// none is chosen; the price per unit only with "Preise sichtbar".
TEST_F(ClientDialogUi, TheWorkgroupAndPriceFieldsFollowTheSettingsAndRights)
{
    struct Case {
        TKLWorkgroupMode mode;
        bool pricesVisible;
        bool workgroupShown;
    };
    for (const Case &c : {Case{klwmOff, true, false}, Case{klwmMultiWorkgroup, false, true}}) {
        SCOPED_TRACE(::testing::Message() << int(c.mode) << c.pricesVisible);
        KLSysConfiguration()->WorkgroupMode = c.mode;
        if (c.pricesVisible)
            KLGrantRightsForTest({clientdialogrights::ClientView, clientdialogrights::ClientEdit,
                                  clientdialogrights::PricesVisible});
        else
            KLGrantRightsForTest({clientdialogrights::ClientView, clientdialogrights::ClientEdit});
        auto form = shownStored(kCeAcme);
        form->pc->setCurrentIndex(klcpGeneral);
        EXPECT_EQ(form->cbCreatedWorkgroup->isVisibleTo(form.get()), c.workgroupShown);
        if (c.workgroupShown) {
            EXPECT_TRUE(form->cbCreatedWorkgroup->property("klMissing").toBool());
        }
        form->pc->setCurrentIndex(klcpAdditional);
        EXPECT_EQ(form->paPricePerUnit->isVisibleTo(form.get()), c.pricesVisible);
    }
    KLSysConfiguration()->WorkgroupMode = klwmOff;
}

} // namespace
} // namespace kl::test
