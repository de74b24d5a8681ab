// The company-site and department dialogs without their windows: the state
// after a change, the comment as shown and stored, and whether a department
// may be created from the dialog of a new site.
#include "wtorgdialogrules.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kl;

namespace {

// Key behind the entry "< kein >". The rules treat it as a set key when saving, but as no calendar
// for the warning and as no site for the site button.
const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
const QString kCalendar = QStringLiteral("{04F089FA-C233-4A9D-BB35-189061B5512F}");

// A changed site with name, calendar and edit right: it can be saved and gives no warning. Tests
// alter single fields from here, so a different result comes from that field. mainEnabled is not
// set here, so the first case below also relies on its default allowing the save.
TWTOrgDialogInput siteInput()
{
    TWTOrgDialogInput in;
    in.editRight = true;
    in.name = QStringLiteral("Nord");
    in.needsCalendar = true;
    in.calendarKey = kCalendar;
    in.changed = true;
    return in;
}

} // namespace

TEST(WTOrgDialogRules, SaveNeedsTheEditRightANameACalendarKeyAndAChange)
{
    struct Case {
        const char *what;
        std::function<void(TWTOrgDialogInput &)> change;
        bool save;
    };
    // An empty calendar key and the key of "< kein >" are different cases: the first blocks
    // saving, the second does not. In the last row the key is empty too, but with needsCalendar
    // off it no longer counts.
    const Case cases[] = {
        {"all given", [](auto &) {}, true},
        {"an empty name", [](auto &in) { in.name.clear(); }, false},
        {"no calendar key at all", [](auto &in) { in.calendarKey.clear(); }, false},
        {"the entry < kein >", [](auto &in) { in.calendarKey = kNone; }, true},
        {"no edit right", [](auto &in) { in.editRight = false; }, false},
        {"the main panel disabled", [](auto &in) { in.mainEnabled = false; }, false},
        {"nothing changed", [](auto &in) { in.changed = false; }, false},
        {"a department needs no calendar",
         [](auto &in) { in.needsCalendar = false; in.calendarKey.clear(); }, true},
    };
    for (const Case &c : cases) {
        // Each case starts from a fresh input, so a change made by one row cannot reach the next.
        TWTOrgDialogInput in = siteInput();
        c.change(in);
        EXPECT_EQ(WTOrgDialogState(in).saveEnabled, c.save) << c.what;
    }
}

TEST(WTOrgDialogRules, TheCalendarLabelWarnsUnlessASetCalendarIsChosen)
{
    TWTOrgDialogInput in = siteInput();
    EXPECT_FALSE(WTOrgDialogState(in).calendarWarning);
    // The warning is stricter than the save rule: "< kein >" may be saved and still warns.
    in.calendarKey = kNone;
    EXPECT_TRUE(WTOrgDialogState(in).calendarWarning);
    in.calendarKey.clear();
    EXPECT_TRUE(WTOrgDialogState(in).calendarWarning);
    // The key is still empty from the step before, so the flag alone turns the warning off.
    in.needsCalendar = false;
    EXPECT_FALSE(WTOrgDialogState(in).calendarWarning);
}

TEST(WTOrgDialogRules, CaptionMarkCancelTextAndDetailFollowChangeAndRight)
{
    TWTOrgDialogInput in = siteInput();
    TWTOrgDialogState s = WTOrgDialogState(in);
    EXPECT_TRUE(s.modifiedMark);
    EXPECT_TRUE(s.detailEnabled);
    EXPECT_EQ(s.cancelCaption, QStringLiteral("Abbruch"));
    in.changed = false;
    s = WTOrgDialogState(in);
    EXPECT_FALSE(s.modifiedMark);
    EXPECT_EQ(s.cancelCaption, QStringLiteral("Schließen"));
    // The change is set again before the right is taken away, so the mark goes missing because of
    // the right and not for want of a change.
    in.changed = true;
    in.editRight = false;
    s = WTOrgDialogState(in);
    EXPECT_FALSE(s.modifiedMark);
    EXPECT_FALSE(s.detailEnabled);
}

