/*
 * Polls for a hint that can be revealed and, once one is found, makes the button blink in bursts
 * until it is reset. CheckAvailability ends by starting Blink, so one follows the other, and
 * ResetHintBlinking stops both and returns to polling.
 */
#include "game_core/hints/HintBlinking.h"

#include "game_core/hints/HintManager.h"
#include "game_core/level/GameManager.h"
#include "menus/ScaleAnim.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Register.h"

PL_REGISTER(HintBlinking)

void HintBlinking::OnEnable() { check_ = StartCoroutine(CheckAvailability()); }

ScaleAnim* HintBlinking::Scale() { return GetComponent<ScaleAnim>(); }

void HintBlinking::RestFace() {
    if (!hintBtnImage) return;
    hintBtnImage->sprite = hintSprite1;
    hintBtnImage->color = Color{1, 1, 1, 1};
}

Routine HintBlinking::CheckAvailability() {
    for (;;) {
        co_await WaitForSeconds{static_cast<float>(timetoWaitBeforeCheck)};
        const GameManager* hub = GameManager::Instance.get();
        isHintAvailable = hub && hub->hintManager && hub->hintManager->GetHintToReveal().has_value();
        if (isHintAvailable) {
            blink_ = StartCoroutine(Blink(timeForBlinkingDelay));
            co_return;
        }
    }
}

// One burst is a wait of d and six blinks of 2d, 13 * 0.2 = 2.6 s by default; the pause after it
// is 150d, or 30 s.
Routine HintBlinking::Blink(float d) {
    // The polling has ended by now, so isHintAvailable keeps its true value and the bursts repeat.
    do {
        if (ScaleAnim* scale = Scale()) scale->SetEnabled(true);
        int count = 0;
        co_await WaitForSeconds{d};
        for (;;) {
            RestFace();
            co_await WaitForSeconds{d};
            if (hintBlinkingAudioSource) hintBlinkingAudioSource->Play();
            if (hintBtnImage) {
                hintBtnImage->sprite = hintSprite2;
                hintBtnImage->color = Color{1, 0, 0, 1};
            }
            ++count;
            // The sixth red face also stays for its half, so every blink is seen.
            co_await WaitForSeconds{d};
            if (count >= 6) break;
        }
        if (ScaleAnim* scale = Scale()) scale->SetEnabled(false);
        transform().SetLocalScale(Vector3{1.0f});
        RestFace();
        co_await WaitForSeconds{d * 150};
    } while (isHintAvailable);
}

// HintManager's reveal calls this just before it advances hintIndex; the new check waits first, so
// it looks at the next hint.
void HintBlinking::ResetHintBlinking() {
    StopCoroutine(check_);
    StopCoroutine(blink_);
    transform().SetLocalScale(Vector3{1.0f});
    RestFace();
    // For an inactive button the check is left to OnEnable.
    if (gameObject().activeInHierarchy()) check_ = StartCoroutine(CheckAvailability());
}
