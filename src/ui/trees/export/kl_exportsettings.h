#pragma once
// The per-user export settings of a list and its saved configurations, kept in
// the per-user parameter store (kluserparams.h):
//
//   [Exportoptions_<guid>]          the current settings and "dontshow"
//   [Exportoptions_<guid>_<n>]      configuration n (1 to 10), named by "Slotname"
//   [Exportoptions_<guid>_<n>_<n>]  the columns of configuration n
//
// The current settings keep their columns in the base section. Column keys are
// "column_" + field name + "_" + DisplayName, FieldType, Visible, FontStyle,
// FontColor, ColorBackground, SumUpInFooter, CustomFormat, ColumnPos or
// HideZeroes. Everything here works on the options object and the store,
// without widgets; the export options dialog copies its controls in and out.

#include "kl_exportcells.h"
#include "kl_exportoptions.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kl {

// ---- sections

// The most configurations a list keeps (slots 1 to 10).
inline constexpr int KLExportMaxSlots = 10;

// "Exportoptions_" + the list's settings GUID.
QString KLExportOptionsSection(const QString &settingsGuid);
// The section name plus "_" + slot when the slot is not 0.
QString SlotSectionName(const QString &section, int slot);

// ---- loading and storing

// What the dialog remembers between loading and storing.
struct TKLExportSettingsState {
    QString exporttitle_org;   // the list's default title (program INI)
    QString templatename;      // the chosen template (kept, not used by the export)
    QString templatename_org;  // never set: a chosen template is always written
    QString CurrentSlotname;   // the configuration last loaded or saved
};

// The default title of the list: program INI section "Exportoptions", key
// "ExportTitle_" + GUID, with `fallback` when missing.
QString KLExportDefaultTitle(const QString &settingsGuid, const QString &fallback);

// Loads the settings of slot `slot` (0: the current settings) into the
// options, each key with the options' value as default; nothing without a
// settings GUID. Turns `exportguids` on, gives an empty folder the desktop
// folder, repairs equal column positions (KLRepairExportColumnPositions). A
// column whose caption belongs to the view keeps it.
void KLLoadExportSettings(TKLExportOptions &options, int slot, TKLExportSettingsState &state);
// Stores the options as slot `slot` (0: the current settings) named `slotName`,
// with the skip switch; the slot's sections are cleared first. Turns
// `exportguids` on; stores nothing without a settings GUID.
void KLStoreExportSettings(TKLExportOptions &options, int slot, const QString &slotName, bool dontshow,
                           const TKLExportSettingsState &state);
// Whether the dialog is skipped: a settings GUID, "dontshow" stored true in
// the base section and Shift not held.
bool KLSkipExportOptions(const QString &settingsGuid, bool shiftDown);
// Gives a column whose position another column (earlier in name order)
// already holds the highest free position from the end, so the dialog's list
// shows every column once.
void KLRepairExportColumnPositions(TKLExportOptions &options);

// ---- saved configurations

struct TKLExportSlot {
    int slot = 0;
    QString name;
    bool operator==(const TKLExportSlot &) const = default;
};

// The message for an eleventh configuration name.
QString KLTooManyExportSlotsMessage();
// The message for a configuration name that is empty or "-".
QString KLExportSlotNameMissingMessage();
// The name of slot `slot` ("-" when free).
QString KLExportSlotName(const QString &settingsGuid, int slot);
// The slots in use, ascending.
QList<TKLExportSlot> KLUsedExportSlots(const QString &settingsGuid);
// The menu caption of a slot: "%d. %s".
QString KLExportSlotCaption(const TKLExportSlot &slot);
// The slot to save `name` under: the slot holding the name (case ignored),
// else the first free one. With all ten slots holding other names, or a name
// that is empty or "-", the user is told so and the result is -1: nothing is
// to be stored.
int KLSlotForSavingExport(const QString &settingsGuid, const QString &name);
// Marks the slot free ("Slotname" "-"; its other keys stay); false for a slot
// outside 1 to 10 or an empty GUID.
bool KLDeleteExportSlot(const QString &settingsGuid, int slot);

// ---- the dialog's column rules

// The column names in position order (positions no column holds are skipped).
QStringList KLExportColumnOrder(const TKLExportOptions &options);
// Moves the column at list index `index` by `delta` (-1 up, +1 down): the
// column holding the target position takes `index`.
void KLMoveExportColumn(TKLExportOptions &options, const QString &fieldName, int index, int delta);
// Types whose columns can be summed in the footer: integer, float, currency,
// decimal hours, percentage.
bool KLExportTypeSums(int fieldType);
// Types whose zeroes can be suppressed: the summable ones and hours.
bool KLExportTypeHidesZeroes(int fieldType);
// The caption of a type list entry with the number format in use: the entries
// float, currency, date, date/time, time, decimal hours and hours get the text
// before the first "(" (trimmed) and " (<format>)"; others stay.
QString KLExportTypeCaption(const QString &caption, int fieldType, const TKLExportSettings &settings);

// The enabled and visible states of the dialog's controls.
struct TKLExportOptionsInput {
    bool adminTool = false;
    bool columnSelected = false;
    bool headerIsWeekDay = false;
    int templateIndex = 0;
    int selectedIndex = -1;
    int columnCount = 0;
    int fieldType = klftAuto;
    bool showFooter = true;
};
struct TKLExportOptionsStatus {
    bool editExportOptionsVisible = true;
    bool captionEnabled = false;
    bool editTemplateEnabled = false;
    bool upEnabled = false;
    bool downEnabled = false;
    bool sumVisible = false;
    bool sumEnabled = false;
    bool hideZeroesVisible = false;
    bool operator==(const TKLExportOptionsStatus &) const = default;
};
TKLExportOptionsStatus KLExportOptionsStatus(const TKLExportOptionsInput &in);

} // namespace kl
