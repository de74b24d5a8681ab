// The catalog item dialog on a test database: the VAT and the quantity as
// they are left (a VAT outside 0 to 100 refused, a text that is no number
// giving the value before), the sale sum of a percent item, a name of blanks
// that the button lets through and the write refuses with the dialog still
// open, the opener's new key and stored row, and the category button asking
// the main window.

#include "catalogitemdialog.h"
#include "dbexec.h"
#include "kl_inputevents.h"
#include "kl_mainwindowrequests.h"
#include "kl_sqlcombobox.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "kladquery.h"
#include "kluserparams.h"
#include "qvKLMemo.h"
#include "qvmeminifile.h"
#include "sysconfiguration.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

const QString kCatDlgUser = QStringLiteral("{76000000-0000-4000-8000-0000000000D1}");
// The unit whose sums are divided by 100; the percent test first makes sure that the unit list
// offers it.
const QString kPercentUnit = QStringLiteral("{4D1A1185-E04F-4DE6-91DF-D4644B6A7ACA}");

// Runs the real dialog against a full schema. SetUp() changes the global configuration, so the
// former values are kept in the fixture and put back in TearDown() for tests that follow.
class CatalogItemDialogDb : public PinnedFixtureDbTest {
protected:
    CatalogItemDialogDb() : PinnedFixtureDbTest(QStringLiteral("CatalogItemDialogDb"), localAt(2024, 3, 14, 10, 0)) {}

    bool build() override { return buildFullSchema(); }

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // User parameters go to a store in memory for the length of a test.
        params = std::make_unique<ScopedKLUserParams>(&store);
        signInAs(kCatDlgUser, 2);
        KLGrantRightsForTest({catalogitemrights::Create, catalogitemrights::Edit, catalogitemrights::PricesVisible,
                              catalogitemrights::CategoryEdit});
        // The lines below write through this pointer, so the setup must stop here if there is no
        // configuration.
        ASSERT_NE(KLSysConfiguration(), nullptr);
        savedVat = KLSysConfiguration()->invoice_default_vat;
        savedModule = KLSysConfiguration()->ModuleActiveProjectItems;
        // The VAT cases build on this value: a new item starts with 19, and that is what a refused
        // entry falls back to.
        KLSysConfiguration()->invoice_default_vat = 19.0;
        KLSysConfiguration()->ModuleActiveProjectItems = true;
    }

    void TearDown() override
    {
        if (KLSysConfiguration()) {
            KLSysConfiguration()->invoice_default_vat = savedVat;
            KLSysConfiguration()->ModuleActiveProjectItems = savedModule;
        }
        KLClearUserRights();
        KLClearCurrentUser();
        // Ends the redirected user parameters before the base class takes down its part, the
        // reverse of the order in SetUp().
        params.reset();
        PinnedFixtureDbTest::TearDown();
    }

    // A column of the item's row as text; "<none>" without a row.
    QString stored(const QString &key, const char *name = "itemname")
    {
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select %1 from catalogitems where catalogitem_nr = :k").arg(QLatin1String(name)),
            {{QStringLiteral("k"), key}}, false, main);
        return q->Eof() ? QStringLiteral("<none>") : q->Fields(0).AsString();
    }

    // A new item's dialog, shown.
    std::unique_ptr<TFrmCatalogItemEdit> shownNewItem()
    {
        auto form = std::make_unique<TFrmCatalogItemEdit>(nullptr);
        form->NewItem(QStringLiteral("{7D000000-0000-4000-8000-0000000000D1}"));
        form->show();
        // Lets the events of showing be handled, so that visibility and enabling are up to date
        // when a test asks for them.
        QApplication::processEvents();
        return form;
    }

    // Imitates typing over a field and leaving it. insert() replaces the selected text, so an
    // empty string clears the field. The two signals are emitted by hand, so the check on leaving
    // runs even if the window has no focus.
    static void leave(QLineEdit *field, const QString &typed)
    {
        field->setFocus();
        field->selectAll();
        field->insert(typed);
        Q_EMIT field->textEdited(field->text());
        Q_EMIT field->editingFinished();
    }

    // Declared before params, which holds its address: members are destroyed in reverse order, so
    // the store outlives its user.
    TqvMemIniFile store;
    std::unique_ptr<ScopedKLUserParams> params;
    double savedVat = 0;
    bool savedModule = false;
};

