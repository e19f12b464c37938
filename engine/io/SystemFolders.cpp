// The program's folders from SDL.
#include "engine/io/SystemFolders.h"

#include <SDL.h>

namespace engine {

std::string executableFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    // The copy must come before SDL_free, which releases the buffer SDL allocated.
    std::string folder = base;
    SDL_free(base);
    return folder;
}

std::string preferenceFolder(const char* organisation, const char* app, std::string& reason) {
    char* pref = SDL_GetPrefPath(organisation, app);
    if (!pref) {
        // Read at once, since a later SDL call could replace the message; on success `reason` is
        // left untouched.
        reason = SDL_GetError();
        return {};
    }
    std::string folder = pref;
    SDL_free(pref);
    return folder;
}

}  // namespace engine
