/*
 * Builds an identity number from a region, a birth date and a sequence. Number works back from the
 * wanted age to a date, Born prints the 17 leading characters, and CheckCharacter supplies the
 * last.
 */
#include "app/MadeUpIdentity.h"

#include <chrono>
#include <cstdio>

namespace gyre {

// Expects decimal digits only, as it does not check them. A weighted sum of 167 leaves 2 after
// division by 11 and gives 'X'.
char MadeUpIdentity::CheckCharacter(std::string_view first17) {
    static constexpr int kWeight[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    static constexpr char kCheck[11] = {'1', '0', 'X', '9', '8', '7', '6', '5', '4', '3', '2'};
    int sum = 0;
    for (std::size_t i = 0; i < 17 && i < first17.size(); ++i) sum += (first17[i] - '0') * kWeight[i];
    return kCheck[sum % 11];
}

std::string MadeUpIdentity::Born(int year, int month, int day, std::string_view region, int sequence) {
    char digits[32];
    // The region is cut to six characters but not padded, so a shorter one shortens the number.
    // Sequence 1321 is printed as 321.
    std::snprintf(digits, sizeof digits, "%.6s%04d%02d%02d%03d", std::string(region).c_str(), year, month, day,
                  sequence % 1000);
    std::string id(digits);
    id += CheckCharacter(id);
    return id;
}

std::string MadeUpIdentity::Number(int age, const platform::LocalDateTime& today, int daysPastBirthday,
                                   std::string_view region, int sequence) {
    using namespace std::chrono;
    // The last birthday was `daysPastBirthday` days ago, the `age`-th one: its date, `age` years back
    // (29 February falls to the 28th).
    const sys_days last = sys_days{year{today.year} / today.month / today.day} - days{daysPastBirthday};
    const year_month_day lastBirthday{last};
    year_month_day birth{lastBirthday.year() - years{age}, lastBirthday.month(), lastBirthday.day()};
    if (!birth.ok()) birth = year_month_day{birth.year(), birth.month(), day{28}};
    return Born(static_cast<int>(birth.year()), static_cast<int>(static_cast<unsigned>(birth.month())),
                static_cast<int>(static_cast<unsigned>(birth.day())), region, sequence);
}

}  // namespace gyre
