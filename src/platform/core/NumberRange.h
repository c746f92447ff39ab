#pragma once
// Whether a number read from outside (a content file, the console, the store) fits the C++ type it is
// headed for. The check comes before any conversion: converting a number that does not fit is undefined.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <type_traits>

namespace platform {

// An integer fits an integral type when it lies within its range.
template <class T> constexpr bool fitsIn(std::int64_t v) {
    static_assert(std::is_integral_v<T>);
    if constexpr (std::is_same_v<T, bool>) {
        return v == 0 || v == 1;
    } else if constexpr (std::is_signed_v<T>) {
        return v >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
               v <= static_cast<std::int64_t>(std::numeric_limits<T>::max());
    } else {
        return v >= 0 && static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    }
}

// A floating-point number fits an integral type when it is whole and within its range; it fits a
// floating-point type when it is finite and no larger than the type's largest finite value.
template <class T> bool fitsIn(double v) {
    if (!std::isfinite(v)) return false;
    if constexpr (std::is_floating_point_v<T>) {
        return std::fabs(v) <= static_cast<double>(std::numeric_limits<T>::max());
    } else {
        static_assert(std::is_integral_v<T>);
        if (v != std::trunc(v)) return false;
        // 2^63 is exactly representable; anything from it upwards does not fit an int64.
        constexpr double twoTo63 = 9223372036854775808.0;
        if (v < -twoTo63 || v >= twoTo63) return false;
        return fitsIn<T>(static_cast<std::int64_t>(v));
    }
}

// "from -2147483648 to 2147483647": the range an error message names.
template <class T> std::string rangeOf() {
    if constexpr (std::is_same_v<T, bool>) {
        return "0 or 1";
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>)
            return "from " + std::to_string(static_cast<std::int64_t>(std::numeric_limits<T>::min())) + " to " +
                   std::to_string(static_cast<std::int64_t>(std::numeric_limits<T>::max()));
        else
            return "from 0 to " + std::to_string(static_cast<std::uint64_t>(std::numeric_limits<T>::max()));
    } else {
        char limit[32];
        std::snprintf(limit, sizeof limit, "%g", static_cast<double>(std::numeric_limits<T>::max()));
        return std::string("a finite number from -") + limit + " to " + limit;
    }
}

// a + b, held at the ends of T's range instead of wrapping (for balances and counters).
template <class T> constexpr T saturatingAdd(T a, T b) {
    static_assert(std::is_integral_v<T> && std::is_signed_v<T>);
    T out{};
    if (!__builtin_add_overflow(a, b, &out)) return out;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

} // namespace platform
