/* The minimal SDL program the game's start is measured against (scripts/bench-window.sh): a
   window of the game's default size at 1920x1080, one frame drawn through its surface, then it
   waits for the window to be closed or a signal. */
#include <SDL.h>
int main(int argc, char **argv) {
  (void)argc; (void)argv;
  /* The window system's own image, as the game draws: no renderer (nor its probe of OpenGL). */
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window *w = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   1280, 960, SDL_WINDOW_RESIZABLE);
  if (w == NULL) return 1;
  SDL_Surface *s = SDL_GetWindowSurface(w);
  SDL_FillRect(s, NULL, SDL_MapRGB(s->format, 255, 255, 255));
  SDL_UpdateWindowSurface(w);
  SDL_Event e;
  while (SDL_WaitEvent(&e) && e.type != SDL_QUIT) {}
  SDL_Quit();
  return 0;
}
