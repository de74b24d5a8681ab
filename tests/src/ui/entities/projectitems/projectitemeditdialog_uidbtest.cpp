// The project item dialog on the database of projectitemwrites_testdb.h: a
// new billing period of March takes its duration, sums and name from the
// group sums of the embedded list and, saved with Yes to "Zeitstempel
// markieren", links and bills its open entries; the percent unit counts a
// hundredth of the quantity in the sums; a booking-archived item opens with
// every input and the save disabled; Ctrl+S saves without closing; "Speichern
// && Neu" starts the next item on the same project, employee, date and
// template; without "Preise sichtbar" no price shows, without "Projektleistungen
// anzeigen" no dialog opens.

#include "../projectitemrules/projectitemwrites_testdb.h"

#include "kl_currencycombo.h"
#include "kl_daterangeedit.h"
#include "kl_durationedit.h"
#include "kl_pickdate.h"
#include "kl_pickproject.h"
#include "kl_pickuser.h"
#include "kl_sqlcombobox.h"
#include "klentities.h"
#include "kluserparams.h"
#include "projectitemcommands.h"
#include "projectitemeditdialog.h"
#include "projectitemstree.h"
#include "qvmeminifile.h"
#include "sysconfiguration.h"
#include "timestampstree.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace kl::test::projectitemeditdialogdb {
namespace {

// The tests drive the real dialog through its widgets and then check both the form and the rows it
// wrote. A form is filled by InitNewProjectItem or LoadObject, then shown with showAndWait,
// because its embedded list reads while events are processed and the sums are right only
// afterwards. Answers to questions must be put into the notifier before the click that leads to
// them. The fixture adds an in-memory store for user settings and a set of rights to the database
// fixture it derives from.
class ProjectItemEditDialogDb : public ProjectItemWritesDbTest {
protected:
    void SetUp() override
    {
        ProjectItemWritesDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Made here and not as a plain member, so that the settings are redirected only once the
        // base is ready and can be released in TearDown before the base is.
        params = std::make_unique<ScopedKLUserParams>(&store);
        grant(true);
        // the running entry h stays out of these sums
        exec(QStringLiteral("update times set storniert = ? where times_nr = ?"), {localAt(2024, 3, 13), pwTime('h')});
    }

    void TearDown() override
    {
        // Does nothing when SetUp stopped before creating it. The store it points to is a member
        // and still alive here.
        params.reset();
        ProjectItemWritesDbTest::TearDown();
    }

    // Without prices the right is left out of the set instead of being stored as 0. A test that
    // calls this again after SetUp relies on the new set replacing the old one.
    static void grant(bool prices)
    {
        QHash<QString, int> rights{{QString::fromUtf16(projectitemrights::ItemsView), 1},
                                   {QString::fromUtf16(projectitemrights::ItemEdit), 1},
                                   {QString::fromUtf16(projectitemrights::ItemNew), 1},
                                   {QString::fromUtf16(projectitemrights::OthersEdit), 1}};
        if (prices)
            rights.insert(QString::fromUtf16(projectitemrights::PricesVisible), 1);
        KLLoadUserRights(rights);
    }

    // Shows the form and waits until its embedded list has read.
    static bool showAndWait(TFrmProjectItemEdit &form)
    {
        form.show();
        QElapsedTimer waited;
        waited.start();
        // Events are processed at least once before the first look at klBusy. A property that was
        // never set also reads as false and counts as ready.
        do {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            if (!form.property("klBusy").toBool())
                return true;
        } while (waited.elapsed() < 20000);
        // After 20 seconds without an end the wait gives up, so callers assert the result before
        // they look at any sum.
        return false;
    }

