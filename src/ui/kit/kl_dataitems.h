#pragma once
// What the data items of the list view and of the tree view share: the key
// and spare values a dialog keeps with a row or node, and its look (colour,
// active state, font style).

#include "treenodetypes.h"

#include <QDateTime>
#include <QString>

class QStyleOptionViewItem;

namespace kl {

// Colours of a row or node: $00BBGGRR; kDataItemNoColor for the control's colour.
using TDataItemColor = qint64;
constexpr TDataItemColor kDataItemNoColor = -1;

// The key and the spare values of a data item.
struct TKLDataItemFields {
    QString guid_nr;
    QString Hint;
    QString string1, string2, string3, String4;
    QString guid1, guid2, guid3, guid4;
    void *Pointer1 = nullptr;   // not owned
    void *Pointer2 = nullptr;
    bool Boolean1 = false, Boolean2 = false;
    int Integer1 = 0, Integer2 = 0;
    float Float1 = 0, Float2 = 0;
    QDateTime Datum1, Datum2;

    // Copies the key, dates, numbers, flags, references, texts and keys (not Hint).
    void assignFields(const TKLDataItemFields &source);
};

// The look of a data item's row or node; a change repaints through lookChanged.
class TKLDataItemLook {
public:
    virtual ~TKLDataItemLook() = default;
    // Text colour; kDataItemNoColor for the control's colour.
    TDataItemColor Color() const { return m_color; }
    void SetColor(TDataItemColor color);
    // Font style; empty for the control's font style.
    TFontStyles FontStyle() const { return m_fontStyle; }
    void SetFontStyle(TFontStyles style);
    // An inactive item is drawn in silver.
    bool isActive() const { return m_active; }
    void setActive(bool active);

protected:
    virtual void lookChanged() = 0;

private:
    bool m_active = true;
    TDataItemColor m_color = kDataItemNoColor;
    TFontStyles m_fontStyle;
};

// Paints the item's colour (silver when inactive) and font style into the option.
void ApplyDataItemLook(QStyleOptionViewItem &option, const TKLDataItemLook &look);

} // namespace kl
