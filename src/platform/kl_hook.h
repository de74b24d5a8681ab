#pragma once
// The slots of the process: replaceable functions (a link from one part of the
// desktop to the view or dialog of another, a platform callback) and the
// registries of pages and pickers that the views fill at start.
//
// Every slot is made by one form, so that the process can list them:
//
//     // header: the accessor; THookSlot for a link the desktop install
//     // fills, TTestHookSlot for one that exists so that tests can stand in
//     // for something (empty is then its normal state), TWindowHookSlot for
//     // a receiver a window fills while it is open, a plain reference for a
//     // registry of several entries
//     THookSlot<TKLProjectItemsInvoiceHook> &KLProjectItemsInvoiceHook();
//     // source file: the accessor's body, which names the slot
//     KL_DEFINE_SLOT(KLProjectItemsInvoiceHook)
//
// A slot enters the list of the process the first time its accessor runs
// (its object is made then, so no order of static initialisation matters);
// the desktop install touches every slot of the suite, and its tests compare
// the slots defined in the sources with those it touched and fills.
//
// A THookSlot may be read and replaced by any thread: set() returns the
// previous value, get() a copy that stays valid while in use. The registries
// behind plain references belong to the user-interface thread.

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

namespace kl {

// Who fills a slot.
enum class TKLSlotUse : unsigned char {
    Desktop,   // a link or registry of the suite: the desktop install fills it
    Test,      // a stand-in point for tests: empty means the built-in behaviour
    Window,    // a receiver a window fills while it is open, empty otherwise
};

// What every slot has: its name, its use and the parts left empty.
class TKLNamedSlot {
public:
    TKLNamedSlot(const TKLNamedSlot &) = delete;
    TKLNamedSlot &operator=(const TKLNamedSlot &) = delete;

