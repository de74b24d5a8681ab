// The report options without a window: the record's defaults, what each kind
// of document offers, the template list, loading and storing a report's
// remembered choices, and the way into the template designer.
#include "reportoptions.h"
#include "reporttemplates.h"

#include "kl_testsupport.h"
#include "kladconnection.h"
#include "reportoptionsfixture.h"

#include <gtest/gtest.h>

using namespace kl;

// Option records are filled by hand or from an in-memory INI store, passed through the free
// functions for dialog type, templates, loading and storing, and then compared with literal
// values. The plain tests need only the record, while the fixture-based ones run with a private
// program folder, a signed-in user and a per-user store. In the full round trip, loading fills the
// record and returns what the caller had set, the initial choices are built from the record,
// edited choices are applied back, and storing compares the record with that returned state. The
// closing group drives the template designer through a global hook and reads the messages caught
// by a recording notifier.
TEST(ReportOptionsRecord, InitializeGivesTheHeaderLineSwitchesOnAndEverythingElseEmpty)
{
    TKLReportOptions o;
    // Every value set here differs from the one expected after Initialize, so a field it failed to
    // reset would show up.
    o.reportname = QStringLiteral("Zeiten");
    o.reporttitle = QStringLiteral("Titel");
    o.templatename = QStringLiteral("KLBASE");
    o.dialogtype = dtQuote;
    o.hideshowheaderusername = false;
    o.showheaderdaterange = false;
    o.showheader = true;
    o.orientation = poLandscape;
    o.fontsize = rpfsManual;
    o.daterangestart = 45000;
    o.arrOptionalParameter[3] = QStringLiteral("Summen");
    o.arrOptionalParameterValue[3] = true;
    o.Initialize();

    EXPECT_TRUE(o.reportname.isEmpty() && o.reporttitle.isEmpty() && o.templatename.isEmpty());
    EXPECT_EQ(o.dialogtype, dtReport);
    EXPECT_EQ(o.orientationmode, pomStandard);
    EXPECT_EQ(o.orientation, poPortrait);
    EXPECT_EQ(o.daterangedisplaymode, drdmStandard);
    EXPECT_EQ(o.fontsize, rpfsNormal);
    EXPECT_EQ(double(o.daterangestart), 0.0);
    // The hide switches start on as well as the show switches, so the check box of a header line
    // stays hidden until a caller clears its hide flag.
    for (bool on : {o.hideshowheaderusername, o.hideshowheaderclientname, o.hideshowheaderprojectname,
                    o.hideshowheaderdaterange, o.showheaderusername, o.showheaderclientname, o.showheaderprojectname,
                    o.showheaderdaterange})
        EXPECT_TRUE(on);
    for (bool off : {o.hideprintmode, o.hidereporttitle, o.hideshowheader, o.showheader, o.showsignaturefield,
                     o.daterangedisplaymodecanchange, o.canchangefontsize, o.printcolors, o.printgroupsonly})
        EXPECT_FALSE(off);
    for (int i = 0; i < KLReportOptionalParameterCount; ++i) {
        EXPECT_TRUE(o.arrOptionalParameter[size_t(i)].isEmpty());
        // Emptiness is checked instead of toBool, because an assigned false would also read as off
        // but is not the same as unassigned.
        EXPECT_TRUE(o.arrOptionalParameterValue[size_t(i)].isEmpty()) << "unassigned";
    }
}

TEST(ReportOptionsRecord, DocumentsHideTitleOrientationAndHeaderBlock)
{
    for (TKLFRDialogType type : {dtReport, dtInvoice, dtQuote, dtReminder, dtOrderConfirmation}) {
        TKLReportOptions o;
        // The type has to be in the record before the call, since KLApplyReportDialogType takes
        // nothing else to decide by. Only dtReport keeps all three parts visible.
        o.dialogtype = type;
        KLApplyReportDialogType(o);
        const bool document = type != dtReport;
        EXPECT_EQ(o.hideshowheader, document) << type;
        EXPECT_EQ(o.hidereporttitle, document) << type;
        EXPECT_EQ(o.hideprintmode, document) << type;
    }
}

TEST(ReportOptionsRecord, OptionalParameterShownUnlessEmptyOrHidden)
{
    // An underscore hides a parameter only in first position: "_intern" is hidden, "a_b" is shown.
    const struct {
        const char *name;
        bool shown;
    } cases[] = {{"Summen drucken", true}, {"_intern", false}, {"", false}, {"a_b", true}};
    for (const auto &c : cases)
        EXPECT_EQ(KLReportOptionalParameterShown(QString::fromUtf8(c.name)), c.shown) << c.name;
}

