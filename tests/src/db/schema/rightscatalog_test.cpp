// The rights catalogue as data: sizes, order, list marks, conditions and the
// membership predicates; and the rights lists of the default user groups.
#include "defaultusergroups.h"
#include "rightscatalog.h"
#include "schema_testbasics.h"

#include <QSet>

#include <gtest/gtest.h>

#include <map>

using namespace kl;
using kl::test::str;

namespace {

// Checks the rights catalogue and the lists around it without a database. The tests walk
// KLRightsCatalog() entry by entry, look keys up with KLFindRightDef() and hold sizes, order,
// texts and list membership against fixed expectations, so adding, moving or removing a right
// means adjusting the numbers here. The counts by condition are also the basis of the row totals
// in the database tests. One test swaps the program-wide list provider and has to put the earlier
// one back.
const QString kDruckvorlageAnlegen = QStringLiteral("{558448F5-5B91-4D88-BE04-5BE96965A331}");
const QString kArbeitszeitAnlegen = QStringLiteral("{1D881497-5C5A-4273-B0AA-9E5A476DDBFD}");
const QString kStempelkarteAnlegen = QStringLiteral("{BB5C7B2D-9BB2-420F-8269-7644DB8450CA}");
const QString kProjektAnlegen = QStringLiteral("{B77A54E9-9DA5-48BD-B264-9E20497FEEBA}");
const QString kProjektAnzeigen = QStringLiteral("{2DCD7453-58BA-4440-83E8-3CA08B366BBE}");
const QString kAlleProjekteSehen = QStringLiteral("{A7668ECE-1613-4022-9A9C-0018AC108697}");
// Belongs to the visibility list but has no entry in the catalogue, so code that looks up keys
// taken from a list must expect a null definition.
const QString kExtraVisibility = QStringLiteral("{2AF8C389-0EF7-49AD-8C7C-068FB5619797}");
const QString kProjektplaner = QStringLiteral("{B3C1CAFF-338B-49EF-932C-15742B3B4252}");
const QString kUrlaubsantragPruefen = QStringLiteral("{59477359-6CB3-4E3D-B9E7-70A7F7D74014}");

} // namespace

TEST(RightsCatalog, HoldsFourHundredFourteenDistinctRightsInFortyGroups)
{
    const auto &catalog = KLRightsCatalog();
    ASSERT_EQ(catalog.size(), 414u);
    // Rights per group; the forty numbers add up to 414. Since the whole maps are compared, a
    // group outside 1 to 40 would fail as an extra entry.
    const std::map<int, int> expected{
        {1, 21},  {2, 3},  {3, 3},   {4, 26},  {5, 8},   {6, 11},  {7, 23},  {8, 17},  {9, 13},  {10, 16},
        {11, 12}, {12, 17}, {13, 15}, {14, 5},  {15, 3},  {16, 4},  {17, 14}, {18, 8},  {19, 10}, {20, 10},
        {21, 7},  {22, 6},  {23, 4},  {24, 20}, {25, 6},  {26, 13}, {27, 9},  {28, 15}, {29, 4},  {30, 8},
        {31, 4},  {32, 4},  {33, 4},  {34, 10}, {35, 12}, {36, 8},  {37, 16}, {38, 11}, {39, 5},  {40, 9}};
    std::map<int, int> counted;
    QSet<QString> keys;
    int described = 0;
    for (const TKLRightDef &def : catalog) {
        ++counted[def.group];
        const QString key = QString::fromUtf16(def.key);
        // Put in upper case first, so that two keys differing only in case would fall together and
        // leave the set short of 414.
        keys.insert(key.toUpper());
        EXPECT_EQ(key, key.toUpper()) << str(key);
        // 32 hexadecimal digits, four hyphens and two braces, the width of the right_nr column.
        EXPECT_EQ(key.size(), 38) << str(key);
        const QString name = QString::fromUtf16(def.name);
        EXPECT_FALSE(name.isEmpty()) << str(key);
        // KLUpdateUserright cuts names to 160 characters, so a longer one would not be stored
        // whole.
        EXPECT_LE(name.size(), 160) << str(name);
        // The first character is read without a null check: a right without a description needs an
        // empty string, not a null pointer.
        if (def.description[0] != u'\0')
            ++described;
        // Addresses are compared, so the lookup must return the catalogue's own entry and no copy.
        // Were a key listed twice, one of its two entries would fail here.
        EXPECT_EQ(KLFindRightDef(key), &def) << str(key);
    }
    EXPECT_EQ(keys.size(), 414);
    EXPECT_EQ(counted, expected);
    EXPECT_EQ(described, 127);
}

