/*
 * Carries the print options of a report from the stored user parameters through the options dialog
 * and back. KLLoadReportOptions lays the stored values over the caller's defaults, the choices
 * structure takes them to the dialog, KLApplyReportOptionsChoices brings them back and
 * KLStoreReportOptions saves them. The TKLReportOptionsLoaded from loading has to be kept for
 * storing, which compares title and template with it. Optional parameters must be offered before
 * loading, since slots without a name are passed over. Reports without a name are neither loaded
 * nor stored.
 */
#include "reportoptions.h"

#include "klfuncs_startup.h"
#include "kluserparams.h"
#include "sysconfiguration.h"

#include <algorithm>

namespace kl {

namespace {

const QString kReporttitle = QStringLiteral("Reporttitle");
const QString kTemplatename = QStringLiteral("templatename");
const QString kOrientation = QStringLiteral("orientation");
const QString kDaterange = QStringLiteral("daterangedisplaymode");
const QString kFontsize = QStringLiteral("fontsize");
const QString kShowheader = QStringLiteral("showheader");
const QString kShowheaderUsername = QStringLiteral("showheaderusername");
const QString kShowheaderClientname = QStringLiteral("showheaderclientname");
const QString kShowheaderProjectname = QStringLiteral("showheaderprojectname");
const QString kShowheaderDaterange = QStringLiteral("showheaderdaterange");
const QString kShowsignature = QStringLiteral("showsignaturefield");
const QString kDontshow = QStringLiteral("dontshow");

// The key carries the slot number and not the caption, so moving a parameter to another slot hands
// it the value users stored for the former one.
QString parameterKey(int i)
{
    return QStringLiteral("optionalparametervalue") + QString::number(i);
}

// A stored ordinal brought into the enumeration's range (a damaged value
// gives the first member).
template <typename E>
E ordinal(int value, E last)
{
    // Works for enumerations that run from 0 to last without gaps. A member added behind the one
    // the callers pass would be read as the first member until they pass the new one.
    return value < 0 || value > int(last) ? E(0) : E(value);
}

bool readBool(const QString &section, const QString &key, bool current)
{
    return KLReadUserParam(section, key, current).toBool();
}

int readInt(const QString &section, const QString &key, int current)
{
    return KLReadUserParam(section, key, current).toInt();
}

} // namespace

TKLReportTypeSetup KLReportTypeSetup(TKLFRDialogType type)
{
    const TSysConfiguration *sys = KLSysConfiguration();
    const QString documents = QStringLiteral("Ausgabeoptionen");
    // There is no default branch: dtReport and any type without a case of its own end at the
    // general report setup below the switch. Without a configuration the template name is empty
    // while the other texts stay.
    switch (type) {
    case dtInvoice:
        return {documents, sys ? sys->invoice_template : QString(), QStringLiteral("*INVOICE*;*RECHNUNG*"),
                QStringLiteral("der Rechnung")};
    case dtQuote:
        return {documents, sys ? sys->quote_template : QString(), QStringLiteral("*QUOTE*;*ANGEBOT*"),
                QStringLiteral("des Angebots")};
    case dtReminder:
        return {documents, sys ? sys->invoicereminder_template : QString(),
                QStringLiteral("*REMINDER*;*MAHNUNG*;*ERINNERUNG*"), QStringLiteral("der Erinnerung")};
    case dtOrderConfirmation:
        return {documents, sys ? sys->OrderConfirmation_Template : QString(),
                QStringLiteral("*ORDERCONFIRMATION*;*AUFTRAG*;*QUOTE*;*ANGEBOT*"),
                QStringLiteral("der Auftragsbestätigung")};
    case dtReport:
        break;
    }
    return {QStringLiteral("Reportoptionen"), sys ? sys->Printtemplate : QString(), QStringLiteral("KLBASE*.klr"),
            QStringLiteral("des Reports")};
}

QString KLReportOptionsHeaderText(const QString &printobjectname)
{
    return QStringLiteral("Hier können Sie das Aussehen %1 vor dem Druck beeinflussen.").arg(printobjectname);
}

void KLOfferReportParameter(TKLReportOptions &options, int index, bool offered, const char *caption, bool value)
{
    // A parameter that is not offered gets an empty name, and that alone makes KLReportParameterOn
    // answer false, even with a value of true. The index must lie between 0 and
    // KLReportOptionalParameterCount - 1.
    options.arrOptionalParameter[size_t(index)] = offered ? QString::fromUtf8(caption) : QString();
    options.arrOptionalParameterValue[size_t(index)] = value;
}

bool KLReportParameterOn(const TKLReportOptions &options, int index)
{
    return !options.arrOptionalParameter[size_t(index)].isEmpty()
           && options.arrOptionalParameterValue[size_t(index)].toBool();
}

void KLApplyReportDialogType(TKLReportOptions &options)
{
    // The flags are only ever switched on here; for dtReport the ones the caller set remain.
    if (options.dialogtype == dtReport)
        return;
    options.hideshowheader = true;
    options.hidereporttitle = true;
    options.hideprintmode = true;
}

QString KLReportOptionsSection(const QString &reportname)
{
    return QStringLiteral("Reportoptions_") + reportname;
}

QString KLReportDefaultTitle(const QString &reportname, const QString &callerTitle)
{
    // A title in the program's ini file takes precedence over the one the caller brings.
    return KLReadProgramIni(QStringLiteral("Reportoptions"), QStringLiteral("ReportTitle_") + reportname, callerTitle)
        .toString();
}

TKLReportOptionsLoaded KLLoadReportOptions(const QString &reportname, TKLReportOptions &options)
{
    TKLReportOptionsLoaded loaded;
    options.reportname = reportname;
    if (reportname.isEmpty())
        return loaded;
    const QString s = KLReportOptionsSection(reportname);
    // Title and template are remembered before the user's own values are read. Taken any later,
    // they would equal those values, and storing would then drop the user's title or template as
    // unchanged.
    options.reporttitle = KLReportDefaultTitle(reportname, options.reporttitle);
    loaded.defaultTitle = options.reporttitle;
    loaded.templateBefore = options.templatename;

    options.reporttitle = KLReadUserParam(s, kReporttitle, options.reporttitle).toString();
    options.templatename = KLReadUserParam(s, kTemplatename, options.templatename).toString();
    options.orientation = ordinal(readInt(s, kOrientation, options.orientation), poLandscape);
    options.daterangedisplaymode = ordinal(readInt(s, kDaterange, options.daterangedisplaymode), drdmCalenderWeek);
    // Without the right to change the font size a value stored earlier is ignored and the caller's
    // stays.
    if (options.canchangefontsize)
        options.fontsize = ordinal(readInt(s, kFontsize, options.fontsize), rpfsManual);
    options.showsignaturefield = readBool(s, kShowsignature, options.showsignaturefield);
    options.showheader = readBool(s, kShowheader, options.showheader);
    options.showheaderusername = readBool(s, kShowheaderUsername, options.showheaderusername);
    options.showheaderclientname = readBool(s, kShowheaderClientname, options.showheaderclientname);
    options.showheaderprojectname = readBool(s, kShowheaderProjectname, options.showheaderprojectname);
    options.showheaderdaterange = readBool(s, kShowheaderDaterange, options.showheaderdaterange);

    // Must follow the reading above: a stored landscape gives way to portrait in a report that
    // allows portrait only.
    if (options.orientationmode == pomPortraitOnly)
        options.orientation = poPortrait;
    else if (options.orientationmode == pomLandscapeOnly)
        options.orientation = poLandscape;

    for (int i = 0; i < KLReportOptionalParameterCount; ++i) {
        // An unnamed slot keeps whatever value the caller put there.
        if (options.arrOptionalParameter[size_t(i)].isEmpty())
            continue;
        TVariant &value = options.arrOptionalParameterValue[size_t(i)];
        // An unassigned value reads as a switch that is off.
        value = KLReadUserParam(s, parameterKey(i), value.isEmpty() ? TVariant(false) : value);
    }
    // Defaults to false, so the dialog appears until the user has switched it off for this report.
    loaded.dontshow = readBool(s, kDontshow, false);
    return loaded;
}

bool KLReportOptionsDialogNeeded(const QString &reportname, const TKLReportOptionsLoaded &loaded, bool shiftDown)
{
    // A nameless report has no stored choice to rely on, so it asks each time. Shift brings the
    // dialog back after "dontshow" was stored, which also gives the user a way to undo it.
    return reportname.isEmpty() || !loaded.dontshow || shiftDown;
}

bool KLReportOrientationCanChange(const TKLReportOptions &options)
{
    return options.orientationmode == pomStandard;
}

bool KLReportOptionalParameterShown(const QString &name)
{
    // A leading underscore only hides the name from the dialog. "_detail" is still loaded, applied
    // and stored, because those loops test for an empty name alone.
    return !name.isEmpty() && !name.startsWith(u'_');
}

bool KLReportOptionalParameterChecked(const TVariant &value)
{
    if (value.isEmpty())
        return false;
    // The value may come from the stored parameters and hold any text, so a failing conversion has
    // to end here as "off" and not in the dialog.
    try {
        return value.toBool();
    } catch (const std::exception &) {
        // A text that is no Boolean is not "true".
        return false;
    }
}

TKLReportOptionsChoices KLReportOptionsInitialChoices(const TKLReportOptions &options, bool dontshow)
{
    TKLReportOptionsChoices c;
    c.reporttitle = options.reporttitle;
    c.templatename = options.templatename;
    c.showheader = options.showheader;
    c.showheaderusername = options.showheaderusername;
    c.showheaderclientname = options.showheaderclientname;
    c.showheaderprojectname = options.showheaderprojectname;
    c.showheaderdaterange = options.showheaderdaterange;
    c.showsignaturefield = options.showsignaturefield;
    c.orientation = options.orientation;
    c.daterangedisplaymode = options.daterangedisplaymode;
    c.fontsize = options.fontsize;
    for (int i = 0; i < KLReportOptionalParameterCount; ++i)
        c.parameters[size_t(i)] = KLReportOptionalParameterChecked(options.arrOptionalParameterValue[size_t(i)]);
    c.dontshow = dontshow;
    return c;
}

void KLApplyReportOptionsChoices(const TKLReportOptionsChoices &choices, TKLReportOptions &options)
{
    options.reporttitle = choices.reporttitle;
    options.showheader = choices.showheader;
    // A header field the report hides is forced off, even if the choice copied from the options
    // says true; otherwise it would print with no box to switch it off.
    options.showheaderusername = choices.showheaderusername && !options.hideshowheaderusername;
    options.showheaderclientname = choices.showheaderclientname && !options.hideshowheaderclientname;
    options.showheaderprojectname = choices.showheaderprojectname && !options.hideshowheaderprojectname;
    options.showheaderdaterange = choices.showheaderdaterange && !options.hideshowheaderdaterange;
    options.showsignaturefield = choices.showsignaturefield;
    options.templatename = choices.templatename;
    // The choices are brought into range again, so a number such as -1 gives the first member and
    // not an invalid enumeration value.
    options.orientation = ordinal(choices.orientation, poLandscape);
    options.daterangedisplaymode = ordinal(choices.daterangedisplaymode, drdmCalenderWeek);
    options.fontsize = ordinal(choices.fontsize, rpfsManual);
    // Each slot is overwritten with a plain Boolean, named or not, so a text held there before
    // becomes true or false.
    for (int i = 0; i < KLReportOptionalParameterCount; ++i)
        options.arrOptionalParameterValue[size_t(i)] = TVariant(choices.parameters[size_t(i)]);
}

void KLStoreReportOptions(const TKLReportOptions &options, const TKLReportOptionsLoaded &loaded, bool dontshow)
{
    if (options.reportname.isEmpty())
        return;
    const QString s = KLReportOptionsSection(options.reportname);
    // Clearing has to come before the writing. It removes a title or template that is back at its
    // default, along with keys that are not written below, such as the font size while it cannot
    // be changed.
    KLClearUserParamSection(s);
    // With the default "Stunden" neither "stunden" nor an empty title is saved, so the report goes
    // on following the default. "Stunden Mai" is saved and wins at the next load.
    if (!options.reporttitle.isEmpty()
        && options.reporttitle.compare(loaded.defaultTitle, Qt::CaseInsensitive) != 0)
        KLWriteUserParam(s, kReporttitle, options.reporttitle);
    // Unlike the title, an emptied template name is stored if there was one before, so the choice
    // of no template survives.
    if (options.templatename.compare(loaded.templateBefore, Qt::CaseInsensitive) != 0)
        KLWriteUserParam(s, kTemplatename, options.templatename);
    KLWriteUserParam(s, kOrientation, int(options.orientation));
    KLWriteUserParam(s, kShowheader, options.showheader);
    KLWriteUserParam(s, kShowheaderUsername, options.showheaderusername);
    KLWriteUserParam(s, kShowheaderClientname, options.showheaderclientname);
    KLWriteUserParam(s, kShowheaderProjectname, options.showheaderprojectname);
    KLWriteUserParam(s, kShowheaderDaterange, options.showheaderdaterange);
    KLWriteUserParam(s, kShowsignature, options.showsignaturefield);
    KLWriteUserParam(s, kDontshow, dontshow);
    if (options.canchangefontsize)
        KLWriteUserParam(s, kFontsize, int(options.fontsize));
    if (options.daterangedisplaymodecanchange)
        KLWriteUserParam(s, kDaterange, int(options.daterangedisplaymode));
    // Uses the same test for a name as the loading, so both handle the same slots.
    for (int i = 0; i < KLReportOptionalParameterCount; ++i)
        if (!options.arrOptionalParameter[size_t(i)].isEmpty())
            KLWriteUserParam(s, parameterKey(i), options.arrOptionalParameterValue[size_t(i)]);
}

} // namespace kl