TEST(ReportOptionsRecord, AnOfferedSwitchHasItsCaptionAndCountsOnlyWhenOffered)
{
    TKLReportOptions o;
    // The third argument says whether the switch is offered, the last one gives its value. Slot 1
    // is on but not offered, so it keeps the value true with an empty caption, and
    // KLReportParameterOn, which needs both, reports it as off.
    KLOfferReportParameter(o, 0, true, "Neue Seite pro Gruppe anfangen", true);
    KLOfferReportParameter(o, 1, false, "Kundennummern anzeigen", true);
    KLOfferReportParameter(o, 2, true, "Farben drucken", false);
    EXPECT_EQ(o.arrOptionalParameter[0], QStringLiteral("Neue Seite pro Gruppe anfangen"));
    EXPECT_TRUE(o.arrOptionalParameter[1].isEmpty());
    EXPECT_TRUE(o.arrOptionalParameterValue[1].toBool());
    EXPECT_TRUE(KLReportParameterOn(o, 0));
    EXPECT_FALSE(KLReportParameterOn(o, 1));   // on, but not offered
    EXPECT_FALSE(KLReportParameterOn(o, 2));
}

TEST(ReportTemplates, TemplateFileNameHasTheEngineExtension)
{
    // An empty name falls back to KLBASE. Whatever follows the dot counts as an extension and is
    // replaced, so "v1.2" becomes "v1.klr" and loses its ".2"; a template name containing a dot
    // does not survive intact.
    const struct {
        const char *name;
        const char *file;
    } cases[] = {{"", "KLBASE.klr"}, {"KL_INVOICE", "KL_INVOICE.klr"}, {"Rechnung.klr", "Rechnung.klr"},
                 {"alt.fr2", "alt.klr"}, {"v1.2", "v1.klr"}, {"Alt.fr3", "Alt.klr"}};
    for (const auto &c : cases)
        EXPECT_EQ(KLReportTemplateFileName(QString::fromUtf8(c.name)), QString::fromUtf8(c.file)) << c.name;
}

// Adds nothing to the fixture; it gives these tests their own suite name, with the fixture's SetUp
// and TearDown run around each one.
class ReportOptionsTest : public test::ReportOptionsFixture {};

TEST_F(ReportOptionsTest, EachKindOfDocumentHasItsCaptionMasksPhraseAndDefaultTemplate)
{
    TSysConfiguration *sys = KLSysConfiguration();
    // The default templates are read from the system settings, so each setting gets a different
    // name and a mix-up between document kinds would be noticed.
    sys->Printtemplate = QStringLiteral("KLBASE_2");
    sys->invoice_template = QStringLiteral("KL_INVOICE");
    sys->quote_template = QStringLiteral("KL_QUOTE");
    sys->invoicereminder_template = QStringLiteral("KL_REMINDER");
    sys->OrderConfirmation_Template = QStringLiteral("KL_AB");
    // Masks are separated by semicolons. An order confirmation also accepts the quote masks, so
    // quote templates can be chosen for it.
    const struct {
        TKLFRDialogType type;
        const char *caption, *templ, *masks, *phrase;
    } cases[] = {
        {dtReport, "Reportoptionen", "KLBASE_2", "KLBASE*.klr", "des Reports"},
        {dtInvoice, "Ausgabeoptionen", "KL_INVOICE", "*INVOICE*;*RECHNUNG*", "der Rechnung"},
        {dtQuote, "Ausgabeoptionen", "KL_QUOTE", "*QUOTE*;*ANGEBOT*", "des Angebots"},
        {dtReminder, "Ausgabeoptionen", "KL_REMINDER", "*REMINDER*;*MAHNUNG*;*ERINNERUNG*", "der Erinnerung"},
        {dtOrderConfirmation, "Ausgabeoptionen", "KL_AB", "*ORDERCONFIRMATION*;*AUFTRAG*;*QUOTE*;*ANGEBOT*",
         "der Auftragsbestätigung"},
    };
    for (const auto &c : cases) {
        const TKLReportTypeSetup s = KLReportTypeSetup(c.type);
        EXPECT_EQ(s.caption, QString::fromUtf8(c.caption)) << c.type;
        EXPECT_EQ(s.templatedefault, QString::fromUtf8(c.templ)) << c.type;
        EXPECT_EQ(s.templatefilter, QString::fromUtf8(c.masks)) << c.type;
        EXPECT_EQ(s.printobjectname, QString::fromUtf8(c.phrase)) << c.type;
    }
    // The phrase is inserted directly after "das Aussehen", which is why each one carries its
    // article in the genitive.
    EXPECT_EQ(KLReportOptionsHeaderText(QStringLiteral("der Rechnung")),
              QStringLiteral("Hier können Sie das Aussehen der Rechnung vor dem Druck beeinflussen."));
}

