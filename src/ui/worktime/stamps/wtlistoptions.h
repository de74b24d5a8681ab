#pragma once
// The tree options and state the command rules of both work-time lists look
// at (the stamp pairs and the day totals): the actions the owner disabled,
// the refresh button, read-only and whether the tree can be used at all.

namespace kl {

struct TWTListActionOptions {
    bool disabledNew = false;
    bool disabledEdit = false;
    bool disabledDelete = false;
    bool disabledPrint = false;
    bool disabledExport = false;
    bool showButtonRefresh = false;
    bool readOnly = false;
    bool treeEnabled = true;   // the tree and all its parents
};

} // namespace kl
