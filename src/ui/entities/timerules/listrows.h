#pragma once
// The rows of a list's open query as plain values: every row from the
// query's current one to its end read by the list's row reader (which looks
// its columns up once), with a progress told after each row that may stop
// the read there. The lists of time entries and projects read so.

#include "kladquery.h"

#include <functional>
#include <vector>

namespace kl {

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
