/*
 * Shows sprites from a repeating timed call, plus one extra call after each enable; disabling
 * cancels both, and index is kept, so the sequence resumes where it stopped.
 */
#include "menus/uianim/CanvasSpriteSeq.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/ui/Image.h"

PL_REGISTER(CanvasSpriteSeq)

void CanvasSpriteSeq::OnEnable() {
    CancelInvoke();
    InvokeRepeating("Animate", waitBetweenSequence, waitBetweenSequence);
    Invoke("Animate", duration);
}

void CanvasSpriteSeq::OnDisable() { CancelInvoke(); }

void CanvasSpriteSeq::Animate() {
    const int n = static_cast<int>(sequenceSprites.size());
    if (n == 0) return;
    // index is a settable field, so it may lie outside the current list.
    if (index < 0 || index >= n) index = 0;
    if (img) img->sprite = sequenceSprites[static_cast<std::size_t>(index)];
    index = (index + 1) % n;
}

void CanvasSpriteSeq::Hide() { gameObject().SetActive(false); }
