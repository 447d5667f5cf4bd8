/*
 * A routine started on each enable, and stopped on disable, hides one frame object and shows the
 * next in a loop.
 */
#include "menus/uianim/PlayGIF.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(PlayGIF)

void PlayGIF::OnEnable() {
    count = 0;
    StopCoroutine(play_);
    play_ = StartCoroutine(Play());
}

void PlayGIF::OnDisable() { StopCoroutine(play_); }

Routine PlayGIF::Play() {
    for (;;) {
        co_await WaitForSeconds{0.05f};
        const int n = static_cast<int>(gifSprites.size());
        // The wait comes before this test, so an empty list idles instead of spinning.
        if (n == 0) continue;
        if (count < 0 || count >= n) count = 0;
        const int previous = count == 0 ? n - 1 : count - 1;
        // Hiding comes before showing, so a list of one frame, its own predecessor, ends up
        // visible.
        if (auto& go = gifSprites[static_cast<std::size_t>(previous)]) go->SetActive(false);
        if (auto& go = gifSprites[static_cast<std::size_t>(count)]) go->SetActive(true);
        count = (count + 1) % n;
    }
}
