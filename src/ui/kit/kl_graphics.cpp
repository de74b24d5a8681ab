#include "kl_graphics.h"

#include "conversions.h"
#include "kl_colors.h"
#include "kl_dialogicons.h"

#include <QImageReader>

#include <algorithm>
#include <array>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace kl {

namespace {

bool isResampleFormat(QImage::Format format)
{
    return format == QImage::Format_RGB888 || format == QImage::Format_RGB32 || format == QImage::Format_ARGB32;
}

int bytesPerPixelOf(const QImage &image)
{
    return image.format() == QImage::Format_RGB888 ? 3 : 4;
}

// dst with src's size and format when it differs in format only.
void prepareTarget(const QImage &src, QImage &dst, int width, int height)
{
    if (dst.width() != width || dst.height() != height || dst.format() != src.format())
        dst = QImage(width, height, src.format());
}

} // namespace

bool IsHorizontalGradient(TGradientType gradient)
{
    return gradient == gtHorizontal || gradient == gtHorizontalStripes;
}

// ------------------------------------------------------------------ resampling

namespace {

// The averaging of one line depends only on the two lengths: each destination
// pixel is the sum of source pixels times their weights, scaled by
// DstCount / SrcCount and truncated. The averaging is specified in extended
// precision, whose rounding decides the truncation where the exact result is
// a whole number (a flat area may come out one below it).
using real = long double;
struct TResamplePlan {
    struct Term {
        int source;   // may be SrcCount: the extra pixel that repeats the last
        real weight;  // in source pixels
        qint32 units; // the weight in 1/DstCount of a source pixel, exact
    };
    std::vector<Term> terms;
    std::vector<int> first;  // terms of destination j: first[j] .. first[j + 1] - 1
    real scale = 1;
    // Per destination pixel and byte value: the result where all its terms
    // read that value (-1: not yet known).
    mutable std::vector<qint16> flat;
    qint32 srcCount = 1;     // the units of weight of one destination pixel
    // Destination pixels of two terms whose units add up to SrcCount: the sum
    // is b x SrcCount + (a - b) x u0 for the values a and b, so its integer
    // part and whether it divides evenly depend on a - b alone. One table per
    // distinct u0; entry a - b + 255 holds 2 x floor((a - b) x u0 / SrcCount),
    // plus 1 where it divides evenly. pairTable[j]: the table, -1 for none.
    std::vector<std::vector<qint16>> pairTables;
    std::vector<int> pairTable;
    // Destination pixels of two terms one of which has no units (a weight of
    // a rounding residue): the exact value is the other term's value v, and
    // the extended sum grows with the residue term's value r. So the result
    // is v - 1 exactly while r is below a threshold that depends on v alone.
    // tinyTerm[j]: the index of that term, -1 for none; thresholds per pixel
    // and v (-1: not yet known).
    std::vector<int> tinyTerm;
    mutable std::vector<qint16> thresholds;
    // A destination pixel inside one source pixel takes the whole width from
    // a fresh need: all such pixels share one weight and so one result per
    // value, which is mostly the value itself or one below it.
    enum TSingleKind { skSame, skOneBelow, skTable };
    TSingleKind singleKind = skTable;
    std::array<quint8, 256> single{};
    std::vector<char> usesSingle;   // per destination pixel
};

quint8 resampledByte(real sum, real scale);

// Walks the source with the amount still needed for the current destination
// pixel and the part left of the current source pixel. A source pixel is
// sampled whole: the part left is always 1 when the walk reaches a new one.
TResamplePlan resamplePlan(int srcCount, int dstCount)
{
    TResamplePlan plan;
    plan.srcCount = srcCount;
    plan.scale = real(dstCount) / real(srcCount);
    const real width = 1.0L / plan.scale;
    real need = width;
    real left = 1.0L;
    int i = 0;
    const auto units = [&](real weight) { return qint32(std::llround(double(weight * dstCount))); };
    plan.first.reserve(std::size_t(dstCount) + 1);
    plan.first.push_back(0);
    plan.flat.assign(std::size_t(dstCount) * 256, -1);
    for (int j = 0; j < dstCount;) {
        if (left < need) {
            plan.terms.push_back({std::min(i, srcCount), left, units(left)});
            need -= left;
            left = 1.0L;
            ++i;
        } else {
            plan.terms.push_back({std::min(i, srcCount), need, units(need)});
            plan.first.push_back(int(plan.terms.size()));
            left -= need;
            need = width;
            ++j;
        }
    }
    bool same = true, oneBelow = true;
    for (int v = 0; v < 256; ++v) {
        const quint8 result = resampledByte(real(v) * width, plan.scale);
        plan.single[std::size_t(v)] = result;
        same = same && result == v;
        oneBelow = oneBelow && result == std::max(v - 1, 0);
    }
    plan.singleKind = same ? TResamplePlan::skSame : oneBelow ? TResamplePlan::skOneBelow : TResamplePlan::skTable;
    plan.usesSingle.assign(std::size_t(dstCount), 0);
    plan.pairTable.assign(std::size_t(dstCount), -1);
    plan.tinyTerm.assign(std::size_t(dstCount), -1);
    std::vector<std::pair<qint32, int>> tableOfUnits;
    for (int j = 0; j < dstCount; ++j) {
        const int from = plan.first[j];
        if (plan.first[j + 1] - from == 1 && plan.terms[from].weight == width)
            plan.usesSingle[std::size_t(j)] = 1;
        if (plan.first[j + 1] - from != 2 || plan.terms[from].units + plan.terms[from + 1].units != srcCount)
            continue;
        if (plan.terms[from].units == 0 || plan.terms[from + 1].units == 0) {
            plan.tinyTerm[std::size_t(j)] = plan.terms[from].units == 0 ? 0 : 1;
            if (plan.thresholds.empty())
                plan.thresholds.assign(std::size_t(dstCount) * 256, -1);
            continue;
        }
        const qint32 u0 = plan.terms[from].units;
        const auto known = std::find_if(tableOfUnits.begin(), tableOfUnits.end(),
                                         [u0](const auto &entry) { return entry.first == u0; });
        if (known != tableOfUnits.end()) {
            plan.pairTable[std::size_t(j)] = known->second;
            continue;
        }
        std::vector<qint16> table(511);
        for (int d = -255; d <= 255; ++d) {
            const qint64 product = qint64(d) * u0;
            qint64 q = product / srcCount;
            if (product % srcCount != 0 && product < 0)
                --q;
            table[std::size_t(d + 255)] = qint16(2 * q + (product % srcCount == 0 ? 1 : 0));
        }
        plan.pairTables.push_back(std::move(table));
        tableOfUnits.emplace_back(u0, int(plan.pairTables.size()) - 1);
        plan.pairTable[std::size_t(j)] = tableOfUnits.back().second;
    }
    return plan;
}

// The plans of the last few pairs of lengths, with what they remembered of
// flat areas (a header band repaints at the same sizes again and again).
// The reference stays valid until the next call on the same thread.
const TResamplePlan &cachedPlan(int srcCount, int dstCount)
{
    struct Entry {
        int srcCount;
        int dstCount;
        std::unique_ptr<TResamplePlan> plan;
    };
    constexpr std::size_t kKept = 4;
    thread_local std::vector<Entry> cache;
    const auto hit = std::find_if(cache.begin(), cache.end(), [&](const Entry &e) {
        return e.srcCount == srcCount && e.dstCount == dstCount;
    });
    if (hit != cache.end()) {
        std::rotate(cache.begin(), hit, hit + 1);
    } else {
        if (cache.size() == kKept)
            cache.pop_back();
        cache.insert(cache.begin(), Entry{srcCount, dstCount, std::make_unique<TResamplePlan>(resamplePlan(srcCount, dstCount))});
    }
    return *cache.front().plan;
}

// The byte values 0 to 255 in extended precision (loaded, not converted).
const std::array<real, 256> &byteValues()
{
    static const std::array<real, 256> values = [] {
        std::array<real, 256> v{};
        for (int i = 0; i < 256; ++i)
            v[std::size_t(i)] = real(i);
        return v;
    }();
    return values;
}

// Trunc(sum x scale) in extended precision, limited to a byte.
quint8 resampledByte(real sum, real scale)
{
    const real v = sum * scale;
    if (!(v > 0))
        return 0;
    if (v >= 255)
        return 255;
    // Truncation through double (no change of the x87 rounding mode),
    // corrected where rounding to double reached the next whole number.
    int n = int(double(v));
    if (real(n) > v)
        --n;
    return quint8(n);
}

// Scratch space of applyPlan, kept over the lines of one pass.
struct TResampleBuffers {
    std::vector<qint32> sums;
    std::vector<int> pending;
    std::vector<const quint8 *> rows;
};

#if defined(__SSE2__)
// Two-term lanes 16 at a time, for a destination pixel whose units u0 and
// SrcCount - u0 weigh the values a and b: b + floor((a - b) x u0 / SrcCount)
// in single precision, exact because every product, quotient and remainder is
// a whole number below 2^24 (SrcCount up to 32768). Lanes whose sum divides
// evenly are appended to `pending`, except those with a == b whose result is
// known in `flat`: they take it at once. The number of lanes done.
int pairLanes16(const quint8 *in0, const quint8 *in1, quint8 *out, int lanes, qint32 u0, qint32 divisor,
                const qint16 *flat, int *pending, int &evenly)
{
    if (divisor > 32768)
        return 0;
    const __m128 units = _mm_set1_ps(float(u0));
    const __m128 divisorPs = _mm_set1_ps(float(divisor));
    const __m128 reciprocal = _mm_set1_ps(1.0f / float(divisor));
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 zero = _mm_setzero_ps();
    const __m128i zero8 = _mm_setzero_si128();
    // floor(d x u0 / divisor) of four 32-bit differences; the lanes that divide evenly as four bits.
    const auto quarter = [&](__m128i d32, int &evenBits) {
        const __m128 x = _mm_mul_ps(_mm_cvtepi32_ps(d32), units);
        const __m128 t = _mm_mul_ps(x, reciprocal);
        __m128 q = _mm_cvtepi32_ps(_mm_cvttps_epi32(t));
        q = _mm_sub_ps(q, _mm_and_ps(_mm_cmpgt_ps(q, t), one));
        __m128 r = _mm_sub_ps(x, _mm_mul_ps(q, divisorPs));
        const __m128 below = _mm_cmplt_ps(r, zero);
        const __m128 above = _mm_cmpge_ps(r, divisorPs);
        q = _mm_add_ps(_mm_sub_ps(q, _mm_and_ps(below, one)), _mm_and_ps(above, one));
        r = _mm_sub_ps(_mm_add_ps(r, _mm_and_ps(below, divisorPs)), _mm_and_ps(above, divisorPs));
        evenBits = _mm_movemask_ps(_mm_cmpeq_ps(r, zero));
        return _mm_cvttps_epi32(q);
    };
    // The 16-bit results b + floor(...) of eight lanes.
    const auto half = [&](__m128i a16, __m128i b16, int &evenBits) {
        const __m128i d16 = _mm_sub_epi16(a16, b16);
        int low = 0, high = 0;
        const __m128i q0 = quarter(_mm_srai_epi32(_mm_unpacklo_epi16(d16, d16), 16), low);
        const __m128i q1 = quarter(_mm_srai_epi32(_mm_unpackhi_epi16(d16, d16), 16), high);
        evenBits = low | (high << 4);
        return _mm_add_epi16(_mm_packs_epi32(q0, q1), b16);
    };
    int k = 0;
    for (; k + 16 <= lanes; k += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in0 + k));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in1 + k));
        int evenLow = 0, evenHigh = 0;
        const __m128i low = half(_mm_unpacklo_epi8(a, zero8), _mm_unpacklo_epi8(b, zero8), evenLow);
        const __m128i high = half(_mm_unpackhi_epi8(a, zero8), _mm_unpackhi_epi8(b, zero8), evenHigh);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + k), _mm_packus_epi16(low, high));
        const unsigned equal = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b)));
        unsigned even = unsigned(evenLow | (evenHigh << 8)) & ~equal;
        for (unsigned flats = equal; flats != 0; flats &= flats - 1) {
            const int lane = k + __builtin_ctz(flats);
            const int known = flat[in0[lane]];
            if (known >= 0)
                out[lane] = quint8(known);
            else
                even |= 1u << (lane - k);
        }
        for (; even != 0; even &= even - 1)
            pending[evenly++] = k + __builtin_ctz(even);
    }
    return k;
}
#endif

