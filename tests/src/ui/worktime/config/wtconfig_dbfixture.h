#pragma once
// What the work-model and rule dialogs' database tests share: an ear for the
// item-changed broadcast, E signed in with the four work-model rights, and a
// locked (approved) day beside open ones for the recalculation of all day
// totals.

#include "../stamps/wtstamps_dialogfixture.h"

#include "klitemchanged.h"
#include "wtdaymodelrules.h"

#include <memory>
#include <vector>

namespace kl::test {

struct WTHeard {
    TKLItemType type;
    QString key;
};

// A work-time list as the broadcast sees it: it records what it hears.
class WTItemChangedEar : public TKLItemChangedReceiver, public TWTItemChangedTree {
public:
    explicit WTItemChangedEar(std::vector<WTHeard> &log) : m_log(log) {}
    TKLTreeClass treeClass() const override { return TKLTreeClass::OtherTree; }
    TWTTreeClass wtTreeClass() const override { return TWTTreeClass::Workplaces; }
    void ItemChanged(TKLItemType itemtype, TKLItemChangedState &, const QString &guid_nr, const QString &,
                     const TKLItemChangedReceiver *) override
    {
        m_log.push_back({itemtype, guid_nr});
    }

private:
    std::vector<WTHeard> &m_log;
};

// Installs a broadcast host with one ear for as long as it lives.
struct WTListeningHost {
    std::vector<WTHeard> heard;
    std::shared_ptr<WTItemChangedEar> ear;
    std::unique_ptr<ScopedKLItemChangedHost> host;
    WTListeningHost()
    {
        auto registry = std::make_shared<TKLItemChangedRegistry>();
        host = std::make_unique<ScopedKLItemChangedHost>(registry);
        ear = std::make_shared<WTItemChangedEar>(heard);
        registry->addForm()->addComponent(ear);
    }
};

// E with the create, edit, delete and view rights of the work models.
class WTModelDb : public WTStampsDb {
protected:
    void SetUp() override
    {
        WTStampsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        grantE({QString::fromUtf16(kWTModelRightCreate), QString::fromUtf16(kWTModelRightEdit),
                QString::fromUtf16(kWTModelRightDelete), QString::fromUtf16(kWTModelRightView)});
    }

    // The day's month is approved (so the day is locked), and E takes part in
    // the recalculation of all day totals (employees with work-time access).
    void lockDayAndRecalculateE(TDateTime day)
    {
        approveDay(day);
        exec(QStringLiteral("update users set accessmode = 0 where user_nr = ?"), {kE});
    }
};

} // namespace kl::test
