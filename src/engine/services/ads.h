#pragma once
// The advertising layer: a banner at the top of the screen and full-screen interstitials.
// This build serves the game's own house ads; a real network's client fits the same calls.
// Every callback arrives later on the game thread, never inside the call that caused it.
// A failing provider spaces its attempts with a growing delay, so retrying at once on
// every failure never turns into a storm of requests.
#include <functional>
#include <memory>
#include <string>

#include "engine/gui/gui.h"

namespace eng::ads {

struct Request {};  // an ad request with no targeting

enum class BannerSize { Standard };  // 320 x 50 density-independent pixels
enum class Position { Top, Bottom };

using Callback = std::function<void()>;
using FailureCallback = std::function<void(const std::string& reason)>;

struct BannerState;
struct InterstitialState;

class Banner {
public:
    explicit Banner(std::string unitId, BannerSize size = BannerSize::Standard, Position pos = Position::Top);
    ~Banner();
    Banner(const Banner&) = delete;
    Banner& operator=(const Banner&) = delete;

    void load(const Request& r);
    void show();
    void hide();
    bool isLoaded() const;
    bool isShown() const;
    // Where it shows on the current screen.
    gui::Rect rect() const;

    void setOnLoaded(Callback cb);
    void setOnFailedToLoad(FailureCallback cb);

private:
    std::shared_ptr<BannerState> s_;
};

class Interstitial {
public:
    explicit Interstitial(std::string unitId);
    // Callbacks still on their way to a destroyed interstitial are dropped.
    ~Interstitial();
    Interstitial(const Interstitial&) = delete;
    Interstitial& operator=(const Interstitial&) = delete;

    // One load per interstitial: later calls are ignored.
    void load(const Request& r);
    bool isLoaded() const;
    // Takes the whole screen until the player closes it; does nothing unless loaded.
    void show();
    bool isShowing() const;
    // Closes it as its own close button does (the back key on a phone).
    void close();

    void setOnLoaded(Callback cb);
    void setOnFailedToLoad(FailureCallback cb);
    void setOnClosed(Callback cb);

private:
    std::shared_ptr<InterstitialState> s_;
};

// The words of the game's own house ads, in the player's language.
struct HouseTexts {
    std::string bannerLine = "Take your club all the way to the cup final";
    std::string tagline = "32 clubs  -  8 groups  -  one cup";
    std::string body = "Win matches, earn credits, and spend them on your team's speed, strike force and experience.";
    std::string continueCaption = "continue";
    std::string tag = "AD";  // the banner's corner mark
};
void setHouseTexts(HouseTexts t);
const HouseTexts& houseTexts();

// Makes every load fail (tests; ELEVENS_ADS_FAIL=1 sets it at start-up).
void setFailing(bool fail);
// Seconds between the provider's attempts after n failed loads in a row.
double retryDelay(int failures);
// Load attempts the provider has made so far.
int loadAttempts();
// Where the close button of the showing interstitial is (empty when none shows).
gui::Rect interstitialCloseRect();

}  // namespace eng::ads
