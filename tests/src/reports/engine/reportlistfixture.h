#pragma once
// A list report as the program builds one: A4, margins 10 mm, page header,
// column header and page footer 1 cm each, a master data band of 1 cm rows
// over the bound data set "sqlquery", and the texts of the prepared pages.

#include "kl_reportengine.h"

#include <QStringList>

namespace kl::report::test {

inline constexpr double kOneCm = KLReportPixelsPerCm;

inline TKLMemo *addMemo(TKLBand *band, const QString &name, const QString &text, double top = 0,
                        double height = kOneCm, double left = 0, double width = 8 * kOneCm)
{
    auto *memo = band->add<TKLMemo>();
    memo->name = name;
    memo->text = text;
    memo->left = left;
    memo->top = top;
    memo->width = width;
    memo->height = height;
    return memo;
}

struct ListReport {
    TKLReport report;
    TKLPage *page = nullptr;
    TKLBand *header = nullptr;
    TKLBand *columns = nullptr;
    TKLBand *data = nullptr;
    TKLBand *footer = nullptr;

    ListReport()
    {
        report.name = QStringLiteral("Liste");
        report.doublePass = true;
        page = report.addPage(QStringLiteral("Page1"));
        page->SetPaper(KLPaperA4);
        header = page->addBand(TKLBandType::PageHeader, QStringLiteral("PageHeader1"));
        header->height = kOneCm;
        addMemo(header, QStringLiteral("memPages"), QStringLiteral("[Page#] / [TotalPages#]"));
        columns = page->addBand(TKLBandType::ColumnHeader, QStringLiteral("ColumnHeader1"));
        columns->height = kOneCm;
        addMemo(columns, QStringLiteral("memLabel"), QStringLiteral("Text"));
        data = page->addBand(TKLBandType::MasterData, QStringLiteral("MasterData"));
        data->height = kOneCm;
        data->dataSetName = QStringLiteral("sqlquery");
        addMemo(data, QStringLiteral("memText"), QStringLiteral("[<sqlquery.\"text\">]"));
        footer = page->addBand(TKLBandType::PageFooter, QStringLiteral("footer"));
        footer->height = kOneCm;
        addMemo(footer, QStringLiteral("lbFooterLeft"), QStringLiteral("Fußzeile"));
    }
};

// "Zeile 1" ... "Zeile n" as the rows of a bound data set "sqlquery" (field "text").
inline std::shared_ptr<TKLBoundDataSet> rowsDataSet(int rows)
{
    auto set = std::make_shared<TKLBoundDataSet>(QStringLiteral("sqlquery"), QStringList{QStringLiteral("text")});
    for (int i = 1; i <= rows; ++i)
        set->AppendRow({TVariant(QStringLiteral("Zeile %1").arg(i))});
    return set;
}

// The texts a band printed on a prepared page, top to bottom.
inline QStringList bandTexts(const TKLPreparedPage &page, const QString &band)
{
    QStringList texts;
    for (const TKLPreparedItem &item : page.items)
        if (item.kind == TKLPreparedKind::Text && KLReportSameName(item.bandName, band))
            texts << item.text;
    return texts;
}

inline const TKLPreparedItem *findItem(const TKLPreparedPage &page, const QString &object, int occurrence = 0)
{
    for (const TKLPreparedItem &item : page.items)
        if (KLReportSameName(item.objectName, object) && occurrence-- == 0)
            return &item;
    return nullptr;
}

} // namespace kl::report::test
