/*
 * Runs the per-user tree settings against an ini store in memory and compares the text written and
 * the values read back. A tree has one section for its current view and numbered ones for saved
 * views, with columns, sort order and view names as keys. The encoders for columns, expand state
 * and hidden buttons are tried without a store, while the fixture puts a store and a current user
 * in place for the rest. Reading starts from a header filled with current values, which a missing
 * or unusable column field leaves as they are.
 */
#include "kl_treesettings.h"

#include "kl_testsupport.h"
#include "klcurrentuser.h"
#include "kluserparams.h"
#include "qvmeminifile.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

const QString kGuid = QStringLiteral("G");

// A per-user store in force and a signed-in user (the store takes writes only then).
class TreeSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TKLCurrentUser user;
        user.userNr = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
        KLSetCurrentUser(user);
    }
    void TearDown() override { KLClearCurrentUser(); }

    // The default cannot be mistaken for a value these tests store, so a missing key and an empty
    // one look different.
    QString read(const QString &section, const QString &key) const { return store.ReadString(section, key, QStringLiteral("<none>")); }

    TqvMemIniFile store;
    // Declared after the store it points to: members are destroyed in reverse order, so the scope
    // ends while the store still exists.
    ScopedKLUserParams scope{&store};
};

// hasPosition false stands for a tree whose columns cannot be dragged; the position is then
// neither written nor read.
TKLTreeColumnSetting column(bool visible, int width, int position, bool hasPosition = true)
{
    return {visible, width, position, hasPosition};
}

// Three columns, 100, 80 and 60 wide, the second hidden, sorted by the third descending.
TKLTreeHeaderSettings sampleHeader()
{
    TKLTreeHeaderSettings header;
    header.columns = {column(true, 100, 0), column(false, 80, 1), column(true, 60, 2)};
    header.sortColumn = 2;
    header.sortDirection = 1;
    return header;
}

} // namespace

TEST(TreeSettings, SectionsOfTheCurrentAndTheSavedViews)
{
    EXPECT_EQ(KLTreeOptionsSection(kGuid), QStringLiteral("TreeOptions_G"));
    EXPECT_EQ(KLTreeViewSection(kGuid, 0), QStringLiteral("TreeOptions_G"));
    EXPECT_EQ(KLTreeViewSection(kGuid, 1), QStringLiteral("TreeOptions_G_1"));
    EXPECT_EQ(KLTreeViewSection(kGuid, 10), QStringLiteral("TreeOptions_G_10"));
}

TEST(TreeSettings, ColumnEntriesEncodeVisibleWidthAndPosition)
{
    EXPECT_EQ(KLEncodeColumnSetting(column(true, 100, 0)), QStringLiteral("1;100;0"));
    EXPECT_EQ(KLEncodeColumnSetting(column(false, 80, 1)), QStringLiteral("0;80;1"));
    EXPECT_EQ(KLEncodeColumnSetting(column(true, 60, 5, false)), QStringLiteral("1;60"));
}

