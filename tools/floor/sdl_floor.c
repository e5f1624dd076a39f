// SPDX-License-Identifier: GPL-2.0-or-later
/* The floor for the idle measurements: the least a program with an SDL
 * window can cost. It opens a window of the size the programs choose, draws
 * it once through the window surface, then blinks one character cell every
 * 267 ms (updating only that cell) and sleeps in SDL's event wait. With
 * --audio it also keeps an audio device of the host's format running (48 kHz
 * mono float, 512-sample blocks), its callback writing a quiet square wave.
 *
 *     sdl_floor [--audio] [--seconds N]
 */
#include <SDL.h>
#include <stdlib.h>
#include <string.h>

static float phase;

static void SDLCALL fill(void *user, Uint8 *stream, int bytes) {
    float *out = (float *)stream;
    (void)user;
    for (int i = 0; i < bytes / (int)sizeof(float); ++i) {
        phase += 440.0f / 48000.0f;
        if (phase >= 1.0f) phase -= 1.0f;
        out[i] = phase < 0.5f ? 0.1f : -0.1f;
    }
}

int main(int argc, char **argv) {
    int audio = 0, seconds = 3600;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--audio") == 0) audio = 1;
        else if (strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) seconds = atoi(argv[++i]);
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | (audio ? SDL_INIT_AUDIO : 0)) != 0) return 1;
    SDL_Rect usable = {0, 0, 1280, 800};
    SDL_GetDisplayUsableBounds(0, &usable);
    int n = usable.w * 9 / 10 / 320 < usable.h * 9 / 10 / 240 ? usable.w * 9 / 10 / 320 : usable.h * 9 / 10 / 240;
    if (n < 1) n = 1;
    SDL_Window *window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320 * n, 240 * n,
                                          SDL_WINDOW_RESIZABLE);
    if (!window) return 1;
    SDL_Surface *surface = SDL_GetWindowSurface(window);
    if (!surface) return 1;
    SDL_FillRect(surface, NULL, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_UpdateWindowSurface(window);
    if (audio) {
        SDL_AudioSpec want, have;
        SDL_zero(want);
        want.freq = 48000;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = 512;
        want.callback = fill;
        SDL_AudioDeviceID device = SDL_OpenAudioDevice(NULL, 0, &want, &have, 0);
        if (device == 0) return 1;
        SDL_PauseAudioDevice(device, 0);
    }
    Uint32 end = SDL_GetTicks() + (Uint32)seconds * 1000;
    int on = 0;
    while (!SDL_TICKS_PASSED(SDL_GetTicks(), end)) {
        SDL_Event event;
        Uint32 now = SDL_GetTicks();
        int wait = 267 - (int)(now % 267);
        if (SDL_WaitEventTimeout(&event, wait)) {
            if (event.type == SDL_QUIT) break;
            if (event.type == SDL_WINDOWEVENT) surface = SDL_GetWindowSurface(window);
            continue;
        }
        on = !on;
        SDL_Rect cell = {8 * n * 10, 8 * n * 10, 8 * n, 8 * n};
        SDL_FillRect(surface, &cell, on ? SDL_MapRGB(surface->format, 170, 170, 170) : 0);
        SDL_UpdateWindowSurfaceRects(window, &cell, 1);
    }
    SDL_Quit();
    return 0;
}