TEST_F(ReportOptionsTest, TemplateListOffersSimpleThenMatchingFilesWithoutHeaderParts)
{
    // The files cover the ways to be left out: KL_INVOICE_HEADER matches *INVOICE* but falls to
    // the header mask, KL_INVOICE_ALT lies in a sub-folder, and the KLBASE files match no invoice
    // mask. Rechnung_2 matches *RECHNUNG*, so case does not count.
    addTemplates({QStringLiteral("KL_INVOICE.klr"), QStringLiteral("Rechnung_2.klr"),
                  QStringLiteral("KL_INVOICE_HEADER.klr"), QStringLiteral("KLBASE.klr"),
                  QStringLiteral("KLBASE_DESIGN_1.klr"), QStringLiteral("alt/KL_INVOICE_ALT.klr")});
    const QString header = QString::fromUtf16(KLReportHeaderMask);
    // With an empty folder argument the templates still come from the "Reports" folder beside the
    // program. The true flag puts "Einfach" in front; the next call passes false and gets files
    // only.
    EXPECT_EQ(KLReportTemplateEntries(QString(), true, header, QStringLiteral("*INVOICE*;*RECHNUNG*")),
              (QStringList{QStringLiteral("Einfach"), QStringLiteral("KL_INVOICE"), QStringLiteral("Rechnung_2")}));
    EXPECT_EQ(KLReportTemplateEntries(reportFolder(), false, header, QStringLiteral("KLBASE*.klr")),
              (QStringList{QStringLiteral("KLBASE"), QStringLiteral("KLBASE_DESIGN_1")}));
    // A folder that does not exist is no error: the fixed entry remains as the whole list.
    EXPECT_EQ(KLReportTemplateEntries(reportFolder() + QStringLiteral("/fehlt"), true, header,
                                      QStringLiteral("*INVOICE*")),
              QStringList{QStringLiteral("Einfach")});
}

