#pragma once
// The overtime and break rules' database: E sees, creates and edits both
// kinds; of each kind a live rule "Standard", a second live one "Zweite" and a
// cancelled one "Alt". For the saves on every server
// (wtruledialogrules_dbtest.cpp) and the dialogs' tests on SQLite
// (wtruledialog_uidbtest.cpp).
#include "wtbreaktimeruledialog.h"
#include "wtovertimeruledialog.h"
#include "wtruledialogrules.h"

#include "../stamps/wtstamps_fixture.h"
#include "wtconfig_savefailure.h"

#include "kl_durationedit.h"
#include "klitemchanged.h"
#include "wtbreaktimerules.h"
#include "wtobjects.h"
#include "wtovertimerules.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QButtonGroup>
#include <QSpinBox>
#include "../../trees/pickerkeys.h"
#include <QTimer>

namespace kl::test {

namespace {

const QString kStandardOvertime = QStringLiteral("{5CA94272-97A3-4345-BF19-731339D1289E}");
const QString kGermanBreaks = QStringLiteral("{2AEDD884-7A28-423B-B654-59D8289B2404}");
const QString kSecond = QStringLiteral("{7C000000-0000-4000-8000-000000000001}");
const QString kCancelled = QStringLiteral("{7C000000-0000-4000-8000-000000000002}");

// What a test needs of either kind.
struct Kind {
    const char *name;
    TWTRuleKind kind;
    const char *table, *keycolumn, *namecolumn, *shortcutcolumn;
    TKLItemType item;
    QString nameUsed;
};

const Kind kKinds[] = {
    {"overtime rule", TWTRuleKind::Overtime, "overtimerules", "overtimerule_nr", "rulename", "ruleshortcut",
     klitOvertimeRule, QStringLiteral("Eine Überstundenregelung mit dem Namen \"Standard\" existiert bereits.")},
    {"break rule", TWTRuleKind::Breaktime, "breaktimerules", "breaktimerule_nr", "breakrulename",
     "breakruleshortcut", klitBreaktimeRule,
     QStringLiteral("Eine Pausenregelung mit dem Namen \"Standard\" existiert bereits.")},
};

std::unique_ptr<TfrmWTRuleEditBase> makeForm(TWTRuleKind kind)
{
    if (kind == TWTRuleKind::Overtime)
        return std::make_unique<TfrmOvertimeruleEditWT>(nullptr);
    return std::make_unique<TfrmBreaktimeruleEditWT>(nullptr);
}

// The shortcut the process-wide rule list holds for the key.
QString cachedShortcut(TWTRuleKind kind, const QString &key)
{
    if (kind == TWTRuleKind::Overtime) {
        TWTOvertimeRule *rule = gOvertimeRules->FindByNr(key);
        return rule ? rule->ruleshortcut : QStringLiteral("<none>");
    }
    TWTBreaktimeRule *rule = gBreaktimerules->FindByNr(key);
    return rule ? rule->breakruleshortcut : QStringLiteral("<none>");
}

class WTRuleDialogDb : public WTStampsDb {
protected:
    void SetUp() override
    {
        WTStampsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // E: sees, creates and edits both kinds of rules
        grantE({QString::fromUtf16(kWTRightViewOvertimerules), QString::fromUtf16(kWTRightCreateOvertimerules),
                QString::fromUtf16(kWTRightEditOvertimerules), QString::fromUtf16(kWTRightViewBreaktimerules),
                QString::fromUtf16(kWTRightCreateBreaktimerules), QString::fromUtf16(kWTRightEditBreaktimerules)});
        // of each kind: a live rule "Standard" (the built-in overtime rule), a
        // second live one "Zweite" and a cancelled one "Alt"
        exec(QStringLiteral("update breaktimerules set breakrulename = 'Standard' where breaktimerule_nr = ?"),
             {kGermanBreaks});
        for (const Kind &k : kKinds) {
            const QString insert = QStringLiteral("insert into %1 (%2, %3, %4, active) values (?, ?, 'Z', 1)")
                                       .arg(QLatin1String(k.table), QLatin1String(k.keycolumn),
                                            QLatin1String(k.namecolumn), QLatin1String(k.shortcutcolumn));
            exec(insert, {kSecond, QStringLiteral("Zweite")});
            exec(insert, {kCancelled, QStringLiteral("Alt")});
            exec(QStringLiteral("update %1 set storniert = ? where %2 = ?")
                     .arg(QLatin1String(k.table), QLatin1String(k.keycolumn)),
                 {wtLocal(2026, 3, 1), kCancelled});
        }
        ASSERT_TRUE(ReloadWTRuleCaches(false));
        listener = std::make_unique<TWTBroadcastListener>();
        notifier->messages.clear();
    }

    void TearDown() override
    {
        listener.reset();
        WTStampsDb::TearDown();
    }

    QString stored(const Kind &k, const char *column, const QString &key = kSecond)
    {
        const StatementLogSection section("fixture");   // the test's own look at the row
        const auto q = KLDBOpenSQLParams(QStringLiteral("select %1 from %2 where %3 = :rkey")
                                             .arg(QLatin1String(column), QLatin1String(k.table),
                                                  QLatin1String(k.keycolumn)),
                                         {{QStringLiteral("rkey"), key}}, false, main);
        q->First();
        return q->Eof() ? QStringLiteral("<no row>") : q->Fields(0).AsString();
    }

    // The notifier's boxes as "caption: text".
    QStringList shown() const
    {
        QStringList boxes;
        for (const TNotification &m : notifier->messages)
            boxes << m.caption + QStringLiteral(": ") + m.text;
        return boxes;
    }

    static void open(TfrmWTRuleEditBase &form, const QString &key)
    {
        ASSERT_TRUE(form.LoadObject(key));
        form.show();
    }

    // The rule "Zweite" of the kind shown, with nothing heard or shown yet.
    std::unique_ptr<TfrmWTRuleEditBase> openSecond(const Kind &k)
    {
        heard().clear();
        notifier->messages.clear();
        auto form = makeForm(k.kind);
        EXPECT_TRUE(form->LoadObject(kSecond));
        form->show();
        return form;
    }

    std::vector<TWTHeard> &heard() { return listener->heard; }

    std::unique_ptr<TWTBroadcastListener> listener;
};

} // namespace
} // namespace kl::test
