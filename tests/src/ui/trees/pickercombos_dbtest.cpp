// The picker combo boxes on every server: the lists they read (the contacts of
// one client, the workgroups of a visibility mode, the price groups and tables
// while the price tables are on, the active activities, work areas and work
// processes with a chosen inactive one kept), their entry texts and hints, keys
// failing the key check reaching no query, and the price-group input dialog.
#include "kl_pickercombos.h"
#include "kl_pickercombosql.h"
#include "kl_pricegroupdialog.h"

#include "../../model/pricetables_testkit.h"
#include "guidtext.h"
#include "enumcaptions.h"
#include "kl_desktopnotifier.h"
#include "kl_inputdialogs.h"
#include "kl_modalinput.h"
#include "personpickers_testkit.h"
#include "rightsfilters.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>

using namespace kl;
using namespace kl::test;
using namespace kl::test::persons;

namespace {

// Activities, work areas and work processes.
const QString kMontage = testKey(501);   // "Montage" (MO), deactivated in the tests that say so
const QString kBeratung = testKey(502);  // "Beratung"
const QString kRuhend = testKey(503);    // "Ruhend" (RU), inactive
const QString kHalle = testKey(511);     // work area "Halle"
const QString kBuero = testKey(512);     // work area "Büro", inactive
const QString kSchweissen = testKey(521); // process "Schweißen", linked to Halle
const QString kLackieren = testKey(522);  // process "Lackieren", linked to Halle (link cancelled)
const QString kPlanen = testKey(523);     // process "Planen", in no area
const QString kAltProzess = testKey(524); // process "Altprozess", inactive, linked to Halle
// Price groups and tables.
const QString kG3 = testKey(603);
const QString kG4 = testKey(604);
const QString kG5 = testKey(605);
const QString kTable = testKey(610);    // "Stundensätze", rates for G3 and G4
const QString kTableV = testKey(611);

const QString kNone = kNoneGuid.toString();

class PickerCombosDbTest : public PersonPickersDbTest {
protected:
    PickerCombosDbTest()
    {
        needLevelTables({QStringLiteral("activities"), QStringLiteral("workareas"), QStringLiteral("workprocesses"),
                         QStringLiteral("workareaprocesses"), QStringLiteral("pricegroups"),
                         QStringLiteral("pricetables"), QStringLiteral("pricegrouprates")});
    }
    void SetUp() override
    {
        PersonPickersDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        auto activity = [&](const QString &key, const QString &name, const QString &shortcut, int active) {
            exec(QStringLiteral("insert into activities (activity_nr, activityname, shortcut, active) values "
                                "(?, ?, ?, ?)"),
                 {key, name, shortcut.isEmpty() ? QVariant() : QVariant(shortcut), active});
        };
        activity(kMontage, QStringLiteral("Montage"), QStringLiteral("MO"), 1);
        activity(kBeratung, QStringLiteral("Beratung"), QString(), 1);
        activity(kRuhend, QStringLiteral("Ruhend"), QStringLiteral("RU"), 0);
        auto row = [&](const QString &kind, const QString &key, const QString &name, int active) {
            const QString table = kind == u"workarea" ? QStringLiteral("workareas") : QStringLiteral("workprocesses");
            exec(QStringLiteral("insert into %1 (%2_nr, %2name, active) values (?, ?, ?)").arg(table, kind),
                 {key, name, active});
        };
        row(QStringLiteral("workarea"), kHalle, QStringLiteral("Halle"), 1);
        row(QStringLiteral("workarea"), kBuero, QStringLiteral("Büro"), 0);
        row(QStringLiteral("workprocess"), kNone, QString(), 1);
        row(QStringLiteral("workprocess"), kSchweissen, QStringLiteral("Schweißen"), 1);
        row(QStringLiteral("workprocess"), kLackieren, QStringLiteral("Lackieren"), 1);
        row(QStringLiteral("workprocess"), kPlanen, QStringLiteral("Planen"), 1);
        row(QStringLiteral("workprocess"), kAltProzess, QStringLiteral("Altprozess"), 0);
        auto link = [&](int n, const QString &process, bool cancelled) {
            exec(QStringLiteral("insert into workareaprocesses (workareaprocess_nr, workarea_nr, workprocess_nr, "
                                "storniert) values (?, ?, ?, ?)"),
                 {testKey(530 + n), kHalle, process,
                  cancelled ? QVariant(QStringLiteral("2025-01-01 00:00:00")) : QVariant()});
        };
        link(1, kSchweissen, false);
        link(2, kLackieren, true);
        link(3, kAltProzess, false);

        auto group = [&](const QString &key, const QString &name) {
            exec(QStringLiteral("insert into pricegroups (pricegroup_nr, pricegroupname, pricegroupid, active) "
                                "values (?, ?, 1, 1)"),
                 {key, name});
        };
        group(kG3, QStringLiteral("G3 Techniker"));
        group(kG4, QStringLiteral("G4 Meister"));
        group(kG5, QStringLiteral("G5 Ingenieur"));
        exec(QStringLiteral("insert into pricetables (pricetable_nr, pricetable_id_nr, pricetablename, active, "
                            "dayfactorsactive, discountpercentage, currency_lcid) values (?, ?, ?, 1, 0, 0, 0)"),
             {kTableV, kTable, QStringLiteral("Stundensätze")});
        for (int i = 0; i < 2; ++i)
            exec(QStringLiteral("insert into pricegrouprates (pricegrouprate_nr, pricetable_nr, pricegroup_nr, "
                                "priceperunit, billingunit, priceperday, fulltimestampmode) values (?, ?, ?, 0, 60, "
                                "0, 0)"),
                 {testKey(620 + i), kTableV, i == 0 ? kG3 : kG4});
        process = std::make_unique<ScopedProcessPricetables>();
        KLSetProjecttimeAvailable(true);
    }
    void TearDown() override
    {
        KLSetProjecttimeAvailable(false);
        process.reset();
        PersonPickersDbTest::TearDown();
    }