TEST(WTOrgDialogRules, TheSiteButtonNeedsTheSiteViewRightAndASetSite)
{
    // Starts from a default input instead of siteInput(): the button depends on neither name,
    // calendar nor a change.
    TWTOrgDialogInput in;
    in.siteViewRight = true;
    in.siteKey = kCalendar;
    EXPECT_TRUE(WTOrgDialogState(in).openSiteEnabled);
    in.siteKey = kNone;
    EXPECT_FALSE(WTOrgDialogState(in).openSiteEnabled);
    // The site key is put back first, so that only the missing view right can disable the button.
    in.siteKey = kCalendar;
    in.siteViewRight = false;
    EXPECT_FALSE(WTOrgDialogState(in).openSiteEnabled);
}

TEST(WTOrgDialogRules, TheCommentJoinsTheCallersTextAndLosesTrailingBreaks)
{
    // Both texts are joined with a CR LF. A side holding only blanks is dropped together with the
    // break, so "a" and two blanks give plain "a".
    EXPECT_EQ(WTOrgShownComment(QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a\r\nb"));
    EXPECT_EQ(WTOrgShownComment(QStringLiteral("a"), QStringLiteral("  ")), QStringLiteral("a"));
    EXPECT_EQ(WTOrgShownComment(QStringLiteral(" "), QStringLiteral("b")), QStringLiteral("b"));
    // Only the end is trimmed: the blank after "Zeile 2", the breaks and the last blank go, while
    // the line feed between the two lines stays as it is.
    EXPECT_EQ(WTOrgStoredComment(QStringLiteral("Zeile 1\nZeile 2 \r\n\n ")), QStringLiteral("Zeile 1\nZeile 2"));
    EXPECT_EQ(WTOrgStoredComment(QStringLiteral("\r\n")), QString());
}

TEST(WTOrgDialogRules, ANewSiteIsSavedBeforeItsFirstDepartmentOnlyWhileItsSaveIsEnabled)
{
    // An existing site proceeds whatever its save state. For a new site saveEnabled is decisive:
    // if true, the site is saved, stored or not. Only when it is false does stored matter,
    // choosing between Proceed and Refuse.
    const struct {
        bool newSite, stored, saveEnabled;
        TWTNewDepartmentStep step;
    } cases[] = {
        {false, true, false, TWTNewDepartmentStep::Proceed},
        {false, true, true, TWTNewDepartmentStep::Proceed},
        {true, false, true, TWTNewDepartmentStep::SaveSite},
        {true, true, true, TWTNewDepartmentStep::SaveSite},    // changed again since: saved again
        {true, true, false, TWTNewDepartmentStep::Proceed},    // stored and unchanged
        {true, false, false, TWTNewDepartmentStep::Refuse},    // nameless or without calendar
    };
    for (const auto &c : cases)
        EXPECT_EQ(WTNewDepartmentStep(c.newSite, c.stored, c.saveEnabled), c.step)
            << c.newSite << c.stored << c.saveEnabled;
}

TEST(WTOrgDialogRules, TheRefusalNamesTheSitesMissingField)
{
    EXPECT_EQ(WTCompanysiteMissingField(QString(), kCalendar), QStringLiteral("Standortbezeichnung"));
    EXPECT_EQ(WTCompanysiteMissingField(QStringLiteral("Nord"), QString()), QStringLiteral("Feiertagskalender"));
    // "< kein >" counts as a given calendar, in line with the save rule, so no field is missing
    // and the result is empty.
    EXPECT_EQ(WTCompanysiteMissingField(QStringLiteral("Nord"), kNone), QString());
    EXPECT_TRUE(WTNewDepartmentRefusal(QStringLiteral("Standortbezeichnung"))
                    .contains(QStringLiteral("\"Standortbezeichnung\"")));
}

TEST(WTOrgDialogRules, EachKindHasItsOwnDuplicateNameText)
{
    // nameExistsText is a template whose placeholder takes the name, so the caller has to apply
    // arg() before showing it.
    EXPECT_EQ(WTOrgDialogKind(TWTOrgKind::Companysite).nameExistsText.arg(QStringLiteral("Nord")),
              QStringLiteral("Ein Standort mit dem Namen \"Nord\" existiert bereits."));
    EXPECT_EQ(WTOrgDialogKind(TWTOrgKind::Department).nameExistsText.arg(QStringLiteral("Lager")),
              QStringLiteral("Eine Abteilung mit dem Namen \"Lager\" existiert bereits."));
    EXPECT_EQ(kWTOrgNameExistsCaption, QStringLiteral("Name bereits vorhanden"));
}
