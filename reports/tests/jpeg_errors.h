#pragma once

// libjpeg's errors as the tests decode: a fatal one jumps back to the decoder's caller.

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace reports::testing {

struct ErroreLettura {
    jpeg_error_mgr base;
    std::jmp_buf ritorno;
};

[[noreturn]] inline void Esci(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErroreLettura*>(cinfo->err)->ritorno, 1);
}

} // namespace reports::testing
