// SPDX-License-Identifier: GPL-2.0-or-later
/* For the window measurements (tools/measure_wait_cpu.sh): loaded with
 * LD_PRELOAD into a program with an SDL window, it notes the real time of the
 * program's first present (through the window surface or a renderer) in the
 * file named by KORV_FIRST_FRAME_FILE, in nanoseconds since the epoch. The
 * program itself is not changed, so the same measurement works on any build
 * and on the floor. The programs load SDL with their window module, out of
 * the global scope where RTLD_NEXT looks: the real functions are then taken
 * from the library already loaded. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static int noted;

/* The real SDL function called name. */
static void *real_sdl(const char *name) {
    void *f = dlsym(RTLD_NEXT, name);
    if (f) return f;
    void *sdl = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    return sdl ? dlsym(sdl, name) : NULL;
}

static void note_first_frame(void) {
    if (noted) return;
    noted = 1;
    const char *path = getenv("KORV_FIRST_FRAME_FILE");
    if (!path) return;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    FILE *f = fopen(path, "w");
    if (!f) return;
    fprintf(f, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    fclose(f);
}

#define PASS_ON(name, params, args)                           \
    int name params {                                          \
        static int(*real) params;                              \
        if (!real) *(void **)&real = real_sdl(#name);          \
        int result = real ? real args : -1;                    \
        note_first_frame();                                    \
        return result;                                         \
    }

typedef struct SDL_Window SDL_Window;
typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Rect SDL_Rect;

PASS_ON(SDL_UpdateWindowSurface, (SDL_Window * window), (window))
PASS_ON(SDL_UpdateWindowSurfaceRects, (SDL_Window * window, const SDL_Rect *rects, int count), (window, rects, count))

void SDL_RenderPresent(SDL_Renderer *renderer) {
    static void (*real)(SDL_Renderer *);
    if (!real) *(void **)&real = real_sdl("SDL_RenderPresent");
    if (real) real(renderer);
    note_first_frame();
}
