/*
 * Checks how an export dialog's settings are stored per user, how named slots are assigned and
 * freed, and how the dialog's captions and control states are worked out. The fixture makes a
 * memory INI the current user store, so a test can plant raw keys, call the free KL functions and
 * read the raw text back. Slot 0 is the current settings in the list's own section, while slots 1
 * to 10 add their number to that section's name. A load works on options whose columns were added
 * before, and it fills a state that a later store needs for comparing the title. Tests that need
 * no store are plain ones without the fixture.
 */
#include "kl_exportsettings.h"

#include "kl_notifier.h"
#include "kl_testenv.h"
#include "kl_testsupport.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "kluserparams.h"
#include "qvmeminifile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;

namespace {

const QString kGuid = QStringLiteral("{6E0C2D0A-1111-4222-8333-944445555666}");
// Spelled out instead of taken from KLExportOptionsSection, so a changed prefix would make the
// tests fail. It has to stay below kGuid, since constants of one source file are initialised from
// top to bottom.
const QString kBase = QStringLiteral("Exportoptions_") + kGuid;

// A per-user store, a signed-in user (writes need one), a recording notifier
// and a program INI of the test's own (none unless a test writes it).
class ExportSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The members are built before SetUp runs, so the store, the environment variable and the
        // notifier are already in place here.
        TKLCurrentUser user;
        user.userNr = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
        KLSetCurrentUser(user);
        KLResetProgramIniFilename();
    }
    void TearDown() override
    {
        // The signed-in user and the program INI's name outlive the fixture object, so both are
        // reset to keep them out of the next test.
        KLClearCurrentUser();
        KLResetProgramIniFilename();
    }

    // The time list's columns as a view adds them.
    static void addColumns(TKLExportOptions &o)
    {
        o.SettingsGUID = kGuid;
        o.AddColumn(QStringLiteral("name"), QStringLiteral("Name"), true, false, 20, klftString);
        o.AddColumn(QStringLiteral("minutes"), QStringLiteral("Dauer"), true, true, 8, klftHours);
        o.AddColumn(QStringLiteral("price"), QStringLiteral("Preis"), true, true, 10, klftCurrency);
    }
    QString read(const QString &section, const QString &key) const
    {
        // The marker tells a missing key from one that is stored empty; the title test depends on
        // that difference.
        return store.ReadString(section, key, QStringLiteral("<none>"));
    }
    void nameSlot(int slot, const QString &name)
    {
        // Writes nothing but the name, which is enough for a slot to count as used.
        store.WriteString(SlotSectionName(kBase, slot), QStringLiteral("Slotname"), name);
    }

    test::TestHome home;
    // The order of these members matters: configPath reads iniDir's path, scope points to store,
    // and scopedNotifier takes notifier. Destruction runs backwards, so scope ends before the
    // store it points to is gone.
    QTemporaryDir iniDir;
    test::ScopedEnv configPath{"KLDBCONFIGPATH", iniDir.path()};
    TqvMemIniFile store;
    ScopedKLUserParams scope{&store};
    std::shared_ptr<test::RecordingNotifier> notifier = std::make_shared<test::RecordingNotifier>();
    ScopedNotifier scopedNotifier{notifier};
};

} // namespace

TEST(ExportSettings, SectionOfTheCurrentSettingsAndOfEachSlot)
{
    // Slot 0 gets the bare name, and every other number is appended, even -1. A wrong slot number
    // thus does not fall back to the section of the current settings.
    const struct {
        int slot;
        const char *section;
    } cases[] = {{0, "Exportoptions_G"}, {1, "Exportoptions_G_1"}, {10, "Exportoptions_G_10"}, {-1, "Exportoptions_G_-1"}};
    for (const auto &c : cases)
        EXPECT_EQ(SlotSectionName(KLExportOptionsSection(QStringLiteral("G")), c.slot), QLatin1String(c.section))
            << c.slot;
    // The columns of a slot lie one level deeper.
    EXPECT_EQ(SlotSectionName(SlotSectionName(QStringLiteral("B"), 3), 3), QStringLiteral("B_3_3"));
}

