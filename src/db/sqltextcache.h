#pragma once
// Bounded caches keyed by SQL text: the least recently used entry goes when a
// new one would exceed the capacity. TKLTextLru serves one owner (a
// connection's prepared statements); TKLSqlTextMemo is the process-wide,
// thread-safe memo of what a constant text expands to (macro positions,
// escapes), which every connection shares.

#include <QHash>
#include <QString>

#include <atomic>
#include <cstddef>
#include <list>
#include <mutex>
#include <optional>
#include <utility>

namespace kl {

// Least-recently-used map from a text to a value; not thread-safe.
template <typename Value>
class TKLTextLru {
public:
    explicit TKLTextLru(std::size_t capacity) : m_capacity(capacity) {}

    // The value of the text, which becomes the most recently used; none when absent.
    const Value *find(const QString &key)
    {
        const auto it = m_index.constFind(key);
        if (it == m_index.constEnd())
            return nullptr;
        m_items.splice(m_items.begin(), m_items, *it);
        return &m_items.front().second;
    }
    // Removes the text's entry and hands its value over; none when absent.
    std::optional<Value> take(const QString &key)
    {
        const auto it = m_index.constFind(key);
        if (it == m_index.constEnd())
            return std::nullopt;
        std::optional<Value> value(std::move((*it)->second));
        m_items.erase(*it);
        m_index.erase(it);
        return value;
    }
    // Stores the value as the most recently used (replacing an entry of the
    // same text); the least recently used entry goes when the cache is full.
    void put(const QString &key, Value value)
    {
        if (m_capacity == 0)
            return;
        take(key);
        if (m_items.size() >= m_capacity) {
            m_index.remove(m_items.back().first);
            m_items.pop_back();
        }
        m_items.emplace_front(key, std::move(value));
        m_index.insert(key, m_items.begin());
    }
    void clear()
    {
        m_index.clear();
        m_items.clear();
    }
    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    std::size_t capacity() const { return m_capacity; }

private:
    using Items = std::list<std::pair<QString, Value>>;
    std::size_t m_capacity;
    Items m_items;   // the most recently used first
    QHash<QString, typename Items::iterator> m_index;
};

// Whether the process-wide SQL text memos answer from what they keep (on by
// default). Off, every text is expanded afresh: tests compare both ways.
bool KLDBSqlTextCaching();
// Switches the memos on or off; returns the previous setting. Switching
// either way empties them.
bool KLDBSetSqlTextCaching(bool on);
// How many expansions the memos have answered from what they keep, since start.
quint64 KLDBSqlTextCacheHits();

namespace detail {
// Counts one answer from a memo.
void KLDBCountSqlTextCacheHit();
// Changes each time the memos are switched, so a memo empties itself on its next use.
unsigned KLDBSqlTextCacheGeneration();
} // namespace detail

// A thread-safe memo of a pure function of an SQL text: `lookup` answers
// from it, `remember` stores a result. Bounded like TKLTextLru.
template <typename Value>
class TKLSqlTextMemo {
public:
    explicit TKLSqlTextMemo(std::size_t capacity) : m_items(capacity) {}

    // The kept result for the text; none when it is not kept or the memos are off.
    std::optional<Value> lookup(const QString &text)
    {
        if (!KLDBSqlTextCaching())
            return std::nullopt;
        std::lock_guard lock(m_mutex);
        syncGeneration();
        const Value *value = m_items.find(text);
        if (!value)
            return std::nullopt;
        detail::KLDBCountSqlTextCacheHit();
        return *value;
    }
    void remember(const QString &text, const Value &value)
    {
        if (!KLDBSqlTextCaching())
            return;
        std::lock_guard lock(m_mutex);
        syncGeneration();
        m_items.put(text, value);
    }

private:
    void syncGeneration()
    {
        const unsigned generation = detail::KLDBSqlTextCacheGeneration();
        if (generation != m_generation) {
            m_items.clear();
            m_generation = generation;
        }
    }

    std::mutex m_mutex;
    TKLTextLru<Value> m_items;
    unsigned m_generation = 0;
};

} // namespace kl
