#pragma once
// Mesa's OpenGL keeps some blocks it allocates while making a window and while compiling shader
// variants at draw time past the context's end. They are the driver's to free, so while one of
// these lives the leak checker (address-sanitizer builds only) does not count this thread's
// allocations. Memory errors are still caught.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {

class DriverAllocations {
public:
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocations() { __lsan_disable(); }
    ~DriverAllocations() { __lsan_enable(); }
#else
    DriverAllocations() {}
    ~DriverAllocations() {}
#endif
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};

}  // namespace platform
