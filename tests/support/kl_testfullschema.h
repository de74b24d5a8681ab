#pragma once
// Fixtures whose database starts as a new one at the newest level.

#include "kl_testmaindb.h"
#include "patchdriver.h"
#include "patchhooks.h"
#include "columntypes.h"

#include <QString>

#include <set>

namespace kl::test {

class FullSchemaDbTest : public MainDbTest {
protected:
    // Brings the empty test database to the newest level, as
    // KLDBApplyPatchLevels(main) does on an empty database, and adds a
    // failure when that fails. What it makes is library code only, so it goes
    // through a template that every test program of one build of the
    // libraries shares (see TemplateScope): a fixture's own template build
    // calls this first and adds its rows, and settles its copies with
    // settleCopy.
    bool buildFullSchema()
    {
        const auto apply = [this] {
            if (KLDBApplyPatchLevels(main))
                return true;
            ADD_FAILURE() << notifier->texts().join(u'\n').toStdString();
            return false;
        };
        bool copied = false;
        if (!buildThroughTemplate(fullSchemaKey(), apply, &copied, TemplateScope::Libraries))
            return false;
        return !copied || settleCopy();
    }

    // After a copy of a template at the newest level (the new database's or
    // a fixture's own, built on buildFullSchema): on the first copy of a
    // program and server the driver runs once more, as it would on a
    // database that is current already; it finds nothing to do there and
    // leaves nothing behind but the server's column types, so later copies
    // only set those. Adds a failure and returns false when the driver fails.
    bool settleCopy()
    {
        static std::set<TestServer> rerun;
        if (rerun.insert(server()).second) {
            if (KLDBApplyPatchLevels(main))
                return true;
            ADD_FAILURE() << notifier->texts().join(u'\n').toStdString();
            return false;
        }
        KLDBSetColumnTypes(quint8(main->GetDatabasetype()));
        return true;
    }

    // The key of that template; a fixture that needs nothing but the new
    // database names it before SetUp (startFromTemplate(fullSchemaKey(),
    // TemplateScope::Libraries)) and calls buildFullSchema in SetUp.
    static QString fullSchemaKey() { return QStringLiteral("new database ") + clockKey() + u' ' + patchHooksKey(); }

private:
    // Which of the patch levels' data hooks are installed: what the levels do
    // with existing rows depends on them.
    static QString patchHooksKey()
    {
        const TKLPatchDataHooks hooks = KLSetPatchDataHooks({});
        KLSetPatchDataHooks(hooks);
        return QStringLiteral("hooks %1%2%3")
            .arg(int(bool(hooks.assignProjectToWorkgroup)))
            .arg(int(bool(hooks.recalcAllProjectTotals)))
            .arg(int(bool(hooks.fillContactCtiPhones)));
    }
};

} // namespace kl::test
