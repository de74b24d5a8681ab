// Captions, active tests, box contents and the project-state filter of the
// task and project states, with and without the state caches.
#include "states.h"

#include "kl_statecaches.h"
#include "klfuncs_startup.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

// The caches exist for each test and are freed afterwards.
class StatesTest : public ::testing::Test {
protected:
    void SetUp() override { KLFuncsInitialize(); }
    // StatesWithoutCaches asserts that no caches exist, so a cache left behind here would break it
    // in the same process.
    void TearDown() override { KLFuncsFinalize(); }

    // Puts a record straight into the cache, so these tests need no table; orderpos is the
    // position in the combo box.
    static void addTaskstate(quint32 id, const QString &name, int orderpos, bool active)
    {
        test::addCachedTaskstate(id, name, orderpos, active);
    }
    static void addProjectstate(quint32 id, const QString &name, bool active)
    {
        test::addCachedProjectstate(id, name, active);
    }
};

// Lets the tables below write a set as a braced list; setOf({}) is the empty set. Members are
// quint8, so 255 is the largest number that can be written.
TFilterProjectStates setOf(std::initializer_list<quint8> members)
{
    return TFilterProjectStates(members);
}

TEST_F(StatesTest, BuiltinTaskstateCaptions)
{
    // States whose caption is the same whatever the flag says. State 0 is left out because its
    // text depends on the flag, and it is checked after the loop.
    const struct {
        int state;
        const char *text;
    } cases[] = {
        {1, "Wird geprüft"},   {2, "In Bearbeitung"},        {3, "Zurückgestellt"},
        {4, "Warte auf Rückmeldung"}, {5, "Zurückgewiesen"}, {6, "Erledigt"},
        {7, "Testen"},         {8, "Test nicht bestanden"},  {9, "Test bestanden"},
        {10, "Problem"},       {11, "Kann begonnen werden"}, {20, "Läuft"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(KLGetTaskstateText(c.state, false), QString::fromUtf8(c.text)) << c.state;
        EXPECT_EQ(KLGetTaskstateText(c.state, true), QString::fromUtf8(c.text)) << c.state;
        EXPECT_EQ(KLGetTaskstateName(c.state), QString::fromUtf8(c.text)) << c.state;
    }
    // With the flag false the state 0 has no text; only true, or the name lookup, gives "Nicht
    // begonnen".
    EXPECT_EQ(KLGetTaskstateText(0, false), QString());
    EXPECT_EQ(KLGetTaskstateText(0, true), QStringLiteral("Nicht begonnen"));
    EXPECT_EQ(KLGetTaskstateName(0), QStringLiteral("Nicht begonnen"));
    EXPECT_EQ(KLGetTaskstateText(30, true), QString()) << "the filter entry has a name only";
    EXPECT_EQ(KLGetTaskstateName(30), QStringLiteral("Alle Anzeigen"));
    // Numbers next to the built-in ones (12, 19, 21), a custom number with no cached record (105)
    // and a negative one all give an empty text and no error.
    for (int state : {12, 19, 21, 105, -1})
        EXPECT_EQ(KLGetTaskstateText(state, true), QString()) << state;
}

TEST_F(StatesTest, CustomTaskstatesComeFromTheCache)
{
    addTaskstate(105, QStringLiteral("Beim Kunden"), 3, true);
    EXPECT_EQ(KLGetTaskstateText(105, false), QStringLiteral("Beim Kunden"));
    EXPECT_EQ(KLGetTaskstateName(105), QStringLiteral("Beim Kunden"));
    // A cached record never renames a built-in state.
    addTaskstate(6, QStringLiteral("Fertig"), 1, true);
    EXPECT_EQ(KLGetTaskstateText(6, false), QStringLiteral("Erledigt"));
}

TEST_F(StatesTest, TaskstateActivityFollowsTheCache)
{
    // The cache exists but is empty: nothing is active, the box stays empty.
    for (int state : {0, 2, 6, 20, 105})
        EXPECT_FALSE(KLTaskstateIsActive(state)) << state;
    EXPECT_TRUE(KLTaskstateComboStates().isEmpty());

    // Position and number differ on purpose: ordered by position the states are 0, 11, 6, 3, 100,
    // 101. State 3 is inactive and 101 at position 31 is past the end, so 0, 11, 6, 100 remain.
    // Position 30 is still accepted, and the unused positions between 3 and 30 leave no gap in the
    // list.
    addTaskstate(0, QStringLiteral("Nicht begonnen"), 0, true);
    addTaskstate(6, QStringLiteral("Erledigt"), 2, true);
    addTaskstate(11, QStringLiteral("Kann begonnen werden"), 1, true);
    addTaskstate(3, QStringLiteral("Zurückgestellt"), 3, false);
    addTaskstate(100, QStringLiteral("Eigener"), 30, true);
    addTaskstate(101, QStringLiteral("Zu spät"), 31, true);   // beyond the last position
    EXPECT_TRUE(KLTaskstateIsActive(6));
    EXPECT_FALSE(KLTaskstateIsActive(3));
    EXPECT_FALSE(KLTaskstateIsActive(2)) << "not cached";
    EXPECT_EQ(KLTaskstateComboStates(), (QList<int>{0, 11, 6, 100}));
}

// A plain TEST without the fixture, so KLFuncsInitialize is not called. Missing caches mean the
// opposite of empty ones: here each state asked for counts as active, while an empty cache makes
// them inactive.
TEST(StatesWithoutCaches, EverythingIsActiveAndCustomNamesAreEmpty)
{
    ASSERT_EQ(KLCachesIfExist(), nullptr);
    EXPECT_TRUE(KLTaskstateIsActive(2));
    EXPECT_TRUE(KLProjectstateIsActive(105));
    EXPECT_EQ(KLGetTaskstateText(105, true), QString());
    EXPECT_EQ(KLGetProjectstateText(105, true), QString());
    EXPECT_TRUE(KLTaskstateComboStates().isEmpty());
    // All seven built-in states appear, state 4 included, between the filter entries 10 and 11.
    // Custom states need a cached record, so none are listed.
    EXPECT_EQ(KLProjectStatusFilterStates(), (QList<int>{10, 0, 1, 2, 3, 4, 5, 6, 11}));
    // Without caches to fill, the reload returns false and does not raise.
    EXPECT_FALSE(KLReadProjectstates());
    EXPECT_FALSE(KLReadTaskstates());
}

TEST_F(StatesTest, ProjectstateCaptions)
{
    // The index is the state number. The loop starts at 1, because state 0 has a text only when
    // the flag is true; the filter text of 0 needs no flag.
    const char *texts[] = {"Aktiv",   "Pausiert",    "Abgebrochen", "Abgeschlossen",
                           "Inaktiv", "Abgerechnet", "Freigegeben"};
    for (int state = 1; state <= 6; ++state) {
        EXPECT_EQ(KLGetProjectstateText(quint32(state), false), QString::fromUtf8(texts[state])) << state;
        EXPECT_EQ(KLGetProjectstateTextByInt(state, false), QString::fromUtf8(texts[state])) << state;
        EXPECT_EQ(KLGetProjectstateFilterText(state), QString::fromUtf8(texts[state])) << state;
    }
    EXPECT_EQ(KLGetProjectstateText(0, false), QString());
    EXPECT_EQ(KLGetProjectstateText(0, true), QStringLiteral("Aktiv"));
    EXPECT_EQ(KLGetProjectstateFilterText(0), QStringLiteral("Aktiv"));
    // 10 and 11 are entries of the filter box and not states, so only the filter lookup knows
    // them; the ordinary lookup returns an empty text for both.
    EXPECT_EQ(KLGetProjectstateFilterText(10), QStringLiteral("< Alle >"));
    EXPECT_EQ(KLGetProjectstateFilterText(11), QStringLiteral("Archiviert"));
    EXPECT_EQ(KLGetProjectstateText(10, true), QString());
    EXPECT_EQ(KLGetProjectstateText(11, true), QString());
    // The variant taking an int must cope with negative numbers; converted to quint32, -1 would be
    // 4294967295.
    EXPECT_EQ(KLGetProjectstateTextByInt(-1, true), QString());
    // Checked before the record is added, so the texts that follow can only come from the cache.
    EXPECT_EQ(KLGetProjectstateText(100, true), QString());

    addProjectstate(100, QStringLiteral("Angebot"), true);
    EXPECT_EQ(KLGetProjectstateText(100, false), QStringLiteral("Angebot"));
    EXPECT_EQ(KLGetProjectstateTextByInt(100, false), QStringLiteral("Angebot"));
    EXPECT_EQ(KLGetProjectstateFilterText(100), QStringLiteral("Angebot"));
}

TEST_F(StatesTest, FilterBoxEntriesFollowTheCache)
{
    // No custom states cached and nothing active: only the two filter entries.
    EXPECT_EQ(KLProjectStatusFilterStates(), (QList<int>{10, 11}));

    // The names come from the built-in captions, and state 4 alone is inactive, which is why the
    // list goes from 3 to 5.
    for (quint32 s = 0; s <= 6; ++s)
        addProjectstate(s, KLGetProjectstateText(s, true), s != 4);
    EXPECT_EQ(KLProjectStatusFilterStates(), (QList<int>{10, 0, 1, 2, 3, 5, 6, 11}));

    // Custom states are listed from 100 up to 109. State 101 is inactive, 102 to 108 are not
    // cached, and 110 stays out although it is active.
    addProjectstate(100, QStringLiteral("Angebot"), true);
    addProjectstate(101, QStringLiteral("Ruhend"), false);
    addProjectstate(109, QStringLiteral("Letzter"), true);
    addProjectstate(110, QStringLiteral("Außerhalb"), true);
    EXPECT_EQ(KLProjectStatusFilterStates(), (QList<int>{10, 0, 1, 2, 3, 5, 6, 100, 109, 11}));
}

TEST(ProjectStatusFilter, ToggleRules)
{
    // State 10 empties the set. State 11 stands alone: choosing it drops the other members, and
    // choosing another state drops 11. The rest are switched one by one, so 5 on {1, 3} gives {1,
    // 3, 5} and 3 on {3} gives the empty set. 111 is the highest number that can be a member.
    const struct {
        TFilterProjectStates before;
        int state;
        TFilterProjectStates after;
    } cases[] = {
        {setOf({}), 3, setOf({3})},
        {setOf({3}), 3, setOf({})},
        {setOf({3}), 11, setOf({11})},
        {setOf({11}), 2, setOf({2})},
        {setOf({11}), 11, setOf({})},
        {setOf({}), 11, setOf({11})},
        {setOf({1, 3, 100}), 10, setOf({})},
        {setOf({11}), 10, setOf({})},
        {setOf({1, 3}), 5, setOf({1, 3, 5})},
        {setOf({1, 3}), 111, setOf({1, 3, 111})},
        {setOf({1, 3}), 112, setOf({1, 3})},   // beyond the set: unchanged
        {setOf({1, 11}), 200, setOf({1})},     // still leaves the archived filter
    };
    for (const auto &c : cases) {
        // On failure the set is printed as the hex form of its bytes.
        EXPECT_EQ(KLProjectStatusFilterToggle(c.before, c.state), c.after)
            << c.state << " on " << c.before.toBytes().toHex().toStdString();
    }
}

TEST(StateLists, QuoteStatesAndDocumentTypes)
{
    // The order is that of the box and not numeric: 4 comes first.
    EXPECT_EQ(KLQuoteStateComboStates(), (QList<int>{4, 0, 1, 2, 3}));
    EXPECT_EQ(KLDocumentTypeComboTypes(0), QList<int>{});
    // Bit n of the mask stands for type n, lowest bit first. 0b10000101 has bits 0, 2 and 7 set,
    // hence the types 0, 2, 7; a mask of 0 gives an empty list.
    EXPECT_EQ(KLDocumentTypeComboTypes(0b1000'0101), (QList<int>{0, 2, 7}));
    EXPECT_EQ(KLDocumentTypeComboTypes(0xff), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(TaskCaptions, TextFormatsAndKinds)
{
    // A combination without a caption gives a single blank, not an empty string. Format 0 has a
    // caption only with withRVF set, and formats 2 and 3 are tested with it off.
    const struct {
        int format;
        bool withRVF;
        const char *text;
        const char *shortText;
    } formats[] = {
        {0, true, "Text, Formatierung & Bilder", "Bilder"},
        {0, false, " ", " "},
        {1, true, " ", " "},
        {1, false, " ", " "},
        {2, false, "Text", "Text"},
        {3, false, "Text & Formatierung", "Formatierung"},
        {4, true, " ", " "},
        {-1, true, " ", " "},
    };
    for (const auto &f : formats) {
        EXPECT_EQ(KLGetTaskTextFormatText(f.format, f.withRVF), QString::fromUtf8(f.text)) << f.format;
        EXPECT_EQ(KLGetTaskTextFormatShortText(f.format, f.withRVF), QString::fromUtf8(f.shortText)) << f.format;
    }
    // The index is the kind; numbers outside 0 to 3 give a single blank.
    const char *kinds[] = {"Tätigkeit", "Ticket", "Erinnerung", "Termin"};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(KLGetTodotypeText(k), QString::fromUtf8(kinds[k]));
    EXPECT_EQ(KLGetTodotypeText(4), QStringLiteral(" "));
    EXPECT_EQ(KLGetTodotypeText(-1), QStringLiteral(" "));
}

} // namespace