TEST_F(ExportSettingsTest, CurrentSettingsComeBackWithTheirColumnsAndSwitches)
{
    TKLExportOptions o;
    addColumns(o);
    o.exportpath = QStringLiteral("/srv/export/");
    o.exportfilename = QStringLiteral("Zeiten");
    o.showfooter = false;
    o.showalternaterowcolors = false;
    TKLExportField &minutes = *o.ColumnByName(QStringLiteral("minutes"));
    minutes.Visible = false;
    minutes.DisplayName = QStringLiteral("Zeit");
    minutes.FontStyle = 1;
    minutes.HideZeroes = false;
    // With MINUTES at 2 and PRICE at 1 the positions 0 to 2 stay distinct, so the load has nothing
    // to repair and must give NAME, PRICE, MINUTES.
    minutes.ColumnPos = 2;
    o.ColumnByName(QStringLiteral("price"))->ColumnPos = 1;
    // The true is the "do not show again" switch, read back below as 1. The empty state means that
    // there is no default title to compare with.
    KLStoreExportSettings(o, 0, QString(), true, {});
    // The file name is never written by the dialog; a view's stored name is read.
    store.WriteString(kBase, QStringLiteral("FileName"), QStringLiteral("Zeiten"));

    EXPECT_EQ(read(kBase, QStringLiteral("dontshow")), QStringLiteral("1"));
    EXPECT_EQ(read(kBase, QStringLiteral("exportguids")), QStringLiteral("1"));
    // The column was added as "minutes", but its keys carry the name in capitals.
    EXPECT_EQ(read(kBase, QStringLiteral("column_MINUTES_Visible")), QStringLiteral("0"));
    EXPECT_EQ(read(kBase, QStringLiteral("column_MINUTES_FieldType")), QString::number(klftHours));

    // A fresh object with the view's defaults is loaded, so each changed value found in it must
    // come from the store.
    TKLExportOptions back;
    addColumns(back);
    TKLExportSettingsState state;
    KLLoadExportSettings(back, 0, state);
    EXPECT_EQ(back.exportpath, QStringLiteral("/srv/export/"));
    EXPECT_EQ(back.exportfilename, QStringLiteral("Zeiten"));
    EXPECT_TRUE(back.showheader);
    EXPECT_FALSE(back.showfooter);
    EXPECT_FALSE(back.showalternaterowcolors);
    EXPECT_TRUE(back.exportguids);
    EXPECT_EQ(state.templatename, QStringLiteral("kltemplate.xltm"));
    const TKLExportField &m = *back.ColumnByName(QStringLiteral("minutes"));
    EXPECT_FALSE(m.Visible);
    EXPECT_EQ(m.DisplayName, QStringLiteral("Zeit"));
    EXPECT_EQ(m.FontStyle, 1);
    EXPECT_FALSE(m.HideZeroes);
    EXPECT_EQ(KLExportColumnOrder(back), (QStringList{QStringLiteral("NAME"), QStringLiteral("PRICE"), QStringLiteral("MINUTES")}));
}

