#pragma once
// The full-screen advert page the network puts over the game while a rewarded video plays: a
// countdown, then a close control (and, when the video has a repeated-play listener, a control to
// play it again). It pauses nothing in the game. Headless runs close it on their own as soon as the
// countdown ends. The page is its state and its log lines; the UI draws it from View() and wires
// its controls to the calls below.
#include <memory>
#include <string>

namespace platform {

class RewardVideoAd;

enum class AdPagePhase { Hidden, Playing, Ended };

struct AdPageView {
    AdPagePhase phase = AdPagePhase::Hidden;
    int play = 0;              // 1 the first play, 2 a repeated play
    double secondsLeft = 0;    // of the countdown while playing
    bool canSkip = false;
    bool canClose = false;
    bool canPlayAgain = false;
};

class AdPage {
public:
    // Any thread.
    static AdPageView View();
    // The page's controls; each is false when the control is not on the page now.
    static bool Close();
    static bool Skip();
    static bool PlayAgain();
    static bool ClickDownloadBar();

    // Puts `ad` on screen (RewardVideoAd::ShowRewardVideoAd calls this).
    static void Open(std::shared_ptr<RewardVideoAd> ad);
    // Takes the page down without telling anyone (tests).
    static void Reset();
};

}  // namespace platform