    // The new item gets the fixed key pwItem(700), so a test can find its row after saving. With
    // billing set it becomes a period covering all of March 2024 that takes its values from time
    // entries; otherwise it is an ordinary item.
    static TKLProjectItemPresets presets(bool billing)
    {
        TKLProjectItemPresets p;
        p.projectitem_nr = pwItem(700);
        p.project_nr = kPwAlpha;
        p.user_nr = kPwAnna;
        if (billing) {
            p.dateFrom = TDateTime::fromQDate(QDate(2024, 3, 1));
            p.dateTill = TDateTime::fromQDate(QDate(2024, 3, 31));
            p.fromTimes = true;
        }
        return p;
    }

    QString itemName(const QString &key)
    {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select projectitemname from projectitems where projectitem_nr = :k"),
                                         {{QStringLiteral("k"), key}}, false, main);
        return q->Eof() ? QStringLiteral("<none>") : q->Fields(0).AsString();
    }

    TqvMemIniFile store;
    std::unique_ptr<ScopedKLUserParams> params;
};

TEST_F(ProjectItemEditDialogDb, ANewBillingPeriodTakesTheGroupSumsAndLinksAndBillsItsEntriesWhenSaved)
{
    TFrmProjectItemEdit form(nullptr);
    form.InitNewProjectItem(presets(true));
    ASSERT_TRUE(showAndWait(form));
    // a, b of Alpha and c of its sub-project
    EXPECT_EQ(form.edQuantityDuration->MinutesTotal(), 135);
    EXPECT_EQ(form.SummeMinuten_vk(), 135);
    // a and b are 90 minutes at 60 per hour, which is 90; c is 45 minutes at 45 per 30 minutes,
    // which is 67.50.
    EXPECT_DOUBLE_EQ(form.edSummeVK->value(), 157.5);
    // 157.50 divided by 2.25 hours.
    EXPECT_DOUBLE_EQ(form.edEinzelpreisVK->value(), 70.0) << "the sum per hour";
    EXPECT_EQ(form.edItemname->text(), QStringLiteral("01.03.2024 - 31.03.2024 | Alpha"));
    EXPECT_TRUE(form.gbDateRange->isVisibleTo(&form));
    // Only the beginning is compared, which leaves the text after the arrow free to change.
    EXPECT_TRUE(form.gbDateRange->title().startsWith(
        QStringLiteral("Zeitstempel im Abrechnungszeitraum 01.03.2024 - 31.03.2024 -> ")))
        << form.gbDateRange->title().toStdString();
    // A billing period shows its amount as a duration in place of the plain quantity.
    EXPECT_FALSE(form.edQuantity->isVisibleTo(&form));
    EXPECT_TRUE(form.edQuantityDuration->isVisibleTo(&form));
    EXPECT_TRUE(form.paDaterange->isVisibleTo(&form));
    // Both prices follow from the entries, so they cannot be typed over.
    EXPECT_FALSE(form.edSummeVK->isEnabled());
    EXPECT_FALSE(form.edEinzelpreisVK->isEnabled());
    ASSERT_TRUE(form.btnOk->isEnabled());

    // Yes to marking the entries: it moves them to state 2 on top of linking them.
    notifier->answers = {mrYes};
    form.btnOk->click();
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
    EXPECT_EQ(itemName(pwItem(700)), QStringLiteral("01.03.2024 - 31.03.2024 | Alpha"));
    // c belongs to the sub-project and is linked with the others, since the period of Alpha
    // includes it.
    for (char c : {'a', 'b', 'c'}) {
        EXPECT_EQ(timeItem(c), pwItem(700).toUpper()) << c;
        EXPECT_EQ(timeState(c), 2) << c;
    }
    // e keeps the item it already had, and d with its state 1 stays without one, although both lie
    // on Alpha within March.
    EXPECT_EQ(timeItem('e'), kPwOtherItem.toUpper());
    EXPECT_EQ(timeItem('d'), QString());
}

