#pragma once
// Tables of treatments keyed by widget class, as the form-wide routines use
// them (styling, business-term translation): each component of a form is
// handled by the first row whose class it belongs to. Modules above this one
// add rows for their own widgets, placed before the row of a base class.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <mutex>
#include <vector>

namespace kl {

using TKLClassMatch = std::function<bool(const QObject *component)>;

// A match for the class T and its descendants.
template <typename T> TKLClassMatch KLMatchClass()
{
    return [](const QObject *component) { return dynamic_cast<const T *>(component) != nullptr; };
}

// The rows of one routine; F is the treatment's function type.
template <typename F> class TKLClassRows {
public:
    struct Row {
        QString name;   // the class the row stands for (for placement and tests)
        TKLClassMatch matches;
        F treat;
    };

    explicit TKLClassRows(std::vector<Row> rows) : m_rows(std::move(rows)) {}

    // Adds the row before the row named `before`, or at the end when there is
    // no such row; a row of the same name is replaced in place.
    void add(Row row, const QString &before = QString())
    {
        std::lock_guard lock(m_mutex);
        auto named = [&](const QString &name) {
            return std::find_if(m_rows.begin(), m_rows.end(), [&](const Row &r) { return r.name == name; });
        };
        if (auto same = named(row.name); same != m_rows.end()) {
            *same = std::move(row);
            return;
        }
        m_rows.insert(before.isEmpty() ? m_rows.end() : named(before), std::move(row));
    }

    QStringList names() const
    {
        std::lock_guard lock(m_mutex);
        QStringList result;
        for (const Row &row : m_rows)
            result << row.name;
        return result;
    }

    // A copy of the rows, to run without holding the table.
    std::vector<Row> rows() const
    {
        std::lock_guard lock(m_mutex);
        return m_rows;
    }

    // The treatment of the first row that matches; empty when none does.
    static F find(const std::vector<Row> &rows, const QObject *component)
    {
        const auto row = std::find_if(rows.begin(), rows.end(), [component](const Row &r) { return r.matches(component); });
        return row == rows.end() ? F() : row->treat;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Row> m_rows;
};

// The children of the form and their children, in creation order; windows
// owned by the form (its dialogs, not its popup menus) and their children are left out.
std::vector<QObject *> KLFormComponents(QWidget *form);

} // namespace kl