TEST(TreeSettings, ColumnEntriesDecodeFieldByFieldWithTheCurrentValuesAsDefaults)
{
    // Visible, 50 wide, at position 7: a field that is missing or no number falls back to these.
    // So x keeps the column visible, while 2 is a number other than 1 and hides it. A width of -1
    // is taken as it stands.
    const TKLTreeColumnSetting current = column(true, 50, 7);
    struct Case {
        const char *value;
        TKLTreeColumnSetting expected;
    };
    const Case cases[] = {
        {"0;120", column(false, 120, 7)},        // no third field: the position stays
        {"1;90;2", column(true, 90, 2)},
        {"2;90;2", column(false, 90, 2)},        // visible only for 1
        {"x;abc;y", column(true, 50, 7)},        // not numbers: the field defaults
        {"0", column(false, 50, 7)},
        {"1;-1;3", column(true, -1, 3)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLDecodeColumnSetting(QString::fromLatin1(c.value), current), c.expected) << c.value;
    // without dragging the stored position is ignored
    EXPECT_EQ(KLDecodeColumnSetting(QStringLiteral("1;90;2"), column(true, 50, 7, false)), column(true, 90, 7, false));
}

TEST_F(TreeSettingsTest, HeaderIsWrittenAsTheKeysOtherClientsRead)
{
    KLWriteHeaderSettings(KLTreeOptionsSection(kGuid), sampleHeader(), true);
    // Compared as whole text, so key names, order and line ends all count. sampleHeader sets no
    // autoSizeIndex, and no key for it appears.
    EXPECT_EQ(store.text(), QStringLiteral("[TreeOptions_G]\r\n"
                                           "Col0=1;100;0\r\nCol1=0;80;1\r\nCol2=1;60;2\r\n"
                                           "SortColumn=2\r\nSortDirection=1\r\n"));

    TKLTreeHeaderSettings withAutoSize = sampleHeader();
    withAutoSize.autoSizeIndex = 0;
    KLWriteHeaderSettings(KLTreeOptionsSection(kGuid), withAutoSize, true);
    EXPECT_EQ(read(QStringLiteral("TreeOptions_G"), QStringLiteral("AutoSizeIndex")), QStringLiteral("0"));
}

TEST_F(TreeSettingsTest, HeaderReadsBackAsWritten)
{
    KLWriteHeaderSettings(KLTreeViewSection(kGuid, 3), sampleHeader(), true);
    TKLTreeHeaderSettings header;
    // Visibility and width differ from the sample in each column, so equality can only come from
    // the read. The empty availability map hides nothing.
    header.columns = {column(true, 10, 2), column(true, 10, 1), column(false, 10, 0)};
    header.autoSizeIndex = 1;
    KLReadHeaderSettings(KLTreeViewSection(kGuid, 3), header, {}, true, true);
    EXPECT_EQ(header, sampleHeader());
}

TEST_F(TreeSettingsTest, ReadingHonoursAvailabilityClickabilityAndBadNumbers)
{
    store.setText(QStringLiteral("[TreeOptions_G]\r\nCol0=1;100;0\r\nCol1=1;80;1\r\nCol3=0;120\r\n"
                                 "SortColumn=abc\r\nSortDirection=1\r\nAutoSizeIndex=2\r\n"));
    TKLTreeHeaderSettings header;
    header.columns = {column(true, 10, 0), column(true, 10, 1), column(true, 10, 2), column(true, 10, 3)};
    header.sortColumn = 1;
    // column 1 marked unavailable, column 2 missing from the map: both hidden
    KLReadHeaderSettings(KLTreeOptionsSection(kGuid), header, {{0, true}, {1, false}, {3, true}}, true, true);
    // Column 1 takes its stored width 80 though the map hides it. Column 2 has no key and keeps
    // width 10. Column 3 is available but stored as hidden, and its entry 0;120 has no third
    // field, so position 3 stays.
    EXPECT_EQ(header.columns, (QList<TKLTreeColumnSetting>{column(true, 100, 0), column(false, 80, 1),
                                                           column(false, 10, 2), column(false, 120, 3)}));
    EXPECT_EQ(header.sortColumn, 1);   // not a number: the current one
    EXPECT_EQ(header.sortDirection, 1);
    EXPECT_EQ(header.autoSizeIndex, 2);

    // no column takes clicks: no sort column
    KLReadHeaderSettings(KLTreeOptionsSection(kGuid), header, {}, true, false);
    EXPECT_EQ(header.sortColumn, -1);
}

TEST_F(TreeSettingsTest, OlderColumnKeysAreReadAndConvertedByTheNextWrite)
{
    // The older form keeps width and visibility in separate keys. Only a width is stored for G, so
    // its column 0 stays visible as before and column 1 keeps all its values.
    store.setText(QStringLiteral("[TreeOptions_G]\r\nColWidth0=80\r\n"
                                 "[TreeOptions_Other]\r\nColWidth0=40\r\nColVisible0=0\r\n"));
    TKLTreeHeaderSettings header;
    header.columns = {column(true, 10, 0), column(true, 20, 1)};
    KLReadHeaderSettings(KLTreeOptionsSection(kGuid), header, {}, false, true);
    EXPECT_EQ(header.columns, (QList<TKLTreeColumnSetting>{column(true, 80, 0), column(true, 20, 1)}));

    // Writing G also rewrites the section of the other tree: its ColWidth0=40 and ColVisible0=0
    // become 0;40, with no third field because the old keys hold no position.
    KLWriteHeaderSettings(KLTreeOptionsSection(kGuid), header, false);
    EXPECT_EQ(read(QStringLiteral("TreeOptions_G"), QStringLiteral("Col0")), QStringLiteral("1;80;0"));
    EXPECT_FALSE(store.ValueExists(QStringLiteral("TreeOptions_G"), QStringLiteral("ColWidth0")));
    // every tree of the user is converted at once
    EXPECT_EQ(read(QStringLiteral("TreeOptions_Other"), QStringLiteral("Col0")), QStringLiteral("0;40"));
    EXPECT_FALSE(store.ValueExists(QStringLiteral("TreeOptions_Other"), QStringLiteral("ColWidth0")));
}

TEST(TreeSettings, ExpandStateIsTheHexOfTheKeysJoinedByCrLf)
{
    // {A} is 7B 41 7D, the line break 0D 0A and {B} 7B 42 7D.
    EXPECT_EQ(KLEncodeExpandState({QStringLiteral("{A}"), QStringLiteral("{B}")}), QStringLiteral("7B417D0D0A7B427D"));
    EXPECT_EQ(KLEncodeExpandState({}), QString());
    EXPECT_EQ(KLExpandStateHex(QStringLiteral("{A}\r\n")), QStringLiteral("7B417D0D0A"));
    EXPECT_EQ(KLEncodeExpandState({QStringLiteral("a€")}), QStringLiteral("6120AC"));   // at least two digits

    const QStringList keys{QStringLiteral("{A}"), QStringLiteral("{B}")};
    struct Case {
        const char *stored;
        QStringList expected;
        bool ok;
    };
    // Lower-case digits are accepted. An empty text is a valid empty state, whereas a damaged one
    // gives an empty list with ok false; only the flag separates the two.
    const Case cases[] = {
        {"7B417D0D0A7B427D", keys, true},
        {"7B417D0D0A7B427D0D0A", keys, true},   // a trailing line break
        {"7b417d", {QStringLiteral("{A}")}, true},
        {"", {}, true},
        {"7B417", {}, false},                   // odd length
        {"7B41ZZ", {}, false},                  // no hex digit
        {"{A}", {}, false},
    };
    for (const Case &c : cases) {
        // Starts with the wrong value so that a call which leaves the flag alone fails the check.
        bool ok = !c.ok;
        EXPECT_EQ(KLDecodeExpandState(QString::fromLatin1(c.stored), &ok), c.expected) << c.stored;
        EXPECT_EQ(ok, c.ok) << c.stored;
    }
}

TEST(TreeSettings, ToolbarButtonsListTheHiddenTags)
{
    std::map<int, bool> buttons{{200, true}, {201, true}, {300, false}, {305, true}};
    // The list names the hidden buttons and decides for the whole map: 201 and 305 become hidden,
    // and 300, hidden before, is shown because it is absent from the list.
    KLApplyHiddenButtons(buttons, QStringLiteral("201;305"));
    EXPECT_EQ(buttons, (std::map<int, bool>{{200, true}, {201, false}, {300, true}, {305, false}}));
    EXPECT_EQ(KLEncodeHiddenButtons(buttons), QStringLiteral("201;305"));

    KLApplyHiddenButtons(buttons, QString());   // nothing stored: unchanged
    EXPECT_EQ(KLEncodeHiddenButtons(buttons), QStringLiteral("201;305"));

    // The text is read as tag 0, which is entered in the map as hidden although no such button was
    // there; 201 and 305 are not listed and show again.
    KLApplyHiddenButtons(buttons, QStringLiteral("x"));   // not a number counts as 0
    EXPECT_EQ(buttons, (std::map<int, bool>{{0, false}, {200, true}, {201, true}, {300, true}, {305, true}}));
    EXPECT_EQ(KLEncodeHiddenButtons({{200, true}}), QString());
}

TEST_F(TreeSettingsTest, ViewSlotsAreFoundByNameWithoutRegardToCase)
{
    const QString name = QStringLiteral("Offene Projekte [Ende]");
    // A name not yet saved yields the first free slot, here 1 of an empty store. A known name
    // yields its own slot.
    EXPECT_EQ(KLFindViewSlot(kGuid, name), 1);
    KLWriteUserParam(KLTreeViewSection(kGuid, 1), QStringLiteral("Configname"), TVariant::fromUnicodeString(name));
    EXPECT_EQ(KLFindViewSlot(kGuid, QStringLiteral("OFFENE PROJEKTE [ENDE]")), 1);
    EXPECT_EQ(KLFindViewSlot(kGuid, QStringLiteral("Andere")), 2);

    // a "-" marks a free slot like a missing name
    store.WriteString(QStringLiteral("TreeOptions_G_2"), QStringLiteral("Configname"), QStringLiteral("-"));
    store.WriteString(QStringLiteral("TreeOptions_G_3"), QStringLiteral("Configname"), QStringLiteral("Drei"));
    EXPECT_EQ(KLFindViewSlot(kGuid, QStringLiteral("Andere")), 2);
    // Slot 2 counts as free and is skipped, so the list keeps the real slot numbers 1 and 3.
    EXPECT_EQ(KLSavedViews(kGuid), (QList<TKLSavedView>{{1, name}, {3, QStringLiteral("Drei")}}));
    EXPECT_EQ(KLCountSavedViews(kGuid), 2);
    EXPECT_EQ(KLFindViewSlot(QString(), name), -1);
}

TEST_F(TreeSettingsTest, TenSlotsHoldTenNamesAndNoEleventh)
{
    for (int slot = 1; slot <= 10; ++slot)
        store.WriteString(KLTreeViewSection(kGuid, slot), QStringLiteral("Configname"),
                          QStringLiteral("Ansicht %1").arg(slot));
    EXPECT_EQ(KLCountSavedViews(kGuid), 10);
    EXPECT_EQ(KLFindViewSlot(kGuid, QStringLiteral("ansicht 7")), 7);
    EXPECT_EQ(KLFindViewSlot(kGuid, QStringLiteral("Ansicht 11")), -1);

    // saving: an existing name keeps its slot; an eleventh name is refused with a message
    auto notifier = std::make_shared<kl::test::RecordingNotifier>();
    ScopedNotifier scopedNotifier(notifier);
    EXPECT_EQ(KLSlotForSavingView(kGuid, QStringLiteral("ANSICHT 10")), 10);
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_EQ(KLSlotForSavingView(kGuid, QStringLiteral("Ansicht 11")), -1);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.at(0).text, QStringLiteral("Es können höchstens 10 Ansichten gespeichert werden."));

    // A second key in the section shows that deletion takes the whole section, not just the name.
    // Slot 4 is then the only free one and goes to the eleventh name.
    store.WriteString(KLTreeViewSection(kGuid, 4), QStringLiteral("SortColumn"), QStringLiteral("1"));
    EXPECT_TRUE(KLDeleteSavedView(kGuid, 4));
    EXPECT_FALSE(store.SectionExists(QStringLiteral("TreeOptions_G_4")));
    EXPECT_EQ(KLFindViewSlot(kGuid, QStringLiteral("Ansicht 11")), 4);
    // the current view is no saved view
    EXPECT_FALSE(KLDeleteSavedView(kGuid, 0));
    EXPECT_FALSE(KLDeleteSavedView(kGuid, 11));
    EXPECT_TRUE(store.SectionExists(QStringLiteral("TreeOptions_G_10")));
}

