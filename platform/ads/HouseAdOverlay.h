// The house-ad network's full-screen card: a song promoted on an animated card above everything else,
// with its own countdown, a progress strip and a close button. It counts on the runtime's unscaled
// clock, so it runs while the game is frozen and in simulated time when headless, and stands still
// while the application is paused. After the countdown
// an end card stays for a moment and then the card closes by itself; the close button ends it at once.
#pragma once

#include "ads/HouseAdCatalog.h"
#include "core/Event.h"
#include "scene/Behaviour.h"

#include <array>
#include <functional>

namespace platform {

class Button;
class Image;
class RectTransform;
class UiGraphic;
class UiGroup;
class UiText;

enum class HouseAdKind { Interstitial, RewardedVideo };

class HouseAdOverlay : public Behaviour {
public:
    struct Handlers {
        std::function<void()> finished;  // the countdown ran out: watched to the end
        std::function<void()> closed;    // by the button or at the end of the end card; once
        std::function<void()> clicked;   // a tap on the card
    };

    // Binds the template's parts and starts the countdown. Throws std::runtime_error naming a part
    // that the card's template lacks.
    void Present(HouseAdKind kind, const HouseAdCreative& creative, float seconds, float endCardSeconds,
                 Handlers handlers);

    HouseAdKind Kind() const { return _kind; }
    // Seconds left of the countdown.
    float Remaining() const;
    bool Finished() const { return _finished; }
    bool Closed() const { return _closed; }
    // What the close button does.
    void Close();
    // What a tap on the card does.
    void Click();

    // The parts, for tests and for the screenshot's reader.
    const UiText* CountdownText() const { return _countdown; }
    const UiText* TitleText() const { return _title; }

protected:
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    template <typename T>
    T& Part(const char* path) const;
    void Animate();
    void ShowCountdown();

    HouseAdKind _kind = HouseAdKind::Interstitial;
    Handlers _handlers;
    float _seconds = 1.0f;
    float _endCardSeconds = 0.0f;
    double _elapsed = 0.0;
    bool _presented = false;
    bool _finished = false;
    bool _closed = false;
    int _shownSecond = -1;

    UiGroup* _group = nullptr;
    Transform* _card = nullptr;
    Transform* _disc = nullptr;
    UiText* _title = nullptr;
    UiText* _countdown = nullptr;
    Image* _progress = nullptr;
    std::array<UiGraphic*, 4> _glow{};  // the glow's own graphic and its children's
    int _glowCount = 0;
    Color _glowColor;
    std::array<RectTransform*, 9> _bars{};
    int _barCount = 0;
    float _barHeight = 0.0f;
    Ref<Button> _closeButton;
    Ref<Button> _cardButton;
    Event<>::Token _closeToken = 0;
    Event<>::Token _cardToken = 0;
};

}  // namespace platform