    QString SlotName() const { return QString::fromLatin1(m_name); }
    TKLSlotUse SlotUse() const { return m_use; }
    // The parts left empty: none when the slot is filled; one empty text
    // for a single function that is empty; the names of the empty entries
    // of a slot with several (a struct of functions, a page registry).
    virtual QStringList EmptyParts() const = 0;

protected:
    TKLNamedSlot(const char *name, TKLSlotUse use);
    virtual ~TKLNamedSlot();

private:
    const char *m_name;
    TKLSlotUse m_use;
};

// The slots made so far, in the order they were made.
std::vector<const TKLNamedSlot *> KLNamedSlots();
// The slot of that name; nullptr while it has not been made.
const TKLNamedSlot *KLFindNamedSlot(const QString &name);

// ---- empty parts of a value

namespace slotdetail {

struct TAnyArg {
    template <typename T>
    operator T() const;   // only in unevaluated braced lists
};
template <typename T, std::size_t... I>
constexpr bool bracesWith(std::index_sequence<I...>)
{
    return requires { T{(void(I), TAnyArg{})...}; };
}
// The number of members of an aggregate (up to 40).
template <typename T, std::size_t N = 0>
constexpr std::size_t memberCount()
{
    if constexpr (N >= 40 || !bracesWith<T>(std::make_index_sequence<N + 1>{}))
        return N;
    else
        return memberCount<T, N + 1>();
}

template <typename T>
concept TTestable = requires(const T &value) { static_cast<bool>(value); };

template <typename T>
QString memberName(std::size_t index)
{
    if constexpr (requires { T::kSlotMemberNames; }) {
        if (index < std::size(T::kSlotMemberNames))
            return QString::fromLatin1(T::kSlotMemberNames[index]);
    }
    return QStringLiteral("member %1").arg(index + 1);
}

template <typename T, typename... M>
QStringList emptyMembers(const M &...members)
{
    QStringList empty;
    std::size_t index = 0;
    const auto visit = [&](const auto &member) {
        if constexpr (TTestable<std::remove_cvref_t<decltype(member)>>) {
            if (!static_cast<bool>(member))
                empty << memberName<T>(index);
        }
        ++index;
    };
    (visit(members), ...);
    return empty;
}

#define KL_SLOT_BIND(N, ...)                                                                                         \
    if constexpr (count == N) {                                                                                        \
        const auto &[__VA_ARGS__] = value;                                                                            \
        return emptyMembers<T>(__VA_ARGS__);                                                                          \
    } else

// The empty members of a struct of functions.
template <typename T>
QStringList emptyMembersOf(const T &value)
{
    constexpr std::size_t count = memberCount<T>();
    static_assert(count > 0 && count < 40, "a slot struct holds 1 to 39 members");
    KL_SLOT_BIND(1, a1)
    KL_SLOT_BIND(2, a1, a2)
    KL_SLOT_BIND(3, a1, a2, a3)
    KL_SLOT_BIND(4, a1, a2, a3, a4)
    KL_SLOT_BIND(5, a1, a2, a3, a4, a5)
    KL_SLOT_BIND(6, a1, a2, a3, a4, a5, a6)
    KL_SLOT_BIND(7, a1, a2, a3, a4, a5, a6, a7)
    KL_SLOT_BIND(8, a1, a2, a3, a4, a5, a6, a7, a8)
    KL_SLOT_BIND(9, a1, a2, a3, a4, a5, a6, a7, a8, a9)
    KL_SLOT_BIND(10, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10)
    KL_SLOT_BIND(11, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11)
    KL_SLOT_BIND(12, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12)
    KL_SLOT_BIND(13, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13)
    KL_SLOT_BIND(14, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14)
    KL_SLOT_BIND(15, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15)
    KL_SLOT_BIND(16, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16)
    KL_SLOT_BIND(17, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17)
    KL_SLOT_BIND(18, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18)
    KL_SLOT_BIND(19, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19)
    KL_SLOT_BIND(20, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20)
    KL_SLOT_BIND(21, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20,
                 a21)
    KL_SLOT_BIND(22, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20,
                 a21, a22)
    KL_SLOT_BIND(23, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20,
                 a21, a22, a23)
    KL_SLOT_BIND(24, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20,
                 a21, a22, a23, a24)
    KL_SLOT_BIND(25, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20,
                 a21, a22, a23, a24, a25)
    KL_SLOT_BIND(26, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20,
                 a21, a22, a23, a24, a25, a26)
    KL_SLOT_BIND(27, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20,
                 a21, a22, a23, a24, a25, a26, a27)
    KL_SLOT_BIND(28, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20,
                 a21, a22, a23, a24, a25, a26, a27, a28)
    KL_SLOT_BIND(29, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20,
                 a21, a22, a23, a24, a25, a26, a27, a28, a29)
    KL_SLOT_BIND(30, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20,
                 a21, a22, a23, a24, a25, a26, a27, a28, a29, a30)
    KL_SLOT_BIND(31, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20,
                 a21, a22, a23, a24, a25, a26, a27, a28, a29, a30, a31)
    KL_SLOT_BIND(32, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20,
                 a21, a22, a23, a24, a25, a26, a27, a28, a29, a30, a31, a32)
    KL_SLOT_BIND(33, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20,
                 a21, a22, a23, a24, a25, a26, a27, a28, a29, a30, a31, a32, a33)
    KL_SLOT_BIND(34, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20,
                 a21, a22, a23, a24, a25, a26, a27, a28, a29, a30, a31, a32, a33, a34)
    KL_SLOT_BIND(35, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20,
                 a21, a22, a23, a24, a25, a26, a27, a28, a29, a30, a31, a32, a33, a34, a35)
    KL_SLOT_BIND(36, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20,
                 a21, a22, a23, a24, a25, a26, a27, a28, a29, a30, a31, a32, a33, a34, a35, a36)
    KL_SLOT_BIND(37, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20,
                 a21, a22, a23, a24, a25, a26, a27, a28, a29, a30, a31, a32, a33, a34, a35, a36, a37)
    KL_SLOT_BIND(38, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20,
                 a21, a22, a23, a24, a25, a26, a27, a28, a29, a30, a31, a32, a33, a34, a35, a36, a37, a38)
    KL_SLOT_BIND(39, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20,
                 a21, a22, a23, a24, a25, a26, a27, a28, a29, a30, a31, a32, a33, a34, a35, a36, a37, a38, a39)
    return {};
}

#undef KL_SLOT_BIND

} // namespace slotdetail

// The empty parts of a slot's value: a function (or anything that tests as
// true when set) is empty or not; an aggregate of functions names its empty
// members (by `static constexpr const char *kSlotMemberNames[]` when it
// declares them, else by number); a registry class answers through a
// function `QStringList KLSlotEmptyParts(const T &)` of its own namespace.
template <typename T>
QStringList KLSlotValueEmptyParts(const T &value)
{
    if constexpr (requires { KLSlotEmptyParts(value); })
        return KLSlotEmptyParts(value);
    else if constexpr (slotdetail::TTestable<T>)
        return static_cast<bool>(value) ? QStringList() : QStringList{QString()};
    else {
        static_assert(std::is_aggregate_v<T>, "a slot value is a function, an aggregate of functions or a registry "
                                              "with KLSlotEmptyParts");
        return slotdetail::emptyMembersOf(value);
    }
}

// ---- the slot of one replaceable value

template <typename F>
class THookSlot : public TKLNamedSlot {
public:
    explicit THookSlot(const char *name, F initial = F{}) : THookSlot(name, TKLSlotUse::Desktop, std::move(initial)) {}

