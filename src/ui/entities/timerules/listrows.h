#pragma once
// The rows of a list's open query as plain values: every row from the
// query's current one to its end read by the list's row reader (which looks
// its columns up once), with a progress told after each row that may stop
// the read there. The lists of time entries, projects and project items read
// so. TKLListRowColumns binds a row's members to the query's columns once, by
// name and kind of value, and fills a row from the current record.

#include "kladquery.h"

#include <functional>
#include <vector>

namespace kl {

template <typename Row>
class TKLListRowColumns {
public:
    explicit TKLListRowColumns(TKLADQuery &query) : m_query(query) {}

    // The position of the column (any case); -1 when the query lacks it. A
    // required column that is missing raises kl::Exception.
    int indexOf(const char *name, bool required = false) const
    {
        const QString n = QString::fromLatin1(name);
        if (required)
            return m_query.FieldByName(n).Index();
        const TKLField *f = m_query.FindField(n);
        return f ? f->Index() : -1;
    }
    // Binds the member to the column by its kind of value; false when the
    // query lacks the column.
    bool text(const char *name, QString Row::*m, bool required = false) { return bind(m_texts, name, m, required); }
    bool number(const char *name, int Row::*m, bool required = false) { return bind(m_numbers, name, m, required); }
    bool big(const char *name, qint64 Row::*m, bool required = false) { return bind(m_bigs, name, m, required); }
    bool money(const char *name, Currency Row::*m, bool required = false) { return bind(m_money, name, m, required); }
    bool real(const char *name, double Row::*m, bool required = false) { return bind(m_reals, name, m, required); }
    bool moment(const char *name, TDateTime Row::*m, bool required = false)
    {
        return bind(m_moments, name, m, required);
    }
    // A number that is on when not 0.
    bool flag(const char *name, bool Row::*m, bool required = false) { return bind(m_flags, name, m, required); }

    // Fills the bound members from the current record.
    void read(Row &row) const
    {
        for (const auto &c : m_texts)
            row.*c.member = m_query.Fields(c.index).AsString();
        for (const auto &c : m_numbers)
            row.*c.member = m_query.Fields(c.index).AsInteger();
        for (const auto &c : m_bigs)
            row.*c.member = m_query.Fields(c.index).AsLargeInt();
        for (const auto &c : m_money)
            row.*c.member = m_query.Fields(c.index).AsCurrency();
        for (const auto &c : m_reals)
            row.*c.member = m_query.Fields(c.index).AsFloat();
        for (const auto &c : m_moments)
            row.*c.member = m_query.Fields(c.index).AsDateTime();
        for (const auto &c : m_flags)
            row.*c.member = m_query.Fields(c.index).AsInteger() != 0;
    }

private:
    template <typename M>
    struct Column {
        int index;
        M Row::*member;
    };
    template <typename M>
    bool bind(std::vector<Column<M>> &list, const char *name, M Row::*member, bool required)
    {
        const int i = indexOf(name, required);
        if (i >= 0)
            list.push_back({i, member});
        return i >= 0;
    }

    TKLADQuery &m_query;
    std::vector<Column<QString>> m_texts;
    std::vector<Column<int>> m_numbers;
    std::vector<Column<qint64>> m_bigs;
    std::vector<Column<Currency>> m_money;
    std::vector<Column<double>> m_reals;
    std::vector<Column<TDateTime>> m_moments;
    std::vector<Column<bool>> m_flags;
};

template <typename Row, typename Reader>
std::vector<Row> KLReadListRows(TKLADQuery &query, const std::function<bool(int rowsRead)> &progress)
{
    std::vector<Row> rows;
    const Reader reader(query);
    while (!query.Eof()) {
        reader.read(rows.emplace_back());
        if (progress && !progress(int(rows.size())))
            break;
        query.Next();
    }
    return rows;
}

} // namespace kl
