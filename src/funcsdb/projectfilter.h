#pragma once
// How many project keys a list may write into its statement as a project
// filter: the program INI's limit and the limits of the server types. A list
// whose filter is refused narrows by its master keys instead.

namespace kl {

// The "maxfilterprojects" limit of section "General" of the program INI (0: none).
int KLMaxFilterProjects();
// Whether a filter of n project keys may be written into SQL for the server
// type (the kldbt... codes) with the limit (0: none).
bool KLProjectFilterAllowed(int keyCount, int databaseType, int maxFilterProjects);

} // namespace kl
