#include "game/frontend/ads.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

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

void Ads::onDestroy() {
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

void Ads::showMob() {
    if (interstitial && interstitial->isLoaded()) interstitial->show();
}

// A failed load or a closed interstitial brings a fresh one; the layer spaces the
// attempts of a failing provider, so this never turns into a storm of requests.
void Ads::loadInter() {
    interstitial = std::make_shared<eng::ads::Interstitial>(inUnitId);
    requesti = eng::ads::Request{};
    interstitial->setOnFailedToLoad([this](const std::string&) { loadInter(); });
    interstitial->setOnLoaded([] {});
    interstitial->setOnClosed([this] { loadInter(); });
    interstitial->load(requesti);
}

void addAds(eng::Scene& s) {
    if (!Ads::enabled || Ads::instance) return;
    s.createNode("Ads")->add<Ads>();
}