    // The price tables module on and the signed-in user holding the right to see them.
    void setPricetablesOn(bool on)
    {
        KLSysConfiguration()->ModuleActivePricetables = on;
        KLLoadUserRights({{QString::fromUtf16(KLRightViewPricetables), 1}});
    }

    // The process-wide table of the system's price list: valid, active, its
    // extended name as given.
    void addSystemPricelist(const QString &extendedName)
    {
        auto table = version(kTable, kTableV, 0, 0, true, false);
        table->pricetablename = QStringLiteral("Stundensätze");
        table->pricetablenameextended = extendedName;
        process->tables().Pricetables.push_back(std::move(table));
        process->tables().IndexPricetables();
        KLSysConfiguration()->pricetable_id_nr = kTable;
    }

    std::unique_ptr<ScopedProcessPricetables> process;
};

// ---- activity, work area, work process: the chosen inactive row stays

TEST_F(PickerCombosDbTest, ADeactivatedChosenActivityStillShowsWithItsShortcut)
{
    {
        TKLActivityPickerCombobox chosen;
        chosen.SetActivity_Nr(kMontage);
        EXPECT_EQ(chosen.currentText(), QStringLiteral("Montage (MO)"));
    }
    exec(QStringLiteral("update activities set active = 0 where activity_nr = ?"), {kMontage});

    // An existing record's key written into a fresh combo: the list of active
    // rows lacks it, so its record is appended and selected.
    TKLActivityPickerCombobox combo;
    int changes = 0;
    QObject::connect(&combo, &TqvKLSQLComboBoxCustom::OnChange, [&changes] { ++changes; });
    combo.SetActivity_Nr(kMontage);
    EXPECT_EQ(comboTexts(&combo), (QStringList{QStringLiteral("Beratung"), QStringLiteral("Montage (MO)")}));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Montage (MO)"));
    EXPECT_EQ(combo.Activity_Nr(), kMontage);
    EXPECT_EQ(combo.Displaytext(), QStringLiteral("Montage (MO)"));
    EXPECT_EQ(changes, 0);

    // Read again, the list itself holds it (and never the other inactive one).
    combo.Reread();
    EXPECT_EQ(comboTexts(&combo), (QStringList{QStringLiteral("Beratung"), QStringLiteral("Montage (MO)")}));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Montage (MO)"));

    // Choosing another one leaves the key with the entry.
    combo.setCurrentIndex(0);
    EXPECT_EQ(combo.Activity_Nr(), kBeratung);
    EXPECT_EQ(combo.Displaytext(), QStringLiteral("Beratung"));
    EXPECT_EQ(changes, 1);
}

TEST_F(PickerCombosDbTest, ActivityTextsAndTheNoneKey)
{
    struct Case {
        QString key, name, shortcut, text;
    };
    const Case cases[] = {
        {kMontage, QStringLiteral("Montage"), QStringLiteral("MO"), QStringLiteral("Montage (MO)")},
        {kBeratung, QStringLiteral("Beratung"), QString(), QStringLiteral("Beratung")},
        {kNone, QStringLiteral("Ohne"), QStringLiteral("OH"), QStringLiteral("< Ohne >")},
        {QString(), QStringLiteral("Leer"), QString(), QStringLiteral("< Ohne >")},
        {kBeratung, QString(), QStringLiteral("X"), QStringLiteral("< Ohne >")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLActivityComboText(c.key, c.name, c.shortcut), c.text) << c.text.toStdString();
    EXPECT_EQ(KLWorkComboText(QString()), QStringLiteral("< Ohne >"));
    EXPECT_EQ(KLWorkComboText(QStringLiteral("Halle")), QStringLiteral("Halle"));
    // A key naming no row, one failing the key check: no record, no text.
    EXPECT_EQ(KLActivityComboDisplaytext(kUnknown), QString());
    EXPECT_EQ(KLActivityComboDisplaytext(QStringLiteral("x' or '1'='1")), QString());
    // The cache answers first when it holds the key.
    KLCaches().Activities.insert(kRuhend, TKLActivityRec{kRuhend, QStringLiteral("Im Cache"), QString(), 0, false});
    EXPECT_EQ(KLActivityComboDisplaytext(kRuhend), QStringLiteral("Im Cache"));
    KLCaches().Activities.clear();
    EXPECT_EQ(KLActivityComboDisplaytext(kRuhend), QStringLiteral("Ruhend (RU)"));
}

TEST_F(PickerCombosDbTest, WorkAreaKeepsAnInactiveChoiceAndShowsNoShortcut)
{
    TKLWorkareaPickerCombobox combo;
    combo.SetWorkarea_Nr(kBuero);
    EXPECT_EQ(comboTexts(&combo), (QStringList{QStringLiteral("Halle"), QStringLiteral("Büro")}));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Büro"));
    EXPECT_EQ(combo.Displaytext(), QStringLiteral("Büro"));
    // A key naming no row selects the first entry and adds nothing.
    combo.SetWorkarea_Nr(kUnknown);
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.Displaytext(), QString());
}

TEST_F(PickerCombosDbTest, WorkProcessesOfTheMasterWorkArea)
{
    struct Case {
        QString master;
        QString chosen;
        QStringList texts;
    };
    const QString ohne = QStringLiteral("< Ohne >");
    const Case cases[] = {
        // No master: every active process.
        {QString(), QString(),
         {ohne, QStringLiteral("Lackieren"), QStringLiteral("Planen"), QStringLiteral("Schweißen")}},
        {kNone, QString(), {ohne, QStringLiteral("Lackieren"), QStringLiteral("Planen"), QStringLiteral("Schweißen")}},
        // Halle: its live links and the none process; the inactive linked one only when chosen.
        {kHalle, QString(), {ohne, QStringLiteral("Schweißen")}},
        {kHalle, kAltProzess, {ohne, QStringLiteral("Altprozess"), QStringLiteral("Schweißen")}},
        // A chosen process outside the area is listed all the same.
        {kHalle, kPlanen, {ohne, QStringLiteral("Planen"), QStringLiteral("Schweißen")}},
    };
    // The servers sort the none process's empty name differently: compared as sets.
    auto sorted = [](QStringList texts) {
        texts.sort();
        return texts;
    };
    for (const Case &c : cases) {
        TKLWorkprocessPickerCombobox combo;
        combo.SetMasterWorkarea_Nr(c.master);
        if (c.chosen.isEmpty())
            combo.Open();
        else
            combo.SetWorkprocess_Nr(c.chosen);
        EXPECT_EQ(sorted(comboTexts(&combo)), sorted(c.texts)) << c.master.toStdString() << " " << c.chosen.toStdString();
        // Read again with the choice in the list's own text: the same rows.
        combo.Reread();
        EXPECT_EQ(sorted(comboTexts(&combo)), sorted(c.texts)) << c.master.toStdString() << " " << c.chosen.toStdString();
    }
    // A master key failing the check reads nothing.
    EXPECT_FALSE(KLWorkprocessComboSQL(QString(), QStringLiteral("x' or '1'='1")).valid);

    TKLWorkprocessPickerCombobox combo;
    combo.SetMasterWorkarea_Nr(kHalle);
    combo.SetWorkprocess_Nr(kAltProzess);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Altprozess"));
    EXPECT_EQ(combo.Displaytext(), QStringLiteral("Altprozess"));
}

TEST_F(PickerCombosDbTest, DroppingDownReadsTheListAgainKeepingTheChoice)
{
    TKLWorkareaPickerCombobox areas;
    areas.SetWorkarea_Nr(kHalle);
    TKLActivityPickerCombobox activities;
    activities.SetActivity_Nr(kBeratung);
    exec(QStringLiteral("insert into workareas (workarea_nr, workareaname, active) values (?, ?, 1)"),
         {testKey(513), QStringLiteral("Aussenlager")});
    exec(QStringLiteral("insert into activities (activity_nr, activityname, active) values (?, ?, 1)"),
         {testKey(504), QStringLiteral("Abnahme")});

    areas.showPopup();
    EXPECT_EQ(comboTexts(&areas), (QStringList{QStringLiteral("Aussenlager"), QStringLiteral("Halle")}));
    EXPECT_EQ(areas.currentText(), QStringLiteral("Halle"));
    EXPECT_EQ(areas.Workarea_Nr(), kHalle);
    areas.hidePopup();
    // The activity list is read when it opens, not on every drop-down.
    activities.showPopup();
    EXPECT_EQ(comboTexts(&activities), (QStringList{QStringLiteral("Beratung"), QStringLiteral("Montage (MO)")}));
    activities.hidePopup();
}

// ---- workgroup

TEST_F(PickerCombosDbTest, WorkgroupComboInWorkgroupModeListsOnlyLiveMemberships)
{
    struct Case {
        bool workgroupMode;
        TqvKLVisibilityMode mode;
        QStringList texts;
    };
    const QString alle = QStringLiteral("< Alle >");
    const Case cases[] = {
        {true, klvmWorkgroup, {alle, QStringLiteral("Vertrieb")}},
        {true, klvmInChargeOfWorkgroup, {alle, QStringLiteral("Service")}},
        {true, klvmAll, {alle, QStringLiteral("Service"), QStringLiteral("Technik"), QStringLiteral("Vertrieb")}},
        // Without the workgroup mode no mode narrows the list.
        {false, klvmWorkgroup, {alle, QStringLiteral("Service"), QStringLiteral("Technik"), QStringLiteral("Vertrieb")}},
    };
    for (const Case &c : cases) {
        setWorkgroupMode(c.workgroupMode);
        TKLWorkgroupPickerCombobox combo;
        combo.SetVisibilityMode(c.mode);
        combo.Open();
        EXPECT_EQ(comboTexts(&combo), c.texts) << int(c.mode) << " " << c.workgroupMode;
        EXPECT_EQ(combo.currentIndex(), 0);
        EXPECT_EQ(combo.Entries().value(0).ImageIndex, 4);
        EXPECT_EQ(combo.User_Nr(), kUserS);   // the signed-in user, taken by the open
    }

    // The membership of another user: none of S's groups.
    setWorkgroupMode(true);
    TKLWorkgroupPickerCombobox other;
    other.SetUser_Nr(testKey(901));
    other.SetVisibilityMode(klvmWorkgroup);
    EXPECT_EQ(comboTexts(&other), QStringList{alle});
    // A user key failing the check reads nothing.
    EXPECT_FALSE(KLWorkgroupComboSQL(klvmWorkgroup, QStringLiteral("x' or '1'='1")).valid);
    EXPECT_FALSE(KLWorkgroupComboSQL(klvmOwn, QStringLiteral("nokey")).valid);
}

// ---- contact

TEST_F(PickerCombosDbTest, ContactComboListsTheClientsContactsOnly)
{
    TKLContactPickerCombobox combo;
    EXPECT_FALSE(combo.Open());
    EXPECT_EQ(combo.count(), 0);

    combo.SetClient_Nr(kBau);
    EXPECT_EQ(comboTexts(&combo), (QStringList{QStringLiteral("< Ansprechpartner wählen >"),
                                               QStringLiteral("Anna Adler"), QStringLiteral("Bernd Adler"),
                                               QStringLiteral("Anna Zeller")}));
    combo.SetContact_Nr(kZeller);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Anna Zeller"));
    EXPECT_EQ(combo.SelectedEmailAddress(), QStringLiteral("anna@bau.example"));
    EXPECT_TRUE(combo.toolTip().contains(QStringLiteral("E-Mail: anna@bau.example"))) << combo.toolTip().toStdString();
    EXPECT_FALSE(combo.toolTip().endsWith(u'\n'));

    // Another client: the list follows, the choice it no longer holds shows nothing.
    combo.SetClient_Nr(kRef);
    EXPECT_EQ(comboTexts(&combo),
              (QStringList{QStringLiteral("< Ansprechpartner wählen >"), QStringLiteral("Frau Anna O'Brien")}));
    EXPECT_EQ(combo.currentIndex(), -1);
    // Back to the first client: the kept choice is shown again.
    combo.SetClient_Nr(kBau);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Anna Zeller"));

    // A client key failing the check reaches no query.
    EXPECT_FALSE(KLContactComboSQL(QStringLiteral("{x' or '1'='1}")).valid);
    combo.SetClient_Nr(QStringLiteral("{x' or '1'='1}"));
    EXPECT_EQ(combo.count(), 0);
    EXPECT_FALSE(combo.Open());
}

TEST_F(PickerCombosDbTest, ContactComboByTypeListsEveryLiveContactCompanyAddressFirst)
{
    // Zeller the person in charge, Bernd Adler the management, Ruhe (inactive) the invoice address
    const struct {
        QString key;
        int type;
    } types[] = {{kZeller, 4}, {kAdlerB, 3}, {kAdlerA, 0}, {kInactive, 1}, {kCancelled, 0}};
    for (const auto &t : types)
        exec(QStringLiteral("update contacts set contacttype = ? where contact_nr = ?"), {t.type, t.key});
    TKLContactPickerCombobox combo;
    combo.SetOrder(TKLContactComboOrder::ByType);
    combo.SetClient_Nr(kBau);
    QStringList keys;
    for (const TGUIDRec &entry : combo.Entries())
        if (IsGUIDSet(entry.GUID_NR))
            keys << entry.GUID_NR.toUpper();
    EXPECT_EQ(keys, (QStringList{kAdlerA, kInactive, kAdlerB, kZeller}));
    // by name (the default): the active ones only
    TKLContactPickerCombobox byName;
    byName.SetClient_Nr(kBau);
    keys.clear();
    for (const TGUIDRec &entry : byName.Entries())
        if (IsGUIDSet(entry.GUID_NR))
            keys << entry.GUID_NR.toUpper();
    EXPECT_EQ(keys, (QStringList{kAdlerA, kAdlerB, kZeller}));
}

TEST_F(PickerCombosDbTest, ContactEntryTexts)
{
    EXPECT_EQ(BuildContactDisplayText(0, QString(), QStringLiteral("Adler"), QString(), 0, QStringLiteral("Anna")),
              QStringLiteral("Anna Adler"));
    EXPECT_EQ(BuildContactDisplayText(0, QStringLiteral("Einkauf"), QStringLiteral("Adler"), QStringLiteral("Dr."),
                                      0, QStringLiteral("Anna")),
              QStringLiteral("Einkauf / Dr. Anna Adler"));
    EXPECT_EQ(BuildContactDisplayText(0, QStringLiteral("Zentrale"), QString(), QString(), 0, QString()),
              QStringLiteral("Zentrale"));
    EXPECT_EQ(BuildContactDisplayText(1, QString(), QString(), QString(), 0, QString()), KLGetContacttypeText(1));
}

// ---- price tables and price groups

TEST_F(PickerCombosDbTest, PricetableComboShowsTheSystemPricelistAsItsEmptyEntry)
{
    setPricetablesOn(true);
    addSystemPricelist(QStringLiteral("Stundensätze 2025"));
    TKLPricetablePickerCombobox combo;
    combo.SetShowSystemPricelistWhenEmpty(true);
    EXPECT_TRUE(combo.Open());
    ASSERT_GE(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("[Standardpreisliste] Stundensätze 2025"));
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.Pricetable_id_Nr(), kNone);
    // The table's own entry, and back to the empty one.
    combo.SetPricetable_id_Nr(kTable);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Stundensätze [€]"));
    EXPECT_EQ(combo.Pricetable_id_Nr(), kTable);
    combo.setCurrentIndex(0);
    EXPECT_EQ(combo.Pricetable_id_Nr(), kNone);

