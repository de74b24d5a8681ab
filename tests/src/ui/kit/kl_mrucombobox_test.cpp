// The most-recently-used combo box: its list rules as tables, and the combo
// box on a per-user settings store.

#include "kl_mrucombobox.h"

#include "kl_modalinput.h"
#include "kl_qstringprint.h"
#include "kl_testsupport.h"
#include "kl_widgettest.h"
#include "kluserparams.h"
#include "qvmeminifile.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace kl;

namespace {

QStringList split(const char *texts) { return QString::fromUtf8(texts).split(u',', Qt::SkipEmptyParts); }

QStringList items(const QComboBox &combo) { return test::comboTexts(&combo); }

// The section's values under the keys "1".."n", in key order.
QStringList stored(const TqvMemIniFile &store, const QString &section)
{
    QStringList values;
    for (int key = 1;; ++key) {
        const QString value =
            store.ReadUserParam(section, QString::number(key), TVariant(QString())).toString();
        if (value.isEmpty())
            return values;
        values << value;
    }
}

void pressEnter(TqvKLMRUComboBox &combo)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(combo.lineEdit(), &press);
}

} // namespace

// ---- the rules

TEST(MRURules, PutFirst)
{
    const struct {
        const char *what;
        const char *list;
        const char *text;
        int max;
        bool changed;
        const char *result;
    } cases[] = {
        {"a new text goes first and the last falls off", "A,B,C", "D", 3, true, "D,A,B"},
        {"a text listed in another case adds nothing", "A,B,C", "b", 3, false, "A,B,C"},
        {"room left: nothing falls off", "A", "B", 3, true, "B,A"},
        {"an empty list takes the text", "", "X", 2, true, "X"},
    };
    for (const auto &c : cases) {
        QStringList list = split(c.list);
        EXPECT_EQ(KLMRUPutFirst(list, QString::fromUtf8(c.text), c.max), c.changed) << c.what;
        EXPECT_EQ(list, split(c.result)) << c.what;
    }
}

