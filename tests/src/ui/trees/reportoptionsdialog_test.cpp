// The report options dialog as the printing code calls it and a user answers
// it: what each kind of document shows, the template list, skipping the
// dialog, and what OK and Cancel leave in the record and the user's settings.
#include "kl_reportoptionsdialog.h"

#include "../../reports/reportoptionsfixture.h"
#include "kl_desktop.h"
#include "kl_modalinput.h"
#include "kl_mrucombobox.h"
#include "kl_testsupport.h"
#include "kl_widgettest.h"
#include "kl_wizardheader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace kl;
using kl::test::click;
using kl::test::comboTexts;

namespace {

// Desktop host for tests that reports Shift as held down. It takes effect while a
// ScopedDesktopHost installs it.
class ShiftHeld : public HeadlessDesktopHost {
public:
    bool isShiftDown() const override { return true; }
};

// Fixture for the dialog tests. It adds a set of templates and a recording notifier to the shared
// report options fixture, and runs the blocking dialog call together with the user's answer.
class ReportOptionsDialog : public test::ReportOptionsFixture {
protected:
    void SetUp() override
    {
        ReportOptionsFixture::SetUp();
        // The names mix both kinds of document. An invoice is offered KL_INVOICE and Rechnung_2
        // but not KL_INVOICE_HEADER, and the report "Zeiten" is offered the two KLBASE names.
        addTemplates({QStringLiteral("KL_INVOICE.klr"), QStringLiteral("Rechnung_2.klr"),
                      QStringLiteral("KL_INVOICE_HEADER.klr"), QStringLiteral("KLBASE.klr"),
                      QStringLiteral("KLBASE_Liste.klr")});
    }

    // Runs the call; the dialog, when it shows, is handed to `act` (which
    // closes it) and `shown` tells whether it did.
    bool run(const QString &report, TKLReportOptions &options, std::function<void(TfrmReportOptions *)> act)
    {
        // Reset on each call, since a test may run the dialog twice and must not read the first
        // run's answer.
        shown = false;
        // The call below blocks while the dialog is open, so the answer is queued first and runs
        // in the dialog's own event loop. An `act` that does not close the dialog would leave the
        // call waiting.
        QTimer::singleShot(0, [this, act] {
            // The cast gives null both when no modal window is open and when a different one is.
            auto *form = qobject_cast<TfrmReportOptions *>(QApplication::activeModalWidget());
            if (!form)
                return; // the dialog was skipped
            shown = true;
            act(form);
        });
        const bool result = ShowReportOptions(nullptr, report, options);
        // A skipped dialog may leave the timer pending. Draining it here also keeps its captured
        // `this` from being used after the test has ended.
        if (!shown) // the queued check must not meet a later dialog
            QApplication::processEvents();
        return result;
    }

    bool shown = false;
    // Must stay declared before scopedNotifier: members are initialised in order of declaration,
    // and the next one reads this pointer.
    std::shared_ptr<test::RecordingNotifier> notifier = std::make_shared<test::RecordingNotifier>();
    ScopedNotifier scopedNotifier{notifier};
};

} // namespace

