#pragma once
// The tree column layout of older versions kept three keys per column
// ("ColWidth<n>", "ColVisible<n>", "ColPos<n>") in the tree sections
// ("TreeOptions_..."); the trees now read one key "Col<n>" holding
// "visible;width[;position]". The conversion runs once when the trees meet the
// old keys.

class QString;

namespace kl {

class TMemIniFile;

// Converts the old column keys of every section whose name contains
// "TreeOptions_" and that has a "ColWidth0" (a value other than -1): for
// n = 0, 1, ... while "ColWidth<n>" is not -1 (missing reads as -1), "Col<n>"
// gets visible + ";" + width, followed by ";" + position when the position is
// 0 or more (both read with -1 as default); the three old keys are removed.
// Sections without "ColWidth0" stay as they are. Returns the number of columns converted.
int KLConvertTreeColumnKeys(TMemIniFile &ini);

// Converts the logged-in user's settings and stores them; false when nobody is
// logged in, there are no settings, or storing failed.
bool KLConvertTreeColumnSettings();

} // namespace kl
