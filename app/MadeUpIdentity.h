#pragma once
// Made-up citizen identity numbers for autoplay and tests: a birth date that gives the wanted age
// on the platform clock's local date, and a check character that passes. They belong to nobody.
#include <string>
#include <string_view>

#include "platform/time/LocalClock.h"

namespace gyre {

class MadeUpIdentity {
public:
    // The check character of the first 17 digits (ISO 7064 MOD 11-2).
    static char CheckCharacter(std::string_view first17);
    // 18 characters: a region code, the birth date, a sequence number, the check character. The
    // birthday falls `daysPastBirthday` days before `today`, `age` years back.
    static std::string Number(int age, const platform::LocalDateTime& today, int daysPastBirthday = 30,
                              std::string_view region = "110101", int sequence = 321);
    // The same on a given birth date.
    static std::string Born(int year, int month, int day, std::string_view region = "110101", int sequence = 321);
    static constexpr const char* kName = "测试玩家";
};

}  // namespace gyre