    // Without the flag, or without a system table: "< Ohne >".
    TKLPricetablePickerCombobox plain;
    plain.Open();
    EXPECT_EQ(plain.itemText(0), QStringLiteral("< Ohne >"));
    KLSysConfiguration()->pricetable_id_nr.clear();
    plain.SetShowSystemPricelistWhenEmpty(true);
    plain.Open();
    EXPECT_EQ(plain.itemText(0), QStringLiteral("< Ohne >"));
}

TEST_F(PickerCombosDbTest, PriceTablesOffLeaveBothCombosEmpty)
{
    struct Case {
        bool module;
        bool right;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        KLSysConfiguration()->ModuleActivePricetables = c.module;
        if (c.right)
            KLLoadUserRights({{QString::fromUtf16(KLRightViewPricetables), 1}});
        else
            KLLoadUserRights({});
        TKLPricetablePickerCombobox tables;
        EXPECT_FALSE(tables.Open());
        EXPECT_EQ(tables.count(), 0);
        EXPECT_EQ(tables.Pricetable_id_Nr(), kNone);
        TKLPricegroupPickerCombobox groups;
        EXPECT_FALSE(groups.Open());
        groups.SetPricegroup_Nr(kG3);
        EXPECT_EQ(groups.count(), 0);
        EXPECT_FALSE(groups.Active());
    }
}

