/*
 * Saves and loads export options as user parameters, with a base section for slot 0 and numbered
 * ones for named configurations, and holds the dialog's rules for columns, types and buttons.
 * Loading lays stored values over what the view has set, so the columns must be added before it,
 * and it ends by separating positions that collide. Storing clears the sections and writes them
 * anew, using the default title that loading left in the state. Both directions depend on the same
 * section names and keys.
 */
#include "kl_exportsettings.h"

#include "kl_namedslots.h"
#include "kl_notifier.h"
#include "klfuncs_startup.h"
#include "kluserparams.h"

#include <array>

namespace kl {

namespace {

const QString kSlotNameKey = QStringLiteral("Slotname");
const QString kDontShowKey = QStringLiteral("dontshow");

QString readText(const QString &section, const QString &key, const QString &def)
{
    return KLReadUserParam(section, key, TVariant(def)).toString();
}

bool readBool(const QString &section, const QString &key, bool def)
{
    return KLReadUserParam(section, key, TVariant(def)).toBool();
}

int readInt(const QString &section, const QString &key, int def)
{
    return KLReadUserParam(section, key, TVariant(def)).toInt();
}

// Column NAME gives "column_NAME_Visible". The key rests on the field name, so renaming a field
// cuts it off from its stored settings.
QString columnKey(const TKLExportField &column, const char *property)
{
    return QStringLiteral("column_") + column.FieldName + u'_' + QLatin1String(property);
}

// The present value is the default of each read, so a setting that was never stored leaves the
// view's choice. Width, sum-skip and currency fields are not stored and stay as the view set them.
void readColumn(const QString &section, TKLExportField &c)
{
    if (!c.HeaderIsWeekDay)
        c.DisplayName = readText(section, columnKey(c, "DisplayName"), c.DisplayName);
    // Checked before the cast: a number outside 0 to 11 keeps the present type instead of making
    // an enum value without a caption.
    const int type = readInt(section, columnKey(c, "FieldType"), int(c.FieldType));
    if (type >= 0 && type < KLEXFieldtypeCount)
        c.FieldType = TKLEXFieldtype(type);
    c.Visible = readBool(section, columnKey(c, "Visible"), c.Visible);
    c.FontStyle = readInt(section, columnKey(c, "FontStyle"), c.FontStyle);
    // Colours are stored as int with their 32 bits unchanged: 4294967295 is written as -1 and
    // comes back as 4294967295.
    c.FontColor = quint32(readInt(section, columnKey(c, "FontColor"), int(c.FontColor)));
    c.ColorBackground = quint32(readInt(section, columnKey(c, "ColorBackground"), int(c.ColorBackground)));
    c.SumUpInFooter = readBool(section, columnKey(c, "SumUpInFooter"), c.SumUpInFooter);
    c.CustomFormat = readText(section, columnKey(c, "CustomFormat"), c.CustomFormat);
    c.ColumnPos = readInt(section, columnKey(c, "ColumnPos"), c.ColumnPos);
    c.HideZeroes = readBool(section, columnKey(c, "HideZeroes"), c.HideZeroes);
}

void writeColumn(const QString &section, const TKLExportField &c)
{
    KLWriteUserParam(section, columnKey(c, "DisplayName"), TVariant(c.DisplayName));
    KLWriteUserParam(section, columnKey(c, "FieldType"), TVariant(int(c.FieldType)));
    KLWriteUserParam(section, columnKey(c, "Visible"), TVariant(c.Visible));
    KLWriteUserParam(section, columnKey(c, "FontStyle"), TVariant(c.FontStyle));
    KLWriteUserParam(section, columnKey(c, "FontColor"), TVariant(int(c.FontColor)));
    KLWriteUserParam(section, columnKey(c, "ColorBackground"), TVariant(int(c.ColorBackground)));
    KLWriteUserParam(section, columnKey(c, "SumUpInFooter"), TVariant(c.SumUpInFooter));
    KLWriteUserParam(section, columnKey(c, "CustomFormat"), TVariant(c.CustomFormat));
    KLWriteUserParam(section, columnKey(c, "ColumnPos"), TVariant(c.ColumnPos));
    KLWriteUserParam(section, columnKey(c, "HideZeroes"), TVariant(c.HideZeroes));
}

} // namespace

QString KLExportOptionsSection(const QString &settingsGuid)
{
    return QStringLiteral("Exportoptions_") + settingsGuid;
}

// Section "S" stays "S" for slot 0 and becomes "S_3" for slot 3.
QString SlotSectionName(const QString &section, int slot)
{
    return slot == 0 ? section : section + QStringLiteral("_%1").arg(slot);
}

QString KLExportDefaultTitle(const QString &settingsGuid, const QString &fallback)
{
    return KLReadProgramIni(QStringLiteral("Exportoptions"), QStringLiteral("ExportTitle_") + settingsGuid,
                            TVariant(fallback))
        .toString();
}

void KLLoadExportSettings(TKLExportOptions &o, int slot, TKLExportSettingsState &state)
{
    if (o.SettingsGUID.isEmpty())
        return;
    const QString section = SlotSectionName(KLExportOptionsSection(o.SettingsGUID), slot);
    // The default title has to be settled before exporttitle_org is taken from it. Storing writes
    // a title only when it differs from that value, so an unchanged title keeps following the
    // default.
    o.exporttitle = KLExportDefaultTitle(o.SettingsGUID, o.exporttitle);
    state.exporttitle_org = o.exporttitle;
    if (slot > 0)
        state.CurrentSlotname = readText(section, kSlotNameKey, QString());
    o.exporttitle = readText(section, QStringLiteral("Exporttitle"), o.exporttitle);
    o.exportpath = readText(section, QStringLiteral("exportpath"), o.exportpath);
    o.exportfilename = readText(section, QStringLiteral("FileName"), o.exportfilename);
    state.templatename = readText(section, QStringLiteral("templatename"), state.templatename);
    o.showheader = readBool(section, QStringLiteral("showheader"), true);
    o.showfooter = readBool(section, QStringLiteral("showfooter"), true);
    o.showalternaterowcolors = readBool(section, QStringLiteral("showalternaterowcolors"), true);
    o.exportguids = true;
    if (state.templatename.isEmpty())
        state.templatename = QStringLiteral("kltemplate.xltm");
    if (o.exportpath.isEmpty())
        o.exportpath = KLExportDesktopFolder();

    // The slot number is appended a second time: slot 2 of section "S" keeps its options in "S_2"
    // and its columns in "S_2_2", while slot 0 keeps both in "S". KLStoreExportSettings builds the
    // same names; changing one side alone would lose the stored columns.
    const QString columnSection = SlotSectionName(section, slot);
    for (auto &[name, column] : o.Columns)
        readColumn(columnSection, *column);
    // A column the view has gained since the last save arrives with its default position, say 2,
    // which a stored column may hold as well.
    KLRepairExportColumnPositions(o);
}

// Compares each column with the others; where two share a position, the other one takes the next
// number of a countdown from count - 1. With A, B and C all at 0, B gets 2, C gets 1 and A keeps
// 0. Positions held by one column are left alone, gaps included.
void KLRepairExportColumnPositions(TKLExportOptions &o)
{
    int m = int(o.Columns.size()) - 1;
    for (const auto &[nameA, a] : o.Columns)
        for (const auto &[nameB, b] : o.Columns)
            if (b.get() != a.get() && b->ColumnPos == a->ColumnPos)
                b->ColumnPos = m--;
}

void KLStoreExportSettings(TKLExportOptions &o, int slot, const QString &slotName, bool dontshow,
                           const TKLExportSettingsState &state)
{
    o.exportguids = true;
    if (o.SettingsGUID.isEmpty())
        return;
    const QString section = SlotSectionName(KLExportOptionsSection(o.SettingsGUID), slot);
    const QString columnSection = SlotSectionName(section, slot);
    // Template name and title are written below only under a condition; without clearing first, an
    // earlier value would survive a return to the default.
    KLClearUserParamSection(section);
    if (columnSection != section)
        KLClearUserParamSection(columnSection);
    if (slot > 0)
        KLWriteUserParam(section, kSlotNameKey, TVariant(slotName));
    if (!state.templatename.isEmpty() && state.templatename.compare(state.templatename_org, Qt::CaseInsensitive) != 0)
        KLWriteUserParam(section, QStringLiteral("templatename"), TVariant(state.templatename));
    if (!o.exporttitle.isEmpty() && o.exporttitle.compare(state.exporttitle_org, Qt::CaseInsensitive) != 0)
        KLWriteUserParam(section, QStringLiteral("exporttitle"), TVariant(o.exporttitle));
    KLWriteUserParam(section, QStringLiteral("showheader"), TVariant(o.showheader));
    KLWriteUserParam(section, QStringLiteral("exportpath"), TVariant(o.exportpath));
    KLWriteUserParam(section, QStringLiteral("showfooter"), TVariant(o.showfooter));
    KLWriteUserParam(section, QStringLiteral("showalternaterowcolors"), TVariant(o.showalternaterowcolors));
    KLWriteUserParam(section, QStringLiteral("exportguids"), TVariant(o.exportguids));
    // KLSkipExportOptions reads this flag from the section of slot 0 only.
    KLWriteUserParam(section, kDontShowKey, TVariant(dontshow));
    for (const auto &[name, column] : o.Columns)
        writeColumn(columnSection, *column);
}

bool KLSkipExportOptions(const QString &settingsGuid, bool shiftDown)
{
    // Without a settings key there is no section to ask, and Shift overrules a stored flag.
    if (settingsGuid.isEmpty() || shiftDown)
        return false;
    return readBool(KLExportOptionsSection(settingsGuid), kDontShowKey, false);
}

QString KLTooManyExportSlotsMessage()
{
    return QStringLiteral("Es können höchstens %1 Exportkonfigurationen gespeichert werden.").arg(KLExportMaxSlots);
}

QString KLExportSlotNameMissingMessage()
{
    return QStringLiteral("Bitte geben Sie einen Namen für die Exportkonfiguration ein.");
}

QString KLExportSlotName(const QString &settingsGuid, int slot)
{
    // The free mark is also the default, so a slot that was never saved reads the same as a
    // deleted one.
    return readText(SlotSectionName(KLExportOptionsSection(settingsGuid), slot), kSlotNameKey,
                    QString::fromUtf16(KLFreeSlotName));
}

namespace {

QStringList slotNames(const QString &settingsGuid)
{
    QStringList names;
    for (int slot = 1; slot <= KLExportMaxSlots; ++slot)
        names << KLExportSlotName(settingsGuid, slot);
    return names;
}

} // namespace

QList<TKLExportSlot> KLUsedExportSlots(const QString &settingsGuid)
{
    QList<TKLExportSlot> used;
    if (settingsGuid.isEmpty())
        return used;
    const QStringList names = slotNames(settingsGuid);
    // The list starts at 0 but the slots at 1, hence i + 1.
    for (int i = 0; i < names.size(); ++i)
        if (names[i] != QString::fromUtf16(KLFreeSlotName))
            used.append({i + 1, names[i]});
    return used;
}

QString KLExportSlotCaption(const TKLExportSlot &slot)
{
    return QStringLiteral("%1. %2").arg(slot.slot).arg(slot.name);
}

// Gives the slot to save in, or -1. The user is told when the name is unusable or no slot is
// found; an empty settings key returns without a message.
int KLSlotForSavingExport(const QString &settingsGuid, const QString &name)
{
    if (settingsGuid.isEmpty())
        return -1;
    // An empty name or the free mark would be stored where no menu lists it.
    if (name.trimmed().isEmpty() || name == QString::fromUtf16(KLFreeSlotName)) {
        ShowMessageOwner(nullptr, KLExportSlotNameMissingMessage(), QStringLiteral("Speichern als"),
                         TMsgDlgType::mtWarning);
        return -1;
    }
    const int slot = KLFindNamedSlot(slotNames(settingsGuid), name);
    if (slot < 0)
        ShowMessageOwner(nullptr, KLTooManyExportSlotsMessage(), QStringLiteral("Speichern als"),
                         TMsgDlgType::mtWarning);
    return slot;
}

bool KLDeleteExportSlot(const QString &settingsGuid, int slot)
{
    if (settingsGuid.isEmpty() || slot < 1 || slot > KLExportMaxSlots)
        return false;
    // Only the name is reset; the slot's other values stay until KLStoreExportSettings clears the
    // section for a new configuration.
    KLWriteUserParam(SlotSectionName(KLExportOptionsSection(settingsGuid), slot), kSlotNameKey,
                     TVariant(QString::fromUtf16(KLFreeSlotName)));
    return true;
}

QStringList KLExportColumnOrder(const TKLExportOptions &o)
{
    int last = -1;
    for (const auto &[name, column] : o.Columns)
        last = std::max(last, column->ColumnPos);
    QStringList names;
    // Goes by position because the map is sorted by name. Gaps are passed over: positions 0, 2 and
    // 5 give three names. Columns sharing a position would give one name between them, so the
    // positions must be distinct.
    for (int pos = 0; pos <= last; ++pos)
        if (const TKLExportField *column = o.GetColumnByOrder(pos))
            names << column->FieldName;
    return names;
}

// The index must be the column's present position, because the neighbour is moved there, and index
// + delta must stay within the columns, the range upEnabled and downEnabled describe for single
// steps.
void KLMoveExportColumn(TKLExportOptions &o, const QString &fieldName, int index, int delta)
{
    TKLExportField *selected = o.ColumnByName(fieldName);
    if (!selected)
        return;
    // Looked up before the selected column moves; afterwards the search could find that column
    // itself. Moving from 2 by -1 swaps positions 2 and 1.
    if (TKLExportField *neighbour = o.GetColumnByOrder(index + delta))
        neighbour->ColumnPos = index;
    selected->ColumnPos = index + delta;
}

bool KLExportTypeSums(int fieldType)
{
    switch (fieldType) {
    case klftInteger:
    case klftFloat:
    case klftCurrency:
    case klftHoursDecimal:
    case klftPercentage:
        return true;
    default:
        return false;
    }
}

bool KLExportTypeHidesZeroes(int fieldType)
{
    // Hours can have their zeroes hidden although they offer no footer sum.
    return KLExportTypeSums(fieldType) || fieldType == klftHours;
}

QString KLExportTypeCaption(const QString &caption, int fieldType, const TKLExportSettings &s)
{
    QString format;
    switch (fieldType) {
    case klftFloat: format = s.NumberFormatFloat; break;
    case klftCurrency: format = s.NumberFormatCurrency; break;
    case klftDate: format = s.NumberFormatDate; break;
    case klftDatetime: format = s.NumberFormatDatetime; break;
    case klftTime: format = s.NumberFormatTime; break;
    case klftHoursDecimal: format = s.NumberFormatHours; break;
    case klftHours: format = QStringLiteral("h:mm"); break;
    default: return caption;
    }
    // Cutting at the first bracket drops a format added by an earlier call, so repeated calls do
    // not pile up: "Stunden (x)" becomes "Stunden (h:mm)".
    return caption.section(u'(', 0, 0).trimmed() + QStringLiteral(" (%1)").arg(format);
}

TKLExportOptionsStatus KLExportOptionsStatus(const TKLExportOptionsInput &in)
{
    TKLExportOptionsStatus s;
    s.editExportOptionsVisible = !in.adminTool;
    s.captionEnabled = in.columnSelected && !in.headerIsWeekDay;
    s.editTemplateEnabled = in.templateIndex > 0;
    // An index of -1, nothing selected, turns both moves off; of five columns, index 0 can only go
    // down and index 4 only up.
    s.upEnabled = in.selectedIndex > 0;
    s.downEnabled = in.selectedIndex >= 0 && in.selectedIndex < in.columnCount - 1;
    s.sumVisible = KLExportTypeSums(in.fieldType);
    // With the footer off, the sum switch of a summable type stays visible but disabled.
    s.sumEnabled = s.sumVisible && in.showFooter;
    s.hideZeroesVisible = KLExportTypeHidesZeroes(in.fieldType);
    return s;
}

} // namespace kl
