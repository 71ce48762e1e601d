#pragma once

// PROVISIONAL: the match registry of the screen manager, only as far as the fighters and thrown
// weapons need it, until the screen manager itself (written on its own branch) lands; that header
// replaces this one whole.

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "engine/ui/tween_alpha.h"
#include "engine/ui/tween_position.h"

namespace vantorel {

class CharacterBase;
class PlayerController;
class DamageEntity;
class Card_Particle;
class camFollower;

class GUIManager : public Component {
  public:
    static inline GUIManager* instance = nullptr;
    static inline bool isPause = false;

    // --- floating texts ---
    std::vector<Ref<Text>> txt_AddKillPoint;
    std::vector<Ref<TweenAlpha>> twn_Alpha_Kill;
    std::vector<Ref<TweenPosition>> twn_Position_Kill;
    int id_TextKillPoint = 0;
    Ref<Text> txt_Size;
    Ref<TweenAlpha> twn_Alpha_SizeUp;
    Ref<TweenPosition> twn_Position_SizeUp;
    Ref<TweenAlpha> twn_Alpha_Gold;

    // --- sounds ---
    std::vector<std::shared_ptr<AudioClip>> list_audio_Die;
    std::vector<std::shared_ptr<AudioClip>> list_audio_DieAI;
    Ref<AudioSource> audio_Click;

    // --- match registry ---
    Ref<PlayerController> playerInstance;
    Ref<vantorel::camFollower> camFollower;
    std::vector<Ref<CharacterBase>> listAllChar;
    std::vector<Ref<DamageEntity>> listAllWeapon;
    std::vector<Ref<Card_Particle>> listEffectGetHit;
    int amountAILeft = 200;

    bool isPopupPauseShown() const { return false; }

    // The results popup after `delay` seconds (the popup comes with the screens; until then the
    // request is recorded only).
    void ShowPopup_EndGame(float delay, int idCharKillBy) {
        endGameRequests.push_back({delay, idCharKillBy});
    }
    struct EndGameRequest {
        float delay;
        int idCharKillBy;
    };
    std::vector<EndGameRequest> endGameRequests;

    void ShowTextWhenKill(int killPoint);
    void ShowTextWhenSizeUp();
    void EffectShop();
    Routine CreatePooling_ThisScene();

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace vantorel