// Resamples `lanes` interleaved values: value k of source pixel i is at
// src(i)[k], of destination pixel j at dst(j)[k].
//
// The exact average of a destination value is sum / SrcCount with the whole
// sum of the source values times their weight units; its integer part is the
// result wherever the sum does not divide evenly (the extended sum lies far
// closer to the exact value than to the next whole number). Where it divides
// evenly, the extended sum may fall just below the whole number and decides:
// those values are collected first and summed in extended precision after
// the loop over the lanes, so that loop has no branch that depends on the
// pixels. Where all terms read one value, the result is a function of that
// value: it is remembered per destination pixel and value.
template<typename SrcRow, typename DstRow>
void applyPlan(const TResamplePlan &plan, int lanes, SrcRow src, DstRow dst, TResampleBuffers &buf)
{
    const std::size_t width = std::size_t(lanes);
    buf.sums.resize(width);
    buf.pending.resize(width);
    const int dstCount = int(plan.first.size()) - 1;
    const qint32 divisor = plan.srcCount;
    const double reciprocal = 1.0 / divisor;
    const real scale = plan.scale;
    for (int j = 0; j < dstCount; ++j) {
        const int from = plan.first[j];
        const int count = plan.first[j + 1] - from;
        const TResamplePlan::Term *terms = plan.terms.data() + from;
        qint16 *flat = plan.flat.data() + std::size_t(j) * 256;
        quint8 *__restrict d = dst(j);
        buf.rows.resize(std::size_t(count));
        for (int t = 0; t < count; ++t)
            buf.rows[std::size_t(t)] = src(terms[t].source);
        const auto extended = [&](int k) {
            real exact = 0;
            for (int t = 0; t < count; ++t)
                exact += byteValues()[buf.rows[std::size_t(t)][k]] * terms[t].weight;
            return exact;
        };
        const auto flatResult = [&](quint8 v, int k) {
            if (flat[v] < 0)
                flat[v] = resampledByte(extended(k), scale);
            return quint8(flat[v]);
        };
        if (count == 1) {
            const quint8 *__restrict in = buf.rows[0];
            if (!plan.usesSingle[std::size_t(j)]) {
                for (int k = 0; k < lanes; ++k)
                    d[k] = flatResult(in[k], k);
            } else if (plan.singleKind == TResamplePlan::skSame) {
                std::memcpy(d, in, width);
            } else if (plan.singleKind == TResamplePlan::skOneBelow) {
                for (int k = 0; k < lanes; ++k)
                    d[k] = quint8(in[k] - (in[k] > 0));
            } else {
                for (int k = 0; k < lanes; ++k)
                    d[k] = plan.single[in[k]];
            }
            continue;
        }
        if (const int tiny = plan.tinyTerm[std::size_t(j)]; tiny >= 0) {
            qint16 *threshold = plan.thresholds.data() + std::size_t(j) * 256;
            const quint8 *__restrict mainIn = buf.rows[std::size_t(1 - tiny)];
            const quint8 *__restrict tinyIn = buf.rows[std::size_t(tiny)];
            // V(v, r) >= v from the first residue value r on (256: never).
            const auto firstNotBelow = [&](int v) {
                const auto notBelow = [&](int r) {
                    const real x0 = byteValues()[tiny == 0 ? r : v] * terms[0].weight;
                    const real exact = x0 + byteValues()[tiny == 0 ? v : r] * terms[1].weight;
                    return !(exact * scale < byteValues()[v]);
                };
                int lo = 0, hi = 256;
                while (lo < hi) {
                    const int mid = (lo + hi) / 2;
                    if (notBelow(mid))
                        hi = mid;
                    else
                        lo = mid + 1;
                }
                return qint16(lo);
            };
            for (int k = 0; k < lanes; ++k) {
                const int v = mainIn[k];
                int limit = threshold[v];
                if (limit < 0)
                    limit = threshold[v] = firstNotBelow(v);
                d[k] = quint8(v - int(v > 0 && tinyIn[k] < limit));
            }
            continue;
        }
        int *__restrict pending = buf.pending.data();
        int evenly = 0;
        if (const int table = plan.pairTable[std::size_t(j)]; table >= 0) {
            const qint16 *entry = plan.pairTables[std::size_t(table)].data() + 255;
            const quint8 *__restrict in0 = buf.rows[0];
            const quint8 *__restrict in1 = buf.rows[1];
            int k = 0;
#if defined(__SSE2__)
            k = pairLanes16(in0, in1, d, lanes, terms[0].units, divisor, flat, pending, evenly);
#endif
            for (; k < lanes; ++k) {
                const int a = in0[k];
                const int b = in1[k];
                const int e = entry[a - b];
                const int known = flat[a];
                const bool useFlat = (a == b) & (known >= 0);
                d[k] = quint8(useFlat ? known : b + (e >> 1));
                pending[evenly] = k;
                evenly += (e & 1) & int(!useFlat);
            }
        } else {
            qint32 *__restrict sum = buf.sums.data();
            {
                const quint8 *__restrict in = buf.rows[0];
                const qint32 w = terms[0].units;
                for (int k = 0; k < lanes; ++k)
                    sum[k] = in[k] * w;
            }
            for (int t = 1; t < count; ++t) {
                const quint8 *__restrict in = buf.rows[std::size_t(t)];
                const qint32 w = terms[t].units;
                for (int k = 0; k < lanes; ++k)
                    sum[k] += in[k] * w;
            }
            for (int k = 0; k < lanes; ++k) {
                const qint32 s = sum[k];
                qint32 q = qint32(s * reciprocal);
                qint32 r = s - q * divisor;
                const qint32 fix = qint32(r >= divisor) - qint32(r < 0);
                q += fix;
                r -= fix * divisor;
                d[k] = quint8(std::clamp(q, 0, 255));
                pending[evenly] = k;
                evenly += r == 0;
            }
        }
        for (int e = 0; e < evenly; ++e) {
            const int k = pending[e];
            const quint8 v0 = buf.rows[0][k];
            bool same = true;
            for (int t = 1; t < count && same; ++t)
                same = buf.rows[std::size_t(t)][k] == v0;
            if (same) {
                d[k] = flatResult(v0, k);
            } else {
                const int q = d[k];
                d[k] = quint8(q - int(q > 0 && extended(k) * scale < byteValues()[q]));
            }
        }
    }
}

