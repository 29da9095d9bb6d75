// Form1 as an SDL2 programmer would write it, for the bench to set beside ours: the window, the
// picture stretched over Image1's bounds, and Panel1 with its caption (SDL_ttf, in the font
// path given at build time), which a left-button drag moves. Sizes and colours are those of
// forms/Unit1Layout.h. It draws on the window's own surface in software, SDL's simplest way.
#include <SDL.h>
#include <SDL_ttf.h>

namespace {

constexpr int clientWidth = 334;
constexpr int clientHeight = 219;
constexpr SDL_Rect image1 { 31, 17, 98, 96 };
constexpr int captionPixels = 11; // the form's font is 11 pixels high

struct Form1 {
    SDL_Window* window = nullptr;
    SDL_Surface* picture = nullptr;
    SDL_Surface* caption = nullptr;
    SDL_Rect panel { 135, 87, 98, 90 };
};

void Fill(SDL_Surface* surface, SDL_Rect rect, Uint8 r, Uint8 g, Uint8 b)
{
    SDL_FillRect(surface, &rect, SDL_MapRGB(surface->format, r, g, b));
}

void Paint(const Form1& form)
{
    SDL_Surface* surface = SDL_GetWindowSurface(form.window);
    Fill(surface, { 0, 0, clientWidth, clientHeight }, 0xF0, 0xF0, 0xF0);
    if (form.picture) {
        SDL_Rect into = image1;
        SDL_BlitSurface(form.picture, nullptr, surface, &into);
    }
    const SDL_Rect& p = form.panel;
    Fill(surface, p, 0xC0, 0xE2, 0xCA);
    // A one-pixel raised bevel, light above and left, shadow below and right.
    Fill(surface, { p.x, p.y, p.w, 1 }, 0xFF, 0xFF, 0xFF);
    Fill(surface, { p.x, p.y, 1, p.h }, 0xFF, 0xFF, 0xFF);
    Fill(surface, { p.x, p.y + p.h - 1, p.w, 1 }, 0xA0, 0xA0, 0xA0);
    Fill(surface, { p.x + p.w - 1, p.y, 1, p.h }, 0xA0, 0xA0, 0xA0);
    if (form.caption) {
        SDL_Rect at { p.x + (p.w - form.caption->w) / 2, p.y + (p.h - form.caption->h) / 2,
            form.caption->w, form.caption->h };
        SDL_BlitSurface(form.caption, nullptr, surface, &at);
    }
    SDL_UpdateWindowSurface(form.window);
}

bool Inside(const SDL_Rect& rect, int x, int y)
{
    const SDL_Point point { x, y };
    return SDL_PointInRect(&point, &rect);
}

} // namespace

int main(int argc, char** argv)
{
    // Without a GPU, SDL would put the window's surface through an OpenGL renderer that Mesa
    // runs on the CPU; the surface is meant to go to the X server as it is.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0)
        return 1;
    Form1 form;
    form.window = SDL_CreateWindow("Form1", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
        clientWidth, clientHeight, SDL_WINDOW_RESIZABLE);
    if (!form.window)
        return 1;
    // Stretched once, into a surface of Image1's size, rather than again in every frame.
    if (SDL_Surface* loaded = argc > 1 ? SDL_LoadBMP(argv[1]) : nullptr) {
        form.picture = SDL_CreateRGBSurfaceWithFormat(
            0, image1.w, image1.h, 32, SDL_GetWindowSurface(form.window)->format->format);
        SDL_BlitScaled(loaded, nullptr, form.picture, nullptr);
        SDL_FreeSurface(loaded);
    }
    if (TTF_Font* font = TTF_OpenFont(BENCH_CAPTION_FONT, captionPixels)) {
        form.caption = TTF_RenderUTF8_Blended(font, "Panel1", SDL_Color { 0, 0, 0, 0xFF });
        TTF_CloseFont(font);
    }

    // Every event waiting is taken before one repaint, so a fast drag is not drawn motion by
    // motion behind the pointer.
    bool dragging = false;
    SDL_Point pressed {};
    SDL_Point startedAt {};
    for (SDL_Event event; SDL_WaitEvent(&event);) {
        bool repaint = false;
        do {
            switch (event.type) {
            case SDL_QUIT:
                return 0;
            case SDL_WINDOWEVENT:
                repaint = repaint || event.window.event == SDL_WINDOWEVENT_EXPOSED
                    || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT
                    && Inside(form.panel, event.button.x, event.button.y)) {
                    dragging = true;
                    pressed = { event.button.x, event.button.y };
                    startedAt = { form.panel.x, form.panel.y };
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT)
                    dragging = false;
                break;
            case SDL_MOUSEMOTION:
                if (dragging) {
                    form.panel.x = startedAt.x + event.motion.x - pressed.x;
                    form.panel.y = startedAt.y + event.motion.y - pressed.y;
                    repaint = true;
                }
                break;
            default:
                break;
            }
        } while (SDL_PollEvent(&event));
        if (repaint)
            Paint(form);
    }
    return 0;
}
