// The input dialog on the recent-entries combo driven as a user would.
#include "kl_mruinputdialogs.h"

#include "kl_modalinput.h"
#include "kl_mrucombobox.h"
#include "kl_widgettest.h"
#include "kluserparams.h"
#include "qvmeminifile.h"

#include <QComboBox>

#include <gtest/gtest.h>

using namespace kl;
using kl::test::child;
using kl::test::click;
using kl::test::comboTexts;
using kl::test::whenShown;

class MRUInputDialogs : public ::testing::Test {
protected:
    TqvMemIniFile store;
    ScopedKLUserParams scoped{&store};
};

TEST_F(MRUInputDialogs, TextDialogOffersTheListAndSavesTheEntryFirst)
{
    store.WriteSectionValuesListUserParam(QStringLiteral("MRUTitles"), {QStringLiteral("Dr.")}, 20);
    QString text = QStringLiteral("Prof.");
    whenShown([](QWidget *d) {
        auto *combo = child<TqvKLMRUComboBox>(d, "EditText");
        EXPECT_EQ(combo->maxVisibleItems(), 20);
        EXPECT_EQ(comboTexts(combo), QStringList{QStringLiteral("Dr.")});
        EXPECT_EQ(combo->currentText(), QStringLiteral("Prof."));
        kl::test::saveScreenshot(*d, QStringLiteral("input_mrutext_dialog"));
        combo->setEditText(QStringLiteral("Dipl.-Ing."));
        click(d, "btnOk");
    });
    EXPECT_TRUE(desktop::InputMRUTextDialog(nullptr, QStringLiteral("Titel"), QStringLiteral("Titel:"), text,
                                            QStringLiteral("MRUTitles")));
    EXPECT_EQ(text, QStringLiteral("Dipl.-Ing."));
    QStringList stored;
    store.ReadSectionValuesListUserParam(QStringLiteral("MRUTitles"), stored, true, 20);
    EXPECT_EQ(stored, (QStringList{QStringLiteral("Dipl.-Ing."), QStringLiteral("Dr.")}));

    // Cancel keeps the caller's text and stores nothing.
    whenShown([](QWidget *d) {
        child<TqvKLMRUComboBox>(d, "EditText")->setEditText(QStringLiteral("Nein"));
        click(d, "btnCancel");
    });
    EXPECT_FALSE(desktop::InputMRUTextDialog(nullptr, QStringLiteral("Titel"), QStringLiteral("Titel:"), text,
                                             QStringLiteral("MRUTitles")));
    EXPECT_EQ(text, QStringLiteral("Dipl.-Ing."));
}
