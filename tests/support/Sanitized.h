// VESKARO_SANITIZED is defined in a build under AddressSanitizer, which owns the allocator.
#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VESKARO_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(VESKARO_SANITIZED)
#define VESKARO_SANITIZED 1
#endif