TEST_F(ReportOptionsTest, TheEqualEntryIsSelectedOtherwiseTheFirst)
{
    const QStringList entries{QStringLiteral("Einfach"), QStringLiteral("KL_INVOICE"), QStringLiteral("Rechnung_2")};
    // A remembered template that has since been deleted ("Gelöscht") selects entry 0, just as an
    // empty name does. Only an empty list gives -1, so callers must allow for that index.
    const struct {
        const char *name;
        int index;
    } cases[] = {{"Rechnung_2", 2}, {"kl_invoice", 1}, {"", 0}, {"Gelöscht", 0}, {"Einfach", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(KLReportTemplateIndex(entries, QString::fromUtf8(c.name)), c.index) << c.name;
    EXPECT_EQ(KLReportTemplateIndex({}, QStringLiteral("x")), -1);
}

TEST_F(ReportOptionsTest, StoredChoicesAreLoadedOverTheCallersValues)
{
    // The section name is "Reportoptions_" followed by the report name. Username has no key here,
    // so its switch must keep the default, while clientname is stored as 0 and must change.
    store.setText(QStringLiteral("[Reportoptions_Zeiten]\r\nReporttitle=Meine Zeiten\r\ntemplatename=KLBASE_2\r\n"
                                 "orientation=1\r\nshowheader=1\r\nshowheaderclientname=0\r\nshowsignaturefield=1\r\n"
                                 "fontsize=1\r\ndaterangedisplaymode=4\r\noptionalparametervalue0=1\r\n"
                                 "optionalparametervalue1=1\r\ndontshow=1\r\n"));
    TKLReportOptions o;
    o.reporttitle = QStringLiteral("Zeiten");
    // The caption has to be set before loading, because a stored value is read only for a slot
    // that has one. Slot 0 is hidden by its underscore but named, so its value is read; slot 1 has
    // no caption and its stored 1 is ignored.
    o.arrOptionalParameter[0] = QStringLiteral("_intern");
    const TKLReportOptionsLoaded loaded = KLLoadReportOptions(QStringLiteral("Zeiten"), o);

    EXPECT_EQ(o.reportname, QStringLiteral("Zeiten"));
    // The returned state holds the title and template from before the stored ones replaced them,
    // here "Zeiten" and an empty template name. Storing later needs them to tell a changed value
    // from the default.
    EXPECT_EQ(loaded.defaultTitle, QStringLiteral("Zeiten"));
    EXPECT_TRUE(loaded.templateBefore.isEmpty());
    EXPECT_TRUE(loaded.dontshow);
    EXPECT_EQ(o.reporttitle, QStringLiteral("Meine Zeiten"));
    EXPECT_EQ(o.templatename, QStringLiteral("KLBASE_2"));
    EXPECT_EQ(o.orientation, poLandscape);
    EXPECT_TRUE(o.showheader);
    EXPECT_FALSE(o.showheaderclientname);
    EXPECT_TRUE(o.showheaderusername);
    EXPECT_TRUE(o.showsignaturefield);
    EXPECT_EQ(o.fontsize, rpfsNormal) << "font size read only when it may change";
    EXPECT_EQ(o.daterangedisplaymode, drdmCalenderWeek) << "read always";
    EXPECT_TRUE(o.arrOptionalParameterValue[0].toBool()) << "hidden parameters keep their value";
    EXPECT_TRUE(o.arrOptionalParameterValue[1].isEmpty()) << "unnamed parameters are not read";
}

TEST_F(ReportOptionsTest, DontshowSkipsTheDialogUnlessShiftIsHeldOrTheReportHasNoName)
{
    // The dialog is skipped only when the report has a name, dontshow is set and shift is up. A
    // nameless report has no section to remember choices in, so dontshow cannot suppress its
    // dialog.
    const struct {
        const char *name;
        bool dontshow, shift, shown;
    } cases[] = {{"Zeiten", true, false, false}, {"Zeiten", true, true, true}, {"Zeiten", false, false, true},
                 {"", true, false, true}};
    for (const auto &c : cases) {
        TKLReportOptionsLoaded loaded;
        loaded.dontshow = c.dontshow;
        EXPECT_EQ(KLReportOptionsDialogNeeded(QString::fromUtf8(c.name), loaded, c.shift), c.shown)
            << c.name << c.dontshow << c.shift;
    }
}

TEST_F(ReportOptionsTest, OrientationModeForcesTheOrientationAndLocksTheChoice)
{
    // Each stored orientation contradicts the mode tested with it: Plan holds 0 (portrait) under
    // landscape only, Hoch holds 1 (landscape) under portrait only. The mode must therefore win
    // over the stored value.
    store.setText(QStringLiteral("[Reportoptions_Plan]\r\norientation=0\r\n[Reportoptions_Hoch]\r\norientation=1\r\n"));
    TKLReportOptions landscape;
    landscape.orientationmode = pomLandscapeOnly;
    KLLoadReportOptions(QStringLiteral("Plan"), landscape);
    EXPECT_EQ(landscape.orientation, poLandscape);
    EXPECT_FALSE(KLReportOrientationCanChange(landscape));

    TKLReportOptions portrait;
    portrait.orientationmode = pomPortraitOnly;
    KLLoadReportOptions(QStringLiteral("Hoch"), portrait);
    EXPECT_EQ(portrait.orientation, poPortrait);

    TKLReportOptions unnamed;
    unnamed.orientationmode = pomLandscapeOnly;
    KLLoadReportOptions(QString(), unnamed);
    EXPECT_EQ(unnamed.orientation, poPortrait) << "without a report name the mode is not applied";
    EXPECT_TRUE(unnamed.reportname.isEmpty());
}

TEST_F(ReportOptionsTest, TitleEqualToTheIniDefaultIsNotStored)
{
    // The program INI can supply a title per report, and it takes precedence over the caller's
    // "vom Aufrufer" as the default.
    KLWriteProgramIni(QStringLiteral("Reportoptions"), QStringLiteral("ReportTitle_Zeiten"),
                      QStringLiteral("Zeitübersicht"));
    // The comparison ignores case, including the umlaut. The rows share one store: the second
    // leaves "Zeitübersicht März" behind, so the empty title in the third also proves that the old
    // key is removed and not just left unwritten.
    const struct {
        const char *title;
        const char *stored;
    } cases[] = {{"ZEITÜBERSICHT", "<none>"}, {"Zeitübersicht März", "Zeitübersicht März"}, {"", "<none>"}};
    for (const auto &c : cases) {
        TKLReportOptions o;
        o.reporttitle = QStringLiteral("vom Aufrufer");
        const TKLReportOptionsLoaded loaded = KLLoadReportOptions(QStringLiteral("Zeiten"), o);
        EXPECT_EQ(loaded.defaultTitle, QStringLiteral("Zeitübersicht"));
        TKLReportOptionsChoices choices = KLReportOptionsInitialChoices(o, false);
        choices.reporttitle = QString::fromUtf8(c.title);
        KLApplyReportOptionsChoices(choices, o);
        KLStoreReportOptions(o, loaded, false);
        EXPECT_EQ(stored(QStringLiteral("Reportoptions_Zeiten"), QStringLiteral("Reporttitle")),
                  QString::fromUtf8(c.stored))
            << c.title;
    }
}

TEST_F(ReportOptionsTest, StoringClearsTheSectionAndWritesWhatMayChange)
{
    // The stale key belongs to no option; it is there to show that storing empties the section
    // before writing.
    store.setText(QStringLiteral("[Reportoptions_Rechnung]\r\nveraltet=1\r\n"));
    TKLReportOptions o;
    o.dialogtype = dtInvoice;
    o.templatename = QStringLiteral("KL_INVOICE");
    o.arrOptionalParameter[0] = QStringLiteral("_intern");
    o.arrOptionalParameter[2] = QStringLiteral("Positionen");
    o.arrOptionalParameterValue[0] = true;
    // Loading comes after the caller's template is set, so KL_INVOICE is remembered as the value
    // to compare with. Reversing the two would make it look like a user's choice.
    const TKLReportOptionsLoaded loaded = KLLoadReportOptions(QStringLiteral("Rechnung"), o);
    KLApplyReportDialogType(o);
    // The second argument becomes choices.dontshow, which is passed on to storing below and ends
    // up as the stored 1.
    TKLReportOptionsChoices choices = KLReportOptionsInitialChoices(o, true);
    EXPECT_TRUE(choices.parameters[0]);
    choices.templatename = QStringLiteral("kl_invoice");
    choices.parameters[2] = true;
    choices.showheaderusername = true;
    // The font size may not change yet, so no key is written for it at first. Applying still
    // copies the 1 into the record, and the second store further down writes it once the flag is
    // on.
    choices.fontsize = 1;
    KLApplyReportOptionsChoices(choices, o);
    KLStoreReportOptions(o, loaded, choices.dontshow);

    const QString s = QStringLiteral("Reportoptions_Rechnung");
    EXPECT_EQ(stored(s, QStringLiteral("veraltet")), QStringLiteral("<none>"));
    EXPECT_EQ(stored(s, QStringLiteral("templatename")), QStringLiteral("<none>")) << "the caller's, case ignored";
    EXPECT_EQ(stored(s, QStringLiteral("dontshow")), QStringLiteral("1"));
    EXPECT_EQ(stored(s, QStringLiteral("orientation")), QStringLiteral("0"));
    EXPECT_EQ(stored(s, QStringLiteral("showheaderusername")), QStringLiteral("0")) << "its check box is hidden";
    EXPECT_EQ(stored(s, QStringLiteral("optionalparametervalue0")), QStringLiteral("1")) << "hidden, written back";
    // Slot 1 has no caption, so no key is written for it, unlike the hidden but named slot 0.
    EXPECT_EQ(stored(s, QStringLiteral("optionalparametervalue1")), QStringLiteral("<none>"));
    EXPECT_EQ(stored(s, QStringLiteral("optionalparametervalue2")), QStringLiteral("1"));
    EXPECT_EQ(stored(s, QStringLiteral("fontsize")), QStringLiteral("<none>"));
    EXPECT_EQ(stored(s, QStringLiteral("daterangedisplaymode")), QStringLiteral("<none>"));

    // The same loaded state is used again with both change flags on. Rechnung_2 differs from the
    // remembered KL_INVOICE, so this time the template name is written.
    o.canchangefontsize = true;
    o.daterangedisplaymodecanchange = true;
    o.templatename = QStringLiteral("Rechnung_2");
    KLStoreReportOptions(o, loaded, false);
    EXPECT_EQ(stored(s, QStringLiteral("fontsize")), QStringLiteral("1"));
    EXPECT_EQ(stored(s, QStringLiteral("daterangedisplaymode")), QStringLiteral("0"));
    EXPECT_EQ(stored(s, QStringLiteral("templatename")), QStringLiteral("Rechnung_2"));

    // Without a report name nothing may be stored; otherwise all nameless reports would share the
    // section "Reportoptions_".
    TKLReportOptions unnamed;
    KLStoreReportOptions(unnamed, {}, true);
    EXPECT_EQ(stored(QStringLiteral("Reportoptions_"), QStringLiteral("dontshow")), QStringLiteral("<none>"));
}

TEST_F(ReportOptionsTest, DamagedStoredNumbersGiveTheFirstMember)
{
    store.setText(QStringLiteral("[Reportoptions_Zeiten]\r\norientation=7\r\ndaterangedisplaymode=-2\r\nfontsize=9\r\n"));
    TKLReportOptions o;
    // Without this flag the font size would not be read at all, and its check would pass without
    // testing the damaged 9.
    o.canchangefontsize = true;
    KLLoadReportOptions(QStringLiteral("Zeiten"), o);
    EXPECT_EQ(o.orientation, poPortrait);
    EXPECT_EQ(o.daterangedisplaymode, drdmStandard);
    EXPECT_EQ(o.fontsize, rpfsNormal);
}

// The designer needs the template right; until the report layer installs it,
// the user is told that it is not there.
class EditReportTemplateTest : public test::ReportOptionsFixture {
protected:
    // The base fixture runs first so that its folder, settings and store exist before the core is
    // initialized; TearDown takes things down in the opposite order.
    void SetUp() override
    {
        ReportOptionsFixture::SetUp();
        KLFuncsDBCoreInitialize();
    }
    void TearDown() override
    {
        // The hook is global and the tests install lambdas that capture their locals by reference,
        // so it must be emptied before another test can call it. The two flags are global too and
        // would leak the template right into later tests.
        KLReportDesignerHook().set({});
        KLSetSingleUser(false);
        KLSetProjecttimeAvailable(false);
        KLFuncsDBCoreFinalize();
        ReportOptionsFixture::TearDown();
    }
    // Members are initialized in declaration order, so the notifier has to stay above the scoped
    // object that receives it.
    std::shared_ptr<test::RecordingNotifier> notifier = std::make_shared<test::RecordingNotifier>();
    ScopedNotifier scopedNotifier{notifier};
};

TEST_F(EditReportTemplateTest, WithoutTheRightTheUserIsToldAndNothingOpens)
{
    bool opened = false;
    // A working designer is installed on purpose: the false result then comes from the missing
    // right and not from an empty hook. The lambda's assignment also serves as its return value,
    // true.
    KLReportDesignerHook().set([&opened](void *, const QString &) { return opened = true; });
    EXPECT_FALSE(EditReportTemplate(nullptr, QStringLiteral("KL_INVOICE")));
    EXPECT_FALSE(opened);
    // An ASSERT stops the test here, since reading entry 0 below requires that a message exists.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.at(0).text, QStringLiteral("Sie haben keine Rechte um die Druckvorlagen zu bearbeiten."));
    EXPECT_EQ(notifier->messages.at(0).caption, QStringLiteral("Rechtesystem"));
    EXPECT_EQ(notifier->messages.at(0).icon, QStringLiteral("icoShield"));
}

TEST_F(EditReportTemplateTest, WithTheRightTheDesignerGetsTheTemplateFile)
{
    // The two flags together give the template right in this test.
    KLSetSingleUser(true);
    KLSetProjecttimeAvailable(true);
    QStringList files;
    KLReportDesignerHook().set([&files](void *, const QString &file) {
        files << file;
        return true;
    });
    EXPECT_TRUE(EditReportTemplate(nullptr, QStringLiteral("KL_INVOICE")));
    // An empty name opens the base template, following the same file name rule as elsewhere.
    EXPECT_TRUE(EditReportTemplate(nullptr, QString()));
    EXPECT_EQ(files, (QStringList{QStringLiteral("KL_INVOICE.klr"), QStringLiteral("KLBASE.klr")}));
    EXPECT_TRUE(notifier->messages.isEmpty());

    // The right is still granted, so the refusal now comes from the empty hook alone. The message
    // names the file with its extension, not the bare template name.
    KLReportDesignerHook().set({});
    EXPECT_FALSE(EditReportTemplate(nullptr, QStringLiteral("KL_QUOTE")));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_TRUE(notifier->messages.at(0).text.contains(QStringLiteral("KL_QUOTE.klr")));
}
