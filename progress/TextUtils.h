#pragma once
// Localised texts by term, and large numbers shortened with one decimal: 999, 1.0K, 2.5M, 3.1B.
#include <cstdint>
#include <string>
#include <string_view>

namespace gyre {

class TextUtils {
public:
    static std::string Loc(std::string_view term);
    static std::string LocUpper(std::string_view term);
    static std::string Parse(std::int64_t num);
};

}  // namespace gyre
