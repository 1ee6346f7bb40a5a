// Full allocation stacks, so that leaks inside the media libraries can be told
// apart from the game's own.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }

// sdl12-compat keeps the video surface of SDL_SetVideoMode after SDL_Quit.
extern "C" const char* __lsan_default_suppressions() { return "leak:SDL_SetVideoMode\n"; }
