#pragma once
// The options of one printout: what the printing code hands to the report
// options dialog and then to the report builder (title, template, orientation,
// header block, font size, up to seven report-specific switches), and how the
// user's choices are remembered per report in the per-user settings.

#include "kl_variant.h"

#include <QString>

#include <array>

namespace kl {

enum TKLFRDialogType { dtReport, dtInvoice, dtQuote, dtReminder, dtOrderConfirmation };
enum TKLFROrientationMode { pomStandard, pomPortraitOnly, pomLandscapeOnly };
enum TKLFRReportFontsize { rpfsNormal, rpfsSmall, rpfsManual };
enum TKLFRDateRangeDisplayMode { drdmStandard, drdmMonthYear, drdmYear, drdmDayOfWeek, drdmCalenderWeek };
// Page orientation of a report, numbered as stored.
enum TKLPrinterOrientation { poPortrait, poLandscape };

inline constexpr int KLReportOptionalParameterCount = 7;

struct TKLReportOptions {
    QString reportname;
    QString reporttitle;
    TKLFRDialogType dialogtype = dtReport;
    bool hideprintmode = false;
    bool hidereporttitle = false;
    bool hideshowheader = false;
    bool hideshowheaderusername = true;
    bool hideshowheaderclientname = true;
    bool hideshowheaderprojectname = true;
    bool hideshowheaderdaterange = true;
    bool showheader = false;
    bool showheaderusername = true;
    bool showheaderclientname = true;
    bool showheaderprojectname = true;
    bool showheaderdaterange = true;
    bool showsignaturefield = false;
    TKLFROrientationMode orientationmode = pomStandard;
    TKLPrinterOrientation orientation = poPortrait;
    QString templatename;
    TKLFRDateRangeDisplayMode daterangedisplaymode = drdmStandard;
    bool daterangedisplaymodecanchange = false;
    TDateTime daterangestart;
    TDateTime daterangeend;
    TKLFRReportFontsize fontsize = rpfsNormal;
    bool canchangefontsize = false;
    bool printcolors = false;
    bool printgroupsonly = false;
    std::array<QString, KLReportOptionalParameterCount> arrOptionalParameter;
    std::array<TVariant, KLReportOptionalParameterCount> arrOptionalParameterValue;

    // Back to a fresh record: texts and both arrays empty, the eight switches
    // of the header lines on, everything else zero, false or the first member.
    void Initialize() { *this = TKLReportOptions(); }
};

// ---- what the dialog type decides

// The templates, file masks and wording of one kind of document.
struct TKLReportTypeSetup {
    QString caption;          // "Reportoptionen", for documents "Ausgabeoptionen"
    QString templatedefault;  // the system setting naming the default template
    QString templatefilter;   // ";"-separated file masks of the offered templates
    QString printobjectname;  // genitive phrase of what is printed ("der Rechnung")
};
// The setup of the dialog type (the default template from the system settings
// in force, empty without them); an unknown type counts as dtReport.
TKLReportTypeSetup KLReportTypeSetup(TKLFRDialogType type);
// "Hier können Sie das Aussehen <phrase> vor dem Druck beeinflussen."
QString KLReportOptionsHeaderText(const QString &printobjectname);
// Documents (every type but dtReport) hide the title, the orientation and the
// header block.
void KLApplyReportDialogType(TKLReportOptions &options);

// ---- the report-specific switches

// Offers switch `index` with its caption (UTF-8) and preset value; a switch
// not offered has no caption and keeps the value.
void KLOfferReportParameter(TKLReportOptions &options, int index, bool offered, const char *caption, bool value);
// Whether switch `index` is offered and on.
bool KLReportParameterOn(const TKLReportOptions &options, int index);

// ---- the per-user memory

// "Reportoptions_" + report name.
QString KLReportOptionsSection(const QString &reportname);
// The report's default title: program INI, section "Reportoptions", key
// "ReportTitle_" + report name, with `callerTitle` as default.
QString KLReportDefaultTitle(const QString &reportname, const QString &callerTitle);

// What loading remembered for storing later.
struct TKLReportOptionsLoaded {
    QString defaultTitle;    // the title before loading (INI default)
    QString templateBefore;  // the template the caller set
    bool dontshow = false;
};

// Sets reportname and, with a name, loads the user's choices over the
// caller's values (title, template, orientation, date-range format, font size
// only when it may change, signature, header switches, the values of named
// optional parameters) and applies the orientation mode: portrait-only and
// landscape-only force the orientation. Without a name only reportname is set.
TKLReportOptionsLoaded KLLoadReportOptions(const QString &reportname, TKLReportOptions &options);
// Whether the dialog shows: without a report name always, otherwise unless
// "dontshow" is stored, and always while Shift is held.
bool KLReportOptionsDialogNeeded(const QString &reportname, const TKLReportOptionsLoaded &loaded, bool shiftDown);
// The orientation choice is open only with pomStandard.
bool KLReportOrientationCanChange(const TKLReportOptions &options);

// The visible checkbox of optional parameter i: a name that does not start with "_".
bool KLReportOptionalParameterShown(const QString &name);
// Whether a value counts as set (the parameter's check box is ticked).
bool KLReportOptionalParameterChecked(const TVariant &value);

// The dialog's controls as the user left them.
struct TKLReportOptionsChoices {
    QString reporttitle;
    QString templatename;
    bool showheader = false;
    bool showheaderusername = false;
    bool showheaderclientname = false;
    bool showheaderprojectname = false;
    bool showheaderdaterange = false;
    bool showsignaturefield = false;
    int orientation = 0;
    int daterangedisplaymode = 0;
    int fontsize = 0;
    std::array<bool, KLReportOptionalParameterCount> parameters{};
    bool dontshow = false;
};
// The choices as the dialog's controls start: from the record.
TKLReportOptionsChoices KLReportOptionsInitialChoices(const TKLReportOptions &options, bool dontshow);
// Takes the choices into the record (OK): a header line switch counts only
// while its check box is shown; every parameter value becomes a Boolean.
void KLApplyReportOptionsChoices(const TKLReportOptionsChoices &choices, TKLReportOptions &options);
// Clears the report's section and writes the record: the title only when not
// empty and not the default title (case ignored), the template only when it is
// not the one held before loading (case ignored), font size and date-range
// format only when they may change, values only of named parameters. Nothing
// without a report name.
void KLStoreReportOptions(const TKLReportOptions &options, const TKLReportOptionsLoaded &loaded, bool dontshow);

} // namespace kl
