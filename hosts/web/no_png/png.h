// The web build has no PNG writer: the page takes its screenshots from the
// canvas. This header stands in for libpng's so that pc/rgb.cpp compiles
// unchanged; creating a write struct fails, so pc::write_png reports false
// without touching the file it opened.
#pragma once
#include <csetjmp>
#include <cstddef>
#include <cstdio>

using png_byte = unsigned char;
using png_uint_32 = unsigned int;
struct png_struct_def;
struct png_info_def;
using png_structp = png_struct_def*;
using png_infop = png_info_def*;

#define PNG_LIBPNG_VER_STRING "unavailable"
#define PNG_COLOR_TYPE_RGB 2
#define PNG_INTERLACE_NONE 0
#define PNG_COMPRESSION_TYPE_DEFAULT 0
#define PNG_FILTER_TYPE_DEFAULT 0

inline png_structp png_create_write_struct(const char*, void*, void*, void*) { return nullptr; }
inline png_infop png_create_info_struct(png_structp) { return nullptr; }
inline void png_destroy_write_struct(png_structp*, png_infop*) {}
inline std::jmp_buf* korv_no_png_jmpbuf(png_structp) {
    static std::jmp_buf unused;
    return &unused;
}
#define png_jmpbuf(png) (*korv_no_png_jmpbuf(png))
inline void png_init_io(png_structp, std::FILE*) {}
inline void png_set_IHDR(png_structp, png_infop, png_uint_32, png_uint_32, int, int, int, int, int) {}
inline void png_write_info(png_structp, png_infop) {}
inline void png_write_row(png_structp, const png_byte*) {}
inline void png_write_end(png_structp, png_infop) {}