// Pixel x of a row goes to out + x * stride; gatherRow is the way back.
void scatterRow(const quint8 *row, int count, int bpp, quint8 *out, std::size_t stride)
{
    for (int x = 0; x < count; ++x, row += bpp, out += stride)
        if (bpp == 4)
            std::memcpy(out, row, 4);
        else
            std::memcpy(out, row, 3);
}

void gatherRow(const quint8 *in, std::size_t stride, int count, int bpp, quint8 *row)
{
    for (int x = 0; x < count; ++x, in += stride, row += bpp)
        if (bpp == 4)
            std::memcpy(row, in, 4);
        else
            std::memcpy(row, in, 3);
}

} // namespace

void ResampleLine(const quint8 *src, int srcCount, quint8 *dst, int dstCount, int bytesPerPixel)
{
    if (srcCount <= 0 || dstCount <= 0 || bytesPerPixel <= 0)
        return;
    TResampleBuffers buffers;
    applyPlan(
        cachedPlan(srcCount, dstCount), bytesPerPixel,
        [&](int i) { return src + std::ptrdiff_t(i) * bytesPerPixel; },
        [&](int j) { return dst + std::ptrdiff_t(j) * bytesPerPixel; }, buffers);
}

bool SmoothResizeHorizontal(const QImage &src, QImage &dst)
{
    const int bpp = bytesPerPixelOf(src);
    const int sw = src.width();
    if (sw <= 0 || dst.width() <= 0)
        return true;
    const int dw = dst.width();
    const int height = std::min(src.height(), dst.height());
    // The columns become lines of all rows' values, so that each destination
    // column is computed for all rows at once (its weights are the same).
    const std::size_t line = std::size_t(height) * std::size_t(bpp);
    // Kept per thread: a repaint at the same size reuses them.
    thread_local std::vector<quint8> columns, results;
    columns.resize(std::max(columns.size(), std::size_t(sw) * line));
    results.resize(std::max(results.size(), std::size_t(dw) * line));
    for (int y = 0; y < height; ++y)
        scatterRow(src.constScanLine(y), sw, bpp, columns.data() + std::size_t(y) * std::size_t(bpp), line);
    TResampleBuffers buffers;
    // The pixel after the last repeats the last.
    applyPlan(
        cachedPlan(sw, dw), int(line),
        [&](int i) { return columns.data() + std::size_t(std::min(i, sw - 1)) * line; },
        [&](int j) { return results.data() + std::size_t(j) * line; }, buffers);
    for (int y = 0; y < height; ++y)
        gatherRow(results.data() + std::size_t(y) * std::size_t(bpp), line, dw, bpp, dst.scanLine(y));
    return true;
}

