/*
 * Runs one full-screen ad card from the moment it is shown until it closes. Present looks up the
 * card's parts, colours them from the creative and subscribes the two buttons; after that OnUpdate
 * adds unscaled time to one elapsed counter, from which the countdown text, the progress strip and
 * the animation are worked out. The finished handler runs when the countdown is over, the closed
 * handler when the card ends, by button or by time. Closing only sets a flag and calls the
 * handler; hiding or destroying the card is left to the handler's owner.
 */
#include "ads/HouseAdOverlay.h"

#include "scene/Runtime.h"
#include "scene/SceneObject.h"
#include "scene/Time.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/UiGroup.h"
#include "ui/UiText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

constexpr float kFadeSeconds = 0.25f;

// Goes from 0 to 1 and overshoots on the way: t = 0.5 gives about 1.09, so the card swells
// slightly past its full size before it settles.
float EaseOutBack(float t) {
    constexpr float c1 = 1.70158f;
    constexpr float c3 = c1 + 1.0f;
    const float u = t - 1.0f;
    return 1.0f + c3 * u * u * u + c1 * u * u;
}

}  // namespace

// Looks a part up by its path below this object and throws when the path or the component is
// missing, so Present can use the result without a null check.
template <typename T>
T& HouseAdOverlay::Part(const char* path) const {
    Transform* found = GetTransform().Find(path);
    T* part = found ? found->Owner().GetComponent<T>() : nullptr;
    if (!part) {
        throw std::runtime_error(fmt::format("the house ad's card \"{}\" has no {} at \"{}\"", Owner().Name(),
                                             std::string(T::TypeName), path));
    }
    return *part;
}

void HouseAdOverlay::Present(HouseAdKind kind, const HouseAdCreative& creative, float seconds, float endCardSeconds,
                             Handlers handlers) {
    _kind = kind;
    _handlers = std::move(handlers);
    // The floor keeps the division by _seconds in Animate away from zero.
    _seconds = std::max(seconds, 0.01f);
    _endCardSeconds = std::max(endCardSeconds, 0.0f);
    _elapsed = 0.0;
    _finished = false;
    _closed = false;
    // No countdown value is negative, so -1 makes the first ShowCountdown write its text.
    _shownSecond = -1;

    _group = Owner().GetComponent<UiGroup>();
    _card = &Part<RectTransform>("Card").GetTransform();
    _title = &Part<UiText>("Card/Title");
    _countdown = &Part<UiText>("Countdown/Text");
    _progress = &Part<Image>("Progress/Fill");
    _title->SetText(creative.title);
    Part<UiText>("Card/Artist").SetText(creative.artist);
    Part<UiText>("Card/Tagline").SetText(creative.tagline);
    Part<UiText>("Card/Label").SetText(kind == HouseAdKind::RewardedVideo ? "WATCH TO THE END FOR YOUR REWARD"
                                                                          : "NEW ON RILLWAY");
    if (auto* card = _card->Owner().GetComponent<UiGraphic>()) card->SetColor(creative.bottom);
    _glowColor = creative.top;
    _glowCount = 0;
    if (Transform* glow = GetTransform().Find("Card/Glow")) {
        auto add = [this](Transform& part) {
            auto* graphic = part.Owner().GetComponent<UiGraphic>();
            // Graphics beyond the array's four places keep the colour they had and do not pulse.
            if (!graphic || _glowCount == static_cast<int>(_glow.size())) return;
            graphic->SetColor(_glowColor);
            _glow[static_cast<std::size_t>(_glowCount++)] = graphic;
        };
        add(*glow);
        for (Transform* child : glow->Children()) add(*child);
    }
    if (Transform* disc = GetTransform().Find("Card/Disc")) {
        _disc = disc;
        if (auto* graphic = disc->Owner().GetComponent<UiGraphic>()) graphic->SetColor(creative.accent);
    }
    _barCount = 0;
    if (Transform* bars = GetTransform().Find("Card/Bars")) {
        for (Transform* bar : bars->Children()) {
            if (_barCount == static_cast<int>(_bars.size())) break;
            auto* rect = bar->Owner().GetComponent<RectTransform>();
            if (!rect) continue;
            if (auto* graphic = bar->Owner().GetComponent<UiGraphic>()) graphic->SetColor(creative.accent);
            _bars[static_cast<std::size_t>(_barCount++)] = rect;
            // The tallest bar sets the full height that Animate scales for all the bars.
            _barHeight = std::max(_barHeight, rect->SizeDelta().y);
        }
    }
    _progress->SetColor(creative.accent);
    _progress->SetFillMethod(FillMethod::Horizontal);

    _closeButton = &Part<Button>("Close");
    _closeToken = _closeButton->onClick.Subscribe([this] { Close(); });
    _cardButton = &Part<Button>("Card");
    _cardToken = _cardButton->onClick.Subscribe([this] { Click(); });
    // Set only once the required parts are bound; if Part throws earlier on a first call,
    // OnUpdate, Close and Click stay without effect.
    _presented = true;
    Animate();
    ShowCountdown();
}

