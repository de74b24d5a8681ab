#include "kl_dataitems.h"

#include "kl_colors.h"

#include <QStyleOptionViewItem>

namespace kl {

void TKLDataItemFields::assignFields(const TKLDataItemFields &s)
{
    guid_nr = s.guid_nr;
    Datum1 = s.Datum1;
    Datum2 = s.Datum2;
    Integer1 = s.Integer1;
    Integer2 = s.Integer2;
    Float1 = s.Float1;
    Float2 = s.Float2;
    Boolean1 = s.Boolean1;
    Boolean2 = s.Boolean2;
    Pointer1 = s.Pointer1;
    Pointer2 = s.Pointer2;
    string1 = s.string1;
    string2 = s.string2;
    string3 = s.string3;
    String4 = s.String4;
    guid1 = s.guid1;
    guid2 = s.guid2;
    guid3 = s.guid3;
    guid4 = s.guid4;
}

void TKLDataItemLook::SetColor(TDataItemColor color)
{
    if (m_color == color)
        return;
    m_color = color;
    lookChanged();
}

void TKLDataItemLook::SetFontStyle(TFontStyles style)
{
    if (m_fontStyle == style)
        return;
    m_fontStyle = style;
    lookChanged();
}

void TKLDataItemLook::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    lookChanged();
}

void ApplyDataItemLook(QStyleOptionViewItem &option, const TKLDataItemLook &look)
{
    if (look.Color() != kDataItemNoColor)
        option.palette.setColor(QPalette::Text, KLColorFromStored(quint32(look.Color())));
    if (!look.isActive())
        option.palette.setColor(QPalette::Text, QColor(0xC0, 0xC0, 0xC0));
    const TFontStyles s = look.FontStyle();
    if (s.empty())
        return;
    option.font.setBold(s.contains(fsBold));
    option.font.setItalic(s.contains(fsItalic));
    option.font.setUnderline(s.contains(fsUnderline));
    option.font.setStrikeOut(s.contains(fsStrikeOut));
}

} // namespace kl