bool SmoothResizeVertical(const QImage &src, QImage &dst)
{
    const int bpp = bytesPerPixelOf(src);
    const int sh = src.height();
    if (sh <= 0 || dst.height() <= 0)
        return true;
    // Whole rows at once: every column takes the same weights.
    const int lanes = std::min(src.width(), dst.width()) * bpp;
    TResampleBuffers buffers;
    applyPlan(
        cachedPlan(sh, dst.height()), lanes, [&](int i) { return src.constScanLine(std::min(i, sh - 1)); },
        [&](int j) { return dst.scanLine(j); }, buffers);
    return true;
}

bool SmoothResizeBoth(const QImage &src, QImage &dst)
{
    QImage temp(dst.width(), src.height(), src.format());
    return SmoothResizeHorizontal(src, temp) && SmoothResizeVertical(temp, dst);
}

bool SmoothResizeBitmap(const QImage &src, QImage &dst)
{
    if (src.isNull() || dst.width() <= 0 || dst.height() <= 0)
        return false;
    if (src.size() == dst.size()) {
        dst = src.copy();
        return true;
    }
    const QImage source = isResampleFormat(src.format()) ? src : src.convertToFormat(QImage::Format_ARGB32);
    prepareTarget(source, dst, dst.width(), dst.height());
    if (source.width() == dst.width())
        return SmoothResizeVertical(source, dst);
    if (source.height() == dst.height())
        return SmoothResizeHorizontal(source, dst);
    return SmoothResizeBoth(source, dst);
}

