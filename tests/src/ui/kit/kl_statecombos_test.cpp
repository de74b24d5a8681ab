// The state combo boxes: entries, order, images and item data from the state
// caches and the fixed state lists.
#include "kl_statecombos.h"

#include "kl_iconlists.h"
#include "kl_qstringprint.h"
#include "kl_statecaches.h"
#include "klfuncs_startup.h"

#include <QComboBox>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// The defaulted comparison lets a test check a whole box against one expected list in a single
// step. The expected values are brace-initialised, so the member order text, data, image matters.
struct Entry {
    QString text;
    int data;
    int image;
    bool operator==(const Entry &) const = default;
};

// GoogleTest uses this to print an entry when a comparison fails, for example as Erledigt/6/4. It
// has to stay in the namespace of Entry to be found.
std::ostream &operator<<(std::ostream &os, const Entry &e)
{
    return os << e.text.toStdString() << "/" << e.data << "/" << e.image;
}

// Reads the box back in its display order. toInt gives 0 for a role that was not set, so an
// expected image of -1 means the value was really stored.
std::vector<Entry> entriesOf(const QComboBox &combo)
{
    std::vector<Entry> result;
    for (int i = 0; i < combo.count(); ++i)
        result.push_back({combo.itemText(i), combo.itemData(i).toInt(), combo.itemData(i, KLComboImageRole).toInt()});
    return result;
}

class StateCombos : public ::testing::Test {
protected:
    void SetUp() override { KLFuncsInitialize(); }
    void TearDown() override { KLFuncsFinalize(); }
};

} // namespace

TEST_F(StateCombos, TaskStatesInDisplayOrderActiveOnly)
{
    // The third argument is the display place, which differs from the key order: keys 6, 0 and 105
    // come out in that sequence, where sorting by key would put 0 first. Key 3 at place 2 is
    // inactive and drops out.
    test::addCachedTaskstate(6, QStringLiteral("Erledigt"), 0, true);
    test::addCachedTaskstate(0, QStringLiteral("Nicht begonnen"), 1, true);
    test::addCachedTaskstate(3, QStringLiteral("Zurückgestellt"), 2, false);
    test::addCachedTaskstate(105, QStringLiteral("Beim Kunden"), 3, true, 7);
    QComboBox combo;
    // A leftover entry from before; the expected list has no room for it, so filling must clear
    // the box first.
    combo.addItem(QStringLiteral("alt"));
    KLFillTaskstateCombo(&combo);
    EXPECT_EQ(entriesOf(combo), (std::vector<Entry>{{QStringLiteral("Erledigt"), 6, 4},
                                                    {QStringLiteral("Nicht begonnen"), 0, 96},
                                                    {QStringLiteral("Beim Kunden"), 105, 7}}));
    EXPECT_FALSE(combo.itemIcon(0).isNull());
}

// No state is added here, so the count of 0 also depends on no states being left over from an
// earlier test.
TEST_F(StateCombos, EmptyTaskStateCacheLeavesTheBoxEmpty)
{
    QComboBox combo;
    KLFillTaskstateCombo(&combo);
    EXPECT_EQ(combo.count(), 0);
}

TEST_F(StateCombos, ProjectFilterWithACustomStateAfterTheBuiltIns)
{
    // The two fixed entries 10 and 11 frame the cached states, and the custom state 100 comes
    // before the closing one. The inactive state 5 is left out.
    test::addCachedProjectstate(0, QStringLiteral("Aktiv"), true);
    test::addCachedProjectstate(3, QStringLiteral("Abgeschlossen"), true);
    test::addCachedProjectstate(5, QStringLiteral("Abgerechnet"), false);
    test::addCachedProjectstate(100, QStringLiteral("Beim Kunden"), true);
    QComboBox combo;
    KLProjectStatusFilterReadToCombobox(&combo);
    // Index 2 is Abgeschlossen. The second fill must neither double the entries nor lose this
    // position.
    combo.setCurrentIndex(2);
    KLProjectStatusFilterReadToCombobox(&combo);
    EXPECT_EQ(entriesOf(combo), (std::vector<Entry>{{QStringLiteral("< Alle >"), 10, -1},
                                                    {QStringLiteral("Aktiv"), 0, 8},
                                                    {QStringLiteral("Abgeschlossen"), 3, 3},
                                                    {QStringLiteral("Beim Kunden"), 100, 9},
                                                    {QStringLiteral("Archiviert"), 11, 7}}));
    EXPECT_EQ(combo.currentIndex(), 2) << "the selected position is kept";
    KLProjectStatusFilterReadToCombobox(nullptr);
}

TEST_F(StateCombos, QuoteStatesAndDocumentTypes)
{
    QComboBox quotes;
    KLFillQuoteStateCombo(&quotes);
    EXPECT_EQ(entriesOf(quotes), (std::vector<Entry>{{QStringLiteral("In Bearbeitung"), 4, 2},
                                                     {QStringLiteral("Angeboten"), 0, 48},
                                                     {QStringLiteral("Angenommen"), 1, 11},
                                                     {QStringLiteral("Abgelehnt"), 2, 12},
                                                     {QStringLiteral("Abgeschlossen"), 3, 188}}));
    QComboBox documents;
    // The mask is read bit by bit: 0b1000101 has bits 0, 2 and 6 set, and these bit numbers come
    // back as the item data.
    KLFillDocumentTypeCombo(&documents, 0b1000101);
    EXPECT_EQ(entriesOf(documents), (std::vector<Entry>{{QStringLiteral("Datensafe"), 0, -1},
                                                        {QStringLiteral("Verknüpfung"), 2, -1},
                                                        {QStringLiteral("Notiz"), 6, -1}}));
    EXPECT_TRUE(documents.itemIcon(0).isNull());
}
