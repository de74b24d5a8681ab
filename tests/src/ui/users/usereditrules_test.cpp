// The employee dialog's control states, the mapping of the controls onto the
// record and the mode combos, without widgets or database.
#include "usereditrules.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kl;

namespace {

// Checks the dialog's rules as plain functions: values go in, and control states, record fields,
// combo entries, split names or a colour number come out. For the control states, adminSession()
// and otherUser() give a common starting point, an administrator with the listed rights looking at
// another saved user. A case changes a few fields of it and checks only the controls that should
// react. The mapping test calls the same function three times on one record, so the order of its
// steps matters.
TUserEditSession adminSession()
{
    TUserEditSession s;
    s.currentUserNr = QStringLiteral("{A689D2EC-0CAE-4FA9-8975-FF5AE16184F3}");
    s.currentLoginName = QStringLiteral("KLADMIN");
    s.sessionAdmin = true;
    s.projecttime = true;
    s.rightView = s.rightEdit = s.rightNew = s.rightPrices = s.rightAssignWorkgroups = true;
    return s;
}

// A stored record of somebody else: it has a key, and isOwnRecord, isNew and modified are left at
// their defaults. Cases on an own, new or changed record set these themselves.
TUserEditState otherUser()
{
    TUserEditState st;
    st.hasKey = true;
    st.shownLoginname = QStringLiteral("MEIER");
    st.accessmode = 0;
    return st;
}

TEST(UserEditRules, TheControlStatesFollowSessionRightsAndTheEditedUser)
{
    // The setup changes the two structures in place, and holds looks at the result. A holds
    // function joins its conditions with &&, so a failure names the case but not the single
    // control.
    struct Case {
        const char *name;
        std::function<void(TUserEditSession &, TUserEditState &)> setup;
        std::function<bool(const TUserEditControls &)> holds;
    };
    const Case cases[] = {
        {"admin on another user: login name, admin box and modes enabled", [](auto &, auto &) {},
         [](const TUserEditControls &c) {
             return c.loginnameEnabled && c.adminEnabled && c.loginmodeEnabled && c.accessmodeEnabled && !c.readOnly
                    && !c.passwordEnabled;
         }},
        {"own record: no admin box, password enabled, login name fixed",
         [](auto &s, auto &st) {
             // An own record takes two settings here: the flag, and the shown login name matching
             // the one signed in.
             st.isOwnRecord = true;
             st.shownLoginname = s.currentLoginName;
         },
         [](const TUserEditControls &c) { return !c.adminEnabled && c.passwordEnabled && !c.loginnameEnabled; }},
        {"own record with login mode 1: the login mode stays fixed",
         [](auto &, auto &st) {
             st.isOwnRecord = true;
             // The stored login mode is a different field from the loginmode shown in the form;
             // this case sets the stored one, while the case that hides the login panel sets the
             // other.
             st.storedLoginmode = 1;
         },
         [](const TUserEditControls &c) { return !c.loginmodeEnabled; }},
        {"without the edit right: read-only and no save",
         [](auto &s, auto &st) {
             s.rightEdit = false;
             // Marked as changed on purpose: an unchanged record has no save anyway, so the
             // disabled OK button would not prove anything about the right.
             st.modified = true;
         },
         [](const TUserEditControls &c) { return c.readOnly && !c.okEnabled && !c.resetEnabled; }},
        {"a new user may be saved without the edit right",
         [](auto &s, auto &st) {
             s.rightEdit = false;
             st.isNew = true;
             // A new user has no stored row behind it, so reset stays off although the record is
             // modified.
             st.hasKey = false;
             st.modified = true;
         },
         [](const TUserEditControls &c) { return c.okEnabled && c.passwordEnabled && !c.resetEnabled; }},
        {"login mode 1 hides the login panel", [](auto &, auto &st) { st.loginmode = 1; },
         [](const TUserEditControls &c) { return !c.loginPanelVisible; }},
        {"work-time module hides the working hours", [](auto &s, auto &) { s.worktime = true; },
         [](const TUserEditControls &c) { return !c.hoursGroupVisible; }},
        {"no price right: prices hidden unless admin is ticked",
         [](auto &s, auto &) { s.rightPrices = false; },
         [](const TUserEditControls &c) { return !c.priceInternalVisible && !c.priceExternalVisible; }},
        {"no price right, admin ticked: prices shown, security level fixed",
         [](auto &s, auto &st) {
             // adminChecked is the box of the edited user, not the session's own administrator
             // flag. The same missing right hides the prices in the case before.
             s.rightPrices = false;
             st.adminChecked = true;
         },
         [](const TUserEditControls &c) { return c.priceInternalVisible && !c.securitylevelEnabled; }},
        {"work-time only user: no billing, no price group", [](auto &s, auto &st) {
             // Price tables are switched on so that the hidden price group can be put down to
             // accessmode 2.
             s.pricetables = true;
             st.accessmode = 2;
         },
         [](const TUserEditControls &c) { return !c.billingGroupVisible && !c.pricegroupVisible; }},
        {"single workgroup: label \"Arbeitsgruppe\"", [](auto &s, auto &) { s.workgroupMode = 2; },
         [](const TUserEditControls &c) { return c.workgroupVisible && c.workgroupLabel == QStringLiteral("Arbeitsgruppe"); }},
        {"KLADMIN's record: no active box", [](auto &, auto &st) { st.shownLoginname = QStringLiteral("kladmin"); },
         [](const TUserEditControls &c) { return !c.activeVisible && !c.loginnameEnabled; }},
        {"a running entry shows the delete button", [](auto &, auto &st) { st.hasActiveTimestamp = true; },
         [](const TUserEditControls &c) { return c.deleteTimestampVisible; }},
        {"nobody signed in, no other login user: admin box enabled",
         [](auto &s, auto &st) {
             // The state with no login user at all: no session user, no administrator, and a count
             // of other login users of 0. The form must stay editable so that a first
             // administrator can be set up.
             s.currentUserNr.clear();
             s.sessionAdmin = false;
             st.otherLoginUsers = 0;
         },
         [](const TUserEditControls &c) { return c.adminEnabled && !c.readOnly; }},
        {"unchanged: \"Schließen\", no save; changed: \"Abbruch\" and the mark",
         [](auto &, auto &) {},
         [](const TUserEditControls &c) {
             return c.cancelCaption == QStringLiteral("Schließen") && !c.okEnabled
                    && c.caption == QStringLiteral("Mitarbeiterdaten");
         }},
        {"changed", [](auto &, auto &st) { st.modified = true; },
         [](const TUserEditControls &c) {
             return c.cancelCaption == QStringLiteral("Abbruch") && c.okEnabled
                    && c.caption == QStringLiteral("Mitarbeiterdaten (*)");
         }},
        {"empty names and hours are highlighted",
         [](auto &s, auto &st) {
             // The workgroup warning is checked with a workgroup mode set. The first name is not
             // marked empty, so it shows that only the affected fields are highlighted.
             s.workgroupMode = 1;
             st.lastnameEmpty = true;
             st.hoursday = 0;
             st.workgroupEmpty = true;
         },
         [](const TUserEditControls &c) {
             return c.warnLastname && c.warnHoursday && c.warnWorkgroup && !c.warnFirstname;
         }},
    };
    for (const Case &c : cases) {
        // Fresh copies for each case, so the changes of one setup do not reach the next and the
        // order of the cases does not matter.
        TUserEditSession s = adminSession();
        TUserEditState st = otherUser();
        c.setup(s, st);
        EXPECT_TRUE(c.holds(UserEditControlStates(s, st))) << c.name;
    }
}

TEST(UserEditRules, TheControlsMapOntoTheRecordTrimmedParsedAndClamped)
{
    TUserEditInput in;
    in.loginname = QStringLiteral(" meier ");
    in.firstname = QStringLiteral(" Max ");
    in.lastname = QStringLiteral("Meier ");
    in.persnr = QStringLiteral("007");
    // The text shown when there is no card must not end up in the record; it is stored as an empty
    // card number.
    in.cardnumber = UserEditNoCardText();
    // Values below the range are raised to the lowest one allowed: login mode -1 becomes 0, access
    // mode -5 becomes -1, and security level -1 becomes 0.
    in.loginmode = -1;
    in.accessmode = -5;
    in.securitylevel = -1;
    // Fractions are cut off, not rounded: 4.9 days become 4 and a billing unit of 15.7 becomes 15.
    in.daysweek = 4.9;
    in.billingunit = 15.7;
    in.priceExternal = 85.5;
    in.password1 = QStringLiteral("********");
    in.password2 = in.password1;
    TKLUserData r;
    r.user_nr = QStringLiteral("{00000007-0000-4000-8000-000000000000}");
    r.password = QStringLiteral("old");
    // Passed by reference and kept between the calls. As both entries equal this text, the
    // password counts as untouched and "old" stays in the record.
    QString current = QStringLiteral("********");
    UserEditControlsToRecord(in, r, current);
    EXPECT_EQ(r.loginname, QStringLiteral("MEIER"));
    EXPECT_EQ(r.firstname, QStringLiteral("Max"));
    EXPECT_EQ(r.lastname, QStringLiteral("Meier"));
    EXPECT_EQ(r.persnr, 7);
    EXPECT_EQ(r.cardnumber, QString());
    EXPECT_EQ(r.loginmode, 0);
    EXPECT_EQ(r.accessmode, -1);
    EXPECT_EQ(r.securitylevel, 0);
    EXPECT_EQ(r.daysweek, 4);
    EXPECT_EQ(r.billingunit, 15);
    // The price is held as an integer with four decimal places: 85.5 * 10000 = 855000.
    EXPECT_EQ(r.priceperbillingunit.value, 855000);
    // The input names no price group, and the record then holds this fixed key instead of an empty
    // string.
    EXPECT_EQ(r.pricegroup_nr, QStringLiteral("{11111111-1111-1111-1111-111111111111}"));
    EXPECT_EQ(r.password, QStringLiteral("old"));

    // A new password typed twice is stored as its hash only; an administrator gets level 5.
    in.password1 = in.password2 = QStringLiteral("geheim99");
    in.isadmin = true;
    // Text that is not a number gives 0, whereas "007" above gave 7.
    in.persnr = QStringLiteral("x1");
    UserEditControlsToRecord(in, r, current);
    EXPECT_NE(r.password, QStringLiteral("geheim99"));
    EXPECT_FALSE(r.password.isEmpty());
    // The comparison text moves on to the new password, so another call with the same entries
    // would find nothing to change.
    EXPECT_EQ(current, QStringLiteral("geheim99"));
    // The input still asks for -1; the administrator flag overrides it.
    EXPECT_EQ(r.securitylevel, 5);
    EXPECT_EQ(r.persnr, 0);
    // Two different entries leave the stored password alone.
    const QString stored = r.password;
    in.password2 = QStringLiteral("anders99");
    in.password1 = QStringLiteral("geheim11");
    UserEditControlsToRecord(in, r, current);
    EXPECT_EQ(r.password, stored);
}

TEST(UserEditRules, TheModeCombosListTheirEntriesAsTheModulesAllow)
{
    QList<int> order;
    for (const auto &e : UserEditLoginmodeEntries())
        order << e.first;
    // The display order differs from the stored values: entry 0 stands for mode 4. A combo index
    // must therefore be translated through this list and never stored directly.
    EXPECT_EQ(order, (QList<int>{4, 0, 3, 1, 2}));
    EXPECT_EQ(UserEditLoginmodeEntries().first().second, QStringLiteral("Desktop und Web"));

    TUserEditSession s;
    s.projecttime = true;
    s.worktime = true;
    const auto both = UserEditAccessmodeEntries(s);
    ASSERT_EQ(both.size(), 4);
    EXPECT_EQ(both[0].second, QStringLiteral("Kein"));
    EXPECT_EQ(both[1].second, QStringLiteral("Projekt- und Arbeitszeit"));
    EXPECT_EQ(both[2].second, QStringLiteral("Nur Projektzeit"));
    EXPECT_EQ(both[3].second, QStringLiteral("Nur Arbeitszeit"));
    // With project time alone, the combined and the work-time entries drop out and the label
    // shortens to "Projektzeit", while its value is 1.
    s.worktime = false;
    const auto project = UserEditAccessmodeEntries(s);
    ASSERT_EQ(project.size(), 2);
    EXPECT_EQ(project[1].first, 1);
    EXPECT_EQ(project[1].second, QStringLiteral("Projektzeit"));
}

TEST(UserEditRules, TheOwnerNameSplitsAtTheFirstBlank)
{
    // A name without a blank fills neither part. In the last case the outer blanks are dropped,
    // the split falls after "Eva", and the second blank is not carried into "Engel".
    const struct {
        QString name, first, last;
    } cases[] = {
        {QStringLiteral("Hans Peter Müller"), QStringLiteral("Hans"), QStringLiteral("Peter Müller")},
        {QStringLiteral("Administrator"), QString(), QString()},
        {QStringLiteral(" Eva  Engel "), QStringLiteral("Eva"), QStringLiteral("Engel")},
    };
    for (const auto &c : cases) {
        QString first, last;
        UserEditSplitOwnerName(c.name, first, last);
        EXPECT_EQ(first, c.first) << c.name.toStdString();
        EXPECT_EQ(last, c.last) << c.name.toStdString();
    }
}

TEST(UserEditRules, ThePasswordColourIsRedForABrokenRuleAndGreenWhileFocused)
{
    TUserEditSession s;
    // With a minimum of 6, "abc" breaks the rule and gives 1, while "abc123" has just enough
    // characters and gives 2.
    s.passwordComplexity = 1;
    s.passwordMinimumLength = 6;
    EXPECT_EQ(UserEditPasswordColour(s, QStringLiteral("abc"), QString(), true, true), 1);
    EXPECT_EQ(UserEditPasswordColour(s, QStringLiteral("abc123"), QString(), true, true), 2);
    // The same valid password as above, but without the focus: the result drops from 2 to the
    // neutral 0.
    EXPECT_EQ(UserEditPasswordColour(s, QStringLiteral("abc123"), QString(), true, false), 0);
    EXPECT_EQ(UserEditPasswordColour(s, QStringLiteral("********"), QString(), true, true), 0);
    // "abc" is too short, yet it equals the comparison text in the third argument, so it is not
    // judged; the row of stars is neutral as well.
    EXPECT_EQ(UserEditPasswordColour(s, QStringLiteral("abc"), QStringLiteral("abc"), true, true), 0);
}

} // namespace
