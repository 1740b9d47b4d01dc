// The plugin SDK stand-in: adverts, analytics and other SDKs.

#include "native/State.h"
#include "runtime/core/Application.h"
#include "runtime/core/Device.h"
#include "runtime/core/Log.h"
#include "runtime/platform/Java.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace native::detail {
namespace {

using rt::platform::Java;
using rt::platform::JavaObject;
using rt::platform::JType;

// The match is exact, case included; on false, out keeps its old value.
bool ParseKind(const std::string& text, AdKind& out) {
    static const std::pair<const char*, AdKind> kinds[] = {
        {"banner", AdKind::Banner}, {"box", AdKind::Box}, {"interstitial", AdKind::Interstitial}, {"rewarded", AdKind::Rewarded}};
    for (auto [name, kind] : kinds)
        if (text == name) {
            out = kind;
            return true;
        }
    return false;
}

// These kinds go through the single full-screen slot in State; banners and boxes only switch their
// shown flag.
bool IsFullScreen(AdKind kind) { return kind == AdKind::Interstitial || kind == AdKind::Rewarded; }

// False (and one error line) when the text is not the stand-in's advert configuration.
bool ParseConfig(const std::string& text, std::map<std::string, AdConfig, std::less<>>& out) {
    // Exceptions are turned off: unreadable text gives a discarded value, which fails the
    // is_object test below.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("ads") || !j["ads"].is_object()) {
        rt::Log::Error("[native] InitAds: the configuration is no object with an \"ads\" object");
        return false;
    }
    for (auto it = j["ads"].begin(); it != j["ads"].end(); ++it) {
        const nlohmann::json& a = it.value();
        AdConfig c;
        // The order of the tests matters: get<std::string>() would throw on a kind that is no
        // string. A bad entry is skipped and the others still count.
        if (!a.is_object() || !a.contains("kind") || !a["kind"].is_string() || !ParseKind(a["kind"].get<std::string>(), c.kind)) {
            rt::Log::Errorf("[native] InitAds: advert \"{}\" has no kind banner, box, interstitial or rewarded; left out",
                            it.key());
            continue;
        }
        // The optional settings: a missing one or one of the wrong type keeps the default of
        // AdConfig, and a negative one becomes 0. A failures value of 1.5 is ignored, being no
        // integer.
        if (a.contains("loadDelay") && a["loadDelay"].is_number()) c.loadDelay = std::max(0.f, a["loadDelay"].get<float>());
        if (a.contains("failures") && a["failures"].is_number_integer()) c.failures = std::max(0, a["failures"].get<int>());
        if (a.contains("countdown") && a["countdown"].is_number()) c.countdown = std::max(0.f, a["countdown"].get<float>());
        if (a.contains("size") && a["size"].is_array() && a["size"].size() == 2 && a["size"][0].is_number() &&
            a["size"][1].is_number())
            c.size = {a["size"][0].get<float>(), a["size"][1].get<float>()};
        out[it.key()] = c;
    }
    return true;
}

// Looks up without creating, so a question about an unused id, or hiding it, leaves no entry
// behind.
Ad* Find(const std::string& id) {
    auto it = S().ads.find(id);
    return it == S().ads.end() ? nullptr : &it->second;
}

// Creates the advert on first use and copies its configuration then. InitAds replaces only the
// configurations, so an advert made earlier keeps its copy, or stays unknown, until it is
// destroyed and used again.
Ad& Get(const std::string& id) {
    State& s = S();
    auto it = s.ads.find(id);
    if (it != s.ads.end()) return it->second;
    Ad ad;
    if (auto c = s.configs.find(id); c != s.configs.end()) {
        ad.config = c->second;
        ad.known = true;
    }
    ad.failuresLeft = ad.config.failures;
    return s.ads.emplace(id, ad).first->second;
}

// Refuses only a rewarded advert under the NoPermission outcome; a null advert, meaning an id not
// used yet, is permitted.
bool Permitted(const std::string& id, const Ad* ad) {
    (void)id;
    return !(ad && ad->config.kind == AdKind::Rewarded && S().settings.outcome == AdOutcome::NoPermission);
}

rt::Value NewObject(const char* cls) { return rt::Value(std::shared_ptr<rt::Boxed>(std::make_shared<JavaObject>(cls))); }

rt::Value InitAds(JavaObject*, const rt::Args& a) {
    State& s = S();
    // Parsed into a local map, so a bad configuration leaves the state as it was and returns an
    // empty value.
    std::map<std::string, AdConfig, std::less<>> configs;
    if (!ParseConfig(a[0].AsString(), configs)) return {};
    s.configs = std::move(configs);
    // Zero or less becomes 1, because CreateCustom divides by this factor.
    s.scaleFactor = a[1].AsFloat() > 0 ? a[1].AsFloat() : 1.f;
    s.listener = a[2];
    rt::Log::Infof("[native] adverts started: {} configured, scale factor {}", s.configs.size(), s.scaleFactor);
    return NewObject(kAdsWrapperClass);
}

