#include "platform/render/Display.h"

#include <algorithm>

namespace platform {

int Screen::width() { return World::Current().GetOrAddSystem<Display>().width; }
int Screen::height() { return World::Current().GetOrAddSystem<Display>().height; }

void Screen::SetResolution(int width, int height) {
    Display& d = World::Current().GetOrAddSystem<Display>();
    d.width = std::max(width, 1);
    d.height = std::max(height, 1);
}

}  // namespace platform
