/*
 * Repeats a sound in an endless coroutine; the first call comes after one full wait.
 */
#include "level_content/effects/HelpMe.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(HelpMe)

void HelpMe::Start() { StartCoroutine(Call()); }

Routine HelpMe::Call() {
    while (true) {
        co_await WaitForSeconds{kEverySeconds};
        if (helpMe) helpMe->Play();
    }
}