TEST(TreeSettings, ViewsToolbarCaptionAndHint)
{
    // Cut at the first opening bracket and trimmed, so A [x] [y] becomes A. The hint keeps the
    // full name.
    EXPECT_EQ(KLSavedViewCaption(QStringLiteral("Offene Projekte [Ende]")), QStringLiteral("Offene Projekte"));
    EXPECT_EQ(KLSavedViewCaption(QStringLiteral(" Alle ")), QStringLiteral("Alle"));
    EXPECT_EQ(KLSavedViewCaption(QStringLiteral("A [x] [y]")), QStringLiteral("A"));
    EXPECT_EQ(KLSavedViewHint(QStringLiteral("Offene Projekte [Ende]")),
              QStringLiteral("Ansicht: Offene Projekte [Ende]"));
}

TEST(TreeSettings, FontScaleSizes)
{
    struct Case {
        int scale, font, node, toolbar, width100, width7;
    };
    // Scale 9 is outside 0 to 3 and gives the sizes of scale 1. Widths grow by a tenth for 2 and a
    // fifth for 3 and are cut, not rounded: 7 becomes 7.7 and then 7, or 8.4 and then 8.
    const Case cases[] = {
        {0, 8, 14, 7, 100, 7}, {1, 9, 18, 8, 100, 7}, {2, 10, 21, 9, 110, 7}, {3, 11, 23, 9, 120, 8}, {9, 9, 18, 8, 100, 7},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(KLTreeFontPointSize(c.scale), c.font) << c.scale;
        EXPECT_EQ(KLTreeNodeHeight(c.scale), c.node) << c.scale;
        EXPECT_EQ(KLTreeToolbarFontPointSize(c.scale), c.toolbar) << c.scale;
        EXPECT_EQ(KLTreeScaledColumnWidth(c.scale, 100), c.width100) << c.scale;
        EXPECT_EQ(KLTreeScaledColumnWidth(c.scale, 7), c.width7) << c.scale;
    }
    // three quarters, half to even: 6 -> 4.5 -> 4, 10 -> 7.5 -> 8, 9 -> 6.75 -> 7
    EXPECT_EQ(KLSmallerFontSize(6), 4);
    EXPECT_EQ(KLSmallerFontSize(10), 8);
    EXPECT_EQ(KLSmallerFontSize(9), 7);
}
