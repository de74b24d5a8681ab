// The employee picker's rules: what a search text filters by, the count
// line, "Neu" and the workgroup filter.

#include "userpickerrules.h"

#include "kl_pickerdialogrules.h"

#include <gtest/gtest.h>

using namespace kl;

// The whole text, trimmed of blanks, has to be a number before it counts as a personnel number: "
// 7 " gives 7 and an empty text, while "12a" falls back to the names. In every row at most one of
// the two fields is set, and both empty means no filter.
TEST(UserPickerRules, ANumberSearchesThePersonnelNumberAndAnyOtherTextTheNames)
{
    struct Case {
        const char *search;
        int persnr;
        const char *text;
    };
    const Case cases[] = {
        {"12", 12, ""},       // the employee with personnel number 12 only
        {" 7 ", 7, ""},
        {"12a", 0, "12a"},    // names containing "12a"
        {"12,5", 0, ""},      // decimals: 0, which filters nothing
        {"Mei", 0, "Mei"},
        {"", 0, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLUserPickerSearch(QString::fromUtf8(c.search)),
                  (TKLUserPickerSearch{c.persnr, QString::fromUtf8(c.text)}))
            << c.search;
}

TEST(UserPickerRules, CountsFoundEmployeesAndShowsTheLineAboveZeroOnly)
{
    EXPECT_EQ(KLUserPickerCountText(3), QStringLiteral("Gefundene Mitarbeiter: 3"));
    EXPECT_FALSE(KLUserPickerCountVisible(0));
    EXPECT_TRUE(KLUserPickerCountVisible(1));
}

TEST(UserPickerRules, OffersNewOnlyInTheDesktopProgramWithTheRightWithoutAnonymisationWhenAllowed)
{
    // The name goes in as upper case, so the first row passes only if the rule accepts the program
    // name in that spelling.
    const QString desktop = KLDesktopProgramName().toUpper();
    struct Case {
        bool right;
        QString program;
        bool anonymised, allowNew, visible;
    };
    // The first row meets every condition; each later row breaks exactly one of them, so a failing
    // row names the condition at fault.
    const Case cases[] = {
        {true, desktop, false, true, true},
        {false, desktop, false, true, false},
        {true, QStringLiteral("kldb"), false, true, false},
        {true, desktop, true, true, false},
        {true, desktop, false, false, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLUserPickerNewButtonVisible(c.right, c.program, c.anonymised, c.allowNew), c.visible)
            << c.right << c.program.toStdString() << c.anonymised << c.allowNew;
}

TEST(UserPickerRules, FiltersByWorkgroupOnlyWhileThePanelShows)
{
    struct Case {
        bool singleUser, toolbarVisible;
        TqvKLVisibilityMode mode;
        TKLWorkgroupMode workgroupMode;
        bool visible;
    };
    // Mode and workgroup mode count together: klvmWorkgroup shows the panel with
    // klwmMultiWorkgroup but not with klwmSingleworkgroup. The last two rows repeat the first with
    // one flag changed.
    const Case cases[] = {
        {false, true, klvmAll, klwmOff, true},
        {false, true, klvmWorkgroup, klwmMultiWorkgroup, true},
        {false, true, klvmWorkgroup, klwmSingleworkgroup, false},
        {false, true, klvmOwn, klwmMultiWorkgroup, false},
        {false, true, klvmInChargeOfProject, klwmOff, false},
        {false, false, klvmAll, klwmOff, false},
        {true, true, klvmAll, klwmOff, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLUserPickerWorkgroupPanelVisible(c.singleUser, c.toolbarVisible, c.mode, c.workgroupMode),
                  c.visible)
            << c.singleUser << c.toolbarVisible << int(c.mode) << int(c.workgroupMode);
    const QString vertrieb = QStringLiteral("{6854596C-2562-4AA2-8963-009806F8CA5E}");
    EXPECT_EQ(KLUserPickerWorkgroupFilter(true, vertrieb), vertrieb);
    // A hidden panel must not go on filtering by the workgroup last chosen in it. QString() equals
    // any empty string here, null or not.
    EXPECT_EQ(KLUserPickerWorkgroupFilter(false, vertrieb), QString());
}

TEST(UserPickerRules, KeepsItsWorkgroupFilterInTheDialogSection)
{
    // Section and value name are the keys of the stored filter; under other names a filter stored
    // earlier would not be found again.
    EXPECT_EQ(KLUserPickerSection(), QStringLiteral("dialog_FrmQVKLPickerUser"));
    EXPECT_EQ(KLUserPickerWorkgroupValueName(), QStringLiteral("Filter_Workgroup"));
    EXPECT_EQ(KLUserPickerTexts().title, QStringLiteral("Mitarbeiter wählen"));
}