// A number outside 0 to 100 and a text that is no number both bring back the value before, but
// only the number shows the message.
TEST_F(CatalogItemDialogDb, TheVatIsCheckedWhenTheFieldIsLeft)
{
    struct Case {
        const char *typed;
        double kept;
        QString shown;
        bool message;
    };
    // Both ends of the range, 0 and 100, are accepted, and the nearest whole numbers outside, -1
    // and 101, are refused. "16,5" needs the decimal comma to be understood.
    const QList<Case> cases = {
        {"101", 19, QStringLiteral("19"), true},
        {"-1", 19, QStringLiteral("19"), true},
        {"sieben", 19, QStringLiteral("19"), false},   // no number: the value before
        {"7", 7, QStringLiteral("7"), false},
        {"100", 100, QStringLiteral("100"), false},
        {"16,5", 16.5, QStringLiteral("16,5"), false},
        {"0", 0, QStringLiteral("0"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // A new dialog per case, so the value before is 19 each time and not what the last case
        // left.
        auto form = shownNewItem();
        leave(form->edVATPercentage, QString::fromLatin1(c.typed));
        EXPECT_EQ(form->edVATPercentage->text(), c.shown);
        EXPECT_EQ(form->Values().vatpercentage, c.kept);
        EXPECT_EQ(form->lbVatMessage->isVisible(), c.message);
        // The session's item must follow as soon as the field is left, not first on saving.
        EXPECT_EQ(form->Session().Item().vatpercentage, c.kept);
    }
}

// The save has to check fields that were never left, as when the button is triggered while the
// cursor is still in one.
TEST_F(CatalogItemDialogDb, FieldsStillBeingTypedInAreCheckedOnSave)
{
    auto form = shownNewItem();
    const QString key = form->Session().Item().catalogitem_nr;
    // setText() emits neither textEdited nor editingFinished, so the 101 is still unchecked when
    // the button is clicked.
    form->edVATPercentage->setText(QStringLiteral("101"));
    form->edMenge->setText(QStringLiteral("3"));
    form->btnOk->click();
    // The refused VAT does not stop the save; the item is written with 19 and with the new
    // quantity 3.
    ASSERT_TRUE(form->LastSave().ok);
    EXPECT_EQ(stored(key, "vatpercentage").toDouble(), 19.0);   // refused: the value before
    EXPECT_EQ(stored(key, "quantity").toDouble(), 3.0);
}

// Unlike the VAT there is no message here. A text that is no number gives the value before, and a
// quantity of 0 is kept but blocks the save.
TEST_F(CatalogItemDialogDb, TheQuantityKeepsItsValueForATextThatIsNoNumber)
{
    struct Case {
        const char *typed;
        double kept;
        QString shown;
        bool saveEnabled;
    };
    // A new item starts with quantity 1, which is what "fünf" and the empty field return to. In
    // "1.000" the point separates thousands, so the value is 1000 and is shown without it.
    const QList<Case> cases = {
        {"fünf", 1, QStringLiteral("1"), true},
        {"", 1, QStringLiteral("1"), true},
        {"2,5", 2.5, QStringLiteral("2,5"), true},
        {"1.000", 1000, QStringLiteral("1000"), true},
        {"0", 0, QStringLiteral("0"), false},   // quantity 0: no save
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        auto form = shownNewItem();
        // Decoded as UTF-8 because of the umlaut in "fünf"; the VAT texts are plain ASCII.
        leave(form->edMenge, QString::fromUtf8(c.typed));
        EXPECT_EQ(form->edMenge->text(), c.shown);
        EXPECT_EQ(form->Values().quantity, c.kept);
        EXPECT_EQ(form->btnOk->isEnabled(), c.saveEnabled);
        // The field is highlighted exactly when the quantity kept is 0, the same condition that
        // disables the button.
        EXPECT_EQ(form->State().highlightQuantity, c.kept == 0);
    }
}

TEST_F(CatalogItemDialogDb, APercentItemShowsAHundredthOfTheQuantityTimesThePrice)
{
    auto form = shownNewItem();
    // Choosing a unit that is not in the list would leave the sums to another unit's rule, so this
    // is checked first.
    ASSERT_TRUE(form->cbItemunit->HasGUID_Nr(kPercentUnit));
    form->cbItemunit->SetGUID_Nr(kPercentUnit);
    leave(form->edMenge, QStringLiteral("50"));
    form->edEinzelpreisVK->setValue(200.0);
    form->edEinzelpreisEK->setValue(40.0);
    // 50 percent of 200 is 50 * 200 / 100 = 100, and for the purchase price 50 * 40 / 100 = 20.
    // Without the percent unit the sale sum would be 10000.
    EXPECT_EQ(form->edSummeVK->text(), QStringLiteral("100,00"));
    EXPECT_EQ(form->edSummeEK->text(), QStringLiteral("20,00"));

    // not accountable: the sale price and its sum are disabled
    form->chkbxAccountable->setChecked(false);
    EXPECT_FALSE(form->edEinzelpreisVK->isEnabled());
    EXPECT_FALSE(form->lbSummeVK->isEnabled());
    EXPECT_FALSE(form->edSummeVK->isEnabled());
}

// The button's check and the check on writing are not the same: three blanks count as a name for
// the first but not for the second. A refused write must leave the dialog usable, so the same
// dialog is then saved with a proper name.
TEST_F(CatalogItemDialogDb, ANameOfBlanksPassesTheButtonButTheWriteRefusesItAndTheDialogStays)
{
    auto form = shownNewItem();
    form->edItemname->setText(QStringLiteral("   "));
    ASSERT_TRUE(form->btnOk->isEnabled());
    form->btnOk->click();
    EXPECT_FALSE(form->LastSave().ok);
    EXPECT_EQ(form->LastSave().writeResult, 4);
    EXPECT_TRUE(form->isVisible());
    // Also the result of a dialog that has not been closed, so it is the visibility above that
    // shows the dialog is still open.
    EXPECT_EQ(form->result(), int(QDialog::Rejected));
    const QString key = form->Session().Item().catalogitem_nr;
    EXPECT_EQ(stored(key), QStringLiteral("<none>"));

    // a real name then saves from the same dialog and closes it
    form->edItemname->setText(QStringLiteral("Wartung \"Heizung\" 100%"));
    form->btnOk->click();
    EXPECT_TRUE(form->LastSave().ok);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    // Quotes and the percent sign must arrive in the row unchanged.
    EXPECT_EQ(stored(key), QStringLiteral("Wartung \"Heizung\" 100%"));
}

TEST_F(CatalogItemDialogDb, TheOpenerWritesTheNewKeyAndReturnsTrueAfterTheSave)
{
    QString key;
    // Shows that the timer's function found the dialog. Without it a True from the opener would
    // not prove that the checks inside were run.
    bool sawDialog = false;
    // the opener runs modally: the dialog is filled and saved once it is up
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<TFrmCatalogItemEdit *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        sawDialog = true;
        // The opener has already written the new key to the caller's variable while the dialog is
        // open, before anything is saved.
        EXPECT_EQ(form->Session().Item().catalogitem_nr, key);
        form->edItemname->setText(QStringLiteral("Fensterreinigung"));
        form->btnOk->click();
    });
    // Blocks in the dialog's own event loop, which is where the timer fires, and returns once the
    // click on the button has closed the dialog.
    EXPECT_TRUE(ShowCatalogItemEdit(nullptr, key));
    EXPECT_TRUE(sawDialog);
    EXPECT_TRUE(KLIsGuidKeyText(key));
    EXPECT_EQ(stored(key), QStringLiteral("Fensterreinigung"));

    // without "Preise sichtbar" the opener shows nothing
    KLGrantRightsForTest({catalogitemrights::Create, catalogitemrights::Edit});
    QString none;
    // Nothing is shown, so this call returns at once and needs no timer; the caller's key stays
    // empty.
    EXPECT_FALSE(ShowCatalogItemEdit(nullptr, none));
    EXPECT_TRUE(none.isEmpty());
}