TEST_F(PickerCombosDbTest, PricegroupComboNarrowedToTheTablesGroups)
{
    setPricetablesOn(true);
    addSystemPricelist(QStringLiteral("Stundensätze 2025"));
    TKLPricegroupPickerCombobox combo;
    combo.Open();
    // Besides the three of this test the new database's default group may be there.
    const QStringList all = comboTexts(&combo);
    EXPECT_TRUE(all.contains(QStringLiteral("G5 Ingenieur")));
    EXPECT_EQ(combo.currentIndex(), -1);

    combo.SetPricetable_id_Nr(kTable);
    combo.SetItemdatetime(EncodeDateTime(2025, 3, 10, 9, 0, 0));
    combo.Open();
    EXPECT_EQ(comboTexts(&combo), (QStringList{QStringLiteral("G3 Techniker"), QStringLiteral("G4 Meister")}));
    EXPECT_EQ(combo.toolTip(), QStringLiteral("Stundensätze 2025\nFaktor: < nicht gefunden >"));

    // A table key failing the check reads nothing.
    EXPECT_FALSE(KLPricegroupComboSQL(QStringLiteral("x') or ('1'='1"), QString()).valid);
    const TKLPickerSearch bound = KLPricegroupComboSQL(kTable, QString());
    EXPECT_FALSE(bound.sql.contains(kTable));
    EXPECT_TRUE(bound.values.contains({QStringLiteral("pricetable_id"), kTable}));
}