TEST(MRURules, StateSectionsAndCounts)
{
    const struct {
        const char *section;
        int state;
        const char *result;
    } sections[] = {{"MRUTaskStateComment", 6, "MRUTaskStateComment_6"},
                    {"MRUTaskStateComment_6", 5, "MRUTaskStateComment_5"},
                    {"A_B_C", 2, "A_2"}};
    for (const auto &s : sections)
        EXPECT_EQ(KLMRUStateSection(QString::fromUtf8(s.section), s.state), QString::fromUtf8(s.result)) << s.section;
    EXPECT_EQ(KLMRUMaxItemCount(0, 20), 20);
    EXPECT_EQ(KLMRUMaxItemCount(3, 20), 3);
    EXPECT_EQ(KLMRUShownItems({QStringLiteral("a"), QStringLiteral("  "), QString(), QStringLiteral("b")}),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(MRURules, PresetsOfTheFormsSections)
{
    EXPECT_EQ(KLMRUDefaultItemStrings(QStringLiteral("MRUTitles")),
              (QStringList{QStringLiteral("Dr."), QStringLiteral("Prof."), QStringLiteral("Prof. Dr.")}));
    EXPECT_EQ(KLMRUDefaultItemStrings(QStringLiteral("MRUCountries")).size(), 13);
    EXPECT_EQ(KLMRUDefaultItemStrings(QStringLiteral("MRUSalutations")).last(), QString());
    EXPECT_EQ(KLMRUDefaultItemStrings(QStringLiteral("MRUEmail")), QStringList());
}

TEST(MRURules, ReadListDropsDuplicatesAndFallsBackToPresets)
{
    TqvMemIniFile store(QStringLiteral("[L]\n1=a\n2=A\n3=b\n4=c\n"));
    const QStringList presets{QStringLiteral("p")};
    // The first three keys, the second "A" dropped.
    EXPECT_EQ(KLMRUReadList(&store, QStringLiteral("L"), 3, presets), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(KLMRUReadList(&store, QStringLiteral("Leer"), 2, presets), presets);
    EXPECT_EQ(KLMRUReadList(nullptr, QStringLiteral("L"), 2, presets), presets);
}

// ---- the combo box

class MRUComboBox : public ::testing::Test {
protected:
    TqvMemIniFile store;
    ScopedKLUserParams scoped{&store};
    TqvKLMRUComboBox combo;
};

TEST_F(MRUComboBox, NewTextGoesFirstAndTheOldestFallsOff)
{
    store.WriteSectionValuesListUserParam(QStringLiteral("MRUTest"),
                                          {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 10);
    combo.SetSection(QStringLiteral("MRUTest"));
    combo.SetMaxItemCount(3);
    ASSERT_TRUE(combo.Open());
    EXPECT_EQ(items(combo), split("A,B,C"));

    combo.setEditText(QStringLiteral("D"));
    pressEnter(combo);
    EXPECT_EQ(items(combo), split("D,A,B"));
    EXPECT_EQ(stored(store, QStringLiteral("MRUTest")), split("D,A,B"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("D"));

    combo.setEditText(QStringLiteral("b"));
    pressEnter(combo);
    EXPECT_EQ(items(combo), split("D,A,B"));
    EXPECT_EQ(stored(store, QStringLiteral("MRUTest")), split("D,A,B"));
}

TEST_F(MRUComboBox, LeavingStoresLikeEnter)
{
    combo.SetSection(QStringLiteral("MRUEmail"));
    combo.Open();
    combo.setEditText(QStringLiteral("info@example.com"));
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&combo, &leave);
    EXPECT_EQ(stored(store, QStringLiteral("MRUEmail")), QStringList{QStringLiteral("info@example.com")});
    EXPECT_EQ(items(combo), QStringList{QStringLiteral("info@example.com")});
}

TEST_F(MRUComboBox, WithoutHandlingEnterStoresNothing)
{
    combo.SetSection(QStringLiteral("MRUEmail"));
    combo.SetHandleKLUserparams(false);
    combo.setEditText(QStringLiteral("x"));
    pressEnter(combo);
    EXPECT_EQ(stored(store, QStringLiteral("MRUEmail")), QStringList());
}

TEST_F(MRUComboBox, PresetsUntilTheFirstOwnEntry)
{
    combo.SetSection(QStringLiteral("MRUTitles"));
    combo.SetMaxItemCount(20);
    combo.Open();
    EXPECT_EQ(items(combo), split("Dr.,Prof.,Prof. Dr."));
    combo.resize(200, combo.sizeHint().height());
    test::saveScreenshot(combo, QStringLiteral("mrucombobox_titles"));

    combo.setEditText(QStringLiteral("Dipl.-Ing."));
    pressEnter(combo);
    // The section now holds the user's own entry only: a new combo on it shows no presets.
    TqvKLMRUComboBox other;
    other.SetSection(QStringLiteral("MRUTitles"));
    other.Open();
    EXPECT_EQ(items(other), QStringList{QStringLiteral("Dipl.-Ing.")});
}

TEST_F(MRUComboBox, BlankEntriesAreNotShown)
{
    store.WriteSectionValuesListUserParam(QStringLiteral("MRUTest"), {QStringLiteral("a"), QStringLiteral(" "), QStringLiteral("b")}, 10);
    combo.SetSection(QStringLiteral("MRUTest"));
    combo.Open();
    EXPECT_EQ(items(combo), split("a,b"));
}

TEST_F(MRUComboBox, SetItemStringsRewritesTheSection)
{
    combo.SetSection(QStringLiteral("MRUTest"));
    combo.SetMaxItemCount(2);
    combo.SetItemStrings(QStringLiteral("x\r\ny\r\nz\r\n"));
    EXPECT_EQ(stored(store, QStringLiteral("MRUTest")), split("x,y"));
    EXPECT_EQ(items(combo), split("x,y,z"));
}

TEST(MRUComboBoxNoStore, ReportsTheMissingStoreAndStaysEmpty)
{
    const ScopedKLUserParams none(nullptr);
    auto notifier = std::make_shared<test::RecordingNotifier>();
    const ScopedNotifier scoped(notifier);
    TqvKLMRUComboBox combo;
    combo.SetSection(QStringLiteral("MRUTitles"));
    EXPECT_FALSE(combo.Open());
    EXPECT_EQ(combo.count(), 0);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.at(0).text, QStringLiteral("ERROR: Userparams are empty"));
}
