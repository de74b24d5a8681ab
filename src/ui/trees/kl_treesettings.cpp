/*
 * Keeps a tree's header, expanded nodes, hidden toolbar buttons and saved views as texts and
 * numbers, and maps the font scale to sizes. The header and the saved views live in user parameter
 * sections named after the tree's GUID, with a slot number added for a saved view. A column is
 * written as one packed value; reading falls back to the older separate keys, and writing has
 * those converted first. The encoding and decoding functions form pairs over stored text, so a
 * change to one side needs the other changed too and must still read what users have stored.
 */
#include "kl_treesettings.h"

#include "configuration.h"
#include "kl_namedslots.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kl_treecolumnsettings.h"
#include "kluserparams.h"
#include "qvmeminifile.h"

#include <cmath>

namespace kl {

namespace {

const QString kColumnKey = QStringLiteral("Col");
const QString kConfigNameKey = QStringLiteral("Configname");
const QString kCrLf = QStringLiteral("\r\n");
// Doubles as the default when a slot's name is read, so a slot with nothing stored reports this
// name and counts as free.
const QString kFreeViewName = QString::fromUtf16(KLTreeFreeViewName);

int readInt(const QString &section, const QString &key, int defaultValue)
{
    return KLReadUserParam(section, key, TVariant::fromInteger(defaultValue)).toInt();
}

bool readBool(const QString &section, const QString &key, bool defaultValue)
{
    return KLReadUserParam(section, key, TVariant::fromBoolean(defaultValue)).toBool();
}

QString readText(const QString &section, const QString &key, const QString &defaultValue)
{
    return KLReadUserParam(section, key, TVariant::fromUnicodeString(defaultValue)).toString();
}

void writeInt(const QString &section, const QString &key, int value)
{
    KLWriteUserParam(section, key, TVariant::fromInteger(value));
}

// The settings of older versions kept three keys per column; they are
// converted for all trees of the user at once. When the store in force is the
// settings object's own, the conversion also stores the user's settings.
void convertOlderColumnKeys()
{
    TqvMemIniFile *store = KLUserParams();
    if (!store)
        return;
    const TConfiguration *config = KLConfiguration();
    // Compares addresses: only when the store in force is the configuration's own object does the
    // converting function for the whole configuration run.
    if (config && &config->userparamsini() == store)
        KLConvertTreeColumnSettings();
    else
        KLConvertTreeColumnKeys(*store);
}

// A default of -1 marks a missing width. Column 0 stands for the whole section: an old width
// without a packed value means it is not converted yet.
bool hasOlderColumnKeys(const QString &section)
{
    return readInt(section, QStringLiteral("ColWidth0"), -1) >= 0
           && readText(section, kColumnKey + u'0', QString()).isEmpty();
}

// Scale 1 and unknown values give the normal size.
int byScale(int fontScale, int small, int normal, int large, int big)
{
    switch (fontScale) {
    case 0:
        return small;
    case 2:
        return large;
    case 3:
        return big;
    default:
        return normal;
    }
}

} // namespace

// ---- sections

QString KLTreeOptionsSection(const QString &treeGuid)
{
    return QStringLiteral("TreeOptions_") + treeGuid;
}

// View 0 is the tree's own section; view 2 adds "_2" to that name.
QString KLTreeViewSection(const QString &treeGuid, int view)
{
    const QString base = KLTreeOptionsSection(treeGuid);
    return view > 0 ? base + u'_' + QString::number(view) : base;
}

// ---- one column

QString KLEncodeColumnSetting(const TKLTreeColumnSetting &column)
{
    QString text = QString::number(column.visible ? 1 : 0) + u';' + QString::number(column.width);
    if (column.hasPosition)
        text += u';' + QString::number(column.position);
    return text;
}

// Missing or unreadable fields fall back: visibility to shown, width and position to those of
// current. "0;80" over a column at position 3 gives hidden, width 80, position 3. A visibility
// number other than 1 means hidden, and a stored position is ignored when current has none.
TKLTreeColumnSetting KLDecodeColumnSetting(const QString &value, const TKLTreeColumnSetting &current)
{
    const QStringList fields = value.split(u';');
    const auto field = [&fields](qsizetype i, int defaultValue) {
        return i < fields.size() ? StrToIntDef(fields.at(i).trimmed(), defaultValue) : defaultValue;
    };
    TKLTreeColumnSetting column = current;
    column.visible = field(0, 1) == 1;
    column.width = field(1, current.width);
    if (current.hasPosition)
        column.position = field(2, current.position);
    return column;
}

// ---- the header

void KLReadHeaderSettings(const QString &section, TKLTreeHeaderSettings &header, const std::map<int, bool> &available,
                          bool withSort, bool anyColumnClickable)
{
    // The caller must fill header.columns with the defaults first: their number sets how many
    // columns are read, and their values stay where nothing is stored.
    for (int i = 0; i < header.columns.size(); ++i) {
        TKLTreeColumnSetting &column = header.columns[i];
        const QString suffix = QString::number(i);
        const QString value = readText(section, kColumnKey + suffix, QString());
        if (!value.isEmpty()) {
            column = KLDecodeColumnSetting(value, column);
        } else {
            column.width = readInt(section, QStringLiteral("ColWidth") + suffix, column.width);
            column.visible = readBool(section, QStringLiteral("ColVisible") + suffix, column.visible);
            if (column.hasPosition)
                column.position = readInt(section, QStringLiteral("ColPos") + suffix, column.position);
        }
        // An empty map sets no limits. Otherwise a column missing from the map is hidden like one
        // marked false; the map can hide a column but not show one the user hid.
        if (!available.empty()) {
            const auto it = available.find(i);
            column.visible = column.visible && it != available.end() && it->second;
        }
    }
    if (!withSort)
        return;
    // Without a clickable column the stored sort column is passed over and -1 is set. The
    // auto-size index also falls back to -1, not to the value the header came with.
    header.sortColumn = anyColumnClickable ? readInt(section, QStringLiteral("SortColumn"), header.sortColumn) : -1;
    header.sortDirection = readInt(section, QStringLiteral("SortDirection"), header.sortDirection);
    header.autoSizeIndex = readInt(section, QStringLiteral("AutoSizeIndex"), -1);
}

bool KLHeaderColumnStored(const QString &section, int column)
{
    const QString suffix = QString::number(column);
    return !readText(section, kColumnKey + suffix, QString()).isEmpty()
           || readInt(section, QStringLiteral("ColWidth") + suffix, -1) >= 0;
}

void KLWriteHeaderSettings(const QString &section, const TKLTreeHeaderSettings &header, bool withSort)
{
    // Must come before the loop: once a packed value for column 0 is written, the test no longer
    // recognises the section as an old one.
    if (hasOlderColumnKeys(section))
        convertOlderColumnKeys();
    for (int i = 0; i < header.columns.size(); ++i)
        KLWriteUserParam(section, kColumnKey + QString::number(i),
                         TVariant::fromUnicodeString(KLEncodeColumnSetting(header.columns.at(i))));
    if (!withSort)
        return;
    writeInt(section, QStringLiteral("SortColumn"), header.sortColumn);
    writeInt(section, QStringLiteral("SortDirection"), header.sortDirection);
    if (header.autoSizeIndex >= 0)
        writeInt(section, QStringLiteral("AutoSizeIndex"), header.autoSizeIndex);
}

// ---- expanded nodes

QString KLEncodeExpandState(const QStringList &keys)
{
    return KLExpandStateHex(keys.join(kCrLf));
}

QString KLExpandStateHex(const QString &text)
{
    QString hex;
    hex.reserve(text.size() * 2);
    for (const QChar c : text)
        hex += IntToHex(c.unicode(), 2);
    return hex;
}

// The ok flag, which may be null, turns true only after the whole text was read; an odd length or
// a character that is no hex digit leaves it false with an empty list. "410D0A42" gives the keys
// "A" and "B". An empty text is valid and gives no keys, so callers need the flag to tell the two
// cases apart.
QStringList KLDecodeExpandState(const QString &stored, bool *ok)
{
    if (ok)
        *ok = false;
    if (stored.size() % 2 != 0)
        return {};
    QString text;
    text.reserve(stored.size() / 2);
    for (qsizetype i = 0; i < stored.size(); i += 2) {
        const int high = HexDigitValue(stored.at(i));
        const int low = HexDigitValue(stored.at(i + 1));
        if (high < 0 || low < 0)
            return {};
        text += QChar(char16_t(high * 16 + low));
    }
    if (ok)
        *ok = true;
    if (text.endsWith(kCrLf))
        text.chop(kCrLf.size());
    // Splitting an empty text would give one empty key instead of none.
    if (text.isEmpty())
        return {};
    return text.split(kCrLf);
}

// ---- toolbar buttons the user hid

QString KLEncodeHiddenButtons(const std::map<int, bool> &visibleButtons)
{
    QStringList tags;
    for (const auto &[tag, visible] : visibleButtons)
        if (!visible)
            tags << QString::number(tag);
    return tags.join(u';');
}

// With buttons 1 and 3 visible and 2 hidden, a stored "3" gives 1 and 2 visible and 3 hidden. An
// empty text changes nothing, so the flags the map came with stay.
void KLApplyHiddenButtons(std::map<int, bool> &visibleButtons, const QString &stored)
{
    if (stored.isEmpty())
        return;
    for (auto &entry : visibleButtons)
        entry.second = true;
    // A tag the map does not know is added to it as hidden, and an unreadable one counts as tag 0.
    for (const QString &tag : stored.split(u';'))
        visibleButtons[StrToIntDef(tag.trimmed(), 0)] = false;
}

// ---- saved views

QString KLTooManySavedViewsMessage()
{
    return QStringLiteral("Es können höchstens %1 Ansichten gespeichert werden.").arg(KLTreeMaxSavedViews);
}

QString KLSavedViewName(const QString &treeGuid, int slot)
{
    return readText(KLTreeViewSection(treeGuid, slot), kConfigNameKey, kFreeViewName);
}

QList<TKLSavedView> KLSavedViews(const QString &treeGuid)
{
    QList<TKLSavedView> views;
    if (treeGuid.isEmpty())
        return views;
    for (int slot = 1; slot <= KLTreeMaxSavedViews; ++slot) {
        const QString name = KLSavedViewName(treeGuid, slot);
        if (name != kFreeViewName)
            views.append({slot, name});
    }
    return views;
}

int KLCountSavedViews(const QString &treeGuid)
{
    return int(KLSavedViews(treeGuid).size());
}

int KLFindViewSlot(const QString &treeGuid, const QString &name)
{
    if (treeGuid.isEmpty())
        return -1;
    QStringList names;
    // The free slots go into the list too, in slot order, so position 0 stands for slot 1.
    for (int slot = 1; slot <= KLTreeMaxSavedViews; ++slot)
        names << KLSavedViewName(treeGuid, slot);
    return KLFindNamedSlot(names, name);
}

int KLSlotForSavingView(const QString &treeGuid, const QString &name)
{
    const int slot = KLFindViewSlot(treeGuid, name);
    // The warning appears only for a tree with a GUID; without one the -1 is returned silently.
    if (slot < 0 && !treeGuid.isEmpty())
        ShowMessageOwner(nullptr, KLTooManySavedViewsMessage(), QStringLiteral("Ansicht speichern"),
                         TMsgDlgType::mtWarning);
    return slot;
}

bool KLDeleteSavedView(const QString &treeGuid, int slot)
{
    // Slot 0 has to be refused: its section is the tree's own, and clearing it would wipe the
    // current settings. Clearing a saved slot removes its name as well, which makes the slot free
    // again.
    if (treeGuid.isEmpty() || slot < 1 || slot > KLTreeMaxSavedViews)
        return false;
    KLClearUserParamSection(KLTreeViewSection(treeGuid, slot));
    return true;
}

QString KLSavedViewCaption(const QString &name)
{
    // Keeps the part before the first "[": "Offen [Team]" becomes "Offen", and a name without a
    // bracket is only trimmed.
    return name.section(u'[', 0, 0).trimmed();
}

QString KLSavedViewHint(const QString &name)
{
    return QStringLiteral("Ansicht: ") + name;
}

// ---- font scale

int KLTreeFontPointSize(int fontScale)
{
    return byScale(fontScale, 8, 9, 10, 11);
}

int KLTreeNodeHeight(int fontScale)
{
    return byScale(fontScale, 14, 18, 21, 23);
}

int KLTreeToolbarFontPointSize(int fontScale)
{
    return byScale(fontScale, 7, 8, 9, 9);
}

float KLTreeColumnWidthFactor(int fontScale)
{
    // The small scale keeps the column widths as they are, although its font is smaller.
    switch (fontScale) {
    case 2:
        return 1.1f;
    case 3:
        return 1.2f;
    default:
        return 1.0f;
    }
}

int KLTreeScaledColumnWidth(int fontScale, int width)
{
    // The fraction is cut off, not rounded: width 125 at scale 2 is 137.5 and gives 137.
    return static_cast<int>(KLTreeColumnWidthFactor(fontScale) * static_cast<float>(width));
}

int KLSmallerFontSize(int pointSize)
{
    // In the default rounding mode halves go to the even number: 10 points give 7.5 and so 8,
    // while 6 points give 4.5 and so 4.
    return static_cast<int>(std::nearbyint(pointSize * 0.75));
}

} // namespace kl
