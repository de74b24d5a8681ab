// The client picker's rules without a dialog: what a typed search filters by,
// the visibility in the single-workgroup mode, and when "Neu" shows.

#include "clientpickerrules.h"
#include "kl_pickerdialogrules.h"

#include "kl_qstringprint.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// KLClientPickerSearchOf trims first, then puts the text into the first member if it is a number
// and otherwise into the second: " 12,5 " arrives as "12,5" in the first, while "4711a" is no
// number because of its last letter and lands in the second. Blanks alone leave both empty.
TEST(ClientPickerRules, ANumberIsTheClientNumberOrReferenceAnyOtherTextTheSearch)
{
    const struct {
        QString typed;
        TKLClientPickerSearch search;
    } cases[] = {
        {QStringLiteral("4711"), {QStringLiteral("4711"), QString()}},
        {QStringLiteral(" 12,5 "), {QStringLiteral("12,5"), QString()}},
        {QStringLiteral("Bau"), {QString(), QStringLiteral("Bau")}},
        {QStringLiteral("4711a"), {QString(), QStringLiteral("4711a")}},
        {QStringLiteral("  "), {}},
    };
    // All rows share this one assertion, so the typed text in the message is what tells which row
    // failed.
    for (const auto &c : cases)
        EXPECT_EQ(KLClientPickerSearchOf(c.typed), c.search) << c.typed.toStdString();
}

TEST(ClientPickerRules, VisibilityAndTheNewButton)
{
    // Only the single-workgroup mode with a false third argument narrows klvmAll to klvmWorkgroup;
    // a true one keeps klvmAll.
    EXPECT_EQ(KLClientPickerVisibility(klvmAll, klwmSingleworkgroup, false), klvmWorkgroup);
    EXPECT_EQ(KLClientPickerVisibility(klvmAll, klwmSingleworkgroup, true), klvmAll);
    EXPECT_EQ(KLClientPickerVisibility(klvmOwn, klwmMultiWorkgroup, false), klvmOwn);
    const QString desktop = KLDesktopProgramName();
    // Each refusal below changes one of these three arguments, so it shows that each condition
    // alone hides the button.
    EXPECT_TRUE(KLClientPickerNewVisible(true, desktop, {}));
    EXPECT_FALSE(KLClientPickerNewVisible(true, desktop, {docHideButtonNew})) << "hidden even with the right";
    EXPECT_FALSE(KLClientPickerNewVisible(false, desktop, {}));
    EXPECT_FALSE(KLClientPickerNewVisible(true, QStringLiteral("kl-cardreader"), {}));
    EXPECT_EQ(KLClientPickerCountText(3), QStringLiteral("Gefundene Kunden: 3"));
}

TEST(ClientPickerRules, TheDialogsFixedTexts)
{
    const TKLPickerDialogTexts t = KLPickerDialogTexts(klpdClient);
    EXPECT_EQ(t.title, QStringLiteral("Kunde wählen"));
    EXPECT_EQ(t.text, QStringLiteral("Bitte wählen Sie einen Kunden aus."));
    EXPECT_EQ(t.searchLabel, QStringLiteral("&Kundenname / Nr. / Ref. Nr."));
    EXPECT_EQ(t.searchEmptyText, QStringLiteral("Suchen"));
    EXPECT_EQ(t.newCaption, QStringLiteral("&Neu"));
    EXPECT_EQ(t.newHint, QStringLiteral("Neuen Kunden anlegen"));
    // Two functions build this text, and they must agree for clients.
    EXPECT_EQ(KLPickerDialogCountText(klpdClient, 2), KLClientPickerCountText(2));
    EXPECT_EQ(KLPickerDialogSection(klpdClient), QStringLiteral("dialog_FrmQVKLPickerClient"));
}

} // namespace
} // namespace kl::test