bool StretchResizeBitmap(const QImage &src, QImage &dst)
{
    if (dst.isNull())
        return false;
    QPainter painter(&dst);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(dst.rect(), src);
    return true;
}

bool ResizeBitmap(const QImage &src, QImage &dst, bool stretch)
{
    return stretch ? StretchResizeBitmap(src, dst) : SmoothResizeBitmap(src, dst);
}

bool ResizeBitmapInPlace(QImage &bitmap, int newWidth, int newHeight, bool stretch)
{
    if (newWidth <= 0 || newHeight <= 0)
        return false;
    QImage temp(newWidth, newHeight, bitmap.format() == QImage::Format_Invalid ? QImage::Format_ARGB32 : bitmap.format());
    temp.fill(Qt::transparent);
    const bool ok = ResizeBitmap(bitmap, temp, stretch);
    if (ok)
        bitmap = temp;
    return ok;
}

// ------------------------------------------------------------------ shadow text

int PaintShadowText(QPainter &painter, const QRect &rect, const QString &text, TColor textColor, TColor shadowColor,
                    int offsetX, int offsetY, int flags)
{
    const QPen oldPen = painter.pen();
    const Qt::BGMode oldMode = painter.backgroundMode();
    painter.setBackgroundMode(Qt::TransparentMode);
    QRect shadowBounds;
    QRect textBounds;
    painter.setPen(KLColorFromStored(shadowColor));
    painter.drawText(rect.translated(offsetX, offsetY), flags, text, &shadowBounds);
    painter.setPen(KLColorFromStored(textColor));
    painter.drawText(rect, flags, text, &textBounds);
    painter.setPen(oldPen);
    painter.setBackgroundMode(oldMode);
    return shadowBounds.height() & textBounds.height();
}