TEST(RightsCatalog, IsOrderedByTheWritingOrderOfTheGroups)
{
    // Not ascending: 13 follows 3, 37 follows 33, and 25 comes last.
    const std::vector<int> order{1,  2,  3,  13, 4,  5,  6,  7,  8,  9,  10, 11, 12, 14, 15, 16, 17, 18, 19, 20,
                                 21, 22, 23, 24, 26, 27, 28, 29, 30, 31, 32, 33, 37, 34, 35, 36, 38, 39, 40, 25};
    EXPECT_EQ(KLRightsGroupWriteOrder(), order);
    // Runs of the same group are collapsed, so groups 1, 1, 2, 2, 3 give 1, 2, 3. A group split
    // into two blocks would appear twice in seen and break the comparison.
    std::vector<int> seen;
    for (const TKLRightDef &def : KLRightsCatalog())
        if (seen.empty() || seen.back() != def.group)
            seen.push_back(def.group);
    EXPECT_EQ(seen, order) << "every group is one block, in writing order";
    EXPECT_EQ(QString::fromUtf16(KLRightsCatalog().front().name), QStringLiteral("Mitarbeiter anlegen"));
    EXPECT_EQ(QString::fromUtf16(KLRightsCatalog().back().name), QStringLiteral("Alle Kontingent des Unternehmens sehen"));
}

TEST(RightsCatalog, ListSizesAndConditions)
{
    // The lists overlap: kArbeitszeitAnlegen, for one, is in both the web and the worktime list.
    // The sizes therefore add up to 466, more than the catalogue holds.
    struct Case {
        TKLRightListMark mark;
        int size;
    } cases[] = {{rlmAndroid, 31}, {rlmWeb, 178}, {rlmWorktime, 124}, {rlmWorktimeOnly, 54}, {rlmVisibility, 79}};
    for (const Case &c : cases)
        EXPECT_EQ(KLRightListKeys(c.mark).size(), c.size) << "mark " << c.mark;
    EXPECT_TRUE(KLRightListKeys(rlmVisibility).contains(kExtraVisibility));
    EXPECT_EQ(KLFindRightDef(kExtraVisibility), nullptr) << "the extra visibility key is not written";

    int above94 = 0, above93 = 0;
    for (const TKLRightDef &def : KLRightsCatalog()) {
        // The branches tie group 25 to the condition above 94 in both directions. Its six rights
        // and kProjektplaner make the seven; with the single right above 93 this gives 406 rights
        // written at level 93, 407 at 94 and 414 at 95.
        if (def.condition == TKLRightCondition::PatchlevelAbove94) {
            ++above94;
            EXPECT_TRUE(def.group == 25 || QString::fromUtf16(def.key) == kProjektplaner) << str(QString::fromUtf16(def.name));
        } else if (def.condition == TKLRightCondition::PatchlevelAbove93) {
            ++above93;
            EXPECT_EQ(QString::fromUtf16(def.key), kUrlaubsantragPruefen);
        } else {
            EXPECT_NE(def.group, 25);
        }
    }
    EXPECT_EQ(above94, 7);
    EXPECT_EQ(above93, 1);
}

