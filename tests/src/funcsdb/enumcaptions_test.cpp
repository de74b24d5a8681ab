// Captions and icon positions of coded values, and the state indexes that
// answer from the state caches.

#include "enumcaptions.h"

#include "funcsdb_testtext.h"
#include "kl_formatsettings.h"
#include "kl_testenv.h"
#include "klfuncs_startup.h"
#include "klincludes.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kl {
namespace {

using kl::test::str;

// One caption routine and its captions by code; every code past the list and
// 255 must give an empty text.
struct CaptionList {
    // Names the routine in failure messages, with the variant in brackets where one routine is
    // listed twice.
    const char *routine;
    // Takes an int so that byte and integer routines fit into one table. The lambdas for byte
    // routines do the cast, and those for routines with a flag fix its value.
    std::function<QString(int)> caption;
    // The position in the list is the code, so the order matters. An empty string stands for a
    // code whose text is empty.
    std::vector<const char *> captions;
};

TEST(EnumCaptionsTest, CaptionListsByCode)
{
    // Similar lists do not share their codes. "Verrechnen" is 2 as an account mode, 3 in the
    // account mode filter, whose code 0 is empty, and 0 as a timestamp state. A new caption in a
    // routine needs its entry at the same position here, or the check past the end of the list
    // fails.
    const std::vector<CaptionList> lists = {
        {"KLQuoteStateToText", [](int c) { return KLQuoteStateToText(quint8(c)); },
         {"Angeboten", "Angenommen", "Abgelehnt", "Abgeschlossen", "In Bearbeitung"}},
        {"KLGetQuoteStatetext", [](int c) { return KLGetQuoteStatetext(c); },
         {"Angeboten", "Angenommen", "Abgelehnt", "Abgeschlossen", "In Bearbeitung"}},
        {"KLGetReminderleveltext", [](int c) { return KLGetReminderleveltext(c); },
         {"Zahlungserinnerung", "1.Mahnung", "2.Mahnung", "Letzte Mahnung"}},
        {"KLGetAccountmodetext", [](int c) { return KLGetAccountmodetext(quint8(c)); },
         {"Nicht verrechnen", "Nur interne Kalkulation", "Verrechnen"}},
        {"KLGetAccountmodetextInt", [](int c) { return KLGetAccountmodetextInt(c); },
         {"Nicht verrechnen", "Nur interne Kalkulation", "Verrechnen"}},
        {"KLGetAccountmodeFilterText", [](int c) { return KLGetAccountmodeFilterText(quint8(c)); },
         {"", "Nicht verrechnen", "Nur interne Kalkulation", "Verrechnen",
          "Nur interne Kalkulation & Verrechnen"}},
        {"KLGetTimestampStateText", [](int c) { return KLGetTimestampStateText(quint8(c)); },
         {"Verrechnen", "Nicht verrechnen", "Bereits verrechnet"}},
        {"KLGetInvoicetypeText", [](int c) { return KLGetInvoicetypeText(quint8(c)); },
         {"Standardrechnung", "Abschlagsrechnung (Basis)", "Abschlagsrechnung", "Schlussrechnung"}},
        {"KLGetInvoiceOutputTypeText", [](int c) { return KLGetInvoiceOutputTypeText(quint8(c)); },
         {"Drucken/PDF", "QR-Rechnung", "GiroCode", "XRechnung", "ZUGFeRD"}},
        {"KLGetLockedFilterText", [](int c) { return KLGetLockedFilterText(quint8(c)); },
         {"Alles", "Festgeschrieben", "Nicht festgeschrieben"}},
        {"KLGetSecuritytext", [](int c) { return KLGetSecuritytext(c, false); },
         {"keine", "Niedrig", "Mittel", "Hoch", "Sehr hoch", "Streng vertr."}},
        {"KLSecuritylevelToText(empty)", [](int c) { return KLSecuritylevelToText(quint8(c), true); },
         {"", "Niedrig", "Mittel", "Hoch", "Sehr hoch", "Streng vertr."}},
        {"KLGetEscalationstateText", [](int c) { return KLGetEscalationstateText(quint8(c), false); },
         {"Unbekannt", "Im Plan", "Außer Plan", "Kritisch", "Eskalation wird bearbeitet"}},
        {"KLGetEscalationstateText(empty)", [](int c) { return KLGetEscalationstateText(quint8(c), true); },
         {"", "Im Plan", "Außer Plan", "Kritisch", "Eskalation wird bearbeitet"}},
        {"KLGetLoginmodetext", [](int c) { return KLGetLoginmodetext(quint8(c)); },
         {"Nur Desktop", "Keine Anmeldung", "Nur Android", "Nur Web", "Desktop und Web"}},
        {"KLGetDocumenttypetext", [](int c) { return KLGetDocumenttypetext(quint8(c)); },
         {"Datensafe", "Datensafe nicht edit.", "Verknüpfung", "Verknüpfung (zentrale Ablage)",
          "Verknüpfung (Projektstruktur)", "Vorlage", "Notiz"}},
        {"KLGetDocumenttypetextInt", [](int c) { return KLGetDocumenttypetextInt(c); },
         {"Datensafe", "Datensafe nicht edit.", "Verknüpfung", "Verknüpfung (zentrale Ablage)",
          "Verknüpfung (Projektstruktur)", "Vorlage", "Notiz"}},
        {"KLGetRelationstateText", [](int c) { return KLGetRelationstateText(c); },
         {"< unbekannt >", "Sehr gut", "Gut", "Problemlos", "Angespannt", "Kritisch", "Wiederhergestellt"}},
        {"KLGetPricefromShortText", [](int c) { return KLGetPricefromShortText(quint8(c)); },
         {"(P)", "(HP)", "(B)", "(BA)", "(PL)", ""}},
        {"KLGetPricefromText", [](int c) { return KLGetPricefromText(quint8(c)); },
         {"Projekt", "Hauptprojekt", "Benutzer", "Buchungsarchiv", "Preisliste", ""}},
        {"KLGetFulltimestampmodeText", [](int c) { return KLGetFulltimestampmodeText(quint8(c)); },
         {"Aus", "Volle Abrechnungseinheit", "Volle 5 Minuten", "Volle 10 Minuten", "Volle 15 Minuten",
          "Volle 30 Minuten", "Volle 45 Minuten", "Volle 60 Minuten", "Volle 6 Minuten"}},
        {"KLGetContacttypeText", [](int c) { return KLGetContacttypeText(c); },
         {"Firmenanschrift", "Rechnungsadresse", "Lieferadresse", "Geschäftsleitung", "Ansprechpartner",
          "Sekretariat", "Sonstiges", "Leistungsempfänger"}},
        {"KLGetContacttypeTextByte", [](int c) { return KLGetContacttypeTextByte(quint8(c)); },
         {"Firmenanschrift", "Rechnungsadresse", "Lieferadresse", "Geschäftsleitung", "Ansprechpartner",
          "Sekretariat", "Sonstiges", "Leistungsempfänger"}},
        {"KLGetSalutationText", [](int c) { return KLGetSalutationText(c, false); },
         {"", "Firma", "Herr", "Frau", "Fräulein"}},
        {"KLGetSalutationText(short)", [](int c) { return KLGetSalutationText(c, true); },
         {"", "Firma", "Hr.", "Fr.", "Frl."}},
    };
    for (const CaptionList &list : lists) {
        // An empty last entry counts too: the price origin lists have six entries, so code 5 is
        // checked as a listed code and the codes past the list begin at 6.
        const int count = int(list.captions.size());
        for (int code = 0; code < count; ++code)
            EXPECT_EQ(str(list.caption(code)), list.captions[size_t(code)]) << list.routine << " " << code;
        // The first two codes catch a list that is longer than expected, and 200 and 255 cover the
        // upper byte range. For the five quote states these are 5, 6, 200 and 255.
        for (int code : {count, count + 1, 200, 255})
            EXPECT_EQ(str(list.caption(code)), "") << list.routine << " " << code;
    }
}

TEST(EnumCaptionsTest, IntegerFormsDoNotWrapIntoAByte)
{
    // Cut down to a byte, 256 would become 0, 258 would become 2 and -255 would become 1, all of
    // them listed codes. A wrapped 258 would give the quote state "Abgelehnt" instead of an empty
    // text.
    for (int value : {-1, 256, 258, -255}) {
        EXPECT_EQ(str(KLGetQuoteStatetext(value)), "") << value;
        EXPECT_EQ(str(KLGetAccountmodetextInt(value)), "") << value;
        EXPECT_EQ(str(KLGetDocumenttypetextInt(value)), "") << value;
        EXPECT_EQ(str(KLGetSecuritytext(value)), "") << value;
        // An index has no empty text, so -1 is its answer for an unknown level.
        EXPECT_EQ(KLSecuritylevelIndex(value), -1) << value;
        EXPECT_EQ(str(KLGetContacttypeText(value)), "") << value;
        EXPECT_EQ(str(KLGetSalutationText(value)), "") << value;
        EXPECT_EQ(str(KLGetRelationstateText(value)), "") << value;
        EXPECT_EQ(str(KLGetReminderleveltext(value)), "") << value;
    }
    // Contact-type bytes from 128 on are negative codes.
    EXPECT_EQ(str(KLGetContacttypeTextByte(128)), "");
    // As a signed byte 255 is -1, which is no contact type.
    EXPECT_EQ(str(KLGetContacttypeTextByte(255)), "");
}

// Priorities differ from the other captions in that a code outside 0 to 5 is shown as "Normal"
// with its icon, not as an empty text.
TEST(EnumCaptionsTest, PriorityTreatsUnknownCodesAsNormal)
{
    struct Case {
        int code;
        const char *caption;
        int image;
    };
    // For the known codes the icon is 93 minus the code, so 0 gives 93 and 5 gives 88. Unknown
    // codes get 90, the icon of code 3.
    const Case cases[] = {
        {0, "Sofort", 93}, {1, "Höchste", 92},   {2, "Hoch", 91},   {3, "Normal", 90},  {4, "Niedrig", 89},
        {5, "Niedrigste", 88}, {6, "Normal", 90}, {7, "Normal", 90}, {255, "Normal", 90},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(str(KLPriorityToText(quint8(c.code))), c.caption) << c.code;
        EXPECT_EQ(str(KLGetPrioritytext(c.code)), c.caption) << c.code;
        EXPECT_EQ(KLPriorityImageIndex(quint8(c.code)), c.image) << c.code;
    }
    EXPECT_EQ(str(KLGetPrioritytext(-1)), "Normal");
    // Wrapped into a byte, 260 would be 4 and read "Niedrig". "Normal" shows that the integer is
    // judged before it is narrowed.
    EXPECT_EQ(str(KLGetPrioritytext(260)), "Normal");
}

TEST(EnumCaptionsTest, ImageIndexes)
{
    // The position is the quote state. The icon numbers follow no order, so they have to be listed
    // one by one.
    const int quoteImages[] = {48, 11, 12, 188, 2};
    for (int state = 0; state < 5; ++state)
        EXPECT_EQ(KLGetQuoteStateImageIndex(state), quoteImages[state]) << state;
    // The first state past the list and a negative one both give -1, meaning no icon.
    EXPECT_EQ(KLGetQuoteStateImageIndex(5), -1);
    EXPECT_EQ(KLGetQuoteStateImageIndex(-1), -1);

    const int escalationImages[] = {196, 194, 193, 195, 192};
    for (int state = 0; state < 5; ++state) {
        EXPECT_EQ(KLGetEscalationstateImageIndex(quint8(state)), escalationImages[state]) << state;
        // The second argument hides the icon of state 0 only. The other states keep theirs,
        // matching the caption routine, which leaves out "Unbekannt" with its flag set.
        EXPECT_EQ(KLGetEscalationstateImageIndex(quint8(state), true), state == 0 ? -1 : escalationImages[state])
            << state;
    }
    EXPECT_EQ(KLGetEscalationstateImageIndex(5), -1);

    struct Level {
        int level;
        bool flag;
        int index;
    };
    // The flag changes level 0 alone, from index 0 to -1. Level 5 is the last known one, so 6 and
    // 255 give -1 whatever the flag says.
    const Level levels[] = {{0, false, 0}, {0, true, -1}, {1, false, 1}, {3, true, 3},
                            {5, false, 5}, {6, false, -1}, {255, false, -1}};
    for (const Level &l : levels) {
        // The byte form and the integer form must agree for the same level and flag.
        EXPECT_EQ(KLSecuritylevelToIndex(quint8(l.level), l.flag), l.index) << l.level << " " << l.flag;
        EXPECT_EQ(KLSecuritylevelIndex(l.level, l.flag), l.index) << l.level << " " << l.flag;
    }
}

TEST(EnumCaptionsTest, SmallWordChoices)
{
    // The flag replaces "keine" by an empty text for level 0.
    EXPECT_EQ(str(KLGetSecuritytext(0, true)), "");
    EXPECT_EQ(str(KLGetSecuritytext(0, false)), "keine");

    struct Mode {
        int mode;
        bool withOnly;
        const char *caption;
    };
    // withOnly puts "Nur " in front of modes 1 and 2. It leaves mode 0, which covers both kinds of
    // time, and mode 255 as they are, and the unknown mode 3 stays empty.
    const Mode modes[] = {
        {255, false, "Kein"},        {255, true, "Kein"},
        {0, false, "Projekt- und Arbeitszeit"}, {0, true, "Projekt- und Arbeitszeit"},
        {1, false, "Projektzeit"},   {1, true, "Nur Projektzeit"},
        {2, false, "Arbeitszeit"},   {2, true, "Nur Arbeitszeit"},
        {3, true, ""},
    };
    for (const Mode &m : modes)
        EXPECT_EQ(str(KLGetTimerecordingText(quint8(m.mode), m.withOnly)), m.caption) << m.mode << " " << m.withOnly;
    // users.accessmode -1 arrives as the byte 255.
    EXPECT_EQ(str(KLGetTimerecordingText(quint8(-1))), "Kein");

    // Only 0 means incoming. Other values, even a negative one, read as outgoing.
    EXPECT_EQ(str(KLGetCallTypeStringPast(0)), "Eingegangen");
    EXPECT_EQ(str(KLGetCallTypeStringPast(1)), "Ausgegangen");
    EXPECT_EQ(str(KLGetCallTypeStringPast(-7)), "Ausgegangen");

    EXPECT_EQ(str(KLGetRightsGroupText(10)), "Kunden");
    // An unknown group gets a visible text and an icon of its own, unlike the routines above that
    // answer with an empty text or -1.
    EXPECT_EQ(str(KLGetRightsGroupText(41)), "nicht gefunden");
    EXPECT_EQ(KLGetRightsGroupImageIndex(41), 51);
}

TEST(EnumCaptionsTest, RoundingCaptionWithTheOriginalStamps)
{
    const TDateTime day = EncodeDate(2026, 12, 14);
    // A TDateTime counts days, with the time of day as the fraction, so date and time can simply
    // be added. Adding 1 to the result moves it to the next day.
    auto at = [day](int h, int m) { return TDateTime(double(day) + double(EncodeTime(h, m, 0))); };
    struct Case {
        int mode;
        // The order is that of the call: the rounded end comes before the end that was really
        // stamped.
        TDateTime start, roundedEnd, end;
        const char *expected;
    };
    // The stamps are shown only if the real end differs from the rounded one. Equal ends give an
    // empty text, and an end of 0 gives the caption alone. The minutes come from the full date and
    // time: 23:50 to 00:02 on the next day is 12, and two days plus 30 minutes is 2880 + 30 =
    // 2910, although only the times are printed. Switched-off rounding and the unknown mode 9 give
    // nothing.
    const Case cases[] = {
        {rmm15min, at(8, 3), at(8, 15), at(8, 10), "Volle 15 Minuten (Originalstempel: 08:03 - 08:10 = 7 Min.)"},
        {rmm15min, EncodeTime(8, 3, 0), EncodeTime(8, 15, 0), EncodeTime(8, 10, 0),
         "Volle 15 Minuten (Originalstempel: 08:03 - 08:10 = 7 Min.)"},
        {rmm15min, at(8, 3), at(8, 15), at(8, 15), ""},
        {rmm15min, at(8, 3), at(8, 15), 0, "Volle 15 Minuten"},
        {rmmOff, at(8, 3), at(8, 10), at(8, 10), ""},
        {rmmBillingPeriod, at(7, 50), at(9, 0), at(8, 55),
         "Volle Abrechnungseinheit (Originalstempel: 07:50 - 08:55 = 65 Min.)"},
        {rmm6min, at(23, 50), at(0, 6) + 1, at(0, 2) + 1, "Volle 6 Minuten (Originalstempel: 23:50 - 00:02 = 12 Min.)"},
        {rmm60min, at(8, 0), at(9, 0), TDateTime(double(at(8, 0)) + 2.0 + double(EncodeTime(0, 30, 0))),
         "Volle 60 Minuten (Originalstempel: 08:00 - 08:30 = 2910 Min.)"},
        {9, at(8, 3), at(8, 15), at(8, 10), ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(str(KLGetFulltimestampmodeText(quint8(c.mode), c.start, c.roundedEnd, c.end)), c.expected)
            << c.mode;
}

// The state indexes read the process-wide caches.
class StateIndexTest : public ::testing::Test {
protected:
    // Starts from fresh caches, so that states added by one test cannot change the indexes in the
    // next.
    void SetUp() override
    {
        // Clears what an earlier test may have left before the caches are set up again.
        KLFuncsFinalize();
        KLFuncsInitialize();
        // The tests write into the caches directly, so they must not go on without them.
        ASSERT_NE(KLCachesIfExist(), nullptr);
    }
    // Needed beyond this class: the last test of the file requires that no caches exist.
    void TearDown() override { KLFuncsFinalize(); }

    // Adds a custom project state to the cache. The id is both the key and part of the record, and
    // the two have to agree.
    static void addProjectstate(quint32 id)
    {
        TKLProjectstateRec rec;
        rec.projectstate_id = id;
        rec.projectstatename = QStringLiteral("Eigener Status %1").arg(id);
        KLCaches().ProjectStates.insert(id, rec);
    }
    // Adds a task state with the two values the lookups use: the icon for the image and orderpos
    // for the search by position.
    static void addTaskstate(quint32 id, int icon, int orderpos)
    {
        TKLTaskstateRec rec;
        rec.taskstate_id = id;
        rec.icon = icon;
        rec.orderpos = orderpos;
        KLCaches().TaskStates.insert(id, rec);
    }

    // As members, the home and the formats are constructed before SetUp and destroyed after
    // TearDown, so they are in place while the caches are set up and taken down.
    test::TestHome home;
    ScopedFormatSettings formats{TFormatSettings::German()};
};

TEST_F(StateIndexTest, ProjectStateIndexes)
{
    // 105 becomes known through this entry only. 106 is not added and stays unknown in the table
    // below.
    addProjectstate(105);
    struct Case {
        int state;
        int index;            // without the zero flag
        int indexZero;        // with it
        int filterIndex;
    };
    // States 1 to 6 are their own index in all three forms. State 0 has an index only with the
    // zero flag, but the filter list places it at 8. State 11 is known to the filter alone, at 7.
    // The added state 105 gets 14 in all three.
    const Case cases[] = {
        {0, -1, 0, 8},     {1, 1, 1, 1},       {6, 6, 6, 6},     {7, -1, -1, -1},
        {11, -1, -1, 7},   {105, 14, 14, 14},  {106, -1, -1, -1}, {-1, -1, -1, -1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(KLGetProjectstateIndex(c.state, false), c.index) << c.state;
        EXPECT_EQ(KLGetProjectstateIndex(c.state, true), c.indexZero) << c.state;
        EXPECT_EQ(KLGetProjectstateFilterIndex(c.state), c.filterIndex) << c.state;
    }
}

TEST_F(StateIndexTest, TaskStateImagesAndPositions)
{
    EXPECT_EQ(KLGetTaskstateByOrderpos(0), -1);   // empty cache
    addTaskstate(40, 300, 2);
    // States 41 and 42 share position 1 on purpose: the search must settle on one of them, and 41,
    // the lower id, is expected.
    addTaskstate(41, 301, 1);
    addTaskstate(42, 302, 1);
    // The icon 999 is not expected for any state below. This entry serves the search for position
    // 5.
    addTaskstate(kltskDone, 999, 5);
    // States 0 to 11 and 20 have fixed icons and were not added as numbers here, while 40 and 42
    // take theirs from the cache. 12 and 43 are in neither place, and the negative state gives -1
    // too.
    const std::pair<int, int> images[] = {
        {0, 96}, {1, 48}, {2, 2}, {3, 97}, {4, 98}, {5, 290}, {6, 4}, {7, 232}, {8, 257},
        {9, 256}, {10, 131}, {11, 289}, {20, 14}, {40, 300}, {42, 302}, {12, -1}, {43, -1}, {-3, -1},
    };
    for (const auto &[state, image] : images)
        EXPECT_EQ(KLGetTaskstateImageIndex(state), image) << state;
    EXPECT_EQ(KLGetTaskstateByOrderpos(1), 41);
    EXPECT_EQ(KLGetTaskstateByOrderpos(2), 40);
    EXPECT_EQ(KLGetTaskstateByOrderpos(5), kltskDone);
    // Position 3 lies between used positions but belongs to no state. The search wants an exact
    // match and does not move on to the next one.
    EXPECT_EQ(KLGetTaskstateByOrderpos(3), -1);
}

TEST(StateIndexWithoutCaches, AnswersAsIfEmpty)
{
    // Fails if an earlier test left the caches behind, since the answers below would then prove
    // nothing.
    ASSERT_EQ(KLCachesIfExist(), nullptr);
    // 105 and 40 can be known only from the caches. Without them the lookups answer -1 and must
    // not create or touch the caches' contents.
    EXPECT_EQ(KLGetProjectstateIndex(105), -1);
    EXPECT_EQ(KLGetTaskstateImageIndex(40), -1);
    EXPECT_EQ(KLGetTaskstateByOrderpos(1), -1);
    // The built-in project states need no cache, so 3 keeps its index.
    EXPECT_EQ(KLGetProjectstateIndex(3), 3);
}

} // namespace
} // namespace kl
