// Whether this build runs under AddressSanitizer: GCC says so with __SANITIZE_ADDRESS__, clang
// (the fuzz preset) only through __has_feature. TARMIVA_ADDRESS_SANITIZER is 1 or 0.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define TARMIVA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARMIVA_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef TARMIVA_ADDRESS_SANITIZER
#define TARMIVA_ADDRESS_SANITIZER 0
#endif
