#pragma once
// The overtime-rule and break-time rule lists' database: E holds the four
// rights of both lists; three rules of each kind ("Alt genutzt" inactive and
// named by E's week model, "Bereit" active and unused, "Ruhend" inactive and
// unused). For the lists' statements on every server (wtrulelist_dbtest.cpp)
// and the lists' tests on SQLite (wtrulelist_uidbtest.cpp).
#include "wtrulelist.h"

#include "../stamps/wtstamps_fixture.h"

#include "kl_notifier.h"
#include "kl_toolbuttons.h"
#include "kl_treemenus.h"
#include "kl_treetoolbars.h"
#include "wtdefaultdata.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QToolBar>

#include <memory>

namespace kl::test {

namespace {

const QString kRuleUsed = QStringLiteral("{7A000000-0000-4000-8000-000000000001}");     // inactive, used
const QString kRuleUnused = QStringLiteral("{7A000000-0000-4000-8000-000000000002}");   // active, unused
const QString kRuleIdle = QStringLiteral("{7A000000-0000-4000-8000-000000000003}");     // inactive, unused

struct TListKind {
    const TWTRuleListDesc &desc;
    std::function<std::unique_ptr<TqvWTCustomRuleList>()> make;
};

inline std::vector<TListKind> listKinds()
{
    return {{WTOvertimeRuleListDesc(), [] { return std::make_unique<TqvWTTreeOvertimeRules>(); }},
            {WTBreaktimeRuleListDesc(), [] { return std::make_unique<TqvWTTreeBreaktimeRules>(); }}};
}

} // namespace

class WTRuleListDb : public WTStampsDb {
protected:
    // E holds the four rights of both lists; three rules of each kind, the
    // first named by E's active week model; the break rules deduct (mode 2).
    void SetUp() override
    {
        WTStampsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QStringList rights;
        for (const TListKind &k : listKinds())
            rights << k.desc.rightView << k.desc.rightCreate << k.desc.rightEdit << k.desc.rightDelete;
        grantE(rights);
        for (const TListKind &k : listKinds()) {
            const TWTRuleListDesc &d = k.desc;
            const QString insert = QStringLiteral("insert into %1 (%2, %3, %4, active) values (?, ?, ?, ?)")
                                       .arg(d.table, d.keyColumn, d.nameColumn, d.shortcutColumn);
            exec(insert, {kRuleUsed, QStringLiteral("Alt genutzt"), QStringLiteral("AG"), 0});
            exec(insert, {kRuleUnused, QStringLiteral("Bereit"), QStringLiteral("BE"), 1});
            exec(insert, {kRuleIdle, QStringLiteral("Ruhend"), QString(), 0});
            exec(QStringLiteral("update workmodelweeks set %1 = ? where workmodelweek_nr = ?").arg(d.keyColumn),
                 {kRuleUsed, kWeek40});
        }
        exec(QStringLiteral("update breaktimerules set breakrulemode = 2 where breaktimerule_nr = ?"), {kRuleUnused});
        notifier->messages.clear();
    }

    int live(const TWTRuleListDesc &d, const QString &key)
    {
        return count(QStringLiteral("select count(*) from %1 where %2 = '%3' and storniert is null")
                         .arg(d.table, d.keyColumn, key));
    }
};

} // namespace kl::test
