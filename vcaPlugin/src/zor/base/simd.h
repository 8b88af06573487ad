#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// The 128-bit vectors that the hot loops are written in. The compiler maps their operators to any processor.
namespace simd {

static_assert(std::endian::native == std::endian::little, "widening by interleaving with zeros needs this order");

using U8x16 = uint8_t __attribute__((vector_size(16)));
using I16x8 = int16_t __attribute__((vector_size(16)));
using U16x8 = uint16_t __attribute__((vector_size(16)));
using I32x4 = int32_t __attribute__((vector_size(16)));
using U32x4 = uint32_t __attribute__((vector_size(16)));
using U64x2 = uint64_t __attribute__((vector_size(16)));
using F32x4 = float __attribute__((vector_size(16)));

// From any address, aligned or not.
template <class T>
T load(const void* source) {
  T value;
  std::memcpy(&value, source, sizeof value);
  return value;
}

template <class T>
void store(void* target, T value) {
  std::memcpy(target, &value, sizeof value);
}

// Eight bytes, each widened to 16 bits.
inline I16x8 loadWidened(const uint8_t* source) {
  const auto bytes = std::bit_cast<U8x16>(U64x2{load<uint64_t>(source), 0});
  return std::bit_cast<I16x8>(
      __builtin_shufflevector(bytes, U8x16{}, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
}

// a0 b0 a1 b1 ... of the lower and of the upper halves.
inline I16x8 zipLow(I16x8 a, I16x8 b) { return __builtin_shufflevector(a, b, 0, 8, 1, 9, 2, 10, 3, 11); }
inline I16x8 zipHigh(I16x8 a, I16x8 b) { return __builtin_shufflevector(a, b, 4, 12, 5, 13, 6, 14, 7, 15); }

inline I16x8 min(I16x8 a, I16x8 b) { return a < b ? a : b; }
inline I16x8 max(I16x8 a, I16x8 b) { return a > b ? a : b; }
inline I16x8 abs(I16x8 a) { return max(a, -a); }

// The lower and the upper four values as floats.
inline F32x4 lowToFloat(U16x8 a) {
  return __builtin_convertvector(std::bit_cast<I32x4>(zipLow(std::bit_cast<I16x8>(a), I16x8{})), F32x4);
}
inline F32x4 highToFloat(U16x8 a) {
  return __builtin_convertvector(std::bit_cast<I32x4>(zipHigh(std::bit_cast<I16x8>(a), I16x8{})), F32x4);
}

// a0 * b0 + a1 * b1, a2 * b2 + a3 * b3, ... modulo 2^32. g++ does not find the instruction on its own.
inline U32x4 multiplyAddPairs(I16x8 a, I16x8 b) {
#ifdef __SSE2__
  return std::bit_cast<U32x4>(_mm_madd_epi16(std::bit_cast<__m128i>(a), std::bit_cast<__m128i>(b)));
#else
  const auto products = [a, b](int odd) {
    return std::bit_cast<U32x4>(I32x4{a[odd], a[2 + odd], a[4 + odd], a[6 + odd]} *
                                I32x4{b[odd], b[2 + odd], b[4 + odd], b[6 + odd]});
  };
  return products(0) + products(1);
#endif
}

}  // namespace simd