// The return value speaks for the last item, not for the whole visit: the first one is stored, yet
// the cancel on the second gives false. A caller that refreshes only on true would miss the stored
// item.
TEST_F(CatalogItemDialogDb, SaveAndNewStartsTheNextItemAndACancelAfterwardsReturnsFalse)
{
    QString key;
    QString secondKey;
    int firstNumber = 0;
    int secondNumber = 0;
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<TFrmCatalogItemEdit *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        // Taken before the click, because afterwards the field shows the next item's number.
        firstNumber = form->edItemnumber->value();
        form->edItemname->setText(QStringLiteral("Erste Vorlage"));
        form->btnSaveAndNew->click();
        // still open, on a new item with the next number
        EXPECT_TRUE(form->isVisible());
        secondKey = form->Session().Item().catalogitem_nr;
        secondNumber = form->edItemnumber->value();
        // Name and quantity are back at the values of a new item, so nothing typed for the first
        // one carries over.
        EXPECT_EQ(form->edItemname->text(), QStringLiteral("Neue Leistungsvorlage"));
        EXPECT_EQ(form->edMenge->text(), QStringLiteral("1"));
        form->btnCancel->click();
    });
    EXPECT_FALSE(ShowCatalogItemEdit(nullptr, key));
    EXPECT_EQ(stored(key), QStringLiteral("Erste Vorlage"));
    // The caller's key stays with the first, stored item and does not move on to the cancelled
    // one.
    EXPECT_NE(secondKey, key);
    EXPECT_EQ(secondNumber, firstNumber + 1);
    EXPECT_EQ(stored(secondKey), QStringLiteral("<none>"));   // cancelled: never written
}

