// Header set-up, columns, font scale, per-user view settings and saved views
// of the data-bound tree.

#include "klcustomtree.h"

#include <QToolBar>

namespace kl {

void TqvKLCustomTree::HeaderColumnChange(QObject *, int, bool) {}

void TqvKLCustomTree::pmAddHeaderPopupItem(QObject *, int, TAddPopupItemType &) {}

void TqvKLCustomTree::CreateHeader()
{
    Model()->removeAllColumns();
}

bool TqvKLCustomTree::ReadUserparams(int)
{
    return false;
}

bool TqvKLCustomTree::WriteUserparams(const QString &, int)
{
    return false;
}

QString TqvKLCustomTree::UserparamsSection(int configid) const
{
    QString s = QStringLiteral("TreeOptions_") + FTreeguid;
    if (configid > 0)
        s += QLatin1Char('_') + QString::number(configid);
    return s;
}

int TqvKLCustomTree::AddColumn(const QString &caption, int width, int minwidth, int maxwidth, bool visible,
                               Qt::Alignment alignment, int options)
{
    TKLTreeColumn c;
    c.caption = caption;
    c.alignment = alignment;
    c.options = options == 0 ? KLDefaultColumnOptions : options;
    c.minWidth = minwidth;
    c.maxWidth = maxwidth < 0 ? 10000 : maxwidth;
    const int i = Model()->appendColumn(c);
    SetColumnWidth(i, width);
    SetColumnVisible(i, visible);
    return i;
}

void TqvKLCustomTree::HideColumn(int column)
{
    if (column >= 0 && column < ColumnCount())
        SetColumnVisible(column, false);
}

void TqvKLCustomTree::ScaleColumnWidths() {}

void TqvKLCustomTree::ReadColumnTitlesFromIni() {}

void TqvKLCustomTree::ReadColumnTitleFromIni(int) {}

bool TqvKLCustomTree::WriteColumnTitlesToIni()
{
    return false;
}

void TqvKLCustomTree::ReadHeaderUserparams(const QString &, const std::map<int, bool> &, bool) {}

void TqvKLCustomTree::WriteHeaderUserparams(const QString &, bool, bool) {}

QString TqvKLCustomTree::SaveExpansionStateText()
{
    return QString();
}

int TqvKLCustomTree::CountSavedConfigs()
{
    return 0;
}

int TqvKLCustomTree::FindConfigSlot(const QString &)
{
    return -1;
}

int TqvKLCustomTree::SaveConfigAs(const QString &, int, Qt::SortOrder, int)
{
    return -1;
}

void TqvKLCustomTree::BuildViewsToolbar(QToolBar *) {}

void TqvKLCustomTree::HeaderClick(int) {}

void TqvKLCustomTree::ShowHeaderPopupmenu(const QPoint &) {}

void TqvKLCustomTree::SetFontScale(TqvKLTreeFontScale value)
{
    FFontScale = value;
}

QString TqvKLCustomTree::GetFontName() const
{
    return font().family();
}

int TqvKLCustomTree::GetFontSize() const
{
    return 9;
}

int TqvKLCustomTree::GetFontSizeSmall() const
{
    return GetFontsizeSmaller(nullptr);
}

int TqvKLCustomTree::GetFontsizeSmaller(const QFont *) const
{
    return 7;
}

int TqvKLCustomTree::GetFontSizeToolbar() const
{
    return 8;
}

float TqvKLCustomTree::GetColumnWidthFactor() const
{
    return 1.0f;
}

int TqvKLCustomTree::CWF(int colwidth) const
{
    return int(GetColumnWidthFactor() * float(colwidth));
}

} // namespace kl
