/*
 * Swaps an image's sprite from a coroutine that lives from enabling to disabling. The first swap
 * comes after one full wait.
 */
#include "menus/uianim/ShuffleSprites.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/ui/Image.h"

PL_REGISTER(ShuffleSprites)

void ShuffleSprites::OnEnable() {
    // Stops the earlier loop so that only one is running.
    StopCoroutine(shuffle_);
    shuffle_ = StartCoroutine(Shuffle());
}

void ShuffleSprites::OnDisable() { StopCoroutine(shuffle_); }

Routine ShuffleSprites::Shuffle() {
    for (;;) {
        co_await WaitForSeconds{waitTime};
        if (myImage && !sprites.empty())
            myImage->sprite = sprites[static_cast<std::size_t>(Random::Range(0, static_cast<int>(sprites.size())))];
    }
}
