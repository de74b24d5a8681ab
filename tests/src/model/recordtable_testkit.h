#pragma once
// Checks of a record's field table against the list of its fields: name, value
// kind, column and flags in order, and accessors that reach a member each.

#include "kl_qstringprint.h"
#include "klfieldtable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kl::test {

enum RecordFlags { N, L, K }; // none, in the list, key and in the list

constexpr TKLFieldKind S = TKLFieldKind::String;
constexpr TKLFieldKind D = TKLFieldKind::DateTime;
constexpr TKLFieldKind F = TKLFieldKind::Float;
constexpr TKLFieldKind I = TKLFieldKind::Integer;
constexpr TKLFieldKind B = TKLFieldKind::Boolean;
constexpr TKLFieldKind C = TKLFieldKind::Currency;
constexpr TKLFieldKind BL = TKLFieldKind::Blob;

struct RecordEntry {
    const char *name;
    TKLFieldKind kind;
    RecordFlags flags;
    const char *column = nullptr; // null: the field's own name
};

// The table holds exactly the expected fields in their order, each with its
// kind, column and flags; only flagged fields and renamed columns carry an
// attribute, and none is read-only.
inline void expectFieldTable(const char *record, const TKLFieldTable &table, const std::vector<RecordEntry> &expected)
{
    ASSERT_EQ(table.size(), expected.size()) << record;
    for (size_t i = 0; i < expected.size(); ++i) {
        const RecordEntry &e = expected[i];
        const TKLFieldDesc &f = table[i];
        SCOPED_TRACE(std::string(record) + "." + e.name);
        EXPECT_EQ(f.name, QLatin1String(e.name)) << "position " << i;
        EXPECT_EQ(f.columnName(), QLatin1String(e.column ? e.column : e.name));
        EXPECT_EQ(f.kind, e.kind);
        EXPECT_EQ(f.attr.primaryKey, e.flags == K);
        EXPECT_EQ(f.attr.inList, e.flags != N);
        EXPECT_FALSE(f.attr.readOnly);
        EXPECT_EQ(f.attr.present, e.flags != N || e.column != nullptr);
    }
}

// A value of the field's kind that no fresh record holds; `n` makes it differ
// from field to field.
inline QVariant sampleFieldValue(const TKLFieldDesc &f, int n = 0)
{
    switch (f.kind) {
    case TKLFieldKind::String: return QStringLiteral("{2AEDD884-7A28-423B-B654-59D8289B2404} Größe %1").arg(n);
    case TKLFieldKind::Blob: return QStringLiteral("ABCDEFGH%1").arg(n);
    case TKLFieldKind::DateTime: return 45321.75 + n;
    case TKLFieldKind::Float: return 7.5 + n;
    case TKLFieldKind::Integer: return 3 + n;
    case TKLFieldKind::Boolean: return true;
    case TKLFieldKind::Currency: return qint64(123456 + n);
    default: return {};
    }
}

// Each field set alone on a fresh record reads back its value and changes no
// other field, so every entry reaches a member of its own; a fresh record
// reads as empty throughout.
template <typename Rec>
void checkAccessors()
{
    const TKLFieldTable &table = Rec::FieldTable();
    const Rec fresh{};
    for (const TKLFieldDesc &f : table) {
        const QVariant empty = f.get(&fresh);
        if (f.kind == TKLFieldKind::String || f.kind == TKLFieldKind::Blob)
            EXPECT_TRUE(empty.toString().isEmpty()) << f.name.toStdString();
        else
            EXPECT_EQ(empty.toDouble(), 0.0) << f.name.toStdString();
    }
    for (size_t i = 0; i < table.size(); ++i) {
        Rec r{};
        table[i].set(&r, sampleFieldValue(table[i]));
        for (size_t j = 0; j < table.size(); ++j) {
            if (j == i)
                EXPECT_EQ(table[j].get(&r), sampleFieldValue(table[j])) << table[j].name.toStdString();
            else
                EXPECT_EQ(table[j].get(&r), table[j].get(&fresh))
                    << "setting " << table[i].name.toStdString() << " changed " << table[j].name.toStdString();
        }
    }
}

} // namespace kl::test
