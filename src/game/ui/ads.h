#pragma once
// The advertising component: the banner at the top of the screen and the interstitial,
// alive for the whole run. The unit identifiers are the advertising account's.
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/services/ads.h"

class Ads : public eng::ComponentOf<Ads> {
public:
    inline static Ads* instance = nullptr;
    // Off for runs that must show no advertising (the sim and competition commands).
    inline static bool enabled = true;

    // Shared only so that the component can be copied; each live copy makes its own.
    std::shared_ptr<eng::ads::Banner> bannerView;
    std::shared_ptr<eng::ads::Interstitial> interstitial;
    eng::ads::Request requesti;
    std::string banUnitId = "elevens-banner";
    std::string inUnitId = "elevens-interstitial";

    int textLanguage = -1;  // the language the house ads speak

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void ShowBanner();
    void HideBanner();
    void showMob();
    void loadInter();
    // Closes the interstitial if it shows (the back key); true when one was closed.
    bool closeInterstitial();
};

// Adds the advertising object to a scene under construction, unless the run shows none;
// a second one removes itself, so every scene that needs advertising may add it.
void addAds(eng::Scene& s);