TEST_F(ExportSettingsTest, TitleIsWrittenOnlyWhenItDiffersFromTheListsDefault)
{
    // The file has to be complete before KLResetProgramIniFilename is called, so that the next
    // lookup finds it.
    QFile ini(iniDir.filePath(QStringLiteral("Vantrel.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(("[Exportoptions]\r\nExportTitle_" + kGuid.toUtf8() + "=Zeiten der Woche\r\n"));
    ini.close();
    KLResetProgramIniFilename();

    const struct {
        const char *title;
        const char *stored;
    } cases[] = {{"ZEITEN DER WOCHE", "<none>"}, {"", "<none>"}, {"Meine Zeiten", "Meine Zeiten"}};
    // The store is not emptied between the cases, so the one that writes a title comes last;
    // placed earlier, its key would still be there when the others expect none.
    for (const auto &c : cases) {
        TKLExportOptions o;
        addColumns(o);
        o.exporttitle = QStringLiteral("Zeiten");
        TKLExportSettingsState state;
        KLLoadExportSettings(o, 0, state);
        // The title from the program INI replaces the view's "Zeiten" as the default and is kept
        // in the state.
        EXPECT_EQ(state.exporttitle_org, QStringLiteral("Zeiten der Woche"));
        o.exporttitle = QString::fromUtf8(c.title);
        // The state from the load must be passed on, as it holds the default title. The comparison
        // ignores case, so "ZEITEN DER WOCHE" counts as unchanged, and an empty title is not
        // written either.
        KLStoreExportSettings(o, 0, QString(), false, state);
        EXPECT_EQ(read(kBase, QStringLiteral("exporttitle")), QString::fromUtf8(c.stored)) << c.title;
    }
}

TEST_F(ExportSettingsTest, WithoutSettingsGuidNothingIsReadOrStored)
{
    // This is the section name that an empty GUID would lead to. The path planted there shows
    // whether a load reads it by mistake.
    store.WriteString(QStringLiteral("Exportoptions_"), QStringLiteral("exportpath"), QStringLiteral("/tmp/"));
    TKLExportOptions o;
    o.AddColumn(QStringLiteral("name"), QStringLiteral("Name"), true, false, 20, klftString);
    o.exportpath = QStringLiteral("/home/");
    TKLExportSettingsState state;
    KLLoadExportSettings(o, 0, state);
    EXPECT_EQ(o.exportpath, QStringLiteral("/home/"));
    KLStoreExportSettings(o, 0, QString(), true, state);
    EXPECT_TRUE(o.exportguids);
    QStringList sections;
    KLReadUserParamSections(sections);
    // The planted section is still the only one, so the store call created none.
    EXPECT_EQ(sections, QStringList{QStringLiteral("Exportoptions_")});
    EXPECT_FALSE(KLSkipExportOptions(QString(), false));
}

TEST_F(ExportSettingsTest, DialogIsSkippedOnlyWithDontshowAndWithoutShift)
{
    const struct {
        bool stored;
        const char *dontshow;
        bool shift;
        bool skipped;
    } cases[] = {{false, "", false, false}, {true, "0", false, false}, {true, "1", false, true}, {true, "1", true, false}};
    for (const auto &c : cases) {
        // Each case starts without the section; otherwise the key of the case before would decide
        // the result.
        store.EraseSection(kBase);
        if (c.stored)
            store.WriteString(kBase, QStringLiteral("DontShow"), QLatin1String(c.dontshow));
        // A held Shift key brings the dialog back: the stored 1 skips it without Shift and shows
        // it with Shift.
        EXPECT_EQ(KLSkipExportOptions(kGuid, c.shift), c.skipped) << c.dontshow << c.shift;
    }
}

TEST_F(ExportSettingsTest, SlotKeepsItsNameAndItsColumnsOneSectionDeeper)
{
    TKLExportOptions o;
    addColumns(o);
    o.exportpath = QStringLiteral("/srv/monat/");
    o.ColumnByName(QStringLiteral("price"))->Visible = false;
    // The slot number is applied twice for columns: general keys go to the section ending in _3,
    // column keys to the one ending in _3_3. A load has to build both names in the same way.
    KLStoreExportSettings(o, 3, QStringLiteral("Monat"), false, {});
    EXPECT_EQ(read(kBase + QStringLiteral("_3"), QStringLiteral("Slotname")), QStringLiteral("Monat"));
    EXPECT_EQ(read(kBase + QStringLiteral("_3_3"), QStringLiteral("column_PRICE_Visible")), QStringLiteral("0"));
    // Rules out that the column keys are written to the upper section as well.
    EXPECT_EQ(read(kBase + QStringLiteral("_3"), QStringLiteral("column_PRICE_Visible")), QStringLiteral("<none>"));

    TKLExportOptions back;
    addColumns(back);
    TKLExportSettingsState state;
    KLLoadExportSettings(back, 3, state);
    EXPECT_EQ(state.CurrentSlotname, QStringLiteral("Monat"));
    EXPECT_EQ(back.exportpath, QStringLiteral("/srv/monat/"));
    EXPECT_FALSE(back.ColumnByName(QStringLiteral("price"))->Visible);
}

TEST_F(ExportSettingsTest, DeletedSlotLeavesTheMenusAndIsReusedFirst)
{
    nameSlot(1, QStringLiteral("Woche"));
    nameSlot(2, QStringLiteral("Monat"));
    // Deleting overwrites the slot's name with "-" and does not move the others up, so Monat keeps
    // the number 2 in its caption.
    ASSERT_TRUE(KLDeleteExportSlot(kGuid, 1));
    const QList<TKLExportSlot> used = KLUsedExportSlots(kGuid);
    ASSERT_EQ(used, (QList<TKLExportSlot>{{2, QStringLiteral("Monat")}}));
    EXPECT_EQ(KLExportSlotCaption(used[0]), QStringLiteral("2. Monat"));
    // The freed slot keeps its other keys; only its name says it is free.
    EXPECT_EQ(read(kBase + QStringLiteral("_1"), QStringLiteral("Slotname")), QStringLiteral("-"));

    // A name in use finds its own slot regardless of case, hence 2 for "MONAT". Other names get
    // the lowest free slot, hence 1 for "Quartal". "Woche" also gets 1, because the lookup
    // reserves nothing and the freed slot no longer bears that name.
    const struct {
        const char *name;
        int slot;
    } cases[] = {{"Quartal", 1}, {"MONAT", 2}, {"monat", 2}, {"Woche", 1}};
    for (const auto &c : cases)
        EXPECT_EQ(KLSlotForSavingExport(kGuid, QString::fromUtf8(c.name)), c.slot) << c.name;
    EXPECT_TRUE(notifier->messages.isEmpty());
    // Valid slots run from 1 to 10: 0 is the current settings and 11 lies past the end. Without a
    // GUID there is no list whose slot could be deleted.
    EXPECT_FALSE(KLDeleteExportSlot(kGuid, 0));
    EXPECT_FALSE(KLDeleteExportSlot(kGuid, 11));
    EXPECT_FALSE(KLDeleteExportSlot(QString(), 1));
}

TEST_F(ExportSettingsTest, EleventhNameIsRefusedWithAMessage)
{
    for (int slot = 1; slot <= KLExportMaxSlots; ++slot)
        nameSlot(slot, QStringLiteral("Konfiguration %1").arg(slot));
    // A known name is still accepted when all slots are taken, since saving under it replaces an
    // entry and needs no free slot.
    EXPECT_EQ(KLSlotForSavingExport(kGuid, QStringLiteral("konfiguration 7")), 7);
    EXPECT_TRUE(notifier->messages.isEmpty());
    // A new name finds no free slot: the result is -1, the user gets one message, and the ten
    // stored names stay as they are.
    EXPECT_EQ(KLSlotForSavingExport(kGuid, QStringLiteral("Neu")), -1);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Es können höchstens 10 Exportkonfigurationen gespeichert werden."));
    EXPECT_EQ(KLUsedExportSlots(kGuid).size(), 10);
}

TEST_F(ExportSettingsTest, NameThatNoMenuCouldListIsRefused)
{
    nameSlot(2, QStringLiteral("Monat"));
    // A "-" marks a freed slot, so a configuration saved under that name would look deleted at
    // once. Empty and blank names are refused in the same way.
    for (const char *name : {"", "  ", "-"}) {
        notifier->messages.clear();
        EXPECT_EQ(KLSlotForSavingExport(kGuid, QLatin1String(name)), -1) << name;
        ASSERT_EQ(notifier->messages.size(), 1) << name;
        EXPECT_EQ(notifier->messages[0].text, KLExportSlotNameMissingMessage());
    }
}

TEST_F(ExportSettingsTest, EqualSavedPositionsAreRepairedSoEveryColumnIsListedOnce)
{
    TKLExportOptions o;
    addColumns(o);
    // MINUTES and PRICE both at 0: PRICE (met second in name order) goes last.
    store.WriteString(kBase, QStringLiteral("column_MINUTES_ColumnPos"), QStringLiteral("0"));
    // NAME keeps its saved 1 and MINUTES its 0. PRICE, the second column at 0, moves to the free
    // position 2, so no column hides another in the list.
    store.WriteString(kBase, QStringLiteral("column_NAME_ColumnPos"), QStringLiteral("1"));
    store.WriteString(kBase, QStringLiteral("column_PRICE_ColumnPos"), QStringLiteral("0"));
    TKLExportSettingsState state;
    KLLoadExportSettings(o, 0, state);
    EXPECT_EQ(KLExportColumnOrder(o), (QStringList{QStringLiteral("MINUTES"), QStringLiteral("NAME"), QStringLiteral("PRICE")}));
}

TEST_F(ExportSettingsTest, ViewsWeekdayCaptionWinsOverTheSavedOne)
{
    TKLExportOptions o;
    o.SettingsGUID = kGuid;
    // The last argument marks the caption as a weekday heading. Such a caption belongs to the week
    // shown, so the saved "Mo 26.02." must not replace it, while the saved visibility still
    // applies.
    o.AddColumn(QStringLiteral("day1"), QStringLiteral("Mo 04.03."), true, true, 6, klftHours, true);
    store.WriteString(kBase, QStringLiteral("column_DAY1_DisplayName"), QStringLiteral("Mo 26.02."));
    store.WriteString(kBase, QStringLiteral("column_DAY1_Visible"), QStringLiteral("0"));
    TKLExportSettingsState state;
    KLLoadExportSettings(o, 0, state);
    EXPECT_EQ(o.ColumnByName(QStringLiteral("day1"))->DisplayName, QStringLiteral("Mo 04.03."));
    EXPECT_FALSE(o.ColumnByName(QStringLiteral("day1"))->Visible);
}

TEST(ExportSettings, MovingSwapsWithTheNeighbourPosition)
{
    // Index is where the column stands and delta the direction: from A B C, index 1 with -1 takes
    // B to position 0 and puts A at 1, giving B A C.
    const struct {
        int index;
        int delta;
        const char *order;
    } cases[] = {{1, -1, "B A C"}, {1, 1, "A C B"}, {0, 1, "B A C"}, {2, -1, "A C B"}};
    for (const auto &c : cases) {
        TKLExportOptions o;
        for (const char *name : {"A", "B", "C"})
            o.AddColumn(QLatin1String(name), QLatin1String(name), true, false, 5, klftString);
        // The move takes both the name and the index, so the name is read from the current order
        // to make the two agree.
        const QString moved = KLExportColumnOrder(o).at(c.index);
        KLMoveExportColumn(o, moved, c.index, c.delta);
        EXPECT_EQ(KLExportColumnOrder(o).join(u' '), QLatin1String(c.order)) << c.index << c.delta;
    }
    // Without a column at the target position only the moved column changes.
    TKLExportOptions o;
    o.AddColumn(QStringLiteral("A"), QStringLiteral("A"), true, false, 5, klftString);
    // Position 1 is empty, so there is no neighbour to swap with, and A simply goes from 0 to 1.
    KLMoveExportColumn(o, QStringLiteral("A"), 0, 1);
    EXPECT_EQ(o.ColumnByName(QStringLiteral("A"))->ColumnPos, 1);
}

TEST(ExportSettings, TypeCaptionsShowTheFormatInUseAlsoWhenRefreshedTwice)
{
    TKLExportSettings settings;
    const struct {
        int type;
        const char *caption;
    } cases[] = {
        {klftAuto, "Automatisch"},
        {klftInteger, "Integerwert"},
        {klftFloat, "Fließkommawert (0,00)"},
        {klftCurrency, "Währung (€* #.##0,00;[Rot]€* -#.##0,00)"},
        {klftDate, "Datum (TTT * TT.MM.JJJJ)"},
        {klftDatetime, "Datum/Zeit (TT.MM.JJJJ hh:mm)"},
        {klftTime, "Zeit (hh:mm)"},
        {klftHoursDecimal, "Stunden dezimal (0,00 \"h\")"},
        {klftBoolean, "Ja/Nein"},
        {klftHours, "Stunden (h:mm)"},
    };
    for (const auto &c : cases) {
        // The first result is fed back in as the next input. The format in brackets must be
        // replaced and not added again, or a second refresh would show it twice.
        const QString once = KLExportTypeCaption(KLEXFieldtypeText(c.type), c.type, settings);
        EXPECT_EQ(KLExportTypeCaption(once, c.type, settings), QString::fromUtf8(c.caption)) << c.type;
    }
    // The old caption still shows hh:mm. The changed setting must take its place, so the format
    // comes from the settings and not from the text passed in.
    settings.NumberFormatTime = QStringLiteral("hh:mm:ss");
    EXPECT_EQ(KLExportTypeCaption(QStringLiteral("Zeit (hh:mm)"), klftTime, settings), QStringLiteral("Zeit (hh:mm:ss)"));
}

TEST(ExportSettings, ControlStatesFollowSelectionTypeAndFooter)
{
    // An index of -1 means that no column is selected. With a fixed count of three, index 0 is the
    // first column and 2 the last, which is where moving up or down has to stop.
    auto input = [](int selected, int type, bool footer) {
        TKLExportOptionsInput in;
        in.columnSelected = selected >= 0;
        in.selectedIndex = selected;
        in.columnCount = 3;
        in.fieldType = type;
        in.showFooter = footer;
        return in;
    };
    // The flags follow the field order: up, down, sum visible, sum enabled, zeroes. Switching the
    // footer off disables the sum for a currency column but leaves it visible. Hours show no sum
    // yet still offer hiding zeroes, and a Boolean column offers neither.
    const struct {
        TKLExportOptionsInput in;
        bool up, down, sumVisible, sumEnabled, zeroes;
    } cases[] = {
        {input(0, klftCurrency, true), false, true, true, true, true},
        {input(1, klftCurrency, false), true, true, true, false, true},
        {input(2, klftBoolean, true), true, false, false, false, false},
        {input(2, klftHours, true), true, false, false, false, true},
        {input(1, klftPercentage, true), true, true, true, true, true},
        {input(-1, klftAuto, true), false, false, false, false, false},
    };
    for (const auto &c : cases) {
        const TKLExportOptionsStatus s = KLExportOptionsStatus(c.in);
        EXPECT_EQ(s.upEnabled, c.up) << c.in.selectedIndex << ' ' << c.in.fieldType;
        EXPECT_EQ(s.downEnabled, c.down) << c.in.selectedIndex << ' ' << c.in.fieldType;
        EXPECT_EQ(s.sumVisible, c.sumVisible) << c.in.fieldType;
        EXPECT_EQ(s.sumEnabled, c.sumEnabled) << c.in.fieldType;
        EXPECT_EQ(s.hideZeroesVisible, c.zeroes) << c.in.fieldType;
    }
    // Starts from an input whose caption can be edited, as the last check confirms, and then sets
    // the weekday, admin tool and template fields together.
    TKLExportOptionsInput weekday = input(0, klftHours, true);
    weekday.headerIsWeekDay = true;
    weekday.adminTool = true;
    weekday.templateIndex = 1;
    const TKLExportOptionsStatus s = KLExportOptionsStatus(weekday);
    EXPECT_FALSE(s.captionEnabled);
    EXPECT_FALSE(s.editExportOptionsVisible);
    EXPECT_TRUE(s.editTemplateEnabled);
    EXPECT_TRUE(KLExportOptionsStatus(input(0, klftHours, true)).captionEnabled);
}