TEST_F(ProjectItemEditDialogDb, SavedWithoutClosingABillingPeriodListsItsOwnEntriesAndHidesItsRange)
{
    TFrmProjectItemEdit form(nullptr);
    form.InitNewProjectItem(presets(true));
    ASSERT_TRUE(showAndWait(form));
    ASSERT_TRUE(form.btnSave->isEnabled());
    // No keeps the state of the entries at 0 but does not stop the linking, as the last two checks
    // show.
    notifier->answers = {mrNo};
    form.btnSave->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.IsNewItem());
    // The minutes are 135 before and after the save, so this filter is what shows that the list
    // has moved from the open entries of March to those of the item.
    EXPECT_EQ(form.vtvTimes->Filter().FilterProjectitem_Nr, pwItem(700));
    EXPECT_EQ(form.PeriodSums().minutes, 135) << "the entries linked to it";
    EXPECT_FALSE(form.paDaterange->isVisibleTo(&form));
    // The button reads "Schliessen" while there is nothing to save and "Abbruch" once something
    // was changed.
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("Schliessen"));
    EXPECT_EQ(timeState('a'), 0) << "No: linked unchanged";
    EXPECT_EQ(timeItem('a'), pwItem(700).toUpper());
}

TEST_F(ProjectItemEditDialogDb, ASavedBillingPeriodShowsItsOwnEntriesAndKeepsItsSums)
{
    // 150 minutes stored, a and b (90 minutes) linked to it
    addItem(pwItem(703), QStringLiteral("März"), kPwAnna, 250.0);
    // addItem makes an ordinary item, and this turns it into a billing period. Its 150 minutes
    // differ on purpose from the 90 linked below, so stored values can be told from recalculated
    // ones.
    exec(QStringLiteral("update projectitems set catalogitem_nr = ?, daterange_minutesneeded = 150, daterange_from = ?, "
                        "daterange_till = ? where projectitem_nr = ?"),
         {QString::fromUtf16(KLCatalogItemBillingPeriod), localAt(2024, 3, 1), localAt(2024, 3, 31), pwItem(703)});
    exec(QStringLiteral("update times set projectitem_nr = ?, state = 2 where times_nr in (?, ?)"),
         {pwItem(703), pwTime('a'), pwTime('b')});
    TFrmProjectItemEdit form(nullptr);
    ASSERT_TRUE(form.LoadObject(pwItem(703)));
    form.ShowAsStored();
    ASSERT_TRUE(showAndWait(form));
    EXPECT_EQ(form.vtvTimes->Filter().FilterProjectitem_Nr, pwItem(703));
    // a and b have state 2 here, so a filter for open entries would leave the list empty.
    EXPECT_EQ(form.vtvTimes->Filter().FilterStatus, klfstsAll);
    EXPECT_EQ(form.PeriodSums().minutes, 90) << "the list shows the item's own entries";
    EXPECT_EQ(form.edQuantityDuration->MinutesTotal(), 150) << "the stored duration stays";
    EXPECT_DOUBLE_EQ(form.edSummeVK->value(), 250.0);
    // 250 divided by the stored 2.5 hours; the 90 minutes in the list do not enter into it.
    EXPECT_DOUBLE_EQ(form.edEinzelpreisVK->value(), 100.0);
    EXPECT_EQ(form.edItemname->text(), QStringLiteral("März"));
    EXPECT_FALSE(form.paDaterange->isVisibleTo(&form));
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("Schliessen")) << "opening changes nothing";
}

