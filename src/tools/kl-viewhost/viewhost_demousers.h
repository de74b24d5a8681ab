#pragma once
// The view "demo-users" of kl-viewhost: the live users read with SQL into a
// data-bound tree with all its toolbars, the smallest complete entity view.

#include "klcustomtree.h"
#include "viewhost_registry.h"

namespace kl::viewhost {

class TqvKLDemoUsersTree : public TqvKLCustomTree {
public:
    explicit TqvKLDemoUsersTree(QWidget *parent = nullptr);

    // The columns Name, Kürzel, Pers.-Nr. and E-Mail.
    void CreateHeader() override;
    // New, edit, delete and refresh on the main toolbar.
    void CreateToolbar() override;
    bool Read(const QString &Guid_Nr = QString()) override;
    QString BuildSQL() override;
    PVirtualNode AddNodeFromQuery(TKLADQuery &query) override;
};

TViewhostView CreateDemoUsersView(const TViewhostContext &context);

} // namespace kl::viewhost
