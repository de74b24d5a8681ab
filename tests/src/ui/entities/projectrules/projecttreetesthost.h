#pragma once
// The tree a command test runs its commands on: the look the test hands in,
// no reading, no actions; a test adds what its commands reach.

#include "projecttreecommandsrun.h"
#include "projecttreeselection.h"

#include <QStringList>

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

// A tree of records without widgets: the first `selectedCount` records (all
// when negative) are selected, the first one focused; the deletions it is
// asked for succeed without a database, and Escape is held once enough of
// them have run.
class TestProjectNodes : public TestProjectTreeHost<TKLProjectTreeNodeHost> {
public:
    std::vector<TProjectRec> recs;
    int selectedCount = -1;
    QStringList deleted;
    int escapeFrom = -1;   // Escape is down once this many were deleted (-1: never)
    QList<TqvKLReadProgress> progress;

    std::vector<TProjectRec *> SelectedRecs() override
    {
        std::vector<TProjectRec *> all;
        for (TProjectRec &rec : recs)
            if (selectedCount < 0 || int(all.size()) < selectedCount)
                all.push_back(&rec);
        return all;
    }
    std::vector<TProjectRec *> ProjectRecs(const QString &project_nr) override
    {
        std::vector<TProjectRec *> found;
        for (TProjectRec &rec : recs)
            if (rec.project_nr == project_nr && !deleted.contains(project_nr))
                found.push_back(&rec);
        return found;
    }
    std::vector<TProjectRec *> ProjectChildRecs(const QString &) override { return {}; }
    TProjectRec *FocusedRec() override { return recs.empty() ? nullptr : &recs.front(); }
    QString FocusedUserfield(int n) const override
    {
        if (recs.empty())
            return QString();
        const TProjectRec &r = recs.front();
        const QString fields[] = {r.userdef1, r.userdef2, r.userdef3, r.userdef4,  r.userdef5,
                                  r.userdef6, r.userdef7, r.userdef8, r.userdef9, r.userdef10};
        return n >= 1 && n <= 10 ? fields[n - 1] : QString();
    }
    bool DeleteProjectInDB(const QString &project_nr) override
    {
        deleted << project_nr;
        return true;
    }
    bool EscapePressed() override { return escapeFrom >= 0 && deleted.size() >= escapeFrom; }
    void Progress(TqvKLReadProgress state, int, int) override
    {
        if (progress.isEmpty() || progress.back() != state)
            progress << state;
    }
};

} // namespace kl::test