// ---- the price-group input dialog

class PricegroupDialogDbTest : public PickerCombosDbTest {
protected:
    void SetUp() override
    {
        PickerCombosDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setPricetablesOn(true);
    }
};

TEST_F(PricegroupDialogDbTest, PreselectsChoosesAndCancels)
{
    QString key = kG3;
    whenShown([](QWidget *d) {
        auto *combo = child<TKLPricegroupPickerCombobox>(d, "cbPricegroup");
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->currentText(), QStringLiteral("G3 Techniker"));
        const QSize avg = GetAverageCharWidth(QFontMetrics(d->font()));
        EXPECT_EQ(d->size(), QSize(DialogUnitsToPixelsX(180, avg), DialogUnitsToPixelsY(63, avg)));
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Preisgruppe"));
        combo->setCurrentIndex(combo->findText(QStringLiteral("G4 Meister")));
        click(d, "btnOk");
    });
    EXPECT_TRUE(desktop::InputPricegroupDialog(nullptr, QStringLiteral("Preisgruppe"),
                                               QStringLiteral("Preisgruppe wählen:"), key));
    EXPECT_EQ(key, kG4);

    key = kG3;
    whenShown([](QWidget *d) {
        auto *combo = child<TKLPricegroupPickerCombobox>(d, "cbPricegroup");
        combo->setCurrentIndex(combo->findText(QStringLiteral("G5 Ingenieur")));
        click(d, "btnCancel");
    });
    EXPECT_FALSE(desktop::InputPricegroupDialog(nullptr, QStringLiteral("Preisgruppe"), QString(), key));
    EXPECT_EQ(key, kG3);
}

