// The chain rasteriser's row loops with AVX2, four rows at a time. Each lane does what the plain
// loops do for one row, operation for operation: std::min(a, b) is (b < a ? b : a), which is
// _mm256_min_pd(b, a), and std::max(a, b) is (a < b ? b : a), which is _mm256_max_pd(b, a); the
// square root, the roundings and every sum and product are the same IEEE operations.
#include "engine/CapsuleRows.h"

#if defined(ORBELIN_HAVE_AVX2_KERNEL)

#include <immintrin.h>

#include <cmath>

namespace orbelin::raster {

// The CPU is queried only on the first call. The function-local static then caches the answer, and
// C++11 makes its initialisation thread-safe. __builtin_cpu_init has to run before
// __builtin_cpu_supports.
bool avx2Available() {
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return available;
}

namespace {

// Only the functions marked with this attribute may use AVX2 instructions. Callers must check
// avx2Available() before reaching any of them.
#define ORBELIN_AVX2 __attribute__((target("avx2")))

// The lanes whose bit is set in `bits`, as a mask of four 32-bit lanes.
ORBELIN_AVX2 inline __m128i laneMask(int bits) {
    // Each lane holds its own bit, so ANDing with `bits` and comparing back gives all ones where
    // that bit is set. For example, bits = 5 selects lanes 0 and 2.
    const __m128i lanes = _mm_setr_epi32(1, 2, 4, 8);
    return _mm_cmpeq_epi32(_mm_and_si128(_mm_set1_epi32(bits), lanes), lanes);
}

// This is the inverse of laneMask for masks whose lanes are all ones or all zeros. It takes the
// sign bit of each 32-bit lane.
ORBELIN_AVX2 inline int bitsOf(__m128i mask) {
    return _mm_movemask_ps(_mm_castsi128_ps(mask));
}

} // namespace

// Rows are done four at a time from `first`, so the last group can write up to three entries past
// last - first. The caller must give lo and hi room for them. When first > last, nothing is
// written.
ORBELIN_AVX2 void discRowsAvx2(double* lo, double* hi, int first, int last, double px, double py, double r2) {
    const __m256d steps = _mm256_setr_pd(0.0, 1.0, 2.0, 3.0);
    const __m256d vpx = _mm256_set1_pd(px);
    const __m256d vpy = _mm256_set1_pd(py);
    const __m256d vr2 = _mm256_set1_pd(r2);
    const __m256d zero = _mm256_setzero_pd();
    for (int row = first; row <= last; row += 4) {
        // e = row - py; half = sqrt(max(0, r2 - e * e))
        const __m256d e = _mm256_sub_pd(_mm256_add_pd(_mm256_set1_pd(double(row)), steps), vpy);
        // Rows outside the disc make this negative. Putting `inside` first matches std::max(0.0,
        // inside) lane for lane, NaN included, so sqrt sees zero rather than a negative number.
        const __m256d inside = _mm256_sub_pd(vr2, _mm256_mul_pd(e, e));
        const __m256d half = _mm256_sqrt_pd(_mm256_max_pd(inside, zero));
        _mm256_storeu_pd(lo + (row - first), _mm256_sub_pd(vpx, half));
        _mm256_storeu_pd(hi + (row - first), _mm256_add_pd(vpx, half));
    }
}

// Computes each capsule row's run and merges it straight into the pending run of that row, as
// addRun does. A row whose pending run is neither empty nor touching the new run is left alone
// here. Its (row offset, x0, x1) goes to `apart` instead, and the return value is the number of
// such triples. pendingLo and pendingHi point at the capsule's first row.
ORBELIN_AVX2 int capsuleRowsAvx2(const CapsuleRows& c, int* pendingLo, int* pendingHi, int* apart) {
    const __m256d steps = _mm256_setr_pd(0.0, 1.0, 2.0, 3.0);
    const __m256d inf = _mm256_set1_pd(INFINITY);
    const __m256d minusInf = _mm256_set1_pd(-INFINITY);
    const __m256d zero = _mm256_setzero_pd();
    const __m256d maxX = _mm256_set1_pd(c.maxX);
    const __m256d ax = _mm256_set1_pd(c.ax);
    const __m256d ay = _mm256_set1_pd(c.ay);
    const __m256d alongSlope = _mm256_set1_pd(c.alongSlope);
    const __m256d alongLo = _mm256_set1_pd(c.alongLo);
    const __m256d alongHi = _mm256_set1_pd(c.alongHi);
    const __m256d acrossSlope = _mm256_set1_pd(c.acrossSlope);
    const __m256d acrossHalf = _mm256_set1_pd(c.acrossHalf);
    const __m256i laneIndex = _mm256_setr_epi64x(0, 1, 2, 3);
    const __m128i one = _mm_set1_epi32(1);
    // bStart is clamped to count, so it equals count when disc B covers no row of the capsule.
    const bool hasB = c.bStart < c.count;
    int apartCount = 0;

    // The last group runs up to three lanes past count. Bit masking at the end drops those lanes
    // before anything depends on them.
    for (int k = 0; k < c.count; k += 4) {
        const __m256i lanes = _mm256_add_epi64(_mm256_set1_epi64x(k), laneIndex);
        // An empty span (lo above hi) fails the lo <= hi test below for any lane that no part
        // covers.
        __m256d lo = inf;
        __m256d hi = minusInf;
        if (k < c.aEnd) {
            const __m256d inA = _mm256_castsi256_pd(_mm256_cmpgt_epi64(_mm256_set1_epi64x(c.aEnd), lanes));
            lo = _mm256_blendv_pd(lo, _mm256_loadu_pd(c.aLo + k), inA);
            hi = _mm256_blendv_pd(hi, _mm256_loadu_pd(c.aHi + k), inA);
        }
        // At least one lane of the group is at or past bStart. Disc B's arrays start at its own
        // first row, hence the k - bSkip offset.
        if (hasB && k + 3 >= c.bStart) {
            const __m256d inB =
                _mm256_castsi256_pd(_mm256_cmpgt_epi64(lanes, _mm256_set1_epi64x(c.bStart - 1)));
            const __m256d bLo = _mm256_loadu_pd(c.bLo + (k - c.bSkip));
            const __m256d bHi = _mm256_loadu_pd(c.bHi + (k - c.bSkip));
            lo = _mm256_blendv_pd(lo, _mm256_min_pd(bLo, lo), inB);
            hi = _mm256_blendv_pd(hi, _mm256_max_pd(bHi, hi), inB);
        }
        if (k < c.bandEnd && k + 3 >= c.bandStart) {
            const __m256i from = _mm256_set1_epi64x(c.bandStart - 1);
            const __m256i to = _mm256_set1_epi64x(c.bandEnd);
            const __m256d inBand = _mm256_castsi256_pd(
                _mm256_and_si256(_mm256_cmpgt_epi64(lanes, from), _mm256_cmpgt_epi64(to, lanes)));
            const __m256d ea = _mm256_sub_pd(_mm256_add_pd(_mm256_set1_pd(double(c.rowLo + k)), steps), ay);
            const __m256d along = _mm256_mul_pd(alongSlope, ea);
            const __m256d across = _mm256_mul_pd(acrossSlope, ea);
            const __m256d uLo =
                _mm256_max_pd(_mm256_sub_pd(across, acrossHalf), _mm256_add_pd(along, alongLo));
            const __m256d uHi =
                _mm256_min_pd(_mm256_add_pd(across, acrossHalf), _mm256_add_pd(along, alongHi));
            // _CMP_LE_OQ is false for NaN, so a NaN lane is skipped exactly as `uLo <= uHi` skips
            // it.
            const __m256d take = _mm256_and_pd(_mm256_cmp_pd(uLo, uHi, _CMP_LE_OQ), inBand);
            lo = _mm256_blendv_pd(lo, _mm256_min_pd(_mm256_add_pd(ax, uLo), lo), take);
            hi = _mm256_blendv_pd(hi, _mm256_max_pd(_mm256_add_pd(ax, uHi), hi), take);
        }
        // if (!(lo <= hi) || hi < 0.0 || lo > maxX) the row has no run
        const __m256d some = _mm256_and_pd(
            _mm256_cmp_pd(lo, hi, _CMP_LE_OQ),
            _mm256_and_pd(_mm256_cmp_pd(hi, zero, _CMP_NLT_UQ), _mm256_cmp_pd(lo, maxX, _CMP_NGT_UQ)));
        // _CMP_NLT_UQ and _CMP_NGT_UQ are true on NaN, mirroring `hi < 0.0` and `lo > maxX` being
        // false. The NaN lane is still rejected by lo <= hi.
        int bits = _mm256_movemask_pd(some);
        if (c.count - k < 4)
            bits &= (1 << (c.count - k)) - 1;
        if (bits == 0)
            continue;
        // x0 = ceil(max(0, lo)), x1 = floor(min(maxX, hi))
        const __m128i x0 = _mm256_cvttpd_epi32(
            _mm256_round_pd(_mm256_max_pd(lo, zero), _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC));
        const __m128i x1 = _mm256_cvttpd_epi32(
            _mm256_round_pd(_mm256_min_pd(hi, maxX), _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC));
        // A span holding no pixel centre is dropped. For example, lo = 3.2 and hi = 3.8 give x0 =
        // 4 and x1 = 3.
        bits &= ~bitsOf(_mm_cmpgt_epi32(x0, x1));
        if (bits == 0)
            continue;

        int* pLo = pendingLo + k;
        int* pHi = pendingHi + k;
        const __m128i oldLo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pLo));
        const __m128i oldHi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pHi));
        // A pending run is empty when lo > hi, which is the 1/0 reset state.
        const __m128i empty = _mm_cmpgt_epi32(oldLo, oldHi);
        // Apart: x0 > hi + 1 or lo > x1 + 1.
        const __m128i away = _mm_or_si128(_mm_cmpgt_epi32(x0, _mm_add_epi32(oldHi, one)),
                                          _mm_cmpgt_epi32(oldLo, _mm_add_epi32(x1, one)));
        // A lane is apart only when its pending run exists. That run must be filled first, which
        // happens in the caller's addRun.
        const int apartBits = bits & bitsOf(_mm_andnot_si128(empty, away));
        const int mergeBits = bits & ~apartBits;
        if (mergeBits != 0) {
            const __m128i store = laneMask(mergeBits);
            const __m128i newLo = _mm_blendv_epi8(_mm_min_epi32(oldLo, x0), x0, empty);
            const __m128i newHi = _mm_blendv_epi8(_mm_max_epi32(oldHi, x1), x1, empty);
            // Stores write back the old values in lanes outside mergeBits, which include the lanes
            // past count.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pLo), _mm_blendv_epi8(oldLo, newLo, store));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pHi), _mm_blendv_epi8(oldHi, newHi, store));
        }
        if (apartBits != 0) {
            alignas(16) int lo32[4];
            alignas(16) int hi32[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(lo32), x0);
            _mm_store_si128(reinterpret_cast<__m128i*>(hi32), x1);
            for (int lane = 0; lane < 4; ++lane) {
                if (apartBits & (1 << lane)) {
                    // Triples come out in rising row order. `apart` needs three ints for every row
                    // a group can reach.
                    apart[3 * apartCount] = k + lane;
                    apart[3 * apartCount + 1] = lo32[lane];
                    apart[3 * apartCount + 2] = hi32[lane];
                    ++apartCount;
                }
            }
        }
    }
    return apartCount;
}

} // namespace orbelin::raster

#endif
