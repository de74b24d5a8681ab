// The window-free decisions of the option and object dialogs: save-button
// state and modified mark, opening sizes, centring, the header's end date and
// the dialog keys.
#include "kl_baseformrules.h"

#include "kl_qstringprint.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// The four cases cross the changed flag with a title that does or does not carry the mark already.
// The function can thus be run again on its own result: a marked title gets no second " (*)", and
// an unchanged object has the mark taken off again.
TEST(BaseFormRules, ChangedObjectMarksTitleAndEnablesSaving)
{
    const struct {
        const char *title;
        bool changed;
        TKLObjectFormState expected;
    } cases[] = {
        {"Pausenregel", false, {QStringLiteral("Pausenregel"), false}},
        {"Pausenregel", true, {QStringLiteral("Pausenregel (*)"), true}},
        {"Pausenregel (*)", true, {QStringLiteral("Pausenregel (*)"), true}},
        {"Pausenregel (*)", false, {QStringLiteral("Pausenregel"), false}},
    };
    for (const auto &c : cases) {
        const TKLObjectFormState got = KLObjectFormState(QString::fromUtf8(c.title), c.changed);
        EXPECT_EQ(got.title, c.expected.title) << c.title << " " << c.changed;
        EXPECT_EQ(got.saveEnabled, c.expected.saveEnabled) << c.title << " " << c.changed;
    }
}

// Two separate limits, applied per axis. The design size is held to 1000 x 700, so 1200 x 500
// loses 200 in width and keeps its height. A stored size is not bound by that cap but by the work
// area: 1100 stays, while 1500 x 1200 becomes 1280 x 984.
TEST(BaseFormRules, DesignSizeIsCappedAndStoredSizeClippedToWorkArea)
{
    EXPECT_EQ(KLCapDialogDesignSize(QSize(1200, 500)), QSize(1000, 500));
    EXPECT_EQ(KLCapDialogDesignSize(QSize(450, 900)), QSize(450, 700));
    EXPECT_EQ(KLCapDialogDesignSize(QSize(450, 312)), QSize(450, 312));
    const QRect work(0, 0, 1280, 984);
    EXPECT_EQ(KLClipSizeToWorkArea(QSize(1100, 600), work), QSize(1100, 600)) << "stored size beyond the cap stays";
    EXPECT_EQ(KLClipSizeToWorkArea(QSize(1500, 1200), work), QSize(1280, 984));
}

// The position is the owner's corner plus half the difference of the sizes, which is negative when
// the form is larger than its owner. Rounding down would turn -101 into -51 and give 49 instead of
// 50. The third owner lies left of the origin: -1920 + (1920 - 450) / 2 = -1185.
TEST(BaseFormRules, CentringTruncatesTowardZero)
{
    const struct {
        QRect owner;
        QSize form;
        QPoint expected;
    } cases[] = {
        {QRect(100, 200, 300, 200), QSize(401, 100), QPoint(50, 250)},   // -101 div 2 = -50
        {QRect(100, 200, 300, 200), QSize(201, 101), QPoint(149, 249)},  // 99 div 2 = 49
        {QRect(-1920, 0, 1920, 1040), QSize(450, 312), QPoint(-1185, 364)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLCenteredPosition(c.owner, c.form), c.expected) << c.form.width();
}

TEST(BaseFormRules, HeaderHidesOnlyAfterTheDate)
{
    // Noon, so the value carries a time of day. The end date is a midnight and thus earlier than
    // noon of the same day; the second check holds only when whole days are compared.
    const TDateTime today = TDateTime::fromQDate(QDate(2026, 3, 10)) + 0.5;
    EXPECT_FALSE(KLShowDescriptiveHeader(today, TDateTime::fromQDate(QDate(2026, 3, 9))));
    EXPECT_TRUE(KLShowDescriptiveHeader(today, TDateTime::fromQDate(QDate(2026, 3, 10))));
    EXPECT_TRUE(KLShowDescriptiveHeader(today, TDateTime::fromQDate(QDate(2026, 3, 13))));
}

TEST(BaseFormRules, BaseDialogKeys)
{
    using A = TKLFormKeyAction;
    const auto ctrl = Qt::ControlModifier;
    const auto none = Qt::NoModifier;
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        // Ok and Cancel need the button row as well as the flag of their own button, whereas F1
        // gives Help with all three off.
        bool row, ok, cancel;
        A expected;
    } cases[] = {
        {Qt::Key_F1, none, false, false, false, A::Help},
        {Qt::Key_Return, ctrl, true, true, true, A::Ok},
        {Qt::Key_Enter, ctrl, true, true, true, A::Ok},
        {Qt::Key_Return, none, true, true, true, A::None},
        {Qt::Key_Return, ctrl, false, true, true, A::None},   // non-modal: no button row
        {Qt::Key_Return, ctrl, true, false, true, A::None},
        {Qt::Key_Escape, none, true, true, true, A::Cancel},
        {Qt::Key_Escape, none, false, true, true, A::None},
        {Qt::Key_Escape, none, true, true, false, A::None},
        {Qt::Key_A, ctrl, true, true, true, A::None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLBaseDialogKeyAction(c.key, c.mods, c.row, c.ok, c.cancel), c.expected)
            << c.key << " row " << c.row << " ok " << c.ok << " cancel " << c.cancel;
}

TEST(BaseFormRules, ObjectDialogKeys)
{
    using A = TKLFormKeyAction;
    const auto shift = Qt::ShiftModifier;
    const auto ctrl = Qt::ControlModifier;
    const auto none = Qt::NoModifier;
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        // Shift+Enter prefers SaveAndNew even with Ctrl held; without that flag Shift+Ctrl+Enter
        // falls back to Ok and Shift alone does nothing. Escape gives Cancel with the first two
        // flags off, and keepsEscape turns it into Consume.
        bool saveAndNew, ok, keepsEscape;
        A expected;
    } cases[] = {
        {Qt::Key_F1, none, true, true, false, A::Help},
        {Qt::Key_Return, shift, true, true, false, A::SaveAndNew},
        {Qt::Key_Return, shift | ctrl, true, true, false, A::SaveAndNew},
        {Qt::Key_Return, shift | ctrl, false, true, false, A::Ok},
        {Qt::Key_Return, shift, false, true, false, A::None},
        {Qt::Key_Return, ctrl, true, true, false, A::Ok},
        {Qt::Key_Return, ctrl, false, false, false, A::None},
        {Qt::Key_Return, none, true, true, false, A::None},
        {Qt::Key_Escape, none, false, false, true, A::Consume},
        {Qt::Key_Escape, none, false, false, false, A::Cancel},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLObjectFormKeyAction(c.key, c.mods, c.saveAndNew, c.ok, c.keepsEscape), c.expected)
            << c.key << " mods " << int(c.mods) << " new " << c.saveAndNew << " ok " << c.ok;
}

} // namespace
