// The billing page of the project dialog without a database: what it shows
// of a project and writes back, the switch between billing by the hour and
// a flat price with its question, and the field rules put onto it (the
// currency note, the rate page shown, the save notes).

#include "projecteditbilling.h"

#include "kl_label.h"
#include "kl_notifier.h"
#include "kl_testsupport.h"
#include "kl_widgettest.h"
#include "projecteditfieldrules.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// Loads project records into a TKLProjectEditBilling page and checks what the controls show, what
// they write back and how the field rules hide or lock them. show() puts a record onto the page,
// the test clicks or types, stored() reads the controls into a copy, and rules() computes the
// field states from that copy for RefreshControls(). Notes and locks follow that last call, so
// tests repeat it after an edit before looking at them. Amounts are whole numbers in
// ten-thousandths: 800000 is 80,00.
const QString kBillingPricelist = QStringLiteral("{7E990001-0000-4000-8000-000000000000}");

// A project billed to the client by the hour from its own rate.
TKLProjectData billingProject()
{
    TKLProjectData rec;
    rec.project_nr = QStringLiteral("{7E990002-0000-4000-8000-000000000000}");
    // A project that is its own parent is a main project, matching isMainproject in rules().
    rec.parent_project_nr = rec.project_nr;
    rec.projectname = QStringLiteral("Umbau");
    // 2 is billed to the client; the tests below use 1 for internal and 0 for not at all.
    rec.accountmode = 2;
    rec.getpricefrom = gpmProject;
    rec.priceperbillingunit.value = 800000;   // 80,00
    rec.billingunit = 60;
    // Also the index of the entry in cbFulltimestampMode.
    rec.fulltimestampmode = 4;
    rec.fulltimestampthreshold = 30;
    return rec;
}

// One page serves a whole test, and show() may load further records into it, so tests can also
// check that nothing of the previous record stays behind. The notifier is installed before the
// page is built and answers its questions.
class ProjectEditBillingTest : public ::testing::Test {
protected:
    void show(const TKLProjectData &rec)
    {
        // The view keeps pointers, so the record is copied into a member that lives as long as the
        // page; callers may pass a temporary. Changing their own record afterwards has no effect
        // until the next show().
        shown = rec;
        view.fields = &shown;
        // Both pointers name the same record, which stands for a project without changes.
        view.fields_unmodified = &shown;
        page.DisplayProject(view);
    }
    TKLProjectData stored() const
    {
        // Starts from the loaded record, so whatever the page does not write keeps its loaded
        // value. The loaded record itself stays untouched for later comparison.
        TKLProjectData rec = shown;
        page.ControlsToProject(rec);
        return rec;
    }
    // The field rules for the page's values, as the dialog computes them.
    TKLProjectEditFieldStates rules(const QString &projectSymbol = QStringLiteral("€"),
                                    const QString &systemSymbol = QStringLiteral("€"))
    {
        TKLProjectEditFieldInput in;
        in.rights.projectEdit = true;
        in.rights.pricesVisible = true;
        in.rights.pricetableView = true;
        in.settings.pricetablesModule = true;
        // The current input goes in next to the loaded record; a difference between the two is
        // what brings up the save notes.
        in.rec = stored();
        in.loaded = shown;
        in.isMainproject = true;
        // Taken from the button, not from the price: a flat price may be chosen while its amount
        // is still zero.
        in.flatrateKindChecked = page.FlatrateChecked();
        in.projectCurrencySymbol = projectSymbol;
        in.systemCurrencySymbol = systemSymbol;
        // Has to follow the assignment of the whole record above, which would overwrite it.
        in.rec.hastimeaccount = true;
        return KLProjectEditFieldRules(in);
    }

    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scoped{notifier};
    TKLProjectEditBilling page;
    TKLProjectData shown;
    TKLProjectEditView view;
};