    F set(F value)
    {
        std::lock_guard lock(m_mutex);
        F previous = std::move(m_value);
        m_value = std::move(value);
        return previous;
    }
    F get() const
    {
        std::lock_guard lock(m_mutex);
        return m_value;
    }
    QStringList EmptyParts() const override
    {
        const F value = get();
        return KLSlotValueEmptyParts(value);
    }

protected:
    THookSlot(const char *name, TKLSlotUse use, F initial) : TKLNamedSlot(name, use), m_value(std::move(initial)) {}

private:
    mutable std::mutex m_mutex;
    F m_value{};
};

// A slot that exists so that tests can stand in for something; empty (or
// holding its initial value) it does what the program does.
template <typename F>
class TTestHookSlot : public THookSlot<F> {
public:
    explicit TTestHookSlot(const char *name, F initial = F{})
        : THookSlot<F>(name, TKLSlotUse::Test, std::move(initial))
    {
    }
};

// A slot the window that receives fills while it is open (and empties when
// it closes); empty, nothing receives.
template <typename F>
class TWindowHookSlot : public THookSlot<F> {
public:
    explicit TWindowHookSlot(const char *name, F initial = F{})
        : THookSlot<F>(name, TKLSlotUse::Window, std::move(initial))
    {
    }
};

// ---- the storage KL_DEFINE_SLOT makes

// A registry or struct of functions behind a plain reference.
template <typename T>
class TKLSlotStorage final : public TKLNamedSlot {
public:
    template <typename... A>
    explicit TKLSlotStorage(const char *name, A &&...initial)
        : TKLNamedSlot(name, TKLSlotUse::Desktop), m_value(std::forward<A>(initial)...)
    {
    }
    T &ref() { return m_value; }
    QStringList EmptyParts() const override { return KLSlotValueEmptyParts(m_value); }

private:
    T m_value;
};

template <typename F>
class TKLSlotStorage<THookSlot<F>> final : public THookSlot<F> {
public:
    template <typename... A>
    explicit TKLSlotStorage(const char *name, A &&...initial) : THookSlot<F>(name, std::forward<A>(initial)...)
    {
    }
    THookSlot<F> &ref() { return *this; }
};

template <typename F>
class TKLSlotStorage<TTestHookSlot<F>> final : public TTestHookSlot<F> {
public:
    template <typename... A>
    explicit TKLSlotStorage(const char *name, A &&...initial) : TTestHookSlot<F>(name, std::forward<A>(initial)...)
    {
    }
    TTestHookSlot<F> &ref() { return *this; }
};

template <typename F>
class TKLSlotStorage<TWindowHookSlot<F>> final : public TWindowHookSlot<F> {
public:
    template <typename... A>
    explicit TKLSlotStorage(const char *name, A &&...initial) : TWindowHookSlot<F>(name, std::forward<A>(initial)...)
    {
    }
    TWindowHookSlot<F> &ref() { return *this; }
};

} // namespace kl

// The body of a slot's accessor (declared in a header as `X &Name();`): the
// slot named Name, made on first use, with the initial value when given.
#define KL_DEFINE_SLOT(Name, ...)                                                                                     \
    decltype(Name()) Name()                                                                                           \
    {                                                                                                                  \
        static ::kl::TKLSlotStorage<std::remove_reference_t<decltype(Name())>> slot(#Name __VA_OPT__(, ) __VA_ARGS__); \
        return slot.ref();                                                                                             \
    }