// Without price tables for the user the list stays empty and only Cancel is left.
TEST_F(PricegroupDialogDbTest, PriceTablesOffOfferNothingToConfirm)
{
    KLSysConfiguration()->ModuleActivePricetables = false;
    QString key = kG3;
    whenShown([](QWidget *d) {
        EXPECT_EQ(child<TKLPricegroupPickerCombobox>(d, "cbPricegroup")->count(), 0);
        EXPECT_FALSE(child<QPushButton>(d, "btnOk")->isEnabled());
        click(d, "btnCancel");
    });
    EXPECT_FALSE(desktop::InputPricegroupDialog(nullptr, QStringLiteral("Preisgruppe"), QString(), key));
    EXPECT_EQ(key, kG3);
}

// The library's price-group question reaches the dialog once it is installed.
TEST_F(PricegroupDialogDbTest, DesktopNotifierAsksThroughTheDialog)
{
    ScopedNotifier scoped(std::make_shared<DesktopNotifier>());
    const TKLPricegroupInputHook saved = KLDesktopPricegroupInputHook().get();
    QString key = kG3;
    KLInstallPricegroupDialog();
    whenShown([](QWidget *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Preis"));
        auto *combo = child<TKLPricegroupPickerCombobox>(d, "cbPricegroup");
        combo->setCurrentIndex(combo->findText(QStringLiteral("G5 Ingenieur")));
        click(d, "btnOk");
    });
    EXPECT_TRUE(InputPricegroupDialog(nullptr, QStringLiteral("Welche Preisgruppe?"), QStringLiteral("Preis"), key));
    EXPECT_EQ(key, kG5);
    KLDesktopPricegroupInputHook().set(saved);
}

} // namespace