int DrawTextWithShadow(QPainter &painter, const QRect &rect, const QString &text, TColor textColor,
                       TColor shadowColor, int offsetX, int offsetY, int flags)
{
    return PaintShadowText(painter, rect, text, textColor, shadowColor, offsetX, offsetY, flags);
}

// ------------------------------------------------------------------ grey glyphs

quint8 GrayscaleOf(quint8 red, quint8 green, quint8 blue)
{
    // nearbyint rounds halves to even in the default rounding mode.
    return quint8(std::clamp(std::nearbyint(0.299 * red + 0.587 * green + 0.114 * blue), 0.0, 255.0));
}

void ConvertToGrayscale(QImage &bitmap)
{
    if (bitmap.isNull())
        return;
    if (bitmap.format() != QImage::Format_RGB888)
        bitmap = bitmap.convertToFormat(QImage::Format_RGB888);
    for (int y = 0; y < bitmap.height(); ++y) {
        quint8 *p = bitmap.scanLine(y);
        for (int x = 0; x < bitmap.width(); ++x, p += 3) {
            const quint8 g = GrayscaleOf(p[0], p[1], p[2]);
            p[0] = p[1] = p[2] = g;
        }
    }
}

void MakeDisabledGlyph(QImage &bitmap)
{
    if (bitmap.isNull())
        return;
    const QImage normal = bitmap.convertToFormat(QImage::Format_RGB888);
    QImage grey = normal;
    ConvertToGrayscale(grey);
    QImage strip(normal.width() * 2, normal.height(), QImage::Format_RGB888);
    QPainter painter(&strip);
    painter.drawImage(0, 0, normal);
    painter.drawImage(normal.width(), 0, grey);
    painter.end();
    bitmap = strip;
}

