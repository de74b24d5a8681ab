// The patch levels' data hooks: a level never skips the business-data work
// silently, and the installed hooks receive the level's arguments.
#include "patchhooks.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

using namespace kl;

namespace {

// Installs hooks for a test and puts the previous ones back.
class ScopedHooks {
public:
    explicit ScopedHooks(TKLPatchDataHooks hooks) : m_previous(KLSetPatchDataHooks(std::move(hooks))) {}
    ~ScopedHooks() { KLSetPatchDataHooks(std::move(m_previous)); }
    ScopedHooks(const ScopedHooks &) = delete;
    ScopedHooks &operator=(const ScopedHooks &) = delete;

private:
    TKLPatchDataHooks m_previous;
};

TKLADConnection *const kConnection = reinterpret_cast<TKLADConnection *>(0x1000);

struct HookCase {
    const char *name;
    std::function<void()> call;
};

const std::vector<HookCase> &hookCases()
{
    static const std::vector<HookCase> cases = {
        {"assignProjectToWorkgroup", [] { KLPatchAssignProjectToWorkgroup(QStringLiteral("p"), QStringLiteral("w"), kConnection); }},
        {"recalcAllProjectTotals", [] { KLPatchRecalcAllProjectTotals(kConnection); }},
        {"fillContactCtiPhones", [] { KLPatchFillContactCtiPhones(kConnection); }},
    };
    return cases;
}

TEST(PatchHooks, AMissingHookRaisesAnErrorNamingIt)
{
    ScopedHooks none{TKLPatchDataHooks{}};
    for (const HookCase &c : hookCases()) {
        try {
            c.call();
            ADD_FAILURE() << c.name << " ran without a hook";
        } catch (const std::logic_error &e) {
            EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
        }
    }
}

TEST(PatchHooks, TheInstalledHooksGetTheLevelsArguments)
{
    QStringList calls;
    TKLPatchDataHooks hooks;
    hooks.assignProjectToWorkgroup = [&](const QString &project, const QString &workgroup, TKLADConnection *adc) {
        calls << QStringLiteral("assign %1 %2 %3").arg(project, workgroup).arg(adc == kConnection);
        return false;
    };
    hooks.recalcAllProjectTotals = [&](TKLADConnection *adc) { calls << QStringLiteral("totals %1").arg(adc == kConnection); };
    hooks.fillContactCtiPhones = [&](TKLADConnection *adc) {
        calls << QStringLiteral("cti %1").arg(adc == kConnection);
        return true;
    };
    ScopedHooks installed(std::move(hooks));
    EXPECT_FALSE(KLPatchAssignProjectToWorkgroup(QStringLiteral("p"), QStringLiteral("w"), kConnection));
    KLPatchRecalcAllProjectTotals(kConnection);
    EXPECT_TRUE(KLPatchFillContactCtiPhones(kConnection));
    EXPECT_EQ(calls, (QStringList{QStringLiteral("assign p w 1"), QStringLiteral("totals 1"), QStringLiteral("cti 1")}));
}

} // namespace