// The name is left as it is, so this also shows that a new item can be saved with its preset name.
TEST_F(CatalogItemDialogDb, CtrlEnterInTheCommentSaves)
{
    auto form = shownNewItem();
    const QString key = form->Session().Item().catalogitem_nr;
    form->memComment->setFocus();
    form->memComment->setPlainText(QStringLiteral("Jährliche Wartung"));
    // With the whole text selected, a line break typed by the key would replace it. The last check
    // would then find the comment gone, so it proves that the key press was used up by the save.
    form->memComment->selectAll();
    keyClick(form->memComment, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(form->LastSave().ok);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(stored(key), QStringLiteral("Neue Leistungsvorlage"));
    EXPECT_EQ(form->memComment->toPlainText(), QStringLiteral("Jährliche Wartung"));   // no line break typed
}

// The two rights act separately: Edit decides whether the fields can be changed, Create whether
// "save and new" is shown. Cancel works in both cases.
TEST_F(CatalogItemDialogDb, WithoutTheEditRightANewItemShowsEveryFieldDisabled)
{
    struct Case {
        const char *what;
        std::initializer_list<const char16_t *> rights;
        bool editable;
        bool saveAndNew;
    };
    const Case cases[] = {
        {"create only", {catalogitemrights::Create, catalogitemrights::PricesVisible}, false, true},
        {"edit only", {catalogitemrights::Edit, catalogitemrights::PricesVisible}, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the rights granted in SetUp(), so the category right is gone too. It has to
        // come before the dialog is built, which is made for the rights in force.
        KLGrantRightsForTest(c.rights);
        auto form = shownNewItem();
        EXPECT_EQ(form->edItemname->isEnabled(), c.editable);
        EXPECT_EQ(form->edMenge->isEnabled(), c.editable);
        EXPECT_EQ(form->btnSaveAndNew->isVisible(), c.saveAndNew);
        EXPECT_FALSE(form->btnEditCategory->isVisible());   // no category right
        EXPECT_TRUE(form->btnCancel->isEnabled());
    }
}

// With the category right and nobody answering the request, the button is hidden.
TEST_F(CatalogItemDialogDb, TheCategoryButtonIsHiddenWhileNobodyAnswers)
{
    // The category right is still there from SetUp(), so with this condition met the missing
    // answerer is what hides the button.
    ASSERT_FALSE(KLMainWindowRequests().AnswersCategoryManager());
    auto form = shownNewItem();
    EXPECT_FALSE(form->btnEditCategory->isVisible());
}

TEST_F(CatalogItemDialogDb, TheCategoryButtonAsksTheMainWindowForTheItemCategories)
{
    QList<std::pair<int, QWidget *>> asked;
    // Connected before the dialog is made: a listener on this signal is what makes the button
    // visible, as the test before shows from the other side.
    const QMetaObject::Connection c = QObject::connect(
        &KLMainWindowRequests(), &MainWindowRequests::openCategoryManager,
        [&](int kind, QWidget *dialog) { asked.append({kind, dialog}); });
    auto form = shownNewItem();
    ASSERT_TRUE(form->btnEditCategory->isVisible());
    form->btnEditCategory->click();
    // The request object lives on after the test, while the function connected to it writes to a
    // local list.
    QObject::disconnect(c);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].first, int(klcmItemCategories));
    // The dialog passes itself along with the kind, so the receiver knows which window asked.
    EXPECT_EQ(asked[0].second, form.get());
}

} // namespace
} // namespace kl::test