TEST_F(ProjectItemEditDialogDb, ThePercentUnitCountsAHundredthOfTheQuantityInTheSums)
{
    TFrmProjectItemEdit form(nullptr);
    form.InitNewProjectItem(presets(false));
    ASSERT_TRUE(showAndWait(form));
    form.edItemname->setText(QStringLiteral("Zuschlag"));
    form.edQuantity->setValue(2.5);
    form.edEinzelpreisVK->setValue(200);
    // 2.5 percent of 200 is 5, while the same figures in hours give 2.5 times 200, which is 500.
    // The sum is read after UpdateControls in both cases.
    form.cbItemunit->SetGUID_Nr(QString::fromUtf16(KLItemUnitPercent));
    form.UpdateControls();
    EXPECT_DOUBLE_EQ(form.edSummeVK->value(), 5.0);
    form.cbItemunit->SetGUID_Nr(QString::fromUtf16(KLItemUnitHours));
    form.UpdateControls();
    EXPECT_DOUBLE_EQ(form.edSummeVK->value(), 500.0);
    EXPECT_TRUE(form.edQuantity->isVisibleTo(&form));
    EXPECT_FALSE(form.gbDateRange->isVisibleTo(&form));
    // Changing the unit twice touches only the sums; the quantity stays as typed and is not itself
    // divided by a hundred.
    EXPECT_EQ(form.edQuantity->value(), 2.5);
}

TEST_F(ProjectItemEditDialogDb, ABookingArchivedItemOpensWithEveryInputAndTheSaveDisabled)
{
    addItem(pwItem(701), QStringLiteral("Archiviert"), kPwAnna);
    // addItem leaves the archive unset, so it is added before the form loads the item.
    exec(QStringLiteral("update projectitems set bookingarchive_nr = ? where projectitem_nr = ?"), {kPwArchive, pwItem(701)});
    TFrmProjectItemEdit form(nullptr);
    ASSERT_TRUE(form.LoadObject(pwItem(701)));
    form.ShowAsStored();
    ASSERT_TRUE(showAndWait(form));
    EXPECT_TRUE(form.lbMessageBookingArchive->isVisibleTo(&form));
    EXPECT_FALSE(form.cbProject->isEnabled());
    EXPECT_FALSE(form.cbUser->isEnabled());
    EXPECT_FALSE(form.cbCatalogItem->isEnabled());
    // Qt disables the children of a disabled widget too, so the inputs inside pc need no checks of
    // their own.
    EXPECT_FALSE(form.pc->isEnabled());
    // a change typed in anyway opens no save
    form.edItemname->setText(QStringLiteral("Neu"));
    // setText works on a disabled edit as well, which is how the form gets a pending change here;
    // the save buttons must stay off in spite of it.
    form.UpdateControls();
    EXPECT_FALSE(form.btnOk->isEnabled());
    EXPECT_FALSE(form.btnSave->isEnabled());
    EXPECT_FALSE(form.btnSaveAndNew->isEnabled());
}

TEST_F(ProjectItemEditDialogDb, CtrlSSavesWithoutClosing)
{
    addItem(pwItem(702), QStringLiteral("Montage"), kPwAnna);
    TFrmProjectItemEdit form(nullptr);
    ASSERT_TRUE(form.LoadObject(pwItem(702)));
    ASSERT_TRUE(showAndWait(form));
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("Schliessen"));
    form.edItemname->setText(QStringLiteral("Montage vor Ort"));
    // The change alone switches the button text, without a call to UpdateControls.
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("Abbruch"));
    ASSERT_TRUE(form.btnSave->isEnabled());
    form.activateWindow();
    form.edItemname->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
    // sendEvent returns only after the key press was handled, so the new name can be read from the
    // database on the next line.
    QApplication::sendEvent(form.edItemname, &press);
    EXPECT_EQ(itemName(pwItem(702)), QStringLiteral("Montage vor Ort"));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("Schliessen"));
}

TEST_F(ProjectItemEditDialogDb, WithoutTheRightToSeePricesNoPriceShows)
{
    // Has to come before the form is created, so that the form meets the reduced rights from the
    // start.
    grant(false);
    TFrmProjectItemEdit form(nullptr);
    form.InitNewProjectItem(presets(false));
    ASSERT_TRUE(showAndWait(form));
    // The signs between the fields are included, as they would be left standing alone without the
    // prices. The object name in the message tells which widget failed.
    for (QWidget *w : std::initializer_list<QWidget *>{form.edEinzelpreisEK, form.edEinzelpreisVK, form.edSummeEK,
                                                       form.edSummeVK, form.lbEquals, form.lbTimes})
        EXPECT_FALSE(w->isVisibleTo(&form)) << w->objectName().toStdString();
    // Guards against passing because the whole page is hidden.
    EXPECT_TRUE(form.edQuantity->isVisibleTo(&form));
}