void Load(const std::string& id) {
    Ad& ad = Get(id);
    ad.created = true;
    // A second request during a load neither restarts the delay nor earns a second callback.
    if (ad.loading) return;
    if (ad.loaded) {
        Queue("onAdLoaded", {id});
        return;
    }
    // AdvanceLoads finishes the load, so even with a delay of 0 the result comes at its next call
    // and not from here.
    ad.loading = true;
    ad.loadLeft = ad.config.loadDelay;
}

void Show(const std::string& id) {
    State& s = S();
    Ad& ad = Get(id);
    if (!IsFullScreen(ad.config.kind)) {
        ad.shown = true;
        UpdateBlocker();
        return;
    }
    // A refused full-screen advert is silent: no callback is queued when it is not loaded, another
    // one is up or permission is missing.
    if (!ad.loaded || s.full != Full::None || !Permitted(id, &ad)) return;
    ad.loaded = false;  // one load, one showing
    s.full = Full::Opening;
    s.fullId = id;
    s.fullLeft = ad.config.countdown;
    Queue("onAdOpened", {id});
    if (ad.config.kind == AdKind::Rewarded) Queue("onAdStarted", {id});
}

void Hide(const std::string& id) {
    // Has no effect on a full-screen advert on display, which is tracked by s.full and not by this
    // flag.
    if (Ad* ad = Find(id)) ad->shown = false;
    UpdateBlocker();
}

void Destroy(const std::string& id) {
    State& s = S();
    // Closed before the erase, so s.fullId does not go on naming an advert that no longer exists.
    if (s.full != Full::None && s.fullId == id) CloseFullScreen(true);
    s.ads.erase(id);
    UpdateBlocker();
}

// Registers the SDK class and the wrapper classes its Init methods return. Methods are registered
// by name and argument types, so a change to either must be matched by the callers.
void RegisterSdk() {
    rt::platform::JavaClassDef sdk{kSdkClass, {}, {}, {}};
    sdk.staticMethods = {
        {"InitAds", {JType::String, JType::Float, JType::Object}, InitAds},
        {"InitAnalysis", {JType::String},
         [](JavaObject*, const rt::Args& a) {
             rt::Log::Infof("[native] analytics started ({} bytes of configuration)", a[0].AsString().size());
             return NewObject(kAnalysisWrapperClass);
         }},
        {"InitOtherSDK", {JType::String},
         [](JavaObject*, const rt::Args& a) {
             rt::Log::Infof("[native] other SDKs started ({} bytes of configuration)", a[0].AsString().size());
             return NewObject(kOtherSdkWrapperClass);
         }},
        {"GetChannelName", {}, [](JavaObject*, const rt::Args&) { return rt::Value(rt::Device::Channel()); }},
        {"ExiteGame", {},
         [](JavaObject*, const rt::Args&) {
             State& s = S();
             // The back button again while the question is up takes it away.
             for (std::size_t i = 0; i < s.dialogs.size(); ++i)
                 if (s.dialogs[i].quit) {
                     s.dialogs.erase(s.dialogs.begin() + std::ptrdiff_t(i));
                     UpdateBlocker();
                     return rt::Value();
                 }
             struct Texts {
                 const char *language, *question, *ok, *cancel;
             };
             static const Texts texts[] = {
                 {"Chinese", "退出游戏？", "确定", "取消"},
                 {"ChineseSimplified", "退出游戏？", "确定", "取消"},
                 {"ChineseTraditional", "退出遊戲？", "確定", "取消"},
                 {"Japanese", "ゲームを終了しますか？", "OK", "キャンセル"},
                 {"Korean", "게임을 종료할까요?", "확인", "취소"},
             };
             // English stays for a language without a row in the table.
             Texts t{"", "Quit?", "OK", "Cancel"};
             for (const Texts& x : texts)
                 if (rt::Device::Language() == x.language) t = x;
             OpenDialog("", t.question, {t.ok, t.cancel}, {true, false}, true);
             return rt::Value();
         }},
    };
    Java::RegisterClass(std::move(sdk));

    rt::platform::JavaClassDef ads{kAdsWrapperClass, {}, {}, {}};
    // Wraps a function that takes just the advert id into a method with an empty result. It
    // accepts a plain function pointer, so a lambda passed to it cannot capture anything.
    auto plain = [](void (*f)(const std::string&)) {
        return [f](JavaObject*, const rt::Args& a) {
            f(a[0].AsString());
            return rt::Value();
        };
    };
    ads.methods = {
        {"Create", {JType::String}, plain([](const std::string& id) { Get(id).created = true; })},
        {"CreateCustom", {JType::String, JType::Int, JType::Int, JType::Int, JType::Int},
         [](JavaObject*, const rt::Args& a) {
             Ad& ad = Get(a[0].AsString());
             ad.created = true;
             ad.hasPosition = true;
             // Turns a corner and a size into the centre that AdRect expects: x 100, y 40, width
             // 300 and height 200 give (250, 140).
             ad.position = {float(a[1].AsInt() + a[3].AsInt() / 2), float(a[2].AsInt() + a[4].AsInt() / 2)};
             // Divided here because AdRect multiplies by the factor again: a width of 300 at
             // factor 2 is stored as 150 and drawn as 300. Only this advert's copy of the
             // configuration changes.
             ad.config.size = {float(a[3].AsInt()) / S().scaleFactor, float(a[4].AsInt()) / S().scaleFactor};
             return rt::Value();
         }},
        {"LoadAds", {JType::String}, plain(Load)},
        {"ShowAds", {JType::String}, plain(Show)},
        {"HideAds", {JType::String}, plain(Hide)},
        {"Destory", {JType::String}, plain(Destroy)},
        {"AdsIsReady", {JType::String},
         [](JavaObject*, const rt::Args& a) {
             const Ad* ad = Find(a[0].AsString());
             return rt::Value(ad != nullptr && ad->loaded);
         }},
        {"IsPermission", {JType::String},
         [](JavaObject*, const rt::Args& a) { return rt::Value(Permitted(a[0].AsString(), Find(a[0].AsString()))); }},
        {"ForceUpdatePosition", {JType::String, JType::Int, JType::Int},
         [](JavaObject*, const rt::Args& a) {
             Ad& ad = Get(a[0].AsString());
             ad.hasPosition = true;
             // Stored as the centre directly, where CreateCustom takes a corner.
             ad.position = {float(a[1].AsInt()), float(a[2].AsInt())};
             UpdateBlocker();
             return rt::Value();
         }},
    };
    Java::RegisterClass(std::move(ads));
    // Has no methods; it gives the object returned by InitAnalysis a registered class.
    Java::RegisterClass({kAnalysisWrapperClass, {}, {}, {}});
    rt::platform::JavaClassDef other{kOtherSdkWrapperClass, {}, {}, {}};
    other.methods = {{"CustomMethod", {JType::String, JType::String}, [](JavaObject*, const rt::Args& a) {
                          rt::Log::Infof("[native] {}: {}", a[0].AsString(), a[1].AsString());
                          return rt::Value();
                      }}};
    Java::RegisterClass(std::move(other));
}

}  // namespace