TEST_F(ProjectEditBillingTest, EveryBillingFieldComesBackAsItWasLoaded)
{
    TKLProjectData rec = billingProject();
    rec.accountmode = 1;
    rec.flatrateprice.value = 15001234;        // 1.500,1234: four decimals the edit shows as cents
    rec.priceperbillingunit.value = 805678;    // 80,5678
    rec.billingunit = 0;                       // below the edit's range
    rec.fulltimestampthreshold = 0;
    rec.getpricefrom = gpmPricetable;
    rec.pricetable_id_nr = kBillingPricelist;
    show(rec);

    EXPECT_TRUE(page.rbAccountInternal->isChecked());
    EXPECT_TRUE(page.rbAbrechnungsartPauschale->isChecked());
    EXPECT_TRUE(page.rbKostenPreistabelle->isChecked());
    EXPECT_EQ(page.cbFulltimestampMode->currentIndex(), 4);

    const TKLProjectData back = stored();
    EXPECT_EQ(back.accountmode, 1);
    // Not 15001200, which the two decimals on view would give: a field nobody edited must hand
    // back its loaded value exactly. The same goes for the 0 of the billing unit, which the edit
    // cannot hold.
    EXPECT_EQ(back.flatrateprice.value, 15001234);
    EXPECT_EQ(back.priceperbillingunit.value, 805678);
    EXPECT_EQ(back.billingunit, 0);
    EXPECT_EQ(back.fulltimestampmode, 4);
    EXPECT_EQ(back.fulltimestampthreshold, 0);
    EXPECT_EQ(back.getpricefrom, int(gpmPricetable));
    EXPECT_EQ(back.pricetable_id_nr, kBillingPricelist);
}

TEST_F(ProjectEditBillingTest, EditedBillingFieldsAreStored)
{
    show(billingProject());
    page.rbAccountNone->click();
    page.edPreisProEinheit->setValue(95.5);
    page.edAbrechnungseinheit->setValue(15);
    page.cbFulltimestampMode->setCurrentIndex(8);
    page.edFulltimestampThreshold->setValue(50);
    page.rbAbrechnungsartPauschale->click();
    page.edFlatratePrice->setValue(1200);

    const TKLProjectData back = stored();
    EXPECT_EQ(back.accountmode, 0);
    // 95,50 times 10000.
    EXPECT_EQ(back.priceperbillingunit.value, 955000);
    EXPECT_EQ(back.billingunit, 15);
    EXPECT_EQ(back.fulltimestampmode, 8);
    EXPECT_EQ(back.fulltimestampthreshold, 50);
    // 1200 times 10000.
    EXPECT_EQ(back.flatrateprice.value, 12000000);
}

TEST_F(ProjectEditBillingTest, TheRateSourceIsLoadedAndStoredByItsButtons)
{
    struct Case {
        int loaded;
        // A pointer to member lets the table name a button of the page; null means that no button
        // may be checked.
        QRadioButton *TKLProjectEditBilling::*checked;   // none for no button
        int stored;
    };
    // The last two rows come after one with a checked button, so loading them must also clear the
    // choice of the row before.
    const Case cases[] = {
        {gpmProject, &TKLProjectEditBilling::rbKostenProjekt, gpmProject},
        {gpmMainProject, &TKLProjectEditBilling::rbKostenHauptprojekt, gpmMainProject},
        {gpmUser, &TKLProjectEditBilling::rbKostenBenutzer, gpmUser},
        {gpmPricetable, &TKLProjectEditBilling::rbKostenPreistabelle, gpmPricetable},
        // The booking archive and the day prices have no button: stored as "Von Mitarbeiter".
        {gpmBookingArchive, nullptr, gpmUser},
        {gpmPricetablePricePerDay, nullptr, gpmUser},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.loaded);
        TKLProjectData rec = billingProject();
        rec.getpricefrom = c.loaded;
        show(rec);
        // With a null pointer the left side of && is false and the member is not looked up, so all
        // four buttons are expected unchecked.
        for (QRadioButton *b : {page.rbKostenProjekt, page.rbKostenHauptprojekt, page.rbKostenBenutzer,
                                page.rbKostenPreistabelle})
            EXPECT_EQ(b->isChecked(), c.checked && b == page.*c.checked) << b->objectName().toStdString();
        EXPECT_EQ(stored().getpricefrom, c.stored);
    }
}

TEST_F(ProjectEditBillingTest, AFlatPriceAboveZeroChecksPauschalpreis)
{
    TKLProjectData rec = billingProject();
    // The smallest amount, 0,0001. It would read as 0,00 with two decimals but still counts as a
    // flat price.
    rec.flatrateprice.value = 1;
    show(rec);
    EXPECT_TRUE(page.FlatrateChecked());
    rec.flatrateprice.value = 0;
    // The same page is loaded again, so the button checked by the first record must give way.
    show(rec);
    EXPECT_FALSE(page.FlatrateChecked());
    EXPECT_TRUE(page.rbAbrechnungsartStunden->isChecked());
}

