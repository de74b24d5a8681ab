#pragma once
// The tree a command test runs its commands on: the look the test hands in,
// no reading, no actions; a test adds what its commands reach.

#include "projecttreecommandsrun.h"

#include <vector>

namespace kl::test {

template <typename Host = TKLProjectTreeCommandHost>
class TestProjectTreeHost : public Host {
public:
    TKLProjectTreeLook look;
    TKLProjectsFilter &State() override { return look.tree.filter; }
    TKLProjectTreeLook Look() const override { return look; }
    std::vector<TProjectRec> SelectedNodes() const override { return {}; }
    void WriteViewSettings() override {}
    void Read(const QString &) override {}
    bool ActionNew(QString &) override { return false; }
    bool ActionEdit(const QString &) override { return false; }
    bool ActionDelete(const QString &) override { return false; }
    bool ActionPrint(const QString &, const QString &) override { return false; }
};

} // namespace kl::test