void RegisterAds() { RegisterSdk(); }

// Loads advance in unscaled time; each resolves into one load callback.
void AdvanceLoads(float dt) {
    State& s = S();
    for (auto& [id, ad] : s.ads) {
        if (!ad.loading) continue;
        ad.loadLeft -= dt;
        if (ad.loadLeft > 0) continue;
        ad.loading = false;
        // The NotReady outcome makes each rewarded load fail, whatever its configuration says.
        const bool forcedFailure = ad.config.kind == AdKind::Rewarded && s.settings.outcome == AdOutcome::NotReady;
        if (!ad.known || forcedFailure || ad.failuresLeft > 0) {
            // Only a configured failure is used up: with failures at 2 the first two loads fail
            // and the third succeeds. Forced failures leave the count alone, and an unknown id
            // fails each time.
            if (ad.known && !forcedFailure) --ad.failuresLeft;
            Queue("onAdFailedToLoad", {id, std::string(ad.known ? "no fill" : "unknown advert id")});
        } else {
            ad.loaded = true;
            Queue("onAdLoaded", {id});
            UpdateBlocker();
        }
    }
}

// Gives the advert's rectangle in screen pixels with y counted upwards, so a banner at y 0 lies
// along the bottom edge.
rt::Rect AdRect(const std::string& id, const Ad& ad) {
    (void)id;
    const float k = S().scaleFactor;
    const float W = float(rt::Device::ScreenWidth()), H = float(rt::Device::ScreenHeight());
    switch (ad.config.kind) {
        case AdKind::Banner: {
            // At factor 3 a 320 x 50 banner is 960 x 150, and on a screen 1080 wide it starts at x
            // 60. The cap limits the width alone; the height stays.
            const float w = std::min(W, ad.config.size.x * k), h = ad.config.size.y * k;
            return {(W - w) / 2, 0, w, h};
        }
        case AdKind::Box: {
            const float w = ad.config.size.x * k, h = ad.config.size.y * k;
            // Positions count y from the top, so it is flipped: 140 on a screen 1920 high becomes
            // 1780. Without a position the box is centred on the screen.
            const rt::Vec2 c = ad.hasPosition ? rt::Vec2{ad.position.x, H - ad.position.y} : rt::Vec2{W / 2, H / 2};
            return {c.x - w / 2, c.y - h / 2, w, h};
        }
        default: return {0, 0, W, H};
    }
}

rt::Rect CloseButtonRect() {
    const float k = S().scaleFactor;
    // Scaled like the adverts. At factor 1 on a 1080 x 1920 screen the button is 72 wide and
    // starts at (984, 1824), in the top right corner.
    const float side = 72 * k, margin = 24 * k;
    return {float(rt::Device::ScreenWidth()) - side - margin, float(rt::Device::ScreenHeight()) - side - margin, side, side};
}

}  // namespace native::detail