TEST_F(ProjectEditBillingTest, ChoosingPauschalpreisChecksTheOwnRate)
{
    TKLProjectData rec = billingProject();
    rec.getpricefrom = gpmUser;
    show(rec);
    int changes = 0;
    // Connected after show(), so signals sent while loading are not counted.
    QObject::connect(&page, &TKLProjectEditSection::Changed, [&changes] { ++changes; });

    page.rbAbrechnungsartPauschale->click();

    EXPECT_TRUE(page.rbKostenProjekt->isChecked());
    EXPECT_FALSE(page.rbKostenBenutzer->isChecked());
    EXPECT_EQ(stored().getpricefrom, int(gpmProject));
    EXPECT_TRUE(notifier->messages.isEmpty());
    // The click moves two choices, the billing kind and the rate source, yet must be reported as
    // one change.
    EXPECT_EQ(changes, 1);
}

TEST_F(ProjectEditBillingTest, ByTheHourWithAFlatPriceAsksToDeleteIt)
{
    struct Case {
        int answer;
        bool flatrateAfter;
        qint64 priceAfter;
    };
    // 9990000 is 999,00. Yes deletes it and stays with billing by the hour; No keeps it and puts
    // the choice back on the flat price.
    for (const Case &c : {Case{mrYes, false, 0}, Case{mrNo, true, 9990000}}) {
        SCOPED_TRACE(c.answer);
        TKLProjectData rec = billingProject();
        rec.flatrateprice.value = 9990000;
        show(rec);
        notifier->messages.clear();
        // Set before the click, because the question is asked and answered inside it.
        notifier->answers = {c.answer};

        page.rbAbrechnungsartStunden->click();

        ASSERT_EQ(notifier->messages.size(), 1);
        const TNotification &question = notifier->messages.first();
        EXPECT_EQ(question.caption, QStringLiteral("Pauschalpreis nicht möglich"));
        EXPECT_EQ(question.type, TMsgDlgType::mtWarning);
        EXPECT_EQ(question.text,
                  QStringLiteral("Wenn die Abrechnungsart \"Auf Stundenbasis\" gewählt ist, darf kein Pauschalpreis "
                                 "hinterlegt sein.\r\n\r\nWollen Sie den Pauschalpreis nun löschen?"));
        EXPECT_EQ(page.FlatrateChecked(), c.flatrateAfter);
        EXPECT_EQ(page.rbAbrechnungsartStunden->isChecked(), !c.flatrateAfter);
        EXPECT_EQ(stored().flatrateprice.value, c.priceAfter);
    }
}

TEST_F(ProjectEditBillingTest, ByTheHourWithoutAFlatPriceAsksNothing)
{
    TKLProjectData rec = billingProject();
    show(rec);
    // The record has no flat price and none is typed, so switching there and back leaves nothing
    // to delete.
    page.rbAbrechnungsartPauschale->click();
    page.rbAbrechnungsartStunden->click();
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_TRUE(page.rbAbrechnungsartStunden->isChecked());
}

TEST_F(ProjectEditBillingTest, TwoCurrenciesDisableTheEmployeeRateAndNameBothSymbols)
{
    show(billingProject());
    page.RefreshControls(rules(QStringLiteral("CHF"), QStringLiteral("€")));
    EXPECT_FALSE(page.rbKostenBenutzer->isEnabled());
    // isHidden() tells whether the widget itself was hidden and works on a page that is never
    // shown; isVisible() would be false here in any case.
    EXPECT_FALSE(page.lbKostenBenutzerMessage->isHidden());
    EXPECT_FALSE(page.lbKostenBenutzerMessage->isEnabled()) << "the note is grey";
    EXPECT_EQ(page.lbKostenBenutzerMessage->text(),
              QStringLiteral("(Inaktiv weil Projektwährung CHF und Firmenwährung € unterschiedlich)"));

    // From the price list the employee's rate is offered whatever the currency.
    page.rbKostenPreistabelle->click();
    page.RefreshControls(rules(QStringLiteral("CHF"), QStringLiteral("€")));
    EXPECT_TRUE(page.rbKostenBenutzer->isEnabled());
    EXPECT_TRUE(page.lbKostenBenutzerMessage->isHidden());

    // One currency: no note.
    page.rbKostenProjekt->click();
    page.RefreshControls(rules());
    EXPECT_TRUE(page.rbKostenBenutzer->isEnabled());
    EXPECT_TRUE(page.lbKostenBenutzerMessage->isHidden());
}