TEST(RightsCatalog, NamesAndDescriptionsAsWritten)
{
    struct Case {
        const char *key;
        const char *name;
        int group;
    } cases[] = {
        {"{9F36C910-E898-48F1-8394-0FD0E30939DE}", "Konfiguration bearbeiten \"SYSTEM\"", 8},
        {"{D78E991C-EF6E-441E-A0A7-6FA670AC7E1D}", "Mitarbeiter anonymisieren", 8},
        {"{AE853B72-AF91-4CC9-BABE-0FD1171B01E0}",
         "Arbeitsgruppenleiter sieht alle Überstundenkonto seiner Arbeitsgruppenmitarbeiter arbeitsgruppenübergreifend", 37},
        {"{AFF517A3-1E53-4B31-89EC-189987FE27FF}", "Arbeitsgang ansehen", 40},
    };
    for (const Case &c : cases) {
        // The expected texts are plain char strings holding UTF-8, hence fromUtf8; read as
        // Latin-1, the umlauts would not match.
        const TKLRightDef *def = KLFindRightDef(QString::fromUtf8(c.key));
        // ASSERT, because the next lines dereference def. A missing key ends the whole test, so
        // the cases after it are not checked.
        ASSERT_NE(def, nullptr) << c.key;
        EXPECT_EQ(QString::fromUtf16(def->name), QString::fromUtf8(c.name)) << c.key;
        EXPECT_EQ(def->group, c.group) << c.key;
    }
    const TKLRightDef *kommentar = KLFindRightDef(QStringLiteral("{B2494F86-DA10-4332-8075-4BDAE0FB89C0}"));
    ASSERT_NE(kommentar, nullptr);
    EXPECT_EQ(QString::fromUtf16(kommentar->description),
              QStringLiteral("Der Mitarbeiter darf Zeitstempel zur Bearbeitung öffnen, dort aber nur den Kommentar "
                             "ändern. Damit die Einschränkung greift, darf er nicht das Recht \"Zeitstempel "
                             "bearbeiten\" haben."));
    const TKLRightDef *arbeitsgruppe = KLFindRightDef(QStringLiteral("{1778839B-04CF-4CD6-B60D-4472D30A922A}"));
    ASSERT_NE(arbeitsgruppe, nullptr);
    EXPECT_TRUE(QString::fromUtf16(arbeitsgruppe->description).startsWith(QStringLiteral("Arbeitsgruppen / Abteilungen")));
}

TEST(RightsCatalog, PredicatesIgnoreCase)
{
    // The last column does not follow from the others: kArbeitszeitAnlegen is a worktime right and
    // not usable without worktimes, while kStempelkarteAnlegen is in both worktime lists and still
    // counts as usable. An empty or unknown key is in no list and counts as usable.
    struct Case {
        QString key;
        bool android, web, worktime, worktimeOnly, visibility, usableWithoutWorktimes;
    } cases[] = {
        {kDruckvorlageAnlegen, false, false, false, false, false, true},
        {kArbeitszeitAnlegen, false, true, true, false, false, false},
        {kStempelkarteAnlegen, false, false, true, true, false, true},
        {kProjektAnlegen, true, true, false, false, false, true},
        {kProjektAnzeigen, false, true, false, false, false, true},
        {kAlleProjekteSehen, false, true, false, false, true, true},
        {kExtraVisibility, false, false, false, false, true, true},
        {QString(), false, false, false, false, false, true},
        {QStringLiteral("kein Schlüssel"), false, false, false, false, false, true},
    };
    for (const Case &c : cases) {
        // Each key runs once as written and once in lower case, with the same expectations.
        for (const QString &key : QStringList{c.key, c.key.toLower()}) {
            EXPECT_EQ(IsRightForAndroid(key), c.android) << str(key);
            EXPECT_EQ(IsRightForWeb(key), c.web) << str(key);
            EXPECT_EQ(KLCatalogIsWorktimeRight(key), c.worktime) << str(key);
            EXPECT_EQ(KLCatalogIsRightAvailableWorktimesOnly(key), c.worktimeOnly) << str(key);
            EXPECT_EQ(IsVisibilityRight(key), c.visibility) << str(key);
            EXPECT_EQ(IsRightUsableWithoutWorktimes(key), c.usableWithoutWorktimes) << str(key);
        }
    }
}