// ------------------------------------------------------------------ slices and PNG files

void DrawThreeSliceImage(QPainter &painter, const QRect &rect, const QImage &image)
{
    if (image.isNull())
        return;
    constexpr int cap = 10;
    constexpr int sliceHeight = 26;
    const int l = rect.left();
    const int r = rect.left() + rect.width();
    const int h = rect.height();
    painter.drawImage(QRect(l, rect.top(), cap, h), image, QRect(0, 0, cap, sliceHeight));
    painter.drawImage(QRect(l + cap, rect.top(), std::max(0, r - cap - (l + cap)), h), image,
                      QRect(cap, 0, cap, sliceHeight));
    painter.drawImage(QRect(r - cap, rect.top(), cap, h), image, QRect(image.width() - cap, 0, cap, sliceHeight));
}

namespace {

bool loadPng(const QString &path, QImage &image)
{
    QImageReader reader(path, "png");
    QImage loaded;
    if (!reader.read(&loaded) || loaded.isNull())
        return false;
    image = loaded;
    return true;
}

} // namespace

bool LoadPngFromResource(const QString &name, QImage &image)
{
    return KLLoadNamedPicture(name, image);
}

bool LoadPngFromFile(const QString &fileName, QImage &image)
{
    if (fileName.isEmpty())
        return false;
    return loadPng(fileName, image);
}

// ------------------------------------------------------------------ fills

QList<TGradientLine> GradientLines(int extent, TGradientType gradient, const QList<TColor> &colors)
{
    if (colors.size() < 2)
        throw EMathError(QStringLiteral("Es müssen mindestens zwei Farben angegeben werden."));
    QList<TGradientLine> lines;
    if (extent <= 0)
        return lines;
    struct Rgb {
        int r, g, b;
    };
    QList<Rgb> rgb;
    for (TColor c : colors) {
        const QColor q = KLColorFromStored(c);
        rgb.append({q.red(), q.green(), q.blue()});
    }
    const bool stripes = gradient == gtHorizontalStripes || gradient == gtVerticalStripes;
    const int n = int(colors.size()) - 1;
    const int length = int(std::nearbyint(double(extent) / n));
    for (int k = 0; k < n; ++k) {
        const int steps = k == n - 1 ? extent - k * length - 1 : length;
        // A segment of no steps would divide 0 by 0: the drawing ends here.
        if (steps == 0)
            break;
        for (int s = 0; s <= steps; ++s) {
            const int p = k * length + s;
            const double t = double(s) / double(steps);
            const auto channel = [&](int from, int to) {
                const long double v = (long double)from + (long double)(to - from) * (long double)t;
                return quint8(std::clamp<long long>((long long)v, 0, 255));
            };
            TColor color = RGBToColor(channel(rgb[k].r, rgb[k + 1].r), channel(rgb[k].g, rgb[k + 1].g),
                                      channel(rgb[k].b, rgb[k + 1].b));
            if (stripes && p % 3 == 0)
                color = ScaleColorBrightnessClamped(color, 0.8);
            if (p >= 0 && p < extent)
                lines.append({p, color});
        }
    }
    return lines;
}

void GradientFillRect(QPainter &painter, const QRect &rect, TGradientType gradient, const QList<TColor> &colors)
{
    const bool horizontal = IsHorizontalGradient(gradient);
    const QList<TGradientLine> lines = GradientLines(horizontal ? rect.width() : rect.height(), gradient, colors);
    if (lines.isEmpty())
        return;
    // The lines cover the offsets 0 to the last one without gaps; a later line
    // replaces an earlier one at the same offset. They are laid into a strip
    // one pixel thick, which is stretched across the rectangle in one call.
    int covered = 0;
    for (const TGradientLine &line : lines)
        covered = std::max(covered, line.offset + 1);
    QImage strip(horizontal ? covered : 1, horizontal ? 1 : covered, QImage::Format_RGB32);
    QRgb *pixels = reinterpret_cast<QRgb *>(strip.bits());
    const qsizetype step = horizontal ? 1 : strip.bytesPerLine() / qsizetype(sizeof(QRgb));
    for (const TGradientLine &line : lines) {
        const TColor c = line.color;
        pixels[line.offset * step] = qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
    }
    const QRect target = horizontal ? QRect(rect.left(), rect.top(), covered, rect.height())
                                    : QRect(rect.left(), rect.top(), rect.width(), covered);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, strip);
    painter.restore();
}

