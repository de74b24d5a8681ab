#pragma once
// The button glyphs of the search fields, pickers, quick-entry fields, picker
// combo boxes and date fields: one icon module with a list per GUI mode, DPI
// and disabled state, fifteen images at the same indexes in every list.

#include "configuration.h"
#include "kl_iconlists.h"

#include <memory>

class QWidget;

namespace kl {

// Indexes of the picker glyphs.
enum TKLPickerIcon {
    kpiEmployee = 0,      // person
    kpiClient = 1,
    kpiProject = 2,
    kpiSearch = 3,        // magnifier of plain search fields
    kpiWorkgroup = 4,     // group of people
    kpiDate = 5,          // calendar of the date fields
    kpiQuickEntry = 6,    // tick
    kpiSmallCross = 7,
    kpiCatalogItem = 8,   // boxes with magnifier
    kpiTask = 9,
    kpiPlayStopMessage = 10,
    kpiPlus = 11,
    kpiAddStamp = 12,
    kpiInvoice = 13,      // cash register with magnifier
    kpiContact = 14,      // identity card
};
constexpr int KLPickerImageCount = 15;

class TfrmQVKLPickerIcons {
public:
    TfrmQVKLPickerIcons();
    TfrmQVKLPickerIcons(const TfrmQVKLPickerIcons &) = delete;
    TfrmQVKLPickerIcons &operator=(const TfrmQVKLPickerIcons &) = delete;

    TKLImageList ilIcons_Modern_Disabled{QStringLiteral("ilIcons_Modern_Disabled"), 16, 16};
    TKLImageList ilIcons{QStringLiteral("ilIcons"), 16, 16};
    TKLImageList ilIcons_Modern_hidpi{QStringLiteral("ilIcons_Modern_hidpi"), 24, 24};
    TKLImageList ilIcons_Modern_Disabled_hidpi{QStringLiteral("ilIcons_Modern_Disabled_hidpi"), 24, 24};
    TKLImageList ilIcons_Colored_hidpi{QStringLiteral("ilIcons_Colored_hidpi"), 24, 24};
    TKLImageList ilIcons_Colored{QStringLiteral("ilIcons_Colored"), 16, 16};
    TKLImageList ilIcons_Colored_Disabled{QStringLiteral("ilIcons_Colored_Disabled"), 16, 16};
    TKLImageList ilIcons_Colored_Disabled_hidpi{QStringLiteral("ilIcons_Colored_Disabled_hidpi"), 24, 24};
    TKLImageList ilIcons_Modern{QStringLiteral("ilIcons_Modern"), 16, 16};
};

// The module (created on first use of a getter; nullptr before).
TfrmQVKLPickerIcons *frmQVKLPickerIcons();
// Frees the module (the next getter creates it again).
void FreePickerIcons();

// The picker list for a control at this DPI in the current GUI mode: modern
// and coloured take their high-DPI list at a DPI other than 96 when it holds
// images, the disabled twin when disabled; classic takes its one list whatever
// the disabled flag. nullptr without an application.
TKLImageList *GetPickerIconList(int dpi, bool disabled);
// The same for a control (Qt logical pixels are 96-DPI pixels: 96).
TKLImageList *GetPickerIconList(const QWidget *control, bool disabled);

} // namespace kl