TEST_F(ProjectItemEditDialogDb, SaveAndNewStartsTheNextItemOnTheSameProjectEmployeeDateAndTemplate)
{
    // A template with quantity 3 at 80, so choosing it has to give a sum of 240. Its key comes
    // from pwItem but lies in another table, so it does not clash with an item.
    exec(QStringLiteral("insert into catalogitems (catalogitem_nr, itemname, itemnumber, quantity, price_accountable, "
                        "price_payable, accountable, active, vatpercentage, itemunit_nr, itemcategory_nr, "
                        "currency_lcid) values (?, 'Montage', 900, 3, 80, 30, 1, 1, 7, ?, ?, 1031)"),
         {pwItem(800), QString::fromUtf16(KLItemUnitHours), QString::fromUtf16(KLItemCategoryTimes)});
    TFrmProjectItemEdit form(nullptr);
    TKLProjectItemPresets p = presets(false);
    // Two days before the pinned today, so a date carried over to the next item can be told from
    // one that starts again at today.
    p.itemDate = TDateTime::fromQDate(QDate(2024, 3, 12));
    form.InitNewProjectItem(p);
    ASSERT_TRUE(showAndWait(form));
    form.cbCatalogItem->setCatalogitem_nr(pwItem(800));
    EXPECT_EQ(form.edItemname->text(), QStringLiteral("Montage"));
    EXPECT_EQ(form.edQuantity->value(), 3.0);
    EXPECT_DOUBLE_EQ(form.edSummeVK->value(), 240.0);
    ASSERT_TRUE(form.btnSaveAndNew->isEnabled());
    form.btnSaveAndNew->click();
    EXPECT_EQ(itemName(pwItem(700)), QStringLiteral("Montage"));
    EXPECT_TRUE(form.isVisible());
    // Fetched after the click, when the form already holds the next item. Its key must differ from
    // the saved one, and a lastchange of zero marks it as not stored yet.
    const TKLProjectItemData &next = form.objProjectItem()->fields;
    EXPECT_NE(next.projectitem_nr.toUpper(), pwItem(700).toUpper());
    EXPECT_EQ(next.lastchange, TDateTime(0)) << "a new item";
    EXPECT_EQ(form.cbProject->Key(), kPwAlpha);
    EXPECT_EQ(form.cbUser->Key(), kPwAnna);
    EXPECT_EQ(form.edDate->Date(), TDateTime::fromQDate(QDate(2024, 3, 12)));
    EXPECT_EQ(form.cbCatalogItem->Key().toUpper(), pwItem(800).toUpper());
    EXPECT_EQ(form.edItemname->text(), QStringLiteral("Montage")) << "the template applied again";
}

TEST_F(ProjectItemEditDialogDb, TheListsItemDialogIsThisOneAndWithoutTheRightToSeeItemsItDoesNotOpen)
{
    // a list installs the dialog as its commands' item dialog
    { TqvKLTreeProjectItems list; }
    // The list is already destroyed, so the hook has to stay usable without it.
    const TKLProjectItemEditHook edit = KLProjectItemEditHook().get();
    ASSERT_TRUE(bool(edit));
    // An empty set takes away the rights granted in SetUp, including the one to see items.
    KLLoadUserRights({});
    QString key;
    // The key is passed in empty and could be filled by the call, so both the result and the key
    // are checked.
    EXPECT_FALSE(edit(nullptr, key, kPwAlpha, kPwAnna, QString(), 0, 0, 0, false));
    EXPECT_TRUE(key.isEmpty()) << "no new key without the dialog";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
} // namespace kl::test::projectitemeditdialogdb
