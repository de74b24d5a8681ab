// The picker-dialog slots: an empty slot answers false and leaves the keys as
// they were; a filled one gets the arguments and hands its choice back; the
// recording fake restores the slots it replaced.
#include "kl_pickerregistry.h"

#include "kl_fakepickerdialogs.h"

#include <gtest/gtest.h>

using namespace kl;

TEST(PickerRegistry, AnEmptySlotAnswersLikeACancelledDialog)
{
    KLPickerDialogs() = TKLPickerDialogs{};
    TKLProjectPickerArgs args;
    args.project_nr = QStringLiteral("{11111111-1111-4111-8111-111111111111}");
    EXPECT_FALSE(ShowProjectPicker(args));
    EXPECT_EQ(args.project_nr, QStringLiteral("{11111111-1111-4111-8111-111111111111}"));
    TKLInvoicePickerArgs invoice;
    EXPECT_FALSE(ShowInvoicePicker(invoice));
}

TEST(PickerRegistry, TheFakeRecordsTheCallAndHandsItsChoiceBack)
{
    const QString chosen = QStringLiteral("{22222222-2222-4222-8222-222222222222}");
    {
        test::FakePickerDialogs fakes;
        fakes.user.answer = true;
        fakes.user.choose = [&](TKLUserPickerArgs &a) { a.user_nr = chosen; };
        TKLUserPickerArgs args;
        args.searchText = QStringLiteral("Anna");
        args.title = QStringLiteral("Filter auf Mitarbeiter");
        ASSERT_TRUE(ShowUserPicker(args));
        EXPECT_EQ(args.user_nr, chosen);
        ASSERT_EQ(fakes.user.calls.size(), 1);
        EXPECT_EQ(fakes.user.calls.at(0).searchText, QStringLiteral("Anna"));
        EXPECT_TRUE(fakes.user.calls.at(0).user_nr.isEmpty());
        TKLClientPickerArgs client;
        EXPECT_FALSE(ShowClientPicker(client));
        EXPECT_EQ(fakes.client.calls.size(), 1);
    }
    TKLUserPickerArgs after;
    EXPECT_FALSE(ShowUserPicker(after));
}