float HouseAdOverlay::Remaining() const {
    return std::max(0.0f, _seconds - static_cast<float>(_elapsed));
}

void HouseAdOverlay::Close() {
    if (_closed || !_presented) return;
    // Set before the handler runs, so a handler that calls Close again returns at once instead of
    // recursing.
    _closed = true;
    if (_handlers.closed) _handlers.closed();
}

void HouseAdOverlay::Click() {
    if (_closed || !_presented) return;
    if (_handlers.clicked) _handlers.clicked();
}

void HouseAdOverlay::OnUpdate() {
    // Like a video player, the card stands still while the application is in the background.
    if (!_presented || _closed || Runtime::Current().ApplicationPaused()) return;
    _elapsed += Time::UnscaledDeltaTime();
    if (!_finished && _elapsed >= _seconds) {
        _finished = true;
        if (_handlers.finished) _handlers.finished();
        // The finished handler may itself close the card; nothing more is drawn then.
        if (_closed) return;
    }
    Animate();
    ShowCountdown();
    // With 5 seconds and an end card of 2, the card closes on the first frame at which _elapsed
    // reaches 7.
    if (_finished && _elapsed >= _seconds + _endCardSeconds) Close();
}

void HouseAdOverlay::Animate() {
    const float t = static_cast<float>(_elapsed);
    const float appear = std::clamp(t / kFadeSeconds, 0.0f, 1.0f);
    if (_group) _group->SetAlpha(appear);
    const float pop = 0.85f + 0.15f * EaseOutBack(appear);
    _card->SetLocalScale(vec3(pop, pop, 1.0f));
    if (_disc) {
        const float beat = 1.0f + 0.07f * std::sin(t * 7.5f);
        _disc->SetLocalScale(vec3(beat, beat, 1.0f));
    }
    // The glow brightens and dims; its parts overlap, so it never turns see-through.
    const Color glow = Lerp(_glowColor, Color{1.0f, 1.0f, 1.0f, _glowColor.a}, 0.06f * (1.0f + std::sin(t * 3.0f)));
    for (int i = 0; i < _glowCount; ++i) _glow[static_cast<std::size_t>(i)]->SetColor(glow);
    for (int i = 0; i < _barCount; ++i) {
        RectTransform& bar = *_bars[static_cast<std::size_t>(i)];
        // Speed and phase differ from bar to bar, so they do not move together: bar 2 runs at 5 +
        // 2.6 = 7.6 with phase 1.8. The height stays between a quarter and the whole of
        // _barHeight.
        const float wave = std::abs(std::sin(t * (5.0f + 1.3f * static_cast<float>(i)) + 0.9f * static_cast<float>(i)));
        bar.SetSizeDelta(vec2(bar.SizeDelta().x, _barHeight * (0.25f + 0.75f * wave)));
    }
    _progress->SetFillAmount(std::min(1.0f, static_cast<float>(_elapsed) / _seconds));
}

void HouseAdOverlay::ShowCountdown() {
    // Rounding up makes 3.8 seconds left read as 4; the text is rewritten only when the whole
    // number changes.
    const int second = _finished ? 0 : static_cast<int>(std::ceil(Remaining()));
    if (second == _shownSecond) return;
    _shownSecond = second;
    if (_kind == HouseAdKind::RewardedVideo) {
        _countdown->SetText(_finished ? std::string("Reward earned") : fmt::format("Reward in {}", second));
    } else {
        _countdown->SetText(_finished ? std::string("Ad") : fmt::format("Ad \u00b7 {}", second));
    }
}

void HouseAdOverlay::OnDestroyed() {
    if (_closeButton) _closeButton->onClick.Unsubscribe(_closeToken);
    if (_cardButton) _cardButton->onClick.Unsubscribe(_cardToken);
}

}  // namespace platform
