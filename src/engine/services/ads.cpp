/*
 * Serves banners and interstitials from the game's own house ads, through one provider shared by
 * the whole program. Each Banner or Interstitial owns its state, and the provider holds weak
 * pointers to it, so a destroyed ad drops out of drawing and of loads still waiting. A load goes
 * through attempt(), whose delayed outcome sets the flags and then runs the callbacks. Once the
 * provider exists, drawAds() runs as a top drawer: it draws the banners that are both shown and
 * loaded, then the one showing interstitial.
 */
#include "engine/services/ads.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/services/house_ads.h"
#include "engine/services/later.h"

namespace eng::ads {

struct BannerState {
    std::string unit;
    Position pos = Position::Top;
    bool loading = false, loaded = false, shown = false;
    Callback onLoaded;
    FailureCallback onFailed;
};

struct InterstitialState {
    std::string unit;
    bool loadAsked = false, loaded = false, showing = false;
    Callback onLoaded, onClosed;
    FailureCallback onFailed;
};

namespace {

constexpr double kLatency = 0.4;  // house ads arrive like a network's, never at once
// Seconds. The wait doubles from the first to the longest.
constexpr double kFirstRetry = 2, kLongestRetry = 120;

struct Provider {
    bool failing = false;
    int failures = 0;
    int attempts = 0;
    // Far enough in the past that the first load waits for the latency alone.
    double lastAttempt = -1e9;
    std::vector<std::weak_ptr<BannerState>> banners;
    std::vector<std::weak_ptr<InterstitialState>> interstitials;
};

void drawAds();

Provider& provider() {
    // The initialiser runs once, so drawAds is registered once, at the first use of an ad or of
    // the provider's settings.
    static Provider p = [] {
        Provider q;
        const char* env = std::getenv("ELEVENS_ADS_FAIL");
        q.failing = env && std::string_view(env) == "1";
        gui::addTopDrawer(drawAds);
        return q;
    }();
    return p;
}

// Runs done(ok) at the provider's next free slot: after the latency, and after the backoff
// that its failures in a row have earned.
void attempt(std::function<void(bool ok)> done) {
    Provider& p = provider();
    double now = services::now();
    // After three failures the delay is 8 s: with the last attempt at 10, a load asked for at 10.1
    // runs at 18. lastAttempt holds the planned time, so while failures last, further asks queue
    // behind each other.
    double at = std::max(now + kLatency, p.lastAttempt + retryDelay(p.failures));
    p.lastAttempt = at;
    services::later(at - now, [done = std::move(done)] {
        Provider& q = provider();
        ++q.attempts;
        bool ok = !q.failing;
        // Updated before done runs, so a callback that loads again at once already gets the longer
        // delay.
        q.failures = ok ? 0 : q.failures + 1;
        done(ok);
    });
}

template <class T>
void prune(std::vector<std::weak_ptr<T>>& v) {
    std::erase_if(v, [](const std::weak_ptr<T>& w) { return w.expired(); });
}

void close(const std::shared_ptr<InterstitialState>& s) {
    s->showing = false;
    gui::closeModal(s.get());
    // The weak pointer lets an interstitial destroyed before the frame ends go without its
    // onClosed.
    services::later(0, [w = std::weak_ptr<InterstitialState>(s)] {
        if (auto t = w.lock(); t && t->onClosed) t->onClosed();
    });
}

// At most one can be found, because Interstitial::show() refuses while another is showing.
std::shared_ptr<InterstitialState> showing() {
    for (auto& w : provider().interstitials)
        if (auto s = w.lock(); s && s->showing) return s;
    return nullptr;
}

void drawAds() {
    Provider& p = provider();
    prune(p.banners);
    prune(p.interstitials);
    for (auto& w : p.banners)
        if (auto b = w.lock(); b && b->shown && b->loaded) drawHouseBanner(bannerRect(b->pos));
    if (auto s = showing(); s && drawHouseInterstitial(s.get())) close(s);
}

}  // namespace

// A 1080 x 1920 screen gives dp = 2.25 and a banner of 720 x 112.5 at x = 180. Below 480 on the
// short side dp stays 1, and a screen narrower than 320 gets a banner of its full width.
gui::Rect bannerRect(Position pos) {
    float W = float(screen().width), H = float(screen().height);
    float dp = std::max(1.0f, std::min(W, H) / 480);
    float w = std::min(W, 320 * dp), h = 50 * dp;
    return {std::round((W - w) / 2), pos == Position::Top ? 0 : H - h, w, h};
}

Banner::Banner(std::string unitId, BannerSize, Position pos) : s_(std::make_shared<BannerState>()) {
    s_->unit = std::move(unitId);
    s_->pos = pos;
    provider().banners.push_back(s_);
}

Banner::~Banner() = default;

void Banner::load(const Request&) {
    if (s_->loading) return;
    s_->loading = true;
    attempt([w = std::weak_ptr<BannerState>(s_)](bool ok) {
        auto s = w.lock();
        if (!s) return;
        // Cleared before the callbacks, so they may call load() again. A failed reload leaves
        // loaded as it was, and an ad already there stays up.
        s->loading = false;
        if (ok) {
            s->loaded = true;
            if (s->onLoaded) s->onLoaded();
        } else if (s->onFailed) {
            s->onFailed("no ad to show");
        }
    });
}

// May come before the load finishes: the banner appears once loaded is set too.
void Banner::show() { s_->shown = true; }
void Banner::hide() { s_->shown = false; }
bool Banner::isLoaded() const { return s_->loaded; }
bool Banner::isShown() const { return s_->shown; }
gui::Rect Banner::rect() const { return bannerRect(s_->pos); }
void Banner::setOnLoaded(Callback cb) { s_->onLoaded = std::move(cb); }
void Banner::setOnFailedToLoad(FailureCallback cb) { s_->onFailed = std::move(cb); }

Interstitial::Interstitial(std::string unitId) : s_(std::make_shared<InterstitialState>()) {
    s_->unit = std::move(unitId);
    provider().interstitials.push_back(s_);
}

Interstitial::~Interstitial() {
    // The modal is keyed by the state's address, so it must be closed before that state goes.
    // onClosed is not called here.
    if (s_->showing) gui::closeModal(s_.get());
}

void Interstitial::load(const Request&) {
    if (s_->loadAsked) {
        ELOG_DEBUG("interstitial {} is already loading: the second load is ignored", s_->unit);
        return;
    }
    // Stays set after a failure or a showing, so another try takes a new Interstitial.
    s_->loadAsked = true;
    attempt([w = std::weak_ptr<InterstitialState>(s_)](bool ok) {
        auto s = w.lock();
        if (!s) return;
        if (ok) {
            s->loaded = true;
            if (s->onLoaded) s->onLoaded();
        } else if (s->onFailed) {
            s->onFailed("no ad to show");
        }
    });
}

bool Interstitial::isLoaded() const { return s_->loaded; }

void Interstitial::show() {
    if (!s_->loaded || s_->showing || showing()) return;
    s_->loaded = false;  // an interstitial shows once
    s_->showing = true;
    gui::openModal(s_.get());
}

bool Interstitial::isShowing() const { return s_->showing; }

void Interstitial::close() {
    // Qualified, because the member close() hides the free function that does the work.
    if (s_->showing) eng::ads::close(s_);
}

void Interstitial::setOnLoaded(Callback cb) { s_->onLoaded = std::move(cb); }
void Interstitial::setOnFailedToLoad(FailureCallback cb) { s_->onFailed = std::move(cb); }
void Interstitial::setOnClosed(Callback cb) { s_->onClosed = std::move(cb); }

// Also decides loads already waiting, since attempt() reads the flag when the outcome is due.
void setFailing(bool fail) { provider().failing = fail; }

double retryDelay(int failures) {
    if (failures <= 0) return 0;
    // 1 failure gives 2 s, 2 give 4, 6 give 64, and 7 would give 128 but are held to 120.
    return std::min(kLongestRetry, kFirstRetry * std::pow(2.0, failures - 1));
}

int loadAttempts() { return provider().attempts; }

gui::Rect interstitialCloseRect() { return showing() ? houseInterstitialCloseRect() : gui::Rect{}; }

}  // namespace eng::ads