TEST_F(ProjectEditBillingTest, TheRatePageFollowsTheRateSource)
{
    show(billingProject());
    // The record is loaded with the project's own rate, so that row comes last; this way each row
    // has to switch the page.
    const struct {
        QRadioButton *TKLProjectEditBilling::*button;
        TKLProjectRatePage page;
    } cases[] = {
        {&TKLProjectEditBilling::rbKostenBenutzer, TKLProjectRatePage::User},
        {&TKLProjectEditBilling::rbKostenPreistabelle, TKLProjectRatePage::Pricetable},
        {&TKLProjectEditBilling::rbKostenProjekt, TKLProjectRatePage::Project},
    };
    for (const auto &c : cases) {
        (page.*c.button)->click();
        page.RefreshControls(rules());
        EXPECT_EQ(page.pcBillingRate->currentIndex(), int(c.page)) << (page.*c.button)->objectName().toStdString();
    }
}

TEST_F(ProjectEditBillingTest, TheSaveNotesShowWhatWasChangedSinceLoading)
{
    show(billingProject());
    // Right after loading, input and loaded record agree, so neither note may show.
    page.RefreshControls(rules());
    EXPECT_TRUE(page.lbMessageSaveForAbrechnungssatz->isHidden());
    EXPECT_TRUE(page.lbMessageSaveForFlatrate->isHidden());
    EXPECT_FALSE(page.gbAbrechnungssatz->isHidden());
    EXPECT_TRUE(page.gbFlatrate->isHidden());

    // The loaded rate is 80,00; 90 differs from it.
    page.edPreisProEinheit->setValue(90);
    page.RefreshControls(rules());
    EXPECT_FALSE(page.lbMessageSaveForAbrechnungssatz->isHidden());

    // Changing the billing kind also swaps the two group boxes, as the last checks show.
    page.rbAbrechnungsartPauschale->click();
    page.edFlatratePrice->setValue(500);
    page.RefreshControls(rules());
    EXPECT_FALSE(page.lbMessageSaveForFlatrate->isHidden());
    EXPECT_FALSE(page.gbFlatrate->isHidden());
    EXPECT_TRUE(page.gbAbrechnungssatz->isHidden());
}

TEST_F(ProjectEditBillingTest, NotBilledShowsTheNoteAndLocksTheBillingKindAndRate)
{
    TKLProjectData rec = billingProject();
    // Internal: the project is not billed to the client.
    rec.accountmode = 1;
    show(rec);
    page.RefreshControls(rules());
    EXPECT_FALSE(page.lbMessageProjectNotAccountable->isHidden());
    EXPECT_FALSE(page.rbAbrechnungsartPauschale->isEnabled());
    EXPECT_FALSE(page.gbAbrechnungssatz->isEnabled());
    // The choice of the account mode itself stays open; with it locked too there would be no way
    // back to a billed project.
    EXPECT_TRUE(page.rgAbrechnung->isEnabled());

    page.rbAccountExternal->click();
    page.RefreshControls(rules());
    EXPECT_TRUE(page.lbMessageProjectNotAccountable->isHidden());
    EXPECT_TRUE(page.rbAbrechnungsartPauschale->isEnabled());
    EXPECT_TRUE(page.gbAbrechnungssatz->isEnabled());
}

TEST_F(ProjectEditBillingTest, AReadOnlyProjectLocksEveryBillingChoice)
{
    // Set before show(), which hands the view to the page. The rules below still grant the right
    // to edit, so the lock has to come from this flag.
    view.IsReadOnly = true;
    show(billingProject());
    TKLProjectEditFieldStates states = rules();
    page.RefreshControls(states);
    EXPECT_FALSE(page.rbAbrechnungsartPauschale->isEnabled());
    EXPECT_FALSE(page.edFlatratePrice->isEnabled());
    EXPECT_FALSE(page.gbAbrechnungssatz->isEnabled());
    // Asks for the state up to the page but without it, so the lock must sit on the field or on a
    // box around it, not on the page as a whole.
    EXPECT_FALSE(page.edPreisProEinheit->isEnabledTo(&page));
}