TEST_F(ReportOptionsDialog, InvoiceShowsOutputOptionsWithInvoiceTemplatesOnly)
{
    // With nothing stored for this report, the invoice template of the system configuration
    // becomes the selected one.
    KLSysConfiguration()->invoice_template = QStringLiteral("Rechnung_2");
    TKLReportOptions o;
    o.dialogtype = dtInvoice;
    const bool ok = run(QStringLiteral("Rechnung"), o, [](TfrmReportOptions *f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Ausgabeoptionen"));
        EXPECT_EQ(f->dialogheader->Titel(), QStringLiteral("Ausgabeoptionen"));
        EXPECT_EQ(f->dialogheader->Text(),
                  QStringList{QStringLiteral("Hier können Sie das Aussehen der Rechnung vor dem Druck beeinflussen.")});
        // isHidden asks for the widget's own flag. A widget that merely sits in a hidden parent
        // does not count as hidden, so each control is checked by itself.
        EXPECT_TRUE(f->paReporttitle->isHidden());
        EXPECT_TRUE(f->lbReporttitle->isHidden());
        EXPECT_TRUE(f->rgPrintmode->isHidden());
        EXPECT_TRUE(f->chkbxShowheader->isHidden());
        EXPECT_TRUE(f->chkbxShowSignatureField->isHidden());
        EXPECT_FALSE(f->gbPrintTemplate->isHidden());
        EXPECT_FALSE(f->chkbxDontShow->isHidden());
        // The built-in entry "Einfach" leads the list and the matching template files follow
        // without their extension.
        EXPECT_EQ(comboTexts(f->cbTemplates),
                  (QStringList{QStringLiteral("Einfach"), QStringLiteral("KL_INVOICE"), QStringLiteral("Rechnung_2")}));
        EXPECT_EQ(f->cbTemplates->currentText(), QStringLiteral("Rechnung_2")) << "the default template";
        EXPECT_TRUE(f->btnEditTemplate->isEnabled());
        test::saveScreenshot(*f, QStringLiteral("reportoptions_invoice"));
        click(f, "btnOk");
    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(ok);
    // The caller set nothing but the dialog type. The hide flags for an invoice are in the record
    // once the call has returned.
    EXPECT_TRUE(o.hidereporttitle && o.hideprintmode && o.hideshowheader);
    EXPECT_EQ(o.templatename, QStringLiteral("Rechnung_2"));
    // OK stores the choices in a section named "Reportoptions_" plus the report name.
    EXPECT_EQ(stored(QStringLiteral("Reportoptions_Rechnung"), QStringLiteral("templatename")),
              QStringLiteral("Rechnung_2"));
}

TEST_F(ReportOptionsDialog, StoredDontshowReturnsAtOnceWithTheStoredChoices)
{
    // These are the settings an earlier run would have left. The value orientation=1 comes back as
    // poLandscape, and dontshow=1 is what skips the dialog.
    store.setText(QStringLiteral("[Reportoptions_Zeiten]\r\nReporttitle=Zeiten März\r\norientation=1\r\n"
                                 "templatename=KLBASE_Liste\r\ndontshow=1\r\n"));
    TKLReportOptions o;
    // The callback is a way out for the failing case: if the dialog did appear, rejecting it would
    // end the call with false instead of leaving the test hanging.
    EXPECT_TRUE(run(QStringLiteral("Zeiten"), o, [](TfrmReportOptions *f) { f->reject(); }));
    EXPECT_FALSE(shown);
    // Skipping the dialog does not skip loading: the record holds the stored title, orientation
    // and template as if the user had confirmed them.
    EXPECT_EQ(o.reporttitle, QStringLiteral("Zeiten März"));
    EXPECT_EQ(o.orientation, poLandscape);
    EXPECT_EQ(o.templatename, QStringLiteral("KLBASE_Liste"));

    // Holding Shift shows it again, with the skip box ticked.
    ScopedDesktopHost shift(std::make_shared<ShiftHeld>());
    // A fresh record, so the values seen in the dialog must have been loaded again and cannot stem
    // from the first call.
    TKLReportOptions again;
    EXPECT_FALSE(run(QStringLiteral("Zeiten"), again, [](TfrmReportOptions *f) {
        EXPECT_TRUE(f->chkbxDontShow->isChecked());
        EXPECT_EQ(f->cbReporttitle->currentText(), QStringLiteral("Zeiten März"));
        EXPECT_EQ(KLRadioGroupIndex(f->rgPrintmode), 1);
        click(f, "btnCancel");
    }));
    EXPECT_TRUE(shown);
}

TEST_F(ReportOptionsDialog, HiddenParameterIsNotShownButWrittenBack)
{
    // The stored value belongs to parameter 0, which the user does not get to see in this run.
    store.setText(QStringLiteral("[Reportoptions_Zeiten]\r\noptionalparametervalue0=1\r\n"));
    TKLReportOptions o;
    // The leading underscore keeps a parameter out of the dialog. Slot 2 has no caption and is
    // hidden as well.
    o.arrOptionalParameter[0] = QStringLiteral("_intern");
    o.arrOptionalParameter[1] = QStringLiteral("Pausen drucken");
    EXPECT_TRUE(run(QStringLiteral("Zeiten"), o, [](TfrmReportOptions *f) {
        EXPECT_TRUE(f->chkbxOptionalParameter[0]->isHidden());
        EXPECT_FALSE(f->chkbxOptionalParameter[1]->isHidden());
        EXPECT_EQ(f->chkbxOptionalParameter[1]->text(), QStringLiteral("Pausen drucken"));
        EXPECT_TRUE(f->chkbxOptionalParameter[2]->isHidden());
        f->chkbxOptionalParameter[1]->setChecked(true);
        click(f, "btnOk");
    }));
    // The hidden parameter keeps its stored 1, the visible one takes the user's tick, and the
    // unused slot stays false.
    EXPECT_TRUE(o.arrOptionalParameterValue[0].toBool());
    EXPECT_TRUE(o.arrOptionalParameterValue[1].toBool());
    EXPECT_FALSE(o.arrOptionalParameterValue[2].toBool());
    const QString s = QStringLiteral("Reportoptions_Zeiten");
    EXPECT_EQ(stored(s, QStringLiteral("optionalparametervalue0")), QStringLiteral("1"));
    EXPECT_EQ(stored(s, QStringLiteral("optionalparametervalue1")), QStringLiteral("1"));
    EXPECT_EQ(stored(s, QStringLiteral("optionalparametervalue2")), QStringLiteral("<none>"));
}

TEST_F(ReportOptionsDialog, TitleEqualToTheIniDefaultInOtherCaseIsNotStored)
{
    // The default title of a report comes from the program's ini file, under the key
    // "ReportTitle_" plus the report name.
    KLWriteProgramIni(QStringLiteral("Reportoptions"), QStringLiteral("ReportTitle_Zeiten"),
                      QStringLiteral("Zeitübersicht"));
    TKLReportOptions o;
    EXPECT_TRUE(run(QStringLiteral("Zeiten"), o, [](TfrmReportOptions *f) {
        EXPECT_EQ(f->cbReporttitle->currentText(), QStringLiteral("Zeitübersicht"));
        // The comparison with the default has to ignore case for the umlaut as well, not just for
        // ASCII letters.
        f->cbReporttitle->setCurrentText(QStringLiteral("ZEITÜBERSICHT"));
        click(f, "btnOk");
    }));
    EXPECT_EQ(o.reporttitle, QStringLiteral("ZEITÜBERSICHT"));
    EXPECT_EQ(stored(QStringLiteral("Reportoptions_Zeiten"), QStringLiteral("Reporttitle")), QStringLiteral("<none>"));
    // Recent titles live in a section of their own under numbered keys starting at 1. They are
    // kept separately from the report's title setting, which stays absent here.
    EXPECT_EQ(stored(QStringLiteral("Reportoptions_Zeiten_ReportTitles"), QStringLiteral("1")),
              QStringLiteral("ZEITÜBERSICHT"))
        << "the title joins the recent titles";
}

TEST_F(ReportOptionsDialog, MissingOrUnknownStoredTemplateSelectsEinfach)
{
    // Names a template that is not among the fixture's files, as after its deletion.
    store.setText(QStringLiteral("[Reportoptions_Zeiten]\r\ntemplatename=KLBASE_geloescht\r\n"));
    TKLReportOptions o;
    EXPECT_TRUE(run(QStringLiteral("Zeiten"), o, [](TfrmReportOptions *f) {
        EXPECT_EQ(comboTexts(f->cbTemplates), (QStringList{QStringLiteral("Einfach"), QStringLiteral("KLBASE"),
                                                           QStringLiteral("KLBASE_Liste")}));
        // The unknown name falls back to the first entry, "Einfach", for which the edit button is
        // disabled.
        EXPECT_EQ(f->cbTemplates->currentIndex(), 0);
        EXPECT_FALSE(f->btnEditTemplate->isEnabled());
        click(f, "btnOk");
    }));
    // OK replaces the outdated name in the record too, so the caller does not go on with a
    // template that is gone.
    EXPECT_EQ(o.templatename, QStringLiteral("Einfach"));
}

TEST_F(ReportOptionsDialog, LandscapeOnlyShowsLandscapeLocked)
{
    // The stored orientation contradicts the mode set below, and the mode has to win.
    store.setText(QStringLiteral("[Reportoptions_Plan]\r\norientation=0\r\n"));
    TKLReportOptions o;
    o.orientationmode = pomLandscapeOnly;
    EXPECT_TRUE(run(QStringLiteral("Plan"), o, [](TfrmReportOptions *f) {
        EXPECT_EQ(KLRadioGroupIndex(f->rgPrintmode), 1);
        EXPECT_FALSE(f->rgPrintmode->isEnabled());
        click(f, "btnOk");
    }));
    EXPECT_EQ(o.orientation, poLandscape);
}

TEST_F(ReportOptionsDialog, HeaderBlockLinesFollowTheirSwitchesAndHideFlags)
{
    TKLReportOptions o;
    // The flags for client name and date range are lifted, while the one for the user name keeps
    // its default. That difference is what the visibility checks rely on.
    o.hideshowheaderclientname = false;
    o.hideshowheaderdaterange = false;
    o.showheader = true;
    o.canchangefontsize = true;
    // This size has no radio item. The group selects its last one, index 1, and OK then turns the
    // record's value into rpfsSmall.
    o.fontsize = rpfsManual;
    o.daterangedisplaymodecanchange = true;
    o.daterangedisplaymode = drdmYear;
    EXPECT_TRUE(run(QStringLiteral("Zeiten"), o, [](TfrmReportOptions *f) {
        EXPECT_FALSE(f->paShowheader->isHidden());
        EXPECT_FALSE(f->chkbxShowSignatureField->isHidden());
        EXPECT_TRUE(f->chkbxShowHeaderUsername->isHidden());
        EXPECT_FALSE(f->chkbxShowHeaderClientname->isHidden());
        EXPECT_EQ(KLRadioGroupIndex(f->rgFontsize), 1) << "the manual size has no item: the last one";
        EXPECT_EQ(KLRadioGroupIndex(f->rgDaterangeDisplaymode), 2);
        test::saveScreenshot(*f, QStringLiteral("reportoptions_report"));
        // Switching the header off hides its detail panel and the signature box at once, while the
        // dialog is still open.
        f->chkbxShowheader->setChecked(false);
        EXPECT_TRUE(f->paShowheader->isHidden());
        EXPECT_TRUE(f->chkbxShowSignatureField->isHidden());
        // Switched on again before OK, so that the result shows the single line choices with the
        // header active.
        f->chkbxShowheader->setChecked(true);
        f->chkbxShowHeaderDaterange->setChecked(false);
        click(f, "btnOk");
    }));
    EXPECT_TRUE(o.showheader);
    // A header line whose box is hidden ends up false, even though the header itself is on.
    EXPECT_FALSE(o.showheaderusername) << "its check box is hidden";
    EXPECT_TRUE(o.showheaderclientname);
    EXPECT_FALSE(o.showheaderdaterange);
    EXPECT_EQ(o.fontsize, rpfsSmall);
    EXPECT_EQ(o.daterangedisplaymode, drdmYear);
    EXPECT_EQ(stored(QStringLiteral("Reportoptions_Zeiten"), QStringLiteral("fontsize")), QStringLiteral("1"));
}

TEST_F(ReportOptionsDialog, CancelChangesNeitherSettingsNorChoices)
{
    // A stored title lets the checks tell the loaded value from the one typed before Cancel.
    store.setText(QStringLiteral("[Reportoptions_Zeiten]\r\nReporttitle=Alt\r\n"));
    TKLReportOptions o;
    EXPECT_FALSE(run(QStringLiteral("Zeiten"), o, [](TfrmReportOptions *f) {
        f->cbReporttitle->setCurrentText(QStringLiteral("Neu"));
        f->chkbxDontShow->setChecked(true);
        click(f, "btnCancel");
    }));
    // The settings are loaded before the dialog opens, so after Cancel the record holds "Alt":
    // neither the empty title it started with nor the typed "Neu".
    EXPECT_EQ(o.reporttitle, QStringLiteral("Alt"));
    EXPECT_EQ(stored(QStringLiteral("Reportoptions_Zeiten"), QStringLiteral("Reporttitle")), QStringLiteral("Alt"));
    // The tick was set before Cancel and must not reach the settings, or the next call would skip
    // the dialog.
    EXPECT_EQ(stored(QStringLiteral("Reportoptions_Zeiten"), QStringLiteral("dontshow")), QStringLiteral("<none>"));
}

TEST_F(ReportOptionsDialog, WithoutReportNameNothingIsLoadedOrStoredAndNoTemplateIsOffered)
{
    // This is the section an empty report name would lead to. Its title must be neither loaded
    // into the record nor overwritten by OK.
    store.setText(QStringLiteral("[Reportoptions_]\r\nReporttitle=Fremd\r\n"));
    TKLReportOptions o;
    o.reporttitle = QStringLiteral("Vom Aufrufer");
    EXPECT_TRUE(run(QString(), o, [](TfrmReportOptions *f) {
        // Both the template choice and the skip box depend on settings kept per report, so they
        // disappear when there is no name to keep them under.
        EXPECT_TRUE(f->gbPrintTemplate->isHidden());
        EXPECT_TRUE(f->chkbxDontShow->isHidden());
        EXPECT_EQ(f->cbReporttitle->currentText(), QStringLiteral("Vom Aufrufer"));
        click(f, "btnOk");
    }));
    EXPECT_EQ(o.reporttitle, QStringLiteral("Vom Aufrufer"));
    EXPECT_EQ(stored(QStringLiteral("Reportoptions_"), QStringLiteral("Reporttitle")), QStringLiteral("Fremd"));
}

TEST_F(ReportOptionsDialog, EditTemplateWithoutTheRightTellsTheUser)
{
    TKLReportOptions o;
    // A template other than "Einfach" keeps the edit button enabled. Clicking a disabled button
    // does nothing, and no message would follow.
    o.templatename = QStringLiteral("KLBASE_Liste");
    run(QStringLiteral("Zeiten"), o, [](TfrmReportOptions *f) {
        // The message goes to the recording notifier, so no message box blocks the callback before
        // it reaches Cancel.
        f->btnEditTemplate->click();
        click(f, "btnCancel");
    });
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.at(0).text, QStringLiteral("Sie haben keine Rechte um die Druckvorlagen zu bearbeiten."));
}
