// The overtime and break rules' saves on every test server, as the dialogs
// leave their objects: a name another live rule has is refused, the first
// save of a rule without creator, a changed shortcut, a changed name, a
// changed cut-off period alone, the longest name and shortcut together, and a
// new rule.
#include "wtruledialog_dbfixture.h"

#include <functional>

namespace kl::test {

namespace {

using WTRuleSaveDb = WTRuleDialogDb;

// A rule of the kind read as a dialog opens it, with its name and shortcut to
// change as the dialog's edits do.
struct WTRuleUnderEdit {
    std::unique_ptr<TKLObject> object;
    std::function<void(const QString &name, const QString &shortcut)> set;
    std::function<QString()> name;
};

WTRuleUnderEdit wtRuleUnderEdit(TWTRuleKind kind, TKLADConnection *adc)
{
    WTRuleUnderEdit r;
    if (kind == TWTRuleKind::Overtime) {
        auto *o = new TWTObjectOvertimeruleDB(adc);
        r.object.reset(o);
        r.set = [o](const QString &name, const QString &shortcut) {
            o->fields.rulename = name;
            o->fields.ruleshortcut = shortcut;
        };
        r.name = [o] { return o->fields.rulename; };
    } else {
        auto *b = new TWTObjectBreaktimeruleDB(adc);
        r.object.reset(b);
        r.set = [b](const QString &name, const QString &shortcut) {
            b->fields.breakrulename = name;
            b->fields.breakruleshortcut = shortcut;
        };
        r.name = [b] { return b->fields.breakrulename; };
    }
    return r;
}

TEST_F(WTRuleSaveDb, EachChangeOfARuleIsSavedAsTheDialogLeavesIt)
{
    for (const Kind &k : kKinds) {
        SCOPED_TRACE(k.name);
        WTRuleUnderEdit rule = wtRuleUnderEdit(k.kind, main);
        ASSERT_EQ(rule.object->ReadFromDB(kSecond), 0);
        rule.object->TakeSnapshot();
        const auto save = [&] { return SaveWTRule(nullptr, k.kind, *rule.object, rule.name(), kSecond); };
        // a live rule has the name: refused, nothing written
        notifier->messages.clear();
        rule.set(QStringLiteral("Standard"), QStringLiteral("Z"));
        EXPECT_FALSE(save());
        EXPECT_EQ(shown(), QStringList{QStringLiteral("Name bereits vorhanden: ") + k.nameUsed});
        EXPECT_EQ(stored(k, k.namecolumn), QStringLiteral("Zweite"));
        // the name of a cancelled rule is free; the first save gives the rule its creator
        notifier->messages.clear();
        rule.set(QStringLiteral("Alt"), QStringLiteral("Z"));
        ASSERT_TRUE(save()) << shown().join(u'\n').toStdString();
        EXPECT_EQ(stored(k, k.namecolumn), QStringLiteral("Alt"));
        EXPECT_EQ(stored(k, "creator_nr").toUpper(), kE.toUpper());
        // the shortcut alone; the caches follow
        rule.set(QStringLiteral("Alt"), QStringLiteral("NEU"));
        ASSERT_TRUE(save());
        EXPECT_EQ(stored(k, k.shortcutcolumn), QStringLiteral("NEU"));
        EXPECT_EQ(cachedShortcut(k.kind, kSecond), QStringLiteral("NEU"));
        if (k.kind == TWTRuleKind::Overtime) {
            // the name alone, then the cut-off period alone
            rule.set(QStringLiteral("Umbenannt"), QStringLiteral("NEU"));
            ASSERT_TRUE(save());
            EXPECT_EQ(stored(k, k.namecolumn), QStringLiteral("Umbenannt"));
            static_cast<TWTObjectOvertimeruleDB &>(*rule.object).fields.cuthoursmode = 1;
            ASSERT_TRUE(save());
            EXPECT_EQ(stored(k, "cuthoursmode").toInt(), 1);
        }
        // the longest name and shortcut reach every server, on a rule stored without creator
        exec(QStringLiteral("update %1 set creator_nr = null, lastchangeby_nr = null where %2 = ?")
                 .arg(QLatin1String(k.table), QLatin1String(k.keycolumn)),
             {kSecond});
        WTRuleUnderEdit longest = wtRuleUnderEdit(k.kind, main);
        ASSERT_EQ(longest.object->ReadFromDB(kSecond), 0);
        longest.object->TakeSnapshot();
        longest.set(QString(kWTRuleNameMaxLength, QLatin1Char('x')), QString(kWTRuleShortcutMaxLength, QLatin1Char('k')));
        ASSERT_TRUE(SaveWTRule(nullptr, k.kind, *longest.object, longest.name(), kSecond))
            << shown().join(u'\n').toStdString();
        EXPECT_EQ(stored(k, k.namecolumn), QString(80, QLatin1Char('x')));
        EXPECT_EQ(stored(k, k.shortcutcolumn), QString(10, QLatin1Char('k')));
        EXPECT_EQ(stored(k, "creator_nr").toUpper(), kE.toUpper());
    }
}

TEST_F(WTRuleSaveDb, ANewRuleIsInsertedWithItsNameAndCreator)
{
    for (const Kind &k : kKinds) {
        SCOPED_TRACE(k.name);
        heard().clear();
        const QString key = NewGuidString();
        WTRuleUnderEdit rule = wtRuleUnderEdit(k.kind, main);
        if (k.kind == TWTRuleKind::Overtime) {
            TWTOvertimeruleData &f = static_cast<TWTObjectOvertimeruleDB &>(*rule.object).fields;
            f.overtimerule_nr = key;
            f.rulename = QStringLiteral("Neu");
            f.creator_nr = kE;
            f.active = true;
            f.factor_saturday = f.factor_sunday = f.factor_holiday = 100;
        } else {
            TWTBreaktimeruleData &f = static_cast<TWTObjectBreaktimeruleDB &>(*rule.object).fields;
            f.breaktimerule_nr = key;
            f.breakrulename = QStringLiteral("Neu");
            f.creator_nr = kE;
            f.active = true;
        }
        ASSERT_TRUE(SaveWTRule(nullptr, k.kind, *rule.object, QStringLiteral("Neu"), key))
            << shown().join(u'\n').toStdString();
        EXPECT_EQ(stored(k, k.namecolumn, key), QStringLiteral("Neu"));
        EXPECT_EQ(stored(k, "creator_nr", key).toUpper(), kE.toUpper());
        EXPECT_EQ(stored(k, "active", key).toInt(), 1);
        if (k.kind == TWTRuleKind::Overtime) {
            EXPECT_EQ(stored(k, "factor_sunday", key).toInt(), 100);
        }
        ASSERT_EQ(heard().size(), 1u);
        EXPECT_EQ(heard()[0].key, key);
    }
}

} // namespace
} // namespace kl::test
