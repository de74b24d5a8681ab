#pragma once
// What the work-model and rule dialog tests need to see a save the database
// refuses: a listener that records every item-changed broadcast while it
// lives, and the one way to make every server refuse the next write to a
// table (the table is dropped; the test database is new for every test).

#include "dbexec.h"
#include "kl_statementlogmarks.h"
#include "klitemchanged.h"
#include "wtemploymentcheck.h"

#include <QString>

#include <memory>
#include <vector>

namespace kl::test {

struct TWTHeard {
    TKLItemType type;
    QString key;
};

// A list of the given class as the broadcast sees it: it records what it hears.
class TWTBroadcastEar : public TKLItemChangedReceiver, public TWTItemChangedTree {
public:
    TWTBroadcastEar(std::vector<TWTHeard> &log, TWTTreeClass treeclass) : m_log(log), m_class(treeclass) {}
    TKLTreeClass treeClass() const override { return TKLTreeClass::OtherTree; }
    TWTTreeClass wtTreeClass() const override { return m_class; }
    void ItemChanged(TKLItemType itemtype, TKLItemChangedState &, const QString &guid_nr, const QString &,
                     const TKLItemChangedReceiver *) override
    {
        m_log.push_back({itemtype, guid_nr});
    }

private:
    std::vector<TWTHeard> &m_log;
    TWTTreeClass m_class;
};

// Installs a broadcast registry with one ear for its lifetime; `heard`
// holds what reached it.
class TWTBroadcastListener {
public:
    explicit TWTBroadcastListener(TWTTreeClass treeclass = TWTTreeClass::Workplaces)
        : m_registry(std::make_shared<TKLItemChangedRegistry>()),
          m_host(std::make_unique<ScopedKLItemChangedHost>(m_registry)),
          m_ear(std::make_shared<TWTBroadcastEar>(heard, treeclass))
    {
        m_registry->addForm()->addComponent(m_ear);
    }

    std::vector<TWTHeard> heard;

private:
    std::shared_ptr<TKLItemChangedRegistry> m_registry;
    std::unique_ptr<ScopedKLItemChangedHost> m_host;
    std::shared_ptr<TWTBroadcastEar> m_ear;
};

// Every server refuses the next write to the table: it is gone.
inline void WTRefuseWritesTo(const QString &table, TKLADConnection *adc)
{
    const StatementLogSection section("fixture");   // the test's own doing, no statement of the program
    KLDBExecSQL(QStringLiteral("drop table %1").arg(table), false, nullptr, adc);
}

} // namespace kl::test