void BlendColorRect(QPainter &painter, const QRect &rect, TColor color, quint8 alpha)
{
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(alpha / 255.0);
    painter.fillRect(rect, KLColorFromStored(color));
    painter.restore();
}

TColor ScaleColorBrightnessClamped(TColor color, double factor)
{
    const QColor q = KLColorFromStored(color);
    double h = 0, s = 0, v = 0;
    RGBtoHSV(RGBToColor(quint8(q.red()), quint8(q.green()), quint8(q.blue())), h, s, v);
    // The brightness never passes white's nor falls below black's.
    const double scaled = std::isfinite(factor) ? std::clamp(v * factor, 0.0, 255.0) : 0.0;
    double r = 0, g = 0, b = 0;
    HSVtoRGB(h, s, scaled, r, g, b);
    const auto channel = [](double c) { return quint8(std::clamp(c, 0.0, 255.0)); };
    return RGBToColor(channel(r), channel(g), channel(b));
}

// ------------------------------------------------------------------ PNG images

void ResizePng(QImage &png, int newWidth, int newHeight)
{
    const QImage::Format format = png.format();
    const bool rgb = format == QImage::Format_RGB32 || format == QImage::Format_RGB888;
    const bool rgba = format == QImage::Format_ARGB32 || format == QImage::Format_ARGB32_Premultiplied
                      || format == QImage::Format_RGBA8888;
    if (!rgb && !rgba)
        throw EInvalidArgument(QStringLiteral("Only COLOR_RGBALPHA and COLOR_RGB formats are supported"));
    if (newWidth <= 0 || newHeight <= 0) {
        png = QImage();
        return;
    }
    const QImage src = png.convertToFormat(rgba ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QImage dst(newWidth, newHeight, src.format());
    dst.fill(0);
    const int sw = src.width();
    const int sh = src.height();
    if (sw == 0 || sh == 0) {
        png = dst;
        return;
    }
    // A source of one column or row has no neighbour to blend with: its pixel repeats.
    const float scaleX = sw > 1 ? float(newWidth) / float(sw - 1) : 0.0f;
    const float scaleY = sh > 1 ? float(newHeight) / float(sh - 1) : 0.0f;
    for (int y = 0; y < newHeight; ++y) {
        const double fy = scaleY > 0 ? double(y) / double(scaleY) : 0.0;
        const int iy = std::min(int(fy), sh - 1);
        const double wy1 = fy - iy;
        const double wy0 = 1.0 - wy1;
        const QRgb *row0 = reinterpret_cast<const QRgb *>(src.constScanLine(iy));
        const QRgb *row1 = reinterpret_cast<const QRgb *>(src.constScanLine(std::min(iy + 1, sh - 1)));
        QRgb *out = reinterpret_cast<QRgb *>(dst.scanLine(y));
        for (int x = 0; x < newWidth; ++x) {
            const double fx = scaleX > 0 ? double(x) / double(scaleX) : 0.0;
            const int ix = std::min(int(fx), sw - 1);
            const int ix1 = std::min(ix + 1, sw - 1);
            const double wx1 = fx - ix;
            const double wx0 = 1.0 - wx1;
            const QRgb p00 = row0[ix], p10 = row0[ix1], p01 = row1[ix], p11 = row1[ix1];
            const auto mix = [&](auto part) {
                const double v = wx0 * wy0 * part(p00) + wx1 * wy0 * part(p10) + wx0 * wy1 * part(p01)
                                 + wx1 * wy1 * part(p11);
                return int(std::clamp(std::nearbyint(v), 0.0, 255.0));
            };
            const int a = rgba ? mix([](QRgb p) { return qAlpha(p); }) : 255;
            out[x] = qRgba(mix([](QRgb p) { return qRed(p); }), mix([](QRgb p) { return qGreen(p); }),
                           mix([](QRgb p) { return qBlue(p); }), a);
        }
    }
    png = dst;
}

void DrawPngOnBitmap(const QImage &png, QImage &bitmap, TColor backColor, int width, int height)
{
    bitmap = QImage(std::max(0, width), std::max(0, height), QImage::Format_RGB16);
    if (bitmap.isNull())
        return;
    bitmap.fill(KLColorFromStored(backColor));
    if (png.isNull())
        return;
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(bitmap.rect(), png);
}

} // namespace kl
