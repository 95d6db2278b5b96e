/*
 * Builds the reason Limit passes to Refuse, such as "expected 0 to 100, got -5".
 */
#include "platform/content/FieldVisitor.h"

#include <cstdio>

namespace platform {

std::string FieldVisitor::LimitReason(double value, double min, double max) {
    char text[96];
    std::snprintf(text, sizeof text, "expected %g to %g, got %g", min, max, value);
    return text;
}

}  // namespace platform
