#include "game/ui/ads.h"

#include <algorithm>

#include "engine/core/app.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/league/choices.h"
#include "game/league/screen_text.h"

void Ads::awake() {
    if (instance && instance != this) {
        node->scene()->destroy(node);
        return;
    }
    instance = this;
    eng::dontDestroyOnLoad(node);
}

void Ads::start() {
    if (instance != this) return;
    bannerView = std::make_shared<eng::ads::Banner>(banUnitId, eng::ads::BannerSize::Standard, eng::ads::Position::Top);
    bannerView->load(eng::ads::Request{});
    bannerView->hide();
    loadInter();
}

void Ads::update() {
    if (instance != this) return;
    const int lang = std::clamp(TeamChoice::ilang, 0, 5);
    if (lang != textLanguage) {
        textLanguage = lang;
        const TextTable table = houseAdTexts();
        const auto& t = table[static_cast<std::size_t>(lang)];
        eng::ads::setHouseTexts({t[0], t[1], t[2], t[3], t[4]});
    }
}

void Ads::onDestroy() {
    eng::App::setHeld(this, false);
    if (instance == this) instance = nullptr;
}

void Ads::ShowBanner() {
    if (bannerView) bannerView->show();
}

void Ads::HideBanner() {
    if (!bannerView) return;
    bannerView->load(eng::ads::Request{});
    bannerView->hide();
}

// A full-screen advertisement takes the player away as a phone's background does: game
// time and the match clock wait for it to close, from this very frame on.
void Ads::showMob() {
    if (interstitial && interstitial->isLoaded()) interstitial->show();
    if (interstitial && interstitial->isShowing()) eng::App::setHeld(this, true);
}

bool Ads::closeInterstitial() {
    if (!interstitial || !interstitial->isShowing()) return false;
    interstitial->close();
    eng::App::setHeld(this, false);
    return true;
}

// A failed load or a closed interstitial brings a fresh one; the layer spaces the
// attempts of a failing provider, so this never turns into a storm of requests.
void Ads::loadInter() {
    interstitial = std::make_shared<eng::ads::Interstitial>(inUnitId);
    requesti = eng::ads::Request{};
    interstitial->setOnFailedToLoad([this](const std::string&) { loadInter(); });
    interstitial->setOnLoaded([] {});
    interstitial->setOnClosed([this] {
        eng::App::setHeld(this, false);
        loadInter();
    });
    interstitial->load(requesti);
}

void addAds(eng::Scene& s) {
    if (!Ads::enabled || Ads::instance) return;
    s.createNode("Ads")->add<Ads>();
}