TEST_F(ProjectEditBillingTest, TheFlatRateProfitFollowsTheFlatPriceOnceTheTotalsAreKnown)
{
    TKLProjectData rec = billingProject();
    rec.flatrateprice.value = 10000000;   // 1.000,00
    show(rec);
    EXPECT_TRUE(page.lbFlatrateProfit->text().isEmpty()) << "no profit-and-loss list has been read";
    // Makes the totals known; from here on the page can compute the text.
    page.SetFlatrateProfit(4000000, 0);
    EXPECT_EQ(page.lbFlatrateProfit->text(), KLProjectFlatrateProfitText(10000000, 4000000, 0));
    page.edFlatratePrice->setValue(1200);
    // The new price takes effect without another call to SetFlatrateProfit() or RefreshControls().
    // The expected text comes from the shared function, so this checks the amounts passed in, not
    // the wording.
    EXPECT_EQ(page.lbFlatrateProfit->text(), KLProjectFlatrateProfitText(12000000, 4000000, 0));
}

TEST_F(ProjectEditBillingTest, TheProfitAndLossBoxShowsOnceAListIsPutIntoItsArea)
{
    show(billingProject());
    EXPECT_TRUE(page.gbProfitLoss->isHidden());
    // Adding it to the layout gives it a parent inside the page, which then deletes it.
    auto *list = new QLabel(QStringLiteral("Liste"));
    page.ProfitLossArea()->layout()->addWidget(list);
    // Adding the widget is enough; no refresh is called in between.
    EXPECT_FALSE(page.gbProfitLoss->isHidden());
}

TEST_F(ProjectEditBillingTest, ThePriceListEditorStaysHiddenWithoutItsView)
{
    // The hook is shared by the whole test program, and the first half needs it empty.
    ASSERT_FALSE(KLShowPricetableEditHook().get());
    TKLProjectData rec = billingProject();
    rec.getpricefrom = gpmPricetable;
    rec.pricetable_id_nr = kBillingPricelist;
    show(rec);
    page.RefreshControls(rules());
    EXPECT_TRUE(page.btnPricetableEdit->isHidden());

    // The function is never called here, as nobody clicks the button; that one is set is what
    // makes the button appear at the next refresh.
    const TKLPricetableEditHook previous =
        KLShowPricetableEditHook().set([](QWidget *, const QString &) { return false; });
    page.RefreshControls(rules());
    EXPECT_FALSE(page.btnPricetableEdit->isHidden());
    // Puts the empty hook back for later tests. The check above does not end the test when it
    // fails, so this line is still reached.
    KLShowPricetableEditHook().set(previous);
}

// Pictures of the page by the hour and at a flat price, for a person to look at.
TEST_F(ProjectEditBillingTest, Pictures)
{
    TKLProjectData rec = billingProject();
    rec.getpricefrom = gpmUser;
    show(rec);
    page.resize(820, 480);
    // The other tests leave the page unshown; a picture needs it shown and laid out.
    page.show();
    page.RefreshControls(rules(QStringLiteral("CHF"), QStringLiteral("€")));
    // Runs the pending layout and paint events before the picture is taken.
    QApplication::processEvents();
    EXPECT_FALSE(page.gbAbrechnungssatz->isHidden());
    saveScreenshot(page, QStringLiteral("projectedit_billing_hourly"));

    page.rbKostenProjekt->click();
    page.RefreshControls(rules());
    QApplication::processEvents();
    // The loaded rounding mode is 4, so its threshold field belongs on this picture.
    EXPECT_FALSE(page.edFulltimestampThreshold->isHidden()) << "rounding is on";
    saveScreenshot(page, QStringLiteral("projectedit_billing_ownrate"));

    page.rbAbrechnungsartPauschale->click();
    page.edFlatratePrice->setValue(2500);
    // Gives the profit line its totals, so that the picture shows it filled.
    page.SetFlatrateProfit(18000000, 2500000);
    page.RefreshControls(rules());
    QApplication::processEvents();
    saveScreenshot(page, QStringLiteral("projectedit_billing_flatrate"));
}

} // namespace
