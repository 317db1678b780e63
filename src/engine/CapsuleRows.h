#pragma once

// The inner loops of the chain rasteriser: the rows of an end disc and of a capsule, written once in
// plain code and once with AVX2 instructions (four rows at a time) for the processors that have
// them. Both do the same operations in the same order on every row, so they give the same numbers.

#include <cstdint>

namespace orbelin::raster {

// Rows allocated before and after the rows of an end disc, so that the four-row loops may read and
// write a few rows beyond it.
inline constexpr int kRowMargin = 4;

// The x range lo..hi that the disc of radius squared r2 around (px, py) cuts from each of the rows
// first..last (row i of the disc at index i - first).
void discRowsScalar(double* lo, double* hi, int first, int last, double px, double py, double r2);

// The numbers that describe one capsule on the rows rowLo .. rowLo + count - 1; row k (from 0) is
// covered by disc A when k < aEnd (its row k), by disc B when k >= bStart (its row k - bSkip), and
// by the band along the segment when bandStart <= k < bandEnd.
struct CapsuleRows {
    int rowLo;
    int count;
    int aEnd;
    int bStart;
    int bSkip;
    int bandStart;
    int bandEnd;
    const double* aLo;
    const double* aHi;
    const double* bLo;
    const double* bHi;
    double ax;
    double ay;
    double alongSlope;
    double alongLo;
    double alongHi;
    double acrossSlope;
    double acrossHalf;
    double maxX;
};

#if defined(__x86_64__) || defined(__i386__)
#define ORBELIN_HAVE_AVX2_KERNEL 1
// Whether this processor runs the AVX2 loops.
bool avx2Available();

__attribute__((target("avx2"))) void discRowsAvx2(double* lo, double* hi, int first, int last, double px,
                                                  double py, double r2);

// Merges each row's run of the capsule into the pending run of its row (pendingLo/pendingHi indexed
// from the capsule's first row, with three rows to spare after the last; empty when lo > hi) where
// the two overlap or touch or the pending one is empty. The rows whose run is disjoint from their
// pending run are left alone and listed in `apart` as row (from the capsule's first), x0, x1; the
// number of them is returned.
__attribute__((target("avx2"))) int capsuleRowsAvx2(const CapsuleRows& c, int* pendingLo, int* pendingHi,
                                                    int* apart);
#endif

} // namespace orbelin::raster