TEST(RightsCatalog, InstallsTheListsOfTheRightsCheck)
{
    // The provider is shared by the whole program, so the earlier one is kept. With an empty
    // provider even a worktime right is answered with false.
    const TKLRightListProvider previous = KLSetRightListProvider({});
    EXPECT_FALSE(IsWorktimeRight(kArbeitszeitAnlegen)) << "no provider yet";
    KLInstallRightListProvider();
    // Asked in lower case, which shows that the installed lists ignore case too.
    EXPECT_TRUE(IsWorktimeRight(kArbeitszeitAnlegen.toLower()));
    EXPECT_FALSE(IsRightAvailableWorktimesOnly(kArbeitszeitAnlegen));
    EXPECT_TRUE(IsRightAvailableWorktimesOnly(kStempelkarteAnlegen));
    EXPECT_FALSE(IsWorktimeRight(kDruckvorlageAnlegen));
    KLInstallRightListProvider(); // again: harmless
    EXPECT_TRUE(IsWorktimeRight(kStempelkarteAnlegen));
    // Restored for the tests that run later. The checks above are EXPECT only; a failing ASSERT
    // would return before this line and leave the provider changed.
    KLSetRightListProvider(previous);
}

TEST(DefaultUsergroupLists, SizesOrderAndMembership)
{
    const QStringList &m = KLDefaultGroupRightsManagement();
    const QStringList &s = KLDefaultGroupRightsStaff();
    const QStringList &a = KLDefaultGroupRightsSysAdmins();
    EXPECT_EQ(m.size(), 235);
    EXPECT_EQ(s.size(), 54);
    EXPECT_EQ(a.size(), 71);
    // These two keys stand twice in the management list, which explains 235 entries but 233
    // distinct ones. Code that walks the list must not take its keys for unique.
    EXPECT_EQ(m.count(QStringLiteral("{D3CD1C8E-1412-4716-867E-55CB1BFF8D07}")), 2);
    EXPECT_EQ(m.count(QStringLiteral("{860D9E51-AB62-4645-9143-F85780FE2761}")), 2);
    EXPECT_EQ(QSet<QString>(m.begin(), m.end()).size(), 233);
    EXPECT_EQ(QSet<QString>(s.begin(), s.end()).size(), 54);
    EXPECT_EQ(QSet<QString>(a.begin(), a.end()).size(), 71);
    // The sets above lose the order, so single positions are checked to pin it.
    EXPECT_EQ(m.first(), kProjektAnlegen);
    EXPECT_EQ(m.last(), QStringLiteral("{AFF517A3-1E53-4B31-89EC-189987FE27FF}"));
    EXPECT_EQ(s.first(), QStringLiteral("{DA884D14-7A3B-4BDA-8B00-7C6476CCD6A4}"));
    EXPECT_EQ(a.at(14), QStringLiteral("{04C6A671-F96E-4401-878A-62181C3A1D22}"));
    // A default group may name only rights the catalogue defines. The lookup also finds
    // conditional rights, so this does not say that a right is written at a given level.
    for (const QStringList *list : {&m, &s, &a})
        for (const QString &key : *list)
            EXPECT_NE(KLFindRightDef(key), nullptr) << str(key) << " is a right of the catalogue";
    const QStringList &excluded = KLDefaultGroupRightsAllExcluded();
    // ASSERT, since both entries are accessed by index below.
    ASSERT_EQ(excluded.size(), 2);
    EXPECT_EQ(QString::fromUtf16(KLFindRightDef(excluded[0])->name), QStringLiteral("Mitarbeiter anonymisieren"));
    EXPECT_EQ(KLFindRightDef(excluded[1])->group, 10);
}
